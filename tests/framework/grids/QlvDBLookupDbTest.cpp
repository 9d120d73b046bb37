// The lookup button over views of the sandbox: its texts, a choice written back with its events in order, a
// refused choice, the keys that start a search, Escape, codes above 32 bits and its pictures; the grid's lookup
// columns: cached texts, the server decoder, the cell button's search and its list.
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/grids/QlvSearchFormExt.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace
{
using platform::testing::Harness;

// Holds the two view descriptions, over npart and npers, that the lookups search. A test reaches
// them through LookupModule and may change their fields before it asks for a connection.
class TLookupModule : public TQlvDBModule
{
public:
    TLookupModule(TComponent *o, TConnection *c) : TQlvDBModule(o, c)
    {
        SetName("LookupModule");
        // the views are read only here; their description still wants an edit table
        Table = new TQlvDBMasterTable(this);
        Table->SetName("NomGen");
        Table->SetTableName("TMP_NOMGEN");
        Table->UpdateOptions().KeyFields = "CODNOM";
        // The code stays first in the select: Pick() locates by Fields(0), and the test of the
        // events reads Fields(0) to see which record the search opened on.
        Parts = View("ViewParts", "select codpart, den_part, regcom from <owner>.npart <where_filter> order by codpart",
                     {"CODPART", "DEN_PART", "REGCOM"});
        Pers = View("ViewPers", "select codpers, nume, prenume from <owner>.npers <where_filter> order by codpers",
                    {"CODPERS", "NUME", "PRENUME"});
    }
    // Reads the Table member, so the constructor has to create Table before its first call; both
    // views share that one table. The description is created with the module as its owner. Cols
    // gives the columns to show, in order, each 90 wide.
    TQlvDBDataViewInfo *View(const char *Name, const char *Sql, std::initializer_list<const char *> Cols)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Name);
        v->PermissionName = "VIEW_DOCGEN";
        v->ViewMode = vmQuery;
        v->SQL()->SetText(Sql);
        v->SetEditMode({eoView});
        v->SetTable(Table);
        v->Width = 500;
        v->Height = 300;
        for (const char *c : Cols)
        {
            TQlvDBViewColumnDef d;
            d.FieldName = c;
            d.Width = 90;
            v->Columns.push_back(d);
        }
        return v;
    }
    TQlvDBMasterTable *Table;
    TQlvDBDataViewInfo *Parts, *Pers;
    // Has the plain function signature that AllocModule takes as its factory, which is why it is
    // static and returns the base type.
    static TQlvDBModule *Make(TComponent *o, TConnection *c) { return new TLookupModule(o, c); }
};

// The fixture passes this pointer to AllocModule and ReleaseModule. TearDown() releases until it
// is null, so a test must not keep it, or a view description taken from it, beyond its own end.
TLookupModule *LookupModule = nullptr;

// Owns the record table, its data source and the lookups or grids a test creates, so deleting the
// form is enough to remove them all.
class TFrmRecord : public TQlvDBEditForm
{
public:
    explicit TFrmRecord(TComponent *AOwner) : TQlvDBEditForm(AOwner)
    {
        SetName("FrmRecord");
        SetBounds(40, 30, 500, 300);
    }
};

