// The sales screen as it is shown: the register model in the caption, the cash page and the report buttons of
// the models that have them, the cells the user may change, the vouchers list; and a non-fiscal copy of the
// receipt printed on its register.
#include "retail/emulation/EmulareCMFrm.h"

#include "retail/bcs/InterfataBCS.h"
#include "retail/emulation/EmulareCMDB.h"
#include "retail/fiscal/EmulDRV.h"
#include "retail/fiscal/NCaseMarcatDB.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <memory>

namespace
{
// Prepares the receipt screen whenever it is shown, and prints a non-fiscal copy of the current
// receipt. DoShow runs the base form's part and then QlvDBEditFormShow, which turns the data
// module's state, the register model kept in its Tag, the firm's settings and the user's rights
// into visible, enabled or read-only controls and into the screen's own fields. Controls looked up
// by name are optional and are skipped when absent. DoListareNefiscala works apart from this: it
// fills a temporary register object from the header and lines and asks it to print.
int64_t ConstAfisare(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

// The cast gives null both when no component has this name and when it is of another class, so
// callers test the result before using it.
template <class T> T *Gaseste(TComponent *f, const char *Nume)
{
    return dynamic_cast<T *>(f->FindComponent(Nume));
}
} // namespace

String TEmulareFrm::DenumireModelCasa(int32_t TipCasa)
{
    // The position in the table is the model number, so a new name must stand at the index equal
    // to its model's value. For example, 7 gives "ROMPOS2000" unless a case below answers first.
    static const char *const nume[] = {
        "Nedefinita", "Sapel",     "Optima",     "Optimus",   "Datecs",    "EURO",       "Optima715",
        "RomPos2000", "Optima38T", "Activa",     "PosuriAnzi", "Aclas",    "Partner",    "XKube",
        "DatecsPos",  "Optima1020", "Incotex",   "Partner600", "SuccesM",  "Eltrade",    "DatecsDude",
        "Custom",     "PosANZIJE", "KubeJE",     "TremolPrint", "ServerTremol"};
    switch (TipCasa)
    {
    case emDatecsPos: return "DatecsPOS Universal";
    case emDatecsDude: return "DATECS cu jurnal electronic";
    case emCustom: return "CUSTOM";
    case emPosANZIJE: return "Pos ANZI cu jurnal electronic";
    case emKubeJE: return "KUBE cu jurnal electronic";
    default: break;
    }
    // The table has 26 names, so only 0 to 25 may index it; any other number gives an empty name.
    if (TipCasa < 0 || TipCasa >= int32_t(std::size(nume)))
        return String();
    return UpperCase(String(nume[TipCasa]));
}

void TEmulareFrm::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvDBEditFormShow();
}

void TEmulareFrm::QlvDBEditFormShow()
{
    TEmulareDB *m = Modul();
    if (!m)
        return;
    // A receipt made from an invoice or an order keeps its discounts and its place: the discount
    // column and the navigator's previous, next and add buttons are closed further down.
    const bool dinDocument = m->FromFactura || m->FromComanda;
    if (TMenuItem *i = Gaseste<TMenuItem>(this, "ImportComenzi"))
        i->SetVisible(!m->FromComanda);
    if (ConstAfisare("DiscEmulFaraParola") == 2)
        if (TQlvDBColumn *c = grdArt->GetColumnByFieldName("Discount"))
            c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    const int32_t model = int32_t(m->Tag());
    const String sufix = " - " + DenumireModelCasa(model);
    // The form can be shown more than once; testing for the suffix keeps the model name from being
    // appended again.
    if (!Caption().endsWith(sufix))
        SetCaption(Caption() + sufix);
    // This is a range over enum values: every model numbered from emDatecsDude to emKubeJE is
    // included, so a model inserted between them would get the report buttons too.
    const bool cuRapoarte = model == emSuccesM || (model >= emDatecsDude && model <= emKubeJE);
    if (model == emDatecs || model == emActiva || model == emXKube || cuRapoarte)
        TabNumerar->SetEnabled(true);
    // emXKube gets this button but not the next one, which needs cuRapoarte.
    if (TControl *x = Gaseste<TControl>(this, "BRaportX"))
        x->SetVisible(model == emXKube || cuRapoarte);
    if (TControl *z = Gaseste<TControl>(this, "BRaportZ"))
        z->SetVisible(cuRapoarte);
    LTextNefiscal->SetCaption(cuRapoarte ? "CIF client" : "Text nefiscal");
    ArataIncasari();
    if (TControl *chk = Gaseste<TControl>(this, "CBIncasareClient"))
        chk->SetEnabled(m->Emulare->Active() && m->Emulare->Fields(fEMULARE_Preluat)->AsInteger() == 0);
    PretEditabil = AccesGranted("PRETEMUL");
    // With the setting at 2 the price column stays read-only even for a user who has the PRETEMUL
    // right.
    ModiPretServ = ConstAfisare("ModiPretEmul") == 2;
    // Any one of three conditions locks the discounts: a source document, settlement rows on the
    // receipt, or a missing right.
    if (TQlvDBColumn *c = grdArt->GetColumnByFieldName("Discount"))
        c->SetReadOnly(dinDocument || !m->EmulStingeri->IsEmpty() || !AccesGranted("DISCOUNTEMUL"));
    if (TQlvDBColumn *c = grdArt->GetColumnByFieldName("Pret"))
        c->SetReadOnly(!PretEditabil || ModiPretServ);
    for (TControl *b : {static_cast<TControl *>(ArtNavigator->BtnPrev()), static_cast<TControl *>(ArtNavigator->BtnNext()),
                        static_cast<TControl *>(ArtNavigator->BtnAdd())})
        if (b)
            b->SetEnabled(!dinDocument);
    // Created at the first show and owned by the form; later shows reuse it. NUMAR starts at 0 in
    // each row and is set back by ResetBonMasa.
    if (!BonMasa)
    {
        BonMasa = new TQlvDBSQLTable(this);
        BonMasa->SetName("BonMasa");
        BonMasa->SetConnection(Qlv32_MainSQLConnection);
        BonMasa->SetSQLText("SELECT  COD, DENUMIRE, VALOARE, 0 AS NUMAR FROM <OWNER>.BONMASA");
    }
    if (!BonMasa->Active())
        BonMasa->Open();
    if (BCS)
        ImportBCS->SetVisible(BCS->InterfataActivata);
    GetSubunitateDoc(-1, true);
    GestServValidare = int32_t(ConstAfisare("GestServValidare"));
    AtentionareDiscount = int32_t(ConstAfisare("AtentionareDiscEmul"));
    {
        // The comma becomes a point and the parse uses invariant settings, so "2,5" and "2.5" both
        // give 2.5 whatever the machine's regional format. Text that is not a number gives 0.
        double disc = 0;
        const String text = KConst ? KConst->GetConstObj("DiscUnicBon", true)->AsString() : String();
        DiscUnicBon = TryStrToFloat(StringReplace(Trim(text), ",", ".", {rfReplaceAll}), disc, InvariantFormatSettings())
                          ? disc
                          : 0;
        // Must follow the reading of AtentionareDiscount above, which would otherwise overwrite
        // this 0.
        if (DiscUnicBon != 0)
            AtentionareDiscount = 0;
    }
    if (TCheckBox *afisaj = Gaseste<TCheckBox>(this, "CBAfisaj"))
        afisaj->SetChecked(ReadDefaultValue(g_sUser(), "EMULARE_AFISAJ", "Defaults.Ini") == "D");
    PBon->SetHeight(155);
    if (TControl *b = Gaseste<TControl>(this, "BBonNefiscal"))
        b->SetEnabled(CaseMarcatDB && CaseMarcatDB->TipCasa == emDatecsDude);
    TabBon->SetActivePageIndex(0);
    if (m->Emulare->Active() && m->Emulare->Fields(fEMULARE_CodPart)->AsLargeInt() != 0)
        DiscountPart = GetDiscountPart(m->Emulare->Fields(fEMULARE_CodPart)->AsLargeInt());
    MultiFormCaption();
}

