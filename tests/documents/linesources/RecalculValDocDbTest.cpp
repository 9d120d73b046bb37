// The value recalculation of output documents on the sandbox, over copies laid out as the output working tables:
// start prices, parities, VAT by document type and header, the header's discount of type 16, the write-back that
// writes nothing when nothing changed, and totals equal to an independent NUMERIC sum.
#include "documents/linesources/RecalculValDoc.h"

#include "tests/documents/linesources/LineSourcesFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "documents/DocArticole.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"

#include <cmath>
#include <memory>
#include <vector>

// Checks TRecalculValDocIes and the RecalculeazaValoriDocIes function against amounts worked out
// by hand or summed on the server. Deschide fills one header and its lines in memory tables shaped
// like TMP_IESIRI and TMP_IESIRI1, then builds the engine over them. A test runs ProcessDoc or
// CalculeazaTVA and reads the outcome from the engine's own FMaster and FDetail through H and D.
// Most columns are addressed by position, so the copies must keep the server's column order. The
// last test calls the function instead, and looks at the caller's own tables and at whether they
// get edited.
FORMS_TEST_ENVIRONMENT;

namespace
{
// The cases fill this by position, so the order of the members matters: {10, 0, 1, 2, 1, 19, 10}
// means start price 10, unit price 0, coefficient 1, quantity 2, parity 1, VAT 19% and AdDim 10.
struct Linie
{
    double PretOrig, PU, Coef, Cant, Paritate, ProcTVA, AdDim = 0, ProcDisc = 0;
    double Valoare = 0, TVA = 0; // as stored
};

class RecalculValDocDb : public LineSourcesFixture
{
protected:
    // Header and lines in the output working tables' column order; the columns they lack follow their own.
    void Deschide(int TipDoc, int TipTVA, int Custodie, const std::vector<Linie> &Linii, double ValDiscount = 0,
                  double TVADiscount = 0)
    {
        // The added columns are set by name further down, because they come after the table's own,
        // which the fIESIRI_ positions address.
        antet = Copie("TMP_IESIRI", {"ValDiscount", "TVADiscount"});
        linii = Copie("TMP_IESIRI1", {"Rotunjire", "CodCriteriu", "Zile", "CodClasa"});
        antet->Append();
        antet->Fields()[fIESIRI_Tipdoc]->SetAsInteger(TipDoc);
        antet->Fields()[fIESIRI_Partener]->SetAsInteger(1);
        antet->Fields()[fIESIRI_Tiptva]->SetAsInteger(TipTVA);
        antet->Fields()[fIESIRI_Custodie]->SetAsInteger(Custodie);
        antet->Fields()[fIESIRI_Valdoc]->SetAsFloat(0);
        antet->Fields()[fIESIRI_Tvadoc]->SetAsFloat(0);
        antet->FieldByName("ValDiscount")->SetAsFloat(ValDiscount);
        antet->FieldByName("TVADiscount")->SetAsFloat(TVADiscount);
        antet->Post();
        int cod = 0;
        for (const Linie &l : Linii)
        {
            linii->Append();
            linii->Fields()[fIESIRI1_Codies1]->SetAsInteger(++cod);
            linii->Fields()[fIESIRI1_Tiplinie]->SetAsString("=");
            linii->Fields()[fIESIRI1_Codobiect]->SetAsInteger(1);
            linii->Fields()[fIESIRI1_Pretorig]->SetAsFloat(l.PretOrig);
            linii->Fields()[fIESIRI1_Pu]->SetAsFloat(l.PU);
            linii->Fields()[fIESIRI1_Coefdiscmaj]->SetAsFloat(l.Coef);
            linii->Fields()[fIESIRI1_Cant]->SetAsFloat(l.Cant);
            linii->Fields()[fIESIRI1_Paritate]->SetAsFloat(l.Paritate);
            linii->Fields()[fIESIRI1_Proctva]->SetAsFloat(l.ProcTVA);
            linii->Fields()[fIESIRI1_Addim]->SetAsFloat(l.AdDim);
            linii->Fields()[fIESIRI1_Procdisc]->SetAsFloat(l.ProcDisc);
            linii->Fields()[fIESIRI1_Valoare]->SetAsFloat(l.Valoare);
            linii->Fields()[fIESIRI1_Tva]->SetAsFloat(l.TVA);
            linii->FieldByName("Rotunjire")->SetAsInteger(0);
            linii->Post();
        }
        r = std::make_unique<TRecalculValDocIes>(antet.get(), linii.get(), TipDoc);
    }
    std::unique_ptr<TMemTable> Copie(const String &Tabela, std::initializer_list<const char *> Extra)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(a);
        // The condition matches no row: the query is opened just for its column definitions, which
        // CopyFieldDefs takes over.
        q.SQL().SetText("SELECT * FROM " + Tabela + " WHERE 1 = 0");
        q.Open();
        auto t = std::make_unique<TMemTable>();
        t->CopyFieldDefs(q);
        for (const char *c : Extra)
            t->FieldDefs().Add(c, ftFloat);
        // The extra columns must be in the definitions before this call, which builds the table
        // from them.
        t->CreateDataSet();
        return t;
    }
    // Reads the line on which FDetail stands, so a test has to position it first.
    double D(int32_t Pos) const { return r->FDetail->Fields()[Pos]->AsFloat(); }
    double H(int32_t Pos) const { return r->FMaster->Fields()[Pos]->AsFloat(); }

