#pragma once
// Reservations of production: creating one reservation of a stock position (or of a supplier-order line) for an
// order line through the server's launch package.

#include <cstdint>

class TQlvSQLConnection;

namespace RezComFrm
{
// Records the reservation when CodComanda1 is not 0 and gives its key back in CodRezervats (0 otherwise);
// always 1. Server errors are raised as exceptions. A reservation dedicated from a supplier-order line takes at
// most what the line has left: CantLuata answers what was taken.
int CreazaRezervare(int64_t CodComanda1, int64_t CodCmdProdMat, int64_t CodNirStoc, int64_t CodNirSer, double Cant,
                    int64_t UM, int64_t CodObiect, int64_t CodComanda1F, int64_t &CodRezervats,
                    TQlvSQLConnection *Conn = nullptr, double *CantLuata = nullptr);
// Deletes the reservations of an order line (of one article when CodObiect is above 0) of a deletion kind (1 from
// stock, 2 dedicated from supplier orders, 3 all); the server's answer: 0 done, otherwise nothing was deleted
// because the line stands in a definitive delivery scenario.
int StergeRezervareObiect(int64_t CodComanda1, int64_t CodObiect, int TipStergere, TQlvSQLConnection *Conn = nullptr);
} // namespace RezComFrm
