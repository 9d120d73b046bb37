// The contracts module against the sandbox: a new contract of each kind (its defaults and number book), the number
// given back on cancel and kept apart between sessions, the edit lock, a contract saved and read back by SQL on a
// new connection and reopened in a new session, opening a contract from a line, the lines and their delivery rows
// kept in step, the checks on save, and the browse views' row sources.
#include "framework/utils/QlvHolder.h"
#include "sales/contracts/ContractFrm.h"
#include "sales/contracts/NContractDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"
#include "tests/support/Sandbox.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "documents/generator/AddNewDoc.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/NIesiriDB.h"
#include "platform/db/MemTable.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "documents/inputs/IntrariCols.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"

#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{
// The fixture's SetUp and the test that reopens a contract both pass this factory to AllocModule,
// so the module of the second session is built exactly as the first one was.
const TQlvDBModuleClass ContractClass = &TContractDB::Make;

// The fixture gives a test one open session, the global contract module with its outside questions
// answered by lambdas, and a browse list that stands in for the screen's. The lambdas read the
// members below at the moment of the call, so a test changes a constant, an answer or the
// session's subunit by plain assignment and the module sees it on its next question.
class Contracts : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        platform::SetProgramFolder(programDir.path() + "/");
        conn = NewConnection();
        conn->Open();
        // The session's identity is kept in two places: the VS fields on the client side and the
        // server's own session state set by the SELECT below. A second session made by a test has
        // to set its user in the same way, with another user code.
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        // This is a process-wide pointer, so the tests with two sessions point it at the second
        // connection while that one acts and put it back before the first session goes on.
        Qlv32_MainSQLConnection = conn;
        // The previous hook is kept because the new one captures this fixture. Left installed
        // after the test, it would be called on a destroyed object.
        vechiMesaj = qlvdata::Hooks().ShowMessage;
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            mesaje.push_back(m);
            return 1;
        };
        TQlvDBModule::AllocModule(ContractDB, ContractClass, conn);
        // The module belongs to the global; m is an alias for it and must be assigned again
        // whenever the module is released and allocated anew.
        m = ContractDB;
        Leaga(m);
        Seed();
        // The list is filled before any contract exists. A test that inserts contracts by SQL, or
        // wants to find one it has just saved, must call Reload before Go.
        list = std::make_unique<BrowseList>(conn, "SELECT codcontract FROM contract ORDER BY codcontract",
                                            "PKG_CONTRACT");
    }
    void TearDown() override
    {
        // The table lets go of the list before the module is released, since the list belongs to
        // the fixture and the table holds just a pointer to it.
        if (ContractDB)
            ContractDB->Contract->SetCurrentView(nullptr);
        // The loop goes on until the global is null, so it also covers a test that released the
        // module and allocated it again.
        while (ContractDB)
            TQlvDBModule::ReleaseModule(ContractDB);
        qlvdata::Hooks().ShowMessage = vechiMesaj;
        platform::SetProgramFolder(String());
        DataFixture::TearDown();
    }
    // Wires one module to the fixture. A second session's module gets the same wiring, so both
    // sessions share the constants, the answers and the list of messages, while their connections
    // and tables stay apart.
    void Leaga(TContractDB *x)
    {
        x->Constanta = [this](const String &s) -> int64_t
        {
            const auto it = constante.find(s);
            // A constant the test has not set reads as 0, and a text constant as an empty string,
            // so a case names just the constants that differ from that.
            return it == constante.end() ? 0 : it->second;
        };
        x->ConstantaText = [this](const String &s)
        {
            const auto it = texte.find(s);
            return it == texte.end() ? String() : it->second;
        };
        // The working month is fixed at March 2024 and the clock below at 15 March 2024, which
        // keeps the date checks independent of the day the tests run. The expected results around
        // January, February and May 2024 all rest on this month.
        x->LunaLucru = [](int32_t &an, int32_t &luna)
        {
            an = 2024;
            luna = 3;
        };
        x->SubunitateDoc = []() -> int64_t { return 2; };
        // Unlike the document's subunit above, which stays 2, the session's subunit is read from
        // the member, so the view tests can look at the same contracts from another subunit.
        x->SubunitateSesiune = [this]() -> int64_t { return subunitate; };
        x->AreClaseDedicate = []() { return false; };
        x->Acum = []() { return EncodeDate(2024, 3, 15); };
        // A yes/no question gets the answer the test has chosen, while a plain message is simply
        // acknowledged. Both are recorded in the order they come, in the same list as the messages
        // of the global hook.
        x->Mesaj = [this](const String &s, const String &, int32_t, bool daNu)
        {
            mesaje.push_back(s);
            return daNu ? raspuns : true;
        };
        x->ValidareCredit = [this](TDataSet *, bool) { return credit; };
    }
    void Exec(const String &s) { conn->ExecSQL(s); }
    String Val(const String &s) { return Scalar(conn, s); }
    // Puts in the rows the contracts refer to: two partners, a location of the first one, an
    // article with two objects, and the number books. It runs before any contract is appended,
    // because a new contract looks for its book at that moment.
    void Seed()
    {
        Exec("INSERT INTO npart (codpart, den_part) VALUES (98200, 'Client contracte'), (98201, 'Alt client')");
        Exec("INSERT INTO nagenda (codagenda, codpart, obs) VALUES (98210, 98200, 'Sediu central')");
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (98001, 'Abonament', '1')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98011, 98001, 'Abonament lunar'), "
             "(98012, 98001, 'Abonament anual')");
        // one book of each numbered kind on the session's subunit
        for (int tip : {10, 27, 34})
        {
            // The book's code is 98300 plus the kind, so kind 27 draws from book 98327. The free
            // interval 1 to 100 makes 1 the first number given. Kind 25 gets no book here, which
            // is why a leasing contract starts without a number.
            const String c = IntToStr(98300 + tip);
            Exec("INSERT INTO tmp_machete (codmacheta, numeext) VALUES (" + IntToStr(tip) +
                 ", 'Contract') ON CONFLICT DO NOTHING");
            Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
                 "VALUES (" + c + ", 'K" + IntToStr(tip) + "', 'Contracte', 'K', 1, 100, 0, 2)");
            Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (" + c + ", " + c + ", " +
                 IntToStr(tip) + ")");
            Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), " + c +
                 ", 1, 100)");
        }
    }
    // A new contract of the type through the module, on its own browse list.
    TDataSet *Nou(TContractDB *x, int32_t tip, BrowseList &l, TQlvSQLConnection *c, bool arenda = false)
    {
        // The kind and the land lease flag are set before the table is opened and appended to,
        // because the defaults of the new record depend on them: kind 10 becomes a supplier
        // contract or a land lease by the flag alone. The record is returned still being inserted,
        // so the caller has to save or cancel it.
        x->SetTag(tip);
        x->isArenda = arenda;
        x->Contract->SetConnection(c);
        x->Contract->SetCurrentView(&l);
        // A table left open by the previous case is closed first, so that it opens again with the
        // kind, connection and list just set.
        if (x->Contract->Active())
            x->Contract->Close();
        x->Contract->Open();
        x->Contract->NetAppend();
        return x->Contract;
    }
    TDataSet *Nou(int32_t tip, bool arenda = false) { return Nou(m, tip, *list, conn, arenda); }
    // A header every check accepts: March 2024 to February 2025, a partner, its location and a number.
    void Complet(TDataSet *h)
    {
        // The document date equals the start date, the latest the validity check accepts: a
        // document dated one day after the start is refused.
        h->Fields(hc::DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 1));
        h->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2024, 3, 1));
        h->Fields(hc::DataStop)->SetAsDateTime(EncodeDate(2025, 2, 28));
        h->Fields(hc::Partener)->SetAsLargeInt(98200);
        h->Fields(hc::CodLocatie)->SetAsLargeInt(98210);
        // A number taken from a book is kept, and 77 is given only where none was found. A
        // customer contract therefore keeps its 1, while a leasing contract or a supplier contract
        // without books is saved with 77.
        if (h->Fields(hc::NrDoc)->AsFloat() == 0)
            h->Fields(hc::NrDoc)->SetAsLargeInt(77);
    }
    // A new line with its delivery row; the quantity reaches the row as the form's change event brings it.
    void Linie(double cant, double pret, int64_t obiect = 98011, const String &den = "Abonament lunar")
    {
        TDataSet *l = m->ContractL;
        if (!l->Active())
            l->Open();
        // Appending a line also creates its first delivery row, so the code below edits a row that
        // already exists and does not add one.
        l->Append();
        l->Fields(lc::CodObiect)->SetAsLargeInt(obiect);
        l->Fields(lc::DenObiect)->SetAsString(den);
        l->Fields(lc::Pret)->SetAsFloat(pret);
        l->Fields(lc::Cant)->SetAsFloat(cant);
        l->Post();
        // the line's scroll filtered the delivery rows on it, which posted the new row
        m->Contract1->Edit();
        m->Contract1->Fields(lc::CodObiect)->SetAsLargeInt(obiect);
        m->Contract1->Fields(lc::DenObiect)->SetAsString(den);
        m->Contract1->Fields(lc::Pret)->SetAsFloat(pret);
        m->Contract1->Post();
        // The new delivery row starts with an empty quantity. This call brings the line's quantity
        // to it, after which the line and its rows agree and GetRest gives 0. It comes after the
        // line is posted, since the line's quantity is what gets distributed.
        m->PropagaInContract1(lc::Cant);
    }
    // Saves through the master table; the last message of a refusal, empty when saved.
    String Salveaza()
    {
        // Messages of the setup are dropped, so whatever a test finds in the list afterwards was
        // said during this save.
        mesaje.clear();
        try
        {
            m->Contract->NetPost();
        }
        catch (const EAbort &)
        {
            // A refusal can come as an EAbort or as a return with the record still not in browse
            // state, and both end in a text that is not empty. The placeholders keep a refusal
            // without any message apart from a successful save. Any other exception passes through
            // and fails the test.
            return mesaje.empty() ? String("<abort fara mesaj>") : mesaje.back();
        }
        if (m->Contract->NetState() != dsNetBrowse)
            return mesaje.empty() ? String("<nesalvat>") : mesaje.back();
        return String();
    }
    // Ends the edit that a refused save leaves open, so the next case can append and the number
    // goes back to its book. After a successful save the table is already in browse state and
    // nothing is cancelled.
    void Renunta()
    {
        if (m->Contract->NetState() != dsNetBrowse)
            m->Contract->NetCancel();
    }
    // Gives the quantities of one line's delivery rows in table order. The rows are normally
    // filtered on the current line, so the filter is lifted for the scan and put back afterwards.
    // The cursor is not restored, so a caller that needs a certain row must move to it again.
    std::vector<double> Randuri(int64_t index)
    {
        std::vector<double> r;
        TDataSet *c = m->Contract1;
        const bool f = c->Filtered();
        const String t = c->Filter();
        c->SetFiltered(false);
        for (c->First(); !c->Eof(); c->Next())
            if (c->Fields(lc::IndexLocal)->AsLargeInt() == index)
                r.push_back(c->Fields(lc::Cant)->AsFloat());
        // The filter text goes back before the flag, so the filter is switched on over its own
        // text.
        c->SetFilter(t);
        c->SetFiltered(f);
        return r;
    }

    QTemporaryDir programDir;
    TQlvSQLConnection *conn = nullptr;
    TContractDB *m = nullptr;
    std::unique_ptr<BrowseList> list;
    // Numeric constants by name, shared by the modules that Leaga wires up.
    std::map<String, int64_t> constante;
    std::map<String, String> texte;
    std::vector<String> mesaje;
    std::function<int(const String &, const String &, qlvdata::TMsgDlgKind)> vechiMesaj;
    // The first is the answer to yes/no questions, the second the result of the credit check.
    // Tests that change them inside a loop set them again for each case.
    bool raspuns = true, credit = true;
    int64_t subunitate = 2;
};
} // namespace

// Each case replaces the constants, appends a contract, looks at the fields that were filled in
// and cancels. Nothing is saved, so what is seen is the work of the append alone.
TEST_F(Contracts, ANewContractOfEachKindTakesItsDefaultsAndItsBook)
{
    struct Caz
    {
        const char *ce;
        int32_t tip;
        bool arenda;
        std::map<String, int64_t> k;
        int tipContract;
        // Whether a book and a number are expected; the book's code then follows from the kind.
        bool numar;
        const char *explicatii;
    };
    // The constants work on one side each. CarnetContrCli 2 takes the book from a customer
    // contract but not from a subscription, and CarnetContrFurn 1 gives one to a supplier
    // contract. A land lease has its book without any constant, although it shares kind 10 with
    // the supplier contract.
    const Caz cazuri[] = {
        {"customer", 27, false, {}, 1, true, ""},
        {"customer without books", 27, false, {{"CarnetContrCli", 2}}, 1, false, ""},
        {"subscription", 34, false, {{"CarnetContrCli", 2}}, 2, true, ""},
        {"land lease", 10, true, {}, 3, true, "ARENDA"},
        {"leasing", 25, false, {{"CarnetContrFurn", 1}}, 1, false, ""},
        {"supplier", 10, false, {}, 1, false, ""},
        {"supplier with books", 10, false, {{"CarnetContrFurn", 1}}, 1, true, ""},
    };
    for (const Caz &c : cazuri)
    {
        // The constants must be in place before the append, since the defaults and the book are
        // decided there.
        constante = c.k;
        TDataSet *h = Nou(c.tip, c.arenda);
        EXPECT_EQ(h->Fields(hc::TipDoc)->AsInteger(), c.tip) << c.ce;
        EXPECT_EQ(h->Fields(hc::Operat)->AsInteger(), 1) << c.ce;
        EXPECT_EQ(h->Fields(hc::Activ)->AsInteger(), 1) << c.ce;
        // The sum is 0 when the new contract is neither cancelled nor blocked.
        EXPECT_EQ(h->Fields(hc::Anulat)->AsInteger() + h->Fields(hc::Blocat)->AsInteger(), 0) << c.ce;
        EXPECT_EQ(h->Fields(hc::TipContract)->AsInteger(), c.tipContract) << c.ce;
        // Year and month are joined into one number, 2024 * 100 + 3 = 202403, so one comparison
        // covers both.
        EXPECT_EQ(h->Fields(hc::An)->AsInteger() * 100 + h->Fields(hc::Luna)->AsInteger(), 202403) << c.ce;
        EXPECT_EQ(h->Fields(hc::Subunitatea)->AsInteger(), 2) << c.ce;
        EXPECT_EQ(h->Fields(hc::ZiFact)->AsInteger(), 31) << c.ce;
        EXPECT_EQ(h->Fields(hc::GratieFaraDob)->AsInteger(), 1) << c.ce;
        EXPECT_EQ(h->Fields(hc::Explicatii)->AsString(), c.explicatii) << c.ce;
        EXPECT_EQ(m->CarnetContract() != nullptr, c.numar) << c.ce;
        EXPECT_EQ(h->Fields(hc::NrDoc)->AsInteger(), c.numar ? 1 : 0) << c.ce;
        if (c.numar)
        {
            EXPECT_EQ(h->Fields(hc::CarnetDoc)->AsInteger(), 98300 + c.tip) << c.ce;
        }
        // The cancel gives the number back. Without it the second case that draws from the same
        // book, such as the supplier with books after the land lease, would get 2 and not 1.
        m->Contract->NetCancel();
    }
}

TEST_F(Contracts, ACustomerContractWithHeaderExtensionPostsItsExtensionRowAtOnce)
{
    for (bool ext : {false, true})
    {
        // The flag is set before the append because the extension row is created there. Without
        // the flag the extension table may not be open at all, which is why the count below asks
        // for Active first.
        m->NeedExtensieContract = ext;
        Nou(27);
        EXPECT_EQ(m->ContractExt->Active() ? m->ContractExt->RecordCount() : 0, ext ? 1 : 0) << ext;
        if (ext)
        {
            // Browse state shows that the row was posted and not left as an unfinished insert
            // beside the header.
            EXPECT_EQ(m->ContractExt->State(), dsBrowse);
        }
        m->Contract->NetCancel();
    }
}

// The order of events is what is tested: the first session holds 1, the second gets 2, both
// cancel, and the next contract of the first session gets 1 again. Customer contracts and
// subscriptions go through it in turn, each with its own book.
TEST_F(Contracts, TwoSessionsGetDistinctNumbersAndACancelledOneIsGivenBack)
{
    for (int32_t tip : {27, 34})
    {
        SCOPED_TRACE(tip);
        EXPECT_EQ(Nou(tip)->Fields(hc::NrDoc)->AsInteger(), 1);
        TQlvSQLConnection *b = NewConnection("DEMO", "ana");
        b->Open();
        b->VS.g_UserID = 2;
        b->VS.g_Subunitate = 2;
        b->ExecSQL("SELECT pkg_globals_setuserid(2)");
        Qlv32_MainSQLConnection = b;
        // The second session has its own module, outside the global ContractDB, so the two hold
        // separate tables and separate numbers.
        auto mb = std::make_unique<TContractDB>(nullptr, b);
        Leaga(mb.get());
        BrowseList listB(b, "SELECT codcontract FROM contract ORDER BY codcontract", "PKG_CONTRACT");
        EXPECT_EQ(Nou(mb.get(), tip, listB, b)->Fields(hc::NrDoc)->AsInteger(), 2)
            << "the first session's number is held";
        // The second session is taken down from the inside out: the cancel returns its number, the
        // table leaves the list that lives in this loop, the module goes, and the connection is
        // closed last. The main connection is switched back before the first session cancels.
        mb->Contract->NetCancel();
        mb->Contract->SetCurrentView(nullptr);
        mb.reset();
        Qlv32_MainSQLConnection = conn;
        m->Contract->NetCancel();
        EXPECT_EQ(Nou(tip)->Fields(hc::NrDoc)->AsInteger(), 1) << "given back on cancel";
        m->Contract->NetCancel();
        b->Close();
    }
}

