// The EURO register: through its vendor's library, bound by name and fed one record at a time, or through its
// vendor's program with the receipt in "online.txt" and the answer in "eror.txt".
#include "retail/fiscal/EmulDRV.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/os/DynamicLibrary.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{
void MesajEuro(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

String IntregEuro(double v)
{
    return FormatFloat("0", v);
}

// A number's text with its commas turned into points
String PrelVirgulaEuro(const String &Sir)
{
    String s = Sir;
    s.replace(u',', u'.');
    return s;
}

// The line's name without its first carriage return and then its first line feed, cut to Lungime
String NumeEuro(const String &Text, int Lungime)
{
    String s = Text;
    // The line breaks go before the cut, so they do not count towards Lungime.
    for (const char *c : {"\r", "\n"})
        if (const int p = Pos(c, s))
            Delete(s, p, 1);
    return Copy(s, 1, Lungime);
}

// The quantity is sent in thousandths as a whole number: 1.5 becomes "1500".
String CantitateEuro(double Cant)
{
    return PrelVirgulaEuro(IntregEuro(QlvRound(Cant * 1000, 3)));
}

// The library's records end with these four characters, not with a line break
const char16_t kSfarsitLinie[] = u"\\r\\n";

// The conversion table handed to the library
const char16_t kTabelConversie[] = {0xE1, 0xC1, 0xE4, 0xC4, 0xE8, 0xC8, 0xEF, 0xCF, 0xE9, 0xC9, 0xED, 0xCD,
                                    0xE5, 0xC5, 0xBE, 0xBC, 0xF2, 0xD2, 0xF3, 0xD3, 0xF4, 0xD4, 0xE0, 0xC0,
                                    0x161, 0x160, 0x9D, 0x8D, 0xFA, 0xDA, 0xFD, 0xDD, 0x17E, 0x17D, 0xA9, 0x7E,
                                    0xB1, 0x5E, 0x5C, 0x30, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0};
// Holds the table to 46 entries and the closing zero, so that an entry lost or added in an edit
// stops the build.
static_assert(sizeof(kTabelConversie) / sizeof(kTabelConversie[0]) == 47);

// The library's procedures, bound for one receipt
using TInitECR = int32_t (*)(int32_t NrCasa, int32_t TipCasa);
using TInitComm = int32_t (*)(int32_t Port, int32_t Viteza);
using TInitConvert = int32_t (*)(int32_t DecPosNumDisp, int32_t DecPosNumRound, const char16_t *Tabel,
                                 const char16_t *Separator, const char16_t *SfarsitLinie);
using TGetStatus = int32_t (*)(int32_t *Procent);
using TSendData = int32_t (*)(int32_t Comanda, int32_t Primul, int32_t Numar, void *Date, void *Rezerva);
using TConvertStringToBin = int16_t (*)(int32_t Comanda, int32_t Primul, int32_t Numar, void *Iesire,
                                        const char16_t *Text);
using TCloseComm = void (*)();

// The pointers are filled by ScrieBonEuro and are valid only while the library object there is
// alive.
struct TDriverEuro
{
    TInitECR InitECR = nullptr;
    TInitComm InitComm = nullptr;
    TInitConvert InitConvert = nullptr;
    TGetStatus GetStatus = nullptr;
    TSendData SendData = nullptr;
    TConvertStringToBin ConvertStringToBin = nullptr;
    TCloseComm CloseComm = nullptr;

    // One record of the receipt: converted, sent, and waited for until the register took all of it
    bool ScrieLinie(const String &Text) const
    {
        constexpr int kUnitati = 50; // 100 bytes
        char16_t Buf[kUnitati] = {}, Bff[kUnitati] = {};
        const std::u16string t = Text.toStdU16String();
        // At most 49 characters are copied into the zeroed buffer, so the text handed to the
        // library always ends with a zero; a longer record is cut.
        std::copy_n(t.data(), std::min<std::size_t>(t.size(), kUnitati - 1), Bff);
        // The text is first turned into the register's binary form in Buf, and it is Buf that
        // SendData transmits, with the same command, first and count values.
        if (ConvertStringToBin(18, 0, 1, Buf, Bff) != 0)
            return false;
        char16_t rezerva[kUnitati] = {};
        if (SendData(18, 0, 1, Buf, rezerva) != 0)
            return false;
        int32_t procent = 0;
        // A result of 1 means the transfer is still running. Any other result ends the loop, and
        // only a progress of 100 then counts as success, so a transfer broken off halfway gives
        // false.
        while (GetStatus(&procent) == 1)
        {
        }
        return procent == 100;
    }
};

// The port is closed however the receipt ended
struct PortDeschis
{
    const TDriverEuro &d;
    ~PortDeschis() { d.CloseComm(); }
};

// The program variant's model sets
bool NumeLungEuro(int Tcs)
{
    // Models that take names of 19 characters instead of 14. Each of them also gets the list
    // price, through CuPretListaEuro.
    return Tcs == 13 || Tcs == 14 || Tcs == 23 || Tcs == 30;
}
bool CuPretListaEuro(int Tcs)
{
    // Models that receive the list price with the discount as a separate record; the others
    // receive the final price. Model 26 belongs here although its names are short.
    return NumeLungEuro(Tcs) || Tcs == 26;
}
bool ExtinsEuro(int Tcs)
{
    // Models whose item record has one more field and whose discount record can carry an amount as
    // well as a percentage.
    return Tcs == 23 || Tcs == 26 || Tcs == 30;
}

// Compares without regard to case. An unknown or empty unit gets the code of "BUC", and the last
// two tests look only at the beginning, so "pachet" gives "7".
String GetSaleUnitEuro(const String &DenUM)
{
    const String u = AnsiUpperCase(DenUM);
    if (u == "BUC")
        return "1";
    if (u == "KG")
        return "2";
    if (u == "L")
        return "3";
    if (u == "M" || u == "ML")
        return "4";
    if (u == "M2" || u == "MP")
        return "5";
    if (u.startsWith("ST"))
        return "6";
    if (u.startsWith("PAC"))
        return "7";
    return "1";
}
} // namespace

