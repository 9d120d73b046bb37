// The contract-article chooser on the sandbox: which contract lines the query offers by kind, partner, date, state
// and subunit, the quantities of rent-a-car lines, the remaining quantities, the column order the price take-over
// commands read, the generated destination lines (currency, fixed amounts, tiers, discount steps, remarks) and the
// window shown through the headless driver.
#include "documents/linesources/SelArtContract.h"

#include "assets/ParcAutoDB.h"

#include "tests/documents/linesources/LineSourcesFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "session/ConstGlobals.h"

#include <QImage>

#include <map>
#include <memory>
#include <set>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// The contract-line columns in their binding order.
const char *const kColoane[87] = {
    "NRDOC",         "DATASTART",      "DATASTOP",  "MONEDA",       "CODOBIECT",     "UMSEC",        "CANT",
    "PRELUAT",       "PRET",           "ZILEL",     "ZILEC",        "PROCDISC",      "TIPLINIE",     "DENOBIECT",
    "DENUMSEC",      "PARITATE",       "SIMBOL",    "CODCONTRACT1", "TIPDOC",        "OBS",          "PROCTVA",
    "CODTVA",        "CODACCIZE",      "CODTAXA1",  "CODTAXA2",     "GESTIMPLICITA", "CONTSERVICIU", "ARETG",
    "CERTIFICAT",    "TERMEN",         "ZILEART",   "ROTVALUTA",    "PRETMAXIMAL",   "GARANTIE",     "TERMENFIX",
    "CODCONTRACT",   "SUMAFIXA",       "DATADOC",   "TIPSERIE",     "SEL",           "LANSARE",      "ANEXA",
    "C1DATASTART",   "C1DATASTOP",     "TVA",       "VALTARGET",    "LIMITACADOU",   "CANTCADOU",    "CODCADOU",
    "CODOBIECTSEC",  "LIMITACADOUSEC", "TIPPRET",   "SEDIULIVRARE", "TIPDISCOUNT",   "TIPDISCOUNTT", "TIPDISCOUNTC",
    "TIPDISCOUNTT1", "CODCLASA",       "VALOARE",   "CODARTICOL",   "DENARTCLI",     "CODEXTCLI",    "DENCADOU",
    "DENOBIECTSEC",  "DENCLASA",       "CODINTERN", "CODEXTERN",    "TIPTARGETV",    "ADDIM",        "PU",
    "DISCTCUMULAT",  "DISCT",          "CODCENTRU", "CODAUTO",      "NRI",           "CODLOCATIE",   "NRAUTO",
    "CODBANCA",      "PROCMAJ",        "UM1",       "DENUM1",       "PARTENER",      "PRETSTANDARD", "MAJORARI",
    "GRATIE",        "REST",           "DATALIVR"};

// Runs the chooser against seeded contracts. A test opens a window with Deschide, reads the
// offered lines with Linii, marks what it takes with Ia, and then either calls
// GenereazaInregistrari directly or goes through the shown window. The generated lines land in an
// in-memory table, where they are checked by field position. The window reads its settings from
// globals, the firm's constants and the header table, so these must be set before the step that
// uses them.
class SelArtContractDb : public LineSourcesFixture
{
protected:
    void SetUp() override
    {
        LineSourcesFixture::SetUp();
        // The value -1 switches the VAT filter off. It is a global that some tests set to 9, so it
        // is reset on both sides of each test; otherwise lines with another rate would vanish from
        // the next one.
        g_ProcTVADoc = -1;
        Seed();
    }
    void TearDown() override
    {
        // The window goes first, while the connection and the tables it was given still exist.
        e.reset();
        g_ProcTVADoc = -1;
        LineSourcesFixture::TearDown();
    }

