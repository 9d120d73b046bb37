// The traceability service's requests and the envelope of its answers.
#include "tools/Trace2Intf.h"

#include "platform/os/Http.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/JsonTree.h"

#include <utility>
#include <vector>

// Talks to the traceability service by GET requests and turns its JSON answers into records.
// StartSession must succeed first, because it stores the key that RequestUrl puts into the later
// requests. An operation builds its parameter list, Exchange sends it and reads the envelope, and
// Operation fills the record from the content. Failures during the exchange become a false result,
// with ErrorMessage set when the service or an exception gave a reason.
String Trace2ServiceUrl = QStringLiteral("https://trace2.invalid");

namespace
{
using TParams = std::vector<std::pair<const char *, String>>;

String Enc(const String &V)
{
    return platform::PercentEncoded(V);
}

const char *const kFiller = "&undefined=undefined&undefined=undefined&undefined=undefined&undefined=undefined";
const char *const kCustomerTail = "&phone2=&fax1=&matchcode1=CUSTOM&matchcode2=CUSTOM";

// Parameter values and the key are encoded here, but names, Function and Tail go in as they are.
// Tail must therefore already be valid query text, either empty or starting with an ampersand.
String RequestUrl(const String &Function, const String &Key, const TParams &Params, const char *Tail)
{
    String url = Trace2ServiceUrl + QStringLiteral("/trace2/service.php?function=") + Function +
                 QStringLiteral("&lang=en&format=json&skey=") + Enc(Key);
    for (const auto &p : Params)
        url += QLatin1Char('&') + QLatin1String(p.first) + QLatin1Char('=') + Enc(p.second);
    return url + QLatin1String(Tail) + QLatin1String(kFiller);
}

// Other is an answer that gives no reason: an empty or unparsable body, an empty array, or an
// answer word other than OK and ERROR. ErrorMessage then stays empty, so callers must handle false
// without a text.
enum class TAnswer { Ok, Error, Other };

// One exchange; Content gets the answer's "content" (null when absent). Raises on a transport failure.
TAnswer Exchange(const String &Url, platform::JsonValue &Content, String &ErrorMessage)
{
    platform::HttpClient http;
    http.Accept = QStringLiteral("application/json");
    http.AcceptCharset = QStringLiteral("UTF-8, *;q=0.8");
    http.ContentType = QStringLiteral("application/json");
    const platform::HttpResponse resp = http.Get(Url);
    platform::JsonValue root;
    if (resp.Body.empty() || !platform::ParseJson(resp.Body, root))
        return TAnswer::Other;
    // JSON that parses but is not an array is raised as an exception, so unlike the Other cases it
    // reaches the caller with a message.
    if (!root.IsArray())
        throw Exception(QStringLiteral("Raspuns invalid de la serviciu"));
    if (root.Elements().empty())
        return TAnswer::Other;
    // Only the first element of the array is read; it carries the answer word, the content and the
    // error description.
    const platform::JsonValue &first = root.Elements().front();
    const String answer = first.Member(QStringLiteral("answer")).Text();
    if (answer == QLatin1String("OK"))
    {
        Content = first.Member(QStringLiteral("content"));
        return TAnswer::Ok;
    }
    if (answer == QLatin1String("ERROR"))
    {
        ErrorMessage = first.Member(QStringLiteral("descr")).Text();
        return TAnswer::Error;
    }
    return TAnswer::Other;
}

String CaughtMessage(const String &M)
{
    String r = M;
    return r.replace(QLatin1Char('\n'), QStringLiteral("\r\r"));
}

// The fields shared by insert and update. The callers put custNR, and for an update custID, in
// front of them.
TParams ClientParams(const TInsertClient &R)
{
    return {{"nlID", QStringLiteral("1")}, {"title", R.Titlu},          {"custAnnotations", R.Denumire},
            {"postCode", R.CodPostal},     {"city", R.Oras},            {"cityDistrict", R.Cartier},
            {"street", R.Strada},          {"houseNumber", R.Numar},    {"countryCode", R.SimbolTara},
            {"phone1", R.Telefon}};
}

void FillClient(const platform::JsonValue &C, TLoadClient &R)
{
    auto m = [&](const char *n) { return C.Member(QLatin1String(n)).Text(); };
    R.custID = m("custID");
    R.custNR = m("custNR");
    R.nlID = m("nlID");
    R.title = m("title");
    R.custAnnotations = m("custAnnotations");
    R.postCode = m("postCode");
    R.city = m("city");
    R.cityDistrict = m("cityDistrict");
    R.street = m("street");
    R.houseNumber = m("houseNumber");
    R.countryCode = m("countryCode");
    R.phone1 = m("phone1");
    R.email = m("email");
    R.insertedDate = m("insertedDate");
    R.lastupdatedDate = m("lastupdatedDate");
}

// Denumire, CodTara and Telefon of the record are not filled from the answer and stay empty.
void FillArticol(const platform::JsonValue &C, TLoadArticol &R)
{
    auto m = [&](const char *n) { return C.Member(QLatin1String(n)).Text(); };
    R.IDulMeu = m("artikel");
    R.IDulLor = m("artikelID");
    R.Inserted = m("inserted");
    R.LastUpdated = m("lastupdatedDate");
    R.ProductGroup = m("productgroup");
}

// Shared frame of the insert and update calls. The target is emptied before the exchange, so after
// a failure it holds no data of an earlier call.
template <class TRec, class TFill>
bool Operation(const String &Url, TRec &Target, String &ErrorMessage, TFill Fill)
{
    ErrorMessage.clear();
    Target = TRec();
    try
    {
        platform::JsonValue content;
        if (Exchange(Url, content, ErrorMessage) != TAnswer::Ok)
            return false;
        // An OK without an object as content still counts as success; the record is then empty, so
        // an id must be checked before it is stored.
        if (content.IsObject())
            Fill(content, Target);
        return true;
    }
    catch (const std::exception &e)
    {
        // Transport failures and the invalid-answer exception end here, so callers test the result
        // instead of catching.
        ErrorMessage = CaughtMessage(QString::fromUtf8(e.what()));
        return false;
    }
}
}

