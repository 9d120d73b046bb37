// Text helpers of the receipt writers.
#include "retail/fiscal/EmulDRV.h"

String FillRight(const String &Sir, int Len, QChar Car)
{
    String s = Sir;
    while (s.size() < Len)
        s += Car;
    return s;
}
