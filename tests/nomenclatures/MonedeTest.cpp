// Currencies against the sandbox: the save checks of a currency and its rates, the currency card driven
// through the headless driver, the national bank's files served over TLS by a loopback stub, and the
// export and import of a bank's rates.
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NMonedeDB.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/SelPerioada.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/HttpServer.h"
#include "platform/os/Process.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Mask.h"
#include "session/ConstGlobals.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <vector>

// The fixture creates three banks, two currencies and three rates; the tests change them through
// the DBMonede module and its card, then read nmonede1 back as one string with Rate. Open carries
// most tests: it registers a handler, opens the card, runs the test's steps inside it and cancels
// what was left unsaved. Within those steps Banca picks the bank, Curs adds a rate to it and
// Salveaza posts. The download tests point a global address and certificate at a local server, and
// TearDown resets both. Messages collect in shown, which tests clear before the step they check.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

const TQlvDBModuleClass MonedeClass = &TDBMonede::Make;

// A self-signed certificate for 127.0.0.1, made for the test.
struct TestCertificate
{
    QTemporaryDir dir;
    // Both paths are built from dir, which works because members are initialised in the order they
    // are declared. The files go away with this object, so it has to outlive the server that uses
    // them.
    String cert = dir.filePath("cert.pem"), key = dir.filePath("key.pem");
    TestCertificate()
    {
        platform::Process::Run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                                           cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                                           "subjectAltName=IP:127.0.0.1"},
                               60000);
    }
};

// The bank's file of a year: the days given, each with its EUR and HUF rates.
std::string FisierBNR(std::initializer_list<std::pair<const char *, const char *>> zile)
{
    // An empty list gives a well-formed file without any day, which serves for the years that have
    // no rates. HUF is quoted per 100 units, so the multiplier has its own place in the expected
    // results.
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DataSet xmlns=\"http://www.bnr.ro/xsd\">"
                    "<Header><Publisher>Banca</Publisher></Header><Body><OrigCurrency>RON</OrigCurrency>";
    for (const auto &z : zile)
        s += std::string("<Cube date=\"") + z.first + "\"><Rate currency=\"EUR\">" + z.second +
             "</Rate><Rate currency=\"HUF\" multiplier=\"100\">1.2627</Rate></Cube>";
    return s + "</Body></DataSet>";
}

class MonedeTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        // The data path lies in the temporary directory, so files written there disappear with the
        // fixture.
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
        InstallFrameworkHooks();
        // Set after InstallFrameworkHooks, so that this recorder is the message hook left in
        // place.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        conn->ExecSQL("INSERT INTO nbank (codbank, simbol, denumire) VALUES (3, 'BCR', 'Banca Comerciala'), "
                      "(4, 'BRD', 'Banca Dezvoltare'), (5, 'BNR', 'Banca Nationala')");
        conn->ExecSQL("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (10, 'EUR', 'Euro'), "
                      "(11, 'USD', 'Dolar')");
        // A rate's day is stored as a number counted from 1899-12-30, the zero day of TDateTime.
        // 2024-01-03 becomes 45294. Bank 3 gets two days and bank 4 one, on a date that bank 3 has
        // too.
        conn->ExecSQL("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES "
                      "(10, 3, DATE '2024-01-03' - DATE '1899-12-30', 4.97), "
                      "(10, 3, DATE '2024-01-04' - DATE '1899-12-30', 4.98), "
                      "(10, 4, DATE '2024-01-03' - DATE '1899-12-30', 4.99)");
        // The module has to exist before the next two lines, which reach its view through the
        // global DBMonede.
        TQlvDBModule::AllocModule(DBMonede, MonedeClass, conn);
        view.reset(DBMonede->ViewMare->GetView(1));
        // EditOneRecord opens the form made here, which is how Open gets a TFrmMonede on the
        // screen.
        DBMonede->ViewMare->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmMonede(o); });
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
        // The download tests overwrite this global, so its value is kept for TearDown to put back.
        oldAdresa = CursBNR_AdresaBaza;
        oldProgram = ProgramFolder();
    }
    void TearDown() override
    {
        CursBNR_AdresaBaza = oldAdresa;
        CursBNR_CertificateCA = String();
        // The application lets go of the main form before it is deleted.
        Application->SetMainForm(nullptr);
        delete main;
        // The dataset came from a view of DBMonede, so it is freed before the module is released.
        view.reset();
        while (DBMonede)
            TQlvDBModule::ReleaseModule(DBMonede);
        // No test allocates this module directly; the loop releases it if the code under test did,
        // and does nothing when the pointer is null.
        while (DBNBanci)
            TQlvDBModule::ReleaseModule(DBNBanci);
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        delete g_AnLuna;
        g_AnLuna = nullptr;
        DataFixture::TearDown();
    }

    // The card of currency Code, in edit; Answer runs while it is shown, then the card closes.
    void Open(int64_t Code, std::function<void(TFrmMonede &)> Answer)
    {
        bool seen = false;
        // The handler has to be registered before EditOneRecord, which returns after the card has
        // closed. The flag seen proves that the card was really shown.
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmMonede *>(&m);
                ASSERT_NE(f, nullptr);
                Answer(*f);
                // After a refused save, or steps that never save, the currency is still in edit.
                // Cancelling drops those changes and lets the next Open start from the stored
                // rows.
                if (DBMonede->MonedeTable->NetState() != dsNetBrowse)
                    DBMonede->MonedeTable->NetCancel();
                m.SetModalResult(mrOk);
            });
        DBMonede->ViewMare->EditOneRecord(1, nullptr, 0, Code, true, false, nullptr);
        EXPECT_TRUE(seen);
    }
    static void Banca(TFrmMonede &f, int64_t cod)
    {
        ASSERT_TRUE(f.DSBank->DataSet()->Locate("CodBank", Variant(static_cast<long long>(cod))));
        // The card's own handler is called directly, so the rates and CodBankCurent follow the
        // bank just located before the next step runs.
        f.DSBankRecordChanged(f.DSBank);
    }
    void Curs(TFrmMonede &f, const char *zi, double valoare)
    {
        // The button adds a row for the bank currently shown, so Banca has to choose the bank
        // first. The date is given as day.month.year.
        h.Click(f.QlvDBButton1);
        TDataSet *r = DBMonede->Monede1;
        r->FieldByName("Data")->SetAsDateTime(StrToDate(zi));
        r->FieldByName("Valoare")->SetAsFloat(valoare);
        r->Post();
    }
    // Posts the currency; false when the save was refused (the card stays in edit).
    bool Salveaza()
    {
        // A refusal arrives as EAbort and must leave the table in edit, so that the user can
        // correct the data. Any other exception passes through and fails the test.
        try
        {
            DBMonede->MonedeTable->NetPost();
            return true;
        }
        catch (EAbort &)
        {
            EXPECT_NE(DBMonede->MonedeTable->NetState(), dsNetBrowse);
            return false;
        }
    }
    String Rate(int64_t moneda)
    {
        // Gives the saved rates as bank:MM-DD=value, ordered by bank and day, such as
        // "3:01-03=4.97". The day number is turned back into a date, and values are rounded to two
        // decimals, so 4.9750 reads 4.98.
        return Scalar(conn, "SELECT string_agg(codbank || ':' || to_char(DATE '1899-12-30' + zile::int, 'MM-DD') || "
                            "'=' || trim(to_char(valoare, 'FM0.00')), ' ' ORDER BY codbank, zile) FROM nmonede1 "
                            "WHERE codmoneda = " +
                                IntToStr(moneda));
    }
    // Reads the rates of the bank shown from the card's dataset, unsaved ones included, whereas
    // Rate reads the database. A decimal comma is turned into a point, so the expected texts do
    // not depend on the locale. The cursor ends after the last row.
    std::vector<String> RateShown()
    {
        std::vector<String> r;
        TDataSet *m1 = DBMonede->Monede1;
        for (m1->First(); !m1->Eof(); m1->Next())
            r.push_back(FormatDateTime("mm-dd", m1->FieldByName("Data")->AsDateTime()) + "=" +
                        FormatFloat("0.00", m1->FieldByName("Valoare")->AsFloat()).replace(',', '.'));
        return r;
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TDataSet> view;
    TForm *main = nullptr;
    Harness h;
    std::vector<String> shown;
    String oldAdresa, oldProgram;
};

