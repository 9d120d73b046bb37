// The other printed outputs over the sandbox: which list each print list asks for, on which connection, which
// price columns a user without "BLIND" sees blind, what the server receives and writes, the delivery
// disposition's header by document kind, the output weighing note's header, the batch print, the print of a
// disposition per warehouse, the print of one output by code, and the window of orders a recipe change affects.
#include "tests/documents/printlists/PrintListsFixture.h"
#include "tests/framework/data/ModuleFixture.h"

#include "documents/CmdDocs.h"
#include "documents/DeschideDoc.h"
#include "documents/printlists/ListFactIes.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvListeDoc.h"
#include "framework/utils/QlvMessage.h"
#include "lists/ListaColumns.h"
#include "printing/MPrintDialog.h"
#include "printing/QlvPrintDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <memory>
#include <vector>

namespace
{
using platform::testing::Harness;

// Every print that reached the print dialog: the list and the route
struct PrintRecorder
{
    // IDs of the lists handed to the print dialog, oldest first. Entries pile up over a whole
    // test, so a test with several prints compares the full sequence or clears the vector between
    // steps.
    std::vector<int64_t> liste;
    // Runs parallel to liste: entry i tells how list i went, "dialog" when the dialog was shown,
    // "quiet" when it was not, "designer" when it came through ShowEEtichete.
    std::vector<String> rute;
    // Installs itself in the dialog's static hooks, and the lambdas hold this, so the recorder
    // must stay in place while anything prints. Both hooks return true after noting the list. They
    // are global, so a second recorder created while one is alive would take over its prints.
    PrintRecorder()
    {
        TMPrintDialog::OnPrint = [this](TMPrintDialog &d, bool shown)
        {
            liste.push_back(d.Lista()->FID);
            rute.push_back(shown ? "dialog" : "quiet");
            return true;
        };
        TMPrintDialog::ShowEEtichete = [this](TMPrintDialog &d, TQlvLista *)
        {
            liste.push_back(d.Lista()->FID);
            rute.push_back("designer");
            return true;
        };
    }
    // Clears the hooks instead of putting back earlier ones: the lambdas would otherwise point at
    // a destroyed recorder. Ending an inner recorder therefore leaves an outer one deaf, which is
    // why a test uses either its fixture's recorder or a local one.
    ~PrintRecorder()
    {
        TMPrintDialog::OnPrint = nullptr;
        TMPrintDialog::ShowEEtichete = nullptr;
    }
};

// Common ground for the tests: one unprinted sales document, 9401, with two lines for partner
// 9201, plus the session globals the lists read (rights, constants, working month, desktop flag).
// SetUp puts test values into those globals and TearDown returns the old ones, so state does not
// leak into other fixtures.
class AlteIesiri : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        Drepturi(true);
        // Saved here because Constanta, called at the end of this method, already repoints KConst;
        // saving it later would keep the fixture's own object and leave the global dangling after
        // TearDown.
        oldKConst_ = KConst;
        oldAnLuna_ = g_AnLuna;
        g_AnLuna = new TAnLunaObj;
        // The flag is raised just around SetLucru, so June 2024 is set as the working month
        // without passing it on to the server, and then lowered so that later changes behave
        // normally.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 6});
        g_AnLuna->SkipPropagarePeServer = false;
        Exec("INSERT INTO npart (codpart, den_part, regcom, codextern, autorizatie) VALUES "
             "(9201, 'Client SRL', 'J40/1', 'EXT1', 'AUT1')");
        Exec("INSERT INTO nart (codarticol, den_articol, codintern) VALUES (9601, 'Surub M6', 'S6')");
        // The masses are the basis of the weighing note's net weights: 10 screws at 0.5 give 5,
        // and 3 nuts at 0.1 give 0.3.
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, masa) VALUES (9602, 9601, 'Surub M6', 0.5), "
             "(9603, 9601, 'Piulita M6', 0.1)");
        Exec("INSERT INTO iesiri (codies, nrdoc, datadoc, partener, valdoc, curs, moneda, tipdoc, listat) VALUES "
             "(9401, '77', DATE '2024-06-10', 9201, 100, 1, 0, 19, 0)");
        // entered in the other order than the document's
        Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cantitate, pret, valoare, indexlocal) VALUES "
             "(9411, 9401, 9602, 10, 7, 70, 2), (9412, 9401, 9603, 3, 5, 15, 1)");
        // Set for the whole fixture, so when a test finds no CLIENT SOLD parameter on a list, that
        // is the list's own doing and not the effect of a missing constant.
        Constanta(9001, "GetSoldListFact", "1");
    }
    // Globals go back before the objects behind them are destroyed: KConst is repointed before k_
    // is reset, and DrepturiAccess before rights_ goes with the fixture. The rights reset follows
    // the pointer change so it works from the restored table. The base TearDown comes last because
    // k_ was built over its connection.
    void TearDown() override
    {
        DrepturiAccess = oldRights_;
        ResetStandardOrBlind();
        Quelvar_DeskTopApp = oldDesk_;
        KConst = oldKConst_;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = oldAnLuna_;
        ModuleFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    static String P(TListDoc &d, const char *nume) { return d.Lista->ParamValue(nume).AsString(); }
    // Stores the constant and builds a new TKConst, so that the code under test reads the new
    // value. Qlv_TestViews is raised for the construction alone and then returned to what it was.
    // KConst is assigned last, because the assignment to k_ destroys the object it pointed to
    // before.
    void Constanta(int cod, const char *simbol, const char *valoare)
    {
        printlists_test::ConstantaUnica(conn, cod, simbol, valoare, &ScrieConstanta);
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        k_ = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = old;
        KConst = k_.get();
    }
    // Gives the user the rights on the lists printed here, with or without "BLIND".
    // ResetStandardOrBlind must come after DrepturiAccess is switched, otherwise the new table
    // would not be the one taken into account. Tests call it again in mid-run to change the right.
    void Drepturi(bool blind)
    {
        rights_ = printlists_test::DrepturiListe(
            {84, 85, 86, 101, 102, 107, 108, 109, 110, 140, 141, 142, 232, 323, 396, 404}, blind);
        DrepturiAccess = rights_.get();
        ResetStandardOrBlind();
    }
    // Changes the type in the stored row of 9401 only. The list constructors receive a type of
    // their own, so a test that needs the two to agree sets both.
    void Tip(int tip) { Exec("UPDATE iesiri SET tipdoc = " + String::number(tip) + " WHERE codies = 9401"); }
    // Joins one expression over the rows of the list's temporary table, ordered by idx. It needs a
    // list that has already run, since the table's name is taken from the list, and one whose
    // table has an idx column.
    String Linii(TListDoc &d, const String &expr)
    {
        return Val("SELECT string_agg(" + expr + ", ';' ORDER BY idx) FROM pg_temp." + d.Lista->Internal_FTmpTable);
    }
    // A second version of a list, with the first one's columns
    void Versiune1(int id)
    {
        const String i = String::number(id);
        Exec("CREATE TEMP TABLE v_l AS SELECT * FROM qlvadmin.lists WHERE listid = " + i + " AND listver = 0");
        // The copy takes a fresh codlists from the sequence; without it the new row would carry
        // the same key value as version 0. Both names change too, so the versions can be told
        // apart.
        Exec("UPDATE v_l SET listver = 1, denumire = 'Versiunea 1', name = 'Versiunea 1', "
             "codlists = nextval('qlvadmin.seq_lists_codlists')");
        Exec("INSERT INTO qlvadmin.lists SELECT * FROM v_l");
        Exec("CREATE TEMP TABLE v_c AS SELECT * FROM qlvadmin.listcols WHERE listid = " + i + " AND listver = 0");
        // Each copied column row draws its own codlistcols, since nextval is evaluated per row.
        Exec("UPDATE v_c SET listver = 1, codlistcols = nextval('qlvadmin.seq_listcols_codlistcols')");
        Exec("INSERT INTO qlvadmin.listcols SELECT * FROM v_c");
        // The work tables live as long as the session, so they are dropped to let the helper run
        // again for another list.
        Exec("DROP TABLE v_l");
        Exec("DROP TABLE v_c");
    }
    // Two warehouses delivering the document's lines: A the screws, B the nuts
    void Livrari()
    {
        Exec("INSERT INTO ngest (codgest, den_gest) VALUES (9801, 'Depozit A'), (9802, 'Depozit B')");
        Exec("INSERT INTO livr (codlivr, codies, nrlivr, datalivr) VALUES (9501, 9401, 5, DATE '2024-06-10')");
        // Ordered quantities by warehouse: 10 screws from 9801 and 3 nuts from 9802.
        Exec("INSERT INTO livrtot (codlivrtot, codlivr, codobiect, codgest, cant, indexmaster) VALUES "
             "(9511, 9501, 9602, 9801, 10, 1), (9512, 9501, 9603, 9802, 3, 2)");
        // Delivered quantities: all 10 screws but just 2 of the 3 nuts. That missing nut is what
        // the tests for lines delivered short rely on.
        Exec("INSERT INTO livr1 (codlivr1, codlivr, codlivrtot, cant, pret, pretcost) VALUES "
             "(9521, 9501, 9511, 10, 7, 4), (9522, 9501, 9512, 2, 5, 3)");
    }

    Harness h;
    std::unique_ptr<TKConst> k_;
    std::unique_ptr<TMemTable> rights_;
    // Taken when the fixture object is constructed, thus before SetUp calls Drepturi and replaces
    // the pointer.
    TMemTable *oldRights_ = DrepturiAccess;
    TKConst *oldKConst_ = nullptr;
    TAnLunaObj *oldAnLuna_ = nullptr;
    bool oldDesk_ = false;
};

