// The label printer designer window: its controls, the surface and rulers, adding, editing, rotating and
// deleting elements, the format and copies combos, navigation and search.
#include "printing/CZPL2.h"
#include "printing/DialogParts.h"

#include "printing/CBarEti.h"
#include "printing/CTxtEti.h"
#include "printing/MPrintDialog.h"

#include "lists/Lista.h"
#include "lists/ListaWnd.h"
#include "session/ConstGlobals.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/AsBarcode.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

#include <climits>
#include <cmath>

// The destructor clears this pointer only if it still refers to the window being destroyed, so
// closing one designer does not lose the pointer to another.
TEZPL2 *EZPL2 = nullptr;

String ManDrive;
// Dots per inch. Divided by 25.4 it gives exactly 8 dots per millimetre, the same figure the
// constructor puts in MM for the screen surface.
const double DPI_Impr = 203.2;
double MargineStanga = 1.0;
double MargineDreapta = 1.0;
double DistantaEtichete = 3.0;
int FHeightFactor = 1;
// This starting value assumes a 96 DPI screen: 203.2 / 192 is about 1.058. The constructor
// recomputes it from the real screen resolution.
double ConstantaLuMurphi = 203.2 / (2 * 96.0);

// Width and height in millimetres. The order matters: an entry's position here is its index in the
// format combo, and that index is what gets saved per user in Defaults.Ini. Inserting or
// reordering entries would make saved choices point to other formats.
const std::vector<TFormatEticheta> FormateStandard = {
    {58, 38}, {42, 21}, {50, 40}, {25, 200}, {76, 10}, {185, 75}, {50, 26}, {100, 50}, {75, 185},
    {30, 20}, {30, 23}, {90, 10}, {70, 30}, {30, 70}, {38, 25}, {104, 185}, {185, 104}};

// When set, this replaces the list dialog in Pick. It receives the caption and the items and must
// return the index of the chosen item, or a negative number to cancel. The loops in STextClick end
// only on a negative answer.
std::function<int(TEZPL2 &, const String &, const std::vector<String> &)> TEZPL2::OnPick;
// When set, this replaces the file dialog in sImageClick. The string arrives holding the program
// folder and must leave holding the image path; returning false or leaving it empty cancels the
// insertion.
std::function<bool(String &)> TEZPL2::OnChooseImage;

namespace
{
// The right that unlocks designing. Without it the surface, format and copies controls are
// disabled and the design buttons answer with an error, while the print and navigation buttons are
// not tied to it.
const char *const ConfigRight = "CONFIGETICHETA";

void Eroare(const String &Msg) { MultiLangMsgDlg(Msg, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0); }

TLabel *NewCaption(TComponent *Owner, TWinControl *Parent, const String &Text, int L, int T_, int W = 200)
{
    auto *l = new TLabel(Owner);
    l->SetParent(Parent);
    l->SetCaption(Text);
    l->SetBounds(L, T_, W, 16);
    return l;
}

TMenuItem *MenuItem(TComponent *Owner, TMenuItem *Parent, const char *Name, const String &Caption,
                    std::function<void()> Click)
{
    // The item belongs to Owner but is shown under Parent. A null Name leaves it unnamed, and an
    // empty Click leaves it without a handler, as for entries that only open a submenu.
    auto *m = new TMenuItem(Owner);
    if (Name)
        m->SetName(Name);
    m->SetCaption(Caption);
    if (Click)
        m->OnClick = [Click](TObject *) { Click(); };
    Parent->Add(m);
    return m;
}

// The texts of the built-in formats in the combo, as a user format's text is built
String FormatText(double Latime, double Inaltime)
{
    const String w = FormatFloat("0", Latime);
    // The width is padded on the left towards five characters, with at least one space, so that
    // the combo lines up: 58 gets three spaces and 100 gets two. The "0" format shows whole
    // millimetres.
    return String(std::max(1, 5 - int(w.size())), u' ') + w + " x " + FormatFloat("0", Inaltime) + " mm";
}

// The element under construction is not counted among those already on the surface
const TElementEtichetaZPL *ElementNou = nullptr;
} // namespace

// ---------------------------------------------------------------------------------------------------------

TEZPL2::TEZPL2(TComponent *AOwner, TQlvLista *Lista, TTipImprimanta TipImprimanta) : TQlvDBEditForm(AOwner)
{
    // The list starts with the same entries, in the same order, that BuildForm puts in the combo.
    // The two must stay parallel, because SetCurrentFormat uses a combo index directly as an index
    // into this vector.
    FormatEtichete = FormateStandard;
    FTipImprimanta = TipImprimanta;
    ManDrive = IncludeTrailingPathDelimiter(ProgramFolder());
    FPixelsPerInch = Screen ? Screen->PixelsPerInch() : 96;
    ConstantaLuMurphi = 203.2 / (2.0 * FPixelsPerInch);
    // Surface pixels per millimetre at scale 1. It equals the printer's 203.2 / 25.4 dots per
    // millimetre, so at scale 1 one surface pixel stands for one printer dot.
    MM = 8;
    MM_Impr = DPI_Impr / 25.4;
    // The controls must exist before the steps below, since sizing, loading the layout and
    // QlvTitleFormCreate work on them.
    BuildForm();
    IncarcaFormateUser();
    FScara = 1;
    ListaActiva = Lista;
    FromListe = true;
    ListTable = Lista ? Lista->FDataSet : nullptr;
    const String prefix = DB_GET_QLVADMIN_FOR_TMP();
    LBSablon = std::make_unique<TQlvDBSQLTable>(nullptr);
    LBSablon->SetConnection(Qlv32_MainSQLConnection);
    LBSablon->SetSQLText("SELECT * FROM " + prefix + "TMP_LBZPL ");
    // With cached updates, edits to the rows stay in memory until they are explicitly applied to
    // the table. The same holds for LBSablon1.
    LBSablon->SetCachedUpdates(true);
    LBSablon1 = std::make_unique<TQlvDBSQLTable>(nullptr);
    LBSablon1->SetConnection(Qlv32_MainSQLConnection);
    LBSablon1->SetSQLText("SELECT * FROM " + prefix + "TMP_LBZPL1 ");
    LBSablon1->SetCachedUpdates(true);
    LBSablon->Open();
    LBSablon1->Open();
    // The layout is loaded only after both tables are open. bSaveClick repeats IncarcaSablon and
    // AplicaSablon in this same order after a save.
    IncarcaSablon();
    MakeManevreTbl();
    AplicaSablon();
    // Runs last because it reads the format the user chose last time, which has to replace the one
    // the layout has just set.
    QlvTitleFormCreate();
}

TEZPL2::~TEZPL2()
{
    // Set first, so that data change events and a late close handler return at once instead of
    // working on a window that is being taken down.
    FClosing = true;
    // Elements are deleted while this object is still whole, because their OnDestroyed handler
    // calls back into ElementDestroyed on this window.
    if (Eticheta)
        StergeElemente(Eticheta);
    if (Sablon)
        StergeElemente(Sablon);
    // The data source is a component of the form and outlives the table members, so it is detached
    // here before those tables go away.
    if (DsLBL)
        DsLBL->SetDataSet(nullptr);
    if (EZPL2 == this)
        EZPL2 = nullptr;
}

// Without an active list the identifier and the version are both 0.
int TEZPL2::ListId() const { return ListaActiva ? int(ListaActiva->FID) : 0; }
int TEZPL2::ListVer() const { return ListaActiva ? int(ListaActiva->FVer) : 0; }

