// The printouts of an offer over the sandbox: the columns list 128 and list 150 declare and the lines the server
// writes for them; the pro-forma's lines copied from an offer's lines, read at the offer's rate, and its packaging
// columns.
#include "tests/framework/data/ModuleFixture.h"

#include "sales/offers/ListOferta.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDataEnv.h"
#include "lists/Lista.h"
#include "lists/ListaColumns.h"
#include "session/ConstGlobals.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Forms.h"

#include <memory>

namespace
{
// Builds the offer printouts on the server and checks both the columns they declare and the rows
// written to their temporary tables. The fixture installs list rights, the working month and two
// offers; OfferProformaDb adds an in-memory copy of offer lines, which the TListProformaOfe
// constructor writes to tmp_list_proforma1. In both cases MakeStructure must succeed before the
// columns or the printed rows are read. Those rows are in pg_temp, which belongs to a database
// session, so they are queried through the fixture's connection.
class OfferListsDb : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // The desktop flag and the rights table are globals shared with other tests, so their old
        // values are kept here and put back in TearDown.
        oldDesk = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        rights = std::make_unique<TMemTable>();
        rights->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        rights->FieldDefs().Add("ACCES", ftInteger);
        rights->CreateDataSet();
        // One row for each list the tests open, 128 and 150 for the offers and 397 for the
        // pro-forma. A test of another list needs its own row here.
        for (int id : {128, 150, 397})
            rights->AppendRecord({"LISTE_" + IntToStr(id), 63});
        rights->SetIndexFieldNames("CODEXTERNFUNCTIE");
        oldRights = DrepturiAccess;
        // The global gets a plain pointer while the fixture keeps ownership. TearDown has to
        // restore the old pointer before the table is destroyed with the fixture, or the global
        // would dangle.
        DrepturiAccess = rights.get();
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        // a client offer in euro at 4.97 and a supplier offer, each of two lines
        Exec("INSERT INTO oferta (codoferta, tipdoc, anulat, operat, nrdoc, datastart, dataend, partener, an, luna, "
             "subunitatea, curs) VALUES (9101, 50, 0, 1, 7, DATE '2024-03-01', DATE '2024-03-31', 1, 2024, 3, 2, 4.97), "
             "(9102, 51, 0, 1, 8, DATE '2024-03-01', DATE '2024-03-31', 1, 2024, 3, 2, NULL)");
        // Within each offer the quantities fall as indexlocal rises, 3 then 2 and 10 then 1. The
        // tests sort by cantmin descending, so new rows must keep this to appear in the offer's
        // order.
        Exec("INSERT INTO oferta1 (codoferta1, codoferta, indexlocal, codobiect, umsec, cantmin, pret, pretachiz, "
             "procadaos, procdiscount, obs) VALUES (91011, 9101, 1, 1, 1, 3, 12.5, 10, 25, 0, 'rapid'), "
             "(91012, 9101, 2, 2, 1, 2, 4, 3.5, 0, 5, NULL), (91021, 9102, 1, 1, 1, 10, 9, NULL, 0, 0, NULL), "
             "(91022, 9102, 2, 2, 1, 1, 3, NULL, 0, 0, NULL)");
    }
    void TearDown() override
    {
        DrepturiAccess = oldRights;
        Quelvar_DeskTopApp = oldDesk;
        Qlv_AGENDA = Qlv_Part = Qlv_Subunit = Qlv_Gest = 0;
        ModuleFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Linii(TQlvLista *l, const String &Expr)
    {
        // Scalar reads one value, so the callers pass an aggregate such as string_agg that folds
        // the rows into one text.
        return Scalar(conn, "SELECT " + Expr + " FROM pg_temp." + l->Internal_FTmpTable);
    }

    bool oldDesk = false;
    TMemTable *oldRights = nullptr;
    std::unique_ptr<TMemTable> rights;
};