// Builds each list and reads what its constructor left, without printing. For the stock list, type
// 14 gives 108, while 15 and the unrelated 19 both give 107. The disposition gives 102 for the
// output types 19, 20, 22 and 26, 85 for 23, and 84 for types 2 and 14.
TEST_F(AlteIesiri, EachPrintListAsksForItsListOnTheMainConnection)
{
    struct Case
    {
        const char *nume;
        // A factory and not a ready object, so each list is created inside the loop and freed by
        // its unique_ptr before the next one exists.
        std::function<TListDoc *()> face;
        int64_t id;
    } cases[] = {
        {"decrease", [] { return new TListMarDimDoc(9401, 14, nullptr, false); }, 108},
        {"increase", [] { return new TListMarDimDoc(9401, 15, nullptr, false); }, 107},
        {"other given to the stock list", [] { return new TListMarDimDoc(9401, 19, nullptr, false); }, 107},
        {"cash sales", [] { return new TListMonetare(9401, 16, nullptr, false); }, 109},
        {"consumption", [] { return new TListBonConsum(9401, 24, nullptr, false); }, 110},
        {"retail", [] { return new TListFactRetail(9401, 19, nullptr, false); }, 404},
        {"weighing", [] { return new TListNotaCantarIes(9401, 19, nullptr, false); }, 232},
        {"disposition 19", [] { return new TListDispLivr(9401, -1, 19, nullptr, false); }, 102},
        {"disposition 20", [] { return new TListDispLivr(9401, -1, 20, nullptr, false); }, 102},
        {"disposition 22", [] { return new TListDispLivr(9401, -1, 22, nullptr, false); }, 102},
        {"disposition 26", [] { return new TListDispLivr(9401, -1, 26, nullptr, false); }, 102},
        {"disposition 23", [] { return new TListDispLivr(9401, -1, 23, nullptr, false); }, 85},
        {"disposition of an input", [] { return new TListDispLivr(9401, -1, 2, nullptr, false); }, 84},
        {"disposition 14", [] { return new TListDispLivr(9401, -1, 14, nullptr, false); }, 84},
        {"unresolved", [] { return new TListLivrNerez(nullptr, 396, false); }, 396},
    };
    for (const Case &c : cases)
    {
        std::unique_ptr<TListDoc> d(c.face());
        EXPECT_EQ(d->Lista->FID, c.id) << c.nume;
        // No connection of its own is what counts here as running on the main connection.
        EXPECT_EQ(d->Lista->FConnection, nullptr) << c.nume;
        EXPECT_TRUE(d->LocalFrame) << c.nume;
    }
}

// The mail list is a global filled by earlier work, so a constructor that emptied it would lose
// addresses. The retail invoice, the disposition and the weighing note must leave it as it is; the
// cash-sales list, checked last because it is destructive, must empty it.
TEST_F(AlteIesiri, ListsThatRunNeitherConstructorLeaveTheMailListAndTheInvoiceDefaults)
{
    IncarcaAdreseEmailSMS(0, 9201, 0, 0, 0, 0);
    Exec("INSERT INTO nagenda (codagenda, codpart, email) VALUES (9301, 9201, 'office@client.ro')");
    IncarcaAdreseEmailSMS(0, 9201, 0, 0, 0, 0);
    ASSERT_NE(g_ListaMailuri_SMS, nullptr);
    const int inainte = g_ListaMailuri_SMS->Count();
    // Guards the test itself: with an empty list at the start, an unchanged count would prove
    // nothing.
    ASSERT_GT(inainte, 0);
    TListFactRetail r(9401, 19, nullptr, false);
    TListDispLivr l(9401, 9801, 19, nullptr, false);
    TListNotaCantarIes n(9401, 19, nullptr, false);
    EXPECT_EQ(g_ListaMailuri_SMS->Count(), inainte);
    // Seen through their common base, the three lists must still have the invoice fields at null,
    // zero or false, although the invoice list's own constructor work was not done for them.
    for (TListFactIes *d :
         {static_cast<TListFactIes *>(&r), static_cast<TListFactIes *>(&l), static_cast<TListFactIes *>(&n)})
    {
        EXPECT_EQ(d->FConnection, nullptr);
        EXPECT_EQ(d->FKConst, nullptr);
        EXPECT_EQ(d->CodBon, 0);
        EXPECT_FALSE(d->FiltruClasaArt || d->ZPL2 || d->EPL2 || d->FormatEticheta);
    }
    EXPECT_EQ(l.CodGest, 9801);
    EXPECT_FALSE(l.DoarInRosu);
    // the cash-sales list goes through the invoice list's constructor: it empties the list
    TListMonetare m(9401, 16, nullptr, false);
    EXPECT_EQ(g_ListaMailuri_SMS->Count(), 0);
}

