// The posting of compensation documents over a sandbox firm: each case a document with its debit and credit lines,
// the firm constants it turns on and the exact compacted journal it writes, the turnovers balanced; the settlement
// entries reconciled with the server's own sum of the lines' values in lei.
#include "accounting/treasury/CCmpBase.h"

#include "documents/posting/JurnRefac.h"

#include "documents/obligations/TrezorCodes.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/pricing/LunaLucruFixture.h"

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

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

// Runs the compensation posting engine on small documents built in memory and compares the journal
// it writes with exact expected text. A test describes a document as debit and credit lines; the
// fixture loads it into cached tables of a new module, runs the engine over them, applies the
// journal and turnover records to the sandbox database and reads them back with SQL. Firm
// constants have to be set before a posting, and the server sees none of the records until they
// are applied. Later tests feed the same engine through explicit cursors and through the monthly
// rebuild, and expect the same entries.
FORMS_TEST_ENVIRONMENT;

namespace
{
// One counter serves both journal tables and is never reset, so codes rise in the order they are
// handed out, from 7001 on. Jurnal() sorts by that code, which is what makes the order of entries
// in the expected strings stable.
int64_t gCod = 7000;
// The posting engine with only its record numbering replaced. Both overrides write to field 0, so
// the code must stay the first column of the two journal tables.
class Motor : public TToolsCompens
{
public:
    using TToolsCompens::TToolsCompens;
    void InitCodJurnal() override { Jurnal->Fields(0)->SetAsLargeInt(++gCod); }
    void InitCodJurnal1() override { JTable->Fields(0)->SetAsLargeInt(++gCod); }
};

// One line of a side.
struct Linie
{
    // Meaning of the line itself: the cases use 1300, 1301 and 1303 on the debit side, 1350 and
    // 1351 on the credit side. With 1301 or 1351 no exchange difference is expected, even when the
    // two rates differ.
    int32_t Semn;
    // In the line's own currency, or in lei when Moneda is 0; Linii derives the lei amount from
    // it.
    double Valoare;
    int64_t Part = 2;     // 0: directly on the account ICont
    int64_t ICont = 2;    // 2 supplier, 3 client, 10 sundry debtor; an account code without partner
    // The VAT contained in Valoare, not added to it: 119 with a TVA of 19.
    double TVA = 0;
    int32_t Stins = 0;    // meaning of the settled obligation
    int64_t Moneda = 0;
    double Curs = 0;      // the line's rate
    double CursDoc = 0;   // the settled document's rate
    double Coef = 0;      // adjustment coefficient (credit side)
    double Proviz = 0;    // adjustment value (debit side)
    int64_t SubunitStins = 0;
    int64_t CodStins = 0; // the settled obligation of the line's link (0: a made-up one when SubunitStins is set)
};

// The cases fill this by position, so a new member belongs at the end and needs a default. For
// example {{furn100}, {cli100}, 0, 4} is kind 0 on subunit 4 with the default partners.
struct Doc
{
    std::vector<Linie> Debit, Credit;
    int32_t Tip = 0;
    int64_t Subunit = 2;
    // Partners of the document header, independent of the Part of each line; a 0 on the debit side
    // stands for a side posted directly on an account.
    int64_t PartD = 2, PartC = 1;
    const char *ObsD = "", *ObsC = "";
};

// Account codes with the symbols that Jurnal() prints. An account the engine may post on has to
// exist in ncont, because Jurnal() joins on it and would silently drop an entry without a match.
const std::pair<int64_t, const char *> Conturi[] = {
    {94010, "401"}, {94111, "4111"}, {94610, "461"}, {94426, "4426"}, {94427, "4427"}, {96650, "665"},
    {97650, "765"}, {94910, "491"}, {94961, "4961"}, {97814, "7814"}, {96814, "6814"}, {94818, "4818"},
    {96280, "628"}};

// The baseline value of each constant the tests rely on. Constanta() finds constants through the
// codes given out for this list, so one that a case wants to change must be listed here first.
const std::pair<const char *, const char *> Constante0[] = {
    {"TIPTVAImplicit", "1"}, {"CCheltValuta", "96650"}, {"CVenitValuta", "97650"}, {"CProvizV", "94910"},
    {"CProvizDD", "94961"}, {"CVenitProvizV", "97814"}, {"CCheltProvizV", "96814"}, {"CorectieProvizInvers", "0"},
    {"SplitJurnal", "0"}, {"RegProviz", "0"}, {"ClasaChelt", "6"}, {"ClasaVenit", "7"}, {"SitValuta", "0"},
    {"IFRS", "0"}, {"DoClasa9Prod", "0"}, {"ContaEgalCOMP", "0"}, {"ModDifCurs", "0"}, {"RulajTrezor", "0"},
    {"CCecPlata", "0"}, {"CCecIncasare", "0"}, {"CPlatiCEC", "0"}, {"CIncasariCEC", "0"}, {"CFurnPeChelt", "0"},
    {"CCliPeVenit", "0"}, {"CEfectePlata", "0"}, {"CEfecteRemisePlata", "0"}, {"CEfecteIncasat", "0"},
    {"CEfecteRemiseIncasat", "0"}, {"CFavorabilV", "0"}, {"CNefavorabilV", "0"}, {"Regularizare", "0"},
    {"ContStopNerez", "0"}, {"CViramenteInterne", "0"}, {"C9Chelt", "0"}};

// Prepares the firm, its accounts and constants, then offers the steps of a test in their order:
// Constanta, Posteaza, Salveaza, Jurnal. Posteaza leaves its records in cached tables, so Jurnal()
// called before Salveaza would not see them.
class CompensPosting : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        int cod = 98101;
        for (const auto &[s, v] : Constante0)
        {
            // Remembers which code each constant received, since later updates address the
            // constant by code and not by name.
            coduri_[s] = cod;
            ConstantaNoua(cod++, s, v);
        }
        for (const auto &[c, s] : Conturi)
            ContNou(c, s);
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (4, 'FARA CONTA') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, codiofilial, anstart, lunastart, codtva) VALUES "
             "(902, 2, 20, 2024, 1, 0), (903, 3, 30, 2024, 1, 0), (904, 4, 40, 2024, 1, 0)");
        // Marks subunit 4 as one without accounting, for the case that must succeed with an empty
        // journal. The row has to be inserted first.
        Exec("UPDATE nsubunit1 SET faraconta = 1 WHERE codsubunit = 4");
        // One configuration for each codiofilial used by the subunits above. All settlement
        // accounts are 4818, so a posting split between subunits 2 and 3 meets on the same
        // account.
        for (int64_t f : {20, 30, 40})
            Configuratie("iofilial", f,
                         {{"contdecontaref", 94818}, {"contdecontare", 94818}, {"contdecontserv", 94818},
                          {"contdecontcb", 94818}, {"contdecontcmp", 94818}});
        ConturiTVA(1, 19, 94426, 94427, 94427);
        // partners 1 and 2: clients 4111, suppliers 401, sundry debtors 461
        Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (901, 1, 5, 2024, 1), "
             "(902, 2, 5, 2024, 1)");
        // Ties the ICont of a line to an account: for both partners 3 becomes 4111, 2 becomes 401
        // and 10 becomes 461.
        TipParteneri(5, {{"contclient", 94111}, {"contfurnizor", 94010}, {"contdebitd", 94610}});
        MsgDlgUnattended = true;
    }
    void TearDown() override
    {
        // The module's tables work on the fixture's connection, so they go before the base fixture
        // is taken down.
        modul.reset();
        LunaLucru::TearDown();
    }
    void Constanta(const char *s, const char *v)
    {
        // Changes only the stored value; it takes effect at the next Posteaza, which calls
        // Constante() again. A name absent from Constante0 makes at() throw.
        Exec(Format("UPDATE constval SET valoare = '%s' WHERE codconstluna = %d", {v, coduri_.at(s)}));
    }
    TQlvDBSQLTable *Tabel(const char *nume, const char *tabela)
    {
        auto *q = new TQlvDBSQLTable(modul.get());
        // The name is how the tables are found later through FindComponent, so it must match the
        // names used there exactly.
        q->SetName(nume);
        q->SetConnection(conn);
        q->SetSQLText(String("SELECT * FROM ") + tabela);
        // Posted records stay in the client until _ApplyUpdates sends them, which lets a test
        // choose which tables reach the server.
        q->SetCachedUpdates(true);
        q->Open();
        return q;
    }
    // Appends one obligation record per line to t and, for a linked line, a settlement record to
    // s. The code is passed by reference and raised before use, so the first debit line of
    // document 88 gets 8801.
    void Linii(TQlvDBSQLTable *t, TQlvDBSQLTable *s, const std::vector<Linie> &Lista, int64_t &cod)
    {
        for (const Linie &l : Lista)
        {
            t->Append();
            t->Fields(fOBLIGPIF_CodObligPIF)->SetAsLargeInt(++cod);
            t->Fields(fOBLIGPIF_Valoare)->SetAsFloat(l.Valoare);
            t->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(l.Part);
            t->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(l.ICont);
            t->Fields(fOBLIGPIF_Semnificatie)->SetAsInteger(l.Semn);
            t->Fields(fOBLIGPIF_SemnifCodStins)->SetAsInteger(l.Stins);
            t->Fields(fOBLIGPIF_TVA)->SetAsFloat(l.TVA);
            t->Fields(fOBLIGPIF_DinCareTVA)->SetAsFloat(l.TVA);
            t->Fields(fOBLIGPIF_Moneda)->SetAsLargeInt(l.Moneda);
            t->Fields(fOBLIGPIF_Curs)->SetAsFloat(l.Curs);
            // The settled document's rate goes into both the settled and the historical rate; a
            // case cannot make these two differ.
            t->Fields(fOBLIGPIF_CursDocStins)->SetAsFloat(l.CursDoc);
            t->Fields(fOBLIGPIF_CursIstoric)->SetAsFloat(l.CursDoc);
            t->Fields(fOBLIGPIF_CoefProvizion)->SetAsFloat(l.Coef);
            t->Fields(fOBLIGPIF_ValPROVIZION)->SetAsFloat(l.Proviz);
            // A line in lei counts at rate 1 even if a rate is stored. In currency the product is
            // kept unrounded: 12.345 at 4.9731 gives 61.3929195.
            t->Fields(fOBLIGPIF_SumaLei)->SetAsFloat(l.Valoare * (l.Moneda ? l.Curs : 1));
            t->Post();
            // Without either value the line has no settlement record at all, even if Stins names a
            // meaning.
            if (l.SubunitStins > 0 || l.CodStins > 0)
            {
                s->Append();
                s->Fields(fSTINGERE_CodStingere)->SetAsLargeInt(cod);
                s->Fields(fSTINGERE_CodStinsPIF)->SetAsLargeInt(l.CodStins ? l.CodStins : cod + 5000);
                s->Fields(fSTINGERE_CodStingatorPIF)->SetAsLargeInt(cod);
                s->Fields(fSTINGERE_CodSubunitStins)->SetAsLargeInt(l.SubunitStins);
                s->Post();
            }
        }
    }
    // The document in the module's tables, as the module holds it while saving.
    void Incarca(const Doc &d, int64_t CodCompens = 88)
    {
        // Earlier cases may have applied rows to these tables. They are emptied before the cursors
        // open, so that each document starts from empty ones.
        for (const char *t : {"tmp_jurnal", "tmp_jurnal1", "tmp_rulaj", "tmp_obligpif", "tmp_obligpif_asociat"})
            Exec(String("DELETE FROM ") + t);
        // From here j1, j and r still point to tables of the previous module; they must be
        // assigned again below before anyone uses them.
        modul = std::make_unique<TQlvDBModule>(nullptr, conn);
        // The same document type, 28, that the rebuild cursors and the general records carry
        // further down.
        modul->SetTag(28);
        TQlvDBSQLTable *h = Tabel("CompensTable", "TMP_COMPENS"), *deb = Tabel("OBLIGPIF_DEBIT", "TMP_OBLIGPIF"),
                       *cre = Tabel("OBLIGPIF_CREDIT", "TMP_OBLIGPIF_ASOCIAT"),
                       *sd = Tabel("Stingere_Debit", "TMP_STINGERE"), *sc = Tabel("Stingere_Credit", "TMP_STINGERE_ASOCIAT");
        j1 = Tabel("Jurnal1Doc", "TMP_JURNAL1");
        j = Tabel("JurnalDoc", "TMP_JURNAL");
        r = Tabel("RulajDoc", "TMP_RULAJ");
        h->Append();
        h->Fields(fCOMPENS_CodCompens)->SetAsLargeInt(CodCompens);
        // The date has to agree with the year 2024 and month 6 stored separately below.
        h->Fields(fCOMPENS_DataDoc)->SetAsDateTime(EncodeDate(2024, 6, 12));
        h->Fields(fCOMPENS_NrDoc)->SetAsLargeInt(7);
        h->Fields(fCOMPENS_An)->SetAsInteger(2024);
        h->Fields(fCOMPENS_Luna)->SetAsInteger(6);
        h->Fields(fCOMPENS_PartD)->SetAsLargeInt(d.PartD);
        h->Fields(fCOMPENS_PartC)->SetAsLargeInt(d.PartC);
        h->Fields(fCOMPENS_ObsD)->SetAsString(d.ObsD);
        h->Fields(fCOMPENS_ObsC)->SetAsString(d.ObsC);
        h->Fields(fCOMPENS_Subunitatea)->SetAsLargeInt(d.Subunit);
        h->Fields(fCOMPENS_TipCompens)->SetAsInteger(d.Tip);
        h->Fields(fCOMPENS_CodGest)->SetAsLargeInt(0);
        h->Post();
        int64_t cod = CodCompens * 100;
        Linii(deb, sd, d.Debit, cod);
        // Credit lines are numbered from 50 above the debit base, 8851 for document 88, so the two
        // sides stay apart as long as the debit side has at most 50 lines.
        cod = CodCompens * 100 + 50;
        Linii(cre, sc, d.Credit, cod);
    }
    // Loads the document and runs the engine on the module, returning the engine's own verdict.
    // Nothing is applied to the server here; a successful run is followed by Salveaza.
    bool Posteaza(const Doc &d, int64_t CodCompens = 88)
    {
        // Called on each posting, so constants changed since the last one are taken up before the
        // engine is built on k.
        Constante();
        k->QuietMode = true;
        Incarca(d, CodCompens);
        Motor m(modul.get(), nullptr, k.get());
        return m.MakeJurnRecs(nullptr);
    }
    void Salveaza()
    {
        // A failed ASSERT_TRUE leaves only this function; the calling test goes on to its own
        // checks.
        for (auto [q, n] : {std::pair{j1, "TMP_JURNAL1"}, std::pair{j, "TMP_JURNAL"}, std::pair{r, "TMP_RULAJ"}})
            ASSERT_TRUE(_ApplyUpdates(q, n, conn, false)) << n;
    }
    // The journal as text, debit account/credit account=value, joined by semicolons in order of
    // code. An empty journal gives an empty string and not a null; with CodDoc 0 the entries of
    // all documents are listed.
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
    TQlvDBSQLTable *j1 = nullptr, *j = nullptr, *r = nullptr;
};

