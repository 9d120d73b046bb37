// The BRD Hypercom terminal's frames, the response codes' texts and the waits, read on the user-interface thread.
#include "retail/cardterminals/PosBRDHyperCom.h"

#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/os/ComPort.h"
#include "retail/cardterminals/PortTerminal.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace
{
constexpr uint8_t hcSTX = 0x02, hcETX = 0x03, hcACK = 0x06;

std::string hcLatin1(const String &s)
{
    return s.toLatin1().toStdString();
}

// hcSTX, the type, the function, the value, hcETX and the LRC of what follows the hcSTX.
std::string hcCadru(const String &Tip, const char *Functie, const std::string &Valoare)
{
    std::string corp = hcLatin1(Tip) + Functie + Valoare + char(hcETX);
    const uint8_t lrc = TPosBRDHypercom::crc(reinterpret_cast<const uint8_t *>(corp.data()), int(corp.size()));
    return std::string(1, char(hcSTX)) + corp + char(lrc);
}
} // namespace

uint8_t TPosBRDHypercom::crc(const uint8_t *Buffer, int BufSize)
{
    if (BufSize <= 0)
        return 0;
    uint8_t r = Buffer[0];
    for (int i = 1; i < BufSize; ++i)
        r ^= Buffer[i];
    return r;
}