bool TEZPL2::AreDreptConfigurare() const { return AccesGranted(ConfigRight); }

void TEZPL2::BuildForm()
{
    // Component names must be unique within one owner, and a duplicate raises an exception. A
    // second designer under the same owner therefore stays without this name.
    if (!Owner() || !Owner()->FindComponent("EZPL2"))
        SetName("EZPL2");
    SetCaption("Etichete pentru imprimante compatibile ZPL II");
    SetPosition(poMainFormCenter);
    SetColor(clBtnFace);
    SetBorderWidth(4);
    SetClientSize(1000, 640);

    auto *top = PlacePanel(this, this, "PTop", alTop, 64);
    NewCaption(this, top, "Format eticheta", 4, 4, 120);
    CDimEticheta = PlaceControl<TComboBox>(this, top, "CDimEticheta", 4, 22, 150, 22);
    CDimEticheta->SetStyle(csDropDownList);
    for (const TFormatEticheta &f : FormateStandard)
        CDimEticheta->Items()->Add(FormatText(f.Latime, f.Inaltime));
    CDimEticheta->OnChange = [this](TObject *s) { CDimEtichetaChange(s); };
    bAddArt = PlaceControl<TButton>(this, top, "bAddArt", 158, 22, 26, 22);
    bAddArt->SetCaption("&+");
    bAddArt->OnClick = [this](TObject *s) { bAddArtClick(s); };
    NewCaption(this, top, "Numar exemplare", 196, 4, 150);
    NrExemplare = PlaceControl<TComboBox>(this, top, "NrExemplare", 196, 22, 220, 22);
    NrExemplare->SetStyle(csDropDownList);
    NrExemplare->OnClick = [this](TObject *s) { NrExemplareClick(s); };
    NrExemplare->OnChange = [this](TObject *s) { NrExemplareClick(s); };
    NrExemplare->OnKeyPress = [this](TObject *s, char16_t &k) { NrExemplareKeyPress(s, k); };
    PNumarExemplare = PlaceControl<TPanel>(this, top, "PNumarExemplare", 420, 4, 120, 44);
    PNumarExemplare->SetCaption(String());
    NewCaption(this, PNumarExemplare, "Numar  exemplare", 4, 2, 110);
    ENrExemplare = PlaceControl<TEdit>(this, PNumarExemplare, "ENrExemplare", 4, 18, 60, 22);
    ENrExemplare->SetText("1");
    NewCaption(this, top, "Densitate", 548, 4, 80);
    Cdensitate = PlaceControl<TComboBox>(this, top, "Cdensitate", 548, 22, 100, 22);
    Cdensitate->Items()->Add(" 203.2 DPI");
    Cdensitate->Items()->Add(" 304 DPI");
    Cdensitate->SetEnabled(false);
    Cdensitate->OnKeyPress = [this](TObject *s, char16_t &k) { CdensitateKeyPress(s, k); };
    NewCaption(this, top, "Delay dupa listarea", 660, 4, 130);
    NewCaption(this, top, "unei etichete (sec)", 660, 22, 130);
    EDelay = PlaceControl<TEdit>(this, top, "EDelay", 792, 10, 40, 22);
    EDelay->SetText("1");
    CloseButton = PlaceControl<TButton>(this, top, "CloseButton", 900, 10, 90, 26);
    CloseButton->SetCaption("I&esire");
    CloseButton->SetCancel(true);
    CloseButton->SetModalResult(mrCancel);

    PNewFormat = PlaceControl<TPanel>(this, this, "PNewFormat", 4, 68, 260, 80);
    PNewFormat->SetCaption(String());
    NewCaption(this, PNewFormat, "Adaugare format nou (mm)", 4, 2);
    NewCaption(this, PNewFormat, "Latime", 4, 24, 60);
    ENewLatime = PlaceControl<TEdit>(this, PNewFormat, "ENewLatime", 64, 22, 50, 22);
    NewCaption(this, PNewFormat, "Inaltime", 124, 24, 60);
    ENewInaltime = PlaceControl<TEdit>(this, PNewFormat, "ENewInaltime", 184, 22, 50, 22);
    // Only digits and backspace (8) get through, so a new format is typed in whole millimetres,
    // with no sign or decimal separator.
    for (TEdit *e : {ENewLatime, ENewInaltime})
        e->OnKeyPress = [](TObject *, char16_t &Key) {
            if (!(Key >= u'0' && Key <= u'9') && Key != 8)
                Key = 0;
        };
    oOk = PlaceControl<TButton>(this, PNewFormat, "oOk", 64, 50, 70, 24);
    oOk->SetCaption("&Ok");
    oOk->OnClick = [this](TObject *s) { oOkClick(s); };
    oCancel = PlaceControl<TButton>(this, PNewFormat, "oCancel", 140, 50, 70, 24);
    oCancel->SetCaption("&Renunt");
    oCancel->OnClick = [this](TObject *s) { oCancelClick(s); };
    PNewFormat->SetVisible(false);

    auto *left = PlacePanel(this, this, "PLeft", alLeft, 44);
    SCodBar = PlaceControl<TButton>(this, left, "SCodBar", 4, 4, 36, 30);
    SCodBar->SetCaption("|||");
    SCodBar->SetHint("Adauga cod de bare");
    SCodBar->OnClick = [this](TObject *s) { SCodBarClick(s); };
    SText = PlaceControl<TButton>(this, left, "SText", 4, 38, 36, 30);
    SText->SetCaption("T");
    SText->SetHint("Adauga text");
    SText->OnClick = [this](TObject *s) { STextClick(s); };
    SRot = PlaceControl<TButton>(this, left, "SRot", 4, 72, 36, 30);
    SRot->SetCaption("R");
    SRot->SetHint("Roteste element");
    SRot->OnClick = [this](TObject *s) { SRotClick(s); };
    SEdit = PlaceControl<TButton>(this, left, "SEdit", 4, 106, 36, 30);
    SEdit->SetCaption("E");
    SEdit->SetHint("Editeaza element");
    // The right is checked here because Editeazaelementcurent1Click does not check it. The other
    // route to it, the context menu, is blocked in the surface's OnContextPopup below.
    SEdit->OnClick = [this](TObject *s) {
        if (!AreDreptConfigurare())
        {
            Eroare("Nu ai acces la aceasta optiune");
            return;
        }
        Editeazaelementcurent1Click(s);
    };
    sImage = PlaceControl<TButton>(this, left, "sImage", 4, 140, 36, 30);
    sImage->SetCaption("I");
    sImage->SetHint("Incarca imagine");
    sImage->OnClick = [this](TObject *s) { sImageClick(s); };

    auto *bottom = PlacePanel(this, this, "PBottom", alBottom, 70);
    BPrint = PlaceControl<TButton>(this, bottom, "BPrint", 4, 4, 170, 26);
    BPrint->SetCaption("Listare eticheta &curenta");
    BPrint->OnClick = [this](TObject *s) { BPrintClick(s); };
    BPrintAll = PlaceControl<TButton>(this, bottom, "BPrintAll", 4, 36, 170, 26);
    BPrintAll->SetCaption("Listare &toate etichetele");
    BPrintAll->OnClick = [this](TObject *s) { BPrintAllClick(s); };
    FirstButton = PlaceControl<TButton>(this, bottom, "FirstButton", 190, 4, 30, 26);
    FirstButton->SetCaption("|<");
    FirstButton->OnClick = [this](TObject *s) { FirstButtonClick(s); };
    PrevButton = PlaceControl<TButton>(this, bottom, "PrevButton", 222, 4, 30, 26);
    PrevButton->SetCaption("<");
    PrevButton->OnClick = [this](TObject *s) { PrevButtonClick(s); };
    PPageNr = PlaceControl<TPanel>(this, bottom, "PPageNr", 254, 4, 90, 26);
    PPageNr->SetCaption(String());
    NextButton = PlaceControl<TButton>(this, bottom, "NextButton", 346, 4, 30, 26);
    NextButton->SetCaption(">");
    NextButton->OnClick = [this](TObject *s) { NextButtonClick(s); };
    LastButton = PlaceControl<TButton>(this, bottom, "LastButton", 378, 4, 30, 26);
    LastButton->SetCaption(">|");
    LastButton->OnClick = [this](TObject *s) { LastButtonClick(s); };
    NewCaption(this, bottom, "Cauta eticheta care contine textul : ", 190, 40, 210);
    ECautatext = PlaceControl<TEdit>(this, bottom, "ECautatext", 400, 36, 150, 24);
    ECautatext->OnChange = [this](TObject *s) { ECautatextChange(s); };
    ECautatext->OnKeyPress = [this](TObject *s, char16_t &k) { ECautatextKeyPress(s, k); };
    BSearch = PlaceControl<TButton>(this, bottom, "BSearch", 554, 36, 60, 24);
    BSearch->SetCaption("Cauta");
    BSearch->OnClick = [this](TObject *s) { BSearchClick(s); };
    BSearchNext = PlaceControl<TButton>(this, bottom, "BSearchNext", 618, 36, 60, 24);
    BSearchNext->SetCaption("Urmator");
    // Stays disabled until a search from the start finds a label, and is disabled again as soon as
    // the search text changes.
    BSearchNext->SetEnabled(false);
    BSearchNext->OnClick = [this](TObject *s) { BSearchNextClick(s); };
    bSave = PlaceControl<TButton>(this, bottom, "bSave", 900, 4, 90, 26);
    bSave->SetCaption("&Salvare");
    bSave->SetHint("Salvare#configurari");
    bSave->OnClick = [this](TObject *s) { bSaveClick(s); };

    ScrollBox1 = new TScrollBox(this);
    ScrollBox1->SetName("ScrollBox1");
    ScrollBox1->SetParent(this);
    ScrollBox1->SetAlign(alClient);
    ScrollBox1->SetColor(clBtnFace);
    SCH = PlaceControl<TPaintBox>(this, ScrollBox1, "SCH", 40, 0, 600, 24);
    SCH->OnPaint = [this](TObject *s) { SCHPaint(s); };
    SCV = PlaceControl<TPaintBox>(this, ScrollBox1, "SCV", 0, 0, 40, 400);
    SCV->OnPaint = [this](TObject *s) { SCVPaint(s); };
    // 464 by 304 pixels is the first standard format, 58 x 38 mm, at 8 pixels per millimetre.
    // SetDimEticheta resizes it once a format is selected.
    Eticheta = PlaceControl<TQlvPaintedPanel>(this, ScrollBox1, "Eticheta", 40, 24, 464, 304);
    Eticheta->SetCaption(String());
    Eticheta->SetColor(clWhite);
    Eticheta->SetBevelOuter(bvNone);
    Eticheta->OnResize = [this](TObject *s) { EtichetaResize(s); };
    // A hidden second surface at the same place as Eticheta. EtichetaResize keeps its size equal
    // to that of the visible one.
    Sablon = PlaceControl<TQlvPaintedPanel>(this, ScrollBox1, "Sablon", 40, 24, 464, 304);
    Sablon->SetCaption(String());
    Sablon->SetVisible(false);

    BarImg = PlaceControl<TImage>(this, this, "BarImg", 0, 0, 600, 300);
    BarImg2 = PlaceControl<TImage>(this, this, "BarImg2", 0, 0, 100, 100);
    ManImg = PlaceControl<TImage>(this, this, "ManImg", 0, 0, 100, 100);
    ManImg2 = PlaceControl<TImage>(this, this, "ManImg2", 0, 0, 100, 100);
    for (TImage *i : {BarImg, BarImg2, ManImg, ManImg2})
        i->SetVisible(false);
    // Besides being a bar code component, this holds the current bar code type: MakeElement copies
    // it into each element it builds, so callers must set it beforehand.
    Barcode1 = new TAsBarcode(this);
    Barcode1->SetName("Barcode1");
    Barcode1->SetTyp(bcCodeEAN13);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    TMenuItem *ins = MenuItem(this, PopupMenu1->Items(), "Insereazaelement1", "Insereaza element ..", nullptr);
    MenuItem(this, ins, "Text1", "... Text", nullptr);
    MenuItem(this, ins, "Coddebare1", "... Cod de bare", nullptr);
    Editeazaelementcurent1 = MenuItem(this, PopupMenu1->Items(), "Editeazaelementcurent1", "Editeaza element curent",
                                      [this] { Editeazaelementcurent1Click(this); });
    Stergeelementulcurent1 = MenuItem(this, PopupMenu1->Items(), "Stergeelementulcurent1", "Sterge elementul curent",
                                      [this] { Stergeelementulcurent1Click(this); });
    Stergetoateelementele1 = MenuItem(this, PopupMenu1->Items(), "Stergetoateelementele1", "Sterge toate elementele",
                                      [this] { Stergetoateelementele1Click(this); });
    TMenuItem *unghi = MenuItem(this, PopupMenu1->Items(), "Unghirotatieelement1", "Unghi rotatie element", nullptr);
    Grade0 = MenuItem(this, unghi, "Grade0", "0 grade", [this] { RotireClick(trZero); });
    Grade90 = MenuItem(this, unghi, "Grade90", "90 grade", [this] { RotireClick(trPiPeDoi); });
    Grade180 = MenuItem(this, unghi, "Grade180", "180 grade", [this] { RotireClick(trPi); });
    Grade270 = MenuItem(this, unghi, "Grade270", "270 grade", [this] { RotireClick(trTreiPiPeDoi); });
    Eticheta->SetPopupMenu(PopupMenu1);
    // Setting Handled stops the popup menu from opening. This is the only check of the right for
    // the menu's edit, delete and rotate commands, whose handlers do not test it themselves.
    Eticheta->OnContextPopup = [this](TObject *, TPoint, bool &Handled) {
        if (!AreDreptConfigurare())
        {
            Handled = true;
            Eroare("Nu ai acces la aceasta optiune");
        }
    };
    PRot = new TPopupMenu(this);
    PRot->SetName("PRot");
    MenuItem(this, PRot->Items(), "PRot0", "0 grade", [this] { RotireClick(trZero); });
    MenuItem(this, PRot->Items(), "PRot90", "90 grade", [this] { RotireClick(trPiPeDoi); });
    MenuItem(this, PRot->Items(), "PRot180", "180 grade", [this] { RotireClick(trPi); });
    MenuItem(this, PRot->Items(), "PRot270", "270 grade", [this] { RotireClick(trTreiPiPeDoi); });

    DsLBL = new TDataSource(this);
    DsLBL->SetName("DsLBL");
    // Moving to another record raises this event, so the navigation buttons and the search only
    // move the cursor and leave the redrawing to DsLBLRecordChanged.
    DsLBL->OnDataChange = [this](TObject *, TField *) { DsLBLRecordChanged(); };

    OnShow = [this](TObject *) { QlvTitleFormShow(); };
    OnClose = [this](TObject *, TCloseAction &) { QlvTitleFormClose(); };
}

