#pragma once
// The client of the bank's open interface: an access token by the client-credentials grant, then customers,
// one account, its activation or its transactions between two dates, each request with the token as bearer.
// The client id and secret live only in this object; no operation writes them anywhere.

#include "platform/rtl/Strings.h"

// The base addresses of the bank's gateway (settings), and a file of certificate authorities trusted besides the
// system's (empty: none).
extern String LibraBankUrlProductie, LibraBankUrlTestare, LibraBankCertificate;

class TLibraBank
{
public:
    // Signs in at once; LogatLaServer tells whether it succeeded.
    TLibraBank(bool MediuProductie, const String &UserName, const String &Password);
    TLibraBank(const TLibraBank &) = delete;
    TLibraBank &operator=(const TLibraBank &) = delete;

    bool LogIn();
    bool Customers();
    bool Accounts(const String &IBAN);
    bool ActiveazaCont(const String &IBAN, bool Activ);
    // DataStart, DataEnd as "YYYY-MM-DD".
    bool Tranzactii(const String &IBAN, const String &DataStart, const String &DataEnd);

    const String &Token() const { return FToken; }
    const String &MesajEroare() const { return FMesajEroare; }
    bool LogatLaServer = false;
    // the body of the last successful answer, compact JSON on one line
    String ResponseText;

    // The IBAN as one path segment; false (with the reason in MesajEroare) unless it is letters and digits only.
    bool CaleIBAN(const String &IBAN, String &Segment);

private:
    enum class TRaspuns
    {
        Token,
        Lista,
        Oricare
    };
    bool Executa(const String &Metoda, const String &Cale, TRaspuns Raspuns);
    String Baza() const;

    bool FMediuProductie;
    String FUserName, FPassword, FToken, FMesajEroare;
};
