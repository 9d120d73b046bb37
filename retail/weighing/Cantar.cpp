/*
 * Turns the bytes a scale sends over a serial port into a red, yellow or green state and a weight.
 * SetTipProtocol sets the protocol flags and has to run before CantarInitPort, which takes the
 * line settings from them; TimerEvent then does one reading step per call. A step takes what the
 * port holds, gathers it across calls in ManBuffer (DiniArgeo uses Mesaje instead) and looks for a
 * frame. Clasic, DiniArgeo and Flintab_BX1 cut their own frames, while the rest describe theirs in
 * a TFormat and share DupaFormat. A step that receives nothing leaves state and weight as they
 * were.
 */
#include "retail/weighing/Cantar.h"
#include "retail/weighing/CantarDB.h"

#include "retail/fiscal/uComPort.h"
#include "session/cContCon.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/Forms.h"

#include <cmath>
#include <functional>

namespace
{
const QChar STX(0x02), ETX(0x03), CR(0x0D), LF(0x0A);
constexpr int kMaxBuffer = 100;
// Dini Argeo keeps its received lines; only the last is read, so the oldest go past this many
constexpr int kMaxMesaje = 100;

String Sir(QChar c)
{
    return String(c);
}

// "." read as the process's decimal separator, blanks around ignored
bool IncearcaNumar(const String &Text, double &Valoare)
{
    // With a comma as separator, "12.5" becomes "12,5" before parsing, so the same scale text
    // reads alike under any regional setting.
    return TryStrToFloat(Trim(StringReplace(Text, ".", Sir(FormatSettings().DecimalSeparator), {rfReplaceAll})),
                         Valoare);
}

double Numar(const String &Text)
{
    return NumarCantar(Text);
}

double Intreg(const String &Text)
{
    return StrToIntDef(Trim(Text), 0);
}

// Each digit shifts the value so far by 16: "04D2" gives 4, then 77, then 1234. One character that
// is no hex digit makes the whole result 0, and so does an empty text.
double Hexazecimal(const String &Text)
{
    int v = 0;
    for (QChar c : Text)
    {
        const int u = c.unicode();
        const int d = u >= '0' && u <= '9'   ? u - '0'
                      : u >= 'A' && u <= 'F' ? u - 'A' + 10
                      : u >= 'a' && u <= 'f' ? u - 'a' + 10
                                             : -1;
        if (d < 0)
            return 0;
        v = v * 16 + d;
    }
    return v;
}

bool IncepeCu(const String &Text, const String &Prefix)
{
    return Copy(Text, 1, Prefix.length()) == Prefix;
}

// The end marker at or after From: "K" also as "k"; 0 when absent
int PosSfarsit(const String &Marcaj, const String &s, int From)
{
    int p = PosEx(Marcaj, s, From);
    if (Marcaj == "K")
    {
        // The earlier of the two letters wins, so a "k" that closes the frame is not passed over
        // for a "K" further on.
        const int q = PosEx("k", s, From);
        if (q > 0 && (p == 0 || q < p))
            p = q;
    }
    return p;
}

// What the port holds (at most 1000 bytes, without waiting), one character per byte; false when nothing came
bool Primeste(TCantar &c, String &Primit)
{
    char buf[1000];
    const int n = c.ComPort->recv(buf, sizeof buf);
    if (n <= 0)
        return false;
    Primit.clear();
    // The unsigned cast keeps bytes above 127 as characters 128 to 255; a signed char would turn
    // them negative.
    for (int i = 0; i < n; ++i)
        Primit += QChar(static_cast<unsigned char>(buf[i]));
    return true;
}

void Trimite(TCantar &c, const char *Cerere)
{
    for (const char *p = Cerere; *p; ++p)
        c.ComPort->xmit(p, 1);
}

// The receiving of a protocol with a request or pending messages let run; false when nothing came
bool PrimesteInBuffer(TCantar &c, const char *Cerere = nullptr, bool FaraCRLF = false)
{
    // The request goes out before the port is read, but nothing waits for the answer: whatever has
    // not arrived yet is picked up by a later step.
    if (Cerere)
        Trimite(c, Cerere);
    // Messages handled here can include the next timer tick, which would enter the reading again;
    // InCitire in TimerEvent turns that tick away.
    Application->ProcessMessages();
    String primit;
    if (!Primeste(c, primit))
        return false;
    if (FaraCRLF)
        primit = StringReplace(StringReplace(primit, Sir(CR), "", {rfReplaceAll}), Sir(LF), "", {rfReplaceAll});
    c.ManBuffer += primit;
    return true;
}

// Describes one protocol's frame for DupaFormat. Taie gets the buffer with the 1-based positions
// of both markers and returns the text to read; Citeste turns that text into state and weight.
// Both must be set, as calling an empty std::function throws. The brace lists in FormatDupaCod
// fill the fields by position, so a field moved or inserted here shifts their values.
struct TFormat
{
    String Start, Sfarsit;      // Sfarsit empty: no end marker
    int Minim = 1;              // frame length at least this
    int FaraSfarsit = 0;        // without an end marker: characters from the start that must have arrived
    bool RosuFaraCadru = false; // no frame turns red
    std::function<String(const String &Buffer, int Start, int Sfarsit)> Taie;
    std::function<void(TCantar &, const String &Cadru)> Citeste;
};

// The common step after receiving: a frame cut out and read, or the buffer kept until it passes 100 characters
void DupaFormat(TCantar &c, const TFormat &f)
{
    const int ps = Pos(f.Start, c.ManBuffer);
    int pe = 0;
    bool cadru = false;
    if (ps > 0)
    {
        // Without an end marker the length decides: with FaraSfarsit 10 and the start at position
        // 3, the buffer must hold at least 12 characters, since the frame fills 3 to 12.
        if (f.Sfarsit.isEmpty())
            cadru = c.ManBuffer.length() >= ps + f.FaraSfarsit - 1;
        else
        {
            pe = PosSfarsit(f.Sfarsit, c.ManBuffer, ps);
            cadru = pe > ps;
        }
    }
    if (!cadru)
    {
        // An unfinished frame stays for the next step to complete; the limit stops noise without a
        // frame from piling up.
        if (c.ManBuffer.length() > kMaxBuffer)
            c.ManBuffer.clear();
        if (f.RosuFaraCadru)
            c.Stare = cRosu;
        return;
    }
    const String s = f.Taie(c.ManBuffer, ps, pe);
    // The whole buffer goes, including what came before and after the frame, and it goes even when
    // the cut text is then dropped as too short, which leaves the state unchanged.
    c.ManBuffer.clear();
    if (s.length() < f.Minim)
        return;
    f.Citeste(c, s);
}

// The frame of n characters from the start
auto Caractere(int n)
{
    // Copy returns fewer characters when the buffer ends early; Minim in the format then rejects
    // the short frame.
    return [n](const String &b, int ps, int) { return Copy(b, ps, n); };
}
String PanaLaSfarsit(const String &b, int ps, int pe)
{
    return Copy(b, ps, pe - ps);
}
String CuSfarsit(const String &b, int ps, int pe)
{
    return Copy(b, ps, pe - ps + 1);
}

// "Beginning with the marker: green with the reading, otherwise red"
auto VerdeDaca(const String &Inceput, std::function<double(const String &)> Valoare)
{
    // Both values are captured by copy because the returned function outlives this call inside a
    // TFormat.
    return [Inceput, Valoare](TCantar &c, const String &s)
    {
        if (IncepeCu(s, Inceput))
        {
            c.Stare = cVerde;
            c.Afisaj = Valoare(s);
        }
        else
            c.Stare = cRosu;
    };
}

// A number: green with it; otherwise red with the reading kept
void VerdeDacaNumar(TCantar &c, const String &Text, double Divizor = 1)
{
    double v = 0;
    if (IncearcaNumar(Text, v))
    {
        c.Stare = cVerde;
        c.Afisaj = v / Divizor;
    }
    else
        c.Stare = cRosu;
}

// Waits for 20 characters, then takes 8 starting at a marker. The markers are tried in the order
// "@", "P", "T", not by position, so an "@" wins over a "P" standing before it.
void Clasic(TCantar &c)
{
    String primit;
    if (!Primeste(c, primit))
        return;
    c.ManBuffer += primit;
    const int n = c.ManBuffer.length();
    if (n < 20)
        return;
    int p = 0;
    for (const char *m : {"@", "P", "T"})
    {
        const int q = Pos(m, c.ManBuffer);
        // Only the first occurrence of a marker counts, and it must leave more than the frame
        // behind it: with 20 characters received, it can stand no later than position 11.
        if (q > 0 && q + 8 < n)
        {
            p = q;
            break;
        }
    }
    const String cadru = p > 0 ? Copy(c.ManBuffer, p, 8) : String();
    // Cleared whether or not a frame was found, so the next one is gathered from nothing.
    c.ManBuffer.clear();
    if (cadru.length() < 8)
        return;
    c.Buffer = cadru;
    c.Mesaje->Clear();
    c.Mesaje->Add(cadru);
    const QChar m = c.Buffer[0];
    if (m == '@' || m == 'P' || m == 'T')
    {
        c.Stare = m == '@' ? cGalben : m == 'P' ? cVerde : cRosu;
        c.Afisaj = GetCantAfisata(c.Buffer);
    }
    else
        c.Stare = cRosu;
    c.Buffer.clear();
}

void DiniArgeo(TCantar &c)
{
    String primit;
    if (!Primeste(c, primit))
        return;
    String text;
    // The newest 100 lines are written back with the new text after them, so the list can exceed
    // 100 until the next step trims it.
    for (int i = std::max(0, c.Mesaje->Count() - kMaxMesaje); i < c.Mesaje->Count(); ++i)
        text += c.Mesaje->Strings(i) + Sir(LF);
    c.Mesaje->SetText(text + primit);
    if (c.Mesaje->Count() == 0)
        return;
    const String linie = c.Mesaje->Strings(c.Mesaje->Count() - 1);
    if (linie.length() < 17)
        return;
    if (IncepeCu(linie, "US") || IncepeCu(linie, "ST"))
    {
        c.Stare = IncepeCu(linie, "US") ? cGalben : cVerde;
        // Characters 7 to 14 hold the weight: "ST,GS,  123.45,kg" is just long enough at 17
        // characters and gives 123.45.
        c.Afisaj = Numar(Copy(linie, 7, 8));
    }
    else
        c.Stare = cRosu;
}

void Metripond(TCantar &c)
{
    // CR and LF are dropped on arrival, so a line break inside the answer cannot split the number.
    if (!PrimesteInBuffer(c, "XA/B?\r\n", true))
        return;
    TFormat f;
    f.Start = "AX/B=";
    f.Sfarsit = "S";
    f.RosuFaraCadru = true;
    f.Taie = CuSfarsit;
    f.Citeste = [](TCantar &c, const String &s)
    {
        const int pS = Pos("S", s);
        if (s.length() > 4 && pS > 4)
        {
            c.Stare = cVerde;
            // The number runs from after the five-character start to before the "S": in
            // "AX/B=12.5S" the "S" is at 10, so 4 characters are taken, giving 12.5.
            c.Afisaj = Numar(Copy(s, 6, pS - 6));
        }
        else
            c.Stare = cRosu;
        c.Mesaje->Clear();
        c.Mesaje->Add(s);
        c.Buffer.clear();
    };
    DupaFormat(c, f);
}

void Flintab_BX1(TCantar &c)
{
    if (!PrimesteInBuffer(c))
        return;
    const int ps = Pos(Sir(STX), c.ManBuffer);
    const int pe = ps > 0 ? PosEx(Sir(CR), c.ManBuffer, ps) : 0;
    const String s = pe > ps ? Trim(Copy(c.ManBuffer, ps, pe - ps)) : String();
    if (s.length() < 15)
    {
        // no frame, or one too short: kept until the buffer passes 100 characters
        if (c.ManBuffer.length() > kMaxBuffer)
            c.ManBuffer.clear();
        return;
    }
    c.ManBuffer.clear();
    // The length check above guarantees that these two characters exist. Their bits carry the
    // decimals and the state, and positions count from the trimmed text.
    const int a = s[0].unicode(), b = s[1].unicode();
    // One decimal only when the low three bits are 011, otherwise two: with "001234", a first
    // character of 0x33 gives 123.4 and 0x34 gives 12.34.
    const int zecimale = (a & 3) == 3 && !(a & 4) ? 1 : 2;
    double v = 0;
    if (IncearcaNumar(Copy(s, 4, 6), v))
    {
        // Bit 8 of the second character turns the state red, yet the weight is still updated,
        // unlike the red of VerdeDacaNumar.
        c.Stare = b & 8 ? cRosu : cVerde;
        c.Afisaj = v / std::pow(10.0, zecimale);
    }
    else
        c.Stare = cRosu;
}

void BX1(TCantar &c)
{
    if (!PrimesteInBuffer(c))
        return;
    TFormat f;
    f.Start = Sir(STX) + "|00";
    // The second start is tried only when the first is nowhere in the buffer. Both are four
    // characters long, which the cut at ps + 4 relies on.
    if (Pos(f.Start, c.ManBuffer) == 0)
        f.Start = Sir(STX) + "|p0";
    f.Sfarsit = Sir(CR);
    f.Taie = [](const String &b, int ps, int) { return Trim(Copy(b, ps + 4, 6)); };
    // The six digits carry no decimal point: "012345" becomes 123.45.
    f.Citeste = [](TCantar &c, const String &s) { VerdeDacaNumar(c, s, 100); };
    DupaFormat(c, f);
}

// The protocols whose step is only receiving and the common frame rule
TFormat FormatDupaCod(const TCantar &c)
{
    TFormat f;
    if (c.ProtocolNettoNH_BW)
    {
        f.Start = "ST,GS,";
        f.Sfarsit = "K";
        f.Minim = 4;
        f.RosuFaraCadru = true;
        f.Taie = PanaLaSfarsit;
        f.Citeste = [](TCantar &c, const String &s)
        {
            String r = s;
            // The order matters: removing "G" first would break up "ST,GS,", its letters would
            // stay in the text and the weight would read as 0.
            for (const char *x : {"ST,GS,", "K", "G"})
                r = StringReplace(r, x, "", {rfReplaceAll});
            c.Stare = cVerde;
            c.Afisaj = Numar(Trim(r));
        };
    }
    else if (c.ProtocolSysTec)
    {
        f = {"S ",
             "K",
             12,
             0,
             false,
             Caractere(12),
             VerdeDaca("S ",
                       [](const String &s) { return Numar(Copy(StringReplace(s, "S", "", {rfReplaceAll}), 1, 11)); })};
    }
    else if (c.ProtocolBaykon)
    {
        f = {"S+",
             "K",
             8,
             0,
             false,
             [](const String &b, int ps, int) { return Copy(b, ps + 2, 8); },
             [](TCantar &c, const String &s) { VerdeDacaNumar(c, s); }};
    }
    else if (c.ProtocolBizerba)
        f = {"+",
             "K",
             12,
             0,
             false,
             Caractere(12),
             VerdeDaca("+", [](const String &s) { return Numar(Copy(s, 3, 9)); })};
    else if (c.ProtocolSkala)
        f = {"+",
             Sir(CR),
             8,
             0,
             false,
             Caractere(8),
             VerdeDaca("+", [](const String &s) { return Numar(StringReplace(s, "+", "", {rfReplaceAll})); })};
    else if (c.ProtocolPhirlo)
        f = {Sir(STX),
             Sir(ETX),
             11,
             0,
             false,
             CuSfarsit,
             [](TCantar &c, const String &s)
             {
                 // The shortest frame, 11 characters, is STX, the code in 2 to 4, one character
                 // skipped, the weight in 6 to 10 and ETX.
                 if (Copy(s, 2, 3) == "128")
                 {
                     c.Stare = cVerde;
                     c.Afisaj = Intreg(Copy(s, 6, 5));
                 }
                 else
                     c.Stare = cRosu;
             }};
    else if (c.ProtocolR420)
        f = {Sir(STX),
             Sir(ETX),
             11,
             0,
             false,
             CuSfarsit,
             [](TCantar &c, const String &s)
             {
                 c.Stare = cVerde;
                 c.Afisaj = Intreg(Copy(s, 2, 8));
             }};
    else if (c.ProtocolD400)
        f = {"$",
             "K",
             10,
             0,
             false,
             Caractere(10),
             VerdeDaca("$", [](const String &s) { return Numar(Copy(s, 2, 9)); })};
    else if (c.ProtocolMettlerToledo)
        f = {Sir(STX) + "10",
             "",
             10,
             10,
             false,
             Caractere(10),
             VerdeDaca(Sir(STX) + "10", [](const String &s) { return Numar(Copy(s, 4, 7)); })};
    // With none of the flags above set, Taie and Citeste are still empty here, so a protocol sent
    // to comun in Citeste needs its branch in this function too.
    return f;
}

void Flintab(TCantar &c)
{
    if (!PrimesteInBuffer(c, "@0300050003F5\r"))
        return;
    // The cut leaves out the CR, so 19 characters must stand before it; the weight is the four hex
    // digits at 10 to 13, at most 65535.
    DupaFormat(c, {"@", Sir(CR), 19, 0, false, PanaLaSfarsit,
                   VerdeDaca("@", [](const String &s) { return Hexazecimal(Copy(s, 10, 4)); })});
}

// The flags in their order of precedence
void Citeste(TCantar &c)
{
    auto comun = [&c]
    {
        if (PrimesteInBuffer(c))
            DupaFormat(c, FormatDupaCod(c));
    };
    if (c.ProtocolNettoNH_BW || c.ProtocolSysTec)
        comun();
    else if (c.ProtocolBX1)
        BX1(c);
    else if (c.ProtocolFlintab_BX1)
        Flintab_BX1(c);
    else if (c.ProtocolBaykon || c.ProtocolBizerba || c.ProtocolSkala || c.ProtocolPhirlo || c.ProtocolR420)
        comun();
    else if (c.ProtocolFlintab)
        Flintab(c);
    else if (c.ProtocolDiniArgeo)
        DiniArgeo(c);
    else if (c.ProtocolMertek)
        Metripond(c);
    else if (c.ProtocolD400 || c.ProtocolMettlerToledo)
        comun();
    else
        Clasic(c);
}
} // namespace

