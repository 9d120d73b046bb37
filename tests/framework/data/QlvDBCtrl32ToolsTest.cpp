/*
 * Checks server helpers for sequences, free codes, settings files, the printout document id and
 * single-value lookups, then the converter that turns a table file into a loaded TMemTable. The
 * server tests share one open connection, also published as the global main connection. Several of
 * them follow how failure is reported, since some helpers answer 0 or false and others throw. The
 * converter test needs no database: it runs a small script from a temporary program folder and
 * reads back the arguments it received.
 */
#include "framework/data/QlvDBCtrl32Tools.h"

#include "DataFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
class ServerToolsTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        c_ = NewConnection();
        c_->Open();
        // GET_SEQ_NextVal is also called with a null connection and must then still reach the same
        // database.
        Qlv32_MainSQLConnection = c_;
    }
    TQlvSQLConnection *c_ = nullptr;
};

TEST_F(ServerToolsTest, SequenceValuesAndTheirFailure)
{
    const int64_t a = GET_SEQ_NextVal(c_, "SEQ_JOBUNIC", "DEMO");
    EXPECT_GT(a, 0);
    // Exactly a + 1, because both calls draw from one sequence and nothing draws in between.
    EXPECT_EQ(GET_SEQ_NextVal(nullptr, "SEQ_JOBUNIC", "DEMO"), a + 1);
    // An unknown sequence is reported as 0, not as an exception, so callers have to test for 0.
    EXPECT_EQ(GET_SEQ_NextVal(c_, "SEQ_NU_EXISTA", "DEMO"), 0);
    EXPECT_EQ(GET_SEQ_NextVal(c_, "X; DROP TABLE T", "DEMO"), 0);
}

TEST_F(ServerToolsTest, CodeProviderHandsOutFreeCodesThenTheSequenceButNeverZero)
{
    TMemTable free(nullptr);
    free.FieldDefs().Add("Cod", ftLargeint);
    free.CreateDataSet();
    free.Open();
    for (int c : {7, 9})
    {
        free.Append();
        free.FieldByName("Cod")->SetAsLargeInt(c);
        free.Post();
    }
    TCodeProvider p(&free, c_, "SEQ_JOBUNIC", "DEMO");
    // The constructor takes the codes over and empties the table it was given; 7 and 9 are then
    // served from the provider itself.
    EXPECT_TRUE(free.IsEmpty());
    EXPECT_EQ(p.NextVal(), 7);
    EXPECT_EQ(p.NextVal(), 9);
    const int64_t s = p.NextVal();
    EXPECT_GT(s, 0);
    // Once the free codes are used up, each further call draws from the sequence.
    EXPECT_EQ(p.NextVal(), s + 1);

    TCodeProvider broken(nullptr, c_, "SEQ_NU_EXISTA", "DEMO");
    // The sequence helper would answer 0 here; the provider throws instead, so 0 is never used as
    // a code.
    EXPECT_THROW(broken.NextVal(), EDatabaseError);
}

TEST_F(ServerToolsTest, ConfigurationFileIsStoredAndLinkedToTheUser)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const String folder = dir.path() + "/";
    QlvSettingsFolder = [folder] { return folder; };
    c_->VS.g_UserID = 1;
    // A file that does not exist gives false, and the table still holds its single row afterwards.
    EXPECT_FALSE(SetCfgFilesToServer("Lipsa.ini", 0, -1, c_));
    const int before = Scalar(c_, "SELECT count(*) FROM qlvadmin.quelvarcfg").toInt();
    EXPECT_EQ(before, 1);

    // The literal has 21 characters, so a length of 22 also takes its closing zero byte; control
    // bytes and a zero must survive storage.
    const QByteArray bytes("[Grid]\r\nWidth=120\r\n\x01\x02", 22);
    WriteFileBytes(folder + "FrmArt.ini", bytes);
    // While the auxiliary connection is marked as in use, the save is refused instead of waiting.
    Qlv32_AuxSQLConnection_In_USE = true;
    EXPECT_FALSE(SetCfgFilesToServer("FrmArt.ini", 0, -1, c_));
    Qlv32_AuxSQLConnection_In_USE = false;

    ASSERT_TRUE(SetCfgFilesToServer("FrmArt.ini", 0, -1, c_));
    // A successful save must leave the mark cleared, or the next save would be refused.
    EXPECT_FALSE(Qlv32_AuxSQLConnection_In_USE);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c_);
    // The join returns a row only if both the file and the user's link to it were written.
    q.SetSQLText("SELECT c.codcfg, c.modul, c.tip, c.fname, c.doc, u.coduser FROM qlvadmin.quelvarcfg c "
                 "JOIN qlvadmin.utilizator_cfg u ON u.codcfg = c.codcfg WHERE c.fname = 'FrmArt.ini'");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_GT(q.FieldByName("codcfg")->AsLargeInt(), 100);
    EXPECT_EQ(q.FieldByName("modul")->AsInteger(), -1);
    EXPECT_EQ(q.FieldByName("tip")->AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("doc")->AsBytes(), bytes);
    EXPECT_EQ(q.FieldByName("coduser")->AsInteger(), 1);
    q.Close();

    // a second save adds a new file and moves the user's link to it
    ASSERT_TRUE(SetCfgFilesToServer(folder + "FrmArt.ini", 2, -1, c_));
    EXPECT_EQ(Scalar(c_, "SELECT count(*) FROM qlvadmin.quelvarcfg WHERE fname = 'FrmArt.ini'"), "2");
    // The highest codcfg is the newest file, so a count of 1 shows that the link points to it.
    EXPECT_EQ(Scalar(c_, "SELECT count(*) FROM qlvadmin.utilizator_cfg WHERE coduser = 1 AND codcfg = "
                         "(SELECT max(codcfg) FROM qlvadmin.quelvarcfg)"),
              "1");
    QlvSettingsFolder = nullptr;
}

