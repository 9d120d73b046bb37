#include "framework/utils/InputAlign.h"

#include "framework/controls/QlvButtons.h"
#include "framework/utils/InputText.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

TEInputAlign* EInputAlign = nullptr;

namespace
{
TPanel* Choice(TEInputAlign* f, TWinControl* parent, const char* name, TAlign place, int size, TAlign value)
{
    auto* p = new TPanel(f);
    p->SetName(name);
    p->SetParent(parent);
    p->SetAlign(place);
    if (place == alTop || place == alBottom)
        p->SetHeight(size);
    else if (place == alLeft || place == alRight)
        p->SetWidth(size);
    p->SetCaption(name + 1);
    p->SetTag(int(value));
    p->SetParentBackground(false);
    p->SetColor(clSilver);
    p->OnClick = [f](TObject* s) { f->PanelClick(s); };
    return p;
}
} // namespace

TEInputAlign::TEInputAlign(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EInputAlign");
    SetCaption("Align");
    SetColor(clGray);
    SetClientSize(260, 230);
    SetPosition(poDesigned);
    PBar = new TPanel(this);
    PBar->SetName("PBar");
    PBar->SetParent(this);
    PBar->SetAlign(alBottom);
    PBar->SetHeight(40);
    PBar->SetCaption(String());
    PArea = new TPanel(this);
    PArea->SetName("PArea");
    PArea->SetParent(this);
    PArea->SetAlign(alClient);
    PArea->SetCaption(String());
    PTop = Choice(this, PArea, "PTop", alTop, 40, alTop);
    PBottom = Choice(this, PArea, "PBottom", alBottom, 40, alBottom);
    PLeft = Choice(this, PArea, "PLeft", alLeft, 60, alLeft);
    PRight = Choice(this, PArea, "PRight", alRight, 60, alRight);
    PClient = Choice(this, PArea, "PClient", alClient, 0, alClient);
    PNone = Choice(this, PBar, "PNone", alNone, 0, alNone);
    PNone->SetBounds(4, 4, 70, 32);
    BOk = new TQlvGlassButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(PBar);
    BOk->Kind = mkOK;
    BOk->SetCaption("OK");
    BOk->SetModalResult(mrOk);
    BOk->SetBounds(90, 4, 80, 32);
    BCancel = new TQlvGlassButton(this);
    BCancel->SetName("BCancel");
    BCancel->SetParent(PBar);
    BCancel->Kind = mkCancel;
    BCancel->SetCaption("Renunt");
    BCancel->SetModalResult(mrCancel);
    BCancel->SetCancel(true);
    BCancel->SetBounds(174, 4, 80, 32);
}

TPanel* TEInputAlign::PanelOf(TAlign A) const
{
    for (TPanel* p : {PTop, PBottom, PLeft, PRight, PClient})
        if (p->Tag() == int(A))
            return p;
    return PNone;
}

void TEInputAlign::Mark(TPanel* Picked)
{
    for (TPanel* p : {PNone, PTop, PBottom, PLeft, PRight, PClient})
        p->SetColor(p == Picked ? clWhite : clSilver);
}

void TEInputAlign::PanelClick(TObject* Sender)
{
    auto* p = dynamic_cast<TPanel*>(Sender);
    if (!p)
        return;
    Mark(p);
    LocalAl = TAlign(p->Tag());
}

void TEInputAlign::DoShow()
{
    TQlvTitleForm::DoShow();
    Mark(PanelOf(Al));
}

void TEInputAlign::DoClose(TCloseAction& Action)
{
    if (ModalResult() == mrOk)
        Al = LocalAl;
    TQlvTitleForm::DoClose(Action);
}

bool SetAlign(TControl* AlignControl, TAlign& aAl)
{
    auto* f = NewForm<TEInputAlign>(Application);
    EInputAlign = f;
    bool ok = false;
    try
    {
        f->Al = aAl;
        f->LocalAl = f->Al;
        const int sw = Screen ? Screen->Width() : 1280, sh = Screen ? Screen->Height() : 1024;
        if (AlignControl)
        {
            const TPoint o = AlignControl->ClientToScreen(TPoint{0, 0});
            const TPoint p = InputTextPlace(Rect(o.X, o.Y, o.X + AlignControl->Width(), o.Y + AlignControl->Height()),
                                            f->Width(), f->Height(), sw, sh);
            f->SetBounds(p.X, p.Y, f->Width(), f->Height());
        }
        else
            f->SetBounds((sw - f->Width()) / 2, (sh - f->Height()) / 2, f->Width(), f->Height());
        ok = f->ShowModal() == mrOk;
        if (ok)
            aAl = f->Al;
    }
    catch (...)
    {
        EInputAlign = nullptr;
        delete f;
        throw;
    }
    EInputAlign = nullptr;
    delete f;
    return ok;
}
