// The order window shown: its engines built anew at every showing, its layout for the kind of order, the one-time
// actions of its first activation, and what closing saves and frees.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"

#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "platform/rtl/Exceptions.h"
#include "session/cContCon.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NPartDB.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/SelectArtObj.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

using iesirifrm::In;

namespace
{
// QlvDBEditFormShow reads the tick of chkAduFacturate from this path and QlvDBEditFormClose writes
// it there. Both must go through this helper, or the setting would not survive from one showing to
// the next.
String FisierIni()
{
    return IncludeTrailingPathDelimiter(ProgramFolder()) + "Quelvar.ini";
}
} // namespace

// Builds the key under which the line grid keeps its configuration, so that special kinds do not
// share a layout with the plain ones. A repair order of type 53 gives "153", a type 18 order with
// DispLivrare 1 gives "119", and any other type 18 order that is not a repair gives "18". The
// repair test comes first and wins when both hold.
String TFrmComenzi::CheieLArtDoc() const
{
    const int32_t t = TipDoc();
    if (Modul() && Modul()->ComandaReparatii())
        return IntToStr(t + 100);
    if (t == 18 && HI("DispLivrare") == 1)
        return IntToStr(t + 101);
    return IntToStr(t);
}

// True only for a type 18 order still being inserted, with no partner, when CerePartFirst asks for
// one. The test of m stands before its use, so a missing module gives false. QlvDBEditFormActivate
// uses the answer to press BPart for the user.
bool TFrmComenzi::NeedCerePartenerul() const
{
    TComandDB *m = Modul();
    return TipDoc() == 18 && m && m->ComandTable->NetState() == dsNetInsert && HI("Partener") == 0 && CerePartFirst;
}

// The flag lets the handler run once per showing, and QlvDBEditFormClose clears it. It is set
// before the call, so a DoShow entered again from inside the handler does not build the engines
// twice. Without ComandDB it stays false and a later showing can still do the work.
void TFrmComenzi::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (!FArataPrimaData && ComandDB)
    {
        FArataPrimaData = true;
        QlvDBEditFormShow(this);
    }
}

