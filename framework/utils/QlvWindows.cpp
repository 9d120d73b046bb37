/*
 * Implements a frameless main window that paints its own title bar, with company, month and module
 * selectors and system buttons, and that manages its child windows, themes, translation and menu
 * tree. The constructor places the title-bar parts and Loaded finishes the setup once the
 * descendant's components exist. Mouse input goes from the hit test, which marks the part under
 * the pointer, through the cursor message to DispatchRelease; Ctrl shortcuts arrive by a keyboard
 * hook, and both paths end in OnClickCombo. Repainting is steered by FWhatToNCPaint, a set of
 * parts that DrawTitleBar consumes and resets to everything.
 */
#include "framework/utils/QlvWindows.h"
#include "framework/grids/QlvSearchFormExt.h"

#include "framework/controls/QlvActionMainMenu.h"
#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/activeboard/QlvGraphTools.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/AutoClose.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvTreeHolder.h"
#include "framework/translation/QlvTranslate.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/KeyboardHook.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <memory>

// Starting geometry of the title bar. These are globals: the constructor overwrites the margin,
// and on a narrow screen several widths too, so a window created later starts from the changed
// values.
int _DEFAULT_TITLEBAR_HEIGHT_ = 46, _DEFAULT_MARGIN_WIDTH_ = 0, _DEFAULT_SIGLAPOZ_ = 0, _DEFAULT_SIGLA_SPACE_ = 5,
    _DEFAULT_COMBO_SPACE_ = 15, _DEFAULT_COMBOBTN_SPACE_ = 2, _DEFAULT_LABELFIRMA_WIDTH_ = 35,
    _DEFAULT_LABELLUNA_WIDTH_ = 65, _DEFAULT_COMBOFIRMA_WIDTH_ = 285, _DEFAULT_COMBOLUNA_WIDTH_ = 240,
    _DEFAULT_COMBOMODUL_WIDTH_ = 60, _DEFAULT_RADIOMODUL_WIDTH_ = 110, _DEFAULT_ARROWHEIGHT = 28;
// Both flags are shared by the hooks of all the main windows: the first blocks re-entry into
// KeyboardProcOf, the second remembers between calls whether Ctrl is held.
bool INSIDE_HOOK_FLAG = false, isCtrlDown = false;
std::uintptr_t FKeybMsgHook = 0;
std::function<TForm*(TQlvMainWnd*)> Qlv_CreateChartPrintPreview;
std::function<TForm*(TQlvMainWnd*)> Qlv_CreateChartExport;

namespace {

TDesignObj* Theme(TQlvModuleKind k)
{
    // There are six design slots, 0 to 5. A kind outside that range, or an empty slot, gives null,
    // so callers have to test the result before reading colours or fonts from it.
    const int i = int(k);
    return i >= 0 && i < 6 ? DesignObj[i] : nullptr;
}

TBitmap* GrafImage(const char* name)
{
    if (!ImageSource)
        return nullptr;
    TQlvImageSource1* g = ImageSource->GetGrafSource();
    return g ? g->Bitmap(QString::fromLatin1(name)) : nullptr;
}

void DrawG(TCanvas* c, int x, int y, TGraphic* g)
{
    // A missing or empty picture is skipped, which leaves the background already painted there;
    // callers can therefore pass the result of GrafImage without testing it.
    if (g && g->Width() > 0)
        c->Draw(x, y, g);
}

int GWidth(TGraphic* g) { return g ? g->Width() : 0; }

String CtrlText(const char* name, const char* fallback)
{
    // The fallback is used both when the text module cannot be found and when it has no text under
    // this name, so a label does not end up blank for lack of a translation.
    if (TTextModule* m = FindTextModule("MLCtrl32")) {
        const String t = m->TextOf(QString::fromLatin1(name));
        if (!t.isEmpty())
            return t;
    }
    return QString::fromLatin1(fallback);
}

String WithoutFirstAmp(const String& s)
{
    // Removes the first ampersand and keeps later ones: "&Open" gives "Open" and "A&&B" gives
    // "A&B". WithoutAmps, by contrast, drops them all.
    String r = s;
    const int p = Pos("&", r);
    if (p > 0)
        Delete(r, p, 1);
    return r;
}

String WithoutAmps(const String& s)
{
    String r = s;
    r.remove('&');
    return r;
}

TRect Offset(const TRect& r, int dx, int dy) { return TRect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy); }

bool IsShownModal(TCustomForm* f) { return f && f->FormState().Contains(fsModal); }

} // namespace

// ---- title-bar parts

TQlvTitleBarCombo::TQlvTitleBarCombo(TQlvMainWnd* Parent) : FParent(Parent)
{
    FActiveLabelColor = Parent->ModuleColor;
    FShortcutColor = MColors[idxCl2].Value;
    FArrowColor = MColors[idxOther].Value;
    FArrowHeight = FArrowWidth = _DEFAULT_ARROWHEIGHT;
}

void TQlvTitleBarCombo::DrawArrow(TCanvas* Canvas)
{
    // The picture shows whether the part is active. The fill covers just the strip below the
    // arrow, so it matters when the rectangle is taller than the arrow; with the constructor's
    // 28-pixel rectangle and 28-pixel arrow the strip has no height.
    TBitmap* img = GrafImage(FActive ? "TitleBut0" : "TitleBut1");
    Canvas->Brush()->SetColor(FParent->BckColor);
    Canvas->FillRect(TRect(FRect.Left, FRect.Top + FArrowHeight - 1, FRect.Left + FArrowWidth + 1, FRect.Bottom - 1));
    DrawG(Canvas, FRect.Left, FRect.Top + 2, img);
    Canvas->Font()->SetName(FParent->ModuleFontName);
    Canvas->Font()->SetSize(FParent->ModuleFontSize);
}

void TQlvTitleBarCombo::Draw(TCanvas* Canvas)
{
    SetActive(true);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Font()->SetStyle(FParent->FLBold == 1 ? TFontStyles{fsBold} : TFontStyles{});
    Canvas->Brush()->SetColor(FParent->BckColor);
    Canvas->FillRect(FRect);
    TRect tr = FRect;
    tr.Top += 8;
    tr.Left += FArrowWidth + 6;
    if (!FParent->FLFontName.isEmpty())
        Canvas->Font()->SetName(FParent->FLFontName);
    Canvas->Font()->SetSize(FParent->FLFontSize);
    // Measured after the font name, size and style are set, because the value label starts where
    // this text ends. With a 28-pixel arrow and a 60-pixel caption, the caption begins 34 pixels
    // from the left edge and the value 94 plus FTextSpace.
    FLabelSpace = Canvas->TextWidth(FInactiveLabel);
    Canvas->Font()->SetColor(FActive ? FParent->FLSelColor : FParent->FLColor);
    Canvas->Brush()->SetStyle(bsClear);
    PaintLabelText(Canvas, FInactiveLabel, tr, 36, FShortcutColor, false);
    TRect ar = tr;
    ar.Left = tr.Left + FTextSpace + FLabelSpace;
    PaintLabelText(Canvas, FActiveLabel, ar, 36, FShortcutColor, false);
    Canvas->Brush()->SetStyle(bsSolid);
    DrawArrow(Canvas);
}

TQlvTitleBarComboBtn::TQlvTitleBarComboBtn(TQlvMainWnd* Parent) : TQlvTitleBarCombo(Parent)
{
    FArrowHeight = 28;
    FArrowWidth = 40;
    FLeftMargin = 4;
    FRightMargin = 5;
}

void TQlvTitleBarComboBtn::DrawArrow(TCanvas* Canvas)
{
    // Direction chooses the previous or the next arrow and the active state its highlighted form,
    // which makes four pictures for the two buttons.
    const char* name = FDirection ? (FActive ? "TitleLuna2" : "TitleLuna1") : (FActive ? "TitleLuna2A" : "TitleLuna1A");
    Canvas->Brush()->SetColor(FParent->BckColor);
    Canvas->FillRect(TRect(FRect.Left, FRect.Top + FArrowHeight - 1, FRect.Left + FArrowWidth + 1, FRect.Bottom - 1));
    DrawG(Canvas, FRect.Left, FRect.Top + 2, GrafImage(name));
}

TQlvTitleBarArrow::TQlvTitleBarArrow(TQlvMainWnd* Parent, int aTip) : FTip(aTip), FParent(Parent)
{
    FColor = MColors[idxOther].Value;
}

TQlvTitleBarSys::TQlvTitleBarSys(TQlvMainWnd* Parent, int aTip) : TQlvTitleBarArrow(Parent, aTip)
{
    // Tips 1, 2 and 3 are close, maximize and minimize, as the pictures in Draw show. Another tip
    // leaves the size alone; the module switch passes 0 and sets its own size afterwards.
    if (aTip >= 1 && aTip <= 3) {
        FHeight = 26;
        FWidth = aTip == 1 ? 40 : aTip == 2 ? 30 : 32;
    }
}

void TQlvTitleBarSys::Draw(TCanvas* Canvas)
{
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(FParent->SysColor);
    // These buttons are measured from the right edge, so they follow a resize without being moved.
    // With a window 1000 wide, FWidth 40 and FRelRight 2, the button covers 958 to 998.
    // FWindowWidth must be current, which DrawTitleBar sees to before it calls Draw.
    Canvas->FillRect(TRect(FWindowWidth - FWidth - FRelRight, FTop, FWindowWidth - FRelRight, FTop + FHeight));
    const char* name = FTip == 1 ? (FActive ? "Close1" : "Close2")
                     : FTip == 2 ? (FActive ? "Max1" : "Max2")
                     : FTip == 3 ? (FActive ? "Min1" : "Min2") : nullptr;
    if (name)
        DrawG(Canvas, FWindowWidth - (FWidth + FRelRight), FTop, GrafImage(name));
}

TQlvTitleBarModule::TQlvTitleBarModule(TQlvMainWnd* Parent) : TQlvTitleBarSys(Parent, 0)
{
    FWidth = _DEFAULT_RADIOMODUL_WIDTH_;
    FHeight = 26;
}

void TQlvTitleBarModule::Draw(TCanvas* Canvas)
{
    TDesignObj* t = Theme(FParent->Kind());
    Canvas->Font()->SetName(FParent->ModuleFontName);
    Canvas->Font()->SetSize(FParent->ModuleFontSize);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(FParent->SysColor);
    // The switch has two halves of FWidth each. This right half carries the module one can go to;
    // DrawFix paints the present module in the half to its left, so at 110 pixels a half the pair
    // takes up 220.
    TRect r(FWindowWidth - FRelRight - FWidth, FTop, FWindowWidth - FRelRight, FTop + FHeight);
    Canvas->FillRect(r);
    const int tip = t ? t->TipTitleBAR : 0;
    DrawG(Canvas, r.Left, r.Top, GrafImage(tip == 1 || tip == 3 || tip == 5 ? "Date1" : "Date2"));
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Font()->SetColor(t ? (FActive ? t->ModulSelFontColor : t->ModulFontColor) : clWhite);
    Canvas->Font()->SetStyle({});
    PaintLabelText(Canvas, FLabelSpre, r, 37, Canvas->Font()->Color(), false);
    DrawFix(Canvas);
}

void TQlvTitleBarModule::DrawFix(TCanvas* Canvas)
{
    TDesignObj* t = Theme(FParent->Kind());
    Canvas->Font()->SetName(FParent->ModuleFontName);
    Canvas->Font()->SetSize(FParent->ModuleFontSize);
    Canvas->Brush()->SetStyle(bsSolid);
    // The fixed half uses as background the colour that the other half uses for its idle text, and
    // writes in bold white, so the present module stands out from the one offered.
    Canvas->Brush()->SetColor(t ? t->ModulFontColor : clBlack);
    TRect r(FWindowWidth - FRelRight - 2 * FWidth, FTop, FWindowWidth - FRelRight - FWidth, FTop + FHeight);
    Canvas->FillRect(r);
    DrawG(Canvas, r.Left, r.Top, GrafImage("Date3"));
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Font()->SetColor(clWhite);
    Canvas->Font()->SetStyle({fsBold});
    r.Left += 1;
    PaintLabelText(Canvas, FLabel, r, 37, clWhite, false);
}

// ---- construction

