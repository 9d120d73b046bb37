#pragma once
// Whether the document on which a module's master table stands may be deleted, by its state marks.

#include <cstdint>
#include <functional>

class TQlvDBTable;

// The row of the table's current view (the table's own row without one): a cancelled document only when
// TestDeleteDocAnulat says so, a blocked one never; each refusal is shown.
bool CanDeleteDoc(int32_t aTag, TQlvDBTable *aTbl, const std::function<bool()> &TestDeleteDocAnulat = nullptr,
                  bool StergeStingeriTrezor = false);