TEST_F(MonedeTest, SymbolAndExistenceLookups)
{
    EXPECT_EQ(GetSimbolMoneda(10), "EUR");
    // An unknown code gives an empty symbol, not an error.
    EXPECT_EQ(GetSimbolMoneda(99), "");
    EXPECT_TRUE(ExistaMoneda(11));
    EXPECT_FALSE(ExistaMoneda(99));
}

TEST_F(MonedeTest, SaveChecksOfTheCurrencyAndOfTheRatesOfEveryBank)
{
    Open(10,
         [&](TFrmMonede &f)
         {
             EXPECT_EQ(DBMonede->MonedeTable->NetState(), dsNetEdit);
             EXPECT_EQ(DBMonede->FormaEditare, &f);
             TQlvDBMasterTable *t = DBMonede->MonedeTable;
             struct Case
             {
                 // A name of blanks counts as empty, and "usd" clashes with the stored USD, so
                 // symbols are compared without regard to case.
                 const char *den, *simbol, *mesaj;
             } cases[] = {{"  ", "EUR", "Introdu denumire moneda !"},
                          {"Euro", "", "Introdu simbol moneda !"},
                          {"Euro", "usd", "Exista deja o moneda cu acelasi simbol in baza de date ..."}};
             for (const Case &c : cases)
             {
                 shown.clear();
                 t->FieldByName("DEN_MONEDA")->SetAsString(c.den);
                 t->FieldByName("SIMBOL")->SetAsString(c.simbol);
                 // The refused currency stays in edit, so the next case simply overwrites the same
                 // two fields.
                 EXPECT_FALSE(Salveaza()) << c.mesaj;
                 ASSERT_EQ(shown.size(), 1u) << c.mesaj;
                 EXPECT_EQ(shown[0], c.mesaj);
             }
             // Valid texts go back in first, so that the refusal below can come from the rates
             // alone.
             t->FieldByName("DEN_MONEDA")->SetAsString("Euro");
             t->FieldByName("SIMBOL")->SetAsString("EUR");

             // A value without a date at the bank not shown refuses the save.
             Banca(f, 4);
             h.Click(f.QlvDBButton1);
             DBMonede->Monede1->FieldByName("Valoare")->SetAsFloat(5.01);
             DBMonede->Monede1->Post();
             Banca(f, 3);
             shown.clear();
             EXPECT_FALSE(Salveaza());
             ASSERT_EQ(shown.size(), 1u);
             EXPECT_EQ(shown[0], "Exista campuri necompletate cu valoarea cursului ...");

             // Made empty, the row goes silently; a date of BCR that BRD also has is no duplicate.
             Banca(f, 4);
             // The row has no date yet, so it is found by its value.
             ASSERT_TRUE(DBMonede->Monede1->Locate("Valoare", Variant(5.01)));
             DBMonede->Monede1->Edit();
             DBMonede->Monede1->FieldByName("Valoare")->Clear();
             DBMonede->Monede1->Post();
             Banca(f, 3);
             Curs(f, "05.01.2024", 4.96);
             shown.clear();
             EXPECT_TRUE(Salveaza());
             // The text after << is evaluated when the check fails, so shown[0] is read just when
             // there is a message.
             EXPECT_TRUE(shown.empty()) << shown[0].toStdString();
         });
    // The emptied row left no trace at bank 4, and the new rate of 5 January is stored under bank
    // 3.
    EXPECT_EQ(Rate(10), "3:01-03=4.97 3:01-04=4.98 3:01-05=4.96 4:01-03=4.99");
}

