// The posting of currency regularisations over a sandbox firm: each case one document of a kind with its lines,
// the constants it turns on and the exact compacted journal it writes, the turnovers balanced and the journal per
// account pair reconciled with the server's own sum of the lines.
#include "accounting/notes/crglBase.h"

#include "accounting/notes/CBaseDC.h"

#include "documents/posting/JurnRefac.h"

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
#include "framework/utils/QlvProgres.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Shared by both overrides in Motor, raised before use and never reset, so the first code is 7001
// and no two rows written through Motor carry the same one, even across cases. Jurnal() sorts by
// this code, so the expected texts list entries in the order their codes were given.
int64_t gCod = 7000;
// Draws the keys of both journals from gCod. Each override writes to field 0, so the key has to
// stay the first column of the journal tables.
class Motor : public TToolsRgl
{
public:
    using TToolsRgl::TToolsRgl;
    void InitCodJurnal() override { Jurnal->Fields(0)->SetAsLargeInt(++gCod); }
    void InitCodJurnal1() override { JTable->Fields(0)->SetAsLargeInt(++gCod); }
};

// One line of a regularisation; for a bank line Cont is the bank account, for a person the person's account.
struct Linie
{
    // Has no default and stands first, so {10} is a complete line. The lists in the cases are
    // positional: moving a field here silently changes their meaning.
    double Diferenta;
    // Written to SOLDDOC, except for kind 108, where Incarca puts it in TVA.
    double Sold = 100;
    int32_t Semn = 100;    // partners: meaning of the obligation
    int32_t ICont = 2;     // partners and persons: the account index (meanings 500, 600: the account itself)
    int32_t Credit = 0;    // bank: liability-like balance
    double Coef = 0;       // partners: provision coefficient
    // Written only for person and OSS lines; Incarca gives each bank line the fixed bank account
    // 901.
    int64_t Cont = 0;
};

struct Doc
{
    // Selects the tables in Incarca: 45 bank, 46 partners, 108 OSS VAT, any other value the person
    // lines (the cases use 47). It also becomes the Tag of the module.
    int32_t Tip;
    std::vector<Linie> Linii;
    // Goes with the partner lines' own rate of 4.9: a balance of 100 gives 100 x (5.0 - 4.9) = 10,
    // the difference most partner cases use.
    double Curs = 5.0;
    // Zero means no IFRS rate. It is not written for kind 108.
    double CursIFRS = 0;
};

// Account codes with the symbols the expected journals are written in. An account missing here
// would vanish from Jurnal(), whose inner joins on ncont drop an entry without a matching account.
const std::pair<int64_t, const char *> Conturi[] = {
    {94111, "4111"}, {94010, "401"}, {95121, "5121"}, {96650, "665"}, {97650, "765"}, {96680, "668"},
    {97680, "768"},  {94910, "491"}, {97814, "7814"}, {96814, "6814"}, {94250, "425"}, {94280, "428"}};

// The starting values, put back before each case of the table-driven posting test. Any constant a
// case changes has to be listed here, because Constanta looks its code up in the map filled from
// this list and only updates an existing row.
const std::pair<const char *, const char *> Constante0[] = {
    {"Regularizare", "0"},      {"CFavorabilV", "97680"},  {"CNefavorabilV", "96680"}, {"CProvizV", "94910"},
    {"CVenitProvizV", "97814"}, {"CCheltProvizV", "96814"}, {"RegProviz", "0"},        {"SitValuta", "0"},
    {"DoClasa9Prod", "0"},      {"TIPTVAImplicit", "1"},   {"SplitJurnal", "0"},      {"CViramenteInterne", "0"},
    {"CIntermedCM", "0"},       {"CPartidaSimpla", "0"},   {"CCheltTVADed", "0"},     {"C9Chelt", "0"},
    {"IFRS", "0"}};

