#pragma once
// The posting engine of cost-distribution documents (type 76), in management accounting (class 9): each source
// line's amount is spread over its destination lines by percentage, every share moved through the single-entry
// account out of the source's class-9 expense account into the destination's.

#include "documents/posting/CBase.h"

#include <cstdint>

class TToolsDistribC : public TToolsBase
{
public:
    TToolsDistribC(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst);
    ~TToolsDistribC() override;

    void InitConstante() override;
    void InitNesturi() override;
    void ResetNesturi() override;
    void FreeNesturi() override;
    void InitDocument(bool &StopConta) override;
    void BindFromRefacereObj() override;
    void BindFromModule() override;

    bool MakeJurnRecs(TDataSet *aErrTable);
    // The current source line; false when its cost centre has no expense type (the posting must not go on).
    bool GetSursaValues();
    bool DoClasa9();
    // The class-9 account index of the management unit's configuration for a cost-centre type (0: none).
    static int IndexClasa9(int TipCentru);

    TContNestObj *FNest_Intermediar_9 = nullptr, *FNest_Debit_9 = nullptr, *FNest_Credit_9 = nullptr;
    int64_t CodCmdInt = 0, GestD = 0, GestC = 0, CentruCostD = 0, CentruCostC = 0;
    double ValLinie = 0, ValDoc = 0;

private:
    // The cost centre's expense type; -1 when the centre is unknown.
    int TipCentru(int64_t Centru);
    void Clasa9(TContNestObj *N, int64_t aGest, int Tip);
    TDataSet *FD1Clona = nullptr, *FD2Clona = nullptr;
};
