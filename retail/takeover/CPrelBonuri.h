#pragma once
// The receipts takeover window: receipts issued by keyboard emulation (at the counter, or at the retail
// workstations) become the lines of the open cash-register summary.

#include <functional>

class TComponent;
class TDataSet;

class TEPrelBonuri
{
public:
    explicit TEPrelBonuri(TComponent *AOwner);

    // take the receipts from the retail workstations' databases
    bool FromQlvRetail = false;
    // only the receipts that come from restaurant orders
    bool DinComenzirestaurant = false;
    // run on every line the takeover writes into the document, with the lines table
    std::function<void(TDataSet *)> FAfterArtSelected;

    int ShowModal();

    // Stand-in: receipts takeover: the window, its receipt list and the takeover are not built; without them
    // nothing is taken (Cancel). A test answers here with the settings the opener made.
    static std::function<int(TEPrelBonuri &Fereastra)> Arata;
};

// Holds the window while it is open.
extern TEPrelBonuri *EPrelBonuri;
