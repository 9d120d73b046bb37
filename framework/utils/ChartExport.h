#pragma once
// The suite's export of a chart: a picture (PNG), an SVG drawing or a PDF page of the chart set as its export
// panel, saved to a file, copied to the clipboard or sent by e-mail. The main window keeps one and reuses it.

#include "framework/controls/QlvDBEditForm.h"

class TChart;
class TPanel;
class TButton;
class TListBox;

class TFrmChartExport : public TQlvDBEditForm
{
public:
    explicit TFrmChartExport(TComponent* AOwner);
    ~TFrmChartExport() override;

    TPanel* PTitlu = nullptr;
    TButton* BClose = nullptr;
    TButton* BSend = nullptr;
    TButton* BSave = nullptr;
    TButton* BCopy = nullptr;
    TButton* BPreview = nullptr;
    TPanel* PAll = nullptr;
    TListBox* LBFormat = nullptr;   // "PNG", "SVG", "PDF"

    // The chart exported; kept until the next caller sets another
    TChart* ExportPanel = nullptr;
    TFrmChartExport* GetExp() { return this; }

    // Writes the chart in the format chosen (or the one of the file's extension); false without a chart
    bool SaveTo(const String& fileName);
    // The file dialog, then SaveTo
    void BSaveClick();
    void BCopyClick();
    // A PDF of the chart in the temporary folder handed to the mail program
    void BSendClick();
};
