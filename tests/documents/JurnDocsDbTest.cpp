// Marking journal documents for rebuild over sandbox journals, the affected-documents window answered through
// the headless driver, the short-journal list, the average-price change lists and their propagation.
#include "documents/JurnDocs.h"
#include "documents/DocAsocFrm.h"
#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"
#include "framework/utils/QlvMessage.h"
#include "nomenclatures/NAnalizaDB.h"
#include "printing/MPrintDialog.h"
#include "lists/Lista.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// An accepted list comes back in parentheses with 0 put in front, and surrounding commas and inner
// spaces are dropped, so ",14,15," and "14, 15" both give "(0,14,15)". The word NULL is the one
// non-numeric text let through. Other input, even a number form such as 1e3, gives an empty string
// instead of a partly cleaned list, so no fragment of it can end up in a statement.
TEST(JurnalShortList, OnlyWholeNumbersOrTheMissingRowReachTheSql)
{
    const struct
    {
        const char *text, *sql;
    } cases[] = {
        {"14,15", "(0,14,15)"},      {"14,15,", "(0,14,15)"}, {",14,15,", "(0,14,15)"}, {"NULL", "(0,NULL)"},
        {"", ""},                    {"?", ""},               {"14) OR (1=1", ""},      {"14;DROP TABLE x", ""},
        {"14, 15", "(0,14,15)"},     {"1e3", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JurnalShortSQLList(c.text), String(c.sql)) << c.text;
}

// Fixture with one open connection, the session globals that the document code reads, and helpers
// that write journal rows and answer the affected-documents window. The globals point at objects
// owned here, so SetUp and TearDown must stay in step.
class JurnDocsDb : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true;
        oldUnattended = MsgDlgUnattended;
        // Message boxes have to open for real, because tests answer them through expectations on
        // TMessageForm. The earlier value is kept in oldUnattended and put back in TearDown, as
        // the flag is global.
        MsgDlgUnattended = false;
        a = NewConnection("DEMO", "admin");
        a->Open();
        // User 1 is set twice, once in the connection's own variables and once in the database
        // session, so that client code and server functions see the same user.
        a->VS.g_UserID = 1;
        a->ExecSQL("SELECT pkg_globals_setuserid(1)");
        a->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        Qlv32_MainSQLConnection = a;
        g_AnLuna = new TAnLunaObj;
        // The flag is raised only around the two month setters and lowered again before any test
        // body runs. The working month has already been given to the server session by the SELECT
        // above.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
        // Many expected results rest on this maximum of 2024.3: it is what an end month of 0
        // stands for, and the last month for which average prices are propagated.
        g_AnLuna->SetMaxim({2024, 3});
        g_AnLuna->SkipPropagarePeServer = false;
        const bool old = Qlv_TestViews;
        // The global is changed just for the construction of the constants object and restored at
        // once, so the tests themselves run with its usual value.
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, a);
        Qlv_TestViews = old;
        KConst = k.get();
        // The journal rows written by Jurnal and Linie refer to subunit 6801, and the print test
        // expects its name, Sediu, in the listed rows.
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (6801, 'Sediu')");
    }
    void TearDown() override
    {
        // The global pointer is cleared before the object it points to is destroyed, so it does
        // not dangle between tests.
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        MsgDlgUnattended = oldUnattended;
        DataFixture::TearDown();
    }
    void Exec(const String &sql) { a->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(a, sql); }
    // Months are passed as one running number, year times 12 plus month, which lets a span be
    // compared as plain integers across years. January 2024 is 2024 * 12 + 1 = 24289 and March
    // 2024 is 24291.
    static int64_t M(int an, int luna) { return int64_t(an) * 12 + luna; }
    // A journal entry of a document in a month, debit and credit accounts
    void Jurnal(int coddoc, int tipdoc, int luna, int contd, int contc)
    {
        // QString::arg replaces each occurrence of a marker, so the document code also forms the
        // name (D7 for document 7) and the month also forms the date. The date is the 5th of the
        // month, which the print test relies on. Calling this twice for one document gives it two
        // journal lines.
        Exec(QString("INSERT INTO jurnal (coddoc, tipdoc, datadoc, document, obs, subunitatea, an, luna, contd, contc) "
                     "VALUES (%1, %2, DATE '2024-%3-05', 'D%1', 'obs', 6801, 2024, %3, %4, %5)")
                 .arg(coddoc).arg(tipdoc).arg(luna).arg(contd).arg(contc));
    }
    // A posting line: debit side (base type, code, account type, descriptor, index), credit side the same
    void Linie(int coddoc, int luna, std::array<int, 5> d, std::array<int, 5> c, int tipdoc = 9)
    {
        // The two arrays fill the debit and the credit columns in the same order: base type, base
        // code, account type, descriptor, index. A side of five zeros is how the tests leave that
        // side unmatched. Markers %10 to %13 are read as two-digit markers, so they do not clash
        // with %1.
        Exec(QString("INSERT INTO jurnal1 (coddoc, tipdoc, datadoc, document, obs, subunitatea, an, luna, tipbazad, "
                     "codbazad, tipcontd, coddescrd, icontd, tipbazac, codbazac, tipcontc, coddescrc, icontc) VALUES "
                     "(%1, %2, DATE '2024-%3-05', 'D%1', 'obs', 6801, 2024, %3, %4, %5, %6, %7, %8, %9, %10, %11, "
                     "%12, %13)")
                 .arg(coddoc).arg(tipdoc).arg(luna)
                 .arg(d[0]).arg(d[1]).arg(d[2]).arg(d[3]).arg(d[4])
                 .arg(c[0]).arg(c[1]).arg(c[2]).arg(c[3]).arg(c[4]));
    }
    // string_agg over no rows gives NULL, which COALESCE turns into an empty string, so "nothing
    // marked" can be compared directly. Ordering by code keeps the text independent of insertion
    // order.
    String Marcate() { return Val("SELECT COALESCE(string_agg(coddoc::text, ',' ORDER BY coddoc), '') FROM jurnal_dirty"); }
    // Answers the window: records what it showed, then saves or cancels
    void Raspunde(bool Salvez)
    {
        // This only queues the answer, so it must be called before the function that opens the
        // window, once for each expected window. Everything is recorded before the click, because
        // the click ends the dialog and the asserts run after it is gone.
        h.ExpectModal(
            [this, Salvez](TCustomForm &f)
            {
                auto &w = dynamic_cast<TFormJurnDocs &>(f);
                shown.caption = w.LDocs->Caption();
                shown.rows = w.ListCount();
                shown.memo2 = w.Memo2->Visible();
                shown.memo1 = w.Memo1->Visible();
                // The global is sampled while the window is open. The cancel and save test expects
                // it to be true at this point and false again once the call has returned.
                shown.skip = JurnDocs_SkipSOLVE_OBINV;
                // The marks are read before any button is pressed, which tells apart marking done
                // ahead of the question from marking done on save.
                shown.marcateInainte = Marcate();
                // The record is reused by successive windows in one test and docs is built by
                // appending, so it has to be emptied first.
                shown.docs.clear();
                TDataSet *d = w.DSJurn->DataSet();
                for (d->First(); !d->Eof(); d->Next())
                    shown.docs += (shown.docs.isEmpty() ? "" : ",") + d->FieldByName("CodDoc")->AsString();
                h.Click(Salvez ? static_cast<TControl *>(w.BSalvez) : static_cast<TControl *>(w.BCancel));
            });
    }

    TQlvSQLConnection *a = nullptr;
    std::unique_ptr<TKConst> k;
    Harness h;
    bool oldUnattended = false;
    struct
    {
        String caption, docs, marcateInainte;
        int rows = 0;
        bool memo1 = false, memo2 = false, skip = false;
    } shown;
};

