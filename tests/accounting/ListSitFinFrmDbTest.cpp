// The statement computation window over the sandbox: its work tables and print copy, per-month fields and
// captions, cells against independent sums over the opening balances and the journal the server computes the
// balances from, totals and circular totals, the balances the server computes and hand editing.
#include "accounting/charts/ListSitFinFrm.h"

#include "accounting/charts/CorelatiiFrm.h"
#include "accounting/charts/ListSitFin.h"
#include "accounting/charts/NSitFinDB.h"
#include "accounting/charts/SitFinFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"
#include "tests/support/ListHeaderText.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "lists/Lista.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "lists/ListaColumns.h"
#include "printing/MPrintDialog.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/DBGrids.h"
#include "platform/os/Process.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/rtl/Files.h"
#include "PrintQueue.h"

#include <QFile>
#include <QRegularExpression>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <vector>

// Stores small statement definitions, opening balances and journal rows in a test database, opens
// the statement window over them and compares its cells with numbers worked out by hand or by a
// separate query. The data must be stored before the window is constructed, because construction
// already loads the balances and fills the cells. Results are read from the window's tables:
// `Manevra` holds values, `ManevraCor` the expressions with amounts put in, `Linii` the
// definition's lines. Handlers for dialogs and messages are registered before the call that opens
// them. The last test leaves the window out and drives the server's balance procedures directly.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;

// A column as a test describes it. `nr` becomes both the column number and its identifier in the
// table, and also names the field the cells are read by, so column 3 is field "3".
struct TCol
{
    int nr, tip;
    const char *den;
    // Side of the balance the column reads: 1 debit, 2 credit, and 0 leaves it to the letter in
    // the line's expression. With 2, a line `<401>D` gives the credit amount instead of the debit
    // one.
    int conta = 0;
};
// A line as a test describes it. `total` is 0 for an expression over accounts, 1 for a total whose
// expression names other row numbers, and 2 for a line filled in by hand.
struct TLin
{
    int rnd, total;
    const char *corelatie;
    // Kind of balance the line reads. The tests use 0 for lei, 1 for the group amounts, and 3 and
    // 4 for IFRS lines: 3 reads the currency balance, 4 divides the lei balance by a rate.
    int tipconta = 0;
};

// Fixture that owns the main form and the window under test. The helpers below write the
// definition and the balances first; `Fereastra` then computes them, and `Celula` and `Text` read
// the result.
class ListSitFinDb : public DocTests
{
protected:
    // The base fixture goes first, since the inserts below need its database. The main form is
    // registered before a test opens a window.
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        main = NewForm<TForm>(nullptr);
        Application->SetMainForm(main);
        // accounts of the main chart with their statement symbols, in force from 2020
        Exec("INSERT INTO ncont (codcont, simbol, denumire) VALUES (9401, '4011', 'Furnizori A'), "
             "(9402, '4012', 'Furnizori B'), (9403, '402', 'Furnizori C'), (9404, '5311', 'Casa lei'), "
             "(9405, '5314', 'Casa valuta')");
        Exec("UPDATE ncont SET simbolsitfin = CASE codcont WHEN 9401 THEN '401' WHEN 9402 THEN '401' "
             "WHEN 9403 THEN '402' ELSE 'B1' END WHERE codcont BETWEEN 9401 AND 9405");
        // The validity row takes the account's own code as its key. Tests that link an account to
        // another chart update this row, and one adds a second row for a later start month, so new
        // keys must stay clear of 9401 to 9405.
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) SELECT codcont, codcont, 2020, 1 FROM ncont "
             "WHERE codcont BETWEEN 9401 AND 9405");
    }
    // Tears down in the reverse order of creation: the window goes while the main form and the
    // database are still there. The main form is taken out of the application before it is
    // deleted, so no dangling pointer stays behind.
    void TearDown() override
    {
        delete w;
        w = nullptr;
        Application->SetMainForm(nullptr);
        delete main;
        DocTests::TearDown();
    }
    // One statement definition with its columns and lines.
    void Definitie(int Cod, const std::vector<TCol> &Cols, const std::vector<TLin> &Lin, int PeLuni = 0, int Tip = 0)
    {
        // The code also serves as the form number `codf`, which the text export prints as F12 for
        // statement 12.
        Exec(QString(
                 "INSERT INTO sitfin (codsitfin, codf, denumire, tip, peluni) VALUES (%1, '%1', 'Bilant %1', %2, %3)")
                 .arg(Cod)
                 .arg(Tip)
                 .arg(PeLuni));
        // Keys are built from the statement code: column 3 of statement 12 gets 1203. They stay
        // distinct while column numbers are below 100. The name goes between plain quotes, so a
        // quote inside it must arrive doubled, as in X''Y.
        for (const TCol &c : Cols)
            Exec(QString("INSERT INTO sitfincol (codcoloana, codsitfin, nrcol, denumire, tipcol, identificatorcol, "
                         "conta) VALUES (%1, %2, %3, '%4', %5, '%3', %6)")
                     .arg(Cod * 100 + c.nr)
                     .arg(Cod)
                     .arg(c.nr)
                     .arg(c.den)
                     .arg(c.tip)
                     .arg(c.conta));
        // Line keys follow the same scheme with a factor of 1000, so row 5 of statement 12 is
        // 12005 and row numbers must stay below 1000. Dollar quoting takes the expression as it
        // stands, an empty one included.
        for (const TLin &l : Lin)
            Exec(QString("INSERT INTO sitfinlin (codsitfinlin, codsitfin, rnd, denumire, total, corelatie, tipconta) "
                         "VALUES (%1, %2, %3, 'Linia %3', %4, $$%5$$, %6)")
                     .arg(Cod * 1000 + l.rnd)
                     .arg(Cod)
                     .arg(l.rnd)
                     .arg(l.total)
                     .arg(l.corelatie)
                     .arg(l.tipconta));
    }
    // An account's opening balance of 1 January of a year (columns of NCONTSOLD).
    void Sold(int64_t Cont, int An, const QString &Campuri, const QString &Valori)
    {
        // `Campuri` and `Valori` are comma-separated lists pasted into the statement, so they must
        // have the same length and order: "soldid, soldic" goes with "5, 0".
        Exec(QString("INSERT INTO ncontsold (codcontsold, codcont, an, luna, %1) VALUES (%2, %3, %4, 1, %5)")
                 .arg(Campuri)
                 .arg(++codSold)
                 .arg(Cont)
                 .arg(An)
                 .arg(Valori));
    }
    // A journal row of subunit 1: debit account, credit account, value in lei, in currency and for the group.
    void Jurnal(int An, int Luna, int64_t ContD, int64_t ContC, double Valoare, double ValoareV = 0, double Grup = 0)
    {
        // Amounts are written with six significant digits, the default of `arg` for a double.
        // 988.25 passes unchanged, while a longer amount would reach the table rounded.
        Exec(QString("INSERT INTO jurnal (codjurnal, an, luna, contd, contc, valoare, valoarev, valoaregrup, "
                     "subunitatea) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, 1)")
                 .arg(++codJurnal)
                 .arg(An)
                 .arg(Luna)
                 .arg(ContD)
                 .arg(ContC)
                 .arg(Valoare)
                 .arg(ValoareV)
                 .arg(Grup));
    }
    // The same by the account's symbol.
    void SoldSimbol(int An, const char *Simbol, const QString &Camp, const QString &Valoare)
    {
        // The account code comes from a select, so an unknown symbol inserts no row and raises no
        // error. The account must therefore be stored before its balance.
        Exec(QString("INSERT INTO ncontsold (codcontsold, codcont, an, luna, %1) SELECT %2, codcont, %3, 1, %4 FROM "
                     "ncont WHERE simbol = '%5'")
                 .arg(Camp)
                 .arg(++codSold)
                 .arg(An)
                 .arg(Valoare)
                 .arg(Simbol));
    }
    // Last keys given out. They are raised before use, so the first opening balance is 9401 and
    // the first journal row 94001. Each test gets a fresh fixture object and starts counting
    // again.
    int64_t codSold = 9400, codJurnal = 94000;
    // Periods are month codes, year * 12 + month, so January 2024 is 24289; zeros mean no period
    // was given. The window stays in `w`, so a test that opens a second one must delete the first
    // before calling this again.
    TFrmListSitFin *Fereastra(int Cod, bool IFRS = false, int64_t Ini = 0, int64_t Fin = 0, int64_t IniP = 0,
                              int64_t FinP = 0)
    {
        // Of the four rates, the first is the one an IFRS line of kind 4 divides by: 300 lei give
        // 150. The last argument selects the chart, and 0 keeps the main one.
        w = new TFrmListSitFin(Cod, "Bilant", 2, 4, 5, 10, Ini, Fin, IniP, FinP, IFRS, 0);
        return w;
    }
    // The value of a cell of the grid's table by row number and field.
    double Celula(int Rnd, const String &Camp)
    {
        // Leaves the table positioned on the row found. A missing row fails the test but does not
        // stop it, and the value returned then belongs to whatever record is current.
        EXPECT_TRUE(w->Manevra->Locate(w->IndexColRnd, Variant(static_cast<long long>(Rnd))));
        return w->Manevra->FieldByName(Camp)->AsFloat();
    }
    // Returns the expression behind a cell with the amounts in place of its operands, such as
    // "100+200-50".
    String Text(int Rnd, const String &Camp)
    {
        // The row is found by its position: it is counted in `Manevra` and the same number of
        // steps is taken in `ManevraCor`. This works because both tables keep their lines in the
        // same order.
        int i = 0;
        for (w->Manevra->First(); !w->Manevra->Eof(); w->Manevra->Next(), ++i)
            if (w->Manevra->FieldByName(w->IndexColRnd)->AsInteger() == Rnd)
                break;
        w->ManevraCor->First();
        for (int k = 0; k < i; ++k)
            w->ManevraCor->Next();
        return w->ManevraCor->FieldByName(Camp)->AsString();
    }
    // The conversion gives 0 for text that is not a number, so a query that returns nothing looks
    // like a zero sum.
    double Sql(const String &s) { return Val(s).toDouble(); }
    QStringList Campuri(TDataSet *t)
    {
        QStringList r;
        for (int i = 0; i < t->FieldCount(); ++i)
            r << t->Fields(i)->FieldName();
        return r;
    }

    TForm *main = nullptr;
    // Must be null or point to a live window, as `TearDown` deletes it. Tests that delete the
    // window themselves reset the pointer at once for that reason.
    TFrmListSitFin *w = nullptr;
};
// 4011 and 4012 count for statement symbol 401, 402 for 402, both cash accounts for B1
constexpr int64_t C4011 = 9401, C4012 = 9402, C402 = 9403, C5311 = 9404, C5314 = 9405;
} // namespace

