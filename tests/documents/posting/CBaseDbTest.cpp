// The posting root over a sandbox firm: the checks of both sides of an entry, the writing of a document's journal
// into the session's journal tables (exact decimals reconciled with the server's own sums), the abandon message
// of a rebuild, the rebuild cursor sets and the VAT pro-rata split.
#include "documents/posting/CBase.h"

#include "documents/posting/Cjurnal.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <limits>
#include <memory>

// The fixture builds a firm with a chart of accounts, a data module and three cached tables over
// the session's working tables. A test takes an engine from Nou, lets PutInBook check an entry and
// put it in BufColl, has AddToJurnColl move it to JurnColl and calls SolveJurnal to write the
// tables. Those rows stay in the client until Salveaza applies them, after which Val can compare
// them with sums computed in SQL. Dialogs are modal, so the answer to one must be queued in the
// harness before the call that opens it.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Parameters follow the record in three groups: base type, code and index, then source type, code
// and index, then the account. The braces zero whatever is not set here, so a refusal can be
// traced to one of these arguments or to the fixed name.
TContNestRec Cell(int32_t tb, int64_t cb, int32_t ib, int32_t t, int64_t c, int32_t i, int64_t cont)
{
    TContNestRec r{};
    r.TipBaza = tb;
    r.CodBaza = cb;
    r.IndexBaza = ib;
    r.Tip = t;
    r.Cod = c;
    r.Index = i;
    r.Cont = cont;
    r.Nume.Set("Nest test");
    return r;
}

// An account nest of the chart: base "Plan Conturi", source "Conturi".
TContNestRec Cont(int64_t c)
{
    // The account's code fills three places, base code, source code and account, with both indexes
    // 0. Cont(97601) is therefore Cell(7, 97601, 0, 8, 97601, 0, 97601), the plainest nest that
    // passes the checks.
    return Cell(7, c, 0, 8, c, 0, c);
}

// An accounting note's engine over a data module whose journal tables are the session's working tables; the
// module numbers the rows it appends, as a document's module does.
int64_t gCod = 1000;
// The engine runs in two modes. With a data module the rows are numbered here from gCod and the
// tables are found by name; with a set of rebuild cursors the numbering falls through to the base
// class and the tables come from the set.
class Motor : public TToolsBase
{
public:
    using TToolsBase::TToolsBase;
    void InitCodJurnal() override
    {
        // The code goes into the first column, the same one Tabel sorts by, so rows read back come
        // in the order they were numbered. gCod is shared by both tables and is not reset between
        // tests: codes rise, but those of one table need not be consecutive.
        if (FromModule)
            Jurnal->Fields(0)->SetAsLargeInt(++gCod);
        else
            TToolsBase::InitCodJurnal();
    }
    void InitCodJurnal1() override
    {
        if (FromModule)
            JTable->Fields(0)->SetAsLargeInt(++gCod);
        else
            TToolsBase::InitCodJurnal1();
    }
    void SetDocKind() override { Kind = dkNC; }
    void BindFromModule() override
    {
        // The names must match those given by Tabel in SetUp. A component that is absent or is not
        // a dataset leaves a null pointer here, which is why a test that swaps a table has to give
        // the new one the old name.
        auto t = [this](const char *n) { return dynamic_cast<TDataSet *>(DBModule->FindComponent(n)); };
        JTable = t("Jurnal1Doc");
        Jurnal = t("JurnalDoc");
        Rulaj = t("RulajDoc");
    }
    void BindFromRefacereObj() override
    {
        // No lookup by name in this mode: the pointers are copied from the cursor set, so the
        // tests assign them before they construct the engine.
        JTable = RefacereCursors->Jurnal1Doc;
        Jurnal = RefacereCursors->JurnalDoc;
        Rulaj = RefacereCursors->RulajDoc;
    }
};