// The steps depend on their order. Controls and columns first get a common state, AranjarePeFel
// then arranges them for the kind of order, and later steps override parts of both. When a control
// ends up in an unexpected state, look for the last step that touches it.
void TFrmComenzi::QlvDBEditFormShow(TObject *)
{
    TComandDB *m = Modul();
    const int32_t t = TipDoc();
    const bool dp = m->DispozitieProductie(), dl = m->DispozitieLivrare();
    auto k1 = [](const char *s) { return Constanta(s) == 1; };
    // 1-2
    Elibereaza(DocArtObj);
    // Engines left from an earlier showing go before new ones are made, since the assignments
    // further down overwrite these pointers and would lose the old objects.
    Elibereaza(DiscObj);
    Elibereaza(RezervareStoc);
    Elibereaza(Livrari);
    Elibereaza(ViewIoArt1);
    bStocMed->SetVisible(false);
    BCalcul->SetVisible(false);
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    AmAccesLaLunaBlocata = AccesLaLunaBlocata(lucru.Luna, lucru.An, lucru.Luna);
    bToate->SetEnabled(AmAccesLaLunaBlocata);
    // 4
    CmdLansRezStoc = k1("CmdLansRezStoc");
    CereTermen = k1("CereTermen");
    CereTermenF = k1("CereTermenF");
    EmulTouchScreen = k1("EmulTouchScreen");
    BonDoarDinRezervari = k1("BonDoarDinrezervari");
    // The constant holds a mode, not a yes or no: 1 and 3 switch the warning on, while 0 and 2
    // leave it off.
    WarnCantFractionar = In(int32_t(Constanta("WarnCantFractionar")), {1, 3});
    // 5
    PC->SetActivePage(TBDoc);
    DsComand1->SetDataSet(m->Comand1);
    DsLivrTot->SetDataSet(m->LivrTot);
    DSNParcCom->SetDataSet(m->NParcCom);
    DsLivr1->SetDataSet(m->Livr1);
    DSCmdProdMat->SetDataSet(m->CmdProdMat);
    DsComand1->SetOnRecordChanged([this](TObject *s) { DsComand1RecordChanged(s); });
    // 6-7: the line engine; its context and article events are the line share's
    DocArtObj = new TDocArticole(true);
    if (TSelectArtObj *s = DocArtObj->FSelArt)
    {
        s->TipPrefixDenObiect = int32_t(Constanta("TipPrefixDenObiect"));
        s->Blind = !AccesGranted("BLIND");
        s->TipDoc = t;
        if (t == 18)
        {
            // Either of the two constants is enough to limit the selector to articles in stock.
            s->SetDoarObiecteCuStoc(k1("DoarObiecteCuStoc") || k1("DoarObiecteCuStocUsr"));
            s->SetDoarFacturabile(true);
        }
        s->SetDoarProduseProprii(dp || t == 53);
        // On type 18 the line engine is not blind even when the user lacks the BLIND right; only
        // the selector is. The other types pass the selector's value on to the engine.
        DocArtObj->Blind = s->Blind && t != 18;
        if (s->Blind)
            LLivrTot->OnCheckColumnIsHidden = [this](TQlvDBColumn *c, bool &x) { CheckColumnLivrTotHidden(c, x); };
    }
    // 3 (the engine took its use of the articles module): custody orders offer only returnable articles
    if (t == 57 && ArticoleDB)
        ArticoleDB->DoarReturnabile = true;
    // The engine gets both tables before MasterRecordChange is called, because that call has to
    // find the order and its lines already attached.
    DocArtObj->MasterTable = m->ComandTable;
    DocArtObj->DocTable = m->Comand1;
    DocArtObj->MasterRecordChange();
    LeagaLinii();
    LeagaCampuriLinii();
    CheckObiecteEditabile();
    // 8
    DiscObj = new TDiscountIesObj(DsComand1, [this](TObject *s, TField *f) { DsComand1DataChange(s, f); });
    InitDiscObjContext();
    // 9: the reservations' context is the reservations share's
    RezervareStoc = new TNIR_LIVR_Obj();
    InitStocRezervatContext();
    // 10-11
    AratMeniu({"Inregistrare reclamatie"}, false);
    // Runs only on PostgreSQL and only when the main connection exists. Nothing here catches an
    // error, so a failing call would end the handler before the layout steps below.
    if (Quelvar_POSTGRES && Qlv32_MainSQLConnection)
        Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    if (m->DocStatus())
        m->DocStatus()->InitControls(this, BArhiva, BExpert, LArhiva, LExpert, ChkOperat, ChkBlocat, ChkAnulat,
                                     POpBloc, PRedCross, HI("Subunitatea"), HI("CodComanda"), BAsoc);
    // 12
    ArataColoana("Interventie", false);
    ArataColoana("Utilaj", false);
    // Hides the optional controls whatever the last showing left, so that AranjarePeFel and the
    // later steps only need to show those their kind uses. The casts are needed because a braced
    // list in a range loop must have elements of a single type.
    for (TControl *c : {static_cast<TControl *>(Verif), static_cast<TControl *>(Facturabil),
                        static_cast<TControl *>(PAvans), static_cast<TControl *>(FaraFactura),
                        static_cast<TControl *>(BProforma), static_cast<TControl *>(BInstructiuni),
                        static_cast<TControl *>(bMail), static_cast<TControl *>(BBuget),
                        static_cast<TControl *>(packingBtn)})
        c->SetVisible(false);
    AratMeniu({"Facturare taxe"}, false);
    BContract->SetVisible(In(t, {8, 18}));
    AratMeniu({"Preluare articole din avize intrare CUSTODIE"}, t == 18);
    BToWord->SetVisible(t == 8);
    // Cleared first because AranjarePeFel attaches extension tables only for some kinds. Types 57
    // and 60, for example, attach none and would otherwise keep the tables of an earlier showing.
    DSExtMaster->SetDataSet(nullptr);
    DSExtDetail->SetDataSet(nullptr);
    // 13
    AranjarePeFel();
    // 14: the consumption title's click is the line share's
    AratMeniu({"Lansare comenzi clienti"}, false);
    // 15: approvals
    auto maxime = [this]
    {
        // The limits are read only in the branches for types 8, 43, 44 and for type 18 when it is
        // not a delivery disposition.
        MaxAprobArtStoc = int32_t(Constanta("MaxAprobArtStoc"));
        MaxAprobServ = int32_t(Constanta("MaxAprobServ"));
    };
    bool aprobari = false;
    if (t == 8)
    {
        // The chained assignment fills the field for this kind and the local flag together. The
        // local flag lets a single block further down show the approval controls for all four
        // kinds.
        AprobariCmdFurn = aprobari = k1("AprobariCmdFurn");
        maxime();
        AratMeniu({"Lansare comenzi clienti"}, true);
    }
    ArataColoana("DataIncarcarii", t == 8);
    ArataColoana("CodVamal", t == 8);
    if (t == 18 && !dl)
    {
        AprobariCmdCl = aprobari = k1("AprobariCmdCl");
        maxime();
    }
    if (t == 44)
    {
        // AranjarePeFel attaches no extension tables for type 44, so they are attached here. This
        // must stay after the step that clears both sources.
        DSExtMaster->SetDataSet(m->Detaliu("CMDSUBEXT"));
        DSExtDetail->SetDataSet(m->Detaliu("CMDSUBEXT1"));
        AprobariCmdSub = aprobari = k1("AprobariCmdSub");
        maxime();
    }
    if (t == 43)
    {
        AprobariCmdGest = aprobari = k1("AprobariCmdGest");
        maxime();
    }
    // The data module gets its own copy of these values, so a change to the window's fields after
    // this point does not reach it.
    m->AprobariCmdFurn = AprobariCmdFurn;
    m->MaxAprobArtStoc = MaxAprobArtStoc;
    m->MaxAprobServ = MaxAprobServ;
    // Overrides what AranjarePeFel decided from its constants. With FacturabilCF at 0 and
    // AprobariCmdFurn at 1, a type 8 order had Facturabil hidden there; here it appears again, but
    // read-only.
    if (aprobari)
    {
        Facturabil->SetVisible(true);
        Baprobari->SetVisible(true);
        Facturabil->SetReadOnly(true);
        if (t == 43)
            Facturabil->SetCaption("Transferabil");
    }
    // 16
    AfterMasterTableRecordChanged();
    // 17
    BCarnetDoc->SetVisible(Qlv_Testare || HI("DinCarnet") == 1);
    RSerieDoc->SetReadOnly(HI("DinCarnet") == 1);
    // Also undoes the showing of Consum for type 43 in AranjarePeFel. Later steps bring the column
    // back for types 18, 43, 44 and 53, so those steps must stay below this one.
    ArataColoana("Consum", false);
    ArataColoana("Rezervari", false);
    // 18
    if (!In(t, {8, 18, 44, 92}))
    {
        // Types 8, 18, 44 and 92 skip this block. Type 53 goes through it and then gets "Fisa de
        // masuratori" back in its own step, which therefore has to come later.
        ArataColoana("AdDim", false);
        ArataColoana("ProcDisc", false);
        BDiscount->SetVisible(false);
        AratMeniu({"Fisa de masuratori"}, false);
        AratSeparator("N5", false);
    }
    // 19
    if (t == 53)
    {
        AratMeniu({"Lansare comenzi clienti"}, true);
        BMoneda->SetVisible(true);
        PMoneda->SetVisible(true);
        ArataColoana("Consum", true);
        ArataColoana("Rezervari", true);
        for (const char *c : {"CantComandat", "CuLansare", "AdDim", "ProcDisc"})
            ArataColoana(c, false);
        // A repair order trades the dimension, delivery, partner and contract columns for
        // Interventie and Utilaj, which were hidden above for every kind.
        if (m->ComandaReparatii())
        {
            for (const char *c : {"D1", "D2", "D3", "TIPLIVRARE", "Partener", "CONTRACT"})
                ArataColoana(c, false);
            ArataColoana("Interventie", true);
            ArataColoana("Utilaj", true);
        }
        BGestCmd->SetCaption("Sectia responsabila");
        ColoanaReadOnly("DenUM", true);
        AratMeniu({"Preluare din oferte", "Preluare din contracte"}, false);
        PIncludere->SetVisible(true);
        AratMeniu({"Fisa de masuratori"}, true);
        AratSeparator("N4", false);
    }
    // 20
    if (t == 44)
    {
        ArataColoana("Consum", true);
        AratMeniu({"Preluare din oferte", "Preluare din contracte"}, false);
        BLansare->SetVisible(true);
        PIncludere->SetVisible(true);
        // When Supplying() holds, the launch buttons and PIncludere are taken away again, although
        // BLansare and PIncludere were shown just above.
        if (Supplying())
        {
            BLansare->SetVisible(false);
            BLansareDL->SetVisible(false);
            PIncludere->SetVisible(false);
        }
    }
    // 21
    if (t != 53)
    {
        ArataColoana("Partener", false);
        AratMeniu({"Generare Bon consum", "Generare Nota de predare", "Generare Raport productie"}, false);
    }
    else if (m->ComandaReparatii())
        if (TMenuItem *i = Meniu("Generare Nota de predare"))
            i->SetCaption("Generare confirmare servicii de mentenanta utilaje");
    // 22
    LDiscount->SetVisible(t == 18);
    EDiscount->SetVisible(t == 18);
    BPrint->SetVisible(t != 88);
    bPrintRez->SetVisible(In(t, {18, 43}) || (t == 44 && Supplying()));
    // 23
    PGest->SetVisible(In(t, {43, 53}) || (t == 57 && OldTipCust == 2) || (t == 92 && OldTipComSA == 4));
    PGestProd->SetVisible(t == 53);
    // 24
    ViewIoArt1 = new TIoArt1LunaView();
    // ViewIoArt1 is created before this object because it is handed over a few lines below. The
    // lambda captures this window, so the engine must not outlive it; QlvDBEditFormClose frees it.
    Livrari = new TLivrare(m->LivrTot, m->Livr1, m->Livr1Initial, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           "DataDoc", [this] { DoResturi(); }, false, t);
    // Any positive DispLivrare counts here, so 1, 2 and 4 all give true, whereas CheieLArtDoc
    // looks for exactly 1.
    Livrari->DispLivrare = HI("DispLivrare") > 0;
    Livrari->SetFMAsterTbl(m->ComandTable);
    Livrari->ViewIoArt1 = ViewIoArt1;
    Livrari->Blind = !AccesGranted("BLIND");
    Livrari->LivrareDinComenzi = true;
    // The location lookup runs only for type 18, because the left side of the test is false for
    // the other types.
    Livrari->SediuVanzIndirecte = t == 18 && GetTipSediuVanzare(HI("CodLocatie")) < 2;
    LeagaLivrari();
    // 25
    if (ArticoleDB)
        for (TQlvDBDataViewInfo *v : {ArticoleDB->ViewMicNartObj, ArticoleDB->ViewMic_Obj_Art})
            if (v)
                v->UseInfo = true;
    // 26
    if (t == 18)
    {
        // A header without this field gives a discount of 0 instead of a null access.
        DiscountPart = H("DiscountPart") ? H("DiscountPart")->AsFloat() : 0;
        ColDiscPart = int32_t(HI("ColDiscPart"));
        ArataColoana("Consum", true);
        ArataColoana("Interventie", true);
        // Type 18 reuses the Interventie column to show the offer. It was hidden with the common
        // defaults, so it is shown, retitled and locked here.
        TitluColoana("Interventie", "Oferta");
        ColoanaReadOnly("Interventie", true);
    }
    // 27
    if (m->DoarInchidere() && !FileExists(IncludeTrailingPathDelimiter(ProgramFolder()) + "EDITCOM.DAT"))
        for (TControl *c :
             {static_cast<TControl *>(PPart), static_cast<TControl *>(LArtDoc), static_cast<TControl *>(bAddArt),
              static_cast<TControl *>(BDelArt), static_cast<TControl *>(BAddSpec), static_cast<TControl *>(GCmdRez),
              static_cast<TControl *>(LLivrTot), static_cast<TControl *>(bAddLivrTot),
              static_cast<TControl *>(BDelLivrTot), static_cast<TControl *>(PanelNrDoc),
              static_cast<TControl *>(PStare), static_cast<TControl *>(chkAreCarnetDoc),
              static_cast<TControl *>(bToate), static_cast<TControl *>(BDiscount), static_cast<TControl *>(BMoneda),
              static_cast<TControl *>(PMoneda), static_cast<TControl *>(BAgent), static_cast<TControl *>(BDelegat)})
            c->SetEnabled(false);
    // 28: Stand-in: production/ProdCompDB (ComandaDinLansari): orders opened from production launches
    PButoane->SetVisible(true);
    ChkOperat->SetVisible(true);
    ChkAnulat->SetVisible(true);
    // An order that came from an opportunity keeps its partner: the button is disabled so another
    // one cannot be chosen.
    BPart->SetEnabled(!m->FromOportunitate);
    // 29
    if (KConstBlind && t != 18)
    {
        ArataColoana("PU", false);
        ArataColoana("Valoare", false);
    }
    // 30
    if (In(t, {65, 66, 88}))
    {
        if (t == 65)
            BPart->SetCaption("&Client");
        if (t == 66)
            BPart->SetCaption("&Furnizor");
        TitluColoana("CantAcceptat", "Storno");
        for (const char *c : {"CantComandat", "CantReturnat", "CuLansare", "Termen"})
            ArataColoana(c, false);
        PMoneda->SetVisible(false);
        BMoneda->SetVisible(false);
        // Replaces the caption AranjarePeFel has set. For type 88 this means the text on returned
        // subunit articles gives way to the one FelComanda supplies.
        SetCaption(FelComanda(t, 0, 0, false).Caption);
    }
    // 31
    if (In(t, {18, 43, 53}))
        ArataColoana("Consum", true);
    // 32: Stand-in: orders module (DinProgramF): orders opened from the production programme
    // 33
    LArtDoc->InitConfig(Name(), CheieLArtDoc(), "?");
    // This grid is keyed by the plain document type, so repair orders and delivery dispositions
    // share its configuration with the ordinary orders of their type. Only LArtDoc uses the finer
    // key.
    LLivrTot->InitConfig(Name(), IntToStr(t), "?");
    // 34
    ChkAnulat->SetVisible(AccesGranted("ANULATCOMENZI"));
    // The rights have the last word on these two boxes: ChkAnulat was shown for everybody a few
    // steps above, so this step must stay after that one.
    ChkBlocat->SetVisible(AccesGranted("BLOCATCOMENZI"));
    // 35
    TMenuItem *rap = Meniu("Prealuare cmd in Raportare realizare");
    if (rap)
    {
        // The entry is offered only for type 53 and only while RapOrdMan is not 1. Its caption
        // then depends on TipTranzactie, where 1 selects the maintenance wording.
        rap->SetVisible(HI("TipDoc") == 53 && Constanta("RapOrdMan") != 1);
        if (rap->Visible())
            rap->SetCaption(HI("TipTranzactie") == 1 ? "Preluare in Raportare realizare mentenanta"
                                                      : "Preluare in Raportare realizare productie");
    }
    // 36
    {
        TIniFile ini(FisierIni());
        // Ticked only when the panel is visible and the stored value is 1. A missing file or key
        // reads as 0. PIncludere must already have its final visibility at this point.
        chkAduFacturate->SetChecked(PIncludere->Visible() && ini.ReadInteger("ComandFrm", "AduFacturate", 0) == 1);
    }
    // 37
    if (SpeedBtnObj)
        SpeedBtnObj->BtnsInit();
    GCmdRez->InitConfig(Name(), IntToStr(t), "?");
    // Hidden after InitConfig, so that a stored grid configuration does not decide about this
    // column on orders that are not dispositions.
    if (HI("DispLivrare") == 0)
        ArataColoana("RezCmdIni", false, GCmdRez);
    // 38
    PretPromoFaraCmd = k1("PretPromoFaraCmd") && HI("DispLivrare") > 0;
    // FSelArt was created afresh in this showing. With the constant off it is left with its own
    // default, so nothing from an earlier order needs to be reset.
    if (k1("CRMSelectArt") && DocArtObj->FSelArt)
        DocArtObj->FSelArt->SetDoarServiciiPostVanz(m->FromOportunitate);
    // 40
    AratMeniu({"Preluare apeluri telefonice centrala InsideTelecom"}, t == 18);
}

