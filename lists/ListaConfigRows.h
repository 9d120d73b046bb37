#pragma once
// Rows of the stored configuration tables moved between the server and local tables of the same shape.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;
class TMemTable;
class TQlvSQLConnection;

namespace listacfg
{
// The rows of table (of qlvadmin) for the key into a local table shaped as the server's.
void ReadKey(TQlvSQLConnection *Conn, const String &Table, int64_t ID, int64_t Ver, TMemTable &M,
             const String &Order = String());
// Inserts the current local row, its values bound; null fields are left to the table's defaults.
void InsertRow(TQlvSQLConnection *Conn, const String &Table, TDataSet &M);
// Writes every field of the current local row but the key over the key's stored row.
void UpdateRow(TQlvSQLConnection *Conn, const String &Table, TDataSet &M, int64_t ID, int64_t Ver);
// A row key from its sequence; a failed call raises instead of handing out key 0.
int64_t Cheie(TQlvSQLConnection *Conn, const String &Secventa);
} // namespace listacfg
