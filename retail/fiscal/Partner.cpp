// The Partner and Partner 600 registers through their drivers' folders: the receipt composed in the program
// folder, copied into the driver's folder in one step, and judged by the driver's answer file.
#include "retail/fiscal/DriverFiles.h"
#include "retail/fiscal/EmulDRV.h"

#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/cContCon.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/Dialogs.h"

#include <cmath>

namespace
{
// Separators are removed before the cut, so the 22 characters are all ones that will be sent.
String NumePartner(const String &Text)
{
    return Copy(ClearChars({u'\r', u'\n', u';'}, Text), 1, 22);
}

// The line's price and its value discount (0 when none), as both models judge them
double PretPartner(const TInfoArt &a, double &Valoare)
{
    // The output is set on every path. List price 10, price 8 and quantity 3 return 10 with a
    // value discount of 6. With a percentage the list price is returned and the caller adds the
    // percentage. A list price not above the price returns the price with no discount.
    Valoare = 0;
    if (a.Discount != 0)
        return a.PretArt;
    if (a.PretArt > a.Pret)
    {
        Valoare = (a.PretArt - a.Pret) * a.Cant;
        return a.PretArt;
    }
    return a.Pret;
}

// The request as written in the program folder, copied line by line
void CopiazaPartner(const String &Sursa, const String &Destinatie)
{
    TStringList l;
    l.LoadFromFile(Sursa, TEncoding::ANSI());
    l.SaveToFile(Destinatie, TEncoding::ANSI());
}

// The first line of an answer that could be opened; false when it has none
bool PrimaLiniePartner(const String &Fisier, String &Linie)
{
    // An empty answer leaves Linie untouched and returns false, which both callers treat as a
    // receipt not printed.
    TStringList l;
    l.LoadFromFile(Fisier, TEncoding::ANSI());
    if (l.Count() == 0)
        return false;
    Linie = l.Strings(0);
    return true;
}
} // namespace