TEST_F(OfferListsDb, ClientOffersPrintPurchaseAndMarginSupplierOffersDoNot)
{
    struct Caz
    {
        int64_t oferta;
        int32_t id;
        bool achizitie;
        const char *linii;
    } cazuri[] = {{9101, 128, true, "3:12.5:Paine 500g,2:4:Lapte 1L"}, {9102, 150, false, "10:9:Paine 500g,1:3:Lapte 1L"}};
    // Both lists go through the same class; the list number and the offer decide whether the four
    // purchase and margin columns exist.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.id);
        TListOferta l(c.oferta, nullptr, c.id, true);
        l.CodPart = 1;
        ASSERT_TRUE(l.MakeStructure());
        for (const char *n : {"PretAchiz", "ValAchiz", "Marja", "ValMarja"})
            EXPECT_EQ(l.Lista->FieldByKey(n) != nullptr, c.achizitie) << n;
        // An ASSERT, because the next line dereferences the column and a missing one would crash
        // the test.
        ASSERT_NE(l.Lista->FieldByKey("CANTMIN"), nullptr);
        EXPECT_EQ(l.Lista->FieldByKey("CANTMIN")->DisplayName, "Cantitate minima");
        EXPECT_EQ(l.Lista->FieldByKey("DISC")->DisplayName, "%Discount/Majorare");
        // the lines in the offer's order, with the article's name
        EXPECT_EQ(Linii(l.Lista, "string_agg(trim_scale(cantmin) || ':' || trim_scale(pret) || ':' || art, ',' "
                                 "ORDER BY cantmin DESC)"),
                  c.linii);
        // Purchase value is quantity times purchase price, 3 * 10 = 30 and 2 * 3.5 = 7. Margin
        // value is (12.5 - 10) * 3 = 7.5 and (4 - 3.5) * 2 = 1, so the stored markup of 25 and
        // discount of 5 do not enter it.
        if (c.achizitie)
            EXPECT_EQ(Linii(l.Lista, "string_agg(trim_scale(valachiz) || '/' || trim_scale(valmarja), ',' "
                                     "ORDER BY cantmin DESC)"),
                      "30/7.5,7/1");
    }
}

// Linii and Linie here prepare input rows. This Linii hides the inherited one that reads a
// printout, which is why the tests below query the temporary tables through Scalar.
class OfferProformaDb : public OfferListsDb
{
protected:
    // The offer's lines as the offer window holds them (the columns of its lines table the pro-forma reads).
    std::unique_ptr<TMemTable> Linii()
    {
        auto t = std::make_unique<TMemTable>();
        for (const char *c : {"TIPLINIE", "DENOBIECT", "DENUM", "OBS"})
            t->FieldDefs().Add(c, ftString, 200);
        for (const char *c : {"CODOFERTA1", "INDEXLOCAL", "CODOBIECT", "UMSEC", "CANTMIN", "CANTMINUM1", "PU",
                              "VALOARE", "PRET", "PROCADAOS", "PROCDISCOUNT", "PROCTVA", "PARITATE", "COEFDISCMAJ"})
            t->FieldDefs().Add(c, ftFloat);
        t->CreateDataSet();
        return t;
    }
    void Linie(TMemTable &t, int Cod, int Obiect, const String &Den, double Paritate, const Variant &Coef,
               const String &Obs)
    {
        t.Append();
        t.FieldByName("CODOFERTA1")->SetAsFloat(Cod);
        t.FieldByName("INDEXLOCAL")->SetAsFloat(Cod % 10);
        t.FieldByName("TIPLINIE")->SetAsString("=");
        t.FieldByName("CODOBIECT")->SetAsFloat(Obiect);
        t.FieldByName("DENOBIECT")->SetAsString(Den);
        t.FieldByName("UMSEC")->SetAsFloat(1);
        t.FieldByName("CANTMIN")->SetAsFloat(2);
        t.FieldByName("PRET")->SetAsFloat(10);
        t.FieldByName("PU")->SetAsFloat(10);
        t.FieldByName("VALOARE")->SetAsFloat(20);
        t.FieldByName("PARITATE")->SetAsFloat(Paritate);
        // An empty Variant leaves the coefficient null, which the first pro-forma test needs for
        // its default.
        t.FieldByName("COEFDISCMAJ")->SetValue(Coef);
        t.FieldByName("OBS")->SetAsString(Obs);
        t.Post();
    }
};

