#pragma once
// The Intrastat code lists (transaction nature, delivery terms, transport mode): one read-only lookup per kind
// over NINTRASTAT, offering the codes valid in the working month and an undefined row.

#include "framework/data/QlvDBDataModule.h"

class TDataSet;
class TQlvDBDataViewInfo;

class TIntraStatDB : public TQlvDBModule
{
public:
    TIntraStatDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TIntraStatDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDataViewInfo *VNaturaTranz = nullptr, *VIncoTerms = nullptr, *VModTransp = nullptr;

    // The lookup SQL of a kind (1 transaction nature, 2 delivery terms, 3 transport mode) for month AnLuna
    // (year * 12 + month).
    static String SqlIntrastat(int Tip, int AnLuna);
    // A transaction-nature class with subclasses cannot be chosen.
    void VNaturaTranzChoose(QChar &Key, TDataSet *DataSet, bool &CanChoose);
};

extern TIntraStatDB *IntraStatDB;
