// Controls added at run time: the New routines of the design tool, the names and places they get, and the
// columns of an added grid.
#include "framework/grids/QlvGridTitleCtrl.h"
#include "framework/designer/DesignCnst.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Strings.h"

// Creates the controls that a user adds to a form at run time and fills an added grid with
// columns. A request reaches NewKind, directly or through NewControl; labels made in the designer,
// tab controls and tab sheets go on to their own routines, and one switch builds the rest. Each
// new control is owned by SourceFrm, gets a name from UniqueName and carries the word New and its
// kind as marks. The tool's callbacks are copied into the control's events, so they have to be set
// before a control is created.
TWinControl* TDesignTool::GetParentCtrl(TControl* X)
{
    if (!X)
        return nullptr;
    // Children of a tab control live on its pages, so the new control goes on the page in front.
    // Without an active page the result is null.
    if (auto* t = dynamic_cast<TQlvTabCtrl32*>(X))
        return t->ActivePage();
    // A panel takes the new control unless its Tag is in the no-design set. Such a panel falls
    // through to the last line and gives its own parent.
    if (auto* p = dynamic_cast<TCustomPanel*>(X); p && !InNoDesignSet(int(p->Tag())))
        return p;
    if (dynamic_cast<TCustomForm*>(X) || dynamic_cast<TQlvTabSheet*>(X))
        return static_cast<TWinControl*>(X);
    // Other targets, such as a button, cannot hold the new control, so it becomes their sibling.
    return X->Parent();
}

// Gives Pref followed by one more than the highest number in use with it, ignoring case. With
// Quelvar_Label1, Quelvar_Label7 and Quelvar_LabelX on the form, n ends at 7 and the result is
// Quelvar_Label8; gaps in the numbering are not filled. Without a form the number is 1.
String TDesignTool::UniqueName(const String& Pref)
{
    int n = 0;
    const String up = UpperCase(Pref);
    if (SourceFrm)
        for (int i = 0; i < SourceFrm->ComponentCount(); ++i)
        {
            const String name = UpperCase(SourceFrm->Components(i)->Name());
            if (!StartsStr(up, name))
                continue;
            int v = 0;
            // Copy counts from 1, so Pref.length() + 1 is the first character after the prefix. A
            // remainder that is not a number, as with a name that merely begins like Pref, is
            // passed over.
            if (TryStrToInt(Copy(name, Pref.length() + 1, 255), v) && v > n)
                n = v;
        }
    return Pref + IntToStr(n + 1);
}

namespace
{
void NoBevels(TWinControl* C)
{
    C->SetBevelInner(bvNone);
    C->SetBevelOuter(bvNone);
}
} // namespace

// The steps every New routine shares: parent, place 10, 10, size, no alignment, the "New" mark and the kind.
void TDesignTool::Common(TControl* C, TWinControl* Parent, int Kind, int W, int H, bool KeepHint)
{
    // Callers have mostly set this parent already, because they name the control before coming
    // here; the second call then changes nothing.
    C->SetParent(Parent);
    C->SetBounds(10, 10, W, H);
    C->SetAlign(alNone);
    // The inspector's IsCustomCtl knows an added control by this word. Without it the control
    // could be neither deleted nor given another parent there.
    C->SetHelpKeyword("New");
    if (!KeepHint)
        C->SetHint(String());
    // GetParentCtrl and the inspector's list of possible parent panels read the kind from Tag.
    C->SetTag(Kind);
}

