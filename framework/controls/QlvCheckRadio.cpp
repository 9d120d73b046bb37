#include "framework/controls/QlvCheckRadio.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvForms.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/translation/QlvTranslate.h"

#include <algorithm>

namespace {
TBitmap* Glyph(TQlvGlifeKind k)
{
    TQlvImageSource* s = GetImageSource();
    return s ? s->GlifeGetImage(k) : nullptr;
}

// Glyph slice and caption placed side by side, both centred on each other vertically.
void PlaceGlyph(TCanvas* c, TLeftRight align, int w, int h, int sliceW, int glyphH, TRect& glyphR, TRect& textR)
{
    const int textH = c->TextHeight("Wg");
    int gy = 0, ty = 0;
    if (glyphH > textH)
        ty = (glyphH - textH) / 2;
    else
        gy = (textH - glyphH) / 2;
    if (align == taRightJustify) {
        glyphR = Bounds(0, gy, sliceW, glyphH);
        textR = TRect(sliceW, ty, w, h);
    } else {
        glyphR = Bounds(w - sliceW, gy, sliceW, glyphH);
        textR = TRect(0, ty, w - sliceW, h);
    }
}

void DrawSlice(TCanvas* c, TBitmap* g, int slice, int sliceW, const TRect& dest)
{
    if (!g || sliceW <= 0)
        return;
    const TRect src = Bounds(slice * sliceW, 0, sliceW, g->Height());
    c->BrushCopy(dest, g, src, g->Canvas()->Pixels(0, 0));
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
TQlvCustomCheckBox::TQlvCustomCheckBox(TComponent* AOwner)
    : TButtonControl(AOwner), FCanvas(std::make_unique<TCanvas>())
{
    SetControlStyle({csSetCaption, csCaptureMouse});
    SetBounds(0, 0, 97, 18);
    Font()->SetHeight(-11);
    SetTabStop(true);
}

TQlvCustomCheckBox::~TQlvCustomCheckBox() = default;

void TQlvCustomCheckBox::SetAlignment(TLeftRight v)
{
    FAlignment = v;
    Invalidate();
}

void TQlvCustomCheckBox::SetState(TCheckBoxState v)
{
    if (v == FState)
        return;
    FState = v;
    Invalidate();
    if (!FDoNotGenerateOnClick && !ComponentState().Contains(csLoading))
        Click();
}

void TQlvCustomCheckBox::SetIsBold(bool v)
{
    FIsBold = v;
    QlvSetBoldStyle(Font(), v);
    Invalidate();
}

void TQlvCustomCheckBox::SetSelectat(bool v)
{
    FSelectat = v;
    FSelPanels.Set(this, v);
}

void TQlvCustomCheckBox::Toggle()
{
    TCheckBoxState next = cbChecked;
    switch (FState) {
    case cbUnchecked: next = FAllowGrayed ? cbGrayed : cbChecked; break;
    case cbChecked: next = cbUnchecked; break;
    case cbGrayed: next = cbChecked; break;
    }
    bool allow = true;
    if (OnChanging)
        OnChanging(this, FState, next, allow);
    if (allow)
        SetState(next);
    AddWiz();
}

void TQlvCustomCheckBox::Clicked()
{
    FDoNotGenerateOnClick = true;
    try {
        Toggle();
    } catch (...) {
        FDoNotGenerateOnClick = false;
        throw;
    }
    FDoNotGenerateOnClick = false;
    if (AfterChange)
        AfterChange(this);
}

void TQlvCustomCheckBox::AddWiz()
{
    if (!QlvCanAddWiz(this))
        return;
    QlvAddWizLine(this, FState == cbChecked ? "True" : "False", QlvWizCaption(nullptr, Caption()));
}

void TQlvCustomCheckBox::Loaded()
{
    TButtonControl::Loaded();
    if (TBitmap* g = Glyph(glCheck); g && Height() < g->Height())
        SetHeight(g->Height());
    if (BigFont && Font()->Size() == 8)
        Font()->SetSize(9);
}

void TQlvCustomCheckBox::PaintWindow(TCanvas* canvas) { DrawItem(OwnerDrawItem(this, canvas)); }

void TQlvCustomCheckBox::DrawItem(const TDrawItemStruct& d)
{
    TCanvas* c = d.canvas;
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(d.rcItem);
    c->SetFont(*Font());
    TBitmap* g = Glyph(glCheck);
    const int sliceW = g ? g->Width() / 3 : 13, glyphH = g ? g->Height() : 13;
    TRect gr, tr;
    PlaceGlyph(c, FAlignment, Width(), Height(), sliceW, glyphH, gr, tr);
    static const int slice[] = {1, 0, 2}; // unchecked, checked, grayed in the image: checked, unchecked, grayed
    DrawSlice(c, g, slice[FState], sliceW, gr);
    const bool enabled = !(d.itemState & ODS_DISABLED);
    if (!enabled && FDisableColor == -1)
        FDisableColor = GetDarker(Color(), 3);
    c->Brush()->SetStyle(bsClear);
    if (d.itemState & ODS_FOCUS)
        c->Font()->SetStyle(c->Font()->Style() + TFontStyles{fsUnderline});
    c->Font()->SetColor(enabled ? Font()->Color() : FDisableColor);
    PaintLabelText(c, Caption(), tr, DT_LEFT | DT_SINGLELINE, enabled ? TColor(255) : clGrayText,
                   (d.itemState & ODS_FOCUS) != 0);
}

void TQlvCustomCheckBox::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    case WM_LBUTTONUP: {
        const bool wasPressed = pressed_;
        const bool inside = ClientRect().Contains(TPoint(SmallLo(m.LParam), SmallHi(m.LParam)));
        pressed_ = false;
        Invalidate();
        TButtonControl::DefaultHandler(m);
        if (wasPressed && inside) {
            Clicked();
            Click();
        }
        return;
    }
    case WM_KEYUP:
        if (m.WParam == VK_SPACE) {
            TButtonControl::DefaultHandler(m);
            Clicked();
            Click();
            return;
        }
        break;
    case BM_CLICK:
        Clicked();
        Click();
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(char16_t(m.WParam), Caption()) && CanFocus()) {
            SetFocus();
            if (Focused())
                Toggle();
            m.Result = 1;
            return;
        }
        break;
    case CM_ENTER:
    case CM_EXIT:
        Invalidate();
        break;
    default:
        break;
    }
    TButtonControl::DefaultHandler(m);
}

