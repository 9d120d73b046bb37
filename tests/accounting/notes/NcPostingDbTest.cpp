// The posting of accounting notes over a sandbox firm: each case a note with its lines and the exact compacted
// journal it writes, turnovers balanced; the journal and the turnovers reconciled with the server's own NUMERIC sum
// of the lines at their rate; and the rebuild of the month's notes writing what the save wrote.
#include "accounting/notes/CNCBase.h"
#include "accounting/notes/NcCols.h"

#include "documents/posting/JurnRefac.h"
#include "documents/posting/RefacJurnCursors.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"

#include <map>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
// One counter feeds both kinds of journal record and runs on across the tests, so no two records
// of a run share a code. The codes only grow, so sorting by them gives the order in which the
// engine wrote the entries, and the expected strings rely on that order.
int64_t gCod = 7000;
// The engine under test with only its numbering replaced: the two overrides put the next value of
// gCod into column 0 of the new record, so the first code given out is 7001. Everything else is
// the engine's own behaviour.
class Motor : public TToolsNC
{
public:
    using TToolsNC::TToolsNC;
    void InitCodJurnal() override { Jurnal->Fields(0)->SetAsLargeInt(++gCod); }
    void InitCodJurnal1() override { JTable->Fields(0)->SetAsLargeInt(++gCod); }
};

// A line of a note, filled by position in the cases, so a new field belongs at the end. {0, 95311,
// 100, 1, 0, 3, 0, 1} reads: no debit account, credit 5311, value 100, a partner on the debit
// side, none on the credit side, debit index 3, credit index 0, partner 1. Unit 1, observation L
// and no employee come from the defaults.
struct Linie
{
    int64_t ContD, ContC;
    double Val;
    int PartD = 0, PartC = 0, IContD = 0, IContC = 0;
    int64_t Part = 0, Gest = 1;
    const char *Obs = "L";
    int PersD = 0, Agent = 0;
};

// The header of a note, also filled by position after its lines. {lines, 0, 0, 1, 2} is a note in
// national currency on journal 1 whose partner is 2. In the cases below journal 5 is the payroll
// note and 4 the class-9 one; Sablon 1 marks a template and -1 an IFRS adjustment.
struct Nota
{
    std::vector<Linie> Linii;
    int64_t Moneda = 0;
    double Curs = 0;
    int Jurnal = 1;
    int64_t Part = 0;
    int Sablon = 0;
};

// Account codes with their symbols. Lines carry the codes, while Jurnal() prints the symbols, so
// an account used by a case must be listed here: the joins on ncont drop an entry whose account is
// not found.
const std::pair<int64_t, const char *> Conturi[] = {{94111, "4111"}, {94010, "401"}, {94090, "409"},
                                                    {96022, "6022"}, {95311, "5311"}, {94818, "4818"}, {94819, "4819"},
                                                    {94210, "421"},  {96410, "641"},  {97040, "704"},
                                                    {94250, "425"},  {99210, "921"},  {99010, "901"}};

// The neutral state every case starts from: split journals, IFRS and class 9 switched off. A
// constant that a case wants to change must be listed here, because Constanta() can only update a
// row that SetUp has registered.
const std::pair<const char *, const char *> Constante0[] = {
    {"TIPTVAImplicit", "1"}, {"CViramenteInterne", "0"}, {"SplitJurnal", "0"}, {"SitValuta", "0"},
    {"IFRS", "0"},           {"DoClasa9Prod", "0"},      {"C9Chelt", "0"},     {"ClasaChelt", "6"},
    {"ClasaVenit", "7"},     {"CIntermedCM", "0"},       {"CPartidaSimpla", "0"}, {"CCheltTVADed", "0"}};

