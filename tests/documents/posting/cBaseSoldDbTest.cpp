// The stock-and-partner posting object over a sandbox firm: account nests against the month's configuration
// records, the partner and VAT accounts of a line, the document's initialisation, taxes, the negative-markup check
// and the discount postings at the end of a document, reconciled with the server's sums of the written journal.
#include "documents/posting/cBaseSold.h"
#include "documents/posting/cbaseIes.h"
#include "documents/posting/cbaseInt.h"
#include "documents/transfers/cbaseTr.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "nomenclatures/FrmPassPers.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Accounts of the fixture.
enum : int64_t
{
    // SetUp writes the same number as codcont of ncont and as both keys of ncont1. The
    // configuration inserts then repeat it as a literal in their SQL text, so a value changed here
    // has to be changed in those strings too, or a configuration record points at an account that
    // does not exist. The symbol of each code stands in the conturi table of SetUp.
    cDed = 94426,
    cCole = 94427,
    cNeex = 94428,
    cNeexP = 944281,
    cNeexT = 944282,
    cOss = 94429,
    cFurn = 94011,
    cFurnP = 940111,
    cClient = 94111,
    cAviz = 94081,
    cAvizC = 94181,
    cMF = 94041,
    cClientMF = 94112,
    cContract = 94012,
    cDoc9 = 94013,
    cNCF = 94082,
    cNCC = 94182,
    cLinie = 94014,
    cArt6 = 97601,
    cArt7 = 96031,
    cArt10 = 97588,
    cArt11 = 96588,
    cFil2 = 94821,
    cFil3 = 94822,
    cFil6 = 94823,
    cFilSub3 = 94824,
    cTaxa = 94461,
    cTaxaC = 96351,
    cGest = 96021,
    cBanca = 95121,
    cPers = 94251,
    cViram = 95810,
    cVenit = 97071,
    cCM = 95811,
    cDiscF = 96092,
    cDiscC = 97091,
    cVenitV = 97651,
    cVenitV2 = 96651,
};
// Keys of the configuration records written by SetUp. Like the accounts, they appear a second time
// as literals in the inserts. A nest takes such a key together with a position in the record, for
// instance kind 4 with kIOPart and position 2 for the supplier's account 94011.
enum : int64_t
{
    kTVA = 97001,
    kTVAImpl = 97002,
    kIOPart = 97400,
    kIOArt = 97300,
    kIOFil = 97500,
    kIOFilSub3 = 97501,
    kTaxa = 97700,
    kArt = 97800
};

// One column of a fixture table: its position, name and type.
struct Col
{
    // Zero-based, because Tabel compares it with its loop counter. A position that no Col names
    // gets a generated numeric column F0, F1 and so on, so a test names just the columns that need
    // a type or a name of their own.
    int Pos;
    const char *Nume;
    TFieldType Tip;
};

// Base fixture: SetUp stores accounts and month records, Document makes empty header and line
// tables for a document type, Rand fills them, and Initializat builds the engine m and lets it
// read the first header row. Rows have to be in the tables before Initializat, since the flags,
// totals and collections the tests look at are made there; a row changed later needs another
// InitDocument or ResetNesturi to be noticed.
class Sold : public LunaLucru
{
public:
    // The accounts and month records go in before CopiiLuna and Constante run. Later fixtures and
    // tests that add configuration rows or change a constant repeat one or both of these calls, or
    // the SQL function that regenerates the month's configuration, before they build an engine.
    void SetUp() override
    {
        LunaLucru::SetUp();
        ScrieConstanta(conn, 97515, "ClasaChelt", "6");
        ScrieConstanta(conn, 97516, "ClasaVenit", "7");
        ScrieConstanta(conn, 97519, "SitValuta", "0");
        ScrieConstanta(conn, 97520, "TIPTVAImplicit", IntToStr(int64_t(kTVAImpl)));
        ScrieConstanta(conn, 97521, "CViramenteInterne", IntToStr(int64_t(cViram)));
        ScrieConstanta(conn, 97522, "CPartidaSimpla", IntToStr(int64_t(cCM)));
        const std::vector<std::pair<int64_t, const char *>> conturi = {
            {cDed, "4426"},     {cCole, "4427"},    {cNeex, "4428"},     {cNeexP, "4428.P"},  {cNeexT, "4428.T"},
            {cOss, "4427.OSS"}, {cFurn, "401"},     {cFurnP, "401.P"},   {cClient, "4111"},   {cAviz, "408"},
            {cAvizC, "418"},    {cMF, "404"},       {cClientMF, "4112"}, {cContract, "4012"}, {cDoc9, "4013"},
            {cNCF, "4081"},     {cNCC, "4181"},     {cLinie, "4014"},    {cArt6, "6588"},     {cArt7, "603"},
            {cArt10, "7588"},   {cArt11, "6588.1"}, {cFil2, "482"},      {cFil3, "4821"},     {cFil6, "4822"},
            {cFilSub3, "4823"}, {cTaxa, "446"},     {cTaxaC, "635"},     {cGest, "602"},      {cBanca, "5121"},
            {cPers, "425"},     {cViram, "5810"},   {cVenit, "707"},     {cCM, "5811"},       {cDiscF, "6092"},
            {cDiscC, "709"},    {cVenitV, "765"},   {cVenitV2, "665"}};
        for (const auto &[c, s] : conturi)
        {
            // The nature of the account comes from the first character of its symbol: 707 and 7588
            // are stored with tipcont 1, while 4427 and 6588 get 0.
            Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (" + IntToStr(c) + ", '" + s + "', " +
                 (s[0] == '7' ? "1" : "0") + ")");
            Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (" + IntToStr(c) + ", " +
                 IntToStr(c) + ", 2024, 1)");
        }
        // VAT: 3 deductible, 4 collected, 5 non-chargeable; an older record with other accounts
        Exec("INSERT INTO ntva (codtva, denumire, procent) VALUES (97001, 'T19', 19), (97002, 'Implicit', 19)");
        // The default code 97002 differs from 97001 in its non-chargeable account, 944282 against
        // 94428, which lets a test tell which of the two codes was used. The record that starts in
        // 2023 has account 1 in its three columns, so taking it in place of the 2024 one would
        // show at once.
        Exec("INSERT INTO ntva1 (codntva1, codtva, procent, codcontded, codcontcole, codcontneex, anstart, lunastart) "
             "VALUES (97001, 97001, 19, 94426, 94427, 94428, 2024, 1), (97003, 97001, 19, 1, 1, 1, 2023, 1), "
             "(97002, 97002, 19, 94426, 94427, 944282, 2024, 1)");
        // partner configuration: every position its own account
        Exec("INSERT INTO iopart (codiopart, den_iopart) VALUES (97400, 'Parteneri')");
        // The tests address these accounts by position: 2 is 94011, 3 is 94111, 6 and 7 are the
        // delivery-note accounts 94081 and 94181, 8 is 94041, 9 is 94013, 10 is 94112, 14 is
        // 94014, 16 is 94012, 17 is 94082 and 18 is 94182. No two positions share an account, so a
        // wrong position gives a wrong result and not a lucky one.
        Exec("INSERT INTO iopart1 (codiopart1, codiopart, contfurnizor, contclient, contfurnaviz, contclientaviz, "
             "contfurnmf, contcreditd, contdebitd, contfurnavin, contfurnleas, contncrf, contncrc, anstart, "
             "lunastart) VALUES (97400, 97400, 94011, 94111, 94081, 94181, 94041, 94013, 94112, 94014, 94012, "
             "94082, 94182, 2024, 1)");
        // article configuration: 6 plus, 7 minus, 10 and 11
        Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (97300, 'Marfa')");
        // The four accounts read by position differ from one another and from the stock account
        // 96021. The delivery-note case of type 20 relies on position 11 being 96588, and type 7
        // on position 10 being 97588.
        Exec("INSERT INTO ioart1 (codioart1, codioart, cont, contstoc, plusinventar, minusinventar, "
             "cheltprovizion, controtunjiri, anstart, lunastart) VALUES (97300, 97300, 96021, 96021, 97601, "
             "96031, 97588, 96588, 2024, 1)");
        Exec("INSERT INTO iofilial (codiofilial, den_iofilial) VALUES (97500, 'Fil'), (97501, 'Fil 3')");
        // Record 97500 has a separate account for positions 2, 3 and 6 (94821, 94822, 94823), so a
        // result shows which position was read. Record 97501 has 94824 in all three, so there a
        // result shows just whose record was read.
        Exec("INSERT INTO iofilial1 (codiofilial1, codiofilial, contdecontaref, contdecontare, contdecontcmp, "
             "anstart, lunastart) VALUES (97500, 97500, 94821, 94822, 94823, 2024, 1), (97501, 97501, 94824, "
             "94824, 94824, 2024, 1)");
        Exec("INSERT INTO iobank (codiobank, den_iobank) VALUES (97600, 'Banca')");
        Exec("INSERT INTO iobank1 (codiobank1, codiobank, cont, anstart, lunastart) VALUES (97600, 97600, 95121, "
             "2024, 1)");
        Exec("INSERT INTO iopers (codiopers, den_iopers) VALUES (97650, 'Pers')");
        Exec("INSERT INTO iopers1 (codiopers1, codiopers, contavansdecont, anstart, lunastart) VALUES (97650, "
             "97650, 94251, 2024, 1)");
        Exec("INSERT INTO ntaxe (codtaxa, den_taxa) VALUES (97700, 'Taxa')");
        // The rate starts as 2 with laceaplic 2. The tests of taxes overwrite both columns and
        // regenerate the month's taxes, so only the accounts 94461 and 96351, the latter read as
        // position 5, are relied on as they stand here.
        Exec("INSERT INTO ntaxe1 (codntaxe1, codtaxa, valoare, laceaplic, codcont, codcontchelt, anstart, "
             "lunastart) VALUES (97700, 97700, 2, 2, 94461, 96351, 2024, 1)");
        Exec("INSERT INTO ngest1 (codngest1, codgest, cheltuieli, anstart, lunastart) VALUES (97001, 1, 96021, "
             "2024, 1)");
        // subunit 2 with its VAT code and configuration, 3 a separate firm without either
        Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, codiofilial, isfirma, codtva, anstart, lunastart) "
             "VALUES (97002, 2, 97500, 0, 97001, 2024, 1), (97003, 3, 97501, 1, NULL, 2024, 1)");
        // the firm's posting constants, defined by the seed, get their accounts
        for (const auto &[simbol, cont] : std::vector<std::pair<const char *, int64_t>>{{"CIntermedCM", cCM},
                                                                                        {"CDiscOffInvoiceF", cDiscF},
                                                                                        {"CDiscOffInvoiceC", cDiscC},
                                                                                        {"CVenitValuta", cVenitV},
                                                                                        {"ArtDifNIRRosu", cVenitV2}})
            Valoare(simbol, IntToStr(cont));
        // Both calls need the rows above to be in place. A test that changes a configuration row
        // afterwards calls CopiiLuna or the configuration function again, and one that changes a
        // constant calls Constante or marks that constant's object with Virgina.
        CopiiLuna();
        Constante();
        // Set after Constante here, and set again after each later call of Constante in these
        // tests. With it off, building an engine shows a message for a reported constant that is
        // missing, which would stop a test that expects no modal form.
        k->QuietMode = true;
        // The desktop flag is global, so its value is kept and TearDown puts it back. The next two
        // flags are global as well: TearDown sets MsgDlgUnattended to true again, because the
        // modal forms that the harness answers are wanted only while these tests run.
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        MsgDlgUnattended = false;
        SafeMODE_JurnRefac = false;
    }
    // The engine is released before the cursors it was built on, and the module before the list of
    // loose tables. Tables made while modul exists are owned by it, the others by tabele. The base
    // teardown comes last because conn and k belong to it.
    void TearDown() override
    {
        m.reset();
        c.reset();
        modul.reset();
        tabele.clear();
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        LunaLucru::TearDown();
    }

    // Changes the stored text of a constant that const1 already defines. For an unknown symbol the
    // subquery gives null and no row changes, so constants not defined there are written with
    // ScrieConstanta. The new text reaches an engine once the constant is read again, through
    // Constante or Virgina.
    void Valoare(const String &Simbol, const String &v)
    {
        Exec("UPDATE constval SET valoare = '" + v +
             "' WHERE codconstluna = (SELECT codconst1 FROM const1 WHERE "
             "simbol = '" +
             Simbol + "')");
    }
    // A memory table of n columns, numbers unless named otherwise.
    TMemTable *Tabel(int n, std::initializer_list<Col> coloane = {}, const char *Nume = nullptr)
    {
        // The table belongs to the module when there is one and to tabele otherwise, so callers
        // keep a plain pointer and do not delete it. Tables made in a loop over cases stay alive
        // until TearDown, and an earlier case's cursors do not dangle while the next case is
        // built.
        auto *t = new TMemTable(modul ? modul.get() : nullptr);
        if (!modul)
            tabele.emplace_back(t);
        // A name matters when the engine gets a module and no cursors, as in the negative-markup
        // test: there the header and the lines are known just by the names IntrTable and Intrari1.
        if (Nume)
            t->SetName(Nume);
        // Builds the fields in position order, because the engine and Rand use field numbers.
        // Tabel(5, {{0, "CodIntr1", ftFloat}}) gives CodIntr1, F1, F2, F3 and F4. A Col whose
        // position is n or more is dropped without notice, so n has to cover the highest position
        // a test fills.
        for (int i = 0; i < n; ++i)
        {
            const Col *gasit = nullptr;
            for (const Col &c0 : coloane)
                if (c0.Pos == i)
                    gasit = &c0;
            // Only text fields take a size; 100 characters is enough for the notes and names
            // written here, and other types are added with size 0.
            if (gasit)
                t->FieldDefs().Add(gasit->Nume, gasit->Tip, gasit->Tip == ftString ? 100 : 0);
            else
                t->FieldDefs().Add("F" + IntToStr(int64_t(i)), ftFloat);
        }
        t->CreateDataSet();
        return t;
    }
    // Appends one row by field position. Fields that are not listed stay null, and when a position
    // is listed twice the later value wins. The table is left on the new row, which is why a
    // following Edit changes that row and why the callers use First before the engine reads the
    // header.
    static void Rand(TDataSet *t, std::initializer_list<std::pair<int, Variant>> valori)
    {
        t->Append();
        for (const auto &[p, v] : valori)
            t->Fields(p)->SetValue(v);
        t->Post();
    }
    // A document header and its lines (line kind a text).
    void Document(int TipDoc)
    {
        // All three cursor sets are made whatever the type, and they share one header, one line
        // table and one partner record. A test can fill antet and linii without knowing which set
        // Cursori will hand to the engine. Each call replaces the previous sets, so the journal
        // tables must be bound with Leaga afterwards.
        c = std::make_unique<TRefacIntrCursors>(true);
        ci = std::make_unique<TRefacInterneCursors>(true);
        ce = std::make_unique<TRefacIesCursors>(true);
        for (TRefacJurnCursors *r :
             {static_cast<TRefacJurnCursors *>(c.get()), static_cast<TRefacJurnCursors *>(ci.get()),
              static_cast<TRefacJurnCursors *>(ce.get())})
            r->TipDoc = TipDoc;
        // The meaning of a position depends on the family of the document. The journal's subunit,
        // for example, is read at 30 for an input, at 19 for a transfer and at 34 for an output,
        // and the VAT regime at 31 for an input and 33 for an output. A row written with another
        // family's positions gives a different document without any error.
        antet = Tabel(125, {{16, "Obs", ftString}, {18, "ObsT", ftString}, {21, "ObsI", ftString}});
        linii = Tabel(90, {{3, "TipLinie", ftString}, {59, "Denobiect", ftString}});
        // One row of this table is the partner's accounting record of the document. Left empty,
        // its columns 4 and 11 count as equal, and this sends an output invoice to partner
        // position 10, account 4112, in most of the tests below.
        ioPart = Tabel(
            40,
            {{36, "SufixF", ftString}, {37, "SufixC", ftString}, {38, "SufixTF", ftString}, {39, "SufixTC", ftString}});
        c->Intrari = ci->Transf = ce->Iesiri = antet;
        c->Intrari1 = ci->Transf1 = ce->Iesiri1 = linii;
        c->DVI1 = linii;
        c->IOPartDoc = ce->IOPartDoc = ioPart;
    }
    // Picks the cursor set by document type: 12 and 13 are the internal ones, 14 and above except
    // 17 and 18 the output ones, and the rest, 17 and 18 included, the input ones. The type is
    // read from c, which is enough because Document gives the same type to all three.
    TRefacJurnCursors *Cursori() const
    {
        if (c->TipDoc == 12 || c->TipDoc == 13)
            return ci.get();
        if (c->TipDoc >= 14 && c->TipDoc != 17 && c->TipDoc != 18)
            return ce.get();
        return c.get();
    }
    // Builds an engine without reading a document, so the messages about missing constants appear
    // during this call. The tests pass 0 for an input engine, 1 for an output one and 2 for
    // transfers. The previous engine is destroyed, and pointers into it such as nests are no
    // longer valid.
    TToolsSold *Motor(int32_t IOConst = 0)
    {
        m = std::make_unique<TToolsSold>(IOConst, nullptr, Cursori(), k.get());
        return m.get();
    }
    // Builds the engine and reads the first header row into it. The stop answer of InitDocument
    // goes to stop_ and is not acted on, so a test can still inspect the engine's state for a
    // document that would not be posted. It is also called with an empty header when only
    // configuration is being tested.
    TToolsSold *Initializat(int32_t IOConst = 0)
    {
        Motor(IOConst);
        antet->First();
        bool stop = false;
        m->InitDocument(stop);
        stop_ = stop;
        return m.get();
    }
    // The text of the one message Action shows (answered with OK); empty when none is shown.
    std::vector<String> Mesaje(const std::function<void()> &Action, int n)
    {
        // The answers are queued before Action runs, because a modal form blocks the call until it
        // is closed. The captions are returned in the order in which the forms opened, so a test
        // can take the cause from the first and the refusal from the second.
        std::vector<String> shown;
        for (int i = 0; i < n; ++i)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    // The cast is to a reference and throws when the form is not a message form,
                    // so an unexpected dialog does not pass as a message.
                    auto &mf = dynamic_cast<TMessageForm &>(f);
                    shown.push_back(mf.MsgLAbel->Caption());
                    h.Click(mf.BtnOk);
                });
        Action();
        // A queued answer that was not used means that fewer than n messages came up. The failure
        // is recorded here but the captions are still returned, so callers check the size before
        // they index the vector.
        EXPECT_EQ(h.PendingExpectations(), 0) << "fewer messages than expected";
        return shown;
    }
    // Results are compared as text so that the server's own NUMERIC arithmetic and scale are what
    // is checked, as in "-10.06"; a conversion to double could hide a difference in the last
    // decimal.
    std::string Val(const String &sql) { return Scalar(conn, sql).toStdString(); }

    bool oldDesk_ = false, stop_ = false;
    Harness h;
    std::unique_ptr<TQlvDBModule> modul;
    // Owner of the tables made without a module. antet, linii, ioPart and the table pointers of
    // the derived fixtures point into this list or into the module, and they are valid until
    // TearDown.
    std::vector<std::unique_ptr<TMemTable>> tabele;
    std::unique_ptr<TRefacIntrCursors> c;
    std::unique_ptr<TRefacInterneCursors> ci;
    std::unique_ptr<TRefacIesCursors> ce;
    TMemTable *antet = nullptr, *linii = nullptr, *ioPart = nullptr;
    std::unique_ptr<TToolsSold> m;
};

// ---- nests ----

TEST_F(Sold, EachAccountKindResolvesFromTheMonthsRecord)
{
    // The document has no rows. The nests below need only the month's configuration, so one engine
    // serves the whole table of cases.
    Document(1);
    Initializat();
    struct Caz
    {
        const char *nume;
        int32_t tip;
        int64_t cod;
        int32_t index;
        const char *sufix;
        int64_t cont;
    };
    // A nest of kind 1 takes the code of the constant and not its value; the account 95811 is then
    // read from the constant itself.
    const int64_t constCM = m->K_CIntermedCM->AsCode();
    const Caz cazuri[] = {
        {"1 a constant's value", 1, constCM, 0, "", cCM},
        {"2 deductible VAT", 2, kTVA, 3, "", cDed},
        {"2 collected VAT", 2, kTVA, 4, "", cCole},
        {"2 non-chargeable VAT", 2, kTVA, 5, "", cNeex},
        {"-2 as 2", -2, kTVA, 5, "", cNeex},
        {"3 article record 6", 3, kIOArt, 6, "", cArt6},
        {"3 article record 7", 3, kIOArt, 7, "", cArt7},
        {"3 article record 10", 3, kIOArt, 10, "", cArt10},
        {"3 article record 11", 3, kIOArt, 11, "", cArt11},
        {"4 partner record 2", 4, kIOPart, 2, "", cFurn},
        {"4 partner record 18", 4, kIOPart, 18, "", cNCC},
        {"4 with a suffix: the analytic account", 4, kIOPart, 2, ".P", cFurnP},
        {"5 person record", 5, 97650, 2, "", cPers},
        {"6 bank record", 6, 97600, 2, "", cBanca},
        {"7 subsidiary record 3", 7, kIOFil, 3, "", cFil3},
        {"7 subsidiary record 6", 7, kIOFil, 6, "", cFil6},
        {"8 the code itself", 8, cVenit, 0, "", cVenit},
        {"9 tax record 5", 9, kTaxa, 5, "", cTaxaC},
        {"10 management unit column 3", 10, 1, 3, "", cGest},
        {"a configuration without a record", 4, 97499, 2, "", 0},
    };
    // Each round points the same nest at another source. The suffix case starts from position 2,
    // account 401, and looks up the symbol 401.P, which is 940111. The last case names a partner
    // record that does not exist and expects account 0, so a caller has to treat 0 as no account.
    for (const Caz &z : cazuri)
    {
        // SetNest has to drop the account found in the round before, otherwise GetNest_Div would
        // go on returning the first case's account.
        m->FNest_Div->SetNest(0, 0, 0, z.tip, z.cod, z.index, z.sufix);
        EXPECT_EQ(m->GetNest_Div()->Cont(), z.cont) << z.nume;
    }
}

// Two stores lie between constval and the account of a nest: the constant object, refreshed
// through Virgina, and the nest, emptied by ResetNesturi. After the first step alone the nest
// still gives 97651, and after the second it gives 96651. A change of constants in the middle of a
// document is therefore not seen by nests already resolved.
TEST_F(Sold, ConstantNestTakesItsConstantAgainAfterTheReset)
{
    Document(1);
    Initializat();
    EXPECT_EQ(m->GetNest_VenitValuta()->Cont(), cVenitV);
    EXPECT_EQ(m->GetNest_VenitValuta()->Cell.TipBaza, 1);
    EXPECT_EQ(m->GetNest_VenitValuta()->Cell.CodBaza, m->K_CVenitValuta->AsCode());
    Valoare("CVenitValuta", IntToStr(int64_t(cVenitV2)));
    m->K_CVenitValuta->Virgina = true; // the constant read again
    EXPECT_EQ(m->GetNest_VenitValuta()->Cont(), cVenitV) << "resolved once per document";
    m->ResetNesturi();
    EXPECT_EQ(m->GetNest_VenitValuta()->Cont(), cVenitV2);
}

// Renaming the two symbols makes their lookup fail while the rest of the configuration stays
// whole. Building the engine then shows one message, which names ContDifNIR; the absence of
// CVanzMifix passes without a word.
TEST_F(Sold, OnlyAReportedConstantThatIsMissingShowsItsMessage)
{
    Exec("UPDATE const1 SET simbol = simbol || '_X' WHERE simbol IN ('ContDifNIR', 'CVanzMifix')");
    k->QuietMode = false;
    Document(1);
    const std::vector<String> s = Mesaje([&] { Motor(); }, 1);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0].contains("ContDifNIR")) << s[0].toStdString();
    EXPECT_FALSE(s[0].contains("CVanzMifix"));
}

// Subunit 2 has the VAT code 97001, whose position 5 is 94428. Subunit 3 has none, so the default
// code 97002 is used and the same position gives 944282. The position stays 5 in both rounds, only
// the code differs.
TEST_F(Sold, DefaultNonChargeableVatUsesTheDefaultCodeOnlyWithoutTheSubunitsOwn)
{
    Document(1);
    Initializat();
    for (auto [sub, cont] : {std::pair<int64_t, int64_t>{2, cNeex}, {3, cNeexT}})
    {
        // The subunit and its VAT code are set by hand in place of another InitDocument.
        // ResetNesturi has to follow, because the nest resolved in the first round would otherwise
        // be returned for the second subunit as well.
        m->SubunitateJurnal = sub;
        m->CodTVASubunit = k->GetCodTVAFilial(sub);
        m->ResetNesturi();
        EXPECT_EQ(m->GetNest_TVANeex_K()->Cont(), cont) << "subunit " << sub;
        EXPECT_EQ(m->GetNest_TVANeex_K()->Cell.Index, 5);
    }
}

// Types 10 and 8 choose no family of their own. A new engine then starts as dkIntrari with the
// date in column 7, while an engine already on dkIesiri stays there with the date in column 8.
TEST_F(Sold, TypesOfNoFamilyKeepTheFamilyAndRefillItsColumnMap)
{
    Document(10);
    Initializat();
    EXPECT_EQ(m->Kind, dkIntrari) << "a new engine's family";
    EXPECT_EQ(m->iDataDoc, 7);
    Document(19);
    Initializat(1);
    ASSERT_EQ(m->Kind, dkIesiri);
    // The column is spoilt with -5 on purpose. Finding 8 again after SetDocKind proves that the
    // map was filled anew and not merely left alone because the family did not change.
    m->iDataDoc = -5;
    m->TipDoc = 8;
    m->SetDocKind();
    EXPECT_EQ(m->Kind, dkIesiri);
    EXPECT_EQ(m->iDataDoc, 8) << "the map of the kept family is filled again";
    EXPECT_EQ(m->iValDiscPret, 0) << "kept outside cash-register reports";
}

// ---- partner accounts ----

