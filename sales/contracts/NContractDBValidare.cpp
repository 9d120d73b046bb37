// The validation of a contract on save: the header's dates and partner, the delivery rows (articles, quantities,
// gifts, term discounts and their ceilings, periods, duplicates, annexes, days), the accounting rows, the billing
// schedule's coverage, the land-lease quantities, the removal of empty discount rows, and for subscription contracts
// the client credit and the room notices, for leasing contracts the posting.
#include "sales/contracts/NContractDB.h"

#include "accounting/notes/CBaseRegL.h"
#include "documents/QlvDBDocObj.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "session/cContCon.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <optional>
#include <vector>

namespace
{
// The kinds handed to Mesaj as its third argument. The fourth argument is true where the return
// value is read as the user's answer; the calls that pass false ignore the result.
constexpr int32_t Avertizare = 0, Eroare = 1, Informare = 2;

int32_t Zi(TField *f)
{
    return f->IsNull() ? 0 : int32_t(std::floor(f->AsDateTime().Value()));
}

// Counts months on one continuous scale, so that neighbouring months differ by 1 even across a
// year's end: December 2023 is 24288 and January 2024 is 24289.
int32_t Luni(TDateTime d)
{
    int an = 0, luna = 0, zi = 0;
    DecodeDate(d, an, luna, zi);
    return an * 12 + luna;
}

// The result is null when the module's connection is of another class, since the cast is checked
// at run time.
TQlvSQLConnection *Conexiune(TQlvDBModule *m)
{
    return dynamic_cast<TQlvSQLConnection *>(m->SQLConnection());
}

// The filter and position of a dataset, changed for a while and put back.
class TStarePastrata
{
public:
    // The snapshot is taken in the initialiser list, so it must be constructed before the caller
    // touches the filter. Everything up to the end of the enclosing block then runs with the
    // controls disabled.
    explicit TStarePastrata(TDataSet *d) : FD(d), FText(d->Filter()), FOn(d->Filtered()), FRec(d->RecNo())
    {
        d->DisableControls();
    }
    ~TStarePastrata()
    {
        // The filter goes back before the position, because the record number was read under the
        // old filter. The range test skips the move when the table was empty at the start or now
        // has fewer rows than the saved number. The controls are enabled last, so they see only
        // the restored state.
        FD->SetFilter(FText);
        FD->SetFiltered(FOn);
        if (FRec > 0 && FRec <= FD->RecordCount())
            FD->SetRecNo(FRec);
        FD->EnableControls();
    }
    // A copy would run the destructor twice, restoring the state again and enabling the controls
    // once more than they were disabled.
    TStarePastrata(const TStarePastrata &) = delete;
    TStarePastrata &operator=(const TStarePastrata &) = delete;

private:
    TDataSet *FD;
    String FText;
    bool FOn;
    int FRec;
};
} // namespace

// Deletes the rows for which Gol answers true, walking from the last row to the first so that a
// deletion does not shift the rows still to be tested. A null or closed table is left alone. With
// three rows and the second one empty: row 3 is kept, row 2 is deleted, the cursor steps back over
// the old row 3, and row 1 is tested last.
void TContractDB::StergeGoale(TDataSet *Tabel, const std::function<bool(TDataSet *)> &Gol)
{
    if (!Tabel || !Tabel->Active())
        return;
    Tabel->Last();
    while (!Tabel->IsEmpty() && !Tabel->Bof())
    {
        // Gol is asked about the current row, so it must read the dataset it receives without
        // moving it.
        if (Gol(Tabel))
        {
            Tabel->Delete();
            if (Tabel->IsEmpty())
                break;
            // after a delete the cursor is on the next row; go on from the one before it
            if (Tabel->Eof())
                Tabel->Last();
            else
                Tabel->Prior();
            continue;
        }
        // The first row has just been tested and kept, so there is nothing left before it.
        if (Tabel->RecNo() <= 1)
            break;
        Tabel->Prior();
    }
}

