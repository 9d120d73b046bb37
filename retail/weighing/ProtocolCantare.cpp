/*
 * Polls a counter scale and turns its serial replies into a weight and a stability flag. Each
 * timer tick picks one of two protocols; Interogheaza sends the request and appends what arrives
 * to ManBuffer, where the protocol method looks for a whole reply. A whole one empties the buffer,
 * while an incomplete one stays for the next tick, so a reply may come in pieces. Results reach
 * the listener through Cantitate, StareCantarire and OnCantarire, once StartCantarire has enabled
 * the timer.
 */
#include "retail/weighing/ProtocolCantare.h"

#include "retail/fiscal/uComPort.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <random>

namespace
{
constexpr char SOH = '\x01', STX = '\x02', CR = '\x0D';
constexpr int kMaxBuffer = 100;

bool Cifra(QChar c)
{
    return c >= '0' && c <= '9';
}
} // namespace

TProtCantar::TProtCantar(int32_t Interval, int32_t TipCantar) : FTipCantar(TipCantar)
{
    ComPort = new tComPort(nullptr);
    Timer = new TTimer(nullptr);
    Timer->SetEnabled(false);
    Timer->SetInterval(UINT(Interval));
    Timer->OnTimer = [this](TObject *s) { TimerExecute(s); };
}

TProtCantar::~TProtCantar()
{
    // The timer is stopped and deleted before the port, because a tick would still use ComPort.
    Timer->SetEnabled(false);
    OnCantarire = nullptr;
    delete Timer;
    ComPort->closeLine();
    delete ComPort;
}

void TProtCantar::StartCantarire()
{
    Timer->SetEnabled(true);
}

void TProtCantar::StopCantarire()
{
    Timer->SetEnabled(false);
}

bool TProtCantar::Pornit() const
{
    return Timer->Enabled();
}

void TProtCantar::TimerExecute(TObject *)
{
    if (FTipCantar != 0)
        ProtocolMettler();
    else
        ProtocolDIGI();
}

bool TProtCantar::Interogheaza(const char *Cerere, int Lungime)
{
    for (int i = 0; i < Lungime; ++i)
        ComPort->xmit(&Cerere[i], 1);
    Sleep(50);
    char buf[1000];
    const int n = ComPort->recv(buf, sizeof buf);
    if (n <= 0)
        return false;
    for (int i = 0; i < n; ++i)
    {
        // Unsigned, so that a byte above 127 gives a code from 128 to 255, which ProtocolMettler
        // then reduces by 128.
        const auto b = static_cast<unsigned char>(buf[i]);
        ManBuffer += QChar(b);
        if (Memo && FTipCantar != 0)
        {
            // the bytes run on along the last line
            TStrings *l = Memo->Lines();
            const String hex = Format("%.2X ", {int(b)});
            if (l->Count() == 0)
                l->Add(hex);
            else
                l->Put(l->Count() - 1, l->Strings(l->Count() - 1) + hex);
        }
    }
    return true;
}

void TProtCantar::FaraRaspuns()
{
    if (ManBuffer.length() > kMaxBuffer)
        ManBuffer.clear();
    StareCantarire = tsInstabil;
}

void TProtCantar::ProtocolDIGI()
{
    if (TestMode)
    {
        if (ArticolPeCantar)
        {
            std::mt19937 gen{std::random_device{}()};
            const int r = std::uniform_int_distribution<int>(0, 998)(gen);
            Cantitate = 1 + r / 1000.0;
            StareCantarire = Cantitate > 1.5 ? tsStabil : tsInstabil;
        }
        else
            Cantitate = 0;
        if (OnCantarire)
            OnCantarire(this);
        return;
    }
    if (!Interogheaza("\x05\x11", 2))
        return;
    const int p = Pos(String(QChar(SOH)) + QChar(STX), ManBuffer);
    // Pos counts from 1, so a reply at p = 1 needs 12 characters: two markers, eight of data and
    // two more. With the data "S 01.250" the first character gives tsStabil and characters 3 to 8
    // give 1.25.
    if (p == 0 || ManBuffer.length() < p + 11)
    {
        FaraRaspuns();
        return;
    }
    const String date =
        StringReplace(Copy(ManBuffer, p + 2, 8), ".", String(FormatSettings().DecimalSeparator), {rfReplaceAll});
    ManBuffer.clear();
    StareCantarire = Copy(date, 1, 1) == "S" ? tsStabil : tsInstabil;
    Cantitate = StrToFloatDef(Copy(date, 3, 6), 0);
    if (OnCantarire)
        OnCantarire(this);
}

void TProtCantar::ProtocolMettler()
{
    if (!Interogheaza("W", 1))
        return;
    const int p1 = Pos(String(QChar(STX)), ManBuffer), p2 = Pos(String(QChar(CR)), ManBuffer);
    if (p1 == 0 || p2 == 0 || p1 >= p2)
    {
        FaraRaspuns();
        return;
    }
    const String raspuns = Copy(ManBuffer, p1 + 1, p2 - p1 - 1);
    ManBuffer.clear();
    // STX at 1 and CR at 8 differ by 7 and enclose the six characters of a weight.
    if (p2 - p1 != 7)
    {
        // a status reply: no reading
        StareCantarire = tsInstabil;
        return;
    }
    String c;
    for (int i = 1; i <= 6; ++i)
    {
        const int cod = raspuns[i - 1].unicode();
        c += QChar(cod > 128 ? cod - 128 : cod);
    }
    String text = "00";
    // "01.250" gives "0001" and "250", so 1.25. The third character is skipped and the locale's
    // separator takes its place; a part holding a non-digit counts as zero.
    if (Cifra(c[0]) && Cifra(c[1]))
        text += Copy(c, 1, 2);
    text += FormatSettings().DecimalSeparator;
    text += Cifra(c[3]) && Cifra(c[4]) && Cifra(c[5]) ? Copy(c, 4, 3) : String("0");
    Cantitate = StrToFloatDef(text, 0);
    // the weight reply carries no status of its own: the scale answers it only for a settled weight
    StareCantarire = tsStabil;
    if (OnCantarire)
        OnCantarire(this);
}