// Gives each test seeded tables, one record holding codes 9001 and 9021, and a shown form. A test
// builds a control with Lookup(), queues its answer with ExpectSearch(), and only then clicks or
// sends a key, because that call does not return until the search window has closed.
class LookupDbTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        MsgDlgUnattended = false;
        Qlv_AutoInfo = false;
        // Application files go to the temporary directory, which is removed with the fixture. The
        // slash is part of the value.
        Qlv_ApplicationDataPath = dir.path() + "/";
        QlvSearchFormsInstall();
        QlvDBLookupInstall();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        // The views built on the next line name a permission, so the rights of user 1 are loaded
        // first; TearDown() closes them only after the module has gone.
        GetDrepturiUser(1);
        TQlvDBModule::AllocModule(LookupModule, &TLookupModule::Make, conn);
        // 3000000000 is above 2147483647, the largest signed 32-bit number, so it shows up any
        // place that cuts a code. Its name begins like that of 9003, yet the two texts differ, so
        // a mix-up of the codes is seen.
        conn->ExecSQL("insert into npart (codpart, den_part) values (9001, 'Alfa SRL'), (9002, 'Beta SA'), "
                      "(3000000000, 'Gama Mare'), (9003, 'Gama')");
        // 9022 has an empty nume on purpose, for the case where the first of two displayed values
        // is missing.
        conn->ExecSQL("insert into npers (codpers, nume, prenume) values (9021, 'Pop', 'Ion'), (9022, '', 'Ana')");
        form = new TFrmRecord(nullptr);
        rec = new TMemTable(form);
        // Both codes are 64-bit fields, or 3000000000 could not be stored in the record.
        rec->FieldDefs().Add("CODPART", ftLargeint);
        rec->FieldDefs().Add("CODPERS", ftLargeint);
        rec->CreateDataSet();
        rec->Append();
        rec->FieldByName("CODPART")->SetAsLargeInt(9001);
        rec->FieldByName("CODPERS")->SetAsLargeInt(9021);
        rec->Post();
        recSource = new TDataSource(form);
        recSource->SetDataSet(rec);
        form->Show();
    }
    void TearDown() override
    {
        // The form goes first because its lookups and grids still point to the connections, which
        // conns owns.
        delete form;
        conns.clear(); // each gives its view and its use of the module back
        // SetUp() took one use of the module for itself besides those of the connections.
        // Releasing until the pointer is null makes the next test build a new module, so flags
        // such as DecodeFromServerObj do not leak from one test into another.
        while (LookupModule)
            TQlvDBModule::ReleaseModule(LookupModule);
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    // Takes one more use of the module for each connection. The pointer returned stays good when
    // conns grows, since the vector moves the unique_ptr and not the connection.
    TQlvDBDataConnection *Connection(TQlvDBDataViewInfo *Info)
    {
        TQlvDBModule::AllocModule(LookupModule, &TLookupModule::Make, conn);
        conns.emplace_back(std::make_unique<TQlvDBDataConnection>(nullptr));
        // The connection is added before the size is read, so the first asks for view 1 and the
        // second for view 2; two connections on the same description never ask for the same
        // number.
        conns.back()->SetDataSet(Info->GetView(int(conns.size())));
        return conns.back().get();
    }
    // The same name serves as key in the view and as field in the record, so Field must exist in
    // both. The lookup side is set before the record side; tests read Text() straight after this
    // returns and expect the record's code already decoded.
    TQlvDBLookup *Lookup(TQlvDBDataViewInfo *Info, const char *Field, const char *Display)
    {
        auto *l = new TQlvDBLookup(form);
        l->SetParent(form);
        l->SetBounds(20, 20, 260, 41);
        l->SetCaption("Partener");
        l->SetLookupSource(Connection(Info));
        l->SetLookupField(Field);
        l->SetLookupDisplay(Display);
        l->SetDataSource(recSource);
        l->SetDataField(Field);
        return l;
    }
    // The next search window: Answer runs while it is shown; a window left open is cancelled.
    void ExpectSearch(std::function<void(TQlvSForm &)> Answer)
    {
        // Answer is captured by value because the handler runs later, inside the click, when this
        // function has already returned.
        h.ExpectModal(
            [this, Answer](TCustomForm &m)
            {
                auto *f = dynamic_cast<TQlvSForm *>(&m);
                ASSERT_NE(f, nullptr) << m.ClassName().toStdString();
                // Lets the window finish its pending messages before the answer reads its grid or
                // sends keys to it.
                h.ProcessMessages();
                Answer(*f);
                // mrNone means the answer closed nothing, as with the empty answer in the key test
                // or a Pick() that found no row. Without a result here the window would stay open
                // and the click would not return.
                if (f->ModalResult() == mrNone)
                    f->SetModalResult(mrCancel);
            });
    }
    // Chooses as a user does: moves the grid's table to the record, then presses Enter in the
    // grid. If the code is not there, the assertion leaves only this function and ExpectSearch()
    // cancels the window.
    void Pick(TQlvSForm &f, int64_t Code)
    {
        TDataSet *ds = f.Grid->GetTable();
        ASSERT_TRUE(ds->Locate(ds->Fields(0)->FieldName(), Variant(static_cast<long long>(Code)), {}));
        h.Key(f.Grid, VK_RETURN);
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    TFrmRecord *form = nullptr;
    TMemTable *rec = nullptr;
    TDataSource *recSource = nullptr;
    Harness h;
    // Owns the connections; lookups and columns hold plain pointers to them, so this may be
    // emptied only after the form is deleted.
    std::vector<std::unique_ptr<TQlvDBDataConnection>> conns;
};

TEST_F(LookupDbTest, TextsOfCodesFoundMissingAndZero)
{
    // The display list is given in small letters and with stray spaces to show that it is trimmed
    // and put in capitals, while the semicolon stays as the divider between fields.
    TQlvDBLookup *l = Lookup(LookupModule->Pers, "CODPERS", "nume; prenume ");
    EXPECT_EQ(l->LookupDisplay(), "NUME; PRENUME");
    EXPECT_EQ(l->Text(), "Pop;Ion");
    // The separator # stands for a line break, character 13, and the other separators are put in
    // as written. Code 0 means no choice and gives a question mark, while a code with no row, such
    // as 12, gives a message that names it.
    struct Case
    {
        int64_t code;
        const char *separator;
        String text;
    } cases[] = {
        {9021, ";", "Pop;Ion"},
        {9021, "#", String("Pop") + QChar(13) + "Ion"},
        {9021, " / ", "Pop / Ion"},
        {9022, ";", "Ana"}, // an empty first value gives no leading separator
        {0, ";", "?"},
        {12, ";", "Cod inexistent: 12"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.code);
        // The first three cases set the code the lookup already has, 9021, so between them only
        // the new separator can alter the text.
        l->SetSeparator(c.separator);
        l->SetKeyValue(c.code);
        EXPECT_EQ(l->Text(), c.text);
    }
}

TEST_F(LookupDbTest, TheServerDecodesWhenTheViewAsksForIt)
{
    // Both settings belong to the view's description and are made before the lookup is built, so
    // its very first text, for 9001, already comes by this way.
    LookupModule->Parts->DecodeFromServerObj = true;
    LookupModule->Parts->InfoDecodeTable = "NPART";
    TQlvDBLookup *l = Lookup(LookupModule->Parts, "CODPART", "DEN_PART");
    EXPECT_EQ(l->Text(), "Alfa SRL");
    l->SetKeyValue(9002);
    EXPECT_EQ(l->Text(), "Beta SA");
    // without a decode table the text stays unknown
    LookupModule->Parts->InfoDecodeTable = "";
    // 9001 was decoded at the start of the test, yet it now gives a question mark: the table name
    // is looked at again for each decoding and the earlier answer is not reused.
    l->SetKeyValue(9001);
    EXPECT_EQ(l->Text(), "?");
}

TEST_F(LookupDbTest, AChoiceWritesTheCodeWithItsEventsInOrder)
{
    TQlvDBLookup *l = Lookup(LookupModule->Parts, "CODPART", "DEN_PART");
    std::vector<std::string> events;
    // The name is copied into the handler, as the parameter ends when note returns; the list is
    // taken by reference so that all handlers add to the same one.
    auto note = [&](const char *e) { return [&events, e](TObject *) { events.push_back(e); }; };
    l->OnClick = note("OnClick");
    l->OnPrepareView = [&](TObject *, QChar &, TQlvDBDataConnection *&) { events.push_back("OnPrepareView"); };
    l->OnValidate = [&](TObject *, bool &) { events.push_back("OnValidate"); };
    // the text is recomputed on every change of the record; what counts is when it becomes another
    String shown = l->Text();
    l->OnTextChange = [&](TObject *)
    {
        if (l->Text() != shown)
            events.push_back("OnTextChange");
        shown = l->Text();
    };
    l->OnChange = note("OnChange");
    // Set on the record's field, not on the lookup, to show where the write falls among the
    // lookup's own events: after OnChange and before OnComeback.
    rec->FieldByName("CODPART")->OnChange = [&](TField *) { events.push_back("FieldChanged"); };
    l->OnComeback = note("OnComeback");

    ExpectSearch(
        [&](TQlvSForm &f)
        {
            EXPECT_EQ(f.Grid->GetTable()->Fields(0)->AsLargeInt(), 9001); // opened on the current code
            Pick(f, 9002);
        });
    l->Click();
    EXPECT_EQ(events, (std::vector<std::string>{"OnClick", "OnPrepareView", "OnValidate", "OnTextChange", "OnChange",
                                                "FieldChanged", "OnComeback"}));
    EXPECT_EQ(l->KeyValue(), 9002);
    // OldCode keeps the code from before the click, so after 9001 is changed to 9002 a handler can
    // still compare the two.
    EXPECT_EQ(l->OldCode(), 9001);
    EXPECT_EQ(l->Text(), "Beta SA");
    EXPECT_EQ(rec->FieldByName("CODPART")->AsLargeInt(), 9002);

    // the same record again changes nothing but still comes back
    events.clear();
    ExpectSearch([&](TQlvSForm &f) { Pick(f, 9002); });
    l->Click();
    // Picking 9002 while 9002 is current stops before OnValidate, so a validation handler is not
    // asked about a choice that changes nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"OnClick", "OnPrepareView", "OnComeback"}));

    // a refusal leaves code, text and field as they were
    events.clear();
    l->OnValidate = [&](TObject *, bool &CanPost)
    {
        events.push_back("OnValidate");
        // Clearing CanPost is the refusal. OnComeback still follows, so code that waits for the
        // search to end runs in this case too.
        CanPost = false;
    };
    ExpectSearch([&](TQlvSForm &f) { Pick(f, 9003); });
    l->Click();
    EXPECT_EQ(events, (std::vector<std::string>{"OnClick", "OnPrepareView", "OnValidate", "OnComeback"}));
    EXPECT_EQ(l->KeyValue(), 9002);
    EXPECT_EQ(l->Text(), "Beta SA");
    EXPECT_EQ(rec->FieldByName("CODPART")->AsLargeInt(), 9002);
}

TEST_F(LookupDbTest, ASourceThatConnectsOnFirstUseGetsItsViewOnTheFirstClick)
{
    TQlvDBLookup *l = Lookup(LookupModule->Parts, "CODPART", "DEN_PART");
    // a source without its view, as a card's lookups are until they are used
    TDataSet *view = LookupModule->Parts->GetView(int(conns.size()) + 1);
    conns.emplace_back(std::make_unique<TQlvDBDataConnection>(nullptr));
    TQlvDBDataConnection *dc = conns.back().get();
    ASSERT_EQ(dc->DataSet(), nullptr);
    // Replaces the connected source that Lookup() had set with one that has no data set yet.
    l->SetLookupSource(dc);
    int connects = 0;
    // The handler has to attach the view before it returns, since the same click goes on to open
    // the search on it. The counter shows that the second click finds the view there and does not
    // ask again.
    dc->OnConnect = [&](TObject *) {
        ++connects;
        dc->SetDataSet(view);
    };
    ExpectSearch([&](TQlvSForm &f) { Pick(f, 9002); });
    l->Click();
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(rec->FieldByName("CODPART")->AsLargeInt(), 9002);
    // connected once: the next click goes straight to the search
    ExpectSearch([&](TQlvSForm &f) { Pick(f, 9003); });
    l->Click();
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(rec->FieldByName("CODPART")->AsLargeInt(), 9003);
}

TEST_F(LookupDbTest, ACodeAbove32BitsIsWrittenWhole)
{
    TQlvDBLookup *l = Lookup(LookupModule->Parts, "CODPART", "DEN_PART");
    ExpectSearch([&](TQlvSForm &f) { Pick(f, 3000000000LL); });
    l->Click();
    EXPECT_EQ(l->KeyValue(), 3000000000LL);
    EXPECT_EQ(rec->FieldByName("CODPART")->AsLargeInt(), 3000000000LL);
    EXPECT_EQ(l->Text(), "Gama Mare");
    // and found again by the text after the record moves on
    rec->Edit();
    // Going by way of 9003 makes the return to 3000000000 a real change of the field, so the text
    // must be worked out anew and not just left from the choice.
    rec->FieldByName("CODPART")->SetAsLargeInt(9003);
    rec->FieldByName("CODPART")->SetAsLargeInt(3000000000LL);
    EXPECT_EQ(l->Text(), "Gama Mare");
}

TEST_F(LookupDbTest, KeysThatStartASearchAndEscape)
{
    TQlvDBLookup *l = Lookup(LookupModule->Parts, "CODPART", "DEN_PART");
    std::vector<QChar> keys;
    // Key is the character that started the search; Enter arrives as character 13.
    l->OnPrepareView = [&](TObject *, QChar &Key, TQlvDBDataConnection *&) { keys.push_back(Key); };
    struct Case
    {
        // Shift makes no difference to the start of a search, while Ctrl+A and F5 open none. For
        // those two no answer is queued and OnPrepareView must stay silent.
        std::uint16_t key;
        TShiftState shift;
        int searches;
        QChar first;
    } cases[] = {
        {'A', {}, 1, QChar('A')},        {'A', {ssShift}, 1, QChar('A')}, {'A', {ssCtrl}, 0, QChar()},
        {VK_RETURN, {}, 1, QChar(13)},   {'1', {ssShift}, 1, QChar('1')},
        {VK_F5, {}, 0, QChar()},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.key);
        keys.clear();
        if (c.searches)
            ExpectSearch([](TQlvSForm &) {});
        h.Key(l, c.key, c.shift);
        // Stops the test when no key was noted, because keys[0] is read next.
        ASSERT_EQ(int(keys.size()), c.searches);
        if (c.searches)
        {
            EXPECT_EQ(keys[0], c.first);
        }
    }
    // Escape while the record is edited brings the stored code back and does not close the form
    rec->Edit();
    // Puts 9003 in the lookup while the searches above were all cancelled, so the code that Escape
    // brings back is still the 9001 stored by SetUp().
    l->SetKeyValue(9003);
    EXPECT_EQ(l->Text(), "Gama");
    h.Key(l, VK_ESCAPE);
    EXPECT_EQ(l->KeyValue(), 9001);
    EXPECT_EQ(l->Text(), "Alfa SRL");
    EXPECT_TRUE(form->Visible());
}

