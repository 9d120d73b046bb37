// The order window's stock reservations: the tab's two grids over the order lines and their reservation lines,
// the bindings of the reservation engine, the delivery engine and the take-over object, and the reactions to what
// the user reserves, drops, picks or takes automatically. Every command does nothing on an order that is not
// operated, is cancelled or closed; the document subunit of a stock operation comes back on every exit.
#include "sales/orders/ComandFrm.h"

#include "production/data/RezComFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "documents/GridFormSelectie.h"
#include "documents/stockpicking/Clepsidra.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/ListComand.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsPrelCant.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/RichEdit.h"

#include <functional>
#include <memory>

using comandfrm::Cod;
using comandfrm::Eroare;
using comandfrm::Real;

using comandfrm::Poz;

namespace
{
// The subunit a management unit belongs to.
int64_t SubunitGestiune(int64_t Gest)
{
    auto q = qlvtools::OpenSql("SELECT CODSUBUNIT FROM <OWNER>.NGEST WHERE CODGEST = " + IntToStr(Gest),
                               Qlv32_MainSQLConnection);
    // A code with no row gives 0.
    return q->Eof() ? 0 : q->Fields(0)->AsLargeInt();
}

// The document subunit put back when a stock operation ends, also on an exception.
struct TRefaceSubunitate
{
    int64_t Sub;
    ~TRefaceSubunitate() { g_SubunitateDoc = Sub; }
};

// A temporary filter of the reservation lines, removed on every exit.
struct TFiltruLivrTot
{
    TDataSet *D;
    TFiltruLivrTot(TDataSet *d, int64_t Linie) : D(d)
    {
        // CodIesInt1 holds the code of the order line a reservation belongs to. The destructor
        // only switches the filtering off; the filter text stays set.
        D->SetFilter("CodIesInt1 = " + IntToStr(Linie));
        D->SetFiltered(true);
    }
    ~TFiltruLivrTot() { D->SetFiltered(false); }
};
} // namespace

// ---- bindings

void TFrmComenzi::InitPrelObjContext()
{
    TComandDB *m = Modul();
    if (!PrelObj || !m)
        return;
    TDataSet *l = m->Comand1;
    PrelObj->PrelTable = l;
    // NecesarIni is found by name, while the reserved and needed quantities use fixed positions,
    // so the field order of Comand1 must agree with the fCOMANDA1 constants.
    PrelObj->fld_Initial = Poz(l, "NecesarIni");
    PrelObj->fld_Preluat = fCOMANDA1_Rezervat;
    PrelObj->fld_Ramas = fCOMANDA1_Necesar;
    PrelObj->SetValDeStins(0);
    PrelObj->SetLimitaDeStins(false);
    // what is reserved has no upper bound: a reservation above the need leaves a negative need
    PrelObj->AllowRestNegativ = true;
    // CanRezerv decides which lines may be taken at all, and ValideazaPreluareNecesara then judges
    // the quantity.
    PrelObj->OnCanSelect = [this](TDataSet *d, bool &c) { CanRezerv(d, c); };
    PrelObj->OnPrelCantValidareExt = [this](bool &v, double &c) { ValideazaPreluareNecesara(v, c); };
}

