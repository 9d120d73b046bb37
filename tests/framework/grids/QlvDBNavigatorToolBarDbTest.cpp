// The default navigator toolbar of a document's card over the sandbox's generic documents: its buttons follow
// the table's state and the user's rights on the view, a cancelled document opens read only, a cancel while
// inserting closes the card, a document deleted by another session is not edited, and its picture.
#include "tests/framework/data/DataFixture.h"
#include "tests/framework/data/DocsModule.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/customizers/QlvCustomizers.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace
{
using platform::testing::Harness;

// The one module behind the card, the view and the assertions. LogOn allocates it, and it is
// released in a loop until this pointer reads null, so nothing taken from it may be used after a
// log-off.
TDocsModule *DocsModule = nullptr;

// The card: the number bound to the main source and the default toolbar over it, whose operations it notes.
class TFrmNavDoc : public TQlvDBEditForm
{
public:
    // Both callbacks are set before the toolbar gets its data source, so the log in Ops covers the
    // toolbar's operations from the moment it is connected.
    explicit TFrmNavDoc(TComponent *AOwner) : TQlvDBEditForm(AOwner)
    {
        SetName("FrmNavDoc");
        SetBounds(40, 30, 460, 240);
        EdNrDoc = new TQlvDBActiveEdit(this);
        EdNrDoc->SetName("EdNrDoc");
        EdNrDoc->SetParent(this);
        EdNrDoc->SetBounds(20, 60, 150, 22);
        EdNrDoc->SetDataSource(MainSource());
        EdNrDoc->SetDataField("NRDOC");
        Nav = new TQlvDBDefNavigatorToolbar(this);
        Nav->SetParent(this);
        Nav->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { Ops.push_back("before " + Name(op)); };
        Nav->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { Ops.push_back("after " + Name(op)); };
        Nav->SetDataSource(MainSource());
    }
    static std::string Name(TQlvDBNavigatorOperation op)
    {
        // The enum value is the index, so the order here must match TQlvDBNavigatorOperation. An
        // operation added in the middle would shift the names, and one added at the end without a
        // name here would read past the eight entries.
        static const char *const names[] = {"cancel", "delete", "append", "edit", "post", "next", "prev", "cancelappend"};
        return names[op];
    }
    TQlvDBActiveEdit *EdNrDoc;
    TQlvDBDefNavigatorToolbar *Nav;
    // The events in the order they came, such as "before edit" then "after edit". Tests compare
    // the whole list, so an extra, missing or swapped event fails them.
    std::vector<std::string> Ops;
};

class NavigatorDbTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        // The tests click real message boxes through Answer, so these globals are put to false for
        // each test, whatever an earlier one left in them.
        MsgDlgUnattended = false;
        SkipAllMessages = false;
        Qlv32_DataSincron = true;
        Qlv_ApplicationDataPath = dir.path() + "/";
        InstallQlvCtrl32GlobalHooks();
        InstallQlvMultiLangDlgHooks();
        QlvDBNavigatorToolBarInstall();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 800, 600);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        // Lowered here as well as in the shutdown test, because the flag is global and would
        // otherwise reach the next test if that one stopped early.
        ShutDown_InProgress = false;
        // The application lets go of the main form before the form is deleted, so it is not left
        // with a pointer to a freed window.
        Application->SetMainForm(nullptr);
        delete main;
        // The view came from the module, so it goes first; the loop below then gives back uses
        // until the pointer is null, and does nothing if LogOn was not called.
        view.reset();
        while (DocsModule)
            TQlvDBModule::ReleaseModule(DocsModule);
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    // The module as the user sees it: the view's edit operations are those of the user's rights.
    void LogOn(int64_t User)
    {
        // The user code and the rights are in place before the module and its view are made.
        // Changing user therefore takes a full log-off and another LogOn, as the loop over the
        // cases does.
        QLVDB_UserCode = User;
        GetDrepturiUser(User);
        TQlvDBModule::AllocModule(DocsModule, &TDocsModule::Make, conn);
        view.reset(DocsModule->View->GetView(1));
        // This factory is why Open can cast the modal form to TFrmNavDoc: the view makes its card
        // through it.
        DocsModule->View->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmNavDoc(o); });
    }
    // Opens document Code in its card (browsing); Answer runs while the card is shown and may close it.
    void Open(int64_t Code, std::function<void(TFrmNavDoc &)> Answer)
    {
        // Set by the callback, so that a card that was not shown fails the test instead of passing
        // with none of the checks in Answer having run.
        bool shown = false;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                shown = true;
                auto *f = dynamic_cast<TFrmNavDoc *>(&m);
                ASSERT_NE(f, nullptr);
                h.ProcessMessages();
                Answer(*f);
                // Ends the modal loop when Answer left the card open; EditOneRecord would not
                // return otherwise. A result the test caused itself, such as mrCancel after
                // Escape, is kept.
                if (m.ModalResult() == mrNone)
                    m.SetModalResult(mrOk);
            });
        DocsModule->View->EditOneRecord(1, nullptr, 0, Code, false, false, nullptr);
        EXPECT_TRUE(shown);
    }
    // Answers the next message box with Yes (or No) or OK and returns its text.
    void Answer(String &Shown, bool Yes = true)
    {
        // This queues the reply and returns at once, so call it before the action that raises the
        // box. Shown is filled by reference later and must still exist then.
        h.ExpectModal(
            [&Shown, Yes, this](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                Shown = m.MsgLAbel->Caption();
                // A visible Yes button marks a question, answered by the Yes argument. Other boxes
                // get OK and the argument has no effect.
                if (m.BtnDa && m.BtnDa->Visible())
                    h.Click(Yes ? m.BtnDa : m.BtnNu);
                else
                    h.Click(m.BtnOk);
            });
    }
    // Both conditions matter separately: on a card opened by its view alone BtnNext is hidden and
    // yet enabled, so it is not usable.
    static bool Usable(TControl *b) { return b->Visible() && b->Enabled(); }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TDataSet> view;
    TForm *main = nullptr;
    Harness h;
};

