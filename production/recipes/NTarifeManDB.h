#pragma once
// Labour tariffs: a named hourly rate in a currency, held as monthly descriptions, each valid from its start month
// until the month before the next one starts. One shared instance through TarifeManDB.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TDetailAnLuna;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;

class TTarifeManDB : public TQlvDBModule
{
public:
    TTarifeManDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TTarifeManDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDataViewInfo *ViewMare = nullptr;
    TQlvDBMasterTable *TarifeMan = nullptr;
    TQlvDBDetailTable *TarifeMan1 = nullptr;
    // ViewMic: the tariffs of currency CodMoneda (the recipe forms set it to the recipe's first); ViewMicAll: all
    TQlvDBDataViewInfo *ViewMic = nullptr, *ViewMicAll = nullptr;
    int64_t CodMoneda = 0;
    // the monthly descriptions' object, while the descriptions are open
    std::unique_ptr<TDetailAnLuna> NTarifeMan1_DetailObj;

    // The text of a view: every tariff, or only those of CodMoneda.
    String SqlView(bool DoarMoneda) const;
    void TarifeManNewRecord(TDataSet *DataSet);
    void TarifeMan1AfterInsert(TDataSet *DataSet);
    // A description added for the working month takes the rate of the one before it, else of the one after it.
    void DescriereLunaraNoua(TDataSet *Prior, TDataSet *Next);
    void TarifeManValidatePost(TObject *Sender, bool &CanPost);
};

extern TTarifeManDB *TarifeManDB;