// Fixture for the posting cases. The order within a case is Constanta, Posteaza, Salveaza, then
// the queries: the entries stay in cached datasets until Salveaza, so a query made earlier does
// not see them.
class RglPosting : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        int cod = 98001;
        for (const auto &[s, v] : Constante0)
        {
            // Values go first, then the month rows, then the constant itself. Each subquery finds
            // its rows through the table deleted after it, so the reverse order would match
            // nothing and leave old values behind.
            Exec("DELETE FROM constval WHERE codconstluna IN (SELECT l.codconstluna FROM constluna l JOIN const1 c "
                 "ON c.codconst1 = l.codconst1 WHERE c.simbol = '" + String(s) + "')");
            Exec("DELETE FROM constluna WHERE codconst1 IN (SELECT codconst1 FROM const1 WHERE simbol = '" + String(s) +
                 "')");
            Exec("DELETE FROM const1 WHERE simbol = '" + String(s) + "'");
            // The code passed to ScrieConstanta is kept because Constanta later finds the value by
            // it: Regularizare gets 98001, CFavorabilV 98002 and so on.
            coduri_[s] = cod;
            ScrieConstanta(conn, cod++, s, v);
        }
        for (const auto &[c, s] : Conturi)
        {
            // Only 428 gets account type 1, which the person and OSS cases rely on for the
            // liability side.
            Exec(Format("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (%d, '%s', %d)",
                        {c, s, c == 94280 ? 1 : 0}));
            // Valid from January 2024, so the accounts are in force for the documents of May and
            // June 2024. The account code doubles as the key of its version row.
            Exec(Format("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (%d, %d, 2024, 1)", {c, c}));
        }
        Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, codiofilial, anstart, lunastart, codtva) VALUES "
             "(902, 2, 20, 2024, 1, 0)");
        // bank account 901: balance on 5121, unfavourable differences on 665 (index 5), favourable on 765 (index 6)
        Exec("INSERT INTO nbankcont (codbankcont, nrcont) VALUES (901, 'BANCA EUR')");
        // Links bank account 901 to configuration 10, written next, which names the three accounts
        // used when Regularizare is 0.
        Exec("INSERT INTO nbankcont1 (codnbankcont1, codbankcont, codiobanca, anstart, lunastart) VALUES "
             "(901, 901, 10, 2024, 1)");
        Configuratie("iobank", 10, {{"cont", 95121}, {"cheltuielicv", 96650}, {"venituricv", 97650}});
        // partner 1: clients on 4111 (index 3), suppliers on 401 (index 2)
        Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (901, 1, 5, 2024, 1)");
        TipParteneri(5, {{"contclient", 94111}, {"contfurnizor", 94010}});
        // person 1: index 2 on 425 (an asset), index 3 on 428 (a liability, account type 1)
        Exec("INSERT INTO npers1 (codnpers1, codpers, anstart, lunastart, codiopers) VALUES (901, 1, 2024, 1, 7)");
        Configuratie("iopers", 7, {{"contavansdecont", 94250}});
        // A global flag: the old value is kept so that TearDown can hand it back to the tests that
        // follow.
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        // Messages have to open as real forms here, since Mesaje reads and answers them through
        // the harness.
        MsgDlgUnattended = false;
    }
    void TearDown() override
    {
        // The module owns the datasets opened by Tabel, and they use the fixture's connection, so
        // it is released before the base class tears down.
        modul.reset();
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        LunaLucru::TearDown();
    }
    // Takes effect for a posting only if called before Posteaza. A name outside Constante0 makes
    // at() throw instead of being ignored.
    void Constanta(const char *s, const char *v)
    {
        Exec(Format("UPDATE constval SET valoare = '%s' WHERE codconstluna = %d", {v, coduri_.at(s)}));
    }
    // Opens a table as a component owned by the module, so the returned pointer lives only as long
    // as modul. The name matters: components are looked up by it, as the FindComponent("Reg1")
    // call below does. With cached updates on, edits stay in memory until _ApplyUpdates.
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
    // Builds the document as an edit form would hold it: one header and its lines in open
    // datasets, not yet sent to the server. The temporary tables are emptied before they are
    // opened, so nothing of the previous case is loaded.
    void Incarca(const Doc &d)
    {
        for (const char *t : {"tmp_jurnal", "tmp_jurnal1", "tmp_rulaj", "tmp_reg", "tmp_reg1", "tmp_regtrezor1",
                              "tmp_regpers1"})
            Exec(String("DELETE FROM ") + t);
        // Replacing the module also frees the previous case's datasets; j1, j and r dangle until
        // they are assigned again below.
        modul = std::make_unique<TQlvDBModule>(nullptr, conn);
        modul->SetTag(d.Tip);
        for (const char *t : {"tmp_regoss", "tmp_regoss1"})
            Exec(String("DELETE FROM ") + t);
        const bool oss = d.Tip == 108;
        TQlvDBSQLTable *h = oss ? Tabel("RegOSS", "TMP_REGOSS") : Tabel("Reg", "TMP_REG");
        TQlvDBSQLTable *l = d.Tip == 45   ? Tabel("RegTrezor1", "TMP_REGTREZOR1")
                            : d.Tip == 46 ? Tabel("Reg1", "TMP_REG1")
                            : oss         ? Tabel("RegOSS1", "TMP_REGOSS1")
                                          : Tabel("RegPers1", "TMP_REGPERS1");
        j1 = Tabel("Jurnal1Doc", "TMP_JURNAL1");
        j = Tabel("JurnalDoc", "TMP_JURNAL");
        r = Tabel("RulajDoc", "TMP_RULAJ");
        h->Append();
        h->FieldByName("CODREG")->SetAsLargeInt(88);
        // Set by position because the kind's column has two names, tipreg for the ordinary header
        // and tipdoc for OSS.
        h->Fields(1)->SetAsInteger(d.Tip);
        h->FieldByName("NRDOC")->SetAsString("12");
        h->FieldByName("DATADOC")->SetAsDateTime(EncodeDate(2024, 6, 30));
        h->FieldByName("CODMONEDA")->SetAsInteger(2);
        h->FieldByName("CURS")->SetAsFloat(d.Curs);
        if (!oss)
            h->FieldByName("CURS_IFRS")->SetAsFloat(d.CursIFRS);
        h->FieldByName("SUBUNITATEA")->SetAsInteger(2);
        h->FieldByName("AN")->SetAsInteger(2024);
        h->FieldByName("LUNA")->SetAsInteger(6);
        h->FieldByName("SIMBOLMONEDA")->SetAsString("EUR");
        h->Post();
        // Lines get the codes 881, 882 and so on. Partner lines reuse theirs as the obligation
        // code, so each line stands for its own obligation.
        int64_t cod = 880;
        for (const Linie &x : d.Linii)
        {
            l->Append();
            l->Fields(0)->SetAsLargeInt(++cod);
            l->FieldByName("CODREG")->SetAsLargeInt(88);
            if (!oss)
                l->FieldByName("SOLDDOC")->SetAsFloat(x.Sold);
            l->FieldByName("DIFERENTA")->SetAsFloat(x.Diferenta);
            if (d.Tip == 45)
            {
                l->FieldByName("CODBANKCONT")->SetAsLargeInt(901);
                l->FieldByName("CREDIT")->SetAsInteger(x.Credit);
            }
            else if (d.Tip == 46)
            {
                l->FieldByName("CODPART")->SetAsLargeInt(1);
                l->FieldByName("SEMNIFICATIE")->SetAsInteger(x.Semn);
                l->FieldByName("ICONT")->SetAsInteger(x.ICont);
                l->FieldByName("COEFPROVIZION")->SetAsFloat(x.Coef);
                l->FieldByName("CODOBLIGPIF")->SetAsLargeInt(cod);
                l->FieldByName("DENPART")->SetAsString("Client");
                l->FieldByName("DOCUMENT")->SetAsString("F1");
                // The line's previous rate, against the header's Curs of 5.0.
                l->FieldByName("CURS")->SetAsFloat(4.9);
            }
            else if (oss)
            {
                l->FieldByName("CONT")->SetAsLargeInt(x.Cont);
                l->FieldByName("TVA")->SetAsFloat(x.Sold);
                l->FieldByName("DENUMIRE")->SetAsString("TVA OSS DE");
            }
            else
            {
                l->FieldByName("CODPERS")->SetAsLargeInt(1);
                l->FieldByName("ICONT")->SetAsInteger(x.ICont);
                // For persons the side follows the type of this account, while the entry lands on
                // the account chosen by ICONT. With 94280 here and index 2, the expected entry is
                // 668/425: the expense side, yet on 425.
                l->FieldByName("CONT")->SetAsLargeInt(x.Cont);
            }
            l->Post();
        }
    }
    // Constante() comes after the case's own Constanta calls and before the engine is built on k.
    // The result is the engine's; the entries are still only in j1, j and r.
    bool Posteaza(const Doc &d)
    {
        Constante();
        k->QuietMode = true;
        Incarca(d);
        Motor m(1, modul.get(), nullptr, k.get());
        return m.MakeJurnRecs(nullptr);
    }
    // Needs a preceding Posteaza, which sets the three datasets. A failed ASSERT leaves only this
    // helper: the test records the failure but runs on.
    void Salveaza()
    {
        for (auto [q, n] : {std::pair{j1, "TMP_JURNAL1"}, std::pair{j, "TMP_JURNAL"}, std::pair{r, "TMP_RULAJ"}})
            ASSERT_TRUE(_ApplyUpdates(q, n, conn, false)) << n;
    }
    // Gives the compacted journal as debit/credit=amount, joined by semicolons, for example
    // 668/401=10.00. An empty journal gives an empty text, not null, so cases that expect nothing
    // can compare directly.
    std::string Jurnal()
    {
        return Val("SELECT COALESCE(string_agg(d.simbol || '/' || c.simbol || '=' || j.valoare, ';' ORDER BY "
                   "abs(j.codjurnal)), '') FROM tmp_jurnal j JOIN ncont d ON d.codcont = j.contd JOIN ncont c ON "
                   "c.codcont = j.contc");
    }
    std::string Val(const String &sql) { return Scalar(conn, sql).toStdString(); }
    // Queues n answers, runs the action and returns the texts in the order shown. The expectations
    // have to be queued first, because each window opens while the action is still running. A form
    // that is not a TMessageForm makes the cast throw.
    std::vector<String> Mesaje(int n, const std::function<void()> &Action)
    {
        std::vector<String> shown;
        for (int i = 0; i < n; ++i)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    auto &m = dynamic_cast<TMessageForm &>(f);
                    shown.push_back(m.MsgLAbel->Caption());
                    h.Click(m.BtnOk);
                });
        Action();
        EXPECT_EQ(h.PendingExpectations(), 0) << "fewer messages were shown";
        return shown;
    }

    bool oldDesk_ = false;
    Harness h;
    std::map<std::string, int> coduri_;
    std::unique_ptr<TQlvDBModule> modul;
    // Owned by modul and replaced at each Incarca, so they must not be kept across postings.
    TQlvDBSQLTable *j1 = nullptr, *j = nullptr, *r = nullptr;
};

