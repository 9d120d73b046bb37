// Certificates over sandbox serials: the stock positions, deliveries and customers of one serial as the update
// window lists them (and the Oracle texts), writing a certificate on positions and deliveries, mailing it to the
// customers; the certificate card's locks, party kind, invoice label, file name and extension record.
#include "documents/imports/ActualizareCertif.h"
#include "documents/imports/CCertifRecept.h"
#include "documents/imports/CertifFrm.h"
#include "documents/printlists/ListCertif.h"

#include "tests/documents/stockpicking/StocFixture.h"
#include "tests/framework/data/BrowseList.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvMessage.h"
#include "nomenclatures/NCertifDB.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace
{
using platform::testing::Harness;

// Serial 97001 of object 1 entered stock in subunit 2 through an input from supplier 97103 (position 97501), an
// input from another subunit by the same supplier (97502) and a production input of warehouse 3 (97503); 97504 is
// in subunit 3. Deliveries 97811 (client A) and 97812 (client B) took from 97501, 97813 (client A) from 97502.
const char *const Date[] = {
    "INSERT INTO nserii (codserie, serie, codobiect) VALUES (97001, 'S-1', 1)",
    "INSERT INTO npart (codpart, den_part) VALUES (97101, 'Client A'), (97102, 'Client B'), (97103, 'Furnizor F')",
    "INSERT INTO intrari (codintr, tipdoc, partener, codsubunit, codgestprod, prefixdoc, nrdoc, datadoc) VALUES "
    "(97201, 1, 97103, NULL, NULL, 'FI', 11, '2024-03-01'), (97202, 6, 97103, 2, NULL, 'AS', 12, '2024-03-02'), "
    "(97203, 7, NULL, NULL, 3, 'PP', 13, '2024-03-03')",
    "INSERT INTO intrari1 (codintr1, codintr, codobiect) VALUES (97211, 97201, 1), (97212, 97202, 1), (97213, 97203, 1)",
    "INSERT INTO nir (codnir, gest, codintr, operat, anulat) VALUES (97301, 1, 97201, 1, 0), (97302, 1, 97202, 1, 0), "
    "(97303, 3, 97203, 1, 0), (97304, 2, 97201, 1, 0)",
    "INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codintr1, cantnir, rest) VALUES (97401, 97301, 1, 97211, 5, 5), "
    "(97402, 97302, 1, 97212, 5, 5), (97403, 97303, 1, 97213, 5, 5), (97404, 97304, 1, 97211, 5, 5)",
    "INSERT INTO nirser (codnirser, codnirstoc, codserie, rest, cantnir) VALUES (97501, 97401, 97001, 3, 5), "
    "(97502, 97402, 97001, 5, 5), (97503, 97403, 97001, 5, 5), (97504, 97404, 97001, 5, 5)",
    "INSERT INTO certif (codcertif, nrcertif, dataprimire, codpart, subunitate, codobiect, codserie, tippart, fisier, "
    "numefisier, ext) VALUES (97601, 'C-1', '2024-03-01', 97103, 2, 1, 97001, 2, '\\x25504446', 'scan.final', 'pdf')",
    "INSERT INTO iesiri (codies, tipdoc, partener, prefixdoc, nrdoc, datadoc) VALUES "
    "(97701, 19, 97101, 'FV', 1, '2024-03-05'), (97702, 19, 97102, 'FV', 2, '2024-03-06')",
    "INSERT INTO livr (codlivr, codies) VALUES (97801, 97701), (97802, 97702)",
    "INSERT INTO livr1 (codlivr1, codlivr, codnirser, cant) VALUES (97811, 97801, 97501, 2), (97812, 97802, 97501, 1), "
    "(97813, 97801, 97502, 1)",
    "INSERT INTO nagenda (codagenda, codpart, sediusocial, email) VALUES (97901, 97101, 4, 'a1@x.ro'), "
    "(97902, 97101, 5, 'a2@x.ro'), (97903, 97101, 1, 'altul@x.ro')",
};

// Fixture shared by the window, receipt and card tests. It keeps at most one certificate window in
// f and gathers the texts of the messages shown. Record, Rows and Mesaj are its steps: set the
// window's state, read what its SQL returns, answer the next message. CertifCardDb extends it with
// the certificate card.
class CertifForms : public StocFixture
{
protected:
    void SetUp() override
    {
        StocFixture::SetUp();
        // The array is in dependency order: a row comes after the rows whose codes it refers to,
        // so intrari precedes nir, nirstoc precedes nirser, and livr1 comes after both livr and
        // nirser. New rows have to respect that order.
        for (const char *s : Date)
            Exec(s);
        // Temporary tables belong to the session, so this one is created on the test's connection;
        // StockPositionsOfASerial fills it for a user of subunit 1.
        Exec("CALL create_qlv_temp('TMP_SUBUNITDEDICATE')");
        InstallQlvMultiLangDlgHooks();
    }
    void TearDown() override
    {
        // The window goes before the data module it works on is released below.
        f.reset();
        // The receipt test switches to user 1; putting the code back here keeps that from reaching
        // the next test when the body stops halfway.
        QLVDB_UserCode = 0;
        CloseDrepturiUser();
        // The module may have been allocated more than once in a test, so releases are repeated
        // until the global pointer becomes null. A single release could leave the module alive on
        // a connection the base class is about to take down.
        while (CertifDB)
            TQlvDBModule::ReleaseModule(CertifDB);
        StocFixture::TearDown();
    }
    // Replaces the current window. The new one is built before the old one is destroyed, and
    // references from earlier calls dangle afterwards. Cod is the certificate to preselect, 0 for
    // none.
    TFrmActualizareCertif &Fereastra(int64_t Cod = 0)
    {
        f = std::make_unique<TFrmActualizareCertif>(Cod);
        return *f;
    }
    // Opened for the receipt line of serial 97001 from supplier 97103, with certificate 97601 preselected.
    TFrmActualizareCertif &PentruReceptie()
    {
        TFrmActualizareCertif &w = Fereastra(97601);
        // The receipt line's values have to be in place before Show, because the window decides on
        // opening which lookups to lock and what they display.
        w.CodObiect = 1;
        w.CodSerie = 97001;
        w.CodPart = 97103;
        w.TipPart = 2;
        w.Show();
        return w;
    }
    // The working record as the lookups would leave it.
    void Record(int64_t Serie, int64_t Part, int64_t Gest, int64_t Tip, int64_t CuCertif, int64_t Key)
    {
        // Needs a window from Fereastra, since f is null before that. The two certificates are
        // separate inputs: CuCertif goes into the record and, when nonzero, narrows the positions
        // to the record's party or warehouse, while Key goes into the lookup and leaves out
        // positions already carrying it.
        TMemTable *d = f->DS;
        d->Edit();
        d->FieldByName("CodSerie")->SetAsLargeInt(Serie);
        d->FieldByName("CodPart")->SetAsLargeInt(Part);
        d->FieldByName("CodGest")->SetAsLargeInt(Gest);
        d->FieldByName("TipPart")->SetAsLargeInt(Tip);
        d->FieldByName("CodCertif")->SetAsLargeInt(CuCertif);
        d->Post();
        // The key is not a field of the record, so it is set on the lookup itself.
        f->lkbCertif->SetKeyValue(Key);
    }
    // Runs the query and flattens its result for comparison: columns joined by ':', rows by ','.
    // With "CodNIRSer;Den_Part;Doc" one row becomes "97501:Furnizor F:FI-11". A null column gives
    // an empty part, as in "97102:", and no rows give an empty string. Duplicate rows stay
    // visible.
    std::string Rows(const String &Sql, const char *Cols)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(Sql);
        q.Open();
        std::vector<String> r;
        const QStringList c = String(Cols).split(u';');
        for (; !q.Eof(); q.Next())
        {
            String row;
            for (int i = 0; i < c.size(); ++i)
                row += (i ? ":" : "") + q.FieldByName(c[i])->AsString();
            r.push_back(row);
        }
        // The views promise no order here, so the rows are sorted as text, and expected strings
        // must be written in that same order.
        std::sort(r.begin(), r.end());
        String t;
        for (const String &x : r)
            t += (t.isEmpty() ? "" : ",") + x;
        return t.toStdString();
    }
    // Queues the answer to the next modal form, so it has to be called before the action that
    // shows it. The cast is to a reference: a form other than a message throws std::bad_cast
    // instead of being silently answered. Captions add up in mesaje, so a test that compares the
    // whole list clears it first.
    void Mesaj(TModalResult r = mrOk)
    {
        h.ExpectModal(
            [this, r](TCustomForm &q)
            {
                mesaje.push_back(dynamic_cast<TMessageForm &>(q).MsgLAbel->Caption());
                q.SetModalResult(r);
            });
    }
    // Reads on the test's own session, which also sees its temporary tables and uncommitted
    // changes. What others see has to be read through a NewConnection.
    String Val(const String &s) { return Scalar(conn, s); }

    Harness h;
    std::unique_ptr<TFrmActualizareCertif> f;
    std::vector<String> mesaje;
};