// Follows one statement without a period from its work tables to the copy made for printing, and
// checks that the copy disappears both after a print and after a cancelled choice.
TEST_F(ListSitFinDb, SinglePeriodWorkTablesAndThePrintCopy)
{
    // Column types 1 and 2 hold the line's name and its row number, 3 the opening balance and 8
    // values typed in by hand. Row 2 has no expression, so its amounts stay empty.
    Definitie(10, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 3, "Sold initial"}, {4, 8, "Introdus"}},
              {{1, 0, "<401>D"}, {2, 2, ""}});
    Sold(C4011, 2024, "soldid", "150.25");
    Fereastra(10);
    EXPECT_EQ(Campuri(w->Manevra), (QStringList{"1", "2", "3", "4", "TipLinie", "ObsLinie", "ValSuplim"}));
    EXPECT_EQ(Campuri(w->ManevraAll), (QStringList{"CodSit", "1", "2", "3", "4", "TipLinie", "ObsLinie", "ValSuplim"}));
    EXPECT_EQ(w->IndexColRnd, "2");
    // Text and number columns are numbered apart in the print copy. Column 1 becomes c1, the row
    // number n1, and the two amount columns n2 and n3.
    EXPECT_EQ(w->ColoanePrint(), "c1 varchar2(250), n1 number(20), n2 number(20, 7), n3 number(20, 7), TipLinie "
                                 "varchar2(252), ObsLinie varchar2(250), ValSuplim number(20,7),Corelatie "
                                 "varchar2(1500)");
    EXPECT_EQ(w->ListSit->RecordCount(), 1);
    EXPECT_EQ(w->ManevraAll->RecordCount(), 2); // the own statement is statement 1
    // Index 6 is the seventh grid column, `ValSuplim`, which follows the four columns of the
    // definition, `TipLinie` and `ObsLinie`.
    EXPECT_EQ(w->grdLinii->Columns()->Items(6)->Title()->Caption(), "Val. bugetata");

    // the version is taken without asking (no versions, a user with every right): the copy holds the grid
    String tabela, randuri;
    // The callback runs while the print copy still exists. Its rows have to be read here, because
    // the table is gone when the click returns.
    w->OnListeaza = [&](const String &t)
    {
        tabela = t;
        randuri = Val("SELECT string_agg(concat_ws(';', c1, n1::text, n2::text, n3::text, tiplinie, corelatie), '|' "
                      "ORDER BY n1) "
                      "FROM " +
                      t);
    };
    w->bListareClick(w->bListare);
    ASSERT_TRUE(tabela.startsWith("tmp_man_"));
    // `concat_ws` skips nulls, which is why row 1 has no place for its empty typed-in column and
    // row 2 shows no amounts at all. The semicolon that ends row 2 comes from its expression,
    // which is empty but not null.
    EXPECT_EQ(randuri, "Linia 1;1;150.2500000;Corelatie lei;<401>D|Linia 2;2;Introdusa;") << randuri.toStdString();
    EXPECT_EQ(Val("SELECT count(*) FROM pg_tables WHERE tablename = '" + tabela + "'"), "0");

    // several versions and a cancelled choice: the copy is dropped all the same
    Exec("INSERT INTO qlvadmin.lists (listid, listver, codset, name) VALUES (139, 1, NULL, 'A'), (139, 2, NULL, 'B')");
    tabela.clear();
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrCancel); });
    // The copy's name ends in a sequence value. Reading the sequence before and after the click
    // proves that a copy really was created, so finding no such table afterwards means it was
    // dropped and not just skipped.
    const String inainte = Val("SELECT last_value FROM seq_list_secventa");
    w->bListareClick(w->bListare);
    EXPECT_TRUE(tabela.isEmpty());
    const String creata = "tmp_man_" + IntToStr(Val("SELECT last_value FROM seq_list_secventa").toLongLong());
    EXPECT_NE(creata, "tmp_man_" + inainte);
    EXPECT_EQ(Val("SELECT count(*) FROM pg_tables WHERE tablename = '" + creata + "'"), "0");
}

// With months switched on, a balance column splits into one field per month, named by the column
// number and the month code: column 3 in January 2024 is 3_24289.
TEST_F(ListSitFinDb, PerMonthFieldsCaptionsAndPrintColumns)
{
    // Row 2 adds row 1 twice, which also checks that a row may occur more than once in a total. In
    // March row 1 stands at 30, so row 2 gives 60.
    Definitie(11, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 4, "Sold"}, {4, 10, "Ajustari precedente"}},
              {{1, 0, "<401>D"}, {2, 1, "1+1"}}, 1, 1);
    // 10 paid into 4011 each month: its closing balance grows by month
    for (int l = 1; l <= 3; ++l)
        Jurnal(2024, l, C4011, C5311, 10);
    Fereastra(11, true, 2024 * 12 + 1, 2024 * 12 + 3);
    EXPECT_TRUE(w->FPeLuni);
    EXPECT_EQ(Campuri(w->Manevra),
              (QStringList{"1", "2", "3_24289", "3_24290", "3_24291", "TipLinie", "ObsLinie", "ValSuplim"}));
    EXPECT_EQ(w->grdLinii->Columns()->Items(2)->Title()->Caption(), "Ian 2024 Sold");
    // Two fixed columns, three months and the three service columns make eight.
    EXPECT_EQ(w->grdLinii->Columns()->Count(), 8); // no column for type 10
    // In the per-month copy the d columns hold the months of the balance column, the b columns a
    // budget for each month, and t1 the total of the balance column over the period.
    EXPECT_EQ(w->ColoanePrint(), "c1 varchar2(250), n1 number(20), d1 number(20, 7), d2 number(20, 7), d3 number(20, "
                                 "7), TipLinie varchar2(252), ObsLinie varchar2(250), ValSuplim number(20,7),b1 "
                                 "number(20, 7),b2 number(20, 7),b3 number(20, 7),t1 number(20, 7),Corelatie "
                                 "varchar2(1500)");
    // each month from its own balance, and the totals of every month
    EXPECT_NEAR(Celula(1, "3_24290"), 20, 1e-9);
    EXPECT_NEAR(Celula(2, "3_24291"), 60, 1e-9);
    int32_t an = 0, luna = 0;
    // 24288 divides evenly by 12, yet it has to decode as December 2023 and not as month 0 of
    // 2024, because 2023 * 12 + 12 gives the same number.
    TFrmListSitFin::DecodeAnLuna(24288, an, luna);
    EXPECT_EQ(TFrmListSitFin::NumeLunaScurt(luna) + " " + IntToStr(an), "Dec 2023");
    // Computing three months moves through the working month; afterwards it must stand at January
    // again.
    EXPECT_EQ(g_AnLuna->Lucru().Cod(), 2024 * 12 + 1);
}

// Puts one definition through lei, group, credit, previous-year, function and cross-statement
// cells. The expected amounts come from the stored openings and not from the balance the window
// loaded.
TEST_F(ListSitFinDb, CellsEqualIndependentSumsOverTheBalance)
{
    Definitie(12,
              {{1, 1, "Denumire"},
               {2, 2, "Rand"},
               {3, 3, "SI"},
               {4, 3, "SI credit", 2},
               {5, 5, "Rulaj"},
               {6, 6, "An precedent"}},
              {{1, 0, "<401>D"}, {2, 0, "<401>D", 1}, {3, 0, "<401>C-<402>D"}, {4, 0, "[F.13R.1C.3]+1"}});
    // The other statement is never opened here. Row 4 of statement 12 asks for its row 1, column
    // 3, and that cell has to be computed from this definition: 2 * 5 = 10.
    Definitie(13, {{3, 3, "SI"}}, {{1, 0, "<402>D*2"}});
    // Two accounts share statement symbol 401, so a cell must add them up: 100.11 + 0.02 = 100.13
    // on debit, 7.5 - 17.5 = -10 on credit and 40.4 + 2.6 = 43 for the group.
    Sold(C4011, 2024, "soldid, soldic, soldi_grup", "100.11, 7.5, 40.4");
    Sold(C4012, 2024, "soldid, soldic, soldi_grup", "0.02, -17.5, 2.6");
    Sold(C402, 2024, "soldid, soldic", "5, 0");
    Jurnal(2024, 1, C4011, C5311, 3.33);
    Jurnal(2024, 1, C5311, C4011, 1);
    Jurnal(2024, 1, C4012, C5311, 1.01);
    Jurnal(2024, 1, C5311, C4012, 2);
    // the previous year's January: 1000 in (4.5 of it for the group), 9.99 out
    Jurnal(2023, 1, C4011, C5311, 1000, 0, 4.5);
    Jurnal(2023, 1, C5311, C4011, 9.99);
    // Assigns a function to row 1, column 5. The name stored with a dot is found on the server
    // with an underscore, as `pkg_test_f`, and its first output parameter carries the cell's
    // value.
    Exec("INSERT INTO sitfinalte (codalte, codsitfin, functie, rand, coloana) VALUES (1, 12, 'PKG_TEST.F', 1, 5)");
    Superuser("CREATE FUNCTION demo.pkg_test_f(quelvar_result INOUT numeric, fakeparam INOUT numeric) "
              "LANGUAGE sql AS $$ SELECT 12.3456::numeric, fakeparam $$");
    Fereastra(12);
    // Adds up the January openings of the accounts that carry a statement symbol, straight from
    // the stored rows. A symbol without rows gives 0 instead of null.
    const auto suma = [&](const char *camp, const char *simbol)
    {
        return Sql(
            QString("SELECT COALESCE(sum(s.%1), 0)::text FROM ncontsold s JOIN ncont c ON c.codcont = s.codcont "
                    "WHERE s.an = 2024 AND s.luna = 1 AND c.simbolsitfin = '%2'")
                .arg(camp)
                .arg(simbol));
    };
    EXPECT_NEAR(Celula(1, "3"), suma("soldid", "401"), 0.005);
    EXPECT_NEAR(Celula(1, "4"), suma("soldic", "401"), 0.005);
    EXPECT_NEAR(Celula(2, "3"), suma("soldi_grup", "401"), 0.005);
    EXPECT_NEAR(Celula(2, "4"), -suma("soldi_grup", "401"), 0.005); // a group line, credit column: minus
    EXPECT_NEAR(Celula(1, "6"), 9.99, 0.005);                      // previous year, RULAJCC for either side
    EXPECT_NEAR(Celula(2, "6"), 4.5, 0.005);                       // a group line: RULAJGRUP, not signed
    EXPECT_NEAR(Celula(1, "5"), 12.3456, 1e-9);                    // the function cell wins over the expression
    EXPECT_EQ(Text(1, "5"), "PKG_TEST.F");
    // -10 then 5: the sign pairs merge
    EXPECT_EQ(Text(3, "4"), "-10-0");
    // The credit sum of 401 is -10 and the debit of 402 is 5, so the cell is -15. In column 4 the
    // same line reads both symbols on credit, and 402 contributes 0 there.
    EXPECT_NEAR(Celula(3, "3"), suma("soldic", "401") - suma("soldid", "402"), 0.005);
    EXPECT_EQ(Text(3, "3"), "-10-5");
    // a cell of a stored statement from that statement's own definition
    EXPECT_NEAR(Celula(4, "3"), 2 * suma("soldid", "402") + 1, 0.005);
    EXPECT_EQ(Text(4, "3"), "10+1");
}

