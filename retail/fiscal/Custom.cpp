// The Custom printers through the FiscalNET driver's work folder: the request of "^"-separated records in
// "Bonuri\Bon_<user>.TXT", the answer in "Raspuns\Bon_<user>.txt" ("BONOK=1", else the driver's text on line 2).
#include "retail/fiscal/DriverFiles.h"
#include "retail/fiscal/EmulDRV.h"

#include "framework/data/QlvSQLConnection.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Threads.h"

#include <cmath>

namespace
{
// Writes one operation as a request file for the driver and turns the answer file into a result.
// ScrieBonCustom checks the folders, removes the former answer, builds the records for
// TipOperatie, saves them and waits for an answer of the same base name. Amounts go as whole
// hundredths, and texts lose the characters that would split a record. On failure MesajEroare
// holds the text of the failed check or the driver's own; it is empty when no answer could be
// read.
String SuteCustom(double v)
{
    return FormatFloat("0", v * 100);
}

// A text inside a record: neither the separator nor a line break may split it
String CampCustom(const String &Text)
{
    return ClearChars({u'\r', u'\n', u'^'}, Text);
}
} // namespace

bool TEmulare::ScrieBonCustom(String &MesajEroare)
{
    if (KonstDirDriver.isEmpty())
    {
        MesajEroare = " Nu ai definit in constante calea catre driver-ul FiscalNET !!";
        return false;
    }
    const String baza = IncludeTrailingPathDelimiter(platform::ToNativePath(KonstDirDriver));
    if (!DirectoryExists(baza))
    {
        MesajEroare = " Calea catre directorul de lucru al driver-ului FiscalNET NU EXISTA !!";
        return false;
    }
    const String bonuri = platform::ToNativePath(baza + "Bonuri"), raspunsuri = platform::ToNativePath(baza + "Raspuns");
    if (!DirectoryExists(bonuri))
    {
        MesajEroare = " Calea catre directorul  de procesare bonuri al driver-ului FiscalNET NU EXISTA !!";
        return false;
    }
    if (!DirectoryExists(raspunsuri))
    {
        MesajEroare = " Calea catre directorul de raspuns bonuri al driver-ului FiscalNET NU EXISTA !!";
        return false;
    }
    const String nume = "Bon_" + IntToStr(g_UserID());
    const String dirRaspuns = IncludeTrailingPathDelimiter(raspunsuri);
    {
        // The answer's name depends only on the user, so one left from the previous request would
        // be taken for the new one.
        const String vechi = FindFileAnyCase(dirRaspuns, nume + ".txt");
        if (!vechi.isEmpty() && CanOpenFile(vechi))
            DeleteFile(vechi);
    }

    TStringList r;
    switch (TipOperatie)
    {
    case 0:
    {
        if (!Trim(TextNefiscal).isEmpty())
            r.Add("CF^" + CampCustom(TextNefiscal));
        if (FacturaSimplificata)
            r.Add("TL^FACTURA SIMPLIFICATA");
        for (int i = 0; i < ListaArticole->Count(); ++i)
        {
            const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
            const bool retur = a.Cant < 0;
            // A quantity of 1.5 kg at 4.20 in department 2 gives "S^name^420^1500^kg^2^1": the
            // price in hundredths, the quantity in thousandths. A return is marked by VS, so its
            // quantity goes unsigned.
            r.Add(String(retur ? "VS^" : "S^") + CampCustom(CurataCaractereDude(Copy(ListaArticole->Strings(i), 1, 72))) +
                  "^" + SuteCustom(a.PretArt) + "^" + FormatFloat("0", std::fabs(a.Cant) * 1000) + "^" + CampCustom(a.DenUM) +
                  "^" + IntToStr(a.ProcTVA_DEP) + "^1");
            // A returned line gets no discount record.
            if (retur)
                continue;
            // Discount is sent in hundredths, so 12.5 gives "DP^1250". Without it, a price lowered
            // from 10 to 8 for 3 pieces gives "DV^600", the reduction of the whole line.
            if (a.Discount != 0)
                r.Add("DP^" + FormatFloat("0", std::fabs(a.Discount * 100)));
            else if (a.PretArt > a.Pret)
                r.Add("DV^" + SuteCustom((a.PretArt - a.Pret) * a.Cant));
        }
        TModPlataCustom p;
        if (const auto *m = dynamic_cast<const TModPlataCustom *>(ModPlata))
            p = *m;
        // The order fixes the payment code: the first entry is 2 and the last is 9, while 1 is
        // kept for cash. Moving an entry would book its amount under another means of payment.
        const double altele[] = {p.Card,    p.Credit,       p.TichetMasa,      p.TichetValoric,
                                 p.Voucher, p.PlataModerna, p.AlteModalitati1, p.AlteModalitati2};
        // Cash is what the other means leave: a total of 100 with Card 30 gives "P^1^7000" and
        // "P^2^3000".
        double numerar = ValoareBon;
        for (const double v : altele)
            numerar -= v;
        if (numerar != 0)
            r.Add("P^1^" + SuteCustom(numerar));
        for (int i = 0; i < 8; ++i)
            if (altele[i] != 0)
                r.Add("P^" + IntToStr(i + 2) + "^" + SuteCustom(altele[i]));
        if (ListIDBon && !IDBon.isEmpty())
            r.Add("TL^" + CampCustom(IDBon));
        break;
    }
    case 10:
    // The letter carries the direction, so the amount goes unsigned.
    case 20: r.Add(String(TipOperatie == 10 ? "I^" : "O^") + FormatFloat("0", std::fabs(ValoareBon * 100))); break;
    case 30:
    case 40: r.Add(TipOperatie == 30 ? "X^" : "Z^"); break;
    default: return false;
    }
    r.SaveToFile(IncludeTrailingPathDelimiter(bonuri) + nume + ".TXT", TEncoding::ANSI());
    if (TipOperatie == 0)
        Sleep(500);

    MesajEroare = String();
    AsteaptaFisierele(dirRaspuns, {nume + ".txt"}, 60, 1);
    const String raspuns = FindFileAnyCase(dirRaspuns, nume + ".txt");
    if (raspuns.isEmpty() || !CanOpenFile(raspuns))
        return false;
    TStringList linii;
    linii.LoadFromFile(raspuns, TEncoding::ANSI());
    // The whole first line must match, in either letter case; an empty answer counts as a failure.
    if (linii.Count() > 0 && UpperCase(linii.Strings(0)) == "BONOK=1")
        return true;
    if (linii.Count() >= 2)
        MesajEroare = linii.Strings(1);
    return false;
}