TEST_F(Sold, MakePartByDocumentTypeAndFamily)
{
    // One row per rule of MakePart. The expected cell is given in three parts, kind, code and
    // position, besides the account, because two rules could reach the same account by different
    // routes.
    struct Caz
    {
        const char *nume;
        int tipDoc;
        std::function<void(Sold &)> pregatire; // rows and fields before MakePart
        int32_t tip;
        int64_t cod;
        int32_t index;
        int64_t cont;
    };
    // Returns an action that changes one column of the header's current row. It runs after
    // Initializat, so it tests what MakePart reads from the row itself; what InitDocument has
    // already copied stays as it was unless InitDocument is called again.
    auto antetCol = [](int col, double v)
    {
        return [col, v](Sold &s)
        {
            s.antet->Edit();
            s.antet->Fields(col)->SetAsFloat(v);
            s.antet->Post();
        };
    };
    // The same for the line table, which stands on its only row at that moment.
    auto linieCol = [](int col, double v)
    {
        return [col, v](Sold &s)
        {
            s.linii->Edit();
            s.linii->Fields(col)->SetAsFloat(v);
            s.linii->Post();
        };
    };
    auto nimic = [](Sold &) {};
    const Caz cazuri[] = {
        {"20 with column 59 = 1: goods on delivery notes of the article", 20, antetCol(59, 1), 3, kIOArt, 11, cArt11},
        {"20 without column 59: the partner's delivery-note account", 20, nimic, 4, kIOPart, 7, cAvizC},
        {"2: the supplier's delivery-note account", 2, nimic, 4, kIOPart, 6, cAviz},
        {"6 partner a separate firm: the journal subunit's settlement", 6,
         [](Sold &s)
         {
             // Column 20 holds the partner's subunit and column 30 the document's. Subunit 3 is a
             // separate firm, so the settlement comes from position 6 of subunit 2's record,
             // 94823. In the next case both columns hold 2, which is not a separate firm, and
             // position 2 gives 94821.
             s.antet->Edit();
             s.antet->Fields(20)->SetAsFloat(3);
             s.antet->Fields(30)->SetAsFloat(2);
             s.antet->Post();
         },
         7, kIOFil, 6, cFil6},
        {"6 neither a separate firm: position 2", 6,
         [](Sold &s)
         {
             s.antet->Edit();
             s.antet->Fields(20)->SetAsFloat(2);
             s.antet->Fields(30)->SetAsFloat(2);
             s.antet->Post();
         },
         7, kIOFil, 2, cFil2},
        {"23 journal subunit a separate firm: position 6 of the partner's", 23,
         [](Sold &s)
         {
             // A type 23 document keeps the same pair in columns 25 and 34. Here the journal's
             // subunit 3 is the separate firm, and the record used is that of the partner's
             // subunit 2.
             s.antet->Edit();
             s.antet->Fields(25)->SetAsFloat(2);
             s.antet->Fields(34)->SetAsFloat(3);
             s.antet->Post();
         },
         7, kIOFil, 6, cFil6},
        {"7: the article's diverse account", 7, nimic, 3, kIOArt, 10, cArt10},
        {"13: the line's account", 13, linieCol(10, double(cVenit)), 8, cVenit, 0, cVenit},
        {"14 with the line's account", 14, linieCol(12, double(cVenit)), 8, cVenit, 0, cVenit},
        {"14 without an expense type: article position 7", 14, nimic, 3, kIOArt, 7, cArt7},
        {"14 with an expense type", 14, [](Sold &s) { s.m->CTipChelt = cGest; }, 8, cGest, 0, cGest},
        {"15 without an expense type: article position 6", 15, nimic, 3, kIOArt, 6, cArt6},
        {"1: the supplier", 1, nimic, 4, kIOPart, 2, cFurn},
        {"4: position 9", 4, nimic, 4, kIOPart, 9, cDoc9},
        {"1 contract invoice", 1, [](Sold &s) { s.m->FacturaContract = true; }, 4, kIOPart, 16, cContract},
        {"9 fixed-asset stock line", 9,
         [](Sold &s)
         {
             // Column 25 alone does not decide. With the line kind tlStoc the partner moves to
             // position 8, 94041; with the same flag on a service line, in the next case, it stays
             // at position 2, 94011.
             s.m->TipLinie = tlStoc;
             s.linii->Edit();
             s.linii->Fields(25)->SetAsFloat(1);
             s.linii->Post();
         },
         4, kIOPart, 8, cMF},
        {"9 fixed-asset flag on a service line", 9,
         [](Sold &s)
         {
             s.m->TipLinie = tlServiciu;
             s.linii->Edit();
             s.linii->Fields(25)->SetAsFloat(1);
             s.linii->Post();
         },
         4, kIOPart, 2, cFurn},
        {"19 partner columns 4 and 11 differ: the client", 19,
         [](Sold &s)
         {
             // Both columns are empty in the default row and so count as equal, which selects
             // position 10. Setting column 4 makes them differ, and the client's position 3 is
             // used.
             s.ioPart->Edit();
             s.ioPart->Fields(4)->SetAsFloat(1);
             s.ioPart->Post();
         },
         4, kIOPart, 3, cClient},
        {"19 partner columns 4 and 11 equal: position 10", 19, nimic, 4, kIOPart, 10, cClientMF},
        {"1 line account 51 without InregContFurn", 1, linieCol(51, 14), 4, kIOPart, 14, cLinie},
        {"19 line account 62 without InregContClient", 19, linieCol(62, 17), 4, kIOPart, 17, cNCF},
        {"1 line column 62 is not an input's", 1, linieCol(62, 17), 4, kIOPart, 2, cFurn},
    };
    for (const Caz &z : cazuri)
    {
        Document(z.tipDoc);
        // Both subunit positions are filled, 30 for the inputs and 34 for the outputs, so that one
        // row serves whichever family the case belongs to.
        Rand(antet, {{0, 5001}, {30, 2}, {34, 2}});
        Rand(linii, {{0, 6001}, {3, "="}});
        Rand(ioPart, {{2, double(kIOPart)}});
        Initializat(z.tipDoc >= 14 ? 1 : 0);
        // MakePart is called on its own, without the walk over the lines, so the partner's
        // configuration, the partner and the article's type have to be set by hand. They are set
        // before pregatire, which lets a case change them.
        m->CIOPart = kIOPart;
        m->CodPart = 1;
        m->Valori.ValDest.TipIOArt = kIOArt;
        z.pregatire(*this);
        // For types 6 and 23 the settlement depends on subunits that InitDocument takes from the
        // header, and pregatire has changed them since the first reading. Without this second call
        // the cases would be judged on the default row.
        if (z.tipDoc == 6 || z.tipDoc == 23)
        {
            bool stop = false;
            m->InitDocument(stop);
        }
        m->MakePart();
        TContNestObj *p = m->GetNest_IOPart();
        EXPECT_EQ(p->Cell.Tip, z.tip) << z.nume;
        EXPECT_EQ(p->Cell.Cod, z.cod) << z.nume;
        EXPECT_EQ(p->Cell.Index, z.index) << z.nume;
        EXPECT_EQ(p->Cont(), z.cont) << z.nume;
        // Valori.IndexContIOPart is checked only where the partner's own record supplies the
        // account; for the article, settlement and direct accounts no expectation is stated.
        if (z.tip == 4)
        {
            EXPECT_EQ(m->Valori.IndexContIOPart, z.index) << z.nume;
        }
        if (z.tipDoc == 6 || z.tipDoc == 23)
        {
            EXPECT_EQ(p->Cell.Nume.Get(), "Cont decontare intre subunitati") << z.nume;
        }
    }
}

// With InregContFurn set to 1 the line's account does not replace the partner's. The partner stays
// on position 2, 401, and the line's position 14, 4014, goes to a nest of its own, while
// IndexContIOPart records 14. Without the constant the table above expects the partner itself to
// move to position 14.
TEST_F(Sold, LineAccountIsRecordedBesideThePartnersWithItsConstant)
{
    Valoare("InregContFurn", "1");
    Document(1);
    Rand(antet, {{0, 5001}, {30, 2}});
    Rand(linii, {{0, 6001}, {3, "="}, {51, 14}});
    Initializat();
    m->CIOPart = kIOPart;
    m->CodPart = 1;
    m->MakePart();
    EXPECT_EQ(m->GetNest_IOPart()->Cont(), cFurn);
    EXPECT_EQ(m->GetNest_IOPartLine()->Cont(), cLinie);
    EXPECT_EQ(m->Valori.IndexContIOPart, 14);
}

// ArtDifNIRRosu is given the value of CPartidaSimpla, 95811. The input engine, kind 0, then
// empties the correction nest during MakePart, and the output engine, kind 1, keeps it.
TEST_F(Sold, CorrectionAccountEqualToTheSingleEntryOneIsNoneForTheInputEngineOnly)
{
    Valoare("ArtDifNIRRosu", IntToStr(int64_t(cCM)));
    for (int32_t io : {0, 1})
    {
        Document(1);
        Rand(antet, {{0, 5001}, {30, 2}});
        Rand(linii, {{0, 6001}, {3, "="}});
        Initializat(io);
        m->CIOPart = kIOPart;
        m->CodPart = 1;
        // Resolves the nest first, so that a Virgin state found afterwards can only come from
        // MakePart.
        ASSERT_FALSE(m->GetNest_DifNIRRosu()->Virgin);
        m->MakePart();
        // Reads the member directly. GetNest_DifNIRRosu would resolve the nest again and the
        // emptied state would be lost.
        EXPECT_EQ(m->FNest_DifNIRRosu->Virgin, io == 0) << "engine " << io;
    }
}

// ---- VAT accounts ----

TEST_F(Sold, VatNestsOfALineAndOfTheDefaults)
{
    // The columns after the switches are the five accounts expected: deductible, collected, the
    // one behind the deductible, non-chargeable and non-chargeable of the partner.
    struct Caz
    {
        const char *nume;
        bool incasare;
        int32_t oss;
        bool linie;
        int64_t ded, cole, dedDed, neex, neexP;
    };
    const Caz cazuri[] = {
        {"line, normal", false, 0, true, cDed, cCole, cDed, cNeexT, cNeexP},
        {"line, on collection: both on the non-chargeable account", true, 0, true, cNeexT, cNeexT, cDed, cNeexT,
         cNeexP},
        {"line, OSS sale: collected on the OSS account", false, 1, true, cDed, cOss, cDed, cNeexT, cNeexP},
        {"defaults, normal", false, 0, false, cDed, cCole, cDed, cNeex, cNeexP},
        {"defaults, on collection", true, 0, false, cNeexT, cNeexT, cDed, cNeexT, cNeexP},
    };
    // On collection both VAT sides move to 4428.T while the nest behind the deductible one stays
    // on 4426, so the real account is still known when the VAT falls due. An OSS sale changes only
    // the collected side, to the account named in the header. The last two rows show the defaults,
    // where the non-chargeable account is the plain 4428 unless the VAT is on collection.
    for (const Caz &z : cazuri)
    {
        Document(1);
        Rand(antet, {{0, 5001}, {30, 3}});
        Initializat();
        m->CodTVASubunit = kTVA;
        // InitDocument ran for subunit 3, which has no VAT code. Nests resolved from that state
        // have to be dropped after CodTVASubunit is set to 97001.
        m->ResetNesturi();
        m->TVAIncasare = z.incasare;
        m->CodTVAOSS = z.oss;
        m->CodContTVAOss = int32_t(cOss);
        // The suffixes turn 4428 into the analytic accounts: .T gives 944282 and .P gives 944281.
        // They work because SetUp stored accounts with exactly these symbols.
        m->SufixIOPartTVA = z.incasare ? ".T" : "";
        m->SufixIOPart = ".P";
        m->Valori.CodTVA = kTVA;
        m->Valori.CodArt = kArt;
        m->Valori.ValDest.SufixTVANeex.Set(".T");
        // The argument 3 marks nests that come from a line, and it can be read back as IndexBaza
        // of the deductible nest. The defaults take no marker, which is why the check at the end
        // is limited to lines.
        if (z.linie)
            m->Nest_TVA_Din_Linie(3);
        else
            m->Nest_TVA_Din_Constante();
        EXPECT_EQ(m->GetNest_TVADed()->Cont(), z.ded) << z.nume;
        EXPECT_EQ(m->GetNest_TVACole()->Cont(), z.cole) << z.nume;
        EXPECT_EQ(m->GetNest_TVADedDed()->Cont(), z.dedDed) << z.nume;
        EXPECT_EQ(m->GetNest_TVANeex()->Cont(), z.neex) << z.nume;
        EXPECT_EQ(m->GetNest_TVANeexP()->Cont(), z.neexP) << z.nume;
        if (z.incasare && z.linie)
        {
            EXPECT_EQ(m->FNest_TVADed->Cell.IndexBaza, 3) << "the line's marker stays with the entry";
        }
    }
}

// Regime 1 in the header does not make the document reverse-charged, yet a line may still be:
// value 3 in column 57 makes it so and value 1 does not. TaxareInversaLinie answers for the
// current row of the line table, so the test has to move through the lines itself.
TEST_F(Sold, ReverseChargeOfAnInputLineByColumn57)
{
    Document(1);
    Rand(antet, {{0, 5001}, {30, 2}, {31, 1}});
    Rand(linii, {{0, 6001}, {3, "="}, {57, 3}});
    Rand(linii, {{0, 6002}, {3, "="}, {57, 1}});
    Initializat();
    EXPECT_FALSE(m->TaxareInversaDoc);
    linii->First();
    EXPECT_TRUE(m->TaxareInversaLinie());
    linii->Next();
    EXPECT_FALSE(m->TaxareInversaLinie());
}

// The link table holds the single key 7. A question for 8 is answered with no, but a question for
// 0 is answered with yes although no such row exists, so a positive answer proves a link only when
// the key is not 0.
TEST_F(Sold, LinkLookupAnswersForAKeyOfZeroAsTheLookupDoes)
{
    Document(1);
    // Bound after Document, which makes new cursors without a link table, and before the engine is
    // built.
    c->IntrLink = Tabel(5, {{0, "CodIntr1", ftFloat}});
    Rand(c->IntrLink, {{0, 7}});
    Rand(antet, {{0, 5001}, {30, 2}});
    Initializat();
    EXPECT_TRUE(m->ExistaLink(7));
    EXPECT_FALSE(m->ExistaLink(8));
    EXPECT_TRUE(m->ExistaLink(0)) << "an absent key reads as 0";
}

// ---- the document ----

TEST_F(Sold, InitDocumentReadsTheHeaderIntoTheFlags)
{
    // Each case lists only the header values it changes and brings its own check, since the flags
    // it looks at differ in kind.
    struct Caz
    {
        const char *nume;
        int tipDoc;
        std::initializer_list<std::pair<int, Variant>> antet;
        std::function<void(Sold &)> verifica;
    };
    // An input header has its regime in column 31, its currency in 32 and its rate in 33; an
    // output header has the regime in 33. The same column 33 therefore means a rate of 4.97 in one
    // case and regime 3 in another, and each case has to use the positions of its own type.
    const Caz cazuri[] = {
        {"2 with VAT regime 2 is not reverse-charged",
         2,
         {{31, 2}},
         [](Sold &s) { EXPECT_FALSE(s.m->TaxareInversaDoc); }},
        {"1 with VAT regime 2 is", 1, {{31, 2}}, [](Sold &s) { EXPECT_TRUE(s.m->TaxareInversaDoc); }},
        {"1 with regime 8 and transaction 2 is",
         1,
         {{31, 8}, {36, 2}},
         [](Sold &s) { EXPECT_TRUE(s.m->TaxareInversaDoc); }},
        {"1 with regime 8 and transaction 1 is not",
         1,
         {{31, 8}, {36, 1}},
         [](Sold &s) { EXPECT_FALSE(s.m->TaxareInversaDoc); }},
        {"20 with regime 3 is not", 20, {{33, 3}, {34, 2}}, [](Sold &s) { EXPECT_FALSE(s.m->TaxareInversaDoc); }},
        {"19 with regime 3 is", 19, {{33, 3}, {34, 2}}, [](Sold &s) { EXPECT_TRUE(s.m->TaxareInversaDoc); }},
        {"14 with invoice kind 1 lowers taxes",
         14,
         {{30, 1}, {34, 2}},
         [](Sold &s) { EXPECT_TRUE(s.m->TaxeDiminuari); }},
        {"a currency rate of 0 posts at 1", 1, {{32, 2}, {33, 0}}, [](Sold &s) { EXPECT_DOUBLE_EQ(s.m->CursDoc, 1); }},
        {"a currency rate is kept", 1, {{32, 2}, {33, 4.97}}, [](Sold &s) { EXPECT_DOUBLE_EQ(s.m->CursDoc, 4.97); }},
        {"pro-rata 30", 1, {{31, 4}, {49, 30}}, [](Sold &s) { EXPECT_DOUBLE_EQ(s.m->KProRata, 0.7); }},
        {"OSS sale",
         19,
         {{33, 10}, {34, 2}, {94, 5}, {95, 20}, {120, double(cOss)}},
         [](Sold &s)
         {
             EXPECT_EQ(s.m->CodTVAOSS, 5);
             EXPECT_EQ(s.m->CodContTVAOss, cOss);
         }},
        {"price change with column 22 = 5",
         13,
         {{19, 2}, {22, 5}},
         [](Sold &s)
         {
             // The note is built from a fixed beginning and a part chosen by column 22; the price
             // change without that column gives the other ending. The exact text is compared
             // because it is written into the journal's remarks.
             EXPECT_TRUE(s.m->ReevalAchiz);
             EXPECT_EQ(s.m->ObservatiiJurnal, "Modif.pret;/PUI+PUA a.i.dif=0;");
         }},
        {"price change without a kind",
         13,
         {{19, 2}},
         [](Sold &s) { EXPECT_EQ(s.m->ObservatiiJurnal, "Modif.pret;/Reeval PUI;"); }},
        {"a partner accounting record's suffixes go to the partner's and its VAT's accounts",
         1,
         {},
         [](Sold &s)
         {
             // A type 1 document takes the suffixes from columns 36 and 38 of the partner's
             // record, .F and .TF. Columns 37 and 39 hold .C and .TC, so a mix-up between the
             // supplier's and the client's side would show.
             EXPECT_EQ(s.m->SufixIOPart, ".F");
             EXPECT_EQ(s.m->SufixIOPartTVA, ".TF");
         }},
    };
    // The pro-rata case traces as follows: 30 in column 49 leaves (100 - 30) / 100 = 0.7 in
    // KProRata. A rate of 0 on a document in currency becomes 1, so that its values are not
    // multiplied away.
    for (const Caz &z : cazuri)
    {
        Document(z.tipDoc);
        // the partner's accounting record, with its suppliers' suffixes
        Rand(ioPart, {{2, double(kIOPart)}, {36, ".F"}, {37, ".C"}, {38, ".TF"}, {39, ".TC"}});
        Rand(antet, {{0, 5001}, {30, 2}});
        // The case's values are written over the defaults before Initializat, since the checks
        // read what InitDocument has copied into the engine.
        antet->Edit();
        for (const auto &[p, v] : z.antet)
            antet->Fields(p)->SetValue(v);
        antet->Post();
        Initializat(z.tipDoc >= 14 ? 1 : 0);
        SCOPED_TRACE(z.nume);
        z.verifica(*this);
    }
}

// The header says operated, column 4 being 1, in both rounds. The engine also looks at column 12
// of the receipts: with 1 and 1 the document counts as operated, with 1 and 0 it does not, so a
// single open receipt holds back the whole transfer.
TEST_F(Sold, TransferWithOneReceiptNotOperatedIsNotOperated)
{
    for (int operat : {1, 0})
    {
        Document(12);
        ci->Nir = Tabel(16, {{0, "CodNIR", ftFloat}, {12, "Operat", ftFloat}});
        Rand(ci->Nir, {{0, 1}, {12, 1}});
        Rand(ci->Nir, {{0, 2}, {12, double(operat)}});
        Rand(antet, {{0, 5001}, {2, 0}, {4, 1}, {19, 2}});
        Initializat(2);
        EXPECT_EQ(m->EsteOperat, operat == 1);
    }
}

// The rows get the codes 100 to 105 and the accounts 900 to 905. Kinds other than "=" are attached
// to the last "=" row above them: 101 receives 902 and 903, and 104 receives 905. Row 100 comes
// before the first main line and is attached to nothing.
TEST_F(Sold, CustomsLinesCarryTheTaxesThatFollowThem)
{
    Document(5);
    c->DVI = Tabel(20);
    Rand(c->DVI, {{0, 1}});
    Rand(antet, {{0, 5001}, {30, 2}});
    const char *kinds[] = {"X", "=", "X", "A", "=", "C"}; // a tax before the first main line belongs to none
    for (int i = 0; i < 6; ++i)
        Rand(linii, {{0, 100 + i}, {3, kinds[i]}, {21, 10.0 * i}, {14, 900 + i}});
    Initializat();
    std::map<int64_t, std::vector<int64_t>> taxe;
    // DVIColl keeps a record for each of the six rows, tax rows included, and only the main lines
    // have entries in Taxe. Reading taxe[100] and the others afterwards creates empty lists, which
    // is what the last check wants to find.
    for (int i = 0; i < m->DVIColl.Count(); ++i)
    {
        auto *r = static_cast<TDVILinieRec *>(m->DVIColl.Get(i));
        for (int j = 0; j < r->Taxe.Count(); ++j)
            taxe[r->Cod].push_back(static_cast<TTaxaDVIRec *>(r->Taxe.Get(j))->Cont);
    }
    EXPECT_EQ(m->DVIColl.Count(), 6);
    EXPECT_EQ(taxe[101], (std::vector<int64_t>{902, 903})) << "A gets T1 and T2, in document order";
    EXPECT_EQ(taxe[104], (std::vector<int64_t>{905})) << "B gets T3";
    EXPECT_TRUE(taxe[100].empty() && taxe[102].empty() && taxe[103].empty() && taxe[105].empty());

    // the next import a rebuild prepares with the same engine: the tax before the first one's first main line
    // goes to none of its lines either
    antet->Edit();
    antet->Fields(0)->SetValue(5002);
    antet->Post();
    // The rows are deleted from the same table because the engine is still bound to it. The second
    // InitDocument has to start from an empty DVIColl: one record must remain, without the taxes
    // of the document before.
    while (!linii->IsEmpty())
        linii->Delete();
    Rand(linii, {{0, 200}, {3, "="}, {21, 10.0}, {14, 910}});
    bool stop = false;
    m->InitDocument(stop);
    ASSERT_EQ(m->DVIColl.Count(), 1);
    EXPECT_EQ(static_cast<TDVILinieRec *>(m->DVIColl.Get(0))->Taxe.Count(), 0);
}

// Subunit 3 is marked as having no accounting. InitDocument answers with stop for it, but only
// after the subunit, the document's code and the remark have been filled, so code that runs after
// a stop can still name the document. The remark is the header's text with a semicolon added.
TEST_F(Sold, SubunitWithoutAccountingStopsAfterTheStateIsSet)
{
    Exec("UPDATE nsubunit1 SET faraconta = 1 WHERE codsubunit = 3");
    for (int sub : {2, 3})
    {
        Document(1);
        Rand(antet, {{0, 5001}, {6, 42}, {16, "Obs"}, {30, double(sub)}});
        Initializat();
        EXPECT_EQ(stop_, sub == 3);
        EXPECT_EQ(m->SubunitateJurnal, sub);
        EXPECT_EQ(m->CodDocument, 5001);
        EXPECT_EQ(m->ObservatiiJurnal, "Obs;");
    }
}

TEST_F(Sold, CashDeskWeightsOfPositiveAndNegativePayments)
{
    Exec("INSERT INTO nbankcont (codbankcont, nrcont, codbank, moneda, codsubunit) VALUES (97611, 'C1', 1, 'RON', 2), "
         "(97612, 'C2', 1, 'RON', 2), (97613, 'C3', 1, 'RON', 2)");
    Exec("INSERT INTO nbankcont1 (codnbankcont1, codbankcont, anstart, lunastart, codiobanca) VALUES (97611, 97611, "
         "2024, 1, 97600), (97612, 97612, 2024, 1, 97600), (97613, 97613, 2024, 1, 97600)");
    // Column 3 of ModPlata is the cash desk and column 4 the amount. The desk leads through its
    // configuration 97600 to account 95121, which is why three nests with different CodBaza share
    // one account.
    Document(16);
    ce->ModPlata = Tabel(6);
    Rand(ce->ModPlata, {{3, 97611}, {4, 60}});
    Rand(ce->ModPlata, {{3, 97612}, {4, 40}});
    Rand(ce->ModPlata, {{3, 97613}, {4, -10}});
    Rand(ce->ModPlata, {{3, 97611}, {4, 0}});
    Rand(antet, {{0, 5001}, {34, 2}});
    Initializat(1);
    ASSERT_EQ(m->CasaColl.Count(), 3) << "a payment of 0 adds no cash desk";
    std::map<int64_t, double> w;
    for (int i = 0; i < m->CasaColl.Count(); ++i)
    {
        auto *n = static_cast<TContNestObj *>(m->CasaColl.Get(i));
        w[n->Cell.CodBaza] = n->K;
        EXPECT_EQ(n->Cont(), cBanca);
    }
    EXPECT_DOUBLE_EQ(w[97611], 0.6);
    EXPECT_DOUBLE_EQ(w[97612], 0.4);
    EXPECT_DOUBLE_EQ(w[97613], -1.0);
}

