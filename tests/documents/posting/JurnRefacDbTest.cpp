// The month's journal rebuild object over a sandbox firm: what the server is told, the packets moved into the
// journal working tables, the server's takeover of the rebuilt journal, the replaced-accounts warning and the
// rebuild of the month's credit notes.
#include "documents/posting/JurnRefac.h"

#include "documents/posting/CBase.h"
#include "pricing/CBaseNCR.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProcTime.h"
#include "framework/utils/QlvProgres.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"
#include "session/cContCon.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

// Checks the monthly journal rebuild from source documents to the permanent journal. An engine
// posts documents into packet datasets, SaveAndClearManevraJurnale moves each packet into the tmp_
// journal tables, and SalvareJurnalePeServer replaces the month's rows in the journal. The tests
// either make these calls themselves, run one document kind, or run the whole rebuild through
// DoRefacereJurnal. Derived fixtures add stock documents with a substitute engine, and credit
// notes with the real one. PacketCount, LastOperation, Glb_ProcTimeContor and the message flags
// are globals, so tests that change them have to put them back.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Builds an account record whose base and final account are the same code, so it stands for a
// direct account with nothing to look up. The braces zero the fields not set here.
TContNestRec Cont(int64_t c)
{
    TContNestRec r{};
    r.TipBaza = 7;
    r.CodBaza = c;
    r.Tip = 8;
    r.Cod = c;
    r.Cont = c;
    return r;
}

// An accounting note's engine fed by the rebuild's packet datasets.
class Motor : public TToolsBase
{
public:
    using TToolsBase::TToolsBase;
    void SetDocKind() override { Kind = dkNC; }
    void BindFromRefacereObj() override
    {
        // The engine writes straight into the packet datasets named by the cursor set, so whatever
        // filter stands on them applies to the engine as well.
        JTable = RefacereCursors->Jurnal1Doc;
        Jurnal = RefacereCursors->JurnalDoc;
        Rulaj = RefacereCursors->RulajDoc;
    }
    // One document: one entry per value, then its journal.
    bool Posteaza(int64_t Cod, std::initializer_list<double> Valori)
    {
        bool stop = false;
        InitDocument(stop);
        CodDocument = Cod;
        SubunitateJurnal = 2;
        DataDocument = double(EncodeDate(2024, 6, 10));
        int linie = 0;
        for (double v : Valori)
        {
            CodDetaliuDoc = ++linie;
            // The buffer is emptied for each value; otherwise the entry of the previous line would
            // be added to the journal collection again.
            EmptyJurnColl(&BufColl, false);
            // A refused entry ends the document at once, before SolveJurnal has written a journal
            // for it.
            if (!PutInBook(Cont(97601), Cont(94011), v, 0, 0, 0))
                return false;
            AddToJurnColl();
        }
        // The entries gathered by AddToJurnColl become journal rows here, once for the whole
        // document.
        return SolveJurnal();
    }
};

class Refacere : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        // Constants are written before Constante loads them; a later change in the table needs
        // another Constante call to be seen.
        ScrieConstanta(conn, 97519, "SitValuta", "0");
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (97601, '6588', 0), (94011, '4011', 1)");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (97601, 97601, 2024, 1), "
             "(94011, 94011, 2024, 1)");
        Constante();
        // The tests set this again after each Constante call, so a test that reloads the constants
        // has to do the same.
        k->QuietMode = true;
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        // RaspundeOk needs a real message form to answer, so unattended answering is off until
        // TearDown.
        MsgDlgUnattended = false;
        // the rebuild driver opens the progress window before the rebuild
        InitProgress(nullptr, nullptr, nullptr, "Refacere", false);
    }
    void TearDown() override
    {
        CloseProgress();
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        LunaLucru::TearDown();
    }
    // Returns a std::string so that a failed comparison prints readable text.
    std::string Val(const String &sql) { return Scalar(conn, sql).toStdString(); }
    // Filters the packet datasets to one document, as a kind does before posting it.
    static void Filtru(TRefacereJurnal &r, int64_t Cod)
    {
        for (TDataSet *t : {static_cast<TDataSet *>(r.TmpJurnalDoc.get()), static_cast<TDataSet *>(r.TmpJurnal1Doc.get())})
        {
            // The old filter is switched off while its text is replaced, then the new one is
            // applied. Without this step the engine would still see the rows of the document
            // posted before.
            t->SetFiltered(false);
            t->SetFilter("CodDoc = " + IntToStr(Cod));
            t->SetFiltered(true);
        }
    }

    // The next message is answered with OK; shown gets its text.
    void RaspundeOk(String &shown)
    {
        // Registers the answer and returns at once, so it has to be called before the action that
        // shows the message. The caller's string is filled through the reference later and must
        // still exist by then.
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                shown = m.MsgLAbel->Caption();
                h.Click(m.BtnOk);
            });
    }

    bool oldDesk_ = false;
    Harness h;
};

TEST_F(Refacere, OnlyARebuildOfDirtyDocumentsAsksForTheirList)
{
    Exec("INSERT INTO jurnal_dirty (coddoc, tipdoc) VALUES (11, 35), (12, 35)");
    // Leftovers planted in two working tables, to show that creating the rebuild object clears
    // them.
    Exec("INSERT INTO tmp_jurnal (codjurnal, coddoc) VALUES (1, 1)");
    Exec("INSERT INTO tmp_rulaj_man (cont) VALUES (1)");
    {
        // The constructor does the work under test: it tells the server the kind of rebuild and
        // prepares the tables. No further call is made on the object.
        TRefacereJurnal r(trjAll);
        EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_SERVICE.TIP_REFACERE')"), "0");
        EXPECT_EQ(Val("SELECT count(*) FROM tmp_docs_refacere"), "0");
        EXPECT_EQ(Val("SELECT (SELECT count(*) FROM tmp_jurnal) + (SELECT count(*) FROM tmp_rulaj_man)"), "0")
            << "the working tables start empty";
    }
    // The second pass starts with the first pass's list still in the table. Expecting 11,12 again,
    // and not each code twice, shows that the list is replaced and not added to.
    for (TTipRefacJurn t : {trjDirty, trjDirtyNoInk})
    {
        TRefacereJurnal r(t);
        EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_SERVICE.TIP_REFACERE')"), "1");
        EXPECT_EQ(Val("SELECT string_agg(coddoc::text, ',' ORDER BY coddoc) FROM tmp_docs_refacere"), "11,12");
    }
}