TEST_F(LookupDbTest, AnInactiveViewOpensNoSearch)
{
    TQlvDBLookup *l = Lookup(LookupModule->Parts, "CODPART", "DEN_PART");
    bool prepared = false;
    l->OnPrepareView = [&](TObject *, QChar &, TQlvDBDataConnection *&) { prepared = true; };
    // With its view closed, the click must end before OnPrepareView; no search answer is queued,
    // as no window is expected.
    l->LookupSource()->DataSet()->Close();
    l->Click();
    EXPECT_FALSE(prepared);
    EXPECT_EQ(l->OldCode(), 9001);
}

TEST_F(LookupDbTest, PublishedKeyValueAndDesignerKind)
{
    TQlvDBLookup *l = Lookup(LookupModule->Parts, "CODPART", "DEN_PART");
    EXPECT_EQ(l->GetPropValue("KeyValue").AsInt64(), 9001);
    EXPECT_TRUE(QlvIsClass(l, "TQlvDBLookup"));
    // Kind 3 creates a lookup. Its height of 41 comes from the creation itself here, as this
    // control does not pass through Lookup() and its SetBounds.
    TControl *made = form->NewDesignKind(3, form);
    EXPECT_NE(dynamic_cast<TQlvDBLookup *>(made), nullptr);
    EXPECT_EQ(made->Height(), 41);
}

