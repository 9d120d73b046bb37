#include "framework/controls/QlvForms.h"
#include "framework/controls/QlvListDlg.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTitle.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/translation/QlvTranslate.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

bool AutoResponse_Msg = false;
bool ActDefButt = false;

namespace {
// 8 x 8 dither: black where x + y is even.
bool FillBitmapBlack(int x, int y) { return (x + y) % 2 == 0; }
} // namespace

const TQlvDesignRow* TQlvDesignTable::FindByName(const String& name) const
{
    for (const auto& r : rows)
        if (SameText(r.ControlName, name))
            return &r;
    return nullptr;
}

const TQlvDesignRow* TQlvDesignTable::FindByControl(intptr_t control) const
{
    for (const auto& r : rows)
        if (r.Control == control)
            return &r;
    return nullptr;
}

String QlvSelfName(const String& Name)
{
    const int p = Pos("_", Name);
    return p > 1 ? Copy(Name, 1, p - 1) : Name;
}

String QlvFreeName(const TComponent* Owner, const String& Name)
{
    String nume = Name;
    for (int i = 1; Owner && Owner->FindComponent(nume); ++i)
        nume = Name + "_" + IntToStr(i);
    return nume;
}

String DecodeTranslatedPickList(const String& Text)
{
    String s = Text;
    s.replace("\r\n", "|");
    s.replace('\r', '|');
    s.replace('\n', '|');
    for (;;) {
        const int p = Pos("#", s);
        if (p == 0)
            break;
        String digits;
        // up to three digits directly after it; the text's last character is never taken
        for (int i = p + 1; i <= Length(s) - 1 && Length(digits) < 3; ++i) {
            const QChar c = s[i - 1];
            if (!c.isDigit())
                break;
            digits += c;
        }
        if (digits.isEmpty()) {
            Delete(s, p, 1);
        } else {
            s = StringReplace(s, "#" + digits, String(QChar(digits.toInt())), {rfReplaceAll, rfIgnoreCase});
        }
    }
    s.replace('|', "\r\n");
    return s;
}

void ClearCommonInfo()
{
    Qlv_Proiect.clear();
    Qlv_Beneficiar.clear();
    Qlv_Domeniu.clear();
    Qlv_Tip.clear();
    Qlv_Executant.clear();
    Qlv_Problema.clear();
    Qlv_Termen = 0;
    Qlv_AGENDA = Qlv_Part = Qlv_Contact = Qlv_Pers = Qlv_Subunit = Qlv_Gest = Qlv_CodDoc = Qlv_TipDoc = 0;
    Qlv_ObiecteTbl.clear();
    Qlv_ObiecteFDoc.clear();
    Qlv_CodObiecteTbl.clear();
    Qlv_EditForm = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// TQlvForm

TQlvForm::TQlvForm(TComponent* AOwner) : TForm(AOwner)
{
    CurrentReaderT = nullptr;
    InitDesignTables();
    Botoane = std::make_unique<TQlvButtonList>();
    Griduri = std::make_unique<TStringList>();
    Taburi = std::make_unique<TStringList>();
    Treeuri = std::make_unique<TStringList>();
    Ascunse = std::make_unique<TStringList>();
    PrimaData = true;
    SetAutoSize(false);
    if (!ComponentState().Contains(csDesigning))
        SetScaled(false);
}

TQlvForm::~TQlvForm()
{
    delete BackGroundPanel;
    BackGroundPanel = nullptr;
}

void TQlvForm::InitDesignTables()
{
    ParentsTbl = std::make_unique<TQlvDesignTable>();
    ControlsTbl = std::make_unique<TQlvDesignTable>();
    DesignTbl = std::make_unique<TQlvDesignTable>();
    OrigDesignTbl = std::make_unique<TQlvDesignTable>();
}

void TQlvForm::SetTransparentMode(bool v) { FTransparentMode = v; }

void TQlvForm::SetOldColor(TColor v)
{
    if (FOldColor != v)
        FOldColor = v;
}

bool TQlvForm::DesignCustom(TControl* Control) const { return Control && Control->HelpKeyword() == "New"; }

TWinControl* TQlvForm::FirstControl(bool Appending) { return ActiveControl(); }

void TQlvForm::AddOperand(double Value)
{
    if (SComp && SCompAdd)
        SCompAdd(Value);
}

void TQlvForm::Loaded()
{
    TForm::Loaded();
    if (Color() == TColor(0x909090))
        SetColor(TColor(0x808080));
    SetOldColor(Color());
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* bar = dynamic_cast<TQlvTitleBar*>(Components(i));
        if (!bar)
            continue;
        bar->SetGrayed(false);
        bar->SetTitleColor(clWhite);
        if (bar->IconStyle == 0) {
            bar->SetStartColor(Color());
            bar->SetEndColor(Color());
        }
        if (bar->EndColor() == TColor(0x80000000))
            bar->SetEndColor(TColor(0x909090));
    }
}

