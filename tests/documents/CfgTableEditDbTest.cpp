// The extension records of a supplier invoice over the sandbox: the header's and the lines' objects, the editor
// shown and answered through the headless driver (edit, mandatory fields, save, a refused save), the panel's
// layout, the pickers and templates, the lookup sources and the cost centre's command.
#include "documents/CfgTableEdit.h"
#include "documents/NCustomFormDB.h"

#include "tests/tools/DocTestsFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/DBNBankCont.h"
#include "nomenclatures/NBankContFrm.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/PersFrm.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/rtl/Files.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/ExtCtrls.h"

#include <QDir>
#include <QImage>

#include <cmath>

// Database-backed tests of the extension editor: each fixture test starts from invoice 7901 with
// three lines, of which one already has a stored extension row. Field definitions and predefined
// values go in as rows, TCFGObj objects load header and line extensions into memory tables, and
// the editor shows and saves those tables. A modal answer or an expected message has to be queued
// before the call that raises it, because that call does not return until it has been answered.
// Results are then read from the memory tables, from the counter of saves, or from the database by
// a fresh query.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;
using doctests::Shown;

// The editor and the objects handed to it by AddObject are plain pointers. Only the editor is
// deleted here, and the cursors that the objects read are held separately and must outlive it.
class CfgTableEditDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        // With this constant at 1 a newly added header row comes up with today's date in DATAREC,
        // which the first test checks and the picture test has to override.
        Constant(7901, "DataFieldisSysDate", "1");
        Constant(7902, "CfgEditMultiCol", "1");
        Holder();
        // The header needs NRAUTO filled before a save, and no other header field is mandatory. Of
        // the line fields below, only GREUTATE carries a total.
        Defineste(7901, "INTRARIF", "CODINTR",
                  {{"NRAUTO", "A", 1, 0}, {"DATAREC", "D", 0, 0}, {"OBS", "M", 0, 0}});
        Defineste(7902, "INTRARIF1", "CODINTR1", {{"LOT", "A", 0, 0}, {"GREUTATE", "N", 0, 1}});
        Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc) VALUES (7901, 1, 79)");
        Exec("INSERT INTO intrari1 (codintr1, codintr, cant) VALUES (79011, 7901, 1), (79012, 7901, 2), "
             "(79013, 7901, 3)");
        // Only the middle line gets an extension row, so a load has to mix one stored row with two
        // that it adds itself. The row goes in after Defineste, which prepares INTRARIF1.
        Exec("INSERT INTO intrarif1 (codintrarif1, codintr1, lot, greutate) VALUES (500, 79012, 'L-500', 4.5)");
        master = Cursor("SELECT * FROM intrari WHERE codintr = 7901");
        linii = Cursor("SELECT * FROM intrari1 WHERE codintr = 7901 ORDER BY codintr1");
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 1000, 800);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        // The editor goes first, while the cursors that its objects read are still open. The
        // global pointer is then cleared so that nothing reaches the deleted form.
        delete editor;
        editor = nullptr;
        ECfgEditor = nullptr;
        // The application lets go of the main form before the form is deleted.
        Application->SetMainForm(nullptr);
        delete main;
        master.reset();
        linii.reset();
        DocTests::TearDown();
    }
    // Fields (name, kind, mandatory, with total) of a table; then the server's structure check.
    void Defineste(int Cod, const String &Tabela, const String &Cheie,
                   std::initializer_list<std::tuple<const char *, const char *, int, int>> Campuri)
    {
        Exec(QString("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (%1, '%2')").arg(Cod).arg(Tabela));
        int i = 0;
        // Fields are numbered from 1 in list order, and that number becomes both part of the key
        // and the display order. The structure check comes after the loop, when every field row of
        // the table is in.
        for (const auto &[camp, tip, oblig, total] : Campuri)
            Camp(Cod, ++i, camp, tip, oblig, total);
        checkStructExtensie(Tabela, Cheie);
    }
    // The key of a field is Cod * 100 + i, so the second field of 7901 is 790102, and tests use
    // such numbers directly to attach predefined values or formulas. i must stay below 100 or keys
    // of neighbouring tables would collide. Each field gets the caption "Cap " plus its name, size
    // 20 and two decimals.
    void Camp(int Cod, int i, const QString &camp, const QString &tip, int oblig = 0, int total = 0)
    {
        Exec(QString("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, "
                     "obligatoriu, hastotal, indexlocal) VALUES (%1, %2, '%3', 'Cap %3', '%4', 20, 2, %5, %6, %7)")
                 .arg(Cod * 100 + i)
                 .arg(Cod)
                 .arg(camp)
                 .arg(tip)
                 .arg(oblig)
                 .arg(total)
                 .arg(i));
    }
    // The caller owns the open cursor and must keep it alive for as long as a TCFGObj built on it
    // exists.
    std::unique_ptr<TQlvDBSQLTable> Cursor(const String &Sql)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(a);
        q->SetSQLText(Sql);
        q->Open();
        return q;
    }
    // The editor of the invoice with its header and lines objects (header first), not shown.
    void Editor()
    {
        // The global ECfgEditor is set along with the member, and TearDown clears both.
        editor = new TECfgEditor(nullptr);
        ECfgEditor = editor;
        // Counts the saves the editor reports, so a test can tell a completed save (1) from a
        // refused one (0).
        editor->FOnsaveDocument = [this](TObject *) { ++salvari; };
        antet = new TCFGObj("INTRARIF", master.get(), "SELECT * FROM <OWNER>.INTRARIF WHERE CODINTR = 7901");
        // Only the header object gets this flag. Its fields end up as rows of the panel, in
        // MasterObjList, while the lines object, which lacks it, supplies the grid.
        antet->ForceMasterTableType = true;
        // INTRARIF1 links to a line and not to the invoice, so its rows are found through the line
        // keys of invoice 7901.
        randuri = new TCFGObj("INTRARIF1", linii.get(),
                              "SELECT * FROM <OWNER>.INTRARIF1 WHERE CODINTR1 IN (SELECT CODINTR1 FROM "
                              "<OWNER>.INTRARI1 WHERE CODINTR = 7901)");
        // None of these three is a defined extension field. The first gives a running row number,
        // CANT is taken from the invoice line, and Necunoscut exists nowhere, so it must be left
        // out of the loaded table without stopping the load.
        randuri->AddFrontField("AutoNumbering", "Nr.", 30, taRightJustify);
        randuri->AddFrontField("CANT", "Cantitate", 80);
        randuri->AddFrontField("Necunoscut", "X", 50);
        ASSERT_TRUE(antet->FInitializat && randuri->FInitializat);
        editor->AddObject(antet);
        editor->AddObject(randuri);
        editor->PDoc->SetCaption("Document: Factura 79 din 01.01.2024");
    }
    // ShowModal blocks until the form closes, so the answer is queued first and has to end by
    // clicking BIes. The cast is to a reference, so a form of another class throws instead of
    // being answered.
    void Show(std::function<void(TECfgEditor &)> Answer)
    {
        h.ExpectModal([&](TCustomForm &f) { Answer(dynamic_cast<TECfgEditor &>(f)); });
        editor->ShowModal();
    }
    // The query must name its single column x. Values are sorted as text and joined with '|', so
    // the expected string does not depend on the order in which the server returns the rows.
    String Rows(const String &Sql) { return Val("SELECT string_agg(x, '|' ORDER BY x) FROM (" + Sql + ") q"); }

    std::unique_ptr<TQlvDBSQLTable> master, linii;
    TForm *main = nullptr;
    TECfgEditor *editor = nullptr;
    TCFGObj *antet = nullptr, *randuri = nullptr;
    int salvari = 0;
};

