// Partner data from outside registers on the sandbox, each service a loopback stand-in: the tax office's
// lookup and the open company-data lookup in the partner card, the name formatting, the register of VAT on
// collection (archives, batches, one run at a time, the history window) and the export to the traceability
// service.
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/InfoRTVAI.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/PartInfoExterne.h"
#include "nomenclatures/PartRetailDB.h"
#include "nomenclatures/PartRetailFrm.h"
#include "nomenclatures/RTVAIFrm.h"
#include "nomenclatures/WebUtils.h"
#include "documents/DeschideDoc.h"
#include "tools/Trace2Intf.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"
#include "tests/support/Sandbox.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/os/HttpServer.h"
#include "platform/os/Zip.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/JsonTree.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <QDir>
#include <QThread>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Checks routines that fetch or send partner data by pointing their service addresses at a
// loopback server, for which a test supplies the answers. The fixture replaces the global
// addresses, constants, rights and working month, and the tests then open a card or call a routine
// directly. Results are judged from the datasets, the collected messages, the stored rows and the
// requests the server recorded. A handler for a modal window is registered before the step that
// opens it, so a card's handler in turn registers those for the message boxes raised inside it.
FORMS_TEST_ENVIRONMENT;

using platform::HttpServerRequest;
using platform::HttpServerResponse;
using platform::JsonValue;

