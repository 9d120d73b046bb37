#pragma once
// The restaurant order dialog: the orders marked for invoicing (of one customer, or of all) or as protocol, from
// the firm's database and from the retail workstations' databases; what the user confirms comes back in Articole,
// one row per order line chosen.

#include "platform/db/MemTable.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

class TComponent;

class TEDiminProtocol
{
public:
    explicit TEDiminProtocol(TComponent *AOwner);
    ~TEDiminProtocol();
    TEDiminProtocol(const TEDiminProtocol &) = delete;
    TEDiminProtocol &operator=(const TEDiminProtocol &) = delete;

    // true: the orders flagged for invoicing (of CodPart when not 0); false: the protocol orders
    bool Facturare = false;
    int64_t CodPart = 0;
    // the chosen order lines; RemoteDataBase and RemoteAdmin are "*" for the firm's own database
    std::unique_ptr<TMemTable> Articole;

    // mrOk when the user confirmed a selection.
    int ShowModal();

    // Stand-in: cash-register emulation (restaurant orders): the order dialog's screen is not built; without it no
    // order is chosen (the command adds nothing). A test fills Articole here and answers.
    static std::function<int(TEDiminProtocol &Dialog)> Alegere;
};
