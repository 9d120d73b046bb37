// The printed goods receipt over the sandbox: the list id of each source type, the print route of each label
// flag, the header parameters read from the stored receipt and its source document (amounts in the process's
// number format, "***" without the right "BLIND"), failures that print anyway or not at all, and the
// arguments the server's parameter routines receive.
#include "tests/framework/data/ModuleFixture.h"

#include "documents/printlists/ListNirDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvListeDoc.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListaColumns.h"
#include "printing/MPrintDialog.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
using platform::testing::Harness;

// Which route the print dialog took, and what it was given
struct PrintRecorder
{
    // The route grows with each print, while the wallpaper and the list keep what the last print
    // had.
    String route, wallpaper;
    TQlvLista *lista = nullptr;
    int runs = 0;
    // The hooks are static and capture this object, so one recorder at a time can be active and it
    // must be declared before the prints it observes. Returning true from the first two reports
    // the print as done without a printer.
    PrintRecorder()
    {
        TMPrintDialog::OnPrint = [this](TMPrintDialog &d, bool shown)
        {
            Note(shown ? "dialog" : "quiet", d);
            return true;
        };
        TMPrintDialog::ShowEEtichete = [this](TMPrintDialog &d, TQlvLista *)
        {
            Note("designer", d);
            return true;
        };
        TMPrintDialog::ShowEZPL2 = [this](TMPrintDialog &d, TQlvLista *, TTipImprimanta t)
        { Note(t == tiZPL2 ? "zpl2" : "epl2", d); };
    }
    // Clearing the hooks keeps a later print from calling into a destroyed recorder.
    ~PrintRecorder()
    {
        TMPrintDialog::OnPrint = nullptr;
        TMPrintDialog::ShowEEtichete = nullptr;
        TMPrintDialog::ShowEZPL2 = nullptr;
    }
    void Note(const char *r, TMPrintDialog &d)
    {
        // Routes are joined by commas, so two quiet prints give "quiet,quiet"; a test that prints
        // in a loop clears the route or expects the whole chain.
        route += String(route.isEmpty() ? "" : ",") + r;
        wallpaper = d.DocPrint()->WallPaper;
        lista = d.Lista();
        ++runs;
        EXPECT_EQ(MPrintDialog, &d) << "the dialog is the global one while it prints";
    }
};

// Watches a component's end
class Watch : public TComponent
{
public:
    // FreeNotification makes the watched component call Notification here when it is destroyed.
    // The watch has no owner, so it can outlive what it watches and still be asked.
    explicit Watch(TComponent *c) : TComponent(nullptr) { c->FreeNotification(this); }
    bool gone = false;

protected:
    void Notification(TComponent *c, TOperation op) override
    {
        TComponent::Notification(c, op);
        if (op == opRemove)
            gone = true;
    }
};

