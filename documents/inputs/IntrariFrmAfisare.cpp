// The input document window when it shows: the layout of its kind and the engines the other handlers work
// with; its first activation (documents made by production reporting, weighing tickets and invoices); and the
// rules that keep the user on pages that make sense for the document.
#include "documents/inputs/IntrariFrm.h"

#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/linesources/CPacheteRecept.h"
#include "documents/linesources/SelAvizCmd.h"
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
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "pricing/DiscUnit.h"
#include "retail/bcs/InterfataBCS.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/SelectArtObj.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

using namespace intrarifrm;

namespace
{
// Folds year and month into one number, so two months compare with a plain integer test across a
// year end: 2023/12 gives 24288 and 2024/1 gives 24289.
int32_t CodLuna(int32_t An, int32_t Luna)
{
    return An * 12 + Luna;
}
bool InLista(int32_t t, std::initializer_list<int32_t> l)
{
    for (int32_t x : l)
        if (x == t)
            return true;
    return false;
}
} // namespace

// FArataPrimaData makes the setup run once however often the window is shown. It is set before the
// call, so a show raised during the setup does not start it again. While IntrariDB is null it
// stays clear, and a later show does the work.
void TFrmIntrari::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (!FArataPrimaData && IntrariDB)
    {
        FArataPrimaData = true;
        QlvDBEditFormShow(this);
    }
}