// Builds the structure of five lists under both rights. Columns with purchase prices, costs or
// margins must turn blind exactly when the right is missing, while quantities and sale prices stay
// visible in both passes, so that neither too little nor too much is hidden.
TEST_F(AlteIesiri, WithoutBlindThePurchasePricesValuesAndMarginsAreBlind)
{
    Livrari();
    struct Case
    {
        const char *nume;
        std::function<TListDoc *()> face;
        // oarbe are the columns blind without the right, vazute those that must never be. A column
        // added to a list belongs in one of the two if its visibility matters.
        std::vector<const char *> oarbe, vazute;
    } cases[] = {
        {"stock",
         [] { return new TListMarDimDoc(9401, 14, nullptr, false); },
         {"PUINREG", "PUACHIZ", "VALINREG", "VALACHIZ"},
         {"CANT", "PUMAXIMAL", "DENUMIRE"}},
        {"cash sales",
         [] { return new TListMonetare(9401, 16, nullptr, false); },
         {"PuAchiz"},
         {"PRET", "VAL", "PretV", "PuMAX"}},
        {"consumption",
         [] { return new TListBonConsum(9401, 24, nullptr, false); },
         {"PRET", "VAL"},
         {"CANT", "PuMAX"}},
        {"retail",
         [] { return new TListFactRetail(9401, 19, nullptr, false); },
         {"PROCADAOS", "VALADAOS", "VALADAOS_LEI"},
         {"PRET", "PU", "VAL", "PretMaximal"}},
        {"disposition",
         [] { return new TListDispLivr(9401, -1, 19, nullptr, false); },
         {"PACH", "PINREG", "VALACH", "VALINREG", "PMP", "PMPVALUTA", "PMPDOC", "PMPVALUTADOC"},
         {"PVANZ", "VALVANZ", "PUMAXIMAL"}},
    };
    for (const bool blind : {false, true})
        for (const Case &c : cases)
        {
            // The rights change before the list is created, so both its construction and its
            // structure happen under the right being tested.
            Drepturi(blind);
            // The String on one side makes these comparisons of text and not of pointers. Cash
            // sales become type 16, consumption 24, and the remaining cases 19.
            Tip(c.nume == String("cash sales") ? 16 : c.nume == String("consumption") ? 24 : 19);
            std::unique_ptr<TListDoc> d(c.face());
            // The stock list is picked out by a dynamic cast because it is not handled through
            // TListFactIes. The static cast in the other branch holds only while the remaining
            // cases derive from that class; a case of another family needs a branch of its own.
            if (auto *m = dynamic_cast<TListMarDimDoc *>(d.get()))
            {
                ASSERT_TRUE(m->MakeStructureX()) << c.nume;
            }
            else
            {
                ASSERT_TRUE(static_cast<TListFactIes *>(d.get())->MakeStructureX()) << c.nume;
            }
            for (const char *f : c.oarbe)
                EXPECT_EQ(d->Lista->FieldByKey(f)->ColumnType.Contains(ctBlind), !blind) << c.nume << " " << f;
            for (const char *f : c.vazute)
                EXPECT_FALSE(d->Lista->FieldByKey(f)->ColumnType.Contains(ctBlind)) << c.nume << " " << f;
        }
}

// The fixture enters the screws first but gives them indexlocal 2, and the nuts 1. Nuts before
// screws in the output therefore shows that the document's order was applied and not the order of
// entry.
TEST_F(AlteIesiri, TheLinesComeInTheDocumentsOrderWithTheHeaderFromTheServer)
{
    PrintRecorder rec;
    Tip(14);
    TListMarDimDoc m(9401, 14, nullptr, true);
    m.Lista->AddParam("CLIENT SOLD", "12"); // a client-side value from before is dropped
    ASSERT_TRUE(m.DoListare(String(), nullptr));
    EXPECT_FALSE(m.Lista->HasParam("CLIENT SOLD"));
    EXPECT_TRUE(m.Lista->ReadParamsFromOracle);
    EXPECT_EQ(P(m, "Document Nr"), "77");
    // No ORDER BY here, unlike Linii: what is checked is the order in which the rows lie in the
    // stock list's table.
    EXPECT_EQ(
        Val("SELECT string_agg(denumire || ':' || trim_scale(cant), ';') FROM pg_temp." + m.Lista->Internal_FTmpTable),
        "Piulita M6:3;Surub M6:10");
    EXPECT_EQ(rec.liste, (std::vector<int64_t>{108}));

    for (const int tip : {16, 24})
    {
        Tip(tip);
        // The cast on the first branch gives the conditional one common pointer type; two
        // different derived pointers would not compile together.
        std::unique_ptr<TListFactIes> d(tip == 16
                                            ? static_cast<TListFactIes *>(new TListMonetare(9401, 16, nullptr, true))
                                            : new TListBonConsum(9401, 24, nullptr, true));
        ASSERT_TRUE(d->DoListare(String(), nullptr)) << tip;
        EXPECT_EQ(d->Lista->FSortColsOverride, "IDX ");
        EXPECT_EQ(Linii(*d, "art || ':' || trim_scale(pret)"), "Piulita M6:5;Surub M6:7") << tip;
        EXPECT_FALSE(d->Lista->HasParam("CLIENT SOLD")) << "no balances on " << tip;
        EXPECT_EQ(P(*d, "Document Nr"), "77");
    }
    // The recorder has been running since the top of the test, so the first print, 108, is still
    // at the head.
    EXPECT_EQ(rec.liste, (std::vector<int64_t>{108, 109, 110}));
}

// The flag is set after construction and read back from the server's session setting after the
// print. Running true first and false second matters: the "0" has to replace the "1" of the first
// pass, so it cannot be a value that was simply there before.
TEST_F(AlteIesiri, TheRetailInvoiceSendsItsClassFilter)
{
    PrintRecorder rec;
    for (const bool filtru : {true, false})
    {
        TListFactRetail r(9401, 19, nullptr, true);
        r.FiltruClasaArt = filtru;
        ASSERT_TRUE(r.DoListare(String(), nullptr));
        EXPECT_EQ(Val("SELECT current_setting('PKG_LIST_BASE_DOCIESRETAIL.FILTRU')"), filtru ? "1" : "0");
        EXPECT_EQ(Linii(r, "art"), "Piulita M6;Surub M6");
        EXPECT_FALSE(r.Lista->HasParam("CLIENT SOLD")) << "no invoice header parameters";
    }
    EXPECT_EQ(rec.liste, (std::vector<int64_t>{404, 404}));
}

// Types 2 and 7 take the input path, where INTRARI is 1 and the short-lines flag has no effect:
// type 7 has it on, yet DOARINROSU reads "0". Type 19 takes the output path and passes the flag
// through.
TEST_F(AlteIesiri, TheDispositionCallsTheProceduresOfItsDocumentKind)
{
    Livrari();
    PrintRecorder rec;
    struct Case
    {
        int tip;
        bool rosu;
        const char *intrari, *doarInRosu;
    } cases[] = {{19, false, "0", "0"}, {19, true, "0", "1"}, {2, false, "1", "0"}, {7, true, "1", "0"}};
    for (const Case &c : cases)
    {
        // Emptied before each print, so the value read afterwards was written by this case.
        // DOARINROSU is not emptied, but the order of the cases makes it fall from "1" back to "0"
        // when type 2 follows type 19.
        Exec("SELECT set_config('PKG_LIST_BASE_LIVR.INTRARI', '', false)");
        TListDispLivr d(9401, 9801, int16_t(c.tip), nullptr, true);
        d.DoarInRosu = c.rosu;
        ASSERT_TRUE(d.DoListare(String(), nullptr)) << c.tip;
        EXPECT_EQ(Val("SELECT current_setting('PKG_LIST_BASE_LIVR.INTRARI')"), c.intrari) << c.tip;
        EXPECT_EQ(Val("SELECT current_setting('PKG_LIST_BASE_LIVR.DOARINROSU')"), c.doarInRosu) << c.tip;
        EXPECT_EQ(Val("SELECT current_setting('PKG_LIST_BASE_LIVR.CODGEST')"), "9801");
    }
    // the output's lines of one warehouse, of all, and only the short ones
    auto Art = [this](int64_t gest, bool rosu)
    {
        TListDispLivr d(9401, gest, 19, nullptr, true);
        d.DoarInRosu = rosu;
        EXPECT_TRUE(d.DoListare(String(), nullptr));
        // Sorted by warehouse name so that the result does not depend on how the rows were stored.
        return Val("SELECT string_agg(art || ':' || trim_scale(cantlivr) || '@' || gestiune, ';' ORDER BY gestiune) "
                   "FROM pg_temp." +
                   d.Lista->Internal_FTmpTable);
    };
    EXPECT_EQ(Art(9801, false), "Surub M6:10@Depozit A");
    // A warehouse of -1 means all of them. The nuts show 2, the delivered quantity, not the 3 on
    // the document.
    EXPECT_EQ(Art(-1, false), "Surub M6:10@Depozit A;Piulita M6:2@Depozit B");
    EXPECT_EQ(Art(-1, true), "Piulita M6:2@Depozit B") << "only the line delivered short";
}

