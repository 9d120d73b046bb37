// The input document window: the rest of its structure, its creation and destruction, the shared form context,
// the enabling of a control's children and the small editability rules the other handlers ask.
#include "documents/inputs/IntrariFrm.h"

#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/obligations/Scadente.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Permissions.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "assets/ParcAutoDB.h"
#include "documents/ControaleDoc.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/DelegatiFrm.h"
#include "nomenclatures/FrmArticol.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/LocatiiDB.h"
#include "nomenclatures/LocatiiFrm.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "nomenclatures/NProiectSecDB.h"
#include "pricing/DiscUnit.h"
#include "retail/bcs/InterfataBCS.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

using namespace intrarifrm;

namespace
{
// Takes the pointer by reference, so the caller's own variable becomes null. Deleting null does
// nothing, which lets the destruction code call this for objects that were not created.
template <class T> void Elibereaza(T *&p)
{
    delete p;
    p = nullptr;
}
} // namespace

// The controls the window's life, page rules and navigator work with, beside those of the first share.
void TFrmIntrari::CreeazaControaleDoc()
{
    // Creates controls, then data sources, menus and lookups, and wires the events last. The
    // parents used here (PTop, TbReceptie, PBottDoc1, PScadente and others) must exist already.
    // The window owns what it creates with itself as owner, so these are not freed one by one in
    // QlvDBEditFormDestroy.
    QlvDBDefNavigatorToolbar1 = new TQlvDBDefNavigatorToolbar(this);
    QlvDBDefNavigatorToolbar1->SetName("QlvDBDefNavigatorToolbar1");
    QlvDBDefNavigatorToolbar1->SetParent(PTop);
    QlvDBDefNavigatorToolbar1->SetAlign(alRight);
    QlvDBDefNavigatorToolbar1->SetWidth(152);
    QlvDBDefNavigatorToolbar1->SetDataSource(MainSource());
    QlvDBDefNavigatorToolbar1->BeforeOperation = [this](TComponent *o, TQlvDBNavigatorOperation op)
    { QlvDBDefNavigatorToolbar1BeforeOperation(o, op); };
    QlvDBDefNavigatorToolbar1->AfterOperation = [this](TComponent *o, TQlvDBNavigatorOperation op)
    { QlvDBDefNavigatorToolbar1AfterOperation(o, op); };
    PTop->SetHeight(66);
    ChkBlocat = Bifa(this, PTop, "ChkBlocat", "Blocat", "Blocat", 8, 26, 80);
    ChkAnulat = Bifa(this, PTop, "ChkAnulat", "Anulat", "Anulat", 96, 26, 80);
    BJurnal = Buton(this, PTop, "BJurnal", "&jurnal", 470, 32, 60);
    BJurnal->OnClick = [this](TObject *s) { BJurnalClick(s); };
    BQuelvar = Buton(this, PTop, "BQuelvar", "Quelvar", 536, 32, 70);
    BLink = Buton(this, PTop, "BLink", "Legaturi", 612, 32, 70);
    BWiz = Buton(this, PTop, "BWiz", "Wizard", 688, 32, 60);

    PIntrastat = Panou(this, PTopDoc1C, "PIntrastat", "Intrastat", 210, 122, 116, 26);
    PCursNIR = Panou(this, TbReceptie, "PCursNIR", "Curs NIR", 0, 0, 120, 26);
    PCursNIR->SetAlign(alBottom);
    PSuplimente = Panou(this, TbReceptie, "PSuplimente", String(), 0, 0, 1000, 34);
    PSuplimente->SetAlign(alBottom);
    PeClase = Bifa(this, PSuplimente, "PeClase", "Clase", "SCHIMB", 8, 6, 70);
    // The handler can refuse the change through the last parameter. It receives a plain yes or no:
    // only cbChecked counts as yes, so a greyed state is passed as no.
    PeClase->OnChanging = [this](TObject *s, TCheckBoxState, TCheckBoxState n, bool &a)
    { PeClaseChanging(s, n == cbChecked, a); };
    PSupl = Panou(this, PSuplimente, "PSupl", String(), 0, 0, 200, 30);
    PSupl->SetVisible(false);
    PDezasamblare = Panou(this, TbReceptie, "PDezasamblare", "Dezasamblare", 0, 0, 1000, 30);
    PDezasamblare->SetAlign(alBottom);
    PNMVS = Panou(this, TbReceptie, "PNMVS", "Verificare medicamente", 0, 0, 1000, 24);
    PNMVS->SetAlign(alBottom);
    BModiPret = Buton(this, PBottDoc1, "BModiPret", "Modif. pret", 602, 58, 44);
    PopUpTipModiPret = new TPopupMenu(this);
    PopUpTipModiPret->SetName("PopUpTipModiPret");
    // Both menu entries lead to DoModiPret and differ only by the argument: 0 for all units, 1 for
    // the units on the current reception.
    Meniu(this, PopUpTipModiPret, "Preturiledintoategestiunile1", "afectez preturile din gestiunile ...")->OnClick =
        [this](TObject *) { DoModiPret(0); };
    Meniu(this, PopUpTipModiPret, "doarpreturilegestiunilordepeNIRulcurent1",
          "afectez  doar preturile gestiunilor de pe NIR-ul curent ")
        ->OnClick = [this](TObject *) { DoModiPret(1); };
    BModiPret->OnClick = [this](TObject *)
    {
        // The menu opens under the button: the point (0, height) is the button's lower left
        // corner, turned into screen coordinates.
        const TPoint p = BModiPret->ClientToScreen(TPoint(0, BModiPret->Height()));
        PopUpTipModiPret->Popup(p.X, p.Y);
    };
    cFaraPlata = Bifa(this, PScadente, "cFaraPlata", "Fara plata", "ExclusPlata", 100, 26, 90);
    CAutoFacturare = Bifa(this, PScadente, "CAutoFacturare", "Autofactura", "Autofacturare", 4, 4, 100);
    LAutoFacturare = Eticheta(this, PScadente, "LAutoFacturare", "Autofact.", 196, 28, 60);
    BContract = Buton(this, PBottDoc1, "BContract", "Contract", 384, 84, 80);
    BTransportator = Buton(this, PBottDoc1, "BTransportator", "Transportator", 468, 84, 100);
    modificaObsBtn = Buton(this, PBottDoc1, "modificaObsBtn", "...", 378, 4, 20);
    // The button sits beside the notes and only forwards the click, as do the other buttons here
    // whose handlers are methods of the window.
    modificaObsBtn->OnClick = [this](TObject *s) { modificaObsBtnClick(s); };
    // the delegate is chosen by clicking the shipping panel or its delegate line
    PDelegat->OnClick = [this](TObject *s) { BDelegatClick(s); };
    Panel32->OnClick = [this](TObject *s) { BDelegatClick(s); };
    LPreluatDVI = Eticheta(this, PBottDoc1, "LPreluatDVI", "preluat pe DVI", 4, 90, 120);
    LPreluatDVI->SetVisible(false);
    LDimensiuni = Eticheta(this, PBottDoc1, "LDimensiuni", "Dimensiuni", 130, 90, 80);
    PETransp = Panou(this, PBottDoc1, "PETransp", "e-Transport", 4, 84, 120, 24);
    PET = Panou(this, PTop, "PET", "UIT", 754, 32, 80, 26);
    PSoldDoc = Panou(this, PPlati, "PSoldDoc", String(), 280, 4, 200, 30);
    bPrelCantar = Buton(this, PCantar, "bPrelCantar", "Cantar", 2, 2, 54);
    bPrelBCAR = Buton(this, PCantar, "bPrelBCAR", "BCAR", 58, 2, 54);
    // Both weighing buttons start hidden and must be shown by whoever finds them usable.
    for (TQlvGlassButton *b : {bPrelCantar, bPrelBCAR})
        b->SetVisible(false);
    PLTipFact = Panou(this, PTopDoc1C, "PLTipFact", String(), 210, 150, 116, 20);
    PLTipFact->SetVisible(false);
    LTipFact = Eticheta(this, PLTipFact, "LTipFact", String(), 2, 2, 110);
    BPrintCustodie = Buton(this, PBottDoc1, "BPrintCustodie", "Custodie", 572, 84, 80);
    BPrintCustodie->SetVisible(false);
    bPrintNotaCantar = Buton(this, PBottDoc1, "bPrintNotaCantar", "Nota cantar", 656, 84, 80);
    bPrintNotaCantar->SetVisible(false);
    PColete = Panou(this, PBottDoc1, "PColete", "Colete", 740, 84, 120, 24);
    PColete->SetVisible(false);
    Buton(this, PColete, "bColete", "Colete", 2, 1, 116)->OnClick = [this](TObject *s) { bColeteClick(s); };
    LDataStart = Eticheta(this, PScadente, "LDataStart", "Data start", 4, 52, 60);
    RDataStart = doccontrole::Camp(this, PScadente, "RDataStart", "DataRefScad", 66, 48, 90);
    // The two controls have different classes, and an initializer list needs one element type,
    // hence the casts to the common base.
    for (TControl *c : {static_cast<TControl *>(LDataStart), static_cast<TControl *>(RDataStart)})
        c->SetVisible(false);
    // the reception page's commands, in a bar under the stock lines
    auto *comenziNir = Panou(this, TbReceptie, "PComenziNir", String(), 0, 0, 1000, 30, alBottom);
    // The buttons are placed in one row from left to right, each left edge after the previous
    // button's end: 4 + 24 leaves 2 pixels before the one at 30. A new button means shifting those
    // after it.
    bAddNIR = Buton(this, comenziNir, "bAddNIR", String(), 4, 2, 24);
    BDelNIR = Buton(this, comenziNir, "BDelNIR", String(), 30, 2, 24);
    bAddNirStoc = Buton(this, comenziNir, "bAddNirStoc", "&+", 60, 2, 30);
    BDelNirStoc = Buton(this, comenziNir, "BDelNirStoc", "&-", 92, 2, 30);
    BRepartizareGest = Buton(this, comenziNir, "BRepartizareGest", "Pe &gestiuni implicite", 128, 2, 150);
    BPerisab = Buton(this, comenziNir, "BPerisab", "Perisabilitati", 282, 2, 100);
    BSerii = Buton(this, comenziNir, "BSerii", "Serii", 386, 2, 80);
    bAddNIR->OnClick = [this](TObject *s) { bAddNIRClick(s); };
    BDelNIR->OnClick = [this](TObject *s) { BDelNIRClick(s); };
    bAddNirStoc->OnClick = [this](TObject *s) { bAddNirStocClick(s); };
    BDelNirStoc->OnClick = [this](TObject *s) { BDelNirStocClick(s); };
    BRepartizareGest->OnClick = [this](TObject *s) { BRepartizareGestClick(s); };
    BPerisab->OnClick = [this](TObject *s) { BPerisabClick(s); };
    BSerii->OnClick = [this](TObject *s) { BSeriiClick(s); };
    CreeazaButoaneListare();
    CreeazaComenziCantar();
    CreeazaComenziInformatii();
    LNir->OnEditButtonClick = [this](TObject *s) { LNirEditButtonClick(s); };
    LNirStoc->OnEditButtonClick = [this](TObject *s) { LNirStocEditButtonClick(s); };
    PopupPretOrig = new TPopupMenu(this);
    PopupPretOrig->SetName("PopupPretOrig");

    // the speed buttons the user fills with the add menus' commands
    auto *bara = dynamic_cast<TWinControl *>(FindComponent("PButoane"));
    PBtn = new TQlvNetscapeToolbar(this);
    PBtn->SetName("PBtn");
    PBtn->SetParent(bara);
    PBtn->SetBounds(256, 0, 400, 30);
    // Makes SpeedBtn1 to SpeedBtn6, all hidden. The names are built from the index, and the
    // toolbar holding them is later handed to TSpeedBtnObj.
    for (int i = 1; i <= 6; ++i)
    {
        auto *b = new TQlvTouchButton(this);
        b->SetName("SpeedBtn" + IntToStr(i));
        b->SetParent(PBtn);
        b->SetHeight(26);
        b->SetVisible(false);
    }

    // the price grid of the delivery notes an invoice of notes takes (shown by the price commands)
    LPUAviz = new TQlvDBGrid(this);
    // Reads the same source as the article lines, so both views share one current record and no
    // second dataset has to be kept in step.
    LPUAviz->SetName("LPUAviz");
    LPUAviz->SetParent(TbDoc);
    LPUAviz->SetAlign(alClient);
    LPUAviz->SetVisible(false);
    LPUAviz->SetDataSource(DsIntrari1);

    DsLivr1 = Sursa(this, "DsLivr1");
    DsDVI = Sursa(this, "DsDVI");
    // the import kind of the customs declaration, not a header column
    DVOT->SetDataSource(DsDVI);
    DVOT->SetDataField("TipImport");
    DSDezasamblari = Sursa(this, "DSDezasamblari");
    DSSuplim = Sursa(this, "DSSuplim");
    DsObligPIF = Sursa(this, "DsObligPIF");
    // These two stay without a dataset until QlvDBEditFormCreate looks up the extension tables in
    // the module.
    DsIntrariF = new TDataSource(this);
    DsIntrariF->SetName("DsIntrariF");
    DsIntrariAE = new TDataSource(this);
    DsIntrariAE->SetName("DsIntrariAE");

    PopupTVA = new TPopupMenu(this);
    PopupTVA->SetName("PopupTVA");
    // The three captions are provisional: QlvDBEditFormCreate writes the percentages into them and
    // hides the entries whose rate is 0.
    FortareTVA1 = Meniu(this, PopupTVA, "FortareTVA1", "Fortare TVA");
    FortareTVA2 = Meniu(this, PopupTVA, "FortareTVA2", "Fortare TVA");
    FortareTVAz1 = Meniu(this, PopupTVA, "FortareTVAz1", "Fortare TVA");
    ImportdinSABLON1 = Meniu(this, PopUpAdd, "ImportdinSABLON1", "Import din SABLON");
    ImportdinSABLON1->OnClick = [this](TObject *s) { ImportdinSABLON1Click(s); };
    AnularelegaturaBCAR1 = Meniu(this, PopUpAdd, "AnularelegaturaBCAR1", "Anulare legatura BCAR");
    AnularelegaturaBCAR1->OnClick = [this](TObject *s) { AnularelegaturaBCAR1Click(s); };
    ImportArtIesiri1 =
        Meniu(this, PopUpAdd, "ImportArtIesiri1", "Import articole de pe facturi si avize de iesire");
    ImportArtTransferuri1 = Meniu(this, PopUpAdd, "ImportArtTransferuri1", "Import articole de pe transferuri");
    ImportdinformatXLS1 = Meniu(this, PopUpAdd, "ImportdinformatXLS1", "Import din format XLS");
    Generareaviz1 = Meniu(this, PopUpAdd, "Generareaviz1", "Generare aviz");
    PopupLink = new TPopupMenu(this);
    PopupLink->SetName("PopupLink");
    ViewTables = Meniu(this, PopupLink, "ViewTables", "Tabele Quelvar");
    ViewTables->OnClick = [this](TObject *s) { ViewTablesClick(s); };
    SalvareSABLONnou1 = Meniu(this, PopupLink, "SalvareSABLONnou1", "Salvare SABLON");
    SalvareSABLONnou1->OnClick = [this](TObject *s) { SalvareSABLONnou1Click(s); };
    PopupQuelvar = new TPopupMenu(this);
    PopupQuelvar->SetName("PopupQuelvar");
    Salvareintermediara1 = Meniu(this, PopupQuelvar, "Salvareintermediara1", "Salvare intermediara");
    Salvareintermediara1->OnClick = [this](TObject *s) { Salvareintermediara1Click(s); };
    SalvareDate = Meniu(this, PopupQuelvar, "SalvareDate", "Salvare de avarie");
    SalvareDate->OnClick = [this](TObject *s) { SalvareDateClick(s); };
    Restaurare = Meniu(this, PopupQuelvar, "Restaurare", "Restaurare stare avarie");
    Restaurare->OnClick = [this](TObject *s) { RestaurareClick(s); };

    // The first handler can refuse to leave a page through its reference parameter; the second
    // runs once the page has changed.
    PCIntrari->OnChanging = [this](TObject *s, bool &a) { PCIntrariChanging(s, a); };
    PCIntrari->OnChange = [this](TObject *s) { PCIntrariChange(s); };
    DsIntrari1->OnDataChange = [this](TObject *s, TField *f) { DsIntrari1DataChange(s, f); };
    OnDataChange = [this](TObject *s, TField *f) { BaseDSDataChange(s, f); };
    OnRecordChanged = [this](TObject *s) { BaseDSRecordChanged(s); };
    OnStateChange = [this](TObject *s) { BaseDSStateChange(s); };
    DCBank = new TQlvDBDataConnection(this);
    DCBank->SetName("DCBank");
    DCBank->AutoConnect = false;
    // the internal orders, their lines, the car-service orders and the partner's contract lines: shared lookup
    // views filtered by the module's variables before each search
    auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    // Builds a lookup over one view of the shared ProiectSecDB module, the view being chosen by a
    // pointer to member. The inner function copies View because it outlives this call, while the
    // outer one captures by reference and is used only inside this method.
    auto vedere = [&](const char *Nume, TQlvDBDataViewInfo *TProiectSecDB::*View)
    {
        return new TCardLookup<TProiectSecDB>(this, Nume, ProiectSecDB, &TProiectSecDB::Make, principala,
                                              [View](TProiectSecDB *m) { return m->*View; });
    };
    DCCmdInt1 = vedere("DCCmdInt1", &TProiectSecDB::ViewMicCIActive);
    DCCmdInt = vedere("DCCmdInt", &TProiectSecDB::ViewMicCIActiveC);
    DCDocs = vedere("DCDocs", &TProiectSecDB::ViewMicDocLink);
    DCContr = vedere("DCContr", &TProiectSecDB::VLiniiContrF);
    // The last function creates the card window for the chosen record; it receives the owner and
    // runs only when called.
    DCDelegati = new TCardLookup<TDelegatiDB>(
        this, "DCDelegati", DelegatiDB, &TDelegatiDB::Make, principala, [](TDelegatiDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmDelegati(o); });
    // Stand-in: TParcAutoFrm (vehicle card): the vehicles are chosen, their card does not open
    DCParcAuto = new TCardLookup<TParcAutoDB>(this, "DCParcAuto", ParcAutoDB, &TParcAutoDB::Make, principala,
                                              [](TParcAutoDB *m) { return m->ViewMic; });
    DCAvans = new TCardLookup<TArticoleDB>(
        this, "DCAvans", ArticoleDB, &TArticoleDB::Make, principala, [](TArticoleDB *m) { return m->ViewMicAvans; },
        [](TComponent *o) -> TComponent * { return new TFrmArticol(o); });
    auto *gest = new TCardLookup<TDBGest>(
        this, "DCGest", DBGest, &TDBGest::Make, principala, [](TDBGest *g) { return g->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    // Set through the typed local pointer before the lookup is stored in the member, so the
    // window's settings are applied whenever the view connects.
    gest->DupaConectare = [this](TDataSet *v) { DCGestConnect(v); };
    DCGest = gest;
    DCProdComp = new TQlvDBDataConnection(this);
    DCProdComp->SetName("DCProdComp");
    DCProdComp->AutoConnect = false;
    DCProdComp->OnConnect = [this](TObject *) { DCProdCompConnect(); };
    // The grid column takes its choices from the lookup just created, so this has to follow the
    // creation. A grid without the column is left as it is.
    if (TQlvDBColumn *c = Coloana(LNir, "Gest"))
        c->SetLookupSource(DCGest);
    auto *tipCont = new TCardLookup<TDBIOArt>(
        this, "DCTipCont", DBIOArt, &TDBIOArt::Make, principala, [](TDBIOArt *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmIOArt(o); });
    tipCont->DupaConectare = [this](TDataSet *v) { DCTipContConnect(v); };
    DCTipCont = tipCont;
    if (TQlvDBColumn *c = Coloana(LNirStoc, "CodIOArt"))
        c->SetLookupSource(DCTipCont);
    auto *locatii = new TCardLookup<TDBLocatii>(
        this, "DsLocatiiGest", DBLocatii, &TDBLocatii::Make, principala,
        [](TDBLocatii *m) { return m->ViewMicLocatii; }, [](TComponent *o) -> TComponent * { return new TFrmLocatii(o); });
    // The search hook belongs to the view's properties, which can be asked for only once there is
    // a view; that is why it is attached on connection. A view without such properties goes
    // without the hook.
    locatii->DupaConectare = [this](TDataSet *v)
    {
        if (TQlvDBDataViewProps *p = GetDataViewProps(v))
            p->BeforeShowSearch = [this](TObject *, TDataSet *) { OnBeforeShowLocatiiGest(); };
    };
    DsLocatiiGest = locatii;
    if (TQlvDBColumn *c = Coloana(LNirStoc, "CodLocatie"))
        c->SetLookupSource(DsLocatiiGest);
    BPart->OnClick = [this](TObject *s) { BPartClick(s); };
    BPart->OnComeback = [this](TObject *s) { BPartComeback(s); };
    // The two handlers work as a pair: the click keeps the present producing unit, and the
    // comeback compares it with the chosen one. Wiring only the second would compare with a stale
    // value.
    BGestProd->OnClick = [this](TObject *s) { BGestProdClick(s); };
    BGestProd->OnComeback = [this](TObject *s) { BGestProdComeback(s); };
    BCodFiscal->OnClick = [this](TObject *s) { BCodFiscalClick(s); };
    BMoneda->OnClick = [this](TObject *s) { BMonedaClick(s); };
    BMoneda->OnComeback = [this](TObject *s) { BMonedaComeback(s); };
    BMoneda->OnTextChange = [this](TObject *s) { BMonedaTextChange(s); };
    bAddArt->OnClick = [this](TObject *s) { bAddArtClick(s); };
    BTermen->OnClick = [this](TObject *s) { BTermenClick(s); };
    DsObligPIF->OnDataChange = [this](TObject *s, TField *f) { DsObligPIFDataChange(s, f); };
    BDiscount->OnClick = [this](TObject *s) { BDiscountClick(s); };
    // One handler serves all three rates and receives the clicked entry as sender, which is what
    // can tell them apart.
    for (TMenuItem *i : {FortareTVA1, FortareTVA2, FortareTVAz1})
        i->OnClick = [this](TObject *s) { FortareTVA1Click(s); };
    // OnDataChange follows field changes and gets the field, while the record handler gets only
    // the source. The sources of receptions, stock lines and shipping totals are wired with the
    // same two kinds of handler.
    DsIntrari1->SetOnRecordChanged([this](TObject *s) { DsIntrari1RecordChanged(s); });
    DsNIR->OnDataChange = [this](TObject *s, TField *f) { DsNIRDataChange(s, f); };
    DsNIR->SetOnRecordChanged([this](TObject *s) { DsNIRRecordChanged(s); });
    DsNirStoc->SetOnRecordChanged([this](TObject *s) { DsNirStocRecordChanged(s); });
    DsNirStoc->OnDataChange = [this](TObject *s, TField *f) { DsNirStocDataChange(s, f); };
    DsLivr->OnDataChange = [this](TObject *s, TField *f) { DsLivrDataChange(s, f); };
    DsLivrTot->SetOnRecordChanged([this](TObject *s) { DsLivrTotRecordChanged(s); });
    DsLivrTot->OnDataChange = [this](TObject *s, TField *f) { DsLivrTotDataChange(s, f); };
    LLivrTot->OnDeleteSelected = [this](TDataSource *d) { DeleteLLivrTot(d); };
    LNirStoc->OnDeleteSelected = [this](TDataSource *d) { DeleteLNirStoc(d); };
    LArtDoc->OnEditButtonClick = [this](TObject *s) { LArtDocEditButtonClick(s); };
    LArtDoc->OnDeleteSelected = [this](TDataSource *d) { DeleteLArtDoc(d); };
    LArtDoc->OnBeforeUpdateData = [this](TObject *s, String &t) { LArtDocBeforeUpdateData(s, t); };
    LArtDoc->OnErrorUpdateData = [this](TObject *s, String &t) { LArtDocErrorUpdateData(s, t); };
    LArtDoc->CanStartAutocomplete = [this](TObject *s, bool &c) { StartAutocomplete(s, c); };
    LArtDoc->OnCheckAutoCompleteCol = [this](TObject *s, bool &c) { CheckCanAutoCompleteCol(s, c); };
    LArtDoc->AfterLineCompleted = [this](TQlvDBColumn *) { AfterLineCompleted(LArtDoc); };
    RCurs->OnEnter = [this](TObject *s) { RCursEnter(s); };
    RCurs->OnKeyPress = [this](TObject *s, char16_t &k) { RCursKeyPress(s, k); };
    RCurs->OnKeyDown = [this](TObject *s, uint16_t &k, TShiftState sh) { RCursKeyDown(s, k, sh); };
    DsDVI->OnDataChange = [this](TObject *s, TField *f) { DsDVIDataChange(s, f); };
    LArtDoc->OnDataDblClick = [this](TObject *s, int, int) { LArtDocDblClick(s); };
    Facturareavans1->OnClick = [this](TObject *s) { Facturareavans1Click(s); };
    PopupNirStoc->OnPopup = [this](TObject *s) { PopUpNirstocPopup(s); };
    // the title buttons of the stock lines' columns
    for (auto [camp, comanda] :
         {std::pair<const char *, void (TFrmIntrari::*)(TObject *)>{"CodIOArt", &TFrmIntrari::LNirStocColumns3TitleButtonClick},
          {"Valoare", &TFrmIntrari::LNirStocColumns6TitleButtonClick},
          {"CodLocatie", &TFrmIntrari::LNirStocColumns11TitleButtonClick},
          {"UM2", &TFrmIntrari::LNirStocColumns15TitleButtonClick},
          {"D2", &TFrmIntrari::LNirStocColumns15TitleButtonClick},
          {"D3", &TFrmIntrari::LNirStocColumns15TitleButtonClick},
          {"SerieLot", &TFrmIntrari::LNirStocColumns15TitleButtonClick},
          {"PUVANZARE", &TFrmIntrari::LNirStocColumns26TitleButtonClick}})
        if (TQlvDBColumn *c = Coloana(LNirStoc, camp))
            c->OnTitleButtonClick = [this, comanda](TObject *s) { (this->*comanda)(s); };
    // Kept out of the table above because ActualizeazaPUVAL takes no sender and so does not fit
    // the pointer type.
    if (TQlvDBColumn *c = Coloana(LNirStoc, "Supliment"))
        c->OnTitleButtonClick = [this](TObject *) { ActualizeazaPUVAL(); };
    // the article grid: colours, the order reference and the title commands over all lines
    LArtDoc->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *col, uint32_t Stare, bool &)
    {
        // Stare is a bit set with gdSelected as the bit position. The cell counts as selected only
        // while the grid has the focus, so a selected row is drawn as an ordinary one when the
        // user works elsewhere.
        LArtDocDrawACell(c, dynamic_cast<TQlvDBColumn *>(col),
                         (Stare & (1u << gdSelected)) != 0 && LArtDoc->Focused());
    };
    // Same scheme as for the stock lines: a column not found in the grid leaves its command
    // unattached.
    for (auto [camp, comanda] :
         {std::pair<const char *, void (TFrmIntrari::*)(TObject *)>{"PU", &TFrmIntrari::LArtDocColumns5TitleButtonClick},
          {"TVA", &TFrmIntrari::LArtDocColumns7TitleButtonClick},
          {"CodCentru", &TFrmIntrari::LArtDocColumns17TitleButtonClick}})
        if (TQlvDBColumn *c = Coloana(LArtDoc, camp))
            c->OnTitleButtonClick = [this, comanda](TObject *s) { (this->*comanda)(s); };
    // the article grid's menu: the current line's unit, account and associated article, its price history
    PopupGrila = new TPopupMenu(this);
    PopupGrila->SetName("PopupGrila");
    // The handler runs before the menu appears, so the entries with a trailing colon can be
    // completed for the current line.
    PopupGrila->OnPopup = [this](TObject *s) { PopupGrilaPopup(s); };
    xGestiune = Meniu(this, PopupGrila, "xGestiune", "Gestiune: ");
    xCont = Meniu(this, PopupGrila, "xCont", "Cont:");
    xArt = Meniu(this, PopupGrila, "xArt", "Articol asociat: ");
    xGestiune->OnClick = [this](TObject *s) { xGestiuneClick(s); };
    xArt->OnClick = [this](TObject *s) { xArtClick(s); };
    Meniu(this, PopupGrila, "Pretintrare1", "Urmarire pret intrare")->OnClick = [this](TObject *s)
    { Pretintrare1Click(s); };
    LArtDoc->SetPopupMenu(PopupGrila);
    if (TQlvDBColumn *c = Coloana(LPUAviz, "PU"))
        c->OnTitleButtonClick = [this](TObject *s) { LPUAvizColumns4TitleButtonClick(s); };
    if (DSDezasamblari)
        DSDezasamblari->OnDataChange = [this](TObject *s, TField *f) { DSDezasamblariDataChange(s, f); };
    // These groups come after the panels, sources and menus above, so they can rely on them.
    CreeazaComenziOferte(); // inp131
    CreeazaLookupAntet(); // i131
    CreeazaComenziETransport(); // i131
    CreeazaComenziDezasamblare(); // i131
}

// ---- creation ----

void TFrmIntrari::QlvDBEditFormCreate(TObject *)
{
    // Publishes the window, reads the settings and ties the window to the module: handlers,
    // accelerator and shared context. CreeazaControaleDoc must have run, because the toolbar, the
    // menus and the sources are used here.
    FrmIntrari = this;
    TIntrariDB *m = Modul();
    DataProd = int32_t(Constanta("DataProd"));
    StornoAvize = Constanta("StornoAvize") == 1;
    ZileAchiz = int32_t(Constanta("ZileAchiz"));
    ContFactAsteptare = int32_t(Constanta("CContFactAsteptare"));
    CheckFurnizorFaraRO = Constanta("CheckFurnizorFaraRO", 1) == 1;

    // Links the hidden speed buttons with the commands of the add menu; ReadChild and WriteChild
    // pass through this object.
    SpeedBtnObj = new TSpeedBtnObj(PBtn, PopUpAdd, BAddSpec, nullptr);
    // The right is inverted: without MODIFAVINTRSUBUNIT the notes between subunits are read-only.
    AvizSubReadOnly = !AccesGranted("MODIFAVINTRSUBUNIT");
    UMSpecObj = new TRelatieUMSpecObj(m->NirStoc, "CantNir", "CantUM1");
    ViewIoArt1 = new TIoArt1LunaView();

    // The module's dataset now calls into this window, so the handler has to be taken off before
    // the window is gone; QlvDBEditFormDestroy does it.
    m->Intrari1->AfterScroll = [this](TDataSet *d) { Intrari1AfterScroll(d); };
    // Marks this window as the one serving the module. QlvDBEditFormDestroy checks the mark before
    // it touches anything in the module.
    m->IntrEditForm = this;
    // The module may still hold the accelerator of an earlier window; it is freed before its
    // pointer is overwritten.
    delete m->Accelerator;
    m->Accelerator = new TAcceleratorObj(this, QlvDBDefNavigatorToolbar1);
    // The hook belongs to the accelerator just made, so the two have to be replaced and removed
    // together.
    if (Application)
        Application->OnMessage = m->Accelerator->MessageHook();

    BWiz->SetVisible(AccesImportDate);

    ScadenteAutomate = Constanta("ScadenteAutomateIntr") == 1;
    ConstCanEditPUMAximal = Constanta("CanEditPUMaximal") == 1;
    LegaturaCmdF = Constanta("LegaturaCmdF") == 1;
    LegaturaCmdIntrProd = Constanta("LegaturaCmdIntrProd") == 1;
    ContServtransp = int32_t(Constanta("ContInregTransp"));
    CerePretInreg = Constanta("CerePretInreg") == 1;
    // The module gets the same value, so that window and module decide alike about automatic due
    // dates.
    m->ScadenteAutomate = ScadenteAutomate;

    // Called after the mark and the accelerator are set; it fills the context from the header when
    // the header is open.
    SetCommonInfo();
    if (m->FromRaportareTouch)
    {
        // The transparency is set to 0 before blending is switched on, so the window turns fully
        // transparent at once, without a visible step. The touch reporting thus works through a
        // window the user does not see.
        SetAlphaBlendValue(0);
        SetAlphaBlend(true);
        Repaint();
    }
    // A rate of 19 gives the caption "Fortare TVA 19 %"; a rate of 0 hides the entry.
    for (auto [item, simbol] : {std::pair{FortareTVA1, "ProcTVAReg"}, std::pair{FortareTVA2, "ProcTVAReg2"},
                                std::pair{FortareTVAz1, "ProcTVAMin"}})
    {
        const double p = ConstantaFloat(simbol);
        item->SetCaption("Fortare TVA " + FloatToStr(p) + " %");
        item->SetVisible(p != 0);
    }
    // the extension tables of invoices and delivery notes, when the module has them
    DsIntrariF->SetDataSet(dynamic_cast<TDataSet *>(m->FindComponent("IntrariF")));
    DsIntrariAE->SetDataSet(dynamic_cast<TDataSet *>(m->FindComponent("IntrariAE")));
}

// ---- destruction ----

void TFrmIntrari::QlvDBEditFormDestroy(TObject *)
{
    // The shared context is cleared only if it still belongs to this window; another window may
    // have taken it over meanwhile.
    if (Qlv_EditForm == this)
        ClearCommonInfo();
    TIntrariDB *m = Modul();
    // Decided once, at the start, because the mark itself is cleared further down and the answer
    // is needed in two places.
    const bool alModulului = m && m->IntrEditForm == this;
    Elibereaza(SpeedBtnObj);
    Elibereaza(UMSpecObj);
    if (alModulului)
    {
        // The accelerator was built on this window and its toolbar, and the application's message
        // hook comes from it, so both go while the window is still whole.
        Elibereaza(m->Accelerator);
        if (Application)
            Application->OnMessage = nullptr;
    }
    Elibereaza(BCS);
    Elibereaza(BCS_OMV);
    Elibereaza(BCS_XLS);
    Elibereaza(DiscObj);
    Elibereaza(DocArtObj);
    Elibereaza(NIR_Negru);
    Elibereaza(NIR_Rosu);
    Elibereaza(Livrari);
    Elibereaza(ValidareIoArt);
    Elibereaza(ViewIoArt1);
    Elibereaza(ValidarePart);
    Elibereaza(ValidareGest);
    Elibereaza(ValidareSubunit);
    Elibereaza(ValidareCont);
    // the obligations object frees its elements and storno objects
    Elibereaza(Scadente);
    ScadentaElemFurn = ScadentaElemAvans = ScadentaElemGarantie = nullptr;
    StornoAvans = nullptr;
    StornoGarantie = nullptr;
    // The same holds for the supplier notes: the object is freed and the pointer to its element is
    // only cleared.
    Elibereaza(ObligAvizeFurn);
    ElemAvizFurn = nullptr;
    // The module keeps its own copies of these pointers. They are cleared only when the module
    // still serves this window; otherwise they would belong to another one.
    if (alModulului)
    {
        m->Scadente = nullptr;
        m->ObligAvizeFurn = nullptr;
        m->StornoAvans = nullptr;
        m->StornoGarantie = nullptr;
        m->IntrEditForm = nullptr;
        // The scroll handlers may hold a pointer to this window, and the module can go on
        // scrolling after it is gone. A dataset that does not exist is passed over.
        for (TDataSet *d : {static_cast<TDataSet *>(m->Intrari1), static_cast<TDataSet *>(m->NIR),
                            static_cast<TDataSet *>(m->Livr)})
            if (d)
                d->AfterScroll = nullptr;
    }
    // A window opened later may have put itself here; its pointer has to stay.
    if (FrmIntrari == this)
        FrmIntrari = nullptr;
}

// ---- closing, resizing, keys ----

void TFrmIntrari::QlvDBEditFormClose(TObject *)
{
    // The check of the extensions concerns document type 1 only, and only when the warning is
    // switched on.
    if (TipDoc() == 1 && WarnIntrExt)
        CheckExtensiiIntrare();
}

void TFrmIntrari::DoClose(TCloseAction &Action)
{
    // The base class goes first and may change Action; the window's own check follows, and only
    // while the module exists.
    TQlvDBEditForm::DoClose(Action);
    if (IntrariDB)
        QlvDBEditFormClose(this);
}

void TFrmIntrari::QlvDBEditFormResize(TObject *)
{
    // Resizing can come before the panels have been created, so there is nothing to place yet.
    if (!PTopDoc1 || !PTopDoc1C)
        return;
    // Centres the header block: widths 1000 and 700 give a left edge of 150. In a window narrower
    // than the block the result is negative and both sides are cut equally.
    PTopDoc1C->SetLeft((PTopDoc1->Width() - PTopDoc1C->Width()) / 2);
    // only the grids of the page shown: the others have no width yet
    for (TQlvDBGrid *g : {LArtDoc, LNirStoc, LLivrTot, LPUAviz})
        if (g && g->Visible() && g->Parent() && g->Parent()->Visible())
            g->ExpandToGridWidth();
}

void TFrmIntrari::Resize()
{
    TQlvDBEditForm::Resize();
    QlvDBEditFormResize(this);
}

void TFrmIntrari::QlvDBEditFormKeyDown(TObject *, uint16_t &Key, TShiftState Shift)
{
    // F3 is passed to the grid of the active page: the article lines on the document page, the
    // stock lines on the reception page. Other keys leave unchanged.
    if (Key != VK_F3)
        return;
    TTabSheet *p = PCIntrari->ActivePage();
    TQlvDBGrid *g = p == TbDoc ? LArtDoc : p == TbReceptie ? LNirStoc : nullptr;
    // On the remaining pages the key is not consumed, so KeyDown hands it on to the base class.
    if (!g)
        return;
    if (g->OnKeyDown)
        g->OnKeyDown(g, Key, Shift);
    // Marks the key as used, even when the grid has no handler, so the base class does not act on
    // it again.
    Key = 0;
}

void TFrmIntrari::KeyDown(uint16_t &Key, TShiftState Shift)
{
    // The window's own handling comes first; the base class sees only the keys that were not set
    // to 0.
    QlvDBEditFormKeyDown(this, Key, Shift);
    if (Key != 0)
        TQlvDBEditForm::KeyDown(Key, Shift);
}

// ---- shared form context and settings ----

void TFrmIntrari::SetCommonInfo()
{
    // The base class fills its part first, and the values below then override it for an input
    // document.
    TQlvDBEditForm::SetCommonInfo();
    TIntrariDB *m = Modul();
    // With no module or a closed header there is nothing to read, and the context keeps what the
    // base class set.
    if (!m || !m->IntrTable->Active())
        return;
    TDataSet *h = m->IntrTable;
    auto I = [h](int c) { return h->Fields(c)->AsLargeInt(); };
    const int32_t t = TipDoc();
    Qlv_CodDoc = I(fINTRARI_CodIntr);
    Qlv_TipDoc = t;
    // Which party becomes the beneficiary depends on the document type: the partner for this
    // group, the subunit for type 6, the producing unit for type 7. Any other type leaves the
    // party as the base class set it.
    if (t == 1 || t == 2 || t == 3 || t == 5 || t == 9 || t == 19)
    {
        Qlv_Part = I(fINTRARI_Partener);
        Qlv_Pers = I(fINTRARI_Agent);
        Qlv_Beneficiar = BPart->Text();
    }
    else if (t == 6)
    {
        Qlv_Subunit = I(fINTRARI_CodSubunit);
        Qlv_Beneficiar = BSubunit->Text();
    }
    else if (t == 7)
    {
        // A hand-over note has no partner here: the context takes the unit and the agent, and the
        // beneficiary's text comes from the unit's button.
        Qlv_Gest = I(fINTRARI_CodGestProd);
        Qlv_Pers = I(fINTRARI_Agent);
        Qlv_Beneficiar = BGestProd->Text();
    }
    // Names the table and the columns under which the document's objects are found, so these texts
    // must match the database names.
    Qlv_ObiecteTbl = "Intrari1";
    Qlv_ObiecteFDoc = "CodObiect";
    Qlv_CodObiecteTbl = "CODINTR";
    Qlv_SubunitateDoc = I(fINTRARI_Subunitate);
}

void TFrmIntrari::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    // The settings can be read before QlvDBEditFormCreate has made the object, so it is tested
    // first.
    if (SpeedBtnObj)
        SpeedBtnObj->ReadChild(this);
}

