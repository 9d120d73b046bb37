#pragma once
// The one edit form of every user-defined document type: only the frame of a document (navigator, number,
// series, date and number book, state check boxes and marks, archive, associated documents, printing, an
// add/delete pair per detail); the fields and grids are laid out by the user over the four data sources it offers.
// While the user types it keeps the type's formula fields up to date.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include <cstdint>

class TCustomFormDB;
class TField;
class TLabel;
class TPanel;
class TQlvActiveLabel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvPaintedPanel;

class TFrmCustomForm : public TQlvDBEditForm
{
public:
    explicit TFrmCustomForm(TComponent *AOwner);
    ~TFrmCustomForm() override;
    String ClassName() const override { return "TFrmCustomForm"; }

    TPanel *PTop = nullptr, *PDesign = nullptr;
    TQlvDBDefNavigatorToolbar *Nav = nullptr;
    TQlvGlassButton *BArhiva = nullptr, *BAsoc = nullptr, *BPrint = nullptr, *BQuelvar = nullptr;
    TQlvActiveLabel *LArhiva = nullptr;
    TPanel *PDocBox = nullptr, *PNrDoc = nullptr, *PStare = nullptr;
    TLabel *LNumar = nullptr, *LDinData = nullptr;
    TQlvDBActiveEdit *RSeriaDoc = nullptr, *RNrDoc = nullptr, *RDataDoc = nullptr;
    TQlvDBLookup *BCarnetDoc = nullptr;
    TQlvDBDataConnection *DCCarnetDoc = nullptr;
    TQlvPaintedPanel *POpBloc = nullptr, *PRedCross = nullptr;
    TQlvDBActiveCheckBox *ChkOperat = nullptr, *ChkBlocat = nullptr, *ChkAnulat = nullptr;
    TPanel *PAddDel1 = nullptr, *PAddDel2 = nullptr, *PAddDel3 = nullptr;
    TQlvGlassButton *BAdd1 = nullptr, *BAdd2 = nullptr, *BAdd3 = nullptr, *BDel1 = nullptr, *BDel2 = nullptr,
                    *BDel3 = nullptr;
    TQlvDBDataSource *DSExtMaster = nullptr, *DSExtDetail1 = nullptr, *DSExtDetail2 = nullptr, *DSExtDetail3 = nullptr;

    TCustomFormDB *Modul() const;

    void QlvDBEditFormShow();
    void NavAfterOperation(TComponent *Owner, TQlvDBNavigatorOperation op);
    // Detail k (1..3): its pending row posted, then a new row appended, or its current row deleted.
    void BAddClick(int k);
    void BDelClick(int k);
    void BQuelvarClick();
    void BPrintClick();
    // The associated documents of the current document.
    void BAsocClick();
    void DSExtDetail1DataChange(TObject *Sender, TField *Field);
    void DSExtDetail1RecordChanged(TObject *Sender);

protected:
    void DoShow() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    // The document's subunit (the session's when the master has none) and key.
    int64_t Subunitatea() const;
    int64_t CodDocument() const;
    void ArataStarea();
};
