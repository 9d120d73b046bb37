#include "framework/utils/QlvListeDoc.h"

#include "framework/controls/QlvImageSource.h"
#include "framework/utils/grafic.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TQlvListeDoc* ListaDoc = nullptr;

TQlvListeDoc::TQlvListeDoc(TComponent* AOwner) : TQlvMainWnd(AOwner)
{
    SetKind(mDocument);
    SetBorderStyle(bsSingle);
    SetWindowState(wsMaximized);
    SetPosition(poMainFormCenter);
    SetDoubleBuffered(true);
    auto* memo = new TMemo(this);
    memo->SetName("Memo1");
    memo->SetParent(this);
    memo->SetAlign(alBottom);
    memo->SetHeight(1);
    memo->SetBorderStyle(bsNone);
    memo->SetColor(TColor(9285012));
}

TRect TQlvListeDoc::GetChildrenRect()
{
    TRect r = ClientRect();
    r.Top += 10;
    return r;
}

void TQlvListeDoc::DoShow()
{
    FromColSuplim = false;
    if (TDesignObj* d = DesignObj[mDocument]) {
        d->StartBkColor = d->MarginColor;
        d->EndBkColor = d->MarginColor;
    }
    TQlvMainWnd::DoShow();
    // the most recently added child, once per child window
    const int n = GetChildCount();
    for (int i = 0; i < n; ++i)
        if (auto* w = dynamic_cast<IQlvDocListWindow*>(GetChild(n - 1)))
            w->ShowListWindow();
}

void TQlvListeDoc::Resize()
{
    TQlvMainWnd::Resize();
    const int n = GetChildCount();
    for (int i = 0; i < n; ++i) {
        TForm* f = GetChild(n - 1);
        auto* w = dynamic_cast<IQlvDocListWindow*>(f);
        if (w && w->ShowsDocument())
            f->SetBoundsRect(GetChildrenRect());
    }
}

bool TQlvListeDoc::CloseQuery()
{
    if (auto* w = dynamic_cast<IQlvDocListWindow*>(CurrentChild()))
        if (Tgraf* g = w->Graf())
            g->PanelGrafic->SetParent(g);
    TQlvMainWnd::CloseQuery();
    return true;
}
