// The Eltrade register through its ECRPrinter driver's folder: the receipt's records in "Quelvar_<user>.bon",
// printed when the driver leaves "Quelvar_<user>.rep", failed by "Quelvar_<user>.err".
#include "retail/fiscal/DriverFiles.h"
#include "retail/fiscal/EmulDRV.h"

#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Threads.h"

namespace
{
// Sells through the driver by exchanging files in its folder. The whole receipt is first built in
// memory as article lines, optional free text, payments and a closing record; then old files are
// removed, the new one is saved and the answer is awaited. The user number in the file names keeps
// the receipts of different users apart.
String SumaEltrade(double v)
{
    // Whatever decimal separator is set, a comma becomes a point: 12.5 is written "12.50".
    return StringReplace(FormatFloat("0.00", v), ",", ".", {rfReplaceAll});
}
} // namespace

bool TEmulare::ScrieBonEltrade(String &MesajEroare)
{
    if (KonstDirDriver.isEmpty())
    {
        MesajEroare = " Nu ai definit in constante calea catre driver-ul ECRPrinter !";
        return false;
    }
    if (!DirectoryExists(platform::ToNativePath(KonstDirDriver)))
    {
        MesajEroare = " Calea catre driver-ul ECRPrinter definita in constante NU EXISTA !";
        return false;
    }
    if (ListaArticole->Count() == 0)
        return false;
    const String folder = IncludeTrailingPathDelimiter(platform::ToNativePath(KonstDirDriver));

    TStringList r;
    for (int i = 0; i < ListaArticole->Count(); ++i)
    {
        const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
        // the record's own separator goes too: a name with "^" would shift the price into another field
        const String nume = Copy(ClearChars({u'\r', u'\n', u';', u'^'}, ListaArticole->Strings(i)), 1, 30);
        r.Add("%" + IntToStr(i + 1) + "^" + nume + "^" +
              FormatFloat("0", PretDenominat(a.Discount != 0 ? a.PretArt : a.Pret)) + "^" +
              FormatFloat("0", QlvRound(a.Cant * 1000, 3)) + "^" + IntToStr(a.ProcTVA_DEP) + "^");
        // The percent goes in hundredths: 10 becomes "#S-1000".
        if (a.Discount != 0)
            r.Add("#S-" + StringReplace(FormatFloat("0", a.Discount * 100), ",", ".", {rfReplaceAll}));
    }
    if (!TextNefiscal.isEmpty())
        r.Add(":" + ClearChars({u'\r', u'\n'}, TextNefiscal));
    // Stays all zero when ModPlata is null or another model's record, so only "#E1" is then
    // written.
    TModPlataEltrade p;
    if (const auto *m = dynamic_cast<const TModPlataEltrade *>(ModPlata))
        p = *m;
    // Rounding first keeps a remnant such as 0.004 from producing a zero payment.
    if (QlvRound(p.Cec, 2) != 0)
        r.Add("#E2" + SumaEltrade(p.Cec));
    if (QlvRound(p.Card, 2) != 0)
        r.Add("#E3" + SumaEltrade(p.Card));
    if (QlvRound(p.Tichet, 2) != 0)
        r.Add("#E4" + SumaEltrade(p.Tichet));
    r.Add("#E1");

    const String baza = "Quelvar_" + IntToStr(g_UserID());
    SetCurrentDir(folder);
    // Must come before the save: a ".rep" left from an earlier receipt would be taken for this
    // one's success.
    StergeFisierele(folder, {baza + ".bon", baza + ".err", baza + ".rep"});
    r.SaveToFile(folder + baza + ".bon", TEncoding::ANSI());
    Sleep(500);
    AsteaptaFisierele(folder, {baza + ".rep", baza + ".err"}, 120, 0);
    return !FindFileAnyCase(folder, baza + ".rep").isEmpty();
}
