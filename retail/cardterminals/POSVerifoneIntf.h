#pragma once
// The Verifone card terminal on a serial line: a half-duplex link of ENQ, ACK and EOT with DLE STX ... DLE ETX
// frames closed by an LRC; log-in, log-out, card sale and void.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <string>

class TTimer;
namespace platform
{
class TComPort;
}

class TPosVerifone : public TObject
{
public:
    static constexpr double TimeOutENQ_OTP = 10.0;
    static constexpr double TimeOutLongOp_OTP = 240.0;
    static constexpr int kBuffer = 1000;

    explicit TPosVerifone(TComponent *AOwner = nullptr);
    ~TPosVerifone() override;
    TPosVerifone(const TPosVerifone &) = delete;
    TPosVerifone &operator=(const TPosVerifone &) = delete;

    bool OpenPort();
    void ClosePort();
    bool LogIn();
    bool LogOut();
    bool PosSaleByCard();
    bool VoidPosSale();
    String GetFromReceive(int Start, int Len) const;

    // The frames as sent.
    static std::string Cadru(const std::string &Date);
    std::string CadruVanzare() const;
    std::string CadruAnulare() const;
    static uint8_t crc(const uint8_t *Buffer, int BufSize);

    int32_t PortSerial = 1;
    double Suma = 0;
    String NrBon;
    String MesajReturnat;
    bool IesireFortata = false;
    int BytesPrimiti() const { return FBytesPrimiti; }

private:
    bool InitTransmisie();
    void CloseTransmisie();
    bool WriteCommand(const std::string &Buff);
    void Scrie(uint8_t Octet);
    bool Asteapta(const std::function<bool()> &Conditie);
    bool ACKPrimit();
    bool ENQPrimit();
    bool EOTPrimit();
    bool MesajFinalizat() const;
    bool MesajLogPrimit();
    bool MesajSalePrimit();
    bool LogInOut(const std::string &Date, bool Intrare);
    bool Tranzactie(const std::string &Cadru);
    void ResetReceive();
    void ResetTimer();
    void TimeOutTimer(TObject *Sender);
    void OnComPortRxChar(TObject *Sender, int Count);
    void SetInterval(double Secunde);
    // The data bytes of the complete frame in the buffer.
    std::string DateMesaj() const;

    platform::TComPort *FComPort = nullptr;
    TTimer *Timer = nullptr;
    bool TimeOut = false;
    uint8_t Receive[kBuffer] = {};
    int FBytesPrimiti = 0;
    uint8_t BufMesajReturnat[kBuffer] = {};
};
