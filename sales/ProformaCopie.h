#pragma once
// What the pro-forma windows of an offer and of an order share: reading their copies' columns by name, the currency
// panel above the lines, the binding of the discount and lines engines to the copy's columns, and a line field's
// change handed to both engines.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TDataSet;
class TDataSource;
class TDiscountIesObj;
class TDocArticole;
class TField;
class TPanel;
class TQlvDBActiveEdit;
class TQlvDBEditForm;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvPaintedPanel;
class TWinControl;

namespace proforma
{
// A column by name (null when the table has none) and its value: a number or code 0, a text "" when absent or null.
TField *F(TDataSet *d, const char *Camp);
double N(TDataSet *d, const char *Camp);
int64_t I(TDataSet *d, const char *Camp);
String S(TDataSet *d, const char *Camp);
// a column's position (-1 when absent), for the engines bound by position
int32_t P(TDataSet *d, const char *Camp);
// a total as the panels show it
String Suma2(double v);

// The currency panel (disabled: it only shows the document's currency and rate) with its bank button.
struct TPanouMoneda
{
    TPanel *Panou = nullptr;
    TQlvDBLookup *Moneda = nullptr;
    TQlvDBActiveEdit *Curs = nullptr;
    TQlvGlassButton *Banca = nullptr;
};
TPanouMoneda PanouMoneda(TQlvDBEditForm *f, TWinControl *Sus, TDataSource *Antet);

// The copy's own names for the columns both engines read; a null name leaves that binding out.
struct TColoane
{
    const char *CodLinie, *DenObiect, *PretOrig, *Cant, *AdDim, *ProcDisc;
    const char *TVA = nullptr, *Rotunjire = nullptr;
};
void LeagaDiscount(TDiscountIesObj *o, TDataSet *Linii, const TColoane &c);
void LeagaArticole(TDocArticole *a, TDataSet *Antet, TDataSet *Linii, const TColoane &c, TQlvPaintedPanel *ValDoc,
                   TQlvPaintedPanel *ValDocV);

// A copy's table being refilled or walked: its controls quiet and the window's copying flag up until the scope
// ends (Pozitie: back on the row it stood on).
class TCopiere
{
public:
    TCopiere(TDataSet *d, bool &InCopiere, bool Pozitie = false);
    ~TCopiere();
    TCopiere(const TCopiere &) = delete;
    TCopiere &operator=(const TCopiere &) = delete;

private:
    TDataSet *D;
    bool &F;
    int R = 0;
};

// A line field changed by hand: the lines engine follows it; a typed price becomes the original price through
// LaPret (the markup applied anew); a discount field recomputes the discounts unless a global pass runs.
void LaSchimbareLinie(TDocArticole *a, TDiscountIesObj *o, TField *Field, const std::function<void()> &LaPret);
} // namespace proforma
