// The internal orders board headless over the sandbox: which order lines its lists hold under the caller's order,
// dates, section and the firm's constants, the display level within a client order line, and a programme saved
// through its module counted as taken elsewhere, read by a new session.
#include "production/programmes/TablouComenziInterneFrm.h"
#include "production/programmes/NProgramFDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"

#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Forms.h"

#include <algorithm>
#include <memory>
#include <vector>

// These tests check which rows a production order board form loads and which values and cell
// colours it shows. The fixture seeds orders, lines, rests and a receipt with fixed codes, builds
// the form on demand, then reloads its dataset and compares the sorted line codes. Filters are set
// directly on the live form and firm constants in the shared constant objects, so each must be set
// before the reload that should see it. The last test needs neither database nor form, since it
// calls the colour function statically.
FORMS_TEST_ENVIRONMENT;

namespace
{
// Internal orders of March 2024 (the working month), section 1, each line of 100 accepted by recipe 56300:
// 56301 dated 05.03 (line 563011 of level 0, rest 100; line 563012 of level 1, rest 0, all received on 10.04),
// 56302 of section 2 and team 9 dated 20.03 (line 563021, rest 100), 56303 of April (line 563031, rest 100).
class TabCmdInt : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        a->VS.g_Subunitate = 2;
        oldSub = g_SubunitateDoc;
        g_SubunitateDoc = 2;
        for (const char *s : {
                 "INSERT INTO prodcomp (codprodcomp, codobiect, obs, cant) VALUES (56300, 1, 'R', 1)",
                 "INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, inchisa, subunitatea, an, luna, nrdoc, "
                 "datadoc, codgest, codformatie, tiptranzactie) VALUES "
                 "(56301, 53, 0, 1, 0, 2, 2024, 3, 1, DATE '2024-03-05', 1, NULL, 0), "
                 "(56302, 53, 0, 1, 0, 2, 2024, 3, 2, DATE '2024-03-20', 2, 9, 0), "
                 "(56303, 53, 0, 1, 0, 2, 2024, 4, 3, DATE '2024-04-02', 1, NULL, 0)",
                 "INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, codreteta, nivel) VALUES "
                 "(563011, 56301, 1, 100, 56300, 0), (563012, 56301, 1, 100, 56300, 1), "
                 "(563021, 56302, 1, 100, 56300, 0), (563031, 56303, 1, 100, 56300, 0)",
                 "INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, cant, rest) VALUES "
                 "(5630111, 563011, 1, 0, 100, 100), (5630121, 563012, 1, 0, 100, 0), (5630211, 563021, 1, 0, 100, 100), "
                 "(5630311, 563031, 1, 0, 100, 100)",
                 "INSERT INTO intrari (codintr, tipdoc, operat, anulat, nrdoc, datadoc) VALUES (56390, 7, 1, 0, 1, "
                 "DATE '2024-04-10')",
                 "INSERT INTO intrari1 (codintr1, codintr, codobiect, cant) VALUES (563901, 56390, 1, 100)",
                 "INSERT INTO intrprodlink (codintrprodlink, codintr1, codliniecomanda, cant) VALUES (563902, 563901, "
                 "5630121, 100)"})
            Exec(s);
    }
    // The form is destroyed here rather than with the fixture's members, because those outlive
    // TearDown and the form would then still exist after the base class has cleaned up.
    void TearDown() override
    {
        f.reset();
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    // The ASSERT leaves only this helper, not the calling test, so an unknown symbol is reported
    // and the test carries on with the constant unset.
    void Constanta(const char *Simbol, int Valoare)
    {
        TConstObj *o = KConst->GetConstObj(Simbol, true);
        ASSERT_NE(o, nullptr) << Simbol;
        o->Valoare = IntToStr(Valoare);
        o->Virgina = false;
    }
    // Builds a fresh board and returns a borrowed pointer, good until the next call or f.reset().
    // Zero for the order or the programme means none was asked for.
    TFrmTabCmdInt *Tablou(TDateTime Start, TDateTime Stop, int64_t Comanda = 0, int64_t Program = 0,
                          bool DinProgram = true)
    {
        // Without this reset the assignment below would construct the new form while the old one
        // was still alive.
        f.reset();
        f = std::make_unique<TFrmTabCmdInt>(nullptr, Program, Start, Stop, Comanda, false, DinProgram);
        return f.get();
    }
    // Reloads on every call, so a changed section, team or constant takes effect without a new
    // board. Needs Tablou to have been called first. An empty list gives an empty vector.
    std::vector<int64_t> Linii()
    {
        f->IncarcaComenzi();
        std::vector<int64_t> l;
        TDataSet *t = f->tabCmdInt.get();
        for (t->First(); !t->Eof(); t->Next())
            l.push_back(t->FieldByName("CODCOMANDA1")->AsLargeInt());
        // Sorting keeps the comparisons independent of the order in which the board shows its
        // rows.
        std::sort(l.begin(), l.end());
        return l;
    }
    std::unique_ptr<TFrmTabCmdInt> f;
    int64_t oldSub = 0;
};
} // namespace