// Covers loading alone, without showing the editor: three lines against one stored row must give
// three rows, each linked to its own line.
TEST_F(CfgTableEditDb, LinesGetOneRowEachWithFreshKeysLinksAndDefaults)
{
    Editor();
    randuri->GoToRecord();
    TDataSet *t = randuri->FTmpTable;
    ASSERT_EQ(t->RecordCount(), 3);
    EXPECT_FALSE(t->FindField("Necunoscut"));
    std::vector<int64_t> chei;
    String legaturi, numere;
    for (t->First(); !t->Eof(); t->Next())
    {
        chei.push_back(t->FieldByName("CODINTRARIF1")->AsLargeInt());
        legaturi += t->FieldByName("CODINTR1")->AsString() + ";";
        numere += t->FieldByName("Autonumbering")->AsString();
    }
    // the stored row first, then the two lines without one
    EXPECT_EQ(legaturi, "79012;79011;79013;");
    EXPECT_EQ(numere, "123");
    // The stored row keeps its key 500. The two added rows get positive keys that grow in the
    // order of the lines, 79011 before 79013.
    EXPECT_EQ(chei[0], 500);
    EXPECT_GT(chei[1], 0);
    EXPECT_GT(chei[2], chei[1]);
    ASSERT_TRUE(t->Locate("CODINTR1", 79011));
    EXPECT_EQ(t->FieldByName("CANT")->AsInteger(), 1);
    EXPECT_TRUE(t->FieldByName("LOT")->IsNull());
    // The two added rows have no GREUTATE and add nothing, so the total equals the stored 4.5.
    EXPECT_DOUBLE_EQ(randuri->FTotalTable->FieldByName("GREUTATE")->AsFloat(), 4.5);

    // the header: one new row with today's date
    antet->GoToRecord();
    ASSERT_EQ(antet->FTmpTable->RecordCount(), 1);
    EXPECT_EQ(antet->FTmpTable->FieldByName("CODINTR")->AsInteger(), 7901);
    // A date-time is a day number with the time as its fraction. Rounding down compares the day
    // alone, so a value that also carries the hour would still match.
    EXPECT_EQ(std::floor(double(antet->FTmpTable->FieldByName("DATAREC")->AsDateTime())), double(Date()));
}

TEST_F(CfgTableEditDb, AnUndefinedOrMissingColumnIsReportedOnceAndLoadingGoesOn)
{
    // The two mismatches go opposite ways: this column exists in the table without a definition,
    // and LIPSA below has a definition without a column, since it is added after SetUp has run the
    // structure check.
    Superuser("ALTER TABLE demo.intrarif1 ADD COLUMN nedefinit varchar(10)");
    Camp(7902, 9, "LIPSA", "A");
    Editor();
    Mesaj m;
    ExpectMessage(m);
    randuri->GoToRecord();
    EXPECT_EQ(Shown(m.text), "Exista incoerente intre structura definita de utilizator si structura tabelei INTRARIF1");
    // Both mismatches are counted but share one message, and all three rows still load.
    EXPECT_EQ(randuri->Incoerente, 2);
    EXPECT_EQ(randuri->FTmpTable->RecordCount(), 3);
}

// Follows a full save: the edits go to the memory tables first and reach the server only at BSave,
// header and lines together.
TEST_F(CfgTableEditDb, SavingWritesEveryObjectInOneCommitAndReloads)
{
    Editor();
    Show(
        [&](TECfgEditor &e)
        {
            // The editor opens for browsing, with only the edit button on offer. The grid shows
            // because a lines object was added, and it works directly on that object's memory
            // table.
            EXPECT_TRUE(e.BEdit->Visible());
            EXPECT_FALSE(e.BSave->Visible());
            EXPECT_TRUE(e.PGrid->Visible());
            EXPECT_EQ(e.FGrid->DataSource()->DataSet(), randuri->FTmpTable);
            h.Click(e.BEdit);
            EXPECT_TRUE(e.BSave->Visible());
            TDataSet *h1 = antet->FTmpTable;
            h1->Edit();
            h1->FieldByName("NRAUTO")->SetAsString("B-79-XYZ");
            h1->Post();
            TDataSet *l = randuri->FTmpTable;
            ASSERT_TRUE(l->Locate("CODINTR1", 79013));
            l->Edit();
            l->FieldByName("LOT")->SetAsString("L-3");
            l->FieldByName("GREUTATE")->SetAsFloat(2);
            l->Post();
            // The total follows each post without a save: the stored 4.5 plus the new 2 gives 6.5.
            EXPECT_DOUBLE_EQ(randuri->FTotalTable->FieldByName("GREUTATE")->AsFloat(), 6.5);
            h.Click(e.BSave);
            EXPECT_EQ(e.FState, dsBrowse);
            EXPECT_EQ(salvari, 1);
            // The row count is checked after the save to show that the reload neither loses nor
            // doubles a line.
            EXPECT_EQ(randuri->FTmpTable->RecordCount(), 3);
            h.Click(e.BIes);
        });
    EXPECT_EQ(Rows("SELECT codintr || ':' || nrauto AS x FROM intrarif"), "7901:B-79-XYZ");
    EXPECT_EQ(Rows("SELECT codintr1 || ':' || COALESCE(lot, '') || ':' || COALESCE(greutate, 0) AS x FROM intrarif1"),
              "79011::0|79012:L-500:4.50|79013:L-3:2.00");
}

