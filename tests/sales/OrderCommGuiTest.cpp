// The order window's e-mails and Word export over the sandbox, offscreen: a car-service order's goods lines mailed
// per location through a local SMTP server and recorded as sent; the lines' partners and locations filled; the
// supplier order's tags, values and a template filled into a new document.
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/support/SmtpTestServer.h"
#include "tests/tools/DocTestsFixture.h"

#include "sales/orders/CmdToWord.h"
#include "sales/orders/MailuriDoc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "printing/eMailFrm.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Smtp.h"
#include "platform/os/Zip.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

// Two fixtures seed a sandbox database through SQL, then drive the real windows and compare what
// they send, show or write. In the mail tests Linii must insert the order's lines before Fereastra
// opens the window; Atribuie then gives rows a partner and location, AsteaptaMail queues the
// handling of a modal form, and bSendClick runs into it. In the document tests Comanda inserts an
// order, TECmdToWord is built on its id, and Etichete yields tag and value pairs to look up. One
// suite without a fixture feeds XML text straight to the static tag replacement. Window hooks such
// as ArataListaSedii and DeschideDocument are replaced by lambdas, so that no list or document
// needs a user.
FORMS_TEST_ENVIRONMENT;

// GoogleTest finds this overload through argument-dependent lookup, so it has to stay in the
// global namespace, where QString lives. Without it a failed comparison would not print the string
// as readable quoted text.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using doctests::Shown;
using testsupport::SmtpServerOptions;
using testsupport::SmtpTestServer;
using testsupport::TestCertificates;

