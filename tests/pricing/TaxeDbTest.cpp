// The billed tax lines of a document over a sandbox firm: the partner restriction, rebuilding, per-line and
// gathered taxes, the ways a tax is computed, the purchase base limits, the discounts set aside and what a failure
// leaves; and the taxes card's save rules.
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/PanouLunar.h"
#include "pricing/NTaxeDB.h"
#include "pricing/TaxeFrm.h"

#include "documents/DocArticole.h"
#include "documents/JurnDocs.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/ModuleFixture.h"
#include "tests/pricing/LunaLucruFixture.h"
#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <QImage>

#include <memory>
#include <set>
#include <vector>

// Runs the tax calculation on a document held in memory and the rules of the taxes card on a
// sandbox database. The Taxe fixture stores articles, taxes and accounts with codes from 97001 up,
// and describes the document's columns to the engine. Fill writes the lines, AdaugaTaxeAccize
// changes the same table in place, and Randuri reads it back in display order. TaxeCard adds the
// card's module and a browse list on top; its tests call the validation directly or work through
// the form. The working month, June 2024 unless a test changes it, decides which monthly
// description of a tax applies.
FORMS_TEST_ENVIRONMENT;

namespace
{
// Column positions of the document table. They must follow the order of the names in SetUp,
// because the fields are created in that order and then reached by number; cNrCol is the count.
enum Col
{
    cCod,
    cTip,
    cObiect,
    cDen,
    cCant,
    cPU,
    cUMSec,
    cDenUM,
    cParitate,
    cProcTVA,
    cCodTVA,
    cTaxa,
    cContServ,
    cSimbol,
    cIndex,
    cNrCol
};

// One document line as the cases write it: "=" is an article, "S" a service, "G" and "T" are
// discounts. The last field is 1 on a line that an earlier tax run produced.
struct Linie
{
    int cod;
    const char *tip;
    int obiect;
    double cant, pu;
    int taxa = 0;
};

class Taxe : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        Exec("INSERT INTO ntva (codtva, denumire, procent) VALUES (97019, 'TVA 19', 19)");
        Exec("INSERT INTO num (codum, den_um) VALUES (97001, 'buc')");
        Exec("INSERT INTO num1 (codum1, codum, den_um1, zecimale, secundara) VALUES (97001, 97001, 'buc', 2, 0)");
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (97704, '704', 1), (97705, '708', 1)");
        // two billing services, goods carrying the taxes in their card or their month
        Exec("INSERT INTO nart (codarticol, den_articol, codum, codtva, contserviciu) VALUES "
             "(97100, 'Taxa mediu', 97001, 97019, 97704), (97101, 'Timbru', 97001, 97019, 97705), "
             "(97001, 'Vopsea', 97001, 97019, NULL), (97002, 'Lac', 97001, 97019, NULL)");
        // The mass of 2.5 for the paint is what the tax by weight multiplies with; the billing
        // services weigh nothing.
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, masa) VALUES (97110, 97100, 'Taxa mediu', 0), "
             "(97111, 97101, 'Timbru', 0), (97011, 97001, 'Vopsea alba', 2.5), (97012, 97002, 'Lac', 1)");
        // The monthly record links an article to its taxes: the paint carries both, the varnish
        // only the stamp. Both records are valid from January 2024, so they cover the working
        // month.
        Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart, codtaxa1, codtaxa2) VALUES "
             "(97001, 97001, 97019, 2024, 1, 97501, 97502), (97002, 97002, 97019, 2024, 1, 97502, NULL)");
        // The last column separates the two ways of billing: 0 puts the tax under its article, 1
        // gathers it on one line for the whole document.
        Exec("INSERT INTO ntaxe (codtaxa, den_taxa, tippart, centralizat) VALUES (97501, 'Mediu', 0, 0), "
             "(97502, 'Timbru', 0, 1)");
        // 19% of the price with VAT inside, billed on both sides; the stamp 10% of the price, gathered
        Taxa(97501, 1, 19, true, 97110);
        // Applied as 10% of the value and not billed on purchases, unlike the tax before it.
        Taxa(97502, 2, 10, false, 97111);
        Constante();
        const char *names[] = {"CodLinie", "TipLinie", "CodObiect", "DenObiect",      "Cant",
                               "PU",       "UMSec",    "DenUM",     "Paritate",       "ProcTVA",
                               "CodTVA",   "Taxa",     "CONTSERV",  "SimbolContServ", "IndexLocal"};
        for (int i = 0; i < cNrCol; ++i)
        {
            // Columns not listed as text or real become large integers, so a new column of another
            // type has to be added to one of these two tests.
            const bool text = i == cTip || i == cDen || i == cDenUM || i == cSimbol;
            const bool real = i == cCant || i == cPU || i == cParitate || i == cProcTVA;
            lines.FieldDefs().Add(names[i], text ? ftString : real ? ftFloat : ftLargeint, text ? 100 : 0);
        }
        lines.CreateDataSet();
        // The engine knows the document only through this pointer and the positions below.
        // IndexLocal is not among them; Randuri uses it to sort.
        eng.DocTable = &lines;
        eng.fld_CodLinie = cCod;
        eng.fld_TipLinie = cTip;
        eng.fld_Obiect = cObiect;
        eng.fld_DenObiect = cDen;
        eng.fld_Cant = cCant;
        eng.fld_Pret = cPU;
        eng.fld_UMSec = cUMSec;
        eng.fld_DenUM = cDenUM;
        eng.fld_Paritate = cParitate;
        eng.fld_ProcTVA = cProcTVA;
        eng.fld_CodTVA = cCodTVA;
        eng.fld_Taxa = cTaxa;
        eng.fld_ContServ = cContServ;
        eng.fld_SimbolContServ = cSimbol;
    }
    // Writes a billed description valid from January 2024. The tax code is also the row's key, so
    // a second call for the same tax needs the first row deleted. The arguments have to follow the
    // numbers of the placeholders, since each call to arg fills the lowest one left.
    void Taxa(int cod, int laCeAplic, double valoare, bool laAchizitie, int serviciu, double bazaMax = 0)
    {
        Exec(QString("INSERT INTO ntaxe1 (codntaxe1, codtaxa, valoare, laceaplic, facturabil, jachiz, jvanz, "
                     "codservfact, bazamax, anstart, lunastart) VALUES (%1, %1, %2, %3, 1, %4, 1, %5, %6, 2024, 1)")
                 .arg(cod)
                 .arg(valoare)
                 .arg(laCeAplic)
                 .arg(laAchizitie ? 1 : 0)
                 .arg(serviciu)
                 .arg(bazaMax));
    }
    // Replaces the whole document. Names, VAT and service accounts are left empty, so a value
    // found there later was written by the tax calculation.
    void Fill(const std::vector<Linie> &ls)
    {
        lines.EmptyDataSet();
        int index = 0;
        for (const Linie &l : ls)
        {
            lines.Append();
            lines.Fields(cCod)->SetAsInteger(l.cod);
            lines.Fields(cTip)->SetAsString(l.tip);
            lines.Fields(cObiect)->SetAsInteger(l.obiect);
            lines.Fields(cCant)->SetAsFloat(l.cant);
            lines.Fields(cPU)->SetAsFloat(l.pu);
            lines.Fields(cParitate)->SetAsFloat(1);
            lines.Fields(cTaxa)->SetAsInteger(l.taxa);
            // Numbers the lines from 1 in the order given, which is the order Randuri reads them
            // back in.
            lines.Fields(cIndex)->SetAsInteger(++index);
            lines.Post();
        }
    }
    struct Rand
    {
        String tip;
        int64_t obiect;
        double cant, pu;
        int taxa;
    };
    // Copies the lines out in their display order, so the checks do not depend on where the cursor
    // stands. The index is removed afterwards and the next calculation gets the table unsorted, as
    // Fill left it.
    std::vector<Rand> Randuri()
    {
        std::vector<Rand> r;
        lines.SetIndexFieldNames("IndexLocal");
        for (lines.First(); !lines.Eof(); lines.Next())
            r.push_back({lines.Fields(cTip)->AsString(), lines.Fields(cObiect)->AsLargeInt(),
                         lines.Fields(cCant)->AsFloat(), lines.Fields(cPU)->AsFloat(),
                         lines.Fields(cTaxa)->AsInteger()});
        lines.SetIndexFieldNames(String());
        return r;
    }

    // The engine holds a pointer to this table; declared first, the table is destroyed last.
    TMemTable lines;
    TDocArticole eng;
};

