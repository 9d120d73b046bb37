// A design session over the document card of the sandbox: refused while the card edits a record, run while
// it adds one, and the saved design shown when the card opens again.
#include "tests/framework/data/DataFixture.h"
#include "tests/framework/data/DocsModule.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/designer/DesignCnst.h"
#include "framework/designer/ObjInspector.h"
#include "framework/designer/QlvDesign.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <QTemporaryDir>
#include <memory>

// Runs the form designer from a live document card, then checks the saved design file and a
// reopened card. SetUp allocates the shared DocsModule and registers TFrmDocGen as its edit class,
// so EditOneRecord and AddOneRecord show that card modally. Those calls block, so the code that
// answers a window is queued with ExpectModal before the call that opens it, and windows opened
// from inside are answered by nested expectations. SwitchHideMode starts the design session, and
// the saved changes are found again by component name.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

TDocsModule* DocsModule = nullptr;
const TQlvDBModuleClass DocsClass = &TDocsModule::Make;

class TFrmDocGen : public TQlvDBEditForm
{
public:
    // Sets the state the design is measured against: LblNr starts at Left 20 with the caption
    // Numar. Components need names, because the saved design refers to them by name.
    explicit TFrmDocGen(TComponent* AOwner) : TQlvDBEditForm(AOwner)
    {
        SetName("FrmDocGen");
        SetBounds(40, 30, 460, 240);
        LblNr = new TQlvActiveLabel(this);
        LblNr->SetName("LblNr");
        LblNr->SetParent(this);
        LblNr->SetCaption("Numar");
        LblNr->SetBounds(20, 64, 60, 17);
        EdNrDoc = new TQlvDBActiveEdit(this);
        EdNrDoc->SetName("EdNrDoc");
        EdNrDoc->SetParent(this);
        EdNrDoc->SetBounds(90, 60, 150, 22);
        EdNrDoc->SetDataSource(MainSource());
        EdNrDoc->SetDataField("NRDOC");
        MainSource()->SetName("DsMain");
        // Lists the source for the design session; the edit added there ends up bound to it.
        DSDesignList.push_back(MainSource());
    }
    TQlvActiveLabel* LblNr;
    TQlvDBActiveEdit* EdNrDoc;
};

class DesignSessionDbTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // The path comes without a closing slash, so one is added. A new temporary folder keeps
        // designs of earlier runs out of this test.
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        TQlvDBModule::AllocModule(DocsModule, DocsClass, conn);
        view.reset(DocsModule->View->GetView(1));
        DocsModule->View->SetEditClass([](TComponent* o) -> TComponent* { return new TFrmDocGen(o); });
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 1000, 700);
        Application->SetMainForm(main);
        Qlv_MsgDlgHook() = [this](const String& text, const String&, int, uint32_t, int, int) {
            notices.push_back(text);
            return 1;
        };
        // the messages of this test are answered as shown
        unattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        Quelvar_DeskTopApp = true; // the data fixture runs without a desktop; the card is one
    }
    void TearDown() override
    {
        Qlv_MsgDlgHook() = nullptr;
        MsgDlgUnattended = unattended;
        // The application must let go of the form before it is deleted.
        Application->SetMainForm(nullptr);
        delete main;
        // The view was obtained from the module, so it goes before the module's last use is
        // released.
        view.reset();
        while (DocsModule)
            TQlvDBModule::ReleaseModule(DocsModule);
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    // The card on a new record; Answer runs while it is shown, then the insert is dropped.
    void Add(std::function<void(TFrmDocGen&)> Answer)
    {
        // Proves the card really appeared; otherwise the checks inside Answer could be skipped
        // without a failure.
        bool shown = false;
        h.ExpectModal([&](TCustomForm& m) {
            shown = true;
            auto* f = dynamic_cast<TFrmDocGen*>(&m);
            ASSERT_NE(f, nullptr);
            Answer(*f);
            DocsModule->Table->SkipCancelMess = true;
            m.SetModalResult(mrCancel);
        });
        DocsModule->View->AddOneRecord(1, nullptr, false, nullptr);
        EXPECT_TRUE(shown);
    }
    Harness h;
    QTemporaryDir dir;
    TQlvSQLConnection* conn = nullptr;
    std::unique_ptr<TDataSet> view;
    TForm* main = nullptr;
    std::vector<String> notices;
    bool unattended = false;
};
} // namespace

