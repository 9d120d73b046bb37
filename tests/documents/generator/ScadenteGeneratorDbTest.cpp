// The obligations of documents made by program code over the sandbox: the value the obligation objects are told,
// imported due terms, the payment type of a single term, cancelled documents, the objects of each type and the
// documents that get none; read back from the working tables the post writes.
#include "documents/generator/DocGenerator.h"
#include "documents/obligations/Scadente.h"

#include "tests/tools/DocTestsFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

namespace
{
using doctests::DocTests;

class ScadenteGenDb : public DocTests
{
protected:
    // "termen/valoare/procent/tipplata/semnificatie" of every obligation row posted, by term.
    String Randuri()
    {
        return Val("SELECT COALESCE(string_agg(to_char(termen, 'YYYY-MM-DD') || '/' || round(valoare, 2) || '/' || "
                   "round(COALESCE(procent, 0), 2) || '/' || COALESCE(tipplata, 0) || '/' || semnificatie, ',' "
                   "ORDER BY semnificatie, termen), '') FROM pg_temp.tmp_obligpif");
    }
};

// An operated output of 15 January 2024 with its total, VAT and VAT regime.
void Antet(TGenerareIesiri &g, int32_t Tip, double Total, double TVA, int32_t Regim, int32_t Anulat = 0,
           int32_t Gratie = 0, int32_t DinCasa = 0)
{
    TDataSet *h = g.TmpIesiri;
    h->Append();
    h->Fields(0)->SetAsLargeInt(-1);
    h->Fields(1)->SetAsInteger(Tip);
    h->Fields(4)->SetAsInteger(1);
    h->Fields(8)->SetAsDateTime(EncodeDate(2024, 1, 15));
    h->Fields(9)->SetAsLargeInt(7001);
    h->Fields(12)->SetAsFloat(Total);
    h->Fields(13)->SetAsFloat(TVA);
    h->Fields(22)->SetAsInteger(2024);
    h->Fields(23)->SetAsInteger(1);
    h->Fields(33)->SetAsInteger(Regim);
    h->Fields(44)->SetAsFloat(1);
    h->FieldByName("Anulat")->SetAsInteger(Anulat);
    h->FieldByName("ScadentaV")->SetAsInteger(10);
    h->FieldByName("Gratie")->SetAsInteger(Gratie);
    h->FieldByName("DinCasa")->SetAsInteger(DinCasa);
    h->Post();
}

void TermenImport(TGenerareIesiri &g, double Valoare, TDateTime Termen, int32_t ModPlata)
{
    TMemTable *t = g.ScadenteDinImport.get();
    t->Append();
    t->FieldByName("Valoare")->SetAsFloat(Valoare);
    t->FieldByName("ModPlata")->SetAsInteger(ModPlata);
    t->FieldByName("CodCentru")->SetAsInteger(0);
    t->FieldByName("Termen")->SetAsDateTime(Termen);
    t->Post();
}

TEST_F(ScadenteGenDb, TheObligationValueLeavesOutTheVatOnlyUnderRegimeTwo)
{
    struct Caz
    {
        int32_t regim;
        const char *randuri;
    } cazuri[] = {{2, "2024-01-25/1000.00/100.00/1/200"}, {0, "2024-01-25/1190.00/100.00/1/200"}};
    for (const Caz &c : cazuri)
    {
        TGenerareIesiri g(7001, 19, 0, a, Holder());
        Antet(g, 19, 1190, 190, c.regim);
        ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
        EXPECT_EQ(Randuri().toStdString(), std::string(c.randuri)) << c.regim;
    }
}

TEST_F(ScadenteGenDb, ImportedTermsShareTheValueAndASingleOneCountsWhole)
{
    struct Caz
    {
        const char *nume;
        std::vector<std::pair<double, int>> termene; // value, days after the document
        bool automate;
        const char *randuri;
    } cazuri[] = {
        {"two terms", {{400, 30}, {600, 10}}, false, "2024-01-25/600.00/60.00/1/200,2024-02-14/400.00/40.00/1/200"},
        {"one term", {{250, 20}}, false, "2024-02-04/1000.00/100.00/1/200"},
        {"automatic due dates on", {{250, 20}}, true, "2024-02-04/1000.00/100.00/1/200"},
    };
    for (const Caz &c : cazuri)
    {
        TGenerareIesiri g(7001, 19, 0, a, Holder());
        g.ScadenteAutomate = c.automate;
        Antet(g, 19, 1000, 0, 0);
        for (const auto &[valoare, zile] : c.termene)
            TermenImport(g, valoare, TDateTime(EncodeDate(2024, 1, 15).Value() + zile), 1);
        ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
        EXPECT_EQ(Randuri().toStdString(), std::string(c.randuri)) << c.nume;
    }
}

// The generator's payment type goes into a single term only, and only when above 1.
TEST_F(ScadenteGenDb, ThePaymentTypeOfTheGeneratorGoesIntoASingleTerm)
{
    struct Caz
    {
        int32_t tipPlata;
        bool doiTermeni;
        const char *randuri;
    } cazuri[] = {
        {3, false, "2024-01-25/1000.00/100.00/3/200"},
        {1, false, "2024-01-25/1000.00/100.00/1/200"},
        {3, true, "2024-01-25/500.00/50.00/1/200,2024-02-14/500.00/50.00/1/200"},
    };
    for (const Caz &c : cazuri)
    {
        TGenerareIesiri g(7001, 19, 0, a, Holder());
        g.TipPlata = c.tipPlata;
        Antet(g, 19, 1000, 0, 0);
        if (c.doiTermeni)
        {
            TermenImport(g, 500, EncodeDate(2024, 1, 25), 1);
            TermenImport(g, 500, EncodeDate(2024, 2, 14), 1);
        }
        ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
        EXPECT_EQ(Randuri().toStdString(), std::string(c.randuri)) << c.tipPlata << c.doiTermeni;
    }
}

TEST_F(ScadenteGenDb, WhichDocumentsGetObligationsAndOfWhichMeaning)
{
    struct Caz
    {
        const char *nume;
        int32_t tip, anulat, dincasa;
        bool preluare;
        const char *randuri;
    } cazuri[] = {
        {"invoice", 19, 0, 0, false, "2024-01-25/1000.00/100.00/1/200"},
        // a cancelled document is left out of the obligation check
        {"cancelled invoice", 19, 1, 0, false, ""},
        {"invoice from the cash register", 19, 0, 1, false, "2024-01-25/1000.00/100.00/1/200"},
        // of no value: a delivery note's obligation comes from its journal only, which this firm cannot build
        {"delivery note", 20, 0, 0, false, "2024-01-15/0.00/100.00/1/240"},
        {"invoice taken from stock automatically", 19, 0, 0, true, ""},
        {"consumption note", 14, 0, 0, false, ""},
    };
    for (const Caz &c : cazuri)
    {
        TGenerareIesiri g(7001, c.tip, 0, a, Holder());
        g.PreluareAutomataStoc = c.preluare;
        Antet(g, c.tip, 1000, 0, 0, c.anulat, 0, c.dincasa);
        ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
        EXPECT_EQ(Randuri().toStdString(), std::string(c.randuri)) << c.nume;
    }
}

TEST_F(ScadenteGenDb, TheHeaderGraceDaysReachTheObligation)
{
    TGenerareIesiri g(7001, 19, 0, a, Holder());
    Antet(g, 19, 1000, 0, 0, 0, 7);
    ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
    EXPECT_EQ(Val("SELECT COALESCE(string_agg(COALESCE(gratie, 0)::text, ','), '') FROM pg_temp.tmp_obligpif")
                  .toStdString(),
              "7");
}
} // namespace