// The header row added on loading has a null NRAUTO, which is mandatory, so clicking save at once
// is enough to trigger the check.
TEST_F(CfgTableEditDb, AnEmptyMandatoryFieldStopsTheSaveInTheEditState)
{
    Editor();
    Show(
        [&](TECfgEditor &e)
        {
            h.Click(e.BEdit);
            Mesaj m;
            ExpectMessage(m);
            h.Click(e.BSave);
            EXPECT_EQ(Shown(m.text).toStdString(), "Nu ai introdus valoare pentru campul \r Cap NRAUTO");
            EXPECT_EQ(e.FState, dsEdit);
            EXPECT_EQ(salvari, 0);
            // After the refusal the editor is still in edit state, so it has to be cancelled
            // before closing. The table stays empty afterwards, because the added header row
            // existed only in memory.
            h.Click(e.BCancel);
            EXPECT_EQ(e.FState, dsBrowse);
            h.Click(e.BIes);
        });
    EXPECT_EQ(Val("SELECT count(*) FROM intrarif"), "0");
}

// The lines load as 79012, 79011, 79013. The first has L-500 and the second gets a lot here, so
// the only gap is in the last row, and a check that stopped at the first or the current row would
// miss it.
TEST_F(CfgTableEditDb, AMandatoryLineFieldEmptyOnlyOnTheLastLineStopsTheSaveAndAQuotedValueIsSavedAsTyped)
{
    Exec("UPDATE cfgtables1 SET obligatoriu = 1 WHERE codcfgtable = 7902 AND numecamp = 'LOT'");
    Editor();
    Show(
        [&](TECfgEditor &e)
        {
            h.Click(e.BEdit);
            TDataSet *h1 = antet->FTmpTable;
            h1->Edit();
            // The quote would end a text literal early if the value were pasted into SQL
            // unescaped. The header and one line each carry one, and both must come back unchanged
            // from the database.
            h1->FieldByName("NRAUTO")->SetAsString("B'79");
            h1->Post();
            TDataSet *l = randuri->FTmpTable;
            ASSERT_TRUE(l->Locate("CODINTR1", 79011));
            l->Edit();
            l->FieldByName("LOT")->SetAsString("L'1");
            l->Post();
            Mesaj m;
            ExpectMessage(m);
            h.Click(e.BSave);
            EXPECT_EQ(Shown(m.text).toStdString(), "Nu ai introdus valoare pentru campul \r Cap LOT");
            EXPECT_EQ(e.FState, dsEdit);
            EXPECT_EQ(salvari, 0);
            ASSERT_TRUE(l->Locate("CODINTR1", 79013));
            l->Edit();
            l->FieldByName("LOT")->SetAsString("L-3");
            l->Post();
            h.Click(e.BSave);
            EXPECT_EQ(e.FState, dsBrowse);
            // The counter stands at 1 after two clicks on save, because the refused attempt is not
            // reported.
            EXPECT_EQ(salvari, 1);
            h.Click(e.BIes);
        });
    EXPECT_EQ(Rows("SELECT codintr || ':' || nrauto AS x FROM intrarif"), "7901:B'79");
    EXPECT_EQ(Rows("SELECT codintr1 || ':' || COALESCE(lot, '') AS x FROM intrarif1"), "79011:L'1|79012:L-500|79013:L-3");
}

TEST_F(CfgTableEditDb, ARefusedSaveKeepsTheEditsAndTheEditStateAndReportsNoSave)
{
    Superuser("CREATE FUNCTION demo.refuza79() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
              "'Lot blocat'; END $$; CREATE TRIGGER refuza79 BEFORE UPDATE ON demo.intrarif1 FOR EACH ROW "
              "EXECUTE FUNCTION demo.refuza79()");
    Editor();
    Show(
        [&](TECfgEditor &e)
        {
            h.Click(e.BEdit);
            antet->FTmpTable->Edit();
            antet->FTmpTable->FieldByName("NRAUTO")->SetAsString("B-1");
            antet->FTmpTable->Post();
            ASSERT_TRUE(randuri->FTmpTable->Locate("CODINTR1", 79012));
            randuri->FTmpTable->Edit();
            randuri->FTmpTable->FieldByName("LOT")->SetAsString("L-nou");
            randuri->FTmpTable->Post();
            Mesaj m;
            ExpectMessage(m);
            h.Click(e.BSave);
            EXPECT_TRUE(Shown(m.text).startsWith("Eroare la postare date")) << m.text.toStdString();
            EXPECT_TRUE(m.text.contains("Lot blocat")) << m.text.toStdString();
            EXPECT_EQ(e.FState, dsEdit);
            EXPECT_EQ(salvari, 0);
            // The row is located again, so the check does not depend on where the refused save
            // left the cursor. The edited values must still be there for the user to correct or
            // retry.
            ASSERT_TRUE(randuri->FTmpTable->Locate("CODINTR1", 79012));
            EXPECT_EQ(randuri->FTmpTable->FieldByName("LOT")->AsString(), "L-nou");
            EXPECT_EQ(antet->FTmpTable->FieldByName("NRAUTO")->AsString(), "B-1");
            h.Click(e.BCancel);
            h.Click(e.BIes);
        });
    // nothing of the save reached the server
    EXPECT_EQ(Val("SELECT count(*) FROM intrarif"), "0");
    EXPECT_EQ(Rows("SELECT codintr1 || ':' || lot AS x FROM intrarif1"), "79012:L-500");
}

