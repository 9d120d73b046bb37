#include "retail/fiscal/FiscalUtils.h"

String Fill(const String &Text, int Lungime, QChar Caracter)
{
    if (Text.length() >= Lungime)
        return Text;
    return String(Lungime - Text.length(), Caracter) + Text;
}
