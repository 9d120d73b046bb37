#pragma once
// The work team card: its name, symbol and section, and its work places.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TQlvDBActiveEdit;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TDBGest;
class TLocMuncaDB;
template <class M> class TCardLookup;

class TFrmFormatii : public TQlvDBEditForm
{
public:
    explicit TFrmFormatii(TComponent *AOwner);
    ~TFrmFormatii() override;
    String ClassName() const override { return "TFrmFormatii"; }

    TQlvDBActiveEdit *edDen = nullptr, *edSimbol = nullptr;
    TQlvDBLookup *dblkSectia = nullptr;
    TQlvDBGrid *grdDetalii = nullptr;
    TQlvDBDataSource *DSLocuri = nullptr;
    TQlvGlassButton *BAdd = nullptr, *BDel = nullptr;
    TCardLookup<TDBGest> *DCSectia = nullptr;
    TCardLookup<TLocMuncaDB> *DCLocMunca = nullptr;

    // The section may be chosen only when the team is not opened from a lookup narrowed to a unit.
    void ActiveazaSectia();
    // A work place chosen in the multiple search: appended unless the team has it; false when skipped.
    bool AdaugaLocMunca(int64_t Cod, const String &Denumire);
    // A work place chosen for the current row: false (refused) when the team has it on another row.
    bool InlocuiesteLocMunca(int64_t Cod, const String &Denumire);
    void StergeLocMunca();

protected:
    void DoShow() override;

private:
    bool Are(int64_t Cod);
    void Cauta(bool Multipla);
};
