// The checks of a statement definition before it is saved, over the sandbox: each case changes one thing in a
// definition that otherwise passes and shows the message, the page and the field the validation ends on.
#include "accounting/charts/NSitFinDB.h"
#include "accounting/charts/SitFinExpr.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/data/QlvDBTables.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "platform/db/Fields.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;
using doctests::Shown;

const TQlvDBModuleClass SitFinClass = &TSitFinDB::Make;

// Sets up one stored account, 4011, and one stored statement, X1, for the checks to meet, then a
// module on which each test types a definition. The helpers fill the detail tables with negative
// keys, Raspunde queues the answers to the dialogs and Valideaza runs the checks. PaginaEroare and
// CampEroare on the module then tell where the validation ended.
class SitFinValidare : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Exec("INSERT INTO ncont (codcont, simbol, denumire) VALUES (9501, '4011', 'Furnizori A')");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (9501, 9501, 2020, 1)");
        Holder();
        Exec("INSERT INTO sitfin (codsitfin, codf, denumire, tip) VALUES (501, 'X1', 'Stocat', 0)");
        // The list has to exist before Modul(), which hands it to the master table as its current
        // view.
        list = std::make_unique<BrowseList>(a, "SELECT codsitfin FROM sitfin ORDER BY codsitfin", "PKG_SITFIN");
        Modul();
    }
    void TearDown() override
    {
        // The module lets go of the view and the connection before the base fixture is torn down.
        Elibereaza();
        DocTests::TearDown();
    }

public:
    void Modul()
    {
        TQlvDBModule::AllocModule(SitFinDB, SitFinClass, a);
        T()->SetConnection(a);
        T()->SetCurrentView(list.get());
    }
    // Detaches the view first, then releases until the global SitFinDB is null, so the next
    // Modul() starts without the rows of an earlier definition. T() goes through SitFinDB, hence
    // the check before the view is detached.
    void Elibereaza()
    {
        if (SitFinDB)
            T()->SetCurrentView(nullptr);
        while (SitFinDB)
            TQlvDBModule::ReleaseModule(SitFinDB);
    }