void TEZPL2::QlvTitleFormCreate()
{
    if (FTipImprimanta != tiZPL2)
        SetCaption("Etichete pentru imprimante compatibile EPL II");
    Cdensitate->SetItemIndex(0);
    // Goes through Deseneaza, which sizes the surface for the current format and rescales the
    // elements the layout has just placed.
    SetScara(1);
    // the format the user last chose wins over the layout's
    bool ok = false;
    // The choice is stored per user code, so two users of one machine keep separate formats. A
    // missing or non-numeric value leaves ok false, and the layout's format stays.
    const int ales =
        ReadDefaultValue("ZPL2_" + IntToStr(QLVDB_UserCode), "Format", "Defaults.Ini").trimmed().toInt(&ok);
    // The stored index is checked against both the combo and the vector, because the list of
    // formats may be shorter now than when the index was saved.
    if (ok && ales >= 0 && ales < CDimEticheta->Items()->Count() && ales < int(FormatEtichete.size()))
        SetCurrentFormat(ales);
    if (CDimEticheta->ItemIndex() != FCurrentFormat)
        CDimEticheta->SetItemIndex(FCurrentFormat);
    ok = false;
    const int delay = ReadDefaultValue("ZPL2", "Delay", "Defaults.Ini").trimmed().toInt(&ok);
    EDelay->SetText(IntToStr(ok ? delay : 1));
    // The box shows seconds and the global holds milliseconds: 2 becomes 2000. When the stored
    // value is missing or unreadable, one second is used, giving 1000.
    glb_Delay = (ok ? delay : 1) * 1000;
    bSave->SetVisible(true);
    for (TControl *c : {(TControl *)FirstButton, (TControl *)PrevButton, (TControl *)PPageNr,
                        (TControl *)NextButton, (TControl *)LastButton})
        c->SetVisible(true);
    BPrintAll->SetVisible(true);
}

