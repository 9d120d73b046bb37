/*
 * Maps list ids to the functions that declare those lists' fields and parameters, and builds the
 * period texts of list headers. Definitions are registered by id; AddFieldsAndParams then looks up
 * the list's FID and runs the match. The other text functions turn date texts, year-month values
 * or combo positions into numbers for IntervalListare, with the session's working month as the
 * default.
 */
#include "lists/ListeFP.h"

#include "lists/Lista.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "framework/data/QlvDataEnv.h"

#include "platform/db/Fields.h"

#include <map>
#include <stdexcept>

namespace
{
std::map<int64_t, TQlvListeFP::TDeclarareCuSelectie> &Definitii()
{
    // Created on the first call, so a Register made during static initialization of another unit
    // already finds the map.
    static std::map<int64_t, TQlvListeFP::TDeclarareCuSelectie> d;
    return d;
}
} // namespace

void TQlvListeFP::Register(int64_t ID, TDeclarare Declarare)
{
    // Wrapped to return true, so both kinds of definition share one map; a plain definition has no
    // selection to cancel.
    Definitii()[ID] = [d = std::move(Declarare)](TQlvLista *l) {
        d(l);
        return true;
    };
}

void TQlvListeFP::RegisterCuSelectie(int64_t ID, TDeclarareCuSelectie Declarare)
{
    Definitii()[ID] = std::move(Declarare);
}

void TQlvListeFP::Unregister(int64_t ID)
{
    Definitii().erase(ID);
}

bool TQlvListeFP::AddFieldsAndParams(TQlvLista *Lista)
{
    const auto it = Definitii().find(Lista->FID);
    if (it == Definitii().end())
        return false;
    return it->second(Lista);
}

bool TQlvListeFP::Cunoscuta(int64_t ID)
{
    return Definitii().count(ID) > 0;
}

namespace
{
String LunaScurta(int m)
{
    static const char *const Luni[] = {"Ian", "Feb", "Mar", "Apr", "Mai", "Iun",
                                       "Iul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A month outside 1 to 12 gives an empty text instead of reading past the table;
    // IntervalListare then leaves the month and its space out.
    return m >= 1 && m <= 12 ? String(Luni[m - 1]) : String();
}

TAnLuna Lucru()
{
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
}
} // namespace

String IntervalListare(int DefaultAnLucru, int DefaultLunaLucru, int Z, int L, int A, int ZZ, int LL, int AA)
{
    if (A == 0)
        A = DefaultAnLucru;
    if (L == 0)
        L = DefaultLunaLucru;
    // Runs after A has its own default, so a missing last year follows the first one.
    if (AA == 0)
        AA = A;
    const String Y1 = " " + IntToStr(A), Y2 = " " + IntToStr(AA);
    const String D2 = ZZ > 0 ? " " + IntToStr(ZZ) : String();
    if (A == AA)
    {
        // Only within one year does a missing last month copy the first; across two years it stays
        // 0 and no month is printed.
        if (LL == 0)
            LL = L;
        if (L == LL)
        {
            const String D1 = Z > 0 ? IntToStr(Z) : String();
            const String n = LunaScurta(L);
            // Equal days, or none given: 5, 3, 2024 on both sides gives "5 Mar 2024", and days of
            // 0 give "Mar 2024".
            if (Z == ZZ)
                return D1 + (D1.isEmpty() || n.isEmpty() ? n : " " + n) + Y1;
            return D1 + " ..." + D2 + (n.isEmpty() ? n : " " + n) + Y1;
        }
        const String D1 = Z > 0 ? " " + IntToStr(Z) : String();
        const String M1 = Z > 0 && !LunaScurta(L).isEmpty() ? " " + LunaScurta(L) : LunaScurta(L);
        const String M2 = LL >= 1 && LL <= 12 ? " " + LunaScurta(LL) : String();
        // The year is printed once, at the end: months 1 and 3 of 2024 without days give "Ian ...
        // Mar 2024".
        return D1 + M1 + " ..." + D2 + M2 + Y1;
    }
    const String D1 = Z > 0 ? IntToStr(Z) : String();
    const String M1 = Z > 0 && !LunaScurta(L).isEmpty() ? " " + LunaScurta(L) : LunaScurta(L);
    const String M2 = LL >= 1 && LL <= 12 ? " " + LunaScurta(LL) : String();
    // Each side has its own year: "5 Dec 2023 ... 10 Feb 2024".
    return D1 + M1 + Y1 + " ..." + D2 + M2 + Y2;
}

String SIntervalListare(const String &D, const String &DD)
{
    if (D.isEmpty())
        return "?";
    TDateTime d1, d2;
    // An empty second text repeats the first, giving a single day; an invalid second text also
    // ends in "?".
    if (!TryStrToDate(D, d1) || !TryStrToDate(DD.isEmpty() ? D : DD, d2))
        return "?";
    int a1 = 0, l1 = 0, z1 = 0, a2 = 0, l2 = 0, z2 = 0;
    DecodeDate(d1, a1, l1, z1);
    DecodeDate(d2, a2, l2, z2);
    const TAnLuna w = Lucru();
    return IntervalListare(w.An, w.Luna, z1, l1, a1, z2, l2, a2);
}

String ComboIntervalListare(const TAnLuna &ALIni, const TAnLuna &ALFin)
{
    const TAnLuna w = Lucru();
    return IntervalListare(w.An, w.Luna, 0, ALIni.Luna, ALIni.An, 0, ALFin.Luna, ALFin.An);
}

String ComboIntervalListareAnLucru(int L, int LL)
{
    const TAnLuna w = Lucru();
    const TAnLuna ini = g_AnLuna ? g_AnLuna->Initial() : TAnLuna{};
    // Turns a position into a month number. For a firm that started in April of the working year
    // the offset is 4, so positions 0 and 2 become 4 and 6, "Apr ... Iun"; otherwise position 0 is
    // January.
    const int offset = ini.An == w.An ? ini.Luna : 1;
    if (LL == 0)
        LL = L;
    int a = 0, b = 0;
    if (__builtin_add_overflow(L, offset, &a) || __builtin_add_overflow(LL, offset, &b))
        throw std::overflow_error("Integer overflow");
    return IntervalListare(w.An, w.Luna, 0, a, 0, 0, b, 0);
}

// Stand-in: standard list definitions I: the standard list definitions of the packaging units are not built
void AddColoaneUMAmb(TQlvLista *Lista, const String &DenCant)
{
    if (Quelvar_DeskTopApp && KConst && KConst->AsInteger("ListareUMAmbRapVanz") == 1)
    {
        for (const char *n : {"1", "2", "3"})
            Lista->AddField(String("DUMA") + n, String("UM ambalare ") + n, ftString, 50, {ctStandard});
        const std::pair<const char *, const char *> cant[] = {{"CUMA1", "UM ambalare 1"}, {"CUMA2", "UM ambalare 2"},
                                                             {"CUMA3", "UM ambalare 3"}, {"CUMAC", "CUTII"},
                                                             {"CUMAP", "PALETI"}};
        for (const auto &[n, t] : cant)
            Lista->AddField(n, DenCant + t, ftBCD, 0, {ctStandard});
    }
    Lista->ClearParams();
}