#ifdef TARVOLIN_PICTURES
// Built only when TARVOLIN_PICTURES is defined; its value is also the folder the pictures are
// written to.
TEST_F(LookupDbTest, PicturesOfTheFullAndSlimLayouts)
{
    TQlvDBLookup *full = Lookup(LookupModule->Parts, "CODPART", "DEN_PART");
    TQlvDBLookup *slim = Lookup(LookupModule->Pers, "CODPERS", "NUME;PRENUME");
    // Lookup() puts both controls at top 20 with height 41, so the first reaches down to 61; at 80
    // the second no longer lies over it.
    slim->SetTop(80);
    slim->SetLookupShowOptions({lsoShowCaption, lsoShowText, lsoTextRight});
    slim->SetTextToRightWidth(120);
    slim->SetCaption("Persoana");
    h.ProcessMessages();
    // The cast settles the pair's type as TControl pointer and name, which lets the second entry
    // be written in bare braces.
    for (auto [l, name] : {std::pair{static_cast<TControl *>(full), "lookup_full"}, {slim, "lookup_slim"}})
    {
        const QImage img = h.Grab(l);
        ASSERT_FALSE(img.isNull());
        img.save(QString(TARVOLIN_PICTURES) + "/" + name + ".png");
    }
}
#endif

// Repeats the lookup checks for a grid column: the same record is shown in a grid with one CODPART
// column that has only a lookup button.
class LookupColumnDbTest : public LookupDbTest
{
protected:
    // Style decides where a choice is made: lcsView opens the search window over a view, lcsDialog
    // a list filled from the source. The grid gets its data source last, when the column is fully
    // described, and is kept in the member so that a test can delete it early.
    TQlvDBColumn *Column(TDataSource *Source, TQlvDBLookupColumnStyle Style)
    {
        grid = new TQlvDBGrid(form);
        grid->SetParent(form);
        grid->SetBounds(0, 100, 400, 150);
        auto *c = static_cast<TQlvDBColumn *>(grid->Columns()->Add());
        c->SetFieldName("CODPART");
        c->SetWidth(150);
        c->SetQlvButtonStyle(cbsLookupOnly);
        c->LookupStyle = Style;
        c->SetLookupSource(Source);
        c->SetLookupField("CODPART");
        c->SetLookupDisplay("DEN_PART");
        grid->SetDataSource(recSource);
        return c;
    }
    TQlvDBGrid *grid = nullptr;
};

