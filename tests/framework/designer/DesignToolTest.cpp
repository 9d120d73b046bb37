// The design tool applying and recording one control at a time, and the controls it adds.
#include "framework/designer/DesignCnst.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Forms.h"

// Drives TDesignTool directly, with no design form open. When applying, a saved row is read from a
// source table, the properties in its mask go to the control, and the values they replace go to a
// destination table; when recording, the control's present state is written to the destination.
// The last constructor argument is true for applying a saved design and false for recording. Other
// tests cover what the tool creates: names, containers, tab sheets, grid columns and bound edits.
FORMS_TEST_ENVIRONMENT;

namespace
{
// A small form with two levels: the label and the edit sit in the panel, the button directly on
// the form. Its sizes serve as the original values that the tests expect to find recorded.
class TFrmTool : public TQlvDBEditForm
{
public:
    explicit TFrmTool(TComponent* AOwner) : TQlvDBEditForm(AOwner)
    {
        SetName("FrmTool");
        SetBounds(0, 0, 500, 400);
        Pnl = new TQlvPaintedPanel(this);
        Pnl->SetName("Pnl");
        Pnl->SetParent(this);
        Pnl->SetBounds(0, 40, 400, 100);
        Lbl = new TQlvActiveLabel(this);
        Lbl->SetName("Lbl");
        Lbl->SetParent(Pnl);
        Lbl->SetCaption("Cod");
        Lbl->SetBounds(5, 5, 60, 17);
        Ed = new TQlvActiveEdit(this);
        Ed->SetName("Ed");
        Ed->SetParent(Pnl);
        Ed->SetBounds(70, 5, 100, 21);
        Btn = new TQlvButton(this);
        Btn->SetName("Btn");
        Btn->SetParent(this);
        Btn->SetBounds(10, 200, 80, 25);
    }
    TQlvPaintedPanel* Pnl;
    TQlvActiveLabel* Lbl;
    TQlvActiveEdit* Ed;
    TQlvButton* Btn;
};

// MakeTblDesign allocates the table and returns it through its argument; the smart pointer then
// takes it over. Using the form's own maker keeps the test tables in the same layout as real ones.
std::unique_ptr<TMemTable> NewDesign()
{
    TMemTable* t = nullptr;
    TQlvDBEditForm::MakeTblDesign(t);
    return std::unique_ptr<TMemTable>(t);
}

// A saved row of every property with a value, carrying the mask.
void SavedRow(TMemTable& t, int Custom, int Tip, const String& Name, int Mask)
{
    t.Append();
    t.FieldByName("Custom")->SetAsInteger(Custom);
    t.FieldByName("Tip")->SetAsInteger(Tip);
    t.FieldByName("Tree")->SetAsString("0.01");
    t.FieldByName("Name")->SetAsString(Name);
    // The mask decides which of the values below count. The row is filled regardless, so a
    // property applied without its bit would show up as a wrong value.
    t.FieldByName("NULL")->SetAsInteger(Mask);
    t.FieldByName("Caption")->SetAsString("Saved");
    t.FieldByName("CaptionVisible")->SetAsBoolean(false);
    t.FieldByName("Kind")->SetAsInteger(int(mkOK));
    t.FieldByName("Color")->SetAsInteger(0x112233);
    t.FieldByName("ParentColor")->SetAsBoolean(false);
    t.FieldByName("Visible")->SetAsBoolean(true);
    t.FieldByName("Align")->SetAsInteger(0);
    // The position and size differ from those of TFrmTool's controls, so an applied value cannot
    // be mistaken for an untouched one.
    t.FieldByName("Left")->SetAsInteger(77);
    t.FieldByName("Top")->SetAsInteger(33);
    t.FieldByName("Width")->SetAsInteger(150);
    t.FieldByName("Height")->SetAsInteger(40);
    t.FieldByName("TranslateValue")->SetAsBoolean(true);
    t.FieldByName("Items")->SetAsString("X@Y");
    t.Post();
}

int Mask(std::initializer_list<int> js)
{
    int m = 0;
    for (int j : js)
        m |= DesignBit(j);
    return m;
}

struct DesignToolTest : ::testing::Test
{
    void SetUp() override
    {
        f = new TFrmTool(nullptr);
        src = NewDesign();
        dest = NewDesign();
    }
    // The first test deletes the form early and sets the pointer to null, which delete accepts.
    void TearDown() override { delete f; }
    // The destination row of Name.
    TMemTable& DestRow(const String& Name)
    {
        // Leaves the table standing on the row it finds and returns that same table. References
        // from two calls are one object, so the values of one row must be checked before the next
        // is asked for.
        for (dest->First(); !dest->Eof(); dest->Next())
            if (dest->FieldByName("Name")->AsString() == Name)
                break;
        // A missing row is reported but does not stop the test; the table is then returned
        // standing at its end.
        EXPECT_FALSE(dest->Eof()) << Name.toStdString();
        return *dest;
    }
    TFrmTool* f = nullptr;
    std::unique_ptr<TMemTable> src, dest;
    TQlvDesignTable controls;
};
} // namespace