// Checks the rule without a database. The amount comes out positive and DebitIO carries the
// direction: a rise of 10 on tcVenit debits the balance account (as in 4111/768), the same rise on
// tcCheltuiala credits it (as in 668/401).
TEST(RglRules, TheDifferenceEntryFollowsTheSideTheSignAndTheDirection)
{
    struct Caz
    {
        TTipCont Tip;
        TTipDif Dif;
        double Diferenta;
        bool DebitIO;
        double Valoare;
        int32_t Semn9;
    };
    const Caz cazuri[] = {
        {tcVenit, tdCrestere, 10, true, 10, -1},
        {tcVenit, tdScadere, -10, false, 10, 1},
        {tcVenit, tdScadere, 0, false, 0, 1},
        {tcCheltuiala, tdCrestere, 10, false, 10, 1},
        {tcCheltuiala, tdCrestere, -10, true, 10, -1},
        // the decrease of a liability-like balance keeps the class-9 sign +1
        {tcCheltuiala, tdScadere, -10, true, 10, 1},
    };
    for (const Caz &c : cazuri)
    {
        const auto r = TToolsRgl::RegulaDiferenta(c.Tip, c.Dif, c.Diferenta, 1);
        EXPECT_EQ(r.DebitIO, c.DebitIO) << c.Tip << "/" << c.Dif << "/" << c.Diferenta;
        EXPECT_DOUBLE_EQ(r.Valoare, c.Valoare) << c.Tip << "/" << c.Dif << "/" << c.Diferenta;
        EXPECT_EQ(r.Semn9, c.Semn9) << c.Tip << "/" << c.Dif << "/" << c.Diferenta;
    }
    // the reversal sign turns the amount
    EXPECT_DOUBLE_EQ(TToolsRgl::RegulaDiferenta(tcVenit, tdCrestere, 10, -1).Valoare, -10);
}