namespace
{
constexpr int64_t Cmd = 991001;

// A partners or locations view row: its code first, then the named columns.
std::unique_ptr<TMemTable> Rand(const char *Cheie, int64_t Cod,
                                std::initializer_list<std::pair<const char *, String>> Alte)
{
    // The column definitions must all be in place before CreateDataSet builds the table from them.
    // The code is added first, which is why it can be set as Fields(0) below. The caller owns the
    // table and must keep it alive while a window reads it.
    auto t = std::make_unique<TMemTable>(nullptr);
    t->FieldDefs().Add(Cheie, ftLargeint, 0);
    for (const auto &[n, v] : Alte)
        t->FieldDefs().Add(n, ftString, 100);
    t->CreateDataSet();
    t->Append();
    t->Fields(0)->SetAsLargeInt(Cod);
    for (const auto &[n, v] : Alte)
        t->FieldByName(n)->SetAsString(v);
    // The one posted row is the record that the window reads as the user's pick.
    t->Post();
    return t;
}

// Each test gets its own mail server, temporary folder and order number 17 without lines; the test
// adds the lines it needs. The certificates are shared by the whole suite.
class OrderMail : public doctests::DocTests
{
protected:
    // Made once for the suite rather than per test; SetUp both trusts their CA and hands them to
    // the new server.
    static void SetUpTestSuite() { certs_ = new TestCertificates(); }
    static void TearDownTestSuite()
    {
        delete certs_;
        certs_ = nullptr;
    }
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        platform::SetProgramFolder(dir.path() + "/");
        // The session's firm name ends up in the mail subject, which the tests compare in full.
        a->VS.SysNumeFirma = "Service Auto SRL";
        Constant(99401, "EDelay", "0");
        // The client has to trust the test CA, or the TLS handshake with the local server would
        // fail. The list is static and outlives the fixture, so TearDown clears it.
        platform::TSmtpClient::ExtraCaCertificates = {certs_->CA()};
        SmtpServerOptions o;
        // Implicit TLS starts the handshake on connecting, without a STARTTLS command; it goes
        // with the value 1 written to usetls below.
        o.Tls = "implicit";
        server = std::make_unique<SmtpTestServer>(*certs_, o);
        // Copies user 1's mail account for server 1 into a row with codserver 0 that points at
        // localhost. The server must already be running, because its port is known only then. If
        // user 1 had no such row, the SELECT would yield nothing and no account would be added.
        Superuser("INSERT INTO qlvadmin.usermail (coduser, codserver, codfirma, username, parola, fromaddress, "
                  "semnatura, port, servermail, domain, authtype, usetls) SELECT coduser, 0, codfirma, username, "
                  "parola, fromaddress, semnatura, " +
                  IntToStr(server->Port()) +
                  ", 'localhost', domain, authtype, 1 FROM qlvadmin.usermail WHERE coduser = 1 AND codserver = 1");
        // The three article kinds cover both sides of the goods filter: '0' and NULL are listed in
        // the mail window, '1' is a service and is not.
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (99101, 'Filtre', '0'), (99102, "
             "'Manopera', '1'), (99103, 'Ulei', NULL)");
        // Objects 99101 and 99104 belong to the same goods article but have their own names and
        // external codes, so a mixed-up line shows in the mail text.
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern) VALUES (99101, 99101, 'Filtru ulei', "
             "'FU1'), (99102, 99102, 'Manopera', 'M1'), (99103, 99103, 'Ulei 5W30', 'U5'), (99104, 99101, 'Filtru "
             "aer', 'FA1')");
        Exec("INSERT INTO npart (codpart, den_part) VALUES (99201, 'Piese Alfa'), (99202, 'Piese Beta'), (99203, "
             "'Piese Gama'), (99204, 'Piese Delta')");
        // The first three partners have one location each, while 99204 has two. That difference
        // decides whether the window takes the location by itself or asks for it.
        Exec("INSERT INTO nagenda (codagenda, tip, sediusocial, codpart, obs, email) VALUES (99301, 0, 1, 99201, 'Alfa "
             "Centru', "
             "'alfa@exemplu.ro'), (99302, 0, 1, 99202, 'Beta Nord', 'beta@exemplu.ro'), (99303, 0, 1, 99203, 'Gama "
             "Sud', "
             "'gama@exemplu.ro'), (99304, 0, 1, 99204, 'Delta Est', 'delta@exemplu.ro'), (99305, 0, 1, 99204, 'Delta "
             "Vest', "
             "'delta2@exemplu.ro')");
        // Number and date come back in the subject as 17_15.01.2024. The document type 92 must
        // match the one Fereastra passes to the window.
        Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, prefixdoc, datadoc, an, luna) VALUES (" + IntToStr(Cmd) +
             ", 92, 17, 'SA', DATE '2024-01-15', 2024, 1)");
    }
    // The pending count catches a mail form or message box that a test expected but that never
    // opened: three queued forms with two shown leave 1 and fail the test.
    void TearDown() override
    {
        server.reset();
        platform::TSmtpClient::ExtraCaCertificates.clear();
        EXPECT_EQ(h.PendingExpectations(), 0);
        DocTests::TearDown();
    }
    // Lines of the order (object, quantity; unit 1 unless given), numbered from 1 by their index.
    void Linii(std::initializer_list<std::pair<int64_t, double>> L, int64_t Um = 1)
    {
        // Numbering restarts at 1 on each call, so a second call for the same order needs the
        // earlier lines deleted first, or the ids would repeat.
        int i = 0;
        for (const auto &[o, q] : L)
        {
            ++i;
            Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, umsec, termen) "
                 "VALUES (" +
                 IntToStr(Cmd * 10 + i) + ", " + IntToStr(Cmd) + ", " + IntToStr(i) + ", " + IntToStr(o) + ", " +
                 String::number(q) + ", " + IntToStr(Um) + ", DATE '2024-01-20')");
        }
    }
    // The dataset reads the order's lines when it opens, so lines inserted later appear only after
    // it is closed and opened again. Messages are processed here so that the window has settled
    // before a test reads or grabs it.
    std::unique_ptr<TMailuriDocFrm> Fereastra()
    {
        auto f = std::make_unique<TMailuriDocFrm>(Cmd, 92);
        f->Show();
        h.ProcessMessages();
        return f;
    }
    // The current row assigned to a location, as the location column's button does.
    void Atribuie(TMailuriDocFrm *f, int Rand1, int64_t Part, const String &Den, int64_t Sediu)
    {
        // Rand1 counts from 1, so row 1 moves by 0 and row 3 by 2 from the first record.
        TDataSet *d = f->MailuriDoc;
        d->First();
        d->MoveBy(Rand1 - 1);
        // The two pickers borrow this method's parameters and locals, so they must be set anew
        // before a later edit click.
        auto p = Rand("CodPart", Part, {{"Den_Part", Den}});
        f->AlegePartener = [&p](int64_t) { return p.get(); };
        // Searches the window's own location list, so a location that the partner does not have
        // comes back as null, which means nothing chosen. The argument matters for a partner with
        // several, such as 99204 with 99304 and 99305.
        f->AlegeLocatie = [&](int64_t) -> TDataSet *
        {
            TDataSet *v = f->DCLocatii->DataSet();
            return v->Locate("CodAgenda", Variant(Sediu), {}) ? v : nullptr;
        };
        // The click handler receives just the grid, so the column has to be named beforehand
        // through the selected field.
        f->gMailuri->SetSelectedField(d->FieldByName("Den_Part"));
        f->gMailuriEditButtonClick(f->gMailuri);
        // Seeks the row again, whatever the click did to the cursor. The fill test relies on this:
        // it starts from the row that was assigned last.
        d->First();
        d->MoveBy(Rand1 - 1);
    }
    // Every mail form shown is sent to the local server as it stands; its body and subject kept.
    struct Trimis
    {
        String subiect, corp;
        // Rows attached to the form when it was shown, or -1 if the form had no such dataset,
        // which keeps that case apart from an empty one.
        int docs = 0;
    };
    // One call covers one form, so a test calls it as often as it expects forms, and before the
    // click that opens them, since a modal form returns control only once it is closed. The vector
    // is held by reference and must outlive the send.
    void AsteaptaMail(std::vector<Trimis> &t)
    {
        h.ExpectModal(
            [&](TCustomForm &w)
            {
                // The assertion leaves just this handler, not the test, when another kind of form
                // turns up.
                auto *m = dynamic_cast<TFrmMail *>(&w);
                ASSERT_NE(m, nullptr) << w.ClassName().toStdString();
                // Text and row count are taken before the click, while the form still holds what
                // it was opened with.
                t.push_back({m->edSubiect->Text(), m->MailTxt, m->MailuriDocs ? m->MailuriDocs->RecordCount() : -1});
                h.Click(m->bMail);
                // A send that did not end in mrOk leaves the form open, so the second button is
                // pressed to get out of the modal loop.
                if (m->ModalResult() != mrOk)
                    h.Click(m->QlvTouchButton1);
            });
    }
    // Moves the window's own cursor and leaves it on the row read. A test that depends on the
    // current row has to position it again afterwards.
    String Col(TMailuriDocFrm *f, int Rand1, const char *Camp)
    {
        TDataSet *d = f->MailuriDoc;
        d->First();
        d->MoveBy(Rand1 - 1);
        return d->FieldByName(Camp)->AsString();
    }

    static TestCertificates *certs_;
    QTemporaryDir dir;
    std::unique_ptr<SmtpTestServer> server;
};
TestCertificates *OrderMail::certs_ = nullptr;