// The only journal entry uses accounts 371 and 401 and type 9, so neither account 4111 nor type 26
// finds it. An empty selection counts as acceptance: the callers get true and may go on, with no
// window opened and no row marked.
TEST_F(JurnDocsDb, NothingAffectedShowsNoWindowCallsNothingAndAccepts)
{
    Jurnal(1, 9, 1, 371, 401);
    EXPECT_TRUE(SetDirtyCont(4111, M(2024, 1), M(2024, 3)));
    EXPECT_TRUE(SetDirtyTipDoc(26, M(2024, 1), 0));
    EXPECT_EQ(Marcate(), "");
    EXPECT_TRUE(h.ModalHistory().empty());
}

// Document 1 matches on two lines yet appears once, document 2 matches through its credit account,
// and document 3 lies in month 5, past the March end. The result tells the caller whether to
// continue: cancel gives false and leaves no marks, while save gives true and marks exactly the
// two listed documents.
TEST_F(JurnDocsDb, DocumentsWithSeveralMatchingLinesAreListedOnceCancelMarksNothingSaveMarksThem)
{
    Jurnal(1, 9, 1, 4111, 707);
    Jurnal(1, 9, 1, 4111, 4427);
    Jurnal(2, 26, 2, 5121, 4111); // credit side
    Jurnal(3, 9, 5, 4111, 707);   // after the span
    Raspunde(false);
    EXPECT_FALSE(SetDirtyCont(4111, M(2024, 1), M(2024, 3)));
    EXPECT_EQ(shown.docs, "1,2");
    // The caption ends with the number of documents in parentheses, 2 here, which counts documents
    // and not the three matching journal lines.
    EXPECT_TRUE(shown.caption.endsWith(" @20%(2)")) << shown.caption.toStdString();
    EXPECT_TRUE(shown.memo1);
    EXPECT_FALSE(shown.memo2);
    EXPECT_TRUE(shown.skip);
    EXPECT_FALSE(JurnDocs_SkipSOLVE_OBINV);
    EXPECT_EQ(Marcate(), "");

    Raspunde(true);
    EXPECT_TRUE(SetDirtyCont(4111, M(2024, 1), M(2024, 3)));
    EXPECT_EQ(Marcate(), "1,2");
}

TEST_F(JurnDocsDb, ConfirmationWindowPicture)
{
    Jurnal(1, 9, 1, 4111, 707);
    Jurnal(2, 26, 2, 5121, 4111);
    // The picture is compared inside the handler because the form exists only while it is modal.
    // The window still has to be closed from here, and cancelling makes the outer call return
    // false.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/JurnDocsConfirm.png", &why))
                << why.toStdString();
            h.Click(dynamic_cast<TFormJurnDocs &>(f).BCancel);
        });
    EXPECT_FALSE(SetDirtyCont(4111, M(2024, 1), M(2024, 3)));
}

// The end month 0 must be resolved the same way in two places, the query that fills the window and
// the server call that marks. Both lines match in all else, so document 2 in month 4 would show up
// in docs or in the marks if either place took 0 as "no limit".
TEST_F(JurnDocsDb, EndMonthZeroIsTheMaximumMonthInTheSelectionAndTheServerCall)
{
    Linie(1, 3, {300, 7, 400, 11, 1}, {0, 0, 0, 0, 0});
    Linie(2, 4, {300, 7, 400, 11, 1}, {0, 0, 0, 0, 0}); // after the maximum month (2024.3)
    Raspunde(true);
    EXPECT_TRUE(SetDirtyJurn(300, 7, 400, 11, M(2024, 1), 0));
    EXPECT_EQ(shown.docs, "1");
    EXPECT_EQ(Marcate(), "1");
}

