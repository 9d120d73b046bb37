// The sales window's gifts and promotional prices: the discount subsystem's engines run over the document's lines,
// the window telling them its columns and answering their questions (how a gift line is priced, whether it may go,
// which lines may take or lose a promotional price).
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/inputs/IntrariCols.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/vcl/Menus.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "nomenclatures/NProiectSecDB.h"
#include "framework/grids/QlvDBGrids.h"
#include "pricing/DiscPromoCadou.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <memory>

using iesirifrm::Intreg;

namespace
{
// The grid hidden while an engine rewrites the lines, shown again on every exit.
struct TGrilaAscunsa
{
    // Not owned, and may be null.
    TControl *G;
    // The earlier visibility is not remembered: the destructor shows the grid even if it was
    // hidden before. Use this only for a grid that should be visible afterwards.
    explicit TGrilaAscunsa(TControl *g) : G(g)
    {
        if (G)
            G->SetVisible(false);
    }
    ~TGrilaAscunsa()
    {
        if (G)
            G->SetVisible(true);
    }
};
} // namespace

// Needs PopupGrila, PButIesiri and the two grids to exist already. PopupGrila is made in
// CreeazaCadruComenzi and is used here without a null test.
void TFrmIesiri::CreeazaComenziCadou()
{
    BCadou = intrarifrm::Buton(this, PButIesiri, "BCadou", "Articole cadou", 64, 2, 92);
    BCadou->SetHint("Articole cadou");
    BCadou->OnClick = [this](TObject *s) { BCadouClick(s); };
    BPretPromo = intrarifrm::Buton(this, PButIesiri, "BPretPromo", "Preturi promotionale", 158, 2, 100);
    BPretPromo->SetHint("Preturi promotionale");
    BPretPromo->OnClick = [this](TObject *s) { BPretPromoClick(s); };
    MeniuComanda(PopupGrila, "Propagarepretinregistrareinnomenclator1", "Propaga pret in nomenclator", 0,
                 [this](TObject *s) { Propagarepretinregistrareinnomenclator1Click(s); });
    // the lines grid's menu holds it, whatever menu made it first
    if (TMenuItem *i = MeniuComanda(PopupGrila, "Propagarepretlaarticolelesimilare1",
                                    "Propagare pret la articolele identice", 0,
                                    [this](TObject *s) { Propagarepretlaarticolelesimilare1Click(s); }))
    {
        // A menu item can have only one parent, so it is taken out of the old menu before it is
        // added to the grid's.
        if (TMenuItem *vechi = i->Parent(); vechi && vechi != PopupGrila->Items())
        {
            vechi->Remove(i);
            PopupGrila->Items()->Add(i);
        }
        // An item that another menu made first may carry a different caption, so it is set again
        // here.
        i->SetCaption("Propagare pret la articolele identice");
    }
    MeniuComanda(PopupGrila, "xTrad", "Traduceri denumire", 0, [this](TObject *s) { xTradClick(s); });
    if (TQlvDBColumn *c = Coloana(LArtDoc, "CmdInt"))
        c->OnTitleButtonClick = [this](TObject *s) { LArtDocColumns26TitleButtonClick(s); };
    // Unlike the other two columns, this one keeps a title button handler it already has.
    if (TQlvDBColumn *c = Coloana(LArtDoc, "Obs"))
        if (!c->OnTitleButtonClick)
            c->OnTitleButtonClick = [this](TObject *s) { LArtDocOBSERVATIITitleButtonClick(s); };
    if (TQlvDBColumn *c = Coloana(LLivrTot, "ContIntermed"))
        c->OnTitleButtonClick = [this](TObject *s) { LLivrTotColumns8TitleButtonClick(s); };
    // With AutoConnect off, the data is attached only when OnConnect runs, so opening the window
    // does not load the unclosed orders.
    DCCmdCliPtInchidere = new TQlvDBDataConnection(this);
    DCCmdCliPtInchidere->SetName("DCCmdCliPtInchidere");
    DCCmdCliPtInchidere->AutoConnect = false;
    DCCmdCliPtInchidere->OnConnect = [this](TObject *s) { DCCmdCliPtInchidereConnect(s); };
    DCCmdInt1 = new TQlvDBDataConnection(this);
    DCCmdInt1->SetName("DCCmdInt1");
    DCCmdInt1->AutoConnect = false;
    DCCmdInt1->OnConnect = [this](TObject *s) { DCCmdInt1Connect(s); };
}

