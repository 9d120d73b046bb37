// The cost estimate's printout: the analysis interval's years and months as parameters, and the purchases of the
// session's estimate printed with their material's weighted average price.
#include "production/costing/ListAntecalcul.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "PrintQueue.h"
#include "framework/data/QlvMent32Global.h"
#include "lists/Lista.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Printers.h"

// Prints two costing lists without a screen and compares what they produce with known rows. The
// fixtures seed a connection and publish it in the global Qlv32_MainSQLConnection; the list
// objects are then built with no owner and no connection argument. Each list is checked at two
// depths: AdaugaParametri alone fills named parameters that are read back through Lista, while
// DoListare runs the whole print and the text of the resulting PDF job is searched. The project
// fixture derives from the estimate's, so both share one connection setup. Properties such as
// AnLunaDeLa or CodComanda1 must be set before either call.
FORMS_TEST_ENVIRONMENT;

namespace
{
class ListAntecalculGui : public DataFixture
{
protected:
    // The base SetUp has to run first because NewConnection works on what it prepares. The global
    // is assigned last, when the connection is already open and carries user 1, and before a test
    // body constructs a list.
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        Qlv32_MainSQLConnection = conn;
    }
    TQlvSQLConnection *conn = nullptr;
};

// A coded month is year * 12 + month with months counted from 1, so 24301 = 2025 * 12 + 1 is
// January 2025. December is the edge: 24300 = 2024 * 12 + 12 also equals 2025 * 12 + 0, and a
// plain division would give month 0 of 2025 instead of month 12 of 2024.
TEST_F(ListAntecalculGui, CodedMonthsGiveTheirYearsAndMonthsInTheListsOrder)
{
    TListAntecalcul l(nullptr, true);
    ASSERT_NE(l.Lista, nullptr);
    const struct
    {
        int64_t DeLa, PanaLa;
        const char *An1, *An2, *Luna1, *Luna2;
    } cazuri[] = {
        {24300, 24301, "2024", "2025", "12", "1"}, // December, then January of the next year
        {24290, 24299, "2024", "2024", "2", "11"},
    };
    // One list object serves both intervals, so the second round also shows that AdaugaParametri
    // replaces the values left by the first.
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.DeLa);
        l.AnLunaDeLa = c.DeLa;
        l.AnLunaPanaLa = c.PanaLa;
        l.AdaugaParametri();
        EXPECT_EQ(l.Lista->ParamValue("An inceput de analiza").AsString(), c.An1);
        EXPECT_EQ(l.Lista->ParamValue("An sfarsit de analiza").AsString(), c.An2);
        EXPECT_EQ(l.Lista->ParamValue("Luna inceput de analiza").AsString(), c.Luna1);
        EXPECT_EQ(l.Lista->ParamValue("Luna sfarsit de analiza").AsString(), c.Luna2);
    }
}