// The module owns the three tables; j1, j and r are plain pointers to them, for the detailed
// journal, the compacted journal and the turnovers. Engines made in one test share these tables,
// so a second engine meets the rows the first one left.
class Posting : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        // Constants and accounts have to be in the database before Constante is called below. A
        // test that writes a further constant calls Constante again and then sets QuietMode again.
        ScrieConstanta(conn, 97515, "ClasaChelt", "6");
        ScrieConstanta(conn, 97516, "ClasaVenit", "7");
        ScrieConstanta(conn, 97519, "SitValuta", "0");
        // Codes and symbols differ on purpose: account 97601 has the symbol 6588. The cost centre
        // message names the symbol, while the message for an unknown account can name just the
        // code.
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (97601, '6588', 0), (97701, '7588', 1), "
             "(94011, '4011', 1), (95121, '5121', 0), (95122, '5121.01', 0), (95311, '5311', 0), "
             "(95312, '5311.01', 0)");
        // Gives 5121 and 5311 one analytic account apiece. Together with the start months inserted
        // below, this makes posting to 95121 in June 2024 a refusal, while 95311, whose analytic
        // starts in July, is still accepted.
        Exec("UPDATE ncont SET codparinte = 95121 WHERE codcont = 95122");
        Exec("UPDATE ncont SET codparinte = 95311 WHERE codcont = 95312");
        // 5121 has analytics from the working month on, 5311 only from the next one
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (97601, 97601, 2024, 1), "
             "(97701, 97701, 2024, 1), (94011, 94011, 2024, 1), (95121, 95121, 2024, 1), (95122, 95122, 2024, 6), "
             "(95311, 95311, 2024, 1), (95312, 95312, 2024, 7)");
        Constante();
        k->QuietMode = true;
        // These switches are globals that outlive the test, so the old desktop value is kept for
        // TearDown to put back.
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        // Messages have to open a real form here, since Mesaj reads and answers a TMessageForm
        // through the harness.
        MsgDlgUnattended = false;
        SafeMODE_JurnRefac = false;
        modul = std::make_unique<TQlvDBModule>(nullptr, conn);
        modul->SetTag(35);
        j1 = Tabel("Jurnal1Doc", "TMP_JURNAL1");
        j = Tabel("JurnalDoc", "TMP_JURNAL");
        r = Tabel("RulajDoc", "TMP_RULAJ");
    }
    void TearDown() override
    {
        // The module goes first, taking its tables with it, while the connection they use still
        // stands. The inherited tear-down comes last.
        modul.reset();
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        LunaLucru::TearDown();
    }
    TQlvDBSQLTable *Tabel(const char *nume, const char *tabela)
    {
        // The module becomes the owner, so the returned pointer is valid until modul is reset or
        // the table is deleted by hand.
        auto *q = new TQlvDBSQLTable(modul.get());
        q->SetName(nume);
        q->SetConnection(conn);
        // the rows in the order they were written
        q->SetSQLText(String("SELECT * FROM ") + tabela + (String(tabela) == "TMP_RULAJ" ? "" : " ORDER BY 1"));
        // With cached updates a posted row stays in the client. The server sees nothing of it
        // before Salveaza, and closing the table earlier drops it.
        q->SetCachedUpdates(true);
        q->Open();
        return q;
    }
    // The working tables get what the engine wrote; the queries see the server's rows again.
    void Salveaza()
    {
        for (auto [q, n] : {std::pair{j1, "TMP_JURNAL1"}, std::pair{j, "TMP_JURNAL"}, std::pair{r, "TMP_RULAJ"}})
        {
            // Applying must come before Close, which would discard the pending rows. A failed
            // assertion leaves Salveaza alone, not the calling test, so the test's later checks
            // still run against tables that were not refreshed.
            ASSERT_TRUE(_ApplyUpdates(q, n, conn, false)) << n;
            q->Close();
            q->Open();
        }
    }
    std::unique_ptr<Motor> Nou()
    {
        // The module is passed and the cursor set is null, which selects the module mode. The
        // rebuild tests pass the two the other way round.
        auto m = std::make_unique<Motor>(0, modul.get(), nullptr, k.get());
        bool stop = false;
        m->InitDocument(stop);
        m->CodDocument = 3000000001LL; // above 2^31
        m->Document = "NC 7";
        m->SubunitateJurnal = 2;
        // A day inside the working month of June 2024, so the journal keeps it as it is; a date
        // from another month would be moved.
        m->DataDocument = double(EncodeDate(2024, 6, 12));
        return m;
    }
    // The text of the one error message Action shows (answered with OK).
    String Mesaj(const std::function<void()> &Action)
    {
        String shown;
        // Queued before Action runs, because the modal form blocks inside it. The caption is read
        // before the click, while the form is surely alive, and the cast to a reference throws if
        // some other kind of form appears.
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                shown = m.MsgLAbel->Caption();
                h.Click(m.BtnOk);
            });
        Action();
        // A message that did not come leaves the expectation pending. This reports it as a
        // failure, and the caller then gets an empty text.
        EXPECT_EQ(h.PendingExpectations(), 0) << "no message was shown";
        return shown;
    }
    // Reads through the server, so rows the engine has posted but Salveaza has not yet applied are
    // not counted.
    std::string Val(const String &sql) { return Scalar(conn, sql).toStdString(); }

    bool oldDesk_ = false;
    Harness h;
    std::unique_ptr<TQlvDBModule> modul;
    TQlvDBSQLTable *j1 = nullptr, *j = nullptr, *r = nullptr;
};

