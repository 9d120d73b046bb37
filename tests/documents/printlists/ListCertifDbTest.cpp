// The printed quality certificates over the sandbox: the header parameters of an output by its type, of several
// outputs, of who prepared it; the receipt's builders and their one message; one certificate with its extension
// fields; and the certificate lines the server writes.
#include "tests/framework/data/ModuleFixture.h"

#include "documents/printlists/ListCertif.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvListeDoc.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "printing/MPrintDialog.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
using platform::testing::Harness;

// Fixture for printing certificates against real tables: SetUp seeds one person, two partners and
// two outputs, and each test adds its own rows under other 8xxx and 89xx codes. Output 8701 has
// its person, book number, subunit and stock place filled in, while 8702 leaves them out, so the
// pair covers both the full and the empty header. Changing a seeded value here changes the texts
// expected in several tests.
class Certificate : public ModuleFixture
{
protected:
    void SetUp() override
    {
        // The base set-up goes first because the inserts below run over the inherited connection.
        ModuleFixture::SetUp();
        // The flag is global, so its old value is kept and put back in TearDown; otherwise the
        // setting would leak into other fixtures.
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        rights_ = std::make_unique<TMemTable>();
        rights_->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        rights_->FieldDefs().Add("ACCES", ftInteger);
        rights_->CreateDataSet();
        // The keys carry the list numbers the tests pass to the constructors: 171 for deliveries,
        // 172 for one certificate and 324 for receipts. A test that prints another list number has
        // no rights row here.
        for (const char *l : {"LISTE_171", "LISTE_172", "LISTE_324"})
            rights_->AppendRecord({String(l), 63});
        rights_->SetIndexFieldNames("CODEXTERNFUNCTIE");
        // The global gets a raw pointer while rights_ keeps ownership, so it must be pointed
        // elsewhere before the fixture is destroyed.
        DrepturiAccess = rights_.get();
        // Replaces the print dialog with a recorder: each print appends one word to printed and is
        // reported as accepted. The lambda captures this, which is why TearDown clears the hook.
        TMPrintDialog::OnPrint = [this](TMPrintDialog &, bool shown)
        {
            printed += shown ? "dialog;" : "quiet;";
            return true;
        };
        // The outputs find this person through logonname: userid 8801 on a document leads to Pop
        // Ana, not codpers 8101.
        Exec("INSERT INTO npers (codpers, logonname, nume, prenume, cnp) VALUES (8101, 8801, 'Pop', 'Ana', '2800101')");
        Exec("INSERT INTO npart (codpart, den_part, autorizatie) VALUES (8201, 'Client SA', 'AUT-1'), "
             "(8202, 'Furnizor SRL', NULL)");
        Exec("INSERT INTO njudet (codjudet, den_judet) VALUES (8302, 'Brasov')");
        Exec("INSERT INTO nlocalit (codlocalit, den_localit, codjudet) VALUES (8301, 'Brasov', 8302)");
        // The two streets differ on purpose: the receipt test tells from Lunga or Scurta which
        // agenda row supplied the address.
        Exec("INSERT INTO nagenda (codagenda, codpart, codlocalit, strada, obs, sediusocial) VALUES "
             "(8401, 8201, 8301, 'Lunga', 'Depozit client', 0), (8402, 8202, 8301, 'Scurta', 'Sediu furnizor', 4)");
        Exec("INSERT INTO ngest (codgest, den_gest) VALUES (8501, 'Sectia 1')");
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit, cif) VALUES (8601, 'Filiala Iasi', 'RO77')");
        // 8702 names user 9999, who has no row in npers, and leaves the certificate book, the
        // subunit and the stock place null.
        Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, prefixdoc, partener, codlocatie, userid, "
             "nrcertif, seriacertif, codsubunit, codgestprod) VALUES "
             "(8701, 19, 'F1', DATE '2024-05-02', 'FACT', 8201, 8401, 8801, 15, 'CQ', 8601, 8501), "
             "(8702, 21, 'F2', DATE '2024-05-03', 'AVZ', 8201, 8401, 9999, NULL, NULL, NULL, NULL)");
    }
    void TearDown() override
    {
        // The hook and both globals are released while the fixture's members still exist; after
        // that the base may tear down its own part.
        TMPrintDialog::OnPrint = nullptr;
        DrepturiAccess = oldRights_;
        Quelvar_DeskTopApp = oldDesk_;
        ModuleFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    static String P(TListDoc &d, const char *nume) { return d.Lista->ParamValue(nume).AsString(); }
    // Asks for presence, so that a header group left out altogether can be told from one that is
    // there with an empty value.
    static bool Are(TListDoc &d, const char *nume) { return d.Lista->HasParam(nume); }
    // Reads back the rows the list put in its temporary table. A pg_temp table is visible only to
    // the session that made it, so this has to use the connection the list printed with. The
    // expression should yield one value; where several rows might exist, aggregate them as the
    // transfer test does.
    String Linii(TListDoc &d, const String &select)
    {
        return Val("SELECT " + select + " FROM pg_temp." + d.Lista->Internal_FTmpTable);
    }
    // Must be called before the code that opens the messages, because a modal form holds up its
    // caller until a handler answers it. Each of the n handlers serves one message: it stores the
    // text and presses OK.
    void ExpectMessages(int n)
    {
        for (int i = 0; i < n; ++i)
            h.ExpectModal(
                [this](TCustomForm &f)
                {
                    // The cast is to a reference, so a form of another class throws std::bad_cast
                    // instead of being answered as if it were the expected message.
                    auto &m = dynamic_cast<TMessageForm &>(f);
                    messages.push_back(m.MsgLAbel->Caption());
                    h.Click(m.BtnOk);
                });
    }

    Harness h;
    String printed;
    std::vector<String> messages;
    std::unique_ptr<TMemTable> rights_;
    // Read when the fixture is constructed, thus before SetUp replaces the global.
    TMemTable *oldRights_ = DrepturiAccess;
    bool oldDesk_ = false;
};

