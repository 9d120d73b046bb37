// The printed output document over the sandbox: the list id of each output type, the print route of each
// label flag, the partner's balances and loyalty points handed to the page as parameters (in the process's
// number format), the price columns blind on an output to another subunit, and the lines the server writes.
#include "tests/framework/data/ModuleFixture.h"
#include "tests/documents/printlists/PrintListsFixture.h"

#include "documents/printlists/ListFactIes.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDataEnv.h"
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

#include <memory>

namespace
{
using platform::testing::Harness;

// Which route the print dialog took, and what it was told of the source document
struct PrintRecorder
{
    // Copied out of the dialog while it is alive. The tests read them after DoListare, when the
    // dialog is already freed.
    String route, nume;
    int32_t codSursa = 0, tipSursa = 0;
    PrintRecorder()
    {
        // The three hooks belong to the TMPrintDialog class, not to one dialog, and they capture
        // this. Only one recorder may live at a time: a second would take over the hooks and clear
        // them when it dies.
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
        // One hook serves both label languages, so the printer type has to tell them apart.
        // Anything other than tiZPL2 is noted as epl2.
        TMPrintDialog::ShowEZPL2 = [this](TMPrintDialog &d, TQlvLista *, TTipImprimanta t)
        { Note(t == tiZPL2 ? "zpl2" : "epl2", d); };
    }
    // Without this reset the hooks would keep a pointer to a dead recorder, and the next print in
    // the process would call into it.
    ~PrintRecorder()
    {
        TMPrintDialog::OnPrint = nullptr;
        TMPrintDialog::ShowEEtichete = nullptr;
        TMPrintDialog::ShowEZPL2 = nullptr;
    }
    // Overwrites what the previous print left, so after several prints the fields describe the
    // last one.
    void Note(const char *r, TMPrintDialog &d)
    {
        route = r;
        nume = d.DocPrint()->NumeLista;
        codSursa = d.CodDocSursa;
        tipSursa = d.TipDocSursa;
        EXPECT_EQ(MPrintDialog, &d) << "the dialog is the global one while it prints";
    }
};

// Fixture with one output document, 9401, of partner 9201: value 1000 at rate 4.97, two lines and
// four loyalty point rows. SetUp replaces process-wide globals (desktop flag, rights table,
// working month) and TearDown puts them back, so a test that changes them must go through the same
// members.
class Factura : public ModuleFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because everything below that calls Exec needs conn.
        ModuleFixture::SetUp();
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        Drepturi(true);
        oldAnLuna_ = g_AnLuna;
        g_AnLuna = new TAnLunaObj;
        // Skipping is switched on just for SetLucru and off again straight after, so later changes
        // of the month in a test behave normally. June 2024 is the month of document 9401.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 6});
        g_AnLuna->SkipPropagarePeServer = false;
        Exec("INSERT INTO npart (codpart, den_part) VALUES (9201, 'Client SRL')");
        Exec("INSERT INTO nart (codarticol, den_articol, codintern) VALUES (9601, 'Surub M6', 'S6')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9602, 9601, 'Surub M6')");
        Exec("INSERT INTO iesiri (codies, nrdoc, datadoc, partener, valdoc, curs, moneda, tipdoc) VALUES "
             "(9401, '77', DATE '2024-06-10', 9201, 1000, 4.97, 0, 19)");
        Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cantitate, pret, valoare) VALUES "
             "(9412, 9401, 9602, 2, 5, 10), (9411, 9401, 9602, 10, 7, 70)");
        // Codemulare is the receipt a row belongs to: two rows on receipt 7 (-30 used, +12
        // obtained), one with no receipt (0) and one on receipt 8. Over the whole partner that
        // makes -30 + 12 + 100 + 5 = 87 points.
        Exec("INSERT INTO partpuncte (codpart, codpunctaj, puncte, valoare, codemulare) VALUES "
             "(9201, 1, -30, -3, 7), (9201, 1, 12, 1.2, 7), (9201, 1, 100, 10, 0), (9201, 1, 5, 0.5, 8)");
        // Each call rebuilds k_, so the last one leaves an object that has read all five
        // constants.
        Constanta(9001, "GetSoldListFact", "1");
        Constanta(9002, "SoldPeSediu", "0");
        Constanta(9003, "ExcludObligFurnizor", "0");
        Constanta(9004, "LimitaCredCMD", "0");
        Constanta(9005, "PunctajOnline", "0");
    }
    void TearDown() override
    {
        // The global must stop pointing at rights_ before the fixture destroys that table.
        DrepturiAccess = oldRights_;
        ResetStandardOrBlind();
        Quelvar_DeskTopApp = oldDesk_;
        // The constants were built over conn, so they are released before the base teardown.
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = oldAnLuna_;
        ModuleFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    String P(TListDoc &d, const char *nume) { return d.Lista->ParamValue(nume).AsString(); }
    bool Are(TListDoc &d, const char *nume) { return d.Lista->HasParam(nume); }
    // Writes the constant and builds k_ anew, since the object already built would not be the one
    // that reads the new value. Call it before Factura_: a document made earlier would still hold
    // a pointer to the k_ destroyed here.
    void Constanta(int cod, const char *simbol, const char *valoare)
    {
        printlists_test::ConstantaUnica(conn, cod, simbol, valoare, &ScrieConstanta);
        // The flag is raised only while the constants are constructed, then returns to its former
        // value.
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        k_ = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = old;
    }
    // Grants the seven list ids that ListIdFollowsTheOutputType expects, with or without the blind
    // right. The reset comes after the global is switched, so that whatever is worked out next
    // comes from the new table.
    void Drepturi(bool blind)
    {
        rights_ = printlists_test::DrepturiListe({86, 101, 109, 110, 140, 141, 142}, blind);
        DrepturiAccess = rights_.get();
        ResetStandardOrBlind();
    }
    // Writes the type into the row as well as passing it on, so the stored document and the print
    // list agree. The default receipt 7 matches the point rows of SetUp, and 0 means no receipt.
    // The document borrows k_, which must outlive it.
    std::unique_ptr<TListFactIes> Factura_(int tip, int64_t codBon = 7)
    {
        Exec("UPDATE iesiri SET tipdoc = " + String::number(tip) + " WHERE codies = 9401");
        return std::make_unique<TListFactIes>(9401, int16_t(tip), nullptr, true, nullptr, false, codBon, nullptr,
                                              k_.get());
    }

    Harness h;
    std::unique_ptr<TKConst> k_;
    std::unique_ptr<TMemTable> rights_;
    // Taken when the fixture object is constructed, before SetUp installs its own table, so
    // TearDown has the original to restore.
    TMemTable *oldRights_ = DrepturiAccess;
    bool oldDesk_ = false;
    TAnLunaObj *oldAnLuna_ = nullptr;
};