    // Declared before r, which is given raw pointers to both, so that at destruction the engine
    // goes first.
    std::unique_ptr<TMemTable> antet, linii;
    std::unique_ptr<TRecalculValDocIes> r;
};

TEST_F(RecalculValDocDb, LinesRecomputedFromTheirStartPriceAndTheDocumentsVatRule)
{
    struct Caz
    {
        const char *Nume;
        int TipDoc, TipTVA, Custodie;
        Linie L;
        double Valoare, TVA, Paritate;
    };
    // The last three numbers are the expected value, VAT and parity. A plain line gives 10 * 2 =
    // 20 and 19% of it, 3.8. With AdDim 10 the price becomes 11, so 22 and 4.18, although the unit
    // price came in as 0. The receipt's 119 already holds its VAT: 119 * 19 / 119 = 19. Without a
    // list price, 12.5 counts only while the coefficient is 1; at 0.9 the line drops to 0.
    const std::vector<Caz> cazuri = {
        {"invoice", 19, 0, 0, {10, 10, 1, 2, 1, 19}, 20, 3.8, 1},
        {"parity 0 taken as 1", 19, 0, 0, {10, 10, 1, 2, 0, 19}, 20, 3.8, 1},
        {"no list price, untouched unit price: from the unit price", 19, 0, 0, {0, 12.5, 1, 2, 1, 19}, 25, 4.75, 1},
        {"no list price, discounted unit price: from 0", 19, 0, 0, {0, 12.5, 0.9, 2, 1, 19}, 0, 0, 1},
        {"markup re-derives the price", 19, 0, 0, {10, 0, 1, 2, 1, 19, 10}, 22, 4.18, 1},
        {"consumption note: no VAT", 24, 0, 0, {10, 10, 1, 2, 1, 19}, 20, 0, 1},
        {"receipt: VAT inside the value", 21, 0, 0, {119, 119, 1, 1, 1, 19}, 119, 19, 1},
        {"VAT-free header kind", 19, 3, 0, {10, 10, 1, 2, 1, 19}, 20, 0, 1},
        {"custody: VAT-free for the line engine", 21, 0, 1, {119, 119, 1, 1, 1, 19}, 119, 0, 1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Deschide(c.TipDoc, c.TipTVA, c.Custodie, {c.L});
        r->ProcessDoc();
        r->FDetail->First();
        EXPECT_NEAR(D(fIESIRI1_Valoare), c.Valoare, 0.005);
        EXPECT_NEAR(D(fIESIRI1_Tva), c.TVA, 0.005);
        EXPECT_DOUBLE_EQ(D(fIESIRI1_Paritate), c.Paritate);
    }
}

TEST_F(RecalculValDocDb, VatOfInclusiveValuesIgnoresCustodyButNotTheVatKind)
{
    struct Caz
    {
        const char *Nume;
        int TipDoc, TipTVA, Custodie;
        double TVA;
    };
    // Same amount and rate throughout, so only the document decides. The custody receipt yields 19
    // here, whereas ProcessDoc above gives its line no VAT: the two paths apply different rules.
    for (const Caz &c : std::vector<Caz>{{"receipt", 21, 0, 0, 19},
                                         {"custody does not count here", 21, 0, 1, 19},
                                         {"VAT-free kind", 21, 3, 0, 0},
                                         {"transfer to subunits", 23, 0, 0, 0}})
    {
        SCOPED_TRACE(c.Nume);
        Deschide(c.TipDoc, c.TipTVA, c.Custodie, {});
        // Starts at a value no case expects, so a call that leaves the output parameter untouched
        // fails, even where 0 is expected.
        double tva = -1;
        r->CalculeazaTVA(119, 19, tva);
        EXPECT_NEAR(tva, c.TVA, 1e-9);
    }
}

TEST_F(RecalculValDocDb, Type16AddsTheHeadersDiscountUnchanged)
{
    const Linie l{10, 10, 1, 2, 1, 19};
    Deschide(16, 0, 0, {l}, 0, 0);
    r->ProcessDoc();
    // Taken before the second Deschide replaces the engine. Subtracting this run leaves just the
    // header discount's share of the totals, whatever the line itself contributes.
    const double fara = H(fIESIRI_Valdoc), faraTVA = H(fIESIRI_Tvadoc);
    Deschide(16, 0, 0, {l}, -5, -0.95);
    r->ProcessDoc();
    EXPECT_NEAR(H(fIESIRI_Valdoc) - fara, -5, 1e-9);
    EXPECT_NEAR(H(fIESIRI_Tvadoc) - faraTVA, -0.95, 1e-9);
    // The discount is an input: it enters the totals but must come out of the recalculation with
    // the same amounts.
    EXPECT_NEAR(r->FMaster->FieldByName("ValDiscount")->AsFloat(), -5, 1e-9);
    EXPECT_NEAR(r->FMaster->FieldByName("TVADiscount")->AsFloat(), -0.95, 1e-9);
}

TEST_F(RecalculValDocDb, TotalsEqualAnIndependentSumAndAnUnchangedDocumentIsNotWritten)
{
    // Three VAT rates and amounts that fall between cents: 3.333 with 7 of AdDim is 3.56631 a
    // piece before any rounding, 10.69893 for three.
    const std::vector<Linie> l = {
        {3.333, 3.333, 1, 3, 1, 19, 7}, {0.57, 0.57, 1, 11, 1, 9}, {19.99, 19.99, 1, 2, 1, 5}};
    Deschide(19, 0, 0, l);
    // Drops the engine that Deschide built, so that only the function below works on the two
    // tables.
    r.reset();
    EXPECT_TRUE(RecalculeazaValoriDocIes(antet.get(), linii.get(), 19));
    // the caller's own tables hold the result: sum them on the server, as stored
    String valori;
    for (linii->First(); !linii->Eof(); linii->Next())
        valori += String(valori == "" ? "" : ", ") + "(" +
                  platform::FloatToSqlText(linii->Fields()[fIESIRI1_Valoare]->AsFloat()) + "::numeric, " +
                  platform::FloatToSqlText(linii->Fields()[fIESIRI1_Tva]->AsFloat()) + "::numeric)";
    // Line values are summed at two decimals and VAT at four, in NUMERIC, so the check is free of
    // binary rounding.
    const TQlvSQLRows s = Run("SELECT SUM(ROUND(v, 2)), SUM(ROUND(t, 4)) FROM (VALUES " + valori + ") x(v, t)");
    // The header's Valdoc includes VAT, hence the comparison with val + tva, while Tvadoc is
    // compared with the VAT alone.
    const double val = s.AsFloat(0, 0), tva = s.AsFloat(0, 1);
    EXPECT_GT(val, 0);
    antet->First();
    // to the cent
    EXPECT_DOUBLE_EQ(QlvRound(antet->Fields()[fIESIRI_Valdoc]->AsFloat(), 2), QlvRound(val + tva, 2));
    EXPECT_DOUBLE_EQ(QlvRound(antet->Fields()[fIESIRI_Tvadoc]->AsFloat(), 2), QlvRound(tva, 2));
    // everything equal now: nothing written
    int scrieri = 0;
    // The counters are attached only after the first run, which did have to write. From here an
    // edit of either table counts, even one that would put back the same number.
    linii->BeforeEdit = [&](TDataSet *) { ++scrieri; };
    antet->BeforeEdit = [&](TDataSet *) { ++scrieri; };
    EXPECT_FALSE(RecalculeazaValoriDocIes(antet.get(), linii.get(), 19));
    EXPECT_EQ(scrieri, 0);
}
} // namespace
