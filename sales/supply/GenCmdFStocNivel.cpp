// The stock-level rows of methods 1 and 3 while the buyer reviews them: the need for the days of supply, a product's
// need and sales passed on, the taken flag and the subunit, the days and the subunit given to many rows, the rows
// without stock days marked; and, in method 0, the articles whose optimal stock is not ensured taken into the need.
#include "sales/supply/GenCmdF.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/StdCtrls.h"
#include "session/cContCon.h"

#include <functional>
#include <memory>

using gencmdf::Cod;
using gencmdf::Editeaza;
using gencmdf::Nr;

namespace
{
// The rows of a query under a filter for the time of a walk; the filter goes on every way out.
void PeFiltru(TDataSet *d, const String &Filtru, const std::function<void()> &f)
{
    // The previous filter is not saved, and the end of the walk clears the text. Nested calls must
    // therefore work on different datasets, as the article and subunit walks below do.
    d->SetFilter(Filtru);
    d->SetFiltered(true);
    struct R
    {
        TDataSet *d;
        ~R()
        {
            d->SetFiltered(false);
            d->SetFilter(String());
        }
    } r{d};
    f();
}

// The need of a row for D days: with the cut a negative need is 0 and the row not taken, else taken.
void NecesarZile(TDataSet *d, double Zile, bool CuTaiere)
{
    // With StocMed 4, 10 days and Existent 25 the need is 15. With Existent 50 it is -10, which
    // the cut turns into 0 and an unticked row. A need of exactly 0 still counts as taken.
    const double R = Nr(d, "StocMed") * Zile - Nr(d, "Existent");
    Editeaza(d);
    if (!CuTaiere)
        d->FieldByName("Necesar")->SetAsFloat(R);
    else if (R < 0)
    {
        d->FieldByName("Necesar")->SetAsFloat(0);
        d->FieldByName("Preluat")->SetAsInteger(0);
    }
    else
    {
        d->FieldByName("Necesar")->SetAsFloat(R);
        d->FieldByName("Preluat")->SetAsInteger(1);
    }
    d->Post();
}
} // namespace

// Recalculates the rows that depend on the field just edited: Zile gives the need, a product's
// Necesar is shared among its articles, and TotalVandut gives the need of method 3. Other fields
// change nothing.
void TGenComFurn::DSStocMedDataChange(TField *Field)
{
    // A change not tied to one field arrives with a null Field. The flag marks writes made by the
    // code itself, which would otherwise come back here.
    if (!Field || ksSkipDataChange)
        return;
    const String camp = Field->FieldName().toUpper();
    const bool metoda3 = HM("Tip") == 3;
    gencmdf::Steag s(ksSkipDataChange);
    if (camp == "ZILE")
    {
        const double D = Field->AsFloat();
        // Brings the subunit rows of one article to the same number of days, in cumulated mode
        // only. There is no cut, so a subunit with a surplus keeps its negative need: 2 a day for
        // 10 days against 30 in stock stays -10.
        const auto subunitati = [this, D](TDataSet *Sub, const String &Filtru)
        {
            if (!chkCumulat->Checked() || !Sub || !Sub->Active())
                return;
            PeFiltru(Sub, Filtru,
                     [&]
                     {
                         for (Sub->First(); !Sub->Eof(); Sub->Next())
                             NecesarZile(Sub, D, false);
                     });
        };
        // In method 3 the edited row is the product's. Its articles and their subunits are
        // recalculated first, then the product itself from its own StocMed and Existent, not from
        // the sum of its articles.
        if (metoda3 && tStocMedC->Active())
        {
            TDataSet *p = tStocMedC;
            const String produs = IntToStr(Cod(p, "Produs"));
            PeFiltru(tStocMed, "Produs = " + produs,
                     [&]
                     {
                         for (tStocMed->First(); !tStocMed->Eof(); tStocMed->Next())
                         {
                             NecesarZile(tStocMed, D, true);
                             subunitati(tStocMedSubunit, "CodObiect = " + IntToStr(Cod(tStocMed, "CodObiect")) +
                                                             " and Produs = " + produs);
                         }
                     });
            NecesarZile(p, D, true);
            subunitati(tStocMedSubunitC, "CodObiect = " + IntToStr(Cod(p, "CodObiect")));
        }
        else
        {
            NecesarZile(tStocMed, D, true);
            subunitati(tStocMedSubunit, "CodObiect = " + IntToStr(Cod(tStocMed, "CodObiect")));
        }
    }
    else if (camp == "NECESAR" && metoda3 && tStocMedC->Active())
    {
        // each article row follows its product in proportion to its own daily demand
        TDataSet *p = tStocMedC;
        const double necesar = Nr(p, "Necesar"), med = Nr(p, "StocMed");
        PeFiltru(tStocMed, "Produs = " + IntToStr(Cod(p, "Produs")),
                 [&]
                 {
                     for (tStocMed->First(); !tStocMed->Eof(); tStocMed->Next())
                     {
                         Editeaza(tStocMed);
                         // A product need of 30 with a StocMed of 10 gives 12 to an article whose
                         // StocMed is 4. When the product's StocMed is 0 there is no proportion to
                         // use, and the division is avoided by giving the full product need to
                         // every article row.
                         tStocMed->FieldByName("Necesar")
                             ->SetAsFloat(gencmdf::Zero(med) ? necesar : necesar / med * Nr(tStocMed, "StocMed"));
                         tStocMed->Post();
                     }
                 });
    }
    else if (camp == "TOTALVANDUT" && metoda3)
    {
        // The product row is used when the product table is open, otherwise the article row.
        TDataSet *d = tStocMedC && tStocMedC->Active() ? static_cast<TDataSet *>(tStocMedC) : tStocMed;
        // without working days there is no daily sale to cover
        const double zi = NrZile > 0 ? Nr(d, "TotalVandut") / NrZile : 0;
        // L is the stock left after DurataTR days of sales; a shortfall is not added to the need.
        // Sales of 200 in 20 days give 10 a day. With Stoc 80, DurataTR 5 and ZileStoc 15, L is 30
        // and the need 150 - 30 = 120; with Stoc 40, L is -10 and the need stays 150.
        const double L = Nr(d, "Stoc") - zi * Nr(d, "DurataTR");
        Editeaza(d);
        d->FieldByName("Necesar")->SetAsFloat(L < 0 ? zi * Nr(d, "ZileStoc") : zi * Nr(d, "ZileStoc") - L);
        d->Post();
    }
}

