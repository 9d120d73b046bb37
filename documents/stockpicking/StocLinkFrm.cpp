// The stock picking window: its controls, creation over the document's delivery tables, showing, closing and the
// tree of warehouses and accounting types.
#include "documents/stockpicking/StocLinkFrm.h"

#include "documents/stockpicking/Clepsidra.h"
#include "documents/stockpicking/StocControale.h"
#include "documents/stockpicking/V_STOCMOMENT.h"
#include "documents/transfers/NTransfDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvGridTitleCtrl.h"
#include "nomenclatures/CRelatieUM.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"
#include "tools/SelectLimbaUMSec.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <map>

TStocLink *StocLink = nullptr;

namespace stoclink
{
// The two order links of the delivery line are CODCOMANDA1 and CODLINIECOMANDA; creation picks
// between them and, for some documents, swaps their roles.
const char *const CodComanda1 = "CODCOMANDA1";
const char *const CodLinieComanda = "CODLINIECOMANDA";
const char *const CodComand1Lnk = "CODCOMAND1LNK";
const char *const NrDocLink = "NRDOCLINK";
const char *const DenGestIoArt = "DENGESTIOART";
} // namespace stoclink

namespace
{
// These document types turn LivrareDinComenzi on in the constructor even if the caller passed
// false. Type 18 gives true, while for type 24 the caller's argument decides.
bool OrderType(int32_t t)
{
    return t == 18 || t == 43 || t == 53 || t == 60 || t == 92;
}

// Finds a name by its code in a reference table. Locate moves the cursor of the table it is given,
// so callers must not count on that table keeping its row.
String Nume(TDataSet *d, const char *Camp, const char *Den, int64_t Cod)
{
    // A null table, a closed one and an unknown code all end in an empty name, and the tests run
    // in that order so that Locate is reached only on an open table.
    if (!d || !d->Active() || !d->Locate(Camp, Variant(Cod)))
        return String();
    return d->FieldByName(Den)->AsString();
}

// A transfer made from a report reads the two order links the other way round.
bool TransfDinRaportare()
{
    return TransfDB && TransfDB->FromRaportare;
}

} // namespace

// Stores the caller's tables and flags first, then builds the controls, then runs creation. The
// order matters: creation opens the query through ViewSToc, changes columns of StocGrid and reads
// LivrTOT and FTipDoc. The tables stay the caller's, as the destructor doesn't free them, so they
// must outlive the window.
TStocLink::TStocLink(TComponent *AOwner, TQlvDBDetailTable *aLivrTOT, TQlvDBDetailTable *aLivr1,
                     TQlvDBDetailTable *aLivr1Initial, TQlvDBDetailTable *aIntrari, TQlvDBDetailTable *aIntrari1,
                     TQlvDBDetailTable *aNir, TQlvDBDetailTable *aNirStoc, TQlvDBDetailTable *aNirSer,
                     TDateTime aDataDoc, bool MarireStoc, int32_t aTipDoc, bool DispLivrare, int64_t CodPartCustIntrare,
                     bool aLivrareDinComenzi)
    : TQlvDBEditForm(AOwner)
{
    LivrTOT = aLivrTOT;
    Livr1 = aLivr1;
    Livr1Initial = aLivr1Initial;
    Intrari = aIntrari;
    Intrari1 = aIntrari1;
    Nir = aNir;
    NirStoc = aNirStoc;
    NirSer = aNirSer;
    DataFacturarii = aDataDoc;
    FMarireStoc = MarireStoc;
    FTipDoc = aTipDoc;
    isDispLivrare = DispLivrare;
    aCodPartCustIntrare = CodPartCustIntrare;
    ClonareStoc = false;
    // orders reserve stock instead of delivering it, whatever the caller says
    LivrareDinComenzi = aLivrareDinComenzi || OrderType(aTipDoc);
    CreeazaControale();
    QlvTitleFormCreate();
}

TStocLink::~TStocLink()
{
    // The handlers capture this. They are detached first, so that a data or selection change
    // raised while the child controls are being destroyed can't call into a form that is already
    // partly gone.
    if (DSStoc)
    {
        DSStoc->SetOnDataChange(nullptr);
        DSStoc->SetOnRecordChanged(nullptr);
    }
    if (tvGestCont)
        tvGestCont->OnChange = nullptr;
    // UMSpecObj was built on ViewSToc, which belongs to the form as its owner. Releasing it here
    // means it goes while that table still exists.
    UMSpecObj.reset();
    PrelObj.reset();
    PrelUM1Obj.reset();
    PrelUM2Obj.reset();
    EmptyListaLivrate(Livrate_in);
    EmptyListaLivrate(Livrate_Out);
    // The global pointer is cleared only if it still names this window, so destroying an older one
    // doesn't lose a newer one.
    if (StocLink == this)
        StocLink = nullptr;
}

void TStocLink::EmptyListaLivrate(TListaLivrate &Lista)
{
    Lista.clear();
}

// Null when the stock query has no such field, so callers test the result before using it.
TField *TStocLink::F(const char *Nume) const
{
    return ViewSToc->FindField(Nume);
}

// Reads a number from the current stock row; a missing field reads 0. Codes read this way pass
// through a double, which holds whole numbers exactly up to 2^53.
double TStocLink::V(const char *Nume) const
{
    TField *f = ViewSToc->FindField(Nume);
    return f ? f->AsFloat() : 0;
}

// Writes into the current stock row and opens edit mode if it isn't open yet. It doesn't post: the
// row stays in edit until a later Post, at the latest the one in QlvTitleFormCloseQuery. A missing
// field is skipped before the row is touched.
void TStocLink::Scrie(const char *Nume, double Valoare)
{
    TField *f = ViewSToc->FindField(Nume);
    if (!f)
        return;
    if (ViewSToc->State() != dsEdit && ViewSToc->State() != dsInsert)
        ViewSToc->Edit();
    f->SetAsFloat(Valoare);
}

// Reads the row LivrTOT stands on, so the answer follows that table's cursor. A missing field
// reads 0 and can't be told from a stored 0; LinieCod does the same for whole codes.
double TStocLink::LinieNr(const char *Nume) const
{
    TField *f = LivrTOT->FindField(Nume);
    return f ? f->AsFloat() : 0;
}

int64_t TStocLink::LinieCod(const char *Nume) const
{
    TField *f = LivrTOT->FindField(Nume);
    return f ? f->AsLargeInt() : 0;
}

