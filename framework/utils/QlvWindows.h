#pragma once
// The base of the suite's main windows: a frameless window that paints its own title bar (logo, firm and
// month selectors, module switch, system buttons) and answers its hit codes, the registry of the child windows
// in its client area, the menu tree, the button list that follows the window's enabled state, the
// translation walk, the design theme and background, the Control-key shortcuts, the idle check and the
// switch-off after an automatic disconnection.

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvForms.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/NonClient.h"

#include <functional>
#include <memory>
#include <vector>

class TAction;
class TActionManager;
class TActionClientItem;
class TCustomActionBar;
class TQlvActionMainMenuBar;
class TQlvMenuTabCtrl32;
class TQlvNiceSpeedButton;
class TQlvActiveEdit;
class TQlvTouchButton;
class TQlvTransparentPanel;
class TQlvButtonList;
class TCustomPanel;
class TPanel;
class TSplitter;
class TLabel;
class TBitmap;
class TGraphic;
class TCanvas;
class TStringList;
class TTreeView;
class TTreeHolder;
class TQlvMainWnd;
class TPopupMenu;
class TABO_Obj;
class TQlvResizeCursor;

enum TComboType { ctFirma, ctLuna, ctLunaPrev, ctLunaNext, ctModul };
enum TItemBoundRect { ibrTitleBar, ibrMin, ibrMax, ibrExit, ibrFirma, ibrLuna, ibrLunaPrev, ibrLunaNext, ibrModul };
enum TWhatToNCPaint { wtncpFirma, wtncpLuna, wtncpModul, wtncpExit, wtncpMinimize, wtncpMaximize, wtncpLunaPrev,
                      wtncpLunaNext, wtncpAll };
using TWhatToNCPaintSet = TSet<TWhatToNCPaint>;
using TOnClickComboEvent = std::function<void(TObject* Sender, TComboType WhatCombo)>;

inline constexpr int HTFIRMA = 128, HTEXIT = 129, HTMINIMIZE = 130, HTMAXIMIZE = 131, HTLUNA = 132,
                     HTLUNANEXT = 133, HTLUNAPREV = 134, HTMODUL = 135, HTTRADUCERE = 136;

// Layout values shared by every main window of the process; each construction changes them.
extern int _DEFAULT_TITLEBAR_HEIGHT_, _DEFAULT_MARGIN_WIDTH_, _DEFAULT_SIGLAPOZ_, _DEFAULT_SIGLA_SPACE_,
    _DEFAULT_COMBO_SPACE_, _DEFAULT_COMBOBTN_SPACE_, _DEFAULT_LABELFIRMA_WIDTH_, _DEFAULT_LABELLUNA_WIDTH_,
    _DEFAULT_COMBOFIRMA_WIDTH_, _DEFAULT_COMBOLUNA_WIDTH_, _DEFAULT_COMBOMODUL_WIDTH_, _DEFAULT_RADIOMODUL_WIDTH_,
    _DEFAULT_ARROWHEIGHT;
// The keyboard hook of the main windows
extern bool INSIDE_HOOK_FLAG, isCtrlDown;
extern std::uintptr_t FKeybMsgHook;
// The frame height the system gives a sizeable window
inline constexpr int QlvSystemFrameHeight = 4;

// The chart preview and export windows are made by the chart unit, which installs these at start-up.
// Installed by framework/utils/ChartPrintPrev.
extern std::function<TForm*(TQlvMainWnd* Wnd)> Qlv_CreateChartPrintPreview;
// Installed by framework/utils/ChartPrintPrev.
extern std::function<TForm*(TQlvMainWnd* Wnd)> Qlv_CreateChartExport;

// Start-up registration: the move panels dock their forms in a main window's area beside its menu tree.
void InstallQlvWindowsHooks();

// ---- title-bar parts: plain objects painting on the canvas the window passes in

class TQlvTitleBarCombo
{
public:
    explicit TQlvTitleBarCombo(TQlvMainWnd* Parent);
    virtual ~TQlvTitleBarCombo() = default;
    virtual void DrawArrow(TCanvas* Canvas);
    virtual void Draw(TCanvas* Canvas);
    void SetActive(bool v) { FActive = v; }
    int GetWidth() const { return FRect.Right - FRect.Left + 1; }

    bool FActive = false;
    TQlvMainWnd* FParent;
    TRect FRect;
    String FInactiveLabel, FActiveLabel;
    bool FTitleDisabled = false;
    TColor FMarginColor = 0x808080;
    int FTextSpace = 7, FLabelSpace = 0, FArrowHeight = 0, FArrowWidth = 0;
    TColor FArrowMarginColor = 0xC0C0C0, FArrowColor = 0, FActiveLabelColor = 0, FInactiveLabelColor = 0x05C4F3,
           FShortcutColor = 0;
    int FLeftMargin = 5, FRightMargin = 4;
};