// A contract with two lines is saved, checked by SQL from another connection, then opened by a new
// module. This separates what was really stored from what the first module still held in memory.
TEST_F(Contracts, ASavedContractIsReadBackAndReopenedInANewSession)
{
    TDataSet *h = Nou(34);
    Complet(h);
    h->Fields(hc::Explicatii)->SetAsString("Abonament 2024");
    Linie(3, 12.35);
    // the first line's payment days and discount, as the form's change events bring them to its rows
    m->ContractL->First();
    m->ContractL->Edit();
    m->ContractL->Fields(lc::ZileC)->SetAsLargeInt(30);
    m->ContractL->Fields(lc::ProcDisc)->SetAsFloat(-2.5);
    m->ContractL->Post();
    m->PropagaInContract1(lc::ZileC);
    m->PropagaInContract1(lc::ProcDisc);
    Linie(2, 7.125, 98012, "Abonament anual");
    m->SetValSimplu();
    // 3 * 12.35 + 2 * 7.125 = 37.05 + 14.25 = 51.30.
    EXPECT_DOUBLE_EQ(h->Fields(hc::ValSimplu)->AsFloat(), 3 * 12.35 + 2 * 7.125);
    // the optimal quantities, as the form's change events bring them to the rows
    double optim = 4.5;
    for (m->ContractL->First(); !m->ContractL->Eof(); m->ContractL->Next())
    {
        m->ContractL->Edit();
        m->ContractL->Fields(lc::CantOptim)->SetAsFloat(optim);
        m->ContractL->Post();
        m->PropagaInContract1(lc::CantOptim);
        optim = 1.333;
    }
    m->SetValOptim();
    ASSERT_EQ(Salveaza(), "");
    // The highest code is taken as the contract just saved.
    const String cod = Val("SELECT max(codcontract) FROM contract");

    // Another connection sees committed rows only, so the queries below also show that the save
    // ended its transaction.
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT tipdoc || '/' || tipcontract || '/' || nrdoc || '/' || partener || '/' || explicatii "
                        "|| '/' || to_char(datastart, 'YYYY-MM-DD') FROM contract WHERE codcontract = " + cod).toStdString(),
              "34/2/1/98200/Abonament 2024/2024-03-01");
    EXPECT_EQ(Scalar(b, "SELECT string_agg(indexlocal || ':' || codobiect || ':' || cant || ':' || pret, ',' ORDER BY "
                        "indexlocal) FROM contract1 WHERE codcontract = " + cod).toStdString(),
              "1:98011:3:12.35,2:98012:2:7.125");
    // The query answers with a fixed word when the totals agree and with the stored total when
    // they do not, so a failure shows the wrong amount.
    EXPECT_EQ(Scalar(b, "SELECT CASE WHEN valsimplu = (SELECT round(sum(pret * cant)::numeric, 2) FROM contract1 "
                        "WHERE codcontract = " + cod + ") THEN 'egal' ELSE valsimplu::text END FROM contract WHERE "
                        "codcontract = " + cod).toStdString(),
              "egal") << "the total equals an independent sum to the cent";
    EXPECT_EQ(Scalar(b, "SELECT CASE WHEN valoptim = (SELECT round(sum(pret * cantoptim)::numeric, 2) FROM contract1 "
                        "WHERE codcontract = " + cod + ") THEN 'egal' ELSE valoptim::text END FROM contract WHERE "
                        "codcontract = " + cod).toStdString(),
              "egal") << "the optimal total too";
    // New lines carry temporary negative keys until they are saved. A negative key in the table
    // would mean that one was stored as it stood.
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM contract1 WHERE codcontract1 < 0"), "0") << "the lines have keys";
    b->Close();

    // a new session opens it: the lines as edited, one per line number, and their delivery rows
    m->Contract->SetCurrentView(nullptr);
    // The module with its memory tables is thrown away, so the rows checked below can only come
    // from the database.
    while (ContractDB)
        TQlvDBModule::ReleaseModule(ContractDB);
    TQlvDBModule::AllocModule(ContractDB, ContractClass, conn);
    m = ContractDB;
    Leaga(m);
    m->SetTag(34);
    // The list was filled before the contract was saved; without the reload Go would not find it.
    list->Reload();
    m->Contract->SetConnection(conn);
    m->Contract->SetCurrentView(list.get());
    m->Contract->Open();
    ASSERT_TRUE(list->Go(StrToInt64(cod)));
    m->Contract->NetEdit();
    EXPECT_EQ(m->Contract->Fields(hc::Explicatii)->AsString(), "Abonament 2024");
    ASSERT_TRUE(m->ContractL->Active());
    EXPECT_EQ(m->ContractL->RecordCount(), 2);
    // The counter must continue from the highest stored line number. Here it is 2, so the next
    // line gets 3 and does not share delivery rows with an old one.
    EXPECT_EQ(m->LastContrLIdx, 2) << "new lines follow the stored ones";
    m->ContractL->First();
    EXPECT_EQ(m->ContractL->Fields(lc::DenObiect)->AsString(), "Abonament lunar");
    EXPECT_DOUBLE_EQ(m->ContractL->Fields(lc::Cant)->AsFloat(), 3);
    // The rows that were read back add up to their line's quantity.
    EXPECT_DOUBLE_EQ(m->GetRest(), 0);
    m->Contract->NetCancel();
}

// Both sessions stand on the same contract, and the first has it open for editing until the end of
// the test.
TEST_F(Contracts, WhileOneSessionEditsAContractAnothersEditIsRefused)
{
    // The contract is inserted directly, with a fixed key, so both lists can be moved to it
    // without a save by either session.
    Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, datadoc, datastart, datastop, partener, subunitatea) "
         "VALUES (98401, 27, 5, '2024-03-01', '2024-03-01', '2024-12-31', 98200, 2)");
    list->Reload();
    m->Contract->SetConnection(conn);
    m->Contract->SetCurrentView(list.get());
    m->Contract->Open();
    ASSERT_TRUE(list->Go(98401));
    m->Contract->NetEdit();

    TQlvSQLConnection *b = NewConnection("DEMO", "ana");
    b->Open();
    b->VS.g_UserID = 2;
    b->VS.g_Subunitate = 2;
    Qlv32_MainSQLConnection = b;
    auto mb = std::make_unique<TContractDB>(nullptr, b);
    Leaga(mb.get());
    BrowseList listB(b, "SELECT codcontract FROM contract ORDER BY codcontract", "PKG_CONTRACT");
    mb->Contract->SetConnection(b);
    mb->Contract->SetCurrentView(&listB);
    mb->Contract->Open();
    ASSERT_TRUE(listB.Go(98401));
    // The refusal comes as an exception from NetEdit itself, before the second session could
    // change anything. The state is checked as well, since an exception alone would not show that
    // the table had stayed out of edit.
    EXPECT_ANY_THROW(mb->Contract->NetEdit());
    EXPECT_NE(mb->Contract->State(), dsEdit);
    mb->Contract->SetCurrentView(nullptr);
    mb.reset();
    Qlv32_MainSQLConnection = conn;
    // The first session's edit is cancelled only after the second module is gone and the main
    // connection points back to this session.
    m->Contract->NetCancel();
    b->Close();
}

// ShowRecord is given a key with the name of its column. A line's key has to lead to the contract
// that owns it, and a contract's key to itself, so both calls must open contract 98402 of kind 27.
TEST_F(Contracts, ShowRecordOfALineOpensTheContractThatOwnsIt)
{
    Exec("INSERT INTO contract (codcontract, tipdoc, subunitatea) VALUES (98402, 27, 2)");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect) VALUES (984021, 98402, 98011)");
    std::vector<std::pair<int64_t, int32_t>> deschise;
    // The handler takes the place of the edit window for kind 27 and notes what it was asked to
    // open.
    InregistreazaEditForm(27, [&](const TDeschideEditFormArgs &a) { deschise.push_back({a.CodDoc, a.TipDoc}); });
    m->ShowRecord(984021, "codContract1");
    m->ShowRecord(98402, "CODCONTRACT");
    // The handler holds a reference to the local vector, so it is removed before the test ends.
    StergeRandEditForm(27);
    ASSERT_EQ(deschise.size(), 2u);
    EXPECT_EQ(deschise[0], std::make_pair(int64_t(98402), int32_t(27)));
    EXPECT_EQ(deschise[1], std::make_pair(int64_t(98402), int32_t(27)));
}

// Follows the two appends and looks at the three tables they touch: the line, the list of the
// contract's locations and the delivery rows.
TEST_F(Contracts, TheFirstNewLineTakesItsCodesTheHeadersLocationAndOneDeliveryRow)
{
    TDataSet *h = Nou(27);
    // The header's location is set before the line is appended, because the line takes it over at
    // that moment, and the delivery row then takes it from the line.
    h->Fields(hc::CodLocatie)->SetAsLargeInt(98210);
    m->ContractL->Open();
    m->ContractL->Append();
    // Unsaved lines are numbered downwards, -1 and then -2, so their rows can refer to them before
    // the save gives real keys.
    EXPECT_EQ(m->ContractL->Fields(lc::CodContract1)->AsInteger(), -1);
    EXPECT_EQ(m->ContractL->Fields(lc::IndexLocal)->AsInteger(), 1);
    EXPECT_EQ(m->ContractL->Fields(lc::SediuLivrare)->AsInteger(), 98210);
    EXPECT_EQ(m->ContractSedii->RecordCount(), 1);
    EXPECT_EQ(m->ContractSedii->Fields(0)->AsInteger(), 98210);
    // The second field is 1 for a location the contract uses. The schedule tests set it to 0 for a
    // location that has left.
    EXPECT_EQ(m->ContractSedii->Fields(1)->AsInteger(), 1);
    EXPECT_EQ(m->Contract1->RecordCount(), 1);
    EXPECT_EQ(m->Contract1->Fields(lc::IndexLocal)->AsInteger(), 1);
    EXPECT_EQ(m->Contract1->Fields(lc::SediuLivrare)->AsInteger(), 98210);
    EXPECT_TRUE(m->Contract1->Fields(lc::Cant)->IsNull()) << "the quantity is not copied";
    m->ContractL->Post();
    // a second line on the same location adds no location row
    m->ContractL->Append();
    EXPECT_EQ(m->ContractL->Fields(lc::CodContract1)->AsInteger(), -2);
    EXPECT_EQ(m->ContractSedii->RecordCount(), 1);
    m->ContractL->Post();
    m->Contract->NetCancel();
}

// Each case starts from a line of 100 split into rows of 60 and 40, changes the line's quantity
// and looks at where the difference went.
TEST_F(Contracts, AQuantityChangeIsSplitOverTheLinesDeliveryRows)
{
    struct Caz
    {
        const char *ce;
        bool arenda;
        // Indexes, counted from 0, of the rows that are marked as received by giving them an input
        // document's code.
        std::vector<int> receptionate;
        double cantNoua;
        std::vector<double> randuri;
        // Index, counted from 0, of the row that must have become a cash payment; -1 when there is
        // none to look for.
        int plataNumerar;
    };
    // With 120 the difference is 20: the first row becomes 80, or, when a land lease has already
    // received it, the second becomes 60. When both are received, neither may change and a third
    // row of 20 is added. With 50 the difference of -50 takes the first row from 60 to 10.
    const Caz cazuri[] = {
        {"more goes to the first row", false, {}, 120, {80, 40}, -1},
        {"less too, down to a small first row", false, {}, 50, {10, 40}, -1},
        {"land lease: the first row not yet received", true, {0}, 120, {60, 60}, 1},
        {"land lease: every row received, a new cash row", true, {0, 1}, 120, {60, 40, 20}, 2},
    };
    for (const Caz &c : cazuri)
    {
        TDataSet *h = Nou(10, c.arenda);
        h->Fields(hc::CodLocatie)->SetAsLargeInt(98210);
        Linie(100, 2);
        // split the line into 60 and 40
        m->Contract1->First();
        m->Contract1->Edit();
        m->Contract1->Fields(lc::Cant)->SetAsFloat(60);
        m->Contract1->Post();
        m->Contract1->Append();
        m->Contract1->Fields(lc::Cant)->SetAsFloat(40);
        m->Contract1->Post();
        for (int r : c.receptionate)
        {
            // Record numbers start at 1, while the case counts its rows from 0.
            m->Contract1->SetRecNo(r + 1);
            m->Contract1->Edit();
            m->Contract1->FieldByName("CodIntr")->SetAsLargeInt(500 + r);
            m->Contract1->Post();
        }
        EXPECT_DOUBLE_EQ(m->GetRest(), 0) << c.ce;
        m->ContractL->Edit();
        m->ContractL->Fields(lc::Cant)->SetAsFloat(c.cantNoua);
        m->ContractL->Post();
        // Posting the line does not touch its rows. Until the split is asked for, GetRest shows
        // the whole difference, 20 for the cases with 120 and -50 for the one with 50.
        EXPECT_DOUBLE_EQ(m->GetRest(), c.cantNoua - 100) << c.ce << ": before the split";
        m->PropagaInContract1(lc::Cant);
        EXPECT_EQ(Randuri(1), c.randuri) << c.ce;
        EXPECT_DOUBLE_EQ(m->GetRest(), 0) << c.ce;
        if (c.plataNumerar >= 0)
        {
            m->Contract1->SetRecNo(c.plataNumerar + 1);
            EXPECT_EQ(m->Contract1->Fields(lc::DenObiectSec)->AsString(), "...Plata numerar...") << c.ce;
            EXPECT_EQ(m->Contract1->Fields(lc::CodObiectSec)->AsInteger(), 0) << c.ce;
        }
        m->Contract->NetCancel();
    }
}

// The line has two delivery rows and both fields are changed on it, so one pass shows the two ways
// of spreading a value.
TEST_F(Contracts, APriceReachesEveryDeliveryRowALocationOnlyTheFirst)
{
    Nou(27);
    Linie(100, 2);
    m->Contract1->Append();
    // The second row has quantity 0, so the line's 100 stays covered by the first row.
    m->Contract1->Fields(lc::Cant)->SetAsFloat(0);
    m->Contract1->Post();
    m->ContractL->Edit();
    m->ContractL->Fields(lc::Pret)->SetAsFloat(3.5);
    m->ContractL->Fields(lc::SediuLivrare)->SetAsLargeInt(98210);
    m->ContractL->Post();
    m->PropagaInContract1(lc::Pret);
    m->PropagaInContract1(lc::SediuLivrare);
    std::vector<std::pair<double, int64_t>> r;
    for (m->Contract1->First(); !m->Contract1->Eof(); m->Contract1->Next())
        r.push_back({m->Contract1->Fields(lc::Pret)->AsFloat(), m->Contract1->Fields(lc::SediuLivrare)->AsLargeInt()});
    // The second row's location was never set and reads as 0, while its price has followed the
    // line.
    EXPECT_EQ(r, (std::vector<std::pair<double, int64_t>>{{3.5, 98210}, {3.5, 0}}));
    m->Contract->NetCancel();
}

// The first half has another line whose row must survive. The second half cancels the only line,
// after which no row may be left at all.
TEST_F(Contracts, CancellingANewLineDropsOnlyItsDeliveryRows)
{
    Nou(27);
    Linie(10, 1);
    m->ContractL->Append();
    EXPECT_EQ(Randuri(2).size(), 1u);
    m->ContractL->Cancel();
    EXPECT_TRUE(Randuri(2).empty()) << "the cancelled line's row";
    EXPECT_EQ(Randuri(1).size(), 1u) << "the other line's row stays";
    m->Contract->NetCancel();

    Nou(27);
    m->ContractL->Open();
    m->ContractL->Append();
    m->ContractL->Cancel();
    // The filter is lifted before counting, so a row left behind under another line number would
    // be seen too.
    m->Contract1->SetFiltered(false);
    EXPECT_EQ(m->Contract1->RecordCount(), 0) << "the only line's row";
    m->Contract->NetCancel();
}

// The header's target kind decides what a volume row hangs on: with 2 it carries the delivery
// row's key, with 0 it carries key 0. Deleting the delivery row may therefore take the volume row
// away only in the first case.
TEST_F(Contracts, DeletingARowTakesItsDetailsVolumeRowsOnlyPerArticleTarget)
{
    for (int tipTarget : {0, 2})
    {
        TDataSet *h = Nou(27);
        h->Fields(hc::TipTargetV)->SetAsLargeInt(tipTarget);
        Linie(10, 1);
        m->Contract1->First();
        // This sets the filters of the detail tables to the current delivery row. It is called
        // directly so that they are in place before a row is appended to them.
        m->Contract1AfterScroll(m->Contract1);
        // The casts give the three tables one pointer type, which the braced list needs in order
        // to be deduced.
        for (TDataSet *d : {static_cast<TDataSet *>(m->ContractT), static_cast<TDataSet *>(m->ContractC),
                            static_cast<TDataSet *>(m->ContractV)})
        {
            if (!d->Active())
                d->Open();
            d->Append();
            d->Post();
        }
        // The line is new, so its key is -1 and a volume row tied to it carries the same value.
        EXPECT_EQ(m->ContractV->FieldByName("CODCONTRACT1")->AsInteger(), tipTarget == 2 ? -1 : 0) << tipTarget;
        EXPECT_EQ(m->ContractV->Filter(),
                  tipTarget == 2 ? "CODCONTRACT1 = -1 OR CODCONTRACT1 < -3000000"
                                 : "CODCONTRACT1 = 0 OR CODCONTRACT1 < -3000000")
            << tipTarget;
        m->Contract1->Delete();
        for (TDataSet *d : {static_cast<TDataSet *>(m->ContractT), static_cast<TDataSet *>(m->ContractC)})
        {
            d->SetFiltered(false);
            EXPECT_EQ(d->RecordCount(), 0) << tipTarget;
        }
        m->ContractV->SetFiltered(false);
        // With target kind 0 the volume row has key 0, which does not match the deleted row's -1,
        // so it stays.
        EXPECT_EQ(m->ContractV->RecordCount(), tipTarget == 2 ? 0 : 1) << tipTarget;
        m->Contract->NetCancel();
    }
}

