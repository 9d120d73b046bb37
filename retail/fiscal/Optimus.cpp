// The Optimus register through its driver program "Tangodrv.exe": the receipt's "q;" records in "Data_In.txt" of
// the program folder, printed when the driver leaves an empty "Error.txt" there.
#include "retail/fiscal/EmulDRV.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Dialogs.h"

#include <cfenv>
#include <cmath>

namespace
{
// No decimals reach the driver, so callers scale first: quantities by 1000 and percentages by 100.
String IntregOptimus(double v)
{
    return FormatFloat("0", v);
}

// To the nearest whole number, a half to the even neighbour
double RotunjitParOptimus(double v)
{
    // The thread's rounding mode is restored after the one call that needs it. 2.5 gives 2 and 3.5
    // gives 4.
    const int mod = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(mod);
    return r;
}

// Code 0 gives Z and 1 to 6 give A to F, so 3 gives C. Any other code falls back to A.
String LiteraTVAOptimus(int Cod)
{
    const int16_t c = int16_t(Cod);
    if (c == 0)
        return "Z";
    return String(QChar(u'A' + (c >= 1 && c <= 6 ? c - 1 : 0)));
}
} // namespace

// Composes the request in memory, saves it in the program folder, clears old answers, runs the
// driver and waits for it, then judges the new answer. The order matters: clearing after the run
// would delete the answer being waited for.
bool TEmulare::ScrieBonOptimusLaCasa()
{
    const String folder = ProgramFolder();
    const String driver = FindFileAnyCase(folder, "Tangodrv.exe");
    if (driver.isEmpty())
    {
        MultiLangMsgDlg("Nu gasesc fisierul driver (TANGODRV) !!!", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    TStringList r;
    const String fisier = folder + "Data_In.txt";
    // With no articles an empty request is saved and the driver is not started, yet the result is
    // true.
    if (ListaArticole->Count() == 0)
    {
        r.SaveToFile(fisier, TEncoding::ANSI());
        return true;
    }
    for (int i = 0; i < ListaArticole->Count(); ++i)
    {
        const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
        // A semicolon in the name would shift the fields after it and a line break would split the
        // record, so they go before the cut to 18 characters.
        const String nume = Copy(ClearChars({u'\r', u'\n', u';'}, ListaArticole->Strings(i)), 1, 18);
        r.Add("q;1;" + nume + ";" + LiteraTVAOptimus(a.ProcTVA_DEP) + ";" + IntregOptimus(PretDenominat(a.PretArt)) + ";" +
              IntregOptimus(QlvRound(a.Cant, 3) * 1000) + ";" + IntregOptimus(PretDenominat(a.PretArt) * a.Cant) + ";;");
        // A percentage takes precedence over a price difference, so a line gets at most one
        // discount record. 12.5 percent is sent as 1250.
        if (a.Discount != 0)
            r.Add("q;5;" + IntregOptimus(a.Discount * 100) + ";;;;;;");
        else if (a.PretArt != a.Pret)
            r.Add("q;7;" + IntregOptimus(PretDenominat(RotunjitParOptimus(std::fabs(a.PretArt - a.Pret) * a.Cant))) + ";;;;;;");
    }
    if (!TextNefiscal.isEmpty())
        r.Add("q;E;" + Copy(TextNefiscal, 1, 18) + ";;");
    // A copy, so the caller's payment object is not changed. Without one of this type the
    // default-built values are used.
    TModPlataOPTIMUS p;
    if (const auto *m = dynamic_cast<const TModPlataOPTIMUS *>(ModPlata))
        p = *m;
    const String total = IntregOptimus(PretDenominat(ValoareBon));
    // The sum is rounded to two decimals so that a tiny floating point remainder does not count as
    // a payment. Without other payments the total is repeated as the cash amount.
    if (QlvRound(p.CEC + p.CARD + p.CREDIT, 2) == 0)
        r.Add("q;4;" + total + ";" + total + ";0;0;0;0;");
    else
        r.Add("q;4;" + total + ";" + IntregOptimus(PretDenominat(QlvRound(ValoareBon - p.CEC - p.CARD - p.CREDIT, 2))) + ";" +
              IntregOptimus(PretDenominat(p.CEC)) + ";" + IntregOptimus(PretDenominat(p.CREDIT)) + ";" +
              IntregOptimus(PretDenominat(p.CARD)) + ";0;");
    r.SaveToFile(fisier, TEncoding::ANSI());

    // an answer of an earlier receipt is never taken for this one, and a driver that did not run printed nothing
    TStringList vechi;
    FindFiles(folder, "Error.txt", vechi);
    for (int i = 0; i < vechi.Count(); ++i)
        DeleteFile(folder + vechi.Strings(i));
    // The driver is started with its own folder as current directory. The old one is restored
    // before rc is looked at, so a failed start restores it too.
    const String anterior = GetCurrentDir();
    SetCurrentDir(folder);
    const int rc = WinExecAndWait("\"" + driver + "\" CP=" + IntToStr(IndexPort), 1);
    SetCurrentDir(anterior);
    if (rc == -1)
        return false;
    const String raspuns = FindFileAnyCase(folder, "Error.txt");
    return !raspuns.isEmpty() && FileSize(raspuns) == 0;
}