    // Contracts of January 2024 (reference date 15.01.2024), subunit 2:
    //  1: customer contract of partner 1, lines 101 (bread, 9 %), 102 (milk, own dates from March), 103 (class 50:
    //     the two coffee objects), 104 (state 1), 105 (location 7's contract 8, below)
    //  2: customer contract without partner, line 201; 3: of subunit 3, line 301; 4: type 0, line 401
    //  5: car-rental contract (type 34), line 501 by rent-a-car quantity (bax of 6), 502 not
    //  6: customer contract in EUR, bank 0, surcharge 2 %, line 601; 7: tiers, line 701; 8: location 7, line 801
    void Seed()
    {
        for (const char *s : {
                 "INSERT INTO nmonede (codmoneda, simbol, den_moneda, zecimale) VALUES (1, 'EUR', 'Euro', 2), "
                 "(2, 'USD', 'Dolar', 2)",
                 "INSERT INTO nclasea (codclasea, den_clasea) VALUES (50, 'Cafele')",
                 "UPDATE nart SET clasa = 50 WHERE codarticol = 4",
                 "UPDATE num1 SET paritate = 6 WHERE codum1 = 4",
                 "INSERT INTO contract (codcontract, tipdoc, activ, nrdoc, datadoc, datastart, datastop, partener, "
                 "subunitatea, moneda, codlocatie) VALUES "
                 "(1, 27, 1, 501, '2024-01-02', '2024-01-01', '2024-12-31', 1, 2, 0, 0), "
                 "(2, 27, 1, 502, '2024-01-02', '2024-01-01', '2024-12-31', NULL, 2, 0, 0), "
                 "(3, 27, 1, 503, '2024-01-02', '2024-01-01', '2024-12-31', 1, 3, 0, 0), "
                 "(4, 0, 1, 504, '2024-01-02', '2024-01-01', '2024-12-31', 1, 2, 0, 0), "
                 "(5, 34, 1, 505, '2024-01-02', '2024-01-01', '2024-12-31', 1, 2, 0, 0), "
                 "(7, 27, 1, 507, '2024-01-02', '2024-01-01', '2024-12-31', 2, 2, 0, 0), "
                 "(8, 27, 1, 508, '2024-01-02', '2024-01-01', '2024-12-31', 3, 2, 0, 7)",
                 "INSERT INTO contract (codcontract, tipdoc, activ, nrdoc, datadoc, datastart, datastop, partener, "
                 "subunitatea, moneda, codbanca, procmaj) VALUES "
                 "(6, 27, 1, 506, '2024-01-02', '2024-01-01', '2024-12-31', 2, 2, 1, 0, 2)",
                 "INSERT INTO contract1 (codcontract1, codcontract, codobiect, codclasa, umsec, cant, pret, datastart, "
                 "datastop, stare, tippret, addim, procdisc, sumafixa) VALUES "
                 "(101, 1, 1, 0, 1, 100, 10, NULL, NULL, 0, 0, 10, -5, 0), "
                 "(102, 1, 2, 0, 3, 50, 4, '2024-03-01', NULL, 0, 0, 0, 0, 0), "
                 "(103, 1, NULL, 50, NULL, 10, 20, NULL, NULL, 0, 0, 0, 0, 0), "
                 "(104, 1, 5, 0, 3, 10, 3, NULL, NULL, 1, 0, 0, 0, 0), "
                 "(201, 2, 1, 0, 1, 10, 9, NULL, NULL, 0, 0, 0, 0, 0), "
                 "(301, 3, 1, 0, 1, 10, 9, NULL, NULL, 0, 0, 0, 0, 0), "
                 "(401, 4, 1, 0, 1, 10, 9, NULL, NULL, 0, 0, 0, 0, 0), "
                 "(501, 5, 1, 0, 4, 60, 5, NULL, NULL, 0, 3, 0, 0, 0), "
                 "(502, 5, 2, 0, 3, 60, 5, NULL, NULL, 0, 0, 0, 0, 0), "
                 "(601, 6, 1, 0, 1, 20, 10, NULL, NULL, 0, 0, 0, 0, 0), "
                 "(801, 8, 1, 0, 1, 20, 10, NULL, NULL, 0, 0, 0, 0, 0)",
                 "INSERT INTO contract1 (codcontract1, codcontract, codobiect, umsec, cant, pret, tipdiscountc, "
                 "sumafixa) VALUES (701, 7, 1, 1, 1000, 10, 3, 0)",
                 "INSERT INTO contractc (codcontractc, codcontract1, cantmin, valdiscount) VALUES (1, 701, 100, 8), "
                 "(2, 701, 500, 6)",
                 // 12 of the 60 of line 501 accepted on an operated rent-a-car order starting in January; one of
                 // February does not count
                 "INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, partener, an, luna) VALUES "
                 "(91, 94, 1, 0, 1, 2024, 1), (92, 94, 1, 0, 1, 2024, 2)",
                 "INSERT INTO comanda1 (codcomanda1, codcomanda, codcontract1, cantacceptat) VALUES (911, 91, 501, "
                 "12), "
                 "(921, 92, 501, 30)",
                 "INSERT INTO rac_rez (codrac_rez, codcomanda, datastart) VALUES (1, 91, '2024-01-10'), "
                 "(2, 92, '2024-02-10')",
             })
            Exec(s);
    }

    void Deschide(int64_t Tip, int64_t Part, int64_t CodContr = 0, TDataSet *Master = nullptr, TDataSet *Doc = nullptr)
    {
        // The previous window is destroyed before the new one is built, so two never exist
        // together even when a test opens several in a row. The reference date is fixed at 15
        // January although the session month may differ. Without explicit tables the fixture's own
        // header and lines are used, and generated lines then add up in doc from one opening to
        // the next.
        e.reset();
        e = std::make_unique<TESelArtContract>(Tip, Part, 0, EncodeDate(2024, 1, 15), Master ? Master : master.get(),
                                               Doc ? Doc : doc.get(), CodContr);
    }
    std::multiset<int64_t> Linii()
    {
        // A multiset, because a class line appears once per object and the number of repeats is
        // part of what is tested. The walk leaves the cursor at the end, so position it again with
        // La before reading a field.
        std::multiset<int64_t> r;
        TQlvDBSQLTable *c = e->Contracte;
        for (c->First(); !c->Eof(); c->Next())
            r.insert(c->FieldByName("CodContract1")->AsLargeInt());
        return r;
    }
    bool La(int64_t Linie) { return e->Contracte->Locate("CodContract1", Variant(Linie), {}); }
    void Ia(int64_t Linie, double Preluat, int Sel = 0)
    {
        // A fatal assertion here leaves only this helper; the calling test carries on with the
        // line untaken.
        ASSERT_TRUE(La(Linie));
        // each change of the two fields posts the line (the total is recomputed)
        for (auto [camp, v] : {std::pair{"PRELUAT", Preluat}, {"SEL", double(Sel)}})
        {
            e->Contracte->Edit();
            e->Contracte->FieldByName(camp)->SetAsFloat(v);
            // Setting the field may already have posted the row through its change handler, and
            // Post is then no longer due. Edit is called again for each field for the same reason.
            if (e->Contracte->State() == dsEdit)
                e->Contracte->Post();
        }
    }
    // A table of N fields F0.. of numbers, the listed ones texts or dates.
    static std::unique_ptr<TMemTable> Tabel(int N, std::set<int> Texte = {}, std::set<int> Date = {})
    {
        // The generating code addresses destination fields by position, so only the count and the
        // types matter and the names are mere placeholders. An index listed both as text and as
        // date becomes text. Fields not listed are floating-point numbers, which also hold the
        // codes.
        auto t = std::make_unique<TMemTable>();
        for (int i = 0; i < N; ++i)
            t->FieldDefs().Add("F" + IntToStr(i),
                               Texte.count(i)  ? ftString
                               : Date.count(i) ? ftDateTime
                                               : ftFloat,
                               Texte.count(i) ? 200 : 0);
        t->CreateDataSet();
        return t;
    }
    static std::unique_ptr<TMemTable> Antet(int N, std::set<int> Texte = {}, std::set<int> Date = {})
    {
        auto t = Tabel(N, Texte, Date);
        // The header needs one current record, even an empty one, since the tests edit it in place
        // and the window reads from it.
        t->Append();
        t->Post();
        return t;
    }