TEST_F(MonedeTest, TwoRatesOfOneBankOnOneDayPutTheCardOnThem)
{
    Open(10,
         [&](TFrmMonede &f)
         {
             Banca(f, 3);
             // Bank 3 already has 4.98 on this day, so this second row is the duplicate.
             Curs(f, "04.01.2024", 5.10);
             // the user moves on to another bank before saving
             Banca(f, 4);
             EXPECT_EQ(DBMonede->CodBankCurent, 4);
             shown.clear();
             // The check covers banks that are not on the screen. It then moves the card back to
             // the bank and the row at fault, which the lines below confirm.
             EXPECT_FALSE(Salveaza());
             ASSERT_EQ(shown.size(), 1u);
             // Formatted with the same function as the date field is expected to show, so the
             // comparison holds under any date format.
             const String zi = DateToStr(EncodeDate(2024, 1, 4));
             EXPECT_EQ(shown[0], "Exista date duplicate ...##Vezi curs BCR din " + zi);
             EXPECT_EQ(f.DSBank->DataSet()->FieldByName("SIMBOL")->AsString(), "BCR");
             EXPECT_EQ(DBMonede->CodBankCurent, 3);
             EXPECT_EQ(DBMonede->Monede1->FieldByName("Data")->AsString(), zi);

             // A bank without rates: the other format, nothing to export.
             ASSERT_TRUE(DBMonede->Monede1->Locate("Valoare", Variant(5.10)));
             h.Click(f.QlvDBButton2);
             Banca(f, 5);
             EXPECT_TRUE(DBMonede->Monede1->IsEmpty());
             EXPECT_EQ(DBMonede->Monede1->FieldByName("Valoare")->DisplayFormat(), "#,###.00####");
             EXPECT_FALSE(f.btExportCurs->Enabled());
             Banca(f, 3);
             // Going back to a bank with rates has to restore both the display format and the
             // export button, so the two states are checked in both directions.
             EXPECT_EQ(DBMonede->Monede1->FieldByName("Valoare")->DisplayFormat(), "0.00####");
             EXPECT_TRUE(f.btExportCurs->Enabled());
             String why;
             EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/FrmMonede.png", &why))
                 << why.toStdString();
             EXPECT_TRUE(Salveaza());
         });
    // With the added rate removed, the stored rates are the ones the fixture inserted.
    EXPECT_EQ(Rate(10), "3:01-03=4.97 3:01-04=4.98 4:01-03=4.99");
}

