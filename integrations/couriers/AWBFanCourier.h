#pragma once
// The consignment notes of the courier FAN Courier for one document.

#include <cstdint>
#include <functional>

// Opens the courier's consignment-note form for the document (its id and kind), modally, and frees it.
void DoAWBFanCourier(int64_t CodDoc, int32_t TipDoc);

// Stand-in: courier integrations: the consignment-note form and the courier's web-service client are not built;
// without them nothing opens. A test answers here (document id and kind).
extern std::function<void(int64_t CodDoc, int32_t TipDoc)> FormaAWBFanCourier;
