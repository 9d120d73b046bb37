#pragma once
// The discounts of a cash-register summary split by VAT rate: for each rate the discount with VAT and the VAT it
// holds. The split can be rebuilt from the discounts of the document's lines; on closing an editable window hands
// back both totals.

#include "framework/controls/QlvForms.h"

#include <memory>

class TDataSet;
class TDataSource;
class TEvaluareTVA;
class TField;
class TPanel;
class TQlvDBGrid;
class TQlvGlassButton;

class TFrmDiscMon : public TQlvTitleForm
{
public:
    explicit TFrmDiscMon(TComponent *AOwner);
    ~TFrmDiscMon() override;
    String ClassName() const override { return "TFrmDiscMon"; }

    // bound by the opener to the document's discounts per VAT rate
    TDataSource *DSDiscMon = nullptr;
    // a clone of the document's lines, given by the opener
    TDataSet *discMonIesiri1 = nullptr;
    TQlvDBGrid *gDiscMon = nullptr;
    TQlvGlassButton *bPreluare = nullptr, *bInchide = nullptr;
    TPanel *PButoane = nullptr;
    std::unique_ptr<TEvaluareTVA> TVAEval;
    double Discount = 0, TVADiscount = 0;

    // "Centralizare discount#de pe linii": the split rebuilt from the lines' discounts.
    void bPreluareClick();
    // The VAT held in a discount with VAT at a rate.
    static double TVADinDiscount(double Discount, double ProcTVA);

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;

private:
    void DiscMonDataChange(TField *Field);
};