TEST_F(MonedeTest, NationalBankFilesOverTlsFromTheFirstYearOnAndTheirTakeOver)
{
    // Declared before the server, and so destroyed after it: the certificate files stay on disk
    // while the server runs.
    TestCertificate tc;
    // Requests may be handled on another thread, so the handler takes this lock before it records
    // anything.
    std::mutex mu;
    std::vector<String> cerute;
    String accept, charset;
    platform::LoopbackHttpServer server(
        [&](const platform::HttpServerRequest &r)
        {
            std::lock_guard<std::mutex> l(mu);
            cerute.push_back(r.Target);
            accept = r.Header("Accept");
            charset = r.Header("Accept-Charset");
            platform::HttpServerResponse a;
            // Just one year has rates. The others get a valid file without days, so the run goes
            // through the whole range without adding rows for them.
            if (r.Target == "/bnr/files/xml/years/nbrfxrates2024.xml")
                a.Body = FisierBNR({{"2024-01-05", "4.9700"}, {"2024-01-08", "4.9750"}});
            else
                a.Body = FisierBNR({});
            return a;
        },
        "127.0.0.1", 0, tc.cert, tc.key);
    // The server is given port 0, so the system picks a free one and the address has to be asked
    // from the server.
    CursBNR_AdresaBaza = server.BaseUrl() + "/bnr/";
    CursBNR_CertificateCA = tc.cert;
    // The start year is set earlier than the first file that may be requested: the run begins at
    // 2005 and not at 2001.
    conn->ExecSQL("UPDATE qlvadmin.cursbnr_stare SET anstart = 2001");
    const int anCurent = YearOf(Date());

    const TSincronizareCurs s = SincronizareCURSBNR(false, true);
    EXPECT_EQ(s.Tip, 1);
    EXPECT_TRUE(s.Reusit);
    // Both end years count. With 2025 as the current year that is 2025 - 2005 + 1 = 21 files.
    ASSERT_EQ(int(cerute.size()), anCurent - 2005 + 1);
    EXPECT_EQ(cerute.front(), "/bnr/files/xml/years/nbrfxrates2005.xml");
    EXPECT_EQ(cerute.back(), "/bnr/files/xml/years/nbrfxrates" + IntToStr(int64_t(anCurent)) + ".xml");
    EXPECT_EQ(s.Pasi, int(cerute.size()) + 1) << "one step a file and one for the firms";
    EXPECT_EQ(accept, "application/json, text/plain, text/xml; q=0.9, text/html;q=0.8,");
    EXPECT_EQ(charset, "UTF-8, *;q=0.8");
    // The central table keeps the publication day and the multiplier as served: HUF stays 1.2627
    // with 100 and is not converted to a rate per unit.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(moneda || to_char(databnr, 'MMDD') || '=' || trim(to_char(curs, "
                           "'FM0.0000')) || 'x' || multiplicator, ' ' ORDER BY databnr, moneda) FROM qlvadmin.cursbnr"),
              "EUR0105=4.9700x1 HUF0105=1.2627x100 EUR0108=4.9750x1 HUF0108=1.2627x100");
    // A completed run leaves the marker at 0; the test of a failed download finds it at 1.
    EXPECT_EQ(Scalar(conn, "SELECT inlucru FROM qlvadmin.cursbnr_stare"), "0");
    // copied into the firm under its bank "BNR", each from the day after its publication
    EXPECT_EQ(Rate(10), "3:01-03=4.97 3:01-04=4.98 4:01-03=4.99 5:01-06=4.97 5:01-09=4.98");

    // The card takes the rates over for the bank shown from the start date on, overwriting without asking.
    cerute.clear();
    Open(10,
         [&](TFrmMonede &f)
         {
             Banca(f, 3);
             // A rate typed by hand on a day the central table also covers; the take-over has to
             // replace 1.00 with 4.97.
             Curs(f, "06.01.2024", 1.00);
             f.Buffer->Edit();
             // The start date bounds what is taken over: the rates of 6 and 9 January come in,
             // while those of the 3rd and 4th stay as they were.
             f.Buffer->FieldByName("DataStart")->SetAsDateTime(EncodeDate(2024, 1, 6));
             f.Buffer->Post();
             shown.clear();
             h.Click(f.btImportBNR);
             EXPECT_TRUE(shown.empty());
             EXPECT_TRUE(f.GridCurs->Enabled());
             // Checked before the save, so these are the card's rows; Rate below confirms that
             // they reached the database.
             EXPECT_EQ(RateShown(), (std::vector<String>{"01-03=4.97", "01-04=4.98", "01-06=4.97", "01-09=4.98"}));
             EXPECT_TRUE(Salveaza());
         });
    EXPECT_FALSE(cerute.empty()) << "the card refreshed the central table first";
    EXPECT_EQ(Rate(10), "3:01-03=4.97 3:01-04=4.98 3:01-06=4.97 3:01-09=4.98 4:01-03=4.99 5:01-06=4.97 5:01-09=4.98");
}

