#pragma once
// The late-payment surcharges of one client's overdue obligations in one currency at a reference date: the sales
// window invoices the rows the user takes over.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>

class TColumn;
class TDataSource;
class TField;
class TPrelCantObj;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;

// The text of the surcharge list: due date (from the first delivery with MajTermLivr 2), the grace days of an
// obligation that has none (ZileGratie), the dialect's casts.
String SqlMajorari(int32_t CodPart, int32_t CodMoneda, const String &sDataRef, int32_t ZileGratie,
                   int32_t MajTermLivr);

class TEMajorari : public TQlvDBEditForm
{
public:
    TEMajorari(TComponent *AOwner, int32_t aCodPart, int32_t aCodMoneda, TDateTime aDataRef);
    ~TEMajorari() override;
    String ClassName() const override { return "TEMajorari"; }

    int32_t CodPart = 0;
    int32_t CodMoneda = 0;
    // the reference date as an SQL expression
    String sDataRef;
    // the overdue obligations with their surcharges; the window's result
    TQlvDBSQLTable *Majorari = nullptr;
    std::unique_ptr<TPrelCantObj> PrelObj;

    TDataSource *Ds = nullptr;
    TQlvDBGrid *GLista = nullptr;
    TQlvGlassButton *BOK = nullptr, *BRenunt = nullptr;

    // Title buttons: the surcharge columns take every row over, the taken column releases every row.
    void GListaTitleClick(TColumn *Column);
    void GListaDblClick();
    void DsDataChange(TObject *Sender, TField *Field);

protected:
    void DoShow() override;
};

extern TEMajorari *EMajorari;
