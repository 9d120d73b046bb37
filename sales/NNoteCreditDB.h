#pragma once
// Credit notes for commercial discounts (58 a client's, 59 a supplier's).

#include <cstdint>

// Whether the firm posts credit notes of this type: "ContaNCreditC" for a client's (58), "ContaNCreditF" for any
// other.
bool ContabilizareNoteCredit(int32_t Tip);
