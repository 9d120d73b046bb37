// The design session: the mirror of the edited form, the selection of mirror controls, the pickers, and the
// recording and saving of the design.
#include "framework/designer/QlvDesign.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/designer/DesignCnst.h"
#include "framework/designer/ObjInspector.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/text/TexteCtrl32.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Menus.h"

// The running design session. StartDesignForm refuses a second one while this is set, and the
// destructor clears it.
TDesignForm* DesignForm = nullptr;
// Follows the session's Inspector member: set in OpenInspector, null again from CloseInspector on.
TFrmObjInspector* XInspector = nullptr;

namespace
{
void ErrorMsg(const String& Text, const String& Capt = String())
{
    MultiLangMsgDlg(Text, Capt, mtError, taCenter, TMsgDlgButtons{mbOK}, mbOK, 0);
}

// Two digits make text order agree with sibling order up to index 99: 7 gives 07, which sorts
// before 12.
String Seg(int i)
{
    String s = IntToStr(i);
    return s.length() < 2 ? "0" + s : s;
}

// Null and the empty string count as the same value, and the rest is compared as text. A null
// against "" is therefore no change at save, while a null against "0" is one.
bool EqualValues(TField* A, TField* B)
{
    const bool an = A->IsNull() || A->AsString().isEmpty();
    const bool bn = B->IsNull() || B->AsString().isEmpty();
    if (an || bn)
        return an == bn;
    return A->AsString() == B->AsString();
}

// A successful search leaves the table on the record found, and callers edit, delete or read that
// record straight away. The kind is part of the key, and the name is compared without regard to
// case.
bool FindNameTip(TMemTable* T, const String& Name, int Tip)
{
    for (T->First(); !T->Eof(); T->Next())
        if (SameText(T->FieldByName("Name")->AsString(), Name) && T->FieldByName("Tip")->AsInteger() == Tip)
            return true;
    return false;
}

// The first cast that succeeds decides which setter is called, so the order matters for classes
// that derive from one another. A control of none of these classes is left as it is.
void SetMarkers(TControl* C, bool Show)
{
    if (auto* p = dynamic_cast<TQlvPaintedPanel*>(C)) p->SetFSelectat(Show);
    else if (auto* m = dynamic_cast<TQlvActiveMemo*>(C)) m->SetSelectat(Show);
    else if (auto* e = dynamic_cast<TQlvActiveEdit*>(C)) e->SetSelectat(Show);
    else if (auto* b = dynamic_cast<TQlvNiceButton*>(C)) b->SetSelectat(Show);
    else if (auto* b = dynamic_cast<TQlvButton*>(C)) b->SetSelectat(Show);
    else if (auto* r = dynamic_cast<TQlvCustomRadioGroup*>(C)) r->SetSelectat(Show);
    else if (auto* k = dynamic_cast<TQlvCustomCheckBox*>(C)) k->SetSelectat(Show);
    else if (auto* c = dynamic_cast<TQlvActiveCombo*>(C)) c->SetSelectat(Show);
    else if (auto* t = dynamic_cast<TQlvTabCtrl32*>(C)) t->SetFSelectat(Show);
}

// The mirror takes the source's name, which works because its owner is the design form; BSaveClick
// relies on the equal names to tell whether a control has a mirror. Tag carries the kind that
// KindOf and RezolvaCopii go by, and Hint holds the source control's address as decimal text.
void CopyCommon(TControl* S, TControl* M, int Kind)
{
    M->SetName(S->Name());
    M->SetVisible(S->Visible());
    M->SetBounds(S->Left(), S->Top(), S->Width(), S->Height());
    M->SetAlign(S->Align());
    M->SetHelpKeyword(S->HelpKeyword());
    M->SetTag(Kind);
    M->SetHint(IntToStr(int64_t(reinterpret_cast<intptr_t>(S))));
}

// Assigning a colour in the VCL switches ParentColor off, so the flag is copied after the colour.
// InitMirror calls this once the parent is set, because a true flag takes the colour from that
// parent.
void CopyLook(TControl* S, TControl* M)
{
    M->SetColor(S->Color());
    M->SetParentColor(S->ParentColor());
    M->SetFont(S->Font());
}
} // namespace

TDesignForm::TDesignForm(TComponent* AOwner) : TQlvDBEditForm(AOwner)
{
    SetCaption("DesignForm");
    SetKeyPreview(true);
    // A hidden helper panel. It is a child and a component of the form like the mirrors, so
    // RezolvaCopii and DoShow have to leave it out by name.
    Clipbrd = new TPanel(this);
    Clipbrd->SetName("Clipbrd");
    Clipbrd->SetParent(this);
    Clipbrd->SetVisible(false);
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    struct Item { const char* Name; const char* Caption; std::function<void()> Run; };
    // The menu belongs to the form and can outlive the inspector, so each command that needs the
    // inspector tests for it when it runs. Entries without an action are separators.
    const Item items[] = {
        {"Sigleselect1", "Sigle select", [this] { if (Inspector) { Inspector->BSingle->SetDown(true); Inspector->BSingleClick(nullptr); } }},
        {"Multiselect1", "Multi select", [this] { if (Inspector) { Inspector->BMulti->SetDown(true); Inspector->BSingleClick(nullptr); } }},
        {"Multiselect2", "-", nullptr},
        {"Addnewobject1", "Add new object", [this] { if (Inspector) Inspector->BaddClick(nullptr); }},
        {"Save1", "Save design", [this] { if (Inspector) Inspector->BSaveClick(nullptr); }},
        {"N1", "-", nullptr},
        {"Close1", "Close", [this] { if (Modificat && SourceFrm) SourceFrm->MesajReload(); Close(); }},
    };
    for (const Item& it : items)
    {
        auto* mi = new TMenuItem(this);
        mi->SetName(it.Name);
        mi->SetCaption(it.Caption);
        if (it.Run)
        {
            // The handler keeps its own copy of the action, since the items array is gone when the
            // constructor returns.
            auto run = it.Run;
            mi->OnClick = [run](TObject*) { run(); };
        }
        PopupMenu1->Items()->Add(mi);
    }
    OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { MouseDownHandler(s, b, sh, x, y); };
    // LoadDesign writes its snapshot tables into this folder.
    WorkFolder = ProgramFolder();
}

TDesignForm::~TDesignForm()
{
    // The inspector has no owner, so it would outlive the form if it were not closed here. After a
    // normal close CloseQuery has already done this and the call does nothing.
    CloseInspector();
    if (::DesignForm == this)
        ::DesignForm = nullptr;
}

