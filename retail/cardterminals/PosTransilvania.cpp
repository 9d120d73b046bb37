// The Banca Transilvania terminal's frames, its handshake and the waits, read on the user-interface thread.
#include "retail/cardterminals/PosTransilvania.h"

#include "framework/utils/QlvHolder.h"

#include "platform/os/ComPort.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace
{
constexpr uint8_t btENQ = 0x05, btACK = 0x06, btSTX = 0x02, btETX = 0x03, btEOT = 0x04;

void btTrace(const String &Text)
{
    MsgHolderElapsedTime(Text);
}

// The bytes as the trace shows them: printable ones as characters, the others by their decimal value.
void btTraceBytes(bool Out, const uint8_t *Buf, int Count)
{
    String s = Out ? "PC : " : "POS : ";
    for (int i = 0; i < Count; ++i)
        s += " " + (Buf[i] > 31 ? String(QChar(Buf[i])) : IntToStr(Buf[i]));
    btTrace(s);
}

std::string btCamp(uint8_t Numar, const std::string &Valoare)
{
    std::string r;
    r += char(0xA0);
    r += char(Numar);
    r += char(Valoare.size());
    return r + Valoare;
}

std::string btCadru(std::initializer_list<std::string> Campuri)
{
    std::string date;
    for (const std::string &c : Campuri)
        date += c;
    const uint16_t crc = Crc16(reinterpret_cast<const uint8_t *>(date.data()), int(date.size()), 0x8005, 0);
    std::string r;
    r += char(btSTX);
    r += char(date.size() >> 8);
    r += char(date.size() & 0xFF);
    r += date;
    r += char(btETX);
    r += char(crc >> 8);
    r += char(crc & 0xFF);
    return r;
}

std::string btOperatie(uint8_t Cod)
{
    return btCamp(0x00, std::string(1, char(Cod)));
}

std::string btBani(double Suma)
{
    const String s = FormatFloat("0", Suma * 100);
    return (s.length() >= 12 ? s : String(12 - s.length(), u'0') + s).toStdString();
}
} // namespace

uint16_t Crc16(const uint8_t *Buffer, int BufSize, uint16_t Polynom, uint16_t Seed)
{
    uint16_t crc = Seed;
    for (int i = 0; i < BufSize; ++i)
    {
        crc ^= uint16_t(Buffer[i]) << 8;
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ Polynom) : uint16_t(crc << 1);
    }
    return crc;
}

TPosTransilvania::TPosTransilvania(TComponent *) : Timer(new TTimer(nullptr)), FComPort(new platform::TComPort(nullptr))
{
    FComPort->OnRxChar = [this](TObject *s, int n) { OnComPortRxChar(s, n); };
    FComPort->SetDiscardNull(false);
    Timer->SetEnabled(false);
    SetInterval(TimeOutENQ);
    Timer->OnTimer = [this](TObject *s) { TimeOutTimer(s); };
}

TPosTransilvania::~TPosTransilvania()
{
    ClosePort();
    delete FComPort;
    delete Timer;
}

void TPosTransilvania::SetInterval(double Secunde)
{
    Timer->SetInterval(UINT(Secunde * 1000));
}

bool TPosTransilvania::OpenPort()
{
    FComPort->BeginUpdate();
    FComPort->SetPort("COM" + IntToStr(PortSerial));
    FComPort->SetStopBits(platform::sbOneStopBit);
    FComPort->SetBaudRate(platform::br115200);
    FComPort->SetDataBits(platform::dbEight);
    FComPort->SetParity(platform::prNone);
    FComPort->SetFlowControl(platform::fcNone);
    FComPort->EndUpdate();
    try
    {
        FComPort->Open();
    }
    catch (const platform::EComPortError &e)
    {
        btTrace(" Nu pot deschide portul: " + e.Message()); // the dialog tells the user
    }
    return FComPort->Connected();
}

void TPosTransilvania::ClosePort()
{
    if (FComPort->Connected())
        FComPort->Close();
}

void TPosTransilvania::TimeOutTimer(TObject *)
{
    TimeOut = true;
    Timer->SetEnabled(false);
}

void TPosTransilvania::ResetTimer()
{
    Timer->SetEnabled(false);
    TimeOut = false;
    Timer->SetEnabled(true);
}