TEST_F(TabCmdInt, TheOrderListsKeepTheLinesTheCallerAndTheFirmAskFor)
{
    using V = std::vector<int64_t>;
    Constanta("PrelComInchise", 0);
    Constanta("RapProdDataCmd", 0);
    const TDateTime z0, d31 = EncodeDate(2024, 3, 31), d10 = EncodeDate(2024, 3, 10);
    // 563012 is missing because its rest is 0, and 563031 because its order is dated in April.
    Tablou(d31, z0);
    EXPECT_EQ(Linii(), (V{563011, 563021})) << "open lines of the month on or before the start";
    Tablou(d10, z0);
    EXPECT_EQ(Linii(), (V{563011})) << "only the start: on or before it";
    Tablou(z0, z0);
    EXPECT_EQ(Linii(), V{}) << "no date: none";
    // The same undated board is reloaded; 563012 stays out even now, as its rest is still 0.
    Constanta("RapProdDataCmd", 1);
    EXPECT_EQ(Linii(), (V{563011, 563021, 563031})) << "no date or month condition";
    Constanta("RapProdDataCmd", 0);
    Tablou(d31, z0, 56301);
    EXPECT_EQ(Linii(), (V{563011, 563012})) << "one order: its produced line too";
    Tablou(d31, z0, 56303);
    EXPECT_EQ(Linii(), V{}) << "the month condition still holds";
    Tablou(d31, z0);
    // 563011 has no team at all, so its presence shows that team 9 was not applied. Once section 2
    // is set below, the team counts: 9 leaves 563021 and 8 leaves nothing.
    f->Formatia = 9;
    EXPECT_EQ(Linii(), (V{563011, 563021})) << "a team without a section filters nothing";
    f->Sectia = 2;
    EXPECT_EQ(Linii(), (V{563021}));
    f->Formatia = 8;
    EXPECT_EQ(Linii(), V{});
    // a line handed over whole in the month after the working month
    f->Sectia = 0;
    // With section and team back at 0, only the constant can explain the difference between the
    // next two lists.
    f->Formatia = 0;
    Constanta("PrelComInchise", 1);
    EXPECT_EQ(Linii(), (V{563011, 563021})) << "received in W + 1: out with 1";
    Constanta("PrelComInchise", 3);
    EXPECT_EQ(Linii(), (V{563011, 563012, 563021})) << "kept with 3";
}

TEST_F(TabCmdInt, AProgrammesListIsOfItsSectionAndTheShallowestLineOfAClientLineShowsOne)
{
    Exec("INSERT INTO programf (codprogramf, nrdoc, operat, anulat, subunitatea) VALUES (56380, 1, 1, 0, 2)");
    Exec("INSERT INTO programf1 (codprogramf1, codprogramf, codcomanda1, cantprogramat) VALUES (563801, 56380, 563011, "
         "30), (563802, 56380, 563012, 20)");
    // The last argument is false here, and with it section 0 lists nothing, whereas the boards of
    // the previous test listed lines without any section.
    Tablou(EncodeDate(2024, 3, 31), TDateTime(), 0, 56380, false);
    EXPECT_EQ(Linii(), std::vector<int64_t>{}) << "Sectia 0: none";
    f->Sectia = 1;
    EXPECT_EQ(Linii(), (std::vector<int64_t>{563011, 563012}));
    // both lines serve one client line: the shallowest shows 1, the deeper 2
    Exec("INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, nrdoc) VALUES (56309, 8, 0, 1, 9)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat) VALUES (563091, 56309, 1, 100)");
    Exec("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda) VALUES (563095, 563011, 563091), "
         "(563096, 563012, 563091)");
    // The links were inserted after the last Linii call, so the levels read below depend on Show
    // picking them up.
    f->Show();
    TDataSet *t = f->tabCmdInt.get();
    ASSERT_TRUE(t->Locate("CODCOMANDA1", Variant(static_cast<long long>(563011))));
    EXPECT_EQ(t->FieldByName("NIVEL")->AsInteger(), 1);
    EXPECT_EQ(t->FieldByName("LANSAT")->AsFloat(), 30) << "the programme's quantity";
    ASSERT_TRUE(t->Locate("CODCOMANDA1", Variant(static_cast<long long>(563012))));
    EXPECT_EQ(t->FieldByName("NIVEL")->AsInteger(), 2);
    // The 20 programmed for 563012 belong to the programme the board was opened for, so they do
    // not count as taken elsewhere.
    EXPECT_EQ(t->FieldByName("PRELUATALTELE")->AsFloat(), 0);
}

