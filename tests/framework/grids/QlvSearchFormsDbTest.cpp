// The search windows over the sandbox: a view searched beside a control, picked with Enter, filtered on the
// server and in memory, records added, opened and deleted through the view's edit form, the choice of all,
// the settings kept per user and view, the information panel on the manual clock, and the extended window.
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvEditMiniFilter.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/grids/QlvSearchFormExt.h"
#include "tests/framework/utils/MainWndFixture.h"
#include "framework/controls/QlvPanels.h"
#include "framework/grids/ViewColsFrm.h"
#include "framework/utils/QlvDBAlphaKeys.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace
{
using platform::testing::Harness;

// A card over the table the search window opens; the test answers it.
class TFrmCard : public TQlvDBEditForm
{
public:
    explicit TFrmCard(TComponent *AOwner) : TQlvDBEditForm(AOwner)
    {
        SetName("FrmCard");
        SetBounds(40, 30, 400, 200);
    }
};

// A card that says when it is freed.
class TWatchedCard : public TFrmCard
{
public:
    // Gone is kept by reference and written by the destructor, so the caller's variable must
    // outlive the card.
    TWatchedCard(TComponent *AOwner, bool &Gone) : TFrmCard(AOwner), FGone(Gone) {}
    ~TWatchedCard() override { FGone = true; }

private:
    bool &FGone;
};

// Four views over two tables. Docs and DocsSql read the same documents and differ in where they
// filter, while Noms and Ies are detailed and open the extended window. The tests change these
// definitions before they take a view from them.
class TSearchModule : public TQlvDBModule
{
public:
    TSearchModule(TComponent *o, TConnection *c) : TQlvDBModule(o, c)
    {
        SetName("SearchModule");
        DocTable = new TQlvDBMasterTable(this);
        DocTable->SetName("DocGen");
        // The card edits TMP_DOCGEN while the views select from docgen, so the tests look in
        // docgen to see whether a posted or deleted record reached the server.
        DocTable->SetTableName("TMP_DOCGEN");
        DocTable->UpdateOptions().KeyFields = "CODDOC";
        DocTable->SetClearTempsName("EMPTY_DOCGEN_TEMPTABLES");
        NomTable = new TQlvDBMasterTable(this);
        NomTable->SetName("NomGen");
        NomTable->SetTableName("TMP_NOMGEN");
        NomTable->UpdateOptions().KeyFields = "CODNOM";
        // The <where_filter> mark is where a condition goes into the query. The order by matters
        // to the tests: from code 102 one Down must land on 103.
        Docs = View("ViewDocs",
                    "select coddoc, nrdoc, datadoc, valoare, obs from <owner>.docgen <where_filter> "
                    "order by coddoc",
                    "PKG_DOCGEN", DocTable, {"CODDOC", "NRDOC", "DATADOC", "VALOARE", "OBS"});
        Docs->SetCaption("Documente");
        DocsSql = View("ViewDocsSql",
                       "select coddoc, nrdoc, datadoc, valoare, obs from <owner>.docgen "
                       "<where_filter> order by coddoc",
                       "PKG_DOCGEN", DocTable, {"CODDOC", "NRDOC", "DATADOC", "VALOARE", "OBS"});
        // The one setting of behaviour that differs from Docs. With it the filter row becomes a
        // condition in the query and loads rows from the server; without it the grid filters the
        // rows it has.
        DocsSql->SQLFiltered = true;
        Noms = View("ViewNoms", "select codnom, dennom, obs from <owner>.nomgen <where_filter> order by codnom",
                    "PKG_NOMGEN", NomTable, {"CODNOM", "DENNOM", "OBS"});
        Noms->Detailed = true;
        // The first column is CODIES and not CODDOC; the extended window takes it as FldZero and
        // shows its navigator button.
        Ies = View("ViewIes", "select codies, nrdoc, valoare from <owner>.v_docgen_ies <where_filter> order by codies",
                   "PKG_DOCGEN", DocTable, {"CODIES", "NRDOC", "VALOARE"});
        Ies->Detailed = true;
    }
    TQlvDBDataViewInfo *View(const char *Name, const char *Sql, const char *Package, TQlvDBTable *Table,
                             std::initializer_list<const char *> Cols)
    {
        // The module owns the definition, so it lives until the last use of the module is
        // released; the datasets made from it must be gone by then.
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Name);
        v->PermissionName = "VIEW_DOCGEN";
        v->Package = Package;
        v->ViewMode = vmQuery;
        v->SQL()->SetText(Sql);
        // The full set of operations. A test that wants a button gone replaces the set before it
        // asks for the view.
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        // The three document views share DocTable, so their cards work on the same current record
        // and state; the nomenclature has a table of its own.
        v->SetTable(Table);
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmCard(o); });
        v->Width = 600;
        v->Height = 300;
        for (const char *c : Cols)
        {
            TQlvDBViewColumnDef d;
            d.FieldName = c;
            d.Width = 90;
            // A copy is stored, so each column starts from default settings, a width of 90 and its
            // field name. The tests alter the copies in Columns by index, in the order of Cols.
            v->Columns.push_back(d);
        }
        return v;
    }
    TQlvDBMasterTable *DocTable, *NomTable;
    TQlvDBDataViewInfo *Docs, *DocsSql, *Noms, *Ies;
    static TQlvDBModule *Make(TComponent *o, TConnection *c) { return new TSearchModule(o, c); }
};

TSearchModule *SearchModule = nullptr;

class SearchFormsDbTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        // These message settings are globals. They are set again for each test, so that the boxes
        // really open for Answer and no earlier message is left over.
        SkipAllMessages = false;
        MessagesTimerEnabled = false;
        MsgDlgUnattended = false;
        MessageDone->Clear();
        Qlv32_DataSincron = true;
        Qlv_AutoInfo = false;
        platform::SetSilentBeep(true);
        // The final slash is needed because file names are appended directly, as in the test that
        // looks for SearchModule_ViewDocs.
        Qlv_ApplicationDataPath = dir.path() + "/";
        QlvSearchFormsInstall();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        for (int i = 0; i < 4; ++i) // the detailed views each give one use back when they go
            TQlvDBModule::AllocModule(SearchModule, &TSearchModule::Make, conn);
        // Two numbers start with G and one with H, each in a month of its own, so a filter on
        // "G10" gives two rows, "H1" gives one and "05.2024" includes just the first of the three.
        conn->ExecSQL("insert into docgen (coddoc, nrdoc, datadoc, valoare, obs) values "
                      "(101, 'G101', '2024-05-10', 10, 'prima'), (102, 'G102', '2024-06-11', 20, 'a doua'), "
                      "(103, 'H103', '2024-07-12', 30, 'a treia')");
        main = NewForm<TForm>(nullptr);
        // High enough to hold the button both at 80, with room below it, and at 900, where the
        // window has to go above.
        main->SetBounds(0, 0, 1280, 1000);
        Application->SetMainForm(main);
        main->Show();
        anchor = new TButton(main);
        anchor->SetParent(main);
        anchor->SetBounds(100, 80, 120, 24);
    }
    void TearDown() override
    {
        // The datasets go before the module whose definitions made them. The loop further down
        // copes with any number of remaining uses, as a closed detailed view may already have
        // given one back.
        views.clear();
        Application->SetMainForm(nullptr);
        delete main;
        while (SearchModule)
            TQlvDBModule::ReleaseModule(SearchModule);
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    TQlvDBDataViewProps *Props(TQlvDBDataViewInfo *Info)
    {
        // The fixture takes over the dataset and deletes it in TearDown, so the returned
        // properties are good until the end of the test. A view whose window owns it, as the
        // docked one does, must not be taken through here.
        views.emplace_back(Info->GetView(1));
        return GetDataViewProps(views.back().get());
    }
    // Searches the view beside Control; Answer runs while the window is shown and must close it.
    int Search(TQlvDBDataViewProps *P, TComponent *Control, int InitCode, std::function<void(TQlvSForm &)> Answer)
    {
        // The expectation is queued before ShowSearch, which returns only when the window closes.
        // Answer runs in between, after the window's pending messages have been handled.
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                auto *f = dynamic_cast<TQlvSForm *>(&m);
                ASSERT_NE(f, nullptr) << m.ClassName().toStdString();
                h.ProcessMessages();
                Answer(*f);
                // Closes a window that Answer left open, so a search that picked nothing returns
                // mrCancel.
                if (f->ModalResult() == mrNone)
                    f->SetModalResult(mrCancel);
            });
        // Character 13 is Enter, the key the search is started with. InitCode is the record to
        // open on; 0 or below asks for none.
        QChar key(13);
        return P->ShowSearch(key, Control, 0, InitCode, 0);
    }
    // Answers the next message box with the button and returns its text.
    void Answer(String &Shown, bool Yes = true)
    {
        h.ExpectModal(
            [&Shown, Yes, this](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                Shown = m.MsgLAbel->Caption();
                // Three kinds of box: a question takes Yes or No, a notice takes OK, and one with
                // neither button is cancelled so that it cannot hold up the test.
                if (m.BtnDa && m.BtnDa->Visible())
                    h.Click(Yes ? m.BtnDa : m.BtnNu);
                else if (m.BtnOk && m.BtnOk->Visible())
                    h.Click(m.BtnOk);
                else
                    f.SetModalResult(mrCancel);
            });
    }
    void Filter(TQlvSForm &f, int Col, const String &Text)
    {
        // Cell 0 of the filter row is fixed, hence the shift by one: column 1, the number, is
        // typed in cell 2. With a hidden column the cells no longer match this sum, and the test
        // for that sets them by hand.
        f.GFilter->SetCells(Col + 1, 0, Text);
        f.ApplyFilterRow();
    }
    // Asks the database directly, so the answer does not depend on what a grid or a view has
    // loaded.
    String Server(const String &sql) { return Scalar(conn, sql); }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    TForm *main = nullptr;
    TButton *anchor = nullptr;
    Harness h;
    std::vector<std::unique_ptr<TDataSet>> views;
};

TEST_F(SearchFormsDbTest, OpensUnderItsControlOnTheCodeAndEnterPicksIt)
{
    TQlvDBDataViewProps *p = Props(SearchModule->Docs);
    // The lower left corner of the button in screen coordinates, where the window's upper left
    // corner is expected.
    const TPoint below = anchor->ClientToScreen(TPoint(0, anchor->Height()));
    const int r = Search(p, anchor, 102,
                         [&](TQlvSForm &f)
                         {
                             EXPECT_EQ(f.Top(), below.Y);
                             EXPECT_EQ(f.Left(), below.X);
                             EXPECT_EQ(f.Grid->GetTable()->FieldByName("CODDOC")->AsInteger(), 102);
                             // From 102 the rows sorted by code lead to 103, and Enter picks it.
                             // The view stays on that row after the window has closed, which is
                             // how the caller gets the choice.
                             h.Key(f.Grid, VK_DOWN);
                             h.Key(f.Grid, VK_RETURN);
                         });
    EXPECT_EQ(r, mrOk);
    EXPECT_EQ(p->View()->FieldByName("CODDOC")->AsInteger(), 103);

    // near the screen's bottom the window goes above its control; a double click also picks
    anchor->SetTop(900);
    // Measured again after the move: now the button's top edge, which the window's bottom edge
    // must touch.
    const TPoint above = anchor->ClientToScreen(TPoint(0, 0));
    EXPECT_EQ(Search(p, anchor, 101,
                     [&](TQlvSForm &f)
                     {
                         EXPECT_EQ(f.Top() + f.Height(), above.Y);
                         // The current row is 101, set by the initial code. The double click lands
                         // five pixels inside its cell, clear of the lines.
                         const TRect r = f.Grid->CellRect(1, f.Grid->Row());
                         h.DblClick(f.Grid, r.Left + 5, r.Top + 5);
                     }),
              mrOk);
    EXPECT_EQ(p->View()->FieldByName("CODDOC")->AsInteger(), 101);
}

TEST_F(SearchFormsDbTest, ACustomFormTellsTheServerItIsActive)
{
    SearchModule->Docs->SetIsCustomForm(true);
    // The tag has to arrive as the value of the server setting, so an unusual number is used that
    // a default would not match.
    SearchModule->Docs->SetTag(4711);
    TQlvDBDataViewProps *p = Props(SearchModule->Docs);
    Search(p, anchor, -1, [&](TQlvSForm &) {});
    // current_setting is read per session, so this must go over the connection that the view uses.
    // The true argument gives null, not an error, when the setting does not exist.
    EXPECT_EQ(Server("select current_setting('PKG_CUSTOMFORM.CODCUSTOM', true)"), "4711");
}

TEST_F(SearchFormsDbTest, ACodeTheViewLacksBecomesTheServerFilter)
{
    TQlvDBDataViewProps *p = Props(SearchModule->DocsSql);
    Search(p, anchor, 999, [&](TQlvSForm &) {});
    // No document has the code 999. The window does not fall back to the whole list: the code
    // stays behind as the condition on the server.
    EXPECT_EQ(p->SQLFilterText().toUpper(), "CODDOC=999");
}

TEST_F(SearchFormsDbTest, InitialCodesOfZeroOrBelowSetNoFilterAndColumnsTakeTheirFieldsFormats)
{
    TQlvDBDataViewProps *p = Props(SearchModule->DocsSql);
    // The second pass searches the same view again, so it also shows that nothing from the first
    // show is left in the filter.
    for (int code : {0, -1})
    {
        SCOPED_TRACE(code);
        Search(p, anchor, code,
               [&](TQlvSForm &f)
               {
                   TDataSet *ds = f.Grid->GetTable();
                   EXPECT_EQ(ds->FieldByName("VALOARE")->DisplayFormat(), "#,##0.###");
                   EXPECT_EQ(ds->FieldByName("DATADOC")->EditMask(), "99.99.9999");
                   EXPECT_EQ(f.Grid->GetColumnByFieldName("VALOARE")->Alignment(), taRightJustify);
                   EXPECT_EQ(f.Grid->GetColumnByFieldName("NRDOC")->Alignment(), taLeftJustify);
                   EXPECT_EQ(ds->FieldByName("NRDOC")->DisplayFormat(), "");
                   f.SetCaption(String(80, 'x'));
                   // The caption alone has 80 characters, so the text must have been shortened to
                   // fit the limit of 70.
                   EXPECT_LE(f.GetTextFromGrid().size(), 70);
               });
        EXPECT_EQ(p->SQLFilterText(), "");
    }
}