TEST_F(Certificate, OutputHeaderGroupsFollowTheDocumentType)
{
    struct Case
    {
        int tip;
        bool carnet, client, subunit, consumator;
    };
    // The row 8701 keeps tipdoc 19 throughout; the groups follow the type given to the
    // constructor. Types 12, 14 and 16 get none, 19 and 20 the book and the client, 21 and 26 the
    // client alone, 23 the subunit, and 24 the book and the consumer.
    for (const Case c : {Case{12, false, false, false, false}, Case{14, false, false, false, false},
                         Case{16, false, false, false, false}, Case{19, true, true, false, false},
                         Case{20, true, true, false, false}, Case{21, false, true, false, false},
                         Case{26, false, true, false, false}, Case{23, false, false, true, false},
                         Case{24, true, false, false, true}})
    {
        SCOPED_TRACE(c.tip);
        // Kind 1 makes the consumer a stock place, so type 24 shows the name behind codgestprod
        // 8501, Sectia 1.
        Exec("UPDATE iesiri SET tipconsumator = 1 WHERE codies = 8701");
        TListCertifLivr d(8701, c.tip, nullptr, 171, true);
        ASSERT_TRUE(d.DoListare());
        EXPECT_EQ(P(d, "DOCUMENT"), "FACT");
        EXPECT_EQ(P(d, "DOCUMENT NUMAR"), "F1");
        // The output has no lines in this test, and the mass still comes out as a formatted zero
        // with a decimal comma, not as an empty text.
        EXPECT_EQ(P(d, "MASA FACTURATA"), "0,00");
        // The space at the end belongs to the parameter's name; the lookup has to use it as it
        // stands.
        EXPECT_EQ(P(d, "Intocmit nume "), "Pop");
        EXPECT_EQ(P(d, "Intocmit CNP"), "2800101");
        EXPECT_EQ(Are(d, "NR CARNET CERTIFICAT"), c.carnet);
        if (c.carnet)
        {
            EXPECT_EQ(P(d, "NR CARNET CERTIFICAT"), "15");
            EXPECT_EQ(P(d, "SERIE CARNET CERTIFICAT"), "CQ");
        }
        EXPECT_EQ(Are(d, "CLIENT DENUMIRE"), c.client);
        EXPECT_EQ(Are(d, "SEDIU LIVRARE DENUMIRE"), c.client);
        if (c.client)
        {
            EXPECT_EQ(P(d, "CLIENT DENUMIRE"), "Client SA");
            EXPECT_EQ(P(d, "CLIENT AUTORIZATIE SPECIALA"), "AUT-1");
            EXPECT_EQ(P(d, "SEDIU LIVRARE DENUMIRE"), "Depozit client");
        }
        EXPECT_EQ(Are(d, "SUBUNITATE DESTINATIE DENUMIRE"), c.subunit);
        if (c.subunit)
        {
            EXPECT_EQ(P(d, "SUBUNITATE DESTINATIE DENUMIRE"), "Filiala Iasi");
        }
        EXPECT_EQ(Are(d, "TIP CONSUMATOR"), c.consumator);
        if (c.consumator)
        {
            EXPECT_EQ(P(d, "TIP CONSUMATOR"), "GESTIUNE");
            EXPECT_EQ(P(d, "CONSUMATOR"), "Sectia 1");
        }
    }
    // Nine cases give nine entries: each DoListare printed once and none of them showed the
    // dialog.
    EXPECT_EQ(printed, "quiet;quiet;quiet;quiet;quiet;quiet;quiet;quiet;quiet;");
}

