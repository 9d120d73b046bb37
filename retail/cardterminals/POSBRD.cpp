// The BRD terminal's request and the judgement of its answers.
#include "retail/cardterminals/POSBRD.h"

#include "retail/fiscal/uComPort.h"

#include "framework/utils/QlvHolder.h"

#include "platform/rtl/Numbers.h"
#include "platform/rtl/Threads.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint8_t brdSTX = 0x02, brdETX = 0x03, brdACK = 0x06;
// Separates the fields of the request; since fields carry no length, an empty one is visible only
// through its separators.
const std::string brdFS(1, '\x1C');

// For the trace only: the bytes 0x06 and 0x10 become "06 10 ", with a space after each.
String brdHex(const uint8_t *Buf, int Count)
{
    String r;
    for (int i = 0; i < Count; ++i)
        r += IntToHex(Buf[i], 2) + " ";
    return r;
}
} // namespace

TPosBRD::TPosBRD() : ComPort(new tComPort(nullptr))
{
}

// The port object belongs to this driver, so it is closed and freed here.
TPosBRD::~TPosBRD()
{
    ComPort->closeLine();
    delete ComPort;
}

void TPosBRD::InitWriteMsg(TWriteMsg &r)
{
    // Empties the whole record first, so a reused one carries nothing over and fields not set
    // below are sent as empty.
    r = TWriteMsg();
    r.Indentifier = r.TerminalID = r.SourceID = "00";
    r.SeqNumber = "0000";
    r.TransType = "01";
    r.PrintFlg = "1";
    r.CashierID = "00";
    r.AmountExp = "+0";
    r.AmountCurr = "946";
    r.LanguageID = "00";
    for (std::string *fs : {&r.FS1,  &r.FS2,  &r.FS3,  &r.FS4,  &r.FS5,  &r.FS6,  &r.FS7,  &r.FS8,  &r.FS9,  &r.FS10,
                            &r.FS11, &r.FS12, &r.FS13, &r.FS14, &r.FS15, &r.FS16, &r.FS17, &r.FS18, &r.FS19, &r.FS20})
        *fs = brdFS;
}

void TPosBRD::CerereVanzare(TWriteMsg &r, double Suma)
{
    InitWriteMsg(r);
    r.SeqNumber = "0001";
    r.TransType = "01";
    r.PrintFlg = "1";
    // Must follow InitWriteMsg, which would wipe it. The amount becomes whole bani without a
    // decimal point: 12.5 lei is sent as "1250".
    r.TransAmount1 = FormatFloat("0", Suma * 100).toLatin1().toStdString();
}

void TPosBRD::PutData(const std::string &Camp)
{
    // Cuts a field to the room left, so OffSet never passes kBuffer: at 1995, a field of 10 bytes
    // adds only 5.
    const int n = std::min(int(Camp.size()), kBuffer - OffSet);
    std::memcpy(writeBuffer + OffSet, Camp.data(), std::size_t(n));
    OffSet += n;
}

void TPosBRD::PutRecMsgInBuffer(const TWriteMsg &r)
{
    OffSet = 0;
    // This order is the message layout. A sale of 12.50 lei begins with "000000000101100", then a
    // separator and "1250".
    for (const std::string *c :
         {&r.Indentifier, &r.TerminalID, &r.SourceID, &r.SeqNumber, &r.TransType, &r.PrintFlg, &r.CashierID,
          &r.TransNr, &r.FS1, &r.TransAmount1, &r.FS2, &r.FS3, &r.AmountExp, &r.FS4, &r.AmountCurr, &r.FS5,
          &r.FS6, &r.FS7, &r.FS8, &r.AuthCode, &r.FS9, &r.FS10, &r.FS11, &r.InputLabel, &r.FS12, &r.InsurancePNo,
          &r.FS13, &r.InstallNo, &r.FS14, &r.MinInputLen, &r.MaxInputLen, &r.MaxInputData, &r.FS15, &r.LanguageID,
          &r.FS16, &r.PrintData, &r.FS17, &r.CashierID2, &r.FS18, &r.TransAmount2, &r.FS19, &r.PaySrvData, &r.FS20})
        PutData(*c);
}

