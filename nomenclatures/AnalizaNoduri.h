#pragma once
// Whether an analysis node can be deleted: a node that analysed rows use, itself or through a descendant, is
// only deactivated.

#include <cstdint>

class TQlvSQLConnection;

// True when the node CodNod or any node of its subtree is used by an analysed row.
bool AmDependenteNod(TQlvSQLConnection *Conn, int64_t CodNod);