void TPosTransilvania::ResetReceive()
{
    RaspunsPrimit = false;
    AckPrimit = false;
    std::memset(FReceive, 0, sizeof FReceive);
    FBytesPrimiti = 0;
}

void TPosTransilvania::OnComPortRxChar(TObject *, int Count)
{
    uint8_t buf[kBuffer] = {};
    while (Count > 0)
    {
        const int n = FComPort->Read(buf, std::min(Count, kBuffer));
        if (n <= 0)
            break;
        Count -= n;
        btTraceBytes(false, buf, n);
        // what does not fit in the buffer is dropped
        const int loc = std::min(n, kBuffer - FBytesPrimiti);
        std::memcpy(FReceive + FBytesPrimiti, buf, std::size_t(loc));
        FBytesPrimiti += loc;
    }
    ResetTimer();
    if (WaitForAck)
        AckPrimit = FReceive[0] == btACK;
    else
        RaspunsPrimit = FBytesPrimiti >= 3 && FReceive[0] == btACK && FReceive[1] == btSTX &&
                        FReceive[FBytesPrimiti - 3] == btETX;
}

bool TPosTransilvania::WriteCommand(const std::string &Buff, bool FaraRaspuns)
{
    ResetTimer();
    ResetReceive();
    IesireFortata = false;
    btTraceBytes(true, reinterpret_cast<const uint8_t *>(Buff.data()), int(Buff.size()));
    FComPort->WriteStr(Buff);
    if (FaraRaspuns)
        return true;
    while (!RaspunsPrimit && !TimeOut && !AckPrimit && !IesireFortata && !TranzactieAcceptataManual)
        Application->ProcessMessages();
    Timer->SetEnabled(false);
    if (TranzactieAcceptataManual)
        return true;
    if (!WaitForAck)
        return RaspunsPrimit;
    WaitForAck = false;
    return AckPrimit;
}

bool TPosTransilvania::InitTransmisie()
{
    for (int i = 0; i < 7; ++i)
    {
        WaitForAck = true;
        ResetReceive();
        const bool ack = WriteCommand(std::string(1, char(btENQ)), false);
        WaitForAck = false;
        if (ack)
            return true;
    }
    return false;
}

void TPosTransilvania::CloseTransmisie()
{
    ResetReceive();
    WriteCommand(std::string(1, char(btEOT)), true);
    Timer->SetEnabled(false);
}

void TPosTransilvania::Inchide() noexcept
{
    try
    {
        CloseTransmisie();
    }
    catch (const std::exception &e)
    {
        // the line is gone: the operation's own outcome stands
        btTrace(" btEOT netransmis: " + String::fromUtf8(e.what()));
    }
}

String TPosTransilvania::GetFromReceiveAsString(uint8_t HiWord, uint8_t LoWord)
{
    String rez;
    for (int i = 0; i < FBytesPrimiti - 2; ++i)
        if (FReceive[i] == HiWord && FReceive[i + 1] == LoWord)
        {
            const int len = FReceive[i + 2];
            for (int k = 0; k < len && i + 3 + k < kBuffer; ++k)
                rez += QChar(FReceive[i + 3 + k]);
            break;
        }
    if (LoWord == 0x16)
        MessageBeep(MB_BEEP_DEFAULT);
    return rez;
}

bool TPosTransilvania::AreRezultat() const
{
    return FReceive[4] == 0xA1 && FReceive[5] == 0x00;
}

std::string TPosTransilvania::CadruVanzare() const
{
    return btCadru({btOperatie(0x02), btCamp(0x01, btBani(Suma)), btCamp(0x02, "RON"), btCamp(0x03, "946"), btCamp(0x08, "12346")});
}

std::string TPosTransilvania::CadruAnulare()
{
    if (NrBon.length() < 6)
        NrBon = String(6 - NrBon.length(), u'0') + NrBon;
    return btCadru({btOperatie(0x06), btCamp(0x06, Copy(NrBon, 1, 6).toStdString()), btCamp(0x01, btBani(Suma))});
}

std::string TPosTransilvania::CadruRaport() const
{
    return btCadru({btOperatie(0x03), btCamp(0x02, "RON"), btCamp(0x03, "946")});
}

std::string TPosTransilvania::CadruInformatii()
{
    return btCadru({btOperatie(0x01)});
}