// Locks or opens the subunit column according to the current row's CanSelectSubunit. A row set
// without that field, such as the one method 1 reads, leaves the column as it was.
void TGenComFurn::DSStocMedRecordChanged()
{
    TDataSet *d = DSStocMed->DataSet();
    if (!d || !d->Active())
        return;
    TField *f = d->FindField("CanSelectSubunit");
    if (!f)
        return;
    if (TColumn *c = GStocMed->GetColumnByFieldName("Den_Subunit"))
        c->SetReadOnly(f->AsInteger() == 0);
}

void TGenComFurn::GStocMedEditButtonClick(const String &Camp)
{
    if (!tStocMed->Active() || tStocMed->IsEmpty())
        return;
    const String camp = Camp.toUpper();
    if (camp == "PRELUAT")
    {
        // Keeps the writes below from starting the recalculation in DSStocMedDataChange.
        gencmdf::Steag s(ksSkipDataChange);
        if (tStocMedC && tStocMedC->Active())
        {
            TDataSet *p = tStocMedC;
            // The new state is worked out once, from the product, and given to all its articles;
            // they are not toggled one by one. A ticked product with articles at 1, 0 and 1 leaves
            // all of them at 0.
            const int32_t v = Cod(p, "Preluat") == 1 ? 0 : 1;
            Editeaza(p);
            p->FieldByName("Preluat")->SetAsInteger(v);
            p->Post();
            PeFiltru(tStocMed, "Produs = " + IntToStr(Cod(p, "Produs")),
                     [&]
                     {
                         for (tStocMed->First(); !tStocMed->Eof(); tStocMed->Next())
                         {
                             Editeaza(tStocMed);
                             tStocMed->FieldByName("Preluat")->SetAsInteger(v);
                             tStocMed->Post();
                         }
                     });
        }
        else
        {
            Editeaza(tStocMed);
            tStocMed->FieldByName("Preluat")->SetAsInteger(Cod(tStocMed, "Preluat") == 1 ? 0 : 1);
            tStocMed->Post();
        }
    }
    else if (camp == "DEN_SUBUNIT")
    {
        if (!DCSubunit->DataSet())
            DCSubunitConnect();
        TDataSet *v = DCSubunit->DataSet();
        TDataSet *d = DSStocMed->DataSet();
        // A false result leaves the row untouched. After a true one, v stands on the chosen
        // subunit, whose code and name are copied together so that they agree.
        if (!CautaView(v, GStocMed, Cod(d, "Subunitatea")))
            return;
        Editeaza(d);
        d->FieldByName("Subunitatea")->SetAsLargeInt(v->FieldByName("CodSubunit")->AsLargeInt());
        d->FieldByName("Den_Subunit")->SetAsString(v->FieldByName("Den_Subunit")->AsString());
        d->Post();
    }
}