// Half of 25 in whole numbers is 12, so rows 0 to 11 make the left column and rows 12 to 24 the
// right one, which takes the odd field.
TEST_F(CfgTableEditDb, TwentyFiveFieldsFillTwoPanelColumnsOfTwelveAndThirteen)
{
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (7905, 'INTRARIFA')");
    // The number is padded to two digits, giving C01 to C25.
    for (int i = 1; i <= 25; ++i)
        Camp(7905, i, QString("C%1").arg(i, 2, 10, QChar('0')), "A");
    checkStructExtensie("INTRARIFA", "CODINTR");
    editor = new TECfgEditor(nullptr);
    ECfgEditor = editor;
    // The value comes from the constant stored in SetUp. Without it the fields would not be
    // expected in two columns.
    EXPECT_TRUE(editor->CfgEditMultiCol);
    antet = new TCFGObj("INTRARIFA", master.get(), "SELECT * FROM <OWNER>.INTRARIFA WHERE CODINTR = 7901");
    antet->ForceMasterTableType = true;
    editor->AddObject(antet);
    Show(
        [&](TECfgEditor &e)
        {
            ASSERT_EQ(e.MasterObjList->Count(), 25);
            // The list keeps plain objects, and the unchecked cast relies on each of them being a
            // TCfgCtrlRow.
            auto row = [&](int i) { return static_cast<TCfgCtrlRow *>(e.MasterObjList->Objects(i)); };
            EXPECT_EQ(row(0)->Label->Caption(), "1.Cap C01");
            EXPECT_EQ(row(24)->Label->Caption(), "25.Cap C25");
            const int stanga = row(0)->Label->Left();
            // Row 11 is the last one on the left and row 12 the first on the right, starting again
            // at the top. Counting every row right of the first column then confirms the 13.
            EXPECT_EQ(row(11)->Label->Left(), stanga);
            EXPECT_GT(row(12)->Label->Left(), stanga);
            EXPECT_EQ(row(12)->Label->Top(), row(0)->Label->Top());
            int aDoua = 0;
            for (int i = 0; i < 25; ++i)
                aDoua += row(i)->Label->Left() > stanga;
            EXPECT_EQ(aDoua, 13);
            // a width of 0 gives the narrow default edit
            EXPECT_EQ(row(0)->Control->Width(), 70);
            // No lines object was added, so there is nothing for the grid to show.
            EXPECT_FALSE(e.PGrid->Visible());
            h.Click(e.BIes);
        });
}

// Pins the limit at which labels get numbers: with 9 fields the first label is "Cap C09", with 10
// it is "1.Cap C10".
TEST_F(CfgTableEditDb, NineFieldsAreNotNumberedTenAre)
{
    for (int n : {9, 10})
    {
        // Each pass uses its own table and code, 7909 and then 7910, so the second pass does not
        // meet the fields of the first.
        const String tabela = n == 9 ? "INTRARIFA" : "INTRARIAE";
        Exec(QString("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (%1, '%2')").arg(7900 + n).arg(tabela));
        for (int i = 1; i <= n; ++i)
            Camp(7900 + n, i, QString("C%1").arg(i, 2, 10, QChar('0')), "A");
        checkStructExtensie(tabela, "CODINTR");
        // Turns the display order round: field 1 gets 99 and field 10 gets 90, so the last defined
        // field must come first. If the panel ordered by key, the first label would still be C01.
        Exec(QString("UPDATE cfgtables1 SET indexlocal = 100 - indexlocal WHERE codcfgtable = %1").arg(7900 + n));
        // Each pass needs a fresh editor. The pointer is null on the first pass, where delete does
        // nothing.
        delete editor;
        editor = new TECfgEditor(nullptr);
        ECfgEditor = editor;
        antet = new TCFGObj(tabela, master.get(), "SELECT * FROM <OWNER>." + tabela + " WHERE CODINTR = 7901");
        antet->ForceMasterTableType = true;
        editor->AddObject(antet);
        Show(
            [&](TECfgEditor &e)
            {
                // ordered by the display order, single column
                auto *r = static_cast<TCfgCtrlRow *>(e.MasterObjList->Objects(0));
                const String last = QString("C%1").arg(n, 2, 10, QChar('0'));
                EXPECT_EQ(r->Label->Caption(), (n > 9 ? String("1.") : String()) + "Cap " + last);
                h.Click(e.BIes);
            });
    }
}

TEST_F(CfgTableEditDb, PanelAndGridPictures)
{
    Editor();
    Show(
        [&](TECfgEditor &e)
        {
            antet->FTmpTable->Edit();
            // The new header row holds today's date, which would change the picture from one day
            // to the next, so a fixed date replaces it before the grab.
            antet->FTmpTable->FieldByName("DATAREC")->SetAsDateTime(EncodeDate(2024, 1, 15));
            antet->FTmpTable->Post();
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&e), String(TESTS_FIXTURES) + "/CfgEditor.png", &why))
                << why.toStdString();
            h.Click(e.BIes);
        });
}

TEST_F(CfgTableEditDb, ASinglePredefinedValueIsTakenAtOnceAndTheNullDateMeansToday)
{
    // The rows hang on fields 790101 and 790102, that is NRAUTO and DATAREC, with one value each.
    // With a single value there is nothing to choose, so no list is expected to open.
    Exec("INSERT INTO cfgtables2 (codcfgtables2, codcfgtable1, valoare) VALUES (790101, 790101, 'B-00-AAA'), "
         "(790102, 790102, '00.00.0000')");
    Editor();
    Show(
        [&](TECfgEditor &e)
        {
            // Finds a panel row by its field name in upper case, or returns null, which the
            // assertion below checks before the rows are used.
            auto row = [&](const String &camp) -> TCfgCtrlRow *
            {
                for (int i = 0; i < e.MasterObjList->Count(); ++i)
                    if (static_cast<TCfgCtrlRow *>(e.MasterObjList->Objects(i))->Camp.toUpper() == camp)
                        return static_cast<TCfgCtrlRow *>(e.MasterObjList->Objects(i));
                return nullptr;
            };
            TCfgCtrlRow *nr = row("NRAUTO"), *data = row("DATAREC");
            ASSERT_TRUE(nr && nr->Buton && data && data->Buton);
            // OBS has no predefined value, so its row gets no button.
            EXPECT_FALSE(row("OBS")->Buton);
            // browsing: the button does nothing
            e.PredefPanelClick(nr);
            EXPECT_TRUE(antet->FTmpTable->FieldByName("NRAUTO")->IsNull());
            h.Click(e.BEdit);
            e.PredefPanelClick(nr);
            EXPECT_EQ(antet->FTmpTable->FieldByName("NRAUTO")->AsString(), "B-00-AAA");
            antet->FTmpTable->Edit();
            // The new row already has today's date, so the field is moved back 30 days first.
            // Otherwise the check would pass even if the click did nothing.
            antet->FTmpTable->FieldByName("DATAREC")->SetAsDateTime(Date() - 30);
            antet->FTmpTable->Post();
            e.PredefPanelClick(data);
            EXPECT_EQ(std::floor(double(antet->FTmpTable->FieldByName("DATAREC")->AsDateTime())), double(Date()));
            h.Click(e.BCancel);
            h.Click(e.BIes);
        });
}

