// Design sessions over a document card, driven headless: the insert-state check, the mirror, moves,
// captions, an added bound edit, the save of the differences, and the card reopened with the design.
#include "framework/designer/DesignCnst.h"
#include "framework/designer/ObjInspector.h"
#include "framework/designer/QlvDesign.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <QImage>
#include <QTemporaryDir>

// Runs whole design sessions in one process, with a harness that answers modal windows in place of
// a user. The fixture supplies a main form, a connection, a table in insert state and a temporary
// folder; a test opens a card and hands its steps to Session, which runs them while the design
// form is modal. Handlers for modal windows are queued before the call that opens them, because
// that call does not return until the window closes. What a session saves goes to a file in the
// temporary folder, where Saved reads it back and the next opened card picks it up.
FORMS_TEST_ENVIRONMENT;

using platform::testing::Harness;

namespace
{
// The document card: a number label and edit bound to the main source, a remark label, a grid-setup button
// of the framework and a panel that takes no part in design.
class TFrmDocGen : public TQlvDBEditForm
{
public:
    // Component names matter here: the design form's mirrors, the saved rows and the reopened card
    // are looked up by these names, so renaming a control means changing the tests too.
    explicit TFrmDocGen(TComponent* AOwner) : TQlvDBEditForm(AOwner)
    {
        SetName("FrmDocGen");
        SaveName = "FrmDocGen";
        SetBounds(40, 30, 460, 260);
        LblNr = new TQlvActiveLabel(this);
        LblNr->SetName("LblNr");
        LblNr->SetParent(this);
        LblNr->SetCaption("Numar");
        LblNr->SetBounds(20, 44, 60, 17);
        EdNrDoc = new TQlvDBActiveEdit(this);
        EdNrDoc->SetName("EdNrDoc");
        EdNrDoc->SetParent(this);
        EdNrDoc->SetBounds(90, 40, 150, 22);
        EdNrDoc->SetDataSource(MainSource());
        EdNrDoc->SetDataField("NRDOC");
        LblObs = new TQlvActiveLabel(this);
        LblObs->SetName("LblObs");
        LblObs->SetParent(this);
        LblObs->SetCaption("Observatii");
        LblObs->SetBounds(20, 84, 60, 17);
        // Counter-case for the mirror: the session test looks this name up on the design form and
        // expects null.
        BConfig = new TQlvTouchButton(this);
        BConfig->SetName("BConfig");
        BConfig->SetParent(this);
        BConfig->SetCaption("Configurare grila");
        BConfig->SetKind(mkSagRight);
        BConfig->SetTabStop(false);
        BConfig->SetBounds(400, 40, 24, 24);
        PnlFix = new TQlvPaintedPanel(this);
        PnlFix->SetName("PnlFix");
        PnlFix->SetParent(this);
        // The tag shuts out the contents, not the panel itself: the session test finds a PnlFix on
        // the design form but no EdFix.
        PnlFix->SetTag(255);
        PnlFix->SetBounds(20, 140, 300, 60);
        // Owned by the form but parented to the panel, so the form frees it. It needs no member
        // because the test asks for it by name.
        auto* inner = new TQlvActiveEdit(this);
        inner->SetName("EdFix");
        inner->SetParent(PnlFix);
        // This name is what a saved row stores as its data source, so it must be set for the
        // binding to be found again on a reopened card.
        MainSource()->SetName("DsMain");
        // The single entry in the list of sources offered to the designer; with one entry the data
        // source picker assigns it without opening a dialog.
        DSDesignList.push_back(MainSource());
    }
    TQlvActiveLabel *LblNr, *LblObs;
    TQlvDBActiveEdit* EdNrDoc;
    TQlvTouchButton* BConfig;
    TQlvPaintedPanel* PnlFix;
};

// Holds the global state a session depends on. Google Test builds a new fixture object for each
// test, so the folder, table and notices start fresh, while the globals have to be set and cleared
// by hand.
struct DesignSessionTest : ::testing::Test
{
    void SetUp() override
    {
        Qlv_Testare = false;
        Qlv_DesignStarted = false;
        // The multi-selection test switches this global, so it is put back here and no test
        // depends on which one ran before it.
        Qlv_DesignSingleSelect = true;
        // The slash is needed because Saved appends the file name directly. The folder lives as
        // long as the fixture, so a second card in the same test finds the design saved by the
        // first.
        Qlv_ApplicationDataPath = dir.path() + "/";
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 1000, 700);
        Application->SetMainForm(main);
        conn = new TQlvSQLConnection(nullptr);
        // The firm name becomes part of the design file name, which Saved reads as
        // FrmDocGen_ALFA.fds.
        conn->VS.g_DenFirmaPresc = "ALFA";
        Qlv32_MainSQLConnection = conn;
        // Messages sent through this hook are recorded and answered with 1 without a window. Boxes
        // that do open as a TMessageForm are handled by ExpectMessage instead.
        Qlv_MsgDlgHook() = [this](const String& text, const String&, int, uint32_t, int, int) {
            notices.push_back(text);
            return 1;
        };
        tbl = std::make_unique<TQlvDBMasterTable>(nullptr);
        for (const char* n : {"NRDOC", "OBS"})
        {
            // The two types are deliberate: the integer suits a numeric binding, while the text
            // field is the one a data-aware combo must refuse.
            TField* f = String(n) == "NRDOC" ? static_cast<TField*>(new TIntegerField(tbl.get()))
                                             : static_cast<TField*>(new TStringField(tbl.get()));
            f->SetFieldName(n);
            f->SetDataSet(tbl.get());
        }
        // Design is allowed in the insert state, so this is the default for the tests; the first
        // test changes it to get the refusal.
        tbl->SetNetState(dsNetInsert);
    }
    void TearDown() override
    {
        // The hook's lambda holds this fixture's pointer, so it must be cleared before the fixture
        // is destroyed.
        Qlv_MsgDlgHook() = nullptr;
        Qlv32_MainSQLConnection = nullptr;
        delete conn;
        // The application lets go of the main form before it is deleted, so it is not left with a
        // dangling pointer. The table is a member and outlives this method, and the tests delete
        // their cards before reaching it.
        Application->SetMainForm(nullptr);
        delete main;
    }
    TFrmDocGen* OpenCard()
    {
        // The application is the owner, yet each test deletes its card itself so that the card is
        // gone before the table it shows.
        auto* f = NewForm<TFrmDocGen>(Application);
        // The data set is attached before the card is shown. When this method returns, a design
        // saved earlier in the same test is already visible on the card.
        f->SetMainDataSet(tbl.get());
        f->Show();
        return f;
    }
    // The text of the next message box; answered with OK (or Yes).
    void ExpectMessage(String& Text)
    {
        // Text is captured by reference and filled when the box opens, so the caller's string must
        // still be alive then. The call just queues the handler and returns at once.
        h.ExpectModal([&Text](TCustomForm& m) {
            auto* mf = dynamic_cast<TMessageForm*>(&m);
            ASSERT_NE(mf, nullptr);
            Text = mf->MsgLAbel->Caption();
            // Setting the modal result closes the box. A visible BtnDa means a question and gets
            // mrYes; a plain notice gets mrOk.
            m.SetModalResult(mf->BtnDa && mf->BtnDa->Visible() ? mrYes : mrOk);
        });
    }
    // The design session over F; Work runs with the design form shown.
    void Session(TFrmDocGen* F, std::function<void(TDesignForm&, TFrmObjInspector&)> Work)
    {
        // Proves that the handler ran: if the design form never opened, the checks in Work would
        // be skipped silently and the test would pass.
        bool shown = false;
        h.ExpectModal([&](TCustomForm& m) {
            auto* d = dynamic_cast<TDesignForm*>(&m);
            ASSERT_NE(d, nullptr);
            shown = true;
            // Pending messages are handled first, and the inspector pointer is read after that.
            h.ProcessMessages();
            ASSERT_NE(XInspector, nullptr);
            Work(*d, *XInspector);
            // Work may already have closed the form through the inspector's close button. If it
            // did not, the form is closed here, since SwitchHideMode would otherwise never return.
            if (d->ModalResult() == mrNone)
                d->Close();
        });
        // Blocks until the design form closes; the handler above, and with it Work, runs inside
        // this call.
        F->SwitchHideMode();
        EXPECT_TRUE(shown);
        // Both globals must be back to their idle values after the session, so the references
        // given to Work are not to be kept beyond it.
        EXPECT_EQ(DesignForm, nullptr);
        EXPECT_FALSE(Qlv_DesignStarted);
    }
    struct SavedRow
    {
        String Name;
        // Custom is 1 for a control added in the designer and 0 for one the card had already. Mask
        // has one bit for each property that the row carries.
        int Custom, Mask;
        String DataSource, DataField;
    };
    std::vector<SavedRow> Saved()
    {
        TMemTable t;
        t.LoadFromFile(Qlv_ApplicationDataPath + "FrmDocGen_ALFA.fds");
        // Opens the table if loading the file has not already made it active.
        if (!t.Active())
            t.Open();
        std::vector<SavedRow> r;
        for (t.First(); !t.Eof(); t.Next())
            r.push_back({t.FieldByName("Name")->AsString(), t.FieldByName("Custom")->AsInteger(),
                         t.FieldByName("NULL")->AsInteger(), t.FieldByName("DataSource")->AsString(),
                         t.FieldByName("DataField")->AsString()});
        // Sorting by name gives the rows fixed positions, so tests can compare by index whatever
        // order the file was written in.
        std::sort(r.begin(), r.end(), [](const SavedRow& a, const SavedRow& b) { return a.Name < b.Name; });
        return r;
    }
    QTemporaryDir dir;
    Harness h;
    TForm* main = nullptr;
    TQlvSQLConnection* conn = nullptr;
    std::unique_ptr<TQlvDBMasterTable> tbl;
    std::vector<String> notices;
};

