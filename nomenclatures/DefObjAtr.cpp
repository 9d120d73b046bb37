#include "nomenclatures/DefObjAtr.h"

#include <algorithm>

String IntrareDescriere(int64_t CodArtAtr, int64_t CodValAtr) { return IntToStr(CodArtAtr) + ";" + IntToStr(CodValAtr); }

bool DescriereIdentica(const TDescriereObiect &A, const TDescriereObiect &B) { return A == B; }

bool DescriereUnica(const TDescriereObiect &Descriere, const std::vector<TDescriereObiect> &Existente)
{
    return std::none_of(Existente.begin(), Existente.end(),
                        [&](const TDescriereObiect &e) { return DescriereIdentica(Descriere, e); });
}

namespace
{
void Combina(const std::vector<TAtributBifat> &atr, size_t i, std::vector<int64_t> &alese,
             const std::vector<TDescriereObiect> &existente, std::vector<TDescriereObiect> &rezultat)
{
    if (i == atr.size())
    {
        TDescriereObiect d;
        for (size_t k = 0; k < atr.size(); ++k)
            d.push_back(IntrareDescriere(atr[k].CodArtAtr, alese[k]));
        std::sort(d.begin(), d.end());
        if (DescriereUnica(d, existente) && DescriereUnica(d, rezultat))
            rezultat.push_back(std::move(d));
        return;
    }
    for (int64_t v : atr[i].Valori)
    {
        alese[i] = v;
        Combina(atr, i + 1, alese, existente, rezultat);
    }
}
} // namespace

std::vector<TDescriereObiect> CombinaAtribute(const std::vector<TAtributBifat> &ListaAtr,
                                              const std::vector<TDescriereObiect> &ListaValidari)
{
    std::vector<TDescriereObiect> rezultat;
    if (ListaAtr.empty())
        return rezultat;
    std::vector<TDescriereObiect> existente = ListaValidari;
    for (auto &e : existente)
        std::sort(e.begin(), e.end());
    std::vector<int64_t> alese(ListaAtr.size(), 0);
    Combina(ListaAtr, 0, alese, existente, rezultat);
    return rezultat;
}