TEST_F(OrderMail, OnlyGoodsLinesWithAKnownUnitAreListedUnsent)
{
    Linii({{99101, 2}, {99102, 1}, {99103, 4}});
    // Object 99104 is goods, so the unknown unit is the sole reason for this line to be dropped.
    // Its id ends in 9 to stay clear of the three lines above: four lines go in and two are
    // listed.
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, umsec) VALUES (" +
         IntToStr(Cmd * 10 + 9) + ", " + IntToStr(Cmd) + ", 9, 99104, 1, 987654)");
    auto f = Fereastra();
    EXPECT_EQ(f->Caption(), "Info mailuri");
    TDataSet *d = f->MailuriDoc;
    ASSERT_EQ(d->RecordCount(), 2) << "the service line and the line whose unit is unknown are left out";
    EXPECT_EQ(Col(f.get(), 1, "Denumire"), "Filtru ulei");
    EXPECT_EQ(Col(f.get(), 2, "Denumire"), "Ulei 5W30") << "an empty article kind counts as goods";
    EXPECT_EQ(Col(f.get(), 1, "Mail"), "-");
    EXPECT_EQ(d->FieldByName("Termen")->EditMask(), "99/99/9999");
    // No form is expected here, so the click has to end without opening the mail form.
    f->bSendClick(f->bSend);
    EXPECT_EQ(server->Count(), 0) << "no row has a location";
}

TEST_F(OrderMail, TheWindowShowsTheLinesWithTheirMailState)
{
    Linii({{99101, 2}, {99103, 4}});
    auto f = Fereastra();
    // One row is assigned and the other left bare, so the picture holds a filled and an empty
    // partner and location.
    Atribuie(f.get(), 1, 99201, "Piese Alfa", 99301);
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/order_mail_info.png", &why))
        << why.toStdString();
}

TEST_F(OrderMail, TwoUnsentLinesOfOneLocationGoInOneMessageAndReadBackSent)
{
    Linii({{99101, 2}, {99103, 4}});
    auto f = Fereastra();
    Atribuie(f.get(), 1, 99201, "Piese Alfa", 99301);
    EXPECT_EQ(Col(f.get(), 1, "Obs"), "Alfa Centru") << "a partner with one location takes it at once";
    EXPECT_EQ(Col(f.get(), 1, "Adresa"), "alfa@exemplu.ro");
    // The same location as row 1, which is what puts both lines into one message.
    Atribuie(f.get(), 2, 99201, "Piese Alfa", 99301);
    std::vector<Trimis> t;
    AsteaptaMail(t);
    f->bSendClick(f->bSend);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(doctests::Occurrences(t[0].corp, "Articol: "), 2);
    // Each line's text ends in a carriage return, also the last, and a whole quantity is written
    // without decimals.
    EXPECT_EQ(t[0].corp, "Articol: Filtru ulei Cantitate: 2 Cod extern: FU1\rArticol: Ulei 5W30 Cantitate: 4 Cod "
                         "extern: U5\r");
    EXPECT_EQ(t[0].subiect, "17_15.01.2024_Service Auto SRL_Piese Alfa");
    ASSERT_EQ(server->Count(), 1);
    EXPECT_EQ(server->Parsed(1)["To"].toString(), "alfa@exemplu.ro");
    // One message leaves two link records, one per line, and these are what make the rows read as
    // sent.
    EXPECT_EQ(Val("SELECT count(*) FROM mailuridocs WHERE coddoc = " + IntToStr(Cmd) +
                  " AND tipdoc = 92 AND codagenda = 99301"),
              "2");
    EXPECT_EQ(Col(f.get(), 1, "Mail"), "Trimis");
    EXPECT_EQ(Col(f.get(), 2, "Mail"), "Trimis");
    // everything sent: the button sends nothing
    f->bSendClick(f->bSend);
    // No form was queued for the second click; with both lines linked there is nothing unsent, and
    // the count stays at 1.
    EXPECT_EQ(server->Count(), 1);
}

