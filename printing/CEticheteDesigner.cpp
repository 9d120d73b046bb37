// The label designer: the window's controls, elements rebuilt from a label record, the current element and
// its editor, creation and deletion of elements, zoom, rulers, navigation and search.
#include "printing/CEtichete.h"
#include "printing/DialogParts.h"
#include "printing/EticheteRpt.h"

#include "lists/Lista.h"
#include "lists/ListaWnd.h"
#include "nomenclatures/BarCodeManager.h"
#include "session/ConstGlobals.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

// Builds the label designer window in code and shows the current label record as controls on the
// Eticheta panel. LabelTBL holds the labels and LabelTBL1 their element rows. Moving to another
// label goes through LabelRecordChanged, which destroys the controls on the panel and makes new
// ones from that label's rows. Elements are owned by Eticheta, so its component list doubles as
// the list of elements. FElementCurent is the element the side editors read and change, and
// FInAfiseaza mutes the editors' handlers while they are being filled. Positions and sizes are
// pixels derived from MM (pixels per millimetre) and the zoom FScara.
std::function<bool(TEEtichete &, const TLabelChoice &, std::vector<int> &)> TEEtichete::OnChoose;
std::function<bool(String &)> TEEtichete::OnChoosePicture;

namespace
{
void Eroare(const String &Msg) { MultiLangMsgDlg(Msg, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0); }
int RoundHalfEven(double v) { return int(std::nearbyint(v)); }

// The picture file dialog of a new or replaced image
bool ChoosePicture(String &FileName)
{
    // An installed hook replaces the dialog completely and its answer is returned unchanged.
    if (TEEtichete::OnChoosePicture)
        return TEEtichete::OnChoosePicture(FileName);
    // The filter is made of caption|pattern pairs, so a new format needs its own pair and a place
    // in both halves of the first one. A dialog confirmed without a file name counts as cancelled.
    return Open_FileName("All (*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff;*.ico;*.emf;*.wmf)|"
                         "*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff;*.ico;*.emf;*.wmf|GIF Image (*.gif)|*.gif|"
                         "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Portable Network Graphics "
                         "(*.png)|*.png|Bitmaps (*.bmp)|*.bmp|TIFF Images (*.tif)|*.tif|TIFF Images (*.tiff)|*.tiff|"
                         "Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf",
                         FileName) &&
           !FileName.isEmpty();
}

// Runs parallel to ZoomNames: the CScara handler uses the chosen item's position to index this
// array, so item 2 (" 150%") gives 1.5. Add or remove entries in both arrays at the same position.
const double Zooms[] = {1.0, 1.25, 1.5, 2.0, 2.25, 2.5, 3.0, 3.25, 3.5, 4.0};
const char *const ZoomNames[] = {" 100%", " 125%", " 150%", " 200%", " 225%", " 250%", " 300%", " 325%", " 350%", " 400%"};
// The position in this list is the barcode type itself: CTypCod's item index goes straight into
// FBarTyp, and records bring it back through TIPEAN. Entry 3 must stay bcCode39, 14 bcCodeEAN13
// and 23 bcQRCode to match the BarTyp constants. Inserting a name in the middle would change the
// type of stored elements.
const char *const BarNames[] = {
    "bcCode_2_5_interleaved", "bcCode_2_5_industrial", "bcCode_2_5_matrix", "bcCode39", "bcCode39Extended",
    "bcCode128A", "bcCode128B", "bcCode128C", "bcCode93", "bcCode93Extended", "bcCodeMSI", "bcCodePostNet,",
    "bcCodeCodabar", "bcCodeEAN8", "bcCodeEAN13", "bcCodeUPC_A", "bcCodeUPC_E0", "bcCodeUPC_E1",
    "bcCodeUPC_Supp2    { UPC 2 digit supplemental }", "bcCodeUPC_Supp5    { UPC 5 digit supplemental }",
    "bcCodeEAN128A", "bcCodeEAN128B", "bcCodeEAN128C", "bcQRCode"};

// The label gets no name and a fixed 200 x 16 size. Its owner frees it, so callers keep the
// pointer just where the text changes later.
TLabel *NewCaption(TComponent *Owner, TWinControl *Parent, const String &Text, int L, int T_)
{
    auto *l = new TLabel(Owner);
    l->SetParent(Parent);
    l->SetCaption(Text);
    l->SetBounds(L, T_, 200, 16);
    return l;
}
} // namespace

// Setting Key to 0 swallows the keystroke; 8 is backspace. A minus sign or a decimal separator
// can't be typed, so typed values are whole and not negative. Text set from code doesn't pass
// through here.
void TEEtichete::NumericKeyPress(TObject *, char16_t &Key)
{
    if (!(Key >= u'0' && Key <= u'9') && Key != 8)
        Key = 0;
}