using V = std::vector<String>;

TEST_F(CertifForms, StockPositionsOfASerial)
{
    // The window is needed for its SQL builders alone and is not shown. V_NIRSER puts its text
    // together from the record and the key, so Record has to run before each call.
    Fereastra();
    Exec("UPDATE nirser SET codcertif = 97601 WHERE codnirser = 97501");
    // Position 97501 carries certificate 97601, which tells the two inputs apart: as key it
    // removes 97501, as record certificate it does not. The row 97502:Magazin is in all five
    // results because the branch for inputs from another subunit ignores the party and the
    // warehouse. 97504 is in none, being in subunit 3.
    struct Caz
    {
        const char *nume;
        int64_t part, gest, tip, cuCertif, key;
        std::string rows;
    } const cazuri[] = {
        // inputs 1 and 6 by branch 1, the type-6 input again by branch 2, own production by branch 3
        {"no certificate", 0, 0, 0, 0, 0,
         "97501:Furnizor F:FI-11,97502:Furnizor F:AS-12,97502:Magazin:AS-12,97503:Gestiune 3:PP-13"},
        {"chosen certificate leaves out its positions", 0, 0, 0, 0, 97601,
         "97502:Furnizor F:AS-12,97502:Magazin:AS-12,97503:Gestiune 3:PP-13"},
        {"record certificate keeps the supplier's", 97103, 0, 2, 97601, 0,
         "97501:Furnizor F:FI-11,97502:Furnizor F:AS-12,97502:Magazin:AS-12"},
        {"record certificate of another supplier", 97101, 0, 2, 97601, 0, "97502:Magazin:AS-12"},
        {"own production of warehouse 3", 0, 3, 3, 97601, 0, "97502:Magazin:AS-12,97503:Gestiune 3:PP-13"},
    };
    // The production branch shows the warehouse name in the Den_Part column, so the name is fixed
    // here to make the expected rows exact.
    Exec("UPDATE ngest SET den_gest = 'Gestiune 3' WHERE codgest = 3");
    for (const Caz &c : cazuri)
    {
        // All six values are written for every case, so nothing carries over from the previous
        // one.
        Record(97001, c.part, c.gest, c.tip, c.cuCertif, c.key);
        EXPECT_EQ(Rows(f->V_NIRSER(), "CodNIRSer;Den_Part;Doc"), c.rows) << c.nume;
    }
    // a user of subunit 0 or 1 sees the dedicated subunits' positions
    conn->VS.g_Subunitate = 1;
    // Subunit 3 is the one dedicated subunit, so the three positions of subunit 2 disappear and
    // 97504, absent from the cases above, is what remains.
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (3)");
    Record(97001, 0, 0, 0, 0, 0);
    EXPECT_EQ(Rows(f->V_NIRSER(), "CodNIRSer"), "97504");
}