class TQlvTitleBarComboBtn : public TQlvTitleBarCombo
{
public:
    explicit TQlvTitleBarComboBtn(TQlvMainWnd* Parent);
    void DrawArrow(TCanvas* Canvas) override;
    bool FDirection = true; // previous
};

class TQlvTitleBarArrow
{
public:
    TQlvTitleBarArrow(TQlvMainWnd* Parent, int aTip);
    virtual ~TQlvTitleBarArrow() = default;
    virtual void Draw(TCanvas*) {}
    // Relative to the window's top-right corner
    TRect GetBoundingRect() const { return TRect(-FRelRight - FWidth, FTop, -FRelRight, FTop + FHeight); }
    void SetActive(bool v) { FActive = v; }

    int FWidth = 20, FHeight = 16;
    bool FDirection = true;
    int FRelRight = 0, FTop = 0;
    TColor FMarginColor = 0xC0C0C0, FColor = 0;
    int FOffset = 2, FWindowWidth = 0;
    bool FTitleDisabled = false, FActive = false;
    int FTip;
    TQlvMainWnd* FParent;
};

class TQlvTitleBarSys : public TQlvTitleBarArrow
{
public:
    TQlvTitleBarSys(TQlvMainWnd* Parent, int aTip);
    void Draw(TCanvas* Canvas) override;
    void SetEnabled(bool v) { FEnabled = v; }
    bool FEnabled = false;
    TColor StaticColor = 0, FocusColor = 0, ClickColor = 0;
};

class TQlvTitleBarModule : public TQlvTitleBarSys
{
public:
    explicit TQlvTitleBarModule(TQlvMainWnd* Parent);
    void Draw(TCanvas* Canvas) override;
    void DrawFix(TCanvas* Canvas);
    String FLabel, FLabelSpre;
};

// ---- the window

class TQlvMainWnd : public TForm, public IQlvMainWnd
{
public:
    explicit TQlvMainWnd(TComponent* AOwner);
    ~TQlvMainWnd() override;

    TQlvModuleKind ModuleKind() const override { return FKind; }
    TQlvModuleKind Kind() const { return FKind; }
    void SetKind(TQlvModuleKind Value);

    // Title bar
    virtual void DrawTitleBar(TCanvas* Canvas);
    virtual void DrawMargins(TCanvas* Canvas, TColor Color);
    virtual void DrawFrame();
    void NCRepaint();
    void SetFirma(const String& Firma);
    void SetLuna(const String& Luna);
    void SwitchModul();
    void TraceFirmaLuna();
    void ClickFirma();
    void ClickLuna();
    void ClickLunaP();
    void ClickLunaU();
    void ClickModul();
    TRect GetItemBoundRect(TItemBoundRect Item) const;
    TRect GetComboRect(TComboType Combo) const;
    void ReadSize();
    void SynchronizePos(TQlvMainWnd* Vevoza);
    TForm* GetPrevGraf();
    TForm* GetExpGraf();

    int TitleBarHeight() const { return FTitleBarHeight; }
    void SetTitleBarHeight(int) {}
    int MarginWidth() const { return FMarginWidth; }
    void SetMarginWidth(int) {}
    int SiglaPoz() const { return FSiglaPoz; }
    void SetSiglaPoz(int) {}
    TColor ActiveTitleColor() const { return FActiveTitleColor; }
    void SetActiveTitleColor(TColor v) { FActiveTitleColor = v; }
    TColor InactiveTitleColor() const { return FInactiveTitleColor; }
    void SetInactiveTitleColor(TColor v) { FInactiveTitleColor = v; }
    TForm* CurrentChild() const { return FCurrentChild; }
    void SetCurrentChild(TForm* f) { FCurrentChild = f; }
    int MinLeftChild() const { return FMinLeftChild; }
    int MinTopChild() const { return FMinTopChild; }
    int MaxRightChild() const { return FMaxRightChild; }
    int MaxBottomChild() const { return FMaxBottomChild; }