// Controls come first and most handlers last. Defaults such as zoom item 0, paper format item 1
// and the copies text "1" are set before their OnChange handlers exist, so building the window
// neither rescales the surface nor raises the modification count.
void TEEtichete::BuildForm()
{
    // one form per list may be open at once: only the first takes the name
    if (!Owner() || !Owner()->FindComponent("EEtichete"))
        SetName("EEtichete");
    SetCaption("Listare in format eticheta");
    SetPosition(poMainFormCenter);
    SetColor(clBtnFace);
    SetBorderWidth(5);
    SetKeyPreview(true);
    SetClientSize(1100, 700);

    auto *top = PlacePanel(this, this, "PTop", alTop, 36);
    PNavigator = PlaceControl<TPanel>(this, top, "PNavigator", 4, 4, 250, 28);
    PNavigator->SetCaption(String());
    FirstButton = PlaceControl<TButton>(this, PNavigator, "FirstButton", 0, 0, 30, 28);
    FirstButton->SetCaption("|<");
    PrevButton = PlaceControl<TButton>(this, PNavigator, "PrevButton", 32, 0, 30, 28);
    PrevButton->SetCaption("<");
    PPageNr = PlaceControl<TPanel>(this, PNavigator, "PPageNr", 64, 0, 120, 28);
    NextButton = PlaceControl<TButton>(this, PNavigator, "NextButton", 186, 0, 30, 28);
    NextButton->SetCaption(">");
    LastButton = PlaceControl<TButton>(this, PNavigator, "LastButton", 218, 0, 30, 28);
    LastButton->SetCaption(">|");
    NewCaption(this, top, "Cauta eticheta care contine textul : ", 262, 10);
    ECautatext = PlaceControl<TEdit>(this, top, "ECautatext", 470, 6, 150, 24);
    BSearch = PlaceControl<TButton>(this, top, "BSearch", 624, 6, 60, 24);
    BSearch->SetCaption("Cauta");
    BSearchNext = PlaceControl<TButton>(this, top, "BSearchNext", 688, 6, 60, 24);
    BSearchNext->SetCaption("Urmator");
    BSearchNext->SetEnabled(false);
    NewCaption(this, top, "Scara", 760, 10);
    CScara = PlaceControl<TComboBox>(this, top, "CScara", 800, 6, 80, 24);
    for (const char *z : ZoomNames)
        CScara->Items()->Add(z);
    CScara->SetItemIndex(0);
    BClose = PlaceControl<TButton>(this, top, "BClose", 990, 6, 90, 24);
    BClose->SetCaption("I&esire");
    // Esc presses this button, and its modal result then closes a modally shown form with
    // mrCancel.
    BClose->SetCancel(true);
    BClose->SetModalResult(mrCancel);

    auto *left = PlacePanel(this, this, "PLeft", alLeft, 120);
    SCodBar = PlaceControl<TButton>(this, left, "SCodBar", 4, 4, 110, 26);
    SCodBar->SetCaption("Cod de bare");
    SCodBar->SetHint("Adauga cod de bare");
    SText = PlaceControl<TButton>(this, left, "SText", 4, 34, 110, 26);
    SText->SetCaption("Text");
    SText->SetHint("Adauga text");
    RImage = PlaceControl<TButton>(this, left, "RImage", 4, 64, 110, 26);
    RImage->SetCaption("Imagine");
    RImage->SetHint("Incarca imagine");
    ListBox1 = PlaceControl<TListBox>(this, left, "ListBox1", 4, 96, 110, 400);

    PConfig = PlacePanel(this, this, "PConfig", alRight, 330);
    BViewAll = PlaceControl<TButton>(this, PConfig, "BViewAll", 4, 4, 150, 24);
    BViewAll->SetCaption("&Vizualizare-toate");
    BViewCur = PlaceControl<TButton>(this, PConfig, "BViewCur", 160, 4, 150, 24);
    BViewCur->SetCaption("Vi&zualizare-curenta");
    BPrintAll = PlaceControl<TButton>(this, PConfig, "BPrintAll", 4, 30, 150, 24);
    BPrintAll->SetCaption("&Listare-toate");
    BPrintCur = PlaceControl<TButton>(this, PConfig, "BPrintCur", 160, 30, 150, 24);
    BPrintCur->SetCaption("Li&stare-curenta");
    // The four preview and print buttons share one handler, which receives the clicked button as
    // Sender.
    for (TButton *b : {BViewAll, BViewCur, BPrintAll, BPrintCur})
    {
        b->SetHint("Preview#si#listare");
        b->OnClick = [this](TObject *s) { BViewAllClick(s); };
    }
    btSave = PlaceControl<TButton>(this, PConfig, "btSave", 4, 56, 306, 24);
    btSave->SetCaption("&Salvare sablon");
    btSave->SetHint("Salvare configurari");
    btSave->OnClick = [this](TObject *s) { btSaveClick(s); };

    PC = PlaceControl<TPageControl>(this, PConfig, "PC", 0, 84, 330, 600);
    TabElement = new TTabSheet(this);
    TabElement->SetName("TabElement");
    TabElement->SetPageControl(PC);
    TabElement->SetCaption("Element");
    TabEticheta = new TTabSheet(this);
    TabEticheta->SetName("TabEticheta");
    TabEticheta->SetPageControl(PC);
    TabEticheta->SetCaption("Eticheta");
    TabPagina = new TTabSheet(this);
    TabPagina->SetName("TabPagina");
    TabPagina->SetPageControl(PC);
    TabPagina->SetCaption("Pagina");

    // tab "Eticheta"
    NewCaption(this, TabEticheta, "Dimensiuni eticheta (mm)", 4, 4);
    NewCaption(this, TabEticheta, "Latime", 4, 26);
    Elatime = PlaceControl<TEdit>(this, TabEticheta, "Elatime", 70, 22, 60, 22);
    NewCaption(this, TabEticheta, "Inaltime", 140, 26);
    EInaltime = PlaceControl<TEdit>(this, TabEticheta, "EInaltime", 200, 22, 60, 22);
    CChenar = PlaceControl<TCheckBox>(this, TabEticheta, "CChenar", 4, 50, 200, 20);
    CChenar->SetCaption("Listare chenar ");
    NewCaption(this, TabEticheta, "Numar exemplare eticheta", 4, 76);
    NrExemplare = PlaceControl<TComboBox>(this, TabEticheta, "NrExemplare", 4, 94, 300, 22);
    PNumarExemplare = PlaceControl<TPanel>(this, TabEticheta, "PNumarExemplare", 4, 120, 300, 50);
    PNumarExemplare->SetCaption(String());
    NewCaption(this, PNumarExemplare, "Introdu numarul de exemplare", 4, 4);
    ENrExemplare = PlaceControl<TEdit>(this, PNumarExemplare, "ENrExemplare", 200, 2, 50, 22);
    ENrExemplare->SetText("1");
    NewCaption(this, PNumarExemplare, "(valabil pentru toate etichetele)", 4, 28);
    NewCaption(this, TabEticheta, "Exemplare eticheta curenta", 4, 178);
    LNrLbl = PlaceControl<TEdit>(this, TabEticheta, "LNrLbl", 200, 174, 50, 22);

    // tab "Pagina"
    NewCaption(this, TabPagina, "Format pagina", 4, 4);
    Formate = PlaceControl<TComboBox>(this, TabPagina, "Formate", 4, 22, 200, 22);
    // The item index is the position in LabelPaperFormats(). The Formate handler below tests for
    // index 69, so the order of that list matters here.
    for (const String &n : LabelPaperFormats())
        Formate->Items()->Add(n);
    Formate->SetItemIndex(1);
    Orientare = PlaceControl<TRadioGroup>(this, TabPagina, "Orientare", 4, 50, 200, 60);
    Orientare->SetCaption("Orientare pagina");
    Orientare->Items()->Add(" Portrait");
    Orientare->Items()->Add(" LandScape");
    Orientare->SetItemIndex(0);
    PPaperdim = PlaceControl<TPanel>(this, TabPagina, "PPaperdim", 4, 116, 300, 50);
    PPaperdim->SetCaption(String());
    NewCaption(this, PPaperdim, "Dimensiuni pagina (mm)", 4, 2);
    EPagWidth = PlaceControl<TEdit>(this, PPaperdim, "EPagWidth", 4, 22, 60, 22);
    EPAgHeight = PlaceControl<TEdit>(this, PPaperdim, "EPAgHeight", 80, 22, 60, 22);
    // Stays hidden until paper format 69 is picked.
    PPaperdim->SetVisible(false);
    NewCaption(this, TabPagina, "Margini  pagina (mm)", 4, 172);
    ELM = PlaceControl<TEdit>(this, TabPagina, "ELM", 4, 192, 50, 22);
    ERM = PlaceControl<TEdit>(this, TabPagina, "ERM", 60, 192, 50, 22);
    ETM = PlaceControl<TEdit>(this, TabPagina, "ETM", 116, 192, 50, 22);
    EBM = PlaceControl<TEdit>(this, TabPagina, "EBM", 172, 192, 50, 22);
    NewCaption(this, TabPagina, "Listarea va incepe cu ", 4, 224);
    EBlankuri = PlaceControl<TEdit>(this, TabPagina, "EBlankuri", 150, 220, 50, 22);
    NewCaption(this, TabPagina, "etichete vide", 206, 224);

    // tab "Element": the three editors
    Ptext = PlaceControl<TPanel>(this, TabElement, "Ptext", 0, 0, 326, 560);
    LTipElement = NewCaption(this, Ptext, String(), 4, 4);
    PEditText = PlaceControl<TPanel>(this, Ptext, "PEditText", 4, 24, 316, 30);
    EText = PlaceControl<TEdit>(this, PEditText, "EText", 2, 2, 300, 24);
    // Sits in the same place as PEditText. AfiseazaEditorElementCurent shows one or the other,
    // depending on whether the element has a FieldName.
    PNumeColoana = PlaceControl<TPanel>(this, Ptext, "PNumeColoana", 4, 24, 316, 100);
    LcampText = PlaceControl<TListBox>(this, PNumeColoana, "LcampText", 2, 2, 300, 94);
    CWordWrap = PlaceControl<TCheckBox>(this, Ptext, "CWordWrap", 4, 130, 250, 20);
    CWordWrap->SetCaption("Rupe textul in cuvinte");
    AliniereText = PlaceControl<TRadioGroup>(this, Ptext, "AliniereText", 4, 152, 300, 70);
    for (const char *a : {" stanga", " centrat", " dreapta"})
        AliniereText->Items()->Add(a);
    CCheckDigit = PlaceControl<TCheckBox>(this, Ptext, "CCheckDigit", 4, 226, 300, 20);
    CCheckDigit->SetCaption("Calcul dinamic cifra de control EAN13");
    BFont = PlaceControl<TButton>(this, Ptext, "BFont", 4, 250, 80, 24);
    BFont->SetCaption("&Font");
    TNivel = PlaceControl<TEdit>(this, Ptext, "TNivel", 100, 250, 40, 24);
    ETxt_X = PlaceControl<TEdit>(this, Ptext, "ETxt_X", 4, 280, 50, 22);
    ETxt_Y = PlaceControl<TEdit>(this, Ptext, "ETxt_Y", 60, 280, 50, 22);

    PCodBare = PlaceControl<TPanel>(this, TabElement, "PCodBare", 0, 0, 326, 560);
    LTipElement2 = NewCaption(this, PCodBare, String(), 4, 4);
    PEditTExt2 = PlaceControl<TPanel>(this, PCodBare, "PEditTExt2", 4, 24, 316, 30);
    ETExt2 = PlaceControl<TEdit>(this, PEditTExt2, "ETExt2", 2, 2, 300, 24);
    // Overlaps PEditTExt2 in the same way: typed barcode text or a list of columns, never both at
    // once.
    PcampCodBare = PlaceControl<TPanel>(this, PCodBare, "PcampCodBare", 4, 24, 316, 130);
    LCampCodBare = PlaceControl<TListBox>(this, PcampCodBare, "LCampCodBare", 2, 2, 260, 120);
    bAddArt = PlaceControl<TButton>(this, PcampCodBare, "bAddArt", 266, 2, 40, 24);
    bAddArt->SetCaption("&+");
    BDelArt = PlaceControl<TButton>(this, PcampCodBare, "BDelArt", 266, 30, 40, 24);
    BDelArt->SetCaption("&-");
    NewCaption(this, PCodBare, "Dimensiuni linie : (puncte)", 4, 160);
    SpinEdit1 = PlaceControl<TEdit>(this, PCodBare, "SpinEdit1", 4, 180, 50, 22);
    SpinEdit2 = PlaceControl<TEdit>(this, PCodBare, "SpinEdit2", 60, 180, 50, 22);
    CTypCod = PlaceControl<TComboBox>(this, PCodBare, "CTypCod", 4, 210, 300, 22);
    for (const char *n : BarNames)
        CTypCod->Items()->Add(n);
    BNivel = PlaceControl<TEdit>(this, PCodBare, "BNivel", 4, 240, 40, 22);
    EBC_X = PlaceControl<TEdit>(this, PCodBare, "EBC_X", 4, 270, 50, 22);
    EBC_Y = PlaceControl<TEdit>(this, PCodBare, "EBC_Y", 60, 270, 50, 22);

    PImagine = PlaceControl<TPanel>(this, TabElement, "PImagine", 0, 0, 326, 560);
    LtipElement3 = NewCaption(this, PImagine, "Tip element : Imagine", 4, 4);
    LColImg = NewCaption(this, PImagine, String(), 4, 24);
    BNewImage = PlaceControl<TButton>(this, PImagine, "BNewImage", 4, 60, 150, 24);
    BNewImage->SetCaption("Incarca imagine");
    aImg = PlaceControl<TImage>(this, PImagine, "aImg", 160, 60, 150, 150);
    aImg->SetStretch(true);
    aImg->SetProportional(true);
    INivel = PlaceControl<TEdit>(this, PImagine, "INivel", 4, 90, 40, 22);
    EIMG_x = PlaceControl<TEdit>(this, PImagine, "EIMG_x", 4, 120, 50, 22);
    EIMG_Y = PlaceControl<TEdit>(this, PImagine, "EIMG_Y", 60, 120, 50, 22);
    // The three editors cover the same area of the tab, so at most one may be visible. They start
    // hidden, and AfiseazaEditorElementCurent shows the one that fits the element's type.
    for (TPanel *p : {Ptext, PCodBare, PImagine})
        p->SetVisible(false);

    ScrollBox1 = new TScrollBox(this);
    ScrollBox1->SetName("ScrollBox1");
    ScrollBox1->SetParent(this);
    ScrollBox1->SetAlign(alClient);
    SCH = PlaceControl<TPaintBox>(this, ScrollBox1, "SCH", 52, 0, 600, 40);
    SCV = PlaceControl<TPaintBox>(this, ScrollBox1, "SCV", 0, 40, 52, 500);
    // The label's corner lies where the two rulers meet, so tick 0 of each falls on its edge. 189
    // pixels is the default 50 mm at 96 pixels per inch: 50 * 96 / 25.4 = 188.98. SetDimEticheta
    // sets the real size later.
    Eticheta = PlaceControl<TPanel>(this, ScrollBox1, "Eticheta", 52, 40, 189, 189);
    Eticheta->SetCaption(String());
    Eticheta->SetColor(clWhite);

    // handlers
    FirstButton->OnClick = [this](TObject *s) { FirstButtonClick(s); };
    PrevButton->OnClick = [this](TObject *s) { PrevButtonClick(s); };
    NextButton->OnClick = [this](TObject *s) { NextButtonClick(s); };
    LastButton->OnClick = [this](TObject *s) { LastButtonClick(s); };
    BSearch->OnClick = [this](TObject *s) { BSearchClick(s); };
    BSearchNext->OnClick = [this](TObject *s) { BSearchClick(s); };
    // A changed search text needs a fresh search before "Urmator" can continue from a match.
    ECautatext->OnChange = [this](TObject *) { BSearchNext->SetEnabled(false); };
    CScara->OnChange = [this](TObject *) {
        // The index is -1 when nothing is selected and must not reach the array.
        if (CScara->ItemIndex() >= 0)
            SetScara(Zooms[CScara->ItemIndex()]);
    };
    // Swallowing the keys leaves the list as the way to pick a zoom, so the text can't stop
    // matching an entry of Zooms. NrExemplare below does the same.
    CScara->OnKeyPress = [](TObject *, char16_t &Key) { Key = 0; };
    NrExemplare->OnKeyPress = [](TObject *, char16_t &Key) { Key = 0; };
    NrExemplare->OnChange = [this](TObject *) {
        // The combo's entries and ExemplareFields share their order. An index outside the vector
        // leaves FNumeCampExemplare as it was. Entry 0 is the typed number of copies, so the panel
        // with ENrExemplare is visible for that entry alone.
        const int i = NrExemplare->ItemIndex();
        if (i >= 0 && i < int(ExemplareFields.size()))
            FNumeCampExemplare = ExemplareFields[size_t(i)];
        SetModificari(Modificari() + 1);
        PNumarExemplare->SetVisible(i == 0);
    };
    // Index 69 is the entry that takes its page size from EPagWidth and EPAgHeight.
    Formate->OnChange = [this](TObject *) { PPaperdim->SetVisible(Formate->ItemIndex() == 69); };
    for (TEdit *e : {Elatime, EInaltime, EPagWidth, EPAgHeight, ELM, ERM, ETM, EBM, EBlankuri, ETxt_X, ETxt_Y,
                     EBC_X, EBC_Y, EIMG_x, EIMG_Y, ENrExemplare})
        e->OnKeyPress = &TEEtichete::NumericKeyPress;
    ENrExemplare->OnChange = [this](TObject *) { SetModificari(Modificari() + 1); };
    // The size is applied when the edit is left, not on each keystroke, so the surface doesn't
    // jump while typing. Empty or unreadable text falls back to 50 mm, the initial value of
    // FLatime; the height below works the same way.
    Elatime->OnExit = [this](TObject *) {
        bool ok = false;
        const int v = Trim(Elatime->Text()).toInt(&ok);
        SetLatime(ok ? v : 50);
    };
    EInaltime->OnExit = [this](TObject *) {
        bool ok = false;
        const int v = Trim(EInaltime->Text()).toInt(&ok);
        SetInaLtime(ok ? v : 50);
    };
    for (TEdit *e : {ETxt_X, ETxt_Y, EBC_X, EBC_Y, EIMG_x, EIMG_Y})
        e->OnExit = [this](TObject *s) { ETxtExit(s); };
    SText->OnClick = [this](TObject *s) { STextClick(s); };
    SCodBar->OnClick = [this](TObject *s) { SCodBarClick(s); };
    RImage->OnClick = [this](TObject *s) { RImageClick(s); };
    // The list items carry the element pointer as their object, so a click makes that element
    // current just as focusing it on the surface does.
    ListBox1->OnClick = [this](TObject *) {
        const int i = ListBox1->ItemIndex();
        if (i >= 0)
            OnElementFocusat(ListBox1->Items()->Objects(i));
    };
    // AfiseazaEditorElementCurent also sets this text. Without the FInAfiseaza test, filling the
    // editor would write back into the element; the same guard recurs in the handlers below.
    EText->OnChange = [this](TObject *) {
        if (FElementCurent && !FInAfiseaza)
            FElementCurent->SetText(EText->Text());
    };
    CWordWrap->OnClick = [this](TObject *) {
        if (FElementCurent && !FInAfiseaza)
            FElementCurent->SetWordWrap(CWordWrap->Checked());
    };
    AliniereText->OnClick = [this](TObject *) {
        if (!FElementCurent || FInAfiseaza)
            return;
        // The order must match the captions added to AliniereText (left, centred, right) and the
        // reverse mapping in AfiseazaEditorElementCurent.
        const TAlignment a[] = {taLeftJustify, taCenter, taRightJustify};
        if (AliniereText->ItemIndex() >= 0)
            FElementCurent->SetTextAlign(a[AliniereText->ItemIndex()]);
    };
    CCheckDigit->OnClick = [this](TObject *s) { CCheckDigitClick(s); };
    ETExt2->OnChange = [this](TObject *) {
        if (FElementCurent && !FInAfiseaza)
        {
            // The bars are a drawn picture of the text, so every change of text, line width,
            // height or type in these handlers is followed by a redraw.
            FElementCurent->SetText(ETExt2->Text());
            DeseneazaCodeDeBare(FElementCurent);
        }
    };
    // Parses an edit's text and returns def when it is empty or not a whole number, a normal state
    // while the user is retyping it.
    auto intOf = [](TEdit *e, int def) {
        bool ok = false;
        const int v = Trim(e->Text()).toInt(&ok);
        return ok ? v : def;
    };
    SpinEdit1->OnChange = [this, intOf](TObject *) {
        if (FElementCurent && !FInAfiseaza)
        {
            // Line width is kept within 1 to 4: typing 7 gives 4, an empty edit gives 2. The edit
            // itself still shows what was typed.
            FElementCurent->FBarWidth = std::clamp(intOf(SpinEdit1, 2), 1, 4);
            DeseneazaCodeDeBare(FElementCurent);
        }
    };
    SpinEdit2->OnChange = [this, intOf](TObject *) {
        if (FElementCurent && !FInAfiseaza)
        {
            // Height is kept within 5 to 1000. Typing 3 gives 5 for the moment, and going on to 30
            // gives 30; an empty edit gives 15.
            FElementCurent->FBarHeight = std::clamp(intOf(SpinEdit2, 15), 5, 1000);
            DeseneazaCodeDeBare(FElementCurent);
        }
    };
    CTypCod->OnChange = [this](TObject *) {
        if (FElementCurent && !FInAfiseaza && CTypCod->ItemIndex() >= 0)
        {
            FElementCurent->FBarTyp = CTypCod->ItemIndex();
            DeseneazaCodeDeBare(FElementCurent);
        }
    };
    // Each editor panel has its own level edit, but they all write to the same field. The value is
    // limited to 0 to 10, and an empty edit means 0.
    for (TEdit *e : {TNivel, BNivel, INivel})
        e->OnChange = [this, e, intOf](TObject *) {
            if (FElementCurent && !FInAfiseaza)
                FElementCurent->Nivel = std::clamp(intOf(e, 0), 0, 10);
        };
    bAddArt->OnClick = [this](TObject *s) { bAddArtClick(s); };
    BDelArt->OnClick = [this](TObject *s) { BDelArtClick(s); };
    SCV->OnPaint = [this](TObject *s) { SCVPaint(s); };
    SCH->OnPaint = [this](TObject *s) { SCHPaint(s); };
    OnShow = [this](TObject *) { DoOnShowForm(); };
    // The elements are freed when the form closes, not just when it is destroyed.
    OnClose = [this](TObject *, TCloseAction &) { ClearElements(); };

    // The menu item belongs to the form, and fn is copied into its handler, so the action outlives
    // this local helper.
    auto item = [this](TPopupMenu *m, const char *caption, std::function<void()> fn) {
        auto *i = new TMenuItem(this);
        i->SetCaption(caption);
        i->OnClick = [fn](TObject *) { fn(); };
        m->Items()->Add(i);
    };
    auto *surfaceMenu = new TPopupMenu(this);
    surfaceMenu->SetName("PopupEticheta");
    item(surfaceMenu, "Sterge elementul curent", [this] { StergeElementCurent(); });
    item(surfaceMenu, "Sterge toate elementele", [this] { StergeToateElementele(); });
    Eticheta->SetPopupMenu(surfaceMenu);
    auto *templateMenu = new TPopupMenu(this);
    templateMenu->SetName("PopupSablon");
    item(templateMenu, "Incarca setari din alta versiune de lista", [this] { IncarcaAltaversiuneClick(nullptr); });
    item(templateMenu, "Arhiveaza versiune curenta eticheta", [this] { SalvareArhiva(nullptr); });
    item(templateMenu, "Incarca setari din arhiva", [this] { IncarcaArhiva(nullptr); });
    btSave->SetPopupMenu(templateMenu);
    PConfig->SetPopupMenu(templateMenu);

    BFont->OnClick = [this](TObject *) {
        if (!FElementCurent)
            return;
        // The dialog works on its own copy of the font, so cancelling leaves the element
        // untouched. FontChanged follows the assignment, as it does after the other font changes
        // in the designer.
        TFontDialog d(this);
        d.Font()->Assign(*FElementCurent->Font());
        if (d.Execute())
        {
            FElementCurent->Font()->Assign(*d.Font());
            FElementCurent->FontChanged();
        }
    };
    BNewImage->OnClick = [this](TObject *) {
        String file;
        std::unique_ptr<TGraphic> g;
        // The tests run left to right: the file dialog opens if there is a current element, and
        // the picture is read if a file was chosen.
        if (!FElementCurent || !ChoosePicture(file) || !LoadPictureFromFile(file, g) || !g)
            return;
        if (auto *b = dynamic_cast<TBitmap *>(g.get()))
        {
            aImg->Picture()->SetGraphic(b);
            // The element needs its own copy, because g is destroyed when this handler ends.
            FElementCurent->FBMP = std::make_unique<TBitmap>(*b);
            FElementCurent->Invalidate();
        }
    };
    // SetElementCurent skips filling the editor while another tab is open, so it has to be filled
    // when the user comes back to this one.
    PC->OnChange = [this](TObject *) {
        if (PC->ActivePage() == TabElement)
            AfiseazaEditorElementCurent();
    };
}

