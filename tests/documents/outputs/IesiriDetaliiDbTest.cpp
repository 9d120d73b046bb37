// The output documents' module over the sandbox, second part: the browse views of the kinds run for a module of
// each kind and filter by month, subunit and user; their computed labels on small fixtures; the extension columns;
// the detail tables' own events (line limit, extension row, local index, quantity hold); the values of linked
// documents.
#include "tests/documents/outputs/IesiriFixture.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/data/QlvDBViewHooks.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"

#include <set>

using namespace iesiritests;
using platform::FloatToSqlText;

namespace
{
// Fixture for the view tests. Ies and Linie1 write documents and lines straight into the tables,
// so no module event touches them, K sets the firm constants, Doar makes a module of a kind, and
// List builds a view's text and runs it. Col and Cell then read the rows back by column name.
class IesiriDetalii : public IesiriDb
{
protected:
    // The view texts carry placeholders such as <OWNER>, so each text goes through GetSqlWithOwner
    // before it reaches the session's connection.
    TQlvSQLRows Run(const String &sql) { return TQlvSQLBulk(a).Query(GetSqlWithOwner(Trim(sql), false, String())); }
    TQlvSQLRows List(TIesiriDB *m, TQlvDBDataViewInfo *v)
    {
        // The text is built again on each call because it depends on the constants, the working
        // month and the session's subunit. Tests change these between two calls on the same module
        // and expect the new filter.
        m->Make_Sql_Views(v);
        return Run(v->SQL()->Text());
    }
    static std::set<String> Col(const TQlvSQLRows &r, const String &name)
    {
        // A set drops order and duplicates: comparing it checks which values a view lists, not how
        // many rows carry each one.
        std::set<String> out;
        const int c = r.ColIndex(name);
        for (int i = 0; i < r.RowCount(); ++i)
            out.insert(r.AsString(i, c));
        return out;
    }
    // The value of a column of the row of code Cod.
    static String Cell(const TQlvSQLRows &r, int64_t Cod, const String &name)
    {
        // A document that the view does not list gives "<missing>", while an empty or NULL column
        // gives an empty text. Expecting "" therefore also proves that the row is there. If a code
        // came out on several rows, the first would be taken.
        const int k = r.ColIndex("CODIES"), c = r.ColIndex(name);
        for (int i = 0; i < r.RowCount(); ++i)
            if (r.AsString(i, k) == IntToStr(Cod))
                return r.AsString(i, c);
        return "<missing>";
    }
    // An output of a kind in a month of a subunit by a user, with its agent.
    void Ies(int64_t Cod, int Tip, int An = 2024, int Luna = 1, int64_t Sub = 1793, int64_t User = 1,
             int64_t Agent = 0, int Operat = 1)
    {
        // The document number is the code written as text, and the date is the 10th of the month.
        // Ies(8102, 24, 2024, 2) gives number '8102', series 'S' and DATE '2024-02-10'. The month
        // is padded to two digits for the date literal, and the same "02" serves as the number in
        // luna. The destination subunit starts at 0; tests that need one update it afterwards.
        Exec(QString("INSERT INTO iesiri (codies, tipdoc, nrdoc, seriadoc, datadoc, partener, anulat, operat, an, "
                     "luna, subunitatea, codsubunit, valdoc, tvadoc, userid, agent) VALUES (%1, %2, '%1', 'S', DATE "
                     "'%3-%4-10', 7001, 0, %8, %3, %4, %5, 0, 119, 19, %6, %7)")
                 .arg(Cod)
                 .arg(Tip)
                 .arg(An)
                 .arg(Luna, 2, 10, QChar('0'))
                 .arg(Sub)
                 .arg(User)
                 .arg(Agent)
                 .arg(Operat));
    }
    void Linie1(int64_t Cod1, int64_t Cod, const char *Tip, double Cant, double Rest, int64_t Obiect = 1,
                const char *Extra = "", const char *ExtraVal = "")
    {
        // Extra and ExtraVal add further columns and their values, each text starting with its own
        // comma, as in ", coefdiscmaj" with ", 0.9". Both must name the same number of items; left
        // empty, they leave the statement as it is.
        Exec(QString("INSERT INTO iesiri1 (codies1, codies, codobiect, tiplinie, cant, restfact%5) VALUES (%1, %2, "
                     "%6, '%3', %4, %7%8)")
                 .arg(Cod1)
                 .arg(Cod)
                 .arg(Tip)
                 .arg(FloatToSqlText(Cant))
                 .arg(Extra)
                 .arg(Obiect)
                 .arg(FloatToSqlText(Rest))
                 .arg(ExtraVal));
    }
    // A firm constant set to a value, made when the firm does not have it.
    void K(int Cod, const String &Simbol, const String &Valoare)
    {
        // The name is matched without regard to case. Cod counts just when the constant is new;
        // for an existing one, the value is changed in all its monthly rows, so the result does
        // not depend on the working month.
        if (Val("SELECT count(*) FROM const1 WHERE upper(simbol) = upper('" + Simbol + "')") == "0")
            Constant(Cod, Simbol, Valoare);
        else
            Exec("UPDATE constval SET valoare = '" + Valoare + "' WHERE codconstluna IN (SELECT l.codconstluna FROM "
                 "constluna l JOIN const1 c ON c.codconst1 = l.codconst1 WHERE upper(c.simbol) = upper('" +
                 Simbol + "'))");
        // The reset comes after the write on both branches. KConst may have read the constant
        // already, and the next view text has to see the new value.
        KConst->ResetOne(Simbol);
    }
    // Reopens the set of dedicated classes over the session's temporary table. Its rows are those
    // found at opening, so a test must call this again after it inserts a class.
    void ClaseDedicate()
    {
        KConst->ClaseADedicate->Close();
        KConst->ClaseADedicate->SetConnection(a);
        KConst->ClaseADedicate->SetSQLText("SELECT * FROM <OWNER>.TMP_CLASEADEDICATE");
        KConst->ClaseADedicate->Open();
    }
    TIesiriDB *Doar(int32_t Tip)
    {
        // The module lands in the global IesiriDB, which the helpers and the lambdas of the tests
        // use too. The kind goes into the Tag before any view text is built, since the kind's own
        // views read it.
        TQlvDBModule::AllocModule(IesiriDB, &TIesiriDB::Make, a);
        IesiriDB->SetTag(Tip);
        Raspunsuri(IesiriDB);
        return IesiriDB;
    }
};

// These are pointers to members, not views: each module has its own view objects, so the list can
// be applied to whichever module was made last with m->*v.
TQlvDBDataViewInfo *TIesiriDB::*const Vederi[] = {
    &TIesiriDB::V_IESIRI_FACT,     &TIesiriDB::V_IESIRI_FACT_MULTI, &TIesiriDB::V_Iesiri_AE,
    &TIesiriDB::V_IESIRI_CF,       &TIesiriDB::ViewIesiriValuta,    &TIesiriDB::ViewIesiriSubunit,
    &TIesiriDB::ViewIesiriConsum,  &TIesiriDB::V_IESIRI_FACTAVIZ,   &TIesiriDB::ViewMareDimin,
    &TIesiriDB::ViewMareMonetar,   &TIesiriDB::V_IESIRI_EFACT,      &TIesiriDB::ViewMicSubunit};
} // namespace