void TQlvCustomCheckBox::WndProc(TMessage& m)
{
    if (!QlvDesignerHitTest(this, FSelectat, m))
        TButtonControl::WndProc(m);
}

void TQlvCustomCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbRight && Qlv_TradControls) {
        QlvExecTraducere(this);
        return;
    }
    TButtonControl::MouseDown(Button, Shift, X, Y);
}

void TQlvCustomCheckBox::BoundsChanged()
{
    TButtonControl::BoundsChanged();
    FSelPanels.Follow(this, FSelectat);
}

// ---------------------------------------------------------------------------------------------------------
TQlvRadioButton::TQlvRadioButton(TComponent* AOwner)
    : TButtonControl(AOwner), FCanvas(std::make_unique<TCanvas>())
{
    SetControlStyle({csSetCaption, csCaptureMouse, csClickEvents});
    SetBounds(0, 0, 113, 17);
    Font()->SetHeight(-11);
    SetTabStop(true);
}

TQlvRadioButton::~TQlvRadioButton() = default;

void TQlvRadioButton::SetAlignment(TLeftRight v)
{
    FAlignment = v;
    Invalidate();
}

void TQlvRadioButton::SetChecked(bool v)
{
    if (v == FChecked)
        return;
    FChecked = v;
    SetTabStop(v);
    Invalidate();
    if (v && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* r = dynamic_cast<TQlvRadioButton*>(Parent()->Controls(i)); r && r != this)
                r->SetChecked(false);
}

void TQlvRadioButton::Clicked() { SetChecked(true); }

void TQlvRadioButton::DoubleClicked() { DblClick(); }

void TQlvRadioButton::PaintWindow(TCanvas* canvas) { DrawItem(OwnerDrawItem(this, canvas)); }