// ---- controls

void TStocLink::CreeazaControale()
{
    // Creates the controls, wires their events and prepares the stock table without opening it. A
    // parent is made before its children, and a grid gets its columns before later lines look them
    // up by field name. The components made with this as owner are freed with the form.
    SetName("StocLink");
    CreateTitleBar();
    SetCaption("Iesiri din stoc");
    SetClientSize(1000, 600);
    SetPosition(poScreenCenter);
    CreateLabelInfo();
    FmtLabelInfo1 = LabelInfo();
    auto panou = [this](const char *Nume, TWinControl *Parent, TAlign Align, int Marime, const String &Caption)
    { return stocctrl::Panou(this, Nume, Parent, Align, Marime, Caption); };
    auto buton = [this](const char *Nume, TWinControl *Parent, const String &Caption, int Left, int Top, int Width,
                        TModalResult r) { return stocctrl::Buton(this, Nume, Parent, Caption, Left, Top, Width, r); };
    auto eticheta = [this](const char *Nume, TWinControl *Parent, int Left, int Top, int Width)
    {
        auto *l = new TLabel(this);
        l->SetName(Nume);
        l->SetParent(Parent);
        l->SetBounds(Left, Top, Width, 18);
        l->SetCaption(String());
        return l;
    };

    PTop = panou("PTop", this, alTop, 170, String());
    tvGestCont = new TQlvTreeView(this);
    tvGestCont->SetName("tvGestCont");
    tvGestCont->SetParent(PTop);
    tvGestCont->SetAlign(alClient);
    tvGestCont->SetReadOnly(true);
    tvGestCont->OnChange = [this](TObject *, TTreeNode *n) { tvGestContChange(n); };
    PLabels = panou("PLabels", PTop, alRight, 300, String());
    BClose = buton("BClose", PLabels, "O&K", 8, 8, 130, mrOk);
    // The modal result mrOk closes the form, so the click itself has nothing to do. The checks are
    // in QlvTitleFormCloseQuery and the picked rows are taken over in QlvTitleFormClose.
    BClose->OnClick = [](TObject *) {};
    BCancel = buton("BCancel", PLabels, "&Renunt", 150, 8, 130, mrCancel);
    BCancel->SetCancel(true);
    LblDePreluat = new TQlvFmtLabel(this);
    LblDePreluat->SetName("LblDePreluat");
    LblDePreluat->SetParent(PLabels);
    LblDePreluat->SetBounds(8, 46, 284, 80);
    LblDePreluat->SetCaption(String());
    PScanare = panou("PScanare", PLabels, alBottom, 36, String());
    BScanare = buton("BScanare", PScanare, "Scanare SERIE (F4)", 8, 3, 180, mrNone);
    BScanare->OnClick = [this](TObject *) { BScanareClick(); };
    ECodBare = new TEdit(this);
    ECodBare->SetName("ECodBare");
    ECodBare->SetParent(PScanare);
    ECodBare->SetBounds(194, 6, 100, 24);
    ECodBare->SetVisible(false);
    ECodBare->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState) { ECodBareKeyDown(Key); };

    Panel3 = panou("Panel3", this, alTop, 22, "   Distributia stocurilor pe \"Gestiune && tip contabil\"");
    Panel3->SetAlignment(taLeftJustify);
    Panel4 = panou("Panel4", this, alTop, 34, String());
    BIntr = buton("BIntr", Panel4, "+", 4, 2, 30, mrNone);
    BIntr->SetHint("Intrare");
    BIntr->OnClick = [this](TObject *) { StocGridColumns0TitleButtonClick(); };
    QlvNiceButton2 = buton("QlvNiceButton2", Panel4, "Cauta", 38, 2, 60, mrNone);
    QlvNiceButton1 = buton("QlvNiceButton1", Panel4, "Urm.", 102, 2, 50, mrNone);
    QlvNiceButton2->OnClick = [this](TObject *) { QlvNiceButton2Click(); };
    QlvNiceButton1->OnClick = [this](TObject *) { QlvNiceButton1Click(); };
    LblUMprinc = eticheta("LblUMprinc", Panel4, 160, 8, 360);
    PUM1 = panou("PUM1", Panel4, alNone, 30, String());
    PUM1->SetBounds(530, 2, 150, 30);
    lbUM1 = eticheta("lbUM1", PUM1, 4, 6, 140);
    PUM2 = panou("PUM2", Panel4, alNone, 30, String());
    PUM2->SetBounds(684, 2, 150, 30);
    lbUM2 = eticheta("lbUM2", PUM2, 4, 6, 140);
    BClonare = buton("BClonare", Panel4, "Clonare stoc", 840, 2, 150, mrNone);
    BClonare->SetHint("Generare stoc.nou#din linia curenta");
    // Stays hidden until QlvTitleFormShow, which shows it only outside browse mode and with
    // ClonareStoc set.
    BClonare->SetVisible(false);
    BClonare->OnClick = [this](TObject *) { BClonareClick(); };

    Panel2 = panou("Panel2", this, alBottom, 110, String());
    FmtInfoLinieStoc = new TQlvFmtLabel(this);
    FmtInfoLinieStoc->SetName("FmtInfoLinieStoc");
    FmtInfoLinieStoc->SetParent(Panel2);
    FmtInfoLinieStoc->SetBounds(4, 2, 900, 20);
    FmtInfoLinieStoc->SetCaption(String());
    LDimensiuni = eticheta("LDimensiuni", Panel2, 4, 88, 400);
    LDimensiuni->SetAlign(alBottom);
    LDimensiuni->SetCaption("D1;D2;D3");

    ViewSToc = new TQlvDBSQLTable(this);
    ViewSToc->SetName("ViewSToc");
    // With cached updates, Post and Delete change the local copy of the rows and send nothing to
    // the database by themselves. That is what lets QlvTitleFormShow delete rows just to take them
    // out of the list.
    ViewSToc->SetCachedUpdates(true);
    DSStoc = new TQlvDBDataSource(this);
    DSStoc->SetName("DSStoc");
    // Both grids use this one source, so GInfo shows more fields of the row that StocGrid stands
    // on, and the tree's filter acts on both.
    DSStoc->SetDataSet(ViewSToc);

    GInfo = new TQlvDBGrid(this);
    GInfo->SetName("GInfo");
    GInfo->SetParent(Panel2);
    GInfo->SetAlign(alClient);
    GInfo->SetDataSource(DSStoc);
    using TCol = stocctrl::TColoana;
    static const TCol info[] = {
        {"Stare", "Stare", 40},
        {"DataProd", "Data prod.", 76},
        {"DataAchiz", "Data achiz.", 76},
        {"PUVal", "PU achiz.valuta", 80},
        {"CodCertif", "Certif.", 60},
        {"Obs", "Observatii serie", 120},
        {"PREFIXDOC", "Tip Doc. NIR", 60},
        {"CodAnalizaNod", "Nod analiza", 70},
        {"Contract", "Contract", 100},
        {"CodCentru", "Centru cost", 70},
        {"StocRezervat", "Rezerv. curenta", 80},
        {"StocRezervatAltii", "Rezerv. alte doc.", 80},
    };
    stocctrl::Coloane(GInfo, info, true);

    StocGrid = new TQlvDBGrid(this);
    StocGrid->SetName("StocGrid");
    StocGrid->SetParent(this);
    StocGrid->SetAlign(alClient);
    StocGrid->SetDataSource(DSStoc);
    // The order counts: from 0, Preluat is at index 4, the column QlvTitleFormShow selects. A
    // column inserted ahead of it would move the starting cell unless that index is changed too.
    static const TCol coloane[] = {
        {"IntratLa", "Intrare", 76},
        {"PretAchiz", "Pret  Achiz.", 76},
        {"PRET", "Pret Inreg", 76},
        {"Stoc", "Stoc", 70},
        {"Preluat", "Cant.Livrata", 80},
        {"adaos", "adaos", 60},
        {"Serie", "Serie", 90},
        {"Selectie", "Selectie", 40},
        {"DenUMStocare", "Depozitare", 70},
        {"Locatie", "Locatie", 80},
        {"TG", "Expira la", 76},
        {"Furnizor", "Furnizor", 120},
        {"dataachiz", "DataAchiz", 76},
        {"tipdocachiz", "Tip achiz", 50},
        {"StocUM1", "Stoc UM1", 60},
        {"PreluatUM1", "Preluat UMs", 60},
        {"StocUM2", "Stoc UMa", 60},
        {"PreluatUM2", "Preluat UMa", 60},
        {"Stare", "Stare", 40},
        {"CodCertif", "Certif.Calitate", 70},
        {"PUMaximal", "P.Max", 60},
        {"PROCENTADAOS", "%", 40},
        {"D1", "D1", 40},
        {"D2", "D2", 40},
        {"D3", "D3", 40},
        {"SerieLot", "Lot propriu", 70},
        {"ObsNIR", "Obs. NIR", 90},
        {"Obs", "Obs.serie", 90},
        {"NrDoc", "Nr.Doc", 60},
        {"SeriaDoc", "SerieDoc", 50},
        {"Provizion", "Ajustare", 60},
        {"NrInventar", "Nr.inventar", 70},
    };
    stocctrl::Coloane(StocGrid, coloane);
    // the column-set switch of the grid, F3
    stocctrl::Selector(StocGrid, "Selectie");
    // Preluat, Stoc, IntratLa and StocUM1 must stay in the list above, as the columns found here
    // are used directly.
    TQlvDBColumn *preluat = StocGrid->GetColumnByFieldName("Preluat");
    preluat->Font()->SetColor(clRed);
    preluat->Font()->SetStyle(TFontStyles{fsBold});
    stocctrl::TitleButton(preluat, "  &Livrat", [this](TObject *) { BUnSelectClick(); });
    stocctrl::TitleButton(StocGrid->GetColumnByFieldName("Stoc"), "&Stoc  ", [this](TObject *) { BselectClick(); });
    stocctrl::TitleButton(StocGrid->GetColumnByFieldName("IntratLa"), "&Intrare",
                   [this](TObject *) { StocGridColumns0TitleButtonClick(); });
    stocctrl::TitleButton(StocGrid->GetColumnByFieldName("StocUM1"), "Stoc UMs",
                   [this](TObject *) { StocGridColumns12TitleButtonClick(); });
    stocctrl::TitleButton(GInfo->GetColumnByFieldName("PUVal"), "PU achiz.valuta",
                   [this](TObject *) { GInfoColumns3TitleButtonClick(); });
    StocGrid->OnDblClick = [this](TObject *) { StocGridDblClick(); };
    StocGrid->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState) { StocGridKeyDown(Key); };
    StocGrid->OnDrawColumnCell = [this](TObject *, const TRect &r, int, TColumn *c, TGridDrawState st)
    { StocGridDrawACell(r, c, st); };

    PopupMenu1 = new TPopupMenu(this);
    auto meniu = [this](const String &Caption)
    {
        // The item is owned by the menu, so it is freed together with it.
        auto *m = new TMenuItem(PopupMenu1);
        m->SetCaption(Caption);
        PopupMenu1->Items()->Add(m);
        return m;
    };
    Stornarepozitiecurentasicrearepozitienousdestoc1 = meniu("Stornare pozitie curenta si creare pozitie noua de stoc");
    CodNirstoc = meniu("Cod nirstoc : 0");
    InfoComandaInterna = meniu("Info comanda interna");
    InfoComandaInterna->SetVisible(false);
    BlocareCantUM1 = meniu("Blocare cant UM1");
    Stornarepozitiecurentasicrearepozitienousdestoc1->OnClick = [this](TObject *)
    { Stornarepozitiecurentasicrearepozitienousdestoc1Click(); };
    StocGrid->SetPopupMenu(PopupMenu1);
    PopupMenu1->OnPopup = [this](TObject *) { PopupMenu1Popup(); };
    BlocareCantUM1->OnClick = [this](TObject *) { BlocareCantUM1Click(); };
    PopUpInfoDoc = new TPopupMenu(this);
    auto conexiune = [this](const char *Nume)
    {
        auto *c = new TQlvDBDataConnection(this);
        c->SetName(Nume);
        c->AutoConnect = false;
        return c;
    };
    DCPart = conexiune("DCPart");
    DsLocatiiGest = conexiune("DsLocatiiGest");
    DCUMSec = conexiune("DCUMSec");
    DCGest = conexiune("DCGest");
    CreeazaLookupuri();
    FmtInfoLinieStoc->OnClick = [this](TObject *) { FmtInfoLinieStocClick(); };
    // Moving the cursor refreshes the info line. SkipAfterScroll mutes this while QlvTitleFormShow
    // walks through the rows, because disabling the controls doesn't stop the AfterScroll event
    // and the line would be rebuilt at each step.
    ViewSToc->AfterScroll = [this](TDataSet *)
    {
        if (!SkipAfterScroll)
            SetInfoLine();
    };
    // The handler sets Ascuns to true or leaves it alone. A column already hidden for another
    // reason therefore stays hidden when CheckColumnStocHidden returns false.
    for (TQlvDBGrid *g : {StocGrid, GInfo})
        g->OnCheckColumnIsHidden = [this](TQlvDBColumn *c, bool &Ascuns)
        {
            if (CheckColumnStocHidden(c->FieldName()))
                Ascuns = true;
        };
    StocGrid->OnEnter = [this](TObject *) { StocGridEnter(); };
    StocGrid->OnEditButtonClick = [this](TObject *) { StocGridEditButtonClick(); };
    GInfo->GetColumnByFieldName("StocRezervatAltii")->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    GInfo->OnEditButtonClick = [this](TObject *) { GInfoEditButtonClick(); };
    // With key preview the form gets a key before the focused control does, so QlvTitleFormKeyDown
    // works from the tree, the grids and the edit box alike.
    SetKeyPreview(true);
    OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState) { QlvTitleFormKeyDown(Key); };

    OnCloseQuery = [this](TObject *, bool &CanClose) { QlvTitleFormCloseQuery(CanClose); };
    OnClose = [this](TObject *, TCloseAction &) { QlvTitleFormClose(); };
    OnShow = [this](TObject *) { QlvTitleFormShow(); };
    OnResize = [this](TObject *) { QlvTitleFormResize(); };
}

