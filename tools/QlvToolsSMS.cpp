// Text messages through the firm's SMS relay, and the HTTP client set-up for exchanging files with outside
// services.
#include "tools/QlvTools.h"

#include "session/cContCon.h"

#include "platform/os/Http.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Json.h"

using platform::HttpClient;

namespace
{
String Constanta(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? k->AsString(Simbol) : String();
}

struct Furnizor
{
    String Cale;
    std::vector<std::pair<String, String>> Membri;
};

// The provider's path and its credentials, after "Telefon" and "Mesaj"; an empty path for an unknown provider.
Furnizor DateFurnizor(int64_t Provider)
{
    switch (Provider)
    {
    case 1:
        return {
            "/root/QuelvarServer/SendSMS_Orange/",
            {{"AuthKey", Constanta("OrangeAuthKey")}, {"UserName", Constanta("OrangeUserName")}, {"Sender", "1876"}}};
    case 2:
        return {"/root/QuelvarServer/SendSMS_Advert/", {{"AuthKey", Constanta("AdvertAuthKey")}}};
    case 3:
        return {"/root/QuelvarServer/SendSMS_Notifica/",
                {{"API_Key", Constanta("NotificaAuthKey")}, {"API_Secret", Constanta("NotificaAPISecret")}}};
    case 4:
        return {"/root/QuelvarServer/SendSMS_CentralaTelefonica/",
                {{"UserName", Constanta("SMT_CT_UserName")},
                 {"Secret", Constanta("SMT_CT_Secret")},
                 {"ServerTCP", Constanta("SMT_CT_Server")}}};
    default:
        return {};
    }
}
} // namespace

bool SendSMS_By_Webservice(const String &NrTelefon, const String &Mesaj, String &MesajEroare)
{
    const String ip = Constanta("IPWebServiceSMS");
    const String port = Constanta("PortWebServiceSMS");
    if (ip.isEmpty() || port.isEmpty())
        return false;
    try
    {
        TKConst *k = NVLKConst(nullptr);
        const Furnizor f = DateFurnizor(k ? k->AsInteger("ProviderSMS") : 0);
        HttpClient client;
        client.Accept = "application/json, text/plain; q=0.9, text/html;q=0.8,";
        client.AcceptCharset = "UTF-8, *;q=0.8";
        client.ContentType = "application/json";
        // Without a provider there is no address: the request fails with the client's own error.
        const String url = f.Cale.isEmpty() ? String() : "http://" + ip + ":" + port + f.Cale;
        std::vector<std::pair<String, String>> membri{{"Telefon", NrTelefon}, {"Mesaj", Mesaj}};
        membri.insert(membri.end(), f.Membri.begin(), f.Membri.end());
        // The body carries the provider's keys: it is never traced or put into an error text.
        const platform::HttpResponse r = client.Post(url, platform::JsonObjectOfStrings(membri));
        platform::JsonObject verdict;
        if (!verdict.Parse(r.Body))
            return false;
        if (verdict.Str("result") == "ok")
            return true;
        for (const String &e : verdict.StrArray("erori"))
            MesajEroare += e + ";";
        return false;
    }
    catch (const Exception &e)
    {
        MesajEroare = String(e.Message()).replace(QChar(0x0A), "\r\r");
        return false;
    }
}

void SetPropIdHTTP(HttpClient &pIdHTTP, const String &pTip)
{
    if (pTip == "zip")
    {
        pIdHTTP.Accept = "application/zip";
        pIdHTTP.ContentType = "application/zip";
    }
    else if (pTip == "xml")
    {
        pIdHTTP.Accept = "text/xml";
        pIdHTTP.ContentType = "text/xml";
        pIdHTTP.ContentEncoding = "UTF-8";
    }
    const String agent = Constanta("httpUserAgent");
    pIdHTTP.UserAgent = !agent.isEmpty()
                            ? agent
                            : String("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, "
                                     "like Gecko) Chrome/76.0.3786.0 Safari/537.36 Edg/76.0.155.0");
    TKConst *k = NVLKConst(nullptr);
    if (k && k->AsInteger("httpIsProxy") == 1)
    {
        pIdHTTP.ProxyHost = Constanta("httpProxyServer");
        pIdHTTP.ProxyPort = int(k->AsInteger("httpProxyPort"));
        const String user = Constanta("httpProxyUser");
        const String parola = Constanta("httpProxyPassword");
        if (!user.isEmpty() && !parola.isEmpty())
        {
            pIdHTTP.ProxyUser = user;
            pIdHTTP.ProxyPassword = parola;
        }
    }
    // TLS (1.2 or later) with the certificates checked is the client's own, whatever the service.
    pIdHTTP.TlsV12Only = false;
}