// One case: Constante holds only the departures from the baseline, and Jurnal is compared only
// when Reusit is true.
struct Caz
{
    const char *Nume;
    std::vector<std::pair<const char *, const char *>> Constante;
    Doc D;
    bool Reusit;
    const char *Jurnal;
};

// Each case is posted from a clean document and must match its journal entry for entry, so an
// extra, missing or reordered record fails it.
TEST_F(CompensPosting, EachDocumentWritesExactlyItsEntriesWithBalancedTurnovers)
{
    const Linie furn100{1300, 100}, furn50{1300, 50}, furn150{1300, 150};
    const Linie cli150{1350, 150, 1, 3}, cli100{1350, 100, 1, 3}, cli50{1350, 50, 1, 3};
    // A rate difference is the currency value times the gap between the rates: 100 * (5.0 - 4.9) =
    // 10.00 on the debit side and 100 * (5.1 - 5.0) = 10.00 on the credit side, next to the pair's
    // own 100 * 5.0 = 500.00. A credit line's adjustment is its value times Coef, 100 * 0.25 =
    // 25.00, while a debit line gives its adjustment as an amount, 40.
    const Caz cazuri[] = {
        {"debit lines 100 and 50 against a credit line of 150 (the journal keeps one entry per pair of accounts)", {},
         {{furn100, furn50}, {cli150}}, true, "401/4111=150.00"},
        {"one debit line of 150 against credit lines 100 and 50", {}, {{furn150}, {cli100, cli50}}, true,
         "401/4111=150.00"},
        {"a debit excess of 0.004 is a rounding residue", {}, {{{1300, 100.004}}, {cli100}}, true,
         "401/4111=100.00"},
        {"a debit excess of 0.01 is refused", {}, {{{1300, 100.01}}, {cli100}}, false, ""},
        {"ContaEgalCOMP 2: a pair on one account posts nothing", {{"ContaEgalCOMP", "2"}},
         {{{1300, 100, 1, 3}}, {cli100}}, true, ""},
        {"ContaEgalCOMP 0: the same pair is posted", {}, {{{1300, 100, 1, 3}}, {cli100}}, true, "4111/4111=100.00"},
        {"a lei line keeps rate 1 whatever is stored", {},
         {{{1300, 100, 2, 2, 0, 0, 0, 4.9, 4.8}}, {cli100}}, true, "401/4111=100.00"},
        {"a currency debit line above its document's rate: the loss on the partner", {},
         {{{1300, 100, 2, 2, 0, 0, 1, 5.0, 4.9}}, {{1350, 500, 1, 3}}}, true, "665/401=10.00;401/4111=500.00"},
        {"a line without link never posts an exchange difference", {},
         {{{1301, 100, 2, 2, 0, 0, 1, 5.0, 4.9}}, {{1350, 500, 1, 3}}}, true, "401/4111=500.00"},
        {"a currency credit line settling a document of a higher rate: the loss on the partner", {},
         {{{1300, 500}}, {{1350, 100, 1, 3, 0, 0, 1, 5.0, 5.1}}}, true, "665/4111=10.00;401/4111=500.00"},
        {"kind 1: the debit line's adjustment on the uncertain-client account", {},
         {{{1303, 100, 1, 3, 0, 0, 0, 0, 0, 0, 40}}, {cli100}, 1}, true, "6814/491=40.00;4111/4111=100.00"},
        {"kind 1 on a sundry debtor: the debtors' adjustment account", {},
         {{{1303, 100, 1, 10, 0, 0, 0, 0, 0, 0, 40}}, {cli100}, 1}, true, "6814/4961=40.00;461/4111=100.00"},
        {"kind 2: the credit line's adjustment released to income", {},
         {{{1300, 100, 1, 3}}, {{1350, 100, 1, 3, 0, 0, 0, 0, 0, 0.25}}, 2}, true,
         "491/7814=25.00;4111/4111=100.00"},
        {"kind 0: a debit line settling a client invoice collects its VAT back", {},
         {{{1300, 119, 2, 2, 19, 200}}, {{1350, 119, 1, 3}}}, true, "401/4427=-19.00;401/4111=119.00"},
        {"kind 6 (split VAT): only the VAT part is paired", {},
         {{{1300, 119, 2, 2, 19}}, {{1350, 119, 1, 3, 19}}, 6}, true, "4426/4111=-19.00;401/4111=19.00"},
        {"kind 3, CorectieProvizInvers 2: the credit line's positive adjustment back to income on the slave side",
         {{"CorectieProvizInvers", "2"}},
         {{{1300, 100, 1, 3}}, {{1350, 100, 1, 3, 0, 0, 0, 0, 0, 0.25}}, 3}, true,
         "491/7814=25.00;4111/4111=100.00"},
        {"kind 3 without it: the adjustment reversed on the expense", {},
         {{{1300, 100, 1, 3}}, {{1350, 100, 1, 3, 0, 0, 0, 0, 0, 0.25}}, 3}, true,
         "6814/491=-25.00;4111/4111=100.00"},
        {"a credit line without link never posts an exchange difference", {},
         {{{1300, 500}}, {{1351, 100, 1, 3, 0, 0, 1, 5.0, 5.1}}}, true, "401/4111=500.00"},
        {"a subunit without accounting posts nothing and succeeds", {}, {{furn100}, {cli100}, 0, 4}, true, ""},
        {"split by subunit: a credit line settling another subunit's invoice goes through the settlement account",
         {{"SplitJurnal", "1"}},
         {{furn100}, {{1350, 100, 1, 3, 0, 200, 0, 0, 0, 0, 0, 3}}}, true, "401/4818=100.00;4818/4111=100.00"},
        {"+100 and -100 against +50 and -50 on one account each: built without entries", {},
         {{{1300, 100}, {1300, -100}}, {{1350, 50, 1, 3}, {1350, -50, 1, 3}}}, true, ""},
        {"the same with a VAT line: its own VAT entry written once", {},
         {{{1300, 100, 2, 2, 19, 200}, {1300, -100}}, {{1350, 50, 1, 3}, {1350, -50, 1, 3}}}, true,
         "401/4427=-19.00"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Restores the whole baseline before applying the case's own values, so no case depends on
        // the constants of the one before.
        for (const auto &[s, v] : Constante0)
            Constanta(s, v);
        for (const auto &[s, v] : c.Constante)
            Constanta(s, v);
        EXPECT_EQ(Posteaza(c.D), c.Reusit);
        if (!c.Reusit)
            continue;
        Salveaza();
        EXPECT_EQ(Jurnal(), c.Jurnal);
        // Debits count as plus and the rest as minus, so a balanced document sums to zero; the
        // COALESCE gives the same text when no turnover was written.
        EXPECT_EQ(Val("SELECT COALESCE(sum(CASE dc WHEN 'D' THEN valoare ELSE -valoare END), 0.00)::text FROM tmp_rulaj"),
                  "0.00")
            << "debit total equals credit total";
    }
}

TEST_F(CompensPosting, TheSettlementEntriesAddUpToTheServersSumOfTheLinesInLei)
{
    // 12.345 at 4.9731 is 61.3929195 lei: the entries are rounded one by one, the server sums at full scale
    Doc d{{{1300, 33.33}, {1300, 66.67}, {1300, 12.345, 2, 2, 0, 0, 1, 4.9731, 4.9731}},
          {{1350, 50.01, 1, 3}, {1350, 111.3829195, 1, 3}}};
    // Both sides come to 161.3929195 lei: 33.33 + 66.67 + 61.3929195 against 50.01 + 111.3829195.
    // The currency line has equal rates, so no exchange difference mixes with the settlement
    // entries.
    ASSERT_TRUE(Posteaza(d));
    Salveaza();
    // Salveaza applies only journal and turnovers. The two line tables must be applied as well, or
    // the server would have no lines to sum.
    auto *deb = dynamic_cast<TQlvDBSQLTable *>(modul->FindComponent("OBLIGPIF_DEBIT"));
    auto *cre = dynamic_cast<TQlvDBSQLTable *>(modul->FindComponent("OBLIGPIF_CREDIT"));
    ASSERT_TRUE(_ApplyUpdates(deb, "TMP_OBLIGPIF", conn, false));
    ASSERT_TRUE(_ApplyUpdates(cre, "TMP_OBLIGPIF_ASOCIAT", conn, false));
    const std::string posted = Val("SELECT sum(valoare)::text FROM tmp_jurnal WHERE contd = 94010 AND contc = 94111");
    EXPECT_EQ(posted, Val("SELECT round(sum(sumalei), 2)::text FROM tmp_obligpif_asociat"));
    EXPECT_EQ(posted, Val("SELECT round(sum(sumalei), 2)::text FROM tmp_obligpif"));
    EXPECT_EQ(posted, "161.39");
}
} // namespace

