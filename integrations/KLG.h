#pragma once
// The logistics operator's interface: the article export of one object handed to the operator's exchange, in
// the operator's test or production environment. Made through a factory that tests replace.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

enum TKLGMediu
{
    tmTest,
    tmProductie
};

enum TKLGTipExport
{
    TKLGArticole,
    // an input document the operator is to receive
    TKLGInbound,
    // an order the operator is to deliver (client orders, orders between subunits)
    TKLGOutbound
};

class TKLG
{
public:
    explicit TKLG(TKLGMediu Mediu) : FMediu(Mediu) {}
    virtual ~TKLG() = default;
    TKLGMediu Mediu() const { return FMediu; }
    // Writes the export and hands it over; reports its own errors.
    virtual void CreateXMLFile(TKLGTipExport Tip, int64_t Cod, int TipDoc);

    static std::unique_ptr<TKLG> Create(TKLGMediu Mediu);
    // Replaces the interface made by Create (empty: the default).
    static std::function<std::unique_ptr<TKLG>(TKLGMediu)> &Fabrica();

private:
    TKLGMediu FMediu;
};
