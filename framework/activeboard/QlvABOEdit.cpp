/*
 * Edits a board file as a grid with one row per object, held in an in-memory table that has the
 * board's own 18 fields. Execute opens the form on an existing file; FormShow then loads the table
 * and builds the columns. As the user moves through the rows, ScrollStep marks the object with the
 * same IndexLocal on the live board. Aplica saves the file and reloads the board from it at once,
 * while OK saves it and leaves the reload to the caller. ABO may be null, and then just the file
 * changes.
 */
#include "framework/activeboard/QlvABOEdit.h"

#include "framework/activeboard/QlvGraphTools.h"
#include "framework/controls/QlvColors.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

namespace
{
struct Col
{
    const char *field;
    const char *title;
};
// Twelve of the table's 18 fields are shown. The action name, the font's name, style and size and
// the two text position flags have no column and keep their values through an edit.
const Col Columns[12] = {{"IndexLocal", "NrCrt"}, {"Left", "X"},          {"Top", "Y"},
                         {"Width", "Latime"},     {"Height", "Inaltime"}, {"TEXT", "Text"},
                         {"Command", "Comanda"},  {"Shape", "Forma"},     {"is3d", "3D"},
                         {"TxtShadow", "3Dtxt"},  {"COLOR", "Culoare"},   {"FONTCOLOR", "Culoare txt"}};
} // namespace

TQlvABOEditFrm::TQlvABOEditFrm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("QlvABOEditFrm");
    SetCaption("Colectia de obiecte ActiveBoard");
    SetClientSize(760, 420);
    SetPosition(poMainFormCenter);
    SetAlphaBlend(true);
    SetAlphaBlendValue(200);
    CD = TABO_Obj::CreateAboStruct();
    DataSource1 = new TDataSource(this);
    DataSource1->SetDataSet(CD);
    auto *bottom = new TPanel(this);
    bottom->SetName("PButoane");
    bottom->SetParent(this);
    bottom->SetAlign(alBottom);
    bottom->SetHeight(36);
    bottom->SetCaption(String());
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetDataSource(DataSource1);
    Grid->SetOptions({dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgConfirmDelete,
                      dgCancelOnExit});
    auto button = [&](TButton *&b, const char *name, const char *caption, int left)
    {
        b = new TButton(this);
        b->SetName(name);
        b->SetParent(bottom);
        b->SetCaption(caption);
        b->SetBounds(left, 6, 90, 24);
    };
    button(BDel, "BDel", "Del", 8);
    button(BApply, "BApply", "Aplica", 104);
    BApply->SetHint("Aplica modificari");
    button(BOk, "BOk", "OK", 560);
    BOk->SetModalResult(mrOk);
    button(BClose, "BClose", "Renunt", 656);
    BClose->SetModalResult(mrCancel);
    BClose->SetCancel(true);
    BDel->OnClick = [this](TObject *s) { BDelClick(s); };
    BApply->OnClick = [this](TObject *s) { BApplyClick(s); };
    OnShow = [this](TObject *s) { FormShow(s); };
    OnResize = [this](TObject *) { StretchColumns(); };
    Grid->OnEditButtonClick = [this](TObject *s) { GridEditButtonClick(s); };
    Grid->OnDrawColumnCell = [this](TObject *, const TRect &r, int col, TColumn *c, TGridDrawState st)
    {
        // Brush and font both take the cell's value as their colour, so the number vanishes into a
        // swatch. COLOR and FONTCOLOR both pass this test.
        if (c->Field() && c->FieldName().toUpper().contains("COLOR"))
        {
            Grid->Canvas()->Brush()->SetColor(TColor(c->Field()->AsInteger()));
            Grid->Canvas()->Font()->SetColor(TColor(c->Field()->AsInteger()));
        }
        Grid->DefaultDrawColumnCell(r, col, c, st);
    };
}

TQlvABOEditFrm::~TQlvABOEditFrm()
{
    // The form owns the data source and frees it after this body, so it must let go of the table
    // before the table is deleted.
    DataSource1->SetDataSet(nullptr);
    delete CD;
}