// Setting the working month, as the log-on does, builds the session's taxes of that month: each tax's record valid in
// it, read by the postings at the columns of the monthly records (accounts at 4 and 5).
TEST_F(Taxe, SettingTheWorkingMonthBuildsItsTaxesWithTheAccountsWhereThePostingsReadThem)
{
    // The January description gets both accounts, while the one added next, valid from August, has
    // only the first. A wrong choice of month therefore shows in the value and in both accounts.
    Exec("UPDATE ntaxe1 SET codcont = 97704, codcontchelt = 97705 WHERE codtaxa = 97501");
    Exec("INSERT INTO ntaxe1 (codntaxe1, codtaxa, valoare, laceaplic, codcont, anstart, lunastart) "
         "VALUES (97601, 97501, 7, 1, 97705, 2024, 8)");
    struct Caz
    {
        int luna;
        double valoare;
        int64_t cont, contChelt;
    };
    // August takes the description that starts then, and June falls back to the one from January.
    // Going back in time also proves that the taxes are built again after the reset. The missing
    // expense account reads as 0.
    for (const Caz &c : {Caz{8, 7, 97705, 0}, Caz{6, 19, 97704, 97705}})
    {
        g_AnLuna->SetLucru({2024, c.luna});
        // Drops the set built for the previous month, so the next call has to build it for the new
        // one.
        k->ResetNTaxeLuna();
        TDataSet *t = k->GetNTaxeLuna();
        // The set is keyed by tax code. The accounts are then read by position, not by name, since
        // that is how the postings find them.
        ASSERT_TRUE(t->FindKey({Variant(97501LL)})) << c.luna;
        EXPECT_DOUBLE_EQ(t->Fields(2)->AsFloat(), c.valoare) << c.luna;
        EXPECT_EQ(t->Fields(4)->AsLargeInt(), c.cont) << c.luna;
        EXPECT_EQ(t->Fields(5)->AsLargeInt(), c.contChelt) << c.luna;
        EXPECT_EQ(t->FieldByName("DEN_TAXA")->AsString(), "Mediu") << c.luna;
        EXPECT_TRUE(t->FindKey({Variant(97502LL)})) << "every tax of the month, " << c.luna;
    }
}