public:
    static TQlvDBMasterTable *T() { return SitFinDB->SitFin; }

    // A new statement with the row-number column "B", a value column "1" and one typed-in line 1.
    void Nou(const String &cod)
    {
        // The table is opened on the first call after Modul(); a later call on the same module
        // finds it active and only appends.
        if (!T()->Active())
            T()->Open();
        T()->NetAppend();
        T()->FieldByName("CODF")->SetAsString(cod);
        T()->FieldByName("DENUMIRE")->SetAsString("Bilant " + cod);
        // These two columns and the line are the smallest definition that passes, which the
        // "valid" case confirms. Type 2 is the row-number column, type 3 a value column, and TOTAL
        // 2 marks a typed-in line.
        Coloana(1, "B", 2);
        Coloana(2, "1", 3);
        Linie(1, 2, "");
    }
    // The key is the negated column number, so nr must be new within the statement. The identifier
    // may repeat, which the duplicate case relies on.
    void Coloana(int nr, const String &id, int tip)
    {
        TQlvDBDetailTable *c = SitFinDB->SitFinCol;
        c->Append();
        c->FieldByName("CODCOLOANA")->SetAsInteger(-nr);
        c->FieldByName("NRCOL")->SetAsInteger(nr);
        c->FieldByName("DENUMIRE")->SetAsString("Coloana " + id);
        c->FieldByName("TIPCOL")->SetAsInteger(tip);
        c->FieldByName("IDENTIFICATORCOL")->SetAsString(id);
        c->Post();
    }
    // TOTAL is 0 for a correlation with accounts or cells, 1 for a total over rows and 2 for a
    // typed-in line. Pass cod when the test must name the line later, as budgets do through its
    // key.
    void Linie(int rnd, int total, const String &corelatie, int cod = 0)
    {
        TQlvDBDetailTable *l = SitFinDB->SitFinLin;
        l->Append();
        // Without cod the key depends on the row and on how many lines exist, so two lines
        // numbered 2 still get different keys, 100 apart. This holds while row numbers stay below
        // 100.
        l->FieldByName("CODSITFINLIN")->SetAsInteger(cod ? -cod : -rnd - 100 * l->RecordCount());
        l->FieldByName("RND")->SetAsInteger(rnd);
        l->FieldByName("DENUMIRE")->SetAsString("Linia " + IntToStr(rnd));
        l->FieldByName("TOTAL")->SetAsInteger(total);
        l->FieldByName("CORELATIE")->SetAsString(corelatie);
        l->Post();
    }
    // Here linie is the line's key and not its row number, so callers pass the negative value,
    // such as -22 for a line made with cod 22.
    void Buget(int64_t linie, int an, int luna)
    {
        TQlvDBDetailTable *b = SitFinDB->SitFinBuget;
        b->Append();
        b->FieldByName("CODSITFINBUGET")->SetAsInteger(-(b->RecordCount() + 1));
        b->FieldByName("CODSITFINLIN")->SetAsLargeInt(linie);
        b->FieldByName("AN")->SetAsInteger(an);
        b->FieldByName("LUNA")->SetAsInteger(luna);
        b->Post();
    }
    // With numeric 1 the right side is a constant typed in rnd2 and col2 stays empty; with 0, rnd2
    // is a row expression such as 5+10.
    void Corelatie1(const String &rnd1, const String &col1, const String &rel, const String &rnd2,
                    const String &col2, int numeric)
    {
        TQlvDBDetailTable *c = SitFinDB->Corelat1;
        c->Append();
        c->FieldByName("CODCORELAT1")->SetAsInteger(-(c->RecordCount() + 1));
        c->FieldByName("RND1")->SetAsString(rnd1);
        c->FieldByName("COL1")->SetAsString(col1);
        c->FieldByName("REL")->SetAsString(rel);
        c->FieldByName("RND2")->SetAsString(rnd2);
        c->FieldByName("COL2")->SetAsString(col2);
        c->FieldByName("ISNUMERIC")->SetAsInteger(numeric);
        c->Post();
    }

    // The dialogs of one validation: message texts (as shown) and the notes window's lines.
    struct Dialoguri
    {
        std::vector<String> mesaje;
        String note;
        int noteAfisate = 0;
    };
    // Every dialog is answered: messages with OK, a question with No, the notes window closed.
    void Raspunde(Dialoguri &d, int cate)
    {
        for (int i = 0; i < cate; ++i)
            h.ExpectModal(
                [&](TCustomForm &form)
                {
                    // The notes window is recognised by its type. Another form must be a
                    // TMessageForm, because the reference cast below throws on a different one.
                    if (auto *n = dynamic_cast<TEartNeidentif *>(&form))
                    {
                        d.note = n->Memo1->Lines()->Text();
                        ++d.noteAfisate;
                        form.SetModalResult(mrOk);
                        return;
                    }
                    auto &f = dynamic_cast<TMessageForm &>(form);
                    d.mesaje.push_back(f.MsgLAbel->Caption());
                    // A visible No button is what tells a question from a plain message.
                    h.Click(f.BtnNu && f.BtnNu->Visible() ? f.BtnNu : f.BtnOk);
                });
    }
    // Calls the check directly, without starting a save. The flag starts false, so true can only
    // come from the check itself.
    bool Valideaza()
    {
        bool ok = false;
        SitFinDB->SitFinValidatePost(T(), ok);
        return ok;
    }

    std::unique_ptr<BrowseList> list;
};

// One change to a passing definition and what it must lead to. With pagina, 0 stands for the
// columns, 1 for the lines, 2 for the correlations and -1 for no page.
struct TCaz
{
    const char *nume;
    std::function<void(SitFinValidare &)> pregateste;
    // Written with its # and ` marks, as given to the message box; Shown() turns it into the
    // caption text before the comparison.
    String mesaj; // empty: no message
    int pagina;
    // The expected answer of the validation, since these cases do not go on to store the
    // statement.
    bool salvat;
    const char *camp = "";
};
} // namespace

