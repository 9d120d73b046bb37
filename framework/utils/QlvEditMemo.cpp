/*
 * Opens a modal pop-up editor for one field, below an in-place editor or above a button. Both
 * entry functions work out a screen position and pass it to RunMemo, which creates the form, loads
 * the field with each "|" turned into a line break, and on OK writes the text back. The EditMemo
 * pointer is set while RunMemo works and cleared before the form is deleted.
 */
#include "framework/utils/QlvEditMemo.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

TEditMemo* EditMemo = nullptr;

TEditMemo::TEditMemo(TComponent* AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EditMemo");
    SetBorderWidth(5);
    SetColor(TColor(11780298));
    SetClientSize(224, 303);
    Constraints()->SetMinWidth(250);
    Constraints()->SetMinHeight(300);
    SetPosition(poDesigned);
    PBar = new TPanel(this);
    PBar->SetName("PBar");
    PBar->SetParent(this);
    PBar->SetAlign(alTop);
    PBar->SetHeight(34);
    PBar->SetBevelOuter(bvNone);
    PBar->SetCaption(String());
    PBar->SetParentBackground(true);
    BOk = new TQlvGlassButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(PBar);
    BOk->Kind = mkOK;
    BOk->SetCaption("OK");
    BOk->SetModalResult(mrOk);
    BOk->SetBounds(2, 2, 80, 30);
    BCancel = new TQlvGlassButton(this);
    BCancel->SetName("BCancel");
    BCancel->SetParent(PBar);
    BCancel->Kind = mkCancel;
    BCancel->SetCaption(String());
    BCancel->SetModalResult(mrCancel);
    BCancel->SetCancel(true);
    BCancel->SetBounds(88, 2, 40, 30);
    PMemo = new TPanel(this);
    PMemo->SetName("PMemo");
    PMemo->SetParent(this);
    PMemo->SetAlign(alClient);
    PMemo->SetBevelOuter(bvNone);
    PMemo->SetCaption(String());
    Memo = new TMemo(this);
    Memo->SetName("Memo");
    Memo->SetParent(PMemo);
    Memo->SetAlign(alClient);
    Memo->SetBorderStyle(bsNone);
    Memo->SetWantReturns(false);
}

// The break goes before each line but the first, so lines a and b give a, CR LF, b, and an empty
// memo gives an empty string.
String TEditMemo::MemoText() const
{
    String out;
    TStrings* lines = Memo->Lines();
    for (int i = 0; i < lines->Count(); ++i)
        out += (i ? "\r\n" : "") + lines->Strings(i);
    return out;
}

void TEditMemo::Resize()
{
    TQlvDBEditForm::Resize();
    // The constructor sizes the form before it creates the memo, so a resize arriving then finds
    // Memo still null.
    if (Memo)
        Memo->SetColor(GetLighter(Color(), 20));
}

void TEditMemo::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (Memo->CanFocus())
        Memo->SetFocus();
}

namespace
{
struct TPlace
{
    // Screen coordinates; Top is the form's top edge, or with AboveAt the edge the form must stay
    // above.
    int Left, Top, Width;
};

// Runs the editor; the accepted text goes to the field. Lines accepted, -1 on cancel.
int RunMemo(const TPlace& P, bool AboveAt, const TFont* aFont, TField* Field, bool Vert, bool WantReturns,
            const String& Capt, String* NewText)
{
    auto* f = NewForm<TEditMemo>(Application);
    EditMemo = f;
    // -1 keeps a cancel apart from an accepted text of zero lines; the entry functions turn it
    // into 0 for their callers.
    int result = -1;
    try
    {
        f->SetCaption(Capt);
        f->Memo->SetWordWrap(true);
        f->Memo->SetWantReturns(WantReturns);
        // With Top 500 and a form 330 high this gives 169, so the form ends one pixel short of the
        // button.
        const int top = AboveAt ? P.Top - f->Height() - 1 : P.Top;
        f->SetBounds(P.Left, top, P.Width, f->Height());
        if (aFont)
            f->Memo->Font()->Assign(*aFont);
        f->Memo->SetText(StringReplace(Field ? Field->AsString() : String(), "|", "\r\n", {rfReplaceAll}));
        if (f->ShowModal() == mrOk)
        {
            result = f->Memo->Lines()->Count();
            TDataSet* ds = Field ? Field->DataSet() : nullptr;
            // A field can be assigned only while its dataset is in an editing state; switching
            // after OK leaves the dataset alone on cancel.
            if (ds && ds->State() != dsEdit && ds->State() != dsInsert && ds->State() != dsSetKey)
                ds->Edit();
            String text = f->MemoText();
            if (Vert)
                text = StringReplace(text, "\r\n", "|", {rfReplaceAll});
            if (Field)
                Field->SetAsString(text);
            // Read back after the write, so the caller shows the text as the field returns it.
            if (NewText)
                *NewText = Field ? Field->AsString() : text;
        }
    }
    catch (...)
    {
        // The global is cleared before the form goes, so it does not dangle while the exception
        // travels on.
        EditMemo = nullptr;
        delete f;
        throw;
    }
    EditMemo = nullptr;
    delete f;
    return result;
}

// Left and Top are relative to the parent, so the parent converts them; a control without one
// already has screen coordinates.
TPoint ScreenOf(TControl* c, int X, int Y)
{
    return c->Parent() ? c->Parent()->ClientToScreen(TPoint{X, Y}) : TPoint{X, Y};
}
} // namespace

int InplaceGetMemo(TWinControl* InplaceEditor, const TFont* aFont, TField* Field, bool Vert, const String& Capt)
{
    const TPoint p = ScreenOf(InplaceEditor, InplaceEditor->Left(), InplaceEditor->Top() + InplaceEditor->Height());
    String text;
    const int n = RunMemo({p.X, p.Y, InplaceEditor->Width() + 48}, false, aFont, Field, Vert, true, Capt, &text);
    if (n >= 0)
        InplaceEditor->SetText(text);
    if (InplaceEditor->CanFocus())
        InplaceEditor->SetFocus();
    return n < 0 ? 0 : n;
}

int ButtonGetMemo(TControl* Buton, const TFont* aFont, TField* Field, bool Vert, const String& Capt, bool InactiveBtn)
{
    const TPoint p = ScreenOf(Buton, Buton->Left(), Buton->Top());
    String text;
    // Enter breaks lines here only for fields not separated by "|".
    const int n = RunMemo({p.X, p.Y, Buton->Width() + 100}, true, aFont, Field, Vert, !Vert, Capt, &text);
    if (!InactiveBtn)
    {
        if (n >= 0)
            Buton->SetCaption(text);
        if (auto* w = dynamic_cast<TWinControl*>(Buton); w && w->CanFocus())
            w->SetFocus();
    }
    return n < 0 ? 0 : n;
}