// Checks the driver folder, removes the previous request and answer, composes the receipt locally,
// copies it to the driver and waits for the log. Only the second field of the log's first line
// decides the result, so a time-out and an unreadable answer both end as false.
bool TEmulare::ScrieBonPartner()
{
    auto mesaj = [](const char *t) { MultiLangMsgDlg(t, String(), mtInformation, taCenter, {mbOK}, mbOK, 0); };
    if (KonstDirDriver.isEmpty())
    {
        mesaj(" Nu ai definit in constante calea catre driver-ul casei !!");
        return false;
    }
    if (!DirectoryExists(platform::ToNativePath(KonstDirDriver)))
    {
        mesaj("Calea catre driver definita in constante NU EXISTA !!");
        return false;
    }
    const String folder = IncludeTrailingPathDelimiter(platform::ToNativePath(KonstDirDriver));
    const String nume = "Quelvar_" + IntToStr(g_UserID()) + ".bon";
    // The log is recognised by its name alone, so one left by an earlier receipt has to go before
    // the new request is copied. The user's number in the name keeps users who share the folder
    // apart.
    StergeFisierele(folder, {nume, nume + ".log"});
    const String local = ProgramFolder() + nume;
    TStringList r;
    // An empty list leaves an empty file in the program folder only. The driver gets nothing and
    // the result is true.
    if (ListaArticole->Count() == 0)
    {
        r.SaveToFile(local, TEncoding::ANSI());
        return true;
    }
    for (int i = 0; i < ListaArticole->Count(); ++i)
    {
        const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
        double valoare = 0;
        const double pret = PretPartner(a, valoare);
        r.Add("S;" + IntToStr(a.Art) + ";" + NumePartner(ListaArticole->Strings(i)) + ";" + FormatFloat("0.00", pret) +
              ";" + FormatFloat("0.000", QlvRound(a.Cant, 3)) + ";1;1;" + IntToStr(uint8_t(a.ProcTVA_DEP)) + ";;");
        // A full discount is sent as a value, not as a percentage: list price 5 and quantity 2
        // with 100 percent give "D;0;10.00;". Other percentages use "D;2", and a price difference
        // from PretPartner uses "D;0".
        if (a.Discount != 0 && a.Discount != 100)
            r.Add("D;2;" + FormatFloat("0.00", a.Discount) + ";");
        else if (a.Discount == 100)
            r.Add("D;0;" + FormatFloat("0.00", a.PretArt * a.Cant) + ";");
        else if (valoare != 0)
            r.Add("D;0;" + FormatFloat("0.00", valoare) + ";");
    }
    TModPlataPartner p;
    if (const auto *m = dynamic_cast<const TModPlataPartner *>(ModPlata))
        p = *m;
    if (p.CEC != 0)
        r.Add("T;2;" + FormatFloat("0.00", p.CEC) + ";;");
    if (p.CREDIT != 0)
        r.Add("T;3;" + FormatFloat("0.00", p.CREDIT) + ";;");
    // Cash is the rest after the other means: 50 with 20 on CEC leaves 30 and gives "T;1;30.00;;".
    const double numerar = ValoareBon - p.CEC - p.CREDIT;
    if (QlvRound(numerar, 2) != 0)
        r.Add("T;1;" + FormatFloat("0.00", numerar) + ";;");
    else if (p.CEC + p.CREDIT == 0)
        r.Add("T;;;;");
    r.SaveToFile(local, TEncoding::ANSI());

    // The driver's folder gets the request only after the local file is complete, so a failure
    // while composing puts nothing there.
    CopiazaPartner(local, folder + nume);
    // the driver's answer, opened within 15 seconds
    const int start = SecundeAzi();
    String raspuns;
    for (;;)
    {
        // The name is spelled in capitals here but in mixed case above, so the search has to
        // ignore case.
        raspuns = FindFileAnyCase(folder, "QUELVAR_" + IntToStr(g_UserID()) + ".BON.LOG");
        if (!raspuns.isEmpty())
        {
            try
            {
                // The stream only tests that the file can be opened. It is destroyed when break
                // leaves the block, so it no longer holds the file when the answer is read below.
                TFileStream f(raspuns, fmOpenRead);
                break;
            }
            catch (const std::exception &)
            {
                // still held by the driver: tried again until the time is up
            }
        }
        // Checked on every pass, whether the log is absent or present but still held, so neither
        // case can keep the loop going.
        if (_TimeOut(start, 15))
            return false;
        Sleep(1);
    }
    String linie;
    if (!PrimaLiniePartner(raspuns, linie))
        return false;
    TStringList bucati;
    emuldrv::SpargeLinie(linie, u';', &bucati);
    // At least two fields are needed before the second is read. The comparison ignores case, so
    // "0x0" and "0X0" both mean success.
    return bucati.Count() >= 2 && UpperCase(bucati.Strings(1)) == "0X0";
}

