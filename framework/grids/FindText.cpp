#include "framework/grids/FindText.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvTreeList.h"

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
    CreateSearchBar();
}

void TFrmFindText::CreateSearchBar()
{
    auto panel = [this](TWinControl* parent, const char* name, TAlign align)
    {
        auto* p = new TPanel(this);
        p->SetName(name);
        p->SetParent(parent);
        p->SetCaption(String());
        p->SetBevelOuter(bvNone);
        p->SetAlign(align);
        return p;
    };
    PAll = panel(this, "PAll", alNone);
    PAll->SetBounds(0, 0, 269, 62);
    PAll->SetBorderWidth(5);
    PAll->SetVisible(false);
    PText = panel(PAll, "PText", alTop);
    PText->SetHeight(21);
    Combo = new TQlvActiveCombo(this);
    Combo->SetName("Combo");
    Combo->SetParent(PText);
    Combo->SetAlign(alClient);
    Combo->OnKeyPress = [this](TObject*, char16_t& Key)
    {
        if (Key == 13)
        {
            Key = 0;
            bFindNextAllClick(nullptr);
        }
    };
    PButt = panel(PAll, "PButt", alClient);
    PButt->SetBorderWidth(3);
    auto button = [this](const char* name, TQlvButtonKind kind, const char* hint, TAlign align, int w)
    {
        auto* b = new TQlvGlassButton(this);
        b->SetName(name);
        b->SetParent(PButt);
        b->SetKind(kind);
        b->SetCaptionVisible(false);
        b->SetHint(hint);
        b->SetShowHint(true);
        b->SetBounds(0, 0, w, 25);
        b->SetAlign(align);
        return b;
    };
    bFind = button("bFind", mkLupa, "Prima aparitie#F4", alLeft, 36);
    bFind->SetModalResult(mrOk);
    bFind->OnClick = [this](TObject* s) { bFindClick(s); };
    BFindNext = button("BFindNext", mkFindNext, "Urmatoarea#F5", alLeft, 36);
    BFindNext->SetModalResult(mrOk);
    BFindNext->OnClick = [this](TObject* s) { bFindNextAllClick(s); };
    bFindNextAll = button("bFindNextAll", mkFindNext, "Cautare#repetata", alLeft, 36);
    bFindNextAll->OnClick = [this](TObject* s) { bFindNextAllClick(s); };
    bHome = button("bHome", mkFirstPag, "Home", alRight, 38);
    bHome->OnClick = [this](TObject* s) { bHomeClick(s); };
    PEOF = panel(PButt, "PEOF", alRight);
    PEOF->SetWidth(64);
    PEOF->SetCaption("~Sfarsit !");
    PEOF->Font()->SetColor(clWhite);
    PEOF->Font()->SetStyle({fsBold});
    PEOF->SetColor(clRed);
    PEOF->SetVisible(false);
}

void TFrmFindText::SetSearchTree(TQlvTreeView* Tree)
{
    FTree = Tree;
    FCurrentCol = 0;
}

bool TFrmFindText::TakeText()
{
    const String t = Combo->Text();
    if (t.isEmpty())
        return false;
    FText = t;
    if (FText != FLastText)
    {
        TStrings* items = Combo->Items();
        for (int i = items->Count() - 1; i >= 0; --i)
            if (items->Strings(i) == FText)
                items->Delete(i);
        items->Insert(0, FText);
        FLastText = FText;
        Combo->SetText(FText);
    }
    return true;
}

bool TFrmFindText::FindNode(bool FromStart)
{
    if (!FTree)
        return false;
    const String wanted = FText.toUpper();
    TTreeNodes* items = FTree->Items();
    for (int i = FromStart ? 0 : FCurrentCol + 1; i < items->Count(); ++i)
    {
        TTreeNode* n = items->Item(i);
        if (!n->Text().toUpper().contains(wanted))
            continue;
        if (!n->IsVisible())
            n->MakeVisible();
        FTree->SetSelected(n);
        FCurrentCol = i;
        PEOF->SetVisible(false);
        return true;
    }
    PEOF->SetVisible(true);
    return false;
}

void TFrmFindText::bFindClick(TObject*)
{
    if (TakeText())
        FindNode(true);
}

void TFrmFindText::bFindNextAllClick(TObject*)
{
    if (!TakeText())
        return;
    if (FTree && FTree->Selected())
        FCurrentCol = FTree->Selected()->AbsoluteIndex();
    FindNode(false);
}

void TFrmFindText::bHomeClick(TObject*)
{
    FCurrentCol = 0;
    PEOF->SetVisible(false);
    if (FTree && FTree->Items()->Count() > 0)
        FTree->SetSelected(FTree->Items()->Item(0));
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