TEST_F(Refacere, PacketsReachTheWorkingTablesAndTheServerTakesTheJournalOver)
{
    // Document 9 is marked dirty but not posted below, so it tells whether the takeover clears
    // marks of documents it did not rebuild.
    Exec("INSERT INTO jurnal_dirty (coddoc, tipdoc) VALUES (1, 35), (2, 35), (3, 35), (9, 35)");
    // an earlier journal of a document of the month and one of another month
    Exec("INSERT INTO jurnal (coddoc, tipdoc, an, luna, valoare) VALUES (1, 35, 2024, 6, 99), (1, 35, 2024, 5, 7)");
    TRefacereJurnal r(trjDirty);
    // The cursor set borrows the packet datasets owned by r and carries the document type; the
    // engine built on it writes where r will later collect.
    TRefacNCCursors cur(true);
    cur.JurnalDoc = r.TmpJurnalDoc.get();
    cur.Jurnal1Doc = r.TmpJurnal1Doc.get();
    cur.RulajDoc = r.TmpRulajDoc.get();
    cur.TipDoc = 35;
    Motor m(0, nullptr, &cur, k.get());
    // packet 1: documents 1 and 2
    r.ConnectToManevraJurnale();
    Filtru(r, 1);
    // Each document is filtered first and then posted, as both share the same packet datasets.
    ASSERT_TRUE(m.Posteaza(1, {10.5, 2}));
    Filtru(r, 2);
    ASSERT_TRUE(m.Posteaza(2, {3}));
    r.SaveAndClearManevraJurnale();
    // Moving a packet over empties the transfer tables; rows left behind would be moved a second
    // time with the next packet.
    EXPECT_EQ(Val("SELECT (SELECT count(*) FROM tmp_jurnal_man) + (SELECT count(*) FROM tmp_jurnal1_man) + "
                  "(SELECT count(*) FROM tmp_rulaj_man)"),
              "0");
    // packet 2: document 3
    r.ConnectToManevraJurnale();
    Filtru(r, 3);
    ASSERT_TRUE(m.Posteaza(3, {4.25}));
    r.SaveAndClearManevraJurnale();
    // Temporary codes count downwards and go on across packets: -1 and -2 for document 1, -3 for
    // document 2, -4 for document 3 in the second packet. Restarting the counter per packet would
    // produce duplicates.
    EXPECT_EQ(Val("SELECT string_agg(coddoc || ':' || codjurnal1, ';' ORDER BY codjurnal1 DESC) FROM tmp_jurnal1"),
              "1:-1;1:-2;2:-3;3:-4");
    EXPECT_EQ(Val("SELECT string_agg(coddoc || '=' || valoare, ';' ORDER BY codjurnal DESC) FROM tmp_jurnal"),
              "1=10.50;1=2.00;2=3.00;3=4.25");
    // 10.5 + 2 + 3 + 4.25 = 19.75, the debit side over both packets.
    EXPECT_EQ(Val("SELECT sum(valoare)::text FROM tmp_rulaj WHERE dc = 'D'"), "19.75");
    ASSERT_TRUE(r.SalvareJurnalePeServer());
    // The old amount 99 of June is gone. Here the permanent codes sort upwards, while the
    // temporary ones were sorted downwards, so the takeover keeps the order of posting.
    EXPECT_EQ(Val("SELECT string_agg(coddoc || '=' || valoare, ';' ORDER BY codjurnal) FROM jurnal WHERE an = 2024 "
                  "AND luna = 6"),
              "1=10.50;1=2.00;2=3.00;3=4.25")
        << "the month's rows of the rebuilt documents are replaced";
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal WHERE luna = 5"), "1") << "another month is left alone";
    // Marks are removed for the three rebuilt documents, while 9 keeps its own.
    EXPECT_EQ(Val("SELECT string_agg(coddoc::text, ',') FROM jurnal_dirty"), "9");
}

TEST_F(Refacere, AnAbandonedDocumentStaysDirtyAfterTheTakeover)
{
    Exec("INSERT INTO jurnal_dirty (coddoc, tipdoc) VALUES (5, 35)");
    TRefacereJurnal r(trjDirty);
    // The error list has to exist before MesajAbandon is handed it.
    r.InitErrJurn();
    TRefacNCCursors cur(true);
    cur.JurnalDoc = r.TmpJurnalDoc.get();
    cur.Jurnal1Doc = r.TmpJurnal1Doc.get();
    cur.RulajDoc = r.TmpRulajDoc.get();
    cur.TipDoc = 35;
    Motor m(0, nullptr, &cur, k.get());
    r.ConnectToManevraJurnale();
    bool stop = false;
    m.InitDocument(stop);
    m.CodDocument = 5;
    m.Document = "NC 5";
    // Abandoning a document opens a message, so the click on OK is registered beforehand.
    h.ExpectModal([&](TCustomForm &f) { h.Click(dynamic_cast<TMessageForm &>(f).BtnOk); });
    m.MesajAbandon(false, r.JurnErr.get());
    r.SaveAndClearManevraJurnale();
    ASSERT_TRUE(r.SalvareJurnalePeServer());
    EXPECT_EQ(r.JurnErr->RecordCount(), 1);
    // The abandoned document reaches the permanent detail table as a row flagged dirty, and its
    // mark in jurnal_dirty survives a takeover that otherwise succeeds.
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal1 WHERE coddoc = 5 AND dirty = 1"), "1");
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal_dirty WHERE coddoc = 5"), "1");
}

TEST_F(Refacere, FourteenReplacedAccountsBreakAfterTheTenth)
{
    std::vector<String> s;
    // Fourteen names make one full line of ten and a second line of four, so the double break must
    // appear once, after C10.
    for (int i = 1; i <= 14; ++i)
        s.push_back("C" + IntToStr(i));
    const String cr(QChar(13));
    EXPECT_EQ(TextConturiVechi(s).toStdString(),
              ("@20 C1; C2; C3; C4; C5; C6; C7; C8; C9; C10; " + cr + cr + "C11; C12; C13; C14; ").toStdString());
}

TEST_F(Refacere, AReplacedAccountInTheMonthsJournalIsWarnedAbout)
{
    Exec("INSERT INTO ncontechiv (codncontechiv, an, contvechi, contnou) VALUES (1, 2024, 94011, 97601)");
    TRefacereJurnal r(trjAll);
    // Called while the journal is still without the replaced account. No answer is registered, so
    // this call has to stay silent.
    r.CheckContVechiInJurnal(); // no journal row uses it: no message
    Exec("INSERT INTO jurnal (coddoc, tipdoc, an, luna, contd, contc, valoare) VALUES (1, 35, 2024, 6, 97601, 94011, "
         "1)");
    String shown;
    // From here a message is expected: the June entry uses the replaced account 94011 on its
    // credit side.
    RaspundeOk(shown);
    r.CheckContVechiInJurnal();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(shown.contains("4011; ")) << shown.toStdString();
}

