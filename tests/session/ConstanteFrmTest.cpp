// The constants editor over the sandbox: opened on a section and from the all-constants list, values changed
// through the editors of their kinds and saved, the list dialog, and a user constant given to groups of users.
#include "nomenclatures/MascaSerie.h"
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/ConstanteFrm.h"
#include "session/GetListConst.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "documents/JurnDocs.h"
#include "lists/ListUtils.h"

#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/grids/QlvChoose.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QTemporaryDir>

FORMS_TEST_ENVIRONMENT;

// GoogleTest finds this overload by argument-dependent lookup, which is why it stands outside the
// anonymous namespace. Failed comparisons then print the text itself.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{
using platform::testing::Harness;

// A search window as the grids library plugs it in: the test acts as the user while it is "shown".
class TSearchStandIn : public TComponent, public IQlvDBSearchForm
{
public:
    using TAlege = std::function<int(TQlvDBDataViewProps &)>;
    // Holds a pointer to the fixture's alege, not a copy, so a test can assign a new action
    // between two clicks and the next search uses it. The pointed-to function must outlive the
    // window.
    explicit TSearchStandIn(TAlege *alege) : TComponent(nullptr), alege_(alege) {}
    void SetView(TQlvDBDataViewProps *p) override { props = p; }
    int ShowForm(TComponent *, int, int) override
    {
        // The action usually calls Locate on the view, which needs an open dataset. props comes
        // from SetView, so that call has to precede ShowForm.
        if (!props->View()->Active())
            props->View()->Open();
        // The action's result becomes the window's result: 1 after moving the view to the picked
        // row, 0 for a search closed without a choice. With no action assigned the answer is 0.
        return *alege_ ? (*alege_)(*props) : 0;
    }
    // The members from here on only satisfy the interface: setters drop what they are given and
    // getters return fixed answers.
    void SetSearchStart(QChar) override {}
    QChar SearchStart() const override { return QChar(13); }
    void SetHiddenColl(int) override {}
    void SetSearchInitCode(int64_t) override {}
    int64_t SearchInitCode() const override { return -1; }
    int HelpContext() const override { return 0; }
    void SetHelpContext(int) override {}
    void SetCaption(const String &) override {}
    bool Visible() const override { return false; }
    String GetTextFromGrid() override { return String(); }
    void DoFiltru(const String &, const String &, const String &) override {}
    void SetCountText(const String &) override {}
    void ClearFilterCells(int) override {}
    TQlvDBDataViewProps *props = nullptr;

private:
    TAlege *alege_;
};

// A lookup module of the kind another subsystem registers: one small view named ViewMic.
class TModulLookup : public TQlvDBModule
{
public:
    // The three lookup modules differ only in name and SQL, so one class serves all their
    // registrations. The view is created with the module as its owner and goes away with it.
    TModulLookup(TComponent *o, TConnection *c, const String &name, const String &sql) : TQlvDBModule(o, c)
    {
        SetName(name);
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName("ViewMic");
        v->ViewMode = vmQuery;
        v->SQL()->SetText(sql);
        v->PermissionName = "CONSTGEN";
    }
};
// Each registration needs a variable of its own, because RegisterModuleClass takes the module
// pointer by reference.
TQlvDBModule *ModulGest = nullptr, *ModulTva = nullptr, *ModulCont = nullptr;

