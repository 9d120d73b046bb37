#pragma once
// The telephony provider's web service of calls in progress: one JSON request "activeCalls" with the access token,
// answered with the calls (their caller's number at least). The numbers come back in a memory table which the
// caller completes with who is calling.

#include "platform/rtl/Strings.h"

#include <memory>

class TMemTable;

class TInsideTelecom
{
public:
    TInsideTelecom(const String &Token, const String &Url);
    // true with the calls (Number, and CineSuna, DenPart, CodPart, CodPersc for the caller to fill); false on an
    // error status, an unreadable answer or no connection
    bool GetActiveCalls(std::unique_ptr<TMemTable> &Calls);
    // the last failure's text (never holds the token)
    String Eroare;
    int TimeoutMs = 15000;

private:
    String FToken, FUrl;
};