TEST_F(DesignToolTest, ApplyingMarksExactlyTheAppliedPropertiesAndKeepsTheOriginalValues)
{
    struct Case
    {
        const char* what;
        int tip;
        const char* name;
        int saved;   // mask of the saved row
        // What remains of the saved mask once properties the control does not have are dropped:
        // the label is saved with 7, 17 and 21 and gets 7 and 17.
        int applied; // bits the destination gets
    };
    const Case cases[] = {
        // the label's data source is not one of its properties
        {"label", isTQlvActiveLabel, "Lbl", Mask({7, 17, 21}), Mask({7, 17})},
        // an edit has no caption
        {"edit", isTQlvActiveEdit, "Ed", Mask({7, 12, 19}), Mask({12, 19})},
        // ParentColor of a plain button is offered but has no handler; Centered is not the button's
        {"button", isTQlvButton, "Btn", Mask({8, 9, 14}), Mask({8})},
        {"nothing saved", isTQlvActiveEdit, "Ed", 0, 0},
    };
    delete f; // each case on a fresh card
    f = nullptr;
    for (const Case& c : cases)
    {
        TFrmTool form(nullptr);
        auto s = NewDesign();
        // The fixture's member is replaced, not a local one, because DestRow searches the member.
        dest = NewDesign();
        TQlvDesignTable reg;
        auto* ctl = dynamic_cast<TControl*>(form.FindComponent(c.name));
        ASSERT_NE(ctl, nullptr);
        // The present values are read before the tool runs; afterwards they can be found only in
        // the destination row.
        const String caption = ctl->Caption();
        const int left = ctl->Left(), width = ctl->Width();
        const TColor color = ctl->Color();
        SavedRow(*s, 0, c.tip, c.name, c.saved);
        s->First();
        TDesignTool tool(&form, &reg, s.get(), dest.get(), true);
        tool.InitControl(c.tip, ctl);
        TMemTable& d = DestRow(c.name);
        // The destination mask must name exactly the properties that were changed, so that the
        // original design can tell replaced values from untouched ones.
        EXPECT_EQ(d.FieldByName("NULL")->AsInteger(), c.applied) << c.what;
        EXPECT_EQ(d.FieldByName("Tip")->AsInteger(), c.tip) << c.what;
        // what the control had before is what the original design keeps
        if (c.applied & DesignBit(isFCaption))
        {
            EXPECT_EQ(ctl->Caption(), "Saved") << c.what;
            EXPECT_EQ(d.FieldByName("Caption")->AsString(), caption) << c.what;
        }
        if (c.applied & DesignBit(isFLeft))
        {
            EXPECT_EQ(ctl->Left(), 77) << c.what;
            EXPECT_EQ(d.FieldByName("Left")->AsInteger(), left) << c.what;
        }
        if (c.applied & DesignBit(isFWidth))
        {
            EXPECT_EQ(ctl->Width(), 150) << c.what;
            EXPECT_EQ(d.FieldByName("Width")->AsInteger(), width) << c.what;
        }
        // With an empty mask the control must keep its look, even though the saved row has a
        // different colour and width.
        if (c.applied == 0)
        {
            EXPECT_EQ(ctl->Color(), color) << c.what;
            EXPECT_EQ(ctl->Width(), width) << c.what;
        }
        // The control is registered whatever its mask, so this holds for the case with nothing
        // saved as well.
        ASSERT_EQ(reg.RecordCount(), 1) << c.what;
        // The register keeps the control's address as an integer, hence the cast for the
        // comparison.
        EXPECT_EQ(reg.rows[0].Control, reinterpret_cast<intptr_t>(ctl)) << c.what;
        EXPECT_EQ(reg.rows[0].Visible, 1) << c.what;
    }
}