// Describes the order to the reservation engine: Comand1 is its source table, Livr the header of
// the reservations and LivrTot their lines. Nothing is bound while the engine or the data module
// is missing.
void TFrmComenzi::InitStocRezervatContext()
{
    TComandDB *m = Modul();
    if (!RezervareStoc || !m)
        return;
    TNIR_LIVR_Obj *r = RezervareStoc;
    // The engine owns this object and each call replaces it; d is only a borrowed pointer for
    // filling it in.
    r->DocArtObj = std::make_unique<TDocArticole>();
    TDocArticole *d = r->DocArtObj.get();
    d->MasterTable = m->Livr;
    d->DocTable = m->LivrTot;
    d->fld_CodLinie = fLIVRTOT_CodLivrTot;
    d->fld_Obiect = fLIVRTOT_CodObiect;
    d->fld_Cant = fLIVRTOT_Cant;
    d->fld_UMSec = fLIVRTOT_UmSec;
    d->fld_DenObiect = fLIVRTOT_DenObiect;
    d->fld_DenUM = fLIVRTOT_DenUM;
    d->fld_Paritate = fLIVRTOT_Paritate;
    TDataSet *l = m->Comand1;
    r->KSTOC = l;
    r->TNIRLIVR = m->Livr;
    r->KNIRLIVR = m->LivrTot;
    r->FTipDoc = TipDoc();
    r->ViewIoArt1 = ViewIoArt1;
    // The positions are worked out now and kept as numbers, so the method has to run again if the
    // field layout of Comand1 changes.
    r->fldKSTOC_CodKSTOC = Poz(l, "CodComanda1");
    // The engine's source quantity is the reserved one and not the ordered one, so what it
    // distributes over LivrTot is what the user chose to reserve.
    r->fldKSTOC_Cant = fCOMANDA1_Rezervat;
    r->fldKSTOC_Paritate = Poz(l, "Paritate");
    r->fldKSTOC_Pret = Poz(l, "PU");
    r->fldKSTOC_TipLinie = Poz(l, "TipLinie");
    r->fldKSTOC_DenObiect = Poz(l, "Den_Articol");
    r->fldKSTOC_CodObiect = Poz(l, "CodObiect");
    r->fldKSTOC_UmSec = Poz(l, "UMSec");
    r->fldKSTOC_DenUM = Poz(l, "DenUM");
    r->fldKNIRLIVR_CodTNIRLIVR = fLIVRTOT_CodLivr;
    // This is the tie between the two tables: CodIesInt1 of a reservation line carries CodComanda1
    // of its order line, and the filters and searches of this tab rely on it.
    r->fldKNIRLIVR_CodKSTOC = fLIVRTOT_CodIesInt1;
    r->fldKNIRLIVR_Cant = fLIVRTOT_Cant;
    r->fldKNIRLIVR_Paritate = fLIVRTOT_Paritate;
    r->fldKNIRLIVR_DenObiect = fLIVRTOT_DenObiect;
    r->fldKNIRLIVR_CodObiect = fLIVRTOT_CodObiect;
    r->fldKNIRLIVR_UMSec = fLIVRTOT_UmSec;
    r->fldKNIRLIVR_DenUM = fLIVRTOT_DenUM;
    r->fldKNIRLIVR_ProcTVA = fLIVRTOT_ProcTVA;
    r->fldTNIRLIVR_CodTNIRLIVR = fLIVR_CodLivr;
    r->OnSynchronize_KSTOC_KNIRLIVR = [this](TDataSet *k, TDataSet *n) { Sincronizare_Comand1_LivrTot(k, n); };
    m->Livr->AfterScroll = [this](TDataSet *d) { LivrAfterScroll(d); };
    m->LivrTot->AfterScroll = [this](TDataSet *d) { LivrTotAfterScroll(d); };
}

void TFrmComenzi::LeagaLivrari()
{
    if (!Livrari)
        return;
    // For a stock position the first callback answers whether it may be used and the second how
    // much of it. Both consult the remainders of the text import, but only the second reduces
    // them.
    Livrari->CondLocalaPreluareAutomata = [this](TDataSet *lt, TDataSet *st, bool &c) { ConditiePreluareAutomata(lt, st, c); };
    Livrari->AjustareKantPreluataDinStoc = [this](TDataSet *lt, TDataSet *st, double &k) { AjustareKantRezervata(lt, st, k); };
}