TEST_F(Factura, ListIdFollowsTheOutputType)
{
    // Types 19, 0 and 14 all end on 101: types without a list of their own fall back to the
    // invoice list.
    for (const auto &[tip, id] : {std::pair{16, 109}, {20, 140}, {21, 142}, {23, 86}, {24, 110}, {26, 141}, {19, 101},
                                 {0, 101}, {14, 101}})
    {
        // The id is settled in the constructor, so neither a print nor a matching type in the
        // database row is needed here.
        TListFactIes d(9401, int16_t(tip), nullptr, true);
        EXPECT_EQ(d.Lista->FID, id) << tip;
    }
}

TEST_F(Factura, TheFirstLabelFlagSetChoosesThePrintRouteAndTheDialogKnowsTheDocument)
{
    PrintRecorder rec;
    struct Case
    {
        bool eticheta, zpl2, epl2, quiet;
        const char *route;
    };
    // Each case drops the strongest flag of the one before and keeps the weaker ones set. This
    // proves the order designer, ZPL2, EPL2, quiet: with ZPL2, EPL2 and quiet all set, the route
    // is still zpl2.
    for (const Case c : {Case{true, true, true, true, "designer"}, Case{false, true, true, true, "zpl2"},
                         Case{false, false, true, true, "epl2"}, Case{false, false, false, true, "quiet"}})
    {
        auto d = Factura_(19);
        d->FormatEticheta = c.eticheta;
        d->ZPL2 = c.zpl2;
        d->EPL2 = c.epl2;
        d->QuietMode = c.quiet;
        // Cleared on each pass, so a print that reaches no hook cannot pass on the route of the
        // previous case.
        rec.route.clear();
        EXPECT_TRUE(d->DoListare("Factura 77", nullptr)) << c.route;
        EXPECT_EQ(rec.route, c.route);
        EXPECT_EQ(rec.codSursa, 9401);
        EXPECT_EQ(rec.tipSursa, 19);
        EXPECT_EQ(MPrintDialog, nullptr) << "the dialog is freed and forgotten";
    }
    EXPECT_EQ(rec.nume, "Factura 77") << "a quiet print names the document";
}