TEST_F(Taxe, TheFiscalCodeDecidesWhichPartnersTaxesApply)
{
    // RO anywhere in the code, in either case, or digits alone means a domestic partner, who gets
    // the taxes of types 0 and 1. Another country prefix gives types 0 and 2, and "?" adds no
    // condition, so every tax applies.
    const std::pair<const char *, const char *> cazuri[] = {{"RO123", " and coalesce(nt.tippart, 0) in (0, 1) "},
                                                            {"xro9", " and coalesce(nt.tippart, 0) in (0, 1) "},
                                                            {"1234", " and coalesce(nt.tippart, 0) in (0, 1) "},
                                                            {"DE811", " and coalesce(nt.tippart, 0) in (0, 2) "},
                                                            {"?", ""},
                                                            {"", ""}};
    for (const auto &[cod, cond] : cazuri)
        EXPECT_EQ(ConditiePartenerTaxe(cod), String(cond)) << cod;

    // a tax kept to foreign partners
    Exec("UPDATE ntaxe SET tippart = 2 WHERE codtaxa = 97501");
    for (const auto &[cod, cuTaxa] : {std::pair<const char *, bool>{"RO1", false}, {"DE1", true}, {"?", true}})
    {
        SCOPED_TRACE(cod);
        // Only the paint carries the restricted tax. The varnish stands first, so the search below
        // goes through the whole document and not to a fixed position.
        Fill({{1, "=", 97012, 1, 50}, {2, "=", 97011, 1, 119}});
        AdaugaTaxeAccize(cod, 2, 1, &lines, &eng, 0);
        bool mediu = false;
        for (const Rand &r : Randuri())
            mediu = mediu || r.obiect == 97110;
        EXPECT_EQ(mediu, cuTaxa);
    }
}

TEST_F(Taxe, LinesAfterTheirArticleGatheredAtTheEndAndRunningTwiceKeepsOneSet)
{
    // 2 x 59.5 = 119 of paint (both taxes), 3 x 10 of varnish (the gathered stamp), a discount on each block
    Fill({{1, "=", 97011, 2, 59.5}, {2, "G", 0, -5, 0}, {3, "=", 97012, 3, 10}, {4, "T", 0, -2, 0}});
    // The second run starts from a document that already holds the tax lines of the first. The
    // same six lines must come out, so the old ones have to be removed before new ones are added.
    for (int rulare = 1; rulare <= 2; ++rulare)
    {
        SCOPED_TRACE(rulare);
        AdaugaTaxeAccize("RO1", 2, 4.97, &lines, &eng, 0);
        const std::vector<Rand> r = Randuri();
        // Stops here on a wrong count, since the checks below reach the lines by index.
        ASSERT_EQ(r.size(), 6u);
        EXPECT_EQ(r[0].obiect, 97011);
        // 19 x% / (100 + x%) of the paint's value: the coefficient as quantity, the taxed value as price
        EXPECT_EQ(r[1].obiect, 97110);
        EXPECT_EQ(r[1].tip, "S");
        // 19 / 119 is 0.1597, which the line carries rounded to 0.16; times 119 that bills 19.04.
        EXPECT_NEAR(r[1].cant, 0.16, 1e-9);
        EXPECT_NEAR(r[1].pu, 119, 1e-9);
        EXPECT_EQ(r[1].taxa, 1);
        // The discount keeps its amount and follows the tax line, so the tax has been inserted
        // between the article and its discount.
        EXPECT_EQ(r[2].tip, "G");
        EXPECT_EQ(r[2].cant, -5);
        EXPECT_EQ(r[3].obiect, 97012);
        // Nothing was inserted after the varnish, because its only tax is gathered at the end,
        // after this discount.
        EXPECT_EQ(r[4].tip, "T");
        EXPECT_EQ(r[4].cant, -2);
        // the stamp of both articles on one line: 10% of 119 + 30
        EXPECT_EQ(r[5].obiect, 97111);
        EXPECT_NEAR(r[5].cant, 0.1, 1e-9);
        // 2 x 59.5 + 3 x 10 = 149, the value before the discounts of 5 and 2.
        EXPECT_NEAR(r[5].pu, 149, 1e-9);
    }
    // Moves to the mediu line to check what was filled in from the service article: its account
    // with the symbol, its unit and its VAT.
    lines.Locate("CodObiect", Variant(97110LL), {});
    EXPECT_EQ(lines.Fields(cContServ)->AsLargeInt(), 97704);
    EXPECT_EQ(lines.Fields(cSimbol)->AsString(), "704");
    EXPECT_EQ(lines.Fields(cDenUM)->AsString(), "buc");
    EXPECT_EQ(lines.Fields(cCodTVA)->AsLargeInt(), 97019);
    EXPECT_EQ(lines.Fields(cProcTVA)->AsFloat(), 19);
}