    // Declared before the window, so that member destruction, which runs in reverse order, removes
    // the window first. The header has 44 fields because the highest position used is 43, the
    // document currency; left empty, it stands for a document in lei.
    std::unique_ptr<TMemTable> master = Antet(44), doc = Tabel(90, {3, 22, 46, 80, 81, 86});
    std::unique_ptr<TESelArtContract> e;
};

TEST_F(SelArtContractDb, QueryOffersTheLinesOfTheKindPartnerDateStateAndSubunit)
{
    struct Caz
    {
        const char *Nume;
        int64_t Tip, Part, CodContr;
        std::multiset<int64_t> Linii;
    };
    // Partner 99 owns no contract, so any line found with it proves that asking for a contract by
    // code bypasses the partner test. The same case brings back 102, whose own start date is later
    // than the reference date, and 104, which has state 1. The last case is empty because the seed
    // holds no supplier contract.
    const std::vector<Caz> cazuri = {
        // 102 starts in March, 104 has state 1; the class line gives one row per coffee object
        {"customer invoice of partner 1", 19, 1, 0, {101, 103, 103}},
        {"one contract asked: no partner, date, state or subunit test", 19, 99, 1, {101, 102, 103, 103, 104}},
        {"contract of another subunit asked by code", 19, 99, 3, {301}},
        {"partner 0: contracts without partner", 19, 0, 0, {201}},
        {"kinds without a contract type search type 0", 21, 1, 0, {401}},
        {"export invoices likewise", 22, 1, 0, {401}},
        {"car-rental orders: type 34 lines priced by rent-a-car quantity", 94, 1, 0, {501}},
        {"car-rental billing of a customer contract: type 27 without the price-kind test", -94, 1, 0, {101, 103, 103}},
        {"supplier documents search supplier contracts", 1, 1, 0, {}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Deschide(c.Tip, c.Part, c.CodContr);
        EXPECT_EQ(Linii(), c.Linii);
    }
    // The negative kind is only a switch: the window keeps the positive document kind but searches
    // customer contracts, type 27, where a plain 94 searches type 34.
    Deschide(-94, 1);
    EXPECT_EQ(e->FTipDoc, 94);
    EXPECT_EQ(e->FTipContr, 27);
}

TEST_F(SelArtContractDb, ContractsOfAllSubunitsForOrdersWhenTheFirmSaysSo)
{
    // The temporary table names subunit 3 while the session is in subunit 2, so the two sources of
    // the filter give different lines. With the constant set, an order finds only 301, which shows
    // that the listed subunits replace the session's own rather than being added to it.
    Exec("CALL create_qlv_temp('tmp_subunitdedicate')");
    Exec("INSERT INTO pg_temp.tmp_subunitdedicate (codsubunit) VALUES (3)");
    Deschide(18, 1);
    EXPECT_EQ(Linii(), (std::multiset<int64_t>{101, 103, 103}));
    Constanta("ContrClAllSubunit", "1");
    Deschide(18, 1);
    EXPECT_EQ(Linii(), (std::multiset<int64_t>{301}));
    // an invoice keeps to the session's subunit whatever the constant
    Deschide(19, 1);
    EXPECT_EQ(Linii(), (std::multiset<int64_t>{101, 103, 103}));
}

TEST_F(SelArtContractDb, ColumnsInTheirBindingOrderAndValues)
{
    Deschide(19, 1);
    TQlvDBSQLTable *c = e->Contracte;
    ASSERT_EQ(c->FieldCount(), 87);
    // Compared position by position, since code that binds columns by index would silently read
    // the wrong one if two were swapped. Names are upper-cased first, so entries in the expected
    // list must be in capitals.
    for (int i = 0; i < 87; ++i)
        EXPECT_EQ(UpperCase(c->Fields()[i]->FieldName()), kColoane[i]) << i;
    ASSERT_TRUE(La(101));
    EXPECT_DOUBLE_EQ(c->FieldByName("CANT")->AsFloat(), 100);
    EXPECT_DOUBLE_EQ(c->FieldByName("PRET")->AsFloat(), 10);
    // The unit price carries the line's 10 % surcharge but not its 5 % discount: 10 x 1.10 = 11,
    // where applying both would give 10.45.
    EXPECT_DOUBLE_EQ(c->FieldByName("PU")->AsFloat(), 11);
    EXPECT_DOUBLE_EQ(c->FieldByName("PROCTVA")->AsFloat(), 9);
    EXPECT_EQ(c->FieldByName("TipLinie")->AsString(), "=");
    EXPECT_EQ(c->FieldByName("DenUmSec")->AsString(), "buc");
    // the class rows take the article's main unit
    std::set<int64_t> obiecte;
    for (c->First(); !c->Eof(); c->Next())
        if (c->FieldByName("CodContract1")->AsLargeInt() == 103)
        {
            obiecte.insert(c->FieldByName("CODOBIECT")->AsLargeInt());
            EXPECT_EQ(c->FieldByName("UMSEC")->AsLargeInt(), 1);
            EXPECT_EQ(c->FieldByName("DenClasa")->AsString(), "Cafele");
        }
    EXPECT_EQ(obiecte, (std::set<int64_t>{4, 6}));
}

TEST_F(SelArtContractDb, VehicleEquivalenceColumnsOnlyWithTheFleetLoadedForCarRental)
{
    Exec("INSERT INTO nechiv (codgrupa, codobiect, ind) VALUES (3, 1, 2)");
    Deschide(94, 1);
    // First opened without the fleet module, to show that the equivalence row in the database is
    // not enough by itself to add the columns.
    EXPECT_EQ(e->Contracte->FieldCount(), 87);
    // Loading the module is what changes the query: 87 columns become 89. The two extra ones come
    // at the end, so the positions of the first 87 stay as they were.
    TQlvDBModule::AllocModule(ParcAutoDB, &TParcAutoDB::Make, a);
    Deschide(94, 1);
    EXPECT_EQ(e->Contracte->FieldCount(), 89);
    EXPECT_EQ(UpperCase(e->Contracte->Fields()[87]->FieldName()), "CODGRUPA");
    EXPECT_EQ(UpperCase(e->Contracte->Fields()[88]->FieldName()), "INDGRUPA");
    ASSERT_TRUE(La(501));
    EXPECT_EQ(e->Contracte->FieldByName("CodGrupa")->AsInteger(), 3);
    // one contract asked for: no equivalence
    Deschide(94, 1, 5);
    EXPECT_EQ(e->Contracte->FieldCount(), 87);
    Deschide(19, 1);
    EXPECT_EQ(e->Contracte->FieldCount(), 87);
    // Released until the global is empty, so that later tests again start without the fleet; a
    // module left loaded would change their column count.
    while (ParcAutoDB)
        TQlvDBModule::ReleaseModule(ParcAutoDB);
}

TEST_F(SelArtContractDb, RentACarQuantityIsWhatTheMonthLeftInTheLineUnit)
{
    Deschide(94, 1);
    ASSERT_TRUE(La(501));
    // (60 - 12 accepted in January) / a bax of 6
    EXPECT_DOUBLE_EQ(e->Contracte->FieldByName("CANT")->AsFloat(), 8);
}

TEST_F(SelArtContractDb, RestIsQuantityLessOrdersAndOperatedOutputs)
{
    // Only order 81 and output 71 may count: 100 - 80 - 30 = -10. The others each fail one
    // condition: order 82 is closed, 83 and output 72 are not operated, and 73 has another
    // document kind. Their quantities of 500 and 1000 are large enough that counting one by
    // mistake cannot go unnoticed.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, inchisa, partener, an, luna) VALUES "
         "(81, 18, 1, 0, 0, 1, 2024, 1), (82, 18, 1, 0, 1, 1, 2024, 1), (83, 18, 0, 0, 0, 1, 2024, 1)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codcontract1, restacceptat) VALUES (811, 81, 101, 80), "
         "(821, 82, 101, 1000), (831, 83, 101, 1000)");
    Exec("INSERT INTO iesiri (codies, tipdoc, operat, anulat, an, luna) VALUES (71, 19, 1, 0, 2024, 1), "
         "(72, 19, 0, 0, 2024, 1), (73, 24, 1, 0, 2024, 1)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codcontract1, cant) VALUES (711, 71, 101, 30), (721, 72, 101, 500), "
         "(731, 73, 101, 500)");
    Deschide(19, 1);
    e->InitContext();
    e->CalculeazaRest();
    ASSERT_TRUE(La(101));
    // over-consumed: shown negative and still offered
    EXPECT_DOUBLE_EQ(e->Contracte->FieldByName("REST")->AsFloat(), -10);
    ASSERT_TRUE(La(103));
    EXPECT_DOUBLE_EQ(e->Contracte->FieldByName("REST")->AsFloat(), 10);
    EXPECT_TRUE(e->Coloana("Rest")->Visible());
    // the caller may count its own unsaved lines
    e->FAjustarePreluatContract = [](TDataSet *q)
    {
        q->Edit();
        q->FieldByName("PRELUAT")->SetAsFloat(q->FieldByName("PRELUAT")->AsFloat() + 5);
        q->Post();
    };
    // The callback adds 5 to what is already taken, and the remainder falls by the same 5, from
    // -10 to -15. It runs inside this call, so it has to be assigned before.
    EXPECT_DOUBLE_EQ(e->GetRestLinieContract(101), -15);
}