// ---- creation

void TStocLink::QlvTitleFormCreate()
{
    // Creation reads the settings, posts the delivery line, opens the stock query for it and then
    // makes the three pick objects. The later steps read values set by the earlier ones, so the
    // order has to be kept.
    KConstLivrUlterioare = int32_t(KConst->AsInteger("LivrUlterioare"));
    KConstUM2InLimitaStoc = KConst->AsInteger("UM2InLimitaStoc") == 1;
    CheckCmdSositUlterior = KConst->AsInteger("CheckCmdSositUlt") == 1;
    const int rel = int(LinieNr("RELATIEUM1"));
    // True when UmSpecPeDoc is 1, the line has a UM1 and its relation lies outside 1 to 12.
    // Relation 0 with UM1 = 5 gives true; relation 3 gives false whatever the unit.
    EvidentaRestUM1 = KConst->AsInteger("UmSpecPeDoc") == 1 && !(rel >= 1 && rel <= 12) && LinieCod("UM1") != 0;
    ConstCanEditPUMaximal = KConst->AsBoolean("CanEditPUMaximal");

    UMSpecObj = std::make_unique<TRelatieUMSpecObj>(ViewSToc, "Preluat", "PreluatUM1");

    // Posting makes the pending values of the line visible to the cursor cloned below. Post can
    // move to another row, for example when a changed field is part of the index, so the record
    // number is kept and restored. A number of 0 or less is not restored.
    if (LivrTOT->State() == dsEdit || LivrTOT->State() == dsInsert)
    {
        const int rec = LivrTOT->RecNo();
        LivrTOT->Post();
        if (rec > 0 && LivrTOT->RecNo() != rec)
            LivrTOT->SetRecNo(rec);
    }
    // the stock query reads only the line's article object
    {
        // The filter is set on a cloned cursor, so LivrTOT keeps its own row and filter. With
        // CODLIVRTOT 57 the clone shows only the rows where that code is 57.
        TMemTable linie;
        linie.CloneCursor(*LivrTOT, true);
        linie.SetFilter("CODLIVRTOT = " + IntToStr(LinieCod("CODLIVRTOT")));
        linie.SetFiltered(true);
        SetCoduriFiltru(&linie, "CodObiect", tfSingle, false);
    }
    ParitateLucru = LinieNr("PARITATE");
    // LinieNr gives 0 both for a missing field and for an empty value. Both become 1 here, so a
    // parity of 0 reaches neither SetParitateStocMoment nor TStocMoment.
    if (ParitateLucru == 0)
        ParitateLucru = 1;

    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    SetParitateStocMoment(ParitateLucru);

    {
        TStocMoment m(ParitateLucru);
        m.CodPartCustIntrare = aCodPartCustIntrare;
        m.LivrareDinComenzi = LivrareDinComenzi;
        const double cant = LinieNr("CANT");
        // A negative quantity or document type 15 turns this on. CANT = -3 on type 18 sets it and
        // also passes the line's warehouse below; CANT = 3 on type 18 leaves it false and skips
        // that block.
        m.AllowRestZero = cant < 0 || FTipDoc == 15;
        m.DispLivrare = isDispLivrare;
        if (m.AllowRestZero)
        {
            m.aCodGestRetur = LinieCod("GEST");
            // Needs both the setting at 1 and a zero STOCREZOLVAT; a line table without that field
            // counts as zero.
            m.ExcludRestZero = KConst->AsInteger("ExcludRestZero") == 1 && LinieCod("STOCREZOLVAT") == 0;
        }
        if (cant < 0 && FTipDoc == 18 && Livr1)
        {
            // Joins the stock codes already on the document into a comma list, leaving out those
            // of 0 or less: 12, 0 and 15 give "12,15". A cloned cursor does the walk, so Livr1
            // stays on its row.
            String lista;
            TMemTable r;
            r.CloneCursor(*Livr1, true);
            for (r.First(); !r.Eof(); r.Next())
                if (const int64_t ns = r.FieldByName("CODNIRSTOC")->AsLargeInt(); ns > 0)
                    lista += (lista.isEmpty() ? String() : String(",")) + IntToStr(ns);
            m.IncludNS = lista;
        }
        m.TipDoc = FTipDoc;
        // The field is tested first, so that without it the member keeps its initial value instead
        // of being set to 0.
        if ((FTipDoc == 24 || FTipDoc == 53) && LivrTOT->FindField("CODCMDPRODMAT"))
            m.aCodCmdProdMat = LinieCod("CODCMDPRODMAT");
        // CODLINIECOMANDA wins unless it is 0, and then CODCOMANDA1 is used. The values 44 and 70
        // give 70; 44 and 0 give 44.
        const int64_t prima = LinieCod(stoclink::CodComanda1), adoua = LinieCod(stoclink::CodLinieComanda);
        m.aCodLinieComanda = adoua != 0 ? adoua : prima;
        if (LivrareDinComenzi)
            m.aCodComand1Lnk = LinieCod(stoclink::CodComand1Lnk);
        else if (Pos("DL", LivrTOT->FindField(stoclink::NrDocLink)
                               ? LivrTOT->FieldByName(stoclink::NrDocLink)->AsString()
                               : String()) == 1 ||
                 (FTipDoc == 12 && TransfDinRaportare()))
        {
            m.aCodComand1Lnk = adoua;
            m.aCodLinieComanda = prima;
        }

        TClepsidra clepsidra;
        ViewSToc->Close();
        ViewSToc->SetConnection(Qlv32_MainSQLConnection);
        ViewSToc->SetSQLText(m.MakeViewStocMoment());
        ViewSToc->Open();
        ViewSTocAfterOpen();
        if (FTipDoc == 13)
            static_cast<TQlvDBColumnTitle *>(StocGrid->GetColumnByFieldName("IntratLa")->Title())
                ->ButtonProps()
                .SetEnabled(false);
        StocGrid->GetColumnByFieldName("IntratLa")->ButtonNotReadOnly = true;
        StocGrid->GetColumnByFieldName("Stoc")->ButtonNotReadOnly = true;
        ViewSToc->Last();
        if (TField *f = F("TG"))
            f->SetEditMask("99/99/9999");
        for (const char *c : {"PRETACHIZ", "PRET"})
            if (TField *f = F(c))
                f->SetDisplayFormat("#,##0.00");
    }

    // The pointers are tested before MasterTable is followed, so a document without receipt tables
    // skips the step. It also needs the master record to be in insert or edit.
    if (NirStoc && Nir && Intrari1 && Intrari && Intrari->MasterTable() &&
        (Intrari->MasterTable()->NetState() == dsNetInsert || Intrari->MasterTable()->NetState() == dsNetEdit))
        PreiaDinIesiriInRosu();

    // GestLivrare and CodIoArtLivrare keep the line's own warehouse and accounting type, which
    // choose the default tree node. GestCurenta and CodIoArtCurent start equal to them and then
    // follow the node selected in the tree.
    GestLivrare = int32_t(LinieCod("GEST"));
    CodIoArtLivrare = int32_t(LinieCod("CODIOART"));
    GestCurenta = GestLivrare;
    CodIoArtCurent = CodIoArtLivrare;

    // Sends the checks of a pick object to the form's own methods. PrelObj and PrelUM1Obj get
    // these handlers; PrelUM2Obj is not given them here.
    auto valideaza = [this](TPrelCantObj &o)
    {
        o.OnCheckPreluat = [this](double &p) { ValideazaKantPreluata(p); };
        o.OnPrelCantValidare = [this](bool &v) { ValideazaPreluarePosibila(v); };
        o.OnPrelCantValidareExt = [this](bool &v, double &c) { ValideazaPreluarePosibilaExt(v, c); };
    };
    PrelObj = std::make_unique<TPrelCantObj>(FMarireStoc, nullptr);
    PrelObj->SetLimitaDeStins(true);
    valideaza(*PrelObj);
    PrelUM1Obj = std::make_unique<TPrelCantObj>(FMarireStoc, nullptr);
    valideaza(*PrelUM1Obj);
    const double cantUM1 = LinieNr("CANTUM1");
    // The quantity per piece is set only for relation 0 with UM1 = 1, and the test for a nonzero
    // CANTUM1 protects the division. CANT = 120 and CANTUM1 = 10 give 12 in both objects.
    if (cantUM1 != 0 && rel == 0 && LinieCod("UM1") == 1)
    {
        PrelObj->UMPerBucata = LinieNr("CANT") / cantUM1;
        PrelUM1Obj->UMPerBucata = PrelObj->UMPerBucata;
    }
    // The limit to the target quantity is switched on for PrelObj and off for PrelUM2Obj.
    // PrelUM1Obj gets it only when EvidentaRestUM1 is set, and otherwise keeps its initial
    // setting.
    if (EvidentaRestUM1)
        PrelUM1Obj->SetLimitaDeStins(true);
    PrelUM1Obj->FromInventar = UMCorelate(KConst);
    PrelUM2Obj = std::make_unique<TPrelCantObj>(FMarireStoc, nullptr);
    PrelUM2Obj->SetLimitaDeStins(false);
    PrelUM2Obj->FromInventar = UMCorelate(KConst) || LinieNr("CANTUM2") != 0;

    // These events are attached last, because Open and Last above already move through the table,
    // at a time when the pick objects don't exist yet.
    DSStoc->SetOnDataChange([this](TObject *, TField *Field) { DSStocDataChange(Field); });
    DSStoc->SetOnRecordChanged([this](TObject *) { DSStocRecordChanged(); });
    FInitializat = true;
}