TEST_F(LookupColumnDbTest, FoundCodesAreCachedOnceMissingOnesAskedAgain)
{
    TQlvDBColumn *c = Column(Connection(LookupModule->Parts), lcsView);
    ASSERT_TRUE(c->IsLookupBtn());
    TField *f = rec->FieldByName("CODPART");
    EXPECT_EQ(c->GetCachedText(), "Alfa SRL");
    ASSERT_EQ(c->FLookupCache.size(), 1u);
    // answered from the cache even after the view's record changed
    conn->ExecSQL("update npart set den_part = 'Alfa Nou' where codpart = 9001");
    // The refresh brings the new name into the view, so the old text returned next can only come
    // from the cache. Whoever changes a name has to call ClearLookupCache() to have it shown.
    c->LookupSource()->DataSet()->Refresh();
    EXPECT_EQ(c->GetCachedText(), "Alfa SRL");
    c->ClearLookupCache();
    EXPECT_EQ(c->GetCachedText(), "Alfa Nou");

    rec->Edit();
    f->SetAsLargeInt(7);
    // Asked twice, with the cache size checked after: the text for a missing code is not stored,
    // so a row added later can be found without clearing the cache.
    EXPECT_EQ(c->GetCachedText(), "Cod inexistent: 7");
    EXPECT_EQ(c->GetCachedText(), "Cod inexistent: 7");
    EXPECT_EQ(c->FLookupCache.size(), 1u); // not kept
    // a code above 32 bits is not taken for another code's entry
    f->SetAsLargeInt(3000000000LL);
    EXPECT_EQ(c->GetCachedText(), "Gama Mare");
    // 3000000000 - 4294967296 = -1294967296, so the two codes have the same low 32 bits. A cache
    // keyed on those alone would answer with Gama Mare here.
    f->SetAsLargeInt(-1294967296LL); // 3000000000 cut to 32 bits
    EXPECT_NE(c->GetCachedText(), "Gama Mare");
    // two fields on two lines
    c->Separator = "#";
    c->SetLookupDisplay("DEN_PART;CODPART");
    EXPECT_EQ(c->GetLookupText(9002), String("Beta SA") + QChar(13) + "9002");
}