TEST_F(Refacere, CopyOneRecordCopiesByPosition)
{
    // The two tables have different field names but matching types in the same order, so a copy
    // that went by name would find no counterpart.
    TMemTable a, b;
    a.FieldDefs().Add("X", ftInteger);
    a.FieldDefs().Add("Y", ftString, 10);
    a.CreateDataSet();
    b.FieldDefs().Add("P", ftInteger);
    b.FieldDefs().Add("Q", ftString, 10);
    b.CreateDataSet();
    for (int i = 1; i <= 2; ++i)
    {
        a.Append();
        a.Fields(0)->SetAsInteger(i);
        a.Fields(1)->SetAsString("v" + IntToStr(i));
        a.Post();
    }
    // The target's second field refuses ordinary edits; the copy still has to fill it.
    b.Fields(1)->SetReadOnly(true);
    TRefacereJurnal::CopyAllRecords(&a, &b);
    ASSERT_EQ(b.RecordCount(), 2);
    // Reading the last row shows that the copy went past the first record.
    b.Last();
    EXPECT_EQ(b.Fields(0)->AsInteger(), 2);
    EXPECT_EQ(b.Fields(1)->AsString(), "v2");
}
} // namespace

namespace
{
TEST_F(Refacere, APacketCountOfZeroKeepsTheCurrentSize)
{
    // A known size to compare with: a constant of 0 must leave these 100 in place, since a packet
    // of no documents could not advance.
    PacketCount = 100;
    ScrieConstanta(conn, 97530, "PacketCount", "0");
    // The constants are loaded again so that the rebuild sees the new row.
    Constante();
    k->QuietMode = true;
    {
        TRefacereJurnal r(trjAll);
        EXPECT_TRUE(r.DoRefacereJurnal(nullptr, nullptr, nullptr, false));
    }
    EXPECT_EQ(PacketCount, 100);
    // The global holds the name of the step reached last; after a full rebuild that is the closing
    // of accounts.
    EXPECT_EQ(LastOperation.toStdString(), "Inchidere conturi");
    Exec("UPDATE constval SET valoare = '250' WHERE codconstluna = 97530");
    Constante();
    k->QuietMode = true;
    {
        TRefacereJurnal r(trjAll);
        EXPECT_TRUE(r.DoRefacereJurnal(nullptr, nullptr, nullptr, false));
    }
    EXPECT_EQ(PacketCount, 250);
    // PacketCount belongs to the process, so the 250 set by the second rebuild is taken back for
    // the tests that follow.
    PacketCount = 100;
}

TEST_F(Refacere, AFailingTakeoverRollsBackAndTellsTheUser)
{
    Exec("INSERT INTO jurnal (coddoc, tipdoc, an, luna, valoare) VALUES (7, 35, 2024, 6, 5)");
    // The object is created before the bad row is inserted, because its constructor empties
    // tmp_jurnal.
    TRefacereJurnal r(trjAll);
    // an amount the permanent journal cannot hold makes the takeover fail
    Exec("INSERT INTO tmp_jurnal (codjurnal, coddoc, tipdoc, an, luna, valoare) VALUES (-1, 1, 35, 2024, 6, "
         "100000000000000)");
    String shown;
    RaspundeOk(shown);
    // The user gets the message and the caller still gets the exception, so both are checked.
    EXPECT_ANY_THROW(r.DoRefacereJurnal(nullptr, nullptr, nullptr, false));
    EXPECT_TRUE(shown.contains("Eroare la salvare jurnale pe server !!")) << shown.toStdString();
    // The step name stays at the one that failed, which tells a failure of the takeover from one
    // in a document kind.
    EXPECT_EQ(LastOperation.toStdString(), "Definitivare refacere jurnale");
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal WHERE coddoc = 7"), "1") << "the month's journal is kept";
    // The rollback must end the transaction; the query after it shows that the connection accepts
    // statements again.
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(Val("SELECT 1"), "1") << "the connection still works";
}
} // namespace

namespace
{
// A stock engine for the kinds' loops: it hands each document's cursor set to the test and writes one journal row
// for the document into the packet dataset the set gives it.
class MotorStoc : public TMotorRefacere
{
public:
    // Borrows the cursor set, which must outlive the engine, and takes over the test's callback.
    MotorStoc(TRefacJurnCursors *c, std::function<void(TRefacJurnCursors &)> f) : c_(c), f_(std::move(f)) {}
    bool MakeJurnRecs(TDataSet *, bool) override
    {
        // The callback runs before a row is appended, so an exception thrown by a test leaves no
        // journal row for that document.
        f_(*c_);
        TDataSet *antet = Antet();
        c_->JurnalDoc->Append();
        // The counter lives in the cursor set and is lowered before use, which gives each row a
        // distinct negative code however many documents share the engine.
        c_->JurnalDoc->Fields(fTMP_JURNAL_CODJURNAL)->SetAsLargeInt(--c_->ContorJurnal);
        // Column 0 of the header dataset is the document's key; the journal row takes its code
        // from there.
        c_->JurnalDoc->Fields(fTMP_JURNAL_CODDOC)->SetAsLargeInt(antet->Fields(0)->AsLargeInt());
        c_->JurnalDoc->Fields(fTMP_JURNAL_TIPDOC)->SetAsInteger(c_->TipDoc);
        c_->JurnalDoc->Fields(fTMP_JURNAL_VALOARE)->SetAsFloat(1);
        c_->JurnalDoc->Post();
        return true;
    }
    // Finds the header dataset by the actual type of the cursor set: inputs, outputs, or internal
    // movements. The last cast is made on a reference, so any other type throws instead of
    // returning null.
    TDataSet *Antet() const
    {
        if (auto *i = dynamic_cast<TRefacIntrCursors *>(c_))
            return i->Intrari;
        if (auto *e = dynamic_cast<TRefacIesCursors *>(c_))
            return e->Iesiri;
        return dynamic_cast<TRefacInterneCursors &>(*c_).Transf;
    }

private:
    TRefacJurnCursors *c_;
    std::function<void(TRefacJurnCursors &)> f_;
};

class RefacereStoc : public Refacere
{
protected:
    void SetUp() override
    {
        Refacere::SetUp();
        // Packet limits in the stock tests are worked out for 100 documents, so the global is
        // fixed here and again in TearDown.
        PacketCount = 100;
    }
    void TearDown() override
    {
        PacketCount = 100;
        Refacere::TearDown();
    }
    // The stock engines of r are the test's; f sees each document's cursor set.
    void Motoare(TRefacereJurnal &r, std::function<void(TRefacJurnCursors &)> f)
    {
        // Replaces the factory through which r makes its engines. The callback is copied into the
        // lambda, but locals it refers to stay in the test and must live as long as r is used. The
        // requested kind is recorded: 0 inputs, 1 outputs, 2 internal movements.
        r.CreareMotor = [this, f](int32_t io, TRefacJurnCursors *c)
        {
            ioConst.push_back(io);
            return std::make_unique<MotorStoc>(c, f);
        };
    }
    // n inputs of the working month on the days of June in turn.
    void Intrari(int n, int64_t primul = 5000)
    {
        // Codes run from primul + 1, so the default gives 5001 onwards. The date is 1 June plus i
        // % 28: i = 27 falls on 28 June and i = 28 is back on 1 June, so dates stay in the month
        // and do not follow the codes.
        Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, anulat) SELECT " + IntToStr(primul) +
             " + i, 1, i, DATE '2024-06-01' + (i % 28), 2024, 6, 0 FROM generate_series(1, " + IntToStr(n) + ") i");
    }
    // Hides the base fixture's Filtru, which sets a filter; this one reads it. The text "(none)"
    // keeps an inactive filter apart from an active empty one.
    static String Filtru(TDataSet *t) { return t->Filtered() ? t->Filter() : String("(none)"); }

    std::vector<int32_t> ioConst;
};