// Runs FormatDen over a table of cases, then splits one fiscal code into its digits and letters.
TEST(FormatDen, CaseAndCompanyMarks)
{
    struct Case
    {
        const char *in;
        // Selects the casing. In these cases 1 gives capitals, 2 small letters, 3 a capital at
        // each word start, 4 a capital on the first letter alone, and 7 leaves 'Alfa' as it is.
        int tip;
        // Ask for the company marks to be dropped. With both set 'SC ALFA SA' becomes 'ALFA'; srl
        // alone is enough to turn 'Alfa Srl' into 'Alfa'; with both off the marks stay and are
        // cased with the rest.
        bool sc, srl;
        const char *want;
    };
    const Case cases[] = {
        {"S.C. ALFA BETA S.R.L.", 3, true, true, "Alfa Beta"},
        {"  SC ALFA SA ", 1, true, true, "ALFA"},
        {"S.C. ALFA BETA S.R.L.", 3, false, false, "S.C. Alfa Beta S.R.L."},
        {"ana-maria", 3, false, false, "Ana-Maria"},
        {"a.b.c", 3, false, false, "A.B.C"},
        {"ALFA BETA", 4, false, false, "Alfa beta"},
        {"Alfa", 2, false, false, "alfa"},
        {"Alfa Srl", 7, false, true, "Alfa"},
        // two characters: trimmed and cased, the marks left
        {" sa ", 1, true, true, "SA"},
        // a letter after one with a diacritic counts as a word start
        {"\xc8\x98TEFAN", 3, false, false, "\xc8\x98Tefan"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(FormatDen(QString::fromUtf8(c.in), c.tip, c.sc, c.srl), QString::fromUtf8(c.want));
    }
    String n, l;
    // Digits and letters are gathered from anywhere in the text: the space and the dash are
    // dropped, the trailing 'a' joins 'ro', and the letters come back in capitals.
    ExtractFromCIF("ro 14-39a", n, l);
    EXPECT_EQ(n, "1439");
    EXPECT_EQ(l, "ROA");
}

TEST(RTVAI, LinesAndArchiveNames)
{
    // A '#' ends a field even if it is empty, so '##' yields an empty element. Quotes keep the
    // space inside 'A B' together and are removed, while a space outside quotes separates like
    // '#'.
    EXPECT_EQ(ElementeLinieRTVAI("123#2024-01-01##\"A B\" x#y#I"),
              (std::vector<String>{"123", "2024-01-01", "", "A B", "x", "y", "I"}));
    EXPECT_EQ(ElementeLinieRTVAI("1 2\t3"), (std::vector<String>{"1", "2", "3"}));
    // An archive name becomes part of a local path and of the download address. A single dot, a
    // dash or an underscore inside it is accepted; an empty name, a slash of either kind, two dots
    // in a row, a leading dot or a space is refused.
    for (const char *bun : {"istoric_20240101", "a-b.c"})
        EXPECT_TRUE(NumeArhivaRTVAIValid(bun)) << bun;
    for (const char *rau : {"", "..", "../x", "a/b", "a\\b", "x..y", "/abs", ".ascuns", "a b"})
        EXPECT_FALSE(NumeArhivaRTVAIValid(rau)) << rau;
}

namespace
{
using platform::testing::Harness;

// Serves what the test puts under a path; records every request target.
struct Stub
{
    // Guards targets and handler, which the server's callback uses while the test may be replacing
    // or reading them.
    std::mutex m;
    std::vector<String> targets;
    std::function<HttpServerResponse(const HttpServerRequest &)> handler;
    // Has to stay the last member: it is built after the mutex, list and handler that its callback
    // uses, and destroyed before them.
    platform::LoopbackHttpServer server{[this](const HttpServerRequest &r) {
        // The handler is copied under the lock and called after the lock is released, so a handler
        // that takes long does not hold up Set or Targets. With no handler set the answer is 404.
        std::function<HttpServerResponse(const HttpServerRequest &)> h;
        {
            std::lock_guard<std::mutex> g(m);
            targets.push_back(r.Target);
            h = handler;
        }
        return h ? h(r) : HttpServerResponse{404, "Not Found", {}, std::string()};
    }};
    // Replaces the handler and empties the list in one locked step, so Targets afterwards holds
    // just the requests made since. A null function is allowed and makes the server answer 404.
    void Set(std::function<HttpServerResponse(const HttpServerRequest &)> h)
    {
        std::lock_guard<std::mutex> g(m);
        handler = std::move(h);
        targets.clear();
    }
    // Returns a copy, which the caller can read while the server goes on adding to the list.
    std::vector<String> Targets()
    {
        std::lock_guard<std::mutex> g(m);
        return targets;
    }
};

// Keeps the previous values of the globals it changes, so that TearDown can put them back. The
// outside services are reached through addresses held in globals, which is what lets a test
// redirect them without touching the routines.
class Registre : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        oldUnattended_ = MsgDlgUnattended;
        // Unattended mode is switched off so that message windows really open and Mesaj can press
        // their buttons.
        MsgDlgUnattended = false;
        conn = NewConnection();
        conn->Open();
        // The user is set twice, on the client connection and in the server session. The working
        // month, March 2024, is likewise given to the server here and to g_AnLuna below, and the
        // two have to agree.
        conn->VS.g_UserID = 1;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        // Needs the main connection and the user code already in place, because it ends by loading
        // the rights it has just written.
        Drepturi({"PARTENERI", "NPARTTAB1", "NPARTTAB2_5", "NPARTTAB6", "MODIDENPART"});
        InstallFrameworkHooks();
        QlvSearchFormsInstall();
        InregistreazaPartDoc();
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetInitial({2023, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetMaxim({2024, 3});
        // The member k_ owns the holder and KConst merely points to it, so whatever replaces or
        // frees k_ has to update KConst as well.
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
        oldAnaf = AnafServiceUrl;
        oldOpenApi = OpenApiServiceUrl;
        oldTrace = Trace2ServiceUrl;
        oldArhive = RTVAIArhiveUrl;
        // All four addresses lead to the same stub server, so handlers and checks tell the
        // services apart by the request target.
        AnafServiceUrl = stub.server.BaseUrl() + "/PlatitorTvaRest/api/v7/ws/tva";
        OpenApiServiceUrl = stub.server.BaseUrl();
        Trace2ServiceUrl = stub.server.BaseUrl();
        RTVAIArhiveUrl = stub.server.BaseUrl() + "/static/10/Anaf/TVA_incasare/";
        RTVAIFolderLocal = folder.path() + "/RTVAI";
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 1100, 800);
        Application->SetMainForm(main);
    }
    // Releases what may still use the globals first, meaning the main form and the partner module,
    // and only then restores the addresses, constants, month and hook.
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        delete main;
        while (DBPart)
            TQlvDBModule::ReleaseModule(DBPart);
        AnafServiceUrl = oldAnaf;
        OpenApiServiceUrl = oldOpenApi;
        Trace2ServiceUrl = oldTrace;
        RTVAIArhiveUrl = oldArhive;
        RTVAIFolderLocal.clear();
        // Set back to a fixed 3000 instead of a saved value; the batch test counts on this size.
        RTVAIBulkSize = 3000;
        // Cleared before the owner is reset, so the global does not point at a freed holder in
        // between.
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        MsgDlgUnattended = oldUnattended_;
        DataFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // Runs on the central server's copy of this test's database with superuser rights, for the
    // tables and triggers in the qlvadmin schema.
    void Super(const std::string &sql) { testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), sql); }
    // Replaces the test rights of group 1 with the given list. Function codes from 98000 up are
    // kept for this, so the delete leaves lower ones alone; the names are numbered in order, the
    // first as 98000 and the second as 98001.
    void Drepturi(const std::vector<const char *> &Coduri)
    {
        std::string sql = "DELETE FROM qlvadmin.grupfunctie WHERE codgrupuser = 1 AND codfunctie >= 98000;";
        int i = 0;
        for (const char *c : Coduri)
        {
            const std::string cod = std::to_string(98000 + i++);
            sql += "INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie) VALUES (" + cod + ", '" + c +
                   "', '" + c + "') ON CONFLICT DO NOTHING;";
            sql += "INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) VALUES (1, " +
                   cod + ", '" + c + "', 63);";
        }
        Super(sql);
        // Rights already in memory would not show the new rows, so they are dropped and read
        // again.
        CloseDrepturiUser();
        GetDrepturiUser(1);
    }
    void Constanta(int cod, const char *simbol, const char *valoare)
    {
        ScrieConstanta(conn, cod, simbol, valoare);
        // a new holder: what the old one read (or missed) is forgotten
        KConst = nullptr;
        // The assignment destroys the old holder, which is why KConst is null while it runs and is
        // set again right after.
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
    }
    // Opens partner cod in the card and runs the answer inside it; the card is then left.
    void Card(int64_t cod, const std::function<void(TFrmPart &)> &answer)
    {
        bool seen = false;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmPart *>(&m);
                ASSERT_NE(f, nullptr);
                answer(*f);
                // Whatever state the answer leaves, an open insert or edit is cancelled, so the
                // card closes with nothing pending and a later Card starts from the stored rows.
                if (T()->NetState() == dsNetInsert || T()->NetState() == dsNetEdit)
                    T()->NetCancel();
                m.SetModalResult(mrOk);
            });
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, conn);
        std::unique_ptr<TDataSet> view(DBPart->ViewMare->GetView(1));
        view->Open();
        shown.clear();
        DeschideEditForm(nullptr, cod, 500);
        EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
        // The view is destroyed before the module that made it. Releasing the module here lets
        // each Card call load the partner from the database again.
        view.reset();
        TQlvDBModule::ReleaseModule(DBPart);
    }
    // The next message box: records its text and presses the button.
    void Mesaj(TQlvNiceButton *TMessageForm::*Buton)
    {
        // Serves one box, so it is called right before each step that raises one. The member
        // pointer names the button, which lets the same helper press OK or Yes.
        h.ExpectModal(
            [this, Buton](TCustomForm &f)
            {
                // The cast to a reference throws std::bad_cast if some other window opens, so a
                // wrong window cannot pass as the expected message.
                auto &m = dynamic_cast<TMessageForm &>(f);
                // Box texts go into the same list as the hook's messages, so Shown finds a text
                // whichever way it was displayed.
                shown.push_back(m.MsgLAbel->Caption());
                h.Click(m.*Buton);
            });
    }
    // Reads DBPart on each call because the module is loaded anew for each card; valid just while
    // the module is allocated, as it is inside a card's answer.
    static TQlvDBMasterTable *T() { return DBPart->NPartTable; }
    static TDataSet *CF() { return DBPart->NPartCodFisc; }
    // Looks for the text anywhere within any message since the last clear, so the caller clears
    // the list first when an older message could match.
    bool Shown(const String &text) const
    {
        for (const String &s : shown)
            if (s.contains(text))
                return true;
        return false;
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k_;
    TForm *main = nullptr;
    Harness h;
    // Declared after h and conn and therefore destroyed before them; its server runs for the whole
    // test, with the 404 answer until Set is called.
    Stub stub;
    QTemporaryDir folder;
    std::vector<String> shown;
    bool oldUnattended_ = false;
    String oldAnaf, oldOpenApi, oldTrace, oldArhive;
};