// Arranges the window for one document type and, within types 8, 18, 44, 53 and 92, for the
// variant. It relies on the defaults set just before in QlvDBEditFormShow, and the steps after it
// may override what is set here.
void TFrmComenzi::AranjarePeFel()
{
    TComandDB *m = Modul();
    const int32_t t = TipDoc();
    const bool dp = m->DispozitieProductie(), dl = m->DispozitieLivrare(), di = m->DispozitieIncarcare();
    auto k1 = [](const char *s) { return Constanta(s) == 1; };
    auto ext = [this, m](const char *Antet, const char *Linii)
    {
        // Attaches the header and line extension tables of a kind by name. A second call replaces
        // the first, which the type 18 branch uses for delivery dispositions.
        DSExtMaster->SetDataSet(m->Detaliu(Antet));
        DSExtDetail->SetDataSet(m->Detaliu(Linii));
    };
    auto titluriDispozitie = [this]
    {
        // Dispositions use the same quantity columns as orders, but they read as requested and
        // delivered. Only the titles change; the field names stay, so code that looks columns up
        // by name keeps working.
        TitluColoana("CantComandat", "Solicitat");
        TitluColoana("CantAcceptat", "Livrat");
        TitluColoana("CantUM1", "SolicitatUM1");
        TitluColoana("AcceptUM1", "LivratUM1");
    };
    auto faraLiniiNoi = [this]
    {
        // Closes the three ways of getting a new line: the button, the automatic append when
        // moving past the last row, and typing an article into the column.
        bAddArt->SetVisible(false);
        LArtDoc->AutoAppendOnMove = false;
        ColoanaReadOnly("DenObiect", true);
    };
    // the kind tests win over the header, which a new order may not have filled yet
    const int32_t disp = dl && t == 18 ? 1 : dp ? 2 : di ? 4 : int32_t(HI("DispLivrare"));
    // A brand new production disposition may still have DispLivrare 0 in its header, yet disp is
    // already 2 and FelComanda gives the right caption. Delivery on type 18 gives 1 and loading
    // gives 4. In the same way a repair order always passes transaction type 1.
    const TFelComanda fel = FelComanda(t, disp, m->ComandaReparatii() ? 1 : int32_t(HI("TipTranzactie")),
                                       m->isComandaDelaSubunitati());
    switch (t)
    {
    case 8:
        ext("COMANDF", "COMANDF1");
        for (TControl *c : {static_cast<TControl *>(BBuget), static_cast<TControl *>(BTipPlata),
                            static_cast<TControl *>(bStocMed), static_cast<TControl *>(BDiscount)})
            c->SetVisible(true);
        AratMeniu({"Inregistrare reclamatie", "Actualizare date din oferte", "Preluare articole de pe comenzi clienti"},
                  true);
        BPart->SetCaption("Furnizor");
        ArataColoana("DenLaPart", true);
        if (TMenuItem *i = Meniu("Preluare din oferte"))
            i->SetCaption("Oferte +");
        for (const char *c : {"CuLansare", "ProcDisc", "CantReturnat"})
            ArataColoana(c, false);
        // One constant drives both properties, so the box is never shown disabled by this pair.
        // The loading disposition below and the approvals step can still change its visibility.
        Facturabil->SetEnabled(k1("FacturabilCF"));
        Facturabil->SetVisible(k1("FacturabilCF"));
        if (StrictCmdFOferta)
            faraLiniiNoi();
        CExportVUZ->SetVisible(k1("InterfataVUZ"));
        LModFacturare->SetVisible(k1("InterfataVUZ"));
        CmbModFacturare->SetVisible(k1("InterfataVUZ"));
        SetCaption(fel.Caption);
        if (di)
        {
            PanelNrDoc->SetColor(TColor(12170649));
            ArataColoana("CuLansare", false);
            titluriDispozitie();
            Facturabil->SetVisible(false);
            Verif->SetVisible(false);
            PretCuAmanuntul->SetVisible(true);
        }
        break;
    case 18:
        ext("ComandC", "ComandC1");
        for (TControl *c :
             {static_cast<TControl *>(BComisionar), static_cast<TControl *>(BValDisc), static_cast<TControl *>(PAvans),
              static_cast<TControl *>(BProforma), static_cast<TControl *>(BPretPromo),
              static_cast<TControl *>(BTipPlata), static_cast<TControl *>(xFaraTransp),
              static_cast<TControl *>(xPlataPeLoc), static_cast<TControl *>(LMAj), static_cast<TControl *>(RMajorari),
              static_cast<TControl *>(packingBtn), static_cast<TControl *>(LGratie),
              static_cast<TControl *>(RGratie), static_cast<TControl *>(BCadou), static_cast<TControl *>(BDiscount),
              static_cast<TControl *>(BCalcul)})
            c->SetVisible(true);
        AratMeniu({"Inregistrare reclamatie", "Generare pozitii in rosu pentru documentul ...", "Facturare taxe",
                   "Actualizare date din oferte", "Servicii suplimentare facturate",
                   "Preluare articole de pe comenzi clienti", "Propagare pret la articolele identice"},
                  true);
        LCreditAcordat->SetVisible(k1("CmdCreditDinamic"));
        AratMeniu({"Preluare articole de pe comenzi furnizori"}, KConst && KConst->K_Holding && KConst->K_Holding->AsString() == "1");
        BPart->SetCaption("&Client");
        if (k1("InterfataVUZ"))
        {
            CExportVUZ->SetVisible(true);
            LModFacturare->SetVisible(true);
            CmbModFacturare->SetVisible(true);
            // Removes the third choice. The list is not refilled here, so the count guards a later
            // showing: a list of three items shrinks to two the first time and is left alone
            // afterwards.
            if (CmbModFacturare->Items()->Count() > 2)
                CmbModFacturare->Items()->Delete(2);
        }
        ArataColoana("DenLaPart", true);
        ArataColoana("ModInchidere", true);
        if (k1("StrictCMDOferta"))
            faraLiniiNoi();
        Facturabil->SetEnabled(k1("FacturabilCC"));
        Facturabil->SetVisible(k1("FacturabilCC"));
        TitluColoana("DataStart", "DataStart");
        ArataColoana("CantReturnat", false);
        SetCaption(fel.Caption);
        if (dl)
        {
            // Replaces the ComandC tables attached at the top of this case; a delivery disposition
            // keeps its extra data in its own pair.
            ext("ComandL", "COMANDL1");
            PanelNrDoc->SetColor(TColor(12170649));
            titluriDispozitie();
            Verif->SetEnabled(AccesGranted("VERIFCMDCLI"));
            // Overrides the constant-driven state set above. The box can be used only by someone
            // with the FACTCMDCLI right and only once the order is marked as verified, so
            // verification comes before invoicing.
            Facturabil->SetEnabled(AccesGranted("FACTCMDCLI") && HI("Verificat") == 1);
            Facturabil->SetVisible(true);
            Verif->SetVisible(true);
            PretCuAmanuntul->SetVisible(true);
        }
        else if (dp)
        {
            // A production disposition first receives everything shown for type 18 and then gives
            // up the price, payment and currency controls. A control added to the common list
            // above may need hiding here too.
            bStocMed->SetVisible(true);
            for (TControl *c :
                 {static_cast<TControl *>(PAvans), static_cast<TControl *>(PMoneda), static_cast<TControl *>(BMoneda),
                  static_cast<TControl *>(BPretPromo), static_cast<TControl *>(BCadou),
                  static_cast<TControl *>(BDiscount), static_cast<TControl *>(BTipPlata),
                  static_cast<TControl *>(xPlataPeLoc), static_cast<TControl *>(xFaraTransp)})
                c->SetVisible(false);
            for (const char *c : {"Scadenta", "AdDim", "ProcDisc"})
                ArataColoana(c, false);
            ArataColoana("CuLansare", true);
        }
        else
        {
            ArataColoana("CuLansare", true);
            PretCuAmanuntul->SetVisible(true);
            FaraFactura->SetVisible(k1("CmdFaraFactura"));
        }
        // Where the retail price is the default, changing it needs the PRETACMD right. Without
        // that constant the box is left as it was.
        if (PretCuAmanuntul->Visible() && k1("ImplicitPretAmanunt"))
            PretCuAmanuntul->SetEnabled(AccesGranted("PRETACMD"));
        if (!AccesGranted("COMENZIALTAZI"))
            RData->SetEnabled(false);
        break;
    case 43:
        ext("COMANDG", "COMANDG1");
        ArataColoana("Consum", true);
        ArataColoana("CantReturnat", false);
        AratMeniu({"Preluare articole de pe comenzi clienti"}, true);
        SetCaption(fel.Caption);
        break;
    case 44:
    case 88:
    {
        bStocMed->SetVisible(true);
        String caption;
        // For subunit numbers 0 and 1 a type 44 title follows the view currently open, tested for
        // null first. From 2 upwards the title follows Supplying(), and types 44 and 88 are
        // treated alike.
        if (g_Subunitate() < 2)
            caption = t == 88 ? String("Stornare articole comandate catre subunitati")
                      : (ComandDB->ComandTable->CurrentView() &&
                         ComandDB->ComandTable->CurrentView()->Name() == "ViewMareCmdSubunit")
                          ? String("Comenzi catre subunitati")
                          : String("Comenzi de la subunitati");
        else
            caption = Supplying() ? "Comenzi de la subunitati" : "Comenzi catre subunitati";
        SetCaption(caption);
        for (const char *c : {"CantReturnat", "AdDim", "ProcDisc"})
            ArataColoana(c, false);
        BLansare->SetCaption("Preluare comenzi");
        BLansareDL->SetCaption("Preluare DL");
        // On an order coming from subunits the subunit is given, so both controls that could
        // change it are disabled and the source column is dropped from the reservations grid.
        if (m->isComandaDelaSubunitati())
        {
            BSubcareComanda->SetVisible(true);
            BSubunit->SetEnabled(false);
            bSubunitRezerv->SetEnabled(false);
            ArataColoana("SubunitSursa", false, GCmdRez);
        }
        CExportVUZ->SetVisible(k1("InterfataVUZ"));
        break;
    }
    case 53:
    {
        ext("ComandI", "ComandI1");
        const bool rep = m->ComandaReparatii();
        PIncludere->SetVisible(!rep);
        BLansare->SetVisible(!rep);
        BEtichete->SetVisible(!rep);
        // Needs two conditions: the order is not a repair, and DLCuLans is not 2. The neighbouring
        // buttons depend only on the first.
        BLansareDL->SetVisible(!rep && Constanta("DLCuLans") != 2);
        packingBtn->SetVisible(true);
        SetCaption(fel.Caption);
        TitluColoana("Termen", "Term.Exec");
        if (TQlvDBColumn *c = Col("Termen"))
            c->SetIsAutoComplete(true);
        TitluColoana("CantAcceptat", "Lansat");
        TitluColoana("AcceptUM1", "LansatUM1");
        for (const char *c : {"CantUM1", "Scadenta", "CantReturnat"})
            ArataColoana(c, false);
        AratMeniu({"Preluare articole de pe facturi de iesire"}, true);
        break;
    }
    case 57:
        TBRezStoc->SetCaption("2. Alocare stoc");
        BPart->SetCaption("Client");
        BSubunit->SetCaption("Subunitate");
        chkAreCarnetDoc->SetLeft(0);
        Panel2->SetVisible(false);
        ArataColoana("CantReturnat", true);
        // Custody orders turn the roles of the quantities around: the returned quantity is typed
        // in, while CantAcceptat shows the differences and is locked below.
        ColoanaReadOnly("CantReturnat", false);
        TitluColoana("DenObiect", "Ambalaje returnabile");
        TitluColoana("CantComandat", "Custodie");
        TitluColoana("CantAcceptat", "Diferente");
        ColoanaReadOnly("CantAcceptat", true);
        ArataColoana("Selectie", false);
        for (const char *c : {"Termen", "AdDim", "ProcDisc", "Rezervari", "CuLansare"})
            ArataColoana(c, false);
        ArataColoana("Termen", false, GCmdRez);
        TitluColoana("Den_Articol", "Ambalaje returnabile", GCmdRez);
        TitluColoana("RestAcceptat", "de Livrat", GCmdRez);
        TitluColoana("Rezervat", "in Custodie", GCmdRez);
        TitluColoana("DenObiect", "Ambalaje returnabile", LLivrTot);
        TitluColoana("Cant", "in Custodie", LLivrTot);
        BAddSpec->SetVisible(false);
        SetCaption(fel.Caption);
        break;
    case 60:
        ArataColoana("CantReturnat", false);
        BSubunit->SetEnabled(true);
        PanelNrDoc->SetEnabled(true);
        BMoneda->SetEnabled(false);
        PMoneda->SetEnabled(false);
        PStare->SetEnabled(false);
        // The same control now edits the destination subunit, so its caption changes with the
        // field to keep the two in step.
        BSubunit->SetDataField("SUBUNITDEST");
        BSubunit->SetCaption("Subunitate destinatie");
        SetCaption(fel.Caption);
        break;
    case 92:
        ext("COMANDSA", "COMANDSA1");
        BPart->SetCaption("&Client");
        for (TControl *c : {static_cast<TControl *>(bMail), static_cast<TControl *>(xFaraTransp),
                            static_cast<TControl *>(PAvans)})
            c->SetVisible(true);
        for (TControl *c : {static_cast<TControl *>(BEtichete), static_cast<TControl *>(BAnaliza),
                            static_cast<TControl *>(BAutoExped), static_cast<TControl *>(FaraFactura),
                            static_cast<TControl *>(cmbPrelucrareWMS)})
            c->SetVisible(false);
        // With OldTipComSA 4 the proforma button stays hidden; that same value makes
        // QlvDBEditFormShow display PGest for this type.
        BProforma->SetVisible(OldTipComSA != 4);
        for (const char *c : {"Consum", "Rezervari", "CodAnalizaNod", "DenUMCorelat", "PUCorelat", "DenUM1",
                              "AcceptUM1", "CantUM1", "PretUM1", "D1", "D2", "D3", "PretPromo"})
            ArataColoana(c, false);
        ArataColoana("CuLansare", true);
        TitluColoana("CuLansare", "Extern");
        ArataColoana("TIPLINIESA", true);
        SetCaption(fel.Caption);
        break;
    default:
        // A kind for which FelComanda has no caption keeps the one the window already has.
        if (!fel.Caption.isEmpty())
            SetCaption(fel.Caption);
        break;
    }
}