// Answers 1 when the line's term discounts respect the article's ceiling, otherwise ValidDiscMaxT
// itself: the caller warns on 2 and stops the save on 3. It depends on ContractValidatePost having
// loaded ValidDiscMaxT and the two column names earlier in the same save.
int32_t TContractDB::TipDepasireDiscT(TDataSet *Rand)
{
    if (ValidDiscMaxT <= 1)
        return 1;
    // Type 0 compares percentages and type 1 compares values, each with its own ceiling column.
    // Another type, or a column name that was cleared, means there is no ceiling to check.
    const int64_t tip = Rand->Fields(lc::TipDiscountT1)->AsLargeInt();
    const String col = tip == 0 ? ColProcDiscMaxT : tip == 1 ? ColValDiscMaxT : String();
    if (col.isEmpty())
        return 1;
    // GetValColNartObjExt: the name was checked against the table's columns
    double plafon = 0;
    {
        auto q = qlvtools::OpenSql("SELECT " + col + " FROM <OWNER>.NARTOBJEXT WHERE CODOBIECT = " +
                                       IntToStr(Rand->Fields(lc::CodObiect)->AsLargeInt()),
                                   Conexiune(this));
        if (!q->Eof())
            plafon = q->Fields(0)->AsFloat();
    }
    // Only a negative ceiling limits anything; zero, a positive number or a missing extension row
    // ends the check with no overrun.
    if (plafon >= 0)
        return 1;
    // The filter is set on the clone and not on ContractT itself. It keeps the rows of this
    // delivery line whose CUMULAT matches the line's own setting.
    TMemTable *t = ContractT->Clone();
    t->SetFilter("CODCONTRACT1 = " + IntToStr(Rand->Fields(lc::CodContract1)->AsLargeInt()) + " AND CUMULAT = " +
                 IntToStr(Rand->Fields(lc::DiscTCumulat)->AsLargeInt()));
    t->SetFiltered(true);
    for (t->First(); !t->Eof(); t->Next())
    {
        // Discounts and ceiling are compared as signed numbers, so the lower one is the larger
        // discount. With a ceiling of -5, a row of -7 is an overrun and a row of -3 is not. The
        // first overrun settles the answer.
        const double v = (tip == 0 ? t->FieldByName("DISCOUNT") : t->FieldByName("VALDISCOUNT"))->AsFloat();
        if (v < plafon)
            return ValidDiscMaxT;
    }
    return 1;
}