// The VAT-payer service's answer for the codes asked: 14399840 pays VAT, 1590082 does not, 777 is unknown.
HttpServerResponse Anaf(const HttpServerRequest &r)
{
    JsonValue body;
    platform::ParseJson(r.Body, body);
    JsonValue found = JsonValue::MakeArray(), notFound = JsonValue::MakeArray();
    // The request body is an array, and each code in it gets its own entry with the code and date
    // sent back.
    for (const JsonValue &q : body.Elements())
    {
        const String cui = q.Member("cui").Text();
        JsonValue e = JsonValue::MakeObject(), gen = JsonValue::MakeObject(), tva = JsonValue::MakeObject();
        gen.Add("cui", JsonValue::MakeString(cui));
        gen.Add("data", q.Member("data"));
        gen.Add("denumire", JsonValue::MakeString("S.C. ALFA BETA S.R.L."));
        // The address comes as one text. The cards have to split it, and the tests look for MARE,
        // 5, A and 12 in separate fields.
        gen.Add("adresa", JsonValue::MakeString("JUD. SIBIU, MUN. SIBIU, STR. MARE, NR.5, BL. A, SC. 2, ET. 3, AP. 12"));
        gen.Add("nrRegCom", JsonValue::MakeString("J32/" + cui));
        // Sent as the text "true" or "false", not as a JSON boolean; 14399840 is the single code
        // that gets "true".
        tva.Add("scpTVA", JsonValue::MakeString(cui == "14399840" ? "true" : "false"));
        e.Add("date_generale", gen);
        e.Add("inregistrare_scop_Tva", tva);
        // The entry for 777 carries a full name and address too, so the caller has to go by the
        // list it arrives in and not by whether data is present.
        e.Add("mesaj", JsonValue::MakeString(cui == "777" ? "cui negasit" : "ok"));
        (cui == "777" ? notFound : found).Append(e);
    }
    JsonValue a = JsonValue::MakeObject();
    a.Add("cod", JsonValue::MakeString("200"));
    a.Add("message", JsonValue::MakeString("SUCCESS"));
    a.Add("found", found);
    a.Add("notFound", notFound);
    return HttpServerResponse{200, "OK", {{"Content-Type", "application/json"}}, a.ToJson()};
}
} // namespace