// Whatever way the answer comes, Chosen holds indexes into Choice.Items, never values or dialog
// rows. It is emptied first, and after a cancelled list dialog it stays empty and the result is
// false.
bool TEEtichete::Choose(const TLabelChoice &Choice, std::vector<int> &Chosen)
{
    Chosen.clear();
    if (OnChoose)
        return OnChoose(*this, Choice, Chosen);
    TQlvListDlg dlg(this);
    if (!Choice.Caption.isEmpty())
        dlg.SetCaption(Choice.Caption);
    dlg.MultiSelect = Choice.Multiple;
    dlg.SetSorted(Choice.Sorted);
    dlg.SetWidth(250);
    for (size_t i = 0; i < Choice.Items.size(); ++i)
    {
        auto *it = new TQlvListDlgItem();
        it->Display = Choice.Items[i].first;
        it->Hint = QString::number(i); // the caller's index, whatever the sorting
        dlg.Add(it);
    }
    // Translates dialog rows back to the caller's indexes. With items "B", "A" and sorting on, row
    // 0 shows "A", whose Hint is "1", so picking it adds 1 to Chosen.
    dlg.OnItemSelect = [&](TObject *, int AItem) {
        if (TQlvListDlgItem *it = dlg.GetItem(AItem))
            Chosen.push_back(it->Hint.toInt());
    };
    const int r = dlg.Execute(Eticheta, 250);
    // Covers a dialog that returned a row without reporting it through OnItemSelect. A negative
    // result is not a row and leaves Chosen empty.
    if (Chosen.empty() && r >= 0)
        if (TQlvListDlgItem *it = dlg.GetItem(r))
            Chosen.push_back(it->Hint.toInt());
    return !Chosen.empty();
}