class ConstanteFrmTest : public DataFixture
{
protected:
    // The order matters: the connection and the working month come before the constants reader,
    // and the hooks and lookup modules are registered before ConstDB is allocated and its view
    // opened.
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        // Ml is global and outlives a single test, so it is created only by the first one that
        // needs it.
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true;
        // Messages have to appear as real windows, because the tests read their text and press
        // their buttons.
        MsgDlgUnattended = false;
        SkipAllMessages = false;
        Qlv_Testare = false;
        // Application data goes into the test's temporary folder, which is removed together with
        // the fixture.
        Qlv_ApplicationDataPath = dir.path() + "/";
        InstallQlvMultiLangDlgHooks();
        QlvDBNavigatorToolBarInstall();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        conn->VS.g_sUser = "ADMIN";
        conn->VS.g_DenFirmaPresc = "DEMO";
        conn->VS.g_UserID = 1;
        conn->VS.AnLucru = 0;
        conn->VS.LunaLucru = 0;
        g_AnLuna = new TAnLunaObj;
        // Set before SetLucru, so that choosing the month here is not passed on to the server. The
        // direct pkg_globals_setlunalucru call below gives the server the same month.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetMaxim({2024, 12});
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        // The server's USERID and the client's QLVDB_UserCode must name the same user.
        conn->ExecSQL("SELECT qlv_set_global('USERID', '1')");
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        g_IsMaster = true;
        // The flag is raised only while the constants reader is being created, then put back to
        // what it was.
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        KConst = new TKConst(nullptr, conn);
        Qlv_TestViews = old;
        InstallConstanteFrm();
        // The factory captures the fixture and hands the address of alege to each new window, so
        // TearDown has to clear the hook before the fixture goes away.
        qlvdata::ViewHooks().CreateSearchForm = [this](const String &, bool, bool, const String &) -> TComponent *
        { return new TSearchStandIn(&alege); };
        auto reg = [this](const char *name, TQlvDBModule *&var, const String &sql)
        {
            // The allocator is kept after SetUp returns, hence sql is captured by value. mid(1)
            // drops the leading T, so class TDBGest makes a module named DBGest.
            RegisterModuleClass(name, var,
                                [sql, name](TComponent *o, TConnection *c) -> TQlvDBModule
                                    * { return new TModulLookup(o, c, String(name).mid(1), sql); });
        };
        reg("TDBGest", ModulGest, "select codgest, den_gest from <owner>.ngest order by codgest");
        // The activ column is 0 for VAT code 9 and 1 for the rest. The lookup test relies on this
        // to have one type refused.
        reg("TDBTva", ModulTva,
            "select codtva, denumire den_tva, case when codtva = 9 then 0 else 1 end activ from <owner>.ntva");
        reg("TDBNCont", ModulCont, "select codcont, simbol, tipcont from <owner>.ncont order by codcont");
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
        // Fills ConstDB; TearDown releases it through the same variable.
        TQlvDBModule::AllocModule(ConstDB, ConstDBClass, conn);
        ConstDB->ViewMare->SetEditClass(&CreateFrmConstante);
        view = ConstDB->ViewMare->GetView(1);
        view->Open();
    }
    // The form is detached from Application before it is deleted, and global pointers and flags
    // are reset so that the next SetUp starts clean.
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        delete main;
        // The module may have been allocated more than once during a test, so it is released until
        // ConstDB becomes null.
        while (ConstDB)
            TQlvDBModule::ReleaseModule(ConstDB);
        // Empty allocators replace the ones registered in SetUp, so later tests cannot create
        // these lookup modules by accident.
        for (const char *n : {"TDBGest", "TDBTva", "TDBNCont"})
            RegisterModuleClass(n, TQlvDBModuleAllocator());
        qlvdata::ViewHooks().CreateSearchForm = nullptr;
        delete KConst;
        KConst = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        g_IsMaster = false;
        delete g_AnLuna;
        g_AnLuna = nullptr;
        DataFixture::TearDown();
    }

    void Exec(const String &sql) { conn->ExecSQL(sql); }
    // Doubles apostrophes for use inside an SQL literal: O'Brien becomes O''Brien. The argument is
    // a copy because replace changes the string in place.
    static String Q(String s) { return s.replace("'", "''"); }
    String Val(const String &sql) { return Scalar(conn, sql); }

    // A constant of a section with one monthly record from (an, luna) and its value rows.
    void Constant(int cod, const String &simbol, int tip, const String &afis, std::vector<String> valori, int categ = 43,
                  int an = 2024, int luna = 1, int user = 0)
    {
        // The symbol goes into the statement unescaped and also forms the name, as "Den " plus the
        // symbol. It must hold no apostrophe, unlike afis and the values, which pass through Q.
        Exec(QString("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES "
                     "(%1, %2, 9, '%3', 'Den %3', %4)")
                 .arg(cod).arg(categ).arg(simbol).arg(tip));
        // The monthly record gets the same code as its constant, so Valori(4361) reads the values
        // of constant 4361. Further records of the same constant need codes of their own.
        Record(cod, cod, an, luna, afis, valori, user);
    }
    // Adds one more interval to an existing constant, starting at the given month. User 0 is used
    // for general constants and a real user code for those of a user section.
    void Record(int codLuna, int cod, int an, int luna, const String &afis, std::vector<String> valori, int user = 0)
    {
        Exec(QString("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis) VALUES "
                     "(%1, %2, %3, %4, %5, '%6')")
                 .arg(codLuna).arg(cod).arg(an).arg(luna).arg(user).arg(Q(afis)));
        // The rows go in one by one, in the order given, and Valori later reads them back in that
        // physical order.
        for (const String &v : valori)
            Exec(QString("INSERT INTO constval (valoare, codconstluna) VALUES ('%1', %2)").arg(Q(v)).arg(codLuna));
    }

    // Opens the section in the editor (browsing) and runs the body while it is shown.
    void Open(int64_t categ, const std::function<void(TFrmConstante &)> &body)
    {
        bool shown = false;
        // The handler has to be queued before EditOneRecord, because that call is modal and
        // returns only once the window is closed. The body therefore runs inside the call below.
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                shown = true;
                auto *f = dynamic_cast<TFrmConstante *>(&m);
                // A message box here means that the editor refused to open. Its text is reported
                // and the box closed, so the test fails with a reason and does not wait on it.
                if (auto *msg = dynamic_cast<TMessageForm *>(&m))
                {
                    ADD_FAILURE() << "message instead of the editor: " << msg->MsgLAbel->Caption().toStdString();
                    m.SetModalResult(mrOk);
                    return;
                }
                ASSERT_NE(f, nullptr);
                h.ProcessMessages();
                body(*f);
                // A body may finish while still editing. The edit is then cancelled without the
                // usual question, so changes not saved with Salvez are lost when the window
                // closes.
                if (ConstDB->ConstCategTable->NetState() != dsNetBrowse)
                {
                    ConstDB->ConstCategTable->SkipCancelMess = true;
                    ConstDB->ConstCategTable->NetCancel();
                }
                // A result already set by the body is kept; otherwise the window is closed here.
                if (m.ModalResult() == mrNone)
                    m.SetModalResult(mrOk);
            });
        // Reopening makes the view read sections and constants inserted by the test after SetUp
        // had opened it.
        view->Close();
        view->Open();
        // the sections list makes its view the current one before each edit, as its window does
        ConstDB->ConstCategTable->SetCurrentView(GetDataViewProps(view));
        ConstDB->ViewMare->EditOneRecord(1, nullptr, 0, categ, false, false, nullptr);
        // Catches the case where the call returns without showing any window, in which the body's
        // checks would silently never run.
        EXPECT_TRUE(shown);
    }
    // Opens one constant from the all-constants list, as the reader's editor call does.
    void OpenFromList(int64_t codConst1, const std::function<void(TFrmConstante &, TDataSet &)> &body)
    {
        // The list view is given the same editor class as the sections view, so the same form has
        // to work out that it was opened for one constant.
        TQlvDBDataViewInfo *v = ConstDB->ViewMicLaGram;
        v->SetEditMode({eoView, eoEdit});
        v->SetEditClass(&CreateFrmConstante);
        // The function owns the dataset, which stays open until the modal call has ended; the body
        // gets it only as a reference.
        std::unique_ptr<TDataSet> list(v->GetView(0));
        list->Open();
        // Without this row the editor would be opened on whatever record the list happens to stand
        // on.
        ASSERT_TRUE(list->Locate("CODCONST1", Variant(static_cast<long long>(codConst1))));
        TDataSet *l = list.get();
        bool shown = false;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                shown = true;
                h.ProcessMessages();
                // The reference cast throws if the window is anything other than the constants
                // editor.
                body(dynamic_cast<TFrmConstante &>(m), *l);
                if (ConstDB->ConstCategTable->NetState() != dsNetBrowse)
                {
                    ConstDB->ConstCategTable->SkipCancelMess = true;
                    ConstDB->ConstCategTable->NetCancel();
                }
                if (m.ModalResult() == mrNone)
                    m.SetModalResult(mrOk);
            });
        // The row is found by CODCONST1, but the editor is opened with the key from its CODCONST
        // column.
        v->EditOneRecord(0, nullptr, 1, list->FieldByName("CODCONST")->AsLargeInt(), false, false, nullptr);
        EXPECT_TRUE(shown);
    }
    // Has to run before any value is clicked, since the value button changes nothing outside edit.
    // The assertion ends only this helper, not the test that calls it.
    void Modific(TFrmConstante &f)
    {
        h.Click(f.QlvDBDefNavigatorToolbar1->BtnEdit());
        ASSERT_EQ(ConstDB->ConstCategTable->NetState(), dsNetEdit);
        // these tests change the records of the working month, not the guard that offers a new one
        if (TDetailAnLuna *d = ConstDB->ConstLuna_DetailObj())
            d->CanEditRecord = true;
    }
    void Salvez(TFrmConstante &f) { h.Click(f.QlvDBDefNavigatorToolbar1->BtnSave()); }
    // Moves the section's dataset and lets pending messages run, so captions, panels and detail
    // rows belong to the new constant before the caller checks them.
    void Go(int64_t codConst1)
    {
        ASSERT_TRUE(ConstDB->CONST1->Locate("CODCONST1", Variant(static_cast<long long>(codConst1))));
        h.ProcessMessages();
    }
    // Answers the next message with Yes (or No) or OK and records its text.
    void Answer(std::vector<String> &shown, bool yes = true)
    {
        // A window with a visible Yes button counts as a question and is answered by the yes flag;
        // a plain message gets OK and ignores the flag. Several calls in a row answer successive
        // messages in that order. The text is added to shown when the window appears, so the
        // vector must still exist then.
        h.ExpectModal(
            [&shown, yes, this](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                shown.push_back(m.MsgLAbel->Caption());
                if (m.BtnDa && m.BtnDa->Visible())
                    h.Click(yes ? m.BtnDa : m.BtnNu);
                else
                    h.Click(m.BtnOk);
            });
    }
    // The number prompt answered with that text.
    void Type(const String &text)
    {
        // Queue it before the click that opens the prompt.
        h.ExpectModal(
            [this, text](TCustomForm &f)
            {
                h.SetText(h.Find<TEdit>(&f, "MsgEdit"), text);
                h.Click(h.Find<TButton>(&f, "BtnOK"));
            });
    }
    // Reads the display text from the open dataset, so unsaved changes are included. The field is
    // taken by position, so a change in the field order of CONSTLUNA breaks it.
    String Afis() const { return ConstDB->CONSTLUNA->Fields(7)->AsString(); }
    String Valori(int codLuna)
    {
        // Reads the database and therefore sees only what was saved. Ordering by ctid gives the
        // physical row order, which serves here as the list order. No rows and one empty value
        // both give an empty text.
        return Val("SELECT COALESCE(string_agg(valoare, '|' ORDER BY ctid), '') FROM constval WHERE codconstluna = " +
                   IntToStr(codLuna));
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    TDataSet *view = nullptr;
    TForm *main = nullptr;
    // What the user does in the search window. Assign it before the click that opens the search;
    // while it is empty, a search ends without a choice.
    TSearchStandIn::TAlege alege;
    Harness h;
};
} // namespace

