// The contract's lines and detail tables: indexes and formats when they open, the defaults of new rows, the filters
// that show the rows of the current line, delivery row or location, the cascades of deletes and cancels, and the
// propagation of a line's edits into its delivery rows with the header's totals.
#include "sales/contracts/NContractDB.h"

#include "framework/data/QlvDBTables.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

#include <set>

namespace
{
// Adds the index definition only when no definition has that name yet, so opening the table again
// does not add it twice. With Selectat false the index is defined but the current order of the
// rows stays as it was.
void Index(TDataSet *d, const String &Nume, const String &Campuri, bool Selectat = true)
{
    if (d->IndexDefs().IndexOf(Nume) < 0)
        d->IndexDefs().Add(Nume, Campuri);
    if (Selectat)
        d->SetIndexName(Nume);
}

// A field the dataset lacks is passed over, so one list of names can serve tables that hold only
// some of them.
void Format(TDataSet *d, const char *camp, const char *f)
{
    if (TField *c = d->FindField(camp))
        c->SetDisplayFormat(f);
}

void Masca(TDataSet *d, const char *camp)
{
    if (TField *c = d->FindField(camp))
        c->SetEditMask("99.99.9999");
}

bool InEditare(TDataSet *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}

void PuneInEditare(TDataSet *d)
{
    if (!InEditare(d))
        d->Edit();
}

// Deletes every visible row, from the last one backwards.
void StergeTot(TDataSet *d)
{
    if (!d->Active())
        return;
    d->Last();
    // The test for empty looks through the current filter: rows hidden by it survive, and with no
    // filter the whole table is emptied. Callers must therefore set the filter before they call.
    while (!d->IsEmpty())
    {
        d->Last();
        d->Delete();
    }
}

// The filter of a dataset, changed for a while and put back.
class TFiltruPastrat
{
public:
    // Takes the filter text and its on/off state at construction. The destructor puts both back on
    // every way out of the block, an exception included.
    explicit TFiltruPastrat(TDataSet *d) : FD(d), FText(d->Filter()), FOn(d->Filtered()) {}
    ~TFiltruPastrat()
    {
        // The text goes back before the flag, so a filter that was on is not switched on over the
        // temporary text.
        FD->SetFilter(FText);
        FD->SetFiltered(FOn);
    }
    // Not copyable, since each copy would restore the filter again when it ends.
    TFiltruPastrat(const TFiltruPastrat &) = delete;
    TFiltruPastrat &operator=(const TFiltruPastrat &) = delete;

private:
    TDataSet *FD;
    String FText;
    bool FOn;
};

// A null or closed dataset is ignored, which lets the scroll handlers filter all their detail
// tables without testing each one first.
void Filtreaza(TDataSet *d, const String &f)
{
    if (!d || !d->Active())
        return;
    d->SetFilter(f);
    d->SetFiltered(true);
}
} // namespace

void TContractDB::SETContract1AfterOpen(TDataSet *Table)
{
    auto *t = dynamic_cast<TQlvDBTable *>(Table);
    // The index by key goes on the clone, so lookups by CodContract1 leave the order of the rows
    // on screen alone.
    if (t)
        if (TMemTable *c = t->Clone())
            Index(c, "CodContract1", "CodContract1");
    // Delivery rows of one line stay together, sorted by TERMENFIX within it. When Arenda() holds,
    // no such index is set here.
    if (!Arenda())
        Index(Table, "Ind", "IndexLocal;TERMENFIX");
    for (const char *c : {"Cant", "CantOptim", "LimitaCadou", "CantCadou", "LimitaCadouSec"})
        Format(Table, c, "#,##0.#####");
    Format(Table, "Pret", "#,##0.#######");
    Format(Table, "ProcDisc", "#,##0.##");
    Table->Fields(lc::Valoare)->SetDisplayFormat("#,##0.##");
    for (const char *c : {"DataStart", "DataStop", "TermenFix", "DataLivr"})
        Masca(Table, c);
}

void TContractDB::ContractLAfterOpen(TDataSet *d)
{
    SETContract1AfterOpen(d);
}

void TContractDB::Contract1AfterOpen(TDataSet *d)
{
    SETContract1AfterOpen(d);
}

void TContractDB::Contract0AfterOpen(TDataSet *d)
{
    if (TMemTable *c = Contract0->Clone())
        Index(c, "CodCONTRACT0", "CodCONTRACT0");
    // The index named IndexLocal sorts here by TipLinie and then Data, not by a field of its own
    // name.
    Index(d, "IndexLocal", "TipLinie;Data");
    d->Fields(3)->SetEditMask("99.99.9999");
    d->Fields(11)->SetEditMask("99.99.9999");
    d->Fields(5)->SetDisplayFormat("#,##0.##");
    d->Fields(4)->SetDisplayFormat("#,##0.####");
}

