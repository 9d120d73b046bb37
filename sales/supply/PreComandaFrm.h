#pragma once
// The pre-order card: a header (number book, number, series, date, note, state) and article lines with quantity,
// price, term, dimensions, a second unit, supplier, cost centre, currency and the document they come from. The
// lines are driven by the document line engine; the price and the price of the second unit follow each other once.
// From its document menu the card opens the supplier-order generator.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TDataSource;
class TDocArticole;
class TField;
class TLabel;
class TMenuItem;
class TPopupMenu;
class TPreComandaDB;
class TQlvActiveLabel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvPaintedPanel;
class TQlvTouchButton;
class TRelatieUMSpecObj;

class TFrmPreComanda : public TQlvDBEditForm
{
public:
    explicit TFrmPreComanda(TComponent *AOwner);
    ~TFrmPreComanda() override;
    String ClassName() const override { return "TFrmPreComanda"; }

    bool fSkipFromPost = false, flgFromModiPU = false, flgFromModiPretUM1 = false;
    std::unique_ptr<TDocArticole> DocArtObj;
    std::unique_ptr<TRelatieUMSpecObj> UMSpecObj;
    double OldCant = 0;

    // ---- components ----
    TDataSource *BaseDS = nullptr, *DSPreComanda1 = nullptr;
    TQlvDBGrid *LArtDoc = nullptr;
    TQlvDBDefNavigatorToolbar *PlanifNavigator = nullptr;
    TQlvGlassButton *bAddArt = nullptr, *bDelArt = nullptr, *BPrint = nullptr, *bToate = nullptr, *BQuelvar = nullptr;
    TQlvDBLookup *BCarnetDoc = nullptr;
    TQlvDBActiveEdit *NrDoc = nullptr, *SeriaDoc = nullptr, *DataDoc = nullptr, *Obs = nullptr;
    TQlvDBActiveCheckBox *ChkOperat = nullptr, *ChkBlocat = nullptr, *ChkAnulat = nullptr;
    TQlvPaintedPanel *POpBloc = nullptr, *PRedCross = nullptr, *PValDoc = nullptr;
    TQlvTouchButton *BArhiva = nullptr, *BExpert = nullptr, *BAsoc = nullptr;
    TQlvActiveLabel *LArhiva = nullptr, *LExpert = nullptr;
    TLabel *LDimensiuni = nullptr;
    TPopupMenu *PopupDoc = nullptr, *PopupLink = nullptr;
    TMenuItem *GenCmdF1 = nullptr, *TabeleQuelvar1 = nullptr;
    TQlvDBDataConnection *DCNArtObj = nullptr, *DCCarnetDoc = nullptr, *DCPart = nullptr, *DCMonede = nullptr;

    // The generator window and the tables viewer shown modally (unset: ShowModal).
    std::function<void(TQlvDBEditForm *Fereastra)> ArataModal;

    // ---- handlers ----
    void QlvDBEditFormShow();
    void QlvDBEditFormClose();
    void QlvDBEditFormResize();
    void QlvDBEditFormStateChange();
    void DSPreComanda1DataChange(TField *Field);
    void GetRelatieUM1(int64_t CodObiect);
    void LArtDocEditButtonClick();
    void bAddArtClick();
    void BDelArtClick();
    // After a navigator operation (the navigator's operation code).
    void PlanifNavigatorAfterOperation(TQlvDBNavigatorOperation Op);
    void GenCmdF1Click();
    void TabeleQuelvar1Click();
    void bToateClick();
    void BQuelvarClick();
    void BPrintClick();
    void DCNArtObjConnect();
    void DCPartConnect();
    void DCMonedeConnect();
    void DCCarnetDocConnect();
    void InitDocArtContext();
    void CheckObiecteEditabile();
    void AfterMasterTableRecordChanged();
    void AfterArticolSelectat(TDataSet *DataSet);

    TPreComandaDB *Modul() const;

private:
    // The line's field by name (the engine and the rules address the working table's own layout).
    TField *L(const char *Camp) const;
};
