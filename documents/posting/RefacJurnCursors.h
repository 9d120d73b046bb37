#pragma once
// The datasets a posting engine reads and writes when a document does not come from an open data module: the
// journal rebuild, the document generator and the imports point them at their own datasets (SkipAlloc true), the
// revaluation of fixed assets lets the set own one empty memory table per field (SkipAlloc false).

#include "platform/rtl/Classes.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class TDataSet;

class TRefacJurnCursors : public TObject
{
public:
    explicit TRefacJurnCursors(bool aSkipAlloc) : SkipAlloc(aSkipAlloc) {}
    ~TRefacJurnCursors() override;
    TRefacJurnCursors(const TRefacJurnCursors &) = delete;
    TRefacJurnCursors &operator=(const TRefacJurnCursors &) = delete;

    // Empties the tables the set owns; a pointing set touches nothing.
    void EmptyDataSets();

    int32_t TipDoc = 0;
    bool SkipAlloc;
    // provisional codes of the rows appended to JurnalDoc and Jurnal1Doc: -1, -2, ... for the set's life
    int32_t ContorJurnal = 0, ContorJurnal1 = 0;
    TDataSet *JurnalDoc = nullptr, *Jurnal1Doc = nullptr, *RulajDoc = nullptr;

protected:
    // Called once by each class's constructor with its dataset fields in declaration order.
    void Aloca(std::initializer_list<TDataSet **> Campuri);

private:
    std::vector<TDataSet *> FProprii;
};

class TRefacIntrCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacIntrCursors(bool aSkipAlloc);
    TDataSet *Intrari = nullptr, *Intrari1 = nullptr, *IntrLink = nullptr, *IntrAsteptLink = nullptr, *DVI = nullptr,
             *DVI1 = nullptr, *Nir = nullptr, *NirStoc = nullptr, *Livr = nullptr, *Livr1 = nullptr,
             *LivrTot = nullptr, *IOPartDoc = nullptr, *IOVamaDoc = nullptr, *Stingere = nullptr;
};

class TRefacIesCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacIesCursors(bool aSkipAlloc);
    TDataSet *Iesiri = nullptr, *Stingere = nullptr, *Iesiri1 = nullptr, *IesLink = nullptr, *Nir = nullptr,
             *NirStoc = nullptr, *Livr = nullptr, *Livr1 = nullptr, *LivrTot = nullptr, *IOPartDoc = nullptr,
             *ModPlata = nullptr, *DiscMon = nullptr, *IesDisc = nullptr;
    // declared for its users; the set never allocates it
    TDataSet *ModPlata2 = nullptr;
};

class TRefacInterneCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacInterneCursors(bool aSkipAlloc);
    TDataSet *Transf = nullptr, *Transf1 = nullptr, *Nir = nullptr, *NirStoc = nullptr, *LivrTot = nullptr,
             *Livr = nullptr, *Livr1 = nullptr;
};

class TRefacMifixCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacMifixCursors(bool aSkipAlloc);
    TDataSet *Mifix = nullptr;
};

class TRefacCheltAvansCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacCheltAvansCursors(bool aSkipAlloc);
    TDataSet *CheltAvans = nullptr, *CheltAvans1 = nullptr;
};

class TRefacTrezorCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacTrezorCursors(bool aSkipAlloc);
    TDataSet *Trezor = nullptr, *Trezor1 = nullptr, *ObligPIF = nullptr, *Stingere = nullptr;
};

class TRefacCompensCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacCompensCursors(bool aSkipAlloc);
    TDataSet *Compens = nullptr, *General = nullptr, *ObligPIF_Debit = nullptr, *ObligPIF_Credit = nullptr,
             *Stingere_Debit = nullptr, *Stingere_Credit = nullptr;
};

class TRefacNCCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacNCCursors(bool aSkipAlloc);
    TDataSet *NC = nullptr, *NC1 = nullptr;
};

class TRefacContractCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacContractCursors(bool aSkipAlloc);
    TDataSet *Contract = nullptr, *Contract0 = nullptr, *Contract1 = nullptr;
};

class TRefacRegCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacRegCursors(bool aSkipAlloc);
    TDataSet *Reg = nullptr, *Reg1 = nullptr;
};

class TRefacRegTrezorCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacRegTrezorCursors(bool aSkipAlloc);
    TDataSet *Reg = nullptr, *RegTrezor1 = nullptr;
};

class TRefacRegPersCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacRegPersCursors(bool aSkipAlloc);
    TDataSet *Reg = nullptr, *RegPers1 = nullptr;
};

class TRefacRegOSSCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacRegOSSCursors(bool aSkipAlloc);
    TDataSet *RegOSS = nullptr, *RegOSS1 = nullptr;
};

class TRefacNoteCreditCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacNoteCreditCursors(bool aSkipAlloc);
    TDataSet *NoteCredit = nullptr, *NoteCreditT = nullptr, *NoteCreditV = nullptr, *NoteCreditC = nullptr,
             *NoteCreditP = nullptr, *NoteCreditZ = nullptr;
};

class TRefacPostCalcCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacPostCalcCursors(bool aSkipAlloc);
    TDataSet *POSTCALC = nullptr, *PCGest = nullptr, *PCArt = nullptr, *PCSectii = nullptr, *PCSectii2 = nullptr,
             *PCSectii3 = nullptr, *PCSectii5 = nullptr;
};

class TRefacDifPretProdCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacDifPretProdCursors(bool aSkipAlloc);
    TDataSet *DifPretProd = nullptr, *DifPretProd1 = nullptr;
};

class TRefacProdNetCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacProdNetCursors(bool aSkipAlloc);
    TDataSet *ProdNet = nullptr, *ProdNet1 = nullptr;
};

class TRefacDistribCheltCursors final : public TRefacJurnCursors
{
public:
    explicit TRefacDistribCheltCursors(bool aSkipAlloc);
    TDataSet *DistribChelt = nullptr, *DistribChelt1 = nullptr, *DistribChelt2 = nullptr;
};