// Balances, points and the partner's mail addresses belong to one concrete output. A batch has
// code 0 and no single partner. An input may carry a number that also exists among the outputs,
// and must not pick up that output's partner, so the document's type has to be considered and not
// the code alone.
TEST_F(AlteIesiri, TheDispositionsHeaderByDocumentKind)
{
    // another output (a receipt's code taken as an output's) of a partner with an address
    Exec("INSERT INTO nagenda (codagenda, codpart, email) VALUES (9301, 9201, 'office@client.ro')");
    Exec("UPDATE iesiri SET codlocatie = 9301 WHERE codies = 9401");
    Livrari();
    PrintRecorder rec;
    struct Case
    {
        const char *nume;
        int64_t cod;
        int tip;
        bool solduri;
    } cases[] = {{"sales invoice", 9401, 19, true},
                 {"batch", 0, 19, false},
                 {"input document carrying an output's number", 9401, 2, false}};
    for (const Case &c : cases)
    {
        // The mail list is global; without this, the address loaded by the sales invoice would
        // still be counted in the two cases that expect none.
        Clear_g_ListaMailuri_SMS();
        TListDispLivr d(c.cod, -1, int16_t(c.tip), nullptr, true);
        ASSERT_TRUE(d.DoListare(String(), nullptr)) << c.nume;
        // FILTRU is expected in all three cases, which shows that the missing balances are not the
        // result of a header that failed to be built.
        EXPECT_TRUE(d.Lista->HasParam("FILTRU")) << c.nume;
        for (const char *p :
             {"CLIENT SOLD", "CLIENT SOLD COMERCIAL PRECEDENT", "TOTAL PUNCTE DISPONIBILE", "PUNCTE CUMULATE PE BON"})
            EXPECT_EQ(d.Lista->HasParam(p), c.solduri) << c.nume << " " << p;
        // The pointer is tested before the count, so a list that does not exist is taken as an
        // empty one.
        EXPECT_EQ(g_ListaMailuri_SMS && g_ListaMailuri_SMS->Count() > 0, c.solduri)
            << c.nume << ": the mail list holds only the document's own partner";
    }
}

TEST_F(AlteIesiri, TheUnresolvedDeliveriesComeFromTheSessionWithNothingSent)
{
    Exec("CALL create_qlv_temp('tmp_livrtot')");
    // The second row has stocrezolvat 1 and must stay out of the list. The rows hold neither
    // invoice number nor client: "77" and "Client SRL" have to be reached from codiesint1 9411,
    // through its line, to document 9401.
    Exec("INSERT INTO pg_temp.tmp_livrtot (codlivrtot, codiesint1, codobiect, denobiect, cant, denum, stocrezolvat, "
         "indexmaster) VALUES (1, 9411, 9602, 'Surub M6', 10, 'buc', 0, 1), (2, 9412, 9603, 'Piulita M6', 3, 'buc', 1, "
         "2)");
    PrintRecorder rec;
    TListLivrNerez d(nullptr, 396, true);
    ASSERT_TRUE(d.DoListare(String()));
    EXPECT_EQ(
        Val("SELECT string_agg(concat_ws('|', trim_scale(nrfactura), denobiect, trim_scale(cant), denum, client), "
            "';') FROM pg_temp." +
            d.Lista->Internal_FTmpTable),
        "77|Surub M6|10|buc|Client SRL");
    EXPECT_EQ(rec.liste, (std::vector<int64_t>{396}));
}

// Gives document 9401 both a subunit with an address and a partner address, so the document's type
// alone decides whose data goes into the note's header.
class NotaCantar : public AlteIesiri
{
protected:
    void SetUp() override
    {
        AlteIesiri::SetUp();
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit, cif, regcom) VALUES (9901, 'Punct Brasov', 'RO99', "
             "'J08/9')");
        Exec("INSERT INTO njudet (codjudet, den_judet, simbauto) VALUES (9951, 'Brasov', 'BV')");
        Exec("INSERT INTO nlocalit (codlocalit, den_localit, codjudet) VALUES (9961, 'Codlea', 9951)");
        Exec("INSERT INTO nagenda (codagenda, codsubunit, codlocalit, strada, obs, telefon, codpostal) VALUES "
             "(9971, 9901, 9961, 'Lunga', 'Depozit Codlea', '0268', '505100')");
        Exec("INSERT INTO nagenda (codagenda, codpart, strada, obs, telefon) VALUES (9972, 9201, 'Scurta', "
             "'Sediu client', '021')");
        // The higher code is entered first, so a result of "Avram Ana" comes from choosing the
        // lowest code and not from taking the first row stored.
        Exec("INSERT INTO nperscontact (codpersc, codpart, nume, prenume, telefon, email) VALUES "
             "(9982, 9201, 'Ionescu', 'Dan', '0722', 'dan@client.ro'), (9981, 9201, 'Avram', 'Ana', '0733', "
             "'ana@client.ro')");
        // Agent 99999 has no row in npers at this point; a test adds it later to compare the
        // header with and without the person's data.
        Exec("UPDATE iesiri SET codsubunit = 9901, codlocatie = 9972, mijltransp = 'Auto', nrtransp = 'B-01-ABC', "
             "obs = 'fragil', agent = 99999 WHERE codies = 9401");
    }
    // Prints one note for the given type, set both in the stored row and in the constructor, and
    // returns the list still alive so that its parameters and temporary table can be read. Each
    // call adds an entry to rec.
    std::unique_ptr<TListNotaCantarIes> Nota(int tip)
    {
        Tip(tip);
        auto d = std::make_unique<TListNotaCantarIes>(9401, int16_t(tip), nullptr, true);
        EXPECT_TRUE(d->DoListare(String(), nullptr));
        return d;
    }
    PrintRecorder rec;
};