// ---- the first activation ----

void TFrmComenzi::Activate()
{
    TQlvDBEditForm::Activate();
    if (Activated || !ComandDB)
        return;
    // Set before the actions run, because they can open other windows and this one is activated
    // again when they close. Closing does not clear it in QlvDBEditFormClose, unlike
    // FArataPrimaData.
    Activated = true;
    QlvDBEditFormActivate(this);
}

// At most one of the opening actions runs, the first whose condition holds: hand-over note,
// planning, task invoice, FromMonetare, then partner request. Label printing is skipped only on
// the hand-over path, and OnComandaActivated is called after any path that ends normally.
void TFrmComenzi::QlvDBEditFormActivate(TObject *)
{
    TComandDB *m = Modul();
    // Only a type 53 order that already has a code is asked for its remainder. Any other order
    // gets 0, which fails the test below without a lookup.
    const double rest = TipDoc() == 53 && HI("CodComanda") > 0 ? GetRestDePredat(HI("CodComanda")) : 0;
    // "OpenNPInCmdInt": an internal order with products still to hand over opens on its hand-over note
    if (Constanta("OpenNPInCmdInt") == 1 && rest > 0)
        GenerareNotadepredare1Click(this);
    else
    {
        if (m->DinPlanificare)
        {
            // The destructor disables the Edit button when this block is left, after the save
            // below and even if that save throws. Disabling it before the save would not do, as
            // the save may enable the button again.
            struct Dezactiveaza
            {
                TQlvDBDefNavigatorToolbar *N;
                ~Dezactiveaza()
                {
                    if (N->BtnEdit())
                        N->BtnEdit()->SetEnabled(false);
                }
            } dez{Nav};
            if (Nav->BtnSave())
                Nav->BtnSave()->Click();
        }
        else if (m->FromTask && m->GenFactFromTask)
            FacturaPentruTask();
        else if (m->FromMonetare)
        {
            if (Nav->BtnSave())
                Nav->BtnSave()->Click();
        }
        else if (NeedCerePartenerul())
        {
            // A handler set in PosteazaClick replaces the standard posting of the click.
            if (PosteazaClick)
                PosteazaClick(BPart);
            else
                intrarifrm::PostClick(BPart);
        }
        // 6
        if (m->AutoPrint && ListeazaEticheteDL)
            ListeazaEticheteDL();
    }
    if (OnComandaActivated)
        OnComandaActivated(this);
}