// Connects the tab's controls to their handlers and fills the callable members through which the
// commands reach their dialogs. The data module is needed only for tying the two quantity columns
// to their fields; the rest is bound without it.
void TFrmComenzi::LeagaRezervari()
{
    BPrelAut->OnClick = [this](TObject *s) { BPrelAutClick(s); };
    bAddLivrTot->OnClick = [this](TObject *s) { bAddLivrTotClick(s); };
    BDelLivrTot->OnClick = [this](TObject *s) { BDelLivrTotClick(s); };
    bPrintRez->OnClick = [this](TObject *s) { bPrintRezClick(s); };
    bShowRez->OnClick = [this](TObject *s) { bShowRezClick(s); };
    // The flag is flipped here and not in ShowInfoClick, which also runs on each change of order
    // line and must then only redraw.
    ShowInfo->OnClick = [this](TObject *s)
    {
        InfoStoc = !InfoStoc;
        ShowInfoClick(s);
    };
    if (TMenuItem *i = Meniu("Stergere automata linii nerezolvate"))
        i->OnClick = [this](TObject *s) { Stergereautomataliniinerezolvate1Click(s); };
    if (TMenuItem *i = Meniu("Recalcul cantitate comandata in limita rezervarilor"))
        i->OnClick = [this](TObject *s) { Recalculcantitatecomandatainlimitarezervarilor1Click(s); };
    // The form is the owner and frees the control; TSSimple is only where it is shown.
    MText = new TRichEdit(this);
    MText->SetParent(TSSimple);
    MText->SetAlign(alBottom);
    MText->SetReadOnly(true);
    // the reserved and needed quantities sit at their fixed positions of the lines
    ColRezervat = GCmdRez->GetColumnByFieldName("Rezervat");
    ColNecesar = GCmdRez->GetColumnByFieldName("Necesar");
    // The columns are looked up under their design names first and only then renamed to the fields
    // at the fixed positions. The field count is checked against the Necesar position, so a closed
    // or shorter table leaves the names as they are.
    if (TComandDB *m = Modul(); m && m->Comand1->Active() && m->Comand1->FieldCount() > fCOMANDA1_Necesar)
    {
        if (ColRezervat)
            ColRezervat->SetFieldName(m->Comand1->Fields(fCOMANDA1_Rezervat)->FieldName());
        if (ColNecesar)
            ColNecesar->SetFieldName(m->Comand1->Fields(fCOMANDA1_Necesar)->FieldName());
    }
    // A click on the title of the needed column reserves on all lines, and one on the reserved
    // column drops all reservations.
    if (ColNecesar)
        ColNecesar->OnTitleButtonClick = [this](TObject *s) { GCmdRezColumns4TitleButtonClick(s); };
    if (ColRezervat)
        ColRezervat->OnTitleButtonClick = [this](TObject *s) { GCmdRezColumns5TitleButtonClick(s); };
    if (TQlvDBColumn *c = LLivrTot->GetColumnByFieldName("DenGestIoArt"))
        c->OnTitleButtonClick = [this](TObject *s) { LLivrTotColumns3TitleButtonClick(s); };
    GCmdRez->OnKeyPress = [this](TObject *, char16_t &k) { GCmdRezKeyPress(k); };
    GCmdRez->OnDataDblClick = [this](TObject *, int, int)
    {
        TField *f = GCmdRez->SelectedField();
        GCmdRezDblClick(f ? f->FieldName() : String());
    };
    GCmdRez->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
    {
        // The test reads the dataset's current row, so it relies on the grid making the row it
        // paints the current one. Lines that cannot be reserved get grey text.
        if (c && LinieNerezervabila())
            c->Font()->SetColor(TColor(0x808080));
    };
    LLivrTot->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
    {
        // clNone means no colour of its own, and the grid's background is then left alone.
        if (c && CuloareLivrTot() != int32_t(clNone))
            c->Brush()->SetColor(TColor(CuloareLivrTot()));
    };
    LLivrTot->OnDataDblClick = [this](TObject *, int, int) { LLivrTotDataDblClick(); };
    LLivrTot->OnEditButtonClick = [this](TObject *s) { LLivrTotEditButtonClick(s); };
    DsCmd1Stoc->SetOnRecordChanged([this](TObject *s) { DsCmd1StocRecordChanged(s); });
    DsCmd1Stoc->SetOnDataChange([this](TObject *s, TField *f) { DsCmd1StocDataChange(s, f); });
    DsLivrTot->SetOnDataChange([this](TObject *s, TField *f) { DsLivrTotDataChange(s, f); });
    DsLivr1->SetOnDataChange([this](TObject *s, TField *f) { DsLivr1DataChange(s, f); });
    // The dialog works on the table it is handed, so the caller reads the chosen locations from
    // there; anything but OK returns false.
    AlegeLocatiiRezervare = [](TDataSet *GestLoc)
    {
        auto sel = std::make_unique<TGridFormSelectieFrm>(nullptr);
        sel->Tip = TGridFormSelectieFrm::TipLocatii;
        sel->GestLoc = GestLoc;
        return sel->ShowModal() == mrOk;
    };
    AlegeVersiuneLista = [this](int64_t Id) { return CereVerLista(Id, this, false, "Versiuni posibile", false); };
    ListeazaRezervari = [this](int64_t Id, int64_t CodComanda)
    {
        TListComandRez lista(CodComanda, this, int32_t(Id));
        return lista.DoListare();
    };
    ArataRezervariProductie = [this](int64_t CodComanda)
    {
        TFrmRezCom f(this, CodComanda, false);
        // With nothing to show the window is not opened, and false lets bShowRezClick give the
        // message instead.
        if (f.CCom1->IsEmpty())
            return false;
        f.ShowModal();
        return true;
    };
    // The partner, the kind of sales site and the read-only flag are set before the picker opens,
    // as it works with the values held by Livrari. DescManStoc 2 or 3 makes it read-only.
    AlegeDinStoc = [this](int64_t Subunitate)
    {
        Livrari->CodPart = HI("Partener");
        Livrari->SediuVanzIndirecte = GetTipSediuVanzare(HI("CodLocatie")) < 2;
        const int64_t d = Constanta("DescManStoc");
        Livrari->ForceReadOnly = d == 2 || d == 3;
        Livrari->Selecteaza_din_Stoc(MainSource(), Subunitate);
    };
}

// ---- the rules of the take-over object

bool TFrmComenzi::LinieNerezervabila() const
{
    TDataSet *l = Linii();
    // A missing or empty table counts as not reservable, so callers need no test of their own
    // before reading the answer.
    return !l || l->IsEmpty() || l->FieldByName("TipLinie")->AsString() != "=" || Cod(l, "CuLansare") != 0;
}