TEST_F(SelArtContractDb, ForeignContractIntoLeiOutputIsConvertedAtTheSurchargedRate)
{
    Deschide(19, 2, 6);
    e->InitContext();
    // The rate row must match the contract's bank 0 and currency 1. The 2 % surcharge is applied
    // to the rate, not to the price: 4.9 x 1.02 = 4.998, and the price of 10 becomes 49.98. The
    // destination keeps the price in field 9, the quantity in 10 and the rate in 20.
    e->ManCursuri->Append();
    e->ManCursuri->FieldByName("CodBanca")->SetAsInteger(0);
    e->ManCursuri->FieldByName("CodMoneda")->SetAsInteger(1);
    e->ManCursuri->FieldByName("Curs")->SetAsFloat(4.9);
    e->ManCursuri->FieldByName("MajCurs")->SetAsFloat(2);
    e->ManCursuri->Post();
    Ia(601, 3);
    e->GenereazaInregistrari();
    ASSERT_EQ(doc->RecordCount(), 1);
    doc->First();
    EXPECT_DOUBLE_EQ(doc->Fields()[9]->AsFloat(), 49.98);
    EXPECT_DOUBLE_EQ(doc->Fields()[20]->AsFloat(), 4.998);
    EXPECT_DOUBLE_EQ(doc->Fields()[10]->AsFloat(), 3);
    EXPECT_EQ(doc->Fields()[7]->AsLargeInt(), 1);
    EXPECT_EQ(e->CodContract1, 601);
}

