// The contract window's invoicing state: the credit-note schedule and its dates, the open periods of a subscription
// re-priced when a line's value or site changes, whether a line is used by documents of the contract, the partner's
// purchase payment days, and the layout of the payment-term discount grid.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cmath>

namespace
{
// Whole-day part of a date field, with null read as 0. A value of 45000.75 gives 45000, so periods
// are compared by day, and the callers treat 0 as "no date set".
double Zi(TField *f)
{
    return f->IsNull() ? 0 : std::floor(f->AsDateTime().Value());
}
} // namespace

// Passes straight through to CalculeazaData; unlike CalculeazaDataCC, the result is not held
// within the contract's dates.
TDateTime TFrmContract::CalculeazaDataCA(uint16_t &vAn, uint16_t &vLuna, uint16_t vZi)
{
    return CalculeazaData(vAn, vLuna, vZi);
}

// Keeps the computed date between the contract's start and stop. A missing stop reads as 0 and
// sets no upper limit. With start 100 and stop 200, a computed 210 becomes 200, 90 becomes 100,
// and 150 comes back as computed.
TDateTime TFrmContract::CalculeazaDataCC(uint16_t &vAn, uint16_t &vLuna, uint16_t vZi)
{
    TDataSet *h = Antet();
    const TDateTime d = CalculeazaData(vAn, vLuna, vZi);
    const double start = Zi(h->Fields(hc::DataStart)), stop = Zi(h->Fields(hc::DataStop));
    if (stop != 0 && std::floor(d.Value()) > stop)
        return TDateTime(stop);
    if (std::floor(d.Value()) < start)
        return TDateTime(start);
    return d;
}

// Rebuilds the tail of the schedule: rows already credited stay, the open ones after them are
// deleted, and new periods are appended until the contract's stop date is reached.
void TFrmContract::BGENNoteCreditClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *h = m->Contract, *r = m->Contract2;
    if (!r->Active())
        r->Open();
    r->DisableControls();
    // The destructor runs on each way out, so the controls disabled above are enabled again even
    // when an exception leaves the method.
    struct TReface
    {
        TContractDB *m;
        ~TReface()
        {
            m->Contract2->EnableControls();
            if (m->ContractL->Active())
                m->ContractL->First();
        }
    } reface{m};
    m->Contract1->SetFiltered(false);
    // the periods not credited go, from the last back to the first credited one
    for (r->Last(); !r->IsEmpty() && r->Fields(sc::Facturat)->AsInteger() == 0; r->Last())
        r->Delete();
    // A billing period of 0 becomes a step of 999 months. From March the month handed on is then 3
    // + 999 = 1002, and CalculeazaDataCC cuts the result back to the stop date if it falls later.
    int pas = int(h->Fields(hc::PerFact)->AsInteger());
    if (pas == 0)
        pas = 999;
    const TDateTime start = h->Fields(hc::DataStart)->AsDateTime();
    int an = 0, luna = 0, zi = 0;
    DecodeDate(start, an, luna, zi);
    // Without a billing day, the day of the contract's start is taken and written to the header,
    // which must be in an edit state first. The header is not posted here.
    if (h->Fields(hc::ZiFact)->AsInteger() == 0)
    {
        if (h->State() != dsEdit && h->State() != dsInsert)
            h->Edit();
        h->Fields(hc::ZiFact)->SetAsInteger(zi);
    }
    const uint16_t ziFact = uint16_t(h->Fields(hc::ZiFact)->AsInteger());
    const Variant valoare = h->FieldByName("Valoare")->Value();
    // Appends one open, unsuspended period with the contract's full value. An and Luna are copies,
    // because CalculeazaDataCC takes them by reference and may change them without touching the
    // caller's variables.
    auto perioada = [&](TDateTime De, uint16_t An, uint16_t Luna, int Index)
    {
        r->Append();
        r->Fields(sc::CodContract)->SetValue(h->Fields(hc::CodContract)->Value());
        r->Fields(sc::IndexLocal)->SetAsInteger(Index);
        r->Fields(sc::Data)->SetAsDateTime(De);
        r->Fields(sc::DataStop)->SetAsDateTime(CalculeazaDataCC(An, Luna, ziFact));
        r->Fields(sc::Suma)->SetValue(valoare);
        r->Fields(sc::Facturat)->SetAsInteger(0);
        r->Fields(sc::Suspendat)->SetAsInteger(0);
        r->Post();
    };
    if (r->IsEmpty())
    {
        // The first period ends in the start month only for a one-month step with the billing day
        // still ahead. Starting on 10 March with billing day 15 keeps month 3; starting on 20
        // March gives month 4; a step of 3 gives month 6 in both cases.
        int l = luna;
        if (zi >= ziFact || pas > 1)
            l += pas;
        perioada(start, uint16_t(an), uint16_t(std::min(l, 65535)), 1);
    }
    r->Last();
    double sfarsit = Zi(r->Fields(sc::DataStop));
    const double stop = Zi(h->Fields(hc::DataStop));
    // Each new period starts the day after the previous end, and its own end is computed from that
    // end's month plus the step. An open-ended contract has stop 0, so nothing is added here.
    while (stop > sfarsit)
    {
        int a = 0, l = 0, z = 0;
        DecodeDate(TDateTime(sfarsit), a, l, z);
        perioada(TDateTime(sfarsit + 1), uint16_t(a), uint16_t(std::min(l + pas, 65535)), r->RecordCount() + 1);
        r->Last();
        const double nou = Zi(r->Fields(sc::DataStop));
        // An end that does not move forward would repeat this loop forever, so the schedule stops
        // growing there.
        if (nou <= sfarsit)
            break;
        sfarsit = nou;
    }
}