String TPosBRDHypercom::GetMesajRaspuns(const String &Cod)
{
    struct Text
    {
        const char *text;
        std::initializer_list<int> coduri;
    };
    static const Text texte[] = {
        {"APROBAT", {0, 10, 11}},
        {"ANUNTATI EMITENTUL", {1, 2}},
        {"ERR-CALL HELP-SN", {3,  6,  17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 32, 39, 40, 42, 44,
                              52, 53, 56, 59, 60, 61, 63, 64, 66, 68, 69, 70, 71, 72, 73, 74, 98, 99}},
        {"CARD RESPINS/ANUNTA", {4, 38}},
        {"NU ACCEPTATI", {5}},
        {"PICK-UP", {7, 35, 36, 37, 67}},
        {"APROBARE", {8, 16}},
        {"COD EROARE 09", {9}},
        {"TRANSZ.INVALIDA", {12}},
        {"SUMA INCORECTA", {13}},
        {"NR.CARD NEVALIDAT", {14}},
        {"EMITENT INEXISTENT", {15}},
        {"REPETATI TRANZACTIA", {19}},
        {"EROARE DE FORMAT", {30}},
        {"CARD NEACCEPTAT", {31}},
        {"CARD EXPIRAT/ANUNTA", {33}},
        {"CARD CONTRAFACUT", {34}},
        {"CARD PIERDUT/ANUNTA", {41}},
        {"CARD FURAT/ANUNTA", {43}},
        {"FONDURI INSUFICIENTE", {51}},
        {"CARD EXPIRAT", {54}},
        {"PIN INCORECT", {55}},
        {"CARD RESPINS", {57}},
        {"TRANZACTIE NEPERMISA", {58}},
        {"CARD RESTRICTIONAT", {62}},
        {"LIM.CONT DEPASITA", {65}},
        {"NR INTR.PIN/DEPASIT", {75}},
        {"COD PRODUS GRESIT", {76}},
        {"TOTALURI DIFERITE", {77}},
        {"TRANZACTIE LIPSA", {78}},
        {"BATCH DEJA DESCHIS", {79}},
        {"NR.BATCH INCORECT", {80}},
        {"NO CLOSES SOC SLOTS", {82}},
        {"NO SUSP.SOC SLOTS", {83}},
        {"BATCH LIPSA", {85}},
        {"NR.TERMINAL INVALID", {89}},
        {"EMITENT INDISPONIBIL", {91}},
        {"ERR-CALL HELP-SQ", {94}},
        {"TRANSFER TRANZACTII", {95}},
        {"EROARE DE SISTEM", {96}},
    };
    // two digits exactly
    if (Cod.length() != 2 || !std::all_of(Cod.begin(), Cod.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return String();
    const int n = StrToInt(Cod);
    for (const Text &t : texte)
        if (std::find(t.coduri.begin(), t.coduri.end(), n) != t.coduri.end())
            return t.text;
    return String();
}

TPosBRDHypercom::TPosBRDHypercom(TComponent *) : Timer(new TTimer(nullptr)), FComPort(new platform::TComPort(nullptr))
{
    FComPort->OnRxChar = [this](TObject *s, int n) { OnComPortRxChar(s, n); };
    FComPort->SetDiscardNull(false);
    Timer->SetEnabled(false);
    Timer->SetInterval(UINT(TimeOutENQ_Hypercom * 1000));
    Timer->OnTimer = [this](TObject *s) { TimeOutTimer(s); };
}

TPosBRDHypercom::~TPosBRDHypercom()
{
    ClosePort();
    delete FComPort;
    delete Timer;
}

bool TPosBRDHypercom::OpenPort() { return portterminal::Deschide(FComPort, PortSerial, platform::br9600, platform::dbSeven, platform::prEven); }

void TPosBRDHypercom::ClosePort() { portterminal::Inchide(FComPort); }

void TPosBRDHypercom::TimeOutTimer(TObject *)
{
    TimeOut = true;
    Timer->SetEnabled(false);
}

void TPosBRDHypercom::ResetTimer()
{
    Timer->SetEnabled(false);
    TimeOut = false;
    Timer->SetEnabled(true);
}

void TPosBRDHypercom::ResetReceive()
{
    RaspunsPrimit = false;
    AckPrimit = false;
    std::memset(Receive, 0, sizeof Receive);
    FBytesPrimiti = 0;
}

String TPosBRDHypercom::GetFromReceive(int Start, int Len) const
{
    String r;
    for (int i = Start - 1; i < Start - 1 + Len && i < kBuffer; ++i)
        r += QChar(Receive[i]);
    return r;
}

void TPosBRDHypercom::OnComPortRxChar(TObject *, int Count)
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
    const std::string inceput(reinterpret_cast<const char *>(Receive), std::size_t(std::min(FBytesPrimiti, 16)));
    if (WaitForAck)
    {
        const std::string ack = std::string(1, char(hcACK)) + char(hcSTX) + hcLatin1(FTipRequest) + "11." + char(hcETX);
        AckPrimit = FBytesPrimiti >= 10 && inceput.compare(0, ack.size(), ack) == 0 && Receive[9] != 0;
    }
    else
    {
        const std::string cap = std::string(1, char(hcSTX)) + "MOL12.";
        RaspunsPrimit = FBytesPrimiti >= 9 && inceput.compare(0, cap.size(), cap) == 0 &&
                        Receive[FBytesPrimiti - 2] == hcETX;
        if (RaspunsPrimit)
            ResponseCode = GetFromReceive(8, 2);
    }
}

std::string TPosBRDHypercom::CadruCerere(const String &Tip) const
{
    String v = Tip == "VOI" ? NrBon : FormatFloat("0", Suma * 100);
    if (v.length() < 12)
        v = String(12 - v.length(), u'0') + v;
    return hcCadru(Tip, "10.", hcLatin1(Copy(v, 1, 12)));
}

std::string TPosBRDHypercom::CadruInchidere(const String &Tip)
{
    return hcCadru(Tip, "13.", std::string());
}

bool TPosBRDHypercom::WriteCommand(const std::string &Buff, bool FaraRaspuns)
{
    ResetTimer();
    ResetReceive();
    FComPort->WriteStr(Buff);
    if (FaraRaspuns)
        return true;
    while (!TimeOut && !AckPrimit && !IesireFortata)
        Application->ProcessMessages();
    Timer->SetEnabled(false);
    WaitForAck = false;
    if (AckPrimit)
    {
        ResetReceive();
        FComPort->WriteStr(std::string(1, char(hcACK)));
        return true;
    }
    return false;
}

bool TPosBRDHypercom::InitTransmisie()
{
    if (FTipRequest.isEmpty())
        FTipRequest = "   ";
    const std::string cadru = CadruCerere(FTipRequest);
    for (int i = 0; i < 3; ++i)
    {
        WaitForAck = true;
        ResetReceive();
        const bool ack = WriteCommand(cadru, false);
        WaitForAck = false;
        if (ack)
            return true;
    }
    return false;
}

void TPosBRDHypercom::WriteResponse()
{
    FComPort->WriteStr(std::string(1, char(hcACK)));
    FComPort->WriteStr(CadruInchidere(FTipRequest));
}

bool TPosBRDHypercom::Tranzactie(String &MesajRaspuns, const char *FaraRaspuns)
{
    if (!InitTransmisie())
    {
        MesajRaspuns = "Eroare initializare tranzactie";
        return false;
    }
    Timer->SetInterval(UINT(TimeOutLongOp_Hypercom * 1000));
    ResetTimer();
    ResetReceive();
    while (!TimeOut && !RaspunsPrimit && !IesireFortata)
        Application->ProcessMessages();
    Timer->SetEnabled(false);
    if (RaspunsPrimit)
    {
        ResetReceive();
        WriteResponse();
        MesajRaspuns = GetMesajRaspuns(ResponseCode);
        CloseTransmisie();
        return ResponseCode == "00";
    }
    MesajRaspuns = FaraRaspuns;
    CloseTransmisie();
    return false;
}

bool TPosBRDHypercom::PosSaleByCard(String &MesajRaspuns)
{
    FTipRequest = "MOL";
    return Tranzactie(MesajRaspuns, "Time OutError");
}

bool TPosBRDHypercom::VoidPosSale(String &MesajRaspuns)
{
    FTipRequest = "VOI";
    return Tranzactie(MesajRaspuns, "TimeOut Error");
}

bool TPosBRDHypercom::RaportZilnic(String &MesajEroare)
{
    FTipRequest = "STL";
    if (InitTransmisie())
        return true;
    MesajEroare = "Time out";
    return false;
}