void TQlvABOEditFrm::FormShow(TObject *)
{
    CD->LoadFromFile(FNAme);
    Grid->Columns()->Clear();
    for (const Col &c : Columns)
    {
        TColumn *col = Grid->Columns()->Add();
        col->SetFieldName(c.field);
        col->Title()->SetCaption(c.title);
        const String f = String(c.field).toUpper();
        col->SetWidth(f == "TEXT" || f == "COMMAND" ? 160 : f.contains("COLOR") ? 64 : 48);
        if (f == "IS3D" || f == "TXTSHADOW")
        {
            col->PickList()->Add("0==Nu");
            col->PickList()->Add("1==Da");
        }
        // A shape is stored as its index in GrShapeNames, so 2 is listed as "2==Circular".
        if (f == "SHAPE")
            for (int i = 0; i < 12; ++i)
                col->PickList()->Add(IntToStr(i) + "==" + GrShapeNames[i]);
        // The button leads to GridEditButtonClick, so a field that gets one here needs a branch
        // there.
        if (f == "IS3D" || f == "TXTSHADOW" || f.contains("COLOR"))
            col->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    }
    Grid->InitConfig(Name(), Name(), String());
    StretchColumns();
    // Hooked up after the load, so that filling the table does not move the selection on the
    // board.
    CD->AfterScroll = [this](TDataSet *) { ScrollStep(); };
}

void TQlvABOEditFrm::StretchColumns()
{
    TDBGridColumns *cols = Grid->Columns();
    int total = 0;
    for (int i = 0; i < cols->Count(); ++i)
        total += cols->Items(i)->Width();
    const int room = Grid->ClientWidth() - 60; // the indicator and the scroll bar
    if (total <= 0 || room <= 0)
        return;
    // Widths keep their proportions: FormShow's sum to 832, so with 700 pixels of room a 160
    // becomes 134 and a 48 becomes 40. No column gets narrower than 8.
    for (int i = 0; i < cols->Count(); ++i)
        cols->Items(i)->SetWidth(std::max(8, cols->Items(i)->Width() * room / total));
}

void TQlvABOEditFrm::ScrollStep()
{
    if (!ABO)
        return;
    if (ABO->LastIcon())
        ABO->LastIcon()->SetFSelectat(false);
    const int idx = CD->FieldByName("IndexLocal")->AsInteger();
    // Each object is made current in turn until the number matches. With duplicate numbers the
    // first wins; with no match the last object stays current.
    for (TQlvGraph *g : std::vector<TQlvGraph *>(ABO->IconsColl))
    {
        ABO->SetLastIcon(g);
        if (g->IndexLocal == idx)
        {
            g->SetFSelectat(true);
            g->Invalidate();
            return;
        }
    }
}

void TQlvABOEditFrm::BDelClick(TObject *)
{
    if (CD->RecordCount() > 0)
        CD->Delete();
}

void TQlvABOEditFrm::BApplyClick(TObject *)
{
    // An edit still open is not in the table yet and would be missing from the file.
    if (CD->State() != dsBrowse)
        CD->Post();
    CD->SaveToFile(FNAme);
    // This deletes and recreates the board's objects, so pointers to the old ones are no longer
    // valid.
    if (ABO)
        ABO->LoadIcons(aboLocal, FNAme, true);
}

void TQlvABOEditFrm::GridEditButtonClick(TObject *)
{
    TField *f = Grid->SelectedField();
    if (!f)
        return;
    // This is the field's place in the table, not the grid column. In CreateAboStruct's order 5
    // and 12 are the colours, 13 and 15 the flags Is3D and TxtShadow.
    const int i = f->Index();
    if (i == 5 || i == 12)
    {
        const TColor c = QlvChooseColor(TColor(f->AsInteger()), "");
        CD->Edit();
        f->SetAsInteger(int(c));
        CD->Post();
    }
    else if (i == 13 || i == 15)
    {
        CD->Edit();
        f->SetAsInteger((f->AsInteger() + 1) % 2);
        CD->Post();
    }
}

int TQlvABOEditFrm::Execute(TABO_Obj *aABO, const String &aFName)
{
    if (!FileExists(aFName))
        return mrCancel;
    auto *f = new TQlvABOEditFrm(Application);
    // Frees the form on return, although Application is its owner.
    std::unique_ptr<TQlvABOEditFrm> hold(f);
    f->ABO = aABO;
    f->FNAme = aFName;
    const int r = f->ShowModal();
    if (r == mrOk)
    {
        if (f->CD->State() != dsBrowse)
            f->CD->Post();
        f->CD->SaveToFile(aFName);
    }
    return r;
}