namespace
{
// ---- recipes of lines delivered by value ----

class ReteteGenDb : public DocTests
{
};

void LinieLivrata(TGenerareIesiri &g, int64_t Cheie, int64_t Obiect, bool PeValoare)
{
    TDataSet *l = g.TmpLivr1;
    l->Append();
    l->Fields(0)->SetAsLargeInt(Cheie);
    l->Fields(28)->SetAsLargeInt(Obiect);
    l->Post();
    if (!PeValoare)
        return;
    g.TmpLivrVal->Append();
    g.TmpLivrVal->Fields(0)->SetAsLargeInt(Cheie);
    g.TmpLivrVal->FieldByName("CodLivr1")->SetAsLargeInt(Cheie);
    g.TmpLivrVal->Post();
}

// "project/recipe/intermediate account" of each delivery line, by key.
String Retete(TGenerareIesiri &g)
{
    String s;
    for (g.TmpLivr1->First(); !g.TmpLivr1->Eof(); g.TmpLivr1->Next())
        s += IntToStr(g.TmpLivr1->FieldByName("CodProiect")->AsLargeInt()) + "/" +
             IntToStr(g.TmpLivr1->FieldByName("CodProdComp")->AsLargeInt()) + "/" +
             IntToStr(g.TmpLivr1->FieldByName("ContIntermed")->AsLargeInt()) + ";";
    return s;
}

TEST_F(ReteteGenDb, ValueDeliveredLinesTakeTheImplicitProjectOrTheirOnlyRecipe)
{
    // object 1 has two projects, the second implicit; 2 none but one recipe; 3 neither (each is its own generic)
    Exec("INSERT INTO proiect (codproiect, codobiectprod, implicit) VALUES (9701, 1, 0), (9702, 1, 1)");
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, codreteta) VALUES "
         "(97011, 9701, 1, 8801), (97021, 9702, 1, 8802), (97022, 9702, 1, 8899)");
    Exec("UPDATE proiectnod SET nodoriginal = 97021 WHERE codproiectnod = 97022");
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect) VALUES (8803, 2)");
    TGenerareIesiri g(7001, 19, 0, a);
    LinieLivrata(g, -1, 1, true);
    LinieLivrata(g, -2, 2, true);
    LinieLivrata(g, -3, 3, true);
    LinieLivrata(g, -4, 1, false);
    g.CheckSetRetete(6081);
    EXPECT_EQ(Retete(g).toStdString(), "9702/8802/6081;0/8803/6081;0/0/0;0/0/0;");
}
} // namespace

