#pragma once
// The nomenclature of extra billed services: definitions (a service article, start amounts and percents, a
// calculation mode) and their tiers of unit values.

#include "framework/data/QlvDBDataModule.h"

class TDataSet;
class TObject;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;

class TDBServFact : public TQlvDBModule
{
public:
    TDBServFact(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBServFact() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    // TMP_SERVFACT, one definition; TMP_SERVFACT1, its tiers
    TQlvDBMasterTable *ServFactTbl = nullptr;
    TQlvDBDetailTable *ServFact1 = nullptr;
    // browse: CODSERVFACT, DENUMIRE, COD, DENSERVICIU; lookup: the same and MODCALCUL
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;

    void ServFactTblNewRecord(TDataSet *DataSet);
    void ServFactTblValidatePost(TObject *Sender, bool &CanPost);
    void ServFact1BeforeOpen(TDataSet *DataSet);
    void ServFact1AfterOpen(TDataSet *DataSet);
};

extern TDBServFact *DBServFact;