// The form is recognised by identity or class because InitDesign gives it tag 0; other controls
// are taken at their tag. A null control gives -1, which falls outside the kind ranges tested by
// the selectors below.
int TDesignForm::KindOf(TControl* C)
{
    if (!C)
        return -1;
    if (C == ::DesignForm || dynamic_cast<TDesignForm*>(C))
        return isTQlvForm;
    return int(C->Tag());
}

// ---------------------------------------------------------------------------------------------------------------
// The mirror

void TDesignForm::InitDesign(TQlvDBEditForm* F)
{
    if (LabelInfo())
        LabelInfo()->SetVisible(false);
    // Has to be set before DoPanels runs, which reads the title bar, the info label and the
    // controls register through it.
    SourceFrm = F;
    SetName(F->Name());
    SetCaption(F->GetCaption());
    SetTag(0);
    // The form gets the source's size before any mirror is created, so aligned mirrors are laid
    // out in a window of the right size.
    SetHeight(F->Height());
    SetWidth(F->Width());
    SetColor(F->Color());
    SetBorderStyle(bsSizeable);
    // InitMirror fills this in when it meets the navigator toolbar; without one it stays null and
    // StartDesignForm looks for no cancel button.
    Navigator = nullptr;
    DoPanels(F, this);
    SetBounds(F->Left(), F->Top(), F->Width(), F->Height());
}

// Mirrors the direct children of Source into Target. Deeper levels come from InitMirror, which
// calls back here for panels and tab pages, so the mirror has the same nesting as the form.
void TDesignForm::DoPanels(TWinControl* Source, TWinControl* Target)
{
    for (int i = 0; i < Source->ControlCount(); ++i)
    {
        TControl* c = Source->Controls(i);
        if (c == static_cast<TControl*>(SourceFrm->TitleBar()) || c == static_cast<TControl*>(SourceFrm->LabelInfo()))
            continue;
        // A control needs a row in the source form's register. With Visible 0 and Custom 0 it is
        // passed over; a hidden custom control (0 + 1) still gets a mirror, so it can be shown
        // again from the designer.
        const TQlvDesignRow* r = SourceFrm->ControlsTbl->FindByControl(reinterpret_cast<intptr_t>(c));
        if (!r || r->Visible + r->Custom <= 0)
            continue;
        InitMirror(c, Target);
    }
}