TEST_F(SearchFormsDbTest, ColumnsTakeTheViewsBoldTreeFlagAndEmptyValueSettings)
{
    // A reference to the view's own definitions, not a copy. They are changed before the search,
    // because the grid's columns are built from them.
    std::vector<TQlvDBViewColumnDef> &cols = SearchModule->DocsSql->Columns;
    cols[0].TreeColumn = true;
    cols[1].Bold = true;
    cols[3].CheckMarkColor = int(clRed);
    cols[4].EmptyValue = "-";
    cols[2].ValueTexts = {{"1", "X"}};
    TQlvDBDataViewProps *p = Props(SearchModule->DocsSql);
    Search(p, anchor, -1,
           [&](TQlvSForm &f)
           {
               EXPECT_TRUE(f.Grid->GetColumnByFieldName("CODDOC")->TreeColumn());
               EXPECT_TRUE(f.Grid->GetColumnByFieldName("NRDOC")->Font()->Style().Contains(fsBold));
               EXPECT_FALSE(f.Grid->GetColumnByFieldName("DATADOC")->Font()->Style().Contains(fsBold));
               TQlvDBColumn *flag = f.Grid->GetColumnByFieldName("VALOARE");
               EXPECT_EQ(flag->CheckMarkColor, int(clRed));
               // VALOARE is a number and would be aligned to the right; the check mark colour
               // makes it a centred flag column.
               EXPECT_EQ(flag->Alignment(), taCenter);
               EXPECT_EQ(f.Grid->GetColumnByFieldName("OBS")->EmptyValue, "-");
               // A column without a check mark colour holds -1, so -1 is what tells an ordinary
               // column from a flag.
               EXPECT_EQ(f.Grid->GetColumnByFieldName("NRDOC")->CheckMarkColor, -1);
               EXPECT_EQ(f.Grid->GetColumnByFieldName(cols[2].FieldName)->ValueTexts.size(), 1u);
           });
}

TEST_F(SearchFormsDbTest, ServerFilterLoadsOnlyTheFilterRowsAndCountsThem)
{
    TQlvDBDataViewProps *p = Props(SearchModule->DocsSql);
    // the user's rights allow an empty filter; this search does not
    p->BeforeShowSearch = [](TObject *Info, TDataSet *) { static_cast<TQlvDBDataViewInfo *>(Info)->FiltruVid = false; };
    Search(p, anchor, -1,
           [&](TQlvSForm &f)
           {
               // False is the sign of server filtering: the grid leaves its rows alone and the
               // filter row changes the query instead.
               EXPECT_FALSE(f.Grid->UseFilter);
               EXPECT_TRUE(f.BFilter->Visible());
               Filter(f, 1, "G10");
               // G101 and G102 match, H103 does not. The label counts them in the plural, and the
               // single row found by "H1" takes the wording "o linie".
               EXPECT_EQ(f.Grid->GetTable()->RecordCount(), 2);
               EXPECT_TRUE(f.LAll->Caption().startsWith("Filtru : 2 linii")) << f.LAll->Caption().toStdString();
               EXPECT_TRUE(p->SQLFilterText().contains("NRDOC")) << p->SQLFilterText().toStdString();
               Filter(f, 1, "H1");
               EXPECT_TRUE(f.LAll->Caption().startsWith("Filtru : o linie")) << f.LAll->Caption().toStdString();
               // an empty filter does not load the whole table
               Filter(f, 1, "");
               // A condition that no row meets. An empty filter row thus costs a query without
               // rows, where no condition at all would fetch the whole table.
               EXPECT_EQ(p->SQLFilterText(), "1=0");
               EXPECT_EQ(f.Grid->GetTable()->RecordCount(), 0);
               ASSERT_NE(W, nullptr); // the timed "no filter" message beside the filter button
               EXPECT_EQ(W->Face, faceNoFilter);
               // the search button switches to filtering the rows in memory
               h.Click(f.BSearch);
               EXPECT_TRUE(f.Grid->UseFilter);
           });
    // with an empty filter allowed the whole view comes
    p->BeforeShowSearch = nullptr;
    Search(p, anchor, -1,
           [&](TQlvSForm &f)
           {
               Filter(f, 1, "");
               // The three documents added in SetUp and the two of the sandbox; a lower bound, so
               // that more sandbox rows would not break it.
               EXPECT_GE(f.Grid->GetTable()->RecordCount(), 5);
           });
}

TEST_F(SearchFormsDbTest, LocalFilterKeepsTheMatchingRowsOfTheView)
{
    TQlvDBDataViewProps *p = Props(SearchModule->Docs);
    Search(p, anchor, -1,
           [&](TQlvSForm &f)
           {
               EXPECT_TRUE(f.Grid->UseFilter);
               EXPECT_EQ(f.LAll->Caption(), "Toate inregistrarile disponibile pe SERVER");
               // Typed in small letters on purpose: it finds G101 and G102, so the filter in
               // memory ignores case.
               Filter(f, 1, "g1");
               EXPECT_EQ(f.Grid->GetTable()->RecordCount(), 2);
           });
}

TEST_F(SearchFormsDbTest, FilterRowKeepsTheGridsKeyRulesAndSkipsHiddenColumns)
{
    // Hidden before the view is taken. From here on the cells are CODDOC 1, DATADOC 2, VALOARE 3
    // and OBS 4.
    SearchModule->Docs->Columns[1].Visible = false; // NRDOC takes no filter cell
    TQlvDBDataViewProps *p = Props(SearchModule->Docs);
    // The expected number is asked of the server, from the first of May up to but not including
    // the first of June, so documents of the sandbox dated in that month are counted as well.
    const int may = Server("select count(*) from docgen where datadoc >= '2024-05-01' and datadoc < '2024-06-01'")
                        .toInt();
    Search(p, anchor, -1,
           [&](TQlvSForm &f)
           {
               // one fixed cell, then one per visible column: CODDOC, DATADOC, VALOARE, OBS
               EXPECT_EQ(f.GFilter->FixedCols(), 1);
               EXPECT_EQ(f.GFilter->ColWidths(0), 12);
               ASSERT_EQ(f.GFilter->ColCount(), 5);
               // Cell 2 would be NRDOC if hidden columns kept a cell; having the width of DATADOC
               // shows that the cells close up.
               EXPECT_EQ(f.GFilter->ColWidths(2), f.Grid->GetColumnByFieldName("DATADOC")->Width());
               // Turned off in the open grid, so the key check further down must look at the
               // column as it is now.
               f.Grid->GetColumnByFieldName("OBS")->IsFiltered = false;
               f.GFilter->SetFocus();
               // "=" only at the start of a number cell
               f.GFilter->SetCol(3);
               // The 1 is taken, the = is refused because it is no longer at the start, and the 0
               // is taken, which leaves "10".
               h.Type(f.GFilter->InplaceEditor(), "1=0");
               EXPECT_EQ(f.GFilter->InplaceEditor()->Text(), "10");
               h.SetText(f.GFilter->InplaceEditor(), "");
               // a column that is not filtered takes no keys
               f.GFilter->SetCol(4);
               h.Type(f.GFilter->InplaceEditor(), "x");
               EXPECT_EQ(f.GFilter->InplaceEditor()->Text(), "");
               // the cell after the hidden column is the date's; Enter filters in memory
               f.GFilter->SetCol(2);
               // Month and year without a day are accepted as a condition on a date and select
               // that whole month.
               h.Type(f.GFilter->InplaceEditor(), "05.2024");
               h.Key(f.GFilter->InplaceEditor(), VK_RETURN);
               EXPECT_EQ(f.Grid->GetTable()->RecordCount(), may);
               EXPECT_TRUE(f.Grid->IsFieldInFilterList("DATADOC"));
               EXPECT_TRUE(f.Grid->Focused());
               // Down goes back to the grid; Esc closes the window
               f.GFilter->SetFocus();
               h.Key(f.GFilter->InplaceEditor(), VK_DOWN);
               EXPECT_TRUE(f.Grid->Focused());
               f.GFilter->SetFocus();
               h.Key(f.GFilter->InplaceEditor(), VK_ESCAPE);
               // The result is read after the pending messages have been handled, so a close that
               // arrives as a message is seen too.
               h.ProcessMessages();
               EXPECT_EQ(f.ModalResult(), mrCancel);
           });
}

