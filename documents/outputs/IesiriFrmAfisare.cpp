// The sales document window when it is shown: the data sources, the kind's look, the line, delivery, discount,
// obligation and price engines with their events, the grid layouts and the rights of the remaining controls.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"

#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/obligations/Scadente.h"
#include "documents/obligations/ScadenteStorno.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

using namespace iesirifrm;
using namespace intrarifrm;


// The set-up runs once per window, on the first show that finds the data module present. If the
// module is missing, the flag stays false and a later show tries again.
void TFrmIesiri::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (!FArataPrimaData && IesiriDB)
    {
        // Set before the call, so a show raised from inside the set-up cannot enter it twice and
        // create the engines again.
        FArataPrimaData = true;
        QlvDBEditFormShow(this);
    }
}

// Works in a fixed order: the module's tables are bound to the data sources, the engines are built
// over those same tables, the header's record-change step runs, and only then come layouts and
// rights. The record-change step needs the engines, and the column rules must follow the layouts
// to have the last word. Panel sizes and positions are changed relative to their current values,
// so the method must not run twice.
void TFrmIesiri::QlvDBEditFormShow(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    const int32_t t = TipDoc();
    // Reads the header at the moment of the call, so later steps see values that earlier ones
    // wrote, whereas t is fixed at the start.
    auto I = [h](int c) { return h->Fields(c)->AsLargeInt(); };
    // Vizibil chooses which property v is written to: Visible when true, Enabled when false. Names
    // not in the menu are skipped, and a later call for the same item replaces the earlier
    // setting.
    auto menu = [this](std::initializer_list<const char *> l, bool v, bool Vizibil)
    {
        for (const char *n : l)
            if (TMenuItem *i = Meniu(n))
            {
                if (Vizibil)
                    i->SetVisible(v);
                else
                    i->SetEnabled(v);
            }
    };

    // 1-2
    Urma("-----Begin Show");
    if (!FormState().Contains(fsModal))
        BXML->SetVisible(false);
    // Worked out once from the document's own year and month, then used for the receipts panels
    // here and for the menu items both here and in step 20.
    AmAccesLaLunaBlocata = AccesLaLunaBlocata(0, int32_t(I(fIESIRI_An)), int32_t(I(fIESIRI_Luna)));
    PIncasariClienti->SetEnabled(AmAccesLaLunaBlocata);
    // The balance panel is left out and keeps its own state even when the month is closed to the
    // user.
    for (int i = 0; i < PIncasari->ControlCount(); ++i)
        if (PIncasari->Controls(i) != PSoldDoc)
            PIncasari->Controls(i)->SetEnabled(AmAccesLaLunaBlocata);
    menu({"PastrareArtCustodie", "TransferContIntermed", "Inregistrarereclamatie1", "GenBCRetCust", "GenFactAviz",
          "GenAEAmbalaje", "GenCustAmb"},
         AmAccesLaLunaBlocata, false);
    // 3-5
    if (m->IesTable->NetState() == dsNetInsert)
        m->DataInitiala = 0;
    if (TouchScreenMode)
        PAnaliza->SetWidth(PAnaliza->Width() / 2);
    IesFaraCmd = Constanta("IesFaraCMD");
    PIntrastat->SetVisible(In(t, {19, 20, 26}));
    PNMVS->SetVisible(In(t, {14, 19, 20}));
    // Closes the gap left by the hidden panel: with a top of 120 and a hidden height of 40, the
    // document panel moves to 80.
    if (!PIntrastat->Visible())
        PTopDoc1->SetTop(PTopDoc1->Top() - PIntrastat->Height());
    // 6
    DsIesiri1->SetDataSet(m->Iesiri1);
    // The sources get their tables before the engines are built, because the discount engine
    // receives DsIesiri1 itself. The change handlers are attached further down, once that engine
    // exists.
    DsLivr->SetDataSet(m->Livr);
    DsLivrTot->SetDataSet(m->LivrTot);
    DsLivr1->SetDataSet(m->Livr1);
    DsModPlata->SetDataSet(m->ModPlata);
    DSValLink->SetDataSet(m->IESVALLINK);
    DsIesLink->SetDataSet(m->IesLink);
    DSIesProdLink->SetDataSet(m->IesProdLink);
    DSIesDisc->SetDataSet(m->IesDisc);
    DSDezasamblari->SetDataSet(m->Dezasamblari);
    DsMonetarLink->SetDataSet(m->MonetarLink);
    DsTVAMonetar->SetDataSet(m->TVAMonetar);
    Pdimensiuni->SetVisible(false);
    // 7
    SetVisualContext();
    // 8-10
    if (m->DocStatus)
        m->DocStatus->InitControls(this, nullptr, nullptr, nullptr, nullptr, ChkOperat, ChkBlocat, ChkAnulat, nullptr,
                                   nullptr, I(fIESIRI_Subunitatea), I(fIESIRI_Codies), nullptr);
    // The rights are applied after InitControls has set up the same check boxes. The next test can
    // only take ChkOperat away, never give it back.
    ChkAnulat->SetEnabled(AccesGranted("ANULATIESIRI"));
    if (ChkOperat->Enabled() && m->DinInventarFinalizat())
        ChkOperat->SetEnabled(false);
    PCIesiri->SetActivePage(TbDoc);
    OldTab = TbDoc;

    // 11: discounts; the engine's data changes are the lines' own reactions
    DiscObj = new TDiscountIesObj(DsIesiri1, [this](TObject *s, TField *f) { DsIesiri1DataChange(s, f); });
    InitDiscObjContext();
    DiscObj->TVANull = DocumentFaraTVA();
    // DsIesiri1DataChange is reached by two ways, from the discount engine's callback and from the
    // data source, so it must cope with both.
    DsIesiri1->SetOnDataChange([this](TObject *s, TField *f) { DsIesiri1DataChange(s, f); });
    DsIesiri1->SetOnRecordChanged([this](TObject *s) { DsIesiri1RecordChanged(s); });
    DsLivrTot->SetOnDataChange([this](TObject *s, TField *f) { DsLivrtotDataChange(s, f); });
    DsLivr1->SetOnDataChange([this](TObject *s, TField *f) { DsLivr1DataChange(s, f); });
    // 12: article lines
    DocArtObj = new TDocArticole(true);
    // The selection object may be absent, and its settings are then skipped while the rest of the
    // engine is still set up.
    if (DocArtObj->FSelArt)
    {
        DocArtObj->FSelArt->TipPrefixDenObiect = int32_t(Constanta("TipPrefixDenObiect", 0, false));
        DocArtObj->FSelArt->Blind = m->KConstBlind;
        DocArtObj->FSelArt->TipDoc = t;
    }
    // The flag is passed by reference, so the handler's answer gets back to the engine before the
    // article is taken.
    DocArtObj->BeforeArtSelected = [this](TDataSet *d, bool &c) { BeforeArticolSelectat(d, c); };
    DocArtObj->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    DocArtObj->OnGetTipLinieServiciu = [this](int64_t c, QChar &x) { GetTipLinieServiciu(c, x); };
    DocArtObj->SetTipIO(2);
    // Lines are blind only for these four kinds, while the delivery engine below follows the
    // constant for each kind.
    DocArtObj->Blind = In(t, {14, 15, 23, 24}) && m->KConstBlind;
    // The tables and column positions must be in place before MasterRecordChange makes the engine
    // work on the current document.
    InitDocArtContext();
    DocArtObj->MasterRecordChange();

    // 13: the transfer currency
    m->MonedaTransf = 0;
    if (FactInValuta && Constanta("AutomatMonedaTransf") != 0 && In(t, {19, 20, 21, 26}))
    {
        TMemTable valori(nullptr);
        // Without a global working month, an empty year and month are passed on.
        const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
        GetValConstantaInCursor("MONEDAFACTINVALUTA", lucru.An, lucru.Luna, valori);
        // one currency only is taken without asking; several or none leave the document in lei
        if (valori.Active() && valori.RecordCount() == 1)
        {
            valori.First();
            int64_t v = 0;
            // Text that is not a whole number gives 0, the same as no currency. A value of " 5 "
            // is trimmed and gives 5.
            m->MonedaTransf = TryStrToInt64(Trim(valori.Fields(0)->AsString()), v) ? int32_t(v) : 0;
            // Only a new document has the currency written to its header. For a stored one just
            // the module's value is set, and the header keeps what was saved.
            if (m->IesTable->NetState() == dsNetInsert)
            {
                const bool vechi = m->FromComanda;
                // Puts the old value of FromComanda back when the block ends, also if Edit or the
                // field write throws.
                struct Reface
                {
                    TIesiriDB *M;
                    bool V;
                    ~Reface() { M->FromComanda = V; }
                } reface{m, vechi};
                // Raised only while the field is written, so code that reacts to the change sees
                // the document as one that comes from an order.
                m->FromComanda = true;
                if (h->State() != dsEdit && h->State() != dsInsert)
                    h->Edit();
                h->Fields(fIESIRI_Monedatransf)->SetAsInteger(m->MonedaTransf);
            }
        }
    }

    // 14: deliveries of the lines
    if (t != 26)
    {
        // Created for all kinds but 26, so users of LIVR_Obj must test it for null, as
        // PrimaActivare does.
        LIVR_Obj = new TNIR_LIVR_Obj();
        LIVR_Obj->AllowChangeObiectNirLivr = true;
        // A second article engine, owned by LIVR_Obj and separate from the window's DocArtObj.
        // That one works on the header and its lines, this one on the delivery and its rows. The
        // pointer d only borrows it for the assignments below.
        LIVR_Obj->DocArtObj = std::make_unique<TDocArticole>();
        TDocArticole *d = LIVR_Obj->DocArtObj.get();
        d->MasterTable = m->Livr;
        d->DocTable = m->LivrTot;
        d->fld_CodLinie = fLIVRTOT_CodLivrTot;
        d->fld_Obiect = fLIVRTOT_CodObiect;
        d->fld_Cant = fLIVRTOT_Cant;
        d->fld_UMSec = fLIVRTOT_UmSec;
        d->fld_DenObiect = fLIVRTOT_DenObiect;
        d->fld_DenUM = fLIVRTOT_DenUM;
        d->fld_Paritate = fLIVRTOT_Paritate;
        d->fld_Pret = fLIVRTOT_PretInreg;
        d->fld_Pret2 = fLIVRTOT_PretAchiz;
        // Gives the engine its three tables: the document's lines as KSTOC, the deliveries as
        // TNIRLIVR and the delivery rows as KNIRLIVR. The column positions that follow are valid
        // only for these tables, so a changed table needs its positions changed with it.
        LIVR_Obj->KSTOC = m->Iesiri1;
        LIVR_Obj->TNIRLIVR = m->Livr;
        LIVR_Obj->KNIRLIVR = m->LivrTot;
        LIVR_Obj->fldKSTOC_CodKSTOC = fIESIRI1_Codies1;
        LIVR_Obj->fldKSTOC_Cant = fIESIRI1_Cant;
        LIVR_Obj->fldKSTOC_Paritate = fIESIRI1_Paritate;
        LIVR_Obj->fldKSTOC_Pret = fIESIRI1_Pu;
        LIVR_Obj->fldKSTOC_TipLinie = fIESIRI1_Tiplinie;
        LIVR_Obj->fldKSTOC_DenObiect = fIESIRI1_Denobiect;
        LIVR_Obj->fldKSTOC_CodObiect = fIESIRI1_Codobiect;
        LIVR_Obj->fldKSTOC_UmSec = fIESIRI1_Umsec;
        LIVR_Obj->fldKSTOC_DenUM = fIESIRI1_Denum;
        LIVR_Obj->fldKSTOC_ProcTVA = fIESIRI1_Proctva;
        LIVR_Obj->fldKNIRLIVR_CodTNIRLIVR = fLIVRTOT_CodLivr;
        // Links a delivery row to its line: a row with CodIesInt1 31 belongs to the line whose
        // Codies1 is 31. The assignment before it links the row to its delivery through CodLivr.
        LIVR_Obj->fldKNIRLIVR_CodKSTOC = fLIVRTOT_CodIesInt1;
        LIVR_Obj->fldKNIRLIVR_Cant = fLIVRTOT_Cant;
        LIVR_Obj->fldKNIRLIVR_Paritate = fLIVRTOT_Paritate;
        LIVR_Obj->fldKNIRLIVR_DenObiect = fLIVRTOT_DenObiect;
        LIVR_Obj->fldKNIRLIVR_CodObiect = fLIVRTOT_CodObiect;
        LIVR_Obj->fldKNIRLIVR_UMSec = fLIVRTOT_UmSec;
        LIVR_Obj->fldKNIRLIVR_DenUM = fLIVRTOT_DenUM;
        LIVR_Obj->fldKNIRLIVR_ProcTVA = fLIVRTOT_ProcTVA;
        LIVR_Obj->fldTNIRLIVR_CodTNIRLIVR = fLIVR_CodLivr;
        LIVR_Obj->OnSynchronize_KSTOC_KNIRLIVR = [this](TDataSet *k, TDataSet *n) { Sincronizare_Iesiri1_LivrTot(k, n); };
        m->Livr->AfterScroll = [this](TDataSet *d) { LivrAfterScroll(d); };
        // Called once by hand, because the delivery table was already on its row when the handler
        // was attached and no scroll has been reported for it.
        LIVR_Obj->TNIRLIVRAfterScroll(m->Livr);
    }
    // 15
    CheckObiecteEditabile();
    // 16
    // the engine's own operation and value-line events are given by the gifts and propagation share
    Livrari = new TLivrare(m->LivrTot, m->Livr1, m->Livr1Initial, m->LivrVal, m->Intrari, m->Intrari1, m->NIR,
                           m->NIRSTOC, m->NIRSER, "DataLivr", [this] { DoResturi(); }, t == 15, t);
    // These settings and callbacks follow the constructor at once, before the later steps that use
    // the deliveries.
    Livrari->Blind = m->KConstBlind;
    Livrari->ViewIoArt1 = ViewIoArt1;
    Livrari->SetFMAsterTbl(m->IesTable);
    // The decision travels back through the reference c, so the window can change whether a stock
    // row is taken automatically.
    Livrari->CondLocalaPreluareAutomata = [this](TDataSet *lt, TDataSet *st, bool &c) { ConditiePreluareAutomata(lt, st, c); };
    Livrari->AfterStocSelection = [this](TObject *s) { AfterSelectareDinStoc(s); };
    Livrari->AfectareCoerentaStoc = [this](TDataSet *lt, bool &a) { CheckAfectareCoerentaStoc(lt, a); };
    // the delivery engines' events and the items of the gifts and propagation share
    AfisareComenziCadou();
    // 17
    BDocManual->SetVisible(In(t, {19, 22, 26}) && Constanta("FacturierManual") != 0);
    eDataTVA->SetEnabled(t == 26);
    menu({"Rotunjirepreturiladouazecimale1"}, In(t, {19, 26}), true);
    // 18: obligations, advances and guarantees
    if (In(t, {19, 21, 22, 26}))
    {
        // Kinds 19, 21 and 22 get only this obligations object, kind 20 only the delivery-note one
        // of step 19, and kind 26 gets both. Code that uses either must allow for the other being
        // absent.
        Scadente = new TObligPIF(m->IesTable, m->IoPartDoc, m->Jurnal1Doc);
        ScadentaElemClient = new TObligPIFElement(m->General, m->ObligPIF, 200, true);
        ScadentaElemAvans = new TObligPIFElement(m->General, m->ObligPIF, 210, false);
        StornoAvans = new TStornoAvans(m->Iesiri1, m->General, m->ObligPIF, m->OBLIGPIFINITIAL, m->Stingere,
                                       m->StingereInitial, 211);
        ScadentaElemGarantie = new TObligPIFElement(m->General, m->ObligPIF, 220, false);
        StornoGarantie = new TStornoGarantie(m->Iesiri1, m->General, m->ObligPIF, m->OBLIGPIFINITIAL, m->Stingere,
                                             m->StingereInitial, 221);
        // Both reversal objects read the same line columns and so share one set-up. The cast gives
        // the list a single element type, as a guarantee reversal is also an advance reversal.
        for (TStornoAvans *s : {StornoAvans, static_cast<TStornoAvans *>(StornoGarantie)})
        {
            s->fld_TipLinie = fIESIRI1_Tiplinie;
            s->fld_ContServ = fIESIRI1_Contserviciu;
            s->fld_PU = fIESIRI1_Pu;
            s->fld_TVA = fIESIRI1_Tva;
            s->fld_NrDocLink = fIESIRI1_Nrdoclink;
            s->fld_CodObligStorno = fIESIRI1_Codobligstorno;
            s->fld_CursFacturaAvans = fIESIRI1_Cursfacturaavans;
            s->fld_Obs = fIESIRI1_Obs;
            s->fld_KStoc = fIESIRI1_Codies1;
            s->fld_Valoare = fIESIRI1_Valoare;
            // A reversal removes its line through the window's own delete handler, not directly
            // from the table.
            s->DoDeleteDocRecord = [this](TStornoAvans *) { BDelArtClick(this); };
        }
        Scadente->AddScadentaElement(ScadentaElemClient);
        Scadente->AddScadentaElement(ScadentaElemAvans);
        Scadente->AddElementStorno(StornoAvans);
        Scadente->AddScadentaElement(ScadentaElemGarantie);
        Scadente->AddElementStornoGarantie(StornoGarantie);
        // The grid shows only the client element's rows. The element keeps ownership of that
        // table, so it must live as long as the source points to it.
        DsObligPIF->SetDataSet(ScadentaElemClient->ObligPIFAfisat.get());
        // a header filled before the window (a generated document) already names its partner
        Scadente->SetCodPart(int32_t(h->Fields(fIESIRI_Partener)->AsLargeInt()));
    }
    // 19
    if (In(t, {20, 26}))
    {
        ObligAvizeClient = new TObligAvize(m->IesTable, m->IoPartDoc, m->Jurnal1Doc);
        ElemAvizClient = new TObligPIFElement(m->General, m->ObligPIF, 240, true);
        ObligAvizeClient->AddScadentaElement(ElemAvizClient);
        ObligAvizeClient->SetCodPart(int32_t(h->Fields(fIESIRI_Partener)->AsLargeInt()));
    }
    // 20
    menu({"AddToMarketingCost"}, t == 24, false);
    menu({"AddToMarketingVenit"}, In(t, {19, 26}), false);
    // Replaces the setting from the first steps, so these two items now need both the right kind
    // and access to the month. Kind 24 with access had them enabled above and loses them here.
    menu({"PastrareArtCustodie", "TransferContIntermed"}, !In(t, {14, 15, 16, 23, 24, 26}) && AmAccesLaLunaBlocata,
         false);
    if (t == 26)
        menu({"ImportdinSABLON", "SalvareSABLON", "NPL1"}, false, true);
    if (In(t, {16, 23, 26}))
        menu({"PastrareArtCustodie", "TransferContIntermed"}, false, false);
    // 21: the price sources are the pricing share's
    Comenzi->InitCantar();
    PretObj = new TPretVanzare();
    // The engine asks the window for these prices through callbacks, so each is worked out from
    // the deliveries when it is needed and not copied here.
    PretObj->OnGetPretAchiz = [this](TObject *s) { GetPretAchizDinLivrare(s); };
    PretObj->OnGetPretInreg = [this](TObject *s) { GetPretInregDinLivrare(s); };
    PretObj->OnGetPretMaximal = [this](TObject *s) { GetPretMaximalDinLivrare(s); };
    PretObj->OnGetPretAchizProcStoc = [this](TObject *s) { GetPretAchizProcStoc(s); };
    PretObj->OnGetPretInregProcStoc = [this](TObject *s) { GetPretInregProcStoc(s); };
    // A document without a partner passes 0. For kinds 16 and 23 step 24 later replaces this with
    // -1.
    PretObj->CodPart = h->Fields(fIESIRI_Partener)->AsLargeInt();
    PretObj->CodSubunit = g_SubunitateDoc;
    SetPretPromoFaraCmd();
    // the header's record-change step: a document opened or generated before the window shows gets its client's
    // lookups, obligations and state here, as no field change will
    AfterMasterTableRecordChanged();
    // 22
    FModificareCServicii = Constanta("ModificareCServicii", 1);
    // 23: grid layouts
    LArtDoc->InitConfig(Name(), IntToStr(t), "?");
    // The kind is part of the layout's key, so a column arrangement made for kind 19 does not
    // affect kind 20.
    LLivrTot->InitConfig(Name(), IntToStr(t), "?");
    LLivr->InitConfig(Name(), IntToStr(t), "?");
    if (LArtDoc->BConfig)
        LArtDoc->BConfig->SetVisible(LArtDoc->Visible());
    // 24
    if (In(t, {16, 23}))
        PretObj->CodPart = -1;
    // 25-26: documents from orders, advance invoicing and contracts are the line-source shares'
    // 27
    BlocheazaNavigareDinSurse();
    // 28
    BTipChelt->SetVisible(In(t, {14, 15}));
    cFaraPlata->SetVisible(In(t, {19, 26}));
    cFaraPlata->SetEnabled(AccesGranted("EXCLUSSTINGERI"));
    // Only hides the tab when the document is marked as not collected. It does not bring back a
    // tab that was hidden earlier.
    if (TbPlata->TabVisible() && I(fIESIRI_Faraincasare) != 0)
        TbPlata->SetTabVisible(false);
    menu({"Adaosdiminuarevaloricapentruliniacurenta1"}, In(t, {19, 20}), true);
    Pcust->SetVisible(t == 20);
    Garantie->SetVisible(In(t, {19, 20}));
    // 29
    Urma("-----End Show");
    // 30-31
    const int64_t tipCC = Constanta("TipButonCC");
    // With value 1 the column completes itself for all kinds except 14 and 24, with 3 for all
    // kinds, and with anything else for none. So kind 14 gets false with 1 and true with 3.
    if (TQlvDBColumn *c = Coloana(LArtDoc, "CodCentru"))
        c->SetIsAutoComplete((tipCC == 1 && !In(t, {14, 24})) || tipCC == 3);
    if (t != 16)
        if (Coloana(LArtDoc, "CodAgentEmulare"))
            LArtDoc->AscundeColoana("CodAgentEmulare");
    // 32
    KConstDoarPretReferinta = Constanta("DoarPretReferinta") == 1;
    if (In(t, {19, 26}))
        TbDoc->SetEnabled(AccesGranted("IESIRIFDOC"));
    if (cmbTipTranz->Visible())
        cmbTipTranz->SetEnabled(AccesGranted("TIPTRANZACTIE"));
    if (cmbTipTVA->Visible())
        cmbTipTVA->SetEnabled(AccesGranted("TIPTVA"));
    // 33
    if (SpeedBtnObj)
        SpeedBtnObj->BtnsInit();
    if (SpeedBtnLivr)
        SpeedBtnLivr->BtnsInit();
    RefreshViewArt = Constanta("RefreshViewArt") == 1;
    BContract->SetEnabled(AccesGranted("ASOCCTRIES"));
    // 34
    menu({"Propagarepretlaarticolelesimilare1"}, In(t, {19, 20}), true);
    // Takes the kind from the header's field and not from t, unlike the tests around it.
    PanelAdaos->SetVisible(In(int32_t(I(fIESIRI_Tipdoc)), {19, 20, 21}));
    menu({"GenBCRetCust", "GenFactAviz"}, t == 20, true);
    // 35
    CanEditNeOperate = Constanta("CanEditNeoperate") == 1;
    CheckCanEditNeoperate();
    // Sets the column both ways, so the right alone decides. The ValDiscPret rule below only adds
    // a restriction: with the right granted, the column keeps the state it already had.
    if (TQlvDBColumn *c = Coloana(LLivr, "DataLivr"))
        c->SetReadOnly(!AccesGranted("MODIFDATALIVR"));
    tabFactRivuVI->SetTabVisible(t == 16);
    if (TQlvDBColumn *c = Coloana(LArtDoc, "ValDiscPret"))
        if (!AccesGranted("VALDISCMONETAR"))
            c->SetReadOnly(true);
    // 36: a new document of the cash-register emulation is saved as it shows
    if (m->FromEmulare && h->State() == dsInsert && !Qlv_Testare && Nav->BtnSave())
        Nav->BtnSave()->Click();
    // 37
    EmulTouchScreen = Constanta("EmulTouchScreen") == 1;
    PPuncte->SetVisible(In(t, {19, 26}) && Constanta("CalculPuncteIes") == 1);
    menu({"AduGenerice"}, t == 14, true);
    // 38: blind mode
    if (m->KConstBlind)
    {
        // Comes after the grid layouts, so a saved layout cannot show the prices again. The line
        // prices are hidden for four kinds, the delivery prices for each kind. Columns a grid does
        // not have are skipped.
        if (In(t, {14, 15, 23, 24}))
            for (TQlvDBGrid *g : {LArtDoc, LPUAviz})
                for (const char *n : {"PU", "Valoare"})
                    if (Coloana(g, n))
                        g->AscundeColoana(n);
        for (const char *n : {"PretInreg", "PretAchiz"})
            if (Coloana(LLivrTot, n))
                LLivrTot->AscundeColoana(n);
    }
    // 39
    TipListatINI = -1;
    ShowInfoTimer->SetEnabled(Constanta("LivrAfisCantLocatii") == 1);
    const int64_t toate = Constanta("ListAllArtFact");
    // Value 1 checks the box and 2 clears it; any other value leaves it as it was.
    if (toate == 1 || toate == 2)
        CToateArt->SetChecked(toate == 1);
    // 40: the zero date of the server reads as empty
    if (Quelvar_POSTGRES)
    {
        TField *d = h->FindField("DataTVA");
        // Day zero of the date type is 30.12.1899, so a stored 0 formats to this text. Comparing
        // the text also ignores any time of day.
        if (d && !d->IsNull() && FormatDateTime("dd.mm.yyyy", d->AsDateTime()) == "30.12.1899")
        {
            if (h->State() != dsEdit && h->State() != dsInsert)
                h->Edit();
            // The cleared date leaves the header in edit, and nothing here posts it.
            d->Clear();
        }
    }
    // 41-42
    noAccizeChk->SetVisible(In(t, {19, 20}));
    InitEFact();
    PETransp->SetVisible(Is_ETransport(t) && Constanta("UseETransport") == 1);
    // Follows the panel set just before, so both appear only when the kind qualifies and the
    // constant is 1.
    PET->SetVisible(PETransp->Visible());
    ET_LastRO = ET_LastUE = -2;
    LocalInitTipET();
    InitETransp();
    MultiFormCaption();
    ShowByTipology();
    CheckButoaneActive();
    // The consumer type is applied only where the guarantee controls are shown, after
    // ShowByTipology has had its chance to change the window.
    if (Garantie->Visible() && I(fIESIRI_Tipconsumator) == 2)
        SetTipConsumator();
    SetCursTransformare();
}