// Partner 98001 has a VAT payer's code as its main one, a second code and a single location.
// Partner 98002 has a main code that starts with RO but belongs to no VAT payer, and two
// locations. Together they cover both directions of the prefix change and both outcomes for the
// address.
TEST_F(Registre, TaxOfficeLookupChecksTheCodeAndTakesOverOnlyWhileEditingTheMainCode)
{
    // Casing 3 with both marks removed is what turns the service's 'S.C. ALFA BETA S.R.L.' into
    // the 'Alfa Beta' expected below.
    Constanta(98101, "OpenApiCharType", "3");
    Constanta(98102, "OpenApiRemSC", "1");
    Constanta(98103, "OpenApiRemSRL", "1");
    stub.Set(Anaf);
    Exec("INSERT INTO njudet (codjudet, den_judet, simbauto) VALUES (98001, 'SIBIU', 'SB') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO npart (codpart, den_part, persoanafizica, tippartener) VALUES (98001, 'x', 0, 2), "
         "(98002, 'y', 0, 2)");
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal) VALUES (98001, 98001, "
         "'14399840', 1), (98002, 98001, 'RO1590082', 0), (98003, 98002, 'RO1590082', 1)");
    Exec("INSERT INTO nagenda (codagenda, codpart, obs, sediusocial, tip) VALUES (98001, 98001, 'Sediu', 7, 0), "
         "(98002, 98002, 'Sediu', 7, 0), (98003, 98002, 'Depozit', 1, 0)");
    // refusals before any request, each a message that changes nothing
    struct Caz
    {
        const char *cod, *mesaj;
    };
    // The first three fail on their form: a foreign prefix, an R without the O, and a prefix with
    // no digits. 777 is well formed and is refused because the service lists it as not found.
    const Caz refuzuri[] = {{"BG123", "Poti aduce informatii doar pentru clienti din Romania"},
                            {"R1", "Poti aduce informatii doar pentru clienti din Romania"},
                            {"RO", "Codul fiscal trebuie sa aiba si o parte numerica"},
                            {"777", "Cod fiscal negasit"}};
    Card(98001,
         [&](TFrmPart &f)
         {
             for (const Caz &c : refuzuri)
             {
                 SCOPED_TRACE(c.cod);
                 shown.clear();
                 // Each pass edits the main code and cancels at the end, so the next one starts
                 // again from the stored 14399840.
                 T()->NetEdit();
                 CF()->First();
                 CF()->Edit();
                 CF()->FieldByName("CODFISCAL")->SetAsString(c.cod);
                 CF()->Post();
                 f.BGetInfoAnafClick();
                 EXPECT_TRUE(Shown(c.mesaj));
                 EXPECT_EQ(T()->FieldByName("DEN_PART")->AsString(), "x");
                 T()->NetCancel();
             }
             // browsing: the data is shown with OK and nothing is taken over
             Mesaj(&TMessageForm::BtnOk);
             f.BGetInfoAnafClick();
             EXPECT_TRUE(Shown("Nume societate   S.C. ALFA BETA S.R.L."));
             EXPECT_EQ(T()->FieldByName("DEN_PART")->AsString(), "x");
             // editing, the main code of a VAT payer: name, registry, "RO" added, the only location's address
             T()->NetEdit();
             CF()->First();
             // In edit, on the main code, the box is answered with Yes, and that answer is what
             // lets the data be written into the card.
             Mesaj(&TMessageForm::BtnDa);
             f.BGetInfoAnafClick();
             EXPECT_EQ(T()->FieldByName("DEN_PART")->AsString(), "Alfa Beta");
             EXPECT_EQ(T()->FieldByName("REGCOM")->AsString(), "J32/14399840");
             // The stored code had no prefix; the stub reports this company as a VAT payer, so
             // 14399840 becomes RO14399840.
             EXPECT_EQ(CF()->FieldByName("CODFISCAL")->AsString(), "RO14399840");
             EXPECT_EQ(DBPart->NAgenda->FieldByName("STRADA")->AsString(), "MARE");
             EXPECT_EQ(DBPart->NAgenda->FieldByName("NR1")->AsString(), "5");
             EXPECT_EQ(DBPart->NAgenda->FieldByName("BLOC")->AsString(), "A");
             // a code that is not the main one is only shown
             CF()->Next();
             // The card is still in edit here, so the row's position as a secondary code is what
             // prevents the takeover. The prefix stays even though the stub says this company pays
             // no VAT.
             Mesaj(&TMessageForm::BtnOk);
             f.BGetInfoAnafClick();
             EXPECT_EQ(CF()->FieldByName("CODFISCAL")->AsString(), "RO1590082");
         });
    // not a VAT payer: "RO" removed; two locations: no address
    Card(98002,
         [&](TFrmPart &f)
         {
             T()->NetEdit();
             Mesaj(&TMessageForm::BtnDa);
             f.BGetInfoAnafClick();
             EXPECT_EQ(T()->FieldByName("DEN_PART")->AsString(), "Alfa Beta");
             EXPECT_EQ(CF()->FieldByName("CODFISCAL")->AsString(), "1590082");
             // Both locations are read, because with two of them an address written to either one
             // would be wrong.
             for (DBPart->NAgenda->First(); !DBPart->NAgenda->Eof(); DBPart->NAgenda->Next())
                 EXPECT_TRUE(DBPart->NAgenda->FieldByName("STRADA")->AsString().isEmpty());
         });
}

// Goes through the error statuses first, then a successful answer, and last a code with characters
// that have a meaning in an address.
TEST_F(Registre, OpenApiLookupFillsOnSuccessWarnsByStatusAndSendsTheCodeAsOneSegment)
{
    // Casing 1 with just the S.R.L. mark removed makes 'BETA SRL' into 'BETA'.
    Constanta(98101, "OpenApiCharType", "1");
    Constanta(98102, "OpenApiRemSC", "0");
    Constanta(98103, "OpenApiRemSRL", "1");
    Exec("INSERT INTO npart (codpart, den_part, persoanafizica, tippartener) VALUES (98001, 'x', 0, 2)");
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal) VALUES (98001, 98001, "
         "'14399840', 1)");
    Exec("INSERT INTO nagenda (codagenda, codpart, obs, sediusocial, tip) VALUES (98001, 98001, 'Sediu', 7, 0)");
    // The vat element holding 1 is what later shows as 'Platitor TVA: Da' and adds RO to the code.
    const std::string xml = "<?xml version=\"1.0\"?><company><name>BETA SRL</name><cif>14399840</cif>"
                            "<updated-at>2024-01-02</updated-at><registration-id>J40/1/2000</registration-id>"
                            "<address>Str. Lunga 3</address><city>Sibiu</city><state>Sibiu</state><zip>550001</zip>"
                            "<phone>0269000000</phone><fax>0269000001</fax><vat>1</vat></company>";
    Card(98001,
         [&](TFrmPart &f)
         {
             // The button is not visible with these settings, so the test calls its click handler
             // directly.
             EXPECT_FALSE(f.BCIFOpenAPI->Visible());
             struct Caz
             {
                 int status;
                 const char *mesaj;
             };
             // 404 and 503 each have a text of their own, while 500 gets the general one that
             // quotes the status number.
             for (const Caz &c : {Caz{404, "Partenerul nu a fost gasit in baza de date"},
                                  Caz{503, "Nu am reusit sa ma conectez la baza de date"},
                                  Caz{500, "Eroare 500 la conectarea la baza de date"}})
             {
                 SCOPED_TRACE(c.status);
                 // The handler refers to the loop variable. That holds because the request is made
                 // within the same pass, and Set installs another handler before the next request.
                 stub.Set([&](const HttpServerRequest &) { return HttpServerResponse{c.status, "x", {}, "no"}; });
                 shown.clear();
                 Mesaj(&TMessageForm::BtnOk);
                 f.BCIFOpenAPIClick();
                 EXPECT_TRUE(Shown(c.mesaj));
             }
             stub.Set([&](const HttpServerRequest &) { return HttpServerResponse{200, "OK", {}, xml}; });
             T()->NetEdit();
             Mesaj(&TMessageForm::BtnDa);
             f.BCIFOpenAPIClick();
             EXPECT_EQ(stub.Targets().back(), "/api/companies/14399840.xml");
             EXPECT_TRUE(Shown("CIF: 14399840"));
             EXPECT_TRUE(Shown("Platitor TVA: Da"));
             EXPECT_EQ(T()->FieldByName("DEN_PART")->AsString(), "BETA");
             EXPECT_EQ(T()->FieldByName("REGCOM")->AsString(), "J40/1/2000");
             EXPECT_EQ(CF()->FieldByName("CODFISCAL")->AsString(), "RO14399840");
             EXPECT_EQ(DBPart->NAgenda->FieldByName("STRADA")->AsString(), "Str. Lunga 3");
             // Street and postal code are taken from elements of their own here, so 'Str. Lunga 3'
             // lands whole in STRADA, unlike the tax office's address, which is split.
             EXPECT_EQ(DBPart->NAgenda->FieldByName("CODPOSTAL")->AsString(), "550001");
             // a typed "/", "?" or ".." stays inside its one path segment
             CF()->Edit();
             // In the expected target '/' becomes %2F, '?' becomes %3F and '=' becomes %3D. The
             // two dots stay as they are, but without a real slash after them they do not form a
             // step to the parent folder.
             CF()->FieldByName("CODFISCAL")->SetAsString("../admin?x=1");
             CF()->Post();
             stub.Set([&](const HttpServerRequest &) { return HttpServerResponse{404, "x", {}, "no"}; });
             Mesaj(&TMessageForm::BtnOk);
             f.BCIFOpenAPIClick();
             // Checked first because back() on an empty vector is undefined.
             ASSERT_FALSE(stub.Targets().empty());
             EXPECT_EQ(stub.Targets().back(), "/api/companies/..%2Fadmin%3Fx%3D1.xml");
         });
}