TEST_F(LookupColumnDbTest, TheServerDecodesWhenTheViewAsksForIt)
{
    LookupModule->Parts->DecodeFromServerObj = true;
    LookupModule->Parts->InfoDecodeTable = "NPART";
    TQlvDBColumn *c = Column(Connection(LookupModule->Parts), lcsView);
    EXPECT_EQ(c->GetCachedText(), "Alfa SRL");
    EXPECT_EQ(c->GetLookupText(9003), "Gama");
    // 9003 gave Gama a moment ago and gives a question mark now, so GetLookupText() did not answer
    // from an earlier result.
    LookupModule->Parts->InfoDecodeTable = "";
    EXPECT_EQ(c->GetLookupText(9003), "?");
}

TEST_F(LookupColumnDbTest, TheButtonFiltersOnAMissingCodeThenWritesTheChoice)
{
    LookupModule->Parts->SQLFiltered = true;
    TQlvDBDataConnection *dc = Connection(LookupModule->Parts);
    TQlvDBColumn *c = Column(dc, lcsView);
    rec->Edit();
    // No row has code 9099. The record and the column are both given it, so that the button starts
    // from a code the view cannot find.
    rec->FieldByName("CODPART")->SetAsLargeInt(9099);
    c->SetKeyValue(9099);
    ExpectSearch(
        [&](TQlvSForm &f)
        {
            EXPECT_EQ(dc->Props()->SQLFilterText().toUpper(), "CODPART=9099");
            // The search opens filtered on CODPART=9099 and so has no rows; the filter must be
            // emptied and the table read again before Pick() can locate 9002.
            dc->Props()->SetSQLFilterText("");
            f.Grid->GetTable()->Refresh();
            Pick(f, 9002);
        });
    c->Edit();
    EXPECT_EQ(rec->FieldByName("CODPART")->AsLargeInt(), 9002);
    EXPECT_EQ(c->KeyValue(), 9002);
}