TQlvMainWnd::TQlvMainWnd(TComponent* AOwner) : TForm(AOwner)
{
    const bool designing = ComponentState().Contains(csDesigning);
    // 1
    ppi = 1.0;
    Qlv_PPI = ppi;
    // At a scale of 1.0 the table maps 0 to 50 onto themselves; a different ppi would need scaled
    // entries here.
    for (int i = 0; i <= 50; ++i)
        PPI_Int[i] = i;
    // 2: one hook serves every main window of the thread
    if (!designing) {
        // each window's hook passes keys on from its own place in the chain; an earlier window's hook stays
        FKeybMsgHook = 0;
        // The callback has to know its own hook handle to pass keys on, but that handle exists
        // only after SetWindowsHookEx returns. The shared holder is captured first and filled by
        // the assignment, so each window's callback keeps its own value even after FKeybMsgHook
        // has moved on to another window.
        auto self = std::make_shared<HHOOK>(0);
        *self = SetWindowsHookEx(WH_KEYBOARD, [self](int c, WPARAM w, LPARAM l) -> LRESULT {
            return KeyboardProcOf(*self, c, w, l);
        });
        FKeybMsgHook = *self;
    }
    // 3
    MsgSpace = int(ppi * 16);
    MsgDim = int(ppi * 250);
    // 4
    if (TDesignObj* t = Theme(FKind))
        BckColor = SysColor = t->StartTabInactivColor;
    // Translation mode replaces the theme's colour with a light red, so one can see that the
    // window is in that mode. It has to be set before InitializareSigla, which derives SysColor
    // from BckColor.
    if (Qlv_TradControls)
        BckColor = 0x8080FF;
    // 5
    K_ChildrenLeft = 0;
    K_ChildrenIndent = 20;
    // 6
    FChilds = new std::vector<TForm*>();
    FWhatToNCPaint = {wtncpAll};
    // 7
    FMarginWidth = _DEFAULT_MARGIN_WIDTH_ = QlvSystemFrameHeight;
    FTitleBarHeight = _DEFAULT_TITLEBAR_HEIGHT_;
    FSiglaPoz = _DEFAULT_SIGLAPOZ_;
    // 8
    InitializareSigla();
    // The selectors are laid out from the logo's right edge, so the logo has to be chosen before
    // this line. Without a picture W is 0 and they start at the left.
    const int W = GWidth(FSiglaQlvImgL);
    FMarginColor.assign(std::size_t(FMarginWidth + 1), TColor(0x0000FF));
    // 9
    const bool narrow = !designing && Screen && Screen->Width() < 1025;
    // Screens up to 1024 pixels wide get tighter spacing and, further down, the short captions
    // "F:" and "LL:". The design tool keeps the normal layout whatever the screen.
    if (narrow) {
        _DEFAULT_SIGLA_SPACE_ = 10;
        _DEFAULT_COMBOMODUL_WIDTH_ = 50;
        _DEFAULT_COMBO_SPACE_ = 10;
        _DEFAULT_COMBOBTN_SPACE_ = 2;
        _DEFAULT_LABELFIRMA_WIDTH_ = 5;
        _DEFAULT_LABELLUNA_WIDTH_ = 5;
        _DEFAULT_COMBOFIRMA_WIDTH_ = 150;
        _DEFAULT_COMBOLUNA_WIDTH_ = 250;
    }
    if (!designing) {
        bool ok = false;
        // Size 10 is the one value that changes anything; a missing entry, which reads as 9, a
        // different number or text that is not a number leaves BigFontSize untouched.
        const int size = ReadValueWithDefault("BigFont", "Size", "9", "Defaults.Ini").trimmed().toInt(&ok);
        if (ok && size == 10)
            BigFontSize = 10;
    }
    // 10: the title-bar parts
    const int H = 30, A = _DEFAULT_ARROWHEIGHT, M = FMarginWidth;
    FFirmaCB = new TQlvTitleBarCombo(this);
    FFirmaCB->FLabelSpace = _DEFAULT_LABELFIRMA_WIDTH_;
    // Centres a 28-pixel part in a 30-pixel band below the margin M: top is M + 1 and bottom M +
    // 29. From here each part starts where the previous one ends. With a logo 200 wide and the
    // normal spacing, the company selector spans 205 to 490, the month 505 to 745, the previous
    // arrow 747 to 787 and the next arrow 789 to 829.
    const int top = (H - A) / 2 + M, bottom = M + H - (H - A) / 2;
    FFirmaCB->FRect = TRect(W + _DEFAULT_SIGLA_SPACE_, top, W + _DEFAULT_SIGLA_SPACE_ + _DEFAULT_COMBOFIRMA_WIDTH_, bottom);
    FLunaCB = new TQlvTitleBarCombo(this);
    FLunaCB->FLabelSpace = _DEFAULT_LABELLUNA_WIDTH_;
    const int ll = FFirmaCB->FRect.Right + _DEFAULT_COMBO_SPACE_;
    FLunaCB->FRect = TRect(ll, top, ll + _DEFAULT_COMBOLUNA_WIDTH_, bottom);
    FLunaPrevCB = new TQlvTitleBarComboBtn(this);
    FLunaPrevCB->FDirection = true;
    const int pl = FLunaCB->FRect.Right + _DEFAULT_COMBOBTN_SPACE_;
    FLunaPrevCB->FRect = TRect(pl, top, pl + FLunaPrevCB->FArrowWidth, bottom);
    FLunaNextCB = new TQlvTitleBarComboBtn(this);
    FLunaNextCB->FDirection = false;
    const int nl = FLunaPrevCB->FRect.Right + _DEFAULT_COMBOBTN_SPACE_;
    FLunaNextCB->FRect = TRect(nl, top, nl + FLunaNextCB->FArrowWidth, bottom);
    FCloseBtn = new TQlvTitleBarSys(this, 1);
    // The right-hand chain adds up distances from the window's edge: close at M + 1, maximize at M
    // + 41, minimize at M + 71 and the module switch, after a gap of 10, at M + 113. Changing one
    // button's width therefore moves those to its left.
    FCloseBtn->FRelRight = M + 1;
    FMaximizeBtn = new TQlvTitleBarSys(this, 2);
    FMaximizeBtn->FDirection = false;
    FMaximizeBtn->FRelRight = FCloseBtn->FRelRight + FCloseBtn->FWidth;
    FMinimizeBtn = new TQlvTitleBarSys(this, 3);
    FMinimizeBtn->FDirection = true;
    FMinimizeBtn->FRelRight = FMaximizeBtn->FRelRight + FMaximizeBtn->FWidth;
    FModulCB = new TQlvTitleBarModule(this);
    FModulCB->FRelRight = FMinimizeBtn->FRelRight + FMinimizeBtn->FWidth + 10;
    for (TQlvTitleBarArrow* b : {static_cast<TQlvTitleBarArrow*>(FCloseBtn), static_cast<TQlvTitleBarArrow*>(FMaximizeBtn),
                                 static_cast<TQlvTitleBarArrow*>(FMinimizeBtn), static_cast<TQlvTitleBarArrow*>(FModulCB)})
        b->FTop = FLunaPrevCB->FRect.Top;
    FFirmaCB->FInactiveLabel = narrow ? String("F:") : CtrlText("mlFirma", "Firma: ");
    FLunaCB->FInactiveLabel = narrow ? String("LL:") : CtrlText("mlLunaLucru", "Luna lucru: ");
    FFirmaCB->FActiveLabel = FLunaCB->FActiveLabel = "?";
    // 11
    FActiveTitleColor = MColors[idxMenuTracking].Value;
    FInactiveTitleColor = MColors[idxInactiveTitleBar].Value;
    // 12: a frameless window; the descendant's constructor lays it out, Loaded goes on from step 13
    SetBorderStyle(bsNone);
    SetScaled(false);
    // Holds the untranslated menu captions, keyed by the item's address; SolveComponents fills it
    // and TranslateMenuItem looks them up.
    MenuOrigItems = std::make_unique<TStringList>();
    Botoane = std::make_unique<TQlvButtonList>();
    MainSlice = std::make_unique<TBitmap>();
    QlvTrackUserInput();
}

// The flag goes up first, so that messages arriving during the teardown bypass the custom handling
// in WndProc and NCRepaint does nothing. Pending modification rows are written out next, and the
// title-bar parts go late, since painting and hit tests use them without a null test.
TQlvMainWnd::~TQlvMainWnd()
{
    FDestroying = true;
    TestNotifyModif();
    if (MenuOrigItems)
        MenuOrigItems->Clear();
    MenuOrigItems.reset();
    if (MenuTreeHolder && !ComponentState().Contains(csDesigning)) {
        // The order matters: the open groups are saved while the nodes still exist, the callback
        // into this window is dropped, the tree's controls return to their holder, and then the
        // holder is deleted.
        MenuTreeHolder->SaveTree(ModuleID, FKind == mListe);
        MenuTreeHolder->OnMakeTree = nullptr;
        MenuTreeHolder->UnhookTree();
        delete MenuTreeHolder;
        MenuTreeHolder = nullptr;
    }
    delete FPrevGraf;
    FPrevGraf = nullptr;
    MainSlice.reset();
    // Frees the list and not the child forms in it. The null pointer makes a later AddChild or
    // RemoveChild return at once, as when a child closes after this point.
    delete FChilds;
    FChilds = nullptr;
    delete FFirmaCB;
    delete FLunaCB;
    delete FLunaNextCB;
    delete FLunaPrevCB;
    delete FMinimizeBtn;
    delete FMaximizeBtn;
    delete FCloseBtn;
    delete FModulCB;
    FFirmaCB = FLunaCB = nullptr;
    FLunaNextCB = FLunaPrevCB = nullptr;
    FMinimizeBtn = FMaximizeBtn = FCloseBtn = nullptr;
    FModulCB = nullptr;
    if (FKeybMsgHook)
        UnhookWindowsHookEx(FKeybMsgHook);
    FKeybMsgHook = 0;
    Botoane.reset();
}

void TQlvMainWnd::InitVariables()
{
    // Sets the optional controls to null, since a window need not have them all; the code that
    // uses them tests for null first. A StatusPanelHeight of 0 means the height has not been
    // measured yet, and ApplyDesign takes it once.
    FBMenu = nullptr;
    FSplit = nullptr;
    FMenuTabCtrl = nullptr;
    LabelUsers = LabelClaim = LabelDepasire = nullptr;
    PStatusBar = PInfo = PQuickBtns = PSpeedBtns = PSuplimTest = PSpeedLeftBtns = nullptr;
    SearchAction = nullptr;
    BSearchAction = nullptr;
    StatusPanelHeight = 0;
}

void TQlvMainWnd::Loaded()
{
    TForm::Loaded();
    FMinTopChild = FMinLeftChild = 0;
    FMaxRightChild = Width();
    FMaxBottomChild = Height();
    // The frame is one pixel wide from here on, whatever system frame height the constructor used.
    // The colour list is resized to match, margin plus one entries, and keeps the first colour,
    // which is the one DrawMargins uses.
    FMarginWidth = 1;
    FTitleBarHeight = _DEFAULT_TITLEBAR_HEIGHT_;
    FMarginColor.assign(std::size_t(FMarginWidth + 1), FMarginColor.empty() ? TColor(0) : FMarginColor[0]);
    // the rest of the construction, once the descendant's own components exist
    const bool designing = ComponentState().Contains(csDesigning);
    // 13
    if (FKind == mDate || FKind == mRetail) {
        FModulCB->FLabel = CtrlText("mlDate", "Date");
        FModulCB->FLabelSpre = CtrlText("mlSpreListe", "Spre LISTE");
    } else if (FKind == mListe) {
        FModulCB->FLabel = CtrlText("mlListe", "Liste");
        FModulCB->FLabelSpre = CtrlText("mlSpreDate", "Spre DATE");
    }
    // 14
    PrimaData = true;
    SetDoubleBuffered(true);
    ABO_Obj = nullptr;
    // 15
    NullAction = new TAction(Application);
    NullAction->SetTag(-1);
    NullAction->SetCaption("...?...");
    NullAction->OnExecute = [this](TObject* s) { NothingExecute(s); };
    // 16
    MenuTreeHolder = nullptr;
    SetSiglaImage();
    InitVariables();
    // 17
    if (!designing) {
        if (PSpeedBtns)
            FMinTopChild = PSpeedBtns->Top() + PSpeedBtns->Height();
        if (PSpeedLeftBtns)
            FMinLeftChild = PSpeedLeftBtns->Width();
        // Comes before ReadSize on purpose: this message sets the minimum size constraints, and
        // ReadSize accepts a stored maximum only if it is not below them.
        Perform(WM_GETMINMAXINFO, 0, 0);
        ReadSize();
        // The two test switches are global but are read by the window of kind mDate alone; the
        // other kinds use whatever it left there.
        if (FKind == mDate) {
            Qlv_Testare = GetFlagOk("Testare.dat", false);
            Qlv_TestareProc = GetFlagOk("Generare.dat", false);
        }
        if (KOptiuni)
            KOptiuni->Shadows = !TouchScreenMode;
    }
    // 18
    if (PSuplimTest)
        PSuplimTest->SetVisible(Qlv_Testare);
}