TEST_F(DesignToolTest, RecordingWritesTheTreeAndTheMaskOfOriginalAndAddedControls)
{
    f->Ed->SetHelpKeyword("New"); // a control that an earlier design added
    // Recording needs neither a register nor a source table, so both are passed as null.
    TDesignTool tool(f, nullptr, nullptr, dest.get(), false);
    // The caller sets the tree position before each control, and the tool writes it into the row
    // unchanged: 0.00 for the panel and 0.00.01 for the edit inside it.
    tool.ParentTree = "0";
    tool.InitTQlvForm(f);
    tool.ParentTree = "0.00";
    tool.InitControl(isTQlvPaintedPanel, f->Pnl);
    tool.ParentTree = "0.00.01";
    tool.InitControl(isTQlvActiveEdit, f->Ed);

    TMemTable& form = DestRow("FrmTool");
    // A zero mask on an original control does not mean an empty row: the width of 500 is recorded
    // all the same.
    EXPECT_EQ(form.FieldByName("NULL")->AsInteger(), 0);
    EXPECT_EQ(form.FieldByName("Width")->AsInteger(), 500);
    // The form is the root of the tree, so it has no parent name; the panel directly below it
    // names FrmTool.
    EXPECT_TRUE(form.FieldByName("ParentName")->AsString().isEmpty());
    TMemTable& pnl = DestRow("Pnl");
    EXPECT_EQ(pnl.FieldByName("Custom")->AsInteger(), 0);
    EXPECT_EQ(pnl.FieldByName("NULL")->AsInteger(), 0);
    EXPECT_EQ(pnl.FieldByName("Tree")->AsString(), "0.00");
    EXPECT_EQ(pnl.FieldByName("ParentName")->AsString(), "FrmTool");
    TMemTable& ed = DestRow("Ed");
    EXPECT_EQ(ed.FieldByName("Custom")->AsInteger(), 1);
    // The mark set at the start turns the edit into an added control, which gives Custom 1 and the
    // full mask, where the untouched panel has 0 for both.
    EXPECT_EQ(ed.FieldByName("NULL")->AsInteger(), DesignAllProps);
    EXPECT_EQ(ed.FieldByName("Tree")->AsString(), "0.00.01");
    EXPECT_EQ(ed.FieldByName("Left")->AsInteger(), 70);
}

TEST_F(DesignToolTest, ItemsTravelAsOneLineWithAtSigns)
{
    auto* rg = new TQlvRadioGroup(f);
    rg->SetName("Rg");
    rg->SetParent(f);
    TStringList two;
    two.Add("A");
    two.Add("B");
    rg->SetItems(&two);
    {
        // A tool without a source reads the two lines from the group and joins them with the sign
        // between them.
        TDesignTool rec(f, nullptr, nullptr, dest.get(), false);
        rec.InitControl(isTQlvRadioGroup, rg);
        EXPECT_EQ(DestRow("Rg").FieldByName("Items")->AsString(), "A@B");
    }
    struct Case { const char* saved; std::vector<String> lines; };
    const Case cases[] = {{"A@B", {"A", "B"}}, {"Plata@cash@card", {"Plata", "cash", "card"}}};
    for (const Case& c : cases)
    {
        auto s = NewDesign();
        auto d = NewDesign();
        // Just the one bit for the items is set, so the caption, colour and position in the row
        // have no effect on the group.
        SavedRow(*s, 0, isTQlvRadioGroup, "Rg", Mask({27}));
        // SavedRow has already posted X@Y, so the row is opened again to put in the line for this
        // case.
        s->Edit();
        s->FieldByName("Items")->SetAsString(c.saved);
        s->Post();
        TDesignTool ap(f, &controls, s.get(), d.get(), true);
        ap.InitControl(isTQlvRadioGroup, rg);
        // The same group is used for both cases, so a count of 3 after the second shows that the
        // lines replace the former ones and are not added to them. The count is asserted because
        // the loop below indexes by it.
        ASSERT_EQ(rg->Items()->Count(), int(c.lines.size())) << c.saved;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(rg->Items()->Strings(int(i)), c.lines[i]) << c.saved;
    }
}

