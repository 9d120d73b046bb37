#pragma once
// The consignment notes of the courier-aggregation platform Innoship for one document.

#include <cstdint>
#include <functional>

// Opens the platform's consignment-note form for the document (its id and kind), modally, and frees it.
void DoAWBInnoship(int64_t CodDoc, int32_t TipDoc);

// Stand-in: courier integrations: the platform's consignment-note form and its web-service client are not built;
// without them nothing opens. A test answers here (document id and kind).
extern std::function<void(int64_t CodDoc, int32_t TipDoc)> FormaAWBInnoship;