class NcPosting : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        int cod = 98101;
        for (const auto &[s, v] : Constante0)
        {
            // The row code is remembered by name because Constanta() later finds the row by this
            // code.
            coduri_[s] = cod;
            // the seed may hold the constant already: the case's own value replaces it
            ConstantaNoua(cod++, s, v);
        }
        for (const auto &[c, s] : Conturi)
            ContNou(c, s);
        // subunit 2 settles with the others on 4818, subunit 3 on 4819; management unit 2 belongs to subunit 3
        Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, codiofilial, anstart, lunastart, codtva, faraconta) "
             "VALUES (902, 2, 20, 2024, 1, 0, 0), (903, 3, 30, 2024, 1, 0, 0)");
        // The keys 20 and 30 are the codiofilial values just stored for subunits 2 and 3. A
        // subunit reaches its settlement account through that number, so the two must stay equal.
        Configuratie("iofilial", 20, {{"contdecontare", 94818}});
        Configuratie("iofilial", 30, {{"contdecontare", 94819}});
        // partners 1 and 2: suppliers 401 at index 2, clients 4111 at index 3, supplier advances 409 at index 4
        Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (901, 1, 5, 2024, 1), "
             "(902, 2, 5, 2024, 1)");
        TipParteneri(5, {{"contclient", 94111}, {"contfurnizor", 94010}, {"contfurnavans", 94090}});
        // employee 1 settles salaries on 421 (index 2)
        Exec("INSERT INTO npers1 (codnpers1, codpers, anstart, lunastart, codiopers) VALUES (901, 1, 2024, 1, 7)");
        Configuratie("iopers", 7, {{"contavansdecont", 94210}});
        MsgDlgUnattended = true;
    }
    void TearDown() override
    {
        // The module owns the datasets, and they work on the fixture's connection, so they are
        // destroyed while the base fixture is still standing.
        modul.reset();
        LunaLucru::TearDown();
    }
    // Changes a constant in the sandbox only. The tests call it before Constante(), which Posteaza
    // and the rebuild steps run first, so that the new value counts for the posting that follows.
    // A name that SetUp did not register makes at() throw.
    void Constanta(const char *s, const char *v)
    {
        Exec(Format("UPDATE constval SET valoare = '%s' WHERE codconstluna = %d", {v, coduri_.at(s)}));
    }
    // The module owns the returned dataset, so callers keep a plain pointer that is valid until
    // modul is replaced or reset. With cached updates, what the engine writes stays in memory, and
    // SQL run on the server does not see it until _ApplyUpdates is called.
    TQlvDBSQLTable *Tabel(const char *nume, const char *tabela)
    {
        auto *q = new TQlvDBSQLTable(modul.get());
        q->SetName(nume);
        q->SetConnection(conn);
        q->SetSQLText(String("SELECT * FROM ") + tabela);
        q->SetCachedUpdates(true);
        q->Open();
        return q;
    }
    // The note in a module's tables, as the note module holds it while saving.
    void Incarca(const Nota &n, int64_t CodNC = 77)
    {
        // The working tables are emptied before the datasets open on them, so a case starts
        // without the records of the one before. A journal that a test still needs must therefore
        // be read before the next note is loaded.
        for (const char *t : {"tmp_jurnal", "tmp_jurnal1", "tmp_rulaj", "tmp_nc", "tmp_nc1"})
            Exec(String("DELETE FROM ") + t);
        // Replacing the module destroys the previous note's datasets, which leaves the five table
        // pointers dangling until the lines below assign them again.
        modul = std::make_unique<TQlvDBModule>(nullptr, conn);
        modul->SetTag(35);
        t = Tabel("NcTable", "TMP_NC");
        t1 = Tabel("Nc1", "TMP_NC1");
        j1 = Tabel("Jurnal1Doc", "TMP_JURNAL1");
        j = Tabel("JurnalDoc", "TMP_JURNAL");
        r = Tabel("RulajDoc", "TMP_RULAJ");
        t->Append();
        t->Fields(fNC_CodNC)->SetAsLargeInt(CodNC);
        t->Fields(fNC_NrDoc)->SetAsInteger(int32_t(CodNC));
        t->Fields(fNC_DataDoc)->SetAsDateTime(EncodeDate(2024, 6, 15));
        t->Fields(fNC_Part)->SetAsLargeInt(n.Part);
        t->Fields(fNC_JurnalTVA)->SetAsInteger(n.Jurnal);
        t->Fields(fNC_Moneda)->SetAsLargeInt(n.Moneda);
        t->Fields(fNC_Curs)->SetAsFloat(n.Curs);
        t->Fields(fNC_Obs)->SetAsString("NOTA");
        t->Fields(fNC_An)->SetAsInteger(2024);
        t->Fields(fNC_Luna)->SetAsInteger(6);
        // The note's own subunit is always 2, whose settlement account is 4818. A line therefore
        // belongs to another subunit only through its management unit, as unit 2 does for subunit
        // 3.
        t->Fields(fNC_Subunitatea)->SetAsInteger(2);
        t->Fields(fNC_Sablon)->SetAsInteger(n.Sablon);
        t->Post();
        int64_t cod1 = CodNC * 10;
        for (const Linie &l : n.Linii)
        {
            t1->Append();
            t1->Fields(fNC1_CodNC1)->SetAsLargeInt(++cod1);
            t1->Fields(fNC1_CodNC)->SetAsLargeInt(CodNC);
            t1->Fields(fNC1_ContD)->SetAsLargeInt(l.ContD);
            t1->Fields(fNC1_ContC)->SetAsLargeInt(l.ContC);
            t1->Fields(fNC1_Valoare)->SetAsFloat(l.Val);
            t1->Fields(fNC1_Obs)->SetAsString(l.Obs);
            t1->Fields(fNC1_CodGest)->SetAsLargeInt(l.Gest);
            t1->Fields(fNC1_PartD)->SetAsInteger(l.PartD);
            t1->Fields(fNC1_PartC)->SetAsInteger(l.PartC);
            t1->Fields(fNC1_PersD)->SetAsInteger(l.PersD);
            t1->Fields(fNC1_Agent)->SetAsLargeInt(l.Agent);
            t1->Fields(fNC1_IContD)->SetAsInteger(l.IContD);
            t1->Fields(fNC1_IContC)->SetAsInteger(l.IContC);
            t1->Fields(fNC1_CodPart)->SetAsLargeInt(l.Part);
            t1->Fields(fNC1_IndexLocal)->SetAsInteger(int32_t(cod1 % 10));
            t1->Fields(fNC1_An)->SetAsInteger(2024);
            t1->Fields(fNC1_Luna)->SetAsInteger(6);
            t1->Post();
        }
    }
    // Loads the note and runs the engine over it, answering the engine's own result. Constante()
    // comes first so that constants changed by the test are in force. The entries are left in the
    // cached datasets, so a test that reads them with SQL must call Salveaza() first, while
    // RecordCount() on the datasets works at once.
    bool Posteaza(const Nota &n, int64_t CodNC = 77)
    {
        Constante();
        k->QuietMode = true;
        // the cost centres and their default rules, as a session has them
        k->ResetNCENTRE();
        k->ResetCentreDef();
        Incarca(n, CodNC);
        Motor m(0, modul.get(), nullptr, k.get());
        return m.MakeJurnRecs(nullptr);
    }
    // Sends the cached journal and turnover records to the server tables. A failed ASSERT leaves
    // only this helper, not the calling test, which goes on with whatever reached the server.
    void Salveaza()
    {
        for (auto [q, n] : {std::pair{j1, "TMP_JURNAL1"}, std::pair{j, "TMP_JURNAL"}, std::pair{r, "TMP_RULAJ"}})
            ASSERT_TRUE(_ApplyUpdates(q, n, conn, false)) << n;
    }
    // The journal as one string, such as 4111/4818=100.00;4819/704=100.00: debit symbol, credit
    // symbol and value, in writing order. Code 0 takes the entries of every document. An empty
    // journal gives an empty string rather than NULL, which is what a case that posts nothing
    // compares with.
    std::string Jurnal(int64_t CodDoc = 0)
    {
        return Val("SELECT COALESCE(string_agg(d.simbol || '/' || c.simbol || '=' || j.valoare, ';' ORDER BY "
                   "abs(j.codjurnal)), '') FROM tmp_jurnal j JOIN ncont d ON d.codcont = j.contd JOIN ncont c ON "
                   "c.codcont = j.contc WHERE " +
                   (CodDoc ? "j.coddoc = " + IntToStr(CodDoc) : String("true")));
    }
    std::string Val(const String &sql) { return Scalar(conn, sql).toStdString(); }

    std::map<std::string, int> coduri_;
    std::unique_ptr<TQlvDBModule> modul;
    TQlvDBSQLTable *t = nullptr, *t1 = nullptr, *j1 = nullptr, *j = nullptr, *r = nullptr;
};