// Carries a change of the edited line's value or site into the subscription's unbilled periods, by
// adding or subtracting the difference instead of recomputing each period's sum.
void TFrmContract::ActualizeazaContract2()
{
    TContractDB *m = Modul();
    const TDataSetState st = MainSource()->State();
    if ((st != dsEdit && st != dsInsert && st != dsSetKey) || m->TipDocument() != tipcontr::Abonament)
        return;
    TDataSet *h = m->Contract, *r1 = m->Contract1, *r2 = m->Contract2;
    const int64_t locatie = h->Fields(hc::CodLocatie)->AsLargeInt();
    // A site of 0 stands for the contract's own location, on both the old and the new side, so
    // switching between 0 and that same location does not count as a move.
    const int64_t vechi = m->OldSediuL != 0 ? m->OldSediuL : locatie;
    const int64_t nou = r1->Fields(lc::SediuLivrare)->AsLargeInt() != 0 ? r1->Fields(lc::SediuLivrare)->AsLargeInt()
                                                                       : locatie;
    // Both percentages are added to 100, so a discount lowers the value only when stored as a
    // negative number: 10 * 5 with AdDim 10 and ProcDisc -10 gives 50 * 1.10 * 0.90 = 49.5.
    const double valNoua = r1->Fields(lc::Pret)->AsFloat() * r1->Fields(lc::Cant)->AsFloat() *
                           (100 + r1->Fields(lc::AdDim)->AsFloat()) / 100 *
                           (100 + r1->Fields(lc::ProcDisc)->AsFloat()) / 100;
    const double valVeche = m->OldValL;
    // Stored before the early return, so the next call measures its difference from this value and
    // the same change is not applied twice.
    m->OldValL = valNoua;
    if (valNoua == valVeche && nou == vechi)
        return;
    const bool filtrat = r2->Filtered();
    const String filtru = r2->Filter();
    const int64_t pozitie = r2->Active() && !r2->IsEmpty() ? r2->Fields(sc::CodContract2)->AsLargeInt() : 0;
    r2->DisableControls();
    struct TReface
    {
        TDataSet *r;
        bool f;
        String t;
        int64_t p;
        // The filter goes back before the Locate, so the row is searched for among those the user
        // saw; the controls are enabled last, which hides the walk through the periods.
        ~TReface()
        {
            r->SetFilter(t);
            r->SetFiltered(f);
            r->Locate("CodContract2", Variant(static_cast<long long>(p)));
            r->EnableControls();
        }
    } reface{r2, filtrat, filtru, pozitie};
    r2->SetFiltered(false);
    const double hStart = Zi(h->Fields(hc::DataStart)), hStop = Zi(h->Fields(hc::DataStop));
    const int avans = int(std::trunc(h->Fields(hc::Avans)->AsFloat()));
    const int perFact = int(h->Fields(hc::PerFact)->AsInteger());
    for (r2->First(); !r2->Eof(); r2->Next())
    {
        if (r2->Fields(sc::Facturat)->AsInteger() != 0)
            continue;
        const int64_t sediu = r2->Fields(sc::SediuLivrare)->AsLargeInt();
        if (sediu != vechi && sediu != nou)
            continue;
        // On an unchanged site the periods get the difference: 500 raised to 600 adds 100. After a
        // move, the old site's periods lose the full 500 and the new site's gain the full 600.
        const double delta = vechi == nou ? valNoua - valVeche : sediu == vechi ? -valVeche : valNoua;
        // the period's end, its start month by the billing moment and the period's length
        double sfarsit = Zi(r2->Fields(sc::DataStop));
        int a = 0, l = 0, z = 0;
        DecodeDate(r2->Fields(sc::Data)->AsDateTime(), a, l, z);
        // A period without an end is taken to run to the last day of its start month; the
        // contract's stop date then shortens it if it comes earlier.
        if (sfarsit == 0)
            sfarsit = std::floor(EncodeDate(a, l, LastDayOfMonth(uint16_t(l), uint16_t(a))).Value());
        if (hStop != 0)
            sfarsit = std::min(sfarsit, hStop);
        // With Avans set, the months are counted back from the period's end instead of from its
        // recorded start.
        if (avans != 0)
            DecodeDate(TDateTime(sfarsit), a, l, z);
        if (perFact > 1)
        {
            // Goes back to the first month covered, crossing years where needed. For a period of 3
            // months and January 2024, 1 - 2 = -1 becomes month 11 of 2023.
            l -= perFact - 1;
            while (l < 1)
            {
                l += 12;
                --a;
            }
        }
        const double inceput = std::max(std::floor(EncodeDate(a, l, 1).Value()), hStart);
        double coef = 0;
        int32_t zile = 0;
        CoeficientZILE(TDateTime(inceput), TDateTime(sfarsit), r1->Fields(lc::DataStart)->AsDateTime(),
                       r1->Fields(lc::DataStop)->AsDateTime(), r1->Fields(lc::TipPret)->AsInteger(), coef, zile);
        r2->Edit();
        // The sum is adjusted, not replaced, so whatever else it holds stays in. A difference of
        // 100 with coefficient 0.5 adds 50.
        r2->Fields(sc::Suma)->SetAsFloat(r2->Fields(sc::Suma)->AsFloat() + delta * coef);
        r2->Post();
        m->GraficInvalid = false;
    }
}