TEST_F(CfgTableEditDb, ATemplateKeepsTheValuesButNeverTheKeysAndTakesOnlyAPlainName)
{
    for (const char *n : {"Sablon_1", "ab cd"})
        EXPECT_TRUE(TECfgEditor::NumeSablonValid(n)) << n;
    // Blank names, dot names and names with a slash, backslash or colon are refused, since the
    // name becomes a folder under the user's template folder.
    for (const char *n : {"", " ", ".", "..", "../x", "a/b", "a\\b", "c:x"})
        EXPECT_FALSE(TECfgEditor::NumeSablonValid(n)) << n;
    Editor();
    // The tag selects the entry of QlvMachete whose prefix goes into the default template name
    // used further down.
    editor->SetTag(1);
    Show(
        [&](TECfgEditor &e)
        {
            h.Click(e.BEdit);
            ASSERT_TRUE(randuri->FTmpTable->Locate("CODINTR1", 79011));
            randuri->FTmpTable->Edit();
            randuri->FTmpTable->FieldByName("LOT")->SetAsString("L-sablon");
            randuri->FTmpTable->Post();
            antet->FTmpTable->Edit();
            antet->FTmpTable->FieldByName("NRAUTO")->SetAsString("SAB-1");
            antet->FTmpTable->Post();
            // Queues the answer to the name dialog, so it has to be called before SalvareSablon.
            // The name is captured by value because the answer runs after this helper has
            // returned.
            auto nume = [&](const String &n)
            {
                h.ExpectModal(
                    [&, n](TCustomForm &f)
                    {
                        h.SetText(h.Find<TEdit>(&f, "MsgEdit"), n);
                        h.Click(h.Find<TButton>(&f, "BtnOK"));
                    });
            };
            // a name that leads out of the user's folder is refused and nothing is written
            nume("../afara");
            Mesaj refuz;
            ExpectMessage(refuz);
            e.SalvareSablon();
            EXPECT_TRUE(Shown(refuz.text).startsWith("Numele SABLON")) << refuz.text.toStdString();
            EXPECT_FALSE(DirectoryExists(e.FolderSabloane() + "../afara"));
            // an empty name: the default one
            nume("");
            Mesaj s1, s2;
            ExpectMessage(s1);
            ExpectMessage(s2);
            e.SalvareSablon();
            EXPECT_EQ(Shown(s1.text).trimmed().toStdString(), "Salvare OK.");
            // The default name is cut to 10 characters. "Sablon_" takes 7 of them, so at most 3
            // characters of the prefix remain.
            const String implicit = ("Sablon_" + QlvMachete[1].Prefix.trimmed()).left(10);
            EXPECT_TRUE(FileExists(e.FolderSabloane() + implicit + "/INTRARIF1.fds"));
            // Cancelling throws away the values just typed, so whatever appears after the import
            // can only come from the template.
            h.Click(e.BCancel);
            EXPECT_TRUE(antet->FTmpTable->FieldByName("NRAUTO")->IsNull());
            const int64_t cheie = antet->FTmpTable->Fields(0)->AsLargeInt();
            h.Click(e.BEdit);
            Mesaj m1, m2;
            ExpectMessage(m1);
            ExpectMessage(m2);
            e.ImportSablon();
            EXPECT_EQ(Shown(m1.text).trimmed().toStdString(), "Restaurare OK.");
            EXPECT_EQ(antet->FTmpTable->FieldByName("NRAUTO")->AsString(), "SAB-1");
            // The first field is the record's own key and the second its link to the invoice. Both
            // must stay those of the current record, or the import would point the row at the
            // record from which the template was made.
            EXPECT_EQ(antet->FTmpTable->Fields(0)->AsLargeInt(), cheie);
            EXPECT_EQ(antet->FTmpTable->Fields(1)->AsLargeInt(), 7901);
            EXPECT_TRUE(randuri->FTmpTable->Locate("LOT", "L-sablon"));
            EXPECT_GT(randuri->FTmpTable->Fields(0)->AsLargeInt(), 0);
            h.Click(e.BCancel);
            h.Click(e.BIes);
        });
}

TEST_F(CfgTableEditDb, AHiddenFieldLeavesThePanelForThatUserOnly)
{
    Editor();
    // The setting is stored for the current user and written before the editor is shown. Of the
    // three header fields two are left in the panel.
    WriteDefaultValue(antet->SectiuneVizibilitate(), "OBS", "NU", "Defaults.Ini");
    EXPECT_FALSE(antet->ColIsVisible("OBS"));
    EXPECT_TRUE(antet->ColIsVisible("NRAUTO"));
    Show(
        [&](TECfgEditor &e)
        {
            EXPECT_EQ(e.MasterObjList->Count(), 2);
            h.Click(e.BIes);
        });
    // Switching the user makes the same object answer differently, so visibility is looked up for
    // the user of the moment. The user is put back to 1 afterwards.
    a->VS.g_UserID = 2;
    EXPECT_TRUE(antet->ColIsVisible("OBS"));
    a->VS.g_UserID = 1;
}

// Lookup sources are created once per kind and then reused, and kinds 0, 11 and 999 give null
// instead of failing.
TEST_F(CfgTableEditDb, KindTwoLookupsShareOneSourceAndGridColumnsFindTheirDefinitions)
{
    TDesignDBDataConnections dc;
    TQlvDBDataConnection *p = dc.DataConnection(2);
    ASSERT_TRUE(p);
    EXPECT_EQ(dc.DataConnection(2), p);
    EXPECT_EQ(p->Name(), "DcPart");
    EXPECT_TRUE(p->DataSet());
    TQlvDBDataConnection *flota = dc.DataConnection(6);
    ASSERT_TRUE(flota);
    EXPECT_EQ(flota->Name(), "DcParcAuto");
    EXPECT_TRUE(flota->DataSet()) << "the fleet's vehicles";
    EXPECT_FALSE(dc.DataConnection(0));
    EXPECT_FALSE(dc.DataConnection(11));
    EXPECT_FALSE(dc.DataConnection(999));

    Defineste(7903, "NARTOBJEXT", "CODOBIECT", {{"NUMAR", "N", 0, 0}});
    Exec("INSERT INTO cfgtables2 (codcfgtables2, codcfgtable1, valoare) VALUES (790301, 790301, '123')");
    TQlvDBMemTable t(nullptr);
    // The grid column is matched to its definition through the name of the dataset: TMP_NARTOBJEXT
    // has to lead to the table NARTOBJEXT, and from there to the field NUMAR.
    t.SetName("TMP_NARTOBJEXT");
    t.FieldDefs().Add("CODNARTOBJEXT", ftInteger);
    t.FieldDefs().Add("CODOBIECT", ftInteger);
    t.FieldDefs().Add("NUMAR", ftFMTBcd);
    t.CreateDataSet();
    TDataSource ds(nullptr);
    ds.SetDataSet(&t);
    // Locals are destroyed in reverse order, so the grid goes before the data source and the
    // source before the table it points to.
    TQlvDBGrid g(nullptr);
    auto *c = static_cast<TQlvDBColumn *>(g.Columns()->Add());
    c->SetFieldName("NUMAR");
    TObject *col = c;
    dc.InitGridColumn(&ds, col);
    EXPECT_EQ(dc.TblName, "NARTOBJEXT");
    EXPECT_EQ(c->Title()->Caption(), "Cap NUMAR");
    // The one predefined value of field 790301 is enough to turn the column into a combo, with
    // that value in its list.
    EXPECT_EQ(c->QlvButtonStyle(), cbsComboOnly);
    ASSERT_EQ(c->PickList()->Count(), 1);
    EXPECT_EQ(c->PickList()->Strings(0), "123");

    // Three different numbers leave three kept items, and the reset has to drop all of them.
    for (int i = 1000; i < 1003; ++i)
        dc.GetDCCustom(i);
    EXPECT_EQ(dc.CustItems->Count(), 3);
    dc.ResetCFGTable();
    EXPECT_EQ(dc.CustItems->Count(), 0);
}

