/*
 * Turns the content of a spreadsheet cell into uniform date text, trying a calendar date before a
 * day number.
 */
#include "import/converters/EDocImp.h"

#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"

String TEDocImp::ExcelDateToStrDateTime(TField *DateField)
{
    if (!DateField || DateField->IsNull())
        return String();
    const String text = Trim(DateField->AsString());
    if (text.isEmpty())
        return String();
    TDateTime d;
    if (TryStrToDate(text, d))
        return FormatDateTime("dd.mm.yyyy", d);
    double zile = 0;
    // A dot is retried as the session's decimal separator, so 45292.5 also reads where the
    // separator is a comma; it gives 01.01.2024, the time dropped.
    if (TryStrToFloat(text, zile) || TryStrToFloat(StringReplace(text, ".", String(FormatSettings().DecimalSeparator),
                                                                 {rfReplaceAll}),
                                                   zile))
        return FormatDateTime("dd.mm.yyyy", TDateTime(zile));
    return String();
}
