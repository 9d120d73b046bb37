#pragma once
// The chart editor of the layer: the look of a chart beyond what a program's own settings cover (3D angles,
// legend, background, border, the chart's own colour list). OK writes the edits into the chart; Cancel
// leaves it as it was.

#include "platform/vcl/Forms.h"

class TChart;
class TCheckBox;
class TComboBox;
class TEdit;
class TSpinEdit;
class TButton;

class TChartEditor : public TForm
{
public:
    explicit TChartEditor(TComponent* AOwner);

    // Fills the controls from the chart; after OK, Apply writes them back
    void Load(TChart* chart);
    void Apply(TChart* chart) const;

    TCheckBox* CkView3D = nullptr;
    TSpinEdit* SpDepth = nullptr;
    TSpinEdit* SpOrtho = nullptr;
    TSpinEdit* SpPerspective = nullptr;
    TCheckBox* CkLegend = nullptr;
    TComboBox* CbLegendAlign = nullptr;     // Left, Right, Top, Bottom
    TCheckBox* CkLegendBoxes = nullptr;
    TCheckBox* CkVerticalLabels = nullptr;
    TComboBox* CbMultiBar = nullptr;        // None, Side, Stacked, Stacked100, SideAll
    TEdit* EColor = nullptr;                // colours as "$00BBGGRR"
    TCheckBox* CkGradient = nullptr;
    TEdit* EStart = nullptr;
    TEdit* EMid = nullptr;                  // empty: no middle colour
    TEdit* EEnd = nullptr;
    TCheckBox* CkBorder = nullptr;
    TEdit* EBorderColor = nullptr;
    TSpinEdit* SpBorderWidth = nullptr;
    TEdit* EPalette = nullptr;              // the chart's own colours, separated by commas
    TButton* BOk = nullptr;
    TButton* BCancel = nullptr;
};

// Shows the editor on the chart; true when the user confirmed and the chart took the edits
bool EditChart(TChart* chart);

// Colours as the editor writes them, and back; false for a text that is no colour
String ChartColorText(TColor c);
bool ChartColorFromText(const String& text, TColor& c);