// The same rule as LinieNerezervabila, stated positively and for the dataset handed in by the
// take-over object. A change to one must be made in the other.
void TFrmComenzi::CanRezerv(TDataSet *DataSet, bool &CanSelect)
{
    CanSelect = DataSet->FieldByName("TipLinie")->AsString() == "=" && Cod(DataSet, "CuLansare") == 0;
}

void TFrmComenzi::ValideazaPreluareNecesara(bool &PreluareValida, double &CantValida)
{
    // The second test refuses a positive rounding remainder that is practically zero.
    PreluareValida = CantValida > 0 && !IsZero(CantValida);
}

// True when reserving makes no sense: the order is not operated, is cancelled or is closed.
bool TFrmComenzi::RezervareInutila() const
{
    return HI("Operat") == 0 || HI("Anulat") == 1 || HI("Inchisa") == 1;
}

// The line's own SubunitSursa wins, then the header's; 0 means that neither is set.
int64_t TFrmComenzi::GetSubLinie() const
{
    TDataSet *l = Linii();
    const int64_t s = l && l->Active() && !l->IsEmpty() ? Cod(l, "SubunitSursa") : 0;
    return s != 0 ? s : HI("SubunitSursa");
}

// Switches the global document subunit and returns the previous one, which the caller must put
// back, normally through a guard.
int64_t TFrmComenzi::SeteazaSubunitateLinie()
{
    const int64_t vechi = g_SubunitateDoc;
    if (const int64_t s = GetSubLinie(); s != 0)
        g_SubunitateDoc = s;
    else if (TipDoc() == 44)
        g_SubunitateDoc = g_Subunitate() >= 2 ? g_Subunitate() : 2;
    return vechi;
}

// ---- reservation lines

void TFrmComenzi::GestiuniLivrTotLinie()
{
    // Run when the order line's SubunitSursa changes: each of its reservation lines gets the
    // management unit and accounting type that apply in the new subunit.
    TDataSet *l = Linii(), *lt = Modul()->LivrTot;
    if (!lt->Active())
        return;
    // The guard is built before the filter, so on exit the filter goes first and the subunit comes
    // back last.
    TRefaceSubunitate reface{SeteazaSubunitateLinie()};
    TFiltruLivrTot filtru(lt, Cod(l, "CodComanda1"));
    const int64_t obiect = Cod(l, "CodObiect");
    for (lt->First(); !lt->Eof(); lt->Next())
    {
        int64_t implicita = GetGestImplicita(obiect, g_SubunitateDoc);
        // GestAct replaces the article's default only when the line's source subunit is the
        // header's own.
        if (Cod(l, "GestAct") != 0 && HI("Subunitatea") == Cod(l, "SubunitSursa"))
            implicita = Cod(l, "GestAct");
        // Anything but a positive, dedicated default gives 0, which clears the unit on the line;
        // Sincronizare_Comand1_LivrTot keeps the old one in that case.
        const int64_t gest = implicita > 0 && !flgFromPozRosu && Gest_Dedicata(implicita) ? implicita : 0;
        const int64_t ioart = GetTipContabilImplicit(obiect, g_SubunitateDoc);
        intrarifrm::Edit(lt);
        lt->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest);
        lt->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(ioart);
        lt->Fields(fLIVRTOT_DenGestIoArt)->SetAsString(GetDenGest(gest) + "\r" + GetDenIoArt(ioart));
        lt->Post();
    }
}

void TFrmComenzi::SolveRezervari()
{
    TDataSet *lt = Modul()->LivrTot;
    if (!Livrari || lt->IsEmpty() || lt->Fields(fLIVRTOT_MG)->AsLargeInt() == 5)
        return;
    // Takes the value before SeteazaSubunitateLinie may change it below, so the result of that
    // call can be ignored.
    TRefaceSubunitate reface{g_SubunitateDoc};
    TField *f = LLivrTot->SelectedField();
    int64_t sub;
    // A positive value in the selected cell makes the picker open on the subunit of the line's own
    // management unit; otherwise it opens on the order line's subunit.
    if (f && f->AsFloat() > 0)
        sub = SubunitGestiune(lt->Fields(fLIVRTOT_Gest)->AsLargeInt());
    else
    {
        SeteazaSubunitateLinie();
        sub = g_SubunitateDoc;
    }
    g_SubunitateDoc = sub;
    AlegeDinStoc(sub);
}