void TQlvForm::SolveTraducere(TComponent* Component)
{
    if (!CurrentReaderT || !Component)
        return;
    TQlvTranslationReader* r = CurrentReaderT;
    if (Component == this) {
        SetCaption(r->ReadValue(Name(), 1, Caption()));
        return;
    }
    const String n = Component->Name();
    if (auto* combo = dynamic_cast<TCustomComboBox*>(Component)) {
        TStrings* items = combo->Items();
        if (!items->Text().contains("[SHOWRECORD]")) {
            items->SetText(r->ReadValue(n + ".PickList", 3, items->Text()));
            if (auto* cb = dynamic_cast<TComboBox*>(Component))
                cb->SetText(r->ReadValue(n, 3, cb->Text()));
        }
    } else if (auto* cb = dynamic_cast<TCustomCheckBox*>(Component)) {
        cb->SetCaption(r->ReadValue(n, 1, cb->Caption()));
    } else if (auto* bar = dynamic_cast<TQlvTitleBar*>(Component)) {
        const String t = r->ReadValue(Name(), 1, Caption());
        auto* tf = dynamic_cast<TQlvTitleForm*>(this);
        if (tf && tf->TitleBar() == bar)
            SetCaption(t);
        else
            bar->SetCaption(t);
    } else if (auto* lbl = dynamic_cast<TCustomLabel*>(Component)) {
        lbl->SetCaption(r->ReadValue(n, 1, lbl->Caption()));
    } else if (auto* btn = dynamic_cast<TButton*>(Component)) {
        btn->SetCaption(r->ReadValue(n, 1, btn->Caption()));
        btn->SetHint(r->ReadValue(n, 2, btn->Hint()));
    } else if (auto* pnl = dynamic_cast<TCustomPanel*>(Component)) {
        pnl->SetCaption(r->ReadValue(n, 1, pnl->Caption()));
    }
}

void TQlvForm::GetButtons()
{
    if (!Botoane || !PrimaData)
        return;
    CurrentReaderT = nullptr;
    if (!ComponentState().Contains(csDesigning) && Qlv_AltaLimba && Qlv_Lang != "RO")
        CurrentReaderT = QlvGetTranslationReader(TradOwnerName());
    SetParentBackground(false);
    if (Qlv_AltaLimba)
        SolveTraducere(this);
    SelfName = QlvSelfName(Name());
    const TQlvDesignRow self{intptr_t(this), SelfName, 0, 1, 0, String()};
    ControlsTbl->Append(self);
    ParentsTbl->Append(self);
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* comp = Components(i);
        if (Qlv_AltaLimba)
            SolveTraducere(comp);
        auto* ctl = dynamic_cast<TControl*>(comp);
        if (!ctl)
            continue;
        const String cn = ctl->Name();
        if (!cn.isEmpty() && cn != "FmtLabelInfo1" && cn != "QlvTitleBar1") {
            intptr_t parentKey = 0;
            String parentName;
            if (dynamic_cast<TWinControl*>(ctl) && ctl->Parent()) {
                parentKey = intptr_t(ctl->Parent());
                parentName = ctl->Parent()->Name();
            }
            ControlsTbl->Append({intptr_t(ctl), cn, uint8_t(DesignCustom(ctl) ? 1 : 0), uint8_t(ctl->Visible() ? 1 : 0),
                                 parentKey, parentName});
            if (dynamic_cast<TQlvPaintedPanel*>(ctl))
                ParentsTbl->Append({intptr_t(ctl), cn, 0, uint8_t(ctl->Visible() ? 1 : 0), parentKey, parentName});
        }
        if (auto* pnl = dynamic_cast<TCustomPanel*>(ctl)) {
            pnl->SetParentBackground(false);
            pnl->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { PanelMouseUp(s, b, sh, x, y); };
        } else if (auto* btn = dynamic_cast<TButton*>(ctl)) {
            Botoane->Add(btn, btn->Enabled());
            if (!IsColorForm) {
                if (auto* nb = dynamic_cast<TQlvNiceButton*>(btn))
                    nb->IsColorButton = false;
                else if (auto* qb = dynamic_cast<TQlvButton*>(btn))
                    qb->IsColorButton = false;
            }
        }
    }
    if (CurrentReaderT)
        QlvReleaseTranslationReader();
    CurrentReaderT = nullptr;
    PrimaData = false;
}