std::string TPosBRD::Cadru() const
{
    // The LRC is the XOR of the payload and the ETX, without the two STX bytes. A payload of the
    // single byte 0x31 gives 02 02 31 03 32.
    std::string r(2, char(brdSTX));
    uint8_t lrc = 0;
    for (int i = 0; i < OffSet; ++i)
    {
        r += char(writeBuffer[i]);
        lrc ^= writeBuffer[i];
    }
    r += char(brdETX);
    r += char(lrc ^ brdETX);
    return r;
}

bool TPosBRD::WriteToPOS()
{
    const std::string c = Cadru();
    // Goes out byte by byte; whether the terminal received it shows later, through acKPrimit.
    for (const char b : c)
        ComPort->xmit(&b, 1);
    MsgHolderTrace("PC :", brdHex(reinterpret_cast<const uint8_t *>(c.data()), int(c.size())));
    return true;
}

void TPosBRD::Primeste(const uint8_t *Date, int Count)
{
    if (Count <= 0)
        return;
    MsgHolderTrace("POS :", brdHex(Date, Count));
    if (Date[0] == brdACK)
    {
        acKPrimit = true;
        return;
    }
    // Appends, because an answer may arrive over several reads.
    const int n = std::min(Count, kBuffer - BytesPrimiti);
    std::memcpy(RecvBuff + BytesPrimiti, Date, std::size_t(n));
    BytesPrimiti += n;
}

bool TPosBRD::notAckPrimit() const
{
    // Dif is refreshed by the dialog's loop on each pass; this class keeps no clock.
    return Dif >= 2 && !acKPrimit;
}

String TPosBRD::Text(int De, int Lungime) const
{
    String r;
    // Positions count from the STX at index 0, and a short answer gives a shorter text instead of
    // stale bytes.
    for (int i = De; i < De + Lungime && i < BytesPrimiti; ++i)
        r += QChar(RecvBuff[i]);
    return r;
}

bool TPosBRD::MesajCoerentPrimit()
{
    const int n = BytesPrimiti;
    // The answer may end with the ETX or with one more byte after it, where the LRC stands.
    const bool complet =
        n > 0 && RecvBuff[0] == brdSTX && (RecvBuff[n - 1] == brdETX || (n > 2 && RecvBuff[n - 2] == brdETX));
    if (!complet)
        return false;
    const uint8_t ack = brdACK;
    ComPort->xmit(&ack, 1);
    Sleep(50);
    MsgHolderTrace("PC :", "06");
    TipMesajPrimit = Text(1, 8);
    bool rez = true;
    // An interim message: it is acknowledged and cleared like the others, but false keeps the
    // dialog waiting.
    if (TipMesajPrimit == "20000000")
        rez = false;
    else if (TipMesajPrimit == "22000000")
    {
        String t;
        // The text ends at the first byte below 0x30, such as the ETX or a separator.
        for (int i = 9; i < n && RecvBuff[i] >= 0x30; ++i)
            t += QChar(RecvBuff[i]);
        MesajEroare = t;
    }
    else if (Copy(TipMesajPrimit, 1, 2) == "10")
    {
        TipMesajPrimit = "10";
        // The result code sits at bytes 13 and 14; only "01" and "02" mark the sale as accepted.
        const String cod = Text(13, 2);
        if (cod == "01" || cod == "02")
            TranzactieAcceptata = true;
        else if (cod == "00")
        {
            EroareFormatMesaj = true;
            MesajEroare = "Eroare format mesaj ";
        }
        else if (cod == "04")
        {
            TranzactieRefuzata = true;
            MesajEroare = "Tranzactie refuzata : " + Text(131, 22);
        }
        else if (cod == "06")
        {
            EroareComunicatie = true;
            MesajEroare = "Eroare comunicatie";
        }
    }
    // Emptied so the next answer starts at index 0; what the dialog needs has already been copied
    // out.
    std::memset(RecvBuff, 0, sizeof RecvBuff);
    BytesPrimiti = 0;
    return rez;
}