void TQlvMainWnd::ReadSize()
{
    std::unique_ptr<TMemIniFile> ini;
    try {
        ini = std::make_unique<TMemIniFile>(QlvIniPath("Defaults.Ini"));
    } catch (...) {
        // If the settings file cannot be opened, the window simply keeps the constraints it has.
        return;
    }
    const int w = ini->ReadInteger("QuelvarSize", "MaxWidth", 0);
    const int h = ini->ReadInteger("QuelvarSize", "MaxHeight", 0);
    TSizeConstraints* c = Constraints();
    // A maximum below the minimum is ignored: with a minimum height of 48, a stored 40 has no
    // effect while 900 is taken. A missing entry reads as 0 and so fails the test as soon as the
    // minimum is above zero.
    if (w >= c->MinWidth())
        c->SetMaxWidth(w);
    if (h >= c->MinHeight())
        c->SetMaxHeight(h);
}

void TQlvMainWnd::CreateParams(TCreateParams& Params)
{
    TForm::CreateParams(Params);
    if (ComponentState().Contains(csDesigning))
        return;
    // Strips the system's caption, border and buttons, since the title bar is painted here. The
    // mask also removes WS_MINIMIZEBOX, which is why it is added back afterwards; with it the
    // taskbar can still minimize the window.
    Params.Style &= ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU | WS_CAPTION | WS_VSCROLL | WS_HSCROLL |
                      WS_THICKFRAME | WS_DLGFRAME | WS_BORDER);
    Params.Style |= WS_POPUP;
    Params.Style |= WS_MINIMIZEBOX;
}

void TQlvMainWnd::SetKind(TQlvModuleKind Value)
{
    // Setting the same kind again costs no repaint. Otherwise the module part of the title bar is
    // redrawn at once, and the client area is invalidated because its background picture depends
    // on the kind. Colours are not reloaded here; SetSiglaImage does that.
    if (Value == FKind)
        return;
    FKind = Value;
    SwitchModul();
    Invalidate();
}

// ---- painting

void TQlvMainWnd::NCRepaint()
{
    // Perform calls the window procedure directly, so the parts marked in FWhatToNCPaint just
    // before are painted before this returns.
    if (!FDestroying)
        Perform(WM_NCPAINT, 1, 0);
}

void TQlvMainWnd::DrawFrame()
{
    TCanvas* c = GetWindowCanvas(Handle());
    // There may be no canvas to paint on; in that case nothing was acquired and nothing has to be
    // released. After a successful call the release at the end is required.
    if (!c)
        return;
    DrawTitleBar(c);
    if (FWhatToNCPaint.Contains(wtncpAll))
        DrawMargins(c, TColor(-1));
    ReleaseWindowCanvas(Handle());
}

void TQlvMainWnd::DrawMargins(TCanvas* Canvas, TColor Color)
{
    // A colour of -1 asks for the window's own frame colour, the first entry of FMarginColor, or
    // black when the list is empty.
    if (Color == TColor(-1))
        Color = FMarginColor.empty() ? TColor(0) : FMarginColor[0];
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color);
    Canvas->FrameRect(TRect(0, 0, Width(), Height()));
}

void TQlvMainWnd::DrawTitleBar(TCanvas* Canvas)
{
    const bool all = FWhatToNCPaint.Contains(wtncpAll);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(BckColor);
    Canvas->Pen()->SetColor(BckColor);
    // A full repaint lays down the bar, the logo and the two edge lines first; the selectors and
    // buttons are drawn over them further down. With just some parts marked, this whole block is
    // skipped and the rest of the bar stays as it is on screen.
    if (all) {
        TRect r(0, 0, Width(), Height());
        r = TRect(r.Left + FMarginWidth, r.Top + FMarginWidth, r.Right - FMarginWidth, r.Bottom - FMarginWidth);
        r.Bottom = r.Top + FTitleBarHeight;
        Canvas->FillRect(r);
        Canvas->Pen()->SetColor(GetLighter(BckColor, 20));
        Canvas->MoveTo(r.Left, FMarginWidth);
        Canvas->LineTo(r.Right, FMarginWidth);
        DrawG(Canvas, _DEFAULT_SIGLAPOZ_, FMarginWidth, FSiglaQlvImgL);
        const int xr = FLunaNextCB->FRect.Right + 4;
        DrawG(Canvas, xr, FMarginWidth, FSiglaQlvImgR);
        const int wR = GWidth(FSiglaQlvImgR), wM = GWidth(FSiglaQlvImgM);
        int x = xr + wR;
        int rest = r.Right - x;
        // Fills the space right of the logo with the middle picture. With 100 pixels left, a right
        // piece of 30 and a middle piece of 25, the loop draws three and stops at 25 left, and the
        // call after it draws the fourth. The test for a width above zero also keeps the loop from
        // running forever.
        if (wM > 0) {
            while (rest > wR) {
                DrawG(Canvas, x, FMarginWidth, FSiglaQlvImgM);
                rest -= wM;
                x += wM;
            }
            DrawG(Canvas, x, FMarginWidth, FSiglaQlvImgM);
        }
        Canvas->Pen()->SetColor(GetDarker(BckColor, 10));
        Canvas->MoveTo(r.Left, r.Bottom - 1);
        Canvas->LineTo(r.Right, r.Bottom - 1);
    }
    auto wants = [&](TWhatToNCPaint m) { return all || FWhatToNCPaint.Contains(m); };
    auto alone = [&](TQlvTitleBarCombo* cb) {
        // In a partial repaint the bar has not been refilled, so the old text must be wiped first;
        // otherwise a shorter company or month name would leave the end of the previous one
        // visible.
        if (!all) {
            Canvas->Brush()->SetStyle(bsSolid);
            Canvas->Brush()->SetColor(BckColor);
            Canvas->FillRect(cb->FRect);
        }
    };
    if (wants(wtncpFirma)) {
        FFirmaCB->FTitleDisabled = !FActive;
        alone(FFirmaCB);
        // Document and service windows have no company selector. The month, its arrows and the
        // module switch are narrower still: they appear on the date and lists windows alone.
        if (FKind != mDocument && FKind != mService)
            FFirmaCB->Draw(Canvas);
    }
    const bool dateOrList = FKind == mDate || FKind == mListe;
    if (wants(wtncpLuna)) {
        FLunaCB->FTitleDisabled = !FActive;
        alone(FLunaCB);
        if (dateOrList)
            FLunaCB->Draw(Canvas);
    }
    if (wants(wtncpLunaPrev)) {
        FLunaPrevCB->FTitleDisabled = !FActive;
        if (dateOrList)
            FLunaPrevCB->Draw(Canvas);
    }
    if (wants(wtncpLunaNext)) {
        FLunaNextCB->FTitleDisabled = !FActive;
        if (dateOrList)
            FLunaNextCB->Draw(Canvas);
    }
    if (FKind == mDocument)
        FModulCB->FRelRight = FCloseBtn->FRelRight + FCloseBtn->FWidth + 10;
    if (wants(wtncpModul)) {
        FModulCB->FTitleDisabled = !FActive;
        FModulCB->SetEnabled(FActive);
        FModulCB->FWindowWidth = Width();
        if (dateOrList)
            FModulCB->Draw(Canvas);
    }
    // Document and lists windows show no minimize and maximize buttons; WMNCHitTest applies the
    // same rule, and the two must stay in step or an invisible button would react.
    if (FKind != mDocument && FKind != mListe) {
        for (auto [b, m] : {std::pair{FMinimizeBtn, wtncpMinimize}, std::pair{FMaximizeBtn, wtncpMaximize}})
            if (wants(m)) {
                b->FWindowWidth = Width();
                b->FTitleDisabled = !FActive;
                b->Draw(Canvas);
            }
    }
    if (wants(wtncpExit)) {
        FCloseBtn->SetEnabled(FActive);
        FCloseBtn->FWindowWidth = Width();
        FCloseBtn->Draw(Canvas);
    }
    // Back to everything, so that a repaint requested by the system, which marks no parts, draws
    // the complete bar.
    FWhatToNCPaint = {wtncpAll};
}

void TQlvMainWnd::Paint() { TForm::Paint(); }

// ---- setters

void TQlvMainWnd::TraceFirmaLuna() { MsgHolderTraceHeader(FirmaLabel.toUpper(), LunaLabel); }

void TQlvMainWnd::SetFirma(const String& Firma)
{
    // The name is kept twice: in the selector for painting, and in FirmaLabel for the trace
    // header, which must be stored before TraceFirmaLuna reads it. Removing wtncpAll and adding
    // one part limits the immediate repaint to the company selector. SetLuna does the same for the
    // month, without the trace.
    FFirmaCB->FActiveLabel = Firma;
    FirmaLabel = Firma;
    TraceFirmaLuna();
    FWhatToNCPaint.Exclude(wtncpAll);
    FWhatToNCPaint.Include(wtncpFirma);
    NCRepaint();
}

void TQlvMainWnd::SetLuna(const String& Luna)
{
    FLunaCB->FActiveLabel = Luna;
    LunaLabel = Luna;
    FWhatToNCPaint.Exclude(wtncpAll);
    FWhatToNCPaint.Include(wtncpLuna);
    NCRepaint();
}

void TQlvMainWnd::SwitchModul()
{
    FWhatToNCPaint.Exclude(wtncpAll);
    FWhatToNCPaint.Include(wtncpModul);
    NCRepaint();
}

void TQlvMainWnd::ClickFirma()
{
    // Entry point of the Ctrl+F shortcut; nothing happens when the selector is not active or no
    // handler is set. The mouse does not come this way: DispatchRelease raises the same event
    // directly. The other Click methods follow the same pattern.
    if (FFirmaCB->FActive && OnClickCombo)
        OnClickCombo(this, ctFirma);
}
void TQlvMainWnd::ClickLuna()
{
    if (FLunaCB->FActive && OnClickCombo)
        OnClickCombo(this, ctLuna);
}
void TQlvMainWnd::ClickLunaP()
{
    if (FLunaCB->FActive && OnClickCombo)
        OnClickCombo(this, ctLunaPrev);
}
void TQlvMainWnd::ClickLunaU()
{
    if (FLunaCB->FActive && OnClickCombo)
        OnClickCombo(this, ctLunaNext);
}
void TQlvMainWnd::ClickModul()
{
    if (FModulCB->FActive && OnClickCombo)
        OnClickCombo(this, ctModul);
}

TRect TQlvMainWnd::GetItemBoundRect(TItemBoundRect Item) const
{
    // Results are in screen coordinates, as the hit test needs them. The selectors are stored
    // relative to the bar's corner, the buttons and the module switch relative to the window's
    // right edge. With Left 100, a margin of 1 and a selector starting at 205, the rectangle
    // begins at 306.
    TRect bar(Left() + FMarginWidth, Top() + FMarginWidth, Left() + Width() - FMarginWidth, 0);
    bar.Bottom = bar.Top + FTitleBarHeight;
    const int ox = Left() + Width(), oy = Top();
    switch (Item) {
    case ibrTitleBar: return bar;
    case ibrMin: return Offset(FMinimizeBtn->GetBoundingRect(), ox, oy);
    case ibrMax: return Offset(FMaximizeBtn->GetBoundingRect(), ox, oy);
    case ibrExit: return Offset(FCloseBtn->GetBoundingRect(), ox, oy);
    case ibrFirma: return Offset(FFirmaCB->FRect, bar.Left, bar.Top);
    case ibrLuna: return Offset(FLunaCB->FRect, bar.Left, bar.Top);
    case ibrLunaPrev: return Offset(FLunaPrevCB->FRect, bar.Left, bar.Top);
    case ibrLunaNext: return Offset(FLunaNextCB->FRect, bar.Left, bar.Top);
    case ibrModul: return Offset(FModulCB->GetBoundingRect(), ox, oy);
    }
    return bar;
}

TRect TQlvMainWnd::GetComboRect(TComboType Combo) const
{
    // Indexed by the number of the combo type, so the order here has to follow the declaration of
    // TComboType, and a new type needs an entry.
    static const TItemBoundRect map[] = {ibrFirma, ibrLuna, ibrLunaPrev, ibrLunaNext, ibrModul};
    return GetItemBoundRect(map[int(Combo)]);
}

void TQlvMainWnd::SynchronizePos(TQlvMainWnd* Vevoza)
{
    if (Vevoza)
        SetBounds(Vevoza->Left(), Vevoza->Top(), Vevoza->Width(), Vevoza->Height());
}

TForm* TQlvMainWnd::GetPrevGraf()
{
    // Created on first request and then kept. As long as no creator function has been registered
    // the result is null, so callers have to be ready for that. The destructor deletes this
    // window.
    if (!FPrevGraf && Qlv_CreateChartPrintPreview)
        FPrevGraf = Qlv_CreateChartPrintPreview(this);
    return FPrevGraf;
}

