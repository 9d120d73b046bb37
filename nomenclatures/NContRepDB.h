#pragma once
// The distribution of one synthetic account's opening balance and cumulated turnovers over its analytics, and
// of each analytic's share over the subunits; its save refuses a distribution that does not add up.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;
class TField;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TFrmContRep;

class TContRepDB : public TQlvDBModule
{
public:
    TContRepDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TContRepDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *NContRepTable = nullptr;
    TQlvDBDetailTable *NContSold = nullptr, *NContRul = nullptr, *NContRepSold = nullptr, *NContRepRul = nullptr,
                      *NContRepSoldSub = nullptr, *NContRepRulSub = nullptr;
    TQlvDBDataViewInfo *ViewMic = nullptr;

    // The account distributed; its type decides whether balances are netted.
    int64_t CodContParinte = 0;
    TFrmContRep *EditForm = nullptr;

    int TipContParinte();
    bool Bifunctional() { return TipContParinte() == 2; }
    // One parent amount (a field of NContSold or NContRul) against its distribution; the form's label
    // "LDif" + field shows the difference.
    bool Incoerenta(TField *Field);
    // What the parent's column should be over the rows of Rows (balance columns netted when Pereche).
    static double ValoareAsteptata(TDataSet *Rows, const String &Coloana, bool Pereche);
    static bool Coerent(double Parinte, double Asteptat);
    void NContRepTableValidatePost(TObject *Sender, bool &CanPost);

private:
    // Checks the current analytic's amounts against its subunit rows; reports, never refuses.
    void VerificaSubunitati(TDataSet *Analitic, TDataSet *Sub, const char *Legatura,
                            std::initializer_list<const char *> Coloane);
    // Focuses the parent cell of Field on the form; the grid's column title, or the field's name.
    String FocuseazaColoana(TField *Field);
};

extern TContRepDB *DBContRep;