// One case: constants laid over the neutral state, the note, and the whole journal expected. Sql
// and Rezultat add a second check for what the journal string does not show, such as observations,
// subunits or IFRS values; both stay null when there is none.
struct Caz
{
    const char *Nume;
    std::vector<std::pair<const char *, const char *>> Constante;
    Nota N;
    const char *Jurnal;
    const char *Sql = nullptr, *Rezultat = nullptr;
};

TEST_F(NcPosting, EachCaseWritesExactlyItsEntriesWithBalancedTurnovers)
{
    // The split cases show how the sides part. In {0, 97040, 100, 1, 0, 3, 0, 1, 2} the partner
    // stays on the note's subunit 2 while unit 2 puts the income on subunit 3. The first entry is
    // 4111/4818 on subunit 2, against its settlement account, and the second 4819/704 on subunit
    // 3, against its own. With the partner on the credit side the entry of subunit 3 comes first,
    // hence 3,2.
    const Caz cazuri[] = {
        {"a line of 100 at rate 4.9 posts 490", {}, {{{96022, 95311, 100}}, 1, 4.9}, "6022/5311=490.00"},
        {"a national-currency note ignores its rate", {}, {{{96022, 95311, 100}}, 0, 4.9}, "6022/5311=100.00"},
        {"a payroll note's observations begin with Salarii/", {}, {{{96410, 94210, 100}}, 0, 0, 5},
         "641/421=100.00", "SELECT string_agg(DISTINCT obs, ';') FROM tmp_jurnal1", "Salarii/NOTA/L"},
        {"a debit partner with index 3 posts on the partner's column 3, its name before the observations", {},
         {{{0, 95311, 100, 1, 0, 3, 0, 1}}}, "4111/5311=100.00", "SELECT string_agg(DISTINCT obs, ';') FROM tmp_jurnal1",
         "CLIENT ALFA SRL(debit);NOTA/L"},
        {"the note's partner stands for a line without one", {}, {{{0, 95311, 100, 1, 0, 2}}, 0, 0, 1, 2},
         "401/5311=100.00"},
        {"a partner side without any partner posts on the side's account", {}, {{{96022, 97040, 100, 1, 0, 3}}},
         "6022/704=100.00"},
        {"an employee side posts on the employee's configuration", {}, {{{0, 95311, 50, 0, 0, 2, 0, 0, 1, "L", 1, 1}}},
         "421/5311=50.00"},
        {"split journals, a debit-partner line of another subunit: through the subsidiary accounts",
         {{"SplitJurnal", "1"}}, {{{0, 97040, 100, 1, 0, 3, 0, 1, 2}}}, "4111/4818=100.00;4819/704=100.00",
         "SELECT string_agg(subunitatea::text, ',' ORDER BY abs(codjurnal)) FROM tmp_jurnal", "2,3"},
        {"split journals, a credit-partner line of another subunit: the other way round", {{"SplitJurnal", "1"}},
         {{{96022, 0, 100, 0, 1, 0, 2, 2, 2}}}, "6022/4819=100.00;4818/401=100.00",
         "SELECT string_agg(subunitatea::text, ',' ORDER BY abs(codjurnal)) FROM tmp_jurnal", "3,2"},
        {"split journals, a debit-partner line of the note's own subunit: one entry", {{"SplitJurnal", "1"}},
         {{{0, 97040, 100, 1, 0, 3, 0, 1, 0}}}, "4111/704=100.00",
         "SELECT string_agg(subunitatea::text, ',') FROM tmp_jurnal", "2"},
        {"split journals, a plain line of another subunit: one entry on that subunit", {{"SplitJurnal", "1"}},
         {{{96022, 95311, 100, 0, 0, 0, 0, 0, 2}}}, "6022/5311=100.00",
         "SELECT string_agg(subunitatea::text, ',') FROM tmp_jurnal", "3"},
        {"split journals off: a line of another subunit stays on the note's", {},
         {{{96022, 95311, 100, 0, 0, 0, 0, 0, 2}}}, "6022/5311=100.00",
         "SELECT string_agg(subunitatea::text, ',') FROM tmp_jurnal", "2"},
        {"a class-9 note whose debit is no expense account gets no class-9 entry", {{"DoClasa9Prod", "1"}},
         {{{94111, 97040, 100}}, 0, 0, 4}, "4111/704=100.00"},
        {"a template posts nothing", {}, {{{96022, 95311, 100}}, 0, 0, 1, 0, 1}, ""},
        {"an IFRS adjustment posts on the IFRS columns", {}, {{{96022, 95311, 100}}, 0, 0, 1, 0, -1},
         "6022/5311=0.00", "SELECT sum(valoare_ifrs)::text FROM tmp_jurnal", "100.00"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // All constants go back to the neutral state before the case sets its own; otherwise
        // SplitJurnal from one case would still be on in the next.
        for (const auto &[s, v] : Constante0)
            Constanta(s, v);
        for (const auto &[s, v] : c.Constante)
            Constanta(s, v);
        ASSERT_TRUE(Posteaza(c.N));
        Salveaza();
        EXPECT_EQ(Jurnal(), c.Jurnal);
        // Debits count as plus and credits as minus, so a balanced posting sums to zero. The IFRS
        // column is added in so that the adjustment case, whose ordinary value is 0.00, is
        // balanced on its real amounts too. A case without turnovers also gives 0.00.
        EXPECT_EQ(Val("SELECT COALESCE(sum(CASE dc WHEN 'D' THEN valoare + valoare_ifrs ELSE -valoare - valoare_ifrs "
                      "END), 0.00)::text FROM tmp_rulaj"),
                  "0.00")
            << "debit total equals credit total";
        if (c.Sql)
        {
            EXPECT_EQ(Val(c.Sql), c.Rezultat);
        }
    }
}

TEST_F(NcPosting, ASubunitKeptWithoutAccountingPostsNothingAndSucceeds)
{
    // Subunit 2 is the one every note carries in its header. The engine must still answer true, so
    // success alone does not mean that entries exist; the counts are read from the cached datasets
    // and need no save.
    Exec("UPDATE nsubunit1 SET faraconta = 1 WHERE codsubunit = 2");
    ASSERT_TRUE(Posteaza({{{96022, 95311, 100}}}));
    EXPECT_EQ(j->RecordCount(), 0);
    EXPECT_EQ(j1->RecordCount(), 0);
}

TEST_F(NcPosting, TheJournalPerAccountPairAndTheTurnoversAreTheServersSumOfTheLinesAtTheRate)
{
    // Three of the five lines share the pair 6022/5311 and must come out as one total: 33.33 +
    // 17.07 + 66.67 = 117.07, times 4.9137 = 575.246859, so 575.25. The line of 0.01 checks that a
    // tiny amount is not lost: it becomes 0.05.
    const Nota n{{{96022, 95311, 33.33}, {96022, 95311, 17.07}, {96022, 94010, 0.01}, {94010, 95311, 1234.56},
                  {96022, 95311, 66.67}},
                 1,
                 4.9137};
    ASSERT_TRUE(Posteaza(n));
    Salveaza();
    // The expected side is computed by the server from tmp_nc1, so the lines must be written there
    // as well; Salveaza() stores only the journal and the turnovers.
    ASSERT_TRUE(_ApplyUpdates(t1, "TMP_NC1", conn, false));
    // each account pair of the journal, against the lines' NUMERIC sum at the journal's scale
    EXPECT_EQ(Val("SELECT string_agg(contd || '/' || contc || '=' || v, ';' ORDER BY contd, contc) FROM (SELECT contd, "
                  "contc, sum(valoare) AS v FROM tmp_jurnal GROUP BY contd, contc) x"),
              Val("SELECT string_agg(contd || '/' || contc || '=' || v, ';' ORDER BY contd, contc) FROM (SELECT contd, "
                  "contc, round(sum(valoare * 4.9137::numeric), 2) AS v FROM tmp_nc1 GROUP BY contd, contc) x"));
    // and every account's debit and credit turnover
    EXPECT_EQ(Val("SELECT string_agg(cont || dc || v, ';' ORDER BY cont, dc) FROM (SELECT cont, dc, sum(valoare) AS v "
                  "FROM tmp_rulaj GROUP BY cont, dc HAVING sum(valoare) <> 0) x"),
              Val("SELECT string_agg(cont || dc || v, ';' ORDER BY cont, dc) FROM (SELECT cont, dc, round(sum(v), 2) AS "
                  "v FROM (SELECT contd AS cont, 'D' AS dc, valoare * 4.9137::numeric AS v FROM tmp_nc1 UNION ALL "
                  "SELECT contc, 'C', valoare * 4.9137::numeric FROM tmp_nc1) u GROUP BY cont, dc) x"));
}

TEST_F(NcPosting, TheRebuildOfTheMonthWritesEachNoteAsItsSaveDid)
{
    // An ordinary note with a partner line, a payroll note in currency (12.5 at 4.9 is 61.25) and
    // a template.
    const std::pair<int64_t, Nota> note[] = {
        {81, {{{96022, 95311, 100}, {0, 97040, 50, 1, 0, 3, 0, 1}}}},
        {82, {{{96410, 94210, 12.5}}, 1, 4.9, 5}},
        {83, {{{96022, 95311, 100}}, 0, 0, 1, 0, 1}},
    };
    std::map<int64_t, std::string> salvate;
    for (const auto &[cod, n] : note)
    {
        ASSERT_TRUE(Posteaza(n, cod));
        Salveaza();
        // Read now, because posting the next note empties the working tables.
        salvate[cod] = Jurnal(cod);
        // The header and the lines go from the cache to the working tables first, and only then
        // are they copied into nc and nc1, keyed by their codes. The rebuild takes the notes from
        // storage, so it has nothing to do without this step.
        ASSERT_TRUE(_ApplyUpdates(t, "TMP_NC", conn, false));
        ASSERT_TRUE(_ApplyUpdates(t1, "TMP_NC1", conn, false));
        Exec("SELECT qlv_trezor_scrie('nc', 'tmp_nc', 'codnc')");
        Exec("SELECT qlv_trezor_scrie('nc1', 'tmp_nc1', 'codnc1')");
    }
    EXPECT_EQ(salvate[83], "") << "a template posts nothing";
    // With the working tables empty, whatever the comparison finds later was written by the
    // rebuild and not left over from the saves.
    for (const char *x : {"tmp_jurnal", "tmp_jurnal1", "tmp_rulaj", "tmp_nc", "tmp_nc1"})
        Exec(String("DELETE FROM ") + x);
    Constante();
    k->QuietMode = true;
    k->SetNPartArray("*");
    InitProgress(nullptr, nullptr, nullptr, "Refacere", false);
    TRefacereJurnal rj(trjAll);
    rj.InitErrJurn();
    rj.RefacereNC();
    CloseProgress();
    EXPECT_EQ(rj.DocRecordCount, 2) << "templates are not rebuilt";
    EXPECT_EQ(rj.JurnErr->RecordCount(), 0);
    // The template's saved journal is the empty string, so this loop also proves that the rebuild
    // writes nothing for note 83.
    for (const auto &[cod, jurnal] : salvate)
    {
        SCOPED_TRACE(cod);
        EXPECT_EQ(Jurnal(cod), jurnal);
    }
    EXPECT_EQ(Val("SELECT string_agg(DISTINCT obs, ';') FROM tmp_jurnal1 WHERE coddoc = 82"), "Salarii/NOTA/L");
}
} // namespace