// Uses constant expressions, so the totals can be checked without balances behind them.
TEST_F(ListSitFinDb, TotalsNestedMissingRowsAndTypedInCells)
{
    Definitie(14, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 3, "SI"}, {4, 8, "Introdus"}},
              {{1, 0, "100"}, {2, 0, "200"}, {3, 0, "-50"}, {10, 1, "1+2+3"}, {20, 1, "10-[1000]"}, {30, 1, "1+99"}});
    Fereastra(14);
    // Totals may refer to other totals: row 10 is 100 + 200 - 50 = 250 and row 20 takes 1000 from
    // it. The square brackets mark 1000 as a number, where a bare 1000 would be a row.
    EXPECT_NEAR(Celula(10, "3"), 250, 1e-9);
    EXPECT_EQ(Text(10, "3"), "100+200-50");
    EXPECT_NEAR(Celula(20, "3"), -750, 1e-9);
    // Row 99 does not exist. Its place in the expression stays empty, and the cell comes out as 0
    // rather than the 100 of row 1.
    EXPECT_NEAR(Celula(30, "3"), 0, 1e-9);
    EXPECT_EQ(Text(30, "3"), "100+");
    // a typed-in cell of a total line is kept by a recompute
    ASSERT_TRUE(w->Manevra->Locate("2", Variant(10LL)));
    w->Manevra->Edit();
    w->Manevra->FieldByName("4")->SetAsFloat(7);
    w->Manevra->Post();
    // The typed 7 sits in a type 8 column of a total line, so the recompute must leave it alone
    // although the line itself is added up again.
    w->bRegenerareClick();
    EXPECT_NEAR(Celula(10, "4"), 7, 1e-9);
}

// The last definition column is totalled like the others: a computed column there gets its totals' values.
TEST_F(ListSitFinDb, TheLastDefinitionColumnIsTotalledToo)
{
    Definitie(15, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 3, "SI"}, {4, 5, "Rulaj"}},
              {{1, 0, "100"}, {2, 0, "250"}, {10, 1, "1+2"}, {20, 1, "10-1"}});
    Fereastra(15);
    // The lines are constants, so the opening column and the turnover column must show the same
    // numbers: 350 in row 10, and 350 - 100 = 250 in row 20.
    for (const char *col : {"3", "4"})
    {
        SCOPED_TRACE(col);
        EXPECT_NEAR(Celula(10, col), 350, 1e-9);
        EXPECT_EQ(Text(10, col), "100+250");
        EXPECT_NEAR(Celula(20, col), 250, 1e-9) << "a total of a total, from its expression";
    }
}

TEST_F(ListSitFinDb, CircularTotalsAreReportedOnceAndStatementSymbolsShowTheirAccounts)
{
    // Row 5 refers to itself, while rows 10 and 20 refer to each other, so both a direct loop and
    // one over two lines are covered.
    Definitie(15, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 3, "SI"}},
              {{1, 0, "<B1>D-<999>C"}, {5, 1, "5"}, {10, 1, "20"}, {20, 1, "10"}});
    Mesaj m;
    // Registered before the window is opened, since the circular totals are reported while it is
    // being constructed.
    ExpectMessage(m);
    Fereastra(15);
    EXPECT_EQ(m.title, "Totaluri eronate");
    EXPECT_TRUE(m.text.startsWith("Urmatoare linii de totaluri au circularitati in calcul:")) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains("5 : 5")) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains("10 : 20")) << m.text.toStdString();
    // A loop is broken by clearing one expression. Once row 10 is cleared, row 20 points to a line
    // that no longer leads back, so it is not reported and keeps its expression.
    EXPECT_FALSE(m.text.contains("20 : 10")) << m.text.toStdString();
    EXPECT_TRUE(m.text.endsWith("Expresiile vor fi anulate")) << m.text.toStdString();
    const auto corelatie = [&](int rnd)
    {
        EXPECT_TRUE(w->Linii->Locate("RND", Variant(static_cast<long long>(rnd))));
        return w->Linii->FieldByName("CORELATIE")->AsString();
    };
    EXPECT_EQ(corelatie(5), "");
    EXPECT_EQ(corelatie(10), "");
    EXPECT_EQ(corelatie(20), "10");
    ASSERT_TRUE(w->Linii->Locate("RND", Variant(1LL)));
    // Each statement symbol is shown as the accounts that carry it: B1 becomes both cash accounts.
    // No account has symbol 999, which leaves an empty pair of parentheses.
    EXPECT_EQ(w->Linii->FieldByName("CORELATIEP")->AsString(), "(5311D+5314D)-()");
    EXPECT_EQ(Val("SELECT corelatie FROM sitfinlin WHERE codsitfin = 15 AND rnd = 5"), "5"); // stored unchanged
}

// Asks for a balance of another month and checks that the working month stays put, in the client's
// object as well as in the server's session variables.
TEST_F(ListSitFinDb, BalanceOfAMonthLeavesTheWorkingMonthsAsTheyWere)
{
    Definitie(16, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 3, "SI"}}, {{1, 0, "<401>D"}});
    Sold(C4011, 2024, "soldid", "77");
    Sold(C4011, 2025, "soldid", "88");
    Fereastra(16);
    TQlvDBSQLTable *b = nullptr;
    String lipsa;
    // December is the delicate month, because its code 24300 divided by 12 gives 2025. The
    // openings differ by year, so a wrong year would show 88 instead of 77. The table comes back
    // through `b`, and the test deletes it.
    w->InitBalantaPeLuna(2024 * 12 + 12, 0, b, lipsa);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->Locate("SIMB", Variant(String("4011"))));
    EXPECT_NEAR(b->FieldByName("SOLDID")->AsFloat(), 77, 1e-9);
    EXPECT_EQ(g_AnLuna->Lucru().Cod(), 2024 * 12 + 1);
    EXPECT_EQ(Val("SELECT qlv_get_global('ANLUCRU') || '/' || qlv_get_global('LUNALUCRU')"), "2024/1");
    EXPECT_EQ(Val("SELECT qlv_get_global('BAL_SUBUNITATI')"), "0");
    // month code 0 names no month: refused, the months unchanged
    EXPECT_ANY_THROW(w->InitBalantaPeLuna(0, 0, b, lipsa));
    EXPECT_EQ(g_AnLuna->Lucru().Cod(), 2024 * 12 + 1);
    EXPECT_EQ(Val("SELECT qlv_get_global('ANLUCRU') || '/' || qlv_get_global('LUNALUCRU')"), "2024/1");
    delete b;
    // a subunit of 2 asks for the balance per subunits
    a->VS.g_Subunitate = 2;
    InitBalanta(a);
    EXPECT_EQ(Val("SELECT qlv_get_global('BAL_SUBUNITATI')"), "1");
    // The subunit reaches the server through this work table, next to the flag that asks for a
    // balance by subunits.
    EXPECT_EQ(Val("SELECT codunic FROM tmp_manevra"), "2");
    a->VS.g_Subunitate = 1;
}

TEST_F(ListSitFinDb, PreviousYearBalanceOnlyWhenTheFirmAsksForIt)
{
    Definitie(17, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 6, "An precedent"}}, {{1, 0, "<401>C"}});
    Jurnal(2023, 1, C5311, C4011, 9.5);
    Fereastra(17);
    // The previous January has one journal row, which touches two accounts, so the previous-year
    // balance has two rows.
    EXPECT_EQ(w->BalantaPrec->RecordCount(), 2); // 4011 and the cash account it was paid from
    EXPECT_NEAR(Celula(1, "3"), 9.5, 1e-9);
    delete w;
    w = nullptr;
    // The constant is changed between two windows, because the first one has already loaded its
    // previous-year balance.
    SetConstant(35101, "BalAnPrecSitFin", "0");
    Fereastra(17);
    // With the option off the table still exists but is empty, so the cell is 0 and not an error.
    EXPECT_EQ(w->BalantaPrec->RecordCount(), 0);
    EXPECT_NEAR(Celula(1, "3"), 0, 1e-9);
}