// Runs each listed view under each kind twice, once with the five constants at 0 and once at 1,
// because the constants add columns and joins to the texts. It also checks the endings the view
// framework relies on: the list text ends in the filter placeholder, and the single-row text ends
// in the key condition.
TEST_F(IesiriDetalii, EveryKindViewRunsForAModuleOfEachKindWithTheCostlyColumnsOnAndOff)
{
    Holder();
    K(9301, "IesiriMasa", "0");
    K(9302, "CmdObsPart", "0");
    K(9303, "ShowIncasViewIes", "0");
    K(9304, "ShowScadenta", "0");
    K(9305, "DoarIesSubNeprel", "0");
    // One document per kind, with the kind readable from the code: 8014 is of kind 14, 8019 of
    // kind 19. The last checks of the test depend on this.
    for (int t : {14, 15, 16, 19, 20, 21, 22, 23, 24, 26})
        Ies(8000 + t, t);
    Linie1(80191, 8019, "=", 2, 2);
    for (const char *pe : {"0", "1"})
    {
        for (int c = 9301; c <= 9305; ++c)
            K(c, Val("SELECT simbol FROM const1 WHERE codconst1 = " + IntToStr(c)), pe);
        for (int t : {14, 15, 16, 19, 20, 21, 22, 23, 24, 26})
        {
            TIesiriDB *m = Doar(t);
            for (auto v : Vederi)
            {
                TQlvDBDataViewInfo *vw = m->*v;
                SCOPED_TRACE(vw->Name().toStdString() + " kind " + std::to_string(t) + " constants " + pe);
                EXPECT_NO_THROW(List(m, vw));
                // Read after List, which has just built the view's text. In the single-row form
                // the key condition takes the place of <where_filter>, so that placeholder must be
                // gone.
                const String pk = Trim(vw->SQLFilteredByPK()->Text());
                // The comparison of the ending is case-sensitive, and these two views spell the
                // key CodIes where the others write CODIES.
                const bool dimin = vw == m->ViewMareDimin || vw == m->ViewMareMonetar;
                EXPECT_TRUE(pk.endsWith(dimin ? " where CodIes=<pk_code>" : " where CODIES=<pk_code>"));
                EXPECT_EQ(pk.indexOf("<where_filter>"), -1);
                EXPECT_TRUE(Trim(vw->SQL()->Text()).endsWith("\n <where_filter>"));
                EXPECT_TRUE(vw->SQLFiltered);
            }
            // The next kind needs a fresh module, since Doar allocates one and then tags it.
            TQlvDBModule::ReleaseModule(IesiriDB);
        }
    }
    // each kind view lists its own kind
    TIesiriDB *m = Doar(14);
    // This view is meant for one document, so the test puts the code in place of <pk_code> itself.
    // ZIUA is 10 because Ies dates its documents on the 10th.
    EXPECT_EQ(Col(Run(m->V_IESIRI_FACT_EDITONERECORD->SQLFilteredByPK()->Text().replace("<pk_code>", "8019")),
                  "ZIUA"),
              (std::set<String>{"10"}))
        << "the single-invoice view";
    // The module is of kind 14, yet the invoice view gives the kind 19 document: its kind is fixed
    // in the text. The stock adjustment view below takes the kind from the session and gives 8014.
    EXPECT_EQ(Col(List(m, m->V_IESIRI_FACT), "CODIES"), (std::set<String>{"8019"}));
    EXPECT_EQ(Col(List(m, m->ViewMareDimin), "CODIES"), (std::set<String>{"8014"}))
        << "the stock adjustments follow the session's output type";
    EXPECT_EQ(g_TipIesire, 14);
}

// Compares the PostgreSQL and Oracle forms of the view texts. The texts are built and searched but
// not run, which lets one database session check both dialects.
TEST_F(IesiriDetalii, TheTextsKeepTheirDialect)
{
    Holder();
    // Quelvar_POSTGRES is global, so its value is kept here and put back at the end; later tests
    // would otherwise build texts in the wrong dialect.
    const bool pg = Quelvar_POSTGRES;
    TIesiriDB *m = Doar(19);
    TIesiriDB::TContextViews c;
    c.An = 2024;
    c.Luna = 1;
    c.Subunitate = 1793;
    c.ShowScadenta = true;
    c.IesiriMasa = true;
    // With an imposed context the builder works from these fixed values. The module keeps a
    // pointer to a local variable, so the pointer is cleared before the test ends.
    m->ContextImpus = &c;
    for (bool postgres : {true, false})
    {
        SCOPED_TRACE(postgres);
        Quelvar_POSTGRES = postgres;
        // The dialect is held in two places, the global flag and the imposed context, and both are
        // switched so that no part of the text is built for the other one.
        c.Postgres = postgres;
        for (auto v : Vederi)
        {
            TQlvDBDataViewInfo *vw = m->*v;
            m->Make_Sql_Views(vw);
            const String t = vw->SQL()->Text();
            // The currency and consumption views need no cast to varchar in either dialect; the
            // others carry it in the PostgreSQL form and must not carry it in the Oracle one.
            if (vw != m->ViewIesiriValuta && vw != m->ViewIesiriConsum)
            {
                EXPECT_EQ(t.contains("::varchar"), postgres) << vw->Name().toStdString();
            }
            else
            {
                EXPECT_FALSE(t.contains("::varchar")) << vw->Name().toStdString();
            }
            EXPECT_TRUE(t.startsWith("SELECT * FROM (")) << vw->Name().toStdString();
            EXPECT_TRUE(t.contains(") a_PG")) << vw->Name().toStdString();
        }
        m->Make_Sql_Views(m->V_Iesiri_AE);
        // The index hint stays in both forms: Oracle reads it, and to PostgreSQL it is a plain
        // comment. The CASE counts negative quantities as 0 in the sum.
        EXPECT_TRUE(m->V_Iesiri_AE->SQL()->Text().contains(
            "(SELECT /*+ INDEX(I1, IDX_IESIRI1_CODIES) */ SUM(CASE WHEN I1.CANT < 0 THEN 0 ELSE I1.CANT END)"));
        EXPECT_TRUE(m->V_Iesiri_AE->SQL()->Text().contains(") IES) a_PG"));
        m->Make_Sql_Views(m->V_IESIRI_FACT);
        const String f = m->V_IESIRI_FACT->SQL()->Text();
        // The joined numbers come from a function of the owner schema on Oracle and from the
        // built-in aggregate with a separator on PostgreSQL. KEEP (Dense_Rank LAST ...) exists
        // just in Oracle, so the other text must take the latest due date in another way.
        EXPECT_EQ(f.contains("<OWNER>.String_AGG(Numar)"), !postgres);
        EXPECT_EQ(f.contains("String_AGG(Numar, ',')::varchar"), postgres);
        EXPECT_EQ(f.contains("KEEP (Dense_Rank LAST ORDER BY O.TERMEN)"), !postgres);
        EXPECT_EQ(f.contains(") AA_PG WHERE"), postgres);
        m->Make_Sql_Views(m->ViewIesiriSubunit);
        EXPECT_TRUE(m->ViewIesiriSubunit->SQL()->Text().contains(") a_PG) b_PG"));
        m->Make_Sql_Views(m->ViewMicSubunit);
        EXPECT_TRUE(m->ViewMicSubunit->SQL()->Text().contains(") c_PG"));
    }
    Quelvar_POSTGRES = pg;
    m->ContextImpus = nullptr;
}

// Checks who sees which consumption notes. The five documents differ from 8101 in one respect at a
// time: 8102 in the month, 8103 in the subunit, 8104 and 8105 in the user, and 8104 also has an
// agent.
TEST_F(IesiriDetalii, TheDocumentFilterByMonthSubunitAndUser)
{
    Holder();
    K(9311, "DocUserCurent", "0");
    K(9312, "DocAgentCurent", "0");
    K(9314, "AccesClaseArtDedic", "0");
    // Ties login '1' to person 77, an agent. Document 8104 was entered by user 2 but names agent
    // 77, so user 1 can reach it through the agent rule alone.
    Exec("INSERT INTO npers (codpers, logonname, nume, prenume, agent) VALUES (77, '1', 'Agent', 'Unu', 1)");
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1794, 'Depozit') ON CONFLICT DO NOTHING");
    Ies(8101, 24);
    Ies(8102, 24, 2024, 2);
    Ies(8103, 24, 2024, 1, 1794);
    Ies(8104, 24, 2024, 1, 1793, 2, 77);
    Ies(8105, 24, 2024, 1, 1793, 2, 0);
    // The dedicated subunits and the listed users are read from temporary tables of the session,
    // so they have to exist on this connection before the views run.
    Exec("CALL create_qlv_temp('tmp_subunitdedicate')");
    Exec("INSERT INTO pg_temp.tmp_subunitdedicate VALUES (1793), (1794)");
    Exec("CALL create_qlv_temp('tmp_userdoc')");
    Exec("INSERT INTO pg_temp.tmp_userdoc VALUES (2)");
    TIesiriDB *m = Doar(24);
    // One case: a preparation run over the common starting state, and the exact codes the view
    // must then list.
    struct Caz
    {
        const char *nume;
        std::function<void()> pregatire;
        std::set<String> coduri;
    } cazuri[] = {
        {"the working month", [] {}, {"8101", "8104", "8105"}},
        {"another working month",
         []
         {
             // The flag is set before SetLucru here too, as in the common preparation below. Only
             // 8102 lies in February.
             g_AnLuna->SkipPropagarePeServer = true;
             g_AnLuna->SetLucru({2024, 2});
         },
         {"8102"}},
        {"a user of subunit 1 sees the dedicated list", [this] { a->VS.g_Subunitate = 1; },
         {"8101", "8103", "8104", "8105"}},
        {"a user of subunit 0 too", [this] { a->VS.g_Subunitate = 0; }, {"8101", "8103", "8104", "8105"}},
        {"subunit 1794 only", [this] { a->VS.g_Subunitate = 1794; }, {"8103"}},
        {"own documents", [this] { K(9311, "DocUserCurent", "1"); }, {"8101"}},
        {"own documents or the user's agent's",
         [this]
         {
             // With value 4 the user's own 8101 is joined by 8104, whose agent is person 77.
             // Document 8105 has the same author as 8104 but agent 0, so it stays out.
             K(9311, "DocUserCurent", "1");
             K(9312, "DocAgentCurent", "4");
         },
         {"8101", "8104"}},
        {"agent constant 2 is not the agent rule",
         [this]
         {
             K(9311, "DocUserCurent", "1");
             K(9312, "DocAgentCurent", "2");
         },
         {"8101"}},
        {"listed users, the own-documents rule not looked at",
         [this]
         {
             // User 2 is named both in the constant and in the temporary table. The result holds
             // user 2's two documents and lacks 8101 although DocUserCurent is 1: the list
             // replaces the own-documents rule and is not combined with it.
             K(9311, "DocUserCurent", "1");
             K(9313, "DocUsers", "2");
         },
         {"8104", "8105"}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Every case starts from January 2024, subunit 1793 and the user rules switched off.
        // Without this reset a case would inherit what the previous one set, such as the subunit
        // 1794.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
        a->VS.g_Subunitate = 1793;
        K(9311, "DocUserCurent", "0");
        K(9312, "DocAgentCurent", "0");
        K(9313, "DocUsers", "");
        c.pregatire();
        EXPECT_EQ(Col(List(m, m->ViewIesiriConsum), "CODIES"), c.coduri);
    }
    // The working month and the connection's subunit outlive this module, so they are put back for
    // whatever runs next.
    g_AnLuna->SetLucru({2024, 1});
    a->VS.g_Subunitate = 1793;
}