TEST_F(SelArtContractDb, SameCurrencyIsCopiedAtRateOneAndAnotherRefused)
{
    // Header and contract are both in currency 1, so no conversion takes place: the price stays 10
    // and the rate is 1.
    master->Edit();
    master->Fields()[43]->SetAsInteger(1);
    master->Post();
    Deschide(19, 2, 6);
    e->InitContext();
    e->FMoneda = 1;
    Ia(601, 3);
    e->GenereazaInregistrari();
    ASSERT_EQ(doc->RecordCount(), 1);
    doc->First();
    EXPECT_DOUBLE_EQ(doc->Fields()[9]->AsFloat(), 10);
    EXPECT_DOUBLE_EQ(doc->Fields()[20]->AsFloat(), 1);

    auto alt = Tabel(90, {3, 22, 46, 80, 81, 86});
    Deschide(19, 2, 6, nullptr, alt.get());
    e->InitContext();
    e->FMoneda = 2;
    // Set to OK beforehand so that the check below means something: a refusal must turn the result
    // back to none, which is what keeps a modal window open. A fresh table is used because doc
    // already holds the line generated above.
    e->SetModalResult(mrOk);
    Ia(601, 3);
    e->GenereazaInregistrari();
    EXPECT_EQ(alt->RecordCount(), 0);
    EXPECT_EQ(e->ModalResult(), mrNone);
}

TEST_F(SelArtContractDb, FixedAmountFoldedIntoThePriceOfADestinationWithoutIt)
{
    struct Caz
    {
        const char *Nume;
        double SumaFixa, Pret;
    };
    for (const Caz &c : std::vector<Caz>{{"added", 2.5, 11.5}, {"a result of 0 or below keeps the price", -20, 9}})
    {
        SCOPED_TRACE(c.Nume);
        Exec("UPDATE contract1 SET sumafixa = " + platform::FloatToSqlText(c.SumaFixa) + " WHERE codcontract1 = 201");
        auto d = Tabel(90, {3, 22, 46, 80, 81, 86});
        Deschide(19, 0, 2, nullptr, d.get());
        e->InitContext();
        Ia(201, 1);
        e->GenereazaInregistrari();
        ASSERT_EQ(d->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(d->Fields()[9]->AsFloat(), c.Pret);
    }
}

TEST_F(SelArtContractDb, TiersSplitTheTakenQuantityOverTheMonthsPriceBands)
{
    struct Caz
    {
        const char *Nume;
        double Luat; // by the month's other outputs
        std::vector<std::pair<double, double>> Linii;
    };
    // The seeded steps are 8 from quantity 100 and 6 from 500. A step starts at its own minimum,
    // so with nothing consumed only 99 units stay below the first one and 150 - 99 = 51 pass into
    // it. After 120 units the new ones are numbers 121 to 270, which all lie between 100 and 499,
    // so a single line results.
    const std::vector<Caz> cazuri = {
        {"nothing consumed: 99 at the contract price, 51 at the first step's", 0, {{99, 10}, {51, 8}}},
        {"120 taken this month: all 150 in the first step's band", 120, {{150, 8}}},
    };
    int cod = 60;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        if (c.Luat > 0)
        {
            ++cod;
            Exec("INSERT INTO iesiri (codies, tipdoc, operat, anulat, an, luna) VALUES (" + IntToStr(cod) +
                 ", 19, 1, 0, 2024, 1)");
            Exec("INSERT INTO iesiri1 (codies1, codies, codcontract1, cant) VALUES (" + IntToStr(cod * 10) + ", " +
                 IntToStr(cod) + ", 701, " + platform::FloatToSqlText(c.Luat) + ")");
        }
        auto d = Tabel(90, {3, 22, 46, 80, 81, 86});
        Deschide(19, 2, 7, nullptr, d.get());
        // These texts tell the window which document and month to measure consumption for. The
        // month is counted as year x 12 + month, here 24289, and must be January 2024 to match the
        // inserted output. Document code 0 matches none of the outputs, so all of the consumption
        // counts.
        e->sSQLData = "15.01.2024";
        e->sSQLCodIes = "0";
        e->sSQLAnLuna = IntToStr(2024 * 12 + 1);
        e->InitContext();
        Ia(701, 150);
        e->GenereazaInregistrari();
        std::vector<std::pair<double, double>> linii;
        for (d->First(); !d->Eof(); d->Next())
            linii.push_back({d->Fields()[10]->AsFloat(), d->Fields()[9]->AsFloat()});
        // Pairs are quantity, then price, and their order is checked too: the cheaper band must
        // come after the contract price.
        EXPECT_EQ(linii, c.Linii);
    }
}

