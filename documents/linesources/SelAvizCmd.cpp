// The chooser of source lines: construction, the form, the set-up that opens the source view of the kind and the
// show steps (column rules and titles per kind).
#include "documents/linesources/SelAvizCmd.h"

#include "documents/imports/NDVIDB.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/text/Texte2.h"
#include "framework/text/Texte3.h"
#include "framework/text/Texte4.h"
#include "framework/utils/QlvDBAlphaKeys.h"
#include "framework/utils/QlvHolder.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <initializer_list>
#include <set>

// The destructor resets this pointer, but only if it still refers to the form being destroyed;
// another open chooser keeps its registration.
TESelAvizCmd *ESelAvizCmd = nullptr;
// When set, the form's set-up stops once the source is open and indexed. The quantity helpers,
// caption and column rules are then not prepared.
bool Qlv_FromTestAvizeSQL = false;

namespace
{
// Callers pass a null pointer when the text catalogue is not loaded, and the literal is used in
// its place.
String Txt(TmlText *t, const char *Implicit)
{
    return t ? t->Text() : String(Implicit);
}

// An unknown constant and missing constants both read as 0, so a setting tested against 1 counts
// as off until somebody defines it.
int64_t Constanta(const char *Simbol)
{
    if (!KConst)
        return 0;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    return c ? c->AsInteger() : 0;
}

bool In(int32_t v, std::initializer_list<int32_t> l)
{
    for (int32_t x : l)
        if (x == v)
            return true;
    return false;
}

// The order's location replaces the document's while the output module takes over only launched lines.
bool SediuComandaIesiri(int64_t &Cod)
{
    Cod = IesiriDB && IesiriDB->NumaiCuLansare ? IesiriDB->CodSediuComanda : 0;
    return Cod > 0;
}

// The open customs import module says whether it runs over delivery notes (no reception of its own).
bool DVIFaraNirModul()
{
    // Without an open module the answer is no.
    return DVIDB && DVIDB->DVIFaraNir;
}
} // namespace

// The order matters: kind flags first, since they decide which partner set-up runs, then the
// caller's tables and cleared column indexes, then the controls, and last QlvDBEditFormCreate,
// which opens the source and works on those controls. Work that needs a visible form waits for
// OnShow.
TESelAvizCmd::TESelAvizCmd(int32_t aTipDoc, int32_t aPart, TDateTime aDataRef, TDataSet *aDocTbl,
                           TDataSet *aDocLink, TDataSet *aDocLinkInitial, int32_t Moneda, int32_t LocatiaDoc,
                           int64_t DoarComanda, bool Generator, TDataSet *aTblAlimentare, bool aNotaReparatii,
                           TDataSet *aTblAlimEchiv, TDataSet *aTblAlimentareSuplim, bool PrelCmdFacturate,
                           bool aIsDispozitieLivrare)
    : TQlvDBEditForm(nullptr)
{
    FTipDoc = aTipDoc;
    FPartGestSubunit = aPart;
    FMoneda = Moneda;
    FLocatiaDoc = LocatiaDoc;
    FDoarComanda = int32_t(DoarComanda);
    FromGenerator = Generator;
    TblAlimentare = aTblAlimentare;
    TblAlimEchiv = aTblAlimEchiv;
    TblAlimentareSuplim = aTblAlimentareSuplim;
    FPrelCmdFacturate = PrelCmdFacturate;
    isDispozitieLivrare = aIsDispozitieLivrare;
    NotaReparatii = aNotaReparatii;
    FDispozitieIncarcare = false;
    // For kind 8 the repair-note argument has another meaning. It is turned into the loading-order
    // flag and cleared, so tests of NotaReparatii further on concern other kinds; ViewTipDoc then
    // picks supplier orders for kind 8.
    if (aNotaReparatii && FTipDoc == 8)
    {
        FDispozitieIncarcare = true;
        NotaReparatii = false;
    }
    // Pending invoices are recognised in two ways: by the name of the link table for kind 2, or by
    // asking the open input module when its document is of kind 9. The flag changes the source,
    // the link layout and the titles.
    if (FTipDoc == 2 && aDocLink && UpperCase(aDocLink->Name()) == "INTRASTEPTLINK")
        FactInAsteptare = true;
    else
        FactInAsteptare = IntrariDB && IntrariDB->TipDocument() == 9 && IntrariDB->FactInAsteptare();
    DVIFaraNir = FTipDoc == 5 && DVIFaraNirModul();

    MsgHolderElapsedTime(String());
    if (DVIFaraNir)
        SetPartAvizIntrare(aPart);
    // Kind 9 reads delivery notes normally but orders when the pending-invoice flag is set, hence
    // the flag has to be settled before this choice of partner set-up.
    if (FTipDoc == 9 && !FactInAsteptare)
        SetPartAvizIntrare(aPart);
    else if (In(FTipDoc, {1, 2, 5, 18, 19, 20, 21, 22, 53}) || (FTipDoc == 9 && FactInAsteptare))
        SetPartComanda(aPart);
    else if (FTipDoc == 26)
        SetPartAvizIesire(aPart);
    MsgHolderElapsedTime(" SetPartXX");

    DocTbl = aDocTbl;
    DocLink = aDocLink;
    DocLinkInitial = aDocLinkInitial;
    DataRef = aDataRef;
    // Leaves the column indexes at -1 until InitContext fills them for the kind.
    ResetBindings();
    for (auto *l : {&ListaAgenti, &ListaObs, &ListaAvize, &ListaCmdInt, &ListaCursuri, &ListaFacturi, &ListNepreluate})
        *l = std::make_unique<TStringList>();
    // Links an order line to an input line with a quantity, for supplier reversals. The table
    // exists for kind 66 alone; for the others the pointer stays null.
    if (FTipDoc == 66)
    {
        FManStornoCmdF = std::make_unique<TMemTable>();
        FManStornoCmdF->FieldDefs().Add("CodLinieComanda", ftLargeint);
        FManStornoCmdF->FieldDefs().Add("CodIntr1", ftLargeint);
        FManStornoCmdF->FieldDefs().Add("Cant", ftFloat);
        FManStornoCmdF->CreateDataSet();
    }
    CreeazaControale();
    LeagaScanare();
    LeagaInfoStoc();
    QlvDBEditFormCreate();
    // QlvDBEditFormShow applies the location filter and attaches the grid to its data, so nothing
    // is drawn from a half-prepared form.
    OnShow = [this](TObject *) { QlvDBEditFormShow(); };
}

// Detaches things in reverse of their use. The controls belong to the form and are freed by the
// base class, later than this body and later than the members.
TESelAvizCmd::~TESelAvizCmd()
{
    // Drops the filter before the views are taken apart.
    if (ViewNesosite)
    {
        ViewNesosite->SetFiltered(false);
        ViewNesosite->SetFilter(String());
    }
    // the grids go before the tables they show
    if (AvizeGrid)
        AvizeGrid->SetDataSource(nullptr);
    if (GCursuri)
        GCursuri->SetDataSource(nullptr);
    if (DSManCurs)
        DSManCurs->SetDataSet(nullptr);
    // FiltruSediu is a member and is destroyed before the base class frees DsFiltru; without this
    // step the data source would point at a table that is gone.
    if (DsFiltru)
        DsFiltru->SetDataSet(nullptr);
    // Both helpers were built on AvizeGrid, so they go while the grid still exists.
    PrelObj.reset();
    PrelUMS.reset();
    if (ESelAvizCmd == this)
        ESelAvizCmd = nullptr;
}

// May give null, when the grid is not built yet or has no such column; the column rules test the
// result before they use it.
TQlvDBColumn *TESelAvizCmd::Coloana(const String &Camp)
{
    return AvizeGrid ? AvizeGrid->GetColumnByFieldName(Camp) : nullptr;
}

// Null for a closed source as well as for a missing field. The set-up uses it to ask whether the
// source of the current kind supplies an optional column.
TField *TESelAvizCmd::CampSursa(const String &Camp) const
{
    return ViewNesosite && ViewNesosite->Active() ? ViewNesosite->FindField(Camp) : nullptr;
}