// The four documents differ in one respect each: 2 holds the match on the credit side, 3 has
// descriptor 12 instead of 11, and 4 has index 5 instead of 2. So descriptor 11 with index 2 finds
// 1 and 2, descriptor -1 adds 3, dropping the index gives 1, 2 and 4, and the base partner finds
// all four.
TEST_F(JurnDocsDb, EitherSideMatchesAndDescriptorMinusOneIsNotTested)
{
    const struct
    {
        const char *name;
        std::function<bool()> call;
        const char *docs;
    } cases[] = {
        {"ICont with descriptor", [&] { return SetDirtyICont(400, 11, 2, M(2024, 1), M(2024, 3)); }, "1,2"},
        {"ICont any descriptor", [&] { return SetDirtyICont(400, -1, 2, M(2024, 1), M(2024, 3)); }, "1,2,3"},
        {"descriptor", [&] { return SetDirtyDescr(400, 11, M(2024, 1), M(2024, 3)); }, "1,2,4"},
        {"base partner", [&] { return SetDirtyBaza(300, 7, M(2024, 1), M(2024, 3)); }, "1,2,3,4"},
    };
    Linie(1, 1, {300, 7, 400, 11, 2}, {0, 0, 0, 0, 0});
    Linie(2, 1, {0, 0, 0, 0, 0}, {300, 7, 400, 11, 2});
    Linie(3, 2, {300, 7, 400, 12, 2}, {0, 0, 0, 0, 0});
    Linie(4, 2, {300, 7, 400, 11, 5}, {0, 0, 0, 0, 0});
    for (const auto &c : cases)
    {
        // Marks left by the previous case would be added to this one's and hide a difference
        // between the window and the server, so each case starts from an empty table.
        Exec("DELETE FROM jurnal_dirty");
        Raspunde(true);
        EXPECT_TRUE(c.call()) << c.name;
        EXPECT_EQ(shown.docs, String(c.docs)) << c.name;
        EXPECT_EQ(Marcate(), String(c.docs)) << c.name << ": the server marks what the window listed";
    }
}

// Document 1 is found through its posting line, while 900 has no posting line and is found only
// because it holds article 55 and its type 14 is in the short-journal list. Document 910 holds the
// same article but has type 30, so it stays out.
TEST_F(JurnDocsDb, ShortJournalTypesAddTheArticlesStockDocumentsAndAMissingRowAddsNone)
{
    Linie(1, 1, {200, 55, 200, 0, 1}, {0, 0, 0, 0, 0});
    Exec("INSERT INTO intrari (codintr, tipdoc, prefixdoc, seriadoc, nrdoc, datadoc, subunitatea, an, luna, obs) "
         "VALUES (900, 14, 'NIR', 'A', 12, DATE '2024-02-01', 6801, 2024, 2, 'x')");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect) VALUES (901, 900, 55)");
    Exec("INSERT INTO intrari (codintr, tipdoc, prefixdoc, nrdoc, datadoc, subunitatea, an, luna) "
         "VALUES (910, 30, 'X', 13, DATE '2024-02-01', 6801, 2024, 2)"); // not a short-journal type
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect) VALUES (911, 910, 55)");
    Exec("DELETE FROM jurnalshort");
    Exec("INSERT INTO jurnalshort (valoare) VALUES ('14,15')");
    Raspunde(false);
    EXPECT_FALSE(SetDirtyBaza(200, 55, M(2024, 1), M(2024, 3)));
    EXPECT_EQ(shown.docs, "1,900");

    // A new constants object is used so that nothing loaded during the first half carries over.
    // Assigning it destroys the old object, so KConst has to be pointed at the new one straight
    // away.
    k = std::make_unique<TKConst>(nullptr, a);
    KConst = k.get();
    Exec("DELETE FROM jurnalshort");
    Raspunde(false);
    // With no row in the table the type list is (0,NULL). In SQL a comparison with NULL is not
    // true, so IN matches type 0 alone and document 900 drops out, leaving the posting line of
    // document 1.
    EXPECT_FALSE(SetDirtyJurn(200, 55, 200, 0, M(2024, 1), M(2024, 3)));
    EXPECT_EQ(shown.docs, "1") << "the missing row gives (0,NULL) and finds nothing more";
}

// With this symbol the order is reversed: the document is already marked when the window opens,
// and the second memo replaces the first one. Cancelling still returns false to the caller.
TEST_F(JurnDocsDb, FixedAssetSymbolMarksBeforeAskingAndShowsTheMustSaveText)
{
    Linie(1, 1, {700, 2131, 0, 0, 0}, {0, 0, 0, 0, 0});
    Raspunde(false);
    EXPECT_FALSE(SetDirtyBaza(700, 2131, M(2024, 1), M(2024, 3), "CMifix"));
    EXPECT_EQ(shown.marcateInainte, "1");
    EXPECT_TRUE(shown.memo2);
    EXPECT_FALSE(shown.memo1);
}

// Here the window opens after the save, so it offers only an OK button and no choice to save. It
// is skipped both when the working table is empty and when none of its rows has a journal entry,
// as with document 3.
TEST_F(JurnDocsDb, AfterSaveListShowsOnlyWhenTheWorkingTableHasRows)
{
    Jurnal(1, 9, 1, 4111, 707);
    DoShowDirtyDocs();
    EXPECT_TRUE(h.ModalHistory().empty());
    // a marked document without a journal is not listed
    Exec("INSERT INTO tmp_jurnal_man (coddoc, tipdoc) VALUES (3, 9)");
    DoShowDirtyDocs();
    EXPECT_TRUE(h.ModalHistory().empty());
    Exec("INSERT INTO tmp_jurnal_man (coddoc, tipdoc) VALUES (1, 9)");
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &w = dynamic_cast<TFormJurnDocs &>(f);
            EXPECT_EQ(w.ListCount(), 1);
            EXPECT_TRUE(w.BOk->Visible());
            EXPECT_FALSE(w.BSalvez->Visible());
            h.Click(w.BOk);
        });
    DoShowDirtyDocs();
}