// The common gate of both promotion commands. With no lines the user gets a message; otherwise
// DataSiPartenerImport decides.
bool TFrmIesiri::PromotiiPosibile()
{
    if (Linii()->IsEmpty())
    {
        MultiLangMsgDlg("Nu ai nici un articol pe document !!", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    return DataSiPartenerImport();
}

// ---- gifts ----

void TFrmIesiri::BCadouClick(TObject *)
{
    if (!PromotiiPosibile())
        return;
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *l = m->Iesiri1, *l1 = m->Livr1;
    // The engine works directly on the window's own lines and deliveries. The fld_ numbers are
    // field positions in the lines and the fldLivr1_ numbers positions in the deliveries, so they
    // must match the column order of those two datasets.
    auto c = std::make_unique<TArticoleCadou>(l, l1, TipDoc());
    c->DataReferintaDoc = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    c->CodPart = h->Fields(fIESIRI_Partener)->AsLargeInt();
    c->CodLocatie = h->Fields(fIESIRI_Codlocatie)->AsLargeInt();
    c->fld_CodObiect = fIESIRI1_Codobiect;
    c->fld_TipLinie = fIESIRI1_Tiplinie;
    c->fld_CodTVA = fIESIRI1_Codtva;
    c->fld_ProcTVA = fIESIRI1_Proctva;
    c->fld_UmSec = fIESIRI1_Umsec;
    c->fld_DenUM = fIESIRI1_Denum;
    c->fld_Paritate = fIESIRI1_Paritate;
    c->fld_Cant = fIESIRI1_Cant;
    c->fld_PU = fIESIRI1_Pu;
    c->fld_PretOrig = fIESIRI1_Pretorig;
    c->fld_Cadou = fIESIRI1_Cadou;
    // the lines keep the gift promotion and the gift's link under their own names
    c->fld_CodCadou = fIESIRI1_Codpromocadou;
    c->fld_CodLinie = fIESIRI1_Codies1;
    c->fld_DenObiect = fIESIRI1_Denobiect;
    c->fld_CadouLink = fIESIRI1_Codies1link;
    c->fldLivr1_CodIes1 = fLIVR1_CodIes1;
    c->fldLivr1_TG = fLIVR1_TG;
    c->fldLivr1_Cant = fLIVR1_Cant;
    c->fldLivr1_Paritate = fLIVR1_Paritate;
    c->fldLivr1_Serie = fLIVR1_Serie;
    // The document's value without VAT, to two decimals: 1190 with VAT of 190 gives 1000. The
    // rounding also removes the small remainder that subtracting floating-point numbers can leave.
    c->Valdoc = QlvRound(h->Fields(fIESIRI_Valdoc)->AsFloat() - h->Fields(fIESIRI_Tvadoc)->AsFloat(), 2);
    // Through these callbacks the engine asks the window or reports to it. They capture the
    // window, and the engine is freed at the end of this method, so they can't outlast it.
    c->FBeforeDeleteLinieCadou = [this](int64_t Cod, bool &Allow) { BeforeDeleteCadou(Cod, Allow); };
    c->FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    c->FBeforeStartProcess = [this] { BeforeArtCadouStart(this); };
    c->FAfterProcessEnded = [this] { AfterArtCadouEnd(this); };
    c->FOnLineDeleted = [this] { OnLineCadouDeleted(this); };
    c->FPretCadouZero = int32_t(Constanta("PretCadouZero"));
    // Only rules 2 and 3 are priced by the window, in GetPretArtCadou. For other values the hook
    // stays unset.
    if (c->FPretCadouZero == 2 || c->FPretCadouZero == 3)
        c->FOnGetPretArtCadou = [this] { GetPretArtCadou(this); };
    // the import flag never outlives the run, whether the engine raised its end event or not
    struct TFaraImport
    {
        bool &F;
        ~TFaraImport() { F = false; }
    } faraImport{flgFromImport};
    // Locals are destroyed in reverse order: the grid is shown again first, then the import flag
    // is cleared, and the engine goes last.
    TGrilaAscunsa ascunsa(LArtDoc);
    c->CheckPromotiiCadou();
}

// The flag is raised from the engine's start event, not in the click itself, so it stays down if
// the engine does not start.
void TFrmIesiri::BeforeArtCadouStart(TObject *)
{
    flgFromImport = true;
}

void TFrmIesiri::AfterArtCadouEnd(TObject *)
{
    flgFromImport = false;
}

// Removes the current gift line. The details are cleared first because they are found by the
// line's Codies1, which can no longer be read from the current record once the line is gone.
void TFrmIesiri::OnLineCadouDeleted(TObject *)
{
    TDataSet *l = Linii();
    if (LIVR_Obj)
        LIVR_Obj->CurataDetaliiKNIRLIVR(l->Fields(fIESIRI1_Codies1)->AsLargeInt(), false);
    // DocArtObj, when present, does the deleting itself; the plain Delete is only for a window
    // without it.
    if (DocArtObj)
        DocArtObj->DeleteRecord(true);
    else
        l->Delete();
}

// A gift line may go unless a row of IesLink carries its CodIes1. When the link table is missing
// or closed, nothing can hold the line and it may go.
void TFrmIesiri::BeforeDeleteCadou(int64_t CodLinie, bool &CanDelete)
{
    CanDelete = true;
    TDataSet *link = Modul()->IesLink;
    if (!link || !link->Active())
        return;
    iesirifrm::PeClona(link, String(),
                       [&](TDataSet *r)
                       {
                           if (CanDelete && Intreg(r, "CodIes1") == CodLinie)
                               CanDelete = false;
                       });
}

// Prices the current gift line by the PretCadouZero constant: rule 3 writes a token price, rule 2
// takes the normal sales price through PretObj. Anything else leaves the line as it is.
void TFrmIesiri::GetPretArtCadou(TObject *)
{
    TDataSet *h = Antet(), *l = Linii();
    const int64_t regula = Constanta("PretCadouZero");
    if (regula == 3)
    {
        intrarifrm::Edit(l);
        // The original price gets the same 0.01 as the price, so the two do not differ on the
        // line.
        l->Fields(fIESIRI1_Pretorig)->SetAsFloat(0.01);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(0.01);
        intrarifrm::Post(l);
        return;
    }
    if (regula != 2 || !PretObj)
        return;
    // A document without its own currency but invoiced in foreign currency takes the transfer
    // currency. With Moneda 0 and Monedatransf 2, the price is sought in currency 2.
    int64_t moneda = h->Fields(fIESIRI_Moneda)->AsLargeInt();
    if (moneda == 0 && FactInValuta)
        moneda = h->Fields(fIESIRI_Monedatransf)->AsLargeInt();
    // PretObj keeps its inputs as state, so the currency and the object must be set before it is
    // asked for the category, and the category before the price.
    PretObj->Moneda = moneda;
    PretObj->CodObiect = l->Fields(fIESIRI1_Codobiect)->AsLargeInt();
    bool manual = false;
    PretObj->CatPret = PretObj->GetCatPretVanzare(manual);
    // A category marked manual, or no category at all, gives no price to write, so the line keeps
    // the one it has.
    if (manual || PretObj->CatPret == 0)
        return;
    intrarifrm::Edit(l);
    l->Fields(fIESIRI1_Pu)->SetAsFloat(PretObj->GetPretVanzare(TipDoc()));
    intrarifrm::Post(l);
}

// ---- promotional prices ----

bool TFrmIesiri::FacturaTouchScreen()
{
    // True when the document has an EMULARE row with FACTURARE = 1. The empty result is tested
    // first, since there is then no row to read the field from.
    const String cod = IntToStr(Antet()->Fields(fIESIRI_Codies)->AsLargeInt());
    auto q = qlvtools::OpenSql("SELECT CODEMULARE \rFROM \r  <OWNER>.EMULARE \rWHERE \r  FACTURARE = 1 AND CODIES  = " +
                               cod);
    return !q->IsEmpty() && q->Fields(0)->AsLargeInt() != 0;
}

// Follows the links from this document's lines, through CODLINIEAVIZ, to the lines of type 26
// documents drawn from them. Only documents that are operated and not cancelled count. COUNT
// returns one row even when nothing matches, so the field can be read without an empty test.
bool TFrmIesiri::AvizFacturat()
{
    const String cod = IntToStr(Antet()->Fields(fIESIRI_Codies)->AsLargeInt());
    auto q = qlvtools::OpenSql("SELECT COUNT(*) \rFROM \r  <OWNER>.IESLINK IL, \r  <OWNER>.IESIRI1 I1_F, \r  "
                               "<OWNER>.IESIRI I_F, \r  <OWNER>.IESIRI1 I1_A \rWHERE \r  IL.CODLINIEAVIZ = "
                               "I1_A.CODIES1 \r  AND I1_A.CODIES = " +
                               cod + "\r" + "  AND I1_F.CODIES1 = IL.CODIES1 \r" + "  AND I_F.CODIES = I1_F.CODIES \r" +
                               "  AND I_F.TIPDOC = 26 \r" + "  AND I_F.OPERAT = 1 \r" + "  AND I_F.ANULAT = 0 ");
    return q->Fields(0)->AsLargeInt() > 0;
}

// Tells whether a line comes from an order. On type 26 it is the link Codcmdint1; on other types
// it is "Cc" found anywhere in Nrdoclink. Pos is case-sensitive, so "CC" does not count.
bool TFrmIesiri::ArticolDePeComanda(TDataSet *DataSet) const
{
    if (TipDoc() == 26)
        return DataSet->Fields(fIESIRI1_Codcmdint1)->AsLargeInt() != 0;
    return Pos("Cc", DataSet->Fields(fIESIRI1_Nrdoclink)->AsString()) > 0;
}

// Refuses a promotional price in three cases: an order line while PretPromoFaraCmd is set; on type
// 26 with ExcludAvizePretPromo, a line whose Nrdoclink contains "AE" in any case; and a negative
// quantity tied to a source line. So -2 with Codliniedocimp 350 is refused, while -2 with 0 is
// not.
void TFrmIesiri::TestAcordarePretPromo(TDataSet *DataSet, bool &CanSelect)
{
    CanSelect = true;
    if (PretPromoFaraCmd && ArticolDePeComanda(DataSet))
        CanSelect = false;
    else if (TipDoc() == 26 && ExcludAvizePretPromo &&
             Pos("AE", UpperCase(DataSet->Fields(fIESIRI1_Nrdoclink)->AsString())) > 0)
        CanSelect = false;
    else if (DataSet->Fields(fIESIRI1_Cant)->AsFloat() < 0 &&
             DataSet->Fields(fIESIRI1_Codliniedocimp)->AsLargeInt() != 0)
        CanSelect = false;
}

// Only the order rule applies here, so a line refused a new promotional price for one of the other
// two reasons may still have its present one reset.
void TFrmIesiri::TestResetarePretPromo(TDataSet *DataSet, bool &CanSelect)
{
    CanSelect = !(PretPromoFaraCmd && ArticolDePeComanda(DataSet));
}

void TFrmIesiri::BPretPromoClick(TObject *)
{
    if (FacturaTouchScreen())
        return;
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *l = m->Iesiri1;
    // The line being edited is posted before anything is checked, so the engine works on what the
    // user has just typed.
    intrarifrm::Post(l);
    if (!PromotiiPosibile())
        return;
    const int32_t tip = TipDoc();
    // The query runs only for type 20 with a document code of at least 1; without a code there is
    // nothing to look up.
    if (tip == 20 && h->Fields(fIESIRI_Codies)->AsLargeInt() >= 1 && AvizFacturat())
        return;
    auto p = std::make_unique<TPretPromo>(l);
    p->CondSuplimPretPromo = [this](TDataSet *d, bool &c) { TestAcordarePretPromo(d, c); };
    p->CondResetarePretPromo = [this](TDataSet *d, bool &c) { TestResetarePretPromo(d, c); };
    const int64_t part = h->Fields(fIESIRI_Partener)->AsLargeInt();
    TDateTime data = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    // On type 26 the prices may follow DataNIR instead of the document's date, if it is filled in
    // and PretLaDataLivrarii agrees for the partner. A document of the 10th with DataNIR on the
    // 7th is then priced as of the 7th.
    if (tip == 26)
        if (TField *dn = h->FindField("DataNIR"); dn && !dn->IsNull() && dn->AsFloat() != 0 &&
                                                   PretLaDataLivrarii(int32_t(part)))
            data = dn->AsDateTime();
    p->DataReferintaDoc = data;
    p->TipDoc = tip;
    p->CodPart = part;
    p->CodLocatie = h->Fields(fIESIRI_Codlocatie)->AsLargeInt();
    p->MonedaDoc = int32_t(h->Fields(fIESIRI_Moneda)->AsLargeInt());
    p->FacturaInvaluta = FactInValuta;
    // The same currency rule as in GetPretArtCadou. The document's rate is handed over only in
    // this case.
    if (p->MonedaDoc == 0 && FactInValuta)
    {
        p->MonedaDoc = int32_t(h->Fields(fIESIRI_Monedatransf)->AsLargeInt());
        p->CursDoc = iesirifrm::Nr(h, "CursDoc");
    }
    // Type 20 leaves the payment days out of the criteria. Other types take them from ObligPIF's
    // current row, and with no row there ZilePlata is not set.
    if (tip == 20)
        p->ExcludCriteriulZilePlata = true;
    else if (m->ObligPIF && m->ObligPIF->Active() && !m->ObligPIF->IsEmpty())
        p->ZilePlata = int32_t(Intreg(m->ObligPIF, "Zile"));
    p->ResetDiscount = Constanta("ResetDiscount") == 1;
    p->Livr1Table = m->Livr1;
    p->fld_CodObiect = fIESIRI1_Codobiect;
    p->fld_TipLinie = fIESIRI1_Tiplinie;
    p->fld_Paritate = fIESIRI1_Paritate;
    p->fld_Cant = fIESIRI1_Cant;
    p->fld_PU = fIESIRI1_Pu;
    p->fld_PretOrig = fIESIRI1_Pretorig;
    p->fld_PretPromo = fIESIRI1_Pretpromo;
    p->fld_CodPromo1 = fIESIRI1_Codpromo1;
    // Hidden only now, so the early returns above leave the grid alone.
    TGrilaAscunsa ascunsa(LArtDoc);
    p->CheckPreturiPromo();
}

// ---- the unclosed client orders ----

void TFrmIesiri::DCCmdCliPtInchidereConnect(TObject *)
{
    // Once a dataset is attached, later connects do nothing, so the module is allocated once per
    // window.
    if (DCCmdCliPtInchidere->DataSet())
        return;
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    ProiectSecDBCmdCli = true;
    // The reference date and the flag above are set before the view is fetched, so that it is
    // built with them.
    ProiectSecDB->SetDataRef(Now());
    DCCmdCliPtInchidere->SetDataSet(ProiectSecDB->ViewCmdCliPtInchidere->GetView(intptr_t(this) & 0x3FFFFFFF));
}