TEST_F(Sold, CashRegisterTotalsShareTheDiscountOverTheEligibleLines)
{
    Document(16);
    Rand(antet, {{0, 5001}, {14, -20}, {15, -3}, {34, 2}});
    Rand(linii, {{0, 1}, {3, "="}, {7, double(kArt)}, {9, 50}, {10, 2}, {11, 15.97}});
    Rand(linii,
         {{0, 2}, {3, "S"}, {5, double(cCM)}, {7, double(kArt)}, {9, 10}, {10, 1}, {11, 1.6}}); // cash-register account
    Rand(linii, {{0, 3}, {3, "="}, {7, double(kArt)}, {9, 20}, {10, 1}, {11, 3.19}, {56, 10}});
    Rand(linii, {{0, 4}, {3, "="}, {7, double(kArt)}, {9, 0}, {10, 1}, {11, 0}, {56, 5}}); // no value: no VAT share
    Rand(linii, {{0, 5}, {3, "V"}, {7, double(kArt)}, {9, 30}, {10, 1}, {11, 4.79}});      // an advance never shares
    Initializat(1);
    EXPECT_DOUBLE_EQ(m->ValDiscTot, 35);
    EXPECT_DOUBLE_EQ(m->TVADiscTot, 4.595);
    EXPECT_DOUBLE_EQ(m->ValTot, 84.03);
    EXPECT_DOUBLE_EQ(m->ValTVATot, 15.97);
    EXPECT_DOUBLE_EQ(m->CoefDisc, (35 - 4.595) / 84.03);
    EXPECT_DOUBLE_EQ(m->CoefTVADisc, 4.595 / 15.97);

    // The only line stands on the cash-register account and may not bear the discount. There is
    // then no base to divide by, so the engine warns that the discount will not be booked and
    // leaves the coefficient at 0.
    Document(16);
    Rand(antet, {{0, 5002}, {14, -20}, {34, 2}});
    Rand(linii, {{0, 2}, {3, "S"}, {5, double(cCM)}, {9, 10}, {10, 1}, {11, 1.6}});
    const std::vector<String> s = Mesaje([&] { Initializat(1); }, 1);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0].contains("Discountul nu va fi contabilizat")) << s[0].toStdString();
    EXPECT_DOUBLE_EQ(m->CoefDisc, 0);
}

// ---- taxes ----

TEST_F(Sold, TaxValuesByPercentageAndKind)
{
    // The tax is computed from three numbers set below: the line's value 200, its quantity 4 and
    // the invoiced quantity 3. They differ on purpose, so that an expected value shows which of
    // them was used.
    struct Caz
    {
        const char *nume;
        const char *proc;
        int calcul;
        tlKind linie;
        double asteptat;
        int32_t motor = 1; // the output engine's configuration kind; 0 the input engine's
        int tipdoc = 19;
        const char *accizeFactAviz = "1"; // the notes invoiced by a document of type 20 bore these taxes already
    };
    // a line of 200 on a quantity of 4 (3 invoiced)
    const Caz cazuri[] = {
        {"a negative percentage is computed", "-5", 2, tlServiciu, -10},
        {"percentage included", "19", 1, tlServiciu, 31.93},
        {"0 is skipped: the earlier value stays", "0", 2, tlServiciu, 7},
        {"kind 7 on stock is an amount per unit", "2.5", 7, tlStoc, 7.5},
        {"kind 2 on stock on the sale base", "10", 2, tlStoc, 20},
        {"output engine, kind 5 on a service: included, as kind 1", "19", 5, tlServiciu, 31.93},
        {"output engine, kind 7 on a service: an amount per unit of the line's quantity", "2.5", 7, tlServiciu, 10},
        {"input engine, kind 1 on a service: included", "19", 1, tlServiciu, 31.93, 0},
        {"input engine, kind 2 on a service: added", "10", 2, tlServiciu, 20, 0},
        {"input engine, kind 3 on a service: an amount per unit of the line's quantity", "2.5", 3, tlServiciu, 10, 0},
        {"input engine, kind 5 on a service: an output kind, 0", "19", 5, tlServiciu, 0, 0},
        {"an invoice of delivery notes: kind 2 was on the notes, 0", "10", 2, tlServiciu, 0, 1, 20},
        {"an invoice of delivery notes: kind 7 was on the notes, 0", "2.5", 7, tlStoc, 0, 1, 20},
        {"an invoice of delivery notes without AccizeFactAviz: kind 2 computed", "10", 2, tlServiciu, 20, 1, 20, "0"},
    };
    // Inserted once with a fixed key; each case then changes its value through that key.
    ScrieConstanta(conn, 97580, "AccizeFactAviz", "1");
    // Worked values: 19 included in 200 is 200 x 19 / 119 = 31.93, kept to two decimals. A kind 7
    // tax of 2.5 gives 7.5 on a stock line, from the 3 invoiced, and 10 on a service, from the
    // quantity 4. Kind 2 at 10 gives 20, and at -5 it gives -10, so negative rates are allowed.
    for (const Caz &z : cazuri)
    {
        Exec(String("UPDATE ntaxe1 SET valoare = ") + z.proc + ", laceaplic = " + IntToStr(int64_t(z.calcul)));
        // A changed tax reaches the engine in two steps: the month's table has to be regenerated
        // on the server, and ResetNTaxeLuna has to drop the copy held by k. If either were left
        // out, a case would be computed with the rate of the case before it.
        Exec("SELECT pkg_nomtaxe_make_taxe_luna()");
        Exec(String("UPDATE constval SET valoare = '") + z.accizeFactAviz + "' WHERE codconstluna = 97580");
        k->GetConstObj("AccizeFactAviz", true)->Virgina = true;
        k->ResetNTaxeLuna();
        Document(z.tipdoc);
        Rand(antet, {{0, 5001}, {34, 2}});
        Initializat(z.motor);
        m->TipLinie = z.linie;
        m->Taxa1->Init(kArt, kTaxa);
        // A starting value of 7 that no formula here gives. When it is still there afterwards, the
        // tax was skipped; when it is 0, the tax was worked out as nothing.
        m->Taxa1->Valoare = 7;
        m->Valori.ValSursa = 200;
        m->Valori.kCantF = 3;
        m->Valori.CantSursa = 4;
        EXPECT_TRUE(m->GetValoriTaxa(m->Valori.ValDest, m->Taxa1, 0)) << z.nume;
        EXPECT_NEAR(m->Taxa1->Valoare, z.asteptat, 1e-9) << z.nume;
    }
}

// ---- markup ----

TEST_F(Sold, NegativeMarkupByTheFirmsPolicy)
{
    // The approver's password is stored encrypted together with the code of the person, so the
    // dialog below is given only the part that a user types.
    Exec("INSERT INTO npers (codpers, nume, prenume, marca, accmas) VALUES (97890, 'Sef', 'Ion', 97890, '" +
         EncryptPassword("cheie97890") + "')");
    struct Caz
    {
        const char *nume;
        const char *mod;
        double kPU;
        bool aprobator;
        int mesaje;  // warnings shown
        bool dialog; // the approval dialog is shown (and answered OK)
        bool ok;
    };
    const Caz cazuri[] = {
        {"3 accepts silently", "3", 10, false, 0, false, true},
        {"1 warns and accepts", "1", 10, false, 1, false, true},
        {"2 warns and refuses without an approver", "2", 10, false, 1, false, false},
        {"2 with an approver's OK accepts", "2", 10, true, 1, true, true},
        {"a negative price with a negative difference is no negative markup", "2", -10, false, 0, false, true},
    };
    ScrieConstanta(conn, 97540, "MesajAdaosNIR", "0");
    // The setting is one of three policies, and each case rebuilds the module, the tables and the
    // engine. That matters for the approval, which the engine remembers once it has been given.
    for (const Caz &z : cazuri)
    {
        Exec(String("UPDATE constval SET valoare = '") + z.mod + "' WHERE codconstluna = 97540");
        // Without a password in accmas nobody can approve, and policy 2 then refuses right after
        // the warning. No dialog is expected in that case.
        Exec("UPDATE npers SET accmas = " + String(z.aprobator ? "'" + EncryptPassword("cheie97890") + "'" : "NULL") +
             " WHERE codpers = 97890");
        k->K_MesajAdaosIn->Virgina = true;
        // The engine is built over a data module and without cursors, so ValidareAdaos acts as it
        // does when a user saves. RebuildAlwaysAcceptsANegativeMarkup sets the same policy over
        // cursors and expects no question.
        modul = std::make_unique<TQlvDBModule>(nullptr, conn);
        modul->SetTag(1);
        antet = Tabel(90, {{7, "DataDoc", ftDate}}, "IntrTable");
        linii = Tabel(90, {{3, "TipLinie", ftString}, {59, "Denobiect", ftString}}, "Intrari1");
        Rand(antet, {{0, 5001}, {30, 2}});
        Rand(linii, {{0, 6001}, {3, "="}, {59, "Lapte"}});
        m = std::make_unique<TToolsSold>(0, modul.get(), nullptr, k.get());
        bool stop = false;
        m->InitDocument(stop);
        m->DTable->First();
        // The markup is judged together with the unit price. A difference of -1 on a price of 10
        // is a negative markup, while -1 on a price of -10 belongs to a reversed line and passes
        // in silence even under policy 2.
        m->Valori.kAdaosPur = -1;
        m->Valori.kPU = z.kPU;
        for (int i = 0; i < z.mesaje; ++i)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    auto &mf = dynamic_cast<TMessageForm &>(f);
                    EXPECT_TRUE(mf.MsgLAbel->Caption().contains("Adaos NEGATIV")) << z.nume;
                    EXPECT_TRUE(mf.MsgLAbel->Caption().contains("(1) Art. Lapte")) << z.nume;
                    h.Click(mf.BtnOk);
                });
        // Queued after the warning because the forms are answered in the order in which they open:
        // first the message, then the approval.
        if (z.dialog)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    auto &p = dynamic_cast<TFrmPassPers &>(f);
                    ASSERT_TRUE(p.dcPers->DataSet()->Locate("CODPERS", Variant(97890LL), {}));
                    // The row was chosen by Locate on the dataset and not through the list, so the
                    // dialog's change handler is called by hand before the password is entered.
                    p.bPersChange();
                    p.oEdPassw1->SetText("cheie");
                    h.Click(p.BOk);
                });
        EXPECT_EQ(m->ValidareAdaos(), z.ok) << z.nume;
        EXPECT_EQ(h.PendingExpectations(), 0) << z.nume;
        // A refusal leaves ValidareDinJurnal set, and an accepted line leaves it false.
        EXPECT_EQ(m->ValidareDinJurnal, !z.ok) << z.nume;
        if (z.dialog)
        {
            // approved once: the next refusal of this engine needs no dialog
            h.ExpectModal([&](TCustomForm &f) { h.Click(dynamic_cast<TMessageForm &>(f).BtnOk); });
            EXPECT_TRUE(m->ValidareAdaos());
            EXPECT_EQ(h.PendingExpectations(), 0);
        }
        // The engine goes before the module it is bound to. The module then takes its two tables
        // with it, and antet and linii point to nothing until the next round.
        m.reset();
        modul.reset();
    }
}

// The policy is the one that refuses without an approver, yet the line passes and no answer is
// queued. An engine over cursors reposts saved documents, and there is nobody to ask.
TEST_F(Sold, RebuildAlwaysAcceptsANegativeMarkup)
{
    ScrieConstanta(conn, 97540, "MesajAdaosNIR", "2");
    Document(1);
    Rand(antet, {{0, 5001}, {30, 2}});
    Rand(linii, {{0, 6001}, {3, "="}});
    Initializat();
    m->Valori.kAdaosPur = -1;
    m->Valori.kPU = 10;
    EXPECT_TRUE(m->ValidareAdaos());
}

// ---- end of the document ----

class SoldJurnal : public Sold
{
protected:
    // Opens the three temporary journal tables on the sandbox connection. A test binds them to its
    // cursors with Leaga, lets the engine fill them and calls Salveaza when it wants to compare
    // them with sums made by the server.
    void SetUp() override
    {
        Sold::SetUp();
        j1 = Sql("TMP_JURNAL1");
        j = Sql("TMP_JURNAL");
        r = Sql("TMP_RULAJ");
    }
    // The engine is released first because its cursors may still refer to the three tables, and
    // the tables are deleted before the base teardown because they use its connection.
    void TearDown() override
    {
        m.reset();
        for (auto *q : {j1, j, r})
            delete q;
        Sold::TearDown();
    }
    // With cached updates the rows stay on the client until Salveaza applies them. A test may
    // therefore stop at JurnColl without having written anything. The caller owns the table, since
    // it is made without an owner.
    TQlvDBSQLTable *Sql(const char *tabela)
    {
        auto *q = new TQlvDBSQLTable(nullptr);
        q->SetConnection(conn);
        q->SetSQLText(String("SELECT * FROM ") + tabela);
        q->SetCachedUpdates(true);
        q->Open();
        return q;
    }
    // Has to be repeated after each Document, which creates new cursor sets whose journal tables
    // are not bound.
    void Leaga(TRefacJurnCursors *x)
    {
        x->Jurnal1Doc = j1;
        x->JurnalDoc = j;
        x->RulajDoc = r;
    }
    // Writes the detail records, the journal and the turnovers, in this order. The assertion
    // leaves only this helper when it fails, so the test itself goes on to its own checks.
    void Salveaza()
    {
        for (auto [q, n] : {std::pair{j1, "TMP_JURNAL1"}, std::pair{j, "TMP_JURNAL"}, std::pair{r, "TMP_RULAJ"}})
            ASSERT_TRUE(_ApplyUpdates(q, n, conn, false)) << n;
    }
    TQlvDBSQLTable *j1 = nullptr, *j = nullptr, *r = nullptr;
};

// The report's total is 100 + 19 = 119. A discount of 119 or 119.0009 covers the whole report and
// is posted with two records, while 119.0011 is more than 0.001 away and posts nothing. The first
// record takes off the collected VAT: for 119 it is 119 x 0.19 / 1.19 = 19, negative, from 5810 to
// 4427.
TEST_F(SoldJurnal, CashRegisterDiscountPostedOnlyWhenItIsTheWholeReport)
{
    for (double disc : {119.0, 119.0009, 119.0011})
    {
        Document(16);
        Leaga(ce.get());
        Rand(antet, {{0, 5001}, {34, 2}});
        Initializat(1);
        // The totals are set directly after InitDocument, which found no lines to add up, so the
        // test controls the comparison to the fourth decimal.
        m->ValTot = 100;
        m->ValTVATot = 19;
        m->ValDiscTot = disc;
        m->TVADiscTot = 0;
        // Kind 8 takes the given code as the account itself, so the two nests need no
        // configuration record.
        m->FNest_Venit->SetNest(0, 0, 0, 8, cVenit, 0, "");
        m->FNest_TVACole->SetNest(0, 0, 0, 8, cCole, 0, "");
        ASSERT_TRUE(m->PerformEndRecord());
        const bool posted = disc < 119.001; // within 0.001 of the report's total
        EXPECT_EQ(m->JurnColl->Count(), posted ? 2 : 0) << disc;
        if (posted)
        {
            const double K = disc * 0.19 / 1.19;
            auto *a = static_cast<TJurnRec *>(m->JurnColl->Get(0));
            EXPECT_EQ(a->ContD, cViram);
            EXPECT_EQ(a->ContC, cCole);
            EXPECT_NEAR(a->Valoare, -K, 1e-9);
        }
    }
}

// The bill-back row brings its value, 50.123, and is booked negative from 6092 to position 17 of
// the partner, 4081. The direct row has 10 per cent and no value, so it is computed from the
// weights collected per line: 10 per cent of 300.555 + 100 is 40.0555, from position 18, 4181, to
// 709.
TEST_F(SoldJurnal, OffInvoiceDiscountsArePostedAndTheJournalMatchesTheServersSum)
{
    Document(19);
    Leaga(ce.get());
    ce->IesDisc = Tabel(10);
    Rand(ce->IesDisc, {{3, 3}, {6, 50.123}});             // bill back, its value given
    Rand(ce->IesDisc, {{3, 2}, {4, 10}, {5, 0}, {6, 0}}); // direct, 10% of every line
    Rand(antet, {{0, 5001}, {34, 2}, {110, 1}, {30, 0}});
    Rand(ioPart, {{2, double(kIOPart)}});
    Initializat(1);
    m->CodPart = 1;
    // These weights stand in for the walk over the lines, which would normally hand in the value
    // of each article. PerformEndRecord needs them only for a discount given as a percentage.
    m->BagaPondereLinii(kArt, 300.555, 0);
    m->BagaPondereLinii(kArt + 1, 100, 0);
    ASSERT_TRUE(m->PerformEndRecord());
    ASSERT_EQ(m->JurnColl->Count(), 2);
    auto *bb = static_cast<TJurnRec *>(m->JurnColl->Get(0));
    auto *dir = static_cast<TJurnRec *>(m->JurnColl->Get(1));
    EXPECT_EQ(bb->ContD, cDiscF);
    EXPECT_EQ(bb->ContC, cNCF);
    EXPECT_NEAR(bb->Valoare, -50.123, 1e-9);
    EXPECT_EQ(dir->ContD, cNCC);
    EXPECT_EQ(dir->ContC, cDiscC);
    EXPECT_NEAR(dir->Valoare, 40.0555, 1e-9);
    // The document's key does not fit in 32 bits, so a place on the way to the server that cut it
    // would lose the rows the queries look for.
    m->CodDocument = 3000000001LL; // above 2^31
    m->DataDocument = double(EncodeDate(2024, 6, 12));
    // SolveJurnal moves the records from JurnColl into the bound tables, and Salveaza then writes
    // them. The date has to be set before, since this document's header has none.
    ASSERT_TRUE(m->SolveJurnal());
    Salveaza();
    EXPECT_EQ(Val("SELECT string_agg(contd || '/' || contc || ' ' || valoare, '; ' ORDER BY contd) FROM tmp_jurnal "
                  "WHERE coddoc = 3000000001"),
              "94182/97091 40.06; 96092/94082 -50.12");
    // The journal keeps two decimals and the detail records more. The two agree when each detail
    // value is rounded first and then added: 40.06 - 50.12 = -10.06.
    EXPECT_EQ(Val("SELECT sum(valoare)::text FROM tmp_jurnal WHERE coddoc = 3000000001"),
              Val("SELECT sum(round(valoare, 2))::text FROM tmp_jurnal1 WHERE coddoc = 3000000001"));
    double total = 0;
    for (int i = 0; i < m->JurnColl->Count(); ++i)
        total += QlvRound(static_cast<TJurnRec *>(m->JurnColl->Get(i))->Valoare, 2);
    EXPECT_EQ(Val("SELECT sum(valoare)::text FROM tmp_jurnal"), "-10.06");
    EXPECT_NEAR(total, -10.06, 1e-9);
}

// With CDiscOffInvoiceC set to 0 the direct discount has no account to credit. Entries are
// gathered in BufColl and moved to JurnColl only when the step has succeeded, so the refusal
// leaves one buffered record and an empty journal, and no half of the discounts is booked.
TEST_F(SoldJurnal, RefusedEntryStopsTheEndAndMovesNothing)
{
    Valoare("CDiscOffInvoiceC", "0");
    Document(19);
    Leaga(ce.get());
    ce->IesDisc = Tabel(10);
    Rand(ce->IesDisc, {{3, 2}, {6, 20}});
    Rand(ce->IesDisc, {{3, 3}, {6, 50}});
    Rand(antet, {{0, 5001}, {34, 2}, {111, 1}});
    Rand(ioPart, {{2, double(kIOPart)}});
    Initializat(1);
    m->CodPart = 1;
    // the bill-back entry is buffered, the direct one refused, saying which account it lacks: nothing reaches the
    // journal
    bool ok = true;
    const std::vector<String> s = Mesaje([&] { ok = m->PerformEndRecord(); }, 1);
    EXPECT_FALSE(ok);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0].contains("COD ZERO utilizat DEBIT!") || s[0].contains("COD ZERO utilizat CREDIT!"))
        << s[0].toStdString();
    EXPECT_EQ(m->BufColl.Count(), 1);
    EXPECT_EQ(m->JurnColl->Count(), 0);
}

// ---- the input engine ----

// An input engine that behaves as bound to the document's data module (its checks and warnings of the save).
class TToolsIntrModul : public TToolsIntr
{
public:
    using TToolsIntr::TToolsIntr;
    // The flag is set after the base call so that the base binding cannot overwrite it. The object
    // still works on the cursors; only the checks that depend on FromModule change.
    void BindFromRefacereObj() override
    {
        TToolsIntr::BindFromRefacereObj();
        FromModule = true;
    }
};

enum : int64_t
{
    // 98300 and 98302 stand on the same accounts and differ in mg, 0 against 3, which the tests
    // use for stock kept at a weighted average. 98301 stands on the off-balance account 8033.
    kMarfa = 98300,
    kCustodie = 98301,
    kMarfaPMP = 98302
};

// Adds to the journal fixture what an input document needs: stock accounts, three article types
// and helpers. The usual path is Factura for the header and the receipt, Linie for each stock
// line, Posteaza to run the engine and Inreg to read the records.
class Intr : public SoldJurnal
{
public:
    void SetUp() override
    {
        SoldJurnal::SetUp();
        for (const auto &[c, simbol] : std::vector<std::pair<int64_t, const char *>>{{98371, "371"},
                                                                                     {98378, "378"},
                                                                                     {98607, "607"},
                                                                                     {98665, "6651"},
                                                                                     {98391, "391"},
                                                                                     {986814, "6814"},
                                                                                     {987814, "7814"},
                                                                                     {988033, "8033"},
                                                                                     {98408, "408.NIR"}})
        {
            Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (" + IntToStr(c) + ", '" + simbol + "', 0)");
            Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (" + IntToStr(c) + ", " +
                 IntToStr(c) + ", 2024, 1)");
        }
        // stock 2, price difference 3, weighted-average expense 4, rounding 9, provisions 23 to 25
        Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (98300, 'Marfa'), (98301, 'Custodie'), "
             "(98302, 'Marfa PMP')");
        // Type 98301 has 8033 as its stock account, and ClasaAfaraBil is set to 8 below, so this
        // type counts as off-balance.
        Exec("INSERT INTO ioart1 (codioart1, codioart, cont, contstoc, diferente, cheltuieli, provizion, diverse, "
             "venitprovizion, custodie, mg, anstart, lunastart) VALUES "
             "(98300, 98300, 98371, 98371, 98378, 98607, 98665, 98391, 986814, 987814, 0, 2024, 1), "
             "(98301, 98301, 988033, 988033, 98378, 98607, 98665, 98391, 986814, 987814, 0, 2024, 1), "
             "(98302, 98302, 98371, 98371, 98378, 98607, 98665, 98391, 986814, 987814, 3, 2024, 1)");
        ScrieConstanta(conn, 97530, "ClasaAfaraBil", "8");
        ScrieConstanta(conn, 97531, "TRANSFPMP", "0");
        Valoare("ContDifNIR", "98408");
        // The new types and constants came after the first preparation in the base SetUp, so both
        // calls are made again here.
        CopiiLuna();
        Constante();
        k->QuietMode = true;
    }
    void TearDown() override
    {
        mi.reset();
        SoldJurnal::TearDown();
    }

    // An input document of the type with one stock line taken into stock on one receipt position.
    void Factura(int TipDoc, bool Operat = true)
    {
        // Document makes a plain line table; it is replaced below by one whose positions 38, 63,
        // 64 and 65 have names. Both line cursors have to be pointed at the new table, otherwise
        // the engine would read the empty one.
        Document(TipDoc);
        Leaga(c.get());
        linii = Tabel(90, {{3, "TipLinie", ftString},
                           {59, "Denobiect", ftString},
                           {38, "CodCentru", ftFloat},
                           {63, "ProcTVA", ftFloat},
                           {64, "NrDocLink", ftString},
                           {65, "SimbolCont", ftString}});
        c->Intrari1 = c->DVI1 = linii;
        nir = Tabel(10, {{0, "CodNIR", ftFloat}});
        nirStoc = Tabel(60, {{2, "CodIntr1", ftFloat}});
        c->Nir = nir;
        c->NirStoc = nirStoc;
        // The header carries the state in column 4, the date in 7 and the subunit 2 in 30. With
        // Operat false the document counts as not taken into stock.
        Rand(antet, {{0, 5001}, {4, Operat ? 1 : 0}, {6, 42}, {7, double(EncodeDate(2024, 6, 12))}, {8, 1}, {30, 2}});
        Rand(ioPart, {{2, double(kIOPart)}});
        // Receipt 601 stands in management unit 1, read from column 7. A test that needs a second
        // unit adds another receipt.
        Rand(nir, {{0, 601}, {7, 1}});
    }
    void Linie(const String &Tip, double Pret = 10, double Cant = 10, double CantF = 10, int64_t IOArt = kMarfa,
               std::initializer_list<std::pair<int, Variant>> Pozitie = {},
               std::initializer_list<std::pair<int, Variant>> Linia = {})
    {
        // Codes follow the number of rows: the first line is 7001, the second 7002. A line added
        // through Rand counts as well, so mixed tests have to give such a line the code that fits
        // its place.
        const int64_t cod = 7001 + linii->RecordCount();
        // The VAT is 19 per cent of the invoiced quantity, not of the received one. With the
        // defaults it is 0.19 x 10 x 10 = 19.
        Rand(linii, {{0, double(cod)}, {3, Tip}, {9, double(kArt)}, {11, Pret}, {12, CantF}, {13, 0.19 * Pret * CantF},
                     {67, double(kTVA)}});
        if (Linia.size())
        {
            linii->Edit();
            for (const auto &[p, v] : Linia)
                linii->Fields(p)->SetValue(v);
            linii->Post();
        }
        // The receipt position is tied to the line by the same code. It keeps the received
        // quantity in column 6 and the invoiced one in 18, and a stock price of 10 in column 10
        // whatever the invoice price. Pozitie is applied afterwards and can replace any of these.
        Rand(nirStoc, {{0, double(cod)}, {1, 601}, {2, double(cod)}, {9, double(IOArt)}, {6, Cant}, {18, CantF},
                       {10, 10}, {52, 19}});
        nirStoc->Edit();
        for (const auto &[p, v] : Pozitie)
            nirStoc->Fields(p)->SetValue(v);
        nirStoc->Post();
    }
    // Runs the whole posting of the current document and returns whether it was accepted. Modul
    // chooses the engine that makes the checks of a save, and Erori, when given, receives the
    // refused document as a row. The engine stays in mi so that Inreg can read its records.
    bool Posteaza(bool Modul = false, TDataSet *Erori = nullptr)
    {
        mi = Modul ? std::make_unique<TToolsIntrModul>(0, nullptr, c.get(), k.get())
                   : std::make_unique<TToolsIntr>(0, nullptr, c.get(), k.get());
        antet->First();
        return mi->MakeJurnRecs(Erori, false);
    }
    // The journal records as "debit/credit value", sorted.
    std::vector<std::string> Inreg()
    {
        std::vector<std::string> v;
        for (int i = 0; i < mi->JurnColl->Count(); ++i)
        {
            auto *r = static_cast<TJurnRec *>(mi->JurnColl->Get(i));
            char suma[32];
            // Rounded with QlvRound before formatting, so that the text shows the program's own
            // rounding and not what printf would make of the binary value.
            std::snprintf(suma, sizeof suma, "%.2f", QlvRound(r->Valoare, 2));
            v.push_back((k->SimbolCont(r->ContD) + "/" + k->SimbolCont(r->ContC)).toStdString() + " " + suma);
        }
        // Sorting makes the result independent of the posting order, so the expected lists have to
        // be written in text order: "371/408.NIR" stands before "4426/401", and a pair posted
        // twice appears twice.
        std::sort(v.begin(), v.end());
        return v;
    }
    std::unique_ptr<TToolsIntr> mi;
    TMemTable *nir = nullptr, *nirStoc = nullptr;
};