// An operated programme of 30 of line 563011 saved through the programmes' module: a new session's board counts
// it as taken elsewhere.
TEST_F(TabCmdInt, AProgrammeSavedThroughItsModuleIsTakenElsewhereOnANewSessionsBoard)
{
    Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES "
         "(5630, 'PF', 'Programe', 'PF', 1, 500, 0, NULL)");
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (563068, 5630, 68)");
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 5630, 1, 500)");
    // The fixed clock falls inside the working month chosen in SetUp.
    platform::SetClockOverride(true, EncodeDateTime(2024, 3, 6, 9, 0, 0, 0));
    {
        TQlvDBModule::AllocModule(ProgramfDB, &TProgramfDB::Make, a);
        BrowseList lista(a, "SELECT codprogramf FROM programf ORDER BY codprogramf", "PKG_PROGRAMF");
        TProgramfDB *m = ProgramfDB;
        m->Programf->SetConnection(a);
        m->Programf->SetCurrentView(&lista);
        m->Programf->Open();
        m->Programf->NetAppend();
        // Only operated programmes enter the control sum further down.
        m->Programf->FieldByName("OPERAT")->SetAsInteger(1);
        m->Programf1->Append();
        m->Programf1->FieldByName("CODCOMANDA1")->SetAsLargeInt(563011);
        m->Programf1->FieldByName("CANTPROGRAMAT")->SetAsFloat(30);
        m->Programf1->Post();
        m->Programf->NetPost();
        ASSERT_EQ(m->Programf->NetState(), dsNetBrowse);
        // The view is a local of this block, so it is detached before it goes out of scope.
        m->Programf->SetCurrentView(nullptr);
        while (ProgramfDB)
            TQlvDBModule::ReleaseModule(ProgramfDB);
    }
    platform::SetClockOverride(false);
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->VS.g_Subunitate = 2;
    TQlvSQLConnection *vechi = Qlv32_MainSQLConnection;
    // Tablou passes no connection, so the main one is swapped before the board is built.
    Qlv32_MainSQLConnection = b;
    Tablou(EncodeDate(2024, 3, 31), TDateTime());
    f->IncarcaComenzi();
    TDataSet *t = f->tabCmdInt.get();
    ASSERT_TRUE(t->Locate("CODCOMANDA1", Variant(static_cast<long long>(563011))));
    const double sql = b->ExecSQLScalar("SELECT SUM(pf1.cantprogramat)::numeric FROM programf1 pf1 JOIN programf pf "
                                        "ON pf.codprogramf = pf1.codprogramf WHERE pf.operat = 1 AND "
                                        "pf1.codcomanda1 = 563011")
                           .AsFloat();
    EXPECT_EQ(t->FieldByName("LANSAT")->AsFloat(), 100);
    EXPECT_EQ(t->FieldByName("PRELUATALTELE")->AsFloat(), sql);
    // The literal guards against both sides of the previous check being 0. No programme was given
    // to this board, so the 30 count as elsewhere, and 100 - 30 leaves 70.
    EXPECT_EQ(t->FieldByName("PRELUATALTELE")->AsFloat(), 30);
    EXPECT_EQ(t->FieldByName("RESTEXEC")->AsFloat(), 70);
    // The board goes before the connection it was built under stops being the main one.
    f.reset();
    Qlv32_MainSQLConnection = vechi;
}

// The article, its rest and what was launched take the row's level colour, the fourth above level 3; the other
// cells of a marked row take the marked colour, of an unmarked one the grid's.
TEST(TabCmdIntCulori, CellsByLevelAndMark)
{
    const struct
    {
        const char *Camp;
        int64_t Nivel;
        // Non-zero marks the row. The LANSAT case has 4 here yet expects a level colour, so the
        // level wins over the mark in those columns.
        double DeExec;
        bool Colorat;
        TColor Culoare;
    } cazuri[] = {{"DEN_OBIECT", 1, 0, true, TFrmTabCmdInt::CuloriNivel[1]},
                  {"RestExec", 5, 0, true, TFrmTabCmdInt::CuloriNivel[3]},
                  {"LANSAT", -2, 4, true, TFrmTabCmdInt::CuloriNivel[0]},
                  {"NRDOC", 1, 4, true, TColor(7972351)},
                  {"NRDOC", 1, 0, false, TColor(0)}};
    for (const auto &c : cazuri)
    {
        // Starts at 0 so that the unmarked NRDOC case can show the colour was left untouched when
        // the function returns false. Levels are clamped to the table: 5 uses index 3 and -2 uses
        // index 0.
        TColor culoare = TColor(0);
        EXPECT_EQ(TFrmTabCmdInt::CuloareCelula(c.Camp, c.Nivel, c.DeExec, culoare), c.Colorat) << c.Camp;
        EXPECT_EQ(culoare, c.Culoare) << c.Camp << " " << c.Nivel;
    }
}