// Meanings such as 100 or 110 settle the side alone, so their index is 0. For 1200 and 1201 the
// index decides: 2 and 40 give tcCheltuiala, while 1, 3 and 33 give tcVenit.
TEST(RglRules, APartnerBalanceTakesItsSideFromTheMeaningAndForGeneralCodesFromTheIndex)
{
    struct Caz
    {
        int32_t Semn, ICont;
        TTipCont Tip;
        bool Cunoscut;
    };
    const Caz cazuri[] = {{100, 0, tcCheltuiala, true}, {500, 0, tcCheltuiala, true}, {1351, 0, tcCheltuiala, true},
                          {110, 0, tcVenit, true},      {600, 0, tcVenit, true},      {1303, 0, tcVenit, true},
                          {1200, 2, tcCheltuiala, true}, {1201, 40, tcCheltuiala, true}, {1200, 3, tcVenit, true},
                          {1201, 33, tcVenit, true},    {1200, 1, tcVenit, true},     {777, 2, tcVenit, false}};
    for (const Caz &c : cazuri)
    {
        // Starts on the opposite of the fallback, so the 777 row shows that an unknown meaning
        // returns false and still sets tcVenit.
        TTipCont t = tcCheltuiala;
        EXPECT_EQ(TToolsRgl::TipContPartener(c.Semn, c.ICont, t), c.Cunoscut) << c.Semn << "/" << c.ICont;
        EXPECT_EQ(t, c.Tip) << c.Semn << "/" << c.ICont;
    }
}

