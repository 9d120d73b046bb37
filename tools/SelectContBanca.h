#pragma once
// Picks a bank and then one of its accounts: the account's number, currency, credit flag and the working month's
// regularisation rate.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TDataSet;
class TComponent;
class TQlvDBDataViewProps;

class TSelectContBanca
{
public:
    TSelectContBanca(TDataSet *aBankView, TDataSet *aBankContView, TComponent *aControl);
    ~TSelectContBanca();

    int32_t CodBanca() const { return FCodBanca; }
    // Also the session's current bank on the server.
    void SetCodBanca(int32_t Value);
    // True when an account was chosen; the forced bank of the accounts module is reset in every case.
    bool DoSelectCont();
    void FOnChooseBank(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void FOnChooseBankCont(QChar &Key, TDataSet *DataSet, bool &CanChoose);

    int32_t ContBanca = 0;
    String NrCont;
    int32_t CodMoneda = 0;
    String SimbolMoneda;
    int32_t Credit = 0;
    double CursReg = 0;
    std::function<void(TDataSet *DataSet, bool &CanSelect)> BeforeSelectCont;
    bool SkipMakeCursLuna = false;
    int32_t TipDoc = 0;

private:
    int32_t FCodBanca = 0;
    TDataSet *FBankContView = nullptr;
    TComponent *FControl = nullptr;
    TQlvDBDataViewProps *FBankProps = nullptr, *FBankContProps = nullptr;
    bool FInSelect = false;
};