void TStocLink::ViewSTocAfterOpen()
{
    // Called directly after Open, as the masks below need the query's fields to exist. The
    // CodNirStoc order is active during creation; QlvTitleFormShow changes to OrdineData once the
    // tree is built.
    ViewSToc->IndexDefs().Add("CodNirStoc", "CodNirStoc;CodNirSer");
    ViewSToc->IndexDefs().Add("OrdineData", "DataAchiz;IntratLa");
    ViewSToc->IndexDefs().Add("OrdineDataDesc", "IntratLa", TIndexOptions{ixDescending});
    ViewSToc->SetIndexName("CodNirStoc");
    for (const char *c : {"INTRATLA", "DATAACHIZ"})
        if (TField *f = F(c))
            f->SetEditMask("99.99.9999");
}

// ---- showing

void TStocLink::QlvTitleFormShow()
{
    TipIOartEchiv = int32_t(KConst->GetConstObj("TipIOartEchiv", true)->AsInteger());
    // Mutes the info line for the whole of this method. The destructor of the local struct resets
    // the flag on every way out, exceptions included, so the line can't stay muted afterwards.
    SkipAfterScroll = true;
    struct Final
    {
        bool &f;
        ~Final() { f = false; }
    } final{SkipAfterScroll};

    if (FTipDoc == 14 || FTipDoc == 15 || FTipDoc == 19 || FTipDoc == 20 || FTipDoc == 23 || FTipDoc == 24)
    {
        // A CODNIRSTOC in the initial copy but no longer in NirStoc was removed from the document
        // in the meantime, so its stock row leaves the list. With 5 and 6 at first and only 6 now,
        // row 5 is deleted. The second Locate also puts ViewSToc on the row that Delete removes.
        if (NirStocInitial && NirStoc)
        {
            TMemTable initial;
            initial.CloneCursor(*NirStocInitial, true);
            TMemTable acum;
            acum.CloneCursor(*NirStoc, true);
            for (initial.First(); !initial.Eof(); initial.Next())
            {
                const int64_t ns = initial.FieldByName("CODNIRSTOC")->AsLargeInt();
                if (!acum.Locate("CODNIRSTOC", Variant(ns)) && ViewSToc->Locate("CODNIRSTOC", Variant(ns)))
                    ViewSToc->Delete();
            }
        }
        CheckLivrUlterior();
    }
    const TDataSet *stare = StateDataSource ? StateDataSource->DataSet() : nullptr;
    // The window is for viewing only when there is no state source, when its table is not in edit,
    // insert or set-key state, or when ForcereadOnly is set.
    BrowseMode = !stare || (stare->State() != dsEdit && stare->State() != dsInsert && stare->State() != dsSetKey) ||
                 ForcereadOnly;
    if (LivrareDinComenzi)
        static_cast<TQlvDBColumnTitle *>(StocGrid->GetColumnByFieldName("Preluat")->Title())
            ->ButtonProps()
            .SetCaption("&Rezervat");
    SkipRelatieUM = false;
    const String articol = LivrTOT->FindField("DENOBIECT") ? LivrTOT->FieldByName("DENOBIECT")->AsString() : String();
    SetCaption(Format("Stocuri pentru: %s", {articol}));
    if (FmtLabelInfo1)
        FmtLabelInfo1->SetCaption(Format("Subunitate: %s", {GetDenumireSubunit(SubunitateDoc)}));

    // The tree sums all stock rows and then sets the filter for the default node. The index
    // changes afterwards, so the grid lists the rows by DataAchiz and then by IntratLa.
    MakeTreeFast();
    ViewSToc->SetIndexName("OrdineData");

    DenUM1 = LinieCod("UM1") != 0 ? GetDenUMPrincipala(LinieCod("UM1")) : String();
    DenUM2 = LinieCod("UM2") != 0 ? GetDenUMPrincipala(LinieCod("UM2")) : String();
    lbUM1->SetCaption("UMs = $2" + DenUM1);
    lbUM2->SetCaption("UMa = $2" + DenUM2);
    PUM1->SetVisible(!DenUM1.isEmpty());
    LDimensiuni->SetVisible(!DenUM1.isEmpty());
    PUM2->SetVisible(!DenUM2.isEmpty());
    auto arata = [this](const char *Camp, bool v)
    {
        if (TQlvDBColumn *c = StocGrid->GetColumnByFieldName(Camp))
            c->SetVisible(v);
    };
    // When the units are not independent, the four unit columns keep the visibility they had,
    // while Stare and CodCertif are hidden. When they are, Stare and CodCertif show only for an
    // article with neither UM1 nor UM2.
    const bool independente = UMIndependente(KConst);
    if (independente)
    {
        arata("StocUM1", !DenUM1.isEmpty());
        arata("PreluatUM1", !DenUM1.isEmpty());
        arata("StocUM2", !DenUM2.isEmpty());
        arata("PreluatUM2", !DenUM2.isEmpty());
    }
    arata("Stare", independente && DenUM1.isEmpty() && DenUM2.isEmpty());
    arata("CodCertif", independente && DenUM1.isEmpty() && DenUM2.isEmpty());
    arata("NrInventar", KConst->AsInteger("NrInvPeLivr") == 1);
    Stornarepozitiecurentasicrearepozitienousdestoc1->SetVisible(ClonareStoc);

    // In browse mode the grids select whole rows and accept no typing. With BClose disabled the
    // button can't give mrOk, the result QlvTitleFormClose needs before it takes over the picks.
    if (BrowseMode)
    {
        for (TQlvDBGrid *g : {StocGrid, GInfo})
        {
            if (StateDataSource)
                g->SetStateDataSource(StateDataSource);
            g->SetOptions(g->Options() + dgRowSelect);
            g->SetReadOnly(true);
        }
        BClose->SetEnabled(false);
        BClonare->SetVisible(false);
    }
    else
        BClonare->SetVisible(ClonareStoc);
    if (TQlvDBColumn *c = GInfo->GetColumnByFieldName("StocRezervatAltii"))
        c->SetVisible(FTipDoc != 13);
    if (TQlvDBColumn *c = GInfo->GetColumnByFieldName("StocRezervat"))
    {
        // Type 53 has to be named here: the constructor sets LivrareDinComenzi for it, so the
        // first test alone would hide the column.
        c->SetVisible(!LivrareDinComenzi || FTipDoc == 53);
        if (FTipDoc == 53)
            c->Title()->SetCaption("Rez.com.cli");
    }

    // the lookup columns name their codes from the start
    for (TQlvDBDataConnection *dc : {DCCertif, DCCentreCost, DCAnalizaNod})
        dc->EnsureConnected();
    // made in code: its column sets are prepared with its layout
    StocGrid->InitRunTimeConfig(Name(), IntToStr(FTipDoc), "?");
    // The layout is kept under the window's name and the document type, so types 14 and 53 have
    // separate column settings. QlvTitleFormClose saves both grids.
    GInfo->InitConfig(Name(), IntToStr(FTipDoc), "?");
    StocGrid->SetSelectedIndex(4);
    // If the line has no warehouse or accounting type, work starts in the tree on the total node;
    // otherwise it starts in the stock grid. CanFocus is asked first because SetFocus raises an
    // exception on a control that can't take the focus.
    if (GestLivrare < 1 || CodIoArtLivrare < 1)
    {
        if (Root)
            tvGestCont->SetSelected(Root);
        if (tvGestCont->CanFocus())
            tvGestCont->SetFocus();
    }
    else if (StocGrid->CanFocus())
        StocGrid->SetFocus();
    double d1 = 0, d2 = 0, d3 = 0;
    // The relation and the three dimensions must be in UMSpecObj before PuneDimensiuni makes the
    // caption from them. An empty stock list gets an empty caption, as there is no row to take UM1
    // from.
    UMSpecObj->Rel = GetInfoRelatieUM(LinieCod("CODOBIECT"), d1, d2, d3);
    UMSpecObj->D1 = d1;
    UMSpecObj->D2 = d2;
    UMSpecObj->D3 = d3;
    LDimensiuni->SetCaption(ViewSToc->IsEmpty() ? String()
                                                : UMSpecObj->PuneDimensiuni(int64_t(V("UM1")), false, false));
    BringToFront();
}