TControl* TDesignForm::InitMirror(TControl* S, TWinControl* Parent)
{
    const TMouseEvent down = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        MouseDownHandler(s, b, sh, x, y);
    };
    const TNotifyEvent select = [this](TObject* s) { SetObjSelected(s); };
    // Both toolbars are shown as a captioned panel without their buttons. The panel keeps a
    // pointer to the real toolbar in Original.
    if (QlvIsClass(S, "TQlvDBDefNavigatorToolbar") || dynamic_cast<TQlvNetscapeToolbar*>(S))
    {
        const bool nav = !dynamic_cast<TQlvNetscapeToolbar*>(S);
        auto* p = new TQlvPaintedPanel(this);
        CopyCommon(S, p, nav ? isTQlvDBDefNavigatorToolbar : isTQlvNetscapeToolbar);
        p->SetParent(Parent);
        CopyLook(S, p);
        p->SetBorderStyle(bsSingle);
        p->SetCaption(nav ? String("Navigator") : S->Name());
        p->Original = S;
        p->VisibleInForm = nav ? S->Visible() : true;
        p->CustomAdded = false;
        p->OnMouseDown = down;
        // This is the real navigator of the edited form and not its mirror, so StartDesignForm can
        // search it for the cancel button after the design form has closed.
        if (nav)
            Navigator = S;
        return p;
    }
    if (auto* s = dynamic_cast<TQlvPaintedPanel*>(S))
    {
        auto* p = new TQlvPaintedPanel(this);
        CopyCommon(S, p, isTQlvPaintedPanel);
        p->SetParent(Parent);
        p->SetParentBackground(false);
        p->SetCtl3D(false);
        p->SetBevelInner(s->BevelInner());
        p->SetBevelOuter(s->BevelOuter());
        p->SetBevelKind(s->BevelKind());
        p->SetBorderStyle(s->BorderStyle());
        p->SetBorderWidth(s->BorderWidth());
        p->SetCaption(s->Caption());
        CopyLook(S, p);
        p->OnMouseDown = down;
        // A panel tagged isNoDesign can be moved and sized itself, but its children get no mirrors
        // and so no rows in the design.
        if (s->Tag() != isNoDesign)
            DoPanels(s, p);
        return p;
    }
    if (auto* s = dynamic_cast<TQlvDBGrid*>(S))
    {
        auto* g = new TQlvDBGrid(this);
        CopyCommon(S, g, isTQlvDBGrid);
        g->SetParent(Parent);
        CopyLook(S, g);
        // The mirror shows the live data of the edited form; read-only mode keeps clicks and keys
        // in the designer from changing records.
        g->SetDataSource(s->DataSource());
        g->SetReadOnly(true);
        g->SetOptions(TDBGridOptions{dgTitles, dgIndicator, dgColLines, dgRowLines, dgRowSelect});
        g->OnMouseDown = down;
        return g;
    }
    if (auto* s = dynamic_cast<TQlvCustomRadioGroup*>(S))
    {
        // One branch serves the plain and the data-aware group. The tag tells them apart later,
        // and the bound one also takes over source, field and values.
        auto* db = dynamic_cast<TQlvDBActiveRadioGroup*>(S);
        TQlvCustomRadioGroup* r = db ? static_cast<TQlvCustomRadioGroup*>(new TQlvDBActiveRadioGroup(this))
                                     : new TQlvRadioGroup(this);
        CopyCommon(S, r, db ? isTQlvDBActiveRadioGroup : isTQlvRadioGroup);
        r->SetParent(Parent);
        CopyLook(S, r);
        r->SetIsBold(s->IsBold());
        r->SetColumns(s->Columns());
        r->SetItems(s->Items());
        if (db)
        {
            auto* m = static_cast<TQlvDBActiveRadioGroup*>(r);
            m->SetDataSource(db->DataSource());
            m->SetDataField(db->DataField());
            m->SetValues(db->Values());
        }
        else
            r->CustomAdded = false;
        // With its buttons disabled the group does not change its choice on a click; the click is
        // used for selecting the group.
        for (auto* b : r->Buttons())
            reinterpret_cast<TControl*>(b)->SetEnabled(false);
        r->OnClick = select;
        return r;
    }
    if (auto* s = dynamic_cast<TQlvDBLookup*>(S))
    {
        auto* l = new TQlvDBLookup(this);
        CopyCommon(S, l, isTQlvDBLookup);
        l->SetParent(Parent);
        l->SetCaption(s->Caption());
        l->SetLookupShowOptions(s->LookupShowOptions());
        l->SetSeparator(s->Separator());
        l->SetText(s->Text());
        l->SetTextToRightWidth(s->TextToRightWidth());
        l->SetDataSource(s->DataSource());
        l->SetDataField(s->DataField());
        l->SetLookupSource(s->LookupSource());
        l->SetLookupField(s->LookupField());
        l->SetLookupDisplay(s->LookupDisplay());
        l->CustomAdded = false;
        l->OnMouseDown = down;
        return l;
    }
    if (auto* s = dynamic_cast<TQlvTouchButton*>(S))
    {
        // A glass button is also a touch button, so both share this branch and differ in the
        // object created, the tag and the back colour.
        const bool glass = dynamic_cast<TQlvGlassButton*>(S) != nullptr;
        // The grid-setup button of the framework is no design item.
        if (!glass && s->Caption() == QlvCtrlText("Configurare grila", &TMLCtrl32::mlConfigurareGrila) &&
            s->Kind() == mkSagRight && !s->TabStop())
            return nullptr;
        TQlvTouchButton* b = glass ? new TQlvGlassButton(this) : new TQlvTouchButton(this);
        CopyCommon(S, b, glass ? isTQlvGlassButton : isTQlvTouchButton);
        b->SetParent(Parent);
        b->SetFont(S->Font());
        b->SetIsBold(s->IsBold());
        b->SetMargin(s->Margin());
        b->SetSpacing(s->Spacing());
        b->SetCaptionVisible(s->CaptionVisible);
        b->SetButtonLayout(s->ButtonLayout());
        b->SetUseBorderColor(s->UseBorderColor());
        b->SetUsedBorderColor(s->UsedBorderColor());
        b->SetTipBulina(s->TipBulina());
        b->SetCaptionOver(s->CaptionOver());
        b->SetCentered(s->Centered());
        b->SetCaption(s->Caption());
        b->SetKind(s->Kind());
        // The design form runs modally, and a button with a modal result would close it at the
        // first click.
        b->SetModalResult(mrNone);
        if (glass)
        {
            // A panel or form gives the back colour; for other parents, such as a tab page, the
            // design form's own colour is used.
            if (dynamic_cast<TCustomPanel*>(Parent) || dynamic_cast<TCustomForm*>(Parent))
                b->BackColor = Parent->Color();
            else
                b->BackColor = Color();
        }
        b->OnMouseDown = down;
        return b;
    }
    if (auto* s = dynamic_cast<TQlvNiceButton*>(S))
    {
        auto* b = new TQlvNiceButton(this);
        CopyCommon(S, b, isTQlvNiceButton);
        b->SetParent(Parent);
        b->SetCaption(s->Caption());
        b->SetFont(S->Font());
        b->SetIsBold(s->IsBold());
        b->SetCaptionVisible(s->CaptionVisible);
        b->SetKind(s->Kind());
        b->OnMouseDown = down;
        return b;
    }
    if (auto* s = dynamic_cast<TQlvButton*>(S))
    {
        auto* b = new TQlvButton(this);
        CopyCommon(S, b, isTQlvButton);
        b->SetParent(Parent);
        b->SetCaption(s->Caption());
        b->SetFont(S->Font());
        b->SetIsBold(s->IsBold());
        b->SetMargin(s->Margin());
        b->SetSpacing(s->Spacing());
        b->SetButtonLayout(s->ButtonLayout());
        b->SetCaptionVisible(s->CaptionVisible());
        b->OnMouseDown = down;
        return b;
    }
    if (auto* s = dynamic_cast<TQlvActiveLabel*>(S))
    {
        // A memo stands for the label, which has no window of its own.
        auto* m = new TQlvActiveMemo(this);
        // The tag says label although the object is a memo. Recording and the colour and align
        // commands go by the tag, while SetMarkers goes by the real class.
        CopyCommon(S, m, isTQlvActiveLabel);
        m->SetParent(Parent);
        m->SetCaption(s->Caption());
        m->SetReadOnly(true);
        m->SetCtl3D(false);
        m->SetBevelInner(bvNone);
        m->SetBevelOuter(bvNone);
        m->SetBorderStyle(bsNone);
        m->SetParentColor(true);
        // The colour comes after ParentColor on purpose: in the VCL this assignment ends the
        // parent's influence and leaves the label's own colour.
        m->SetColor(s->Color());
        m->SetFont(S->Font());
        m->SetIsBold(s->IsBold());
        m->CustomAdded = false;
        m->OnMouseDown = down;
        return m;
    }
    // Data-aware edits, memos and combos are tested before their plain bases: a mirror of the base would
    // lose the binding of an added control at the next save.
    if (auto* s = dynamic_cast<TQlvActiveEdit*>(S))
    {
        auto* db = dynamic_cast<TQlvDBActiveEdit*>(S);
        TQlvActiveEdit* e = db ? new TQlvDBActiveEdit(this) : new TQlvActiveEdit(this);
        CopyCommon(S, e, db ? isTQlvDBActiveEdit : isTQlvActiveEdit);
        e->SetParent(Parent);
        // A bound edit gets its text from the field, so the text is copied for the plain one
        // alone.
        if (!db)
            e->SetText(s->Text());
        e->SetBevelOuter(s->BevelOuter());
        e->SetBevelInner(s->BevelInner());
        e->SetBevelKind(s->BevelKind());
        e->SetBorderStyle(s->BorderStyle());
        CopyLook(S, e);
        e->SetIsBold(s->IsBold());
        if (db)
        {
            auto* m = static_cast<TQlvDBActiveEdit*>(e);
            m->SetDataSource(db->DataSource());
            m->SetDataField(db->DataField());
        }
        e->OnMouseDown = down;
        return e;
    }
    if (auto* s = dynamic_cast<TQlvActiveMemo*>(S))
    {
        auto* db = dynamic_cast<TQlvDBActiveMemo*>(S);
        TQlvActiveMemo* m = db ? new TQlvDBActiveMemo(this) : new TQlvActiveMemo(this);
        CopyCommon(S, m, db ? isTQlvDBActiveMemo : isTQlvActiveMemo);
        m->SetParent(Parent);
        CopyLook(S, m);
        m->SetIsBold(s->IsBold());
        if (db)
        {
            auto* d = static_cast<TQlvDBActiveMemo*>(m);
            d->SetDataSource(db->DataSource());
            d->SetDataField(db->DataField());
        }
        m->OnMouseDown = down;
        return m;
    }
    if (auto* s = dynamic_cast<TQlvCustomCheckBox*>(S))
    {
        auto* db = dynamic_cast<TQlvDBActiveCheckBox*>(S);
        TQlvCustomCheckBox* b = db ? static_cast<TQlvCustomCheckBox*>(new TQlvDBActiveCheckBox(this))
                                   : new TQlvActiveCheckBox(this);
        CopyCommon(S, b, db ? isTQlvDBActiveCheckBox : isTQlvActiveCheckBox);
        b->SetParent(Parent);
        b->SetCaption(s->Caption());
        CopyLook(S, b);
        b->SetIsBold(s->IsBold());
        if (db)
        {
            auto* d = static_cast<TQlvDBActiveCheckBox*>(b);
            d->SetDataSource(db->DataSource());
            d->SetDataField(db->DataField());
        }
        b->OnMouseDown = down;
        return b;
    }
    if (auto* s = dynamic_cast<TQlvActiveCombo*>(S))
    {
        auto* db = dynamic_cast<TQlvDBActiveCombo*>(S);
        TQlvActiveCombo* c = db ? new TQlvDBActiveCombo(this) : new TQlvActiveCombo(this);
        CopyCommon(S, c, db ? isTQlvDBActiveCombo : isTQlvActiveCombo);
        c->SetParent(Parent);
        CopyLook(S, c);
        c->SetIsBold(s->IsBold());
        c->SetBevelInner(s->BevelInner());
        c->SetBevelOuter(s->BevelOuter());
        c->SetBevelKind(s->BevelKind());
        c->SetStyle(csDropDownList);
        c->Items()->SetText(s->Items()->Text());
        c->SkipDrop = true;
        if (db)
        {
            auto* d = static_cast<TQlvDBActiveCombo*>(c);
            d->SetDataSource(db->DataSource());
            d->SetDataField(db->DataField());
            d->SetTranslateValue(db->TranslateValue());
        }
        c->OnMouseDown = down;
        c->OnClick = select;
        return c;
    }
    if (auto* s = dynamic_cast<TQlvTabCtrl32*>(S))
    {
        auto* t = new TQlvTabCtrl32(this);
        CopyCommon(S, t, isTQlvTabCtrl32);
        t->SetParent(Parent);
        t->SetMiddleColor(s->MiddleColor());
        t->SetMisterColor(s->MisterColor());
        t->SetFont(S->Font());
        t->SetTitleFont(s->TitleFont());
        t->CustomAdded = false;
        // Selection is tied to the release of the button here. MouseDownHandler ignores a tab
        // control that is already marked, so the user can change pages without losing or toggling
        // the selection.
        t->OnMouseUp = down;
        for (int k = 0; k < s->PageCount(); ++k)
        {
            TTabSheet* sp = s->Pages(k);
            // Hidden pages get no mirror, so page numbers can differ from the source: with source
            // page 0 hidden, source page 1 becomes mirror page 0, and the recorded path uses the
            // mirror's number.
            if (!sp->TabVisible())
                continue;
            auto* p = new TQlvTabSheet(this);
            // The page control places its pages, so a page does not go through CopyCommon and its
            // bounds and alignment are not copied.
            p->SetPageControl(t);
            p->SetTag(isTQlvTabSheet);
            p->SetName(sp->Name());
            p->SetCaption(sp->Caption());
            p->SetHelpKeyword(sp->HelpKeyword());
            p->SetHint(IntToStr(int64_t(reinterpret_cast<intptr_t>(sp))));
            p->OnMouseDown = down;
            try
            {
                DoPanels(sp, p);
            }
            catch (...)
            {
                // A page whose children could not be mirrored is removed before the error goes on,
                // so no half-filled page stays in the tab control.
                delete p;
                throw;
            }
        }
        return t;
    }
    // DoPanels ignores the result, so a control of another class is simply absent from the
    // designer.
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Recording and saving

