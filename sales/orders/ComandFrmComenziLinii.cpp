// The order lines' commands: adding lines through the article chooser, the cell buttons of the lines grid (closing
// mode, goods kind, service operation, the unit price from a typed value, the article, the unit, the remark), and
// the header's buttons of the partner's balance, the budgets, the vehicle and the delegate.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "accounting/payments/Bugetare.h"
#include "accounting/treasury/CSitDatorii.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvEditMemo.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/DelegatiFrm.h"
#include "session/ConstGlobals.h"
#include "framework/data/Permissions.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"

using comandfrm::Cod;
using comandfrm::Eroare;
using comandfrm::Pune;
using comandfrm::Real;
using iesirifrm::In;
using intrarifrm::Post;

// Binds the header's buttons and the cell buttons of the line grids to their handlers. GCalcul and
// bServAuto are bound just when they exist. IntroduValoare gets its default only while it is
// empty, so a function assigned earlier stays in use.
void TFrmComenzi::LeagaComenziLinii()
{
    bAddArt->OnClick = [this](TObject *s) { bAddArtClick(s); };
    LArtDoc->OnEditButtonClick = [this](TObject *s) { LArtDocEditButtonClick(s); };
    // Both grids share one handler, which tells them apart by its sender.
    if (GCalcul)
        GCalcul->OnEditButtonClick = [this](TObject *s) { LArtDocEditButtonClick(s); };
    BSold->OnClick = [this](TObject *s) { BSoldClick(s); };
    BBuget->OnClick = [this](TObject *s) { BBugetClick(s); };
    BDelegat->OnClick = [this](TObject *s) { BDelegatClick(s); };
    LeagaInfoStoc();
    // the vehicle before the choice, which the after-choose compares with
    if (bServAuto)
        bServAuto->OnClick = [this](TObject *s) { bServAutoClick(s); };
    // The default box takes a line value between 0 and 999999999. A false result makes the VALOARE
    // button leave the price as it is.
    if (!IntroduValoare)
        IntroduValoare = [](double &v) { return InputFloatValue("Valoare: ", "Pret = Valoare / Cantitate:", v, 0, 999999999); };
}

// ---- adding lines

bool TFrmComenzi::CerePromoPartenerSiData()
{
    // Partner and date are demanded only on type 18 orders that are no production disposition, and
    // only with ShowPromoActive at 1. Every other order passes at once.
    if (TipDoc() != 18 || Modul()->DispozitieProductie() || Constanta("ShowPromoActive") != 1)
        return true;
    if (!TestAsInteger(H("Partener"), 0, "Nu ai selectat partenerul ...", BPart))
        return false;
    // The two refusals differ: a missing partner returns false and the caller stops by itself,
    // while a missing date goes through Abort, whose exception also ends the calling handler.
    if (!TestAsDateTime(H("DataDoc"), 0, "Introdu data document !!", RData))
        Abort();
    return true;
}

// Adds order lines once the checks have passed in turn. It calls the chooser with Multiplu true,
// whereas the article button of an existing line passes false because it fills that one line.
void TFrmComenzi::bAddArtClick(TObject *Sender)
{
    TComandDB *m = Modul();
    const int32_t t = TipDoc();
    if (!PartenerSelectat())
        return;
    if (t == 53 && !TestAsDateTime(H("DataDoc"), 0, "Introdu data comenzii !", nullptr))
        return;
    if (m->DoarInchidere())
        return;
    if (!CerePromoPartenerSiData())
        return;
    checkRequirementsForTaxConstraints();
    // On type 8 with MifixExtins at 1, LinieMijlocFix appends the line itself and then asks for
    // the article and the asset. The return keeps the ordinary chooser from opening after it.
    if (Constanta("MifixExtins") == 1 && t == 8)
    {
        LinieMijlocFix(dynamic_cast<TControl *>(Sender), true);
        return;
    }
    SetCommonInfo();
    AlegeArticoleLinie(dynamic_cast<TControl *>(Sender), true);
}

// ---- the lines grid's cell buttons

void TFrmComenzi::LArtDocEditButtonClick(TObject *Sender)
{
    // The cast gives null for a null sender or one that is not such a grid, and LArtDoc then
    // stands in. The grid found here also becomes the anchor of the dialogs.
    auto *g = dynamic_cast<TQlvDBGrid *>(Sender);
    if (!g)
        g = LArtDoc;
    TField *f = g->SelectedField();
    if (f)
        ButonColoana(f->FieldName(), g);
}