// Constructor and destructor are defined here because the header only forward-declares tComPort
// and TStringList, and unique_ptr needs the full types to delete them.
TCantar::TCantar() : ComPort(std::make_unique<tComPort>(nullptr)), Mesaje(std::make_unique<TStringList>()) {}

TCantar::~TCantar()
{
    ComPort->closeLine();
}

void SetTipProtocol(TCantar &c, int32_t C_Protocol)
{
    if (C_Protocol == 0)
        C_Protocol = int32_t(ConstantaCantar("TipProtocolCantar"));
    // Every flag is assigned, so the previous choice is wiped. Code 1 matches none of them and
    // means the classic protocol, as does a 0 coming from the constant.
    c.ProtocolMertek = C_Protocol == 2;
    c.ProtocolDiniArgeo = C_Protocol == 3;
    c.ProtocolFlintab = C_Protocol == 4;
    c.ProtocolPhirlo = C_Protocol == 5;
    c.ProtocolBizerba = C_Protocol == 6;
    c.ProtocolD400 = C_Protocol == 7;
    c.ProtocolMettlerToledo = C_Protocol == 8;
    c.ProtocolBaykon = C_Protocol == 9;
    c.ProtocolBX1 = C_Protocol == 10;
    c.ProtocolSysTec = C_Protocol == 11;
    c.ProtocolSkala = C_Protocol == 12;
    c.ProtocolNettoNH_BW = C_Protocol == 13;
    c.ProtocolFlintab_BX1 = C_Protocol == 14;
    c.ProtocolR420 = C_Protocol == 15;
}