TTrace_2_Intf::TTrace_2_Intf(const String &User, const String &Password) : FUser(User), FPassword(Password) {}

bool TTrace_2_Intf::StartSession()
{
    ErrorMessage.clear();
    const String url = Trace2ServiceUrl +
                       QStringLiteral("/trace2/service.php?function=trace2.startSession&format=json&loginuser=") +
                       Enc(FUser) + QStringLiteral("&loginpassword=") + Enc(FPassword);
    try
    {
        platform::JsonValue content;
        // Stricter than Operation: an OK without a content object fails, because there would be no
        // key to take.
        if (Exchange(url, content, ErrorMessage) != TAnswer::Ok || !content.IsObject())
            return false;
        // The only place that sets the key. A failed attempt leaves the former one in place.
        FKey = content.Member(QStringLiteral("skey")).Text();
        return true;
    }
    catch (const std::exception &e)
    {
        ErrorMessage = CaughtMessage(QString::fromUtf8(e.what()));
        return false;
    }
}

bool TTrace_2_Intf::InsertArticol(const TInsertArticol &R)
{
    const TParams p = {{"articleNR", R.IDulMeu},
                       {"productGroup", R.ProductGroup},
                       {"desc", R.Denumire},
                       {"img", QStringLiteral("undefined")}};
    return Operation(RequestUrl(QStringLiteral("trace2.fnArticle.insert"), FKey, p, ""), RecLoadArticol, ErrorMessage,
                     FillArticol);
}

// Needs IDulLor, the service's own id, as returned in RecLoadArticol by an earlier insert.
bool TTrace_2_Intf::UpdateArticol(const TInsertArticol &R)
{
    const TParams p = {{"articleNR", R.IDulMeu},
                       {"articleID", R.IDulLor},
                       {"productGroup", R.ProductGroup},
                       {"desc", R.Denumire},
                       {"img", QStringLiteral("undefined")}};
    return Operation(RequestUrl(QStringLiteral("trace2.fnArticle.update"), FKey, p, ""), RecLoadArticol, ErrorMessage,
                     FillArticol);
}

bool TTrace_2_Intf::InsertClient(const TInsertClient &R)
{
    TParams p = {{"custNR", R.custNR}};
    for (auto &x : ClientParams(R))
        p.push_back(x);
    return Operation(RequestUrl(QStringLiteral("trace2.fnCustomer.insert"), FKey, p, kCustomerTail), RecLoadClient,
                     ErrorMessage, FillClient);
}

bool TTrace_2_Intf::UpdateClient(const TInsertClient &R)
{
    // custID identifies the customer on the service's side, while custNR is the number sent by
    // this side.
    TParams p = {{"custNR", R.custNR}, {"custID", R.CustID}};
    for (auto &x : ClientParams(R))
        p.push_back(x);
    return Operation(RequestUrl(QStringLiteral("trace2.fnCustomer.update"), FKey, p, kCustomerTail), RecLoadClient,
                     ErrorMessage, FillClient);
}

bool TTrace_2_Intf::DeleteOrder(const String &ID)
{
    ErrorMessage.clear();
    const TParams p = {{"orderID", ID}, {"forced", QStringLiteral("true")}};
    try
    {
        // The content is needed only to satisfy Exchange; RecLoadArticol and RecLoadClient keep
        // what the last operation left.
        platform::JsonValue content;
        return Exchange(RequestUrl(QStringLiteral("trace2.fnAuftraege.delete"), FKey, p, ""), content, ErrorMessage) ==
               TAnswer::Ok;
    }
    catch (const std::exception &e)
    {
        ErrorMessage = CaughtMessage(QString::fromUtf8(e.what()));
        return false;
    }
}
