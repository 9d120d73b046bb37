#pragma once
// The multi-selection grid "Selectie": the user collects items into a work table (or, for storage locations, the
// caller's memory table) before an operation. Modes (Tip): 0 classes, accounting types, statistical classes or
// producers by TableName; 1 the same with a stock kind; 2 fuel input lines of a vehicle sheet; 3 classes or
// accounting types; 4 sales agents with their e-mail; 5 articles, handed to the list filter at OK; 6 storage
// locations per warehouse. The rows of modes 0-4 stay cached until OK writes them.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TDataSource;
class TMemTable;
class TQuery;
class TQlvDBGrid;
class TQlvDBDataConnection;
class TQlvGlassButton;
class TQlvActiveCheckBox;
class TQlvRadioGroup;
class TSelectArtObj;
class TPanel;

class TGridFormSelectieFrm : public TQlvDBEditForm
{
public:
    static constexpr int TipArticole = 5;
    static constexpr int TipLocatii = 6;

    explicit TGridFormSelectieFrm(TComponent *AOwner);
    ~TGridFormSelectieFrm() override;
    String ClassName() const override { return "TGridFormSelectieFrm"; }

    int Tip = 0;
    String TableName;
    String FieldDenumire = "Denumire";
    String FieldSelectie; // kept for the caller
    TRect Rect;
    bool ViewOnly = false;
    int64_t CodAuto = 0, CodFAZ = 0;
    TDateTime DataFAZ;
    TDataSet *GestLoc = nullptr; // CodGest, CodLocatie (mode 6)

    TQuery *Temp = nullptr;
    TQlvDBGrid *grdSelectie = nullptr, *grdGestLoc = nullptr;
    TDataSource *DSSursa = nullptr, *DSGestLoc = nullptr;
    TQlvActiveCheckBox *chkIOArt = nullptr;
    TQlvRadioGroup *rgTipStoc = nullptr;
    TPanel *pnlButoane = nullptr, *pnlJos = nullptr;
    TQlvGlassButton *btnAdd = nullptr, *btnDel = nullptr, *btnOk = nullptr, *btnCancel = nullptr;
    TQlvDBDataConnection *DCIOArt = nullptr, *DCClasa = nullptr, *DCClasaS = nullptr, *DCProd = nullptr,
                         *DcAgenti = nullptr, *DCIntrComb = nullptr, *DCGest = nullptr, *DCLocatiiGest = nullptr;

    // The set-up of the mode; run when the dialog shows.
    void QlvTitleFormShow();
    // An article row (mode 5); a duplicate is refused with its message.
    bool Adauga(int64_t Cod, const String &Denumire);
    // One article of the selector's choice (its CodObiect and DenObiect); false when refused.
    bool OnSelectArt(TDataSet *Ales);
    // The choice handlers: the chosen row of the nomenclature's view; false when refused as a duplicate.
    bool OnChooseClasa(TDataSet *Ales);
    bool OnChooseClasaS(TDataSet *Ales);
    bool OnChooseProd(TDataSet *Ales);
    bool OnChooseIOArt(TDataSet *Ales);
    bool OnChooseAgent(TDataSet *Ales);
    bool OnChooseIntrComb(TDataSet *Ales);
    // The address of the agenda entry the person points to; empty when none.
    static String GetEmail(int64_t CodPers);
    void btnAddClick();
    void btnDelClick();
    void btnOKClick();
    // OK in the article mode: after the confirmation the list goes to the list filter; false keeps the form open.
    bool UmpleTabelaManevra();
    bool CloseQuery() override;
    void QlvTitleFormClose();
    void chkIOArtChanging(bool DevineBifat);
    // The locations search offers those of the current GestLoc row's warehouse.
    void OnBeforeShowLocatiiGest();
    // Mode 2: the taken quantity stays within the line's quantity less that of other sheets.
    void DSSursaDataChange(TField *Field);
    void grdSelectieDblClick();

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;

private:
    // Adds Valori to Temp unless a row already has Cod in Camp; false (after Mesaj) when it has.
    bool AdaugaUnic(const String &Camp, const Variant &Cod, const String &Mesaj,
                    const std::vector<std::pair<String, Variant>> &Valori);
    void DeschideTemp(const String &SQL);
    void Alege(TQlvDBDataConnection *DC, std::function<bool(TDataSet *)> Handler);
    std::unique_ptr<TSelectArtObj> FSelArt;
    bool FInRegulaCant = false;
};
