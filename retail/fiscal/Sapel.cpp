// The Sapel register's receipts: for the ASID driver program one "Bon.txt" in the driver folder, whose presence is
// the semaphore between the writer and the driver (the driver takes the file away once it has read it); or over
// the serial line as frames of the register's key codes, each answered before the next is sent.
#include "retail/fiscal/EmulDRV.h"
#include "retail/fiscal/uComPort.h"

#include "session/cContCon.h"

#include "framework/data/Rotunjiri.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"

#include <algorithm>
#include <cmath>

namespace
{
String Intreg(double Valoare)
{
    return FormatFloat("0", Valoare);
}

// Adds the article record and at most one discount record after it. The fields have fixed widths,
// filled up with spaces or zeros.
void LinieAsid(const TEmulare &e, int i, TStrings &r)
{
    const auto *a = static_cast<const TInfoArt *>(e.ListaArticole->Objects(i));
    // The characters #, @ and % begin records of their own in this file, so they are removed from
    // the name along with line breaks.
    String nume = FillRight(
        Trim(Copy(ClearChars({u'\r', u'\n', u';', u'!', u'#', u'@', u'%'}, e.ListaArticole->Strings(i)), 1, 32)), 32,
        u' ');
    // The name field is 32 characters wide when LungimeText is 1 and 20 otherwise. It was padded
    // to 32 above, so the shorter cut is still full.
    if (e.LungimeText != 1)
        nume = Copy(nume, 1, 20);
    const String semn = a->Cant < 0 ? "-" : "";
    // The sign takes one of the eight places: 1.5 becomes "0001.500" and -1.5 becomes "-001.500".
    // A decimal comma is replaced next, since the comma separates the fields.
    String cant = semn + Fill(FormatFloat("0.000", std::fabs(a->Cant)), 8 - semn.length(), u'0');
    cant.replace(u',', u'.');
    // The price is sent in hundredths over eight digits: 12.5 gives "00001250". Code 2 gives "02".
    r.Add(nume + "," + cant + "," + Fill(Intreg(a->PretArt * 100), 8, u'0') + "," +
          Fill(IntToStr(a->ProcTVA_DEP), 2, u'0'));
    if (a->Discount != 0)
        r.Add("%" + Intreg(a->Discount));
    else if (a->PretArt > a->Pret)
    {
        // List price 10, price 9 and quantity 3 give "#300". A difference that rounds to zero adds
        // no record.
        const String v = Intreg(double(Round((a->PretArt - a->Pret) * a->Cant)) * 100);
        if (v != "0")
            r.Add("#" + v);
    }
}

// Until "Bon.txt" is gone, within the time-out of the firm's constants (120 s unless set).
bool SemaforOK(const String &Fisier)
{
    int limita = 120;
    // TimeOutAsid switches the firm's own limit on and TimerAsid holds it. A negative limit is
    // raised to 0 below, before the cast to an unsigned type.
    if (KConst && KConst->GetConstObj("TimeOutAsid", true)->AsInteger() != 0)
        limita = int(KConst->GetConstObj("TimerAsid", true)->AsInteger());
    const int start = TEmulare::SecundeAzi();
    for (;;)
    {
        // The file is tested before the time, so one taken away just as the limit runs out still
        // counts as taken.
        if (!FileExists(Fisier))
            return true;
        if (TEmulare::_TimeOut(start, uint16_t(std::max(limita, 0))))
            return false;
        Sleep(1);
    }
}
} // namespace

// Composes the articles, the texts and the payments, then uses SemaforOK twice: before saving, so
// a waiting receipt is not overwritten, and after, so that true means the driver took this one. An
// empty list returns true without writing a file.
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
    // A missing payment object, or one of another type, is replaced. The old object is deleted and
    // the new one stays in ModPlata, so pointers kept to the old one are no longer valid.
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
    // The cash record carries no amount and comes after the other payments. It is left out when
    // they cover the whole receipt.
    if (QlvRound(plata->CASH, 2) != 0)
        r.Add("<");

    // The trailing delimiter is removed from the member itself, because "/Bon.txt" brings its own.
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

// ---- over the serial line ----

