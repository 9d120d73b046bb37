// The Datecs registers driven through the bridge program of the program folder: a command script in
// "QlvDudeIntf.in" for receipts and texts, the operation on the bridge's command line for the others, the exit
// code for the result and "QlvDudeIntf.out" for the bridge's message.
#include "retail/fiscal/EmulDRV.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Rotunjiri.h"
#include "session/cContCon.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Threads.h"

#include <cmath>
#include <memory>

namespace
{
const char *const kBridge = "QlvDudeIntf.exe";
const char *const kScript = "QlvDudeIntf.in";
const char *const kMesaje = "QlvDudeIntf.out";
const char *const kSep = "\\t"; // the bridge's field separator: a backslash and a t, not a tab
constexpr int kMinimizat = 2;

String Fisier(const char *Nume)
{
    return ProgramFolder() + Nume;
}

// Amounts and quantities with a decimal point, whatever the program's number format.
String Numar(const char *Format, double v)
{
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = u'.';
    return FormatFloat(Format, v, fs);
}

String Suma(double v)
{
    return Numar("0.00", v);
}

String Cantitate(double Cant)
{
    return Numar("0.000", QlvRound(std::fabs(Cant), 3));
}

// A command with its fields, each followed by the separator.
String Comanda(int Cod, std::initializer_list<String> Campuri)
{
    String rez = IntToStr(Cod) + ",";
    for (const String &c : Campuri)
        rez += c + kSep;
    return rez;
}

String RataTransmisie(const String &Rata)
{
    if (Rata == "4")
        return "9600";
    if (Rata == "6")
        return "38400";
    if (Rata == "8")
        return "115200";
    return "4800";
}

// The operator's password of the receipt's opening: a firm setting, the register's default when it is not set.
String ParolaOperator()
{
    const String p = KConst ? Trim(KConst->GetConstObj("ParolaOperatorDude", true)->AsString()) : String();
    return p.isEmpty() ? String("9472") : p;
}

// The bridge's command line; the program is quoted, as the folder may hold blanks.
int RuleazaBridge(const TEmulare &e, const String &Coada)
{
    return WinExecAndWait("\"" + Fisier(kBridge) + "\" " + IntToStr(e.IndexPort) + " " + RataTransmisie(e.RataDatecs) +
                              Coada,
                          kMinimizat);
}

// The bridge's message: the lines after the first, each after a carriage return; kept as it was when the file
// does not open.
void GetMesajDriver(String &MesajEroare)
{
    const String f = Fisier(kMesaje);
    if (!CanOpenFile(f))
        return;
    TStringList l;
    l.LoadFromFile(f, TEncoding::ANSI());
    String rez;
    for (int i = 1; i < l.Count(); ++i)
        rez += "\r" + l.Strings(i);
    MesajEroare = rez;
}

bool ListareLaCasaDude(const TEmulare &e, TStrings &Script, String &MesajEroare)
{
    Script.SaveToFile(Fisier(kScript), TEncoding::ANSI());
    Sleep(500);
    if (RuleazaBridge(e, " 0 ") == 0)
        return true;
    GetMesajDriver(MesajEroare);
    return false;
}

bool Operatie(const TEmulare &e, const String &Coada, String &MesajEroare)
{
    if (RuleazaBridge(e, Coada) >= 0)
        return true;
    GetMesajDriver(MesajEroare);
    return false;
}

bool AreBridge(String &MesajEroare)
{
    if (FileExists(Fisier(kBridge)))
        return true;
    MesajEroare = "Nu gasesc fisierul QlvDudeIntf.exe !";
    return false;
}

String NumeCurat(const String &Text)
{
    return CurataCaractereDude(Copy(Text, 1, 72));
}

void ListareNormala(TEmulare &e, TStrings &s)
{
    const bool discValoric = KConst && KConst->GetConstObj("ListDiscValoric", true)->AsInteger() == 1;
    const String cf = Trim(e.TextNefiscal);
    s.Add(Comanda(48, {"1", ParolaOperator(), "1", cf.isEmpty() ? String() : String("I"), cf}));
    if (e.FacturaSimplificata)
        s.Add(Comanda(54, {"FACTURA SIMPLIFICATA"}));
    for (int i = 0; i < e.ListaArticole->Count(); ++i)
    {
        const auto *a = static_cast<const TInfoArt *>(e.ListaArticole->Objects(i));
        if (a->Cant < 0) // a returned line: a value discount of its value
        {
            s.Add(Comanda(51, {"0", "0", "4", Suma(QlvRound(std::fabs(a->Cant) * a->Pret, 2))}));
            continue;
        }
        String pret, tip, procent;
        if (discValoric)
            pret = Suma(a->PretArt);
        else if (a->Discount == 0)
            pret = Suma(a->Pret);
        else
        {
            pret = Suma(a->PretArt);
            tip = "2";
            procent = Suma(std::fabs(a->Discount));
        }
        s.Add(Comanda(49, {NumeCurat(e.ListaArticole->Strings(i)), IntToStr(a->ProcTVA_DEP), pret,
                           Cantitate(a->Cant), tip, procent, "0", Copy(a->DenUM, 1, 6)}));
    }

    if (discValoric && e.ValDiscount != 0)
        s.Add(Comanda(51, {"0", "0", "4", Suma(e.ValDiscount)}));
    TModPlataDatecsDude p;
    if (const auto *m = dynamic_cast<const TModPlataDatecsDude *>(e.ModPlata))
        p = *m;
    const double sume[] = {p.Card, p.Credit, p.TichetMasa, p.TichetValoric, p.Voucher, p.PlatiModerne, p.AvansNumerar,
                           p.AlteMetode};
    double altele = 0;
    for (int cod = 1; cod <= 8; ++cod)
    {
        altele += sume[cod - 1];
        if (sume[cod - 1] != 0)
            s.Add(Comanda(53, {IntToStr(cod), Suma(sume[cod - 1])}));
    }
    if (QlvRound(e.ValoareBon - altele, 2) != 0 || e.ValoareBon == 0)
        s.Add("53,\\t\\t");
    if (e.ListIDBon && !e.IDBon.isEmpty())
        s.Add(Comanda(54, {e.IDBon}));
    if ((e.ListIDBonAsBarCode == 1 || e.ListIDBonAsBarCode == 3) && !e.IDBon.isEmpty())
        s.Add(Comanda(84, {e.ListIDBonAsBarCode == 1 ? "3" : "4", e.IDBon, "5"}));
    if (e.ListOperator && !e.NumeOperator.isEmpty())
        s.Add(Comanda(54, {CurataCaractereDude(Copy("Casier: " + e.NumeOperator, 1, 45))}));
    if (!e.Observatii.isEmpty())
        s.Add(Comanda(54, {CurataCaractereDude(Copy(e.Observatii, 1, 45))}));
    if (!e.TextPromo.isEmpty())
    {
        e.TextPromo = ClearChars({u'\r', u'\n'}, e.TextPromo);
        for (int i = 1; i <= e.TextPromo.length(); i += 72)
            s.Add(Comanda(54, {Copy(e.TextPromo, i, 72)}));
    }
    s.Add("56");
}
} // namespace

