#include "integrations/Emag.h"

#include "platform/os/Http.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Digest.h"
#include "platform/rtl/Json.h"

String TEmag::BaseUrl = "https://marketplace-api.emag.ro/";

TEmag::TEmag(const String &UserName, const String &Password) : FUserName(UserName), FPassword(Password) {}

bool TEmag::UploadAttachment(const String &ID, const String &URL, const String &FileName)
{
    // Stand-in: marketplace integrations: only the attachment call is built; its reply is read for
    // "isError" alone
    // GCC 12 at -O3 sees an impossible length in the inlined insert of `"[" + std::string&&` (a false positive
    // of that compiler, GCC bugs 105329 and 105651); off for this statement only
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    const std::string corp = "[" +
                             platform::JsonObjectOfStrings({{"order_id", ID},
                                                            {"name", FileName},
                                                            {"url", StringReplace(URL, " ", "%20", {rfReplaceAll})},
                                                            {"type", "1"},
                                                            {"force_download", "1"}}) +
                             "]";
#pragma GCC diagnostic pop
    try
    {
        platform::HttpClient c;
        c.ContentType = "application/json";
        c.Accept = "application/json, text/plain; q=0.9, text/html;q=0.8,";
        c.AcceptCharset = "UTF-8, *;q=0.8";
        c.TimeoutMs = 120000;
        // basic authentication sent with the request itself, as the marketplace expects
        c.SetHeader("Authorization", "Basic " + platform::Base64Encode(FUserName + ":" + FPassword));
        const platform::HttpResponse r = c.Post(BaseUrl + "api-3/order/attachments/save", corp);
        const String text = StringReplace(String::fromStdString(r.Body), "\r\n", "",
                                          {rfReplaceAll});
        if (r.StatusCode != 200 && r.StatusCode != 204)
        {
            MesajEroare = text;
            return false;
        }
        platform::JsonObject d;
        if (!d.Parse(r.Body))
        {
            MesajEroare = text;
            return false;
        }
        const String err = d.Str("isError");
        if (err != "false")
            MesajEroare = text;
        return err == "false";
    }
    catch (const Exception &e)
    {
        MesajEroare = e.Message();
        return false;
    }
}