TEST_F(Factura, ReceiptPointsAndCommercialBalanceBeforeTheDocument)
{
    PrintRecorder rec;
    auto d = Factura_(19);
    ASSERT_TRUE(d->DoListare(String(), nullptr));
    // Used points are stored negative (-30) but shown positive. The cumulated figure keeps its
    // sign: -30 + 12 = -18.
    EXPECT_EQ(P(*d, "PUNCTE FOLOSITE PE BON"), "30,00");
    EXPECT_EQ(P(*d, "PUNCTE OBTINUTE PE BON"), "12,00");
    EXPECT_EQ(P(*d, "PUNCTE CUMULATE PE BON"), "-18,00");
    EXPECT_EQ(P(*d, "TOTAL PUNCTE DISPONIBILE"), "87,00");
    // The values add up like the points: -3 + 1.2 = -1.8 on the receipt, and -3 + 1.2 + 10 + 0.5 =
    // 8.7 for the partner.
    EXPECT_NEAR(d->ValPuncteBon, -1.8, 1e-9);
    EXPECT_NEAR(d->ValPunctePart, 8.7, 1e-9);
    // no open obligation: the balance before the document is minus its value in lei
    EXPECT_EQ(P(*d, "CLIENT SOLD COMERCIAL PRECEDENT"), "-4.970,00");
    // In the document's own currency the rate plays no part, so 0 - 1000, where the lei figure is
    // 0 - 1000 x 4.97.
    EXPECT_EQ(P(*d, "CLIENT SOLD VALUTA COMERCIAL PRECEDENT"), "-1.000,00");
    EXPECT_TRUE(Are(*d, "FILTRU"));
    // the lines in the document's order
    EXPECT_EQ(Val("SELECT string_agg(trim_scale(idx) || ':' || trim_scale(cant), ';' ORDER BY idx) FROM pg_temp." +
                  d->Lista->Internal_FTmpTable),
              "1:10;2:2");
}

