#pragma once
// Companions of the message box used around server work: confirmations and errors in the suite's message box,
// the hourglass around database operations, and an abort after a plain message.

#include "platform/rtl/Strings.h"

// A confirmation (Yes and No, default Yes, centred); true for Yes.
bool GET_CONFIRMATION(const String &Text);
// An error with a Cancel button, centred.
void SHOW_ERROR_MESSAGE(const String &Text);
// The text in a plain message box, then a silent abort of the operation.
[[noreturn]] void ABORT_WITH_MESSAGE(const String &Text);
// Hourglass cursor on and off around server work; the calls nest.
void BEGIN_DATABASE_OPERATION();
void END_DATABASE_OPERATION();
