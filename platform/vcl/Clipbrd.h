#pragma once
// The system clipboard, text only.

#include "platform/rtl/Strings.h"

class TClipboard
{
public:
    String AsText() const;
    void SetAsText(const String& text);
    bool HasText() const;
    void Clear();
};
TClipboard* Clipboard();
