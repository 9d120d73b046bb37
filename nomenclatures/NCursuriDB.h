#pragma once
// Training: trainers, themes (hours, price, trainer, trainees), courses made of themes (with trainees) and job
// functions with the courses and themes they require. The theme and course lookups can be narrowed to the themes
// of a course and the courses holding a theme.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TField;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

class TFormatorDB : public TQlvDBModule
{
public:
    TFormatorDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TFormatorDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    // 1 the name, 3 the phone
    TQlvDBMasterTable *Formatori = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;

    void FormatoriValidatePost(TObject *Sender, bool &CanPost);
    // An employee chosen as trainer gives the trainer's name.
    void CodPersChange(TField *Sender);
};

class TTemeDB : public TQlvDBModule
{
public:
    TTemeDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TTemeDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *Teme = nullptr;
    // the theme's trainees, by planned date
    TQlvDBDetailTable *NPersCursY = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;

    // The lookup offers only the themes of course CodCurs.
    bool FromFisa = false;
    int64_t CodCurs = 0;

    void TemeValidatePost(TObject *Sender, bool &CanPost);
    void ViewMicCustomizeSqlText(TObject *Sender);
    String SqlViewMic() const;
};

class TCursuriDB : public TQlvDBModule
{
public:
    TCursuriDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TCursuriDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *Cursuri = nullptr;
    // the course's themes (position 3 the theme, ordered by IndexLocal) and its trainees, by date
    TQlvDBDetailTable *Cursuri1 = nullptr, *NPersCursX = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;

    // Not 0: the lookup offers only the courses holding this theme.
    int64_t CodTema = 0;

    void CursuriValidatePost(TObject *Sender, bool &CanPost);
    void ViewMicCustomizeSqlText(TObject *Sender);
    String SqlViewMic() const;
    // A theme chosen for the course: refused (false, nothing shown) for code 0 or a theme the course has already;
    // else a new line (Adauga) or the current one gets it.
    bool AlegeTema(int64_t Tema, bool Adauga);
    // A person chosen as trainee: refused for code 0; else a new line (Adauga) or the current one gets it.
    bool AlegeCursant(int64_t CodPers, bool Adauga);
};

class TFunctiiDB : public TQlvDBModule
{
public:
    TFunctiiDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TFunctiiDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *Functii = nullptr;
    // required specialisation: IndexLocal, CodTema, CodCurs, CodFunctie1
    TQlvDBDetailTable *Functii1 = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;

    void FunctiiValidatePost(TObject *Sender, bool &CanPost);
    // A course chosen as requirement: refused for code 0; else a new line (Adauga, CodFunctie1 -1) or the
    // current one gets it; a course of 0 clears the line's theme.
    bool AlegeCurs(int64_t Curs, bool Adauga);
    // The theme chosen for the current requirement line (code not 0).
    bool AlegeTema(int64_t Tema);
};

// The next line number of a detail: the last line's IndexLocal + 1.
int64_t UrmatorulIndexLocal(TDataSet *Linii, bool FaraFiltru);

extern TFormatorDB *FormatorDB;
extern TTemeDB *TemeDB;
extern TCursuriDB *CursuriDB;
extern TFunctiiDB *FunctiiDB;
