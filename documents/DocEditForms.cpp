#include "documents/DocEditForms.h"

// The document families register their edit forms here as they are built; until then nothing opens.
void DeschideEditForm(TComponent *, int64_t, int64_t) {}

void ViewPretIntrare(int64_t, bool) {}