void TEmulareFrm::DoListareNefiscala()
{
    TEmulareDB *m = Modul();
    if (!m)
        return;
    TDataSet *h = m->Emulare;
    // The register object lives only for this call and is freed on every way out.
    auto casa = std::make_unique<TEmulare>(TTipCasaEmul(m->Tag()), m->EmulareRemote ? teRemote : teLocala);
    if (m->EmulareRemote)
    {
        // The server's address, port and timeout are set before the register's parameters are
        // read, the first call made on the object.
        casa->IPServerEmulare = m->IPServerEmulare;
        casa->PortServerEmulare = m->PortServerEmulare;
        casa->TimeOutServerEmulare = m->TimeOutServerEmulare;
    }
    // If the parameters cannot be read, the method ends here with nothing printed and no message.
    if (!casa->CitesteParametriCasa(int(h->Fields(fEMULARE_CodCasaMarcat)->AsLargeInt())))
        return;
    casa->BonOriginal = "Bon original :" + h->Fields(fEMULARE_NrBon)->AsString();
    casa->DataBonOriginal = "Data :" + h->Fields(fEMULARE_DataBon)->AsString();
    TDataSet *l = m->Emulare1;
    // Walks the screen's own line dataset, not a copy, so its current row moves.
    for (l->First(); !l->Eof(); l->Next())
    {
        auto *art = new TInfoArt;
        art->Pret = l->Fields(fEMULARE1_Pret)->AsFloat();
        art->PretArt = l->Fields(fEMULARE1_PretArt)->AsFloat();
        art->Cant = l->Fields(fEMULARE1_Cant)->AsFloat();
        art->ProcTVA_DEP = 1;
        // The sign is dropped: a line discount of -5 is passed on as 5.
        art->Discount = std::fabs(l->Fields(fEMULARE1_Discount)->AsFloat());
        art->SetDenUM(l->Fields(fEMULARE1_DenUM)->AsString());
        art->Art = int32_t(l->Fields(fEMULARE1_CodObiect)->AsLargeInt());
        // The line's text and its figures travel together as one list entry, in receipt order.
        casa->ListaArticole->AddObject(casa->GetInfoArticol(l), art);
    }
    if (Screen)
        Screen->SetCursor(crHourGlass);
    String eroare;
    const bool listat = casa->DoListBonNefiscal(eroare);
    if (Screen)
        Screen->SetCursor(crDefault);
    // The message waits until the normal cursor is back; the register's error text replaces %s.
    if (!listat)
        MultiLangMsgDlg(MlFormat(TextModul("Ml", "mlOperatiaNuAReusitS", "Operatia nu a reusit## %s"), {eroare}),
                        String(), mtError, taCenter, {mbOK}, mbOK, 0);
}
