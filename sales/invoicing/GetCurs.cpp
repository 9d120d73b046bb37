// The exchange-rate prompt of a price transformation.
#include "sales/invoicing/GetCurs.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"

namespace
{
// Asks for an exchange rate over a one-row memory table that serves as the form's working copy.
// The constructor fills the row from its arguments and binds the controls to it through DsCurs.
// The user then types a rate, or takes one from a bank through BBancaClick, which writes into the
// same row. DoClose copies the row back into the public members, so they are current only once the
// form has closed.
void Info(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}
} // namespace

TEGetCurs::TEGetCurs(TComponent *aOwner, int32_t aCodMoneda, double aCurs, TDateTime aDataDoc)
    : TQlvTitleForm(aOwner), Moneda(aCodMoneda), Curs(aCurs), DataDoc(aDataDoc)
{
    SetName("EGetCurs");
    SetCaption("Curs pentru transformare preturi");
    SetPosition(poMainFormCenter);
    SetClientWidth(330);

    // Created without an owner because the unique_ptr frees it. The field definitions must all be
    // added before CreateDataSet, which builds the table from them.
    Man = std::make_unique<TMemTable>(nullptr);
    Man->SetName("Man");
    Man->FieldDefs().Add("CodMoneda", ftInteger);
    Man->FieldDefs().Add("Curs", ftFMTBcd);
    Man->FieldDefs().Add("CodBanca", ftInteger);
    Man->FieldDefs().Add("DataDoc", ftDateTime);
    Man->CreateDataSet();
    Man->Append();
    Man->FieldByName("CodMoneda")->SetAsInteger(Moneda);
    Man->FieldByName("Curs")->SetAsFloat(Curs);
    // The configured bank is only a starting point for the bank search; without KConst it is 0.
    Man->FieldByName("CodBanca")->SetAsInteger(int32_t(KConst ? KConst->GetConstObj("BancaCursPUV")->AsInteger() : 0));
    // A zero date is not written, so the field stays unset and the bank button meets it in its own
    // date test.
    if (DataDoc != 0)
        Man->FieldByName("DataDoc")->SetAsDateTime(DataDoc);
    // Posted before any control is attached, so the form opens on a finished row in browse state.
    Man->Post();
    DsCurs = new TDataSource(this);
    DsCurs->SetName("DsCurs");
    DsCurs->SetDataSet(Man.get());

    PButoane = CardPanel(this, this, "PButoane", 0, 0, 330, 40);
    PButoane->SetAlign(alBottom);
    btOk = CardButton(this, PButoane, "btOk", "O&K", 130, 8, 90);
    btOk->SetModalResult(mrOk);
    btCancel = CardButton(this, PButoane, "btCancel", "&Renunt", 230, 8, 90);
    btCancel->SetModalResult(mrCancel);

    PText = CardPanel(this, this, "PText", 0, 0, 330, 96);
    PText->SetAlign(alClient);
    auto *intrebare = new TLabel(this);
    intrebare->SetName("LIntrebare");
    intrebare->SetParent(PText);
    intrebare->SetCaption("Transformi preturile cu acest curs ?");
    intrebare->SetBounds(8, 6, 310, 16);
    DCMonede = new TCardLookup<TDBMonede>(
        this, "DCMonede", DBMonede, &TDBMonede::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBMonede *m) { return m->ViewMic; }, FindEditFormClass("TFrmMonede"));
    BMoneda = CardLookupButton(this, PText, DsCurs, "BMoneda", "Moneda", "CodMoneda", DCMonede, "CODMONEDA",
                               "DEN_MONEDA", 8, 28, 150);
    // Nothing writes CodMoneda after the constructor, so the currency handed back is the one
    // handed in.
    BMoneda->SetEnabled(false);
    RCurs = CardEdit(this, PText, DsCurs, "RCurs", "Curs", "Curs", 166, 40, 110, 40);
    BBanca = CardButton(this, PText, "BBanca", "...", 290, 40, 28, 22);
    BBanca->SetHint("Banca pentru preluare curs vanzare");
    BBanca->SetShowHint(true);
    BBanca->OnClick = [this](TObject *) { BBancaClick(); };
    DCBank = new TCardLookup<TDBNBanci>(
        this, "DCBank", DBNBanci, &TDBNBanci::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBNBanci *m) { return m->ViewMicBanci; }, FindEditFormClass("TFrmNBanci"));
    // The heights of the two panels, 40 for the buttons and 96 for the text; a title bar of 30
    // would give 166.
    int h = 40 + 96;
    if (TitleBar())
        h += TitleBar()->Height();
    SetClientHeight(h);
}

TEGetCurs::~TEGetCurs() = default;

void TEGetCurs::DoShow()
{
    TQlvTitleForm::DoShow();
    // the fixed currency is shown by its name
    DCMonede->Conecteaza();
    BMoneda->UpdateText();
    if (RCurs->CanFocus())
        RCurs->SetFocus();
    // With the proposed rate selected, the first key typed replaces it.
    RCurs->SelectAll();
}

// Checks the currency and the date, lets the user pick a bank, then looks up its rate. Every early
// return leaves the row as it was.
void TEGetCurs::BBancaClick()
{
    if (Man->FieldByName("CodMoneda")->AsInteger() == 0)
    {
        Info("Selecteaza moneda la care vrei sa aduci cursul");
        return;
    }
    if (Man->FieldByName("DataDoc")->AsFloat() == 0)
    {
        Info("Nu ai introdus data documentului");
        return;
    }
    DCBank->Conecteaza();
    TQlvDBDataViewProps *p = DCBank->Props();
    if (!p)
        return;
    QChar k(13);
    // The bank picked is not stored in the row, so a later click starts again from the configured
    // one.
    if (p->ShowSearch(k, BBanca, -1, Man->FieldByName("CodBanca")->AsLargeInt(), -1) != mrOk)
        return;
    // The bank's code is read by position: it has to stay the first column of the lookup's view.
    const int64_t banca = p->View()->Fields(0)->AsLargeInt();
    const double curs = GetCursMoneda(Man->FieldByName("CodMoneda")->AsInteger(), int32_t(banca),
                                      FormatDateTime("dd.mm.yyyy", Man->FieldByName("DataDoc")->AsDateTime()));
    // Zero means that no rate was found; the rate already in the row is kept.
    if (curs == 0)
    {
        Info("Nu gasesc curs la aceasta banca in moneda selectata");
        return;
    }
    // The row may already be in edit because the user was typing; the bank's rate then replaces
    // what was typed.
    if (Man->State() != dsEdit && Man->State() != dsInsert)
        Man->Edit();
    Man->FieldByName("Curs")->SetAsFloat(curs);
    Man->Post();
}

void TEGetCurs::DoClose(TCloseAction &Action)
{
    // a rate still being typed counts
    if (Man->State() == dsEdit || Man->State() == dsInsert)
    {
        // Makes the bound controls hand over their pending text; Post alone would save the row
        // without it.
        Man->UpdateRecord();
        Man->Post();
    }
    Moneda = Man->FieldByName("CodMoneda")->AsInteger();
    Curs = Man->FieldByName("Curs")->AsFloat();
    TQlvTitleForm::DoClose(Action);
}
