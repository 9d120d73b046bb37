// The currency regularisation module over the sandbox: the browse views of a kind and month, the edit rights of an
// earlier month, the save refusals (no number, parameters changed, obligations locked by another session) and the
// monitoring texts of saves and deletes.
#include "accounting/notes/NRegDB.h"
#include "accounting/notes/NRegOSSDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <memory>
#include <vector>

// Exercises the regularisation module and its OSS counterpart by calling their event handlers
// directly, without a visible form, and checking what each leaves behind: rewritten SQL, edit
// modes, a cleared permission flag, a message or a session global. The fixture builds TRegDB in a
// known month, while the OSS tests build their own TRegOSSDB. The working and current months live
// in the shared g_AnLuna, so a test sets them before calling the handler that reads them. Document
// fills the working tables for the save checks, and Mesaje answers the dialogs those checks raise.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class RegDBTest : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetCurent({2024, 3});
        // The server session keeps its own working month, so it is set to the same March 2024 as
        // g_AnLuna on the client.
        Exec("SELECT PKG_GLOBALS_SETLUNALUCRU(2024, 3)");
        modul = std::make_unique<TRegDB>(nullptr, conn);
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        // Dialogs must really open here, because Mesaje reads and closes them; TearDown switches
        // unattended mode back on for later tests.
        MsgDlgUnattended = false;
    }
    void TearDown() override
    {
        // Reg holds a plain pointer to the list, so it is detached before both are destroyed. The
        // null check covers a SetUp that failed before the module was built.
        if (modul)
            modul->Reg->SetCurrentView(nullptr);
        modul.reset();
        list.reset();
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        LunaLucru::TearDown();
    }
    // Returns the first column of every row as text, in query order. It reads through the
    // fixture's own connection, so session tables and globals are visible to it.
    std::vector<String> Coloana(const String &sql)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(sql);
        q.Open();
        std::vector<String> r;
        for (; !q.Eof(); q.Next())
            r.push_back(q.Fields(0)->AsString());
        return r;
    }
    // The captions and texts of the messages Action shows (each answered with OK).
    std::vector<String> Mesaje(int n, const std::function<void()> &Action)
    {
        // All n expectations are registered before Action runs, since a modal dialog blocks its
        // caller until it is answered. Each entry is "caption|text", in the order shown.
        std::vector<String> shown;
        for (int i = 0; i < n; ++i)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    // The cast is to a reference, so a modal form of another class throws instead
                    // of being taken for a message.
                    auto &m = dynamic_cast<TMessageForm &>(f);
                    shown.push_back(m.Caption() + "|" + m.MsgLAbel->Caption());
                    h.Click(m.BtnOk);
                });
        Action();
        EXPECT_EQ(h.PendingExpectations(), 0) << "fewer messages were shown";
        return shown;
    }
    // A header and partner lines in the module's working tables, as the form leaves them before saving.
    void Document(int32_t Tip, const char *Nr, std::initializer_list<int64_t> Obligatii)
    {
        // The tag carries the document kind and is set before the tables open. Kind 46 gets the
        // partner package for its list, and the other kinds get the treasury one.
        modul->SetTag(Tip);
        list = std::make_unique<BrowseList>(conn, "SELECT codreg FROM reg ORDER BY codreg",
                                            Tip == 46 ? "PKG_REGPART" : "PKG_REGTREZOR");
        modul->Reg->Close();
        modul->Reg->SetConnection(conn);
        modul->Reg->SetCurrentView(list.get());
        modul->Reg->Open();
        modul->Reg->NetAppend();
        modul->Reg->FieldByName("NRDOC")->SetAsString(Nr);
        // Lines get negative keys and header 0, as unsaved rows: obligations 501 and 502 become
        // lines -1 and -2.
        int n = 0;
        for (int64_t o : Obligatii)
            Exec("INSERT INTO tmp_reg1 (codreg1, codreg, codobligpif) VALUES (" + IntToStr(--n) + ", 0, " +
                 IntToStr(o) + ")");
        // The lines went in by plain SQL, behind the dataset's back, so Reg1 is reopened to load
        // them.
        modul->Reg1->Close();
        modul->Reg1->Open();
    }
    bool oldDesk_ = false;
    Harness h;
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TRegDB> modul;
};