TEST_F(Certificate, InternalConsumerByKind)
{
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (8900, 'Autoutilitara')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (8901, 8900, 'Autoutilitara')");
    // codart refers to nartobj, not to nart: vehicle 8902 leads to object 8901, whose name is
    // joined to the registration number as Autoutilitara-BV-01-ABC.
    Exec("INSERT INTO nparcaut (codnparcaut, nrinreg, codart) VALUES (8902, 'BV-01-ABC', 8901)");
    // Stock place, person and vehicle are now all filled in on the same output, so tipconsumator
    // alone decides which one is shown.
    Exec("UPDATE iesiri SET codpers = 8101, codauto = 8902 WHERE codies = 8701");
    struct Case
    {
        const char *kind;
        const char *tip, *consumator;
    };
    // Kinds 0, 4 and null leave both parameters out of the list instead of adding them empty.
    for (const Case c : {Case{"1", "GESTIUNE", "Sectia 1"}, Case{"2", "PERSOANA", "Pop Ana"},
                         Case{"3", "AUTO", "Autoutilitara-BV-01-ABC"}, Case{"0", nullptr, nullptr},
                         Case{"4", nullptr, nullptr}, Case{"NULL", nullptr, nullptr}})
    {
        SCOPED_TRACE(c.kind);
        // The kind is pasted in as SQL text, which lets the same loop set numbers and NULL.
        Exec(String("UPDATE iesiri SET tipconsumator = ") + c.kind + " WHERE codies = 8701");
        TListCertifLivr d(8701, 24, nullptr, 171, true);
        ASSERT_TRUE(d.DoListare());
        EXPECT_EQ(Are(d, "TIP CONSUMATOR"), c.tip != nullptr);
        EXPECT_EQ(Are(d, "CONSUMATOR"), c.tip != nullptr);
        if (c.tip)
        {
            EXPECT_EQ(P(d, "TIP CONSUMATOR"), c.tip);
            EXPECT_EQ(P(d, "CONSUMATOR"), c.consumator);
        }
    }
}

TEST_F(Certificate, SeveralOutputsJoinTheirValuesAndHaveNoCertificateBook)
{
    // The temporary table has to exist in this session before the selection is written into it.
    Exec("CALL create_qlv_temp('tmp_manevra_liste')");
    Exec("INSERT INTO pg_temp.tmp_manevra_liste (filtru, valoare) VALUES ('CODIES', '8701'), ('CODIES', '8702'), "
         "('ALTCEVA', '8703')");
    // With code 0 the outputs come from the CODIES rows of the temporary table. This has to be the
    // first of the two prints, since printing changes the session's separator: here the values are
    // joined with a comma, in the second print with a semicolon. Type 19 normally shows the
    // certificate book, but for several outputs its number stays empty. The client that both
    // outputs share appears once.
    TListCertifLivr d(0, 19, nullptr, 171, true);
    ASSERT_TRUE(d.DoListare());
    EXPECT_EQ(P(d, "DOCUMENT"), "AVZ,FACT") << "the session's own separator joins the document";
    EXPECT_EQ(P(d, "DOCUMENT NUMAR"), "F1,F2");
    EXPECT_EQ(P(d, "NR CARNET CERTIFICAT"), "");
    EXPECT_EQ(P(d, "CLIENT DENUMIRE"), "Client SA");
    EXPECT_EQ(Val("SELECT current_setting('PKG_GLOBALS.SEPARATOR')"), ";") << "the header leaves ';' set";
    // a second print joins with it
    TListCertifLivr e(0, 12, nullptr, 171, true);
    ASSERT_TRUE(e.DoListare());
    EXPECT_EQ(P(e, "DOCUMENT NUMAR"), "F1;F2");
}