// A receipt into a mark-up type registers the goods at their selling price: the mark-up on the differences' account,
// less the unchargeable VAT by the type's kind (none; a share of the whole registered value; a share of the mark-up).
TEST_F(Intr, AReceiptIntoAMarkupTypeTakesOffTheUnchargeableVATByItsKind)
{
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (98310, 'Adaos fara TVA'), (98311, 'Adaos TVA valoare'), "
         "(98312, 'Adaos TVA adaos')");
    // The three types are alike except for aretvaneex, 0, 1 and 2, which decides the VAT share;
    // the mark-up switch cuadaos is 1 in all of them.
    Exec("INSERT INTO ioart1 (codioart1, codioart, cont, contstoc, diferente, cheltuieli, provizion, diverse, "
         "venitprovizion, custodie, cuadaos, aretvaneex, mg, anstart, lunastart) VALUES "
         "(98310, 98310, 98371, 98371, 98378, 98607, 98665, 98391, 986814, 987814, 1, 0, 0, 2024, 1), "
         "(98311, 98311, 98371, 98371, 98378, 98607, 98665, 98391, 986814, 987814, 1, 1, 0, 2024, 1), "
         "(98312, 98312, 98371, 98371, 98378, 98607, 98665, 98391, 986814, 987814, 1, 2, 0, 2024, 1)");
    // Regenerates the month's configuration so that the types inserted a moment ago are found. The
    // engine is built only after this and Constante.
    Exec("SELECT pkg_stoc_generare_facturi_make_config_luna()");
    Constante();
    k->QuietMode = true;
    struct Caz
    {
        int64_t tip;
        std::vector<std::string> inreg;
    } cazuri[] = {
        // 10 bought at 10, registered at 12.10: a mark-up of 21
        {98310, {"371/378 21.00", "371/401 100.00", "4426/401 19.00"}},
        // 121 x 0.19 / 1.19 of the registered value
        {98311, {"371/378 1.68", "371/401 100.00", "371/4428 19.32", "4426/401 19.00"}},
        // 21 x 0.19 / 1.19 of the mark-up
        {98312, {"371/378 17.65", "371/401 100.00", "371/4428 3.35", "4426/401 19.00"}},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.tip);
        Factura(1);
        // The override of column 10 makes the registered price 12.10. The goods cost 100 and are
        // registered at 121, and the difference of 21 is what the three kinds divide between 378
        // and 4428.
        Linie("=", 10, 10, 10, z.tip, {{10, 12.10}});
        ASSERT_TRUE(Posteaza());
        EXPECT_EQ(Inreg(), z.inreg);
    }
}

TEST_F(Intr, WhatTheWalkPostsByDocumentStateAndLineKind)
{
    Exec("UPDATE nsubunit1 SET faraconta = 1 WHERE codsubunit = 3");
    struct Caz
    {
        const char *nume;
        std::function<void(Intr &)> pregateste;
        bool rezultat;
        std::vector<std::string> inreg;
        const char *mesaj; // the cause shown before the refusal, empty when accepted
    };
    // Each case starts from the same stock line, so the lists contain its two records, and a
    // service adds two more. The VAT pair appears twice because the records of two lines are not
    // joined in JurnColl.
    const std::vector<std::string> stoc = {"371/401 100.00", "4426/401 19.00"},
                                   serviciu = {"371/401 100.00", "4426/401 19.00", "4426/401 19.00", "607/401 100.00"};
    const Caz cazuri[] = {
        {"a stock line", [](Intr &) {}, true, stoc, ""},
        {"a subunit without accounting posts nothing",
         [](Intr &s)
         {
             s.antet->Edit();
             s.antet->Fields(30)->SetValue(3);
             s.antet->Post();
         },
         true,
         {},
         ""},
        {"a document not taken into stock posts nothing",
         [](Intr &s)
         {
             s.antet->Edit();
             s.antet->Fields(4)->SetValue(0);
             s.antet->Post();
         },
         true,
         {},
         ""},
        {"an unknown line kind posts nothing", [](Intr &s) { s.Linie("Q"); }, true, stoc, ""},
        {"a service line", [](Intr &s) { s.Linie("S", 10, 10, 10, kMarfa, {}, {{7, 98607}, {65, "607"}}); }, true, serviciu, ""},
        {"an advance line on an own account",
         [](Intr &s) { s.Linie("V", 10, 10, 10, kMarfa, {}, {{7, 98607}, {65, "607"}}); },
         true,
         serviciu,
         ""},
        {"a guarantee line on an own account",
         [](Intr &s) { s.Linie("R", 10, 10, 10, kMarfa, {}, {{7, 98607}, {65, "607"}}); },
         true,
         serviciu,
         ""},
        {"a group discount line without account", [](Intr &s) { s.Linie("G"); }, true, stoc, ""},
        {"a discount on the lines before without account", [](Intr &s) { s.Linie("T"); }, true, stoc, ""},
        {"a stock line of invoice kind 10 is a service",
         [](Intr &s)
         {
             s.antet->Edit();
             // Invoice kind 10 in column 28 turns the stock line into a service. The goods' side
             // is then 408 in place of 371, while the VAT is booked as before.
             s.antet->Fields(28)->SetValue(10);
             s.antet->Post();
         },
         true,
         {"408/401 100.00", "4426/401 19.00"},
         ""},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Factura(1);
        // The stock line is written first, so a line added by the case is the second one. A line
        // kind that posts nothing thus leaves exactly the stock records, which proves that the
        // walk went on past it.
        Linie("=");
        z.pregateste(*this);
        std::vector<String> m;
        bool ok = true;
        if (z.rezultat)
            ok = Posteaza();
        else
            m = Mesaje([&] { ok = Posteaza(); }, 2);
        EXPECT_EQ(ok, z.rezultat);
        if (z.rezultat)
        {
            EXPECT_EQ(Inreg(), z.inreg);
        }
        if (!z.rezultat && m.size() == 2)
        {
            EXPECT_TRUE(m[0].contains(z.mesaj)) << m[0].toStdString();
            EXPECT_TRUE(m[1].contains("Nu pot genera inregistrarile contabile")) << m[1].toStdString();
        }
    }
}

// With equal rates 408 takes over 100 + 19 = 119 and the VAT moves from 4428 to 4426. With the
// invoice at 5.0 and the note at 4.9 the note's part is 490 + 93.10 = 583.10; the rest is a value
// difference of 10 on 378 and a VAT difference of 95 - 93.10 = 1.90. With DestDifCursAviz the 10
// first goes through 408, which is then cleared with 593.10.
TEST_F(Intr, InvoiceLinesForDeliveryNotesMoveTheDeliveryNotesAccountToThePartner)
{
    struct Caz
    {
        const char *nume;
        bool link, destDif;
        double cursDoc, cursAviz;
        std::vector<std::string> inreg;
    };
    const Caz cazuri[] = {
        {"same currency and rate: the transfer and the VAT only",
         true,
         false,
         0,
         0,
         {"408/401 119.00", "4426/4428 19.00"}},
        {"a rate difference against the partner",
         true,
         false,
         5.0,
         4.9,
         {"378/401 10.00", "408/401 583.10", "4426/401 1.90", "4426/4428 93.10"}},
        {"a rate difference kept on the delivery notes' account",
         true,
         true,
         5.0,
         4.9,
         {"378/408 10.00", "408/401 593.10", "4426/401 1.90", "4426/4428 93.10"}},
        {"an advance line is no delivery-note line", false, false, 0, 0, {"4426/401 19.00", "607/401 100.00"}},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Valoare("DestDifCursAviz", z.destDif ? "1" : "0");
        Constante();
        k->QuietMode = true;
        Factura(9);
        antet->Edit();
        // Column 25 of the header names the account that takes the rate difference, here 378.
        antet->Fields(25)->SetValue(98378);
        if (z.cursDoc != 0)
        {
            antet->Fields(32)->SetValue(2);
            antet->Fields(33)->SetValue(z.cursDoc);
        }
        antet->Post();
        c->IntrLink = Tabel(15, {{0, "CodIntr1", ftFloat}, {12, "SUBUNITAVIZ", ftFloat}});
        // The link describes the delivery note's line: currency in column 4, rate in 5, price in
        // 6, VAT in 7, quantity in 8 and subunit in 12. It is found by the code of the invoice
        // line, 7001.
        Rand(c->IntrLink, {{0, 7001}, {4, z.cursAviz != 0 ? 2 : 0}, {5, z.cursAviz}, {6, 10}, {7, 19}, {8, 10}, {12, 2}});
        // The advance case has the same link and the same values and differs in the line's kind
        // alone, so the 607 record shows that the link was not used for it.
        Rand(linii, {{0, 7001}, {3, z.link ? "=" : "V"}, {9, double(kArt)}, {11, 10}, {12, 10}, {13, 19},
                     {67, double(kTVA)}, {64, "AV1"}, {7, 98607}, {65, "607"}});
        ASSERT_TRUE(Posteaza());
        EXPECT_EQ(Inreg(), z.inreg);
    }
}

// The link knows only its delivery note's line: the note's subunit, quantity and VAT come from the saved note (an
// input of type 2); a line of another type is no delivery note and leaves the link as it was.
TEST_F(Intr, ALinkWithoutItsDeliveryNotesDataTakesItFromTheNote)
{
    // The two notes have the same quantity and VAT, and only their document types differ, 2 and 1.
    Exec("INSERT INTO intrari (codintr, tipdoc, subunitate, an, luna) VALUES (98901, 2, 2, 2024, 6), "
         "(98902, 1, 2, 2024, 6)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, cant, tva) VALUES (98911, 98901, 10, 19), (98912, 98902, 10, 19)");
    struct Caz
    {
        const char *nume;
        int64_t linieAviz;
        const char *link; // subunit, quantity and VAT of the link after posting
        std::vector<std::string> inreg;
    };
    const Caz cazuri[] = {
        {"a delivery note's line", 98911, "2 10 19", {"408/401 119.00", "4426/4428 19.00"}},
        {"a line of an invoice", 98912, "0 0 0", {"408/401 100.00", "4426/401 19.00"}},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Factura(9);
        c->IntrLink = Tabel(15, {{0, "CodIntr1", ftFloat}, {2, "CodLinieAviz", ftFloat}, {7, "TVAAviz", ftFloat},
                                 {8, "CantAviz", ftFloat}, {12, "SUBUNITAVIZ", ftFloat}});
        Rand(c->IntrLink, {{0, 7001}, {2, double(z.linieAviz)}, {6, 10}, {7, 0}, {8, 0}, {12, 0}});
        Rand(linii, {{0, 7001}, {3, "="}, {9, double(kArt)}, {11, 10}, {12, 10}, {13, 19}, {67, double(kTVA)},
                     {64, "AV1"}});
        ASSERT_TRUE(Posteaza());
        EXPECT_EQ(Inreg(), z.inreg);
        // The link is read again from the memory table after posting, because the values taken
        // from the note are kept there and not only used for the records.
        c->IntrLink->First();
        EXPECT_EQ((c->IntrLink->Fields(12)->AsString() + " " + c->IntrLink->Fields(8)->AsString() + " " +
                   c->IntrLink->Fields(7)->AsString())
                      .toStdString(),
                  z.link);
    }
}

// A price update of a delivery note without price: the note's VAT is the line's rate, none for a partner whose
// fiscal code is not a VAT code.
TEST_F(Intr, APriceUpdateOfANoteWithoutPriceHasNoVATForAPartnerWithoutAVATCode)
{
    // The fiscal codes are attached to whichever partner the sandbox returns first, since only the
    // text of the code matters. The first one has its prefix in small letters, to check that the
    // case of the letters is ignored.
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, cod_codfiscal) "
         "SELECT 98801, codpart, 'ro123', 98801 FROM npart LIMIT 1");
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, cod_codfiscal) "
         "SELECT 98802, codpart, 'DE999', 98802 FROM npart LIMIT 1");
    struct Caz
    {
        const char *nume, *codFiscal;
        std::vector<std::string> inreg;
    };
    const Caz cazuri[] = {
        {"a partner with a VAT code (any case)", "98801", {"408/401 119.00", "4426/4428 19.00"}},
        {"a partner without one", "98802", {"408/401 100.00", "4426/401 19.00"}},
        {"a partner without fiscal code", "", {"408/401 100.00", "4426/401 19.00"}},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Factura(9);
        antet->Edit();
        antet->Fields(21)->SetValue(z.codFiscal);
        antet->Post();
        c->IntrLink = Tabel(15, {{0, "CodIntr1", ftFloat}, {12, "SUBUNITAVIZ", ftFloat}});
        // The note has price 0 in column 6 and a 1 in column 11. Its VAT comes from the line's
        // rate of 19 in column 63: 10 x 10 x 19 per cent = 19.00. When the partner has no VAT code
        // this share is nothing, and the invoice's VAT falls due against 401.
        Rand(c->IntrLink, {{0, 7001}, {6, 0}, {7, 19}, {8, 10}, {11, 1}, {12, 2}});
        Rand(linii, {{0, 7001}, {3, "="}, {9, double(kArt)}, {11, 10}, {12, 10}, {13, 19}, {67, double(kTVA)},
                     {64, "AV1"}, {63, 19}});
        ASSERT_TRUE(Posteaza());
        EXPECT_EQ(Inreg(), z.inreg);
    }
}

// No link table is bound at all. The engine warns that it cannot find the note but accepts the
// document, so a missing note does not block the invoice; it only changes the split of the VAT.
TEST_F(Intr, AnInvoiceLineWithoutItsDeliveryNoteIsReportedAndPostedAtItsOwnValues)
{
    Factura(9);
    Rand(linii, {{0, 7001}, {3, "="}, {9, double(kArt)}, {11, 10}, {12, 10}, {13, 19}, {67, double(kTVA)},
                 {64, "AV1"}});
    std::vector<String> m = Mesaje([&] { EXPECT_TRUE(Posteaza()); }, 1);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].contains("Nu gasesc avizul")) << m[0].toStdString();
    // no delivery-note VAT: the invoice's VAT is all deductible against the partner
    EXPECT_EQ(Inreg(), (std::vector<std::string>{"408/401 100.00", "4426/401 19.00"}));
}

// The customs taxes included in a goods line's value, in document order.
class TToolsIntrVama : public TToolsIntr
{
public:
    using TToolsIntr::TToolsIntr;
    // Makes the customs step reachable by itself, without the rest of MakeJurnRecs, so the test
    // can supply the tax block and the values by hand.
    bool Taxe() { return DoDVI(); }
};

// A tax of kind X is taken on the value alone, 0.1 x 1000 = 100. A tax of kind A is taken on the
// value with the taxes before it, 0.2 x (1000 + 100) = 220. The order of the taxes in the block
// therefore changes the result.
TEST_F(Intr, CustomsTaxesOnTheValueAndOnTheValueWithTheTaxesBefore)
{
    Factura(1);
    Linie("=");
    auto *e = new TToolsIntrVama(0, nullptr, c.get(), k.get());
    // mi takes ownership, and e is kept as a pointer of the derived type because only that type
    // has Taxe.
    mi.reset(e);
    antet->First();
    bool stop = false;
    e->InitDocument(stop);
    linii->First();
    e->TaxeIncluse = true;
    auto *bloc = new TDVILinieRec;
    // The block is found by the code of the current line, so it has to be 7001, the code Linie
    // gave to the first row.
    bloc->Cod = 7001;
    for (const auto &[rata, tip, cont] : {std::tuple{0.1, 'X', cTaxa}, std::tuple{0.2, 'A', cTaxaC}})
    {
        auto *t = new TTaxaDVIRec;
        t->Rata = rata;
        t->TipLinie = QChar(tip);
        t->Cont = cont;
        bloc->Taxe.Add(t);
    }
    e->DVIColl.Add(bloc);
    e->Valori.kCant = 1;
    e->Valori.PUSursaV = 1000;
    // The taxes are part of the goods' value here, so they are debited to the goods' account, set
    // directly as 371 through kind 8.
    e->FNest_IOArt->SetNest(0, 0, 0, 8, 98371, 0, "");
    ASSERT_TRUE(e->Taxe());
    std::vector<std::string> v;
    // The step leaves its records in BufColl, since the move to JurnColl belongs to the posting
    // around it, which does not run here. The order is not changed by sorting, because the order
    // of the taxes is part of the result.
    for (int i = 0; i < e->BufColl.Count(); ++i)
    {
        char suma[32];
        std::snprintf(suma, sizeof suma, " %.2f", e->BufColl.Rec(i)->Valoare);
        v.push_back((k->SimbolCont(e->BufColl.Rec(i)->ContD) + "/" + k->SimbolCont(e->BufColl.Rec(i)->ContC))
                        .toStdString() +
                    suma);
    }
    EXPECT_EQ(v, (std::vector<std::string>{"371/446 100.00", "371/635 220.00"}));
}

// A service line without an account cannot be posted. During a rebuild the document is refused
// with two messages and described in the table of errors, and the second message does not speak of
// giving up a save, unlike the one shown by an engine bound to a module.
TEST_F(Intr, ARefusedDocumentOfARebuildIsARowOfTheErrorTable)
{
    Factura(1);
    // a service line without its account
    Linie("S");
    // The fields are added by name, because the engine fills this table by name and the test reads
    // it in the same way.
    auto erori = std::make_unique<TMemTable>(nullptr);
    for (const char *n : {"CodDoc", "TipDoc", "CodSubunit"})
        erori->FieldDefs().Add(n, ftFloat);
    for (const char *n : {"NumeDoc", "Obs", "Document"})
        erori->FieldDefs().Add(n, ftString, 100);
    erori->FieldDefs().Add("DataDoc", ftDateTime);
    erori->CreateDataSet();
    std::vector<String> m = Mesaje([&] { EXPECT_FALSE(Posteaza(false, erori.get())); }, 2);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_FALSE(m[1].contains("Abandonez salvarea")) << m[1].toStdString();
    ASSERT_EQ(erori->RecordCount(), 1);
    EXPECT_EQ(erori->FieldByName("CodDoc")->AsLargeInt(), 5001);
    EXPECT_EQ(erori->FieldByName("TipDoc")->AsInteger(), 1);
}

// Quantities are valued at 10 a unit. With 12 received of 10 invoiced the 2 extra go through
// 408.NIR for 20; with 8 received the supplier still gets 100, of which 80 is stock and 20 waits
// on 408.NIR. A provision of 10 a unit on 10 units is 100, and its sign decides between setting up
// and taking back.
TEST_F(Intr, StockPositionsByQuantityAndDestination)
{
    struct Caz
    {
        const char *nume;
        double cant, cantF;
        int64_t ioArt;
        std::initializer_list<std::pair<int, Variant>> pozitie;
        std::vector<std::string> inreg;
    };
    const Caz cazuri[] = {
        {"more received than invoiced", 12, 10, kMarfa, {}, {"371/401 100.00", "371/408.NIR 20.00", "4426/401 19.00"}},
        {"less received than invoiced",
         8,
         10,
         kMarfa,
         {},
         {"371/401 80.00", "408.NIR/401 20.00", "4426/401 19.00"}},
        {"an off-balance destination posts the partner side on the single entry",
         10,
         10,
         kCustodie,
         {},
         {"4426/5811 19.00", "8033/5811 100.00"}},
        // the type's accounts 23 to 25 of the month: 391, 6814, 7814
        {"a provision of 10 a unit is set up",
         10,
         10,
         kMarfa,
         {{38, 10}},
         {"371/401 100.00", "4426/401 19.00", "6814/391 100.00"}},
        {"a negative provision is taken back", 10, 10, kMarfa, {{38, -10}},
         {"371/401 100.00", "391/7814 100.00", "4426/401 19.00"}},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Factura(1);
        Linie("=", 10, z.cant, z.cantF, z.ioArt, z.pozitie);
        ASSERT_TRUE(Posteaza());
        EXPECT_EQ(Inreg(), z.inreg);
    }
}

// The custody mark in column 39 of the line has to agree with the destination account: 8033
// accepts only marked lines and 371 only unmarked ones. The check belongs to saving, which is why
// Posteaza is called with true. The cause comes first and the message that gives up the save
// second.
TEST_F(Intr, CustodyLinesOfADeliveryNoteMatchTheirDestination)
{
    struct Caz
    {
        const char *nume;
        int64_t ioArt;
        int custodie;
        const char *mesaj;
    };
    const Caz cazuri[] = {
        {"custody goods on an off-balance account", kCustodie, 1, ""},
        {"ordinary goods on an off-balance account", kCustodie, 0,
         "Linia de document trebuie sa fie de tip CUSTODIE pentru 8033"},
        {"custody goods on a stock account", kMarfa, 1, "Linia de tip CUSTODIE nu poate receptiona pe  371"},
        {"ordinary goods on a stock account", kMarfa, 0, ""},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Factura(2);
        Linie("=", 10, 10, 10, z.ioArt, {}, {{39, z.custodie}});
        // An empty text stands for an accepted line, for which no answer is queued.
        if (String(z.mesaj).isEmpty())
        {
            EXPECT_TRUE(Posteaza(true));
            continue;
        }
        std::vector<String> m = Mesaje([&] { EXPECT_FALSE(Posteaza(true)); }, 2);
        ASSERT_EQ(m.size(), 2u);
        EXPECT_TRUE(m[0].contains(z.mesaj)) << m[0].toStdString();
        EXPECT_TRUE(m[1].contains("Abandonez salvarea")) << m[1].toStdString();
    }
}

// The receipt's stock price is 10. A line price of 10.001 is within the thousandth and passes in
// silence, while 10.0011 brings one warning. The document is accepted in both cases, so this is a
// hint for the user and no refusal.
TEST_F(Intr, AReceiptPriceOffTheStockPriceByMoreThanAThousandthWarns)
{
    for (double pret : {10.001, 10.0011})
    {
        SCOPED_TRACE(pret);
        Factura(1);
        Linie("=", pret, 1, 1, kMarfa, {{19, 1}});
        if (pret < 10.0011)
        {
            EXPECT_TRUE(Posteaza(true));
            continue;
        }
        std::vector<String> m = Mesaje([&] { EXPECT_TRUE(Posteaza(true)); }, 1);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_TRUE(m[0].contains("Pret NIR dubios")) << m[0].toStdString();
    }
}

// The goods are 12.345 x 7 + 3.5 x 10 = 121.415, which the server rounds to 121.42, and the VAT is
// 23.06885, rounded to 23.07. The sum ends in half a cent on purpose: a value rounded per line or
// in binary could end a cent away. The 2 units received beyond the invoice give 7.00 on 408.NIR.
TEST_F(Intr, TheWrittenJournalOfAnInvoiceMatchesItsLines)
{
    Factura(1);
    // prices kept to 6 decimals, the second line short of 2 on the invoice
    Linie("=", 12.345, 7, 7, kMarfa, {{19, 1}});
    Linie("=", 3.5, 12, 10, kMarfa, {{19, 1}});
    ASSERT_TRUE(Posteaza());
    Salveaza();
    // each entry of a pair of accounts is one row, stored to 2 decimals: stock, VAT and the received difference
    const std::string stoc = Val("SELECT round(12.345 * 7 + 3.5 * 10, 2)::text"),
                      tva = Val("SELECT round(0.19 * 12.345 * 7 + 0.19 * 3.5 * 10, 2)::text");
    EXPECT_EQ(Val("SELECT string_agg(contd || '/' || contc || ' ' || valoare, '; ' ORDER BY contd) FROM tmp_jurnal "
                  "WHERE coddoc = 5001"),
              "94426/94011 " + tva + "; 98371/94011 " + stoc + "; 98371/98408 7.00");
    // The supplier's total has to equal the two rounded amounts added together, so the rounding
    // may not lose a cent between the records of one document.
    EXPECT_EQ(Val("SELECT sum(valoare)::text FROM tmp_jurnal WHERE coddoc = 5001 AND contc = 94011"),
              Val("SELECT (" + String::fromStdString(stoc) + " + " + String::fromStdString(tva) + ")::text"));
    EXPECT_EQ(Val("SELECT sum(valoare)::text FROM tmp_jurnal WHERE coddoc = 5001"),
              Val("SELECT sum(round(valoare, 2))::text FROM tmp_jurnal1 WHERE coddoc = 5001"));
}