// Sends the receipt record by record and stops at the first one the register does not take, so a
// false result may come after part of the receipt was already sent. The library is set up before
// the port is opened, and the payment records follow the last item.
bool TEmulare::ScrieBonEuro()
{
    const String biblioteca = FindFileAnyCase(ProgramFolder(), "EURO.DLL");
    if (biblioteca.isEmpty())
    {
        MesajEuro("Nu gasesc fisierul driver (EURO.DLL) !!!");
        return false;
    }
    // Declared before the port guard, so it is destroyed after it: CloseComm must run while the
    // library is still loaded.
    std::unique_ptr<platform::DynamicLibrary> lib;
    TDriverEuro d;
    try
    {
        lib = std::make_unique<platform::DynamicLibrary>(biblioteca);
        lib->Bind("InitEcr", d.InitECR);
        lib->Bind("InitComm", d.InitComm);
        lib->Bind("InitConvert", d.InitConvert);
        lib->Bind("GetStatus", d.GetStatus);
        lib->Bind("SendData", d.SendData);
        lib->Bind("ConvertStringToBin", d.ConvertStringToBin);
        lib->Bind("CloseComm", d.CloseComm);
    }
    catch (const platform::ELibraryError &)
    {
        MesajEuro("Nu ma pot conecta la driver-ul EURO.DLL !!!");
        return false;
    }
    if (d.InitECR(NumarCasa, TipCasaEuro) != 0 ||
        d.InitConvert(2, 1, kTabelConversie, u";", kSfarsitLinie) != 0)
    {
        MesajEuro("Eroare la initializare casa !!!");
        return false;
    }
    if (d.InitComm(IndexPort, 38400) != 0)
    {
        MesajEuro("Eroare la initializare portul serial !!!");
        return false;
    }
    // Created only once InitComm has succeeded, so a port that failed to open is not closed.
    const PortDeschis port{d};
    if (ListaArticole->Count() == 0)
        return true;
    const String sfarsit = String::fromStdU16String(kSfarsitLinie);
    for (int i = 0; i < ListaArticole->Count(); ++i)
    {
        const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
        const String den = NumeEuro(ListaArticole->Strings(i), 14);
        const String tva = IntToStr(a.ProcTVA_DEP);
        // The part shared by an item and its discount record. With Pret 12.50, ProcTVA_DEP 1 and
        // Cant 2 it is ";1;1;1250;2000;0" and the end mark, so an item named Paine is sent as
        // "1;Paine;1;1;1;1250;2000;0".
        const String coada = ";1;" + tva + ";" + IntregEuro(a.Pret * 100) + ";" + CantitateEuro(a.Cant) + ";0" + sfarsit;
        if (!d.ScrieLinie("1;" + den + ";1" + coada))
            return false;
        // The item already carries the reduced price, so this record only names the discount: a
        // PretArt of 20 and a Pret of 15 give "(Disc 25 %)". The test for zero protects the
        // division.
        if (a.PretArt > a.Pret && a.PretArt != 0)
        {
            const double proc = (a.PretArt - a.Pret) * 100 / a.PretArt;
            if (!d.ScrieLinie("1;(Disc " + IntregEuro(proc) + " %);8" + coada))
                return false;
        }
    }
    TModPlataEURO p;
    auto *m = dynamic_cast<TModPlataEURO *>(ModPlata);
    if (m)
        p = *m;
    // Cash is whatever the cheque and the card leave: 100 with 60 by card gives 40. It is also
    // written back to the caller's payment object, when there is one of this class.
    p.CASH = ValoareBon - (p.CEC + p.CREDITCARD);
    if (m)
        m->CASH = p.CASH;
    // Without cheque or card the receipt is closed by a plain "3" record; otherwise each amount
    // that is not zero gets its own "5" record, cash last.
    if (QlvRound(p.CEC + p.CREDITCARD, 3) == 0)
        return d.ScrieLinie("3" + sfarsit);
    for (const auto &[suma, cod] : {std::pair{p.CEC, "1"}, std::pair{p.CREDITCARD, "2"}, std::pair{p.CASH, "0"}})
        if (suma != 0 && !d.ScrieLinie("5;" + IntregEuro(PretDenominat(suma)) + ";" + cod + ";0;1;" + sfarsit))
            return false;
    return true;
}