// Gives the currency and lei balances different amounts, so that a cell read from the wrong table
// cannot pass.
TEST_F(ListSitFinDb, IFRSWindowLoadsTenBalancesEachOfItsFamilyAndCurrency)
{
    Definitie(18,
              {{1, 1, "Denumire"},
               {2, 2, "Rand"},
               {3, 9, "SI prec"},
               {4, 10, "Aj prec"},
               {5, 11, "SI aj prec"},
               {6, 12, "SI"},
               {7, 3, "Sold"}},
              {{1, 3, "<401>D"}, {2, 4, "<401>D"}});
    // previous period Jan-Dec 2023, current Jan-Mar 2024; currency and lei tables apart
    Sold(C4011, 2023, "soldvid, soldvi_ifrs", "10, 1");
    Sold(C4011, 2024, "soldid, soldvid", "300, 30");
    // every account of the main chart is in the main chart: nothing is reported missing
    Fereastra(18, true, 2024 * 12 + 1, 2024 * 12 + 3, 2023 * 12 + 1, 2023 * 12 + 12);
    for (TQlvDBSQLTable *t : {w->Balanta, w->BalantaPrec, w->BalantaI, w->BalantaILei, w->BalantaF, w->BalantaFLei,
                              w->BalantaIP, w->BalantaIPLei, w->BalantaFP, w->BalantaFPLei})
        EXPECT_NE(t, nullptr);
    ASSERT_TRUE(w->BalantaI->Locate("SIMB", Variant(String("4011"))));
    // `SOLDID` in the currency table carries the stored `soldvid`, 30, while the lei table carries
    // `soldid`, 300, under the same field name.
    EXPECT_NEAR(w->BalantaI->FieldByName("SOLDID")->AsFloat(), 30, 1e-9);
    ASSERT_TRUE(w->BalantaILei->Locate("SIMB", Variant(String("4011"))));
    EXPECT_NEAR(w->BalantaILei->FieldByName("SOLDID")->AsFloat(), 300, 1e-9);
    EXPECT_NEAR(Celula(1, "3"), 10, 1e-9);
    EXPECT_NEAR(Celula(1, "4"), 1, 1e-9);
    // Column type 11 is the previous opening balance with its adjustment added: 10 + 1 = 11.
    EXPECT_NEAR(Celula(1, "5"), Celula(1, "3") + Celula(1, "4"), 1e-9);
    EXPECT_NEAR(Celula(2, "6"), 300 / 2.0, 1e-9); // kind 4: lei table over the average rate
    EXPECT_TRUE(w->Manevra->Locate("2", Variant(2LL)));
    EXPECT_TRUE(w->Manevra->FieldByName("7")->IsNull()); // type 3 untouched on a kind-4 line
}

// Both sessions fill a work table of the same name. The journal adds 1 in January and 1 in
// February, so the closing balance tells which month a session computed.
TEST_F(ListSitFinDb, TwoSessionsComputingDifferentMonthsKeepTheirOwnBalances)
{
    Jurnal(2024, 1, C4011, C5311, 1);
    Jurnal(2024, 2, C4011, C5311, 1);
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // The working month is set twice, here on the server and below in the session's own variables,
    // so that the two agree when the balance is computed.
    b->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 2, 0)");
    b->VS.AnLucru = 2024;
    b->VS.LunaLucru = 2;
    InitBalanta(a);
    InitBalanta(b);
    // Read after the second session has computed too. If the table were shared, this session would
    // now see 2.00.
    EXPECT_EQ(Val("SELECT soldfd::text FROM tmp_list_balanta_sec WHERE simbol = '4011'"), "1.00");
    EXPECT_EQ(Scalar(b, "SELECT soldfd::text FROM tmp_list_balanta_sec WHERE simbol = '4011'"), "2.00");
}

// Follows the switch between locked and editable columns, then checks that a recompute overwrites
// a computed cell changed by hand.
TEST_F(ListSitFinDb, HandEditingOpensComputedColumnsAndRecomputeReadsTheLoadedBalances)
{
    Definitie(19, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 3, "SI"}, {4, 7, "Calculat"}, {5, 8, "Introdus"}},
              {{1, 0, "<401>D"}});
    Sold(C4011, 2024, "soldid", "5");
    Fereastra(19);
    TDBGridColumns *c = w->grdLinii->Columns();
    w->bModificClick();
    EXPECT_TRUE(w->InModificare);
    // Item 2 is the type 3 column, locked outside editing, and item 3 is the type 7 column, which
    // stays open after the values are saved.
    EXPECT_FALSE(c->Items(2)->ReadOnly());
    EXPECT_FALSE(c->Items(3)->ReadOnly());
    // These five buttons are off during editing, so the values cannot be recomputed or printed
    // until they are saved.
    for (TControl *b : std::initializer_list<TControl *>{w->bCor1, w->bCor2, w->bRegenerare, w->bListare, w->bIesire})
        EXPECT_FALSE(b->Enabled());
    EXPECT_EQ(w->bModific->Caption(), "Salvez valori");
    w->bModificClick();
    EXPECT_TRUE(c->Items(2)->ReadOnly());
    EXPECT_FALSE(c->Items(3)->ReadOnly()); // type 7 keeps its state
    EXPECT_TRUE(w->bListare->Enabled());
    EXPECT_EQ(w->bModific->Caption(), "Modific valori");
    // recompute: the balance already loaded, not the changed one on the server
    Exec("UPDATE ncontsold SET soldid = 50 WHERE codcont = 9401");
    ASSERT_TRUE(w->Manevra->Locate("2", Variant(1LL)));
    w->Manevra->Edit();
    // Three different amounts tell the sources apart: 99 typed in the cell, 50 now on the server
    // and 5 in the balance the window has loaded. Only 5 shows that the cell was recomputed from
    // the loaded balance.
    w->Manevra->FieldByName("3")->SetAsFloat(99);
    w->Manevra->Post();
    w->bRegenerareClick();
    EXPECT_NEAR(Celula(1, "3"), 5, 1e-9);
}

// The two columns share type 30 and differ only by side, so totals kept by type alone would mix
// them.
TEST_F(ListSitFinDb, PerMonthPrintSumsEachColumnIntoItsOwnTotal)
{
    // debit and credit of one type: each month's cell goes to the total of its own column
    Definitie(20, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 30, "Debit", 1}, {4, 30, "Credit", 2}}, {{1, 0, "<401>D"}},
              1, 1);
    // 4011 a debit account growing by 1 a month, 4012 a credit one growing by 100
    Exec("UPDATE ncont SET tipcont = 1 WHERE codcont = 9402");
    for (int l = 1; l <= 2; ++l)
    {
        Jurnal(2024, l, C4011, C5311, 1);
        Jurnal(2024, l, C5311, C4012, 100);
    }
    Fereastra(20, true, 2024 * 12 + 1, 2024 * 12 + 2);
    String t;
    w->OnListeaza = [&](const String &Tabela) { t = Val("SELECT concat_ws(';', t1::text, t2::text) FROM " + Tabela); };
    w->bListareClick(w->bListare);
    // Debit closes at 1 and 2, which adds up to 3; credit closes at 100 and 200, which adds up to
    // 300. A shared total would have shown 303.
    EXPECT_EQ(t, "3.0000000;300.0000000") << t.toStdString();
}

TEST_F(ListSitFinDb, WindowPictures)
{
    Definitie(21, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 3, "Sold initial"}, {4, 8, "Introdus"}},
              {{1, 0, "<401>D"}, {2, 0, "<402>D"}, {3, 1, "1+2"}});
    Definitie(22, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 12, "SI"}, {4, 30, "Sold final"}},
              {{1, 3, "<401>D"}, {2, 1, "1"}}, 0, 1);
    Definitie(23, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 30, "Sold final"}}, {{1, 0, "<401>D"}}, 1, 1);
    // 4011 opens 2024 at 1000.50 (2 in currency), closes January at 12.25 and grows by 12.25 a month, its
    // currency balance spent in January; 402 opens at -300.75
    Sold(C4011, 2023, "soldvid", "1");
    Sold(C4011, 2024, "soldid, soldvid", "1000.5, 2");
    Sold(C402, 2024, "soldid", "-300.75");
    // Takes 988.25 of the 1000.50 and the whole currency amount of 2, which leaves 12.25 lei.
    // February closes at 24.50 and March at 36.75.
    Jurnal(2024, 1, C5311, C4011, 988.25, 2);
    Jurnal(2024, 2, C4011, C5311, 12.25);
    Jurnal(2024, 3, C4011, C5311, 12.25);
    // Shows the current window, compares its picture with a stored one and closes it. The handler
    // has to be registered before `ShowModal`, and the window is deleted so the next one can take
    // its place in `w`.
    const auto poza = [&](const char *Fisier)
    {
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                String why;
                EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/" + Fisier, &why))
                    << why.toStdString();
                f.SetModalResult(mrCancel);
            });
        w->ShowModal();
        delete w;
        w = nullptr;
    };
    Fereastra(21);
    poza("ListSitFin.png");
    Fereastra(22, true, 2024 * 12 + 1, 2024 * 12 + 3, 2023 * 12 + 1, 2023 * 12 + 12);
    poza("ListSitFinIFRS.png");
    Fereastra(23, true, 2024 * 12 + 1, 2024 * 12 + 3);
    poza("ListSitFinLuni.png");
}

// Reads an IFRS statement through the secondary chart, whose accounts have no balances of their
// own and take those of the main accounts linked to them.
TEST_F(ListSitFinDb, AnIFRSStatementOnTheSecondaryChartReadsItsAccountsLinkedBalances)
{
    // secondary account S401, linked from main account 4011 from 2020 on, S403 from 402; S402 linked from nothing
    Exec("INSERT INTO nconts (codconts, simbol, den_cont) VALUES (9601, 'S401', 'Sec 401'), (9602, 'S402', 'Sec 402'), "
         "(9603, 'S403', 'Sec 402')");
    Exec("INSERT INTO nconts1 (codconts1, codconts, anstart, lunastart) VALUES (9601, 9601, 2020, 1), "
         "(9602, 9602, 2020, 1), (9603, 9603, 2020, 1)");
    Exec("UPDATE ncont1 SET contsecundar = 9601 WHERE codcont = 9401");
    Exec("UPDATE ncont1 SET contsecundar = 9603 WHERE codcont = 9403");
    Definitie(24, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 30, "Sold final"}}, {{1, 0, "<S401>D"}, {2, 0, "<S402>D"}},
              0, 1);
    // 40.5 into 4011 in January; in March 5314, linked to no secondary account, takes 1: only the period's final
    // month has an account without a correspondent
    Jurnal(2024, 1, C4011, C402, 40.5);
    Jurnal(2024, 3, C5314, C402, 1);
    Jurnal(2023, 12, C4011, C402, 1);
    Mesaj m;
    ExpectMessage(m);
    // Built without `Fereastra`, because the last argument must be 1 to select the secondary
    // chart.
    w = new TFrmListSitFin(24, "Bilant", 1, 1, 1, 1, 2024 * 12 + 1, 2024 * 12 + 3, 2023 * 12 + 1, 2023 * 12 + 12, true,
                           1);
    // The row of December 2023 does not count here: no opening balance of 2024 carries it over, so
    // the cell is 40.5 and not 41.5.
    EXPECT_NEAR(Celula(1, "3"), 40.5, 1e-9);
    EXPECT_NEAR(Celula(2, "3"), 0, 1e-9); // no main account links it
    EXPECT_EQ(m.title, "Conturi cu rulaje fara corespondenta in planul de conturi selectat");
    // Several balances are checked for accounts without a link, but 5314 moves only in March 2024,
    // so one line of the message is expected.
    EXPECT_EQ(m.text.count("Balanta"), 1) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains("Balanta perioada actuala - luna finala      :5314")) << m.text.toStdString();
    EXPECT_FALSE(m.text.contains("S401")) << m.text.toStdString();
    // The extended chart keeps, next to a secondary account, the symbols of the main accounts
    // linked to it.
    ASSERT_TRUE(w->PlanSExtins->Locate("CODCONTS", Variant(9601LL)));
    EXPECT_EQ(w->PlanSExtins->FieldByName("SIMBOLPS")->AsString(), "4011");
    ASSERT_TRUE(w->Linii->Locate("RND", Variant(1LL)));
    EXPECT_EQ(w->Linii->FieldByName("CORELATIEP")->AsString(), "(S401D)");
}

