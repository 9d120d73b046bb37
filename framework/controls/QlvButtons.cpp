/*
 * Draws and runs the framework's owner-drawn buttons and the toolbars that hold them. A button
 * takes its caption, modal result and width from a table indexed by its kind, and files itself in
 * the toolbar's slot for that kind so the toolbar can reach it by kind. A click goes from
 * recording, through the base handler, to the parent toolbar. Painting goes from measuring the
 * caption, through placing glyph and text, to drawing the look that fits the state. Glass and
 * speed buttons cache their rendered looks and track them as bits in FaceStatus, so a change that
 * affects the face has to clear that mask before invalidating.
 */
#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvMTools.h"
#include "framework/controls/QlvTitle.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvForms.h"
#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvPanels.h"
#include "framework/utils/QlvHolder.h"
#include "framework/translation/QlvTranslate.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"

#include <algorithm>

// QlvBtnInfo indexes this table with the kind itself, so a row's position is its meaning. A row
// inserted in the middle would shift the caption, modal result and width of every later kind.
TQlvBtnInfo cstBtnInfo[QlvBtnInfoCount] = {
    {"f", 0, 42, "BFirst"}, // mkFirst
    {"&p", 0, 42, "BPrior"}, // mkPrev
    {"&u", 0, 42, "BNext"}, // mkNext
    {"", 0, 42, "BLast"}, // mkLast
    {"&Adaug", 0, 70, "BAdd"}, // mkAdd
    {"&Sterg", 0, 70, "BDelete"}, // mkDelete
    {"&Jurnal", 0, 70, "BRecord"}, // mkRecord
    {"&w", 0, 70, "BView"}, // mkView
    {"&Listare", 0, 70, "BPrint"}, // mkPrint
    {"O&K", 1, 70, "BOk"}, // mkOK
    {"&Renunt", 2, 70, "BCancel"}, // mkCancel
    {"S&faturi", 0, 70, "BHelp"}, // mkHelp
    {"", 0, 90, "BCustom"}, // mkCustom
    {"&Da", 6, 90, "BYes"}, // mkYes
    {"&Nu", 7, 90, "BNo"}, // mkNo
    {"I&esire", 2, 90, "BExit"}, // mkClose
    {"&Abandon", 3, 90, "BAbandon"}, // mkAbort
    {"&Retry", 4, 90, "BRetry"}, // mkRetry
    {"&Ignora", 5, 90, "BIgnore"}, // mkIgnore
    {"&Toate", 12, 90, "BAll"}, // mkAll
    {"&Modific", 0, 90, "BEdit"}, // mkEdit
    {"Analiti&c", 0, 90, "BAnalitic"}, // mkAnalitic
    {"&Detalii", 0, 90, "BDetalii"}, // mkDetalii
    {"Quelv&ar", 0, 90, "BQuelvar"}, // mkQuelvar
    {"Salve&z", 0, 90, "BSave"}, // mkSave
    {"", 0, 42, "BPlus"}, // mkPlus
    {"", 0, 45, "BUnelte"}, // mkUnelte
    {"", 0, 45, "BConfig"}, // mkConfig
    {"", 0, 45, "BStoc"}, // mkStoc
    {"", 0, 45, "BSold"}, // mkSold
    {"", 0, 45, "BIntr"}, // mkIntr
    {"", 0, 45, "BTransf"}, // mkTransf
    {"", 0, 45, "BIes"}, // mkIes
    {"", 0, 45, "BBani"}, // mkBani
    {"E&Mail", 0, 45, "BMail"}, // mkMail
    {"", 0, 45, "BBigExit"}, // mkBigExit
    {"", 0, 45, "BPlusAdd"}, // mkPlusAdd
    {"", 0, 45, "BMinusDel"}, // mkMinusDel
    {"", 0, 45, "BFirstPag"}, // mkFirstPag
    {"", 0, 45, "BLastPag"}, // mkLastPag
    {"", 0, 45, "BNextPag"}, // mkPrevPag
    {"", 0, 45, "BPrevPag"}, // mkNextPag
    {"", 0, 45, "BnPrev"}, // mknPrev
    {"", 0, 45, "BnNext"}, // mknNext
    {"", 0, 45, "BFind"}, // mkFind
    {"", 0, 45, "BFindNext"}, // mkFindNext
    {"", 0, 45, "BGrafic"}, // mkGrafic
    {"", 0, 45, "BsaveAs"}, // mkSaveAs
    {"", 0, 45, "BAddMic"}, // mkAddMic
    {"", 0, 45, "BDetaliiMic"}, // mkDetaliiMic
    {"", 0, 45, "BDeleteMic"}, // mkDeleteMic
    {"", 0, 45, "BFoaie"}, // mkFoaie
    {"", 0, 45, "BSplit"}, // mkSplit
    {"", 0, 45, "BCeas"}, // mkCeas
    {"", 0, 45, "BBlueClose"}, // mkBlueClose
    {"", 0, 45, "BBlueSearch"}, // mkBlueSearch
    {"", 0, 45, "BBlueAdd"}, // mkBlueAdd
    {"", 0, 45, "BBlueDetalii"}, // mkBlueDetalii
    {"", 0, 45, "BBlueEkiv"}, // mkBlueEkiv
    {"", 0, 45, "BBlueInfo"}, // mkBlueInfo
    {"Toate=DA", 14, 90, "BAllYes"}, // mkYesToAll
    {"Toate=NU", 13, 90, "BAllNo"}, // mkNoToAll
    {"", 0, 45, "BSagLeft"}, // mkSagLeft
    {"", 0, 45, "BSagRight"}, // mkSagRight
    {"", 0, 45, "BSagDown"}, // mkSagDown
    {"", 0, 45, "BSagUp"}, // mkSagUp
    {"", 0, 45, "BCodBare"}, // mkCodBare
    {"", 0, 45, "BBalanta"}, // mkBalanta
    {"", 0, 45, "BGuys"}, // mkGuys
    {"", 0, 45, "BSemafor"}, // mkSemafor
    {"", 0, 45, "BLupa"}, // mkLupa
    {"", 0, 45, "BDiskIn"}, // mkDiskIn
    {"", 0, 45, "BDiskOut"}, // mkDiskOut
    {"", 0, 45, "BDocStar"}, // mkDocStar
    {"", 0, 45, "BCertif"}, // mkCertif
    {"", 0, 45, "BContract"}, // mkContract
    {"", 0, 45, "BDocIn"}, // mkDocIn
    {"", 0, 45, "BSuport"}, // mkSuport
    {"", 0, 45, "BSubunit"}, // mkSubunit
    {"", 0, 45, "BFileIn"}, // mkFileIn
    {"", 0, 45, "BFileOut"}, // mkFileOut
    {"", 0, 45, "Clasif"}, // mkClasif
    {"", 0, 45, "FilesBlue"}, // mkFilesBlue
    {"", 0, 45, "Tools"}, // mkTools
    {"", 0, 45, "Angrenaj"}, // mkAngrenaj
    {"", 0, 45, "Blocaj"}, // mkBlocaj
    {"", 0, 45, "Keie"}, // mkKeie
    {"", 0, 45, "Steag"}, // mkSteag
    {"", 0, 45, "Blitz"}, // mkBlitz
    {"", 0, 45, "Clock"}, // mkClock
    {"", 0, 45, "Dosare"}, // mkDosare
    {"", 0, 45, "Expert"}, // mkExpert
    {"", 0, 45, "Rubic"}, // mkRubic
    {"", 0, 24, "BluePlay"}, // mkBluePlay
    {"", 0, 24, "BlueRec"}, // mkBlueRec
    {"", 0, 24, "BConstante"}, // mkConstante
    {"", 0, 24, "BMainExit"}, // mkMainExit
    {"", 0, 24, "BExitMic"}, // mkExit
    {"", 0, 24, "BWord"}, // mkWord
    {"", 0, 24, "BExcel"}, // mkExcel
    {"", 0, 24, "Pivot"}, // mkPivot
    {"", 0, 24, "Suplim"}, // mkSuplim
    {"", 0, 24, "Color1"}, // mkColor1
    {"", 0, 24, "Color2"}, // mkColor2
    {"", 0, 24, "Lupa1"}, // mkLupa1
    {"", 0, 24, "Etaj"}, // mkEtaj
    {"", 0, 24, "Pie"}, // mkPie
    {"", 0, 24, "X1"}, // mkX1
};

// The answer is a reference into the live table, so a later change to a row shows through it. A
// kind outside 0 to QlvBtnInfoCount - 1 gets an empty record with width 0, which TQlvButton::Init
// takes as "keep the present width".
const TQlvBtnInfo& QlvBtnInfo(TQlvButtonKind Kind)
{
    // Static because a reference to it is returned; an automatic object would be gone before the
    // caller read it.
    static const TQlvBtnInfo none{String(), 0, 0, String()};
    return (Kind >= 0 && Kind < QlvBtnInfoCount) ? cstBtnInfo[Kind] : none;
}

// These kinds are painted flat in the colour of their panel and without a caption, and
// TQlvNiceButton::Click does not disable the form for them.
bool IsAddRemoveKind(TQlvButtonKind Kind) { return Kind == mkAdd || Kind == mkPlusAdd || Kind == mkMinusDel; }

// The one lit TQlvNiceButton, or nullptr. SetLighted moves it from button to button; the
// destructor and SetEnabled(false) clear it, so it does not outlive its button or point to a
// disabled one.
TQlvNiceButton* ActiveButton = nullptr;

// The translation editor of a control (installed by the text layer); a right press in translation mode opens it.