TEST_F(RefacereStoc, TheMonthsInputsArePostedInPacketsOfThePacketSize)
{
    // With packets of 100 documents, 250 inputs make packets of 100, 100 and 50.
    Intrari(250);
    // another month's and a cancelled input are not rebuilt
    Exec("INSERT INTO intrari (codintr, tipdoc, datadoc, an, luna, anulat) VALUES (4001, 1, '2024-05-31', 2024, 5, 0), "
         "(4002, 1, '2024-06-02', 2024, 6, 1)");
    TRefacereJurnal r(trjAll);
    std::vector<int> pachet;
    std::set<int64_t> coduri;
    std::vector<double> zile;
    Motoare(r,
            [&](TRefacJurnCursors &c)
            {
                auto &i = dynamic_cast<TRefacIntrCursors &>(c);
                // The header dataset holds the whole packet, so its record count seen from one
                // document is the packet's size.
                pachet.push_back(i.Intrari->RecordCount());
                coduri.insert(i.Intrari->Fields(0)->AsLargeInt());
                zile.push_back(double(i.Intrari->FieldByName("DATADOC")->AsDateTime()));
                EXPECT_EQ(c.TipDoc, 1);
            });
    r.RefacereIntrari();
    // One factory call although there are three packets: the engine is kept from packet to packet.
    EXPECT_EQ(ioConst, std::vector<int32_t>{0}) << "one input engine for the whole kind";
    EXPECT_EQ(r.DocRecordCount, 250);
    ASSERT_EQ(pachet.size(), 250u);
    // The first 200 documents each see a packet of 100, and the remaining 50 see one of 50.
    EXPECT_EQ(std::count(pachet.begin(), pachet.begin() + 200, 100), 200);
    EXPECT_EQ(std::count(pachet.begin() + 200, pachet.end(), 50), 50) << "the last packet has the 50 left";
    EXPECT_EQ(coduri.size(), 250u) << "every document once";
    EXPECT_FALSE(coduri.count(4001) || coduri.count(4002));
    // The dates are compared across the whole run, so the order must hold from one packet to the
    // next and not just inside a packet.
    EXPECT_TRUE(std::is_sorted(zile.begin(), zile.end())) << "packets follow the documents' dates";
    EXPECT_EQ(Val("SELECT count(DISTINCT coddoc) FROM tmp_jurnal"), "250");
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_jurnal_man"), "0");
}

TEST_F(RefacereStoc, ADirtyRebuildTakesOnlyTheListedInputs)
{
    Intrari(3);
    // The mark on 5002 is for type 2 while the input is of type 1, so a match on the code alone
    // would wrongly take a third document.
    Exec("INSERT INTO jurnal_dirty (coddoc, tipdoc) VALUES (5001, 1), (5003, 1), (5002, 2)");
    TRefacereJurnal r(trjDirty);
    std::vector<int64_t> coduri;
    Motoare(r, [&](TRefacJurnCursors &c)
            { coduri.push_back(dynamic_cast<TRefacIntrCursors &>(c).Intrari->Fields(0)->AsLargeInt()); });
    r.RefacereIntrari();
    EXPECT_EQ(r.DocRecordCount, 2);
    // Sorted before comparing, as this case is about which documents are taken and not about their
    // order.
    std::sort(coduri.begin(), coduri.end());
    EXPECT_EQ(coduri, (std::vector<int64_t>{5001, 5003}));
}

