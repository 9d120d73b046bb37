#pragma once
// The posting engine of leasing contracts (type 25): every exchange-difference line of the contract's schedule
// dated in the working month, between the leasing partner's account and the service account of the article the
// firm configured for exchange differences; the expense side mirrored into management accounting (class 9).

#include "documents/posting/CBase.h"

#include <cstdint>

class TToolsRegL : public TToolsBase
{
public:
    TToolsRegL(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst);
    ~TToolsRegL() override;

    void InitNesturi() override;
    void ResetNesturi() override;
    void FreeNesturi() override;
    void SetDocKind() override;
    void BindCursors() override;
    void BindFromRefacereObj() override;
    void BindFromModule() override;

    // The progress flag is not used by this posting.
    bool MakeJurnRecs(TDataSet *aErrTable, bool Progres = false);
    bool DoJurnLeas();
    TContNestObj *GetNest_IOPart();
    TContNestObj *GetNest_Dif();

    TContNestObj *FNest_Dif = nullptr, *FNest_IOPart = nullptr;
    int64_t Cont = 0, CodObiect = 0, CodArticol = 0, CodPart = 0, CIOPart = 0;
    String DenPart;

private:
    void IncarcaConturi();
    // The article object of the constant when its article is a service (Cont := its service account); else 0.
    int64_t GetDateObiect(const char *Simbol);
    TDataSet *FDTableClona = nullptr;
};
