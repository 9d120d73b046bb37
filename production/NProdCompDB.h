#pragma once
// What the document side asks of the recipes: the generic object of an article, a project's recipe and its
// summary recipe.

#include <cstdint>

namespace NProdCompDB
{
// The generic object (the one without attributes) of the object's article; 0 when none.
int64_t GetCodObiectGeneric(int64_t CodObiect);
// The recipe that belongs to a project (its root node's), 0 when none.
int64_t GetRetetaCorespondenta(int64_t CodProiect);
// Generates or refreshes the project's summary recipe; its key, 0 when none was made.
int64_t GenAndUpdateRetetaCentralizatoare(int64_t CodProiect);
} // namespace NProdCompDB
