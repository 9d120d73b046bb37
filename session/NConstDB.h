#pragma once
// The constants data module's unit: the straight server reads of a constant's value, code and name, and the
// save rules of a category of constants.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TQlvSQLConnection;

// The value of the constant with that code / symbol in that month (what the server gives, empty for null).
String GetValConstantaByCod(int64_t Cod, int32_t An, int32_t Luna, TQlvSQLConnection *aConnection = nullptr);
String GetValConstanta(const String &Simbol, int32_t An, int32_t Luna, TQlvSQLConnection *aConnection = nullptr);
// The constant's code; 0 when the symbol does not exist.
int64_t GetCodConstanta(const String &Simbol, TQlvSQLConnection *aConnection = nullptr);
String GetDenConstanta(const String &Simbol, TQlvSQLConnection *aConnection = nullptr);

// ---- the constants data module ----
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBViewHooks.h"

#include <memory>

class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvDBDataConnection;
class TDataSet;
class TForm;
class TDetailAnLuna;

// The editing side of the constants: one section loaded into the working tables, its monthly records kept
// consistent, the save rules and the refresh of the server session after a save.
class TConstDB : public TQlvDBModule
{
public:
    TConstDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TConstDB() override;
    static TQlvDBModule *Make(TComponent *o, TConnection *c) { return new TConstDB(o, c); }

    TQlvDBMasterTable *ConstCategTable;
    TQlvDBDataViewInfo *ViewMare;
    TQlvDBDetailTable *CONST1;
    TQlvDBDetailTable *CONSTLUNA;
    TQlvDBDetailTable *CONSTVAL;
    TQlvDBDetailTable *CONSTVALPOS;
    TQlvDBDataViewInfo *ViewMic;
    TQlvDBDataViewInfo *laGramada;
    TQlvDBDataViewInfo *ViewMicLaGram;

    // The editor attached to the module (set and cleared by the editor); its value grid's "valAfis" column is
    // hidden for a hidden-text constant through ShowValAfis.
    TComponent *EditForm = nullptr;
    std::function<void(bool Visible)> ShowValAfis;

    TDetailAnLuna *ConstLuna_DetailObj() const { return FDetailObj.get(); }
    const String &Tip_Const() const { return FTip_Const; }
    // The section was opened from the all-constants view (set on edit and by the editor).
    bool EsteGramada() const { return FEsteGramada; }
    void SetEsteGramada(bool Value) { FEsteGramada = Value; }
    int64_t CodConst1Gramada = 0;
    String OldConstValValue;

    void FilterDetail(TDataSet *DataSet);
    void DescriereConstantaNoua(TDataSet *DataSet1, TDataSet *DataSet2);
    void CheckAfectareContabilitate(TDataSet *DataSet, bool &Afectare);
    // The save rules of the current constant; false (after its message) when one refuses.
    bool ValidareSalvare();
    // The e-invoice folder check after a save of constant 5904.
    void VerificareDirEFact();
    // Value (ValAfis) of the constant with that code in the loaded tables for the working month.
    String GetValConstByCode(int64_t Code);

private:
    bool ValidareNCR();
    bool ValidareHolding();
    bool ValidareListDiscFact();
    bool ValidareConstantePretDePeComanda();
    bool ValidarePrefixEAN();
    bool ValidareUserAgent();
    bool ValidareLansari();
    void Refuz(const String &Msg);
    String SimbolCurent() const;
    int64_t ValoareNouaInt() const;

    std::unique_ptr<TDetailAnLuna> FDetailObj;
    String FTip_Const;
    bool FEsteGramada = false;
    bool FInCompletare = false;
};

extern TConstDB *ConstDB;
// The constants editor's form class (installed by the editor's unit); the module's views edit with it.
extern TQlvDBEditFormClass ConstanteEditClass;
const TQlvDBModuleClass ConstDBClass = &TConstDB::Make;
// The article constants of credit-note discounts and penalties, [row 1..2][column 1..4].
extern const char *const SArtDisc[2][4];

// The OnConnect of the document forms' constants lookup.
void DocConstConnect(TForm *Sender, TQlvDBDataConnection *DCConst);