TEST_F(CertifForms, DeliveriesAndCustomersOfASerial)
{
    Fereastra();
    Exec("UPDATE nirser SET codcertif = 97601 WHERE codnirser = 97501");
    // Without a key the certificate on 97501 has no effect, so its two deliveries are listed
    // together with the one from 97502. Actualizat starts at 0 and is raised later by the delivery
    // update.
    Record(97001, 97103, 0, 2, 0, 0);
    EXPECT_EQ(Rows(f->V_LIVRARI(), "CodLivr1;Den_Part;Actualizat"), "97811:Client A:0,97812:Client B:0,97813:Client A:0");
    // Key 97601 is carried by position 97501, which excludes deliveries 97811 and 97812 although
    // the delivery rows themselves have no certificate. 97813 was taken from 97502 and stays.
    Record(97001, 97103, 0, 2, 0, 97601);
    EXPECT_EQ(Rows(f->V_LIVRARI(), "CodLivr1"), "97813") << "the deliveries of the positions carrying it drop out";
    Record(97001, 97101, 0, 2, 0, 97601);
    EXPECT_EQ(Rows(f->V_LIVRARI(), "CodLivr1"), "") << "with a key, only goods of the certificate's supplier";

    // a customer once per address of its active seats of kinds 4-7, one without such a seat once with none
    Record(97001, 97103, 0, 2, 0, 0);
    // Client A has two deliveries but is not doubled by them: the two rows come from seats of
    // kinds 4 and 5, and the address of kind 1 is left out. Client B has no seat and still
    // appears, with an empty address, which is what the mailing check later stops on.
    EXPECT_EQ(Rows(f->V_INFOPART(), "CODPART;EMAIL"), "97101:a1@x.ro,97101:a2@x.ro,97102:");
    Record(97001, 0, 0, 0, 0, 0);
    EXPECT_EQ(Rows(f->V_INFOPART(), "CODPART"), "") << "party 0 keeps only receptions of party 0";
}

TEST_F(CertifForms, OracleTextsDifferOnlyInTheDocumentColumn)
{
    Fereastra();
    // None of the six values is zero, so conditions that a zero would leave out also enter the
    // compared texts.
    Record(97001, 97103, 3, 2, 97601, 97601);
    const String pg[] = {f->V_NIRSER(), f->V_LIVRARI(), f->V_INFOPART()};
    // The flag is global and selects the SQL dialect, so it is false just while the three texts
    // are built. They are compared as text and not run, the test server being PostgreSQL.
    Quelvar_POSTGRES = false;
    const String ora[] = {f->V_NIRSER(), f->V_LIVRARI(), f->V_INFOPART()};
    Quelvar_POSTGRES = true;
    EXPECT_FALSE(ora[1].contains("::"));
    // Once the casts are stripped from the PostgreSQL text, the two must match character for
    // character. A new dialect difference in V_LIVRARI therefore fails here until it is allowed
    // for explicitly.
    EXPECT_EQ(StringReplace(pg[1], ".NrDoc::varchar", ".NrDoc", {rfReplaceAll}).toStdString(), ora[1].toStdString())
        << "the outputs' and transfers' numbers are of different types on the server";
    EXPECT_EQ(pg[2].toStdString(), ora[2].toStdString());
    EXPECT_TRUE(ora[0].contains("COALESCE(I.PrefixDoc, '') || '-' || COALESCE(TO_CHAR(I.NrDoc), '') Doc"));
    EXPECT_TRUE(pg[0].contains("(COALESCE(I.PrefixDoc, '') || '-' || COALESCE(I.NrDoc::varchar, ''))::varchar Doc"));
    const String golden = String(TESTS_FIXTURES) + "/ActualizareCertifOracle.sql";
    const String toate = ora[0] + "\n--\n" + ora[1] + "\n--\n" + ora[2];
    // With the variable set, the expected file is rewritten from the current texts and the
    // comparison below then matches by construction. A real check needs a run without it.
    if (qEnvironmentVariableIsSet("UPDATE_GOLDEN"))
        WriteFileBytes(golden, toate.toUtf8());
    EXPECT_EQ(ReadFileBytes(golden).toStdString(), toate.toStdString());
}