TEST_F(JurnDocsDb, ThePrintButtonPrintsTheAffectedDocumentsOnceEachInDateOrder)
{
    QTemporaryDir dir;
    // The printer writes to a file in a temporary directory that is removed with dir, so the test
    // needs no real printer.
    TPrinter::DeclareFilePrinter("PDF", dir.filePath("lista.pdf"));
    Jurnal(7, 9, 2, 4111, 707);
    Jurnal(7, 9, 2, 4426, 401); // a second journal line of the same document
    Jurnal(5, 14, 1, 371, 401);
    Jurnal(6, 9, 1, 5311, 401); // journalled, not affected
    Exec("INSERT INTO tmp_jurnal_man (coddoc, tipdoc) VALUES (7, 9), (5, 14)");
    // This filter row belongs to some other list. Printing must neither use it, which would lose
    // both documents, nor delete it, which the last check of the test verifies.
    Exec("INSERT INTO tmp_manevra_liste (filtru, valoare) VALUES ('CODDOC', '99')");
    String randuri;
    int tiparit = 0;
    // The hook is static and captures local variables by reference, so it has to be reset before
    // the test ends. It reads the rows that the print dialog is about to print.
    TMPrintDialog::OnPrint = [&](TMPrintDialog &d, bool)
    {
        ++tiparit;
        TDataSet *r = d.Lista()->FDataSet;
        // Only rows with a positive running number are collected, so rows without one do not enter
        // the comparison.
        for (r->First(); !r->Eof(); r->Next())
            if (r->FieldByName("NrCrt")->AsInteger() > 0)
                randuri += (randuri.isEmpty() ? "" : ",") + r->FieldByName("NAV_CodDoc")->AsString() + "/" +
                           r->FieldByName("NAV_TipDoc")->AsString() + " " +
                           FormatDateTime("dd.mm", r->FieldByName("DATADOC")->AsDateTime()) + " " +
                           r->FieldByName("Document")->AsString() + " " + r->FieldByName("Subunitatea")->AsString() +
                           " " + r->FieldByName("NumeDoc")->AsString();
        return true;
    };
    // The two expectations are nested in time: the click on print opens the print dialog while
    // this handler is still running, and that dialog takes the next expectation. Only afterwards
    // does the handler close the outer window itself.
    h.ExpectModal([&](TCustomForm &f) { h.Click(dynamic_cast<TFormJurnDocs &>(f).BPrint); f.SetModalResult(mrOk); });
    h.ExpectModal([](TCustomForm &m) { m.SetModalResult(mrOk); }); // the print dialog
    DoShowDirtyDocs();
    TMPrintDialog::OnPrint = nullptr;
    EXPECT_EQ(tiparit, 1);
    // Document 5 comes first because its date is 5 January, although 7 was inserted before it and
    // appears once despite two journal lines. The type names are fetched from the server function,
    // so the test does not depend on their wording.
    EXPECT_EQ(randuri, "5/14 05.01 D5 Sediu " + Val("SELECT quelvar_result FROM pkg_list_base_utils_decode_tipdoc(NULL, 14)") +
                           ",7/9 05.02 D7 Sediu " + Val("SELECT quelvar_result FROM pkg_list_base_utils_decode_tipdoc(NULL, 9)"));
    // the journal's print leaves the list filter rows alone
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_manevra_liste WHERE filtru = 'CODDOC'"), "1");
}

// What counts is an expertise gained while the document's form is open, not having one: document 1
// already has one on analysis 7 and is still listed at first. The registered handlers stand in for
// the edit forms and record which documents were opened.
TEST_F(JurnDocsDb, ADocumentExpertisedWhileOpenLeavesTheAfterSaveList)
{
    Jurnal(1, 9, 1, 4111, 707);
    Jurnal(2, 26, 2, 5121, 4111);
    Exec("INSERT INTO tmp_jurnal_man (coddoc, tipdoc) VALUES (1, 9), (2, 26)");
    Exec("INSERT INTO expert (codexpert, coddoc, tipdoc, codanaliza) VALUES (5, 1, 9, 7)");
    String deschise;
    // document 1 is expertised (another analysis) while its form is open; document 2 is not
    InregistreazaEditForm(9,
                          [&](const TDeschideEditFormArgs &a)
                          {
                              deschise += IntToStr(a.CodDoc) + ";";
                              // The insert happens during the open call, between the two looks
                              // that the list takes at the document. The lambda's parameter hides
                              // the fixture's connection of the same name, but Exec still uses the
                              // member.
                              Exec("INSERT INTO expert (codexpert, coddoc, tipdoc, codanaliza) VALUES (6, 1, 9, 8)");
                          });
    InregistreazaEditForm(26, [&](const TDeschideEditFormArgs &a) { deschise += IntToStr(a.CodDoc) + ";"; });
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &w = dynamic_cast<TFormJurnDocs &>(f);
            // The first double click acts on document 1, whose row then goes, leaving document 2
            // as the current row for the second double click.
            w.LGridDocsDblClick(nullptr);
            EXPECT_EQ(w.ListCount(), 1);
            EXPECT_EQ(w.DSJurn->DataSet()->FieldByName("CodDoc")->AsLargeInt(), 2);
            w.LGridDocsDblClick(nullptr);
            EXPECT_EQ(w.ListCount(), 1) << "nothing gained: the row stays";
            h.Click(w.BOk);
        });
    DoShowDirtyDocs();
    EXPECT_EQ(deschise, "1;2;");
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_jurnal_man"), "2") << "the list is never written back";

    const struct
    {
        // The code is -1 when there is no match, and the count is reported apart from it. Analysis
        // 0 counts the expertises on every analysis, so document 1 gives 2 but no code, while
        // analysis 7 gives code 5 and a count of 1.
        int64_t analiza, cod, cate;
    } cases[] = {{0, -1, 2}, {7, 5, 1}, {8, 6, 1}, {9, -1, 0}};
    for (const auto &c : cases)
    {
        // The starting value is one that no case expects, so a call that leaves the output
        // untouched is noticed.
        int32_t cate = -5;
        EXPECT_EQ(GetCodExpertiza(c.analiza, 1, 9, cate), c.cod) << c.analiza;
        EXPECT_EQ(cate, c.cate) << c.analiza;
    }
}