void TQlvForm::TranslateAll()
{
    SolveTraducere(this);
    for (int i = 0; i < ComponentCount(); ++i)
        SolveTraducere(Components(i));
}

void TQlvForm::Retranslate()
{
    CurrentReaderT = nullptr;
    if (!ComponentState().Contains(csDesigning) && Qlv_AltaLimba && Qlv_Lang != "RO")
        CurrentReaderT = QlvGetTranslationReader(TradOwnerName());
    if (!CurrentReaderT)
        return;
    TranslateAll();
    QlvReleaseTranslationReader();
    CurrentReaderT = nullptr;
}

void TQlvForm::PreparaTrad()
{
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* pnl = dynamic_cast<TCustomPanel*>(Components(i));
        if (!pnl)
            continue;
        if (Qlv_TradControls)
            pnl->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { PanelMouseUp(s, b, sh, x, y); };
        else
            pnl->OnMouseUp = nullptr;
    }
}

void TQlvForm::PanelMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Qlv_TradControls && Button == mbRight)
        QlvExecTraducere(dynamic_cast<TComponent*>(Sender));
}

void TQlvForm::RefreshBotoane()
{
    // Re-collects, so the registries list the controls that exist now.
    Taburi->Clear();
    Treeuri->Clear();
    Griduri->Clear();
    Botoane = std::make_unique<TQlvButtonList>();
    ControlsTbl->Clear();
    ParentsTbl->Clear();
    const bool wasTranslating = Qlv_AltaLimba;
    Qlv_AltaLimba = false; // captions were translated at the first show
    PrimaData = true;
    GetButtons();
    Qlv_AltaLimba = wasTranslating;
}

void TQlvForm::EnableBotoane(bool Enabled)
{
    if (SkipBotoane || !Botoane || Botoane->Count() == 0)
        return;
    for (int i = 0; i < Botoane->Count(); ++i) {
        TControl* b = Botoane->GetButton(i);
        b->SetEnabled(Enabled);
        b->Repaint();
    }
}

void TQlvForm::BlocDisabledFromButtons()
{
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* nb = dynamic_cast<TQlvNiceButton*>(Components(i)))
            nb->SkipAutoDisableParent();
}

void TQlvForm::WMEnable(TMessage& Message)
{
    TForm::Dispatch(Message);
    const bool enabling = Message.WParam != 0;
    if (!enabling)
        FocusButton = nullptr;
    if (!Botoane || Botoane->Count() == 0 || SkipBotoane)
        return;
    for (int i = 0; i < Botoane->Count(); ++i) {
        TControl* b = Botoane->GetButton(i);
        if (!enabling) {
            Botoane->SetEnabled(i, b->Enabled());
            if (auto* wc = dynamic_cast<TWinControl*>(b); wc && wc->Focused())
                FocusButton = b;
            b->SetEnabled(false);
        } else {
            b->SetEnabled(Botoane->GetEnabled(i));
        }
        b->Repaint();
    }
    if (enabling && FocusButton) {
        if (auto* wc = dynamic_cast<TWinControl*>(FocusButton); wc && wc->CanFocus())
            wc->SetFocus();
    }
}