TEST_F(Intr, AWeightedAverageDifferenceIsPostedUnlessTheFirmTransfersIt)
{
    for (const char *transf : {"0", "3"})
    {
        SCOPED_TRACE(transf);
        Exec(String("UPDATE constval SET valoare = '") + transf +
             "' WHERE codconstluna IN (SELECT codconst1 FROM const1 WHERE simbol = 'TRANSFPMP')");
        Constante();
        k->QuietMode = true;
        Factura(1);
        Linie("=");
        c->LivrTot = Tabel(5, {{0, "CodLivrTot", ftFloat}});
        c->Livr1 = Tabel(62, {{1, "CodIntr1", ftFloat}, {34, "TVANeex", ftFloat}, {35, "ProcTVA", ftFloat}});
        // The delivery refers to the invoice's line through column 1 and to the row of LivrTot
        // through column 36. Column 27 names the weighted-average type; the type of the receipt
        // itself stays kMarfa.
        Rand(c->LivrTot, {{0, 901}});
        // 2 out at an average price of 11 against an acquisition price of 10
        Rand(c->Livr1, {{0, 1}, {1, 7001}, {36, 901}, {26, 1}, {27, double(kMarfaPMP)}, {6, 2}, {31, 10}, {32, 10},
                        {8, 11}});
        ASSERT_TRUE(Posteaza());
        const std::vector<std::string> v = Inreg();
        // Only this pair is counted, because the list also holds the records of the receipt.
        EXPECT_EQ(std::count(v.begin(), v.end(), "607/371 2.00"), String(transf) == "3" ? 0 : 1)
            << ::testing::PrintToString(v);
    }
}

// The advance shows the rates at work: 1000 at 5.00 gives 5000 on 607 and 190 of VAT gives 950.
// The advance was paid at 4.90, so 1000 x 0.10 = 100 is a gain booked to 765. A revenue account
// changes sides and sign, 401/707 with -100, and with reverse charge the VAT goes against 4427.
TEST_F(Intr, ServiceAndAdvanceLinesByAccountAndRate)
{
    Valoare("CDifVAvansInC", "97651");
    Constante();
    k->QuietMode = true;
    struct Caz
    {
        const char *nume;
        const char *tip;
        double pret;
        std::initializer_list<std::pair<int, Variant>> antet, linie;
        std::vector<std::string> inreg;
    };
    const Caz cazuri[] = {
        {"an expense account", "S", 100, {}, {{7, 98607}, {65, "607"}}, {"4426/401 19.00", "607/401 100.00"}},
        {"a revenue account swaps the sides and negates",
         "S",
         100,
         {},
         {{7, double(cVenit)}, {65, "707"}},
         {"401/707 -100.00", "4426/401 19.00"}},
        {"a revenue account with reverse charge",
         "S",
         100,
         {{31, 2}},
         {{7, double(cVenit)}, {65, "707"}},
         {"401/707 -100.00", "4426/4427 19.00"}},
        {"an account symbol after a parenthesis", "S", 100, {}, {{7, 98607}, {65, "(607"}},
         {"4426/401 19.00", "607/401 100.00"}},
        {"an advance of 1000 at 4.90 on an invoice at 5.00",
         "V",
         1000,
         {{32, 2}, {33, 5.0}},
         {{7, 98607}, {65, "607"}, {24, 4.9}},
         {"4426/401 950.00", "607/401 5000.00", "765/607 100.00"}},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Factura(1);
        antet->Edit();
        for (const auto &[p, v] : z.antet)
            antet->Fields(p)->SetValue(v);
        antet->Post();
        // The line is written straight into the table, without a receipt position, because
        // services and advances do not enter stock.
        Rand(linii, {{0, 7001}, {3, z.tip}, {9, double(kArt)}, {11, z.pret}, {12, 1}, {13, 0.19 * z.pret},
                     {67, double(kTVA)}});
        linii->Edit();
        for (const auto &[p, v] : z.linie)
            linii->Fields(p)->SetValue(v);
        linii->Post();
        ASSERT_TRUE(Posteaza());
        EXPECT_EQ(Inreg(), z.inreg);
    }
}

// Unit 1 holds goods of 100 and unit 2 goods of 300, so a discount of 40 is shared as 10 and 30. A
// T line looks back over all the lines before it; a G line only as far as the previous G. A line
// that names its own unit is not shared.
TEST_F(Intr, DiscountLinesSpreadOverTheManagementUnitsOfTheLinesTheyCover)
{
    Valoare("PondereGest", "1");
    Constante();
    k->QuietMode = true;
    struct Caz
    {
        const char *nume;
        std::function<void(Intr &)> linii;
        std::vector<std::string> inreg;
    };
    // a discount line of -40 (VAT -7.60) on the account it names
    auto discount = [](Intr &s, const char *Tip, double V, int64_t Cont, const char *Simbol, int64_t Gest = 0)
    {
        // Column 61 holds the discount's value, 13 its VAT, 30 the account, 65 the symbol of that
        // account and 8 the unit. A unit of 0 leaves the engine to spread the value.
        Rand(s.linii, {{0, double(7001 + s.linii->RecordCount())}, {3, Tip}, {61, V}, {13, 0.19 * V},
                       {30, double(Cont)}, {65, Simbol}, {8, double(Gest)}});
    };
    // Both lines use the same type and differ in price and in receipt. The receipt decides the
    // unit: 601 is in unit 1, and 602, added in the loop, is in unit 2.
    auto stoc = [](Intr &s, double Pret, int64_t Nir) { s.Linie("=", Pret, 1, 1, kMarfa, {{1, double(Nir)}}); };
    const Caz cazuri[] = {
        {"a discount on the document so far spreads over every earlier line",
         [&](Intr &s)
         {
             stoc(s, 100, 601);
             stoc(s, 300, 602);
             discount(s, "T", -40, cDiscF, "6092");
         },
         {"6092/401 -10.00 @1", "6092/401 -30.00 @2"}},
        {"a group discount spreads over the lines after the previous one",
         [&](Intr &s)
         {
             stoc(s, 100, 601);
             discount(s, "G", -10, cDiscF, "6092");
             stoc(s, 300, 602);
             discount(s, "G", -30, cDiscF, "6092");
         },
         {"6092/401 -10.00 @1", "6092/401 -30.00 @2"}},
        {"a discount on a management unit is not spread",
         [&](Intr &s)
         {
             stoc(s, 100, 601);
             stoc(s, 300, 602);
             discount(s, "T", -40, cDiscF, "6092", 1);
         },
         {"6092/401 -40.00 @1"}},
        {"a discount without account posts nothing",
         [&](Intr &s)
         {
             stoc(s, 100, 601);
             discount(s, "T", -40, 0, "");
         },
         {}},
        {"a discount on a revenue account goes from the partner to the account, negated",
         [&](Intr &s)
         {
             stoc(s, 100, 601);
             discount(s, "T", -40, cDiscC, "709");
         },
         {"401/709 40.00 @1"}},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Factura(1);
        Rand(nir, {{0, 602}, {7, 2}});
        z.linii(*this);
        ASSERT_TRUE(Posteaza());
        std::vector<std::string> v;
        for (int i = 0; i < mi->JurnColl->Count(); ++i)
        {
            auto *r = static_cast<TJurnRec *>(mi->JurnColl->Get(i));
            const String d = k->SimbolCont(r->ContD), c = k->SimbolCont(r->ContC);
            // Keeps the discount's own records; the goods and the VAT posted beside them are
            // checked by other tests.
            if (d != "6092" && c != "6092" && c != "709")
                continue;
            char suma[48];
            std::snprintf(suma, sizeof suma, " %.2f @%lld", QlvRound(r->Valoare, 2), static_cast<long long>(r->Gest));
            v.push_back((d + "/" + c).toStdString() + suma);
        }
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, z.inreg);
    }
}
} // namespace

namespace
{
// A guarantee line on the partner's guarantee account of position 23 sets up the provision when negative and takes
// it back when positive; another guarantee position, or a firm without the provision account, posts none.
TEST_F(Intr, AGuaranteeOnTheProvisionedPositionSetsUpOrTakesBackTheProvision)
{
    // These two constants stay the same in all cases; CProvizG, the account of the provision,
    // changes per case, and 0 means that the firm has none.
    Valoare("CCheltProvizG", "986814");
    Valoare("CVenitProvizG", "987814");
    // the partner's client guarantee account, position 23 of its configuration
    Exec("UPDATE iopart1 SET contgarantietf = 94013, contgarantieec = 94013 WHERE codiopart = 97400");
    CopiiLuna();
    struct Caz
    {
        const char *nume;
        double pret;
        int coloana; // the partner configuration column holding the line's account
        const char *provizion;
        const char *inreg; // the provision record, empty when none
    };
    const Caz cazuri[] = {
        {"a negative guarantee sets the provision up", -100, 24, "98391", "6814/391 100.00"},
        {"a positive guarantee takes it back", 100, 24, "98391", "391/7814 100.00"},
        {"another guarantee position", 100, 23, "98391", ""},
        {"no provision account", 100, 24, "0", ""},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Valoare("CProvizG", z.provizion);
        Constante();
        k->QuietMode = true;
        Factura(1);
        ioPart->Edit();
        // The line's account 607 counts as a guarantee account because the partner's record names
        // it in column 23 or 24. Column 24 leads to position 23 of the configuration, the one with
        // a provision; column 23 leads to another position and sets up none.
        ioPart->Fields(z.coloana)->SetValue(98607);
        ioPart->Post();
        Rand(linii, {{0, 7001}, {3, "R"}, {9, double(kArt)}, {11, z.pret}, {12, 1}, {13, 0.19 * z.pret},
                     {67, double(kTVA)}, {7, 98607}, {65, "607"}});
        ASSERT_TRUE(Posteaza());
        const std::vector<std::string> r = Inreg();
        int provizioane = 0;
        // A provision can be on either side of the pair, so the search is for the symbol 391
        // anywhere in the text.
        for (const std::string &s : r)
            if (s.find("391") != std::string::npos)
                ++provizioane;
        if (*z.inreg)
        {
            EXPECT_EQ(provizioane, 1);
            EXPECT_NE(std::find(r.begin(), r.end(), std::string(z.inreg)), r.end()) << ::testing::PrintToString(r);
        }
        else
        {
            EXPECT_EQ(provizioane, 0) << ::testing::PrintToString(r);
        }
    }
}

// A service of a pro-rata invoice whose VAT is half non-deductible: that half stays on the expense, the pro-rata part
// of the other half goes to expense through the VAT-on-expense account, and the deductible VAT gives back both.
TEST_F(Intr, AServiceWithHalfItsVATNonDeductibleOnAProRataInvoiceGivesBackBothParts)
{
    // CCheltTVADed makes 607 the account through which the VAT goes to expense. The pro-rata of 40
    // leaves a factor of 0.6 for the non-deductible part, applied below to the half of the VAT
    // that is still open.
    ScrieConstanta(conn, 97571, "TipTVAMixt100", "1");
    ScrieConstanta(conn, 97572, "TipTVAMixtX", "0");
    ScrieConstanta(conn, 97573, "CCheltTVADed", "98607");
    Constante();
    k->QuietMode = true;
    Factura(1);
    // VAT type 4 (pro-rata) at 40 %
    antet->Edit();
    antet->Fields(31)->SetValue(4);
    antet->Fields(49)->SetValue(40);
    antet->Post();
    // The 3 in column 43 marks the VAT of this line as half non-deductible; another test uses 1
    // for VAT that is wholly so.
    Rand(linii, {{0, 7001}, {3, "S"}, {9, double(kArt)}, {11, 100}, {12, 1}, {13, 19}, {67, double(kTVA)},
                 {7, 98607}, {65, "607"}, {43, 3}});
    ASSERT_TRUE(Posteaza());
    // 9.50 (half of 19) on the expense; 5.70 (60 % of the other half) to expense; the deductible VAT gives back
    // 15.20 to the supplier and the VAT account of non-deductible VAT takes it again, both on 4426 here, which leaves
    // the supplier's 19.00 whole
    EXPECT_EQ(Inreg(), (std::vector<std::string>{"4426/401 19.00", "607/401 100.00", "607/4426 5.70", "607/4426 9.50"}));
}

// Non-deductible VAT of a service goes to expense on the cost centre of the deductible VAT account when the firm
// asks for it, and on the line's centre otherwise; the other records keep the line's centre.
TEST_F(Intr, NonDeductibleVATTakesTheCostCentreOfItsAccountWhenTheFirmAsks)
{
    // With the constant at 2 the record 607/4426 takes centre 501, stored on account 4426; at 0 it
    // takes the line's centre 502, from column 38. The record of the service itself has 502 in
    // both rounds.
    ScrieConstanta(conn, 97561, "CentruCostTVANeded", "2");
    ScrieConstanta(conn, 97562, "CCheltTVADed", "98607");
    Exec("INSERT INTO centrecost (codcentru, denumire) VALUES (501, 'TVA'), (502, 'Linie') ON CONFLICT DO NOTHING");
    Exec("UPDATE ncont1 SET codcentru = 501 WHERE codcont = 94426");
    for (const char *mod : {"2", "0"})
    {
        SCOPED_TRACE(std::string("CentruCostTVANeded ") + mod);
        Exec(String("UPDATE constval SET valoare = '") + mod + "' WHERE codconstluna = 97561");
        Constante();
        k->QuietMode = true;
        Factura(1);
        // line VAT fully non-deductible
        Rand(linii, {{0, 7001}, {3, "S"}, {9, double(kArt)}, {11, 100}, {12, 1}, {13, 19}, {67, double(kTVA)},
                     {7, 98607}, {65, "607"}, {43, 1}, {38, 502}});
        ASSERT_TRUE(Posteaza());
        // The records are kept by account pair, so a second record of the same pair would replace
        // the first; this is enough here, where only the centre is compared.
        std::map<std::string, int64_t> centre;
        for (int i = 0; i < mi->JurnColl->Count(); ++i)
        {
            auto *r = static_cast<TJurnRec *>(mi->JurnColl->Get(i));
            centre[(k->SimbolCont(r->ContD) + "/" + k->SimbolCont(r->ContC)).toStdString()] = r->CodCentru;
        }
        ASSERT_TRUE(centre.count("607/4426")) << "the VAT moved to expense";
        EXPECT_EQ(centre["607/4426"], String(mod) == "2" ? 501 : 502);
        EXPECT_EQ(centre["607/401"], 502);
    }
}
} // namespace

namespace
{
// A service bought for a management unit of another subunit, with journals split by subunit: the expense goes on
// that subunit against its settlement account, the partner on the document's subunit against its own; without the
// split one record joins them.
TEST_F(Intr, AServiceOfAnotherSubunitsUnitIsSplitThroughTheSettlementAccounts)
{
    // Unit 98500 belongs to subunit 3, while the document is of subunit 2.
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (98500, 'Gest 3', 3)");
    ScrieConstanta(conn, 97563, "SplitJurnal", "0");
    struct Caz
    {
        const char *nume, *split;
        int64_t gest;
        std::vector<std::string> inreg; // "debit/credit value @subunit"
    };
    // With the split, subunit 3 books the expense against its own settlement account 4823, and
    // subunit 2 books 4821, from its configuration, against the supplier. Each subunit's journal
    // is thus balanced by itself. The VAT stays with the document's subunit. Without the split, or
    // for a unit of the same subunit, a single record joins 607 and 401.
    const Caz cazuri[] = {
        {"split, another subunit's unit", "1", 98500, {"4426/401 19.00 @2", "4821/401 100.00 @2", "607/4823 100.00 @3"}},
        {"not split", "0", 98500, {"4426/401 19.00 @2", "607/401 100.00 @2"}},
        {"split, the document's own unit", "1", 1, {"4426/401 19.00 @2", "607/401 100.00 @2"}},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Exec(String("UPDATE constval SET valoare = '") + z.split + "' WHERE codconstluna = 97563");
        Constante();
        k->QuietMode = true;
        Factura(1);
        Rand(linii, {{0, 7001}, {3, "S"}, {8, double(z.gest)}, {9, double(kArt)}, {11, 100}, {12, 1}, {13, 19},
                     {67, double(kTVA)}, {7, 98607}, {65, "607"}});
        ASSERT_TRUE(Posteaza());
        std::vector<std::string> v;
        for (int i = 0; i < mi->JurnColl->Count(); ++i)
        {
            auto *r = static_cast<TJurnRec *>(mi->JurnColl->Get(i));
            char suma[32];
            std::snprintf(suma, sizeof suma, "%.2f", QlvRound(r->Valoare, 2));
            v.push_back((k->SimbolCont(r->ContD) + "/" + k->SimbolCont(r->ContC)).toStdString() + " " + suma + " @" +
                        std::to_string(r->CodSubunitate));
        }
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, z.inreg);
    }
}

// A supplier's advance given back on an invoice (a negative line on the partner's advance account, reversing the
// advance obligation 5) from no management unit of its own: with split journals it is booked on the subunit that
// advance was settled in (3), through the settlement accounts; without, on the document's (2).
TEST_F(Intr, AnAdvanceGivenBackFromNoUnitIsBookedOnTheSubunitOfTheAdvanceWithSplitJournals)
{
    // The constant has to exist before the cases can change it through its key.
    ScrieConstanta(conn, 97563, "SplitJurnal", "0");
    // the partner's supplier advance account, position 4 of its configuration
    Exec("UPDATE iopart1 SET contfurnavans = 98607 WHERE codiopart = 97400");
    CopiiLuna();
    struct Caz
    {
        const char *nume, *split;
        int64_t oblig;                  // the reversed obligation
        bool avans;                     // the line's account is the partner's advance account
        std::vector<std::string> inreg; // "debit/credit value @subunit"
    };
    // The result shared by the three cases that keep the document's subunit: both records stay on
    // 2 and no settlement account appears.
    const std::vector<std::string> document = {"4426/401 -19.00 @2", "607/401 -100.00 @2"};
    const Caz cazuri[] = {
        {"split: the advance's subunit",
         "1",
         5,
         true,
         {"4426/401 -19.00 @2", "4821/401 -100.00 @2", "607/4823 -100.00 @3"}},
        {"not split: the document's subunit", "0", 5, true, document},
        {"split, an advance settled in no other subunit: the document's", "1", 6, true, document},
        {"split, a reversal on an account that is no advance account: the document's", "1", 5, false, document},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Exec(String("UPDATE constval SET valoare = '") + z.split + "' WHERE codconstluna = 97563");
        Constante();
        k->QuietMode = true;
        // the subunits' master management units, which the split books an entry of another subunit under
        k->ResetNGESTMaster();
        Factura(1);
        ioPart->Edit();
        // Column 5 of the partner's record decides whether the line's account is the partner's
        // advance account. In the last case it holds 0, and the reversal is then an ordinary line
        // even though its obligation is found in the table.
        ioPart->Fields(5)->SetValue(z.avans ? 98607 : 0);
        ioPart->Post();
        // the settlements of the document's obligations: advance 5 was settled in subunit 3
        TMemTable *stingeri = Tabel(2, {{0, "CodStingatorPIF", ftFloat}, {1, "CodSubunitStins", ftFloat}});
        // The index has to be defined before it can be selected by name. It orders the table by
        // the obligation that the line names in column 23.
        stingeri->IndexDefs().Add("CODSTINGATORPIF", "CodStingatorPIF");
        stingeri->SetIndexName("CODSTINGATORPIF");
        // Only obligation 5 is listed, as settled in subunit 3. The case with obligation 6 finds
        // no row and falls back to the document's subunit.
        Rand(stingeri, {{0, 5}, {1, 3}});
        c->Stingere = stingeri;
        Rand(linii, {{0, 7001},
                     {3, "V"},
                     {9, double(kArt)},
                     {11, -100},
                     {12, 1},
                     {13, -19},
                     {67, double(kTVA)},
                     {7, 98607},
                     {65, "607"},
                     {23, double(z.oblig)}});
        ASSERT_TRUE(Posteaza());
        std::vector<std::string> v;
        for (int i = 0; i < mi->JurnColl->Count(); ++i)
        {
            auto *r = static_cast<TJurnRec *>(mi->JurnColl->Get(i));
            char suma[32];
            std::snprintf(suma, sizeof suma, "%.2f", QlvRound(r->Valoare, 2));
            v.push_back((k->SimbolCont(r->ContD) + "/" + k->SimbolCont(r->ContC)).toStdString() + " " + suma + " @" +
                        std::to_string(r->CodSubunitate));
        }
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, z.inreg);
    }
}
} // namespace

namespace
{
// A hand-over line without cost centre, with management accounting on, takes the centre of its type's miscellaneous
// account, keeps it on the saved line (a rebuild) and posts the product's value on the unit's class-9 account; a line
// with its own centre keeps it.
TEST_F(Intr, AHandOverLineWithoutCentreTakesItsTypesCentreAndPostsOnClassNine)
{
    // DoClasa9Prod switches on the record in class 9. Its two sides come from different places:
    // the debit is the account stored as venituri on the unit, 7814, and the credit is the
    // constant C9Prod, 8033.
    ScrieConstanta(conn, 97564, "DoClasa9Prod", "1");
    Valoare("C9Prod", "988033");
    Exec("INSERT INTO centrecost (codcentru, denumire) VALUES (502, 'Linie'), (503, 'Diverse') ON CONFLICT DO NOTHING");
    Exec("UPDATE ncont1 SET codcentru = 503 WHERE codcont = 98391");
    Exec("UPDATE ngest1 SET venituri = 987814 WHERE codgest = 1");
    // the production account the hand-over credits (the type's position 10)
    Exec("UPDATE ioart1 SET cheltprovizion = 98665 WHERE codioart = 98300");
    CopiiLuna();
    // The document also has to exist on the server, because the centre found for the line is
    // written back to its saved row.
    Exec("INSERT INTO intrari (codintr, tipdoc, an, luna) VALUES (5001, 7, 2024, 6)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal) VALUES (7001, 5001, 1)");
    // The switch for cost centres is global, so its value is kept and put back at the end of the
    // test.
    const bool serviciu = Service_CentreC;
    Service_CentreC = true;
    Constante();
    k->QuietMode = true;
    for (const int64_t propriu : {int64_t(0), int64_t(502)})
    {
        SCOPED_TRACE(propriu ? "its own centre" : "no centre");
        // Clears the centre written in the first round, so that a value seen in the second could
        // only come from that round.
        Exec("UPDATE intrari1 SET codcentru = NULL WHERE codintr1 = 7001");
        Factura(7);
        Linie("=", 10, 10, 10, kMarfa, {}, {{38, double(propriu)}});
        // the producing management unit
        antet->Edit();
        antet->Fields(29)->SetValue(1);
        antet->Post();
        ASSERT_TRUE(Posteaza());
        // A line without a centre gets 503, stored on its type's account 391; a line with 502
        // keeps it. In the second round the saved row stays without a centre, since there was
        // nothing to find.
        const int64_t centru = propriu ? propriu : 503;
        linii->First();
        EXPECT_EQ(linii->Fields(38)->AsLargeInt(), centru);
        bool clasa9 = false;
        for (int i = 0; i < mi->JurnColl->Count(); ++i)
        {
            auto *r = static_cast<TJurnRec *>(mi->JurnColl->Get(i));
            // The expected amount is 10 units at 10, that is 100, and the record carries the
            // line's centre, without which class 9 could not be split by centre.
            if (k->SimbolCont(r->ContD) == "7814" && k->SimbolCont(r->ContC) == "8033")
            {
                clasa9 = true;
                EXPECT_NEAR(r->Valoare, 100, 1e-9);
                EXPECT_EQ(r->CodCentru, centru);
            }
        }
        EXPECT_TRUE(clasa9) << ::testing::PrintToString(Inreg());
        EXPECT_EQ(Val("SELECT COALESCE(codcentru, 0) FROM intrari1 WHERE codintr1 = 7001"),
                  propriu ? "0" : "503") << "only a centre found is written back";
    }
    Service_CentreC = serviciu;
}

// ---- the output engine ----

enum : int64_t
{
    kIes = 98310,       // goods discharged on sale, no miscellaneous account
    kIesDiv = 98311,    // the same with a miscellaneous account
    kIesFaraVenit = 98312 // the same without a revenue account
};

// The output side of the fixture. Iesire prepares the header and the empty delivery tables,
// Livrare adds a line with the stock row it was delivered from, and Posteaza and Inreg hide those
// of Intr and work on the engine me. Transfers and inputs keep using mi.
class Ies : public Intr
{
public:
    void SetUp() override
    {
        Intr::SetUp();
        // a revenue account of credit nature
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (98758, '758', 1)");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (98758, 98758, 2024, 1)");
        // stock 2, differences 3, expense 4, revenue 5, increase 6, decrease 7, collected VAT of a decrease 8,
        // miscellaneous 10, custody 11, adjustments 23 to 25
        Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (98310, 'Marfa vanduta'), (98311, 'Marfa diverse'), "
             "(98312, 'Marfa fara venit')");
        // The three types share their accounts so that results differ by one column: 98311 has a
        // miscellaneous account, 6588, and 98312 has no revenue account, which makes its sale
        // impossible to post.
        Exec("INSERT INTO ioart1 (codioart1, codioart, cont, contstoc, diferente, cheltuieli, contvenit, "
             "plusinventar, minusinventar, chelttvacolectat, cheltprovizion, controtunjiri, cudescarcare, diverse, "
             "venitprovizion, custodie, mg, anstart, lunastart) VALUES "
             "(98310, 98310, 98371, 98371, 98378, 98607, 97071, 98758, 96031, 96351, NULL, 988033, 1, 98391, "
             "986814, 987814, 0, 2024, 1), "
             "(98311, 98311, 98371, 98371, 98378, 98607, 97071, 98758, 96031, 96351, 97601, 988033, 1, 98391, "
             "986814, 987814, 0, 2024, 1), "
             "(98312, 98312, 98371, 98371, 98378, 98607, NULL, 98758, 96031, 96351, NULL, 988033, 1, 98391, "
             "986814, 987814, 0, 2024, 1)");
        CopiiLuna();
        Constante();
        k->QuietMode = true;
    }
    void TearDown() override
    {
        me.reset();
        Intr::TearDown();
    }
    // An output document of the type, taken into stock, in lei.
    void Iesire(int TipDoc, std::initializer_list<std::pair<int, Variant>> Antet = {})
    {
        // The line table of Document is replaced by one that names the note's number in column 79,
        // and the delivery and receipt tables are added. All of them belong to ce, the set that
        // Cursori would choose for these types.
        Document(TipDoc);
        Leaga(ce.get());
        linii = Tabel(90, {{3, "TipLinie", ftString}, {59, "Denobiect", ftString}, {79, "NrDocLink", ftString}});
        ce->Iesiri1 = linii;
        livr1 = Tabel(65, {{3, "CodIes1", ftFloat}, {34, "TVANeex", ftFloat}, {35, "ProcTVA", ftFloat}});
        livrTot = Tabel(5, {{0, "CodLivrTot", ftFloat}});
        ce->Livr1 = livr1;
        ce->LivrTot = livrTot;
        ce->NirStoc = Tabel(60, {{2, "CodIntr1", ftFloat}});
        ce->Nir = Tabel(10, {{0, "CodNIR", ftFloat}});
        Rand(livrTot, {{0, 1}});
        // The date is in column 8, one further than for an input, the currency 1 in column 31 and
        // the journal's subunit in 34. Antet is written afterwards and may replace any of these
        // values.
        Rand(antet, {{0, 5001}, {4, 1}, {8, double(EncodeDate(2024, 6, 12))}, {9, 1}, {25, 2}, {31, 1}, {34, 2}});
        if (Antet.size())
        {
            antet->Edit();
            for (const auto &[p, v] : Antet)
                antet->Fields(p)->SetValue(v);
            antet->Post();
        }
        Rand(ioPart, {{2, double(kIOPart)}});
    }
    // A stock line sold at Pret without VAT, its VAT 19%, delivered from one stock row at the purchase price.
    void Livrare(double Pret, double Cant, double PretAchiz, int64_t IOArt = kIes,
                 std::initializer_list<std::pair<int, Variant>> Rand1 = {},
                 std::initializer_list<std::pair<int, Variant>> Linia = {})
    {
        // The amounts used in most tests come from a price of 12.345, a quantity of 10 and a
        // purchase price of 8.111: a sale of 123.45, VAT of 23.4555 shown as 23.46 and goods of
        // 81.11. The code of the line follows the row count, as in Linie.
        const int64_t cod = 7001 + linii->RecordCount();
        Rand(linii, {{0, double(cod)}, {3, "="}, {7, double(kArt)}, {9, Pret}, {10, Cant}, {11, 0.19 * Pret * Cant},
                     {85, double(kTVA)}});
        if (Linia.size())
        {
            linii->Edit();
            for (const auto &[p, v] : Linia)
                linii->Fields(p)->SetValue(v);
            linii->Post();
        }
        // the delivery's VAT rate in percent under its name, the unchargeable VAT value beside it different: a read
        // of the wrong column or of the rate as a fraction shows in a mark-up type's values
        Rand(livr1, {{0, double(cod)}, {3, double(cod)}, {6, Cant}, {26, 1}, {27, double(IOArt)}, {28, double(kArt)},
                     {32, PretAchiz}, {34, 0.09}, {35, 19}, {36, 1}});
        livr1->Edit();
        for (const auto &[p, v] : Rand1)
            livr1->Fields(p)->SetValue(v);
        livr1->Post();
    }
    bool Posteaza()
    {
        // The output engine is always built with kind 1 here. The one it replaces is destroyed, so
        // records from an earlier case cannot leak into Inreg.
        me = std::make_unique<TToolsIes>(1, nullptr, ce.get(), k.get());
        antet->First();
        return me->MakeJurnRecs(nullptr, false);
    }
    std::vector<std::string> Inreg()
    {
        std::vector<std::string> v;
        for (int i = 0; i < me->JurnColl->Count(); ++i)
        {
            auto *r = static_cast<TJurnRec *>(me->JurnColl->Get(i));
            char suma[32];
            std::snprintf(suma, sizeof suma, "%.2f", QlvRound(r->Valoare, 2));
            v.push_back((k->SimbolCont(r->ContD) + "/" + k->SimbolCont(r->ContC)).toStdString() + " " + suma);
        }
        std::sort(v.begin(), v.end());
        return v;
    }
    std::unique_ptr<TToolsIes> me;
    TMemTable *livr1 = nullptr, *livrTot = nullptr;
};