namespace
{
// Runs the engine twice on the same loaded document, first through the module and then through a
// set of cursors without a module, and compares the two journals.
TEST_F(CompensPosting, TheSameDocumentOnRebuildCursorsGivesTheSameRecords)
{
    // The first document joins a VAT line with a currency credit line at differing rates; the
    // second has adjustments on both sides under kind 3.
    const Doc documente[] = {
        {{{1300, 119, 2, 2, 19, 200}, {1300, 31}}, {{1350, 100, 1, 3}, {1350, 50, 1, 3, 0, 0, 1, 10, 10.2}}},
        {{{1303, 100, 1, 10, 0, 0, 0, 0, 0, 0, 40}}, {{1350, 100, 1, 3, 0, 0, 0, 0, 0, 0.25}}, 3},
    };
    for (const Doc &d : documente)
    {
        ASSERT_TRUE(Posteaza(d));
        Salveaza();
        const std::string dinModul = Jurnal();
        for (const char *t : {"tmp_jurnal", "tmp_jurnal1", "tmp_rulaj"})
            Exec(String("DELETE FROM ") + t);
        // The delete above touched only the server. Reopening drops the first run's records from
        // the cursors, so that the second run begins with empty journals.
        for (TQlvDBSQLTable *q : {j1, j, r})
        {
            q->Close();
            q->Open();
        }
        TRefacCompensCursors c(true);
        c.TipDoc = 28;
        // The document and its lines are the very datasets already loaded for the first run, so
        // any difference can only come from the way the engine is given them.
        auto camp = [this](const char *n) { return dynamic_cast<TDataSet *>(modul->FindComponent(n)); };
        c.Compens = camp("CompensTable");
        c.ObligPIF_Debit = camp("OBLIGPIF_DEBIT");
        c.ObligPIF_Credit = camp("OBLIGPIF_CREDIT");
        c.Stingere_Debit = camp("Stingere_Debit");
        c.Stingere_Credit = camp("Stingere_Credit");
        c.JurnalDoc = j;
        c.Jurnal1Doc = j1;
        c.RulajDoc = r;
        Motor m(nullptr, &c, k.get());
        ASSERT_TRUE(m.MakeJurnRecs(nullptr));
        Salveaza();
        EXPECT_EQ(Jurnal(), dinModul);
        // Two empty journals would also be equal; this makes sure there was something to compare.
        EXPECT_FALSE(dinModul.empty());
    }
}
} // namespace