namespace
{
// A customer contract every check accepts, with one line whose row holds its quantity; each case changes one thing.
class ContractSave : public Contracts
{
protected:
    // Header, line and delivery row are all valid: 10 pieces at 5, fully covered. A case can then
    // break one thing and know that the refusal comes from it. The contract is returned unsaved.
    TDataSet *Gata(int32_t tip = 27, bool arenda = false)
    {
        TDataSet *h = Nou(tip, arenda);
        Complet(h);
        Linie(10, 5);
        return h;
    }
    // A term row of the current delivery row.
    void Termen(double zile, double discount, double procValDoc = 0)
    {
        // The term is attached to the first delivery row, and the scroll handler is run so that
        // the term table is filtered on that row before the append.
        m->Contract1->First();
        m->Contract1AfterScroll(m->Contract1);
        if (!m->ContractT->Active())
            m->ContractT->Open();
        m->ContractT->Append();
        m->ContractT->FieldByName("ZILE")->SetAsFloat(zile);
        m->ContractT->FieldByName("DISCOUNT")->SetAsFloat(discount);
        m->ContractT->FieldByName("PROCVALDOC")->SetAsFloat(procValDoc);
        m->ContractT->Post();
    }
    // Changes one column of the first delivery row and leaves the line as it was, so the checks on
    // the rows can be reached separately. An empty Variant clears the column.
    void Rand(int col, const Variant &v)
    {
        m->Contract1->First();
        m->Contract1->Edit();
        m->Contract1->Fields(col)->SetValue(v);
        m->Contract1->Post();
    }
    // Appends one period to the billing schedule. A contract saved without any such row does not
    // go through the coverage check, which is why most cases leave the schedule empty.
    void Perioada(const TDateTime &d, const TDateTime &s)
    {
        if (!m->Contract2->Active())
            m->Contract2->Open();
        m->Contract2->Append();
        m->Contract2->Fields(sc::Data)->SetAsDateTime(d);
        m->Contract2->Fields(sc::DataStop)->SetAsDateTime(s);
        m->Contract2->Post();
    }
    // A save can say several things, so the text is looked for among all its messages and must
    // match one of them exactly.
    bool Spus(const String &text) const
    {
        for (const String &s : mesaje)
            if (s == text)
                return true;
        return false;
    }
};
} // namespace

// Each case starts from an accepted contract, applies one change, saves and compares both the
// outcome and the message. A warning is a case with a message that is saved nevertheless.
TEST_F(ContractSave, EachCheckRefusesOnlyItsOwnCase)
{
    // Term discounts are negative, so a ceiling of -10 allows -8 and is exceeded by -12. What
    // follows from exceeding it depends on ValidDiscMaxT: 3 refuses the save, 2 only warns.
    Exec("INSERT INTO nartobjext (codnartobjext, codobiect, discmaxtproc) VALUES (98011, 98011, -10)");
    struct Caz
    {
        const char *ce;
        int32_t tip;
        bool arenda;
        std::map<String, int64_t> k;
        // Left empty where the constants alone make the case; it is tested before the call, since
        // calling an empty std::function throws.
        std::function<void(TDataSet *)> schimba;
        // An empty text means silence for a saved case. For a refused one it means that the table
        // expects no particular message.
        const char *mesaj;
        bool salvat;
    };
    const TDateTime martie = EncodeDate(2024, 3, 1);
    const std::vector<Caz> cazuri = {
        {"a complete contract saves", 27, false, {}, {}, "", true},
        {"start equals stop", 27, false, {}, [](TDataSet *h) { h->Fields(hc::DataStop)->SetAsDateTime(EncodeDate(2024, 3, 1)); },
         "Perioada de valabilitate invalida !", false},
        {"document after the start", 27, false, {}, [](TDataSet *h) { h->Fields(hc::DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 2)); },
         "Perioada de valabilitate invalida !", false},
        {"no stop date", 27, false, {}, [](TDataSet *h) { h->Fields(hc::DataStop)->Clear(); },
         "Introdu data de sfarsit a contractului !", false},
        {"ended in January, working month March", 27, false, {},
         [](TDataSet *h)
         {
             // The contract ends in January, two months before the working month, and is refused.
             // The same dates with AllContr 1 are accepted in the next case, so it is the constant
             // and not the dates that makes the difference.
             h->Fields(hc::DataDoc)->SetAsDateTime(EncodeDate(2023, 12, 1));
             h->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2023, 12, 1));
             h->Fields(hc::DataStop)->SetAsDateTime(EncodeDate(2024, 1, 31));
         },
         "Interval de valabilitate invalid", false},
        {"ended in January with every contract", 27, false, {{"AllContr", 1}},
         [](TDataSet *h)
         {
             h->Fields(hc::DataDoc)->SetAsDateTime(EncodeDate(2023, 12, 1));
             h->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2023, 12, 1));
             h->Fields(hc::DataStop)->SetAsDateTime(EncodeDate(2024, 1, 31));
         },
         "", true},
        {"ended in February", 27, false, {},
         [](TDataSet *h)
         {
             // The end date is the last day of the month just before the working month, which
             // still passes. Together with the January case this fixes the limit at one month
             // back.
             h->Fields(hc::DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 1));
             h->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2024, 1, 1));
             h->Fields(hc::DataStop)->SetAsDateTime(EncodeDate(2024, 2, 29));
         },
         "", true},
        {"starting in May", 27, false, {},
         [](TDataSet *h)
         {
             // The whole period lies after the working month, so the limit works backwards only.
             h->Fields(hc::DataDoc)->SetAsDateTime(EncodeDate(2024, 5, 1));
             h->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2024, 5, 1));
             h->Fields(hc::DataStop)->SetAsDateTime(EncodeDate(2024, 12, 31));
         },
         "", true},
        {"no number", 27, false, {}, [](TDataSet *h) { h->Fields(hc::NrDoc)->SetAsLargeInt(0); },
         "Introdu numar document.", false},
        {"explanations required", 27, false, {{"ValidExplicContr", 2}}, {}, "Introdu explicatii", false},
        {"explanations only told", 27, false, {{"ValidExplicContr", 1}}, {}, "Nu ai introdus explicatii", true},
        {"a row without article", 27, false, {}, [this](TDataSet *) { Rand(lc::CodObiect, Variant()); },
         "Selecteaza articolul", false},
        {"negative payment days", 27, false, {}, [this](TDataSet *) { Rand(lc::ZileC, Variant(-1)); },
         "Exista inregistrari cu numar de zile invalide !", false},
        {"a row starting after it stops", 27, false, {},
         [this](TDataSet *)
         {
             // Both dates lie inside the contract's period of March 2024 to February 2025, so the
             // case can fail only on their order.
             Rand(lc::DataStart, Variant(EncodeDate(2024, 6, 1)));
             Rand(lc::DataStop, Variant(EncodeDate(2024, 5, 1)));
         },
         "Data de start a anexei nu poate fi mai mare decat data de sfarsit", false},
        {"a row outside the contract", 27, false, {}, [this](TDataSet *) { Rand(lc::DataStop, Variant(EncodeDate(2025, 6, 1))); },
         "Intervalul de valabilitate al anexei nu poate iesi din intervalul de valabilitate al contractului", false},
        {"ceiling -10, term -12 refused", 27, false, {{"ValidDiscMaxT", 3}}, [this](TDataSet *) { Termen(30, -12); },
         "Depasire discount la termen definit in extensii articole pentr articolul !Abonament lunar", false},
        {"ceiling -10, term -8 passes", 27, false, {{"ValidDiscMaxT", 3}}, [this](TDataSet *) { Termen(30, -8); }, "",
         true},
        {"ceiling -10, term -12 only warned", 27, false, {{"ValidDiscMaxT", 2}}, [this](TDataSet *) { Termen(30, -12); },
         "Depasire discount la termen definit in extensii articole pentr articolul !Abonament lunar", true},
        {"cumulated term shares of 90", 27, false, {},
         [this](TDataSet *)
         {
             // The shares are added up only for a row marked as cumulated. Here 50 + 40 gives 90
             // and the save is refused; the next case has 60 + 40 = 100 and passes.
             Rand(lc::DiscTCumulat, Variant(1));
             Termen(30, -5, 50);
             Termen(60, -3, 40);
         },
         "Suma procentelor valoare document din discount termen cumulat e diferita de 100", false},
        {"cumulated term shares of 100", 27, false, {},
         [this](TDataSet *)
         {
             Rand(lc::DiscTCumulat, Variant(1));
             Termen(30, -5, 60);
             Termen(60, -3, 40);
         },
         "", true},
        {"a schedule that covers the contract", 27, false, {},
         [this, martie](TDataSet *)
         {
             // The second period starts on the day after the first one ends, and the last one ends
             // on the contract's own stop date, so no day is left out.
             Perioada(martie, EncodeDate(2024, 3, 31));
             Perioada(EncodeDate(2024, 4, 1), EncodeDate(2025, 2, 28));
         },
         "", true},
        {"a schedule with a day's gap", 27, false, {},
         [this, martie](TDataSet *)
         {
             Perioada(martie, EncodeDate(2024, 3, 31));
             Perioada(EncodeDate(2024, 4, 2), EncodeDate(2025, 2, 28));
         },
         "Graficul de facturare nu acopera##toata perioada contractului##( linia 2 )", false},
        {"a schedule ending early", 27, false, {},
         [this, martie](TDataSet *) { Perioada(martie, EncodeDate(2025, 1, 31)); },
         "Graficul de facturare nu acopera##toata perioada contractului##( linia 1 )", false},
        {"a reversed schedule row", 27, false, {},
         [this, martie](TDataSet *) { Perioada(martie, EncodeDate(2024, 2, 1)); },
         "Interval de analiza eronat ##la linia 1 din graficul de facturare", false},
        {"a subscription without location", 34, false, {}, [](TDataSet *h) { h->Fields(hc::CodLocatie)->SetAsLargeInt(0); },
         "Sediu eronat", false},
        {"land lease with its quantity on its rows", 10, true, {}, {}, "", true},
        {"land lease with a quantity not on its rows", 10, true, {},
         [this](TDataSet *)
         {
             // The line is raised to 30 and PropagaInContract1 is deliberately not called, so its
             // row still holds 10. The save must then report the 20 that no row covers.
             m->ContractL->Edit();
             m->ContractL->Fields(lc::Cant)->SetAsFloat(30);
             m->ContractL->Post();
         },
         "", false},
        {"a schedule that may be stale, not accepted", 27, false, {}, [this](TDataSet *) { m->GraficInvalid = true; },
         "In urma modificarilor facute graficul de facturare poate fi denaturat. Continui fara generarea acestuia!",
         false},
        {"a subscription over its credit", 34, false, {}, [this](TDataSet *) { credit = false; }, "", false},
    };
    for (const Caz &c : cazuri)
    {
        constante = c.k;
        // The ceiling is read from the article extension column that this text constant names, the
        // same column the insert above filled.
        texte = {{"ColProcDiscMaxT", "DISCMAXTPROC"}};
        credit = true;
        // The case is picked by its description, here and again at the land lease check below, so
        // a changed description must be changed in both places.
        raspuns = String(c.ce) != "a schedule that may be stale, not accepted";
        TDataSet *h = Gata(c.tip, c.arenda);
        if (c.schimba)
            c.schimba(h);
        const String r = Salveaza();
        EXPECT_EQ(r.isEmpty(), c.salvat) << c.ce << ": " << r.toStdString();
        if (String(c.ce) == "land lease with a quantity not on its rows")
        {
            // The amount is formatted with the same function and pattern, so the comparison does
            // not depend on the separators in use. 20 is the line's 30 less the 10 on its row.
            EXPECT_TRUE(Spus("Depasire cantitate contractata##Abonament lunar##" + FormatFloat("#,##0.00", 20) + " #"))
                << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
        }
        // The flag lives in the shared module and would make every later case ask its question
        // too.
        m->GraficInvalid = false;
        if (*c.mesaj)
        {
            EXPECT_TRUE(Spus(c.mesaj)) << c.ce << ": " << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
        }
        else if (c.salvat)
        {
            // A case that should pass without remark must leave no message at all, so an
            // unexpected warning fails it even though the contract was saved.
            EXPECT_TRUE(mesaje.empty()) << c.ce << ": " << mesaje.front().toStdString();
        }
        Renunta();
    }
}

// The same incomplete contract is saved twice, with the question answered no and then yes. The
// answer no leads to the ordinary refusal for a missing partner.
TEST_F(ContractSave, ACustomerContractWithoutPartnerMayBecomeAFrameworkContract)
{
    for (bool da : {false, true})
    {
        raspuns = da;
        TDataSet *h = Gata();
        h->Fields(hc::Partener)->SetAsLargeInt(0);
        // The number is removed too. An ordinary contract is refused without one, so the
        // successful save also shows that a framework contract is not held to that check.
        h->Fields(hc::NrDoc)->SetAsLargeInt(0);
        const String r = Salveaza();
        EXPECT_TRUE(Spus("Nu ai selectat partener, vrei sa salvezi ca si contract cadru?")) << da;
        if (da)
        {
            EXPECT_EQ(r, "") << "saved without partner and number";
            EXPECT_EQ(Val("SELECT cadru || '/' || COALESCE(nrdoc, 0) FROM contract ORDER BY codcontract DESC LIMIT 1")
                          .toStdString(),
                      "1/0");
        }
        else
            EXPECT_EQ(r, "Selecteaza un partener");
        Renunta();
    }
}

// Two lines have the same article over the same period. Whether that stops the save depends on the
// contract's kind and on the line's kinds, while the message is the same in both outcomes.
TEST_F(ContractSave, DuplicateRowsAbortACustomerContractAndOnlyWarnASupplierService)
{
    struct Caz
    {
        int32_t tip;
        const char *tipLinie;
        int32_t tipObiect; // the line kind, part of what makes two rows the same
        bool salvat;
    };
    // A customer contract is refused. A supplier contract is refused too, unless its rows are
    // marked S or have object kind 1, when it is saved with the warning. A subscription is saved
    // and says nothing.
    for (const Caz &c : {Caz{27, "", 0, false}, Caz{10, "S", 0, true}, Caz{10, "", 0, false}, Caz{10, "", 1, true},
                         Caz{34, "", 0, true}})
    {
        TDataSet *h = Gata(c.tip);
        Linie(4, 5);
        // The change must reach both lines' rows, so the filter on the current line is lifted
        // before the loop.
        if (*c.tipLinie || c.tipObiect)
            for (m->Contract1->SetFiltered(false), m->Contract1->First(); !m->Contract1->Eof(); m->Contract1->Next())
            {
                m->Contract1->Edit();
                if (*c.tipLinie)
                    m->Contract1->Fields(lc::TipLinie)->SetAsString(c.tipLinie);
                if (c.tipObiect)
                    m->Contract1->Fields(lc::TipObiect)->SetAsInteger(c.tipObiect);
                m->Contract1->Post();
            }
        m->ContractL->First();
        (void)h;
        const String r = Salveaza();
        EXPECT_EQ(r.isEmpty(), c.salvat) << c.tip << c.tipLinie << c.tipObiect << ": " << r.toStdString();
        EXPECT_EQ(Spus("Abonament lunar mai are o descriere valabila in intervalul selectat"), c.tip != 34) << c.tip;
        if (!c.salvat)
        {
            EXPECT_EQ(m->ContractL->Fields(lc::IndexLocal)->AsInteger(), 2) << c.tip << ": the second line shown";
        }
        Renunta();
    }
}

// The contract has no partner, no number and no line, each of which would stop an ordinary one.
// Marked as cancelled, it is held to its dates alone.
TEST_F(ContractSave, ACancelledContractSavesAfterTheDateChecksAlone)
{
    for (bool dateBune : {true, false})
    {
        TDataSet *h = Nou(27);
        h->Fields(hc::Anulat)->SetAsLargeInt(1);
        h->Fields(hc::NrDoc)->SetAsLargeInt(0);
        h->Fields(hc::DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 1));
        h->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2024, 3, 1));
        // The good case ends on 1 April; the other ends on 1 March, the start day itself, which
        // the validity check refuses.
        h->Fields(hc::DataStop)->SetAsDateTime(EncodeDate(2024, dateBune ? 4 : 3, 1));
        const String r = Salveaza();
        EXPECT_EQ(r, dateBune ? String() : String("Perioada de valabilitate invalida !")) << dateBune;
        Renunta();
    }
}