TEST_F(RefacereStoc, EachInputSeesItsOwnRowsThroughPlainDecimalFilters)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97300, 'Furnizor'), (97301, 'Altul'), (97500, 'Vama')");
    // Partner 97300 has records from January, June and July. For June the second one, 12, is in
    // force: 11 is superseded and 13 has not begun.
    Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (1, 97300, 11, 2024, 1), "
         "(2, 97300, 12, 2024, 6), (3, 97300, 13, 2024, 7), (4, 97500, 21, 2024, 1)");
    Exec("INSERT INTO intrari (codintr, tipdoc, datadoc, an, luna, partener) VALUES (1234, 1, '2024-06-10', 2024, 6, "
         "97300), (3000000001, 2, '2024-06-11', 2024, 6, 97301)");
    // The lines of 1234 are stored in reverse, index 2 first, so reading them in table order would
    // show up.
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal) VALUES (1, 1234, 2), (2, 1234, 1), (3, 3000000001, 1)");
    // Only 1234 gets customs rows, so the second document shows what happens to those filters when
    // there is nothing to find.
    Exec("INSERT INTO dvi (coddvi, codintr, codvama) VALUES (77, 1234, 97500)");
    Exec("INSERT INTO dvi1 (coddvi1, coddvi, indexlocal) VALUES (771, 77, 1), (772, 77, 2)");
    TRefacereJurnal r(trjAll);
    // What one document saw, copied as plain values. The datasets are filtered anew for the next
    // document, so keeping pointers and looking at them after the run would show the last state
    // only.
    struct Vazut
    {
        int64_t cod;
        int32_t tip;
        String linii, dvi, dvi1, part, vama, jurnal, jurnal1, nir, livr, stingere, nirStoc, rulaj;
        int nLinii, nDvi1;
        int64_t primaLinie, ioPart;
        String ordine;
        bool indexNir, legat;
    };
    std::vector<Vazut> v;
    Motoare(r,
            [&](TRefacJurnCursors &c)
            {
                auto &i = dynamic_cast<TRefacIntrCursors &>(c);
                // The cursors are moved to the first visible row, as the line index and partner
                // configuration are read from the current record.
                i.Intrari1->First();
                i.IOPartDoc->First();
                // The braces fill Vazut by position, so the order here must match the order of its
                // fields; most are strings and a swap would still compile.
                v.push_back({i.Intrari->Fields(0)->AsLargeInt(),
                             c.TipDoc,
                             Filtru(i.Intrari1),
                             Filtru(i.DVI),
                             Filtru(i.DVI1),
                             Filtru(i.IOPartDoc),
                             Filtru(i.IOVamaDoc),
                             Filtru(c.JurnalDoc),
                             Filtru(c.Jurnal1Doc),
                             Filtru(i.Nir),
                             Filtru(i.Livr),
                             Filtru(i.Stingere),
                             Filtru(i.NirStoc),
                             Filtru(c.RulajDoc),
                             i.Intrari1->RecordCount(),
                             i.DVI1->RecordCount(),
                             i.Intrari1->FieldByName("IndexLocal")->AsLargeInt(),
                             i.IOPartDoc->IsEmpty() ? -1 : i.IOPartDoc->FieldByName("CodIoPart")->AsLargeInt(),
                             i.Intrari1->IndexName(),
                             i.Nir->IndexDefs().IndexOf("CodNIR") >= 0,
                             c.JurnalDoc == r.TmpJurnalDoc.get() && c.Jurnal1Doc == r.TmpJurnal1Doc.get() &&
                                 c.RulajDoc == r.TmpRulajDoc.get()});
            });
    r.RefacereIntrari();
    // Stops the test here if a document is missing, because the next line indexes both entries.
    ASSERT_EQ(v.size(), 2u);
    const Vazut &a = v[0], &b = v[1];
    EXPECT_EQ(a.cod, 1234);
    EXPECT_EQ(a.tip, 1);
    EXPECT_EQ(a.linii, "CodIntr = 1234");
    EXPECT_EQ(a.nLinii, 2);
    EXPECT_EQ(a.primaLinie, 1) << "lines in their order";
    EXPECT_EQ(a.ordine, "Ordine");
    EXPECT_EQ(a.dvi, "CodIntr = 1234");
    EXPECT_EQ(a.dvi1, "CodDVI = 77");
    EXPECT_EQ(a.nDvi1, 2);
    EXPECT_EQ(a.part, "CodPart = 97300");
    EXPECT_EQ(a.ioPart, 12) << "the partner's configuration of the working month";
    EXPECT_EQ(a.vama, "CodPart = 97500");
    EXPECT_EQ(a.nir, "CodIntr = 1234");
    EXPECT_EQ(a.livr, "CodIntr = 1234");
    EXPECT_EQ(a.jurnal, "CodDoc = 1234");
    EXPECT_EQ(a.jurnal1, "CodDoc = 1234");
    // Settlements, lots and turnover are left without a filter, unlike the sets tied to the
    // document's code or partner.
    EXPECT_EQ(a.stingere, "(none)");
    EXPECT_EQ(a.nirStoc, "(none)");
    EXPECT_EQ(a.rulaj, "(none)");
    EXPECT_TRUE(a.indexNir);
    EXPECT_TRUE(a.legat);
    EXPECT_EQ(b.cod, 3000000001LL);
    EXPECT_EQ(b.tip, 2);
    // The code is above the signed 32-bit range and must appear in full digits, without separators
    // or an exponent, to work as filter text.
    EXPECT_EQ(b.linii, "CodIntr = 3000000001");
    EXPECT_EQ(b.nLinii, 1);
    // The filter moves on to 0 and is not left at the 77 of the document before, whose customs
    // lines would otherwise be posted here too.
    EXPECT_EQ(b.dvi1, "CodDVI = 0") << "a document without customs rows";
    EXPECT_EQ(b.vama, "CodPart = 0");
    EXPECT_EQ(b.part, "CodPart = 97301");
    // -1 is the value this test records when the filtered configuration set is empty.
    EXPECT_EQ(b.ioPart, -1) << "a partner without a configuration";
    EXPECT_EQ(b.jurnal, "CodDoc = 3000000001");
}

TEST_F(RefacereStoc, AnOutputPacketCachesTheArticleObjectsItLacksInOneRequest)
{
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (97001, 'Articol')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (97011, 97001, 'A'), (97012, 97001, 'B'), "
         "(97013, 97001, 'C')");
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97300, 'Client')");
    Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (1, 97300, 31, 2024, 1)");
    Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, an, luna, partener) VALUES (801, 16, 'F1', "
         "'2024-06-10', 2024, 6, 97300)");
    // 97012 stands on two lines, so the request list must name it once.
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, indexlocal) VALUES (8011, 801, 97011, 1), "
         "(8012, 801, 97012, 2), (8013, 801, 97012, 3), (8014, 801, 97013, 4)");
    Exec("INSERT INTO modplataies (codmodplataies, codies, tipplata, suma) VALUES (1, 801, 1, 10)");
    Exec("INSERT INTO discmonetar (coddiscmonetar, codies, proctva, valoare) VALUES (1, 801, 19, 5)");
    // Loads one of the three article objects into the cache beforehand, leaving two for the packet
    // to request.
    ASSERT_TRUE(k->SetRecordNartObj(97011));
    TRefacereJurnal r(trjAll);
    String manevra, part, linii, plata, disc, index;
    int cache = 0, nPlata = 0;
    Motoare(r,
            [&](TRefacJurnCursors &c)
            {
                auto &e = dynamic_cast<TRefacIesCursors &>(c);
                // Read from inside the engine, when the request list of the packet has been
                // written and is still there.
                manevra = Scalar(conn, "SELECT string_agg(codunic::text, ',' ORDER BY codunic) FROM tmp_manevra");
                // Counts how many of the three objects the cache can now find: the one loaded
                // above plus the two requested make 3.
                for (int64_t o : {97011, 97012, 97013})
                    cache += k->GetNArtObj()->FindKey({Variant(static_cast<long long>(o))}) ? 1 : 0;
                part = Filtru(e.IOPartDoc);
                linii = Filtru(e.Iesiri1);
                plata = Filtru(e.ModPlata);
                nPlata = e.ModPlata->RecordCount();
                disc = Filtru(e.DiscMon);
                index = e.DiscMon->IndexName();
                EXPECT_EQ(e.ModPlata2, nullptr);
            });
    r.RefacereIesiri();
    EXPECT_EQ(ioConst, std::vector<int32_t>{1});
    EXPECT_EQ(manevra, "97012,97013") << "the cached object is not asked for again";
    EXPECT_EQ(cache, 3);
    EXPECT_EQ(part, "CodPart = 97300") << "the partner is the header's tenth column";
    EXPECT_EQ(linii, "CodIes = 801");
    EXPECT_EQ(plata, "CodIes = 801");
    EXPECT_EQ(nPlata, 1);
    EXPECT_EQ(disc, "CodIes = 801");
    EXPECT_EQ(index, "Proc");
    // every object cached: the list is still emptied and the server asked for nothing
    Exec("INSERT INTO tmp_manevra (codunic) VALUES (1)");
    // The second run uses the same cache, which by now holds all three objects, and starts with a
    // stray code 1 in the request list.
    r.RefacereIesiri();
    // string_agg over no rows gives null, which Scalar hands back as an empty text: the stray code
    // was removed and nothing was put in its place.
    EXPECT_EQ(manevra, "");
}