namespace {
// A TColor keeps red in its low byte, so 255 is pure red.
const TColor AccentRed = 255;

// An owner that is a form wins; otherwise the outermost parent is taken. The result is nullptr
// when neither is a form, as for a control that has no parent yet.
TCustomForm* OwnerOrTopForm(TControl* c)
{
    if (auto* f = dynamic_cast<TCustomForm*>(c->Owner()))
        return f;
    // Climbs until a window has no parent of its own. Without a parent, top stays null and the
    // cast below turns that into a null result.
    TWinControl* top = c->Parent();
    while (top && top->Parent())
        top = top->Parent();
    return dynamic_cast<TCustomForm*>(top);
}

// False without a parent, so a caller that gets true may read Parent()->Color() without a null
// test of its own.
bool ParentIsPanelOrForm(TControl* c)
{
    TWinControl* p = c->Parent();
    return p && (dynamic_cast<TCustomPanel*>(p) || dynamic_cast<TCustomForm*>(p));
}

// Appends one line to the recording memo while recording is on. A button can opt out through its
// FaraAddWiz flag.
void RecordClick(TControl* self, bool faraAddWiz)
{
    if (faraAddWiz || !Qlv_WizzStarted || !Qlv_Memo)
        return;
    // The recorded line has to be tied to a form, so a control without one, or on a form without a
    // name, records nothing.
    TCustomForm* f = DBEditForm(self);
    if (!f || f->Name().isEmpty())
        return;
    // The hint is preferred and the caption is the fallback. The hot key mark and the "#" line
    // break mark are dropped, so "&Save#all" is recorded as "Saveall".
    String text = self->Hint().isEmpty() ? self->Caption() : self->Hint();
    text.remove('&');
    text.remove('#');
    // The text of GetNumeTestare has to end inside an open quote, because the first quote added
    // here closes the control's name. A control B1 with the hint Print adds B1', 'Click',
    // 'Print'); to that text.
    Qlv_Memo->Lines()->Add(GetNumeTestare(self) + self->Name() + "', 'Click', '" + text + "');");
}

// Called after the click handler has run; does nothing unless the direct parent is a TQlvToolbar.
void ReportToToolbar(TControl* self, TQlvButtonKind kind)
{
    // The kind travels as a number inside the pointer, not as an object. An override of ClickMe
    // has to cast it back to an integer and must not dereference it.
    if (auto* tb = dynamic_cast<TQlvToolbar*>(self->Parent()))
        tb->ClickMe(reinterpret_cast<TObject*>(intptr_t(kind)));
}

// Touches size 8 alone, which is what the constructors' height of -11 gives at 96 pixels per inch
// (11 * 72 / 96 = 8.25). Sizes chosen by hand stay, and a second call changes nothing more, which
// matters because a glass button runs the rule twice while loading.
void BigFontRule(TFont* f)
{
    if (BigFont && f->Size() == 8)
        f->SetSize(BigFontSize);
}

void PostDesignerRefresh()
{
    // Posted rather than sent, so the refresh runs after the message now being handled, when the
    // move or resize is complete.
    if (Screen && Screen->ActiveForm())
        PostMessage(Screen->ActiveForm()->Handle(), WM_QLV_DESIGNREFRESH, 0, 0);
}

// Standard bit-button layout of glyph and caption.
void LayoutGlyphCaption(const TRect& client, TSize glyph, TCanvas* c, const String& caption, TButtonLayout layout,
                        int margin, int spacing, TPoint& glyphPos, TRect& textBounds)
{
    // Works in coordinates that start at 0; the client's own offset is added at the end.
    const int cw = client.Width(), ch = client.Height();
    TRect tb = Rect(0, 0, 0, 0);
    if (!caption.isEmpty()) {
        tb = Rect(0, 0, cw, 0);
        // DT_CALCRECT sizes the rectangle and draws nothing. An empty caption skips this and keeps
        // a 0 by 0 size.
        c->DrawText(caption, tb, DT_CALCRECT | DT_SINGLELINE);
    }
    TSize ts{tb.Width(), tb.Height()};
    // The axis along which glyph and caption follow each other. On the other axis both are simply
    // centred.
    const bool horiz = layout == blGlyphLeft || layout == blGlyphRight;
    TPoint gp, tp;
    if (horiz) {
        gp.Y = ch / 2 - glyph.cy / 2;
        tp.Y = ch / 2 - ts.cy / 2;
    } else {
        gp.X = cw / 2 - glyph.cx / 2;
        tp.X = cw / 2 - ts.cx / 2;
    }
    // Spacing separates two things, so it counts as 0 when either is missing. That also turns a
    // spacing of -1 into 0, which sends a lone glyph or caption to the centring case below.
    if (ts.cx == 0 || glyph.cx == 0)
        spacing = 0;
    const int total = horiz ? cw : ch;
    const int g = horiz ? glyph.cx : glyph.cy, t = horiz ? ts.cx : ts.cy;
    // A -1 asks for automatic spacing. Take 90 pixels, a glyph of 16 and a text of 32. With both
    // at -1 there are three gaps of 14: glyph at 14, text at 44. With margin -1 and spacing 4 the
    // group is centred: glyph at 19, text at 39. With margin 5 and spacing -1 the text is centred
    // in the rest: spacing 18, text at 39.
    if (margin == -1 && spacing == -1)
        margin = spacing = (total - g - t) / 3;
    else if (margin == -1)
        margin = total / 2 - (g + spacing + t) / 2;
    else if (spacing == -1)
        spacing = (total - margin - g) / 2 - t / 2;
    int gpos, tpos;
    if (layout == blGlyphLeft || layout == blGlyphTop) {
        gpos = margin;
        tpos = gpos + g + spacing;
    } else {
        // For a glyph on the right or at the bottom the same margin is measured from the far edge,
        // and the caption is placed backwards from the glyph.
        gpos = total - margin - g;
        tpos = gpos - spacing - t;
    }
    if (horiz) {
        gp.X = gpos;
        tp.X = tpos;
    } else {
        gp.Y = gpos;
        tp.Y = tpos;
    }
    glyphPos = TPoint{gp.X + client.Left, gp.Y + client.Top};
    textBounds = Bounds(tp.X + client.Left, tp.Y + client.Top, ts.cx, ts.cy);
}
}

// ---------------------------------------------------------------- selection markers

TQlvSelectMarkers::~TQlvSelectMarkers() { Hide(); }

// Show and Hide work on the same FPanels, so what one puts up the other can take away.
void TQlvSelectMarkers::Show(TControl* Around)
{
    Sel_ShowPanels(Around, FPanels);
}

// Asks the active form for a designer refresh, but just for a selected control in single-selection
// design mode; other moves pass without a message.
void QlvDesignerControlMoved(TControl*, bool Selected)
{
    if (Selected && Qlv_DesignStarted && Qlv_DesignSingleSelect)
        PostDesignerRefresh();
}

// Shows the markers without looking at the design mode, unlike Follow. The repaint comes in both
// cases, since the control's own picture may depend on its selection.
void TQlvSelectMarkers::Set(TControl* Around, bool Selected)
{
    if (Selected)
        Show(Around);
    else
        Hide();
    Around->Invalidate();
}

// Called from BoundsChanged, so each move or resize of a selected control puts the markers at its
// new edges and then asks for the designer refresh.
void TQlvSelectMarkers::Follow(TControl* Around, bool Selected)
{
    if (Selected && Qlv_DesignStarted && Qlv_DesignSingleSelect)
        Show(Around);
    QlvDesignerControlMoved(Around, Selected);
}

void TQlvSelectMarkers::Hide()
{
    Sel_HidePanels(FPanels);
}

// ---------------------------------------------------------------- TQlvButton

TQlvButton::TQlvButton(TComponent* AOwner) : TQlvButton(AOwner, mkCustom) {}

TQlvButton::TQlvButton(TComponent* AOwner, TQlvButtonKind AKind) : TButton(AOwner)
{
    Init(AKind);
}

// Shared by both constructors. It sets the modal result and caption through the base classes, so
// MRAssigned stays false and a later SetKind may still replace the modal result.
void TQlvButton::Init(TQlvButtonKind AKind)
{
    FKind = AKind;
    Font()->SetHeight(-11);
    FGlyph = std::make_unique<TBitmap>();
    TModalResult mr = mrNone;
    TButton::SetModalResult(mr);
    const TQlvBtnInfo& info = QlvBtnInfo(AKind);
    TControl::SetCaption(info.Caption);
    TButton::SetModalResult(info.ModalResult);
    // Resolved to a plain RGB value here, because FColor is later handed to the shade routines and
    // the painting as it stands.
    FColor = ColorToRGB(clBtnFace);
    TButton::SetColor(FColor);
    // A table width of 0 keeps the present width; the height is fixed. A button of kind mkOK
    // becomes 70 by 40.
    SetBounds(Left(), Top(), info.Width > 0 ? info.Width : Width(), 40);
    // filed here: the toolbar's insertion notice runs before this object is complete
    if (auto* tb = dynamic_cast<TQlvBtnToolbar*>(Owner()))
        tb->SetChildAt(this, FKind);
}

// Empties the toolbar's slot, which would otherwise keep a pointer to a destroyed button.
TQlvButton::~TQlvButton()
{
    if (auto* tb = dynamic_cast<TQlvBtnToolbar*>(Owner()))
        tb->SetChildAt(nullptr, FKind);
}

// Takes over the new kind's defaults without losing what was set by hand: the caption changes just
// when it is empty, the modal result just while SetModalResult has not been called.
void TQlvButton::SetKind(TQlvButtonKind Value)
{
    if (Value == FKind)
        return;
    const TQlvBtnInfo& info = QlvBtnInfo(Value);
    if (Caption().isEmpty())
        TControl::SetCaption(info.Caption);
    if (!MRAssigned)
        TButton::SetModalResult(info.ModalResult);
    if (auto* tb = dynamic_cast<TQlvBtnToolbar*>(Parent())) {
        // FKind is the slot number, so the old slot has to be emptied before FKind changes and the
        // new one filled after it.
        tb->SetChildAt(nullptr, FKind);
        FKind = Value;
        tb->SetChildAt(this, FKind);
    } else
        FKind = Value;
    Invalidate();
}

// This setter and the similar ones below repaint on a real change alone, so setting the same value
// again causes no flicker.
void TQlvButton::SetCaptionVisible(bool Value) { if (Value != FCaptionVisible) { FCaptionVisible = Value; Invalidate(); } }
// Keeps a copy of its own. A null argument leaves an empty bitmap instead of a null pointer, and
// DrawItem then falls back to the stock image of the kind.
void TQlvButton::SetGlyph(const TBitmap* Value) { FGlyph = std::make_unique<TBitmap>(Value ? *Value : TBitmap()); Invalidate(); }
// Zero and negative counts are ignored because DrawItem divides the bitmap width by this number.
void TQlvButton::SetNumGlyphs(int Value) { if (Value > 0 && Value != FNumGlyphs) { FNumGlyphs = Value; Invalidate(); } }
void TQlvButton::SetButtonLayout(TButtonLayout Value) { if (Value != FLayout) { FLayout = Value; Invalidate(); } }
void TQlvButton::SetMargin(int Value) { if (Value != FMargin) { FMargin = Value; Invalidate(); } }
void TQlvButton::SetSpacing(int Value) { if (Value != FSpacing) { FSpacing = Value; Invalidate(); } }
void TQlvButton::SetStyle(TButtonStyle Value) { if (Value != FStyle) { FStyle = Value; Invalidate(); } }
void TQlvButton::SetLightButton(bool Value) { if (Value != FLightButton) { FLightButton = Value; Invalidate(); } }
// From here on SetKind leaves the modal result alone, even if the value given is the one the kind
// already had.
void TQlvButton::SetModalResult(TModalResult Value) { TButton::SetModalResult(Value); MRAssigned = true; }

// A value of 0 means "as the parent", and black has that same value. If the parent is neither a
// panel nor a form, 0 leaves the present colour.
void TQlvButton::SetColor(TColor Value)
{
    if (Value != 0)
        FColor = Value;
    else if (ParentIsPanelOrForm(this))
        FColor = Parent()->Color();
    TButton::SetColor(FColor);
    Invalidate();
}

void TQlvButton::SetIsBold(bool Value)
{
    FIsBold = Value;
    QlvSetBoldStyle(Font(), Value, true);
    Invalidate();
}

void TQlvButton::SetSelectat(bool Value)
{
    FSelectat = Value;
    FMarkers.Set(this, Value);
}

// The hot state drives the face of a light button. The early return matters since both mouse and
// focus events arrive here, often with the same answer.
void TQlvButton::SetHot(bool Value)
{
    if (Value == FHot)
        return;
    FHot = Value;
    Invalidate();
}

void TQlvButton::AddWiz() { RecordClick(this, FaraAddWiz); }

// The line is recorded before the handler runs, so clicks that the handler sets off follow it in
// the script. The toolbar is told last, which still reads this object: a handler must not free its
// own button.
void TQlvButton::Click()
{
    AddWiz();
    TButton::Click();
    ReportToToolbar(this, FKind);
}

void TQlvButton::Loaded()
{
    TButton::Loaded();
    BigFontRule(Font());
}

void TQlvButton::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case CM_MOUSEENTER:
        // A light button takes the focus on hover, but from another light button alone. The other
        // one then loses its hot look in DoExit, so two do not look raised at once, and focus in
        // an input field is left where it is.
        if (FLightButton) {
            TCustomForm* f = GetParentForm();
            auto* other = f ? dynamic_cast<TQlvButton*>(f->ActiveControl()) : nullptr;
            if (other && other != this && other->LightButton() && CanFocus())
                SetFocus();
            SetHot(true);
        }
        break;
    case CM_MOUSELEAVE:
        // While the button has the focus the hot look stays; DoExit removes it later.
        if (!Focused())
            SetHot(false);
        break;
    case CM_ENABLEDCHANGED:
        Invalidate();
        break;
    case WM_NCHITTEST:
        // Lets a selected control answer as a resize border in the designer. The return is needed,
        // because the base class would overwrite the result.
        if (Qlv_DesignStarted && Qlv_DesignSingleSelect && FSelectat) {
            Message.Result = Qlv_WMNCHITTEST(this, SmallLo(Message.LParam), SmallHi(Message.LParam));
            return;
        }
        break;
    default: break;
    }
    TButton::WndProc(Message);
}

void TQlvButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // In translation mode a right press opens the caption's translation and goes no further, so
    // the base class does not see it.
    if (Qlv_TradControls && Button == mbRight) {
        QlvExecTraducere(this);
        return;
    }
    TButton::MouseDown(Button, Shift, X, Y);
}

void TQlvButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TButton::MouseUp(Button, Shift, X, Y);
    // The colour picker opens on the release of the right button, and not in translation mode,
    // where the right button has the other job. Choosing the same colour changes nothing.
    if (Button == mbRight && IsColorButton && !Qlv_TradControls && !SkipColors) {
        const TColor c = QlvChooseColorCtrl(FColor);
        if (c != FColor)
            SetColor(c);
    }
}

void TQlvButton::DoEnter() { TButton::DoEnter(); SetHot(true); }
void TQlvButton::DoExit() { TButton::DoExit(); SetHot(false); }

// The base class goes first, so the markers are laid around the final bounds.
void TQlvButton::BoundsChanged()
{
    TButton::BoundsChanged();
    FMarkers.Follow(this, FSelectat);
}

// Paints from the back to the front: face, glyph, caption, focus rectangle. The state comes partly
// from the draw structure (pressed, focused) and partly from the control (enabled, default, hot).
void TQlvButton::DrawItem(const TDrawItemStruct& d)
{
    TCanvas* c = d.canvas;
    // An empty item rectangle is replaced by the whole client area, as a width of 0 would leave
    // nothing to lay out.
    const TRect client = d.rcItem.Width() > 0 ? d.rcItem : ClientRect();
    const bool down = d.itemState & ODS_SELECTED;
    const bool focused = d.itemState & ODS_FOCUS;
    // Disabled comes before pressed, so a disabled button does not take the pressed glyph cell.
    const TButtonState state = !Enabled() ? bsDisabled : down ? bsDown : bsUp;
    const bool newStyle = FStyle != bsWin31;
    c->SetFont(*Font());
    // Add and remove buttons follow the panel's present colour at each paint and get no bevel, so
    // they blend into the panel.
    if (IsAddRemoveKind(FKind)) {
        if (auto* p = dynamic_cast<TCustomPanel*>(Parent()))
            FColor = p->Color();
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(FColor);
        c->FillRect(client);
    } else {
        // Set before the caption is measured further down, because bold text is wider and would
        // otherwise be laid out off centre.
        if (newStyle && !FLightButton && (focused || Default())) {
            TFontStyles s = c->Font()->Style();
            s.Include(fsBold);
            c->Font()->SetStyle(s);
        }
        const int bevel = newStyle ? 1 : 2;
        // Fills the button and draws the bevel. Swapping highlight and shadow is what makes it
        // look pressed. The black outer frame belongs to the bsWin31 style; the new style shows
        // focus with bold text and a dotted rectangle.
        auto face = [&](bool withFocus) {
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(FColor);
            c->FillRect(client);
            TRect r = client;
            if (down)
                Frame3D(c, r, ColorToRGB(clBtnShadow), ColorToRGB(clBtnHighlight), bevel);
            else
                Frame3D(c, r, ColorToRGB(clBtnHighlight), ColorToRGB(clBtnShadow), bevel);
            if (withFocus && (focused || Default()) && !newStyle) {
                c->Brush()->SetColor(clBlack);
                c->FrameRect(client);
            }
        };
        // A light button is flat until it is hot. In the designer it has its face too, so its
        // extent can be seen.
        if (!FLightButton)
            face(true);
        else if (FHot || ComponentState().Contains(csDesigning))
            face(false);
        else {
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(FColor);
            c->FillRect(client);
        }
    }
    if (FKind == mkRecord || FKind == mkPrint || FKind == mkFoaie)
        ::SetParentColor(this); // the colour table routine, not the property
    // The button's own glyph wins once it has a width; an empty one means the stock picture of the
    // kind, which may also be missing.
    TBitmap* bmp = FGlyph->Width() >= 1 ? FGlyph.get() : GetImageSource()->BtnGetImage(FKind);
    const bool showCaption = FCaptionVisible && !IsAddRemoveKind(FKind);
    TSize gsize{0, 0};
    if (bmp && !bmp->Empty())
        gsize = TSize{bmp->Width() / FNumGlyphs, bmp->Height()};
    TPoint gp;
    TRect tr;
    // A hidden caption is passed as an empty string, so the glyph is centred as if there were no
    // text.
    LayoutGlyphCaption(client, gsize, c, showCaption ? Caption() : String(), FLayout, FMargin, FSpacing, gp, tr);
    if (gsize.cx > 0) {
        // Cell 0 is normal, 1 disabled, 2 pressed. A strip without the wanted cell falls back to
        // 0.
        int cell = 0;
        if (state == bsDisabled && FNumGlyphs > 1) cell = 1;
        else if (state == bsDown && FNumGlyphs > 2) cell = 2;
        // The pressed cell reaches to the end of the bitmap and so picks up the rounding rest. A
        // strip 50 wide with 3 cells has cells of 16, and the pressed one runs from 32 to 50.
        const int right = cell == 2 ? bmp->Width() : (cell + 1) * gsize.cx;
        // The top left pixel of the strip names its transparent colour, so that pixel must belong
        // to the background.
        const TColor key = bmp->Canvas()->Pixels(0, 0);
        c->BrushCopy(Rect(gp.X, gp.Y, gp.X + right - cell * gsize.cx, gp.Y + gsize.cy), bmp,
                     Rect(cell * gsize.cx, 0, right, gsize.cy), key);
    }
    if (showCaption && !Caption().isEmpty()) {
        c->Brush()->SetStyle(bsClear);
        if (Enabled())
            PaintLabelText(c, Caption(), tr, DT_SINGLELINE | DT_CENTER | DT_VCENTER, AccentRed, focused);
        else {
            // -1 means not worked out yet; the shade is computed at the first disabled paint and
            // then kept.
            if (FDisabledTextColor == -1)
                FDisabledTextColor = GetDarker(FColor, 3);
            DrawDisabledText(c, tr, Caption(), DT_SINGLELINE | DT_CENTER | DT_VCENTER, FDisabledTextColor);
        }
    }
    if (focused && !FLightButton) {
        // The new style draws the dotted rectangle 2 pixels inside the edge, the old one 1 pixel
        // around the caption. Pressed, the new style moves it up and left by one.
        TRect fr = newStyle ? Rect(client.Left + 2, client.Top + 2, client.Right - 2, client.Bottom - 2)
                            : Rect(tr.Left - 1, tr.Top - 1, tr.Right + 1, tr.Bottom + 1);
        if (newStyle && down) { fr.Left--; fr.Top--; fr.Right--; fr.Bottom--; }
        c->DrawFocusRect(fr);
    }
}

// ---------------------------------------------------------------- TQlvNiceButton

TQlvNiceButton::TQlvNiceButton(TComponent* AOwner) : TButton(AOwner)
{
    Init(mkCustom);
}

// Adds double buffering and sets ForcedColor to 0, which TQlvGlassButton::DrawItem reads as "take
// the colour of the parent panel".
TQlvNiceButton::TQlvNiceButton(TComponent* AOwner, TQlvButtonKind AKind) : TButton(AOwner)
{
    Init(AKind);
    SetDoubleBuffered(true);
    ForcedColor = 0;
}

// Creates the bitmaps and pictures before anything can paint, since DrawItem and the setters use
// them without a null test. The modal result and caption go through the base classes, so the
// MRAssigned and CpAssigned marks stay unset.
void TQlvNiceButton::Init(TQlvButtonKind AKind)
{
    FKind = AKind;
    Font()->SetHeight(-11);
    SetBounds(0, 0, 120, 30);
    FGlyph = std::make_unique<TBitmap>();
    FFaceCache = std::make_unique<TBitmap>();
    FWork = std::make_unique<TBitmap>();
    FPicture = std::make_unique<TPicture>();
    FFacePicture = std::make_unique<TPicture>();
    const TQlvBtnInfo& info = QlvBtnInfo(AKind);
    TButton::SetModalResult(info.ModalResult);
    TControl::SetCaption(info.Caption);
    TFontStyles s = Font()->Style();
    s.Include(fsBold);
    Font()->SetStyle(s);
    // Files the button under its kind, which is why FKind is set first.
    if (auto* tb = dynamic_cast<TQlvBtnToolbar*>(Owner()))
        tb->SetChildAt(this, FKind);
}

TQlvNiceButton::~TQlvNiceButton()
{
    // The timer has no owner and so has to be deleted by hand. It must go with the button, because
    // its handler works on this object.
    delete FTimer;
    // Otherwise the next button to light up would call SetLighted on a destroyed one.
    if (ActiveButton == this)
        ActiveButton = nullptr;
    if (auto* tb = dynamic_cast<TQlvBtnToolbar*>(Owner()))
        tb->SetChildAt(nullptr, FKind);
}

// Just stops the timer. The object is kept for the next click and is freed by the destructor.
void TQlvNiceButton::ReleaseTimer()
{
    if (FTimer)
        FTimer->SetEnabled(false);
}

// The kind's caption and modal result are applied until SetCaption or SetModalResult has been
// called. Unlike TQlvButton::SetKind, this goes by the mark and not by whether the caption is
// empty.
void TQlvNiceButton::SetKind(TQlvButtonKind Value)
{
    if (Value == FKind)
        return;
    const TQlvBtnInfo& info = QlvBtnInfo(Value);
    if (!MRAssigned)
        TButton::SetModalResult(info.ModalResult);
    if (!CpAssigned)
        TControl::SetCaption(info.Caption);
    if (auto* tb = dynamic_cast<TQlvBtnToolbar*>(Parent())) {
        // Empty the old slot while FKind still names it, then fill the new one.
        tb->SetChildAt(nullptr, FKind);
        FKind = Value;
        tb->SetChildAt(this, FKind);
    } else
        FKind = Value;
    // FaceStatus holds one bit per cached look. Zero declares all of them out of date, so each is
    // rendered again when next needed.
    FaceStatus = 0;
    Invalidate();
}

void TQlvNiceButton::SetCaption(const String& Value)
{
    TControl::SetCaption(Value);
    CpAssigned = true;
    // Strips a copy, because remove changes the string it is called on. TQlvTouchButton paints
    // this copy when it uses two-cell glyphs.
    FCaptionNoShortcut = String(Value).remove('&');
    Invalidate();
}

void TQlvNiceButton::SetCaptionVisible(bool Value) { if (Value != CaptionVisible) { CaptionVisible = Value; Invalidate(); } }
// The glyph is copied, and null gives an empty bitmap, so FGlyph can be used without a null test.
void TQlvNiceButton::SetGlyph(const TBitmap* Value) { FGlyph = std::make_unique<TBitmap>(Value ? *Value : TBitmap()); FaceStatus = 0; Invalidate(); }
void TQlvNiceButton::SetModalResult(TModalResult Value) { TButton::SetModalResult(Value); MRAssigned = true; }

// Releasing the forced look also stops the timer of a simulated press, which has nothing left to
// undo.
void TQlvNiceButton::SetForcedDown(bool Value)
{
    FForcedDown = Value;
    if (!Value)
        ReleaseTimer();
    Invalidate();
}

void TQlvNiceButton::SetColor(TColor Value)
{
    TButton::SetColor(Value);
    FaceStatus = 0;
    Invalidate();
}

void TQlvNiceButton::SetIsBold(bool Value)
{
    FIsBold = Value;
    QlvSetBoldStyle(Font(), Value, true);
    Invalidate();
}

void TQlvNiceButton::SetSelectat(bool Value)
{
    FSelectat = Value;
    if (Value) FMarkers.Show(this); else FMarkers.Hide();
    FaceStatus = 0;
    Invalidate();
}

// Keeps a single button lit across all forms: lighting one first puts out the previous one.
void TQlvNiceButton::SetLighted(bool Value)
{
    if (Value == FHot)
        return;
    if (Value) {
        // The nested call clears ActiveButton itself, so this button is entered after it. In the
        // other order the nested call would find ActiveButton already changed.
        if (ActiveButton && ActiveButton != this)
            ActiveButton->SetLighted(false);
        ActiveButton = this;
    } else if (ActiveButton == this)
        ActiveButton = nullptr;
    FHot = Value;
    Invalidate();
}