// One term has 0 days and one has 30, and the other two discount tables get a row without values.
// After the save only the term with 30 days may be stored.
TEST_F(ContractSave, EmptyDiscountRowsVanishOnSave)
{
    Gata();
    Termen(0, -5);
    Termen(30, -2);
    m->Contract1->First();
    m->Contract1AfterScroll(m->Contract1);
    for (TDataSet *d : {static_cast<TDataSet *>(m->ContractC), static_cast<TDataSet *>(m->ContractV)})
    {
        if (!d->Active())
            d->Open();
        d->Append();
        d->Post();
    }
    ASSERT_EQ(Salveaza(), "");
    const String cod = Val("SELECT max(codcontract) FROM contract");
    EXPECT_EQ(Val("SELECT string_agg(zile::text, ',') FROM contractt t JOIN contract1 c1 USING (codcontract1) WHERE "
                  "c1.codcontract = " + cod)
                  .toStdString(),
              "30");
    // The volume rows are counted by contract and not through the lines, since a row with key 0
    // would be missed by a join on the line's key.
    EXPECT_EQ(Val("SELECT (SELECT count(*) FROM contractc c JOIN contract1 c1 USING (codcontract1) WHERE c1.codcontract = " +
                  cod + ") + (SELECT count(*) FROM contractv WHERE codcontract = " + cod + ")")
                  .toStdString(),
              "0");
}

// Room 98501 is already taken by another partner's contract for 2 places and named in two
// reservation orders of 1 place each. The save has to report this without refusing.
TEST_F(ContractSave, ASubscriptionTellsWhoElseHoldsItsRoomAndSavesAnyway)
{
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (98501, 'Camera 12')");
    Exec("INSERT INTO contract (codcontract, tipdoc, partener, anulat) VALUES (98502, 34, 98201, 0)");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, gestact, cant) VALUES (985021, 98502, 98011, "
         "98501, 2)");
    // One order belongs to another partner and one to the contract's own partner. The message
    // counts a single reserved place, and the partner's own order R 9 is told separately.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, prefixdoc, datadoc, an, luna, partener, anulat) VALUES "
         "(98503, 18, 4, 'R', '2024-03-02', 2024, 3, 98201, 0), (98504, 18, 9, 'R', '2024-03-05', 2024, 3, 98200, 0)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, gestact, restacceptat) VALUES "
         "(985031, 98503, 98011, 98501, 1), (985041, 98504, 98011, 98501, 1)");
    constante = {{"ArtOcupGestCam", 98011}, {"ContrANrGestCam", 1}, {"ContrAExistRezerv", 1}, {"ContrAExplic=Gest", 1}};
    TDataSet *h = Gata(34);
    // The room is set on the delivery row alone, so the check has to read it from there.
    Rand(lc::GestAct, Variant(98501));
    EXPECT_EQ(Salveaza(), "");
    EXPECT_TRUE(Spus("In acesta camera au fost ocupate 2 loc. si rezervate 1 loc."))
        << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    EXPECT_TRUE(Spus("Exista comanda de rezervare R 9/05.03.2024"));
    // With the last of the four constants set, the empty explanation is filled with the room's
    // name.
    EXPECT_EQ(Val("SELECT explicatii FROM contract ORDER BY codcontract DESC LIMIT 1").toStdString(), "Camera 12");
    (void)h;
}

namespace
{
// A subscription contract on one location with one line, its schedule generated.
class ContractSchedule : public Contracts
{
protected:
    // Appends a subscription and sets what the schedule is made from. The header stays unsaved,
    // since the generation works on the tables in memory. The billing day is 0, and the tests then
    // find the bills on the day of the month on which the contract starts.
    TDataSet *Abonament(TDateTime start, TDateTime stop, int perFact = 1, int tipPerFact = 0, int avans = 0)
    {
        TDataSet *h = Nou(34);
        h->Fields(hc::DataStart)->SetAsDateTime(start);
        h->Fields(hc::DataStop)->SetAsDateTime(stop);
        h->Fields(hc::CodLocatie)->SetAsLargeInt(98210);
        h->Fields(hc::PerFact)->SetAsLargeInt(perFact);
        h->Fields(hc::TipPerFact)->SetAsLargeInt(tipPerFact);
        h->Fields(hc::ZiFact)->SetAsLargeInt(0);
        h->Fields(hc::Avans)->SetAsFloat(avans);
        return h;
    }
    // Sets the price kind and price on the delivery rows that the current filter shows, and leaves
    // the line itself unchanged.
    void Pret(int tipPret, double pret = 31)
    {
        for (m->Contract1->First(); !m->Contract1->Eof(); m->Contract1->Next())
        {
            m->Contract1->Edit();
            m->Contract1->Fields(lc::TipPret)->SetAsLargeInt(tipPret);
            m->Contract1->Fields(lc::Pret)->SetAsFloat(pret);
            m->Contract1->Post();
        }
    }
    void Genereaza()
    {
        // The generation has to see the delivery rows of all lines, not just those of the current
        // one, so the filter is lifted first.
        m->Contract1->SetFiltered(false);
        GenerareGraficAbon(m->Contract, m->Contract1, m->Contract2, m->ContractSedii);
    }
    struct Perioada
    {
        String data, stop;
        double suma;
        bool operator==(const Perioada &o) const
        {
            // The dates are compared as text and the amount within a small margin, since it comes
            // from a division by days.
            return data == o.data && stop == o.stop && std::fabs(suma - o.suma) < 1e-9;
        }
    };
    // Reads the schedule in table order. It leaves the table unfiltered and at its end, so a test
    // that wants a certain period afterwards moves to it by record number.
    std::vector<Perioada> Grafic()
    {
        std::vector<Perioada> r;
        m->Contract2->SetFiltered(false);
        for (m->Contract2->First(); !m->Contract2->Eof(); m->Contract2->Next())
            r.push_back({FormatDateTime("dd.mm.yyyy", m->Contract2->Fields(sc::Data)->AsDateTime()),
                         FormatDateTime("dd.mm.yyyy", m->Contract2->Fields(sc::DataStop)->AsDateTime()),
                         m->Contract2->Fields(sc::Suma)->AsFloat()});
        return r;
    }
};
} // namespace

// From 15 March 2024 to 14 March 2025 the contract touches 13 calendar months, and each gives one
// period. The first and last are partial, because the cuts fall at month ends and not on the
// fifteenth.
TEST_F(ContractSchedule, AMonthlyYearFromTheFifteenthEndsEveryPeriodAtMonthEndAndBillsOnTheFifteenth)
{
    TDataSet *h = Abonament(EncodeDate(2024, 3, 15), EncodeDate(2025, 3, 14));
    Linie(1, 31);
    Genereaza();
    EXPECT_EQ(h->Fields(hc::NrLuni)->AsInteger(), 13);
    const std::vector<Perioada> g = Grafic();
    ASSERT_EQ(g.size(), 13u);
    std::vector<String> stop, data;
    for (const Perioada &p : g)
    {
        stop.push_back(p.stop);
        data.push_back(p.data);
    }
    EXPECT_EQ(stop, (std::vector<String>{"31.03.2024", "30.04.2024", "31.05.2024", "30.06.2024", "31.07.2024",
                                         "31.08.2024", "30.09.2024", "31.10.2024", "30.11.2024", "31.12.2024",
                                         "31.01.2025", "28.02.2025", "14.03.2025"}));
    EXPECT_EQ(data.front(), "15.03.2024");
    EXPECT_EQ(data[1], "15.04.2024");
    // The last period runs from 1 to 14 March 2025, but the billing day is still the fifteenth, so
    // its date falls one day outside the contract.
    EXPECT_EQ(data.back(), "15.03.2025") << "the last one after the stop date";
    m->Contract->NetCancel();
}

TEST_F(ContractSchedule, APeriodIsWorthTheLinesPriceByItsPriceKind)
{
    struct Caz
    {
        int tipPret;
        double prima, aDoua;
    };
    // the first period is 15.03-31.03 (17 days), the second April (30 days)
    for (const Caz &c : {Caz{1, 17, 31}, Caz{5, 31, 31}, Caz{2, 31 * 17, 31 * 30}, Caz{4, 31, 31}, Caz{3, 17, 31}})
    {
        Abonament(EncodeDate(2024, 3, 15), EncodeDate(2025, 3, 14));
        Linie(1, 31);
        Pret(c.tipPret);
        Genereaza();
        const std::vector<Perioada> g = Grafic();
        // A fatal check, because the two elements are read right after it.
        ASSERT_GE(g.size(), 2u) << c.tipPret;
        EXPECT_DOUBLE_EQ(g[0].suma, c.prima) << c.tipPret;
        EXPECT_DOUBLE_EQ(g[1].suma, c.aDoua) << c.tipPret;
        m->Contract->NetCancel();
    }
}

TEST_F(ContractSchedule, QuarterlyStandardPeriodsFollowTheCalendarOnceTheFirstMonthReachesTheStep)
{
    struct Caz
    {
        TDateTime start;
        std::vector<String> stop;
    };
    // A start in May cuts at the calendar quarters: June, September, December. A start in
    // February, a month number below the step of 3, counts three months from the start instead:
    // April, July, October, with a short rest up to the contract's end.
    const Caz cazuri[] = {
        {EncodeDate(2024, 5, 10), {"30.06.2024", "30.09.2024", "31.12.2024"}},
        {EncodeDate(2024, 2, 10), {"30.04.2024", "31.07.2024", "31.10.2024", "31.12.2024"}},
    };
    for (const Caz &c : cazuri)
    {
        Abonament(c.start, EncodeDate(2024, 12, 31), 3, 1);
        Linie(1, 31);
        Genereaza();
        std::vector<String> stop;
        for (const Perioada &p : Grafic())
            stop.push_back(p.stop);
        EXPECT_EQ(stop, c.stop) << FormatDateTime("dd.mm.yyyy", c.start).toStdString();
        m->Contract->NetCancel();
    }
}

TEST_F(ContractSchedule, BillingInAdvanceOrAfterMovesTheBillingMonth)
{
    struct Caz
    {
        int avans;
        const char *prima, *ultima;
    };
    // The values 0 and 1 leave the bill in the period's own month. The value 2 moves it to the
    // following month, so October is billed on 15 November and December on 15 January of the next
    // year.
    for (const Caz &c : {Caz{0, "15.10.2024", "15.12.2024"}, Caz{1, "15.10.2024", "15.12.2024"},
                         Caz{2, "15.11.2024", "15.01.2025"}})
    {
        Abonament(EncodeDate(2024, 10, 15), EncodeDate(2024, 12, 31), 1, 0, c.avans);
        Linie(1, 31);
        Genereaza();
        const std::vector<Perioada> g = Grafic();
        ASSERT_EQ(g.size(), 3u) << c.avans;
        EXPECT_EQ(g.front().data, c.prima) << c.avans;
        EXPECT_EQ(g.back().data, c.ultima) << c.avans;
        m->Contract->NetCancel();
    }
}

// The schedule is generated, two periods are marked as invoiced, the price is doubled and the
// schedule is generated again. Open periods take the new price, while invoiced ones must keep
// their amount and their document.
TEST_F(ContractSchedule, AnInvoicedPeriodKeepsItsAmountAndInvoiceWhenTheLinesChange)
{
    Abonament(EncodeDate(2024, 3, 1), EncodeDate(2024, 5, 31));
    Linie(1, 31);
    Genereaza();
    // April is invoiced, and an invoiced period of a month the schedule no longer has
    m->Contract2->SetRecNo(2);
    m->Contract2->Edit();
    m->Contract2->Fields(sc::Facturat)->SetAsLargeInt(1);
    m->Contract2->Fields(sc::CodDoc)->SetAsLargeInt(777);
    m->Contract2->Fields(sc::NrDoc)->SetAsLargeInt(12);
    m->Contract2->Post();
    m->Contract2->Append();
    // July lies after the contract's end, so the new generation has no period for it. The row must
    // stay because it is invoiced.
    m->Contract2->Fields(sc::Data)->SetAsDateTime(EncodeDate(2024, 7, 1));
    m->Contract2->Fields(sc::DataStop)->SetAsDateTime(EncodeDate(2024, 7, 31));
    m->Contract2->Fields(sc::Suma)->SetAsFloat(5);
    m->Contract2->Fields(sc::Facturat)->SetAsLargeInt(1);
    m->Contract2->Fields(sc::SediuLivrare)->SetAsLargeInt(98210);
    m->Contract2->Post();
    Pret(1, 62);
    Genereaza();
    const std::vector<Perioada> g = Grafic();
    // March and May rise from 31 to 62, April stays at 31 with its invoice, and July keeps its 5.
    EXPECT_EQ(g, (std::vector<Perioada>{{"01.03.2024", "31.03.2024", 62},
                                        {"01.04.2024", "30.04.2024", 31},
                                        {"01.05.2024", "31.05.2024", 62},
                                        {"01.07.2024", "31.07.2024", 5}}));
    m->Contract2->SetRecNo(2);
    EXPECT_EQ(m->Contract2->Fields(sc::CodDoc)->AsInteger(), 777);
    EXPECT_EQ(m->Contract2->Fields(sc::NrDoc)->AsInteger(), 12);
    m->Contract->NetCancel();
}

// The contract moves from one location to another after the first period was invoiced. The invoice
// must follow to the remaining location, or March would be billed again.
TEST_F(ContractSchedule, ALocationThatLeftPassesItsInvoicesToThePeriodsOfTheSameNumber)
{
    Abonament(EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 30));
    Linie(1, 31);
    Genereaza();
    // the old location had its first period invoiced; it leaves the contract
    m->ContractSedii->Append();
    m->ContractSedii->Fields(0)->SetAsLargeInt(98299);
    // The value 0 marks the location as no longer used by the contract, which makes the next
    // generation pass its invoices on and drop it.
    m->ContractSedii->Fields(1)->SetAsLargeInt(0);
    m->ContractSedii->Post();
    m->Contract2->SetFiltered(false);
    m->Contract2->Append();
    m->Contract2->Fields(sc::Data)->SetAsDateTime(EncodeDate(2024, 3, 1));
    m->Contract2->Fields(sc::DataStop)->SetAsDateTime(EncodeDate(2024, 3, 31));
    m->Contract2->Fields(sc::Suma)->SetAsFloat(31);
    m->Contract2->Fields(sc::SediuLivrare)->SetAsLargeInt(98299);
    m->Contract2->Fields(sc::Facturat)->SetAsLargeInt(1);
    m->Contract2->Fields(sc::CodDoc)->SetAsLargeInt(888);
    m->Contract2->Post();
    Genereaza();
    EXPECT_EQ(m->ContractSedii->RecordCount(), 1) << "the location is dropped";
    m->Contract2->SetFiltered(false);
    std::vector<String> r;
    for (m->Contract2->First(); !m->Contract2->Eof(); m->Contract2->Next())
        r.push_back(m->Contract2->Fields(sc::SediuLivrare)->AsString() + ":" +
                    m->Contract2->Fields(sc::IndexLocal)->AsString() + ":" +
                    m->Contract2->Fields(sc::CodDoc)->AsString() + ":" +
                    m->Contract2->Fields(sc::Facturat)->AsString());
    // The first period of the remaining location has taken over document 888 and its flag. The
    // second had no counterpart, so both fields are null and read as empty text.
    EXPECT_EQ(r, (std::vector<String>{"98210:1:888:1", "98210:2::"}));
    m->Contract->NetCancel();
}

// A plain TEST without the fixture, so no contract module exists while these functions run.
TEST(ContractMonths, TheMonthsTextWithoutModuleAndTheCoefficientOfPartialPeriods)
{
    // without the shared module every period is one month
    EXPECT_EQ(ObsLuna(EncodeDate(2024, 1, 1), EncodeDate(2024, 6, 30)), "Iunie 2024");
    // The results start at -1, which shows that the zeros checked below were written by the call.
    double coef = -1;
    int32_t zile = -1;
    CoeficientZILE(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), EncodeDate(2024, 4, 1), 0, 1, coef, zile);
    EXPECT_EQ(coef, 0) << "a line starting after the period";
    EXPECT_EQ(zile, 0);
    // From 20 to 29 February there are 10 days of 29, and from 1 to 10 March 10 days of 31. Each
    // part is divided by the length of its own month, and the days add up to 20.
    CoeficientZILE(EncodeDate(2024, 2, 20), EncodeDate(2024, 3, 10), 0, 0, 1, coef, zile);
    EXPECT_DOUBLE_EQ(coef, 10.0 / 29 + 10.0 / 31) << "a leap February and ten days of March";
    EXPECT_EQ(zile, 20);
}