namespace
{
// Posts and saves two documents one by one, keeps each journal, copies the documents to the firm's
// tables, clears the journals and lets the rebuild write them again.
TEST_F(CompensPosting, AFullRebuildOfTheMonthWritesEachDocumentsJournalAsItsSaveDid)
{
    // No line here sets SubunitStins or CodStins, so there are no settlement records to carry
    // over, only the header and the two sides.
    const std::pair<int64_t, Doc> docs[] = {
        {81, {{{1300, 119, 2, 2, 19, 200}, {1300, 31}}, {{1350, 150, 1, 3}}}},
        {82, {{{1300, 100, 2, 2, 0, 0, 1, 5.0, 4.9}}, {{1350, 500, 1, 3}}}},
    };
    std::map<int64_t, std::string> salvate;
    for (const auto &[cod, d] : docs)
    {
        ASSERT_TRUE(Posteaza(d, cod));
        Salveaza();
        // Has to be read now: posting the next document empties tmp_jurnal.
        salvate[cod] = Jurnal(cod);
        EXPECT_NE(salvate[cod], "");
        // the document as its save leaves it in the firm's tables: each line with a general record of its own
        for (auto [n, t] : {std::pair{"CompensTable", "TMP_COMPENS"}, std::pair{"OBLIGPIF_DEBIT", "TMP_OBLIGPIF"},
                            std::pair{"OBLIGPIF_CREDIT", "TMP_OBLIGPIF_ASOCIAT"}})
        {
            auto *q = dynamic_cast<TQlvDBSQLTable *>(modul->FindComponent(n));
            ASSERT_TRUE(_ApplyUpdates(q, t, conn, false)) << t;
        }
        for (const char *t : {"tmp_obligpif", "tmp_obligpif_asociat"})
        {
            // Each line becomes its own general record by reusing its unique line code as
            // codgeneral; the insert below then ties that record to the document through type 28
            // and its code.
            Exec(String("UPDATE ") + t + " SET codgeneral = codobligpif");
            Exec(String("INSERT INTO general (codgeneral, tipdoc, coddoc, semnificatie) SELECT codobligpif, 28, ") +
                 IntToStr(cod) + ", semnificatie FROM " + t);
        }
        Exec("SELECT qlv_trezor_scrie('compens', 'tmp_compens', 'codcompens')");
        Exec("SELECT qlv_trezor_scrie('obligpif', 'tmp_obligpif', 'codobligpif')");
        Exec("SELECT qlv_trezor_scrie('obligpif', 'tmp_obligpif_asociat', 'codobligpif')");
        // Clears the copied rows so that the next document's write does not carry this one along.
        for (const char *t : {"tmp_compens", "tmp_obligpif", "tmp_obligpif_asociat"})
            Exec(String("DELETE FROM ") + t);
    }
    // With the journals of the saves gone, what is read after the rebuild can only have been
    // written by it.
    for (const char *t : {"tmp_jurnal", "tmp_jurnal1", "tmp_rulaj"})
        Exec(String("DELETE FROM ") + t);
    // The rebuild does not go through Posteaza, so the constants and quiet mode are prepared here.
    Constante();
    k->QuietMode = true;
    k->SetNPartArray("*");
    InitProgress(nullptr, nullptr, nullptr, "Refacere", false);
    TRefacereJurnal rj(trjAll);
    // The error table is set up before the rebuild runs, because its record count is checked
    // afterwards.
    rj.InitErrJurn();
    rj.RefacereCompens();
    CloseProgress();
    // Guards against a rebuild that selects no documents and therefore reports no errors.
    EXPECT_EQ(rj.DocRecordCount, 2);
    EXPECT_EQ(rj.JurnErr->RecordCount(), 0);
    // the rebuild numbers its records otherwise: the same entries, in any order
    auto sortat = [](const std::string &j)
    {
        // Sorting the entries as text removes their order: "665/401=10.00;401/4111=500.00" and its
        // reverse both become "401/4111=500.00;665/401=10.00".
        QStringList l = QString::fromStdString(j).split(';');
        l.sort();
        return l.join(';').toStdString();
    };
    for (const auto &[cod, jurnal] : salvate)
    {
        SCOPED_TRACE(cod);
        EXPECT_EQ(sortat(Jurnal(cod)), sortat(jurnal));
    }
}
} // namespace

