#pragma once
// The open order quantities behind one article's stock figures: promised to others (client orders, orders of
// other subunits on this one, materials of internal production orders) or still to arrive (supplier orders,
// orders on other subunits, delivery dispositions, production to come). Read-only; a double click opens the
// row's document.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>

class TQlvDBGrid;
class TQlvDBSQLTable;
class TDataSource;

enum TInfoComenzi { tPromise, tNesosite };

class TEInfoComenzi : public TQlvDBEditForm
{
public:
    TEInfoComenzi(TComponent *aOwner, int64_t aCodObiect, TDateTime aDataRef, bool aAlteSubunitati,
                  TInfoComenzi aTipAnaliza);
    ~TEInfoComenzi() override;
    String ClassName() const override { return "TEInfoComenzi"; }

    int64_t CodObiect = 0;
    TDateTime DataRef;
    String sRefDate;
    bool AlteSubunitati = false;
    TInfoComenzi TipAnaliza = tPromise;
    TQlvDBSQLTable *View = nullptr;
    TQlvDBGrid *Grid = nullptr;
    TDataSource *Ds = nullptr;

    String MakeTextSql();
    String MakeTextPromise();
    String MakeTextNesosite();
    // Opens the row's document; nothing on an empty list or while an order is being edited.
    void GridDblClick();
};

extern TEInfoComenzi *EInfoComenzi;

void DoShowInfoComenzi(int64_t CodObiect, TDateTime DataRef, bool AlteSubunitati, TInfoComenzi TipAnaliza);
