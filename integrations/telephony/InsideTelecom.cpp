#include "integrations/telephony/InsideTelecom.h"

#include "platform/db/DbTypes.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Http.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TInsideTelecom::TInsideTelecom(const String &Token, const String &Url) : FToken(Token), FUrl(Url) {}

namespace
{
// the number of a call object, whichever case the service writes its key in
String Numar(const QJsonObject &o)
{
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key().compare("number", Qt::CaseInsensitive) == 0)
            return it.value().isString() ? it.value().toString() : QString::number(it.value().toVariant().toLongLong());
    return String();
}
} // namespace

bool TInsideTelecom::GetActiveCalls(std::unique_ptr<TMemTable> &Calls)
{
    Calls.reset();
    Eroare.clear();
    // the token travels in the body, never in the address, so that no log of addresses holds it
    QJsonObject cerere{{"request", "activeCalls"}, {"token", FToken}};
    platform::HttpClient http;
    http.ContentType = "application/json";
    http.Accept = "application/json";
    http.TimeoutMs = TimeoutMs;
    platform::HttpResponse r;
    try
    {
        r = http.Post(FUrl, QJsonDocument(cerere).toJson(QJsonDocument::Compact).toStdString());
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
    QJsonParseError pe;
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(r.Body), &pe);
    if (pe.error != QJsonParseError::NoError)
    {
        Eroare = pe.errorString();
        return false;
    }
    QJsonArray apeluri;
    if (d.isArray())
        apeluri = d.array();
    else
    {
        const QJsonObject o = d.object();
        for (const char *k : {"activeCalls", "calls", "data"})
            if (o.value(k).isArray())
            {
                apeluri = o.value(k).toArray();
                break;
            }
    }
    Calls = std::make_unique<TMemTable>(nullptr);
    Calls->FieldDefs().Add("Number", ftString, 40);
    Calls->FieldDefs().Add("CineSuna", ftString, 200);
    Calls->FieldDefs().Add("DenPart", ftString, 200);
    Calls->FieldDefs().Add("CodPart", ftLargeint, 0);
    Calls->FieldDefs().Add("CodPersc", ftLargeint, 0);
    Calls->CreateDataSet();
    for (const QJsonValue &v : apeluri)
    {
        const String n = Numar(v.toObject()).trimmed();
        if (n.isEmpty())
            continue;
        Calls->Append();
        Calls->FieldByName("Number")->SetAsString(n);
        Calls->FieldByName("CodPart")->SetAsLargeInt(0);
        Calls->FieldByName("CodPersc")->SetAsLargeInt(0);
        Calls->Post();
    }
    Calls->First();
    return true;
}