// A right press anywhere asks the active form to record the control under the cursor (the input wizard);
// a left press on the caption of a form the floating data panel lies over hands the move to that panel.
void TQlvForm::WMSetCursor(TMessage& Message)
{
    const int mouseMsg = SmallHi(Message.LParam);
    TCustomForm* active = Screen ? Screen->ActiveForm() : nullptr;
    if (mouseMsg == int(WM_RBUTTONDOWN)) {
        TPoint p = Mouse_CursorPos();
        if (Application && Application->MainForm() && Application->MainForm()->Left() <= 0)
            p.X += Screen->Width();
        if (!active || !PostMessage(active->Handle(), WM_QLV_EXTERNALCLICK, WPARAM(p.X), LPARAM(p.Y)))
            MessageBeep(0);
    } else if (mouseMsg == int(WM_LBUTTONDOWN) && FBackgroundMoveEnabled && active) {
        const TPoint p = Mouse_CursorPos();
        if (Perform(WM_NCHITTEST, 0, MakeLParam(p.X, p.Y)) == HTCAPTION) {
            PostMessage(active->Handle(), WM_QLV_EXTERNALCLICK, 0, MakeLParam(p.X, p.Y));
            FForegroundHandle = GetCaptureControl();
            SetCaptureControl(active);
        }
    }
    TForm::Dispatch(Message);
}

void TQlvForm::CMEnter(TMessage& Message) { BringToFront(); }

void TQlvForm::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_RBUTTONDOWN || (Message.Msg == WM_SETCURSOR && SmallHi(Message.LParam) == int(WM_RBUTTONDOWN))) {
        TCustomForm* active = Screen ? Screen->ActiveForm() : nullptr;
        if (active && active != this && (active->ClassName() == "TMessageForm" || dynamic_cast<TQlvMessageForm*>(active))) {
            PostMessage(active->Handle(), WM_KEYDOWN, 13, 0);
            Message.Result = -1;
            return;
        }
        auto* list = dynamic_cast<TQlvListDialogFrm*>(active);
        const bool keep = list && list->Dlg && list->Dlg->SkipCloseOnRightClick;
        if (active && active != this && active->ClassName() == "TQlvListDialogFrm" && !keep) {
            PostMessage(active->Handle(), WM_KEYDOWN, 27, 0);
            Message.Result = -1;
            return;
        }
    }
    if (Message.Msg == WM_ACTIVATE && Visible())
        Activated = true;
    // an embedded form the focus enters comes to the front of its siblings
    if (Message.Msg == CM_ENTER && Parent())
        BringToFront();
    TForm::WndProc(Message);
}

void TQlvForm::DoShow()
{
    GetButtons();
    TForm::DoShow();
    if (Qlv_Testare && TransparentColorValue() != TColor(999))
        SetCaption(Caption() + "**ReadyToGo");
    ShowStart = Time();
    IsTransparent = false;
    if (FTransparentMode)
        DoTransparent();
    BringToFront();
    if (Qlv_Testare && Qlv_Memo && !Qlv_SkipListe && !Qlv_SkipWiz) {
        String cap = Caption();
        const int p = Pos("**ReadyToGo", cap);
        if (p > 0)
            Delete(cap, p, 11 + 255);
        String line = cap;
        if (Qlv_WizzStarted)
            line = "  WaitFor(" + DBEditFormRoot(this) + ",'" + Name() + "', '" + cap + "');";
        reinterpret_cast<TMemo*>(Qlv_Memo)->Lines()->Add(line);
    }
}

void TQlvForm::DoTransparent()
{
    IsTransparent = true;
    TransparentRegion.clear();
    // the frame around the client area, and every visible child's rectangle
    const int fx = (Width() - ClientWidth()) / 2;
    const int fy = (Height() - ClientHeight()) - fx;
    TransparentRegion.push_back(Rect(0, 0, Width(), fy));
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible())
            continue;
        TRect r = c->BoundsRect();
        OffsetRect(r, fx, fy);
        TransparentRegion.push_back(r);
    }
    Invalidate();
}

void TQlvForm::DoOpac()
{
    if (!IsTransparent)
        return;
    TransparentRegion.clear();
    TransparentRegion.push_back(Rect(0, 0, Width(), Height()));
    IsTransparent = false;
    Invalidate();
}

void TQlvForm::CreateTransparentPanel(bool Show)
{
    if (!BackGroundPanel) {
        BackGroundPanel = new TQlvTransparentPanel(nullptr);
        static_cast<TControl*>(BackGroundPanel)->SetParent(this);
    }
    BackGroundPanel->Hide();
    BackGroundPanel->SetBounds(0, 0, Width(), Height());
    BackGroundPanel->SetBlendColor(clBlack);
    BackGroundPanel->SetBlendAlpha(150);
    BackGroundPanel->ClearBackground();
    BackGroundPanel->CaptureBackground();
    if (Show)
        BackGroundPanel->Show();
}