TEST_F(ConstanteFrmTest, ASectionShowsItsConstantsAndOneConstantOpensAlone)
{
    Open(43,
         [&](TFrmConstante &f)
         {
             EXPECT_EQ(f.Caption(), "Constante generale");
             EXPECT_EQ(f.Sectiune->Caption(), "Editare constante");
             EXPECT_TRUE(f.GridConst1->Visible());
             EXPECT_FALSE(f.PGramada->Visible());
             // The 8 constants come from the sandbox data. The same count at the end of the test
             // proves that the single-constant filter has been lifted.
             EXPECT_EQ(ConstDB->CONST1->RecordCount(), 8);
             Go(4302);
             EXPECT_EQ(f.BValAfis->Caption(), "30");
             EXPECT_FALSE(f.BMultiplicare->Visible()); // a general section
             QImage img = h.Grab(&f);
             String msg;
             EXPECT_TRUE(h.MatchGolden(img, TESTS_FIXTURES "/constante_sectiune.png", &msg)) << msg.toStdString();
         });
    // a user section: its own title, and the propagation button for the master user only
    Exec("INSERT INTO categconst (codcateg, indexlocal, denumire, tipcateg) VALUES (44, 44, 'Ale utilizatorului', 'U')");
    // Belongs to user 1, the signed-in user, in the section of type U created above.
    Constant(4390, "UserEditor", 40, "u", {"u"}, 44, 2024, 1, 1);
    Open(44, [&](TFrmConstante &f) { EXPECT_TRUE(f.BMultiplicare->Visible()); });
    // Stays false for the rest of the test, so the openings from the list below run as an ordinary
    // user; the next SetUp sets it again.
    g_IsMaster = false;
    Open(44, [&](TFrmConstante &f) { EXPECT_FALSE(f.BMultiplicare->Visible()); });
    // The title comes from the type of the constant's section, even when the constant is opened
    // alone from the list.
    OpenFromList(4390, [&](TFrmConstante &f, TDataSet &) { EXPECT_EQ(f.Caption(), "Constante utilizator"); });
    OpenFromList(4303,
                 [&](TFrmConstante &f, TDataSet &)
                 {
                     EXPECT_EQ(f.Caption(), "Constante generale");
                     EXPECT_TRUE(f.PGramada->Visible());
                     EXPECT_FALSE(f.GridConst1->Visible());
                     EXPECT_FALSE(f.BFindText->Visible());
                     // The editor is limited to the chosen constant although its section has
                     // eight.
                     EXPECT_EQ(ConstDB->CONST1->RecordCount(), 1);
                     EXPECT_EQ(f.LConstanta->Caption(), "Constanta : Procent  [ProcentEditor]");
                     EXPECT_EQ(f.Sectiune->Caption(), "Editare constante");
                 });
    // after one constant, the section opens whole again
    Open(43,
         [&](TFrmConstante &f)
         {
             EXPECT_TRUE(f.GridConst1->Visible());
             EXPECT_FALSE(f.PGramada->Visible());
             EXPECT_EQ(ConstDB->CONST1->RecordCount(), 8);
         });
}