// The picture's content is copied, so the caller keeps its own object. The cleared mask makes the
// cached looks pick up the new picture.
void TQlvNiceButton::SetGlyph_Pict(const TPicture* Value) { FPicture->Assign(Value); FaceStatus = 0; Invalidate(); }
void TQlvNiceButton::SetGlyph_BtnFace(const TPicture* Value) { FFacePicture->Assign(Value); FaceStatus = 0; Invalidate(); }
void TQlvNiceButton::SetGlyph_UseColor(bool Value) { FUseColor = Value; FaceStatus = 0; Invalidate(); }
void TQlvNiceButton::SetGlyph_MaskColor(TColor Value) { FMaskColor = Value; FaceStatus = 0; Invalidate(); }
void TQlvNiceButton::SetGlyph_Corner(bool Value) { FCorner = Value; FaceStatus = 0; Invalidate(); }

// Remembers the form that Click disables while the handler runs. It is looked up once, at this
// call, so a button moved to another form later needs another call.
void TQlvNiceButton::SetAutoDisableParent()
{
    ParentForm = OwnerOrTopForm(this);
    FSkipAutoDisable = false;
}

void TQlvNiceButton::AddWiz() { RecordClick(this, FaraAddWiz); }

// Runs the handler with the parent form disabled if one was set, which keeps a second click from
// starting it again meanwhile. Afterwards come the simulated press, the toolbar notice and the
// light. All of that uses this object, so a handler must not free the button.
void TQlvNiceButton::Click()
{
    AddWiz();
    if (!VoodooButton)
        MsgHolderInitTime(Caption());
    // Not limited to this click: the form is forgotten until SetAutoDisableParent is called again.
    if (IsAddRemoveKind(FKind))
        ParentForm = nullptr;
    if (ParentForm) {
        // Held locally, so the form that was disabled is the one restored even if the handler
        // changes ParentForm.
        TCustomForm* f = ParentForm;
        // The earlier state is put back rather than plain true, so a form that was already
        // disabled stays so.
        const bool was = f->Enabled();
        f->SetEnabled(false);
        try {
            TButton::Click();
        } catch (...) {
            // Without this an exception from the handler would leave the whole form disabled.
            f->SetEnabled(was);
            throw;
        }
        f->SetEnabled(was);
    } else
        TButton::Click();
    // A mouse click arrives while FMouseDown is still set, as WndProc clears it after the base
    // class has clicked. If it is not set, the click came from the keyboard or from code, and the
    // button is shown pressed for about 20 milliseconds.
    if (!FMouseDown) {
        FForcedDown = true;
        Invalidate();
        // Built at the first such click and used again afterwards; enabling it restarts the same
        // one-shot press.
        if (!FTimer) {
            FTimer = new TTimer(nullptr);
            FTimer->SetInterval(20);
            FTimer->OnTimer = [this](TObject*) {
                // stopped here, freed with the button: deleting it inside its own handler is not safe
                FForcedDown = false;
                FMouseDown = false;
                FTimer->SetEnabled(false);
                Invalidate();
            };
        }
        FTimer->SetEnabled(true);
    }
    ReportToToolbar(this, FKind);
    // The handler may have moved the light to another button, for instance by opening a form; a
    // button that still has the focus takes it back.
    if (Focused())
        SetLighted(true);
}

void TQlvNiceButton::Loaded()
{
    TButton::Loaded();
    BigFontRule(Font());
}

// Takes over the colour of a panel or form parent. With another parent, or none, the button's own
// colour is the background. The base call comes first because the test reads the new parent.
void TQlvNiceButton::SetParent(TWinControl* p)
{
    TButton::SetParent(p);
    if (ParentIsPanelOrForm(this)) {
        BackColor = Parent()->Color();
        TButton::SetColor(BackColor);
    } else
        BackColor = TButton::Color();
    FaceStatus = 0;
}

void TQlvNiceButton::SetEnabled(bool v)
{
    TButton::SetEnabled(v);
    // A disabled button must not stay the lit one, or it would keep the hot glyph after being
    // enabled again.
    if (!v && ActiveButton == this) {
        ActiveButton = nullptr;
        FHot = false;
    }
    Invalidate();
}

void TQlvNiceButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The cached looks are drawn for one size, so they are dropped with each call, even one that
    // just moves the button.
    TButton::SetBounds(ALeft, ATop, AWidth, AHeight);
    FaceStatus = 0;
}

// Tells whether a screen point lies on the visible shape: the glyph, plus the face strip when
// there is a caption. The rest of the rectangle is not part of the button.
bool TQlvNiceButton::OverButton(TPoint ScreenPoint)
{
    const TPoint p = ScreenToClient(ScreenPoint);
    if (SkipOverButton)
        return true;
    const int h = Height();
    TBitmap* face = GetImageSource()->FacesGetImage(faceButton);
    // Without a face graphic the band takes the full height.
    const int fh = face ? face->Height() : h;
    TBitmap* g = (FKind == mkCustom || CaptionVisible) ? FGlyph.get() : GetImageSource()->BtnGetImage(FKind);
    // Glyph strips hold three cells, so a third of the width is what is seen. The result is 0 if
    // there is no glyph.
    const int cw = (g && !g->Empty()) ? g->Width() / 3 : 0;
    // The face is centred vertically. With a height of 30 and a face of 22 the band covers y from
    // 4 to 25. With a caption it starts at x 35, where DrawItem starts the face beside the glyph.
    auto inBand = [&]() { return p.X >= (CaptionVisible ? 35 : 0) && p.X < Width() && p.Y >= (h - fh) / 2 && p.Y < (h - fh) / 2 + fh; };
    // Without a glyph the face takes the full width; without a caption either, there is no shape
    // to test and the whole rectangle counts.
    if (cw < 1) {
        if (!CaptionVisible)
            return true;
        return p.X >= 0 && p.X < Width() && p.Y >= (h - fh) / 2 && p.Y < (h - fh) / 2 + fh;
    }
    // Beside a caption the glyph ends at x 34, as in DrawItem. A cell 24 wide covers x from 10 and
    // is tested up to 34, which leaves no gap before the face.
    const int gx0 = CaptionVisible ? 34 - cw : 0, gx1 = CaptionVisible ? 35 : cw;
    const int gy0 = (h - g->Height()) / 2;
    if (p.X >= gx0 && p.X < gx1 && p.Y >= gy0 && p.Y < gy0 + g->Height())
        return true;
    if (!CaptionVisible)
        return false;
    return inBand();
}

void TQlvNiceButton::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case CM_MOUSELEAVE:
        // A focused button keeps its light when the mouse leaves; DoExit takes it away.
        if (Enabled() && !Focused())
            SetLighted(false);
        break;
    case CM_ENABLEDCHANGED:
        Invalidate();
        break;
    case WM_NCHITTEST:
        if (Qlv_DesignStarted && Qlv_DesignSingleSelect && FSelectat) {
            Message.Result = Qlv_WMNCHITTEST(this, SmallLo(Message.LParam), SmallHi(Message.LParam));
            return;
        }
        // The answer HTNOWHERE makes the corners around the shape behave as if the button were not
        // there.
        if (!OverButton(TPoint(SmallLo(Message.LParam), SmallHi(Message.LParam)))) {
            Message.Result = HTNOWHERE;
            return;
        }
        break;
    // These messages carry client coordinates, while OverButton expects screen ones, hence the
    // conversion. WM_NCHITTEST above already brings screen coordinates.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        // outside the shape a press is not this button's
        if (!OverButton(ClientToScreen(TPoint(SmallLo(Message.LParam), SmallHi(Message.LParam))))) {
            // A release outside after a press inside still has to reach the base class, or the
            // press would not be ended there. Other messages outside the shape are dropped.
            if (Message.Msg == WM_LBUTTONUP && FMouseDown) {
                FMouseDown = false;
                Invalidate();
            } else
                return;
        }
        break;
    default: break;
    }
    TButton::WndProc(Message);
    if (Message.Msg == WM_LBUTTONUP || Message.Msg == WM_RBUTTONUP) {
        // after the platform's own handling, which clicks
        FMouseDown = false;
        Invalidate();
    }
}

void TQlvNiceButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Qlv_TradControls && Button == mbRight) {
        QlvExecTraducere(this);
        return;
    }
    TButton::MouseDown(Button, Shift, X, Y);
    // Set after the base class has handled the press. Click reads this flag to tell a mouse click
    // from a keyboard one.
    if (Button == mbLeft) {
        FMouseDown = true;
        Invalidate();
    }
}

// Hovering is followed here and not by an enter message, because the shape is smaller than the
// window and the mouse can leave it without leaving the window.
void TQlvNiceButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TButton::MouseMove(Shift, X, Y);
    const bool over = OverButton(ClientToScreen(TPoint(X, Y)));
    if (!FHot && over && Enabled()) {
        TCustomForm* f = GetParentForm();
        auto* other = f ? dynamic_cast<TQlvNiceButton*>(f->ActiveControl()) : nullptr;
        // Focus follows the mouse from one nice button to another, but is not taken from an input
        // field.
        if (other && other != this && CanFocus())
            SetFocus();
        SetLighted(true);
    } else if (FHot && !over && Enabled() && !Focused())
        SetLighted(false);
}

// Clearing LightColor makes TQlvTouchButton::DrawItem work out the hover shade from the new
// colour.
void TQlvNiceButton::ColorPicked(TColor C)
{
    SetColor(C);
    LightColor = 0;
}

void TQlvNiceButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TButton::MouseUp(Button, Shift, X, Y);
    if (Button == mbRight && IsColorButton && !Qlv_TradControls && !SkipColors) {
        const TColor c = QlvChooseColorCtrl(TButton::Color());
        if (c != TButton::Color())
            ColorPicked(c);
    }
}

void TQlvNiceButton::DoEnter() { TButton::DoEnter(); SetLighted(true); }
void TQlvNiceButton::DoExit() { TButton::DoExit(); SetLighted(false); }

void TQlvNiceButton::BoundsChanged()
{
    TButton::BoundsChanged();
    FMarkers.Follow(this, FSelectat);
}

TColor TQlvNiceButton::DisabledTextColor()
{
    if (FDisabledTextColor == -1)
        FDisabledTextColor = GetDarker(TButton::Color(), 3);
    return FDisabledTextColor;
}