// Follows the class filter through its three states: constant on with an empty list, constant on
// with class 5, and constant off with the list still filled.
TEST_F(IesiriDetalii, DedicatedArticleClassesHideConsumptionNotesWithLinesOfOtherClasses)
{
    Holder();
    K(9321, "AccesClaseArtDedic", "1");
    Exec("INSERT INTO nart (codarticol, den_articol, clasa) VALUES (9901, 'Clasa 5', 5), (9902, 'Clasa 6', 6), "
         "(9903, 'Fara clasa', NULL)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9901, 9901, 'o5'), (9902, 9902, 'o6'), "
         "(9903, 9903, 'o0')");
    Ies(8201, 24);
    Linie1(82011, 8201, "=", 1, 0, 9901);
    Ies(8202, 24);
    // 8202 mixes a line of class 5 with one of class 6, so it shows whether one foreign line is
    // enough to hide the whole document.
    Linie1(82021, 8202, "=", 1, 0, 9901);
    Linie1(82022, 8202, "=", 1, 0, 9902);
    Ies(8203, 24);
    Linie1(82031, 8203, "=", 1, 0, 9903);
    Exec("CALL create_qlv_temp('tmp_claseadedicate')");
    TIesiriDB *m = Doar(24);
    ClaseDedicate();
    // An empty list means no restriction, not that nothing is allowed.
    EXPECT_EQ(Col(List(m, m->ViewIesiriConsum), "CODIES"), (std::set<String>{"8201", "8202", "8203"}))
        << "a user without dedicated classes sees everything";
    Exec("INSERT INTO pg_temp.tmp_claseadedicate VALUES (5)");
    ClaseDedicate();
    // 8202 is hidden because of its class 6 line. 8203 stays: its article has no class, and a NULL
    // class does not count as a foreign one.
    EXPECT_EQ(Col(List(m, m->ViewIesiriConsum), "CODIES"), (std::set<String>{"8201", "8203"}));
    K(9321, "AccesClaseArtDedic", "0");
    EXPECT_EQ(Col(List(m, m->ViewIesiriConsum), "CODIES"), (std::set<String>{"8201", "8202", "8203"}));
}

// Checks the two computed states on small documents: how far a delivery note is invoiced, from
// accepted quantity against what is left to invoice, and how far a receiving subunit took in an
// output, from the quantities on both sides.
TEST_F(IesiriDetalii, DeliveryNoteInvoicingStateAndSubunitReception)
{
    Holder();
    // not operated: NEFACTURAT whatever the lines
    Ies(8301, 20, 2024, 1, 1793, 1, 0, 0);
    // Nothing is left to invoice here, exactly as on 8303, which reads FACTURAT INTEGRAL. This
    // note is not operated, and that is looked at first.
    Linie1(83011, 8301, "=", 2, 0);
    Ies(8302, 20); // everything still to invoice
    Linie1(83021, 8302, "=", 2, 2);
    Ies(8303, 20); // everything invoiced
    Linie1(83031, 8303, "=", 2, 0);
    Ies(8304, 20); // half
    Linie1(83041, 8304, "=", 2, 1);
    Ies(8305, 20); // discount lines only
    // Something is left to invoice on both lines, but discount lines are not goods, so the note
    // has nothing that could be invoiced. The same answer is expected for custody entry lines
    // below.
    Linie1(83051, 8305, "G", 2, 2);
    Linie1(83052, 8305, "T", 1, 1);
    Ies(8306, 20); // custody entry lines only
    Linie1(83061, 8306, "=", 2, 2, 1, ", custodieintrare", ", 1");
    Ies(8307, 20); // a reversal counts 0: what is left is invoiced
    Linie1(83071, 8307, "=", 2, 0);
    // The line of -2 enters both sums as 0: accepted is 2 + 0 = 2 and left to invoice is 0 + 0 =
    // 0, hence fully invoiced. Plain addition would give an accepted quantity of 0 and -2 left.
    Linie1(83072, 8307, "=", -2, -2);
    TIesiriDB *m = Doar(20);
    const TQlvSQLRows r = List(m, m->V_Iesiri_AE);
    EXPECT_EQ(Cell(r, 8301, "STAREAVIZ"), "NEFACTURAT");
    EXPECT_EQ(Cell(r, 8302, "STAREAVIZ"), "NEFACTURAT");
    EXPECT_EQ(Cell(r, 8303, "STAREAVIZ"), "FACTURAT INTEGRAL");
    EXPECT_EQ(Cell(r, 8304, "STAREAVIZ"), "FACTURAT PARTIAL");
    EXPECT_EQ(Cell(r, 8305, "STAREAVIZ"), "NEFACTURABIL");
    EXPECT_EQ(Cell(r, 8306, "STAREAVIZ"), "NEFACTURABIL");
    EXPECT_EQ(Cell(r, 8307, "STAREAVIZ"), "FACTURAT INTEGRAL");
    EXPECT_EQ(Cell(r, 8307, "CANTACCEPTAT").toDouble(), 2);
    EXPECT_EQ(Cell(r, 8302, "NUMARAWB"), "");

    // outputs to a subunit: what the receiving subunit took in (kind 6 inputs of the same number)
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1794, 'Depozit') ON CONFLICT DO NOTHING");
    for (int64_t c : {8311, 8312, 8313})
    {
        Ies(c, 23);
        Exec("UPDATE iesiri SET codsubunit = 1794 WHERE codies = " + IntToStr(c));
        Linie1(c * 10 + 1, c, "=", 4, 4);
    }
    // The receipt carries no code of the output. It is matched by document number and series,
    // which works because Ies uses the code as the number, and it is entered in subunit 1794, the
    // destination of the outputs.
    auto receptie = [this](int64_t Cod, int64_t Nr, double Cant)
    {
        Exec(QString("INSERT INTO intrari (codintr, tipdoc, nrdoc, seriadoc, datadoc, subunitatea, an, luna) VALUES "
                     "(%1, 6, %2, 'S', DATE '2024-01-11', 1794, 2024, 1)")
                 .arg(Cod)
                 .arg(Nr));
        Exec(QString("INSERT INTO intrari1 (codintr1, codintr, cant) VALUES (%1, %1, %2)")
                 .arg(Cod)
                 .arg(FloatToSqlText(Cant)));
    };
    // Against an output of 4, a receipt of 1.5 is partial and one of 4 is complete. 8311 gets no
    // receipt at all, so it reads as not taken in.
    receptie(93121, 8312, 1.5);
    receptie(93131, 8313, 4);
    m = Doar(23);
    const TQlvSQLRows s = List(m, m->ViewIesiriSubunit);
    EXPECT_EQ(Cell(s, 8311, "PRELUAT"), "Nepreluat");
    EXPECT_EQ(Cell(s, 8312, "PRELUAT"), "Partial");
    EXPECT_EQ(Cell(s, 8313, "PRELUAT"), "Integral");
}

// The lookup used when a subunit takes in goods must leave out outputs already received in full,
// and give the same answer whether or not a sender is chosen.
TEST_F(IesiriDetalii, TheReceptionLookupOffersWhatTheSubunitHasNotTakenInFromAnySender)
{
    Holder();
    K(9421, "DoarIesSubNeprel", "1");
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1794, 'Depozit') ON CONFLICT DO NOTHING");
    // two outputs of subunit 1794 to this one (1793); the first taken in whole
    for (int64_t c : {8321, 8322})
    {
        Ies(c, 23, 2024, 1, 1794);
        Exec("UPDATE iesiri SET codsubunit = 1793 WHERE codies = " + IntToStr(c));
        Linie1(c * 10 + 1, c, "=", 4, 4);
    }
    // Receives all 4 units of output 8321: same number and series, entered by 1793 and naming 1794
    // as the sender. This leaves 8322 as the one output still to take in.
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, seriadoc, datadoc, subunitatea, codsubunit, an, luna) VALUES "
         "(93211, 6, 8321, 'S', DATE '2024-01-12', 1793, 1794, 2024, 1)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, cant) VALUES (93211, 93211, 4)");
    // A session of subunit 1 works with the dedicated list, here both subunits, so the lookup is
    // not tied to one session subunit.
    a->VS.g_Subunitate = 1;
    Exec("CALL create_qlv_temp('tmp_subunitdedicate')");
    Exec("INSERT INTO pg_temp.tmp_subunitdedicate VALUES (1793), (1794)");
    TIesiriDB *m = Doar(24);
    // 0 stands for any sender and 1794 for the real one. The received output has to stay hidden in
    // both cases, so the match with the receipt cannot depend on the chosen sender.
    for (int64_t sursa : {0, 1794})
    {
        SCOPED_TRACE(sursa);
        m->SubunitateSursa = sursa;
        EXPECT_EQ(Col(List(m, m->ViewMicSubunit), "CODIES"), (std::set<String>{"8322"}));
    }
    a->VS.g_Subunitate = 1793;
}