TEST_F(OfferProformaDb, LinesWrittenFromTheOfferLinesAndPrintedAtTheOffersRate)
{
    auto t = Linii();
    // This row carries the edge cases: an apostrophe in the name, parity 0, no coefficient and
    // empty remarks. They must arrive as the same name, 1, 1 and null, while the second row keeps
    // its 6, 0.9 and text.
    Linie(*t, 91011, 1, "Paine d'casa", 0, Variant(), "");
    Linie(*t, 91012, 2, "Lapte", 6, 0.9, "rece");
    TListProformaOfe p(9101, t.get(), nullptr, 397, true);
    // The constructor has already read the table to its end and written the rows, before
    // MakeStructure is called.
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(indexlocal || '|' || denobiect || '|' || COALESCE(obs, 'null') || '|' || "
                           "trim_scale(paritate) || '|' || trim_scale(coefdiscmaj) || '|' || tipsursa || '|' || "
                           "codsursa || '|' || trim_scale(cant) || '|' || trim_scale(pretorig), ';' "
                           "ORDER BY indexlocal) FROM tmp_list_proforma1"),
              "1|Paine d'casa|null|1|1|50|91011|2|10;2|Lapte|rece|6|0.9|50|91012|2|10");
    ASSERT_TRUE(p.MakeStructure());
    EXPECT_EQ(p.Lista->FSortColsOverride, "IDX ");
    EXPECT_EQ(p.Lista->FieldByKey("PaletPar")->DisplayName, "Palet paritate");
    EXPECT_EQ(p.Lista->FieldByKey("D1"), nullptr) << "packaging columns only when the firm asks";
    // The offer's rate is 4.97, so a price of 10 gives 10 * 4.97 = 49.7 and two pieces give 99.4.
    // The names are those of the offer's lines, not the articles' names that the offer lists
    // print.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(art || ':' || trim_scale(pu) || ':' || trim_scale(pu_lei) || ':' || "
                           "trim_scale(val_lei), ';' ORDER BY idx) FROM pg_temp." + p.Lista->Internal_FTmpTable),
              "Paine d'casa:10:49.7:99.4;Lapte:10:49.7:99.4");
}

TEST_F(OfferProformaDb, ThreePackagingUnitsGiveSixColumns)
{
    Exec("INSERT INTO num1 (codum1, codum, den_um1, raport) VALUES (9301, 1, 'bax', 6), (9302, 1, 'cutie', 12), "
         "(9303, 1, 'palet', 100)");
    // Gives articles 1, 2 and 3 the units 9301, 9302 and 9303 inserted above. Three different
    // units are what makes three pairs of columns.
    Exec("UPDATE nartobj SET umambalare = 9300 + codobiect WHERE codobiect IN (1, 2, 3)");
    // The constant takes three linked rows: its definition, the month it starts from and its
    // value. The start in January 2000 lies before the working month, March 2024.
    Exec("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES "
         "(9401, 1, 9401, 'ListareUMAmbPretCant', 'UM ambalare', 0)");
    Exec("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid) VALUES (9401, 9401, 2000, 1, 0)");
    Exec("INSERT INTO constval (valoare, codconstluna) VALUES ('1', 9401)");
    auto t = Linii();
    for (int obiect : {1, 2, 3})
        Linie(*t, 91010 + obiect, obiect, "a", 1, 1, "");
    TListProformaOfe p(9101, t.get(), nullptr, 397, true);
    ASSERT_TRUE(p.MakeStructure());
    const char *titluri[] = {"Cant.UAMB1", "Pret/UAMB1", "Cant.UAMB2", "Pret/UAMB2", "Cant.UAMB3", "Pret/UAMB3"};
    for (int i = 0; i < 6; ++i)
    {
        // Keys run from D1 and alternate, odd for quantity and even for price, so unit 2 has D3
        // and D4.
        TQlvListField *f = p.Lista->FieldByKey("D" + IntToStr(i + 1));
        ASSERT_NE(f, nullptr) << i;
        EXPECT_EQ(f->DisplayName, titluri[i]);
    }
    // No seventh key: the columns stop with the third unit.
    EXPECT_EQ(p.Lista->FieldByKey("D7"), nullptr);
}
} // namespace