// One delivery is posted under different types, so only the accounts and signs change. The
// customer is 4112 because the partner's record is empty and position 10 applies. In the monetary
// report the price already contains the VAT, so revenue is 123.45 - 23.4555 = 99.9945, shown as
// 99.99.
TEST_F(Ies, TheStockJournalOfADeliveryRowByDocumentType)
{
    struct Caz
    {
        const char *nume;
        int tip;
        std::initializer_list<std::pair<int, Variant>> antet;
        int64_t ioArt;
        std::initializer_list<std::pair<int, Variant>> linia;
        std::vector<std::string> inreg;
    };
    const Caz cazuri[] = {
        {"an invoice: the customer's sale and VAT, the goods discharged",
         19, {}, kIes, {},
         {"4112/4427 23.46", "4112/707 123.45", "607/371 81.11"}},
        {"a consumption note: the expense account without a miscellaneous one, no VAT",
         24, {}, kIes, {},
         {"607/371 81.11"}},
        {"a consumption note: the miscellaneous account", 24, {}, kIesDiv, {}, {"6588/371 81.11"}},
        {"a decrease: the decrease account and the collected VAT", 14, {}, kIes, {},
         {"603/371 81.11", "635/4427 23.46"}},
        {"an increase: stock entries reversed", 15, {}, kIes, {}, {"371/758 81.11"}},
        {"an increase on an expense account: the amount negated", 15, {}, kIes, {{12, 96021}}, {"602/371 -81.11"}},
        {"a custody delivery note: the custody account, no customer", 20, {{59, 1}}, kIes, {}, {"8033/371 81.11"}},
        {"a delivery to subunits: no customer entries", 23, {}, kIes, {}, {"482/371 81.11"}},
        {"a monetary report without cash accounts: the internal transfers account, prices with VAT", 16, {}, kIes,
         {},
         {"5810/4427 23.46", "5810/707 99.99", "607/371 81.11"}},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Iesire(z.tip, z.antet);
        Livrare(12.345, 10, 8.111, z.ioArt, {}, z.linia);
        EXPECT_TRUE(Posteaza());
        EXPECT_EQ(Inreg(), z.inreg);
    }
}

// Half a unit of currency on each of 10 units gives 5.00. An invoice releases the provision,
// 391/7814, an increase sets it up, 6814/391, and a delivery to subunits takes it off with the
// same pair and a negative sign.
TEST_F(Ies, AdjustmentsOfARowBySignAndDocumentType)
{
    struct Caz
    {
        int tip;
        double provizion;
        std::vector<std::string> adaugate;
    };
    const Caz cazuri[] = {
        {19, 0.5, {"391/7814 5.00"}},
        {19, 0, {}},
        {15, 0.5, {"6814/391 5.00"}},
        {23, 0.5, {"6814/391 -5.00"}},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(std::to_string(z.tip) + " " + std::to_string(z.provizion));
        Iesire(z.tip);
        Livrare(12.345, 10, 8.111, kIes, {{61, z.provizion}});
        ASSERT_TRUE(Posteaza());
        const std::vector<std::string> toate = Inreg();
        for (const std::string &a : z.adaugate)
            EXPECT_NE(std::find(toate.begin(), toate.end(), a), toate.end()) << a;
        // Counting the records that touch 391 rejects an extra one, and for a provision of 0 it
        // demands that there be none.
        const auto ajustari = std::count_if(toate.begin(), toate.end(),
                                            [](const std::string &x) { return x.find("391") != std::string::npos; });
        EXPECT_EQ(size_t(ajustari), z.adaugate.size());
    }
}

// The sale is 7 x 12.345 + 12 x 3.333 = 126.411, the goods 7 x 8.1115 + 7 x 2.2225 + 5 x 2.5551 =
// 85.1135 and the VAT 24.01809. Written to two decimals they are 126.41, 85.11 and 24.02, and the
// server computes the same from the rows below.
TEST_F(Ies, TheWrittenJournalOfAnInvoiceEqualsTheSumOfItsRows)
{
    Iesire(19);
    // two lines, the second delivered from two stock rows at different purchase prices
    Livrare(12.345, 7, 8.1115);
    Livrare(3.333, 12, 2.2225);
    Rand(livr1, {{0, 7003}, {3, 7002}, {6, 5}, {26, 1}, {27, double(kIes)}, {28, double(kArt)}, {32, 2.5551},
                 {34, 0.19}, {36, 1}});
    // the second line's first row carries 7 of its 12
    livr1->First();
    livr1->Next();
    livr1->Edit();
    livr1->Fields(6)->SetValue(7);
    livr1->Post();
    ASSERT_TRUE(Posteaza());
    Salveaza();
    // The VAT of a row is the line's VAT shared by quantity, and both the line's VAT and the share
    // are rounded to 8 decimals. The query repeats these roundings in the same places, otherwise
    // its sum could differ from the engine's.
    const String rows = "(VALUES (7, 12.345, 7, 8.1115, 7), (12, 3.333, 7, 2.2225, 12), (12, 3.333, 5, 2.5551, 12)) "
                        "AS r(cantlinie, pret, cant, pretachiz, cantsursa)";
    const std::string venit = Val("SELECT round(sum(cant * pret), 2)::text FROM " + rows),
                      tva = Val("SELECT round(sum(round(cant * round(0.19 * pret * cantlinie, 8) / cantsursa, 8)), "
                                "2)::text FROM " + rows),
                      stoc = Val("SELECT round(sum(cant * pretachiz), 2)::text FROM " + rows);
    EXPECT_EQ(Val("SELECT string_agg(contd || '/' || contc || ' ' || valoare, '; ' ORDER BY contd, contc) FROM "
                  "tmp_jurnal WHERE coddoc = 5001"),
              "94112/94427 " + tva + "; 94112/97071 " + venit + "; 98607/98371 " + stoc);
    // the turnovers are the journal's, debit and credit alike
    EXPECT_EQ(Val("SELECT sum(valoare)::text FROM tmp_rulaj WHERE dc = 'D'"),
              Val("SELECT sum(valoare)::text FROM tmp_jurnal WHERE coddoc = 5001"));
    // Each record gives one debit and one credit turnover of equal value, so their difference must
    // be exactly 0.00.
    EXPECT_EQ(Val("SELECT (sum(valoare) FILTER (WHERE dc = 'D') - sum(valoare) FILTER (WHERE dc = 'C'))::text FROM "
                  "tmp_rulaj"),
              "0.00");
    EXPECT_EQ(Val("SELECT sum(valoare)::text FROM tmp_rulaj WHERE cont = 94112 AND dc = 'D'"),
              Val("SELECT (" + String::fromStdString(venit) + " + " + String::fromStdString(tva) + ")::text"));
}

// The first row alone would be postable. Writing the tables after the refusal shows that its
// records were not kept either, so a document is booked whole or not at all.
TEST_F(Ies, ARefusedEntryAbortsTheDocumentAndWritesNothing)
{
    Iesire(19);
    // the first row posts, the second's sale has no revenue account
    Livrare(12.345, 10, 8.111);
    Livrare(12.345, 10, 8.111, kIesFaraVenit);
    auto erori = std::make_unique<TMemTable>(nullptr);
    for (const char *n : {"CodDoc", "TipDoc", "CodSubunit"})
        erori->FieldDefs().Add(n, ftFloat);
    for (const char *n : {"NumeDoc", "Obs", "Document"})
        erori->FieldDefs().Add(n, ftString, 100);
    erori->FieldDefs().Add("DataDoc", ftDateTime);
    erori->CreateDataSet();
    bool ok = true;
    Mesaje(
        [&]
        {
            me = std::make_unique<TToolsIes>(1, nullptr, ce.get(), k.get());
            antet->First();
            ok = me->MakeJurnRecs(erori.get(), false);
        },
        2);
    EXPECT_FALSE(ok);
    Salveaza();
    // only the rebuild's mark of a document left unposted: no amount, no turnover
    EXPECT_EQ(Val("SELECT count(*)::text FROM tmp_jurnal WHERE coddoc = 5001 AND COALESCE(valoare, 0) <> 0"), "0");
    EXPECT_EQ(Val("SELECT count(*)::text FROM tmp_rulaj"), "0");
    EXPECT_EQ(erori->RecordCount(), 1);
}

// An invoice for delivery notes moves the receivable from the notes' account; on a custody note it sells the rows
// delivered on the note, read from the saved note.
TEST_F(Ies, InvoiceLinesForDeliveryNotesByTheNotesKind)
{
    // a custody note's line delivered and returned from one receipt: its rows' quantities sum to 0
    Exec("INSERT INTO iesiri (codies, tipdoc, initializari, contintermed) VALUES (96001, 20, 0, 0), "
         "(96002, 20, 1, 0)");
    Exec("INSERT INTO iesiri1 (codies1, codies, cant, pu, gestact, codioartcust, pucorelat) VALUES "
         "(96101, 96001, 3, 15, 1, 98310, 7), (96102, 96002, 4, 15, 1, 98310, 7)");
    Exec("INSERT INTO livr (codlivr, codies, tiplivr) VALUES (96201, 96001, 20)");
    Exec("INSERT INTO nir (codnir, gest) VALUES (96301, 1)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, pret, adaos) VALUES "
         "(96401, 96301, 1, 98310, 10, 2)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codies1, codnirstoc, cant, pu, pmp) VALUES "
         "(96501, 96201, 96101, 96401, 3, 15, 8), (96502, 96201, 96101, 96401, -3, 15, 8)");
    struct Caz
    {
        const char *nume;
        int custodie;
        int64_t linieAviz;
        std::vector<std::string> inreg;
    };
    const Caz cazuri[] = {
        {"an ordinary note: the receivable and the kept VAT move", 0, 0, {"4112/418 146.91", "4428/4427 23.46"}},
        {"a custody note whose rows sum to 0: each row whole, discharged from custody", 1, 96101,
         {"4112/4427 23.46", "4112/707 123.45", "607/8033 80.00"}},
        {"a custody note of the initial balances: its own line", 1, 96102,
         {"4112/4427 23.46", "4112/707 123.45", "607/8033 70.00"}},
        {"a custody note without rows: nothing sold", 1, 96999, {}},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Iesire(26);
        Livrare(12.345, 10, 8.111, kIes, {}, {{79, "AV1"}});
        ce->IesLink = Tabel(20, {{0, "CodIes1", ftFloat},
                                 {12, "SUBUNITAVIZ", ftFloat},
                                 {13, "TipTVAAviz", ftFloat},
                                 {14, "Custodie", ftFloat},
                                 {16, "CodLinieAviz", ftFloat}});
        // The link row is found by the invoice line's code in column 0. Column 14 says whether the
        // note was in custody and column 16 gives the note's own line, which is 0 for the ordinary
        // note.
        Rand(ce->IesLink, {{0, 7001}, {6, 12.345}, {7, 0.19 * 12.345 * 10}, {8, 10}, {12, 2}, {13, 1},
                           {14, z.custodie}, {16, double(z.linieAviz)}});
        ASSERT_TRUE(Posteaza());
        EXPECT_EQ(Inreg(), z.inreg);
    }
}

// The output engine that keeps each delivery row's values instead of posting them.
class TToolsIesValori : public TToolsIes
{
public:
    using TToolsIes::TToolsIes;
    // Replaces the stock step by the computation alone and copies Valori, because the engine
    // reuses that object for the next row. Returning the result of GetStocValues lets a failed
    // computation refuse the document as it would in the real step.
    bool DoJurnStoc(TDocsKind Tip) override
    {
        const bool ok = GetStocValues(Tip);
        Vazute.push_back(Valori);
        return ok;
    }
    std::vector<TValori> Vazute;
};

TEST_F(Ies, TheValuesOfADeliveryRowByItsDocumentAndType)
{
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (98313, 'Amanunt'), (98314, 'Amanunt adaos')");
    // retail stock with its non-exigible VAT on the whole recorded value (1) or on the markup only (2)
    Exec("INSERT INTO ioart1 (codioart1, codioart, cont, contstoc, diferente, cheltuieli, contvenit, cudescarcare, "
         "cuadaos, aretvaneex, mg, anstart, lunastart) VALUES "
         "(98313, 98313, 98371, 98371, 98378, 98607, 97071, 1, 1, 1, 0, 2024, 1), "
         "(98314, 98314, 98371, 98371, 98378, 98607, 97071, 1, 1, 2, 0, 2024, 1)");
    Exec("SELECT pkg_stoc_generare_facturi_make_config_luna()");
    Constante();
    k->QuietMode = true;
    struct Caz
    {
        const char *nume;
        int tip;
        std::initializer_list<std::pair<int, Variant>> antet;
        int64_t ioArt;
        double cantRand;
        std::initializer_list<std::pair<int, Variant>> linia;
        bool peArticol;
        double tva, inregF, disc, tvaNeex, adaos; // inregF of the whole line
    };
    const double tva = 0.19 * 12.345 * 10;
    const Caz cazuri[] = {
        {"an invoice row: the line's VAT", 19, {}, kIes, 10, {}, false, tva, 123.45, 0, 0, 0},
        {"a row of part of the line: its share of the VAT", 19, {}, kIes, 4, {}, false, QlvRound(4 * tva / 10, 8),
         123.45, 0, 0, 0},
        {"a custody delivery note: no VAT", 20, {{59, 2}}, kIes, 10, {}, false, 0, 123.45, 0, 0, 0},
        {"a consumption note: no VAT", 24, {}, kIes, 10, {}, false, 0, 123.45, 0, 0, 0},
        {"a line discount goes to the document", 19, {{15, 1}}, kIes, 10, {{14, 10}}, false, tva, 123.45, 12.345, 0,
         0},
        {"a line discount stays on the article", 19, {{15, 1}}, kIes, 10, {{14, 10}}, true, tva * 1.1, 135.795, 0, 0,
         0},
        {"non-exigible VAT on the recorded value", 19, {}, 98313, 10, {}, false, tva, 123.45, 0, 19, 18.89},
        {"non-exigible VAT on the markup", 19, {}, 98314, 10, {}, false, tva, 123.45, 0, 37.89 * 0.19 / 1.19,
         37.89 - 37.89 * 0.19 / 1.19},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Valoare("DiscPeArticol", z.peArticol ? "1" : "0");
        Constante();
        k->QuietMode = true;
        Iesire(z.tip, z.antet);
        // Column 6 sets the quantity of the stock row apart from that of the line. With 4 of 10
        // the row receives 4 x 23.4555 / 10 of the VAT, rounded to 8 decimals.
        Livrare(12.345, 10, 8.111, z.ioArt, {{6, z.cantRand}, {31, 11.9}}, z.linia);
        auto *e = new TToolsIesValori(1, nullptr, ce.get(), k.get());
        me.reset(e);
        antet->First();
        ASSERT_TRUE(e->MakeJurnRecs(nullptr, false));
        ASSERT_EQ(e->Vazute.size(), 1u);
        const TValori &v = e->Vazute[0];
        EXPECT_NEAR(v.ValTVAExtern, z.tva, 1e-9);
        // The case gives the value of the whole line, so the share of the row is taken here; for 4
        // of 10 it is 49.38.
        EXPECT_NEAR(v.ValInregF, z.inregF * z.cantRand / 10, 1e-9);
        EXPECT_NEAR(v.VDiscX, z.disc, 1e-9);
        EXPECT_NEAR(e->ValDisc, z.disc, 1e-9);
        EXPECT_NEAR(v.ValDest.ValTVANeex, z.tvaNeex, 1e-9);
        EXPECT_NEAR(v.ValDest.ValAdaos, z.adaos, 1e-9);
        EXPECT_NEAR(v.ValAchiz, z.cantRand * 8.111, 1e-9);
    }
}

// A cash-register report of the old kind (no discounts by VAT rate) shares its discount over its goods lines; a
// mark-up type that registers its differences at sale (CONTABGEST) weighs what was sold, its discount share put
// back, against the recorded value, and the non-exigible VAT of that difference for its kinds 1 and 2. 10 units
// recorded at 11.90 with VAT are sold at 13.09 (11 and 2.09 of VAT each), the report's discount of 10 over them.
TEST_F(Ies, AnOldCashRegisterReportsDiscountOnAMarkupTypeKeepsTheDifferenceOfWhatWasSold)
{
    // Three retail types that differ in aretvaneex alone. contabgest is 1 in all of them, and that
    // is what makes the engine compute the two differences checked below.
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (98313, 'Amanunt'), (98314, 'Amanunt adaos'), "
         "(98315, 'Amanunt fara TVA neex')");
    Exec("INSERT INTO ioart1 (codioart1, codioart, cont, contstoc, diferente, cheltuieli, contvenit, cudescarcare, "
         "cuadaos, contabgest, aretvaneex, mg, anstart, lunastart) VALUES "
         "(98313, 98313, 98371, 98371, 98378, 98607, 97071, 1, 1, 1, 1, 0, 2024, 1), "
         "(98314, 98314, 98371, 98371, 98378, 98607, 97071, 1, 1, 1, 2, 0, 2024, 1), "
         "(98315, 98315, 98371, 98371, 98378, 98607, 97071, 1, 1, 1, 0, 0, 2024, 1)");
    Exec("SELECT pkg_stoc_generare_facturi_make_config_luna()");
    Constante();
    k->QuietMode = true;
    struct Caz
    {
        const char *nume;
        int64_t ioArt;
        double deltaAdaos, deltaTVANeex;
    };
    // the markup's non-exigible VAT: of the 37.89 over the 81.11 bought
    const double adaosNeex = 110 - (119 - 37.89 * 0.19 / 1.19);
    const Caz cazuri[] = {
        // the sale's 110 against the 100 recorded without its non-exigible VAT
        {"non-exigible VAT on the recorded value", 98313, 10, 1.9},
        // against the 119 recorded less the markup's non-exigible VAT
        {"non-exigible VAT on the markup", 98314, adaosNeex, adaosNeex * 0.19},
        // against the 119 recorded
        {"no non-exigible VAT", 98315, -9, 0},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        // Column 14 of the header holds the report's discount. No table of discounts by VAT rate
        // is bound, which makes this a report of the old kind.
        Iesire(16, {{14, -10}, {15, 0}});
        Livrare(13.09, 10, 8.111, z.ioArt, {{31, 11.9}}, {{11, 20.9}});
        auto *e = new TToolsIesValori(1, nullptr, ce.get(), k.get());
        me.reset(e);
        antet->First();
        ASSERT_TRUE(e->MakeJurnRecs(nullptr, false));
        ASSERT_EQ(e->Vazute.size(), 1u);
        const TValori &v = e->Vazute[0];
        EXPECT_NEAR(e->ValDisc, 10, 1e-9) << "the report's discount shared over the line";
        EXPECT_NEAR(v.ValDest.DeltaAdaos, z.deltaAdaos, 1e-9);
        EXPECT_NEAR(v.ValDest.DeltaTVANeex, z.deltaTVANeex, 1e-9);
    }
}

// Each case adds one line after the same sale. A service on an expense account reverses the pair,
// 607/4112 with -100, and for transaction kind 4 only its VAT is booked, on the service's own
// account. A group discount needs an account; with 709 it lowers the receivable by 10 and the VAT
// by 1.90.
TEST_F(Ies, ServiceAndDiscountLinesByAccount)
{
    const std::vector<std::string> stoc = {"4112/4427 23.46", "4112/707 123.45", "607/371 81.11"};
    // Adds the records of the stock line to those of the case and sorts them in the same way as
    // Inreg, so a case lists only what its own line brings.
    auto cu = [&](std::vector<std::string> v)
    {
        v.insert(v.end(), stoc.begin(), stoc.end());
        std::sort(v.begin(), v.end());
        return v;
    };
    struct Caz
    {
        const char *nume;
        String tip;
        std::initializer_list<std::pair<int, Variant>> linia;
        std::vector<std::string> inreg;
    };
    const Caz cazuri[] = {
        {"a service on a revenue account", "S", {{5, 97071}, {81, "707"}, {9, 10}, {10, 10}, {11, 19}},
         cu({"4112/4427 19.00", "4112/707 100.00"})},
        {"a service bought for the customer, on an expense account", "S",
         {{5, 98607}, {81, "607"}, {9, 10}, {10, 10}, {11, 19}}, cu({"4112/4427 19.00", "607/4112 -100.00"})},
        {"a service of an invoice of transaction kind 4: its VAT only", "S",
         {{5, 97071}, {81, "707"}, {9, 10}, {10, 10}, {11, 19}}, cu({"707/4427 19.00"})},
        {"an advance on an account that is none of the partner's advance accounts: on that account", "V",
         {{5, 97071}, {81, "707"}, {9, 10}, {10, 10}, {11, 19}}, cu({"4112/4427 19.00", "4112/707 100.00"})},
        {"a group discount without an account posts nothing", "G", {{76, -10}, {11, -1.9}}, stoc},
        {"a group discount on a revenue account", "G", {{25, 97091}, {81, "709"}, {76, -10}, {11, -1.9}},
         cu({"4112/4427 -1.90", "4112/709 -10.00"})},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Iesire(19);
        // The case is recognised by its text, so renaming it would silently drop the special
        // header. The engine finds the transaction kind by the field name TipTranzactie, which the
        // usual header lacks, and therefore the table is built again and bound to ce.
        if (String(z.nume).contains("kind 4"))
        {
            // the header names its transaction kind
            antet = Tabel(125, {{16, "Obs", ftString}, {18, "ObsT", ftString}, {21, "ObsI", ftString},
                                {124, "TipTranzactie", ftFloat}});
            ce->Iesiri = antet;
            Rand(antet, {{0, 5001}, {4, 1}, {8, double(EncodeDate(2024, 6, 12))}, {9, 1}, {25, 2}, {31, 1}, {34, 2},
                         {124, 4}});
        }
        Livrare(12.345, 10, 8.111);
        Rand(linii, {{0, 7002}, {3, z.tip}, {7, double(kArt)}, {85, double(kTVA)}});
        linii->Edit();
        for (const auto &[p, v] : z.linia)
            linii->Fields(p)->SetValue(v);
        linii->Post();
        ASSERT_TRUE(Posteaza());
        EXPECT_EQ(Inreg(), z.inreg);
    }
}