namespace
{
// Builds a register archive on disk and returns its bytes, to be served or written by a test. The
// count sets the number of history lines and op is the operation that ends each of them.
std::string Arhiva(int linii, const char *op = "I")
{
    QTemporaryDir d;
    const String f = d.path() + "/a.zip";
    std::string istoric;
    // The codes repeat in a cycle of seven, 1000 to 1006, so a row count equal to the line count
    // shows that lines sharing a code are not merged.
    for (int i = 0; i < linii; ++i)
        istoric += std::to_string(1000 + i % 7) + "#2024-01-01##2023-12-28#2024-01-02#2024-01-03#" + op + "\n";
    platform::ZipWriter w(f);
    w.AddData("agenti.txt", "agenti\n");
    w.AddData("istoric.txt", istoric);
    // A third entry whose name leads to the parent folder; the load test checks that it is not
    // written out.
    w.AddData("../evadat.txt", "nu");
    // Closing writes the zip's central directory, so the file is complete only after this line and
    // must not be read sooner.
    w.Close();
    QFile q(f);
    q.open(QIODevice::ReadOnly);
    const QByteArray b = q.readAll();
    // Built with an explicit length, since zip data can contain zero bytes that would cut a plain
    // C string short.
    return std::string(b.constData(), std::size_t(b.size()));
}
} // namespace