// Must run once per window: it moves PTopDoc1 relative to its present place and creates Livrari,
// the obligation objects and the importers without looking for earlier ones. The order matters
// too. Tables are bound to the data sources before the helper objects are built on them, and menu
// items are tested for visibility only after SetVisualContext.
void TFrmIntrari::QlvDBEditFormShow(TObject *)
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    const int32_t t = TipDoc();
    auto I = [h](int c) { return h->Fields(c)->AsLargeInt(); };

    // 1-3
    PIntrastat->SetVisible(InLista(t, {1, 2, 9}));
    // Closes the gap left by the hidden panel. The move is relative, so a second pass would shift
    // PTopDoc1 up again.
    if (!PIntrastat->Visible())
        PTopDoc1->SetTop(PTopDoc1->Top() - PIntrastat->Height());
    DuriReadOnly = Constanta("DuriReadOnly") == 1;
    WarnIntrExt = Constanta("WarnIntrExt") == 1;
    TVAIncasare_FromIstoric = Constanta("AnalizaIstoricTVA") == 1;
    CheckFurnizorFaraRO = Constanta("CheckFurnizorFaraRO", 1) == 1;
    // Each forcing item takes its rate from its own constant: a value of 19 gives the caption
    // "Fortare TVA 19 %", while 0 hides the item.
    for (auto [item, simbol] : {std::pair{FortareTVA1, "ProcTVAReg"}, std::pair{FortareTVA2, "ProcTVAReg2"}})
    {
        const double p = ConstantaFloat(simbol);
        item->SetCaption("Fortare TVA " + FloatToStr(p) + " %");
        item->SetVisible(p != 0);
    }
    ChkBlocat->SetVisible(AccesGranted("INTRBLOCAT"));

    // 4: the module's tables
    DsIntrari1->SetDataSet(m->Intrari1);
    DsNIR->SetDataSet(m->NIR);
    DsNirStoc->SetDataSet(m->NirStoc);
    DsLivr->SetDataSet(m->Livr);
    DsLivr1->SetDataSet(m->Livr1);
    DsLivrTot->SetDataSet(m->LivrTot);
    DsDVI->SetDataSet(m->DVI);
    // The Dezasamblari table serves two data sources. Kind 7 shows it through DSDezasamblari and
    // the other kinds through DSSuplim, so a change to the table touches both uses.
    if (t == 7)
        DSDezasamblari->SetDataSet(m->Dezasamblari);
    else
        DSSuplim->SetDataSet(m->Dezasamblari);

    // 5-7
    SetVisualContext();
    if (m->DocStatus)
        m->DocStatus->InitControls(this, nullptr, nullptr, nullptr, nullptr, ChkOperat, ChkBlocat, ChkAnulat, nullptr,
                                   nullptr, I(fINTRARI_Subunitate), I(fINTRARI_CodIntr), nullptr);
    PCIntrari->SetActivePage(TbDoc);
    // Gives PCIntrariChange a page to fall back on before PCIntrariChanging has recorded one.
    OldTab = TbDoc;

    // 8-9: discounts and article lines
    if (!DiscObj)
        DiscObj = new TDiscountObj(DsIntrari1, [this](TObject *s, TField *f) { DsIntrari1DataChange(s, f); });
    InitDiscObjContext();
    if (!DocArtObj)
        DocArtObj = new TDocArticole(true);
    if (DocArtObj->FSelArt)
        DocArtObj->FSelArt->TipPrefixDenObiect = int32_t(Constanta("TipPrefixDenObiect"));
    // The callbacks capture this window, so DocArtObj must not fire them after the window is
    // destroyed. They are set before MasterRecordChange, so whatever that call triggers finds them
    // in place.
    DocArtObj->BeforeArtSelected = [this](TDataSet *d, bool &c) { BeforeArticolSelectat(d, c); };
    DocArtObj->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    DocArtObj->OnGetTipLinieServiciu = [this](int64_t c, QChar &x) { GetTipLinieServiciu(c, x); };
    InitDocArtContext();
    DocArtObj->MasterRecordChange();

    modificaObsBtn->SetVisible(AccesGranted("OBSDOCNONEDIT"));

    // 11: receptions, deliveries over receptions and deliveries from stock
    if (t != 9)
    {
        // Kind 9 skips this block, so NIR_Negru and NIR_Rosu are not created here for it. That is
        // why PCIntrariChange and QlvDBEditFormActivate test these pointers before using them.
        if (!NIR_Negru)
            NIR_Negru = new TNIR_LIVR_Obj();
        InitNirNegruContext();
        NIR_Negru->TipModifPret = 4;
        // At stage 4 a user on a station that is not master gets locked receptions and may not
        // change the sign of a quantity. Both flags are set together, because one belongs to the
        // receptions and the other to the article lines.
        if (I(fINTRARI_StadiuWMS) == 4 && !g_IsMaster)
        {
            NIR_Negru->NIRBlocat = true;
            DocArtObj->schimbSemnCantNepermis = true;
        }
        if (!NIR_Rosu)
            NIR_Rosu = new TNIR_LIVR_Obj();
        NIR_Rosu->DoarCantPozitive = true;
        InitNirRosuContext();
        m->NIR->AfterScroll = [this](TDataSet *d) { NirAfterScroll(d); };
        m->Livr->AfterScroll = [this](TDataSet *d) { LivrAfterScroll(d); };
        // AfterScroll fires only when the cursor next moves. A table that is already open has its
        // current row, so the handler is called by hand to bring the window in step with it.
        if (m->NIR->Active())
            NirAfterScroll(m->NIR);
        if (m->Livr->Active())
            LivrAfterScroll(m->Livr);
        Livrari = new TLivrare(m->LivrTot, m->Livr1, m->Livr1Initial, m->LivrVal, nullptr, nullptr, nullptr,
                               m->NirStoc, nullptr, "DataLivr", [this] { bAddLivrTotClick(nullptr); }, false, t);
        Livrari->IntrariInRosu = true;
        Livrari->SetFMAsterTbl(m->IntrTable);
        Livrari->ViewIoArt1 = ViewIoArt1;
        Livrari->Blind = m->KConstBlind;
        Livrari->AfterGestCodIoartSelected = [this](TObject *) { CheckPretAchizLivrTot(); };
    }
    CheckObiecteEditabile();

    // 13
    ImportdinSABLON1->SetEnabled(!InLista(t, {1, 2, 3, 4, 5}) ||
                                 (Constanta("IntrJustCziFurn") != 1 && Constanta("AprobariCmdFurn") != 1));

    // 14-15: obligations
    if (InLista(t, {1, 3, 4, 9}))
    {
        // Only kinds 1, 3, 4 and 9 get these objects; elsewhere this method leaves the pointers as
        // they were. The elements share the module's General and ObligPIF tables, and each storno
        // also works on the article lines in Intrari1.
        Scadente = new TObligPIF(m->IntrTable, m->IoPartDoc, m->Jurnal1Doc);
        ScadentaElemFurn = new TObligPIFElement(m->General, m->ObligPIF, 100, true);
        ScadentaElemFurn->Scadenda_LDOM = Constanta("ScadendaLDOM") == 1;
        ScadentaElemAvans = new TObligPIFElement(m->General, m->ObligPIF, 110, false);
        StornoAvans = new TStornoAvans(m->Intrari1, m->General, m->ObligPIF, m->OBLIGPIFINITIAL, m->Stingere,
                                       m->StingereInitial, 111);
        ScadentaElemGarantie = new TObligPIFElement(m->General, m->ObligPIF, 120, false);
        StornoGarantie = new TStornoGarantie(m->Intrari1, m->General, m->ObligPIF, m->OBLIGPIFINITIAL, m->Stingere,
                                             m->StingereInitial, 121);
        // StornoGarantie derives from TStornoAvans, and the cast gives the list a single type so
        // that both objects receive the same column map. The fld_ members are field indexes in
        // Intrari1, so they must follow any change to the fINTRARI1_ constants.
        for (TStornoAvans *s : {StornoAvans, static_cast<TStornoAvans *>(StornoGarantie)})
        {
            s->fld_TipLinie = fINTRARI1_TipLinie;
            s->fld_ContServ = fINTRARI1_ContServ;
            s->fld_PU = fINTRARI1_PU;
            s->fld_TVA = fINTRARI1_TVA;
            s->fld_NrDocLink = fINTRARI1_NrDocLink;
            s->fld_CodObligStorno = fINTRARI1_CodObligStorno;
            s->fld_CursFacturaAvans = fINTRARI1_CursFacturaAvans;
            s->fld_KStoc = fINTRARI1_CodIntr1;
            s->fld_Valoare = fINTRARI1_Valoare;
            // Removing a storno line goes through the same handler as the delete button, with the
            // form as sender, so both routes share its rules.
            s->DoDeleteDocRecord = [this](TStornoAvans *) { BDelArtClick(this); };
        }
        PDelegat->SetVisible(true);
        Scadente->AddScadentaElement(ScadentaElemFurn);
        Scadente->AddScadentaElement(ScadentaElemAvans);
        Scadente->AddElementStorno(StornoAvans);
        Scadente->AddScadentaElement(ScadentaElemGarantie);
        Scadente->AddElementStornoGarantie(StornoGarantie);
        // The data source shows the element's own display table, not m->ObligPIF. It receives a
        // bare pointer while ScadentaElemFurn keeps ownership, so the element must outlive this
        // binding.
        DsObligPIF->SetDataSet(ScadentaElemFurn->ObligPIFAfisat.get());
        // The module keeps the same pointers as the window. Whoever frees or replaces one of these
        // objects has to update both places.
        m->Scadente = Scadente;
        m->StornoAvans = StornoAvans;
        m->StornoGarantie = StornoGarantie;
    }
    if (InLista(t, {2, 9}))
    {
        // Kind 9 passes through this block as well as the previous one and so carries both sets of
        // obligations; kind 2 has only this one.
        ObligAvizeFurn = new TObligAvize(m->IntrTable, m->IoPartDoc, m->Jurnal1Doc);
        ElemAvizFurn = new TObligPIFElement(m->General, m->ObligPIF, 140, false);
        ObligAvizeFurn->AddScadentaElement(ElemAvizFurn);
        m->ObligAvizeFurn = ObligAvizeFurn;
    }

    // 16-18
    AfterMasterTableRecordChanged();
    LDimensiuni->SetVisible(KConst && UMRelationate(KConst));
    // New lines are refused in three cases: kind 2 made from an invoice awaiting goods, kind 7
    // when StopNPfaraCI is 1, and kind 6 without the ADMANISUB right.
    const bool faraAdaugare = (t == 2 && m->FactInAsteptare()) || (t == 7 && Constanta("StopNPfaraCI") == 1) ||
                              (t == 6 && !AccesGranted("ADMANISUB"));
    bAddArt->SetVisible(!faraAdaugare);
    if (t != 6)
        BAddSpec->SetVisible(bAddArt->Visible());
    if (!bAddArt->Visible())
    {
        // Hiding the button is not enough, because the grid can also append a row when the cursor
        // moves past the last one. The article name is locked and the automatic append switched
        // off to close that route.
        if (TQlvDBColumn *c = Coloana(LArtDoc, "DenObiect"))
            c->SetReadOnly(true);
        LArtDoc->AutoAppendOnMove = false;
    }

    // 19: grid layouts
    const bool reparatii = t == 7 && m->NotaReparatii();
    // Repair notes keep their own article grid layout under 107 instead of 7, so arranging columns
    // there does not disturb ordinary kind 7 documents. The other three grids use 7 for both.
    LArtDoc->InitConfig(Name(), IntToStr(reparatii ? t + 100 : t), "?");
    LNirStoc->InitConfig(Name(), IntToStr(t), "?");
    LLivrTot->InitConfig(Name(), IntToStr(t), "?");
    LNir->InitConfig(Name(), IntToStr(t), "?");
    if (LArtDoc->BConfig)
        LArtDoc->BConfig->SetVisible(LArtDoc->Visible());
    // the reception grids spread their width once their page is laid out (PCIntrariChange)

    // 20
    if (g_AnLuna)
    {
        const TAnLuna l = g_AnLuna->Lucru(), c = g_AnLuna->Curent();
        // Payments stay open only if the working month is not earlier than the current one.
        // Working in 2024/1 (24289) while the current month is 2024/2 (24290) disables the panel;
        // equal months leave it enabled.
        PPlati->SetEnabled(CodLuna(l.An, l.Luna) >= CodLuna(c.An, c.Luna));
    }

    // 21, 31: the line importers
    BCS = new TBCS(t, TImportBCS, m->Intrari1, tBCSText);
    // The test on Visible means this step can hide the item but not bring back one hidden earlier.
    // The XLS item further down has no such test and simply follows its interface.
    if (ImportdelainterfataBCS1->Visible())
        ImportdelainterfataBCS1->SetVisible(BCS->InterfataActivata);
    BCS_OMV = new TBCS(t, TImportBCS, m->Intrari1, tBCSCSV_OMV);
    if (ImportfacturiOMV1->Visible())
        ImportfacturiOMV1->SetVisible(BCS_OMV->InterfataActivata);
    BCS_XLS = new TBCS(t, TImportBCS, m->Intrari1, tBCSXLSIntrari);
    ImportdinformatXLS1->SetVisible(BCS_XLS->InterfataActivata);
    InitBCSContexte(); // inp131

    // 22
    FUrmarirePUVAL = Constanta("UrmarirePUVal") == 1;
    if (TQlvDBColumn *c = Coloana(LNirStoc, "PUVAL"))
        c->SetReadOnly(!FUrmarirePUVAL);
    for (const char *d : {"D1", "D2", "D3"})
        if (TQlvDBColumn *c = Coloana(LArtDoc, d))
            c->SetReadOnly(DuriReadOnly);

    // 23-25
    GetCursValutar();
    if (m->FromContract && QlvDBDefNavigatorToolbar1->BtnAdd())
        QlvDBDefNavigatorToolbar1->BtnAdd()->SetEnabled(false);
    BPrintFise->SetVisible(t == 7);
    InitCantar();
    BModiPret->SetVisible(t != 9);
    cFaraPlata->SetVisible(InLista(t, {1, 3, 4, 9}));
    CSplitTVA->SetVisible(InLista(t, {1, 9}));
    CAutoFacturare->SetVisible(InLista(t, {1, 9}));
    LAutoFacturare->SetVisible(CAutoFacturare->Visible());

    // 26
    const int64_t tipCC = Constanta("TipButonCC");
    // Value 3 turns on auto-completion for every kind. Value 1 does so for kind 6, and for the
    // others unless DoClasa9Prod is 1; any other value turns it off. So kind 7 with TipButonCC = 1
    // and DoClasa9Prod = 1 has none.
    if (TQlvDBColumn *c = Coloana(LArtDoc, "CodCentru"))
        c->SetIsAutoComplete(tipCC == 3 || (tipCC == 1 && (t == 6 || Constanta("DoClasa9Prod") != 1)));

    // 27-29
    if (TbPlata->TabVisible() && I(fINTRARI_ExclusPlata) == 1 && !AccesGranted("PLATAEXCLUSE"))
        TbPlata->SetTabVisible(false);
    cFaraPlata->SetEnabled(AccesGranted("EXCLUSSTINGERI"));
    BContract->SetVisible(InLista(t, {1, 2, 4}));
    BContract->SetEnabled(AccesGranted("ASOCCTRINTR"));

    // 33-37
    BTransportator->SetVisible(InLista(t, {1, 2, 4}));
    PDezasamblare->SetVisible(t == 7);
    EvalueazaTransportDistribuit();
    if (SpeedBtnObj)
        SpeedBtnObj->BtnsInit();
    const bool cuBCAR = InLista(t, {1, 2, 3, 4, 6});
    if (TQlvDBColumn *c = Coloana(LArtDoc, "InfoBCAR"))
    {
        // the ticket is chosen through the cell's button
        c->SetReadOnly(!cuBCAR);
        c->SetButtonStyle(cuBCAR ? TColumnButtonStyle::cbsEllipsis : TColumnButtonStyle::cbsNone);
    }
    AnularelegaturaBCAR1->SetVisible(cuBCAR);
    if (t == 6 && !Quelvar_POSTGRES && !AccesGranted("DATAINTRSUBUNIT"))
        RData->SetReadOnly(true);
    PCursNIR->SetEnabled(I(fINTRARI_Moneda) > 0);
    ImportArtIesiri1->SetVisible(t == 2);
    ImportArtTransferuri1->SetVisible(t == 2);
    PNMVS->SetVisible(InLista(t, {1, 2}));

    // 38-39
    FiltreazaTipTVA();
    AplicaAccesLunaBlocata();

    // 40-41
    EnableScadente();
    SolveSuplClase();
    PSupl->SetLeft(0);
    // Sets the panel against the lower edge of PSuplimente: heights of 300 and 120 give a top of
    // 180. It has to be recalculated if either height changes.
    PSupl->SetTop(PSuplimente->Height() - PSupl->Height());
    PSupl->BringToFront();
    // Stand-in: e-Transport services: the details object does not bind the window's controls
    const bool et = Is_ETransport(t) && Constanta("UseETransport") == 1;
    PETransp->SetVisible(et);
    PET->SetVisible(et);
    ET_LastRO = ET_LastUE = -2;
}