// The stored data is one supplier document, 9401, with two receipts: 9501 in the central
// warehouse, which has the stock lines, and 9502 in the shop, which has none. Tests add or change
// rows on top of this.
class Receptie : public ModuleFixture
{
protected:
    // The base comes first because Exec needs its connection; after that, parents are inserted
    // before the rows that refer to them.
    void SetUp() override
    {
        ModuleFixture::SetUp();
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        Drepturi(true);
        Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (9101, 'EUR')");
        Exec("INSERT INTO npart (codpart, den_part, regcom) VALUES (9201, 'Furnizor SRL', 'J40/1/2020')");
        Exec(
            "INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal) VALUES (9202, 9201, 'RO123', 1)");
        Exec("INSERT INTO ngest (codgest, den_gest, simbol) VALUES (9301, 'Depozit central', 'DC'), "
             "(9302, 'Magazin', 'MG'), (9303, 'Fara simbol', NULL)");
        // The total of 1190.00 includes 190.00 of VAT, which leaves 1000.00 net; the rate of
        // 4.9752 turns these into the expected RON amounts.
        Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, partener, valdoc, tvadoc, curs, moneda, "
             "prefixdoc, obs) VALUES (9401, 1, 777, DATE '2024-06-10', 9201, 1190.00, 190.00, 4.9752, 9101, 'FF', "
             "'marfa')");
        Exec("INSERT INTO nir (codnir, gest, codintr, tipnir, nrnir, datanir) VALUES "
             "(9501, 9301, 9401, 1, 11, DATE '2024-06-11'), (9502, 9302, 9401, 1, 12, DATE '2024-06-11')");
        Exec("INSERT INTO nart (codarticol, den_articol, codintern) VALUES (9601, 'Surub M6', 'S6')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9602, 9601, 'Surub M6')");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantitate, cantnir, pretachiz, pret) VALUES "
             "(9701, 9501, 9602, 10, 10, 5, 7.14), (9702, 9501, 9602, 2, 2, 5, 7.14)");
        Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (9801, 'SN-1', 9602), (9802, 'SN-2', 9602)");
        Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, cantnir) VALUES (9811, 9701, 9801, 4), "
             "(9812, 9701, 9802, 6)");
    }
    void TearDown() override
    {
        // The global must leave the fixture's table before the fixture's members are destroyed, as
        // rights_ frees that table.
        DrepturiAccess = oldRights_;
        ResetStandardOrBlind();
        Quelvar_DeskTopApp = oldDesk_;
        ModuleFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    String P(TListDoc &d, const char *nume) { return d.Lista->ParamValue(nume).AsString(); }
    // The lines the server wrote for the list, through Select over its working table
    String Linii(TListDoc &d, const String &select)
    {
        // The select text has to be an aggregate, since one value is read back. A pg_temp table is
        // visible to its own session alone, so this works on the connection that computed the
        // list, and after it was computed.
        return Val("SELECT " + select + " FROM pg_temp." + d.Lista->Internal_FTmpTable);
    }
    // The user's rights: those named, "BLIND" among them or not
    void Drepturi(bool blind, bool lista = true)
    {
        // This frees the table of an earlier call while DrepturiAccess may still point to it, so
        // no right can be looked up until the pointer is set again below.
        rights_ = std::make_unique<TMemTable>();
        rights_->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        rights_->FieldDefs().Add("ACCES", ftInteger);
        rights_->CreateDataSet();
        // Without the list right the rows stay in the table with access 0 instead of 63; they are
        // not left out.
        for (const char *l :
             {"LISTE_100", "LISTE_169", "LISTE_170", "LISTE_244", "LISTE_280", "LISTE_371", "LISTE_376"})
            rights_->AppendRecord({String(l), lista ? 63 : 0});
        // The lack of this right is expressed by a missing row, unlike the list rights above.
        if (blind)
            rights_->AppendRecord({String("BLIND"), 1});
        rights_->SetIndexFieldNames("CODEXTERNFUNCTIE");
        DrepturiAccess = rights_.get();
        ResetStandardOrBlind();
    }
    // Runs the print of the receipt quietly; the error texts shown meanwhile are answered with OK
    bool Print(TListNirDoc &d)
    {
        // Starting from false, the result is true only if DoListare itself sets it.
        bool listat = false;
        d.DoListare(listat);
        return listat;
    }
    // Queues the answers ahead of time, so it must be called before the step that shows the
    // messages. The texts are collected in order, and zero queues nothing.
    void ExpectMessages(int n)
    {
        for (int i = 0; i < n; ++i)
            h.ExpectModal(
                [this](TCustomForm &f)
                {
                    // A reference cast throws when the form shown is not a message form, so
                    // another dialog can't pass for the expected text.
                    auto &m = dynamic_cast<TMessageForm &>(f);
                    messages.push_back(m.MsgLAbel->Caption());
                    h.Click(m.BtnOk);
                });
    }

    Harness h;
    std::vector<String> messages;
    std::unique_ptr<TMemTable> rights_;
    // Taken when the fixture is constructed, hence before SetUp installs its own rights table.
    TMemTable *oldRights_ = DrepturiAccess;
    bool oldDesk_ = false;
};