TEST_F(ConstanteFrmTest, ValuesChangedByKindAreSavedAndRead)
{
    // an option constant with no value row yet
    Constant(4310, "OptiuneNoua", 3, "", {});
    // The options hang on the monthly record, whose code is 4310 like the constant's. idx is what
    // gets stored and valposibile is what is displayed.
    Exec("INSERT INTO constvalpos (cod, idx, valposibile, codconstluna) VALUES (1, 0, 'NU', 4310), (2, 1, 'DA', 4310)");
    // Added before the editor opens, because the test ends by looking for CONSTLUNA entries in the
    // operation log.
    Exec("INSERT INTO qlvadmin.logmodule (codmodul, codutilizator) VALUES ('MON_48', 0)");
    Open(43,
         [&](TFrmConstante &f)
         {
             // One edit session covers all the constants below: Go moves between them without
             // saving, and the single Salvez at the end writes everything.
             Modific(f);
             Go(4301); // options 0 NU, 1 DA, 2 PARTIAL; value 0
             // Starting from NU (0), three clicks give DA (1), PARTIAL (2) and NU (0) again. The
             // last step proves the wrap-around, and it is why the database check after saving
             // expects 0.
             const char *const ciclu[] = {"DA", "PARTIAL", "NU"};
             const char *const idx[] = {"1", "2", "0"};
             for (int i = 0; i < 3; ++i)
             {
                 h.Click(f.BValAfis);
                 EXPECT_EQ(Afis(), ciclu[i]);
                 EXPECT_EQ(f.ValoareCurenta(), idx[i]);
                 EXPECT_EQ(f.BValAfis->Caption(), ciclu[i]);
             }
             Go(4310); // no value row: the first option, then on from it
             // A missing value counts as option 0, NU, so one click lands on DA and creates the
             // value row.
             h.Click(f.BValAfis);
             EXPECT_EQ(Afis(), "DA");
             EXPECT_EQ(ConstDB->CONSTVAL->RecordCount(), 1);

             Go(4303); // a number
             Type("12,5");
             // The decimal part is typed and kept with a comma.
             h.Click(f.BValAfis);
             EXPECT_EQ(f.ValoareCurenta(), "12,5");
             Type("12");
             h.Click(f.BValAfis);
             EXPECT_EQ(f.ValoareCurenta(), "12");
             EXPECT_EQ(Afis(), "12");

             Go(4302); // a whole number
             Type("45");
             h.Click(f.BValAfis);
             EXPECT_EQ(Afis(), "45");

             Go(4307); // a hidden text: never shown
             // The prompt gets the decoded text, while the button and the display field must show
             // only asterisks.
             h.ExpectModal(
                 [this](TCustomForm &p)
                 {
                     auto *e = h.Find<TEdit>(&p, "MsgEdit");
                     EXPECT_EQ(e->Text(), "secret"); // decoded for editing
                     h.SetText(e, "O'Brien");
                     h.Click(h.Find<TButton>(&p, "BtnOK"));
                 });
             h.Click(f.BValAfis);
             EXPECT_EQ(Afis(), "*****");
             EXPECT_EQ(f.BValAfis->Caption(), "*****");
             // The value column is hidden for this constant alone and has to return on the next
             // one, as the following two lines check.
             EXPECT_FALSE(f.grdConstObj->Column(0)->Visible());
             Go(4302);
             EXPECT_TRUE(f.grdConstObj->Column(0)->Visible());

             Go(4305); // a folder: the Delete key clears it
             // The key is a variable because the handler is called directly with it, in place of a
             // real key press on the grid.
             std::uint16_t k = VK_DELETE;
             f.grdConstObjKeyDown(f.grdConstObj, k, {});
             EXPECT_EQ(f.ValoareCurenta(), "");
             EXPECT_EQ(Afis(), "");

             Salvez(f);
             EXPECT_EQ(ConstDB->ConstCategTable->NetState(), dsNetBrowse);
         });
    EXPECT_EQ(Valori(4301), "0");
    EXPECT_EQ(Val("SELECT valafis FROM constluna WHERE codconstluna = 4301"), "NU");
    // The constant began with no value row, so exactly one "1" shows that the click inserted a
    // single row with the index of DA.
    EXPECT_EQ(Val("SELECT string_agg(v.valoare, '|') FROM constval v JOIN constluna l USING (codconstluna) WHERE "
                  "l.codconst1 = 4310"),
              "1");
    EXPECT_EQ(Valori(4303), "12");
    EXPECT_EQ(Valori(4302), "45");
    EXPECT_EQ(Valori(4307), "TydCcmllbg=="); // the text as typed, apostrophe and all, encoded
    EXPECT_EQ(Valori(4305), "");
    EXPECT_EQ(Val("SELECT count(*) FROM constvalpos WHERE codconstluna = 4301"), "3"); // options stay
    // the reader sees the saved value
    KConst->ResetValues();
    // 45 is the number typed for constant 4302. The reader keeps values it has already read, which
    // is why ResetValues comes first.
    EXPECT_EQ(KConst->GetConstObj("ZileEditor")->AsInteger(), 45);
    // the saved constant's records are in the operation log
    EXPECT_NE(Val("SELECT count(*) FROM qlvadmin.logoperatii WHERE tabela = 'CONSTLUNA'"), "0");
}

TEST_F(ConstanteFrmTest, ASavedConstantFromTheAllConstantsListIsLoggedWithItsIntervals)
{
    Exec("INSERT INTO qlvadmin.logmodule (codmodul, codutilizator) VALUES ('MON_48', 0)");
    // Two intervals of one constant: this record holds from March 2023 until the next one takes
    // over in June 2024. The working month, March 2024, falls in the first.
    Constant(4320, "Interval", 40, "DA", {"DA"}, 43, 2023, 3);
    Record(4321, 4320, 2024, 6, "NU", {"NU"});
    OpenFromList(4320,
                 [&](TFrmConstante &f, TDataSet &list)
                 {
                     Modific(f);
                     EXPECT_EQ(ConstDB->CodConst1Gramada, 4320);
                     TDataSet *shownList = ConstDB->ConstCategTable->CurrentViewDataset();
                     ASSERT_NE(shownList, nullptr);
                     // The same text, DA, is typed again, so the record goes through an edit while
                     // the logged values remain DA and NU.
                     h.ExpectModal(
                         [this](TCustomForm &p)
                         {
                             h.SetText(h.Find<TEdit>(&p, "MsgEdit"), "DA");
                             h.Click(h.Find<TButton>(&p, "BtnOK"));
                         });
                     h.Click(f.BValAfis);
                     Salvez(f);
                     EXPECT_EQ(shownList->FieldByName("CODCONST1")->AsLargeInt(), 4320);
                     EXPECT_EQ(ConstDB->CodConst1Gramada, 4320); // the list did not move: nothing to find again
                 });
    EXPECT_EQ(Val("SELECT string_agg(obs, '|' ORDER BY coddoc) FROM qlvadmin.logoperatii WHERE tabela = 'CONSTLUNA' "
                  "AND document = 'Den Interval'"),
              "Martie 2023 - Mai 2024 : DA|Iunie 2024 - ?? 0 : NU");
    // The expected version is built with FormatFloat, so the comparison does not depend on how the
    // decimal separator is written by hand.
    EXPECT_EQ(Val("SELECT max(versiune) FROM qlvadmin.logoperatii WHERE tabela = 'CONSTLUNA'"),
              FormatFloat("0.###", 23.091));
}

