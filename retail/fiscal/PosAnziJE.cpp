// The PosAnzi JE register through its driver's "IN" and "OUT" folders: a request of the operation's name and a
// JSON object in "IN\Bon_<user>.pos", answered by "out\Bon_<user>.pos" (printed) or "out\Bon_<user>.err" (the
// driver's message).
#include "retail/fiscal/DriverFiles.h"
#include "retail/fiscal/EmulDRV.h"

#include "framework/data/ParsareUtils.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Threads.h"

#include <cmath>

namespace
{
// JSON takes only a point as decimal separator, while FormatFloat may write a comma.
String NumarPosAnzi(const char *Format, double v)
{
    return StringReplace(FormatFloat(Format, v), ",", ".", {rfReplaceAll});
}

// A text inside a JSON string: a double quote or a control character would end or break the string
String JsonPosAnzi(const String &Text)
{
    String r;
    for (const QChar c : Text)
    {
        // The backslash goes in first and the character itself follows below, so a"b becomes a\"b.
        // Control characters, tabs included, turn into a single space.
        if (c == u'"' || c == u'\\')
            r += u'\\';
        if (c.unicode() < 0x20)
            r += u' ';
        else
            r += c;
    }
    return r;
}

// Builds the sale request line by line, writing braces and commas itself. Any added or removed
// entry must therefore keep the commas right: one between neighbours and none after the last.
void ListarePosAnzi(const TEmulare &e, TStrings &r)
{
    auto linie = [&r](int blancuri, const String &text) { r.Add(String(blancuri, u' ') + text); };
    r.Add("VANZARE");
    r.Add("{");
    if (!Trim(e.TextNefiscal).isEmpty())
        linie(2, "\"cif\":\"" + JsonPosAnzi(e.TextNefiscal) + "\",");
    linie(2, "\"totalCuTVA\":" + NumarPosAnzi("0.00", e.ValoareBon) + ",");
    linie(2, "\"afisareLcd\": true,");
    linie(2, "\"discount\": 0,");
    linie(2, "\"produse\": [");
    const int n = e.ListaArticole->Count();
    for (int i = 0; i < n; ++i)
    {
        const auto &a = *static_cast<const TInfoArt *>(e.ListaArticole->Objects(i));
        // Codes outside 1..5 are treated as 1. The letter is counted from A, so 3 is sent as "C".
        const int tva = a.ProcTVA_DEP >= 1 && a.ProcTVA_DEP <= 5 ? a.ProcTVA_DEP : 1;
        linie(3, "{");
        // The code sent is the line's position in the list, counted from 1, not a number of the
        // article.
        linie(5, "\"codProdus\": \"" + ZString(i + 1, 5, u'0') + "\",");
        // The name is cut to 72 characters before it is escaped, so the cut cannot separate a
        // backslash from the character it protects.
        linie(5, "\"numeProdus\": \"" + JsonPosAnzi(CurataCaractereDude(Copy(e.ListaArticole->Strings(i), 1, 72))) + "\",");
        linie(5, "\"cantitate\":   " + NumarPosAnzi("0.###", std::fabs(a.Cant)) + ",");
        linie(5, "\"um\": \"" + JsonPosAnzi(a.DenUM) + "\",");
        // With a percentage the list price is sent and the reduction goes separately in
        // "discount": list price 10, quantity 2 and 15 percent give 3.00. Without one the final
        // price is sent and "discount" is 0.
        linie(5, "\"pretUnitarCuTVA\":  " + NumarPosAnzi("0.00", a.Discount != 0 ? a.PretArt : a.Pret) + ",");
        linie(5, "\"cotaTVA\": \"" + String(QChar(u'A' + tva - 1)) + "\",");
        linie(5, "\"discount\": " + (a.Discount != 0 ? NumarPosAnzi("0.00", a.Cant * a.PretArt * a.Discount / 100) : String("0")) +
                     ",");
        linie(2, "\"prodAsociat\": null");
        // The last product gets no comma, since JSON allows none before the closing bracket.
        linie(3, i + 1 < n ? "}," : "}");
    }
    linie(2, "],");
    linie(2, "\"plati\": [");
    TModPlataPosAnziJE p;
    if (const auto *m = dynamic_cast<const TModPlataPosAnziJE *>(e.ModPlata))
        p = *m;
    // Cash is whatever the seven other means do not cover: 100 with 60 on Card leaves 40.
    const double numerar = e.ValoareBon - (p.Card + p.Credit + p.TichetMasa + p.TichetValoric + p.Voucher +
                                           p.MetodeModerne + p.AlteMetode);
    struct TPlata
    {
        double Suma;
        int Cod;
        const char *Nume;
    };
    const TPlata plati[] = {{numerar, 3, "Numerar"},
                            {p.Card, 1, "Card"},
                            {p.Credit, 7, "Credit"},
                            {p.TichetMasa, 4, "Tichete masa"},
                            {p.TichetValoric, 5, "Tichete valorice"},
                            {p.Voucher, 6, "Voucher"},
                            {p.MetodeModerne, 8, "Metode moderne de plata"},
                            {p.AlteMetode, 9, "Alte metode"}};
    bool prima = true;
    for (const TPlata &t : plati)
    {
        if (t.Suma == 0)
            continue;
        // Zero payments are skipped, so it is not known in advance which object is last. The comma
        // is therefore written before every object except the first.
        if (!prima)
            linie(5, ",");
        prima = false;
        linie(5, "{");
        linie(7, "\"valoareIncasata\": " + NumarPosAnzi("0.##", t.Suma) + ",");
        linie(7, "\"AnafId\": " + IntToStr(t.Cod) + ",");
        linie(7, "\"descriere\": \"" + String(t.Nume) + "\"");
        linie(5, "}");
    }
    linie(2, "]");
    r.Add("}");
}
} // namespace

