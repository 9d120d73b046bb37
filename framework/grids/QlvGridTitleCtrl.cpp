// The controls of column titles: the selector's column-set switch, the auto-completion button, check boxes.
#include "framework/grids/QlvGridTitleCtrl.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/data/QlvDBCtrl32Global.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace
{
// Names follow the grid and the field; a field name that is no identifier, or a second column of the same
// field, leaves the component unnamed rather than failing the drawing.
void NameIfFree(TComponent *c, const String &name)
{
    TComponent *owner = c->Owner();
    // A taken name is checked for beforehand; the handler below then deals with names the
    // component refuses.
    if (owner && owner->FindComponent(name))
        return;
    try
    {
        c->SetName(name);
    }
    catch (const EComponentError &)
    {
        // not an identifier (a field name with a space): the control stays unnamed
    }
}

// Accepts null, which UpdateCtrlProps passes when the column has no grid.
bool Designing(const TComponent *c)
{
    return c && c->ComponentState().Contains(csDesigning);
}

bool LoadingOrReading(const TComponent *c)
{
    return c && (c->ComponentState().Contains(csLoading) || c->ComponentState().Contains(csReading));
}

// The cast is unchecked: it relies on the column's Title() being a TQlvDBColumnTitle.
TQlvDBColumnTitle *TitleOfColumn(TQlvDBColumn *c)
{
    return c ? static_cast<TQlvDBColumnTitle *>(c->Title()) : nullptr;
}

// The enabled state the title's control shows: its settings, and a read-only column's control is off
// unless it is the selector or asks to stay on.
bool ControlEnabled(const TQlvDBColumnTitleCtrl *h)
{
    const TQlvDBColumn *col = h->ParentColumn();
    return h->CtrlProps()->Enabled() &&
           (!col || col->IsSelector() || col->ButtonNotReadOnly || !col->ReadOnly());
}

// Caption and font: an empty caption in client placement shows the title's own.
void CaptionAndFont(TQlvDBColumnTitleCtrl *h, String &caption, const TFont *&font)
{
    const TQlvDBColumnTitleCtrlProps *p = h->CtrlProps();
    TQlvDBColumn *col = h->ParentColumn();
    // All three conditions are needed: an empty caption in any other placement stays empty, and a
    // holder without a column has no title to borrow from.
    if (p->Caption().isEmpty() && col && p->Align() == alClient)
    {
        caption = TitleOfColumn(col)->GetPatchCaption();
        font = col->Title()->Font();
    }
    else
    {
        caption = p->Caption();
        font = p->Font();
    }
}
// The holder owning a title control; the control takes the holder settings' hint.
TQlvDBColumnTitleCtrl *HolderOf(TControl *c)
{
    // CreateControl makes the holder the control's owner, which is how the control finds its
    // settings. With another owner the result is null and callers do nothing.
    auto *h = dynamic_cast<TQlvDBColumnTitleCtrl *>(c->Owner());
    if (h)
    {
        if (c->ShowHint() != h->CtrlProps()->ShowHint())
            c->SetShowHint(h->CtrlProps()->ShowHint());
        if (c->Hint() != h->CtrlProps()->Hint())
            c->SetHint(h->CtrlProps()->Hint());
    }
    return h;
}

// Enabled state and bounds of a title control: inactive settings only keep the bounds; active ones move
// the control onto its place (not while the holder loads, nor, for a button, while it is designed).
void PlaceInTitle(TControl *c, TQlvDBColumnTitleCtrl *h, bool MoveWhileDesigning)
{
    const TRect R = h->AlignRect();
    const bool enabled = ControlEnabled(h);
    if (c->Enabled() != enabled)
        c->SetEnabled(enabled);
    if (!h->CtrlProps()->Active())
        c->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    else if (!LoadingOrReading(h) && (MoveWhileDesigning || !Designing(h)))
    {
        // AlignRect's right and bottom edges count as covered, hence the + 1: a rectangle from 91
        // to 100 has Width() 9 but needs 10 pixels. Comparing with the same + 1 avoids moving a
        // control that already stands in place.
        if (c->Left() != R.Left || c->Top() != R.Top || c->Width() != R.Width() + 1 || c->Height() != R.Height() + 1)
            c->SetBounds(R.Left, R.Top, R.Width() + 1, R.Height() + 1);
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Settings

TQlvDBColumnTitleCtrlProps::TQlvDBColumnTitleCtrlProps(TPersistent *AParent)
    : FParent(AParent), FGlyph(std::make_unique<TBitmap>()), FFont(std::make_unique<TFont>())
{
    // Code may change the font through Font() without calling SetFont; this handler reports such
    // changes too.
    FFont->OnChange = [this](TObject *s) { DoOnChangeFont(s); };
}

TQlvDBColumnTitleCtrlProps::~TQlvDBColumnTitleCtrlProps()
{
    // FFont is destroyed after this body, so its handler is detached while the object is still
    // whole.
    FFont->OnChange = nullptr;
}

// Only settings owned by a title pass changes on. In a holder's copy the cast fails and nothing
// happens, so filling the copy from the title can't start another update; the holder calls
// UpdateControl itself.
void TQlvDBColumnTitleCtrlProps::Changed()
{
    if (auto *t = dynamic_cast<TQlvDBColumnTitle *>(FParent))
        t->UpdateCtrlProps();
}

void TQlvDBColumnTitleCtrlProps::DoOnChangeFont(TObject *)
{
    if (FCopyingFont)
        return;
    Changed();
}

// Each generated setter returns early on an equal value, so writing the same setting again costs
// no update of the control.
#define QLV_PROPS_SETTER(Name, Type, Field)                                                                   \
    void TQlvDBColumnTitleCtrlProps::Set##Name(Type v)                                                        \
    {                                                                                                         \
        if (Field == v)                                                                                       \
            return;                                                                                           \
        Field = v;                                                                                            \
        Changed();                                                                                            \
    }

QLV_PROPS_SETTER(Align, TAlign, FAlign)
QLV_PROPS_SETTER(Left, int, FLeft)
QLV_PROPS_SETTER(Top, int, FTop)
QLV_PROPS_SETTER(Width, int, FWidth)
QLV_PROPS_SETTER(Height, int, FHeight)
QLV_PROPS_SETTER(Caption, const String &, FCaption)
QLV_PROPS_SETTER(Kind, TQlvButtonKind, FKind)
QLV_PROPS_SETTER(ButtonLayout, TButtonLayout, FButtonLayout)
QLV_PROPS_SETTER(Alignment, TLeftRight, FAlignment)
QLV_PROPS_SETTER(ShowHint, bool, FShowHint)
QLV_PROPS_SETTER(Hint, const String &, FHint)
QLV_PROPS_SETTER(Enabled, bool, FEnabled)
#undef QLV_PROPS_SETTER

void TQlvDBColumnTitleCtrlProps::SetActive(bool v)
{
    if (Qlv_Testare)
        v = false;
    if (FActive == v)
        return;
    FActive = v;
    Changed();
}

// There is no equality check, so each call reports a change. Null swaps in a new empty bitmap:
// Glyph() stays non-null, but a pointer taken from it earlier is no longer valid.
void TQlvDBColumnTitleCtrlProps::SetGlyph(const TBitmap *v)
{
    if (v)
        FGlyph->Assign(*v);
    else
        FGlyph = std::make_unique<TBitmap>();
    Changed();
}

void TQlvDBColumnTitleCtrlProps::SetFont(const TFont *v)
{
    if (v)
    {
        // Assign fires the font's OnChange; the flag silences it so that Changed runs once, below.
        FCopyingFont = true;
        FFont->Assign(*v);
        FCopyingFont = false;
    }
    Changed();
}

void TQlvDBColumnTitleCtrlProps::SetChecked(bool v)
{
    if (FChecked == v)
        return;
    // In a holder's copy the new state must also reach the title's settings: the next
    // UpdateCtrlProps copies those over the holder's, and a stale value there would undo the
    // user's click.
    FChecked = v;
    // a toggled check box tells its column's title directly, without another update
    if (auto *h = dynamic_cast<TQlvDBColumnTitleCtrl *>(FParent))
        if (TQlvDBColumnTitle *t = TitleOfColumn(h->ParentColumn()))
            t->ButtonProps().FChecked = v;
    Changed();
}

// In a holder's copy a new type rebuilds the control at once. In a title's settings the change
// travels through Changed, and copying it into an existing holder brings it here again.
void TQlvDBColumnTitleCtrlProps::SetCtrlType(TQlvDBColumnTitleCtrlType v)
{
    if (FCtrlType == v)
        return;
    FCtrlType = v;
    if (auto *h = dynamic_cast<TQlvDBColumnTitleCtrl *>(FParent))
        h->CreateControl();
    Changed();
}

// Copies through the setters, so each one that sees a change reports it by itself. On a title's
// settings one Assign can therefore refresh the control several times, and SetActive still applies
// its test-mode rule.
void TQlvDBColumnTitleCtrlProps::Assign(const TPersistent *Source)
{
    const auto *s = dynamic_cast<const TQlvDBColumnTitleCtrlProps *>(Source);
    if (!s)
    {
        TPersistent::Assign(Source);
        return;
    }
    SetLeft(s->FLeft);
    SetTop(s->FTop);
    SetWidth(s->FWidth);
    SetHeight(s->FHeight);
    SetAlign(s->FAlign);
    SetCaption(s->FCaption);
    SetGlyph(s->FGlyph.get());
    SetKind(s->FKind);
    SetButtonLayout(s->FButtonLayout);
    SetFont(s->FFont.get());
    SetCtrlType(s->FCtrlType);
    SetChecked(s->FChecked);
    SetAlignment(s->FAlignment);
    SetActive(s->FActive);
    SetShowHint(s->FShowHint);
    SetHint(s->FHint);
    SetEnabled(s->FEnabled);
}

// Gives a 10 by 10 control at the right edge, switched off so that a title has none until code
// activates it. Caption, glyph, font, kind and hint are left as they are.
void TQlvDBColumnTitleCtrlProps::SetButtonDefaults()
{
    SetActive(false);
    SetLeft(0);
    SetTop(0);
    SetWidth(10);
    SetHeight(10);
    SetAlign(alRight);
    SetEnabled(true);
}

void TQlvDBColumnTitleCtrlProps::SetCheckboxDefaults()
{
    SetButtonDefaults();
    SetAlignment(taLeftJustify);
}

// ---------------------------------------------------------------------------------------------------------
// Title

TQlvDBColumnTitle::TQlvDBColumnTitle(TColumn *Column)
    : TColumnTitle(Column), FCtrlProps(std::make_unique<TQlvDBColumnTitleCtrlProps>(this))
{
    // the font stays the grid's title font until code sets one
    TQlvDBColumnTitleButton::DefaultButtonProps(FCtrlProps.get());
}

// FTitle is cleared first so that the holder's destructor doesn't reach back into this title. If
// the grid deletes the holder earlier, that destructor clears FCtrl and nothing is deleted twice.
TQlvDBColumnTitle::~TQlvDBColumnTitle()
{
    if (FCtrl)
    {
        FCtrl->FTitle = nullptr;
        delete FCtrl;
    }
}

void TQlvDBColumnTitle::SetButtonProps(const TQlvDBColumnTitleCtrlProps &Props)
{
    FCtrlProps->Assign(&Props);
    UpdateCtrlProps();
}

String TQlvDBColumnTitle::GetPatchCaption() const
{
    // A caption counts as set when cvTitleCaption is among the assigned values, so one
    // deliberately set to empty is kept and doesn't fall back to the default.
    return Column()->AssignedValues().Contains(cvTitleCaption)
               ? Caption()
               : DefaultPatchCaption();
}

String TQlvDBColumnTitle::DefaultPatchCaption() const
{
    auto *col = static_cast<TQlvDBColumn *>(Column());
    if (const TField *f = col->Field())
    {
        // a display name equal to the design-time field name keeps the designer's letter case
        const String shown = f->DisplayName();
        // With an original name "ClientName", a display name "CLIENTNAME" is shown as
        // "ClientName", while "Client" is shown unchanged. Without a field the column's
        // FieldName() serves.
        if (!col->FOriginalFieldName.isEmpty() && SameText(shown, col->FOriginalFieldName))
            return col->FOriginalFieldName;
        return shown;
    }
    return col->FieldName();
}

// Creates the holder on first request and returns null while the column has no grid, so callers
// must check. The grid is both owner of the holder and parent of the control.
TQlvDBColumnTitleCtrl *TQlvDBColumnTitle::GetCtrl()
{
    if (!FCtrl)
    {
        auto *col = static_cast<TQlvDBColumn *>(Column());
        TQlvDBCustomGrid *g = col->QlvGrid();
        if (!g)
            return nullptr;
        FCtrl = new TQlvDBColumnTitleCtrl(g, g, col, FCtrlProps->CtrlType());
        FCtrl->FTitle = this;
        FCtrl->SetCtrlProps(FCtrlProps.get());
        // Sets the holder's flag only; the next full UpdateControl takes it from Active() again.
        FCtrl->SetVisible(col->Visible());
    }
    return FCtrl;
}

// Pushes the title's settings into the holder. Titles that were never active return at once and
// get no holder. Switching off at design time deletes the holder; at run time it is kept, and the
// copied settings hide its control.
void TQlvDBColumnTitle::UpdateCtrlProps()
{
    if (!FCtrlProps->Active() && !FCtrl)
        return;
    auto *col = static_cast<TQlvDBColumn *>(Column());
    TQlvDBCustomGrid *g = col->QlvGrid();
    const bool designing = Designing(g);
    if (designing && !FCtrlProps->Active())
    {
        if (FCtrl)
        {
            FCtrl->FTitle = nullptr;
            delete FCtrl;
            FCtrl = nullptr;
        }
        return;
    }
    // GetCtrl passes the settings to a new holder itself, so only an existing one needs
    // SetCtrlProps here.
    if (!FCtrl)
    {
        GetCtrl();
        if (!FCtrl)
            return;
    }
    else
        FCtrl->SetCtrlProps(FCtrlProps.get());
    if (designing && g)
        g->Invalidate();
}

// ---------------------------------------------------------------------------------------------------------
// Holder

TQlvDBColumnTitleCtrl::TQlvDBColumnTitleCtrl(TComponent *AOwner, TWinControl *AParent, TQlvDBColumn *AParentColumn,
                                             TQlvDBColumnTitleCtrlType ACtrlType)
    : TComponent(AOwner), FCtrlType(ACtrlType), FParent(AParent), FParentColumn(AParentColumn),
      FCtrlProps(std::make_unique<TQlvDBColumnTitleCtrlProps>(this))
{
    // Until the first Draw hands over a title cell, the owner's client area serves as the
    // rectangle to align in.
    if (auto *c = dynamic_cast<TControl *>(AOwner))
        FParentRect = c->ClientRect();
    // Written straight to the field: SetCtrlType would build a control here, and CreateControl
    // below would build it again.
    FCtrlProps->FCtrlType = ACtrlType;
    const String suffix = (AParent ? AParent->Name() : String()) + "_" + (AParentColumn ? AParentColumn->FieldName() : String());
    // For a grid "Grid1" and a field "NAME" the holder becomes "Ctrl_Grid1_NAME" and its control
    // "B_Grid1_NAME". Under an unnamed parent both stay unnamed.
    if (AParent && !AParent->Name().isEmpty())
        NameIfFree(this, "Ctrl_" + suffix);
    CreateControl();
    if (FControl && AParent && !AParent->Name().isEmpty())
        NameIfFree(FControl, "B_" + suffix);
    // These defaults last only until GetCtrl copies the title's own settings over them.
    if (ACtrlType == ctctCheckbox)
        TQlvDBColumnTitleCheckbox::DefaultCheckboxProps(FCtrlProps.get());
    else
        TQlvDBColumnTitleButton::DefaultButtonProps(FCtrlProps.get());
}

TQlvDBColumnTitleCtrl::~TQlvDBColumnTitleCtrl()
{
    // The title's pointer is cleared whenever the holder goes first, for example together with the
    // grid that owns it.
    if (FTitle && FTitle->FCtrl == this)
        FTitle->FCtrl = nullptr;
    delete FControl;
    FControl = nullptr;
}

// Drops the pointer when the control is destroyed from elsewhere; otherwise the destructor or
// CreateControl would delete it a second time.
void TQlvDBColumnTitleCtrl::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FControl)
        FControl = nullptr;
}

// Replaces the control with one of the type in the settings. The old control is deleted before the
// new one is named, so its name is free to be taken over. Pointers from Control() end here.
void TQlvDBColumnTitleCtrl::CreateControl()
{
    const String name = FControl ? FControl->Name() : String();
    delete FControl;
    FControl = nullptr;
    FCtrlType = FCtrlProps->CtrlType();
    if (FCtrlType == ctctButton)
    {
        auto *b = new TQlvDBColumnTitleButton(this);
        b->OnClick = [this](TObject *s) { DoOnClick(s); };
        FControl = b;
    }
    else if (FCtrlType == ctctCheckbox)
    {
        auto *b = new TQlvDBColumnTitleCheckbox(this);
        b->OnClick = [this](TObject *s) { DoOnClick(s); };
        FControl = b;
    }
    if (!FControl)
        return;
    // The new control stays hidden and without size until UpdateControl has given it its place, so
    // it doesn't show up in the grid's corner.
    FControl->SetVisible(false);
    FControl->SetBounds(0, 0, 0, 0);
    FControl->SetParent(FParent);
    // Asks the control to notify the parent when it is destroyed.
    if (FParent)
        FControl->FreeNotification(FParent);
    if (!name.isEmpty())
        NameIfFree(FControl, name);
}

// The settings are copied, so the caller keeps its object. Null skips the copy and only refreshes
// the control.
void TQlvDBColumnTitleCtrl::SetCtrlProps(const TQlvDBColumnTitleCtrlProps *v)
{
    if (v)
        FCtrlProps->Assign(v);
    UpdateControl();
}

// Sender is the button or check box itself, not this holder; a handler reaches the column through
// its owner.
void TQlvDBColumnTitleCtrl::DoOnClick(TObject *Sender)
{
    if (FParentColumn && FParentColumn->OnTitleButtonClick)
        FParentColumn->OnTitleButtonClick(Sender);
}

// The title cell is remembered, so a later change of settings can place the control again without
// a new drawing.
void TQlvDBColumnTitleCtrl::Draw(const TRect &DestRect)
{
    FParentRect = DestRect;
    UpdateControl();
}

void TQlvDBColumnTitleCtrl::UpdateControl()
{
    // Nothing is touched while the parent is still being loaded.
    if (FParent && FParent->ComponentState().Contains(csLoading))
        return;
    FIsUpdating = true;
    FVisible = FCtrlProps->Active();
    // The control fetches its own state from this holder. That comes before the visibility below,
    // so it is in place when it appears.
    if (auto *b = dynamic_cast<TQlvDBColumnTitleButton *>(FControl))
        b->UpdateButton();
    else if (auto *k = dynamic_cast<TQlvDBColumnTitleCheckbox *>(FControl))
        k->UpdateCheckbox();
    if (FControl && FControl->Visible() != GetVisible())
        FControl->SetVisible(GetVisible());
}

bool TQlvDBColumnTitleCtrl::GetVisible() const
{
    return (!FParentColumn || FParentColumn->Visible()) && FVisible;
}

// Turns the settings into a rectangle inside the title cell. Top and bottom placement use Left but
// not Top; left and right placement use neither and take the full height. In a cell from 0 to 100
// with Width 10, alRight gives 91 to 100, which PlaceInTitle widens to 10 pixels.
TRect TQlvDBColumnTitleCtrl::GetAlignRect() const
{
    const TRect &P = FParentRect;
    const int L = FCtrlProps->Left(), T = FCtrlProps->Top(), W = FCtrlProps->Width(), H = FCtrlProps->Height();
    switch (FCtrlProps->Align())
    {
    case alTop:
        return TRect(P.Left + L, P.Top, P.Right, P.Top + H - 1);
    case alBottom:
        return TRect(P.Left + L, P.Bottom - H + 1, P.Right, P.Bottom);
    case alLeft:
        return TRect(P.Left, P.Top, P.Left + W, P.Bottom);
    case alRight:
        return TRect(P.Right - W + 1, P.Top, P.Right, P.Bottom);
    case alClient:
    {
        // The cell is cut to the column's width and the title row's height. A cell 120 wide over a
        // column of 100 with a remark gives 92.
        int w = P.Width(), h = P.Height();
        if (FParentColumn)
            w = std::min(w, FParentColumn->Width());
        if (auto *g = dynamic_cast<TQlvDBCustomGrid *>(FParent))
            h = std::min(h, g->RowHeights(0));
        // the remark marker takes the last 8 pixels
        const bool remark = FParentColumn && !FParentColumn->Observatii().isEmpty();
        return TRect(P.Left, P.Top, P.Left + w - (remark ? 8 : 0), P.Top + h);
    }
    default:
        return TRect(P.Left + L, P.Top + T, P.Left + L + W, P.Top + T + H);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Button and check box

TQlvDBColumnTitleButton::TQlvDBColumnTitleButton(TComponent *AOwner) : TQlvGlassButton(AOwner)
{
    // A negative height asks for a character height of 11 pixels. It holds until UpdateButton
    // assigns the font of the settings or the title.
    Font()->SetHeight(-11);
    ChangeBulina(1);
}

void TQlvDBColumnTitleButton::DefaultButtonProps(TQlvDBColumnTitleCtrlProps *Props)
{
    Props->SetButtonDefaults();
}

TQlvDBColumnTitleCtrl *TQlvDBColumnTitleButton::GetParentCtrl()
{
    return HolderOf(this);
}

// Brings the button in line with the holder's copy of the settings, called from UpdateControl.
// Most properties are compared before they are set, so an unchanged button isn't altered at each
// drawing of the title.
void TQlvDBColumnTitleButton::UpdateButton()
{
    TQlvDBColumnTitleCtrl *h = GetParentCtrl();
    if (!h)
        return;
    const TQlvDBColumnTitleCtrlProps *p = h->CtrlProps();
    TQlvDBColumn *col = h->ParentColumn();
    if (col)
        SetColor(col->Title()->Color());
    PlaceInTitle(this, h, false);
    String caption;
    const TFont *font = nullptr;
    CaptionAndFont(h, caption, font);
    if (Caption() != caption)
        SetCaption(caption);
    if (font)
        Font()->Assign(*font);
    SetCaptionVisible(!caption.isEmpty());
    // A selector column ignores the glyph in the settings and takes the shared selector image, if
    // the image source has one.
    if (col && col->IsSelector())
    {
        if (ImageSource)
            if (TBitmap *g = ImageSource->GlifeGetImage(glSelector))
                SetGlyph(g);
        SetTag(0);
        SetGlyph_UseColor(true);
        SetGlyph_MaskColor(ColorByName("clOther"));
    }
    else
    {
        // Assigned also when only the button has a glyph, so that clearing it in the settings
        // clears it here.
        if (!p->Glyph()->Empty() || !Glyph()->Empty())
            SetGlyph(p->Glyph());
        // the glass button draws an arrow behind the caption for these tags, red for auto-completion
        if (Kind() == mkCustom)
            SetTag(col && col->IsAutoComplete() ? -9990 : -9999);
        else
            SetTag(-9900);
    }
    if (Kind() != p->Kind())
        SetKind(p->Kind());
    if (ButtonLayout() != p->ButtonLayout())
        SetButtonLayout(p->ButtonLayout());
}

void TQlvDBColumnTitleButton::Click()
{
    // ignored while a long operation walks the grid's dataset
    TQlvDBColumnTitleCtrl *h = dynamic_cast<TQlvDBColumnTitleCtrl *>(Owner());
    TQlvDBCustomGrid *g = h && h->ParentColumn() ? h->ParentColumn()->QlvGrid() : nullptr;
    TDataSet *ds = g && g->DataSource() ? g->DataSource()->DataSet() : nullptr;
    // ControlsDisabled() holds between DisableControls and EnableControls. A button without a grid
    // or dataset always passes its click on.
    if (ds && ds->ControlsDisabled())
        return;
    TQlvGlassButton::Click();
}

TQlvDBColumnTitleCheckbox::TQlvDBColumnTitleCheckbox(TComponent *AOwner) : TQlvActiveCheckBox(AOwner) {}

void TQlvDBColumnTitleCheckbox::DefaultCheckboxProps(TQlvDBColumnTitleCtrlProps *Props)
{
    Props->SetCheckboxDefaults();
}

TQlvDBColumnTitleCtrl *TQlvDBColumnTitleCheckbox::GetParentCtrl()
{
    return HolderOf(this);
}

void TQlvDBColumnTitleCheckbox::UpdateCheckbox()
{
    TQlvDBColumnTitleCtrl *h = GetParentCtrl();
    if (!h)
        return;
    const TQlvDBColumnTitleCtrlProps *p = h->CtrlProps();
    TQlvDBColumn *col = h->ParentColumn();
    // Unlike the button, the check box is moved onto its place at design time too.
    PlaceInTitle(this, h, true);
    String caption;
    const TFont *font = nullptr;
    CaptionAndFont(h, caption, font);
    if (Caption() != caption)
        SetCaption(caption);
    if (font)
        Font()->Assign(*font);
    // The state comes from the settings, so a change made in code shows here; a click travels the
    // other way, through Toggle.
    if (Checked() != p->Checked())
        SetChecked(p->Checked());
    if (Alignment() != p->Alignment())
        SetAlignment(p->Alignment());
    if (Hint() != p->Hint())
        SetHint(p->Hint());
    if (col)
        SetColor(col->Title()->Color());
    if (ShowHint() != h->ShowHint)
        SetShowHint(h->ShowHint);
}

// The inherited Toggle may leave the state as it was, so it is compared before and after. A real
// change goes into the holder's settings, whose SetChecked hands it on to the title.
void TQlvDBColumnTitleCheckbox::Toggle()
{
    const bool before = Checked();
    TQlvActiveCheckBox::Toggle();
    if (Checked() == before)
        return;
    if (TQlvDBColumnTitleCtrl *h = dynamic_cast<TQlvDBColumnTitleCtrl *>(Owner()))
        h->CtrlProps()->SetChecked(Checked());
}

// ---------------------------------------------------------------------------------------------------------

void QlvSyncTitleControls(TQlvDBCustomGrid *Grid)
{
    // a column scrolled out of view hides its control: no drawing of its title moves it away
    for (int i = 0; i < Grid->Columns()->Count(); ++i)
    {
        TQlvDBColumn *c = Grid->Column(i);
        auto *t = static_cast<TQlvDBColumnTitle *>(c->Title());
        // FCtrl is read directly because GetCtrl would create holders for titles that never had
        // one.
        TControl *ctl = t->FCtrl ? t->FCtrl->Control() : nullptr;
        if (!ctl || !ctl->Visible())
            continue;
        // An empty rectangle in row 0 means the title isn't on screen. This pass only hides; a
        // control comes back through UpdateControl once its title is drawn again.
        const bool shown =
            c->Visible() && t->ButtonProps().Active() && !Grid->CellRect(Grid->DataToRawColumn(i), 0).IsEmpty();
        if (!shown)
            ctl->SetVisible(false);
    }
}
