#pragma once
// The document navigator's history pages: a page opened for a document (and one of its lines) of a supported type.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TComponent;

class TEDocHistory
{
public:
    explicit TEDocHistory(TComponent *AOwner);
    // A page for the document; true when the navigator should be shown.
    bool CheckNewHistoryPage(int64_t CodDoc, int32_t TipDoc, int64_t CodLinie, const String &Info);
    int ShowModal();
};