TEST_F(OrderMail, ANewLineForALocationAlreadyMailedSendsBothAndRecordsBothAgain)
{
    Linii({{99101, 2}});
    auto f = Fereastra();
    Atribuie(f.get(), 1, 99201, "Piese Alfa", 99301);
    std::vector<Trimis> t;
    AsteaptaMail(t);
    f->bSendClick(f->bSend);
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, umsec) VALUES (" +
         IntToStr(Cmd * 10 + 5) + ", " + IntToStr(Cmd) + ", 5, 99103, 4, 1)");
    // Reopening rereads the order, which brings in the new line as row 2.
    f->MailuriDoc->Close();
    f->MailuriDoc->Open();
    ASSERT_EQ(f->MailuriDoc->RecordCount(), 2);
    Atribuie(f.get(), 2, 99201, "Piese Alfa", 99301);
    AsteaptaMail(t);
    f->bSendClick(f->bSend);
    ASSERT_EQ(t.size(), 2u);
    // One unsent line is enough for the whole location to be mailed again, so the line already
    // sent is in the text too.
    EXPECT_EQ(t[1].corp, "Articol: Filtru ulei Cantitate: 2 Cod extern: FU1\rArticol: Ulei 5W30 Cantitate: 4 Cod "
                         "extern: U5\r");
    EXPECT_EQ(Val("SELECT count(*) FROM mailuridocs WHERE coddoc1 = " + IntToStr(Cmd * 10 + 1)), "2");
    EXPECT_EQ(f->MailuriDoc->RecordCount(), 3) << "a line mailed twice is listed once per link";
}

TEST_F(OrderMail, AllLocationsOpenTheMailFormOncePerLocationWithItsOwnLines)
{
    Linii({{99101, 1}, {99103, 2}, {99104, 3}});
    auto f = Fereastra();
    Atribuie(f.get(), 1, 99201, "Piese Alfa", 99301);
    Atribuie(f.get(), 2, 99202, "Piese Beta", 99302);
    Atribuie(f.get(), 3, 99203, "Piese Gama", 99303);
    int randuri = 0;
    std::vector<String> articole;
    // Takes the place of the list dialog and returns the index picked. Item 0 is Toate, meaning
    // all locations, so returning 0 sends one message for each of the three.
    f->ArataListaSedii = [&](TQlvListDlg &l)
    {
        randuri = l.VisibleItems();
        for (int i = 0; i < l.Count(); ++i)
            articole.push_back(l.GetItem(i)->Display);
        return 0;
    };
    std::vector<Trimis> t;
    // Three locations open three forms one after another, and each needs its own queued handler.
    AsteaptaMail(t);
    AsteaptaMail(t);
    AsteaptaMail(t);
    f->bSendClick(f->bSend);
    EXPECT_EQ(articole, (std::vector<String>{"Toate", "Piese Alfa - Alfa Centru", "Piese Beta - Beta Nord",
                                             "Piese Gama - Gama Sud"}));
    EXPECT_EQ(randuri, 5) << "four items show one row more";
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].corp, "Articol: Filtru ulei Cantitate: 1 Cod extern: FU1\r");
    EXPECT_EQ(t[2].corp, "Articol: Filtru aer Cantitate: 3 Cod extern: FA1\r");
    // The form carries just its own location's line, not the three of the order.
    EXPECT_EQ(t[1].docs, 1);
    EXPECT_EQ(server->Count(), 3);
}

TEST_F(OrderMail, APickListShowsOneRowMoreUpToFiveItemsThenFive)
{
    struct Caz
    {
        // The list holds Toate besides the locations. Four locations make five items and show 5 +
        // 1 = 6 rows; five make six items, and the height is then held at 5 rows.
        int sedii, randuri;
    };
    for (const Caz c : {Caz{4, 6}, Caz{5, 5}})
    {
        // Both rounds use the same order, and Linii would otherwise repeat the ids of the first
        // round.
        Exec("DELETE FROM comanda1 WHERE codcomanda = " + IntToStr(Cmd));
        // Five lines in both rounds; with four locations the fifth line simply stays unassigned
        // and adds nothing to the list.
        Linii({{99101, 1}, {99103, 1}, {99104, 1}, {99101, 1}, {99103, 1}});
        auto f = Fereastra();
        // The last two entries share partner 99204 but differ in location, so the fifth item
        // appears only if the list counts locations and not partners.
        const std::pair<int64_t, int64_t> s[] = {
            {99201, 99301}, {99202, 99302}, {99203, 99303}, {99204, 99304}, {99204, 99305}};
        for (int i = 0; i < c.sedii; ++i)
            Atribuie(f.get(), i + 1, s[i].first, "P", s[i].second);
        int randuri = 0;
        f->ArataListaSedii = [&](TQlvListDlg &l)
        {
            randuri = l.VisibleItems();
            // A negative index stands for a cancelled list.
            return -1;
        };
        f->bSendClick(f->bSend);
        EXPECT_EQ(randuri, c.randuri) << c.sedii << " locations";
        EXPECT_EQ(server->Count(), 0) << "a cancelled list sends nothing";
    }
}