TEST_F(CertifForms, WindowForAReceiptLineUpdatesPositionsAndDeliveries)
{
    TFrmActualizareCertif &w = PentruReceptie();
    EXPECT_FALSE(w.lkbArticol->Enabled());
    EXPECT_FALSE(w.lkbSerie->Enabled());
    EXPECT_EQ(w.lkbArticol->Text(), "Paine 500g");
    EXPECT_EQ(w.DS->FieldByName("Serie")->AsString(), "S-1");
    EXPECT_EQ(w.lkbCertif->Text(), "C-1");
    EXPECT_EQ(w.NrCertif, "C-1");
    String why;
    // The picture is taken before the test changes anything, so it shows the window as a receipt
    // line opens it.
    EXPECT_TRUE(h.MatchGolden(h.Grab(&w), String(TESTS_FIXTURES) + "/ActualizareCertif.png", &why)) << why.toStdString();
    // a certificate added or edited from its search opens the certificate card
    ASSERT_TRUE(CertifDB->ViewMic->EditClass());
    // EditClass returns a factory. It is called without an owner, so the test owns the card and
    // frees it before going on with the window.
    std::unique_ptr<TComponent> card(CertifDB->ViewMic->EditClass()(nullptr));
    EXPECT_NE(dynamic_cast<TFrmCertif *>(card.get()), nullptr);
    card.reset();

    // choosing the certificate from its view
    w.lkbCertif->GetKeyValueRecord();
    TDataSet *v = w.DCCertif->DataSet();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->FieldByName("CODCERTIF")->AsLargeInt(), 97601);
    w.AfterSelectCertif(v);
    EXPECT_EQ(w.CodCertif, 97601);
    EXPECT_EQ(w.DS->FieldByName("CodPart")->AsLargeInt(), 97103) << "the receipt's party stays";

    // 97502 gets the certificate in advance, so of the supplier's two positions just 97501 is left
    // to update. 97503 belongs to own production and must come through with no certificate.
    Exec("UPDATE nirser SET codcertif = 97601 WHERE codnirser = 97502");
    w.btGenerareClick();
    EXPECT_EQ(w.LiniiDeStoc->RecordCount(), 1) << "the supplier's position without the certificate";
    w.btActualizareStocClick();
    // COALESCE matters here: joining a null gives null, and string_agg skips nulls, so without it
    // 97503 would vanish from the result instead of showing as 0.
    EXPECT_EQ(Val("SELECT string_agg(codnirser || ':' || COALESCE(codcertif, 0), ',' ORDER BY codnirser) FROM nirser "
                  "WHERE codnirser < 97504"),
              "97501:97601,97502:97601,97503:0");
    EXPECT_EQ(w.LiniiDeStoc->RecordCount(), 0) << "the updated positions no longer qualify";

    // deliveries: the rows updated are marked
    Exec("UPDATE nirser SET codcertif = NULL");
    Exec("UPDATE livr1 SET codcertif = 97601 WHERE codlivr1 = 97812");
    w.btGenerareClick();
    ASSERT_EQ(w.Livrari->RecordCount(), 3);
    w.btActualizareLivrClick();
    std::vector<String> marcate;
    // The update leaves the rows in the list and marks them, unlike the stock update above, which
    // empties its list. The loop moves the cursor, so the tests below position it again.
    for (w.Livrari->First(); !w.Livrari->Eof(); w.Livrari->Next())
        marcate.push_back(w.Livrari->FieldByName("CodLivr1")->AsString() + ":" +
                          w.Livrari->FieldByName("Actualizat")->AsString());
    std::sort(marcate.begin(), marcate.end());
    EXPECT_EQ(marcate, (V{"97811:1", "97812:0", "97813:1"})) << "a row already carrying the key is skipped";
    // a row not updated opens nothing
    ASSERT_TRUE(w.Livrari->Locate("CodLivr1", Variant(qlonglong(97812))));
    // The double click shows nothing to assert on, so the proof is that the count of modal forms
    // stays the same.
    const size_t ferestre = h.ModalHistory().size();
    w.grdLivrariDblClick();
    EXPECT_EQ(h.ModalHistory().size(), ferestre);

    // a removed row stays out until the next reading
    w.Livrari->First();
    h.Click(w.QlvDBButton1);
    EXPECT_EQ(w.Livrari->RecordCount(), 2);
    w.btGenerareClick();
    EXPECT_EQ(w.Livrari->RecordCount(), 3);
    w.Close();
}

TEST_F(CertifForms, PreselectedCertificateThatDoesNotExist)
{
    // A code with no certificate behind it does not stop the window from opening. The lookup and
    // NrCertif both show "?" in place of a number, and with no article or serial given the lookups
    // stay free.
    TFrmActualizareCertif &w = Fereastra(99999);
    w.Show();
    EXPECT_EQ(w.lkbCertif->Text(), "?");
    EXPECT_EQ(w.NrCertif, "?");
    EXPECT_TRUE(w.lkbArticol->Enabled()) << "not opened for a receipt line";
    w.Close();
}