// Type 6 has its own pair of ids, 7 and 12 share a second pair, and the remaining types tried here
// use 100 and 244. The constructor alone fixes the id, so nothing is printed.
TEST_F(Receptie, ListIdFollowsTheSourceTypeAndTheReverseSide)
{
    struct Case
    {
        int tip;
        bool verso;
        int32_t id;
    };
    for (const Case c : {Case{6, false, 170}, Case{6, true, 246}, Case{7, false, 169}, Case{7, true, 245},
                         Case{12, false, 169}, Case{12, true, 245}, Case{5, false, 100}, Case{5, true, 244},
                         Case{0, false, 100}, Case{3, false, 100}, Case{3, true, 244}})
    {
        TListNirDoc d(9401, 9501, int16_t(c.tip), c.verso, nullptr, true);
        EXPECT_EQ(d.Lista->FID, c.id) << c.tip << (c.verso ? " verso" : "");
    }
    TListNirSerii s(9701, nullptr, true);
    EXPECT_EQ(s.Lista->FID, 280);
}

// Each case drops the leading flag of the one before, which shows the precedence: designer, ZPL2,
// EPL2, then quiet. The last flag is on in all four cases, so a label flag wins over quiet here.
TEST_F(Receptie, TheFirstLabelFlagSetChoosesThePrintRoute)
{
    PrintRecorder rec;
    struct Case
    {
        bool eticheta, zpl2, epl2, quiet;
        const char *route;
    };
    for (const Case c : {Case{true, true, true, true, "designer"}, Case{false, true, true, true, "zpl2"},
                         Case{false, false, true, true, "epl2"}, Case{false, false, false, true, "quiet"}})
    {
        // One recorder serves all the cases, so the route must be emptied for the exact comparison
        // to hold.
        rec.route.clear();
        TQlvLista l;
        l.lstPrint = true;
        EXPECT_TRUE(ListareNirDetalii(&l, "Anulat", c.eticheta, c.zpl2, c.epl2, c.quiet));
        EXPECT_EQ(rec.route, c.route);
        EXPECT_EQ(rec.wallpaper, "Anulat");
        EXPECT_EQ(l.WallPaper, "Anulat");
        EXPECT_EQ(MPrintDialog, nullptr) << "the dialog is freed and forgotten";
    }
    // no flag and not quiet: the print dialog is shown
    rec.route.clear();
    TQlvLista l;
    l.lstPrint = true;
    // The answer has to be queued before the call, because a modal dialog holds the call until it
    // closes.
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrOk); });
    EXPECT_TRUE(ListareNirDetalii(&l, String(), false, false, false, false));
    EXPECT_EQ(rec.route, "dialog");
}

// The RON amounts are the document's amounts times the rate, rounded to two decimals: 1190 x
// 4.9752 = 5920.488 prints as 5.920,49, and 190 x 4.9752 = 945.288 as 945,29.
TEST_F(Receptie, SupplierReceiptHeaderInTheProcessNumberFormat)
{
    PrintRecorder rec;
    TListNirDoc d(9401, 9501, 1, false, nullptr, true);
    ASSERT_TRUE(Print(d));
    EXPECT_EQ(rec.route, "quiet");
    EXPECT_EQ(rec.lista, d.Lista);
    // "Receptii Asociate" names the other receipt of the document, MG/12, and leaves out the
    // printed one, DC/11. The due date and the surcharge are empty as no obligation is stored. The
    // trailing space in "Intocmit nume " is part of the parameter's name.
    const std::pair<const char *, const char *> expected[] = {{"Document Valoare", "1.190,00"},
                                                              {"Document Valoare fara TVA", "1.000,00"},
                                                              {"Document TVA", "190,00"},
                                                              {"Document Valoare RON", "5.920,49"},
                                                              {"Document Valoare fara TVA RON", "4.975,20"},
                                                              {"Document TVA RON", "945,29"},
                                                              {"Moneda Curs", "4,9752"},
                                                              {"Document Moneda", "EUR"},
                                                              {"Furnizor Nume", "Furnizor SRL"},
                                                              {"Furnizor Cod Fiscal", "RO123"},
                                                              {"Furnizor Registrul Comertului", "J40/1/2020"},
                                                              {"Document Nr", "777"},
                                                              {"Document Tip", "FF"},
                                                              {"Observatii", "marfa"},
                                                              {"Gestiune Nume", "Depozit central"},
                                                              {"Gestiune Simbol", "DC"},
                                                              {"Receptie Nr", "11"},
                                                              {"Receptii Asociate", "MG/12"},
                                                              {"Document Scadenta", ""},
                                                              {"Majorari", ""},
                                                              {"Intocmit nume ", "...nedefinit..."}};
    for (const auto &[nume, val] : expected)
        EXPECT_EQ(P(d, nume), val) << nume;
    EXPECT_TRUE(messages.empty());
    // the lines of the receipt, with the serials of each stock line
    EXPECT_EQ(Linii(d, "string_agg(trim_scale(ord) || ':' || denumire || ':' || trim_scale(cantnir) || ':' || "
                       "COALESCE(serii, '-'), ';' "
                       "ORDER BY ord)"),
              "1:Surub M6:10:SN-1(4),SN-2(6);2:Surub M6:2:-");
}

