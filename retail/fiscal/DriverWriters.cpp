// The records of the Optima 1020, KubeJE and SuccesM registers for their driver programs: sale lines with their discounts,
// payments, texts, and for KubeJE return lines, cash movements and reports; amounts in hundredths, quantities in
// hundred-thousandths.
#include "retail/fiscal/DriverFiles.h"
#include "retail/fiscal/EmulDRV.h"

#include "framework/data/Rotunjiri.h"
#include "session/cContCon.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Numbers.h"

#include <cmath>
#include <memory>

namespace scrieridriver
{
// Turns a receipt held by TEmulare into the semicolon-separated records of three register models.
// Each ScrieBon method hands SchimbCuDriverul a function that appends the records in the order
// they are to be sent: articles, each followed by its discount, then payments, with texts placed
// where the model has them. That function returns false for an empty article list, and then
// nothing is sent. The small helpers here format amounts, quantities, names and payments for the
// writers; the SuccesM writer formats its names, quantities and discounts by its own rules.
String Intreg(double v)
{
    return IntToStr(Round(v));
}

// 12.5 becomes "1250"; no decimal separator reaches the record.
String Sute(double Suma)
{
    return Intreg(Suma * 100);
}

// 1.5 becomes "150000".
String Cantitate(double Cant)
{
    return Intreg(QlvRound(Cant * 100000, 5));
}

String Nume(const TEmulare &e, int i, int Lungime)
{
    // Line breaks and ";" are removed before the cut, because a ";" inside a name would shift the
    // fields after it, and so Lungime counts only characters that are kept.
    return Copy(ClearChars({u'\r', u'\n', u';'}, e.ListaArticole->Strings(i)), 1, Lungime);
}

// The discount of a line: none, a percent (the value 0) or a value, as both writers judge it
bool Reducere(const TInfoArt &a, double &Procent, double &Valoare)
{
    // Callers write a value record when Valoare is not 0 and a percent record otherwise. PretArt
    // 10, Pret 8, Cant 3 and no Discount give Procent 20 and Valoare 6, so the value is sent. A
    // Discount that is set wins over the price difference and leaves Valoare at 0. In the computed
    // branch PretArt cannot be 0, since the first test has excluded it.
    Procent = Valoare = 0;
    if (!((a.PretArt > a.Pret && a.PretArt != 0) || a.Discount != 0))
        return false;
    if (a.Discount != 0)
        Procent = a.Discount;
    else
    {
        Procent = QlvRound((a.PretArt - a.Pret) * 100 / a.PretArt, 3);
        Valoare = (a.PretArt - a.Pret) * a.Cant;
    }
    return true;
}

// The register's code of a unit from the program folder's "UMCasamarcat.Ini": 1 when unmapped or out of 0 to 5
String CodUM(TCustomIniFile *Ini, const String &DenUM)
{
    // Without the ini file every unit gets "1". A mapped "3" stays "3", while "7" falls back to
    // "1".
    const String v = Ini ? Ini->ReadString("CoduriUM", DenUM, "1") : String("1");
    int n = 0;
    return TryStrToInt(v, n) && (n < 0 || n > 5) ? String("1") : v;
}

void Plata(TStrings &r, double Suma, int Cod, const char *Coada)
{
    // The test is on the rounded sum, so a remainder such as 0.001 left by subtracting payments
    // adds no record. 25.5 with code 2 and ";1;0;" gives "5;2550;2;1;0;".
    if (QlvRound(Suma, 2) != 0)
        r.Add("5;" + Sute(Suma) + ";" + IntToStr(Cod) + Coada);
}
} // namespace scrieridriver

