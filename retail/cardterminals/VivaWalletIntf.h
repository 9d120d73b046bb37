#pragma once
// A card payment on a Viva Wallet terminal of the local network: one TCP connection to the terminal, its greeting,
// one sale (or cancellation) request as "|"-separated text fields and its answer.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <memory>

namespace platform
{
class TcpClient;
}

struct TVivaSaleRequest
{
    String msgLength, sessionId, msgType, msgCode, uniqueTxnId, amount, msgOpt, R1, R2, R3, R4;
};

struct TVivaSaleCancel
{
    String msgLength, sessionId, msgType, msgCode, uniqueTxnId, amount, refNum;
};

class TVivaWallet : public TObject
{
public:
    TVivaWallet();
    ~TVivaWallet() override;
    TVivaWallet(const TVivaWallet &) = delete;
    TVivaWallet &operator=(const TVivaWallet &) = delete;

    static constexpr int kPort = 8080;
    static constexpr int kConnectMs = 2000;

    void SetHost(const String &Value);
    const String &Host() const { return FHost; }
    const String &DataRead() const { return FDataRead; }
    const String &DataWrite() const { return FDataWrite; }
    const String &IDTranzactie() const { return FIDTranzactie; }
    const String &DataTranzactie() const { return FDataTranzactie; }
    String MesajEroare;

    // The terminal's waits: its greeting, its answer, and the pause after a request is written.
    int AsteptareSalutMs = 20000;
    int AsteptareRaspunsMs = 120000;
    int PauzaMs = 1000;

    // Connects (again) and waits for the greeting: true when one came.
    bool ConnectToPOS();
    // On the connection of ConnectToPOS: true when the terminal approved. An error while writing reaches the caller.
    bool PosSaleByCard(double Suma, const String &aSessionID, const String &aTransactionID);
    bool CancelSaleByCard(double Suma, const String &NrBon);

    // The requests and their text on the wire.
    static TVivaSaleRequest CerereVanzare(double Suma, const String &aSessionID, const String &aTransactionID);
    static TVivaSaleCancel CerereAnulare(double Suma, const String &NrBon);
    static String Text(const TVivaSaleRequest &r);
    static String Text(const TVivaSaleCancel &r);

private:
    bool Tranzactie(const String &Cerere);
    // Every byte waiting other than 0, one character each, appended to FDataRead.
    void CitesteTot();
    String FDataRead, FDataWrite, FIDTranzactie, FDataTranzactie, FHost;
    std::unique_ptr<platform::TcpClient> FTCPCL;
};
