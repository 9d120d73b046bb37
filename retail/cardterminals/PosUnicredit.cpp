// The UniCredit terminal's messages, their acknowledgements and the answer's fields, read on the user-interface
// thread.
#include "retail/cardterminals/PosUnicredit.h"

#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/os/ComPort.h"
#include "retail/cardterminals/PortTerminal.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <algorithm>
#include <initializer_list>
#include <random>
#include <utility>

namespace
{
constexpr uint8_t ucSOH = 0x01, ucEOT = 0x04, ucDATE = 0x05, ucCONFIRMARE = 0x06;

void ucDoi(std::string &r, std::size_t v)
{
    r += char((v >> 8) & 0xFF);
    r += char(v & 0xFF);
}

std::string ucCamp(int Tag, const std::string &Valoare)
{
    std::string r;
    ucDoi(r, std::size_t(Tag));
    ucDoi(r, Valoare.size());
    return r + Valoare;
}

// ucSOH, type, sequence, length, body, CRC over type to the body's end, ucEOT.
std::string ucMesaj(uint8_t Tip, uint8_t Secventa, const std::string &Corp)
{
    std::string r;
    r += char(Tip);
    r += char(Secventa);
    ucDoi(r, Corp.size());
    r += Corp;
    const uint16_t crc = CRC_16_buf(reinterpret_cast<const uint8_t *>(r.data()), int(r.size()));
    std::string m(1, char(ucSOH));
    m += r;
    ucDoi(m, crc);
    m += char(ucEOT);
    return m;
}

std::string ucDate(uint8_t Cod, uint8_t Secventa, std::initializer_list<std::string> Campuri)
{
    std::string corp;
    corp += char(Cod);
    corp += char(0);
    corp += char(Secventa);
    corp += char(Campuri.size());
    for (const std::string &c : Campuri)
        corp += c;
    return ucMesaj(ucDATE, Secventa, corp);
}

std::string ucZerouri(const String &Text, int Len)
{
    return (Text.length() >= Len ? Text : String(Len - Text.length(), u'0') + Text).toStdString();
}

std::string ucBani(double Suma)
{
    return ucZerouri(FormatFloat("0", Suma * 100), 12);
}

uint8_t ucOctet(const std::string &s, std::size_t i)
{
    return uint8_t(s[i]);
}

uint8_t ucAleator()
{
    static std::mt19937 gen{std::random_device{}()};
    return uint8_t(std::uniform_int_distribution<int>(0, 253)(gen));
}
} // namespace

uint16_t CRC_16_buf(const uint8_t *Buffer, int Count)
{
    uint16_t crc = 0;
    for (int i = 0; i < Count; ++i)
    {
        const uint8_t b = Buffer[i];
        uint16_t q = (b ^ crc) & 0x0F;
        crc = uint16_t((crc >> 4) ^ (q * 0x1081));
        q = ((b >> 4) ^ crc) & 0x0F;
        crc = uint16_t((crc >> 4) ^ (q * 0x1081));
    }
    return uint16_t((crc << 8) | (crc >> 8));
}

TPosUnicredit::TPosUnicredit(TComponent *)
    : ENQMessages(new TStringList), ResponseMessages(new TStringList), Timer(new TTimer(nullptr)),
      FComPort(new platform::TComPort(nullptr))
{
    FComPort->OnRxChar = [this](TObject *s, int n) { OnComPortRxChar(s, n); };
    FComPort->SetDiscardNull(false);
    Timer->SetEnabled(false);
    Timer->SetInterval(UINT(TimeOutLongOp * 1000));
    Timer->OnTimer = [this](TObject *s) { TimeOutTimer(s); };
}

TPosUnicredit::~TPosUnicredit()
{
    ClosePort();
    delete FComPort;
    delete Timer;
    delete ENQMessages;
    delete ResponseMessages;
}