TEST_F(OrderMail, FillingThePartnerFromRowThreeLeavesTheRowsBeforeItAndTakesAnOnlyLocation)
{
    Linii({{99101, 1}, {99103, 1}, {99104, 1}, {99101, 2}});
    auto f = Fereastra();
    // Leaves the cursor on row 3, which gives the fill both its value and its starting point.
    Atribuie(f.get(), 3, 99201, "Piese Alfa", 99301);
    // Queued before the click, because the title button's handler asks its question in a modal box
    // and waits for the answer.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &d = dynamic_cast<TMessageForm &>(form);
            EXPECT_EQ(d.MsgLAbel->Caption(), Shown("Completez restul inregistrarilor cu valoarea curenta ?``"));
            h.Click(d.BtnDa);
        });
    f->gMailuriColumns4TitleButtonClick(nullptr);
    EXPECT_EQ(Col(f.get(), 1, "Den_Part"), "");
    EXPECT_EQ(Col(f.get(), 2, "Den_Part"), "");
    EXPECT_EQ(Col(f.get(), 4, "Den_Part"), "Piese Alfa");
    EXPECT_EQ(Col(f.get(), 4, "Adresa"), "alfa@exemplu.ro") << "the partner's only location is taken";
    // a No changes nothing
    f->MailuriDoc->First();
    h.ExpectModal([&](TCustomForm &form) { h.Click(dynamic_cast<TMessageForm &>(form).BtnNu); });
    f->gMailuriColumns4TitleButtonClick(nullptr);
    EXPECT_EQ(Col(f.get(), 2, "Den_Part"), "");
}

TEST_F(OrderMail, APartnerWithoutTheRowsLocationClearsLocationAndAddress)
{
    Linii({{99101, 1}});
    auto f = Fereastra();
    Atribuie(f.get(), 1, 99201, "Piese Alfa", 99301);
    // the row now gets a partner whose locations do not hold 99301; it has two, none chosen
    auto p = Rand("CodPart", 99204, {{"Den_Part", "Piese Delta"}});
    // The picked row lives in the test body, so it is still there for the click below.
    f->AlegePartener = [&p](int64_t) { return p.get(); };
    int oferite = 0;
    // Returning null gives up the choice; the counter shows whether the list was offered at all.
    f->AlegeLocatie = [&](int64_t) -> TDataSet *
    {
        ++oferite;
        return nullptr;
    };
    f->gMailuri->SetSelectedField(f->MailuriDoc->FieldByName("Den_Part"));
    f->gMailuriEditButtonClick(f->gMailuri);
    // The new partner is kept although no location was chosen. The old location 99301 belongs to
    // another partner, so its code drops to 0 and its address is emptied rather than left beside
    // the wrong name.
    EXPECT_EQ(Col(f.get(), 1, "Den_Part"), "Piese Delta");
    EXPECT_EQ(Col(f.get(), 1, "CodAgenda"), "0");
    EXPECT_EQ(Col(f.get(), 1, "Adresa"), "");
    EXPECT_EQ(oferite, 1) << "two locations are offered";
}

// ---- the order into a text document

