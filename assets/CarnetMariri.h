#pragma once
// The number books of a stock increase made for deliveries without stock: before the document generator makes
// the note, the user picks the book and number of the note and those of its delivery. The generator owns the
// one-row table and the two books; the dialog only shows them and lets a typed number be taken by its book.

#include "framework/controls/QlvForms.h"

class TCarnetDoc;
class TDataSet;
class TDataSource;
class TField;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBLookup;
class TQlvGlassButton;

class TECarneteMarireStoc : public TQlvTitleForm
{
public:
    explicit TECarneteMarireStoc(TComponent *aOwner);
    ~TECarneteMarireStoc() override;
    String ClassName() const override { return "TECarneteMarireStoc"; }

    // Binds the controls to the generator's row and the lookups to the books' views.
    void Leaga(TDataSet *Tabela, TCarnetDoc *CarnetMariri, TCarnetDoc *CarnetLivrMariri);

    // A typed number goes to its book, which takes it, or proposes a free one, or restores the previous one.
    void DsDataChange(TField *Field);

    TCarnetDoc *aCarnetMariri = nullptr, *aCarnetLivrMariri = nullptr;
    TDataSource *Ds = nullptr;
    TQlvDBDataConnection *DCCarnetDoc = nullptr, *DCCarnetLivr = nullptr;
    TQlvDBLookup *BCarnetDoc = nullptr, *BCarnetLivr = nullptr;
    TQlvDBActiveEdit *ENrDoc = nullptr, *ENrLivr = nullptr;
    TQlvGlassButton *BStart = nullptr, *BRenunt = nullptr;
};

extern TECarneteMarireStoc *ECarneteMarireStoc;
