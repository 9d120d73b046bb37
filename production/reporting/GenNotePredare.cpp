// The reporting window's entry: mode, right, subunit and the report's default date.
#include "production/reporting/GenNotePredare.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/rtl/Classes.h"
#include "production/ProdRaportare.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include <algorithm>

namespace GenNotePredare
{
// The tag is tested before the flag, so tag 1 or 2 wins even when aMentenantaUtilaj is true; the
// flag decides only for the remaining tags.
TModRaportare ModDinTag(intptr_t aTag, bool aMentenantaUtilaj)
{
    if (aTag == 1)
        return TModRaportare::ManoperaLunara;
    if (aTag == 2)
        return TModRaportare::Aprovizionare;
    return aMentenantaUtilaj ? TModRaportare::Mentenanta : TModRaportare::Productie;
}

namespace
{
struct TDateMod
{
    const char *drept, *sufix;
};
// in the order of TModRaportare
constexpr TDateMod DateMod[] = {{"GENNP", ""}, {"GENNPU", "U"}, {"GENRP", "L"}, {"GENTR", "A"}};
} // namespace

String DreptMod(TModRaportare aMod)
{
    // The enum value itself is the index, so a new TModRaportare value needs its row at the same
    // position in DateMod; without it this would read past the table.
    return DateMod[static_cast<int>(aMod)].drept;
}

String SufixMod(TModRaportare aMod)
{
    return DateMod[static_cast<int>(aMod)].sufix;
}

TDateTime DataRapImplicita(TDateTime aAzi, int aAnLucru, int aLunaLucru)
{
    int an = 0, luna = 0, zi = 0;
    DecodeDate(aAzi, an, luna, zi);
    // The day is limited before encoding because the working month can be shorter than today's: 31
    // January with working month February 2023 gives min(31, 28), so 28 February 2023.
    return EncodeDate(aAnLucru, aLunaLucru, std::min(zi, DaysInAMonth(aAnLucru, aLunaLucru)));
}

double CantTransfer(double aRaportat, double aStoc, int aAprovizCentr)
{
    // With aAprovizCentr 1, 10 reported against a stock of 4 gives 6, and against 15 gives -5,
    // raised to 0. With another value the stock is ignored and 10 stays 10.
    return std::max(0.0, aAprovizCentr == 1 ? aRaportat - aStoc : aRaportat);
}

bool PoateDeschide(TModRaportare aMod, int64_t aSubunitate)
{
    if (AccesDenied(DreptMod(aMod)))
        return false;
    // The first accepted subunit is 2; the check comes after the right, so a user refused there
    // does not get this message too.
    if (aSubunitate < 2)
    {
        MultiLangMsgDlg("Nu poti raporta pe Cumulat firma !", "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    return true;
}

void CurataManevra()
{
    ClearMan();
}

void CurataCursor()
{
    qlvtools::CallProc("PKG_GENNP.CLEARCRS", {});
}

void CurataTemporare()
{
    qlvtools::CallProc("PKG_GENNP.CLEARTEMPS", {});
}

void CurataTot()
{
    CurataManevra();
    CurataCursor();
    CurataTemporare();
}

void ReleaseLockedRecPP()
{
    qlvtools::CallProc("PKG_PREDARIPLUS.PP_RELEASE", {g_UserID()});
}
} // namespace GenNotePredare

namespace ProdRaportare
{
void DoGenNotePredare(TObject *Sender, bool aMentenantaUtilaj, int64_t)
{
    const auto *actiune = dynamic_cast<TComponent *>(Sender);
    // A null Sender, or one that is not a component, counts as tag 0, so the flag alone then picks
    // production or maintenance.
    const auto mod = GenNotePredare::ModDinTag(actiune ? actiune->Tag() : 0, aMentenantaUtilaj);
    if (!GenNotePredare::PoateDeschide(mod, g_Subunitate()))
        return;
    // Stand-in: production completion reporting: the reporting window (TEGenNotePredare) is not built
}
} // namespace ProdRaportare
