// The Sapel register's receipt for the ASID driver program: one "Bon.txt" in the driver folder, whose presence is
// the semaphore between the writer and the driver (the driver takes the file away once it has read it).
#include "retail/fiscal/EmulDRV.h"

#include "session/cContCon.h"

#include "framework/data/Rotunjiri.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"

#include <cmath>

namespace
{
String Intreg(double Valoare)
{
    return FormatFloat("0", Valoare);
}

void LinieAsid(const TEmulare &e, int i, TStrings &r)
{
    const auto *a = static_cast<const TInfoArt *>(e.ListaArticole->Objects(i));
    String nume = FillRight(
        Trim(Copy(ClearChars({u'\r', u'\n', u';', u'!', u'#', u'@', u'%'}, e.ListaArticole->Strings(i)), 1, 32)), 32,
        u' ');
    if (e.LungimeText != 1)
        nume = Copy(nume, 1, 20);
    const String semn = a->Cant < 0 ? "-" : "";
    String cant = semn + Fill(FormatFloat("0.000", std::fabs(a->Cant)), 8 - semn.length(), u'0');
    cant.replace(u',', u'.');
    r.Add(nume + "," + cant + "," + Fill(Intreg(a->PretArt * 100), 8, u'0') + "," +
          Fill(IntToStr(a->ProcTVA_DEP), 2, u'0'));
    if (a->Discount != 0)
        r.Add("%" + Intreg(a->Discount));
    else if (a->PretArt > a->Pret)
    {
        const String v = Intreg(double(Round((a->PretArt - a->Pret) * a->Cant)) * 100);
        if (v != "0")
            r.Add("#" + v);
    }
}

// Until "Bon.txt" is gone, within the time-out of the firm's constants (120 s unless set).
bool SemaforOK(const String &Fisier)
{
    int limita = 120;
    if (KConst && KConst->GetConstObj("TimeOutAsid", true)->AsInteger() != 0)
        limita = int(KConst->GetConstObj("TimerAsid", true)->AsInteger());
    const int start = TEmulare::SecundeAzi();
    for (;;)
    {
        if (!FileExists(Fisier))
            return true;
        if (TEmulare::_TimeOut(start, uint16_t(std::max(limita, 0))))
            return false;
        Sleep(1);
    }
}
} // namespace

bool TEmulare::ScrieBonSapelASID()
{
    if (ListaArticole->Count() == 0)
        return true;
    TStringList r;
    for (int i = 0; i < ListaArticole->Count(); ++i)
        LinieAsid(*this, i, r);

    if (!TextNefiscal.isEmpty())
    {
        r.Add("= ");
        r.Add("=" + TextNefiscal);
    }
    if (ListIDBon && !IDBon.isEmpty())
        r.Add("=" + IDBon);
    auto *plata = dynamic_cast<TModPlataSAPEL *>(ModPlata);
    if (!plata)
    {
        delete ModPlata;
        ModPlata = plata = new TModPlataSAPEL;
    }
    plata->CASH = ValoareBon - plata->CREDITCARD - plata->CEC - plata->BONVALORIC;
    if (plata->CREDITCARD != 0)
        r.Add("@" + Intreg(plata->CREDITCARD * 100));
    if (plata->CEC != 0)
        r.Add("*" + Intreg(plata->CEC * 100));
    if (plata->BONVALORIC != 0)
        r.Add("[" + Intreg(plata->BONVALORIC * 100));
    if (QlvRound(plata->CASH, 2) != 0)
        r.Add("<");

    if (KonstDirDriver.endsWith(u'\\') || KonstDirDriver.endsWith(u'/'))
        KonstDirDriver = Copy(KonstDirDriver, 1, KonstDirDriver.length() - 1);
    String folder = KonstDirDriver;
    folder.replace(u'\\', u'/'); // "\" stands for the path delimiter
    const String bon = folder + "/Bon.txt";
    if (!SemaforOK(bon))
        return false; // the driver has not taken the previous receipt
    r.SaveToFile(bon, TEncoding::ANSI());
    return SemaforOK(bon);
}
