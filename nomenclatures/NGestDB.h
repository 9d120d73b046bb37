#pragma once
// Facts about a management unit, each from one short query.

#include <cstdint>

class TQlvDBSQLTable;
class TQlvSQLConnection;

// Opens into Table the unit's NGEST row (its columns first) with ADRESA, TELEFON, DEN_LOCALIT, SIMBAUTO, DEN_JUDET
// and CODLOCALIT of its address; true when the unit exists (also without an address).
bool GetInfoGestiune(int64_t CodGest, TQlvDBSQLTable &Table, TQlvSQLConnection *aConnection = nullptr);