void TEZPL2::QlvTitleFormShow()
{
    // The copies combo is filled on showing, from the list's current columns and the field name
    // already held in FNumeCampExemplare.
    PreiaCampuriExemplare();
    if (!AreDreptConfigurare())
    {
        Eticheta->SetEnabled(false);
        CDimEticheta->SetEnabled(false);
        NrExemplare->SetEnabled(false);
    }
    // Images can be added only for ZPL II printers; in EPL II mode the button is hidden.
    sImage->SetVisible(FTipImprimanta == tiZPL2);
}

void TEZPL2::QlvTitleFormClose()
{
    // Nothing to do once the destructor has begun, since it does its own clean-up.
    if (FClosing)
        return;
    StergeElemente(Sablon);
    WriteDefaultValue("ZPL2", "Delay", EDelay->Text(), "Defaults.Ini");
    // The data source must let go of its data set before the tables are released below. Once they
    // are null, NavigateTo, CautaDeLa and DsLBLRecordChanged return without doing anything.
    if (DsLBL)
        DsLBL->SetDataSet(nullptr);
    StergeElemente(Eticheta);
    LBSablon.reset();
    LBSablon1.reset();
    LBLTBL.reset();
    LBLTBL1.reset();
}

void TEZPL2::StergeElemente(TWinControl *Surface)
{
    // The current element is about to be deleted or is no longer relevant, so the selection is
    // dropped before the loop rather than left to the destruction callbacks alone.
    ElementCurent = nullptr;
    // Elements are components owned by the surface, and deleting one removes it from this list.
    // Walking backwards keeps the remaining indexes valid; other components of the surface are
    // left alone.
    for (int i = Surface->ComponentCount() - 1; i >= 0; --i)
        if (auto *e = dynamic_cast<TElementEtichetaZPL *>(Surface->Components(i)))
            delete e;
}

void TEZPL2::ElementDestroyed(TElementEtichetaZPL *e)
{
    // MakeElement hooks this to the element's OnDestroyed. It keeps ElementCurent from pointing at
    // freed memory whichever way the element is deleted: by the menu, by editing or with the
    // surface.
    if (ElementCurent == e)
        ElementCurent = nullptr;
}

// ---- the one-argument streams read the settings dialog

void TEZPL2::CopieElementeZPLInFisier(bool ListareToate) { CopieElementeZPLInFisier(ListareToate, SetariListare()); }

bool TEZPL2::CopieElementeEPLInFisier(bool ListareToate) { return CopieElementeEPLInFisier(ListareToate, SetariListare()); }

// ---- surface, scale and rulers

void TEZPL2::SetScara(double Value)
{
    FScara = Value;
    Deseneaza();
}

void TEZPL2::SetCurrentFormat(int Value)
{
    // An index outside the list is ignored and the current format is kept. This also covers the -1
    // a combo returns when nothing is selected.
    if (Value < 0 || Value >= int(FormatEtichete.size()))
        return;
    FCurrentFormat = Value;
    if (CDimEticheta->ItemIndex() != Value)
        CDimEticheta->SetItemIndex(Value);
    SetDimEticheta();
}

void TEZPL2::SetDimEticheta()
{
    const TFormatEticheta &f = FormatEtichete[size_t(FCurrentFormat)];
    // Millimetres times 8 times the scale, rounded: 58 mm gives 464 pixels at scale 1 and 232 at
    // scale 0.5.
    Eticheta->SetWidth(int(std::lround(MM * f.Latime * FScara)));
    Eticheta->SetHeight(int(std::lround(MM * f.Inaltime * FScara)));
    // The rulers reach 50 pixels past the label, or fill the scroll box when the label is smaller
    // than it.
    SCH->SetWidth(std::max(Eticheta->Width() + 50, ScrollBox1->Width() - 20));
    SCV->SetHeight(std::max(Eticheta->Height() + 50, ScrollBox1->Height() - 50));
    SCH->Invalidate();
    SCV->Invalidate();
}

void TEZPL2::Deseneaza()
{
    SetDimEticheta();
    ScaleazaElemente();
    SCH->Invalidate();
    SCV->Invalidate();
}

void TEZPL2::ScaleazaElemente()
{
    // Each element is given the absolute scale, not a change from the previous one, so repeated
    // calls do not accumulate.
    for (TElementEtichetaZPL *e : Elemente())
        e->SetScaraElement(FScara);
}

void TEZPL2::EtichetaResize(TObject *)
{
    // The test is needed because BuildForm creates Eticheta, with this handler attached, before it
    // creates Sablon.
    if (Sablon)
        Sablon->SetBounds(Sablon->Left(), Sablon->Top(), Eticheta->Width(), Eticheta->Height());
}

// The inverse of the rulers' v * MM * FScara: 464 pixels at scale 1 give 464 * 25.4 / 203.2 = 58
// mm, and 232 pixels at scale 0.5 give 58 as well.
int TEZPL2::RulerMillimetres(int Length) const { return int(std::lround(Length * 25.4 / (FScara * 203.2))); }

namespace
{
// The rulers' pen and font; a mark's length at millimetre v (0: none), and whether it carries its number
TCanvas *RiglaCanvas(TPaintBox *Rigla)
{
    TCanvas *c = Rigla->Canvas();
    c->Pen()->SetColor(clBlack);
    c->Font()->SetName("Tahoma");
    c->Font()->SetSize(7);
    // A clear brush makes TextOut draw only the characters, without a filled background over the
    // ruler.
    c->Brush()->SetStyle(bsClear);
    return c;
}

int Diviziune(int v, double Scara, bool &Numerotata)
{
    // Above scale 0.25, every tenth millimetre is numbered and the other even ones get a short
    // mark: 20 returns 10 with a number, 12 returns 5, 13 returns 0. At 0.25 or less only
    // multiples of 20 are drawn, so marks and numbers do not crowd together.
    Numerotata = Scara > 0.25 ? v % 10 == 0 : v % 20 == 0;
    if (Numerotata)
        return 10;
    return Scara > 0.25 && v % 2 == 0 ? 5 : 0;
}
} // namespace

