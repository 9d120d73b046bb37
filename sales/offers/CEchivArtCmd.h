#pragma once
// The equivalents dialog of an order row: the articles delivered in place of the ordered one, kept in a memory
// table of the caller and shown filtered to the parent row.

#include "platform/vcl/Forms.h"

class TDataSet;
class TMemTable;

// Which table holds the equivalents, of which rows, through which column.
struct TEchivLink
{
    TMemTable *Echivalente = nullptr;
    TDataSet *ParentDataSet = nullptr;
    String ColLink;
};

// Stand-in: Customer offers: the equivalents dialog lists nothing and edits no row of its own; the caller's table
// is changed only by who answers the modal form
class TEEchivArtCmd : public TForm
{
public:
    TEEchivArtCmd(TComponent *AOwner, const TEchivLink &Link);
    String ClassName() const override { return "TEEchivArtCmd"; }

    TEchivLink Link;
    // The quantity the equivalents are to cover.
    double CantDeEchivalat = 0;
    // The sum of the equivalents' quantities of the parent row (the table as filtered by the caller).
    double TotalEchivalat() const;
};
