#pragma once
// A grid of panels over a dataset: ColCount x RowCount panels, one record each, laid out row by row; the owner
// paints each panel (OnPaintPanel: the dataset's fields read that panel's record; it draws on the grid's canvas
// inside PanelRect(Index)). The arrows, Page Up and Page Down and a click move the dataset's current record; the grid scrolls by
// whole rows of panels and never shows a scroll bar.

#include "platform/db/DataSet.h"
#include "platform/vcl/Controls.h"

#include <functional>
#include <memory>

class TDBCtrlGrid;
using TPaintPanelEvent = std::function<void(TDBCtrlGrid *Sender, int Index)>;

class TDBCtrlGrid : public TCustomControl
{
public:
    explicit TDBCtrlGrid(TComponent *AOwner);
    ~TDBCtrlGrid() override;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *v);
    int ColCount() const { return colCount_; }
    void SetColCount(int v);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int v);
    // Panels shown at once
    int PanelCount() const { return colCount_ * rowCount_; }
    int PanelWidth() const;
    int PanelHeight() const;
    // The panel of the current record (from 0), -1 when the dataset is closed or empty
    int PanelIndex() const;
    // The panel's rectangle in client coordinates
    TRect PanelRect(int Index) const;
    // Raised border of the panels
    bool PanelBorder() const { return panelBorder_; }
    void SetPanelBorder(bool v);
    // The panel under a client point, -1 when none holds a record there
    int PanelAt(int X, int Y) const;
    // One row of panels up (-1) or down (+1), the current record following
    void ScrollLines(int Distance);
    // One page of panels up (-1) or down (+1), as Page Up and Page Down do
    void ScrollPages(int Distance);

    TPaintPanelEvent OnPaintPanel;

protected:
    void Paint() override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Resize() override;

private:
    class Link;
    friend class Link;
    std::unique_ptr<Link> link_;
    int colCount_ = 1, rowCount_ = 1;
    bool panelBorder_ = false;
    void UpdateBuffer();
};