TEST_F(RglPosting, EachDocumentWritesExactlyItsEntriesWithBalancedTurnovers)
{
    struct Caz
    {
        const char *Nume;
        std::vector<std::pair<const char *, const char *>> Constante;
        Doc D;
        const char *Jurnal;
    };
    // In {10, 100, 1303, 3, 0, 0.5} the values are difference, balance, meaning, index, credit and
    // coefficient. Provision method 1 expects 100 x 5 x 0.5 = 250 on the whole balance at the new
    // rate; method 3 expects only the share of the difference, 10 x 0.5 = 5.
    const Caz cazuri[] = {
        {"supplier gain: the unfavourable constant account against the supplier", {},
         {46, {{10}}}, "668/401=10.00"},
        {"supplier balance falling", {}, {46, {{-10}}}, "401/768=10.00"},
        {"client gain", {}, {46, {{10, 100, 110, 3}}}, "4111/768=10.00"},
        {"client loss", {}, {46, {{-10, 100, 110, 3}}}, "668/4111=10.00"},
        {"meaning 600 posts on the account of the index column", {}, {46, {{10, 100, 600, 94111}}}, "4111/768=10.00"},
        {"general code 1200 with index 2 behaves as a liability", {}, {46, {{10, 100, 1200, 2}}}, "668/401=10.00"},
        {"a zero difference writes nothing", {}, {46, {{0}}}, ""},
        {"provision method 1: reversal at the previous rate, new provision, then the difference",
         {{"RegProviz", "1"}}, {46, {{10, 100, 1303, 3, 0, 0.5}}},
         "6814/491=250.00;4111/768=10.00"},
        {"provision method 3 falling: the provision released", {{"RegProviz", "3"}},
         {46, {{-10, 100, 1303, 3, 0, 0.5}}}, "491/7814=5.00;668/4111=10.00"},
        {"bank with Regularizare 0: the accounts of the bank account", {}, {45, {{10}}}, "5121/765=10.00"},
        {"bank loss with Regularizare 0", {}, {45, {{-10}}}, "665/5121=10.00"},
        {"bank with Regularizare 1: the constant accounts", {{"Regularizare", "1"}}, {45, {{10}}}, "5121/768=10.00"},
        {"a liability-like bank balance", {}, {45, {{10, 100, 0, 0, 1}}}, "665/5121=10.00"},
        {"person advance (an asset)", {}, {47, {{10, 100, 0, 2, 0, 0, 94250}}}, "425/768=10.00"},
        {"a person line whose account is a liability (type 1) takes the expense side", {},
         {47, {{10, 100, 0, 2, 0, 0, 94280}}}, "668/425=10.00"},
        {"OSS VAT on a liability account, rising", {}, {108, {{10, 100, 0, 0, 0, 0, 94280}}}, "668/428=10.00"},
        {"OSS VAT falling: the direction comes from the difference alone", {},
         {108, {{-10, 100, 0, 0, 0, 0, 94280}}}, "428/768=10.00"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // The constants live in the database for the whole test, so one case's settings would leak
        // into the next without this reset. The case's own values must follow it.
        for (const auto &[s, v] : Constante0)
            Constanta(s, v);
        for (const auto &[s, v] : c.Constante)
            Constanta(s, v);
        ASSERT_TRUE(Posteaza(c.D));
        Salveaza();
        EXPECT_EQ(Jurnal(), c.Jurnal);
        // Debits less credits over all turnovers. COALESCE keeps the check valid for the zero
        // difference, which leaves no rows to sum.
        EXPECT_EQ(Val("SELECT COALESCE(sum(CASE dc WHEN 'D' THEN valoare ELSE -valoare END), 0.00)::text FROM tmp_rulaj"),
                  "0.00");
    }
}

TEST_F(RglPosting, TheJournalOfSeveralLinesEqualsTheServersSumOfTheDifferences)
{
    // Suppliers add up to 10.25 + 7.5 = 17.75 and clients to -3.1 + 2.2 = -0.9. The comparison is
    // on sums, so it holds whether or not entries on the same pair are merged.
    ASSERT_TRUE(Posteaza({46, {{10.25}, {7.5}, {-3.1, 100, 110, 3}, {2.2, 100, 110, 3}}}));
    Salveaza();
    auto *l = dynamic_cast<TQlvDBSQLTable *>(modul->FindComponent("Reg1"));
    // The lines are still cached in the dataset; without sending them, the server would have
    // nothing in tmp_reg1 to sum.
    ASSERT_TRUE(_ApplyUpdates(l, "TMP_REG1", conn, false));
    EXPECT_EQ(Val("SELECT COALESCE(sum(valoare), 0)::text FROM tmp_jurnal WHERE contc = 94010"),
              Val("SELECT sum(diferenta)::text FROM tmp_reg1 WHERE semnificatie = 100"));
    // The account is debited by gains and credited by losses, so debit less credit, 2.2 - 3.1, has
    // to equal the signed sum of the differences.
    EXPECT_EQ(Val("SELECT (COALESCE(sum(CASE WHEN contd = 94111 THEN valoare ELSE -valoare END), 0))::text FROM "
                  "tmp_jurnal WHERE 94111 IN (contd, contc)"),
              Val("SELECT sum(diferenta)::text FROM tmp_reg1 WHERE semnificatie = 110"));
}

TEST_F(RglPosting, AnUnknownMeaningIsWarnedAndPostedAsIncome)
{
    // The warning opens inside the posting, so the whole call runs within Mesaje. Index 3 selects
    // the client account, which is why the fallback ends as 4111/768, just like a client gain.
    std::vector<String> m = Mesaje(1, [&] { EXPECT_TRUE(Posteaza({46, {{10, 100, 777, 3}}})); });
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].contains("Semnificatie VOODOO")) << m[0].toStdString();
    EXPECT_TRUE(m[0].contains("Reg12")) << m[0].toStdString();
    EXPECT_TRUE(m[0].contains("777")) << m[0].toStdString();
    Salveaza();
    EXPECT_EQ(Jurnal(), "4111/768=10.00");
}