// Offers a fixed list of codes and returns the chosen one. Leaving the dialog without a choice
// returns Actual, so the caller may write the result back without testing for a cancel.
int32_t TFrmComenzi::AlegeDinLista(TWinControl *Ancora, const String &Titlu,
                                   std::initializer_list<std::pair<int32_t, const char *>> Valori, int32_t Actual)
{
    // An assigned AlegeValoare replaces the dialog, and its answer is returned without being
    // checked against Valori.
    if (AlegeValoare)
        return AlegeValoare(Titlu, Actual);
    TQlvListDlg dlg(nullptr);
    // The answer is an index into coduri, which is filled in the order of Valori. The labels begin
    // with their number, so sorting keeps that same order; a new label must keep this pattern or
    // the index would point at another code.
    dlg.SetSorted(true);
    dlg.SetCaption(Titlu);
    int ales = 0, i = 0;
    std::vector<int32_t> coduri;
    for (const auto &[cod, text] : Valori)
    {
        auto *item = new TQlvListDlgItem;
        item->Display = text;
        dlg.Add(item);
        coduri.push_back(cod);
        // A line without a code yet (0) opens the list on code 1. This moves the selection only:
        // after a cancel the function still returns 0.
        if (cod == (Actual == 0 ? 1 : Actual))
            ales = i;
        ++i;
    }
    dlg.SetSelectedIndex(ales);
    const int r = dlg.Execute(Ancora);
    return r >= 0 && r < int(coduri.size()) ? coduri[size_t(r)] : Actual;
}

