#pragma once
// Reservations of production: creating one reservation of a stock position (or of a supplier-order line) for an
// order line through the server's launch package.

#include <cstdint>

class TQlvSQLConnection;

namespace RezComFrm
{
// Records the reservation when CodComanda1 is not 0 and gives its key back in CodRezervats (0 otherwise);
// always 1. Server errors are raised as exceptions.
int CreazaRezervare(int64_t CodComanda1, int64_t CodCmdProdMat, int64_t CodNirStoc, int64_t CodNirSer, double Cant,
                    int64_t UM, int64_t CodObiect, int64_t CodComanda1F, int64_t &CodRezervats,
                    TQlvSQLConnection *Conn = nullptr);
} // namespace RezComFrm