TEST_F(NavigatorDbTest, ButtonsFollowTheTableStateAndTheUsersRights)
{
    struct Case
    {
        const char *name;
        int64_t user;
        TQlvDBNavigateOptions options;
        bool edit, add, move;
    };
    const TQlvDBNavigateOptions all{noEdit, noNavigate, noInsert};
    // The flags are the expected state of edit, add and move. User 101 shows that lacking delete
    // costs neither edit nor add, and the last case that empty options close the buttons even for
    // the administrator.
    const Case cases[] = {
        {"administrator", 1, all, true, true, true},
        {"view only", 100, all, false, false, true},
        {"all but delete", 101, all, true, true, true},
        {"no options whatever the rights", 1, {}, false, false, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        LogOn(c.user);
        Open(1,
             [&](TFrmNavDoc &f)
             {
                 TQlvDBDefNavigatorToolbar *t = f.Nav;
                 t->SetNavigateOptions(c.options);
                 EXPECT_TRUE(t->Enabled());
                 // browsing: Iesire and Modific in their places, Salvez and Renunt behind them
                 EXPECT_TRUE(Usable(t->BtnIesire()));
                 EXPECT_FALSE(t->BtnSave()->Visible());
                 EXPECT_FALSE(t->BtnRenunt()->Visible());
                 EXPECT_EQ(t->BtnEdit()->Enabled(), c.edit);
                 EXPECT_EQ(t->BtnAdd()->Enabled(), c.add);
                 EXPECT_EQ(f.HasBtnAdd(), c.add);
                 // a card opened by its view alone does not move along a list: no small buttons
                 EXPECT_FALSE(t->BtnPrev()->Visible());
                 EXPECT_FALSE(t->BtnAdd()->Visible());
                 // document 1 is the first of two: back is closed, on is open
                 EXPECT_FALSE(t->BtnPrev()->Enabled());
                 EXPECT_EQ(t->BtnNext()->Enabled(), c.move);
                 // Leaves the callback, not the test: Open then closes the card and the loop logs
                 // off before the next case.
                 if (!c.edit)
                     return;
                 h.Click(t->BtnEdit());
                 EXPECT_EQ(DocsModule->Table->NetState(), dsNetEdit);
                 EXPECT_TRUE(Usable(t->BtnSave()));
                 EXPECT_TRUE(Usable(t->BtnRenunt()));
                 EXPECT_FALSE(t->BtnIesire()->Visible());
                 EXPECT_FALSE(t->BtnEdit()->Visible());
                 h.Click(t->BtnRenunt());
                 EXPECT_EQ(DocsModule->Table->NetState(), dsNetBrowse);
                 EXPECT_TRUE(Usable(t->BtnIesire()));
                 EXPECT_TRUE(Usable(t->BtnEdit()));
                 // An exact comparison works in each case because every Open makes a new card with
                 // an empty log.
                 EXPECT_EQ(f.Ops, (std::vector<std::string>{"before edit", "after edit", "before cancel",
                                                            "after cancel"}));
             });
        // A full log-off between cases, in the order of TearDown, so that the next LogOn builds
        // the module and the view under the new user's rights.
        view.reset();
        while (DocsModule)
            TQlvDBModule::ReleaseModule(DocsModule);
        CloseDrepturiUser();
    }
}

TEST_F(NavigatorDbTest, AnEditIsSavedAndAClickIsRecordedByTheToolbarOnce)
{
    LogOn(1);
    TMemo memo(nullptr);
    TMemo *oldMemo = Qlv_Memo;
    // The global points at a local memo, so the old value must be put back before the test returns
    // and the memo is destroyed.
    Qlv_Memo = &memo;
    Open(1,
         [&](TFrmNavDoc &f)
         {
             // Recording is on for this single click. The save and the second edit below happen
             // with it off, which is why exactly one line is expected in the memo.
             Qlv_WizzStarted = true;
             h.Click(f.Nav->BtnEdit());
             Qlv_WizzStarted = false;
             f.EdNrDoc->SetFocus();
             h.SetText(f.EdNrDoc, "D001-R");
             // the save takes the focus first, so the edit hands its text to the field
             h.Click(f.Nav->BtnSave());
             EXPECT_EQ(DocsModule->Table->NetState(), dsNetBrowse);
             EXPECT_TRUE(Usable(f.Nav->BtnIesire()));
             // Escape presses the cancel button in view: Renunt while editing, then Iesire
             h.Click(f.Nav->BtnEdit());
             h.Key(&f, VK_ESCAPE);
             EXPECT_EQ(DocsModule->Table->NetState(), dsNetBrowse);
             // The first Escape ended the edit alone; a result here would mean it had closed the
             // card too.
             EXPECT_EQ(f.ModalResult(), mrNone);
             h.Key(&f, VK_ESCAPE);
             EXPECT_EQ(f.ModalResult(), mrCancel);
         });
    Qlv_Memo = oldMemo;
    // Read from the table by a query and not from the card, so it shows that the new number
    // reached the database.
    EXPECT_EQ(Scalar(conn, "select nrdoc from docgen where coddoc = 1"), "D001-R");
    // the buttons do not record themselves: one line, the toolbar's, naming the button by its kind
    ASSERT_EQ(memo.Lines()->Count(), 1);
    EXPECT_TRUE(memo.Lines()->Strings(0).endsWith("Toolbar', 'BEdit', '');")) << memo.Lines()->Strings(0).toStdString();
}

TEST_F(NavigatorDbTest, ACancelledDocumentOpensWithoutEditUntilAnotherIsShown)
{
    // Done before the log-on, so the view already reads document 2 as cancelled when it loads its
    // rows.
    conn->ExecSQL("update docgen set anulat = 1 where coddoc = 2");
    LogOn(1);
    Open(2,
         [&](TFrmNavDoc &f)
         {
             EXPECT_EQ(DocsModule->Table->FieldByName("ANULAT")->AsInteger(), 1);
             EXPECT_TRUE(f.Nav->BtnEdit()->Visible());
             EXPECT_FALSE(f.Nav->BtnEdit()->Enabled());
             f.SkipNavigate = false; // as a card that moves along its list
             // The toolbar takes the new SkipNavigate into account when View runs again; until
             // then the small buttons that are clicked next stay hidden.
             f.Nav->View();
             h.Click(f.Nav->BtnPrev());
             EXPECT_EQ(DocsModule->Table->FieldByName("CODDOC")->AsInteger(), 1);
             EXPECT_TRUE(Usable(f.Nav->BtnEdit()));
             h.Click(f.Nav->BtnNext());
             EXPECT_EQ(DocsModule->Table->FieldByName("CODDOC")->AsInteger(), 2);
             // Going 2, 1, 2 shows that the edit button is decided anew for the record shown:
             // closed, open, closed.
             EXPECT_FALSE(f.Nav->BtnEdit()->Enabled());
         });
}

TEST_F(NavigatorDbTest, CancelWhileInsertingClosesTheCardAndIsReportedAsCancelAppend)
{
    LogOn(1);
    const String before = Scalar(conn, "select count(*) from docgen");
    std::vector<std::string> ops;
    String refused, accepted;
    // No result is forced here, unlike in Open: the accepted cancel has to close the card itself.
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &f = dynamic_cast<TFrmNavDoc &>(m);
            h.ProcessMessages();
            EXPECT_TRUE(f.Nav->GetInInsert());
            EXPECT_TRUE(Usable(f.Nav->BtnRenunt()));
            DocsModule->Table->FieldByName("NRDOC")->SetAsString("NOU");
            // refused: the card stays, inserting
            Answer(refused, false);
            h.Click(f.Nav->BtnRenunt());
            EXPECT_TRUE(f.Nav->CancelAborted);
            EXPECT_EQ(m.ModalResult(), mrNone);
            EXPECT_TRUE(f.Nav->GetInInsert());
            Answer(accepted, true);
            h.Click(f.Nav->BtnRenunt());
            // The log belongs to the card, so it is copied while the card is still shown.
            ops = f.Ops;
        });
    DocsModule->View->AddOneRecord(1, nullptr, false, nullptr);
    EXPECT_EQ(refused, accepted);
    EXPECT_TRUE(accepted.contains("Renunti la modificarile facute")) << accepted.toStdString();
    // a cancel while inserting is reported as such, refused or not
    EXPECT_EQ(ops, (std::vector<std::string>{"before cancel", "after cancelappend", "before cancel",
                                             "after cancelappend"}));
    EXPECT_EQ(Scalar(conn, "select count(*) from docgen"), before);

    // A delete while inserting is a cancel, with the events of both.
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &f = dynamic_cast<TFrmNavDoc &>(m);
            h.ProcessMessages();
            DocsModule->Table->FieldByName("NRDOC")->SetAsString("NOU2");
            Answer(accepted, true);
            f.Nav->DoOperation(nopDelete);
            ops = f.Ops;
        });
    DocsModule->View->AddOneRecord(1, nullptr, false, nullptr);
    // The cancel runs inside the delete: its two events fall between "before delete" and "after
    // delete", and it still reports itself as cancelappend.
    EXPECT_EQ(ops, (std::vector<std::string>{"before delete", "before cancel", "after cancelappend", "after delete"}));
    EXPECT_EQ(Scalar(conn, "select count(*) from docgen"), before);
}