TEST_F(SelArtContractDb, SelectedLineWithoutQuantityAndContractDestinationsWithSteps)
{
    // an output: quantity 0
    Deschide(19, 1, 1);
    e->InitContext();
    Ia(101, 0, 1);
    e->GenereazaInregistrari();
    ASSERT_EQ(doc->RecordCount(), 1);
    doc->First();
    EXPECT_DOUBLE_EQ(doc->Fields()[10]->AsFloat(), 0);
    // no quantity taken: not a contract the document used
    EXPECT_EQ(e->ListaContracte->Count(), 0);

    // a contract: the whole quantity, the validity clamped into the header's, the steps numbered
    Exec("UPDATE contract1 SET datastart = '2024-01-01', datastop = '2024-12-31' WHERE codcontract1 = 101");
    Exec("INSERT INTO contractt (codcontractt, codcontract1, zile, discount) VALUES (1, 101, 30, 2), (2, 101, 10, 3)");
    Exec("INSERT INTO contractc (codcontractc, codcontract1, cantmin, discount) VALUES (3, 101, 50, 1)");
    Exec("INSERT INTO contractv (codcontractv, codcontract, codcontract1, suma, discount) VALUES (4, 1, 101, 900, 1), "
         "(5, 1, 101, 100, 2)");
    auto antet = Antet(52, {}, {10, 11});
    antet->Edit();
    antet->Fields()[10]->SetAsDateTime(EncodeDate(2024, 2, 1));
    antet->Fields()[11]->SetAsDateTime(EncodeDate(2024, 6, 30));
    antet->Post();
    auto linii = Tabel(70, {10, 13, 22, 56, 57, 58, 63, 64, 65, 66}, {11, 12});
    linii->AfterInsert = [](TDataSet *d) { d->Fields()[0]->SetAsInteger(-7); };
    Deschide(27, 1, 1, antet.get(), linii.get());
    e->InitContext();
    Ia(101, 0, 1);
    e->GenereazaInregistrari();
    ASSERT_EQ(linii->RecordCount(), 1);
    linii->First();
    // A contract destination takes all 100 units although only the mark was set; the output above,
    // marked the same way, got 0.
    EXPECT_DOUBLE_EQ(linii->Fields()[4]->AsFloat(), 100);
    EXPECT_EQ(linii->Fields()[11]->AsDateTime(), EncodeDate(2024, 2, 1));
    EXPECT_EQ(linii->Fields()[12]->AsDateTime(), EncodeDate(2024, 6, 30));
    EXPECT_EQ(linii->Fields()[33]->AsLargeInt(), 101);
    const TQlvSQLRows t = Run("SELECT codcontract1, zile, indexlocal FROM tmp_contractt ORDER BY indexlocal");
    ASSERT_EQ(t.RowCount(), 2);
    // The step of 10 days comes first although it was inserted second, since numbering follows the
    // days. The steps by amount are numbered by amount in the same way, so 100 gets number 1
    // before 900.
    EXPECT_EQ(t.AsString(0, 0), "-7");
    EXPECT_EQ(t.AsString(0, 1), "10");
    EXPECT_EQ(t.AsString(0, 2), "1");
    EXPECT_EQ(t.AsString(1, 1), "30");
    const TQlvSQLRows v = Run("SELECT codcontract, codcontract1, suma, indexlocal FROM tmp_contractv ORDER BY suma");
    ASSERT_EQ(v.RowCount(), 2);
    EXPECT_EQ(v.AsString(0, 0), "-7");
    EXPECT_EQ(v.AsString(0, 1), "-7");
    EXPECT_EQ(v.AsString(0, 3), "1");
    EXPECT_EQ(Run("SELECT indexlocal FROM tmp_contractc").AsString(0, 0), "1");
}

TEST_F(SelArtContractDb, EachContractListedAndRemarkedOnce)
{
    Constanta("PrelObsContract", "1");
    auto antet = Antet(20, {13});
    auto linii = Tabel(96, {15, 54, 64, 65, 73}, {11});
    Deschide(18, 1, 0, antet.get(), linii.get());
    e->InitContext();
    Ia(101, 2);
    // Walked by hand, because locating by the line code would reach only one of the two rows that
    // share 103.
    for (e->Contracte->First(); !e->Contracte->Eof(); e->Contracte->Next())
        if (e->Contracte->FieldByName("CodContract1")->AsLargeInt() == 103)
        {
            e->Contracte->Edit();
            e->Contracte->FieldByName("PRELUAT")->SetAsFloat(1);
        }
    e->GenereazaInregistrari();
    // Three lines come from the same contract, yet the contract appears once in the list and its
    // reference once in the header's remarks.
    EXPECT_EQ(linii->RecordCount(), 3);
    ASSERT_EQ(e->ListaContracte->Count(), 1);
    EXPECT_EQ((*e->ListaContracte)[0], "1");
    const String obs = antet->Fields()[13]->AsString();
    // The date can be read from whichever row is current, as every offered row belongs to contract
    // 1. Taking it as text from the field keeps the comparison independent of the date format.
    const String ref = "Contr.501/" + e->Contracte->FieldByName("DataDoc")->AsString() + ";";
    EXPECT_EQ(obs, ref);
    EXPECT_EQ(e->CodContract1, 101);
}