bool TEmulare::ScrieBonOptima1020(String &MesajEroare)
{
    using namespace scrieridriver;
    return SchimbCuDriverul(
        *this, kDriverOptima1020,
        [this](TStrings &r)
        {
            if (ListaArticole->Count() == 0)
                return false;
            // A missing file is not an error: um stays null and CodUM supplies its default.
            const String ini = FindFileAnyCase(ProgramFolder(), "UMCasamarcat.Ini");
            std::unique_ptr<TIniFile> um(ini.isEmpty() ? nullptr : new TIniFile(ini));
            for (int i = 0; i < ListaArticole->Count(); ++i)
            {
                const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
                // Two units at 12.50, with unit code 1 and ProcTVA_DEP 1, give
                // "1;<name>;1;1;1250;200000". The full PretArt goes here; the reduction follows as
                // its own record, which names no article and so must come right after this one.
                r.Add("1;" + Nume(*this, i, 30) + ";" + CodUM(um.get(), a.DenUM) + ";" + IntToStr(a.ProcTVA_DEP) +
                      ";" + Sute(a.PretArt) + ";" + Cantitate(a.Cant));
                double procent, valoare;
                if (!Reducere(a, procent, valoare))
                    continue;
                if (valoare != 0)
                    r.Add("7;1;0;1;0;" + Sute(valoare) + ";1");
                else
                    r.Add("7;1;0;1;" + Sute(procent) + ";0;0");
            }
            // If ModPlata is null or belongs to another model, the cast yields null and p keeps
            // its defaults.
            TModPlataOptima1020 p;
            if (const auto *m = dynamic_cast<const TModPlataOptima1020 *>(ModPlata))
                p = *m;
            // What the five modes do not cover: a total of 50 with Mod1 at 20 leaves 30, sent as
            // "5;3000;1;1;0;" before "5;2000;2;1;0;".
            const double numerar = ValoareBon - (p.Mod1 + p.Mod2 + p.Mod3 + p.Mod4 + p.Mod5);
            if (!Observatii.isEmpty())
                r.Add("2;" + Observatii);
            if (!TextNefiscal.isEmpty())
                r.Add("2;" + TextNefiscal);
            // The position in this array sets the payment code, 1 to 6, so the order must not
            // change.
            const double plati[] = {numerar, p.Mod1, p.Mod2, p.Mod3, p.Mod4, p.Mod5};
            for (int i = 0; i < 6; ++i)
                Plata(r, plati[i], i + 1, ";1;0;");
            return true;
        },
        MesajEroare);
}

bool TEmulare::ScrieBonKubeJE(String &MesajEroare)
{
    using namespace scrieridriver;
    return SchimbCuDriverul(
        *this, kDriverKubeJE,
        [this](TStrings &r)
        {
            // These operations consist of one record and need no articles, so they are handled
            // before the empty-list test.
            switch (TipOperatie)
            {
            case 10: r.Add("25;D;" + Sute(ValoareBon) + ";"); return true;
            case 20: r.Add("25;P;" + Sute(ValoareBon) + ";"); return true;
            case 30: r.Add("17"); return true;
            case 40: r.Add("15"); return true;
            default: break;
            }
            if (ListaArticole->Count() == 0)
                return false;
            for (int i = 0; i < ListaArticole->Count(); ++i)
            {
                const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
                // A negative quantity is sent as a positive value without a sale line: PretArt 10
                // and Cant -2 give "7;1;1;1;;2000;1". No discount record follows.
                if (a.Cant < 0)
                {
                    r.Add("7;1;1;1;;" + Intreg(a.PretArt * 100 * std::fabs(a.Cant)) + ";1");
                    continue;
                }
                String nume = Nume(*this, i, 64);
                // The sale line takes 32 characters of name. A name of 40 sends its first 32 in a
                // text record ahead of the sale and the other 8 in the sale line.
                if (nume.length() > 32)
                {
                    r.Add("2;1;" + Copy(nume, 1, 32));
                    nume = Copy(nume, 33, 32);
                }
                r.Add("1;" + nume + ";" + a.DenUM + ";1;" + IntToStr(a.ProcTVA_DEP) + ";" + Sute(a.PretArt) + ";" +
                      Cantitate(a.Cant) + ";1");
                double procent, valoare;
                if (!Reducere(a, procent, valoare))
                    continue;
                if (valoare != 0)
                    r.Add("7;1;1;1;0;" + Sute(valoare) + ";1");
                else
                    r.Add("7;1;0;1;" + Sute(procent) + ";0;0");
            }
            // Plata skips zero sums, so a receipt with total 0 would end without a payment record;
            // this fixed one takes its place, and TextNefiscal is not sent.
            if (ValoareBon == 0)
            {
                r.Add("5;0;1;0;1;");
                return true;
            }
            TModPlataKubeJE p;
            if (const auto *m = dynamic_cast<const TModPlataKubeJE *>(ModPlata))
                p = *m;
            // Order matters: codes run from 3 for Card to 9 for AlteForme. Code 1 is the remainder
            // sent first, and code 2 is not used.
            const double altele[] = {p.Card, p.TichetMasa, p.Tichetvaloric, p.Voucher, p.Credit, p.MetodeNoi,
                                     p.AlteForme};
            double suma = 0;
            for (const double v : altele)
                suma += v;
            Plata(r, ValoareBon - suma, 1, ";0;1;");
            for (int i = 0; i < 7; ++i)
                Plata(r, altele[i], 3 + i, ";0;1;");
            if (!TextNefiscal.isEmpty())
                r.Add("11;B;" + TextNefiscal);
            return true;
        },
        MesajEroare);
}