// An advance invoiced to a client on the client's advance account goes against that account of the partner's
// configuration, not against the line's account as an ordinary service does.
TEST_F(Ies, AnAdvanceOnTheClientsAdvanceAccountGoesOnThePartnersAdvanceAccount)
{
    // The account has to be named twice: in the month's configuration, from which the posting
    // takes it, and in the document's partner record, by which the line's account is recognised as
    // an advance account.
    Exec("UPDATE iopart1 SET contclientavans = 94014 WHERE codiopart = 97400");
    CopiiLuna();
    Constante();
    k->QuietMode = true;
    Iesire(19);
    // the document's partner record names 4014 as the client's advance account
    ioPart->Edit();
    ioPart->Fields(6)->SetValue(94014);
    ioPart->Post();
    // There is no stock line here, so the two expected records come from the advance alone: 10 x
    // 10 = 100 and its VAT of 19.
    Rand(linii, {{0, 7002}, {3, "V"}, {7, double(kArt)}, {85, double(kTVA)}, {5, 94014}, {81, "4014"}, {9, 10},
                 {10, 10}, {11, 19}});
    ASSERT_TRUE(Posteaza());
    // the partner side too is the client account the advance account belongs to (4111, not the document's 4112)
    EXPECT_EQ(Inreg(), (std::vector<std::string>{"4111/4014 100.00", "4111/4427 19.00"}));
}

// A guarantee line on one of the client's guarantee accounts of the document's partner record: on the guarantee account
// of the partner type's month record, against the client account it belongs to.
TEST_F(Ies, AGuaranteeOnTheClientsGuaranteeAccountGoesOnThePartnersGuaranteeAccount)
{
    Exec("UPDATE iopart1 SET contgarantieec = 94014 WHERE codiopart = 97400");
    CopiiLuna();
    Constante();
    k->QuietMode = true;
    Iesire(19);
    ioPart->Edit();
    // Column 24 of the document's record holds the client's guarantee account, as column 6 does
    // for the advance. The line has VAT 0, so a single record is expected.
    ioPart->Fields(24)->SetValue(94014);
    ioPart->Post();
    Rand(linii, {{0, 7002}, {3, "R"}, {7, double(kArt)}, {85, double(kTVA)}, {5, 94014}, {81, "4014"}, {9, 10},
                 {10, 10}, {11, 0}});
    ASSERT_TRUE(Posteaza());
    EXPECT_EQ(Inreg(), (std::vector<std::string>{"4111/4014 100.00"}));
}

// PondereGest makes the discounts follow the management units. The lines stand in the order goods,
// discount, goods, discount, and this order is what is tested: the first discount must not reach
// unit 2, and the second must not return to unit 1.
TEST_F(Ies, ASecondGroupDiscountSpreadsOnlyOverTheLinesAfterTheFirst)
{
    Valoare("PondereGest", "1");
    Constante();
    k->QuietMode = true;
    Iesire(19);
    auto discount = [&](int64_t cod, double v)
    {
        // The codes 7002 and 7004 are written by hand and leave 7001 and 7003 to Livrare, which
        // counts the rows already there.
        Rand(linii, {{0, double(cod)}, {3, "G"}, {25, 97091}, {81, "709"}, {76, v}, {85, double(kTVA)}});
    };
    Livrare(10, 10, 8);          // 100 in unit 1
    discount(7002, -10);
    Livrare(5, 10, 4, kIes, {{26, 2}}); // 50 in unit 2
    discount(7004, -5);
    ASSERT_TRUE(Posteaza());
    std::map<int64_t, double> peGest; // the discount account's entries by management unit
    for (int i = 0; i < me->JurnColl->Count(); ++i)
    {
        auto *r = static_cast<TJurnRec *>(me->JurnColl->Get(i));
        if (r->ContC == cDiscC)
            peGest[r->Gest] += r->Valoare;
    }
    EXPECT_NEAR(peGest[1], -10, 1e-9);
    EXPECT_NEAR(peGest[2], -5, 1e-9) << "the second discount covers only the line after the first";
}

// A sale through an intermediary unit moves the row to the intermediary type first, then sells it from there.
TEST_F(Ies, ASaleThroughAnIntermediaryUnitMovesTheRowFirst)
{
    // The intermediary type 98315 stands on 3712, a stock account different from the source's 371;
    // 4813 receives the internal storno.
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (98372, '3712', 0), (98481, '4813', 0)");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (98372, 98372, 2024, 1), "
         "(98481, 98481, 2024, 1)");
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (98315, 'Marfa magazin')");
    Exec("INSERT INTO ioart1 (codioart1, codioart, cont, contstoc, diferente, cheltuieli, contvenit, cudescarcare, "
         "mg, anstart, lunastart) VALUES (98315, 98315, 98372, 98372, 98378, 98607, 97071, 1, 0, 2024, 1)");
    Exec("SELECT pkg_stoc_generare_facturi_make_config_luna()");
    Valoare("CInterneStorno", "98481");
    const std::vector<std::string> vanzare = {"4112/4427 23.46", "4112/707 123.45"};
    auto cu = [&](std::vector<std::string> v)
    {
        v.insert(v.end(), vanzare.begin(), vanzare.end());
        std::sort(v.begin(), v.end());
        return v;
    };
    struct Caz
    {
        const char *nume;
        int64_t intermediar;
        const char *storno;
        std::vector<std::string> inreg;
    };
    // When both types stand on 371 no move is needed. Otherwise 81.11 goes to 3712 and the sale is
    // discharged from there. With the storno the move is split: 3712/4813 with 81.11 and 371/4813
    // with -81.11, so the source is reduced on its debit side and 4813 ends at 0.
    const Caz cazuri[] = {
        {"the same stock account and no differences: no move", kIesDiv, "0", cu({"607/371 81.11"})},
        {"another stock account: the move, then the sale from it", 98315, "0", cu({"3712/371 81.11", "607/3712 81.11"})},
        {"internal storno for transfer notes only: a sale moves plainly", 98315, "3",
         cu({"3712/371 81.11", "607/3712 81.11"})},
        {"internal storno always: the move through the storno account", 98315, "1",
         cu({"3712/4813 81.11", "371/4813 -81.11", "607/3712 81.11"})},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Valoare("StornoInterne", z.storno);
        Constante();
        k->QuietMode = true;
        Iesire(19);
        // Column 19 of the delivery row names the intermediary type, while column 27 keeps the
        // source type.
        Livrare(12.345, 10, 8.111, kIes, {{19, double(z.intermediar)}});
        ASSERT_TRUE(Posteaza());
        EXPECT_EQ(Inreg(), z.inreg);
    }
}

// Through an intermediary unit whose type keeps its own miscellaneous account and marks up: a decrease goes on the
// line's account at the intermediary as well, and a custody delivery note marks the row up on its sale price.
TEST_F(Ies, ThroughAnIntermediaryUnitADecreaseKeepsTheLinesAccountAndACustodyNoteMarksUpOnTheSalePrice)
{
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (98372, '3712', 0)");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (98372, 98372, 2024, 1)");
    // 3712 with miscellaneous 6588 (position 10) and the VAT of a decrease on 635; the second type marks up
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (98317, 'Magazin'), (98318, 'Magazin cu adaos')");
    Exec("INSERT INTO ioart1 (codioart1, codioart, cont, contstoc, diferente, cheltuieli, contvenit, "
         "chelttvacolectat, cheltprovizion, cudescarcare, cuadaos, mg, anstart, lunastart) VALUES "
         "(98317, 98317, 98372, 98372, 98378, 98607, 97071, 96351, 97601, 1, 0, 0, 2024, 1), "
         "(98318, 98318, 98372, 98372, 98378, 98607, 97071, 96351, 97601, 1, 1, 0, 2024, 1)");
    CopiiLuna();
    Constante();
    k->QuietMode = true;
    struct Caz
    {
        const char *nume;
        int tip;
        std::initializer_list<std::pair<int, Variant>> antet;
        int64_t intermediar;
        std::initializer_list<std::pair<int, Variant>> linia;
        std::vector<std::string> inreg;
    };
    // The decrease moves 81.11 to 3712 and then takes it to 602, the account in column 12 of the
    // line, not to the type's 6588. The custody note has only the move: the sale price 123.45 less
    // the purchase value 81.11 leaves 42.34 of markup on 378.
    const Caz cazuri[] = {
        {"a decrease on the line's account: moved, then on that account, not the type's miscellaneous one", 14, {},
         98317, {{12, 96021}}, {"3712/371 81.11", "602/3712 81.11", "635/4427 23.46"}},
        {"a custody delivery note: the sale price less the purchase value is the intermediary's markup", 20,
         {{59, 1}}, 98318, {}, {"3712/371 81.11", "3712/378 42.34"}},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Iesire(z.tip, z.antet);
        Livrare(12.345, 10, 8.111, kIes, {{19, double(z.intermediar)}}, z.linia);
        ASSERT_TRUE(Posteaza());
        EXPECT_EQ(Inreg(), z.inreg);
    }
}

// An invoice for a custody delivery note whose rows went through an intermediary type: the discharge is on the
// intermediary's stock account, with the price difference only when that type marks up.
TEST_F(Ies, AnInvoiceForACustodyNoteThroughAnIntermediaryTypeDischargesItsStockWithItsMarkup)
{
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (98372, '3712', 0)");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (98372, 98372, 2024, 1)");
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (98317, 'Magazin'), (98318, 'Magazin cu adaos')");
    Exec("INSERT INTO ioart1 (codioart1, codioart, cont, contstoc, diferente, cheltuieli, contvenit, cudescarcare, "
         "cuadaos, mg, anstart, lunastart) VALUES (98317, 98317, 98372, 98372, 98378, 98607, 97071, 1, 0, 0, 2024, "
         "1), (98318, 98318, 98372, 98372, 98378, 98607, 97071, 1, 1, 0, 2024, 1)");
    CopiiLuna();
    Constante();
    k->QuietMode = true;
    // a custody note per intermediary type, each delivering 10 bought at 8 (price 10 less markup 2) and sold at 15
    for (const auto &[n, tip] : {std::pair{1, 98317}, std::pair{2, 98318}})
    {
        Exec(QString("INSERT INTO iesiri (codies, tipdoc, initializari, contintermed) VALUES (9601%1, 20, 0, %2)")
                 .arg(n)
                 .arg(tip));
        Exec(QString("INSERT INTO iesiri1 (codies1, codies, cant, pu) VALUES (9611%1, 9601%1, 10, 15)").arg(n));
        Exec(QString("INSERT INTO livr (codlivr, codies, tiplivr) VALUES (9621%1, 9601%1, 20)").arg(n));
        Exec(QString("INSERT INTO nir (codnir, gest) VALUES (9631%1, 1)").arg(n));
        Exec(QString("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, pret, adaos) VALUES (9641%1, "
                     "9631%1, 1, 98310, 10, 2)")
                 .arg(n));
        Exec(QString("INSERT INTO livr1 (codlivr1, codlivr, codies1, codnirstoc, cant, pu, pmp) VALUES (9651%1, "
                     "9621%1, 9611%1, 9641%1, 10, 15, 8)")
                 .arg(n));
    }
    const std::vector<std::string> vanzare = {"4112/4427 23.46", "4112/707 123.45"};
    auto cu = [&](std::vector<std::string> v)
    {
        v.insert(v.end(), vanzare.begin(), vanzare.end());
        std::sort(v.begin(), v.end());
        return v;
    };
    struct Caz
    {
        const char *nume;
        int64_t linieAviz;
        std::vector<std::string> inreg;
    };
    // The note's cost is 10 x 8 = 80. The type with markup also holds the difference to its sale
    // value, 10 x 15 - 80 = 70, and this has to leave 3712 together with the goods, or the account
    // would keep a balance.
    const Caz cazuri[] = {
        {"an intermediary type without markup: the purchase value only", 96111, cu({"607/3712 80.00"})},
        {"an intermediary type with markup: the sale value less the purchase value too", 96112,
         cu({"607/3712 80.00", "378/3712 70.00"})},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Iesire(26);
        Livrare(12.345, 10, 8.111, kIes, {}, {{79, "AV1"}});
        ce->IesLink = Tabel(20, {{0, "CodIes1", ftFloat},
                                 {12, "SUBUNITAVIZ", ftFloat},
                                 {13, "TipTVAAviz", ftFloat},
                                 {14, "Custodie", ftFloat},
                                 {16, "CodLinieAviz", ftFloat}});
        // The 1 in column 14 marks the note as custody, and column 16 leads to the saved note line
        // of the case. The price and VAT are those of the invoice line, so the sale has its usual
        // amounts.
        Rand(ce->IesLink, {{0, 7001}, {6, 12.345}, {7, 0.19 * 12.345 * 10}, {8, 10}, {12, 2}, {13, 1}, {14, 1},
                           {16, double(z.linieAviz)}});
        ASSERT_TRUE(Posteaza());
        EXPECT_EQ(Inreg(), z.inreg);
    }
}

// An output engine that behaves as bound to the output module (the checks of the save).
class TToolsIesModul : public TToolsIes
{
public:
    using TToolsIes::TToolsIes;
    // As for the input engine, the flag is set after the base binding so that it holds whatever
    // the base does.
    void BindFromRefacereObj() override
    {
        TToolsIes::BindFromRefacereObj();
        FromModule = true;
    }
};

// The output check has one more input than the receipt's: the mark in column 88 says whether the
// goods came in as custody. An ordinary line on 8033 is refused only when that mark is set, while
// a custody line on 371 is refused without it.
TEST_F(Ies, CustodyLinesOfADeliveryNoteMatchTheirDestinationAtSave)
{
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (98316, 'Custodie')");
    Exec("INSERT INTO ioart1 (codioart1, codioart, cont, contstoc, diferente, cheltuieli, contvenit, cudescarcare, "
         "mg, anstart, lunastart) VALUES (98316, 98316, 988033, 988033, 98378, 98607, 97071, 1, 0, 2024, 1)");
    Exec("SELECT pkg_stoc_generare_facturi_make_config_luna()");
    Constante();
    k->QuietMode = true;
    struct Caz
    {
        const char *nume;
        int64_t ioArt;
        int custodieIntrare, custodie;
        const char *mesaj;
    };
    const Caz cazuri[] = {
        {"an ordinary line of custody goods", 98316, 1, 0, "Linia de document trebuie sa fie de tip CUSTODIE pentru 8033"},
        {"a custody line of custody goods", 98316, 1, 1, ""},
        {"custody goods without the custody mark", 98316, 0, 0, ""},
        {"a custody line of stock goods", kIes, 0, 1, "Linia de tip CUSTODIE nu poate receptiona pe  371"},
        {"an ordinary line of stock goods", kIes, 1, 0, ""},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Iesire(20);
        // The line table is built again because the engine needs column 88 under its name
        // CustodieIntrare, and ce has to be pointed at the new table before Livrare fills it.
        linii = Tabel(90, {{3, "TipLinie", ftString}, {59, "Denobiect", ftString}, {79, "NrDocLink", ftString},
                           {88, "CustodieIntrare", ftFloat}});
        ce->Iesiri1 = linii;
        // sold above its purchase price: no negative markup to warn of
        Livrare(12.345, 10, 8.111, z.ioArt, {}, {{8, 12.345}, {88, z.custodieIntrare}, {60, z.custodie}});
        // The helper of the fixture builds the plain engine, whose checks of the save are off, so
        // the module-bound one is started here.
        auto posteaza = [&]
        {
            me = std::make_unique<TToolsIesModul>(1, nullptr, ce.get(), k.get());
            antet->First();
            return me->MakeJurnRecs(nullptr, false);
        };
        if (String(z.mesaj).isEmpty())
        {
            EXPECT_TRUE(posteaza());
            continue;
        }
        std::vector<String> m = Mesaje([&] { EXPECT_FALSE(posteaza()); }, 2);
        ASSERT_EQ(m.size(), 2u);
        EXPECT_TRUE(m[0].contains(z.mesaj)) << m[0].toStdString();
    }
}

// The revenue mirrors the split of the purchase: the customer stands on subunit 2 against 4821 and
// the revenue on subunit 3 against 4823. Subunit 98504 has no month record and so no settlement
// account, and the document is refused with two messages and not booked on one side only.
TEST_F(Ies, AServiceOfAnotherSubunitsUnitIsSplitThroughTheSettlementAccounts)
{
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (98504, 'Fara decontare') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (98500, 'Gest 3', 3), (98501, 'Gest 4', 98504)");
    ScrieConstanta(conn, 97563, "SplitJurnal", "0");
    struct Caz
    {
        const char *nume, *split;
        int64_t gest;
        bool rezultat;
        std::vector<std::string> inreg; // "debit/credit value @subunit"
    };
    const Caz cazuri[] = {
        {"split, another subunit's unit", "1", 98500, true,
         {"4112/4427 19.00 @2", "4112/4821 100.00 @2", "4823/707 100.00 @3"}},
        {"not split", "0", 98500, true, {"4112/4427 19.00 @2", "4112/707 100.00 @2"}},
        {"split, the document's own unit", "1", 1, true, {"4112/4427 19.00 @2", "4112/707 100.00 @2"}},
        {"split, a subunit without its settlement account: the line fails", "1", 98501, false, {}},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Exec(String("UPDATE constval SET valoare = '") + z.split + "' WHERE codconstluna = 97563");
        Constante();
        k->QuietMode = true;
        Iesire(19);
        Rand(linii, {{0, 7001}, {3, "S"}, {5, 97071}, {81, "707"}, {6, double(z.gest)}, {7, double(kArt)}, {9, 100},
                     {10, 1}, {11, 19}, {85, double(kTVA)}});
        bool ok = true;
        if (z.rezultat)
            ok = Posteaza();
        else
            Mesaje([&] { ok = Posteaza(); }, 2);
        EXPECT_EQ(ok, z.rezultat);
        // A refused document has no records to compare.
        if (!z.rezultat)
            continue;
        std::vector<std::string> v;
        for (int i = 0; i < me->JurnColl->Count(); ++i)
        {
            auto *r = static_cast<TJurnRec *>(me->JurnColl->Get(i));
            char suma[32];
            std::snprintf(suma, sizeof suma, "%.2f", QlvRound(r->Valoare, 2));
            v.push_back((k->SimbolCont(r->ContD) + "/" + k->SimbolCont(r->ContC)).toStdString() + " " + suma + " @" +
                        std::to_string(r->CodSubunitate));
        }
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, z.inreg);
    }
}

TEST_F(Ies, ARowsTaxIsPostedFromItsExpenseToItsAccount)
{
    // 10% of the sale value
    Exec("UPDATE ntaxe1 SET valoare = 10, laceaplic = 2");
    // The month's taxes are regenerated and the copy in k dropped, in this order, before the
    // engine is built.
    Exec("SELECT pkg_nomtaxe_make_taxe_luna()");
    k->ResetNTaxeLuna();
    Iesire(19);
    // Column 83 of the line names the tax. The sale is 12.5 x 10 = 125, of which 10 per cent is
    // 12.50, booked from the tax's expense account 635 to its own account 446.
    Livrare(12.5, 10, 8, kIes, {}, {{83, double(kTaxa)}});
    ASSERT_TRUE(Posteaza());
    EXPECT_EQ(Inreg(), (std::vector<std::string>{"4112/4427 23.75", "4112/707 125.00", "607/371 80.00",
                                                 "635/446 12.50"}));
}

// A monetary report's customer is its cash: each payment's account takes its weight of the sale and its VAT.
TEST_F(Ies, AMonetaryReportPostsTheSaleOnItsWeightedCashAccounts)
{
    // A second cash configuration on 5311 is added, so that the two payments reach different
    // accounts and their shares can be told apart.
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (98531, '5311', 0)");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (98531, 98531, 2024, 1)");
    Exec("INSERT INTO iobank (codiobank, den_iobank) VALUES (97601, 'Casa')");
    Exec("INSERT INTO iobank1 (codiobank1, codiobank, cont, anstart, lunastart) VALUES (97601, 97601, 98531, 2024, 1)");
    Exec("INSERT INTO nbankcont (codbankcont, nrcont, codbank, moneda, codsubunit) VALUES (97611, 'C1', 1, 'RON', 2), "
         "(97612, 'C2', 1, 'RON', 2)");
    Exec("INSERT INTO nbankcont1 (codnbankcont1, codbankcont, anstart, lunastart, codiobanca) VALUES (97611, 97611, "
         "2024, 1, 97600), (97612, 97612, 2024, 1, 97601)");
    Exec("SELECT pkg_stoc_generare_facturi_make_config_luna()");
    Constante();
    k->QuietMode = true;
    Iesire(16);
    ce->ModPlata = Tabel(6);
    // The payments weigh 0.6 and 0.4. Of the 99.9945 without VAT they take 59.9967 and 39.9978,
    // shown as 60.00 and 40.00, and of the VAT 23.4555 they take 14.07 and 9.38. The discharge of
    // the goods is not divided.
    Rand(ce->ModPlata, {{3, 97611}, {4, 60}});
    Rand(ce->ModPlata, {{3, 97612}, {4, 40}});
    // the report's prices include the VAT: 99.9945 without it
    Livrare(12.345, 10, 8.111);
    ASSERT_TRUE(Posteaza());
    EXPECT_EQ(Inreg(), (std::vector<std::string>{"5121/4427 14.07", "5121/707 60.00", "5311/4427 9.38",
                                                 "5311/707 40.00", "607/371 81.11"}));
}

// A cash-register report's price discount is weighed by the firm's VAT rate whose band holds the line's VAT, not
// by the line's rate truncated (18.99% is the firm's 19%, where truncation made an 18 no rate of the firm has).
TEST_F(Ies, APriceDiscountOfACashRegisterReportIsWeighedByTheFirmsVATRate)
{
    // the report is paid into the bank account
    Exec("INSERT INTO nbankcont (codbankcont, nrcont, codbank, moneda, codsubunit) VALUES (97611, 'C1', 1, 'RON', 2)");
    Exec("INSERT INTO nbankcont1 (codnbankcont1, codbankcont, anstart, lunastart, codiobanca) VALUES (97611, 97611, "
         "2024, 1, 97600)");
    Exec("SELECT pkg_stoc_generare_facturi_make_config_luna()");
    // the demo firm's own rates: 19, 5, 9
    Constante();
    k->QuietMode = true;
    struct Caz
    {
        const char *nume;
        double pret, tva; // the line's price with VAT and its VAT, for one unit
        int64_t rata;
    };
    // The rate is worked out from the line's values: 1.899 on 11.9 - 1.899 = 10.001 is 18.99 per
    // cent, and 0.897 on 10 is 8.97 per cent. Each falls in the band of a rate the firm has, 19
    // and 9, and a line without VAT is kept under 0.
    const Caz cazuri[] = {
        {"VAT of 18.99% of the value: the firm's 19", 11.9, 1.899, 19},
        {"VAT of 8.97%: the firm's 9", 10.897, 0.897, 9},
        {"no VAT: 0", 10, 0, 0},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Iesire(16);
        ce->ModPlata = Tabel(6);
        Rand(ce->ModPlata, {{3, 97611}, {4, 100}});
        // the report's discounts by VAT rate make it a report of the new kind
        ce->DiscMon = Tabel(5, {{0, "ProcTVA", ftFloat}});
        Rand(ce->DiscMon, {{0, 19}, {3, 5}, {4, 0.8}});
        // Column 56 holds the line's price discount, and column 11 the VAT of all ten units, hence
        // the multiplication by 10.
        Livrare(z.pret, 10, 8.111, kIes, {}, {{11, z.tva * 10}, {56, 5}});
        ASSERT_TRUE(Posteaza());
        std::vector<int64_t> rate;
        // Each record of DiscStornoColl carries its VAT rate in Cod. One line was sold, so exactly
        // one rate is expected.
        for (int i = 0; i < me->DiscStornoColl->Count(); ++i)
            rate.push_back(static_cast<TPondereRec *>(me->DiscStornoColl->Get(i))->Cod);
        EXPECT_EQ(rate, std::vector<int64_t>{z.rata});
    }
}

// A cash-register report of the new kind takes its discounts of a VAT rate off the sale and the VAT of the lines of
// that rate, on its cash desk, by the report's discount row of the rate (-5 with -0.80 VAT in it).
TEST_F(Ies, ACashRegisterReportsDiscountOfARateIsTakenOffTheSaleAndTheVATOfItsLines)
{
    Exec("INSERT INTO nbankcont (codbankcont, nrcont, codbank, moneda, codsubunit) VALUES (97611, 'C1', 1, 'RON', 2)");
    Exec("INSERT INTO nbankcont1 (codnbankcont1, codbankcont, anstart, lunastart, codiobanca) VALUES (97611, 97611, "
         "2024, 1, 97600)");
    Exec("SELECT pkg_stoc_generare_facturi_make_config_luna()");
    Constante();
    k->QuietMode = true;
    Iesire(16);
    ce->ModPlata = Tabel(6);
    Rand(ce->ModPlata, {{3, 97611}, {4, 100}});
    // Column 0 is the VAT rate, 3 the discount with its VAT and 4 that VAT. Binding this table is
    // what makes the report one of the new kind.
    ce->DiscMon = Tabel(5, {{0, "ProcTVA", ftFloat}});
    Rand(ce->DiscMon, {{0, 19}, {3, -5}, {4, -0.8}});
    // 10 at 11.90 with 19 % VAT in it
    Livrare(11.9, 10, 8.111, kIes, {}, {{11, 19}});
    ASSERT_TRUE(Posteaza());
    // the sale's 100 and 19, less the discount's 4.20 and its 0.80 of VAT
    EXPECT_EQ(Inreg(), (std::vector<std::string>{"5121/4427 18.20", "5121/707 -4.20", "5121/707 100.00",
                                                 "607/371 81.11"}));
}

// ---- internal movements ----

enum : int64_t
{
    // kAdaos stands on 3711 and kMarfaPMP2 on 3712, both different from the 371 of the input
    // types, so that a transfer between them and kMarfa leaves a visible record.
    kAdaos = 98303,  // with mark-up, unchargeable VAT on the whole value
    kMarfaPMP2 = 98304
};

