// The Viva Wallet terminal's requests, their lengths and the answer's fields.
#include "retail/cardterminals/VivaWalletIntf.h"

#include "tools/QlvTools.h"

#include "platform/os/TcpClient.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Threads.h"

#include <initializer_list>

namespace
{
String vwSuma(double v)
{
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = u'.';
    return FormatFloat("0.00", v, fs);
}

String vwLungime(int n)
{
    return ZString64(n, 4, u'0');
}

int vwTotal(std::initializer_list<const String *> Campuri)
{
    int n = 0;
    for (const String *c : Campuri)
        n += c->length();
    return n;
}

String vwAlipite(std::initializer_list<const String *> Campuri)
{
    String rez;
    for (const String *c : Campuri)
        rez += *c + "|";
    return rez;
}

String vwZerouri(const String &Text, int Len)
{
    return Text.length() >= Len ? Text : String(Len - Text.length(), u'0') + Text;
}
} // namespace

TVivaWallet::TVivaWallet() : FTCPCL(std::make_unique<platform::TcpClient>())
{
    FTCPCL->Port = kPort;
}

TVivaWallet::~TVivaWallet()
{
    if (FTCPCL->Connected())
        FTCPCL->Disconnect();
}

void TVivaWallet::SetHost(const String &Value)
{
    FHost = Value;
    FTCPCL->Host = Value;
}

TVivaSaleRequest TVivaWallet::CerereVanzare(double Suma_, const String &aSessionID, const String &aTransactionID)
{
    TVivaSaleRequest r;
    r.sessionId = aSessionID;
    r.msgType = "200";
    r.msgCode = "00";
    r.uniqueTxnId = aTransactionID;
    r.amount = vwSuma(Suma_);
    r.msgOpt = "0000";
    // the characters after the length: the ten fields and the separators of all eleven
    r.msgLength = vwLungime(vwTotal({&r.sessionId, &r.msgType, &r.msgCode, &r.uniqueTxnId, &r.amount, &r.msgOpt, &r.R1,
                                 &r.R2, &r.R3, &r.R4}) +
                          11);
    return r;
}

TVivaSaleCancel TVivaWallet::CerereAnulare(double Suma_, const String &NrBon)
{
    TVivaSaleCancel r;
    r.sessionId = Copy(vwZerouri(NrBon, 6), 1, 6);
    r.msgType = "200";
    r.msgCode = "04";
    r.uniqueTxnId = vwZerouri(NrBon, 32);
    r.amount = vwSuma(Suma_);
    r.refNum = r.sessionId;
    // the terminal's count for a cancellation: six separators
    r.msgLength =
        vwLungime(vwTotal({&r.sessionId, &r.msgType, &r.msgCode, &r.uniqueTxnId, &r.amount, &r.refNum}) + 6);
    return r;
}

String TVivaWallet::Text(const TVivaSaleRequest &r)
{
    return vwAlipite({&r.msgLength, &r.sessionId, &r.msgType, &r.msgCode, &r.uniqueTxnId, &r.amount, &r.msgOpt, &r.R1,
                    &r.R2, &r.R3, &r.R4});
}

String TVivaWallet::Text(const TVivaSaleCancel &r)
{
    return vwAlipite({&r.msgLength, &r.sessionId, &r.msgType, &r.msgCode, &r.uniqueTxnId, &r.amount, &r.refNum});
}

void TVivaWallet::CitesteTot()
{
    const std::size_t n = FTCPCL->Waiting();
    if (n == 0)
        return;
    for (const char c : FTCPCL->Read(n, 0))
        if (c != 0)
            FDataRead += QChar(uchar(c));
}

bool TVivaWallet::ConnectToPOS()
{
    try
    {
        FDataRead.clear();
        MesajEroare.clear();
        if (FTCPCL->Connected())
            FTCPCL->Disconnect();
        FTCPCL->Host = FHost;
        FTCPCL->Port = kPort;
        FTCPCL->Connect(kConnectMs);
        if (FTCPCL->Waiting() == 0)
            FTCPCL->WaitForData(AsteptareSalutMs);
        CitesteTot();
        return !FDataRead.isEmpty();
    }
    catch (const Exception &e)
    {
        MesajEroare = e.Message();
        return false;
    }
}

bool TVivaWallet::Tranzactie(const String &Cerere)
{
    FIDTranzactie.clear();
    FDataTranzactie.clear();
    FDataWrite = Cerere;
    FTCPCL->Write(FDataWrite.toLatin1().toStdString());
    Sleep(uint32_t(PauzaMs));
    try
    {
        FDataRead.clear();
        MesajEroare.clear();
        if (FTCPCL->Waiting() == 0)
            FTCPCL->WaitForData(AsteptareRaspunsMs);
        CitesteTot();
        TStringList campuri;
        SpargeLinie(FDataRead, u'|', &campuri);
        if (campuri.Count() >= 5 && campuri.Strings(4) == "00")
        {
            if (campuri.Count() >= 30)
                FIDTranzactie = campuri.Strings(29);
            if (campuri.Count() >= 31)
                FDataTranzactie = campuri.Strings(30);
            return true;
        }
        if (campuri.Count() >= 6)
            MesajEroare = campuri.Strings(5);
        else if (!FDataRead.isEmpty())
            MesajEroare = "Raspuns incomplet de la POS : " + FDataRead;
        return false;
    }
    catch (const Exception &e)
    {
        MesajEroare = e.Message();
        return false;
    }
}

bool TVivaWallet::PosSaleByCard(double Suma_, const String &aSessionID, const String &aTransactionID)
{
    return Tranzactie(Text(CerereVanzare(Suma_, aSessionID, aTransactionID)));
}

bool TVivaWallet::CancelSaleByCard(double Suma_, const String &NrBon)
{
    return Tranzactie(Text(CerereAnulare(Suma_, NrBon)));
}