void CantarInitPort(TCantar &c, int16_t IdxPort, int16_t IdxBauds)
{
    c.Stare = cRosu;
    c.ComPort->closeLine();
    // the settings know four ports and ten rates; anything else is nothing saved
    if (IdxPort < 0 || IdxBauds < 0 || IdxPort > Com4 || IdxBauds > b_115200)
        return;
    tComPort &p = *c.ComPort;
    // The indexes are cast straight to the enums, which is why the range check comes first.
    p.setCP(tPort(IdxPort));
    p.setBD(tBaudRate(IdxBauds));
    p.setPr(p_None);
    p.setDB(db_8);
    p.setSB(sb_10);
    // These settings override the saved ones. Protocols that set no rate here, ProtocolMertek
    // among them, keep the rate chosen by IdxBauds.
    if (c.ProtocolD400)
    {
        p.setBD(b___9600);
        p.setDB(db_7);
        p.setSB(sb_20);
    }
    else if (c.ProtocolPhirlo)
    {
        p.setBD(b___4800);
        p.setPr(p_Even);
        p.setDB(db_7);
    }
    else if (c.ProtocolR420)
        p.setBD(b___9600);
    else if (c.ProtocolMertek)
    {
        p.setDB(db_7);
        p.setSB(sb_20);
    }
    else if (c.ProtocolMettlerToledo)
    {
        p.setBD(b___9600);
        p.setPr(p_Even);
        p.setDB(db_7);
    }
    // Blocks the calling thread for half a second between closing the line and opening it again.
    Sleep(500);
    p.OpenLine();
}

void TimerEvent(TCantar &c)
{
    if (c.InCitire)
        return;
    c.InCitire = true;
    if (!c.Mesaje)
        c.Mesaje = std::make_unique<TStringList>();
    try
    {
        Citeste(c);
    }
    catch (...)
    {
        // Without this reset, one exception would leave the flag set and every later tick would be
        // skipped.
        c.InCitire = false;
        throw;
    }
    c.InCitire = false;
}

double NumarCantar(const String &Text)
{
    double v = 0;
    // A text that is no number and a true zero both give 0; VerdeDacaNumar is the one to use where
    // they must be told apart.
    return IncearcaNumar(Text, v) ? v : 0;
}

double GetCantAfisata(const String &Sir)
{
    // Clasic passes a frame of 8 characters, so Copy yields the 7 after the marker: "P0012.50"
    // gives 12.5.
    return Numar(Copy(Sir, 2, 10));
}