// Works like ScrieBonPartner, but hands its messages back in MesajEroare, keeps a dated copy of
// each request and uses fixed file names in the "Bonuri" subfolder. Failures from the driver's
// answer return false without setting a message.
bool TEmulare::ScrieBonPartner600(String &MesajEroare)
{
    // Without the constants object the setting is false, which selects amounts with decimals.
    PartnerDenominat = KConst && KConst->GetConstObj("PartnerDenominat", true)->AsInteger() == 1;
    if (KonstDirDriver.isEmpty())
    {
        MesajEroare = " Nu ai definit in constante calea catre driver-ul casei !!";
        return false;
    }
    if (!DirectoryExists(platform::ToNativePath(KonstDirDriver)))
    {
        MesajEroare = "Calea catre driver definita in constante NU EXISTA !!";
        return false;
    }
    // The delimiter is added to the member itself, so later users of KonstDirDriver see the
    // extended path.
    if (!KonstDirDriver.endsWith(u'\\') && !KonstDirDriver.endsWith(u'/'))
        KonstDirDriver += u'\\';
    const String folder = IncludeTrailingPathDelimiter(platform::ToNativePath(KonstDirDriver));
    // Only the subfolders are created here; the driver folder itself had to exist above.
    for (const char *f : {"Bonuri", "Bonuri\\History"})
        if (!DirectoryExists(platform::ToNativePath(folder + f)))
            ForceDirectories(platform::ToNativePath(folder + f));
    const String bonuri = IncludeTrailingPathDelimiter(platform::ToNativePath(folder + "Bonuri"));
    // The answer has a fixed name, so an old one must be gone before the new request is copied or
    // it could be read as the result of this receipt.
    StergeFisierele(folder, {"CashFile.inp", "Erori.log"});
    StergeFisierele(bonuri, {"CashFile.inp", "BonOK.txt"});

    const String local = ProgramFolder() + "CashFile.inp";
    TStringList r;
    if (ListaArticole->Count() == 0)
    {
        r.SaveToFile(local, TEncoding::ANSI());
        return true;
    }
    const bool denominat = PartnerDenominat;
    // Amounts are sent either as whole hundredths or with two decimals: 12.5 becomes "1250" or
    // "12.50".
    auto suma = [denominat](double v) { return denominat ? FormatFloat("0", v * 100) : FormatFloat("0.00", v); };
    for (int i = 0; i < ListaArticole->Count(); ++i)
    {
        const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
        const bool retur = a.Cant < 0;
        double valoare = 0;
        // A return is sent at list price as a "VS" record, with its quantity made positive.
        // PretPartner is not called, so valoare stays 0.
        const double pret = retur ? a.PretArt : PretPartner(a, valoare);
        const double cant = std::fabs(a.Cant);
        // The quantity follows the same switch as the amounts but in thousandths: 1.5 becomes
        // "1500" or "1.500".
        r.Add(String(retur ? "VS;" : "S;") + NumePartner(ListaArticole->Strings(i)) + ";" +
              (denominat ? FormatFloat("0", cant * 1000) : FormatFloat("0.000", cant)) + ";" + suma(pret) + ";" +
              IntToStr(uint8_t(a.ProcTVA_DEP)));
        // Discount records belong to sales only; a return goes straight on to the next article.
        if (retur)
            continue;
        // "D" carries a percentage, here also scaled by 100 when denominated, and "DV" carries an
        // amount. A 100 percent discount is sent as the value of the whole line.
        if (a.Discount != 0 && a.Discount != 100)
            r.Add("D;" + (denominat ? FormatFloat("0", a.Discount * 100) : FormatFloat("0.00", a.Discount)) + ";");
        else if (a.Discount == 100)
            r.Add("DV;" + suma(a.PretArt * a.Cant) + ";");
        else if (valoare != 0)
            r.Add("DV;" + suma(valoare) + ";");
    }
    if (!TextNefiscal.isEmpty())
        r.Add("T;" + TextNefiscal + ";3");
    TModPlataPartner600 p;
    if (const auto *m = dynamic_cast<const TModPlataPartner600 *>(ModPlata))
        p = *m;
    if (p.Card != 0)
        r.Add("P;2;" + suma(p.Card) + ";;");
    if (p.Tichet != 0)
        r.Add("P;3;" + suma(p.Tichet) + ";;");
    // The remainder is cash. When it rounds to zero there is no cash record, so a receipt paid
    // fully by card has just its "P;2" line.
    const double numerar = ValoareBon - p.Card - p.Tichet;
    if (QlvRound(numerar, 2) != 0)
        r.Add("P;1;" + suma(numerar) + ";;");
    r.SaveToFile(local, TEncoding::ANSI());

    CopiazaPartner(local, bonuri + "CashFile.inp");
    // The dated copy is a record of what was sent and is not read back here.
    CopiazaPartner(local, IncludeTrailingPathDelimiter(platform::ToNativePath(folder + "Bonuri\\History")) + "Bon_" +
                       FormatDateTime("dd_mm_yyyy_hh_nn_ss", Now()) + ".txt");
    // The wait's own result is not used. The lookup after it decides whether there is an answer.
    AsteaptaFisierele(bonuri, {"BonOk.txt"}, 60, 1);
    const String raspuns = FindFileAnyCase(bonuri, "BonOk.txt");
    String linie;
    if (raspuns.isEmpty() || !CanOpenFile(raspuns) || !PrimaLiniePartner(raspuns, linie))
        return false;
    // The whole first line has to match apart from case, spaces around the equals sign included.
    return UpperCase(linie) == "BONOK = 1";
}
