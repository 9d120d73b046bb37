// The session's small services over the sandbox: the workstations a user watches, the register model picked
// for emulation, mail destinations and servers, prepared-by parameters, the documents package's variables,
// number books, attachment counts and the sales-proceeds bank.
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "agent/Sincronizari.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvPanels.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "lists/Lista.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "retail/fiscal/EmulDRV.h"

#include <memory>

// Runs the session's services against a test database and checks what they return or leave in
// global state. The fixture publishes the connection, user, firm and working month that these
// services read from globals, and a test then changes those globals or the rows by SQL before
// calling a service. Where a service opens a dialog, the answer has to be queued before the call,
// because the call does not return until the dialog closes. Small helpers copy results out of the
// services' own objects into plain structs, so an earlier result can still be checked after a
// later call.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class ServiciiDb : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        // Ml is not released in TearDown, so from the second test on it may already exist and is
        // then reused.
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true;
        oldUnattended = MsgDlgUnattended;
        // Message boxes must really open for AnswerMessage to answer them. The previous setting is
        // kept and put back in TearDown.
        MsgDlgUnattended = false;
        conn = NewConnection();
        conn->Open();
        // Several services, GenereazaCarnete for one, are called without a connection, so the
        // test's connection is published here for them.
        Qlv32_MainSQLConnection = conn;
        conn->VS.g_UserID = 1;
        conn->VS.g_sUser = "ADMIN";
        conn->VS.g_FirmaCurenta = 1;
        g_AnLuna = new TAnLunaObj;
        // Set before SetLucru, so that the first change of month already runs with it.
        g_AnLuna->SkipPropagarePeServer = true;
        // The tests start in March 2024. Validities beginning later, such as 2024.5, are not yet
        // in force unless a test moves the month.
        g_AnLuna->SetLucru({2024, 3});
    }
    // Releases the globals before the base class tears down, since KConst may have been built on a
    // connection obtained from the fixture.
    void TearDown() override
    {
        delete KConst;
        // SetUp does not create KConst, so without this reset the next test's TearDown would
        // delete the same object again. In tests that never call NewHolder the pointer is null and
        // the delete does nothing.
        KConst = nullptr;
        FreeServMail();
        Clear_g_ListaMailuri_SMS();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        MsgDlgUnattended = oldUnattended;
        DataFixture::TearDown();
    }

    void Exec(const String &sql) { conn->ExecSQL(sql); }
    // The session's constants holder on c, built without its start-up messages.
    void NewHolder(TQlvSQLConnection *c)
    {
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        // KConst is overwritten without deleting an earlier holder, so a test should call this at
        // most once.
        KConst = new TKConst(nullptr, c);
        Qlv_TestViews = old;
    }
    String Val(const String &sql) { return Scalar(conn, sql); }

    // The next pick list: its preselected row into *preselected, then row `row` chosen (below 0: closed).
    void AnswerList(int row, int *preselected = nullptr, QStringList *items = nullptr)
    {
        // Nothing runs here; the handler waits until a service opens its list. The variables
        // behind preselected and items must therefore still exist at that moment.
        h.ExpectModal(
            [row, preselected, items](TCustomForm &f)
            {
                auto *l = dynamic_cast<TQlvListDialogFrm *>(&f);
                ASSERT_NE(l, nullptr);
                // Read before SetRow below moves the selection, otherwise the test would see its
                // own choice.
                if (preselected)
                    *preselected = l->Grid->Row();
                if (items)
                    for (int i = 0; i < l->Dlg->Count(); ++i)
                        items->append(l->Dlg->GetItem(i)->Display);
                if (row < 0)
                {
                    f.SetModalResult(mrCancel);
                    return;
                }
                l->Grid->SetRow(row);
                // The dialog's own double-click handler accepts the row, so the choice takes the
                // same path as a user's.
                l->GridDblClick(l->Grid);
            });
    }
    // The next message box: its text, answered with OK.
    void AnswerMessage(String *text)
    {
        h.ExpectModal(
            [this, text](TCustomForm &f)
            {
                // The cast is to a reference, so if some other form opens it throws instead of
                // giving null.
                auto &m = dynamic_cast<TMessageForm &>(f);
                *text = m.MsgLAbel->Caption();
                h.Click(m.BtnOk);
            });
    }

    // Obtained from the fixture's NewConnection in SetUp and not deleted in this class.
    TQlvSQLConnection *conn = nullptr;
    Harness h;
    bool oldUnattended = false;
};

