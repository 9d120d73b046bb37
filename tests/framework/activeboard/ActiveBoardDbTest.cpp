// The board kept on the server: read before the file, written for the user's group and module in one go.
#include "framework/activeboard/QlvGraphTools.h"

#include "framework/data/QlvDBTables.h"
#include "tests/framework/activeboard/BoardFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"

#include <QFile>

FORMS_TEST_ENVIRONMENT;

namespace
{

// Runs the board against a real server connection. The connection, user, group and module are
// globals, so SetUp fills them in before it builds the window and the board.
class BoardDbTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        QLVDB_UserGrup =
            Scalar(conn, "SELECT codgruputilizator FROM qlvadmin.utilizator WHERE codutilizator = 1").toLongLong();
        // Kept because the module number is a global shared with other tests; TearDown puts it
        // back.
        oldModule = Qlv_ModuleID;
        Qlv_ModuleID = 2; // the lists window (1) of the second module: 1 + 8 x 2
        ModuleID = 1;
        InitQlvImageSource();
        ResetMainWndLayout();
        // A remembered file name or a board left by an earlier test would otherwise change what
        // this one loads.
        QFile::remove(ProgramFolder() + "Design.ini");
        QFile::remove(ProgramFolder() + "Quelvar_QlvListe.ABO");
        w = std::make_unique<TListeWnd>(nullptr);
        w->Show();
        board = std::make_unique<TABO_Obj>(w.get(), nullptr, false, false);
    }
    void TearDown() override
    {
        // The board was built on the window, so it goes first.
        board.reset();
        w.reset();
        Qlv_ModuleID = oldModule;
        QLVDB_UserCode = QLVDB_UserGrup = 0;
        DataFixture::TearDown();
    }
    void ServerRow(int64_t grup, int modul, int idx, int left, const char *text)
    {
        // The column name left is quoted because LEFT is a reserved word in SQL. The text goes in
        // as it stands, so it must hold no single quote.
        conn->ExecSQL(
            QString("INSERT INTO qlvadmin.activeboard (codgrup, modul, indexlocal, text, \"left\", top, width, "
                    "height, fontname, fontsize, color, shape, is3d) VALUES (%1, %2, %3, '%4', %5, 10, 100, 50, "
                    "'Tahoma', 9, 255, 1, 1)")
                .arg(grup)
                .arg(modul)
                .arg(idx)
                .arg(text)
                .arg(left));
    }
    // Puts an object straight into the collection with the index the caller gives, so a test can
    // also create duplicates.
    TQlvGraph *Add(int l, int idx)
    {
        auto *g = new TQlvGraph(w.get());
        g->SetParent(w.get());
        g->SetABOObj(board.get());
        g->SetBounds(l, 10, 100, 50);
        g->IndexLocal = idx;
        g->SetText("O" + IntToStr(idx));
        board->IconsColl.push_back(g);
        return g;
    }
    // Returns the stored rows as one string of index:left:text, in index order, such as "1:10:O1
    // 2:200:O2". COALESCE keeps a row without text, since joining a null gives null and string_agg
    // skips nulls.
    String Rows(int64_t grup, int modul)
    {
        return Scalar(conn, QString("SELECT string_agg(indexlocal || ':' || \"left\" || ':' || COALESCE(text, ''), ' ' "
                                    "ORDER BY indexlocal) FROM qlvadmin.activeboard WHERE codgrup = %1 AND modul = %2")
                                .arg(grup)
                                .arg(modul));
    }

    TQlvSQLConnection *conn = nullptr;
    int oldModule = 0;
    platform::testing::Harness h;
    std::unique_ptr<TListeWnd> w;
    std::unique_ptr<TABO_Obj> board;
};

TEST_F(BoardDbTest, TheServerBoardOfTheGroupAndModuleIsReadBeforeTheFile)
{
    EXPECT_EQ(board->ModuleNumber(), 17);
    ServerRow(QLVDB_UserGrup, 17, 2, 300, "Server2");
    // Inserted after row 2 but expected first, so the load must sort by index.
    ServerRow(QLVDB_UserGrup, 17, 1, 40, "Server1");
    // This row and the next match only the group or only the module; neither may appear on the
    // board.
    ServerRow(QLVDB_UserGrup, 1, 1, 500, "AltModul");
    ServerRow(QLVDB_UserGrup + 1, 17, 1, 600, "AltGrup");
    Add(70, 1);
    // Left 70 exists only in the file, which tells a board read from there from one read from the
    // server.
    board->SaveIcons(aboLocal, board->CfgName(), true);
    board->LoadIcons(aboOracle, board->CfgName(), true);
    ASSERT_EQ(board->IconsColl.size(), 2u);
    EXPECT_EQ(board->IconsColl[0]->Text(), "Server1");
    EXPECT_EQ(board->IconsColl[1]->Left(), 300);
    EXPECT_EQ(board->IconsColl[1]->EnabledColor(), TColor(255));
    EXPECT_TRUE(board->IconsColl[1]->is3D);
    // no rows on the server: the file
    conn->ExecSQL("DELETE FROM qlvadmin.activeboard WHERE modul = 17");
    board->LoadIcons(aboOracle, board->CfgName(), true);
    ASSERT_EQ(board->IconsColl.size(), 1u);
    EXPECT_EQ(board->IconsColl[0]->Left(), 70);
}

TEST_F(BoardDbTest, SavingReplacesTheGroupsRowsOfTheModuleOnly)
{
    // Index 9 is not among the new objects, so the row goes only if the save deletes old rows and
    // does not merely overwrite equal indexes.
    ServerRow(QLVDB_UserGrup, 17, 9, 1, "Vechi");
    ServerRow(QLVDB_UserGrup, 1, 1, 500, "AltModul");
    Add(10, 1);
    Add(200, 2);
    board->Changes = 3;
    board->SaveIcons(aboOracle, board->CfgName(), true);
    EXPECT_EQ(Rows(QLVDB_UserGrup, 17), "1:10:O1 2:200:O2");
    EXPECT_EQ(Rows(QLVDB_UserGrup, 1), "1:500:AltModul");
    EXPECT_EQ(board->Changes, 0);
    // A server save writes the file too, so the fallback used when the server has no rows is
    // there.
    EXPECT_TRUE(FileExists(board->CfgName()));
}

TEST_F(BoardDbTest, ARowTheServerRefusesLeavesTheServerBoardAndTheChangeCountAsTheyWere)
{
    ServerRow(QLVDB_UserGrup, 17, 9, 1, "Vechi");
    // two objects of one local index: the second row breaks the table's key
    Add(10, 1);
    Add(200, 1);
    board->Changes = 3;
    EXPECT_THROW(board->SaveIcons(aboOracle, board->CfgName(), true), Exception);
    // Neither the removal of the old row nor the insert of the first object may remain: the
    // replacement succeeds or fails as a whole.
    EXPECT_EQ(Rows(QLVDB_UserGrup, 17), "9:1:Vechi");
    EXPECT_EQ(board->Changes, 3);
}

} // namespace