TEST_F(Certificate, PreparedByAPersonNoPersonOrNoDocument)
{
    struct Case
    {
        int64_t cod;
        const char *nume;
    };
    // Three different results: 8701 finds its person, 8702 exists but its user has no person and
    // gives an empty name, and 8799 is no document at all and gives the undefined marker.
    for (const Case c : {Case{8701, "Pop"}, Case{8702, ""}, Case{8799, "...nedefinit..."}})
    {
        SCOPED_TRACE(c.cod);
        TListCertifLivr d(c.cod, 12, nullptr, 171, true);
        ASSERT_TRUE(d.DoListare());
        EXPECT_EQ(P(d, "Intocmit nume "), c.nume);
        // Only the found person has a first name that differs from the surname; in the other two
        // cases both parameters hold the same text.
        EXPECT_EQ(P(d, "Intocmit prenume"), String(c.nume) == "Pop" ? "Ana" : c.nume);
    }
}

TEST_F(Certificate, InputInRedHeaders)
{
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, prefixdoc, partener, codlocatie, userid) VALUES "
         "(8711, 1, 31, 'STORNO', 8201, 8401, 8801)");
    // Type 1 adds the client, parcel and transport groups to the document's own data. The same row
    // is printed below as type 4, so the difference comes from the constructor's argument.
    TListCertifLivr a(8711, 1, nullptr, 171, true);
    ASSERT_TRUE(a.DoListare());
    EXPECT_EQ(P(a, "DOCUMENT"), "STORNO");
    EXPECT_EQ(P(a, "CLIENT DENUMIRE"), "Client SA");
    EXPECT_TRUE(Are(a, "COLET SERIE"));
    EXPECT_TRUE(Are(a, "TRANSPORT NR MIJLOC"));
    TListCertifLivr b(8711, 4, nullptr, 171, true);
    ASSERT_TRUE(b.DoListare());
    EXPECT_EQ(P(b, "DOCUMENT NUMAR"), "31");
    EXPECT_FALSE(Are(b, "CLIENT DENUMIRE")) << "type 4 has the input header only";
}

