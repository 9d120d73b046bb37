#pragma once
// The exchange-rate prompt of a price transformation: the currency (fixed), the rate its opener proposes and the
// selling rate of a chosen bank on the document's date. After ShowModal, Moneda and Curs hold the dialog's values
// whatever the result; openers use them only on OK.

#include "framework/controls/QlvForms.h"

#include <cstdint>
#include <memory>

class TDataSource;
class TMemTable;
class TPanel;
class TQlvDBActiveEdit;
class TQlvDBLookup;
class TQlvGlassButton;
class TDBMonede;
class TDBNBanci;
template <class M> class TCardLookup;

class TEGetCurs : public TQlvTitleForm
{
public:
    TEGetCurs(TComponent *aOwner, int32_t aCodMoneda, double aCurs, TDateTime aDataDoc);
    ~TEGetCurs() override;
    String ClassName() const override { return "TEGetCurs"; }

    int32_t Moneda = 0;
    double Curs = 0;
    TDateTime DataDoc = 0;

    // one row: CodMoneda, Curs, CodBanca, DataDoc
    std::unique_ptr<TMemTable> Man;
    TDataSource *DsCurs = nullptr;
    TPanel *PText = nullptr, *PButoane = nullptr;
    TQlvDBLookup *BMoneda = nullptr;
    TQlvDBActiveEdit *RCurs = nullptr;
    TQlvGlassButton *BBanca = nullptr, *btOk = nullptr, *btCancel = nullptr;
    TCardLookup<TDBMonede> *DCMonede = nullptr;
    TCardLookup<TDBNBanci> *DCBank = nullptr;

    // The selling rate of the currency at a bank chosen from the banks' search, on the document's date.
    void BBancaClick();

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
};