TEST_F(ContractSchedule, TheMonthsTextCoversAtMostOnePeriodBack)
{
    struct Caz
    {
        int perFact;
        TDateTime start;
        const char *text;
    };
    // The text goes back from June 2024 by the billing step: 3 months begin in April, 12 in July
    // of the year before, 24 in July 2022. A start date inside that span shortens it, as 15 May
    // does, and a step of 0 counts as one month.
    const Caz cazuri[] = {
        {3, EncodeDate(2024, 1, 1), "Aprilie -> Iunie 2024"},
        {3, EncodeDate(2024, 5, 15), "Mai -> Iunie 2024"},
        {1, EncodeDate(2024, 1, 1), "Iunie 2024"},
        {0, EncodeDate(2024, 1, 1), "Iunie 2024"},
        {12, EncodeDate(2023, 1, 1), "Iulie 2023 -> Iunie 2024"},
        {24, EncodeDate(2020, 1, 1), "Iulie 2022 -> Iunie 2024"},
    };
    TDataSet *h = Nou(34);
    for (const Caz &c : cazuri)
    {
        // ObsLuna receives just the two dates and takes the billing step from the open contract of
        // the shared module, so setting this field is enough to change the text.
        h->Fields(hc::PerFact)->SetAsLargeInt(c.perFact);
        EXPECT_EQ(ObsLuna(c.start, EncodeDate(2024, 6, 30)).toStdString(), c.text) << c.perFact;
    }
    // Calendar months are counted, not days: 31 January and 1 February are one day apart and give
    // 2. A stop equal to the start gives 0.
    for (auto [start, stop, luni] : {std::tuple{EncodeDate(2024, 1, 31), EncodeDate(2024, 2, 1), 2},
                                     std::tuple{EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 1), 0}})
    {
        h->Fields(hc::DataStart)->SetAsDateTime(start);
        h->Fields(hc::DataStop)->SetAsDateTime(stop);
        ActualizeazaNrLuni(h);
        EXPECT_EQ(h->Fields(hc::NrLuni)->AsInteger(), luni);
    }
    m->Contract->NetCancel();
}

namespace
{
// Contracts of every kind around March 2024, the working month, listed through the views' row sources.
class ContractViews : public Contracts
{
protected:
    void SetUp() override
    {
        Contracts::SetUp();
        Exec("INSERT INTO ntaxe (codtaxa, den_taxa) VALUES (98701, 'Impozit arenda'), (98702, 'CASS arenda')");
        Contract(98601, 27, 2, "2024-03-01", "2024-12-31");
        Contract(98602, 27, 2, "2023-06-01", "2024-02-29");
        Contract(98603, 27, 2, "2024-05-01", "2024-12-31");
        Contract(98604, 27, 2, "2023-06-01", "2024-01-31");
        Contract(98605, 27, 5, "2024-03-01", "2024-12-31");
        // State 3 makes a contract of subunit 7 visible on every subunit. The next one refers to
        // 98601 as its general contract, which makes 98601 a framework contract and 98607 a
        // subcontract.
        Contract(98606, 27, 7, "2024-03-01", "2024-12-31", "activ = 3");
        Contract(98607, 27, 2, "2024-03-01", "2024-12-31", "codgeneric = 98601");
        Contract(98611, 10, 2, "2024-03-01", "2024-12-31", "tipcontract = 1");
        Contract(98612, 10, 2, "2024-03-01", "2024-12-31", "tipcontract = 3, stopaj = 98701, cass = 98702");
        // The first line has its own period in 2025, after its contract has ended, and the second
        // has none. The price lookups are tested on that difference.
        Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, pret, cant, indexlocal, anexa, datastart, "
             "datastop) VALUES (986111, 98611, 98011, 4.5, 1, 3, 'A1', '2025-01-01', '2025-03-31'), "
             "(986112, 98611, 98012, 2, 1, 4, NULL, NULL, NULL), (986011, 98601, 98011, 7, 2, 1, 'B', NULL, NULL)");
    }
    // The document number is the code less 98600, so contract 98611 has number 11. Further columns
    // are given as text and applied by an UPDATE after the insert, which lets a caller override
    // any of the values set here.
    void Contract(int cod, int tip, int sub, const char *start, const char *stop, const String &alte = String())
    {
        Exec("INSERT INTO contract (codcontract, tipdoc, subunitatea, datadoc, datastart, datastop, partener, anulat, "
             "operat, activ, tipcontract, seriadoc, nrdoc) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(tip) + ", " + IntToStr(sub) + ", DATE '" + start + "', DATE '" + start +
             "', DATE '" + stop + "', 98200, 0, 1, 1, 1, 'S', " + IntToStr(cod - 98600) + ")");
        if (!alte.isEmpty())
            Exec("UPDATE contract SET " + alte + " WHERE codcontract = " + IntToStr(cod));
    }
    String Text(TQlvDBDataViewInfo *v)
    {
        // The view's text is built by this event from the module's present constants and fields,
        // so it must run again after any of them changes. The placeholders are then removed, since
        // the query is run directly.
        v->OnCustomizeSqlText(v);
        return StringReplace(StringReplace(v->SQL()->Text(), "<where_filter>", "", {rfReplaceAll}), "<OWNER>.", "",
                             {rfReplaceAll, rfIgnoreCase});
    }
    // Gives one column of the view's rows, in order of contract code, limited to this test's own
    // codes. An empty result is turned into an empty string. The column may also be an expression,
    // as the test of the two taxes uses it.
    std::string Coduri(TQlvDBDataViewInfo *v, const char *col = "codcontract")
    {
        return Val("SELECT COALESCE(string_agg(" + String(col) + "::text, ',' ORDER BY codcontract), '') FROM (" +
                   Text(v) + ") x WHERE codcontract BETWEEN 98600 AND 98699")
            .toStdString();
    }
};
} // namespace

TEST_F(ContractViews, BrowseViewsFollowTheWorkingMonthAndTheSubunit)
{
    struct Caz
    {
        const char *ce;
        int64_t subunit;
        std::map<String, int64_t> k;
        const char *coduri;
    };
    // Subunit 2 sees its own contracts and 98606, which is active everywhere, but not 98604, which
    // ended in January, unless AllContr is set. Subunit 5 sees its own and 98606. Subunit 1 sees
    // the contracts of the dedicated subunits, here just subunit 5.
    const Caz cazuri[] = {
        {"running, ended in February, starting in May; not ended in January", 2, {}, "98601,98602,98603,98606,98607"},
        {"every contract", 2, {{"AllContr", 1}}, "98601,98602,98603,98604,98606,98607"},
        {"subunit 5: its own and those active on every subunit", 5, {}, "98605,98606"},
        {"subunit 1: the dedicated subunits", 1, {}, "98605"},
    };
    // Inserted once for all cases: subunit 5 is dedicated also while subunits 2 and 5 themselves
    // look at the list.
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (5)");
    for (const Caz &c : cazuri)
    {
        constante = c.k;
        subunitate = c.subunit;
        EXPECT_EQ(Coduri(m->ViewMareCCC), c.coduri) << c.ce;
    }
}

TEST_F(ContractViews, KindsOfContractsAndTheirColumns)
{
    // The values stand in the order of codes 98601, 98602, 98603, 98606 and 98607.
    EXPECT_EQ(Coduri(m->ViewMareCCC, "tip"), "CADRU,NORMAL,NORMAL,NORMAL,SUBCONTRACT");
    EXPECT_EQ(Coduri(m->ViewMareCCC, "activ"), "Activ,Activ,Activ,Activ pe toate subunitatile,Activ");
    EXPECT_EQ(Coduri(m->ViewMareCCF), "98611") << "supplier contracts only";
    EXPECT_EQ(Coduri(m->ViewMareArenda), "98612") << "land lease only";
    EXPECT_EQ(Coduri(m->ViewMareArenda, "impozit || '/' || cass"), "Impozit arenda/CASS arenda");
    // The supplier contract has two lines of quantity 1 at 4.5 and 2, which gives 6.5.
    EXPECT_EQ(Coduri(m->ViewMareCCF, "valsimplu"), "6.5");
    // The text that refreshes a single row is a separate one, with its own placeholder for the
    // key, so it is run separately.
    const String pk = StringReplace(StringReplace(m->ViewMareCCC->SQLFilteredByPK()->Text(), "<OWNER>.", "",
                                                  {rfReplaceAll, rfIgnoreCase}),
                                    "<pk_code>", "98603", {});
    EXPECT_EQ(Val("SELECT string_agg(codcontract::text, ',') FROM (" + pk + ") x").toStdString(), "98603");
}

// The partner, the object and the reference date are fields of the module that the views' texts
// are built from; each lookup sets them and builds the text again.
TEST_F(ContractViews, PriceLookupsFollowALinesOwnPeriod)
{
    m->CodPart = 98200;
    m->CodObiect = 98011;
    // The supplier contract ended on 31 December 2024, but its line is valid from January to March
    // 2025, so the line is found.
    m->DataRef = EncodeDate(2025, 2, 1);
    EXPECT_EQ(Val("SELECT string_agg(pret::text, ',') FROM (" + Text(m->ViewPreturiContrF) + ") x").toStdString(),
              "4.5")
        << "the line's own period, outside the contract's";
    // In June 2024 the contract is running, yet the line's own period has not begun, so there is
    // no price.
    m->DataRef = EncodeDate(2024, 6, 1);
    EXPECT_EQ(Val("SELECT count(*) FROM (" + Text(m->ViewPreturiContrF) + ") x").toStdString(), "0");
    m->CodObiect = 98012;
    EXPECT_EQ(Val("SELECT count(*) FROM (" + Text(m->ViewPreturiContrF) + ") x").toStdString(), "1")
        << "a line without its own period follows the contract's";

    m->TipContract = 0;
    m->CodObiect = 98011;
    m->DataRef = EncodeDate(2025, 2, 1);
    const String t = Text(m->ViewContr1);
    EXPECT_EQ(Val("SELECT string_agg(tip || ' ' || nrdoc, ',' ORDER BY codcontract1) FROM (" + t + ") x")
                  .toStdString(),
              "Furnizor CS11.3-A1");
    m->DataRef = EncodeDate(2024, 6, 1);
    EXPECT_EQ(Val("SELECT string_agg(tip || ' ' || nrdoc, ',' ORDER BY codcontract1) FROM (" + Text(m->ViewContr1) +
                  ") x")
                  .toStdString(),
              "Client CS1.1-B");
    // With the kind limited to supplier contracts nothing is left in June 2024: the customer's
    // line is excluded by its kind and the supplier's by its own period.
    m->TipContract = 10;
    EXPECT_EQ(Val("SELECT count(*) FROM (" + Text(m->ViewContr1) + ") x").toStdString(), "0");
}

TEST_F(ContractViews, TheOtherDialectsTextsAreWrittenAsText)
{
    // The texts for the other dialect are built while the flag is off and examined as strings
    // only, since the sandbox runs PostgreSQL. The flag is global, so it is put back before any
    // check can fail.
    Quelvar_POSTGRES = false;
    const String b = Text(m->ViewMareCCC);
    const String i = Text(m->ViewMicImport);
    const String c = Text(m->ViewContr1);
    Quelvar_POSTGRES = true;
    EXPECT_EQ(Pos("::varchar", b), 0) << b.toStdString();
    EXPECT_GT(Pos("else 'Inactiv' end ACTIV,", b), 0) << b.toStdString();
    EXPECT_GT(Pos(" WHERE C.TipDoc = 27 AND ((", b), 0);
    EXPECT_GT(Pos("  AND COALESCE(C1.DataStart, C.DataStart) <= TO_DATE('", c), 0) << c.toStdString();
    // Building the PostgreSQL text replaces this table name with NPART, as the last check shows,
    // so the name is compared before the text is built again.
    EXPECT_EQ(m->ViewMicImport->InfoDecodeTable, "V_OFERTE") << "the other dialect keeps the designed decode table";
    EXPECT_GT(Pos("    AND COALESCE(C.TIPARTICOL,0) = 0", i), 0) << i.toStdString();
    Text(m->ViewMicImport);
    EXPECT_EQ(m->ViewMicImport->InfoDecodeTable, "NPART");
}

namespace
{
// A saved subscription contract with one service line of 100 a month at 19 % and four monthly periods from March
// 2024, the window over it, and an invoice generator that records what the callback wrote and saves nothing.
class ContractInvoice : public Contracts
{
protected:
    void SetUp() override
    {
        Contracts::SetUp();
        Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT DO NOTHING");
        g_AnLuna = new TAnLunaObj;
        // Propagation to the server is switched off before the month is set, so setting it stays
        // on the client.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        f = std::make_unique<TFrmContract>(nullptr);
        f->SimbolMoneda = "EUR";
        f->DenPartener = "Client contracte";
        f->Constanta = [this](const String &s) -> int64_t
        {
            const auto it = constante.find(s);
            return it == constante.end() ? 0 : it->second;
        };
        // The window has its own working month, held as year * 100 + month: 202403 splits into
        // 2024 and 3. Tests move this one, while the contract module stays in March 2024.
        f->LunaLucru = [this](int32_t &an, int32_t &luna)
        {
            an = lucru / 100;
            luna = lucru % 100;
        };
        // The exchange rate is the same for any currency and date, so the expected amounts can be
        // worked out by hand.
        f->Curs = [](int32_t, int32_t, const String &) { return 4.975; };
        f->SubunitateDoc = [](int64_t s) { return s; };
        f->Mesaj = [this](const String &s, int32_t, bool daNu)
        {
            mesaje.push_back(s);
            return daNu ? raspuns : true;
        };
        // Requests to open a document are noted as code and kind instead of opening a window.
        f->DeschideDoc = [this](int64_t cod, int32_t tip) { deschise.push_back({cod, tip}); };
        // a commercial contract's period is credited: the note's window is not played here
        f->AdaugaNota = [this](TAddNewDoc &g) -> int64_t
        {
            note.push_back(g.FTipDoc);
            return -1;
        };
        f->AdaugaFactura = [this](TAddNewDoc &g) -> int64_t
        {
            ++generari;
            // The count is copied during the call, since it describes the invoice being generated
            // at that moment.
            cateContr = f->FCateContr;
            auto *ies = static_cast<TIesiriDB *>(g.XDB);
            ies->SetTag(19);
            ies->V_LISTA_IESIRI->OnCustomizeSqlText(ies->V_LISTA_IESIRI);
            if (TDataSet *l = ies->V_LISTA_IESIRI->GetView(19); l && !l->Active())
                l->Open();
            ies->IesTable->Open();
            // Set before the cancel at the end of this lambda, which would otherwise ask for
            // confirmation.
            ies->IesTable->SkipCancelMess = true;
            ies->IesTable->NetAppend();
            antet.clear();
            numere.clear();
            TDataSet *h = ies->IesTable;
            // Amounts are kept as numbers, to be compared within a margin, as well as in text form
            // further down.
            for (const char *c : {"Curs", "CursTransf", "ValDoc", "TvaDoc", "ValMonetar", "TvaMonetar"})
                numere[c] = h->FieldByName(c)->AsFloat();
            for (const char *c : {"Moneda", "Curs", "CursTransf", "MonedaTransf", "ValDoc", "TvaDoc", "ValMonetar",
                                  "TvaMonetar", "ContDisc", "CodLocatie", "Partener", "Obs", "DataDoc", "TipDoc"})
                antet[c] = h->FieldByName(c)->AsString();
            antet["Livr"] = IntToStr(ies->Livr->Active() ? ies->Livr->RecordCount() : 0);
            antet["IoPartDoc"] = IntToStr(ies->IoPartDoc->Active() ? ies->IoPartDoc->RecordCount() : 0);
            antet["FromContract"] = ies->FromContract ? "1" : "0";
            linii.clear();
            TDataSet *l = ies->Iesiri1;
            for (l->First(); !l->Eof(); l->Next())
                linii.push_back({l->Fields(fIESIRI1_Pretorig)->AsFloat(), l->Fields(fIESIRI1_Pu)->AsFloat(),
                                 l->Fields(fIESIRI1_Cant)->AsFloat(), l->Fields(fIESIRI1_Valoare)->AsFloat(),
                                 l->Fields(fIESIRI1_Tva)->AsFloat(), l->Fields(fIESIRI1_Obs)->AsString(),
                                 l->Fields(fIESIRI1_Codcontract1)->AsLargeInt()});
            // All values have been copied by now, because the cancel takes the invoice and its
            // lines away.
            ies->IesTable->NetCancel();
            ies->IesTable->Close();
            // The value -1 tells the window that no invoice was saved, so it marks no period. A
            // test that wants the periods marked puts an invoice's code here.
            return factura;
        };
    }
    void TearDown() override
    {
        // The window goes first, while the month object and the contract module are still there;
        // the base class releases the module afterwards.
        f.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        Contracts::TearDown();
    }
    struct TLinie
    {
        double pretOrig, pu, cant, valoare, tva;
        String obs;
        int64_t codContract1;
    };
    // The contract saved and shown again, its schedule on the first row.
    void Contract(const std::function<void(TDataSet *)> &Antet = {}, int tipPret = 5, double procDisc = 0)
    {
        // Saves a subscription and loads it again, because the invoicing works from the stored
        // contract. The header callback runs after Complet, so it can override the dates, the
        // billing day or the currency.
        TDataSet *h = Nou(34);
        Complet(h);
        h->Fields(27)->SetAsString("R");
        if (Antet)
            Antet(h);
        Linie(1, 100);
        for (m->Contract1->First(); !m->Contract1->Eof(); m->Contract1->Next())
        {
            m->Contract1->Edit();
            m->Contract1->Fields(lc::TipLinie)->SetAsString("S");
            m->Contract1->Fields(lc::TipPret)->SetAsLargeInt(tipPret);
            m->Contract1->Fields(lc::PU)->SetAsFloat(100);
            m->Contract1->Fields(lc::ProcTVA)->SetAsFloat(19);
            m->Contract1->Fields(lc::Paritate)->SetAsFloat(1);
            m->Contract1->Fields(lc::ProcDisc)->SetAsFloat(procDisc);
            m->Contract1->Fields(lc::SediuLivrare)->SetAsLargeInt(98210);
            m->Contract1->Post();
        }
        if (!m->Contract2->Active())
            m->Contract2->Open();
        // The months are March to June, with April and June ending on day 30. Each period has an
        // amount of 1200, different from the line's 100, so an invoice priced from the schedule
        // and not from the line would be noticed.
        for (int luna = 3; luna <= 6; ++luna)
        {
            m->Contract2->Append();
            m->Contract2->Fields(sc::Data)->SetAsDateTime(EncodeDate(2024, luna, 1));
            m->Contract2->Fields(sc::DataStop)->SetAsDateTime(EncodeDate(2024, luna, luna == 4 || luna == 6 ? 30 : 31));
            m->Contract2->Fields(sc::Suma)->SetAsFloat(1200);
            m->Contract2->Fields(sc::SediuLivrare)->SetAsLargeInt(98210);
            m->Contract2->Post();
        }
        // A fatal failure here leaves just this helper; the calling test would go on without a
        // contract.
        ASSERT_EQ(Salveaza(), "");
        cod = Val("SELECT max(codcontract) FROM contract");
        list->Reload();
        ASSERT_TRUE(list->Go(StrToInt64(cod)));
        // Brings the saved rows with their real keys into the tables. The schedule is then put on
        // its first row, since the single invoice is made for the current period.
        m->Contract->NetRefresh();
        m->Contract2->SetFiltered(false);
        m->Contract2->First();
    }
    std::unique_ptr<TFrmContract> f;
    std::map<String, String> antet;
    std::map<String, double> numere;
    std::vector<TLinie> linii;
    std::vector<std::pair<int64_t, int32_t>> deschise;
    int generari = 0, cateContr = 0;
    std::vector<int32_t> note;
    int64_t factura = -1;
    int32_t lucru = 202403;
    String cod;
};
} // namespace

