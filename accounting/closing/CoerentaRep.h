#pragma once
// The synthetic accounts of the working month whose analytics' shares no longer add up to the account's own
// January balance or previous turnovers, and the opening of the distribution editor of the one chosen.

#include "framework/controls/QlvForms.h"

#include <memory>

class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;

class TECoerRepSold : public TQlvTitleForm
{
public:
    explicit TECoerRepSold(TComponent *AOwner);
    ~TECoerRepSold() override;
    String ClassName() const override { return "TECoerRepSold"; }

    // The query text of the incoherent accounts of year An, month Luna.
    static String SqlIncoerente(int32_t An, int32_t Luna);
    bool ExistaIncoerente();
    void RezolvaIncoerenta();

    TQlvDBGrid *GridCont = nullptr;
    TQlvDBDataSource *DsContRep = nullptr;
    TQlvGlassButton *BRezolva = nullptr, *BIesire = nullptr;
    std::unique_ptr<TQlvDBSQLTable> Incoerente;

protected:
    void Resize() override;
};

// The form while the closing's coherence check runs it.
extern TECoerRepSold *ECoerRepSold;