void TContractDB::Contract2AfterOpen(TDataSet *d)
{
    if (TMemTable *c = Contract2->Clone())
        Index(c, "CodContract2", "CodContract2");
    if (TipDocument() == tipcontr::Abonament)
    {
        // Ind is only defined here; the next call selects the date index, so the rows appear in
        // date order. A subscription sorts by DataStop, the other types by Data.
        Index(d, "Ind", "IndexLocal;DataStop", false);
        Index(d, "DataStop", "DataStop");
    }
    else
    {
        Index(d, "Ind", "IndexLocal;Data", false);
        Index(d, "Data", "Data");
    }
    for (const char *c : {"Data", "DataStop", "DataDoc"})
        Masca(d, c);
    for (const char *c : {"Suma", "Dobanda", "Asigurare", "Total", "ValDoc"})
        Format(d, c, "#,##0.##");
}

// Suffix builds both the name of the clone's index and its key field: "T" gives CodContractT for
// both. An empty AmountField means there is no amount column to format.
void TContractDB::DetAfterOpen(TDataSet *Table, const String &Suffix, const String &AmountField)
{
    if (auto *t = dynamic_cast<TQlvDBTable *>(Table))
        if (TMemTable *c = t->Clone())
            Index(c, "CodContract" + Suffix, "CodContract" + Suffix);
    Index(Table, "IndexLocal", "IndexLocal");
    if (!AmountField.isEmpty())
        if (TField *f = Table->FindField(AmountField))
            f->SetDisplayFormat("#,##0.##");
    Format(Table, "ValDiscount", "#,##0.##");
    Format(Table, "Discount", "##0.##");
}

void TContractDB::ContractXAfterOpen(TDataSet *d)
{
    if (TMemTable *c = ContractX->Clone())
        Index(c, "CodContractX", "CodContractX");
    Index(d, "IndexLocal", "IndexLocal");
    Format(d, "ValMin", "#,##0.##");
    Format(d, "CorectiePU", "##0.##");
    Format(d, "ProcPU", "##0.##");
}

void TContractDB::ContractXXAfterOpen(TDataSet *d)
{
    Format(d, "ValStart", "#,##0.##");
    Format(d, "ValStop", "#,##0.##");
    for (const char *c : {"Corectie", "Proc", "StartCorectie", "StartProc", "Abatere"})
        Format(d, c, "##0.##");
}

void TContractDB::ContractLNewRecord(TDataSet *d)
{
    // Leaves before the counter moves, so the row gets neither a number nor defaults nor a first
    // delivery row.
    if (Arenda() && NrRecolte() == 0)
        return;
    ++LastContrLIdx;
    // The provisional key is the negative of the counter. If LastContrLIdx was 7, the new line
    // gets CodContract1 -8 and IndexLocal 8. IndexLocal is the value that ties the delivery rows
    // to their line.
    d->Fields(lc::CodContract1)->SetAsLargeInt(-LastContrLIdx);
    d->Fields(lc::IndexLocal)->SetAsLargeInt(LastContrLIdx);
    d->Fields(lc::TipPret)->SetAsLargeInt(1);
    d->Fields(lc::TipObiect)->SetAsLargeInt(0);
    d->Fields(lc::Lansare)->SetAsLargeInt(1);
    if (Arenda())
        d->Fields(lc::Anexa)->SetAsLargeInt(RecoltaCurenta());
    OldSediuL = 0;
    const int64_t sediu = Contract->Fields(hc::CodLocatie)->AsLargeInt();
    d->Fields(lc::SediuLivrare)->SetAsLargeInt(sediu);
    if (!ContractSedii->Active())
        ContractSedii->Open();
    // The line's location must have a row in ContractSedii; it is added only when Locate does not
    // find it, so lines that share a location share one row.
    if (!ContractSedii->Locate("SEDIULIVRARE", Variant(static_cast<long long>(sediu))))
    {
        ContractSedii->Append();
        ContractSedii->Fields(0)->SetAsLargeInt(sediu);
        ContractSedii->Fields(1)->SetAsLargeInt(1);
        ContractSedii->Post();
    }
    if (!Contract1->Active())
        Contract1->Open();
    // Starts the line's first delivery row. It comes last because Contract1NewRecord copies from
    // the current ContractL row, whose defaults must already be in place.
    Contract1->Append();
}