bool TEmulare::ScrieBonDatecsDude(String &MesajEroare)
{
    if (!AreBridge(MesajEroare))
        return false;
    switch (TipOperatie)
    {
    case 0:
    {
        TStringList s;
        ListareNormala(*this, s);
        return ListareLaCasaDude(*this, s, MesajEroare);
    }
    case 10:
    case 20: return Operatie(*this, " " + IntToStr(TipOperatie) + "  " + Suma(std::fabs(ValoareBon)), MesajEroare);
    case 30:
    case 40:
    case 50: return Operatie(*this, " " + IntToStr(TipOperatie) + " ", MesajEroare);
    case 124: return Operatie(*this, " 124 " + DataRaport, MesajEroare);
    default: return false;
    }
}

bool TEmulare::ScrieBonNefiscalDatecsDude(String &MesajEroare)
{
    if (!AreBridge(MesajEroare))
        return false;
    TStringList s;
    s.Add("38");
    s.Add(Comanda(42, {Copy(BonOriginal, 1, 38)}));
    s.Add(Comanda(42, {Copy(DataBonOriginal, 1, 38)}));
    for (int i = 0; i < ListaArticole->Count(); ++i)
    {
        const auto *a = static_cast<const TInfoArt *>(ListaArticole->Objects(i));
        s.Add(Comanda(42, {Copy(NumeCurat(ListaArticole->Strings(i)), 1, 38)}));
        s.Add(Comanda(42, {Copy(Cantitate(a->Cant) + " " + a->DenUM, 1, 38)}));
    }
    s.Add("39");
    return ListareLaCasaDude(*this, s, MesajEroare);
}

bool TEmulare::PrintTextDatecsDude(TStrings *Text, String &MesajEroare)
{
    if (!AreBridge(MesajEroare))
        return false;
    TStringList s;
    s.Add("38");
    for (int i = 0; Text && i < Text->Count(); ++i)
        s.Add(Comanda(42, {CurataCaractereDude(Text->Strings(i))}));
    s.Add("39");
    return ListareLaCasaDude(*this, s, MesajEroare);
}