namespace
{
TEST_F(NcPosting, APayrollExpenseLineWithoutCentreTakesOneForItsClass9EntriesAndOnlyTheRebuildStoresIt)
{
    // Both constants are needed: the first switches class-9 entries on, the second names 901 as
    // their counterpart. The debit side, 921, comes from the expense account of unit 1.
    Constanta("DoClasa9Prod", "1");
    Constanta("C9Chelt", "99010");
    // unit 1 spends class 9 on 921; payroll expenses on 641 of unit 1 go to centre 55
    Exec("INSERT INTO ngest1 (codngest1, codgest, cheltuieli, anstart, lunastart) VALUES (97001, 1, 99210, 2024, 1)");
    Exec("INSERT INTO centrecost (codcentru, denumire, tipchelt, tipaloc) VALUES (55, 'Salarii', 1, 0)");
    Exec("INSERT INTO splitchelt (codsplitchelt, tipdoc, codcont) VALUES (1, 2, 96410)");
    Exec("INSERT INTO splitchelt1 (codsplitchelt1, codsplitchelt, codgest, codformatie, procent, codcentru) VALUES "
         "(1, 1, 1, 0, 7, 55)");
    const Nota n{{{96410, 94210, 100}}, 0, 0, 5};
    ASSERT_TRUE(Posteaza(n, 91));
    Salveaza();
    EXPECT_EQ(Jurnal(), "641/421=100.00;921/901=100.00");
    // the centre is found for the class-9 step, after the line's own entry
    EXPECT_EQ(Val("SELECT string_agg(COALESCE(codcentru, 0)::text, ',' ORDER BY abs(codjurnal)) FROM tmp_jurnal"),
              "0,55");
    EXPECT_EQ(t1->Fields(fNC1_CodCentru)->AsLargeInt(), 0) << "a save does not write the centre into the line";
    // a class-9 note whose debit is no expense account has no class-9 entry, and a centre of its own is kept
    ASSERT_TRUE(Posteaza({{{94111, 97040, 100}}, 0, 0, 4}, 92));
    Salveaza();
    EXPECT_EQ(Jurnal(92), "4111/704=100.00");

    // the rebuild of the payroll note stores the centre in the line
    Posteaza(n, 91);
    // Note 91 was posted again just above because note 92 had replaced it in the datasets. It is
    // stored with centre 0 in its line, so a 55 found in nc1 at the end can only come from the
    // rebuild.
    ASSERT_TRUE(_ApplyUpdates(t, "TMP_NC", conn, false));
    ASSERT_TRUE(_ApplyUpdates(t1, "TMP_NC1", conn, false));
    Exec("SELECT qlv_trezor_scrie('nc', 'tmp_nc', 'codnc')");
    Exec("SELECT qlv_trezor_scrie('nc1', 'tmp_nc1', 'codnc1')");
    for (const char *x : {"tmp_jurnal", "tmp_jurnal1", "tmp_rulaj", "tmp_nc", "tmp_nc1"})
        Exec(String("DELETE FROM ") + x);
    Constante();
    k->QuietMode = true;
    k->ResetNCENTRE();
    k->ResetCentreDef();
    k->SetNPartArray("*");
    // Service_CentreC is a global that outlives the test, so its value is kept and put back after
    // the rebuild. It is on only while the rebuild runs, the run that is expected to write the
    // centre into the stored line.
    const bool fost = Service_CentreC;
    Service_CentreC = true;
    InitProgress(nullptr, nullptr, nullptr, "Refacere", false);
    TRefacereJurnal rj(trjAll);
    rj.InitErrJurn();
    rj.RefacereNC();
    CloseProgress();
    Service_CentreC = fost;
    EXPECT_EQ(Jurnal(91), "641/421=100.00;921/901=100.00");
    // Read from the stored nc1, not from the working table: the centre has to last beyond the run.
    EXPECT_EQ(Val("SELECT codcentru FROM nc1 WHERE codnc = 91"), "55");
}
} // namespace
