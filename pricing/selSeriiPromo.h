#pragma once
// The serials a promotion line is limited to: the line's rows of the serial table, chosen from the serials
// that exist for its article.

#include "framework/controls/QlvForms.h"

#include <cstdint>

class TControl;
class TDataSet;
class TDataSource;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvGlassButton;

class TESelSeriiPromo : public TQlvTitleForm
{
public:
    TESelSeriiPromo(TDataSet *SerTable, int64_t CodObiect);
    ~TESelSeriiPromo() override;
    String ClassName() const override { return "TESelSeriiPromo"; }

    TQlvDBGrid *LSer = nullptr;
    TDataSource *DsSer = nullptr;
    TQlvGlassButton *bAdd = nullptr, *bDel = nullptr, *BClose = nullptr;
    TQlvDBDataConnection *dcSerii = nullptr;
    bool flgSelMulti = false;
    String OldSerie;

    static void SetObiectCurent(int64_t CodObiect);
    // A serial chosen in the search: false when it is empty or the line has it already.
    bool OnSelectSerie(const String &Serie, bool &MayClose);
    void bAddClick();
    void bDelClick();
    void GridKeyDown(std::uint16_t &Key);
    void BCloseClick();

private:
    TDataSet *Ser() const;
    void LegaCautare();
    // The pending row posted, the serials' search beside the control.
    void DeschideCautare(TControl *Langa);
};