// A transfer or price-change note over the rebuild's cursors: its lines, the deliveries from the source stock
// positions and the receipts into the new ones.
class Transf : public Intr
{
public:
    // Adds the accounts and the two types to those of Intr, then prepares the month again, since
    // they were not there the first time.
    void SetUp() override
    {
        Intr::SetUp();
        for (const auto &[c, simbol] : std::vector<std::pair<int64_t, const char *>>{{98372, "3711"}, {98373, "3712"}})
        {
            Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (" + IntToStr(c) + ", '" + simbol + "', 0)");
            Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (" + IntToStr(c) + ", " +
                 IntToStr(c) + ", 2024, 1)");
        }
        Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (98303, 'Marfa cu adaos'), (98304, 'Marfa PMP 2')");
        Exec("INSERT INTO ioart1 (codioart1, codioart, cont, contstoc, diferente, cheltuieli, plusinventar, "
             "provizion, diverse, venitprovizion, custodie, cuadaos, aretvaneex, mg, anstart, lunastart) VALUES "
             "(98303, 98303, 98372, 98372, 98378, 98607, 97588, 98665, 98391, 986814, 987814, 1, 1, 0, 2024, 1), "
             "(98304, 98304, 98373, 98373, 98378, 98607, 97588, 98665, 98391, 986814, 987814, 0, 0, 3, 2024, 1)");
        CopiiLuna();
        Constante();
        k->QuietMode = true;
    }
    void Nota(int TipDoc, std::initializer_list<std::pair<int, Variant>> Antet = {})
    {
        // The rows of a note are tied together by code, partly through named columns: the receipt
        // position names its delivery in CodLivr1, and the delivery names its line in CodIes1. The
        // header has its date in column 8 and its subunit in 19.
        Document(TipDoc);
        Leaga(ci.get());
        linii = Tabel(40, {{3, "TipLinie", ftString}, {15, "CodCentru", ftFloat}});
        ci->Transf1 = linii;
        ci->Nir = Tabel(10, {{0, "CodNIR", ftFloat}});
        ci->NirStoc = Tabel(60, {{14, "CodLivr1", ftFloat}});
        ci->LivrTot = Tabel(5, {{0, "CodLivrTot", ftFloat}});
        ci->Livr1 = Tabel(62, {{2, "CodIes1", ftFloat}, {34, "TVANeex", ftFloat}, {35, "ProcTVA", ftFloat}});
        Rand(antet, {{0, 5001}, {4, 1}, {8, double(EncodeDate(2024, 6, 12))}, {19, 2}});
        if (Antet.size())
        {
            antet->Edit();
            for (const auto &[p, v] : Antet)
                antet->Fields(p)->SetValue(v);
            antet->Post();
        }
        // The goods are received in unit 3 and delivered from unit 1, so the source and the
        // destination are never the same place.
        Rand(ci->Nir, {{0, 601}, {7, 3}});
        Rand(ci->LivrTot, {{0, 901}});
    }
    // One line delivered from a stock position of the source type and received into a new one of the destination
    // type; Livrare and Receptie override positions of the delivery and of the receipt.
    void Linie(double Cant, double CantNir, int64_t Sursa, int64_t Dest, double PretInreg, double Pret,
               std::initializer_list<std::pair<int, Variant>> Livrare = {},
               std::initializer_list<std::pair<int, Variant>> Receptie = {})
    {
        Rand(linii, {{0, 6001}, {5, double(kArt)}, {37, double(kTVA)}});
        Rand(ci->Livr1, {{0, 7001}, {2, 6001}, {5, 801}, {6, Cant}, {25, 1}, {26, 1}, {27, double(Sursa)},
                         {31, PretInreg}, {32, 10}, {36, 901}});
        // the delivery's rate by name, in percent as the delivery engine copies it from the position; the value
        // beside it differs, so a read of the wrong column or of the rate as a fraction shows in the VAT share
        ci->Livr1->Edit();
        ci->Livr1->FieldByName("ProcTVA")->SetAsFloat(19);
        ci->Livr1->FieldByName("TVANeex")->SetAsFloat(0.09);
        ci->Livr1->Post();
        Rand(ci->NirStoc, {{0, 802}, {1, 601}, {5, 801}, {6, CantNir}, {9, double(Dest)}, {10, Pret}, {14, 7001},
                           {18, Cant}, {43, 1}, {52, 19}});
        // The overrides are written last, by position, and may also replace the rate set by name
        // just above. They are how a test gives parities, provisions or an acquisition price.
        for (auto [t, campuri] : {std::pair{static_cast<TDataSet *>(ci->Livr1), Livrare},
                                  std::pair{static_cast<TDataSet *>(ci->NirStoc), Receptie}})
        {
            t->Edit();
            for (const auto &[p, v] : campuri)
                t->Fields(p)->SetValue(v);
            t->Post();
        }
    }
    bool Posteaza(TDataSet *Erori = nullptr)
    {
        // The engine is kept in mi, the pointer of the base fixture, so Inreg of Intr reads the
        // records of a transfer as well. Kind 2 is the configuration of internal documents.
        mi = std::make_unique<TToolsTransf>(2, nullptr, ci.get(), k.get());
        antet->First();
        return mi->MakeJurnRecs(Erori, false);
    }
};

// The three records add up to the registered 121: 100 of goods, 1.68 of mark-up and 19.32 of VAT.
// Debit and credit turnovers are compared with the journal separately, since two wrong sides could
// still agree with each other.
TEST_F(Transf, ATransferIntoAMarkupTypeMovesTheStockAndItsUnchargeableVAT)
{
    Nota(12);
    Linie(10, 10, kMarfa, kAdaos, 10, 12.10);
    ASSERT_TRUE(Posteaza());
    // mark-up 121 - 100 less the VAT share 19.32 of the registration value
    EXPECT_EQ(Inreg(), (std::vector<std::string>{"3711/371 100.00", "3711/378 1.68", "3711/4428 19.32"}));
    Salveaza();
    // the journal's records and the turnover agree to the cent, and the VAT is the NUMERIC share of the value
    EXPECT_EQ(Val("SELECT sum(valoare)::numeric(15,2)::text FROM tmp_jurnal1 WHERE coddoc = 5001"),
              Val("SELECT sum(valoare)::numeric(15,2)::text FROM tmp_rulaj WHERE dc = 'D'"));
    EXPECT_EQ(Val("SELECT sum(valoare)::numeric(15,2)::text FROM tmp_jurnal1 WHERE coddoc = 5001"),
              Val("SELECT sum(valoare)::numeric(15,2)::text FROM tmp_rulaj WHERE dc = 'C'"));
    EXPECT_EQ(Val("SELECT valoare::numeric(15,2)::text FROM tmp_jurnal WHERE coddoc = 5001 AND contc = 94428"),
              Val("SELECT round(121::numeric * 0.19 / 1.19, 2)::text"));
    EXPECT_EQ(Val("SELECT valoare::numeric(15,2)::text FROM tmp_jurnal WHERE coddoc = 5001 AND contc = 98378"),
              Val("SELECT round(121::numeric - 100 - 121::numeric * 0.19 / 1.19, 2)::text"));
}

// The provision of a delivered position (0.5 a unit) leaves the source with it: the type's provision entry (positions
// 24/23: 6814/391) for -5; a position without one posts nothing.
TEST_F(Transf, ADeliveredPositionsProvisionIsTakenOffWithTheTransfer)
{
    // Source and destination are the same type at the same price, so the goods themselves post
    // nothing and the provision record stands alone: 0.5 x 10, taken off as -5.00. The second
    // note, without a provision, shows that nothing else is posted.
    Nota(12);
    Linie(10, 10, kMarfa, kMarfa, 10, 10, {{61, 0.5}});
    ASSERT_TRUE(Posteaza());
    EXPECT_EQ(Inreg(), (std::vector<std::string>{"6814/391 -5.00"}));
    Nota(12);
    Linie(10, 10, kMarfa, kMarfa, 10, 10);
    ASSERT_TRUE(Posteaza());
    EXPECT_EQ(Inreg(), (std::vector<std::string>{}));
}

// Out of a mark-up type the delivery's own VAT rate takes the unchargeable VAT off the source.
TEST_F(Transf, ATransferOutOfAMarkupTypeTakesOffTheVATAtTheDeliverysRate)
{
    Nota(12);
    // The source is registered at 12.10 and the delivery carries rate 19 in ProcTVA. The 0.09 in
    // the neighbouring column would give another split of the 21 between 378 and 4428.
    Linie(10, 10, kAdaos, kMarfa, 12.10, 10, {{32, 10}});
    ASSERT_TRUE(Posteaza());
    // 121 registered, 100 acquired: the VAT share 121 x 0.19 / 1.19 and the mark-up left
    EXPECT_EQ(Inreg(), (std::vector<std::string>{"371/3711 100.00", "378/3711 1.68", "4428/3711 19.32"}));
}

// The quantity received against the quantity delivered: the difference at acquisition price, rounded to 8 decimals;
// a parity of 0 on either side is 1.
TEST_F(Transf, AQuantityDifferenceIsPostedAtAcquisitionPrice)
{
    struct Caz
    {
        const char *nume;
        double primit;
        std::initializer_list<std::pair<int, Variant>> livrare, receptie;
        double delta;
        std::vector<std::string> inreg;
    };
    // The two types stand on different accounts, so the transfer of 100 is posted in every case
    // and a quantity difference comes on top of it.
    const std::vector<std::string> egal = {"3712/371 100.00"};
    const Caz cazuri[] = {
        {"equal quantities", 10, {}, {}, 0, egal},
        {"9.5 received of 10", 9.5, {}, {}, -0.5, {"3712/371 100.00", "3712/408.NIR -5.00"}},
        {"a difference below the eighth decimal", 9.999999999, {}, {}, 0, egal},
        {"delivery parity 0", 10, {{25, 0}}, {}, 0, egal},
        {"receipt parity 0", 10, {}, {{43, 0}}, 0, egal},
    };
    // With 9.5 received of 10 the difference is -0.5, and at an acquisition price of 10 it is
    // -5.00 on 408.NIR. A difference of one billionth vanishes when rounded to 8 decimals. A
    // parity of 0 would otherwise make a quantity 0 or divide by it, so it counts as 1.
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Nota(12);
        Linie(10, z.primit, kMarfa, kMarfaPMP2, 10, 10, z.livrare, z.receptie);
        ASSERT_TRUE(Posteaza());
        // Exact equality is meant: after the rounding the engine has to hold 0 and not a small
        // remainder, because a remainder would lead to a record of no value.
        EXPECT_EQ(mi->Valori.kDelta, z.delta);
        EXPECT_EQ(Inreg(), z.inreg);
    }
}

// Between two weighted-average types the delivery's average price values the position, only when the receipt's
// parent is the delivered position and the firm keeps "UsePMPTransf" on.
TEST_F(Transf, BetweenWeightedAverageTypesTheDeliverysAveragePriceValuesTheStock)
{
    // The delivery is valued at 11 x 10 = 110 only when the receipt's parent in column 5 is 801,
    // the position that was delivered. With parent 799, or with the constant at 0, the acquisition
    // price gives 100.
    for (const auto &[nume, parinte, pmpTransf, inreg] :
         std::vector<std::tuple<const char *, double, const char *, const char *>>{
             {"the delivered position's own receipt", 801, "", "3712/371 110.00"},
             {"another parent", 799, "", "3712/371 100.00"},
             {"the firm's constant off", 801, "0", "3712/371 100.00"}})
    {
        SCOPED_TRACE(nume);
        // An empty text leaves the constant undefined, which counts as switched on. The case that
        // defines it comes last, because its value stays in the database for the rest of the test.
        if (*pmpTransf)
        {
            ScrieConstanta(conn, 97540, "UsePMPTransf", pmpTransf);
            Constante();
            k->QuietMode = true;
        }
        Nota(12);
        Linie(10, 10, kMarfaPMP, kMarfaPMP2, 10, 10, {{8, 11}}, {{5, parinte}});
        ASSERT_TRUE(Posteaza());
        EXPECT_EQ(Inreg(), std::vector<std::string>{inreg});
    }
}

// Out of a weighted-average type into one managed otherwise: "TRANSFPMP" refuses (0, 1), asks (2) or lets it pass.
TEST_F(Transf, AWeightedAverageTransferIntoAnotherMethodFollowsTheFirmsSetting)
{
    struct Caz
    {
        const char *valoare;
        int mesaje; // 0 none, 1 the error, 2 the question answered No, 3 answered Yes
        bool rezultat;
    };
    // The same setting 2 appears twice, once answered with No and once with Yes, since the result
    // depends on the user and not on the constant alone.
    for (const Caz &z : {Caz{"0", 1, false}, Caz{"1", 1, false}, Caz{"2", 2, false}, Caz{"2", 3, true},
                         Caz{"3", 0, true}})
    {
        SCOPED_TRACE(std::string(z.valoare) + " " + std::to_string(z.mesaje));
        Exec(String("UPDATE constval SET valoare = '") + z.valoare +
             "' WHERE codconstluna IN (SELECT codconst1 FROM const1 WHERE simbol = 'TRANSFPMP')");
        Constante();
        k->QuietMode = true;
        Nota(12);
        Linie(10, 10, kMarfaPMP, kMarfa, 10, 10);
        std::vector<String> vazut;
        if (z.mesaje >= 2)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    auto &mf = dynamic_cast<TMessageForm &>(f);
                    vazut.push_back(mf.MsgLAbel->Caption());
                    h.Click(z.mesaje == 3 ? mf.BtnDa : mf.BtnNu);
                });
        else if (z.mesaje == 1)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    auto &mf = dynamic_cast<TMessageForm &>(f);
                    vazut.push_back(mf.MsgLAbel->Caption());
                    h.Click(mf.BtnOk);
                });
        // A refused transfer shows the general message after the specific one, so this answer is
        // queued second. An accepted one must not leave it pending.
        if (!z.rezultat)
            h.ExpectModal([&](TCustomForm &f) { h.Click(dynamic_cast<TMessageForm &>(f).BtnOk); });
        EXPECT_EQ(Posteaza(), z.rezultat);
        EXPECT_EQ(h.PendingExpectations(), 0);
        if (z.mesaje)
        {
            ASSERT_EQ(vazut.size(), 1u);
            // The question and the error share their wording and differ in the final mark, and the
            // text is compared in full so that the two cannot be confused.
            EXPECT_EQ(vazut[0].trimmed(), z.mesaje == 1 ? "Transfer din PMP in alta metoda de gestiune!"
                                                        : "Transfer din PMP in alta metoda de gestiune!?");
        }
        if (z.rezultat)
        {
            EXPECT_EQ(Inreg(), std::vector<std::string>{}) << "both types keep the stock on one account";
        }
    }
}

// A price-change note by its price mode: 1 and 5 revalue, 2 only a negative new mark-up, 3 posts the acquisition
// decrease; header position 30 with the revaluation-reserve constant posts nothing.
TEST_F(Transf, APriceChangePostsByItsPriceMode)
{
    // The reserve constant is on for all the cases, but it matters only together with position 30
    // of the header, which just the last case sets.
    Valoare("UseRezervaReev", "1");
    Constante();
    k->QuietMode = true;
    // the old registration price 14.28 (mark-up 20, VAT 22.80 over 100); the new 17.85 (mark-up 50, VAT 28.50):
    // the old mark-up and VAT taken off, the new put on (the journal sums the two VAT records of one pair)
    const std::vector<std::string> reevaluare = {"3711/378 -20.00", "3711/4428 5.70", "3711/7588 50.00"};
    struct Caz
    {
        const char *nume;
        int mod;
        double pret, adaos;
        int pozitia30;
        std::vector<std::string> inreg;
    };
    // In mode 2 the price 10.71 gives 107.10, that is 90 and 17.10 of VAT; against a cost of 100
    // the new mark-up is -10, so the note revalues. With 17.85 it is positive and only the
    // difference, 50 - 20 = 30, moves. In mode 3 the price stays 14.28, and 14.28 - 5.28 leaves a
    // cost of 9 against 10, a decrease of 1 on each of 10 units.
    const Caz cazuri[] = {
        {"mode 1 revalues", 1, 17.85, 0, 0, reevaluare},
        {"mode 5 revalues", 5, 17.85, 0, 0, reevaluare},
        {"mode 2 with a positive new mark-up moves the difference", 2, 17.85, 0, 0,
         {"3711/378 30.00", "3711/4428 5.70"}},
        {"mode 2 with a negative new mark-up revalues", 2, 10.71, 0, 0,
         {"3711/378 -20.00", "3711/4428 -5.70", "3711/7588 -10.00"}},
        {"mode 3 posts the acquisition decrease", 3, 14.28, 5.28, 0, {"3711/378 10.00", "3711/7588 -10.00"}},
        {"position 30 with the reserve constant posts nothing", 1, 17.85, 0, 1, {}},
    };
    for (const Caz &z : cazuri)
    {
        SCOPED_TRACE(z.nume);
        Nota(13, {{22, z.mod}, {30, z.pozitia30}});
        // Both sides use the same type, since a price change does not move the goods; only the
        // registered price, and in mode 3 the value in column 11 of the receipt, differ.
        Linie(10, 10, kAdaos, kAdaos, 14.28, z.pret, {}, {{11, z.adaos}});
        ASSERT_TRUE(Posteaza());
        EXPECT_EQ(Inreg(), z.inreg);
    }
}

// A price change of products moves its mark-up through the miscellaneous account and corrects class 9 on the
// management unit's account, with the line's cost centre; without any cost centre the correction records nothing.
TEST_F(Transf, AProductsRevaluationCorrectsClassNineOnlyWithACostCentre)
{
    for (const auto &[c, simbol] : std::vector<std::pair<int64_t, const char *>>{
             {98345, "345"}, {98034, "34"}, {98921, "921"}, {98931, "931"}})
    {
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (" + IntToStr(c) + ", '" + simbol + "', 0)");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (" + IntToStr(c) + ", " +
             IntToStr(c) + ", 2024, 1)");
    }
    // The type stands on 345 and CSEMIFAB names account 34. The test checks below that the engine
    // takes such stock for products, because the correction in class 9 applies only to them.
    ScrieConstanta(conn, 97541, "CSEMIFAB", "98034");
    Valoare("C9Prod", "98931");
    Exec("UPDATE ngest1 SET venituri = 98921 WHERE codgest = 1");
    Exec("INSERT INTO centrecost (codcentru, denumire) VALUES (9701, 'Sectia 1')");
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (98305, 'Produse')");
    // the miscellaneous account is the type's slot 10
    Exec("INSERT INTO ioart1 (codioart1, codioart, cont, contstoc, diferente, cheltprovizion, cuadaos, mg, anstart, "
         "lunastart) VALUES (98305, 98305, 98345, 98345, 98378, 98391, 1, 0, 2024, 1)");
    Exec("SELECT pkg_stoc_generare_facturi_make_config_luna()");
    Constante();
    k->QuietMode = true;
    // the old registration price 12 (mark-up 20 over 100), the new 15 (mark-up 50); no VAT on products here
    const std::vector<std::string> reevaluare = {"345/391 50.00", "378/391 -20.00"};
    // The old mark-up of 20 is taken off through 378/391 and the new one of 50 put on through
    // 345/391. The correction of 50 goes from the unit's account 921 to 931 and needs a cost
    // centre; without one the revaluation is posted and the correction is left out.
    for (const auto &[nume, centru, inreg] : std::vector<std::tuple<const char *, double, std::vector<std::string>>>{
             {"no cost centre", 0, reevaluare},
             {"the line's cost centre", 9701, {"345/391 50.00", "378/391 -20.00", "921/931 50.00"}}})
    {
        SCOPED_TRACE(nume);
        Nota(13, {{22, 1}});
        // The VAT value of the delivery and the rate of the receipt are set to 0, so the whole
        // difference between price and cost is mark-up.
        Linie(10, 10, 98305, 98305, 12, 15, {{34, 0}}, {{52, 0}});
        linii->Edit();
        linii->Fields(15)->SetValue(centru);
        linii->Post();
        ASSERT_TRUE(Posteaza());
        EXPECT_TRUE(mi->Valori.ValDest.ContProduse);
        EXPECT_EQ(Inreg(), inreg);
    }
}

// Out of a fixed-asset type: into another the new card's depreciation goes over to the differences; into stock,
// with "MF1Stoc1", the stock takes the receipt's acquisition price.
TEST_F(Transf, AFixedAssetTakesItsDepreciationAlongOrLeavesItBehindIntoStock)
{
    for (const auto &[c, simbol] : std::vector<std::pair<int64_t, const char *>>{
             {98021, "21"}, {982131, "2131"}, {982132, "2132"}, {982813, "2813"}, {982814, "2814"}})
    {
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (" + IntToStr(c) + ", '" + simbol + "', 0)");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (" + IntToStr(c) + ", " +
             IntToStr(c) + ", 2024, 1)");
    }
    // CMIFIX names account 21, and the two types stand on 2131 and 2132. Their position 10 holds
    // the depreciation accounts 2813 and 2814.
    ScrieConstanta(conn, 97541, "CMIFIX", "98021");
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (98306, 'Mijloace fixe'), (98307, 'Mijloace fixe 2')");
    Exec("INSERT INTO ioart1 (codioart1, codioart, cont, contstoc, diferente, cheltprovizion, cuadaos, mg, anstart, "
         "lunastart) VALUES (98306, 98306, 982131, 982131, 98378, 982813, 0, 0, 2024, 1), "
         "(98307, 98307, 982132, 982132, 98378, 982814, 0, 0, 2024, 1)");
    Exec("SELECT pkg_stoc_generare_facturi_make_config_luna()");
    // the new card of the received position, starting in the working month
    Exec("INSERT INTO nir (codnir, gest, datanir, operat, tipnir) VALUES (601, 3, '2024-06-12', 1, 12)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, cantnir, cantitate, rest, pret) "
         "VALUES (802, 601, 3, 1, 98307, 1, 1, 1, 100)");
    Exec("INSERT INTO mifix (codmifix) VALUES (9610)");
    Exec("INSERT INTO mifix1 (codmifix1, codmifix, codnirstoc, amo, anstart, lunastart) VALUES "
         "(9620, 9610, 802, 12.5, 2024, 6)");
    Constante();
    k->QuietMode = true;
    // the receiving side's differences: slot 3, or its slot 10 when header position 40 is odd
    for (const auto &[pozitia40, diferente] :
         std::vector<std::pair<int, const char *>>{{0, "378/2813 12.50"}, {2, "378/2813 12.50"}, {3, "2814/2813 12.50"}})
    {
        SCOPED_TRACE(pozitia40);
        Nota(12, {{40, pozitia40}});
        Linie(1, 1, 98306, 98307, 100, 100, {{32, 100}});
        ASSERT_TRUE(Posteaza());
        EXPECT_EQ(mi->Valori.AmoMF, 12.5);
        EXPECT_EQ(Inreg(), (std::vector<std::string>{"2132/2131 100.00", diferente}));
    }
    ScrieConstanta(conn, 97542, "MF1Stoc1", "1");
    Constante();
    k->QuietMode = true;
    {
        SCOPED_TRACE("into stock");
        Nota(12);
        // The receipt's acquisition price of 75 in column 51 replaces the 100 of the source, and
        // the 25 between them is kept as Amortizare. Only the 75 is posted, from the asset's
        // account to stock.
        Linie(1, 1, 98306, kMarfa, 100, 100, {{32, 100}}, {{51, 75}});
        ASSERT_TRUE(Posteaza());
        EXPECT_EQ(mi->Valori.Amortizare, 25);
        EXPECT_EQ(Inreg(), (std::vector<std::string>{"371/2131 75.00"}));
    }
}

// Nothing to post: a note not operated, or a subunit without accounting; both are accepted.
TEST_F(Transf, ANoteNotOperatedOrWithoutAccountingPostsNothing)
{
    // The line is the one that posts three records in the transfer into a mark-up type, so an
    // empty journal is due to the header alone. The note is accepted, because having nothing to
    // book is not an error.
    Exec("UPDATE nsubunit1 SET faraconta = 1 WHERE codsubunit = 3");
    for (const auto &[nume, antet] : std::vector<std::pair<const char *, std::pair<int, Variant>>>{
             {"not operated", {4, 0}}, {"a subunit without accounting", {19, 3}}})
    {
        SCOPED_TRACE(nume);
        Nota(12, {antet});
        Linie(10, 10, kMarfa, kAdaos, 10, 12.10);
        EXPECT_TRUE(Posteaza());
        EXPECT_EQ(Inreg(), std::vector<std::string>{});
    }
}

// The depreciation a received fixed asset takes over: its card of the working month, for one unit received.
TEST_F(Transf, AReceivedFixedAssetTakesTheDepreciationOfItsCardOfTheWorkingMonth)
{
    Exec("INSERT INTO nir (codnir, gest, datanir, operat, tipnir) VALUES (9601, 1, '2024-06-12', 1, 12)");
    // Position 9603 has a quantity of 2, and the card of 9604, written below, starts in month 5
    // and not in the working month 6. Position 9699, asked for at the end, has no row, and the
    // answer is 0 there as well and not a failure.
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, cantnir, cantitate, rest, pret) "
         "VALUES (9602, 9601, 1, 1, 1, 1, 1, 1, 100), (9603, 9601, 1, 1, 1, 2, 2, 2, 100), "
         "(9604, 9601, 1, 1, 1, 1, 1, 1, 100)");
    Exec("INSERT INTO mifix (codmifix) VALUES (9610), (9611), (9612)");
    Exec("INSERT INTO mifix1 (codmifix1, codmifix, codnirstoc, amo, anstart, lunastart) VALUES "
         "(9620, 9610, 9602, 12.5, 2024, 6), (9621, 9611, 9603, 7, 2024, 6), (9622, 9612, 9604, 9, 2024, 5)");
    // The lookup needs the database and k but no document, so the engine is built without cursors.
    TToolsTransf t(2, nullptr, nullptr, k.get());
    EXPECT_EQ(t.GetAmortizarecu_Nir1MF1(9602), 12.5);
    EXPECT_EQ(t.GetAmortizarecu_Nir1MF1(9603), 0) << "two units received";
    EXPECT_EQ(t.GetAmortizarecu_Nir1MF1(9604), 0) << "a card of another month";
    EXPECT_EQ(t.GetAmortizarecu_Nir1MF1(9699), 0) << "no card";
}
} // namespace