namespace
{
TEST_F(CompensPosting, TheRemarkNamesThePartnersOrTheKind)
{
    // Partner names are read from the database, so the expected remarks do not depend on what the
    // sandbox calls them.
    const String nume1 = String::fromStdString(Val("SELECT den_part FROM npart WHERE codpart = 1")),
                 nume2 = String::fromStdString(Val("SELECT den_part FROM npart WHERE codpart = 2"));
    struct Caz
    {
        int32_t Tip;
        int64_t PartD, PartC;
        const char *ObsC;
        String Obs;
    };
    // Different partners are joined by "<=>"; the same partner on both sides gives a label chosen
    // by the kind followed by one name, and kind 6 has no label. PartD 0 is replaced by a fixed
    // text, and a credit remark is added with a closing semicolon.
    const Caz cazuri[] = {
        {0, 2, 1, "", nume2 + "<=>" + nume1 + "/note"},
        {0, 1, 1, "", "Stingere" + nume1 + "/note"},
        {1, 1, 1, "", "Client incert" + nume1 + "/note"},
        {2, 1, 1, "", "Soldare client incert" + nume1 + "/note"},
        {4, 1, 1, "", "Provizioane debitori diversi" + nume1 + "/note"},
        {6, 1, 1, "", nume1 + "/note"},
        {0, 0, 1, "back", "Direct pe cont<=>" + nume1 + "/note/back;"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Obs.toStdString());
        Doc d{{{1300, 100, 1, 3}}, {{1350, 100, 1, 3}}, c.Tip, 2, c.PartD, c.PartC, "note", c.ObsC};
        // Kind 6 pairs only the VAT part of the lines, so both need a VAT amount for there to be
        // an entry carrying the remark.
        if (c.Tip == 6)
            d = Doc{{{1300, 100, 1, 3, 19}}, {{1350, 100, 1, 3, 19}}, 6, 2, c.PartD, c.PartC, "note", c.ObsC};
        ASSERT_TRUE(Posteaza(d));
        Salveaza();
        // DISTINCT with a separator also checks that all entries agree: two different remarks
        // would appear joined by "|" and fail.
        EXPECT_EQ(Val("SELECT string_agg(DISTINCT obs, '|') FROM tmp_jurnal"), c.Obs.toStdString());
    }
}

TEST_F(CompensPosting, ALinkedCurrencyLineAddsItsIfrsRateDifference)
{
    // supplier invoice 9901 in currency 1 still open in May, regularised for IFRS at 5.0 against 4.9
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs) VALUES (9901, 2, 9901, 1, 4.9)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, rest, codpart, icont, semnificatie) VALUES "
         "(9901, 9901, 100, 100, 2, 2, 100)");
    // May is the month before the document's June, so the obligation stands as open at the close
    // of the previous month.
    Exec("INSERT INTO obligpifluna (codobligpif, an, luna, rest) VALUES (9901, 2024, 5, 100)");
    Exec("INSERT INTO reg (codreg, tipreg, an, luna, codmoneda, curs, curs_ifrs) VALUES (9901, 46, 2024, 5, 1, 4.9, 5.0)");
    Exec("INSERT INTO reg1 (codreg1, codreg, codgeneral, codobligpif) VALUES (9901, 9901, 9901, 9901)");
    // Both rates of the line are 5.0, which rules out an ordinary exchange difference; CodStins
    // links the line to invoice 9901 and so to its regularisation.
    const Doc d{{{1300, 100, 2, 2, 0, 100, 1, 5.0, 5.0, 0, 0, 0, 9901}}, {{1350, 500, 1, 3}}};
    const char *ifrs = "SELECT COALESCE(string_agg(dc.simbol || '/' || cc.simbol || '=' || j.valoare_ifrs, ';'), '') "
                       "FROM tmp_jurnal j JOIN ncont dc ON dc.codcont = j.contd JOIN ncont cc ON cc.codcont = j.contc "
                       "WHERE COALESCE(j.valoare_ifrs, 0) <> 0";
    ASSERT_TRUE(Posteaza(d));
    Salveaza();
    EXPECT_EQ(Val(ifrs), "") << "without IFRS accounts nothing";
    // Only the constant changes between the two postings, so the extra entry comes from it alone.
    Constanta("IFRS", "1");
    ASSERT_TRUE(Posteaza(d));
    Salveaza();
    // 500 lei paired at the line's rate 5 is 100 in currency, at a difference of 0.1
    EXPECT_EQ(Val(ifrs), "665/401=-10.00");
    // the IFRS entry carries no value of the local books
    EXPECT_EQ(Jurnal(), "401/4111=500.00;665/401=0.00");
    Constanta("IFRS", "0");
}
} // namespace