void TContractDB::Contract1NewRecord(TDataSet *d)
{
    if (!ContractL->Active())
        return;
    d->DisableControls();
    // Copies by field position, the same number on both sides, so ContractL and Contract1 must
    // keep the same field layout. A field added or moved in one of them has to be matched in the
    // other and in this list.
    for (int p : {2, 63, 64, 3, 30, 23, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 50, 15, 28, 33, 34, 35, 36, 37, 56, 57, 58, 59,
                  60, 62, 67, 24, 38})
        d->Fields(p)->SetValue(ContractL->Fields(p)->Value());
    // These four start from zero on each delivery row instead of taking the line's value.
    for (int p : {lc::DiscTCumulat, lc::TipDiscountT1, 25, 26})
        d->Fields(p)->SetAsLargeInt(0);
    d->EnableControls();
}

void TContractDB::ContractLAfterScroll(TDataSet *)
{
    if (!ContractL->Active() || !Contract1->Active())
        return;
    // Shows just the delivery rows of the current line; for a line with IndexLocal 8 the filter is
    // "IndexLocal=8".
    Filtreaza(Contract1, "IndexLocal=" + IntToStr(ContractL->Fields(lc::IndexLocal)->AsLargeInt()));
}

void TContractDB::Contract1AfterScroll(TDataSet *)
{
    // ContractLAfterCancel raises the flag while it deletes rows, so that the details are not
    // filtered again at each move of the cursor.
    if (FSkipScrollContr1 || !Contract1->Active())
        return;
    const String cod = IntToStr(Contract1->Fields(lc::CodContract1)->AsLargeInt());
    const String s = "CODCONTRACT1 = " + cod;
    if (ContractXX->Active())
    {
        Filtreaza(ContractXX, s);
        // ContractX is not filtered here: ContractXXAfterScroll does it, because it also needs the
        // PARAMETRU of the current ContractXX row.
        ContractXX->First();
    }
    Filtreaza(ContractC, s);
    // The discount rows must match the row's DiscTCumulat as well: row 15 with the value 1 gives
    // "CODCONTRACT1 = 15 AND CUMULAT = 1".
    Filtreaza(ContractT, s + " AND CUMULAT = " + IntToStr(Contract1->Fields(lc::DiscTCumulat)->AsLargeInt()));
    // With TipTargetV 2 the volume rows belong to the delivery row; otherwise the ones kept under
    // code 0 are shown, whichever row is current. Rows with a code below -3000000 are visible in
    // both cases.
    Filtreaza(ContractV, (Contract->Fields(hc::TipTargetV)->AsInteger() == 2 ? s : String("CODCONTRACT1 = 0")) +
                             " OR CODCONTRACT1 < -3000000");
    // These calls follow the filters, so each table is already narrowed to the current row when
    // they run.
    DoAfterNetEdit(ContractC, LastContrCIdx, false);
    DoAfterNetEdit(ContractX, LastContrXIdx, false);
    DoAfterNetEdit(ContractT, LastContrTIdx, false);
    DoAfterNetEdit(ContractV, LastContrVIdx, false);
}

void TContractDB::ContractSediiAfterScroll(TDataSet *)
{
    // Only a subscription splits Contract2 by location; for other types the rows are left
    // unfiltered here.
    if (TipDocument() != tipcontr::Abonament || !ContractSedii->Active() || !Contract2->Active())
        return;
    Filtreaza(Contract2, "SEDIULIVRARE=" + IntToStr(ContractSedii->Fields(0)->AsLargeInt()));
    DoAfterNetEdit(Contract2, LastContr2Idx, false);
}

void TContractDB::ContractXXAfterScroll(TDataSet *)
{
    if (!ContractX->Active() || !Contract1->Active())
        return;
    Filtreaza(ContractX, "CODCONTRACT1 = " + IntToStr(Contract1->Fields(lc::CodContract1)->AsLargeInt()) +
                             " AND PARAMETRU=" + IntToStr(ContractXX->FieldByName("PARAMETRU")->AsLargeInt()));
}

void TContractDB::ContractLBeforeDelete(TDataSet *)
{
    if (!Contract1->Active())
        return;
    // The filter is set again before the delete, because StergeTot removes whatever is visible and
    // an old filter could expose another line's rows.
    ContractLAfterScroll(ContractL);
    StergeTot(Contract1);
}

