// Level walk and symbol rewrite of the class trees.
#include "nomenclatures/NClaseTree.h"

#include <set>

int GetNivel(int Nivel, const std::map<int64_t, int64_t> &Parinti, int64_t CodParinte)
{
    std::set<int64_t> vazute;
    int64_t cod = CodParinte;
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
    parti[Pozitie] = Segment;
    return parti.join(".");
}

String UltimulSegment(const String &Simbol)
{
    const QStringList parti = platform::SplitString(Simbol, ".");
    return parti.isEmpty() ? String() : parti.last();
}