// Takes the register through its states in turn: held by another session, loaded from a download,
// loaded from a zip already on disk, and failing to download. Later parts build on the rows and
// files left by earlier ones.
TEST_F(Registre, RegisterLoadsInBatchesOneRunAtATimeAndReusesWhatWasDownloaded)
{
    // A statement trigger records how many rows each INSERT into the history brought, which makes
    // the batch sizes visible afterwards. The trigger function runs with the rights of whoever
    // inserts, hence the GRANT on its log table.
    Super("CREATE TABLE qlvadmin.t_loturi (n integer); GRANT ALL ON qlvadmin.t_loturi TO qlv_users;"
          "CREATE FUNCTION qlvadmin.t_loturi_f() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
          "INSERT INTO qlvadmin.t_loturi SELECT count(*) FROM nou; RETURN NULL; END $$;"
          "CREATE TRIGGER t_loturi AFTER INSERT ON qlvadmin.rtvai_istoric REFERENCING NEW TABLE AS nou "
          "FOR EACH STATEMENT EXECUTE FUNCTION qlvadmin.t_loturi_f();"
          "INSERT INTO qlvadmin.rtvai_arhive (nume, ordine) VALUES ('ist_1', 1);");
    Constanta(98301, "httpUserAgent", "test");
    Constanta(98302, "httpIsProxy", "0");
    // 6001 is two full batches of 3000 and one line over, so the last, partly filled batch is
    // covered as well.
    const std::string zip = Arhiva(6001);
    stub.Set([&](const HttpServerRequest &r) {
        if (r.Target.endsWith("/ist_1.zip"))
            return HttpServerResponse{200, "OK", {}, zip};
        return HttpServerResponse{404, "x", {}, std::string()};
    });
    // another user's run holds the register
    TQlvSQLConnection *alt = NewConnection();
    alt->Open();
    // A second session claims the run for user 2 and keeps it for as long as it stays connected.
    EXPECT_EQ(Scalar(alt, "SELECT quelvar_result FROM qlvadmin.pkg_rtavi_start_sincro(NULL, 2, 0)"), "1");
    SincronizareRTVAI(false, false);
    EXPECT_TRUE(Shown("Procedura de preluare Registrului TVA a fost initiata de alt utilizator!"));
    // A refused run is not counted as an error: the closing message is the one for success,
    // although no row was loaded.
    EXPECT_TRUE(Shown("Sincronizare terminata cu succes!"));
    EXPECT_EQ(Val("SELECT count(*) FROM qlvadmin.rtvai_istoric"), "0");
    // its session gone, the run is over
    alt->Close();
    // The server may list a closed session for a short while. The loop waits up to 100 times 50
    // ms, about 5 seconds, so that the next run does not still find the register held.
    for (int i = 0; i < 100 && Val("SELECT count(*) FROM pg_stat_activity WHERE pid = (SELECT sesiune FROM "
                                   "qlvadmin.rtvai_sincro)") != "0"; ++i)
        QThread::msleep(50);
    shown.clear();
    // With the second argument true a successful run shows no message; the calls with false,
    // before and after, do show theirs.
    SincronizareRTVAI(false, true);
    // The first message is read only when the check fails, which is when the list has at least
    // one.
    EXPECT_TRUE(shown.empty()) << shown[0].toStdString();
    EXPECT_EQ(Val("SELECT string_agg(n::text, ',') FROM qlvadmin.t_loturi"), "3000,3000,1");
    EXPECT_EQ(Val("SELECT count(*) FROM qlvadmin.rtvai_istoric WHERE tvalaincasare = 1"), "6001");
    EXPECT_EQ(Val("SELECT incarcata FROM qlvadmin.rtvai_arhive"), "1");
    const String dir = RTVAIFolderLocal + "/ist_1";
    EXPECT_TRUE(QFile::exists(dir + "/istoric.txt"));
    EXPECT_FALSE(QFile::exists(RTVAIFolderLocal + "/evadat.txt")) << "only the register's two files are unpacked";
    // The two files are agenti.txt and istoric.txt; the downloaded zip is not kept inside the
    // archive's folder.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(stub.Targets().size(), 1u);

    // a zip left by an interrupted run is unpacked, not downloaded; a lower-case "i" is no registration
    Super("UPDATE qlvadmin.rtvai_arhive SET incarcata = 1; INSERT INTO qlvadmin.rtvai_arhive (nume, ordine) "
          "VALUES ('ist_2', 2);");
    {
        // The block closes the file before the run starts, so the zip is fully written. It lies
        // directly in the local folder under the archive's name, which is where the run looks for
        // it.
        const std::string z2 = Arhiva(3, "i");
        QFile q(RTVAIFolderLocal + "/ist_2.zip");
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        q.write(z2.data(), qint64(z2.size()));
    }
    // Any request would now be answered with 404 and recorded, so an empty list proves that the
    // zip on disk was used.
    stub.Set(nullptr);
    SincronizareRTVAI(false, true);
    EXPECT_TRUE(stub.Targets().empty());
    EXPECT_EQ(Val("SELECT count(*) FROM qlvadmin.rtvai_istoric WHERE arhiva = 'ist_2' AND tvalaincasare = 0"), "3");

    // a failed download is reported and leaves the archive to a later run
    Super("INSERT INTO qlvadmin.rtvai_arhive (nume, ordine) VALUES ('ist_3', 3);");
    shown.clear();
    // The null handler set earlier is still in place, so the request for ist_3 gets 404. Both the
    // archive's own error and the closing message have to appear.
    SincronizareRTVAI(false, false);
    EXPECT_TRUE(Shown("Eroare la descarcare arhiva : "));
    EXPECT_TRUE(Shown("Sincronizare terminata cu erori la preluarea datelor de pe site-ul ANAF!"));
    EXPECT_EQ(Val("SELECT incarcata FROM qlvadmin.rtvai_arhive WHERE nume = 'ist_3'"), "0");
}

// Each name, joined to the target folder, would lead somewhere other than a new folder inside it:
// '../keep' would be the folder prepared here. The refusal has to come before any work on disk or
// network, so the file survives and no request is made.
TEST_F(Registre, ArchiveNameFromTheServerMustBePlain)
{
    QDir().mkpath(RTVAIFolderLocal + "/keep");
    QFile f(RTVAIFolderLocal + "/keep/x.txt");
    f.open(QIODevice::WriteOnly);
    f.write("x");
    f.close();
    String mesaj;
    for (const char *rau : {"../keep", "keep/..", "/tmp"})
    {
        EXPECT_FALSE(DescarcaRTVAI(RTVAIFolderLocal + "/sub/", rau, mesaj)) << rau;
        EXPECT_FALSE(mesaj.isEmpty());
    }
    EXPECT_TRUE(QFile::exists(RTVAIFolderLocal + "/keep/x.txt"));
    EXPECT_TRUE(stub.Targets().empty());
}

