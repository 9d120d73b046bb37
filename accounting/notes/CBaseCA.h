#pragma once
// The posting engine of prepaid expenses (type 52) and deferred income (106): for the working month, each item
// line's monthly share between the account holding the prepaid amount and the account it is released to, both of
// the item's article accounting type; a prepaid expense also mirrored into management accounting (class 9).

#include "documents/posting/CBase.h"

#include <cstdint>

class TToolsCheltAv : public TToolsBase
{
public:
    TToolsCheltAv(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst);
    ~TToolsCheltAv() override;

    void InitNesturi() override;
    void ResetNesturi() override;
    void FreeNesturi() override;
    void CodDocumentDescriptor() override;
    void SetDocKind() override;
    void BindCursors() override;
    void BindFromRefacereObj() override;
    void BindFromModule() override;

    bool MakeJurnRecs(TDataSet *aErrTable, bool Progres);
    bool DoJurnCheltAvans();
    TContNestObj *GetNest_IOArt();
    TContNestObj *GetNest_Amo();

    TContNestObj *FNest_IOArt = nullptr, *FNest_Amo = nullptr;
    int64_t Gest1 = 0;
    int32_t TipInterval = 0;
    String sDataStart, sDataEnd;
    bool IsVenit = false, FromReevaluare = false;

private:
    void TipDupaArticol();
};