TEST_F(Factura, BalancesEqualTheOpenObligationsAtTheDocumentDateToTheCent)
{
    Exec("UPDATE iesiri SET moneda = 9101 WHERE codies = 9401");
    // The obligations below are entered on subunit 1, so the session has to stand on the same one.
    Exec("SELECT qlv_set_global('SUBUNITATE', '1')");
    // a client invoice and a supplier invoice of the partner in force; one of a later month does not count
    const struct
    {
        // Semnificatie 200 marks what the client owes and 100 what is owed to the partner as
        // supplier. Month 7 lies after the document's date of 10 June, so 9453 must stay out of
        // the balance.
        const char *tabela, *cheie, *part;
        int cod, luna, semnificatie, icont;
        const char *rest;
    } docs[] = {{"iesiri", "codies", "partener", 9451, 5, 200, 3, "1500.10"},
                {"intrari", "codintr", "codpart", 9452, 5, 100, 2, "200.05"},
                {"iesiri", "codies", "partener", 9453, 7, 200, 3, "99999.99"}};
    for (const auto &d : docs)
    {
        // The first arg call fills %1 to %3 in one pass, and the chained calls then fill %4 and
        // %5. One number serves as key, document number and, below, as codgeneral and codobligpif,
        // which ties the three rows together.
        Exec(QString("INSERT INTO %1 (%2, tipdoc, nrdoc, datadoc, %3, anulat, prefixdoc, subunitatea, an, luna, operat) "
                     "VALUES (%4, 1, %4, '2024-%5-01', 9201, 0, 'F', 1, 2024, %5, 1)")
                 .arg(d.tabela, d.cheie, d.part)
                 .arg(d.cod)
                 .arg(d.luna));
        Exec(QString("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, tva, semnificatie, proctvaavans) "
                     "VALUES (%1, 1, %1, 0, 1, 0, %2, 0)")
                 .arg(d.cod)
                 .arg(d.semnificatie));
        // Rest equals valoare, so nothing has been paid yet. The amounts stay text until the
        // server reads them as NUMERIC, which keeps the cents exact.
        Exec(QString("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, "
                     "rest, resttva, termen) VALUES (%1, %1, 9201, %2, %3, %4, 0, %4, 0, '2024-06-30')")
                 .arg(d.cod)
                 .arg(d.semnificatie)
                 .arg(d.icont)
                 .arg(d.rest));
    }
    PrintRecorder rec;
    auto d = Factura_(19);
    ASSERT_TRUE(d->DoListare(String(), nullptr));
    // an independent NUMERIC sum of the rests in force (supplier rests against the client's), less the document
    // (4.97 x 1000 in lei, 1000 in EUR)
    auto Suma = [this](const char *minus)
    {
        // formatted on the server: thousands dot, decimal comma
        return Val(String("SELECT translate(to_char(SUM(CASE WHEN semnificatie = 100 THEN -rest ELSE rest END) - ") +
                   minus + ", 'FM999,999,990.00'), ',.', '.,') FROM obligpif WHERE codpart = 9201 AND codobligpif < "
                           "9453");
    };
    // 1500.10 - 200.05 = 1300.05 is the open balance. Taking off the document's 4970.00 lei leaves
    // -3669.95 before it.
    EXPECT_EQ(P(*d, "CLIENT SOLD COMERCIAL PRECEDENT"), Suma("4970.00"));
    EXPECT_EQ(P(*d, "CLIENT SOLD COMERCIAL"), Suma("0"));
    // The literal guards against both sides being wrong in the same way. It also fixes the format:
    // the commercial parameter groups thousands with a dot, while plain CLIENT SOLD below does
    // not.
    EXPECT_EQ(P(*d, "CLIENT SOLD COMERCIAL"), "1.300,05");
    EXPECT_EQ(P(*d, "CLIENT SOLD"), "1300,05");
    // the situation is in lei over every currency: the currency's figures are the same balance
    EXPECT_EQ(P(*d, "CLIENT SOLD VALUTA COMERCIAL PRECEDENT"), Suma("1000.00"));
    EXPECT_EQ(P(*d, "CLIENT SOLD VALUTA COMERCIAL PRECEDENT"), "300,05");
    EXPECT_EQ(P(*d, "CLIENT SOLD VALUTA"), "1300,05");
}

