#pragma once
// Technological operations: a code (unique whatever the letter case, when given), a name, a class, a default
// labour tariff, the service article that bills it, a work place, a car make and model, a work type, a duration in
// minutes and hours, the owning subunit (none: common to all) and the materials it consumes. The operation classes
// are a flat list. One shared instance of each through OperatiiDB and ClaseOpDB.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TDataSet;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;

class TOperatiiDB : public TQlvDBModule
{
public:
    static constexpr int32_t TipDoc = 523;
    TOperatiiDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TOperatiiDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *NOper = nullptr;
    // the browse view and the car-service orders' lookup (active operations of work type TipLucrare, class ClasaOp)
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;
    TQlvDBDetailTable *NOper1 = nullptr;
    // the production menus' browse view and lookup; the one operation the document layer opens
    TQlvDBDataViewInfo *ViewMareQuelvar = nullptr, *ViewMicQuelvar = nullptr, *V_Lista_Oper = nullptr;
    bool FromComanda = false;
    int64_t TipLucrare = 0, ClasaOp = 0;
    // The firm constants read ("OpRetSubunit"); the session's by default.
    std::function<int64_t(const String &Simbol)> Constanta;

    // The text of one of the four built views (its primary-key text too).
    void Make_Sql_Views(TQlvDBDataViewInfo *View);
    String SqlView(TQlvDBDataViewInfo *View) const;
    // The code of the current operation is empty or no other operation has it, whatever the letter case.
    bool CodUnic();
    void NOperNewRecord(TDataSet *DataSet);
    void NOperValidatePost(TObject *Sender, bool &CanPost);
    void ShowRecord(int64_t Cod, const String &FldName) override;

private:
    int64_t Subunitate() const;
};

class TClaseOpDB : public TQlvDBModule
{
public:
    TClaseOpDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TClaseOpDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *ClaseOp = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;
};

extern TOperatiiDB *OperatiiDB;
extern TClaseOpDB *ClaseOpDB;

// The materials of order line CodComanda3 in CmdProdMat (the orders' production materials) replaced by those of
// operation CodOperatie.
void GetRecordsOper1(TDataSet *CmdProdMat, int64_t CodOperatie, int64_t CodComanda3);
// The name of operation CodOp; empty for an unknown one.
String GetDenOperatie(int64_t CodOp);