// Rebuilds the whole list before trimming it, because entries are removed by position and a second
// trim of a shortened list would hit the wrong ones. The number before "==" is the code of the
// entry, one more than its index in the full list.
void TFrmIntrari::FiltreazaTipTVA()
{
    TStrings *l = cmbTipTVA->Items();
    l->Clear();
    for (const char *x : {"1==taxare normala", "2==taxare inversa", "3==tranzactie triunghiulara",
                          "4==taxare normala ProRata", "5==regim special (art. 1521, 1522)",
                          "6==regim special de scutire art 311 CF", "7==regim special de scutire art 312 CF",
                          "8==achizitii UE de bunuri cu instalare/montaj",
                          "9==regim special pentru agricultori (art. 315)"})
        l->Add(x);
    const int32_t t = TipDoc();
    // Index 7 is entry 8, kept only for kinds 1 and 9. It must go before index 4 is deleted: after
    // that deletion entry 8 would sit at index 6, and Delete(7) would take entry 9 instead.
    if (t != 1 && t != 9)
        l->Delete(7);
    int32_t an = 0, luna = 0;
    if (g_AnLuna)
    {
        an = g_AnLuna->Lucru().An;
        luna = g_AnLuna->Lucru().Luna;
    }
    // 24198 is 2016 * 12 + 6, June 2016. From July 2016 on entry 5 is dropped and the later ones
    // stay; up to June 2016 only the first five remain. With no g_AnLuna the month counts as 0 and
    // the older list is used.
    if (CodLuna(an, luna) > 24198)
        l->Delete(4);
    else
        while (l->Count() > 5)
            l->Delete(l->Count() - 1);
}

