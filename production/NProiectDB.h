#pragma once
// What the document side asks of the production projects.

#include <cstdint>

namespace NProiectDB
{
// Generates a project of the article from its generic article's recipe; true when one was generated.
bool GenereazaProiectGeneric(int64_t CodObiectGeneric, int64_t CodObiect);
} // namespace NProiectDB