TEST_F(Posting, PutInBookRefusesEachSideItMustAndNothingElse)
{
    struct Caz
    {
        const char *nume;
        TContNestRec d;
        double val;
        // What PutInBook returns. True does not mean that an entry exists: a value of 0 or NaN is
        // accepted and adds nothing, which is why the next field is kept apart.
        bool ok;
        bool intrare;       // an entry was added
        const char *mesaj;  // part of the message, null when none is shown
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The debit side varies and the credit side stays at 94011, so a refusal comes from the debit.
    // Cell(3, 9, 0, 4, 0, 17, 97601), for example, has base code 9 but source code 0 and is
    // refused with the name of its source type, while Cell(12, 0, 1, 10, 0, 3, 97601) passes in
    // spite of both codes being 0.
    const Caz cazuri[] = {
        {"a good entry", Cont(97601), 10, true, true, nullptr},
        {"value 0 adds nothing", Cont(97601), 0, true, false, nullptr},
        {"NaN adds nothing", Cont(97601), nan, true, false, nullptr},
        {"class 9 base with code 0 passes", Cell(12, 0, 1, 10, 0, 3, 97601), 10, true, true, nullptr},
        // a constant missing or empty is named too: the save's abandon alone would not say which account lacks
        {"constant base with code 0", Cell(1, 0, 0, 8, 97601, 0, 97601), 10, false, false, "COD ZERO utilizat DEBIT!"},
        {"constant with source code 0", Cell(1, 5, 0, 1, 0, 0, 97601), 10, false, false, "Constante"},
        {"partner base with code 0", Cell(3, 0, 0, 4, 500, 17, 97601), 10, false, false, "COD ZERO utilizat DEBIT!"},
        {"partner source code 0", Cell(3, 9, 0, 4, 0, 17, 97601), 10, false, false, "Tip contabil parteneri"},
        {"account 0", Cell(7, 97601, 0, 8, 97601, 0, 0), 10, false, false, "Cont NECOMPLETAT!-DEBIT"},
        {"unknown account", Cont(12345678), 10, false, false, "Nu gasesc contul 12345678 !"},
        {"analytics from the working month", Cont(95121), 10, false, false, "Cont cu analitice"},
        {"analytics only from the next month", Cont(95311), 10, true, true, nullptr},
        {"an unresolved nest", Cell(7, 97601, 0, 8, 97601, 0, -1), 10, false, false, "Nu gasesc contul -1"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // A new engine per case: LastJurnRec has to start as null, or an entry left by the case
        // before would pass for one of this case.
        auto m = Nou();
        bool ok = false;
        // After the value come the unit, the subunit and a forced currency value. A subunit of 0
        // leaves the choice to the unit.
        const auto fa = [&] { ok = m->PutInBook(c.d, Cont(94011), c.val, 0, 0, 0); };
        if (c.mesaj)
        {
            const String t = Mesaj(fa);
            EXPECT_TRUE(t.contains(c.mesaj)) << t.toStdString();
        }
        else
            fa();
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(m->BufColl.Count(), c.intrare ? 1 : 0);
        EXPECT_EQ(m->LastJurnRec != nullptr, c.intrare);
    }
}

TEST_F(Posting, SourceIndexZeroIsRefusedOnlyForTheAccountingConfigurations)
{
    for (int tip = 1; tip <= 10; ++tip)
    {
        SCOPED_TRACE(tip);
        auto m = Nou();
        // Base code 100 and source code 500 are both filled, so the code checks pass and the
        // source index of 0 alone decides the outcome.
        const TContNestRec d = Cell(2, 100, 0, tip, 500, 0, 97601);
        bool ok = false;
        // Source types 3 to 7 and 10 need an index; 1, 2, 8 and 9 are posted without one.
        const bool refuzat = (tip >= 3 && tip <= 7) || tip == 10;
        if (refuzat)
            EXPECT_TRUE(Mesaj([&] { ok = m->PutInBook(d, Cont(94011), 5, 0, 0, 0); })
                            .contains(" Index zero utilizat DEBIT!"));
        else
            ok = m->PutInBook(d, Cont(94011), 5, 0, 0, 0);
        EXPECT_EQ(ok, !refuzat);
    }
}

TEST_F(Posting, AShortJournalDropsOnlyTheArticleBase)
{
    auto m = Nou();
    m->JurnalDetaliat = false;
    // Not 0, so that the 0 expected in the entry's Index below shows that the line code was left
    // out and not merely unset.
    m->CodDetaliuDoc = 44;
    // The two sides differ in base type so that one call shows both outcomes: the debit's type 2
    // with code 100 is cleared to 0, while the credit's type 3 with code 9 is kept. The debit
    // account 97601 survives the loss of its base.
    ASSERT_TRUE(m->PutInBook(Cell(2, 100, 1, 8, 97601, 0, 97601), Cell(3, 9, 2, 8, 94011, 0, 94011), 5, 0, 0, 0));
    const TJurnRec &e = *m->LastJurnRec;
    EXPECT_EQ(e.CodBazaD, 0);
    EXPECT_EQ(e.TipBazaD, 0);
    EXPECT_EQ(e.CodBazaC, 9);
    EXPECT_EQ(e.TipBazaC, 3);
    EXPECT_EQ(e.Index, 0) << "no line code in a short journal";
    EXPECT_EQ(e.CodD, 97601);
}

TEST_F(Posting, SplitJournalsTakeTheGivenSubunitAndItsMasterUnit)
{
    ScrieConstanta(conn, 97517, "SplitJurnal", "1");
    Constante();
    k->QuietMode = true;
    k->ResetNGESTMaster();
    auto m = Nou();
    // unit 2 belongs to subunit 3; the entry is for subunit 2, whose master unit is 1
    ASSERT_TRUE(m->PutInBook(Cont(97601), Cont(94011), 5, 2, 2, 0));
    // The subunit passed in wins over the unit's own, and the unit follows it: unit 2 went in and
    // unit 1 comes out.
    EXPECT_EQ(m->LastJurnRec->CodSubunitate, 2);
    EXPECT_EQ(m->LastJurnRec->Gest, 1);
    // no subunit given: the unit's own
    ASSERT_TRUE(m->PutInBook(Cont(97601), Cont(94011), 5, 2, 0, 0));
    EXPECT_EQ(m->LastJurnRec->CodSubunitate, 3);
    EXPECT_EQ(m->LastJurnRec->Gest, 2);
}

TEST_F(Posting, TwoLinesWithTheSameEntryMergeOnlyInAShortJournal)
{
    for (bool detaliat : {true, false})
    {
        SCOPED_TRACE(detaliat);
        auto m = Nou();
        m->JurnalDetaliat = detaliat;
        for (int linie : {1, 2})
        {
            m->CodDetaliuDoc = linie;
            // The buffer is emptied before a line is posted so that AddToJurnColl takes over that
            // line's entries alone.
            m->EmptyJurnColl(&m->BufColl, false);
            ASSERT_TRUE(m->PutInBook(Cont(97601), Cont(94011), 5, 0, 0, 0));
            m->AddToJurnColl();
        }
        EXPECT_EQ(m->JurnColl->Count(), detaliat ? 2 : 1);
        EXPECT_EQ(m->JurnCode, detaliat ? 2 : 1) << "a line whose entries exist keeps their group";
    }
}

// Posts entries (debit, credit, value) of line i+1 each and writes the journal.
bool Posteaza(Motor &m, std::initializer_list<std::tuple<int64_t, int64_t, double>> intrari)
{
    int linie = 0;
    for (const auto &[d, c, v] : intrari)
    {
        m.CodDetaliuDoc = ++linie;
        m.EmptyJurnColl(&m.BufColl, false);
        // The first refused entry ends the run before SolveJurnal, so nothing reaches the tables.
        // The caller sees the same false as for a failed write.
        if (!m.PutInBook(Cont(d), Cont(c), v, 0, 0, 0))
            return false;
        m.AddToJurnColl();
    }
    // This fills the cached tables and no more; a caller that wants to query the rows on the
    // server has to call Salveaza.
    return m.SolveJurnal();
}

// Turnovers are rounded once, from the detailed sums, and not added up from the compacted rows.
// For the debit of 97601 the detail gives 10.125 + 0.004 + 2.675 = 12.804, so 12.80, while the
// compacted rows give 10.13 + 2.68 = 12.81. In the comparisons a row missing on either side of the
// full join reads as null, and IS DISTINCT FROM counts it as a difference.
TEST_F(Posting, TheJournalTablesHoldExactDecimalsThatTheServerReconciles)
{
    auto m = Nou();
    // The values probe the rounding. 2.675 has no exact binary form and is stored slightly below
    // itself, so rounding the raw double would give 2.67 where 2.68 is expected. 10.125 is exact,
    // and half-to-even would make it 10.12 instead of 10.13.
    ASSERT_TRUE(Posteaza(*m, {{97601, 94011, 10.125}, {97601, 94011, 0.004}, {97601, 97701, 2.675},
                              {97701, 94011, 0.1}, {97701, 94011, 0.2}}));
    Salveaza();
    // six decimals in the detailed journal, half away from zero at two in the other tables
    EXPECT_EQ(Val("SELECT string_agg(valoare::text, ';' ORDER BY indexlocal) FROM tmp_jurnal1"),
              "10.125000;0.004000;2.675000;0.100000;0.200000");
    // one row per line: 0.004 is dropped, 10.125 and 2.675 round up
    EXPECT_EQ(Val("SELECT string_agg(contd || '/' || contc || '=' || valoare, ';' ORDER BY indexlocal, contd, contc) "
                  "FROM tmp_jurnal"),
              "97601/94011=10.13;97601/97701=2.68;97701/94011=0.10;97701/94011=0.20");
    // all 64 bits of the document code
    EXPECT_EQ(Val("SELECT string_agg(DISTINCT coddoc::text, ';') FROM tmp_jurnal1"), "3000000001");
    EXPECT_EQ(Val("SELECT string_agg(DISTINCT coddoc::text, ';') FROM tmp_jurnal"), "3000000001");
    EXPECT_EQ(Val("SELECT string_agg(DISTINCT to_char(datadoc, 'YYYY-MM-DD'), ';') FROM tmp_jurnal"), "2024-06-12");
    // per account pair, the compacted journal is the server's own sum of the detailed one
    EXPECT_EQ(Val("SELECT count(*) FROM (SELECT contd, contc, sum(valoare) v FROM tmp_jurnal GROUP BY 1, 2) j "
                  "FULL JOIN (SELECT j1.coddescrd, j1.coddescrc, round(sum(j1.valoare), 2) s FROM tmp_jurnal1 j1 "
                  "GROUP BY 1, 2) x ON x.coddescrd = j.contd AND x.coddescrc = j.contc WHERE x.s IS DISTINCT FROM j.v"),
              "0");
    // the turnovers: each side's total of the detailed journal, per account
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_rulaj r FULL JOIN (SELECT cont, dc, round(sum(v), 2) s FROM ("
                  "SELECT coddescrd cont, 'D' dc, valoare v FROM tmp_jurnal1 UNION ALL "
                  "SELECT coddescrc, 'C', valoare FROM tmp_jurnal1) u GROUP BY 1, 2) x ON x.cont = r.cont AND "
                  "x.dc = r.dc WHERE x.s IS DISTINCT FROM r.valoare"),
              "0");
}

TEST_F(Posting, AValueRoundingToZeroLeavesOnlyTheDetailedJournal)
{
    auto m = Nou();
    // 0.004 is not zero, so PutInBook takes it and the detailed journal stores it with six
    // decimals. At two decimals it becomes 0.00, and the compacted journal gets no row for it.
    ASSERT_TRUE(Posteaza(*m, {{97601, 94011, 0.004}}));
    Salveaza();
    EXPECT_EQ(Val("SELECT count(*) || '/' || max(valoare) FROM tmp_jurnal1"), "1/0.004000");
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_jurnal"), "0");
}

TEST_F(Posting, ARepostedDocumentChangesNoTurnoverAndKeepsItsRows)
{
    {
        auto m = Nou();
        ASSERT_TRUE(Posteaza(*m, {{97601, 94011, 10.5}, {97701, 94011, 3}, {97601, 97701, 1.25}}));
        Salveaza();
    }
    // Clears the turnovers of the first save, so what the table holds next is the change made by
    // the second save alone.
    Exec("DELETE FROM tmp_rulaj");
    // The delete went straight to the server; without reopening, the table would still show the
    // old rows to the next engine.
    r->Close();
    r->Open();
    // Taken before the second posting. A row appended then would get a fresh number from gCod, so
    // equal lists prove that the existing rows were reused.
    const std::string coduri = Val("SELECT string_agg(codjurnal1::text, ';' ORDER BY codjurnal1) FROM tmp_jurnal1");
    {
        auto m = Nou();
        ASSERT_TRUE(Posteaza(*m, {{97601, 94011, 10.5}, {97701, 94011, 3}, {97601, 97701, 1.25}}));
        Salveaza();
    }
    // Three entries touch four account sides: 97601 debit, 97701 debit and credit, 94011 credit.
    // New less old is 0 on all four, and the rows are written all the same.
    EXPECT_EQ(Val("SELECT count(*) || '/' || sum(abs(valoare)) FROM tmp_rulaj"), "4/0.00")
        << "one row per account and side, all 0";
    EXPECT_EQ(Val("SELECT string_agg(codjurnal1::text, ';' ORDER BY codjurnal1) FROM tmp_jurnal1"), coduri);
    // one entry fewer: the last rows go, the others keep their codes
    Exec("DELETE FROM tmp_rulaj");
    r->Close();
    r->Open();
    {
        auto m = Nou();
        // The entry 97601/97701 of 1.25 is left out. The turnovers then carry the difference,
        // -1.25 on the debit of 97601 and -1.25 on the credit of 97701, and the other sides stay
        // 0.
        ASSERT_TRUE(Posteaza(*m, {{97601, 94011, 10.5}, {97701, 94011, 3}}));
        Salveaza();
    }
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_jurnal1"), "2");
    // Cutting the old list at its last semicolon removes the highest code, the one row that should
    // be gone.
    EXPECT_EQ(coduri.substr(0, coduri.rfind(';')),
              Val("SELECT string_agg(codjurnal1::text, ';' ORDER BY codjurnal1) FROM tmp_jurnal1"));
    EXPECT_EQ(Val("SELECT string_agg(cont || dc || valoare, ';' ORDER BY cont, dc) FROM tmp_rulaj WHERE valoare <> 0"),
              "97601D-1.25;97701C-1.25");
}

TEST_F(Posting, ADateOutsideTheMonthIsJournaledOnItsFirstDay)
{
    auto m = Nou();
    // The last day before the working month. The entry is not refused; its date becomes 1 June
    // 2024.
    m->DataDocument = double(EncodeDate(2024, 5, 31));
    ASSERT_TRUE(Posteaza(*m, {{97601, 94011, 1}}));
    Salveaza();
    EXPECT_EQ(Val("SELECT string_agg(DISTINCT to_char(datadoc, 'YYYY-MM-DD'), ';') FROM tmp_jurnal1"), "2024-06-01");
}

TEST_F(Posting, AValueThatCannotBeWrittenAbandonsTheDocument)
{
    // The currency side is switched on in the constants and in the engine, since SetUp writes
    // SitValuta as 0 and this test is about the currency column.
    k->SitV = true;
    auto m = Nou();
    m->SitV = true;
    m->EmptyJurnColl(&m->BufColl, false);
    // a forced currency value that is not a number
    ASSERT_TRUE(m->PutInBook(Cont(97601), Cont(94011), 5, -1, 0, std::numeric_limits<double>::infinity()));
    m->AddToJurnColl();
    // Preset to true, so the false expected below has to come from SolveJurnal. PutInBook lets the
    // infinite value through; the failure appears when the field VALOAREV is written.
    bool ok = true;
    EXPECT_TRUE(Mesaj([&] { ok = m->SolveJurnal(); }).contains("VALOAREV", Qt::CaseInsensitive));
    EXPECT_FALSE(ok);
}

TEST_F(Posting, ATurnoverThatCannotBeWrittenAbandonsTheDocumentWithItsReason)
{
    // a turnover table whose side column takes no letter
    delete r;
    // The old table was deleted first, which also takes it out of the module. The new one gets the
    // same owner and name, so BindFromModule finds it in the old one's place.
    r = new TQlvDBSQLTable(modul.get());
    r->SetName("RulajDoc");
    r->SetConnection(conn);
    // The column dc is an integer here, so writing the letter of the side fails on a field the
    // message can name.
    r->SetSQLText("SELECT cont, 0::integer AS dc, valoare, valoarev, subunitatea, valoare_ifrs, valoarev_ifrs FROM "
                  "TMP_RULAJ");
    r->SetCachedUpdates(true);
    r->Open();
    auto m = Nou();
    bool ok = true;
    const String t = Mesaj([&] { ok = Posteaza(*m, {{97601, 94011, 5}}); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(t.contains("NC 7") && t.contains("DC", Qt::CaseInsensitive)) << t.toStdString();
    EXPECT_EQ(r->RecordCount(), 0) << "the row it could not fill is not kept";
}

TEST_F(Posting, SplitJournalsStopOnAnUnknownSubunit)
{
    ScrieConstanta(conn, 97517, "SplitJurnal", "1");
    Constante();
    k->QuietMode = true;
    auto m = Nou();
    m->SubunitateJurnal = 1;
    m->CodDetaliuDoc = 1;
    // PutInBook accepts the subunit; it is SolveJurnal that looks it up and stops.
    ASSERT_TRUE(m->PutInBook(Cont(97601), Cont(94011), 5, -1, 1, 0));
    m->AddToJurnColl();
    bool ok = true;
    EXPECT_TRUE(Mesaj([&] { ok = m->SolveJurnal(); }).contains("Subunitate necunoscuta!"));
    EXPECT_FALSE(ok);
    // the automatic account closing is let through
    m->InchidereAutomata = true;
    // The entry is still in JurnColl after the refusal, so the same call can be repeated without
    // posting again.
    EXPECT_TRUE(m->SolveJurnal());
}

TEST_F(Posting, WarnCentruCostWarnsOrStops)
{
    // Both settings show the same message. With 4 the journal is written after it, with 5
    // SolveJurnal returns false.
    for (const char *v : {"4", "5"})
    {
        SCOPED_TRACE(v);
        // The second pass writes a constant with the same code, so the first one is removed
        // beforehand, from its values up to the constant itself.
        Exec("DELETE FROM constval WHERE codconstluna = 97518");
        Exec("DELETE FROM constluna WHERE codconstluna = 97518");
        Exec("DELETE FROM const1 WHERE codconst1 = 97518");
        ScrieConstanta(conn, 97518, "WarnCentruCost", v);
        Constante();
        k->QuietMode = true;
        // The second pass must not meet the first one's rows. This test does not call Salveaza, so
        // they are still pending in the client, and it is the closing and reopening below that
        // drops them.
        Exec("DELETE FROM tmp_jurnal");
        Exec("DELETE FROM tmp_jurnal1");
        j->Close();
        j->Open();
        j1->Close();
        j1->Open();
        auto m = Nou();
        m->CodDetaliuDoc = 1;
        ASSERT_TRUE(m->PutInBook(Cont(97601), Cont(94011), 5, 0, 0, 0));
        m->AddToJurnColl();
        bool ok = false;
        EXPECT_TRUE(Mesaj([&] { ok = m->SolveJurnal(); }).contains("Nu ai introdus centre cost la 6588"));
        EXPECT_EQ(ok, String(v) == "4");
    }
}

TEST_F(Posting, ARebuildRecordsTheAbandonedDocumentAndMarksItsJournalDirty)
{
    TRefacNCCursors cur(true);
    // The set works on the fixture's own tables, which the module owns, so that Salveaza and the
    // record counts below see what the rebuild wrote.
    cur.Jurnal1Doc = j1;
    cur.JurnalDoc = j;
    cur.RulajDoc = r;
    TMemTable err;
    for (auto [n, t] : {std::pair{"CodDoc", ftLargeint}, std::pair{"TipDoc", ftInteger},
                        std::pair{"DataDoc", ftDateTime}, std::pair{"Document", ftString},
                        std::pair{"Obs", ftString}, std::pair{"CodSubunit", ftLargeint},
                        std::pair{"NumeDoc", ftString}})
        err.FieldDefs().Add(n, t, t == ftString ? 200 : 0);
    err.CreateDataSet();
    // The document type decides which code identifies the document in the error table: 32 records
    // 0, 36 records the line code 77, 35 records the document code 501. The dirty markers saved
    // below carry the same three codes.
    for (int tip : {32, 36, 35})
    {
        SCOPED_TRACE(tip);
        cur.TipDoc = tip;
        Motor m(0, nullptr, &cur, k.get());
        bool stop = false;
        m.InitDocument(stop);
        m.CodDocument = 501;
        m.CodDetaliuDoc = 77;
        m.Document = "NC 7";
        m.SubunitateJurnal = 2;
        m.ObservatiiJurnal = "obs";
        const String s = Mesaj([&] { m.MesajAbandon(false, &err); });
        EXPECT_TRUE(s.contains("Nu pot genera inregistrarile contabile")) << s.toStdString();
        EXPECT_FALSE(s.contains("Abandonez"));
        // The error table grows by one row per pass, so the row to check is the last.
        err.Last();
        EXPECT_EQ(err.FieldByName("CodDoc")->AsLargeInt(), tip == 32 ? 0 : tip == 36 ? 77 : 501);
        EXPECT_EQ(err.FieldByName("TipDoc")->AsInteger(), tip);
        EXPECT_EQ(err.FieldByName("NumeDoc")->AsString(), m.NumeTipDoc());
    }
    EXPECT_EQ(err.RecordCount(), 3);
    Salveaza();
    EXPECT_EQ(Val("SELECT string_agg(codjurnal1 || ':' || coddoc || ':' || dirty, ';' ORDER BY codjurnal1 DESC) "
                  "FROM tmp_jurnal1"),
              "-1:0:1;-2:77:1;-3:501:1");
    // The compacted journal gets a marker too: three rows with value 0 and debit account 0, which
    // change no sums.
    EXPECT_EQ(Val("SELECT count(*) || '/' || sum(abs(valoare)) || '/' || sum(contd) FROM tmp_jurnal"), "3/0.00/0");
    // a family check that already told the user: nothing once, then the message again
    Motor m(0, nullptr, &cur, k.get());
    // The flag works for one call: MesajAbandon shows nothing, adds no marker and clears it. The
    // record count of 3 below is the three markers from the loop.
    m.ValidareDinJurnal = true;
    m.MesajAbandon(false, nullptr);
    EXPECT_FALSE(m.ValidareDinJurnal);
    EXPECT_EQ(j1->RecordCount(), 3);
    m.MesajAbandon(true, nullptr);
}

TEST_F(Posting, OnSaveTheAbandonMessageSaysTheSaveIsAbandoned)
{
    auto m = Nou();
    // The same call as in a rebuild, but an engine bound to a module ends its text with the
    // abandoned save and leaves the detailed journal as it was.
    const String s = Mesaj([&] { m->MesajAbandon(false, nullptr); });
    EXPECT_TRUE(s.contains("Abandonez salvarea.")) << s.toStdString();
    EXPECT_EQ(j1->RecordCount(), 0) << "no dirty marker on save";
}

TEST_F(Posting, OneCursorSetNumbersTheRowsOfEveryDocumentDownwards)
{
    TRefacNCCursors cur(true);
    cur.Jurnal1Doc = j1;
    cur.JurnalDoc = j;
    cur.RulajDoc = r;
    cur.TipDoc = 35;
    // One engine serves three documents, with InitDocument called before each. The counter sits in
    // the cursor set and is not restarted by it: three documents of two rows take -1 to -6, so
    // codes do not clash within the packet.
    Motor m(0, nullptr, &cur, k.get());
    for (int doc = 1; doc <= 3; ++doc)
    {
        bool stop = false;
        m.InitDocument(stop);
        m.CodDocument = doc;
        m.SubunitateJurnal = 2;
        m.DataDocument = double(EncodeDate(2024, 6, 3));
        // each document's rows are a fresh part of the packet
        j->SetFilter("CODDOC = " + IntToStr(doc));
        j->SetFiltered(true);
        j1->SetFilter("CODDOC = " + IntToStr(doc));
        j1->SetFiltered(true);
        ASSERT_TRUE(Posteaza(m, {{97601, 94011, 1}, {97701, 94011, 2}}));
    }
    j->SetFiltered(false);
    j1->SetFiltered(false);
    Salveaza();
    EXPECT_EQ(Val("SELECT string_agg(codjurnal::text, ';' ORDER BY coddoc, codjurnal DESC) FROM tmp_jurnal"),
              "-1;-2;-3;-4;-5;-6");
    EXPECT_EQ(cur.ContorJurnal1, -6);
}

TEST_F(Posting, CursorSetsOwnTheirTablesOnlyWhenAsked)
{
    {
        // With true the set creates no tables and its pointers start as null; EmptyDataSets has to
        // cope with that.
        TRefacIesCursors p(true);
        EXPECT_EQ(p.Iesiri, nullptr);
        EXPECT_EQ(p.JurnalDoc, nullptr);
        p.EmptyDataSets();
    }
    TRefacIesCursors o(false);
    EXPECT_NE(o.Iesiri, nullptr);
    EXPECT_NE(o.RulajDoc, nullptr);
    EXPECT_EQ(o.ModPlata2, nullptr) << "never allocated";
    auto *t = dynamic_cast<TMemTable *>(o.Iesiri);
    ASSERT_NE(t, nullptr);
    t->FieldDefs().Add("A", ftInteger);
    t->CreateDataSet();
    t->Append();
    t->Fields(0)->SetAsInteger(1);
    t->Post();
    // Emptying removes the records and keeps the structure, so the set can be refilled without
    // defining its fields again.
    o.EmptyDataSets();
    EXPECT_EQ(t->RecordCount(), 0);
    EXPECT_EQ(t->FieldCount(), 1);
}

TEST_F(Posting, WeightsAddUpPerKey)
{
    auto m = Nou();
    m->CurrentDTablePos = 3;
    m->BagaPondereLinii(10, 7.5, 0);
    const auto *l = static_cast<const TPondereRec *>(m->LiniiColl->Get(0));
    EXPECT_DOUBLE_EQ(l->Valoare[0], 7.5);
    EXPECT_DOUBLE_EQ(l->ValoareSec[0], 7.5) << "a second value of 0 records the first twice";
    m->BagaPonderePart(9, 2);
    m->BagaPonderePart(9, 3);
    m->CurrentDTablePos = 4;
    m->BagaPonderePart(8, 4);
    ASSERT_EQ(m->PartColl->Count(), 2);
    EXPECT_DOUBLE_EQ(static_cast<const TPondereRec *>(m->PartColl->Get(0))->Valoare[0], 5);
    // 2 + 3 + 4 from the calls of BagaPonderePart. The 7.5 recorded for the lines is not part of
    // this total.
    EXPECT_DOUBLE_EQ(m->TotalPentruPondere, 9);
    // A code of 0 is ignored, so no record appears for the 5.
    m->BagaPondereCasa(0, 5, conn);
    EXPECT_EQ(m->CasaColl.Count(), 0);
    m->EmptyPonderi();
    EXPECT_EQ(m->PartColl->Count(), 0);
    EXPECT_DOUBLE_EQ(m->TotalPentruPondere, 0);
}

TEST_F(Posting, CalcNededProRataSplitsTheVatByRegimeAndKind)
{
    ScrieConstanta(conn, 97521, "TipTVAMixt100", "1");
    ScrieConstanta(conn, 97522, "TipTVAMixtX", "1");
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (96351, '635', 0)");
    ScrieConstanta(conn, 97523, "CSERVTVANEDED", "96351");
    Constante();
    k->QuietMode = true;
    // the expense line's account takes the non-deductible VAT on expense
    const int32_t chelt = 96351;
    // Asked up front so that a sandbox without this mark is reported at the end as a set-up fault
    // and not as a wrong split.
    const bool cheltOk = k->ENededChelt(chelt);
    struct Caz
    {
        const char *nume;
        int32_t tipTVA, neded;
        int32_t cont;
        bool factAviz;
        double chelt, neded_;
    } cazuri[] = {
        {"regime 3", 3, 1, 0, false, 0, 0},
        {"deductible outside regime 4", 1, 0, 0, false, 0, 0},
        {"deductible under regime 4", 4, 0, 0, false, 0, 25},
        {"non-deductible", 1, 1, 0, false, 0, 100},
        {"non-deductible on an invoice with notes", 1, 1, 0, true, 100, 0},
        {"pro-rata", 1, 2, 0, false, 0, 25},
        {"half deductible under regime 4", 4, 3, 0, false, 0, 50 + 12.5},
        {"half deductible outside regime 4", 1, 3, 0, false, 0, 50},
        {"unknown deductibility", 4, 7, 0, false, 0, 0},
    };
    // The share is 0.25, the VAT 100 and its currency value 10. Pro-rata gives 100 * 0.25 = 25.
    // Half deductible puts 50 straight into the non-deductible part, and under regime 4 the other
    // 50 adds 50 * 0.25 = 12.5, so 62.5 in total.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Started at -1 so that an output the function leaves unset cannot pass for the 0 many
        // cases expect.
        double vc = -1, kc = -1, vn = -1, kn = -1;
        CalcNededProRata(c.factAviz, c.tipTVA, c.neded, 0.25, 100, 10, vc, kc, vn, kn, c.cont, k.get());
        EXPECT_NEAR(vc, c.chelt, 1e-9);
        EXPECT_NEAR(vn, c.neded_, 1e-9);
        EXPECT_NEAR(kc, c.chelt / 10, 1e-9);
        EXPECT_NEAR(kn, c.neded_ / 10, 1e-9);
    }
    if (cheltOk)
    {
        double vc = 0, kc = 0, vn = 0, kn = 0;
        CalcNededProRata(false, 1, 2, 0.25, 100, 10, vc, kc, vn, kn, chelt, k.get());
        EXPECT_NEAR(vc, 100, 1e-9) << "the whole VAT, not its pro-rata share, goes to expense";
        EXPECT_NEAR(vn, 0, 1e-9);
    }
    else
        ADD_FAILURE() << "the sandbox does not mark 635 as a non-deductible expense account";
}
} // namespace

namespace
{
TEST_F(Posting, InSafeModeASaveWaitsForAnotherUsersRebuildAndAbortWritesNothing)
{
    // In this mode the rebuild is seen through a row in jurnrefac, which is what the insert below
    // provides.
    SafeMODE_JurnRefac = true;
    // another user's rebuild of the month
    Exec("INSERT INTO jurnrefac (userid, tip, anluna, pid) VALUES (999, 0, 24294, 0)");
    auto m = Nou();
    m->CodDetaliuDoc = 1;
    ASSERT_TRUE(m->PutInBook(Cont(97601), Cont(94011), 5, 0, 0, 0));
    m->AddToJurnColl();
    String shown;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            shown = dynamic_cast<TMessageForm &>(f).MsgLAbel->Caption();
            // Closes the window with the abort result instead of pressing OK, so SolveJurnal has
            // to give up the wait.
            f.SetModalResult(mrAbort);
        });
    EXPECT_FALSE(m->SolveJurnal());
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(shown.contains("REFACERE JURNAL IN CURS DE EXECUTIE")) << shown.toStdString();
    EXPECT_EQ(j1->RecordCount() + j->RecordCount() + r->RecordCount(), 0) << "nothing is written";
    // the rebuild ended: the same save goes through
    Exec("DELETE FROM jurnrefac WHERE userid = 999");
    // The abort left the collected entry in JurnColl, so the retry needs no new posting.
    EXPECT_TRUE(m->SolveJurnal());
    EXPECT_EQ(j1->RecordCount(), 1);
    SafeMODE_JurnRefac = false;
}
} // namespace