TEST_F(NavigatorDbTest, ADocumentDeletedByAnotherSessionIsNotEditedAndTheCardCloses)
{
    LogOn(1);
    // A second connection plays the other user. It deletes the row once the card has already
    // loaded it, so the card still shows document 2 when edit is clicked.
    TQlvSQLConnection *other = NewConnection();
    other->Open();
    String warning;
    bool closed = false;
    Open(2,
         [&](TFrmNavDoc &f)
         {
             other->ExecSQL("delete from docgen where coddoc = 2");
             Answer(warning);
             h.Click(f.Nav->BtnEdit());
             // Must be read inside the callback: once it returns, Open sets mrOk on a card still
             // open and the two cases could no longer be told apart.
             closed = f.ModalResult() != mrNone;
             EXPECT_NE(DocsModule->Table->NetState(), dsNetEdit);
             // the operation ends at the warning: no after event
             EXPECT_EQ(f.Ops, (std::vector<std::string>{"before edit"}));
         });
    EXPECT_EQ(warning, "Inregistrarea curenta nu este disponibila pentru editare");
    EXPECT_TRUE(closed);
}

TEST_F(NavigatorDbTest, DuringAShutdownOnlyTheExitIsUsable)
{
    LogOn(1);
    Open(1,
         [&](TFrmNavDoc &f)
         {
             ShutDown_InProgress = true;
             // Closed by hand first, so that the exit button being enabled afterwards can come
             // only from EnableBtnIesire.
             f.Nav->SetButtonEnabled(mkClose, false);
             f.EnableBtnIesire();
             EXPECT_TRUE(f.Nav->BtnIesire()->Enabled());
             h.Click(f.Nav->BtnEdit()); // an edit click only disables the button
             EXPECT_EQ(DocsModule->Table->NetState(), dsNetBrowse);
             EXPECT_FALSE(f.Nav->BtnEdit()->Enabled());
             EXPECT_TRUE(f.Ops.empty());
             // Lowered before the callback ends, so the card closes and the module is released
             // outside a shutdown.
             ShutDown_InProgress = false;
         });
}