// With no rate, 1190.00 x 1 leaves the RON amounts equal to the document's own. The obligation is
// reached from the document through its row in general.
TEST_F(Receptie, RateMissingCountsAsOneAndTheFirstObligationGivesTheDueDate)
{
    Exec("UPDATE intrari SET curs = NULL WHERE codintr = 9401");
    Exec("INSERT INTO general (codgeneral, coddoc, tipdoc) VALUES (9901, 9401, 1)");
    Exec(
        "INSERT INTO obligpif (codobligpif, codgeneral, termen, majorari) VALUES (9902, 9901, DATE '2024-07-10', 0.5)");
    PrintRecorder rec;
    TListNirDoc d(9401, 9501, 1, false, nullptr, true);
    ASSERT_TRUE(Print(d));
    EXPECT_EQ(P(d, "Moneda Curs"), "1,0000");
    EXPECT_EQ(P(d, "Document Valoare RON"), "1.190,00");
    EXPECT_EQ(P(d, "Document TVA RON"), "190,00");
    // The test asks just for a filled due date and leaves its format open.
    EXPECT_FALSE(P(d, "Document Scadenta").isEmpty());
    // The surcharge prints without padding, 0,5 and not 0,50, unlike the amounts.
    EXPECT_EQ(P(d, "Majorari"), "0,5");
}

// Both receipts are printed under both settings of the right, so the same code path is seen hiding
// and showing the amounts.
TEST_F(Receptie, WithoutBlindTheAmountsAreStarsAndThePriceColumnsBlind)
{
    Exec("INSERT INTO transf (codtransf, nrdoc, datadoc, valdoc, prefixdoc) VALUES (9451, 5, DATE '2024-06-12', "
         "250.5, 'TR')");
    // A transfer receipt hangs on codtransf instead of codintr, and the list below takes the
    // transfer's code as its document.
    Exec("INSERT INTO nir (codnir, gest, codtransf, tipnir, nrnir) VALUES (9551, 9302, 9451, 12, 3)");
    PrintRecorder rec;
    for (const bool blind : {false, true})
    {
        SCOPED_TRACE(blind ? "with BLIND" : "without BLIND");
        Drepturi(blind);
        TListNirDoc d(9401, 9501, 1, false, nullptr, true);
        ASSERT_TRUE(Print(d));
        // The comparison itself is compared with the right: stars exactly when the right is
        // missing. With the right, this says no more than that the value is not stars.
        for (const char *n : {"Document Valoare", "Document Valoare fara TVA", "Document TVA", "Document Valoare RON",
                              "Document Valoare fara TVA RON", "Document TVA RON"})
            EXPECT_EQ(P(d, n) == "***", !blind) << n;
        EXPECT_EQ(P(d, "Moneda Curs"), "4,9752") << "the rate is no amount";
        for (const char *c : {"PU", "PRET", "VALOARE", "ADAOSTOTAL", "VALACHIZ"})
            EXPECT_EQ(d.Lista->FieldByKey(c)->ColumnType.Contains(ctBlind), !blind) << c;
        // PRETMAXIMAL stays visible although it is a price.
        for (const char *c : {"CANT", "DENUMIRE", "PRETMAXIMAL"})
            EXPECT_FALSE(d.Lista->FieldByKey(c)->ColumnType.Contains(ctBlind)) << c;
        // a transfer's value is shown to every user
        TListNirDoc t(9451, 9551, 12, false, nullptr, true);
        ASSERT_TRUE(Print(t));
        EXPECT_EQ(P(t, "Document Valoare"), "250,50");
        EXPECT_EQ(P(t, "Document Tip"), "TR");
    }
}