// ---- closing

void TStocLink::QlvTitleFormCloseQuery(bool &CanClose)
{
    // A quantity still being typed is posted first, so that CheckSerii and later PreiaLivrate find
    // it in the table.
    if (ViewSToc->State() == dsEdit || ViewSToc->State() == dsInsert)
        ViewSToc->Post();
    ExistaPreluari = false;
    // The serial check runs only when closing with OK, and a false result keeps the window open.
    // Any other modal result closes it without the check.
    CanClose = ModalResult() != mrOk || CheckSerii();
}

void TStocLink::QlvTitleFormClose()
{
    ViewSToc->DisableControls();
    // Turns the controls back on at every way out of the method, also when one of the steps below
    // throws.
    struct Reactivare
    {
        TDataSet *d;
        ~Reactivare() { d->EnableControls(); }
    } reactivare{ViewSToc};
    if (ModalResult() == mrOk)
        PreiaLivrate(Livrate_Out);
    ViewSToc->SetFiltered(false);
    ViewSToc->SetFilter(String());
    // Compares what is left of the target with the target itself, with 1e-8 as the margin for
    // rounding. For a target of 10, a rest of 0 is trComplet, 4 is trPartial and 10 is
    // trNerezolvat. The complete case is tested first, so a target of 0 with nothing left counts
    // as complete.
    if (std::fabs(PrelObj->RestDeStins()) < 1e-8)
        TipRezolvare = trComplet;
    else if (std::fabs(PrelObj->ValDeStins() - PrelObj->RestDeStins()) >= 1e-8)
        TipRezolvare = trPartial;
    else
        TipRezolvare = trNerezolvat;
    // Runs for OK and cancel alike, provided the document gave all four receipt tables.
    if (NirStoc && Nir && Intrari1 && Intrari)
        AnuleazaAdaugariNoi();
    StocGrid->SaveConfig();
    GInfo->SaveConfig();
}