// Checks the invoice columns computed from the obligations: the collection stage from value
// against rest, and the days to the due date. It also checks the joined consignment numbers and
// that kind 14 leaves them empty.
TEST_F(IesiriDetalii, InvoiceCollectionStageDueDaysAndConsignmentNumbers)
{
    Holder();
    K(9331, "ShowIncasViewIes", "1");
    K(9332, "ShowScadenta", "1");
    auto oblig = [this](int64_t Doc, int64_t Cod, double Val, double Rest, const char *Termen)
    {
        // Two obligations of one invoice share a single accounting row, coded as the document
        // times 10. The second call for 8402 finds 84020 already there, and ON CONFLICT lets it
        // pass.
        Exec(QString("INSERT INTO general (codgeneral, tipdoc, coddoc, semnificatie) VALUES (%1, 19, %2, 200) ON "
                     "CONFLICT DO NOTHING")
                 .arg(Doc * 10)
                 .arg(Doc));
        // Termen goes into the statement unquoted, so callers pass an SQL expression: a DATE
        // literal or NULL.
        Exec(QString("INSERT INTO obligpif (codobligpif, codgeneral, tipdoc, coddoc, valoare, rest, semnificatie, "
                     "termen) VALUES (%1, %2, 19, %3, %4, %5, 200, %6)")
                 .arg(Cod)
                 .arg(Doc * 10)
                 .arg(Doc)
                 .arg(FloatToSqlText(Val))
                 .arg(FloatToSqlText(Rest))
                 .arg(Termen));
    };
    Ies(8401, 19); // no obligation
    Ies(8402, 19);
    oblig(8402, 84021, 100, 0, "DATE '2024-01-20'");
    // The invoice is dated 10 January, with parts due on the 20th and the 30th. The later date
    // counts, so ZILE_SCADENTA is 20 and not 10.
    oblig(8402, 84022, 19, 0, "DATE '2024-01-30'");
    Ies(8403, 19); // settled at value 0
    // Value and rest are both 0. A test for rest equal to value would call this uncollected, so a
    // rest of 0 has to be looked at first.
    oblig(8403, 84031, 0, 0, "NULL");
    Ies(8404, 19);
    oblig(8404, 84041, 50, 50, "NULL");
    Ies(8405, 19);
    oblig(8405, 84051, 50, 20, "NULL");
    Ies(8406, 19, 2024, 1, 1793, 1, 0, 0); // not operated
    oblig(8406, 84061, 50, 50, "NULL");
    Ies(8407, 19);
    // Only the date changes; year and month stay January 2024, so the month filter still lists the
    // document. By plain subtraction the due date would be 31 days away, but a document dated
    // 1900-01-01 gets 0.
    Exec("UPDATE iesiri SET datadoc = DATE '1900-01-01' WHERE codies = 8407");
    oblig(8407, 84071, 10, 10, "DATE '1900-02-01'");
    Exec("INSERT INTO awbcomanda (codawbcomanda, tipdoc, codcomanda, numar) VALUES (1, 19, 8402, 'a'), "
         "(2, 19, 8402, 'b')");
    TIesiriDB *m = Doar(19);
    const TQlvSQLRows r = List(m, m->V_IESIRI_FACT);
    EXPECT_EQ(Cell(r, 8401, "INCASAT"), "");
    EXPECT_EQ(Cell(r, 8402, "INCASAT"), "Integral");
    EXPECT_EQ(Cell(r, 8403, "INCASAT"), "Integral");
    EXPECT_EQ(Cell(r, 8404, "INCASAT"), "Neincasat");
    EXPECT_EQ(Cell(r, 8405, "INCASAT"), "Partial");
    EXPECT_EQ(Cell(r, 8406, "INCASAT"), "-");
    EXPECT_EQ(Cell(r, 8402, "ZILE_SCADENTA"), "20") << "the latest due date";
    EXPECT_EQ(Cell(r, 8407, "ZILE_SCADENTA"), "0");
    const String awb = Cell(r, 8402, "NUMARAWB");
    // The order in which the numbers are joined is not fixed by the query, so both orders are
    // accepted.
    EXPECT_TRUE(awb == "a,b" || awb == "b,a") << awb.toStdString();
    m = Doar(14);
    EXPECT_EQ(Cell(List(m, m->V_IESIRI_FACT), 8402, "NUMARAWB"), "") << "kind 14 shows NULL";
}

TEST_F(IesiriDetalii, TheEInvoiceViewLeavesOutNaturalPersonsUnlessTheFirmWantsThem)
{
    Holder();
    K(9341, "EFACT_PF", "0");
    // The three partners separate the two conditions: 7101 and 7102 share type 64 but 7102 is a
    // natural person, and 7103 is not a natural person but has type 0.
    Exec("INSERT INTO npart (codpart, den_part, persoanafizica, tippartener) VALUES (7101, 'Institutie', 0, 64), "
         "(7102, 'Persoana institutie', 1, 64), (7103, 'Firma', 0, 0)");
    for (int64_t c : {8501, 8502, 8503})
    {
        Ies(c, 19);
        // Maps the invoices to the partners in order: 8501 - 8501 + 7101 = 7101, 8502 gets 7102
        // and 8503 gets 7103.
        Exec("UPDATE iesiri SET partener = " + IntToStr(c - 8501 + 7101) + " WHERE codies = " + IntToStr(c));
    }
    TIesiriDB *m = Doar(19);
    EXPECT_EQ(Col(List(m, m->V_IESIRI_EFACT), "CODIES"), (std::set<String>{"8501"}));
    K(9341, "EFACT_PF", "1");
    const TQlvSQLRows r = List(m, m->V_IESIRI_EFACT);
    // The constant lets in the natural person's invoice. 8503 stays out with either value, so the
    // constant does not lift the condition on the partner type.
    EXPECT_EQ(Col(r, "CODIES"), (std::set<String>{"8501", "8502"}));
    EXPECT_EQ(Cell(r, 8502, "ISINSTPUBLICA"), "Da");
    EXPECT_EQ(Cell(r, 8502, "STAREEFACT"), "?");
}