// The leaving location's invoiced periods go to the periods of the same number; one more than the schedule has
// cannot be passed on and is reported.
TEST_F(ContractSchedule, ALeavingLocationsPeriodBeyondTheScheduleIsReported)
{
    // The schedule has two periods. Two invoiced ones of the leaving location find their
    // counterparts; with three, the one for May has none and the message must come once.
    for (int perioade : {2, 3})
    {
        SCOPED_TRACE(perioade);
        Abonament(EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 30));
        Linie(1, 31);
        Genereaza();
        m->ContractSedii->Append();
        m->ContractSedii->Fields(0)->SetAsLargeInt(98299);
        m->ContractSedii->Fields(1)->SetAsLargeInt(0);
        m->ContractSedii->Post();
        m->Contract2->SetFiltered(false);
        for (int luna = 3; luna < 3 + perioade; ++luna)
        {
            m->Contract2->Append();
            m->Contract2->Fields(sc::Data)->SetAsDateTime(EncodeDate(2024, luna, 1));
            m->Contract2->Fields(sc::DataStop)->SetAsDateTime(EncodeDate(2024, luna, 30));
            m->Contract2->Fields(sc::Suma)->SetAsFloat(31);
            m->Contract2->Fields(sc::SediuLivrare)->SetAsLargeInt(98299);
            m->Contract2->Fields(sc::Facturat)->SetAsLargeInt(1);
            // The invoices get different codes, 883 to 885, one for each month.
            m->Contract2->Fields(sc::CodDoc)->SetAsLargeInt(880 + luna);
            m->Contract2->Post();
        }
        std::vector<String> spuse;
        MsgHolderLineListener = [&spuse](const String &Linie) { spuse.push_back(Linie); };
        Genereaza();
        // The listener is global and refers to a vector that lives in this loop, so it is removed
        // before the vector goes.
        MsgHolderLineListener = nullptr;
        EXPECT_EQ(std::count(spuse.begin(), spuse.end(), String("Incoerenta la distribuirea ratelor")),
                  perioade == 3 ? 1 : 0);
        EXPECT_EQ(m->ContractSedii->RecordCount(), 1) << "the location is dropped either way";
        m->Contract->NetCancel();
    }
}

// Each case saves its own contract in euro with a different way of billing, and looks at the
// invoice's currency, its rate and the factor applied to the price.
TEST_F(ContractInvoice, TheInvoiceCurrencyAndRateFollowTheContractsBilling)
{
    struct Caz
    {
        const char *ce;
        int64_t factLei;
        double curs, procMajCurs;
        const char *moneda;
        double cursFactura, factor;
    };
    // An invoice in euro keeps the price and carries the rate, raised by 2 % to 5.0745 in the
    // second case. An invoice in lei has rate 1 and multiplies the price: 100 * 4.975 = 497.5.
    // With FactLei 2 the higher rate wins: the contract's 5.1 over 4.975, but 4.975 over the
    // contract's 4.5.
    const Caz cazuri[] = {
        {"in euro", 0, 0, 0, "2", 4.975, 1},
        {"in euro, rate increased", 0, 0, 2, "2", 4.975 * 1.02, 1},
        {"in lei at the day's rate", 1, 0, 0, "0", 1, 4.975},
        {"in lei at the favourable contract rate", 2, 5.1, 0, "0", 1, 5.1},
        {"in lei, the day's rate above the contract's", 2, 4.5, 0, "0", 1, 4.975},
    };
    for (const Caz &c : cazuri)
    {
        Contract([&](TDataSet *h)
                 {
                     h->Fields(hc::Moneda)->SetAsLargeInt(2);
                     h->Fields(hc::FactLei)->SetAsLargeInt(c.factLei);
                     h->Fields(hc::Curs)->SetAsFloat(c.curs);
                     h->Fields(hc::ProcMajCurs)->SetAsFloat(c.procMajCurs);
                 });
        f->bFactAbObsRataCurs = true;
        f->FDataFact = EncodeDate(2024, 3, 15);
        f->FCateContr = 1;
        f->DoGenereazaFactura();
        ASSERT_EQ(linii.size(), 1u) << c.ce;
        EXPECT_EQ(antet["Moneda"].toStdString(), c.moneda) << c.ce;
        EXPECT_NEAR(numere["Curs"], c.cursFactura, 1e-9) << c.ce;
        EXPECT_EQ(antet["MonedaTransf"], "2") << c.ce;
        EXPECT_NEAR(linii[0].pu, 100 * c.factor, 1e-6) << c.ce << ": the prices times the rate";
        // The note quotes the schedule's amount, 1200, while the price on the line comes from the
        // contract's 100.
        const String rata = "Rata: " + FormatFloat("#,##0.00", 1200) + "EUR;";
        if (c.factLei > 0)
        {
            EXPECT_NEAR(numere["CursTransf"], c.factor, 1e-9) << c.ce;
            EXPECT_EQ(linii[0].obs, rata + "Curs: " + FormatFloat("#,##0.0000", c.factor) + ";") << c.ce;
        }
        else
        {
            EXPECT_EQ(linii[0].obs, rata) << c.ce;
        }
        EXPECT_EQ(antet["FromContract"], "1");
        // The table is detached from the list before its rows are deleted, and the tables are
        // emptied with the contract last, after the rows that refer to it. The next case then
        // saves into empty tables.
        m->Contract->SetCurrentView(nullptr);
        for (const char *t : {"contract2", "contract1", "contract"})
            Exec("DELETE FROM " + String(t));
        m->Contract->SetCurrentView(list.get());
    }
}

// The line keeps its full value and the discount goes to the header: 10 % of 100 is -10 and its
// VAT -1.9. The document is then worth 100 + 19 - 10 - 1.9 = 107.1, of which VAT is 17.1.
TEST_F(ContractInvoice, ADiscountedLineGivesTheHeadersDiscountTotalsAndNoStockLineNoDelivery)
{
    constante["CDiscountFact"] = 4711;
    Contract({}, 5, -10);
    f->FDataFact = EncodeDate(2024, 3, 15);
    f->FCateContr = 1;
    f->DoGenereazaFactura();
    ASSERT_EQ(linii.size(), 1u);
    EXPECT_DOUBLE_EQ(linii[0].valoare, 100);
    EXPECT_DOUBLE_EQ(linii[0].tva, 19);
    EXPECT_NEAR(numere["ValMonetar"], -10, 1e-9);
    EXPECT_NEAR(numere["TvaMonetar"], -1.9, 1e-9);
    EXPECT_NEAR(numere["ValDoc"], 107.1, 1e-9);
    EXPECT_NEAR(numere["TvaDoc"], 17.1, 1e-9);
    EXPECT_EQ(antet["ContDisc"], "4711");
    EXPECT_EQ(antet["CodLocatie"], "98210");
    EXPECT_EQ(antet["Livr"], "0") << "no stock line, no delivery";
    EXPECT_EQ(antet["IoPartDoc"], "1");
}

// Price kind 2 is a price per day. The period is cut to 1 to 10 March, both days counted, so the
// invoice line is worth 10 * 100 = 1000.
TEST_F(ContractInvoice, ADailyLineOverTenDaysIsWorthTenDays)
{
    Contract({}, 2);
    Exec("UPDATE contract2 SET datastop = DATE '2024-03-10' WHERE data = DATE '2024-03-01'");
    // The stop date was changed by SQL, so the tables in memory have to be read again before the
    // invoice is made.
    m->Contract->NetRefresh();
    m->Contract2->SetFiltered(false);
    m->Contract2->First();
    f->FDataFact = EncodeDate(2024, 3, 15);
    f->FCateContr = 1;
    f->bFactAbObsDetalii = true;
    f->DoGenereazaFactura();
    ASSERT_EQ(linii.size(), 1u);
    EXPECT_DOUBLE_EQ(linii[0].pretOrig, 1000);
    EXPECT_DOUBLE_EQ(linii[0].pu, 1000);
    EXPECT_EQ(linii[0].obs, "Pret/zi = 100 EUR; Zile = 10; Sediu central;");
}

TEST_F(ContractInvoice, TheCeilingQuestionAnsweredNoDropsTheLine)
{
    constante = {{"FactAbIgnorPlafon", 2}, {"ContrAbTipPlafon", 2}};
    Contract();
    // The ceiling is written straight into the stored line; the refresh below brings it into the
    // tables that the window reads.
    Exec("UPDATE contract1 SET plafoncantf = 5");
    m->Contract->NetRefresh();
    for (bool da : {true, false})
    {
        raspuns = da;
        mesaje.clear();
        f->FDataFact = EncodeDate(2024, 3, 15);
        f->FCateContr = 1;
        f->DoGenereazaFactura();
        // The recorded lines are cleared inside the generator. A count of 0 after the second pass
        // therefore shows that the generator ran and found no line. The same period can be billed
        // twice because the returned -1 leaves it unmarked.
        EXPECT_EQ(linii.size(), da ? 1u : 0u) << da;
        ASSERT_EQ(mesaje.size(), 1u);
        EXPECT_EQ(mesaje[0].toStdString(), "Client contracte a depasit plafonul. Facturati 1 de Abonament lunar ?");
    }
}

// The server function that gives the quantity is replaced by one that always fails. The failure
// has to reach the caller, since swallowing it would produce an invoice without the line.
TEST_F(ContractInvoice, AQuantityThatCannotBeReadStopsTheInvoiceInsteadOfLeavingTheLineOut)
{
    Contract();
    // The function is dropped first, because PostgreSQL's CREATE OR REPLACE cannot change the
    // parameter names or return type of an existing one.
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "DROP FUNCTION demo.pkg_contract_getcantcontor(numeric, numeric, date)");
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "CREATE OR REPLACE FUNCTION demo.pkg_contract_getcantcontor(r INOUT numeric, p INOUT "
                                 "numeric, d INOUT date) LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'contor "
                                 "indisponibil'; END $$");
    f->FDataFact = EncodeDate(2024, 3, 15);
    f->FCateContr = 1;
    // A code other than -1 would have the period marked if the generation got that far, so the
    // count of 0 below has something to prove.
    factura = 5;
    EXPECT_ANY_THROW(f->DoGenereazaFactura());
    EXPECT_EQ(Val("SELECT count(*) FROM contract2 WHERE facturat = 1").toStdString(), "0") << "nothing marked";
}

TEST_F(ContractInvoice, TheCurrentRowIsInvoicedOnlyInTheWorkingMonth)
{
    struct Caz
    {
        const char *ce;
        int32_t lucru;
        int avans, rand, ziFact;
        const char *mesaj;
        const char *data;
    };
    // Row 1 is March and row 2 April. The row's billing month must be the window's working month:
    // March billed afterwards belongs to April, and April billed in advance belongs to March. The
    // invoice is dated on the billing day, with 31 shortened to 30 in April.
    const Caz cazuri[] = {
        {"its own month", 202403, 0, 1, 31, "", "31.03.2024"},
        {"last month's period, normal billing", 202404, 0, 1, 31, "Factura dorita nu se poate genera in luna curenta...",
         ""},
        {"last month's period billed after", 202404, 2, 1, 31, "", "30.04.2024"},
        {"next month's period billed in advance", 202403, 1, 2, 10, "", "10.03.2024"},
        {"next month's period, normal billing", 202403, 0, 2, 10, "Factura dorita nu se poate genera in luna curenta...",
         ""},
    };
    for (const Caz &c : cazuri)
    {
        Contract([&](TDataSet *h)
                 {
                     h->Fields(hc::Avans)->SetAsFloat(c.avans);
                     h->Fields(hc::ZiFact)->SetAsLargeInt(c.ziFact);
                 });
        // The month is changed after the contract is saved and affects the window alone; the
        // save's own checks always use March 2024.
        lucru = c.lucru;
        mesaje.clear();
        generari = 0;
        m->Contract2->SetRecNo(c.rand);
        f->FObsFact = String();
        f->BFactAClick(nullptr);
        EXPECT_EQ(generari, *c.mesaj ? 0 : 1) << c.ce;
        EXPECT_EQ(mesaje.empty() ? std::string() : mesaje.back().toStdString(), c.mesaj) << c.ce;
        if (!*c.mesaj)
        {
            EXPECT_EQ(FormatDateTime("dd.mm.yyyy", f->FDataFact).toStdString(), c.data) << c.ce;
            EXPECT_EQ(f->FCateContr, 1);
        }
        m->Contract->SetCurrentView(nullptr);
        for (const char *t : {"contract2", "contract1", "contract"})
            Exec("DELETE FROM " + String(t));
        m->Contract->SetCurrentView(list.get());
    }
}

// The first row is suspended and the second already has an invoice. Neither may generate anything:
// the first click is silent and the second opens document 9901 of kind 19.
TEST_F(ContractInvoice, ASuspendedRowDoesNothingAnInvoicedOneOpensItsInvoice)
{
    Contract();
    Exec("UPDATE contract2 SET suspendat = 1 WHERE data = DATE '2024-03-01'");
    Exec("UPDATE contract2 SET facturat = 1, coddoc = 9901, tipdoc = 19 WHERE data = DATE '2024-04-01'");
    m->Contract->NetRefresh();
    m->Contract2->SetFiltered(false);
    m->Contract2->First();
    f->BFactAClick(nullptr);
    m->Contract2->Next();
    f->BFactAClick(nullptr);
    EXPECT_EQ(generari, 0);
    EXPECT_EQ(deschise, (std::vector<std::pair<int64_t, int32_t>>{{9901, 19}}));
    EXPECT_TRUE(mesaje.empty());
}

TEST_F(ContractInvoice, ACommercialContractRowAfterTheWorkingMonthIsRefused)
{
    TDataSet *h = Nou(27);
    Complet(h);
    h->Fields(hc::Blocat)->SetAsLargeInt(1);
    Linie(1, 100);
    if (!m->Contract2->Active())
        m->Contract2->Open();
    for (int luna : {3, 4})
    {
        m->Contract2->Append();
        m->Contract2->Fields(sc::Data)->SetAsDateTime(EncodeDate(2024, luna, 1));
        m->Contract2->Fields(sc::DataStop)->SetAsDateTime(EncodeDate(2024, luna, 28));
        m->Contract2->Post();
    }
    // The cursor is on the April row just appended, so that is the one deleted. Its place is taken
    // by a period from 29 March to the contract's end, which follows the one ending on 28 March
    // without a gap and lets the save pass the coverage check.
    m->Contract2->Delete();
    m->Contract2->Append();
    m->Contract2->Fields(sc::Data)->SetAsDateTime(EncodeDate(2024, 3, 29));
    m->Contract2->Fields(sc::DataStop)->SetAsDateTime(EncodeDate(2025, 2, 28));
    m->Contract2->Post();
    ASSERT_EQ(Salveaza(), "");
    m->Contract2->First();
    f->BFactAClick(nullptr);
    EXPECT_TRUE(mesaje.empty()) << "a blocked commercial contract still invoices its month";
    EXPECT_EQ(note, (std::vector<int32_t>{58})) << "its period credited by a client's note";
    // With February as the working month the March row lies in the future, and the window refuses
    // it.
    lucru = 202402;
    f->BFactAClick(nullptr);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Nu pot genera in aceasta luna !");
}