class OrderWord : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        // These session values must win over the order's subunit, which is given a different name
        // below so that the two can be told apart.
        a->VS.SysNumeFirma = "Firma Sesiunii SRL";
        a->VS.SysCodFiscal = "RO123";
        a->VS.SysTelefon1 = "0211";
        a->VS.SysTelefon2 = "0722";
        // The insert tolerates a subunit with this key that is already there.
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (99501, 'Punct de lucru') ON CONFLICT DO "
             "NOTHING");
        // One natural person and one company, because the partner tags take their values from
        // different tables for the two.
        Exec("INSERT INTO npart (codpart, den_part, persoanafizica) VALUES (99601, 'Popescu Ion', 1), (99602, "
             "'Furnizor SRL', 0)");
        Exec("INSERT INTO nparttr (codparttr, codpart, delegat, cnp, doc, seriedoc, nrdoc, datadoc, eliberat, "
             "implicit) VALUES (99701, 99601, 'Popescu Ion', '1800101', 'CI', 'RX', '123456', DATE '2020-05-06', "
             "'SPCLEP', 1)");
        // The second contact belongs to the natural person, and its name must not reach the tags.
        Exec("INSERT INTO nperscontact (codpersc, codpart, nume, prenume, functie) VALUES (99801, 99602, 'Ionescu', "
             "'Ana', 'Achizitii'), (99802, 99601, 'Alt', 'Contact', 'Sef')");
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (99901, 'Tabla', '0')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codintern, codextern) VALUES (99901, 99901, 'Tabla "
             "zincata', 'TZ', 'EXT-TZ'), (99902, 99901, 'Tabla neagra', 'TN', 'EXT-TN')");
    }
    // A supplier order with its lines (object, accepted quantity, unit price).
    int64_t Comanda(int64_t Part, int64_t Persc, std::initializer_list<std::tuple<int64_t, double, double>> L)
    {
        // The counter belongs to the fixture object, which GoogleTest creates anew for each test,
        // so a test's first order is 992001.
        const int64_t cod = ++cod_;
        Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, seriadoc, datadoc, an, luna, subunitatea, partener, "
             "codpersc, obs) VALUES (" +
             IntToStr(cod) + ", 8, 42, 'CF', DATE '2024-01-15', 2024, 1, 99501, " + IntToStr(Part) + ", " +
             IntToStr(Persc) + ", 'Urgent')");
        int i = 0;
        // One quantity fills both the accepted and the ordered column. Numbers go into the SQL
        // with a decimal point, even though the session shows a decimal comma.
        for (const auto &[o, q, p] : L)
            Exec(
                "INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, cantcomandat, pu, "
                "paritate, umsec) VALUES (" +
                IntToStr(cod * 10 + (3 - i)) + ", " + IntToStr(cod) + ", " + IntToStr(++i) + ", " + IntToStr(o) + ", " +
                String::number(q) + ", " + String::number(q) + ", " + String::number(p) + ", 1, 1)");
        return cod;
    }
    // Compares the tag exactly, case included, and returns the first match. The marker for a
    // missing tag keeps it apart from one that is listed with an empty value.
    static String Eticheta(const std::vector<std::pair<String, String>> &e, const String &Tag)
    {
        for (const auto &[t, v] : e)
            if (t == Tag)
                return v;
        return "<absent>";
    }
    int64_t cod_ = 992000;
};

TEST_F(OrderWord, TheTagsListedAndTheFirmTakenFromTheSession)
{
    const int64_t c = Comanda(99602, 99801, {{99901, 2, 10}});
    TECmdToWord w(c);
    const String info = w.Info->Lines()->Text();
    EXPECT_TRUE(info.startsWith("Etichete asociate comenzii :")) << info.toStdString();
    EXPECT_TRUE(info.contains("<SERIADOC>; <NRDOC>; <MONEDA>; <DATADOC>; <DENFIRMA>"));
    EXPECT_TRUE(info.contains("Etichete asociate liniilor de Comanda (X = Nr.linie) :"));
    EXPECT_TRUE(info.contains("<ARTICOL_X>; <UM_X>; <UMSPEC_X>"));
    const auto e = w.Etichete();
    EXPECT_EQ(Eticheta(e, "<DENFIRMA>"), "Firma Sesiunii SRL") << "not the order subunit's name";
    // The two session telephones are joined with a slash.
    EXPECT_EQ(Eticheta(e, "<TELFIRMA>"), "0211/0722");
    EXPECT_EQ(Eticheta(e, "<CIFFIRMA>"), "RO123");
    EXPECT_EQ(Eticheta(e, "<NRDOC>"), "42");
    EXPECT_EQ(Eticheta(e, "<DATADOC>"), "15.01.2024");
    EXPECT_EQ(Eticheta(e, "<NUMEPART>"), "Ionescu") << "a company's contact person";
    EXPECT_EQ(Eticheta(e, "<PRENUMEPART>"), "Ana");
    EXPECT_EQ(Eticheta(e, "<FUNCTIEPART>"), "Achizitii");
    // Identity tags are filled from a natural person's delegate, so for a company they are listed
    // but empty.
    EXPECT_EQ(Eticheta(e, "<CNPPART>"), "");
    EXPECT_EQ(Eticheta(e, "<CFEXT_COMANDACLIENT>"), "") << "the order extension's columns are tags";
    EXPECT_FALSE(w.V_Cmd1().toUpper().contains("CF1EXT")) << "a line extension without columns: no join";
    EXPECT_EQ(Val("SELECT count(*) FROM comanda WHERE codcomanda = " + IntToStr(c) + " AND seriadoc = 'CF'"), "1");
}

TEST_F(OrderWord, TheWindowShowsTheOrderAsTheTemplateSeesIt)
{
    const int64_t c = Comanda(99602, 99801, {{99901, 2, 10}, {99902, 1, 4.5}});
    TECmdToWord w(c);
    w.Show();
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(&w), String(TESTS_FIXTURES) + "/order_word_window.png", &why))
        << why.toStdString();
    w.Hide();
}