// Goes through the stages of a firm's extension table: absent, present with just its two keys,
// with three configured columns, then with one more column for each remaining nomenclature kind. A
// new module is made after each change of structure, so the columns are looked up afresh.
TEST_F(IesiriDetalii, ExtensionColumnsOfTheInvoiceViews)
{
    Holder();
    K(9351, "ViewMareIesExt", "1");
    TIesiriDB *m = Doar(19);
    EXPECT_EQ(m->Lista_Coloane_IesiriExt(), "") << "no table IESIRIEXT";
    m->Make_Sql_Views(m->V_IESIRI_FACT);
    EXPECT_EQ(m->V_IESIRI_FACT->SQL()->Text().indexOf("IESEXT_"), -1);
    EXPECT_FALSE(m->V_IESIRI_FACT->OnAddConfigColumns) << "no extra grid columns";
    TQlvDBModule::ReleaseModule(IesiriDB);

    // Changes of structure run as the superuser, who then owns the table. The grant is what lets
    // the ordinary session read and fill it.
    Superuser("CREATE TABLE IF NOT EXISTS demo.iesiriext (codiesiriext numeric, codies numeric); GRANT ALL ON demo.iesiriext TO "
              "qlv_users");
    m = Doar(19);
    EXPECT_EQ(m->Lista_Coloane_IesiriExt(), "") << "only the key and the owner";
    TQlvDBModule::ReleaseModule(IesiriDB);

    Superuser("ALTER TABLE demo.iesiriext ADD COLUMN culoare varchar(20), ADD COLUMN codagent numeric, ADD COLUMN "
              "codart numeric");
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (9351, 'IesiriEXT')");
    // The three columns cover the three ways of showing a value: CULOARE has no nomenclature,
    // CODAGENT has one but no display fields, and CODART has both.
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, nomlink, lookupdisplay, indexlocal, "
         "tip) VALUES (93511, 9351, 'CULOARE', 'Culoare', 0, NULL, 1, 'A'), (93512, 9351, 'CODAGENT', 'Agent', 3, '', "
         "2, 'N'), (93513, 9351, 'CODART', 'Articol', 1, 'DENUMIRE;CODEXTERN', 3, 'N')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern) VALUES (9951, 1, 'Paine', 'P1')");
    Ies(8601, 19);
    Exec("INSERT INTO iesiriext (codiesiriext, codies, culoare, codagent, codart) VALUES (1, 8601, 'rosu', 5, 9951)");
    m = Doar(19);
    EXPECT_TRUE(m->NeedExtensieIesiriEXT);
    const String l = UpperCase(m->Lista_Coloane_IesiriExt());
    // CODAGENT comes out as the raw code because its display list is empty. CODART joins its two
    // display fields with ';'. Its alias is X2 because positions count from 0: CULOARE is 0,
    // CODAGENT 1 and CODART 2.
    EXPECT_EQ(l.toStdString(), ", X.CULOARE AS IESEXT_CULOARE, X.CODAGENT AS IESEXT_CODAGENT, (X2.DENUMIRE||';'||"
                               "X2.CODEXTERN ) ::VARCHAR AS IESEXT_CODART ");
    m->Make_Sql_Views(m->V_IESIRI_FACT);
    EXPECT_TRUE(UpperCase(m->V_IESIRI_FACT->SQL()->Text()).contains(" LEFT OUTER JOIN NARTOBJ X2 ON X2.CODOBIECT = X.CODART"));
    EXPECT_TRUE(m->V_IESIRI_FACT->OnAddConfigColumns);
    const TQlvSQLRows r = List(m, m->V_IESIRI_FACT);
    EXPECT_EQ(Cell(r, 8601, "IESEXT_CULOARE"), "rosu");
    EXPECT_EQ(Cell(r, 8601, "IESEXT_CODART"), "Paine;P1");
    EXPECT_EQ(Cell(r, 8601, "IESEXT_CODAGENT"), "5");
    TQlvDBModule::ReleaseModule(IesiriDB);

    // every nomenclature kind joins its table under the column's position
    struct Leg
    {
        // One nomenclature: the column to add, the table, key and display fields expected in the
        // join, the link kind, and the value to store as SQL text, so that "NULL" stores a NULL.
        const char *coloana, *tabela, *cheie, *afisare;
        int tip;
        const char *valoare;
    } legaturi[] = {{"codpart", "VNPART", "CODPART", "DEN_PART", 2, "7001"},
                    {"codpers", "NPERS", "CODPERS", "NUME;PRENUME", 3, "77"},
                    {"codcontract", "CONTRACT", "CODCONTRACT", "NRDOC", 4, "NULL"},
                    {"codsediu", "NAGENDA", "CODAGENDA", "STRADA;NR1", 5, "7002"},
                    {"codmasina", "NPARCAUT", "CODNPARCAUT", "NRINREG", 6, "NULL"},
                    {"codgestiune", "NGEST", "CODGEST", "DEN_GEST", 7, "1"}};
    // Three columns are already configured, at positions 0 to 2, so the first one added here gets
    // alias X3. The same number also goes into the configuration code and the local index, which
    // keeps the new columns after the old ones.
    int i = 3;
    for (const Leg &l : legaturi)
    {
        Superuser("ALTER TABLE demo.iesiriext ADD COLUMN " + String(l.coloana) + " numeric");
        Exec(QString("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, nomlink, lookupdisplay, "
                     "indexlocal, tip) VALUES (%1, 9351, '%2', '%2', %3, '%4', %1, 'N')")
                 .arg(93520 + i)
                 .arg(UpperCase(l.coloana))
                 .arg(l.tip)
                 .arg(l.afisare));
        Exec("UPDATE iesiriext SET " + String(l.coloana) + " = " + l.valoare);
        ++i;
    }
    Exec("INSERT INTO npers (codpers, logonname, nume, prenume) VALUES (77, '9', 'Pop', 'Ana')");
    Exec("UPDATE nagenda SET strada = 'Lunga', nr1 = '3' WHERE codagenda = 7002");
    m = Doar(19);
    m->Make_Sql_Views(m->V_IESIRI_FACT);
    const String t = UpperCase(m->V_IESIRI_FACT->SQL()->Text());
    i = 3;
    for (const Leg &l : legaturi)
    {
        const String x = "X" + IntToStr(i++);
        // The alias must match the position of each column exactly; a shift by one would join a
        // code to the wrong nomenclature. Contract and vehicle hold NULL in the row, so for them
        // this text is the whole check.
        EXPECT_TRUE(t.contains(" LEFT OUTER JOIN " + String(l.tabela) + " " + x + " ON " + x + "." + l.cheie +
                               " = X." + UpperCase(l.coloana)))
            << l.tabela;
    }
    const TQlvSQLRows r2 = List(m, m->V_IESIRI_FACT);
    EXPECT_EQ(Cell(r2, 8601, "IESEXT_CODPART"), "Client SRL");
    EXPECT_EQ(Cell(r2, 8601, "IESEXT_CODPERS"), "Pop;Ana");
    EXPECT_EQ(Cell(r2, 8601, "IESEXT_CODSEDIU"), "Lunga;3");
    // The name is read from the store table itself, so the test does not depend on how the
    // prepared data calls store 1.
    EXPECT_EQ(Cell(r2, 8601, "IESEXT_CODGESTIUNE"), Val("SELECT den_gest FROM ngest WHERE codgest = 1"));
}

TEST_F(IesiriDetalii, BlindModeIsTheLackOfTheBlindRight)
{
    Holder();
    // The rights table and the user code are globals. Both are kept here because the loop points
    // the first at a local table that is destroyed at the end of each pass.
    TMemTable *vechi = DrepturiAccess;
    const int64_t user = QLVDB_UserCode;
    for (int acces : {0, 1})
    {
        TMemTable drepturi;
        drepturi.FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        drepturi.FieldDefs().Add("ACCES", ftInteger);
        drepturi.CreateDataSet();
        drepturi.AppendRecord({String("BLIND"), acces});
        // The index on the function code is set once the row is in place, so that the right can be
        // looked up by its name.
        drepturi.SetIndexFieldNames("CODEXTERNFUNCTIE");
        DrepturiAccess = &drepturi;
        QLVDB_UserCode = 1;
        // The flag is the reverse of the right: ACCES 0 makes the module blind and ACCES 1 lets
        // the user see the values.
        EXPECT_EQ(Doar(19)->KConstBlind, acces == 0) << acces;
        TQlvDBModule::ReleaseModule(IesiriDB);
    }
    DrepturiAccess = vechi;
    QLVDB_UserCode = user;
}

// The value column is hidden just before the search window is shown, so the test calls that event
// directly, on a grid with one column, for three stock kinds and for invoices.
TEST_F(IesiriDetalii, BlindModeHidesTheValueOfTheStockKindsGrids)
{
    Holder();
    for (int t : {14, 19, 23, 24})
    {
        TIesiriDB *m = Doar(t);
        m->Make_Sql_Views(m->ViewIesiriConsum);
        TDataSet *d = m->ViewIesiriConsum->GetView(t);
        d->Open();
        std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
        // A search form reduced to its grid. The event reaches the column through SearchGrid(),
        // and the remaining members are there because the interface demands them.
        struct TCautare : TComponent, IQlvDBSearchForm
        {
            using TComponent::TComponent;
            void SetView(TQlvDBDataViewProps *) override {}
            int ShowForm(TComponent *, int, int) override { return 0; }
            void SetSearchStart(QChar) override {}
            QChar SearchStart() const override { return QChar(); }
            void SetHiddenColl(int) override {}
            void SetSearchInitCode(int64_t) override {}
            int64_t SearchInitCode() const override { return 0; }
            int HelpContext() const override { return 0; }
            void SetHelpContext(int) override {}
            void SetCaption(const String &) override {}
            bool Visible() const override { return true; }
            String GetTextFromGrid() override { return String(); }
            TComponent *SearchGrid() const override { return grila; }
            TQlvDBSearchGrid *grila = nullptr;
        } cautare(nullptr);
        cautare.grila = new TQlvDBSearchGrid(f.get());
        cautare.grila->SetParent(f.get());
        static_cast<TQlvDBColumn *>(cautare.grila->Columns()->Add())->SetFieldName("VALDOC");
        GetDataViewProps(d)->SetSearchForm(&cautare);
        // Blind comes first, so the second pass also proves that the event shows the column again
        // and does not merely leave it alone.
        for (bool blind : {true, false})
        {
            SCOPED_TRACE(std::to_string(t) + (blind ? " blind" : " sees values"));
            m->KConstBlind = blind;
            m->ViewIesiriConsum->BeforeShowSearch(m->ViewIesiriConsum, d);
            // Invoices keep the value in blind mode; kinds 14, 23 and 24 lose it. The number
            // format is set in both modes.
            EXPECT_EQ(cautare.grila->GetColumnByFieldName("VALDOC")->Hidden(), blind && t != 19);
            EXPECT_EQ(d->FieldByName("VALDOC")->DisplayFormat().toStdString(), "#,##0.00");
        }
        // The form is a local variable, so the view has to let go of it before this pass ends.
        GetDataViewProps(d)->SetSearchForm(nullptr);
        TQlvDBModule::ReleaseModule(IesiriDB);
    }
}