// For type 6 the parameters come from the source subunit; for type 7 the supplier's name is taken
// from the producing warehouse.
TEST_F(Receptie, SubunitValueShownToEveryUserProductionValueGuarded)
{
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit, cif) VALUES (9261, 'Filiala Cluj', 'RO999')");
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, codsubunit, valdoc, prefixdoc) VALUES "
         "(9461, 6, 61, 9261, 500, 'TS'), (9471, 7, 71, NULL, 80, 'PP')");
    // Warehouse 9303 has a NULL symbol, so it serves both checks below: as the producer and as the
    // place of the associated receipt 9572.
    Exec("UPDATE intrari SET codgestprod = 9303 WHERE codintr = 9471");
    Exec("INSERT INTO nir (codnir, gest, codintr, tipnir, nrnir) VALUES (9561, 9301, 9461, 6, 21), "
         "(9571, 9301, 9471, 7, 31), (9572, 9303, 9471, 7, 32)");
    PrintRecorder rec;
    // The whole test runs without the right, so a plain 500,00 shows the subunit value is not
    // guarded, while the stars show the production value is.
    Drepturi(false);
    TListNirDoc s(9461, 9561, 6, false, nullptr, true);
    ASSERT_TRUE(Print(s));
    EXPECT_EQ(P(s, "Document Valoare"), "500,00");
    EXPECT_EQ(P(s, "Subunitate Sursa Denumire"), "Filiala Cluj");
    EXPECT_EQ(P(s, "Subunitate Sursa CIF"), "RO999");
    EXPECT_EQ(P(s, "Document Prefix"), "TS");
    TListNirDoc p(9471, 9571, 7, false, nullptr, true);
    ASSERT_TRUE(Print(p));
    EXPECT_EQ(P(p, "Document Valoare"), "***");
    EXPECT_EQ(P(p, "Furnizor Nume"), "Fara simbol") << "the producing section stands for the supplier";
    EXPECT_EQ(P(p, "Receptii Asociate"), "Fara simbol/32") << "a warehouse without a symbol goes by its name";
    EXPECT_TRUE(messages.empty());
}

// The document and receipt stay the same for all four types, so the columns can depend only on the
// type passed in.
TEST_F(Receptie, OnlyAnInputFromProductionHasTheDisaggregationColumns)
{
    PrintRecorder rec;
    for (const int tip : {7, 1, 6, 12})
    {
        TListNirDoc d(9401, 9501, int16_t(tip), false, nullptr, true);
        bool listat = false;
        d.DoListare(listat);
        // FieldByKey gives null for a column the list lacks, which is what types 1, 6 and 12 must
        // show here.
        for (const char *c : {"BC_NrDoc", "BC_DataDoc", "DEZ_INCHIS", "BC_NrDocIntr", "BC_DataDocIntr"})
            EXPECT_EQ(d.Lista->FieldByKey(c) != nullptr, tip == 7) << tip << " " << c;
        EXPECT_NE(d.Lista->FieldByKey("OPERATOR"), nullptr);
    }
}

// With receipt code 0 there is no row to read, so the receipt's parameters come out empty and the
// list has no lines. The document code is still valid, and type 0 takes the supplier path.
TEST_F(Receptie, NoReceiptEmptiesItsParametersSilentlyAndTheTypeBuilderStillRuns)
{
    PrintRecorder rec;
    TListNirDoc d(9401, 0, 0, false, nullptr, true);
    d.CodNirStoc = 0;
    ASSERT_TRUE(Print(d));
    // No answer was queued, as a missing receipt is not an error here.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(P(d, "Gestiune Nume"), "");
    EXPECT_EQ(P(d, "Receptie Nr"), "");
    EXPECT_EQ(P(d, "Furnizor Nume"), "Furnizor SRL") << "the supplier builder ran";
    EXPECT_EQ(Linii(d, "count(*)"), "0");
}