// The delivery rows; Abort is set when the save must stop at once (the error was shown, the line positioned).
bool TContractDB::ValidareContract1(bool &Abort)
{
    // There are two ways to fail. Abort set to true makes ContractValidatePost call Abort(); a
    // false result with Abort still false makes it return with CanPost false. In both cases the
    // message has already been handled here or by the check that failed.
    Abort = false;
    const int32_t tip = TipDocument();
    TDataSet *h = Contract;
    auto pozitioneaza = [this](int64_t index)
    { ContractL->Locate("IndexLocal", Variant(static_cast<long long>(index))); };
    // A contract with no delivery rows passes only when TipTargetV is 0. The same rule is applied
    // below to a table that is open but empty.
    if (!Contract1->Active())
        return h->Fields(hc::TipTargetV)->AsInteger() == 0;
    {
        // The filter is switched off for the emptiness test, because a filtered view can look
        // empty while the contract does have rows. The inner block puts the filter back before the
        // long walk begins.
        TStarePastrata s(Contract1);
        Contract1->SetFiltered(false);
        if (Contract1->IsEmpty())
            return h->Fields(hc::TipTargetV)->AsInteger() == 0;
    }
    // The user may go on without the billing schedule being regenerated. Agreement clears the
    // flag, so the question is not repeated at the next save; refusal leaves it set and stops this
    // one.
    if (GraficInvalid)
    {
        if (!Mesaj("In urma modificarilor facute graficul de facturare poate fi denaturat. Continui fara generarea "
                   "acestuia!",
                   String(), Avertizare, true))
        {
            Abort = true;
            return false;
        }
        GraficInvalid = false;
    }
    // One delivery row already passed in the walk: its comparison key, its IndexLocal and the
    // period in day numbers over which it counts as valid.
    struct TVazut
    {
        String Cheie;
        int64_t Index;
        int32_t Start, Stop;
    };
    std::vector<TVazut> vazute;
    std::vector<int64_t> avertizate;
    const bool arenda = Arenda();
    const int32_t tipArticol = h->Fields(hc::TipArticol)->AsInteger();
    const int32_t hStart = Zi(h->Fields(hc::DataStart)), hStop = Zi(h->Fields(hc::DataStop));
    // Holds the IndexLocal of the line to show after a failure. It stays empty when the failure
    // has no line to point at, and then ContractL is not moved.
    std::optional<int64_t> pozitie;
    bool bun = true;
    // The earlier value is kept and put back after the walk, rather than simply setting false, so
    // a caller that had already raised the flag finds it still raised.
    const bool skip = FSkipScrollContr1;
    FSkipScrollContr1 = true;
    {
        TStarePastrata s(Contract1);
        Contract1->SetFiltered(false);
        TDataSet *r = Contract1;
        // Shows the error, remembers the current line unless told otherwise, and requests the
        // abort. It does not leave the loop, so each call is followed by a break; without it the
        // remaining checks would still run on the same row.
        auto eroare = [&](const String &m, bool pozitionat = true)
        {
            Mesaj(m, String(), Eroare, false);
            if (pozitionat)
                pozitie = r->Fields(lc::IndexLocal)->AsLargeInt();
            Abort = true;
        };
        for (r->First(); !r->Eof() && !Abort && bun; r->Next())
        {
            const int64_t index = r->Fields(lc::IndexLocal)->AsLargeInt();
            const String den = r->Fields(lc::DenObiect)->AsString();
            // Wraps the TestAs checks, which receive their own message text. On failure it records
            // the line and requests the abort, then hands the result back so that the caller can
            // break.
            auto cere = [&](bool ok)
            {
                if (!ok)
                {
                    pozitie = index;
                    Abort = true;
                }
                return ok;
            };
            // Contracts with article type 0 need an article on every line, those with type 1 need
            // an article class instead.
            if (tipArticol == 0 && !cere(TestAsInteger(r->Fields(lc::CodObiect), 0, "Selecteaza articolul", nullptr)))
                break;
            if (tipArticol == 1 && !cere(TestAsInteger(r->Fields(lc::CodClasa), 0, "Selecteaza clasa articol", nullptr)))
                break;
            // A quantity is demanded only where TipObiect is above 0; other lines may be saved
            // without one.
            if (r->Fields(lc::TipObiect)->AsInteger() > 0 &&
                !cere(TestAsFloat(r->Fields(lc::Cant), 0, "Introdu Cantitate" + Format("#(%s)", {den}), nullptr)))
                break;
            // A gift limit above 0 makes the gift quantity compulsory. The gift article may be
            // left out, and then the line's own article is written in its place.
            if (r->Fields(lc::LimitaCadou)->AsFloat() > 0)
            {
                if (!cere(TestAsFloat(r->Fields(lc::CantCadou), 0, "Nu ai introdus cantitatea cadou.", nullptr)))
                    break;
                if (r->Fields(lc::CodCadou)->AsLargeInt() == 0)
                {
                    r->Edit();
                    r->Fields(lc::CodCadou)->SetValue(r->Fields(lc::CodObiect)->Value());
                    r->Post();
                }
            }
            else if (!r->Fields(lc::LimitaCadou)->IsNull() || !r->Fields(lc::CantCadou)->IsNull() ||
                     !r->Fields(lc::CodCadou)->IsNull())
            {
                // With no positive limit the three gift fields mean nothing, so all are cleared
                // together: a limit of 0 with a gift quantity of 2 ends with three nulls. The null
                // tests in the condition spare an edit on rows that have nothing to clear.
                r->Edit();
                for (int p : {lc::LimitaCadou, lc::CantCadou, lc::CodCadou})
                    r->Fields(p)->Clear();
                r->Post();
            }
            // For a cumulative term discount, the document-value percentages of the line must add
            // up to 100. A line with no ContractT rows is not checked, which is why the rows are
            // counted.
            if (r->Fields(lc::DiscTCumulat)->AsInteger() == 1 && ContractT->Active())
            {
                TMemTable *t = ContractT->Clone();
                t->SetFilter("CODCONTRACT1 = " + IntToStr(r->Fields(lc::CodContract1)->AsLargeInt()));
                t->SetFiltered(true);
                double suma = 0;
                int n = 0;
                for (t->First(); !t->Eof(); t->Next(), ++n)
                    suma += t->FieldByName("PROCVALDOC")->AsFloat();
                // The tolerance absorbs only the error of floating-point addition, not rounded
                // input: 33.3 + 33.3 + 33.4 passes, while three times 33.33 gives 99.99 and stops
                // the save.
                if (n > 0 && std::fabs(suma - 100) > 1e-9)
                {
                    eroare("Suma procentelor valoare document din discount termen cumulat e diferita de 100");
                    break;
                }
            }
            if (tipArticol == 1)
            {
                // For class contracts the unit, parity and quantity are overwritten at every save
                // on the ContractL row with the same IndexLocal, whatever was entered there.
                // Without a matching row nothing is written.
                if (ContractL->Active() && ContractL->Locate("IndexLocal", Variant(static_cast<long long>(index))))
                {
                    ContractL->Edit();
                    ContractL->Fields(lc::UMSec)->SetAsLargeInt(5);
                    ContractL->Fields(lc::Paritate)->SetAsFloat(1);
                    ContractL->Fields(lc::Cant)->SetAsFloat(1);
                    ContractL->Post();
                }
            }
            else
            {
                // Result 2 only warns and lets the walk go on. Result 3 stops the save, with no
                // line recorded for positioning.
                const int32_t d = TipDepasireDiscT(r);
                const String m = "Depasire discount la termen definit in extensii articole pentr articolul !" + den;
                if (d == 2)
                    Mesaj(m, "Atentie!", Avertizare, false);
                else if (d == 3)
                {
                    eroare(m, false);
                    break;
                }
            }
            const int32_t start = Zi(r->Fields(lc::DataStart)), stop = Zi(r->Fields(lc::DataStop));
            // Subscription contracts skip the block below, so their period stays 0 to 0. That does
            // no harm to the duplicate test, because its result is ignored for that type.
            int32_t pStart = 0, pStop = 0;
            if (tip != tipcontr::Abonament)
            {
                if (start != 0 && stop != 0 && start > stop)
                {
                    eroare("Data de start a anexei nu poate fi mai mare decat data de sfarsit");
                    break;
                }
                // The row's own dates must fall inside the contract, both ends included. For a
                // contract over days 100 to 130, a start on day 99 or a stop on day 131 is
                // refused, while 100 and 130 are accepted.
                if ((start != 0 && (start < hStart || start > hStop)) || (stop != 0 && stop > hStop))
                {
                    eroare("Intervalul de valabilitate al anexei nu poate iesi din intervalul de valabilitate al "
                           "contractului");
                    break;
                }
                // A row without dates of its own is compared over the whole period of the
                // contract.
                pStart = start != 0 ? start : hStart;
                pStop = start != 0 ? stop : hStop;
            }
            // The plus signs keep neighbouring numbers apart: article 1 at place 23 and article 12
            // at place 3 would otherwise give the same key.
            const String cheie = IntToStr(r->Fields(lc::CodObiect)->AsLargeInt()) + "+" +
                                 IntToStr(r->Fields(lc::SediuLivrare)->AsLargeInt()) + "+" +
                                 IntToStr(r->Fields(lc::TipObiect)->AsLargeInt());
            bool dublura = false;
            // A duplicate needs the same article, delivery place and object type, a different
            // IndexLocal and overlapping periods. The same article may therefore appear twice, for
            // example with two prices, as long as the periods do not meet.
            for (const TVazut &v : vazute)
                if (v.Cheie == cheie && v.Index != index && IntervaleleSeSuprapun(v.Start, v.Stop, pStart, pStop))
                    dublura = true;
            if (dublura)
            {
                const String m = Format("%s mai are o descriere valabila in intervalul selectat", {den});
                // The consequence depends on the contract type. Supplier contracts only warn for
                // lines of type S or with TipObiect above 0, stop for the others, and say nothing
                // for a land lease. Subscription and leasing contracts accept duplicates silently;
                // the remaining types stop.
                if (tip == tipcontr::Furnizor)
                {
                    if (r->Fields(lc::TipLinie)->AsString() == "S" || r->Fields(lc::TipObiect)->AsInteger() > 0)
                        Mesaj(m, String(), Avertizare, false);
                    else if (!arenda)
                    {
                        eroare(m);
                        break;
                    }
                }
                else if (tip != tipcontr::Abonament && tip != tipcontr::Leasing)
                {
                    eroare(m);
                    break;
                }
            }
            else
                vazute.push_back({cheie, index, pStart, pStop});
            // Reached only when both the Contract1 row and its ContractL line carry an annex.
            // Subscription contracts did not go through the period checks above, so this is where
            // their annex dates are tested; for the other types the same cases have already
            // stopped the save.
            if (!arenda && !r->Fields(lc::Anexa)->AsString().isEmpty() && ContractL->Active() &&
                ContractL->Locate("IndexLocal", Variant(static_cast<long long>(index))) &&
                !ContractL->Fields(lc::Anexa)->AsString().isEmpty())
            {
                if ((start != 0 && start < hStart) || (stop != 0 && stop > hStop) || (stop != 0 && stop < start))
                {
                    Mesaj(Format("Perioada invalida de valabilitate a anexei##( linia %s, anexa %s )",
                                 {IntToStr(r->RecNo()), r->Fields(lc::Anexa)->AsString()}),
                          String(), Eroare, false);
                    // Fails through bun and not through Abort, so ContractValidatePost returns
                    // with CanPost false instead of calling Abort().
                    bun = false;
                    break;
                }
            }
            if (r->Fields(lc::ZileL)->AsFloat() < 0 || r->Fields(lc::ZileC)->AsFloat() < 0)
            {
                Mesaj("Exista inregistrari cu numar de zile invalide !", String(), Eroare, false);
                pozitie = index;
                bun = false;
                break;
            }
            // a line whose delivery rows do not add up to its quantity is told once, with its own open quantity
            if ((tip == tipcontr::Furnizor || tip == tipcontr::Client) && tipArticol == 0 && !arenda &&
                r->Fields(lc::Cant)->AsFloat() != 0 && ContractL->Active() && !ContractL->IsEmpty() &&
                std::find(avertizate.begin(), avertizate.end(), index) == avertizate.end())
            {
                // The index is noted before the comparison, so a line met again through another
                // delivery row is neither computed nor reported a second time.
                avertizate.push_back(index);
                double cant = 0;
                if (TMemTable *l = ContractL->Clone())
                {
                    // The contracted quantity is looked up in a clone with its filter off, which
                    // leaves the cursor of ContractL where it is and finds the line even if the
                    // filter hides it.
                    l->SetFiltered(false);
                    for (l->First(); !l->Eof(); l->Next())
                        if (l->Fields(lc::IndexLocal)->AsLargeInt() == index)
                            cant = l->Fields(lc::Cant)->AsFloat();
                }
                // The difference is rounded to three decimals, so tiny remainders do not count: 10
                // against 9.9996 is accepted, 10 against 7.5 gives the warning. The save goes on
                // either way.
                if (QlvRound(cant - GetLivrari(index), 3) != 0)
                    Mesaj(Format("Grafic incomplet la##%s", {den}), "Atentie!", Avertizare, false);
            }
        }
    }
    // By now the guard has put back the filter and position of Contract1. ContractL is moved to
    // the faulty line only after that, so this move is the last one made.
    FSkipScrollContr1 = skip;
    if (pozitie)
        pozitioneaza(*pozitie);
    return bun && !Abort;
}