TEST_F(SitFinValidare, EachCheckStopsTheSaveOnItsPageWithItsMessage)
{
    using F = SitFinValidare;
    // The cases with an empty message are of two sorts: definitions that pass, and "empty
    // operand", which is refused silently and only sets the page.
    const std::vector<TCaz> cazuri = {
        {"valid", [](F &) {}, "", -1, true},
        {"stored code", [](F &t) { t.T()->FieldByName("CODF")->SetAsString("X1"); },
         "Exista un formular in baza de date cu acelasi cod !", -1, false, "CODF"},
        {"no B column",
         [](F &)
         {
             // Only the identifier changes and the type stays 2, so the check goes by the
             // identifier B. The new value "2" does not repeat "1", which keeps the duplicate
             // check out of this case.
             TQlvDBDetailTable *c = SitFinDB->SitFinCol;
             c->First();
             c->Edit();
             c->FieldByName("IDENTIFICATORCOL")->SetAsString("2");
             c->Post();
         },
         "Este obligatoriu ca in formular sa existe coloana de tip # B - Numar rand  !## Inregistrarea cu Nr.:1", 0,
         false},
        {"duplicate identifiers", [](F &t) { t.Coloana(3, "1", 3); },
         "Identificatori dublicati la coloane !## Inregistrarea cu Nr.:2", 0, false},
        {"duplicate rows",
         [](F &t)
         {
             // The two lines differ in key but share row 2, so only the row number is repeated.
             t.Linie(2, 2, "");
             t.Linie(2, 2, "");
         },
         "Exista inregistrari de linii cu randuri duplicate  !## Inregistrarea cu Nr.:2", 1, false},
        {"open bracket", [](F &t) { t.Linie(2, 1, "1+[100"); }, "Expresie de total incorecta !``", 1, false},
        {"empty operand", [](F &t) { t.Linie(2, 1, "1+ +2"); }, "", 1, false},
        {"row reached twice",
         [](F &t)
         {
             // There is no true loop here: row 4 adds row 3 twice and never leads back to itself.
             // The check still refuses it as circular, because row 3 is reached a second time.
             t.Linie(2, 2, "");
             t.Linie(3, 1, "1+2");
             t.Linie(4, 1, "3+3");
         },
         "Totalul din randul: 4 #genereaza circularitate in calcul", 1, false},
        {"bracketed constant", [](F &t) { t.Linie(2, 1, "1-[1000]"); }, "", -1, true},
        {"reference to an unsaved line", [](F &t) { t.Linie(2, 0, "[F.77R.1C.1]"); },
         "Exista randuri cu expresia din corelatie invalida !## Inregistrarea cu Nr.: 2", 1, false},
        {"constant right side", [](F &t) { t.Corelatie1("1", "1", ">=", "12,5", "", 1); }, "", -1, true},
        {"constant right side not a number", [](F &t) { t.Corelatie1("1", "1", ">=", "12,5x", "", 1); },
         "Exista inregistrari de corelatii tip 1 cu randuri din expresia Rand dreapta sau rand dreapta invalid "
         "!## Inregistrarea cu Nr.:1",
         2, false},
        {"two March budgets",
         [](F &)
         {
             TQlvDBDetailTable *l = SitFinDB->SitFinLin;
             l->First();
             const int64_t linie = l->FieldByName("CODSITFINLIN")->AsLargeInt();
             TQlvDBDetailTable *b = SitFinDB->SitFinBuget;
             for (int i = 1; i <= 2; ++i)
             {
                 b->Append();
                 b->FieldByName("CODSITFINBUGET")->SetAsInteger(-i);
                 b->FieldByName("CODSITFINLIN")->SetAsLargeInt(linie);
                 b->FieldByName("AN")->SetAsInteger(2024);
                 b->FieldByName("LUNA")->SetAsInteger(3);
                 b->Post();
             }
         },
         "Luna multiplicata !", 1, false},
        {"previous-period column of a monthly statement, answered No",
         [](F &t)
         {
             // The question comes up only for this pair: a statement by months and a column of a
             // previous-period type, here 15. Raspunde answers No, which refuses the save without
             // marking a page.
             t.T()->FieldByName("PELUNI")->SetAsInteger(1);
             t.Coloana(3, "3", 15);
         },
         "Coloanele definite in perioada precedenta#nu se vor lua in calcul la listare##Continui ?", -1, false},
    };
    for (const TCaz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Nou("77");
        // The change is made after Nou(), on a definition complete enough to pass, so a refusal is
        // due to that change alone.
        c.pregateste(*this);
        Dialoguri d;
        // No answer is queued for a silent case, so a dialog there would be unexpected.
        if (!c.mesaj.isEmpty())
            Raspunde(d, 1);
        EXPECT_EQ(Valideaza(), c.salvat);
        // An answer left waiting would mean that the expected dialog never opened.
        EXPECT_EQ(h.PendingExpectations(), 0);
        if (c.mesaj.isEmpty())
        {
            EXPECT_TRUE(d.mesaje.empty());
        }
        else
        {
            ASSERT_EQ(d.mesaje.size(), 1u);
            EXPECT_EQ(d.mesaje[0], Shown(c.mesaj)) << d.mesaje[0].toStdString();
        }
        EXPECT_EQ(SitFinDB->PaginaEroare, c.pagina);
        EXPECT_EQ(SitFinDB->CampEroare, String(c.camp));
        // The typed statement is neither saved nor cancelled, so the module is dropped and made
        // again to keep it out of the next case.
        Elibereaza();
        Modul();
    }
}

