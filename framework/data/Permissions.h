#pragma once
// The logged-on user's rights for every function code, loaded once per log-on into an indexed memory table.
// Bits: 1 access, 2 view, 4 add, 8 edit, 16 delete, 32 empty filter. Without a logged-on user all bits are set.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TMemTable;

// Null while no rights are loaded.
extern TMemTable *DrepturiAccess;

void GetDrepturiUser(int64_t aCodUser);
void CloseDrepturiUser();
int32_t GetDrepturiCodExtern(const String &CodExternFunctie);
bool AccesDenied(const String &CodExternFunctie);
bool AccesGranted(const String &CodExternFunctie);
void MessageAccesDenied(const String &CodExtern);
String DenFunctie(const String &CodExternFunctie);