void TFrmComenzi::LLivrTotDataDblClick()
{
    TDataSet *lt = Modul()->LivrTot;
    // Lines taken from another order, those with CodComand1Orig set, are left out here as well.
    if (!Livrari || lt->IsEmpty() || lt->Fields(fLIVRTOT_MG)->AsLargeInt() == 5 ||
        lt->Fields(fLIVRTOT_CodComand1Orig)->AsLargeInt() != 0)
        return;
    // The subunit is settled in rising priority: the current one, then the order line's or
    // header's source, then that of the management unit if the stock is already resolved.
    int64_t sub = g_SubunitateDoc;
    if (const int64_t s = GetSubLinie(); s != 0)
        sub = s;
    if (lt->Fields(fLIVRTOT_StocRezolvat)->AsLargeInt() > 0)
        sub = SubunitGestiune(lt->Fields(fLIVRTOT_Gest)->AsLargeInt());
    g_SubunitateDoc = sub;
    // Here the global goes back to the header's Subunitatea on exit, not to the value it had
    // before.
    struct Antetului
    {
        TFrmComenzi *F;
        ~Antetului() { g_SubunitateDoc = F->HI("Subunitatea"); }
    } antetului{this};
    AlegeDinStoc(sub);
}

void TFrmComenzi::LLivrTotEditButtonClick(TObject *)
{
    TDataSet *lt = Modul()->LivrTot;
    if (!Livrari || lt->IsEmpty() || RezervareInutila())
        return;
    // The column decides: the unit and type label opens their chooser, and the resolved stock
    // opens the stock picker.
    TField *f = LLivrTot->SelectedField();
    const String camp = f ? f->FieldName() : String();
    if (SameText(camp, "DenGestIoArt"))
        Livrari->Select_Gest_CodIoArt(DCGestRezStoc ? DCGestRezStoc->Props() : nullptr, nullptr, LLivrTot);
    else if (SameText(camp, "StocRezolvat"))
        SolveRezervari();
}

void TFrmComenzi::LLivrTotColumns3TitleButtonClick(TObject *Sender)
{
    if (!InEditareSauSemn(Sender))
        return;
    if (!Livrari)
        return;
    const int64_t vechi = g_SubunitateDoc;
    TDataSet *gestView = DCGestRezStoc ? DCGestRezStoc->DataSet() : nullptr;
    // The choice covers all lines at once, so the header's source subunit is used and not a
    // line's. It is set through the server call, together with the view the chooser reads.
    if (HI("SubunitSursa") != 0)
        SetSubunitDocOnServer(HI("SubunitSursa"), gestView);
    // Remembers whether the subunit was switched, so the way back does not depend on what the
    // header holds once the chooser closes.
    struct Reface
    {
        int64_t Sub;
        TDataSet *View;
        bool Schimbat;
        ~Reface()
        {
            if (Schimbat)
                SetSubunitDocOnServer(Sub, View);
        }
    } reface{vechi, gestView, HI("SubunitSursa") != 0};
    Livrari->SelectAll_Gest_CodIoArt(DCGestRezStoc ? DCGestRezStoc->Props() : nullptr, nullptr, LLivrTot, true);
}

// Answers whether the order is being edited and, if not, shows the stop mark by the control that
// was clicked, provided a hook is installed. Callers just return on false.
bool TFrmComenzi::InEditareSauSemn(TObject *Sender)
{
    if (InEditare())
        return true;
    if (QlvDBTablesHooks().ShowStopMark)
        QlvDBTablesHooks().ShowStopMark(Nav, Sender);
    return false;
}

void TFrmComenzi::bAddLivrTotClick(TObject *)
{
    TComandDB *m = Modul();
    if (m->DoarInchidere() || RezervareInutila() || !RezervareStoc)
        return;
    DoResturi();
}

// Adds reservation lines for the quantities not yet covered. Resturi must run first and find
// something, because InsertResturi works on its outcome.
void TFrmComenzi::DoResturi()
{
    TComandDB *m = Modul();
    if (!RezervareStoc || !RezervareStoc->KSTOC || !RezervareStoc->Resturi(trAll, false))
        return;
    // The lines need a Livr record to belong to, so one is created before they are inserted.
    if (m->Livr->IsEmpty())
        RezervareStoc->TNIRLIVRForceNewRecord();
    RezervareStoc->InsertResturi();
}

void TFrmComenzi::BDelLivrTotClick(TObject *)
{
    TComandDB *m = Modul();
    if (m->DoarInchidere() || m->LivrTot->IsEmpty())
        return;
    if (RezervareStoc && RezervareStoc->DocArtObj)
        RezervareStoc->DocArtObj->DeleteRecord(true);
    else
        m->LivrTot->Delete();
}

int32_t TFrmComenzi::CuloareLivrTot() const
{
    TDataSet *lt = Modul()->LivrTot;
    // Lines dedicated from a supplier order, those with CodComand1Orig above 0, get their own
    // background.
    return !lt->IsEmpty() && lt->Fields(fLIVRTOT_CodComand1Orig)->AsLargeInt() > 0 ? 12165984 : int32_t(clNone);
}