namespace
{
TEST_F(Posting, WithoutSafeModeASaveHoldsTheJournalFlagAndARebuildWaitsForIt)
{
    // B: another user's session of the firm, about to rebuild the journal
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    b->ExecSQL("SELECT pkg_globals_setuserid(2)");
    b->ExecSQL("CALL create_qlv_temps()");
    b->ExecSQL("SELECT PKG_GLOBALS_SETLUNALUCRU(2024, 6)");
    auto peB = [&](const std::function<void()> &f)
    {
        // The flag functions work on the global main connection, so it is swapped for the length
        // of f and put back afterwards. Code outside peB runs as A.
        TQlvSQLConnection *a = Qlv32_MainSQLConnection;
        Qlv32_MainSQLConnection = b;
        f();
        Qlv32_MainSQLConnection = a;
    };
    auto renunta = [&] { h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrCancel); }); };
    auto m = Nou();
    m->CodDetaliuDoc = 1;
    ASSERT_TRUE(m->PutInBook(Cont(97601), Cont(94011), 5, 0, 0, 0));
    m->AddToJurnColl();
    bool verificat = false, bLiber = true, bAsteptat = true;
    // The hook runs in the middle of SolveJurnal, when A posts its first detailed row, the moment
    // at which A must be holding the flag. The guard keeps later rows from repeating the check.
    j1->AfterPost = [&](TDataSet *)
    {
        if (verificat)
            return;
        verificat = true;
        // while A writes its journal, B's rebuild finds the flag held and waits in the window
        peB(
            [&]
            {
                bLiber = Flag_OK_RefacereJurnal(0);
                // The cancel is queued before the wait starts, since the waiting window blocks. A
                // cancelled wait returns false, which the next line turns into true for having
                // waited.
                renunta();
                bAsteptat = !AsteaptaTerminareJurnal(0);
            });
        EXPECT_EQ(h.PendingExpectations(), 0) << "B did not wait";
    };
    EXPECT_TRUE(m->SolveJurnal());
    // The hook refers to local variables and would run again in the later saves, so it is removed
    // once it has done its work.
    j1->AfterPost = nullptr;
    EXPECT_TRUE(verificat);
    EXPECT_FALSE(bLiber) << "A's save holds the journal flag";
    EXPECT_TRUE(bAsteptat);
    // the save released it: B's rebuild takes it, and A's next save now waits; abandoning the wait writes nothing
    peB([&] { EXPECT_TRUE(Flag_OK_RefacereJurnal(0)); });
    // Applies the first save, so that pending updates found after the abandoned second one could
    // come from that one alone.
    Salveaza();
    const int inainte = j1->RecordCount();
    m->AddToJurnColl();
    renunta();
    EXPECT_FALSE(m->SolveJurnal());
    EXPECT_EQ(h.PendingExpectations(), 0) << "A did not wait";
    EXPECT_EQ(j1->RecordCount(), inainte);
    EXPECT_FALSE(j1->UpdatesPending());
    // two saves do not exclude each other; B's rebuild done, A saves again
    peB([&] { ClearFlag_RefacereJurnal(1, b); });
    // Kind 1 is a save and kind 0 a rebuild. A and B can both hold kind 1 at once, but kind 0 is
    // refused while they do.
    EXPECT_TRUE(Flag_OK_RefacereJurnal(1));
    peB([&] { EXPECT_TRUE(Flag_OK_RefacereJurnal(1)); });
    peB([&] { EXPECT_FALSE(Flag_OK_RefacereJurnal(0)) << "a rebuild waits for every save"; });
    ClearFlag_RefacereJurnal(1);
    peB([&] { ClearFlag_RefacereJurnal(1, b); });
    EXPECT_TRUE(m->SolveJurnal());
    // The flag is an advisory lock of the server session, so counting such locks for this
    // connection shows whether the save left one behind.
    EXPECT_EQ(Val("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()"), "0")
        << "the save released the flag";
}
} // namespace