TEST_F(IesiriDetalii, TheLineLimitOfInvoicesAndDeliveryNotes)
{
    Holder();
    K(9361, "LiniiFactura", "0");
    // One case: the kind, the limit, the lines already present, the answer given to the question,
    // the question expected (empty for none) and the number of lines afterwards.
    struct Caz
    {
        int tip;
        const char *limita;
        int linii;
        int raspuns;
        const char *intrebare;
        int dupa;
    } cazuri[] = {
        {19, "1", 1, mrNo, "E permisa maxim o linie", 1},
        {19, "1", 1, mrYes, "E permisa maxim o linie", 2},
        {20, "2", 2, mrNo, "Sunt permise maxim 2 linii...##Continui ?", 2},
        {26, "2", 1, mrNo, "", 2},
        {19, "0", 3, mrNo, "", 4},
        {14, "1", 1, mrNo, "", 2},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.tip) + " limit " + c.limita + " lines " + std::to_string(c.linii));
        // The limit is off while the first lines are added; otherwise these would ask the question
        // themselves before the line under test.
        K(9361, "LiniiFactura", "0");
        Modul(c.tip);
        T()->NetAppend();
        for (int i = 0; i < c.linii; ++i)
            Linie(IesiriDB, "=", 1, 1);
        K(9361, "LiniiFactura", c.limita);
        Mesaje.clear();
        // The answer must be in place before the line is added, because the question comes up
        // inside Linie. With limit 1 and one line present, mrNo leaves 1 line and mrYes gives 2.
        Raspuns = {c.raspuns};
        try
        {
            Linie(IesiriDB, "=", 1, 1);
        }
        catch (const EAbort &)
        {
            // A refusal ends the append with EAbort and leaves the table in insert state. Cancel
            // drops the unfinished line, so the count below holds just the accepted ones.
            IesiriDB->Iesiri1->Cancel();
        }
        EXPECT_EQ(IesiriDB->Iesiri1->RecordCount(), c.dupa);
        // With no question asked the list is empty and compares equal to the empty text of the
        // case. That is how limit 0, a count below the limit and kind 14 are checked.
        EXPECT_EQ(Mesaje.empty() ? String() : Mesaje.front(), String(c.intrebare));
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IesiriDB);
    }
}

// Checks what a new line gets by itself: its defaults, the constant's delivery kind, its extension
// row and its local index, on new documents and on one opened for editing.
TEST_F(IesiriDetalii, NewLinesTakeTheirDefaultsTheirExtensionRowAndContinueTheLocalIndex)
{
    Holder();
    K(9371, "TipLivrare", "3");
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (9371, 'Iesiri1EXT')");
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, nomlink, indexlocal, tip) VALUES "
         "(93711, 9371, 'ZONA', 'Zona', 0, 1, 'A')");
    for (int tip : {20, 26})
    {
        SCOPED_TRACE(tip);
        Modul(tip);
        EXPECT_TRUE(IesiriDB->NeedExtensieIesiri1EXT);
        T()->NetAppend();
        TQlvDBDetailTable *l = IesiriDB->Iesiri1;
        l->Append();
        EXPECT_EQ(l->Fields(fIESIRI1_Indexlocal)->AsInteger(), 1) << "a new document starts at 1";
        EXPECT_EQ(l->Fields(fIESIRI1_Coefdiscmaj)->AsInteger(), 1);
        EXPECT_EQ(l->Fields(fIESIRI1_Cadou)->AsInteger(), 0);
        EXPECT_EQ(l->FieldByName("TipLivrare")->AsInteger(), 3);
        l->Post();
        TQlvDBDetailTable *e = IesiriDB->Iesiri1EXT;
        ASSERT_TRUE(e->Active());
        // The extension table is open for both kinds, but posting the line adds its row just for
        // kind 20. On kind 26 it stays empty.
        EXPECT_EQ(e->RecordCount(), tip == 20 ? 1 : 0);
        if (tip == 20)
        {
            // The extension row belongs to its line through the line's code, which it must have
            // received when the line was posted.
            EXPECT_EQ(e->FieldByName("CodIes1")->AsLargeInt(), l->Fields(fIESIRI1_Codies1)->AsLargeInt());
        }
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IesiriDB);
    }

    // an edited document goes on after its highest stored index
    Ies(8701, 19);
    Linie1(87011, 8701, "=", 1, 1);
    Linie1(87012, 8701, "=", 1, 1);
    // The highest index, 9, sits on the first line and 4 on the second. Going on from the last
    // line would give 5; the expected 10 shows that the maximum is used.
    Exec("UPDATE iesiri1 SET indexlocal = CASE codies1 WHEN 87011 THEN 9 ELSE 4 END WHERE codies = 8701");
    ASSERT_TRUE(DeschideIesire(8701, 19));
    Raspunsuri(IesiriDB);
    T()->NetEdit();
    IesiriDB->Iesiri1->Append();
    EXPECT_EQ(IesiriDB->Iesiri1->Fields(fIESIRI1_Indexlocal)->AsInteger(), 10);
    IesiriDB->Iesiri1->Cancel();
    T()->NetCancel();
    // The append follows an edit in the same module, so a counter left over from 8701 would show
    // up here as a number above 1.
    T()->NetAppend();
    IesiriDB->Iesiri1->Append();
    EXPECT_EQ(IesiriDB->Iesiri1->Fields(fIESIRI1_Indexlocal)->AsInteger(), 1) << "a new document after an edited one";
    IesiriDB->Iesiri1->Cancel();
    T()->NetCancel();
}

// Saves an invoice linked to a delivery note line and reads it back through another connection, so
// the values come from the database and not from the module's memory.
TEST_F(IesiriDetalii, TheLinesDeliveryKindAndTheLinksDeliveryNotePriceReadBackInANewSession)
{
    ContabilitateFactura();
    K(9391, "TipLivrare", "2");
    Ies(8951, 20);
    Linie1(89511, 8951, "=", 5, 5);
    Modul(19);
    FacturaBuna(IesiriDB);
    T()->Fields(fIESIRI_Operat)->SetAsInteger(1);
    ContPartenerDocument(IesiriDB->IoPartDoc, 7001);
    IesiriDB->Iesiri1->Edit();
    IesiriDB->Iesiri1->Fields(fIESIRI1_Codtva)->SetAsInteger(1);
    IesiriDB->Iesiri1->Fields(fIESIRI1_Proctva)->SetAsFloat(19);
    IesiriDB->Iesiri1->Fields(fIESIRI1_Tva)->SetAsFloat(19);
    IesiriDB->Iesiri1->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
    IesiriDB->Iesiri1->Post();
    const int64_t linie = IesiriDB->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt();
    TQlvDBDetailTable *k = IesiriDB->IesLink;
    k->Append();
    k->FieldByName("CodIes1")->SetAsLargeInt(linie);
    k->FieldByName("CodLinieAviz")->SetAsLargeInt(89511);
    k->FieldByName("Cant")->SetAsFloat(2);
    // Six decimals are used on purpose: a column or a conversion that rounds to fewer would change
    // the value read back below.
    k->FieldByName("PretAviz")->SetAsFloat(12.345678);
    k->Post();
    T()->NetPost();
    const int64_t cod = T()->Fields(fIESIRI_Codies)->AsLargeInt();
    // A new document gets a positive code when the save succeeds. If it was refused, the last
    // message is printed to show the reason.
    ASSERT_GT(cod, 0) << (Mesaje.empty() ? std::string() : Mesaje.back().toStdString());
    T()->Close();
    TQlvDBModule::ReleaseModule(IesiriDB);
    // the goods left with the delivery note; its receivable and VAT move to the invoice only on an invoice of
    // delivery notes (type 26): a plain invoice's line linked to one posts nothing
    EXPECT_EQ(Jurnal(19, cod), "");

    // The module takes its connection from this global, so it is switched before the document is
    // opened. It goes back to the fixture's connection at the end for later tests.
    TQlvSQLConnection *b = Sesiune();
    Qlv32_MainSQLConnection = b;
    ASSERT_TRUE(DeschideIesire(cod, 19));
    EXPECT_EQ(IesiriDB->Iesiri1->FieldByName("TipLivrare")->AsInteger(), 2);
    ASSERT_EQ(IesiriDB->IesLink->RecordCount(), 1);
    EXPECT_EQ(IesiriDB->IesLink->FieldByName("CodLinieAviz")->AsLargeInt(), 89511);
    EXPECT_EQ(IesiriDB->IesLink->FieldByName("PretAviz")->AsFloat(), 12.345678);
    // The links as first loaded are held apart from the edited ones, and right after opening they
    // must contain the same single row.
    EXPECT_EQ(IesiriDB->IesLinkInitial->RecordCount(), 1);
    Qlv32_MainSQLConnection = a;
}

