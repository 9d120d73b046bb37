#pragma once
// "Istoric partener": the documents of one partner (inputs, outputs, orders, offers, contracts, complaints and
// opportunities), newest first. The caller sets CodPart and shows it modally.

#include "platform/vcl/Forms.h"

#include <cstdint>

class TDataSource;
class TQlvDBGrid;
class TQlvDBSQLTable;

class TEDocPart : public TForm
{
public:
    explicit TEDocPart(TComponent *AOwner);
    ~TEDocPart() override;
    String ClassName() const override { return "TEDocPart"; }

    int64_t CodPart = 0;
    TQlvDBGrid *Grid = nullptr;
    TQlvDBSQLTable *Docs = nullptr;
    // Reads the partner's documents.
    void Incarca();

protected:
    void DoShow() override;

private:
    TDataSource *FSursa = nullptr;
};
