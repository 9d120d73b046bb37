#pragma once
// The files attached to a document or a record: the module the attachments window opens over (one list per
// document family, to locate the record in), the store's add, read and delete, and the window listing one
// record's files.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/data/QlvDBDataModule.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <map>

class TDataSource;
class TQlvDBDataViewInfo;
class TQlvDBGrid;
class TQlvDBMasterTable;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvSQLConnection;

class TDBDocumente : public TQlvDBModule
{
public:
    TDBDocumente(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    // The files of the record the window is opened for (TMP_DOCUMENTE).
    TQlvDBMasterTable *Documente = nullptr;
    // The record and type the window works on; Tabla: the master table of a user-defined document kind.
    int64_t aCod = 0, aTip = 0;
    String Tabla;

    // The list of the family of a document type; null for a type that has no attachments here.
    TQlvDBDataViewInfo *ViewPentruTip(int32_t TipDoc);

    // The store of files; each change is committed at once. The record is the session's (SetVarForDocumente).
    int64_t Adauga(const String &NumeFisier, const QByteArray &Continut);
    void Sterge(int64_t CodDocument);
    QByteArray Continut(int64_t CodDocument);

private:
    TQlvSQLConnection *Conexiune();
    std::map<String, TQlvDBDataViewInfo *> FViews; // by server view name
};

extern TDBDocumente *DBDocumente;

// The window of one record's files: add (a copy of a chosen file goes into the store), open, save as, delete.
class TFrmDocumente : public TQlvDBEditForm
{
public:
    explicit TFrmDocumente(TComponent *AOwner);
    ~TFrmDocumente() override;
    String ClassName() const override { return "TFrmDocumente"; }

    TQlvDBGrid *gFisiere = nullptr;
    TQlvGlassButton *BAdauga = nullptr, *BDeschide = nullptr, *BSalveaza = nullptr, *BSterge = nullptr;
    TQlvDBSQLTable *Fisiere = nullptr; // CODDOCUMENT, NUMEFISIER, DATACREARE of the record's files
    TDataSource *DsFisiere = nullptr;

    void AdaugaClick();
    void DeschideClick();
    void SalveazaClick();
    void StergeClick();
    // Re-reads the record's files.
    void Reciteste();

protected:
    void DoShow() override;

private:
    int64_t CodCurent() const;
};

// ---- automatic attachment ----
// Attaches the file at Fisier (its path only, kind 2 "Diverse", remark 'Automat') to the record unless that path
// is attached already; committed on its own. Null connection: the main one.
void BagaAtasament(const String &Fisier, int64_t CodDoc, int64_t TipDoc, TQlvSQLConnection *aConnection = nullptr);