namespace
{
// Text copies of one checked correlation, so they can still be examined after the correlations
// form has closed.
struct TRandVerif
{
    String conditie1, valoric1, verificat1, conditie2, valoric2, verificat2;
};
// Copies the whole table and leaves it at its end, so a caller that goes on using it must position
// it again. It has to run while the form is open, since the window gives up its table afterwards.
std::vector<TRandVerif> Randuri(TDataSet *t)
{
    std::vector<TRandVerif> r;
    // Returns "-" for a field the table does not have, which keeps it apart from a field that is
    // there but empty. Type 2 correlations have no second condition and show up that way.
    const auto text = [t](const char *c) { return t->FindField(c) ? t->FieldByName(c)->AsString() : String("-"); };
    for (t->First(); !t->Eof(); t->Next())
        r.push_back({text("Conditie1"), text("Valoric1"), text("Verificat1"), text("Conditie2"), text("Valoric2"),
                     text("Verificat2")});
    return r;
}
} // namespace

// Type 1 correlations compare cells within one statement. The lines are filled by hand, so that
// the amounts lie just beside the rounding limits.
TEST_F(ListSitFinDb, CorrelationChecksCompareTheRoundedCellsAndShowWhichHold)
{
    Definitie(30, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 8, "Introdus"}},
              {{10, 2, ""}, {11, 2, ""}, {12, 2, ""}, {13, 2, ""}});
    // `isnumeric` 1 marks the right side as a number instead of a row, as with '0' and '1239,57'.
    // The left side may be an expression over rows, as in '10-13'.
    Exec("INSERT INTO corelat1 (codcorelat1, codsitfin, indexlocal, rnd1, col1, rel, rnd2, col2, cond, isnumeric) "
         "VALUES (1, 30, 1, '10', '3', '>=', '11', '3', 'Rd.(10)Cl.(3)<Rd.(11)Cl.(3)', 0), "
         "(2, 30, 2, '12', '3', '=', '0', NULL, NULL, 1), (3, 30, 3, '10-13', '3', '=', '1239,57', NULL, '', 1), "
         "(4, 30, 4, '10', '3', '<', '11', '3', NULL, 0)");
    Mesaj m;
    ExpectMessage(m);
    Fereastra(30);
    // no type-2 correlation in the firm yet
    w->bCor2Click(w->bCor2);
    EXPECT_EQ(m.text, doctests::Shown("Nu exista corelatii de tip 2 definite !"));
    // 1234.567 and 1234.57 are equal once rounded to two decimals. Compared unrounded, the first
    // correlation would fail and its condition would hold, the opposite of what is expected below.
    // 0.004 rounds to 0 in the same way.
    const std::pair<int, double> celule[] = {{10, 1234.567}, {11, 1234.57}, {12, 0.004}, {13, -5}};
    for (const auto &[rnd, v] : celule)
    {
        ASSERT_TRUE(w->Manevra->Locate("2", Variant(static_cast<long long>(rnd))));
        w->Manevra->Edit();
        w->Manevra->FieldByName("3")->SetAsFloat(v);
        w->Manevra->Post();
    }
    std::vector<TRandVerif> r;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &c = dynamic_cast<TFrmCorelatii &>(f);
            r = Randuri(c.Corelatii);
            // the first row holds, its condition does not; the last fails
            c.Corelatii->First();
            // The argument is a grid column: 0 and 1 belong to the first check, 3 and 4 to the
            // condition. On the last row column 4 is not red, because that correlation has no
            // condition to fail.
            EXPECT_FALSE(c.CelulaRosie(0));
            EXPECT_TRUE(c.CelulaRosie(3));
            // A check that holds is shown as a square root sign, used as a tick, and one that
            // fails as empty text. The field itself stores 1 or 0.
            EXPECT_EQ(c.Corelatii->FieldByName("Verificat1")->DisplayText(), String(QChar(0x221A)));
            EXPECT_EQ(c.Corelatii->FieldByName("Verificat2")->DisplayText(), "");
            c.Corelatii->Last();
            EXPECT_TRUE(c.CelulaRosie(1));
            EXPECT_FALSE(c.CelulaRosie(4));
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/Corelatii1.png", &why))
                << why.toStdString();
            h.Click(c.bListare);
        });
    w->bCor1Click(w->bCor1);
    // The table of checks exists only while the form is shown.
    EXPECT_EQ(w->TblVerif, nullptr);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].conditie1, "Rd.(10)Cl.(3)>=Rd.(11)Cl.(3)");
    EXPECT_EQ(r[0].valoric1, "1.234,57>=1.234,57");
    EXPECT_EQ(r[0].verificat1, "1");
    EXPECT_EQ(r[0].conditie2, "Rd.(10)Cl.(3)<Rd.(11)Cl.(3)");
    EXPECT_EQ(r[0].valoric2, "1.234,57<1.234,57");
    EXPECT_EQ(r[0].verificat2, "0");
    EXPECT_EQ(r[1].conditie1, "Rd.(12)Cl.(3)=0");
    EXPECT_EQ(r[1].valoric1, "0,00=0");
    EXPECT_EQ(r[1].verificat1, "1");
    // the negative cell of row 13 is put in parentheses: 1234.567 - (-5)
    EXPECT_EQ(r[2].valoric1, "1.239,57=1239,57");
    EXPECT_EQ(r[2].verificat1, "1");
    EXPECT_EQ(r[2].conditie2, "");
    EXPECT_EQ(r[2].valoric2, "");
    EXPECT_EQ(r[2].verificat2, "");
    EXPECT_EQ(r[3].verificat1, "0");
}

TEST_F(ListSitFinDb, TypeTwoCorrelationsComputeTheOtherStatementsCellsAndMarkAMissingSide)
{
    // Row 1 takes the opening 150.25, row 2 doubles it to 300.50 and row 3 adds the two, 450.75.
    Definitie(21, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 3, "Sold initial"}},
              {{1, 0, "<401>D"}, {2, 1, "1+1"}, {3, 1, "2+1"}});
    Definitie(24, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 3, "Sold initial"}}, {{1, 0, "<401>D"}});
    SoldSimbol(2024, "4011", "soldid", "150.25");
    Mesaj m;
    ExpectMessage(m);
    Fereastra(24);
    w->bCor1Click(w->bCor1);
    EXPECT_EQ(m.text, doctests::Shown("Nu exista corelatii de tip 1 definite !"));
    // The first correlation holds, since rows 1+2 give 450.75 like row 3. The second names form 0,
    // which does not exist, and the third compares 150.25 with 450.75. The window is then built
    // again, so that it starts with these rows stored.
    Exec("INSERT INTO corelat2 (codcorelat2, codsitfin, codf1, rnd1, col1, codf2, rnd2, col2) VALUES "
         "(1, 24, 21, '3', '3', 21, '1+2', '3'), (2, 24, 21, '1', '3', 0, '2', '3'), (3, 24, 24, '1', '3', 21, '3', '3')");
    delete w;
    w = nullptr;
    Fereastra(24);
    std::vector<TRandVerif> r;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &c = dynamic_cast<TFrmCorelatii &>(f);
            r = Randuri(c.Corelatii);
            EXPECT_EQ(c.grdCorelatii->Columns()->Count(), 3);
            h.Click(c.bListare);
        });
    w->bCor2Click(w->bCor2);
    ASSERT_EQ(r.size(), 3u);
    // row 3 is the total of row 2 and row 1, row 2 the double of row 1
    EXPECT_EQ(r[0].conditie1, "Form.(21)Rnd.(3)Col.(3)=Form.(21)Rnd.(1+2)Col.(3)");
    EXPECT_EQ(r[0].valoric1, "450,75=450,75");
    EXPECT_EQ(r[0].verificat1, "1");
    EXPECT_EQ(r[1].conditie1, "Form.(21)Rnd.(1)Col.(3)=Form.(??" "?)Rnd.(2)Col.(3)");
    EXPECT_EQ(r[1].valoric1, "150,25=???");
    // A side that cannot be computed makes the correlation fail; it is not skipped.
    EXPECT_EQ(r[1].verificat1, "0");
    EXPECT_EQ(r[2].valoric1, "150,25=450,75");
    EXPECT_EQ(r[2].verificat1, "0");
    EXPECT_EQ(r[2].conditie2, "-");
}