TEST_F(LookupColumnDbTest, ADialogLookupPicksFromTheListAndWritesTheCode)
{
    // Declared before src so that it is destroyed after it, as src points to this table.
    TMemTable parts;
    parts.FieldDefs().Add("CODPART", ftLargeint);
    parts.FieldDefs().Add("DEN_PART", ftString, 40);
    parts.CreateDataSet();
    // Zeta is added first so that the stored order differs from the sorted one: row 1 of the list
    // is Zeta, 3000000000, only if the list was sorted, and would be 9001 otherwise.
    for (auto [code, name] : {std::pair<long long, const char *>{3000000000LL, "Zeta"}, {9001, "Alfa SRL"}})
    {
        parts.Append();
        parts.FieldByName("CODPART")->SetAsLargeInt(code);
        parts.FieldByName("DEN_PART")->SetAsString(name);
        parts.Post();
    }
    TDataSource src(nullptr);
    src.SetDataSet(&parts);
    TQlvDBColumn *c = Column(&src, lcsDialog);
    EXPECT_EQ(c->GetCachedText(), "Alfa SRL");
    // This style leaves the cache empty even after a text was found.
    EXPECT_TRUE(c->FLookupCache.empty());
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            // The cast to a reference throws if another kind of window opens, so the test cannot
            // go on with the wrong one.
            auto &f = dynamic_cast<TQlvListDialogFrm &>(m);
            EXPECT_EQ(f.Dlg->Count(), 2);
            f.Grid->SetRow(1); // sorted: Alfa SRL, Zeta
            h.Key(f.Grid, VK_RETURN);
        });
    c->Edit();
    EXPECT_EQ(rec->FieldByName("CODPART")->AsLargeInt(), 3000000000LL);
    EXPECT_EQ(c->GetCachedText(), "Zeta");
    // Left to the form, the grid would be deleted in TearDown(), when src and parts, locals of
    // this test, no longer exist.
    delete grid; // the list dialog goes with the grid, before its source
}

} // namespace