void TDesignForm::RecordOne(TDesignTool& Tool, TControl* C, int Kind)
{
    Tool.InitKind(Kind, C);
}

// Records the children of Container depth first. The path is built from child indexes: the form is
// 0, its second child 0.01, and the third child of that one 0.01.02.
void TDesignForm::RezolvaCopii(TDesignTool& Tool, TWinControl* Container, const String& Path)
{
    for (int i = 0; i < Container->ControlCount(); ++i)
    {
        TControl* c = Container->Controls(i);
        // These helpers are not part of the design. They still use up an index, so the paths may
        // have gaps.
        if (c == static_cast<TControl*>(TitleBar()) || c == static_cast<TControl*>(LabelInfo()) ||
            c->Tag() == DesignMarkerTag || c == Clipbrd)
            continue;
        const String path = Path + "." + Seg(i);
        // InitKind has no path parameter; the tool holds the current path as state. It must be set
        // before the record is made, and a recursion may leave a deeper path behind, which the
        // next turn of the loop replaces.
        Tool.ParentTree = path;
        const int kind = int(c->Tag());
        if (kind == isTQlvPaintedPanel)
        {
            RecordOne(Tool, c, kind);
            // The panel's own record comes before those of its children, so a parent precedes its
            // content in the table.
            RezolvaCopii(Tool, static_cast<TWinControl*>(c), path);
        }
        else if ((kind >= 2 && kind <= 9) || (kind >= 14 && kind <= 21) || kind == 23 || kind == 24)
            RecordOne(Tool, c, kind);
        else if (kind == isTQlvTabCtrl32)
        {
            RecordOne(Tool, c, kind);
            auto* t = static_cast<TQlvTabCtrl32*>(c);
            // Pages are recorded here and not by the loop over controls. Each adds its own level:
            // page 0 of a tab control at 0.03 is 0.03.00, and its first child 0.03.00.00.
            for (int p = 0; p < t->PageCount(); ++p)
            {
                const String pp = path + "." + Seg(p);
                Tool.ParentTree = pp;
                Tool.InitTQlvTabSheet(t->Pages(p));
                RezolvaCopii(Tool, t->Pages(p), pp);
            }
        }
    }
}

