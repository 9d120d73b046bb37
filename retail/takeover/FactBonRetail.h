#pragma once
// The invoicing of receipts (or of returns) issued at the retail workstations into the open sales document.

#include <functional>

namespace factbonretail
{
// Creates the retail receipts invoicing window (returns when Retururi), shows it modally and frees it.
void GetFactRetail(bool Retururi);

// Stand-in: retail receipts invoicing: the window and its takeover are not built; without them nothing is
// invoiced. A test answers here (returns or receipts).
extern std::function<void(bool Retururi)> Fereastra;
} // namespace factbonretail