void TFrmIntrari::WriteChild()
{
    TQlvDBEditForm::WriteChild();
    // The counterpart of ReadChild: what is written here has to be readable there, so both use the
    // same object.
    if (SpeedBtnObj)
        SpeedBtnObj->WriteChild(this);
}

// ---- editability ----

bool TFrmIntrari::InEditare() const
{
    // Looks at the header alone: a line being edited under a header in browse state does not
    // count. The key-setting state counts as editing too.
    const TDataSetState s = MainSource()->State();
    return s == dsEdit || s == dsInsert || s == dsSetKey;
}

void TFrmIntrari::CheckObiecteEditabile()
{
    // Passes the header's state on to the article objects of the document and of both receptions,
    // since they keep their own flag and do not ask the header. It must be called again after a
    // state change.
    const bool e = InEditare();
    if (DocArtObj)
        DocArtObj->FEditabil = e;
    // Either reception object may be missing, and an existing one may have no article object, so
    // both levels are tested.
    for (TNIR_LIVR_Obj *n : {NIR_Negru, NIR_Rosu})
        if (n && n->DocArtObj)
            n->DocArtObj->FEditabil = e;
    // The opposite of the rest: the label of the current article can be printed only outside
    // editing.
    Listareetichetaarticolcurent1->SetEnabled(!e);
}