// Copies the days of the current product row to the rows after it, down to the end; the rows above
// keep theirs. The need is worked out here because the flag keeps DSStocMedDataChange from doing
// it.
void TGenComFurn::GStocMedColumns8TitleButtonClick()
{
    if (!tStocMedC || !tStocMedC->Active())
        return;
    TDataSet *d = tStocMedC;
    gencmdf::Steag s(ksSkipDataChange);
    d->DisableControls();
    struct R
    {
        TDataSet *d;
        ~R() { d->EnableControls(); }
    } r{d};
    // Stores an edit still pending in the row, so that the days just typed are the ones read next.
    d->Post();
    const int32_t D = int32_t(Cod(d, "Zile"));
    for (d->Next(); !d->Eof(); d->Next())
    {
        Editeaza(d);
        d->FieldByName("Zile")->SetAsInteger(D);
        const double nec = Nr(d, "StocMed") * D - Nr(d, "Existent");
        d->FieldByName("Necesar")->SetAsFloat(nec);
        // Differs from NecesarZile: a need of exactly 0 also loses its tick, and a positive need
        // does not set one, so a row the buyer unticked stays unticked.
        if (nec <= 0)
        {
            d->FieldByName("Necesar")->SetAsFloat(0);
            d->FieldByName("Preluat")->SetAsInteger(0);
        }
        d->Post();
    }
}

// Gives one chosen subunit to the rows that have none. The walk starts at the first row, whichever
// row is current, and v does not move, so the filled rows get the same subunit.
void TGenComFurn::GStocMedColumns17TitleButtonClick()
{
    TColumn *col = GStocMed->GetColumnByFieldName("Den_Subunit");
    if (col && col->ReadOnly())
        return;
    if (!DCSubunit->DataSet())
        DCSubunitConnect();
    TDataSet *v = DCSubunit->DataSet();
    if (!CautaView(v, GStocMed, 0))
        return;
    TDataSet *d = DSStocMed->DataSet();
    d->DisableControls();
    struct R
    {
        TDataSet *d;
        ~R() { d->EnableControls(); }
    } r{d};
    for (d->First(); !d->Eof(); d->Next())
    {
        // A subunit already chosen is kept, and rows that may not choose one are passed over.
        if (Cod(d, "Subunitatea") != 0 || Cod(d, "CanSelectSubunit") <= 0)
            continue;
        Editeaza(d);
        d->FieldByName("Subunitatea")->SetAsLargeInt(v->FieldByName("CodSubunit")->AsLargeInt());
        d->FieldByName("Den_Subunit")->SetAsString(v->FieldByName("Den_Subunit")->AsString());
        d->Post();
    }
}

int32_t TGenComFurn::CuloareCelulaStocMed() const
{
    TDataSet *d = DSStocMed->DataSet();
    // The field is looked up before it is read because not every row set shown in this grid has
    // ZileStoc; -1 stands for a row without a mark.
    if (HM("Tip") != 3 || !d || !d->Active() || d->IsEmpty() || !d->FindField("ZileStoc"))
        return -1;
    return Cod(d, "ZileStoc") == 0 ? 8158460 : -1;
}

void TGenComFurn::StergeLiniiNecesarZero()
{
    TDataSet *a = TArt.get();
    a->SetFiltered(false);
    a->First();
    while (!a->Eof())
    {
        // Delete already brings the following row under the cursor, so Next is called only for a
        // kept row; calling it after a deletion would skip a row unchecked.
        if (gencmdf::Zero(Nr(a, "Necesar")))
            a->Delete();
        else
            a->Next();
    }
}

