// The bank-account chooser.
#include "tools/SelectContBanca.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "nomenclatures/DBNBankCont.h"
#include "session/ConstGlobals.h"

#include "framework/data/QlvDBDataView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

using namespace qlvtools;

// Lets the user pick a bank and then one of its accounts through two search views whose OnChoose
// events are hooked here. The bank pick sets FCodBanca and the server session. DoSelectCont then
// forces that bank on the accounts module, reopens the account view and shows its search, and
// FOnChooseBankCont copies the accepted row into the public fields. The handlers capture this, so
// the destructor must run while both views' props still exist.
TSelectContBanca::TSelectContBanca(TDataSet *aBankView, TDataSet *aBankContView, TComponent *aControl)
    : FBankContView(aBankContView), FControl(aControl)
{
    FBankProps = aBankView ? GetDataViewProps(aBankView) : nullptr;
    if (FBankProps)
        FBankProps->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { FOnChooseBank(k, d, c); };
    FBankContProps = aBankContView ? GetDataViewProps(aBankContView) : nullptr;
    if (FBankContProps)
        FBankContProps->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { FOnChooseBankCont(k, d, c); };
}

TSelectContBanca::~TSelectContBanca()
{
    if (FBankProps)
        FBankProps->OnChoose = nullptr;
    if (FBankContProps)
        FBankContProps->OnChoose = nullptr;
}

void TSelectContBanca::SetCodBanca(int32_t Value)
{
    FCodBanca = Value;
    SetCodBancaOnServer(Value);
}

void TSelectContBanca::FOnChooseBank(QChar &, TDataSet *DataSet, bool &)
{
    SetCodBanca(int32_t(DataSet->Fields(0)->AsLargeInt()));
}

void TSelectContBanca::FOnChooseBankCont(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    // Validity is checked on any pick, but the fields are filled only while DoSelectCont has its
    // search open.
    CanChoose = BankContValid(DataSet);
    if (!CanChoose || !FInSelect)
        return;
    // The owner can still refuse a valid account here; nothing has been copied yet.
    if (BeforeSelectCont)
        BeforeSelectCont(DataSet, CanChoose);
    if (!CanChoose)
        return;
    auto camp = [&](const char *n) -> TField * { return DataSet->FindField(n); };
    ContBanca = int32_t(DataSet->Fields(0)->AsLargeInt());
    if (TField *f = camp("NrCont"))
        NrCont = f->AsString();
    if (TField *f = camp("CodMoneda"))
        CodMoneda = int32_t(f->AsLargeInt());
    if (TField *f = camp("SimbMoneda"))
        SimbolMoneda = f->AsString();
    if (TField *f = camp("Credit"))
        Credit = int32_t(f->AsLargeInt());
    if (TField *f = camp("CursReg"))
        CursReg = f->AsFloat();
}

bool TSelectContBanca::DoSelectCont()
{
    if (!SkipMakeCursLuna)
    {
        const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
        // The text is the first day of the working month, with the month unpadded: March 2024
        // gives "01.3.2024".
        const String data = "01." + String::number(l.Luna) + "." + String::number(l.An);
        Conn(nullptr)->ExecuteDirect("BEGIN <PERFORM> PKG_CONTURIBANCI.MAKE_CURS_BANKCONT_LUNA('" + data + "'); END;");
    }
    // Zeroed so that the final test reports this search alone and not an earlier pick.
    ContBanca = 0;
    NrCont.clear();
    // Runs on every exit, including an exception from Open or ShowSearch, so the forced bank
    // cannot outlive the call.
    struct Reset
    {
        TSelectContBanca *s;
        ~Reset()
        {
            s->FInSelect = false;
            if (DBNBankCont)
                DBNBankCont->ForcedCodBanca = 0;
        }
    } reset{this};
    if (DBNBankCont)
        DBNBankCont->ForcedCodBanca = FCodBanca;
    FBankContView->Close();
    FBankContView->Open();
    if (FBankContProps)
    {
        FBankContProps->SetEditMode({});
        FInSelect = true;
        QChar key = u'\r';
        FBankContProps->ShowSearch(key, FControl, -1, -1, -1);
    }
    return ContBanca > 0;
}
