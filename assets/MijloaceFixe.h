#pragma once
// What other units ask of a fixed asset's card.

#include "platform/rtl/DateTime.h"

#include <cstdint>

class TQlvSQLConnection;

// The date the asset was put into service (operation 12 of its card); 0 when it has none.
TDateTime GetDataPunere(int64_t CodMifix, TQlvSQLConnection *aConnection = nullptr);