// The code check must leave out the record being edited. A row is stored under the key the new
// statement already has, with the same code X2, and the validation passes.
TEST_F(SitFinValidare, AStoredStatementPassesUnderItsOwnCode)
{
    Nou("X2");
    Exec("INSERT INTO sitfin (codsitfin, codf, denumire, tip) VALUES (" + T()->FieldByName("CODSITFIN")->AsString() +
         ", 'X2', 'Acelasi', 0)");
    EXPECT_TRUE(Valideaza());
    // X1 belongs to statement 501, a different key, so the same record is now refused on CODF.
    T()->FieldByName("CODF")->SetAsString("X1");
    Dialoguri d;
    Raspunde(d, 1);
    EXPECT_FALSE(Valideaza());
    EXPECT_EQ(SitFinDB->CampEroare, "CODF");
}

TEST_F(SitFinValidare, MissingAccountsAreNotedOnceAndDoNotStopTheSave)
{
    Nou("77");
    // Account 999 appears twice and must be noted once; 4011 is in the chart from SetUp and must
    // not be noted.
    Linie(2, 0, "<999>D-<999>C+<4011>D");
    Dialoguri d;
    Raspunde(d, 1);
    // The single queued answer closes the notes window, and the result is still true: a missing
    // account warns but does not refuse.
    EXPECT_TRUE(Valideaza());
    EXPECT_EQ(d.noteAfisate, 1);
    EXPECT_EQ(doctests::Occurrences(d.note, "999 nu se regaseste in planul de conturi"), 1) << d.note.toStdString();
    EXPECT_FALSE(d.note.contains("4011"));
}

TEST_F(SitFinValidare, TheBudgetsOfTheLineTheCheckStoppedOnAreShown)
{
    Nou("77");
    Linie(2, 2, "", 22);
    // One March budget on another key, then two on the line with key -22. Only the second pair
    // repeats a month, so the check has to stop on row 2.
    Buget(-1, 2024, 3);
    Buget(-22, 2024, 3);
    Buget(-22, 2024, 3);
    // Starting from the first line makes sure that ending on row 2 is the work of the validation.
    SitFinDB->SitFinLin->First();
    Dialoguri d;
    Raspunde(d, 1);
    EXPECT_FALSE(Valideaza());
    EXPECT_EQ(SitFinDB->SitFinLin->FieldByName("RND")->AsInteger(), 2);
    // Two of the three budgets are counted, so the budget table has followed the line on which the
    // check stopped.
    EXPECT_EQ(SitFinDB->SitFinBuget->RecordCount(), 2);
}

TEST(SitFinRenumerotare, RowsAboveTheChangeMoveAndConstantsStay)
{
    using sitfin::RenumeroteazaRanduri;
    // The flag true means that row 3 was deleted: 4 becomes 3, while the reference to 3 itself
    // stays and now names the row that took its place. [4] is a constant.
    EXPECT_EQ(RenumeroteazaRanduri("1+3+4+[4]", 3, true), "1+3+3+[4]");
    // With false a row was inserted at 3, so references from 3 upwards grow by one: 3 becomes 4
    // and 10 becomes 11.
    EXPECT_EQ(RenumeroteazaRanduri("2+3+10-[3]", 3, false), "2+4+11-[3]");
    // A number that moves is written again without its leading zero; one that does not move, as on
    // the next line, keeps its text.
    EXPECT_EQ(RenumeroteazaRanduri("05", 1, true), "4");
    EXPECT_EQ(RenumeroteazaRanduri("05", 9, true), "05");
    EXPECT_EQ(RenumeroteazaRanduri("(2+x)*0", 1, false), "(3+x)*0");
    const struct
    {
        // Leading zeros are dropped from each number, so a number made only of zeros disappears,
        // while the zeros in 10+20 stay.
        const char *in, *out;
    } norm[] = {{"0", ""}, {"(0", "("}, {"007", "7"}, {"3+05", "3+5"}, {"5+0", "5+"}, {"10+20", "10+20"}};
    for (const auto &c : norm)
        EXPECT_EQ(sitfin::NormalizareExpresie(c.in), String(c.out)) << c.in;
}

