#pragma once
// The marketplace client: the account's credentials and the order-attachment call the sales window makes after
// publishing an invoice's file.

#include "platform/rtl/Strings.h"

class TEmag
{
public:
    TEmag(const String &UserName, const String &Password);
    // The marketplace's API address (with its trailing "/"); a test points it at its own server.
    static String BaseUrl;
    // The error text of the last failed call.
    String MesajEroare;
    // Attaches the file published at URL to order ID; true when the marketplace accepted it.
    bool UploadAttachment(const String &ID, const String &URL, const String &FileName);

private:
    // kept for the call's authentication only: never shown, traced or logged
    String FUserName, FPassword;
};
