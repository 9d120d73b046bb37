// The rebuild cursor sets.
#include "documents/posting/RefacJurnCursors.h"

#include "platform/db/MemTable.h"

// Creates, lends and frees the tables a posting engine works with. Each derived constructor passes
// the addresses of its own dataset fields and of the base's journal fields to Aloca. With
// SkipAlloc true nothing is created and the fields stay null until a caller points them at
// datasets. With it false each field gets a new memory table, which is also recorded in FProprii.
// That list decides ownership: the destructor and EmptyDataSets walk it and not the fields, so a
// dataset assigned from outside is neither emptied nor freed here.
TRefacJurnCursors::~TRefacJurnCursors()
{
    for (TDataSet *t : FProprii)
    {
        t->Close();
        delete t;
    }
}

void TRefacJurnCursors::Aloca(std::initializer_list<TDataSet **> Campuri)
{
    if (SkipAlloc)
        return;
    try
    {
        for (TDataSet **c : Campuri)
        {
            auto *t = new TMemTable(nullptr);
            // Recorded before the field is set, so a failure at a later field still finds this
            // table in the list and frees it.
            FProprii.push_back(t);
            *c = t;
        }
    }
    catch (...)
    {
        for (TDataSet *t : FProprii)
            delete t;
        // A throw here leaves the derived constructor, but the base part is already built and its
        // destructor will run. Clearing the list keeps it from deleting the same tables twice.
        FProprii.clear();
        throw;
    }
}

void TRefacJurnCursors::EmptyDataSets()
{
    // A table that was never opened is skipped, so the call is valid at any point in the set's
    // life.
    for (TDataSet *t : FProprii)
        if (auto *m = dynamic_cast<TMemTable *>(t); m && m->Active())
            m->EmptyDataSet();
}

#define JURN &JurnalDoc, &Jurnal1Doc, &RulajDoc

TRefacIntrCursors::TRefacIntrCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&Intrari, &Intrari1, &IntrLink, &IntrAsteptLink, &DVI, &DVI1, &Nir, &NirStoc, &Livr, &Livr1, &LivrTot,
           &IOPartDoc, &IOVamaDoc, &JurnalDoc, &Jurnal1Doc, &Stingere, &RulajDoc});
}

TRefacIesCursors::TRefacIesCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&Iesiri, &Stingere, &Iesiri1, &IesLink, &Nir, &NirStoc, &Livr, &Livr1, &LivrTot, &IOPartDoc, JURN,
           &ModPlata, &DiscMon, &IesDisc});
}

TRefacInterneCursors::TRefacInterneCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&Transf, &Transf1, &Nir, &NirStoc, &LivrTot, &Livr, &Livr1, JURN});
}

TRefacMifixCursors::TRefacMifixCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&Mifix, &Jurnal1Doc, &JurnalDoc, &RulajDoc});
}

#define JURN1 &Jurnal1Doc, &JurnalDoc, &RulajDoc

TRefacCheltAvansCursors::TRefacCheltAvansCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&CheltAvans, &CheltAvans1, JURN1});
}

TRefacTrezorCursors::TRefacTrezorCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&Trezor, &Trezor1, &ObligPIF, &Stingere, JURN1});
}

TRefacCompensCursors::TRefacCompensCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&Compens, &General, &ObligPIF_Debit, &ObligPIF_Credit, &Stingere_Debit, &Stingere_Credit, JURN1});
}

TRefacNCCursors::TRefacNCCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&NC, &NC1, JURN1});
}

TRefacContractCursors::TRefacContractCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&Contract, &Contract0, &Contract1, JURN1});
}

TRefacRegCursors::TRefacRegCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&Reg, &Reg1, JURN1});
}

TRefacRegTrezorCursors::TRefacRegTrezorCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&Reg, &RegTrezor1, JURN1});
}

TRefacRegPersCursors::TRefacRegPersCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&Reg, &RegPers1, JURN1});
}

TRefacRegOSSCursors::TRefacRegOSSCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&RegOSS, &RegOSS1, JURN1});
}

TRefacNoteCreditCursors::TRefacNoteCreditCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&NoteCredit, &NoteCreditT, &NoteCreditV, &NoteCreditC, &NoteCreditP, &NoteCreditZ, JURN1});
}

TRefacPostCalcCursors::TRefacPostCalcCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&POSTCALC, &PCGest, &PCArt, &PCSectii, &PCSectii2, &PCSectii3, &PCSectii5, JURN1});
}

TRefacDifPretProdCursors::TRefacDifPretProdCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&DifPretProd, &DifPretProd1, JURN1});
}

TRefacProdNetCursors::TRefacProdNetCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&ProdNet, &ProdNet1, JURN1});
}

TRefacDistribCheltCursors::TRefacDistribCheltCursors(bool s) : TRefacJurnCursors(s)
{
    Aloca({&DistribChelt, &DistribChelt1, &DistribChelt2, JURN1});
}