// Records the mirror into one of two tables. With Original false it is the current state, taken at
// each save. With Original true it is the baseline taken when the inspector opens, against which
// BSaveClick looks for changes.
void TDesignForm::LoadDesign(bool Original)
{
    TMemTable* dest = Original ? OrigDesignData.get() : DesignData.get();
    if (!dest || !SourceFrm)
        return;
    {
        // The inner block ends the tool's life before the table is saved to file or searched.
        TDesignTool tool(this, ControlsTbl.get(), Original ? SourceFrm->OrigDesignData.get() : nullptr, dest, false);
        tool.ParentTree = "0";
        tool.InitKind(isTQlvForm, this);
        RezolvaCopii(tool, this, "0");
    }
    const String folder = WorkFolder;
    if (!Original)
    {
        dest->SaveToFile(folder + "SaveDesignTbl.fds");
        return;
    }
    dest->SaveToFile(folder + "OrigBeforeSinc.fds");
    // The caller's index is put back at the end; the merge below runs under NameTip.
    const String idx = dest->IndexName();
    dest->SetIndexName("NameTip");
    TMemTable* src = SourceFrm->OrigDesignData.get();
    if (src && src->Active())
    {
        src->SaveToFile(folder + "OrigSursaTbl.fds");
        // The mirror already shows the effect of an earlier design, so the fresh baseline is
        // corrected with the source form's original rows. If a saved design widened a button from
        // 100 to 150, the mirror records 150; the original row brings back 100, and the next save
        // still sees 150 as a change.
        for (src->First(); !src->Eof(); src->Next())
        {
            const String name = src->FieldByName("Name")->AsString();
            const int tip = src->FieldByName("Tip")->AsInteger();
            // Controls without a mirror, such as those hidden by the design, have no row here to
            // correct.
            if (!FindNameTip(dest, name, tip))
                continue;
            dest->Edit();
            const int custom = src->FieldByName("Custom")->AsInteger();
            dest->FieldByName("Custom")->SetAsInteger(custom);
            if (custom == 0)
            {
                // The column called NULL holds a bit set, one bit for each property that the row
                // speaks for. Properties whose bit is clear keep the value just recorded from the
                // mirror.
                const int mask = src->FieldByName("NULL")->AsInteger();
                dest->FieldByName("NULL")->SetAsInteger(mask);
                for (int j = DesignFirstProp; j <= DesignLastProp; ++j)
                    if (mask & DesignBit(j))
                        dest->FieldByName(DesignFieldNames[j])->SetAsVariant(
                            src->FieldByName(DesignFieldNames[j])->AsVariant());
            }
            dest->Post();
        }
    }
    dest->SetIndexName(idx);
    dest->SaveToFile(folder + "OrigDesignTbl.fds");
}

void TDesignForm::BSaveClick(TObject*)
{
    // The save runs in a fixed order: empty the table, record the mirror, cut the rows down to
    // their changes, carry over rows of hidden controls, write the file. Without both tables and a
    // source form nothing happens.
    TMemTable* t = DesignData.get();
    TMemTable* o = OrigDesignData.get();
    if (!t || !o || !SourceFrm)
        return;
    t->Last();
    while (!t->IsEmpty())
    {
        t->Last();
        t->Delete();
    }
    LoadDesign(false);
    // The original table stays on this index after the save.
    o->SetIndexName("NameTip");
    // Rows of original controls are reduced to what differs from the form as built.
    std::vector<std::pair<String, int>> pending;
    // The keys are collected first because the next loop deletes rows and each FindNameTip moves
    // the cursor, either of which would upset a direct walk through the table.
    for (t->First(); !t->Eof(); t->Next())
        pending.emplace_back(t->FieldByName("Name")->AsString(), t->FieldByName("Tip")->AsInteger());
    for (const auto& [name, tip] : pending)
    {
        // The search also puts the table on the row that is compared, edited or deleted below.
        // Rows of added controls stay whole, as they have no original to compare with.
        if (!FindNameTip(t, name, tip) || t->FieldByName("Custom")->AsInteger() == 1)
            continue;
        // Puts the original table on the matching row. If there is none, the user is told, the
        // full row is kept and the save goes on with the next control.
        if (!FindNameTip(o, name, tip))
        {
            ErrorMsg("[" + name + "]##Original record not found!");
            continue;
        }
        int mask = 0;
        // Collects a bit for each property whose value differs; the same bits tell LoadDesign
        // which values to take from a row.
        for (int j = DesignFirstProp; j <= DesignLastProp; ++j)
            if (!EqualValues(t->FieldByName(DesignFieldNames[j]), o->FieldByName(DesignFieldNames[j])))
                mask |= DesignBit(j);
        // A control that equals its original leaves no row, so a property set back to its first
        // value drops out of the design.
        if (mask == 0)
            t->Delete();
        else
        {
            // The row keeps its other values too; the mask tells which of them are changes.
            t->Edit();
            t->FieldByName("NULL")->SetAsInteger(mask);
            t->Post();
        }
    }
    // A control the saved design hides has no mirror: its row is carried over, or the save would show it again.
    if (TMemTable* s = SourceFrm->DesignData.get(); s && s->Active())
        for (s->First(); !s->Eof(); s->Next())
        {
            if (s->FieldByName("Custom")->AsInteger() != 0)
                continue;
            const String name = s->FieldByName("Name")->AsString();
            const int tip = s->FieldByName("Tip")->AsInteger();
            // A control that has a mirror but no row was found unchanged above. Bringing back its
            // old row would undo the user's return to the original, so the old row is carried over
            // just for controls with neither a mirror nor a row.
            if (tip == isTQlvForm || FindComponent(name) || FindNameTip(t, name, tip))
                continue;
            t->Append();
            for (int f = 0; f < 30; ++f)
                t->FieldByName(DesignFieldNames[f])->SetAsVariant(s->FieldByName(DesignFieldNames[f])->AsVariant());
            t->Post();
        }
    // With no file name the new design stays in memory.
    const String file = SourceFrm->DesignTblName;
    if (!file.isEmpty())
        t->SaveToFile(file);
}

// ---------------------------------------------------------------------------------------------------------------
// Selection