TEST_F(SearchFormsDbTest, FilterRowFollowsTheGridAndOpensTheMiniFilterOnARightClick)
{
    TQlvDBDataViewProps *p = Props(SearchModule->DocsSql);
    Search(p, anchor, -1,
           [&](TQlvSForm &f)
           {
               // the grid scrolled sideways takes the filter row along
               for (int i = 0; i < f.Grid->Columns()->Count(); ++i)
                   f.Grid->Column(i)->SetWidth(400);
               EXPECT_EQ(f.GFilter->ColWidths(3), 400);
               f.Grid->SetLeftCol(3);
               EXPECT_EQ(f.GFilter->LeftCol(), 3);
               // Scrolled back, so that the number's cell is in view for the right click.
               f.Grid->SetLeftCol(1);
               // a right click on a cell asks for a term through the mini-filter; it is the cell's condition
               const int nrdoc = 2;
               f.GFilter->SetCol(nrdoc);
               // The mini filter's answer is queued before the right click that opens it. It
               // chooses a position, enters the term and confirms.
               h.ExpectModal(
                   [this](TCustomForm &m)
                   {
                       auto &mf = dynamic_cast<TEditMiniFilterForm &>(m);
                       mf.Pozitie->SetItemIndex(1); // begins with
                       mf.PozitieChange(mf.Pozitie);
                       h.SetText(mf.EDiferit, "H1");
                       h.Click(mf.QlvTouchButton3);
                   });
               // Returning null chooses nothing, so a menu opened by the same right click closes
               // without changing the cell.
               h.ExpectPopup([](TPopupMenu &) -> TMenuItem * { return nullptr; });
               const TRect r = f.GFilter->CellRect(nrdoc, 0);
               h.RightClick(f.GFilter, r.Left + 5, r.Top + 5);
               // Zero means that both the mini filter and the menu really opened; an unmet
               // expectation would otherwise go unnoticed.
               EXPECT_EQ(h.PendingExpectations(), 0);
               // The slash after the term is how the filter row writes "begins with". The dialog
               // only fills in the cell, and the query changes when the row is applied below.
               EXPECT_EQ(f.GFilter->Cells(nrdoc, 0), "H1/");
               f.ApplyFilterRow();
               EXPECT_TRUE(p->SQLFilterText().contains("NRDOC")) << p->SQLFilterText().toStdString();
               EXPECT_TRUE(f.LAll->Caption().startsWith("Filtru : o linie")) << f.LAll->Caption().toStdString();
           });
}

TEST_F(SearchFormsDbTest, RecordingWritesTheFilterKeysAndEachClickWithItsRecordOnce)
{
    TMemo memo(nullptr);
    TMemo *oldMemo = Qlv_Memo;
    Qlv_Memo = &memo;
    Qlv_WizzStarted = true;
    // The first line that holds the text, or -1. Comparing two such positions gives the order in
    // which the lines were written.
    auto lineOf = [&memo](const String &part)
    {
        for (int i = 0; i < memo.Lines()->Count(); ++i)
            if (memo.Lines()->Strings(i).contains(part))
                return i;
        return -1;
    };
    // Counts the lines that hold the text, so that a click written twice, by the button and by the
    // window, would show.
    auto count = [&memo](const String &part)
    {
        int n = 0;
        for (int i = 0; i < memo.Lines()->Count(); ++i)
            n += memo.Lines()->Strings(i).contains(part) ? 1 : 0;
        return n;
    };
    TQlvDBDataViewProps *p = Props(SearchModule->Docs);
    Search(p, anchor, 102,
           [&](TQlvSForm &f)
           {
               f.GFilter->SetFocus();
               f.GFilter->SetCol(2);
               h.Type(f.GFilter->InplaceEditor(), "G1");
               f.Grid->SetFocus(); // leaving the filter row writes what was typed in it
               const int typed = lineOf("GFilter', '");
               // Stops the callback when the line is missing, since its position, -1, is used as
               // an index in the next check.
               ASSERT_GE(typed, 0) << memo.Lines()->Text().toStdString();
               EXPECT_TRUE(memo.Lines()->Strings(typed).contains("G1")) << memo.Lines()->Strings(typed).toStdString();
               // The click on BEdit opens the card; it is dismissed at once, because only the
               // recorded lines matter here.
               h.ExpectModal([](TCustomForm &card) { card.SetModalResult(mrCancel); });
               h.Click(f.BEdit);
               // the current record's code first, then the click, written once
               const int code = lineOf("Grid', '102'"), click = lineOf("BEdit', 'Click'");
               EXPECT_GE(code, 0);
               EXPECT_GT(click, code);
               EXPECT_EQ(count("BEdit', 'Click'"), 1);
           });
    TQlvDBDataViewProps *ies = Props(SearchModule->Ies);
    QChar key(13);
    // Written out instead of using Search, because the checks need the extended window's class and
    // its navigator button.
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto *f = dynamic_cast<TQlvSFormExt *>(&m);
            ASSERT_NE(f, nullptr);
            h.ProcessMessages();
            ASSERT_TRUE(f->BNav->Visible());
            h.Click(f->BNav);
            EXPECT_EQ(count("BNav', 'Click', 'Navigator'"), 1);
            h.Click(f->BClose);
        });
    ies->ShowSearch(key, nullptr, 0, -1, 0);
    // Recording stops and the old memo returns before the local memo is destroyed at the end of
    // the test.
    Qlv_WizzStarted = false;
    Qlv_Memo = oldMemo;
}

TEST_F(SearchFormsDbTest, ExtendedWindowCountsTheRowsTheGridFiltersInMemory)
{
    TQlvDBDataViewProps *n = Props(SearchModule->Noms);
    QChar key(13);
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto *f = dynamic_cast<TQlvSFormExt *>(&m);
            ASSERT_NE(f, nullptr);
            h.ProcessMessages();
            EXPECT_TRUE(f->Grid->UseFilter);
            EXPECT_EQ(f->GFilter->FixedCols(), 1);
            f->GFilter->SetFocus();
            f->GFilter->SetCol(1);
            // The = asks for exactly this code, so one row remains and the label takes the
            // singular "o linie".
            h.Type(f->GFilter->InplaceEditor(), "=101");
            h.Key(f->GFilter->InplaceEditor(), VK_RETURN);
            EXPECT_EQ(f->Grid->GetTable()->RecordCount(), 1);
            EXPECT_TRUE(f->LAll->Caption().startsWith("Filtru : o linie")) << f->LAll->Caption().toStdString();
            h.Click(f->BClose);
        });
    n->ShowSearch(key, nullptr, 0, -1, 0);
}

TEST_F(SearchFormsDbTest, AddedRecordIsOnTheServerAndChosen)
{
    TQlvDBDataViewProps *p = Props(SearchModule->Docs);
    const int r = Search(p, anchor, -1,
                         [&](TQlvSForm &f)
                         {
                             // Nothing can be clicked on a hidden button, so the test stops here
                             // if the user's rights or the view's operations hide it.
                             ASSERT_TRUE(f.BAdaug->Visible());
                             h.ExpectModal(
                                 [&](TCustomForm &card)
                                 {
                                     auto *c = dynamic_cast<TFrmCard *>(&card);
                                     ASSERT_NE(c, nullptr);
                                     EXPECT_EQ(c->NetState(), dsNetInsert) << "the window's table";
                                     SearchModule->DocTable->FieldByName("NRDOC")->SetAsString("NOU1");
                                     // NetPost sends the record; mrOk then tells the window that
                                     // the card was accepted. No key is pressed in the grid, so
                                     // the mrOk of the search itself comes from the adding.
                                     SearchModule->DocTable->NetPost();
                                     card.SetModalResult(mrOk);
                                 });
                             h.Click(f.BAdaug);
                         });
    EXPECT_EQ(r, mrOk);
    // The code is not known to the test, so it is looked up by the number that was entered. The
    // check that it is not empty keeps two empty texts from passing as equal.
    const String code = Server("select coddoc from docgen where nrdoc = 'NOU1'");
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(p->View()->FieldByName("CODDOC")->AsString(), code);
}

