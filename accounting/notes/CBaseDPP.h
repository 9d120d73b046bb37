#pragma once
// The posting engine of production price differences (type 80): for every line the difference between the
// actual and the recorded unit price of a product times the quantities that entered and left stock, between the
// product's price-difference account and its counterpart, and the corrections as negative amounts.

#include "documents/posting/cBaseSold.h"

#include <cstdint>

class TToolsDifPretProd : public TToolsSold
{
public:
    TToolsDifPretProd(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst);
    ~TToolsDifPretProd() override;

    void SetDocKind() override;
    void InitDocument(bool &StopConta) override;
    void BindFromRefacereObj() override;
    void BindFromModule() override;

    void GetSursaValues();
    bool MakeJurnRecs(TDataSet *aErrTable);

    int64_t xCentruCost = 0, CodCmdInt = 0, TipIOArt = 0, CodGest = 0;
    double VInStorno = 0, VOutStorno = 0, VInDoc = 0, VOutDoc = 0, ValDoc = 0;

private:
    TDataSet *FDTableClona = nullptr;
};