// ---- workstations watched ----

struct Post
{
    String Baza, Schema;
};
// Builds a new TConexiuniRetail on each call, so the result reflects the user and month set just
// before. The strings are copied out because the object ends with the function.
std::vector<Post> Posturi()
{
    TConexiuniRetail r;
    std::vector<Post> l;
    for (TSincronizari *s : r.ListaConexiuni())
    {
        // Building the list must only describe the workstations; opening a connection to one would
        // fail here.
        EXPECT_FALSE(s->RemoteConnection()->Connected()) << s->RemoteDataBase().toStdString();
        l.push_back({s->RemoteDataBase(), s->RemoteAdmin()});
    }
    return l;
}

TEST_F(ServiciiDb, TheUsersWorkstationWinsOverTheFirmsAndNothingConnects)
{
    conn->VS.g_UserID = 2; // ANA watches workstation 2; the firm watches 1
    auto l = Posturi();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].Baza, "QLVRETAIL_POS2");
    EXPECT_EQ(l[0].Schema, "RETAIL2");

    conn->VS.g_UserID = 1; // no constant of its own: the firm's
    l = Posturi();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].Baza, "QLVRETAIL_POS1");
    EXPECT_EQ(l[0].Schema, "RETAIL1");
}

TEST_F(ServiciiDb, AValidityStartingAfterTheWorkingMonthIsIgnored)
{
    // The firm's constant names workstation 2 from 2024.5 on.
    for (const auto &[luna, baza] : {std::pair{4, "QLVRETAIL_POS1"}, std::pair{5, "QLVRETAIL_POS2"}})
    {
        // In the year * 12 + month form used by the query text, April is 24292 and the May
        // validity is 24293, so April still gives workstation 1 and May is the first month to give
        // workstation 2.
        g_AnLuna->SetLucru({2024, luna});
        const auto l = Posturi();
        ASSERT_EQ(l.size(), 1u) << luna;
        EXPECT_EQ(l[0].Baza, baza) << luna;
    }
    g_AnLuna->SetLucru({2023, 12}); // before every validity
    EXPECT_TRUE(Posturi().empty());
}

TEST_F(ServiciiDb, NeitherConstantGivesAnEmptyList)
{
    // The values go first because their subquery finds them through constluna; with those rows
    // already deleted it would match nothing.
    Exec("DELETE FROM constval WHERE codconstluna IN (SELECT codconstluna FROM constluna WHERE codconst1 IN (20, 21))");
    Exec("DELETE FROM constluna WHERE codconst1 IN (20, 21)");
    conn->VS.g_UserID = 2;
    EXPECT_TRUE(Posturi().empty());
}

TEST_F(ServiciiDb, ABadConstantValueFailsTheBuild)
{
    Exec("UPDATE constval SET valoare = 'POS1' WHERE codconstluna = 20");
    // The declaration itself is the statement under test: the text value cannot become a number,
    // and the error must come out of the constructor.
    EXPECT_ANY_THROW(TConexiuniRetail r);
}

// Needs no fixture, since SqlPosturi only builds text. The dialect flag is global, so it is put
// back before the first expectation.
TEST(ConexiuniRetailSql, BothDialectsTakeTheLatestValidityOfTheMonth)
{
    const bool pg = Quelvar_POSTGRES;
    Quelvar_POSTGRES = false;
    const String ora = TConexiuniRetail::SqlPosturi("UPPER(C1.simbol) = 'POSTRETINFOSOC'", 24291);
    Quelvar_POSTGRES = true;
    const String post = TConexiuniRetail::SqlPosturi("UPPER(C1.simbol) = 'POSTRETINFOSOC'", 24291);
    Quelvar_POSTGRES = pg;
    EXPECT_TRUE(ora.contains("KEEP (DENSE_RANK LAST ORDER BY CL.ANSTART, CL.LUNASTART)")) << ora.toStdString();
    EXPECT_TRUE(ora.contains("TO_NUMBER(COALESCE(CV.VALOARE, '0'))")) << ora.toStdString();
    EXPECT_TRUE(post.contains("LAST_VALUE(CL.CODCONSTLUNA)")) << post.toStdString();
    // 24291 is 2024 * 12 + 3, that is March 2024. Counting months this way lets one comparison
    // order validities across years.
    for (const String &s : {ora, post})
        EXPECT_TRUE(s.contains("(CL.ANSTART * 12 + CL.LUNASTART) <= 24291")) << s.toStdString();
}