TEST_F(DesignToolTest, UniqueNameAndTheContainerOfAnAddedControl)
{
    // Three neighbours for the name search: a low number, a higher one in lower case, and an
    // ending that is not a number.
    for (const char* n : {"Quelvar_Edit1", "quelvar_edit7", "Quelvar_EditX"})
    {
        auto* e = new TQlvActiveEdit(f);
        e->SetName(n);
    }
    TDesignTool tool(f, nullptr, nullptr, nullptr, false);
    // The result is the highest number in use plus one, 7 + 1 = 8, not the first gap at 2. Case is
    // ignored and the ending X does not count.
    EXPECT_EQ(tool.UniqueName("Quelvar_Edit"), "Quelvar_Edit8");
    EXPECT_EQ(tool.UniqueName("Quelvar_Memo"), "Quelvar_Memo1");

    auto* nav = new TQlvPaintedPanel(f);
    nav->SetName("NavStandIn");
    nav->SetParent(f->Pnl);
    // The tag decides here, not the class: this is a plain panel, but tagged as a navigator it is
    // not taken as a container, and its parent is returned.
    nav->SetTag(isTQlvDBDefNavigatorToolbar);
    auto* tab = new TQlvTabCtrl32(f);
    tab->SetName("Tab");
    tab->SetParent(f);
    auto* page = new TQlvTabSheet(f);
    page->SetName("Page");
    page->SetPageControl(tab);
    // A page control cannot hold an added control itself, so the active page stands in for it; the
    // case below relies on this page being active.
    tab->SetActivePage(page);
    struct Case { const char* at; TControl* x; TWinControl* parent; };
    const Case cases[] = {
        {"label", f->Lbl, f->Pnl},     {"panel", f->Pnl, f->Pnl}, {"navigator (kind 23)", nav, f->Pnl},
        {"page control", tab, page},   {"page", page, page},      {"form", f, f},
    };
    // Containers give themselves, and other controls give the container they sit in.
    for (const Case& c : cases)
        EXPECT_EQ(tool.GetParentCtrl(c.x), c.parent) << c.at;

    // an added control takes the prefix, the place 10, 10, the mark "New" and the kind
    std::vector<TControl*> added;
    // The callback is how the tool reports a new control to its user; the last check expects
    // exactly one call, with the control that NewKind returned.
    tool.DesignFrmAddNewControl = [&](TControl* c) { added.push_back(c); };
    // The label is no container, so the new edit lands in the label's panel. The number 8 comes up
    // again because UniqueName reserves nothing.
    TControl* e = tool.NewKind(isTQlvActiveEdit, f->Lbl);
    EXPECT_EQ(e->Name(), "Quelvar_Edit8");
    EXPECT_EQ(e->Parent(), f->Pnl);
    EXPECT_EQ(e->HelpKeyword(), "New");
    EXPECT_EQ(int(e->Tag()), isTQlvActiveEdit);
    EXPECT_EQ(e->Left(), 10);
    EXPECT_EQ(e->Width(), 100);
    EXPECT_EQ(added, std::vector<TControl*>{e});
}

TEST_F(DesignToolTest, ANewTabSheetFollowsTheShownTabs)
{
    auto* tab = new TQlvTabCtrl32(f);
    tab->SetName("Tab");
    tab->SetParent(f);
    TQlvTabSheet* p[3];
    for (int i = 0; i < 3; ++i)
    {
        p[i] = new TQlvTabSheet(f);
        p[i]->SetName("P" + IntToStr(i));
        p[i]->SetPageControl(tab);
    }
    // Hides the middle page, so the last shown tab is no longer at the same place as the number of
    // shown tabs would suggest.
    p[1]->SetTabVisible(false);
    TDesignTool tool(f, nullptr, nullptr, nullptr, false);
    auto* s = dynamic_cast<TQlvTabSheet*>(tool.NewTQlvTabSheet(tab));
    ASSERT_NE(s, nullptr);
    // The order becomes P0, P2, the new sheet, P1. The new sheet is at 2, right behind the two
    // shown tabs, and the hidden page moves from 1 to 3.
    EXPECT_EQ(s->PageIndex(), 2);
    EXPECT_EQ(p[1]->PageIndex(), 3) << "the hidden page goes to the end";
    EXPECT_EQ(tab->ActivePage(), s);
    EXPECT_EQ(s->Name(), "Quelvar_TabSheet1");
    EXPECT_EQ(s->Caption(), s->Name());
    EXPECT_EQ(int(s->Tag()), isTQlvTabSheet);
}

