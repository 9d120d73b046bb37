// The Verifone terminal's link, frames and answers, with every wait on the user-interface thread.
#include "retail/cardterminals/POSVerifoneIntf.h"

#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/os/ComPort.h"
#include "retail/cardterminals/PortTerminal.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint8_t vfENQ = 0x05, vfACK = 0x06, vfEOT = 0x04, vfDLE = 0x10, vfSTX = 0x02, vfETX = 0x03;

std::string vfZerouri(const String &Text, int Len)
{
    return (Text.length() >= Len ? Text : String(Len - Text.length(), u'0') + Text).toLatin1().toStdString();
}

std::string vfBani(double Suma)
{
    return vfZerouri(FormatFloat("0", Suma * 100), 12);
}
} // namespace

uint8_t TPosVerifone::crc(const uint8_t *Buffer, int BufSize)
{
    uint8_t r = 0;
    for (int i = 0; i < BufSize; ++i)
        r ^= Buffer[i];
    return r;
}

std::string TPosVerifone::Cadru(const std::string &Date)
{
    std::string r;
    r += char(vfDLE);
    r += char(vfSTX);
    r += Date;
    r += char(vfDLE);
    r += char(vfETX);
    r += char(crc(reinterpret_cast<const uint8_t *>(Date.data()), int(Date.size())));
    return r;
}

std::string TPosVerifone::CadruVanzare() const
{
    return Cadru(std::string("\x06\x01\x15", 3) + vfBani(Suma) + std::string(9, '0'));
}

std::string TPosVerifone::CadruAnulare() const
{
    return Cadru(std::string("\x06\x30\x12", 3) + vfBani(Suma) + vfZerouri(NrBon, 6).substr(0, 6));
}

TPosVerifone::TPosVerifone(TComponent *) : FComPort(new platform::TComPort(nullptr)), Timer(new TTimer(nullptr))
{
    FComPort->OnRxChar = [this](TObject *s, int n) { OnComPortRxChar(s, n); };
    FComPort->SetDiscardNull(false);
    Timer->SetEnabled(false);
    SetInterval(TimeOutENQ_OTP);
    Timer->OnTimer = [this](TObject *s) { TimeOutTimer(s); };
}

TPosVerifone::~TPosVerifone()
{
    ClosePort();
    delete FComPort;
    delete Timer;
}

void TPosVerifone::SetInterval(double Secunde)
{
    Timer->SetInterval(UINT(Secunde * 1000));
}

bool TPosVerifone::OpenPort() { return portterminal::Deschide(FComPort, PortSerial, platform::br9600, platform::dbEight, platform::prNone); }

void TPosVerifone::ClosePort() { portterminal::Inchide(FComPort); }

void TPosVerifone::TimeOutTimer(TObject *)
{
    TimeOut = true;
    Timer->SetEnabled(false);
}

void TPosVerifone::ResetTimer()
{
    Timer->SetEnabled(false);
    TimeOut = false;
    Timer->SetEnabled(true);
}

void TPosVerifone::ResetReceive()
{
    std::memset(Receive, 0, sizeof Receive);
    FBytesPrimiti = 0;
}

void TPosVerifone::OnComPortRxChar(TObject *, int Count)
{
    uint8_t buf[kBuffer];
    while (Count > 0)
    {
        const int n = FComPort->Read(buf, std::min(Count, kBuffer));
        if (n <= 0)
            break;
        Count -= n;
        // what does not fit in the buffer is dropped
        const int loc = std::min(n, kBuffer - FBytesPrimiti);
        std::memcpy(Receive + FBytesPrimiti, buf, std::size_t(loc));
        FBytesPrimiti += loc;
    }
    ResetTimer();
}

String TPosVerifone::GetFromReceive(int Start, int Len) const
{
    String r;
    for (int i = Start - 1; i < Start - 1 + Len && i < kBuffer; ++i)
        if (i >= 0)
            r += QChar(Receive[i]);
    return r;
}

bool TPosVerifone::WriteCommand(const std::string &Buff)
{
    ResetTimer();
    ResetReceive();
    return FComPort->WriteStr(Buff) == int(Buff.size());
}

void TPosVerifone::Scrie(uint8_t Octet)
{
    FComPort->WriteStr(std::string(1, char(Octet)));
}

bool TPosVerifone::Asteapta(const std::function<bool()> &Conditie)
{
    bool ok = false;
    for (;;)
    {
        Application->ProcessMessages();
        if ((ok = Conditie()) || TimeOut || IesireFortata)
            break;
    }
    Timer->SetEnabled(false);
    return ok;
}