// Draws the background, then with a caption the face in three parts and the text, and last the
// glyph. A button without a caption is just its glyph.
void TQlvNiceButton::DrawItem(const TDrawItemStruct& d)
{
    TCanvas* c = d.canvas;
    // FForcedDown covers clicks without the mouse, for which the draw structure reports no pressed
    // state.
    const bool down = FForcedDown || (d.itemState & ODS_SELECTED);
    const int w = Width(), h = Height();
    TBitmap* g = (FKind == mkCustom || CaptionVisible) ? FGlyph.get() : GetImageSource()->BtnGetImage(FKind);
    TColor back = TButton::Color();
    // For this kind the background comes from the glyph, one pixel in from its corner.
    if (FKind == mkCeas && g && !g->Empty())
        back = g->Canvas()->Pixels(1, 1);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(back);
    c->Pen()->SetColor(back);
    c->FillRect(Rect(0, 0, w, h));
    TBitmap* face = GetImageSource()->FacesGetImage(faceButton);
    // With a caption the face starts at 35 to make room for the glyph; without a glyph it starts
    // at 0.
    const int left = (!g || g->Empty()) ? 0 : CaptionVisible ? 35 : g->Width() / 3;
    const int fh = face ? face->Height() : 0;
    const int top = (h - fh) / 2;
    // The face strip has nine equal pieces: left end, middle and right end for each of three
    // looks.
    const int sw = face ? face->Width() / 9 : 0;
    if (CaptionVisible) {
        if (face && sw > 0) {
            // The number of the look's first piece: 0 normal, 3 hot, 6 pressed. The middle and
            // right end are the two pieces after it.
            const int look = down ? 6 : FHot ? 3 : 0;
            const TColor key = face->Canvas()->Pixels(0, 0);
            c->BrushCopy(Rect(left, top, left + sw, top + fh), face, Rect(look * sw, 0, (look + 1) * sw, fh), key);
            int x = left + sw;
            // The stretch between the two ends, filled with whole tiles. With a width of 120, left
            // 35 and pieces of 10, it is 65: seven tiles end at x 115 and remaining is -5. Adding
            // it puts the right end at 110, so it closes exactly at 120 and covers the overshoot.
            int remaining = w - 2 * sw - left;
            while (remaining > 0) {
                c->CopyRect(Rect(x, top, x + sw, top + fh), face->Canvas(), Rect((look + 1) * sw, 0, (look + 2) * sw, fh));
                x += sw;
                remaining -= sw;
            }
            x += remaining; // pulled back by the overshoot of the last tile
            c->BrushCopy(Rect(x, top, x + sw, top + fh), face, Rect((look + 2) * sw, 0, (look + 3) * sw, fh), key);
        }
        c->SetFont(*Font());
        // Measured on a fixed sample with a tall and a low letter, so captions sit at the same
        // height whatever their letters.
        const int th = c->TextHeight("Wg");
        TRect tr = Rect(left + sw / 2, (h - th) / 2, w - sw / 2, (h - th) / 2 + th);
        c->Brush()->SetStyle(bsClear);
        const unsigned flags = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
        if (!Enabled())
            DrawDisabledText(c, tr, Caption(), flags, DisabledTextColor());
        else if (FHot) {
            // The text moves by a pixel in the lit and pressed state, which gives the impression
            // of being pushed in.
            if (down) { tr.Left++; tr.Top++; tr.Right++; tr.Bottom++; }
            c->Font()->SetColor(AccentRed);
            c->DrawText(Caption(), tr, flags | DT_HIDEPREFIX);
        } else
            PaintLabelText(c, Caption(), tr, flags, AccentRed, Focused());
    } else if (ComponentState().Contains(csDesigning)) {
        // A button without a caption and perhaps without a glyph would be invisible in the
        // designer, so its bounds are outlined there.
        c->Brush()->SetColor(clBlack);
        c->FrameRect(Rect(0, 0, w, h));
    }
    if (g && !g->Empty()) {
        GlyphWidth = g->Width() / 3;
        GlyphHeight = g->Height();
        if (GlyphWidth >= 1) {
            // The cell order is normal, disabled, hot; a pressed button has no cell of its own.
            const int cell = !Enabled() ? 1 : FHot ? 2 : 0;
            const int x = CaptionVisible ? 34 - GlyphWidth : 0;
            const int y = (h - GlyphHeight) / 2;
            c->BrushCopy(Rect(x, y, x + GlyphWidth, y + GlyphHeight), g,
                         Rect(cell * GlyphWidth, 0, (cell + 1) * GlyphWidth, GlyphHeight), g->Canvas()->Pixels(0, 0));
        }
    }
}

// ---------------------------------------------------------------- touch, glass and speed buttons