// Joins property numbers into one mask with OR, so order and repeats do not matter and an empty
// list gives 0.
int Bits(std::initializer_list<int> js)
{
    int m = 0;
    for (int j : js)
        m |= DesignBit(j);
    return m;
}
} // namespace

TEST_F(DesignSessionTest, ACardThatIsNotAddingARecordCannotBeDesigned)
{
    TFrmDocGen* f = OpenCard();
    // The state changes after the card is open, so the refusal has to come from a check made when
    // design is requested.
    tbl->SetNetState(dsNetEdit);
    String text;
    ExpectMessage(text);
    f->SwitchHideMode();
    EXPECT_TRUE(text.contains("Forma trebuie sa fie in stare de INSERT!")) << text.toStdString();
    EXPECT_EQ(DesignForm, nullptr);
    EXPECT_FALSE(Qlv_DesignStarted);
    // Zero pending handlers shows that the message box really opened; the text check alone would
    // not tell an unopened box from a wrong text.
    EXPECT_EQ(h.PendingExpectations(), 0);
    delete f;
}

// Follows one design through its full life: edit, save, compare the file, reopen, then save again
// untouched. The second half depends on the file that the first half wrote.
TEST_F(DesignSessionTest, MovedRenamedHiddenAndAddedControlsAreSavedAsDifferencesAndShownOnReopen)
{
    TFrmDocGen* f = OpenCard();
    Session(f, [&](TDesignForm& d, TFrmObjInspector& in) {
        // a second start while a session is open does nothing
        StartDesignForm(f);
        // the framework's grid-setup button and the children of a panel tagged 255 get no mirror
        EXPECT_EQ(d.FindComponent("BConfig"), nullptr);
        ASSERT_NE(d.FindComponent("PnlFix"), nullptr);
        EXPECT_EQ(d.FindComponent("EdFix"), nullptr);
        // A mirror carries the name of its original but may be of another class, hence the lookup
        // by name followed by a cast to the memo.
        auto* lbl = dynamic_cast<TQlvActiveMemo*>(d.FindComponent("LblNr"));
        ASSERT_NE(lbl, nullptr) << "a memo stands for the label";
        EXPECT_EQ(lbl->Caption(), "Numar");

        d.SetObjSelected(lbl);
        EXPECT_EQ(in.CurrentControl, lbl);
        // The key goes to the form, which moves the selected control: Ctrl+Right takes the label
        // from 20 to 30, a step of 10.
        h.Key(&d, VK_RIGHT, TShiftState{ssCtrl});
        EXPECT_EQ(lbl->Left(), 30);
        ASSERT_NE(in.iLeft, nullptr);
        EXPECT_EQ(in.iLeft->Text, "30");
        // a control dragged with the mouse reports its move; the inspector follows
        lbl->SetTop(50);
        // Setting Top in code is not a mouse drag, so the message a drag would cause is sent by
        // hand to make the inspector read the position again.
        d.Perform(WM_QLV_DESIGNREFRESH, 0, 0);
        EXPECT_EQ(in.iTop->Text, "50");
        // Back to the card's own value. The saved mask below therefore has the bits for Caption
        // and Left but none for Top, although Top was changed on the way.
        lbl->SetTop(44);
        TQlvInspectorItem* cap = in.ObjectInspector->Find("Caption");
        ASSERT_NE(cap, nullptr);
        // Typing is imitated in two steps: the row gets the new text, then the handler carries it
        // over to the selected control.
        cap->Text = "Nr. document";
        in.ChangedString(cap);
        EXPECT_EQ(lbl->Caption(), "Nr. document");

        // the remark label is hidden
        auto* obs = dynamic_cast<TControl*>(d.FindComponent("LblObs"));
        d.SetObjSelected(obs);
        TQlvInspectorItem* vis = in.ObjectInspector->Find("Visible");
        ASSERT_NE(vis, nullptr);
        vis->Checked = false;
        in.ChangedBoolean(vis);
        EXPECT_FALSE(obs->Visible());

        // an added data-aware edit, bound through the pickers (one data source: no question)
        d.SetObjSelected(&d);
        in.AddKind(isTQlvDBActiveEdit);
        auto* added = dynamic_cast<TQlvDBActiveEdit*>(d.FindComponent("Quelvar_DBEdit1"));
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(in.CurrentControl, added);
        // The new control must also be in the register of designed controls, since deleting is
        // checked against that register in a later test.
        EXPECT_NE(d.ControlsTbl->FindByName("Quelvar_DBEdit1"), nullptr);
        ASSERT_NE(in.iDataSource, nullptr);
        in.EditRow(in.iDataSource);
        EXPECT_EQ(added->DataSource(), f->MainSource());
        // The field picker does open a list, so its answer is queued before EditRow. Return
        // accepts the current row, and the check below shows that row 0 is OBS.
        h.ExpectModal([&](TCustomForm& m) {
            auto* l = dynamic_cast<TQlvListDialogFrm*>(&m);
            ASSERT_NE(l, nullptr);
            h.ProcessMessages();
            l->Grid->SetRow(0);
            h.Key(l->Grid, VK_RETURN);
        });
        in.EditRow(in.IField);
        EXPECT_EQ(added->DataField(), "OBS");

        // Saving comes before closing, because closing ends the modal loop and the session with
        // it.
        in.BSaveClick(nullptr);
        in.BCloseClick(nullptr);
    });
    ASSERT_EQ(h.PendingExpectations(), 0);
    EXPECT_FALSE(notices.empty()) << "the reload notice";

    const auto rows = Saved();
    // Three rows are all there should be: the number edit, the setup button and the fixed panel
    // were left alone and get none.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Name, "LblNr");
    EXPECT_EQ(rows[0].Custom, 0);
    EXPECT_EQ(rows[0].Mask, Bits({isFCaption, isFLeft})) << "only the changed bits";
    EXPECT_EQ(rows[1].Name, "LblObs");
    EXPECT_EQ(rows[1].Mask, Bits({isFVisible}));
    EXPECT_EQ(rows[2].Name, "Quelvar_DBEdit1");
    EXPECT_EQ(rows[2].Custom, 1);
    // An added control has no original to be compared with, so its row carries the full mask
    // instead of a difference.
    EXPECT_EQ(rows[2].Mask, DesignAllProps);
    EXPECT_EQ(rows[2].DataSource, "DsMain");
    EXPECT_EQ(rows[2].DataField, "OBS");
    // The first card goes before the second opens, so what the second shows can have come from the
    // file alone.
    delete f;

    // reopened, the card shows the design
    TFrmDocGen* g = OpenCard();
    EXPECT_EQ(g->LblNr->Left(), 30);
    EXPECT_EQ(g->LblNr->Caption(), "Nr. document");
    EXPECT_FALSE(g->LblObs->Visible());
    // The card class has no member for this edit; it was created from its saved row, so it is
    // found by name.
    auto* e = dynamic_cast<TQlvDBActiveEdit*>(g->FindComponent("Quelvar_DBEdit1"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->HelpKeyword(), "New");
    // The file holds just the name DsMain, and it must lead to the new card's own source.
    EXPECT_EQ(e->DataSource(), g->MainSource());
    EXPECT_EQ(e->DataField(), "OBS");

    // a session that changes nothing writes the same design again, the hidden label's row included
    Session(g, [&](TDesignForm& d, TFrmObjInspector& in) {
        EXPECT_EQ(d.FindComponent("LblObs"), nullptr) << "a hidden original control has no mirror";
        auto* lbl = dynamic_cast<TQlvActiveMemo*>(d.FindComponent("LblNr"));
        ASSERT_NE(lbl, nullptr);
        EXPECT_EQ(lbl->Caption(), "Nr. document");
        in.BSaveClick(nullptr);
        in.BCloseClick(nullptr);
    });
    const auto again = Saved();
    // The label hidden earlier has no mirror in this session, yet its row must survive the save; a
    // count of 2 would mean that the hiding was lost.
    ASSERT_EQ(again.size(), 3u);
    for (size_t i = 0; i < again.size(); ++i)
    {
        EXPECT_EQ(again[i].Name, rows[i].Name);
        EXPECT_EQ(again[i].Mask, rows[i].Mask) << rows[i].Name.toStdString();
    }
    delete g;
}

// Compares both windows with stored pictures. Nothing is saved or closed by the steps, so Session
// closes the design form itself.
TEST_F(DesignSessionTest, TheInspectorBesideTheDesignForm)
{
    TFrmDocGen* f = OpenCard();
    Session(f, [&](TDesignForm& d, TFrmObjInspector& in) {
        d.SetObjSelected(d.FindComponent("EdNrDoc"));
        // Lets the selection reach the inspector and pending painting finish before the windows
        // are grabbed.
        h.ProcessMessages();
        String msg;
        EXPECT_TRUE(h.MatchGolden(h.Grab(&d), TESTS_FIXTURES "/design_form.png", &msg)) << msg.toStdString();
        EXPECT_TRUE(h.MatchGolden(h.Grab(&in), TESTS_FIXTURES "/inspector.png", &msg)) << msg.toStdString();
    });
    delete f;
}

namespace
{
// Picks row Row of the next list dialog.
void PickRow(Harness& h, int Row)
{
    // Row is captured by value because the parameter is gone by the time the dialog opens; the
    // harness belongs to the fixture and may be held by reference.
    h.ExpectModal([&h, Row](TCustomForm& m) {
        auto* l = dynamic_cast<TQlvListDialogFrm*>(&m);
        ASSERT_NE(l, nullptr);
        h.ProcessMessages();
        l->Grid->SetRow(Row);
        h.Key(l->Grid, VK_RETURN);
    });
}

// Gives the inspector's row captions in their order, so a test can check both which rows are
// offered and which comes first.
std::vector<String> Rows(TFrmObjInspector& In)
{
    std::vector<String> r;
    for (int i = 0; i < In.ObjectInspector->ItemCount(); ++i)
        r.push_back(In.ObjectInspector->Item(i)->Caption);
    return r;
}
} // namespace

TEST_F(DesignSessionTest, MultiSelectionShowsTheCommonRowsAndSpacesInTheOrderOfSelection)
{
    TFrmDocGen* f = OpenCard();
    Session(f, [&](TDesignForm& d, TFrmObjInspector& in) {
        auto* lbl = dynamic_cast<TControl*>(d.FindComponent("LblNr"));
        auto* obs = dynamic_cast<TControl*>(d.FindComponent("LblObs"));
        auto* ed = dynamic_cast<TControl*>(d.FindComponent("EdNrDoc"));
        d.SetObjSelected(lbl);
        EXPECT_EQ(Rows(in).front(), "Caption");
        // Both buttons share one handler that looks at which button is down, so the state is set
        // first and then the handler is called.
        in.BMulti->SetDown(true);
        in.BSingleClick(nullptr);
        EXPECT_FALSE(Qlv_DesignSingleSelect);
        // picked right to left: the edit, the remark label, then the number label
        lbl->SetBounds(200, 120, 60, 17);
        obs->SetBounds(100, 120, 60, 17);
        ed->SetBounds(300, 120, 100, 22);
        // Starts the selection from nothing so that the edit is truly the first selected; both the
        // spacing and the later return to single selection depend on that.
        in.SelectedList.clear();
        d.SetObjSelected(ed);
        d.SetObjSelected(obs);
        d.SetObjSelected(lbl);
        ASSERT_EQ(in.SelectedList.size(), 3u);
        in.DoInspect();
        const auto rows = Rows(in);
        EXPECT_EQ(std::count(rows.begin(), rows.end(), "Caption"), 0) << "an edit has no caption";
        EXPECT_EQ(std::count(rows.begin(), rows.end(), "Left"), 1);
        EXPECT_EQ(std::count(rows.begin(), rows.end(), "IsBold"), 1);
        // the leftmost stays; the others follow in the order they were selected, 10 apart
        // (gap = (300 - 100 - (60 + 60 + 100 - 100)) / 2 = 40)
        in.beoClick(nullptr);
        // The remark label keeps 100 and ends at 160, the edit goes to 200 and ends at 300, and
        // the number label goes to 340. The last two have changed places, since the number label
        // stood left of the edit before.
        EXPECT_EQ(obs->Left(), 100);
        EXPECT_EQ(ed->Left(), 100 + 60 + 40);
        EXPECT_EQ(lbl->Left(), ed->Left() + 100 + 40);
        // back to single selection: the first selected stays current
        in.BSingle->SetDown(true);
        in.BSingleClick(nullptr);
        EXPECT_TRUE(Qlv_DesignSingleSelect);
        // The edit was selected first, so it remains current even though the number label was
        // selected last.
        EXPECT_EQ(in.CurrentControl, ed);
        EXPECT_TRUE(in.SelectedList.empty());
        // no adding while several are selected
        in.BMulti->SetDown(true);
        in.BSingleClick(nullptr);
        String text;
        ExpectMessage(text);
        in.BaddClick(nullptr);
        EXPECT_TRUE(text.contains("Nu poti adauga controale noi")) << text.toStdString();
        in.BSingle->SetDown(true);
        in.BSingleClick(nullptr);
    });
    EXPECT_EQ(h.PendingExpectations(), 0);
    delete f;
}

TEST_F(DesignSessionTest, AddedControlsAreBoundValidatedAndDeletedWithTheirContents)
{
    TQlvDBDataConnection part(nullptr);
    part.SetName("DcPart");
    // Offers one connection, for number 2, and null for the rest. The hook refers to a local
    // object, so it is cleared at the end of this test.
    Design_DataConnectionHook = [&](int k) -> TQlvDBDataConnection* { return k == 2 ? &part : nullptr; };
    TFrmDocGen* f = OpenCard();
    Session(f, [&](TDesignForm& d, TFrmObjInspector& in) {
        // a lookup: the connection's defaults fill the key and display fields
        d.SetObjSelected(&d);
        in.AddKind(isTQlvDBLookup);
        auto* look = dynamic_cast<TQlvDBLookup*>(in.CurrentControl);
        ASSERT_NE(look, nullptr);
        ASSERT_NE(in.iLookupSource, nullptr);
        PickRow(h, 1);
        in.EditRow(in.iLookupSource);
        EXPECT_EQ(look->LookupSource(), &part);
        // The control's fields are compared without regard to case, while the inspector's texts
        // below are compared exactly.
        EXPECT_EQ(look->LookupField().toUpper(), "CODPART");
        EXPECT_EQ(look->LookupDisplay().toUpper(), "DEN_PART");
        EXPECT_EQ(in.ILookupField->Text, "CodPart");
        EXPECT_EQ(in.ILookupDisplay->Text, "Den_Part");

        // a data-aware combo takes only a numeric field
        d.SetObjSelected(&d);
        in.AddKind(isTQlvDBActiveCombo);
        auto* combo = dynamic_cast<TQlvDBActiveCombo*>(in.CurrentControl);
        ASSERT_NE(combo, nullptr);
        in.EditRow(in.iDataSource);
        EXPECT_EQ(combo->DataSource(), f->MainSource());
        PickRow(h, 0); // OBS, a text field
        String text;
        // Two windows follow one another in the next EditRow, the field list and then the refusal,
        // so their handlers are queued in that order.
        ExpectMessage(text);
        in.EditRow(in.IField);
        EXPECT_EQ(text, "Numeric field requested!");
        EXPECT_TRUE(combo->DataField().isEmpty());

        // a panel with two edits: warned, confirmed, and all three leave the list
        d.SetObjSelected(&d);
        in.AddKind(isTQlvPaintedPanel);
        auto* pnl = in.CurrentControl;
        in.AddKind(isTQlvDBActiveEdit);
        // Adding the first edit made it the current control, so the panel is selected again before
        // the second is added.
        d.SetObjSelected(pnl);
        in.AddKind(isTQlvDBActiveEdit);
        ASSERT_EQ(dynamic_cast<TWinControl*>(pnl)->ControlCount() >= 2, true);
        // Earlier steps left a lookup and a combo in the register, so the check uses the
        // difference: one panel and two edits make 3.
        const int before = d.ControlsTbl->RecordCount();
        d.SetObjSelected(pnl);
        String warning, question;
        ExpectMessage(warning);
        ExpectMessage(question);
        // HandleKey takes the key by reference, which is why a variable is needed and why it is
        // set again before the next use.
        std::uint16_t del = VK_DELETE;
        in.HandleKey(del, TShiftState());
        EXPECT_TRUE(warning.contains("Not empty!")) << warning.toStdString();
        EXPECT_TRUE(question.contains("Delete control?")) << question.toStdString();
        EXPECT_EQ(d.ControlsTbl->RecordCount(), before - 3);
        EXPECT_EQ(d.FindComponent("Quelvar_Panel1"), nullptr);
        EXPECT_EQ(d.FindComponent("Quelvar_DBEdit1"), nullptr);

        // a page control of two added pages: only the active page goes
        d.SetObjSelected(&d);
        in.AddKind(isTQlvTabCtrl32);
        auto* tab = dynamic_cast<TQlvTabCtrl32*>(d.FindComponent("Quelvar_Tab1"));
        ASSERT_NE(tab, nullptr);
        d.SetObjSelected(tab);
        in.AddKind(isTQlvTabSheet);
        // One sheet was added by hand but two are counted, so a new page control comes with a
        // first page of its own.
        ASSERT_EQ(tab->PageCount(), 2);
        d.SetObjSelected(tab);
        PickRow(h, 1); // "Only active TabSheet"
        ExpectMessage(question);
        del = VK_DELETE;
        in.HandleKey(del, TShiftState());
        EXPECT_EQ(tab->PageCount(), 1);
        // The page added last was the active one and is gone; the first one, which came with the
        // control, stays.
        EXPECT_EQ(tab->Pages(0)->Name(), "Quelvar_TabSheet1");

        // moving an original control to another parent moves nothing
        d.SetObjSelected(d.FindComponent("LblObs"));
        // The picker works on the grid's current row, so the label's row is located first. The
        // label belongs to the card itself, which is why the move is refused.
        ASSERT_TRUE(in.LocateRow("LblObs"));
        PickRow(h, 0);
        ExpectMessage(text);
        in.GridEditButtonClick("ParentName");
        EXPECT_EQ(text, "Zero CustomControls detected!");
    });
    EXPECT_EQ(h.PendingExpectations(), 0);
    Design_DataConnectionHook = nullptr;
    delete f;
}