TForm* TQlvMainWnd::GetExpGraf()
{
    if (!FExpGraf && Qlv_CreateChartExport)
        FExpGraf = Qlv_CreateChartExport(this);
    return FExpGraf;
}

// ---- window messages

void TQlvMainWnd::WndProc(TMessage& Message)
{
    // While the window is being destroyed, messages go straight to the base class, because the
    // handling below relies on state that is already being taken apart.
    if (FDestroying || ComponentState().Contains(csDestroying)) {
        TForm::WndProc(Message);
        return;
    }
    if (Message.Msg == WM_NCHITTEST) {
        const auto x = std::uint16_t(Message.LParam & 0xFFFF), y = std::uint16_t((Message.LParam >> 16) & 0xFFFF);
        if (x < FMarginWidth || y < FMarginWidth) {
            Message.Result = HTTRANSPARENT;
            return;
        }
    }
    if (Message.Msg == WM_SETCURSOR) {
        const UINT mouse = Message.LParamHi();
        if (mouse == WM_RBUTTONDOWN && !SkipColors)
            return;
        if (!ComponentState().Contains(csDesigning) && (mouse == WM_RBUTTONDOWN || mouse == WM_LBUTTONDOWN)) {
            // A click here while another form is active can answer that form. A right press on a
            // message box posts Enter to it, and a press of either button with a list dialog in
            // front posts Escape. The click is then used up and does not reach the normal
            // handling.
            TCustomForm* af = Screen ? Screen->ActiveForm() : nullptr;
            // The popup menu may open by itself when this window is the active one; behind another
            // form it stays closed.
            if (mouse == WM_RBUTTONDOWN && PopupMenu())
                PopupMenu()->SetAutoPopup(af == this);
            if (af && af != this) {
                const String cn = af->ClassName();
                const bool msgForm = cn == "TMessageForm" || dynamic_cast<TQlvMessageForm*>(af);
                const bool listDlg = QlvIsClass(af, "TQlvListDialogFrm");
                if ((mouse == WM_RBUTTONDOWN && msgForm) || listDlg) {
                    PostMessage(af->Handle(), WM_KEYDOWN, msgForm ? VK_RETURN : VK_ESCAPE, 0);
                    Message.Result = -1;
                    return;
                }
            }
        }
    }
    TForm::WndProc(Message);
}

void TQlvMainWnd::WMNCCalcSize(TMessage& Message)
{
    TForm::Dispatch(Message);
    if (WindowState() == wsMinimized) {
        Message.Result = 0;
        return;
    }
    // Reserves the band for the painted title bar by shrinking the client rectangle: the top moves
    // down by the bar height plus one, the other three sides in by one. With a bar of 46, a window
    // from 0 to 700 gets a client area from 47 to 699. In the design tool 27 pixels are given back
    // at the top.
    auto* p = reinterpret_cast<TNCCalcSizeParams*>(Message.LParam);
    if (p) {
        p->rgrc[0].Top += FTitleBarHeight + 1;
        if (ComponentState().Contains(csDesigning))
            p->rgrc[0].Top -= 27;
        p->rgrc[0].Bottom -= 1;
        p->rgrc[0].Left += 1;
        p->rgrc[0].Right -= 1;
    }
    Message.Result = 0;
}

void TQlvMainWnd::TryPart(bool& Active, const TRect& R, const TPoint& P, TWhatToNCPaint Member, int Code,
                          LRESULT& Result)
{
    // Updates one part's active flag and, if the pointer is inside, replaces the hit code;
    // outside, Result keeps what an earlier call or the default put there. The part is marked for
    // repainting when its state has changed, and the next frame painting picks the mark up.
    const bool was = Active;
    Active = false;
    if (R.Contains(P)) {
        Active = true;
        Result = Code;
    }
    if (was != Active) {
        FWhatToNCPaint.Include(Member);
        FWhatToNCPaint.Exclude(wtncpAll);
    }
}

void TQlvMainWnd::WMNCHitTest(TMessage& Message)
{
    TForm::Dispatch(Message);
    if (WindowState() == wsMinimized)
        return;
    const TPoint p(SmallLo(Message.LParam), SmallHi(Message.LParam));
    const TRect bar = GetItemBoundRect(ibrTitleBar);
    // In translation mode the logo becomes a zone of its own, tested before the title bar that
    // contains it; a right press there opens the translation through WMSetCursor.
    if (Qlv_TradControls) {
        TRect logo = bar;
        logo.Right = logo.Left + GWidth(FSiglaQlvImgL);
        if (logo.Contains(p)) {
            Message.Result = HTTRADUCERE;
            return;
        }
    }
    if (bar.Contains(p)) {
        // A point on the bar that hits no part remains HTCAPTION, which lets Windows move the
        // window by it. The selectors and the module switch are tried only while this window is
        // the active form, so they do not react behind a dialog; the close button is tried
        // regardless.
        LRESULT r = HTCAPTION;
        TryPart(FCloseBtn->FActive, GetItemBoundRect(ibrExit), p, wtncpExit, HTEXIT, r);
        if (FKind != mDocument) {
            if (FKind != mListe) {
                TryPart(FMinimizeBtn->FActive, GetItemBoundRect(ibrMin), p, wtncpMinimize, HTMINIMIZE, r);
                TryPart(FMaximizeBtn->FActive, GetItemBoundRect(ibrMax), p, wtncpMaximize, HTMAXIMIZE, r);
            }
            if (Screen && Screen->ActiveForm() == this) {
                if (FKind != mService) {
                    TryPart(FFirmaCB->FActive, GetItemBoundRect(ibrFirma), p, wtncpFirma, HTFIRMA, r);
                    TryPart(FLunaCB->FActive, GetItemBoundRect(ibrLuna), p, wtncpLuna, HTLUNA, r);
                    TryPart(FLunaNextCB->FActive, GetItemBoundRect(ibrLunaNext), p, wtncpLunaNext, HTLUNANEXT, r);
                    TryPart(FLunaPrevCB->FActive, GetItemBoundRect(ibrLunaPrev), p, wtncpLunaPrev, HTLUNAPREV, r);
                }
                TryPart(FModulCB->FActive, GetItemBoundRect(ibrModul), p, wtncpModul, HTMODUL, r);
            }
        }
        Message.Result = r;
        return;
    }
    if (BorderStyle() == bsSizeable || BorderStyle() == bsSizeToolWin) {
        const TRect b = BoundsRect();
        // Builds a ring 7 pixels to either side of the edge. For a window whose right edge is at
        // 900, the right zone runs from 893 up to 907. Just the right and bottom edges and their
        // shared corner get a code here; points on the left or top keep the base class's answer.
        const TRect B(b.Left - 7, b.Top - 7, b.Right + 7, b.Bottom + 7), C(b.Left + 7, b.Top + 7, b.Right - 7, b.Bottom - 7);
        if (B.Contains(p) && !C.Contains(p)) {
            const bool below = p.Y >= C.Bottom, right = p.X >= C.Right;
            if (below && right)
                Message.Result = HTBOTTOMRIGHT;
            else if (below)
                Message.Result = HTBOTTOM;
            else if (right)
                Message.Result = HTRIGHT;
        }
    }
}