TEST_F(SearchFormsDbTest, WithoutAddTheButtonIsGoneAndDetailsOpenTheCard)
{
    // Replaces the full set of operations before the view is taken; without eoAdd the window hides
    // its add button but can still open the details.
    SearchModule->Docs->SetEditMode({eoView, eoEdit});
    TQlvDBDataViewProps *p = Props(SearchModule->Docs);
    Search(p, anchor, 102,
           [&](TQlvSForm &f)
           {
               EXPECT_FALSE(f.BAdaug->Visible());
               ASSERT_TRUE(f.BEdit->Visible());
               h.ExpectModal(
                   [&](TCustomForm &card)
                   {
                       EXPECT_EQ(SearchModule->DocTable->FieldByName("CODDOC")->AsInteger(), 102);
                       // The details open for reading: the card stands on record 102 and does not
                       // start an edit by itself.
                       EXPECT_EQ(SearchModule->DocTable->NetState(), dsNetBrowse);
                       EXPECT_EQ(dynamic_cast<TQlvDBEditForm &>(card).NetState(), dsNetBrowse) << "the window's table";
                       card.SetModalResult(mrCancel);
                   });
               h.Click(f.BEdit);
               EXPECT_EQ(f.EditForm(), nullptr); // freed after every add or edit
           });
}

// The card the window opens edits the window's view: its net state is the state of the view's table, closed
// until a record is added or opened; the window drops a card freed behind its back.
TEST_F(SearchFormsDbTest, TheCardsNetStateIsTheWindowsAndAFreedCardIsForgotten)
{
    TQlvDBDataViewProps *p = Props(SearchModule->Docs);
    Search(p, anchor, 102,
           [&](TQlvSForm &f)
           {
               // GetEditForm makes the card when there is none, while EditForm only tells which
               // one exists. That is why the second can be checked for null below.
               TQlvDBEditForm *card = f.GetEditForm();
               ASSERT_NE(card, nullptr);
               EXPECT_EQ(card->SearchForm, &f);
               EXPECT_EQ(card->NetState(), dsNetInactive);
               EXPECT_EQ(f.GetNetState(), dsNetInactive);
               // Deleted directly and not through the window, which must notice and clear its
               // pointer; otherwise it would go on to use a freed card.
               delete card;
               EXPECT_EQ(f.EditForm(), nullptr);
           });
}

TEST_F(SearchFormsDbTest, DeletionAsksThenRemovesTheRowAndReportsARefusal)
{
    TQlvDBDataViewProps *p = Props(SearchModule->Docs);
    Search(p, anchor, 103,
           [&](TQlvSForm &f)
           {
               String shown;
               // The confirmation is answered with Yes. Queued first, because the deletion opens
               // the box and waits inside the next call.
               Answer(shown);
               bool deleted = false;
               f.GridDeleteCurrentRecord(deleted);
               EXPECT_TRUE(deleted);
               EXPECT_TRUE(shown.startsWith("Stergi inregistrarea curenta.")) << shown.toStdString();
               EXPECT_TRUE(shown.endsWith("SIGUR ?")) << shown.toStdString();
           });
    EXPECT_EQ(Server("select count(*) from docgen where coddoc = 103"), "0");

    // a nomenclature row that a document line names cannot go
    conn->ExecSQL("insert into docgen1 (coddoc1, coddoc, nrcrt, codobiect) values (50, 101, 1, 102)");
    TQlvDBDataViewProps *n = Props(SearchModule->Noms);
    // Made through the hook and not shown, so the test hands it the view itself and deletes it at
    // the end.
    auto *ext = dynamic_cast<TQlvSFormExt *>(qlvdata::ViewHooks().CreateSearchForm(String(), true, false, "N"));
    ASSERT_NE(ext, nullptr);
    ext->SetView(n);
    // The row to delete is the current one, so the view is placed on the item that the new
    // document line refers to.
    n->View()->Locate("CODNOM", Variant(102));
    String confirm, error;
    // Two boxes are queued in the order they come: the question, then the message about the
    // refusal.
    Answer(confirm);
    Answer(error);
    bool deleted = false;
    // The refusal is shown and also thrown on to the caller, and the flag stays false, so a caller
    // cannot take the row for deleted.
    EXPECT_ANY_THROW(ext->GridDeleteCurrentRecord(deleted));
    EXPECT_FALSE(deleted);
    EXPECT_EQ(error, "Inregistrarea nu poate fi stearsa !");
    EXPECT_EQ(Server("select count(*) from nomgen where codnom = 102"), "1");
    delete ext;
}

TEST_F(SearchFormsDbTest, ChoiceOfAllAsksOnceForAHundredAndTwiceAbove)
{
    // The lines go before the documents they belong to. After that the table holds exactly the
    // codes 201 to 300, which makes the counts below exact.
    conn->ExecSQL("delete from docgen1");
    conn->ExecSQL("delete from docgen");
    conn->ExecSQL("insert into docgen (coddoc, nrdoc) select 200 + g, 'A' || g from generate_series(1, 100) g");
    SearchModule->Docs->UseSelectAll = true;
    TQlvDBDataViewProps *p = Props(SearchModule->Docs);
    p->MultiSelect = true;
    // The two sides of the limit: 100 rows need one question, 101 rows need a second.
    for (int extra : {0, 1})
    {
        SCOPED_TRACE(extra);
        if (extra)
        {
            conn->ExecSQL("insert into docgen (coddoc, nrdoc) values (400, 'B')");
            p->View()->Close(); // read again at the next show
        }
        int chosen = 0;
        // Called once for each record, so the counter must end at 100 and then at 101.
        p->OnChoose = [&](QChar &, TDataSet *, bool &) { ++chosen; };
        // Taken before the window opens, so the difference counts the window and its questions: 1
        // + 1 for 100 rows and 1 + 2 for 101.
        const size_t before = h.ModalHistory().size();
        String first, second;
        const int r = Search(p, anchor, -1,
                             [&](TQlvSForm &f)
                             {
                                 ASSERT_TRUE(f.BSelectAll->Visible());
                                 Answer(first);
                                 if (extra)
                                     Answer(second);
                                 h.Click(f.BSelectAll);
                             });
        // The records went out through OnChoose, so the result does not announce a single picked
        // record.
        EXPECT_EQ(r, mrCancel);
        EXPECT_EQ(first, "Alegi automat toate inregistrarile ?");
        EXPECT_EQ(h.ModalHistory().size() - before, size_t(extra ? 3 : 2)); // the window and the questions
        EXPECT_EQ(chosen, 100 + extra);
    }
}