TEST_F(RefacereStoc, InternalMovementsFilterTheirLinesAndAnEmptyKindPostsNothing)
{
    Exec("INSERT INTO transf (codtransf, tipdoc, datadoc, an, luna) VALUES (601, 30, '2024-06-10', 2024, 6)");
    // The line numbered 1 is stored second, so reading 6012 first proves the sort on nrcrt.
    Exec("INSERT INTO transf1 (codtransf1, codtransf, nrcrt) VALUES (6011, 601, 2), (6012, 601, 1)");
    TRefacereJurnal r(trjAll);
    String linii, nir;
    int64_t prima = 0;
    int documente = 0;
    Motoare(r,
            [&](TRefacJurnCursors &c)
            {
                auto &t = dynamic_cast<TRefacInterneCursors &>(c);
                ++documente;
                linii = Filtru(t.Transf1);
                nir = Filtru(t.Nir);
                t.Transf1->First();
                prima = t.Transf1->Fields(0)->AsLargeInt();
            });
    r.RefacereMiscariInterne();
    EXPECT_EQ(ioConst, std::vector<int32_t>{2});
    EXPECT_EQ(documente, 1);
    EXPECT_EQ(linii, "CodTransf = 601");
    EXPECT_EQ(nir, "CodTransf = 601");
    EXPECT_EQ(prima, 6012) << "lines in their order";
    // no outputs in the month: the engine is made, asked nothing
    r.RefacereIesiri();
    // The count is reset by the empty kind and does not keep the 1 left by the internal movements.
    EXPECT_EQ(r.DocRecordCount, 0);
    EXPECT_EQ(documente, 1);
    // Two factory calls, one per kind, against a single document handed to the callback.
    EXPECT_EQ(ioConst.size(), 2u);
}

TEST_F(RefacereStoc, AFailingPacketKeepsTheEarlierPacketsAndARebuildRollsBack)
{
    Intrari(150);
    TRefacereJurnal r(trjAll);
    int n = 0;
    // Throws at the 120th document, the 20th of the second packet. The 19 rows already written for
    // that packet have to vanish with it.
    auto pica = [&](TRefacJurnCursors &)
    {
        if (++n == 120)
            throw Exception("motorul a cazut");
    };
    // Motoare copies the callback, but n is held by reference, so setting it back to 0 below makes
    // the same engine fail at the same place again.
    Motoare(r, pica);
    EXPECT_ANY_THROW(r.RefacereIntrari());
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_jurnal"), "100") << "the first packet is kept, none of the second";
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_jurnal_man"), "0");
    // the whole rebuild: rolled back, and the user told
    n = 0;
    String shown;
    RaspundeOk(shown);
    Exec("INSERT INTO jurnal (coddoc, tipdoc, an, luna, valoare) VALUES (7, 35, 2024, 6, 5)");
    EXPECT_ANY_THROW(r.DoRefacereJurnal(nullptr, nullptr, nullptr, false));
    EXPECT_TRUE(shown.contains("Eroare la salvare jurnale pe server !!")) << shown.toStdString();
    // The failure came while posting inputs, and the step name says so, although the message is
    // the one also shown for a failed takeover.
    EXPECT_EQ(LastOperation.toStdString(), "Intrari");
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal WHERE coddoc = 7"), "1") << "the month's journal is kept";
    EXPECT_FALSE(conn->InTransaction());
}

// The internal-movement kind has its engine: a note not operated has nothing to post and is not listed.
TEST_F(RefacereStoc, ATransferNotOperatedIsPostedAsNothingByItsEngine)
{
    Exec("INSERT INTO transf (codtransf, tipdoc, nrdoc, datadoc, an, luna, operat) VALUES (5001, 12, 1, "
         "'2024-06-10', 2024, 6, 0)");
    TRefacereJurnal r(trjAll);
    // Motoare is not called here, so r uses its own engine. The error list is created first
    // because its count is read after the run.
    r.InitErrJurn();
    r.RefacereMiscariInterne();
    EXPECT_EQ(r.JurnErr->RecordCount(), 0);
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_jurnal1 WHERE coddoc = 5001"), "0");
}

// The output kind has its engine: an invoice not taken into stock has nothing to post and is not listed.
TEST_F(RefacereStoc, AnOutputNotTakenIntoStockIsPostedAsNothingByItsEngine)
{
    Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, an, luna, operat) VALUES (5001, 19, 'F1', "
         "'2024-06-10', 2024, 6, 0)");
    TRefacereJurnal r(trjAll);
    // As in the transfer case, r keeps its own engine; the row's operat = 0 is what leaves the
    // invoice without a posting.
    r.InitErrJurn();
    r.RefacereIesiri();
    EXPECT_EQ(r.JurnErr->RecordCount(), 0);
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_jurnal1 WHERE coddoc = 5001"), "0");
}

// The input kind has its engine: a document not yet taken into stock has nothing to post and is not listed.
TEST_F(RefacereStoc, AnInputNotTakenIntoStockIsPostedAsNothingByItsEngine)
{
    // Intrari leaves operat unset and writes no lines or receptions, so its single input, 5001,
    // has no stock side.
    Intrari(1);
    TRefacereJurnal r(trjAll);
    r.InitErrJurn();
    r.RefacereIntrari();
    EXPECT_EQ(r.JurnErr->RecordCount(), 0);
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_jurnal1 WHERE coddoc = 5001"), "0");
}
} // namespace

namespace
{
TEST_F(RefacereStoc, JurnSpeedTimesTheWholeRebuildUnlessACounterRunsAlready)
{
    const String marcaj = ProgramFolder() + "JurnSpeed.dat";
    {
        TStringList l;
        // An empty file is enough: its presence beside the program switches the timing on, not its
        // content.
        l.SaveToFile(marcaj);
    }
    Intrari(1);
    bool numarat = false;
    TProcTimeContor *vazut = nullptr;
    {
        TRefacereJurnal r(trjAll);
        Motoare(r,
                [&](TRefacJurnCursors &)
                {
                    // The counter has to be looked at from inside the rebuild, since it no longer
                    // exists when DoRefacereJurnal returns.
                    vazut = Glb_ProcTimeContor;
                    numarat = Glb_ProcTimeContor && Glb_ProcTimeContor->Find("RefacereJurnal");
                });
        EXPECT_TRUE(r.DoRefacereJurnal(nullptr, nullptr, nullptr, false));
    }
    EXPECT_TRUE(numarat) << "the rebuild is timed while it runs";
    EXPECT_EQ(Glb_ProcTimeContor, nullptr) << "and its counter freed at the end";
    // a counter of the caller's is used as it is and kept
    auto propriu = std::make_unique<TProcTimeContor>();
    // The test owns this counter and lends it through the global; the rebuild must neither replace
    // nor free it.
    Glb_ProcTimeContor = propriu.get();
    {
        TRefacereJurnal r(trjAll);
        Motoare(r, [&](TRefacJurnCursors &) { vazut = Glb_ProcTimeContor; });
        EXPECT_TRUE(r.DoRefacereJurnal(nullptr, nullptr, nullptr, false));
    }
    EXPECT_EQ(vazut, propriu.get());
    EXPECT_EQ(Glb_ProcTimeContor, propriu.get());
    // The global is cleared before the counter is freed, so that it does not point to released
    // memory.
    Glb_ProcTimeContor = nullptr;
    propriu.reset();
    // A marker left on disk would switch the timing on for later rebuilds as well.
    DeleteFile(marcaj);
}
} // namespace