TEST_F(ListSitFinDb, AddedStatementFilesAreSummedListedAndTakenOutOnce)
{
    Definitie(40, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 3, "Sold initial"}}, {{1, 0, "<401>D"}, {2, 0, "<402>D"}});
    SoldSimbol(2024, "4011", "soldid", "100.10");
    SoldSimbol(2024, "402", "soldid", "20.02");
    Fereastra(40);
    const QTemporaryDir dir;
    // a statement of the same layout exported elsewhere, with values of its own
    const auto scrie = [&](const String &Nume, double a, double b, bool randInPlus = false)
    {
        TMemTable t(nullptr);
        // The fields are copied from the window's table, because a file is accepted only with the
        // same structure.
        for (int i = 0; i < w->Manevra->FieldCount(); ++i)
        {
            TField *f = w->Manevra->Fields(i);
            t.FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
        }
        t.CreateDataSet();
        int rnd = 0;
        for (double v : randInPlus ? std::vector<double>{a, b, 0} : std::vector<double>{a, b})
        {
            t.Append();
            t.FieldByName("2")->SetAsInteger(++rnd);
            t.FieldByName("3")->SetAsFloat(v);
            t.Post();
        }
        const String cale = dir.path() + "/" + Nume;
        t.SaveToFile(cale);
        return cale;
    };
    const String b = scrie("Firma.B.cds", 1.11, 2.22);
    ASSERT_TRUE(w->AdaugaSituatie(b));
    // The same file may be added twice. It then counts twice and gets a separate code, so row 1 is
    // 100.10 + 2.22 = 102.32.
    ASSERT_TRUE(w->AdaugaSituatie(b));
    EXPECT_NEAR(Celula(1, "3"), 100.10 + 2 * 1.11, 0.001);
    EXPECT_NEAR(Celula(2, "3"), 20.02 + 2 * 2.22, 0.001);
    std::vector<String> lista;
    for (w->ListSit->First(); !w->ListSit->Eof(); w->ListSit->Next())
        lista.push_back(w->ListSit->FieldByName("DenSit")->AsString() + "#" +
                        w->ListSit->FieldByName("CodSit")->AsString());
    ASSERT_EQ(lista.size(), 3u);
    // The name is the file name without its last extension, so the first dot of Firma.B.cds stays
    // in it.
    EXPECT_EQ(lista[1], "Firma.B#2");
    EXPECT_EQ(lista[2], "Firma.B#3");
    // Three statements of two rows each; the sums appear in `Manevra`, the parts are kept here.
    EXPECT_EQ(w->ManevraAll->RecordCount(), 6);
    // the own statement cannot be taken out; one of the two files comes out once
    w->ListSit->First();
    // The list stands on the window's own statement, and the click changes nothing.
    w->BDelSitClick(w->BDelSit);
    EXPECT_EQ(w->ListSit->RecordCount(), 3);
    w->ListSit->Last();
    w->BDelSitClick(w->BDelSit);
    EXPECT_EQ(w->ListSit->RecordCount(), 2);
    EXPECT_NEAR(Celula(1, "3"), 100.10 + 1.11, 0.001);
    EXPECT_NEAR(Celula(2, "3"), 20.02 + 2.22, 0.001);
    EXPECT_EQ(w->ManevraAll->RecordCount(), 4);

    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(w->AdaugaSituatie(scrie("Lung", 1, 2, true)));
    EXPECT_EQ(m.text, doctests::Shown("Structura diferita !"));
    EXPECT_EQ(w->ListSit->RecordCount(), 2);
    ASSERT_TRUE(w->AdaugaSituatie(scrie("FaraPunct", 0, 0)));
    w->ListSit->Last();
    EXPECT_EQ(w->ListSit->FieldByName("DenSit")->AsString(), "FaraPunct");

    // the window built again over the stored definition keeps only its own statement, under the next number
    const int32_t contor = w->Contor;
    // the real definition form opens over the window's statement; closed without a change
    String deschis;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &d = dynamic_cast<TFrmSitFin &>(m);
            deschis = d.MainSource()->DataSet()->FieldByName("CODSITFIN")->AsString();
            d.SetModalResult(mrCancel);
        });
    w->bEditSitClick(w->bEditSit);
    EXPECT_EQ(deschis, IntToStr(w->FCod));
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(w->ListSit->RecordCount(), 1);
    w->ListSit->First();
    EXPECT_EQ(w->ListSit->FieldByName("CodSit")->AsInteger(), contor + 1);
    // The amounts of the added files are gone, which leaves the opening balance alone.
    EXPECT_NEAR(Celula(1, "3"), 100.10, 0.001);
    EXPECT_EQ(SitFinDB, nullptr);
}

namespace
{
// The list's right given or taken away, the rest of the session as it was.
struct TDreptLista
{
    // Replaces the session's rights table with one that grants or refuses list 139, and keeps the
    // old pointer and user for the destructor. `ResetStandardOrBlind` is called after the switch,
    // here and when the old rights come back.
    TDreptLista(bool Are)
    {
        vechi = DrepturiAccess;
        user = QLVDB_UserCode;
        drepturi.FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        drepturi.FieldDefs().Add("ACCES", ftInteger);
        drepturi.CreateDataSet();
        drepturi.AppendRecord({String("LISTE_139"), Are ? 63 : 0});
        drepturi.AppendRecord({String("BLIND"), 1});
        drepturi.SetIndexFieldNames("CODEXTERNFUNCTIE");
        // The global now points into this object, so it must stay alive for as long as the test
        // prints or asks for rights.
        DrepturiAccess = &drepturi;
        QLVDB_UserCode = 1;
        ResetStandardOrBlind();
    }
    // The body runs before the member table is destroyed, so the global pointer is back on the old
    // table in time. A print handler set by the test is removed as well.
    ~TDreptLista()
    {
        DrepturiAccess = vechi;
        QLVDB_UserCode = user;
        ResetStandardOrBlind();
        TMPrintDialog::OnPrint = nullptr;
    }
    TMemTable drepturi;
    TMemTable *vechi = nullptr;
    int64_t user = 0;
};
} // namespace

// Drives the list object directly, without a click, to see which columns and parameters it
// prepares for the report.
TEST_F(ListSitFinDb, ThePrintedStatementDescribesItsColumnsMonthsAndBudgets)
{
    Definitie(50, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 3, "X''Y"}}, {{1, 0, "<401>D"}});
    SoldSimbol(2024, "4011", "soldid", "10");
    Fereastra(50);
    const TDreptLista drept(true);
    // Shows the columns prepared for the list as name=caption@position, sorted by name.
    const auto dinamice = [&]()
    {
        return Val("SELECT string_agg(fieldname || '=' || display || '@' || indexlocal, '|' ORDER BY fieldname) "
                   "FROM tmp_dinamic_cols");
    };
    // the print copy the list reads
    Exec("CREATE TEMP TABLE tmp_man_x (c1 varchar(250), n1 numeric, n2 numeric)");
    {
        // the plain entry has no period: its c and n fields and one budget row
        TListSitFin l(50, w->bListare, 139, true, nullptr);
        l.Coloane = w->Coloane;
        l.TempName = "tmp_man_x";
        ASSERT_TRUE(l.MakeStructure());
        EXPECT_NE(l.Lista->FieldByKey("c1"), nullptr);
        EXPECT_NE(l.Lista->FieldByKey("n1"), nullptr);
        EXPECT_NE(l.Lista->FieldByKey("n2"), nullptr);
        EXPECT_EQ(l.Lista->FieldByKey("c2"), nullptr);
        // Without months there is a single budget column and no d or t columns.
        EXPECT_EQ(Val("SELECT string_agg(fieldname, ',') FROM tmp_dinamic_cols"), "b1");
        EXPECT_TRUE(l.Lista->ParamValue("Perioada precedenta inceput").AsString().isEmpty());
        EXPECT_EQ(l.Lista->ParamValue("Cod formular").AsString(), "50");
        // the stored header prints the statement's name and code from those parameters
        const String antet =
            ListHeaderText(*l.Lista, Val("SELECT listheader FROM qlvadmin.lists WHERE listid = 139 AND listver = 0"));
        EXPECT_TRUE(antet.contains("Bilant 50| (|50|)|")) << antet.toStdString();
    }
    {
        TListSitFin l(50, w->bListare, 139, true, nullptr);
        l.Coloane = w->Coloane;
        l.TempName = "tmp_man_x";
        // The period is set by hand on the list object, as the window was opened without one. Two
        // months of one balance column give d1 and d2, the budgets follow at positions 3 and 4,
        // and t1 totals the column.
        l.FPeLuni = true;
        l.FAnLunaIni = 2024 * 12 + 1;
        l.FAnLunaFin = 2024 * 12 + 2;
        l.FAnLunaIniP = 2023 * 12 + 1;
        l.FAnLunaFinP = 2023 * 12 + 2;
        ASSERT_TRUE(l.MakeStructure());
        // the column name with its quote is stored as it is
        EXPECT_EQ(dinamice(), "b1=Buget Ian 2024@3|b2=Buget Feb 2024@4|d1=Ian 2024 X'Y@1|d2=Feb 2024 X'Y@2|"
                              "t1=Total X'Y@1")
            << dinamice().toStdString();
        EXPECT_EQ(l.Lista->ParamValue("Perioada actuala inceput").AsString(), "Ianuarie 2024");
        EXPECT_EQ(l.Lista->ParamValue("Perioada precedenta sfarsit").AsString(), "Februarie 2023");
    }
    // the server copies the print copy into the list table by the columns the two share
    Exec("INSERT INTO tmp_man_x VALUES ('Linia 1', 1, 2.5)");
    // The target shares c1 and n1 with the print copy. It has no n2, so the 2.5 is left behind,
    // and its `tiplinie` stays null, which `concat_ws` skips in the check below.
    Exec("CREATE TEMP TABLE tmp_lst_sf_t (c1 varchar(250), n1 numeric, tiplinie varchar(250))");
    Exec("SELECT pkg_list_base_sitfin_setparams('tmp_man_x', 0)");
    Exec("SELECT pkg_list_base_sitfin_processlist('tmp_lst_sf_t', 139, 0)");
    EXPECT_EQ(Val("SELECT string_agg(concat_ws(';', c1, n1::text, tiplinie), '|') FROM tmp_lst_sf_t"), "Linia 1;1");
    // a name that is not a work table reaches no statement
    EXPECT_ANY_THROW(Superuser("SELECT pkg_list_base_sitfin_setparams('x; drop table sitfin', 0); "
                               "SELECT pkg_list_base_sitfin_processlist('tmp_lst_sf_t', 139, 0)"));
    EXPECT_EQ(Val("SELECT count(*) FROM sitfin WHERE codsitfin = 50"), "1");

}

TEST_F(ListSitFinDb, WithoutTheListsRightNothingPrintsAndTheCopyIsDropped)
{
    Definitie(51, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 3, "Sold"}}, {{1, 0, "<401>D"}});
    Fereastra(51);
    const TDreptLista drept(false);
    // Fails the test if printing is reached. Returning true keeps the handler's answer valid, and
    // the rights object removes it at the end of the test.
    TMPrintDialog::OnPrint = [&](TMPrintDialog &, bool)
    {
        ADD_FAILURE() << "printed without the list's right";
        return true;
    };
    // Counted before and compared after, so that work tables left from elsewhere do not matter.
    const String inainte = Val("SELECT count(*) FROM pg_tables WHERE tablename LIKE 'tmp_man_%'");
    w->bListareClick(w->bListare);
    EXPECT_EQ(Val("SELECT count(*) FROM pg_tables WHERE tablename LIKE 'tmp_man_%'"), inainte);
    EXPECT_EQ(MPrintDialog, nullptr);
}