void TQlvForm::ShowTransparentPanel()
{
    if (BackGroundPanel)
        BackGroundPanel->Show();
}

void TQlvForm::HideTransparentPanel()
{
    if (BackGroundPanel)
        BackGroundPanel->Hide();
}

// ---------------------------------------------------------------------------------------------------------
// TQlvPaintedForm

TQlvPaintedForm::TQlvPaintedForm(TComponent* AOwner) : TQlvForm(AOwner) {}

void TQlvPaintedForm::Paint()
{
    if (MustPaint) {
        TCanvas* c = Canvas();
        const TColor fc = Color();
        const TRect r = ClientRect();
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                c->SetPixel(x, y, FillBitmapBlack(x % 8, y % 8) ? fc : clWhite);
    }
    TQlvForm::Paint();
}

// ---------------------------------------------------------------------------------------------------------
// TQlvTitleForm

TComponent* TQlvTitleForm::SubstituteOwner(TComponent* AOwner)
{
    if (AOwner && AOwner != Application)
        return AOwner;
    if (Application && Application->MainForm() && Application->MainForm()->Visible())
        return Application->MainForm();
    return Application;
}

TQlvTitleForm::TQlvTitleForm(TComponent* AOwner) : TQlvPaintedForm(SubstituteOwner(AOwner))
{
    SetKeyPreview(true);
    LoadedCount = 0;
    BufMaxWidth = Width();
    BufMaxHeight = Height();
    BufTop = Top();
    BufLeft = Left();
    SetDoubleBuffered(true);
    SetPopupMode(pmAuto);
    SetBorderStyle(bsNone);
}

TQlvTitleForm::~TQlvTitleForm() = default;

void TQlvTitleForm::CreateTitleBar()
{
    FTitleBar = new TQlvTitleBar(this);
    FTitleBar->SetName("QlvTitleBar1");
    FTitleBar->SetParent(this);
    FTitleBar->SetGrayed(false);
    FTitleBar->SetTitleColor(clWhite);
    FTitleBar->SetCaption(Caption());
    FTitleBar->SetVisible(FVisibleTitleBar);
}

void TQlvTitleForm::CreateLabelInfo()
{
    FLabelInfo = new TQlvFmtLabel(this);
    FLabelInfo->SetName("FmtLabelInfo1");
    FLabelInfo->SetAutoSize(true);
    FLabelInfo->SetLeft(60);
    FLabelInfo->SetParent(this);
    FLabelInfo->SetHeight(18);
    FLabelInfo->SetAlignment(taRightJustify);
    FLabelInfo->SetAnchors({akLeft, akTop, akRight});
    FLabelInfo->SetTop((PixelsPerInch() * 5 + 48) / 96);
    FLabelInfo->SetTransparent(true);
    FLabelInfo->SetCaption(String());
    FLabelInfo->SetParentFont(false);
    FLabelInfo->Font()->SetColor(clWhite);
    FLabelInfo->Font()->SetHeight(-11);
    FLabelInfo->Font()->SetName("Tahoma");
    FLabelInfo->Font()->SetStyle({});
    FLabelInfo->SetShadowColor(clBlack);
    FLabelInfo->SetVisible(FVisibleLabelInfo);
}

void TQlvTitleForm::Loaded()
{
    TQlvPaintedForm::Loaded();
    if (Color() == clDefault)
        SetColor(TColor(0x909090));
    for (int i = 0; i < ComponentCount() && (!FTitleBar || !FLabelInfo); ++i) {
        if (!FTitleBar)
            if (auto* b = dynamic_cast<TQlvTitleBar*>(Components(i)))
                FTitleBar = b;
        if (!FLabelInfo)
            if (auto* l = dynamic_cast<TQlvFmtLabel*>(Components(i)); l && l->Name() == "FmtLabelInfo1")
                FLabelInfo = l;
    }
    if (!FTitleBar)
        CreateTitleBar();
    if (!FLabelInfo)
        CreateLabelInfo();
    FTitleBar->SetCaption(Caption());
}

String TQlvTitleForm::GetCaption() const { return FTitleBar ? FTitleBar->GetCaption() : String(); }

