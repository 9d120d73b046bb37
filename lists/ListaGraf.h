#pragma once
// The chart settings of a list kept with its configuration: the list's row of QLVADMIN.LISTGRAF, and the
// user's default row (LISTID 0, LISTVER = the user's id) that a list without its own row starts from.

#include <cstdint>

class Tgraf;
class TQlvSQLConnection;

// Fills the chart window's settings from the list's row, else from the user's default row (without the
// series shown on the map); false when neither exists and the defaults stay.
bool CitesteSetariGrafic(TQlvSQLConnection* Conn, int64_t ListId, int64_t ListVer, int64_t UserId, Tgraf* G);
// Replaces the list's row and the user's default row with the window's settings and chart definition.
void SalveazaSetariGrafic(TQlvSQLConnection* Conn, int64_t ListId, int64_t ListVer, int64_t UserId, Tgraf* G);