// Deletes row 3 of ten, checks what moved in each dependent table, then inserts a line at row 3
// and checks the way back up. Totals, cells and correlations refer to lines by row number and must
// be rewritten, while budgets refer to the line's key.
TEST_F(SitFinValidare, DeletingAndInsertingALineRenumbersRowsTotalsCellsBudgetsAndCorrelations)
{
    Nou("77");
    TQlvDBDetailTable *l = SitFinDB->SitFinLin;
    // Passing r as cod gives these lines the keys -2 to -10, which the budgets below use.
    for (int r = 2; r <= 10; ++r)
        Linie(r, 2, "", r);
    // Turns an existing line into a total. It leaves the line table on that row, so callers must
    // locate again before an operation on the current line.
    const auto total = [&](int rnd, const String &expr)
    {
        ASSERT_TRUE(l->Locate("RND", Variant(static_cast<long long>(rnd))));
        l->Edit();
        l->FieldByName("TOTAL")->SetAsInteger(1);
        l->FieldByName("CORELATIE")->SetAsString(expr);
        l->Post();
    };
    total(9, "1+3+4+[4]");
    total(10, "3");
    TQlvDBDetailTable *a = SitFinDB->SitFinAlte;
    for (int r : {2, 3, 5})
    {
        a->Append();
        a->FieldByName("CODALTE")->SetAsInteger(-r);
        a->FieldByName("FUNCTIE")->SetAsString("F" + IntToStr(r));
        a->FieldByName("RAND")->SetAsInteger(r);
        a->FieldByName("COLOANA")->SetAsInteger(1);
        a->Post();
    }
    Buget(-3, 2024, 1);
    Buget(-4, 2024, 1);
    Corelatie1("4", "1", ">=", "5+10", "1", 0);
    TQlvDBDetailTable *c1 = SitFinDB->Corelat1;
    // The correlation just posted is still the current one; its condition is added here because
    // the helper does not fill COND.
    c1->Edit();
    c1->FieldByName("COND")->SetAsString("Rd.(4)Cl.(1)<=Rd.(2+5)Cl.(1)");
    c1->Post();
    Corelatie1("6", "1", "=", "4", "", 1);

    // StergeLinie works on the current line, so row 3 has to be found first.
    ASSERT_TRUE(l->Locate("RND", Variant(3LL)));
    SitFinDB->StergeLinie();
    std::vector<int> randuri;
    for (l->First(); !l->Eof(); l->Next())
        randuri.push_back(l->FieldByName("RND")->AsInteger());
    EXPECT_EQ(randuri, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const auto expr = [&](int rnd)
    {
        EXPECT_TRUE(l->Locate("RND", Variant(static_cast<long long>(rnd))));
        return l->FieldByName("CORELATIE")->AsString();
    };
    // The line that was row 9 is now 8. Its 4 became 3 and its old 3 stayed, so both terms now
    // name the same row.
    EXPECT_EQ(expr(8), "1+3+3+[4]");
    EXPECT_EQ(expr(9), "3");
    std::vector<String> alte;
    // The filter is lifted so that the cells of the other rows can be read too.
    a->SetFiltered(false);
    for (a->First(); !a->Eof(); a->Next())
        alte.push_back(a->FieldByName("FUNCTIE")->AsString() + "@" + a->FieldByName("RAND")->AsString());
    // The cell of row 3 went with its line, F2 lies below the change and F5 moved from 5 to 4.
    EXPECT_EQ(alte, (std::vector<String>{"F2@2", "F5@4"}));
    TQlvDBDetailTable *b = SitFinDB->SitFinBuget;
    b->SetFiltered(false);
    ASSERT_EQ(b->RecordCount(), 1);
    b->First();
    // The budget of line -3 is gone. The other keeps its key -4, although that line is now row 3.
    EXPECT_EQ(b->FieldByName("CODSITFINLIN")->AsInteger(), -4);
    // the correlations move with their rows, a constant right side stays
    c1->First();
    EXPECT_EQ(c1->FieldByName("RND1")->AsString(), "3");
    EXPECT_EQ(c1->FieldByName("RND2")->AsString(), "4+9");
    EXPECT_EQ(c1->FieldByName("COND")->AsString(), "Rd.(3)Cl.(1)<=Rd.(2+4)Cl.(1)");
    c1->Next();
    EXPECT_EQ(c1->FieldByName("RND1")->AsString(), "5");
    EXPECT_EQ(c1->FieldByName("RND2")->AsString(), "4");

    ASSERT_TRUE(l->Locate("RND", Variant(3LL)));
    total(7, "2+3+10-[3]");
    // total() left the table on row 7, so row 3 is located again: the insertion happens at the
    // current line.
    ASSERT_TRUE(l->Locate("RND", Variant(3LL)));
    SitFinDB->IntercaleazaLinie();
    // The new line takes number 3 and stays current, and the former row 3 becomes 4.
    EXPECT_EQ(l->FieldByName("RND")->AsInteger(), 3);
    EXPECT_EQ(l->RecordCount(), 10);
    // The changed line moved from 7 to 8, and its expression follows the same rule as in the
    // renumbering test: 3 to 4, 10 to 11, [3] unchanged.
    EXPECT_EQ(expr(8), "2+4+11-[3]");
    c1->First();
    EXPECT_EQ(c1->FieldByName("RND1")->AsString(), "4");
}
