#pragma once
// Retail partners: the shops' customers with their seats, fiscal or personal codes, discount criteria,
// delegates and bank accounts, held in working tables while the card edits them and checked on save. One
// shared instance through DBPartRetail.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

class TDBPartRetail : public TQlvDBModule
{
public:
    TDBPartRetail(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBPartRetail() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *NPartRetail = nullptr;
    TQlvDBDetailTable *NSediiPartRetail = nullptr, *NCodFiscRetail = nullptr, *NPartDiscRetail = nullptr,
                      *NDelegatRetail = nullptr, *NBanciRetail = nullptr;
    TQlvDBDataViewInfo *ViewMic = nullptr, *ViewMicSediiRetail = nullptr, *ViewMicCodFisc = nullptr,
                       *ViewMicDelegati = nullptr;

    void NPartRetailNewRecord(TDataSet *DataSet);
    void NPartRetailAfterOpen(TDataSet *DataSet);
    void NPartRetailAfterPost(TDataSet *DataSet);
    void NPartRetailBeforeRefresh(TDataSet *DataSet);
    void NPartRetailBeforeNetRefresh(TObject *Sender);
    void NPartRetailAfterNetEdit(TObject *Sender);
    void NPartRetailAfterNetAppend(TObject *Sender);
    void NPartRetailBeforeNetPost(TObject *Sender);
    void NPartRetailAfterNetPost(TObject *Sender);
    void NPartRetailValidatePost(TObject *Sender, bool &CanPost);
    void NSediiPartRetailNewRecord(TDataSet *DataSet);
    void NCodFiscRetailNewRecord(TDataSet *DataSet);
    void NDelegatRetailAfterOpen(TDataSet *DataSet);
    void ViewMicCustomizeSqlText(TObject *Sender);
    void ViewMicDelegatiCustomizeSqlText(TObject *Sender);
    void BeforeRefreshViewMic(TObject *Sender) {}

    // the retail partner whose delegates the delegate view lists
    int64_t CodPartRetail = 0;
    int32_t Changes = 0;
    int32_t ValidarePersUnica = 0;

private:
    bool CheckUnicitati();
    bool CodExternUnicpart(int64_t Cod, const String &CodExtern);
    bool CodFiscalUnicPartRetail(int64_t Cod, const String &CodFiscal);
    bool CheckPersoanaUnica();
};

extern TDBPartRetail *DBPartRetail;
