#pragma once
// The on-screen keyboards bound to a field of a dataset: the field's type chooses the pad (numbers, date and time,
// letters); in search mode the strip types into a grid or its filter row and answers add and details.

#include "framework/utils/QlvAlphaKeys.h"

class TQlvDBGrid;

class TFrmDBAlphaKeys : public TFrmAlphaKeys
{
public:
    using TFrmAlphaKeys::TFrmAlphaKeys;

    // Bound (aDataSource given): edits aDataField; 0 when the dataset is not being edited. Search (no data
    // source, aFilterControl given): aAlignControl is a grid, aFilterControl its filter row; "A" and "D" in
    // Text enable add (6) and details (14). Text gets the typed text on 1 when a temporary copy was used.
    static int ExecuteDB(bool Parola, int aCazCuloare, TWinControl* aAlignControl, TWinControl* aFilterControl,
                         TDataSource* aDataSource, const String& aDataField, String& Text, TQlvForm* aForm,
                         bool aTime, const String& aCaption);

    void SeteazaOutPutControlPrim() override;
    void Do_BGrilaClick(TObject* Sender) override;
    void Do_BFiltruClick(TObject* Sender) override;
    void Do_FindCol2Click(TObject*) override {}
    void Do_SortColClick(TObject* Sender) override;

private:
    void Highlight(bool Filter);
};

extern TFrmDBAlphaKeys* FrmDBAlphaKeys;
extern TFrmDBAlphaKeys* FrmDBNumPad;
extern TFrmDBAlphaKeys* FrmDBDatePad;

// The date (and time) of the grid's selected field, asked with the bound date pad; an empty field first takes
// oData, or now moved into the working month.
void PushAlphaDate(TQlvDBGrid* G, const String& Capt, int LucruAn, int LucruLuna, const String& oData);

// Registers the pads as the framework's on-screen keyboards, plain and data-aware.
void InstallAlphaKeysHooks();
