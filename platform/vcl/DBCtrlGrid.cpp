// The panel grid over a dataset: a record window of one page of panels, painted panel by panel by the owner.
#include "platform/vcl/DBCtrlGrid.h"

#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"

#include <algorithm>

// Each dataset event repaints the whole grid, since a move or a change can alter what several
// panels show. The link keeps a plain pointer back to the grid that owns it.
class TDBCtrlGrid::Link : public TDataLink
{
public:
    explicit Link(TDBCtrlGrid *g) : grid_(g) {}

protected:
    void ActiveChanged() override { grid_->Invalidate(); }
    void DataSetChanged() override { grid_->Invalidate(); }
    void DataSetScrolled(int) override { grid_->Invalidate(); }
    void RecordChanged(TField *) override { grid_->Invalidate(); }
    void LayoutChanged() override { grid_->Invalidate(); }

private:
    TDBCtrlGrid *grid_;
};

TDBCtrlGrid::TDBCtrlGrid(TComponent *AOwner) : TCustomControl(AOwner), link_(std::make_unique<Link>(this))
{
    SetTabStop(true);
    UpdateBuffer();
}

TDBCtrlGrid::~TDBCtrlGrid()
{
    // The source is let go while the grid is still whole, as the link's handlers call Invalidate
    // on it.
    link_->SetDataSource(nullptr);
}

TDataSource *TDBCtrlGrid::DataSource() const
{
    return link_->DataSource();
}

void TDBCtrlGrid::SetDataSource(TDataSource *v)
{
    link_->SetDataSource(v);
    UpdateBuffer();
    Invalidate();
}

void TDBCtrlGrid::SetColCount(int v)
{
    colCount_ = std::max(1, v);
    UpdateBuffer();
    Invalidate();
}

void TDBCtrlGrid::SetRowCount(int v)
{
    rowCount_ = std::max(1, v);
    UpdateBuffer();
    Invalidate();
}

void TDBCtrlGrid::SetPanelBorder(bool v)
{
    panelBorder_ = v;
    Invalidate();
}

void TDBCtrlGrid::UpdateBuffer()
{
    link_->SetBufferCount(PanelCount());
}

int TDBCtrlGrid::PanelWidth() const
{
    // At least 1, so that PanelAt can divide by it. The division drops the rest: 100 pixels in 3
    // columns give panels of 33, and the last pixel belongs to no panel.
    return std::max(1, ClientWidth() / colCount_);
}

int TDBCtrlGrid::PanelHeight() const
{
    return std::max(1, ClientHeight() / rowCount_);
}

int TDBCtrlGrid::PanelIndex() const
{
    if (!link_->Active() || link_->RecordCount() == 0)
        return -1;
    TDataSet *d = link_->DataSet();
    // RecNo counts from 1 and FirstRecord from 0: record 8 in a window that starts at 5 is panel 8
    // - 1 - 5 = 2.
    return d->RecNo() - 1 - link_->FirstRecord();
}

TRect TDBCtrlGrid::PanelRect(int Index) const
{
    const int w = PanelWidth(), h = PanelHeight();
    const int c = Index % colCount_, r = Index / colCount_;
    return TRect(c * w, r * h, (c + 1) * w, (r + 1) * h);
}

int TDBCtrlGrid::PanelAt(int X, int Y) const
{
    if (X < 0 || Y < 0)
        return -1;
    const int c = X / PanelWidth(), r = Y / PanelHeight();
    if (c >= colCount_ || r >= rowCount_)
        return -1;
    const int i = r * colCount_ + c;
    // On a page that is not full, the places after the last record give -1.
    return i < link_->RecordCount() ? i : -1;
}

void TDBCtrlGrid::Paint()
{
    TCanvas *cv = Canvas();
    cv->Brush()->SetColor(Color());
    cv->FillRect(ClientRect());
    if (!link_->Active())
        return;
    const int n = link_->RecordCount();
    // The active record is moved for each panel so that the fields read that panel's record, and
    // is put back after the loop.
    const int keep = link_->ActiveRecord();
    for (int i = 0; i < n; ++i)
    {
        const TRect r = PanelRect(i);
        link_->SetActiveRecord(i);
        if (OnPaintPanel)
            OnPaintPanel(this, i);
        if (panelBorder_)
        {
            // The border goes over what the owner painted, light on the left and top, dark on the
            // right and bottom. Right and Bottom lie just outside the panel, hence the - 1.
            cv->Pen()->SetColor(clWhite);
            cv->MoveTo(r.Left, r.Bottom - 1);
            cv->LineTo(r.Left, r.Top);
            cv->LineTo(r.Right - 1, r.Top);
            cv->Pen()->SetColor(clGray);
            cv->LineTo(r.Right - 1, r.Bottom - 1);
            cv->LineTo(r.Left, r.Bottom - 1);
        }
    }
    link_->SetActiveRecord(keep);
}

void TDBCtrlGrid::ScrollLines(int Distance)
{
    if (link_->Active())
        link_->MoveBy(Distance * colCount_);
}

void TDBCtrlGrid::ScrollPages(int Distance)
{
    if (link_->Active())
        link_->MoveBy(Distance * PanelCount());
}

void TDBCtrlGrid::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    // A key of 0 was already used up by the inherited handler.
    if (Key == 0 || !link_->Active())
        return;
    switch (Key)
    {
    case VK_LEFT:
        link_->MoveBy(-1);
        break;
    case VK_RIGHT:
        link_->MoveBy(1);
        break;
    case VK_UP:
        link_->MoveBy(-colCount_);
        break;
    case VK_DOWN:
        link_->MoveBy(colCount_);
        break;
    case VK_PRIOR:
        ScrollPages(-1);
        break;
    case VK_NEXT:
        ScrollPages(1);
        break;
    default:
        return;
    }
    Key = 0;
}

void TDBCtrlGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (CanFocus())
        SetFocus();
    const int i = PanelAt(X, Y);
    // Both are panel positions in the same window, so their difference is the number of records to
    // move: from panel 1 to panel 4 is +3.
    const int cur = PanelIndex();
    if (i >= 0 && cur >= 0 && i != cur)
        link_->MoveBy(i - cur);
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TDBCtrlGrid::Resize()
{
    TCustomControl::Resize();
    Invalidate();
}