    // Child windows
    void AddChild(TForm* AForm);
    void RemoveChild(TForm* AForm);
    int GetChildCount() const;
    TForm* GetChild(int Index) const;
    void CloseAllChildren();
    void InvalidateAllChildren();
    void ApplyViewsDesign();
    virtual TRect GetChildrenRect();
    virtual int GetChildrenTop();
    virtual int GetChildrenBott();
    virtual int GetChildrenLeft();
    virtual int GetChildrenRight();
    virtual int GetMinimizedCount() { return 0; }
    void DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) { MouseDown(Button, Shift, X, Y); }
    void DoMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) { MouseUp(Button, Shift, X, Y); }

    // Menu tree
    virtual TRect TreeMenuRect() { return GetChildrenRect(); }
    virtual void MakeMenuTree(TObject* Sender);
    void MakeMenuTreeLexicon(TObject* Sender);
    void InitMenuTree();
    void BMenuClick(TObject* Sender);

    // Actions and buttons
    virtual TAction* GetActionByName(const String&) { return nullptr; }
    virtual TAction* GetActionByTag(int) { return nullptr; }
    virtual String GetListNameByTag(int) { return "?"; }
    virtual void ExecActionCenter(int) {}
    virtual int TopActionCenter() { return 0; }
    virtual void DoSomething(int) {}
    virtual void NothingExecute(TObject*) {}
    virtual void FrmCustomExecute(TObject*) {}
    virtual void EnableButtons(bool) {}
    virtual void AddOperand(double) {}
    virtual void ExportDesignToUsers(TForm*, TForm*, TForm*, bool) {}
    void GetButtons();
    void DisableMainControls(bool Disabled);
    void EnableSpeedBtns(TWinControl* Panel, bool Valid, bool Tip);
    // Show or hide the inactive touch buttons of the panel a popup menu was opened on
    void ArataBtnInactive(TPopupMenu* Popup);
    void AscundeBtnInactive(TPopupMenu* Popup);
    void RezolvaActiuniPG();

    // Translation
    void SolveComponents(bool ButtonsTo, TComponent* aCompon);
    virtual void CustomTransalate() {}
    void ResetLang();
    String GetCaptionFromAction(TObject* Sender, const String& DefCaption);

    // Theme
    TColor InitializareSigla();
    void SetSiglaImage();
    virtual void ApplyDesign(bool RecreateFace);
    void MakeNice(TCustomActionBar* ActionBar, TFontStyles FStyle);
    void PaintBackground(TCanvas* Canvas);

    // Shortcuts, idle check, disconnection
    virtual void CheckIdle();
    virtual void DisconnectBeforeClose() {}
    void KillInterface();
    void TestNotifyModif();
    // Called from the keyboard hook for every key of the thread
    static intptr_t KeyboardProc(int code, uintptr_t wParam, intptr_t lParam);
    static intptr_t KeyboardProcOf(std::uintptr_t Hook, int code, uintptr_t wParam, intptr_t lParam);

    // ---- state (names as the suite's code reads them)
    TQlvTitleBarCombo* FFirmaCB = nullptr;
    TQlvTitleBarCombo* FLunaCB = nullptr;
    TQlvTitleBarComboBtn* FLunaNextCB = nullptr;
    TQlvTitleBarComboBtn* FLunaPrevCB = nullptr;
    TQlvTitleBarSys* FMinimizeBtn = nullptr;
    TQlvTitleBarSys* FMaximizeBtn = nullptr;
    TQlvTitleBarSys* FCloseBtn = nullptr;
    TQlvTitleBarModule* FModulCB = nullptr;
    bool FNoButtons = false;
    bool LBUTTONDOWN = false;
    bool FActive = false;
    bool WMSetCursorInProgress = false;
    TOnClickComboEvent OnClickCombo;
    TGraphic* FSiglaQlvImgL = nullptr;
    TGraphic* FSiglaQlvImgR = nullptr;
    TGraphic* FSiglaQlvImgM = nullptr;
    std::vector<TForm*>* FChilds = nullptr;
    std::unique_ptr<TQlvButtonList> Botoane;
    bool FDblClick = false, FInSelect = false;
    TQlvResizeCursor* FResizeCursor = nullptr;
    TColor SysColor = 0, BckColor = 0;
    TActionManager* MainActionManager = nullptr;
    std::unique_ptr<TStringList> MenuOrigItems;
    std::unique_ptr<TBitmap> MainSlice;
    TWhatToNCPaintSet FWhatToNCPaint;
    String FLFontName, ModuleFontName;
    int StatusPanelHeight = 0, FLBold = 0, ModuleBold = 0, FLFontSize = 8, ModuleFontSize = 8;
    TColor FLColor = 0, FLSelColor = 0, ModuleColor = 0, ModuleSelColor = 0, BtnColor = 0, BtnMarginColor = 0;
    std::vector<TColor> FMarginColor;
    bool ABO_Visible = false;
    TABO_Obj* ABO_Obj = nullptr;
    double ppi = 1.0;
    String FirmaLabel, LunaLabel;
    bool TileBmp = false;
    int NecFirmaLuna = 0;
    TAction* NullAction = nullptr;
    bool SkipBotoane = false, UseActionCenter = false;
    TTreeHolder* MenuTreeHolder = nullptr;
    bool FMenuTabCtrlEnabled = true, PQuickBtnsEnabled = true, PSpeedBtnsEnabled = true, SearchActionEnabled = true,
         PInfoEnabled = true, PStatusBarEnabled = true;
    TQlvMenuTabCtrl32* FMenuTabCtrl = nullptr;
    TQlvActiveEdit* SearchAction = nullptr;
    TQlvTouchButton* BSearchAction = nullptr;
    TLabel* LabelUsers = nullptr;
    TLabel* LabelClaim = nullptr;
    TLabel* LabelDepasire = nullptr;
    TControl* BTouchScreen = nullptr;
    TControl* BProt = nullptr;
    TQlvTranslationReader* CurrentReaderT = nullptr;
    TCustomPanel* PStatusBar = nullptr;
    TCustomPanel* PInfo = nullptr;
    TCustomPanel* PQuickBtns = nullptr;
    TCustomPanel* PSpeedBtns = nullptr;
    TCustomPanel* PSuplimTest = nullptr;
    TQlvTransparentPanel* CustomFRMOwner = nullptr;
    TCustomPanel* PSpeedLeftBtns = nullptr;
    TSplitter* FSplit = nullptr;
    TQlvNiceSpeedButton* FBMenu = nullptr;
    bool PrimaData = true;
    int K_ChildrenLeft = 0, K_ChildrenIndent = 20;
    // The panel KillInterface adds
    TPanel* KillPanel = nullptr;

