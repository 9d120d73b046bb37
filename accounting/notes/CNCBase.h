#pragma once
// The posting engine of accounting notes: one entry per line between its debit and credit side (account, partner
// or employee), two through the subsidiary settlement accounts when a partner line crosses subunits with split
// journals, and the class-9 entries of expense lines of class-9 and payroll notes.

#include "documents/posting/CBase.h"

#include <cstdint>

class TToolsNC : public TToolsBase
{
public:
    TToolsNC(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst);
    ~TToolsNC() override;

    void InitConstante() override;
    void InitNesturi() override;
    void ResetNesturi() override;
    void FreeNesturi() override;
    void SetDocKind() override;
    void InitDocument(bool &StopConta) override;
    void BindFromRefacereObj() override;
    void BindFromModule() override;

    TContNestObj *GetNest_Master();
    TContNestObj *GetNest_Slave();
    void GetSursaValues();
    // Posts the current note; false when it was abandoned (in a rebuild it is then a row of aErrTable).
    bool MakeJurnRecs(TDataSet *aErrTable);

    TContNestObj *FNest_Master = nullptr, *FNest_Slave = nullptr;
    bool PartD = false, PartC = false, PersD = false, PersC = false;
    int64_t ContD = 0, ContC = 0, CodPart = 0, CIOPart = 0, CodPers = 0, CIOPers = 0;
    double ValDocV = 0, ValDoc = 0;
    int32_t IContD = 0, IContC = 0, TipJurnal = 0;
    String DenPers, DenPart;

private:
    // The side's nest: partner, person or account.
    void SetSide(TContNestObj *N, bool Part, bool Pers, int64_t Cont, int32_t ICont);
    void CautaPartener();
    bool DoLinie();
    TDataSet *FDTableClona = nullptr;
};
