#pragma once
// The voucher card: who holds it, its identifier, validity, currency, management unit, value and what is left,
// and the documents that used it.

#include "framework/controls/QlvDBEditForm.h"

class TDataSource;
class TQlvDBActiveEdit;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TDBPart;
class TDBMonede;
class TDBGest;
template <class M> class TCardLookup;

class TFrmVoucher : public TQlvDBEditForm
{
public:
    explicit TFrmVoucher(TComponent *AOwner);
    String ClassName() const override { return "TFrmVoucher"; }

    TQlvDBActiveEdit *edObs = nullptr, *edDataStart = nullptr, *edDataStop = nullptr, *edValoare = nullptr,
                     *edRest = nullptr;
    TQlvDBLookup *dblkPart = nullptr, *dblkMoneda = nullptr, *dblkGest = nullptr;
    TQlvGlassButton *BDatastart = nullptr, *BDatastop = nullptr, *BPrint = nullptr;
    TQlvDBGrid *GUtilizari = nullptr;
    TDataSource *DSVoucher1 = nullptr;
    TCardLookup<TDBPart> *DCPart = nullptr;
    TCardLookup<TDBMonede> *DCMonede = nullptr;
    TCardLookup<TDBGest> *DCGest = nullptr;
    double OldVal = 0; // the value of the voucher shown

    // A new voucher takes what its creator preset; the stop date follows the start by the validity days.
    void QlvDBEditFormShow();
    void BDatastartClick();
    void BDatastopClick();
    // A version of list 420 chosen, the voucher printed through it.
    void BPrintClick();

protected:
    void DoShow() override;
};
