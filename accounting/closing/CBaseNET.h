#pragma once
// The posting engine of unfinished production (type 71): per line the value of the materials (and, by the firm's
// setting, the labour) a production order has not used yet goes to the unfinished-production account against the
// base-activity account, and with class 9 kept for production the class-9 pair of the line's cost centre as well.

#include "documents/posting/CBase.h"

#include <cstdint>

class TToolsProdNet : public TToolsBase
{
public:
    TToolsProdNet(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst);
    ~TToolsProdNet() override;

    void InitConstante() override;
    void InitNesturi() override;
    void ResetNesturi() override;
    void FreeNesturi() override;
    void SetDocKind() override { Kind = dkProdNet; }
    void InitDocument(bool &StopConta) override;
    void BindFromRefacereObj() override;
    void BindFromModule() override;

    TContNestObj *GetNest_Neterm();
    TContNestObj *GetNest_VenitNeterm();
    TContNestObj *GetNest_Neterm_9();
    TContNestObj *GetNest_ActBaza_9();
    void GetSursaValues();
    // The class-9 pair of order o on management unit g and subunit s; false when the line's cost centre is unknown
    // or has no expense type.
    bool DoClasa9(int64_t o, double v, int64_t g, int64_t s);
    // The column of the management unit's accounts a cost-centre expense type debits (0: none).
    static int ColoanaClasa9(int TipCentru);
    bool MakeJurnRecs(TDataSet *aErrTable);

    TConstObj *K_CVenitNeterm = nullptr, *K_CNeterm = nullptr;
    TContNestObj *FNest_Neterm = nullptr, *FNest_VenitNeterm = nullptr, *FNest_Neterm_9 = nullptr,
                 *FNest_ActBaza_9 = nullptr;
    bool IsManoperaNeterm = false;
    int64_t CodCmdInt = 0, ContD = 0, ContC = 0, CodGest = 0, IndexIODoc = 0;
    double ValDocV = 0, ValDoc = 0;

private:
    TDataSet *FDClona = nullptr;
};