void TDesignForm::MouseDownHandler(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
    // Single entry for mouse input from the form and its mirrors. The right button opens the menu
    // and leaves the selection alone; Popup wants screen coordinates, hence the conversion.
    auto* c = dynamic_cast<TControl*>(Sender);
    if (Button == mbRight)
    {
        if (c)
        {
            const TPoint p = c->ClientToScreen(TPoint{X, Y});
            PopupMenu1->Popup(p.X, p.Y);
        }
        return;
    }
    // In multiple selection a second pass through SetObjSelected would take the tab control out of
    // the list, so a marked one is left alone.
    if (auto* t = dynamic_cast<TQlvTabCtrl32*>(c); t && t->Selectat())
        return;
    if (auto* p = dynamic_cast<TQlvTabSheet*>(c))
    {
        auto* t = dynamic_cast<TQlvTabCtrl32*>(p->PageControl());
        if (!t || t->Selectat())
            return;
        // A click on a page selects the tab control that holds it; the page itself has no
        // selection marks.
        SetObjSelected(t);
        return;
    }
    SetObjSelected(Sender);
}

// Gives false for the form alone. A tab page or a null control gives true without any drawing.
bool TDesignForm::SwitchSelected(bool Show, TControl* Control)
{
    const int k = KindOf(Control);
    if (k == isTQlvForm || k == isTQlvTabSheet || k < 0)
        return k != isTQlvForm;
    SetMarkers(Control, Show);
    return true;
}

// Makes the clicked control current and keeps marks, list and inspector in step. The old marks
// must go before InspectObj changes CurrentControl, since afterwards the former control is no
// longer known.
void TDesignForm::SetObjSelected(TObject* Sender)
{
    auto* c = dynamic_cast<TControl*>(Sender);
    if (!c || !Inspector)
        return;
    TFrmObjInspector& in = *Inspector;
    if (c == this)
    {
        // A click on the bare form ends the selection of a single control and shows the form's own
        // properties.
        if (in.CurrentControl)
            SwitchSelected(false, in.CurrentControl);
        in.InspectObj(this);
        return;
    }
    // Another form or a control without a parent cannot be selected, because the code below
    // compares parents.
    if (KindOf(c) == isTQlvForm || !c->Parent())
        return;
    if (Qlv_DesignSingleSelect)
    {
        if (c == in.CurrentControl)
            return;
        if (in.CurrentControl)
            SwitchSelected(false, in.CurrentControl);
    }
    else
    {
        // The selected controls share one parent. With A selected, a click on its sibling B gives
        // A, B; a second click on A leaves B; a click on C in another panel drops the marks and
        // gives just C.
        auto& list = in.SelectedList;
        TWinControl* p = in.CurrentControl ? in.CurrentControl->Parent() : nullptr;
        auto it = std::find(list.begin(), list.end(), c);
        // No parent means nothing or the form itself is current, so a new list is begun.
        if (!p)
        {
            for (TControl* s : list)
                SwitchSelected(false, s);
            list.clear();
            list.push_back(c);
        }
        else if (c->Parent() == p && it != list.end())
        {
            SwitchSelected(false, c);
            list.erase(it);
            if (!list.empty())
            {
                // The first remaining control becomes current. It still has its marks, so nothing
                // more is drawn.
                in.InspectObj(list.front());
                return;
            }
            // When the last control is taken out, the selection moves up to its parent. The form
            // is not put into the list, so at the top level the list stays empty.
            c = c->Parent();
            if (c != this && c->Parent())
                list.push_back(c);
        }
        else if (c->Parent() == p)
            list.push_back(c);
        else
        {
            for (TControl* s : list)
                SwitchSelected(false, s);
            list.clear();
            list.push_back(c);
        }
    }
    in.InspectObj(c);
    // Marks whatever InspectObj left as current; for the form this does nothing.
    SwitchSelected(true, in.CurrentControl);
}

// Wired to the inspector's move event. Switching the marks off and on again makes them fit the new
// bounds, and the control ends up marked.
void TDesignForm::RedrawSelected(TObject* Sender)
{
    if (auto* c = dynamic_cast<TControl*>(Sender))
    {
        SwitchSelected(false, c);
        SwitchSelected(true, c);
    }
}

// The event passes nothing but the sender, so the chosen value travels in the control's
// HelpContext; the colour and boolean handlers work in the same way. A null sender has kind -1 and
// is ignored.
void TDesignForm::AlignSelected(TObject* Sender)
{
    auto* c = dynamic_cast<TControl*>(Sender);
    const int k = KindOf(c);
    if ((k >= 1 && k <= 9) || (k >= 14 && k <= 24) || k == 26)
        c->SetAlign(TAlign(c->HelpContext()));
}

void TDesignForm::ColorSelected(TObject* Sender)
{
    auto* c = dynamic_cast<TControl*>(Sender);
    const int k = KindOf(c);
    if (k == 1 || k == 2 || k == 4 || k == 5 || (k >= 14 && k <= 21) || k == 23 || k == 24)
    {
        // The colour is followed by clearing ParentColor, so a later colour change of the parent
        // does not replace the chosen one.
        c->SetColor(TColor(c->HelpContext()));
        c->SetParentColor(false);
    }
    else if (k == 9)
        static_cast<TQlvButton*>(c)->SetColor(TColor(c->HelpContext()));
    else if (k == 22)
        static_cast<TQlvTabCtrl32*>(c)->SetMiddleColor(TColor(c->HelpContext()));
}