// Looks for the current line in the documents recorded on the schedule rows of its site, one query
// a document, stopping at the first hit. A line with no positive code, or no current line, counts
// as unused.
bool TFrmContract::LinieFacturataImpl()
{
    TContractDB *m = Modul();
    TDataSet *r1 = m->Contract1;
    const int64_t linie = r1->Active() && !r1->IsEmpty() ? r1->Fields(lc::CodContract1)->AsLargeInt() : 0;
    if (linie <= 0)
        return false;
    // The site held before the edit comes first, since the existing schedule rows may still carry
    // it.
    const int64_t sediu = m->OldSediuL != 0 ? m->OldSediuL : m->ContractL->Fields(lc::SediuLivrare)->AsLargeInt();
    TMemTable *c = m->Contract2->Clone();
    c->SetFilter("SEDIULIVRARE = " + IntToStr(sediu));
    c->SetFiltered(true);
    // Clears the filter on the early return from the loop as well as at the normal end.
    struct TFaraFiltru
    {
        TMemTable *c;
        ~TFaraFiltru()
        {
            c->SetFiltered(false);
            c->SetFilter(String());
        }
    } faraFiltru{c};
    for (c->First(); !c->Eof(); c->Next())
    {
        const int64_t doc = c->Fields(sc::CodDoc)->AsLargeInt();
        if (doc <= 0)
            continue;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText(" SELECT Count(1) FROM <OWNER>.iesiri1 WHERE CodIes = " + IntToStr(doc) +
                     "   AND CodContract1 = " + IntToStr(linie));
        q.Open();
        if (q.Fields(0)->AsInteger() > 0)
            return true;
    }
    return false;
}

// Purchase payment days valid in the working month: the partner's latest dated value, else the
// general one, else 0 when the partner is not found or has neither.
int64_t TFrmContract::GetScadentaC(int64_t CodPart)
{
    const int32_t an = g_AnLuna ? g_AnLuna->Lucru().An : 0, luna = g_AnLuna ? g_AnLuna->Lucru().Luna : 0;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Year * 12 + month makes consecutive months differ by one: December 2023 is 24288 and January
    // 2024 is 24289. The descending order puts the latest entry not after the working month first,
    // and the left join keeps partners that have no dated entries.
    q.SetSQLText(" SELECT COALESCE(p1.scadentac, p.scadentac) FROM <OWNER>.npart p LEFT JOIN <OWNER>.npart1 p1 ON "
                 "p1.codpart = p.codpart AND p1.anstart*12+p1.lunastart <= " +
                 IntToStr(int64_t(an) * 12 + luna) + " WHERE p.CodPart = " + IntToStr(CodPart) +
                 " ORDER BY p1.anstart*12+p1.lunastart DESC");
    q.Open();
    return q.Eof() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsLargeInt();
}

