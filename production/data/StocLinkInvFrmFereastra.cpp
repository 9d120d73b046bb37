// The resolver shown: its controls, the three picking objects and their rests, the tree's selection, taking and
// releasing rows by hand, the keypad and the serial pick, a new receipt position, an added accounting type, the
// drawing of the grid and the info line.
#include "production/data/StocLinkInvFrm.h"

#include "documents/imports/CertifFrm.h"
#include "documents/stockpicking/StocControale.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvGridTitleCtrl.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/utils/InputText.h"
#include "framework/utils/QlvAlphaKeys.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/LocatiiDB.h"
#include "nomenclatures/LocatiiFrm.h"
#include "nomenclatures/NCertifDB.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"

#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

namespace
{
// A field that the view lacks reads as 0, so the tests on Alte, STARE or the reserved stock simply
// do not apply there instead of failing.
double V(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsFloat() : 0;
}

// A text of the text tables, or the system's own words where the table holds none.
String TextMl(TmlText *t, const char *Implicit)
{
    return t && !t->Text().isEmpty() ? t->Text() : String(Implicit);
}

String Randuri(String s)
{
    return StringReplace(s, "#", "\r", {rfReplaceAll});
}

// Counts months from year and month alone, so the day drops out and a year's end needs no special
// case: 31 January 2024 gives 24289 and 1 February 2024 gives 24290.
int32_t LunaAbs(TDateTime d)
{
    int a = 0, l = 0, z = 0;
    DecodeDate(d, a, l, z);
    return int32_t(a) * 12 + l;
}

// Raises a flag for the length of a scope and lowers it on the way out, also when an exception
// passes. It sets false and not the earlier value, so a nested use on the same flag would lower it
// too soon.
struct Steag
{
    bool &f;
    explicit Steag(bool &s) : f(s) { f = true; }
    ~Steag() { f = false; }
};
} // namespace