TEST_F(DesignToolTest, AddedGridColumnsSkipTheKeysAndFormatByType)
{
    TMemTable data;
    // ID and COD are integers just like CANT, so it is not their type that keeps them out of the
    // grid.
    data.FieldDefs().Add("ID", ftInteger);
    data.FieldDefs().Add("COD", ftInteger);
    data.FieldDefs().Add("CANT", ftInteger);
    data.FieldDefs().Add("PRET", ftFloat);
    data.FieldDefs().Add("DATA", ftDate);
    data.FieldDefs().Add("DEN", ftString, 20);
    data.CreateDataSet();
    auto* ds = new TQlvDBDataSource(f);
    ds->SetDataSet(&data);
    auto* g = new TQlvDBGrid(f);
    g->SetName("Quelvar_DBGrid1");
    g->SetParent(f);
    g->SetDataSource(ds);
    TDesignTool tool(f, nullptr, nullptr, nullptr, true);
    tool.CreateGridColums(static_cast<TControl*>(g));
    std::vector<String> names;
    for (int i = 0; i < g->Columns()->Count(); ++i)
        names.push_back(g->Column(i)->FieldName());
    // The four data columns keep the order of the fields between a numbering column in front and a
    // selection column at the end. That gives the positions used below: PRET is 2, DATA is 3 and
    // the selector is 5.
    EXPECT_EQ(names, (std::vector<String>{"Autonumbering", "CANT", "PRET", "DATA", "DEN", "Selectie"}));
    EXPECT_EQ(data.FieldByName("CANT")->DisplayFormat(), "###0");
    // Groups thousands and shows up to three decimals, dropping trailing zeros: 1234.5 appears as
    // 1,234.5 with those separators.
    EXPECT_EQ(data.FieldByName("PRET")->DisplayFormat(), "#,##0.###");
    EXPECT_EQ(data.FieldByName("DATA")->EditMask(), "99.99.9999");
    // A key field that is left out of the grid also keeps its format untouched.
    EXPECT_TRUE(data.FieldByName("ID")->DisplayFormat().isEmpty());
    EXPECT_EQ(g->Column(2)->DataType, 1);
    EXPECT_EQ(g->Column(3)->DataType, 2);
    EXPECT_TRUE(g->Column(5)->IsSelector());
    EXPECT_EQ(g->SeparatorColumn(), 5);
    EXPECT_FALSE(g->ReadOnly());
}