TEST_F(CfgTableEditDb, TheCostCentreOpensItsExtensionRecord)
{
    Exec("INSERT INTO centrecost (codcentru, simbol, denumire, inactiv) VALUES (7901, 'A79', 'Atelier 79', 0)");
    TQlvDBModule::AllocModule(CentreCostDB, &TCentreCostDB::Make, a);
    std::unique_ptr<TFrmCentreCost> f(new TFrmCentreCost(nullptr));
    // The card works on a temporary table, so the centre is copied there first and the dataset is
    // then reopened to pick up the row.
    Exec("CALL create_qlv_temp('tmp_centrecost')");
    Exec("INSERT INTO tmp_centrecost SELECT * FROM centrecost WHERE codcentru = 7901");
    CentreCostDB->CentreCost->Close();
    if (!CentreCostDB->CentreCost->Connection())
        CentreCostDB->CentreCost->SetConnection(a);
    CentreCostDB->CentreCost->Open();
    ASSERT_EQ(CentreCostDB->CentreCost->FieldByName("CODCENTRU")->AsInteger(), 7901);
    // without extension fields: no editor (the harness fails on any window shown)
    f->BInfoSup->OnClick(f->BInfoSup);

    // The definition is added between the two clicks, so the same button on the same open form
    // goes from showing nothing to opening the editor.
    Defineste(7904, "CENTREEXT", "CODCENTRU", {{"RESP", "A", 0, 0}});
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &e = dynamic_cast<TECfgEditor &>(form);
            EXPECT_EQ(e.PDoc->Caption(), "Centru cost Atelier 79");
            EXPECT_EQ(e.Tag(), 517);
            ASSERT_EQ(e.ListaObiecte.size(), 1u);
            TDataSet *t = e.ListaObiecte[0]->FTmpTable;
            h.Click(e.BEdit);
            t->Edit();
            t->FieldByName("RESP")->SetAsString("Ion");
            t->Post();
            h.Click(e.BSave);
            h.Click(e.BIes);
        });
    f->BInfoSup->OnClick(f->BInfoSup);
    EXPECT_EQ(Val("SELECT codcentru || ':' || resp FROM centreext"), "7901:Ion");
    f.reset();
    // The form is destroyed first because it uses the module. The module is then released until
    // the pointer becomes null, as a single release may not be the last one needed.
    while (CentreCostDB)
        TQlvDBModule::ReleaseModule(CentreCostDB);
}

TEST_F(CfgTableEditDb, TheBankAccountOpensItsExtensionRecord)
{
    Exec("INSERT INTO nbankcont (codbankcont, nrcont, den_cont) VALUES (7902, 'RO79', 'Cont 79')");
    TQlvDBModule::AllocModule(DBNBankCont, &TDBNBankCont::Make, a);
    std::unique_ptr<TFrmBankCont> f(new TFrmBankCont(nullptr));
    Exec("CALL create_qlv_temp('tmp_nbankcont')");
    // The columns are named on both sides here, so the copy does not depend on the two tables
    // having the same layout.
    Exec("INSERT INTO tmp_nbankcont (codbankcont, nrcont, den_cont) SELECT codbankcont, nrcont, den_cont FROM "
         "nbankcont WHERE codbankcont = 7902");
    DBNBankCont->NBankCont->Close();
    if (!DBNBankCont->NBankCont->Connection())
        DBNBankCont->NBankCont->SetConnection(a);
    DBNBankCont->NBankCont->Open();
    ASSERT_EQ(DBNBankCont->NBankCont->FieldByName("CODBANKCONT")->AsInteger(), 7902);
    // Defined before the only click, so unlike the cost centre test this one covers just the
    // configured case.
    Defineste(7905, "BANKCONTEXT", "CODBANKCONT", {{"IBANVECHI", "A", 0, 0}});
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &e = dynamic_cast<TECfgEditor &>(form);
            EXPECT_EQ(e.PDoc->Caption(), "Extensie : Cont 79");
            EXPECT_EQ(e.Tag(), 519);
            ASSERT_EQ(e.ListaObiecte.size(), 1u);
            TDataSet *t = e.ListaObiecte[0]->FTmpTable;
            h.Click(e.BEdit);
            t->Edit();
            t->FieldByName("IBANVECHI")->SetAsString("RO01");
            t->Post();
            h.Click(e.BSave);
            h.Click(e.BIes);
        });
    f->BExtIes->OnClick(f->BExtIes);
    EXPECT_EQ(Val("SELECT codbankcont || ':' || ibanvechi FROM bankcontext"), "7902:RO01");
    f.reset();
    while (DBNBankCont)
        TQlvDBModule::ReleaseModule(DBNBankCont);
}

// A card's button over its record's extension: without a structure the error alone, then the editor (heading,
// document type) whose edited row reaches the extension table.
struct ExtensieFisa
{
    // Cheie names the key both in the card's table and in the extension table. Eroare is matched
    // as a part of the message and not as the whole text.
    String Tabela, Cheie, Camp, Valoare, Titlu, Eroare;
    // Tip is the tag expected on the editor, while Definitie is the code under which the structure
    // is defined. They are independent numbers, for example 506 and 7907.
    int32_t Tip;
    int Definitie;
};