bool TEmulare::ScrieBonSuccesM(String &MesajEroare)
{
    using namespace scrieridriver;
    return SchimbCuDriverul(
        *this, kDriverSuccesM,
        [this](TStrings &r)
        {
            // As for KubeJE, one record makes the whole request, and the article list is not
            // looked at.
            switch (TipOperatie)
            {
            case 10: r.Add("25;2;" + Sute(ValoareBon) + ";Introducere numerar;1"); return true;
            case 20: r.Add("25;1;" + Sute(ValoareBon) + ";Extragere numerar;1"); return true;
            case 30: r.Add("30"); return true;
            case 40: r.Add("15"); return true;
            default: break;
            }
            if (ListaArticole->Count() == 0)
                return false;
            // the register operator's password is a firm setting, not one built in
            String parola = KConst ? Trim(KConst->GetConstObj("ParolaOperatorSuccesM", true)->AsString()) : String();
            // Keeps the password field filled when the setting is empty or KConst is null.
            if (parola.isEmpty())
                parola = "0";
            const bool negativeMarcate = KConst && KConst->GetConstObj("SuccesMLiniiNegative", true)->AsInteger() == 2;
            // The text goes ahead of the "0;1;" record, which then ends in ";I". With the password
            // "0" that record is "0;1;0;1;I", or "0;1;0;1" without a text.
            if (!TextNefiscal.isEmpty())
                r.Add("40;;" + TextNefiscal + ";;");
            r.Add("0;1;" + parola + ";1" + (TextNefiscal.isEmpty() ? "" : ";I"));
            if (ListIDBon && !IDBon.isEmpty())
                r.Add("2;ID Bon : " + IDBon);
            for (int i = 0; i < ListaArticole->Count(); ++i)
            {
                const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
                // The setting changes only the fourth field, 1 or 2; the value is built as for
                // KubeJE, and the line gets no sale or discount record.
                if (a.Cant < 0)
                {
                    r.Add(String(negativeMarcate ? "7;1;1;1;;" : "7;1;1;2;;") +
                          Intreg(a.PretArt * 100 * std::fabs(a.Cant)) + ";1");
                    continue;
                }
                // Nume is not used here because tabs must go as well; the limit is 28 characters.
                const String nume = Copy(ClearChars({u'\r', u'\n', u'\t', u';'}, ListaArticole->Strings(i)), 1, 28);
                // Quantities are in thousandths for this model, not in the hundred-thousandths of
                // Cantitate: 1.5 gives "1500".
                r.Add("1;" + nume + ";" + Copy(a.DenUM, 1, 3) + ";" + IntToStr(a.ProcTVA_DEP) + ";" + Sute(a.PretArt) +
                      ";" + Intreg(QlvRound(a.Cant * 1000, 3)));
                // Stricter than Reducere: a Discount alone gives no record unless Pret is below
                // PretArt.
                if (!(a.PretArt > a.Pret && a.PretArt != 0))
                    continue;
                double procent = 0, valoare = 0;
                // A Discount of 100 or -100 is sent as a value instead of a percent: PretArt 10,
                // Pret 0 and Cant 2 give 20, so "7;1;0;1;0;2000;1".
                if (a.Discount != 0 && std::fabs(a.Discount) != 100)
                    procent = a.Discount;
                else
                {
                    procent = QlvRound((a.PretArt - a.Pret) * 100 / a.PretArt, 3);
                    valoare = (a.PretArt - a.Pret) * a.Cant;
                }
                if (valoare != 0)
                    r.Add("7;1;0;1;0;" + Sute(valoare) + ";1");
                else
                    r.Add("7;1;0;1;" + Sute(procent) + ";0;0");
            }
            TModPlataSuccesM p;
            if (const auto *m = dynamic_cast<const TModPlataSuccesM *>(ModPlata))
                p = *m;
            // Codes follow the position, from 2 for Cec to 11 for AlteMetode2. A form added here
            // also needs the loop bound below raised; otherwise it would lower the remainder
            // without being sent itself.
            const double altele[] = {p.Cec,    p.Card,          p.Tichet, p.Voucher,     p.BonValoric,
                                     p.Credit, p.MetodeModerne, p.CardAN, p.AlteMetode1, p.AlteMetode2};
            double suma = 0;
            for (const double v : altele)
                suma += v;
            // With a total of 100 and Card at 40, this sends "5;6000;1;1;0;" and the loop then
            // adds "5;4000;3;1;0;".
            Plata(r, ValoareBon - suma, 1, ";1;0;");
            for (int i = 0; i < 10; ++i)
                Plata(r, altele[i], 2 + i, ";1;0;");
            return true;
        },
        MesajEroare);
}
