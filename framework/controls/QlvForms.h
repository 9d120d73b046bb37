#pragma once
// The form bases of the suite: TQlvForm (button registry, design tables, self-translation, transparency,
// test-script line), TQlvPaintedForm (dither fill), TQlvTitleForm (own title bar, info label, painted frame,
// customizers) and TQlvMessageForm (the input dialogs' window with its colour scheme per message type).

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvCustomizer.h"

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <memory>
#include <vector>

class TStringList;
class TQlvTitleBar;
class TQlvFmtLabel;
class TQlvTransparentPanel;
class TPanel;
class TButton;

// Translation lookups while a form translates itself: ReadValue(key, property code, default) returns the
// stored translation (1 caption or text, 2 hint, 3 item list) or the default (framework/translation/QlvTranslate).
class TQlvTranslationReader
{
public:
    virtual ~TQlvTranslationReader() = default;
    virtual String ReadValue(const String& Key, int PropertyCode, const String& Default) = 0;
};

// One row of the design tables (ControlsTbl, ParentsTbl).
struct TQlvDesignRow
{
    intptr_t Control = 0;
    String ControlName;
    uint8_t Custom = 0;
    uint8_t Visible = 0;
    intptr_t Parent = 0;
    String ParentName;
};
class TQlvDesignTable
{
public:
    void Append(const TQlvDesignRow& r) { rows.push_back(r); }
    int RecordCount() const { return int(rows.size()); }
    const TQlvDesignRow* FindByName(const String& name) const;
    const TQlvDesignRow* FindByControl(intptr_t control) const;
    void Clear() { rows.clear(); }
    std::vector<TQlvDesignRow> rows;
};

// Decodes "#nnn" character codes of a translated pick list.
String DecodeTranslatedPickList(const String& Text);
// The form's name cut before its first underscore (whole when none or leading).
String QlvSelfName(const String& Name);
// Name itself when no other component of Owner has it, else the first free Name_1, Name_2, ... (a second
// window open at once, as a form read from its resource is named); Name when there is no owner.
String QlvFreeName(const TComponent* Owner, const String& Name);

// Module flags of the message form's triple click.
extern bool AutoResponse_Msg;
extern bool ActDefButt;

// Empties the shared document context and forgets the current edit form.
void ClearCommonInfo();

// Window messages of the framework.
constexpr UINT WM_QLV_EXTERNALCLICK = 0x1401;
constexpr UINT WM_QLV_TOOLBARFOLDED = 0x1403;
constexpr UINT WM_QLV_DESIGNREFRESH = 0x1404;

class TQlvForm : public TForm
{
public:
    explicit TQlvForm(TComponent* AOwner);
    ~TQlvForm() override;

    void GetButtons();
    void SolveTraducere(TComponent* Component);
    void Retranslate();
    // The owner name of the form's translation store.
    virtual String TradOwnerName() const { return Name(); }
    void PreparaTrad();
    void PanelMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void RefreshBotoane();
    virtual void EnableBotoane(bool Enabled);
    void BlocDisabledFromButtons();
    virtual void ClearGridsSelections() {}
    virtual TWinControl* FirstControl(bool Appending);
    virtual void AddOperand(double Value);
    bool DesignCustom(TControl* Control) const;
    void DoTransparent();
    void DoOpac();
    void CreateTransparentPanel(bool Show);
    void ShowTransparentPanel();
    void HideTransparentPanel();
    void InitDesignTables();

    bool DynamicWidth() const { return FDynamicWidth; }
    void SetDynamicWidth(bool v) { FDynamicWidth = v; }
    bool TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(bool v);
    TColor OldFrmColor() const { return FOldColor; }
    void SetOldColor(TColor v);
    bool BackgroundMoveEnabled() const { return FBackgroundMoveEnabled; }
    void SetBackgroundMoveEnabled(bool v) { FBackgroundMoveEnabled = v; }

    bool PrimaData = true;
    TControl* FocusButton = nullptr;
    TQlvForm* AlphaBlendedForm = nullptr;
    std::unique_ptr<TQlvButtonList> Botoane;
    std::unique_ptr<TStringList> Griduri;
    std::unique_ptr<TStringList> Taburi;
    std::unique_ptr<TStringList> Treeuri;
    TDateTime ShowStart = 0;
    bool IsTransparent = false;
    TQlvTransparentPanel* BackGroundPanel = nullptr;
    bool Qlv_SkipWiz = false;
    std::unique_ptr<TStringList> Ascunse;
    bool IsColorForm = false;
    bool SkipBotoane = false;
    bool KillSplash = false;
    bool SkipNavigate = false;
    TWinControl* LastActiveControl = nullptr;
    TObject* SComp = nullptr; // the calculator pad, when one is attached
    std::function<void(double)> SCompAdd;
    bool Activated = false;
    TQlvTranslationReader* CurrentReaderT = nullptr;
    std::unique_ptr<TQlvDesignTable> ParentsTbl, ControlsTbl, DesignTbl, OrigDesignTbl;
    String SelfName;
    String DesignTblName;
    // The visible window region while transparent: the frame plus every visible child's rectangle.
    std::vector<TRect> TransparentRegion;

protected:
    void Loaded() override;
    void DoShow() override;
    void WndProc(TMessage& Message) override;
    void WMEnable(TMessage& Message);
    void WMSetCursor(TMessage& Message);
    void CMEnter(TMessage& Message);
    VCL_MESSAGE_MAP(TQlvForm, TForm, {WM_ENABLE, &TQlvForm::WMEnable}, {WM_SETCURSOR, &TQlvForm::WMSetCursor})

private:
    void TranslateAll();
    bool FDynamicWidth = false;
    TColor FOldColor = clBtnFace;
    bool FTransparentMode = false;
    bool FBackgroundMoveEnabled = false;
    // Who held the mouse before a background move took it.
    TControl* FForegroundHandle = nullptr;
};