TEST_F(Certificate, ReceiptBuilders)
{
    // Both receipts share supplier 8202 and location 8401, so only the type can explain a
    // different address. The value without VAT is derived: 119 less 19 gives 100,00.
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, prefixdoc, partener, codlocatie, valdoc, tvadoc) VALUES "
         "(8721, 5, 41, 'DVI', 8202, 8401, 119, 19), (8722, 1, 42, 'FF', 8202, 8401, 119, 19)");
    TListCertifNir imp(8721, 5, nullptr, 324, true);
    ASSERT_TRUE(imp.DoListare());
    EXPECT_EQ(P(imp, "Furnizor Nume"), "Furnizor SRL");
    EXPECT_EQ(P(imp, "Furnizor Adresa").contains("Scurta"), true) << "a customs import: the supplier's agenda row";
    EXPECT_EQ(P(imp, "Document Valoare"), "119,00");
    EXPECT_EQ(P(imp, "Document Valoare fara TVA"), "100,00");
    TListCertifNir ff(8722, 1, nullptr, 324, true);
    ASSERT_TRUE(ff.DoListare());
    EXPECT_TRUE(P(ff, "Furnizor Adresa").contains("Lunga")) << "other inputs: the document's location";
    // a subunit receipt that matches nothing: its empty list, no message
    TListCertifNir s(8799, 6, nullptr, 324, true);
    // Finding no row is not a failure here: the parameters are still defined and no message
    // handler is queued.
    ASSERT_TRUE(s.DoListare());
    EXPECT_TRUE(Are(s, "Subunitate Sursa Nume"));
    EXPECT_TRUE(Are(s, "Document Valoare"));
    EXPECT_FALSE(Are(s, "Subunitate Sursa Denumire"));
    EXPECT_FALSE(Are(s, "Document Prefix"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(Certificate, AFailingReceiptBuilderSaysSoOnceAndPrints)
{
    // another session holds the transfers: the builder's query gives up
    TQlvSQLConnection *alta = NewConnection("DEMO", "admin");
    // A second session is needed because a session is never blocked by its own locks.
    alta->Open();
    alta->ExecSQL("BEGIN");
    // This lock mode conflicts even with a plain SELECT, and it lasts until the transaction opened
    // above ends.
    alta->ExecSQL("LOCK TABLE transf IN ACCESS EXCLUSIVE MODE");
    // Without the timeout the print would wait forever, since the lock is released only after
    // DoListare returns on this same thread.
    Exec("SET lock_timeout = '300ms'");
    ExpectMessages(1);
    TListCertifNir t(8799, 12, nullptr, 324, true);
    // The failure costs the parameters, not the print: the call still succeeds, and the recorder
    // below shows one quiet print.
    EXPECT_TRUE(t.DoListare());
    alta->ExecSQL("ROLLBACK");
    // Zero switches the timeout off again for the rest of the session.
    Exec("SET lock_timeout = 0");
    // Nothing pending means the message really did open; the count that follows confirms it was
    // answered once.
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains("Nu toti parametri au fost preluati"));
    EXPECT_EQ(P(t, "Document Nr"), "");
    EXPECT_EQ(printed, "quiet;");
}

TEST_F(Certificate, OneCertificateWithItsExtensionAndTheLinesOfAReceipt)
{
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (8910, 'Otel beton')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (8911, 8910, 'Otel beton')");
    Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (8912, 'L-77', 8911)");
    Exec("INSERT INTO ntari (codtara, den_tara) VALUES (8913, 'Italia')");
    // The certificate points to the supplier, object, serial and country inserted above, and the
    // printed names are looked up through those codes.
    Exec("INSERT INTO certif (codcertif, nrcertif, dataprimire, codpart, codobiect, codserie, codtara, provenienta, "
         "obs) VALUES (8914, 'CQ-9', DATE '2024-04-01', 8202, 8911, 8912, 8913, 'UE', 'ok')");
    // The extension row adds its own columns to the header, which is where VALOARE 42 comes from.
    Exec("INSERT INTO certifc (codcertifc, codcertif, denumire, valoare) VALUES (8915, 8914, 'Duritate', '42')");
    TListCertif c(8914, nullptr, 172, true);
    ASSERT_TRUE(c.DoListare(String()));
    const std::pair<const char *, const char *> expected[] = {
        {"NrCertif", "CQ-9"}, {"Den_Part", "Furnizor SRL"}, {"Serie", "L-77"}, {"Den_Tara", "Italia"},
        {"Provenienta", "UE"}, {"Obs", "ok"}, {"CODCERTIF", "8914"}, {"VALOARE", "42"},
        // an extension column of the same name comes later and replaces the certificate's value
        {"Denumire", "Duritate"}};
    for (const auto &[n, v] : expected)
        EXPECT_EQ(P(c, n), v) << n;
    EXPECT_TRUE(c.Lista->CuColDinamice);
    EXPECT_EQ(c.Lista->FieldByKey("UM"), nullptr) << "one certificate has no quantity columns";
    EXPECT_EQ(P(c, "DataPrimire").isEmpty(), false);
    EXPECT_EQ(Linii(c, "certificat || ':' || articol || ':' || serie || ':' || tara"), "CQ-9:Otel beton:L-77:Italia");

    // a receipt whose serial carries the certificate prints it on its line
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, partener) VALUES (8731, 1, 51, 8202)");
    Exec("INSERT INTO nir (codnir, codintr, tipnir, nrnir) VALUES (8732, 8731, 1, 1)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantitate) VALUES (8733, 8732, 8911, 5)");
    // The receipt reaches the certificate through its serial row: 8731, 8732, 8733, then 8734 with
    // codcertif 8914. The expiry date 2025-03-31 is printed as separate month and year, 3 and
    // 2025.
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, cantnir, codcertif, tg) VALUES "
         "(8734, 8733, 8912, 5, 8914, DATE '2025-03-31')");
    TListCertifNir n(8731, 1, nullptr, 324, true);
    ASSERT_TRUE(n.DoListare());
    // trim_scale drops trailing zeros, so the comparison does not depend on how many decimals the
    // columns keep.
    EXPECT_EQ(Linii(n, "certificat || ':' || serie || ':' || trim_scale(cant) || ':' || trim_scale(lunaexp) || '/' || "
                       "trim_scale(anexp)"),
              "CQ-9:L-77:5:3/2025");
}