// ---- first activation ----

void TFrmIntrari::Activate()
{
    TQlvDBEditForm::Activate();
    if (IntrariDB)
        QlvDBEditFormActivate(this);
}

// Empties the link table one row at a time from the end. The filter is lifted first, since rows
// hidden by it would otherwise survive, and it is not put back. A closed table is left alone.
void TFrmIntrari::StergeIntrProdLink()
{
    TDataSet *d = Modul()->IntrProdLink;
    if (!d->Active())
        return;
    d->SetFiltered(false);
    d->Last();
    while (!d->IsEmpty())
    {
        d->Last();
        d->Delete();
    }
}

// Activation comes back whenever the window regains focus, for instance after a dialog. Activated
// is therefore set before any work starts, so that saving or printing below cannot begin the
// sequence again.
void TFrmIntrari::QlvDBEditFormActivate(TObject *)
{
    if (Activated)
        return;
    Activated = true;
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    const int32_t t = TipDoc();
    if (m->FromRaportare || m->FromRaportareTouch)
    {
        CompleteazaDinRaportare();
        if (h->Fields(fINTRARI_TipTranzactie)->AsLargeInt() == 9)
            StergeIntrProdLink();
        if (Constanta("CereSerii") != 1)
            CheckAutoSerializare();
        // Values 1 and 2 take the unattended route: open the page, save, return to the document
        // page, print labels and, for touch reporting, leave. Any other value ends the window's
        // alpha blending and hands the document to the user.
        const int64_t gen = Constanta("GenPeProdus");
        if (gen == 1 || gen == 2)
        {
            PCIntrari->SetActivePage(m->NotaReparatii() ? TbDoc : TbReceptie);
            // Setting the page from code does not raise the change event, so the handler is called
            // directly. This lets the automatic store distribution on the reception page run
            // before the save.
            PCIntrariChange(PCIntrari);
            if (!Qlv_Testare && QlvDBDefNavigatorToolbar1->BtnSave())
                QlvDBDefNavigatorToolbar1->BtnSave()->Click();
            PCIntrari->SetActivePage(TbDoc);
            TipListEt = int32_t(Constanta("ListEticheteNP"));
            if (TipListEt > 0)
            {
                try
                {
                    PrintEticheteAutomat();
                }
                catch (...)
                {
                    // TipListEt is meant to hold a value only during this automatic print. It is
                    // cleared on failure as well as on success, and the exception still reaches
                    // the caller.
                    TipListEt = 0;
                    throw;
                }
            }
            TipListEt = 0;
            if (m->FromRaportareTouch && QlvDBDefNavigatorToolbar1->BtnIesire())
                PostClick(QlvDBDefNavigatorToolbar1->BtnIesire());
        }
        else
            SetAlphaBlend(false);
    }
    else if (t == 9 && InEditare() && h->Fields(fINTRARI_Partener)->AsLargeInt() > 0)
        PostClick(BPart);
    // A one-time request, cleared whether or not the work succeeds, so that a failure is not
    // followed by a second insertion. If positive quantities remain to be received, a new
    // reception record is forced first and the remainders are then inserted.
    if (m->GeneratDinBCAR)
    {
        try
        {
            m->Intrari1->First();
            if (NIR_Negru && NIR_Negru->Resturi(trPozitive, false))
            {
                NIR_Negru->TNIRLIVRForceNewRecord();
                NIR_Negru->InsertResturi();
            }
        }
        catch (...)
        {
            m->GeneratDinBCAR = false;
            throw;
        }
        m->GeneratDinBCAR = false;
    }
    if (m->GenAstAE)
        CompleteazaDinFactura();
}