// ---- the surface and its elements

void TEEtichete::ClearElements()
{
    // Dropped before the deletions, so that no handler running meanwhile can reach a freed
    // element.
    FElementCurent = nullptr;
    if (!Eticheta)
        return;
    // A deleted component removes itself from its owner's list, so the count falls to zero.
    // Everything Eticheta owns goes, which is why fixed controls are owned by the form instead.
    while (Eticheta->ComponentCount() > 0)
        delete Eticheta->Components(Eticheta->ComponentCount() - 1);
}

// Eticheta is both owner and parent: ownership puts the element in the component list that
// clearing, scaling and selection walk through, and parenthood makes it visible. The new element
// is not made current; callers that want this do it themselves.
TElementEticheta *TEEtichete::NewElement(TTipElement Kind)
{
    auto *e = new TElementEticheta(Eticheta);
    e->SetParent(Eticheta);
    e->SetInvisibleFrame(false);
    e->SetTipElement(Kind);
    e->OnFocusReceived = [this](TObject *s) { OnElementFocusat(s); };
    e->OnMouseDown = [this](TObject *s, TMouseButton b, TShiftState sh, int x, int y) { ElementMouseDown(s, b, sh, x, y); };
    e->OnMouseMove = [this](TObject *s, TShiftState sh, int x, int y) { ElementMouseMove(s, sh, x, y); };
    e->OnMouseUp = [this](TObject *s, TMouseButton b, TShiftState sh, int x, int y) { ElementMouseUp(s, b, sh, x, y); };
    return e;
}