// ---- names

String TStocLink::GetDenumireIoArt(int64_t Cod) const
{
    return Nume(KConst->GetIoArt(), "CODIOART", "DEN_IOART", Cod);
}

String TStocLink::GetDenumireGest(int64_t Cod) const
{
    return Nume(KConst->GetNGest(), "CODGEST", "DEN_GEST", Cod);
}

String TStocLink::GetDenumireSubunit(int64_t Cod) const
{
    return Nume(KConst->GetNSubunitCaractLuna(), "CODSUBUNIT", "DEN_SUBUNIT", Cod);
}

String TStocLink::GetDenumirePartener(int64_t Cod) const
{
    // The partner's name is asked from the server, while the three names above are looked up in
    // tables that KConst provides.
    return GetTextFromServer("NPART", "CODPART", "DEN_PART", Cod, String(), false);
}

String TStocLink::GetDenUmSec(int64_t UmSec) const
{
    // GetSqlWithOwner replaces the <OWNER> mark before the query runs. An empty or blank answer
    // comes back as "...", so the caller has some text to show.
    const String s =
        Trim(Qlv32_MainSQLConnection
                 ->ExecSQLScalar(GetSqlWithOwner("SELECT DEN_UM1 FROM <OWNER>.NUM1 WHERE CODUM1 = " + IntToStr(UmSec),
                                                 false, String()))
                 .AsString());
    return s.isEmpty() ? String("...") : s;
}