namespace
{
// The next pick list answered with the entry shown as Alege (none: closed without a choice); its entries kept.
void AlegeDinLista(platform::testing::Harness &h, std::vector<String> &Itemi, String &Titlu, const String &Alege)
{
    // The handler runs later, when the list opens, so `Itemi` and `Titlu` are held by reference
    // and must still exist then. `Alege` is copied because the caller's text may be gone.
    h.ExpectModal(
        [&Itemi, &Titlu, Alege](TCustomForm &m)
        {
            auto &d = dynamic_cast<TQlvListDialogFrm &>(m);
            Titlu = d.Dlg->Caption();
            for (int i = 0; i < d.Dlg->Count(); ++i)
            {
                Itemi.push_back(d.Dlg->GetItem(i)->Display);
                // The loop goes on after a match, so that the whole list is collected for the
                // comparison.
                if (Itemi.back() == Alege)
                {
                    d.Selection = i;
                    d.SetModalResult(mrOk);
                }
            }
            // No entry matched, or none was asked for, so the list is closed as cancelled.
            if (d.ModalResult() == mrNone)
                d.SetModalResult(mrCancel);
        });
}
} // namespace

TEST_F(ListSitFinDb, TheTextExportListsEachAccountOfTheExportedCellsWithItsAmount)
{
    // Takes 5314 out of B1, which leaves 5311 alone behind that symbol and gives B2 to the new
    // bank account.
    Exec("UPDATE ncont SET simbolsitfin = 'B3' WHERE codcont = 9405");
    Exec("INSERT INTO ncont (codcont, simbol, denumire, simbolsitfin) VALUES (9406, '5121', 'Banca', 'B2')");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (9406, 9406, 2020, 1)");
    // One line for each case of the export: a plain difference, a total, a typed-in line, a
    // constant in the expression, a leading minus and a symbol without accounts.
    Definitie(12, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 3, "SI"}, {4, 3, "SI fara export"}},
              {{5, 0, "<B1>D-<B2>C"},
               {6, 1, "5"},
               {7, 2, ""},
               {8, 0, "<B1>D+2"},
               {9, 0, "-<B1>D"},
               {10, 0, "<B1>D+<ZZ>D"}});
    // Marks column 3 for export under the letter A. Column 4 has the same balances but no mark,
    // and so must not appear in the file.
    Exec("UPDATE sitfincol SET identificatorcol = 'A', flgexport = 1 WHERE codsitfin = 12 AND nrcol = 3");
    SoldSimbol(2024, "5311", "soldid", "1500.25");
    SoldSimbol(2024, "5121", "soldic", "300");
    Fereastra(12);
    EXPECT_EQ(Text(5, "3"), "1500.25-300");
    const QTemporaryDir dir;
    const String fisier = dir.path() + "/balanta.txt";
    const auto exporta = [&](const String &Alegere)
    {
        std::vector<String> itemi;
        String titlu;
        AlegeDinLista(h, itemi, titlu, Alegere);
        // The save dialog follows only when an entry was chosen. Expecting it after a cancelled
        // list would leave a pending expectation.
        if (!Alegere.isEmpty())
            h.ExpectCommonDialog(
                [&](TCommonDialog &d)
                {
                    auto &o = dynamic_cast<TOpenDialog &>(d);
                    EXPECT_EQ(o.FileName(), "balanta.txt");
                    EXPECT_EQ(o.Filter(), "Fisiere TXT|*.txt");
                    o.SetFileName(fisier);
                    return true;
                });
        w->bExportClick(w->bExport);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(titlu, " Tip export");
        EXPECT_EQ(itemi, (std::vector<String>{"Export in format .cds", "Export in balanta.txt"}));
    };
    const auto citeste = [&]()
    {
        // Opened without text mode, so the line ends written as \r\n are compared byte for byte.
        QFile q(fisier);
        EXPECT_TRUE(q.open(QIODevice::ReadOnly));
        return q.readAll();
    };
    exporta("Export in balanta.txt");
    // Row 5 gives one line per account, with a minus in the sign field for the subtracted one. Row
    // 10 lists the symbol it could resolve. Rows 6 to 9 write nothing.
    EXPECT_EQ(citeste(), QByteArray("5311,F12,R5,CA,,1500.25\r\n5121,F12,R5,CA,-,300\r\n5311,F12,R10,CA,,1500.25\r\n"));
    // a code that starts with F is kept; a list closed without a choice writes nothing
    Exec("UPDATE sitfin SET codf = 'Fă7' WHERE codsitfin = 12");
    // The old file is removed first, so what is read next can only come from the new export.
    QFile::remove(fisier);
    exporta("Export in balanta.txt");
    // The letter ă is a single byte, E3, in the file. The literal is split after it, since the 7
    // would otherwise be read as part of the hex number.
    EXPECT_EQ(citeste().left(16), QByteArray("5311,F\xe3" "7,R5,CA,,"));
    QFile::remove(fisier);
    exporta(String());
    EXPECT_FALSE(QFile::exists(fisier));
}

TEST_F(ListSitFinDb, TheStatementFileIsNamedByFirmSubunitAndMonthAndAddsBackToTheCent)
{
    Definitie(41, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 3, "Sold initial"}}, {{1, 0, "<401>D"}, {2, 0, "<402>D"}});
    SoldSimbol(2024, "4011", "soldid", "100.10");
    SoldSimbol(2024, "402", "soldid", "20.02");
    Fereastra(41);
    a->VS.SysNumeFirma = "ALFA-BETA SRL";
    a->VS.g_Subunitate = 1;
    // Set before the month changes, so that January 2025 stays on the client and is not sent to
    // the server.
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2025, 1});
    // Characters that do not suit a name become underscores, then year and month follow without
    // padding: 2025 and 1 give 20251.
    EXPECT_EQ(w->NumeFisierExport(), "ALFA_BETA_SRL20251");
    a->VS.g_Subunitate = 2;
    a->VS.g_denSubunitate = "Punct 2";
    EXPECT_EQ(w->NumeFisierExport(), "ALFA_BETA_SRL(Punct_2)20251");
    // Back to the first subunit, for which the name has no part in parentheses; the export below
    // expects that form.
    a->VS.g_Subunitate = 1;

    const QTemporaryDir dir;
    const String fisier = dir.path() + "/ALFA_BETA_SRL20251.cds";
    std::vector<String> itemi;
    String titlu;
    AlegeDinLista(h, itemi, titlu, "Export in format .cds");
    h.ExpectCommonDialog(
        [&](TCommonDialog &d)
        {
            auto &o = dynamic_cast<TOpenDialog &>(d);
            EXPECT_EQ(o.InitialDir(), ProgramFolder());
            EXPECT_EQ(o.FileName(), "ALFA_BETA_SRL20251.cds");
            o.SetFileName(fisier);
            return true;
        });
    w->bExportClick(w->bExport);
    EXPECT_EQ(h.PendingExpectations(), 0);
    TMemTable citit(nullptr);
    citit.LoadFromFile(fisier);
    ASSERT_EQ(citit.FieldCount(), w->Manevra->FieldCount());
    for (int i = 0; i < citit.FieldCount(); ++i)
    {
        EXPECT_EQ(citit.Fields(i)->FieldName(), w->Manevra->Fields(i)->FieldName());
        EXPECT_EQ(citit.Fields(i)->DataType(), w->Manevra->Fields(i)->DataType());
    }
    EXPECT_EQ(citit.RecordCount(), w->Manevra->RecordCount());
    // The exported file has the window's own structure, so it can be added back and doubles the
    // cells: 200.20 and 40.04.
    ASSERT_TRUE(w->AdaugaSituatie(fisier));
    EXPECT_NEAR(Celula(1, "3"), 2 * 100.10, 0.001);
    EXPECT_NEAR(Celula(2, "3"), 2 * 20.02, 0.001);
}

// Takes the real path to the printer, through the dialog, and reads the text of the resulting job.
TEST_F(ListSitFinDb, TheStatementPrintsThroughThePrintDialogOnTheMachinesPrinter)
{
    Definitie(52, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 3, "Sold initial"}}, {{1, 0, "<401>D"}, {2, 2, ""}});
    SoldSimbol(2024, "4011", "soldid", "1234.5");
    Fereastra(52);
    const TDreptLista drept(true);
    TPrinter::ClearFilePrinters();
    // Stands ready before the click, so that the job it sends can be read afterwards.
    testsupport::PrintQueue queue;
    String imprimanta;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &d = dynamic_cast<TMPrintDialog &>(m);
            imprimanta = d.Lista()->PrinterName;
            m.SetModalResult(mrOk);
        });
    w->bListareClick(w->bListare);
    EXPECT_EQ(h.PendingExpectations(), 0);
    const std::vector<std::string> jobs = queue.Jobs(1);
    ASSERT_EQ(jobs.size(), 1u) << imprimanta.toStdString();
    const String text = String::fromStdString(testsupport::PdfText(jobs[0]));
    // the computed cell and the line kinds reach the page
    EXPECT_TRUE(text.contains(QRegularExpression("Linia 1 +1,00 +1234,50 +Corelatie lei"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Linia 2 +2,00 +Introdusa"))) << text.toStdString();
}

// Nests two dialogs: the definition form opened by the click, and the note about unknown accounts
// that saving brings up inside it.
TEST_F(ListSitFinDb, ALineAddedInTheDefinitionFormIsSavedAndTheWindowComputesItAfterwards)
{
    Definitie(60, {{1, 1, "Denumire"}, {2, 2, "Rand"}, {3, 3, "Sold initial"}}, {{1, 0, "<401>D"}});
    Exec("UPDATE sitfincol SET identificatorcol = 'B' WHERE codsitfin = 60 AND nrcol = 2");
    SoldSimbol(2024, "4011", "soldid", "40");
    SoldSimbol(2024, "402", "soldid", "2.5");
    Fereastra(60);
    String note;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &d = dynamic_cast<TFrmSitFin &>(m);
            EXPECT_EQ(SitFinDB->SitFin->NetState(), dsNetEdit);
            EXPECT_FALSE(d.ExportSitFin->Enabled()) << "no export while the statement is edited";
            d.bAddLinClick();
            TDataSet *l = SitFinDB->SitFinLin;
            // The new line takes the number after the last one, here 2.
            EXPECT_EQ(l->FieldByName("RND")->AsInteger(), 2);
            l->Edit();
            l->FieldByName("DENUMIRE")->SetAsString("Furnizori C");
            l->FieldByName("TOTAL")->SetAsInteger(0);
            l->FieldByName("CORELATIE")->SetAsString("<402>D");
            l->Post();
            // a statement symbol that is no account of the chart is noted, and the definition saved all the same
            h.ExpectModal(
                [&](TCustomForm &n)
                {
                    note = dynamic_cast<TEartNeidentif &>(n).Memo1->Lines()->Text();
                    n.SetModalResult(mrOk);
                });
            // Saving opens the note, so its handler had to be registered just before this call.
            SitFinDB->SitFin->NetPost();
            m.SetModalResult(mrOk);
        });
    w->bEditSitClick(w->bEditSit);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(Val("SELECT string_agg(rnd || ':' || corelatie, '|' ORDER BY rnd) FROM sitfinlin WHERE codsitfin = 60"),
              "1:<401>D|2:<402>D");
    // 401 is just a statement symbol here, while 402 is also an account of the chart, so only the
    // first is noted.
    EXPECT_EQ(note, "401 nu se regaseste in planul de conturi\r\n") << note.toStdString();
    EXPECT_NEAR(Celula(2, "3"), 2.5, 0.001);
    EXPECT_NEAR(Celula(1, "3"), 40, 0.001);
}