// Brings the surface, the page counter and the copies edit in line with the current label. It does
// nothing while an editor is being filled, while either table is closed, or while the label table
// has its controls disabled.
void TEEtichete::LabelRecordChanged()
{
    if (FInAfiseaza || !LabelTBL || !LabelTBL->Active() || !LabelTBL1 || !LabelTBL1->Active() ||
        LabelTBL->ControlsDisabled())
        return;
    AfiseazaEticheta();
    // For example "3 / 12". Without labels there is no NumarExemplare value to show, so the next
    // line blanks the edit.
    PPageNr->SetCaption(IntToStr(LabelTBL->RecNo()) + " / " + IntToStr(LabelTBL->RecordCount()));
    LNrLbl->SetText(LabelTBL->RecordCount() > 0 ? LabelTBL->FieldByName("NumarExemplare")->AsString() : String());
}

// Rebuilds the surface from the current label's rows. The old elements are destroyed with whatever
// was changed on them, so changes worth keeping must be saved before this is called.
void TEEtichete::AfiseazaEticheta()
{
    SetElementCurent(nullptr);
    ClearElements();
    try
    {
        if (LabelTBL->RecordCount() > 0)
        {
            const int index = LabelTBL->FieldByName("_Index")->AsInteger();
            // Equal lower and upper bounds narrow LabelTBL1 to the rows of one label: _Index 7
            // leaves just the rows with 7. The range stays in force after the loop.
            LabelTBL1->SetRange({Variant(index)}, {Variant(index)});
            for (LabelTBL1->First(); !LabelTBL1->Eof(); LabelTBL1->Next())
                MakeElementFromSablon();
        }
    }
    catch (...)
    {
        // A rebuild that fails halfway must not leave a modification count that looks like user
        // changes. The error itself still goes on to the caller.
        SetModificari(0);
        throw;
    }
    // Reset after the loop, so whatever the creation of elements added to the count isn't taken
    // for a user's change.
    SetModificari(0);
    // The element made first becomes current. An empty label passes null, which hides the editors.
    SetElementCurent(Eticheta->ComponentCount() > 0 ? dynamic_cast<TElementEticheta *>(Eticheta->Components(0))
                                                     : nullptr);
}

// Reads the row LabelTBL1 stands on and doesn't move the table; the caller's loop does that.
TElementEticheta *TEEtichete::MakeElementFromSablon()
{
    TDataSet *r = LabelTBL1.get();
    // The stored number is cast straight to TTipElement, so the order of that enum is part of the
    // record format.
    auto *e = NewElement(TTipElement(r->FieldByName("TIPELEMENT")->AsInteger()));
    e->FBarTyp = r->FieldByName("TIPEAN")->AsInteger();
    e->FBarWidth = r->FieldByName("GROSIMELINIE")->AsInteger();
    e->FBarHeight = r->FieldByName("INALTIMEBARCOD")->AsInteger();
    e->Nivel = r->FieldByName("NIVEL")->AsInteger();
    // UNGHI carries the check digit switch here, not an angle: any value above 0 turns it on. The
    // rotation is set to trZero further down, whatever the row holds.
    e->CalculCheckDigit = r->FieldByName("UNGHI")->AsInteger() > 0;
    e->FieldName = r->FieldByName("NUMECAMP")->AsString();
    e->SetBounds(r->FieldByName("STANGA")->AsInteger(), r->FieldByName("SUS")->AsInteger(),
                 r->FieldByName("LATIME")->AsInteger(), r->FieldByName("INALTIME")->AsInteger());
    e->FAngle = trZero;
    switch (e->TipElement())
    {
    case teText:
    {
        // Starting values, left-aligned and wrapped, which stand unless ReadTextProps replaces
        // them.
        TAlignment a = taLeftJustify;
        bool wrap = true;
        TEEtichete::ReadTextProps(r->FieldByName("TEXTPROPS")->AsBytes(), e->Font(), a, wrap);
        e->SetWordWrap(wrap);
        e->SetTextAlign(a);
        e->FontChanged();
        // The bounds are applied a second time after wrapping, alignment and font, so the stored
        // rectangle wins over any change of size those calls make.
        e->SetBounds(r->FieldByName("STANGA")->AsInteger(), r->FieldByName("SUS")->AsInteger(),
                     r->FieldByName("LATIME")->AsInteger(), r->FieldByName("INALTIME")->AsInteger());
        e->SetText(r->FieldByName("TEXT")->AsString());
        break;
    }
    case teBarCode:
        e->FaraAfisareText = true;
        e->SetWordWrap(true);
        e->SetText(r->FieldByName("TEXT")->AsString());
        // Drawn last: the call gets nothing but the element, so type, line width, height and text
        // must already be on it.
        DeseneazaCodeDeBare(e);
        break;
    case teImage:
    {
        e->FaraAfisareText = true;
        std::unique_ptr<TGraphic> g;
        // A field without a readable bitmap leaves FBMP unset; the element still appears at its
        // stored place. The bitmap is copied because g ends with this block.
        if (LoadPictureFromBlobField(r->FieldByName("IMAGINE"), g) && g)
            if (auto *b = dynamic_cast<TBitmap *>(g.get()))
                e->FBMP = std::make_unique<TBitmap>(*b);
        e->AllowResize = true;
        break;
    }
    default:
        break;
    }
    return e;
}

// Sets the current element without touching the focus or the previous element's Activ flag.
// OnElementFocusat handles those, so the creation commands call that first and this second. With
// null, the three editors are hidden whichever tab is open.
void TEEtichete::SetElementCurent(TElementEticheta *Value)
{
    FElementCurent = Value;
    if (Value)
    {
        Value->Activ = true;
        if (PC->ActivePage() == TabElement)
            AfiseazaEditorElementCurent();
    }
    else
        for (TPanel *p : {Ptext, PCodBare, PImagine})
            p->SetVisible(false);
}

// Switches the current element after a focus change, a click in ListBox1 or a creation command,
// and repaints both the old and the new one.
void TEEtichete::OnElementFocusat(TObject *Sender)
{
    auto *e = dynamic_cast<TElementEticheta *>(Sender);
    if (e && e != FElementCurent)
    {
        if (FElementCurent)
        {
            FElementCurent->Activ = false;
            FElementCurent->Invalidate();
        }
        // Assigned before SetFocus below, because focusing can raise OnFocusReceived and come back
        // here. The comparison above then finds the element already current and the recursion
        // stops.
        FElementCurent = e;
        e->Activ = true;
        e->Invalidate();
        AfiseazaEditorElementCurent();
        if (!e->Focused() && e->CanFocus())
            e->SetFocus();
    }
    // Done even when the element was already current, to keep the list in step. An element that
    // isn't in the list gives -1, which clears the selection.
    if (e)
        ListBox1->SetItemIndex(ListBox1->Items()->IndexOfObject(e));
}

// Shows the element's pixel position in millimetres, in the edits of its own type. These edits act
// on exit and not on change, so setting their text here moves nothing.
void TEEtichete::UpdatePositionEdits()
{
    if (!FElementCurent)
        return;
    const String x = FormatValoare(PixelsToMM(FElementCurent->Left())),
                 y = FormatValoare(PixelsToMM(FElementCurent->Top()));
    switch (FElementCurent->TipElement())
    {
    case teText: ETxt_X->SetText(x); ETxt_Y->SetText(y); break;
    case teBarCode: EBC_X->SetText(x); EBC_Y->SetText(y); break;
    case teImage: EIMG_x->SetText(x); EIMG_Y->SetText(y); break;
    default: break;
    }
}

