// Text helpers of the receipt writers.
#include "retail/fiscal/EmulDRV.h"

String Fill(const String &Sir, int Len, QChar Car)
{
    if (Sir.length() >= Len)
        return Sir;
    return String(Len - Sir.length(), Car) + Sir;
}

String FillRight(const String &Sir, int Len, QChar Car)
{
    String s = Sir;
    while (s.size() < Len)
        s += Car;
    return s;
}

#include "platform/rtl/Classes.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

namespace emuldrv
{
bool IsFloat(const String &Sir)
{
    FormatSettings().DecimalSeparator = u',';
    double v = 0;
    return TryStrToFloat(Sir, v, FormatSettings());
}

void SpargeLinie(const String &Linie, QChar Separator, TStrings *Data)
{
    if (!Data)
        return;
    String s = Linie;
    const String sep(Separator);
    for (int p = Pos(sep, s); p > 0; p = Pos(sep, s))
    {
        Data->Add(Copy(s, 1, p - 1));
        Delete(s, 1, p);
    }
    Data->Add(s);
}
} // namespace emuldrv