TEST_F(ConstanteFrmTest, WhoMayChangeWhatAndWhatTheWindowShows)
{
    // The editor treats certain constants by their code: 3004 may be changed only by the master
    // user, and 4779 shows the Info control. The codes therefore have to be exactly these.
    Constant(3004, "DoarMaster", 12, "1", {"1"});
    Constant(4779, "MascaEticheta", 12, "2", {"2"});
    Constant(4330, "Conturi", 20, "", {});
    Open(43,
         [&](TFrmConstante &f)
         {
             Go(4779);
             EXPECT_TRUE(f.Info->Visible());
             Go(4302);
             EXPECT_FALSE(f.Info->Visible());
             Go(4330);
             // Panel3 is hidden for the account-list constant and must come back on an ordinary
             // one.
             EXPECT_FALSE(f.Panel3->Visible());
             Go(4302);
             EXPECT_TRUE(f.Panel3->Visible());
             // outside edit the value button only hints
             h.Click(f.BValAfis);
             EXPECT_EQ(f.BValAfis->Caption(), "30");
             Modific(f);
             // Dropped only after editing has begun, which shows that the right is checked at the
             // click on the value and not just when the edit starts.
             g_IsMaster = false;
             Go(3004);
             std::vector<String> shown;
             Answer(shown);
             h.Click(f.BValAfis);
             ASSERT_EQ(shown.size(), 1u);
             EXPECT_EQ(shown[0], "Valoarea poate fi modificata doar de utilizatorul Master");
             EXPECT_EQ(f.ValoareCurenta(), "1");
         });
}

// The constant has two values, and the deletion is made to fail on the second, when one is already
// gone. The test then proves that the clear is undone as a whole.
TEST_F(ConstanteFrmTest, AFailedClearKeepsTheValueAndSaysWhy)
{
    Constant(4340, "Lista2", 72, "a;b", {"a", "b"});
    Open(43,
         [&](TFrmConstante &f)
         {
             Modific(f);
             Go(4340);
             // With two rows the first deletion passes; the second finds RecordCount at 1 and
             // raises.
             ConstDB->CONSTVAL->BeforeDelete = [](TDataSet *d)
             {
                 if (d->RecordCount() == 1)
                     throw Exception("Disc plin");
             };
             std::vector<String> shown;
             Answer(shown);
             h.Click(f.BDel);
             ASSERT_EQ(shown.size(), 1u);
             EXPECT_EQ(shown[0], "Disc plin");
             EXPECT_EQ(Afis(), "a;b");
             // The detail filter is applied again before counting, so that the rows counted are
             // those of the current record.
             ConstDB->FilterDetail(ConstDB->CONSTVAL);
             EXPECT_EQ(ConstDB->CONSTVAL->RecordCount(), 2);
             // Without the hook the same click clears both the display text and the rows.
             ConstDB->CONSTVAL->BeforeDelete = nullptr;
             h.Click(f.BDel); // now it goes through
             EXPECT_EQ(Afis(), "");
             EXPECT_EQ(ConstDB->CONSTVAL->RecordCount(), 0);
         });
}

TEST_F(ConstanteFrmTest, LookupsAskForRePostingAndRefuseAnInactiveVatType)
{
    // Code 9 is the one that the fixture's VAT view marks as inactive; code 8 is the valid value
    // the constant starts with.
    Exec("INSERT INTO ntva (codtva, denumire, procent) VALUES (8, 'TVA 9', 9), (9, 'TVA vechi', 24) ON CONFLICT DO "
         "NOTHING");
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (4300, 'S') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (4426, '4426', 0), (4427, '4427', 0) ON CONFLICT DO "
         "NOTHING");
    Constant(4350, "TvaEditor", 5, "TVA 9", {"8"});
    Constant(4351, "ContEditor", 1, "4426", {"4426"});
    // a posted document that used the account constant in March
    Exec("INSERT INTO jurnal1 (coddoc, tipdoc, datadoc, document, obs, subunitatea, an, luna, tipbazad, codbazad, "
         "tipcontd, coddescrd, icontd, tipbazac, codbazac, tipcontc, coddescrc, icontc) VALUES (77, 9, DATE "
         "'2024-03-05', 'D77', 'obs', 4300, 2024, 3, 100, 4351, 0, 0, 0, 0, 0, 0, 0, 0)");
    Open(43,
         [&](TFrmConstante &f)
         {
             Modific(f);
             Go(4350);
             std::vector<String> shown;
             // Answers 1 with the view standing on the picked row, as a user would by choosing it,
             // or 0 if the row is missing.
             alege = [](TQlvDBDataViewProps &p)
             { return p.View()->Locate("CODTVA", Variant(9)) ? 1 : 0; };
             Answer(shown);
             h.Click(f.BValAfis);
             ASSERT_EQ(shown.size(), 1u);
             EXPECT_EQ(shown[0], "Acest TVA nu este valabil in aceasta luna de lucru!");
             // The refusal leaves the earlier code in place.
             EXPECT_EQ(f.ValoareCurenta(), "8");

             Go(4351);
             // Changing the account from 4426 to 4427 affects the March document inserted above,
             // so the editor first shows the documents to be posted again.
             alege = [](TQlvDBDataViewProps &p)
             { return p.View()->Locate("CODCONT", Variant(4427)) ? 1 : 0; };
             bool asked = false;
             h.ExpectModal(
                 [&](TCustomForm &w)
                 {
                     asked = true;
                     EXPECT_EQ(w.ClassName(), "TFormJurnDocs");
                     // Cancelling the documents window cancels the change of account as well; the
                     // second attempt below accepts it.
                     w.SetModalResult(mrCancel);
                 });
             h.Click(f.BValAfis);
             EXPECT_TRUE(asked);
             EXPECT_EQ(f.ValoareCurenta(), "4426"); // refused: nothing changes
             h.ExpectModal([&](TCustomForm &w) { w.SetModalResult(mrOk); });
             h.Click(f.BValAfis);
             EXPECT_EQ(f.ValoareCurenta(), "4427");
             EXPECT_EQ(Afis(), "4427");
             // the same account again: no question, no change
             h.Click(f.BValAfis);
             // Nothing was queued for the last click, and zero shows that the windows expected
             // earlier were all really shown.
             EXPECT_EQ(h.PendingExpectations(), 0);
         });
}