bool TEmulare::ScrieBonEuro_DriverEXE()
{
    const String folder = ProgramFolder();
    const String program = FindFileAnyCase(folder, "COMM2A.EXE");
    if (program.isEmpty())
    {
        MesajEuro("Nu gasesc fisierul driver (COMM2A.EXE) !!!");
        return false;
    }
    // Three configured models are sent under other numbers: 15 as 23, 16 as 26 and 17 as 30. The
    // model tests below work on the translated number.
    int16_t tcs = int16_t(TipCasaEuro);
    if (tcs == 15)
        tcs = 23;
    else if (tcs == 16)
        tcs = 26;
    else if (tcs == 17)
        tcs = 30;
    TStringList r;
    const String fisier = folder + "online.txt";
    // An empty receipt leaves an empty online.txt and succeeds without starting the program.
    if (ListaArticole->Count() == 0)
    {
        r.SaveToFile(fisier, TEncoding::ANSI());
        return true;
    }
    for (int i = 0; i < ListaArticole->Count(); ++i)
    {
        const auto &a = *static_cast<const TInfoArt *>(ListaArticole->Objects(i));
        const bool lista = CuPretListaEuro(tcs);
        r.Add("1;" + NumeEuro(ListaArticole->Strings(i), NumeLungEuro(tcs) ? 19 : 14) + ";" + GetSaleUnitEuro(a.DenUM) +
              ";1;" + IntToStr(a.ProcTVA_DEP) + ";" + IntregEuro(PretDenominat(lista ? a.PretArt : a.Pret)) + ";" +
              CantitateEuro(a.Cant) + ";0" + (ExtinsEuro(tcs) ? ";1" : ""));
        // Models that were given the final price need no discount record, and neither does an item
        // sold at its list price.
        if (!lista || !(a.PretArt > a.Pret && a.PretArt != 0))
            continue;
        double proc = 0, dif = 0;
        // A whole-number discount is used as the percentage, and dif stays 0. Otherwise both are
        // computed: PretArt 20, Pret 15 and Cant 2 give 25 percent and an amount of 10.
        if (a.Discount != 0 && a.Discount == std::trunc(a.Discount))
            proc = QlvRound(a.Discount, 2);
        else
        {
            proc = QlvRound((a.PretArt - a.Pret) * 100 / a.PretArt, 2);
            dif = (a.PretArt - a.Pret) * a.Cant;
        }
        // In that example the extended models get the amount, "7;1;1;1;0;1000;1"; with a whole
        // Discount of 25 they get "7;1;0;1;25;0;0". The other models always get the percentage in
        // hundredths, "7;1;0;1;2500".
        if (ExtinsEuro(tcs))
            r.Add(dif != 0 ? "7;1;1;1;0;" + IntregEuro(dif * 100) + ";1" : "7;1;0;1;" + IntregEuro(proc) + ";0;0");
        else
            r.Add("7;1;0;1;" + IntregEuro(proc * 100));
    }
    if (!TextNefiscal.isEmpty())
        r.Add("1;" + TextNefiscal + ";8;1;1;1;1;0;1");
    TModPlataEURO p;
    auto *m = dynamic_cast<TModPlataEURO *>(ModPlata);
    if (m)
        p = *m;
    p.CASH = QlvRound(ValoareBon - (p.CEC + p.CREDITCARD), 2);
    if (m)
        m->CASH = p.CASH;
    if (QlvRound(p.CEC + p.CREDITCARD, 0) == 0)
        r.Add("3;;;");
    else
        for (const auto &[suma, cod] : {std::pair{p.CEC, "1"}, std::pair{p.CREDITCARD, "2"}, std::pair{p.CASH, "0"}})
            if (suma != 0)
                r.Add("5;" + IntregEuro(PretDenominat(suma)) + ";" + cod + ";0;1;\\r\\n");
    r.SaveToFile(fisier, TEncoding::ANSI());

    // The program is given bare file names for its data and its answer, so it must start in the
    // folder where online.txt was saved.
    SetCurrentDir(folder);
    TStringList vechi;
    // An answer left from an earlier receipt must go first, or it would be read below as the
    // answer to this one.
    FindFiles(folder, "eror.txt", vechi);
    for (int i = 0; i < vechi.Count(); ++i)
        DeleteFile(folder + vechi.Strings(i));
    // The /len argument is the number of records in online.txt, so it must be taken after the last
    // r.Add.
    WinExecAndWait("\"" + program + "\" /t /ro /com:" + IntToStr(IndexPort) + " /speed:38400 /ecr:" + IntToStr(tcs) +
                       " /num:1 /o:18 /len:" + IntToStr(r.Count()) + " /data_file:online.txt /err_file:eror.txt",
                   6);
    const String raspuns = FindFileAnyCase(folder, "eror.txt");
    // No answer file means the outcome is unknown, and that is reported as a failure.
    if (raspuns.isEmpty())
        return false;
    TStringList linii;
    linii.LoadFromFile(raspuns, TEncoding::ANSI());
    // Only a first line of exactly "0 OK" is success; an empty answer or any other text is a
    // failure.
    return linii.Count() > 0 && linii.Strings(0) == "0 OK";
}