void TQlvMainWnd::DispatchRelease(int HitCode)
{
    // The handlers may open dialogs and so process messages while this call is still running. The
    // flag makes WMSetCursor ignore a second release meanwhile, and the main controls are disabled
    // until the handler is done.
    WMSetCursorInProgress = true;
    DisableMainControls(true);
    try {
        auto raise = [&](TComboType t) {
            if (OnClickCombo)
                OnClickCombo(this, t);
        };
        switch (HitCode) {
        case HTFIRMA: raise(ctFirma); break;
        case HTLUNA: raise(ctLuna); break;
        case HTLUNANEXT: raise(ctLunaNext); break;
        case HTLUNAPREV: raise(ctLunaPrev); break;
        case HTMODUL: raise(ctModul); break;
        case HTEXIT:
            // The children are closed before the window itself, except in a TQlvListeDoc, which
            // leaves its children alone here.
            if (ClassName() != "TQlvListeDoc")
                CloseAllChildren();
            Perform(WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case HTMINIMIZE: Perform(WM_SYSCOMMAND, SC_MINIMIZE, 0); break;
        case HTMAXIMIZE: Perform(WM_SYSCOMMAND, SC_MAXIMIZE, 0); break;
        default: break;
        }
    } catch (...) {
        // Puts the state back before the exception goes on. LBUTTONDOWN is cleared here because
        // the line in WMSetCursor that normally does so is skipped by the throw.
        WMSetCursorInProgress = false;
        if (!FDestroying)
            DisableMainControls(false);
        LBUTTONDOWN = false;
        throw;
    }
    WMSetCursorInProgress = false;
    if (!FDestroying)
        DisableMainControls(false);
}

void TQlvMainWnd::WMSetCursor(TMessage& Message)
{
    if (HWND(Message.WParam) == Handle()) {
        // The low half of the parameter holds the hit code and the high half the mouse message. A
        // press sets LBUTTONDOWN when the code lies between HTFIRMA and HTMODUL, so a new
        // clickable part needs a code within that range. The action is chosen by the part under
        // the pointer at the release, not at the press.
        const int code = SmallLo(Message.LParam);
        const UINT mouse = Message.LParamHi();
        const bool active = Screen && Screen->ActiveForm() == this;
        if (mouse == WM_RBUTTONDOWN && Qlv_TradControls && active && code == HTTRADUCERE)
            QlvExecTraducere(this);
        else if (mouse == WM_LBUTTONDOWN) {
            LBUTTONDOWN = active && code >= HTFIRMA && code <= HTMODUL;
        } else if (mouse == WM_LBUTTONUP && LBUTTONDOWN && !WMSetCursorInProgress) {
            DispatchRelease(code);
            LBUTTONDOWN = false;
            // The handler may have begun destroying the window, for example through the close
            // button; the message is then not passed on.
            if (FDestroying)
                return;
        }
    }
    TForm::Dispatch(Message);
}

void TQlvMainWnd::WMNCPaint(TMessage& Message)
{
    TForm::Dispatch(Message);
    if (WindowState() == wsMinimized)
        return;
    FActive = Screen && Screen->ActiveForm() == this;
    DrawFrame();
}

void TQlvMainWnd::WMNCActivate(TMessage& Message)
{
    TForm::Dispatch(Message);
    if (WindowState() == wsMinimized)
        return;
    // Here the message itself tells whether the window is becoming active, while WMNCPaint has to
    // ask the screen for the active form. Either way DrawFrame follows, since the parts look
    // different on an inactive window.
    FActive = Message.WParam != 0;
    DrawFrame();
}

void TQlvMainWnd::WMGetMinMaxInfo(TMessage& Message)
{
    TForm::Dispatch(Message);
    // The platform keeps no min-max structure: the minimum size goes to the constraints.
    TSizeConstraints* c = Constraints();
    const int minW = 2 * FMarginWidth + (-FModulCB->FRelRight) + _DEFAULT_COMBO_SPACE_ + FMinimizeBtn->FRelRight +
                     FMinimizeBtn->FWidth;
    c->SetMinWidth(std::max(0, minW));
    // Height enough for the frame and the bar: with a margin of 1 and a bar of 46 the minimum is
    // 48. The width is clamped at zero because its sum contains a subtraction.
    c->SetMinHeight(2 * FMarginWidth + FTitleBarHeight);
    Message.Result = 0;
}

void TQlvMainWnd::WMWindowPosChanged(TMessage& Message)
{
    TForm::Dispatch(Message);
    // A window whose top has gone above the screen is maximized instead; the rest is skipped.
    if (Top() < 0) {
        SetWindowState(wsMaximized);
        return;
    }
    // the lists window takes the main window along (the layer tells a window only after it moved)
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    if (FKind == mListe && Visible() && Screen && Screen->ActiveForm() == this && main && main != this &&
        (main->Left() != Left() || main->Top() != Top() || main->Width() != Width() || main->Height() != Height()))
        main->SetBounds(Left(), Top(), Width(), Height());
    NCRepaint();
}

void TQlvMainWnd::WMSize(TMessage& Message)
{
    TForm::Dispatch(Message);
    FMaxRightChild = ClientWidth();
    FMaxBottomChild = ClientHeight();
}

void TQlvMainWnd::WMMove(TMessage&) {}

void TQlvMainWnd::WMEraseBkgnd(TMessage& Message)
{
    auto* canvas = reinterpret_cast<TCanvas*>(Message.WParam);
    // The parameter carries a canvas on this platform. Answering 1 reports the background as done,
    // so no default fill follows to flicker over the picture or gradient.
    if (canvas)
        PaintBackground(canvas);
    Message.Result = 1;
}

void TQlvMainWnd::WMNCLButtonDblClk(TMessage& Message)
{
    // Only the free area of the bar toggles between maximized and normal; a double-click on a part
    // or a border goes to the base class. If the owner is a main window too, its left edge is then
    // aligned with this one, so both stay on the same monitor.
    if (int(Message.WParam) != HTCAPTION) {
        TForm::Dispatch(Message);
        return;
    }
    SetWindowState(WindowState() == wsMaximized ? wsNormal : wsMaximized);
    if (!ComponentState().Contains(csDesigning))
        if (auto* o = dynamic_cast<TQlvMainWnd*>(Owner()); o && o->Left() != Left())
            o->SetLeft(Left());
}

void TQlvMainWnd::WMMouseMove(TMessage& Message)
{
    // Mouse moves reach this handler when the pointer is over the client area, so it has left the
    // title bar. The highlight of the close button and the module switch is dropped here, as no
    // further hit test on the bar would do it.
    if (FCloseBtn->FActive) {
        FCloseBtn->SetActive(false);
        FWhatToNCPaint.Exclude(wtncpAll);
        FWhatToNCPaint.Include(wtncpExit);
        DrawFrame();
    }
    if (FModulCB->FActive) {
        FModulCB->SetActive(false);
        FWhatToNCPaint.Exclude(wtncpAll);
        FWhatToNCPaint.Include(wtncpModul);
        DrawFrame();
    }
    // A drag to the left or upwards gives negative sizes: started at 300 with the pointer at 250,
    // FBandWidth is -50 while the visible band stays 1 pixel wide. MouseUp passes the signed
    // values on, so the selection still learns the direction.
    if (FResizeCursor) {
        // the band keeps the drag's signed size; the control itself cannot be less than empty
        FBandWidth = SmallLo(Message.LParam) - FResizeCursor->Left();
        FBandHeight = SmallHi(Message.LParam) - FResizeCursor->Top();
        FResizeCursor->SetWidth(std::max(1, FBandWidth));
        FResizeCursor->SetHeight(std::max(1, FBandHeight));
        FResizeCursor->Invalidate();
    }
}

void TQlvMainWnd::WMEnable(TMessage& Message)
{
    if (!Botoane || Botoane->Count() == 0 || SkipBotoane)
        return;
    // Disabling the window stores each button's state and then greys it; enabling brings the
    // stored state back, so a button that was off before stays off. The list is filled by
    // SolveComponents.
    if (Message.WParam != 0) {
        for (int i = 0; i < Botoane->Count(); ++i)
            if (TControl* b = Botoane->GetButton(i))
                b->SetEnabled(Botoane->GetEnabled(i));
    } else {
        for (int i = 0; i < Botoane->Count(); ++i)
            if (TControl* b = Botoane->GetButton(i)) {
                Botoane->SetEnabled(i, b->Enabled());
                b->SetEnabled(false);
            }
    }
    TForm::Dispatch(Message);
}

// ---- child windows

TRect TQlvMainWnd::GetChildrenRect()
{
    TRect r = ClientRect();
    // The area left for child windows, between the speed buttons and the status bar and to the
    // right of the menu tree. The pieces are computed anew on each call, so a tree just docked or
    // removed is taken into account.
    r.Top = GetChildrenTop();
    r.Left = GetChildrenLeft();
    r.Right = GetChildrenRight();
    r.Bottom = GetChildrenBott();
    return r;
}

int TQlvMainWnd::GetChildrenTop() { return PSpeedBtns ? PSpeedBtns->Top() + PSpeedBtns->Height() : 0; }
int TQlvMainWnd::GetChildrenBott() { return PStatusBar ? PStatusBar->Top() : 0; }
int TQlvMainWnd::GetChildrenRight() { return Width() - 5; }

int TQlvMainWnd::GetChildrenLeft()
{
    // Besides returning the left limit, this updates FMinLeftChild and FMinTopChild. A tree docked
    // in this window decides both: at left 48 with width 250 the children start at 302, 4 pixels
    // being kept free. Without it the speed panels decide.
    FMinLeftChild = 0;
    TCustomPanel* tree = MenuTreeHolder ? MenuTreeHolder->PMenuTree : nullptr;
    if (tree && tree->Parent() == this) {
        FMinTopChild = tree->Top();
        FMinLeftChild = tree->Left() + tree->Width() + 4;
    } else {
        if (PSpeedBtns)
            FMinTopChild = PSpeedBtns->Top() + PSpeedBtns->Height() + 1;
        if (PSpeedLeftBtns)
            FMinLeftChild = PSpeedLeftBtns->Width() + 1;
    }
    return FMinLeftChild;
}

void TQlvMainWnd::AddChild(TForm* AForm)
{
    if (!FChilds || !AForm)
        return;
    // Forms that are not title forms are not managed: they are neither listed nor moved. A form
    // already in the list keeps its cascade position and is just checked against the limits below.
    auto* titled = dynamic_cast<TQlvTitleForm*>(AForm);
    if (!titled)
        return;
    const TRect R = GetChildrenRect();
    if (std::find(FChilds->begin(), FChilds->end(), AForm) == FChilds->end()) {
        FChilds->push_back(AForm);
        const int n = int(FChilds->size()), m = GetMinimizedCount();
        // Cascades the new child, without counting minimized ones. For the third child with none
        // minimized the step is (3 - 0 - 1) * 20 = 40 pixels to the right and down from the first.
        AForm->SetLeft(K_ChildrenLeft + R.Left + (n - m - 1) * K_ChildrenIndent);
        AForm->SetTop(K_ChildrenLeft + R.Top + 5 + (n - m - 1) * K_ChildrenIndent);
    }
    if (!ComponentState().Contains(csDesigning) && Screen) {
        const int sw = Screen->Width();
        // A child that landed beyond the primary screen's edge is shifted by one screen width, in
        // a direction chosen from where this window and the child are.
        if (AForm->Left() < 0 || AForm->Left() > sw) {
            int dx;
            if (Left() < 0)
                dx = -sw;
            else if (AForm->Left() < 0)
                dx = sw;
            else if (Left() < sw)
                dx = -sw;
            else
                dx = sw;
            AForm->SetLeft(AForm->Left() + dx);
        }
    }
    // Shortens a child that reaches below the status bar. If its top is already past the limit, so
    // that no height would remain, it becomes 100 pixels high and is moved up to end at the limit.
    if (AForm->Top() + AForm->Height() > R.Bottom) {
        AForm->SetHeight(R.Bottom - AForm->Top());
        if (R.Bottom - AForm->Top() < 0) {
            AForm->SetHeight(100);
            AForm->SetTop(R.Bottom - 100);
        }
    }
    // The child remembers its position after these corrections, not the one it was first given.
    titled->BufTop = AForm->Top();
    titled->BufLeft = AForm->Left();
}

void TQlvMainWnd::RemoveChild(TForm* AForm)
{
    if (!FChilds)
        return;
    // Removing a form that is not listed does no harm. Afterwards the last entry, the child
    // registered most recently, gets the focus if it can take it, unless this window is being
    // destroyed.
    FChilds->erase(std::remove(FChilds->begin(), FChilds->end(), AForm), FChilds->end());
    if (!FChilds->empty() && !FDestroying) {
        TForm* next = FChilds->back();
        if (next && next->CanFocus())
            next->SetFocus();
    }
}

// -1 says the list is gone, which differs from an empty list: the keyboard shortcuts ask for
// exactly 0, so they stay off in that state.
int TQlvMainWnd::GetChildCount() const { return FChilds ? int(FChilds->size()) : -1; }

TForm* TQlvMainWnd::GetChild(int Index) const
{
    if (!FChilds || Index < 0 || Index >= int(FChilds->size()))
        return nullptr;
    return (*FChilds)[std::size_t(Index)];
}

void TQlvMainWnd::CloseAllChildren()
{
    if (!FChilds)
        return;
    // The front entry is taken each time because a child removes itself from the list on closing,
    // so an index would skip every second one. The count taken beforehand bounds the loop, even if
    // closing a child opens another.
    const std::size_t n = FChilds->size();
    for (std::size_t i = 0; i < n && !FChilds->empty(); ++i) {
        TForm* f = FChilds->front();
        try {
            f->Close();
        } catch (...) {
            qlvdata::TraceIgnoredError("CloseAllChildren ");
        }
        // a child that did not unregister itself (its close failed) is passed over
        if (!FChilds->empty() && FChilds->front() == f)
            FChilds->erase(FChilds->begin());
    }
    FChilds->clear();
    if (Application)
        Application->ProcessMessages();
}

void TQlvMainWnd::InvalidateAllChildren()
{
    if (!FChilds)
        return;
    for (TForm* f : *FChilds)
        try {
            if (auto* t = dynamic_cast<TQlvTitleForm*>(f))
                t->Invalidate();
        } catch (...) {
            qlvdata::TraceIgnoredError("InvalidateAllChildren ");
        }
    if (Application)
        Application->ProcessMessages();
}

void TQlvMainWnd::ApplyViewsDesign()
{
    if (!FChilds)
        return;
    // Walks a copy of the list, so that a child registering or leaving while its design is applied
    // cannot invalidate the loop.
    for (TForm* f : std::vector<TForm*>(*FChilds))
        try {
            if (auto* s = dynamic_cast<TQlvSFormExt*>(f)) {
                s->ApplyDesign();
                s->Invalidate();
            }
        } catch (...) {
            // one child's design failing leaves the others theirs
            qlvdata::TraceIgnoredError("ApplyViewsDesign " + f->Name());
        }
}

void TQlvMainWnd::DblClick()
{
    // Lets MouseDown recognise the press belonging to a double-click, which would otherwise start
    // a selection band.
    FDblClick = true;
    TForm::DblClick();
}

void TQlvMainWnd::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FDblClick) {
        FDblClick = false; // the press that came with a double-click
        return;
    }
    if (Button != mbRight) {
        // A band starts when there is a board object at edit level 0; otherwise the press is just
        // passed on. Any band left from before is deleted first, so there is one at a time.
        FInSelect = ABO_Obj && ABO_Obj->EditLevel() == 0;
        if (FInSelect) {
            delete FResizeCursor;
            FResizeCursor = new TQlvResizeCursor(this);
            FResizeCursor->SetParent(this);
            // the band never takes the mouse: the drag stays the window's
            FResizeCursor->SetEnabled(false);
            FResizeCursor->SetABOObj(ABO_Obj);
            FResizeCursor->SetIsShadow(false);
            FResizeCursor->SetFColor(clBlack);
            FResizeCursor->is3D = false;
            FResizeCursor->SetShape(tsFrame);
            FResizeCursor->SetAllowResize(true);
            FResizeCursor->SetBounds(X, Y, 1, 1);
            FResizeCursor->SetFDown(true);
            FResizeCursor->OldPoint = TPoint(X, Y);
            FResizeCursor->BringToFront();
            FResizeCursor->Invalidate();
        } else
            FResizeCursor = nullptr;
    }
    TForm::MouseDown(Button, Shift, X, Y);
    FDblClick = false;
}

void TQlvMainWnd::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TForm::MouseUp(Button, Shift, X, Y);
    if (FResizeCursor) {
        // The selection gets the position of the band but the signed sizes of the drag. They are
        // set back to 1 afterwards, so that a click without movement counts as one pixel.
        if (ABO_Obj)
            ABO_Obj->SelectItems(FResizeCursor->Left(), FResizeCursor->Top(), FBandWidth, FBandHeight);
        delete FResizeCursor;
        FResizeCursor = nullptr;
    }
    FBandWidth = FBandHeight = 1;
    FInSelect = false;
}

// ---- actions and buttons

void TQlvMainWnd::GetButtons()
{
    // Runs once, on the first call after Loaded. A second pass with collecting on would add the
    // captions and the buttons to their lists again.
    if (Botoane && PrimaData) {
        SolveComponents(true, nullptr);
        PrimaData = false;
    }
}

void TQlvMainWnd::DisableMainControls(bool Disabled)
{
    // Disabling stores each control's state and enabling restores it, so the calls have to come in
    // pairs: a second disabling in a row would store "off" for everything, and the restore would
    // leave the controls off.
    auto one = [&](TControl* c, bool& saved) {
        if (!c)
            return;
        if (Disabled) {
            saved = c->Enabled();
            c->SetEnabled(false);
        } else
            c->SetEnabled(saved);
    };
    one(FMenuTabCtrl, FMenuTabCtrlEnabled);
    one(PQuickBtns, PQuickBtnsEnabled);
    one(PSpeedBtns, PSpeedBtnsEnabled);
    one(SearchAction, SearchActionEnabled);
    one(PInfo, PInfoEnabled);
    one(PStatusBar, PStatusBarEnabled);
}