// Builds the whole form in code, from the panels to the grid with its columns. The form owns the
// controls, so no code here frees them. What depends on the kind is created hidden and is switched
// on later by the column rules or the show step.
void TESelAvizCmd::CreeazaControale()
{
    SetName("ESelAvizCmd");
    CreateTitleBar();
    SetCaption(String());
    SetClientSize(1000, 600);
    SetPosition(poScreenCenter);
    auto panou = [this](const char *Nume, TWinControl *Parent, TAlign Align, int Inaltime)
    {
        auto *p = new TPanel(this);
        p->SetName(Nume);
        p->SetParent(Parent);
        p->SetAlign(Align);
        p->SetHeight(Inaltime);
        p->SetCaption(String());
        return p;
    };
    auto buton = [this](const char *Nume, TWinControl *Parent, const String &Caption, int Left, int Top, int Width)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Nume);
        b->SetParent(Parent);
        b->SetCaption(Caption);
        b->SetBounds(Left, Top, Width, 34);
        return b;
    };
    auto eticheta = [this](const char *Nume, TWinControl *Parent, const String &Caption, int Left, int Top, int W)
    {
        auto *l = new TLabel(this);
        l->SetName(Nume);
        l->SetParent(Parent);
        l->SetBounds(Left, Top, W, 18);
        l->SetCaption(Caption);
        return l;
    };
    auto radio = [this](const char *Nume, TWinControl *Parent, std::initializer_list<const char *> Items, int Left,
                        int Width)
    {
        auto *r = new TRadioGroup(this);
        r->SetName(Nume);
        r->SetParent(Parent);
        r->SetBounds(Left, 2, Width, 52);
        r->SetCaption(String());
        for (const char *i : Items)
            r->Items()->Add(i);
        // The first option is chosen before any click handler is attached, so building the group
        // triggers nothing.
        r->SetItemIndex(0);
        return r;
    };

    PJos = panou("PJos", this, alBottom, 46);
    BClose = buton("BClose", PJos, "OK", 790, 6, 100);
    BClose->SetModalResult(mrOk);
    BCancel = buton("BCancel", PJos, "Renunta", 894, 6, 100);
    BCancel->SetModalResult(mrCancel);
    BSearch = buton("BSearch", PJos, "Cautare", 4, 6, 80);
    BSearch->OnClick = [this](TObject *) { BSearchClick(); };
    LAll = eticheta("LAll", PJos, String(), 90, 14, 200);
    BStart = buton("BStart", PJos, "Total ?", 296, 6, 70);
    LblTotal = eticheta("LblTotal", PJos, String(), 372, 14, 150);
    SpeedB = buton("SpeedB", PJos, "Info", 526, 6, 50);
    BImportXLS = buton("BImportXLS", PJos, "Import#XLSX", 580, 6, 100);
    BScanCMDInt = buton("BScanCMDInt", PJos, "Etichete#cmd.interne", 684, 6, 100);
    BScanCMDInt->SetVisible(false);

    PSus = panou("PSus", this, alTop, 58);
    RLocatii = radio("RLocatii", PSus, {" indiferent de sediu", " doar documentele provenite de la... "}, 2, 250);
    BSediu = new TQlvDBLookup(this);
    BSediu->SetName("BSediu");
    BSediu->SetParent(PSus);
    BSediu->SetBounds(256, 24, 150, 26);
    BSediu->SetCaption("&Sediu");
    BSediu->SetDataField("CODLOCATIE");
    BSediu->SetLookupField("CODAGENDA");
    BSediu->SetLookupDisplay("OBS");
    RSubunit = radio("RSubunit", PSus, {"indiferent de subunitate", "doar comenzi catre subunitatea curenta"}, 410, 260);
    // Stays hidden unless the show step finds kind 23 with the constant AllSubIesSub at 1.
    RSubunit->SetVisible(false);
    PModLivrare = new TPanel(this);
    PModLivrare->SetName("PModLivrare");
    PModLivrare->SetParent(PSus);
    // This panel, the Bintrari button and the BDoc lookup occupy the same place from 674 on. They
    // all start hidden, and kind 66 turns on the last two; a new kind must not show them together
    // with the panel.
    PModLivrare->SetBounds(674, 0, 150, 56);
    PModLivrare->SetCaption("Mod descarcare stoc");
    PModLivrare->SetVisible(false);
    RModLivrare = radio("RModLivrare", PModLivrare, {"FEFO", "FIFO"}, 2, 140);
    RModLivrare->OnClick = [this](TObject *) { RModLivrareClick(); };
    ECodBare = new TEdit(this);
    ECodBare->SetName("ECodBare");
    ECodBare->SetParent(PSus);
    ECodBare->SetBounds(830, 4, 100, 22);
    CCantaribil = new TCheckBox(this);
    CCantaribil->SetName("CCantaribil");
    CCantaribil->SetParent(PSus);
    CCantaribil->SetBounds(830, 30, 70, 20);
    CCantaribil->SetCaption("Cantar");
    BCodBare = buton("BCodBare", PSus, "Scanare", 934, 4, 62);
    Bintrari = buton("Bintrari", PSus, "Intrari articol curent", 674, 4, 150);
    Bintrari->SetVisible(false);
    BDoc = new TQlvDBLookup(this);
    BDoc->SetName("BDoc");
    BDoc->SetParent(PSus);
    BDoc->SetBounds(674, 30, 150, 24);
    BDoc->SetCaption("&Document");
    BDoc->SetVisible(false);
    BDoc->OnClick = [this](TObject *) { BDocClick(); };
    Bintrari->OnClick = [this](TObject *) { BintrariClick(); };
    LMasa = eticheta("LMasa", PSus, "Masa comanda", 410, 4, 90);
    LMasa->SetVisible(false);
    TxtMasa = eticheta("TxtMasa", PSus, String(), 504, 4, 90);
    TxtMasa->SetVisible(false);

    PCmd = panou("PCmd", this, alRight, 0);
    // The width is set apart because the helper gives just a height, which does not matter to a
    // panel aligned to the right.
    PCmd->SetWidth(240);
    PCmd->SetVisible(false);
    BPromise = buton("BPromise", PCmd, "Promise", 4, 4, 110);
    BNesosite = buton("BNesosite", PCmd, "Nesosite", 118, 4, 110);

    // the automatic unit-price buttons are shown for hand-overs from production only (where the location
    // choice is not)
    int left = 4;
    for (auto [b, nume] : {std::pair{&BPretNirStoc1, "BPretNirStoc1"}, {&BPretDezagreg, "BPretDezagreg"},
                           {&BPret, "BPret"}, {&BPretCmd, "BPretCmd"}, {&BPrelCantar, "BPrelCantar"},
                           {&BPretManNet, "BPretManNet"}, {&BPretCoef, "BPretCoef"}, {&BPretMatMan, "BPretMatMan"}})
    {
        *b = buton(nume, PSus, Copy(String(nume), 2, 30), left, 12, 76);
        (*b)->SetVisible(false);
        (*b)->OnClick = [this, bb = *b](TObject *) { PretAutomat(bb); };
        left += 80;
    }

    // Cached updates keep changes to this table in memory. The taken quantities are typed into it
    // and LimiteazaLaRezervari even deletes rows from it, and none of that may reach the order
    // tables.
    ViewNesosite = new TQlvDBSQLTable(this);
    ViewNesosite->SetName("ViewNesosite");
    ViewNesosite->SetCachedUpdates(true);
    DSAvize = new TQlvDBDataSource(this);
    DSAvize->SetName("DSAvize");
    DSAvize->SetDataSet(ViewNesosite);
    // The two data sources get their tables later: DsFiltru in QlvDBEditFormCreate, while
    // DSManCurs stays without one here.
    DsFiltru = new TQlvDBDataSource(this);
    DsFiltru->SetName("DsFiltru");
    DSManCurs = new TQlvDBDataSource(this);
    DSManCurs->SetName("DSManCurs");

    GCursuri = new TQlvDBGrid(this);
    GCursuri->SetName("GCursuri");
    GCursuri->SetParent(this);
    GCursuri->SetAlign(alBottom);
    GCursuri->SetHeight(90);
    GCursuri->SetVisible(false);

    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(this);
    // under the choice panel, over the grid
    GFilter->SetBounds(0, 200, 1000, 22);
    GFilter->SetAlign(alTop);
    GFilter->SetScrollBars(ssNone);
    // One row with a fixed first column, which makes it look like an extra line of the grid; the
    // show step narrows that cell and puts the cursor in column 1.
    GFilter->SetFixedCols(1);
    GFilter->SetFixedRows(0);
    GFilter->SetRowCount(1);
    GFilter->SetColCount(16);
    GFilter->SetDefaultRowHeight(20);

    AvizeGrid = new TQlvDBGrid(this);
    AvizeGrid->SetName("AvizeGrid");
    AvizeGrid->SetParent(this);
    AvizeGrid->SetAlign(alClient);
    AvizeGrid->OnEditButtonClick = [this](TObject *) { AvizeGridEditButtonClick(); };
    // Field name, default title and first visibility of a column.
    struct TCol
    {
        const char *Camp, *Titlu;
        bool Vizibil;
    };
    // The starting layout common to all kinds, in display order. Titles are only defaults:
    // ReguliColoane and TitluriLaShow rename columns, and some kinds use a column for quite
    // different data. The field name is the key by which they find it, so renaming an entry
    // silently disables its rules.
    static const TCol coloane[] = {
        {"Beneficiar", "Beneficiar", true},   {"PrefixDoc", "Doc", true},
        {"NrDoc", "Nr", true},                {"Nivel", "Ordine", false},
        {"Datadoc", "Data", true},            {"Produs", "Produs", false},
        {"DenObiect", "Articol", true},       {"CodIntern", "Cod Intern", true},
        {"CodExtern", "CodExtern", true},     {"CodExtCli", "CodExtCli", true},
        {"Denlapartener", "Den. la client", false}, {"CodCatalog", "Cod catalog", false},
        {"DenUMPrincipala", "UM", true},      {"Pret", "Pret", true},
        {"Simbol", "Moneda", true},           {"Rest", "  Rest ", true},
        {"Preluat", " Preluat  ", true},      {"Termen", "Termen", true},
        {"Echivalenta", "Echiv", true},       {"PrelDinStoc", "&Livrare", true},
        {"Custodie", "Custodie", false},      {"ProcDisc", "%Disc", true},
        {"ProcTVA", "%TVA", true},            {"Den_Subunit", "Subunitatea", true},
        {"Locatie", "Locatie", true},         {"CantUMs", "  CantUMs ", true},
        {"PreluatUMs", " PreluatUMS ", true}, {"DenUMs", "UMS", true},
        {"D1", "D1", true},                   {"D2", "D2", true},
        {"D3", "D3", true},                   {"DenAgent", "Agent", true},
        {"CursAviz", "Curs Aviz", true},      {"AdDim", "%Ad", true},
        {"DenCentru", "Centru Cost", true},   {"TermenContract", "Termen contract", true},
        {"SimbContImb", "Cont", true},        {"NRI", "Nr.Inreg", true},
        {"ObsArticol", "Obs", true},          {"DEN_CLASEA", "Clasa", true},
        {"NrContract", "Contract", true},     {"PretPromo", "Promotionat", true},
        {"RivuVid", "Comanda", true},         {"DATAFACT", "DataFact", true},
        {"ZilePlata", "Zile plata", true},    {"NrAuto", "Auto", true},
        {"ListatPF", "Proforma", true},       {"ccNRI", "Nr.Inreg Com Cli", false},
        {"DEN_PART_PROD", "Producator", false}, {"Decontata", "Decontata", true},
    };
    // The selector comes first, ahead of the columns from the table.
    auto *sel = static_cast<TQlvDBColumn *>(AvizeGrid->Columns()->Add());
    sel->SetFieldName("Selectie");
    sel->SetIsSelector(true);
    sel->Title()->SetCaption(String());
    sel->SetTitlu("Coloane#SECUNDARE#<F3>");
    for (const TCol &c : coloane)
    {
        auto *col = static_cast<TQlvDBColumn *>(AvizeGrid->Columns()->Add());
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetVisible(c.Vizibil);
        col->SetOldVisible(c.Vizibil);
        col->SetCanSelect(c.Vizibil);
        // The table mixes upper and lower case, so the comparisons below use an upper-case copy.
        const String n = UpperCase(c.Camp);
        // Only the two taken quantities and the equivalence mark can be typed into from the start.
        // ReguliColoane may open the price, and for some kinds the order's rate.
        col->SetReadOnly(n != "PRELUAT" && n != "PRELUATUMS" && n != "ECHIVALENTA");
        if (n == "PRETPROMO")
            col->SetIsSecondary(true);
        // These fields are drawn as check marks. Kinds 19 and 20 later undo this for Custodie,
        // which shows a price there.
        if (n == "ECHIVALENTA" || n == "CUSTODIE" || n == "LISTATPF" || n == "DECONTATA" || n == "PRETPROMO")
            col->CheckMarkColor = clBlack;
        // The title button of this column starts the work on equivalents, and the one of
        // PrelDinStoc the automatic delivery from stock.
        if (n == "ECHIVALENTA")
            col->OnTitleButtonClick = [this](TObject *) { EchivalentaTitleButtonClick(); };
        if (n == "PRELDINSTOC")
            col->OnTitleButtonClick = [this](TObject *) { LivrareAutomataDinStoc(); };
    }
    AvizeGrid->SetFilterGrid(GFilter);
    // after the grid's own: leaving the row still keeps its wizard filter
    GFilter->OnDblClick = [this](TObject *) { GFilterDblClick(); };
    GFilter->OnExit = [this](TObject *)
    {
        AvizeGrid->AddWizFilter();
        GFilterExit();
    };
}

