// The packing list of a customer contract: one packing line per delivery row kept in step with the rows, and the
// packing window opened over it.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "framework/data/QlvDBTables.h"
#include "integrations/packing/PackingFrm.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <set>

// Brings the packing lines in step with the contract's delivery rows, matching them by row code. A
// line for the same object keeps its other data and has only its quantity updated; one for another
// object is replaced, a missing one added, and those whose row is gone are deleted at the end.
// packingBtnClick runs it before showing the window, but only when the contract is not open for
// reading alone.
void TFrmContract::createUpdatePacking()
{
    TContractDB *m = Modul();
    TDataSet *p = m->PACKING1;
    if (!p->Active())
        p->Open();
    auto scroll = [m]
    {
        m->ContractLAfterScroll(m->ContractL);
        m->Contract1AfterScroll(m->Contract1);
    };
    try
    {
        TMemTable r;
        r.CloneCursor(*m->Contract1);
        // The rows of every line are needed, not just the filtered ones; otherwise the last loop
        // would delete the packing lines of the hidden rows.
        r.SetFiltered(false);
        std::set<int64_t> coduri;
        for (r.First(); !r.Eof(); r.Next())
        {
            const int64_t cod = r.Fields(lc::CodContract1)->AsLargeInt();
            const int64_t obiect = r.Fields(lc::CodObiect)->AsLargeInt();
            // A null or zero parity counts as 1: 5 pieces at parity 12 give 60, at parity 0 they
            // stay 5.
            const double paritate = r.Fields(lc::Paritate)->IsNull() ? 1 : r.Fields(lc::Paritate)->AsFloat();
            const double q = r.Fields(lc::Cant)->AsFloat() * (paritate != 0 ? paritate : 1);
            bool nou = true;
            if (p->Locate("CODDOC1", Variant(static_cast<long long>(cod))))
            {
                if (p->Fields(3)->AsLargeInt() == obiect)
                {
                    nou = false;
                    if (p->Fields(24)->AsFloat() != q)
                    {
                        p->Edit();
                        p->Fields(24)->SetAsFloat(q);
                        if (FrmPacking)
                            FrmPacking->calculeazaCantitateAmbalaje(p);
                    }
                }
                else
                    p->Delete();
            }
            if (nou)
            {
                p->Append();
                p->Fields(2)->SetAsLargeInt(cod);
                p->Fields(11)->SetAsString(r.Fields(lc::DenObiect)->AsString());
                p->Fields(3)->SetAsLargeInt(obiect);
                p->Fields(24)->SetAsFloat(q);
            }
            if (p->State() == dsEdit || p->State() == dsInsert)
                p->Post();
            coduri.insert(cod);
        }
        // Deleting already brings the next record under the cursor, so Next is called only for a
        // line that is kept; otherwise one would be skipped.
        for (p->First(); !p->Eof();)
            if (!coduri.count(p->Fields(2)->AsLargeInt()))
                p->Delete();
            else
                p->Next();
    }
    catch (...)
    {
        scroll();
        throw;
    }
    scroll();
}

void TFrmContract::packingBtnClick(TObject *)
{
    TContractDB *m = Modul();
    const bool citire = m->Contract->NetState() == dsNetBrowse;
    if (!citire)
    {
        TDataSet *h = m->PACKING;
        if (!h->Active())
            h->Open();
        if (h->IsEmpty())
        {
            h->Append();
            h->Post();
        }
        createUpdatePacking();
    }
    // the window made with the contract window's show (a client contract's), made here when missing
    if (!FrmPacking)
        FrmPacking = new TFrmPacking(m->PACKING, m->PACKING1);
    // Set at each opening, because the window is kept and the contract's state may have changed
    // since.
    FrmPacking->readOnly = citire;
    if (ArataPacking)
        ArataPacking(*FrmPacking);
    else
        FrmPacking->ShowModal();
}