// Copies the current element into the editor of its type. An empty FieldName means content typed
// by the user; otherwise the content comes from a source and the column list replaces the text
// edit.
void TEEtichete::AfiseazaEditorElementCurent()
{
    if (!FElementCurent)
        return;
    TElementEticheta *e = FElementCurent;
    // From here to the end of the method the change handlers ignore what is put into the controls.
    // A return added in between would leave the editors without effect.
    FInAfiseaza = true;
    Ptext->SetVisible(e->TipElement() == teText);
    PCodBare->SetVisible(e->TipElement() == teBarCode);
    PImagine->SetVisible(e->TipElement() == teImage);
    TStringList cols;
    SpargeLinie(e->FieldName, "|", &cols);
    // A FieldName such as "A|B|" ends in a separator, which can produce an empty last part.
    // Walking backwards keeps the remaining indexes valid while deleting.
    for (int i = cols.Count() - 1; i >= 0; --i)
        if (cols.Strings(i).isEmpty())
            cols.Delete(i);
    if (e->TipElement() == teText)
    {
        LTipElement->SetCaption(e->FieldName.isEmpty()       ? "Tip element : Text editabil"
                                : ParametruLista(e->FieldName) ? "Tip element : Parametru sistem"
                                                              : "Tip element : Coloana din lista ");
        CWordWrap->SetChecked(e->WordWrap());
        // Text can be resized by hand just when it wraps.
        e->AllowResize = e->WordWrap();
        TNivel->SetText(IntToStr(e->Nivel));
        PEditText->SetVisible(e->FieldName.isEmpty());
        PNumeColoana->SetVisible(!e->FieldName.isEmpty());
        // The check digit option is offered for text with a source, not for text the user types.
        CCheckDigit->SetVisible(!e->FieldName.isEmpty());
        CCheckDigit->SetChecked(e->CalculCheckDigit);
        EText->SetText(e->Text());
        AliniereText->SetItemIndex(e->TextAlign() == taCenter ? 1 : e->TextAlign() == taRightJustify ? 2 : 0);
        LcampText->Items()->Assign(&cols);
        LcampText->SetItemIndex(cols.Count() > 0 ? 0 : -1);
    }
    else if (e->TipElement() == teBarCode)
    {
        LTipElement2->SetCaption(e->FieldName.isEmpty() ? "Tip element : Cod de bare editabil "
                                                        : "Tip element : Cod de bare din coloane din lista ");
        BNivel->SetText(IntToStr(e->Nivel));
        e->AllowResize = false;
        PEditTExt2->SetVisible(e->FieldName.isEmpty());
        PcampCodBare->SetVisible(!e->FieldName.isEmpty());
        LCampCodBare->Items()->Assign(&cols);
        LCampCodBare->SetItemIndex(cols.Count() > 0 ? 0 : -1);
        ETExt2->SetText(e->Text());
        SpinEdit1->SetText(IntToStr(e->FBarWidth));
        SpinEdit2->SetText(IntToStr(e->FBarHeight));
        CTypCod->SetItemIndex(e->FBarTyp);
    }
    else if (e->TipElement() == teImage)
    {
        BNewImage->SetVisible(e->FieldName.isEmpty());
        LColImg->SetVisible(!e->FieldName.isEmpty());
        LColImg->SetCaption("Coloana din lista :\r\r" + e->FieldName);
        aImg->Picture()->SetGraphic(e->FBMP.get());
    }
    UpdatePositionEdits();
    FInAfiseaza = false;
}

void TEEtichete::ETxtExit(TObject *Sender)
{
    if (!FElementCurent)
        return;
    auto *e = static_cast<TEdit *>(Sender);
    bool ok = false;
    const int mm = Trim(e->Text()).toInt(&ok);
    // The edit holds millimetres and the element pixels. An empty edit puts the element at 0.
    const int px = MMToPixels(ok ? mm : 0);
    // The sender decides the direction: the three X edits move Left and any other sender moves
    // Top. An X edit for a new editor has to be added to this test.
    if (e == ETxt_X || e == EBC_X || e == EIMG_x)
        FElementCurent->SetLeft(px);
    else
        FElementCurent->SetTop(px);
}

void TEEtichete::CCheckDigitClick(TObject *)
{
    if (!FElementCurent || FInAfiseaza)
        return;
    // The switch is stored whatever the text's length, since MakeTextFromListaCampuri uses it
    // again when the source changes.
    FElementCurent->CalculCheckDigit = CCheckDigit->Checked();
    const String t = FElementCurent->Text();
    // Ticking adds the digit to a 12-character text: 123456789012 becomes 1234567890128. Unticking
    // cuts 13 characters back to 12. Other lengths stay as they are.
    if (CCheckDigit->Checked() && t.size() == 12)
        FElementCurent->SetText(t + GetCheckDigit(t, bctEAN13, true));
    else if (!CCheckDigit->Checked() && t.size() == 13)
        FElementCurent->SetText(LeftStr(t, 12));
}

// Puts the list on the row the current label was made from, matched by GlobalID. Code that reads
// column values for an element calls this first, or it would show values of another row.
void TEEtichete::GoToCurrentListRow()
{
    if (!ListTable || LabelTBL->RecordCount() == 0)
        return;
    ListTable->Locate("GlobalID", LabelTBL->FieldByName("GlobalID")->Value());
}

// Adds one column to the element being built. The caller sets CampuriAdaugate to 0 before a series
// of calls: the first call creates the element and the following ones extend it, so choosing A, B
// and C gives one element with the source "A|B|C|".
void TEEtichete::AdaugaColoana(const String &FieldName, bool BarCode)
{
    GoToCurrentListRow();
    if (++CampuriAdaugate == 1)
    {
        auto *e = NewElement(BarCode ? teBarCode : teText);
        e->Font()->SetSize(9);
        e->Font()->SetStyle({});
        e->FontChanged();
        if (BarCode)
        {
            e->FaraAfisareText = true;
            e->FBarTyp = BarTypCode39;
            e->FBarWidth = 2;
            e->FBarHeight = 50;
        }
        OnElementFocusat(e);
        SetElementCurent(e);
    }
    TElementEticheta *e = FElementCurent;
    // The separators on both sides force a comparison of whole names: with "CODBARE|" stored,
    // "COD" is still accepted, because "|CODBARE|" doesn't contain "|COD|". Case is ignored.
    if (("|" + e->FieldName).contains("|" + FieldName + "|", Qt::CaseInsensitive))
    {
        Eroare("Ai mai selectat aceasta coloana");
        return;
    }
    // The closing separator must always be written; the duplicate test above depends on it.
    e->FieldName += Trim(FieldName) + "|";
    String text = ConcatTextFromFieldNames(e->FieldName, ListTable);
    if (BarCode)
    {
        double d = 0;
        // A barcode made this way starts from a number: text that doesn't parse as one, such as
        // "AB12" or an empty value, is replaced by "0".
        if (!TryStrToFloat(text, d))
            text = "0";
        e->SetText(text);
        DeseneazaCodeDeBare(e);
    }
    else
        e->SetText(text.isEmpty() ? "..." : text);
}

// The current element's source from a column list, and its text at the current label's row; the check digit
// of a 12-character text when asked
String TEEtichete::TextFromColumnList(TStrings *Lista, bool CheckDigit)
{
    // Needs a current element; both callers test for one. The list "A", "B" becomes the source
    // "A|B|", which replaces the old source instead of extending it.
    String src;
    for (int i = 0; i < Lista->Count(); ++i)
        src += Lista->Strings(i) + "|";
    FElementCurent->FieldName = src;
    GoToCurrentListRow();
    String text = ConcatTextFromFieldNames(src, ListTable);
    if (CheckDigit && text.size() == 12)
        text += GetCheckDigit(text, bctEAN13, true);
    return text;
}

void TEEtichete::MakeTextFromListaCampuri(TStrings *Lista)
{
    // For text, the element's own check digit switch decides whether a digit is added.
    if (FElementCurent)
        FElementCurent->SetText(TextFromColumnList(Lista, FElementCurent->CalculCheckDigit));
}

void TEEtichete::MakeBarCodeFromListaCampuri(TStrings *Lista)
{
    if (!FElementCurent)
        return;
    // For barcodes the type decides, not the CalculCheckDigit switch: EAN13 gets a check digit on
    // a 12-character text.
    FElementCurent->SetText(TextFromColumnList(Lista, FElementCurent->FBarTyp == BarTypEAN13));
    DeseneazaCodeDeBare(FElementCurent);
}

void TEEtichete::bAddArtClick(TObject *)
{
    TLabelChoice c;
    c.Multiple = true;
    const auto cols = ListColumns();
    // The dialog shows the title and carries the field name. Items are added in the order of cols,
    // so a chosen index is valid for both.
    for (const auto &[f, t] : cols)
        c.Items.emplace_back(t, f);
    std::vector<int> chosen;
    if (!Choose(c, chosen))
        return;
    for (int i : chosen)
    {
        const String f = cols[size_t(i)].first;
        // A column already in the list is reported and skipped, and the remaining choices are
        // still added.
        if (LCampCodBare->Items()->IndexOf(f) >= 0)
        {
            Eroare("Ai mai selectat aceasta coloana");
            continue;
        }
        GoToCurrentListRow();
        LCampCodBare->Items()->Add(Trim(f));
        // The source is rebuilt from the whole list box after each addition, so the list box and
        // FieldName stay the same.
        MakeBarCodeFromListaCampuri(LCampCodBare->Items());
    }
}

