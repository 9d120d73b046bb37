// "Export livrare in XML" for one delivery.
#include "integrations/edi/LivrToXML.h"

std::function<int(TELivrToXML &)> TELivrToXML::Arata;

TELivrToXML::TELivrToXML(int64_t aCodLivr) : FCodLivr(aCodLivr) {}

int TELivrToXML::ShowModal()
{
    return Arata ? Arata(*this) : 2;
}
