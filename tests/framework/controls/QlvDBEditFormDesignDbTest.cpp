// The configuration files of an edit form chosen by the user and exported to the server's store, over the
// sandbox: the settings are written first, so the store gets what the user sees now.

#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvPersistent.h"
#include "framework/grids/QlvChoose.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <QFile>
#include <QTemporaryDir>

// Exports a form's two configuration files to the database and compares the stored bytes with
// those on disk. The fixture points the global data path at a temporary folder and the global
// connections at the sandbox. The test puts both files in place, shows the form, changes its
// colour, lets a scripted answer confirm the chooser, then reads the rows back by file name.
FORMS_TEST_ENVIRONMENT;

namespace
{
class TFrmExport : public TQlvDBEditForm
{
public:
    explicit TFrmExport(TComponent* AOwner) : TQlvDBEditForm(AOwner)
    {
        SetName("FrmExport");
        // Name and tag make up the key the test uses below: FrmExport with tag 2 gives
        // FrmExport_2.
        SetTag(2);
        SetBounds(40, 40, 420, 240);
    }
};

class EditFormExportTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InstallQlvFormsHooks(); // the settings folder, as at the program's start-up
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        Qlv32_MainSQLConnection = conn;
        Qlv32_AuxSQLConnection = conn;
    }
    void TearDown() override
    {
        Qlv32_AuxSQLConnection = nullptr;
        DataFixture::TearDown();
    }
    QByteArray Uploaded(const String& FName)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT doc FROM qlvadmin.quelvarcfg WHERE fname = :f");
        q.ParamByName("f").SetAsString(FName);
        q.Open();
        // No row, or more than one for the name, gives an empty array.
        return q.RecordCount() == 1 ? q.FieldByName("doc")->AsBytes() : QByteArray();
    }
    QTemporaryDir dir;
    TQlvSQLConnection* conn = nullptr;
    platform::testing::Harness h;
};

TEST_F(EditFormExportTest, ChosenFilesReachTheStoreWithTheSettingsJustWritten)
{
    const String design = "FrmExport_2_" + g_DenFirmaPresc(conn) + ".fds";
    {
        TMemTable* t = nullptr;
        TQlvDBEditForm::MakeTblDesign(t);
        // MakeTblDesign hands the new table back through t, and own deletes it when the block
        // ends.
        std::unique_ptr<TMemTable> own(t);
        t->SaveToFile(Qlv_ApplicationDataPath + design);
    }
    {
        TQlvXMLControlWriter w;
        w.SetFileName(Qlv_ApplicationDataPath + "FrmExport_2");
        w.WriteProperty("Form@FrmExport_2", "Color", "255");
        w.Flush();
    }
    auto* f = NewForm<TFrmExport>(nullptr);
    f->Show();
    EXPECT_EQ(f->DesignTblName, Qlv_ApplicationDataPath + design);
    // Set after the form is shown, so the file lacks this colour until the settings are written
    // again.
    f->SetColor(TColor(0x336699));
    // the program's chooser, every line confirmed as offered
    int offered = 0;
    h.ExpectModal([&](TCustomForm& m) {
        // A failed ASSERT leaves only the lambda, so offered stays 0 and the count check below
        // stops the test.
        ASSERT_EQ(&m, ChooseFrm);
        offered = ChooseFrm->Count();
        h.Click(ChooseFrm->BOK);
    });
    f->ExportConfig(f->ChooseConfig());
    ASSERT_EQ(offered, 2);

    const QByteArray settings = Uploaded("FrmExport_2");
    ASSERT_FALSE(settings.isEmpty());
    EXPECT_EQ(settings, ReadFileBytes(Qlv_ApplicationDataPath + "FrmExport_2"));
    TQlvXMLControlReader r;
    r.SetFileName(Qlv_ApplicationDataPath + "FrmExport_2");
    String color;
    r.ReadProperty("Form@FrmExport_2", "Color", color);
    // 0x336699 is 3368601 in decimal, not the 255 written at the start, so the export saved the
    // settings before sending them.
    EXPECT_EQ(color, IntToStr(0x336699));
    EXPECT_EQ(Uploaded(design), ReadFileBytes(Qlv_ApplicationDataPath + design));
    delete f;
}
} // namespace