// ---- the tree

TNodeRec *TStocLink::NodeRec(TTreeNode *Node) const
{
    // The node holds a plain pointer; the record belongs to FNoduri and is valid until that list
    // is cleared. A null node gives null.
    return Node ? static_cast<TNodeRec *>(Node->Data()) : nullptr;
}

void TStocLink::UpdateNodeText(TTreeNode *aNode)
{
    // Must be called after each change of Stoc, because the node's text is not tied to the record.
    // Depozit with 1250.5 and unit kg reads "Depozit = 1,250.5 kg", with the separators of the
    // locale; up to four decimals are shown.
    if (TNodeRec *r = NodeRec(aNode))
        aNode->SetText(r->Denumire + " = " + FormatFloat("###,0.####", r->Stoc) + " " + DenUM);
}

namespace
{
TNodeRec *NodNou(std::vector<std::unique_ptr<TNodeRec>> &Noduri, int32_t Gest, int32_t CodIoArt, const String &Den)
{
    // The records are allocated one by one, so their addresses don't change when the vector grows
    // and the pointers kept in the tree nodes stay valid.
    Noduri.push_back(std::make_unique<TNodeRec>());
    TNodeRec *r = Noduri.back().get();
    r->Gest = Gest;
    r->CodIoArt = CodIoArt;
    r->Denumire = LeftStr(Den, 60);
    return r;
}
} // namespace