TEST_F(IesiriDetalii, AnInvoiceOfDeliveryNotesHoldsTheLinkedQuantity)
{
    Holder();
    Modul(26);
    T()->NetAppend();
    Linie(IesiriDB, "=", 2, 10);
    const int64_t linie = IesiriDB->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt();
    TQlvDBDetailTable *k = IesiriDB->IesLink;
    // Two links of the same line: 555 with a quantity of 1.5, and 556 whose quantity is left
    // empty.
    for (const char *cant : {"1.5", ""})
    {
        k->Append();
        k->FieldByName("CodIes1")->SetAsLargeInt(linie);
        k->FieldByName("CodLinieAviz")->SetAsLargeInt(String(cant).isEmpty() ? 556 : 555);
        if (!String(cant).isEmpty())
        {
            k->FieldByName("Cant")->SetAsFloat(1.5);
        }
        k->Post();
    }
    // All the rows are joined into one text, so a hold for 556 would appear as a second part after
    // ';'. The single part gives the note's line, the invoice line, the note's kind 20 and the
    // quantity.
    EXPECT_EQ(Val("SELECT string_agg(codlinieaviz || ',' || codliniestingatoare || ',' || tipaviz || ',' || cant::float8, "
                  "';') FROM avizcantlock"),
              "555," + IntToStr(linie) + ",20,1.5")
        << "an empty quantity holds nothing";
    T()->NetCancel();
}

TEST_F(IesiriDetalii, DeliveriesOfAStockPositionOnOtherDocuments)
{
    Holder();
    Stoc(9001, 10);
    Stoc(9002, 5);
    Ies(8801, 20);
    Exec("INSERT INTO livr (codlivr, codies) VALUES (88010, 8801), (88020, NULL)");
    // Three deliveries take from position 9001: 88011 and 88012 on document 8801, and 88021 on a
    // delivery with no document. 88013 takes from 9002.
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codnirstoc, cant) VALUES (88011, 88010, 9001, 1), (88012, 88010, 9001, "
         "1), (88021, 88020, 9001, 1), (88013, 88010, 9002, 1)");
    Modul(20);
    T()->NetAppend();
    // Leaving out 88012, just 88011 remains, so the count is 1. With 0 as the exception below,
    // both positions of document 8801 count, which gives 2.
    EXPECT_EQ(IesiriDB->GetNumarLivrariDinNirstoc(9001, 88012), 1)
        << "the excepted position, the new document's own (no code) and other positions left out";
    EXPECT_EQ(IesiriDB->GetNumarLivrariDinNirstoc(9001, 0), 2);
    T()->NetCancel();
}

// Goes through the values that the debt check takes from the open document, kind by kind, and
// shows which constant switches each one off.
TEST_F(IesiriDetalii, ValuesFromOrdersAndDeliveryNotesAndInTheDebtSituation)
{
    Holder();
    K(9381, "LimitaCredCMD", "1");
    K(9382, "LimitaCredAviz", "1");
    // Fills the amounts directly, so the results depend on the numbers given here and not on a
    // price calculation. The VAT rate is 19 on each line.
    auto linie = [](double Val, double TVA, const char *Link, double Coef = 1)
    {
        TQlvDBDetailTable *l = IesiriDB->Iesiri1;
        l->Append();
        l->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
        l->Fields(fIESIRI1_Valoare)->SetAsFloat(Val);
        l->Fields(fIESIRI1_Tva)->SetAsFloat(TVA);
        l->Fields(fIESIRI1_Nrdoclink)->SetAsString(Link);
        l->Fields(fIESIRI1_Coefdiscmaj)->SetAsFloat(Coef);
        l->Fields(fIESIRI1_Proctva)->SetAsFloat(19);
        l->Post();
    };
    Modul(19);
    T()->NetAppend();
    linie(100.1, 19.02, "cc12");
    linie(50, 9.5, "xCC5");
    linie(10.05, 1.91, "CC");
    // A line counts as coming from an order when its link starts with CC in either case, so "cc12"
    // and "CC" count and "xCC5" does not: 119.12 + 11.96 = 131.08. The expected sum is worked out
    // in SQL to keep decimal arithmetic.
    EXPECT_NEAR(IesiriDB->GetValoareComenzi(), StrToFloat(Val("SELECT 100.1 + 19.02 + 10.05 + 1.91")), 1e-9);
    K(9381, "LimitaCredCMD", "0");
    EXPECT_EQ(IesiriDB->GetValoareComenzi(), 0);
    T()->Fields(fIESIRI_Valdoc)->SetAsFloat(200);
    T()->Fields(fIESIRI_Tvadoc)->SetAsFloat(30);
    // An invoice gives its header amounts, 200 and 30, not the sum of its lines.
    EXPECT_EQ(IesiriDB->GetValDocSitDatorii(), 200);
    EXPECT_EQ(IesiriDB->GetValTVASitDatorii(), 30);
    T()->NetCancel();
    T()->Close();
    TQlvDBModule::ReleaseModule(IesiriDB);

    // a delivery note: the lines with their coefficient, 0 counting as 1; no VAT
    Modul(20);
    T()->NetAppend();
    linie(100.1, 19.02, "", 0);
    linie(50, 9.5, "", 0);
    EXPECT_NEAR(IesiriDB->GetValDocSitDatorii(), StrToFloat(Val("SELECT 100.1 + 19.02 + 50 + 9.5")), 1e-9);
    IesiriDB->Iesiri1->First();
    IesiriDB->Iesiri1->Edit();
    IesiriDB->Iesiri1->Fields(fIESIRI1_Coefdiscmaj)->SetAsFloat(1.1);
    IesiriDB->Iesiri1->Post();
    // The first line now counts 1.1 times: 1.1 * 119.12 = 131.032, and with the second line's 59.5
    // this makes 190.532. The VAT is already inside the sum, so the VAT function returns 0.
    EXPECT_NEAR(IesiriDB->GetValDocSitDatorii(), 1.1 * 119.12 + 59.5, 1e-9);
    EXPECT_EQ(IesiriDB->GetValTVASitDatorii(), 0);
    T()->NetCancel();
    T()->Close();
    TQlvDBModule::ReleaseModule(IesiriDB);

    // an invoice of delivery notes: the new lines' links at the notes' prices and coefficients
    Ies(8901, 20);
    // The two lines differ in the stored coefficient: 0, which has to count as 1, and 0.9.
    Linie1(89011, 8901, "=", 5, 5, 1, ", coefdiscmaj", ", 0");
    Linie1(89012, 8901, "=", 5, 5, 1, ", coefdiscmaj", ", 0.9");
    Modul(26);
    T()->NetAppend();
    T()->Fields(fIESIRI_Valdoc)->SetAsFloat(200);
    T()->Fields(fIESIRI_Tvadoc)->SetAsFloat(30);
    auto leaga = [](int64_t Linie, int64_t Aviz, double Cant, double Pret)
    {
        TQlvDBDetailTable *k = IesiriDB->IesLink;
        k->Append();
        k->FieldByName("CodIes1")->SetAsLargeInt(Linie);
        k->FieldByName("CodLinieAviz")->SetAsLargeInt(Aviz);
        k->FieldByName("Cant")->SetAsFloat(Cant);
        k->FieldByName("PretAviz")->SetAsFloat(Pret);
        k->Post();
    };
    linie(0, 0, "AE1");
    leaga(IesiriDB->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt(), 89011, 2, 10.01);
    linie(0, 0, "AE1");
    leaga(IesiriDB->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt(), 89012, 1, 100);
    // a line saved earlier (positive code) is not counted
    linie(0, 0, "AE1");
    IesiriDB->Iesiri1->Edit();
    // Giving the line a positive code makes it look saved. Its link of 7 units would otherwise add
    // 0.9 * 100 * 7 * 1.19 = 749.7 to the result.
    IesiriDB->Iesiri1->Fields(fIESIRI1_Codies1)->SetAsLargeInt(5555);
    IesiriDB->Iesiri1->Post();
    leaga(5555, 89012, 7, 100);
    // Coefficient * price * quantity, with 19% VAT on top: 1 * 10.01 * 2 * 1.19 = 23.8238 and 0.9
    // * 100 * 1 * 1.19 = 107.1, together 130.9238.
    EXPECT_NEAR(IesiriDB->ValoareAvizeFacturateIni(), StrToFloat(Val("SELECT 1 * 10.01 * 2 * 1.19 + 0.9 * 100 * 1 * 1.19")),
                1e-9);
    EXPECT_EQ(IesiriDB->GetValDocSitDatorii(), 200);
    EXPECT_EQ(IesiriDB->GetValTVASitDatorii(), 30);
    K(9382, "LimitaCredAviz", "0");
    // With the delivery note constant off, an invoice of delivery notes adds nothing to the debt,
    // even though its header still says 200 and 30.
    EXPECT_EQ(IesiriDB->GetValDocSitDatorii(), 0);
    EXPECT_EQ(IesiriDB->GetValTVASitDatorii(), 0);
    EXPECT_EQ(IesiriDB->ValoareAvizeFacturateIni(), 0);
    T()->NetCancel();
}