TEST_F(OrderWord, ANaturalPersonFillsTheDelegatesIdentityAndNoContactNames)
{
    // The order names contact 99802 on purpose: for a natural person the contact is passed over,
    // so its first name and function stay empty.
    const int64_t c = Comanda(99601, 99802, {{99901, 1, 1}});
    TECmdToWord w(c);
    const auto e = w.Etichete();
    // The full name goes whole into the surname tag, which is why the first name tag has nothing
    // left to hold.
    EXPECT_EQ(Eticheta(e, "<NUMEPART>"), "Popescu Ion");
    EXPECT_EQ(Eticheta(e, "<PRENUMEPART>"), "");
    EXPECT_EQ(Eticheta(e, "<FUNCTIEPART>"), "");
    EXPECT_EQ(Eticheta(e, "<CNPPART>"), "1800101");
    EXPECT_EQ(Eticheta(e, "<DOCPART>"), "CI");
    EXPECT_EQ(Eticheta(e, "<SERIEDOCPART>"), "RX");
    EXPECT_EQ(Eticheta(e, "<NRDOCPART>"), "123456");
    EXPECT_EQ(Eticheta(e, "<DATADOCPART>"), "06.05.2020");
    EXPECT_EQ(Eticheta(e, "<ELIBERATDOCPART>"), "SPCLEP");
    EXPECT_EQ(Eticheta(e, "<PFPART>"), "1");
}