void TQlvMainWnd::EnableSpeedBtns(TWinControl* Panel, bool Valid, bool Tip)
{
    if (!Panel)
        return;
    for (int i = 0; i < Panel->ControlCount(); ++i) {
        auto* b = dynamic_cast<TQlvTouchButton*>(Panel->Controls(i));
        if (!b)
            continue;
        // A button without an action is dead and stays disabled, unless its tag is -1, which marks
        // one that works by itself. Tip chooses the dimension that is fixed at 44: the height in a
        // column, the width in a row.
        b->SetEnabled(Valid && (b->Tag() == -1 || b->Action()));
        if (Tip)
            b->SetHeight(44);
        else
            b->SetWidth(44);
        if (b->Tag() == -1 && b->Action())
            if (auto* a = dynamic_cast<TCustomAction*>(b->Action())) {
                b->SetHint(a->Caption());
                b->SetShowHint(true);
            }
    }
}

void TQlvMainWnd::ArataBtnInactive(TPopupMenu* Popup)
{
    auto* src = Popup ? dynamic_cast<TControl*>(Popup->PopupComponent()) : nullptr;
    TWinControl* panel = src ? src->Parent() : nullptr;
    if (!panel)
        return;
    int right = 5, bottom = 5;
    for (int i = 0; i < panel->ControlCount(); ++i) {
        auto* b = dynamic_cast<TQlvTouchButton*>(panel->Controls(i));
        if (!b)
            continue;
        // Makes the unassigned buttons visible for setup: they turn reddish, and their former
        // colour is kept as a decimal number in the hint. All touch buttons are enabled so that
        // they can be clicked.
        if (b->Tag() != -1 && !b->Action()) {
            b->SetHint(QString::number(b->Color()));
            b->SetColor(0xAFB1E2);
            b->LightColor = 0;
        }
        b->SetEnabled(true);
        // Tracks the furthest edges so that the panel can be opened to show each button; one at
        // 100 with width 44 asks for 144. The minimum is 5 for a panel without such buttons.
        right = std::max(right, b->Left() + b->Width());
        bottom = std::max(bottom, b->Top() + b->Height());
    }
    if (panel->Align() == alLeft)
        panel->SetWidth(right);
    else
        panel->SetHeight(bottom);
}

void TQlvMainWnd::AscundeBtnInactive(TPopupMenu* Popup)
{
    auto* b = Popup ? dynamic_cast<TQlvTouchButton*>(Popup->PopupComponent()) : nullptr;
    // A button aligned left belongs to a row, so its width is the one fixed; in a column it is the
    // height. EnableSpeedBtns then disables the unassigned buttons again.
    if (b && dynamic_cast<TCustomPanel*>(b->Parent()))
        EnableSpeedBtns(b->Parent(), true, b->Align() != alLeft);
}

void TQlvMainWnd::RezolvaActiuniPG()
{
    if (!Qlv_TestViews || !MainActionManager)
        return;
    for (int i = 0; i < MainActionManager->ActionCount(); ++i) {
        TCustomAction* a = MainActionManager->Actions(i);
        a->SetEnabled(true);
        String c = a->Caption();
        // The ellipsis is cut first, then everything up to the first remaining dot: "12.Orders..."
        // becomes "12.Orders" and then "Orders". In the opposite order a caption without a number,
        // "Orders...", would be cut at its ellipsis and leave just dots.
        const int e = Pos("...", c);
        if (e > 0)
            c = Copy(c, 1, e - 1);
        const int d = Pos(".", c);
        if (d > 0)
            c = Copy(c, d + 1);
        a->SetCaption(sMarkUntested + c);
    }
    const String file = IncludeTrailingPathDelimiter(Qlv_PGActionsPath) + "PGActions" +
                        (FKind == mListe ? "LST" : "") + ".txt";
    if (!FileExists(file))
        return;
    TStringList lines;
    try {
        lines.LoadFromFile(file);
    } catch (...) {
        return;
    }
    for (int i = 0; i < lines.Count(); ++i) {
        const String line = lines[i];
        // A line has the form prefix[key]suffix, and lines without both brackets are skipped. "OK
        // [ActSave] v2" gives the prefix "OK ", the key "ActSave" and the suffix " v2". In a lists
        // window the key is the action's tag number, elsewhere its name.
        const int o = Pos("[", line), c = o > 0 ? PosEx("]", line, o) : 0;
        if (o == 0 || c == 0)
            continue;
        const String prefix = Copy(line, 1, o - 1), key = Copy(line, o + 1, c - o - 1), suffix = Copy(line, c + 1);
        TAction* a = nullptr;
        if (FKind == mListe) {
            bool ok = false;
            const int tag = key.toInt(&ok);
            if (ok)
                a = GetActionByTag(tag);
        } else
            a = GetActionByName(key);
        // Replaces the untested mark set above by the prefix. The copy drops as many characters as
        // the mark has, whatever they are, so an action should occur once in the file.
        if (a)
            a->SetCaption(prefix + Copy(a->Caption(), Length(sMarkUntested) + 1) + suffix);
    }
}

// ---- translation

std::vector<TCustomActionBar*> TQlvMainWnd::ActionBars() const
{
    std::vector<TCustomActionBar*> bars;
    if (!MainActionManager)
        return bars;
    // Looks at the direct components of the window, not at those nested deeper. The order is that
    // of the component list, and the tree builders match bar number i with tab page number i, so
    // pages and bars have to be created in the same order.
    std::function<void(TComponent*)> walk = [&](TComponent* o) {
        for (int i = 0; i < o->ComponentCount(); ++i) {
            TComponent* c = o->Components(i);
            if (auto* b = dynamic_cast<TCustomActionBar*>(c); b && b->ActionManager() == MainActionManager)
                bars.push_back(b);
        }
    };
    walk(const_cast<TQlvMainWnd*>(this));
    return bars;
}

void TQlvMainWnd::TranslateMenuItem(TActionClientItem* Item)
{
    // The lookup uses the original caption, found by the item's address, and not the present one,
    // so an item already translated can be translated again. The item must have been registered by
    // SolveComponents beforehand, and CurrentReaderT must be set; TranslateOne tests the latter.
    const String id = QString::number(quintptr(Item));
    const String orig = MenuOrigItems ? MenuOrigItems->Values(id) : String();
    Item->SetCaption(CurrentReaderT->ReadValue("Item." + orig, 1, orig));
}

void TQlvMainWnd::TranslateOne(TComponent* C)
{
    if (!CurrentReaderT || !C)
        return;
    // Texts are found by component name: field 1 is the caption and, for buttons, field 2 the
    // hint. The present text is passed as default, so a component without an entry keeps what it
    // shows.
    const String n = C->Name();
    if (auto* l = dynamic_cast<TCustomLabel*>(C))
        l->SetCaption(CurrentReaderT->ReadValue(n, 1, l->Caption()));
    else if (auto* b = dynamic_cast<TButton*>(C)) {
        b->SetCaption(CurrentReaderT->ReadValue(n, 1, b->Caption()));
        b->SetHint(CurrentReaderT->ReadValue(n, 2, b->Hint()));
    } else if (auto* t = dynamic_cast<TQlvTabSheet*>(C))
        t->SetCaption(CurrentReaderT->ReadValue(n, 1, t->Caption()));
    else if (auto* a = dynamic_cast<TCustomAction*>(C))
        a->SetCaption(CurrentReaderT->ReadValue(n, 1, a->Caption()));
    else if (auto* m = dynamic_cast<TActionManager*>(C)) {
        for (TCustomActionBar* bar : ActionBars()) {
            if (bar->ActionManager() != m)
                continue;
            for (int j = 0; j < bar->Items()->Count(); ++j) {
                TActionClientItem* it = bar->Items()->Items(j);
                TranslateMenuItem(it);
                if (!it->HasItems())
                    continue;
                for (int k = 0; k < it->Items()->Count(); ++k) {
                    TActionClientItem* sub = it->Items()->Items(k);
                    // A sub-item showing its action's caption is left alone, because that action
                    // is a component of its own and gets its translation there. Ampersands are
                    // left out of the comparison, since a shortcut letter may be marked on one
                    // side and not on the other.
                    auto* act = dynamic_cast<TCustomAction*>(sub->Action());
                    if (act && WithoutFirstAmp(act->Caption()) == WithoutFirstAmp(sub->Caption()))
                        continue; // the action carries the translation
                    TranslateMenuItem(sub);
                }
            }
        }
    }
}

void TQlvMainWnd::SolveComponents(bool ButtonsTo, TComponent* aCompon)
{
    CurrentReaderT = nullptr;
    // Two jobs share one pass. With ButtonsTo the original captions and the button states are
    // collected; with a second language on, the components are translated. Given aCompon, just
    // that one is translated and nothing is collected.
    const bool on = !ComponentState().Contains(csDesigning) && Qlv_AltaLimba;
    if (on)
        CurrentReaderT = QlvGetTranslationReader(Name());
    auto release = [&] {
        if (CurrentReaderT)
            QlvReleaseTranslationReader();
        CurrentReaderT = nullptr;
    };
    try {
        if (aCompon) {
            if (on)
                TranslateOne(aCompon);
        } else {
            for (int i = 0; i < ComponentCount(); ++i) {
                TComponent* c = Components(i);
                if (ButtonsTo)
                    if (auto* m = dynamic_cast<TActionManager*>(c)) {
                        // Set before ActionBars is called, as that method filters by it. The
                        // originals are stored ahead of TranslateOne in the same turn of the loop;
                        // the other way round, translated captions would be taken for originals.
                        MainActionManager = m;
                        for (TCustomActionBar* bar : ActionBars())
                            for (int j = 0; j < bar->Items()->Count(); ++j) {
                                TActionClientItem* it = bar->Items()->Items(j);
                                MenuOrigItems->Add(QString::number(quintptr(it)) + "=" + WithoutAmps(it->Caption()));
                                if (it->HasItems())
                                    for (int k = 0; k < it->Items()->Count(); ++k) {
                                        TActionClientItem* sub = it->Items()->Items(k);
                                        // Sub-items with an action are not recorded; their text
                                        // normally comes from the action.
                                        if (!sub->Action())
                                            MenuOrigItems->Add(QString::number(quintptr(sub)) + "=" +
                                                               WithoutAmps(sub->Caption()));
                                    }
                            }
                    }
                if (on)
                    TranslateOne(c);
                if (ButtonsTo)
                    if (auto* b = dynamic_cast<TButton*>(c))
                        Botoane->Add(b, b->Enabled());
            }
            CustomTransalate();
        }
    } catch (...) {
        // The reader is given back on the error path as well, so that a failed translation does
        // not keep it taken.
        release();
        throw;
    }
    release();
}

void TQlvMainWnd::ResetLang()
{
    // Fetches the fixed labels again after a language change and paints the frame at once, without
    // waiting for a repaint message.
    FFirmaCB->FInactiveLabel = CtrlText("mlFirma", "Firma: ");
    FLunaCB->FInactiveLabel = CtrlText("mlLunaLucru", "Luna lucru: ");
    if (FKind == mDate || FKind == mRetail) {
        FModulCB->FLabel = CtrlText("mlDate", "Date");
        FModulCB->FLabelSpre = CtrlText("mlSpreListe", "Spre LISTE");
    } else if (FKind == mListe) {
        FModulCB->FLabel = CtrlText("mlListe", "Liste");
        FModulCB->FLabelSpre = CtrlText("mlSpreDate", "Spre DATE");
    }
    DrawFrame();
}

String TQlvMainWnd::GetCaptionFromAction(TObject* Sender, const String& DefCaption)
{
    // The default is returned while the program runs in its base language, "RO" or with
    // translation off; the lookup in the sender matters in another language, where its caption is
    // already translated.
    if (!Qlv_AltaLimba || Qlv_Lang == "RO")
        return DefCaption;
    if (auto* a = dynamic_cast<TCustomAction*>(Sender))
        return a->Caption();
    if (auto* m = dynamic_cast<TMenuItem*>(Sender))
        return m->Caption();
    return DefCaption;
}

// ---- theme and background

