// The touch point of sale's stock locks and free stock on the server, and its scale labels and discount codes.
#include "retail/touchpos/VPosStoc.h"

#include "retail/fiscal/EmulDRV.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

void ReleaseAllStocLockEmulExt()
{
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_GLOBALS.RELEASE_ALL_STOCLOCK_EMUL_EXT(); END;");
}

void ReleaseStocEmulEditatExt()
{
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_GLOBALS.RELEASE_STOC_EMULEDITAT_EXT(); END;");
}

double GetStocRealEmulCumulat(bool AllowVanzareStocNegativ, int64_t aCodObiect, int64_t aCodGest, int64_t aCodIoArt,
                              double CantPreluata)
{
    // Answers without a server call, so the caller's own quantity comes back unchecked.
    if (AllowVanzareStocNegativ && CantPreluata != -9999)
        return CantPreluata;
    return qlvtools::AsFloat0(
        qlvtools::CallFunc("PKG_GLOBALS.GET_STOC_REAL_EMUL_CUMULAT", {aCodObiect, aCodGest, aCodIoArt}));
}

TRegulaEticheta TRegulaEticheta::DinConstante()
{
    // Without KConst every rule is empty, which leaves only the built-in prefix "2" and no
    // restriction by mass.
    auto text = [](const char *s) { return KConst ? KConst->GetConstObj(s, true)->AsString() : String(); };
    TRegulaEticheta r;
    r.PrefixExclus = text("PrefixExclusCantar");
    r.Cifra2 = text("Cifra2Cantar");
    r.AltPrefix = text("AltPrefixCantar");
    r.CifraArtPretFix = text("CifraArtPretFix");
    r.DoarUMMasa = Trim(text("DoarUMMasa")) == "1";
    return r;
}

namespace
{
bool PrefixEticheta(const String &Prima, const String &AltPrefix)
{
    if (Prima == "2")
        return true;
    TStringList l;
    SpargeLinie(AltPrefix, QChar(','), &l);
    // Blank entries are skipped, so a stray comma in the list matches nothing.
    for (int i = 0; i < l.Count(); ++i)
        if (!Trim(l.Strings(i)).isEmpty() && Trim(l.Strings(i)) == Prima)
            return true;
    return false;
}
} // namespace

String PrelCodBare(const String &CodBare, const TRegulaEticheta &Regula, String &Cant,
                   const std::function<bool(const String &)> &EsteMasa)
{
    Cant = String();
    // Every condition must hold before digits are cut out by position; an empty PrefixExclus or
    // Cifra2 leaves its own test out.
    if (!emuldrv::IsNumeric(CodBare) || Length(CodBare) != 13 || !PrefixEticheta(Copy(CodBare, 1, 1), Regula.AltPrefix) ||
        (!Regula.PrefixExclus.isEmpty() && Pos(Regula.PrefixExclus, CodBare) == 1) ||
        (!Regula.Cifra2.isEmpty() && Regula.Cifra2 != Copy(CodBare, 2, 1)))
        return CodBare;
    const String cheie = Copy(CodBare, 1, 7) + "000000";
    // With DoarUMMasa set and no EsteMasa given, no code is treated as a label.
    if (Regula.DoarUMMasa && !(EsteMasa && EsteMasa(cheie)))
        return CodBare;
    int n = 0;
    // Characters 8 to 12 carry the quantity and the 13th is not read. For 2112345012507 the key is
    // 2112345000000 and n is 1250; a fraction of 1000 would give 1.250.
    if (TryStrToInt(Copy(CodBare, 8, 5), n))
    {
        // When the second digit equals CifraArtPretFix the number is taken whole, so 00003 means
        // 3.000.
        const bool pretFix = !Regula.CifraArtPretFix.isEmpty() && Copy(CodBare, 2, 1) == Regula.CifraArtPretFix;
        Cant = FormatFloat("0.000", pretFix ? double(n) : double(n) / FractieCantCantar(CodBare));
    }
    return cheie;
}

bool CodDiscount(const String &CodBare, double &Discount, bool &Valid)
{
    Valid = false;
    if (Pos("DISC", UpperCase(CodBare)) != 1)
        return false;
    String t = Copy(CodBare, 5, 10);
    // Where the decimal separator is a comma, "DISC7.5" is read as "7,5" and gives a Discount of
    // -7.5.
    if (const int i = Pos(".", t); i > 0)
        t = Copy(t, 1, i - 1) + "," + Copy(t, i + 1, Length(t));
    double v = 0;
    if (TryStrToFloat(t, v))
    {
        Discount = -std::fabs(v);
        Valid = true;
    }
    // True even when the percent did not convert, so the caller can tell a bad discount code from
    // an article code; Discount is then left untouched.
    return true;
}