// Renaming the table makes the supplier's query fail after the receipt's parameters were filled.
// The failure is contained to that builder: its values are emptied and the print continues.
TEST_F(Receptie, AFailingBuilderIsReportedOnceAndTheListPrintsWithWhatWasSet)
{
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "ALTER TABLE demo.npartcodfisc RENAME TO npartcodfisc_lipsa");
    PrintRecorder rec;
    TListNirDoc d(9401, 9501, 1, false, nullptr, true);
    ExpectMessages(1);
    ASSERT_TRUE(Print(d));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains("Nu toti parametri au fost preluati")) << messages[0].toStdString();
    EXPECT_EQ(rec.runs, 1) << "printed all the same";
    EXPECT_EQ(P(d, "Gestiune Nume"), "Depozit central") << "the receipt builder's values stay";
    EXPECT_EQ(P(d, "Furnizor Nume"), "") << "the failed builder emptied its own";
    // Nothing left in the queue proves that the expected message was really shown.
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// The replacement keeps the routine's four numeric arguments, so the client's call still resolves
// to it and fails inside. Unlike a failing builder, this error leaves DoListare as an exception
// before any print route is reached.
TEST_F(Receptie, AFailingParameterRoutineReachesTheCallerAndNothingPrints)
{
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "CREATE OR REPLACE FUNCTION demo.pkg_list_base_nir_setparams(pcodnir numeric, "
                                 "ptipdoc numeric, "
                                 "pverso numeric, pcodnirstoc numeric) RETURNS void LANGUAGE plpgsql AS $$ BEGIN "
                                 "PERFORM qlv_eroare('Receptia e blocata'); END $$");
    PrintRecorder rec;
    TListNirDoc d(9401, 9501, 1, false, nullptr, true);
    bool listat = true;
    EXPECT_ANY_THROW(d.DoListare(listat));
    EXPECT_EQ(rec.runs, 0);
}

// Refusal is reported through the result and not by an exception: DoListare returns with its flag
// still false.
TEST_F(Receptie, WithoutTheListRightNothingPrints)
{
    PrintRecorder rec;
    Drepturi(true, false);
    TListNirDoc d(9401, 9501, 1, false, nullptr, true);
    EXPECT_FALSE(Print(d));
    EXPECT_EQ(rec.runs, 0);
}

// A stock line code of 0 means the whole receipt and reaches the server as an empty argument,
// giving 2 lines. Code 9702 is passed on and narrows the list to 1 line.
TEST_F(Receptie, TheServerGetsTheStockLineOnlyWhenOneIsChosen)
{
    PrintRecorder rec;
    struct Case
    {
        int64_t stoc;
        bool verso;
        const char *arg, *linii;
    };
    for (const Case c : {Case{0, false, "", "2"}, Case{9702, true, "9702", "1"}})
    {
        TListNirDoc d(9401, 9501, 1, c.verso, nullptr, true);
        // The options are plain fields, set between construction and print.
        d.CodNirStoc = c.stoc;
        d.ZPL2 = true;
        ASSERT_TRUE(Print(d));
        // The server's parameter routine leaves its arguments in session settings, so they can be
        // read back on the same connection after the print.
        EXPECT_EQ(Val("SELECT current_setting('PKG_LIST_BASE_NIR.CODNIRSTOC')"), c.arg);
        EXPECT_EQ(
            Val("SELECT current_setting('PKG_LIST_BASE_NIR.CODNIR') || '/' || "
                "current_setting('PKG_LIST_BASE_NIR.TIPDOC') || '/' || current_setting('PKG_LIST_BASE_NIR.VERSO')"),
            c.verso ? "9501/1/1" : "9501/1/0");
        EXPECT_EQ(Linii(d, "count(*)"), c.linii);
        // The recorder lives across both cases, so the second route is "zpl2,zpl2" and only its
        // end is compared.
        EXPECT_TRUE(rec.route.endsWith("zpl2")) << rec.route.toStdString();
    }
}

// With both label flags set, the designer is chosen over ZPL2, the same precedence as for the
// receipt. Quantities come per serial: 4 for SN-1 and 6 for SN-2.
TEST_F(Receptie, SerialsOfAStockLineHaveNoHeaderParameters)
{
    PrintRecorder rec;
    TListNirSerii s(9701, nullptr, true);
    s.FormatEticheta = true;
    s.ZPL2 = true;
    bool listat = false;
    s.DoListare(listat);
    EXPECT_TRUE(listat);
    EXPECT_EQ(rec.route, "designer");
    EXPECT_FALSE(s.Lista->HasParam("Intocmit nume ")) << "no creator, unlike the receipt";
    EXPECT_FALSE(s.Lista->HasParam("Receptie Nr"));
    EXPECT_EQ(Linii(s, "string_agg(serie || ':' || trim_scale(cant), ',' ORDER BY serie)"), "SN-1:4,SN-2:6");
}