TEST_F(ListAntecalculGui, QuietPrintListsEachPurchaseWithItsMaterialsWeightedAverage)
{
    // Printer state is shared by the whole program, so file printers registered earlier are
    // dropped before the queue is set up.
    TPrinter::ClearFilePrinters();
    testsupport::PrintQueue queue;
    // Adjacent string literals join into one statement, so only the commas separate statements.
    // The order puts the unit before the article and the article before its object, so that a row
    // refers only to rows already there. The purchases go into a pg_temp table, which PostgreSQL
    // shows only to the session that created it; the list must therefore read over this same
    // connection.
    for (const char *s : {
             "INSERT INTO num (codum, den_um) VALUES (542291, 'kg')",
             "INSERT INTO nart (codarticol, den_articol, tiparticol, codum) VALUES (542201, 'Tabla zincata', '0', "
             "542291)",
             "INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (542211, 542201, 'Tabla zincata')",
             "CALL create_qlv_temp('tmp_manevra_preturi_detalii')",
             // 2 at 10 and 3 at 12.5: (20 + 37.5) / 5
             "INSERT INTO pg_temp.tmp_manevra_preturi_detalii (codobiect, codarticol, codnirstoc, ordine, dataachiz, "
             "pret, cant) VALUES (542211, 542201, 1, 1, '2024-11-04', 10, 2), (542211, 542201, 2, 2, '2024-12-09', "
             "12.5, 3)",
         })
        conn->ExecSQL(s);
    TListAntecalcul l(nullptr, true);
    l.AnLunaDeLa = 24300;
    l.AnLunaPanaLa = 24301;
    ASSERT_TRUE(l.DoListare("Antecalcul"));
    const std::vector<std::string> jobs = queue.Jobs(1);
    // An assertion rather than an expectation, since jobs[0] is read next.
    ASSERT_EQ(jobs.size(), 1u);
    const String text = String::fromStdString(testsupport::PdfText(jobs[0]));
    EXPECT_TRUE(text.contains("Tabla zincata")) << text.toStdString();
    // The decimal sign depends on the locale in force, so both spellings of 57.5 / 5 are accepted.
    EXPECT_TRUE(text.contains("11.5") || text.contains("11,5")) << text.toStdString();
    // The interval is printed as month.year without a leading zero, decoded from 24300 and 24301.
    EXPECT_TRUE(text.contains("12.2024 - 1.2025")) << text.toStdString();
}
} // namespace

#include "production/costing/ListProiect.h"

