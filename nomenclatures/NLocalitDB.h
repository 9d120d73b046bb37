#pragma once
// The geography nomenclatures: localities, counties and countries, each a small module over its table with
// its lookups and the checks before a row is saved. Each one shared instance through its variable.

#include "framework/data/QlvDBDataModule.h"

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

class TDBLocalit : public TQlvDBModule
{
public:
    TDBLocalit(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBLocalit() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *LocalitTable = nullptr;
    TQlvDBDataViewInfo *DBVLocalit = nullptr, *DBVLocalit1 = nullptr;

    void LocalitTableValidatePost(TObject *Sender, bool &CanPost);
    void DBVLocalitCustomizeSqlText(TObject *Sender);
    void DBVLocalit1CustomizeSqlText(TObject *Sender);
};

class TDBJudet : public TQlvDBModule
{
public:
    TDBJudet(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBJudet() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *JudetTable = nullptr;
    TQlvDBDataViewInfo *DBVJudet = nullptr, *DBVJudet1 = nullptr;

    void JudetTableValidatePost(TObject *Sender, bool &CanPost);
    // No other county has the symbol (compared in upper case)
    bool SimbolUnic();
};

class TDBTari : public TQlvDBModule
{
public:
    TDBTari(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBTari() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *TariTable = nullptr;
    TQlvDBDataViewInfo *DBVTari = nullptr, *ViewMic = nullptr, *ViewMicUE = nullptr;

    void TariTableValidatePost(TObject *Sender, bool &CanPost);
    bool SimbolUnic();
    void TariTableNewRecord(TDataSet *DataSet);
};

extern TDBLocalit *DBLocalit;
extern TDBJudet *DBJudet;
extern TDBTari *DBTari;