TEST_F(SearchFormsDbTest, SettingsComeBackAndResetDropsThem)
{
    TQlvDBDataViewProps *p = Props(SearchModule->Docs);
    Search(p, anchor, -1,
           [&](TQlvSForm &f)
           {
               f.SetBounds(f.Left(), f.Top(), 700, 380);
               f.PInfo->SetHeight(120);
               f.Grid->Column(1)->SetWidth(133);
               // Moving OBS to the front shifts NRDOC from position 1 to 2. The next show
               // therefore looks for its width of 133 by field name and not by position.
               f.Grid->Column(4)->SetIndex(0);
           });
    Search(p, anchor, -1,
           [&](TQlvSForm &f)
           {
               EXPECT_EQ(f.Width(), 700);
               EXPECT_EQ(f.Height(), 380);
               EXPECT_EQ(f.PInfo->Height(), 120);
               EXPECT_EQ(f.Grid->Column(0)->FieldName(), "OBS");
               EXPECT_EQ(f.Grid->GetColumnByFieldName("NRDOC")->Width(), 133);
               f.Resetconfigurari1->Click();
           });
    // Closing the window is what normally writes the file, so the reset must also keep this close
    // from writing the old settings back.
    EXPECT_FALSE(FileExists(Qlv_ApplicationDataPath + "SearchModule_ViewDocs"));
    // the next show starts from the defaults and what the user sets from then on is kept again
    Search(p, anchor, -1,
           [&](TQlvSForm &f)
           {
               EXPECT_NE(f.Width(), 700);
               f.SetBounds(f.Left(), f.Top(), 650, 360);
           });
    EXPECT_TRUE(FileExists(Qlv_ApplicationDataPath + "SearchModule_ViewDocs"));
    // A fourth show, needed because 650 was set after the reset: it proves that saving works again
    // and was not switched off for good.
    Search(p, anchor, -1, [&](TQlvSForm &f) { EXPECT_EQ(f.Width(), 650); });
}

TEST_F(SearchFormsDbTest, ExtraColumnsOfTheViewDesignJoinTheGrid)
{
    TQlvDBDataViewInfo *d = SearchModule->Docs;
    d->ConfigLoaded = true; // the view's design as read from its "_Design" file
    // Two columns separated by a comma, each an expression with "as" and its alias. The comment
    // after NRDOC and the line breaks around the text must not become part of a name.
    d->SuplimCols = "\r\nd.nrdoc as NRDOC/*lc*/,upper(d.obs) as COD_EXT\r\n";
    // An entry starts and ends with the alias and has the title between them. COD_EXT has no
    // entry, so its title is made from the alias itself.
    d->SuplimColsDisplay = "<NRDOC Numarul documentului NRDOC>";
    TQlvDBDataViewProps *p = Props(d);
    Search(p, anchor, -1,
           [&](TQlvSForm &f)
           {
               // an alias that is already a column reconfigures it; an alias without a title is its own title
               EXPECT_EQ(f.Grid->Columns()->Count(), 6);
               EXPECT_EQ(f.Grid->GetColumnByFieldName("NRDOC")->Title()->Caption(), "Numarul documentului");
               ASSERT_NE(f.Grid->GetColumnByFieldName("COD_EXT"), nullptr);
               EXPECT_EQ(f.Grid->GetColumnByFieldName("COD_EXT")->Title()->Caption(), "Cod_ext");
               EXPECT_EQ(f.Grid->GetColumnByFieldName("COD_EXT")->Width(), 50);
               // a panel higher than the window leaves 100 pixels above it at the next show
               f.PInfo->SetHeight(5000);
           });
    Search(p, anchor, -1,
           [&](TQlvSForm &f) { EXPECT_EQ(f.PInfo->Height(), f.PTot->ClientHeight() - f.PFilter->Height() - 100); });
}

TEST_F(SearchFormsDbTest, ColumnsSavedByTheViewColumnsEditorShowInTheView)
{
    {
        // The editor lives in its own block, so it has saved and is gone before the view reads the
        // columns.
        TFrmViewCols f(nullptr);
        // Module name, underscore, view name: the same key as the view's settings file. With
        // another name the view would not find the columns.
        f.FViewName = "SearchModule_ViewDocs";
        f.FConnection = conn;
        // The fields are the expression, the alias and the title; the alias is the field name
        // under which the grid shows the column.
        f.FDataSet->AppendRecord({"valoare*2", "PRET_DUBLU", "Pret dublu"});
        String question;
        Answer(question);
        // The handler is called directly, as the editor is not shown. Its question has been queued
        // with Yes, and mrOk confirms that it went through to the end.
        f.BtnOKClick(f.BtnOK);
        ASSERT_EQ(f.ModalResult(), mrOk);
    }
    // the view reads the file where the program keeps the user's files (as the start-up installs it)
    auto &path = qlvdata::ViewHooks().ApplicationDataPath;
    // The hook is global and path is a reference to it, so the old function is kept and put back
    // after the search.
    const auto oldPath = path;
    path = [] { return IncludeTrailingPathDelimiter(QlvAppDataPath()); };
    TQlvDBDataViewProps *p = Props(SearchModule->Docs);
    Search(p, anchor, -1,
           [&](TQlvSForm &f)
           {
               TQlvDBColumn *c = f.Grid->GetColumnByFieldName("PRET_DUBLU");
               ASSERT_NE(c, nullptr);
               EXPECT_EQ(c->Title()->Caption(), "Pret dublu");
           });
    path = oldPath;
}

TEST_F(SearchFormsDbTest, InformationPanelFillsOnceAfterScrollingStopsAndNeverWhileHidden)
{
    SearchModule->Docs->UseInfo = true;
    int fills = 0;
    SearchModule->Docs->OnInfo = [&](TDataSet *, TComponent *, TDateTime, bool, bool, bool, bool, int gest, int)
    {
        // The warehouse argument is checked at every fill, so it covers the one after the box is
        // ticked as well as the first.
        EXPECT_EQ(gest, 0);
        ++fills;
    };
    TQlvDBDataViewProps *p = Props(SearchModule->Docs);
    Search(p, anchor, -1,
           [&](TQlvSForm &f)
           {
               h.Key(f.Grid, VK_DOWN);
               // The clock is moved by the test and nothing really waits, so a full second passes
               // here at once, enough for a delayed fill to show itself.
               h.Advance(1000);
               EXPECT_EQ(fills, 0); // hidden: no fills
               h.Click(f.SpeedB);
               ASSERT_TRUE(f.PInfo->Visible());
               // Opening the panel fills it straight away; the delay applies to moving through the
               // rows.
               EXPECT_EQ(fills, 1);
               f.CDoarGestiunea->SetChecked(true); // no warehouse chosen: 0 is passed
               // Set back after the box is ticked, so that a fill caused by the tick is not
               // counted with those of the scrolling.
               fills = 0;
               const unsigned start = h.Now();
               h.Key(f.Grid, VK_DOWN);
               h.Advance(100);
               h.Key(f.Grid, VK_UP);
               h.Advance(100);
               h.Key(f.Grid, VK_DOWN);
               unsigned filledAt = 0;
               // Steps of 50 milliseconds, at most 20 of them, so filledAt is exact to one step
               // and the loop ends even if no fill comes.
               for (int i = 0; i < 20 && fills == 0; ++i)
               {
                   h.Advance(50);
                   filledAt = h.Now();
               }
               EXPECT_EQ(fills, 1);
               // The moves were made at 0, 100 and 200, so the time is taken from start + 200. A
               // fill seen at start + 500 gives 300, within the limits; counted from the first
               // move it would be 500.
               const unsigned sinceLast = filledAt - (start + 200);
               EXPECT_GE(sinceLast, 250u);
               EXPECT_LE(sinceLast, 750u);
               // Two more seconds without a move: the timer must not fill the panel again for the
               // same row.
               h.Advance(2000);
               EXPECT_EQ(fills, 1);
           });
}

