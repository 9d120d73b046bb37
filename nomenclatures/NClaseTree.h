#pragma once
// What the article, partner and management-unit class modules share: the level of a class from its parent chain and the
// symbol rewrite of a renamed class's descendants.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <map>

class TDataSet;
class TQlvSQLConnection;

// The level of a class whose parent is CodParinte, walking up Parinti (class code -> parent code): 1 for a
// root, one more per ancestor found. A parent that is missing ends the walk; so does a class met twice, so a
// chain that loops back on itself still gives an answer.
int GetNivel(int Nivel, const std::map<int64_t, int64_t> &Parinti, int64_t CodParinte);

// Symbol of a descendant after the class at segment position Pozitie (from 0) took the segment Segment; a
// symbol with no more than Pozitie segments stays as it is.
String SimbolCuSegmentNou(const String &Simbol, int Pozitie, const String &Segment);

// The last segment of a symbol (the class's own part).
String UltimulSegment(const String &Simbol);

// Level and symbol of a class from its parent, read from the class table Tabela keyed by Cheie: level 1 and
// no symbol without a parent.
int NivelClasaDin(TQlvSQLConnection *Conn, const char *Tabela, const char *Cheie, int64_t CodParinte);
String SimbolParinteDin(TQlvSQLConnection *Conn, const char *Tabela, const char *Cheie, int64_t CodParinte);
// Before a class row is posted: its level from its parent, and under a parent the parent's symbol, ".", then
// its own.
void NivelSiSimbolDinParinte(TDataSet *Rand, TQlvSQLConnection *Conn, const char *Tabela, const char *Cheie);