// ---- page rules ----

void TFrmIntrari::PCIntrariChanging(TObject *, bool &AllowChange)
{
    // Recorded before the date test, while the page being left is still the active one. If the
    // change was already refused, OldTab keeps its earlier value.
    if (AllowChange)
        OldTab = dynamic_cast<TQlvTabSheet *>(PCIntrari->ActivePage());
    if (!TestAsDateTime(Modul()->IntrTable->Fields(fINTRARI_DataDoc), 0, "Introdu data document !!", RData))
        AllowChange = false;
}

// Lets code change page under the same rules as a user's click, by running the checks before and
// after by hand. The result compares the page actually active, since PCIntrariChange may send the
// user back: asking for TbReceptie on a document without stock articles returns false.
bool TFrmIntrari::SchimbaPagina(TQlvTabSheet *Pagina)
{
    bool permis = true;
    PCIntrariChanging(PCIntrari, permis);
    if (!permis)
        return false;
    PCIntrari->SetActivePage(Pagina);
    PCIntrariChange(PCIntrari);
    return PCIntrari->ActivePage() == Pagina;
}

void TFrmIntrari::PCIntrariChange(TObject *)
{
    TIntrariDB *m = Modul();
    TTabSheet *p = PCIntrari->ActivePage();
    // Goes back without running PCIntrariChange again, so a refusal cannot loop. Without a
    // recorded page the user stays where he is.
    auto inapoi = [this]
    {
        if (OldTab)
            PCIntrari->SetActivePage(OldTab);
    };
    if (p == TbReceptie)
    {
        if (!NIR_Negru || !DocArtObj)
            inapoi();
        else if (!DocArtObj->GetArticoleDeStoc() || !DocArtObj->ArtStocNegru)
            inapoi();
        else if (m->IntrTable->NetState() != dsNetBrowse)
        {
            // The test below looks at the first reception row, so the cursor has to be there. With
            // AutoGestNIR = 2 the default stores are shared out only if that row has store 0; with
            // 3 this happens on every visit. Any other value leaves the rows as they are, and so
            // does a document that is only being browsed.
            m->NIR->First();
            const int64_t auto_ = Constanta("AutoGestNIR");
            if ((m->NIR->Fields(fNIR_Gest)->AsLargeInt() == 0 && auto_ == 2) || auto_ == 3)
                NIR_Negru->DoRepartizareGestImplicite();
        }
    }
    else if (p == tbLivrare)
    {
        TField *data = m->IntrTable->Fields(fINTRARI_DataDoc);
        const bool faraData = data->IsNull() || data->AsFloat() == 0;
        // Deliveries need stock articles with red quantities and a document date. OldTab is part
        // of the condition because there must be a page to return to; without one the delivery
        // page stays open.
        if (OldTab && (!NIR_Rosu || !DocArtObj || !DocArtObj->GetArticoleDeStoc() || !DocArtObj->ArtStocRosu ||
                       faraData))
        {
            inapoi();
            if (faraData)
            {
                TestAsDateTime(data, 0, "Introdu data document !!", RData);
                MultiLangMsgDlg("Introdu data document !!", String(), mtError, taCenter, {mbOK}, mbOK, 0);
                if (RData->CanFocus())
                    RData->SetFocus();
            }
        }
        else if (m->Livr->Active())
            m->Livr->First();
    }
    else if (p == TbDoc)
    {
        if (TbDoc->Enabled() && LArtDoc->Visible() && LArtDoc->CanFocus())
            LArtDoc->SetFocus();
    }
    // a page's grids get their width only once the page is shown
    if (PCIntrari->ActivePage() == TbReceptie)
        for (TQlvDBGrid *g : {LNir, LNirStoc})
            g->ExpandToGridWidth();
    // The active page is read again instead of using p, because a refusal above may already have
    // switched back, and a hidden grid would be given the wrong width.
    if (PCIntrari->ActivePage() == tbLivrare)
    {
        LLivrTot->ExpandToGridWidth();
        LLivrTot->Invalidate();
    }
}