TEST_F(SearchFormsDbTest, ExtendedWindowIsScreenWideAndEnterAddsOrOpens)
{
    TQlvDBDataViewProps *n = Props(SearchModule->Noms);
    QChar key(13);
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto *f = dynamic_cast<TQlvSFormExt *>(&m);
            ASSERT_NE(f, nullptr);
            h.ProcessMessages();
            EXPECT_EQ(f->Left(), 0);
            EXPECT_EQ(f->Top(), 0);
            EXPECT_EQ(f->Width(), Screen->Width());
            // codes up to 100 cannot be deleted
            n->View()->Locate("CODNOM", Variant(1));
            EXPECT_FALSE(f->BDelete->Enabled());
            n->View()->Locate("CODNOM", Variant(101));
            EXPECT_TRUE(f->BDelete->Enabled());
            EXPECT_FALSE(f->BNav->Visible());
            // a workstation whose date disagrees with the server's cannot delete after a scroll either
            Qlv32_DataSincron = false;
            // Moving to another row is what makes the window decide its buttons again. Code 102
            // could be deleted by its number, so the button being closed comes from the date
            // alone.
            n->View()->Locate("CODNOM", Variant(102));
            EXPECT_FALSE(f->BDelete->Enabled());
            Qlv32_DataSincron = true;
            // The flag alone changes nothing on the screen; this call works out the buttons again
            // without moving to another row.
            f->EnableButtons();
            // Enter on a grid with records opens the details
            h.ExpectModal(
                [&](TCustomForm &card)
                {
                    EXPECT_EQ(SearchModule->NomTable->NetState(), dsNetBrowse);
                    card.SetModalResult(mrCancel);
                });
            f->Grid->SetFocus();
            h.Key(f->Grid, VK_RETURN);
            // Shows that Enter really opened the card; without this check the test would pass even
            // if nothing had happened.
            EXPECT_EQ(h.PendingExpectations(), 0);
            // and on an empty grid adds
            f->Grid->UseFilter = true;
            // Cell 2 is DENNOM, after the fixed cell and the code. No name matches, so the grid is
            // empty although the table still has rows.
            f->GFilter->SetCells(2, 0, "NIMIC");
            f->ApplyFilterRow();
            ASSERT_TRUE(f->Grid->GetTable()->IsEmpty());
            h.ExpectModal(
                [&](TCustomForm &card)
                {
                    EXPECT_EQ(SearchModule->NomTable->NetState(), dsNetInsert);
                    card.SetModalResult(mrCancel);
                });
            h.Key(f->Grid, VK_RETURN);
            EXPECT_EQ(h.PendingExpectations(), 0);
            h.Key(f->Grid, VK_ESCAPE);
            // Clicks the close button only if Escape has not ended the window already; one of the
            // two has to, or ShowSearch would not return.
            if (f->ModalResult() == mrNone)
                h.Click(f->BClose);
        });
    EXPECT_EQ(n->ShowSearch(key, nullptr, 0, -1, 0), mrCancel);
}

TEST_F(SearchFormsDbTest, DockedWindowShowsWithoutWaitingAndGoesWithItsViewOnClose)
{
    auto *host = new TPanel(main);
    host->SetParent(main);
    host->SetBounds(0, 200, 900, 500);
    // Not taken through Props, because the fixture would then delete a dataset that the window
    // deletes too. The number 7 is the one FindView looks for.
    TDataSet *view = SearchModule->Noms->GetView(7); // the docked window owns it
    TQlvDBDataViewProps *p = GetDataViewProps(view);
    QChar key(13);
    // A panel given as the control makes the window dock in it. The call returns 0 at once, so no
    // modal window is expected and the test goes on with the window open.
    EXPECT_EQ(p->ShowSearch(key, host, 0, -1, 0), 0);
    auto *f = dynamic_cast<TQlvSFormExt *>(p->SearchForm());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Parent(), host);
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(SearchModule->Noms->FindView(7), view);
    h.Click(f->BClose);
    // The window and its view go while the messages are handled, so the view is looked for only
    // after this; f must not be used from here on.
    h.ProcessMessages();
    EXPECT_EQ(SearchModule->Noms->FindView(7), nullptr);
}

TEST_F(SearchFormsDbTest, ADockedWindowInAMainWindowIsItsChildAndTakesItsViewsDesignAgain)
{
    InitQlvImageSource();
    // Puts the main window's layout back to a known start, and the children are counted before the
    // search adds its window.
    ResetMainWndLayout();
    std::unique_ptr<TDataWnd> w(NewForm<TDataWnd>(nullptr));
    w->Show();
    const int before = w->GetChildCount();
    TDataSet *view = SearchModule->Noms->GetView(7);
    TQlvDBDataViewProps *p = GetDataViewProps(view);
    QChar key(13);
    ASSERT_EQ(p->ShowSearch(key, w.get(), 0, -1, 0), 0);
    auto *f = dynamic_cast<TQlvSFormExt *>(p->SearchForm());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(w->GetChildCount(), before + 1) << "registered among the main window's children";
    // A new child is added at the end of the list, so the last one must be the search window
    // itself and not just one more child.
    EXPECT_EQ(w->GetChild(w->GetChildCount() - 1), f);

    TDesignObj *d = f->Theme();
    ASSERT_NE(d, nullptr);
    const TColor old = d->ViewColor;
    // A colour that differs from the current one, so the title can only show it if
    // ApplyViewsDesign passed the design on again.
    d->ViewColor = TColor(0x00123456);
    w->ApplyViewsDesign();
    EXPECT_EQ(f->PTitle->Color(), TColor(0x00123456)) << "the main window re-applies the design of its search windows";
    // The design object is not the window's own copy to spoil: the old colour is put back before
    // the window closes.
    d->ViewColor = old;

    h.Click(f->BClose);
    h.ProcessMessages();
    EXPECT_EQ(w->GetChildCount(), before) << "a closed window leaves the children";
}

TEST_F(SearchFormsDbTest, ADockedWindowTakesTheFocusWithItsControlsAndComesToTheFrontOnAPress)
{
    auto *host = new TPanel(main);
    host->SetParent(main);
    host->SetBounds(0, 200, 900, 500);
    TDataSet *view = SearchModule->Noms->GetView(7);
    TQlvDBDataViewProps *p = GetDataViewProps(view);
    QChar key(13);
    p->ShowSearch(key, host, 0, -1, 0);
    auto *f = dynamic_cast<TQlvSFormExt *>(p->SearchForm());
    ASSERT_NE(f, nullptr);
    // a sibling over the docked window, as another docked window would be
    auto *cover = new TPanel(main);
    // Added to the host after the search window, so it lies over it. The cover fills the same
    // area, and only the order of the controls tells which is in front.
    cover->SetParent(host);
    cover->SetBounds(0, 0, 900, 500);
    auto *outside = new TEdit(main);
    outside->SetParent(main);
    outside->SetBounds(400, 80, 100, 24);
    outside->SetFocus();
    h.ProcessMessages();
    // A known start: the focus went to another control and the mark is cleared, so that a true
    // value later comes from the grid taking the focus.
    f->SetHasFocus(false);
    // The last control in the list is the one in front. Without this check the window might have
    // been in front all along.
    ASSERT_EQ(host->Controls(host->ControlCount() - 1), cover);

    f->Grid->SetFocus(); // the focus entering the window: it has the focus and comes forward
    EXPECT_TRUE(f->HasFocus());
    EXPECT_EQ(host->Controls(host->ControlCount() - 1), f);
    outside->SetFocus(); // and leaving it
    EXPECT_FALSE(f->HasFocus());

    // Covered again, so that the press below has something to do. The focus is outside at this
    // point.
    cover->BringToFront();
    h.Click(f->Grid, 5, 5); // a press in one of its controls brings it forward too
    EXPECT_EQ(host->Controls(host->ControlCount() - 1), f);
    h.Click(f->BClose);
    h.ProcessMessages();
}

