#pragma once
// Pieces of text shared by the row sources of the orders module's views.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TComandDB;

namespace comanddb
{
// Binds the closing and lookup views' text handlers and the browse views' search-form events, and lays out the
// grids of the browse, closing and lookup views.
void LeagaViewsInchidere(TComandDB *D);
// " AND Coloana IN (the session's dedicated subunits)" for a session on the whole firm (subunit below 2), else
// " AND Coloana = " + the subunit.
String CondSubunit(int64_t Subunitate, const String &Coloana);
// Only the orders of the users listed for the session.
extern const char *const CondUserDoc;
} // namespace comanddb
