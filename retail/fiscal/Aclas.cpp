// The Aclas register: the operation's ";" records in "BON_<user>.TXT", handed to "Aclas.exe" of the program
// folder (its exit code decides) or, with the resident driver, dropped into the driver's folder and answered by
// "BON_<user>.OK" or "BON_<user>.ERR".
#include "retail/fiscal/DriverFiles.h"
#include "retail/fiscal/EmulDRV.h"

#include "framework/controls/QlvCtrl32Global.h"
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
// Turns the current operation into semicolon-separated text records and passes them to the
// register's driver, returning success as a bool and failure text through MesajEroare.
// ScrieBonAclas, IntroduExtrageNumerarAclas and ScrieRaportAclas differ in the records they build,
// and all hand them to PredaAclas, which picks the delivery by DriverAclasRezident. The direct way
// runs the program and judges its exit code; the resident way waits for an answer file. Numbers
// pass through NumarAclas, which puts a point where the program's number format gives a comma.
String NumarAclas(const char *Format, double v)
{
    return StringReplace(FormatFloat(Format, v), ",", ".", {rfReplaceAll});
}

// The records handed to the driver the register's way
bool PredaAclas(TEmulare &e, TStrings &r, String &MesajEroare)
{
    const String cerere = "BON_" + IntToStr(g_UserID());
    if (e.DriverAclasRezident)
    {
        const String folder = IncludeTrailingPathDelimiter(platform::ToNativePath(e.KonstDirDriver));
        // Answers to an earlier request bear the same names, so they must go before the new
        // request is written; a stale one would end the wait at once.
        StergeFisierele(folder, {cerere + ".OK", cerere + ".ERR"});
        r.SaveToFile(folder + cerere + ".TXT", TEncoding::ANSI());
        return e.ListareLaAclasRez(folder + cerere + ".OK", folder + cerere + ".ERR", MesajEroare);
    }
    const String driver = FindFileAnyCase(ProgramFolder(), "Aclas.exe");
    if (driver.isEmpty())
    {
        MesajEroare = "Nu gasesc fisierul driver (Aclas.exe) !!!";
        return false;
    }
    const String fisier = ProgramFolder() + cerere + ".TXT";
    r.SaveToFile(fisier, TEncoding::ANSI());
    return e.ListareLaAclas(driver, fisier, MesajEroare);
}
} // namespace

bool TEmulare::ListareLaAclas(const String &Driver, const String &Fisier, String &MesajEroare)
{
    MesajEroare = String();
    // Both paths are quoted because they may hold blanks. The port follows as one word, so
    // IndexPort 3 gives COM3.
    const int rc = WinExecAndWait("\"" + Driver + "\" \"" + Fisier + "\" COM" + IntToStr(IndexPort), 1);
    if (rc == 0)
        return true;
    MesajEroare = "Eroare " + IntToStr(rc);
    return false;
}

bool TEmulare::ListareLaAclasRez(const String &OkFileName, const String &ErrFileName, String &MesajEroare)
{
    const String folder = ExtractFilePath(OkFileName);
    AsteaptaFisierele(folder, {ExtractFileName(OkFileName), ExtractFileName(ErrFileName)}, 60, 0);
    // The OK file is looked for first and wins if both exist. With neither file the result is
    // false and MesajEroare stays as the caller passed it.
    if (!FindFileAnyCase(folder, ExtractFileName(OkFileName)).isEmpty())
        return true;
    const String eroare = FindFileAnyCase(folder, ExtractFileName(ErrFileName));
    if (eroare.isEmpty())
        return false;
    const int start = SecundeAzi();
    for (;;)
    {
        try
        {
            TStringList l;
            l.LoadFromFile(eroare, TEncoding::ANSI());
            if (l.Count() > 0)
            {
                String text;
                for (int i = 0; i < l.Count(); ++i)
                    text += l.Strings(i) + "\r\n";
                MesajEroare = text;
            }
            return false;
        }
        catch (const std::exception &)
        {
            // still held by the driver: read again until the time is up
        }
        if (_TimeOut(start, 5))
            return false;
        Sleep(1);
    }
}

bool TEmulare::ScrieBonAclas(String &MesajEroare)
{
    // An empty receipt counts as printed and nothing is sent.
    if (ListaArticole->Count() == 0)
        return true;
    TStringList r;
    int reduse = 0;
    for (int i = 0; i < ListaArticole->Count(); ++i)
    {
        const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
        int16_t dep = int16_t(a.ProcTVA_DEP);
        // Departments run from 1 to 8; 0 or 9 both become 1.
        if (dep < 1 || dep > 8)
            dep = 1;
        // Two pieces of "Apa" at 5 in department 1 give "S;Apa;2.000;5.00;;1". The separators are
        // cleared before the cut, so they take none of the 18 characters. A return is marked by V,
        // and its quantity goes without a sign.
        r.Add(String(a.Cant < 0 ? "V;" : "S;") + Copy(ClearChars({u'\r', u'\n', u';'}, ListaArticole->Strings(i)), 1, 18) +
              ";" + NumarAclas("0.000", std::fabs(a.Cant)) + ";" + NumarAclas("0.00", a.PretArt) + ";;" + IntToStr(dep));
        // Discount has precedence over a price difference. Without it, PretArt 10, Pret 8 and
        // quantity 3 give "D;-6.00;1", the reduction of the whole line.
        if (a.Discount != 0)
            r.Add("D;-" + NumarAclas("0.00", std::fabs(a.Discount)) + ";0");
        else if (a.PretArt != a.Pret)
            r.Add("D;-" + NumarAclas("0.00", std::fabs(a.PretArt - a.Pret) * a.Cant) + ";1");
        else
            continue;
        ++reduse;
    }
    // One "C;" goes to the front for each reduced line, so two reduced lines make the file begin
    // with two of them.
    for (int i = 0; i < reduse; ++i)
        r.Insert(0, "C;");
    TModPlataAclas p;
    if (const auto *m = dynamic_cast<const TModPlataAclas *>(ModPlata))
        p = *m;
    if (QlvRound(p.BonMasa + p.Card, 2) != 0)
    {
        // Cash is what the other means leave: 50 with BonMasa 20 and Card 10 gives 20. The
        // rounding keeps a floating-point residue from becoming a payment record.
        const double numerar = QlvRound(ValoareBon - p.BonMasa - p.Card, 2);
        if (numerar != 0)
            r.Add("P;0;" + NumarAclas("0.00", numerar));
        if (p.BonMasa != 0)
            r.Add("P;1;" + NumarAclas("0.00", p.BonMasa));
        if (p.Card != 0)
            r.Add("P;2;" + NumarAclas("0.00", p.Card));
    }
    else
        r.Add("P;0;" + NumarAclas("0.00", ValoareBon));
    return PredaAclas(*this, r, MesajEroare);
}

bool TEmulare::IntroduExtrageNumerarAclas(const String &Semn, double Suma, String &MesajEroare)
{
    TStringList r;
    r.Add("R;" + Semn + ";" + NumarAclas("0.00", Suma));
    return PredaAclas(*this, r, MesajEroare);
}

bool TEmulare::ScrieRaportAclas(const String &Tip, String &MesajEroare)
{
    TStringList r;
    r.Add(Tip + ";");
    return PredaAclas(*this, r, MesajEroare);
}