// ---- the emulated register ----

TEST_F(ServiciiDb, RegisterModelPreselectsTheStoredChoiceAndRemembersANewOne)
{
    struct Caz
    {
        const char *stored;
        int preselected;
    };
    // The list has 12 rows, 0 to 11. "12" and "15" lie past the end, "-1" before the start, "abc"
    // is no number and nullptr stores nothing, so all of them fall back to row 0; only "3" is a
    // usable row.
    for (const Caz &c : {Caz{"15", 0}, Caz{"12", 0}, Caz{"abc", 0}, Caz{"-1", 0}, Caz{"3", 3}, Caz{nullptr, 0}})
    {
        // Each case starts without the file, so a value from the previous case cannot leak in,
        // least of all into the nullptr case.
        DeleteFile(ProgramFolder() + "Defaults.Ini");
        if (c.stored)
            WriteDefaultValue("ADMIN", "TipCasaM", c.stored, "Defaults.Ini");
        // No row has this number, so a list that never opened could not pass for a preselection of
        // 0.
        int pre = -2;
        QStringList items;
        AnswerList(-1, &pre, &items);
        // Starts from a real model so that the check after cancelling can show the caller's
        // variable was left alone.
        TTipCasaEmul tip = emTremolPrint;
        EXPECT_FALSE(GetTipCasaMarcat(nullptr, tip)) << c.stored;
        EXPECT_EQ(pre, c.preselected) << (c.stored ? c.stored : "none");
        EXPECT_EQ(tip, emTremolPrint);
        // cancelling stores nothing
        EXPECT_EQ(ReadDefaultValue("ADMIN", "TipCasaM", "Defaults.Ini"), c.stored ? String(c.stored) : String());
        ASSERT_EQ(items.size(), 12);
        EXPECT_EQ(items[9], "Datecs cu jurnal electronic");
    }

    const std::pair<int, TTipCasaEmul> alese[] = {{0, emEURO}, {6, emOptima715}, {9, emDatecsDude}, {11, emKubeJE}};
    // The file is not deleted between these choices, so each one must overwrite the row stored by
    // the one before.
    for (const auto &[rand, tip] : alese)
    {
        AnswerList(rand);
        TTipCasaEmul ales = emNedefinita;
        EXPECT_TRUE(GetTipCasaMarcat(nullptr, ales));
        EXPECT_EQ(int(ales), int(tip)) << rand;
        // What is stored is the row number in the list, not the value of the model.
        EXPECT_EQ(ReadDefaultValue("ADMIN", "TipCasaM", "Defaults.Ini"), IntToStr(int64_t(rand)));
    }
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// ---- mail destinations ----

struct Dest
{
    String Nume, email, Telefon;
    int64_t implicit;
};
// Copies the global list, because the next load replaces its contents. The cast from Objects is
// unchecked and relies on every entry being a tInfoAgenda.
std::vector<Dest> Lista()
{
    std::vector<Dest> l;
    for (int i = 0; i < g_ListaMailuri_SMS->Count(); ++i)
    {
        auto *d = static_cast<tInfoAgenda *>(g_ListaMailuri_SMS->Objects(i));
        EXPECT_EQ(g_ListaMailuri_SMS->Strings(i), d->Nume);
        l.push_back({d->Nume, d->email, d->Telefon, d->implicit});
    }
    return l;
}
// Goes on after a match so that a duplicate name is reported. The result points into l, or is null
// when the name is absent, so the vector must outlive it and stay unchanged.
const Dest *Gaseste(const std::vector<Dest> &l, const String &nume)
{
    const Dest *r = nullptr;
    for (const Dest &d : l)
        if (d.Nume == nume)
        {
            EXPECT_EQ(r, nullptr) << nume.toStdString() << " is listed twice";
            r = &d;
        }
    return r;
}

TEST_F(ServiciiDb, DestinationsOfPartnerContactSubunitWarehouseAndAgent)
{
    // Agenda 3 and 10 of partner 1 share name, e-mail and telephone: one destination, the chosen one's implicit.
    IncarcaAdreseEmailSMS(3, 1, 1, 1, 2, 1);
    const auto l = Lista();
    ASSERT_EQ(l.size(), 5u);
    const Dest *part = Gaseste(l, "Part: CLIENT ALFA SRL");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->implicit, 1);
    EXPECT_EQ(part->email, "alfa@client.example");
    EXPECT_EQ(l[0].Nume, part->Nume); // the lowest implicit first
    const Dest *contact = Gaseste(l, "Contact: POP ION");
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->implicit, 2);
    EXPECT_EQ(contact->email, "ion.pop@client.example;vanzari@client.example");
    EXPECT_EQ(contact->Telefon, "0722 000 001");
    ASSERT_NE(Gaseste(l, "Subunit: Magazin"), nullptr);
    EXPECT_EQ(Gaseste(l, "Subunit: Magazin")->implicit, 2);
    ASSERT_NE(Gaseste(l, "Gest: Magazin - raft"), nullptr);
    EXPECT_EQ(Gaseste(l, "Gest: Magazin - raft")->email, "raft@demo.example");
    ASSERT_NE(Gaseste(l, "Agent: POPESCU MARIA"), nullptr);
    EXPECT_EQ(Gaseste(l, "Agent: POPESCU MARIA")->implicit, 3);

    // The partner's contacts, one of them also asked for by its code: both branches give one destination.
    IncarcaAdreseEmailSMS(0, 2, 1, 0, 0, 0);
    const auto c = Lista();
    ASSERT_EQ(c.size(), 2u);
    ASSERT_NE(Gaseste(c, "Contact: POP ION"), nullptr);
    ASSERT_NE(Gaseste(c, "Contact: DUMITRU ELENA"), nullptr); // a telephone without an e-mail is kept
    EXPECT_EQ(Gaseste(c, "Contact: DUMITRU ELENA")->email, "");
    EXPECT_EQ(Gaseste(c, "Contact: DUMITRU ELENA")->Telefon, "0733 000 002");

    // A contact on its own is the first choice; a second load replaces the first.
    IncarcaAdreseEmailSMS(0, 0, 1, 0, 0, 1);
    const auto m = Lista();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].Nume, "Contact: POP ION");
    EXPECT_EQ(m[0].implicit, 1);
    // Each destination's addresses are followed by a semicolon, the last one included, in list
    // order.
    EXPECT_EQ(GetEmailuriFromLista(), "ion.pop@client.example;vanzari@client.example;raft@demo.example;");

    IncarcaAdreseEmailSMS(0, 0, 0, 0, 0, 0);
    // With no code given the list is empty but still exists, so it can be read without a null
    // check.
    EXPECT_EQ(g_ListaMailuri_SMS->Count(), 0);
    EXPECT_EQ(GetEmailuriFromLista(), "");
}