namespace
{
TEST_F(RefacereStoc, APacketBringsTheLinkSettlementAndStockRowsOfItsDocumentsOnly)
{
    // 1234 is rebuilt; 4001, of May, is not
    Exec("INSERT INTO intrari (codintr, tipdoc, datadoc, an, luna) VALUES (1234, 1, '2024-06-10', 2024, 6), "
         "(4001, 1, '2024-05-10', 2024, 5)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal) VALUES (97101, 1234, 1), (97109, 4001, 1)");
    Exec("INSERT INTO intrlink (codintrlink, codintr1) VALUES (97001, 97101), (97002, 97109)");
    Exec("INSERT INTO intrasteptlink (codintrasteptlink, codintr1) VALUES (97001, 97101), (97002, 97109)");
    Exec("INSERT INTO obligpif (codobligpif, coddoc, tipdoc, valoare, tva) VALUES (97071, 1234, 1, 10, 0), "
         "(97072, 4001, 1, 10, 0), (97073, 1234, 2, 10, 0)");
    // The expected single row is 97001, whose codstingatorpif is the obligation 97071 of document
    // 1234 and type 1. Matching codstinspif would bring 97002 and 97003, and ignoring the type
    // would add 97003, whose obligation 97073 has the same code under type 2.
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (97001, 97072, 97071, 5), "
         "(97002, 97071, 97072, 5), (97003, 97071, 97073, 5)");
    Exec("INSERT INTO nir (codnir, codintr) VALUES (97001, 1234), (97002, 4001)");
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect, rest, codintr1) VALUES (97001, 1, 0, 97101), (97002, 1, 0, "
         "97109)");
    Exec("INSERT INTO livr (codlivr, codintr) VALUES (97001, 1234), (97002, 4001)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr) VALUES (97001, 97001), (97002, 97002)");
    Exec("INSERT INTO livrtot (codlivrtot, codlivr) VALUES (97001, 97001), (97002, 97002)");
    TRefacereJurnal r(trjAll);
    std::vector<int> n;
    Motoare(
        r,
        [&](TRefacJurnCursors &c)
        {
            auto &i = dynamic_cast<TRefacIntrCursors &>(c);
            // The counts are gathered in this order, so a wrong figure in the vector points to the
            // table at the same place.
            for (TDataSet *t : {i.IntrLink, i.IntrAsteptLink, i.Stingere, i.Nir, i.NirStoc, i.Livr, i.Livr1, i.LivrTot})
                n.push_back(t->RecordCount());
        });
    r.RefacereIntrari();
    EXPECT_EQ(n, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}))
        << "links, settlements (of the document's own type), receptions, lots and deliveries";
}
} // namespace

namespace
{
// Credit notes of June: 601 and 602 a client's, 603 a supplier's, 604 a client's of May; the discount accounts are
// 6588 (an expense) and 7588 (an income), the partner's accounts of notes 408 (supplier) and 418 (client).
class RefacereNoteCredit : public Refacere
{
protected:
    void SetUp() override
    {
        Refacere::SetUp();
        // The constants get consecutive codes, kept by name so that Constanta can later find the
        // row to change.
        int cod = 97530;
        for (const char *c : {"ContaNCreditC", "ContaNCreditF"})
        {
            coduri_[c] = cod;
            ScrieConstanta(conn, cod++, c, "1");
        }
        ScrieConstanta(conn, 97515, "ClasaChelt", "6");
        ScrieConstanta(conn, 97516, "ClasaVenit", "7");
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (94081, '408', 1), (94181, '418', 0), "
             "(97701, '7588', 1)");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (94081, 94081, 2024, 1), "
             "(94181, 94181, 2024, 1), (97701, 97701, 2024, 1)");
        // Sets up partner type 97400, to which the client's record below refers, with 408 for
        // supplier notes and 418 for client notes.
        TipParteneri(97400, {{"contncrf", 94081}, {"contncrc", 94181}});
        Exec("INSERT INTO npart (codpart, den_part) VALUES (97300, 'Client SRL')");
        Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (97300, 97300, 97400, "
             "2024, 1)");
        Exec("INSERT INTO notecredit (codncredit, codpart, tipdoc, subunitatea, seriadoc, nrdoc, datadoc, an, luna, "
             "codcontv, codcontt) VALUES "
             "(601, 97300, 58, 2, 'NC', '1', '2024-06-03', 2024, 6, 97601, 0), "
             "(602, 97300, 58, 2, 'NC', '2', '2024-06-04', 2024, 6, 0, 97601), "
             "(603, 97300, 59, 2, 'NF', '3', '2024-06-05', 2024, 6, 97701, 0), "
             "(604, 97300, 58, 2, 'NC', '4', '2024-05-20', 2024, 5, 97601, 0)");
        // the pages as the notes' saves keep them, and their credited lines by kind (1 term, 2 volume)
        Exec("INSERT INTO notecreditv (codncredit1, codncredit, valoare, valoareold) VALUES (1, 601, 30, 10), "
             "(2, 603, 12.34, 0), (3, 604, 50, 0), (4, 601, 5.25, 0)");
        Exec("INSERT INTO notecreditt (codncredit1, codncredit, valoare, valoareold) VALUES (5, 602, 15, 0)");
        // Copies both pages into the common line table with kind 2 for volume and 1 for term. The
        // first case sums this table to check the journal's amounts.
        Exec("INSERT INTO notecredit1 (codncredit1, codncredit, tip, valoare, valoareold) SELECT codncredit1, "
             "codncredit, 2, valoare, valoareold FROM notecreditv UNION ALL SELECT codncredit1, codncredit, 1, "
             "valoare, valoareold FROM notecreditt");
        oldPacket_ = PacketCount;
        // Two documents per packet, so that June's three notes need a second packet.
        PacketCount = 2;
    }
    void TearDown() override
    {
        PacketCount = oldPacket_;
        Refacere::TearDown();
    }
    void Constanta(const char *s, const char *v)
    {
        // Changes the stored value only; Reface loads the constants afterwards. An unknown name
        // throws in at() before any SQL is run.
        Exec(Format("UPDATE constval SET valoare = '%s' WHERE codconstluna = %d", {v, coduri_.at(s)}));
    }
    // The month's notes rebuilt into the journal working tables.
    int32_t Reface()
    {
        // Reface may run several times in one test, so the rows of the previous run are dropped
        // before anything is posted.
        for (const char *t : {"tmp_jurnal", "tmp_jurnal1", "tmp_rulaj"})
            Exec(String("DELETE FROM ") + t);
        Constante();
        k->QuietMode = true;
        // the driver's frozen constants read every partner's monthly record
        k->SetNPartArray("*");
        TRefacereJurnal r(trjAll);
        r.InitErrJurn();
        r.RefacereNoteCredit();
        EXPECT_EQ(r.JurnErr->RecordCount(), 0);
        EXPECT_EQ(Val("SELECT count(*) FROM tmp_jurnal_man"), "0") << "every packet was moved over";
        // The number of notes read for the month, which includes notes whose type the firm does
        // not post.
        return r.DocRecordCount;
    }
    std::string Jurnal()
    {
        // Sorted by document and amount, so the text does not depend on the order of posting.
        // COALESCE turns the null of an empty table into an empty text.
        return Val("SELECT COALESCE(string_agg(j.coddoc || ':' || j.tipdoc || ' ' || d.simbol || '/' || c.simbol || "
                   "'=' || j.valoare, ';' ORDER BY j.coddoc, j.valoare), '') FROM tmp_jurnal j JOIN ncont d ON "
                   "d.codcont = j.contd JOIN ncont c ON c.codcont = j.contc");
    }
    std::map<std::string, int> coduri_;
    int32_t oldPacket_ = 100;
};