namespace
{
// The start of a frame: DLE, STX and four zero bytes. The length is given explicitly because a
// zero byte would otherwise end the text.
const String kCap = QString::fromLatin1("\x10\x02\x00\x00\x00\x00", 6);
const String kCoada = QString::fromLatin1("\x10\x03", 2);

String Octet(int b)
{
    return String(QChar(char16_t(b)));
}

// Number keys: 1..9 are 0x01..0x09, 0 is 0x0A; any other character is dropped.
String Prel(const String &Text)
{
    // "105" becomes the keys 01 0A 05. Signs and separators disappear here, so callers have to add
    // keys for them.
    String r;
    for (const QChar c : Text)
        if (c >= u'1' && c <= u'9')
            r += Octet(c.unicode() - u'0');
        else if (c == u'0')
            r += Octet(0x0A);
    return r;
}

// The whole part's keys, then 0x0D and the decimals' keys when there are decimals.
String GetSirCuZecimale(const String &Text)
{
    // The separator is taken from the same settings that FormatFloat writes with. "12.5" becomes
    // 01 02 0D 05.
    const int p = Pos(String(FormatSettings().DecimalSeparator), Text);
    if (p == 0)
        return Prel(Text);
    const String zecimale = Copy(Text, p + 1, Text.length());
    return Prel(Copy(Text, 1, p - 1)) + (zecimale.isEmpty() ? String() : Octet(0x0D) + Prel(zecimale));
}

String Suma(double Valoare)
{
    return GetSirCuZecimale(FormatFloat("0.##", Valoare));
}

// The quantity's keys: at most five digits below 100000, the sign as 0x3B in front.
String Cantitate(double Cant)
{
    // The larger the whole part, the fewer decimals are kept: 123.456 becomes 123.46, 1234.56
    // becomes 1234.6 and 12345.6 becomes 12346.
    double q = Cant;
    const double intreg = std::trunc(q);
    if (q >= 0 && intreg > 9999)
        q = double(Round(q));
    else if (q >= 0 && intreg > 999)
        q = QlvRound(q, 1);
    else if (q >= 0 && intreg > 99)
        q = QlvRound(q, 2);
    else
        q = QlvRound(q, 3);
    const String text = FormatFloat("0.###", q);
    const int p = Pos(String(FormatSettings().DecimalSeparator), text);
    const String parte = p ? Copy(text, 1, p - 1) : text;
    String zecimale = p ? Copy(text, p + 1, text.length()) : String();
    // The whole part is measured again after rounding, which may have added a digit, and the
    // decimals are cut to match.
    const int lung = parte.length();
    const int pastrez = lung == 1 || lung == 2 ? 3 : lung == 3 ? 2 : lung == 4 ? 1 : 0;
    zecimale = Copy(zecimale, 1, pastrez);
    // 12.345 gives 01 02 0D 03 04 05 1B. Prel drops the minus sign of the text, so the sign key is
    // decided from Cant.
    return (Cant < 0 ? Octet(0x3B) : String()) + Prel(parte) +
           (zecimale.isEmpty() ? String() : Octet(0x0D) + Prel(zecimale)) + Octet(0x1B);
}

// Holds the serial line for one receipt: the constructor opens it and the destructor closes it, so
// every early return of the caller releases the port. Frames go out one at a time through
// ScrieSir, which waits for the answer before the caller can send another.
class LiniaSapel
{
public:
    explicit LiniaSapel(int IndexPort)
    {
        // The index is kept within 1..9 and then counted from 0, so 0 and 1 both select the first
        // port.
        port.setCP(tPort(std::clamp(IndexPort, 1, 9) - 1));
        port.setBD(b___9600);
        port.setDB(db_8);
        port.setSB(sb_20);
        port.setPr(p_None);
        port.OpenLine(); // a port that does not open leaves the first frame unanswered
    }
    ~LiniaSapel() { port.closeLine(); }

    // One frame with command letter A, answered and not refused.
    bool ScrieSir(const String &Payload)
    {
        // The payload 0F gives the frame 10 02 00 00 00 00 41 0F 10 03.
        const String sir = kCap + "A" + Payload + kCoada;
        for (const QChar c : sir)
        {
            const char b = char(c.unicode() & 0xFF);
            port.xmit(&b, 1);
        }
        return Sincronizare();
    }

private:
    // Reads one answer as a small state machine: 1 waits for DLE, 2 for STX, and 3 collects bytes
    // up to DLE ETX. True means the answer was complete and its status shows no refusal.
    bool Sincronizare()
    {
        std::string colectat;
        bool dle = false, complet = false;
        int stare = 1;
        const int start = TEmulare::SecundeAzi();
        // The three-second limit covers the whole answer, not each byte. A read that brings
        // nothing goes back to this test.
        while (!TEmulare::_TimeOut(start, 3))
        {
            unsigned char b = 0;
            if (port.recv(&b, 1) != 1)
                continue;
            if (stare == 1)
            {
                if (b == 0x10)
                    stare = 2;
            }
            else if (stare == 2)
            {
                if (b == 0x02)
                    stare = 3;
            }
            else if (b != 0x10)
            {
                colectat.push_back(char(b));
                // ETX ends the answer only straight after a DLE; a 0x03 elsewhere is data.
                if (b == 0x03 && dle)
                {
                    const char ack = 0x06;
                    // The acknowledgement is sent before the status is examined, so a refusing
                    // answer is acknowledged as well.
                    port.xmit(&ack, 1);
                    complet = true;
                    break;
                }
                dle = false;
            }
            else if (!dle)
            {
                colectat.push_back(char(b));
                dle = true;
            }
            else
                dle = false; // a doubled DLE is kept once
        }
        // The status is the sixth byte after STX. A shorter answer counts as status 0, and either
        // bit of 0x0C means refused.
        const unsigned char stat = colectat.size() >= 6 ? (unsigned char)(colectat[5]) : 0;
        return complet && (stat & 0x0C) == 0;
    }
    tComPort port{nullptr};
};
} // namespace