TEST_F(Factura, NoReceiptTakesTheRowsWithoutOneAndAPartnerWithoutRowsGetsZero)
{
    PrintRecorder rec;
    // Receipt 0 is matched like any other value and does not mean all rows: only the row of 100
    // points counts, not the 87 of the partner.
    auto d = Factura_(19, 0);
    ASSERT_TRUE(d->DoListare(String(), nullptr));
    EXPECT_EQ(P(*d, "PUNCTE CUMULATE PE BON"), "100,00");
    EXPECT_EQ(P(*d, "PUNCTE FOLOSITE PE BON"), "0,00");
    // With no rows at all a sum in SQL is NULL, yet the page must still receive 0,00 and not an
    // empty parameter.
    Exec("DELETE FROM partpuncte WHERE codpart = 9201");
    auto z = Factura_(19);
    ASSERT_TRUE(z->DoListare(String(), nullptr));
    for (const char *n : {"TOTAL PUNCTE DISPONIBILE", "PUNCTE FOLOSITE PE BON", "PUNCTE OBTINUTE PE BON",
                          "PUNCTE CUMULATE PE BON"})
        EXPECT_EQ(P(*z, n), "0,00") << n;
}

TEST_F(Factura, RateNullOrZeroCountsAsOne)
{
    PrintRecorder rec;
    // With the rate taken as one, the balance before the document is 0 - 1000 x 1. Multiplying by
    // the stored 0 would lose the document's value from the balance.
    for (const char *curs : {"NULL", "0"})
    {
        Exec(String("UPDATE iesiri SET curs = ") + curs + " WHERE codies = 9401");
        auto d = Factura_(19);
        ASSERT_TRUE(d->DoListare(String(), nullptr));
        EXPECT_EQ(P(*d, "CLIENT SOLD COMERCIAL PRECEDENT"), "-1.000,00") << curs;
    }
}

TEST_F(Factura, StockAndInternalOutputsGetOnlyTheFilter)
{
    PrintRecorder rec;
    // The partner, balance constant and point rows are all still in place, so it is the type alone
    // that leaves the parameters out.
    for (const int tip : {14, 15, 23, 24})
    {
        auto d = Factura_(tip);
        ASSERT_TRUE(d->DoListare(String(), nullptr)) << tip;
        EXPECT_TRUE(Are(*d, "FILTRU")) << tip;
        EXPECT_FALSE(Are(*d, "CLIENT SOLD")) << tip;
        EXPECT_FALSE(Are(*d, "PUNCTE CUMULATE PE BON")) << tip;
    }
}

TEST_F(Factura, WithoutTheBalanceConstantNoBalanceButTheAddressesLoad)
{
    Exec("INSERT INTO nagenda (codagenda, codpart, email) VALUES (9301, 9201, 'sediu@client.ro'), "
         "(9302, 9201, 'office@client.ro')");
    // Key 9401 is also the document's codies. In npers it is the agent, whom the UPDATE below
    // links to the document.
    Exec("INSERT INTO npers (codpers, nume, prenume) VALUES (9401, 'Pop', 'Ion')");
    Exec("INSERT INTO nagenda (codagenda, codpers, email) VALUES (9303, 9401, 'agent@firma.ro')");
    Exec("UPDATE iesiri SET codlocatie = 9301, agent = 9401 WHERE codies = 9401");
    PrintRecorder rec;
    // Has to come before Factura_, because it replaces the constants object that the document
    // receives.
    Constanta(9001, "GetSoldListFact", "0");
    auto d = Factura_(19);
    ASSERT_TRUE(d->DoListare(String(), nullptr));
    EXPECT_FALSE(Are(*d, "CLIENT SOLD"));
    EXPECT_FALSE(Are(*d, "TOTAL PUNCTE DISPONIBILE"));
    EXPECT_TRUE(Are(*d, "FILTRU"));
    ASSERT_NE(g_ListaMailuri_SMS, nullptr);
    String adrese;
    // The list holds its entries as untyped objects, so the cast relies on each one being a
    // tInfoAgenda. Joining them in index order makes the comparison check the order too.
    for (int i = 0; i < g_ListaMailuri_SMS->Count(); ++i)
        adrese += static_cast<tInfoAgenda *>(g_ListaMailuri_SMS->Objects(i))->email + " ";
    EXPECT_EQ(adrese, "sediu@client.ro office@client.ro agent@firma.ro ")
        << "the location first, the partner's other addresses, the agent's";

    // a stock output loads none, and the list of the print before is emptied
    auto s = Factura_(14);
    // It is the same row, still with its location and agent, so the empty list comes from type 14
    // and not from missing data.
    ASSERT_TRUE(s->DoListare(String(), nullptr));
    EXPECT_EQ(g_ListaMailuri_SMS->Count(), 0);
}