namespace
{
// Project 542850 of product 1 (class 542851 "Mobila", drawn up by Pop Ana, quantity 3 at its root) with one
// material under the root; order line 542853 uses it with object 4 in the root's place.
class ListProiectGui : public ListAntecalculGui
{
protected:
    // The inherited SetUp opens conn, which the inserts below need.
    void SetUp() override
    {
        ListAntecalculGui::SetUp();
        for (const char *s : {
                 "INSERT INTO nclaseprod (codclaseprod, den_claseprod) VALUES (542851, 'Mobila')",
                 "INSERT INTO npers (codpers, nume, prenume) VALUES (542852, 'Pop', 'Ana')",
                 "INSERT INTO proiect (codproiect, versiune, dataproiect, activ, finalizat, codobiectprod, procesare, "
                 "intocmita, clasa) VALUES (542850, 'V7', DATE '2024-05-02', 1, 1, 1, 2, 542852, 542851)",
                 "INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant, nivel, pozitie, "
                 "indexparinte) VALUES (5428501, 542850, 1, 1, 0, 3, 0, 0, '.00'), (5428502, 542850, 2, 3, 5428501, "
                 "6, 1, 0, '.00.00')",
                 "INSERT INTO comanda (codcomanda, tipdoc, anulat, operat) VALUES (542854, 18, 0, 1)",
                 "INSERT INTO comanda1 (codcomanda1, codcomanda, codproiect) VALUES (542853, 542854, 542850)",
                 "INSERT INTO nodechiv (codnodechiv, codcomanda1, codproiectnod, codobiect) VALUES (542855, 542853, "
                 "5428501, 4)",
             })
            conn->ExecSQL(s);
    }
};

TEST_F(ListProiectGui, TheHeaderNamesTheProjectAndItsMethod)
{
    // Only 1 and 2 have a method name; 0 and 7 stand for values on either side of that range and
    // get the undefined text. The names are compared letter by letter, so they must match the
    // list's own spelling.
    const struct
    {
        int Procesare;
        const char *Metoda;
    } cazuri[] = {{1, "Agregare"}, {2, "Dezagreagre"}, {0, "...nedefinit..."}, {7, "...nedefinit..."}};
    for (const auto &c : cazuri)
    {
        // The project row is changed before the list is constructed, and each round builds a new
        // list, so nothing read for the previous method can remain.
        conn->ExecSQL("UPDATE proiect SET procesare = " + IntToStr(c.Procesare) + " WHERE codproiect = 542850");
        TListProiect l(542850, nullptr, TListProiect::ListId, true, nullptr);
        ASSERT_NE(l.Lista, nullptr);
        l.AdaugaParametri();
        EXPECT_EQ(l.Lista->ParamValue("Metoda").AsString(), c.Metoda) << c.Procesare;
        EXPECT_EQ(l.Lista->ParamValue("Produs").AsString(), "Paine 500g");
        EXPECT_EQ(l.Lista->ParamValue("Versiune").AsString(), "V7");
        EXPECT_EQ(l.Lista->ParamValue("Intocmita").AsString(), "Pop Ana");
        EXPECT_EQ(l.Lista->ParamValue("Data").AsString(), "02.05.2024");
        EXPECT_EQ(l.Lista->ParamValue("Clasa").AsString(), "Mobila");
        // The quantity is that of the root node; the material's 6 must not appear here, nor be
        // added to it.
        EXPECT_EQ(l.Lista->ParamValue("Cantitate").AsString(), "3");
    }
}

// The list gets only an order line, and the project is reached through comanda1. While the
// nodechiv row exists, the root's object 1 gives way to object 4, hence the other product name.
// After its deletion, a second AdaugaParametri on the same list reads the data again and falls
// back to object 1.
TEST_F(ListProiectGui, AnOrderLinesRootEquivalentNamesTheProduct)
{
    TListProiectEchiv l(nullptr, TListProiect::ListId, true, nullptr);
    l.CodComanda1 = 542853;
    l.AdaugaParametri();
    EXPECT_EQ(l.Lista->ParamValue("Produs").AsString(), "Cafea 250g");
    conn->ExecSQL("DELETE FROM nodechiv WHERE codnodechiv = 542855");
    l.AdaugaParametri();
    EXPECT_EQ(l.Lista->ParamValue("Produs").AsString(), "Paine 500g") << "without equivalent, the project's product";
}

TEST_F(ListProiectGui, AProjectWithoutExtensionRowGetsAnEmptyParameterPerExtensionColumn)
{
    // Altering the table needs more rights than the test's connection is given, so it runs as
    // superuser in the test's own database. IF NOT EXISTS lets it run again where the column is
    // already present.
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "ALTER TABLE demo.proiectext ADD COLUMN IF NOT EXISTS culoare varchar(20)");
    TListProiect l(542850, nullptr, TListProiect::ListId, true, nullptr);
    l.AdaugaParametri();
    EXPECT_TRUE(l.Lista->ParamValue("culoare").AsString().isEmpty());
    // Empty text alone could also come from an absent parameter, so this asks for a value that is
    // not null. It is enough that one of the two spellings of the column name is found.
    EXPECT_FALSE(l.Lista->ParamValue("culoare").IsNull() && l.Lista->ParamValue("CULOARE").IsNull())
        << "the parameter exists";
    // With a row present, the same list picks up the column's value on its next AdaugaParametri,
    // without being rebuilt.
    conn->ExecSQL("INSERT INTO proiectext (codproiectext, codproiect, culoare) VALUES (1, 542850, 'rosu')");
    l.AdaugaParametri();
    EXPECT_EQ(l.Lista->ParamValue("culoare").AsString(), "rosu");
}

TEST_F(ListProiectGui, QuietPrintListsTheNodesUnderTheHeader)
{
    TPrinter::ClearFilePrinters();
    testsupport::PrintQueue queue;
    TListProiect l(542850, nullptr, TListProiect::ListId, true, nullptr);
    ASSERT_TRUE(l.DoListare("Proiect"));
    const std::vector<std::string> jobs = queue.Jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    const String text = String::fromStdString(testsupport::PdfText(jobs[0]));
    // This is object 2, the material under the root, so it shows that node rows are printed and
    // not only the header.
    EXPECT_TRUE(text.contains("Lapte 1L")) << text.toStdString();
    // The method name follows from procesare = 2 in the fixture's project row.
    EXPECT_TRUE(text.contains("Dezagreagre")) << text.toStdString();
    EXPECT_TRUE(text.contains(".00.00")) << text.toStdString();
}
} // namespace
