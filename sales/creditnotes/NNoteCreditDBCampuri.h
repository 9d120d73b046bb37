#pragma once
// What the credit notes' sources read of a row and write into a statement's text.
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace notecredit
{
inline String I(int64_t v)
{
    return IntToStr(v);
}

inline int64_t Cod(TDataSet *d, const char *camp)
{
    TField *f = d ? d->FindField(camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

inline double Val(TDataSet *d, const char *camp)
{
    TField *f = d ? d->FindField(camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// A date as the statements compare it; an empty one as the day before the calendar starts.
inline String Data(TDataSet *d, const char *camp)
{
    TField *f = d->FindField(camp);
    return f && !f->IsNull() ? FormatDateTime("dd.mm.yyyy", f->AsDateTime()) : String("30.12.1899");
}

// A number as the statement writes it: up to five decimals, a point whatever the session's separator.
inline String Numar(double v)
{
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = '.';
    return FormatFloat("0.#####", v, fs).replace(",", ".");
}
} // namespace notecredit
