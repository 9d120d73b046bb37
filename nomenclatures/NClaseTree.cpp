// Level walk and symbol rewrite of the class trees.
#include "nomenclatures/NClaseTree.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Fields.h"

#include <set>

// Works out where a class stands in its tree and what its dotted symbol is. Before a post,
// NivelSiSimbolDinParinte reads the parent code from the row, has the level counted over the whole
// class table loaded into a map, and then puts the parent's symbol in front. The table and key
// names are parameters, so one set of functions serves several class tables. The segment functions
// work on text alone and touch no database.
int GetNivel(int Nivel, const std::map<int64_t, int64_t> &Parinti, int64_t CodParinte)
{
    std::set<int64_t> vazute;
    int64_t cod = CodParinte;
    // insert reports false for a code already seen, which ends a looping chain. With parents 5 ->
    // 2 and 2 -> 0, start 5 and Nivel 1, the result is 3.
    while (cod != 0 && vazute.insert(cod).second)
    {
        auto it = Parinti.find(cod);
        if (it == Parinti.end())
            break;
        ++Nivel;
        cod = it->second;
    }
    return Nivel;
}

String SimbolCuSegmentNou(const String &Simbol, int Pozitie, const String &Segment)
{
    QStringList parti = platform::SplitString(Simbol, ".");
    if (Pozitie < 0 || parti.size() <= Pozitie)
        return Simbol;
    // "01.02.03" with position 1 and segment "07" becomes "01.07.03"; position 3 would leave it
    // unchanged.
    parti[Pozitie] = Segment;
    return parti.join(".");
}

String UltimulSegment(const String &Simbol)
{
    const QStringList parti = platform::SplitString(Simbol, ".");
    return parti.isEmpty() ? String() : parti.last();
}

int NivelClasaDin(TQlvSQLConnection *Conn, const char *Tabela, const char *Cheie, int64_t CodParinte)
{
    if (CodParinte == 0)
        return 1;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn);
    // One query loads every parent link, so the walk needs no query per ancestor.
    q.SetSQLText("Select * from <OWNER>." + String(Tabela) + " ");
    q.Open();
    std::map<int64_t, int64_t> parinti;
    for (q.First(); !q.Eof(); q.Next())
        parinti[q.FieldByName(Cheie)->AsLargeInt()] = q.FieldByName("CODPARINTE")->AsLargeInt();
    return GetNivel(1, parinti, CodParinte);
}

String SimbolParinteDin(TQlvSQLConnection *Conn, const char *Tabela, const char *Cheie, int64_t CodParinte)
{
    if (CodParinte == 0)
        return String();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn);
    q.SetSQLText("Select Simbol from <OWNER>." + String(Tabela) + " where " + Cheie + " = " + IntToStr(CodParinte));
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString();
}

void NivelSiSimbolDinParinte(TDataSet *Rand, TQlvSQLConnection *Conn, const char *Tabela, const char *Cheie)
{
    const int64_t parinte = Rand->FieldByName("CODPARINTE")->AsLargeInt();
    Rand->FieldByName("NIVEL")->SetAsInteger(NivelClasaDin(Conn, Tabela, Cheie, parinte));
    // A root keeps its symbol as typed. Under parent "01.02" the own part "05" becomes "01.02.05",
    // so the field must not already contain the parent's symbol.
    if (parinte > 0)
        Rand->FieldByName("SIMBOL")->SetAsString(SimbolParinteDin(Conn, Tabela, Cheie, parinte) + "." +
                                                 Rand->FieldByName("SIMBOL")->AsString());
}