TEST_F(Certificate, OrderNumbersFromInternalOrdersElseFromTheClientOrdersOfTheLines)
{
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (8920, 'Profil')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (8921, 8920, 'Profil')");
    // Order 501 has type 1 and is the internal one; 601 and 602 have type 2 and are client orders.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc) VALUES (8931, 1, 501), (8932, 2, 601), (8933, 2, 602)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (8941, 8931), (8942, 8932), (8943, 8933)");
    Exec("INSERT INTO iesiri1 (codies1, codies) VALUES (8951, 8701), (8952, 8702)");
    // the second output's line is linked to the client order 602 only
    Exec("INSERT INTO ieslink (codieslink, codies1, codliniecomanda) VALUES (8961, 8952, 8943)");
    {
        TListCertifLivr d(8702, 21, nullptr, 171, true);
        ASSERT_TRUE(d.DoListare());
        EXPECT_EQ(P(d, "NUMAR COMANDA INTERNA"), "");
        EXPECT_EQ(P(d, "NUMAR COMANDA CLIENT"), "602");
    }
    // the first output delivered goods received against the internal order 501, itself for the client order 601
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc) VALUES (8971, 7, 1)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codcmdint1) VALUES (8972, 8971, 8941)");
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect, rest, codintr1) VALUES (8973, 8921, 0, 8972)");
    Exec("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda) VALUES (8974, 8941, 8942)");
    Exec("INSERT INTO livr (codlivr, codies) VALUES (8975, 8701)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codies1, codnirstoc, cant) VALUES (8976, 8975, 8951, 8973, 1)");
    TListCertifLivr d(8701, 21, nullptr, 171, true);
    ASSERT_TRUE(d.DoListare());
    EXPECT_EQ(P(d, "NUMAR COMANDA INTERNA"), "501");
    EXPECT_EQ(P(d, "NUMAR COMANDA CLIENT"), "601");
    // an internal order with no client order behind it still gives both from the first query
    Exec("DELETE FROM cmdlink WHERE codcmdlink = 8974");
    TListCertifLivr e(8701, 21, nullptr, 171, true);
    ASSERT_TRUE(e.DoListare());
    EXPECT_EQ(P(e, "NUMAR COMANDA INTERNA"), "501");
    EXPECT_EQ(P(e, "NUMAR COMANDA CLIENT"), "");
    // an output without lines: both empty
    TListCertifLivr f(8799, 21, nullptr, 171, true);
    // Code 8799 has no output row either, yet both parameters are defined and empty.
    ASSERT_TRUE(f.DoListare());
    EXPECT_EQ(P(f, "NUMAR COMANDA INTERNA"), "");
    EXPECT_EQ(P(f, "NUMAR COMANDA CLIENT"), "");
}

TEST_F(Certificate, TransferHeaderAndLines)
{
    // The header comes from transf by code 8981, and userid 8801 leads to the same seeded person
    // as for outputs.
    Exec("INSERT INTO transf (codtransf, tipdoc, nrdoc, datadoc, prefixdoc, userid) VALUES "
         "(8981, 12, 71, DATE '2024-06-01', 'TRF', 8801)");
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (8982, 'Cablu')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (8983, 8982, 'Cablu')");
    Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (8984, 'C-1', 8983), (8985, 'C-2', 8983)");
    Exec("INSERT INTO certif (codcertif, nrcertif, codpart, codobiect, codserie) VALUES (8986, 'Q-1', 8202, 8983, "
         "8984)");
    Exec("INSERT INTO nir (codnir, codtransf, tipnir, nrnir) VALUES (8987, 8981, 12, 2)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, rest) VALUES (8988, 8987, 8983, 0)");
    // only the serial carrying a certificate has a line
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, cantnir, codcertif) VALUES "
         "(8989, 8988, 8984, 2, 8986), (8990, 8988, 8985, 3, NULL)");
    // This list takes the code of a transfer, not of an output.
    TListCertifLivrTransf t(8981, 12, nullptr, 171, true);
    ASSERT_TRUE(t.DoListare(String()));
    EXPECT_EQ(P(t, "DOCUMENT"), "TRF");
    EXPECT_EQ(P(t, "DOCUMENT NUMAR"), "71");
    EXPECT_EQ(P(t, "Intocmit prenume"), "Ana");
    EXPECT_FALSE(t.Lista->HasParam("MASA FACTURATA")) << "a transfer has no mass or orders";
    // Aggregating proves the number of lines as well: a line for serial C-2 would add a second
    // entry after a semicolon. The quantity 2 is cantnir of the serial row, not rest of the stock
    // row, which is 0.
    EXPECT_EQ(Linii(t, "string_agg(certificat || ':' || serie || ':' || trim_scale(cant), ';')"), "Q-1:C-1:2");
}

} // namespace