TEST_F(SearchFormsDbTest, EveryViewKeepsAWindowOfItsOwn)
{
    TQlvDBDataViewProps *a = Props(SearchModule->Docs);
    TQlvDBDataViewProps *b = Props(SearchModule->DocsSql);
    Search(a, anchor, -1, [&](TQlvSForm &) {});
    Search(b, anchor, -1, [&](TQlvSForm &) {});
    ASSERT_NE(a->SearchForm(), nullptr);
    ASSERT_NE(b->SearchForm(), nullptr);
    EXPECT_NE(a->SearchForm(), b->SearchForm());
    TComponent *first = a->SearchForm();
    Search(a, anchor, -1, [&](TQlvSForm &) {});
    // The same pointer shows that closing hides the window and keeps it with its view, so its
    // handlers and state carry over to the next search.
    EXPECT_EQ(a->SearchForm(), first); // the next search of the same view reuses it
}

TEST_F(SearchFormsDbTest, DocumentsSideBySideGoThroughTheHandlerAndKeepTheWindowOpen)
{
    SearchModule->Docs->SingleDocument = false;
    TQlvDBDataViewProps *p = Props(SearchModule->Docs);
    // Makes the window without showing it, so that the handler can be set before the search opens.
    p->CreateSearch();
    auto *form = dynamic_cast<TQlvSForm *>(p->SearchForm());
    ASSERT_NE(form, nullptr);
    int64_t handed = -1, tipDoc = -1;
    TMultiFormsItem *item = nullptr;
    // Plays the part of the program that opens documents: it notes what it was given, adds an item
    // to the window's registry and returns true for handled.
    form->On_EDIT_MULTI = [&](TObject *Registry, int64_t &Code, int64_t TipDoc)
    {
        handed = Code;
        tipDoc = TipDoc;
        auto *obj = reinterpret_cast<TMultiFormsObj *>(Registry);
        item = new TMultiFormsItem(obj);
        obj->NewItem(item);
        return true;
    };
    // The handler's third argument comes from the module's tag, so 12 must arrive there as the
    // document type.
    SearchModule->SetTag(12);
    Search(p, anchor, 102,
           [&](TQlvSForm &f)
           {
               EXPECT_TRUE(f.Toolbar->Visible());
               EXPECT_FALSE(f.BAdaug->Visible());
               ASSERT_TRUE(f.BEdit1->Enabled());
               h.Click(f.BEdit1);
               EXPECT_EQ(handed, 102);
               EXPECT_EQ(tipDoc, 12);
               // with a document open the window does not close
               String shown;
               Answer(shown);
               // Asks whether the window may close without closing it. The open item is the reason
               // it refuses, with the message that was queued just above.
               EXPECT_FALSE(static_cast<TCustomForm &>(f).CloseQuery());
               EXPECT_EQ(shown, "Inchide documentele...");
               // the document's card closes: the window frees the item and the card
               bool cardGone = false;
               auto *card = new TWatchedCard(Application, cardGone);
               // Links the card to the registered item, so that the window can find the item from
               // the card named in the message.
               item->EditForm = card;
               // Posted and not sent: the card is freed only when the messages are handled, and
               // not inside this call.
               PostMessage(f.Handle(), WM_QLV_MULTIFORMCLOSED, WPARAM(card), 0);
               h.ProcessMessages();
               EXPECT_TRUE(cardGone);
               // With no item left the window may close again, which the click after this depends
               // on.
               EXPECT_EQ(f.MultiFormsObj->ItemsCount(), 0);
               h.Click(f.BClose1);
           });
}

TEST_F(SearchFormsDbTest, SpecialButtonsShowAndPutTheirMenuItemOnTopOnce)
{
    std::unique_ptr<TQlvSFormExt> f(CreateExtendedSearchForm("Special"));
    int clicks = 0;
    // The second call has the same arguments and must find the menu item it made before, not add
    // another.
    for (int i = 0; i < 2; ++i)
        f->MakeSpecialBtn(
            2, "Preturi speciale", [&](TObject *) { ++clicks; }, true, mkDosare2, 1);
    EXPECT_TRUE(f->BSpecial2->Visible());
    EXPECT_EQ(f->BSpecial2->Hint(), "Preturi speciale");
    EXPECT_FALSE(f->BSpecial1->Visible());
    TMenuItem *top = f->PopupMenu1->Items()->Items(0);
    // The item's name is the caption without its space, which is what lets a repeated call
    // recognise it.
    EXPECT_EQ(top->Name(), "Preturispeciale");
    EXPECT_NE(f->PopupMenu1->Items()->Items(1)->Name(), "Preturispeciale");
    top->Click();
    f->BSpecial2->Click();
    // One click through the menu and one through the button: both lead to the same handler.
    EXPECT_EQ(clicks, 2);
}

TEST_F(SearchFormsDbTest, OnATouchScreenTheKeyboardOpensWithTheWindowAndChooses)
{
    // A global switch; it is turned off again right after the search, before the checks, so that a
    // failed one cannot leave it on.
    TouchScreenMode = true;
    TQlvDBDataViewProps *p = Props(SearchModule->Docs);
    bool add = false, details = false, shown = false;
    TColor during = 0, before = 0;
    TQlvSForm *form = nullptr;
    // the pad opens over the window as it is activated, on the grid, which it highlights
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto *pad = dynamic_cast<TFrmDBAlphaKeys *>(&m);
            ASSERT_NE(pad, nullptr) << m.ClassName().toStdString();
            // The global pointer must be this very pad, already visible, while its callback runs.
            shown = FrmDBAlphaKeys == pad && pad->Visible();
            add = pad->CanAdd;
            details = pad->CanDetails;
            form = dynamic_cast<TQlvSForm *>(pad->ClientForm);
            if (form)
                during = form->Grid->Color();
            // Enter on the pad chooses the current record and so ends the search with mrOk; no key
            // is sent to the grid.
            h.Click(pad->BEnter);
        });
    // The window's own callback is queued after the pad's, because the pad opens while the window
    // is being activated and is answered first.
    const int r = Search(p, anchor, 102,
                         [&](TQlvSForm &f)
                         {
                             h.ProcessMessages();
                             // Read when the pad has gone, despite the name: this is the grid's
                             // own colour, to be compared with the one noted while typing.
                             before = f.Grid->Color();
                         });
    TouchScreenMode = false;
    EXPECT_EQ(r, mrOk);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(add);
    EXPECT_TRUE(details);
    ASSERT_NE(form, nullptr);
    EXPECT_NE(during, before); // highlighted while typing, its own colour back afterwards
    EXPECT_EQ(p->View()->FieldByName("CODDOC")->AsInteger(), 102);
}

TEST_F(SearchFormsDbTest, DocumentListsShowTheNavigatorAndTheWindowsArePictured)
{
    TQlvDBDataViewProps *ies = Props(SearchModule->Ies);
    QChar key(13);
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto *f = dynamic_cast<TQlvSFormExt *>(&m);
            ASSERT_NE(f, nullptr);
            h.ProcessMessages();
            EXPECT_EQ(f->FldZero, "CODIES");
            EXPECT_TRUE(f->BNav->Visible());
            const QImage img = h.Grab(f);
            EXPECT_FALSE(img.isNull());
            // The pictures are saved and not compared with a stored one; the test itself only asks
            // that they are not empty.
            h.SavePng(img, String(TARVOLIN_PICTURES) + "/search_form_ext.png");
            h.Click(f->BClose);
        });
    ies->ShowSearch(key, nullptr, 0, -1, 0);
    TQlvDBDataViewProps *p = Props(SearchModule->Docs);
    Search(p, anchor, 101,
           [&](TQlvSForm &f)
           {
               // Typed before the picture is taken, so that the search text is in the grid when it
               // is drawn.
               h.Type(f.Grid, "g10");
               const QImage img = h.Grab(&f);
               EXPECT_FALSE(img.isNull());
               h.SavePng(img, String(TARVOLIN_PICTURES) + "/search_form.png");
           });
}
} // namespace