// In the designer a label is a memo stripped of bevels and border that carries the label kind,
// which is why ShownCaption and SetShownCaption test kind 2 for a memo. NewKind comes here only
// while not loading from disk; a saved label becomes a TQlvActiveLabel instead.
TControl* TDesignTool::NewLabel(TControl* D)
{
    auto* m = new TQlvActiveMemo(SourceFrm);
    TWinControl* parent = GetParentCtrl(D);
    m->SetParent(parent);
    m->OnMouseDown = DesignFormOnMouseDown;
    m->SetName(UniqueName("Quelvar_Label"));
    m->SetCaption(m->Name());
    m->SetCtl3D(false);
    NoBevels(m);
    m->SetBorderStyle(bsNone);
    m->SetParentColor(true);
    // D is the target and not the resolved parent. A panel, form or tab sheet passes its colour
    // on; with another target, such as a button, the parent colour set above stays in force.
    if (dynamic_cast<TCustomPanel*>(D) || dynamic_cast<TCustomForm*>(D) || dynamic_cast<TQlvTabSheet*>(D))
        m->SetColor(D->Color());
    m->SetParentFont(true);
    Common(m, parent, isTQlvActiveLabel, 100, 17, false);
    // Runs last, so that the receiver finds the name, parent and marks in place. The inspector
    // builds a list row from the name and the parent.
    if (DesignFrmAddNewControl)
        DesignFrmAddNewControl(m);
    return m;
}

// D must already be the window that will hold the tab control: it is only cast here, not passed
// through GetParentCtrl, so AddKind resolves it beforehand. No page is added here; the caller does
// that with NewTQlvTabSheet.
TControl* TDesignTool::NewTQlvTabCtrl32(TControl* D)
{
    auto* t = new TQlvTabCtrl32(SourceFrm);
    auto* parent = dynamic_cast<TWinControl*>(D);
    t->SetParent(parent);
    // The designer's mouse-down handler hangs on mouse-up here, so the tab control reports when
    // the button is released.
    t->OnMouseUp = DesignFormOnMouseDown;
    t->SetName(UniqueName(t->Prefix));
    Common(t, parent, isTQlvTabCtrl32, 400, 100, true);
    t->SetMiddleColor(TColor(0xC0C0C0));
    t->CustomAdded = true;
    if (DesignFrmAddNewControl)
        DesignFrmAddNewControl(t);
    return t;
}

// Adds a page behind the last shown tab and brings it to the front. D has to be a page control;
// anything else gives nullptr. No DesignFrmAddNewControl call is made, so a page gets no row in
// the designer's list, and the deleting code in the inspector treats tab sheets accordingly.
TControl* TDesignTool::NewTQlvTabSheet(TControl* D)
{
    auto* pc = dynamic_cast<TPageControl*>(D);
    if (!pc)
        return nullptr;
    // Pages whose tab is hidden go to the end, so that the new page follows the shown tabs.
    const int n = pc->PageCount();
    int v = 0;
    // idx advances only past a shown page, since sending a hidden one to the end brings the next
    // page to idx; k limits the pass to one look at each page. Pages A, hidden B and C become A,
    // C, B with v = 2, so the new page belongs at index 2, between C and B.
    for (int k = 0, idx = 0; k < n; ++k)
    {
        TTabSheet* p = pc->Pages(idx);
        if (p->TabVisible())
        {
            ++v;
            ++idx;
        }
        else
            p->SetPageIndex(n - 1);
    }
    auto* s = new TQlvTabSheet(SourceFrm);
    s->SetParent(pc);
    s->SetPageControl(pc);
    s->OnMouseDown = DesignFormOnMouseDown;
    s->SetTabVisible(true);
    s->SetVisible(true);
    s->SetEnabled(true);
    // The page joins at the end, behind the hidden ones, so it has to move only when there are
    // any.
    if (s->PageIndex() != v)
        s->SetPageIndex(v);
    pc->SetActivePage(s);
    s->SetHelpKeyword("New");
    s->SetName(UniqueName("Quelvar_TabSheet"));
    s->SetCaption(s->Name());
    s->SetTag(isTQlvTabSheet);
    return s;
}