TEST_F(ConstanteFrmTest, AListVersionIsStoredByItsCatalogueCode)
{
    // The symbol VerListaFact matters here: the constant is about list 101, the one catalogued
    // below.
    Constant(4308, "VerListaFact", 65, "", {});
    // Other versions of the list are removed, so the click can only find the one inserted next.
    Exec("DELETE FROM qlvadmin.lists WHERE listid = 101");
    Exec("INSERT INTO qlvadmin.lists (listid, listver, codset, name) VALUES (101, 3, 1, 'Factura A')");
    // The database assigns the catalogue code, so it is read back and not written as a literal.
    const String cod = Val("SELECT codlists FROM qlvadmin.lists WHERE listid = 101 AND listver = 3");
    // The set is global: it has to match the codset 1 of the inserted list during the test, and it
    // is put back at the end.
    const int64_t oldSet = g_SetDefID;
    g_SetDefID = 1; // the user's set of lists
    Open(43,
         [&](TFrmConstante &f)
         {
             Modific(f);
             Go(4308); // VerListaFact: the invoice list
             h.Click(f.BValAfis);
             // The stored value is the catalogue code, not the version number 3; the version only
             // helps to build the displayed name.
             EXPECT_EQ(f.ValoareCurenta(), cod);
             EXPECT_EQ(Afis(), GetListaName(101, 3));
             EXPECT_TRUE(Afis().contains("Factura A")) << Afis().toStdString();
         });
    g_SetDefID = oldSet;
}

TEST_F(ConstanteFrmTest, AnAbsentLookupModuleIsSaidSo)
{
    // This kind of constant looks up TDBMonede, which the fixture does not register.
    Constant(4360, "MonedaEditor", 11, "", {});
    Open(43,
         [&](TFrmConstante &f)
         {
             Modific(f);
             Go(4360);
             std::vector<String> shown;
             Answer(shown);
             h.Click(f.BValAfis);
             ASSERT_EQ(shown.size(), 1u);
             // The message has to name the module, and the constant must stay without a value.
             EXPECT_TRUE(shown[0].contains("TDBMonede")) << shown[0].toStdString();
             EXPECT_EQ(Afis(), "");
         });
}

TEST_F(ConstanteFrmTest, SerialMasksAreEditedInTheMaskEditor)
{
    Constant(4361, "MascaSerieAutomata", 44, "NR(5,0)", {"NR(5,0)"});
    Constant(4362, "MascaSerieAutomataMP", 49, "", {});
    // Queues the answer to the next mask editor: checks the mask it opens with, optionally types
    // another one, then leaves by the given button. Any name other than BtnOK means cancel.
    auto mask = [this](const String &seen, const char *button, const String &typed = String())
    {
        h.ExpectModal(
            [this, seen, button, typed](TCustomForm &d)
            {
                auto *e = dynamic_cast<TFrmMascaSerie *>(&d);
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(e->Masca, seen);
                // the mask typed whole instead of element by element
                if (!typed.isEmpty())
                {
                    // The order matters: FillDS loads the elements from the new mask, and
                    // CompuneMasca then puts the mask together again from those elements.
                    e->Masca = typed;
                    e->FillDS();
                    e->CompuneMasca();
                }
                h.Click(String(button) == "BtnOK" ? e->bOK : e->bRenunt);
            });
    };
    Open(43,
         [&](TFrmConstante &f)
         {
             Modific(f);
             Go(4361); // OK: the edited mask, its spaces gone
             // Typed with spaces around the plus sign; the stored mask must be "NR(5,0)+INC(3,0)".
             mask("NR(5,0)", "BtnOK", "NR(5,0) + INC(3,0)");
             h.Click(f.BValAfis);
             EXPECT_EQ(f.ValoareCurenta(), "NR(5,0)+INC(3,0)");
             EXPECT_EQ(Afis(), "NR(5,0)+INC(3,0)");
             Go(4362); // cancelled on a constant with no value yet: nothing is written
             // A mask is typed even though the editor is cancelled, so the checks below prove that
             // the typed text was dropped.
             mask("", "BtnRenunt", "SER(4,0)[CopyEnd]");
             h.Click(f.BValAfis);
             EXPECT_EQ(Afis(), "");
             // Cancelling must not leave behind an empty value row.
             EXPECT_EQ(ConstDB->CONSTVAL->RecordCount(), 0);
             Salvez(f);
         });
    // Read after Salvez, so the database too holds the accepted mask and nothing for the cancelled
    // one.
    EXPECT_EQ(Valori(4361), "NR(5,0)+INC(3,0)");
    EXPECT_EQ(Valori(4362), "");
}