TEST_F(RegDBTest, EachBrowseViewListsOnlyItsKindInTheWorkingMonth)
{
    // Rows 4 and 5 are the traps for kind 46: one has the right year but April, the other the
    // right month but 2023. Only 2 and 6 may remain.
    Exec("INSERT INTO reg (codreg, tipreg, an, luna) VALUES (1, 45, 2024, 3), (2, 46, 2024, 3), (3, 47, 2024, 3), "
         "(4, 46, 2024, 4), (5, 46, 2023, 3), (6, 46, 2024, 3)");
    struct Caz
    {
        TQlvDBDataViewInfo *View;
        int32_t Tip;
        std::vector<String> Coduri;
    } const cazuri[] = {{modul->ViewRegBank, 45, {"1"}},
                        {modul->ViewRegPart, 46, {"2", "6"}},
                        {modul->ViewRegPers, 47, {"3"}}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Tip);
        modul->ViewCustomizeSqlText(c.View, c.Tip);
        // The view's statement is wrapped as a subquery, so the check is on the rows it returns
        // and not on its wording.
        EXPECT_EQ(Coloana("SELECT codreg FROM (" + c.View->SQL()->Text() + ") x ORDER BY codreg"), c.Coduri);
    }
    // the list views rewrite the browse view, never their own SQL
    const String propriu = modul->v_lista_reg->SQL()->Text();
    g_AnLuna->SetLucru({2024, 4});
    modul->v_lista_reg->OnCustomizeSqlText(nullptr);
    EXPECT_EQ(modul->v_lista_reg->SQL()->Text(), propriu);
    // After the move to April, row 4 is the only one of kind 46 left, which shows that the list's
    // handler rewrote the browse view for the new month.
    EXPECT_EQ(Coloana("SELECT codreg FROM (" + modul->ViewRegPart->SQL()->Text() + ") x"), std::vector<String>{"4"});
}

TEST_F(RegDBTest, AnEarlierWorkingMonthAllowsOnlyViewingAndDeleting)
{
    modul->ViewBeforeShowSearch(modul->ViewRegPart);
    EXPECT_TRUE(modul->ViewRegPart->EditMode().Contains(eoAdd));
    EXPECT_TRUE(modul->ViewRegPart->EditMode().Contains(eoEdit));
    // Moving the current month to April leaves the working month in March, so the same view now
    // shows an earlier month.
    g_AnLuna->SetCurent({2024, 4});
    modul->ViewBeforeShowSearch(modul->ViewRegPart);
    const TQlvDBEditMode m = modul->ViewRegPart->EditMode();
    EXPECT_FALSE(m.Contains(eoAdd));
    EXPECT_FALSE(m.Contains(eoEdit));
    EXPECT_TRUE(m.Contains(eoView));
    EXPECT_TRUE(m.Contains(eoDelete));
}

TEST_F(RegDBTest, ASaveWithoutNumberOrWithChangedParametersIsRefused)
{
    Document(45, "", {});
    // This refusal is an EAbort raised after the message. It is caught inside the action, so
    // Mesaje can still return the text.
    std::vector<String> m = Mesaje(1, [&] { EXPECT_THROW(modul->RegBeforeNetPost(nullptr), EAbort); });
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], "Formular completat incorect!|Introdu numar document.");

    Document(45, "7", {});
    // The number is now filled in, so the changed parameters alone cause the refusal. It comes
    // back through the flag, not as an exception.
    modul->IsModified = true;
    bool poate = true;
    m = Mesaje(1, [&] { modul->RegValidatePost(nullptr, poate); });
    EXPECT_FALSE(poate);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].startsWith("Atentie|Ati modificat cel putin un")) << m[0].toStdString();
}

TEST_F(RegDBTest, AnObligationAnotherSessionHoldsInACashTransactionRefusesThePartnerSave)
{
    Document(46, "7", {501, 502});
    EXPECT_FALSE(modul->ObligatiiBlocate()) << "no lock: the save goes on";
    // session B settles obligation 502 in a cash transaction
    TQlvSQLConnection *b = NewConnection(); // the fixture owns it
    b->Open();
    // One held obligation out of the document's two is enough to block the whole save.
    b->ExecSQL("INSERT INTO obligpiflock (codobligpif, codstingatorpif, valoare, userid) VALUES (502, 9, 10, 2)");
    std::vector<String> m;
    bool blocat = false;
    m = Mesaje(1, [&] { blocat = modul->ObligatiiBlocate(); });
    EXPECT_TRUE(blocat);
    ASSERT_EQ(m.size(), 1u);
    // the dialog drops the text's untranslated mark
    EXPECT_EQ(m[0].toStdString(), "Atentie|Exista obligatii continute de aceasta regularizare care in acest moment sunt "
                                  "editate de alti operatori\r\r pe tranzactii CASA/BANCA");
    bool poate = true;
    // The post validation runs the same lock check, so it shows one message again and clears the
    // flag.
    Mesaje(1, [&] { modul->RegValidatePost(nullptr, poate); });
    EXPECT_FALSE(poate);
    b->ExecSQL("DELETE FROM obligpiflock WHERE codobligpif = 502");
    EXPECT_FALSE(modul->ObligatiiBlocate()) << "released by B";
}

