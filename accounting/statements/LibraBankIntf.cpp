// The bank's open interface over the platform's HTTP client and JSON reader.
#include "accounting/statements/LibraBankIntf.h"

#include "platform/os/Http.h"
#include "platform/rtl/Digest.h"
#include "platform/rtl/JsonTree.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <string>

// Talks to the bank over HTTP with a bearer token obtained at construction. The public calls build
// a path for the production or test environment and hand it to Executa, which sends the request,
// checks the answer's shape and stores the result. Success leaves the answer in ResponseText;
// failure returns false with the reason in FMesajEroare. The data calls depend on a login having
// filled FToken first.
String LibraBankUrlProductie = QStringLiteral("https://api.librabank.invalid:8243");
String LibraBankUrlTestare = QStringLiteral("https://apitest.librabank.invalid:8243");
// Read at each request, and the constructor already sends one, so a value must be assigned before
// a TLibraBank is created.
String LibraBankCertificate;

namespace
{
const char CR = '\r';

// The JSON text on one line: written back compact, carriage returns and line feeds dropped.
String Compact(const platform::JsonValue &V)
{
    // In valid JSON a line break inside a string is written as an escape sequence, so dropping the
    // raw characters affects only the layout.
    String t = String::fromStdString(V.ToJson());
    return StringReplace(StringReplace(t, "\r", "", {rfReplaceAll}), "\n", "", {rfReplaceAll});
}
} // namespace

TLibraBank::TLibraBank(bool MediuProductie, const String &UserName, const String &Password)
    : FMediuProductie(MediuProductie), FUserName(UserName), FPassword(Password)
{
    // Construction blocks on the network here. An HTTP failure does not throw: the caller must
    // look at LogatLaServer before using the object.
    LogatLaServer = LogIn();
}

String TLibraBank::Baza() const
{
    return FMediuProductie ? LibraBankUrlProductie : LibraBankUrlTestare;
}

bool TLibraBank::CaleIBAN(const String &IBAN, String &Segment)
{
    bool bun = !IBAN.isEmpty();
    // Explicit ASCII ranges, since Unicode letter tests would admit more. "RO49AAAA" passes and
    // "RO49 AAAA" fails on the space, so the account stays a single path segment. Length and check
    // digits are not examined.
    for (QChar c : IBAN)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            bun = false;
    if (!bun)
    {
        FMesajEroare = "Contul " + IBAN + " nu este un IBAN: sunt admise doar litere si cifre";
        return false;
    }
    Segment = platform::PercentEncoded(IBAN);
    return true;
}

bool TLibraBank::LogIn()
{
    return Executa("POST", "/token", TRaspuns::Token);
}

bool TLibraBank::Customers()
{
    return Executa("GET", FMediuProductie ? "/CUSTOMERS_API/v1" : "/CUSTOMERS_DUMMY_API/v1", TRaspuns::Lista);
}

bool TLibraBank::Accounts(const String &IBAN)
{
    FMesajEroare.clear();
    String s;
    if (!CaleIBAN(IBAN, s))
        return false;
    return Executa("GET", String(FMediuProductie ? "/ACCOUNTS_API" : "/ACCOUNTS_DUMMY_API") + "/v1/fintech/" + s,
                   TRaspuns::Lista);
}

bool TLibraBank::ActiveazaCont(const String &IBAN, bool Activ)
{
    FMesajEroare.clear();
    String s;
    if (!CaleIBAN(IBAN, s))
        return false;
    // The new state travels in the query string; the PUT body stays empty.
    return Executa("PUT",
                   String(FMediuProductie ? "/ACCOUNTS_API" : "/ACCOUNTS_DUMMY_API") + "/v1/fintech/" + s +
                       "?isActive=" + (Activ ? "true" : "false"),
                   TRaspuns::Lista);
}

bool TLibraBank::Tranzactii(const String &IBAN, const String &DataStart, const String &DataEnd)
{
    FMesajEroare.clear();
    String s;
    if (!CaleIBAN(IBAN, s))
        return false;
    // The dates are sent as the caller wrote them, without a check of format or order. Encoding
    // keeps separators from breaking the query: 01/02/2024 becomes 01%2F02%2F2024. Any valid JSON
    // is accepted as the answer.
    return Executa("GET",
                   String(FMediuProductie ? "/ACCOUNTS_LE_API" : "/ACCOUNTS_LE_DUMMY_API") + "/v1/" + s +
                       "/transactions?FromDate=" + platform::PercentEncoded(DataStart) +
                       "&ToDate=" + platform::PercentEncoded(DataEnd) + "&alternativeDateForFiltering=2",
                   TRaspuns::Oricare);
}

bool TLibraBank::Executa(const String &Metoda, const String &Cale, TRaspuns Raspuns)
{
    FMesajEroare.clear();
    platform::HttpClient c;
    c.Accept = "application/json, text/plain; q=0.9, text/html;q=0.8,";
    c.AcceptCharset = "UTF-8, *;q=0.8";
    c.ContentType = "application/json";
    // Two minutes for data calls; the token request lowers this to four seconds below, which also
    // limits the wait in the constructor.
    c.TimeoutMs = 120000;
    c.CaCertificatesFile = LibraBankCertificate;
    std::string corp;
    if (Raspuns == TRaspuns::Token)
    {
        // the credentials go with the token request itself, not after a challenge
        c.SetHeader("Authorization", "Basic " + platform::Base64Encode(FUserName + ":" + FPassword));
        // Replaces the JSON type set above, because the token request's body is form encoded.
        c.ContentType = "application/x-www-form-urlencoded";
        corp = "grant_type=client_credentials&scope=default";
        c.TimeoutMs = 4000;
    }
    else
        c.SetHeader("Authorization", "Bearer " + FToken);
    platform::HttpResponse r;
    try
    {
        // Only EHttpError becomes a false result; other exceptions pass through to the caller.
        r = c.Request(Metoda, Baza() + Cale, corp);
    }
    catch (const platform::EHttpError &e)
    {
        FMesajEroare = e.Message() + CR;
        return false;
    }
    // Exactly 200 counts as success, so even another 2xx status such as 204 is reported as an
    // error.
    if (r.StatusCode != 200)
    {
        FMesajEroare = "StatusCode: " + IntToStr(int64_t(r.StatusCode)) + " - " + r.Reason;
        return false;
    }
    const String text = String::fromStdString(r.Body);
    platform::JsonValue v;
    if (!platform::ParseJson(r.Body, v))
    {
        FMesajEroare = "Raspunsul nu este JSON" + String(CR) + text;
        return false;
    }
    // The object test comes first, so the member is looked up only in an object.
    if (Raspuns == TRaspuns::Token && !(v.IsObject() && v.HasMember("access_token")))
    {
        FMesajEroare = "Raspunsul nu contine access_token" + String(CR) + text;
        return false;
    }
    if (Raspuns == TRaspuns::Lista && !v.IsArray())
    {
        FMesajEroare = "Raspunsul nu este o lista JSON" + String(CR) + text;
        return false;
    }
    // Reached only after all the checks, so a failed call leaves the previous ResponseText and
    // FToken in place.
    ResponseText = Compact(v);
    if (Raspuns == TRaspuns::Token)
        FToken = v.Member("access_token").Text();
    return true;
}