TEST_F(Factura, OnlyTheInvoiceListTakesTheCallersConnectionAndConstants)
{
    // For types 23 and 16 the list does not take the objects passed in, although the constructor
    // receives them just the same.
    for (const auto &[tip, propria] : {std::pair{19, true}, {23, false}, {16, false}})
    {
        TListFactIes d(9401, int16_t(tip), nullptr, true, nullptr, false, 0, conn, k_.get());
        EXPECT_EQ(d.Lista->FConnection == conn, propria) << tip;
        EXPECT_EQ(d.Lista->FKConst == k_.get(), propria) << tip;
    }
}

TEST_F(Factura, PriceColumnsBlindOnlyOnAnOutputToAnotherSubunitWithoutBlind)
{
    PrintRecorder rec;
    for (const bool blind : {false, true})
        for (const int tip : {23, 19, 20})
        {
            // The rights must be in place before the document is built and its columns are made.
            Drepturi(blind);
            auto d = Factura_(tip);
            // The columns are looked up by key below, so the structure has to exist first. Nothing
            // is printed in this test.
            ASSERT_TRUE(d->MakeStructureX());
            // True for one of the six combinations: type 23 without the blind right. Types 19 and
            // 20 show prices whatever the right.
            const bool orb = tip == 23 && !blind;
            for (const char *c : {"PRET", "PU", "VAL_LEI", "PretUMCor", "VALTVA"})
                EXPECT_EQ(d->Lista->FieldByKey(c)->ColumnType.Contains(ctBlind), orb) << tip << c << blind;
            // The article, the quantity and PretMaximal stay visible in every combination,
            // including the one that hides the prices.
            for (const char *c : {"ART", "CANT", "PretMaximal"})
                EXPECT_FALSE(d->Lista->FieldByKey(c)->ColumnType.Contains(ctBlind)) << tip << c;
        }
}

TEST_F(Factura, UnknownDocumentStillPrintsWithoutValues)
{
    PrintRecorder rec;
    // No output has this key. The print must still succeed, with the filter parameter but without
    // balances.
    TListFactIes d(123456, 19, nullptr, true, nullptr, false, 0, nullptr, k_.get());
    EXPECT_TRUE(d.DoListare(String(), nullptr));
    EXPECT_FALSE(Are(d, "CLIENT SOLD"));
    EXPECT_TRUE(Are(d, "FILTRU"));
}

TEST_F(Factura, WithoutTheListRightNothingPrints)
{
    PrintRecorder rec;
    // A table with the right columns and index but no rows: the lookup itself works and finds no
    // right to the list.
    rights_ = std::make_unique<TMemTable>();
    rights_->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
    rights_->FieldDefs().Add("ACCES", ftInteger);
    rights_->CreateDataSet();
    rights_->SetIndexFieldNames("CODEXTERNFUNCTIE");
    DrepturiAccess = rights_.get();
    auto d = Factura_(19);
    EXPECT_FALSE(d->DoListare(String(), nullptr));
    // An empty route shows that none of the three print hooks was reached, which the false result
    // alone would not prove.
    EXPECT_TRUE(rec.route.isEmpty());
}

