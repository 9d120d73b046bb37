#pragma once
// The Banca Transilvania card terminal on a serial line: an ENQ/ACK opening, one framed request of tagged fields
// under a CRC-16, the terminal's framed answer and an EOT. Card sale, void, daily report and information.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <string>

class TTimer;
namespace platform
{
class TComPort;
}

// CRC-16 over the bytes, most significant bit first, no reflection and no final exclusive-or.
uint16_t Crc16(const uint8_t *Buffer, int BufSize, uint16_t Polynom, uint16_t Seed);

class TPosTransilvania : public TObject
{
public:
    static constexpr double TimeOutENQ = 3.0;
    static constexpr double TimeOutLongOp = 180.0;
    static constexpr int kBuffer = 1000;

    explicit TPosTransilvania(TComponent *AOwner = nullptr);
    ~TPosTransilvania() override;
    TPosTransilvania(const TPosTransilvania &) = delete;
    TPosTransilvania &operator=(const TPosTransilvania &) = delete;

    bool OpenPort();
    void ClosePort();
    bool PosSaleByCard();
    bool VoidPosSale();
    bool RaportZilnic();
    bool GetPosInfo();

    // The request frames as sent.
    std::string CadruVanzare() const;
    std::string CadruAnulare();
    std::string CadruRaport() const;
    static std::string CadruInformatii();

    int32_t PortSerial = 1;
    bool EroareComunicare = false;
    double Suma = 0;
    String NrBon;
    String A103, A104, A105, A106, A107, A108, A109, A10A, A10B, A10C, A10D, A10F, A113, A114, A116, A117, A11B,
        A11C, A10E, A110;
    bool IesireFortata = false;
    bool TranzactieAcceptataManual = false;
    int32_t ErrCode = 0;

    // The reception, as the terminal's bytes leave it in the buffer.
    int BytesPrimiti() const { return FBytesPrimiti; }
    const uint8_t *Receive() const { return FReceive; }
    platform::TComPort *ComPort() const { return FComPort; }

private:
    bool InitTransmisie();
    void CloseTransmisie();
    // The EOT at the end of every operation, also when it ends by an error
    void Inchide() noexcept;
    bool WriteCommand(const std::string &Buff, bool FaraRaspuns);
    void ResetReceive();
    void ResetTimer();
    void TimeOutTimer(TObject *Sender);
    void OnComPortRxChar(TObject *Sender, int Count);
    String GetFromReceiveAsString(uint8_t HiWord, uint8_t LoWord);
    void SetInterval(double Secunde);
    // The answer begins with the result field: A1h 00h at positions 4 and 5.
    bool AreRezultat() const;

    TTimer *Timer = nullptr;
    platform::TComPort *FComPort = nullptr;
    bool WaitForAck = false;
    bool AckPrimit = false;
    bool RaspunsPrimit = false;
    bool TimeOut = false;
    int FBytesPrimiti = 0;
    uint8_t FReceive[kBuffer] = {};
};