TColor TQlvMainWnd::InitializareSigla()
{
    // Called with BckColor already set. The pictures are chosen by the theme's title-bar type, 0
    // to 5, and another number falls to the first row. Without an image source SysColor stays 0
    // and there is no logo.
    SysColor = 0;
    FSiglaQlvImgL = FSiglaQlvImgR = FSiglaQlvImgM = nullptr;
    if (!ImageSource)
        return 0;
    TDesignObj* t = Theme(FKind);
    static const char* const variants[6][3] = {
        {"SiglaBlack100L", "SiglaBlack100R", "SiglaBlack100M"}, {"SiglaWhite100L", "SiglaWhite100R", "SiglaWhite100M"},
        {"SiglaBlack60L", "SiglaBlack60R", "SiglaBlack60M"},    {"SiglaWhite60L", "SiglaWhite60R", "SiglaWhite60M"},
        {"SiglaBlack20L", "SiglaBlack20R", "SiglaBlack20M"},    {"SiglaWhite20L", "SiglaWhite20R", "SiglaWhite20M"}};
    const int tip = t ? t->TipTitleBAR : 0;
    const int v = tip >= 1 && tip <= 5 ? tip : 0;
    FSiglaQlvImgL = GrafImage(variants[v][0]);
    FSiglaQlvImgR = GrafImage(variants[v][1]);
    FSiglaQlvImgM = GrafImage(variants[v][2]);
    // the system zone takes the colour the logo's corner shows over the title bar
    TBitmap scratch(std::max(1, GWidth(FSiglaQlvImgL)), std::max(1, FSiglaQlvImgL ? FSiglaQlvImgL->Height() : 1));
    // Paints the logo over the bar colour on a scratch bitmap and reads the corner pixel. If the
    // corner is transparent this gives BckColor, otherwise the logo's own colour, so the system
    // buttons blend in either way.
    scratch.Canvas()->Brush()->SetStyle(bsSolid);
    scratch.Canvas()->Brush()->SetColor(BckColor);
    scratch.Canvas()->FillRect(TRect(0, 0, scratch.Width(), scratch.Height()));
    DrawG(scratch.Canvas(), 0, 0, FSiglaQlvImgL);
    SysColor = scratch.Canvas()->Pixels(0, 0);
    return 0;
}

void TQlvMainWnd::SetSiglaImage()
{
    TDesignObj* t = Theme(FKind);
    // The order of precedence is translation tint, theme colour, then the colour already in use.
    // It must be settled before InitializareSigla, which paints with it.
    BckColor = Qlv_TradControls ? TColor(0x8080FF) : t ? t->StartTabInactivColor : BckColor;
    const TColor frame = InitializareSigla();
    if (t) {
        ModuleFontName = t->ModulFontName;
        ModuleFontSize = t->ModulFontSIZE;
        ModuleColor = t->ModulFontColor;
        ModuleSelColor = t->ModulSelFontColor;
        ModuleBold = t->ModulFontBold;
        FLFontName = t->FirmaLunaFontName;
        FLFontSize = t->FirmaLunaFontSIZE;
        FLColor = t->FirmaLunaFontColor;
        FLSelColor = t->FirmaLunaSelFontColor;
        FLBold = t->FirmaLunaFontBold;
        // The frame colour is written back into the theme object, which other windows of the same
        // kind share.
        t->MarginColor = frame;
    }
    FMarginColor.assign(std::size_t(FMarginWidth + 1), frame);
}

void TQlvMainWnd::MakeNice(TCustomActionBar* ActionBar, TFontStyles FStyle)
{
    auto* bar = dynamic_cast<TQlvActionMainMenuBar*>(ActionBar);
    // A bar of our own menu class is styled by its own kind, which may differ from the window's;
    // another bar follows the window. OldColor keeps the colour given here.
    TDesignObj* t = Theme(bar ? bar->Kind : FKind);
    if (!ActionBar || !t)
        return;
    ActionBar->Font()->SetName(t->MainMenuFontName);
    ActionBar->Font()->SetSize(t->MainMenuFontSIZE);
    ActionBar->Font()->SetStyle(FStyle);
    ActionBar->Font()->SetColor(t->MainMenuFontColor);
    ActionBar->SetColor(t->EndTabColor);
    if (bar)
        bar->OldColor = t->EndTabColor;
}

void TQlvMainWnd::ApplyDesign(bool)
{
    TDesignObj* t = Theme(FKind);
    if (!ComponentState().Contains(csDesigning) && Screen) {
        SetHeight(Screen->WorkAreaHeight());
        SetWidth(Screen->WorkAreaWidth());
    }
    // Measured once, while the value is still 0, so that applying the design again does not pick
    // up a height changed in the meantime.
    if (StatusPanelHeight == 0 && PStatusBar)
        StatusPanelHeight = PStatusBar->Height();
    SetSiglaImage();
    if (!t)
        return;
    if (LabelUsers)
        LabelUsers->Font()->SetColor(t->LUsersFontColor);
    if (LabelDepasire)
        LabelDepasire->Font()->SetColor(t->LUsersFontColor);
    if (LabelClaim)
        LabelClaim->Font()->SetColor(t->ClaimModuleFontColor);
    if (FMenuTabCtrl) {
        FMenuTabCtrl->CreateFace();
        FMenuTabCtrl->SetHeight(80);
        FMenuTabCtrl->Font()->SetName(t->TabFontNAME);
        FMenuTabCtrl->Font()->SetSize(t->TabFontSIZE);
        FMenuTabCtrl->Font()->SetColor(t->MainMenuFontColor);
        for (TCustomActionBar* bar : ActionBars())
            MakeNice(bar, t->MainMenuFontBold != 0 ? TFontStyles{fsBold} : TFontStyles{});
    }
    // With the tree shown, the quick buttons take on the title bar's colour; with tabs, they use
    // the toolbar colours. BMenuClick makes the same switch when the user changes over.
    const bool treeShown = FBMenu && FBMenu->Down();
    if (PQuickBtns) {
        PQuickBtns->Font()->SetColor(t->BaraMenuFontColor);
        PQuickBtns->Font()->SetSize(t->BaraMenuFontSIZE);
        PQuickBtns->Font()->SetName(t->BaraMenuFontName);
        if (treeShown)
            AsorteazaBtn(PQuickBtns, t->StartTabInactivColor, t->StartTabInactivColor, t->FirmaLunaFontColor, -1, -1);
        else
            AsorteazaBtn(PQuickBtns, t->BaraColor, t->ButoaneBaraColor, -1, -1, -1);
    }
    if (PSpeedBtns)
        AsorteazaBtn(PSpeedBtns, t->StartBkColor, t->StartBkColor, t->MainMenuSelFontColor, t->MainMenuSelFontColor, 0);
    if (PInfo)
        AsorteazaBtn(PInfo, t->StartBkColor, t->StartBkColor, t->UserFColor, -1, -1);
    if (PStatusBar) {
        const TColor c = GetDarker(t->EndBkColor, 10);
        AsorteazaBtn(PStatusBar, c, c, t->SubunitFColor, -1, -1);
    }
    if (Application)
        Application->SetHintColor(0xD0CDB3);
    if (FBMenu && !MenuTreeHolder) {
        FBMenu->OnClick = [this](TObject* s) { BMenuClick(s); };
        // Runs the first time, while there is no tree. A squarish screen starts with tabs: 1280 by
        // 1024 gives 0.8, above 0.7. At 1920 by 1080 the ratio is 0.56, and the stored option
        // decides, 2 meaning the tree. BMenuClick is then called directly to carry out the chosen
        // state.
        if (Screen && double(Screen->Height()) / double(std::max(1, Screen->Width())) > 0.7) {
            FBMenu->SetDown(false);
            return;
        }
        const int tip = KOptiuni ? (FKind == mListe ? KOptiuni->TipMenuL : KOptiuni->TipMenuD) : 1;
        FBMenu->SetDown(tip == 2);
        BMenuClick(FBMenu);
    }
}

void TQlvMainWnd::PaintBackground(TCanvas* Canvas)
{
    TDesignObj* t = Theme(FKind);
    const TRect R = ClientRect();
    const int ch = R.Height(), cw = R.Width();
    MainSlice->SetSize(60, std::max(1, ch));
    TBitmap* pic = nullptr;
    if (ImageSource) {
        switch (FKind) {
        case mDate: pic = ImageSource->FacesGetImage(faceMain); break;
        case mListe: case mDocument: pic = ImageSource->FacesGetImage(faceListe); break;
        case mService: case mRetail: pic = ImageSource->FacesGetImage(faceService); break;
        default: break;
        }
    }
    Canvas->Brush()->SetStyle(bsSolid);
    // A picture whose sides add up to less than 50 counts as absent, and the gradient is used.
    // Below 600 pixels in height a picture is tiled; from 800 in width it is centred, with the
    // rest filled in the colour of its bottom left pixel.
    if (pic && pic->Width() + pic->Height() >= 50) {
        const int W = pic->Width(), H = pic->Height();
        TileBmp = H < 600;
        const TColor fill = pic->Canvas()->Pixels(1, H - 1);
        if (W >= 800) {
            Canvas->Brush()->SetColor(fill);
            Canvas->FillRect(R);
            const int x = (cw - W) / 2;
            if (TileBmp)
                for (int j = 0; j <= ch / H; ++j)
                    Canvas->Draw(x, j * H, pic);
            else
                Canvas->Draw(x, (ch - H) / 2, pic);
        } else if (TileBmp) {
            for (int i = 0; i <= cw / W; ++i)
                for (int j = 0; j <= ch / H; ++j)
                    Canvas->Draw(i * W, j * H, pic);
        } else {
            // A narrow but tall picture is repeated sideways only; whatever lies below it is
            // filled with the colour of its last row, so the seam does not show.
            for (int i = 0; i <= cw / W; ++i)
                Canvas->Draw(i * W, 0, pic);
            if (R.Height() > H) {
                Canvas->Brush()->SetColor(fill);
                Canvas->FillRect(TRect(R.Left, R.Top + H, R.Right, R.Bottom));
            }
        }
        return;
    }
    // Without a theme both ends are the window's colour, which leads to the plain fill. MainSlice
    // receives the same painting in a strip 60 pixels wide.
    const TColor S = t ? t->StartBkColor : Color(), E = t ? t->EndBkColor : Color();
    TCanvas* slice = MainSlice->Canvas();
    if (S == E) {
        Canvas->Brush()->SetColor(S);
        Canvas->FillRect(R);
        slice->Brush()->SetColor(S);
        slice->FillRect(TRect(0, 0, 60, ch));
        return;
    }
    auto comp = [](TColor c, int shift) { return int((c >> shift) & 0xFF); };
    auto rowColor = [&](int k) {
        int rgb[3];
        // Blends each colour channel in proportion to the row. From 200 to 100 over 400 rows, row
        // 100 gets 200 - 25 = 175. The max avoids dividing by zero in an empty client area.
        for (int s = 0; s < 3; ++s)
            rgb[s] = comp(S, s * 8) + int(double(k) * double(comp(E, s * 8) - comp(S, s * 8)) / double(std::max(1, ch)));
        return TColor(rgb[0] | (rgb[1] << 8) | (rgb[2] << 16));
    };
    int start = 0;
    TColor cur = rowColor(0);
    // Rows of equal colour are collected into one rectangle, so that fade over 400 rows takes 100
    // fills and not 400. The extra turn at k == ch, with a colour that no row has, flushes the
    // last run.
    for (int k = 1; k <= ch; ++k) {
        const TColor c = k < ch ? rowColor(k) : TColor(-2);
        if (c == cur && k < ch)
            continue;
        const int bottom = k < ch ? R.Top + k : R.Bottom;
        Canvas->Brush()->SetColor(cur);
        Canvas->FillRect(TRect(R.Left, R.Top + start, R.Right, bottom));
        slice->Brush()->SetColor(cur);
        slice->FillRect(TRect(0, start, 60, bottom - R.Top));
        start = k;
        cur = c;
    }
}

// ---- menu tree

void TQlvMainWnd::AddActionItems(TTreeView* Tree, void* Parent, TActionClientItem* Item, bool Lexicon)
{
    try {
        const String cap = Item->Caption();
        TTreeNode* parent = static_cast<TTreeNode*>(Parent);
        // In the menu tree, hidden items and separators are left out together with what is below
        // them, and the node carries the action so that it can be run. In the lexicon tree the
        // node carries the item, whose caption is to be edited, and hidden items are included.
        if (!Lexicon) {
            if (!Item->Visible() || cap == "-")
                return;
            TTreeNode* n = Tree->Items()->AddChildObject(parent, WithoutFirstAmp(cap), Item->Action());
            if (Item->HasItems())
                for (int k = 0; k < Item->Items()->Count(); ++k)
                    AddActionItems(Tree, n, Item->Items()->Items(k), false);
            return;
        }
        if (cap == "-" || cap.isEmpty())
            return;
        TTreeNode* n = parent;
        auto* act = dynamic_cast<TCustomAction*>(Item->Action());
        // In translation mode an item that merely repeats its action's caption gets no node, as
        // the text belongs to the action.
        const bool viaAction = Qlv_TradControls && act && WithoutFirstAmp(act->Caption()) == WithoutFirstAmp(cap);
        if (!viaAction)
            n = Tree->Items()->AddChildObject(parent, WithoutFirstAmp(cap), Item);
        else
            n = nullptr;
        if (Item->HasItems())
            for (int k = 0; k < Item->Items()->Count(); ++k)
                AddActionItems(Tree, n, Item->Items()->Items(k), true);
    } catch (...) {
        // the item and its sub-items are left out
    }
}