// The switch creates the control, sets what is particular to its kind and leaves prefix, size and
// two flags in locals. The lines after it apply parent, name, caption and the common marks in one
// order for all of these kinds. A kind without a case, such as isTQlvNetscapeToolbar, returns
// nullptr before anything is created.
TControl* TDesignTool::NewKind(int Kind, TControl* D)
{
    if (Kind == isTQlvActiveLabel && !isLoadingFromDisk)
        return NewLabel(D);
    if (Kind == isTQlvTabCtrl32)
        return NewTQlvTabCtrl32(D);
    if (Kind == isTQlvTabSheet)
        return NewTQlvTabSheet(D);
    TWinControl* parent = GetParentCtrl(D);
    TControl* c = nullptr;
    String prefix;
    int w = 100, h = 100;
    bool keepHint = false, nameCaption = false;
    const TMouseEvent down = DesignFormOnMouseDown;
    // Radio groups and the plain combo select themselves through OnClick with this handler, where
    // the other kinds use the mouse-down handler.
    const auto select = [this](TObject* s) {
        if (DesignFormSetObjSelected)
            DesignFormSetObjSelected(dynamic_cast<TControl*>(s));
    };
    // Buttons of the touch family share their defaults.
    const auto touchDefaults = [&](TQlvTouchButton* b) {
        b->OnMouseDown = down;
        b->SetParentFont(true);
        b->SetMargin(-1);
        b->SetSpacing(-1);
        b->SetButtonLayout(blGlyphLeft);
        b->SetCaptionVisible(true);
        b->SetUseBorderColor(false);
        b->SetUsedBorderColor(TColor(0));
        b->SetTipBulina(0);
        b->SetCaptionOver(false);
        b->SetCentered(false);
        b->SetModalResult(mrNone);
        b->SetKind(mkCustom);
        b->FaceStatus = 0;
        // Only a starting value: the case of the touch family puts its own prefix in after this
        // call.
        prefix = b->Prefix;
        nameCaption = true;
    };
    switch (Kind)
    {
    case isTQlvPaintedPanel:
    {
        auto* p = new TQlvPaintedPanel(SourceFrm);
        p->SetParentBackground(false);
        p->SetCtl3D(false);
        NoBevels(p);
        p->SetBevelKind(bkNone);
        p->SetBorderStyle(bsNone);
        p->SetBorderWidth(1);
        p->SetParentColor(true);
        p->OnMouseDown = down;
        prefix = p->Prefix;
        keepHint = true;
        nameCaption = true;
        c = p;
        break;
    }
    case isTQlvActiveLabel:
    {
        auto* l = new TQlvActiveLabel(SourceFrm);
        l->SetAlignment(taLeftJustify);
        l->SetParentColor(true);
        l->SetParentFont(true);
        prefix = "Quelvar_Label";
        nameCaption = true;
        w = 100, h = 17;
        c = l;
        break;
    }
    case isTQlvDBLookup:
    {
        auto* l = new TQlvDBLookup(SourceFrm);
        l->OnMouseDown = down;
        l->SetEditMode(TQlvDBEditMode());
        l->SetLookupShowOptions(TQlvDBLookupShowOptions{lsoShowCaption, lsoShowText, lsoUsePicture, lsoTextOnButton});
        l->SetSeparator(";");
        l->SetText("?");
        l->SetTextToRightWidth(50);
        prefix = l->Prefix;
        nameCaption = true;
        w = 100, h = 42;
        c = l;
        break;
    }
    case isTQlvActiveEdit:
    case isTQlvDBActiveEdit:
    {
        TQlvActiveEdit* e = Kind == isTQlvActiveEdit ? new TQlvActiveEdit(SourceFrm) : new TQlvDBActiveEdit(SourceFrm);
        e->OnMouseDown = down;
        NoBevels(e);
        e->SetBorderStyle(bsSingle);
        e->SetParentColor(true);
        e->SetParentFont(true);
        // Only the plain edit shows its name as caption; for the data-aware one nameCaption stays
        // false.
        if (auto* d = dynamic_cast<TQlvDBActiveEdit*>(e))
        {
            d->DefaultMonthYear = true;
            prefix = "Quelvar_DBEdit";
        }
        else
        {
            prefix = e->Prefix;
            nameCaption = true;
        }
        w = 100, h = 17;
        c = e;
        break;
    }
    case isTQlvGlassButton:
    case isTQlvTouchButton:
    case isTQlvDBGlassButton:
    case isTQlvDBTouchButton:
    {
        TQlvTouchButton* b = nullptr;
        if (Kind == isTQlvGlassButton) b = new TQlvGlassButton(SourceFrm);
        else if (Kind == isTQlvTouchButton) b = new TQlvTouchButton(SourceFrm);
        else if (Kind == isTQlvDBGlassButton) b = new TQlvDBGlassButton(SourceFrm);
        else b = new TQlvDBTouchButton(SourceFrm);
        touchDefaults(b);
        if (auto* g = dynamic_cast<TQlvDBGlassButton*>(b)) g->SetInvertDSState(false);
        if (auto* t = dynamic_cast<TQlvDBTouchButton*>(b)) t->SetInvertDSState(false);
        prefix = Kind == isTQlvDBTouchButton ? String("Quelvar_DBButt") : String("Quelvar_NButt");
        c = b;
        break;
    }
    case isTQlvNiceButton:
    case isTQlvDBNiceButton:
    {
        TQlvNiceButton* b = Kind == isTQlvNiceButton ? new TQlvNiceButton(SourceFrm) : new TQlvDBNiceButton(SourceFrm);
        b->OnMouseDown = down;
        b->SetParentFont(true);
        b->SetCaptionVisible(true);
        if (Kind == isTQlvNiceButton)
            b->SetKind(mkCustom);
        prefix = b->Prefix;
        nameCaption = true;
        c = b;
        break;
    }
    case isTQlvButton:
    case isTQlvDBButton:
    {
        TQlvButton* b = Kind == isTQlvButton ? new TQlvButton(SourceFrm) : new TQlvDBButton(SourceFrm);
        b->OnMouseDown = down;
        b->SetParentFont(true);
        b->SetMargin(-1);
        b->SetSpacing(-1);
        b->SetButtonLayout(blGlyphLeft);
        b->SetCaptionVisible(true);
        if (auto* d = dynamic_cast<TQlvDBButton*>(b))
            d->SetInvertDSState(false);
        prefix = b->Prefix;
        nameCaption = true;
        c = b;
        break;
    }
    case isTQlvRadioGroup:
    case isTQlvDBActiveRadioGroup:
    {
        TQlvCustomRadioGroup* r = Kind == isTQlvRadioGroup ? static_cast<TQlvCustomRadioGroup*>(new TQlvRadioGroup(SourceFrm))
                                                           : new TQlvDBActiveRadioGroup(SourceFrm);
        r->OnClick = select;
        r->SetParentColor(true);
        r->SetParentFont(true);
        r->SetColumns(1);
        prefix = r->Prefix;
        w = 100, h = 50;
        c = r;
        break;
    }
    case isTQlvActiveCheckBox:
    case isTQlvDBActiveCheckBox:
    {
        TQlvCustomCheckBox* b = Kind == isTQlvActiveCheckBox ? static_cast<TQlvCustomCheckBox*>(new TQlvActiveCheckBox(SourceFrm))
                                                             : new TQlvDBActiveCheckBox(SourceFrm);
        b->OnMouseDown = down;
        b->SetParentColor(true);
        b->SetParentFont(true);
        // The values 0 and 1 suit a numeric field, which the inspector's ValidateField demands for
        // this kind.
        if (auto* d = dynamic_cast<TQlvDBActiveCheckBox*>(b))
        {
            d->SetValueUnchecked("0");
            d->SetValueChecked("1");
        }
        prefix = b->Prefix;
        w = 100, h = 18;
        c = b;
        break;
    }
    case isTQlvActiveCombo:
    case isTQlvDBActiveCombo:
    {
        TQlvActiveCombo* b = Kind == isTQlvActiveCombo ? new TQlvActiveCombo(SourceFrm) : new TQlvDBActiveCombo(SourceFrm);
        if (Kind == isTQlvActiveCombo)
            b->OnClick = select;
        else
            b->OnMouseDown = down;
        b->SkipDrop = true;
        NoBevels(b);
        b->SetParentColor(true);
        b->SetParentFont(true);
        b->Items()->Clear();
        if (auto* d = dynamic_cast<TQlvDBActiveCombo*>(b))
        {
            d->SetStyle(csDropDownList);
            d->SetTranslateValue(true);
            prefix = "Quelvar_DBCombo";
        }
        else
            prefix = b->Prefix;
        w = 100, h = 21;
        c = b;
        break;
    }
    case isTQlvActiveMemo:
    case isTQlvDBActiveMemo:
    {
        TQlvActiveMemo* m = Kind == isTQlvActiveMemo ? new TQlvActiveMemo(SourceFrm) : new TQlvDBActiveMemo(SourceFrm);
        m->OnMouseDown = down;
        NoBevels(m);
        m->SetBevelKind(bkFlat);
        m->SetBorderStyle(bsSingle);
        m->SetParentColor(true);
        m->SetParentFont(true);
        prefix = Kind == isTQlvActiveMemo ? String("Quelvar_Memo") : String("Quelvar_DBMemo");
        nameCaption = true;
        c = m;
        break;
    }
    case isTQlvDBGrid:
    {
        // The grid starts read-only and gets no columns here. CreateGridColums builds them and
        // lifts the read-only state.
        auto* g = new TQlvDBGrid(SourceFrm);
        g->OnMouseDown = down;
        g->SetParentColor(true);
        g->SetParentFont(true);
        g->UseFilter = false;
        g->SetHasRefreshButton(false);
        g->SetGridWorkingMods(TQlvDBGridWorkingModifiers());
        g->SetReadOnly(true);
        prefix = g->Prefix;
        w = 400, h = 100;
        c = g;
        break;
    }
    default: return nullptr;
    }
    // The parent comes first, then the name, then the caption that repeats it. The new control is
    // already among the form's components, but has no name yet and so does not count in
    // UniqueName.
    c->SetParent(parent);
    c->SetName(UniqueName(prefix));
    if (nameCaption)
    {
        // Nice buttons get the caption through their own class's setter, as in SetShownCaption.
        if (auto* n = dynamic_cast<TQlvNiceButton*>(c))
            n->SetCaption(c->Name());
        else
            c->SetCaption(c->Name());
    }
    Common(c, parent, Kind, w, h, keepHint);
    if (DesignFrmAddNewControl)
        DesignFrmAddNewControl(c);
    return c;
}