TEST_F(CertifForms, StockUpdateWithoutCertificateAsksFirst)
{
    TFrmActualizareCertif &w = Fereastra();
    Exec("UPDATE nirser SET codcertif = 97601 WHERE codnirser IN (97501, 97502)");
    Record(97001, 0, 0, 0, 0, 0);
    w.btGenerareClick();
    // Four rows for three positions: 97502 is listed once under its supplier and once under the
    // other subunit, as in the first case of StockPositionsOfASerial.
    ASSERT_EQ(w.LiniiDeStoc->RecordCount(), 4);
    // With no certificate chosen the update means removing the existing ones, so it asks first.
    // Answering No must leave both positions as they were.
    Mesaj(mrNo);
    w.btActualizareStocClick();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_GT(Pos("Actualizarea va scoate certificatele din pozitiile de stoc !", mesaje[0]), 0) << mesaje[0].toStdString();
    EXPECT_EQ(Val("SELECT count(*) FROM nirser WHERE codcertif = 97601"), "2");
    Mesaj(mrYes);
    w.btActualizareStocClick();
    // A removed certificate is written as 0, not as null. 97503 had none and stays null, so the
    // count of zeros is 2 and not 3. Code looking for positions without a certificate has to
    // accept both values.
    EXPECT_EQ(Val("SELECT count(*) FROM nirser WHERE codcertif = 97601"), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM nirser WHERE codcertif = 0"), "2") << "only the positions with one";
}

TEST_F(CertifForms, MailingChecksAndOneMailPerPartner)
{
    TFrmActualizareCertif &w = PentruReceptie();
    // The view is brought onto certificate 97601 before the key is set to 0. The mails checked
    // below still carry that certificate's file, although the lookup has no key.
    w.lkbCertif->GetKeyValueRecord();
    ASSERT_EQ(w.DCCertif->DataSet()->FieldByName("CODCERTIF")->AsLargeInt(), 97601);
    w.lkbCertif->SetKeyValue(0);
    w.btGenerareClick();
    // The list is that of V_INFOPART: client A with two addresses and client B with none.
    ASSERT_EQ(w.Parteneri->RecordCount(), 3);
    Mesaj();
    EXPECT_FALSE(w.TrimitereMail());
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Exista parteneri fara email !");
    EXPECT_EQ(w.Parteneri->FieldByName("CODPART")->AsLargeInt(), 97102) << "the row without address is current";
    // an address typed for this mailing
    w.Parteneri->Edit();
    w.Parteneri->FieldByName("EMAIL")->SetAsString("b@x.ro");
    w.Parteneri->Post();

    // Each case spoils one input and keeps the other two good, so the message tells which check
    // stopped the mailing. A single space counts as empty for the sender and for the text.
    struct Caz
    {
        const char *exped, *subiect, *mesaj, *eroare;
    } const cazuri[] = {{" ", "S", "M", "Introdu adresa expeditorului !"},
                        {"e@x.ro", "", "M", "Lipsa subiect  !"},
                        {"e@x.ro", "S", " ", "Mesaj gol  !"}};
    for (const Caz &c : cazuri)
    {
        mesaje.clear();
        w.edExped->SetText(c.exped);
        w.edSubiect->SetText(c.subiect);
        w.memo->Lines()->SetText(c.mesaj);
        Mesaj();
        EXPECT_FALSE(w.TrimitereMail());
        EXPECT_EQ(mesaje, V{c.eroare});
    }
    // The highest code before sending separates this test's mails from older ones; COALESCE makes
    // it 0 when the table is empty.
    const String inainte = Val("SELECT COALESCE(max(codmail), 0) FROM mailuri");
    w.edExped->SetText("e@x.ro");
    w.edSubiect->SetText("Certificat");
    w.memo->Lines()->SetText("Atasat certificatul");
    EXPECT_TRUE(w.TrimitereMail());
    // One mail goes out per row of the partner list, so client A gets two. The attachment's name
    // is the stored name, a dot and the extension: "scan.final" and "pdf" give "scan.final.pdf".
    // Line breaks are removed from the message before comparing, because the memo's text may end
    // in one.
    EXPECT_EQ(Val("SELECT string_agg(m.recipients || '|' || m.sender || '|' || m.subject || '|' || replace(replace(m.message, chr(10), ''), chr(13), '') || '|' || "
                  "m.tip || '|' || a.filename || '|' || encode(a.attachfile, 'hex'), ',' ORDER BY m.recipients) "
                  "FROM mailuri m JOIN mailuri1 a ON a.codmail = m.codmail WHERE m.codmail > " + inainte),
              "a1@x.ro|e@x.ro|Certificat|Atasat certificatul|1|scan.final.pdf|25504446,"
              "a2@x.ro|e@x.ro|Certificat|Atasat certificatul|1|scan.final.pdf|25504446,"
              "b@x.ro|e@x.ro|Certificat|Atasat certificatul|1|scan.final.pdf|25504446");
    // the job differs only in the flag the server gets
    w.rgTipMail->SetItemIndex(1);
    // Each click removes one partner row, leaving 3 - 2 = 1. The expected "2" is therefore the
    // flag of a single mail; three mails would read "2,2,2".
    w.btnDelT->Click();
    w.btnDelT->Click();
    EXPECT_TRUE(w.TrimitereMail());
    EXPECT_EQ(Val("SELECT string_agg(tip::text, ',') FROM mailuri WHERE codmail > " + inainte + " AND tip = 2"), "2");
    w.Close();
}

// ---- certificates at receipt

TEST_F(CertifForms, ReceiptSerialsTakeTheirCertificate)
{
    Exec("CALL create_qlv_temp('TMP_NIRSER')");
    // The receipt's serials are edited in the session's temporary table. 97501 also exists in
    // nirser, so closing the window can be checked against the stored row; 97599 has codserie -1
    // and stands for a serial not in the catalogue.
    Exec("INSERT INTO tmp_nirser (codnirser, codnirstoc, codserie, cantnir, serie, stare) VALUES "
         "(97501, 97401, 97001, 5, 'S-1', 0), (97599, 97401, -1, 2, 'scrisa de mana', 0)");
    // The constant decides the state a serial gets with its certificate: 1 when stock without a
    // certificate is locked, 0 otherwise. It is set before the window is created.
    struct Caz
    {
        const char *blocare;
        const char *stare;
    } const cazuri[] = {{"1", "1"}, {"0", "0"}};
    for (const Caz &c : cazuri)
    {
        Constanta("LockStocFaraCertif", c.blocare);
        // Both the temporary and the stored rows are reset, so the second case does not start with
        // the first one's certificate.
        Exec("UPDATE tmp_nirser SET codcertif = NULL, nrcertif = NULL, stare = 0");
        Exec("UPDATE nirser SET codcertif = NULL, stare = 0");
        auto e = std::make_unique<TECertifRecept>(97103, 2, EncodeDate(2024, 3, 1), 1);
        e->Show();
        ASSERT_EQ(e->NirSer->RecordCount(), 1) << "a serial typed by hand is not listed";
        if (c.blocare[0] == '1')
        {
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(e.get()), String(TESTS_FIXTURES) + "/CertifRecept.png", &why))
                << why.toStdString();
        }
        // The origin is set in the receipt window's own record and must arrive in the certificate
        // window, where the handler below expects "UE".
        e->DS->Edit();
        e->DS->FieldByName("Provenienta")->SetAsString("UE");
        e->DS->Post();
        // another column's button does nothing
        const size_t ferestre = h.ModalHistory().size();
        e->LLiv1->SetSelectedIndex(1);
        e->LLiv1EditButtonClick();
        EXPECT_EQ(h.ModalHistory().size(), ferestre);
        // Column 3 is the one whose button opens the certificate window.
        e->LLiv1->SetSelectedIndex(3);
        // a user without the right to update certificates gets only the refusal
        QLVDB_UserCode = 1;
        // Closing the rights after a change of user makes them be read again for the new one. The
        // same pair below returns to user 0, who may open the window.
        CloseDrepturiUser();
        mesaje.clear();
        Mesaj();
        e->LLiv1EditButtonClick();
        EXPECT_EQ(mesaje.size(), 1u);
        // The one extra modal form is the refusal itself, so the certificate window was not opened
        // behind it.
        EXPECT_EQ(h.ModalHistory().size(), ferestre + 1) << "no certificate window";
        QLVDB_UserCode = 0;
        CloseDrepturiUser();
        // Filled by the handler to prove that it ran. The form does not outlive the handling of
        // the click, so afterwards the pointer is just compared with null.
        TFrmActualizareCertif *deschis = nullptr;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                auto &w = dynamic_cast<TFrmActualizareCertif &>(m);
                deschis = &w;
                EXPECT_EQ(w.CodObiect, 1);
                EXPECT_EQ(w.CodSerie, 97001);
                EXPECT_EQ(w.CodPart, 97103);
                EXPECT_EQ(w.Provenienta, "UE");
                EXPECT_FALSE(w.FromProductie);
                // The handler plays the operator: it leaves a chosen certificate in the window and
                // closes it with OK, and the caller copies both values into the current serial.
                // The apostrophe in the number would break an SQL text built by plain pasting.
                w.CodCertif = 97601;
                w.NrCertif = "Q'7";
                m.SetModalResult(mrOk);
            });
        e->LLiv1EditButtonClick();
        ASSERT_NE(deschis, nullptr);
        EXPECT_EQ(e->NirSer->FieldByName("NRCERTIF")->AsString(), "Q'7");
        EXPECT_EQ(Val("SELECT codcertif || '|' || nrcertif || '|' || stare FROM tmp_nirser WHERE codnirser = 97501"),
                  String("97601|Q'7|") + c.stare)
            << "the number is stored as typed";
        // another session sees the stored serial's certificate once the window closed
        TQlvSQLConnection *alta = NewConnection();
        alta->Open();
        EXPECT_EQ(Scalar(alta, "SELECT COALESCE(codcertif, 0) FROM nirser WHERE codnirser = 97501"), "0");
        e->Close();
        EXPECT_EQ(Scalar(alta, "SELECT codcertif || '|' || stare FROM nirser WHERE codnirser = 97501"),
                  String("97601|") + c.stare);
        alta->Close();
        e.reset();
    }
}

