#pragma once
// The retail workstation card: its name, short ID, the firm it sells for and its subunit.

#include "framework/controls/QlvDBEditForm.h"

class TQlvDBActiveEdit;
class TQlvDBLookup;
class TDBSubunit;
template <class M> class TCardLookup;

class TEpostRetail : public TQlvDBEditForm
{
public:
    explicit TEpostRetail(TComponent *AOwner);
    ~TEpostRetail() override;
    String ClassName() const override { return "TEpostRetail"; }

    TQlvDBActiveEdit *edDenumire = nullptr, *edID = nullptr, *edNumeFirma = nullptr;
    TQlvDBLookup *dblkSubunit = nullptr;
    TCardLookup<TDBSubunit> *DCSubunit = nullptr;
};