// Tells the article engine which tables, columns, panels and callbacks it works with, and must run
// before MasterRecordChange. The tax flags and the rate are read from the header once, so a later
// change of the header reaches the engine only if they are set again.
void TFrmIesiri::InitDocArtContext()
{
    TIesiriDB *m = Modul();
    const int32_t t = TipDoc();
    DocArtObj->TVAInclus = In(t, {14, 15, 16, 21, 23, 24});
    DocArtObj->FacturezTaxeAsociate = In(t, {16, 19, 20, 22});
    if (t == 16)
    {
        DocArtObj->PanelValoare = PValMonetar;
        DocArtObj->PanelTVA = PTVAMonetar;
    }
    else
    {
        DocArtObj->PanelValoare = PValoare;
        DocArtObj->PanelTVA = PTVA;
    }
    // These are the tax-included kinds plus 20, which uses the window's own tax calculation
    // although its prices are without tax. Kinds 19, 22 and 26 get no such callback here.
    if (In(t, {14, 15, 16, 20, 21, 23, 24}))
        DocArtObj->CalculeazaTVA = [this](double v, double p, double &tva) { CalculeazaTVA(v, p, tva); };
    DocArtObj->CalculeazaTVAMarja = [this](double &tva) { CalculeazaTVAMarja(tva); };
    DocArtObj->AfterParitateChanged = [this](TObject *s) { AfterIes1ParitateChenged(s); };
    DocArtObj->TVANull = DocumentFaraTVA();
    DocArtObj->TVALaMarja = DocumentTVALaMarja();
    DocArtObj->ProcTVAOSS = m->IesTable->Fields(fIESIRI_Proctvaoss)->AsFloat();
    DocArtObj->PanelValDoc = PValDoc;
    DocArtObj->AsocPanelValDoc = PTotalDePlata;
    DocArtObj->CodFiscalLkp = BCodFiscal;
    // The positions below refer to these two tables: fld_ValDoc and fld_TVADoc to the header, the
    // others to the lines. Mixing them up would compile, since they are all plain column numbers,
    // but read the wrong field.
    DocArtObj->MasterTable = m->IesTable;
    DocArtObj->DocTable = m->Iesiri1;
    DocArtObj->fld_ValDoc = fIESIRI_Valdoc;
    DocArtObj->fld_TVADoc = fIESIRI_Tvadoc;
    DocArtObj->ValidSelCont = ValidareCont;
    DocArtObj->fld_CodLinie = fIESIRI1_Codies1;
    DocArtObj->fld_Obiect = fIESIRI1_Codobiect;
    DocArtObj->fld_TipLinie = fIESIRI1_Tiplinie;
    DocArtObj->fld_Pret = fIESIRI1_Pu;
    DocArtObj->fld_Pret2 = fIESIRI1_Pretorig;
    DocArtObj->fld_Cant = fIESIRI1_Cant;
    DocArtObj->fld_UMSec = fIESIRI1_Umsec;
    DocArtObj->fld_TVA = fIESIRI1_Tva;
    DocArtObj->fld_DenObiect = fIESIRI1_Denobiect;
    DocArtObj->fld_DenUM = fIESIRI1_Denum;
    DocArtObj->fld_Valoare = fIESIRI1_Valoare;
    DocArtObj->fld_Paritate = fIESIRI1_Paritate;
    DocArtObj->fld_ProcTVA = fIESIRI1_Proctva;
    DocArtObj->fld_ContServ = fIESIRI1_Contserviciu;
    DocArtObj->fld_SimbolContServ = fIESIRI1_Simbolcontserv;
    DocArtObj->fld_CodTVA = fIESIRI1_Codtva;
    DocArtObj->fld_CodAccize = fIESIRI1_Codaccize;
    DocArtObj->fld_CodTaxa1 = fIESIRI1_Codtaxa1;
    DocArtObj->fld_CodTaxa2 = fIESIRI1_Codtaxa2;
    DocArtObj->fld_CodExtern = fIESIRI1_Codextern;
    DocArtObj->fld_CodIntern = fIESIRI1_Codintern;
    DocArtObj->fld_CodAnalizaNod = fIESIRI1_Codanalizanod;
    DocArtObj->fld_CodVamal = fIESIRI1_Codvamal;
    // This column is optional, so its position is looked up by name at run time. When it is
    // absent, fld_Taxa keeps the value it had.
    if (TField *f = m->Iesiri1->FindField("Taxa"))
        DocArtObj->fld_Taxa = f->Index();
}