TEST_F(CertifForms, DeliveredSerialsWithoutTheirRequiredCertificate)
{
    Exec("CALL create_qlv_temp('TMP_LIVR1')");
    Exec("CALL create_qlv_temp('TMP_IESIRI1')");
    Exec("INSERT INTO tmp_iesiri1 (codies1, codobiect) VALUES (97021, 1)");
    Exec("INSERT INTO tmp_livr1 (codlivr1, codies1, codcertif) VALUES (97031, 97021, NULL)");
    // The check fails for one combination: the article keeps serials, a certificate is required
    // and the delivered row has none. The other three cases each change one of these conditions
    // and pass.
    struct Caz
    {
        const char *nume, *serii, *calitate, *certif;
        bool bun;
    } const cazuri[] = {{"serials, required, none", "1", "1", "NULL", false},
                        {"with its certificate", "1", "1", "97601", true},
                        {"no serials", "0", "1", "NULL", true},
                        {"not required", "1", "0", "NULL", true}};
    for (const Caz &c : cazuri)
    {
        Exec(String("UPDATE nart SET tipserie = ") + c.serii + ", musaicalitate = " + c.calitate +
             " WHERE codarticol = (SELECT codarticol FROM nartobj WHERE codobiect = 1)");
        // The value is pasted unquoted because NULL has to reach the server as a keyword, not as
        // text.
        Exec(String("UPDATE tmp_livr1 SET codcertif = ") + c.certif);
        EXPECT_EQ(TestCertificate(), c.bun) << c.nume;
    }
}

// ---- the certificate card

TEST(CertifCard, InvoiceLabelAndFileName)
{
    // Prefix and number are separated by a space only when both exist, then come "/" and the date:
    // "FI" and "11" give "FI 11/01.03.2024". With neither of them the label is empty, even though
    // there is a date.
    struct Caz
    {
        const char *a, *b, *c, *text;
    } const cazuri[] = {{"FI", "11", "01.03.2024", "Factura intrare:  FI 11/01.03.2024"},
                        {"", "11", "01.03.2024", "Factura intrare:  11/01.03.2024"},
                        {"FI", "", "01.03.2024", "Factura intrare:  FI/01.03.2024"},
                        {"", "", "01.03.2024", ""}};
    for (const Caz &c : cazuri)
        EXPECT_EQ(TFrmCertif::TextFacturaIntrare(c.a, c.b, c.c), c.text) << c.a << "|" << c.b;
    // The split is at the last dot, so "scan.final.pdf" keeps "scan.final" as its name. A file
    // without a dot is all name, with an empty extension.
    struct Fisier
    {
        const char *cale, *nume, *ext;
    } const fisiere[] = {{"/tmp/x/scan.final.pdf", "scan.final", "pdf"}, {"/tmp/x/README", "README", ""}};
    for (const Fisier &c : fisiere)
    {
        String n, e;
        TFrmCertif::ImparteNumeFisier(c.cale, n, e);
        EXPECT_EQ(n, c.nume);
        EXPECT_EQ(e, c.ext);
    }
}

