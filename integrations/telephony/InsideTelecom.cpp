/*
 * Posts one JSON request and turns the answer into a memory table with a row for each call that
 * has a number. Failures of connection, status or parsing end in false with a text in Eroare. The
 * table is built after the answer has parsed, so a failed request hands back no half-filled one.
 */
#include "integrations/telephony/InsideTelecom.h"

#include "platform/db/DbTypes.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Http.h"
#include "platform/rtl/JsonTree.h"
#include "platform/rtl/SysUtils.h"

TInsideTelecom::TInsideTelecom(const String &Token, const String &Url) : FToken(Token), FUrl(Url) {}

namespace
{
// the number of a call object, whichever case the service writes its key in
String Numar(const platform::JsonValue &o)
{
    return o.MemberIgnoreCase("number").Text();
}
} // namespace

bool TInsideTelecom::GetActiveCalls(std::unique_ptr<TMemTable> &Calls)
{
    // Dropping the old table and text first keeps a failed request from passing off earlier calls
    // as current.
    Calls.reset();
    Eroare.clear();
    // the token travels in the body, never in the address, so that no log of addresses holds it
    platform::JsonValue cerere = platform::JsonValue::MakeObject();
    cerere.Add("request", platform::JsonValue::MakeString("activeCalls"));
    cerere.Add("token", platform::JsonValue::MakeString(FToken));
    platform::HttpClient http;
    http.ContentType = "application/json";
    http.Accept = "application/json";
    http.TimeoutMs = TimeoutMs;
    platform::HttpResponse r;
    try
    {
        r = http.Post(FUrl, cerere.ToJson());
    }
    catch (const std::exception &e)
    {
        Eroare = String::fromUtf8(e.what());
        return false;
    }
    if (!r.Ok())
    {
        Eroare = IntToStr(r.StatusCode) + " " + r.Reason;
        return false;
    }
    platform::JsonValue d;
    if (!platform::ParseJson(r.Body, d))
    {
        Eroare = "Raspuns JSON invalid";
        return false;
    }
    // The answer may be the array itself or an object holding it; the first of the three keys that
    // contains an array wins.
    const platform::JsonValue *apeluri = &d;
    if (!d.IsArray())
        for (const char *k : {"activeCalls", "calls", "data"})
            if (d.Member(k).IsArray())
            {
                apeluri = &d.Member(k);
                break;
            }
    Calls = std::make_unique<TMemTable>(nullptr);
    Calls->FieldDefs().Add("Number", ftString, 40);
    Calls->FieldDefs().Add("CineSuna", ftString, 200);
    Calls->FieldDefs().Add("DenPart", ftString, 200);
    Calls->FieldDefs().Add("CodPart", ftLargeint, 0);
    Calls->FieldDefs().Add("CodPersc", ftLargeint, 0);
    Calls->CreateDataSet();
    for (const platform::JsonValue &v : apeluri->Elements())
    {
        const String n = Trim(Numar(v));
        // A call without a number could not be matched to anybody, so it gets no row.
        if (n.isEmpty())
            continue;
        Calls->Append();
        Calls->FieldByName("Number")->SetAsString(n);
        // Both codes start at 0 and the two name fields stay null until the caller fills them.
        Calls->FieldByName("CodPart")->SetAsLargeInt(0);
        Calls->FieldByName("CodPersc")->SetAsLargeInt(0);
        Calls->Post();
    }
    // Appending leaves the cursor on the last row, so it is moved back for the caller's loop.
    Calls->First();
    return true;
}
