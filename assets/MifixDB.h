#pragma once
// The fixed-assets module as orders see it: the assets listed for a choice with what is left of each one's
// improvement budget, restricted to an article object and leaving out one order's own lines; and an asset's
// information text.
// Stand-in: assets/MifixDB: the fixed-assets module's cards, its other views and its edit form are not built;
// this is the choice view orders use.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TQlvDBDataViewInfo;
class TQlvSQLConnection;

class TMifixDB : public TQlvDBModule
{
public:
    TMifixDB(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    // "Mijloace fixe - Nr. inventar": CODMIFIX, NRINVENTAR, DENUMIRE, GEST, RESTBUGET
    TQlvDBDataViewInfo *ViewImbMF1 = nullptr;
    // above 0: only the assets of that article object; the order whose own lines the budget leaves out (the
    // values of its unsaved lines come through the filter table, key "CODMIFIX"); 0: no restriction
    int64_t CodObiect = 0, CodComanda = 0;
    bool FaraZeroRecord = false;
    // the view's text for the current restrictions
    String SqlImbMF1() const;
    // a fresh view of the choice under the current restrictions
    TDataSet *ViewImbunatatiri();
};

// "inventory number-article name" of an asset ("" when there is none)
String GetInfoMF(int64_t CodMifix, TQlvSQLConnection *aConnection = nullptr);

extern TMifixDB *MifixDB;