TEST_F(DesignToolTest, AnAddedDataEditIsFormattedAndACalculatedFieldIsReadOnly)
{
    TQlvDBMasterTable tbl(nullptr);
    // The part after TMP_ is the key into the configuration table, so this table is looked up
    // there as DOCS_12.
    tbl.SetTableName("FIRMA.TMP_DOCS_12");
    for (const char* n : {"NRDOC", "VAL_X", "DATA_X"})
    {
        TField* fld = String(n) == "DATA_X" ? static_cast<TField*>(new TDateField(&tbl))
                                            : static_cast<TField*>(new TIntegerField(&tbl));
        fld->SetFieldName(n);
        fld->SetDataSet(&tbl);
    }
    auto* ds = new TQlvDBDataSource(f);
    ds->SetName("DsMain");
    ds->SetDataSet(&tbl);
    // The saved row gives the source by name, and this list is where the tool can find it.
    f->DSDesignList.push_back(ds);
    TMemTable cfg;
    cfg.FieldDefs().Add("TableName", ftString, 40);
    cfg.FieldDefs().Add("FieldName", ftString, 40);
    cfg.FieldDefs().Add("Used", ftInteger);
    cfg.FieldDefs().Add("IsCalc", ftInteger);
    cfg.CreateDataSet();
    cfg.Append();
    cfg.FieldByName("TableName")->SetAsString("DOCS_12");
    cfg.FieldByName("FieldName")->SetAsString("VAL_X");
    // Starts at 0 so that the test can see the tool set it; IsCalc is what makes the bound edit
    // read-only.
    cfg.FieldByName("Used")->SetAsInteger(0);
    cfg.FieldByName("IsCalc")->SetAsInteger(1);
    cfg.Post();
    // The hook hands out a local table, so it is reset at the end of the test, before the table is
    // destroyed.
    QlvDBTablesHooks().Get_Design_CFGTable = [&](bool) -> TDataSet* { return &cfg; };

    struct Case { const char* field; bool readOnly; const char* format; const char* mask; };
    const Case cases[] = {{"NRDOC", false, "###0", ""}, {"VAL_X", true, "###0", ""}, {"DATA_X", false, "", "99.99.9999"}};
    for (const Case& c : cases)
    {
        auto s = NewDesign();
        auto d = NewDesign();
        SavedRow(*s, 1, isTQlvDBActiveEdit, "Quelvar_DBEdit1", DesignAllProps);
        s->Edit();
        // Written in lower case on purpose: the source is called DsMain, so the name must be
        // matched without regard to case.
        s->FieldByName("DataSource")->SetAsString("dsmain");
        s->FieldByName("DataField")->SetAsString(c.field);
        s->Post();
        TDesignTool tool(f, &controls, s.get(), d.get(), true);
        // Two steps are needed: NewControl creates the edit, and InitControl then applies the
        // saved row, with its binding, to it.
        auto* e = static_cast<TQlvDBActiveEdit*>(tool.NewControl(isTQlvDBActiveEdit, f));
        ASSERT_NE(e, nullptr);
        tool.InitControl(isTQlvDBActiveEdit, e);
        EXPECT_EQ(e->DataSource(), ds) << c.field;
        EXPECT_EQ(e->DataField(), c.field);
        // Only VAL_X has a configuration row with IsCalc set; the two fields without a row stay
        // editable.
        EXPECT_EQ(e->ReadOnly(), c.readOnly) << c.field;
        EXPECT_EQ(tbl.FieldByName(c.field)->DisplayFormat(), c.format) << c.field;
        EXPECT_EQ(tbl.FieldByName(c.field)->EditMask(), c.mask) << c.field;
        // Removed before the next pass, which creates an edit from a row with the same name on the
        // same form.
        delete e;
    }
    cfg.First();
    EXPECT_EQ(cfg.FieldByName("Used")->AsInteger(), 1) << "the field sits on the form now";
    // without "TMP_" the table key is empty and nothing is marked
    tbl.SetTableName("FIRMA.DOCS_12");
    TDesignTool tool(f, nullptr, nullptr, nullptr, true);
    EXPECT_FALSE(tool.SetUsedField(ds, "VAL_X"));
    QlvDBTablesHooks().Get_Design_CFGTable = nullptr;
}

namespace
{
// The edit form applies the user's design with the designer's tool, over its own registers and design rows,
// loading from the design file.
TEST_F(DesignToolTest, TheEditFormsToolIsTheDesignersOverTheFormsOwnTables)
{
    // The design tables are made before the tool, because the tool is given pointers to them when
    // it is created.
    f->DesignData = NewDesign();
    f->OrigDesignData = NewDesign();
    std::unique_ptr<IQlvDesignTool> tool = f->CreateDesignTool();
    // The form returns the tool through an interface. The cast gives access to its fields while
    // the smart pointer stays the owner.
    auto* t = dynamic_cast<TDesignTool*>(tool.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->SourceFrm, f);
    // Addresses are compared, not contents: the tool must work on the form's own tables, so that
    // what it registers and records stays with the form.
    EXPECT_EQ(t->CTbl, f->ControlsTbl.get());
    EXPECT_EQ(t->SursaTbl, f->DesignData.get());
    EXPECT_EQ(t->DestTbl, f->OrigDesignData.get());
    EXPECT_TRUE(t->isLoadingFromDisk);
}
} // namespace
