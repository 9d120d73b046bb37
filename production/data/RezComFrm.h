#pragma once
// Reservations of order lines: creating one through the server's launch package, releasing those of a line or of a
// whole order, deleting one by its key.

#include <cstdint>

class TQlvSQLConnection;

namespace RezComFrm
{
// Records one reservation for the order line (on a stock position and serial, or on an awaited order line
// CodComanda1f, for a production-material line when CodCmdProdMat is above 0) and stores the server's key in
// CodRezervats. With CodComanda1 0 nothing is called; a null answer (nothing reserved) leaves CodRezervats as it
// was. True whenever the call returns; server errors reach the caller. The server takes at most what an awaited
// supplier-order line has left: CantLuata answers what was taken.
bool CreazaRezervare(int64_t CodComanda1, int64_t CodCmdProdMat, int64_t CodNirStoc, int64_t CodNirSer, double Cant,
                     int64_t UMSec, int64_t CodObiect, int64_t &CodRezervats, int64_t CodComanda1f,
                     TQlvSQLConnection *Conn = nullptr, double *CantLuata = nullptr);
// Releases the reservations of an order line (0: the whole order the session prepared) of one article (0: all) of
// a deletion kind (3: all); the server's answer: 0 done, otherwise refused (the line stands in a definitive delivery
// scenario).
int StergeRezervareObiect(int64_t CodComanda1, int64_t CodObiect, int64_t TipStergere,
                          TQlvSQLConnection *Conn = nullptr);
// Deletes one reservation and commits the main connection; on any failure rolls it back and answers false.
// Commit and rollback take the connection's whole pending work with them.
bool StergeRezervare(int64_t CodRezervats);
} // namespace RezComFrm