void TFrmComenzi::LivrTotAfterScroll(TDataSet *)
{
    TDataSet *lt = Modul()->LivrTot;
    const bool dedicata = !lt->IsEmpty() && lt->Fields(fLIVRTOT_CodComand1Orig)->AsLargeInt() > 0;
    // Dedicated lines keep their article, unit and stock columns locked, so the setting is renewed
    // on each scroll.
    for (const char *n : {"DenObiect", "DenUM", "DenGestIoArt", "StocRezolvat"})
        if (TQlvDBColumn *c = LLivrTot->GetColumnByFieldName(n))
            c->SetReadOnly(dedicata);
    // The order lines follow only while the user moves in this grid; scrolling done by code must
    // not drag them along.
    if (!LLivrTot->Focused() || lt->Eof() || SkipRecChRez)
        return;
    // The Locate below changes the order line, which could scroll the reservations again; the flag
    // stops that second round.
    intrarifrm::TGarda garda(SkipRecChRez);
    Linii()->Locate("CodComanda1", Variant(static_cast<long long>(lt->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt())), {});
}

void TFrmComenzi::LivrAfterScroll(TDataSet *DataSet)
{
    if (RezervareStoc && RezervareStoc->TNIRLIVR)
        RezervareStoc->TNIRLIVRAfterScroll(DataSet);
}

// ---- the order-lines grid of the tab

void TFrmComenzi::DsCmd1StocRecordChanged(TObject *)
{
    TDataSet *l = Linii();
    if (!l || !l->Active())
        return;
    if (PrelObj && PrelObj->PrelTable)
        PrelObj->PreluatRecordChanged(this);
    // The column is shared by all rows, so its read-only state is set again for each line that
    // becomes current.
    if (ColRezervat)
        ColRezervat->SetReadOnly(LinieNerezervabila());
    ShowInfoClick(this);
}

// A double click on the need reserves all that remains, and one on a reserved quantity drops it.
// The field's position is compared, not its name, because LeagaRezervari ties these columns to
// positions.
void TFrmComenzi::GCmdRezDblClick(const String &Coloana)
{
    TDataSet *l = Linii();
    if (!PrelObj || l->IsEmpty() || RezervareInutila() || LinieNerezervabila())
        return;
    TField *f = l->FindField(Coloana);
    if (!f)
        return;
    if (f->Index() == fCOMANDA1_Necesar)
        PrelObj->IncludeValoare(TPrelCantObj::TotRamas);
    else if (f->Index() == fCOMANDA1_Rezervat && !IsZero(f->AsFloat()))
        PrelObj->ExcludeValoare();
}

void TFrmComenzi::GCmdRezColumns4TitleButtonClick(TObject *Sender)
{
    if (!InEditareSauSemn(Sender))
        return;
    if (PrelObj && !Linii()->IsEmpty() && !RezervareInutila())
    {
        comandfrm::TFaraGrila fara(LArtDoc);
        PrelObj->SelectAll(tTopBottom);
    }
}

void TFrmComenzi::GCmdRezColumns5TitleButtonClick(TObject *Sender)
{
    if (!InEditareSauSemn(Sender))
        return;
    if (PrelObj && !Linii()->IsEmpty() && !RezervareInutila())
    {
        comandfrm::TFaraGrila fara(LArtDoc);
        PrelObj->UnSelectAll(tTopBottom);
    }
}

void TFrmComenzi::GCmdRezKeyPress(char16_t &Key)
{
    TField *f = GCmdRez->SelectedField();
    // A zeroed key is dropped by the control, so no minus sign can be typed into the reserved
    // quantity.
    if (Key == u'-' && f && f->Index() == fCOMANDA1_Rezervat)
        Key = 0;
}

