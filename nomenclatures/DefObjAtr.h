#pragma once
// The attribute values of article objects: every object of an article is one choice of values for its
// attributes, and no two objects of one article carry the same set.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <vector>

// One attribute value of an object, kept as the text "CodArtAtr;CodValAtr", the lists sorted.
using TDescriereObiect = std::vector<String>;

String IntrareDescriere(int64_t CodArtAtr, int64_t CodValAtr);
// Both sorted lists hold the same entries.
bool DescriereIdentica(const TDescriereObiect &A, const TDescriereObiect &B);
// No list of Existente equals Descriere.
bool DescriereUnica(const TDescriereObiect &Descriere, const std::vector<TDescriereObiect> &Existente);

// An active attribute with its ticked values, in the order the values are shown.
struct TAtributBifat
{
    int64_t CodArtAtr = 0;
    int IndexLocal = 0;
    std::vector<int64_t> Valori;
};

// Every combination of the ticked values, the first attribute varying slowest, less those an existing object
// already has.
std::vector<TDescriereObiect> CombinaAtribute(const std::vector<TAtributBifat> &ListaAtr,
                                              const std::vector<TDescriereObiect> &ListaValidari);