TEST_F(DesignSessionDbTest, TheCardIsDesignedWhileAddingAndShowsTheDesignWhenOpenedAgain)
{
    // editing a record: refused
    bool edited = false;
    h.ExpectModal([&](TCustomForm& m) {
        edited = true;
        auto& f = dynamic_cast<TFrmDocGen&>(m);
        ASSERT_EQ(DocsModule->Table->NetState(), dsNetEdit);
        String text;
        // Queued before SwitchHideMode, which opens the message box and returns only after it is
        // closed.
        h.ExpectModal([&](TCustomForm& box) {
            text = dynamic_cast<TMessageForm&>(box).MsgLAbel->Caption();
            box.SetModalResult(mrOk);
        });
        f.SwitchHideMode();
        EXPECT_TRUE(text.contains("Forma trebuie sa fie in stare de INSERT!")) << text.toStdString();
        // The refusal comes before a designer exists, so there is nothing to close here.
        EXPECT_EQ(DesignForm, nullptr);
        m.SetModalResult(mrCancel);
    });
    DocsModule->Table->SkipCancelMess = true;
    DocsModule->View->EditOneRecord(1, nullptr, 0, 1, true, false, nullptr);
    ASSERT_TRUE(edited);

    String designFile;
    Add([&](TFrmDocGen& f) {
        ASSERT_EQ(DocsModule->Table->NetState(), dsNetInsert);
        // Copied while the card exists, because the file is read after the card is gone.
        designFile = f.DesignTblName;
        h.ExpectModal([&](TCustomForm& m) {
            auto& d = dynamic_cast<TDesignForm&>(m);
            TFrmObjInspector& in = *XInspector;
            // Called while the designer is already open: it must neither open a second one nor
            // close this one.
            f.SwitchHideMode(); // a second call does nothing
            auto* lbl = dynamic_cast<TControl*>(d.FindComponent("LblNr"));
            ASSERT_NE(lbl, nullptr);
            d.SetObjSelected(lbl);
            // Ctrl with the right arrow moves the label by 10, from Left 20 to 30.
            h.Key(&d, VK_RIGHT, TShiftState{ssCtrl});
            EXPECT_EQ(lbl->Left(), 30);
            TQlvInspectorItem* cap = in.ObjectInspector->Find("Caption");
            ASSERT_NE(cap, nullptr);
            cap->Text = "Nr. document";
            // Nothing is typed into the grid, so the change has to be reported by hand for the
            // caption to reach the label.
            in.ChangedString(cap);
            // The form is selected in place of the label before the new edit is added to it.
            d.SetObjSelected(&d);
            in.AddKind(isTQlvDBActiveEdit);
            in.EditRow(in.iDataSource);
            // the picker offers the fields from the second one on
            TDataSet* t = DocsModule->Table;
            int row = -1;
            if (t->FieldDefs().Count() > 0)
            {
                // The list leaves out field 0, so its rows lag the field index by one: a field at
                // index 4 is in row 3.
                for (int k = 1; k < t->FieldDefs().Count(); ++k)
                    if (SameText(t->FieldDefs()[k].Name, "OBS"))
                        row = k - 1;
            }
            else
                row = t->FieldByName("OBS")->Index() - 1;
            // Fails when OBS is missing or is field 0, since the list could not offer it in either
            // case.
            ASSERT_GE(row, 0);
            h.ExpectModal([&](TCustomForm& p) {
                auto& l = dynamic_cast<TQlvListDialogFrm&>(p);
                h.ProcessMessages();
                l.Grid->SetRow(row);
                h.Key(l.Grid, VK_RETURN);
            });
            in.EditRow(in.IField);
            // Saving writes the design file; closing then ends the modal designer and lets the
            // outer SwitchHideMode return.
            in.BSaveClick(nullptr);
            in.BCloseClick(nullptr);
        });
        f.SwitchHideMode();
        EXPECT_EQ(DesignForm, nullptr);
    });
    // Every queued window has appeared, the field picker included.
    ASSERT_EQ(h.PendingExpectations(), 0);

    TMemTable saved;
    saved.LoadFromFile(designFile);
    if (!saved.Active())
        saved.Open();
    std::map<String, int> masks;
    for (saved.First(); !saved.Eof(); saved.Next())
        masks[saved.FieldByName("Name")->AsString()] = saved.FieldByName("NULL")->AsInteger();
    // The size is checked before the lookups below, because operator[] on a map adds a name it
    // does not find.
    EXPECT_EQ(masks.size(), 2u);
    // An existing component stores only what was changed, here caption and left, one bit each
    // joined by OR. The added edit has no original in the form's code, so it stores all its
    // properties.
    EXPECT_EQ(masks["LblNr"], DesignBit(isFCaption) | DesignBit(isFLeft));
    EXPECT_EQ(masks["Quelvar_DBEdit1"], DesignAllProps);

    // This card is a new object whose constructor set 20 and Numar again, so 30 and the new
    // caption can only come from the saved design.
    Add([&](TFrmDocGen& f) {
        EXPECT_EQ(f.LblNr->Left(), 30);
        EXPECT_EQ(f.LblNr->Caption(), "Nr. document");
        // The form class has no member for the added edit, so it is found by the name the designer
        // gave it.
        auto* e = dynamic_cast<TQlvDBActiveEdit*>(f.FindComponent("Quelvar_DBEdit1"));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->DataSource(), f.MainSource());
        EXPECT_EQ(e->DataField().toUpper(), "OBS");
    });
}
