/*
 * Answers whether an article is sold by a weighed unit, passes a scale's quantity to a document
 * line and splits serial lines into weight and text. The two global hooks are set from outside and
 * tested before each call, so either may be left empty. The lines that CitireSeriiCantar adds to a
 * list are meant to be split later by SerieCantarita.
 */
#include "retail/Cantar.h"

#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

std::function<double(int64_t CodObiect, double Cant)> CitireCantar;
std::function<void(int64_t CodObiect, TStringList *Serii)> CitireSeriiCantar;

bool EsteObiectCantaribil(int64_t CodObiect, double &Coef)
{
    auto q = qlvtools::OpenSql("SELECT u.tipum, u.coef FROM <OWNER>.NARTOBJ o JOIN <OWNER>.NART a ON a.codarticol = "
                               "o.codarticol JOIN <OWNER>.NUM u ON u.codum = a.codum WHERE o.codobiect = " +
                               IntToStr(CodObiect));
    // On false Coef keeps the caller's value, so it may be read only after true.
    if (q->IsEmpty() || q->Fields(0)->AsLargeInt() != 1)
        return false;
    // A null or 0 factor becomes 1, which leaves a quantity unchanged when it is applied.
    Coef = q->Fields(1)->IsNull() || q->Fields(1)->AsFloat() == 0 ? 1.0 : q->Fields(1)->AsFloat();
    return true;
}

double GetCantarFromDocument(TDataSet *, TDataSet *, int32_t, int64_t, int64_t, int64_t CodObiect, const String &, int,
                             double Cant, double, double, TControl *, TStringList *Serii)
{
    // Stand-in: weighing: the weighing form and the scales' protocols are not built; only a reading
    // given through CitireCantar changes the quantity
    if (Serii && CitireSeriiCantar)
        CitireSeriiCantar(CodObiect, Serii);
    return CitireCantar ? CitireCantar(CodObiect, Cant) : Cant;
}

bool SerieCantarita(const String &Linie, String &Serie, double &Greutate)
{
    const int p = Pos("\t", Linie);
    if (p == 0)
        return false;
    // The weight is written with a point whatever the user's regional settings, so a copy of them
    // is adjusted for the reading.
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = '.';
    // For "1.25", a tab and "ABC", p is 5: the first four characters give 1.25 and the rest "ABC".
    // A weight that is not a number gives 0, and the line still counts as valid.
    Greutate = StrToFloatDef(Trim(Copy(Linie, 1, p - 1)), 0, fs);
    Serie = Copy(Linie, p + 1, Linie.length());
    return true;
}