TEST_F(Factura, ConfigOpensTheDialogOnlyAndFreesIt)
{
    auto d = Factura_(19);
    // The answer is registered beforehand, since DoConfig returns only after the modal dialog has
    // closed.
    h.ExpectModal(
        [this](TCustomForm &f)
        {
            auto &p = dynamic_cast<TMPrintDialog &>(f);
            EXPECT_EQ(p.DocPrint()->NumeLista, "Factura");
            EXPECT_EQ(MPrintDialog, &p);
            f.SetModalResult(mrCancel);
        });
    d->DoConfig("Factura");
    EXPECT_EQ(MPrintDialog, nullptr);
    // Zero pending proves that the dialog was really shown. Otherwise the checks inside the
    // handler would never have run and the test would pass without them.
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(Factura, AFailingParameterRoutineReachesTheCallerAndNothingPrints)
{
    // Replaces the server routine that prepares the parameters with one that raises, so the
    // failure comes from the database in the middle of DoListare.
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "CREATE OR REPLACE FUNCTION demo.pkg_list_base_docies_setparams(pcodies numeric, "
                                 "pfiltruclasaart numeric) RETURNS void LANGUAGE plpgsql AS $$ BEGIN "
                                 "PERFORM qlv_eroare('Factura e blocata'); END $$");
    PrintRecorder rec;
    auto d = Factura_(19);
    EXPECT_ANY_THROW(d->DoListare(String(), nullptr));
    EXPECT_TRUE(rec.route.isEmpty());
    EXPECT_EQ(MPrintDialog, nullptr);
    EXPECT_FALSE(Are(*d, "FILTRU")) << "nothing past the parameters ran";
    // A failed statement can leave a PostgreSQL transaction refusing all further commands, so a
    // plain query shows that the connection was restored.
    EXPECT_EQ(Val("SELECT 1"), "1") << "the connection still works";
}

TEST_F(Factura, AConfigurationThatRaisesStillFreesTheDialog)
{
    // the server refuses the settings the dialog saves on OK
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "CREATE FUNCTION qlvadmin.refuza_config() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                 "BEGIN RAISE EXCEPTION 'Configurarea e blocata'; END $$; "
                                 "CREATE TRIGGER refuza BEFORE DELETE ON qlvadmin.listtits "
                                 "FOR EACH STATEMENT EXECUTE FUNCTION qlvadmin.refuza_config()");
    PrintRecorder rec;
    auto d = Factura_(19);
    d->Lista->FSetId = 1; // a set the user may save into
    // Closing with OK starts the save, whose DELETE on listtits fires the trigger. It is a
    // statement trigger, so it raises even when there are no rows to delete.
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrOk); });
    EXPECT_ANY_THROW(d->DoConfig("Factura"));
    EXPECT_EQ(MPrintDialog, nullptr) << "freed and forgotten";
    // The modal was opened and answered, so the exception came from the save and not from an
    // earlier step.
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(Val("SELECT 1"), "1");
}

TEST_F(Factura, TheServerWritesEveryLineColumnItHasAndTheDocumentsHeader)
{
    Exec("INSERT INTO nclasea (codclasea, den_clasea, simbol) VALUES (9701, 'Feronerie', 'FER')");
    Exec("INSERT INTO num (codum, den_um) VALUES (9701, 'buc')");
    Exec("INSERT INTO ntva (codtva, denumire, procent) VALUES (9701, 'TVA 19', 19)");
    Exec("UPDATE nart SET clasa = 9701, codum = 9701, codtva = 9701 WHERE codarticol = 9601");
    Exec("UPDATE nartobj SET codextern = 'E6', masa = 0.25 WHERE codobiect = 9602");
    // Gives the lines the positions 1 and 2 (9411 - 9410 and 9412 - 9410), the reverse of their
    // insertion order.
    Exec("UPDATE iesiri1 SET pu = pret, procdisc = 10, tva = valoare * 0.19, indexlocal = codies1 - 9410 "
         "WHERE codies = 9401");
    Exec("UPDATE iesiri SET seriadoc = 'FX', tvadoc = 15.20 WHERE codies = 9401");
    PrintRecorder rec;
    auto d = Factura_(19);
    ASSERT_TRUE(d->DoListare(String(), nullptr));
    const String t = "pg_temp." + d->Lista->Internal_FTmpTable;
    EXPECT_EQ(Val("SELECT string_agg(concat_ws('|', art, um, trim_scale(pu), trim_scale(pu_lei), trim_scale(pd), "
                  "trim_scale(val_lei), trim_scale(proctva), trim_scale(valtva_lei), codextern, denclasaa, "
                  "simbclasaa, trim_scale(masa), trim_scale(procdisc), trim_scale(nrunic)), ';' ORDER BY idx) FROM " +
                  t),
              "Surub M6|buc|7|34.79|6.3|347.9|19|66.1|E6|Feronerie|FER|0.25|10|9411;"
              "Surub M6|buc|5|24.85|4.5|49.7|19|9.44|E6|Feronerie|FER|0.25|10|9412")
        << "in lei at the rate 4.97, in the document's order";
    EXPECT_EQ(P(*d, "Document Nr"), "77");
    EXPECT_EQ(P(*d, "Document Serie"), "FX");
    EXPECT_EQ(P(*d, "Client Nume"), "Client SRL");
    // The header values arrive with a decimal point and no grouping, unlike the balances and
    // points, which use a decimal comma.
    EXPECT_EQ(P(*d, "Document Valoare"), "1000.00");
    EXPECT_EQ(P(*d, "Moneda Curs"), "4.97");
}