TEST_F(ConstanteFrmTest, TheListDialog)
{
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (4300, 'S') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (4301, 'Depozit A', 4300), (4302, 'Depozit B', "
         "4300)");
    // The stored value is the unit's code, 4301, while the display text is its name.
    Constant(4370, "GestiuniEditor", 62, "Depozit A", {"4301"});
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (401, '401', 0), (4011, '4011', 0), (5121, '5121', 0) "
         "ON CONFLICT DO NOTHING");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (4301, 401, 2020, 1), (4302, 4011, 2020, "
         "1), (4303, 5121, 2020, 1)");
    Constant(4371, "ConturiEditor", 20, "401;5121", {"401", "5121"});
    // One March document for each account, with the account number as its document code, so the
    // codes collected later tell which accounts the dialog asked about.
    for (int cont : {401, 4011, 5121})
        Exec(QString("INSERT INTO jurnal1 (coddoc, tipdoc, datadoc, document, obs, subunitatea, an, luna, tipbazad, "
                     "codbazad, tipcontd, coddescrd, icontd, tipbazac, codbazac, tipcontc, coddescrc, icontc) VALUES "
                     "(%1, 9, DATE '2024-03-05', 'D%1', 'obs', 4300, 2024, 3, 700, %1, 0, 0, 0, 0, 0, 0, 0, 0)")
                 .arg(cont));
    Open(43,
         [&](TFrmConstante &f)
         {
             Modific(f);
             // management units: the same one twice is refused, another is added; exit saves
             Go(4370);
             h.ExpectModal(
                 [&](TCustomForm &d)
                 {
                     auto &l = dynamic_cast<TEListConst &>(d);
                     EXPECT_EQ(l.Caption(), "Den GestiuniEditor");
                     EXPECT_EQ(l.Grid->Column(0)->Title()->Caption(), "Gestiune");
                     ASSERT_EQ(l.Man->RecordCount(), 1);
                     EXPECT_EQ(l.Man->Fields(1)->AsString(), "Depozit A");
                     int n = 0;
                     // A single click on Add keeps reopening the search until it is closed. The
                     // first pick, 4301, is already in the list and is refused, the second, 4302,
                     // is added, and the third search ends with 0. n is local to this handler, so
                     // the action must not be used after the dialog.
                     alege = [&n](TQlvDBDataViewProps &p)
                     {
                         ++n;
                         if (n > 2)
                             return 0; // then the user closes the search
                         return p.View()->Locate("CODGEST", Variant(n == 1 ? 4301 : 4302)) ? 1 : 0;
                     };
                     std::vector<String> shown;
                     Answer(shown);
                     h.Click(l.bAdd);
                     ASSERT_EQ(shown.size(), 1u);
                     EXPECT_EQ(shown[0], "Ai mai selectat aceasta gestiune !");
                     EXPECT_EQ(l.Man->RecordCount(), 2);
                     // Despite its name, btnCancel leaves the dialog with the list kept, as the
                     // two names checked below show.
                     h.Click(l.btnCancel);
                 });
             h.Click(f.BValAfis);
             EXPECT_EQ(Afis(), "Depozit A;Depozit B");
             ConstDB->FilterDetail(ConstDB->CONSTVAL);
             EXPECT_EQ(ConstDB->CONSTVAL->RecordCount(), 2);

             // accounts: 401 replaced by 4011 asks to re-post 401's documents only (4011 and 5121 are in both)
             Go(4371);
             std::vector<String> docs;
             h.ExpectModal(
                 [&](TCustomForm &d)
                 {
                     auto &l = dynamic_cast<TEListConst &>(d);
                     ASSERT_EQ(l.Man->RecordCount(), 2);
                     EXPECT_EQ(l.Man->Fields(1)->AsString(), "401");
                     // Marks the following edit as a change of the existing row, not an added one.
                     // Code and name are then both written by hand, since no search window fills
                     // them in here.
                     l.flgInsert = false;
                     l.Man->Edit();
                     l.Man->Fields(0)->SetAsLargeInt(4011);
                     l.Man->Fields(1)->SetAsString("4011");
                     l.Man->Post();
                     // Queued from inside the dialog's handler, because the documents window is
                     // opened by the exit click below while the dialog is still shown.
                     h.ExpectModal(
                         [&](TCustomForm &w)
                         {
                             auto &j = dynamic_cast<TFormJurnDocs &>(w);
                             TDataSet *ds = j.DSJurn->DataSet();
                             // Collects the documents offered for posting again. 5121 stays in the
                             // list and 4011 is only being added, so just 401 may appear.
                             for (ds->First(); !ds->Eof(); ds->Next())
                                 docs.push_back(ds->FieldByName("CodDoc")->AsString());
                             w.SetModalResult(mrOk);
                         });
                     h.Click(l.btnCancel);
                 });
             h.Click(f.BValAfis);
             EXPECT_EQ(docs, std::vector<String>{"401"});
             EXPECT_EQ(Afis(), "4011;5121");

             // a text list keeps the texts as typed, in order, an empty one included
             Go(4306);
             h.ExpectModal(
                 [&](TCustomForm &d)
                 {
                     auto &l = dynamic_cast<TEListConst &>(d);
                     // Texts are typed straight into the cell, so the column has no lookup button.
                     EXPECT_EQ(l.Grid->Column(0)->ButtonStyle(), TColumnButtonStyle::cbsNone);
                     for (const char *t : {"O'Brien", "", "trei"})
                     {
                         // Each text is posted as its own row, the empty one too; it later shows
                         // as the gap in "O'Brien;;trei".
                         h.Click(l.bAdd);
                         l.Man->Fields(1)->SetAsString(t);
                         l.Man->Post();
                     }
                     // Moves to "unu", the first of the stored texts, so that the delete button
                     // removes that one and leaves "doi" at the head.
                     l.Man->First();
                     h.Click(l.bDel); // "unu" goes
                     h.Click(l.btnCancel);
                 });
             h.Click(f.BValAfis);
             EXPECT_EQ(Afis(), "doi;O'Brien;;trei");
             Salvez(f);
         });
    EXPECT_EQ(Valori(4306), "doi|O'Brien||trei");
    EXPECT_EQ(Valori(4370), "4301|4302");
    // Only the document accepted in the documents window is marked; those of 4011 and 5121 are
    // untouched.
    EXPECT_EQ(Val("SELECT string_agg(coddoc::text, ',') FROM jurnal_dirty"), "401");
}

