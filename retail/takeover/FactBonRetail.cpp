// The invoicing of retail-workstation receipts or returns.
#include "retail/takeover/FactBonRetail.h"

namespace factbonretail
{
std::function<void(bool)> Fereastra;

void GetFactRetail(bool Retururi)
{
    if (Fereastra)
        Fereastra(Retururi);
}
} // namespace factbonretail