// It stands outside the fixture, so the fixture's helpers are passed in as functions. The card's
// record must already be in the temporary table when this is called.
void VerificaExtensie(const ExtensieFisa &c, TQlvDBMasterTable *Fisa, TQlvGlassButton *Buton, int64_t Cod,
                      platform::testing::Harness &h, const std::function<void(const String &)> &Exec,
                      const std::function<String(const String &)> &Val,
                      const std::function<void(int, const String &, const String &, const String &)> &Defineste)
{
    Fisa->Close();
    Fisa->Open();
    ASSERT_EQ(Fisa->FieldByName(c.Cheie)->AsLargeInt(), Cod);
    std::vector<String> shown;
    const auto oldHook = qlvdata::Hooks().ShowMessage;
    // Messages are collected here instead of going through the usual handler. The replacement
    // refers to the local list, so the old handler is put back after the second click, before the
    // list goes away.
    qlvdata::Hooks().ShowMessage = [&](const String &m, const String &, qlvdata::TMsgDlgKind)
    {
        shown.push_back(m);
        return 1;
    };
    Buton->OnClick(Buton);
    // One message and no window: no modal answer has been queued yet, so opening the editor here
    // would fail the test.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].contains(c.Eroare)) << shown[0].toStdString();

    Defineste(c.Definitie, c.Tabela, c.Cheie, c.Camp);
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &e = dynamic_cast<TECfgEditor &>(form);
            EXPECT_EQ(e.PDoc->Caption(), c.Titlu);
            EXPECT_EQ(e.Tag(), c.Tip);
            ASSERT_EQ(e.ListaObiecte.size(), 1u);
            TDataSet *x = e.ListaObiecte[0]->FTmpTable;
            h.Click(e.BEdit);
            x->Edit();
            x->FieldByName(c.Camp)->SetAsString(c.Valoare);
            x->Post();
            h.Click(e.BSave);
            h.Click(e.BIes);
        });
    Buton->OnClick(Buton);
    qlvdata::Hooks().ShowMessage = oldHook;
    // Still the one message from the first click, so neither opening the editor nor saving raised
    // another.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(Val("SELECT " + c.Cheie + " || ':' || " + c.Camp + " FROM " + c.Tabela), IntToStr(Cod) + ":" + c.Valoare);
}

TEST_F(CfgTableEditDb, TheManagementUnitAndAPersonOpenTheirExtensionRecords)
{
    auto exec = [this](const String &s) { Exec(s); };
    auto val = [this](const String &s) { return Val(s); };
    // The temporary byte array behind the field name lives until the whole call to Defineste has
    // finished, long enough for the name to be used there.
    auto defineste = [this](int Cod, const String &Tabela, const String &Cheie, const String &Camp)
    { Defineste(Cod, Tabela, Cheie, {{Camp.toLatin1().constData(), "A", 0, 0}}); };
    {
        Exec("INSERT INTO ngest (codgest, simbol, den_gest) VALUES (7903, 'G79', 'Depozit 79')");
        TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, a);
        std::unique_ptr<TFrmGest> f(new TFrmGest(nullptr));
        Exec("CALL create_qlv_temp('tmp_ngest')");
        // Copying with a star matches columns by position, so the temporary table must have the
        // same column order as ngest.
        Exec("INSERT INTO tmp_ngest SELECT * FROM ngest WHERE codgest = 7903");
        if (!DBGest->GestTable->Connection())
            DBGest->GestTable->SetConnection(a);
        VerificaExtensie(
                         {"NGESTEXT", "CODGEST", "SUPRAFATA", "120 mp", "Depozit 79",
                          "Nu ai definit structura tabelelor configurabile pentru acest tip de document", 506, 7907},
                         DBGest->GestTable, f->BInfoSup, 7903, h, exec, val, defineste);
        f.reset();
        while (DBGest)
            TQlvDBModule::ReleaseModule(DBGest);
    }
    {
        Exec("INSERT INTO npers (codpers, nume, prenume, marca, activ) VALUES (7904, 'Popa', 'Ana', 7904, 1)");
        TQlvDBModule::AllocModule(DBPers, &TDBPers::Make, a);
        std::unique_ptr<TFrmPers> f(new TFrmPers(nullptr));
        Exec("CALL create_qlv_temp('tmp_npers')");
        Exec("INSERT INTO tmp_npers SELECT * FROM npers WHERE codpers = 7904");
        if (!DBPers->PersTable->Connection())
            DBPers->PersTable->SetConnection(a);
        VerificaExtensie(
                         {"NPERSEXT", "CODPERS", "MASINA", "B-79-ANA", "Popa Ana",
                          "Nu ai definit fisiere cu structuri variabile pentru nomenclatorul de personal", 502, 7908},
                         DBPers->PersTable, f->BInfoSup, 7904, h, exec, val, defineste);
        f.reset();
        while (DBPers)
            TQlvDBModule::ReleaseModule(DBPers);
    }
}