void TQlvRadioButton::DrawItem(const TDrawItemStruct& d)
{
    TCanvas* c = d.canvas;
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(d.rcItem);
    c->SetFont(*Font());
    TBitmap* g = Glyph(glRadio);
    const int sliceW = g ? g->Width() / 2 : 13, glyphH = g ? g->Height() : 13;
    TRect gr, tr;
    PlaceGlyph(c, FAlignment, Width(), Height(), sliceW, glyphH, gr, tr);
    // Unlike the check box the glyph keeps to the top; a taller font lifts the caption instead.
    gr = Bounds(gr.Left, 0, sliceW, glyphH);
    tr.Top = (glyphH - c->TextHeight("Wg")) / 2;
    DrawSlice(c, g, FChecked ? 1 : 0, sliceW, gr);
    const bool enabled = !(d.itemState & ODS_DISABLED);
    if (!enabled && FDisableColor == -1)
        FDisableColor = GetDarker(Color(), 3);
    c->Brush()->SetStyle(bsClear);
    if (d.itemState & ODS_FOCUS)
        c->Font()->SetStyle(c->Font()->Style() + TFontStyles{fsUnderline});
    c->Font()->SetColor(enabled ? Font()->Color() : FDisableColor);
    PaintLabelText(c, Caption(), tr, (FAlignment == taRightJustify ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE,
                   enabled ? TColor(0xFFFFFF) : clGrayText, (d.itemState & ODS_FOCUS) != 0);
}

void TQlvRadioButton::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    case WM_LBUTTONUP: {
        const bool wasPressed = pressed_;
        const bool inside = ClientRect().Contains(TPoint(SmallLo(m.LParam), SmallHi(m.LParam)));
        pressed_ = false;
        Invalidate();
        // Checked before the base raises the click event, so OnClick sees the new state.
        if (wasPressed && inside)
            Clicked();
        TButtonControl::DefaultHandler(m);
        return;
    }
    case WM_LBUTTONDBLCLK:
        TButtonControl::DefaultHandler(m);
        DoubleClicked();
        return;
    case WM_KEYUP:
        if (m.WParam == VK_SPACE) {
            TButtonControl::DefaultHandler(m);
            Clicked();
            Click();
            return;
        }
        break;
    case CM_DIALOGCHAR:
        if (IsAccel(char16_t(m.WParam), Caption()) && CanFocus()) {
            SetFocus();
            m.Result = 1;
            return;
        }
        break;
    case CM_ENTER:
    case CM_EXIT:
        Invalidate();
        break;
    default:
        break;
    }
    TButtonControl::DefaultHandler(m);
}

void TQlvRadioButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbRight && Qlv_TradControls) {
        QlvExecTraducere(this);
        return;
    }
    TButtonControl::MouseDown(Button, Shift, X, Y);
}

// ---------------------------------------------------------------------------------------------------------
TQlvGroupButton::TQlvGroupButton(TQlvCustomRadioGroup* RadioGroup) : TQlvRadioButton(RadioGroup), FGroup(RadioGroup)
{
    FGroup->FButtons.push_back(this);
    SetVisible(false);
    SetEnabled(FGroup->Enabled());
    SetParentShowHint(false);
    OnClick = [g = FGroup](TObject* s) { g->ButtonClick(s); };
    SetParent(FGroup);
    if (!FGroup->Name().isEmpty())
        SetName(FGroup->Name() + QString::number(FGroup->FButtons.size()));
}

TQlvGroupButton::~TQlvGroupButton()
{
    auto& b = FGroup->FButtons;
    b.erase(std::remove(b.begin(), b.end(), this), b.end());
}

void TQlvGroupButton::Clicked()
{
    if (FGroup->CanModify())
        TQlvRadioButton::Clicked();
}

void TQlvGroupButton::DoubleClicked()
{
    if (FGroup->CanModify())
        TQlvRadioButton::DoubleClicked();
}

void TQlvGroupButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // In translation mode the release opens the group's translation; the press must not open the button's too.
    if (Button == mbRight && Qlv_TradControls)
        return;
    TQlvRadioButton::MouseDown(Button, Shift, X, Y);
}

void TQlvGroupButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbRight && Qlv_TradControls) {
        QlvExecTraducere(FGroup);
        return;
    }
    TQlvRadioButton::MouseUp(Button, Shift, X, Y);
}

void TQlvGroupButton::KeyPress(char16_t& Key)
{
    TQlvRadioButton::KeyPress(Key);
    FGroup->KeyPress(Key);
    if ((Key == 8 || Key == u' ') && !FGroup->CanModify())
        Key = 0;
}

void TQlvGroupButton::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    TQlvRadioButton::KeyDown(Key, Shift);
    FGroup->KeyDown(Key, Shift);
}

// ---------------------------------------------------------------------------------------------------------
TQlvCustomRadioGroup::TQlvCustomRadioGroup(TComponent* AOwner)
    : TCustomGroupBox(AOwner), FItems(std::make_unique<TStringList>())
{
    FItems->OnChange = [this](TObject* s) { ItemsChange(s); };
    SetTabStop(false);
}

TQlvCustomRadioGroup::~TQlvCustomRadioGroup()
{
    SetButtonCount(0);
    FItems->OnChange = nullptr;
}

TStrings* TQlvCustomRadioGroup::Items() const { return FItems.get(); }
void TQlvCustomRadioGroup::SetItems(const TStrings* Value) { FItems->Assign(Value); }

void TQlvCustomRadioGroup::SetIsBold(bool v)
{
    FIsBold = v;
    QlvSetBoldStyle(Font(), v);
    Invalidate();
}

void TQlvCustomRadioGroup::SetSelectat(bool v)
{
    FSelectat = v;
    FSelPanels.Set(this, v);
}