TEST_F(Taxe, FixedSumsAndThePurchaseLimits)
{
    // With gathering switched off, the tax line comes right after its article.
    Exec("UPDATE ntaxe SET centralizat = 0");
    // The document is 4 pieces at 125, worth 500. A sum per unit gives 4 x 0.5, and a sum per
    // kilogram gives 4 x 2.5 = 10 at 2. A percentage goes on the line as 0.1 with the base as
    // price: a purchase (type 1) is cut to the maximum of 100, while a sale (type 2) keeps the
    // full 500.
    struct Caz
    {
        const char *nume;
        int laCeAplic;
        double valoare, bazaMax;
        int tip;
        double cant, pu; // of the tax line
    } cazuri[] = {
        {"pe UM", 3, 0.5, 0, 2, 4, 0.5},
        {"pe kg", 4, 2, 0, 2, 10, 2}, // 4 pieces of 2.5 kg
        {"baza maxima la achizitie", 2, 10, 100, 1, 0.1, 100},
        {"baza maxima ignorata la vanzare", 2, 10, 100, 2, 0.1, 500},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The previous case left a description with the same key, and Taxa inserts it again below.
        Exec("DELETE FROM ntaxe1");
        // Leaves the paint with one tax, so exactly two lines are expected.
        Exec("UPDATE nart1 SET codtaxa2 = NULL");
        Taxa(97501, c.laCeAplic, c.valoare, true, 97110, c.bazaMax);
        Fill({{1, "=", 97011, 4, 125}});
        AdaugaTaxeAccize("RO1", c.tip, 1, &lines, &eng, 0);
        const std::vector<Rand> r = Randuri();
        ASSERT_EQ(r.size(), 2u);
        EXPECT_NEAR(r[1].cant, c.cant, 1e-9);
        EXPECT_NEAR(r[1].pu, c.pu, 1e-9);
    }
}

TEST_F(Taxe, AFailureLeavesTheDocumentAsItWas)
{
    // The second line looks like the result of an earlier run, with a price of 7 that a new
    // calculation would not give. Finding it again shows that the old tax lines are not lost when
    // the new ones cannot be computed.
    Fill({{1, "=", 97011, 2, 59.5}, {2, "S", 97110, 1, 7, 1}, {3, "G", 0, -5, 0}});
    // the server cannot compute: its input table is gone
    Exec("DROP TABLE pg_temp.tmp_taxe_accize");
    // Only the fact that the call fails is checked, not the type of the exception, because the
    // error comes from the database.
    EXPECT_ANY_THROW(AdaugaTaxeAccize("RO1", 2, 1, &lines, &eng, 0));
    const std::vector<Rand> r = Randuri();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].obiect, 97110);
    EXPECT_EQ(r[1].pu, 7);
    EXPECT_EQ(r[2].cant, -5);

    // nor can the input be written
    Exec("DROP TABLE pg_temp.tmp_obiecte_facturate");
    // Fails one step earlier than before, while the lines are being sent, and the document must be
    // just as complete afterwards.
    EXPECT_ANY_THROW(AdaugaTaxeAccize("RO1", 2, 1, &lines, &eng, 0));
    EXPECT_EQ(Randuri().size(), 3u);
    EXPECT_EQ(Randuri()[2].cant, -5);
    // A transaction left open would catch whatever the user does next on this connection.
    EXPECT_FALSE(conn->InTransaction());
}

