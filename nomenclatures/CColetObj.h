#pragma once
// The parcels one unit of an article object is packed in: content, parcel identifier and dimensions, in their
// order within the object; the list can be kept as a named template and imported into another object.

#include "framework/controls/QlvDBEditForm.h"

class TDataSet;
class TDataSource;
class TMenuItem;
class TPopupMenu;
class TQlvDBGrid;
class TQlvGlassButton;

class TEColet : public TQlvDBEditForm
{
public:
    explicit TEColet(TComponent *AOwner);
    String ClassName() const override { return "TEColet"; }

    TQlvDBGrid *Grid = nullptr;
    TDataSource *DSColet = nullptr;
    TQlvGlassButton *bAdd = nullptr, *bDel = nullptr, *BB = nullptr, *bClose = nullptr;
    TPopupMenu *PopupSablon = nullptr;
    TMenuItem *SalvareSablon = nullptr, *ImportSablon = nullptr;

    void bAddClick();
    // Deletes the current parcel and numbers the remaining ones 1, 2, ... in their order.
    void bDelClick();
    // "Salvare SABLON": the current object's parcels as the template "Colet_<object name>".
    void SalvareSablonClick();
    // "Import din SABLON": a template's parcels become new parcels of the current object.
    void ImportSablonClick();

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void Resize() override;

private:
    TDataSet *Date() const;
};