void TGenComFurn::PrelArtStocOptimClick()
{
    // Must precede the call below, which reads this box to choose between the firm's norms and
    // those of the working subunit.
    chkCumulat->SetChecked(false);
    PreiaDateStocMediu();
    TDataSet *d = DSStocMed->DataSet();
    if (!d || !d->Active() || d->IsEmpty())
        return;

    // PreiaDateStocMed: the stock levels read once, the subunit's or the firm's
    std::unique_ptr<TQlvDBSQLTable> niveluri;
    const int64_t sub = g_Subunitate();
    if (sub > 1)
    {
        niveluri = std::make_unique<TQlvDBSQLTable>(nullptr);
        niveluri->SetConnection(Qlv32_MainSQLConnection);
        // Rows without a warehouse hold the norms of the subunit as a whole. They are loaded once
        // and searched in memory for each article.
        niveluri->SetSQLText("select codobiect, stocmin, stocmax, stocmed from NARTOBJSUBUNIT where  \r    "
                             "(CODGEST IS NULL OR CODGEST = 0) AND Subunitate = " +
                             IntToStr(sub));
        niveluri->Open();
    }
    TDataSet *a = TArt.get();
    tStocMed->DisableControls();
    {
        struct R
        {
            TDataSet *d;
            ~R() { d->EnableControls(); }
        } r{tStocMed};
        TMemTable cauta(nullptr);
        for (tStocMed->First(); !tStocMed->Eof(); tStocMed->Next())
        {
            const int64_t obiect = Cod(tStocMed, "CodObiect");
            // A second cursor over the lines of TArt, so the search does not move the one that
            // appends. Its filter is off, so a hidden article also counts as present; an article
            // already in the need is left unchanged.
            cauta.CloneCursor(*a, true, false);
            cauta.SetFiltered(false);
            if (cauta.Locate("CodObiect", Variant(qlonglong(obiect)), {}))
                continue;
            // A missing ratio counts as 1, because the quantities below are divided by it.
            double p = Nr(tStocMed, "Paritate");
            if (gencmdf::Zero(p))
                p = 1;
            ++CodU;
            a->Append();
            a->FieldByName("CodU")->SetAsInteger(CodU);
            a->FieldByName("CodObiect")->SetAsLargeInt(obiect);
            a->FieldByName("UM")->SetAsLargeInt(Cod(tStocMed, "CodUM1"));
            // Each pair names the target field and its source. The plain field gets the quantity
            // divided by the ratio, the one ending in UMP the undivided quantity: a need of 24
            // with a ratio of 12 gives Necesar 2 and NecesarUMP 24.
            for (auto [linie, sursa] : {std::pair{"Acceptat", "StocMed"}, std::pair{"DinStoc", "Stoc"},
                                        std::pair{"StocF", "StocF"}, std::pair{"DinComenzi", "ComFurn"},
                                        std::pair{"Necesar", "Necesar"}})
            {
                a->FieldByName(linie)->SetAsFloat(Nr(tStocMed, sursa) / p);
                a->FieldByName(String(linie) + "UMP")->SetAsFloat(Nr(tStocMed, sursa));
            }
            a->FieldByName("TFurnVid")->SetAsInteger(1);
            a->FieldByName("DUM")->SetAsString(tStocMed->FieldByName("Den_Um1")->AsString());
            a->FieldByName("DENOBIECT")->SetAsString(tStocMed->FieldByName("Denumire")->AsString());
            a->FieldByName("CodExt")->SetAsString(tStocMed->FieldByName("CodExtern")->AsString());
            a->FieldByName("CodInt")->SetAsString(tStocMed->FieldByName("CodIntern")->AsString());
            a->FieldByName("Paritate")->SetAsFloat(p);
            a->FieldByName("Den_Subunit")->SetAsString(tStocMed->FieldByName("Den_Subunit")->AsString());
            a->FieldByName("Subunitatea")->SetAsLargeInt(Cod(tStocMed, "Subunitatea"));
            a->FieldByName("DenProducator")->SetAsString(tStocMed->FieldByName("Producator")->AsString());
            TDataSet *nivel = nullptr;
            if (sub <= 1)
            {
                if (KConst && KConst->SetRecordNartObj(obiect))
                    nivel = KConst->GetNArtObj();
            }
            else if (niveluri->Locate("codobiect", Variant(qlonglong(obiect)), {}))
                nivel = niveluri.get();
            // A norm that is null or absent leaves the field of the new line unset.
            if (nivel)
                for (const char *c : {"StocMin", "StocMed", "StocMax"})
                    if (TField *f = nivel->FindField(c); f && !f->IsNull())
                        a->FieldByName(c)->SetAsFloat(f->AsFloat());
            a->Post();
        }
    }
    // Runs over the whole need, so it removes the lines just added without a need and also those
    // with a zero need from before.
    StergeLiniiNecesarZero();
}