void TEEtichete::BDelArtClick(TObject *)
{
    const int i = LCampCodBare->ItemIndex();
    if (i < 0)
        return;
    // An empty source would turn the element into a barcode with typed text, since an empty
    // FieldName is how the editor recognises one.
    if (LCampCodBare->Items()->Count() < 2)
    {
        Eroare("Trebuie sa pastrezi cel putin o coloana din lista");
        return;
    }
    LCampCodBare->Items()->Delete(i);
    // Keeps the selection at the same position, or on the new last entry: deleting index 2 of 3
    // selects 1.
    LCampCodBare->SetItemIndex(std::min(i, LCampCodBare->Items()->Count() - 1));
    MakeBarCodeFromListaCampuri(LCampCodBare->Items());
}

// The text and barcode commands: the source is chosen the same way, the element differs
void TEEtichete::AdaugaElementDinSursa(bool BarCode)
{
    // Tested before any dialog opens, so a user without this right can't start adding an element.
    if (!AccesGranted("CONFIGETICHETA"))
    {
        Eroare("Nu ai acces la aceasta optiune");
        return;
    }
    // The order of these entries is the order of the cases in the switch below, with "Specific
    // lista" handled by default. The values are empty because the index alone is used.
    TLabelChoice kind{"Alege Tip Linie", {{"Coloana din lista", ""}, {"Text editabil", ""}, {"Parametri sistem", ""},
                                          {"Specific lista", ""}}};
    std::vector<int> k;
    if (!Choose(kind, k))
        return;
    // Creates one finished element and makes it current: Code39 with line width 2 and height 50
    // for a barcode, bold size 12 for text. It is used for typed text and parameters; columns go
    // through AdaugaColoana.
    auto newElement = [&](const String &src, const String &text) {
        auto *e = NewElement(BarCode ? teBarCode : teText);
        if (BarCode)
        {
            e->FaraAfisareText = true;
            e->FBarTyp = BarTypCode39;
            e->FBarWidth = 2;
            e->FBarHeight = 50;
        }
        else
        {
            e->Font()->SetStyle({fsBold});
            e->Font()->SetSize(12);
            e->FontChanged();
        }
        e->FieldName = src;
        e->SetText(text);
        if (BarCode)
            DeseneazaCodeDeBare(e);
        // OnElementFocusat comes first because it deactivates the previous element, which
        // SetElementCurent wouldn't do.
        OnElementFocusat(e);
        SetElementCurent(e);
        return e;
    };
    std::vector<int> chosen;
    switch (k[0])
    {
    case 0:
    {
        TLabelChoice c;
        c.Multiple = true;
        const auto cols = ListColumns();
        for (const auto &[f, t] : cols)
            c.Items.emplace_back(t, f);
        // Makes the first AdaugaColoana call create a new element instead of extending the current
        // one.
        CampuriAdaugate = 0;
        if (Choose(c, chosen))
            for (int i : chosen)
                AdaugaColoana(cols[size_t(i)].first, BarCode);
        break;
    }
    case 1:
        if (BarCode)
            newElement(String(), String());
        else
        {
            auto *e = newElement(String(), "Text editabil");
            // the font of the list grid's second column, when the grid has one
            if (ListaActiva && ListaActiva->FGrid && ListaActiva->FGrid->ShownCount() > 1)
            {
                // Takes the grid's own font, provided more than one column is shown. Style and
                // size are overwritten with bold 12, so the grid contributes the remaining
                // properties, such as the typeface.
                e->Font()->Assign(ListaActiva->FGrid->Font());
                e->Font()->SetStyle({fsBold});
                e->Font()->SetSize(12);
                e->FontChanged();
            }
            e->SetBounds(e->Left(), e->Top(), 100, 30);
        }
        break;
    case 2:
    {
        // The values are source names with the "<&_" prefix that ParametruLista recognises. Unlike
        // columns, which merge into one element, each chosen parameter becomes an element of its
        // own.
        TLabelChoice c{String(), {{"Data listarii", "<&_da>"}, {"Ora listarii", "<&_or>"}, {"Numar exemplar", "<&_NrExemplar>"}}, true};
        if (Choose(c, chosen))
            for (int i : chosen)
                newElement(c.Items[size_t(i)].second, DecodeParametruLista(c.Items[size_t(i)].second));
        break;
    }
    default:
    {
        TLabelChoice c{"Alege specific lista", {}, true};
        if (ListaActiva && ListaActiva->ParmNames)
            for (int i = 0; i < ListaActiva->ParmNames->Count(); ++i)
                c.Items.emplace_back(ListaActiva->ParmNames->Strings(i), ListaActiva->ParmNames->Strings(i));
        if (Choose(c, chosen))
            for (int i : chosen)
            {
                // A list parameter gets the same form as the system ones: "X" is stored as
                // "<&_X>".
                const String src = "<&_" + c.Items[size_t(i)].second + ">";
                newElement(src, DecodeParametruLista(src));
            }
        break;
    }
    }
    // Columns added after the element became current changed its source and text without
    // refreshing the editor, so it is filled once more here.
    AfiseazaEditorElementCurent();
}

void TEEtichete::STextClick(TObject *) { AdaugaElementDinSursa(false); }
void TEEtichete::SCodBarClick(TObject *) { AdaugaElementDinSursa(true); }

void TEEtichete::RImageClick(TObject *)
{
    if (!AccesGranted("CONFIGETICHETA"))
    {
        Eroare("Nu ai acces la aceasta optiune");
        return;
    }
    TLabelChoice kind{"Alege Tip imagine", {{"Imagine din coloane lista", ""}, {"Imagine incarcata manual ", ""}}};
    std::vector<int> k;
    if (!Choose(kind, k))
        return;
    if (k[0] == 0)
    {
        // With true, the choice is limited to blob columns, the ones that can hold a picture.
        const auto cols = ListColumns(true);
        if (cols.empty())
        {
            Eroare("Lista nu contine coloane de tip imagine");
            return;
        }
        TLabelChoice c{"Alege Coloana", {}};
        for (const auto &[f, t] : cols)
            c.Items.emplace_back(t, f);
        std::vector<int> chosen;
        if (!Choose(c, chosen))
            return;
        GoToCurrentListRow();
        auto *e = NewElement(teImage);
        e->FaraAfisareText = true;
        // A picture has a single source column, stored as the plain name without the closing "|"
        // used for text and barcodes.
        e->FieldName = cols[size_t(chosen[0])].first;
        std::unique_ptr<TGraphic> g;
        // When the current row has no picture, the element is still created, with its column but
        // without a bitmap.
        if (LoadPictureFromBlobField(ListTable->FindField(e->FieldName), g) && g)
            if (auto *b = dynamic_cast<TBitmap *>(g.get()))
                e->FBMP = std::make_unique<TBitmap>(*b);
        e->AllowResize = true;
        OnElementFocusat(e);
        SetElementCurent(e);
    }
    else
    {
        String file;
        if (!ChoosePicture(file))
            return;
        std::unique_ptr<TGraphic> g;
        // Here nothing is created when the file can't be read, because the element would have
        // neither a picture nor a column.
        if (!LoadPictureFromFile(file, g) || !g)
            return;
        auto *e = NewElement(teImage);
        e->FaraAfisareText = true;
        if (auto *b = dynamic_cast<TBitmap *>(g.get()))
            e->FBMP = std::make_unique<TBitmap>(*b);
        e->AllowResize = true;
        OnElementFocusat(e);
        SetElementCurent(e);
    }
    AfiseazaEditorElementCurent();
}

void TEEtichete::StergeElementCurent()
{
    if (!FElementCurent)
        return;
    TElementEticheta *e = FElementCurent;
    // Cleared before the delete, so nothing that runs during destruction finds the dying element
    // as current. The first remaining element then takes its place; with none left the editors are
    // hidden.
    FElementCurent = nullptr;
    delete e;
    SetElementCurent(Eticheta->ComponentCount() > 0 ? dynamic_cast<TElementEticheta *>(Eticheta->Components(0))
                                                     : nullptr);
}