// Builds the window in dependency order: the view and its data source come before the two grids
// bound to them, and the columns before the buttons and lookups attached to them by field name.
// The grids, the view and the lookups are created with the form as owner, which frees them with
// itself.
void TStocLinkInventar::CreeazaControale()
{
    SetName("StocLinkInventar");
    CreateTitleBar();
    CreateLabelInfo();
    SetCaption("Identificare diferente in stoc");
    SetClientSize(1000, 600);
    SetPosition(poScreenCenter);
    auto panou = [this](const char *Nume, TWinControl *Parent, TAlign Align, int Marime, const String &Caption)
    { return stocctrl::Panou(this, Nume, Parent, Align, Marime, Caption); };
    auto buton = [this](const char *Nume, TWinControl *Parent, const String &Caption, int Left, int Top, int Width,
                        TModalResult r) { return stocctrl::Buton(this, Nume, Parent, Caption, Left, Top, Width, r); };
    auto eticheta = [this](const char *Nume, TWinControl *Parent, int Left, int Top, int Width, int Height)
    {
        auto *l = new TQlvFmtLabel(this);
        l->SetName(Nume);
        l->SetParent(Parent);
        l->SetBounds(Left, Top, Width, Height);
        l->SetCaption(String());
        return l;
    };

    TPanel *sus = panou("PTop", this, alTop, 170, String());
    tvGestCont = new TQlvTreeView(this);
    tvGestCont->SetName("tvGestCont");
    tvGestCont->SetParent(sus);
    tvGestCont->SetAlign(alClient);
    tvGestCont->SetReadOnly(true);
    TPanel *dreapta = panou("PLabels", sus, alRight, 300, String());
    BClose = buton("BClose", dreapta, "O&K", 8, 8, 130, mrOk);
    BCancel = buton("BCancel", dreapta, "&Renunt", 150, 8, 130, mrCancel);
    BCancel->SetCancel(true);
    LblDePreluat = eticheta("LblDePreluat", dreapta, 8, 46, 284, 60);
    LblDePreluatUM1 = eticheta("LblDePreluatUM1", dreapta, 8, 108, 284, 20);
    LblDePreluatUM2 = eticheta("LblDePreluatUM2", dreapta, 8, 130, 284, 20);
    PIOArt = panou("PIOArt", this, alTop, 30, "    Tip contabil");
    PIOArt->SetAlignment(taLeftJustify);
    bAddArt = buton("bAddArt", PIOArt, "&+", 120, 0, 30, mrNone);
    bAddArt->OnClick = [this](TObject *) { bAddArtClick(); };
    PButt = panou("PButt", this, alTop, 34, String());
    BSusCmd = buton("BSusCmd", PButt, "^", 4, 2, 40, mrNone);
    BJosCmd = buton("BJosCmd", PButt, "v", 48, 2, 40, mrNone);
    BSerie = buton("BSerie", PButt, "Serie", 92, 2, 80, mrNone);
    BSusCmd->OnClick = [this](TObject *) { BSusCmdClick(); };
    BJosCmd->OnClick = [this](TObject *) { BJosCmdClick(); };
    BSerie->OnClick = [this](TObject *) { BSerieClick(); };

    TPanel *jos = panou("Panel2", this, alBottom, 110, String());
    FmtInfoLinieStoc = eticheta("FmtInfoLinieStoc", jos, 4, 2, 900, 20);
    LDimensiuni = new TLabel(this);
    LDimensiuni->SetName("LDimensiuni");
    LDimensiuni->SetParent(jos);
    LDimensiuni->SetAlign(alBottom);
    LDimensiuni->SetCaption(String());

    ViewSToc = new TQlvDBSQLTable(this);
    ViewSToc->SetName("ViewSToc");
    // Posts stay in memory with cached updates, so the many TryToPost calls made while picking do
    // not reach the database one by one.
    ViewSToc->SetCachedUpdates(true);
    DSStoc = new TQlvDBDataSource(this);
    DSStoc->SetName("DSStoc");
    // One data source serves both grids, so GInfo shows the further columns of the row that is
    // current in StocGrid, and both work on the same record.
    DSStoc->SetDataSet(ViewSToc);

    using TCol = stocctrl::TColoana;
    GInfo = new TQlvDBGrid(this);
    GInfo->SetName("GInfo");
    GInfo->SetParent(jos);
    GInfo->SetAlign(alClient);
    GInfo->SetDataSource(DSStoc);
    static const TCol info[] = {
        {"Stare", "Stare", 110},
        {"DataProd", "Data prod.", 76},
        {"DataAchiz", "Data achiz.", 76},
        {"PUVal", "PU achiz.valuta", 80},
        {"CodCertif", "Certif.Calitate", 80},
        {"Obs", "Observatii", 140},
        {"StocRezervat", "Rezerv. curenta", 80},
        {"StocRezervatAltii", "Rezerv. alte doc.", 90},
    };
    stocctrl::Coloane(GInfo, info, true);
    GInfo->GetColumnByFieldName("StocRezervatAltii")->SetReadOnly(false);
    GInfo->GetColumnByFieldName("StocRezervat")->SetVisible(false);
    for (const char *s :
         {"Liber", "Restrictionat DI", "Restrictionat DD", "BLOCAT", "Complet-verificat", "Complet-neverificat",
          "Incomplet-verificat", "Incomplet-neverificat", "Aprobat cant si dim", "Aprobat documentatie"})
        GInfo->GetColumnByFieldName("Stare")->PickList()->Add(s);
    GInfo->GetColumnByFieldName("StocRezervatAltii")->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    GInfo->OnEditButtonClick = [this](TObject *) { GInfoEditButtonClick(); };

    StocGrid = new TQlvDBGrid(this);
    StocGrid->SetName("StocGrid");
    StocGrid->SetParent(this);
    StocGrid->SetAlign(alClient);
    StocGrid->SetDataSource(DSStoc);
    static const TCol coloane[] = {
        {"IntratLa", "Intrare", 76},
        {"PretAchiz", "Pret  Achiz.", 76},
        {"PRET", "Pret Inreg", 76},
        {"Stoc", "Stoc", 70},
        {"Preluat", "Diferenta", 80},
        {"Serie", "Serie", 90},
        {"Selectie", "Selectie", 40},
        {"Locatie", "Locatie", 80},
        {"TG", "Expira la", 76},
        {"codpart", "Furnizor", 120},
        {"PUMaximal", "P.Max", 60},
        {"PROCENTADAOS", "%", 40},
        {"StocUM1", "Stoc UM1", 60},
        {"PreluatUM1", "Preluat UM1", 60},
        {"StocUM2", "Stoc UM2", 60},
        {"PreluatUM2", "Preluat UM2", 60},
        {"D1", "D1", 40},
        {"D2", "D2", 40},
        {"D3", "D3", 40},
    };
    stocctrl::Coloane(StocGrid, coloane);
    stocctrl::Selector(StocGrid, "Selectie");
    for (const char *c : {"IntratLa", "Stoc", "PretAchiz"})
        StocGrid->GetColumnByFieldName(c)->SetReadOnly(true);
    stocctrl::TitleButton(StocGrid->GetColumnByFieldName("IntratLa"), "&Intrare",
                          [this](TObject *) { StocGridColumns0TitleButtonClick(); });
    stocctrl::TitleButton(StocGrid->GetColumnByFieldName("Stoc"), "&Stoc  ", [this](TObject *) { BselectClick(); });
    stocctrl::TitleButton(StocGrid->GetColumnByFieldName("Preluat"), "  &Diferenta",
                          [this](TObject *) { BUnSelectClick(); });
    // The ellipsis on these four columns lands in StocGridEditButtonClick, which picks the action
    // by field name; a column added here needs a branch there.
    for (const char *c : {"Locatie", "Serie", "Preluat", "Stoc"})
        StocGrid->GetColumnByFieldName(c)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    StocGrid->OnDblClick = [this](TObject *) { StocGridDblClick(); };
    StocGrid->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState) { StocGridKeyDown(Key); };
    StocGrid->OnEnter = [this](TObject *) { StocGridEnter(); };
    StocGrid->OnEditButtonClick = [this](TObject *) { StocGridEditButtonClick(); };
    // The colours have to be on the canvas before DefaultDrawColumnCell paints the cell with them,
    // so StocGridDrawACell runs first.
    StocGrid->OnDrawColumnCell = [this](TObject *, const TRect &r, int, TColumn *c, TGridDrawState st)
    {
        StocGridDrawACell(r, c, st.Contains(gdSelected));
        StocGrid->DefaultDrawColumnCell(r, 0, c, st);
    };

    PopupStoc = new TPopupMenu(this);
    ClonareNirStoc = new TMenuItem(PopupStoc);
    ClonareNirStoc->SetName("ClonareNirStoc");
    ClonareNirStoc->SetCaption("Clonare pozitie pe intrare noua");
    ClonareNirStoc->OnClick = [this](TObject *) { ClonareNirStocClick(); };
    PopupStoc->Items()->Add(ClonareNirStoc);
    StocGrid->SetPopupMenu(PopupStoc);

    auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    auto *locatii = new TCardLookup<TDBLocatii>(
        this, "DsLocatiiGest", DBLocatii, &TDBLocatii::Make, principala,
        [](TDBLocatii *m) { return m->ViewMicLocatii; },
        [](TComponent *o) -> TComponent * { return new TFrmLocatii(o); });
    // Props can still be null here, so the hook is put on once the lookup is connected; it makes
    // the location list reload before the search is shown.
    locatii->DupaConectare = [this, locatii](TDataSet *)
    {
        if (TQlvDBDataViewProps *p = locatii->Props())
            p->BeforeShowSearch = [this](TObject *, TDataSet *) { OnBeforeShowLocatiiGest(); };
    };
    DsLocatiiGest = locatii;
    DCPart = new TCardLookup<TDBPart>(
        this, "DCPart", DBPart, &TDBPart::Make, principala, [](TDBPart *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmPart(o); });
    DCIOArt = new TCardLookup<TDBIOArt>(
        this, "DCIOArt", DBIOArt, &TDBIOArt::Make, principala,
        [](TDBIOArt *m)
        {
            m->ViewMic->SQLFiltered = true;
            return m->ViewMic;
        },
        [](TComponent *o) -> TComponent * { return new TFrmIOArt(o); });
    DCCertif = new TCardLookup<TCertifDB>(this, "DCCertif", CertifDB, &TCertifDB::Make, principala,
                                          [](TCertifDB *m) { return m->ViewMic; });
    stocctrl::Lookup(StocGrid, "codpart", DCPart, "CODPART", "DEN_PART");
    stocctrl::Lookup(GInfo, "CodCertif", DCCertif, "CODCERTIF", "NRCERTIF");

    ViewSToc->AfterScroll = [this](TDataSet *) { SetInfoLine(); };
    // Lets the form see a key before the focused control does, which QlvTitleFormKeyDown needs to
    // catch F3 from any place.
    SetKeyPreview(true);
    OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState) { QlvTitleFormKeyDown(Key); };
    OnCloseQuery = [this](TObject *, bool &CanClose) { QlvTitleFormCloseQuery(CanClose); };
    OnClose = [this](TObject *, TCloseAction &) { QlvTitleFormClose(); };
    OnShow = [this](TObject *) { QlvTitleFormShow(); };
    OnResize = [this](TObject *) { QlvTitleFormResize(); };
}