protected:
    virtual void InitVariables();
    void Loaded() override;
    void WndProc(TMessage& Message) override;
    void CreateParams(TCreateParams& Params) override;
    void DblClick() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Paint() override;

    void WMNCCalcSize(TMessage& Message);
    void WMNCHitTest(TMessage& Message);
    void WMSetCursor(TMessage& Message);
    void WMNCPaint(TMessage& Message);
    void WMNCActivate(TMessage& Message);
    void WMGetMinMaxInfo(TMessage& Message);
    void WMWindowPosChanged(TMessage& Message);
    void WMSize(TMessage& Message);
    void WMMove(TMessage& Message);
    void WMEnable(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMNCLButtonDblClk(TMessage& Message);
    void WMMouseMove(TMessage& Message);
    void WMKeyDown(TMessage&) {}
    VCL_MESSAGE_MAP(TQlvMainWnd, TForm, {WM_NCCALCSIZE, &TQlvMainWnd::WMNCCalcSize},
                    {WM_NCHITTEST, &TQlvMainWnd::WMNCHitTest}, {WM_SETCURSOR, &TQlvMainWnd::WMSetCursor},
                    {WM_NCPAINT, &TQlvMainWnd::WMNCPaint}, {WM_NCACTIVATE, &TQlvMainWnd::WMNCActivate},
                    {WM_GETMINMAXINFO, &TQlvMainWnd::WMGetMinMaxInfo},
                    {WM_WINDOWPOSCHANGED, &TQlvMainWnd::WMWindowPosChanged}, {WM_SIZE, &TQlvMainWnd::WMSize},
                    {WM_MOVE, &TQlvMainWnd::WMMove}, {WM_ENABLE, &TQlvMainWnd::WMEnable},
                    {WM_ERASEBKGND, &TQlvMainWnd::WMEraseBkgnd},
                    {WM_NCLBUTTONDBLCLK, &TQlvMainWnd::WMNCLButtonDblClk},
                    {WM_MOUSEMOVE, &TQlvMainWnd::WMMouseMove}, {WM_KEYDOWN, &TQlvMainWnd::WMKeyDown})

private:
    void TryPart(bool& Active, const TRect& R, const TPoint& P, TWhatToNCPaint Member, int Code, LRESULT& Result);
    void DispatchRelease(int HitCode);
    void AddActionItems(TTreeView* Tree, void* Parent, TActionClientItem* Item, bool Lexicon);
    void TranslateOne(TComponent* C);
    void TranslateMenuItem(TActionClientItem* Item);
    std::vector<TCustomActionBar*> ActionBars() const;
    int FTitleBarHeight = 46;
    int FMarginWidth = 0;
    int FSiglaPoz = 0;
    TQlvModuleKind FKind = mDate;
    TColor FActiveTitleColor = 0, FInactiveTitleColor = 0;
    TForm* FCurrentChild = nullptr;
    int FMinLeftChild = 0, FMinTopChild = 0, FMaxRightChild = 0, FMaxBottomChild = 0;
    TForm* FPrevGraf = nullptr;
    TForm* FExpGraf = nullptr;
    bool FDestroying = false;
    int FBandWidth = 1, FBandHeight = 1;
};

// The window a main-window shortcut acts on: the active form when it is a main window, else the main form.
TQlvMainWnd* QlvShortcutTarget();