TEST_F(Registre, HistoryWindowListsTheCodeNewestFirst)
{
    // Inserted out of order, with id 13 belonging to another code so that the filter is tested
    // too. Ids and publication dates rise together, so this data does not tell which of them the
    // window sorts by.
    Super("INSERT INTO qlvadmin.rtvai_istoric (id, cod_fiscal, data_inceput, data_sfarsit, data_publicare, "
          "data_prelucrare, tip_operatie, tvalaincasare) VALUES "
          "(10, 14399840, DATE '2023-01-01', NULL, DATE '2022-12-20', DATE '2022-12-21', 'I', 1), "
          "(12, 14399840, DATE '2023-01-01', DATE '2024-02-01', DATE '2024-01-20', DATE '2024-01-21', 'D', 0), "
          "(11, 14399840, DATE '2023-01-01', NULL, DATE '2023-05-02', DATE '2023-05-03', 'E', 1), "
          "(13, 999, DATE '2023-01-01', NULL, DATE '2023-05-02', DATE '2023-05-03', 'I', 1)");
    std::vector<String> ids;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &w = dynamic_cast<TEInfoRTVAI &>(f);
            EXPECT_EQ(w.Caption(), "Istoric RTVAI : 14399840");
            TDataSet *d = w.Ds->DataSet();
            for (d->First(); !d->Eof(); d->Next())
                ids.push_back(d->FieldByName("ID")->AsString() + " " + d->FieldByName("TIP_OPERATIE")->AsString());
            // Back to the first row before the grab, as the loop above left the cursor at the end
            // and the picture needs a fixed position.
            d->First();
            h.ProcessMessages();
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/InfoRTVAI.png", &why)) << why.toStdString();
            f.SetModalResult(mrCancel);
        });
    // The prefix is cut off before the search, as the caption without RO shows. A date of 0 sets
    // no limit, so the row published in 2024 is listed too.
    DoShowInfoRTVAI("RO14399840", 0);
    EXPECT_EQ(ids, (std::vector<String>{"12 Radiere", "11 Indreptare eroare", "10 Inregistrare"}));
    // a reference date keeps what was published by then; letters other than RO cannot be checked
    std::unique_ptr<TEInfoRTVAI> w(new TEInfoRTVAI(nullptr, "14399840", EncodeDate(2023, 6, 1)));
    // The window is constructed but not shown, just to read its SQL. With 1 June 2023 as the
    // limit, rows 10 and 11 would remain and row 12, published in January 2024, would drop out.
    EXPECT_TRUE(w->MakeTextSql().contains("DATA_PUBLICARE <=  To_Date('01.06.2023', 'DD.MM.YYYY')"));
    w.reset();
    shown.clear();
    DoShowInfoRTVAI("BG14399840", 0);
    EXPECT_TRUE(Shown("Acest cod fiscal nu poate fi verificat"));
}

namespace
{
// The traceability service's stand-in: a session, then customers; the next id to give and the last query.
struct Trace2Stub
{
    // Values from the latest request. A session start changes lastFunction alone, because it is
    // answered before the others are read.
    String lastFunction, lastCustId, lastName, lastNumar, lastTara;
    // When set, customer requests are turned down while sessions still start, so the export fails
    // at the customer step and not earlier.
    bool refuse = false;
    HttpServerResponse operator()(const HttpServerRequest &r)
    {
        const QUrlQuery q(QUrl(r.Target).query());
        lastFunction = q.queryItemValue("function");
        if (lastFunction == "trace2.startSession")
            return {200, "OK", {}, R"([{"answer":"OK","content":{"skey":"S"}}])"};
        lastCustId = q.queryItemValue("custID");
        // Fully decoded so that quotes and spaces, which travel percent-encoded, can be compared
        // as plain text.
        lastName = q.queryItemValue("custAnnotations", QUrl::FullyDecoded);
        lastNumar = q.queryItemValue("houseNumber", QUrl::FullyDecoded);
        lastTara = q.queryItemValue("countryCode");
        // A refusal arrives with status 200 and is told by the answer field alone, so the exporter
        // has to read the body.
        if (refuse)
            return {200, "OK", {}, R"([{"answer":"ERROR","descr":"refuzat"}])"};
        return {200, "OK", {}, R"([{"answer":"OK","content":{"custID":"5001"}}])"};
    }
};
} // namespace

// Meets the export's conditions one at a time, checking the message for each unmet one, and then
// sends the same partner as an insert, an update and a refused request.
TEST_F(Registre, Trace2InsertKeepsTheIdAndTheNextExportUpdatesWithIt)
{
    // Shared because the stub server copies its handler for each request; a Trace2Stub held by
    // value would record into a copy that the test could not see.
    auto t2 = std::make_shared<Trace2Stub>();
    stub.Set([t2](const HttpServerRequest &r) { return (*t2)(r); });
    Exec("INSERT INTO npart (codpart, den_part, persoanafizica, tippartener) VALUES (98001, 'Alfa \"Beta\"', 0, 2)");
    Exec("INSERT INTO nlocalit (codlocalit, den_localit) VALUES (98001, 'Sibiu') ON CONFLICT DO NOTHING");
    // The two locations differ in number, 99 and 12, so the number sent shows which one was
    // chosen.
    Exec("INSERT INTO nagenda (codagenda, codpart, obs, sediusocial, codlocalit, nr1, tip) VALUES "
         "(98001, 98001, 'Depozit', 1, 98001, '99', 0), (98002, 98001, 'Sediu', 6, 98001, '12', 0)");
    // no extension table yet, then one without the column
    EXPECT_FALSE(DoExportPart_In_Trace2(98001, false));
    EXPECT_TRUE(Shown("Nu ai definit structuri variabile pentru nomenclatorul de parteneri"));
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (98001, 'NPARTDET')");
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, indexlocal) "
         "VALUES (980011, 98001, 'ALTCEVA', 'Altceva', 'A', 10, 0, 1)");
    // The rows above merely describe the extension table; this call brings the real one into line
    // with them, so it is repeated after the second column is described.
    conn->ExecSQL("SELECT pkg_cfgtables_check_struct_extensie('NPARTDET', 'CODPART')");
    shown.clear();
    EXPECT_FALSE(DoExportPart_In_Trace2(98001, false));
    EXPECT_TRUE(Shown("o coloana numerica cu numele \"IDTRace2\""));
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, indexlocal) "
         "VALUES (980012, 98001, 'IDTRACE2', 'Id Trace2', 'N', 10, 0, 2)");
    conn->ExecSQL("SELECT pkg_cfgtables_check_struct_extensie('NPARTDET', 'CODPART')");
    // without credentials nothing is sent
    shown.clear();
    EXPECT_FALSE(DoExportPart_In_Trace2(98001, false));
    EXPECT_TRUE(Shown("Verifica in constante datele de autentificare pentru sistemul TRACE2"));
    Constanta(98201, "Trace2_User", "u");
    Constanta(98202, "Trace2_Password", "p");

    shown.clear();
    EXPECT_TRUE(DoExportPart_In_Trace2(98001, false));
    EXPECT_EQ(t2->lastFunction, "trace2.fnCustomer.insert");
    EXPECT_EQ(t2->lastName, "Alfa Beta") << "the routine drops double quotes";
    EXPECT_EQ(t2->lastNumar, "12 ") << "the registered office's number and an empty second part";
    EXPECT_EQ(t2->lastTara, "RO");
    EXPECT_TRUE(Shown("Transmiterea datelor clientului  s-a facut cu succes"));
    EXPECT_EQ(Val("SELECT idtrace2 FROM npartdet WHERE codpart = 98001"), "5001");
    // There was no NPARTDET row for the partner, so storing the id had to create one; the same
    // count after the update shows that no second row was added.
    EXPECT_EQ(Val("SELECT count(*) FROM npartdet"), "1");

    // known to the service: an update under the stored id, nothing written here
    EXPECT_TRUE(DoExportPart_In_Trace2(98001, true));
    EXPECT_EQ(t2->lastFunction, "trace2.fnCustomer.update");
    EXPECT_EQ(t2->lastCustId, "5001");
    EXPECT_EQ(Val("SELECT count(*) FROM npartdet"), "1");

    // muted: a refused update says nothing, a refused insert is told anyway
    t2->refuse = true;
    shown.clear();
    EXPECT_FALSE(DoExportPart_In_Trace2(98001, true));
    EXPECT_TRUE(shown.empty());
    // With the stored id gone the same call goes out as an insert again, and its refusal is
    // reported even with the second argument true.
    Exec("UPDATE npartdet SET idtrace2 = NULL");
    EXPECT_FALSE(DoExportPart_In_Trace2(98001, true));
    EXPECT_TRUE(Shown("Eroare la scriere date client pe server"));

    // the card sends the name as it stands
    t2->refuse = false;
    // Set before the card opens, since the card is then expected to show and enable its export
    // command.
    Constanta(98203, "Trace2", "1");
    Card(98001,
         [&](TFrmPart &f)
         {
             f.ActualizeazaComandaTrace2();
             EXPECT_TRUE(f.ExportcatresistemulTRACE21->Visible());
             EXPECT_TRUE(f.ExportcatresistemulTRACE21->Enabled());
             shown.clear();
             f.ExportcatresistemulTRACE21Click();
             // The card sends the quotes that the direct routine removes, so the two ways of
             // exporting give different names for the same partner.
             EXPECT_EQ(t2->lastName, "Alfa \"Beta\"");
             EXPECT_TRUE(Shown("Transmiterea datelor s-a facut cu succes"));
         });
}