// ---- the taxes card ----

// The search windows, and every right while a lookup of the card searches (the sandbox's user 1 has none of the articles).
struct Drepturi
{
    // The old user code is saved before it is replaced by 0. The search windows stay installed
    // after the guard is gone; only the user is put back.
    Drepturi() : vechi(QLVDB_UserCode)
    {
        QLVDB_UserCode = 0;
        QlvSearchFormsInstall();
    }
    // Runs also when a failed ASSERT leaves the test early, so the next test does not inherit the
    // changed user.
    ~Drepturi() { QLVDB_UserCode = vechi; }
    int64_t vechi;
};

class TaxeCard : public Taxe
{
protected:
    // The module works on the connection and the rows prepared by the base fixture, so that one is
    // set up first.
    void SetUp() override
    {
        Taxe::SetUp();
        m = new TDBTaxe(nullptr, conn);
        // Lists every tax; the tests that need one saved tax replace it with a list of that tax
        // alone.
        list = std::make_unique<BrowseList>(conn, "SELECT codtaxa FROM ntaxe ORDER BY codtaxa", "PKG_NOMTAXE");
        m->TaxeTable->SetConnection(conn);
        m->TaxeTable->SetCurrentView(list.get());
    }
    // Undoes SetUp backwards: the table lets go of the list, then the module and the list are
    // deleted, and the connection they use goes last.
    void TearDown() override
    {
        m->TaxeTable->SetCurrentView(nullptr);
        delete m;
        list.reset();
        Taxe::TearDown();
    }
    // Calls the rules without saving. A refusal here comes back as false with the message in
    // shown, which is emptied first so that it holds only the messages of this call.
    bool Valideaza()
    {
        bool ok = false;
        shown.clear();
        m->TaxeTableValidatePost(nullptr, ok);
        return ok;
    }
    TDBTaxe *m = nullptr;
    std::unique_ptr<BrowseList> list;
};

TEST_F(TaxeCard, ANewTaxStartsInTheFirmsFirstMonthAndNeedsItsDescription)
{
    m->TaxeTable->Open();
    m->TaxeTable->NetAppend();
    ASSERT_TRUE(m->Taxe1->Active());
    // Adding the tax has already created its first monthly description, which the steps below fill
    // in.
    ASSERT_EQ(m->Taxe1->RecordCount(), 1);
    EXPECT_EQ(m->Taxe1->Fields(TDBTaxe::cAnStart)->AsInteger(), 2024);
    EXPECT_EQ(m->Taxe1->Fields(TDBTaxe::cLunaStart)->AsInteger(), 1);

    // The steps build on each other: each one repairs what the previous message complained about
    // and so uncovers the next rule. Their order therefore has to follow the order of the rules.
    struct Pas
    {
        const char *nume;
        std::function<void()> schimba;
        const char *mesaj;
    } pasi[] = {
        {"fara denumire", [] {}, "Introdu denumire"},
        {"fara valoare", [&] { m->TaxeTable->Fields(1)->SetAsString("Eco"); }, "Introdu valoare la descrierea lunara"},
        {"fara tip contabil",
         [&]
         {
             TryToEdit(m->Taxe1);
             m->Taxe1->Fields(TDBTaxe::cValoare)->SetAsFloat(2);
             // Cleared on purpose: the value set above satisfies the earlier rule, and this brings
             // up the next one.
             m->Taxe1->Fields(TDBTaxe::cOricareTip)->SetAsInteger(0);
         },
         "Introdu tip contabil la care se aplica"},
        {"facturabila fara serviciu",
         [&]
         {
             TryToEdit(m->Taxe1);
             m->Taxe1->Fields(TDBTaxe::cOricareTip)->SetAsInteger(1);
             m->Taxe1->Fields(TDBTaxe::cFacturabil)->SetAsInteger(1);
         },
         "Introdu Serviciu pentru facturare"},
    };
    for (const Pas &p : pasi)
    {
        SCOPED_TRACE(p.nume);
        p.schimba();
        EXPECT_FALSE(Valideaza());
        // Exactly one message, so the check stops at the first rule that is broken.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], p.mesaj);
    }
    TryToEdit(m->Taxe1);
    // The billing service was the last thing missing, so the same tax now passes without a
    // message.
    m->Taxe1->Fields(TDBTaxe::cServFact)->SetAsInteger(97110);
    EXPECT_TRUE(Valideaza());
    EXPECT_TRUE(shown.empty());

    // no description valid in the working month
    m->Taxe_DetailObj->AnStartCurent = m->Taxe_DetailObj->LunaStartCurenta = 0;
    EXPECT_FALSE(Valideaza());
    EXPECT_EQ(shown.at(0), "Nu exista nici o descriere valabila pe luna in lucru");

    // a later description starts in the working month
    m->Taxe1->Append();
    // The first description started in month 1; this one takes June, the working month.
    EXPECT_EQ(m->Taxe1->Fields(TDBTaxe::cLunaStart)->AsInteger(), 6);
    m->Taxe1->Cancel();
}