TEST_F(IesiriDetalii, SurchargeTestsAndTheAverageRegisteredPriceLeaveTheClonesUnfiltered)
{
    Holder();
    Modul(19);
    T()->NetAppend();
    // The clone is taken before the checks run. They may filter a clone while they search, and a
    // filter left behind would hide lines from the next user of it.
    TDataSet *clona = IesiriDB->Iesiri1->Clone();
    EXPECT_FALSE(IesiriDB->FacturareMajorari()) << "no lines";
    EXPECT_FALSE(IesiriDB->NOT_ArticoleDinMajorari()) << "no lines";
    Linie(IesiriDB, "S", 1, 10);
    IesiriDB->Iesiri1->Edit();
    IesiriDB->Iesiri1->Fields(fIESIRI1_Codobligmajorat)->SetAsInteger(5);
    IesiriDB->Iesiri1->Post();
    EXPECT_TRUE(IesiriDB->FacturareMajorari());
    // The single line is bound to a surcharge obligation, so there is no other article yet. The
    // plain line added next turns this answer to true, while the surcharge line remains.
    EXPECT_FALSE(IesiriDB->NOT_ArticoleDinMajorari());
    Linie(IesiriDB, "=", 1, 10);
    EXPECT_TRUE(IesiriDB->NOT_ArticoleDinMajorari());
    EXPECT_FALSE(clona->Filtered());
    EXPECT_EQ(clona->RecordCount(), 2);

    // deliveries at a differing price of 2 + 3 for a line of 10; the line's code above 32 bits
    const int64_t mare = 3000000001LL;
    struct R
    {
        int64_t linie;
        double cant, pret;
        int difpret;
    };
    // The last row's code shares its low 32 bits with the line's code. If codes were cut to 32
    // bits, its 1 * 1000 would enter the average.
    for (const R &r : {R{mare, 2, 10, 1}, R{mare, 3, 20, 1}, R{mare, 4, 99, 0}, R{mare - (1LL << 32), 1, 1000, 1}})
    {
        TQlvDBDetailTable *t = IesiriDB->LivrTot;
        t->Append();
        t->FieldByName("CodIesInt1")->SetAsLargeInt(r.linie);
        t->FieldByName("Cant")->SetAsFloat(r.cant);
        t->FieldByName("PretInreg")->SetAsFloat(r.pret);
        t->FieldByName("DIFPRET")->SetAsInteger(r.difpret);
        t->Post();
    }
    // (2 * 10 + 3 * 20) / 10 = 8. The sum is divided by the line's quantity of 10, not by the 5
    // delivered, and the row with DIFPRET 0 is left out. A quantity of 0 gives 0 instead of a
    // division by zero.
    EXPECT_EQ(IesiriDB->GetPretInregMediu(10, mare), 8);
    EXPECT_EQ(IesiriDB->GetPretInregMediu(0, mare), 0);
    EXPECT_FALSE(IesiriDB->LivrTot->Clone()->Filtered());
    EXPECT_EQ(IesiriDB->LivrTot->Clone()->RecordCount(), 4);
    T()->NetCancel();

    // a line bound to a fixed-asset improvement
    Exec("INSERT INTO imbmifixlink (codimbmifixlink, codies1, valoare) VALUES (1, 77701, 10)");
    EXPECT_TRUE(IesiriDB->ImbunatatireStinsa(77701));
    EXPECT_FALSE(IesiriDB->ImbunatatireStinsa(77702));
}

// Runs the same save check twice on an invoice line taken from an order, with a credit of 100, and
// changes just LimitaCredCMD between the runs.
TEST_F(IesiriDetalii, TheCreditCheckOfTheSaveLeavesOutWhatTheDocumentTakesFromOrders)
{
    Holder();
    K(9401, "BlocajTermenPlata", "0");
    K(9402, "BlocajCreditLimit", "0");
    K(9403, "VALMAXFACT", "0");
    K(9404, "WarnValMinFact", "0");
    K(9405, "LimitaCredCMD", "0");
    Exec("INSERT INTO nagenda1 (codagenda1, codagenda, anstart, lunastart, creditclient) VALUES (9401, 7002, 2024, 1, "
         "100)");
    Exec("UPDATE npart SET tipblocaj = 1 WHERE codpart = 7001");
    Modul(19);
    for (const char *cmd : {"0", "1"})
    {
        SCOPED_TRACE(cmd);
        K(9405, "LimitaCredCMD", cmd);
        FacturaBuna(IesiriDB);
        TQlvDBDetailTable *l = IesiriDB->Iesiri1;
        l->Edit();
        // The CC prefix marks the line as taken from an order, so its 100 + 19 = 119 is what the
        // check can leave out.
        l->Fields(fIESIRI1_Nrdoclink)->SetAsString("CC5");
        l->Fields(fIESIRI1_Valoare)->SetAsFloat(100);
        l->Fields(fIESIRI1_Tva)->SetAsFloat(19);
        l->Post();
        Mesaje.clear();
        Raspuns = {mrNo};
        const bool trece = Valideaza(IesiriDB);
        // With the constant at 0 the amount exceeds the credit, the question is answered with No
        // and the check fails. At 1 the order's 119 is left out and the document passes without
        // the question.
        EXPECT_EQ(trece, String(cmd) == "1") << (Mesaje.empty() ? std::string() : Mesaje.back().toStdString());
        bool depasire = false;
        // Other messages may come up during the check, so the whole list is searched for the
        // credit one.
        for (const String &m : Mesaje)
            depasire = depasire || m.startsWith("Depasire de credit");
        EXPECT_EQ(depasire, String(cmd) == "0");
        T()->NetCancel();
    }
}

TEST_F(IesiriDetalii, SupplementaryColumnsReachEveryLevelAndCashRegisterDocumentsShowTheirLinksAndPaymentModes)
{
    Holder();
    Ies(8701, 23);
    Exec("UPDATE iesiri SET codsubunit = 1793 WHERE codies = 8701");
    Ies(8702, 16);
    Ies(8703, 16);
    Exec("INSERT INTO bonlinkerr (codbonlinkerr, codies) VALUES (1, 8703)");
    Exec("INSERT INTO nbankcont (codbankcont, nrcont, den_cont) VALUES (9701, 'RO01CASA', 'Casa lei') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO modplataies (codmodplataies, codies, tipplata, suma, codbankcont) VALUES (97011, 8702, 1, 10.5, "
         "9701), (97012, 8702, 2, 0, 9701)");
    TIesiriDB *m = Doar(23);
    for (TQlvDBDataViewInfo *v : {m->ViewIesiriSubunit, m->ViewMicSubunit, m->V_Iesiri_AE, m->ViewMareMonetar})
    {
        // The three parts serve different levels of the text: the expression and the join go into
        // the inner select, where the document table is I, and the alias repeats the column in the
        // selects around it. Without the alias a nested view would lose the column.
        v->SuplimCols = ", SX.DEN_SUBUNIT AS SUPL_SUB";
        v->SuplimColsAlias = ", SUPL_SUB";
        v->SuplimJoins = " LEFT JOIN <OWNER>.NSUBUNIT SX ON SX.CODSUBUNIT = I.SUBUNITATEA";
    }
    EXPECT_EQ(Cell(List(m, m->ViewIesiriSubunit), 8701, "SUPL_SUB"), "Magazin");
    m->SubunitateSursa = 1793;
    g_SubunitateDoc = 1793;
    EXPECT_EQ(Cell(List(m, m->ViewMicSubunit), 8701, "SUPL_SUB"), "Magazin") << "the received outputs' lookup";
    // No delivery note exists here, so the set is empty. The check is that the text still runs
    // with the extra column.
    EXPECT_EQ(Col(List(m, m->V_Iesiri_AE), "SUPL_SUB"), std::set<String>{});
    TQlvDBModule::ReleaseModule(IesiriDB);

    m = Doar(16);
    m->ViewMareMonetar->SuplimCols = ", SX.DEN_SUBUNIT AS SUPL_SUB";
    m->ViewMareMonetar->SuplimJoins = " LEFT JOIN <OWNER>.NSUBUNIT SX ON SX.CODSUBUNIT = I.SUBUNITATEA";
    const TQlvSQLRows r = List(m, m->ViewMareMonetar);
    EXPECT_EQ(Col(r, "CODIES"), (std::set<String>{"8702", "8703"}));
    // 1 is the normal state; the row in bonlinkerr turns it to 0 for 8703.
    EXPECT_EQ(Cell(r, 8702, "LEGATURABONURI"), "1");
    EXPECT_EQ(Cell(r, 8703, "LEGATURABONURI"), "0") << "a receipt that could not be linked";
    // the number as the server's locale writes it; a mode of no value is left out
    const String moduri = Cell(r, 8702, "MODURIINCASARE");
    // The test stops at "10" because the decimal sign depends on the server. The absence of ';'
    // shows that the second payment mode, of value 0, was not joined.
    EXPECT_TRUE(moduri.startsWith("Casa lei:10") && !moduri.contains(";")) << moduri.toStdString();
    EXPECT_EQ(Cell(r, 8702, "SUPL_SUB"), "Magazin");
}