// Reacts to single fields of the order line: a new source subunit resets its reservation lines'
// units, a new reserved quantity is spread over them, and a need that reaches zero may mark them
// resolved. A change without a field, such as moving to another row, is ignored.
void TFrmComenzi::DsCmd1StocDataChange(TObject *, TField *Field)
{
    TComandDB *m = Modul();
    TDataSet *l = Linii(), *lt = m->LivrTot;
    if (!Field || !l || l->IsEmpty() || !lt->Active())
        return;
    const int32_t i = Field->Index();
    // Read before anything is posted, as it is the key for returning to the line and for finding
    // its reservations.
    const int64_t linie = Cod(l, "CodComanda1");
    if (SameText(Field->FieldName(), "SubunitSursa"))
    {
        GestiuniLivrTotLinie();
        return;
    }
    if (i == fCOMANDA1_Rezervat)
    {
        // PreluatChanged writes and posts the same line, which can raise this event again; the
        // flag ends such a nested call at once.
        if (fInModiRezervat)
            return;
        intrarifrm::TGarda garda(fInModiRezervat);
        if (linie <= 0)
            comandfrm::Pune(l, "RezervatIni", Field->AsFloat());
        if (PrelObj && PrelObj->PrelTable)
            // recomputes the need and posts the line
            PrelObj->PreluatChanged(this);
        else
            intrarifrm::Post(l);
        // Posting may have moved the cursor, while the steps below read the current line.
        l->Locate("CodComanda1", Variant(static_cast<long long>(linie)), {});
        if (RezervareStoc && RezervareStoc->KSTOC)
        {
            // Any quantity but zero goes through the engine's check, which is told whether the
            // line may be reserved, and is then distributed. Zero clears the line's reservation
            // details instead.
            if (!IsZero(l->Fields(fCOMANDA1_Rezervat)->AsFloat()))
            {
                RezervareStoc->CheckNIRLIVR(!LinieNerezervabila(), false);
                RezervareStoc->DistribuieCant();
            }
            else
                RezervareStoc->CurataDetaliiKNIRLIVR(linie, true);
        }
        // lines dedicated from supplier orders never outlive an edit of the reserved quantity
        lt->First();
        // Next is called only when nothing was deleted, since a deletion already brings the
        // following row under the cursor.
        while (!lt->Eof())
            if (lt->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt() == linie &&
                lt->Fields(fLIVRTOT_CodComand1Orig)->AsLargeInt() >= 1)
                lt->Delete();
            else
                lt->Next();
        return;
    }
    // With nothing needed and nothing reserved, the line's reservations are marked resolved. The
    // edits go through a clone, which shares the rows of LivrTot but leaves its current row and
    // filter alone.
    if (i == fCOMANDA1_Necesar && IsZero(Field->AsFloat()) && IsZero(l->Fields(fCOMANDA1_Rezervat)->AsFloat()))
    {
        TMemTable c(nullptr);
        c.CloneCursor(*lt, true);
        c.SetFilter("CODIESINT1 = " + IntToStr(linie));
        c.SetFiltered(true);
        for (c.First(); !c.Eof(); c.Next())
        {
            c.Edit();
            c.Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
            c.Post();
        }
    }
}

// ---- reservation lines and stock positions

void TFrmComenzi::DsLivrTotDataChange(TObject *, TField *Field)
{
    if (!Field || !RezervareStoc || !RezervareStoc->DocArtObj || !Livrari)
        return;
    // The article object handles the change first and the delivery engine second; neither is
    // called unless both exist.
    RezervareStoc->DocArtObj->DetailDataChange(Field);
    Livrari->LivrTotDataChange(Field);
    if (Field->Index() == fLIVRTOT_DenGestIoArt)
        MessageBeep(0);
}

void TFrmComenzi::DsLivr1DataChange(TObject *, TField *Field)
{
    // Only a changed quantity on a row tied to a stock position leads to a lock. The locked amount
    // is in base units: 3 at a Paritate of 12 locks 36.
    TDataSet *l1 = Modul()->Livr1;
    if (!Field || Field->Index() != fLIVR1_Cant || l1->Fields(fLIVR1_CodNirStoc)->AsLargeInt() < 1)
        return;
    // the engine's take-over and picker lock what they take themselves; a second lock would hold it twice
    if (Livrari && (Livrari->FFromPreluareAutomata || Livrari->InStocSelection))
        return;
    // a failing lock is ignored there: the save checks the position again
    LockStocCant(l1->Fields(fLIVR1_CodNirStoc)->AsLargeInt(), l1->Fields(fLIVR1_CodNirSer)->AsLargeInt(),
                 QlvRound(l1->Fields(fLIVR1_Cant)->AsFloat() * l1->Fields(fLIVR1_Paritate)->AsFloat(), 7), nullptr,
                 l1->Fields(fLIVR1_CodLivr1)->AsLargeInt());
}

// ---- the automatic take-over

