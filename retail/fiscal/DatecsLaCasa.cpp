// The Datecs register through its maker's driver programs: the request "CashFile.inp" of S, C, P, T and I records,
// the driver run by its kind, and the answer's confirmation and error lines.
#include "retail/fiscal/EmulDRV.h"

#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/os/Process.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

#include <cmath>
#include <set>

namespace scrieredatecs
{
// Prints through several driver programs that mostly share one record format. ScrieBonDatecsLaCasa
// chooses by TipDriverDATECS: codes 1, 2, 3 and 5 run a program of the program folder, the others
// get the request copied to the folder in KonstDirDriver. ScrieBonDatecsPos runs FPrint.exe when
// TipDriverDATECSPOS is 2, else DatRec.exe with two tables. An answer may come back in the request
// file itself, so the written lines are remembered and skipped when the OK and ER marks are
// counted; DatRec is judged by the first line of its own output file.
const char *const kCerere = "CashFile.inp";

void Informare(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

// FormatFloat follows the program's number format and may give a comma where the records need a
// point. The formats used with it have no thousands grouping, so the only comma is the decimal
// one.
String Punct(const String &s)
{
    return StringReplace(s, ",", ".", {rfReplaceAll});
}

// Turns the stored choice into a speed; any other value, an empty one included, gives 4800.
String Viteza(const String &Rata)
{
    if (Rata == "4")
        return "9600";
    if (Rata == "6")
        return "38400";
    if (Rata == "8")
        return "115200";
    return "4800";
}

// The maker's drivers announce their end by a window of their own title; no such window exists on this system, so
// the waits for it end by their time.
bool FereastraDeSfarsit(const String &)
{
    return false;
}

// The folder's file of that name whatever its letter case on disk; the name as written when absent
String InFolder(const String &Folder, const String &Nume)
{
    const String gasit = FindFileAnyCase(Folder, Nume);
    return gasit.isEmpty() ? Folder + Nume : gasit;
}
} // namespace scrieredatecs

bool TEmulare::ScrieBonDatecsLaCasa()
{
    using namespace scrieredatecs;
    const int cod = TipDriverDATECS;
    const bool program = cod == 1 || cod == 2 || cod == 3 || cod == 5;
    const String folderProgram = ProgramFolder();
    String folder;
    if (program)
    {
        // Indexed by the code itself, so the empty entries at 0 and 4 hold the places; they are
        // not read, as neither code sets program.
        const char *const drivere[] = {"", "CashFile.exe", "DatPrint.exe", "DosPrint.exe", "", "FPrint.exe"};
        folder = folderProgram;
        if (FindFileAnyCase(folder, drivere[cod]).isEmpty())
        {
            Informare(Format("Nu gasesc fisierul driver ( %s ) !!!", {String(drivere[cod])}));
            return false;
        }
    }
    else
    {
        if (KonstDirDriver.isEmpty())
        {
            Informare("Nu ai definit in constante calea catre driver-ul TEXTSELL !!");
            return false;
        }
        folder = platform::ToNativePath(KonstDirDriver);
        if (!DirectoryExists(folder))
        {
            Informare("Calea catre driver-ul TEXTSELL definita in constante NU EXISTA !!");
            return false;
        }
        // This changes the member, so the backslash stays for later uses of the path; the local
        // folder is completed separately in the system's own form.
        if (!KonstDirDriver.endsWith(u'\\'))
            KonstDirDriver += u'\\';
        folder = IncludeTrailingPathDelimiter(folder);
    }
    // Code 4 is the one that waits for this file below, and an old one would end that wait at
    // once.
    if (cod == 4)
    {
        const String vechi = FindFileAnyCase(folder, "CashFile.out");
        if (!vechi.isEmpty())
            DeleteFile(vechi);
    }

    // amounts: hundredths, or with code 5 the value with two decimals and a point
    auto Suma = [&](double v)
    { return cod == 5 ? Punct(FormatFloat("0.00", PretDenominat(v))) : FormatFloat("0", PretDenominat(v)); };
    // The part shared by the records, put after their letter: with NumarCasa 1 a sale begins
    // "S,1,______,_,__;".
    const String cap = "," + IntToStr(NumarCasa) + ",______,_,__;";
    TStringList r;
    if (TipOperatie == 0)
    {
        // The presence of this file is a switch and its content is not read: it adds a printed
        // "Discount" text before each discount record.
        const bool discountTxt = !FindFileAnyCase(folderProgram, "Discount.txt").isEmpty();
        for (int i = 0; i < ListaArticole->Count(); ++i)
        {
            const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
            // Semicolons and line breaks would split the record, so they are cleared first and
            // take no room in the 32 or 22 characters.
            const String nume = Copy(ClearChars({u'\r', u'\n', u';'}, ListaArticole->Strings(i)), 1,
                                     LungimeText == 1 ? 32 : 22);
            // With a discount the line carries PretArt, because the C record after it takes the
            // reduction off; without one it carries Pret. The mask keeps the low byte of
            // ProcTVA_DEP, so 257 would be sent as 1.
            r.Add("S" + cap + nume + ";" + Suma(a.Discount != 0 ? a.PretArt : a.Pret) + ";" +
                  Punct(FormatFloat("0.000", QlvRound(a.Cant, 3))) + ";1;1;" + IntToStr(a.ProcTVA_DEP & 0xFF) +
                  ";0;0;");
            if (a.Discount == 0)
                continue;
            if (discountTxt)
                r.Add("P" + cap + "Discount;;;;;");
            r.Add("C" + cap + "1;" + Suma(std::fabs(a.Discount)) + ";;;;");
        }
        if (!TextNefiscal.isEmpty())
            r.Add("P" + cap + TextNefiscal + ";;;;;");
        if (!Observatii.isEmpty())
            r.Add("P" + cap + Observatii + ";;;;;");
        if (ListPuncteBon)
        {
            TFormatSettings fs = FormatSettings();
            // The points are printed text, not a field the driver reads as a number, so they keep
            // a comma whatever the program's format: 1234.5 prints as "1234,5".
            fs.DecimalSeparator = u',';
            fs.ThousandSeparator = QChar();
            r.Add("P" + cap + "Nr.Puncte : " + FormatFloat("0.##", PuncteBon, fs) + ";;;;;");
        }
        TModPlataDatecs p;
        if (const auto *m = dynamic_cast<const TModPlataDatecs *>(ModPlata))
            p = *m;
        const double plati[] = {p.CEC, p.CARD, p.TICHETE};
        // The payment type is the position plus one: 1 for CEC, 2 for CARD, 3 for TICHETE. Type 0
        // is left for the remainder below.
        for (int i = 0; i < 3; ++i)
            if (plati[i] != 0)
                r.Add("T" + cap + IntToStr(i + 1) + ";" + Suma(plati[i]) + ";;;;");
        const double altele = p.CEC + p.CARD + p.TICHETE;
        const double rest = ValoareBon - altele;
        // Rounding to two decimals keeps a floating-point residue from becoming a payment.
        if (QlvRound(rest, 2) != 0)
        {
            // The short record without an amount is written only by code 4 when nothing was paid
            // by other means. Otherwise the rest is stated: 50 with CARD 20 leaves 30 for type 0.
            if (cod == 5 || altele != 0 || cod != 4)
                r.Add("T" + cap + "0;" + Suma(rest) + ";;;;");
            else
                r.Add("T" + cap);
        }
    }
    else if (TipOperatie == 10 || TipOperatie == 20)
        r.Add("I" + cap + (TipOperatie == 10 ? "0;" : "1;") + Suma(ValoareBon) + ";;;;");
    // A file already there is reused under its own letter case, so a case-sensitive disk does not
    // end up with two requests.
    const String cerere = InFolder(folderProgram, kCerere);
    r.SaveToFile(cerere, TEncoding::ANSI());
    // the lines the writer wrote: a mark inside them (a name "Capac,ok") is no answer of the driver
    std::set<String> scrise;
    for (int i = 0; i < r.Count(); ++i)
        scrise.insert(UpperCase(r.Strings(i)));

    const String port = IntToStr(IndexPort);
    if (program)
    {
        const String vechi = GetCurrentDir();
        // The drivers get the request's name without a path, so their folder must be current. Both
        // the normal way and the catch block put the old folder back.
        SetCurrentDir(folder);
        try
        {
            if (cod == 1 || cod == 3)
            {
                const String exe = InFolder(folder, cod == 1 ? "CashFile.exe" : "DosPrint.exe");
                bool pornit = true;
                try
                {
                    // The program runs on its own and gives no exit code here, so its result can
                    // be known only from the answer lines read afterwards.
                    platform::Process::StartDetached(exe, {"4800", "COM" + port, "CASHFILE.INP"}, folder);
                }
                catch (const platform::EProcessError &)
                {
                    pornit = false; // nothing to wait for: the request holds no confirmation
                }
                const String titlu = cod == 1 ? "Finished - CashFile" : "Finished - DosPrint";
                const int start = SecundeAzi();
                while (pornit && !FereastraDeSfarsit(titlu) && !_TimeOut(start, 120))
                {
                    // Messages are handled on each turn so that the windows stay alive during the
                    // wait. A failed start skips the loop altogether.
                    Application->ProcessMessages();
                    Sleep(1);
                }
            }
            else if (cod == 2)
            {
                const String ini = InFolder(folder, "DatPrint.Ini");
                {
                    // The settings are rewritten before each run, so a changed port or speed takes
                    // effect at once. UpdateFile and the end of this block come before the driver
                    // starts, so it finds the file complete.
                    TIniFile f(ini);
                    f.WriteString("Communication", "Port", port);
                    int rata = 0;
                    // A speed that is not a whole number is written as "2".
                    f.WriteString("Communication", "Baud", TryStrToInt(RataDatecs, rata) ? IntToStr(rata) : String("2"));
                    f.WriteString("Answer", "WorkWithDecimals", "1");
                    f.WriteString("Answer", "SameFile", "1");
                    // Both answer paths name the request file, which is the one read back below.
                    f.WriteString("Answer", "FilePath", folder + "CashFile.inp");
                    f.WriteString("Answer", "DefaultFile", folder + "CashFile.inp");
                    f.UpdateFile();
                }
                WinExecAndWait("\"" + InFolder(folder, "DatPrint.exe") + "\" CASHFILE.INP", 2);
            }
            else
                WinExecAndWait("\"" + InFolder(folder, "FPrint.exe") + "\" COM" + port + " " + Viteza(RataDatecs) +
                                   "  CASHFILE.INP",
                               2);
        }
        catch (...)
        {
            SetCurrentDir(vechi);
            throw;
        }
        SetCurrentDir(vechi);
    }
    else
    {
        // The driver's folder gets the request only after it was completely written in the program
        // folder.
        CopyFile(cerere, folder + kCerere, false);
        if (cod == 4)
        {
            const int start = SecundeAzi();
            while (FindFileAnyCase(folder, "cashfile.out").isEmpty() && !_TimeOut(start, 120))
            {
                // Keeps the windows alive while waiting, for at most 120 seconds.
                Application->ProcessMessages();
                Sleep(1);
            }
            const String out = FindFileAnyCase(folder, "CASHFILE.OUT");
            // An answer that never came and one that cannot be opened both count as not printed.
            if (out.isEmpty() || !CanOpenFile(out))
                return false;
        }
    }

    // The programs answer inside the request file, the folder driver in a file of its own.
    const String raspuns = InFolder(folder, program ? "CASHFILE.INP" : "CASHFILE.OUT");
    if (!FileExists(raspuns))
        return false;
    TStringList linii;
    linii.LoadFromFile(raspuns, TEncoding::ANSI());
    int ok = 0, erori = 0;
    for (int i = 0; i < linii.Count(); ++i)
    {
        const String l = UpperCase(linii.Strings(i));
        if (scrise.count(l))
            continue;
        // The line is already in upper case, so ",ok;" counts as well. A line with neither mark
        // has no effect.
        if (Pos(",OK;", l) > 0)
            ++ok;
        else if (Pos(",ER;", l) > 0)
            ++erori;
    }
    // At least one confirmation is needed, and a single error outweighs them: three OK lines and
    // one ER line give false. A request returned untouched gives false too, since its lines are
    // all skipped.
    return ok > 0 && erori == 0;
}

namespace scrieredatecs
{
String Ghilimele(const String &s)
{
    return "\"" + s + "\"";
}

// Two decimals with a point, so 3.5 becomes "3.50". The amount is used as it stands, without the
// PretDenominat step of ScrieBonDatecsLaCasa.
String SumaPunct(double v)
{
    return Punct(FormatFloat("0.00", v));
}

String CantitatePunct(double v)
{
    return Punct(FormatFloat("0.000", QlvRound(v, 3)));
}

// The DatRec driver of the program folder run with its arguments; its "OutFile.txt" judged by its first line.
bool RuleazaDatRec(const String &Argumente)
{
    const String folder = ProgramFolder();
    // DatRec gets bare file names in its arguments, so the program folder must be current.
    SetCurrentDir(folder);
    WinExecAndWait("\"" + InFolder(folder, "DatRec.exe") + "\" " + Argumente, 2);
    Sleep(500);
    const String out = FindFileAnyCase(folder, "OutFile.txt");
    if (out.isEmpty() || !CanOpenFile(out))
        return false;
    TStringList l;
    l.LoadFromFile(out, TEncoding::ANSI());
    // An empty file is a failure; otherwise any first line without "ERR" in capitals is a success.
    return l.Count() > 0 && Pos("ERR", l.Strings(0)) == 0;
}
} // namespace scrieredatecs

// The message parameter is unnamed and never filled, so a caller learns only true or false; a
// missing driver is shown on screen instead.
bool TEmulare::ScrieBonDatecsPos(String &)
{
    using namespace scrieredatecs;
    const String folder = ProgramFolder();
    TModPlataDatecsPos p;
    if (const auto *m = dynamic_cast<const TModPlataDatecsPos *>(ModPlata))
        p = *m;
    // Every way through this block returns, so the FPrint part after it serves type 2 alone.
    if (TipDriverDATECSPOS != 2)
    {
        if (FindFileAnyCase(folder, "DatRec.exe").isEmpty())
        {
            MessageBox(0, "Nu gasesc fisierul driver (DatRec.exe) !!!", String(), MB_OK);
            return false;
        }
        // RuleazaDatRec judges whatever file it finds, so the last run's output must be removed
        // first.
        const String vechi = FindFileAnyCase(folder, "OutFile.txt");
        if (!vechi.isEmpty())
            DeleteFile(vechi);
        switch (TipOperatie)
        {
        case 0: break;
        case 10: return RuleazaDatRec("CASH " + SumaPunct(ValoareBon));
        // Only the sign tells cash out from cash in: 20 goes as "CASH -20.00", whichever sign the
        // amount came with.
        case 20: return RuleazaDatRec("CASH " + SumaPunct(-std::fabs(ValoareBon)));
        case 30: return RuleazaDatRec("FUN X ");
        case 40: return RuleazaDatRec("FUN Z ");
        default: return false;
        }
        TStringList rec, pay;
        rec.Add("\"PRODNAME\",\"VAT\",\"PRICESIGN\",\"UNITPRICE\",\"QTY\",\"ROADTAX\",\"DISCSIGN\",\"DISCOUNT\"");
        pay.Add("\"DESCR1\",\"DESCR2\",\"PAYTYPE\",\"AMOUNTSIGN\",\"AMOUNT\"");
        auto Rand = [](std::initializer_list<String> v)
        {
            String r;
            // Each value is quoted and followed by a comma, the last one included.
            for (const String &x : v)
                r += Ghilimele(x) + ",";
            return r;
        };
        const bool goala = ListaArticole->Count() == 0;
        for (int i = 0; i < ListaArticole->Count(); ++i)
        {
            const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
            // The VAT group becomes a letter: 64 + 1 = 65 is "A", 2 gives "B". The sum is kept in
            // one byte, and the results 0 and 255 fall back to "A".
            const uint8_t b = uint8_t(64 + a.ProcTVA_DEP);
            const QChar tva = b == 0 || b == 255 ? QChar(u'A') : QChar(char16_t(b));
            // The values must follow the column order of the header row above. The discount's sign
            // has its own column, and PretArt is used when there is a discount for the driver to
            // take off.
            rec.Add(Rand({Copy(ListaArticole->Strings(i), 1, 22), String(tva), "+",
                          SumaPunct(a.Discount != 0 ? a.PretArt : a.Pret), CantitatePunct(a.Cant), "0", "-",
                          Punct(FormatFloat("0", QlvRound(a.Discount, 3)))}));
        }
        if (!goala && !TextNefiscal.isEmpty())
            rec.Add(Rand({TextNefiscal, "X", "+", "0", "0", "0", "-", "0"}));
        if (!goala)
        {
            const std::pair<const char *, double> plati[] = {
                {"P", ValoareBon - (p.CarteCredit + p.CarteDebit + p.Cec + p.Tichete)},
                {"C", p.Cec},
                {"N", p.CarteCredit},
                {"D", p.CarteDebit},
                {"I", p.Tichete}};
            for (const auto &[tip, suma] : plati)
                if (QlvRound(suma, 2) != 0)
                    pay.Add(Rand({"", "", tip, "+", SumaPunct(suma)}));
        }
        rec.SaveToFile(InFolder(folder, "REC.TXT"), TEncoding::ANSI());
        pay.SaveToFile(InFolder(folder, "PAY.TXT"), TEncoding::ANSI());
        // An empty receipt leaves both tables with their header rows only, does not run the driver
        // and counts as printed.
        if (goala)
            return true;
        return RuleazaDatRec("REC REC.TXT PAY.TXT ");
    }

    if (FindFileAnyCase(folder, "FPrint.exe").isEmpty())
    {
        Informare(Format("Nu gasesc fisierul driver ( %s ) !!!", {String("FPrint.exe")}));
        return false;
    }
    const String cap = "," + IntToStr(NumarCasa) + ",______,_,__;";
    TStringList r;
    switch (TipOperatie)
    {
    case 0:
    {
        for (int i = 0; i < ListaArticole->Count(); ++i)
        {
            const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
            // The same sale record as in ScrieBonDatecsLaCasa, but the name is cut to 22 whatever
            // LungimeText says and the price has two decimals with a point.
            r.Add("S" + cap + Copy(ClearChars({u'\r', u'\n', u';'}, ListaArticole->Strings(i)), 1, 22) + ";" +
                  SumaPunct(a.Discount != 0 ? a.PretArt : a.Pret) + ";" + CantitatePunct(a.Cant) + ";1;1;" +
                  IntToStr(a.ProcTVA_DEP & 0xFF) + ";0;0;");
            if (a.Discount != 0)
                r.Add("C" + cap + "1;" + SumaPunct(std::fabs(a.Discount)) + ";;;;");
        }
        if (!TextNefiscal.isEmpty())
            r.Add("P" + cap + TextNefiscal + ";;;;;");
        if (ListPuncteBon)
        {
            TFormatSettings fs = FormatSettings();
            fs.DecimalSeparator = u',';
            fs.ThousandSeparator = QChar();
            r.Add("P" + cap + "Nr.Puncte : " + FormatFloat("0.##", PuncteBon, fs) + ";;;;;");
        }
        // The order sets the types 1, 2 and 3. It differs from ScrieBonDatecsLaCasa, where type 1
        // is CEC and type 2 is CARD, so the two lists cannot be swapped.
        const double plati[] = {p.CarteCredit, p.CarteDebit, p.Cec};
        for (int i = 0; i < 3; ++i)
            if (plati[i] != 0)
                r.Add("T" + cap + IntToStr(i + 1) + ";" + SumaPunct(plati[i]) + ";;;;");
        const double rest = ValoareBon - (p.CarteCredit + p.CarteDebit + p.Cec);
        // at least a cent, as the amount stands (0.005 is none); below the cent's own rounding noise
        if (QlvRound(rest, 4) >= 0.01)
            r.Add("T" + cap + "0;" + SumaPunct(rest) + ";;;;");
        break;
    }
    case 10:
    // The digit carries the direction: 0 puts cash in and 1 takes it out. The report record below
    // uses the same digits for X and Z.
    case 20: r.Add("I" + cap + (TipOperatie == 10 ? "0;" : "1;") + SumaPunct(ValoareBon) + ";;;;"); break;
    case 30:
    case 40: r.Add("Z" + cap + (TipOperatie == 30 ? "0;" : "1;")); break;
    default: break;
    }
    const String cerere = InFolder(folder, kCerere);
    r.SaveToFile(cerere, TEncoding::ANSI());
    std::set<String> scrise;
    for (int i = 0; i < r.Count(); ++i)
        scrise.insert(UpperCase(r.Strings(i)));
    const String vechi = GetCurrentDir();
    SetCurrentDir(folder);
    try
    {
        WinExecAndWait("\"" + InFolder(folder, "FPrint.exe") + "\" COM" + IntToStr(IndexPort) + " 9600  CASHFILE.INP", 2);
    }
    catch (...)
    {
        // The old folder comes back before the exception goes on, so a failed start does not leave
        // the whole process in another folder.
        SetCurrentDir(vechi);
        throw;
    }
    SetCurrentDir(vechi);
    TStringList linii;
    // FPrint answers in the request file, so the same name is read back once the driver has ended.
    linii.LoadFromFile(InFolder(folder, "CASHFILE.INP"), TEncoding::ANSI());
    int ok = 0, erori = 0;
    for (int i = 0; i < linii.Count(); ++i)
    {
        const String l = UpperCase(linii.Strings(i));
        if (scrise.count(l))
            continue; // the writer's own line: a mark in a name or text is no answer
        if (Pos(",OK;", l) > 0)
            ++ok;
        else if (Pos(",ER;", l) > 0)
            ++erori;
    }
    // If the driver never touched the file, every line is skipped as the writer's own, ok stays 0
    // and the receipt counts as not printed.
    return ok > 0 && erori == 0;
}
