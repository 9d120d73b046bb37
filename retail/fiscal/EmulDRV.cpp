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
