#pragma once
// The BRD Hypercom card terminal on a serial line: short ASCII frames closed by an LRC byte, a request, the
// terminal's acknowledgement, its final answer with a two-digit response code and the program's closing reply.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <string>

class TTimer;
namespace platform
{
class TComPort;
}

class TPosBRDHypercom : public TObject
{
public:
    static constexpr double TimeOutENQ_Hypercom = 3.0;
    static constexpr double TimeOutLongOp_Hypercom = 180.0;
    static constexpr int kBuffer = 1000;

    explicit TPosBRDHypercom(TComponent *AOwner = nullptr);
    ~TPosBRDHypercom() override;
    TPosBRDHypercom(const TPosBRDHypercom &) = delete;
    TPosBRDHypercom &operator=(const TPosBRDHypercom &) = delete;

    bool OpenPort();
    void ClosePort();
    bool PosSaleByCard(String &MesajRaspuns);
    bool VoidPosSale(String &MesajRaspuns);
    bool RaportZilnic(String &MesajEroare);

    // The frames as sent, for the request type given.
    std::string CadruCerere(const String &Tip) const;
    static std::string CadruInchidere(const String &Tip);
    // The exclusive-or of the bytes from the first one on.
    static uint8_t crc(const uint8_t *Buffer, int BufSize);
    static String GetMesajRaspuns(const String &Cod);

    int32_t PortSerial = 1;
    double Suma = 0;
    String NrBon;
    String ResponseCode;
    bool IesireFortata = false;
    int BytesPrimiti() const { return FBytesPrimiti; }

private:
    bool InitTransmisie();
    void CloseTransmisie() {}
    bool WriteCommand(const std::string &Buff, bool FaraRaspuns);
    void WriteResponse();
    void ResetReceive();
    void ResetTimer();
    void TimeOutTimer(TObject *Sender);
    void OnComPortRxChar(TObject *Sender, int Count);
    String GetFromReceive(int Start, int Len) const;
    bool Tranzactie(String &MesajRaspuns, const char *FaraRaspuns);

    String FTipRequest;
    TTimer *Timer = nullptr;
    platform::TComPort *FComPort = nullptr;
    bool WaitForAck = false;
    bool AckPrimit = false;
    bool RaspunsPrimit = false;
    bool TimeOut = false;
    int FBytesPrimiti = 0;
    uint8_t Receive[kBuffer] = {};
};
