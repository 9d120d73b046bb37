#pragma once
// The postings of a credit note for commercial discounts (58 a customer's, 59 a supplier's): each line's amount
// between the partner's account and the account of its kind of discount, the direction given by the note's side
// and by whether that account is an expense or an income account.

#include "documents/posting/CBase.h"

#include <functional>

class TToolsNCredit : public TToolsBase
{
public:
    using TToolsBase::TToolsBase;
    ~TToolsNCredit() override;

    void InitConstante() override;
    void InitNesturi() override;
    void ResetNesturi() override;
    void FreeNesturi() override;
    void SetDocKind() override;
    void BindCursors() override;
    void BindFromRefacereObj() override;
    void BindFromModule() override;

    // Builds and writes the note's journal; the outcome is reported once. aErrTable: a rebuild's errors.
    bool MakeJurnRecs(TDataSet *aErrTable, bool WithProgress);
    // Posts the current line of Table as kind Tip (V, T, C, P, Z, z).
    bool DoJurnNoteCredit(TDataSet *Table, QChar Tip);

    TContNestObj *GetNest_IOPart();
    TContNestObj *GetNest_V();
    TContNestObj *GetNest_T();
    TContNestObj *GetNest_C();
    TContNestObj *GetNest_P();
    TContNestObj *GetNest_Z();

    TContNestObj *FNest_IOPart = nullptr, *FNest_V = nullptr, *FNest_T = nullptr, *FNest_C = nullptr,
                 *FNest_P = nullptr, *FNest_Z = nullptr;
    bool CheltV = false, CheltT = false, CheltC = false, CheltP = false, CheltZ = false, CheltZmic = false;
    bool VenitV = false, VenitT = false, VenitC = false, VenitP = false, VenitZ = false, VenitZmic = false;
    int64_t CodPart = 0, CIOPart = 0;
    String DenPart;
    // advanced once per posted line when asked
    std::function<void()> OnProgres;

private:
    void IncarcaConturi();
    bool Make(TDataSet *Table, QChar Tip, bool WithProgress);
    TContNestObj *Nest(TContNestObj *&n, const char *Nume);
    bool FNesturiCreate = false;
};