// Parent is treated like a target picked in the designer, so GetParentCtrl may still choose its
// active page or its own parent instead.
TControl* TDesignTool::NewControl(int Tip, TWinControl* Parent)
{
    return NewKind(Tip, Parent);
}

// Rebuilds the columns from the grid's dataset: a numbering column, one column for each field from
// the third on, and the selector column. Existing columns are lost, and the fields change too, as
// display formats, edit masks and validation are set on them. Without a data source or dataset
// only the two fixed columns appear.
void TDesignTool::CreateGridColums(TQlvDBGrid* FGrid)
{
    TDataSource* ds = FGrid->DataSource();
    FGrid->SetReadOnly(false);
    FGrid->SetOptions(TDBGridOptions{dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs, dgRowSelect,
                                     dgAlwaysShowSelection, dgConfirmDelete});
    FGrid->Columns()->Clear();
    auto* num = static_cast<TQlvDBColumn*>(FGrid->Columns()->Add());
    num->SetFieldName("Autonumbering");
    num->SetIsAutonumbering(true);
    num->SetReadOnly(true);
    num->SetAlignment(taCenter);
    num->Title()->SetCaption("#");
    num->Title()->SetAlignment(taCenter);
    num->SetWidth(14);
    num->SetVisible(true);
    num->SetOldVisible(true);
    num->SetDynamicWidth(false);
    num->InvisibleWidth = 14;
    num->DataType = 0;
    bool hasLookup = false;
    if (ds && ds->DataSet())
    {
        TFields& fs = ds->DataSet()->Fields();
        // Fields 0 and 1 get no column: of fields A, B, C and D, only C and D are shown.
        for (int k = 2; k < fs.Count(); ++k)
        {
            TField* f = fs[k];
            auto* col = static_cast<TQlvDBColumn*>(FGrid->Columns()->Add());
            col->SetReadOnly(false);
            col->Title()->SetCaption(f->FieldName());
            col->Title()->SetAlignment(taCenter);
            col->SetFieldName(f->FieldName());
            col->SetWidth(50);
            col->InvisibleWidth = 50;
            col->SetOldVisible(true);
            // The field type decides alignment and DataType: 1 for numbers, 2 for dates and times.
            // Other types keep the DataType the column was created with.
            switch (f->DataType())
            {
            case ftSmallint:
            case ftInteger:
                col->SetAlignment(taRightJustify);
                col->DataType = 1;
                f->SetDisplayFormat("###0");
                break;
            case ftFloat:
            case ftFMTBcd:
            {
                col->SetAlignment(taRightJustify);
                col->DataType = 1;
                f->SetDisplayFormat("#,##0.###");
                // Only signs, digits and the decimal separator reach the field.
                const QChar sep = FormatSettings().DecimalSeparator;
                // The field's earlier handler is kept and runs after the character test, so it
                // does not see a refused value. With a comma as separator, 1.234,5 passes and 1e5
                // is refused because of the letter. sep is copied, so a later change of the
                // separator does not reach this handler.
                auto previous = f->OnValidate;
                f->OnValidate = [sep, previous](TField* F) {
                    for (QChar ch : F->AsString())
                        if (!(ch.isDigit() || ch == u'+' || ch == u'-' || ch == sep || ch == u'.'))
                            throw EConvertError("'" + F->AsString() + "' is not a valid number");
                    if (previous)
                        previous(F);
                };
                break;
            }
            case ftDate:
            case ftTime:
            case ftDateTime:
                col->SetAlignment(taCenter);
                col->DataType = 2;
                f->SetEditMask("99.99.9999");
                break;
            default: col->SetAlignment(taLeftJustify); break;
            }
            TObject* o = col;
            // Comes after the defaults above, so that it can override them. Nothing in this
            // routine sets the button style, so a lookup column can be recognised only after this
            // call.
            Design_InitGridColumn(ds, o);
            if (col->QlvButtonStyle() == cbsLookupOnly)
                hasLookup = true;
        }
    }
    auto* sel = static_cast<TQlvDBColumn*>(FGrid->Columns()->Add());
    sel->SetFieldName("Selectie");
    sel->SetReadOnly(true);
    sel->SetAlignment(taCenter);
    sel->Title()->SetAlignment(taCenter);
    if (auto* t = dynamic_cast<TQlvDBColumnTitle*>(sel->Title()))
    {
        TQlvDBColumnTitleCtrlProps& p = t->ButtonProps();
        p.SetLeft(0);
        p.SetTop(0);
        p.SetWidth(14);
        p.SetHeight(10);
        p.SetShowHint(true);
        p.SetHint("Coloane#SECUNDARE#<F3>");
        p.SetEnabled(true);
        p.SetActive(true);
    }
    sel->SetWidth(14);
    sel->SetVisible(true);
    sel->SetColBold(0);
    sel->SetTitluBold(0);
    sel->SetTranslateValue(false);
    sel->SetHidden(false);
    sel->SetUseZebraColor(false);
    sel->SetIsSelector(true);
    sel->SetIsSecondary(false);
    sel->SetIsTertiary(false);
    sel->SetDynamicWidth(false);
    sel->InvisibleWidth = 14;
    sel->LookupStyle = TQlvDBLookupColumnStyle(0);
    sel->Separator = ";";
    sel->DataType = 0;
    sel->SetLockable(false);
    sel->SetLockableCheck(false);
    sel->SetOldVisible(true);
    sel->SetCanSelect(true);
    // The separator has to sit on the selector column, which is found by its flag; the first
    // flagged column ends the search.
    for (int k = 0; k < FGrid->Columns()->Count(); ++k)
        if (FGrid->Column(k)->IsSelector())
        {
            FGrid->SetSeparatorColumn(k);
            FGrid->SeparatorMode = smsPrincipale;
            break;
        }
    FGrid->InitRunTimeConfig(SourceFrm ? SourceFrm->SaveName : String(), String(), "?");
    // The dataset is opened anew so that it loads with the lookup columns in place.
    if (hasLookup && ds && ds->DataSet())
    {
        ds->DataSet()->Close();
        ds->DataSet()->Open();
    }
    if (SourceFrm)
        FGrid->SetStateDataSource(SourceFrm->MainSource());
}