// Of four periods April is already invoiced, so three are offered. The test ticks the first and
// the last, March and June, and expects one invoice with a line for each.
TEST_F(ContractInvoice, SeveralTickedPeriodsGoOnOneInvoiceAndAreMarkedWhenItIsSaved)
{
    constante["FactAbObsNrContr"] = 3;
    Contract([](TDataSet *h) { h->Fields(hc::ZiFact)->SetAsLargeInt(31); });
    Exec("UPDATE contract2 SET facturat = 1, coddoc = 9902, tipdoc = 19 WHERE data = DATE '2024-04-01'");
    m->Contract->NetRefresh();
    lucru = 202404;
    int oferite = 0;
    f->AlegeTermene = [&](TDataSet *d)
    {
        oferite = d->RecordCount();
        int i = 0;
        // Positions count from 0, so skipping 1 leaves May unticked.
        for (d->First(); !d->Eof(); d->Next(), ++i)
            if (i != 1)
            {
                d->Edit();
                d->FieldByName("Sel")->SetAsBoolean(true);
                d->Post();
            }
        return true;
    };
    Exec("INSERT INTO iesiri (codies, tipdoc, partener, nrdoc, datadoc, valdoc) VALUES (9903, 19, 98200, '77', "
         "DATE '2024-04-30', 238)");
    Exec("COMMIT");
    // The generator answers with the code of the row inserted above, as if it had saved that
    // invoice. This is what makes the window mark the periods.
    factura = 9903;
    // An old text is left here on purpose; it must not appear in the new invoice's notes.
    f->FObsFact = "vechi";
    f->bFactAbObsDetalii = true;
    f->bFacturareMultiplaClick(nullptr);
    EXPECT_EQ(oferite, 3) << "open periods only";
    EXPECT_EQ(generari, 1);
    EXPECT_EQ(cateContr, 2) << "the two ticked periods";
    ASSERT_EQ(linii.size(), 2u) << "one line per period";
    EXPECT_EQ(linii[0].obs.toStdString(), "Pret/luna = 100 EUR; Luni = 1; Sediu central;*Martie 2024");
    EXPECT_EQ(linii[1].obs.toStdString(), "Pret/luna = 100 EUR; Luni = 1; Sediu central;*Iunie 2024");
    EXPECT_EQ(antet["Obs"].toStdString(), ("*Contr " + Val("SELECT nrdoc FROM contract") + "/" +
                                           DateToStr(EncodeDate(2024, 3, 1)) + " *Martie 2024 *Iunie 2024")
                                              .toStdString());
    EXPECT_EQ(antet["DataDoc"], DateToStr(EncodeDate(2024, 4, 30)));
    EXPECT_FALSE(f->flgFacturareMultipla);
    // March and June have the new document. April keeps the old one and May stays open, with its
    // nulls written as 0.
    EXPECT_EQ(Val("SELECT string_agg(to_char(data, 'MM') || ':' || COALESCE(coddoc, 0) || ':' || COALESCE(facturat, 0), "
                  "',' ORDER BY data) FROM contract2")
                  .toStdString(),
              "03:9903:1,04:9902:1,05:0:0,06:9903:1");
    EXPECT_EQ(Val("SELECT facturat FROM contract").toStdString(), "1");
}

// The invoice of ticked periods is dated on the billing day of the working month, its last day when shorter.
TEST_F(ContractInvoice, TheTickedPeriodsInvoiceIsDatedOnTheBillingDayOrTheMonthsLastDay)
{
    struct Caz
    {
        int32_t lucru;
        int ziFact;
        // Day 31 becomes 30 in April and 28 in February 2023, which is not a leap year, while day
        // 10 is used as it is. February 2023 lies before the contract begins, so ticked periods
        // are not tied to the working month as a single row is.
        const char *data;
    } const cazuri[] = {{202404, 31, "30.04.2024"}, {202302, 31, "28.02.2023"}, {202302, 10, "10.02.2023"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.data);
        Contract([&c](TDataSet *h) { h->Fields(hc::ZiFact)->SetAsLargeInt(c.ziFact); });
        lucru = c.lucru;
        f->AlegeTermene = [](TDataSet *d)
        {
            d->First();
            d->Edit();
            d->FieldByName("Sel")->SetAsBoolean(true);
            d->Post();
            return true;
        };
        generari = 0;
        f->bFacturareMultiplaClick(nullptr);
        EXPECT_EQ(generari, 1);
        EXPECT_EQ(antet["DataDoc"], DateToStr(StrToDate(c.data)));
        m->Contract->SetCurrentView(nullptr);
        for (const char *t : {"contract2", "contract1", "contract"})
            Exec("DELETE FROM " + String(t));
        m->Contract->SetCurrentView(list.get());
    }
}

// The generator is replaced by one that really saves, so the contract's figures pass through the
// output documents and the posting. The results are read back from another connection.
TEST_F(ContractInvoice, TheFirstPeriodsInvoiceIsSavedByTheOutputDocumentsWithTotalsOfItsLines)
{
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, cod_codfiscal, principal) VALUES (98220, 98200, "
         "'RO123', 98220, 1)");
    Exec("INSERT INTO tmp_machete (codmacheta, numeext) VALUES (19, 'Factura') ON CONFLICT DO NOTHING");
    // Invoices need a number book of their own, linked to kind 19, since the output module draws
    // the number when it appends.
    Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES "
         "(98319, 'F', 'Facturi', 'F', 1, 100, 0, 2)");
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (98319, 98319, 19)");
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 98319, 1, 100)");
    Contract([](TDataSet *h) { h->Fields(hc::CodFiscal)->SetAsLargeInt(98220); });
    // the shared chart: the client on 4111, the subscription on the sales account
    doctests::PlanConturiFirma(conn);
    Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (98230, 98200, 301, 2024, 1)");
    Exec("UPDATE nart SET contserviciu = 707 WHERE codarticol = 98001");
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (98001, 98001, 1, 2024, 1)");
    // the output documents' save reads the firm's constants of the working month
    conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
    conn->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    const bool vechi = Qlv_TestViews;
    // The switch is on just while the constants module is constructed and returns to its former
    // value right after.
    Qlv_TestViews = true;
    auto k = std::make_unique<TKConst>(nullptr, conn);
    Qlv_TestViews = vechi;
    KConst = k.get();
    // Clears the global pointer when the test ends, also when a fatal check returns early. It is
    // declared after k, and locals are destroyed in reverse order, so the pointer is cleared
    // before the module it points to goes.
    struct TFaraConstante
    {
        ~TFaraConstante() { KConst = nullptr; }
    } faraConstante;
    String eroare;
    f->AdaugaFactura = [&](TAddNewDoc &g) -> int64_t
    {
        auto *ies = static_cast<TIesiriDB *>(g.XDB);
        ies->SetTag(19);
        ies->V_LISTA_IESIRI->OnCustomizeSqlText(ies->V_LISTA_IESIRI);
        if (TDataSet *l = ies->V_LISTA_IESIRI->GetView(19); l && !l->Active())
            l->Open();
        ies->IesTable->Open();
        // Questions of the output module are answered yes and their texts kept, so a failed save
        // can be explained in the assertion below.
        ies->Mesaj = [&](const String &msg, TMsgDlgType, const TMsgDlgButtons &, TMsgDlgBtn)
        {
            mesaje.push_back(msg);
            return int(mrYes);
        };
        ies->IesTable->NetAppend();
        try
        {
            ies->IesTable->NetPost();
        }
        catch (const Exception &e)
        {
            // The error is kept for the test to report and the invoice is cancelled. The returned
            // -1 leaves the period unmarked.
            eroare = e.Message();
            ies->IesTable->NetCancel();
            return -1;
        }
        // The key is read before the table is closed, and goes back to the window, which writes it
        // into the period.
        const int64_t c = ies->IesTable->Fields(fIESIRI_Codies)->AsLargeInt();
        ies->IesTable->Close();
        return c;
    };
    f->FDataFact = EncodeDate(2024, 3, 15);
    f->FCateContr = 1;
    f->DoGenereazaFactura();
    ASSERT_EQ(eroare.toStdString(), "") << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    const String codies = Scalar(b, "SELECT coddoc FROM contract2 WHERE data = DATE '2024-03-01'");
    ASSERT_NE(codies.toStdString(), "");
    EXPECT_EQ(Scalar(b, "SELECT tipdoc FROM contract2 WHERE data = DATE '2024-03-01'").toStdString(), "19");
    // The header's totals are compared with the stored lines' own sums, and the query gives the
    // header's values when they differ. The next check fixes the amounts themselves: 100 plus 19 %
    // is 119.00.
    EXPECT_EQ(Scalar(b, "SELECT CASE WHEN i.valdoc = (SELECT round(sum(valoare + tva)::numeric, 2) FROM iesiri1 WHERE "
                        "codies = i.codies) AND i.tvadoc = (SELECT round(sum(tva)::numeric, 2) FROM iesiri1 WHERE "
                        "codies = i.codies) THEN 'egal' ELSE i.valdoc || '/' || i.tvadoc END FROM iesiri i WHERE "
                        "i.codies = " + codies)
                  .toStdString(),
              "egal");
    EXPECT_EQ(Scalar(b, "SELECT valdoc || '/' || tvadoc FROM iesiri WHERE codies = " + codies).toStdString(),
              "119.00/19.00");
    // an ordinary consumer's invoice, not a consumption voucher
    EXPECT_EQ(Scalar(b, "SELECT tipconsumator || '/' || coalesce(bonconsum, 0) FROM iesiri WHERE codies = " + codies)
                  .toStdString(),
              "1/0");
    // There is a single invoice line, and it refers back to the contract line it was made from.
    EXPECT_EQ(Scalar(b, "SELECT count(*) || '/' || max(codcontract1) FROM iesiri1 WHERE codies = " + codies)
                  .toStdString(),
              ("1/" + Scalar(b, "SELECT codcontract1 FROM contract1")).toStdString());
    // posted by the posting engine: the subscription's revenue and VAT on the client
    EXPECT_EQ(Scalar(b, doctests::JurnalSql(19, StrToInt64(codies))).toStdString(), "4111/4427=19 4111/707=100");
    // the contract shown again: its period carries the invoice's value
    m->Contract->NetRefresh();
    m->Contract2->SetFiltered(false);
    // The period is looked up by its invoice, so the check does not depend on the order of the
    // rows.
    ASSERT_TRUE(m->Contract2->Locate("CodDoc", Variant(StrToInt64(codies))));
    EXPECT_EQ(FormatFloat("0.00", m->Contract2->Fields(sc::ValDoc)->AsFloat()),
              Scalar(b, "SELECT valdoc FROM iesiri WHERE codies = " + codies));
    b->Close();
}

// A period's invoice with a stock line of the seed's bread (its default unit 1 and accounting type 1): the invoice
// carries one delivery total for the line, at the invoice line's quantity, unresolved; the output window's automatic
// take-over resolves it from the bread's positions and the save by the output documents writes the delivery and takes
// the quantity off the stock.
namespace
{
// A saved subscription contract with one stock line of the seed's bread (3 at 10 a month, its article's default unit 1
// and accounting type TipContabil), one March period, a received position 98301 of 10 pieces of bread in unit 1, the
// books of invoices and deliveries, and the constants of March 2024.
class ContractInvoiceStoc : public ContractInvoice
{
protected:
    void TearDown() override
    {
        // The global is cleared before the module is deleted. The document's subunit is restored
        // only if ContractStoc got far enough to save the old value; the initial -1 says that it
        // did not.
        KConst = nullptr;
        k.reset();
        if (subDoc >= 0)
            g_SubunitateDoc = subDoc;
        ContractInvoice::TearDown();
    }
    void ContractStoc(int64_t TipContabil = 1)
    {
        // The accounting type becomes the article's default and decides how the stock is kept,
        // which is what the tests of this fixture vary. A type other than 1 has to be inserted
        // before this call.
        Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, cod_codfiscal, principal) VALUES (98220, "
             "98200, "
             "'RO123', 98220, 1)");
        Exec("INSERT INTO tmp_machete (codmacheta, numeext) VALUES (19, 'Factura') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES "
             "(98319, 'F', 'Facturi', 'F', 1, 100, 0, 2)");
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (98319, 98319, 19)");
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 98319, 1, "
             "100)");
        // the deliveries' own book, which a new delivery of the invoice takes
        Exec("INSERT INTO tmp_machete (codmacheta, numeext) VALUES (40, 'Livrare') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES "
             "(98340, 'L', 'Livrari', 'L', 1, 100, 0, 2)");
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (98340, 98340, 40)");
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 98340, 1, "
             "100)");
        Exec("UPDATE nart SET gestimplicita = 1, contimplicit = " + IntToStr(TipContabil) + " WHERE codarticol = 1");
        // a received position of bread in unit 1 on the first of March
        Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart) VALUES (98302, 2, 0, 0) ON CONFLICT "
             "DO "
             "NOTHING");
        Exec(
            "INSERT INTO nir (codnir, gest, operat, anulat, datanir, tipnir) VALUES (98301, 1, 1, 0, '2024-03-01', 1)");
        // The position holds 10 pieces at a purchase price of 4, the stock the first test delivers
        // from.
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret) VALUES (98301, 98301, "
             "1, "
             "1, 10, 10, 4)");
        TDataSet *h = Nou(34);
        Complet(h);
        h->Fields(hc::CodFiscal)->SetAsLargeInt(98220);
        Linie(3, 10, 1, "Paine 500g");
        // The line and its delivery row are both set to the same values, so they still agree when
        // the contract is saved.
        for (TDataSet *l : {static_cast<TDataSet *>(m->ContractL), static_cast<TDataSet *>(m->Contract1)})
            for (l->First(); !l->Eof(); l->Next())
            {
                l->Edit();
                l->Fields(lc::TipLinie)->SetAsString("=");
                l->Fields(lc::CodArticol)->SetAsLargeInt(1);
                l->Fields(lc::TipPret)->SetAsLargeInt(4);
                l->Fields(lc::PU)->SetAsFloat(10);
                l->Fields(lc::ProcTVA)->SetAsFloat(19);
                l->Fields(lc::Paritate)->SetAsFloat(1);
                l->Fields(lc::SediuLivrare)->SetAsLargeInt(98210);
                l->Post();
            }
        if (!m->Contract2->Active())
            m->Contract2->Open();
        m->Contract2->Append();
        m->Contract2->Fields(sc::Data)->SetAsDateTime(EncodeDate(2024, 3, 1));
        m->Contract2->Fields(sc::DataStop)->SetAsDateTime(EncodeDate(2024, 3, 31));
        // The period is worth 3 * 10 = 30, the value of the stock line.
        m->Contract2->Fields(sc::Suma)->SetAsFloat(30);
        m->Contract2->Fields(sc::SediuLivrare)->SetAsLargeInt(98210);
        m->Contract2->Post();
        ASSERT_EQ(Salveaza(), "");
        cod = Val("SELECT max(codcontract) FROM contract");
        list->Reload();
        ASSERT_TRUE(list->Go(StrToInt64(cod)));
        m->Contract->NetRefresh();
        m->Contract2->SetFiltered(false);
        m->Contract2->First();

        // The month and the subunit are set twice, in the server's session and on the client,
        // because both sides are read when the invoice is saved.
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        conn->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        // Remembered for TearDown, since this global outlives the test.
        subDoc = g_SubunitateDoc;
        g_SubunitateDoc = 2;
        // The server's figures for the month are prepared before the constants module is created,
        // and after the accounting type and partner rows they are built from.
        conn->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
        const bool vechi = Qlv_TestViews;
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = vechi;
        KConst = k.get();
    }
    std::unique_ptr<TKConst> k;
    int64_t subDoc = -1;
};
} // namespace

