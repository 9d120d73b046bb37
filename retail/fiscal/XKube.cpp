// The XKube register's records for its driver program: sale lines with their name heads and discounts, payments,
// texts, cash movements and the X report; amounts in hundredths, quantities in thousandths.
#include "retail/fiscal/DriverFiles.h"
#include "retail/fiscal/EmulDRV.h"

#include "framework/data/Rotunjiri.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Numbers.h"

#include <cmath>

namespace
{
String Sute(double Suma)
{
    return IntToStr(Round(Suma * 100));
}

void Vanzari(TEmulare &e, TStrings &r)
{
    for (int i = 0; i < e.ListaArticole->Count(); ++i)
    {
        const auto *a = static_cast<const TInfoArt *>(e.ListaArticole->Objects(i));
        String nume = Copy(ClearChars({u'\r', u'\n', u';'}, e.ListaArticole->Strings(i)), 1, 64);
        if (nume.length() > 32)
        {
            r.Add("2;1;" + Copy(nume, 1, 32));
            nume = Copy(nume, 33, 32);
        }
        const int64_t cant = Round(QlvRound(std::fabs(a->Cant) * 1000, 3));
        r.Add("1;" + nume + ";1;1;" + IntToStr(a->ProcTVA_DEP) + ";" + Sute(a->PretArt) + ";" + IntToStr(cant) +
              ";0;1" + (a->Cant < 0 ? ";-" : ""));
        const bool redus = (a->PretArt > a->Pret && a->PretArt != 0) || a->Discount != 0;
        if (!redus)
            continue;
        double procent = 0, valoare = 0;
        if (a->Discount != 0)
            procent = std::fabs(a->Discount);
        else
        {
            procent = QlvRound((a->PretArt - a->Pret) * 100 / a->PretArt, 3);
            valoare = (a->PretArt - a->Pret) * a->Cant;
        }
        if (valoare != 0)
            r.Add("7;1;1;1;0;" + Sute(valoare) + ";1");
        else
            r.Add("7;1;0;1;" + Sute(procent) + ";0;0");
    }
}

void Plati(TEmulare &e, TStrings &r)
{
    TModPlataXkube p;
    if (const auto *m = dynamic_cast<const TModPlataXkube *>(e.ModPlata))
        p = *m;
    const double altele = p.Cec + p.CreditCard + p.TicheteMasa + p.BonValoric + p.DebitCard + p.TicheteCadou;
    const double numerar = e.ValoareBon - altele;
    auto plata = [&](double suma, int cod) { r.Add("5;" + Sute(suma) + ";" + IntToStr(cod) + ";0;1;"); };
    if (QlvRound(numerar, 2) != 0 || altele == 0)
        plata(numerar, 1);
    if (Round(p.Cec) != 0) // a cheque below half a unit is not printed
        plata(p.Cec, 2);
    const double restul[] = {p.CreditCard, p.TicheteMasa, p.BonValoric, p.DebitCard, p.TicheteCadou};
    for (int i = 0; i < 5; ++i)
        if (QlvRound(restul[i], 2) != 0)
            plata(restul[i], 3 + i);
}

void Texte(TEmulare &e, TStrings &r)
{
    if (!e.TextNefiscal.isEmpty())
        r.Add("12;1;" + e.TextNefiscal);
    if (e.TextPromo.isEmpty())
        return;
    e.TextPromo = ClearChars({u'\r', u'\n'}, e.TextPromo);
    for (int i = 1; i <= e.TextPromo.length(); i += 32)
        r.Add("12;1;" + Copy(e.TextPromo, i, 32));
}
} // namespace

bool TEmulare::ScrieBonXKube(String &MesajEroare)
{
    return SchimbCuDriverul(
        *this, kDriverXKube,
        [this](TStrings &r)
        {
            switch (TipOperatie)
            {
            case 10: r.Add("25;2;" + Sute(ValoareBon) + ";Introducere numerar"); return true;
            case 20: r.Add("25;1;" + Sute(ValoareBon) + ";Extragere numerar"); return true;
            case 30: r.Add("30"); return true;
            default: break;
            }
            if (ListaArticole->Count() == 0)
                return false;
            Vanzari(*this, r);
            Plati(*this, r);
            Texte(*this, r);
            return true;
        },
        MesajEroare);
}

bool TEmulare::ScrieBonNefiscalXKube(TStrings *BonNefiscal, String &MesajEroare)
{
    return SchimbCuDriverul(*this, kDriverXKube, [](TStrings &) { return true; }, MesajEroare, BonNefiscal);
}