// With type 23 the client and delivery address come from subunit 9901, and the external code and
// authorisation are blank. With type 19 they come from partner 9201, who was stored without a
// fiscal code and whose address has no locality, hence those blanks.
TEST_F(NotaCantar, AnOutputToAnotherSubunitHasTheSubunitAsClient)
{
    struct Case
    {
        int tip;
        const char *den, *cif, *regcom, *ext, *aut, *sediu, *localitate, *judet;
    } cases[] = {{23, "Punct Brasov", "RO99", "J08/9", "", "", "Depozit Codlea", "Codlea", "BV"},
                 {19, "Client SRL", "", "J40/1", "EXT1", "AUT1", "Sediu client", "", ""}};
    for (const auto &c : cases)
    {
        auto d = Nota(c.tip);
        EXPECT_EQ(P(*d, "CLIENT DENUMIRE"), c.den) << c.tip;
        EXPECT_EQ(P(*d, "CLIENT CODFISCAL/CNP"), c.cif) << c.tip;
        EXPECT_EQ(P(*d, "CLIENT REGISTRU COMERT"), c.regcom) << c.tip;
        EXPECT_EQ(P(*d, "CLIENT CODEXTERN"), c.ext) << c.tip;
        EXPECT_EQ(P(*d, "CLIENT AUTORIZATIE"), c.aut) << c.tip;
        EXPECT_EQ(P(*d, "SEDIU LIVRARE DENUMIRE"), c.sediu) << c.tip;
        EXPECT_EQ(P(*d, "SEDIU LIVRARE LOCALITATE"), c.localitate) << c.tip;
        EXPECT_EQ(P(*d, "SEDIU LIVRARE JUDET"), c.judet) << c.tip;
        // Pos counts from 1 and gives 0 when nothing is found. Only the street is looked for, so
        // the test does not depend on how the rest of the address is put together.
        EXPECT_TRUE(Pos(c.tip == 23 ? "Lunga" : "Scurta", P(*d, "SEDIU LIVRARE ADRESA")) > 0)
            << P(*d, "SEDIU LIVRARE ADRESA").toStdString();
    }
}

// Prints the same document twice, first with nothing but the defaults, then after the agent's
// record and a contact person have been added. The second person chosen has the higher code, so
// the document's choice must win over the lowest-code rule.
TEST_F(NotaCantar, HeaderContactAgentTransportAndTheLinesInTheirOrder)
{
    auto d = Nota(19);
    EXPECT_EQ(P(*d, "DOCUMENT NUMAR"), "77");
    EXPECT_EQ(P(*d, "TRANSPORT TIP"), "Auto");
    EXPECT_EQ(P(*d, "TRANSPORT NR MIJLOC"), "B-01-ABC");
    EXPECT_EQ(P(*d, "OBSERVATII"), "fragil");
    // no contact person on the document: the partner's with the lowest code
    EXPECT_EQ(P(*d, "PERSOANA DE CONTACT"), "Avram Ana");
    EXPECT_EQ(P(*d, "PERSOANA DE CONTACT EMAIL"), "ana@client.ro");
    // an agent without a personnel record
    for (const char *p : {"AGENT", "AGENT CNP", "AGENT BI"})
    {
        // HasParam is checked beside the value to tell a parameter sent blank from one that was
        // not sent at all.
        EXPECT_TRUE(d->Lista->HasParam(p)) << p;
        EXPECT_EQ(P(*d, p), "") << p;
    }
    EXPECT_EQ(P(*d, "COMENZI NR"), "");
    EXPECT_EQ(d->Lista->FSortColsOverride, "IDX ");
    // Net weight is quantity times unit mass: 3 * 0.1 = 0.3 for the nuts and 10 * 0.5 = 5 for the
    // screws.
    EXPECT_EQ(Linii(*d, "art || ':' || trim_scale(net)"), "Piulita M6:0.3;Surub M6:5");
    EXPECT_EQ(rec.liste.back(), 232);

    Exec("INSERT INTO npers (codpers, nume, prenume, cnp, binr, biseria) VALUES (99999, 'Pop', 'Ion', '1800101', "
         "'123456', 'BV')");
    Exec("UPDATE iesiri SET codpersc = 9982 WHERE codies = 9401");
    auto a = Nota(19);
    EXPECT_EQ(P(*a, "AGENT"), "Pop Ion");
    EXPECT_EQ(P(*a, "AGENT CNP"), "1800101");
    // The identity card is its number and series joined by a slash, the number first.
    EXPECT_EQ(P(*a, "AGENT BI"), "123456/BV");
    EXPECT_EQ(P(*a, "PERSOANA DE CONTACT"), "Ionescu Dan") << "the document's own contact person";
}

// The first line leads to order 12 of 5 June and the second to order 3 of 1 June. The result
// "3;12" therefore follows neither the lines, nor the order codes, nor a text sort, which would
// put "12" before "3".
TEST_F(NotaCantar, TwoClientOrdersJoinedInDateAndNumberOrder)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc, nri) VALUES "
         "(9601, 18, 12, DATE '2024-06-05', 'A12'), (9602, 18, 3, DATE '2024-06-01', 'A3')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (9611, 9601), (9612, 9602)");
    Exec("INSERT INTO ieslink (codieslink, codies1, codliniecomanda) VALUES (9621, 9411, 9611), (9622, 9412, 9612)");
    auto d = Nota(19);
    EXPECT_EQ(P(*d, "COMENZI NR"), "3;12");
    EXPECT_EQ(P(*d, "COMENZI NRI"), "A3;A12");
    // Only the separator is checked, which shows that two dates were joined without fixing their
    // format.
    EXPECT_EQ(Pos(";", P(*d, "COMENZI DATA")) > 0, true) << P(*d, "COMENZI DATA").toStdString();
}

// A document code without a row is not an error: the print still succeeds, but the header
// parameters are left out instead of being sent blank.
TEST_F(NotaCantar, AMissingHeaderSetsNoParameter)
{
    TListNotaCantarIes d(123456, 19, nullptr, true);
    ASSERT_TRUE(d.DoListare(String(), nullptr));
    EXPECT_FALSE(d.Lista->HasParam("DOCUMENT NUMAR"));
    EXPECT_FALSE(d.Lista->HasParam("AGENT"));
}

// ---- the printing routines ----

class Rutine : public AlteIesiri
{
protected:
    // An in-memory batch as the printing routine receives it: one CodIes column, one row per
    // document, in the order given. The caller owns it and must keep it alive during the print.
    std::unique_ptr<TMemTable> Facturi(std::initializer_list<int64_t> coduri)
    {
        auto t = std::make_unique<TMemTable>();
        t->FieldDefs().Add("CodIes", ftLargeint);
        t->CreateDataSet();
        for (const int64_t c : coduri)
            t->AppendRecord({Variant(c)});
        return t;
    }
    // Queues the answer to the next question box. Expectations are met in the order they were
    // queued, so a test lists them before the call, in the sequence the windows will open. Any
    // result other than mrYes presses No. A window of another class makes the reference cast
    // throw.
    void Raspuns(TModalResult r)
    {
        h.ExpectModal(
            [this, r](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                intrebari.push_back(m.MsgLAbel ? m.MsgLAbel->Caption() : String());
                h.Click(r == mrYes ? m.BtnDa : m.BtnNu);
            });
    }
    // The print dialog of the next print, answered with OK
    void Dialog()
    {
        h.ExpectModal(
            [this](TCustomForm &f)
            {
                if (auto *m = dynamic_cast<TMessageForm *>(&f))
                {
                    ADD_FAILURE() << "message instead of the print dialog: " << m->MsgLAbel->Caption().toStdString();
                    // The unexpected message is closed as well as reported, so the modal window
                    // does not stay open and hold up the run.
                    f.SetModalResult(mrCancel);
                }
                else
                {
                    EXPECT_EQ(f.ClassName(), "TMPrintDialog");
                    f.SetModalResult(mrOk);
                }
            });
    }
    // Reads the two marks of a document as "listat/blocat": "1/0" is printed but not blocked,
    // "1/1" printed and blocked. NULL counts as 0.
    String Listat(int64_t cod)
    {
        return Val("SELECT COALESCE(listat, 0) || '/' || COALESCE(blocat, 0) FROM iesiri WHERE codies = " +
                   IntToStr(cod));
    }
    // Texts of the questions answered through Raspuns, in the order they appeared.
    std::vector<String> intrebari;
    PrintRecorder rec;
};