TEST_F(RegDBTest, SavesAndDeletesAreMonitoredByKind)
{
    struct Caz
    {
        int32_t Tip;
        bool Salvare;
        const char *Monitor;
    } const cazuri[] = {{45, true, "MON_31:(Adaugare Martie 2024|A )"},
                        {46, true, "MON_32:(Adaugare Martie 2024|A )"},
                        {47, false, "MON_33:(Stergere Martie 2024|S )"},
                        {48, true, ""}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Tip);
        // The global is emptied before each case; otherwise kind 48, which writes nothing, would
        // still show the text of kind 47.
        Exec("SELECT qlv_set_global('MONITOR', '')");
        modul->SetTag(c.Tip);
        if (c.Salvare)
            modul->RegAfterNetPost(nullptr);
        else
            modul->RegAfterNetDelete(nullptr);
        EXPECT_EQ(Coloana("SELECT COALESCE(qlv_get_global('MONITOR'), '')"), std::vector<String>{c.Monitor});
    }
}
TEST_F(RegDBTest, AnOSSDocumentTakesTheQuarterOfItsWorkingMonth)
{
    TRegOSSDB oss(nullptr, conn);
    struct Caz
    {
        // The cases sit on both sides of the quarter limits: month 3 is still quarter 1 and month
        // 4 already quarter 2, as (month + 2) / 3 in whole numbers gives.
        int32_t Luna, Trimestru;
    } const cazuri[] = {{1, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 3}, {12, 4}};
    for (const Caz &c : cazuri)
    {
        g_AnLuna->SetLucru({2024, c.Luna});
        EXPECT_EQ(TRegOSSDB::getTrimestruCurent(), c.Trimestru) << c.Luna;
    }
}

TEST_F(RegDBTest, TheOSSBrowseListsEveryYearsDocumentsOfTheQuarter)
{
    // May 2024 falls in quarter 2, so document 3 of quarter 3 drops out, while document 2 stays
    // although it is from 2023.
    Exec("INSERT INTO regoss (codreg, trimestrul, an, luna) VALUES (1, 2, 2024, 6), (2, 2, 2023, 6), (3, 3, 2024, 9)");
    TRegOSSDB oss(nullptr, conn);
    g_AnLuna->SetLucru({2024, 5});
    oss.ViewRegOSSCustomizeSqlText();
    EXPECT_EQ(Coloana("SELECT codreg FROM (" + oss.ViewRegOSS->SQL()->Text() + ") x ORDER BY codreg"),
              (std::vector<String>{"1", "2"}));
}

TEST_F(RegDBTest, TheOSSBrowseIsEditableOnlyInTheCurrentMonthClosingAQuarterAndStaysReduced)
{
    struct Caz
    {
        const char *Nume;
        TAnLuna Lucru;
        bool Editabil;
    } const cazuri[] = {{"current month 6 closes quarter 2", {2024, 6}, true},
                        {"month 5 does not close its quarter", {2024, 5}, false},
                        {"month 6 of an earlier year is not the current month", {2023, 6}, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Each case needs a fresh module, because rights once taken away do not come back on the
        // same one.
        TRegOSSDB oss(nullptr, conn);
        g_AnLuna->SetCurent({2024, 6});
        g_AnLuna->SetLucru(c.Lucru);
        oss.ViewRegOSSBeforeShowSearch();
        EXPECT_EQ(oss.ViewRegOSS->EditMode().Contains(eoAdd), c.Editabil);
        EXPECT_EQ(oss.ViewRegOSS->EditMode().Contains(eoEdit), c.Editabil);
        EXPECT_TRUE(oss.ViewRegOSS->EditMode().Contains(eoView));
        if (!c.Editabil)
        {
            // The working month now meets the condition for editing, yet a second call on the
            // reduced view must not give the right to add back.
            g_AnLuna->SetLucru({2024, 6});
            oss.ViewRegOSSBeforeShowSearch();
            EXPECT_FALSE(oss.ViewRegOSS->EditMode().Contains(eoAdd)) << "never widened again";
        }
    }
}

TEST_F(RegDBTest, AnOSSSaveAfterChangedParametersIsRefused)
{
    TRegOSSDB oss(nullptr, conn);
    oss.IsModified = true;
    bool poate = true;
    const std::vector<String> m = Mesaje(1, [&] { oss.RegOSSValidatePost(nullptr, poate); });
    EXPECT_FALSE(poate);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].startsWith("Atentie|Ati modificat cel putin un")) << m[0].toStdString();
}
} // namespace