// Sets every index listed here to -1, which the writing code reads as "the table has no such
// column". InitContext calls it first, so a position of one layout cannot survive into another. An
// index added to the class must be added to this list as well.
void TESelAvizCmd::ResetBindings()
{
    for (int32_t *f :
         {&fLINK_CodParinte, &fLINK_CodStins, &fLINK_Cant, &fLINK_MonedaAviz, &fLINK_CursAviz, &fLINK_PretAviz,
          &fLINK_TVAAviz, &fLINK_CantAviz, &fLINK_DATAAVIZ, &fLINK_CUSTODIE, &fLINK_DataComanda, &fLINK_Termen,
          &fLINK_SubunitAviz, &fLINK_ProcDiscAviz, &fLINK_TipTVAAviz, &fLINK_CodLinieComanda, &fLINK_CodDocMaster,
          &fLINK_ContServ, &fLINK_Pret, &fLINK_TipLink, &fDoc_Cod, &fDoc_CodObiect, &fDoc_DenObiect, &fDoc_Cant,
          &fDoc_Pret, &fDoc_PretCorelat, &fDoc_CantCorelat, &fDoc_ProcTVA, &fDoc_CodObiectOrig, &fDoc_ParitateOrig,
          &fDoc_UM, &fDoc_DenUM, &fDoc_UMCorelat, &fDoc_DenUMCorelat, &fDoc_Paritate, &fDoc_TipLinie,
          &fDoc_NrDocLink, &fDoc_ContServiciu, &fDoc_SimbolContServ, &fDoc_CodTVA, &fDoc_CodAccize, &fDoc_CodTaxa1,
          &fDoc_CodTaxa2, &fDoc_GestImplicita, &fDoc_AreTG, &fDoc_Certificat, &fDoc_CuLansare, &fDoc_AdDim,
          &fDoc_ProcDisc, &fDoc_Mifix, &fDoc_ObsArticol, &fDoc_Zile, &fDoc_Garantie, &fDoc_GestAct, &fDoc_PUMaximal,
          &fDoc_ZileArt, &fDoc_D1, &fDoc_D2, &fDoc_D3, &fDoc_CursFacturare, &fDoc_Rotunjire, &fDoc_CodLivr1ProdVal,
          &fDoc_ZilePlata, &fDoc_TipPlata, &fDoc_Cadou, &fDoc_PretPromo, &fDoc_CadouLink, &fDOC_Termen,
          &fDoc_Custodie, &fDoc_CodCmdInt1, &fDoc_CmdInt, &fDoc_CodAnalizaNod, &fDoc_CodContract1,
          &fDOC_IndexInterventie, &fDOC_IndexEditabil, &fDOC_Utilaj, &fDOC_TG, &fDOC_CodCentru, &fDoc_CantComandat,
          &fDoc_CantUM1, &fDoc_NrContract, &fDoc_CodExtern, &fDoc_CodIntern, &fDoc_TermenContract, &fDoc_CodMifix,
          &fDoc_CodAuto, &fDoc_PartLinie, &fDoc_CodLocatieLinie, &fDoc_CodLinieAviz, &fDoc_CodAviz, &fDoc_CodFiscal,
          &fDoc_CodOferta1, &fDoc_CodPromo1, &fDoc_PretUM1, &fDoc_CodLinieDocImp, &fDoc_TipDocImp})
        *f = -1;
}