// Sends an opening frame, four frames per article and perhaps one for its discount, then the
// texts, the "E" frame and the payments. Each frame must be accepted before the next, and the
// first failure ends the receipt with false, leaving the frames already accepted in the register.
bool TEmulare::ScrieBonSapellaCasa()
{
    LiniaSapel linia(IndexPort);
    // This first frame also shows whether the port works, as the constructor reports nothing. With
    // no articles it is the only frame sent.
    if (!linia.ScrieSir(Octet(0x0F)))
        return false;
    if (ListaArticole->Count() == 0)
        return true;
    // The width and the code bytes in the name and text frames all depend on LungimeText, so they
    // have to change together.
    const int latime = LungimeText == 1 ? 32 : 20;
    for (int i = 0; i < ListaArticole->Count(); ++i)
    {
        const auto *a = static_cast<const TInfoArt *>(ListaArticole->Objects(i));
        const String nume =
            FillRight(Copy(ClearChars({u'\r', u'\n', u';'}, ListaArticole->Strings(i)), 1, latime), latime, u' ');
        // The order is fixed: the opening key, the name, the quantity, then the list price with
        // its department key. The || stops at the first frame that fails. Department 1 gives key
        // 75.
        if (!linia.ScrieSir(Octet(0x2A)) ||
            !linia.ScrieSir(Octet(0x13) + Octet(LungimeText == 1 ? 0x21 : 0x15) + nume + Octet(0x00) + "1") ||
            !linia.ScrieSir(Cantitate(a->Cant)) ||
            !linia.ScrieSir(Suma(a->PretArt) + Octet(a->ProcTVA_DEP + 74)))
            return false;
        // Only the whole part decides whether there is a percentage: 0.5 counts as none and the
        // price difference is tried instead. 12.5 passes and is sent in full as 01 02 0D 05 1F.
        if (std::trunc(a->Discount) != 0)
        {
            if (!linia.ScrieSir(Suma(a->Discount) + Octet(0x1F)))
                return false;
        }
        else if (a->PretArt != a->Pret && !linia.ScrieSir(Suma((a->PretArt - a->Pret) * a->Cant) + Octet(0x21)))
            return false;
    }
    // Sends one line of free text at the article name's width. The caller tests for empty text
    // first, so no blank line is sent.
    auto text = [&](const String &t) {
        return linia.ScrieSir(Octet(0x13) + Octet(LungimeText == 1 ? 0x22 : 0x16) + Octet(0x03) + Octet(0x02) +
                              FillRight(Copy(ClearChars({u'\r', u'\n', u';'}, t), 1, latime), latime, u' ') + "8");
    };
    if (!TextNefiscal.isEmpty() && !text(TextNefiscal))
        return false;
    if (ListIDBon && !IDBon.isEmpty() && !text(IDBon))
        return false;
    if (ListComisionar && !Comisionar.isEmpty() && !text(Comisionar))
        return false;
    auto *plata = dynamic_cast<TModPlataSAPEL *>(ModPlata);
    // As for the ASID driver, an unsuitable payment object is deleted and its replacement stays in
    // ModPlata.
    if (!plata)
    {
        delete ModPlata;
        ModPlata = plata = new TModPlataSAPEL;
    }
    plata->CASH = ValoareBon - plata->CREDITCARD - plata->CEC - plata->BONVALORIC;
    if (!linia.ScrieSir("E"))
        return false;
    // Each amount is followed by the key of its means of payment: 20 on CEC gives 02 0A and the
    // character 3. Amounts that round to zero send nothing.
    const std::pair<double, char> plati[] = {{plata->CEC, '3'}, {plata->BONVALORIC, '4'}, {plata->CREDITCARD, '6'}};
    for (const auto &[suma, cheie] : plati)
        if (QlvRound(suma, 2) != 0 && !linia.ScrieSir(Suma(suma) + String(QChar(cheie))))
            return false;
    // Cash closes the receipt with its key alone and no amount, and the answer to that frame is
    // the result. When the other payments cover everything, the last of them was the final frame.
    if (QlvRound(plata->CASH, 2) != 0)
        return linia.ScrieSir("1");
    return true;
}