// Carries out the cell button of one column. Names are compared in upper case, so the field's own
// spelling does not matter, and a column without a branch here does nothing.
void TFrmComenzi::ButonColoana(const String &Coloana, TWinControl *Ancora)
{
    TDataSet *l = Linii();
    const String c = UpperCase(Coloana);
    const int32_t t = TipDoc();
    if (!l->Active())
        return;
    if (c == "MODINCHIDERE")
    {
        // Each click moves one step and wraps after 3: 0, 1, 2, 3, then (3 + 1) % 4 = 0. An empty
        // field counts as 0 and becomes 1.
        Pune(l, "ModInchidere", Variant(int64_t((Cod(l, "ModInchidere") + 1) % 4)));
    }
    else if (c == "TIPLIVRARE")
    {
        // The goods kind can be chosen only on lines whose TipLinie is "=" once its blanks are
        // trimmed.
        if (Trim(l->FieldByName("TipLinie")->AsString()) != "=")
            return;
        const int32_t v = AlegeDinLista(Ancora, "Tip marfa",
                                        {{1, "1.Ridicata  "}, {2, "2.Custodie"}, {3, "3.Nesosita   "},
                                         {4, "4.De ridicat "}, {5, "5.Custodie curier/terti"}},
                                        int32_t(Cod(l, "TipLivrare")));
        Pune(l, "TipLivrare", Variant(int64_t(v)));
    }
    else if (c == "TIPLINIESA")
    {
        const int32_t v = AlegeDinLista(Ancora, "Tip operatie", {{1, "1.Cerere Client  "}, {2, "2.Constatata"}},
                                        int32_t(Cod(l, "TipLinieSA")));
        Pune(l, "TipLinieSA", Variant(int64_t(v)));
    }
    else if (c == "VALOARE")
    {
        // The accepted quantity is the divisor below, so a line where it is 0 or empty cannot get
        // its price this way.
        const double acc = Real(l, "CantAcceptat");
        if (acc == 0)
            return;
        double v = Real(l, "Valoare");
        // The typed value is turned into a unit price with 5 decimals: 100 over an accepted
        // quantity of 3 gives 33.33333. A typed 0 is ignored, and Valoare itself is not written
        // here.
        if (IntroduValoare && IntroduValoare(v) && v != 0)
            Pune(l, "PU", Variant(QlvRound(v / acc, 5)));
    }
    else if (c == "DENOBIECT" || c == "DEN_ARTICOL")
    {
        if (!PartenerSelectat())
            return;
        // On type 53 a line that already has settlements keeps its article. The test comes before
        // any chooser opens.
        if (t == 53 && LinieComandaInternaStinsa(Cod(l, "CodComanda1")))
        {
            Eroare("Sunt stingeri pe linia de comanda##Nu se poate modifica !");
            return;
        }
        if (!CerePromoPartenerSiData())
            return;
        checkRequirementsForTaxConstraints();
        if (Constanta("MifixExtins") == 1)
        {
            // a supplier line that has its asset only changes its improvement
            if (t == 8 && Cod(l, "CodMifix") > 0)
                AlegeImbunatatiriMF(Ancora);
            else
                LinieMijlocFix(Ancora, false);
            return;
        }
        SetCommonInfo();
        AlegeArticoleLinie(Ancora, false);
    }
    else if (c == "DENUM")
    {
        if (DocArtObj)
            DocArtObj->SelecteazaUMSec(Ancora);
    }
    else if (c == "OBS")
    {
        TField *obs = l->FindField("Obs");
        if (!obs)
            return;
        // The line goes into edit before the memo opens on its Obs field.
        intrarifrm::Edit(l);
        TQlvDBColumn *col = Col("Obs");
        const TFont *font = col ? col->Font() : LArtDoc->Font();
        // Line views name the article column either DenObiect or Den_Articol; the text found is
        // handed to the memo with the field.
        const String den = l->FieldByName(l->FindField("DenObiect") ? "DenObiect" : "Den_Articol")->AsString();
        // without an open in-place editor the memo opens at the grid
        if (TWinControl *e = LArtDoc->InplaceEditor())
            InplaceGetMemo(e, font, obs, false, den);
        else
            ButtonGetMemo(LArtDoc, font, obs, false, den, true);
    }
    else if (c == "CONSUM")
    {
        if (l->IsEmpty() || Cod(l, "CodObiect") == 0)
            return;
        // The order's date is asked for only when the line has no row in CmdLink, as the first
        // test then cuts the second one short.
        if (!LinieCuLegatura(Cod(l, "CodComanda1")) &&
            !TestAsDateTime(H("DataDoc"), 0, "Introdu data comenzii !", nullptr))
            return;
        // A recipe with quantities already reported against it must not be filled in again.
        if (SuntStingeriRet())
        {
            Eroare("Exista raportari !!!");
            return;
        }
        CompleteazaReteta(false, false);
    }
    else if (c == "INFOMF")
        SelectMF(Ancora);
    else if (c == "CULANSARE")
    {
        // Type 44 orders qualify only when their source subunit is the current one; types 18, 43
        // and 92 qualify regardless of it.
        const bool sub44 = t == 44 && HI("SubunitSursa") == g_Subunitate();
        if (!(In(t, {18, 43, 92}) || sub44) || l->IsEmpty())
            return;
        // Type 92 needs no MODIFLANSCC right; the other types are refused without it.
        if (t != 92 && !AccesGranted("MODIFLANSCC"))
        {
            MessageAccesDenied("MODIFLANSCC");
            return;
        }
        if (!LansareAcceptata())
            return;
        l->DisableControls();
        // The destructor pairs with DisableControls on every way out, an exception included.
        // Without it a failed Post would leave the grid frozen.
        struct Reactiveaza
        {
            TDataSet *D;
            ~Reactiveaza() { D->EnableControls(); }
        } reactiveaza{l};
        // The line's stock details are cleared before its mark changes, matching the reserved
        // quantity set to 0 below.
        if (RezervareStoc && RezervareStoc->KNIRLIVR && RezervareStoc->TNIRLIVR)
            RezervareStoc->CurataDetaliiKNIRLIVR(Cod(l, "CodComanda1"), false);
        intrarifrm::Edit(l);
        // Toggles between 0 and 1; any value other than 0 turns into 0. The reserved quantity is
        // dropped in both directions.
        l->FieldByName("CuLansare")->SetAsInteger(Cod(l, "CuLansare") == 0 ? 1 : 0);
        l->Fields(fCOMANDA1_Rezervat)->SetAsFloat(0);
        l->Post();
    }
    else if (c == "REZERVARI")
    {
        if (!l->IsEmpty() && Cod(l, "CodObiect") != 0)
            LanseazaRezervari();
    }
    else if (c == "CONTRACT")
        AlegeContractLinie(Ancora);
}

// Scans CmdLink for the given line. It moves that dataset's cursor despite being const: the cursor
// stays on the row found, or at the end when there is none. A closed or absent dataset counts as
// no link.
bool TFrmComenzi::LinieCuLegatura(int64_t Linie) const
{
    TDataSet *d = Modul()->CmdLink;
    if (!d || !d->Active())
        return false;
    for (d->First(); !d->Eof(); d->Next())
        if (d->FieldByName("CodComanda1")->AsLargeInt() == Linie)
            return true;
    return false;
}