void TEZPL2::SCHPaint(TObject *)
{
    TCanvas *c = RiglaCanvas(SCH);
    // Ruler zero lies at the label's left edge. With the positions from BuildForm this is 40 - 40
    // = 0; the vertical ruler starts at 24 - 0 = 24, because it begins above the label.
    const int origin = Eticheta->Left() - SCH->Left();
    const int h = SCH->Height();
    const int n = RulerMillimetres(SCH->Width());
    for (int v = 0; v <= n; ++v)
    {
        // Each position is computed from v itself, not by adding a step, so rounding errors do not
        // build up along the ruler. At scale 1, 10 mm falls 80 pixels from the origin.
        const int x = origin + int(std::lround(v * MM * FScara));
        bool eticheta = false;
        const int len = Diviziune(v, FScara, eticheta);
        if (len == 0)
            continue;
        c->MoveTo(x, h - 1);
        c->LineTo(x, h - 1 - len);
        if (eticheta)
        {
            const String t = IntToStr(v);
            c->TextOut(x - c->TextWidth(t) / 2, 0, t);
        }
    }
}

void TEZPL2::SCVPaint(TObject *)
{
    TCanvas *c = RiglaCanvas(SCV);
    const int origin = Eticheta->Top() - SCV->Top();
    const int w = SCV->Width();
    const int n = RulerMillimetres(SCV->Height());
    for (int v = 0; v <= n; ++v)
    {
        const int y = origin + int(std::lround(v * MM * FScara));
        bool eticheta = false;
        const int len = Diviziune(v, FScara, eticheta);
        if (len == 0)
            continue;
        c->MoveTo(w - 1, y);
        c->LineTo(w - 1 - len, y);
        // The numbers are padded to three characters and start at a fixed column, ending about 16
        // pixels from the right edge. The long marks take up only the last 11 pixels, so the two
        // do not overlap. Moving up 6 pixels roughly centres the text on its mark.
        if (eticheta)
            c->TextOut(w - 16 - c->TextWidth("000"), y - 6, IntToStr(v).rightJustified(3, u' '));
    }
}

// ---- format and copies

void TEZPL2::CDimEtichetaChange(TObject *)
{
    SetCurrentFormat(CDimEticheta->ItemIndex());
    // Saved only when the user picks a format here, under the same per-user key that
    // QlvTitleFormCreate reads at the next opening. Formats set through SetCurrentFormat elsewhere
    // are not remembered.
    WriteDefaultValue("ZPL2_" + IntToStr(QLVDB_UserCode), "Format", IntToStr(CDimEticheta->ItemIndex()),
                      "Defaults.Ini");
}

void TEZPL2::bAddArtClick(TObject *)
{
    ENewLatime->SetText(String());
    ENewInaltime->SetText(String());
    PNewFormat->SetVisible(true);
    PNewFormat->BringToFront();
    // SetFocus raises an exception on a control that cannot take the focus, for instance while the
    // form is not yet visible.
    if (ENewLatime->CanFocus())
        ENewLatime->SetFocus();
}

void TEZPL2::oCancelClick(TObject *) { PNewFormat->SetVisible(false); }

namespace
{
// The list's grid columns shown (field name, title); without a grid, the data set's fields
std::vector<std::pair<String, String>> ListColumns(TQlvLista *Lista, TDataSet *Table)
{
    std::vector<std::pair<String, String>> cols;
    if (Lista && Lista->FGrid)
    {
        for (int i = 0; i < Lista->FGrid->ShownCount(); ++i)
        {
            TQlvListColumn *c = Lista->FGrid->ListColumn(i);
            // A grid column with no matching field in the data set is skipped, so positions in the
            // result can differ from grid positions. Callers must index this vector, not the grid.
            if (Table && Table->FindField(c->FieldName()))
                cols.emplace_back(c->FieldName(),
                                  c->FDisplayName.isEmpty() ? c->Title()->Caption() : c->FDisplayName);
        }
        return cols;
    }
    // Without a grid there are no user-chosen columns, so the fields are offered in data set
    // order, leaving out the row number and the record key.
    if (Table)
        for (TField *f : Table->Fields().All())
            if (f->FieldName().compare("NrCrt", Qt::CaseInsensitive) != 0 &&
                f->FieldName().compare("GlobalID", Qt::CaseInsensitive) != 0)
                cols.emplace_back(f->FieldName(), f->DisplayLabel());
    return cols;
}

// The values the copies combo carries, by item
std::vector<String> ExemplareValues(TQlvLista *Lista, TDataSet *Table)
{
    // Item 0 stands for the manually typed count. The rest must follow the same order and the same
    // type filter as PreiaCampuriExemplare, because a combo index is looked up here directly: a
    // text column Name and float columns Qty and Price give "1", Qty, Price. Change the filter in
    // both places or in neither.
    std::vector<String> v{"1"};
    for (const auto &[field, title] : ListColumns(Lista, Table))
    {
        TField *f = Table->FindField(field);
        if (f && (f->DataType() == ftFloat || f->DataType() == ftBCD || f->DataType() == ftFMTBcd))
            v.push_back(field);
    }
    return v;
}
} // namespace

void TEZPL2::PreiaCampuriExemplare()
{
    NrExemplare->Items()->Clear();
    NrExemplare->Items()->Add("Valoare introdusa manual ");
    // If the remembered field is absent from the list or is not of an accepted numeric type, the
    // selection falls back to the manual entry and its edit box is shown.
    int chosen = 0;
    for (const auto &[field, title] : ListColumns(ListaActiva, ListTable))
    {
        TField *f = ListTable ? ListTable->FindField(field) : nullptr;
        if (!f || !(f->DataType() == ftFloat || f->DataType() == ftBCD || f->DataType() == ftFMTBcd))
            continue;
        NrExemplare->Items()->Add("Valoare camp " + title.toUpper());
        if (field.compare(FNumeCampExemplare, Qt::CaseInsensitive) == 0)
            chosen = NrExemplare->Items()->Count() - 1;
    }
    NrExemplare->SetItemIndex(chosen);
    PNumarExemplare->SetVisible(chosen == 0);
}

void TEZPL2::NrExemplareClick(TObject *)
{
    const int i = NrExemplare->ItemIndex();
    const std::vector<String> v = ExemplareValues(ListaActiva, ListTable);
    if (i >= 0 && i < int(v.size()))
    {
        // Item 0 stores "1" and the others store a field name. The layout is marked as needing a
        // save, since the source of the copy count has changed.
        FNumeCampExemplare = v[size_t(i)];
        NeedSaveSablon = true;
    }
    NrExemplareChange(nullptr);
}

void TEZPL2::NrExemplareChange(TObject *) { PNumarExemplare->SetVisible(NrExemplare->ItemIndex() == 0); }

void TEZPL2::NrExemplareKeyPress(TObject *, char16_t &Key) { Key = 0; }

void TEZPL2::CdensitateKeyPress(TObject *, char16_t &Key) { Key = 0; }

// ---- adding elements