// Prepares the data in a fixed order: constants, helper tables, the source's SQL, opening,
// trimming to reservations, currency, formats and indexes, and then the grid rules that depend on
// them.
void TESelAvizCmd::QlvDBEditFormCreate()
{
    // The grid stays without data while the columns and the source change; the show step connects
    // it again.
    AvizeGrid->SetDataSource(nullptr);
    MaterialeCumulate = Constanta("MatCumulatBC") == 1;
    EticheteCantPeLinie = int32_t(Constanta("EticheteCantPeLinie"));
    // The label format is 1 unless kind 7, 19 or 20 has its own constant. Values outside 1 to 3
    // return to 1, which covers an undefined constant, read as 0.
    FormatEtichetaScanata = 1;
    if (FTipDoc == 7)
        FormatEtichetaScanata = int32_t(Constanta("EtichetaAvizCmd"));
    else if (FTipDoc == 19 || FTipDoc == 20)
        FormatEtichetaScanata = int32_t(Constanta("EtichetaCmdFact"));
    if (FormatEtichetaScanata < 1 || FormatEtichetaScanata > 3)
        FormatEtichetaScanata = 1;

    if (TQlvDBColumn *c = Coloana("Rest"))
        c->ButtonNotReadOnly = true;
    // The price column needs the BLIND right, except for kinds 19 to 22, which show it to
    // everybody.
    AvizeGrid->ShowHideColoana("Pret", AccesGranted("BLIND") || In(FTipDoc, {19, 20, 21, 22}));
    AvizeGrid->SetGridWorkingMods({});
    NeedObsLinie = true;
    // Decides whether the price may be typed over: by constant for the listed kinds, and always
    // for pending invoices. ReguliColoane applies it to the Pret column.
    EditPretPrelCmd = (Constanta("EditPretPrelCmd") == 1 && In(FTipDoc, {1, 2, 3, 4, 5, 19, 20, 21, 22})) ||
                      FactInAsteptare;
    // The value 2 makes the order's exchange rate editable, see the CursAviz rule in
    // ReguliColoane.
    CmdCursPret = int32_t(Constanta("CmdCursPret"));

    MakeManevraCursuri();
    // The working month of the session, kept as text in AnLunaLucru and used again below for the
    // first day of the month.
    const TAnLuna luna = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    AnLunaLucru = IntToStr(luna.Cod());
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");

    // A table with a single row that only holds the chosen location, so the BSediu lookup has a
    // field to be bound to.
    FiltruSediu = std::make_unique<TMemTable>();
    FiltruSediu->FieldDefs().Add("CodLocatie", ftInteger);
    FiltruSediu->CreateDataSet();
    FiltruSediu->Append();
    int64_t sediuComanda = 0;
    // An order location given by the output module wins over the document's own.
    if (SediuComandaIesiri(sediuComanda) && sediuComanda > 0)
        FiltruSediu->FieldByName("CodLocatie")->SetAsLargeInt(sediuComanda);
    else
        FiltruSediu->FieldByName("CodLocatie")->SetAsInteger(FLocatiaDoc);
    FiltruSediu->Post();
    DsFiltru->SetDataSet(FiltruSediu.get());

    // Holds the replacement articles for order lines: which line is replaced, by what article, in
    // which quantity, unit and tax codes. It starts empty and is handed to the production solver
    // at the end of this method.
    Echivalente = std::make_unique<TMemTable>();
    for (const char *f : {"CodLinieStinsa", "IndexLocal", "CodObiectEchiv", "UMSec", "CodTVA", "CodAccize",
                          "CodTaxa1", "CodTaxa2", "GestImplicita", "ContServiciu"})
        Echivalente->FieldDefs().Add(f, ftLargeint);
    for (const char *f : {"CantEchivalata", "Cant", "Paritate", "ProcTVA", "D1", "D2", "D3"})
        Echivalente->FieldDefs().Add(f, ftFloat);
    Echivalente->FieldDefs().Add("DenObiectEchiv", ftString, 100);
    Echivalente->FieldDefs().Add("TipLinie", ftString, 1);
    Echivalente->FieldDefs().Add("DenUM", ftString, 10);
    // Keeps the replacements of one order line together and in their local order.
    Echivalente->IndexDefs().Add("Ordine", "CodLinieStinsa;IndexLocal");
    Echivalente->CreateDataSet();
    Echivalente->SetIndexName("Ordine");

    if (FTipDoc == 9 || FTipDoc == 26)
        // the day as a date, whatever the server's date style (the server's routine takes the date alone)
        Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_NOMPART.MAKE_CURS_GENERAL_LUNA(TO_DATE('01." +
                                               IntToStr(luna.Luna) + "." + IntToStr(luna.An) +
                                               "', 'DD.MM.YYYY')); END;");
    // The user is asked for the start date before the source text is built and opened.
    CereDataStart();

    ViewNesosite->Close();
    ViewNesosite->SetSQLText(String());
    ViewNesosite->SetSQLText(ViewTipDoc());
    if (In(FTipDoc, {1, 2, 3, 4, 5, 19, 20, 21, 22}))
    {
        // The default above is to bring line notes along. For these kinds the constant PrelObsCmd
        // decides instead, and a missing constant means no.
        TConstObj *c = KConst ? KConst->GetConstObj("PrelObsCmd", true) : nullptr;
        NeedObsLinie = c && c->AsBoolean();
    }
    if ((FTipDoc == 7 && !NotaReparatii) || FTipDoc == 24)
    {
        // The pointer stays null if the feeding table is missing, closed, empty or without the
        // column, and UsePF is then left alone.
        TField *pf = TblAlimentare && TblAlimentare->Active() && !TblAlimentare->IsEmpty()
                         ? TblAlimentare->FindField("CodProgramF1")
                         : nullptr;
        if (pf)
        {
            // The first row decides for the whole table: a positive programme code there turns
            // UsePF on.
            TblAlimentare->First();
            UsePF = pf->AsFloat() > 0;
        }
    }
    if (FTipDoc == 66)
    {
        Bintrari->SetVisible(true);
        BDoc->SetVisible(true);
    }
    // The order of these four steps counts. Reservations remove and reduce rows first, so the
    // currency test sees just what can still be taken; the indexes are set last, on fields that
    // exist only once the source is open.
    DeschideSursa();
    LimiteazaLaRezervari();
    SchimbaMonedaDoc();
    FormateSiIndecsi();
    if (Qlv_FromTestAvizeSQL)
        return;

    // The second helper, for secondary units, is missing when customs documents run over delivery
    // notes, so its users have to test for null.
    PrelObj = std::make_unique<TPrelCantObj>(false, AvizeGrid);
    if (!DVIFaraNir)
        PrelUMS = std::make_unique<TPrelCantObj>(false, AvizeGrid);
    CaptionTipDoc();
    // Comes after SchimbaMonedaDoc because one of its rules looks at FMoneda, which that step can
    // change.
    ReguliColoane();
    if (FTipDoc == 7 || FTipDoc == 24)
    {
        // The solver writes into the source rows; the flag keeps the form's data-change handling
        // quiet meanwhile.
        const bool vechi = fSkipDataChange;
        fSkipDataChange = true;
        // Puts the old value back also when the solver throws; otherwise the form would go on
        // ignoring data changes.
        struct TGarda
        {
            bool &f;
            bool v;
            ~TGarda() { f = v; }
        } garda{fSkipDataChange, vechi};
        SolveParitateAndPrioritateNivelProductie(ViewNesosite, TblAlimentare, TblAlimentareSuplim,
                                                 Echivalente.get(), TblAlimEchiv, true, true, FTipDoc);
    }
}

// Asks for the first day to be considered, for output from delivery notes or from client orders,
// if the matching constant is 1. The result stays 0 when nothing is asked or the user gives up.
void TESelAvizCmd::CereDataStart()
{
    DataStartAnaliza = TDateTime(0);
    const bool intreaba = (FTipDoc == 26 && Constanta("DataInceputAvize") == 1) ||
                          (In(FTipDoc, {18, 19, 20, 21, 22}) && Constanta("DataInceputComenzi") == 1);
    if (!intreaba)
        return;
    TMemTable data;
    data.FieldDefs().Add("DataStart", ftDateTime);
    data.CreateDataSet();
    data.Append();
    const TAnLuna luna = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    // Proposes the first day of the working month: for March 2024 that is 01.03.2024.
    data.FieldByName("DataStart")->SetAsDateTime(EncodeDate(uint16_t(luna.An), uint16_t(luna.Luna), 1));
    // Declared after the table, so it is destroyed first and never refers to a dead table.
    TQlvDBDataSource ds(nullptr);
    ds.SetDataSet(&data);
    String text;
    // Only the answer 1 is taken as a confirmed date.
    if (TFrmDBAlphaKeys::ExecuteDB(false, 0, PJos, nullptr, &ds, "DataStart", text, nullptr, false, String()) == 1)
    {
        // The row was appended and may still be open for editing; posting it completes the entry
        // before it is read.
        if (data.State() != dsBrowse)
            data.Post();
        DataStartAnaliza = data.FieldByName("DataStart")->AsDateTime();
    }
}

// Chooses the query builder by document kind, with the construction flags deciding between two
// sources for some kinds. An unknown kind gives an empty text, which DeschideSursa turns into an
// error.
String TESelAvizCmd::ViewTipDoc()
{
    switch (FTipDoc)
    {
    case 1:
    case 2:
    case 3:
    case 4:
        return FactInAsteptare ? V_FACT_IN_ASTEPTARE() : V_COMENZI_FURNIZORI();
    // Customs documents without a reception read delivery notes, limited to the document's
    // currency. This wrapper filters on MONEDAAVIZ, so the inner query must keep that column.
    case 5:
        if (DVIFaraNir)
            return "SELECT * FROM (" + V_AVIZE_INTRARE() + ") X WHERE MONEDAAVIZ = " + IntToStr(FMoneda);
        return FactInAsteptare ? V_FACT_IN_ASTEPTARE() : V_COMENZI_FURNIZORI();
    case 7:
        return NotaReparatii ? V_COMENZI_SERVICII_INTR() : V_COMENZI_PRODUCTIE_INTR();
    case 8:
        return FDispozitieIncarcare ? V_COMENZI_FURNIZORI() : V_COMENZI_PRODUCTIE_CLIENTI();
    // The pending flag works the other way round here than for kinds 1 to 5: the pending invoice
    // itself is filled from supplier orders, while those kinds are filled from pending invoices.
    case 9:
        return FactInAsteptare ? V_COMENZI_FURNIZORI() : V_AVIZE_INTRARE_EXT();
    case 12:
        return V_COMENZI_DE_LA_GESTIUNI();
    case 14:
        return V_VALORICE_FARA_DESCARCARE();
    case 18:
        return V_COMENZI_CLIENTI_PENTRU_DISP_LIVR();
    case 19:
    case 20:
    case 21:
    case 22:
        return V_COMENZI_CLIENTI();
    case 23:
        return V_COMENZI_DE_LA_SUBUNITATI();
    case 24:
        return V_COMENZI_PRODUCTIE();
    // The invoice generator has its own source, and ReguliColoane then adds the client column to
    // the list.
    case 26:
        return FromGenerator ? V_AVIZE_IESIRE_GENERATOR() : V_AVIZE_IESIRE_EXT();
    case 44:
        return V_COMENZI_SUBUNITATI();
    case 53:
        return V_COMENZI_PRODUCTIE_CLIENTI();
    case 60:
    case 94:
        return V_COMENZI_DE_LA_SUBUNITATI_PENTRU_DISP_LIVRARE();
    case 65:
        return V_COMENZI_CLIENTI_PENTRU_STORNARE();
    case 66:
        return V_COMENZI_FURN_PENTRU_STORNARE();
    case 86:
        return V_COLETEINTERNE();
    case 88:
        return V_COMENZI_SUBUNITATI_PENTRU_STORNARE();
    case mArticoleCompuse:
        return V_VALORICE_COMPUSE_FARA_DESCARCARE();
    case mImbMifix:
        return V_IMBUNATATIRI_MIFIX();
    default:
        return String();
    }
}

// Opens the query prepared by ViewTipDoc. Errors of the server pass on to the caller after the
// mouse cursor has been restored.
void TESelAvizCmd::DeschideSursa()
{
    // a kind the chooser does not serve has no source; opening nothing would look like an empty list
    if (Trim(ViewNesosite->SQL().Text()).isEmpty())
        throw EDatabaseError(Format("Nu exista sursa de documente pentru tipul %d", {FTipDoc}));
    ViewNesosite->SetConnection(Qlv32_MainSQLConnection);
    // An index name left from an earlier opening could refer to fields that the new query lacks;
    // FormateSiIndecsi chooses one again afterwards.
    ViewNesosite->SetIndexName(String());
    const TCursor cursor = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    // The cursor is put back on both ways out, and the rethrow keeps the original error.
    try
    {
        ViewNesosite->KeepOracleSyntax = Quelvar_POSTGRES;
        ViewNesosite->Open();
    }
    catch (...)
    {
        Screen->SetCursor(cursor);
        throw;
    }
    Screen->SetCursor(cursor);
}

// Limits goods lines to what is reserved for them, if the constant for the kind asks for it. With
// Rest 10 and Rezervat 4 the line offers 4; with Rezervat 0 it disappears from the list. Articles
// of other types are not touched.
void TESelAvizCmd::LimiteazaLaRezervari()
{
    const bool limita = (In(FTipDoc, {19, 20, 21, 22}) && Constanta("FactCmdCuRezervare") == 1) ||
                        (FTipDoc == 23 && Constanta("FactCmdSCuRezervare") == 1);
    TField *tip = CampSursa("TipArticol");
    TField *rez = CampSursa("Rezervat");
    // A source without the type or the reservation column is left as it came.
    if (!limita || !tip || !rez)
        return;
    TField *rest = CampSursa("Rest");
    TField *restInitial = CampSursa("RestInitial");
    ViewNesosite->DisableControls();
    ViewNesosite->First();
    // Deleting a row already brings the next one under the cursor, so that branch skips Next;
    // calling it as well would jump over a row.
    while (!ViewNesosite->Eof())
    {
        // an empty article type is goods
        const String t = Trim(tip->AsString());
        if ((t.isEmpty() || t == "0") && rez->AsFloat() == 0)
        {
            ViewNesosite->Delete();
            continue;
        }
        if ((t.isEmpty() || t == "0") && rez->AsFloat() < rest->AsFloat())
        {
            // Rest and RestInitial go down together, so that the initial remainder does not still
            // show the unreserved part.
            ViewNesosite->Edit();
            rest->SetAsFloat(rez->AsFloat());
            restInitial->SetAsFloat(rez->AsFloat());
            ViewNesosite->Post();
        }
        ViewNesosite->Next();
    }
    ViewNesosite->First();
    ViewNesosite->EnableControls();
}

// If all the offered orders share one currency other than the document's, the form works on in
// that currency and reports it through NeedChangeMonedaDoc. Rows in 3 alone turn a document in 0
// into 3, while rows in 3 and 4 leave it as it was.
void TESelAvizCmd::SchimbaMonedaDoc()
{
    TField *m = CampSursa("MonedaAviz");
    if (Constanta("MonedaComanda") != 1 || !In(FTipDoc, {19, 20, 21, 22}) || !m || ViewNesosite->IsEmpty())
        return;
    // A set, so repeated currencies count once and its size tells how many there are.
    std::set<int64_t> monede;
    for (ViewNesosite->First(); !ViewNesosite->Eof(); ViewNesosite->Next())
        monede.insert(m->AsLargeInt());
    ViewNesosite->First();
    if (monede.size() == 1 && *monede.begin() != FMoneda)
    {
        NeedChangeMonedaDoc = true;
        FMoneda = int32_t(*monede.begin());
    }
}

// Sets display formats and sort orders, and needs an open source because CampSursa finds nothing
// in a closed one. Fields the query does not supply are passed over.
void TESelAvizCmd::FormateSiIndecsi()
{
    auto format = [this](const char *Camp, const char *Format)
    {
        if (TField *f = CampSursa(Camp))
            f->SetDisplayFormat(Format);
    };
    // With # before the decimal point a zero shows as an empty cell, so untouched lines stand out
    // from taken ones; the 0 in the masks for secondary units and prices prints the zero.
    format("Preluat", "#,###.####");
    format("Rest", "#,###.####");
    format("PreluatUMs", "#,##0.####");
    format("CantUMS", "#,##0.####");
    format("Pret", "#,##0.00##");
    format("MAT_D1", "#,##0.##");
    if ((FTipDoc == 7 && !NotaReparatii) || FTipDoc == 24)
    {
        // Production lists can be sorted by document or by taking order. The second is active:
        // client order, then level, then index of the internal order.
        ViewNesosite->IndexDefs().Add("Ordinea", "NRDoc;Nivel;Produs;DenObiect");
        ViewNesosite->IndexDefs().Add("OrdinePreluare", "CodCmdCli1;Nivel;Indexcmdint1");
        ViewNesosite->SetIndexName("OrdinePreluare");
        return;
    }
    // The other kinds are sorted by document and line. The taking order is added only where the
    // query has that column, and it is not the active one.
    ViewNesosite->IndexDefs().Add("Ordinea", "CodDoc;IndexLocal");
    if (CampSursa("OrdinePreluare"))
        ViewNesosite->IndexDefs().Add("OrdinePreluare", "OrdinePreluare");
    ViewNesosite->SetIndexName("Ordinea");
}

// Titles the form by kind. It uses the partner number as a store, a subunit or a fixed asset,
// depending on the kind, to look up the name shown.
void TESelAvizCmd::CaptionTipDoc()
{
    String c;
    switch (FTipDoc)
    {
    case 1:
    case 2:
    case 5:
        c = FactInAsteptare ? Txt(Ml3 ? Ml3->mlFacturiInAsteptareDeLaFurnizorulCurent : nullptr,
                                  "Facturi in asteptare de la furnizorul curent")
                            : Txt(Ml1 ? Ml1->mlComenziCatreFurnizorulCurent : nullptr,
                                  "Comenzi catre furnizorul curent");
        break;
    case 7:
        c = Format(Txt(Ml2 ? Ml2->mlComenziInCursLaS : nullptr, "Comenzi in curs la %s"),
                   {GetDenGest(FPartGestSubunit)});
        break;
    case 9:
        c = FactInAsteptare ? Txt(Ml1 ? Ml1->mlComenziCatreFurnizorulCurent : nullptr,
                                  "Comenzi catre furnizorul curent")
                            : String("Avize de expeditie ale partenerului curent");
        break;
    case 12:
        c = Format("Articole comandate  de gestiunea %s", {GetDenGest(FPartGestSubunit)});
        break;
    case 14:
        c = "Articole valorice nedescarcate";
        break;
    case 18:
    case 19:
    case 20:
    case 21:
        c = "Comenzi de la clientul curent";
        break;
    case 23:
        c = Format("Articole comandate  de subunitatea %s", {GetDenSubunit(FPartGestSubunit)});
        break;
    case 24:
        c = Format("Materiale de productie pentru gestiunea %s", {GetDenGest(FPartGestSubunit)});
        break;
    case 26:
        c = "Avize de expeditie ale partenerului curent";
        break;
    case 44:
    case 53:
        c = "Comenzi lansate";
        break;
    case 60:
    case 94:
        c = Format("Comenzi de la subunitatatea %s",
                   {GetDenumire(FPartGestSubunit, "CodSubunit", "DEN_SUBUNIT", "NSUBUNIT", nullptr)});
        break;
    case 65:
        c = "Stornare articole comandate";
        break;
    case 66:
        c = "Stornare articole comandate la furnizori";
        break;
    case 86:
        c = "Colete interne";
        break;
    case mArticoleCompuse:
        c = "Articole compuse nedescarcate";
        break;
    case mImbMifix:
    {
        // The asset's name comes from the current line of the document; it stays empty if that
        // table is closed or lacks the field.
        TField *den = DocTbl && DocTbl->Active() ? DocTbl->FindField("DenObiect") : nullptr;
        c = Format("Imbunatatiri mijloc fix : %s - Nr.Inventar %s",
                   {den ? den->AsString() : String(),
                    GetDenumire(FPartGestSubunit, "CODMIFIX", "NRINVENTAR", "MIFIX", nullptr)});
        break;
    }
    default:
        return; // 3, 4, 8, 22 and 88 keep no caption
    }
    SetCaption(c);
}

// Adapts the common column layout to the kind. The steps run in order and later ones override
// earlier ones, so a column hidden for all kinds in one step may be shown again below for a few.
// Moving a step can therefore change the result.
void TESelAvizCmd::ReguliColoane()
{
    const int32_t t = FTipDoc;
    auto arata = [this](const char *Camp, bool v)
    {
        AvizeGrid->ShowHideColoana(Camp, v);
    };
    auto titlu = [this](const char *Camp, const String &Titlu)
    {
        if (TQlvDBColumn *c = Coloana(Camp))
            c->Title()->SetCaption(Titlu);
    };
    auto aliniat = [this](const char *Camp, TAlignment a)
    {
        if (TQlvDBColumn *c = Coloana(Camp))
            c->SetAlignment(a);
    };
    // True when the rows are delivery notes; with pending invoices, kind 9 lists orders and is
    // treated as such.
    const bool note = (t == 9 || t == 26) && !FactInAsteptare;
    // 1
    if (note)
    {
        // Delivery notes have no delivery term to show; for kind 26 the custody mark is shown as
        // well.
        arata("Termen", false);
        if (t == 26)
            arata("Custodie", true);
    }
    if (t == mImbMifix)
    {
        arata("CodIntern", false);
        arata("Termen", false);
        arata("DenAgent", false);
        // Improvements of fixed assets bring a value in the price column, so only its title
        // changes.
        titlu("Pret", Txt(Ml1 ? Ml1->mlValoare : nullptr, "Valoare"));
        titlu("DenObiect", Txt(Ml1 ? Ml1->mlDenumireImbunatatire : nullptr, "Denumire imbunatatire"));
    }
    // 2
    arata("CursAviz", note);
    // Hidden for all kinds here; the currency rule below brings the discounts back where they are
    // needed.
    arata("AdDim", false);
    arata("ProcDisc", false);
    arata("CodCatalog", false);
    // 3
    if (t == 1 || t == 18)
        arata("DenLaPartener", true);
    // With pending invoices these kinds do not list orders, and the catalogue code stays hidden.
    if (In(t, {1, 2, 5}) && !FactInAsteptare)
        arata("CodCatalog", true);
    // For this kind the query delivers the document's notes in the column of the partner's article
    // name.
    if (t == 18)
        titlu("DenLaPartener", "Obs.doc.");
    // 4
    if (FMoneda == 0 && In(t, {1, 2, 19, 20, 21}))
    {
        // A document with FMoneda 0 converts order prices, so it also shows the order's rate. The
        // rate can be typed over only when CmdCursPret is 2.
        arata("AdDim", true);
        arata("ProcDisc", true);
        titlu("CursAviz", "Curs cmd");
        arata("CursAviz", true);
        if (TQlvDBColumn *c = Coloana("CursAviz"))
            c->SetReadOnly(CmdCursPret != 2);
    }
    // 5
    if (In(t, {1, 2, 18, 19, 20, 21}))
        titlu("NrContract", "Cant.cmd.ini. ");
    // RivuVid and NrContract are borrowed columns: order kinds show the store and the first
    // ordered quantity in them, under new titles.
    if (In(t, {19, 20, 21}))
        titlu("RivuVid", "Gest.livr.");
    if (t == 1 || t == 2)
        titlu("RivuVid", "Gest.recept.");
    // 6
    arata("Echivalenta", In(t, {1, 2, 9, 19, 20, 21, 22, 23, 24, 26, 60, 94}));
    if (t == 12 || t == mImbMifix)
        arata("DenAgent", false);
    // 7
    if (t == 23)
    {
        // Kind 23 uses three columns for the source subunit, the destination subunit and the
        // document series.
        titlu("Den_Subunit", "Subunit.sursa");
        titlu("Locatie", "Subunit.dest");
        titlu("Beneficiar", "Seria doc.");
    }
    // 8
    if (t == 7 || t == 24)
    {
        // Production kinds show the level; it is hidden otherwise, until the next step uses the
        // same column for the line index of kinds 19 and 20.
        arata("Nivel", true);
        titlu("DenAgent", "Client");
    }
    else
        arata("Nivel", false);
    // 9
    if (t == 19 || t == 20)
    {
        // Kinds 19 and 20 show the client's order number and date in the Beneficiar and
        // DenLaPartener columns. They hold text for other kinds, so alignment and data type are
        // changed along with the titles.
        arata("Nivel", true);
        titlu("Nivel", "Idx.cmd.");
        aliniat("Nivel", taRightJustify);
        titlu("Beneficiar", "Nr.cmd.cli.");
        aliniat("Beneficiar", taRightJustify);
        if (TQlvDBColumn *c = Coloana("Beneficiar"))
            c->DataType = 1;
        arata("DenLaPartener", true);
        titlu("DenLaPartener", "Data.cmd.cli.");
        aliniat("DenLaPartener", taCenter);
        if (TQlvDBColumn *c = Coloana("DenLaPartener"))
            c->DataType = 2;
    }
    // 10
    arata("PrelDinStoc", false);
    // Sets visibility for all kinds at once. Stock counts, parcels, input documents and the
    // generator turn the column on again further down, and those lines have to stay below this
    // one.
    arata("Beneficiar", In(t, {18, 19, 20, 23, 44, 53}));
    if (t == 18)
        titlu("Beneficiar", "Gest.imp.");
    if (t == 14 || t == mArticoleCompuse)
    {
        // Value articles not yet taken from stock belong to a store, not to a client or an agent.
        titlu("Beneficiar", "Gestiune");
        arata("Beneficiar", true);
        arata("DenAgent", false);
    }
    // 11
    if (t == 24)
        arata("Produs", true);
    if (t == 19 || t == 20)
        if (TQlvDBColumn *c = Coloana("Custodie"))
        {
            // The custody column becomes the price per secondary unit. Its check-mark look is
            // undone here, from colour to font and value translation, so that the number appears
            // as plain text.
            c->Title()->SetCaption("Pret UMs");
            c->SetAlignment(taRightJustify);
            c->SetTranslateValue(false);
            c->CheckMarkColor = -1;
            c->Font()->SetName("Tahoma");
            c->Font()->SetCharset(1);
            c->Font()->SetStyle({});
            AvizeGrid->ArataColoana(c->FieldName());
        }
    // 12
    if (t == 53)
    {
        // Orders in production use the currency symbol column for the default store, hence the
        // left alignment, and are the only kind with the total weight labels.
        arata("Pret", true);
        titlu("Simbol", "Gest.imp.");
        aliniat("Simbol", taLeftJustify);
        arata("Simbol", true);
        LMasa->SetVisible(true);
        TxtMasa->SetVisible(true);
    }
    // 13
    if (t == 86)
    {
        // Parcels use the level and agent columns for the number and date of the client's order.
        titlu("Nivel", "Cmd.cli.");
        aliniat("Nivel", taRightJustify);
        arata("Nivel", true);
        arata("Beneficiar", true);
        titlu("DenAgent", "Data Cmd.cli.");
        aliniat("DenAgent", taCenter);
        arata("DenAgent", true);
    }
    // 14
    const String mod = ReadDefaultValue("GENERATOARE", "MODLIVRAUTOMATA", "Defaults.Ini");
    // The stored choice 1 selects the second option, FIFO; any other or missing value gives FEFO.
    RModLivrare->SetItemIndex(mod == "1" ? 1 : 0);
    // 15
    if (TQlvDBColumn *c = Coloana("Pret"))
        c->SetReadOnly(!EditPretPrelCmd);
    // 16
    auto serie = [&](const char *Camp, const String &Titlu)
    {
        // Turns a column into the document series, with the grid's own colour and left alignment,
        // and shows it. The column differs by kind because the other one is already in use there.
        if (TQlvDBColumn *c = Coloana(Camp))
        {
            c->SetColor(ColorByName("clGrid"));
            c->Title()->SetCaption(Titlu);
            c->SetAlignment(taLeftJustify);
            AvizeGrid->ArataColoana(c->FieldName());
        }
    };
    if (t == 7 || t == 24)
        serie("Beneficiar", "Serie doc.");
    if (t == 14 || t == mArticoleCompuse)
        serie("Produs", "Serie doc.");
    // 17
    if (In(t, {1, 5, 66}))
    {
        // For these input kinds the beneficiary column carries the MF mark.
        titlu("Beneficiar", "MF");
        aliniat("Beneficiar", taLeftJustify);
        arata("Beneficiar", true);
    }
    // The generator lists notes of several clients, so the client has to be visible.
    if (t == 26 && FromGenerator)
    {
        titlu("Beneficiar", "Client");
        aliniat("Beneficiar", taLeftJustify);
        arata("Beneficiar", true);
    }
    // 18
    const bool pf = In(t, {1, 2, 19, 20});
    // The proforma and settled marks belong to orders of these four kinds; elsewhere the columns
    // are hidden.
    arata("ListatPF", pf);
    arata("Decontata", pf);
}

// Runs once the form is about to appear: applies the location and subunit filters, loads rates if
// needed, finishes the titles and the saved grid layout, and attaches the data to the grid near
// the end.
void TESelAvizCmd::QlvDBEditFormShow()
{
    // Without a list of the partner's locations the lookup stays unbound, and RLocatiiClick keeps
    // it hidden.
    if (DsLocatiiPart)
    {
        BSediu->SetDataSource(DsFiltru);
        BSediu->SetLookupSource(DsLocatiiPart);
    }
    if (FTipDoc != 86)
    {
        // A document with a location starts with the list limited to it. The handler is called
        // directly, so the filter is applied even where the option group is hidden just below;
        // kind 86 is left out.
        RLocatii->SetItemIndex(FLocatiaDoc != 0 ? 1 : 0);
        RLocatiiClick();
    }
    AvizeGrid->AscundeColoana("ccNRI");
    AvizeGrid->AscundeColoana("DEN_PART_PROD");
    RLocatii->SetVisible(!In(FTipDoc, {7, 12, 14, 23, 24, 86, 94}));
    RSubunit->SetVisible(FTipDoc == 23 && Constanta("AllSubIesSub") == 1);
    if (FTipDoc == 23)
    {
        // Starts with all subunits and applies that choice at once, also when the option itself is
        // not shown.
        RSubunit->SetItemIndex(0);
        RSubunitClick();
    }
    // The price buttons lie where the location choice sits, which is possible because that group
    // is hidden for kind 7.
    if (FTipDoc == 7)
        for (TQlvGlassButton *b : {BPretDezagreg, BPret, BPretCmd, BPretNirStoc1, BPretManNet, BPretCoef, BPretMatMan})
            b->SetVisible(true);
    // Exchange rates matter only to a document with FMoneda 0 that takes over orders; the same
    // condition holds for kind 9 with pending invoices.
    if (FMoneda == 0 && (In(FTipDoc, {1, 2, 7, 18, 19, 20, 21}) || (FTipDoc == 9 && FactInAsteptare)))
        UmpleManCursuri();
    TitluriLaShow();
    // Gives all the columns the same narrow width before InitConfig is called for this form and
    // kind.
    for (int i = 0; i < AvizeGrid->Columns()->Count(); ++i)
        AvizeGrid->Column(i)->SetWidth(33);
    // The kind is part of the key, so the layouts of different kinds are kept apart.
    AvizeGrid->InitConfig(Name(), IntToStr(FTipDoc), String());
    AvizeGrid->SetMultiSelectField(4);
    sToate = "Toate inregistrarile.";
    LAll->SetCaption(sToate);
    // the filter row: a narrow fixed cell, typing starts in the first column
    GFilter->SetColWidths(0, 12);
    GFilter->SetCol(1);
    KeyScanCMD = int32_t(Constanta("KeyScanCMD"));
    // Attached only now, after filters, titles and layout are settled, so the grid does not follow
    // each of those changes.
    AvizeGrid->SetDataSource(DSAvize);
    const String user = g_sUser();
    // The side panel with stock data and the total label are both per-user settings and appear
    // only for the answer DA.
    if (UpperCase(ReadDefaultValue(user, "InfoStoc_Cmd", "Defaults.Ini")) == "DA")
        PCmd->SetVisible(true);
    LblTotal->SetVisible(UpperCase(ReadDefaultValue(user, "InfoTotal_SelAvizCmd", "Defaults.Ini")) == "DA");
}

// Second round of titles, at show time. It runs after ReguliColoane and wins where both name the
// same column; the texts come mostly from the catalogue, with a literal to fall back on.
void TESelAvizCmd::TitluriLaShow()
{
    const int32_t t = FTipDoc;
    auto arata = [this](const char *Camp, bool v)
    {
        AvizeGrid->ShowHideColoana(Camp, v);
    };
    auto titlu = [this](const char *Camp, const String &Titlu)
    {
        if (TQlvDBColumn *c = Coloana(Camp))
            c->Title()->SetCaption(Titlu);
    };
    // Uses the product column for the document series. Input kinds and kind 18 call it only if the
    // query supplies that field; kinds 19 to 22 and 53 call it without asking.
    auto serie = [&]
    {
        if (TQlvDBColumn *c = Coloana("Produs"))
        {
            c->Title()->SetCaption(Txt(Ml4 ? Ml4->mlSerieDoc : nullptr, "Serie doc."));
            c->SetColor(ColorByName("clGrid"));
            AvizeGrid->ArataColoana(c->FieldName());
        }
    };
    if (In(t, {1, 2, 3, 4, 5, 9}))
    {
        titlu("CodExtCli", "Cod la furnizor");
        if (CampSursa("Produs"))
            serie();
    }
    else if (t == 7 || t == 24)
    {
        titlu("DenAGent", Txt(Ml1 ? Ml1->mlClient : nullptr, "Client"));
        // For production kinds the rate column holds the client's order, so it is shown again
        // after ReguliColoane hid it, and aligned as text.
        titlu("CursAviz", Txt(Ml4 ? Ml4->mlComandaClient : nullptr, "Comanda client"));
        arata("CursAviz", true);
        if (TQlvDBColumn *c = Coloana("CursAviz"))
            c->SetAlignment(taLeftJustify);
        // Hidden for kind 7, while kind 24 takes the same column for the external code of the
        // product and shows it again.
        arata("CodExtCli", false);
        if (t == 24)
        {
            titlu("CodExtCli", Txt(Ml4 ? Ml4->mlCodExternProd : nullptr, "Cod extern prod."));
            arata("CodExtCli", true);
            titlu("DenLaPartener", Txt(Ml4 ? Ml4->mlCodInternProd : nullptr, "Cod intern prod."));
            arata("DenLaPartener", true);
            arata("ccNRI", true);
        }
    }
    else if (t == 18)
    {
        if (CampSursa("Produs"))
            serie();
    }
    else if (In(t, {19, 20, 21, 22}))
    {
        titlu("CodExtCli", Txt(Ml ? Ml->mlCodLaClient : nullptr, "Cod la client"));
        serie();
    }
    else if (t == 26)
        titlu("CodExtCli", Txt(Ml ? Ml->mlCodLaClient : nullptr, "Cod la client"));
    else if (t == 53)
    {
        titlu("CodExtCli", Txt(Ml4 ? Ml4->mlSediuCli : nullptr, "Sediu cli."));
        titlu("DenLaPartener", Txt(Ml4 ? Ml4->mlLocsediuCli : nullptr, "Loc.sediu cli."));
        serie();
        titlu("DenCentru", Txt(Ml4 ? Ml4->mlObsdoc : nullptr, "Obs.doc."));
    }
    else
    {
        // Kinds without a rule of their own have no client code to show. Value articles use the
        // partner's name column for the statistical class and add the producer.
        arata("CodExtCli", false);
        if (t == 14)
        {
            titlu("DenLaPartener", "Cls.statistica");
            arata("DenLaPartener", true);
            arata("DEN_PART_PROD", true);
        }
    }
    // the grid opens on the source of the line being edited
    if ((t == 24 || t == 7) && DocTbl && DocLink && DocTbl->Active() && DocLink->Active() && !DocTbl->IsEmpty())
    {
        // The first field of the document line is its key, searched for in the link table.
        const Variant linie = DocTbl->Fields(0)->Value();
        // Consumption lines and input lines name their key and their order column differently in
        // the link table.
        const char *legat = t == 24 ? "CodIes1" : "CodIntr1";
        const char *sursa = t == 24 ? "CodCmdProdMat" : "CodLinieComanda";
        // The tests for both fields come first because a link table may lack them. If the line has
        // no link yet, the source stays where it is.
        if (DocLink->FindField(legat) && DocLink->FindField(sursa) && DocLink->Locate(legat, linie, {}))
            ViewNesosite->Locate("CodDoc", DocLink->FieldByName(sursa)->Value(), {});
    }
}

// The location lookup is visible only with the second option and a list of locations. The filter
// changes which rows exist, so the list goes back to its first row.
void TESelAvizCmd::RLocatiiClick()
{
    BSediu->SetVisible(RLocatii->ItemIndex() == 1 && DsLocatiiPart);
    FiltreazaDupaLocatii();
    ViewNesosite->First();
}

void TESelAvizCmd::RSubunitClick()
{
    FiltreazaDupaSubunitati();
}

// Tells the taking-over code where the columns of the document and link tables are. Some layouts
// are fixed positions that must follow the field order of the caller's tables, others are looked
// up by name or taken from the output module's indexes. A column with no entry stays at -1 and is
// not written.
void TESelAvizCmd::InitContext()
{
    ResetBindings();
    const int32_t t = FTipDoc;
    // Assigns the pairs in the order given, so a later call replaces what an earlier one set.
    auto L = [](std::initializer_list<std::pair<int32_t *, int32_t>> l)
    {
        for (auto [f, v] : l)
            *f = v;
    };
    // a column of the caller's table by its name (-1: the table has none)
    auto coloana = [](TDataSet *Tabel, const char *Nume)
    {
        TField *f = Tabel ? Tabel->FindField(Nume) : nullptr;
        return f ? int32_t(f->Index()) : -1;
    };
    // Customs documents without a reception link to delivery notes and take a branch of their own.
    const bool faraNir = t == 5 && DVIFaraNir;
    // set L1 of the input documents
    auto setL1 = [&]
    {
        // Fixed positions in the lines table of the input documents. A field inserted in the
        // middle of that table moves those after it, and these numbers must then be moved with it.
        L({{&fDoc_Cod, 0},           {&fDoc_TipLinie, 3},        {&fDoc_UM, 4},          {&fDoc_ContServiciu, 7},
           {&fDoc_GestAct, 8},       {&fDoc_CodObiect, 9},       {&fDoc_Pret, 11},       {&fDoc_Cant, 12},
           {&fDoc_AdDim, 14},        {&fDOC_TG, 17},             {&fDoc_PUMaximal, 18},  {&fDoc_Mifix, 25},
           {&fDoc_ObsArticol, 27},   {&fDoc_CodObiectOrig, 28},  {&fDoc_ParitateOrig, 29}, {&fDoc_Zile, 33},
           {&fDoc_CodMifix, 34},     {&fDoc_CodAnalizaNod, 45},  {&fDoc_CodContract1, 46}, {&fDoc_TermenContract, 49},
           {&fDoc_DenObiect, 59},    {&fDoc_DenUM, 60},          {&fDoc_Paritate, 62},   {&fDoc_ProcTVA, 63},
           {&fDoc_NrDocLink, 64},    {&fDoc_SimbolContServ, 65}, {&fDoc_GestImplicita, 66}, {&fDoc_CodTVA, 67},
           {&fDoc_CodAccize, 68},    {&fDoc_CodTaxa1, 69},       {&fDoc_CodTaxa2, 70},   {&fDoc_Certificat, 72},
           {&fDoc_AreTG, 73},        {&fDoc_D1, 76},             {&fDoc_D2, 77},         {&fDoc_D3, 78},
           {&fDoc_NrContract, 85},   {&fDoc_CodExtern, 93},      {&fDoc_CodIntern, 94},  {&fDoc_CantUM1, 99}});
    };
    auto linkAviz = [&]
    {
        // Links to delivery notes keep the source line in field 2 and also the note's currency,
        // rate, price and quantity; links to orders, below, use field 1 and hold little more than
        // the quantity and the order date.
        L({{&fLINK_CodParinte, 0}, {&fLINK_CodStins, 2}, {&fLINK_Cant, 3}, {&fLINK_MonedaAviz, 4},
           {&fLINK_CursAviz, 5}, {&fLINK_PretAviz, 6}, {&fLINK_TVAAviz, 7}, {&fLINK_CantAviz, 8},
           {&fLINK_DATAAVIZ, 9}, {&fLINK_SubunitAviz, 12}});
    };
    auto linkComanda = [&]
    { L({{&fLINK_CodParinte, 0}, {&fLINK_CodStins, 1}, {&fLINK_Cant, 3}, {&fLINK_DataComanda, 10}}); };
    // set L9 of the output documents: the columns of the output lines as this client's lines table has them;
    // what that table has no column for is not written
    auto setL9 = [&]
    {
        // The entries with -1 are there on purpose: they undo a position for a column that output
        // lines do not hold. Callers add their own columns after this call.
        L({{&fDoc_Cod, fIESIRI1_Codies1},
           {&fDoc_TipLinie, fIESIRI1_Tiplinie},
           {&fDoc_UM, fIESIRI1_Umsec},
           {&fDoc_ContServiciu, fIESIRI1_Contserviciu},
           {&fDoc_GestAct, fIESIRI1_Gestact},
           {&fDoc_CodObiect, fIESIRI1_Codobiect},
           {&fDoc_Pret, fIESIRI1_Pu},
           {&fDoc_Cant, fIESIRI1_Cant},
           {&fDoc_PUMaximal, -1},
           {&fDoc_Garantie, fIESIRI1_Garantie},
           {&fDoc_ObsArticol, fIESIRI1_Obs},
           {&fDoc_CodObiectOrig, -1},
           {&fDoc_ParitateOrig, -1},
           {&fDoc_Mifix, fIESIRI1_Mifix},
           {&fDoc_ZileArt, -1},
           {&fDoc_Zile, -1},
           {&fDoc_UMCorelat, -1},
           {&fDoc_CantCorelat, -1},
           {&fDoc_PretCorelat, -1},
           {&fDOC_CodCentru, fIESIRI1_Codcentru},
           {&fDoc_CodAnalizaNod, fIESIRI1_Codanalizanod},
           {&fDoc_CodContract1, fIESIRI1_Codcontract1},
           {&fDoc_D1, fIESIRI1_D1},
           {&fDoc_D2, fIESIRI1_D2},
           {&fDoc_D3, fIESIRI1_D3},
           {&fDoc_CantUM1, fIESIRI1_Cantum1},
           {&fDoc_DenObiect, fIESIRI1_Denobiect},
           {&fDoc_DenUM, fIESIRI1_Denum},
           {&fDoc_Paritate, fIESIRI1_Paritate},
           {&fDoc_ProcTVA, fIESIRI1_Proctva},
           {&fDoc_NrDocLink, fIESIRI1_Nrdoclink},
           {&fDoc_SimbolContServ, fIESIRI1_Simbolcontserv},
           {&fDoc_CodAccize, fIESIRI1_Codaccize},
           {&fDoc_CodTaxa1, fIESIRI1_Codtaxa1},
           {&fDoc_CodTaxa2, fIESIRI1_Codtaxa2},
           {&fDoc_CodTVA, fIESIRI1_Codtva},
           {&fDoc_DenUMCorelat, -1},
           {&fDoc_Custodie, -1},
           {&fDoc_CodExtern, fIESIRI1_Codextern},
           {&fDoc_CodIntern, fIESIRI1_Codintern},
           {&fDoc_GestImplicita, fIESIRI1_Gestimplicita}});
    };
    auto setL14 = [&]
    {
        // Positions for value articles and compound articles, which share one table layout.
        L({{&fDoc_Cod, 0},           {&fDoc_TipLinie, 3},        {&fDoc_UM, 4},          {&fDoc_ContServiciu, 5},
           {&fDoc_GestAct, 6},       {&fDoc_CodObiect, 7},       {&fDoc_Pret, 9},        {&fDoc_Cant, 10},
           {&fDoc_AdDim, 13},        {&fDoc_ProcDisc, 14},       {&fDoc_Garantie, 18},   {&fDoc_ObsArticol, 22},
           {&fDoc_CodObiectOrig, 23}, {&fDoc_ParitateOrig, 24},  {&fDoc_Mifix, 27},      {&fDoc_Zile, 28},
           {&fDOC_CodCentru, 42},    {&fDoc_D1, 66},             {&fDoc_D2, 67},         {&fDoc_D3, 68},
           {&fDoc_DenObiect, 74},    {&fDoc_DenUM, 75},          {&fDoc_Paritate, 77},   {&fDoc_ProcTVA, 78},
           {&fDoc_NrDocLink, 79},    {&fDoc_SimbolContServ, 81}, {&fDoc_CodAccize, 82},  {&fDoc_CodTaxa1, 83},
           {&fDoc_CodTaxa2, 84},     {&fDoc_CodTVA, 85},         {&fDoc_GestImplicita, 101}});
    };
    // the order layouts of kinds 8, 44, 53 and 18, 60, 65, 66, 88
    auto setComanda = [&](int32_t Cant)
    {
        // The quantity column is a parameter because it is the main difference between the kinds:
        // field 7 for 8 and 53, field 6 for 44 and the second group.
        L({{&fDoc_Cod, 0},        {&fDoc_CodObiect, 3},   {&fDoc_UM, 4},       {&fDoc_Pret, 5},
           {&fDoc_Cant, Cant},    {&fDOC_Termen, 11},     {&fDoc_ObsArticol, 15}, {&fDoc_D1, 22},
           {&fDoc_D2, 23},        {&fDoc_D3, 24},         {&fDoc_DenObiect, 64}, {&fDoc_DenUM, 65},
           {&fDoc_Paritate, 67},  {&fDoc_NrDocLink, 69},  {&fDoc_TipLinie, 73}, {&fDoc_ParitateOrig, 77},
           {&fDoc_CodExtern, 103}, {&fDoc_CodIntern, 104}});
    };
    auto setTransfer = [&]
    {
        // Shared by kinds 12, 94 and the asset improvements; the last one then removes the two
        // columns of the original article.
        L({{&fDoc_Cod, 0},          {&fDoc_TipLinie, 3},       {&fDoc_UM, 4},         {&fDoc_CodObiect, 5},
           {&fDoc_Pret, 6},         {&fDoc_Cant, 7},           {&fDoc_ObsArticol, 9}, {&fDoc_PUMaximal, 11},
           {&fDoc_CodObiectOrig, 24}, {&fDoc_ParitateOrig, 25}, {&fDoc_DenObiect, 29}, {&fDoc_DenUM, 30},
           {&fDoc_Paritate, 32},    {&fDoc_ProcTVA, 33},       {&fDoc_CodAccize, 34}, {&fDoc_CodTaxa1, 35},
           {&fDoc_CodTaxa2, 36},    {&fDoc_CodTVA, 37},        {&fDoc_NrDocLink, 38}});
    };

    if (In(t, {1, 2, 3, 4, 5, 7}) && !faraNir)
    {
        // Links to pending invoices keep currency, rate, price, tax and service account, so their
        // fields sit elsewhere than in links to orders.
        if (!FactInAsteptare)
            linkComanda();
        else
            L({{&fLINK_CodParinte, 0}, {&fLINK_CodStins, 1}, {&fLINK_Cant, 2}, {&fLINK_MonedaAviz, 3},
               {&fLINK_CursAviz, 4}, {&fLINK_PretAviz, 5}, {&fLINK_TVAAviz, 6}, {&fLINK_DATAAVIZ, 7},
               {&fLINK_ContServ, 8}});
        setL1();
        // Kinds 3 and 4 get a cost centre only when they are filled from pending invoices.
        if (FactInAsteptare || In(t, {1, 2, 5}))
            fDOC_CodCentru = 38;
        if (t == 7)
        {
            // Internal orders add the order line to the link and the internal order to the
            // document line.
            L({{&fLINK_CodLinieComanda, 12}, {&fDoc_CodCmdInt1, 44}, {&fDoc_CmdInt, 84}});
            // A repair note brings its own columns for the intervention and the equipment. For
            // other internal orders the cost centre is taken over only if the constant
            // NPPrelCCCmdInt is 1.
            if (NotaReparatii)
                L({{&fDOC_CodCentru, 38}, {&fDOC_IndexInterventie, 86}, {&fDOC_IndexEditabil, 87},
                   {&fDOC_Utilaj, 88}});
            else
                fDOC_CodCentru = Constanta("NPPrelCCCmdInt") == 1 ? 38 : -1;
        }
    }
    else if (faraNir)
    {
        linkAviz();
        // The common layout is filled first and then cut down; in the reverse order the entries
        // removed below would come back.
        setL1();
        for (int32_t *f : {&fDoc_CodMifix, &fDOC_TG, &fDoc_CodAnalizaNod, &fDoc_CodContract1, &fDoc_TermenContract,
                           &fDoc_NrContract, &fDoc_CantUM1})
            *f = -1;
    }
    else if (t == 9)
    {
        // The link layout follows the source: delivery notes, or orders if the document is a
        // pending invoice.
        if (!FactInAsteptare)
            linkAviz();
        else
            linkComanda();
        setL1();
        for (int32_t *f : {&fDoc_CodMifix, &fDOC_TG, &fDoc_NrContract, &fDoc_CantUM1})
            *f = -1;
        // Written after the common layout, which does not set the cost centre.
        fDOC_CodCentru = 38;
    }
    else if (t == 8 || t == 53 || t == 44)
    {
        L({{&fLINK_CodParinte, 0}, {&fLINK_CodStins, 1}, {&fLINK_Cant, 2}});
        setComanda(t == 44 ? 6 : 7);
        // Kind 44 has no term in its link table.
        if (t != 44)
            fLINK_Termen = 4;
        // Kind 8 keeps the ordered quantity in field 6, next to the quantity in field 7.
        if (t == 8)
            fDoc_CantComandat = 6;
    }
    else if (In(t, {18, 60, 65, 66, 88}))
    {
        L({{&fLINK_CodParinte, 0}, {&fLINK_CodStins, 1}, {&fLINK_Cant, 2}});
        setComanda(6);
        // Comes after setComanda because it takes back the term set there and adds the discount,
        // payment and original article columns; kind 18 then restores the term and adds some of
        // its own.
        L({{&fDOC_Termen, -1}, {&fDoc_AdDim, 13}, {&fDoc_ProcDisc, 14}, {&fDoc_ZilePlata, 18}, {&fDoc_TipPlata, 32},
           {&fDoc_CodObiectOrig, 76}});
        if (t == 18)
            L({{&fDoc_CuLansare, 9}, {&fDOC_Termen, 11}, {&fDoc_PretPromo, 34}, {&fDoc_CodContract1, 46}});
    }
    else if (t == 12 || t == 94)
    {
        L({{&fLINK_CodParinte, 0}, {&fLINK_CodStins, 1}, {&fLINK_Cant, 2}, {&fLINK_DataComanda, 3}});
        setTransfer();
    }
    else if (t == mImbMifix)
    {
        // The link table of improvements has one more field in front, so its positions are shifted
        // by one.
        L({{&fLINK_CodParinte, 1}, {&fLINK_CodStins, 2}, {&fLINK_Cant, 3}});
        setTransfer();
        fDoc_CodObiectOrig = -1;
        fDoc_ParitateOrig = -1;
    }
    else if (In(t, {19, 20, 21, 23, 24}))
    {
        // The link table differs between kinds here: by column names for kind 24, by names again
        // if the table has the output line and order line columns, and by fixed order positions
        // otherwise.
        if (t == 24)
            // the consumption lines' links to production materials as this client's link table has them
            L({{&fLINK_CodParinte, coloana(DocLink, "CODIES1")},
               {&fLINK_CodStins, coloana(DocLink, "CODCMDPRODMAT")},
               {&fLINK_Cant, coloana(DocLink, "CANT")},
               {&fLINK_CodLinieComanda, coloana(DocLink, "CODLINIECOMANDA")},
               {&fLINK_DataComanda, coloana(DocLink, "DATACOMANDA")}});
        else if (DocLink && DocLink->FindField("CODLINIECOMANDA") && DocLink->FindField("CODIES1"))
        {
            // the output lines' order links as this client's link table has them
            auto pozitie = [this](const char *Nume)
            {
                TField *f = DocLink->FindField(Nume);
                return f ? int32_t(f->Index()) : -1;
            };
            // This link table has no order date, so none is written with the link.
            L({{&fLINK_CodParinte, pozitie("CODIES1")}, {&fLINK_CodStins, pozitie("CODLINIECOMANDA")},
               {&fLINK_Cant, pozitie("CANT")}, {&fLINK_DataComanda, -1}});
        }
        else
            linkComanda();
        // The additions for single kinds follow this call, since they extend the common output
        // layout.
        setL9();
        if (t == 24)
            L({{&fDoc_CodCmdInt1, fIESIRI1_Codcmdint1}, {&fDoc_CmdInt, -1}});
        // Discounts, promotional price and price per secondary unit go only to kinds 19 to 21,
        // whose lines are sold.
        if (In(t, {19, 20, 21}))
            L({{&fDoc_AdDim, fIESIRI1_Addim}, {&fDoc_ProcDisc, fIESIRI1_Procdisc}, {&fDoc_PretPromo, fIESIRI1_Pretpromo},
               {&fDoc_CodPromo1, fIESIRI1_Codpromo1}, {&fDoc_PretUM1, fIESIRI1_Pretum1}});
        if (t == 20)
            L({{&fDoc_CodLinieDocImp, fIESIRI1_Codliniedocimp}, {&fDoc_TipDocImp, fIESIRI1_Tipdocimp}});
        if (t == 19 || t == 20)
            fDoc_CodOferta1 = fIESIRI1_Codoferta1;
        // The advance rate and the gift mark are taken over; the columns set to -1 have no place
        // in the output lines.
        if (In(t, {19, 20, 21, 24}))
            L({{&fDoc_CursFacturare, fIESIRI1_Cursfacturaavans}, {&fDoc_Cadou, fIESIRI1_Cadou}, {&fDoc_TipPlata, -1},
               {&fDoc_CadouLink, -1}, {&fDoc_TermenContract, -1}, {&fDoc_Rotunjire, -1}});
        if (t == 19)
            fDoc_CodAuto = fIESIRI1_Codauto;
    }
    else if (t == 26)
    {
        // the invoice lines' links to the delivery-note lines, by the link table's own column names
        L({{&fLINK_CodParinte, coloana(DocLink, "CODIES1")},
           {&fLINK_CodStins, coloana(DocLink, "CODLINIEAVIZ")},
           {&fLINK_Cant, coloana(DocLink, "CANT")},
           {&fLINK_MonedaAviz, coloana(DocLink, "MONEDAAVIZ")},
           {&fLINK_CursAviz, coloana(DocLink, "CURSAVIZ")},
           {&fLINK_PretAviz, coloana(DocLink, "PRETAVIZ")},
           {&fLINK_TVAAviz, coloana(DocLink, "TVAAVIZ")},
           {&fLINK_CantAviz, coloana(DocLink, "CANTAVIZ")},
           {&fLINK_DATAAVIZ, coloana(DocLink, "DATAAVIZ")},
           {&fLINK_CUSTODIE, coloana(DocLink, "CUSTODIE")},
           {&fLINK_SubunitAviz, coloana(DocLink, "SUBUNITAVIZ")},
           {&fLINK_ProcDiscAviz, coloana(DocLink, "PROCDISCAVIZ")}});
        // Sets the common output columns. The list after it has to stay below, because it takes
        // the default store back out and adds the discount and gift columns.
        setL9();
        // the output lines keep no days, gift link, contract term, rounding or contract number of their own
        L({{&fDoc_PUMaximal, -1},
           {&fDoc_ZileArt, -1},
           {&fDoc_GestImplicita, -1},
           {&fDoc_Zile, -1},
           {&fDoc_AdDim, fIESIRI1_Addim},
           {&fDoc_ProcDisc, fIESIRI1_Procdisc},
           {&fDoc_Cadou, fIESIRI1_Cadou},
           {&fDoc_CadouLink, -1},
           {&fDoc_TermenContract, -1},
           {&fDoc_CodCmdInt1, fIESIRI1_Codcmdint1},
           {&fDoc_CodAuto, fIESIRI1_Codauto},
           {&fDoc_Rotunjire, -1},
           {&fDoc_NrContract, -1}});
    }
    else if (t == 86)
    {
        // The name of the link table tells whether parcels go into an output document or into an
        // order, whose lines have different columns.
        if (DocLink && UpperCase(DocLink->Name()) == "PACHETELINK")
        {
            // an output document's parcel links and lines, by their own columns
            L({{&fLINK_CodParinte, coloana(DocLink, "CODIES1")},
               {&fLINK_CodStins, coloana(DocLink, "CODPACHET")},
               {&fLINK_Cant, coloana(DocLink, "CANT")}});
            setL9();
            // Columns that parcels do not fill are switched off after the common layout has set
            // some of them.
            for (int32_t *f : {&fDoc_PUMaximal, &fDoc_CodObiectOrig, &fDoc_NrDocLink, &fDoc_CantUM1, &fDoc_CodExtern,
                               &fDoc_CodIntern})
                *f = -1;
            L({{&fDoc_AdDim, fIESIRI1_Addim}, {&fDoc_ProcDisc, fIESIRI1_Procdisc}});
        }
        else
        {
            // an order's parcel links and lines, by the order tables' own column names
            L({{&fLINK_CodParinte, coloana(DocLink, "CODCOMANDA1")},
               {&fLINK_CodStins, coloana(DocLink, "CODPACHET")},
               {&fLINK_Cant, coloana(DocLink, "CANT")}});
            // Order lines are found by name, with the accepted quantity as the quantity and PU as
            // the price. The article name may be called DENOBIECT or DEN_ARTICOL; the first is
            // used if the table has it.
            L({{&fDoc_Cod, coloana(DocTbl, "CODCOMANDA1")},
               {&fDoc_CodObiect, coloana(DocTbl, "CODOBIECT")},
               {&fDoc_UM, coloana(DocTbl, "UMSEC")},
               {&fDoc_Pret, coloana(DocTbl, "PU")},
               {&fDoc_Cant, coloana(DocTbl, "CANTACCEPTAT")},
               {&fDoc_AdDim, coloana(DocTbl, "ADDIM")},
               {&fDoc_ProcDisc, coloana(DocTbl, "PROCDISC")},
               {&fDoc_ObsArticol, coloana(DocTbl, "OBS")},
               {&fDoc_D1, coloana(DocTbl, "D1")},
               {&fDoc_D2, coloana(DocTbl, "D2")},
               {&fDoc_D3, coloana(DocTbl, "D3")},
               {&fDoc_PretCorelat, coloana(DocTbl, "PUCORELAT")},
               {&fDoc_CodAnalizaNod, coloana(DocTbl, "CODANALIZANOD")},
               {&fDoc_CodContract1, coloana(DocTbl, "CODCONTRACT1")},
               {&fDoc_GestAct, coloana(DocTbl, "GESTACT")},
               {&fDOC_CodCentru, coloana(DocTbl, "CODCENTRU")},
               {&fDoc_DenObiect,
                coloana(DocTbl, DocTbl && DocTbl->FindField("DENOBIECT") ? "DENOBIECT" : "DEN_ARTICOL")},
               {&fDoc_DenUM, coloana(DocTbl, "DENUM")},
               {&fDoc_Paritate, coloana(DocTbl, "PARITATE")},
               {&fDoc_ProcTVA, coloana(DocTbl, "PROCTVA")},
               {&fDoc_TipLinie, coloana(DocTbl, "TIPLINIE")},
               {&fDoc_ParitateOrig, coloana(DocTbl, "PARITATEORIG")}});
        }
    }
    else if (t == 14)
    {
        // Links of value articles carry their own type and price besides the quantity.
        L({{&fLINK_CodParinte, 0}, {&fLINK_CodStins, 1}, {&fLINK_Cant, 2}, {&fLINK_TipLink, 4}, {&fLINK_Pret, 6}});
        setL14();
    }
    else if (t == mArticoleCompuse)
    {
        // Compound articles have no parent line in the link; the master document's code in field 3
        // is used instead.
        L({{&fLINK_CodParinte, -1}, {&fLINK_CodStins, 1}, {&fLINK_Cant, 2}, {&fLINK_CodDocMaster, 3}});
        setL14();
        // Follows setL14 because it removes the cost centre and default store set there, and adds
        // the field that ties the line to its delivered value product.
        L({{&fDOC_CodCentru, -1}, {&fDoc_GestImplicita, -1}, {&fDoc_CodLivr1ProdVal, 31}});
    }
}