TEST_F(ServiciiDb, DestinationsFromTheCallersQueryAreCleanedUp)
{
    IncarcaAdreseEmailSMS(
        0, 0, 0, 0, 0, 0,
        "SELECT 2 Implicit, '  Lung ' || repeat('x', 250) Nume, 'a@x.example' || chr(13) || chr(10) || "
        "'b@x.example,c@x.example' eMail, '0721,0722' Telefon "
        "UNION ALL SELECT 3, 'Fara mail', NULL, repeat('9', 60) "
        "UNION ALL SELECT 1, '  Lung ' || repeat('x', 250), 'b@x.example', '0721,0722'");
    // Rows one and three have the same name and telephone once cleaned, so they merge and keep the
    // lower implicit, 1 rather than 2. The line break and the comma both become a single
    // semicolon.
    const auto l = Lista();
    ASSERT_EQ(l.size(), 2u);
    // Trimming leaves "Lung " plus 250 letters, 255 characters, which are then cut to 200.
    EXPECT_EQ(l[0].Nume.size(), 200);
    EXPECT_TRUE(l[0].Nume.startsWith("Lung x"));
    EXPECT_EQ(l[0].email, "a@x.example;b@x.example;c@x.example");
    EXPECT_EQ(l[0].Telefon, "0721;0722");
    EXPECT_EQ(l[0].implicit, 1); // the third row's address is already in the first's
    // The 60 digits are cut to 50.
    EXPECT_EQ(l[1].Telefon.size(), 50);
    // the telephone-only destination adds no empty address
    EXPECT_EQ(GetEmailuriFromLista(), "a@x.example;b@x.example;c@x.example;");
}