TEST_F(TaxeCard, ANewMonthCopiesTheDescriptionButADeactivatedAccount)
{
    m->TaxeTable->Open();
    m->TaxeTable->NetAppend();
    TryToEdit(m->Taxe1);
    m->Taxe1->Fields(TDBTaxe::cValoare)->SetAsFloat(3.5);
    m->Taxe1->Fields(TDBTaxe::cLaCeAplic)->SetAsInteger(2);
    m->Taxe1->Fields(TDBTaxe::cCont)->SetAsInteger(97704);
    m->Taxe1->Fields(TDBTaxe::cContChelt)->SetAsInteger(97705);
    m->Taxe1->Post();
    // the month before the new one: its own description only
    TMemTable sursa;
    // The clone reads the same records with a filter of its own, so the June row appended below
    // does not appear in it and the card's own view is not narrowed.
    sursa.CloneCursor(*m->Taxe1, true);
    sursa.SetFilter("LUNASTART = 1");
    sursa.SetFiltered(true);
    // Deactivated only after the January description was posted with it, so the old record still
    // holds an account that must not be carried over.
    Exec("UPDATE ncont SET inactiv = 1 WHERE codcont = 97705"); // deactivated since
    m->Taxe1->Append();
    m->DescriereLunaraNoua(&sursa, nullptr);
    EXPECT_EQ(m->Taxe1->Fields(TDBTaxe::cValoare)->AsFloat(), 3.5);
    EXPECT_EQ(m->Taxe1->Fields(TDBTaxe::cLaCeAplic)->AsInteger(), 2);
    EXPECT_EQ(m->Taxe1->Fields(TDBTaxe::cCont)->AsInteger(), 97704);
    // Both an empty field and 0 count as no account.
    EXPECT_TRUE(m->Taxe1->Fields(TDBTaxe::cContChelt)->IsNull() ||
                m->Taxe1->Fields(TDBTaxe::cContChelt)->AsInteger() == 0);
    // Only the contents are copied; taking the start month as well would give a second description
    // for January.
    EXPECT_EQ(m->Taxe1->Fields(TDBTaxe::cLunaStart)->AsInteger(), 6); // the interval stays its own
}