namespace
{
TEST_F(Posting, TheJournalViewerShowsTheDocumentsRowsBelowTheCallersTitle)
{
    // Two rows should be shown, those of June and May with the right code and type. The third has
    // another type and the fourth another document.
    Exec("INSERT INTO jurnal (coddoc, tipdoc, an, luna, valoare) VALUES (3000000001, 35, 2024, 6, 1), "
         "(3000000001, 35, 2024, 5, 2), (3000000001, 36, 2024, 6, 3), (7, 35, 2024, 6, 4)");
    auto m = Nou();
    TMemTable antet;
    antet.FieldDefs().Add("CODNC", ftLargeint);
    antet.CreateDataSet();
    antet.Append();
    antet.Fields(0)->SetAsLargeInt(3000000001LL);
    antet.Post();
    m->MTable = &antet;
    std::unique_ptr<TQlvTitleForm> jalon(new TQlvTitleForm(nullptr));
    jalon->SetBounds(100, 80, 900, 600);
    const int componente = jalon->ComponentCount();
    int randuri = -1, stanga = 0, sus = 0;
    bool dinListe = false, curent = false;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &e = dynamic_cast<TEJurnal &>(f);
            randuri = e.ViewJurnal->RecordCount();
            dinListe = e.FromLista;
            curent = EJurnal == &e;
            // The viewer is centred on the caller's width, so its left edge is 100 + (900 - width)
            // / 2, and it sits 30 below the caller's top of 80, at 110. Both offsets are taken
            // while the form is open, because it is freed when ShowJurnal returns.
            stanga = e.Left() - (100 + (900 - e.Width()) / 2);
            sus = e.Top() - 110;
            e.SetModalResult(mrOk);
        });
    m->ShowJurnal(jalon.get(), true);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(randuri, 2) << "the document's rows of its type, of every month";
    EXPECT_TRUE(dinListe);
    EXPECT_TRUE(curent);
    EXPECT_EQ(stanga, 0);
    EXPECT_EQ(sus, 0);
    EXPECT_EQ(EJurnal, nullptr) << "freed after it was shown";
    EXPECT_EQ(Val("SELECT string_agg(filtru || '=' || valoare, ';') FROM tmp_manevra_liste"), "CODDOC=3000000001");
    EXPECT_EQ(jalon->ComponentCount(), componente);
}
} // namespace

