/*
 * Four data-aware buttons send their clicks through one static wrapper, which runs the ordinary
 * click and, while a wizard is replayed on the owning edit form, paints the progress on the button
 * and on the accelerator panel's PData. The data source and the inversion flag are handed to a
 * link object made for the button and held by its state member. QlvDBButtonsInstall registers the
 * class tests by name, so it has to run before those names are looked up.
 */
#include "framework/controls/QlvDBButtons.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/data/QlvDBDataSource.h"

#include "platform/vcl/Forms.h"

namespace
{
constexpr TColor Working = TColor(13230052); // RGB #E4DFC9
constexpr TColor Done = TColor(8438396);     // RGB #7CC280

// Null unless an edit form in play mode, with its accelerator panel showing, directly owns the
// button; on null, Click paints nothing.
TQlvDBEditForm *ReplayingForm(TControl *Button)
{
    auto *f = dynamic_cast<TQlvDBEditForm *>(Button->Owner());
    return f && f->Qlv_PlayMODE && f->IsAccelPanel() ? f : nullptr;
}

TControl *PData(TQlvDBEditForm *f)
{
    TControl *panel = f->GetAccelPanel();
    return panel ? dynamic_cast<TControl *>(panel->FindComponent("PData")) : nullptr;
}

// The owner-drawn buttons were made as plain owner-drawn buttons, without the touch button's own settings.
void PlainOwnerDrawn(TQlvTouchButton *b)
{
    b->SetMargin(0);
    b->SetSpacing(0);
    b->SetUsedBorderColor(clBlack);
    b->SkipOverButton = false;
    b->Prefix = "Quelvar_NButt";
}
} // namespace

TQlvDBButtonState::TQlvDBButtonState(TObject *Control) : FDataLink(std::make_unique<TQlvDBButtonStateDataLink>(Control)) {}

// Detaches the source while the link is still whole; the unique_ptr frees the link afterwards.
TQlvDBButtonState::~TQlvDBButtonState() { FDataLink->SetDataSource(nullptr); }

TDataSource *TQlvDBButtonState::DataSource() const { return FDataLink->DataSource(); }
void TQlvDBButtonState::SetDataSource(TDataSource *Value) { FDataLink->SetDataSource(Value); }

void TQlvDBButtonState::SetInvertDSState(bool Value)
{
    FInvertDSState = Value;
    FDataLink->SetInverted(Value);
}

void TQlvDBButtonState::Click(TControl *Button, const std::function<void()> &Inherited, bool Recolour)
{
    if (TQlvDBEditForm *f = ReplayingForm(Button))
    {
        if (TControl *p = PData(f))
            p->SetColor(Working);
        Button->SetColor(Working);
    }
    // The form is looked up again rather than kept from before the click, because the click may
    // end the replay or hide the panel.
    auto after = [&] {
        TQlvDBEditForm *f = ReplayingForm(Button);
        if (!f)
            return;
        if (TControl *p = PData(f))
            p->SetColor(Done);
        // The plain button passes false and stops here, so neither its colour nor the focus
        // changes after the click.
        if (!Recolour)
            return;
        Button->SetColor(Done);
        if (auto *panel = dynamic_cast<TCustomForm *>(f->GetAccelPanel()))
            if (auto *next = dynamic_cast<TWinControl *>(panel->FindComponent("BNext")))
                panel->SetActiveControl(next);
    };
    try
    {
        Inherited();
    }
    catch (...)
    {
        // A click that throws is painted as done too, then the exception goes on to the caller.
        after();
        throw;
    }
    after();
}

TQlvDBTouchButton::TQlvDBTouchButton(TComponent *AOwner) : TQlvTouchButton(AOwner)
{
    // Has to come first: it sets a prefix of its own, which the next line replaces.
    PlainOwnerDrawn(this);
    Prefix = "Quelvar_DBButt";
    IsColorButton = true;
}

TQlvDBGlassButton::TQlvDBGlassButton(TComponent *AOwner) : TQlvGlassButton(AOwner)
{
    PlainOwnerDrawn(this);
    IsColorButton = true;
}

void TQlvDBNiceButton::Click() { TQlvDBButtonState::Click(this, [this] { TQlvNiceButton::Click(); }, true); }
void TQlvDBTouchButton::Click() { TQlvDBButtonState::Click(this, [this] { TQlvTouchButton::Click(); }, true); }
void TQlvDBGlassButton::Click() { TQlvDBButtonState::Click(this, [this] { TQlvGlassButton::Click(); }, true); }
void TQlvDBButton::Click() { TQlvDBButtonState::Click(this, [this] { TQlvButton::Click(); }, false); }

void QlvDBButtonsInstall()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QlvRegisterClassTest("TQlvDBNiceButton", [](const TComponent *c) { return dynamic_cast<const TQlvDBNiceButton *>(c) != nullptr; });
    QlvRegisterClassTest("TQlvDBTouchButton", [](const TComponent *c) { return dynamic_cast<const TQlvDBTouchButton *>(c) != nullptr; });
    QlvRegisterClassTest("TQlvDBGlassButton", [](const TComponent *c) { return dynamic_cast<const TQlvDBGlassButton *>(c) != nullptr; });
    QlvRegisterClassTest("TQlvDBButton", [](const TComponent *c) { return dynamic_cast<const TQlvDBButton *>(c) != nullptr; });
}