// Tells whether anything was reported on the current line's recipe. Lines without a recipe answer
// false straight away. The cursors of CmdProdMat and CmdProdMan end up past their last row when
// they are scanned.
bool TFrmComenzi::SuntStingeriRet() const
{
    TDataSet *l = Linii();
    if (Cod(l, "CodReteta") == 0)
        return false;
    const int64_t linie = Cod(l, "CodComanda1");
    TComandDB *m = Modul();
    for (TDataSet *d : {static_cast<TDataSet *>(m->CmdProdMat), static_cast<TDataSet *>(m->CmdProdMan)})
    {
        // A dataset that is closed or lacks either quantity column is passed over, not treated as
        // reported.
        if (!d || !d->Active() || !d->FindField("Cant") || !d->FindField("Rest"))
            continue;
        bool raportat = false;
        // A row counts as reported when its remainder is below its quantity: 10 with a rest of 4
        // does, 10 with a rest of 10 does not.
        for (d->First(); !d->Eof(); d->Next())
            if (d->FieldByName("CodComanda1")->AsLargeInt() == linie &&
                d->FieldByName("Cant")->AsFloat() > d->FieldByName("Rest")->AsFloat())
                raportat = true;
        // the labour rows count only when no material row was reported
        if (raportat)
            return true;
    }
    return false;
}

// ---- the partner's balance, the budgets

void TFrmComenzi::BSoldClick(TObject *)
{
    // The balance needs a partner, so an order without one stops here with the message at the
    // partner button.
    if (!TestAsInteger(H("Partener"), 0, "Nu ai selectat partenerul ...", BPart))
        return;
    double sold = 0, comercial = 0;
    int32_t depasire = 0, facturi = 0, zile = 0;
    bool blocare = false;
    // Type 8 is read as a supplier's balance and gets a credit limit of 0; every other type is
    // read as a client's, with LimitaCredCMD2. The figures returned in the locals are not used
    // afterwards.
    const bool furnizor = TipDoc() == 8;
    GetDatoriiPartener(furnizor ? tdFurn : tdClient, HI("Partener"), int32_t(HI("Moneda")),
                       H("DataDoc")->AsDateTime(), sold, comercial, depasire, facturi, zile, true, 0, false,
                       furnizor ? 0 : Modul()->LimitaCredCMD2, blocare, TipDoc(), false);
}

void TFrmComenzi::BBugetClick(TObject *)
{
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    DoBugetareAnaliza(0, lucru.An, 1, 12);
}

// ---- the serviced vehicle

void TFrmComenzi::AfterAutoSelectat(TObject *)
{
    if (DCAuto && DCAuto->DataSet())
        VehiculAles(DCAuto->DataSet());
}

// Applies a newly chosen vehicle to a type 92 order. No vehicle, or the same one as OldNParcAut,
// changes nothing, so choosing it again does not overwrite TipComSA.
void TFrmComenzi::VehiculAles(TDataSet *v)
{
    TComandDB *m = Modul();
    if (TipDoc() != 92 || !v)
        return;
    const int64_t ales = v->FieldCount() > 0 ? v->Fields(0)->AsLargeInt() : 0;
    if (ales == 0 || ales == OldNParcAut)
        return;
    TDataSet *p = m->NParcCom;
    if (Cod(v, "Extern") == 1)
    {
        // A partner already on the order wins over the external vehicle's own partner, and
        // TipComSA is left alone too.
        if (HI("Partener") != 0)
            return;
        if (p && p->Active())
            Pune(p, "TipComSA", Variant(int64_t(3)));
        // OldPart must be taken before the write below, after which the header would already give
        // the new partner.
        OldPart = HI("Partener");
        Pune(Antet(), "Partener", Variant(Cod(v, "Partener")));
    }
    else if (p && p->Active())
        Pune(p, "TipComSA", Variant(int64_t(4)));
}

// ---- the delegate

bool TFrmComenzi::CereTipulDelegatului(TControl *Ancora)
{
    // Asks which kind of delegate is wanted and sets the filters of DelegatiDB to match. Answer 0
    // clears CodPart, answer 1 needs a partner on the order, and everything else returns false so
    // that the caller stops.
    int r = -1;
    if (AlegeTipDelegat)
        r = AlegeTipDelegat();
    else
        r = ::AlegeTipDelegat(Ancora);
    DelegatiDB->CodPartLnk = HI("Partener");
    DelegatiDB->NeedFilterView = Constanta("DelegatiDedicati") != 0;
    DelegatiDB->CodSediu = HI("CodLocatie");
    if (r == 0)
    {
        DelegatiDB->CodPart = 0;
        return true;
    }
    if (r == 1)
    {
        if (HI("Partener") != 0)
        {
            DelegatiDB->CodPart = HI("Partener");
            return true;
        }
        Eroare("Selecteaza mai intai clientul !");
    }
    return false;
}