namespace
{
TEST_F(Posting, TheDebugSettingsDumpTheNamedDocumentsDetailedJournal)
{
    const String ini = ProgramFolder() + "QuelvarDebug.ini";
    const String dir = String::fromStdString(::testing::TempDir());
    const String salvez = dir + "salvez_jurnal.dat", refac = dir + "refac_jurnal.dat";
    DeleteFile(salvez);
    {
        TIniFile f(ini);
        f.WriteInteger("DOC", "COD", 7);
        f.WriteInteger("DOC", "TIP", 35);
        f.WriteString("FILE", "SALVEZ", salvez);
        f.WriteString("FILE", "REFAC", refac);
        f.UpdateFile();
    }
    Constante();
    // The settings are read by Constante, so the file can go at once; left in place it would
    // switch later runs to debug mode.
    DeleteFile(ini);
    k->QuietMode = true;
    ASSERT_TRUE(k->DEBUG_MODE);
    // The order matters: document 8 must leave no file, which could not be seen if 7 had already
    // written it.
    for (int64_t cod : {8, 7})
    {
        auto m = Nou();
        m->CodDocument = cod;
        m->CodDetaliuDoc = 1;
        ASSERT_TRUE(m->PutInBook(Cont(97601), Cont(94011), 5, 0, 0, 0));
        m->AddToJurnColl();
        ASSERT_TRUE(m->SolveJurnal());
        EXPECT_EQ(FileExists(salvez), cod == 7) << "only the named document is dumped";
    }
    TMemTable citit;
    citit.LoadFromFile(salvez);
    EXPECT_EQ(citit.RecordCount(), j1->RecordCount()) << "the detailed journal as it stood";
    EXPECT_GT(citit.RecordCount(), 0);
    EXPECT_FALSE(FileExists(refac)) << "a save uses the save file";
    DeleteFile(salvez);
}
} // namespace