TEST_F(Factura, ThePrintOfOneArticleClassHasOnlyItsLines)
{
    Exec("INSERT INTO nclasea (codclasea, den_clasea) VALUES (9701, 'Feronerie'), (9702, 'Vopsele')");
    Exec("INSERT INTO nart (codarticol, den_articol, clasa) VALUES (9621, 'Vopsea', 9702)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9622, 9621, 'Vopsea')");
    Exec("UPDATE nart SET clasa = 9701 WHERE codarticol = 9601");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cantitate, pret, valoare) VALUES (9413, 9401, 9622, 1, 3, "
         "3)");
    // The class to print travels in a temporary table of the session, so it must be filled on the
    // connection that the print uses.
    Exec("CALL create_qlv_temp('tmp_manevra_liste')");
    Exec("INSERT INTO pg_temp.tmp_manevra_liste (filtru, valoare) VALUES ('CODCLASEA', '9702')");
    PrintRecorder rec;
    // The filter row stays in the table for both passes. Only the constructor flag changes, so the
    // second pass shows that the row is ignored when the flag is off.
    for (const bool filtru : {true, false})
    {
        Exec("UPDATE iesiri SET tipdoc = 19 WHERE codies = 9401");
        TListFactIes d(9401, 19, nullptr, true, nullptr, filtru, 0, nullptr, k_.get());
        ASSERT_TRUE(d.DoListare(String(), nullptr));
        // The flag reaches the server as a session setting, and the second pass must write 0 over
        // the 1 left by the first.
        EXPECT_EQ(Val("SELECT current_setting('PKG_LIST_BASE_DOCIES.FILTRU')"), filtru ? "1" : "0");
        EXPECT_EQ(Val("SELECT string_agg(art, ',' ORDER BY idx) FROM pg_temp." + d.Lista->Internal_FTmpTable),
                  filtru ? "Vopsea" : "Surub M6,Surub M6,Vopsea")
            << filtru;
    }
}

TEST_F(Factura, APassedListWindowSurvivesAnOwnOneGoes)
{
    auto *frame = new TQlvListeDoc(nullptr);
    {
        // A window passed in stays the caller's, so LocalFrame is false and the destructor must
        // leave it alone.
        TListFactIes d(9401, 19, nullptr, true, frame);
        EXPECT_EQ(d.Frame, frame);
        EXPECT_FALSE(d.LocalFrame);
    }
    // If the print list had freed the window at the end of the block, this would delete it a
    // second time.
    delete frame; // still ours: the print list left it
    // Without a window the list makes its own and marks it as local, which makes the list
    // responsible for freeing it.
    TListFactIes own(9401, 19, nullptr, true);
    EXPECT_TRUE(own.LocalFrame);
}
} // namespace