void TQlvTitleForm::SetCaption(const String& Value)
{
    // The form's caption; the title bar follows through the text-changed notification.
    TQlvPaintedForm::SetCaption(Value);
    if (FTitleBar)
        FTitleBar->SetCaption(Value);
}

void TQlvTitleForm::TextChanged()
{
    TQlvPaintedForm::TextChanged();
    if (FTitleBar)
        FTitleBar->SetCaption(Caption());
}

void TQlvTitleForm::CreateParams(TCreateParams& Params)
{
    TQlvPaintedForm::CreateParams(Params);
    if (ComponentState().Contains(csDesigning))
        return;
    // no system caption, menu or scroll bars: the title bar is the form's own; minimising stays possible
    Params.Style &= ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU | WS_CAPTION | WS_VSCROLL | WS_HSCROLL);
    Params.Style |= WS_MINIMIZEBOX;
}

void TQlvTitleForm::SetVisibleTitleBar(bool v)
{
    if (FVisibleTitleBar == v)
        return;
    FVisibleTitleBar = v;
    if (FTitleBar)
        FTitleBar->SetVisible(v);
}

void TQlvTitleForm::SetVisibleLabelInfo(bool v)
{
    if (FVisibleLabelInfo == v)
        return;
    FVisibleLabelInfo = v;
    if (FLabelInfo)
        FLabelInfo->SetVisible(v);
}

void TQlvTitleForm::SetCommonInfo()
{
    ClearCommonInfo();
    Qlv_EditForm = this;
}

TQlvCustomizer* TQlvTitleForm::GetCustomizer(int Index) const
{
    return (Index >= 0 && Index < int(FCustomizers.size())) ? FCustomizers[std::size_t(Index)] : nullptr;
}

void TQlvTitleForm::AddCustomizer(TQlvCustomizer* Customizer)
{
    if (!Customizer)
        return;
    for (auto* c : FCustomizers)
        if (c == Customizer)
            return;
    FCustomizers.push_back(Customizer);
}

void TQlvTitleForm::RemoveCustomizer(TQlvCustomizer* Customizer)
{
    if (!Customizer || FCustomizers.empty())
        return;
    for (std::size_t i = 0; i < FCustomizers.size(); ++i) {
        if (FCustomizers[i] == Customizer) {
            if (FCustomizers.size() > 1)
                std::swap(FCustomizers[i], FCustomizers.back());
            FCustomizers.pop_back();
            return;
        }
    }
}

void TQlvTitleForm::RemoveAll(bool FreeOnRemove)
{
    if (FCustomizers.empty())
        return;
    if (FreeOnRemove)
        for (auto* c : FCustomizers)
            delete c;
    FCustomizers.clear();
}

void TQlvTitleForm::Customize()
{
    const TQlvCustomizers list = FCustomizers;
    for (auto* c : list)
        c->Customize(this);
}

int TQlvTitleForm::TitleHitTest(int ScreenX, int ScreenY)
{
    int result = 0;
    if ((!TouchScreenMode || Tag() == 990) && FTitleBar && FTitleBar->Visible()) {
        const TPoint tl = FTitleBar->ClientToScreen(TPoint{32, 0});
        const TPoint br = FTitleBar->ClientToScreen(TPoint{FTitleBar->Width(), FTitleBar->Height()});
        if (ScreenX >= tl.X && ScreenX < br.X && ScreenY >= tl.Y && ScreenY < br.Y)
            result = 2;
    }
    if (FLabelInfo) {
        FLabelInfo->SetTop(1);
        FLabelInfo->SetAutoSize(true);
        FLabelInfo->SetLeft(Width() - FLabelInfo->Width() - (PixelsPerInch() * 30 + 48) / 96);
    }
    return result;
}

void TQlvTitleForm::WMNCHitTest(TMessage& Message)
{
    TQlvPaintedForm::Dispatch(Message);
    if (TitleHitTest(SmallLo(Message.LParam), SmallHi(Message.LParam)) == 2)
        Message.Result = 2;
}

void TQlvTitleForm::CaptionDoubleClick()
{
    if (WindowState() != wsNormal) {
        SetWindowState(wsNormal);
        SetBoundsRect(FNormalBounds);
        return;
    }
    FNormalBounds = BoundsRect();
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    if (main && main != this)
        SetBounds(0, 0, main->Width(), main->Height());
    SetWindowState(wsMaximized);
}