int TEZPL2::Pick(const String &Caption, const std::vector<String> &Items, TControl *At)
{
    // The hook answers in place of the dialog; the placement control At is not passed to it.
    if (OnPick)
        return OnPick(*this, Caption, Items);
    TQlvListDlg dlg(this);
    dlg.SetCaption(Caption);
    dlg.SetTitle(Caption);
    // Callers use the returned number as an index into Items, so the dialog must keep the given
    // order.
    dlg.SetSorted(false);
    dlg.SetWidth(250);
    for (const String &s : Items)
        dlg.Add(s, nullptr);
    return dlg.Execute(At, 250);
}

// Combo positions 0 to 5 become fonts 1 to 6. Anything else, including -1 for no selection, gives
// font 1. Editing an element does the reverse with FTipFont - 1.
int TEZPL2::GetTipFont(int ComboIndex) const { return ComboIndex >= 0 && ComboIndex <= 5 ? ComboIndex + 1 : 1; }

int TEZPL2::GetNextTop(int H) const
{
    int bottom = 0, n = 0;
    for (TElementEtichetaZPL *e : Elemente())
    {
        ++n;
        // The element being built is counted in n but does not take part in the lowest edge,
        // because its own initial bounds would otherwise push it down.
        if (e != ElementNou)
            bottom = std::max(bottom, e->Top() + e->Height());
    }
    if (!ElementNou)
        ++n;
    // While there is room, the new element goes 2 pixels under the lowest one; otherwise it
    // cascades from the top in steps of 5. On a surface 304 high with H = 20, a lowest edge of 100
    // gives 102, while 290 with three elements already present gives 5 * 4 = 20.
    if (bottom + H < Eticheta->Height())
        return bottom + 2;
    return 5 * n;
}

TElementEtichetaZPL *TEZPL2::MakeElement(bool AliniereTop, TTipElement TipElement, const String &TextElement,
                                         int TipFont, int Inaltime, TElAlign aAlign, const String &FieldName,
                                         int Factor)
{
    // The surface owns the element, which is how StergeElemente finds it later. The caller may
    // keep the returned pointer only until the element is deleted.
    auto *e = new TElementEtichetaZPL(Eticheta);
    e->SetTipElement(TipElement);
    e->OnFocusReceived = [this](TObject *s) { OnElementFocusat(s); };
    e->OnDestroyed = [this](TElementEtichetaZPL *d) { ElementDestroyed(d); };
    e->SetParent(Eticheta);
    // When this is false the element is not placed vertically, and the caller has to set Top
    // itself, as the edit command does to keep the old position.
    if (AliniereTop)
    {
        // Set only for the duration of GetNextTop and cleared straight after, so later calls do
        // not treat this element as still under construction.
        ElementNou = e;
        const int top = GetNextTop(FontHeight(TipFont, 1));
        ElementNou = nullptr;
        e->SetTop(top);
    }
    e->OnMouseMove = [this](TObject *s, TShiftState sh, int x, int y) { MyMouseMove(s, sh, x, y); };
    e->OnMouseUp = [this](TObject *s, TMouseButton b, TShiftState sh, int x, int y) { MyMouseUp(s, b, sh, x, y); };
    e->SetInvisibleFrame(false);
    // The type is read from the shared Barcode1 rather than passed in, so bar code callers set it
    // there before calling.
    e->FBarTyp = Barcode1->Typ();
    e->SetText(TextElement);
    // The TipFont parameter has three meanings: the font for text, the module width for a bar code
    // and the bytes per line for an image. Inaltime likewise carries the bar height or the image
    // size.
    if (TipElement == teImage)
    {
        e->FBarWidth = TipFont;
        e->FTipFont = 3;
    }
    else if (TipElement == teBarCode)
        e->FBarWidth = TipFont;
    else
        e->FTipFont = TipFont;
    e->SetScaraElement(1);
    e->FBarHeight = Inaltime;
    e->FFieldName = FieldName;
    e->FFactor = Factor;
    // Whatever SetElementProps leaves in this pointer is not used here and is freed on return.
    std::unique_ptr<TStringList> discarded;
    SetElementProps(e, discarded);
    e->FElAlign = aAlign;
    e->AliniazaEticheta();
    e->SetVisible(true);
    return e;
}

namespace
{
String FieldText(TField *f)
{
    // These values follow the field's display format, so the label shows the number as the format
    // prescribes; other types use their plain text.
    if (f->DataType() == ftFMTBcd && !f->DisplayFormat().isEmpty())
        return FormatFloat(f->DisplayFormat(), f->AsFloat());
    return f->AsString();
}
} // namespace

TElementEtichetaZPL *TEZPL2::MakeElementFromField(TTipElement TipElement, int FieldIndex)
{
    const auto cols = ListColumns(ListaActiva, ListTable);
    if (!ListTable || FieldIndex < 0 || FieldIndex >= int(cols.size()))
        return nullptr;
    // _Index of the current label holds the GlobalID of the list record it comes from. Moving the
    // list there makes the new element show the value of the label on screen, and it also moves
    // the list's own cursor.
    if (ListTable->FindField("GlobalID") && LBLTBL && LBLTBL->Active() && !LBLTBL->IsEmpty())
        ListTable->Locate("GlobalID", LBLTBL->FieldByName("_Index")->Value());
    TField *f = ListTable->FindField(cols[size_t(FieldIndex)].first);
    // The text is only the current record's value. The field name stored with the element is what
    // ties it to the column. Font 3 and centring are the starting settings.
    return MakeElement(true, TipElement, f ? FieldText(f) : String(), 3, 0, elAlCenter, cols[size_t(FieldIndex)].first, 1);
}

TElementEtichetaZPL *TEZPL2::MakeElementFromParam(TTipElement TipElement, const String &Param)
{
    // "<&_or>" gives the current time and any other parameter the current date. The parameter is
    // stored as the element's field name, and the text is its value at the moment of insertion.
    const String text = Param.compare("<&_or>", Qt::CaseInsensitive) == 0 ? TimeToStr(Now()) : DateToStr(Date());
    return MakeElement(true, TipElement, text, 3, 0, elAlCenter, Param, 1);
}

void TEZPL2::STextClick(TObject *)
{
    if (!AreDreptConfigurare())
    {
        Eroare("Nu ai acces la aceasta optiune");
        return;
    }
    // The choice of kind comes back after each insertion, so several elements can be added in one
    // go; cancelling this first list is the only way out.
    for (;;)
    {
        const int tip = Pick("Alege Tip Linie", {"Coloana din lista", "Text editabil", "Parametri sistem"}, SText);
        if (tip < 0)
            return;
        if (tip == 0)
        {
            std::vector<String> names;
            for (const auto &c : ListColumns(ListaActiva, ListTable))
                names.push_back(c.second);
            // Each choice adds one element and asks again; a negative answer returns to the list
            // of kinds.
            for (int i; (i = Pick("Alege Coloana", names, SText)) >= 0;)
                MakeElementFromField(teText, i);
        }
        else if (tip == 1)
        {
            TETxtEti ed(this, FTipImprimanta);
            // Position 2 is font 3, the same default that fields and system parameters get.
            ed.CTipFont->SetItemIndex(2);
            if (ed.ShowModal() == mrOk)
            {
                const int font = GetTipFont(ed.CTipFont->ItemIndex());
                // Each line of the editor becomes a separate element with the same font, alignment
                // and factor, and GetNextTop places them one below another.
                for (int i = 0; i < ed.RE->Lines()->Count(); ++i)
                    MakeElement(true, ed.TipText, ed.RE->Lines()->Strings(i), font, 0, ed.TextAlignment, String(),
                                ed.SFactor->Value());
            }
        }
        else
        {
            for (int i; (i = Pick("Alege parametru sistem", {"Data listarii", "Ora listarii"}, SText)) >= 0;)
                MakeElementFromParam(teText, i == 0 ? "<&_da>" : "<&_or>");
        }
    }
}