// The sender's tag is compared with the list's id. Tag 999 differs from 100 and brings one
// message, tag 100 brings none, and in both cases the list keeps id 100 and version 0.
TEST_F(Receptie, ASenderTaggedForAnotherListIsReportedAndThePrintGoesOn)
{
    PrintRecorder rec;
    struct Case
    {
        intptr_t tag;
        int messages;
        int64_t ver;
    };
    for (const Case c : {Case{999, 1, 0}, Case{100, 0, 0}})
    {
        // Declared before the list that receives its address, so it is destroyed after it.
        TComponent buton(nullptr);
        buton.SetTag(c.tag);
        messages.clear();
        // Queued before the constructor, since the list gets its sender there; the count is
        // checked after the print and so covers both steps.
        ExpectMessages(c.messages);
        TListNirDoc d(9401, 9501, 1, false, &buton, true);
        EXPECT_EQ(d.Lista->FID, 100);
        EXPECT_EQ(d.Lista->FVer, c.ver);
        EXPECT_TRUE(Print(d)) << c.tag;
        ASSERT_EQ(int(messages.size()), c.messages);
        if (c.messages)
        {
            EXPECT_TRUE(messages[0].contains("ID lista aiurit")) << messages[0].toStdString();
        }
    }
    EXPECT_EQ(rec.runs, 2);
}

// Called directly, the step drops the parameter added just before and still reports success.
TEST_F(Receptie, TheSerialsParameterStepOnlyEmptiesTheParameters)
{
    TListNirSerii s(9701, nullptr, true);
    s.Lista->AddParam("Receptie Nr", "5");
    EXPECT_TRUE(s.AdaugaParametri(*s.Lista));
    EXPECT_EQ(s.Lista->ParamCount(), 0);
    // the base's recomputation keeps calling the base's own (empty) parameter step
    PrintRecorder rec;
    bool listat = false;
    s.DoListare(listat);
    ASSERT_TRUE(listat);
    // Going through the base type picks the base's ResetListare. Had it run the serials' own
    // parameter step, the "5" added next would be gone.
    TListDoc &baza = s;
    s.Lista->AddParam("Receptie Nr", "5");
    EXPECT_TRUE(baza.ResetListare(9702, 0));
    EXPECT_EQ(s.Lista->ParamValue("Receptie Nr").AsString(), "5");
    EXPECT_EQ(Val("SELECT current_setting('PKG_LIST_BASE_NIRSERII.CODNIRSTOC')"), "9701")
        << "the serials' code stays the print list's own";
}

// LocalFrame tells who owns the list window: false when the caller passed one, true when the list
// made its own. Ownership decides whether the list's destructor frees it.
TEST_F(Receptie, APassedListWindowOutlivesThePrintAnOwnOneGoesWithIt)
{
    PrintRecorder rec;
    std::unique_ptr<TQlvListeDoc> shared(NewForm<TQlvListeDoc>(nullptr));
    Watch kept(shared.get());
    {
        TListNirDoc d(9401, 9501, 1, false, nullptr, true, shared.get());
        EXPECT_FALSE(d.LocalFrame);
        ASSERT_TRUE(Print(d));
    }
    EXPECT_FALSE(kept.gone);
    // Declared outside the block so that it can still be asked once the list and its window are
    // gone.
    std::unique_ptr<Watch> own;
    {
        TListNirDoc d(9401, 9501, 1, false, nullptr, true);
        ASSERT_TRUE(d.LocalFrame);
        own = std::make_unique<Watch>(d.Frame);
        ASSERT_TRUE(Print(d));
        // Printing alone must not free the window; it lasts until the list goes out of scope.
        EXPECT_FALSE(own->gone);
    }
    EXPECT_TRUE(own->gone);
}
// ---- the input document and its weighing note ----