TEST_F(RefacereNoteCredit, TheMonthsNotesArePostedInPacketsAndATypeTheFirmDoesNotPostGetsNoJournal)
{
    struct Caz
    {
        const char *Nume, *ContaC, *ContaF, *Jurnal, *Note;
    };
    // Amounts are the value less valoareold, with a minus sign: 601 gives (30 - 10) + (5.25 - 0) =
    // 25.25, 602 gives 15 and 603 gives 12.34. One constant rules type 58, the other type 59.
    const Caz cazuri[] = {
        {"both kinds posted", "1", "1", "601:58 6588/418=-25.25;602:58 6588/418=-15.00;603:59 408/7588=-12.34",
         "601,602,603"},
        {"suppliers' notes not posted", "1", "0", "601:58 6588/418=-25.25;602:58 6588/418=-15.00", "601,602"},
        {"clients' notes not posted", "0", "1", "603:59 408/7588=-12.34", "603"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Constanta("ContaNCreditC", c.ContaC);
        Constanta("ContaNCreditF", c.ContaF);
        // Still 3 when one type is switched off: such notes are read with the others and then
        // produce no journal.
        EXPECT_EQ(Reface(), 3) << "May's note is not the month's";
        EXPECT_EQ(Jurnal(), c.Jurnal);
        // the journal's amounts are what the posted notes grant beyond what they had posted
        EXPECT_EQ(Val("SELECT COALESCE(sum(abs(valoare)), 0)::text FROM tmp_jurnal"),
                  Val(String("SELECT COALESCE(round(sum(valoare - valoareold), 2), 0)::text FROM notecredit1 l "
                             "WHERE codncredit IN (") +
                      c.Note + ")"));
        // Debits count as plus and the rest as minus, so a balanced turnover adds up to zero.
        EXPECT_EQ(Val("SELECT COALESCE(sum(CASE dc WHEN 'D' THEN valoare ELSE -valoare END), 0.00)::text FROM "
                      "tmp_rulaj"),
                  "0.00")
            << "debit total equals credit total";
    }
}

TEST_F(RefacereNoteCredit, TheRebuildWritesEachNotesJournalAsItsSaveDid)
{
    Constante();
    k->QuietMode = true;
    std::map<int64_t, std::string> salvate;
    for (const auto &[cod, tip] : {std::pair<int64_t, int>{601, 58}, {602, 58}, {603, 59}})
    {
        // Jurnal reads the whole table, so rows of the note before would end up in this note's
        // text.
        for (const char *t : {"tmp_jurnal", "tmp_jurnal1", "tmp_rulaj"})
            Exec(String("DELETE FROM ") + t);
        // the note's module as its save holds it
        TQlvDBModule modul(nullptr, conn);
        modul.SetTag(tip);
        std::vector<TQlvDBSQLTable *> tabele;
        // The order matters: the six note tables come first and the three journal tables last,
        // because the loop after posting starts at index 6.
        const std::pair<const char *, String> surse[] = {
            {"NoteCredit", "notecredit"},        {"NoteCreditT", "notecreditt"}, {"NoteCreditV", "notecreditv"},
            {"NoteCreditC", "notecreditc"},      {"NoteCreditP", "notecreditp"}, {"NoteCreditZ", "notecreditz"},
            {"JurnalDoc", "tmp_jurnal"},         {"Jurnal1Doc", "tmp_jurnal1"},  {"RulajDoc", "tmp_rulaj"}};
        for (const auto &[nume, tabela] : surse)
        {
            // The module owns the datasets and frees them; the vector just keeps plain pointers in
            // the order of surse.
            auto *q = new TQlvDBSQLTable(&modul);
            q->SetName(nume);
            q->SetConnection(conn);
            // The note tables are cut down to the single note, as its module would hold it; the
            // journal tables are read whole, having just been emptied.
            q->SetSQLText("SELECT * FROM " + tabela +
                          (tabela.startsWith("notecredit") ? " WHERE codncredit = " + IntToStr(cod) : String()));
            // Rows written by the engine stay in memory until _ApplyUpdates sends them to the
            // table.
            q->SetCachedUpdates(true);
            q->Open();
            tabele.push_back(q);
        }
        // The same engine class without a rebuild cursor set: it works on the module's datasets,
        // which is the path of a save.
        TToolsNCredit m(0, &modul, nullptr, k.get());
        ASSERT_TRUE(m.MakeJurnRecs(nullptr, false));
        for (size_t i = 6; i < tabele.size(); ++i)
            ASSERT_TRUE(_ApplyUpdates(tabele[i], surse[i].second, conn, false));
        salvate[cod] = Jurnal();
        EXPECT_NE(salvate[cod], "");
    }
    // Posts all three notes in one run after their saved texts were collected; it empties the
    // working tables itself.
    Reface();
    for (const auto &[cod, jurnal] : salvate)
    {
        SCOPED_TRACE(cod);
        // The same text as Jurnal makes, cut down to one document, as the tables now hold the
        // three notes together.
        EXPECT_EQ(Val("SELECT COALESCE(string_agg(j.coddoc || ':' || j.tipdoc || ' ' || d.simbol || '/' || c.simbol "
                      "|| '=' || j.valoare, ';' ORDER BY j.coddoc, j.valoare), '') FROM tmp_jurnal j JOIN ncont d ON "
                      "d.codcont = j.contd JOIN ncont c ON c.codcont = j.contc WHERE j.coddoc = " +
                      IntToStr(cod)),
                  jurnal);
    }
}

TEST_F(RefacereNoteCredit, AMonthWithoutNotesPostsNothing)
{
    // May's note 604 stays in the table, so a count of 0 also shows that it is not picked up in
    // place of June's.
    Exec("DELETE FROM notecredit WHERE luna = 6");
    EXPECT_EQ(Reface(), 0);
    EXPECT_EQ(Jurnal(), "");
}
} // namespace