// Sets the grid from three switches: TipDisc picks days or fixed term for input, TipDisc1 picks
// which discount column can be typed in, and Cumulat replaces both discount columns with
// ProcValDoc. If the panel is hidden or one of the columns is missing, nothing is changed.
void TFrmContract::SetContextVisualTermene(int32_t TipDisc, int32_t TipDisc1, int32_t Cumulat)
{
    TQlvDBColumn *zile = Col(GTermen, "Zile"), *termen = Col(GTermen, "TermenFix"), *proc = Col(GTermen, "ProcValDoc"),
                 *disc = Col(GTermen, "Discount"), *val = Col(GTermen, "ValDiscount");
    if (!PCli2->Visible() || !zile || !termen || !proc || !disc || !val)
        return;
    rDiscT->SetVisible(Cumulat == 1);
    lDiscTSumaFixa->SetVisible(Cumulat == 1 && TipDisc1 == 1);
    LDiscTPj->SetVisible(Cumulat == 1 && TipDisc1 == 0);
    zile->SetReadOnly(TipDisc == 1);
    termen->SetReadOnly(TipDisc == 0);
    disc->SetVisible(Cumulat == 0);
    val->SetVisible(Cumulat == 0);
    disc->SetReadOnly(TipDisc1 == 1);
    val->SetReadOnly(TipDisc1 == 0);
    proc->SetVisible(Cumulat == 1);
    // The single column takes the width of the two it replaces, so the grid's total width stays
    // the same in both layouts.
    if (Cumulat == 1)
        proc->SetWidth(vSizeTPj + vSizeTVal);
    else
    {
        disc->SetWidth(vSizeTPj);
        val->SetWidth(vSizeTVal);
    }
}

// ---- documents recorded on the land-lease schedule rows

void TFrmContract::UpdateContract1(const String &Fls, int64_t Cod, int64_t codContract1, int64_t codContract)
{
    TContractDB *m = Modul();
    TDataSet *r = m->Contract1;
    // the rows the document covers: the current one, the similar ones or the whole contract's
    auto getWhereCond = [&]() -> String
    {
        const int64_t rand = codContract1 != 0 ? codContract1 : r->Fields(lc::CodContract1)->AsLargeInt();
        const int64_t contract = codContract != 0 ? codContract : r->Fields(lc::CodContract)->AsLargeInt();
        const int centralizat = DocCentralizat->ItemIndex();
        // The spacing and lower-case "and" matter: actualizeazaNrDocArenda finds these exact
        // pieces to put the table alias in.
        if (centralizat == 1)
            return "  WHERE  CodContract  = " + IntToStr(contract) + " and CodObiect=" + IntToStr(codObiectArenda) +
                   " and CodObiectSec=" + IntToStr(codObiectSecArenda);
        if (centralizat == 2)
            return "  WHERE  CodContract  = " + IntToStr(contract);
        return "  WHERE  CodContract1 = " + IntToStr(rand);
    };
    const String conditie = getWhereCond();
    // A pending edit is saved before the direct SQL, and the Refresh at the end brings the values
    // written by that SQL into the data set.
    if (r->State() == dsEdit || r->State() == dsInsert)
        r->Post();
    Qlv32_MainSQLConnection->ExecuteDirect("UPDATE TMP_CONTRACT1 SET " + Fls + " = " + IntToStr(Cod) + conditie);
    actualizeazaNrDocArenda(Fls, Cod, conditie);
    r->Refresh();
}

// Copies the document's printed number next to its code. It reads the code from column Fls of the
// row itself, so it must run after UpdateContract1 has written it. A column other than the three
// handled here changes nothing.
void TFrmContract::actualizeazaNrDocArenda(const String &Fls, int64_t, const String &whereSQL)
{
    String sursa, cheie, tinta;
    if (SameText(Fls, "CodIntr"))
    {
        sursa = "intrari";
        cheie = "codintr";
        tinta = "NRDOCINTR";
    }
    else if (SameText(Fls, "CodIes") || SameText(Fls, "CodAE"))
    {
        sursa = "iesiri";
        cheie = "codies";
        tinta = "NRDOCIES";
    }
    else
        return;
    // a condition of the rows of TMP_CONTRACT1 under its alias
    String conditie = whereSQL;
    // Turns "WHERE  CodContract  = 7 and CodObiect=3" into "WHERE  c1.CodContract  = 7 and
    // c1.CodObiect=3".
    conditie.replace("WHERE  ", "WHERE  c1.");
    conditie.replace(" and ", " and c1.");
    // Prefix AB and number 12 give "AB 12", while an empty prefix gives "12" with no leading
    // space. When no document matches the code, the subquery yields null and the old number is
    // cleared.
    Qlv32_MainSQLConnection->ExecuteDirect(
        "UPDATE TMP_CONTRACT1 c1 SET " + tinta + " = (SELECT COALESCE(d.Prefixdoc, '') || CASE WHEN COALESCE(d.Prefixdoc, "
        "'') <> '' THEN ' ' ELSE '' END || COALESCE(CAST(d.Nrdoc AS VARCHAR(30)), '') FROM <OWNER>." + sursa +
        " d WHERE d." + cheie + " = c1." + Fls + ")" + conditie);
}