TEST_F(MonedeTest, AFileTheBankDoesNotServeStopsTheRunUnclosed)
{
    TestCertificate tc;
    int cereri = 0;
    platform::LoopbackHttpServer server(
        [&](const platform::HttpServerRequest &)
        {
            platform::HttpServerResponse a;
            // The file of 2005 arrives and the second request, for 2006, is answered with 404.
            if (++cereri == 2)
            {
                a.StatusCode = 404;
                a.Reason = "Not Found";
            }
            else
                a.Body = FisierBNR({{"2006-03-01", "3.5000"}});
            return a;
        },
        "127.0.0.1", 0, tc.cert, tc.key);
    CursBNR_AdresaBaza = server.BaseUrl() + "/";
    CursBNR_CertificateCA = tc.cert;
    conn->ExecSQL("UPDATE qlvadmin.cursbnr_stare SET anstart = 2001");

    const TSincronizareCurs s = SincronizareCURSBNR(true, false);
    EXPECT_FALSE(s.Reusit);
    EXPECT_EQ(cereri, 2) << "the files after the failed one are skipped";
    // The count equals the number of files, without the extra step for the firms seen in the
    // complete run above.
    EXPECT_EQ(s.Pasi, int(s.Fisiere.size())) << "skipped files still advance the progress";
    ASSERT_EQ(shown.size(), 1u);
    // An HTTP error status is reported to the user as a message, and the function returns normally
    // with Reusit false.
    EXPECT_EQ(shown[0], "``Eroare la descarcare XML : ##404 Not Found");
    EXPECT_EQ(Scalar(conn, "SELECT inlucru FROM qlvadmin.cursbnr_stare"), "1") << "the update is not closed";
    // The EUR and HUF rows of the first file remain, so rates stored before the failure are not
    // rolled back.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM qlvadmin.cursbnr"), "2");

    // Without a trusted certificate nothing is fetched: the error goes to the caller.
    CursBNR_CertificateCA = String();
    // The certificate check fails before any response exists. Unlike the 404, this leaves the
    // function as an exception that the caller has to handle.
    EXPECT_THROW(SincronizareCURSBNR(true, false), platform::EHttpError);
}

TEST_F(MonedeTest, RateFileNamesGetExactlyOneExtension)
{
    // The ending is recognised without regard to case and rewritten in lower case, so a.SCV
    // becomes a.scv. A doubled ending is left as it is, and a different one such as .txt is kept
    // and followed by .scv.
    struct Case
    {
        const char *ales, *scris;
    } cases[] = {{"/t/CursExp", "/t/CursExp.scv"}, {"/t/a.scv", "/t/a.scv"}, {"/t/a.SCV", "/t/a.scv"},
                 {"/t/a.scv.scv", "/t/a.scv.scv"}, {"/t/a.txt", "/t/a.txt.scv"}};
    for (const Case &c : cases)
        EXPECT_EQ(NumeFisierCurs(c.ales), c.scris) << c.ales;
}