namespace {
// Placement of glyph (W x H) and caption (TW x TH) on a button of the given size.
struct Placement { int StangaG, SusG, StangaT, SusT; };

// Works out the top left corners of glyph and caption. The touch flag selects the touch button's
// rules for a fixed margin; glass and speed buttons pass false.
Placement Place(int bw, int bh, int W, int H, int TW, int TH, bool centered, TButtonLayout layout, int margin,
                int spacing, bool touch)
{
    Placement p{};
    // Both are centred on the same point, so the caption lies over the glyph.
    if (centered) {
        p = {(bw - W) / 2, (bh - H) / 2, (bw - TW) / 2, (bh - TH) / 2};
        return p;
    }
    // The axis across the layout is settled here by centring; the code below sets the other one.
    const bool horiz = layout == blGlyphLeft || layout == blGlyphRight;
    if (horiz) { p.SusG = (bh - H) / 2; p.SusT = (bh - TH) / 2; }
    else { p.StangaG = (bw - W) / 2; p.StangaT = (bw - TW) / 2; }
    if (margin == -1) {
        // A margin of -1 shares the free space out in thirds. With a width of 120, glyph 32,
        // caption 40 and spacing 4, i is 44 / 3 = 14: the glyph goes to 14 and the caption to 2 *
        // 14 + 32 + 4 = 64, ending at 104.
        const int i = horiz ? (bw - W - TW - spacing) / 3 : (bh - H - TH - spacing) / 3;
        switch (layout) {
        case blGlyphLeft: p.StangaG = i; p.StangaT = 2 * i + W + spacing; break;
        case blGlyphRight: p.StangaT = i; p.StangaG = 2 * i + TW + spacing; break;
        case blGlyphTop: p.SusG = i; p.SusT = 2 * i + H + spacing; break;
        case blGlyphBottom: p.SusT = i; p.SusG = 2 * i + TH + spacing; break;
        }
        return p;
    }
    switch (layout) {
    case blGlyphLeft:
        p.StangaG = margin;
        // The caption is centred in what is left of the glyph's side. With a width of 120, margin
        // 4, glyph 32, touch spacing 2 and caption 40, from is 42 and the caption goes to 42 + (78
        // - 40) / 2 = 61. Otherwise it follows the glyph after a second margin, at 40.
        if (touch || spacing == -1) {
            const int from = margin + W + margin + (touch ? spacing : 0);
            p.StangaT = from + (bw - from - TW) / 2;
        } else
            p.StangaT = margin + W + margin;
        break;
    case blGlyphRight:
        // Touch buttons fix the caption at the left margin and centre the glyph in the rest. The
        // others fix the glyph at the right margin and end the caption spacing + 1 pixels before
        // it.
        if (touch) {
            p.StangaT = margin;
            const int from = margin + TW + margin + spacing;
            p.StangaG = from + (bw - from - W) / 2;
        } else {
            p.StangaG = bw - W - margin;
            p.StangaT = p.StangaG - spacing - 1 - TW;
        }
        break;
    // Top and bottom treat both button families alike: one part at the margin, the other centred
    // in the height that remains.
    case blGlyphTop: {
        p.SusG = margin;
        const int from = margin + H + margin + spacing;
        p.SusT = from + (bh - from - TH) / 2;
        break;
    }
    case blGlyphBottom: {
        p.SusT = margin;
        const int from = margin + TH + margin + spacing;
        p.SusG = from + (bh - from - H) / 2;
        break;
    }
    }
    return p;
}

// DT_NOPREFIX counts an "&" as a visible character, so callers clean the text before measuring it.
TSize MeasureCaption(TCanvas* c, const String& text)
{
    if (text.isEmpty())
        return TSize{0, 0};
    // Wrapped captions may take half the screen width, or 512 pixels when there is no Screen. A
    // single line is measured in full.
    const int limit = (Screen ? Screen->Width() : 1024) / 2;
    TRect r = Rect(0, 0, limit, 0);
    const bool multi = text.contains('\n');
    c->DrawText(text, r, DT_CALCRECT | DT_CENTER | DT_NOPREFIX | (multi ? DT_WORDBREAK : DT_SINGLELINE));
    return TSize{r.Width(), r.Height()};
}

// A "#" marks a line break, so "Save#all" becomes two lines. A caption that is nothing but "#" is
// meant as the character and stays.
String LineBreaks(const String& caption)
{
    if (caption == "#")
        return caption;
    return String(caption).replace('#', '\n');
}

// A small triangle pointing down, 8 pixels wide and 4 high around (x, y).
void ArrowMark(TCanvas* c, int x, int y, bool red)
{
    const TColor col = red ? TColor(255) : TColor(clWhite);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(col);
    c->Pen()->SetColor(col);
    c->Polygon({TPoint{x - 4, y - 2}, TPoint{x, y + 2}, TPoint{x + 4, y - 2}});
}

// The caption of touch, glass and speed buttons at (x, y).
void DrawButtonCaption(TCanvas* c, const String& text, const TSize& ts, int x, int y, bool enabled, bool hot,
                       bool pressed, TColor selFont, TColor disabled, intptr_t tag, bool iconMode)
{
    if (text.isEmpty())
        return;
    // Text wider than the button would get a negative start; this keeps its beginning visible.
    x = std::max(x, 3);
    // Tags below -9989 carry the arrow mark, which needs this room. From x 3 the text moves to 11
    // and the arrow is centred at 4, spanning 0 to 8.
    if (tag < -9989)
        x += 8;
    c->Brush()->SetStyle(bsClear);
    TRect r = Bounds(x, y, ts.cx + 2, ts.cy);
    const bool multi = text.contains('\n');
    const unsigned wrap = multi ? DT_WORDBREAK : DT_SINGLELINE;
    // Tags below -9899 keep the normal text colours even when the button is disabled.
    const bool asEnabled = enabled || tag < -9899;
    if (asEnabled && hot) {
        // A selection colour of 0 means none was chosen; a contrast to the font colour is used
        // then.
        c->Font()->SetColor(selFont ? selFont : ProperContrastColor(c->Font()->Color(), 10, 5));
        if (pressed) { r.Left++; r.Top++; r.Right++; r.Bottom++; }
        PaintLabelText(c, iconMode ? String(text).remove('&') : text, r, wrap | DT_CENTER, 255, false);
    } else if (asEnabled) {
        // A caption of just "&&" shows a plain ampersand, so it gets no red accent.
        const TColor accent = text == "&&" ? c->Font()->Color() : TColor(255);
        PaintLabelText(c, iconMode ? String(text).remove('&') : text, r, wrap | DT_CENTER, accent, false);
    } else {
        c->Font()->SetColor(disabled);
        String plain = String(text).remove('&');
        c->DrawText(plain, r, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    }
    // The arrow asks for a button that is really enabled, not just one drawn so. Tag -9990 makes
    // it red, lower tags white.
    if (tag < -9989 && asEnabled && enabled)
        ArrowMark(c, x - 7, y + ts.cy / 2, tag == -9990);
}
}

// Takes the whole rectangle as its shape by setting SkipOverButton. The value 1 in BackColor
// stands for "no parent colour known", which the border drawing tests for.
TQlvTouchButton::TQlvTouchButton(TComponent* AOwner) : TQlvNiceButton(AOwner)
{
    CustomAdded = false;
    Original = nullptr;
    Prefix = "Quelvar_Butt";
    Font()->SetHeight(-11);
    IsColorButton = true;
    SkipOverButton = true;
    BackColor = 1;
}

void TQlvTouchButton::SetTipBulina(int Value) { FTipBulina = Value; FaceStatus = 0; Invalidate(); }
void TQlvTouchButton::SetCaptionOver(bool Value) { FCaptionOver = Value; Invalidate(); }
void TQlvTouchButton::SetCentered(bool Value) { FCentered = Value; Invalidate(); }
void TQlvTouchButton::SetNumGlyphs(int Value) { FNumGlyphs = Value; Invalidate(); }
void TQlvTouchButton::SetButtonLayout(TButtonLayout Value) { FLayout = Value; Invalidate(); }
void TQlvTouchButton::SetMargin(int Value) { FMargin = Value; Invalidate(); }
void TQlvTouchButton::SetSpacing(int Value) { FSpacing = Value; Invalidate(); }
// BackColor goes back to 1, so the next paint reads the parent's colour anew.
void TQlvTouchButton::SetUseBorderColor(bool Value) { FUseBorderColor = Value; BackColor = 1; Invalidate(); }
void TQlvTouchButton::SetUsedBorderColor(TColor Value) { FBorderColor = Value; Invalidate(); }

// Once SkipOverButton is switched off, the test is the plain client rectangle, not the glyph and
// band shape of the base class.
bool TQlvTouchButton::OverButton(TPoint ScreenPoint)
{
    if (SkipOverButton)
        return true;
    return ClientRect().Contains(ScreenToClient(ScreenPoint));
}

// Two ways to paint. With two-cell glyphs the button is a flat area with an icon from a strip;
// otherwise it can carry a badge with the glyph on top. Border, hover outline and pressed edges
// are common to both.
void TQlvTouchButton::DrawItem(const TDrawItemStruct& d)
{
    TCanvas* c = d.canvas;
    const int w = Width(), h = Height();
    const bool pressed = FForcedDown || (d.itemState & ODS_SELECTED);
    const bool enabled = Enabled();
    const bool addRemove = IsAddRemoveKind(FKind);
    if (addRemove)
        if (auto* p = dynamic_cast<TCustomPanel*>(Parent()))
            TButton::SetColor(p->Color());
    // A count of 0 is replaced, since the glyph width is divided by it. Print and mail buttons are
    // then moved to the two-cell way of painting.
    if (FNumGlyphs == 0)
        FNumGlyphs = 3;
    if (FNumGlyphs == 3 && (FKind == mkPrint || FKind == mkMail))
        FNumGlyphs = 2;
    const TColor color = TButton::Color();
    // 0 means not worked out yet; ColorPicked resets it when the colour is changed by the user.
    if (LightColor == 0)
        LightColor = GetLighter(color, 20);
    const bool lit = FHot || pressed;
    c->SetFont(*Font());
    const intptr_t tag = Tag();
    TQlvImageSource* is = GetImageSource();
    if (FNumGlyphs == 2) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(lit ? LightColor : color);
        c->FillRect(Rect(0, 0, w, h));
        TBitmap* strip = nullptr;
        TRect src;
        if (FKind == mkCustom) {
            if (!FGlyph->Empty()) {
                // The first cell is taken as a square, its side being half the strip's width.
                const int cw = FGlyph->Width() / 2;
                strip = FGlyph.get();
                src = Rect(0, 0, cw, cw);
            }
        } else {
            // Kinds from 108 on have no entry in the column table, and a negative column means
            // that a kind has no icon. The button then shows just its caption.
            const int col = FKind < 108 ? cstBtnKindCoord[FKind] : -1;
            if (col >= 0) {
                // Disabled buttons ask for strip -1. Columns are 32 pixels wide, so column 3 is
                // cut from x 96 to 128.
                strip = is->IconsImg(enabled ? std::abs(FTipBulina) : -1);
                src = Rect(col * 32, 0, col * 32 + 32, 32);
            }
        }
        const String text = LineBreaks(FCaptionNoShortcut);
        const TSize ts = MeasureCaption(c, text);
        const int W = strip ? src.Width() : 0, H = strip ? src.Height() : 0;
        Placement p = Place(w, h, W, H, ts.cx, ts.cy, FCentered, FLayout, FMargin, FSpacing, true);
        // A caption laid over the picture is centred on the button, and the glyph keeps the place
        // worked out above.
        if (FCaptionOver) { p.StangaT = (w - ts.cx) / 2; p.SusT = (h - ts.cy) / 2; }
        if (strip && !strip->Empty()) {
            const int dx = pressed && enabled ? 1 : 0;
            c->BrushCopy(Bounds(p.StangaG + dx, p.SusG + dx, W, H), strip, src, strip->Canvas()->Pixels(0, 0));
        }
        if (CaptionVisible)
            DrawButtonCaption(c, text, ts, p.StangaT, p.SusT, enabled, FHot, pressed, SelFontColor, DisabledTextColor(), tag, true);
    } else {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(lit && !addRemove ? LightColor : color);
        c->FillRect(Rect(0, 0, w, h));
        TBitmap* badge = nullptr;
        int badgeCells = 1;
        // Selects the badge under the glyph. Those with two cells have a disabled picture in the
        // second; a value without a case gives no badge.
        switch (FTipBulina) {
        case 1: badge = is->Bitmap("TouchGreen"); badgeCells = 2; break;
        case 2: badge = is->Bitmap("TouchOrange"); badgeCells = 2; break;
        case 3: badge = is->Bitmap((Screen ? Screen->PixelsPerInch() : 96) == 96 ? "TouchPerlMic" : "TouchPerl"); break;
        case 4: badge = is->Bitmap("TouchPerlW"); break;
        case 5: badge = is->Bitmap("TouchPerlH"); break;
        case 6: badge = is->Bitmap("TouchBLUE"); badgeCells = 2; break;
        case 7: badge = is->Bitmap("TouchPink"); badgeCells = 2; break;
        case 8: badge = is->Bitmap("TOUCHRED"); badgeCells = 2; break;
        default: break;
        }
        if (badge && badge->Empty())
            badge = nullptr;
        TBitmap* g = FKind == mkCustom ? FGlyph.get() : is->BtnGetImage(FKind);
        if (g && g->Empty())
            g = nullptr;
        const int gw = g ? g->Width() / FNumGlyphs : 0, gh = g ? g->Height() : 0;
        const int bw = badge ? badge->Width() / badgeCells : 0, bh = badge ? badge->Height() : 0;
        // Glyph and badge are placed as one box as large as the larger of each, and each is
        // centred in it. A glyph of 32 on a badge of 48 sits 8 pixels in.
        const int W = std::max(gw, bw), H = std::max(gh, bh);
        const String text = (CaptionVisible && !addRemove) ? LineBreaks(Caption()) : String();
        // Measured without the "&", which is not shown as a character; the text passed on for
        // drawing still has it for the hot key.
        const TSize ts = MeasureCaption(c, String(text).remove('&'));
        Placement p = Place(w, h, W, H, ts.cx, ts.cy, FCentered, FLayout, FMargin, FSpacing, true);
        // With automatic margin and nothing to show beside it, the caption starts near the left
        // edge instead of in the share that Place gave it.
        if (FMargin == -1 && !FCentered && FKind == mkCustom && !g)
            p.StangaT = 5;
        if (FCaptionOver) { p.StangaT = (w - ts.cx) / 2; p.SusT = (h - ts.cy) / 2; }
        if (badge) {
            const int cell = (!enabled && badgeCells == 2) ? 1 : 0;
            c->BrushCopy(Bounds(p.StangaG + (W - bw) / 2, p.SusG + (H - bh) / 2, bw, bh), badge,
                         Rect(cell * bw, 0, (cell + 1) * bw, bh), badge->Canvas()->Pixels(0, 0));
        }
        if (g && gw >= 1) {
            const int cell = !enabled ? 1 : 0;
            // The badge stays still while the glyph moves when pressed: by 2 pixels on a badge, by
            // 1 without.
            const int shift = pressed ? (badge ? 2 : 1) : 0;
            c->BrushCopy(Bounds(p.StangaG + (W - gw) / 2 + shift, p.SusG + (H - gh) / 2 + shift, gw, gh), g,
                         Rect(cell * gw, 0, (cell + 1) * gw, gh), g->Canvas()->Pixels(0, 0));
        }
        if (!text.isEmpty())
            DrawButtonCaption(c, text, ts, p.StangaT, p.SusT, enabled, FHot, pressed, SelFontColor, DisabledTextColor(), tag, false);
    }
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetWidth(1);
    // Two nested frames: the outer in the parent's colour, which makes the button look a pixel
    // smaller, and the inner in the border colour. Without a panel or form parent the outer one is
    // left out.
    if (FUseBorderColor) {
        BackColor = ParentIsPanelOrForm(this) ? Parent()->Color() : 1;
        if (BackColor != 1) {
            c->Pen()->SetColor(BackColor);
            c->Rectangle(0, 0, w, h);
        }
        c->Pen()->SetColor(FBorderColor);
        c->Rectangle(1, 1, w - 1, h - 1);
    }
    if (lit && !(addRemove && FNumGlyphs != 2)) {
        c->Pen()->SetColor(LightColor);
        // Starts inside the two border frames, so the hover outline does not paint over them.
        const int inset = FUseBorderColor ? 2 : 0;
        c->Rectangle(inset, inset, w - inset, h - inset);
        if (pressed) {
            TRect r = Rect(0, 0, w, h);
            // Sunken edges, with the inner style at the left and top and the outer style at the
            // right and bottom.
            DrawEdge(c, r, BDR_SUNKENINNER, BF_LEFT | BF_TOP);
            r = Rect(0, 0, w, h);
            DrawEdge(c, r, BDR_SUNKENOUTER, BF_RIGHT | BF_BOTTOM);
        }
    }
    // Lit buttons with the arrow mark get a shaded strip of four lines at the right edge. At a
    // width of 100 these are x 99 down to 96, from the shade made with 40 to the one made with 25.
    // The shades are computed once, while LightColor1 is 0.
    if (tag < -9989 && lit) {
        if (LightColor1 == 0) {
            LightColor1 = GetLighter(color, 40);
            LightColor2 = GetLighter(color, 35);
            LightColor3 = GetLighter(color, 30);
            LightColor4 = GetLighter(color, 25);
        }
        const TColor cols[4] = {LightColor1, LightColor2, LightColor3, LightColor4};
        for (int i = 0; i < 4; ++i) {
            c->Pen()->SetColor(cols[i]);
            c->MoveTo(w - 1 - i, 0);
            c->LineTo(w - 1 - i, h);
        }
    }
}