TEST_F(RglPosting, ASubunitWithoutAccountingPostsNothingAndSucceeds)
{
    // Subunit 2 is the one Incarca writes on each header. The posting still has to return true:
    // having nothing to post is not an error.
    Exec("UPDATE nsubunit1 SET faraconta = 1 WHERE codsubunit = 2");
    ASSERT_TRUE(Posteaza({46, {{10}}}));
    Salveaza();
    EXPECT_EQ(Jurnal(), "");
}
// Works on the saved tables reg and regoss instead of the temporary ones that Incarca fills, and
// without Motor, so the expected text is sorted by document rather than by entry code.
TEST_F(RglPosting, TheMonthsRebuildPostsEachRegularisationOfTheKindAsItsSaveDid)
{
    // One header of each sort that has to be told apart: 301 is June's partner document, 302 the
    // same kind in May, 303 June's bank document in the same table. If 302 slipped in, its
    // difference of 99 would show in the journal.
    Exec("INSERT INTO reg (codreg, tipreg, nrdoc, datadoc, an, luna, codmoneda, curs, subunitatea) VALUES "
         "(301, 46, '1', '2024-06-30', 2024, 6, 2, 5, 2), (302, 46, '2', '2024-05-31', 2024, 5, 2, 5, 2), "
         "(303, 45, '3', '2024-06-30', 2024, 6, 2, 5, 2)");
    Exec("INSERT INTO reg1 (codreg1, codreg, codpart, semnificatie, icont, solddoc, diferenta) VALUES "
         "(1, 301, 1, 100, 2, 100, 10), (2, 301, 1, 110, 3, 100, -4), (3, 302, 1, 100, 2, 100, 99)");
    Exec("INSERT INTO regtrezor1 (codregtrezor1, codreg, codbankcont, solddoc, diferenta, credit) VALUES "
         "(1, 303, 901, 100, 7, 0)");
    Exec("INSERT INTO regoss (codreg, tipdoc, nrdoc, datadoc, trimestrul, an, luna, codmoneda, curs, subunitatea) "
         "VALUES (304, 108, '4', '2024-06-30', 2, 2024, 6, 2, 5, 2)");
    Exec("INSERT INTO regoss1 (codregoss1, codreg, cont, tva, diferenta) VALUES (1, 304, 94280, 100, 3)");
    // Incarca is not called here, so leftovers have to be cleared by hand.
    for (const char *t : {"tmp_jurnal", "tmp_jurnal1", "tmp_rulaj"})
        Exec(String("DELETE FROM ") + t);
    Constante();
    k->QuietMode = true;
    k->SetNPartArray("*");
    InitProgress(nullptr, nullptr, nullptr, "Refacere", false);
    {
        // The inner block ends the rebuild object's life before CloseProgress.
        TRefacereJurnal r(trjAll);
        r.InitErrJurn();
        r.RefacereReg();
        // The count belongs to the last call and is not a running total: it reads 1, 1, 0, 1 over
        // the four kinds. The 0 is for persons, who have no document here.
        EXPECT_EQ(r.DocRecordCount, 1) << "May's regularisation is not the month's";
        r.RefacereRegTrezor();
        EXPECT_EQ(r.DocRecordCount, 1);
        r.RefacereRegPers();
        EXPECT_EQ(r.DocRecordCount, 0);
        r.RefacereRegOSS();
        EXPECT_EQ(r.DocRecordCount, 1);
        EXPECT_EQ(r.JurnErr->RecordCount(), 0);
    }
    CloseProgress();
    EXPECT_EQ(Val("SELECT string_agg(j.coddoc || ':' || j.tipdoc || ' ' || d.simbol || '/' || c.simbol || '=' || "
                  "j.valoare, ';' ORDER BY j.coddoc, d.simbol) FROM tmp_jurnal j JOIN ncont d ON d.codcont = j.contd "
                  "JOIN ncont c ON c.codcont = j.contc"),
              "301:46 668/401=10.00;301:46 668/4111=4.00;303:45 5121/765=7.00;304:108 668/428=3.00");
}
TEST_F(RglPosting, AnIFRSRatePostsTheIFRSDifferenceBeyondTheBookDifferenceAsIFRSEntries)
{
    // book: 100 x (5 - 4.9) = 10; IFRS: 100 x (5.2 - 4.9) - 10 = 20, on the same accounts, in the IFRS amounts
    Doc d{46, {{10}}};
    d.CursIFRS = 5.2;
    ASSERT_TRUE(Posteaza(d));
    Salveaza();
    EXPECT_EQ(Val("SELECT string_agg(d.simbol || '/' || c.simbol || '=' || j.valoare || '|' || j.valoare_ifrs, ';' "
                  "ORDER BY abs(j.codjurnal)) FROM tmp_jurnal j JOIN ncont d ON d.codcont = j.contd JOIN ncont c ON "
                  "c.codcont = j.contc"),
              "668/401=10.00|20.00");
    // without an IFRS rate there is no IFRS pass
    d.CursIFRS = 0;
    // This second posting empties the temporary tables again through Incarca, so the sum below
    // covers the run without an IFRS rate alone.
    ASSERT_TRUE(Posteaza(d));
    Salveaza();
    EXPECT_EQ(Val("SELECT COALESCE(sum(valoare_ifrs), 0)::text FROM tmp_jurnal"), "0.00");
}
// Cost distributions over the month's rebuild: management units 1 and 3 (subunit 2) keep their general class-9
// expenses on 921 and 923; the single-entry account is 999.
class DistribC : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        int cod = 98101;
        // CPartidaSimpla holds the code of account 999, inserted below, through which each share
        // passes. These constants stay fixed for all cases, so their codes are not kept.
        for (const auto &[s, v] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"CPartidaSimpla", "99999"}, {"SitValuta", "0"}, {"DoClasa9Prod", "0"}, {"SplitJurnal", "0"}})
        {
            Exec("DELETE FROM constval WHERE codconstluna IN (SELECT l.codconstluna FROM constluna l JOIN const1 c "
                 "ON c.codconst1 = l.codconst1 WHERE c.simbol = '" + String(s) + "')");
            Exec("DELETE FROM constluna WHERE codconst1 IN (SELECT codconst1 FROM const1 WHERE simbol = '" +
                 String(s) + "')");
            Exec("DELETE FROM const1 WHERE simbol = '" + String(s) + "'");
            ScrieConstanta(conn, cod++, s, v);
        }
        for (const auto &[c, s] : std::initializer_list<std::pair<int64_t, const char *>>{
                 {99210, "921"}, {99230, "923"}, {99999, "999"}})
        {
            Exec(Format("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (%d, '%s', 0)", {c, s}));
            Exec(Format("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (%d, %d, 2024, 1)", {c, c}));
        }
        Exec("INSERT INTO ngest1 (codngest1, codgest, cheltuieli, anstart, lunastart) VALUES "
             "(98001, 1, 99210, 2024, 1), (98003, 3, 99230, 2024, 1)");
        // Centre 603 has expense type 0, the undefined one that the failure cases need; 601 and
        // 602 are valid.
        Exec("INSERT INTO centrecost (codcentru, denumire, tipchelt) VALUES (601, 'Sectia 1', 1), (602, 'Sectia 2', 1), "
             "(603, 'Nedefinit', 0)");
        // Only the header is created here. Both tests delete and insert the lines for each case,
        // so document 701 is reused throughout.
        Exec("INSERT INTO distribchelt (coddistribchelt, tipdoc, nrdoc, datadoc, subunitatea, an, luna) VALUES "
             "(701, 76, 'D1', '2024-06-30', 2, 2024, 6)");
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        MsgDlgUnattended = false;
        // Stays open for the whole test, since Reface runs several times; TearDown closes it.
        InitProgress(nullptr, nullptr, nullptr, "Refacere", false);
    }
    void TearDown() override
    {
        CloseProgress();
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        LunaLucru::TearDown();
    }
    std::string Val(const String &sql) { return Scalar(conn, sql).toStdString(); }
    // The month's cost distributions rebuilt; answers the documents the rebuild found in error.
    int Reface(int Mesaje = 0)
    {
        for (const char *t : {"tmp_jurnal", "tmp_jurnal1", "tmp_rulaj"})
            Exec(String("DELETE FROM ") + t);
        Constante();
        k->QuietMode = true;
        k->ResetNCENTRE();
        // Mesaje is the exact number of windows expected. They are queued before the rebuild, and
        // fewer windows than that fail the check below.
        for (int i = 0; i < Mesaje; ++i)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    auto &m = dynamic_cast<TMessageForm &>(f);
                    shown.push_back(m.Caption() + "|" + m.MsgLAbel->Caption());
                    h.Click(m.BtnOk);
                });
        TRefacereJurnal r(trjAll);
        r.InitErrJurn();
        r.RefacereDistribChelt();
        EXPECT_EQ(h.PendingExpectations(), 0) << "fewer messages were shown";
        return r.JurnErr->RecordCount();
    }
    bool oldDesk_ = false;
    Harness h;
    // Grows with each Reface call, so a test that counts the messages of a case has to clear it
    // first.
    std::vector<String> shown;
};