bool TPosVerifone::ACKPrimit()
{
    return Asteapta([this] { return FBytesPrimiti > 0 && Receive[0] == vfACK; });
}

bool TPosVerifone::ENQPrimit()
{
    return Asteapta([this] { return FBytesPrimiti > 0 && Receive[0] == vfENQ; });
}

bool TPosVerifone::EOTPrimit()
{
    return Asteapta([this] { return FBytesPrimiti > 0 && Receive[0] == vfEOT; });
}

bool TPosVerifone::MesajFinalizat() const
{
    const int n = FBytesPrimiti;
    return n >= 5 && Receive[0] == vfDLE && Receive[1] == vfSTX && Receive[n - 3] == vfDLE && Receive[n - 2] == vfETX;
}

bool TPosVerifone::MesajLogPrimit()
{
    return Asteapta([this] { return MesajFinalizat(); });
}

std::string TPosVerifone::DateMesaj() const
{
    return FBytesPrimiti > 5 ? std::string(reinterpret_cast<const char *>(Receive) + 2, std::size_t(FBytesPrimiti - 5))
                             : std::string();
}

bool TPosVerifone::InitTransmisie()
{
    SetInterval(TimeOutENQ_OTP);
    WriteCommand(std::string(1, char(vfENQ)));
    return ACKPrimit();
}

void TPosVerifone::CloseTransmisie()
{
    ResetReceive();
    Scrie(vfEOT);
}

bool TPosVerifone::LogInOut(const std::string &Date, bool Intrare)
{
    if (!InitTransmisie())
        return false;
    WriteCommand(Cadru(Date));
    if (!ACKPrimit())
        return false;
    ResetReceive();
    ResetTimer();
    Scrie(vfEOT);
    if (!ENQPrimit())
        return false;
    ResetReceive();
    ResetTimer();
    Scrie(vfACK);
    if (!MesajLogPrimit())
        return false;
    const std::string date = DateMesaj();
    const bool rez = !Intrare || (!date.empty() && uint8_t(date[0]) == 0x80);
    ResetReceive();
    ResetTimer();
    Scrie(vfACK);
    if (Intrare)
        EOTPrimit();
    return rez;
}

bool TPosVerifone::LogIn()
{
    return LogInOut(std::string("\x06\x00\x00", 3), true);
}

bool TPosVerifone::LogOut()
{
    return LogInOut(std::string("\x06\x02\x00", 3), false);
}

bool TPosVerifone::MesajSalePrimit()
{
    for (;;)
    {
        Application->ProcessMessages();
        if (TimeOut || IesireFortata)
            break;
        if ((FBytesPrimiti > 0 && Receive[0] == vfENQ) || (FBytesPrimiti > 1 && Receive[0] == vfEOT && Receive[1] == vfENQ))
        {
            ResetReceive();
            ResetTimer();
            Scrie(vfACK);
            continue;
        }
        if (!MesajFinalizat())
            continue;
        const std::string date = DateMesaj();
        std::memset(BufMesajReturnat, 0, sizeof BufMesajReturnat);
        MesajReturnat.clear();
        std::memcpy(BufMesajReturnat, date.data(), std::min(date.size(), sizeof BufMesajReturnat));
        for (const char c : date)
            MesajReturnat += uint8_t(c) < 32 ? QChar(u'.') : QChar(uint8_t(c));
        ResetReceive();
        ResetTimer();
        Scrie(vfACK);
        EOTPrimit();
        if (!date.empty() && uint8_t(date[0]) == 0x06)
            return date.size() > 1 && uint8_t(date[1]) == 0x0F;
        if (!date.empty() && uint8_t(date[0]) == 0x84)
            return false;
        // another message follows: the terminal's next byte restarts the timer
    }
    Timer->SetEnabled(false);
    return false;
}

bool TPosVerifone::Tranzactie(const std::string &CadruCerere)
{
    struct Interval
    {
        TPosVerifone &p;
        ~Interval() { p.SetInterval(TimeOutENQ_OTP); }
    } interval{*this};
    if (!InitTransmisie())
        return false;
    SetInterval(TimeOutLongOp_OTP);
    WriteCommand(CadruCerere);
    if (!ACKPrimit())
        return false;
    ResetReceive();
    ResetTimer();
    Scrie(vfEOT);
    return MesajSalePrimit();
}

bool TPosVerifone::PosSaleByCard()
{
    return Tranzactie(CadruVanzare());
}

bool TPosVerifone::VoidPosSale()
{
    return Tranzactie(CadruAnulare());
}