// ---- the expertise review ----

TEST_F(JurnDocsDb, TheExpertiseReviewListsDeletesAndGeneratesForTheChosenAnalysisAndType)
{
    // a new expertise takes the session's subunit without asking for one
    a->VS.g_Subunitate = 2;
    // documents of type 9 on analysis 7: 1 spread whole, 2 spread short, 3 not expertised, 4 without journal
    // records any more, 5 with a row without a node; 6 is of another type, 3 has an expertise on analysis 8
    const int valori[][4] = {{1, 9, 100, 1}, {2, 9, 50, 1}, {3, 9, 20, 2}, {5, 9, 10, 1}, {6, 14, 5, 1}};
    for (const auto &v : valori)
    {
        // The columns are document, type, value and month. Jurnal writes no value, so it is set by
        // the update that follows.
        Jurnal(v[0], v[1], v[3], 4111, 707);
        Exec(QString("UPDATE jurnal SET valoare = %1 WHERE coddoc = %2").arg(v[2]).arg(v[0]));
    }
    Exec("INSERT INTO expert (codexpert, coddoc, tipdoc, codanaliza) VALUES "
         "(11, 1, 9, 7), (12, 2, 9, 7), (14, 4, 9, 7), (15, 5, 9, 7), (13, 3, 9, 8)");
    // The sums decide who is a defect: expertise 11 spreads 60 + 40 = 100, equal to its journal
    // value, while 12 spreads 30 against 50. Expertise 15 spreads its full 10 but on node 0, so it
    // is incomplete and not a defect.
    Exec("INSERT INTO expert1 (codexpert1, codexpert, codanalizanod, valoare) VALUES "
         "(1, 11, 3, 60), (2, 11, 4, 40), (3, 12, 3, 30), (4, 14, 3, 1), (5, 15, 0, 10), (6, 13, 3, 20)");
    TFormJurnDocs w(nullptr);
    w.AfiseazaExpertizari();
    EXPECT_TRUE(w.PAnaliza->Visible());
    EXPECT_FALSE(w.PExplic->Visible());
    // A dash means that no dataset is attached at all, while an empty string means a query ran and
    // found nothing. The checks below depend on telling these two apart.
    auto coduri = [&w]
    {
        String r;
        TDataSet *d = w.DSJurn->DataSet();
        if (!d)
            return String("-");
        for (d->First(); !d->Eof(); d->Next())
            r += (r.isEmpty() ? "" : ",") + d->FieldByName("CodDoc")->AsString();
        return r;
    };
    // without an analysis the buttons list nothing
    w.BDefecteClick();
    EXPECT_EQ(coduri(), "-");

    // The buttons read the chosen analysis and document type from this one-row table, so the
    // values must be posted before the first click.
    w.Manevra->Edit();
    w.Manevra->FieldByName("CodAnaliza")->SetAsInteger(7);
    w.Manevra->FieldByName("CodMaketa")->SetAsInteger(9);
    w.Manevra->Post();
    w.BDefecteClick();
    EXPECT_EQ(coduri(), "2") << "the expertise spreading another value than the journal";
    w.BIncompleteClick();
    EXPECT_EQ(coduri(), "5") << "a row without a node";
    w.BPreluareClick();
    EXPECT_EQ(coduri(), "3") << "journalled, with no expertise on this analysis";

    // the lost link goes on Yes; No leaves it
    w.BDefecteClick();
    h.ExpectModalResult("TMessageForm", mrNo);
    w.BDelFaraLegClick();
    EXPECT_EQ(Val("SELECT count(*) FROM expert WHERE codexpert = 14"), "1");
    h.ExpectModalResult("TMessageForm", mrYes);
    w.BDelFaraLegClick();
    EXPECT_EQ(Val("SELECT count(*) FROM expert WHERE codexpert = 14"), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM expert1 WHERE codexpert = 14"), "0");
    EXPECT_EQ(coduri(), "2") << "the defects are listed again";
    h.ExpectModalResult("TMessageForm", mrYes);
    // Only expertise 12 is a defect, so 11, 13 and 15 survive. Document 2 is left without an
    // expertise, which is why it joins document 3 in the last list of this test.
    w.BDelDefecteClick();
    EXPECT_EQ(Val("SELECT string_agg(codexpert::text, ',' ORDER BY codexpert) FROM expert"), "11,13,15");
    EXPECT_EQ(coduri(), "");

    // a multiple expertise of the template: the header names minus the template and the analysis
    w.BPreluareClick();
    w.BExpertClick();
    // An expertise for a whole template has no document of its own: it is stored with document 0
    // and the type negated, -9 for type 9.
    EXPECT_EQ(Val("SELECT count(*) FROM expert WHERE tipdoc = -9 AND coddoc = 0 AND codanaliza = 7"), "1");
    EXPECT_EQ(EXPERT_CodAnaliza, 7);
    EXPECT_EQ(coduri(), "2,3") << "the records without expertise are listed again";
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// ---- average prices ----

// Receipt lines as a stock module keeps them: the loaded price, markup and accounting type beside the current
std::unique_ptr<TMemTable> Receptie()
{
    auto t = std::make_unique<TMemTable>(nullptr);
    for (const char *f : {"MG", "ACTUALIZPRET", "IOArt", "IOArtOld"})
        t->FieldDefs().Add(f, ftInteger);
    for (const char *f : {"CodObiect", "CodNIRStoc"})
        t->FieldDefs().Add(f, ftLargeint);
    t->FieldDefs().Add("DenObiect", ftString, 40);
    for (const char *f : {"CantNIR", "Pret", "Adaos", "PUVal", "PretOld", "AdaosOld"})
        t->FieldDefs().Add(f, ftFloat);
    t->CreateDataSet();
    return t;
}

// A negative pretOld means that the loaded price equals the current one, so a plain call makes an
// unchanged line. The new line stays the current record after Post, and Check works on the current
// record.
void Nir(TMemTable *t, int64_t cod, double cant, double pret, double pretOld = -1, int64_t codNirStoc = 0)
{
    t->Append();
    t->FieldByName("MG")->SetAsInteger(3);
    t->FieldByName("CodObiect")->SetAsLargeInt(cod);
    t->FieldByName("CodNIRStoc")->SetAsLargeInt(codNirStoc);
    t->FieldByName("DenObiect")->SetAsString("Art " + IntToStr(cod));
    t->FieldByName("CantNIR")->SetAsFloat(cant);
    t->FieldByName("Pret")->SetAsFloat(pret);
    t->FieldByName("PretOld")->SetAsFloat(pretOld < 0 ? pret : pretOld);
    for (const char *f : {"Adaos", "PUVal", "AdaosOld"})
        t->FieldByName(f)->SetAsFloat(0);
    for (const char *f : {"ACTUALIZPRET", "IOArt", "IOArtOld"})
        t->FieldByName(f)->SetAsInteger(0);
    t->Post();
}

// AppendRecord fills by position, so the values must follow the order in which the fields are
// defined. The value for MG is the same 3 that Nir writes, which lets articles of the two tables
// be matched.
std::unique_ptr<TMemTable> Livrari(std::initializer_list<std::pair<int64_t, double>> rows)
{
    auto t = std::make_unique<TMemTable>(nullptr);
    t->FieldDefs().Add("MG", ftInteger);
    t->FieldDefs().Add("CodObiect", ftLargeint);
    t->FieldDefs().Add("Cant", ftFloat);
    t->CreateDataSet();
    for (const auto &r : rows)
        t->AppendRecord({3, r.first, r.second});
    return t;
}

String Coduri(TStringList *l)
{
    String s;
    // A null list reads as an empty one, because the pointer is tested before Count. The lists
    // start as null and may stay so when nothing is added.
    for (int i = 0; l && i < l->Count(); ++i)
        s += (s.isEmpty() ? "" : ",") + l->Strings(i);
    return s;
}

// The tested function takes field positions, not names, and compares the current record of the
// table with its loaded values. Both lists are passed by reference because it can create or change
// them, so callers walk the table and call this once per line.
bool Check(TStringList *&noi, TStringList *&ini, TMemTable *t)
{
    auto poz = [t](const char *f) { return t->FieldByName(f)->Index(); };
    return CheckAfectareJurnal_NS(false, noi, ini, t, poz("Pret"), poz("PretOld"), poz("Adaos"), poz("AdaosOld"),
                                  poz("IOArt"), poz("IOArtOld"));
}

// The initial list starts with the loaded lines, and a line met again unchanged strikes its entry.
// What remains was deleted or changed, while lines with no entry to strike go to the new list.
// With article 2 gone and the delivery of article 4 raised from 2 to 2.5, "2,4" remains. A second
// line of article 1 finds its entry already struck by the first and counts as new.
TEST_F(JurnDocsDb, ChangeListsKeepOnlyArticlesWhoseLinesChanged)
{
    const struct
    {
        const char *name;
        std::vector<std::pair<int64_t, double>> nir; // article, quantity (price 5 unchanged)
        std::vector<std::pair<int64_t, double>> livr;
        const char *initial, *noi;
    } cases[] = {
        {"unchanged", {{1, 10}, {2, 3}}, {{4, 2}}, "", ""},
        {"a new article", {{1, 10}, {2, 3}, {9, 1}}, {{4, 2}}, "", "9"},
        {"a deleted line and a changed delivery", {{1, 10}}, {{4, 2.5}}, "2,4", ""},
        {"a second line of a loaded article", {{1, 10}, {1, 1}, {2, 3}}, {{4, 2}}, "", "1"},
    };
    for (const auto &c : cases)
    {
        auto loaded = Receptie();
        Nir(loaded.get(), 1, 10, 5);
        Nir(loaded.get(), 2, 3, 5);
        auto livrLoaded = Livrari({{4, 2}});
        TStringList *ini = nullptr, *noi = nullptr;
        CreatePMPObj_FromFile(ini, loaded.get(), "CantNIR", "Pret", "Adaos", "PUVal");
        // The second call adds to the list begun by the first. Deliveries have no price, markup or
        // value column, so those names are passed empty.
        CreatePMPObj_FromFile(ini, livrLoaded.get(), "Cant", "", "", "");
        ASSERT_EQ(Coduri(ini), "1,2,4");

        auto now = Receptie();
        for (const auto &r : c.nir)
            Nir(now.get(), r.first, r.second, 5);
        for (now->First(); !now->Eof(); now->Next())
            EXPECT_FALSE(Check(noi, ini, now.get())) << c.name << ": an unchanged price asks nothing";
        auto livr = Livrari({});
        for (const auto &r : c.livr)
            livr->AppendRecord({3, r.first, r.second});
        for (livr->First(); !livr->Eof(); livr->Next())
            AddLIVRTOT_PMP(noi, ini, livr.get());
        EXPECT_EQ(Coduri(ini), String(c.initial)) << c.name;
        EXPECT_EQ(Coduri(noi), String(c.noi)) << c.name;
        FreePMPObj(ini);
        FreePMPObj(noi);
    }
}

TEST_F(JurnDocsDb, ReceiptLineWithDeliveriesAsksThenTheServerTestDecides)
{
    // The current month is set to February 2024, whether or not the row exists yet. The delivery
    // below starts in that month and is later moved to January to fall into a closed one.
    Exec("UPDATE setluni SET an = 2024, luna = 2 WHERE tip = 'CURENTA'");
    Exec("INSERT INTO setluni (tip, an, luna) SELECT 'CURENTA', 2024, 2 WHERE NOT EXISTS "
         "(SELECT 1 FROM setluni WHERE tip = 'CURENTA')");
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect, cantnir, pret) VALUES (6811, 1, 10, 5)");
    Exec("INSERT INTO iesiri (codies, nrdoc, datadoc) VALUES (6821, '1', DATE '2024-02-02')");
    Exec("INSERT INTO livr (codlivr, codies, an, luna) VALUES (6831, 6821, 2024, 2)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codnirstoc, cant) VALUES (6841, 6831, 6811, 1)");
    Exec("INSERT INTO docurmasi (tip, codsursa, valoare) VALUES ('PKG_INTRARI_NR_LIVRARI_DIN_NIR', 6811, 1)");
    auto t = Receptie();
    TStringList *ini = nullptr, *noi = nullptr;

    // nothing delivered: no question, no server test
    Nir(t.get(), 1, 10, 6, 5, 6899);
    EXPECT_FALSE(Check(noi, ini, t.get()));
    EXPECT_EQ(t->FieldByName("ACTUALIZPRET")->AsInteger(), 0);

    Nir(t.get(), 1, 10, 6, 5, 6811);
    h.ExpectModalResult("TMessageForm", mrNo);
    EXPECT_THROW(Check(noi, ini, t.get()), EAbort) << "a refused question aborts the save";

    h.ExpectModalResult("TMessageForm", mrYes);
    EXPECT_TRUE(Check(noi, ini, t.get()));
    EXPECT_EQ(t->FieldByName("ACTUALIZPRET")->AsInteger(), 1);

    t->Edit();
    // With the price alone changed the line was flagged 1. Now the accounting type differs from
    // its loaded value too, 7 against 0, and the flag becomes 2.
    t->FieldByName("IOArt")->SetAsInteger(7);
    t->Post();
    h.ExpectModalResult("TMessageForm", mrYes);
    EXPECT_TRUE(Check(noi, ini, t.get()));
    EXPECT_EQ(t->FieldByName("ACTUALIZPRET")->AsInteger(), 2);

    // a delivery in a closed month: the warning, the error, and the abort
    Exec("UPDATE livr SET luna = 1 WHERE codlivr = 6831");
    // Three boxes come in this order: the question, then two messages to acknowledge. The flag, 2
    // from the previous step, must be back at 0 after the abort, so that the line does not stay
    // set for a price update.
    h.ExpectModalResult("TMessageForm", mrYes);
    h.ExpectModalResult("TMessageForm", mrOk);
    h.ExpectModalResult("TMessageForm", mrOk);
    EXPECT_THROW(Check(noi, ini, t.get()), EAbort);
    EXPECT_EQ(t->FieldByName("ACTUALIZPRET")->AsInteger(), 0);
    FreePMPObj(ini);
    FreePMPObj(noi);
}

// The uncommitted subunit shows whether the transaction survived the call. Had the function
// committed, the rollback would come too late and the count would be 1.
TEST_F(JurnDocsDb, ScratchTableIsEmptiedWithoutEndingTheCallersTransaction)
{
    a->StartTransaction();
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (6802, 'in lucru')");
    EXPECT_EQ(TestDirtyNirStoc(6811, false), 0);
    a->Rollback();
    EXPECT_EQ(Val("SELECT count(*) FROM nsubunit WHERE codsubunit = 6802"), "0");
}

// When the working month is also the last one there is no later month to propagate to, so neither
// builder collects anything. The server variant still returns a list object, which the caller has
// to free.
TEST_F(JurnDocsDb, WorkingMonthAtTheMaximumLeavesTheListsEmpty)
{
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetMaxim({2024, 1});
    auto nir = Receptie();
    Nir(nir.get(), 1, 10, 5);
    TStringList *l = nullptr;
    CreatePMPObj_FromFile(l, nir.get(), "CantNIR", "Pret", "Adaos", "PUVal");
    EXPECT_EQ(Coduri(l), "");
    TStringList *s = CreatePMPObj_FromServer("CODINTR", 1);
    EXPECT_EQ(s->Count(), 0);
    FreePMPObj(s);
    FreePMPObj(l);
}

// Article 1 is in both lists but must give one row per month: two articles over months 1 to 3 make
// six rows. With no deliveries the price of the single receipt, 5, holds through to month 3. The
// lists remain the caller's to delete.
TEST_F(JurnDocsDb, AnArticleInBothListsIsPropagatedOnceForEveryMonthUpToTheMaximum)
{
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect, cantnir, pret) VALUES (6801, 1, 10, 5), (6802, 2, 4, 3)");
    auto *l1 = new TStringList;
    l1->Add("1");
    auto *l2 = new TStringList;
    l2->Add("1");
    l2->Add("2");
    h.ExpectModalResult("TMessageForm", mrOk);
    EXPECT_TRUE(PropagaModifPMP(l1, l2));
    EXPECT_EQ(Val("SELECT string_agg(codobiect || ':' || luna, ',' ORDER BY codobiect, luna) FROM pmp_obiect_luna"),
              "1:1,1:2,1:3,2:1,2:2,2:3");
    EXPECT_EQ(Val("SELECT pmp::float8 FROM pmp_obiect_luna WHERE codobiect = 1 AND luna = 3"), "5");
    delete l1;
    delete l2;
}
} // namespace