namespace
{
// The balance the statements read, as the server computes it from the chart's opening balances of 1 January and the
// journal: each case varies one option of the balance over the same firm, working month March 2024.
TEST_F(ListSitFinDb, TheBalanceIsWhatTheOpeningBalancesAndTheJournalLeave)
{
    // 401, shown in the synthetic balance, with its analytics 4011 and 4012 (credit accounts); 402 bifunctional
    Exec("INSERT INTO ncont (codcont, simbol, denumire, tipcont, balantasintetica) VALUES (9410, '401', 'Furnizori', 1, "
         "1)");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (9410, 9410, 2020, 1)");
    // The two accounts become analytics of 401. Type 1 keeps a balance on the credit side, and
    // type 2 below lets it fall on either side.
    Exec("UPDATE ncont SET codparinte = 9410, tipcont = 1 WHERE codcont IN (9401, 9402)");
    Exec("UPDATE ncont SET tipcont = 2 WHERE codcont = 9403");
    Exec("UPDATE ncont SET balantasintetica = 1 WHERE codcont = 9404");
    // 401's own 999 is what its analytics were given: it does not count again
    Sold(9410, 2024, "soldic", "999");
    Sold(C4011, 2024, "soldic", "100");
    Sold(C4012, 2024, "soldic", "50");
    Sold(C5311, 2024, "soldid", "150");
    // Subunit 2 holds a share of the openings: 60 of the 100 on 4011 and 90 of the 150 on 5311.
    Exec("INSERT INTO ncontsoldsub (codcontsoldsub, codcontsold, subunitatea, soldic, soldid) SELECT codcontsold, "
         "codcontsold, 2, CASE codcont WHEN 9401 THEN 60 ELSE 0 END, CASE codcont WHEN 9404 THEN 90 ELSE 0 END FROM "
         "ncontsold WHERE codcont IN (9401, 9404)");
    Jurnal(2024, 1, C5311, C4011, 20, 4);
    Jurnal(2024, 2, C4011, C5311, 30);
    Exec("UPDATE jurnal SET subunitatea = 2 WHERE luna = 2");
    Jurnal(2024, 3, C402, C5314, 7);
    // Must run before the next row is inserted, as it moves the rows of March to subunit 2. The
    // second March row then stays with subunit 1.
    Exec("UPDATE jurnal SET subunitatea = 2 WHERE luna = 3");
    Jurnal(2024, 3, C5314, C402, 10);
    Jurnal(2023, 12, C5311, C4012, 1000); // another year
    // the secondary chart: S40 for 401 and, through it, its analytics; S53 for 5311 from February 2024 only
    Exec("INSERT INTO nconts (codconts, simbol, den_cont, tipcont) VALUES (9701, 'S40', 'Sec 40', 1), "
         "(9702, 'S53', 'Sec 53', 0)");
    // Linked on the parent alone; 4011 and 4012 have no link themselves and must reach S40 through
    // 401.
    Exec("UPDATE ncont1 SET contsecundar = 9701 WHERE codcont = 9410");
    // A second validity row for 5311, in force from February 2024. The earlier one has no
    // secondary account, so the balance has to pick the row valid in March.
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart, contsecundar) VALUES (9411, 9404, 2024, 2, 9702)");
    // the tertiary chart: 5T for both cash accounts
    Exec("INSERT INTO ncontt (codcontt, simbol, den_cont, tipcont) VALUES (9801, '5T', 'Ter 5', 0)");
    Exec("UPDATE ncont1 SET conttertiar = 9801 WHERE codcont IN (9404, 9405)");
    Exec("UPDATE ncont1 SET conttertiar = 9801 WHERE codncont1 = 9411");
    Exec("SELECT pkg_globals_setlunalucru(2024, 3, 0)");

    // One call of the balance. `plan` is 1, 2 or 3 for the main, secondary or tertiary chart,
    // `tip` 1 asks for the synthetic balance, and `clase` limits the accounts by first digit.
    struct TCaz
    {
        const char *nume;
        int plan, valuta, tip;
        const char *clase;
        int sub; // 0: the firm
        const char *randuri;
    };
    // A row reads symbol, opening, earlier months, current month and closing, as debit/credit. For
    // 4011 the opening 100 on credit less 30 plus 20 leaves 90. In subunit 2 account 5314 is
    // credited with 7 and closes at -7 on debit, because it does not change sides, while the
    // bifunctional 402 does.
    const std::vector<TCaz> cazuri = {
        {"the firm in lei: analytics summed into 401, earlier months carried in, closing on each account's side", 1,
         0, 0, "", 0,
         "401 0.00/150.00 30.00/20.00 0.00/0.00 0.00/140.00|4011 0.00/100.00 30.00/20.00 0.00/0.00 0.00/90.00|"
         "4012 0.00/50.00 0.00/0.00 0.00/0.00 0.00/50.00|402 0.00/0.00 0.00/0.00 7.00/10.00 0.00/3.00|"
         "5311 150.00/0.00 20.00/30.00 0.00/0.00 140.00/0.00|5314 0.00/0.00 0.00/0.00 10.00/7.00 3.00/0.00"},
        {"the synthetic balance: the accounts shown in it", 1, 0, 1, "", 0,
         "401 0.00/150.00 30.00/20.00 0.00/0.00 0.00/140.00|5311 150.00/0.00 20.00/30.00 0.00/0.00 140.00/0.00"},
        {"one subunit: its shares of the openings and its postings", 1, 0, 0, "", 2,
         "401 0.00/60.00 30.00/0.00 0.00/0.00 0.00/30.00|4011 0.00/60.00 30.00/0.00 0.00/0.00 0.00/30.00|"
         "402 0.00/0.00 0.00/0.00 7.00/0.00 7.00/0.00|5311 90.00/0.00 0.00/30.00 0.00/0.00 60.00/0.00|"
         "5314 0.00/0.00 0.00/0.00 0.00/7.00 -7.00/0.00"},
        {"in currency", 1, 1, 0, "", 0,
         "401 0.00/0.00 0.00/4.00 0.00/0.00 0.00/4.00|4011 0.00/0.00 0.00/4.00 0.00/0.00 0.00/4.00|"
         "5311 0.00/0.00 4.00/0.00 0.00/0.00 4.00/0.00"},
        {"one class", 1, 0, 0, "5", 0,
         "5311 150.00/0.00 20.00/30.00 0.00/0.00 140.00/0.00|5314 0.00/0.00 0.00/0.00 10.00/7.00 3.00/0.00"},
        {"the secondary chart: through the association in force; what has none under its own symbol", 2, 0, 0, "", 0,
         "402 0.00/0.00 0.00/0.00 7.00/10.00 0.00/3.00|5314 0.00/0.00 0.00/0.00 10.00/7.00 3.00/0.00|"
         "S40 0.00/150.00 30.00/20.00 0.00/0.00 0.00/140.00|S53 150.00/0.00 20.00/30.00 0.00/0.00 140.00/0.00"},
        {"the tertiary chart: two main accounts in one", 3, 0, 0, "5", 0,
         "5T 150.00/0.00 20.00/30.00 10.00/7.00 143.00/0.00"},
    };
    for (const TCaz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Exec(QString("SELECT pkg_list_base_balanta_setparams('%1', %2, %3, %4, 1, %5, 1, 0)")
                 .arg(c.clase)
                 .arg(c.tip)
                 .arg(c.plan)
                 .arg(c.valuta)
                 .arg(c.sub ? "true" : "false"));
        Exec("CALL create_qlv_temp('tmp_manevra')");
        // The cases run in one session, so the subunit of the previous case is removed before the
        // new one is written.
        Exec("DELETE FROM tmp_manevra");
        Exec(QString("INSERT INTO tmp_manevra (codunic) VALUES (%1)").arg(c.sub));
        Exec("SELECT pkg_list_base_balanta_processlist('TMP_LIST_BALANTA_SEC')");
        EXPECT_EQ(Val("SELECT string_agg(concat(trim(simbol), ' ', soldid, '/', soldic, ' ', rulajpd, '/', rulajpc, ' ', "
                      "rulajd, '/', rulajc, ' ', soldfd, '/', soldfc), '|' ORDER BY simbol) FROM tmp_list_balanta_sec"),
                  c.randuri);
        // the cumulated turnovers and the totals follow from the row
        EXPECT_EQ(Val("SELECT count(*) FROM tmp_list_balanta_sec WHERE rulajcd <> rulajpd + rulajd OR rulajcc <> "
                      "rulajpc + rulajc OR totalcd <> soldid + rulajcd OR totalcc <> soldic + rulajcc"),
                  "0");
    }
    // the tertiary balance names what has no correspondent in its chart (its class filter aside)
    const String nimic = Val("SELECT pkg_list_base_utils_list_simbol_lipsa('')");
    // The last case was limited to class 5, and both of its accounts are linked to 5T, so nothing
    // is missing yet.
    EXPECT_TRUE(nimic.isEmpty()) << nimic.toStdString();
    Exec("SELECT pkg_list_base_balanta_setparams('', 0, 3, 0, 1, false, 1, 0)");
    Exec("SELECT pkg_list_base_balanta_processlist('TMP_LIST_BALANTA_SEC')");
    // Without the class filter the accounts that have no tertiary link come up. 401 is not named,
    // although it has no link either; its analytics are.
    EXPECT_EQ(Val("SELECT pkg_list_base_utils_list_simbol_lipsa('')"), "4011, 4012, 402");
}
} // namespace