// Checks the folders, builds the request for TipOperatie, clears old answers, saves the request in
// "IN" and waits for one of two answers in "OUT". A ".pos" answer means success; an ".err" answer
// supplies MesajEroare.
bool TEmulare::ScrieBonPosAnziJE(String &MesajEroare)
{
    if (KonstDirDriver.isEmpty())
    {
        MesajEroare = " Nu ai definit in constante calea catre directorul de lucru  al driverului !!";
        return false;
    }
    // dir keeps the configured spelling for the messages, while folder is the native form used for
    // file access.
    const String dir = IncludeTrailingPathDelimiter(KonstDirDriver);
    const String folder = IncludeTrailingPathDelimiter(platform::ToNativePath(dir));
    if (!DirectoryExists(folder))
    {
        MesajEroare = " Calea catre directorul de lucru al driver-ului  NU EXISTA !!";
        return false;
    }
    if (!DirectoryExists(platform::ToNativePath(folder + "IN")))
    {
        MesajEroare = " Calea catre directorul  de procesare bonuri al driver-ului  NU EXISTA !! (" + dir + "IN)";
        return false;
    }
    if (!DirectoryExists(platform::ToNativePath(folder + "OUT")))
    {
        MesajEroare = "Calea catre directorul de raspuns bonuri al driver-ului NU EXISTA !! (" + dir + "OUT)";
        return false;
    }
    TStringList r;
    // 0 is a receipt, 10 and 20 put cash into or take it out of the drawer, 30 and 40 are the X
    // and Z reports. Another value returns before any file is touched.
    switch (TipOperatie)
    {
    case 0: ListarePosAnzi(*this, r); break;
    case 10:
    case 20:
        r.Add("SERTAR");
        r.Add("{");
        r.Add(TipOperatie == 10 ? "\t\"tip\":\"Alimentare\"," : "\t\"tip\":\"Remitere\",");
        // The amount is sent without its sign, because "tip" already tells the direction.
        r.Add("\t\"suma\": " + NumarPosAnzi("0.##", std::fabs(ValoareBon)) + ",");
        r.Add(TipOperatie == 10 ? "\t\"explicatii\": \"Introducere numerar\"" : "\t\"explicatii\": \"Extragere numerar\"");
        r.Add("}");
        break;
    case 30:
    case 40: r.Add(TipOperatie == 30 ? "RAPORT_X" : "RAPORT_Z"); break;
    default: return false;
    }

    const String nume = "Bon_" + IntToStr(g_UserID());
    const String in = IncludeTrailingPathDelimiter(platform::ToNativePath(folder + "IN"));
    const String out = IncludeTrailingPathDelimiter(platform::ToNativePath(folder + "OUT"));
    // Both old answers have to go before the request is saved. A ".pos" left from the last receipt
    // would otherwise be found below and reported as success.
    StergeFisierele(out, {nume + ".pos", nume + ".err"});
    r.SaveToFile(in + nume + ".pos", TEncoding::ANSI());
    if (TipOperatie == 0)
        Sleep(500);
    // Cleared so that text from an earlier call does not remain. It stays empty on success, and
    // also when the error file cannot be opened or has no message line.
    MesajEroare = String();
    AsteaptaFisierele(out, {nume + ".pos", nume + ".err"}, 60, 1);
    // Success is looked for first, so a ".pos" answer wins when both files are present.
    if (!FindFileAnyCase(out, nume + ".pos").isEmpty())
        return true;
    const String eroare = FindFileAnyCase(out, nume + ".err");
    if (eroare.isEmpty())
    {
        MesajEroare = "TimeOUT";
        return false;
    }
    if (!CanOpenFile(eroare))
        return false;
    TStringList linii;
    linii.LoadFromFile(eroare, TEncoding::ANSI());
    const String semn = "\"message\" :";
    // Takes the first line containing the marker, which must match exactly, with one space before
    // the colon. Only the marker is removed: "message" :"Eroare" becomes "Eroare" with its quotes
    // kept.
    for (int i = 0; i < linii.Count(); ++i)
        if (const int p = Pos(semn, linii.Strings(i)))
        {
            String l = linii.Strings(i);
            Delete(l, p, semn.length());
            MesajEroare = Trim(l);
            break;
        }
    return false;
}