TEST_F(Rutine, ABatchAsksBeforeAPrintedDocumentAndMarksThePrintedOnes)
{
    Tip(14);
    Exec("INSERT INTO iesiri (codies, nrdoc, datadoc, partener, tipdoc, listat) VALUES "
         "(9402, '78', DATE '2024-06-10', 9201, 14, 1), (9403, '79', DATE '2024-06-10', 9201, 14, 0)");
    auto t = Facturi({9401, 9402, 9403});
    // One window for each of the three documents: the print dialog for 9401, the question for
    // 9402, which is already printed, and the dialog for 9403. The No skips 9402 only; had it
    // ended the batch, the last expectation would remain pending.
    Dialog();
    Raspuns(mrNo);
    Dialog();
    ListeazaFacturi(t.get(), 14);
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(intrebari.size(), 1u);
    EXPECT_TRUE(Pos("deja listat", intrebari[0]) > 0) << intrebari[0].toStdString();
    EXPECT_EQ(rec.liste, (std::vector<int64_t>{108, 108})) << "the printed one skipped, the batch went on";
    EXPECT_EQ(Listat(9401), "1/0");
    EXPECT_EQ(Listat(9403), "1/0");
    EXPECT_EQ(ListaDoc, nullptr) << "the shared window goes with the batch";
    EXPECT_FALSE(t->ControlsDisabled());

    // Starts a second, separate batch with the printed document alone: a Yes must lead on to its
    // print dialog.
    rec.liste.clear();
    Raspuns(mrYes);
    Dialog();
    auto again = Facturi({9402});
    ListeazaFacturi(again.get(), 14);
    EXPECT_EQ(rec.liste, (std::vector<int64_t>{108}));
}

// Type 0 falls to the same list as 19, so 101 serves as the default among the types tried. Types
// 18 and 43 are orders, whose rows live in comanda and not in iesiri.
TEST_F(Rutine, BatchListsByTypeAndOrdersStayUnmarked)
{
    for (const auto &[tip, id] : {std::pair{14, 108},
                                  {18, 122},
                                  {20, 140},
                                  {21, 142},
                                  {23, 86},
                                  {24, 110},
                                  {26, 141},
                                  {43, 104},
                                  {19, 101},
                                  {0, 101},
                                  {16, 109}})
        EXPECT_EQ(ListaFacturi(tip), id) << tip;
    Exec(
        "INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc, listat) VALUES (9601, 18, 12, DATE '2024-06-05', 0)");
    // No dialog is queued for the order batches, and the recorder holds just 101 at the end of the
    // test, so these two are expected to open no print dialog and to leave listat at 0.
    for (const int tip : {18, 43})
    {
        auto t = Facturi({9601});
        ListeazaFacturi(t.get(), int16_t(tip));
        EXPECT_EQ(Val("SELECT COALESCE(listat, 0) FROM comanda WHERE codcomanda = 9601"), "0") << tip;
    }
    // an invoice batch prints through the invoice list in the shared window
    Tip(19);
    auto f = Facturi({9401});
    Dialog();
    ListeazaFacturi(f.get(), 19);
    EXPECT_EQ(rec.liste, (std::vector<int64_t>{101}));
    EXPECT_EQ(Listat(9401), "1/0");
}

TEST_F(Rutine, AnErrorStopsTheBatchAndStillFreesItsWindowAndControls)
{
    // Replaces the procedure that receives the stock list's parameters with one that raises an
    // error, so the failure comes from the server in the middle of a print. Replacing it needs the
    // superuser.
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "CREATE OR REPLACE FUNCTION demo.pkg_list_base_docmariri_setparams(pcodies numeric) "
                                 "RETURNS void LANGUAGE plpgsql AS $$ BEGIN PERFORM qlv_eroare('Blocat'); END $$");
    Tip(14);
    auto t = Facturi({9401});
    EXPECT_ANY_THROW(ListeazaFacturi(t.get(), 14));
    EXPECT_EQ(ListaDoc, nullptr);
    EXPECT_FALSE(t->ControlsDisabled());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(Listat(9401), "0/0");
    // A session left in an aborted transaction would refuse even this query, so the answer shows
    // that the connection can still be used after the error.
    EXPECT_EQ(Val("SELECT 1"), "1");
}

// The constant decides which types a print also blocks. With "3", 19 and 26 are blocked but 20 is
// not; with "4" it is 20 and not 19; "1" blocks 24; "0" leaves 19 unblocked. The document is
// marked as printed in each case.
TEST_F(Rutine, DocFacturaPrintBlocksAsTheConstantSays)
{
    struct Case
    {
        const char *constanta;
        int tip;
        const char *dupa;
    } cases[] = {{"3", 19, "1/1"}, {"3", 26, "1/1"}, {"3", 20, "1/0"}, {"4", 20, "1/1"},
                 {"4", 19, "1/0"}, {"1", 24, "1/1"}, {"0", 19, "1/0"}};
    for (const Case &c : cases)
    {
        Constanta(9002, "IesListatBlocat", c.constanta);
        // Both marks are cleared so that each result comes from its own case and not from the
        // print before it.
        Exec("UPDATE iesiri SET listat = 0, blocat = 0 WHERE codies = 9401");
        Tip(c.tip);
        // A new button for each case, because DocFacturaPrint leaves the chosen list and version
        // in its Tag.
        TButton b(nullptr);
        Dialog();
        DocFacturaPrint(&b, 9401, 0);
        EXPECT_EQ(Listat(9401), c.dupa) << c.constanta << " " << c.tip;
    }
    // each with the list of its type, whose version was asked
    EXPECT_EQ(rec.liste, (std::vector<int64_t>{101, 141, 140, 140, 101, 110, 101}));
}

// The version is looked for first at the partner, then at the warehouse of the cash register, and
// only then asked of the user. A partner's version 0 is a real choice and wins over the
// warehouse's 1; NULL is what means no choice.
TEST_F(Rutine, DocFacturaPrintTakesThePartnersVersionThenTheRegistersWarehouses)
{
    // a second version makes the user's choice a question
    Versiune1(101);
    Exec("INSERT INTO ngest (codgest, den_gest, verfacties) VALUES (9801, 'Depozit A', 1)");
    Exec("INSERT INTO ncasemarcat1 (codcasemarcat1, codcasemarcat, codgestiune) VALUES (1, 77, 9801)");
    TButton b(nullptr);
    // the register's warehouse when the partner has none
    Dialog();
    DocFacturaPrint(&b, 9401, 77);
    // The version sits above the low 16 bits of Tag and the list below them, so version 0 of list
    // 101 is 0 * 65536 + 101 = 101, the value compared further down.
    EXPECT_EQ(b.Tag() >> 16, 1) << "the warehouse's version";
    EXPECT_EQ(h.PendingExpectations(), 0);
    // the partner's wins
    Exec("UPDATE npart SET verfact = 0 WHERE codpart = 9201");
    Exec("UPDATE iesiri SET listat = 0 WHERE codies = 9401");
    // Removes the version left by the first print, so the next check cannot pass or fail on old
    // bits.
    b.SetTag(0);
    Dialog();
    DocFacturaPrint(&b, 9401, 77);
    EXPECT_EQ(b.Tag(), 101) << "the partner's version 0";
    // neither: the user is asked, and a cancel prints nothing
    Exec("UPDATE npart SET verfact = NULL WHERE codpart = 9201");
    Exec("UPDATE iesiri SET listat = 0 WHERE codies = 9401");
    const size_t inainte = rec.liste.size();
    // Register 0 offers no warehouse and the partner has no version, so the one window expected is
    // the version question. No print dialog is queued: after the cancel nothing may open.
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrCancel); });
    DocFacturaPrint(&b, 9401, 0);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(rec.liste.size(), inainte);
    EXPECT_EQ(Listat(9401), "0/0");
    // a code without a row prints nothing
    DocFacturaPrint(&b, 123456, 0);
    EXPECT_EQ(rec.liste.size(), inainte);
}

