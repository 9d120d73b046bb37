#pragma once
// "Export livrare in XML": one delivery of a sales document as the transport instruction the collecting carrier
// reads, in the customer's format.

#include <cstdint>
#include <functional>

class TELivrToXML
{
public:
    explicit TELivrToXML(int64_t aCodLivr);

    int64_t FCodLivr = 0;
    // Shows the window modally; the Cancel result (2) without showing it when it could not be prepared.
    int ShowModal();

    // Stand-in: sales document exports: the transport-instruction window and its XML writer are not built;
    // without them the window is never shown (Cancel). A test answers here.
    static std::function<int(TELivrToXML &Fereastra)> Arata;
};