// Adds up STOC by warehouse and accounting type in one pass, then builds the tree from the sums:
// the total, the warehouses below it and their types below those. Summing first means a node is
// made once per pair, and the maps give the nodes in ascending order of code.
void TStocLink::MakeTreeFast()
{
    DenUM = LivrTOT->FindField("DENUM") ? LivrTOT->FieldByName("DENUM")->AsString() : String();
    std::map<int32_t, std::map<int32_t, double>> sume;
    {
        ViewSToc->DisableControls();
        struct Reactivare
        {
            TDataSet *d;
            ~Reactivare() { d->EnableControls(); }
        } reactivare{ViewSToc};
        // Walks from the last row to the first. Bof normally turns true only after a further Prior
        // on the first row, so the record number ends the loop as soon as row 1 has been added. An
        // empty table doesn't enter the loop.
        for (ViewSToc->Last(); !ViewSToc->Bof(); ViewSToc->Prior())
        {
            sume[int32_t(V("GEST"))][int32_t(V("CODIOART"))] += V("STOC");
            if (ViewSToc->RecNo() <= 1)
                break;
        }
    }
    // The handler is off while nodes are removed and added, so a selection change can't reach
    // tvGestContChange with a half-built tree. The nodes are cleared before FNoduri because they
    // point to its records.
    tvGestCont->OnChange = nullptr;
    tvGestCont->Items()->Clear();
    FNoduri.clear();
    const bool firma = LivrareDinComenzi && KConst->AsInteger("RezCmdAllSub") == 1;
    // The value -1 stands for all: tvGestContChange adds no condition for a warehouse or a type
    // with this code.
    TNodeRec *rr = NodNou(FNoduri, -1, -1,
                          firma ? String("Total firma") : Format("Total: %s", {GetDenumireSubunit(SubunitateDoc)}));
    Root = tvGestCont->Items()->AddChildObject(nullptr, String(), rr);
    // The total node stays the default unless a type node matches both the warehouse and the
    // accounting type of the delivery line.
    NodImplicit = Root;
    for (const auto &[gest, tipuri] : sume)
    {
        TTreeNode *g =
            tvGestCont->Items()->AddChildObject(Root, String(), NodNou(FNoduri, gest, -1, GetDenumireGest(gest)));
        for (const auto &[tip, suma] : tipuri)
        {
            TNodeRec *t = NodNou(FNoduri, gest, tip, GetDenumireIoArt(tip));
            t->Stoc = suma;
            TTreeNode *n = tvGestCont->Items()->AddChildObject(g, String(), t);
            // The type's sum goes up to its warehouse and to the total. Types with 10 and 4 in the
            // same warehouse show 14 on it and add 14 to the total.
            NodeRec(g)->Stoc += suma;
            rr->Stoc += suma;
            UpdateNodeText(n);
            if (gest == GestLivrare && tip == CodIoArtLivrare)
                NodImplicit = n;
        }
        UpdateNodeText(g);
    }
    UpdateNodeText(Root);
    tvGestCont->FullExpand();
    tvGestCont->OnChange = [this](TObject *, TTreeNode *n) { tvGestContChange(n); };
    tvGestCont->SetSelected(NodImplicit);
    // Called directly too, so the filter is set even if selecting the node raises no change event.
    // A second run for the same node gives the same filter.
    tvGestContChange(NodImplicit);
    // Attached only now, because PreluatSchimbat needs the nodes just built.
    PrelObj->OnPreluatChanged = [this](double d) { PreluatSchimbat(d); };
}

// Adds a warehouse node under the total unless the code is already in the tree; a type node counts
// too, as it carries its warehouse's code. MakeNode doesn't make warehouses, so a new one has to
// come from here first.
void TStocLink::MakeGestNode(int32_t Gest)
{
    for (int i = 0; i < tvGestCont->Items()->Count(); ++i)
        if (TNodeRec *r = NodeRec(tvGestCont->Items()->Item(i)); r && r->Gest == Gest)
            return;
    TTreeNode *n =
        tvGestCont->Items()->AddChildObject(Root, String(), NodNou(FNoduri, Gest, -1, GetDenumireGest(Gest)));
    UpdateNodeText(n);
}

// Adds Cant to a type node, its warehouse and the total, and makes the type node if it is missing.
// With 10, 14 and 20 on the three, a Cant of 3 gives 13, 17 and 23.
void TStocLink::MakeNode(int32_t Gest, int32_t CodIoArt, double Cant)
{
    TTreeNode *tip = nullptr, *gest = nullptr;
    for (int i = 0; i < tvGestCont->Items()->Count(); ++i)
    {
        TTreeNode *n = tvGestCont->Items()->Item(i);
        TNodeRec *r = NodeRec(n);
        if (r && r->Gest == Gest && r->CodIoArt == CodIoArt)
            tip = n;
        if (r && r->Gest == Gest && r->CodIoArt == -1)
            gest = n;
    }
    // Without the warehouse node nothing is changed, not even the total, so the three levels keep
    // agreeing.
    if (!gest)
        return;
    if (!tip)
    {
        tip = tvGestCont->Items()->AddChildObject(gest, String(),
                                                  NodNou(FNoduri, Gest, CodIoArt, GetDenumireIoArt(CodIoArt)));
        // A type node made later can still become the default if it matches the delivery line.
        if (Gest == GestLivrare && CodIoArt == CodIoArtLivrare)
            NodImplicit = tip;
    }
    for (TTreeNode *n : {tip, gest, Root})
    {
        NodeRec(n)->Stoc += Cant;
        UpdateNodeText(n);
    }
}

// Turns the selected node into the filter of the stock table. The total gives an empty filter,
// warehouse 3 gives " Gest = 3", and type 5 below it gives " Gest = 3 and CodIoArt = 5".
void TStocLink::tvGestContChange(TTreeNode *Node)
{
    TNodeRec *r = NodeRec(Node);
    if (!r)
        return;
    ViewSToc->SetFiltered(false);
    String f;
    if (r->Gest != -1)
    {
        f = " Gest = " + IntToStr(r->Gest);
        if (r->CodIoArt != -1)
            f += " and CodIoArt = " + IntToStr(r->CodIoArt);
    }
    // The filter is off while its text changes and is switched on by the destructor at the end of
    // the method. By then GestCurenta and CodIoArtCurent already hold the new node's codes.
    struct Filtru
    {
        TDataSet *d;
        ~Filtru() { d->SetFiltered(true); }
    } filtru{ViewSToc};
    ViewSToc->SetFilter(f);
    GestCurenta = r->Gest;
    CodIoArtCurent = r->CodIoArt;
}

// Carries a change in the picked quantity into the tree, using the warehouse and type of the
// current stock row, so the cursor must still be on the row that changed. A difference of -2 turns
// 10, 14 and 20 into 8, 12 and 18.
void TStocLink::PreluatSchimbat(double Diferenta)
{
    const int32_t g = int32_t(V("GEST")), t = int32_t(V("CODIOART"));
    TTreeNode *tip = nullptr;
    for (int i = 0; i < tvGestCont->Items()->Count(); ++i)
    {
        TNodeRec *r = NodeRec(tvGestCont->Items()->Item(i));
        if (r && r->Gest == g && r->CodIoArt == t)
            tip = tvGestCont->Items()->Item(i);
    }
    if (tip)
    {
        NodeRec(tip)->Stoc += Diferenta;
        UpdateNodeText(tip);
        // The total is left out here because it gets the difference below; otherwise it would be
        // added twice for a node directly under it.
        if (TTreeNode *p = tip->Parent(); p && p != Root)
        {
            NodeRec(p)->Stoc += Diferenta;
            UpdateNodeText(p);
        }
    }
    // The total changes even when no node matches the row's warehouse and type.
    if (Root)
    {
        NodeRec(Root)->Stoc += Diferenta;
        UpdateNodeText(Root);
    }
}
