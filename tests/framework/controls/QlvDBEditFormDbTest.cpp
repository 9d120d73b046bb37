// A record edit form over a data module of the sandbox: opened by the view on a record, edited through the
// data-aware controls, posted and cancelled, with its settings and its design file kept for the next open.

#include "tests/framework/data/DataFixture.h"
#include "tests/framework/data/DocsModule.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvLabels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvPersistent.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QTemporaryDir>

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

TDocsModule *DocsModule = nullptr;
const TQlvDBModuleClass DocsClass = &TDocsModule::Make;

// The document's card: number and remark bound to the form's main source, and a value of its own kept in
// the settings beside the base entries.
class TFrmDocGen : public TQlvDBEditForm
{
public:
    explicit TFrmDocGen(TComponent *AOwner) : TQlvDBEditForm(AOwner)
    {
        SetName("FrmDocGen");
        SetBounds(40, 30, 460, 240);
        SetDynamicWidth(true);
        EdNrDoc = new TQlvDBActiveEdit(this);
        EdNrDoc->SetName("EdNrDoc");
        EdNrDoc->SetParent(this);
        EdNrDoc->SetBounds(20, 60, 150, 22);
        EdNrDoc->SetDataSource(MainSource());
        EdNrDoc->SetDataField("NRDOC");
        EdObs = new TQlvDBActiveEdit(this);
        EdObs->SetName("EdObs");
        EdObs->SetParent(this);
        EdObs->SetBounds(20, 100, 300, 22);
        EdObs->SetDataSource(MainSource());
        EdObs->SetDataField("OBS");
    }
    TQlvDBActiveEdit *EdNrDoc;
    TQlvDBActiveEdit *EdObs;
    int Split = 120;
    int ReadSplit = -1;

protected:
    void ReadChild() override { ReadSplit = Split = LoadInteger("PnlSplit_Width", Split); }
    void WriteChild() override { SaveInteger("PnlSplit_Width", Split, -1); }
};

class EditFormDbTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        TQlvDBModule::AllocModule(DocsModule, DocsClass, conn);
        view.reset(DocsModule->View->GetView(1));
        DocsModule->View->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmDocGen(o); });
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 800, 600);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        delete main;
        view.reset();
        while (DocsModule)
            TQlvDBModule::ReleaseModule(DocsModule);
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    // Opens document Code in its card, modally and in edit, the way a search window does; Answer runs while
    // the card is shown.
    void Open(int64_t Code, std::function<void(TFrmDocGen &)> Answer)
    {
        bool shown = false;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                shown = true;
                auto *f = dynamic_cast<TFrmDocGen *>(&m);
                ASSERT_NE(f, nullptr);
                Answer(*f);
                m.SetModalResult(mrOk);
            });
        DocsModule->View->EditOneRecord(1, nullptr, 0, Code, true, false, nullptr);
        EXPECT_TRUE(shown);
    }
    // Types into a bound edit and leaves it, which writes the field.
    void Type(TFrmDocGen &f, TQlvDBActiveEdit *e, const String &text)
    {
        e->SetFocus();
        h.ProcessMessages();
        h.SetText(e, text);
        f.EdNrDoc == e ? f.EdObs->SetFocus() : f.EdNrDoc->SetFocus();
        h.ProcessMessages();
    }
    String Stored(const String &Prop) const
    {
        TQlvXMLControlReader r;
        r.SetFileName(Qlv_ApplicationDataPath + "FrmDocGen_1");
        String v;
        r.ReadProperty("Form@FrmDocGen_1", Prop, v);
        return v;
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TDataSet> view;
    TForm *main = nullptr;
    Harness h;
};

TEST_F(EditFormDbTest, CardPostsTheEditCancelsTheNextAndKeepsItsSettingsAndDesign)
{
    String designFile;
    Open(1,
         [&](TFrmDocGen &f)
         {
             EXPECT_EQ(f.MainDataSet(), DocsModule->Table);
             EXPECT_EQ(DocsModule->Table->NetState(), dsNetEdit);
             // Opened by the view, not by a search window: the form reports no net state of its own.
             EXPECT_EQ(f.NetState(), dsNetInactive);
             EXPECT_EQ(f.EdNrDoc->Text(), "D001");
             Type(f, f.EdObs, "revizuit la receptie");
             EXPECT_EQ(DocsModule->Table->FieldByName("OBS")->AsString(), "revizuit la receptie");
             // Nothing reaches the database before the post.
             EXPECT_NE(Scalar(conn, "SELECT coalesce(obs, '') FROM docgen WHERE coddoc = 1"), "revizuit la receptie");
             DocsModule->Table->NetPost();
             EXPECT_EQ(DocsModule->Table->NetState(), dsNetBrowse);
             // The user widens the card and moves its splitter.
             f.SetBounds(f.Left() + 10, f.Top() + 5, 520, 260);
             f.Split = 150;
             designFile = f.DesignTblName;
             EXPECT_FALSE(f.Customizable);
         });
    EXPECT_EQ(Scalar(conn, "SELECT obs FROM docgen WHERE coddoc = 1"), "revizuit la receptie");
    EXPECT_EQ(Stored("Width"), "520");
    EXPECT_EQ(Stored("Height"), "260");
    EXPECT_EQ(Stored("PnlSplit_Width"), "150");
    EXPECT_FALSE(Stored("Left").isEmpty());
    EXPECT_EQ(designFile, Qlv_ApplicationDataPath + "FrmDocGen_1_" + g_DenFirmaPresc(conn) + ".fds");
    EXPECT_FALSE(FileExists(designFile));

    // The run-time designer adds a note label under the card and keeps it in the firm's design file.
    {
        TMemTable *t = nullptr;
        TQlvDBEditForm::MakeTblDesign(t);
        std::unique_ptr<TMemTable> own(t);
        t->Append();
        t->FieldByName("Custom")->SetAsInteger(1);
        t->FieldByName("Tip")->SetAsInteger(2);
        t->FieldByName("Name")->SetAsString("LblNota");
        t->FieldByName("ParentName")->SetAsString("FrmDocGen");
        t->FieldByName("Caption")->SetAsString("Nota");
        t->Post();
        t->SaveToFile(designFile);
    }

    // Second open: the stored size and values come back, the added label is there; the edit is cancelled.
    Open(1,
         [&](TFrmDocGen &f)
         {
             EXPECT_EQ(f.Width(), 520);
             EXPECT_EQ(f.Height(), 260);
             EXPECT_EQ(f.ReadSplit, 150);
             EXPECT_TRUE(f.FixedPosition);
             EXPECT_TRUE(f.Customizable);
             EXPECT_NE(f.FindComponent("LblNota"), nullptr);
             EXPECT_EQ(f.EdObs->Text(), "revizuit la receptie");
             Type(f, f.EdObs, "de aruncat");
             Type(f, f.EdNrDoc, "X999");
             DocsModule->Table->NetCancel();
             EXPECT_EQ(DocsModule->Table->NetState(), dsNetBrowse);
             EXPECT_EQ(f.EdObs->Text(), "revizuit la receptie");
             EXPECT_EQ(f.EdNrDoc->Text(), "D001");
         });
    EXPECT_EQ(Scalar(conn, "SELECT obs FROM docgen WHERE coddoc = 1"), "revizuit la receptie");
    EXPECT_EQ(Scalar(conn, "SELECT nrdoc FROM docgen WHERE coddoc = 1"), "D001");
}
} // namespace