void TDesignForm::BooleanSelected(TObject* Sender)
{
    auto* c = dynamic_cast<TControl*>(Sender);
    if (!c)
        return;
    // One number carries both property and value: the magnitude names the property and the sign
    // its state. Plus isFVisible shows the control, minus isFVisible hides it.
    const int v = c->HelpContext();
    const bool on = v > 0;
    const int k = KindOf(c);
    // The static casts below depend on this test, as the kind is the sole check of the class.
    const bool touch = k == 6 || k == 7 || k == 10 || k == 11;
    switch (v < 0 ? -v : v)
    {
    case isFCaptionVisible:
        if (touch) static_cast<TQlvNiceButton*>(c)->SetCaptionVisible(on);
        break;
    case isFCentered:
        if (touch) static_cast<TQlvTouchButton*>(c)->SetCentered(on);
        break;
    case isFParentColor:
        if (k == 1 || k == 2 || k == 4 || k == 5 || (k >= 14 && k <= 21) || k == 23 || k == 24)
            c->SetParentColor(on);
        break;
    case isFVisible:
        // The filters are cleared before the register changes, and the list is rebuilt from it
        // afterwards.
        if (Inspector)
            Inspector->ClearFilters();
        c->SetVisible(on);
        // The inspector's list reads visibility from this register and not from the controls, so
        // it has to follow the change.
        for (auto& r : ControlsTbl->rows)
            if (SameText(r.ControlName, c->Name()))
                r.Visible = on ? 1 : 0;
        if (Inspector)
            Inspector->RefreshList();
        break;
    case isFInvertDSState:
        if (auto* g = dynamic_cast<TQlvDBGlassButton*>(c)) g->SetInvertDSState(on);
        else if (auto* t = dynamic_cast<TQlvDBTouchButton*>(c)) t->SetInvertDSState(on);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Pickers

namespace
{
std::unique_ptr<TQlvListDlg> Picker(const String& Title, int Rows)
{
    auto d = std::make_unique<TQlvListDlg>(nullptr);
    d->SetTitle(Title);
    d->SetCaption(Title);
    d->SetVisibleItems(Rows);
    // Sorting must stay off: the index that Execute returns is used directly in the caller's
    // vector of names.
    d->SetSorted(false);
    TFont f;
    f.Assign(d->GridFont());
    f.SetStyle(TFontStyles{fsBold});
    d->SetGridFont(f);
    return d;
}

// Starts on the current value, or on the first entry if the value is not in the list. The index
// returned may lie outside the list when nothing was chosen, so callers check its range.
int Choose(TQlvListDlg& d, const std::vector<String>& Names, const String& Value, TControl* Anchor)
{
    int pre = 0;
    for (int i = 0; i < int(Names.size()); ++i)
    {
        d.Add(Names[size_t(i)], nullptr);
        if (SameText(Names[size_t(i)], Value))
            pre = i;
    }
    d.SetSelectedIndex(pre);
    return d.Execute(Anchor, 200);
}
} // namespace

// With one source there is nothing to ask and it is returned at once. Null stands both for an
// empty list and for no choice, so the caller must be ready for it.
TDataSource* TDesignForm::SetDatasource(const String& Value, TControl* Anchor)
{
    std::vector<TDataSource*>& l = SourceFrm->DSDesignList;
    if (l.empty())
        return nullptr;
    if (l.size() == 1)
        return l.front();
    std::vector<String> names;
    for (TDataSource* d : l)
        names.push_back(d->Name());
    auto d = Picker("DS", 5);
    const int k = Choose(*d, names, Value, Anchor);
    return k >= 0 && k < int(l.size()) ? l[size_t(k)] : nullptr;
}

String TDesignForm::SetField(const String& Source, const String& Value, TControl* Anchor)
{
    TDataSource* ds = nullptr;
    for (TDataSource* d : SourceFrm->DSDesignList)
        if (SameText(d->Name(), Source))
            ds = d;
    // An unknown source or one without a data set leaves the present value in place, as does a
    // dialog closed without a choice.
    if (!ds || !ds->DataSet())
        return Value;
    std::vector<String> names;
    TFieldDefs& defs = ds->DataSet()->FieldDefs();
    // Field definitions are preferred; the existing field objects serve when there are none. Both
    // loops start at 1 and leave out the first field: ID, Name, City offers Name and City.
    if (defs.Count() == 0)
        for (int k = 1; k < ds->DataSet()->Fields().Count(); ++k)
            names.push_back(ds->DataSet()->Fields()[k]->FieldName());
    else
        for (int k = 1; k < defs.Count(); ++k)
            names.push_back(defs[k].Name);
    auto d = Picker("Fields", 15);
    const int k = Choose(*d, names, Value, Anchor);
    return k >= 0 && k < int(names.size()) ? names[size_t(k)] : Value;
}

TQlvDBDataConnection* TDesignForm::SetLookupSource(const String& Value, TControl* Anchor)
{
    std::vector<String> names(std::begin(Design_DCNames), std::end(Design_DCNames));
    auto d = Picker("DC", 5);
    const int k = Choose(*d, names, Value, Anchor);
    // The list has ten entries numbered from 0, while connections are numbered from 1: choosing
    // the third gives k = 2 and connection 3. That number is also left in the anchor's Tag.
    if (k < 0 || k >= 10)
        return nullptr;
    if (Anchor)
        Anchor->SetTag(k + 1);
    return Design_DataConnection(k + 1);
}

String TDesignForm::SetLookupField(const String& Source, const String& Value, TControl* Anchor)
{
    // Turns the connection's name back into its number; 0 means the name is not known and the
    // value stays as it is.
    int n = 0;
    for (int k = 0; k < 10; ++k)
        if (SameText(Design_DCNames[k], Source))
            n = k + 1;
    TQlvDBDataConnection* dc = n ? Design_DataConnection(n) : nullptr;
    if (!dc || !dc->DataSet())
        return Value;
    TDataSet* ds = dc->DataSet();
    // The names are read from the field objects, which a closed data set may not have, so it is
    // opened first and left open.
    if (!ds->Active())
        ds->Open();
    std::vector<String> names;
    // Starts at 0, unlike SetField, so the first field can be chosen too.
    for (int k = 0; k < ds->Fields().Count(); ++k)
        names.push_back(ds->Fields()[k]->FieldName());
    auto d = Picker("Fields", 15);
    const int k = Choose(*d, names, Value, Anchor);
    return k >= 0 && k < int(names.size()) ? names[size_t(k)] : Value;
}

String TDesignForm::SetLookupDisplay(const String& Source, const String& Value, TControl* Anchor)
{
    return SetLookupField(Source, Value, Anchor);
}

// ---------------------------------------------------------------------------------------------------------------
// Window

void TDesignForm::OpenInspector()
{
    if (Inspector)
        return;
    // Created without an owner: CloseInspector is responsible for deleting it.
    Inspector = new TFrmObjInspector(nullptr);
    XInspector = Inspector;
    Inspector->SetDesignFrm(this);
    // The inspector reports a chosen value through these events and the form applies it to the
    // control, so the rules on kinds stay in this class.
    Inspector->OnBooleanSelector = [this](TObject* s) { BooleanSelected(s); };
    Inspector->OnAlignSelector = [this](TObject* s) { AlignSelected(s); };
    Inspector->OnColorSelector = [this](TObject* s) { ColorSelected(s); };
    Inspector->OnMoveSelector = [this](TObject* s) { RedrawSelected(s); };
    Inspector->SetLeft(Screen->Width() - Inspector->Width());
    Inspector->SetTop(0);
    Inspector->SetHeight(Screen->Height() - 40);
    Inspector->Show();
    Inspector->InspectObj(this);
    // The table leaves its owner for the call and the pointer held afterwards is taken back, so it
    // stays owned even if the call puts another table in its place.
    TMemTable* o = OrigDesignData.release();
    MakeTblDesign(o);
    OrigDesignData.reset(o);
    TMemTable* d = DesignData.release();
    MakeTblDesign(d);
    DesignData.reset(d);
    // The baseline has to be taken before the user changes anything; an edit made earlier would
    // count as original and be lost from the save.
    LoadDesign(true);
    if (SourceFrm)
        SetBounds(SourceFrm->Left(), SourceFrm->Top(), Width(), Height());
}

// May be called more than once: CloseQuery does so first and the destructor again. Later calls
// return early and keep Modificat as the first one set it.
void TDesignForm::CloseInspector()
{
    if (!Inspector)
        return;
    Modificat = Inspector->Salvat;
    TFrmObjInspector* i = Inspector;
    // Both pointers are cleared before the delete, so key and refresh messages that arrive during
    // destruction find no inspector.
    Inspector = nullptr;
    XInspector = nullptr;
    delete i;
}

void TDesignForm::DoShow()
{
    TQlvDBEditForm::DoShow();
    // The register of the mirror's controls, which the inspector's list shows: the form and its mirrors.
    ControlsTbl->Clear();
    // The form comes first as the root of the list, with no parent and marked visible.
    ControlsTbl->Append({reinterpret_cast<intptr_t>(this), QlvSelfName(Name()), 0, 1, 0, String()});
    // Walks the components and not the child controls, because the form owns mirrors at any depth
    // and one loop reaches them all.
    for (int i = 0; i < ComponentCount(); ++i)
    {
        auto* c = dynamic_cast<TControl*>(Components(i));
        if (!c || c->Name().isEmpty() || c->Tag() < 1 || c->Tag() >= DesignKindCount ||
            c->Tag() == isTQlvTabSheet || c == Clipbrd)
            continue;
        TWinControl* p = c->Parent();
        // A control counts as custom when its HelpKeyword is New, a mark that CopyCommon carries
        // over from the source.
        ControlsTbl->Append({reinterpret_cast<intptr_t>(c), c->Name(), uint8_t(c->HelpKeyword() == "New" ? 1 : 0),
                             uint8_t(c->Visible() ? 1 : 0), p ? reinterpret_cast<intptr_t>(p) : 0,
                             p ? p->Name() : String()});
    }
    // The register is rebuilt at each showing, the inspector is opened just at the first. It comes
    // after the register because its list is built from it.
    if (!FShown)
    {
        FShown = true;
        OpenInspector();
    }
}

void TDesignForm::Activate()
{
    TQlvDBEditForm::Activate();
    // Hidden again after the base class has run, since the mirror has no use for the framework's
    // info label.
    if (LabelInfo())
        LabelInfo()->SetVisible(false);
    if (RecPanel)
        RecPanel->BringToFront();
}

void TDesignForm::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    // The inspector gets keys first even when the design form has the focus; a key it handles does
    // not reach the base class.
    if (Inspector && Inspector->HandleKey(Key, Shift))
        return;
    TQlvDBEditForm::KeyDown(Key, Shift);
}

void TDesignForm::KeyPress(char16_t& Key)
{
    if (Inspector && Inspector->HandleKeyPress(Key))
        return;
    TQlvDBEditForm::KeyPress(Key);
}

void TDesignForm::WndProc(TMessage& Message)
{
    TQlvDBEditForm::WndProc(Message);
    // Brings the inspector's values up to date after the message has been processed. During
    // destruction the current control may be gone already, so the refresh is skipped.
    if (Message.Msg == WM_QLV_DESIGNREFRESH && !ComponentState().Contains(csDestroying) && Inspector)
        Inspector->SincronInspect(Inspector->CurrentControl);
}

bool TDesignForm::CloseQuery()
{
    const bool r = TQlvDBEditForm::CloseQuery();
    // Closes the inspector once the base class has agreed, so a refused close leaves the session
    // usable. This also sets Modificat before ShowModal returns to StartDesignForm.
    if (r)
        CloseInspector();
    return r;
}

// ---------------------------------------------------------------------------------------------------------------

void StartDesignForm(TQlvDBEditForm* F)
{
    if (::DesignForm || !F)
        return;
    const bool hasAdd = F->HasBtnAdd();
    TDataSet* ds = F->MainSource() ? F->MainSource()->DataSet() : nullptr;
    auto* t = dynamic_cast<TQlvDBTable*>(ds);
    // A form with an add button must be inserting a record when its data set is a TQlvDBTable;
    // otherwise the session does not start. Other data sets are not checked.
    if (hasAdd && ds && t && t->NetState() != dsNetInsert)
    {
        ErrorMsg("Forma trebuie sa fie in stare de INSERT!# (adaugare inregistrare noua in loc de editare).##"
                 "Nu pot lansa maketa de DESIGN!");
        return;
    }
    // Declared ahead of the guard below, which reads both when the function ends.
    TControl* cancel = nullptr;
    bool modified = false;
    struct Finally
    {
        std::function<void()> f;
        // Runs on every way out from here on, exceptions included, so the flag is reset and the
        // design form freed even if building the mirror fails.
        ~Finally() { f(); }
    } finally{[&] {
        Qlv_DesignStarted = false;
        const bool saved = hasAdd && modified;
        delete ::DesignForm;
        ::DesignForm = nullptr;
        // After a saved design the edited form's cancel button is pressed to leave the insert. The
        // click is posted and not sent, so it is handled after this function has returned and the
        // design form is gone.
        if (saved && cancel)
            if (auto* w = dynamic_cast<TWinControl*>(cancel); w && w->HandleAllocated())
                PostMessage(w->Handle(), BM_CLICK, 0, 0);
    }};
    Qlv_DesignStarted = true;
    ::DesignForm = new TDesignForm(F);
    ::DesignForm->BringToFront();
    ::DesignForm->InitDesign(F);
    ::DesignForm->ShowModal();
    // The modal loop is over but the design form still exists, so its results can be read here
    // before the guard deletes it.
    if (TComponent* nav = ::DesignForm->Navigator)
    {
        if (auto* m = dynamic_cast<TQlvDBMasterTable*>(ds))
            m->SkipCancelMess = true;
        // The cancel button may bear either of two names; with neither, no click is posted.
        cancel = dynamic_cast<TControl*>(nav->FindComponent("FBtnRenunt"));
        if (!cancel)
            cancel = dynamic_cast<TControl*>(nav->FindComponent("BtnRenunt"));
    }
    modified = ::DesignForm->Modificat;
    if (modified)
        Design_CFGTable(true);
}