void TEZPL2::SCodBarClick(TObject *)
{
    if (!AreDreptConfigurare())
    {
        Eroare("Nu ai acces la aceasta optiune");
        return;
    }
    // The list is moved to the record of the label on screen before the dialog opens, because the
    // dialog works on the same list.
    if (ListTable && ListTable->FindField("GlobalID") && LBLTBL && LBLTBL->Active() && !LBLTBL->IsEmpty())
        ListTable->Locate("GlobalID", LBLTBL->FieldByName("_Index")->Value());
    TEBarEti ed(this);
    ed.Barcode1->SetTyp(bcCodeEAN8);
    // A valid EAN-8 sample for the type set above: the first seven digits, weighted 3 and 1
    // alternately, sum to 83, so the check digit is 7.
    ed.TCodBare->SetText("22938657");
    ed.FromListe = FromListe;
    ed.Lista = ListaActiva;
    if (ed.ShowModal() != mrOk)
        return;
    // The type must reach Barcode1 before MakeElement reads it. An error here is only traced, and
    // the element is then built with the type Barcode1 holds at that point.
    try
    {
        Barcode1->SetTyp(ed.Barcode1->Typ());
    }
    catch (const Exception &)
    {
        qlvdata::TraceIgnoredError("BarcodeTyp");
    }
    // The first spin edit becomes the module width and the second the bar height. The field name
    // is empty unless the dialog supplied a column.
    MakeElement(true, teBarCode, ed.TCodBare->Text(), ed.SpinEdit1->Value(), ed.SpinEdit2->Value(), elAlCenter,
                ed.FieldName, 1);
}

namespace
{
bool AskInteger(const String &Capt, const String &Prompt, int &Val)
{
    // The input function needs an int32_t reference. Working on a copy also means Val changes only
    // when the user accepts; negative numbers are outside the permitted range.
    int32_t v = Val;
    if (!InputIntegerValue(Capt, Prompt, v, 0, INT_MAX))
        return false;
    Val = v;
    return true;
}
} // namespace

void TEZPL2::sImageClick(TObject *)
{
    if (!AreDreptConfigurare())
    {
        Eroare("Nu ai acces la aceasta optiune");
        return;
    }
    String file = ManDrive;
    const bool chosen = OnChooseImage ? OnChooseImage(file) : Open_FileName("*.*|*.*", file);
    if (!chosen || file.isEmpty())
        return;
    // Both numbers come from the user, and cancelling either question creates nothing. The size
    // ends up in FBarHeight and the bytes per line in FBarWidth, which is where the edit command
    // reads them back.
    int total = 0, perRow = 0;
    if (!AskInteger("Introdu dimensiune", "Dimensiune", total))
        return;
    if (!AskInteger("Introdu nr octeti linie", "Numar octeti pe linie", perRow))
        return;
    MakeElement(true, teImage, file, perRow, total, elAlLeft, String(), 1);
}

// ---- editing, deleting, rotating

void TEZPL2::Editeazaelementcurent1Click(TObject *)
{
    // A local copy is needed: deleting the element below resets ElementCurent through
    // ElementDestroyed.
    TElementEtichetaZPL *e = ElementCurent;
    if (!e)
        return;
    // The position is read now because the bar code and text branches delete the element and build
    // another in its place.
    const int left = e->Left(), top = e->Top();
    switch (e->TipElement())
    {
    case teBarCode: {
        TEBarEti ed(this);
        ed.Barcode1->SetTyp(e->FBarTyp);
        ed.TCodBare->SetText(e->Text());
        ed.FieldName = e->FFieldName;
        ed.Barcode1->SetModul(e->FBarWidth);
        ed.Barcode1->SetHeight(e->FBarHeight);
        ed.FromListe = FromListe;
        ed.Lista = ListaActiva;
        if (ed.ShowModal() != mrOk)
            return;
        // Deleted only after the dialog is accepted, so cancelling leaves the old element
        // untouched. From here on only the dialog's values may be used, not e.
        delete e;
        try
        {
            Barcode1->SetTyp(ed.Barcode1->Typ());
            Barcode1->SetText(ed.TCodBare->Text());
        }
        catch (const Exception &)
        {
            qlvdata::TraceIgnoredError("BarcodeTyp");
        }
        TElementEtichetaZPL *n = MakeElement(false, teBarCode, ed.TCodBare->Text(), ed.SpinEdit1->Value(),
                                             ed.SpinEdit2->Value(), elAlCenter, ed.FieldName, 1);
        // MakeElement was told not to place the element vertically, so the old top is put back;
        // the horizontal position is the one its alignment produced.
        n->SetTop(top);
        break;
    }
    case teImage: {
        int total = e->FBarHeight, perRow = e->FBarWidth;
        if (!AskInteger("Introdu dimensiune", "Dimensiune", total))
            return;
        if (!AskInteger("Introdu nr octeti linie", "Numar octeti pe linie", perRow))
            return;
        // An image is changed in place, and only after both questions are accepted, so a cancelled
        // second question does not leave half of the change behind.
        e->FBarHeight = total;
        e->FBarWidth = perRow;
        break;
    }
    default: {
        TETxtEti ed(this, FTipImprimanta);
        ed.CTipFont->SetItemIndex(e->FTipFont - 1);
        ed.RE->Lines()->SetText(e->Text());
        ed.Raliniere->SetItemIndex(int(e->FElAlign));
        ed.TextAlignment = e->FElAlign;
        ed.TipText = e->TipElement();
        ed.SFactor->SetValue(e->FFactor);
        // Emptied text is treated like cancelling: the old element stays as it was.
        if (ed.ShowModal() != mrOk || ed.RE->Text().isEmpty())
            return;
        // Copied before the deletion, so that an element tied to a list column or a system
        // parameter keeps that tie after the edit.
        const String field = e->FFieldName;
        delete e;
        String text = ed.RE->Text();
        // Trailing line breaks from the editor are removed, so "Abc" followed by CR LF becomes
        // "Abc". Breaks inside the text stay, because editing yields a single element, unlike
        // insertion, which makes one per line.
        while (text.endsWith(u'\n') || text.endsWith(u'\r'))
            text.chop(1);
        TElementEtichetaZPL *n = MakeElement(false, ed.TipText, text, GetTipFont(ed.CTipFont->ItemIndex()), 0,
                                             ed.TextAlignment, field, ed.SFactor->Value());
        // Both coordinates are restored after MakeElement has aligned the element, so an element
        // dragged by hand stays where it was.
        n->SetTop(top);
        n->SetLeft(left);
        break;
    }
    }
}

void TEZPL2::Stergeelementulcurent1Click(TObject *)
{
    // The focused element takes precedence over the remembered one. If neither exists, deleting a
    // null pointer does nothing.
    auto *e = dynamic_cast<TElementEtichetaZPL *>(ActiveControl());
    if (!e)
        e = ElementCurent;
    delete e;
}

void TEZPL2::Stergetoateelementele1Click(TObject *) { StergeElemente(Eticheta); }