bool TPosUnicredit::OpenPort() { return portterminal::Deschide(FComPort, PortSerial, platform::br9600, platform::dbEight, platform::prNone); }

void TPosUnicredit::ClosePort() { portterminal::Inchide(FComPort); }

void TPosUnicredit::TimeOutTimer(TObject *)
{
    TimeOut = true;
    Timer->SetEnabled(false);
}

void TPosUnicredit::ResetTimer()
{
    Timer->SetEnabled(false);
    TimeOut = false;
    Timer->SetEnabled(true);
}

void TPosUnicredit::ResetReceive()
{
    RaspunsPrimit = false;
    AckPrimit = false;
    ReceiveStr.clear();
}

String TPosUnicredit::getResponseValue(int Codmesaj) const
{
    const int i = ResponseMessages->IndexOf(IntToStr(Codmesaj));
    return i >= 0 && std::size_t(i) < ResponseValues.size() ? ResponseValues[std::size_t(i)] : String();
}

bool TPosUnicredit::Aprobat(const String &Rezultat)
{
    const String t = UpperCase(Rezultat);
    const String cuvant = "APROBAT";
    for (int i = 1; i + cuvant.length() - 1 <= t.length(); ++i)
    {
        if (Copy(t, i, cuvant.length()) != cuvant)
            continue;
        const String inainte = i > 1 ? Copy(t, i - 1, 1) : String();
        if (std::none_of(inainte.begin(), inainte.end(), [](QChar c) { return c.isLetter(); }))
            return true;
    }
    return false;
}

std::string TPosUnicredit::CadruVanzare(uint8_t Secventa) const
{
    return ucDate(0x02, Secventa, {ucCamp(300, "PUR"), ucCamp(301, ucBani(Suma)), ucCamp(302, "RON")});
}

std::string TPosUnicredit::CadruAnulare(uint8_t Secventa)
{
    if (NrBon.length() < 12)
        NrBon = String(12 - NrBon.length(), u'0') + NrBon;
    return ucDate(0x02, Secventa,
                {ucCamp(300, "REV"), ucCamp(301, ucBani(Suma)), ucCamp(302, "RON"), ucCamp(304, Copy(NrBon, 1, 12).toStdString())});
}

std::string TPosUnicredit::CadruRaport(uint8_t Secventa)
{
    return ucDate(0x04, Secventa, {});
}

std::string TPosUnicredit::CadruInformatii(uint8_t Secventa)
{
    return ucDate(0x12, Secventa, {ucCamp(100, "STA"), ucCamp(101, std::string("\x05\x01\x03\x00\x00", 5))});
}

std::string TPosUnicredit::CadruAck(uint8_t Secventa)
{
    return ucMesaj(ucCONFIRMARE, Secventa, std::string());
}

void TPosUnicredit::WriteMesajAck()
{
    FComPort->WriteStr(CadruAck(ContorPOS));
}

bool TPosUnicredit::WriteCommand(const std::string &Buff)
{
    ContorPOS = 0;
    ResetTimer();
    ResetReceive();
    FComPort->WriteStr(Buff);
    while (!RaspunsPrimit && !TimeOut && !IesireFortata)
        Application->ProcessMessages();
    return RaspunsPrimit;
}

void TPosUnicredit::OnComPortRxChar(TObject *, int Count)
{
    char buf[1000];
    while (Count > 0)
    {
        const int n = FComPort->Read(buf, std::min(Count, int(sizeof buf)));
        if (n <= 0)
            break;
        Count -= n;
        ReceiveStr.append(buf, std::size_t(n));
    }
    ResetTimer();
    CheckAck();
    CheckEnq();
}

void TPosUnicredit::CheckAck()
{
    if (ReceiveStr.size() >= 8 && ucOctet(ReceiveStr, 0) == ucSOH && ucOctet(ReceiveStr, 1) == ucCONFIRMARE &&
        ucOctet(ReceiveStr, 7) == ucEOT)
    {
        AckPrimit = true;
        ReceiveStr.erase(0, 8);
    }
}