TEST_F(NavigatorDbTest, TheDefaultToolbarIsPictured)
{
    LogOn(1);
    Open(1,
         [&](TFrmNavDoc &f)
         {
             f.SkipNavigate = false;
             f.Nav->View();
             EXPECT_EQ(f.Nav->Width(), 152);
             EXPECT_EQ(f.Nav->Height(), 66);
             // The large buttons fill the first 95 pixels from BtnSave, and the column of small
             // ones starts there.
             EXPECT_EQ(f.Nav->BtnAdd()->Left(), f.Nav->BtnSave()->Left() + 95);
             String msg;
             EXPECT_TRUE(h.MatchGolden(h.Grab(f.Nav), String(TESTS_FIXTURES) + "/navigator_toolbar.png", &msg))
                 << msg.toStdString();
         });
}
TEST_F(NavigatorDbTest, APaintedPanelIsUsableOnlyWhileItsSourceEditsUnlessInverted)
{
    // A memory table is enough, as the panel follows nothing but the state of its source: browse,
    // insert or edit.
    TMemTable t(nullptr);
    t.FieldDefs().Add("COD", ftInteger);
    t.CreateDataSet();
    TDataSource ds(nullptr);
    ds.SetDataSet(&t);
    TQlvDBPaintedPanel p(nullptr);
    p.SetDataSource(&ds);
    EXPECT_FALSE(p.Enabled()); // browsing
    t.Append();
    EXPECT_TRUE(p.Enabled());
    t.Post();
    EXPECT_FALSE(p.Enabled());
    p.SetInvertDSState(true); // takes effect at the next change of state
    t.Edit();
    EXPECT_FALSE(p.Enabled());
    t.Cancel();
    EXPECT_TRUE(p.Enabled());
    // Detached while the panel, the source and the table all still exist; the locals are then
    // destroyed in reverse order.
    p.SetDataSource(nullptr);
}
// Counts the toolbars it adapts.
class TNavCounter : public TQlvCustomizer
{
public:
    // Static because the manager is given the class and not an object, so the test has no instance
    // to ask. It is reset just before Customize, which leaves out earlier calls.
    static inline int Calls = 0;
    void Customize(TObject *Sender) override { Calls += dynamic_cast<TQlvDBDefNavigatorToolbar *>(Sender) ? 1 : 0; }
};

TEST_F(NavigatorDbTest, TheDefaultToolbarTakesTheCustomizersOfItsOwnClass)
{
    // Registered before the toolbar is made. It is the single customizer of this class, hence one
    // at index 0 and null at index 1.
    GetCustomizersManager().RegisterCustomizer<TQlvDBDefNavigatorToolbar, TNavCounter>();
    TQlvDBDefNavigatorToolbar t(nullptr);
    ASSERT_NE(t.GetCustomizer(0), nullptr);
    EXPECT_EQ(t.GetCustomizer(1), nullptr);
    TNavCounter::Calls = 0;
    t.Customize();
    EXPECT_EQ(TNavCounter::Calls, 1);
    // a plain base toolbar has none registered
    TQlvDBNavigatorToolbar base(nullptr);
    EXPECT_EQ(base.GetCustomizer(0), nullptr);
}
} // namespace