// Adds the certificate card over the real data module, with a list holding the single certificate
// 97601. The tests change the module's table and watch the card's controls follow.
class CertifCardDb : public CertifForms
{
protected:
    void SetUp() override
    {
        CertifForms::SetUp();
        // The tests start without the certificates' number book; UntickingTheBookReleasesItsNumber
        // turns it on and reopens the table.
        Constanta("CarnetCertCal", "0");
        // The module is released by the loop in the base class's TearDown.
        TQlvDBModule::AllocModule(CertifDB, &TCertifDB::Make, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codcertif FROM certif WHERE codcertif = 97601", "PKG_CERTIF");
        CertifDB->Certif->SetConnection(conn);
        // The table takes its current record from the list, so the list has to be attached before
        // Open.
        CertifDB->Certif->SetCurrentView(list.get());
        CertifDB->Certif->Open();
        card = std::make_unique<TFrmCertif>(nullptr);
        card->SetMainDataSet(CertifDB->Certif);
    }
    void TearDown() override
    {
        // Taken down in reverse order: the card uses the table and the table points to the list.
        // Detaching the view before the list is freed keeps the table from holding a dangling
        // pointer until the module goes.
        card.reset();
        CertifDB->Certif->SetCurrentView(nullptr);
        list.reset();
        CertifForms::TearDown();
    }
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TFrmCertif> card;
};

TEST_F(CertifCardDb, LocksPartyKindAndInvoiceLabel)
{
    TQlvDBMasterTable *t = CertifDB->Certif;
    ASSERT_EQ(t->FieldByName("CODCERTIF")->AsLargeInt(), 97601);
    card->Show();
    EXPECT_TRUE(card->lkbArticol->Enabled()) << "not in use, nothing fixed";
    EXPECT_EQ(card->factIntr->Caption(), "") << "no position carries it";
    EXPECT_FALSE(card->chkAreCarnetDoc->Enabled());
    EXPECT_FALSE(card->edSerieDoc->Visible());
    EXPECT_FALSE(card->BCarnetDoc->Visible());
    EXPECT_FALSE(card->edNrCertif->ReadOnly());
    card->BaseDSRecordChanged();
    EXPECT_EQ(card->lkbArticol->Text(), "Paine 500g");
    // With the book controls hidden, the number field takes up their room, from its label's left
    // edge to the right edge of the date field below.
    EXPECT_EQ(card->edNrCertif->Left(), card->nrCertifLanbel->Left());
    EXPECT_EQ(card->edNrCertif->Left() + card->edNrCertif->Width(),
              card->edDataPrimire->Left() + card->edDataPrimire->Width());
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(card.get()), String(TESTS_FIXTURES) + "/CertifFrm.png", &why)) << why.toStdString();
    card->Close();

    // carried by a stock serial position: article, serial, supplier and own production locked
    Exec("UPDATE nirser SET codcertif = 97601 WHERE codnirser = 97501");
    // The position was changed directly in the database, so the record is read again before the
    // card works out its locks.
    t->NetRefresh();
    card->Show();
    card->BaseDSRecordChanged();
    for (TControl *c : std::initializer_list<TControl *>{card->lkbArticol, card->lkbSerie, card->lkbPartener,
                                                         card->ChkTipPart})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    // The label is reached through the position that carries the certificate: 97501 belongs to the
    // receipt of input 97201, which is FI 11 of 1 March 2024.
    EXPECT_EQ(card->factIntr->Caption(), "Factura intrare:  FI 11/01.03.2024");
    EXPECT_EQ(card->lkbArticol->Text(), "Paine 500g");

    // own production turns the supplier lookup into the warehouse one
    t->NetEdit();
    // Setting the field is enough: the party kind and the lookup's caption and data field change
    // at once, before anything is posted, and setting it back to 0 reverses them.
    t->FieldByName("PRODUCTIE")->SetAsInteger(1);
    EXPECT_EQ(t->FieldByName("TIPPART")->AsInteger(), 3);
    EXPECT_EQ(card->lkbPartener->Caption(), "Gestiune");
    EXPECT_EQ(card->lkbPartener->DataField().toUpper(), "CODGEST");
    t->FieldByName("PRODUCTIE")->SetAsInteger(0);
    EXPECT_EQ(t->FieldByName("TIPPART")->AsInteger(), 2);
    EXPECT_EQ(card->lkbPartener->Caption(), "Furnizor");

    // a file loaded into the certificate
    const String fisier = String(qEnvironmentVariable("TMPDIR", "/tmp")) + "/cert2.scan.final.pdf";
    WriteFileBytes(fisier, QByteArray("%PDF-1"));
    card->ImportFisier(fisier);
    EXPECT_EQ(t->FieldByName("NUMEFISIER")->AsString(), "cert2.scan.final");
    EXPECT_EQ(t->FieldByName("EXT")->AsString(), "pdf");
    EXPECT_EQ(t->FieldByName("FISIER")->AsBytes(), QByteArray("%PDF-1"));
    // The bytes are already in the record, so the file is no longer needed.
    DeleteFile(fisier);
    // Drops the pending edits, so the card closes on a record that is not being edited.
    t->NetCancel();
    card->Close();
}

