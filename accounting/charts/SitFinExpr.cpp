// The accounting expressions of statement lines, totals and correlations.
#include "accounting/charts/SitFinExpr.h"

namespace sitfin
{
// Brackets, points and commas are not operators, so a reference such as "[F.1R.2C.3]" or a decimal
// number stays a single token.
bool EsteOperator(QChar Txt)
{
    const char16_t c = Txt.unicode();
    return c == u'(' || c == u')' || c == u'*' || c == u'+' || c == u'-' || c == u'/';
}

// "(12-411D)" gives "(", "12", "-", "411D" and ")". Spaces are kept inside the runs, so callers
// that need clean operands trim them.
std::vector<String> Tokeni(const String &Expresie)
{
    std::vector<String> r;
    const int n = Length(Expresie);
    int i = 1;
    while (i <= n)
    {
        if (EsteOperator(Expresie[i - 1]))
        {
            r.push_back(Copy(Expresie, i, 1));
            ++i;
            continue;
        }
        int j = i;
        while (j <= n && !EsteOperator(Expresie[j - 1]))
            ++j;
        r.push_back(Copy(Expresie, i, j - i));
        i = j;
    }
    return r;
}

// Only the last letter is examined, whatever stands before it. A bracketed reference ends in "]"
// and so is never taken for an account.
bool EsteCont(const String &Txt)
{
    if (Txt.isEmpty())
        return false;
    const String u = RightStr(Txt, 1);
    return u == "d" || u == "D" || u == "c" || u == "C";
}

String SimbolCont(const String &Operand)
{
    // For the six characters "abcdef" this copies three from the second on, "bcd". An operand of
    // three characters gives an empty symbol.
    return Copy(Operand, 2, Length(Operand) - 3);
}

namespace
{
std::vector<String> Bucati(const String &Text, QChar Sep)
{
    std::vector<String> r;
    const int n = Length(Text);
    int start = 1;
    // The extra step after the last character closes the final piece; neighbouring separators give
    // no piece, so "a||b" yields a and b.
    for (int i = 1; i <= n + 1; ++i)
        if (i > n || Text[i - 1] == Sep)
        {
            if (i > start)
                r.push_back(Copy(Text, start, i - start));
            start = i + 1;
        }
    return r;
}
} // namespace

// "[F.10R.20C.3]" loses its brackets, becomes "|10|20|3" and is read as 10, 20 and 3. The outputs
// are meaningful only when the result is true: a failure on a later number leaves the earlier ones
// already written.
bool CitesteIndicator(const String &Txt, int64_t &CodF, int64_t &Rnd, int64_t &Col)
{
    if (!StartsStr("[", Txt) || !EndsStr("]", Txt) || Length(Txt) < 2)
        return false;
    String in = Copy(Txt, 2, Length(Txt) - 2);
    if (!StartsStr("F.", in))
        return false;
    in = ReplaceStr(ReplaceStr(ReplaceStr(in, "F.", "|"), "R.", "|"), "C.", "|");
    const std::vector<String> p = Bucati(in, QChar('|'));
    if (p.size() != 3)
        return false;
    return TryStrToInt64(p[0], CodF) && TryStrToInt64(p[1], Rnd) && TryStrToInt64(p[2], Col);
}

bool EsteIndicator(const String &Txt)
{
    int64_t f = 0, r = 0, c = 0;
    return CitesteIndicator(Txt, f, r, c);
}

String GetExpresieProcesata(const String &FExpresie)
{
    String r;
    for (const String &t : Tokeni(FExpresie))
    {
        if (Length(t) == 1 && EsteOperator(t[0]))
            r += t;
        else if (EsteCont(t) && Length(t) == 1)
            r += "???" + t;
        else
            r += t;
    }
    return r;
}

std::vector<String> Operanzi(const String &Expresie)
{
    String s = Expresie;
    // "1+ +2" becomes "1| |2" and gives "1", an empty operand and "2", which is why callers test
    // for empty operands.
    for (int i = 1; i <= Length(s); ++i)
        if (EsteOperator(s[i - 1]))
            s[i - 1] = QChar('|');
    std::vector<String> r;
    for (const String &b : Bucati(s, QChar('|')))
        r.push_back(Trim(b));
    return r;
}

String Transforma(const String &Expresie, const std::function<std::vector<String>(const String &Simbol)> &Conturi)
{
    String r;
    for (const String &t : Tokeni(Expresie))
    {
        if ((Length(t) == 1 && EsteOperator(t[0])) || !EsteCont(t))
        {
            r += t;
            continue;
        }
        // If a symbol stands for accounts 4011 and 4012, its debit operand becomes
        // "(4011D+4012D)". The parentheses keep the sum whole, so a minus or a multiplication
        // before it applies to all the accounts.
        const String latura = RightStr(t, 1);
        String lista;
        for (const String &c : Conturi(SimbolCont(t)))
            lista += (lista.isEmpty() ? String() : String("+")) + c + latura;
        r += "(" + lista + ")";
    }
    return r;
}

// Deleting row 3 turns "2+3+5" into "2+3+4", while inserting at row 3 turns it into "2+4+6".
String RenumeroteazaRanduri(const String &Expresie, int64_t R, bool Stergere)
{
    String r;
    for (const String &t : Tokeni(Expresie))
    {
        if ((Length(t) == 1 && EsteOperator(t[0])) || (StartsStr("[", t) && EndsStr("]", t)))
        {
            r += t;
            continue;
        }
        int64_t n = 0;
        // Zero marks an operand that is not a whole number; the test below then leaves it as
        // written.
        if (!TryStrToInt64(t, n))
            n = 0;
        if (n > 0 && (Stergere ? n > R : n >= R))
            r += IntToStr(Stergere ? n - 1 : n + 1);
        else
            r += t;
    }
    return r;
}

String NormalizareExpresie(const String &Text)
{
    // The loop always looks at a character and the one after it, so a lone "0" has to be handled
    // here.
    if (Text == "0")
        return String();
    String s = Text;
    // Each removal restarts the scan, so runs of zeros disappear one by one: "007+05" becomes
    // "07+05", "7+05" and then "7+5".
    bool schimbat = true;
    while (schimbat)
    {
        schimbat = false;
        for (int i = 1; i <= Length(s) - 1; ++i)
        {
            if (i == 1 && s[0] == u'0')
            {
                s = Copy(s, 2, Length(s));
                schimbat = true;
                break;
            }
            if (EsteOperator(s[i - 1]) && s[i] == u'0')
            {
                s = Copy(s, 1, i) + Copy(s, i + 2, Length(s));
                schimbat = true;
                break;
            }
        }
    }
    return s;
}
} // namespace sitfin