// ---------------------------------------------------------------------------------------------------------------
// the picking objects

void TStocLinkInventar::InitPrelObjContext()
{
    // Ties a picking object to its three columns by field index, so the view has to be open with
    // its fields in place. The whole quantity and the rest start equal, and later changes of the
    // rest go to the given label method.
    auto leaga = [this](TPrelCantObj &o, const char *Initial, const char *Preluat, const char *Ramas, double DeStins,
                        std::function<void()> Rest)
    {
        o.fld_Initial = ViewSToc->FieldByName(Initial)->Index();
        o.fld_Preluat = ViewSToc->FieldByName(Preluat)->Index();
        o.fld_Ramas = ViewSToc->FieldByName(Ramas)->Index();
        o.PrelTable = ViewSToc;
        o.OnRestDeStinsChanged = [Rest = std::move(Rest)](TObject *) { Rest(); };
        o.SetValDeStins(DeStins);
        o.SetRestDeStins(DeStins);
    };
    leaga(*PrelObj, "REST", "PRELUAT", "STOC", DeStins, [this] { AfiseazaRest(); });
    leaga(*PrelUM1Obj, "RESTUM1", "PRELUATUM1", "STOCUM1", DeStinsUM1, [this] { AfiseazaRestUM1(); });
    leaga(*PrelUM2Obj, "RESTUM2", "PRELUATUM2", "STOCUM2", DeStinsUM2, [this] { AfiseazaRestUM2(); });
}

// Shows the main unit's rest and also copies it into DeStins, so the number that BselectClick can
// later place on a receipt is the one on the label. The copy makes this call more than a repaint.
void TStocLinkInventar::AfiseazaRest()
{
    double rest = PrelObj->RestDeStins();
    // Float residue under 1e-7 is shown as 0, as with 0.00000004, while DeStins keeps the
    // unrounded rest.
    const double arat = std::fabs(rest) < 1e-7 ? 0 : rest;
    LblDePreluat->SetCaption(Randuri(MlFormat(TextMl(Ml ? Ml->mlNerezolvatS : nullptr, "Nerezolvat ##%s"),
                                              {FormatFloat("#,##0.#######", arat) + " " + DenUM})));
    DeStins = rest;
}

void TStocLinkInventar::AfiseazaRestUM1()
{
    LblDePreluatUM1->SetCaption(FormatFloat("#,##0.#######", PrelUM1Obj->RestDeStins()) + " " + DenUM1);
}

void TStocLinkInventar::AfiseazaRestUM2()
{
    LblDePreluatUM2->SetCaption(FormatFloat("#,##0.#######", PrelUM2Obj->RestDeStins()) + " " + DenUM2);
}

// A strict comparison, so a receipt equal to DataFacturarii is not late. A missing or null date
// counts as not late as well.
bool TStocLinkInventar::SositUlterior() const
{
    TField *f = ViewSToc->FindField("INTRATLA");
    return f && !f->IsNull() && double(f->AsDateTime()) > double(DataFacturarii);
}

// Narrows SositUlterior to a later calendar month. For an invoice of 28 January, a receipt of 30
// January is late but gives false here, and one of 2 February gives true.
bool TStocLinkInventar::SositAltaLunaUlterioara() const
{
    TField *f = ViewSToc->FindField("INTRATLA");
    return f && !f->IsNull() && LunaAbs(DataFacturarii) < LunaAbs(f->AsDateTime());
}

// States 3 and 4 hold a row back; StocGridDrawACell gives them two different colour sets. A view
// without STARE reads as 0 and blocks nothing.
bool TStocLinkInventar::Blocat() const
{
    const int stare = int(V(ViewSToc, "STARE"));
    return stare == 3 || stare == 4;
}

