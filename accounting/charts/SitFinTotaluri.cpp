// Total lines of a statement.
#include "accounting/charts/SitFinTotaluri.h"

#include "accounting/charts/SitFinExpr.h"
#include "tools/Preturi.h"

#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace sitfin
{
String NumarText(double Valoare)
{
    // Zero is handled here because its logarithm is not finite, and infinities and NaN also become
    // "0" so that the evaluator gets a readable number.
    if (!std::isfinite(Valoare) || Valoare == 0.0)
        return "0";
    TFormatSettings fs;
    fs.DecimalSeparator = QChar('.');
    fs.ThousandSeparator = QChar();
    // This counts the digits before the decimal point, and the rest of the 15 go after it. 1234.5
    // has 4, which leaves 11 decimals; 0.00123 gives -2, so 17 decimals; from 15 digits up the
    // mask is a bare "0".
    const int inainte = static_cast<int>(std::floor(std::log10(std::fabs(Valoare)))) + 1;
    const int zecimale = std::clamp(15 - inainte, 0, 20);
    // the mask's optional digits drop trailing zeros and never switch to an exponent
    const String s = FormatFloat(zecimale > 0 ? "0." + StringOfChar(QChar('#'), zecimale) : String("0"), Valoare, fs);
    // A tiny negative value such as -1e-25 rounds to zero at 20 decimals and must not keep its
    // sign.
    return s == "-0" ? String("0") : s;
}

String NormalizeazaSemne(const String &Expresie)
{
    String e = ReplaceStr(Expresie, ",", ".");
    // Such pairs appear when a negative value is put after an operator: "10-20" with 5 and -3 in
    // those rows gives "5--3", then "5+3". The last replacement also catches what the first one
    // leaves, as in "5---3", "5+-3", "5-3".
    e = ReplaceStr(e, "--", "+");
    e = ReplaceStr(e, "-+", "-");
    return ReplaceStr(e, "+-", "-");
}

namespace
{
double Total(String &Expresie, const TCautaRand &Cauta, std::set<int64_t> &InCalcul)
{
    String text;
    for (const String &t : Tokeni(Expresie))
    {
        if (Length(t) == 1 && EsteOperator(t[0]))
        {
            text += t;
            continue;
        }
        if (StartsStr("[", t) && EndsStr("]", t))
        {
            // A bracketed number is a constant, so [100] enters the text as 100 and is not looked
            // up as a row.
            text += ReplaceStr(ReplaceStr(t, "[", ""), "]", "");
            continue;
        }
        int64_t rnd = 0;
        // This exit comes before Expresie is rewritten, so the caller still has the original text.
        if (!TryStrToInt64(Trim(t), rnd))
            return 0;
        const std::optional<TRandTotal> r = Cauta(rnd);
        if (!r)
            continue;
        if (!r->EsteTotal)
        {
            text += NumarText(r->Valoare);
            continue;
        }
        // InCalcul holds the totals open on the current path. Each is taken out again once
        // computed, so a total named in two places counts in both.
        if (!InCalcul.insert(rnd).second)
        {
            text += "0";
            continue;
        }
        // The expression is copied because Total overwrites the text it is given.
        String sub = r->Corelatie;
        text += NumarText(Total(sub, Cauta, InCalcul));
        InCalcul.erase(rnd);
    }
    Expresie = NormalizeazaSemne(text);
    double v = 0;
    return EvalMathExpr(Expresie, v) ? v : 0;
}
} // namespace

double GetTotal(String &Expresie, const TCautaRand &Cauta)
{
    std::set<int64_t> inCalcul;
    return Total(Expresie, Cauta, inCalcul);
}

namespace
{
bool TestRnd(const std::vector<TLinieDef> &Linii, int64_t Rnd, std::vector<int64_t> &Vizitate)
{
    const auto l = std::find_if(Linii.begin(), Linii.end(), [Rnd](const TLinieDef &x) { return x.Rnd == Rnd; });
    if (l == Linii.end())
        return false;
    if (std::find(Vizitate.begin(), Vizitate.end(), Rnd) != Vizitate.end())
        return true;
    Vizitate.push_back(Rnd);
    for (const String &p : Operanzi(l->Corelatie))
    {
        int64_t r = 0;
        if (!TryStrToInt64(p, r))
            continue;
        const auto t = std::find_if(Linii.begin(), Linii.end(), [r](const TLinieDef &x) { return x.Rnd == r; });
        // Just total lines are followed, since the other lines don't name rows in their
        // expression.
        if (t != Linii.end() && t->Total == 1 && TestRnd(Linii, r, Vizitate))
            return true;
    }
    return false;
}
} // namespace

std::vector<TTotalCircular> GolesteTotaluriCirculare(std::vector<TLinieDef> &Linii)
{
    std::vector<size_t> ordine(Linii.size());
    for (size_t i = 0; i < ordine.size(); ++i)
        ordine[i] = i;
    // Positions are sorted instead of the lines, so the caller's vector keeps its order.
    std::stable_sort(ordine.begin(), ordine.end(), [&](size_t a, size_t b) { return Linii[a].Rnd < Linii[b].Rnd; });
    std::vector<TTotalCircular> r;
    for (size_t i : ordine)
    {
        if (Linii[i].Total != 1)
            continue;
        std::vector<int64_t> vizitate;
        if (TestRnd(Linii, Linii[i].Rnd, vizitate))
        {
            r.push_back({Linii[i].Rnd, Linii[i].Corelatie});
            // The old text is already saved for the warning. With 10 = "20" and 20 = "10", row 10
            // is tested first and emptied; row 20 then leads to an empty total and keeps its
            // expression.
            Linii[i].Corelatie = String();
        }
    }
    return r;
}

String MesajTotaluriCirculare(const std::vector<TTotalCircular> &Circulare)
{
    String m = "Urmatoare linii de totaluri au circularitati in calcul:\r\r";
    for (const TTotalCircular &c : Circulare)
        m += IntToStr(c.Rnd) + " : " + c.Corelatie + "\r";
    return m + "\rExpresiile vor fi anulate";
}
} // namespace sitfin
