#pragma once
// The BRD card terminal on a serial line: the sale request record, its message framed by two STX bytes, ETX and
// an LRC, and the judgement of the terminal's answers. The exchange itself is run by the card dialog.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <string>

class tComPort;

// The request record: its fields are concatenated in this order, with no lengths or padding.
struct TWriteMsg
{
    std::string Indentifier, TerminalID, SourceID, SeqNumber, TransType, PrintFlg, CashierID, TransNr, FS1,
        TransAmount1, FS2, FS3, AmountExp, FS4, AmountCurr, FS5, FS6, FS7, FS8, AuthCode, FS9, FS10, FS11,
        InputLabel, FS12, InsurancePNo, FS13, InstallNo, FS14, MinInputLen, MaxInputLen, MaxInputData, FS15,
        LanguageID, FS16, PrintData, FS17, CashierID2, FS18, TransAmount2, FS19, PaySrvData, FS20;
};

class TPosBRD : public TObject
{
public:
    static constexpr int kBuffer = 2000;

    TPosBRD();
    ~TPosBRD() override;
    TPosBRD(const TPosBRD &) = delete;
    TPosBRD &operator=(const TPosBRD &) = delete;

    static void InitWriteMsg(TWriteMsg &RecMsg);
    // The sale of an amount in lei: the record's sequence number, kind, print flag and amount in bani.
    static void CerereVanzare(TWriteMsg &RecMsg, double Suma);
    void PutRecMsgInBuffer(const TWriteMsg &RecMsg);
    // The framed request as WriteToPOS sends it.
    std::string Cadru() const;
    bool WriteToPOS();
    // One read of the line: a read that begins with ACK is the acknowledgement, the others join the answer;
    // bytes beyond the answer's buffer are dropped.
    void Primeste(const uint8_t *Date, int Count);
    bool notAckPrimit() const;
    // A complete answer of a final kind; every complete answer is acknowledged and leaves the buffer empty.
    bool MesajCoerentPrimit();

    tComPort *ComPort = nullptr;
    String MesajEroare;
    String TipMesajPrimit;
    uint8_t writeBuffer[kBuffer] = {};
    uint8_t RecvBuff[kBuffer] = {};
    int Dif = 0;
    int OffSet = 0;
    int BytesPrimiti = 0;
    bool TranzactieAcceptata = false;
    bool TranzactieRefuzata = false;
    bool EroareComunicatie = false;
    bool EroareFormatMesaj = false;
    bool acKPrimit = false;

private:
    void PutData(const std::string &Camp);
    String Text(int De, int Lungime) const;
};