namespace {
// The input of RenderStateFace for one look. Its pointers are borrowed and have to stay valid for
// that call alone.
struct FaceLook
{
    TBitmap* Face = nullptr;       // the face graphic in thirds (normal, hot, pressed), or nullptr
    TColor Back = 0;
    // UseColor lays FaceColor under the face graphic; Corner trims that area's corners and has no
    // effect without UseColor.
    bool UseColor = false, Corner = false;
    TColor FaceColor = 0;
    // The mask values are insets of the coloured area from the edges of one face cell, in pixels.
    int CornerPoints = 0, MaskLeft = 0, MaskRight = 0, MaskTop = 0, MaskBottom = 0;
    TBitmap* Background = nullptr; // the strip of a transparent panel that replaces a missing face
    TGraphic* Glyph = nullptr;
    TPoint GlyphPos;
    // Which third of the glyph strip to show, from 0 to 2.
    int GlyphCell = 0;
};

// One look of a glass or speed button (background, nine-slice face and glyph, without the caption).
void RenderStateFace(TBitmap* out, int w, int h, int look, const FaceLook& f)
{
    out->SetSize(w, h);
    TCanvas* c = out->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(f.Back);
    c->FillRect(Rect(0, 0, w, h));
    if (!f.Face || f.Face->Empty()) {
        if (f.Background && !f.Background->Empty())
            c->Draw(0, 0, f.Background);
    } else {
        // There are four looks but three face cells, so look 3 (disabled) shares the last cell
        // with pressed.
        const int third = std::min(look, 2);
        const int iw = f.Face->Width() / 3, ih = f.Face->Height();
        // At least 1 by 1, so a face strip narrower than three pixels still gives a valid bitmap.
        TBitmap state(std::max(iw, 1), std::max(ih, 1));
        TCanvas* sc = state.Canvas();
        sc->Brush()->SetStyle(bsSolid);
        sc->Brush()->SetColor(f.Back);
        sc->FillRect(Rect(0, 0, iw, ih));
        if (f.UseColor) {
            // The colour goes in before the face is drawn, so it shows through wherever the
            // graphic is transparent.
            const TRect inner = Rect(f.MaskLeft, f.MaskTop, iw - f.MaskRight, ih - f.MaskBottom);
            sc->Brush()->SetColor(f.FaceColor);
            sc->FillRect(inner);
            if (f.Corner) {
                for (int j = 0; j < f.CornerPoints; ++j) {
                    // Cuts a stair into each corner, one row at a time. With CornerPoints 2 the
                    // outermost row loses 2 pixels at each end and the next row 1.
                    const int n = f.CornerPoints - j;
                    sc->Brush()->SetColor(f.Back);
                    sc->FillRect(Rect(inner.Left, inner.Top + j, inner.Left + n, inner.Top + j + 1));
                    sc->FillRect(Rect(inner.Right - n, inner.Top + j, inner.Right, inner.Top + j + 1));
                    sc->FillRect(Rect(inner.Left, inner.Bottom - 1 - j, inner.Left + n, inner.Bottom - j));
                    sc->FillRect(Rect(inner.Right - n, inner.Bottom - 1 - j, inner.Right, inner.Bottom - j));
                }
            }
            for (TPoint p : {TPoint{0, 0}, TPoint{iw - 1, 0}, TPoint{0, ih - 1}, TPoint{iw - 1, ih - 1}}) {
                sc->Brush()->SetColor(f.Back);
                sc->FloodFill(p.X, p.Y, sc->Pixels(p.X, p.Y), fsSurface);
            }
        }
        // The strip is shifted left until the wanted cell starts at 0. With cells 30 wide, cell 2
        // is drawn from -60, and the bitmap's edge cuts off the rest.
        sc->Draw(-third * iw, 0, f.Face);
        // The cell is cut into a 3 by 3 grid: corners keep their size, edges and centre are
        // repeated. A cell under 3 pixels in either direction draws no face.
        const int sw = iw / 3, sh = ih / 3;
        if (sw > 0 && sh > 0) {
            // corners keyed on black; edges and centre tiled
            c->BrushCopy(Rect(0, 0, sw, sh), &state, Rect(0, 0, sw, sh), clBlack);
            c->BrushCopy(Rect(w - sw, 0, w, sh), &state, Rect(iw - sw, 0, iw, sh), clBlack);
            c->BrushCopy(Rect(0, h - sh, sw, h), &state, Rect(0, ih - sh, sw, ih), clBlack);
            c->BrushCopy(Rect(w - sw, h - sh, w, h), &state, Rect(iw - sw, ih - sh, iw, ih), clBlack);
            // Whole tiles are used, so the last may reach into the right corner. At a width of 100
            // with tiles of 12, seven tiles run from 12 to 96, past the corner's start at 88.
            for (int x = sw, rest = w - 2 * sw; rest > 0; x += sw, rest -= sw) {
                c->CopyRect(Rect(x, 0, x + sw, sh), sc, Rect(sw, 0, 2 * sw, sh));
                c->CopyRect(Rect(x, h - sh, x + sw, h), sc, Rect(sw, ih - sh, 2 * sw, ih));
            }
            for (int y = sh, rest = h - 2 * sh; rest > 0; y += sh, rest -= sh) {
                c->CopyRect(Rect(0, y, sw, y + sh), sc, Rect(0, sh, sw, 2 * sh));
                c->CopyRect(Rect(w - sw, y, w, y + sh), sc, Rect(iw - sw, sh, iw, 2 * sh));
                for (int x = sw, rest2 = w - 2 * sw; rest2 > 0; x += sw, rest2 -= sw)
                    c->CopyRect(Rect(x, y, x + sw, y + sh), sc, Rect(sw, sh, 2 * sw, 2 * sh));
            }
            // the overshooting last tiles are covered again by the right edge, the bottom row and the corners
            for (int y = sh, rest = h - 2 * sh; rest > 0; y += sh, rest -= sh)
                c->CopyRect(Rect(w - sw, y, w, y + sh), sc, Rect(iw - sw, sh, iw, 2 * sh));
            // The bottom row is tiled once more because the columns above may have run down into
            // it. Its own last tile may overlap the right corner, so the corners have to follow.
            for (int x = sw, rest = w - 2 * sw; rest > 0; x += sw, rest -= sw)
                c->CopyRect(Rect(x, h - sh, x + sw, h), sc, Rect(sw, ih - sh, 2 * sw, ih));
            // The top left corner needs no second pass, since tiles start to the right of it or
            // below it.
            c->BrushCopy(Rect(w - sw, 0, w, sh), &state, Rect(iw - sw, 0, iw, sh), clBlack);
            c->BrushCopy(Rect(0, h - sh, sw, h), &state, Rect(0, ih - sh, sw, ih), clBlack);
            c->BrushCopy(Rect(w - sw, h - sh, w, h), &state, Rect(iw - sw, ih - sh, iw, ih), clBlack);
        }
    }
    if (f.Glyph && !f.Glyph->Empty()) {
        const int gw = f.Glyph->Width() / 3, gh = f.Glyph->Height();
        if (gw < 1)
            return;
        // Each cell is laid over a copy of the background that is already on the button. Partly
        // transparent glyph pixels so blend with the real face rather than with a blank bitmap.
        TBitmap work(f.Glyph->Width(), gh);
        for (int i = 0; i < 3; ++i)
            work.Canvas()->CopyRect(Rect(i * gw, 0, (i + 1) * gw, gh), c,
                                    Bounds(f.GlyphPos.X, f.GlyphPos.Y, gw, gh));
        work.Canvas()->Draw(0, 0, f.Glyph);
        const TRect src = Rect(f.GlyphCell * gw, 0, (f.GlyphCell + 1) * gw, gh);
        const TRect dst = Bounds(f.GlyphPos.X, f.GlyphPos.Y, gw, gh);
        // A plain bitmap is keyed on its top left pixel. Other graphics have already been blended
        // into the work bitmap and are copied as they are.
        if (f.Glyph->ClassName() == "TBitmap")
            c->BrushCopy(dst, &work, src, work.Canvas()->Pixels(0, 0));
        else
            c->CopyRect(dst, work.Canvas(), src);
    }
}

// The number becomes part of the image name, so face 3 is looked up as BtnFace3.
TBitmap* FaceGraphic(int face)
{
    TQlvImageSource1* g = GetImageSource()->GetGrafSource();
    return g->Bitmap("BtnFace" + String::number(face));
}
}

TQlvGlassButton::TQlvGlassButton(TComponent* AOwner) : TQlvTouchButton(AOwner) {}

// The transparent panel is tested before the general panel case, as its start colour is wanted and
// not its Color. Running BigFontRule again after the inherited Loaded changes nothing further.
void TQlvGlassButton::Loaded()
{
    TQlvTouchButton::Loaded();
    if (Parent()) {
        if (auto* tp = dynamic_cast<TQlvTransparentPanel*>(Parent()))
            BackColor = tp->AStartColor;
        else if (ParentIsPanelOrForm(this))
            BackColor = Parent()->Color();
        else
            BackColor = TButton::Color();
        TButton::SetColor(BackColor);
    }
    BigFontRule(Font());
}

void TQlvGlassButton::WndProc(TMessage& Message)
{
    // The new background is stored before the base class reacts, so a repaint it causes already
    // uses it.
    if (Message.Msg == CM_PARENTCOLORCHANGED) {
        BackColor = ParentIsPanelOrForm(this) ? Parent()->Color() : TButton::Color();
        FaceStatus = 0;
    }
    TQlvTouchButton::WndProc(Message);
    // After a resize in the designer the markers are taken down and put up again around the new
    // size, and the cached looks are dropped.
    if (Message.Msg == WM_SIZE && FSelectat && Qlv_DesignStarted) {
        FaceStatus = 0;
        FMarkers.Hide();
        FMarkers.Show(this);
        PostDesignerRefresh();
    }
}

// Settles colour, glyph and placement, renders the present look into the cache if its bit is
// missing, copies it to the screen and writes the caption on top. The caption stays out of the
// cache, so changing just the text needs no new face.
void TQlvGlassButton::DrawItem(const TDrawItemStruct& d)
{
    TCanvas* c = d.canvas;
    const int w = Width(), h = Height();
    // A ForcedColor above 0 overrides the parent. Otherwise the panel's start colour is compared
    // at each paint, because the panel can change it without telling the button.
    if (ForcedColor <= 0) {
        if (auto* tp = dynamic_cast<TQlvTransparentPanel*>(Parent()))
            if (BackColor != tp->AStartColor) {
                BackColor = tp->AStartColor;
                FaceStatus = 0;
            }
    } else
        BackColor = ForcedColor;
    // In the designer each paint renders anew, so property changes show at once. ForceRedraw asks
    // for the same a single time.
    if (ComponentState().Contains(csDesigning) || ForceRedraw) {
        FaceStatus = 0;
        ForceRedraw = false;
    }
    const bool pressed = FMouseDown || (d.itemState & ODS_SELECTED);
    FNumGlyphs = 3;
    if (Tag() < -9989)
        FCaptionOver = true;
    // Without text the glyph is placed in the middle whatever the layout and margin say.
    if (Caption().isEmpty())
        FCentered = true;
    TGraphic* glyph = nullptr;
    TQlvImageSource* is = GetImageSource();
    // Navigation buttons share one picture. For the others the button's own picture comes before
    // the stock one of its kind.
    if (IsNavBtn) {
        TPicture* nav = is->GetGrafSource()->NavBtn();
        glyph = nav ? nav->Graphic() : nullptr;
    } else if (FPicture->Graphic() && !FPicture->Graphic()->Empty())
        glyph = FPicture->Graphic();
    else if (FKind != mkCustom)
        glyph = is->BtnGetGraphic(FKind);
    // One off the mask colour, so the filled area does not match the mask value itself.
    FaceColor = FUseColor ? FMaskColor + 1 : BackColor;
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(BackColor);
    c->FillRect(Rect(0, 0, w, h));
    // Disabled outranks pressed, and pressed outranks hot. The number selects both the cell of the
    // cache and its bit.
    const int look = !Enabled() ? 3 : pressed ? 2 : FHot ? 1 : 0;
    c->SetFont(*Font());
    const String text = LineBreaks(Caption());
    const TSize ts = MeasureCaption(c, String(text).replace("&&", "&"));
    const int gw = glyph ? glyph->Width() / 3 : 0, gh = glyph ? glyph->Height() : 0;
    Placement p = Place(w, h, gw, gh, ts.cx, ts.cy, FCentered, FLayout, FMargin, FSpacing, false);
    if (FCaptionOver) { p.StangaT = (w - ts.cx) / 2; p.SusT = (h - ts.cy) / 2; }
    // The cache is one strip with four looks side by side. At a button width of 120 it is 480 wide
    // and the hot look lies from 120 to 240. A new size voids all four.
    if (FFaceCache->Width() != 4 * w || FFaceCache->Height() != h) {
        FFaceCache->SetSize(4 * w, h);
        FaceStatus = 0;
    }
    // Look 2 has bit 4, so a FaceStatus of 5 means that the normal and the pressed look are ready.
    // Looks are rendered when first shown, not all at once.
    const int bit = 1 << look;
    if (!(FaceStatus & bit)) {
        // Reset for each rendering, since just face 3 sets these values and another face must not
        // inherit them.
        FCornerPoints = FMaskLeft = FMaskRight = FMaskTop = FMaskBottom = 0;
        TBitmap* face = nullptr;
        // Numbers 1 to 19 name stock faces. With any other number the button's own face picture is
        // used if it has one, and otherwise the button has no face.
        if (FTipBulina >= 1 && FTipBulina <= 19) {
            face = FaceGraphic(FTipBulina);
            if (FTipBulina == 3) {
                FCorner = true;
                FCornerPoints = 2;
                FMaskLeft = FMaskRight = FMaskTop = FMaskBottom = 8;
            } else if (FTipBulina == 1 || FTipBulina == 2 || FTipBulina == 4 || FTipBulina == 5)
                FCorner = false;
        } else if (FFacePicture->Graphic() && !FFacePicture->Graphic()->Empty())
            face = FFacePicture->Bitmap();
        FaceLook f;
        f.Face = face;
        f.Back = BackColor;
        f.UseColor = FUseColor;
        f.Corner = FCorner;
        f.FaceColor = FaceColor;
        f.CornerPoints = FCornerPoints;
        f.MaskLeft = FMaskLeft; f.MaskRight = FMaskRight; f.MaskTop = FMaskTop; f.MaskBottom = FMaskBottom;
        if (!face) {
            auto* tp = dynamic_cast<TQlvTransparentPanel*>(Parent());
            // Without a face the button imitates transparency by copying the panel's background at
            // its own height. The copy starts at x 0 whatever the button's Left is, so it relies
            // on a background that is the same across its width. FGlyph serves as the buffer here.
            if (!ComponentState().Contains(csDesigning) && tp && tp->Background() && !tp->Background()->Empty() && !tp->UniColor) {
                FGlyph->SetSize(w, h);
                FGlyph->Canvas()->CopyRect(Rect(0, 0, w, h), tp->Background()->Canvas(), Rect(0, Top(), w, Top() + h));
                f.Background = FGlyph.get();
            } else {
                TButton::SetColor(BackColor);
                FGlyph = std::make_unique<TBitmap>();
            }
        }
        f.Glyph = glyph;
        f.GlyphPos = TPoint{p.StangaG, p.SusG};
        // Disabled shows glyph cell 1, hot cell 2, normal and pressed cell 0.
        f.GlyphCell = look == 3 ? 1 : look == 1 ? 2 : 0;
        TBitmap one;
        RenderStateFace(&one, w, h, look, f);
        FFaceCache->Canvas()->CopyRect(Rect(look * w, 0, (look + 1) * w, h), one.Canvas(), Rect(0, 0, w, h));
        // Set after the copy, when the look is really in the cache.
        FaceStatus |= bit;
    }
    c->CopyRect(Rect(0, 0, w, h), FFaceCache->Canvas(), Rect(look * w, 0, (look + 1) * w, h));
    c->SetFont(*Font());
    // a glass button whose caption is switched off shows only its face and glyph
    if (CaptionVisible)
        DrawButtonCaption(c, text, ts, p.StangaT, p.SusT, Enabled(), FHot, pressed, SelFontColor, DisabledTextColor(), Tag(), false);
}