class TQlvPaintedForm : public TQlvForm
{
public:
    explicit TQlvPaintedForm(TComponent* AOwner);
    bool MustPaint = false;

protected:
    void Paint() override;
};

class TQlvTitleForm : public TQlvPaintedForm, public IQlvCustomized
{
public:
    explicit TQlvTitleForm(TComponent* AOwner);
    ~TQlvTitleForm() override;

    void CreateTitleBar();
    void CreateLabelInfo();
    String GetCaption() const;
    void SetCaption(const String& Value);
    virtual void KillWizard() {}
    virtual void SetCommonInfo();
    virtual void DoMouse(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {}
    virtual void BlockControls() {}
    void DrawFrame(TCanvas* Canvas);

    TQlvCustomizer* GetCustomizer(int Index) const override;
    void AddCustomizer(TQlvCustomizer* Customizer) override;
    void RemoveCustomizer(TQlvCustomizer* Customizer) override;
    void RemoveAll(bool FreeOnRemove) override;
    int CustomizerCount() const { return int(FCustomizers.size()); }
    void Customize();

    bool VisibleTitleBar() const { return FVisibleTitleBar; }
    void SetVisibleTitleBar(bool v);
    bool VisibleLabelInfo() const { return FVisibleLabelInfo; }
    void SetVisibleLabelInfo(bool v);
    TQlvTitleBar* TitleBar() const { return FTitleBar; }
    TQlvFmtLabel* LabelInfo() const { return FLabelInfo; }
    // HTCAPTION (2) where the title bar drags the window (its first 32 pixels excluded), else 0; also re-places
    // the info label. Screen coordinates.
    int TitleHitTest(int ScreenX, int ScreenY);
    // Double-click on the caption: maximised to the main form's size at (0, 0), or restored.
    void CaptionDoubleClick();

    TCustomForm* ParavanFrm = nullptr;
    bool SkipRightClick = false;
    int Clickuri = 0;
    int LoadedCount = 0;
    int BufMaxWidth = 0, BufMaxHeight = 0, BufTop = 0, BufLeft = 0;
    bool FixedPosition = false;
    bool SavePosition = false, SkipAutoClose = false;

protected:
    void Loaded() override;
    void DoShow() override;
    void DoHide() override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void TextChanged() override;
    void CreateParams(TCreateParams& Params) override;
    void WMEnableTitle(TMessage& Message);
    void WMNCHitTest(TMessage& Message);
    VCL_MESSAGE_MAP(TQlvTitleForm, TQlvPaintedForm, {WM_ENABLE, &TQlvTitleForm::WMEnableTitle},
                    {WM_NCHITTEST, &TQlvTitleForm::WMNCHitTest})

    static TComponent* SubstituteOwner(TComponent* AOwner);

private:
    bool FVisibleTitleBar = true;
    TQlvTitleBar* FTitleBar = nullptr;
    bool FVisibleLabelInfo = true;
    TQlvFmtLabel* FLabelInfo = nullptr;
    TQlvCustomizers FCustomizers;
    TRect FNormalBounds;
};

enum TQlvMsgType { qmtWarning, qmtError, qmtInformation, qmtConfirmation, qmtCustom };

class TQlvMessageForm : public TQlvTitleForm
{
public:
    // The layout-free form of the input dialogs.
    explicit TQlvMessageForm(TComponent* AOwner);

    void InitMsgColors(int Type);
    void SaveMsgColors();
    void DblClick(TObject* Sender);
    void DoMouse(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void ExternalClick(TMessage& Message);

    bool SkipRightClick = false;
    int Clickuri = 0;
    TColor DlgColor[5];
    String DlgFName[5][4];
    TColor DlgFColor[5][4];
    int DlgFSize[5][4];
    int DlgFStyle[5][4];
    TPanel* MsgPanel = nullptr;
    TPanel* BtnPanel = nullptr;
    TPanel* BottPanel = nullptr;
    TPanel* TopPanel = nullptr;
    TPanel* CaptPanel = nullptr;
    String CurrentMess;
    int Tip = qmtWarning;

protected:
    VCL_MESSAGE_MAP(TQlvMessageForm, TQlvTitleForm, {WM_QLV_EXTERNALCLICK, &TQlvMessageForm::ExternalClick})
};

// Installs the forms' settings folder for the data layer; called once at start-up by InstallFrameworkHooks.
void InstallQlvFormsHooks();
