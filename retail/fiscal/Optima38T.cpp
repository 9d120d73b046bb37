// The Optima 38T register's files and the run of its OptiKey program; its receipt writer.
#include "retail/fiscal/Optima38T.h"

#include "retail/fiscal/EmulDRV.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

namespace
{
const char *const kProgram = "OptiKey.Exe";
const char *const kErori = "Erori.txt";

// The program folder's file of that name, whatever the letter case on disk; the name as written when absent.
String InFolder(const String &Nume)
{
    const String gasit = FindFileAnyCase(ProgramFolder(), Nume);
    return gasit.isEmpty() ? ProgramFolder() + Nume : gasit;
}

String Bani(double v)
{
    return FormatFloat("0", v * 100);
}
} // namespace

TOptima_38T_Emulare::TOptima_38T_Emulare(int32_t aNrCasa, int32_t aComPort)
    : FNrCasa(aNrCasa), FComPort(aComPort), FData(new TStringList)
{
}

TOptima_38T_Emulare::~TOptima_38T_Emulare()
{
    delete FData;
}

bool TOptima_38T_Emulare::CheckDriver()
{
    if (!FindFileAnyCase(ProgramFolder(), kProgram).isEmpty())
        return true;
    MultiLangMsgDlg("Nu gasesc fiserul driver Optikey.exe !!!",
                    TextModul("Ml", "mlEroare", "Eroare"), mtError, taCenter, {mbOK}, mbOK, 0);
    return false;
}

void TOptima_38T_Emulare::AddPLURecord(const TPLU_38T_RecEmul &r)
{
    const String cant = StringReplace(FormatFloat("0.000", r.Cant), String(FormatSettings().DecimalSeparator), ",", {});
    FData->Add("S;" + Copy(r.Den, 1, 24) + ";" + Bani(r.Pret) + ";" + cant + ";" + IntToStr(r.Dep) + ";");
    if (r.Discount != 0)
        FData->Add("K;" + FormatFloat("0", r.Discount) + ";-%;;;;;;;");
}

void TOptima_38T_Emulare::AddTotalRecord(double ValTot)
{
    const double altele = CEC + Card1 + Card2 + Card3 + Charge;
    Cash = ValTot - altele;
    if (altele == 0)
    {
        FData->Add("T;;;;;;;;;;;;;");
        return;
    }
    String t = "T;";
    auto Add = [&t](double Suma, const char *Nume) { t += Suma != 0 ? Bani(Suma) + ";" + Nume + ";" : String(";;"); };
    Add(Cash, "CASH");
    Add(CEC, "CEC");
    Add(Card1, "CARD1");
    Add(Card2, "CARD2");
    Add(Card3, "CARD3");
    Add(Charge, "CHARGE");
    FData->Add(t);
}

bool TOptima_38T_Emulare::ExecuteCommand()
{
    if (!CheckDriver())
        return false;
    TStringList cfg;
    cfg.Add("COM " + IntToStr(FComPort));
    cfg.Add("BON optima.bon");
    cfg.Add("CASA " + IntToStr(FNrCasa));
    cfg.SaveToFile(InFolder("OptiKey.cfg"), TEncoding::ANSI());
    FData->SaveToFile(InFolder("Optima.bon"), TEncoding::ANSI());
    // an answer of an earlier receipt must not pass for this one's
    const String erori = FindFileAnyCase(ProgramFolder(), kErori);
    if (!erori.isEmpty())
        DeleteFile(erori);
    return WinExecAndWait("\"" + InFolder(kProgram) + "\"", 1) != -1;
}

bool TOptima_38T_Emulare::CheckCommandResult()
{
    const String f = FindFileAnyCase(ProgramFolder(), kErori);
    if (f.isEmpty())
        return false;
    TStringList l;
    l.LoadFromFile(f, TEncoding::ANSI());
    return l.Count() > 0 && Pos("--- Bon prelucrat.", l.Strings(0)) > 0;
}

bool TEmulare::ScrieBonOptima38TLaCasa(String &MesajEroare)
{
    TOptima_38T_Emulare o(NumarCasa, IndexPort);
    bool rez = false;
    if (o.CheckDriver())
    {
        for (int i = 0; i < ListaArticole->Count(); ++i)
        {
            const auto &a = *static_cast<TInfoArt *>(ListaArticole->Objects(i));
            TPLU_38T_RecEmul r;
            r.Dep = a.ProcTVA_DEP;
            r.Den = FillRight(Copy(ClearChars({u'\r', u'\n', u';'}, ListaArticole->Strings(i)), 1, 24), 24, u' ');
            r.Cant = a.Cant;
            if (a.Discount != 0)
            {
                r.Pret = a.PretArt;
                r.Discount = a.Discount;
            }
            else
                r.Pret = a.Pret;
            o.AddPLURecord(r);
        }
        // without a payment record the receipt is paid in cash
        TModPlataOptima numerar;
        auto *p = dynamic_cast<TModPlataOptima *>(ModPlata);
        if (!p)
            p = &numerar;
        p->CASH = ValoareBon - (((p->CARD1 + p->CARD2) + p->CARD3) + p->CEC);
        o.Cash = p->CASH;
        o.CEC = p->CEC;
        o.Card1 = p->CARD1;
        o.Card2 = p->CARD2;
        o.Card3 = p->CARD3;
        o.Charge = 0;
        o.AddTotalRecord(ValoareBon);
        rez = o.ExecuteCommand() && o.CheckCommandResult();
    }
    MesajEroare = o.MesajEroare;
    return rez;
}
