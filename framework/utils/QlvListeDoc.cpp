#include "framework/utils/QlvListeDoc.h"

#include "framework/controls/QlvImageSource.h"
#include "framework/utils/grafic.h"

#include "platform/db/DataSet.h"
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
    // the document windows' background is their frame's colour
    if (TDesignObj* d = DesignObj[mDocument]) {
        const TColor margin = FMarginColor.empty() ? d->MarginColor : FMarginColor[0];
        d->StartBkColor = margin;
        d->EndBkColor = margin;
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
        if (Tgraf* g = w->Graf()) {
            g->PanelGrafic->SetParent(g);
            g->DSBaza->SetDataSet(nullptr);
        }
    TQlvMainWnd::CloseQuery();
    return true;
}