bool TFrmIntrari::chageEnableControlChilds(bool newState, TWinControl *ControlToDisable, TStringList *Exceptions)
{
    // Walks the children recursively and returns true when an exception was met anywhere below.
    // The control passed in is not changed itself; that is left to the caller, which learns from
    // the result whether it may be disabled.
    bool r = false;
    auto exceptat = [Exceptions](TControl *c)
    {
        if (!Exceptions)
            return false;
        // Names are compared without regard to case. A null list means there are no exceptions.
        for (int i = 0; i < Exceptions->Count(); ++i)
            if (SameText(Exceptions->Strings(i), c->Name()))
                return true;
        return false;
    };
    for (int i = 0; i < ControlToDisable->ControlCount(); ++i)
    {
        TControl *c = ControlToDisable->Controls(i);
        auto *w = dynamic_cast<TWinControl *>(c);
        // An excepted container is left whole: its children are not visited either.
        if (exceptat(c))
        {
            r = true;
            continue;
        }
        if (w && w->ControlCount() > 0)
        {
            const bool interior = chageEnableControlChilds(newState, w, Exceptions);
            // A panel with an exception inside keeps its own state, because a disabled parent
            // would block the excepted child too. With panel P holding A and the excepted B, only
            // A changes and P stays as it was.
            if (!interior)
                c->SetEnabled(newState);
            // The recursive result is taken into its own variable first, so a true r does not stop
            // the remaining panels from being visited.
            r = r || interior;
        }
        else
            c->SetEnabled(newState);
    }
    return r;
}

bool TFrmIntrari::GestActEditabil()
{
    // Judges the current article line, so the right line must be current before the call.
    TDataSet *l = Modul()->Intrari1;
    const String tip = l->Fields(fINTRARI1_TipLinie)->AsString();
    // These three line types allow the change outright; any other type needs a non-deductible VAT
    // above 0.
    if (tip == "S" || tip == "V" || tip == "R")
        return true;
    return l->Fields(fINTRARI1_TVANeded)->AsFloat() > 0;
}

void TFrmIntrari::ArataStopEditare()
{
    // Shows the sign only if the toolbar and its edit button exist; otherwise the call does
    // nothing.
    if (QlvDBDefNavigatorToolbar1 && QlvDBDefNavigatorToolbar1->BtnEdit())
    {
        TButton *b = QlvDBDefNavigatorToolbar1->BtnEdit();
        // The sign is placed at the button's right edge and level with its top: a button at 40
        // with width 24 gives 64.
        ShowTimeMessage(2, b, b->Left() + b->Width(), b->Top(), 140, 70, faceStopMark);
    }
}