TEST_F(SelArtContractDb, DialogFiltersVatAndLocationAndTotalsTheTakeAll)
{
    Harness h;
    g_ProcTVADoc = 9;
    Deschide(19, 1);
    e->InitContext();
    // The checks inside the callback run while the window is open, and the callback must also
    // close it, here with Cancel, or ShowModal would not return.
    h.ExpectModal(
        [&](TCustomForm &)
        {
            // only the 9 % line
            EXPECT_EQ(Linii(), (std::multiset<int64_t>{101}));
            EXPECT_FALSE(e->GCursuri->Visible());
            EXPECT_FALSE(e->Coloana("DenClasa")->Visible());
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(e.get()), String(TESTS_FIXTURES) + "/SelArtContract19.png", &why))
                << why.toStdString();
            e->gContracteColCantTitleButtonClick();
            h.Click(e->QlvTouchButton2);
        });
    EXPECT_EQ(e->ShowModal(), mrCancel);
    EXPECT_FALSE(e->ArticoleGenerate);
    // 100 x 10 x 1.10 x 0.95
    EXPECT_EQ(e->PTotal->Caption(), "1.045");

    // without the VAT filter every line counts; the class line once per object of its articles
    g_ProcTVADoc = -1;
    Deschide(19, 1);
    e->gContracteColCantTitleButtonClick();
    const TQlvSQLRows t = Run(
        "SELECT SUM(c1.cant * c1.pret * (1 + COALESCE(c1.addim, 0) / 100) * (1 + COALESCE(c1.procdisc, 0) / 100) * "
        "CASE WHEN COALESCE(c1.codclasa, 0) > 0 THEN (SELECT COUNT(*) FROM nartobj o JOIN nart a ON a.codarticol = "
        "o.codarticol WHERE a.clasa = c1.codclasa) ELSE 1 END) FROM contract1 c1 WHERE c1.codcontract1 IN (101, 103)");
    EXPECT_EQ(e->PTotal->Caption(), FormatFloat("#,##0.##", t.AsFloat(0, 0)));
    for (e->Contracte->First(); !e->Contracte->Eof(); e->Contracte->Next())
        EXPECT_DOUBLE_EQ(e->Contracte->FieldByName("PRELUAT")->AsFloat(), e->Contracte->FieldByName("CANT")->AsFloat());

    // the location filter keeps the contracts without a location and those of the chosen one
    g_ProcTVADoc = -1;
    // Posting the chosen location is what applies the filter, so Linii can be read straight after
    // it.
    auto sediu = [&](int64_t Cod)
    {
        e->FiltruSediu->Edit();
        e->FiltruSediu->FieldByName("CodLocatie")->SetAsLargeInt(Cod);
        e->FiltruSediu->Post();
    };
    Deschide(19, 3);
    e->RLocatii->SetItemIndex(1);
    sediu(7);
    EXPECT_EQ(Linii(), (std::multiset<int64_t>{801}));
    sediu(5);
    EXPECT_EQ(Linii(), (std::multiset<int64_t>{}));
    e->RLocatii->SetItemIndex(0);
    // Changing the index in code is followed by an explicit call of the click handler, which drops
    // the filter, so that 801 returns although location 5 is still chosen.
    e->RLocatiiClick();
    EXPECT_EQ(Linii(), (std::multiset<int64_t>{801}));
    // Location 0 means the contract has none, so the same line that was hidden under location 5 is
    // now offered there.
    Exec("UPDATE contract SET codlocatie = 0 WHERE codcontract = 8");
    Deschide(19, 3);
    e->RLocatii->SetItemIndex(1);
    sediu(5);
    EXPECT_EQ(Linii(), (std::multiset<int64_t>{801}));
}

TEST_F(SelArtContractDb, ContractDestinationsShowNoLocationIgnoreTheVatAndTakeWholeLines)
{
    Harness h;
    g_ProcTVADoc = 9;
    auto antet = Antet(52, {}, {10, 11});
    antet->Edit();
    antet->Fields()[49]->SetAsInteger(1);
    antet->Post();
    auto linii = Tabel(70, {10, 13, 22, 56, 57, 58, 63, 64, 65, 66}, {11, 12});
    Deschide(27, 1, 0, antet.get(), linii.get());
    e->InitContext();
    h.ExpectModal(
        [&](TCustomForm &)
        {
            EXPECT_FALSE(e->RLocatii->Visible());
            EXPECT_EQ(Linii(), (std::multiset<int64_t>{101, 103, 103}));
            // a contract by article classes: the class column instead of the article
            EXPECT_FALSE(e->Coloana("DenObiect")->Visible());
            EXPECT_TRUE(e->Coloana("DenClasa")->Visible());
            EXPECT_FALSE(e->Coloana("Preluat")->Visible());
            EXPECT_TRUE(e->Coloana("Sel")->Visible());
            // The same title click marks the lines instead of filling in quantities, in keeping
            // with the hidden quantity column.
            e->gContracteColCantTitleButtonClick();
            for (e->Contracte->First(); !e->Contracte->Eof(); e->Contracte->Next())
                EXPECT_EQ(e->Contracte->FieldByName("SEL")->AsInteger(), 1);
            h.Click(e->QlvTouchButton2);
        });
    EXPECT_EQ(e->ShowModal(), mrCancel);
}

TEST_F(SelArtContractDb, RateGridOnlyForForeignLinesIntoALeiDocumentAndZeroRateReadAsOne)
{
    Harness h;
    Deschide(19, 2, 6);
    e->InitContext();
    h.ExpectModal(
        [&](TCustomForm &)
        {
            EXPECT_TRUE(e->GCursuri->Visible());
            // One row, for the single foreign currency offered. The surcharge of 2 comes from the
            // contract itself, and a missing rate is read as 1 so that a conversion cannot
            // multiply prices by zero.
            ASSERT_EQ(e->ManCursuri->RecordCount(), 1);
            e->ManCursuri->First();
            // no rate on the server for the day
            EXPECT_DOUBLE_EQ(e->ManCursuri->FieldByName("Curs")->AsFloat(), 1);
            EXPECT_DOUBLE_EQ(e->ManCursuri->FieldByName("MajCurs")->AsFloat(), 2);
            h.Click(e->QlvTouchButton2);
        });
    EXPECT_EQ(e->ShowModal(), mrCancel);
    // With the header in the contract's own currency there is nothing to convert, and the rate
    // grid stays hidden.
    master->Edit();
    master->Fields()[43]->SetAsInteger(1);
    master->Post();
    Deschide(19, 2, 6);
    e->InitContext();
    h.ExpectModal(
        [&](TCustomForm &)
        {
            EXPECT_FALSE(e->GCursuri->Visible());
            h.Click(e->QlvTouchButton2);
        });
    EXPECT_EQ(e->ShowModal(), mrCancel);
}