// Accepts the billing schedule when its rows, in the order they stand, cover the contract period
// without gap or overlap. For days 100 to 130, the rows 100-110 and 111-130 pass; if the second
// began on day 112 it would be reported. An empty schedule passes, as do subscription and leasing
// contracts.
bool TContractDB::ValidareContract2()
{
    const int32_t tip = TipDocument();
    if (tip == tipcontr::Abonament || tip == tipcontr::Leasing || !Contract2->Active() || Contract2->IsEmpty())
        return true;
    const int32_t hStart = Zi(Contract->Fields(hc::DataStart)), hStop = Zi(Contract->Fields(hc::DataStop));
    TDataSet *t = Contract2;
    t->DisableControls();
    bool bun = true, inversat = false;
    int linie = 0;
    t->First();
    if (Zi(t->Fields(sc::Data)) != hStart)
    {
        bun = false;
        linie = t->RecNo();
    }
    // Starting from the day before the contract lets the first row obey the same rule as the rest:
    // each row begins on the day after the previous one ended.
    int32_t anterior = hStart - 1;
    for (; bun && !t->Eof(); t->Next())
    {
        const int32_t d = Zi(t->Fields(sc::Data)), s = Zi(t->Fields(sc::DataStop));
        linie = t->RecNo();
        // A row that ends before it begins is tested first, because it gets a message of its own
        // instead of the one about coverage.
        if (s < d)
        {
            inversat = true;
            bun = false;
            break;
        }
        if (d != anterior + 1)
        {
            bun = false;
            break;
        }
        anterior = s;
    }
    // The rows join up, but the last one ends before or after the contract does, so the last row
    // is the one reported.
    if (bun && anterior != hStop)
    {
        bun = false;
        t->Last();
        linie = t->RecNo();
    }
    t->EnableControls();
    if (inversat)
        Mesaj(Format("Interval de analiza eronat ##la linia %s din graficul de facturare", {IntToStr(linie)}), String(),
              Eroare, false);
    else if (!bun)
        Mesaj(Format("Graficul de facturare nu acopera##toata perioada contractului##( linia %s )", {IntToStr(linie)}),
              String(), Eroare, false);
    return bun;
}