namespace
{
// ---- inputs ----

class ScadenteIntrariDb : public DocTests
{
protected:
    String Randuri()
    {
        return Val("SELECT COALESCE(string_agg(to_char(termen, 'YYYY-MM-DD') || '/' || round(valoare, 2) || '/' || "
                   "semnificatie, ',' ORDER BY semnificatie, termen), '') FROM pg_temp.tmp_obligpif");
    }
};

// An operated input of 1 March 2024 for 1000, 20 default days.
void AntetIntrare(TGenerareIntrari &g, int32_t Tip)
{
    TDataSet *h = g.TmpIntrari;
    h->Append();
    h->Fields(0)->SetAsLargeInt(-1);
    h->Fields(1)->SetAsInteger(Tip);
    h->Fields(4)->SetAsInteger(1);
    h->Fields(7)->SetAsDateTime(EncodeDate(2024, 3, 1));
    h->Fields(8)->SetAsLargeInt(7001);
    h->Fields(11)->SetAsFloat(1000);
    h->Fields(14)->SetAsInteger(2024);
    h->Fields(15)->SetAsInteger(3);
    h->Fields(33)->SetAsFloat(1);
    h->Fields(76)->SetAsInteger(20);
    h->Post();
}

TEST_F(ScadenteIntrariDb, WhichInputsGetObligationsAndOfWhichMeaning)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        bool skip;
        const char *randuri;
    } cazuri[] = {
        {"invoice", 1, false, "2024-03-21/1000.00/100"},
        {"invoice whose terms its caller keeps", 1, true, ""},
        // of no value: a delivery note's obligation comes from its journal only, which this firm cannot build
        {"delivery note", 2, false, "2024-03-01/0.00/140"},
        {"production hand-over", 7, false, ""},
    };
    for (const Caz &c : cazuri)
    {
        TGenerareIntrari g(7001, c.tip, 0, 0, a, Holder());
        g.SkipAnalizaTermene = c.skip;
        AntetIntrare(g, c.tip);
        ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
        EXPECT_EQ(Randuri().toStdString(), std::string(c.randuri)) << c.nume;
    }
}

// A customs declaration owes the customs value, when marked owed, to the customs partner by its own terms.
TEST_F(ScadenteIntrariDb, ACustomsDeclarationOwesItsCustomsValueByItsOwnTerms)
{
    for (int datorat : {1, 0})
    {
        TGenerareIntrari g(7001, 5, 7002, 0, a, Holder());
        AntetIntrare(g, 5);
        TDataSet *v = g.TmpDVI;
        v->Append();
        v->Fields(0)->SetAsLargeInt(-1);
        v->Fields(2)->SetAsLargeInt(7002);
        v->Fields(4)->SetAsDateTime(EncodeDate(2024, 3, 5));
        v->Fields(8)->SetAsInteger(datorat);
        v->Fields(15)->SetAsFloat(250.456);
        v->Fields(20)->SetAsInteger(10);
        v->Post();
        g.AtribuieScadente();
        EXPECT_DOUBLE_EQ(g.ScadenteVama->ValDoc, datorat ? 250.46 : 0) << datorat;
        EXPECT_EQ(g.ScadenteVama->FCodPart, 7002);
        EXPECT_EQ(g.Scadente->FCodPart, 7001);
    }
}
} // namespace

namespace
{
class ScadenteAutomateDb : public DocTests
{
};

// With automatic due dates and no imported terms, the lines' payment terms make the terms: lines naming no days
// (and a firm with no default) give one term on the document's date, not after the header's 10 default days.
TEST_F(ScadenteAutomateDb, TheLinesTermsMakeTheDueTermsWhenNoneWereImported)
{
    TGenerareIesiri g(7001, 19, 0, a, Holder());
    g.ScadenteAutomate = true;
    Antet(g, 19, 1000, 0, 0);
    TDataSet *l = g.TmpIesiri1;
    for (double pret : {300, 700})
    {
        l->Append();
        l->Fields(0)->SetAsLargeInt(--g.CodIes1);
        l->Fields(1)->SetAsLargeInt(-1);
        l->FieldByName("TipLinie")->SetAsString("=");
        l->FieldByName("Cant")->SetAsFloat(1);
        l->FieldByName("PU")->SetAsFloat(pret);
        l->FieldByName("PretOrig")->SetAsFloat(pret);
        l->Post();
    }
    ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
    EXPECT_EQ(Val("SELECT string_agg(to_char(termen, 'YYYY-MM-DD') || '/' || round(valoare, 2), ',' ORDER BY termen) "
                  "FROM pg_temp.tmp_obligpif")
                  .toStdString(),
              "2024-01-15/1000.00");
}
} // namespace