TEST_F(SelArtContractDb, CurrencyConflictKeepsTheWindowOpenAndNoContractsShowNothing)
{
    Harness h;
    // The document is in currency 2 and the contract in 1, so OK must be refused. The window then
    // has to be left with Cancel, which is the result checked after it closes.
    master->Edit();
    master->Fields()[43]->SetAsInteger(2);
    master->Post();
    Deschide(19, 2, 6);
    h.ExpectModal(
        [&](TCustomForm &)
        {
            Ia(601, 3);
            h.Click(e->QlvTouchButton3);
            EXPECT_EQ(doc->RecordCount(), 0);
            EXPECT_TRUE(e->Visible());
            EXPECT_FALSE(e->ArticoleGenerate);
            h.Click(e->QlvTouchButton2);
        });
    e->DoSelectArtContr();
    EXPECT_EQ(e->ModalResult(), mrCancel);
    EXPECT_EQ(doc->RecordCount(), 0);

    // a partner without contract lines: no window, nothing generated
    Deschide(19, 99);
    e->DoSelectArtContr();
    EXPECT_FALSE(e->ArticoleGenerate);
    EXPECT_EQ(doc->RecordCount(), 0);
}

TEST_F(SelArtContractDb, OkGeneratesTheTakenLines)
{
    Harness h;
    Deschide(19, 1, 1);
    h.ExpectModal(
        [&](TCustomForm &)
        {
            Ia(101, 5);
            h.Click(e->QlvTouchButton3);
        });
    // Goes the whole way from window to OK to generation, where the other successful cases call
    // the generator directly. The flag tells the caller that lines were added.
    e->DoSelectArtContr();
    EXPECT_TRUE(e->ArticoleGenerate);
    ASSERT_EQ(doc->RecordCount(), 1);
    doc->First();
    EXPECT_DOUBLE_EQ(doc->Fields()[10]->AsFloat(), 5);
    EXPECT_EQ(doc->Fields()[80]->AsString(), "Paine 500g") << "the output line's name column";
    EXPECT_EQ(doc->Fields()[3]->AsString(), "=");
}

TEST_F(SelArtContractDb, FixedTermOfferedAfterTheQuantityForCustomerContracts)
{
    // Four deadlines are stored but one has no date, and only the three dated ones may be offered.
    Exec("INSERT INTO contractt (codcontractt, codcontract1, termenfix) VALUES (11, 101, '2024-03-01'), "
         "(12, 101, '2024-02-01'), (13, 101, '2024-04-01'), (14, 101, NULL)");
    Deschide(19, 1);
    e->InitContext();
    std::vector<String> ordine;
    std::vector<String> termene;
    // Both callbacks stand in for the dialogs and log their name, so the log shows the order of
    // the calls. The quantity callback leaves the row in edit, and the value 4 must survive the
    // choice of the deadline that follows.
    e->OnCantitate = [&]
    {
        ordine.push_back("cantitate");
        e->Contracte->Edit();
        e->Contracte->FieldByName("PRELUAT")->SetAsFloat(4);
        return 1;
    };
    e->OnTermenFix = [&](TStringList *t)
    {
        ordine.push_back("termen");
        for (int i = 0; i < t->Count(); ++i)
            termene.push_back((*t)[i]);
        // The answer is a zero-based position, so 1 picks the second offered deadline, which the
        // field must then hold.
        return 1;
    };
    ASSERT_TRUE(La(101));
    e->Coloana("Preluat")->SetReadOnly(true);
    uint16_t k = VK_RETURN;
    e->gContracteKeyDown(k);
    EXPECT_EQ(ordine, (std::vector<String>{"cantitate", "termen"}));
    ASSERT_EQ(termene.size(), 3u);
    EXPECT_EQ(e->Contracte->FieldByName("TERMENFIX")->AsString(), termene[1]);
    EXPECT_DOUBLE_EQ(e->Contracte->FieldByName("PRELUAT")->AsFloat(), 4);
    EXPECT_EQ(e->Contracte->FieldByName("ZileC")->AsInteger(), 0);

    // a supplier contract: no fixed-term list after the quantity
    Exec(
        "INSERT INTO contract (codcontract, tipdoc, activ, nrdoc, datadoc, datastart, datastop, partener, subunitatea, "
        "moneda) VALUES (9, 10, 1, 509, '2024-01-02', '2024-01-01', '2024-12-31', 2, 2, 0)");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, umsec, cant, pret) VALUES (901, 9, 1, 1, 5, 2)");
    // The supplier line does have a deadline, so an empty list cannot be the reason why the second
    // callback is not called.
    Exec("INSERT INTO contractt (codcontractt, codcontract1, termenfix) VALUES (21, 901, '2024-03-01')");
    Deschide(1, 2);
    e->InitContext();
    ordine.clear();
    e->OnCantitate = [&]
    {
        ordine.push_back("cantitate");
        return 2;
    };
    e->OnTermenFix = [&](TStringList *)
    {
        ordine.push_back("termen");
        return -1;
    };
    ASSERT_TRUE(La(901));
    e->Coloana("Preluat")->SetReadOnly(true);
    e->gContracteKeyDown(k);
    EXPECT_EQ(ordine, (std::vector<String>{"cantitate"}));
}
} // namespace
