#pragma once
// The constants data module's unit: the straight server reads of a constant's value, code and name, and the
// save rules of a category of constants.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TQlvSQLConnection;

// The value of the constant with that code / symbol in that month (what the server gives, empty for null).
String GetValConstantaByCod(int64_t Cod, int32_t An, int32_t Luna, TQlvSQLConnection *aConnection = nullptr);
String GetValConstanta(const String &Simbol, int32_t An, int32_t Luna, TQlvSQLConnection *aConnection = nullptr);
// The constant's code; 0 when the symbol does not exist.
int64_t GetCodConstanta(const String &Simbol, TQlvSQLConnection *aConnection = nullptr);
String GetDenConstanta(const String &Simbol, TQlvSQLConnection *aConnection = nullptr);