// Records the order of events inside a save by making each server step write a row into a log
// table.
TEST_F(CfgTableEditDb, AnOrderExtensionTellsTheServerTheMonthCheckThenTheNotificationThenTheRowsInOneCommit)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (7901, 18)");
    Defineste(7906, "COMANDC", "CODCOMANDA", {{"TERMEN", "A", 0, 0}});
    // The serial id keeps the order in which the steps ran. The grant is needed because the table
    // is created by the superuser but written while the ordinary user saves.
    Superuser("CREATE TABLE demo.log79 (id serial, ce text); GRANT ALL ON demo.log79, demo.log79_id_seq TO qlv_users");
    // Both server functions are replaced by versions that only log their arguments, so the
    // expected text shows what the editor passed as well as when.
    Superuser("CREATE OR REPLACE FUNCTION demo.pkg_cfgtables_checkmon(pcoloana varchar, pcod numeric, plink numeric) "
              "RETURNS void LANGUAGE sql AS $$ INSERT INTO demo.log79 (ce) VALUES ('checkmon ' || pcoloana || ' ' || "
              "plink) $$");
    Superuser("CREATE OR REPLACE FUNCTION demo.notifymodif(ptip numeric, pcod numeric, ptabela varchar) RETURNS void "
              "LANGUAGE sql AS $$ INSERT INTO demo.log79 (ce) VALUES ('notify ' || ptip || ' ' || pcod || ' ' || "
              "ptabela) $$");
    // The trigger can be created only after Defineste has set up COMANDC. It logs the moment the
    // extension row itself is inserted.
    Superuser("CREATE FUNCTION demo.rand79() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN INSERT INTO demo.log79 (ce) "
              "VALUES ('row ' || NEW.termen); RETURN NEW; END $$; CREATE TRIGGER rand79 AFTER INSERT ON demo.comandc "
              "FOR EACH ROW EXECUTE FUNCTION demo.rand79()");
    auto cmd = Cursor("SELECT * FROM comanda WHERE codcomanda = 7901");
    editor = new TECfgEditor(nullptr);
    ECfgEditor = editor;
    auto *o = new TCFGObj("COMANDC", cmd.get(), "SELECT * FROM <OWNER>.COMANDC WHERE CODCOMANDA = 7901");
    o->ForceMasterTableType = true;
    editor->AddObject(o);
    // A second session sees only committed data, so reading the log through it proves that the
    // save was committed and not merely sent.
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    Show(
        [&](TECfgEditor &e)
        {
            h.Click(e.BEdit);
            o->FTmpTable->Edit();
            o->FTmpTable->FieldByName("TERMEN")->SetAsString("30 zile");
            o->FTmpTable->Post();
            h.Click(e.BSave);
            h.Click(e.BIes);
        });
    // The check gets the extension's key column and the order number, the notification gets the
    // order number and the master table COMANDA, and only then is the row written.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(ce, '|' ORDER BY id) FROM log79").toStdString(),
              "checkmon codcomandc 7901|notify 1 7901 COMANDA|row 30 zile");
    EXPECT_EQ(Scalar(b, "SELECT codcomanda || ':' || termen FROM comandc"), "7901:30 zile");
    // the editor goes before the order cursor its object reads
    delete editor;
    editor = nullptr;
}

// Runs on a memory table alone, so it needs neither the fixture nor the database.
TEST(SincExtDS, MovesToTheLineRowAndAddsOneOnlyWhileEditing)
{
    TMemTable t;
    t.FieldDefs().Add("COD", ftInteger);
    t.FieldDefs().Add("CODLINIE", ftInteger);
    t.CreateDataSet();
    t.AppendRecord({Variant(1), Variant(11)});
    t.AppendRecord({Variant(2), Variant(12)});
    TDataSource ds(nullptr);
    SincExtDS(true, &ds, 12); // no dataset: nothing
    ds.SetDataSet(&t);
    // A line key of 0 adds no row, even while editing.
    SincExtDS(true, &ds, 0);
    EXPECT_EQ(t.RecordCount(), 2);
    // The cursor stands on the second row after the appends, so finding COD 1 shows a real move.
    SincExtDS(false, &ds, 11);
    EXPECT_EQ(t.FieldByName("COD")->AsInteger(), 1);
    SincExtDS(false, &ds, 13);
    EXPECT_EQ(t.RecordCount(), 2);
    SincExtDS(true, &ds, 13);
    EXPECT_EQ(t.State(), dsInsert);
    t.Cancel();
}

TEST_F(CfgTableEditDb, AUserDefinedTypeIsLoadedForTheFirmWithItsFormulaFields)
{
    namespace n = ncustomform;
    const int64_t firma = Val("SELECT codfirma FROM qlvadmin.firma WHERE upper(skemafirma) = 'DEMO'").toLongLong();
    a->VS.g_FirmaCurenta = firma;
    // The second detail table is left out, which is why the joined names below have an empty place
    // between two slashes.
    Superuser(QString("INSERT INTO qlvadmin.maketeproprii (iddocument, codmaketeproprii, caption, tblmaster, codfirma, "
                      "tbldetail1, tblmaster1, tbldetail3, tblmaster3, isdocument, cucarnet, denumire, idlista) VALUES "
                      "(1079, 79, 'Fisa 79', 'INTRARIF', %1, 'INTRARIF1', 'INTRARIF', 'INTRARIFA', 'INTRARIF1', 2, 2, "
                      "'Fisa', 7)")
                  .arg(firma));
    // The formula is written in mixed case with spaces on purpose. It has to come back as
    // [INTRARIF1.GREUTATE]*2, in upper case and without them.
    Exec("UPDATE cfgtables1 SET tipfiltruafis = 1, filtruafis = '[INTRARIF1.greutate] * 2' WHERE codcfgtable1 = "
         "790103");
    Exec("UPDATE cfgtables1 SET tipfiltruafis = 1, filtruafis = '[INTRARIF1.GREUTATE]' WHERE codcfgtable1 = 790201");
    EXPECT_EQ(InitCustomVariables(1079), 1);
    EXPECT_EQ(n::Qlv_CodDoc, 79);
    EXPECT_EQ(n::Qlv_Caption, "Fisa 79");
    EXPECT_EQ(n::Qlv_MasterTbl + "/" + n::Qlv_DetailTbl1 + ">" + n::Qlv_MasterTbl1 + "/" + n::Qlv_DetailTbl2 + "/" +
                  n::Qlv_DetailTbl3 + ">" + n::Qlv_MasterTbl3,
              "INTRARIF/INTRARIF1>INTRARIF//INTRARIFA>INTRARIF1");
    // Packs three one-digit settings into one comparison: 2 * 100 + 2 * 10 + 7 = 227.
    EXPECT_EQ(n::Qlv_IsDocument * 100 + n::Qlv_CuCarnet * 10 + n::Qlv_IDLista, 227);
    EXPECT_EQ(Val("SELECT current_setting('PKG_CUSTOMFORM.CODCUSTOM')"), "79");
    const std::vector<TFormulaCamp> f = CitesteFormuleCustom(1079);
    ASSERT_EQ(f.size(), 2u);
    // LOT comes before OBS although its field key 790201 is the higher one, so the list does not
    // follow the keys of the fields.
    EXPECT_EQ(f[0].Camp + " " + f[0].Expresie + " " + IntToStr(f[0].X), "INTRARIF1.LOT [INTRARIF1.GREUTATE] 2");
    EXPECT_EQ(f[1].Camp + " " + f[1].Expresie + " " + IntToStr(f[1].X), "INTRARIF.OBS [INTRARIF1.GREUTATE]*2 3");
    // another firm's template is not this firm's
    a->VS.g_FirmaCurenta = firma + 1;
    // A template that is not found gives 0 and also empties the names left by the earlier call, so
    // a caller cannot go on with the previous document's tables.
    EXPECT_EQ(InitCustomVariables(1079), 0);
    EXPECT_TRUE(n::Qlv_MasterTbl.isEmpty());
    a->VS.g_FirmaCurenta = firma;
}
} // namespace