class DocIntrare : public Receptie
{
protected:
    // The base's rows must exist first, as the document lines refer to its document 9401 and its
    // object 9602.
    void SetUp() override
    {
        Receptie::SetUp();
        Exec("INSERT INTO nart (codarticol, den_articol) VALUES (9611, 'Piulita')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9612, 9611, 'Piulita')");
        // entered screw first, but placed second in the document
        Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, cant, pu, indexlocal) VALUES "
             "(9411, 9401, 9602, 10, 5, 2), (9412, 9401, 9612, 3, 1.5, 1)");
    }
    // Reads the client's dataset in its current order, whereas Linii asks the server's table with
    // an order of its own. It gives "-" without a dataset and an empty text for one without rows,
    // and leaves the cursor at the end.
    String Randuri(TListDoc &d, const char *camp)
    {
        String r;
        TDataSet *ds = d.Lista->FDataSet;
        if (!ds)
            return "-";
        for (ds->First(); !ds->Eof(); ds->Next())
            r += (r.isEmpty() ? "" : ",") + ds->FieldByName(camp)->AsString();
        return r;
    }
};

// The parameters checked here are filled without the creator entry that the goods receipt adds.
// The lines come in order of entry, the screw before the nut, although the document places them
// the other way round.
TEST_F(DocIntrare, HeaderComesOnlyFromTheServerAndOnlyThePriceIsBlind)
{
    PrintRecorder rec;
    for (const bool blind : {false, true})
    {
        SCOPED_TRACE(blind ? "with BLIND" : "without BLIND");
        Drepturi(blind);
        TListIntrDoc d(9401, 1, nullptr, true);
        d.DoListare();
        ASSERT_NE(d.Lista->FDataSet, nullptr);
        EXPECT_EQ(P(d, "Document Nr"), "777");
        EXPECT_EQ(P(d, "Furnizor Nume"), "Furnizor SRL");
        EXPECT_FALSE(d.Lista->HasParam("Intocmit nume ")) << "no client-set parameter";
        EXPECT_EQ(d.Lista->FieldByKey("PU")->ColumnType.Contains(ctBlind), !blind);
        for (const char *c : {"CANT", "PRETMAXIMAL", "DENUMIRE", "OPERATOR"})
            EXPECT_FALSE(d.Lista->FieldByKey(c)->ColumnType.Contains(ctBlind)) << c;
        EXPECT_EQ(Linii(d, "string_agg(denumire || ':' || trim_scale(cant), ',' ORDER BY ord)"),
                  "Surub M6:10,Piulita:3");
    }
    EXPECT_EQ(rec.route, "quiet,quiet");
}

// Here quiet printing beats the label format, the reverse of the order in ListareNirDetalii. The
// weighing note, made without quiet, shows that the label format does take effect otherwise.
TEST_F(DocIntrare, QuietPrintWinsOverTheLabelDesigner)
{
    PrintRecorder rec;
    {
        TListIntrDoc d(9401, 1, nullptr, true);
        d.FormatEticheta = true;
        d.DoListare();
    }
    EXPECT_EQ(rec.route, "quiet");
    rec.route.clear();
    TListNotaCantarIntr n(9401, 1, nullptr, false);
    n.FormatEticheta = true;
    n.DoListare();
    EXPECT_EQ(rec.route, "designer");
}

// The nut has indexlocal 1 and the screw 2, so the note lists the nut first even though it was
// entered second.
TEST_F(DocIntrare, TheWeighingNoteFollowsTheDocumentsOrderOfLines)
{
    PrintRecorder rec;
    TListNotaCantarIntr n(9401, 1, nullptr, true);
    EXPECT_EQ(n.Lista->FID, 376);
    n.DoListare();
    EXPECT_EQ(rec.route, "quiet");
    // The trailing space belongs to the sort text and is compared exactly.
    EXPECT_EQ(n.Lista->FSortColsOverride, "IDX ");
    EXPECT_EQ(Randuri(n, "ART"), "Piulita,Surub M6");
    EXPECT_EQ(P(n, "Document Nr"), "777");
    EXPECT_EQ(Val("SELECT current_setting('PKG_LIST_BASE_NOTACANTARINTR.CODINTR')"), "9401");
}
} // namespace