TEST_F(MonedeTest, ExportAndImportOfABanksRatesWithTheOverwriteQuestion)
{
    const String fisier = dir.path() + "/cursuri.scv";
    Open(10,
         [&](TFrmMonede &f)
         {
             Banca(f, 3);
             // export: the proposed period is the bank's first and last rate; the name already ends in ".scv"
             h.ExpectModal(
                 [&](TCustomForm &m)
                 {
                     // The cast to a reference throws when another window opens, so an unexpected
                     // dialog cannot be answered by mistake.
                     auto &d = dynamic_cast<TSelPerioadaFrm &>(m);
                     EXPECT_EQ(d.dInceput->Text(), DateToStr(EncodeDate(2024, 1, 3)));
                     EXPECT_EQ(d.dSfarsit->Text(), DateToStr(EncodeDate(2024, 1, 4)));
                     h.Click(d.btOK);
                 });
             h.ExpectCommonDialog(
                 [&](TCommonDialog &d)
                 {
                     auto &s = dynamic_cast<TSaveDialog &>(d);
                     EXPECT_EQ(s.FileName(), "CursExp");
                     EXPECT_EQ(s.Filter(), "scv files (*.scv)|*.scv");
                     // The chosen name carries the ending already, which lets the last check of
                     // this block detect a second ".scv" being added.
                     s.SetFileName(fisier);
                     return true;
                 });
             shown.clear();
             // The click returns after both dialogs have closed, so their handlers are registered
             // above, in any case before this line.
             h.Click(f.btExportCurs);
             ASSERT_EQ(shown.size(), 1u);
             EXPECT_EQ(shown[0], "Date exportate cu succes");
             EXPECT_TRUE(FileExists(fisier));
             EXPECT_FALSE(FileExists(fisier + ".scv"));
         });

    // A file of four days into BRD, which has a rate on the 3rd: the period leaves the 5th out.
    {
        TMemTable t;
        t.FieldDefs().Add("CodMoneda1", ftInteger);
        t.FieldDefs().Add("CodMoneda", ftInteger);
        t.FieldDefs().Add("CodBanca", ftInteger);
        t.FieldDefs().Add("Data", ftDateTime);
        t.FieldDefs().Add("Valoare", ftFMTBcd);
        t.CreateDataSet();
        const struct
        {
            int zi;
            const char *v;
        } zile[] = {{2, "4.91"}, {3, "4.93"}, {4, "4.94"}, {5, "4.95"}};
        // The currency 77 does not exist in the fixture and bank 3 is not the target, so rows
        // stored under the file's own codes would show up in the final comparison. The values are
        // made from text, which keeps them exact decimals.
        for (const auto &z : zile)
            t.AppendRecord({Variant(1), Variant(77), Variant(3), Variant(EncodeDate(2024, 1, z.zi)),
                            Variant(TBcd::FromText(z.v))});
        // Written to the same path as the export above, so the imports below read these four days.
        SalveazaFisierCurs(t, fisier);
    }
    Open(10,
         [&](TFrmMonede &f)
         {
             Banca(f, 4);
             h.ExpectCommonDialog(
                 [&](TCommonDialog &d)
                 {
                     dynamic_cast<TOpenDialog &>(d).SetFileName(fisier);
                     return true;
                 });
             h.ExpectModal(
                 [&](TCustomForm &m)
                 {
                     auto &d = dynamic_cast<TSelPerioadaFrm &>(m);
                     // The proposed period runs from the first to the last day in the file, not
                     // over the days the bank already has.
                     EXPECT_EQ(d.dInceput->Text(), DateToStr(EncodeDate(2024, 1, 2)));
                     EXPECT_EQ(d.dSfarsit->Text(), DateToStr(EncodeDate(2024, 1, 5)));
                     d.dSfarsit->SetText(DateToStr(EncodeDate(2024, 1, 4)));
                     h.Click(d.btOK);
                 });
             // Answers the overwrite question raised by 3 January, where bank 4 already has 4.99.
             // Yes lets the file's 4.93 replace it.
             h.ExpectModalResult("TMessageForm", mrYes);
             h.Click(f.btImportCurs);
             EXPECT_EQ(RateShown(), (std::vector<String>{"01-02=4.91", "01-03=4.93", "01-04=4.94"}));
             EXPECT_TRUE(Salveaza());
         });
    // the file's currency and bank are not used: BRD's rates of currency 10
    EXPECT_EQ(Rate(10), "3:01-03=4.97 3:01-04=4.98 4:01-02=4.91 4:01-03=4.93 4:01-04=4.94");

    // Cancel at the question stops the import; a missing file is refused.
    Open(10,
         [&](TFrmMonede &f)
         {
             Banca(f, 3);
             h.ExpectCommonDialog([&](TCommonDialog &d)
                                  {
                                      dynamic_cast<TOpenDialog &>(d).SetFileName(fisier);
                                      return true;
                                  });
             // The proposed period, 2 to 5 January, is accepted unchanged this time.
             h.ExpectModal([&](TCustomForm &m) { h.Click(dynamic_cast<TSelPerioadaFrm &>(m).btOK); });
             h.ExpectModalResult("TMessageForm", mrCancel);
             h.Click(f.btImportCurs);
             // The 2nd was new and went in before the question came up at the 3rd. Cancel stops
             // there: the row already added stays in the card, 4.97 and 4.98 are kept, and the 5th
             // is never reached. Nothing is saved, so Open discards the added row.
             EXPECT_EQ(RateShown(), (std::vector<String>{"01-02=4.91", "01-03=4.97", "01-04=4.98"}));
             h.ExpectCommonDialog([&](TCommonDialog &d)
                                  {
                                      // No handler for the period window is registered here,
                                      // because a file that does not exist is refused before a
                                      // period is asked for.
                                      dynamic_cast<TOpenDialog &>(d).SetFileName(fisier + ".lipsa");
                                      return true;
                                  });
             shown.clear();
             h.Click(f.btImportCurs);
             ASSERT_EQ(shown.size(), 1u);
             EXPECT_EQ(shown[0], "Fisier de import inexistent ...");
         });
}
} // namespace
