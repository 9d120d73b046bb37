// The Activa register through its driver program "FPRWIN.EXE" of the program folder: the operation's "KARAT"
// records in "BON.txt", printed when the driver leaves its log "Answer.txt"; X and Z reports through
// "RaportTremol.exe".
#include "retail/fiscal/DriverFiles.h"
#include "retail/fiscal/EmulDRV.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Dialogs.h"

#include <cmath>
#include <functional>

namespace
{
// Builds the register's records and runs its driver for receipts and cash movements, while reports
// go to a separate program judged by its exit code. ScrieBonActiva routes by TipOperatie; for
// receipts and cash alike, a callback that fills the record list is passed to ListareLaActiva,
// which does the checks, settings, request file, run and wait. The callback runs only after the
// driver and its settings file are found. Success there means that the log appeared, whatever it
// says. Missing files are reported to the operator in a message box.
void MesajActiva(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

// Gives a whole number at a fixed width with leading zeros: 1250 at width 8 becomes "00001250".
// Decimals are rounded away, so callers scale the value first.
String CifreActiva(double v, int Lungime)
{
    return Fill(FormatFloat("0", v), Lungime, u'0');
}

// The driver and its settings there, the settings rewritten, the records written, the driver run and its log
// awaited; the caller's working folder comes back whatever happens.
bool ListareLaActiva(const TEmulare &e, const std::function<void(TStrings &)> &Inregistrari)
{
    const String folder = ProgramFolder();
    const String driver = FindFileAnyCase(folder, "FPRWIN.EXE");
    if (driver.isEmpty())
    {
        MesajActiva("Nu gasesc fisierul driver (FPRWIN.EXE) !!!");
        return false;
    }
    // The settings file must already exist, although its whole content is replaced below; the name
    // found keeps the letter case it has on disk.
    const String ini = FindFileAnyCase(folder, "FPRWIN.INI");
    if (ini.isEmpty())
    {
        MesajActiva("Nu gasesc fisierul cu setari initiale (FPRWIN.INI) !!!");
        return false;
    }
    TStringList setari;
    for (const String &l : {String("[error]"), String("show=1"), String("shownum=1"),
                            String("caption=\"Error message....\""), String("[log]"),
                            "file=\"" + folder + "Answer.txt\"", String("[main]"), String("oem=1")})
        setari.Add(l);
    setari.SaveToFile(ini, TEncoding::ANSI());
    TStringList r;
    Inregistrari(r);
    r.SaveToFile(folder + "BON.txt", TEncoding::ANSI());

    // The driver gets BON.TXT without a path, so the program folder must be the current one while
    // it runs.
    const String anterior = GetCurrentDir();
    struct Revine
    {
        // The destructor restores the folder even when starting the driver throws. The reference
        // is valid because anterior is declared first and so outlives this object.
        const String &f;
        ~Revine() { SetCurrentDir(f); }
    } revine{anterior};
    SetCurrentDir(folder);
    // An old log would satisfy the wait at once, so it must go before the driver starts.
    StergeFisierele(folder, {"Answer.txt"});
    WinExecAndWait("\"" + driver + "\" BON.TXT " + e.SerieFiscala + " " + IntToStr(e.IndexPort), 1);
    // more than 29 whole seconds
    return AsteaptaFisierele(folder, {"Answer.txt"}, 30, 0);
}
} // namespace

bool TEmulare::IntroduExtrageNumerarActiva(const String &Semn, double Suma)
{
    // Capturing by reference is sound here because ListareLaActiva calls the function before it
    // returns and does not keep it.
    return ListareLaActiva(*this,
                         [&](TStrings &r)
                         {
                             r.Add("KARAT");
                             // The direction comes from Semn alone, so the amount is sent without
                             // its own sign.
                             r.Add("RI" + Semn + CifreActiva(PretDenominat(std::fabs(Suma)), 8) + "2  Cash0");
                             r.Add("T0000010000   lei");
                             r.Add("END KARAT");
                         });
}

bool TEmulare::ScrieBonActiva()
{
    // Only operation 0 goes on to the receipt below. 10 puts cash in, 20 takes it out, 30 and 40
    // run the X and Z reports, and any other value fails.
    switch (TipOperatie)
    {
    case 0: break;
    case 10:
    case 20: return IntroduExtrageNumerarActiva(TipOperatie == 10 ? "+" : "-", ValoareBon);
    case 30:
    case 40:
    {
        const String program = FindFileAnyCase(ProgramFolder(), "RaportTremol.exe");
        if (program.isEmpty())
        {
            MesajActiva("Nu gasesc programul RaportTremol.exe");
            return false;
        }
        try
        {
            return WinExecAndWait("\"" + program + "\"" + (TipOperatie == 30 ? " x" : " z"), 6) == 0;
        }
        catch (const std::exception &)
        {
            return false; // the report did not run: not printed
        }
    }
    default: return false;
    }
    return ListareLaActiva(
        *this,
        [this](TStrings &r)
        {
            r.Add("KARAT");
            const int lungime = LungimeText == 1 ? 34 : 24;
            for (int i = 0; i < ListaArticole->Count(); ++i)
            {
                const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
                const String nume =
                    FillRight(Copy(ClearChars({u'\r', u'\n', u';'}, ListaArticole->Strings(i)), 1, 24), 24, u' ');
                // The name is already cut to 24 characters. With LungimeText 1 the field is 24 + 1
                // + 3 = 28, padded to 34; otherwise it is 20 + 1 + 3 = 24, which fills the width
                // exactly when the unit has three letters.
                const String camp =
                    FillRight(Copy(nume, 1, LungimeText == 1 ? 30 : 20) + "`" + Copy(a.DenUM, 1, 3), lungime, u' ');
                int16_t dep = int16_t(a.ProcTVA_DEP);
                // Department 0 is kept as it is; only values outside 0 to 6 become 1.
                if (dep < 0 || dep > 6)
                    dep = 1;
                const String departament = IntToStr(dep);
                if (a.Cant < 0)
                {
                    // A return goes as a text and the value of the whole line, not as price and
                    // quantity: -2 at 5 sends 10, before PretDenominat. No discount record follows
                    // it.
                    r.Add("Rt -" + camp);
                    r.Add("-" + CifreActiva(PretDenominat(std::fabs(QlvRound(a.Cant * a.Pret, 2))), 8) + "2" + departament);
                    continue;
                }
                // The quantity is in thousandths on nine digits: 1.5 becomes "000001500".
                const String cant = CifreActiva(QlvRound(a.Cant, 3) * 1000, 9);
                if (a.Discount != 0)
                {
                    r.Add("*" + camp + CifreActiva(PretDenominat(a.PretArt), 8) + "2" + cant + departament + "00");
                    // The percentage is turned into an amount: 3 pieces at 10 less 15 percent give
                    // a value of 30 and a reduction of 4.5. The line above therefore carries the
                    // full PretArt.
                    const double valoare = QlvRound(a.Cant * a.PretArt, 2);
                    const double reducere = QlvRound(valoare * std::fabs(a.Discount) / 100, 2);
                    r.Add("-" + CifreActiva(PretDenominat(reducere), 8) + "2" + departament);
                }
                else
                    r.Add("*" + camp + CifreActiva(PretDenominat(a.Pret), 8) + "2" + cant + departament + "00");
            }
            if (!TextNefiscal.isEmpty())
                r.Add("P" + Copy(TextNefiscal, 1, 22));
            TModPlataACTIVA p;
            if (const auto *m = dynamic_cast<const TModPlataACTIVA *>(ModPlata))
                p = *m;
            // The position gives the digit after RQ, so the order matters. Amounts go in
            // hundredths: 12.5 in PY2 writes RQ2, the name padded to ten characters, then
            // "00001250" and "2". A zero amount writes nothing.
            const std::pair<double, const String *> plati[] = {{p.PY1, &p.DenPY1}, {p.PY2, &p.DenPY2}, {p.PY3, &p.DenPY3}};
            for (int i = 0; i < 3; ++i)
                if (plati[i].first != 0)
                    r.Add("RQ" + IntToStr(i + 1) + FillRight(*plati[i].second, 10, u' ') +
                          CifreActiva(plati[i].first * 100, 8) + "2");
            r.Add("T0000010000B CASH");
            r.Add("END KARAT");
        });
}
