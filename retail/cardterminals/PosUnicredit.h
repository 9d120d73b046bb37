#pragma once
// The UniCredit card terminal on a serial line: SOH/EOT messages with a sequence number, a length and a CRC-16,
// each data message of the terminal acknowledged. Card sale, void, daily report and information.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <string>
#include <vector>

class TTimer;
namespace platform
{
class TComPort;
}

// The CRC-16 of the messages computed four bits at a time, its two bytes swapped: written high byte first it
// puts the low byte of the catalogue's value first.
uint16_t CRC_16_buf(const uint8_t *Buffer, int Count);

class TPosUnicredit : public TObject
{
public:
    static constexpr double TimeOutLongOp = 120.0;

    explicit TPosUnicredit(TComponent *AOwner = nullptr);
    ~TPosUnicredit() override;
    TPosUnicredit(const TPosUnicredit &) = delete;
    TPosUnicredit &operator=(const TPosUnicredit &) = delete;

    bool OpenPort();
    void ClosePort();
    bool PosSaleByCard(String &MesajEroare);
    bool VoidPosSale(String &MesajEroare);
    bool RaportZilnic(String &MesajEroare);
    bool GetPosInfo();
    String getResponseValue(int Codmesaj) const;

    // The messages as sent, with the sequence number given.
    std::string CadruVanzare(uint8_t Secventa) const;
    std::string CadruAnulare(uint8_t Secventa);
    static std::string CadruRaport(uint8_t Secventa);
    static std::string CadruInformatii(uint8_t Secventa);
    static std::string CadruAck(uint8_t Secventa);
    // Approved: the word APROBAT in the result text, not the end of a longer word (NEAPROBAT is a refusal).
    static bool Aprobat(const String &Rezultat);

    int32_t PortSerial = 4;
    double Suma = 0;
    uint8_t Contor = 25;
    String NrBon;
    bool IesireFortata = false;
    TStringList *ENQMessages = nullptr;
    // text: the tag in decimal; the values beside it, one per entry
    TStringList *ResponseMessages = nullptr;
    std::vector<String> ResponseValues;

private:
    bool WriteCommand(const std::string &Buff);
    void WriteMesajAck();
    void ResetReceive();
    void ResetTimer();
    void TimeOutTimer(TObject *Sender);
    void OnComPortRxChar(TObject *Sender, int Count);
    void CheckAck();
    void CheckEnq();
    void PrelucreazaMesajFinal(const std::string &Mesaj);
    bool Cerere(uint8_t CodRaspuns, const std::string &Mesaj);

    TTimer *Timer = nullptr;
    platform::TComPort *FComPort = nullptr;
    bool AckPrimit = false;
    bool RaspunsPrimit = false;
    bool TimeOut = false;
    uint8_t ContorPOS = 0;
    uint8_t CodMesajAsteptat = 0;
    std::string ReceiveStr;
};