// Switching off is left to the caller's value. Switching on is allowed only while both transport
// and supplementary values are 0, and this overwrites whatever AllowChange held on entry.
void TFrmIntrari::PeClaseChanging(TObject *, bool NewState, bool &AllowChange)
{
    if (!NewState)
        return;
    TDataSet *h = Modul()->IntrTable;
    AllowChange = h->Fields(fINTRARI_ValTransport)->AsFloat() == 0 && h->Fields(fINTRARI_ValSuplim)->AsFloat() == 0;
}

// ---- calls into other shares of the window (they do nothing until those are built) ----

void TFrmIntrari::CompleteazaDinFactura()
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    // This local guard lives until the method returns, so it spans the line callbacks fired during
    // the selection and the propagation at the end.
    TGarda import(flgFromImport);
    // the generated delivery note takes what is left of its one invoice awaiting goods
    auto s = std::make_unique<TESelAvizCmd>(TipDoc(), int32_t(h->Fields(fINTRARI_Partener)->AsLargeInt()),
                                            h->Fields(fINTRARI_DataDoc)->AsDateTime(), m->Intrari1, m->IntrAsteptLink,
                                            m->IntrAsteptLinkInitial, int32_t(h->Fields(fINTRARI_Moneda)->AsLargeInt()),
                                            int32_t(h->Fields(fINTRARI_CodLocatie)->AsLargeInt()), m->DoarDePeFactura,
                                            m->FromGenerator, m->TablaConsum, m->NotaReparatii());
    // The handlers must be attached before the selection runs, since it reports each imported line
    // through them. They are the window's own, so lines taken from the invoice are treated like
    // those added by the user.
    s->AfterLineImported = [this](TDataSet *d) { AfterLinieComandaImportata(d); };
    s->AfterPreluareDone = [this](TObject *x) { AfterComenziInternePreluate(x); };
    s->DoDeleteDocRecord = [this](TObject *x) { BDelArtClick(x); };
    s->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    s->TipTVADoc = int32_t(h->Fields(fINTRARI_TipTVA)->AsLargeInt());
    s->DsLocatiiPart = DsLocatii;
    // When this hook is set it replaces the normal selection and gets the object fully prepared.
    // The object is destroyed when the method returns, so the hook must not keep the reference.
    if (RuleazaSelectieFactura)
        RuleazaSelectieFactura(*s);
    else
        s->DoSelectAvizCmd();
    // Comes after the selection because it works on lines that the selection has brought in. It
    // applies only to kind 2 taken from an invoice awaiting goods.
    if (TipDoc() == 2 && m->FactInAsteptare() && m->NeedExtensieIntrFAst && Constanta("FAstExtAvizAst") == 1)
        PropagaExtDinFAst(m->DoarDePeFactura);
}
void TFrmIntrari::PlataCompensare()
{
    BPlataCasaClick(BPlataCompens);
}
void TFrmIntrari::bColeteClick(TObject *)
{
    TDataSet *antet = Modul()->IntrTable;
    // Date and subunit are read from the header at the moment of the click, so later edits do not
    // reach an open window. ShowModal returns only once that window is closed, after which the
    // smart pointer frees it.
    std::unique_ptr<TEPacheteRecept> f(new TEPacheteRecept(antet->Fields(fINTRARI_DataDoc)->AsDateTime(),
                                                           antet->Fields(fINTRARI_Subunitate)->AsLargeInt()));
    f->ShowModal();
}