bool TPosTransilvania::PosSaleByCard()
{
    btTrace(" Start vanzare cu cardul");
    btTrace(" Init transmisie ");
    struct Final
    {
        TPosTransilvania &p;
        ~Final()
        {
            p.SetInterval(TimeOutENQ);
            p.Inchide();
            btTrace(" End vanzare cu cardul");
        }
    } final{*this};
    if (!InitTransmisie())
        return false;
    btTrace(" Init transmisie OK ");
    const std::string cadru = CadruVanzare();
    SetInterval(TimeOutLongOp);
    EroareComunicare = false;
    ErrCode = 0;
    btTrace(" Start Write command");
    if (!WriteCommand(cadru, false))
    {
        EroareComunicare = true;
        return false;
    }
    btTrace(" Write command OK");
    if (TranzactieAcceptataManual)
    {
        btTrace(" TranzactieAcceptataManual ");
        return true;
    }
    if (!AreRezultat())
        return false;
    ErrCode = FReceive[7];
    const bool rez = ErrCode == 0;
    std::pair<uint8_t, String *> campuri[] = {
        {0x03, &A103}, {0x04, &A104}, {0x05, &A105}, {0x06, &A106}, {0x07, &A107}, {0x08, &A108}, {0x09, &A109},
        {0x0A, &A10A}, {0x0B, &A10B}, {0x0C, &A10C}, {0x0D, &A10D}, {0x0F, &A10F}, {0x13, &A113}, {0x14, &A114},
        {0x16, &A116}, {0x17, &A117}, {0x1B, &A11B}, {0x1C, &A11C}};
    for (auto &[nr, camp] : campuri)
        *camp = GetFromReceiveAsString(0xA1, nr);
    return rez;
}

bool TPosTransilvania::VoidPosSale()
{
    struct Final
    {
        TPosTransilvania &p;
        ~Final()
        {
            p.SetInterval(TimeOutENQ);
            p.Inchide();
        }
    } final{*this};
    if (!InitTransmisie())
        return false;
    const std::string cadru = CadruAnulare();
    SetInterval(TimeOutLongOp);
    EroareComunicare = false;
    ErrCode = 0;
    if (!WriteCommand(cadru, false))
    {
        EroareComunicare = true;
        return false;
    }
    if (!AreRezultat())
        return false;
    ErrCode = FReceive[7];
    A108 = GetFromReceiveAsString(0xA1, 0x08);
    return ErrCode == 0;
}

bool TPosTransilvania::RaportZilnic()
{
    btTrace(" Start raport zilnic");
    struct Final
    {
        TPosTransilvania &p;
        ~Final()
        {
            p.SetInterval(TimeOutENQ);
            p.Inchide();
        }
    } final{*this};
    btTrace(" Init transmisie");
    if (!InitTransmisie())
        return false;
    btTrace(" start Move");
    const std::string cadru = CadruRaport();
    btTrace(" Stop Move");
    btTrace(" Start CRC");
    btTrace(" End CRC");
    SetInterval(TimeOutLongOp);
    EroareComunicare = false;
    ErrCode = 0;
    btTrace(" Start writeCommand");
    if (!WriteCommand(cadru, false))
    {
        btTrace(" Eroare comunicare");
        EroareComunicare = true;
        return false;
    }
    btTrace(" end writeCommand");
    if (!AreRezultat())
        return false;
    btTrace(" Start readReveive");
    ErrCode = FReceive[7];
    std::pair<uint8_t, String *> campuri[] = {{0x03, &A103}, {0x04, &A104}, {0x05, &A105}, {0x07, &A107},
                                              {0x08, &A108}, {0x0E, &A10E}, {0x0F, &A10F}, {0x10, &A110}};
    for (auto &[nr, camp] : campuri)
        *camp = GetFromReceiveAsString(0xA1, nr);
    btTrace(" End readReveive");
    return ErrCode == 0;
}

bool TPosTransilvania::GetPosInfo()
{
    struct Final
    {
        TPosTransilvania &p;
        ~Final() { p.Inchide(); }
    } final{*this};
    if (!InitTransmisie())
        return false;
    if (!WriteCommand(CadruInformatii(), false))
        return false;
    return AreRezultat();
}