// ---- closing ----

void TFrmComenzi::DoClose(TCloseAction &Action)
{
    // a client order whose launched lines' materials lack reservations stays open when the user says so
    try
    {
        if (ComandDB)
            CheckCmdLansRezStoc();
    }
    catch (const EAbort &)
    {
        // CheckCmdLansRezStoc signals the user's refusal with EAbort. Returning before the base
        // DoClose and the cleanup leaves the engines alive, which the still open window needs.
        // Other exceptions are not caught here.
        Action = caNone;
        return;
    }
    TQlvDBEditForm::DoClose(Action);
    if (ComandDB)
        QlvDBEditFormClose(this);
}

// Undoes QlvDBEditFormShow: the option is saved, the datasets are cut off from the window, and
// only then are the engines freed.
void TFrmComenzi::QlvDBEditFormClose(TObject *)
{
    TComandDB *m = Modul();
    // Written only when the panel was visible. Closing a kind of order that does not offer the
    // option therefore leaves the stored choice alone instead of overwriting it with 0.
    if (PIncludere->Visible())
    {
        TIniFile ini(FisierIni());
        ini.WriteInteger("ComandFrm", "AduFacturate", chkAduFacturate->Checked() ? 1 : 0);
    }
    if (m)
    {
        // These datasets belong to the module and can go on scrolling after the window is closed.
        // Their handlers go first, so that no scroll reaches an engine freed below.
        m->Livr->AfterScroll = nullptr;
        m->Comand1->AfterScroll = nullptr;
        m->LivrTot->AfterScroll = nullptr;
    }
    Elibereaza(DocArtObj);
    Elibereaza(DiscObj);
    Elibereaza(ViewIoArt1);
    Elibereaza(Livrari);
    Elibereaza(RezervareStoc);
    // the cost centres offered to the next window are all of them again
    if (CentreCostDB)
        CentreCostDB->CodCont = 0;
    // Lets the next DoShow run the whole setup again; without this the window would reappear with
    // its engines gone.
    FArataPrimaData = false;
    // Clears the link only if it still points here, so a different window that has registered
    // itself in the meantime keeps its place.
    if (m && m->EditForm == this)
        m->EditForm = nullptr;
}