void TFrmComenzi::BPrelAutClick(TObject *)
{
    // Also the last step of the text import, which calls it after writing the reserved totals on
    // the order lines.
    TComandDB *m = Modul();
    TDataSet *lt = m->LivrTot;
    if (!Livrari || Linii()->IsEmpty() || RezervareInutila())
        return;
    // The list of locations holds for this one run: it is emptied here and again on every exit, so
    // an earlier choice cannot limit a later take-over.
    Livrari->LocatiiPrelAut = String();
    TRefaceSubunitate reface{g_SubunitateDoc};
    struct Locatii
    {
        TLivrare *L;
        ~Locatii() { L->LocatiiPrelAut = String(); }
    } locatii{Livrari};
    // With this setting the user may pick a location for each management unit found on the
    // reservation lines. The temporary table starts with location 0, meaning none chosen.
    if (Constanta("RezAutLoc") == 1)
    {
        TMemTable gl(nullptr);
        gl.FieldDefs().Add("CodGest", ftInteger, 0);
        gl.FieldDefs().Add("CodLocatie", ftInteger, 0);
        gl.CreateDataSet();
        gl.Open();
        iesirifrm::PeClona(lt, String(),
                           [&](TDataSet *c)
                           {
                               const int64_t g = c->Fields(fLIVRTOT_Gest)->AsLargeInt();
                               // Each unit is listed once: reservation lines with units 3, 3 and 8
                               // give two rows.
                               if (gl.Locate("CodGest", Variant(static_cast<long long>(g)), {}))
                                   return;
                               gl.Append();
                               gl.FieldByName("CodGest")->SetAsLargeInt(g);
                               gl.FieldByName("CodLocatie")->SetAsLargeInt(0);
                               gl.Post();
                           });
        if (AlegeLocatiiRezervare && AlegeLocatiiRezervare(&gl))
        {
            // Posts a row the dialog may have left in edit, so the last choice is read too.
            intrarifrm::Post(&gl);
            String lista;
            // Units left without a location are skipped, so choices of 12, 0 and 15 give "12;15;".
            // A cancelled dialog leaves the list empty.
            for (gl.First(); !gl.Eof(); gl.Next())
                if (gl.FieldByName("CodLocatie")->AsLargeInt() != 0)
                    lista += IntToStr(gl.FieldByName("CodLocatie")->AsLargeInt()) + ";";
            Livrari->LocatiiPrelAut = lista;
        }
    }
    if (!InEditare())
        return;
    // With no reservation lines, the reserved quantities on the order lines have nothing behind
    // them and are dropped before the take-over starts.
    if (lt->IsEmpty() && PrelObj && PrelObj->PrelTable)
        PrelObj->UnSelectAll(tTopBottom);
    Livrari->CodPart = HI("Partener");
    Livrari->SediuVanzIndirecte = GetTipSediuVanzare(HI("CodLocatie")) < 2;
    if (const int64_t s = GetSubLinie(); s != 0)
        g_SubunitateDoc = s;
    else if (HI("SubunitSursa") < 1 && TipDoc() == 44)
        g_SubunitateDoc = g_Subunitate() >= 2 ? g_Subunitate() : 2;
    // A pending edit of a reservation line is posted first, so the take-over finds its values in
    // the table.
    intrarifrm::Post(lt);
    Livrari->PreluareAutomata();
}

// ---- printing, production reservations, stock information

void TFrmComenzi::bPrintRezClick(TObject *)
{
    // The document type picks the list: 178 for type 18 and 180 for the others. The button's tag
    // keeps the same number.
    const int64_t id = TipDoc() == 18 ? 178 : 180;
    bPrintRez->SetTag(int32_t(id));
    const int64_t cod = HI("CodComanda");
    if (!AlegeVersiuneLista || !AlegeVersiuneLista(id))
        return;
    // The order is marked as listed only if a version was chosen and the listing reports success.
    if (ListeazaRezervari && ListeazaRezervari(id, cod))
        SetDocListat(TipDoc(), cod, "Listat", 64);
    CheckDocBlocat();
    // The header is read again to show the new mark, but not while the order is being edited.
    TDataSet *h = Antet();
    if (h && h->Active() && !InEditare())
        h->Refresh();
}

void TFrmComenzi::bShowRezClick(TObject *)
{
    TClepsidra clepsidra;
    // An unset hook and an order without launched projects end in the same message.
    if (!ArataRezervariProductie || !ArataRezervariProductie(HI("CodComanda")))
        Eroare("Nu exista proiecte lansate !");
}

void TFrmComenzi::ShowInfoClick(TObject *)
{
    if (!MText)
        return;
    // When the information is switched off the text is cleared, so nothing about an earlier line
    // stays on screen.
    if (!InfoStoc)
    {
        MText->Clear();
        return;
    }
    TDataSet *l = Linii();
    if (!l || l->IsEmpty())
        return;
    // The call needs these two variables, but their values are not used here; the text itself goes
    // into MText.
    String den;
    double par = 0;
    GetInfoStoc(Date(), Cod(l, "CodObiect"), 0, Real(l, "Paritate"), l->FieldByName("DenUM")->AsString(), MText, den,
                par, true, true, false, false, 0, 0);
}

void TFrmComenzi::EmptyListaRezervStoc()
{
    // The map of remainders and the article list describe the same import and must be emptied
    // together: DoPrelRezervari walks the list and looks up each total in the map.
    RestRezervStoc.clear();
    if (ListaRezervStoc)
        ListaRezervStoc->Clear();
}

void TFrmComenzi::Stergereautomataliniinerezolvate1Click(TObject *)
{
    TComandDB *m = Modul();
    if (m->ComandTable->NetState() == dsNetBrowse)
        return;
    // Both tables are posted before the balancing, so that it sees pending edits, and again after
    // it, so that no row it touched stays open.
    intrarifrm::Post(m->Comand1);
    intrarifrm::Post(m->LivrTot);
    m->EchilibreazaRezervari(true);
    intrarifrm::Post(m->Comand1);
    intrarifrm::Post(m->LivrTot);
}