// Each destination gives two detailed entries. For 1000 split 60/40, 600 and 400 are debited to
// 921 against 999 and stay apart because their centres differ, while the source side, 999/923,
// merges into 1000. With 70/50 the source gives up 700 + 500 = 1200, more than the line's own
// 1000.
TEST_F(DistribC, EachShareGoesThroughTheSingleEntryAccountFromTheSourceToItsDestination)
{
    struct Caz
    {
        const char *Nume;
        // Management unit, cost centre and percentage, in that order.
        std::vector<std::tuple<int64_t, int64_t, int64_t>> Dest;
        // the compacted journal (the source side of the shares is one pair on one unit and centre) and the count
        // of detailed entries
        const char *Jurnal;
        int Intrari;
    } const cazuri[] = {
        {"60 % and 40 %: four entries", {{1, 601, 60}, {1, 602, 40}},
         "921/999=600.00;999/923=1000.00;921/999=400.00", 4},
        {"percentages not adding to 100 are posted as given", {{1, 601, 70}, {1, 602, 50}},
         "921/999=700.00;999/923=1200.00;921/999=500.00", 4},
        {"no destinations: nothing", {}, "", 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Exec("DELETE FROM distribchelt1");
        Exec("DELETE FROM distribchelt2");
        // The source: 1000 on unit 3, whose expenses are kept on 923, and centre 601.
        Exec("INSERT INTO distribchelt1 (coddistribchelt1, coddistribchelt, valoare, codcentru, codgest) VALUES "
             "(7011, 701, 1000, 601, 3)");
        int n = 0;
        for (const auto &[g, cc, p] : c.Dest)
            Exec(Format("INSERT INTO distribchelt2 (coddistribchelt2, coddistribchelt1, coddistribchelt, codgest, "
                        "codcentru, procent) VALUES (%d, 7011, 701, %d, %d, %d)",
                        {++n, g, cc, p}));
        EXPECT_EQ(Reface(), 0);
        EXPECT_EQ(Val("SELECT COALESCE(string_agg(d.simbol || '/' || c.simbol || '=' || j.valoare, ';' ORDER BY "
                      "abs(j.codjurnal)), '') FROM tmp_jurnal j JOIN ncont d ON d.codcont = j.contd JOIN ncont c ON "
                      "c.codcont = j.contc"),
                  c.Jurnal);
        EXPECT_EQ(Val("SELECT count(*) FROM tmp_jurnal1"), std::to_string(c.Intrari));
        // the single-entry account balances: every share in equals its share out
        EXPECT_EQ(Val("SELECT COALESCE(sum(CASE WHEN contd = 99999 THEN valoare ELSE -valoare END), 0.00)::text FROM "
                      "tmp_jurnal WHERE 99999 IN (contd, contc)"),
                  "0.00");
    }
}

TEST_F(DistribC, AnIncompleteDestinationOrACentreWithoutExpenseTypeFailsThePosting)
{
    struct Caz
    {
        const char *Nume;
        int64_t CentruSursa;
        std::tuple<int64_t, int64_t, int64_t> Dest;
        // Messages shown before the closing abandon message, which is why Reface is given one
        // more. A missing unit or centre brings up no message of its own, only the abandon one.
        int Mesaje;
    } const cazuri[] = {
        {"destination without cost centre", 601, {1, 0, 100}, 0},
        {"destination without management unit", 601, {0, 601, 100}, 0},
        {"destination centre without expense type", 601, {1, 603, 100}, 1},
        // the source's shares would leave the previous line's account: the whole posting stops
        {"source centre without expense type", 603, {1, 601, 100}, 1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        shown.clear();
        Exec("DELETE FROM distribchelt1");
        Exec("DELETE FROM distribchelt2");
        Exec("INSERT INTO distribchelt1 (coddistribchelt1, coddistribchelt, valoare, codcentru, codgest) VALUES "
             "(7011, 701, 1000, " + IntToStr(c.CentruSursa) + ", 3)");
        const auto &[g, cc, p] = c.Dest;
        Exec(Format("INSERT INTO distribchelt2 (coddistribchelt2, coddistribchelt1, coddistribchelt, codgest, "
                    "codcentru, procent) VALUES (1, 7011, 701, %d, %d, %d)",
                    {g, cc, p}));
        // then the abandon message of the posting
        EXPECT_EQ(Reface(c.Mesaje + 1), 1) << "the document is in error";
        // Only entries with an amount are ruled out; a row with value 0 would not fail the check.
        EXPECT_EQ(Val("SELECT count(*) FROM tmp_jurnal WHERE valoare <> 0"), "0") << "no share is posted";
        // Fatal on purpose, as shown[0] is read just below.
        ASSERT_EQ(shown.size(), size_t(c.Mesaje + 1));
        if (c.Mesaje)
        {
            EXPECT_EQ(shown[0], String("Atentie !|Centru de cost cu tip cheltuiala nedefinit"));
        }
    }
}
} // namespace