// Centres both controls by halving the spare width: a 100 wide button on an 800 wide panel lands
// at 350. The null tests cover a resize that arrives before the controls exist.
void TFrmComenzi::QlvDBEditFormResize(TObject *)
{
    if (TComplexe && bShowRez)
        bShowRez->SetLeft((TComplexe->Width() - bShowRez->Width()) / 2);
    if (PTop && PCenter)
        PCenter->SetLeft((PTop->Width() - PCenter->Width()) / 2);
}

void TFrmComenzi::PCChange(TObject *)
{
    TComandDB *m = Modul();
    if (!m)
        return;
    // Changing the page saves pending edits, the header before the lines, so that a new order
    // exists before its lines are written. If a Post throws, the page selection below is not
    // reached.
    for (TDataSet *d : {static_cast<TDataSet *>(m->ComandTable), static_cast<TDataSet *>(m->Comand1)})
        if (d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
            d->Post();
    if (PC->ActivePage() != TBRezStoc)
        return;
    // Starts as a guess that every line is to be launched, and the loop tries to disprove it. Type
    // 57 and an order without lines start at false and so open the simple page.
    bool numaiProductie = TipDoc() != 57 && m->Comand1->Active() && !m->Comand1->IsEmpty();
    if (numaiProductie)
    {
        TDataSet *l = m->Comand1;
        // Walks from the last line upwards and stops at the first one not marked for launching.
        // CuLansare values 1, 1, 0 end at once with TSSimple; 1, 1, 1 reach the top and give
        // TSComplexe. A missing field counts as not marked. The current line stays where the walk
        // stopped.
        for (l->Last(); !l->Bof(); l->Prior())
        {
            TField *f = l->FindField("CuLansare");
            if (!f || f->AsInteger() == 0)
            {
                numaiProductie = false;
                break;
            }
            // Ends the walk on the first record instead of relying on a further Prior to raise
            // Bof.
            if (l->RecNo() <= 1)
                break;
        }
    }
    PCRez->SetActivePage(numaiProductie ? TSComplexe : TSSimple);
}

// ---- shared document context and child settings ----

void TFrmComenzi::SetCommonInfo()
{
    TQlvDBEditForm::SetCommonInfo();
    // Without an open header there is nothing to publish, so the order values below keep what they
    // held before.
    if (!Antet() || !Antet()->Active())
        return;
    Qlv_CodDoc = HI("CodComanda");
    Qlv_TipDoc = int32_t(HI("TipDoc"));
    // Each kind fills only the values it has: types 8, 18 and 57 a partner, 43 and 53 a store, 44
    // and 60 a subunit. The rest are not cleared, and types outside the list set only the common
    // values around this switch.
    switch (TipDoc())
    {
    case 8:
    case 18:
    case 57:
        Qlv_Part = HI("Partener");
        Qlv_Pers = HI("Agent");
        Qlv_Beneficiar = BPart->Text();
        break;
    case 43:
        Qlv_Gest = HI("CodGest");
        Qlv_Pers = HI("Agent");
        Qlv_Beneficiar = BGestCmd->Text();
        break;
    case 44:
    case 60:
        Qlv_Subunit = HI("SubunitSursa");
        Qlv_Beneficiar = BSubunit->Text();
        break;
    case 53:
        Qlv_Gest = HI("CodGest");
        Qlv_Beneficiar = BGestCmd->Text();
        break;
    default:
        break;
    }
    Qlv_ObiecteTbl = "Comanda1";
    Qlv_ObiecteFDoc = "CodObiect";
    Qlv_CodObiecteTbl = "CODCOMANDA";
    Qlv_SubunitateDoc = HI("Subunitatea");
}

// The base class reads first, then the speed buttons, if there are any. WriteChild keeps the same
// order, so a change to one of the two should be matched in the other.
void TFrmComenzi::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    if (SpeedBtnObj)
        SpeedBtnObj->ReadChild(this);
}

void TFrmComenzi::WriteChild()
{
    TQlvDBEditForm::WriteChild();
    if (SpeedBtnObj)
        SpeedBtnObj->WriteChild(this);
}
