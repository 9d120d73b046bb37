// The Tremol registers through their drivers' folder: TremolPrint's ";" records answered in "ERROR_<user>.TXT"
// ("0" on its first line), ServerTremol's records of fields between vertical bars answered in
// "BON_<user>.raspuns" ("OK"); a receipt, a cash movement or a report as TipOperatie asks.
#include "retail/fiscal/DriverFiles.h"
#include "retail/fiscal/EmulDRV.h"

#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Threads.h"

#include <cmath>

namespace
{
String NumarTremol(const char *Format, double v)
{
    return StringReplace(FormatFloat(Format, v), ",", ".", {rfReplaceAll});
}

// What differs between the two drivers
struct TDriverTremol
{
    bool Server;
    const char *MesajFaraCale, *MesajCaleLipsa;
};

const TDriverTremol kTremolPrint = {false, " Nu ai definit in constante calea catre driver-ul TremolPrint !!",
                                    " Calea catre driver-ul TremolPrint definita in constante NU EXISTA !!"};
const TDriverTremol kServerTremol = {true, " Nu ai definit in constante calea catre driver-ul ServerTremol !!",
                                     " Calea catre driver-ul ServerTremol definita in constante NU EXISTA !!"};

bool ScrieBonTremol(TEmulare &e, const TDriverTremol &d, String &MesajEroare)
{
    if (e.KonstDirDriver.isEmpty())
    {
        MesajEroare = d.MesajFaraCale;
        return false;
    }
    if (!DirectoryExists(platform::ToNativePath(e.KonstDirDriver)))
    {
        MesajEroare = d.MesajCaleLipsa;
        return false;
    }
    e.KonstDirDriver = IncludeTrailingPathDelimiter(e.KonstDirDriver);
    const String folder = IncludeTrailingPathDelimiter(platform::ToNativePath(e.KonstDirDriver));
    const String sep = d.Server ? "|" : ";";
    // a field never holds its record's separator nor a line break
    auto camp = [&d](const String &t) { return ClearChars({u'\r', u'\n', d.Server ? u'|' : u';'}, t); };

    TStringList r;
    switch (e.TipOperatie)
    {
    case 10: r.Add(d.Server ? "+|" + NumarTremol("0.00", e.ValoareBon) + "|" : "59;" + NumarTremol("0.00", e.ValoareBon)); break;
    case 20:
        r.Add(d.Server ? "-|" + NumarTremol("0.00", e.ValoareBon) + "|" : "59;-" + NumarTremol("0.00", std::fabs(e.ValoareBon)));
        break;
    case 30:
    case 40:
    {
        const char *raport = e.TipOperatie == 30 ? "X" : "Z";
        r.Add(d.Server ? String(raport) : "60;" + String(raport));
        break;
    }
    default:
    {
        if (e.ListaArticole->Count() == 0)
            return false;
        if (!d.Server)
            r.Add("10");
        else if (!e.TextNefiscal.isEmpty())
            r.Add("C|" + camp(e.TextNefiscal) + "|");
        for (int i = 0; i < e.ListaArticole->Count(); ++i)
        {
            const auto &a = *static_cast<const TInfoArt *>(e.ListaArticole->Objects(i));
            double proc = 0, dif = 0;
            const bool redus = (a.PretArt > a.Pret && a.PretArt != 0) || a.Discount != 0;
            if (redus && a.Discount != 0)
                proc = a.Discount;
            else if (redus)
                dif = (a.PretArt - a.Pret) * a.Cant;
            const String nume = camp(ClearChars({u';'}, e.ListaArticole->Strings(i)));
            const String pret = NumarTremol("0.00", e.PretDenominat(a.PretArt));
            if (d.Server)
            {
                String reducere = "0|0";
                if (dif != 0)
                    reducere = "-" + NumarTremol("0.##", std::fabs(dif)) + "|1";
                else if (redus)
                    reducere = "-" + NumarTremol("0.##", std::fabs(proc)) + "|0";
                r.Add("V|" + FillRight(Copy(nume, 1, 30) + "`" + Copy(camp(a.DenUM), 1, 3), 34, u' ') + "|" +
                      IntToStr(a.ProcTVA_DEP) + "|" + pret + "|" + NumarTremol("0.000", a.Cant) + "|" + reducere + "|0");
            }
            else
            {
                String reducere = "0;0";
                if (dif != 0)
                    reducere = "0;" + NumarTremol("0.##", dif);
                else if (redus)
                    reducere = NumarTremol("0.##", proc) + ";0";
                r.Add("11;" + Copy(nume, 1, 64) + ";" + camp(a.DenUM) + ";" + IntToStr(a.ProcTVA_DEP) + ";" + pret +
                      ";" + NumarTremol("0.###", a.Cant) + ";" + reducere);
            }
        }
        if (e.ValoareBon != 0)
        {
            TModPlataTremolPrint p;
            if (const auto *m = dynamic_cast<const TModPlataTremolPrint *>(e.ModPlata))
                p = *m;
            const double cash =
                e.ValoareBon - (p.Card + p.Tichete + p.Bonuri + p.Voucher + p.Credit + p.Moderne + p.Alteforme + p.Euro);
            const std::pair<double, int> plati[] = {{p.Card, 1},    {p.Tichete, 3}, {p.Bonuri, 4},
                                                    {p.Voucher, 5}, {p.Credit, 6},  {p.Moderne, 7},
                                                    {p.Alteforme, 8}, {p.Euro, 9},  {cash, 0}};
            for (const auto &[suma, cod] : plati)
                if (QlvRound(suma, 2) != 0)
                    r.Add(String(d.Server ? "P|" : "12;") + IntToStr(cod) + sep + NumarTremol("0.00", suma));
        }
        if (!d.Server)
        {
            if (!e.TextNefiscal.isEmpty())
                r.Add("16;" + ClearChars({u'\r', u'\n'}, e.TextNefiscal));
            r.Add("14");
        }
    }
    }

    const String utilizator = IntToStr(g_UserID());
    const String cerere = "BON_" + utilizator + ".TXT";
    const String raspuns = d.Server ? "BON_" + utilizator + ".raspuns" : "ERROR_" + utilizator + ".TXT";
    SetCurrentDir(folder);
    if (d.Server)
        StergeFisierele(folder, {cerere, raspuns});
    else
        StergeFisierele(folder, {raspuns});
    r.SaveToFile(folder + cerere, TEncoding::ANSI());
    Sleep(500);
    AsteaptaFisierele(folder, {raspuns}, d.Server ? 120 : 60, 0);
    const String gasit = FindFileAnyCase(folder, raspuns);
    if (gasit.isEmpty() || !PotDeschideRaspunsul(gasit))
        return false;
    TStringList linii;
    linii.LoadFromFile(gasit, TEncoding::ANSI());
    if (linii.Count() > 0 && linii.Strings(0) == (d.Server ? "OK" : "0"))
        return true;
    if (!d.Server && linii.Count() >= 2)
    {
        String text;
        for (int i = 1; i < linii.Count(); ++i)
            text += linii.Strings(i) + u'\r';
        MesajEroare = text;
    }
    return false;
}
} // namespace

bool TEmulare::ScrieBonTremolPrint(String &MesajEroare)
{
    return ScrieBonTremol(*this, kTremolPrint, MesajEroare);
}

bool TEmulare::ScrieBonServerTremol(String &MesajEroare)
{
    return ScrieBonTremol(*this, kServerTremol, MesajEroare);
}