TEST_F(TaxeCard, TheSpecialContractLookupAlwaysOffersTheUndefinedTax)
{
    // The lookup reads the taxes of the month as the server prepared them, so they are built
    // first, and again after the change below.
    Exec("SELECT pkg_nomtaxe_make_taxe_luna()");
    const String sql = m->ViewMicImpoz->SQL()->Text();
    // No tax applies to a special contract yet, and still the row with code 0 is there. The owner
    // mark is taken out so the text can run directly; a copy is used because replace changes the
    // string itself and it is needed again.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM (" + String(sql).replace("<OWNER>.", "") + ") x WHERE codtaxa = 0"),
              "1");
    Exec("UPDATE ntaxe1 SET laceaplic = 6 WHERE codtaxa = 97501");
    Exec("SELECT pkg_nomtaxe_make_taxe_luna()");
    // Code 6 brings the first tax into the list. The stamp, which is still applied as a
    // percentage, stays out.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(den_taxa, ',' ORDER BY codtaxa) FROM (" +
                               String(sql).replace("<OWNER>.", "") + ") x"),
              "..nedefinit..,Mediu");
}
TEST_F(TaxeCard, TheCardShowsWhatTheDescriptionIsAndAClickDecidesWhatItClears)
{
    platform::testing::Harness h;
    m->TaxeTable->Open();
    m->TaxeTable->NetAppend();
    TDataSet *d = m->Taxe1;
    // Makes the description a withholding that is also excluded from export. Both marks are needed
    // later, to see which actions clear them.
    TryToEdit(d);
    d->Fields(TDBTaxe::cStopaj)->SetAsInteger(1);
    d->Fields(TDBTaxe::cExclusExport)->SetAsInteger(1);
    d->Post();
    auto *f = new TFrmNTaxe(nullptr);
    f->MainSource()->SetDataSet(m->TaxeTable);
    f->Show();
    h.ProcessMessages();
    // The monthly panel and the module must share one table, or the panel would list the intervals
    // of something else.
    EXPECT_EQ(f->Lunar->Sursa->DataSet(), m->Taxe1); // the intervals of its descriptions
    EXPECT_TRUE(f->rgStopaj->Visible());
    EXPECT_FALSE(f->rgGeneral->Visible());
    EXPECT_FALSE(f->PServiciu->Visible());
    EXPECT_FALSE(f->edContChelt->Visible());

    // shown by navigation: a billed description keeps what it had
    TryToEdit(d);
    d->Fields(TDBTaxe::cFacturabil)->SetAsInteger(1);
    d->Post();
    // The flag tells the card that the record is only being shown. It then adapts the panels but
    // writes nothing, so the withholding mark survives although the tax is billed now.
    f->SetControls(true);
    EXPECT_EQ(d->Fields(TDBTaxe::cStopaj)->AsInteger(), 1);
    EXPECT_TRUE(f->rgFacturabil->Visible());
    TryToEdit(d);
    d->Fields(TDBTaxe::cFacturabil)->SetAsInteger(0);
    d->Post();
    f->SetControls(false);
    // The withholding group comes back, because its mark was never cleared.
    EXPECT_TRUE(f->rgStopaj->Visible());

    // clicked by the user: billed, so no longer a withholding nor excluded
    h.Click(f->chkFacturabil);
    EXPECT_EQ(d->Fields(TDBTaxe::cFacturabil)->AsInteger(), 1);
    EXPECT_EQ(d->Fields(TDBTaxe::cStopaj)->AsInteger(), 0);
    EXPECT_EQ(d->Fields(TDBTaxe::cExclusExport)->AsInteger(), 0);
    EXPECT_TRUE(f->rgFacturabil->Visible());
    EXPECT_TRUE(f->PServiciu->Visible());

    // the reduction goes with the special contract code
    TryToEdit(d);
    // The panel follows the field as soon as it is set, without a post; changing it back to 2
    // hides the panel again.
    d->Fields(TDBTaxe::cLaCeAplic)->SetAsInteger(6);
    EXPECT_TRUE(f->PDiminuare->Visible());
    d->Fields(TDBTaxe::cLaCeAplic)->SetAsInteger(2);
    EXPECT_FALSE(f->PDiminuare->Visible());
    d->Post();
    // The form is bound to the module's tables, so it goes before the record is cancelled and
    // before TearDown deletes the module.
    delete f;
    m->TaxeTable->NetCancel();
}
TEST_F(TaxeCard, HalfAUnitOfChangeOnASavedTaxAsksAboutTheDocumentsPostedWithIt)
{
    platform::testing::Harness h;
    g_AnLuna->SetMaxim({2024, 12});
    // a document of the working month posted on the value of tax 97501
    Exec("INSERT INTO jurnal1 (coddoc, tipdoc, datadoc, document, obs, subunitatea, an, luna, tipbazad, codbazad, "
         "tipcontd, coddescrd, icontd, tipbazac, codbazac, tipcontc, coddescrc, icontc) VALUES (1, 9, DATE "
         "'2024-06-05', 'D1', 'obs', 2, 2024, 6, 0, 0, 900, 97501, 2, 0, 0, 0, 0, 0)");
    // The table still points to the old list, which the next assignment destroys, so it is
    // detached first. The new list holds only tax 97501, which makes it the current record after
    // opening.
    m->TaxeTable->SetCurrentView(nullptr);
    list = std::make_unique<BrowseList>(conn, "SELECT codtaxa FROM ntaxe WHERE codtaxa = 97501", "PKG_NOMTAXE");
    m->TaxeTable->SetCurrentView(list.get());
    m->TaxeTable->Open();
    ASSERT_EQ(m->TaxeTable->Fields(0)->AsLargeInt(), 97501);
    m->TaxeTable->NetEdit();
    // the value changed in place, not as a new month's description
    m->Taxe_DetailObj->CanEditRecord = true;
    // Posts the value into the monthly description only. The tax itself stays in edit, so nothing
    // is saved between the two tries.
    auto valoare = [&](double v)
    {
        TryToEdit(m->Taxe1);
        m->Taxe1->Fields(TDBTaxe::cValoare)->SetAsFloat(v);
        m->Taxe1->Post();
    };
    // 19.4 differs from the saved 19 by 0.4, under half a unit, so no question appears.
    valoare(19.4);
    EXPECT_TRUE(Valideaza());
    EXPECT_TRUE(h.ModalHistory().empty());

    // The difference is measured from the saved 19, where it is exactly 0.5, and not from the 19.4
    // posted a moment ago, where it would be 0.1.
    valoare(19.5);
    bool intrebat = false;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            intrebat = true;
            // Cancelling the list of affected documents has to refuse the save. The cast to a
            // reference throws if some other dialog opens.
            h.Click(dynamic_cast<TFormJurnDocs &>(f).BCancel);
        });
    EXPECT_FALSE(Valideaza()) << "the user did not accept re-posting the documents";
    EXPECT_TRUE(intrebat);
    m->TaxeTable->NetCancel();
}
TEST_F(TaxeCard, TheServiceArticlesArePickedAmongServicesAndASavedTaxAsksAgainAboutPartnerTypes)
{
    platform::testing::Harness h;
    // Lives until the end of the test, so the lookup runs with full rights throughout.
    Drepturi drepturi;
    // the two billing articles are services, the goods are not
    Exec("UPDATE nart SET tiparticol = '1' WHERE codarticol IN (97100, 97101)");
    m->TaxeTable->SetCurrentView(nullptr);
    list = std::make_unique<BrowseList>(conn, "SELECT codtaxa FROM ntaxe WHERE codtaxa = 97501", "PKG_NOMTAXE");
    m->TaxeTable->SetCurrentView(list.get());
    m->TaxeTable->Open();
    ASSERT_EQ(m->TaxeTable->Fields(0)->AsLargeInt(), 97501);
    // Asked before the save on purpose: it is asked again at the end, where an answer remembered
    // from here would be wrong.
    EXPECT_FALSE(k->getExistaConstrangeriTaxe());

    auto *f = new TFrmNTaxe(nullptr);
    f->MainSource()->SetDataSet(m->TaxeTable);
    f->Show();
    h.ProcessMessages();
    ASSERT_TRUE(f->PServiciu->Visible()); // the tax is billed
    m->TaxeTable->NetEdit();
    m->Taxe_DetailObj->CanEditRecord = true;

    std::set<int64_t> oferite;
    // Registered before the click that opens the search window. A failed ASSERT inside leaves only
    // this handler, not the test.
    h.ExpectModal(
        [&](TCustomForm &mf)
        {
            auto *s = dynamic_cast<TQlvSForm *>(&mf);
            ASSERT_NE(s, nullptr) << mf.ClassName().toStdString();
            h.ProcessMessages();
            TDataSet *v = s->Grid->GetTable();
            // Collects every article on offer first, so the check after the click can prove both
            // what is listed and what is left out.
            for (v->First(); !v->Eof(); v->Next())
                oferite.insert(v->FieldByName("CODOBIECT")->AsLargeInt());
            ASSERT_TRUE(v->Locate("CODOBIECT", Variant(97111LL), {}));
            // Return on the current row picks it and closes the window, which lets the click below
            // return.
            h.Key(s->Grid, VK_RETURN);
        });
    h.Click(f->edServMonetar);
    EXPECT_TRUE(oferite.count(97110) && oferite.count(97111));
    EXPECT_FALSE(oferite.count(97011) || oferite.count(97012)) << "goods are not offered as a service";
    EXPECT_EQ(m->Taxe1->FieldByName("SERVICIUMONETAR")->AsLargeInt(), 97111);
    EXPECT_EQ(f->edServMonetar->Text(), "Timbru");
    // The two service fields are separate, so choosing the monetary one must not touch the one
    // used for billing.
    EXPECT_EQ(m->Taxe1->Fields(TDBTaxe::cServFact)->AsLargeInt(), 97110); // the billed service stays

    // kept to domestic partners and saved: the next question is answered by the server again
    m->TaxeTable->FieldByName("TIPPART")->SetAsInteger(1);
    // A real save this time, so that the partner type reaches the table the server looks at for
    // the question below.
    m->TaxeTable->NetPost();
    EXPECT_EQ(Scalar(conn, "SELECT tippart FROM ntaxe WHERE codtaxa = 97501"), "1");
    EXPECT_TRUE(k->getExistaConstrangeriTaxe());
    delete f;
}

TEST_F(TaxeCard, ThePictureOfABilledTax)
{
    platform::testing::Harness h;
    Exec("UPDATE nart SET tiparticol = '1' WHERE codarticol IN (97100, 97101)");
    // Fills the second service field too, so the picture shows both with a name in them.
    Exec("UPDATE ntaxe1 SET serviciumonetar = 97111 WHERE codtaxa = 97501");
    m->TaxeTable->SetCurrentView(nullptr);
    list = std::make_unique<BrowseList>(conn, "SELECT codtaxa FROM ntaxe WHERE codtaxa = 97501", "PKG_NOMTAXE");
    m->TaxeTable->SetCurrentView(list.get());
    m->TaxeTable->Open();
    // Created on the stack, so it is gone before TearDown deletes the module whose table it shows.
    TFrmNTaxe f(nullptr);
    f.MainSource()->SetDataSet(m->TaxeTable);
    f.Show();
    h.ProcessMessages();
    String why;
    // Compares the drawn form with the stored picture; on a mismatch the reason is printed with
    // the failure.
    EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/FrmNTaxeFacturabil.png", &why))
        << why.toStdString();
}
} // namespace
