// The receipts takeover window's settings.
#include "retail/takeover/CPrelBonuri.h"

#include "platform/vcl/Controls.h"

TEPrelBonuri *EPrelBonuri = nullptr;
std::function<int(TEPrelBonuri &)> TEPrelBonuri::Arata;

TEPrelBonuri::TEPrelBonuri(TComponent *) {}

int TEPrelBonuri::ShowModal()
{
    return Arata ? Arata(*this) : mrCancel;
}