void TPosUnicredit::CheckEnq()
{
    if (ReceiveStr.size() < 8 || ucOctet(ReceiveStr, 0) != ucSOH || ucOctet(ReceiveStr, 1) != ucDATE)
        return;
    ContorPOS = ucOctet(ReceiveStr, 2);
    const std::size_t l = std::size_t(ucOctet(ReceiveStr, 3)) << 8 | ucOctet(ReceiveStr, 4);
    if (ReceiveStr.size() < l + 8 || ucOctet(ReceiveStr, l + 7) != ucEOT)
        return;
    WriteMesajAck();
    const std::string mesaj = ReceiveStr.substr(0, l + 8);
    ENQMessages->Add(String::fromLatin1(mesaj.data(), qsizetype(mesaj.size())));
    if (mesaj.size() > 5 && ucOctet(mesaj, 5) == CodMesajAsteptat)
    {
        PrelucreazaMesajFinal(mesaj);
        RaspunsPrimit = true;
    }
    ReceiveStr.erase(0, l + 8);
}

void TPosUnicredit::PrelucreazaMesajFinal(const std::string &Msg)
{
    if (Msg.size() <= 10)
        return;
    const int n = ucOctet(Msg, 8);
    std::size_t p = 9;
    // a field list that runs past the message ends with the last whole field
    for (int i = 0; i < n && p + 4 <= Msg.size(); ++i)
    {
        const int tag = ucOctet(Msg, p) << 8 | ucOctet(Msg, p + 1);
        const std::size_t len = std::size_t(ucOctet(Msg, p + 2)) << 8 | ucOctet(Msg, p + 3);
        p += 4;
        if (p + len > Msg.size())
            break;
        ResponseMessages->Add(IntToStr(tag));
        ResponseValues.push_back(String::fromLatin1(Msg.data() + p, qsizetype(len)));
        p += len;
    }
}

bool TPosUnicredit::Cerere(uint8_t CodRaspuns, const std::string &Msg)
{
    CodMesajAsteptat = CodRaspuns;
    return WriteCommand(Msg);
}

bool TPosUnicredit::PosSaleByCard(String &MesajEroare)
{
    Contor = ucAleator();
    MesajEroare.clear();
    Timer->SetInterval(UINT(TimeOutLongOp * 1000));
    if (Cerere(0x03, CadruVanzare(Contor)))
    {
        if (Aprobat(getResponseValue(330)))
            return true;
        MesajEroare = getResponseValue(330) + "\r\r" + getResponseValue(332);
        return false;
    }
    if (TimeOut)
        MesajEroare = "TIMEOUT";
    return false;
}

bool TPosUnicredit::VoidPosSale(String &MesajEroare)
{
    Contor = ucAleator();
    MesajEroare.clear();
    Timer->SetInterval(UINT(TimeOutLongOp * 1000));
    if (Cerere(0x03, CadruAnulare(Contor)))
    {
        if (Aprobat(getResponseValue(330)))
            return true;
        MesajEroare = getResponseValue(330) + "\r\r" + getResponseValue(332);
        return false;
    }
    if (TimeOut)
        MesajEroare = "TIMEOUT";
    return false;
}

bool TPosUnicredit::RaportZilnic(String &MesajEroare)
{
    Contor = ucAleator();
    if (Cerere(0x05, CadruRaport(Contor)))
    {
        if (UpperCase(getResponseValue(410)) == "00")
            return true;
        MesajEroare = getResponseValue(411) + "\r\r" + getResponseValue(413);
        return false;
    }
    if (TimeOut)
        MesajEroare = "TIMEOUT";
    return false;
}

bool TPosUnicredit::GetPosInfo()
{
    Contor = ucAleator();
    Timer->SetInterval(UINT(TimeOutLongOp * 1000));
    return Cerere(0x13, CadruInformatii(Contor));
}
