// The month's journal rebuild object over a sandbox firm: what the server is told, the packets moved into the
// journal working tables, the server's takeover of the rebuilt journal and the replaced-accounts warning.
#include "documents/posting/JurnRefac.h"

#include "documents/posting/CBase.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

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
            EmptyJurnColl(&BufColl, false);
            if (!PutInBook(Cont(97601), Cont(94011), v, 0, 0, 0))
                return false;
            AddToJurnColl();
        }
        return SolveJurnal();
    }
};

class Refacere : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        ScrieConstanta(conn, 97519, "SitValuta", "0");
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (97601, '6588', 0), (94011, '4011', 1)");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (97601, 97601, 2024, 1), "
             "(94011, 94011, 2024, 1)");
        Constante();
        k->QuietMode = true;
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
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
    std::string Val(const String &sql) { return Scalar(conn, sql).toStdString(); }
    // Filters the packet datasets to one document, as a kind does before posting it.
    static void Filtru(TRefacereJurnal &r, int64_t Cod)
    {
        for (TDataSet *t : {static_cast<TDataSet *>(r.TmpJurnalDoc.get()), static_cast<TDataSet *>(r.TmpJurnal1Doc.get())})
        {
            t->SetFiltered(false);
            t->SetFilter("CodDoc = " + IntToStr(Cod));
            t->SetFiltered(true);
        }
    }

    bool oldDesk_ = false;
    Harness h;
};

TEST_F(Refacere, OnlyARebuildOfDirtyDocumentsAsksForTheirList)
{
    Exec("INSERT INTO jurnal_dirty (coddoc, tipdoc) VALUES (11, 35), (12, 35)");
    Exec("INSERT INTO tmp_jurnal (codjurnal, coddoc) VALUES (1, 1)");
    Exec("INSERT INTO tmp_rulaj_man (cont) VALUES (1)");
    {
        TRefacereJurnal r(trjAll);
        EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_SERVICE.TIP_REFACERE')"), "0");
        EXPECT_EQ(Val("SELECT count(*) FROM tmp_docs_refacere"), "0");
        EXPECT_EQ(Val("SELECT (SELECT count(*) FROM tmp_jurnal) + (SELECT count(*) FROM tmp_rulaj_man)"), "0")
            << "the working tables start empty";
    }
    for (TTipRefacJurn t : {trjDirty, trjDirtyNoInk})
    {
        TRefacereJurnal r(t);
        EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_SERVICE.TIP_REFACERE')"), "1");
        EXPECT_EQ(Val("SELECT string_agg(coddoc::text, ',' ORDER BY coddoc) FROM tmp_docs_refacere"), "11,12");
    }
}

TEST_F(Refacere, PacketsReachTheWorkingTablesAndTheServerTakesTheJournalOver)
{
    Exec("INSERT INTO jurnal_dirty (coddoc, tipdoc) VALUES (1, 35), (2, 35), (3, 35), (9, 35)");
    // an earlier journal of a document of the month and one of another month
    Exec("INSERT INTO jurnal (coddoc, tipdoc, an, luna, valoare) VALUES (1, 35, 2024, 6, 99), (1, 35, 2024, 5, 7)");
    TRefacereJurnal r(trjDirty);
    TRefacNCCursors cur(true);
    cur.JurnalDoc = r.TmpJurnalDoc.get();
    cur.Jurnal1Doc = r.TmpJurnal1Doc.get();
    cur.RulajDoc = r.TmpRulajDoc.get();
    cur.TipDoc = 35;
    Motor m(0, nullptr, &cur, k.get());
    // packet 1: documents 1 and 2
    r.ConnectToManevraJurnale();
    Filtru(r, 1);
    ASSERT_TRUE(m.Posteaza(1, {10.5, 2}));
    Filtru(r, 2);
    ASSERT_TRUE(m.Posteaza(2, {3}));
    r.SaveAndClearManevraJurnale();
    EXPECT_EQ(Val("SELECT (SELECT count(*) FROM tmp_jurnal_man) + (SELECT count(*) FROM tmp_jurnal1_man) + "
                  "(SELECT count(*) FROM tmp_rulaj_man)"),
              "0");
    // packet 2: document 3
    r.ConnectToManevraJurnale();
    Filtru(r, 3);
    ASSERT_TRUE(m.Posteaza(3, {4.25}));
    r.SaveAndClearManevraJurnale();
    EXPECT_EQ(Val("SELECT string_agg(coddoc || ':' || codjurnal1, ';' ORDER BY codjurnal1 DESC) FROM tmp_jurnal1"),
              "1:-1;1:-2;2:-3;3:-4");
    EXPECT_EQ(Val("SELECT string_agg(coddoc || '=' || valoare, ';' ORDER BY codjurnal DESC) FROM tmp_jurnal"),
              "1=10.50;1=2.00;2=3.00;3=4.25");
    EXPECT_EQ(Val("SELECT sum(valoare)::text FROM tmp_rulaj WHERE dc = 'D'"), "19.75");
    ASSERT_TRUE(r.SalvareJurnalePeServer());
    EXPECT_EQ(Val("SELECT string_agg(coddoc || '=' || valoare, ';' ORDER BY codjurnal) FROM jurnal WHERE an = 2024 "
                  "AND luna = 6"),
              "1=10.50;1=2.00;2=3.00;3=4.25")
        << "the month's rows of the rebuilt documents are replaced";
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal WHERE luna = 5"), "1") << "another month is left alone";
    EXPECT_EQ(Val("SELECT string_agg(coddoc::text, ',') FROM jurnal_dirty"), "9");
}

