#pragma once
// The multi-selection grid "Selectie": the user collects rows (articles, in the article mode) into its list;
// readable after the form closes. In the article mode "+" opens the article selector, and OK hands the list to
// the server's list filter.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TDataSource;
class TMemTable;
class TQlvDBGrid;
class TQlvGlassButton;
class TSelectArtObj;

class TGridFormSelectieFrm : public TQlvDBEditForm
{
public:
    static constexpr int TipArticole = 5;

    explicit TGridFormSelectieFrm(TComponent *AOwner);
    ~TGridFormSelectieFrm() override;
    String ClassName() const override { return "TGridFormSelectieFrm"; }

    String FieldDenumire = "Denumire";
    TRect Rect;
    int Tip = 0;
    TMemTable *Temp = nullptr; // CodObiect, Denumire
    TQlvDBGrid *grdSelectie = nullptr;
    TDataSource *DSTemp = nullptr;
    TQlvGlassButton *btnAdd = nullptr, *btnDel = nullptr, *btnOk = nullptr, *btnCancel = nullptr;

    // Adds a chosen row; a duplicate is refused with its message.
    bool Adauga(int64_t Cod, const String &Denumire);
    // One article of the selector's choice (its CodObiect and DenObiect); false when refused.
    bool OnSelectArt(TDataSet *Ales);
    void btnAddClick();
    void btnDelClick();
    // OK in the article mode: after the confirmation the list goes to the list filter; false keeps the form open.
    bool UmpleTabelaManevra();
    bool CloseQuery() override;

protected:
    void DoShow() override;

private:
    std::unique_ptr<TSelectArtObj> FSelArt;
};
