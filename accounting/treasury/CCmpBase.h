#pragma once
// The posting engine of compensation documents (type 28): the debit-side and credit-side lines are walked in step,
// the smaller of the two current amounts posted between their accounts, and each line adds its own adjustment,
// VAT and exchange-difference entries; linked currency lines add their IFRS rate differences.

#include "documents/posting/cTrBase.h"

#include <cstdint>

class TDataSet;

// Header columns of TMP_COMPENS (the server's column order).
inline constexpr int fCOMPENS_CodCompens = 0, fCOMPENS_DataDoc = 1, fCOMPENS_CarnetDoc = 2, fCOMPENS_NrDoc = 3,
                     fCOMPENS_An = 4, fCOMPENS_Luna = 5, fCOMPENS_PartD = 6, fCOMPENS_PartC = 7, fCOMPENS_ObsD = 8,
                     fCOMPENS_ObsC = 9, fCOMPENS_Subunitatea = 10, fCOMPENS_Operat = 11, fCOMPENS_Blocat = 12,
                     fCOMPENS_CodGest = 13, fCOMPENS_TipCompens = 14, fCOMPENS_CodCentru = 15, fCOMPENS_UserId = 16,
                     fCOMPENS_DataCreare = 17, fCOMPENS_Agent = 18, fCOMPENS_ValDebit = 19, fCOMPENS_ValCredit = 20,
                     fCOMPENS_CodAnaliza = 21, fCOMPENS_CodTipPartIncert = 22;

class TToolsCompens : public TToolsTrezor
{
public:
    TToolsCompens(TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst);
    ~TToolsCompens() override;

    void BindFromModule() override;
    void BindFromRefacereObj() override;
    void InitDocument(bool &StopConta) override;

    // The current debit (credit) line read, with its own entries posted; false when an entry was refused.
    bool GetSursaValues();
    bool GetDestValues();
    bool PreiaDinCredit();
    // The current credit line settles a reverse-charge purchase invoice.
    bool StinsaETaxareInversa();
    double GetCursIFRS(int64_t CodGeneral, int64_t CodP, int64_t M);
    bool StingereAjustari(int64_t CodStins, int64_t CodP, int64_t M, int32_t Activ, int32_t Semn);
    // The document's journal; true when built (a rebuild's refusal goes to aErrTable).
    bool MakeJurnRecs(TDataSet *aErrTable);

    TDataSet *StingTableD = nullptr, *StingTableC = nullptr;
    int64_t GestiuneDoc = 0, MonedaC = 0;
    double CursSlave = 1, ValSlave = 0, ValSlaveV = 0, TVASlave = 0, TVASlaveV = 0, TVAMaster = 0, TVAMasterV = 0;
    int32_t TipCompens = 0, IndexIOMaster = 0, SemnifStinsaC = 0, SemnificatieC = 0;

private:
    bool PutInBookIfDifferend();
    bool VerificaCmpNula();
    // The units of the line just read: its management unit, subunit and inter-subunit account.
    void Unitati(bool Debit);
    void SetNestLinie(TContNestObj *N, TDataSet *Linie);
    // The link of the current line of Linii in Legaturi (indexed on the settling line); 0 without one.
    int64_t CodStinsLinie(TDataSet *Linii, TDataSet *Legaturi);
    bool Posteaza(TContNestObj *D, TContNestObj *C, double Val, bool UnitatiMaster);
    bool Posteaza9(int32_t DC, TContNestObj *D, TContNestObj *C, double Val, bool UnitatiMaster);
    bool EsteCheltuiala(TContNestObj *N);

    bool FClone = false;
};