// Collects the storage units named on the delivery rows, may write one into the explanations, and
// tells the user about reservations and occupancy by others. It returns nothing, so even the
// messages shown as errors do not stop the save.
void TContractDB::TratamentCamere()
{
    const int64_t part = Contract->Fields(hc::Partener)->AsLargeInt();
    const int64_t art = Constanta("ArtOcupGestCam");
    // camera is the unit on a row with the room article; if several rows have that article, the
    // last one wins. unica is the unit shared by all the rows that name one: 7, 7, 0 gives 7,
    // while 7, 9 gives none.
    std::optional<int64_t> camera, unica;
    bool diferite = false;
    {
        TStarePastrata s(Contract1);
        Contract1->SetFiltered(false);
        for (Contract1->First(); !Contract1->Eof(); Contract1->Next())
        {
            const int64_t g = Contract1->Fields(lc::GestAct)->AsLargeInt();
            if (g == 0)
                continue;
            if (Contract1->Fields(lc::CodObiect)->AsLargeInt() == art)
                camera = g;
            if (unica && *unica != g)
                diferite = true;
            unica = g;
        }
    }
    if (diferite)
        unica.reset();
    TQlvSQLConnection *c = Conexiune(this);
    // The equals sign is part of the constant's name, not a comparison. When it is switched on and
    // one unit is shared by all rows, the header's explanations are overwritten with that unit's
    // name.
    if (Constanta("ContrAExplic=Gest") != 0 && unica)
    {
        auto q = qlvtools::OpenSql("SELECT DEN_GEST FROM <OWNER>.NGEST WHERE CODGEST = " + IntToStr(*unica), c);
        if (!q->Eof())
            Contract->Fields(hc::Explicatii)->SetAsString(q->Fields(0)->AsString());
    }
    if (!camera)
        return;
    // The common tail of the two reservation queries: orders of type 18 that are not cancelled,
    // for the room article in this unit, with an accepted quantity still open. Each query adds its
    // own partner condition after it.
    const String linii = " FROM <OWNER>.COMANDA C, <OWNER>.COMANDA1 C1 WHERE C1.CODCOMANDA = C.CODCOMANDA AND "
                         "C.TIPDOC = 18 AND COALESCE(C.ANULAT,0) = 0 AND C1.CODOBIECT = " +
                         IntToStr(art) + " AND C1.GESTACT = " + IntToStr(*camera) + " AND C1.RESTACCEPTAT > 0";
    if (Constanta("ContrAExistRezerv") != 0)
    {
        // Looks for reservations of the contract's own partner. The rows come in date order and
        // only the first is read, so the oldest order is the one named.
        auto q = qlvtools::OpenSql("SELECT C.PREFIXDOC, C.NRDOC, C.DATADOC" + linii + " AND C.PARTENER = " +
                                       IntToStr(part) + " ORDER BY C.DATADOC, C.CODCOMANDA",
                                   c);
        if (!q->Eof())
            Mesaj(Format("Exista comanda de rezervare %s",
                         {Trim(q->Fields(0)->AsString() + " " + q->Fields(1)->AsString()) + "/" +
                          FormatDateTime("dd.mm.yyyy", q->Fields(2)->AsDateTime())}),
                  String(), Eroare, false);
    }
    if (Constanta("ContrANrGestCam") != 0)
    {
        double rezervate = 0, ocupate = 0;
        {
            // Here only other partners count. COALESCE keeps orders without a partner in the sum,
            // as a comparison with null would drop them. A sum without grouping returns one row
            // even when nothing matches, so the field is read without testing Eof.
            auto q = qlvtools::OpenSql("SELECT COALESCE(SUM(C1.RESTACCEPTAT),0)" + linii +
                                           " AND COALESCE(C.PARTENER,0) <> " + IntToStr(part),
                                       c);
            rezervate = q->Fields(0)->AsFloat();
        }
        {
            auto q = qlvtools::OpenSql(
                "SELECT COALESCE(SUM(C1.CANT),0) FROM <OWNER>.CONTRACT C, <OWNER>.CONTRACT1 C1 WHERE C1.CODCONTRACT = "
                "C.CODCONTRACT AND C.TIPDOC = 34 AND COALESCE(C.ANULAT,0) = 0 AND C1.CODOBIECT = " +
                    IntToStr(art) + " AND C1.GESTACT = " + IntToStr(*camera) + " AND COALESCE(C.PARTENER,0) <> " +
                    IntToStr(part),
                c);
            ocupate = q->Fields(0)->AsFloat();
        }
        // Each part is added only when its quantity is positive, and nothing is shown when both
        // are zero. With 2 occupied and 1 reserved the text reads "ocupate 2 loc. si rezervate 1
        // loc.".
        String text;
        if (ocupate > 0)
            text = "ocupate " + FormatFloat("#,##0.##", ocupate) + " loc.";
        if (rezervate > 0)
            text += (text.isEmpty() ? String() : String(" si ")) + "rezervate " + FormatFloat("#,##0.##", rezervate) +
                    " loc.";
        if (!text.isEmpty())
            Mesaj(Format("In acesta camera au fost %s", {text}), String(), Eroare, false);
    }
}