void TEEtichete::StergeToateElementele()
{
    ClearElements();
    // ClearElements already dropped the pointer; this call is needed to hide the editors.
    SetElementCurent(nullptr);
}

void TEEtichete::ElementMouseDown(TObject *Sender, TMouseButton, TShiftState, int, int)
{
    if (auto *e = dynamic_cast<TElementEticheta *>(Sender))
        e->FHint->SetVisible(true);
}

void TEEtichete::ElementMouseMove(TObject *Sender, TShiftState, int, int)
{
    auto *e = dynamic_cast<TElementEticheta *>(Sender);
    // Mouse moves without a pressed button also arrive here and must not move the position hint.
    if (!e || !e->Down())
        return;
    // The hint follows 25 pixels above the element and shows its left and top in whole
    // millimetres, for example "12 - 30 mm".
    e->FHint->SetBounds(e->Left(), e->Top() - 25, e->FHint->Width(), e->FHint->Height());
    e->FHint->BringToFront();
    e->FHint->SetCaption(FormatFloat("0", PixelsToMM(e->Left())) + " - " + FormatFloat("0", PixelsToMM(e->Top())) + " mm");
}

void TEEtichete::ElementMouseUp(TObject *Sender, TMouseButton, TShiftState, int, int)
{
    auto *e = dynamic_cast<TElementEticheta *>(Sender);
    if (!e)
        return;
    e->FHint->SetVisible(false);
    // The position edits are refreshed when the button is released, not during the move, and just
    // for the element whose editor is shown.
    if (e == FElementCurent)
        UpdatePositionEdits();
}

// ---- zoom, surface, rulers

void TEEtichete::SetDimEticheta()
{
    if (!Eticheta)
        return;
    // Millimetres to pixels at the current zoom: 50 mm at 96 pixels per inch and 150% is 50 *
    // 3.7795 * 1.5 = 283.46, so 283. MM starts at 0 and has to be set before this gives a usable
    // size.
    const int w = RoundHalfEven(MM * FLatime * FScara);
    const int h = int(QlvRound(MM * fInaltime * FScara, 0));
    Eticheta->SetBounds(Eticheta->Left(), Eticheta->Top(), w, h);
    // Each ruler runs 50 pixels past the label or fills the scroll box, whichever is longer.
    SCH->SetWidth(std::max(w + 50, ScrollBox1->Width() - 20));
    SCV->SetHeight(std::max(h + 50, ScrollBox1->Height() - 50));
}

void TEEtichete::ScaleazaElemente()
{
    for (int i = 0; i < Eticheta->ComponentCount(); ++i)
        if (auto *e = dynamic_cast<TElementEticheta *>(Eticheta->Components(i)))
            if (e->ScaraElement() != FScara)
                e->SetScaraElement(FScara);
}

// Applies a new size or zoom to everything on the surface. The rulers have to be repainted too, as
// their tick distances depend on FScara even when their own size stays the same.
void TEEtichete::Deseneaza()
{
    if (!Eticheta)
        return;
    SetDimEticheta();
    ScaleazaElemente();
    SCV->Invalidate();
    SCH->Invalidate();
}

int TEEtichete::RulerMillimetres(int Length) const
{
    // At 96 pixels per inch a ruler of 600 pixels covers 158.75 mm at 100%, giving 159, and 79.375
    // mm at 200%, giving 79.
    return RoundHalfEven(Length * 25.4 / (FPixelsPerInch * FScara));
}

void TEEtichete::SCVPaint(TObject *)
{
    TCanvas *c = SCV->Canvas();
    c->Pen()->SetColor(clBlack);
    const int n = RulerMillimetres(SCV->Height());
    for (int v = 0; v <= n; ++v)
    {
        // Each tick is calculated from 0 rather than by adding a rounded step, so rounding errors
        // don't build up: at 96 pixels per inch and 100%, 10 mm falls at 38 (37.795). The offset
        // puts tick 0 on the label's top edge.
        const int y = RoundHalfEven(v * MM * FScara) + Eticheta->Top() - SCV->Top();
        // Whole centimetres get a long tick with a number, other even millimetres a short one, and
        // odd millimetres none.
        const int len = v % 10 == 0 ? 10 : v % 2 == 0 ? 5 : 0;
        if (len == 0)
            continue;
        c->MoveTo(SCV->Width() - len, y);
        c->LineTo(SCV->Width(), y);
        if (v % 10 == 0)
        {
            // Padded to three characters, so that 0, 50 and 100 line up on the right.
            const String s = QString::number(v).rightJustified(3, ' ');
            c->TextOut(16, y - c->TextHeight(s) / 2, s);
        }
    }
}

void TEEtichete::SCHPaint(TObject *)
{
    TCanvas *c = SCH->Canvas();
    c->Pen()->SetColor(clBlack);
    c->Font()->SetSize(SCH->Font()->Size());
    const int n = RulerMillimetres(SCH->Width());
    for (int v = 0; v <= n; ++v)
    {
        // Same calculation as on the vertical ruler, measured from the label's left edge.
        const int x = RoundHalfEven(v * MM * FScara) + Eticheta->Left() - SCH->Left();
        const int len = v % 10 == 0 ? 10 : v % 2 == 0 ? 5 : 0;
        if (len == 0)
            continue;
        c->MoveTo(x, SCH->Height() - len);
        c->LineTo(x, SCH->Height());
        if (v % 10 == 0)
        {
            const String s = IntToStr(v);
            // Half the text width is taken off, to centre the number on its tick.
            c->TextOut(x - c->TextWidth(s) / 2, 10, s);
        }
    }
}

// ---- navigation and search

void TEEtichete::NavigateTo(int Which)
{
    // The order matters: pending changes concern the label still shown, so they are handled before
    // the table moves and the rebuild destroys its elements. At either end of the table the move
    // changes nothing, but the label is rebuilt all the same.
    CheckSalvareSablon();
    SetElementCurent(nullptr);
    switch (Which)
    {
    case 0: LabelTBL->First(); break;
    case 1: LabelTBL->Prior(); break;
    case 2: LabelTBL->Next(); break;
    default: LabelTBL->Last(); break;
    }
    LabelRecordChanged();
}

void TEEtichete::FirstButtonClick(TObject *) { NavigateTo(0); }
void TEEtichete::PrevButtonClick(TObject *) { NavigateTo(1); }
void TEEtichete::NextButtonClick(TObject *) { NavigateTo(2); }
void TEEtichete::LastButtonClick(TObject *) { NavigateTo(3); }

void TEEtichete::BSearchClick(TObject *Sender)
{
    // Blank text is refused, but the search uses the text as typed, including leading and trailing
    // spaces.
    const String text = ECautatext->Text();
    if (Trim(text).isEmpty())
        return;
    const String u = text.toUpper();
    // Records count from 1. "Urmator" starts after the current label: from label 4 it looks at 5
    // and onwards, and it doesn't wrap round to the beginning.
    const int start = Sender == BSearchNext ? LabelTBL->RecNo() + 1 : 1;
    // The search runs on clones with their own position and range, so the shown label and the
    // range on LabelTBL1 stay put until a match is found.
    TMemTable labels(nullptr), rows(nullptr);
    labels.CloneCursor(*LabelTBL);
    rows.CloneCursor(*LabelTBL1);
    // The range below filters on _Index, so the index must begin with that field.
    rows.SetIndexFieldNames("_Index;NIVEL");
    for (int rec = start; rec <= labels.RecordCount(); ++rec)
    {
        labels.SetRecNo(rec);
        const int index = labels.FieldByName("_Index")->AsInteger();
        rows.SetRange({Variant(index)}, {Variant(index)});
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName("TEXT")->AsString().toUpper().contains(u))
            {
                // Only now does the form's own table move, and the surface is rebuilt for the
                // label found.
                LabelTBL->SetRecNo(rec);
                LabelRecordChanged();
                if (Sender == BSearch)
                    BSearchNext->SetEnabled(true);
                return;
            }
    }
    // Reached when no label from the starting point to the last one matches; the form stays on its
    // current label.
    Eroare("Sfarsit fisier#");
}

void TEEtichete::ReadChild()
{
    // The panel's present width is passed as the fallback for a first run, when nothing is stored
    // yet.
    PConfig->SetWidth(LoadInteger("PConfig_Width", PConfig->Width()));
}

void TEEtichete::WriteChild()
{
    SaveInteger("PConfig_Width", PConfig->Width(), -1);
}
