#pragma once
// The marketplace's consignment notes for one document and the marketplace order it was issued for.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

// When the marketplace has the order, opens the marketplace's consignment-note form for the document (its id and
// kind) and the order, modally, and frees it.
void DoAWBEmag(int64_t CodDoc, int32_t TipDoc, const String &NrComanda);

// Stand-in: marketplace integration: the order look-up on the marketplace and the consignment-note form are not
// built; without them nothing opens. A test answers here (document id, kind and marketplace order number).
extern std::function<void(int64_t CodDoc, int32_t TipDoc, const String &NrComanda)> FormaAWBEmag;