// ---- mail servers ----

TEST_F(ServiciiDb, MailServersOfTheFirmWithItsDefaultAndTheUsersAccount)
{
    // Fills the shared dsServMail, which TearDown releases through FreeServMail.
    GetServMail(conn);
    ASSERT_NE(dsServMail, nullptr);
    ASSERT_EQ(dsServMail->RecordCount(), 2);
    dsServMail->First();
    EXPECT_EQ(dsServMail->FieldByName("codservmail")->AsLargeInt(), 1);
    EXPECT_EQ(dsServMail->FieldByName("implicit")->AsInteger(), 1);
    EXPECT_EQ(dsServMail->FieldByName("ID")->AsString(), "demo@firma.ro");
    EXPECT_EQ(dsServMail->FieldByName("PORTMAIL")->AsInteger(), 587);
    dsServMail->Next();
    EXPECT_EQ(dsServMail->FieldByName("DENUMIRE")->AsString(), "Agentie marketing");
    EXPECT_EQ(dsServMail->FieldByName("implicit")->AsInteger(), 0);
    // The second server has no account for this user; its row is kept, with a null ID.
    EXPECT_TRUE(dsServMail->FieldByName("ID")->IsNull());
}

TEST_F(ServiciiDb, PickingAMailServerAnswersItsCodeOrNothing)
{
    QStringList items;
    // The pick list is sorted by name, unlike the dataset above, so row 1 is "Server firma" with
    // code 1 and row 0 is "Agentie marketing" with code 2.
    AnswerList(1, nullptr, &items);
    EXPECT_EQ(GetCodServer(conn, nullptr), 1);
    EXPECT_EQ(items, QStringList({"Agentie marketing", "Server firma"})); // by name
    EXPECT_EQ(dsServMail, nullptr);
    AnswerList(0);
    EXPECT_EQ(GetCodServer(conn, nullptr), 2);
    AnswerList(-1);
    // Closing the list gives 0, which callers must take as no server chosen.
    EXPECT_EQ(GetCodServer(conn, nullptr), 0);
}

// ---- document services ----

TEST_F(ServiciiDb, PreparedByParametersWithAndWithoutAPersonnelRecord)
{
    TQlvLista cu, fara;
    SetCreatorDoc(1, &cu);
    EXPECT_EQ(cu.ParamValue("Intocmit nume ").AsString(), "POPESCU");
    // Asked for in capitals on purpose: the lookup of parameter names ignores case.
    EXPECT_EQ(cu.ParamValue("INTOCMIT PRENUME").AsString(), "MARIA");
    EXPECT_EQ(cu.ParamValue("Intocmit CNP").AsString(), "2800101400011");
    SetCreatorDoc(99, &fara);
    // Without a personnel record the three parameters are still created, each holding a
    // placeholder text, so a reader of the list finds them in either case.
    EXPECT_EQ(fara.ParamCount(), 3);
    for (const char *p : {"Intocmit nume ", "Intocmit prenume", "Intocmit CNP"})
        EXPECT_EQ(fara.ParamValue(p).AsString(), "...nedefinit...") << p;
    EXPECT_FALSE(fara.HasParam("Intocmit nume")); // the trailing blank is part of the name
}

