#pragma once
// The board's collection editor: every object of a board file as one row of a grid.

#include "framework/controls/QlvDBEditForm.h"

class TABO_Obj;
class TDataSource;
class TMemTable;
class TQlvDBGrid;
class TButton;

class TQlvABOEditFrm : public TQlvDBEditForm
{
public:
    explicit TQlvABOEditFrm(TComponent *AOwner);
    ~TQlvABOEditFrm() override;
    // Shows the editor on an existing file; OK writes the grid's table back to it. Cancel when the file is missing.
    static int Execute(TABO_Obj *aABO, const String &aFName);

    void FormShow(TObject *Sender);
    // The board's object of the current row becomes current and selected
    void ScrollStep();
    // The columns share the grid's width
    void StretchColumns();
    void BDelClick(TObject *Sender);
    void BApplyClick(TObject *Sender);
    void GridEditButtonClick(TObject *Sender);

    TMemTable *CD = nullptr;
    TDataSource *DataSource1 = nullptr;
    TQlvDBGrid *Grid = nullptr;
    TButton *BDel = nullptr, *BApply = nullptr, *BOk = nullptr, *BClose = nullptr;
    TABO_Obj *ABO = nullptr;
    String FNAme;
    bool Modificat = false;
};