TEST_F(Refacere, AnAbandonedDocumentStaysDirtyAfterTheTakeover)
{
    Exec("INSERT INTO jurnal_dirty (coddoc, tipdoc) VALUES (5, 35)");
    TRefacereJurnal r(trjDirty);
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
    h.ExpectModal([&](TCustomForm &f) { h.Click(dynamic_cast<TMessageForm &>(f).BtnOk); });
    m.MesajAbandon(false, r.JurnErr.get());
    r.SaveAndClearManevraJurnale();
    ASSERT_TRUE(r.SalvareJurnalePeServer());
    EXPECT_EQ(r.JurnErr->RecordCount(), 1);
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal1 WHERE coddoc = 5 AND dirty = 1"), "1");
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal_dirty WHERE coddoc = 5"), "1");
}

TEST_F(Refacere, FourteenReplacedAccountsBreakAfterTheTenth)
{
    std::vector<String> s;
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
    r.CheckContVechiInJurnal(); // no journal row uses it: no message
    Exec("INSERT INTO jurnal (coddoc, tipdoc, an, luna, contd, contc, valoare) VALUES (1, 35, 2024, 6, 97601, 94011, "
         "1)");
    String shown;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &m = dynamic_cast<TMessageForm &>(f);
            shown = m.MsgLAbel->Caption();
            h.Click(m.BtnOk);
        });
    r.CheckContVechiInJurnal();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(shown.contains("4011; ")) << shown.toStdString();
}

TEST_F(Refacere, CopyOneRecordCopiesByPosition)
{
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
    b.Fields(1)->SetReadOnly(true);
    TRefacereJurnal::CopyAllRecords(&a, &b);
    ASSERT_EQ(b.RecordCount(), 2);
    b.Last();
    EXPECT_EQ(b.Fields(0)->AsInteger(), 2);
    EXPECT_EQ(b.Fields(1)->AsString(), "v2");
}
} // namespace

namespace
{
TEST_F(Refacere, APacketCountOfZeroKeepsTheCurrentSize)
{
    PacketCount = 100;
    ScrieConstanta(conn, 97530, "PacketCount", "0");
    Constante();
    k->QuietMode = true;
    {
        TRefacereJurnal r(trjAll);
        EXPECT_TRUE(r.DoRefacereJurnal(nullptr, nullptr, nullptr, false));
    }
    EXPECT_EQ(PacketCount, 100);
    EXPECT_EQ(LastOperation.toStdString(), "Inchidere conturi");
    Exec("UPDATE constval SET valoare = '250' WHERE codconstluna = 97530");
    Constante();
    k->QuietMode = true;
    {
        TRefacereJurnal r(trjAll);
        EXPECT_TRUE(r.DoRefacereJurnal(nullptr, nullptr, nullptr, false));
    }
    EXPECT_EQ(PacketCount, 250);
    PacketCount = 100;
}

TEST_F(Refacere, AFailingTakeoverRollsBackAndTellsTheUser)
{
    Exec("INSERT INTO jurnal (coddoc, tipdoc, an, luna, valoare) VALUES (7, 35, 2024, 6, 5)");
    TRefacereJurnal r(trjAll);
    // an amount the permanent journal cannot hold makes the takeover fail
    Exec("INSERT INTO tmp_jurnal (codjurnal, coddoc, tipdoc, an, luna, valoare) VALUES (-1, 1, 35, 2024, 6, "
         "100000000000000)");
    String shown;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &m = dynamic_cast<TMessageForm &>(f);
            shown = m.MsgLAbel->Caption();
            h.Click(m.BtnOk);
        });
    EXPECT_ANY_THROW(r.DoRefacereJurnal(nullptr, nullptr, nullptr, false));
    EXPECT_TRUE(shown.contains("Eroare la salvare jurnale pe server !!")) << shown.toStdString();
    EXPECT_EQ(LastOperation.toStdString(), "Definitivare refacere jurnale");
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal WHERE coddoc = 7"), "1") << "the month's journal is kept";
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(Val("SELECT 1"), "1") << "the connection still works";
}
} // namespace
