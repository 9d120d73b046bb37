// The document navigator's history pages.
#include "navigator/EDocHistory.h"

#include "platform/vcl/Controls.h"

TEDocHistory::TEDocHistory(TComponent *) {}

// Stand-in: navigator (document navigator): no history pages yet; nothing is offered.
bool TEDocHistory::CheckNewHistoryPage(int64_t, int32_t, int64_t, const String &)
{
    return false;
}

int TEDocHistory::ShowModal()
{
    return mrCancel;
}