TEST_F(JurnDocsDb, AutoPmpFalseDoesNothingAndMonthsOfAPeriodAreRunToTheLastIncluded)
{
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect, cantnir, pret) VALUES (6801, 1, 10, 5)");
    // The constant takes three linked rows: its definition, the month from which it applies
    // (2020.1, so 2024 is covered) and its value, 0. With it off the function still returns true,
    // so the save can go on, and a null second list is accepted.
    Exec("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES "
         "(6801, 1, 6801, 'AutoPMP', 'Den', 0)");
    Exec("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid) VALUES (6801, 6801, 2020, 1, 0)");
    Exec("INSERT INTO constval (valoare, codconstluna) VALUES ('0', 6801)");
    TStringList l;
    l.Add("1");
    EXPECT_TRUE(PropagaModifPMP(&l, nullptr));
    EXPECT_EQ(Val("SELECT count(*) FROM pmp_obiect_luna"), "0");
    EXPECT_TRUE(h.ModalHistory().empty());

    // a one-month period after the current month still runs its month
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetCurent({2024, 1});
    h.ExpectModalResult("TMessageForm", mrYes);
    // Start and end are the same month, so the loop has to include its end or nothing would be
    // run. The current month is January, yet only February gets a row, even with the automatic
    // constant off.
    MakePMPInterval(a, 2024, 2, 2024, 2);
    EXPECT_EQ(Val("SELECT string_agg(DISTINCT luna::text, ',') FROM pmp_obiect_luna"), "2");
    EXPECT_EQ(Val("SELECT count(*) FROM pmp_obiect_luna WHERE codobiect = 1"), "1");
}