void TContractDB::Contract1BeforeDelete(TDataSet *)
{
    const String s = "CODCONTRACT1 = " + IntToStr(Contract1->Fields(lc::CodContract1)->AsLargeInt());
    for (TDataSet *t : {static_cast<TDataSet *>(ContractX), static_cast<TDataSet *>(ContractXX)})
        if (t->Active())
        {
            Filtreaza(t, s);
            StergeTot(t);
        }
    // the term, quantity and volume rows are filtered on the row by the row's scroll
    Contract1AfterScroll(Contract1);
    StergeTot(ContractC);
    StergeTot(ContractT);
    // With any other TipTargetV the visible volume rows include those under code 0, which do not
    // belong to this delivery row, so they stay.
    if (Contract->Fields(hc::TipTargetV)->AsInteger() == 2)
        StergeTot(ContractV);
    for (TDataSet *e : {static_cast<TDataSet *>(CONTRACTC1), static_cast<TDataSet *>(CONTRACTF1)})
        if (e->Active())
        {
            Filtreaza(e, s);
            StergeTot(e);
            // Contract1AfterScroll does not filter these two tables, so a filter left on would go
            // on hiding the rows of the other lines.
            e->SetFiltered(false);
        }
}

// A cancelled new line leaves behind the delivery row that ContractLNewRecord began. This finds
// whether the last number given still has a line and, if not, deletes the delivery rows that carry
// it.
void TContractDB::ContractLAfterCancel(TDataSet *)
{
    FSkipScrollContr1 = true;
    ContractL->DisableControls();
    Contract1->DisableControls();
    // Undoes the three steps above; it is called on both the normal and the exception path, as
    // controls left disabled would freeze the display.
    auto gata = [this]()
    {
        Contract1->EnableControls();
        ContractL->EnableControls();
        FSkipScrollContr1 = false;
    };
    try
    {
        if (ContractL->IsEmpty())
        {
            // No line is left, so no delivery row can have an owner: the filter comes off and all
            // of them go.
            Contract1->SetFiltered(false);
            StergeTot(Contract1);
        }
        else if (ContractL->Fields(lc::IndexLocal)->AsInteger() != LastContrLIdx)
        {
            bool exista = false;
            if (TMemTable *c = ContractL->Clone())
            {
                TFiltruPastrat p(c);
                c->SetFiltered(false);
                for (c->First(); !c->Eof() && !exista; c->Next())
                    exista = c->Fields(lc::IndexLocal)->AsInteger() == LastContrLIdx;
            }
            if (!exista)
            {
                Filtreaza(Contract1, "IndexLocal=" + IntToStr(LastContrLIdx));
                StergeTot(Contract1);
            }
        }
    }
    catch (...)
    {
        gata();
        throw;
    }
    gata();
    // The delete may have left the filter on the cancelled number. It is set back to the current
    // line only after gata(), when scroll handling works again.
    if (!ContractL->IsEmpty())
        ContractLAfterScroll(ContractL);
}

void TContractDB::Contract2NewRecord(TDataSet *d)
{
    d->Fields(sc::IndexLocal)->SetAsLargeInt(++LastContr2Idx);
    // The new row takes the location now selected, the same value ContractSediiAfterScroll filters
    // on, or 0 when there is none.
    d->Fields(sc::SediuLivrare)->SetAsLargeInt(
        ContractSedii->Active() && !ContractSedii->IsEmpty() ? ContractSedii->Fields(0)->AsLargeInt() : 0);
}

// ---- propagation and totals

namespace
{
void Total(TContractDB *m, int Camp, int Rezultat)
{
    double total = 0;
    // the line being typed counts with what it holds now: the clone sees only posted lines
    TDataSet *l = m->ContractL;
    const bool editata = l->Active() && (l->State() == dsEdit || l->State() == dsInsert);
    // Only an edited line has a posted copy to leave out of the sum; an inserted one is not in the
    // clone yet.
    const int64_t curenta = editata && l->State() == dsEdit ? l->Fields(lc::CodContract1)->AsLargeInt() : 0;
    if (editata)
        total += l->Fields(Camp)->AsFloat() * l->Fields(lc::Pret)->AsFloat();
    if (TMemTable *c = m->ContractL->Clone())
    {
        TFiltruPastrat p(c);
        c->SetFiltered(false);
        for (c->First(); !c->Eof(); c->Next())
            if (!editata || l->State() != dsEdit || c->Fields(lc::CodContract1)->AsLargeInt() != curenta)
                total += c->Fields(Camp)->AsFloat() * c->Fields(lc::Pret)->AsFloat();
    }
    // The total is written only while the header is being edited or inserted; otherwise it is
    // dropped and the header keeps its value.
    if (InEditare(m->Contract))
        m->Contract->Fields(Rezultat)->SetAsFloat(total);
}
} // namespace

void TContractDB::SetValSimplu()
{
    Total(this, lc::Cant, hc::ValSimplu);
}

void TContractDB::SetValOptim()
{
    Total(this, lc::CantOptim, hc::ValOptim);
}