TEST_F(ConstanteFrmTest, TheArticleListPicksThroughTheArticleLinesEngineAndRefusesAnArticleTwice)
{
    // the user may browse the articles
    testsupport::ExecAsSuperuser(
        testsupport::Server::Central, db_->Name(),
        "INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie) VALUES (98801, 'ARTICOLE', "
        "'ARTICOLE') ON CONFLICT DO NOTHING; INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, "
        "codexternfunctie, acces) VALUES (1, 98801, 'ARTICOLE', 63) ON CONFLICT DO NOTHING");
    // The rights were loaded in SetUp, before the ARTICOLE function was granted, so they are read
    // again.
    CloseDrepturiUser();
    GetDrepturiUser(1);
    // with a VAT code: the article engine refuses an article without VAT in the month
    Exec("INSERT INTO nart (codarticol, den_articol, codtva) VALUES (8801, 'Faina', 1)");
    // Two objects of the same article: the list must tell them apart by object code and not by
    // article code.
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (8810, 8801, 'Faina alba'), "
         "(8811, 8801, 'Faina neagra')");
    // a list opened with no stored values: the dialog reads none without the constants module
    auto *constDb = ConstDB;
    ConstDB = nullptr;
    TEListConst l(main, tlArt, nullptr);
    // Put back at once, since TearDown releases the module through this pointer and would skip it
    // while it is null.
    ConstDB = constDb;
    ASSERT_TRUE(l.Man->IsEmpty());
    // The third pick repeats the first, to provoke the refusal.
    std::vector<int64_t> cod = {8810, 8811, 8810};
    size_t next = 0;
    // The pick is delivered through the view's OnChoose callback, and the window itself always
    // answers 0. next advances once for each search, so every click on Add brings one article.
    alege = [&](TQlvDBDataViewProps &p)
    {
        // one pick per search, as the search window hands it to its view, then the user closes it
        if (next < cod.size() && p.OnChoose &&
            p.View()->Locate("CodObiect", Variant(static_cast<long long>(cod[next++]))))
        {
            QChar k(13);
            bool ok = true;
            p.OnChoose(k, p.View(), ok);
        }
        return 0;
    };
    l.bAddClick(nullptr);
    l.bAddClick(nullptr);
    ASSERT_EQ(l.Man->RecordCount(), 2) << "each article the engine writes is a row";
    l.Man->First();
    EXPECT_EQ(l.Man->Fields(0)->AsLargeInt(), 8810);
    EXPECT_TRUE(l.Man->Fields(1)->AsString().contains("Faina alba")) << l.Man->Fields(1)->AsString().toStdString();
    std::vector<String> shown;
    // Queued only now, because the first two articles must be accepted without any message.
    Answer(shown);
    l.bAddClick(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Ai mai selectat acest articol !");
    EXPECT_EQ(l.Man->RecordCount(), 2) << "the same article again is refused";
}

TEST_F(ConstanteFrmTest, AUserConstantIsGivenToTheUsersOfGroups)
{
    // The second group's name contains an apostrophe, so the copying has to cope with one in the
    // group name as well as in the values.
    Exec("INSERT INTO qlvadmin.grupuser (codgrupuser, dengrup) VALUES (4301, 'Casieri'), (4302, 'Sef''i')");
    // Users 2 and 3 are each moved into one of the new groups, which makes the result of each
    // group readable from a single user.
    Exec("UPDATE qlvadmin.utilizator SET codgruputilizator = 4301 WHERE codutilizator = 2");
    Exec("UPDATE qlvadmin.utilizator SET codgruputilizator = 4302 WHERE codutilizator = 3");
    // the admin's record from March 2024; user 2 already has one from June 2024
    Constant(4380, "ImprimantaUser", 72, "O'Brien;b", {"O'Brien", "b"}, 2, 2024, 3, 1);
    Exec("INSERT INTO constvalpos (cod, idx, valposibile, codconstluna) VALUES (1, 0, 'Nu''i', 4380)");
    // Starts after the March record that will be copied, so giving the value to Casieri would run
    // into this later interval.
    Record(4381, 4380, 2024, 6, "iunie", {"iunie"}, 2);
    Open(2,
         [&](TFrmConstante &f)
         {
             Go(4380);
             ASSERT_TRUE(f.BMultiplicare->Visible());
             h.ExpectModal(
                 [&](TCustomForm &c)
                 {
                     auto &ch = dynamic_cast<TChooseFrm &>(c);
                     EXPECT_EQ(ch.Caption(), "Grupuri utilizatori");
                     // The groups are ticked by name, because the list may contain others and its
                     // order is not fixed here.
                     for (int i = 0; i < ch.Count(); ++i)
                         if (ch.Denumirea(i) == "Casieri" || ch.Denumirea(i) == "Sef'i")
                             ch.Optiuni->SetChecked(i, true);
                     h.Click(ch.BOK);
                 });
             std::vector<String> shown;
             // The three answers are used in the order they are queued. Sef'i has no record of its
             // own and raises no question.
             Answer(shown);        // set the value for the chosen groups? Yes
             Answer(shown, false); // Casieri has a later record: No
             Answer(shown);        // not updated
             h.Click(f.BMultiplicare);
             ASSERT_EQ(shown.size(), 3u);
             EXPECT_EQ(shown[0], "Setez valoarea actuala a constantei la grupurile selectate ?");
             // The question has to show both months: that of the record being copied and that of
             // the later record in its way.
             EXPECT_TRUE(shown[1].contains("Mar 2024")) << shown[1].toStdString();
             EXPECT_TRUE(shown[1].contains("Iun 2024")) << shown[1].toStdString();
             EXPECT_EQ(shown[2], "Grupul Casieri nu a fost actualizat!");
         });
    // Casieri (user 2) untouched, Sef'i (user 3) got the record with its values and options as typed
    EXPECT_EQ(Val("SELECT count(*) FROM constluna WHERE codconst1 = 4380 AND userid = 2"), "1");
    // The copy keeps the start month of the source record, March 2024, and not merely its text.
    EXPECT_EQ(Val("SELECT string_agg(l.anstart || '-' || l.lunastart || ':' || l.valafis, ',') FROM constluna l "
                  "WHERE codconst1 = 4380 AND userid = 3"),
              "2024-3:O'Brien;b");
    // The values are sorted by text, so this checks which ones were copied and not their order.
    EXPECT_EQ(Val("SELECT string_agg(v.valoare, '|' ORDER BY v.valoare) FROM constval v JOIN constluna l USING "
                  "(codconstluna) WHERE l.codconst1 = 4380 AND l.userid = 3"),
              "O'Brien|b");
    EXPECT_EQ(Val("SELECT p.valposibile FROM constvalpos p JOIN constluna l USING (codconstluna) WHERE "
                  "l.codconst1 = 4380 AND l.userid = 3"),
              "Nu'i");
}

TEST_F(ConstanteFrmTest, TheListDialogPicture)
{
    Constant(4395, "TextePoza", 72, "unu;doi", {"unu", "doi"});
    Open(43,
         [&](TFrmConstante &f)
         {
             Modific(f);
             Go(4395);
             h.ExpectModal(
                 [&](TCustomForm &d)
                 {
                     // Pending painting is finished before the picture is taken; otherwise the
                     // image could show a half-drawn dialog.
                     h.ProcessMessages();
                     QImage img = h.Grab(&d);
                     String msg;
                     EXPECT_TRUE(h.MatchGolden(img, TESTS_FIXTURES "/constante_lista.png", &msg))
                         << msg.toStdString();
                     // The dialog is modal, so it must be closed here for the click on the value
                     // button to return.
                     h.Click(dynamic_cast<TEListConst &>(d).btnCancel);
                 });
             h.Click(f.BValAfis);
         });
}