// Connects the retail form to its master table by hand instead of opening it through the module,
// then runs a single lookup and checks which fields were filled and which were left alone.
TEST_F(Registre, RetailCardTakesOverTheTaxOfficesDataWithoutPostingTheRows)
{
    Constanta(98101, "OpenApiCharType", "3");
    Constanta(98102, "OpenApiRemSC", "1");
    Constanta(98103, "OpenApiRemSRL", "1");
    stub.Set(Anaf);
    Exec("INSERT INTO npartretail (codpartretail, denumire, tippart) VALUES (97001, 'x', 0)");
    Exec("INSERT INTO nsediipartretail (cod, codpartretail, denumire, sediusocial, codlocalit, codjudet) VALUES "
         "(97001, 97001, 'Sediu', 7, 0, 55)");
    Exec("INSERT INTO ncodfiscretail (cod, codpartretail, codfiscal, principal) VALUES (97001, 97001, 'ro14399840', 1)");
    TQlvDBModule::AllocModule(DBPartRetail, &TDBPartRetail::Make, conn);
    // Supplies the position the master table follows: it has to be loaded and standing on 97001
    // before the table is opened and refreshed.
    BrowseList list(conn, "SELECT codpartretail FROM npartretail ORDER BY codpartretail", "PKG_NPARTRETAIL");
    TQlvDBMasterTable *t = DBPartRetail->NPartRetail;
    t->SetConnection(conn);
    t->SetCurrentView(&list);
    list.Reload();
    ASSERT_TRUE(list.Go(97001));
    t->Open();
    t->NetRefresh();
    {
        // Lives in a block of its own, so that the form, whose source points to the table, is
        // destroyed before the view is detached and the module released.
        std::unique_ptr<TEPartRetailFrm> f(new TEPartRetailFrm(nullptr));
        f->MainSource()->SetDataSet(t);
        t->NetEdit();
        Mesaj(&TMessageForm::BtnDa);
        f->BCIFOpenAPIClick();
        EXPECT_EQ(t->FieldByName("DENUMIRE")->AsString(), "Alfa Beta");
        EXPECT_EQ(t->FieldByName("REGCOM")->AsString(), "J32/14399840");
        TDataSet *cf = DBPartRetail->NCodFiscRetail, *s = DBPartRetail->NSediiPartRetail;
        EXPECT_EQ(cf->FieldByName("CODFISCAL")->AsString(), "ro14399840") << "a lower-case ro counts as the prefix";
        EXPECT_EQ(s->State(), dsEdit) << "the seat is left for the user to post";
        EXPECT_EQ(s->FieldByName("STRADA")->AsString(), "MARE");
        EXPECT_EQ(s->FieldByName("APART")->AsString(), "12");
        // The seat was seeded with county 55 and the service's address names SIBIU; the value has
        // to stay 55.
        EXPECT_EQ(s->FieldByName("CODJUDET")->AsInteger(), 55) << "no county is written";
        // Drops the takeover, including the seat row still in edit, so that nothing is pending
        // when the form is destroyed.
        t->NetCancel();
    }
    // The list is a local variable, so the table has to let go of it while both still exist.
    t->SetCurrentView(nullptr);
    while (DBPartRetail)
        TQlvDBModule::ReleaseModule(DBPartRetail);
}