namespace
{
TEST_F(CompensPosting, AnAdvanceInvoicedUnderReverseChargeSettledByKindFiveMovesItsVatAndTheAmount)
{
    // supplier advance 9911 of input 9911, reverse charge (TipTVA 2) or not
    Exec("INSERT INTO intrari (codintr, tipdoc, tiptva) VALUES (9911, 1, 2)");
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs) VALUES (9911, 1, 9911, 0, 1)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, rest, codpart, icont, semnificatie) VALUES "
         "(9911, 9911, 119, 119, 2, 2, 110)");
    // A client's 119 on the debit side against a supplier line of 119, VAT 19 included, linked to
    // advance 9911. That obligation leads through general to the input document whose tiptva
    // decides the entries.
    const Doc d{{{1300, 119, 1, 3}}, {{1350, 119, 2, 2, 19, 110, 0, 0, 0, 0, 0, 0, 9911}}, 5};
    ASSERT_TRUE(Posteaza(d));
    Salveaza();
    // the VAT moved between deducted and collected, and -19 between the sides that joins the pair's 119
    EXPECT_EQ(Jurnal(), "4426/4427=-19.00;4111/401=100.00");
    // The same document is posted again with only the VAT type changed. The -19 now falls on
    // 4426/401 and the pair keeps its full 119, where reverse charge left 119 - 19 = 100 on
    // 4111/401.
    Exec("UPDATE intrari SET tiptva = 1 WHERE codintr = 9911");
    ASSERT_TRUE(Posteaza(d));
    Salveaza();
    EXPECT_EQ(Jurnal(), "4426/401=-19.00;4111/401=119.00");
}
} // namespace