void TFrmComenzi::BDelegatClick(TObject *Sender)
{
    TComandDB *m = Modul();
    TDataSet *h = Antet();
    auto *ancora = dynamic_cast<TControl *>(Sender);
    // A header that is merely being browsed is not changed; a short message pointing at the
    // navigator's edit button appears beside the clicked control instead.
    if (h->State() == dsBrowse)
    {
        if (Nav && ancora)
        {
            const TPoint p = ancora->ClientToScreen(TPoint(0, 0));
            ShowTimeMessage(1, Nav->BtnEdit(), p.X, p.Y, 140, 70, faceStopMark);
        }
        return;
    }
    // The connection is made before DelegatiDB is first used below.
    DCDelegati->EnsureConnected();
    // Type 57 takes its delegate straight from the search, without the partner filters and the
    // active check, and joins the name from Nume and Prenume.
    if (TipDoc() == 57)
    {
        TQlvDBDataViewProps *p = DCDelegati->Props();
        QChar k(13);
        if (!p || p->ShowSearch(k, BDelegat, -1, HI("Delegat"), -1) != mrOk)
            return;
        TDataSet *v = p->View();
        Pune(h, "Delegat", Variant(v->Fields(0)->AsLargeInt()));
        Pune(h, "NumeDelegat", Variant(v->FieldByName("Nume")->AsString() + " " +
                                       v->FieldByName("Prenume")->AsString()));
        return;
    }
    DelegatiDB->CodPartLnk = HI("Partener");
    DelegatiDB->NeedFilterView = Constanta("DelegatiDedicati") != 0;
    DelegatiDB->CodSediu = HI("CodLocatie");
    bool valid = true;
    // A delegate already on the order decides the list by itself: one of the firm's own clears
    // CodPart, another sets it to the partner. Only an order without a delegate goes through
    // TipDelegat.
    if (HI("Delegat") != 0)
        DelegatiDB->CodPart = EsteDelegatulMEU(HI("Delegat")) ? 0 : HI("Partener");
    else
    {
        m->TipDelegat = m->CereTipDelegat ? int32_t(Constanta("TipDelegat")) : GetTipDelegat(HI("CodLocatie"));
        if (m->TipDelegat == 1)
            DelegatiDB->CodPart = 0;
        else if (m->TipDelegat == 2)
            DelegatiDB->CodPart = HI("Partener");
        else if (m->TipDelegat == 3)
            valid = CereTipulDelegatului(ancora);
    }
    if (!valid)
        return;
    int64_t ales = 0;
    TDataSet *v = nullptr;
    if (AlegeDelegat)
    {
        v = AlegeDelegat(ales);
        if (!v)
            return;
    }
    else
    {
        TQlvDBDataViewProps *p = DCDelegati->Props();
        if (!p)
            return;
        // The view is reopened so that its rows are read under the filters just set, not those of
        // an earlier search.
        p->View()->Close();
        p->View()->Open();
        QChar k(13);
        if (p->ShowSearch(k, BDelegat, -1, HI("Delegat"), -1) != mrOk)
            return;
        v = p->View();
        ales = v->Fields(0)->AsLargeInt();
    }
    // The header's state is tested again because it may have changed while the delegate was being
    // chosen.
    if (h->State() != dsEdit && h->State() != dsInsert)
        return;
    // A choice with code 0 skips the active check, since it removes the delegate.
    if (ales != 0 && Cod(v, "Activ") != 1)
    {
        MultiLangMsgDlg("Acest delegat nu este activ !!", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    Pune(h, "Delegat", Variant(ales));
    Pune(h, "NumeDelegat", Variant(v->FindField("Delegat") ? v->FieldByName("Delegat")->AsString() : String()));
    Pune(h, "MijlTransp", Variant(Cod(v, "CODAUTO")));
    // Removing the delegate also clears the vehicle, route, delivery order and companion, so that
    // none of them outlives the delegate. Pune skips those the header lacks.
    if (ales == 0)
        for (const char *c : {"MijlTransp", "CodTraseuLivr", "OrdineLivrare", "Insotitor"})
            Pune(h, c, Variant(int64_t(0)));
}
