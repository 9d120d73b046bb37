#include "framework/grids/FindText.h"

#include "framework/controls/QlvButtons.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

namespace {
String& Last()
{
    static String s;
    return s;
}

bool SelectFrom(TCustomRichEdit* r, int start)
{
    const String& t = Last();
    if (!r || t.isEmpty())
        return false;
    const int len = r->GetTextLen();
    if (start < 0 || start > len)
        return false;
    const int at = r->FindText(t, start, len - start, {});
    if (at < 0) {
        MessageBeep(MB_BEEP_DEFAULT);
        return false;
    }
    r->SetSelStart(at);
    r->SetSelLength(int(t.size()));
    r->Perform(EM_SCROLLCARET, 0, 0);
    return true;
}
}

TFrmFindText::TFrmFindText(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmFindText");
    SetCaption("Cauta");
    SetClientSize(420, 90);
    SetBorderWidth(5);
    SetPosition(poOwnerFormCenter);
    EText = new TEdit(this);
    EText->SetName("EText");
    EText->SetParent(this);
    EText->SetBounds(8, 8, 396, 26);
    auto* row = new TPanel(this);
    row->SetName("PButoane");
    row->SetParent(this);
    row->SetAlign(alBottom);
    row->SetHeight(40);
    row->SetCaption(String());
    BOk = new TQlvGlassButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(row);
    BOk->SetCaption("OK");
    BOk->SetDefault(true);
    BOk->SetModalResult(mrOk);
    BOk->SetBounds(200, 4, 100, 32);
    BCancel = new TQlvGlassButton(this);
    BCancel->SetName("BCancel");
    BCancel->SetParent(row);
    BCancel->SetCaption("Renunt");
    BCancel->SetCancel(true);
    BCancel->SetModalResult(mrCancel);
    BCancel->SetBounds(305, 4, 100, 32);
    SetActiveControl(EText);
}

const String& TFrmFindText::LastText() { return Last(); }

bool TFrmFindText::ExecuteRich(TCustomForm* ParentFrm, TCustomRichEdit* RichEdit, const String& Text)
{
    auto* f = new TFrmFindText(ParentFrm);
    f->EText->SetText(Text.isEmpty() ? Last() : Text);
    const bool ok = f->ShowModal() == mrOk && !f->EText->Text().isEmpty();
    if (ok)
        Last() = f->EText->Text();
    delete f;
    return ok && SelectFrom(RichEdit, 0);
}

bool TFrmFindText::FindRichNext(TCustomForm*, TCustomRichEdit* RichEdit)
{
    if (!RichEdit)
        return false;
    return SelectFrom(RichEdit, RichEdit->SelStart() + (RichEdit->SelLength() > 0 ? 1 : 0));
}
