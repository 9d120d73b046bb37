#pragma once
// The partner module's current partners: in general, for fiscal-code lookups and for location lookups; the
// monthly records of partners and of their locations.
#include <cstdint>

class TQlvDBSQLTable;

extern int64_t PART_CURENT;
extern int64_t Part_Curent_CF;
extern int64_t Part_Curent_Locatii;

// Opens into the query (on the main connection when it has none) the partner's monthly record in force in the
// month: the latest one starting not after it. False when there is none (the query is open and empty).
bool GetRecordNPart1(int64_t CodPart, int32_t An, int32_t Luna, TQlvDBSQLTable *Query);
// The same for a partner location's monthly record.
bool GetRecordNAgenda1(int64_t CodAgenda, int32_t An, int32_t Luna, TQlvDBSQLTable *Query);