// Two sessions on the certificates' book: this one holds N, the other takes N + 1; unticking "Cu carnet" gives N back.
TEST_F(CertifCardDb, UntickingTheBookReleasesItsNumber)
{
    TQlvDBMasterTable *t = CertifDB->Certif;
    // The table is closed while the constant and the book's rows are put in place, and the
    // reopening picks them up.
    t->Close();
    Constanta("CarnetCertCal", "1");
    Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
         "VALUES (97051, 'CQ', 'Certificate', 'CQ', 40, 60, 0, 2)");
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (97051, 97051, 503)");
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 97051, 40, 60)");
    t->Open();
    ASSERT_NE(CertifDB->CarnetCertCal, nullptr);
    card->Show();
    EXPECT_TRUE(card->chkAreCarnetDoc->Enabled());
    t->NetAppend();
    ASSERT_EQ(t->FieldByName("ARECARNETDOC")->AsInteger(), 1);
    card->setAreCarnetVisualControls();
    EXPECT_TRUE(card->edSerieDoc->Visible());
    EXPECT_TRUE(card->BCarnetDoc->Visible());
    EXPECT_TRUE(card->edNrCertif->ReadOnly()) << "the book gives the number";
    const String n = t->FieldByName("NRCERTIF")->AsString();
    // Numbers are held per session, so competing for one takes a second connection. If this
    // session holds 40, the other is offered 41 and locks it.
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    const String urmator = Scalar(b, "SELECT (pkg_carnetedoc_getnextnrdoc(NULL, 97051, NULL, NULL)).quelvar_result");
    EXPECT_EQ(urmator, IntToStr(StrToInt(n) + 1)) << "the other session gets the next number";
    EXPECT_EQ(Scalar(b, "SELECT pkg_carnetedoc_ialock(97051, " + urmator + ")"), "1");

    // Setting the field does what unticking the box does: the link to the book and its series are
    // cleared, the number becomes editable and the lock is released at once, without a post.
    t->FieldByName("ARECARNETDOC")->SetAsInteger(0);
    EXPECT_TRUE(t->FieldByName("CARNETDOC")->IsNull());
    EXPECT_TRUE(t->FieldByName("SERIADOC")->IsNull());
    EXPECT_FALSE(card->edSerieDoc->Visible());
    EXPECT_FALSE(card->edNrCertif->ReadOnly());
    // The other session's number is the one lock left on the book.
    EXPECT_EQ(Val("SELECT string_agg(nrdoc::text, ',') FROM doclock WHERE codcarnet = 97051"), urmator)
        << "this session's number is given back";
    // The freed number is offered again before higher ones, so giving it back leaves no gap in the
    // book.
    EXPECT_EQ(Scalar(b, "SELECT (pkg_carnetedoc_getnextnrdoc(NULL, 97051, NULL, NULL)).quelvar_result"), n);
    t->NetCancel();
    b->Close();
    card->Close();
}

// A template loaded into a new certificate whose article and serial the caller fixed keeps them.
TEST_F(CertifCardDb, TemplateKeepsWhatTheCallerFixed)
{
    TQlvDBMasterTable *t = CertifDB->Certif;
    // A value a new certificate would not have by itself, so finding it later proves that the
    // template was read.
    Exec("UPDATE certif SET provenienta = 'UE' WHERE codcertif = 97601");
    Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (97002, 'L-2', 2)");
    t->NetRefresh();
    {
        TDocBackUp b(CertifDB, CertifDB->Tag(), 0, "Sablon_certificat", true);
        // Templates left by an earlier run are removed, so the import below finds just the one
        // saved here.
        std::filesystem::remove_all(b.GetDirectory().toStdString());
        std::filesystem::create_directories(b.GetBackUpDirectory().toStdString());
        b.Mute = true;
        TStringList coll;
        coll.SetText("CERTIF;M0;\nCERTIFC;U0;M1;");
        Mesaj();
        b.SaveToTemplate(&coll, nullptr);
    }
    // The template comes from certificate 97601, with object 1 and serial 97001. The caller fixes
    // object 2 and serial 97002 before the append, so the import has conflicting values to leave
    // alone.
    CertifDB->FCodObiect = 2;
    CertifDB->FCodSerie = 97002;
    t->NetAppend();
    card->Show();
    EXPECT_FALSE(card->lkbArticol->Enabled());
    EXPECT_FALSE(card->lkbSerie->Enabled());
    EXPECT_TRUE(card->lkbPartener->Enabled());
    Mesaj();
    card->ImportdinSABLONClick();
    EXPECT_EQ(t->FieldByName("PROVENIENTA")->AsString(), "UE") << "the template's values came";
    EXPECT_EQ(t->FieldByName("CODOBIECT")->AsLargeInt(), 2);
    EXPECT_EQ(t->FieldByName("CODSERIE")->AsLargeInt(), 97002);
    // The displayed name has to agree with the kept code: object 2 is "Lapte 1L", while the
    // template's own article is "Paine 500g".
    EXPECT_EQ(t->FieldByName("DENOBIECT")->AsString(), "Lapte 1L");
    EXPECT_EQ(card->lkbArticol->Text(), "Lapte 1L");
    EXPECT_EQ(t->FieldByName("CODPART")->AsLargeInt(), 97103) << "an unlocked party comes from the template";
    t->NetCancel();
    card->Close();
}

TEST_F(CertifCardDb, CallerFixedValuesLockTheirControls)
{
    // These are set before Show, which turns them into locks on the matching controls.
    CertifDB->FCodObiect = 1;
    CertifDB->FCodSerie = 97001;
    CertifDB->FCodPart = 97103;
    CertifDB->FTipPart = 2;
    card->Show();
    EXPECT_FALSE(card->lkbArticol->Enabled());
    EXPECT_FALSE(card->lkbSerie->Enabled());
    EXPECT_FALSE(card->lkbPartener->Enabled());
    EXPECT_FALSE(card->ChkTipPart->Enabled()) << "a receipt's party kind of 1 or more";
    card->Close();
    CertifDB->FCodPart = 0;
    CertifDB->FTipPart = 0;
    // Showing the card again works the locks out anew: with party and kind back at 0, both
    // controls are free, though the same card had them locked before.
    card->Show();
    EXPECT_TRUE(card->lkbPartener->Enabled());
    EXPECT_TRUE(card->ChkTipPart->Enabled());
    card->Close();
}
} // namespace