void TQlvMainWnd::MakeMenuTree(TObject* Sender)
{
    auto* tree = dynamic_cast<TTreeView*>(Sender);
    if (!tree || !MainActionManager)
        return;
    TTreeNode* first = nullptr;
    const auto bars = ActionBars();
    // Top nodes are the tab pages in capitals, or the bar's name if there are fewer pages than
    // bars. The level below holds the menus, without an action, so there is nothing to run on
    // them; the actions begin one level further down.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        String cap;
        if (FMenuTabCtrl && int(i) < FMenuTabCtrl->PageCount())
            cap = FMenuTabCtrl->Pages(int(i))->Caption();
        else
            cap = bars[i]->Name();
        TTreeNode* top = tree->Items()->AddChild(nullptr, cap.toUpper());
        if (!first)
            first = top;
        for (int j = 0; j < bars[i]->Items()->Count(); ++j) {
            TActionClientItem* it = bars[i]->Items()->Items(j);
            TTreeNode* n = tree->Items()->AddChildObject(top, WithoutFirstAmp(it->Caption()), nullptr);
            if (it->HasItems())
                for (int k = 0; k < it->Items()->Count(); ++k)
                    AddActionItems(tree, n, it->Items()->Items(k), false);
        }
    }
    if (first) {
        tree->SetTopItem(first);
        tree->SetSelected(first);
    }
    MsgHolderTrace("MakeMenuTree Out:", QString::number(tree->Items()->Count()));
}

void TQlvMainWnd::MakeMenuTreeLexicon(TObject* Sender)
{
    auto* tree = dynamic_cast<TTreeView*>(Sender);
    if (!tree || !MainActionManager)
        return;
    const auto bars = ActionBars();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // Differs from MakeMenuTree in that captions keep their case, menus carry their item, and
        // nothing is selected at the end.
        const String cap = FMenuTabCtrl && int(i) < FMenuTabCtrl->PageCount() ? FMenuTabCtrl->Pages(int(i))->Caption()
                                                                             : "Page " + QString::number(i);
        TTreeNode* top = tree->Items()->AddChild(nullptr, cap);
        for (int j = 0; j < bars[i]->Items()->Count(); ++j) {
            TActionClientItem* it = bars[i]->Items()->Items(j);
            TTreeNode* n = tree->Items()->AddChildObject(top, WithoutFirstAmp(it->Caption()), it);
            if (it->HasItems())
                for (int k = 0; k < it->Items()->Count(); ++k)
                    AddActionItems(tree, n, it->Items()->Items(k), true);
        }
    }
}

void TQlvMainWnd::InitMenuTree()
{
    // Needs an existing tree, so BMenuClick calls it after hooking; without a theme the tree keeps
    // its default look.
    if (ComponentState().Contains(csDesigning) || !MenuTreeHolder)
        return;
    TDesignObj* t = Theme(FKind);
    if (!t)
        return;
    if (PQuickBtns)
        AsorteazaBtn(PQuickBtns, t->StartTabInactivColor, t->StartTabInactivColor, t->FirmaLunaFontColor, -1, -1);
    MenuTreeHolder->ApplyColors(GetDarker(t->StartBkColor, 10), GetLighter(t->StartBkColor, 20), t->MainMenuFontName,
                                t->MainMenuFontSIZE, t->MainMenuFontBold == 1);
}

void TQlvMainWnd::BMenuClick(TObject*)
{
    if (!FBMenu)
        return;
    TDesignObj* t = Theme(FKind);
    if (FBMenu->Down()) {
        if (FMenuTabCtrl)
            FMenuTabCtrl->SetVisible(false);
        // A tree from an earlier click is taken down first, its controls going back to their
        // holder before that is deleted.
        if (MenuTreeHolder) {
            MenuTreeHolder->UnhookTree();
            delete MenuTreeHolder;
            MenuTreeHolder = nullptr;
        }
        MenuTreeHolder = NewForm<TTreeHolder>(this);
        // The callback must be in place before hooking, because HookTreeHolder builds the tree
        // through it. LoadTree comes after both, when there are nodes whose open state can be
        // restored.
        MenuTreeHolder->OnMakeTree = [this](TObject* s) { MakeMenuTree(s); };
        MenuTreeHolder->HookTreeHolder(this, true);
        InitMenuTree();
        MenuTreeHolder->LoadTree(ModuleID, FKind == mListe);
        const int lw = PSpeedLeftBtns ? PSpeedLeftBtns->Width() : 0;
        const int oldLeft = PSpeedLeftBtns ? PSpeedLeftBtns->Left() : 0;
        // Controls aligned left are ordered by their Left value, so these numbers set the
        // sequence: the speed panel at -1 stays outermost, the tree follows at the panel's width,
        // and the splitter comes further right.
        MenuTreeHolder->PMenuTree->SetLeft(lw);
        if (PSpeedLeftBtns)
            PSpeedLeftBtns->SetLeft(-1);
        if (FSplit)
            FSplit->SetLeft(PSpeedLeftBtns ? oldLeft + lw + 2 : 2);
    } else {
        if (MenuTreeHolder) {
            // Saved before unhooking, as in the destructor, while the tree is still complete in
            // this window.
            MenuTreeHolder->SaveTree(ModuleID, FKind == mListe);
            MenuTreeHolder->UnhookTree();
            delete MenuTreeHolder;
            MenuTreeHolder = nullptr;
        }
        if (FMenuTabCtrl)
            FMenuTabCtrl->SetVisible(true);
        if (PQuickBtns && t)
            AsorteazaBtn(PQuickBtns, t->BaraColor, t->ButoaneBaraColor, -1, -1, -1);
    }
    FMinTopChild = GetChildrenTop();
    if (KOptiuni) {
        // Remembers the choice separately for the lists window and the others, 2 for the tree and
        // 1 for tabs; ApplyDesign reads it when it sets up the menu.
        if (FKind == mListe)
            KOptiuni->TipMenuL = FBMenu->Down() ? 2 : 1;
        else
            KOptiuni->TipMenuD = FBMenu->Down() ? 2 : 1;
    }
}

// ---- shortcuts, idle check, disconnection

TQlvMainWnd* QlvShortcutTarget()
{
    if (!Screen || !Application)
        return nullptr;
    // An active main window gets the shortcut itself; if another form is active, the application's
    // main form does, provided it is one of these windows. Null means that the shortcut has no
    // target.
    if (auto* w = dynamic_cast<TQlvMainWnd*>(Screen->ActiveForm()))
        return w;
    return dynamic_cast<TQlvMainWnd*>(Application->MainForm());
}

intptr_t TQlvMainWnd::KeyboardProc(int code, uintptr_t wParam, intptr_t lParam)
{
    return KeyboardProcOf(FKeybMsgHook, code, wParam, lParam);
}

intptr_t TQlvMainWnd::KeyboardProcOf(std::uintptr_t Hook, int code, uintptr_t wParam, intptr_t lParam)
{
    // Tracks Ctrl and turns Ctrl with F, L, P, U or M into the matching Click method. That happens
    // when no modal form is active and the target window has no children open, so the keys remain
    // free for the children.
    bool handled = false;
    if (!INSIDE_HOOK_FLAG && Screen && Screen->ActiveForm() && Application && Application->MainForm()) {
        INSIDE_HOOK_FLAG = true;
        if (code == HC_ACTION || code == HC_NOREMOVE) {
            if (wParam == VK_CONTROL)
                isCtrlDown = (std::uint32_t(lParam) & 0x80000000u) == 0;
            if (isCtrlDown && !IsShownModal(Screen->ActiveForm()))
                if (TQlvMainWnd* w = QlvShortcutTarget(); w && w->GetChildCount() == 0) {
                    switch (wParam) {
                    case 'F': w->ClickFirma(); handled = true; break;
                    case 'L': w->ClickLuna(); handled = true; break;
                    case 'P': w->ClickLunaP(); handled = true; break;
                    case 'U': w->ClickLunaU(); handled = true; break;
                    case 'M': w->ClickModul(); handled = true; break;
                    default: break;
                    }
                }
        }
        INSIDE_HOOK_FLAG = false;
    }
    // A handled key is not passed along the chain; otherwise the hook of an earlier main window
    // would raise the same selector a second time.
    if (handled)
        return 0;
    return CallNextHookEx(Hook, code, WPARAM(wParam), LPARAM(lParam));
}

void TQlvMainWnd::CheckIdle()
{
    // Once a shutdown has begun, further idle checks are left out, so it is not started twice.
    if (!ShutDown_InProgress)
        CheckIdleAndShutDown();
}

void TQlvMainWnd::KillInterface()
{
    for (TControl* c : {static_cast<TControl*>(FMenuTabCtrl), static_cast<TControl*>(PQuickBtns),
                        static_cast<TControl*>(PSpeedBtns), static_cast<TControl*>(PSpeedLeftBtns),
                        static_cast<TControl*>(SearchAction), static_cast<TControl*>(PInfo),
                        static_cast<TControl*>(PStatusBar)})
        if (c)
            c->SetVisible(false);
    // The service kind removes the selectors and the module switch from the title bar, leaving the
    // close, minimize and maximize buttons. The children stay open, but their controls are
    // blocked.
    SetKind(mService);
    DrawFrame();
    if (FChilds)
        for (TForm* f : *FChilds)
            if (auto* t = dynamic_cast<TQlvTitleForm*>(f))
                t->BlockControls();
    KillPanel = new TPanel(this);
    KillPanel->SetParent(this);
    KillPanel->SetBounds(0, 137, 1381, 39);
    // The alignment overrides the bounds given above: the panel spans the full width at the top
    // and keeps its height of 39.
    KillPanel->SetAlign(alTop);
    KillPanel->SetBevelOuter(bvNone);
    KillPanel->SetColor(0x0000FF);
    KillPanel->SetCaption("Conexiunea a expirat... Ai fost deconectat automat...Programul este inactiv...Reporneste "
                          "Quelvar... ");
    KillPanel->Font()->SetName("Tahoma");
    KillPanel->Font()->SetStyle({fsBold});
    KillPanel->Font()->SetColor(clWhite);
    KillPanel->Font()->SetHeight(-19);
}

// Turns the pending rows into one SQL block and appends it to a text file. It is called from the
// destructor, so exceptions end in the trace and do not leave it; rows that could not be saved
// stay in the table.
void TQlvMainWnd::TestNotifyModif()
{
    TMemTable* t = NotifyModifTable;
    try {
        if (!t || !t->Active() || t->IsEmpty())
            return;
        // Quotes a text and doubles the quotes inside it, so it's becomes 'it''s'. CodPers goes
        // into the statement without this and therefore has to be a number.
        auto q = [](const String& s) { return "'" + String(s).replace("'", "''") + "'"; };
        String script = "BEGIN\r";
        std::vector<String> stmts;
        for (t->First(); !t->Eof(); t->Next())
            stmts.push_back("insert into Pass_MODIF (datamodif, persmodif, codmaster, tablename, fieldname, oldvalue, "
                            "newvalue, explic)\rvalues (SysDate, " +
                            t->FieldByName("CodPers")->AsString() + ", -1, " + q(t->FieldByName("Tabla")->AsString()) +
                            ", " + q(t->FieldByName("Camp")->AsString()) + ", " + q(t->FieldByName("OldV")->AsString()) +
                            ", " + q(t->FieldByName("NewV")->AsString()) + ", " +
                            q(t->FieldByName("Explic")->AsString()) + ");\r");
        // last row first
        for (auto it = stmts.rbegin(); it != stmts.rend(); ++it)
            script += *it;
        script += "commit;\rEND;";
        const String dir = ProgramFolder() + "Mesaje/";
        ForceDirectories(dir);
        const String file = dir + "NotifyModifTable.txt";
        TStringList log;
        // Earlier blocks are loaded and written back with the new one at the end, so the file
        // grows and unprocessed entries are kept.
        if (FileExists(file))
            log.LoadFromFile(file);
        log.Add(script);
        log.SaveToFile(file);
        // the rows go only once the script is safely on disk
        while (!t->IsEmpty()) {
            t->First();
            t->Delete();
        }
    } catch (const std::exception& e) {
        MsgHolderTrace("NotifyModifTable.txt: ", String::fromUtf8(e.what()));
    } catch (...) {
        MsgHolderTrace("NotifyModifTable.txt: ", "?");
    }
}

void InstallQlvWindowsHooks()
{
    QlvMainWindowWorkRect = [](TCustomForm* MainWindow, TRect& Work) {
        auto* w = dynamic_cast<TQlvMainWnd*>(MainWindow);
        // False tells the caller that Work was not filled in because the window is not of this
        // class; otherwise it receives the area that TreeMenuRect reports.
        if (!w)
            return false;
        Work = w->TreeMenuRect();
        return true;
    };
}