void TQlvTitleForm::DrawFrame(TCanvas* c)
{
    if (Tag() == 1234 || dynamic_cast<TQlvMessageForm*>(this) || ClassName() == "TMessageForm")
        return;
    const TRect R = c->ClipRect();
    const int width = Width(), height = Height();
    for (int i = 0; i <= 6; ++i) {
        c->Pen()->SetColor(i == 0 ? TColor(0x404040) : Color());
        if (R.Left >= 0 && R.Left <= i) {
            c->MoveTo(i, i);
            c->LineTo(i, R.Bottom - i);
        }
        if (width - i <= R.Right && R.Right <= width) {
            c->MoveTo(width - i - 1, R.Top + i);
            c->LineTo(width - i - 1, R.Bottom - i);
        }
        if (R.Top >= 0 && R.Top <= i) {
            c->MoveTo(R.Left + i, i);
            c->LineTo(R.Right - i, i);
        }
        if (height - i <= R.Bottom && R.Bottom <= height) {
            c->MoveTo(R.Left + i, height - i - 1);
            c->LineTo(R.Right - i, height - i - 1);
        }
    }
}

void TQlvTitleForm::Paint()
{
    TQlvPaintedForm::Paint();
    if (WindowState() != wsMinimized)
        DrawFrame(Canvas());
}

void TQlvTitleForm::DoShow()
{
    TQlvPaintedForm::DoShow();
    MsgHolderElapsedTime(Caption(), String());
}

void TQlvTitleForm::DoHide()
{
    TQlvPaintedForm::DoHide();
    if (ParavanFrm) {
        ParavanFrm->SetAlphaBlendValue(0);
        ParavanFrm->Hide();
        delete ParavanFrm;
        ParavanFrm = nullptr;
    }
}

void TQlvTitleForm::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TQlvPaintedForm::MouseDown(Button, Shift, X, Y);
    DoMouse(this, Button, Shift, X, Y);
}

void TQlvTitleForm::WMEnableTitle(TMessage& Message)
{
    TQlvPaintedForm::Dispatch(Message);
    if (FTitleBar)
        FTitleBar->SetGrayed(Message.WParam == 0);
    if (FLabelInfo)
        FLabelInfo->Repaint();
    Customize();
}

// ---------------------------------------------------------------------------------------------------------
// TQlvMessageForm

TQlvMessageForm::TQlvMessageForm(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SComp = nullptr;
    CreateTitleBar();
    CreateLabelInfo();
    TitleBar()->SetVisible(true);
    LabelInfo()->SetVisible(true);
    const TColor bg[5] = {TColor(0x83CEE7), TColor(0x829CEC), TColor(0x8CD187), TColor(0xD7CA99), TColor(0x000000)};
    for (int t = 0; t < 5; ++t) {
        DlgColor[t] = bg[t];
        for (int z = 1; z <= 3; ++z) {
            DlgFName[t][z] = "Tahoma";
            DlgFSize[t][z] = z == 1 ? 11 : z == 2 ? 8 : 7;
            DlgFStyle[t][z] = z == 2 ? 1 : 0;
            DlgFColor[t][z] = z == 1 ? clWhite : clBlack;
        }
    }
}

static String DesignIni() { return ProgramFolder() + "Design.ini"; }

void TQlvMessageForm::InitMsgColors(int Type)
{
    Tip = Type;
    if (Type < 0 || Type > 4)
        return;
    try {
        TMemIniFile ini(DesignIni());
        const String s = "Quelvar_DESIGN";
        const String t = IntToStr(Type);
        DlgColor[Type] = TColor(ini.ReadInteger(s, "MSG_COLOR_" + t, int(DlgColor[Type])));
        for (int z = 1; z <= 3; ++z) {
            const String tz = t + "_" + IntToStr(z);
            DlgFName[Type][z] = ini.ReadString(s, "MSG_FNAME_" + tz, DlgFName[Type][z]);
            DlgFColor[Type][z] = TColor(ini.ReadInteger(s, "MSG_FCOLOR_" + tz, int(DlgFColor[Type][z])));
            DlgFSize[Type][z] = ini.ReadInteger(s, "MSG_FSIZE_" + tz, DlgFSize[Type][z]);
            DlgFStyle[Type][z] = ini.ReadInteger(s, "MSG_FSTYLE_" + tz, DlgFStyle[Type][z]);
        }
    } catch (...) {
        // ignored: unreadable settings leave the built-in dialog fonts
    }
}

