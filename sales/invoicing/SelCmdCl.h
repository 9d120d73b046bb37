#pragma once
// The source-line chooser as the batch generator uses it: the open lines of client orders (also a subunit's and
// the production-material orders) taken into the generator through its stock picks, and the client's delivery notes
// not yet invoiced taken whole into the generator's lines. Each only tells the chooser where its values go in the
// generator's line and link tables.

#include "documents/linesources/SelAvizCmd.h"

class TEGenFact;

class TSelCmdCl : public TESelAvizCmd
{
public:
    using TESelAvizCmd::TESelAvizCmd;
    String ClassName() const override { return "TSelCmdCl"; }
    // Order lines bring the article, its units, VAT, service account and invoicing rate; never a price (quantities
    // and prices come from the stock picks).
    void InitContext() override;
};

class TFacturareAvize : public TESelAvizCmd
{
public:
    using TESelAvizCmd::TESelAvizCmd;
    String ClassName() const override { return "TFacturareAvize"; }
    // A delivery-note line comes with its price, quantity, parity, partner, location, fiscal code, discount and
    // mark-up; its link with the note line's currency, rate, price, VAT, quantity, date, custody and subunit.
    void InitContext() override;
    // The generator that completes each imported line (not owned).
    TEGenFact *Generator = nullptr;
};
