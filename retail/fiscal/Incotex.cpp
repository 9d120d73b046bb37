// The Incotex register through its driver's folders: the request of text commands dropped into "In", taken
// when the driver removes it, failed when it leaves an error file in "Err".
#include "retail/fiscal/EmulDRV.h"

#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/Forms.h"

#include <cfenv>
#include <cmath>

namespace scriereincotex
{
// A number with a decimal point, at most as many decimals as the pattern has
String Numar(const char *Format, double v)
{
    return StringReplace(FormatFloat(Format, v), String(FormatSettings().DecimalSeparator), ".", {});
}

double RotunjitPar(double v)
{
    const int mod = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(mod);
    return r;
}

// The driver folder's subfolder of that name, whatever its letter case on disk
String Subfolder(const String &Cale, const String &Nume)
{
    return platform::ToNativePath(Cale + Nume) + "/";
}
} // namespace scriereincotex

void ClearInfoBonAnterior(const String &DriverDir, const String &FileMask)
{
    TStringList nume;
    FindFiles(DriverDir, FileMask, nume);
    for (int i = 0; i < nume.Count(); ++i)
    {
        const String f = IncludeTrailingPathDelimiter(DriverDir) + nume.Strings(i);
        if (FileExists(f))
            DeleteFile(f); // one that cannot be deleted is left
    }
}

bool TEmulare::ScrieBonIncotex(String &Mesaj)
{
    using namespace scriereincotex;
    // an empty setting names no folder: nothing is written (the root would be taken for it)
    if (Trim(KonstDirDriver).isEmpty())
        return false;
    String cale = KonstDirDriver;
    if (!cale.endsWith(u'\\') && !cale.endsWith(u'/'))
        cale += u'\\';
    const String utilizator = IntToStr(g_UserID());
    for (const char *sub : {"In", "Out", "Err"})
        if (!DirectoryExists(platform::ToNativePath(cale + sub)))
            ForceDirectories(platform::ToNativePath(cale + sub));
    const String in = Subfolder(cale, "In"), out = Subfolder(cale, "out"), err = Subfolder(cale, "Err");
    const String masca = "BON_" + utilizator + "_*.TXT";
    ClearInfoBonAnterior(in, "BON_" + utilizator + ".TXT");
    ClearInfoBonAnterior(out, masca);
    ClearInfoBonAnterior(err, masca);

    TStringList r;
    for (int i = 0; i < ListaArticole->Count(); ++i)
    {
        const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
        const String nume = Copy(ClearChars({u'\r', u'\n', u';'}, ListaArticole->Strings(i)), 1, 30);
        r.Add("R_TRP \"" + nume + "\"" + Numar("0.###", QlvRound(a.Cant, 3)) + " " + a.DenUM + "* " +
              Numar("0.##", a.PretArt) + "V" + IntToStr(a.ProcTVA_DEP));
        if (a.PretArt > a.Pret && a.PretArt != 0)
        {
            if (a.Discount != 0)
                r.Add("R_DMP -" + Numar("0.##", std::fabs(a.Discount)));
            else
                r.Add("R_DMA -" + Numar("0.##", (a.PretArt - a.Pret) * a.Cant));
        }
    }
    TModPlataIncotex p;
    if (const auto *m = dynamic_cast<const TModPlataIncotex *>(ModPlata))
        p = *m;
    const double numerar = ValoareBon - (p.Card + p.CEC);
    if (QlvRound(numerar, 2) != 0)
        r.Add("R_PM1 " + Numar("0.##", numerar));
    if (QlvRound(p.Card, 2) != 0)
        r.Add("R_PM2 " + Numar("0.##", p.Card));
    if (RotunjitPar(p.CEC) != 0)
        r.Add("R_PM3 " + Numar("0.##", p.CEC));

    const String cerere = in + "BON_" + utilizator + ".TXT";
    r.SaveToFile(cerere, TEncoding::ANSI());
    Sleep(500);
    const int start = SecundeAzi();
    while (FileExists(cerere) && !_TimeOut(start, 60))
        Application->ProcessMessages();
    if (FileExists(cerere))
    {
        Mesaj = "Driver-ul nu a procesat bonul";
        return false;
    }
    TStringList erori;
    FindFiles(err, masca, erori);
    if (erori.Count() > 0)
    {
        Mesaj = "Eroare la listare bon";
        return false;
    }
    return true;
}
