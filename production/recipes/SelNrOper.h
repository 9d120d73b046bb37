#pragma once
// "Numar operatii": a production rate typed by the user (pieces per hour, per shift or per day of a section) turned
// into the time of one operation, in hours, or in minutes for a field named TU.

#include "framework/controls/QlvForms.h"

#include <memory>

class TCustomMaskEdit;
class TDataSource;
class TField;
class TLabel;
class TMemTable;
class TQlvDBGrid;
class TQlvGlassButton;

class TESelNrOper : public TQlvTitleForm
{
public:
    explicit TESelNrOper(TComponent *AOwner);
    ~TESelNrOper() override;
    String ClassName() const override { return "TESelNrOper"; }

    // one row: Tip 1 per hour, 2 per shift, 3 per day; Val the number of operations
    std::unique_ptr<TMemTable> Man;
    String Sectie;
    int32_t NrSchimburi = 1, OreSchimb = 8;

    TDataSource *DSMan = nullptr;
    TQlvDBGrid *gMan = nullptr;
    TLabel *LSectie = nullptr, *LSchimburi = nullptr, *LOre = nullptr;
    TQlvGlassButton *BOk = nullptr, *BClose = nullptr;

    // The section's name and shifts (one shift of 8 hours when it has none).
    void CitesteSectia(int64_t CodGest);
    // The time of one operation for the row's rate; a count of 0 gives 0.
    double TimpOperatie(bool InMinute) const;

protected:
    void DoShow() override;
};

// Shows the dialog beside Editor; on OK writes the time into Field (its dataset put in edit) and the editor's
// text. CodGest: the section whose shifts apply; Capt: the dialog's caption.
void SetTimpOper(TCustomMaskEdit *InplaceEditor, TField *Field, int64_t CodGest, const String &Capt);