TEST_F(ServiciiDb, DocumentVariablesNameTheTaskSchemaForTasksOnly)
{
    TQlvSQLConnection *taskuri = NewConnection("TASKURI");
    NewHolder(taskuri);
    auto server = [this]
    {
        // In PostgreSQL these settings belong to one database session. Reading them through conn
        // shows they were set there and not on the connection that KConst holds.
        return Val("SELECT current_setting('PKG_DOCUMENTE.CODDOC') || ' ' || current_setting('PKG_DOCUMENTE.TIPDOC') "
                   "|| ' ' || current_setting('PKG_DOCUMENTE.SKEMA')");
    };
    SetVarForDocumente(7, 54);
    EXPECT_EQ(server(), "7 54 TASKURI");
    // 4294967301 is 2^32 + 5, so a code cut to 32 bits would come back as 5.
    SetVarForDocumente(4294967301LL, 5);
    EXPECT_EQ(server(), "4294967301 5 DEMO");
}

TEST_F(ServiciiDb, NumberBooksAreGeneratedOnceAndCommitted)
{
    String text;
    AnswerMessage(&text);
    GenereazaCarnete(2);
    EXPECT_EQ(text, "Au fost generate 5 carnete");
    // A second connection sees only committed rows, while conn would also see its own uncommitted
    // ones.
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM doccarnete d JOIN doclink l ON l.codcarnet = d.codcarnet "
                           "WHERE d.subunitatea = 2 AND l.codmacheta = d.tipdoc"),
              "5");
    // The second run finds the books already there and must still report, with a count of 0.
    AnswerMessage(&text);
    GenereazaCarnete(2);
    EXPECT_EQ(text, "Au fost generate 0 carnete");
    EXPECT_FALSE(AllreadyProgress());

    // No answer is queued, as the failure must come out as an exception and not as a message box.
    // The progress window and the hourglass cursor have to be cleared on this path too.
    EXPECT_ANY_THROW(GenereazaCarnete(999));
    EXPECT_FALSE(AllreadyProgress());
    EXPECT_NE(Screen->Cursor(), crHourGlass);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(ServiciiDb, AttachmentsOfADocumentAreCountedAndRemembered)
{
    EXPECT_EQ(NrDocAtasate(5, 1), 2);
    EXPECT_EQ(DocATASATE_LastTipDoc, 5);
    EXPECT_EQ(DocATASATE_LastCodDoc, 1);
    EXPECT_EQ(DocATASATE_NrDocumente, 2);
    // A count of zero must replace the remembered one as well, or the globals would pair document
    // 2 with the 2 attachments of document 1.
    EXPECT_EQ(NrDocAtasate(5, 2), 0);
    EXPECT_EQ(DocATASATE_LastCodDoc, 2);
    EXPECT_EQ(DocATASATE_NrDocumente, 0);
    EXPECT_EQ(Count_TipDocCodDoc("DOCUMENTE", 6, 1), 1);
}

TEST_F(ServiciiDb, SalesProceedsBankFallsBackToTheStatementBank)
{
    Exec("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES "
         "(930, 1, 930, 'BancaProdV', 'Banca productie', 0), (931, 1, 931, 'BancaSitV', 'Banca situatie', 0)");
    Exec("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid) VALUES "
         "(930, 930, 2024, 1, 0), (931, 931, 2024, 1, 0)");
    // The 0 in BancaProdV counts as no bank chosen, so the 4 in BancaSitV is the expected answer.
    Exec("INSERT INTO constval (valoare, codconstluna) VALUES ('0', 930), ('4', 931)");
    NewHolder(conn);
    EXPECT_EQ(GetBancaProdV(), 4);
    Exec("UPDATE constval SET valoare = '3' WHERE codconstluna = 930");
    // The holder keeps values it has already read, so after a change made directly by SQL this
    // constant has to be reset before 3 can be seen.
    KConst->ResetOne("BancaProdV");
    EXPECT_EQ(GetBancaProdV(), 3);
}
} // namespace
