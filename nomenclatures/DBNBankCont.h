#pragma once
// Cash desks and bank accounts: the account with its monthly accounting configuration and balances, its save and
// delete rules, and the lookup views through which the rest of the suite picks an account.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TDetailAnLuna;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

class TDBNBankCont : public TQlvDBModule
{
public:
    explicit TDBNBankCont(TComponent *AOwner = nullptr, TConnection *UseSQLConnection = nullptr);
    ~TDBNBankCont() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *NBankCont = nullptr;
    TQlvDBDetailTable *NBankCont1 = nullptr, *NBankSoldLuna = nullptr, *BANKCONTEXT = nullptr;
    // The account's addresses and contact persons.
    TQlvDBDetailTable *DBDAgenda = nullptr, *DBDPersContact = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMicConturiBanka = nullptr, *ViewMicConturiBankaTrez = nullptr,
                       *ViewMicConturiBankaAll = nullptr, *ViewMicConturiVirament = nullptr,
                       *ViewMicConturiBancare = nullptr, *ViewMicTranse = nullptr, *ViewMicSolduriBanci = nullptr;
    std::unique_ptr<TDetailAnLuna> NBankCont_DetailObj;

    // Opening-balance mode: new balances belong to the month before the first one.
    bool Initializari = false;
    // The current-bank views keep only credit accounts in a foreign currency.
    bool InitializariTranse = false;
    // When above 0 new accounts get this bank and the card locks the cash/bank choice.
    int32_t ForcedCodBanca = 0;
    int32_t ContSursaVirament = 0; // the source account of transfers
    int32_t CodBankaCreditata = 0, CodBankaCreditoare = 0;
    int64_t CodTransaCurenta = 0; // the tranche the line's obligation already names
    TDateTime DataRefCredit;
    // The reference date of the current-bank and transfer views; 0 for none.
    TDateTime DataReferinta;
    // Extra condition appended to the all-accounts view.
    String FiltruMoneda;

    // The standard configuration of the current account's kind and currency (101, 103, 104, 105); 0 when it does
    // not exist in the working month.
    int32_t IoBankCodImplicit();
    static bool GetRecordIoBank(int64_t CodIoBank, int32_t An, int32_t Luna);
    // Rebuilds the text of one account view from the settings and the session.
    void Make_Sql_View_Documente(TQlvDBDataViewInfo *View);
    // The uses of the account in treasury, obligations and payment modes.
    int64_t CanDeleteCont(int64_t CodCont);

    void NBankContNewRecord(TDataSet *DataSet);
    void NBankContValidatePost(TObject *Sender, bool &CanPost);
    void NBankContBeforeNetDelete(TObject *Sender);
    void NBankCont1NewRecord(TDataSet *DataSet);
    void NBankSoldLunaNewRecord(TDataSet *DataSet);
    void DescriereLunaraNoua(TDataSet *Prior, TDataSet *Next);
    // False when the user refused to recompute a balance at the month's existing regularisation rate.
    bool CheckCursRegularizat();
};

// Null while the module is not loaded.
extern TDBNBankCont *DBNBankCont;