// ---------------------------------------------------------------- TQlvNiceSpeedButton

TQlvNiceSpeedButton::TQlvNiceSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner)
{
    Font()->SetHeight(-11);
    SetBounds(0, 0, 36, 16);
    SetParentFont(true);
    SetParentColor(true);
    FWork = std::make_unique<TBitmap>();
    FFaceCache = std::make_unique<TBitmap>();
    FPicture = std::make_unique<TPicture>();
    FFacePicture = std::make_unique<TPicture>();
}

// BackColor goes to 1, a value the parent's colour is not expected to have, so the next Paint sees
// a change and drops the cached looks.
void TQlvNiceSpeedButton::SetTipBulina(int Value) { FTipBulina = Value; BackColor = 1; FaceStatus = 0; Invalidate(); }
void TQlvNiceSpeedButton::SetKind(TQlvButtonKind Value) { FKind = Value; BackColor = 1; FaceStatus = 0; Invalidate(); }
void TQlvNiceSpeedButton::SetGlyph_Pict(const TPicture* Value) { FPicture->Assign(Value); BackColor = 1; FaceStatus = 0; Invalidate(); }
void TQlvNiceSpeedButton::SetCentered(bool Value) { FCentered = Value; Invalidate(); }
void TQlvNiceSpeedButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TSpeedButton::SetBounds(ALeft, ATop, AWidth, AHeight);
    FaceStatus = 0;
}

// Same scheme as TQlvGlassButton::DrawItem, with a four-look cache and the caption on top. This
// control has no window of its own, so it paints on its Canvas and keeps its pressed state itself.
void TQlvNiceSpeedButton::Paint()
{
    TCanvas* c = Canvas();
    const int w = Width(), h = Height();
    const TColor back = (Parent() && (dynamic_cast<TCustomPanel*>(Parent()) || dynamic_cast<TCustomForm*>(Parent())))
                            ? Parent()->Color() : Color();
    // A change of the parent's colour is noticed here, at paint time. In the designer the looks
    // are rendered anew each time.
    if (back != BackColor || ComponentState().Contains(csDesigning)) {
        BackColor = back;
        FaceStatus = 0;
    }
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(Rect(0, 0, w, h));
    TGraphic* glyph = (FPicture->Graphic() && !FPicture->Graphic()->Empty()) ? FPicture->Graphic()
                      : FKind != mkCustom ? GetImageSource()->BtnGetGraphic(FKind) : nullptr;
    c->SetFont(*Font());
    const String text = LineBreaks(String(Caption()).remove('&'));
    const TSize ts = MeasureCaption(c, text);
    const int gw = glyph ? glyph->Width() / 3 : 0, gh = glyph ? glyph->Height() : 0;
    GlyphWidth = gw;
    GlyphHeight = gh;
    const Placement p = Place(w, h, gw, gh, ts.cx, ts.cy, FCentered, Layout(), Margin(), Spacing(), false);
    // Down() covers a button that stays pressed, as in a group, after the mouse is released.
    const bool down = State() == bsDown || Down();
    const int look = !Enabled() ? 3 : down ? 2 : mouseInControl_ ? 1 : 0;
    if (FFaceCache->Width() != 4 * w || FFaceCache->Height() != h) {
        FFaceCache->SetSize(4 * w, h);
        FaceStatus = 0;
    }
    const int bit = 1 << look;
    if (!(FaceStatus & bit)) {
        // Faces 2 and 4 to 19 are used as given; any other number, 3 included, falls back to face
        // 1.
        const int face = (FTipBulina == 2 || (FTipBulina >= 4 && FTipBulina <= 19)) ? FTipBulina : 1;
        FaceLook f;
        f.Face = FaceGraphic(face);
        f.Back = BackColor;
        f.Glyph = glyph;
        f.GlyphPos = TPoint{p.StangaG, p.SusG};
        // Hot and pressed share glyph cell 2 here, while a glass button goes back to cell 0 when
        // pressed.
        f.GlyphCell = look == 3 ? 1 : (look == 1 || look == 2) ? 2 : 0;
        TBitmap one;
        RenderStateFace(&one, w, h, look, f);
        FFaceCache->Canvas()->CopyRect(Rect(look * w, 0, (look + 1) * w, h), one.Canvas(), Rect(0, 0, w, h));
        FaceStatus |= bit;
    }
    c->CopyRect(Rect(0, 0, w, h), FFaceCache->Canvas(), Rect(look * w, 0, (look + 1) * w, h));
    if (!text.isEmpty()) {
        c->Brush()->SetStyle(bsClear);
        // Keeps long text from starting left of the button, then moves it by a pixel when pressed.
        int x = std::max(p.StangaT, 3), y = p.SusT;
        if (down) { x++; y++; }
        TRect r = Bounds(x, y, ts.cx + 2, ts.cy);
        const unsigned wrap = text.contains('\n') ? DT_WORDBREAK : DT_SINGLELINE;
        c->Font()->SetColor(Enabled() ? ProperContrastColor(c->Font()->Color(), 10, 5) : TColor(0x808080));
        c->DrawText(text, r, wrap | DT_CENTER | DT_NOPREFIX);
    }
}

// ---------------------------------------------------------------- toolbars

TQlvToolbar::TQlvToolbar(TComponent* AOwner) : TPanel(AOwner)
{
    Font()->SetHeight(-11);
    SetBounds(Left(), Top(), 100, 210);
    TControlStyle cs = ControlStyle();
    // csOpaque promises that the panel fills its whole area, so what lies behind it need not be
    // painted first.
    cs.Include(csOpaque);
    SetControlStyle(cs);
    SetShowCaption(false);
}

// Receives the kind of the clicked button, packed into the pointer by ReportToToolbar. The base
// toolbar ignores it; a derived one overrides this to act on clicks.
void TQlvToolbar::ClickMe(TObject*) {}

// The inherited setter is not called, so the toolbar's own enabled state does not change. A
// button's individual state is overwritten and not restored later.
void TQlvToolbar::SetEnabled(bool v)
{
    // only the children change their state
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->SetEnabled(v);
}

void TQlvToolbar::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_GETDLGCODE) {
        TPanel::WndProc(Message);
        // Added to the base class's answer, so the arrow keys reach the toolbar instead of moving
        // the focus between controls.
        Message.Result |= DLGC_WANTARROWS;
        return;
    }
    TPanel::WndProc(Message);
}

TQlvBtnToolbar::TQlvBtnToolbar(TComponent* AOwner) : TQlvToolbar(AOwner)
{
    Font()->SetHeight(-11);
}

// In this group the kind indexes FButtons directly, so it has to be a valid one. An empty slot
// answers false here, and the setters skip it.
bool TQlvBtnToolbar::ButtonEnabled(TQlvButtonKind Kind) const { return FButtons[Kind] && FButtons[Kind]->Enabled(); }
void TQlvBtnToolbar::SetButtonEnabled(TQlvButtonKind Kind, bool Value) { if (FButtons[Kind]) FButtons[Kind]->SetEnabled(Value); }
bool TQlvBtnToolbar::ButtonVisible(TQlvButtonKind Kind) const { return FButtons[Kind] && FButtons[Kind]->Visible(); }
void TQlvBtnToolbar::SetButtonVisible(TQlvButtonKind Kind, bool Value) { if (FButtons[Kind]) FButtons[Kind]->SetVisible(Value); }
bool TQlvBtnToolbar::ButtonIsCancel(TQlvButtonKind Kind) const { return FButtons[Kind] && FButtons[Kind]->Cancel(); }
void TQlvBtnToolbar::SetButtonIsCancel(TQlvButtonKind Kind, bool Value) { if (FButtons[Kind]) FButtons[Kind]->SetCancel(Value); }

// Lists the filled slots in the order of their kinds, each with its present enabled state. The
// buttons still belong to their owners.
void TQlvBtnToolbar::ExportButtons(TQlvButtonList* List)
{
    for (TButton* b : FButtons)
        if (b)
            List->Add(b, b->Enabled());
}

// Called by the buttons themselves when created, destroyed or given a new kind; nullptr empties
// the slot. A kind outside the array is ignored. One slot holds one button, so a second button of
// the same kind replaces the first.
void TQlvBtnToolbar::SetChildAt(TButton* Button, TQlvButtonKind Kind)
{
    if (Kind >= 0 && Kind < QlvButtonKindCount)
        FButtons[Kind] = Button;
}

// Recolours a panel and what it holds, down through nested panels. In FColor, -1 means the panel's
// own font colour, and in SelFColor it leaves the buttons' selection colour as it is.
void AsorteazaBtn(TWinControl* Panel, TColor PanelColor, TColor BtnsColor, TColor FColor, TColor SelFColor, int Bulina)
{
    if (!Panel)
        return;
    Panel->SetColor(PanelColor);
    // Resolved once at the outermost panel; the nested calls receive the result, so inner panels
    // use the same text colour.
    if (FColor == -1)
        FColor = Panel->Font()->Color();
    const TColor border = ProperContrastColor(BtnsColor, 20, 2);
    for (int i = 0; i < Panel->ControlCount(); ++i) {
        TControl* c = Panel->Controls(i);
        // Tested before the touch button, from which it is derived; in the other order this branch
        // would not be reached.
        if (auto* g = dynamic_cast<TQlvGlassButton*>(c)) {
            if (SelFColor != -1)
                g->SelFontColor = SelFColor;
            g->SetColor(BtnsColor);
            // A negative number leaves the face of the glass button unchanged.
            if (Bulina >= 0)
                g->SetTipBulina(Bulina);
            g->Font()->SetColor(FColor);
            g->FaceStatus = 0;
            g->Invalidate();
        } else if (auto* t = dynamic_cast<TQlvTouchButton*>(c)) {
            if (SelFColor != -1)
                t->SelFontColor = SelFColor;
            t->SetColor(BtnsColor);
            t->SetUsedBorderColor(border);
            if (t->TipBulina() >= 0)
                t->SetTipBulina(Bulina);
            t->Font()->SetColor(FColor);
        } else if (dynamic_cast<TLabel*>(c) || dynamic_cast<TSpeedButton*>(c)) {
            c->Font()->SetColor(FColor);
        } else if (auto* m = dynamic_cast<TMaskEdit*>(c)) {
            // Input fields get a shade made from the panel colour, so they stand out from the
            // panel around them.
            m->SetColor(GetLighter(PanelColor, 20));
            m->Font()->SetColor(FColor);
        } else if (auto* p = dynamic_cast<TCustomPanel*>(c)) {
            AsorteazaBtn(p, PanelColor, BtnsColor, FColor, SelFColor, Bulina);
        }
    }
}