TEST_F(ServerToolsTest, PrintoutDocumentIdAndOneValueLookup)
{
    SetRecIdDocListare(41, c_);
    SetRecIdDocListare(42, c_);
    EXPECT_EQ(Scalar(c_, "SELECT current_setting('PKG_GLOBALS.RECID_DOC_LISTARE', true)"), "42");
    // Restoring goes back to the value before the last set: 41, then 42, then 41 again.
    RestoreOldRecIdDocListare(c_);
    EXPECT_EQ(Scalar(c_, "SELECT current_setting('PKG_GLOBALS.RECID_DOC_LISTARE', true)"), "41");

    EXPECT_EQ(GetCodByCod1(2, "NPERS", "LOGONNAME", "CODPERS"), 2);
    // No matching row gives 0, while a missing table throws, so the two can be told apart.
    EXPECT_EQ(GetCodByCod1(99, "NPERS", "LOGONNAME", "CODPERS"), 0);
    EXPECT_THROW(GetCodByCod1(1, "NU_EXISTA", "A", "B"), EDatabaseError);
}
} // namespace

namespace
{
// The converter gets folder, table file and filter as three arguments, never through a shell.
TEST(BDEToCDS, ConverterArgumentsAndTheLoadedResult)
{
    QTemporaryDir prog, data;
    const String oldFolder = ProgramFolder();
    platform::SetProgramFolder(prog.path() + "/");
    const String dir = data.path() + "/";
    {
        TMemTable src(nullptr);
        src.FieldDefs().Add("COD", ftInteger);
        src.CreateDataSet();
        src.Open();
        src.Append();
        src.FieldByName("COD")->SetAsInteger(5);
        src.Post();
        // Holds one row with COD 5, which the script copies into place as its result.
        src.SaveToFile(dir + "prepared.bin");
    }
    // A shell script in spite of its extension; it writes its second and third arguments to
    // args.txt in the folder given as the first.
    const String script = prog.path() + "/BDETOCDS.exe";
    WriteFileBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$2\" \"$3\" > \"$1/args.txt\"\n"
                           "cp \"$1/prepared.bin\" \"$1/ARTICOLE.cds\"\n");
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);

    TMemTable *t = nullptr;
    // The folder is left empty, so it has to be taken from the table file's path. The filter's
    // quotes and $HOME would be changed by a shell.
    ASSERT_TRUE(BDEToCDS(t, "", dir + "ARTICOLE.db", "COD > 1'; rm -rf \"$HOME\"; '"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->FieldByName("COD")->AsInteger(), 5);
    EXPECT_EQ(QString::fromUtf8(ReadFileBytes(dir + "args.txt")), "ARTICOLE.db\nCOD > 1'; rm -rf \"$HOME\"; '\n");
    // The loaded table belongs to the caller.
    delete t;

    TMemTable *none = nullptr;
    // The script only ever produces ARTICOLE.cds, so there is no result for this name.
    EXPECT_FALSE(BDEToCDS(none, dir, "LIPSA.DB", ""));
    delete none;
    platform::SetProgramFolder(data.path() + "/nothing/");
    TMemTable *noConverter = nullptr;
    EXPECT_FALSE(BDEToCDS(noConverter, dir, "ARTICOLE.DB", ""));
    EXPECT_EQ(noConverter, nullptr);
    platform::SetProgramFolder(oldFolder);
}
} // namespace