void TEZPL2::RotireClick(TRotAngle Angle)
{
    if (!ElementCurent)
        return;
    // 0 and 180 degrees keep the element horizontal, while 90 and 270 make it vertical; the two
    // cases are handled by separate methods.
    if (Angle == trZero || Angle == trPi)
        RotesteOrizontal(ElementCurent, Angle);
    else
        RotesteVertical(ElementCurent, Angle);
}

void TEZPL2::SRotClick(TObject *)
{
    if (!AreDreptConfigurare())
    {
        Eroare("Nu ai acces la aceasta optiune");
        return;
    }
    if (!Elemente().empty() && ElementCurent)
    {
        // The menu opens at the button's lower right corner, and Popup expects screen coordinates.
        // Its items act on ElementCurent, hence the check for a selection first.
        const TPoint p = SRot->ClientToScreen(TPoint(SRot->Width(), SRot->Height()));
        PRot->Popup(p.X, p.Y);
    }
    else
        Eroare("Nu ai selectat nici un element de pe eticheta !##Nu am ce salva !!");
}

void TEZPL2::MyMouseMove(TObject *Sender, TShiftState Shift, int X, int Y)
{
    auto *e = dynamic_cast<TElementEtichetaZPL *>(Sender);
    if (!e || !Shift.Contains(ssLeft))
        return;
    String pos;
    // The hint shows a different corner for each angle: top right at 90, bottom left at 270,
    // bottom right at 180, each in pixels. The unrotated case shows the top left corner divided by
    // MM, so Left 80 and Top 40 give "10-5".
    switch (e->FAngle)
    {
    case trPiPeDoi: pos = IntToStr(e->Left() + e->Width()) + "-" + IntToStr(e->Top()); break;
    case trTreiPiPeDoi: pos = IntToStr(e->Left()) + "-" + IntToStr(e->Top() + e->Height()); break;
    case trPi: pos = IntToStr(e->Left() + e->Width()) + "-" + IntToStr(e->Top() + e->Height()); break;
    default:
        pos = IntToStr(std::lround(e->Left() / MM)) + "-" + IntToStr(std::lround(e->Top() / MM));
        break;
    }
    e->FHint->SetCaption(pos);
    // X and Y are relative to the element, so its own position is added to get surface
    // coordinates. The offset of 10 and 20 keeps the hint from lying under the pointer.
    e->FHint->SetBounds(e->Left() + X + 10, e->Top() + Y + 20, e->FHint->Width(), e->FHint->Height());
    e->FHint->SetVisible(true);
    e->FHint->BringToFront();
}

void TEZPL2::MyMouseUp(TObject *Sender, TMouseButton, TShiftState, int, int)
{
    if (auto *e = dynamic_cast<TElementEtichetaZPL *>(Sender))
    {
        e->FHint->SetVisible(false);
        // a click focuses the element; where the window is not active the focus never arrives
        ElementCurent = e;
    }
}

void TEZPL2::OnElementFocusat(TObject *Sender)
{
    if (auto *e = dynamic_cast<TElementEtichetaZPL *>(Sender))
        ElementCurent = e;
}

// ---- labels and navigation

void TEZPL2::NavigateTo(int Which)
{
    // The buttons may be pressed when there are no labels loaded, for instance after closing has
    // released the table.
    if (!LBLTBL || !LBLTBL->Active())
        return;
    switch (Which)
    {
    case 0: LBLTBL->First(); break;
    case 1: LBLTBL->Prior(); break;
    case 2: LBLTBL->Next(); break;
    default: LBLTBL->Last(); break;
    }
}

void TEZPL2::FirstButtonClick(TObject *) { NavigateTo(0); }
void TEZPL2::PrevButtonClick(TObject *) { NavigateTo(1); }
void TEZPL2::NextButtonClick(TObject *) { NavigateTo(2); }
void TEZPL2::LastButtonClick(TObject *) { NavigateTo(3); }

// The record number counts from 1, so 0 means that no label table is open.
int TEZPL2::NumarEticheta() const { return LBLTBL && LBLTBL->Active() ? LBLTBL->RecNo() : 0; }
int TEZPL2::NumarEtichete() const { return LBLTBL && LBLTBL->Active() ? LBLTBL->RecordCount() : 0; }

void TEZPL2::DsLBLRecordChanged()
{
    // The event can arrive during teardown or while only one of the two tables is open, and
    // drawing a label needs both.
    if (FClosing || !LBLTBL || !LBLTBL1 || !LBLTBL->Active() || !LBLTBL1->Active())
        return;
    AfiseazaEticheta();
    PPageNr->SetCaption(IntToStr(NumarEticheta()) + " / " + IntToStr(NumarEtichete()));
}

void TEZPL2::CautaDeLa(bool DeLaInceput)
{
    const String text = ECautatext->Text();
    if (text.trimmed().isEmpty() || !LBLTBL || !LBLTBL1 || !LBLTBL->Active())
        return;
    // "Next" starts at the record after the current one: from label 4 the search begins at 5. It
    // does not wrap round to the first label.
    const int start = DeLaInceput ? 1 : LBLTBL->RecNo() + 1;
    // The search walks over cloned cursors. Moving LBLTBL itself would raise a data change, and so
    // a redraw, for each row passed.
    TMemTable labels, elements;
    labels.CloneCursor(*LBLTBL, true);
    elements.CloneCursor(*LBLTBL1, true);
    std::vector<int> matching;
    // Collects the label index of each element whose text contains the search string, ignoring
    // case. A label with several matches appears several times, which does no harm because only
    // its presence is tested.
    for (elements.First(); !elements.Eof(); elements.Next())
        if (elements.FieldByName("Text")->AsString().contains(text, Qt::CaseInsensitive))
            matching.push_back(elements.FieldByName("_Index")->AsInteger());
    int nr = 0;
    for (labels.First(); !labels.Eof(); labels.Next())
    {
        // nr counts labels from 1 in table order, including those skipped, so that it can serve
        // directly as the record number below.
        if (++nr < start)
            continue;
        const int idx = labels.FieldByName("_Index")->AsInteger();
        if (std::find(matching.begin(), matching.end(), idx) != matching.end())
        {
            // This is the only move of the real cursor, and its change event displays the label
            // found.
            LBLTBL->SetRecNo(nr);
            if (DeLaInceput)
                BSearchNext->SetEnabled(true);
            return;
        }
    }
    Eroare("Sfarsit fisier  #");
}

void TEZPL2::BSearchClick(TObject *) { CautaDeLa(true); }
void TEZPL2::BSearchNextClick(TObject *) { CautaDeLa(false); }
void TEZPL2::ECautatextChange(TObject *) { BSearchNext->SetEnabled(false); }

void TEZPL2::ECautatextKeyPress(TObject *, char16_t &Key)
{
    if (Key == 13)
    {
        // Clearing the key keeps Enter from being processed further by the edit box once the
        // search has been started.
        Key = 0;
        BSearchClick(BSearch);
    }
}

void TEZPL2::bSaveClick(TObject *)
{
    // An empty surface is refused, so a stored layout cannot be overwritten with nothing by this
    // button.
    if (Elemente().empty())
    {
        Eroare("Eticheta nu contine nici un element !## Nu am ce salva !!");
        return;
    }
    // Ends the transaction open on the main connection before the layout is written, so earlier
    // work there is committed separately from the save.
    Qlv32_MainSQLConnection->ExecSQL("COMMIT");
    SalveazaCaSablon();
    // The layout is read back and applied again, so the surface shows what was actually stored
    // rather than the state before saving.
    IncarcaSablon();
    AplicaSablon();
}
