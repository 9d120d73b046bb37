#pragma once
// The training cards: trainer, theme (with its trainees), course (its themes and trainees) and job function (the
// courses and themes it requires). Themes and courses are added to a course or a function through their lookups,
// one at a time or several in a row.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSet;
class TDataSource;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;

class TFrmFormator : public TQlvDBEditForm
{
public:
    explicit TFrmFormator(TComponent *AOwner);
    String ClassName() const override { return "TFrmFormator"; }
    TQlvDBActiveEdit *edNume = nullptr, *edEmail = nullptr, *edTelefon = nullptr;
    TQlvDBLookup *DCPers = nullptr;
    TQlvDBDataConnection *DSPers = nullptr;

protected:
    void DoShow() override;
};

class TFrmTeme : public TQlvDBEditForm
{
public:
    explicit TFrmTeme(TComponent *AOwner);
    String ClassName() const override { return "TFrmTeme"; }
    TQlvDBActiveEdit *edNume = nullptr, *edOre = nullptr, *edPret = nullptr;
    TQlvDBLookup *DCFormator = nullptr;
    TQlvDBDataConnection *DSFormator = nullptr, *DSPers = nullptr;
    TQlvDBGrid *GCursanti = nullptr;
    TDataSource *DSCursanti = nullptr;

protected:
    void DoShow() override;
    void Resize() override;
};

class TFrmCursuri : public TQlvDBEditForm
{
public:
    explicit TFrmCursuri(TComponent *AOwner);
    String ClassName() const override { return "TFrmCursuri"; }
    TQlvDBActiveEdit *edNume = nullptr;
    TQlvDBGrid *GTeme = nullptr, *GCursanti = nullptr;
    TDataSource *DSTeme = nullptr, *DSCursanti = nullptr;
    TQlvDBDataConnection *DCTeme = nullptr, *DCPers = nullptr;
    TQlvGlassButton *BAddTema = nullptr, *BDelTema = nullptr, *BAddCursant = nullptr, *BDelCursant = nullptr;
    bool AdaugareMultipla = false;

    // The theme search next to the add button; every accepted theme is a new line, the search stays open.
    void AdaugaTeme();
    void AdaugaCursanti();
    void StergeTema();
    void StergeCursant();

protected:
    void DoShow() override;
    void Resize() override;

private:
    void Leaga();
};

class TFrmFunctii : public TQlvDBEditForm
{
public:
    explicit TFrmFunctii(TComponent *AOwner);
    String ClassName() const override { return "TFrmFunctii"; }
    TQlvDBActiveEdit *edNume = nullptr;
    TQlvDBGrid *GCerinte = nullptr;
    TDataSource *DSCerinte = nullptr;
    TQlvDBDataConnection *DCCursuri = nullptr, *DCTeme = nullptr;
    TQlvGlassButton *BAdd = nullptr, *BDel = nullptr;
    bool AdaugareMultipla = false;

    // Courses chosen in a row; after each, one theme of that course.
    void AdaugaCerinte();
    // The theme of the current line, among the themes of its course.
    void AlegeTemaCurs(int64_t Curs, TComponent *Langa);
    void Sterge();

protected:
    void DoShow() override;
    void Resize() override;

private:
    void Leaga();
};