// Sets up the print of a disposition per warehouse: the stored delivery, the session's temporary
// tables from which the warehouses are taken, and a visible form with the button that the routine
// receives.
class Livrare : public Rutine
{
protected:
    void SetUp() override
    {
        Rutine::SetUp();
        Livrari();
        Exec("CALL create_qlv_temp('tmp_livr1')");
        Exec("CALL create_qlv_temp('tmp_livrtot')");
        main_ = NewForm<TForm>(nullptr);
        b_ = new TButton(main_);
        b_->SetParent(main_);
        main_->Show();
    }
    void TearDown() override
    {
        // Frees the button too, since the form owns it, and does so while the rest of the fixture
        // still stands.
        delete main_;
        Rutine::TearDown();
    }
    // Gives the session one delivery row per warehouse in both temporary tables, after emptying
    // them so it can be called again. The counter advances in the second statement only, so the
    // two rows of a warehouse share the same number.
    void Gestiuni(std::initializer_list<int64_t> g)
    {
        Exec("DELETE FROM pg_temp.tmp_livr1");
        Exec("DELETE FROM pg_temp.tmp_livrtot");
        int i = 1;
        for (const int64_t c : g)
        {
            Exec("INSERT INTO pg_temp.tmp_livr1 (codlivr1, gest, cant) VALUES (" + String::number(i) + ", " +
                 String::number(c) + ", 1)");
            Exec("INSERT INTO pg_temp.tmp_livrtot (codlivrtot, gest, cant) VALUES (" + String::number(i++) + ", " +
                 String::number(c) + ", 1)");
        }
    }
    // Answers the warehouse pick list with its row Rand, keeping what it showed
    void Alege(int Rand)
    {
        h.ExpectModal(
            [this, Rand](TCustomForm &m)
            {
                auto *f = dynamic_cast<TQlvListDialogFrm *>(&m);
                ASSERT_NE(f, nullptr);
                h.ProcessMessages();
                titlu = f->Dlg->Caption();
                randuri = f->Dlg->VisibleItems();
                texte.clear();
                for (int i = 0; i < f->Dlg->Count(); ++i)
                    texte.push_back(f->Dlg->GetItem(i)->Display);
                // Row 0 is all warehouses on one list, row 1 a separate list for each, and the
                // warehouses follow from row 2, so with A and B row 3 is B.
                f->Grid->SetRow(Rand);
                h.Key(f->Grid, VK_RETURN);
            });
    }
    TForm *main_ = nullptr;
    TButton *b_ = nullptr;
    String titlu;
    int randuri = 0;
    std::vector<String> texte;
};

// No pick list is queued, so with a single warehouse the routine must go straight to the print
// dialog and send that warehouse's code.
TEST_F(Livrare, OneWarehousePrintsWithoutAChoice)
{
    Gestiuni({9801});
    Dialog();
    ListeazaLivrare(b_, 9401, 19);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(rec.liste, (std::vector<int64_t>{102}));
    EXPECT_EQ(Val("SELECT current_setting('PKG_LIST_BASE_LIVR.CODGEST')"), "9801");
}

TEST_F(Livrare, AllOnOneListOrEachOnItsOwn)
{
    // B is given before A, so A appearing first in the pick list shows sorting by name.
    Gestiuni({9802, 9801});
    Alege(0);
    Dialog();
    ListeazaLivrare(b_, 9401, 19);
    EXPECT_EQ(titlu, "Gestiuni posibile");
    EXPECT_EQ(texte, (std::vector<String>{"Pe aceeasi lista toate gestiunile",
                                          "Listez toate gestiunile pe liste separate .", "Depozit A", "Depozit B"}));
    EXPECT_EQ(randuri, 5) << "one row more than the items";
    EXPECT_EQ(rec.liste, (std::vector<int64_t>{102}));
    EXPECT_EQ(Val("SELECT current_setting('PKG_LIST_BASE_LIVR.CODGEST')"), "-1");

    rec.liste.clear();
    Alege(1);
    // Two dialogs are queued, one for each warehouse's list; both go out under the same list ID.
    Dialog();
    Dialog();
    ListeazaLivrare(b_, 9401, 19);
    EXPECT_EQ(rec.liste, (std::vector<int64_t>{102, 102})) << "one list per warehouse";
    EXPECT_EQ(Val("SELECT current_setting('PKG_LIST_BASE_LIVR.CODGEST')"), "9802") << "in name order, B last";

    // a chosen warehouse
    rec.liste.clear();
    Alege(3);
    Dialog();
    ListeazaLivrare(b_, 9401, 19);
    EXPECT_EQ(Val("SELECT current_setting('PKG_LIST_BASE_LIVR.CODGEST')"), "9802");
    EXPECT_EQ(rec.liste.size(), 1u);
    // a cancel prints nothing
    rec.liste.clear();
    h.ExpectModal([this](TCustomForm &m) { h.Key(dynamic_cast<TQlvListDialogFrm &>(m).Grid, VK_ESCAPE); });
    ListeazaLivrare(b_, 9401, 19);
    EXPECT_TRUE(rec.liste.empty());
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(Livrare, SeparateListsAskAVersionOnlyWithoutADefaultAndACancelEndsTheWalk)
{
    // With two versions of the disposition list, a warehouse without a default version needs a
    // question before its print.
    Versiune1(102);
    // The name sorts before "Depozit A", which makes this warehouse, still without a default, the
    // first one on the walk.
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (9800, 'Depozit 0')");
    Exec("UPDATE ngest SET verdisplivr = 1 WHERE codgest = 9801");
    Gestiuni({9800, 9801, 9802});
    // "Depozit 0" has no default: its question is cancelled, and A and B after it are not printed
    Alege(1);
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrCancel); });
    ListeazaLivrare(b_, 9401, 19);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(rec.liste.empty());

    // with the first one given a default, A prints at once and B (no default) is asked for
    Exec("UPDATE ngest SET verdisplivr = 0 WHERE codgest = 9800");
    // Expected in turn: the pick list, the dialog for Depozit 0 with its new default 0, the dialog
    // for A with its default 1, then the version question for B, which is cancelled.
    Alege(1);
    Dialog();
    Dialog();
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrCancel); });
    ListeazaLivrare(b_, 9401, 19);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(rec.liste.size(), 2u) << "Depozit 0 and A printed, B's question cancelled";
}