// The generator first notes the delivery the window prepared, then does what the user would do on
// the delivery page, and saves. The stock before and after is compared with the delivered
// quantity.
TEST_F(ContractInvoiceStoc, AStockLinesInvoiceDeliversFromStockWhenSaved)
{
    const String rest = "SELECT rest FROM nirstoc WHERE codnirstoc = 98301";
    // the shared chart: the bread's type 1 on 371/607/707, the client on 4111
    doctests::PlanConturiFirma(conn);
    Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (98230, 98200, 301, 2024, 1)");
    ContractStoc();
    const double inainte = StrToFloat(Val(rest));
    String eroare;
    std::map<String, String> livrare;
    f->AdaugaFactura = [&](TAddNewDoc &g) -> int64_t
    {
        auto *ies = static_cast<TIesiriDB *>(g.XDB);
        ies->SetTag(19);
        ies->V_LISTA_IESIRI->OnCustomizeSqlText(ies->V_LISTA_IESIRI);
        if (TDataSet *l = ies->V_LISTA_IESIRI->GetView(19); l && !l->Active())
            l->Open();
        ies->IesTable->Open();
        ies->Mesaj = [&](const String &msg, TMsgDlgType, const TMsgDlgButtons &, TMsgDlgBtn)
        {
            mesaje.push_back(msg);
            return int(mrYes);
        };
        ies->IesTable->NetAppend();
        TDataSet *t = ies->LivrTot;
        livrare["Livr"] = IntToStr(ies->Livr->RecordCount());
        livrare["LivrTot"] = IntToStr(t->RecordCount());
        livrare["linie"] =
            t->Fields(fLIVRTOT_CodIesInt1)->AsString() + "/" + ies->Iesiri1->Fields(fIESIRI1_Codies1)->AsString();
        // The total arrives with quantity 3, unit 1, accounting type 1 and not yet resolved, which
        // is the state before a stock position is chosen.
        livrare["tot"] = t->Fields(fLIVRTOT_Cant)->AsString() + "/" + t->Fields(fLIVRTOT_Gest)->AsString() + "/" +
                         t->Fields(fLIVRTOT_CodIoArt)->AsString() + "/" + t->Fields(fLIVRTOT_StocRezolvat)->AsString();
        // the delivery page: the user picks position 98301 for the line's total, then saves
        t->Edit();
        t->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
        t->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(4);
        t->Fields(fLIVRTOT_PretInreg)->SetAsFloat(4);
        t->Post();
        TDataSet *p = ies->Livr1;
        p->Append();
        // The delivery row is tied to the invoice line, the delivery header and the total, and
        // then to stock position 98301. It takes the total's quantity, so the line is delivered in
        // full.
        p->Fields(fLIVR1_CodIes1)->SetValue(t->Fields(fLIVRTOT_CodIesInt1)->Value());
        p->Fields(fLIVR1_CodLivr)->SetValue(ies->Livr->Fields(fLIVR_CodLivr)->Value());
        p->Fields(fLIVR1_CodLivrTot)->SetValue(t->Fields(fLIVRTOT_CodLivrTot)->Value());
        p->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(98301);
        p->Fields(fLIVR1_CodObiect)->SetAsLargeInt(1);
        p->Fields(fLIVR1_CodIOArt)->SetAsLargeInt(1);
        p->Fields(fLIVR1_Gest)->SetAsLargeInt(1);
        p->Fields(fLIVR1_Paritate)->SetAsFloat(1);
        p->Fields(fLIVR1_Cant)->SetValue(t->Fields(fLIVRTOT_Cant)->Value());
        p->Fields(fLIVR1_PretAchiz)->SetAsFloat(4);
        p->Fields(fLIVR1_PretInreg)->SetAsFloat(4);
        p->Post();
        try
        {
            ies->IesTable->NetPost();
        }
        catch (const Exception &e)
        {
            eroare = e.Message();
            ies->IesTable->NetCancel();
            return -1;
        }
        const int64_t c = ies->IesTable->Fields(fIESIRI_Codies)->AsLargeInt();
        ies->IesTable->Close();
        return c;
    };
    f->FDataFact = EncodeDate(2024, 3, 15);
    f->FCateContr = 1;
    f->DoGenereazaFactura();
    ASSERT_EQ(eroare.toStdString(), "") << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    EXPECT_EQ(livrare["Livr"].toStdString(), "1") << "a stock line keeps the delivery header";
    EXPECT_EQ(livrare["LivrTot"].toStdString(), "1");
    const std::string linie = livrare["linie"].toStdString();
    // The text holds the total's line key and the invoice line's key on either side of the slash;
    // they must be equal.
    EXPECT_EQ(linie.substr(0, linie.find('/')), linie.substr(linie.find('/') + 1)) << "the total hangs on its line";
    EXPECT_EQ(livrare["tot"].toStdString(), "3/1/1/0") << "the line's quantity, the article's unit and type";

    TQlvSQLConnection *b = NewConnection();
    b->Open();
    const String codies = Scalar(b, "SELECT coddoc FROM contract2 WHERE codcontract = " + cod);
    ASSERT_NE(codies.toStdString(), "");
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM livr WHERE codies = " + codies).toStdString(), "1");
    const String livrat = "SELECT COALESCE(sum(l1.cant), 0) FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr "
                          "WHERE l.codies = " +
                          codies;
    EXPECT_EQ(StrToFloat(Scalar(b, livrat)), 3);
    EXPECT_EQ(StrToFloat(Scalar(b, "SELECT sum(cant * paritate) FROM iesiri1 WHERE codies = " + codies)), 3);
    // The position starts with 10 and 3 are delivered, so 7 remain.
    EXPECT_EQ(StrToFloat(Scalar(b, rest)), inainte - StrToFloat(Scalar(b, livrat)));
    // posted by the posting engine: 3 loaves sold at 10, their cost at the position's 4
    EXPECT_EQ(Scalar(b, doctests::JurnalSql(19, StrToInt64(codies))).toStdString(),
              "4111/4427=5.7 4111/707=30 607/371=12");
    b->Close();
}

// An article kept by value (accounting type of management method 5, with unrealised VAT) is delivered at once: its
// total is resolved and carries one delivery row with its value row, tied to the line, the total and each other.
TEST_F(ContractInvoiceStoc, AValueTrackedArticleIsDeliveredAtOnceWithItsValueRow)
{
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (98315, 'Valoric')");
    Exec(
        "INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, mg, difpret, aretvaneex) VALUES "
        "(98315, 98315, 0, 999999, 2020, 1, 5, 0, 1)");
    ContractStoc(98315);
    std::vector<String> randuri;
    f->AdaugaFactura = [&](TAddNewDoc &g) -> int64_t
    {
        auto *ies = static_cast<TIesiriDB *>(g.XDB);
        ies->SetTag(19);
        ies->V_LISTA_IESIRI->OnCustomizeSqlText(ies->V_LISTA_IESIRI);
        if (TDataSet *l = ies->V_LISTA_IESIRI->GetView(19); l && !l->Active())
            l->Open();
        ies->IesTable->Open();
        ies->IesTable->SkipCancelMess = true;
        ies->IesTable->NetAppend();
        TDataSet *t = ies->LivrTot, *d = ies->Livr1, *v = ies->LivrVal, *l = ies->Iesiri1;
        // One total, one delivery row and one value row give 111.
        randuri.push_back(IntToStr(t->RecordCount()) + IntToStr(d->RecordCount()) + IntToStr(v->RecordCount()));
        randuri.push_back(t->Fields(fLIVRTOT_MG)->AsString() + "/" + t->Fields(fLIVRTOT_StocRezolvat)->AsString() +
                          "/" + t->Fields(fLIVRTOT_Gest)->AsString() + "/" + t->Fields(fLIVRTOT_CodIoArt)->AsString());
        // Three links are folded into one word: the delivery row to the invoice line, the delivery
        // row to the total, and the value row to the delivery row.
        randuri.push_back(
            String(d->Fields(fLIVR1_CodIes1)->AsLargeInt() == l->Fields(fIESIRI1_Codies1)->AsLargeInt() &&
                           d->Fields(fLIVR1_CodLivrTot)->AsLargeInt() == t->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt() &&
                           v->Fields(fLIVRVAL_CodLivr1)->AsLargeInt() == d->Fields(fLIVR1_CodLivr1)->AsLargeInt()
                       ? "legate"
                       : "nelegate"));
        randuri.push_back(d->Fields(fLIVR1_Cant)->AsString() + "/" + d->Fields(fLIVR1_Gest)->AsString() + "/" +
                          d->Fields(fLIVR1_CodIOArt)->AsString() + "/" + d->Fields(fLIVR1_TVANeex)->AsString() + "/" +
                          v->Fields(fLIVRVAL_TVANeex)->AsString() + "/" + v->Fields(fLIVRVAL_Gest)->AsString());
        randuri.push_back(IntToStr(ies->Livr->RecordCount()));
        ies->IesTable->NetCancel();
        ies->IesTable->Close();
        return -1;
    };
    f->FDataFact = EncodeDate(2024, 3, 15);
    f->FCateContr = 1;
    f->DoGenereazaFactura();
    ASSERT_EQ(randuri.size(), 5u);
    EXPECT_EQ(randuri[0].toStdString(), "111");
    EXPECT_EQ(randuri[1].toStdString(), "5/1/1/98315");
    EXPECT_EQ(randuri[2].toStdString(), "legate");
    // The rate of 19 % is stored as a fraction, and its text form has a decimal comma.
    EXPECT_EQ(randuri[3].toStdString(), "3/1/98315/0,19/0,19/1") << "the unrealised VAT is the line's VAT rate";
    EXPECT_EQ(randuri[4].toStdString(), "1") << "the delivery header stays";
}

// The value-tracked article's rows as the output module stores them: the total keeps the article's first unit, the
// delivery row the total's purchase price (the dedicated unit's, 0) and the value row the total's accounting type.
TEST_F(ContractInvoiceStoc, AValueTrackedArticlesDeliverySavedKeepsTheTotalsUnitPriceAndType)
{
    // the shared chart, the client on 4111; the value-tracked type on the goods' accounts
    doctests::PlanConturiFirma(conn);
    Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (98230, 98200, 301, 2024, 1)");
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (98316, 'Valoric')");
    Exec("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, mg, difpret, aretvaneex, "
         "contstoc, cont, cheltuieli, venituri, contvenit, cudescarcare, diferente) VALUES "
         "(98316, 98316, 0, 999999, 2020, 1, 5, 0, 0, 371, 371, 607, 707, 707, 1, 378)");
    // Unit of measure 7 is given to the article before the contract exists, so that its copy can
    // be recognised in the stored total.
    Exec("UPDATE nart SET um1 = 7 WHERE codarticol = 1");
    ContractStoc(98316);
    String eroare;
    f->AdaugaFactura = [&](TAddNewDoc &g) -> int64_t
    {
        auto *ies = static_cast<TIesiriDB *>(g.XDB);
        ies->SetTag(19);
        ies->V_LISTA_IESIRI->OnCustomizeSqlText(ies->V_LISTA_IESIRI);
        if (TDataSet *l = ies->V_LISTA_IESIRI->GetView(19); l && !l->Active())
            l->Open();
        ies->IesTable->Open();
        ies->Mesaj = [&](const String &msg, TMsgDlgType, const TMsgDlgButtons &, TMsgDlgBtn)
        {
            mesaje.push_back(msg);
            return int(mrYes);
        };
        ies->IesTable->NetAppend();
        try
        {
            ies->IesTable->NetPost();
        }
        catch (const Exception &e)
        {
            eroare = e.Message();
            ies->IesTable->NetCancel();
            return -1;
        }
        const int64_t c = ies->IesTable->Fields(fIESIRI_Codies)->AsLargeInt();
        ies->IesTable->Close();
        return c;
    };
    f->FDataFact = EncodeDate(2024, 3, 15);
    f->FCateContr = 1;
    f->DoGenereazaFactura();
    ASSERT_EQ(eroare.toStdString(), "") << (mesaje.empty() ? std::string() : mesaje.back().toStdString());

    TQlvSQLConnection *b = NewConnection();
    b->Open();
    const String codies = Scalar(b, "SELECT coddoc FROM contract2 WHERE codcontract = " + cod);
    ASSERT_NE(codies.toStdString(), "");
    // The join runs from the total through the delivery row to the value row, so a missing link
    // would make the count 0. The four values are the unit, the purchase price, and the accounting
    // type on the value row and on the total.
    EXPECT_EQ(Scalar(b, "SELECT count(*) || ':' || COALESCE(string_agg(t.um1 || '/' || COALESCE(l1.pretachiz::text, "
                        "'null') || '/' || v.codioart || '/' || t.codioart, ','), '') FROM livrtot t JOIN livr l ON "
                        "l.codlivr = t.codlivr JOIN livr1 l1 ON l1.codlivrtot = t.codlivrtot JOIN livrval v ON "
                        "v.codlivr1 = l1.codlivr1 WHERE l.codies = " +
                            codies)
                  .toStdString(),
              "1:7/0.000000/98316/98316");
    // posted by the posting engine: revenue and VAT; no cost, the total's purchase price being 0
    EXPECT_EQ(Scalar(b, doctests::JurnalSql(19, StrToInt64(codies))).toStdString(), "4111/4427=5.7 4111/707=30");
    b->Close();
}

namespace
{
// Leasing contracts of partner 98200 in the working month March 2024, posted on save: the partner keeps its leasing
// debts on 404 and the exchange differences go to the service article of "ArtDifCursLA" (8021 on the expense
// account 665, 8011 on the income account 765).
class ContractLeasing : public Contracts
{
protected:
    void SetUp() override
    {
        Contracts::SetUp();
        g_AnLuna = new TAnLunaObj;
        // As in the invoice tests, the server is left out before the months are set, and its month
        // is then set directly by the SELECT below.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetCurent({2024, 3});
        Exec("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        // The constants are stored on the server, under codes that count up from 98401, because
        // the posting reads them there and not through the fixture's lambdas. They must be written
        // before the constants module is created.
        int cod = 98401;
        for (const auto &[s, v] :
             std::initializer_list<std::pair<const char *, const char *>>{{"ArtDifCursLA", "8021"},
                                                                          {"ArtDifCursLANeg", "0"},
                                                                          {"SitValuta", "0"},
                                                                          {"DoClasa9Prod", "0"},
                                                                          {"SplitJurnal", "0"},
                                                                          {"C9Chelt", "99010"},
                                                                          {"CPartidaSimpla", "0"},
                                                                          {"TIPTVAImplicit", "1"},
                                                                          {"ClasaChelt", "6"},
                                                                          {"ClasaVenit", "7"},
                                                                          {"IFRS", "0"},
                                                                          {"CViramenteInterne", "0"},
                                                                          {"CIntermedCM", "0"},
                                                                          {"CCheltTVADed", "0"}})
            ScrieConstanta(conn, cod++, s, v);
        // The accounts the posting needs, each with its row for 2024; the income account 765 is of
        // type 1 and the others of type 0.
        for (const auto &[c, s] : std::initializer_list<std::pair<int, const char *>>{
                 {94040, "404"}, {96650, "665"}, {97650, "765"}, {99010, "901"}})
        {
            Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (" + IntToStr(c) + ", '" + s + "', " +
                 (c == 97650 ? "1" : "0") + ")");
            Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (" + IntToStr(c) + ", " +
                 IntToStr(c) + ", 2024, 1)");
        }
        Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, codiofilial, anstart, lunastart, codtva) VALUES "
             "(98402, 2, 20, 2024, 1, 0)");
        Exec(
            "INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (98401, 98200, 5, 2024, 1)");
        // partner type 5 keeps its leasing debts on 404; the month's copies made as the working month's set-up does
        Exec("INSERT INTO iopart (codiopart, den_iopart) VALUES (5, 'Leasing')");
        Exec("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart, contfurnleas) VALUES (5, 5, 2024, 1, "
             "94040)");
        // This copies the month's settings of partners and accounts, so it runs after their rows
        // are inserted; a later row would be missing from the copies.
        conn->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, contserviciu) VALUES (801, 'Dif curs venit', '1', "
             "97650), (802, 'Dif curs chelt', '1', 96650)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (8011, 801, 'V'), (8021, 802, 'C')");
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        // The module is told to stay quiet before its values are reset.
        k->QuietMode = true;
        k->ResetNUM1();
    }
    void TearDown() override
    {
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        Contracts::TearDown();
    }
    // A leasing contract with its accounting lines (kind, date, amount), saved.
    String Leasing(std::initializer_list<std::tuple<int, TDateTime, double>> Linii)
    {
        // Kind 25 has no book, so Complet gives the contract number 77. The text returned is that
        // of the save: empty when it was accepted, otherwise the last message.
        TDataSet *h = Nou(25);
        Complet(h);
        h->Fields(hc::Operat)->SetAsInteger(1);
        TDataSet *c0 = m->Contract0;
        if (!c0->Active())
            c0->Open();
        for (const auto &[tip, data, suma] : Linii)
        {
            c0->Append();
            // Fields 2 and 3 are the line's kind and date. The lines go in as given, so the caller
            // has to list them in the order the save expects.
            c0->Fields(2)->SetAsInteger(tip);
            c0->Fields(3)->SetAsDateTime(data);
            c0->FieldByName("Suma")->SetAsFloat(suma);
            c0->Post();
        }
        return Salveaza();
    }
    // The contract's stored journal, read on a new connection: "debit/credit=value" in entry order.
    std::string Jurnal(const String &Cod)
    {
        TQlvSQLConnection *b = NewConnection();
        b->Open();
        const String r = Scalar(b, "SELECT COALESCE(string_agg(d.simbol || '/' || c.simbol || '=' || j.valoare, ';' "
                                   "ORDER BY j.codjurnal), '') FROM jurnal j JOIN ncont d ON d.codcont = j.contd JOIN "
                                   "ncont c ON c.codcont = j.contc WHERE j.tipdoc = 25 AND j.coddoc = " +
                                       Cod);
        b->Close();
        return r.toStdString();
    }
    std::unique_ptr<TKConst> k;
};
} // namespace

// The month's exchange differences are posted when the contract is saved: each difference line of March once, the
// other months' and other kinds' lines not at all; the journal equals the server's sum of those lines; saving the
// contract cancelled takes its journal away.
TEST_F(ContractLeasing, SavingPostsTheMonthsDifferencesAndACancelledContractKeepsNone)
{
    // the rows in date order by kind, as the save asks
    ASSERT_EQ(Leasing({{1, EncodeDate(2024, 3, 1), 77},
                       {2, EncodeDate(2024, 3, 10), 60},
                       {2, EncodeDate(2024, 3, 28), 40.25},
                       {2, EncodeDate(2024, 4, 2), 99}})
                  .toStdString(),
              "");
    const String cod = Val("SELECT max(codcontract) FROM contract WHERE tipdoc = 25");
    // Only lines of kind 2 dated in March count: 60 + 40.25 = 100.25. The 77 is of another kind
    // and the 99 falls in April. The amount is posted as an expense, on account 665 of the article
    // that ArtDifCursLA names.
    EXPECT_EQ(Jurnal(cod), "665/404=100.25");
    EXPECT_EQ(Val("SELECT sum(valoare) FROM jurnal WHERE tipdoc = 25 AND coddoc = " + cod),
              Val("SELECT sum(suma) FROM contract0 WHERE tiplinie = 2 AND data BETWEEN '2024-03-01' AND '2024-03-31' "
                  "AND codcontract = " +
                  cod));
    // The contract was saved after the list was filled, so the list is reloaded before it is moved
    // to the contract for editing.
    list->Reload();
    ASSERT_TRUE(list->Go(StrToInt64(cod)));
    m->Contract->NetEdit();
    // Saving the contract as cancelled has to remove the entries made by the first save, not add
    // new ones beside them.
    m->Contract->Fields(hc::Anulat)->SetAsInteger(1);
    ASSERT_EQ(Salveaza().toStdString(), "");
    EXPECT_EQ(Jurnal(cod), "");
}