double TContractDB::GetLivrari(int64_t IndexLocal)
{
    double s = 0;
    if (!Contract1->Active())
        return 0;
    // Summing through the clone leaves the cursor and the filter of Contract1 where they are.
    TMemTable *c = Contract1->Clone();
    c->SetFiltered(false);
    c->SetFilter("IndexLocal = " + IntToStr(IndexLocal));
    c->SetFiltered(true);
    for (c->First(); !c->Eof(); c->Next())
        s += c->Fields(lc::Cant)->AsFloat();
    return s;
}

double TContractDB::GetRest()
{
    // A delivery row still being typed is posted first, since GetLivrari reads the clone and would
    // miss it.
    if (Contract1->Active() && InEditare(Contract1))
        Contract1->Post();
    // The result may be negative: a line of 10 with 7 in delivery rows gives 3, a line of 5 with
    // the same rows gives -2.
    return ContractL->Fields(lc::Cant)->AsFloat() - GetLivrari(ContractL->Fields(lc::IndexLocal)->AsLargeInt());
}

// Carries one edited field, given by its position, from the line to its delivery rows. Fields in
// the set go to every row, the quantity goes as a difference into a single row, and SediuLivrare
// and TermenFix go to the first row only. Other positions do nothing.
void TContractDB::PropagaInContract1(int Ind)
{
    if (!Contract1->Active() || Contract1->IsEmpty())
        return;
    // the offer line (51) too: a line taken from an offer is stored by its delivery rows, which lost the link
    static const std::set<int> toate = {2,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 23, 28, 30, 33, 34,
                                        35, 36, 37, 38, 39, 40, 41, 50, 51, 56, 57, 58, 59, 60, 62, 63, 64, 67, 70};
    const int64_t linie = ContractL->Fields(lc::IndexLocal)->AsLargeInt();
    if (toate.count(Ind))
    {
        TMemTable *c = Contract1->Clone();
        c->SetFilter("IndexLocal=" + IntToStr(linie));
        c->SetFiltered(true);
        for (c->First(); !c->Eof(); c->Next())
        {
            PuneInEditare(c);
            c->Fields(Ind)->SetValue(ContractL->Fields(Ind)->Value());
            c->Post();
        }
        return;
    }
    if (Ind == lc::Cant)
    {
        // A nested call for the quantity returns at once, so the posts made below cannot start the
        // same propagation again.
        if (SkipCant)
            return;
        SkipCant = true;
        try
        {
            // Must be read before the cursor moves, because GetRest may post the row being edited.
            const double rest = GetRest();
            Contract1->First();
            if (Arenda())
            {
                TField *intr = Contract1->FieldByName("CodIntr");
                // Rows with CodIntr of 1 or more are passed over; the first one below that takes
                // the difference.
                while (!Contract1->Eof() && intr->AsFloat() >= 1)
                    Contract1->Next();
                // Every row was passed over, so a new one is added to hold the difference.
                if (Contract1->Eof() && intr->AsFloat() >= 1)
                {
                    Contract1->Append();
                    Contract1->Fields(lc::SediuLivrare)->SetValue(ContractL->Fields(lc::SediuLivrare)->Value());
                    Contract1->Fields(lc::DataLivr)->SetAsDateTime(Acum());
                }
                else
                    Contract1->Edit();
                Contract1->Fields(lc::Cant)->SetAsFloat(Contract1->Fields(lc::Cant)->AsFloat() + rest);
                Contract1->Fields(lc::DenObiectSec)->SetAsString("...Plata numerar...");
                Contract1->Fields(lc::CodObiectSec)->SetAsLargeInt(0);
                Contract1->Fields(lc::LimitaCadouSec)->Clear();
                Contract1->Post();
            }
            else
            {
                Contract1->Edit();
                // The first row absorbs the whole change: with rows of 6 and 4, raising the line
                // from 10 to 12 makes them 8 and 4.
                Contract1->Fields(lc::Cant)->SetAsFloat(Contract1->Fields(lc::Cant)->AsFloat() + rest);
                Contract1->Post();
            }
        }
        catch (...)
        {
            // Without this reset, one failed post would make all later quantity changes be
            // ignored.
            SkipCant = false;
            throw;
        }
        SkipCant = false;
        return;
    }
    if (Ind == lc::SediuLivrare || Ind == lc::TermenFix)
    {
        // Only the first row follows the line; the others keep their own location and term.
        Contract1->First();
        Contract1->Edit();
        Contract1->Fields(Ind)->SetValue(ContractL->Fields(Ind)->Value());
        Contract1->Post();
    }
}