void TQlvMessageForm::SaveMsgColors()
{
    if (Tip < 0 || Tip > 4)
        return;
    try {
        TMemIniFile ini(DesignIni());
        const String s = "Quelvar_DESIGN";
        const String t = IntToStr(Tip);
        ini.WriteInteger(s, "MSG_COLOR_" + t, int(DlgColor[Tip]));
        for (int z = 1; z <= 3; ++z) {
            const String tz = t + "_" + IntToStr(z);
            ini.WriteString(s, "MSG_FNAME_" + tz, DlgFName[Tip][z]);
            ini.WriteInteger(s, "MSG_FCOLOR_" + tz, int(DlgFColor[Tip][z]));
            ini.WriteInteger(s, "MSG_FSIZE_" + tz, DlgFSize[Tip][z]);
            ini.WriteInteger(s, "MSG_FSTYLE_" + tz, DlgFStyle[Tip][z]);
        }
        ini.UpdateFile();
    } catch (...) {
        // ignored: the dialog fonts stay as chosen for this session
    }
}

void TQlvMessageForm::DblClick(TObject* Sender)
{
    if (Tip < 0 || Tip > 4)
        return;
    if (Sender && Sender == TopPanel) {
        const TColor chosen = QlvChooseColor(DlgColor[Tip], "Culoare");
        DlgColor[Tip] = chosen;
        for (TPanel* p : {MsgPanel, TopPanel, CaptPanel, BtnPanel})
            if (p)
                p->SetColor(chosen);
        if (BottPanel)
            BottPanel->SetColor(GetDarker(chosen, 15));
        SaveMsgColors();
        return;
    }
    int zone = 0;
    TPanel* panel = nullptr;
    if (Sender && Sender == CaptPanel) {
        zone = 1;
        panel = CaptPanel;
    } else if (Sender && Sender == MsgPanel) {
        zone = 2;
        panel = MsgPanel;
    } else if (Sender && Sender == BottPanel) {
        zone = 3;
        panel = BottPanel;
    }
    if (!zone)
        return;
    TFont f;
    f.SetName(DlgFName[Tip][zone]);
    f.SetColor(DlgFColor[Tip][zone]);
    f.SetSize(DlgFSize[Tip][zone]);
    f.SetStyle(DlgFStyle[Tip][zone] == 1 ? TFontStyles{fsBold} : TFontStyles{});
    TFontDialog dlg(nullptr);
    dlg.Font()->Assign(&f);
    if (!dlg.Execute())
        return;
    f.Assign(dlg.Font());
    panel->Font()->Assign(&f);
    DlgFName[Tip][zone] = f.Name();
    DlgFColor[Tip][zone] = f.Color();
    DlgFSize[Tip][zone] = f.Size();
    DlgFStyle[Tip][zone] = f.Style().Contains(fsBold) ? 1 : 0;
    SaveMsgColors();
    Invalidate();
}

void TQlvMessageForm::DoMouse(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    auto clickDefaults = [this]() {
        for (int i = 0; i < ComponentCount(); ++i)
            if (auto* b = dynamic_cast<TButton*>(Components(i)); b && b->Default())
                b->Click();
    };
    if (Button == mbRight) {
        Clipboard()->SetAsText(CurrentMess);
        if (SkipColors)
            clickDefaults();
        return;
    }
    if (!dynamic_cast<TCustomLabel*>(Sender))
        return;
    Clipboard()->SetAsText(CurrentMess);
    ++Clickuri;
    if (Clickuri < 3)
        return;
    int buttons = 0;
    TButton* def = nullptr;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(Components(i))) {
            ++buttons;
            if (b->Default())
                def = b;
        }
    if (buttons < 2) {
        SetModalResult(mrIgnore);
        AutoResponse_Msg = !AutoResponse_Msg;
    } else {
        ActDefButt = !ActDefButt;
        if (def)
            def->Click();
    }
}

void TQlvMessageForm::ExternalClick(TMessage& Message) { PostMessage(Handle(), WM_KEYDOWN, 13, 0); }

void InstallQlvFormsHooks()
{
    // per-user settings files live in the application-data folder
    QlvSettingsFolder = [] { return QlvAppDataPath(); };
}
