#pragma once
// What the document side asks of the production projects.

#include <cstdint>

namespace NProiectDB
{
// Generates a project of the article from its generic article's recipe; true when one was generated.
bool GenereazaProiectGeneric(int64_t CodObiectGeneric, int64_t CodObiect);
} // namespace NProiectDB

// ---- the project chooser of an order line
#include <functional>
class TControl;
class TDataSet;
class TQlvDBDataConnection;
namespace NProiectDB
{
// Picks one of the projects listed in Proiecte (CODPROIECT first) into Ales; false when cancelled.
using TAlegeProiect = std::function<bool(TDataSet *Proiecte, int64_t &Ales)>;
// The project of an order line's article: with Unica the only or the default (implicit) project is taken without
// asking, otherwise the user picks among the article's active projects (generic ones too with UseGeneric). True
// when a project was chosen, with its code and the recipe of its root node.
bool SelectProiect(TDataSet *NodEchiv, TQlvDBDataConnection *DCProiect, int64_t CodComanda1, int64_t CodObiect,
                   double Acceptat, double AcceptUM1, double D1, double D2, double D3, int64_t &CodProiect,
                   int64_t &CodReteta, bool UseGeneric, bool Unica, bool GenerareGeneric, TControl *Key,
                   const TAlegeProiect &Alege = {});
} // namespace NProiectDB
