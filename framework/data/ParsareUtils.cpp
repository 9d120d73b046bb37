#include "framework/data/ParsareUtils.h"

String ExtractTxtFromBoundary(String &S, const String &StartMark, const String &EndMark)
{
    if (!StartMark.isEmpty() && !EndMark.isEmpty())
    {
        const int p = Pos(StartMark, S);
        if (p == 0)
            return String();
        const String before = Copy(S, 1, p - 1);
        const String rest = Copy(S, p + Length(StartMark), Length(S));
        const int q = Pos(EndMark, rest);
        if (q == 0)
        {
            S = rest;
            return rest;
        }
        S = before + Copy(rest, q + Length(EndMark), Length(rest));
        return Copy(rest, 1, q - 1);
    }
    if (StartMark.isEmpty() && !EndMark.isEmpty())
    {
        const int q = Pos(EndMark, S);
        if (q == 0)
            return String();
        const String r = Copy(S, 1, q - 1);
        Delete(S, 1, q - 1 + Length(EndMark));
        return r;
    }
    if (!StartMark.isEmpty())
    {
        const int p = Pos(StartMark, S);
        if (p == 0)
            return String();
        const String r = Copy(S, p + Length(StartMark), Length(S));
        S = Copy(S, 1, p - 1);
        return r;
    }
    return String();
}

String TrimLR(const String &S)
{
    return Trim(S);
}

String ZString(int nr, int len, QChar car)
{
    String s = IntToStr(nr);
    while (Length(s) < len)
        s = String(car) + s;
    return s;
}

String ClearChar(QChar c, const String &s)
{
    String r = s;
    r.remove(c);
    return r;
}