// Runs the checks in a fixed order and reports through CanPost. A check may end the save by
// returning with CanPost false or by calling Abort(). Some steps also write: the framework mark,
// the gift fields, the removal of empty rows, the location; so the order matters as much as the
// tests.
void TContractDB::ContractValidatePost(TObject *, bool &CanPost)
{
    CanPost = true;
    // Holds CanPost by reference and reads it in its destructor, so the accelerator's flag gets
    // the final value at every return without each return having to set it.
    struct TMarcaj
    {
        TContractDB *m;
        bool &ok;
        ~TMarcaj()
        {
            if (m->Accelerator)
                m->Accelerator->UserFlag[10] = !ok;
        }
    } marcaj{this, CanPost};
    TDataSet *h = Contract;
    const int32_t tip = TipDocument();

    // 1. the term-discount ceilings' columns, kept only where the article extension has them
    ColValDiscMaxT = ColProcDiscMaxT = String();
    // Value 2 means warn and 3 means stop on an overrun. With other values the column names stay
    // empty, and TipDepasireDiscT then finds no ceiling.
    ValidDiscMaxT = int32_t(Constanta("ValidDiscMaxT"));
    if (ValidDiscMaxT == 2 || ValidDiscMaxT == 3)
    {
        ColValDiscMaxT = Trim(ConstantaText("ColValDiscMaxT"));
        ColProcDiscMaxT = Trim(ConstantaText("ColProcDiscMaxT"));
        if (TabelaExista("NARTOBJEXT"))
        {
            // The condition 1=0 returns no rows but still describes the columns. A configured name
            // that is not among them is cleared, so TipDepasireDiscT never builds a query on a
            // column that does not exist.
            auto q = qlvtools::OpenSql("SELECT * FROM <OWNER>.NARTOBJEXT WHERE 1=0", Conexiune(this));
            for (String *c : {&ColValDiscMaxT, &ColProcDiscMaxT})
                if (!c->isEmpty() && !q->FindField(*c))
                    c->clear();
        }
        else
            ColValDiscMaxT = ColProcDiscMaxT = String();
    }
    // 2-4. the dates
    CanPost = TestAsDateTime(h->Fields(hc::DataDoc), 0, "Introdu data document !!", nullptr) &&
              TestAsDateTime(h->Fields(hc::DataStart), 0, "Introdu data de inceput a contractului !", nullptr) &&
              TestAsDateTime(h->Fields(hc::DataStop), 0, "Introdu data de sfarsit a contractului !", nullptr);
    if (!CanPost)
        return;
    const TDateTime start = h->Fields(hc::DataStart)->AsDateTime(), stop = h->Fields(hc::DataStop)->AsDateTime();
    // The document date may equal the start but not follow it, and the start must be before the
    // stop; a contract that starts and ends on the same day is refused.
    if (Zi(h->Fields(hc::DataDoc)) > Zi(h->Fields(hc::DataStart)) ||
        Zi(h->Fields(hc::DataStart)) >= Zi(h->Fields(hc::DataStop)))
    {
        Mesaj("Perioada de valabilitate invalida !", String(), Eroare, false);
        CanPost = false;
        return;
    }
    if (Constanta("AllContr") != 1)
    {
        int32_t an = 0, luna = 0;
        LunaLucru(an, luna);
        const int32_t w = an * 12 + luna, s = Luni(start), e = Luni(stop);
        // The working month may lie before the contract, inside it, or one month after its end.
        // For January to March 2024 (24289 to 24291), April 2024 (24292) still passes and May
        // (24293) is refused. AllContr set to 1 switches the rule off.
        if (!(w < s || (s <= w && w <= e) || w == e + 1))
        {
            Mesaj("Interval de valabilitate invalid", String(), Eroare, false);
            CanPost = false;
            return;
        }
    }
    // A cancelled or inactive contract skips steps 6 to 17, but the dates above and the leasing
    // posting, room notices and location below still apply to it.
    const bool anulat = h->Fields(hc::Anulat)->AsInteger() == 1 || h->Fields(hc::Activ)->AsInteger() == 0;
    if (!anulat)
    {
        // 6. a contract without partner may become a framework contract
        if (h->Fields(hc::Partener)->AsLargeInt() == 0 && h->Fields(hc::Cadru)->AsInteger() == 0 &&
            (tip == tipcontr::Furnizor || tip == tipcontr::Client) &&
            Mesaj("Nu ai selectat partener, vrei sa salvezi ca si contract cadru?", String(), Avertizare, true))
            h->Fields(hc::Cadru)->SetAsLargeInt(1);
        // Read again after the question, because a yes has just set the field. If the user said no
        // it is still 0, and the partner is demanded next. A framework contract needs neither
        // partner nor document number and skips the credit check.
        const bool cadru = h->Fields(hc::Cadru)->AsInteger() == 1;
        if (!cadru && !TestAsInteger(h->Fields(hc::Partener), 0, "Selecteaza un partener", nullptr))
        {
            CanPost = false;
            return;
        }
        // 7
        if (!cadru && !TestAsFloat(h->Fields(hc::NrDoc), 0, "Introdu numar document.", nullptr))
        {
            CanPost = false;
            return;
        }
        // 8
        const int64_t explic = Constanta("ValidExplicContr");
        // Value 1 only warns about missing explanations, 2 refuses the save, and other values skip
        // the check.
        if (explic == 1 && Trim(h->Fields(hc::Explicatii)->AsString()).isEmpty())
            Mesaj("Nu ai introdus explicatii", String(), Avertizare, false);
        else if (explic == 2 && !TestAsString(h->Fields(hc::Explicatii), String(), "Introdu explicatii", nullptr))
        {
            CanPost = false;
            return;
        }
        // 9
        if (!Arenda() && (!Contract1->Active() || Contract1->IsEmpty()))
        {
            // The message is shown in every case, but the save stops only when TipTargetV is above
            // 0, in agreement with what ValidareContract1 accepts for an empty table.
            Mesaj("Nu ai introdus linii pe document!", String(), Eroare, false);
            if (h->Fields(hc::TipTargetV)->AsInteger() > 0)
            {
                CanPost = false;
                return;
            }
        }
        // 10. the accounting rows in date order within their kind
        if (Contract0->Active() && !Contract0->IsEmpty())
        {
            // Each accounting row needs a date no earlier than the row before it: days 10, 12, 12
            // pass, while 12 followed by 10 ends the save. The date is read by position, so column
            // 3 must stay where it is.
            int32_t anterior = 0;
            for (Contract0->First(); !Contract0->Eof(); Contract0->Next())
            {
                if (!TestAsDateTime(Contract0->Fields(3), 0, "Introdu data document !!", nullptr))
                    Abort();
                const int32_t d = Zi(Contract0->Fields(3));
                if (d < anterior)
                {
                    Mesaj(Format("Nu ai introdus data documentului %s", {String("-contabilizare contract")}),
                          String(), Eroare, false);
                    Abort();
                }
                anterior = d;
            }
        }
        // 11
        bool opreste = false;
        CanPost = ValidareContract1(opreste);
        if (opreste)
            Abort();
        if (!CanPost)
            return;
        // 12
        if (!(CanPost = ValidareContract2()))
            return;
        // 13
        if (Contract2->Active())
            for (Contract2->First(); !Contract2->Eof(); Contract2->Next())
                if (Contract2->Fields(sc::Facturat)->AsInteger() == 1 && Contract2->Fields(sc::NrDoc)->AsFloat() == 0)
                {
                    // One question covers all the rows of this kind, hence the break after the
                    // first one found. A yes only lets the save go on; the rows are not changed
                    // here.
                    if (!Mesaj("Termenele setate ca facturate dar fara numar document vor fi considerate "
                               "nefacturate. Continui?",
                               String(), Avertizare, true))
                    {
                        CanPost = false;
                        return;
                    }
                    break;
                }
        // 14. land lease: every line's quantity on its rows
        if (Arenda() && ContractL->Active())
            for (ContractL->First(); !ContractL->Eof(); ContractL->Next())
            {
                // GetRest takes no line argument, so the loop moves ContractL to make each line
                // current before asking. Rounding to one decimal ignores a remainder of 0.04 but
                // not one of 0.06, and a negative remainder blocks the save as well.
                const double rest = QlvRound(GetRest(), 1);
                if (rest != 0)
                {
                    Mesaj(Format("Depasire cantitate contractata##%s##%s %s#",
                                 {ContractL->Fields(lc::DenObiect)->AsString(), FormatFloat("#,##0.00", rest),
                                  ContractL->Fields(lc::DenUM)->AsString()}),
                          String(), Avertizare, false);
                    CanPost = false;
                    return;
                }
            }
        // 15. empty discount rows go
        StergeGoale(ContractT, [](TDataSet *t)
                    { return t->FieldByName("ZILE")->AsFloat() == 0 && t->FieldByName("TERMENFIX")->IsNull(); });
        // Deletion begins only after the row checks above have passed, so a save refused by them
        // leaves the discount tables whole.
        StergeGoale(ContractV, [](TDataSet *t) { return t->FieldByName("SUMA")->AsFloat() == 0; });
        StergeGoale(ContractC, [](TDataSet *t) { return t->FieldByName("CANTMIN")->AsFloat() == 0; });
        StergeGoale(ContractC0, [](TDataSet *t) { return t->FieldByName("CANTMIN")->AsFloat() == 0; });
        // 16. the client's credit
        if (tip == tipcontr::Abonament && !cadru)
        {
            // A row still held as an insert that has not reached the database counts as new, even
            // if it is now being edited again.
            const bool nou = h->State() == dsInsert || Contract->NetState() == dsNetInsert;
            // For an existing contract this tells whether the credit now falls on someone else.
            // With SoldPeSediu at 1 the balance is kept per location and the location is compared;
            // otherwise the partner is.
            const bool modificat =
                !nou && (Constanta("SoldPeSediu") == 1 ? h->Fields(hc::CodLocatie)->AsInteger() != OldLocatie
                                                       : h->Fields(hc::Partener)->AsInteger() != OldPart);
            // The credit check is supplied from outside the module; when none is set, the contract
            // is accepted.
            CanPost = ValidareCredit ? ValidareCredit(h, modificat) : true;
            if (!CanPost)
                return;
        }
        // 17
        if (tip == tipcontr::Abonament && !TestAsInteger(h->Fields(hc::CodLocatie), 0, "Sediu eronat", nullptr))
        {
            CanPost = false;
            return;
        }
    }
    // 18. a leasing contract is posted
    if (tip == tipcontr::Leasing && ContabilizareLeasing)
    {
        // Posting comes after the checks, so a contract refused above is never posted. Its own
        // result can still refuse the save.
        CanPost = ContabilizareLeasing(this);
        if (!CanPost)
            return;
    }
    // 19
    if (tip == tipcontr::Abonament)
        TratamentCamere();
    // 20
    if (h->Fields(hc::CodLocatie)->IsNull())
        h->Fields(hc::CodLocatie)->SetAsLargeInt(0);
}