bool TQlvCustomRadioGroup::CanModify()
{
    bool can = true;
    if (OnModify)
        OnModify(this, can);
    return can;
}

void TQlvCustomRadioGroup::SetItemIndex(int Value)
{
    if (FReading || ComponentState().Contains(csLoading)) {
        FItemIndex = Value;
        return;
    }
    Value = std::clamp(Value, -1, int(FButtons.size()) - 1);
    if (Value == FItemIndex)
        return;
    FUpdating = true;
    if (FItemIndex >= 0 && FItemIndex < int(FButtons.size()))
        FButtons[size_t(FItemIndex)]->SetChecked(false);
    FItemIndex = Value;
    if (FItemIndex >= 0)
        FButtons[size_t(FItemIndex)]->SetChecked(true);
    FUpdating = false;
    if (AfterChange)
        AfterChange(this);
}

void TQlvCustomRadioGroup::SetColumns(int Value)
{
    Value = std::clamp(Value, 1, 16);
    if (Value == FColumns)
        return;
    FColumns = Value;
    ArrangeButtons();
}

void TQlvCustomRadioGroup::ButtonClick(TObject* Sender)
{
    if (FUpdating || !CanModify())
        return;
    auto it = std::find(FButtons.begin(), FButtons.end(), Sender);
    if (it == FButtons.end())
        return;
    SetItemIndex(int(it - FButtons.begin()));
    Click();
    AddWiz();
}

void TQlvCustomRadioGroup::ItemsChange(TObject*)
{
    if (FReading || ComponentState().Contains(csLoading))
        return;
    if (FItemIndex >= FItems->Count())
        FItemIndex = FItems->Count() - 1;
    UpdateButtons();
}

void TQlvCustomRadioGroup::SetButtonCount(int Count)
{
    while (int(FButtons.size()) < Count)
        new TQlvGroupButton(this);
    while (int(FButtons.size()) > Count)
        delete FButtons.back();
}

void TQlvCustomRadioGroup::UpdateButtons()
{
    SetButtonCount(FItems->Count());
    for (size_t i = 0; i < FButtons.size(); ++i)
        FButtons[i]->SetCaption(FItems->Strings(int(i)));
    if (FItemIndex >= 0 && FItemIndex < int(FButtons.size())) {
        FUpdating = true;
        FButtons[size_t(FItemIndex)]->SetChecked(true);
        FUpdating = false;
    }
    ArrangeButtons();
}

void TQlvCustomRadioGroup::ArrangeButtons()
{
    if (FReading || ComponentState().Contains(csLoading) || FButtons.empty())
        return;
    const int n = int(FButtons.size());
    const int w = Width() / FColumns;
    const int rows = (n + FColumns - 1) / FColumns;
    const int h = Height() / rows;
    for (int i = 0; i < n; ++i) {
        FButtons[size_t(i)]->SetBounds((i / rows) * w, (i % rows) * h, w, h);
        FButtons[size_t(i)]->SetVisible(true);
    }
}

void TQlvCustomRadioGroup::Loaded()
{
    FReading = true;
    TCustomGroupBox::Loaded();
    FReading = false;
    if (BigFont && Font()->Size() == 8)
        Font()->SetSize(9);
    const int idx = FItemIndex;
    FItemIndex = -1;
    UpdateButtons();
    SetItemIndex(idx);
}

void TQlvCustomRadioGroup::AddWiz()
{
    if (!QlvCanAddWiz(this))
        return;
    String cap;
    if (FItemIndex >= 0 && FItemIndex < FItems->Count())
        cap = FItems->Strings(FItemIndex);
    else
        cap = Caption().isEmpty() ? Hint() : Caption();
    QlvAddWizLine(this, QlvWizCaption(nullptr, cap), QString::number(FItemIndex));
}

void TQlvCustomRadioGroup::BoundsChanged()
{
    TCustomGroupBox::BoundsChanged();
    ArrangeButtons();
    FSelPanels.Follow(this, FSelectat);
}

void TQlvCustomRadioGroup::FontChanged()
{
    TCustomGroupBox::FontChanged();
    ArrangeButtons();
}

void TQlvCustomRadioGroup::EnabledChanged()
{
    TCustomGroupBox::EnabledChanged();
    for (TQlvGroupButton* b : FButtons)
        b->SetEnabled(Enabled());
}

void TQlvCustomRadioGroup::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbRight && Qlv_TradControls) {
        QlvExecTraducere(this);
        return;
    }
    TCustomGroupBox::MouseDown(Button, Shift, X, Y);
}

void TQlvCustomRadioGroup::WndProc(TMessage& m)
{
    if (!QlvDesignerHitTest(this, FSelectat, m))
        TCustomGroupBox::WndProc(m);
}