TEST_F(OrderWord, ValuesEqualTheServersNumericSumsAndLinesFollowTheirIds)
{
    const int64_t c = Comanda(99602, 0, {{99901, 1234.5, 2.37}, {99902, 3, 0.333}});
    TECmdToWord w(c);
    // The server adds up in exact NUMERIC and hands the result over as text, so the expected value
    // is rounded to a double just once.
    auto num = [&](const String &expr) {
        return Val("SELECT CAST(" + expr + " AS TEXT) FROM comanda1 c1 WHERE c1.codcomanda = " + IntToStr(c))
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(w.Comanda->FieldByName("VAL")->AsFloat(), num("SUM(c1.cantacceptat * c1.pu)"));
    // The tax percentage is asked for the order's own year and month. The longer calculation may
    // differ in the last digits, hence a tolerance instead of the strict comparison above.
    EXPECT_NEAR(w.Comanda->FieldByName("VALCUTVA")->AsFloat(),
                num("SUM(c1.cantacceptat * c1.pu * (1 + (SELECT quelvar_result FROM "
                    "pkg_selectarticole_getprocenttva(NULL, c1.codobiect, 2024, 1)) / 100))"),
                1e-9);
    const auto e = w.Etichete();
    // the line with the smaller id is line 1, whatever its index
    EXPECT_EQ(Eticheta(e, "<ARTICOL_1>"), "Tabla neagra");
    EXPECT_EQ(Eticheta(e, "<ARTICOL_2>"), "Tabla zincata");
    // the session's numeric characters (a decimal comma here), two to four decimals
    EXPECT_EQ(Eticheta(e, "<CANTACCEPTAT_2>"), "1.234,50");
    // After the decimal sign the pattern has two forced and two optional digits: 1234.5 is padded
    // to 1.234,50, while 0.333 keeps its third digit. The forced digit before the sign supplies
    // the leading zero.
    EXPECT_EQ(Eticheta(e, "<PRET_1>"), "0,333");
    EXPECT_EQ(Eticheta(e, "<PRET_2>"), "2,37");
    EXPECT_EQ(Eticheta(e, "<CODEXTERN_2>"), "EXT-TZ");
    EXPECT_EQ(Eticheta(e, "<ARTICOL_3>"), "<absent>");
    // on the other dialect the pattern carries its own characters: a dot between thousands, a decimal comma
    Quelvar_POSTGRES = false;
    // The text is taken while the flag is off and compared only after it is back on, because other
    // code reads the same flag to choose its SQL dialect.
    const String oracle = TECmdToWord::Numar("X");
    Quelvar_POSTGRES = true;
    EXPECT_EQ(oracle, "TO_CHAR(X, 'fm9G999G999G990D0099', 'NLS_NUMERIC_CHARACTERS='',.''')");
    EXPECT_EQ(TECmdToWord::Numar("X"), "TO_CHAR(X, 'fm9G999G999G990D0099')");
}

// Needs no window or database, since the replacement is a static function from XML text to XML
// text.
TEST(OrderWordTags, TagsInAnyCaseEveryOccurrenceAndAcrossRunsAreReplaced)
{
    // The ampersand in the first value shows that values are escaped on their way into the XML.
    const std::vector<std::pair<String, String>> e = {{"<DENPART>", "Alfa & Co"}, {"<ARTICOL_1>", "Tabla"}};
    struct Caz
    {
        const char *nume, *in, *out;
    };
    // A text element that is changed gains xml:space="preserve", without which Word may drop
    // spaces at its ends; an untouched one stays as it was. For a tag split over two runs the
    // value goes into the first run, and the second keeps what followed the tag, here a space and
    // ok. A tag is not joined across paragraphs.
    const Caz cazuri[] = {
        {"one run", "<w:p><w:r><w:t>Catre &lt;DENPART&gt;.</w:t></w:r></w:p>",
         "<w:p><w:r><w:t xml:space=\"preserve\">Catre Alfa &amp; Co.</w:t></w:r></w:p>"},
        {"small letters", "<w:p><w:r><w:t>&lt;denpart&gt;</w:t></w:r></w:p>",
         "<w:p><w:r><w:t xml:space=\"preserve\">Alfa &amp; Co</w:t></w:r></w:p>"},
        {"every occurrence", "<w:p><w:r><w:t>&lt;DENPART&gt;/&lt;DenPart&gt;</w:t></w:r></w:p>",
         "<w:p><w:r><w:t xml:space=\"preserve\">Alfa &amp; Co/Alfa &amp; Co</w:t></w:r></w:p>"},
        {"split over runs", "<w:p><w:r><w:t>&lt;ARTI</w:t></w:r><w:r><w:rPr/><w:t>COL_1&gt; ok</w:t></w:r></w:p>",
         "<w:p><w:r><w:t xml:space=\"preserve\">Tabla</w:t></w:r><w:r><w:rPr/><w:t xml:space=\"preserve\"> "
         "ok</w:t></w:r></w:p>"},
        {"an unknown tag stays", "<w:p><w:r><w:t>&lt;ARTICOL_2&gt;</w:t></w:r></w:p>",
         "<w:p><w:r><w:t>&lt;ARTICOL_2&gt;</w:t></w:r></w:p>"},
        {"not across paragraphs", "<w:p><w:r><w:t>&lt;DEN</w:t></w:r></w:p><w:p><w:r><w:t>PART&gt;</w:t></w:r></w:p>",
         "<w:p><w:r><w:t>&lt;DEN</w:t></w:r></w:p><w:p><w:r><w:t>PART&gt;</w:t></w:r></w:p>"},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(TECmdToWord::Inlocuieste(c.in, e), std::string(c.out)) << c.nume;
    // a value that holds its own tag is put once, not taken again
    EXPECT_EQ(TECmdToWord::Inlocuieste("<w:p><w:r><w:t>&lt;OBS&gt;!</w:t></w:r></w:p>", {{"<OBS>", "vezi <obs>"}}),
              "<w:p><w:r><w:t xml:space=\"preserve\">vezi &lt;obs&gt;!</w:t></w:r></w:p>");
}

TEST_F(OrderWord, WWritesANewDocumentFromTheChosenTemplateAndOpensIt)
{
    QTemporaryDir dir;
    const String sablon = dir.filePath("Comanda.docx");
    // The template mixes upper and lower case tags and asks for a second line, which the order
    // below does not have.
    const std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"x\"><w:body><w:p><w:r>"
                            "<w:t>&lt;DENFIRMA&gt; comanda &lt;nrdoc&gt;: &lt;ARTICOL_1&gt;, &lt;ARTICOL_2&gt;</w:t>"
                            "</w:r></w:p></w:body></w:document>";
    {
        platform::ZipWriter z(sablon);
        z.AddData("[Content_Types].xml", "<Types/>");
        z.AddData("word/document.xml", doc);
        // The archive has to be closed before the window reads it, as a zip's directory is written
        // at the end.
        z.Close();
    }
    const int64_t c = Comanda(99602, 0, {{99901, 1, 1}});
    TECmdToWord w(c);
    w.FolderDocumente = dir.path();
    String deschis;
    // Keeps the path instead of opening the document, so the test can read the file back; while it
    // is empty, nothing was handed over.
    w.DeschideDocument = [&](const String &f) { deschis = f; };
    w.ListeazaSabloane(dir.path());
    w.BGenerareClick(nullptr);
    EXPECT_TRUE(deschis.isEmpty()) << "no template chosen: nothing happens";
    ASSERT_EQ(w.TemplateListBox->Items()->Count(), 1);
    w.TemplateListBox->SetItemIndex(0);
    w.BGenerareClick(nullptr);
    ASSERT_FALSE(deschis.isEmpty());
    platform::ZipReader r(deschis);
    // Parts of the archive other than the document text are carried over unchanged.
    EXPECT_EQ(r.Read("[Content_Types].xml"), "<Types/>");
    EXPECT_EQ(r.Read("word/document.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"x\"><w:body><w:p><w:r><w:t "
              "xml:space=\"preserve\">Firma Sesiunii SRL comanda 42: Tabla zincata, &lt;ARTICOL_2&gt;</w:t></w:r>"
              "</w:p></w:body></w:document>")
        << "a one-line order leaves the second line's tag as typed";
    // Read after the generation, to show that the result went to a file of its own.
    platform::ZipReader s(sablon);
    EXPECT_EQ(s.Read("word/document.xml"), doc) << "the template itself is left as it was";
}
} // namespace
