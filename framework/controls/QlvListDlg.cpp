// The pick list's items and its pop-up.
#include "framework/controls/QlvListDlg.h"

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

TQlvListDlg::TQlvListDlg(TComponent *AOwner) : TComponent(AOwner) {}

TQlvListDlg::~TQlvListDlg() = default;

void TQlvListDlg::Add(TQlvListDlgItem *Item)
{
    std::unique_ptr<TQlvListDlgItem> p(Item);
    if (!FWantSort)
    {
        FItems.push_back(std::move(p));
        return;
    }
    auto at = std::upper_bound(FItems.begin(), FItems.end(), p,
                               [](const std::unique_ptr<TQlvListDlgItem> &a, const std::unique_ptr<TQlvListDlgItem> &b)
                               { return CompareText(a->FDisplay, b->FDisplay) < 0; });
    FItems.insert(at, std::move(p));
}

int TQlvListDlg::Execute(TControl *AlignControl, int X, int Y)
{
    TForm f(nullptr);
    f.SetCaption(FCaption);
    f.SetBorderStyle(bsToolWindow);
    TListBox *l = new TListBox(&f);
    l->SetParent(&f);
    const int rows = std::max(1, FVisibleItems);
    f.SetClientWidth(240);
    f.SetClientHeight(rows * l->ItemHeight() + 4);
    l->SetAlign(alClient);
    for (const auto &i : FItems)
        l->Items()->Add(i->FDisplay);
    l->SetItemIndex(FSelectedIndex >= 0 && FSelectedIndex < GetCount() ? FSelectedIndex : -1);
    if (AlignControl)
    {
        const TPoint p = AlignControl->ClientToScreen(TPoint(X, AlignControl->Height() + Y));
        f.SetLeft(p.X);
        f.SetTop(p.Y);
    }
    l->OnDblClick = [&](TObject *) { f.SetModalResult(mrOk); };
    if (f.ShowModal() != mrOk || l->ItemIndex() < 0)
        return -1;
    FSelectedIndex = l->ItemIndex();
    if (OnItemSelect)
        OnItemSelect(this, GetItem(FSelectedIndex));
    return FSelectedIndex;
}