// The window shows one row more than it has items, but no more than twelve. Ten warehouses and the
// two general choices make 12 items and 12 rows; with one warehouse removed, 11 items give 11 + 1
// = 12 again. Only tmp_livr1 is filled, which is enough for the pick list.
TEST_F(Livrare, TwelveItemsOrMoreShowTwelveRows)
{
    std::vector<int64_t> g;
    for (int i = 0; i < 10; ++i)
    {
        Exec("INSERT INTO ngest (codgest, den_gest) VALUES (" + String::number(9700 + i) + ", 'G" +
             String::number(10 + i) + "')");
        g.push_back(9700 + i);
    }
    Exec("DELETE FROM pg_temp.tmp_livr1");
    int i = 1;
    for (const int64_t c : g)
        Exec("INSERT INTO pg_temp.tmp_livr1 (codlivr1, gest, cant) VALUES (" + String::number(i++) + ", " +
             String::number(c) + ", 1)");
    h.ExpectModal(
        [this](TCustomForm &m)
        {
            auto &f = dynamic_cast<TQlvListDialogFrm &>(m);
            randuri = f.Dlg->VisibleItems();
            h.Key(f.Grid, VK_ESCAPE);
        });
    ListeazaLivrare(b_, 9401, 19);
    EXPECT_EQ(randuri, 12);
    Exec("DELETE FROM pg_temp.tmp_livr1 WHERE gest = 9709");
    h.ExpectModal(
        [this](TCustomForm &m)
        {
            auto &f = dynamic_cast<TQlvListDialogFrm &>(m);
            randuri = f.Dlg->VisibleItems();
            h.Key(f.Grid, VK_ESCAPE);
        });
    ListeazaLivrare(b_, 9401, 19);
    EXPECT_EQ(randuri, 12) << "eleven items show one more";
}

// ---- the orders a recipe change affects ----

class CmdDocs : public AlteIesiri
{
protected:
    // Creates ten orders, 9601 to 9610, numbered 100 to 109 and dated 1 to 10 June, and shows the
    // window over a dataset of them. The dataset is assigned before Show, so the grid has its rows
    // when the window is first drawn.
    void SetUp() override
    {
        AlteIesiri::SetUp();
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (9901, 'Punct Brasov')");
        for (int i = 0; i < 10; ++i)
            Exec("INSERT INTO comanda (codcomanda, tipdoc, prefixdoc, nrdoc, datadoc, subunitatea, obs) VALUES (" +
                 String::number(9601 + i) + ", 18, 'CC', " + String::number(100 + i) + ", DATE '2024-06-01' + " +
                 String::number(i) + ", 9901, 'reteta')");
        date_ = std::make_unique<TQlvDBSQLTable>(nullptr);
        date_->SetConnection(conn);
        // The first row is given type 0 and the others 918, so one dataset covers both a row that
        // opens nothing and rows with a registered edit form.
        date_->SetSQLText("SELECT codcomanda CodDoc, CASE WHEN codcomanda = 9601 THEN 0 ELSE 918 END TipDoc, "
                          "prefixdoc PrefixDoc, nrdoc::varchar Document, 'Punct Brasov'::varchar Den_Subunit, obs Obs "
                          "FROM comanda WHERE codcomanda BETWEEN 9601 AND 9610 ORDER BY codcomanda");
        date_->Open();
        // The registered form merely notes the document code it was asked to open, so no real edit
        // window appears.
        InregistreazaEditForm(918, [this](const TDeschideEditFormArgs &a) { deschise.push_back(a.CodDoc); });
        f_ = NewForm<TFormCmdDocs>(nullptr);
        f_->CmdDocs = date_.get();
        f_->Show();
        h.ProcessMessages();
    }
    // The window goes first because it points at the dataset, and the dataset before the base
    // TearDown ends its connection. The handler is removed because it holds this fixture.
    void TearDown() override
    {
        delete f_;
        StergeRandEditForm(918);
        date_.reset();
        AlteIesiri::TearDown();
    }
    std::unique_ptr<TQlvDBSQLTable> date_;
    TFormCmdDocs *f_ = nullptr;
    std::vector<int64_t> deschise;
};

TEST_F(CmdDocs, CaptionHeadingAndTheRowsDocumentOnADoubleClick)
{
    EXPECT_EQ(f_->Caption(), "Atentie !");
    EXPECT_EQ(f_->LDocs->Caption(), "Comenzi cu proiecte afectate de modificarea retetei");
    EXPECT_EQ(f_->BPrint->Tag(), 323);
    date_->First();
    // The double click works on the dataset's current row, so moving the dataset is how the test
    // chooses the row.
    f_->LGridDocsDataDblClick(f_->LGridDocs);
    EXPECT_TRUE(deschise.empty()) << "a row of type 0 opens nothing";
    date_->Next();
    f_->LGridDocsDataDblClick(f_->LGridDocs);
    EXPECT_EQ(deschise, (std::vector<int64_t>{9602}));
}

TEST_F(CmdDocs, TheWindowAsDrawn)
{
    // Puts the selection on a known row, since the selected row is part of the picture compared.
    date_->First();
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f_), QStringLiteral(TARVOLIN_FIXTURES "/CmdDocs.png"), &why)) << why.toStdString();
}

TEST_F(CmdDocs, PrintingWritesOneFilterRowPerDocumentAfterEmptyingTheTable)
{
    Exec("CALL create_qlv_temp('tmp_manevra_liste')");
    // Leftovers of an earlier print, one under the same filter name and one under another. Both
    // must be gone afterwards, so emptying just the CODDOC rows would not be enough.
    Exec("INSERT INTO pg_temp.tmp_manevra_liste (filtru, valoare) VALUES ('CODDOC', '1'), ('CODCLASEA', '2')");
    PrintRecorder rec;
    String randuri;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            // the orders the list computed from the filter rows, while it prints
            auto &d = dynamic_cast<TMPrintDialog &>(f);
            // Read while the dialog is open, when the list's temporary table is filled and the
            // list is still alive; after the click returns, the test has no list object to ask for
            // the table's name.
            randuri = Val("SELECT count(*) || ':' || min(document) || ':' || min(subunitatea) FROM pg_temp." +
                          d.Lista()->Internal_FTmpTable);
            f.SetModalResult(mrOk);
        });
    f_->BPrintClick(f_->BPrint);
    EXPECT_EQ(randuri, "10:CC  100:Punct Brasov");
    EXPECT_EQ(Val("SELECT count(*) || ':' || min(valoare) || '-' || max(valoare) FROM pg_temp.tmp_manevra_liste "
                  "WHERE filtru = 'CODDOC'"),
              "10:9601-9610");
    EXPECT_EQ(Val("SELECT count(*) FROM pg_temp.tmp_manevra_liste WHERE filtru <> 'CODDOC'"), "0");
    EXPECT_EQ(rec.liste, (std::vector<int64_t>{323}));
    // The print walks the dataset itself to write the filter rows and does not return to the row
    // it started from.
    EXPECT_TRUE(date_->Eof()) << "the dataset is left on its last row";
    EXPECT_EQ(date_->FieldByName("CodDoc")->AsLargeInt(), 9610);
}

// Tries the starting width, a wider and a narrower one. The columns together may fall up to 60
// pixels short of the grid's inner width but must not exceed it.
TEST_F(CmdDocs, ResizingKeepsTheColumnsSpreadOverTheGrid)
{
    for (const int w : {918, 1200, 700})
    {
        f_->SetClientSize(w, 362);
        h.ProcessMessages();
        int total = 0;
        for (int i = 0; i < f_->LGridDocs->Columns()->Count(); ++i)
            total += f_->LGridDocs->Columns()->Items(i)->Width();
        EXPECT_GE(total, f_->LGridDocs->ClientWidth() - 60) << w;
        EXPECT_LE(total, f_->LGridDocs->ClientWidth()) << w;
    }
}
} // namespace