namespace
{
// The pair has no direction, so recording it from the other document succeeds without adding a
// row. Linking a document to itself is the failing case: it returns false and leaves the table as
// it was.
TEST_F(JurnDocsDb, RecordedAssociationIsStoredOnceAndAFailureIsReported)
{
    EXPECT_TRUE(InregistreazaDocAsoc(10, 9, 20, 26));
    EXPECT_TRUE(InregistreazaDocAsoc(20, 26, 10, 9)) << "the same pair the other way round";
    EXPECT_EQ(Val("SELECT count(*) FROM docasoc"), "1");
    EXPECT_FALSE(InregistreazaDocAsoc(10, 9, 10, 9));
    EXPECT_EQ(Val("SELECT count(*) FROM docasoc"), "1");
}
} // namespace

TEST_F(JurnDocsDb, ARefusedExpertiseDeletionReachesTheUserAndKeepsTheRows)
{
    // a defect (the expertise spreads 30 of a journal value of 50) whose row another session holds
    Jurnal(2, 9, 1, 4111, 707);
    Exec("UPDATE jurnal SET valoare = 50 WHERE coddoc = 2");
    Exec("INSERT INTO expert (codexpert, coddoc, tipdoc, codanaliza) VALUES (12, 2, 9, 7)");
    Exec("INSERT INTO expert1 (codexpert1, codexpert, codanalizanod, valoare) VALUES (3, 12, 3, 30)");
    TFormJurnDocs w(nullptr);
    w.AfiseazaExpertizari();
    w.Manevra->Edit();
    w.Manevra->FieldByName("CodAnaliza")->SetAsInteger(7);
    w.Manevra->FieldByName("CodMaketa")->SetAsInteger(9);
    w.Manevra->Post();
    TQlvSQLConnection *alta = NewConnection("DEMO", "admin");
    alta->Open();
    // The transaction is opened in plain SQL on a second session, so the row lock lasts until the
    // ROLLBACK below.
    alta->ExecSQL("BEGIN");
    alta->ExecSQL("SELECT codexpert FROM expert WHERE codexpert = 12 FOR UPDATE");
    // Both sessions are driven from the same thread, so a deletion waiting for the lock would
    // never end. The timeout turns the wait into an error after 300 ms, and it is switched off
    // again with 0.
    Exec("SET lock_timeout = '300ms'");
    h.ExpectModalResult("TMessageForm", mrYes);
    // The error has to leave the click handler, not be swallowed there. The counts that follow
    // show that the expertise and its spread row are both kept, so a half-done deletion is ruled
    // out.
    EXPECT_ANY_THROW(w.BDelDefecteClick()) << "the deletion looked done";
    alta->ExecSQL("ROLLBACK");
    Exec("SET lock_timeout = 0");
    EXPECT_EQ(Val("SELECT count(*) FROM expert WHERE codexpert = 12"), "1");
    EXPECT_EQ(Val("SELECT count(*) FROM expert1 WHERE codexpert = 12"), "1");
    EXPECT_EQ(h.PendingExpectations(), 0);
    // once the row is free the same button deletes it
    h.ExpectModalResult("TMessageForm", mrYes);
    w.BDelDefecteClick();
    EXPECT_EQ(Val("SELECT count(*) FROM expert WHERE codexpert = 12"), "0");
}