namespace
{
// Any answer other than yes counts as a refusal. The call stands last in the conditions that use
// it, so the user is asked once the settings and the month already allow the take.
bool IntrebareSositUlterior()
{
    return MultiLangMsgDlg(TextMl(Ml1 ? Ml1->mlPreluareDinStocSositUlteriorcontinui : nullptr,
                                  "Preluare din stoc sosit ulterior.##Continui ?##"),
                           "Atentie!", mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
}
} // namespace

// Answers through its reference argument. A nonzero Alte refuses at once, a receipt that is not
// late passes without a question, and a late one needs KLivrariUlterioare, the invoice's own month
// and the user's consent, tested in that order.
void TStocLinkInventar::ValideazaPreluarePosibila(bool &PreluareValida)
{
    if (V(ViewSToc, "Alte") != 0)
    {
        PreluareValida = false;
        return;
    }
    if (!SositUlterior())
    {
        PreluareValida = true;
        return;
    }
    PreluareValida = KLivrariUlterioare && !SositAltaLunaUlterioara() && IntrebareSositUlterior();
}

void TStocLinkInventar::ValideazaKantPreluata(double &Prel)
{
    // one unit per serial line when a quantity is added back
    if (int(V(ViewSToc, "TIPSERIE")) == 1 && PrelObj->ValDeStins() < 0)
        Prel = -1;
}

// ---------------------------------------------------------------------------------------------------------------
// showing and closing

void TStocLinkInventar::QlvTitleFormShow()
{
    SetCaption(MlFormat(TextMl(Ml1 ? Ml1->mlStocuriPentruS : nullptr, "Stocuri pentru: %s"), {FDenObiect}));
    if (TQlvFmtLabel *l = LabelInfo())
    {
        l->SetCaption(Format("Subunitate:%s", {GetDenSubunit(g_SubunitateDoc)}));
        l->SetLeft(Width() - l->Width() - 30);
    }
    StocGrid->InitRunTimeConfig(Name(), "0", "?");
    // Comes after InitRunTimeConfig, so what that call does to the columns cannot undo the hiding.
    if (KConstBlind)
        for (const char *c : {"PRET", "PretAchiz"})
            StocGrid->GetColumnByFieldName(c)->SetVisible(false);
    MakeTree();
    ViewSToc->SetIndexName("IntratLa");
    PreiaRezolvari();
    PIOArt->SetVisible(ModInventar());
    double d1 = 0, d2 = 0, d3 = 0;
    UMSpecObj->Rel = GetInfoRelatieUM(FObiect, d1, d2, d3);
    LDimensiuni->SetCaption(ViewSToc->IsEmpty()
                                ? String()
                                : UMSpecObj->PuneDimensiuni(ViewSToc->FieldByName("UM1")->AsLargeInt(), false, false));
    PButt->SetVisible(false);
    // A secondary unit's label appears if the unit has a name or if a rest is still open in it, so
    // a rest without a unit name stays visible.
    LblDePreluatUM1->SetVisible(!DenUM1.isEmpty() || PrelUM1Obj->RestDeStins() != 0);
    LblDePreluatUM2->SetVisible(!DenUM2.isEmpty() || PrelUM2Obj->RestDeStins() != 0);
    AfiseazaRest();
    AfiseazaRestUM1();
    AfiseazaRestUM2();
}

void TStocLinkInventar::QlvTitleFormResize()
{
    StocGrid->ExpandToGridWidth();
    GInfo->ExpandToGridWidth();
}

void TStocLinkInventar::QlvTitleFormCloseQuery(bool &CanClose)
{
    // An edit still open in the grid is posted first, so PoateInchide judges the value the user
    // has just typed.
    if (ViewSToc->State() == dsEdit || ViewSToc->State() == dsInsert)
        ViewSToc->Post();
    if (Root)
        tvGestCont->SetSelected(Root);
    // Closing with mrOk has to pass PoateInchide; any other way of closing goes through without
    // it.
    CanClose = ModalResult() != mrOk || PoateInchide();
}

// Keeps the grids still while Inchide works on the view. The guard turns the controls back on even
// if Inchide throws, and the flag passed on tells whether the user confirmed.
void TStocLinkInventar::QlvTitleFormClose()
{
    ViewSToc->DisableControls();
    struct Reactivare
    {
        TDataSet *d;
        ~Reactivare() { d->EnableControls(); }
    } reactivare{ViewSToc};
    Inchide(ModalResult() == mrOk);
}

void TStocLinkInventar::QlvTitleFormKeyDown(uint16_t &Key)
{
    // the stock grid's switch of its secondary columns, wherever the focus is
    if (Key == VK_F3 && StocGrid->SeparatorMode != smsNone)
    {
        StocGrid->ShowHideSecundaryColls(StocGrid);
        Key = 0;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// the tree

TNodInventar *TStocLinkInventar::NodeRec(TTreeNode *Node) const
{
    return Node ? static_cast<TNodInventar *>(Node->Data()) : nullptr;
}

void TStocLinkInventar::UpdateNodeText(TTreeNode *aNode)
{
    if (TNodInventar *r = NodeRec(aNode))
        aNode->SetText(r->Denumire + " = " + FormatFloat("###,0.####", r->Cant) + " " + DenUM);
}

// Turns the selected node into a filter. Gest -1 sets no condition, CodIoArt -1 keeps the whole
// Gest, and otherwise both apply: Gest 7 with CodIoArt 12 gives "Gest = 7 and CodIoArt = 12". A
// node without a record leaves the view as it was.
void TStocLinkInventar::tvGestContChange(TTreeNode *Node)
{
    TNodInventar *r = NodeRec(Node);
    if (!r)
        return;
    ViewSToc->SetFiltered(false);
    // Runs after SetFilter below: the filter goes back on with the new text in place, and then
    // GestCurenta and CodIoArtCurent follow the node. Being a destructor, it also does so if
    // setting the text throws.
    struct Filtru
    {
        TStocLinkInventar *w;
        TNodInventar *r;
        ~Filtru()
        {
            w->ViewSToc->SetFiltered(true);
            w->GestCurenta = r->Gest;
            w->CodIoArtCurent = r->CodIoArt;
        }
    } filtru{this, r};
    String f;
    if (r->Gest != -1)
    {
        f = " Gest = " + IntToStr(r->Gest);
        if (r->CodIoArt != -1)
            f += " and CodIoArt = " + IntToStr(r->CodIoArt);
    }
    ViewSToc->SetFilter(f);
}

TTreeNode *TStocLinkInventar::CautaGestTipContabilInTree(int64_t CodGest, int64_t CodIOArt) const
{
    TTreeNode *gasit = nullptr;
    for (int i = 0; i < tvGestCont->Items()->Count(); ++i)
        if (TNodInventar *r = NodeRec(tvGestCont->Items()->Item(i)); r && r->Gest == CodGest && r->CodIoArt == CodIOArt)
            gasit = tvGestCont->Items()->Item(i);
    return gasit;
}

TTreeNode *TStocLinkInventar::CautaGestInTree(int64_t CodGest) const
{
    return CautaGestTipContabilInTree(CodGest, -1);
}

// Adds the difference to two running totals, the node of the row's Gest and CodIoArt and Root,
// instead of summing the view again: a total of -10 with a difference of 4 becomes -6. Diferenta
// is therefore a change and not the new value. A type that has no node is skipped through the null
// from NodeRec.
void TStocLinkInventar::PreluatSchimbat(double Diferenta)
{
    TTreeNode *cont = CautaGestTipContabilInTree(ViewSToc->FieldByName("GEST")->AsLargeInt(),
                                                 ViewSToc->FieldByName("CODIOART")->AsLargeInt());
    for (TTreeNode *n : {cont, Root})
        if (TNodInventar *r = NodeRec(n))
        {
            r->Cant += Diferenta;
            UpdateNodeText(n);
        }
}

// ---------------------------------------------------------------------------------------------------------------
// taking and releasing rows

void TStocLinkInventar::PreiaRand(TPrelCantObj &o, int32_t FieldIndex)
{
    o.SelectValColoana(FieldIndex, TPrelCantObj::TotRamas);
}

bool TStocLinkInventar::PoatePrelua()
{
    if (!SositUlterior() && !Blocat())
        return true;
    return KLivrariUlterioare && !SositAltaLunaUlterioara() && IntrebareSositUlterior();
}

void TStocLinkInventar::StocGridDblClick()
{
    TField *f = StocGrid->SelectedField();
    if (!f || ViewSToc->IsEmpty() || V(ViewSToc, "Alte") >= 1)
        return;
    if (!PoatePrelua() || ViewSToc->FieldByName("CODOBIECT")->AsLargeInt() <= 0)
        return;
    // A double click on a column of UM1 or UM2 takes that unit alone. Elsewhere in the grid it
    // takes the three units together, for instance on STOC or SERIE.
    const String camp = UpperCase(f->FieldName());
    if (camp == "PRELUATUM1" || camp == "STOCUM1")
        PreiaRand(*PrelUM1Obj, f->Index());
    else if (camp == "PRELUATUM2" || camp == "STOCUM2")
        PreiaRand(*PrelUM2Obj, f->Index());
    else
        for (TPrelCantObj *o : {PrelObj.get(), PrelUM1Obj.get(), PrelUM2Obj.get()})
            PreiaRand(*o, f->Index());
}

// Enter takes the three units for the current row when the STOC column is selected; on other
// columns the key is left as it came.
void TStocLinkInventar::StocGridKeyDown(uint16_t &Key)
{
    TField *f = StocGrid->SelectedField();
    if (Key != VK_RETURN || !f || UpperCase(f->FieldName()) != "STOC" || ViewSToc->IsEmpty())
        return;
    if (SositUlterior() && !(KLivrariUlterioare && !SositAltaLunaUlterioara() && IntrebareSositUlterior()))
        return;
    for (TPrelCantObj *o : {PrelObj.get(), PrelUM1Obj.get(), PrelUM2Obj.get()})
        PreiaRand(*o, f->Index());
}

// Works in one of two ways, by the setting InvRezPlusLIFO: other than 1, PrelObj takes from the
// top row down; with 1, DeStins is placed whole on one receipt. A current row that is blocked or
// has Alte above 0 stops both.
void TStocLinkInventar::BselectClick()
{
    if (!ViewSToc->IsEmpty() && (Blocat() || V(ViewSToc, "Alte") > 0))
        return;
    if (KConst->AsInteger("InvRezPlusLIFO") != 1)
    {
        PrelObj->SelectAll(tTopBottom);
        tvGestCont->Invalidate();
        return;
    }
    // the whole quantity on the latest receipt
    if (ViewSToc->IsEmpty())
        return;
    const String index = ViewSToc->IndexName();
    struct Ordine
    {
        TDataSet *d;
        String index;
        ~Ordine() { d->SetIndexName(index); }
    } ordine{ViewSToc, index};
    // Under this index the last row is the latest receipt among the rows that the tree's filter
    // lets through.
    ViewSToc->SetIndexName("IntratLa");
    ViewSToc->Last();
    TryToEdit(ViewSToc);
    ViewSToc->FieldByName("PRELUAT")->SetAsFloat(DeStins);
    TryToPost(ViewSToc);
    DeStins = 0;
}

void TStocLinkInventar::BUnSelectClick()
{
    PrelObj->UnSelectAll(tTopBottom);
    tvGestCont->Invalidate();
}

// Read-only on an empty view, because typing in an editable grid would start a new row there.
void TStocLinkInventar::StocGridEnter()
{
    StocGrid->SetReadOnly(ViewSToc->IsEmpty());
}

// On STOC the button goes through StocGridDblClick and so keeps its checks, while on PRELUAT the
// keypad's number is written straight into the row.
void TStocLinkInventar::StocGridEditButtonClick()
{
    TField *f = StocGrid->SelectedField();
    if (!f)
        return;
    const String camp = UpperCase(f->FieldName());
    if (camp == "LOCATIE")
        SolveLocatie();
    else if (camp == "SERIE")
        SolveSerie();
    else if (camp == "PRELUAT")
        CereCant(f->AsFloat(), "PRELUAT", ViewSToc);
    else if (camp == "STOC")
        StocGridDblClick();
}

void TStocLinkInventar::OnBeforeShowLocatiiGest()
{
    SetGestCurentaLocatii(0, 0);
    if (TDataSet *v = DsLocatiiGest->DataSet())
    {
        v->Close();
        v->Open();
    }
}

void TStocLinkInventar::SolveLocatie()
{
    // Connecting comes first, because Props and DataSet are used right after; without Props there
    // is no search to show and the row stays unchanged.
    static_cast<TCardLookup<TDBLocatii> *>(DsLocatiiGest)->Conecteaza();
    TQlvDBDataViewProps *p = DsLocatiiGest->Props();
    if (!p)
        return;
    QChar key(13);
    if (p->ShowSearch(key, StocGrid, -1, ViewSToc->FieldByName("CODLOCATIE")->AsLargeInt(), -1) != mrOk)
        return;
    TDataSet *v = DsLocatiiGest->DataSet();
    TryToEdit(ViewSToc);
    // Code and name are written in one edit, so the displayed LOCATIE matches CODLOCATIE. The code
    // is read by position, so it has to stay the first field of the list.
    ViewSToc->FieldByName("CODLOCATIE")->SetAsLargeInt(v->Fields(0)->AsLargeInt());
    ViewSToc->FieldByName("LOCATIE")->SetAsString(v->FieldByName("Denumire")->AsString());
    TryToPost(ViewSToc);
}

void TStocLinkInventar::SolveSerie()
{
    if (V(ViewSToc, "PRELUAT") == 0)
        MultiLangMsgDlg(TextMl(Ml ? Ml->mlPentruAIntroduceSeriiTrebuieSaPrecizeziMaiIntaiCantitatea : nullptr,
                               "Pentru a introduce  serii trebuie sa precizezi mai intai cantitatea !"),
                        String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// Dot and comma both serve as the decimal mark: 1.5 and 1,5 give 1.5, and 1.234 is read as a
// little over one, not as a thousand. Once the dots are commas, 1.234,5 holds two of them and
// fails, which comes back as false.
bool TStocLinkInventar::CantIsFloat(const String &Text, double &Cant)
{
    const String s = StringReplace(Trim(Text), ".", ",", {rfReplaceAll});
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = u',';
    fs.ThousandSeparator = u'.';
    return TryStrToFloat(s, Cant, fs);
}

// Writes to the row after the keypad was confirmed and the text was read as a number; a cancel or
// an unreadable text leaves the field as it was. Manevra has to stand on the row to be changed.
void TStocLinkInventar::CereCant(double Ini, const String &Camp, TDataSet *Manevra)
{
    if (!Manevra || Manevra->IsEmpty())
        return;
    String text = FloatToStr(Ini);
    if (TFrmAlphaKeys::Execute("Cantitate", false, true, nullptr, nullptr, text, nullptr, String()) != 1)
        return;
    double q = 0;
    if (!CantIsFloat(text, q))
    {
        MultiLangMsgDlg("Cantitate eronata !", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    TryToEdit(Manevra);
    Manevra->FieldByName(Camp)->SetAsFloat(q);
    TryToPost(Manevra);
}

void TStocLinkInventar::BSerieClick()
{
    String serie;
    if (InputAsText("Serie", BSerie, serie, false, false, false) != 1)
        return;
    // Trimmed because DoPreluareFromScanner compares the serial for exact equality, where a stray
    // blank would spoil the match.
    DoPreluareFromScanner(Trim(serie));
}

// Spreads the typed quantity over the rows of one serial, in the view's current order. With rows
// of 3 and 4 and a quantity of 5, the first gets 3 and the second 2; with 9 they get 3 and 4, and
// the remaining 2 bring up the warning.
void TStocLinkInventar::DoPreluareFromScanner(const String &Serie)
{
    String text = FloatToStr(PrelObj->RestDeStins());
    if (TFrmAlphaKeys::Execute("Cantitate", false, true, nullptr, nullptr, text, nullptr, String()) != 1)
        return;
    double q = 0;
    if (!CantIsFloat(text, q))
    {
        MultiLangMsgDlg("Cantitate eronata !", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        // Zero keeps the loop from running, and acceptat is then false, so the second message does
        // not follow the first.
        q = 0;
    }
    const bool acceptat = q != 0;
    for (ViewSToc->First(); !ViewSToc->Eof() && q > 0; ViewSToc->Next())
    {
        const double stoc = V(ViewSToc, "STOC");
        if (stoc <= 0 || ViewSToc->FieldByName("SERIE")->AsString() != Serie)
            continue;
        const double ia = std::min(stoc, q);
        TryToEdit(ViewSToc);
        ViewSToc->FieldByName("PRELUAT")->SetAsFloat(ia);
        TryToPost(ViewSToc);
        q -= ia;
    }
    if (acceptat && q > 0)
        MultiLangMsgDlg("Nu pot rezolva cantitatea solicitata!", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
}

void TStocLinkInventar::BSusCmdClick()
{
    ViewSToc->Prior();
}

void TStocLinkInventar::BJosCmdClick()
{
    ViewSToc->Next();
}

void TStocLinkInventar::GInfoEditButtonClick()
{
    if (TField *f = GInfo->SelectedField(); f && UpperCase(f->FieldName()) == "STOCREZERVATALTII")
        GoToRezervari();
}

// ---------------------------------------------------------------------------------------------------------------
// a new receipt position and an added accounting type

void TStocLinkInventar::StocGridColumns0TitleButtonClick()
{
    // Gives the focus back to the tree on each way out, the refusals included, if the tree can
    // take it at that moment.
    struct Focus
    {
        TQlvTreeView *t;
        ~Focus()
        {
            if (t->CanFocus())
                t->SetFocus();
        }
    } focus{tvGestCont};
    const TAnLuna luna = AnLunaLucru();
    double pretMaxim = 0;
    if (KConst->SetRecordNartObj1(FObiect, luna.An, luna.Luna))
        pretMaxim = KConst->GetNArtObj1()->FieldByName("Pretmaximal")->AsFloat();
    // Found in two steps, from the object to its article and from there to UM1. If one fails, um1
    // stays 0, which is written to the row and also keeps the unit relation dialog closed.
    int64_t um1 = 0;
    if (KConst->SetRecordNartObj(FObiect) &&
        KConst->SetRecordNart(KConst->GetNArtObj()->FieldByName("CodArticol")->AsLargeInt()))
        um1 = KConst->GetNArt()->FieldByName("UM1")->AsLargeInt();
    TTreeNode *nod = tvGestCont->Selected();
    TNodInventar *r = NodeRec(nod);
    // A new position needs a node without children that has a CodIoArt above 0, and something
    // still to place in one of the three units. With Root selected the user is told to choose a
    // type; other refusals just beep.
    const bool deStins =
        PrelObj->RestDeStins() != 0 || PrelUM1Obj->RestDeStins() != 0 || PrelUM2Obj->RestDeStins() != 0;
    if (!r || nod->HasChildren() || r->CodIoArt <= 0 || !deStins)
    {
        if (nod && nod == Root)
            MultiLangMsgDlg(TextMl(Ml ? Ml->mlAlegetiUnTipContabilPeCareSaFacetiIntrarea : nullptr,
                                   "Alegeti un tip contabil pe care sa faceti intrarea !"),
                            String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        else
            MessageBeep(MB_BEEP_DEFAULT);
        return;
    }
    // Stays up until the method returns, so it also covers the unit relation dialog, while
    // SkipRelatieUM falls at the end of the inner block.
    Steag intrare(LaIntrare);
    TDataSet *v = ViewSToc;
    {
        // filled whole before its one post: the rules would post it half-filled
        Steag reguli(SkipRelatieUM);
        v->Append();
        v->FieldByName("INTRATLA")->SetAsDateTime(FData);
        v->FieldByName("CODNIRSTOC")->SetAsLargeInt(0);
        v->FieldByName("UMSEC")->SetAsLargeInt(FUM1);
        v->FieldByName("CODOBIECT")->SetAsLargeInt(FObiect);
        // Type and Gest come from the selected node, so the new row passes the tree's filter and
        // PreluatSchimbat finds its node again.
        v->FieldByName("CODIOART")->SetAsLargeInt(r->CodIoArt);
        v->FieldByName("GEST")->SetAsLargeInt(r->Gest);
        v->FieldByName("STOC")->SetAsFloat(0);
        v->FieldByName("FURNIZOR")->SetAsString("...nedefinit...");
        v->FieldByName("CODPART")->SetAsLargeInt(0);
        v->FieldByName("UM1")->SetAsLargeInt(um1);
        v->FieldByName("PRELUAT")->SetAsFloat(0);
        if (!TG.isEmpty())
            v->FieldByName("TG")->SetAsDateTime(StrToDate(TG));
        if (pretMaxim > 0)
            v->FieldByName("PUMAXIMAL")->SetAsFloat(pretMaxim);
        v->FieldByName("SERIE")->SetAsString(SerieTxt);
        v->FieldByName("CODSERIE")->SetAsLargeInt(Serie);
        v->FieldByName("DATAACHIZ")->SetAsDateTime(FData);
        if (!DenUM1.isEmpty())
        {
            v->FieldByName("STOCUM1")->SetAsFloat(0);
            v->FieldByName("PRELUATUM1")->SetAsFloat(0);
        }
        if (!DenUM2.isEmpty())
        {
            v->FieldByName("STOCUM2")->SetAsFloat(0);
            v->FieldByName("PRELUATUM2")->SetAsFloat(0);
        }
        v->FieldByName("SUBUNITATEA")->SetAsLargeInt(g_SubunitateDoc);
        v->FieldByName("CODLOCATIE")->SetAsLargeInt(FCodLocatie);
        v->FieldByName("LOCATIE")->SetAsString(GetDenLocatie(FCodLocatie));
        v->Post();
    }
    double d1 = 0, d2 = 0, d3 = 0;
    // A known unit and a relation code from 1 to 12 open the dialog at once; with a code of 0 or
    // 13 the new row keeps its zero quantities.
    if (um1 != 0)
        if (const int rel = GetInfoRelatieUM(FObiect, d1, d2, d3); rel >= 1 && rel <= 12)
            GetCantFromRelatiiUM();
}

// Runs the dialog modally for the row that is current in the view. The two handlers have to be set
// before ShowModal, which does not return until the dialog is closed.
void TStocLinkInventar::GetCantFromRelatiiUM()
{
    auto *d = new TFrmRelatieUMSpec(this);
    struct Eliberare
    {
        TFrmRelatieUMSpec *d;
        ~Eliberare()
        {
            delete d;
            Application->ProcessMessages();
        }
    } eliberare{d};
    d->FOnInitData = [this](TObject *s) { OnInitRelatiiUM(s); };
    d->FOnSaveData = [this](TObject *s) { OnSaveRelatiiUM(s); };
    d->CodObiect = ViewSToc->FieldByName("CODOBIECT")->AsLargeInt();
    d->PDen->SetCaption(FDenObiect);
    d->ShowModal();
}

// Lets the user search for an accounting type, then either selects the node that already holds it
// under FGestiune or passes the code to AdaugaTipContabil. A cancel or a code of 0 or less changes
// nothing in the tree.
void TStocLinkInventar::bAddArtClick()
{
    auto *dc = static_cast<TCardLookup<TDBIOArt> *>(DCIOArt);
    dc->Conecteaza();
    int rezultat;
    {
        // Lowers PentruInventar on each way out of the block, the return for missing Props
        // included, so the mode does not stick to the shared DBIOArt. It is declared before the
        // flag is raised so that a throw in Close or Open is covered.
        struct Inventar
        {
            ~Inventar()
            {
                if (DBIOArt)
                    DBIOArt->PentruInventar = false;
            }
        } inventar;
        DBIOArt->PentruInventar = true;
        TDataSet *v = DCIOArt->DataSet();
        // Opened again after the flag is raised, so the list is built with it in force.
        v->Close();
        v->Open();
        TQlvDBDataViewProps *p = DCIOArt->Props();
        if (!p)
            return;
        QChar key(13);
        rezultat = p->ShowSearch(key, bAddArt, -1, -1, -1);
    }
    if (rezultat != mrOk)
        return;
    const int64_t cod = DCIOArt->DataSet()->Fields(0)->AsLargeInt();
    if (cod <= 0)
        return;
    if (TTreeNode *n = CautaGestTipContabilInTree(FGestiune, cod))
    {
        MultiLangMsgDlg(
            TextMl(Ml ? Ml->mlTipulContabilSelectatExistaDeja : nullptr, "Tipul contabil selectat exista deja !"),
            String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        tvGestCont->SetSelected(n);
        return;
    }
    AdaugaTipContabil(cod);
}

// ---------------------------------------------------------------------------------------------------------------
// the info line and the drawing

String TStocLinkInventar::TipDocIntrare() const
{
    // QlvMachete is read for 0 to 41; outside that range dots take the place of the name. A view
    // without the field reads as 0 and so shows entry 0.
    const int t = int(V(ViewSToc, "TIPINTRARESTOC"));
    if (t >= 0 && t <= 41)
        return "Tip Intrare: " + QlvMachete[t].NumePresc + "; ";
    return "Tip Intrare: " + String(" ...;");
}

void TStocLinkInventar::SetInfoLine()
{
    if (!FmtInfoLinieStoc || !ViewSToc->Active())
        return;
    TField *d = ViewSToc->FindField("DATAACHIZ");
    FmtInfoLinieStoc->SetCaption(MlFormat(TextMl(Ml1 ? Ml1->mlSDataAchizitieiS : nullptr, "%s Data achizitiei: %s"),
                                          {TipDocIntrare(), d ? d->AsString() : String()}));
}

// Sets colours in layers, where a later one covers an earlier: reservation, late receipt, stock,
// quantity taken, then state. The order of the blocks is therefore the order of importance, and
// moving one changes what the user sees. A late row with something taken, for example, ends light
// yellow and not dark.
void TStocLinkInventar::StocGridDrawACell(const TRect &, TColumn *Column, bool Selectat)
{
    TField *f = Column ? Column->Field() : nullptr;
    if (!f || !ViewSToc->Active() || ViewSToc->IsEmpty())
        return;
    TCanvas *c = StocGrid->Canvas();
    const String camp = UpperCase(f->FieldName());
    const int stare = int(V(ViewSToc, "STARE"));
    if (V(ViewSToc, "Alte") >= 1)
        c->Brush()->SetColor(TColor(RGB(250, 221, 133)));
    else if (V(ViewSToc, "STOCREZERVAT") != 0)
    {
        if (!Selectat)
            c->Brush()->SetColor(TColor(RGB(124, 194, 128)));
        c->Font()->SetColor(clBlack);
    }
    else if (V(ViewSToc, "STOCREZERVATALTII") != 0)
    {
        if (!Selectat)
            c->Brush()->SetColor(TColor(RGB(252, 124, 124)));
        c->Font()->SetColor(clBlack);
    }
    if (SositUlterior())
    {
        c->Brush()->SetColor(TColor(RGB(50, 50, 50)));
        c->Font()->SetColor(clWhite);
    }
    if (camp == "STOC")
    {
        const double s = V(ViewSToc, "STOC");
        if (s < 0)
        {
            c->Brush()->SetColor(clRed);
            c->Font()->SetColor(clWhite);
        }
        else if (s == 0)
        {
            c->Brush()->SetColor(clBlack);
            c->Font()->SetColor(clWhite);
        }
        else
        {
            c->Brush()->SetColor(clWhite);
            c->Font()->SetColor(clBlack);
        }
    }
    if (V(ViewSToc, "PRELUAT") != 0)
    {
        c->Brush()->SetColor(TColor(RGB(252, 232, 171)));
        c->Font()->SetColor(clBlack);
    }
    // Called last and from the PRELUAT and STOC cells alone, so a state of 3 or 4 shows in these
    // two columns over the colours set before.
    auto stari = [&]
    {
        if (stare == 3)
            SetRestrictColors(c, true);
        else if (stare == 4)
            SetBlocatColors(c, true);
    };
    if (camp == "PRELUAT")
    {
        c->Font()->SetColor(clBlack);
        // Set in both cases, since the canvas is shared between cells and a bold style would run
        // on into the next.
        c->Font()->SetStyle(V(ViewSToc, "PRELUAT") != 0 ? TFontStyles{fsBold} : TFontStyles{});
        stari();
    }
    else if (camp == "STOC")
    {
        // A black background comes from a stock of 0 with nothing taken, where the font has to
        // stay white. With a stock of 0 and -2 taken the background is already light yellow, so
        // the font is set to black.
        if (c->Brush()->Color() != clBlack)
            c->Font()->SetColor(clBlack);
        stari();
    }
}
