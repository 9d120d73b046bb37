#pragma once
// The hourglass cursor for the span of a command, restored on every exit.

#include "platform/vcl/Forms.h"

struct TClepsidra
{
    TCursor Vechi;
    TClepsidra() : Vechi(Screen ? Screen->Cursor() : crDefault)
    {
        if (Screen)
            Screen->SetCursor(crHourGlass);
    }
    ~TClepsidra()
    {
        if (Screen)
            Screen->SetCursor(Vechi);
    }
    TClepsidra(const TClepsidra &) = delete;
    TClepsidra &operator=(const TClepsidra &) = delete;
};
