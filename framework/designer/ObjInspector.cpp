// The object inspector of the run-time designer: inspecting a mirror control, its property rows and their
// editors, adding and deleting added controls, and moving, sizing, aligning and spacing the selection.
#include "framework/designer/ObjInspector.h"
#include "framework/utils/QlvEditMemo.h"
#include "framework/utils/InputAlign.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/designer/DesignCnst.h"
#include "framework/designer/QlvDesign.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvWindows.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Forms.h"

// Lets the user inspect and change the controls of a mirror form while the program runs.
// InspectObj makes a control current, DoInspect and AddRows turn its properties into grid rows,
// and a click beside a row goes through MyMouseUp and EditRow to the Changed routines, which write
// to the controls. CurrentControl, SelectedList and Qlv_DesignSingleSelect together decide through
// Targets which controls an edit reaches. SetDesignFrm has to come first, since the list of
// controls is read from the design form. Adding and deleting also keep the rows of its ControlsTbl
// in step.
TDesignForm* XDesignForm = nullptr;

namespace
{
// The position of a name is the numeric value of its button kind: AddRows uses the kind as an
// index and ChangedKind casts an index back. A name inserted out of order would shift the ones
// after it to the wrong kinds.
const char* const KindNames[] = {
    "mkFirst", "mkPrev", "mkNext", "mkLast", "mkAdd", "mkDelete", "mkRecord", "mkView", "mkPrint", "mkOK",
    "mkCancel", "mkHelp", "mkCustom", "mkYes", "mkNo", "mkClose", "mkAbort", "mkRetry", "mkIgnore", "mkAll",
    "mkEdit", "mkAnalitic", "mkDetalii", "mkQuelvar", "mkSave", "mkPlus", "mkUnelte", "mkConfig", "mkStoc",
    "mkSold", "mkIntr", "mkTransf", "mkIes", "mkBani", "mkMail", "mkBigExit", "mkPlusAdd", "mkMinusDel",
    "mkFirstPag", "mkLastPag", "mkPrevPag", "mkNextPag", "mknPrev", "mknNext", "mkFind", "mkFindNext", "mkGrafic",
    "mkSaveAs", "mkAddMic", "mkDetaliiMic", "mkDeleteMic", "mkFoaie", "mkSplit", "mkCeas", "mkBlueClose",
    "mkBlueSearch", "mkBlueAdd", "mkBlueDetalii", "mkBlueEkiv", "mkBlueInfo", "mkYesToAll", "mkNoToAll",
    "mkSagLeft", "mkSagRight", "mkSagDown", "mkSagUp", "mkCodBare", "mkBalanta", "mkGuys", "mkSemafor", "mkLupa",
    "mkDiskIn", "mkDiskOut", "mkDocStar", "mkCertif", "mkContract", "mkDocIn", "mkSuport", "mkSubunit", "mkFileIn",
    "mkFileOut", "mkClasif", "mkFilesBlue", "mkTools", "mkAngrenaj", "mkBlocaj", "mkKeie", "mkSteag", "mkBlitz",
    "mkClock", "mkDosare", "mkExpert", "mkRubic", "mkBluePlay", "mkBlueRec", "mkConstante", "mkMainExit", "mkExit",
    "mkWord", "mkExcel", "mkPivot", "mkSuplim", "mkColor1", "mkColor2", "mkLupa1", "mkEtaj", "mkPie", "mkX1",
    "mkPrint1", "mkPrint2", "mkPrint3", "mkDiskIn1", "mkDiskOut1", "mkSave1", "mkSaveAs1", "mkCancel1",
    "mkBlueClose1", "mkExit1", "mkQuelvar1", "mkSteag1", "mkWord1", "mkExcel1", "mkRetry1", "mkRetry2", "mkRetry3",
    "mkRetry4", "mkRetry5", "mkEdit1", "mkEdit2", "mkEdit3", "mkBani1", "mkBani2", "mkBani3", "mkBani4", "mkBani5",
    "mkBalanta1", "mkRubic1", "mkNo1", "mkSuport1", "mkCeas1", "mkCeas2", "mkCeas3", "mkCeas4", "mkCeas5",
    "mkClock1", "mkClock2", "mkClock3", "mkDetalii1", "mkDetalii2", "mkDetalii3", "mkDetalii4", "mkDetalii5",
    "mkTools1", "mkTools2", "mkIntr1", "mkIes1", "mkTransf1", "mkUnelte1", "mkUnelte2", "mkGrafic1", "mkGrafic2",
    "mkGrafic3", "mkView1", "mkBlueSearch1", "mkFindNext1", "mkDeleteMic1", "mkRubic2", "mkBluePlay1",
    "mkBlueRec1", "mkUnelte3", "mkDetaliiMic1", "mkAddMic1", "mkFoaie1", "mkFoaie2", "mkHelp1", "mkFind1",
    "mkAngrenaj1", "mkAngrenaj2", "mkClasif1", "mkClasif2", "mkClasif3", "mkCodBare1", "mkCodBare2", "mkCodBare3",
    "mkSold1", "mkBlueInfo1", "mkContract1", "mkGuys1", "mkStoc1", "mkMail1", "mkMail2", "mkMail3", "mkFilesBlue1",
    "mkDosare1", "mkDosare2", "mkDosare3", "mkCalendar1", "mkCalendar2", "mkCalendarBack1", "mkCalendarBack2",
    "mkCalendarBlocat1", "mkCalendarBlocat2", "mkCalendarNext1", "mkCalendar2Next", "mkCasaIn1", "mkChecklist1",
    "mkChecklist2", "mkChecklist3", "mkChecklist4", "mkCutie1", "mkCutie2", "mkCutii1", "mkCutii2", "mkDocHelp1",
    "mkDocHelp2", "mkDocMin1", "mkDocMin2", "mkDocOut1", "mkDocOut2", "mkDocX1", "mkDocX2", "mkFolder1",
    "mkFolder2", "mkFolder3", "mkFolder4", "mkFolder5", "mkFolder6", "mkLacat1", "mkLacat2", "mkLacat3",
    "mkLacat4", "mkLacat5", "mkLacat6", "mkList1", "mkList2", "mkPivot1", "mkPivot2", "mkPivot3", "mkPivot4",
    "mkPlic1", "mkPlic2", "mkPuncte1", "mkPuncte2", "mkRefresh1", "mkRefresh2", "mkZar1", "mkZar2", "mkInfoAdanc",
    "mkInfoStroke", "mkCustodie", "mkDiscount", "mkEchiv", "mkFactura", "mkMinusOrange", "mkPlusAlbastru",
    "mkPlusVerde", "mkPromo", "mkSold2", "mkStea", "mkTaxe", "mkTransfer", "mkXRosu", "mkLimba", "mkLimba1",
    "mkLimba2", "mkbArhiva", "mkbAsoc", "mkbExpert", "mkbJurnal", "mkbList2D", "mkbMail", "mkbPrint", "mkbToate",
    "mkbToWord", "mkCamion", "mkColorPicker", "mkMeniuBlue", "mkMeniuBlueYellow", "mkSAFT",
};
// Taken from the array itself, so the range checks follow when names are added.
constexpr int KindNameCount = int(sizeof(KindNames) / sizeof(KindNames[0]));

// Indexed by the value of TAlign; AlignFromText is the way back, so the two have to change
// together.
const char* const AlignNames[] = {"None", "Top", "Bottom", "Left", "Right", "Client"};

// Text that matches no name, as well as None, gives 0, which is no alignment.
int AlignFromText(const String& T)
{
    if (T == "Left") return 3;
    if (T == "Right") return 4;
    if (T == "Top") return 1;
    if (T == "Bottom") return 2;
    if (T == "Client") return 5;
    return 0;
}

int KindOf(TControl* C) { return TDesignForm::KindOf(C); }

// The word is put in HelpKeyword when the design tool creates a control. A null control counts as
// not added.
bool IsCustomCtl(TControl* C) { return C && C->HelpKeyword() == "New"; }

// The caption as the Caption row shows it, chosen by kind; a kind without a case gives an empty
// text. Its counterpart SetShownCaption has to cover the same kinds.
String ShownCaption(TControl* C)
{
    switch (KindOf(C))
    {
    case 0:
    case 1:
    case 9:
    case 17: return C->Caption();
    case 2:
        // A label added in the designer is really a memo, while a loaded one is a label, so the
        // class decides here.
        if (auto* m = dynamic_cast<TQlvActiveMemo*>(C))
            return m->Caption();
        return C->Caption();
    case 3:
    case 6:
    case 7:
    case 8: return C->Caption();
    case 22: return static_cast<TQlvTabCtrl32*>(C)->Caption();
    default: return String();
    }
}

// Writes the caption by kind. A kind without a case is left alone, which matters when several
// different controls are selected.
void SetShownCaption(TControl* C, const String& V)
{
    switch (KindOf(C))
    {
    case 0:
    case 1:
    case 9:
    case 17: C->SetCaption(V); break;
    case 2:
        if (auto* m = dynamic_cast<TQlvActiveMemo*>(C))
            m->SetCaption(V);
        else
            C->SetCaption(V);
        break;
    case 3:
    case 6:
    case 7:
    case 8: static_cast<TQlvNiceButton*>(C)->SetCaption(V); break;
    case 22: static_cast<TQlvTabCtrl32*>(C)->SetCaption(V); break;
    default: break;
    }
}

// Reads the state of a check row from the live control. Where several button families have the
// property, each class is tried in turn; a control without the property gives false.
bool BoolProp(TControl* C, int j)
{
    switch (j)
    {
    case isFVisible: return C->Visible();
    case isFParentColor: return C->ParentColor();
    case isFCaptionVisible:
        if (auto* b = dynamic_cast<TQlvButton*>(C)) return b->CaptionVisible();
        if (auto* n = dynamic_cast<TQlvNiceButton*>(C)) return n->CaptionVisible;
        return false;
    case isFCentered:
        if (auto* t = dynamic_cast<TQlvTouchButton*>(C)) return t->Centered();
        return false;
    case isFInvertDSState:
        if (auto* g = dynamic_cast<TQlvDBGlassButton*>(C)) return g->InvertDSState();
        if (auto* t = dynamic_cast<TQlvDBTouchButton*>(C)) return t->InvertDSState();
        return false;
    default: return false;
    }
}

// The kind can sit in either of two button families, so both are tried; a control of neither
// counts as mkCustom. SetKindProp leaves such a control unchanged.
TQlvButtonKind KindProp(TControl* C)
{
    if (auto* b = dynamic_cast<TQlvButton*>(C)) return b->Kind();
    if (auto* n = dynamic_cast<TQlvNiceButton*>(C)) return n->Kind();
    return mkCustom;
}

void SetKindProp(TControl* C, TQlvButtonKind K)
{
    if (auto* b = dynamic_cast<TQlvButton*>(C)) b->SetKind(K);
    else if (auto* n = dynamic_cast<TQlvNiceButton*>(C)) n->SetKind(K);
}

// Called after SetItems, so that the buttons belonging to the new items are the ones disabled.
void RadioButtonsOff(TControl* C)
{
    if (auto* r = dynamic_cast<TQlvCustomRadioGroup*>(C))
        for (auto* b : r->Buttons())
            reinterpret_cast<TControl*>(b)->SetEnabled(false);
}

// Gives a data-aware radio group values to store when it has none: three items get 1, 2 and 3.
// Values that are already there are kept, even if their number differs from that of the items.
void ValuesFor(TQlvDBActiveRadioGroup* R)
{
    if (!R->Values()->Text().isEmpty())
        return;
    TStringList v;
    for (int k = 1; k <= R->Items()->Count(); ++k)
        v.Add(IntToStr(k));
    R->SetValues(&v);
}

std::unique_ptr<TQlvListDlg> ListDialog(const String& Title)
{
    auto d = std::make_unique<TQlvListDlg>(nullptr);
    d->SetTitle(Title);
    d->SetCaption(Title);
    d->SetVisibleItems(15);
    d->UseColors = true;
    TFont f;
    // The font is copied, made bold and handed back, so the other font settings of the dialog's
    // grid are kept.
    f.Assign(d->GridFont());
    f.SetStyle(TFontStyles{fsBold});
    d->SetGridFont(f);
    return d;
}

// The button belongs to Owner, so the caller keeps only a plain pointer. Click may be null, as it
// is for BVevoza.
TQlvTouchButton* NewButton(TComponent* Owner, TWinControl* Parent, const char* Name, const String& Caption, int Tag,
                           TNotifyEvent Click)
{
    auto* b = new TQlvTouchButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetTag(Tag);
    b->OnClick = std::move(Click);
    return b;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// The property grid

TQlvInspectorGrid::TQlvInspectorGrid(TComponent* AOwner) : TStringGrid(AOwner)
{
    // Column 0 is fixed and holds the captions, column 1 holds the values. There is no heading
    // row, so a row number is also an item index.
    SetColCount(2);
    SetRowCount(1);
    SetFixedCols(1);
    SetFixedRows(0);
    SetDefaultColWidth(150);
}

// The grid keeps ownership and returns a plain pointer. Each item is allocated on its own, so the
// pointer stays good while more items are added and ends with ClearItems. The row is not drawn
// until RefreshItems runs.
TQlvInspectorItem* TQlvInspectorGrid::Add(const String& Caption, TQlvInspectorStyle Style, int Data)
{
    auto it = std::make_unique<TQlvInspectorItem>();
    it->Caption = Caption;
    it->Style = Style;
    it->Data = Data;
    FItems.push_back(std::move(it));
    return FItems.back().get();
}

void TQlvInspectorGrid::ClearItems()
{
    FItems.clear();
    RefreshItems();
}

// Returns the first item with exactly this caption, or null.
TQlvInspectorItem* TQlvInspectorGrid::Find(const String& Caption)
{
    for (auto& i : FItems)
        if (i->Caption == Caption)
            return i.get();
    return nullptr;
}

void TQlvInspectorGrid::RefreshItems()
{
    // One row is kept even without items and is blanked below, so that no text of the last control
    // stays visible.
    SetRowCount(std::max(1, ItemCount()));
    if (FItems.empty())
    {
        SetCells(0, 0, String());
        SetCells(1, 0, String());
    }
    for (int i = 0; i < ItemCount(); ++i)
    {
        TQlvInspectorItem* it = Item(i);
        SetCells(0, i, it->Caption);
        String v = it->Text;
        // A check row shows its Checked flag and a number row its Number, whatever their Text
        // holds; the other styles show Text. Only the cell gets the result, the item stays
        // unchanged.
        if (it->Style == isCheck)
            v = it->Checked ? "[x]" : "[ ]";
        else if (it->Style == isNumber)
            v = IntToStr(it->Number);
        SetCells(1, i, v);
    }
}

TRect TQlvInspectorGrid::ValueRect(int i) { return CellRect(1, i); }

// ---------------------------------------------------------------------------------------------------------------

TFrmObjInspector::TFrmObjInspector(TComponent* AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmObjInspector");
    SetCaption("Object Inspector");
    SetBorderIcons(TBorderIcons());
    SetBorderStyle(bsNone);
    SetBorderWidth(2);
    SetColor(TColor(9868950));
    Font()->SetName("Tahoma");
    Font()->SetStyle(TFontStyles{fsBold});
    SetFormStyle(fsStayOnTop);
    // The form has to see keys before the focused control, so that HandleKey can use the arrow
    // keys and Delete.
    SetKeyPreview(true);
    SetBounds(0, 0, 300, 700);

    PTop = new TQlvPaintedPanel(this);
    PTop->SetName("PTop");
    PTop->SetParent(this);
    PTop->SetAlign(alTop);
    PTop->SetHeight(34);
    ToLeft = NewButton(this, PTop, "ToLeft", "", 0, [this](TObject* s) { ToLeftClick(s); });
    ToLeft->SetHint("Snap inspector to the left");
    ToLeft->SetBounds(2, 2, 24, 28);
    BSingle = new TQlvNiceSpeedButton(this);
    BSingle->SetName("BSingle");
    BSingle->SetParent(PTop);
    BSingle->SetCaption("Single");
    BSingle->SetHint("Single select");
    // BSingle and BMulti share group 1, so pressing one releases the other. Both call
    // BSingleClick, which only asks whether BSingle is down.
    BSingle->SetGroupIndex(1);
    BSingle->SetDown(true);
    BSingle->SetBounds(28, 2, 50, 28);
    BSingle->OnClick = [this](TObject* s) { BSingleClick(s); };
    BMulti = new TQlvNiceSpeedButton(this);
    BMulti->SetName("BMulti");
    BMulti->SetParent(PTop);
    BMulti->SetCaption("Multi");
    BMulti->SetHint("Multi select");
    BMulti->SetGroupIndex(1);
    BMulti->SetBounds(80, 2, 50, 28);
    BMulti->OnClick = [this](TObject* s) { BSingleClick(s); };
    Badd = NewButton(this, PTop, "Badd", "", 0, [this](TObject* s) { BaddClick(s); });
    Badd->SetKind(mkPlusVerde);
    Badd->SetBounds(134, 2, 30, 28);
    BSave = NewButton(this, PTop, "BSave", "", 0, [this](TObject* s) { BSaveClick(s); });
    BSave->SetKind(mkEdit1);
    BSave->SetHint("Save design");
    BSave->SetBounds(166, 2, 30, 28);
    QlvGlassButton1 = new TQlvGlassButton(this);
    QlvGlassButton1->SetName("QlvGlassButton1");
    QlvGlassButton1->SetParent(PTop);
    QlvGlassButton1->SetKind(mkColor1);
    QlvGlassButton1->SetHint("Manage design");
    QlvGlassButton1->SetBounds(198, 2, 30, 28);
    QlvGlassButton1->OnClick = [this](TObject* s) { QlvGlassButton1Click(s); };
    BClose = NewButton(this, PTop, "BClose", "", 0, [this](TObject* s) { BCloseClick(s); });
    BClose->SetKind(mkXRosu);
    BClose->SetBounds(230, 2, 30, 28);
    ToRight = NewButton(this, PTop, "ToRight", "", 1, [this](TObject* s) { ToLeftClick(s); });
    ToRight->SetHint("Snap inspector to the right");
    ToRight->SetBounds(262, 2, 24, 28);

    EditCtrlPanel = new TQlvPaintedPanel(this);
    EditCtrlPanel->SetName("EditCtrlPanel");
    EditCtrlPanel->SetParent(this);
    EditCtrlPanel->SetAlign(alBottom);
    EditCtrlPanel->SetHeight(150);
    auto* l5 = new TQlvActiveLabel(this);
    l5->SetName("Label5");
    l5->SetParent(EditCtrlPanel);
    l5->SetCaption("Increment");
    l5->SetBounds(4, 4, 60, 16);
    eWidth = new TQlvActiveEdit(this);
    eWidth->SetName("eWidth");
    eWidth->SetParent(EditCtrlPanel);
    // The step in pixels for the move and size buttons and the arrow keys, read back by Inc.
    eWidth->SetText("10");
    eWidth->SetBounds(70, 2, 40, 20);
    const auto move = [this](TObject* s) { MoveUpClick(s); };
    struct B { TQlvTouchButton** Field; const char* Name; int L, T; };
    // Each entry holds the address of the member that receives the button. MoveUpClick compares
    // its Sender with these members, so a button left out of them would do nothing.
    const B moves[] = {{&MoveUp, "MoveUp", 30, 30},     {&MoveDown, "MoveDown", 30, 80},
                       {&MoveLeft, "MoveLeft", 4, 55},  {&MoveRight, "MoveRight", 56, 55},
                       {&Height1, "Height1", 120, 30},  {&Height2, "Height2", 120, 80},
                       {&Width1, "Width1", 94, 55},     {&Width2, "Width2", 146, 55}};
    for (const B& b : moves)
    {
        *b.Field = NewButton(this, EditCtrlPanel, b.Name, "", 0, move);
        (*b.Field)->SetBounds(b.L, b.T, 24, 24);
    }
    const auto align = [this](TObject* s) { BStClick(s); };
    struct A { TQlvTouchButton** Field; const char* Name; const char* Caption; int Tag; TNotifyEvent Click; };
    // Tag is the command that BStClick switches on: 1 to 3 work across, 11 to 13 down. The two
    // spacing buttons have handlers of their own.
    const A aligns[] = {{&BSt, "BSt", "left sides", 1, align},
                        {&BDr, "BDr", "right sides", 2, align},
                        {&BCo, "BCo", "centers", 3, align},
                        {&beo, "beo", "space equally", 4, [this](TObject* s) { beoClick(s); }},
                        {&bsus, "bsus", "tops", 11, align},
                        {&QlvTouchButton12, "QlvTouchButton12", "bottoms", 12, align},
                        {&QlvTouchButton13, "QlvTouchButton13", "centers", 13, align},
                        {&bev, "bev", "space equally", 14, [this](TObject* s) { bevClick(s); }}};
    int x = 180;
    for (const A& a : aligns)
    {
        *a.Field = NewButton(this, EditCtrlPanel, a.Name, a.Caption, a.Tag, a.Click);
        (*a.Field)->SetBounds(x, a.Tag < 10 ? 30 : 90, 28, 24);
        // Tag 4 closes the upper row and x starts again at 180. The upper buttons stand at 180,
        // 210, 240 and 270, and the lower four repeat these places at height 90.
        x = a.Tag == 4 ? 180 : x + 30;
    }

    PObiecte = new TQlvPaintedPanel(this);
    PObiecte->SetName("PObiecte");
    PObiecte->SetParent(this);
    PObiecte->SetAlign(alTop);
    PObiecte->SetHeight(220);
    SelectTbl = std::make_unique<TMemTable>(nullptr);
    TFieldDefs& d = SelectTbl->FieldDefs();
    // Control and Parent hold object pointers as 64-bit numbers. GridEditButtonClick turns Control
    // back into a pointer, so a row may not outlive its control.
    d.Add("Control", ftLargeint);
    d.Add("ControlName", ftString, 100);
    d.Add("Custom", ftSmallint);
    d.Add("Visible", ftSmallint);
    d.Add("Parent", ftLargeint);
    d.Add("ParentName", ftString, 100);
    SelectTbl->CreateDataSet();
    DsSelect = new TQlvDBDataSource(this);
    DsSelect->SetName("DsSelect");
    DsSelect->SetDataSet(SelectTbl.get());
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(PObiecte);
    Grid->SetAlign(alClient);
    Grid->SetHasRefreshButton(false);
    struct C { const char* Field; const char* Title; int Width; };
    for (const C& c : {C{"ControlName", "Control", 110}, C{"ParentName", "Parent", 80}, C{"Visible", "Visible", 40},
                       C{"Custom", "Custom", 40}})
    {
        auto* col = static_cast<TQlvDBColumn*>(Grid->Columns()->Add());
        col->SetFieldName(c.Field);
        col->SetWidth(c.Width);
        col->Title()->SetCaption(c.Title);
        if (String(c.Field) == "Visible" || String(c.Field) == "Custom")
        {
            col->SetAlignment(taCenter);
            // An entry pairs the stored number with the word shown for it, so the columns read No
            // and Yes while the table holds 0 and 1.
            col->PickList()->Add("0==No");
            col->PickList()->Add("1==Yes");
        }
        if (String(c.Field) == "Custom")
            col->SetReadOnly(true);
    }
    // Marks the columns as user-defined before the data source is connected, so the grid keeps
    // these four instead of making one for each field, which would show the pointers.
    Grid->Columns()->SetState(csCustomized);
    Grid->SetDataSource(DsSelect);
    auto* cl = new TQlvActiveLabel(this);
    cl->SetName("QlvActiveLabel1");
    cl->SetParent(PObiecte);
    cl->SetCaption("ClassName:");
    cl->SetAlign(alBottom);
    Clasa = new TQlvActiveEdit(this);
    Clasa->SetName("Clasa");
    Clasa->SetParent(PObiecte);
    Clasa->SetReadOnly(true);
    Clasa->SetAlign(alBottom);

    PBott = new TQlvPaintedPanel(this);
    PBott->SetName("PBott");
    PBott->SetParent(this);
    PBott->SetAlign(alClient);
    ObjectInspector = new TQlvInspectorGrid(this);
    ObjectInspector->SetName("ObjectInspector");
    ObjectInspector->SetParent(PBott);
    ObjectInspector->SetAlign(alClient);
    ObjectInspector->SetParentColor(true);
    ObjectInspector->Font()->SetColor(clBlack);
    ObjectInspector->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        MyMouseUp(s, b, sh, x, y);
    };
    // Hidden until a row is edited. It is placed beside that row and handed to the pop-up editors
    // as their anchor, and its Tag also tells EditRow which lookup preset was chosen.
    BVevoza = NewButton(this, PBott, "BVevoza", "?", 0, nullptr);
    BVevoza->SetBounds(0, 0, 16, 16);
    BVevoza->SetVisible(false);
    BVevoza->BringToFront();

    BufferTbl = std::make_unique<TMemTable>(nullptr);
    BufferTbl->FieldDefs().Add("Buf", ftString, 300);
    BufferTbl->CreateDataSet();
    // Leaves exactly one record behind, which EditRow edits again and again for the Items and
    // Values texts, as the memo editor works on a field.
    BufferTbl->Append();
    BufferTbl->Post();
}

TFrmObjInspector::~TFrmObjInspector()
{
    SelectedList.clear();
}

// The form is also put in the global XDesignForm, so both have to be changed together through this
// method.
void TFrmObjInspector::SetDesignFrm(TDesignForm* F)
{
    DesignForm = F;
    XDesignForm = F;
}

void TFrmObjInspector::DoShow()
{
    TQlvDBEditForm::DoShow();
    // The selection mode is a global shared with the rest of the designer, so it is brought in
    // line with the pressed button each time the inspector opens.
    Qlv_DesignSingleSelect = BSingle->Down();
    EditCtrlPanel->SetVisible(true);
    SkipChanges = false;
    // Starts each showing as unsaved; BCloseClick passes this flag on when the session ends.
    Salvat = false;
    // Reaches to 100 pixels above the bottom of the screen: with a screen 1080 high and Top at 40
    // the height becomes 940.
    SetHeight(Screen->Height() - Top() - 100);
    // Managing designs is open only to users who hold this right.
    QlvGlassButton1->SetEnabled(AccesGranted("EXPORTCFGMACH"));
    // the command bar below the title
    if (TitleBar())
        PTop->SetTop(TitleBar()->Top() + TitleBar()->Height());
    RefreshList();
}

void TFrmObjInspector::ReadChild() { PBott->SetHeight(LoadInteger("PMaster_Height", PBott->Height())); }
void TFrmObjInspector::WriteChild() { SaveInteger("PMaster_Height", PBott->Height(), -1); }

// The designer's keys are tried first, and the form layer sees a key only if HandleKey did not use
// it.
void TFrmObjInspector::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (HandleKey(Key, Shift))
        return;
    TQlvDBEditForm::KeyDown(Key, Shift);
}

void TFrmObjInspector::KeyPress(char16_t& Key)
{
    if (HandleKeyPress(Key))
        return;
    TQlvDBEditForm::KeyPress(Key);
}

// ---------------------------------------------------------------------------------------------------------------
// The list of mirror controls

void TFrmObjInspector::RefreshList()
{
    // Rebuilds the list from the rows of the design form and returns to the record that was
    // current, if its control is still listed. ControlsTbl is the master here: a change made only
    // in SelectTbl is lost with the next call.
    if (!DesignForm)
        return;
    TMemTable& t = *SelectTbl;
    const String cur = t.IsEmpty() ? String() : t.FieldByName("ControlName")->AsString();
    // The loop ends when no record is visible, so callers that may have a filter on clear it
    // first; hidden records would stay behind as duplicates.
    while (!t.IsEmpty())
    {
        t.First();
        t.Delete();
    }
    for (const TQlvDesignRow& r : DesignForm->ControlsTbl->rows)
    {
        t.Append();
        t.FieldByName("Control")->SetAsLargeInt(int64_t(r.Control));
        t.FieldByName("ControlName")->SetAsString(r.ControlName);
        t.FieldByName("Custom")->SetAsInteger(r.Custom);
        t.FieldByName("Visible")->SetAsInteger(r.Visible);
        t.FieldByName("Parent")->SetAsLargeInt(int64_t(r.Parent));
        t.FieldByName("ParentName")->SetAsString(r.ParentName);
        t.Post();
    }
    if (!cur.isEmpty())
        LocateRow(cur);
}

void TFrmObjInspector::ClearFilters()
{
    SelectTbl->SetFiltered(false);
}

// Searches from the top without regard to case and leaves the cursor on the match. On failure the
// cursor has run to the end, so the earlier position is lost.
bool TFrmObjInspector::LocateRow(const String& Name)
{
    for (SelectTbl->First(); !SelectTbl->Eof(); SelectTbl->Next())
        if (SameText(SelectTbl->FieldByName("ControlName")->AsString(), Name))
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Inspecting

TControl* TFrmObjInspector::FirstSelected() const
{
    // In single mode, or while nothing is collected, the current control stands in for the list,
    // so the result is null only when there is no current control. In multi mode the control
    // picked first supplies the shown values and is the reference for aligning.
    if (Qlv_DesignSingleSelect || SelectedList.empty())
        return CurrentControl;
    return SelectedList.front();
}

// The controls an edit is applied to. It returns a copy, so a loop over it is not disturbed when a
// step changes SelectedList.
std::vector<TControl*> TFrmObjInspector::Targets() const
{
    if (Qlv_DesignSingleSelect || SelectedList.empty())
        return CurrentControl ? std::vector<TControl*>{CurrentControl} : std::vector<TControl*>{};
    return SelectedList;
}

TControl* TFrmObjInspector::ValueSource() const { return FirstSelected(); }

// eWidth has to hold a whole number. A negative one turns the directions of all move and size
// commands round.
int TFrmObjInspector::Inc() const { return StrToInt(eWidth->Text()); }

// Makes C current and shows its row and its properties. CurrentControl is set first, because
// DoInspect reads it, and the list is rebuilt before the search so that a control added just now
// can be found.
void TFrmObjInspector::InspectObj(TControl* C)
{
    CurrentControl = C;
    const int k = KindOf(C);
    // The class name comes from the table of design kinds. A kind outside 0 to 26 would index past
    // that table, so the control's real class name is shown.
    Clasa->SetText(k >= 0 && k < DesignKindCount ? String(DesignClasses[k]) : C->ClassName());
    ClearFilters();
    RefreshList();
    // The form is listed under the name that QlvSelfName gives, so that is tried first and the
    // plain name after it. A beep tells that neither has a row.
    if (!LocateRow(C == DesignForm ? QlvSelfName(C->Name()) : C->Name()) && !LocateRow(C->Name()))
        MessageBeep(0);
    DoInspect();
}

void TFrmObjInspector::DoInspect()
{
    // These pointers lead into the items that ClearItems destroys, so they are reset first.
    // AddRows sets only those whose row it creates; the others stay null and have to be tested
    // before use.
    iLeft = iTop = iWidth = iHeight = iDataSource = IField = iLookupSource = ILookupField = ILookupDisplay =
        IParentColor = nullptr;
    ObjectInspector->ClearItems();
    if (CurrentControl)
        AddRows();
    ObjectInspector->RefreshItems();
}

// Adds the rows for properties that all selected controls share. The values come from the first
// selected control, while the current control decides whether the rows reserved for added controls
// appear.
void TFrmObjInspector::AddRows()
{
    TControl* src = ValueSource();
    const bool custom = IsCustomCtl(CurrentControl);
    const std::vector<TControl*> targets = Targets();
    // A property counts only when the kind of each target has it: for a label and a button
    // selected together, a property of the button alone gets no row. Without targets nothing has a
    // property.
    const auto has = [&](int j) {
        for (TControl* t : targets)
            if (!DesignHas(KindOf(t), j))
                return false;
        return !targets.empty();
    };
    // Emptied on each pass, as the lines below fill them only for an added control and the last
    // control's texts would otherwise show.
    xDataField = xDatasource = xLookupField = xLookupDisplay = xLookupSource = XItemsText = XValuesText = String();
    if (custom)
    {
        xDataField = DesignDataField(src);
        if (TDataSource* ds = DesignDataSource(src))
            xDatasource = ds->Name();
        if (auto* l = dynamic_cast<TQlvDBLookup*>(src))
        {
            xLookupDisplay = l->LookupDisplay();
            xLookupField = l->LookupField();
            if (l->LookupSource())
                xLookupSource = l->LookupSource()->Name();
        }
        // Several lines have to fit in one cell, so line breaks are turned into the stored @ form;
        // ChangedString turns them back.
        if (TStrings* items = DesignItems(src))
            XItemsText = DesignToAt(items->Text());
        if (auto* r = dynamic_cast<TQlvDBActiveRadioGroup*>(src))
            XValuesText = DesignToAt(r->Values()->Text());
    }
    const auto str = [this](TQlvInspectorItem* i) { ChangedString(i); };
    const auto boo = [this](TQlvInspectorItem* i) { ChangedBoolean(i); };
    const auto num = [this](TQlvInspectorItem* i) { ChangedInteger(i); };
    // Such a row opens an editor when its button is clicked. The caption comes from
    // DesignParamNames, and EditRow and the Changed routines find their branch by that text, so a
    // renamed parameter would lose its editor.
    const auto text = [&](int j, const String& v) {
        auto* i = ObjectInspector->Add(DesignParamNames[j], isButton, j);
        i->Text = v;
        i->OnChange = str;
        return i;
    };
    const auto check = [&](int j) {
        auto* i = ObjectInspector->Add(DesignParamNames[j], isCheck, j);
        i->Checked = BoolProp(src, j);
        i->OnChange = boo;
        return i;
    };
    // The order of the rows on screen, by property index: caption first, then place and size, then
    // looks, then data. A property missing from this list gets no row even if its kind has it.
    const int order[] = {7, 17, 18, 19, 20, 15, 12, 14, 16, 13, 8, 9, 26, 10, 11, 29, 21, 22, 23, 24, 25, 27, 28};
    for (int j : order)
    {
        if (!has(j))
            continue;
        // InvertDSState, the data and lookup properties, Items and Values can be changed only on
        // added controls, so controls that belong to the form itself do not show them.
        const bool customOnly = j == 29 || (j >= 21 && j <= 25) || j == 27 || j == 28;
        if (customOnly && !custom)
            continue;
        switch (j)
        {
        case isFCaption: text(j, ShownCaption(src)); break;
        case isFLeft: iLeft = text(j, IntToStr(src->Left())); break;
        case isFTop: iTop = text(j, IntToStr(src->Top())); break;
        case isFWidth: iWidth = text(j, IntToStr(src->Width())); break;
        case isFHeight: iHeight = text(j, IntToStr(src->Height())); break;
        case isFVisible: check(j); break;
        case isFColor: text(j, IntToStr(int(DesignColor(src)))); break;
        case isFParentColor: IParentColor = check(j); break;
        case isFAlign:
            // AlignNames has six entries, so an alignment value of 6 or more is shown as None
            // instead of reading past the array.
            text(j, int(src->Align()) < 6 ? String(AlignNames[int(src->Align())]) : String("None"));
            break;
        case isFMiddleColor:
            // Only a tab control has a middle colour; the text 0 keeps the row readable as a
            // number for EditRow.
            text(j, dynamic_cast<TQlvTabCtrl32*>(src) ? IntToStr(int(static_cast<TQlvTabCtrl32*>(src)->MiddleColor()))
                                                      : String("0"));
            break;
        case isFCaptionVisible:
        case isFCentered:
        case isFInvertDSState: check(j); break;
        case isFBold: text(j, DesignIsBold(src) ? "Yes" : "No"); break;
        case isFKind:
        {
            auto* i = ObjectInspector->Add(DesignParamNames[j], isSelection, j);
            const int k = int(KindProp(src));
            // A kind beyond the names gives an empty text instead of reading past the array.
            i->Text = k >= 0 && k < KindNameCount ? GetReadableEnum(KindNames[k]) : String();
            i->OnChange = num;
            break;
        }
        case isFTipBulina:
        {
            auto* i = ObjectInspector->Add(DesignParamNames[j], isNumber, j);
            auto* t = dynamic_cast<TQlvTouchButton*>(src);
            i->Number = t ? t->TipBulina() : 0;
            i->OnChange = num;
            break;
        }
        case isFDatasource: iDataSource = text(j, xDatasource); break;
        case isFDataField: IField = text(j, xDataField); break;
        case isFLookupSource: iLookupSource = text(j, xLookupSource); break;
        case isFLookupField: ILookupField = text(j, xLookupField); break;
        case isFLookupDisplay: ILookupDisplay = text(j, xLookupDisplay); break;
        case isFItems: text(j, XItemsText); break;
        case isFValues: text(j, XValuesText); break;
        default: break;
        }
    }
}

// Updates the texts of the four place and size rows without rebuilding the others, so item
// pointers stay good while a control is moved. A row that was not created is skipped.
void TFrmObjInspector::SincronInspect(TControl* C)
{
    if (!C)
        return;
    if (iLeft) iLeft->Text = IntToStr(C->Left());
    if (iTop) iTop->Text = IntToStr(C->Top());
    if (iWidth) iWidth->Text = IntToStr(C->Width());
    if (iHeight) iHeight->Text = IntToStr(C->Height());
    ObjectInspector->RefreshItems();
}

void TFrmObjInspector::SelectParent()
{
    if (!CurrentControl || CurrentControl == DesignForm || !DesignForm)
        return;
    TControl* p = CurrentControl->Parent();
    // The parent of a page is passed over as a target of its own: the selection goes to the page
    // control that holds it.
    if (auto* s = dynamic_cast<TTabSheet*>(p))
        p = s->PageControl();
    if (p)
        DesignForm->SetObjSelected(p);
}

// Adds Amount to one measure of every target. As each control changes by the same amount, the
// distances inside a group are kept: lefts of 40 and 90 with -10 become 30 and 80.
void TFrmObjInspector::ModifyValue(TQlvValueMode Mode, int Amount)
{
    for (TControl* c : Targets())
    {
        // The selection is taken off the control while its bounds change and put back afterwards,
        // so that its marking is made for the new place. The other routines that change bounds do
        // the same.
        if (DesignForm)
            DesignForm->SwitchSelected(false, c);
        switch (Mode)
        {
        case tvTop: c->SetTop(c->Top() + Amount); break;
        case tvLeft: c->SetLeft(c->Left() + Amount); break;
        case tvHeight: c->SetHeight(c->Height() + Amount); break;
        case tvWidth: c->SetWidth(c->Width() + Amount); break;
        }
        if (DesignForm)
            DesignForm->SwitchSelected(true, c);
    }
    SincronInspect(FirstSelected());
}

// ---------------------------------------------------------------------------------------------------------------
// Changed rows

void TFrmObjInspector::ChangedString(TQlvInspectorItem* Row)
{
    // SkipChanges lets other code set rows without the change running back into the controls.
    if (SkipChanges || !Row)
        return;
    const String v = Row->Text;
    // Only Caption, Items and Values are written here. Rows with other captions share this handler
    // but fall through without effect, as EditRow sets their controls itself.
    for (TControl* c : Targets())
    {
        const int k = KindOf(c);
        if (Row->Caption == "Caption")
            SetShownCaption(c, v);
        else if (Row->Caption == "Items")
        {
            TStringList l;
            l.SetText(DesignFromAt(v));
            if (k == 14 || k == 15)
            {
                static_cast<TQlvCustomRadioGroup*>(c)->SetItems(&l);
                RadioButtonsOff(c);
                // Runs after the items are in place, since the number of default values is counted
                // from them.
                if (k == 15)
                    ValuesFor(static_cast<TQlvDBActiveRadioGroup*>(c));
            }
            else if (k == 18 || k == 19)
                static_cast<TComboBox*>(c)->Items()->SetText(l.Text());
        }
        else if (Row->Caption == "Values" && k == 15)
        {
            TStringList l;
            l.SetText(DesignFromAt(v));
            static_cast<TQlvDBActiveRadioGroup*>(c)->SetValues(&l);
        }
    }
}

void TFrmObjInspector::ChangedInteger(TQlvInspectorItem* Row)
{
    if (SkipChanges || !Row)
        return;
    const String cap = Row->Caption;
    if (cap == "Kind")
        return; // through ChangedKind
    if (cap == "TipBulina")
    {
        for (TControl* c : Targets())
            if (auto* t = dynamic_cast<TQlvTouchButton*>(c))
            {
                // The tip is taken from Number, where the place and size rows below use Text. The
                // face state is reset before the repaint, so that the button is drawn from its
                // first state.
                t->SetTipBulina(Row->Number);
                t->FaceStatus = 0;
                t->Invalidate();
            }
        return;
    }
    // Stands before StrToInt, so that rows with other captions return before their text is read as
    // a number.
    if (cap != "Left" && cap != "Top" && cap != "Width" && cap != "Height")
        return;
    const int v = StrToInt(Row->Text);
    // Here the value is absolute: all targets get the same Left, Top, Width or Height, unlike in
    // ModifyValue, where each moves from its own place.
    for (TControl* c : Targets())
    {
        if (DesignForm)
            DesignForm->SwitchSelected(false, c);
        if (cap == "Left") c->SetLeft(v);
        else if (cap == "Top") c->SetTop(v);
        else if (cap == "Width") c->SetWidth(v);
        else c->SetHeight(v);
        if (DesignForm)
            DesignForm->SwitchSelected(true, c);
    }
}

void TFrmObjInspector::ChangedBoolean(TQlvInspectorItem* Row)
{
    if (SkipChanges || !Row)
        return;
    int j = 0;
    // Finds the property index by caption among Visible, CaptionVisible, ParentColor, IsBold,
    // Centered and InvertDSState. Property indexes start at 7, so 0 can mean that nothing matched.
    for (int k : {15, 8, 14, 26, 9, 29})
        if (Row->Caption == DesignParamNames[k])
        {
            j = k;
            break;
        }
    if (!j)
        return;
    // The sign carries the state and the size the property: Visible gives 15 when ticked and -15
    // when not. This works because no property has the index 0.
    const int v = Row->Checked ? j : -j;
    for (TControl* c : Targets())
    {
        // HelpContext is the channel to OnBooleanSelector, which gets only the control, so the
        // value has to be in place before the call. Whatever the control had there is overwritten.
        c->SetHelpContext(v);
        if (OnBooleanSelector)
            OnBooleanSelector(c);
    }
}

void TFrmObjInspector::ChangedColor(TQlvInspectorItem* Row)
{
    if (SkipChanges || !Row)
        return;
    for (TControl* c : Targets())
    {
        // The colour travels in HelpContext as well, so it is written before the selector is
        // called.
        c->SetHelpContext(StrToInt(Row->Text));
        if (OnColorSelector)
            OnColorSelector(c);
    }
    // A colour of its own ends the use of the parent's colour, so the tick is removed on screen
    // too. The row exists only if all targets have ParentColor.
    if (IParentColor)
    {
        IParentColor->Checked = false;
        ObjectInspector->RefreshItems();
    }
}

// Works on the current control alone, not on all targets. The alignment number goes through
// HelpContext to OnAlignSelector, and OnMoveSelector runs afterwards because aligning may have
// moved the control.
void TFrmObjInspector::ChangedAlign(TQlvInspectorItem* Row)
{
    if (SkipChanges || !Row || !CurrentControl)
        return;
    CurrentControl->SetHelpContext(AlignFromText(Row->Text));
    if (OnAlignSelector)
        OnAlignSelector(CurrentControl);
    if (OnMoveSelector)
        OnMoveSelector(CurrentControl);
}

// Keeps the order of KindNames, so the position of an entry can be handed to ChangedKind as Index.
std::vector<String> TFrmObjInspector::GetEnumItems() const
{
    std::vector<String> r;
    for (const char* n : KindNames)
        r.push_back(GetReadableEnum(n));
    return r;
}

// Turns an enum name into words: the leading small letters are cut off, then a space goes before
// each later character that is not a small letter, except the last one. mkBlueSearch1 becomes Blue
// Search1, mkYesToAll becomes Yes To All and mkOK becomes OK.
String TFrmObjInspector::GetReadableEnum(const String& Name)
{
    // A character is small if upper-casing changes it, so digits count with the capitals:
    // mkCalendar2Next gives Calendar 2 Next.
    const auto lower = [](const String& c) { return c != UpperCase(c); };
    int i = 1;
    while (i <= Name.length() && lower(Copy(Name, i, 1)))
        ++i;
    // A name made up of small letters only has no prefix to cut and is used whole.
    const String s = i <= Name.length() ? Copy(Name, i, Name.length()) : Name;
    String r;
    for (int k = 1; k <= s.length(); ++k)
    {
        const String c = Copy(s, k, 1);
        if (k > 1 && k < s.length() && !lower(c))
            r += " ";
        r += c;
    }
    return r;
}

// Index is a position in KindNames, and one outside the table is ignored. The kind goes only to
// the control that supplied the shown values, even when several are selected.
void TFrmObjInspector::ChangedKind(TQlvInspectorItem* Row, int Index)
{
    if (SkipChanges || !Row || Index < 0 || Index >= KindNameCount)
        return;
    if (TControl* c = ValueSource())
        SetKindProp(c, TQlvButtonKind(Index));
    Row->Text = GetReadableEnum(KindNames[Index]);
    ObjectInspector->RefreshItems();
}

// ---------------------------------------------------------------------------------------------------------------
// Button editors

bool TFrmObjInspector::ValidateField(TControl* Target, const String& Name, bool Lookup)
{
    const int k = KindOf(Target);
    TDataSource* ds = nullptr;
    if (Lookup)
    {
        if (k != isTQlvDBLookup)
            return false;
        ds = static_cast<TQlvDBLookup*>(Target)->LookupSource();
    }
    else
    {
        if (k != isTQlvDBLookup && k != isTQlvDBActiveCheckBox && k != isTQlvDBActiveCombo)
            return true;
        ds = DesignDataSource(Target);
    }
    // Without an open way to the fields nothing can be checked, so the field is refused, in this
    // case without a message.
    if (!ds || !ds->DataSet())
        return false;
    TField* f = ds->DataSet()->FindField(Name);
    if (f)
        switch (f->DataType())
        {
        case ftSmallint:
        case ftInteger:
        case ftFloat:
        case ftFMTBcd: return true;
        default: break;
        }
    // Reached for a missing field as well as for one of another type, so both give the same
    // message.
    MultiLangMsgDlg("Numeric field requested!", "", mtError, taCenter, TMsgDlgButtons{mbOK}, mbOK, 0);
    return false;
}

// Opens the editor that fits the caption of the row and writes an accepted value to the targets.
// The branches work on a local copy or test the result, so a cancelled choice of a source or field
// leaves row and controls as they were.
void TFrmObjInspector::EditRow(TQlvInspectorItem* Row)
{
    if (!Row || !DesignForm)
        return;
    const String cap = Row->Caption;
    const std::vector<TControl*> targets = Targets();
    TControl* src = ValueSource();
    // The destructor hides the button however the method is left, even by an exception from an
    // editor.
    struct Hide
    {
        TControl* B;
        ~Hide() { B->SetVisible(false); }
    } hide{BVevoza};
    BVevoza->SetVisible(true);
    if (cap == "IsBold")
    {
        // Works as a switch: a row showing Yes turns to No and any other text to Yes. All targets
        // get the same new state, even if they differed before.
        const bool on = Row->Text != "Yes";
        for (TControl* c : targets)
            DesignSetBold(c, on);
        Row->Text = on ? "Yes" : "No";
    }
    else if (cap == "Visible")
        SelectParent();
    else if (cap == "Caption")
    {
        String v = Row->Text;
        // v is a copy, so the row keeps its text unless the dialog is accepted.
        if (InputStringValue("Caption", "Caption", v, false, false))
        {
            Row->Text = v;
            ChangedString(Row);
        }
    }
    else if (cap == "Left" || cap == "Top" || cap == "Width" || cap == "Height")
    {
        int32_t v = StrToInt(Row->Text);
        if (InputIntegerValue(cap, cap, v, 0, 10000))
        {
            Row->Text = IntToStr(v);
            ChangedInteger(Row);
        }
    }
    else if (cap == "Color" || cap == "MiddleColor")
    {
        Row->Text = IntToStr(int(QlvChooseColor(TColor(StrToInt(Row->Text)), cap)));
        ChangedColor(Row);
    }
    else if (cap == "Align")
    {
        // AlignNames follow the order of TAlign's first six values
        TAlign al = TAlign(AlignFromText(Row->Text));
        // The leading :: calls the free function, as the form's own SetAlign would be found first.
        // The range test protects AlignNames, which has six entries.
        if (::SetAlign(BVevoza, al) && int(al) >= 0 && int(al) < 6)
        {
            Row->Text = AlignNames[int(al)];
            ChangedAlign(Row);
        }
    }
    else if (cap == "Items" || cap == "Values")
    {
        BufferTbl->Edit();
        BufferTbl->FieldByName("Buf")->SetAsString(DesignFromAt(Row->Text));
        BufferTbl->Post();
        // The editor works on the field of the single buffer record and may leave it in edit
        // state; the Post after it completes that before the text is read.
        ButtonGetMemo(BVevoza, Font(), BufferTbl->FieldByName("Buf"), false, cap, true);
        if (BufferTbl->State() == dsEdit)
            BufferTbl->Post();
        Row->Text = DesignToAt(BufferTbl->FieldByName("Buf")->AsString() + "\r\n");
        ChangedString(Row);
    }
    else if (cap == "DataSource")
    {
        if (TDataSource* ds = DesignForm->SetDatasource(Row->Text, BVevoza))
        {
            for (TControl* c : targets)
            {
                const int k = KindOf(c);
                if (k == 3 || k == 5 || k == 15 || k == 17 || k == 19 || k == 21)
                {
                    // The field name is cleared before the source changes, so that the control
                    // does not look for the old field in the new dataset. A grid has no field of
                    // its own and only gets the source.
                    DesignSetDataField(c, String());
                    DesignSetDataSource(c, ds);
                }
                else if (k == 24)
                    DesignSetDataSource(c, ds);
            }
            Row->Text = ds->Name();
            // The shown field belonged to the previous source, so its row is emptied along with
            // the controls.
            if (IField)
                IField->Text = String();
        }
    }
    else if (cap == "DataField")
    {
        String n = DesignForm->SetField(iDataSource ? iDataSource->Text : String(), Row->Text, BVevoza);
        if (!n.isEmpty())
        {
            // All targets are asked before any is changed. One refusal empties n, and the loop
            // below then clears the field on all bound targets instead of leaving some with the
            // new field and some with the old.
            for (TControl* c : targets)
                if (!ValidateField(c, n, false))
                {
                    n = String();
                    break;
                }
            for (TControl* c : targets)
            {
                const int k = KindOf(c);
                if (k == 3 || k == 5 || k == 15 || k == 17 || k == 19 || k == 21)
                    DesignSetDataField(c, n);
            }
            Row->Text = n;
        }
    }
    else if (cap == "LookupSource")
    {
        if (TQlvDBDataConnection* dc = DesignForm->SetLookupSource(Row->Text, BVevoza))
        {
            Row->Text = dc->Name();
            if (ILookupField) ILookupField->Text = String();
            if (ILookupDisplay) ILookupDisplay->Text = String();
            const int k = int(BVevoza->Tag());
            // A Tag from 1 to 10 names a preset source with known fields and counts from 1, so Tag
            // 3 reads entry 2 of the three tables. With another Tag both lookup rows stay empty
            // and the user picks the fields.
            if (k > 0 && k <= 10)
            {
                Row->Text = Design_DCNames[k - 1];
                if (ILookupField) ILookupField->Text = Design_DCFields[k - 1];
                if (ILookupDisplay) ILookupDisplay->Text = Design_DCDisplays[k - 1];
            }
            for (TControl* c : targets)
                if (auto* l = dynamic_cast<TQlvDBLookup*>(c))
                {
                    // Field and display are emptied, then the source is changed, then the new
                    // names are set, so that names of one source are not looked up in another.
                    l->SetLookupField(String());
                    l->SetLookupDisplay(String());
                    l->SetLookupSource(dc);
                    l->SetLookupField(ILookupField ? ILookupField->Text : String());
                    l->SetLookupDisplay(ILookupDisplay ? ILookupDisplay->Text : String());
                }
        }
    }
    else if (cap == "LookupField" || cap == "LookupDisplay")
    {
        const String source = iLookupSource ? iLookupSource->Text : String();
        String n = cap == "LookupField" ? DesignForm->SetLookupField(source, Row->Text, BVevoza)
                                        : DesignForm->SetLookupDisplay(source, Row->Text, BVevoza);
        if (!n.isEmpty())
        {
            // Only the key field has to be numeric; the display field may have any type. A refusal
            // empties n and so clears the key field on all lookups selected.
            if (cap == "LookupField")
                for (TControl* c : targets)
                    if (!ValidateField(c, n, true))
                    {
                        n = String();
                        break;
                    }
            for (TControl* c : targets)
                if (auto* l = dynamic_cast<TQlvDBLookup*>(c))
                    cap == "LookupField" ? l->SetLookupField(n) : l->SetLookupDisplay(n);
            Row->Text = n;
        }
    }
    (void)src;
    // One refresh at the end shows all rows changed above, including the emptied field rows.
    ObjectInspector->RefreshItems();
}

// Decides from the mouse position whether the click was meant for the editor of a row. Only rows
// of the button style open one.
void TFrmObjInspector::MyMouseUp(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    int col = 0, row = 0;
    ObjectInspector->MouseToCell(X, Y, col, row);
    if (row < 0 || row >= ObjectInspector->ItemCount())
        return;
    const TRect r = ObjectInspector->ValueRect(row);
    // The editor's button sits right of the value cell.
    if (!(X > r.Right && X < r.Right + 15))
        return;
    // Placed before EditRow shows it, so that the editors open beside the clicked row.
    BVevoza->SetBounds(r.Right + 5, r.Top + r.Height() + 5, 16, 16);
    TQlvInspectorItem* it = ObjectInspector->Item(row);
    if (it->Style == isButton)
        EditRow(it);
}

// ---------------------------------------------------------------------------------------------------------------
// Adding and deleting

void TFrmObjInspector::BaddClick(TObject*)
{
    // A new control is placed by the one current control, so adding is refused while several can
    // be selected.
    if (!Qlv_DesignSingleSelect)
    {
        MultiLangMsgDlg_BLINK("Mod de lucru:##[ MultiSelect ]##Nu poti adauga controale noi !", "Interface design",
                              mtError, taCenter, TMsgDlgButtons{mbOK}, mbOK, 0);
        return;
    }
    struct K { const char* Name; int Kind; };
    // The numbers are design kinds. Where a plain and a data-aware kind exist, as for edit, radio
    // group, check box, combo and memo, the data-aware one is offered.
    std::vector<K> kinds = {{"Label", 2},    {"Panel", 1},    {"Edit", 5},      {"LookupButton", 3},
                            {"RadioGroup", 15}, {"CheckBox", 17}, {"ComboBox", 19}, {"Memo", 21},
                            {"Grid", 24},    {"Tab", 22}};
    // A tab sheet can only go into a page control, so it is offered only when one is current.
    if (dynamic_cast<TPageControl*>(CurrentControl))
        kinds.push_back({"TabSheet", 25});
    auto d = ListDialog("New object");
    for (const K& k : kinds)
        d->Add(k.Name, nullptr);
    d->SetSelectedIndex(0);
    const int i = d->Execute(Badd, 200);
    // The dialog lists the entries in the order of kinds, so its result is an index into it; a
    // negative result means that nothing was chosen.
    if (i >= 0 && i < int(kinds.size()))
        AddKind(kinds[size_t(i)].Kind);
}

void TFrmObjInspector::AddKind(int Kind)
{
    if (!DesignForm || !CurrentControl)
        return;
    TControl* at = CurrentControl;
    // Ordinary controls go on the active page of a page control. Tab sheets and tab controls keep
    // the page control itself as target, because their branches below resolve it on their own.
    if (auto* pc = dynamic_cast<TPageControl*>(at); pc && Kind != isTQlvTabSheet && Kind != isTQlvTabCtrl32)
        at = pc->ActivePage() ? static_cast<TControl*>(pc->ActivePage()) : at;
    // The tool needs no design tables here, as only its creating routines are used. With the
    // loading flag off, a label is made as a designer label.
    TDesignTool tool(DesignForm, nullptr, nullptr, nullptr, false);
    tool.DesignFormOnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        DesignForm->MouseDownHandler(s, b, sh, x, y);
    };
    tool.DesignFrmAddNewControl = [this](TControl* c) { AddNewControl(c); };
    tool.DesignFormSetObjSelected = [this](TControl* c) { DesignForm->SetObjSelected(c); };
    // A tab control gets its first page at once, so that it can take controls straight away. Its
    // parent is resolved here because NewTQlvTabCtrl32 uses the target as it is; on an existing
    // tab control that is the active page.
    if (Kind == isTQlvTabCtrl32)
    {
        TControl* t = tool.NewTQlvTabCtrl32(tool.GetParentCtrl(at));
        tool.NewTQlvTabSheet(t);
    }
    else if (Kind == isTQlvTabSheet)
        tool.NewTQlvTabSheet(CurrentControl);
    else
        tool.NewKind(Kind, at);
}

// Enters an added control in the design form's list and selects it. The row comes first, so that
// InspectObj can find it by name; a name that is already listed gets no second row.
void TFrmObjInspector::AddNewControl(TControl* C)
{
    if (!DesignForm || !C)
        return;
    if (!DesignForm->ControlsTbl->FindByName(C->Name()))
    {
        TQlvDesignRow r;
        r.Control = reinterpret_cast<intptr_t>(C);
        r.ControlName = C->Name();
        r.Custom = 1;
        r.Visible = 1;
        if (C->Parent())
        {
            r.Parent = reinterpret_cast<intptr_t>(C->Parent());
            r.ParentName = C->Parent()->Name();
        }
        DesignForm->ControlsTbl->Append(r);
    }
    SelectNewControl(C);
}

void TFrmObjInspector::SelectNewControl(TControl* C)
{
    if (DesignForm)
        DesignForm->SetObjSelected(C);
}

// Walks from C up to the form and activates each page on the way, so a control on a tab inside
// another tab becomes visible at both levels. C may be a page itself.
void TFrmObjInspector::OpenTabPageFor(TControl* C)
{
    for (TControl* c = C; c; c = c->Parent())
        if (auto* s = dynamic_cast<TTabSheet*>(c))
            if (TPageControl* pc = s->PageControl())
                pc->SetActivePage(s);
}

namespace
{
void DeleteRow(TDesignForm* F, const String& Name)
{
    auto& rows = F->ControlsTbl->rows;
    // Removes every row with this name, ignoring case, and keeps the order of the rest.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const TQlvDesignRow& r) { return SameText(r.ControlName, Name); }),
               rows.end());
}
} // namespace

// Deletes W with the added controls inside it, from the inside out. A control that still holds
// something not added by the user stays, and so do its containers. W may be gone after the call,
// so callers must not use it again.
void TFrmObjInspector::DropAllChildren(TControl* W)
{
    const int k = KindOf(W);
    // The buttons inside a radio group are its own and not added controls, so the group is deleted
    // as a whole. The name is needed for the row, so the row goes first.
    if (k == isTQlvRadioGroup || k == isTQlvDBActiveRadioGroup)
    {
        DeleteRow(DesignForm, W->Name());
        delete W;
        return;
    }
    if (auto* pc = dynamic_cast<TQlvTabCtrl32*>(W))
    {
        // Goes from the last page down, so that deleting one does not shift those still to come.
        // The first page that was not added stops the loop.
        for (int p = pc->PageCount() - 1; p >= 0; --p)
        {
            TTabSheet* s = pc->Pages(p);
            if (!IsCustomCtl(s))
                break;
            DropAllChildren(s);
            // With three pages, deleting page 2 lowers the count to 2 and the test fails. If the
            // page is still at its place, something in it could not be deleted, and the tab
            // control has to stay.
            if (p < pc->PageCount() && pc->Pages(p) == s)
                break; // the page keeps contents
        }
        if (pc->PageCount() == 0)
        {
            DeleteRow(DesignForm, W->Name());
            delete W;
        }
        return;
    }
    if (auto* w = dynamic_cast<TWinControl*>(W))
    {
        // The children are collected first, because deleting them changes the list that Controls
        // reads.
        std::vector<TControl*> kids;
        for (int i = 0; i < w->ControlCount(); ++i)
            if (IsCustomCtl(w->Controls(i)))
                kids.push_back(w->Controls(i));
        for (TControl* c : kids)
            DropAllChildren(c);
        int left = 0;
        // The designer's marker panels are children too but are no content, so they do not keep a
        // control alive.
        for (int i = 0; i < w->ControlCount(); ++i)
            if (w->Controls(i)->Tag() != DesignMarkerTag)
                ++left;
        if (left > 0)
            return;
    }
    // NewTQlvTabSheet does not register its pages, so there is no row to remove for them.
    if (k != isTQlvTabSheet)
        DeleteRow(DesignForm, W->Name());
    // Cleared before the delete, so that the inspector does not keep a pointer to a freed control.
    if (W == CurrentControl)
        CurrentControl = nullptr;
    delete W;
}

// Works out what is to be deleted, asks the user, moves the selection to the parent and then drops
// the controls. The form itself and controls that were not added are left alone.
void TFrmObjInspector::DeleteCurrent()
{
    TControl* C = CurrentControl;
    if (!C || C == DesignForm || !DesignForm)
        return;
    if (auto* pc = dynamic_cast<TQlvTabCtrl32*>(C))
    {
        // A tab control belonging to the form cannot be deleted, but an added page on it can, so
        // the active page takes its place as target.
        if (!IsCustomCtl(pc))
        {
            TTabSheet* a = pc->ActivePage();
            if (!a || !IsCustomCtl(a))
                return;
            C = a;
        }
        else if (pc->PageCount() > 0)
        {
            auto d = ListDialog("Delete");
            d->Add("Delete entire TAB", nullptr);
            d->Add("Only active TabSheet", nullptr);
            // The active page is preselected, as it is the smaller loss. A negative result leaves
            // everything in place.
            d->SetSelectedIndex(1);
            const int k = d->Execute(Badd, 200);
            if (k < 0)
                return;
            if (k == 1 && pc->ActivePage())
                C = pc->ActivePage();
        }
    }
    if (!IsCustomCtl(C))
        return;
    const int k = KindOf(C);
    // A radio group always holds its own buttons, so it is left out of the test for contents.
    if (k != isTQlvRadioGroup && k != isTQlvDBActiveRadioGroup)
        if (auto* w = dynamic_cast<TWinControl*>(C))
        {
            int n = 0;
            for (int i = 0; i < w->ControlCount(); ++i)
                if (w->Controls(i)->Tag() != DesignMarkerTag)
                    ++n;
            if (n > 0)
                MultiLangMsgDlg("[" + C->Name() + "]##Not empty!", "Warning!", mtWarning, taCenter,
                                TMsgDlgButtons{mbOK}, mbOK, 0);
        }
    ClearFilters();
    // An added control without a row is not handled by this designer session. Pages have no row at
    // all and are let through.
    if (k != isTQlvTabSheet && !DesignForm->ControlsTbl->FindByName(C->Name()))
        return;
    if (MultiLangMsgDlg("[" + C->Name() + "]##Delete control?", "", mtConfirmation, taCenter,
                        TMsgDlgButtons{mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    // Copied before SelectedList is cleared below, as the loop still needs the controls.
    std::vector<TControl*> victims = Qlv_DesignSingleSelect || SelectedList.empty() ? std::vector<TControl*>{C}
                                                                                    : SelectedList;
    // SelectParent starts from the current control, so C is put there first. The selection then
    // moves to a control that will outlive the delete.
    if (C != CurrentControl)
        CurrentControl = C;
    SelectParent();
    SelectedList.clear();
    for (TControl* v : victims)
    {
        DesignForm->SwitchSelected(false, v);
        DropAllChildren(v);
    }
    RefreshList();
    if (CurrentControl)
        LocateRow(CurrentControl->Name());
}

// ---------------------------------------------------------------------------------------------------------------
// Keys and tools

bool TFrmObjInspector::HandleKey(std::uint16_t& Key, TShiftState Shift)
{
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift);
    bool handled = true;
    if (ctrl && (Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN))
    {
        const int inc = Inc();
        if (Key == VK_LEFT) ModifyValue(tvLeft, -inc);
        else if (Key == VK_UP) ModifyValue(tvTop, -inc);
        else if (Key == VK_RIGHT) ModifyValue(tvLeft, inc);
        else ModifyValue(tvTop, inc);
    }
    else if (shift && (Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN))
    {
        const int inc = Inc();
        if (Key == VK_LEFT) ModifyValue(tvWidth, -inc);
        else if (Key == VK_UP) ModifyValue(tvHeight, -inc);
        else if (Key == VK_RIGHT) ModifyValue(tvWidth, inc);
        else ModifyValue(tvHeight, inc);
    }
    else if (Key == VK_F3)
        ;
    else if (Key == VK_DELETE)
    {
        TWinControl* f = ActiveControl();
        // While the focus is inside the property panel, Delete belongs to the text being edited.
        // The key is then passed on unchanged and the control is kept.
        for (TControl* c = f; c; c = c->Parent())
            if (c == PBott)
                return false;
        DeleteCurrent();
    }
    else
        handled = false;
    if (handled)
        Key = 0;
    return handled;
}

bool TFrmObjInspector::HandleKeyPress(char16_t& Key)
{
    // 27 is Escape, which climbs one level to the parent of the current control.
    if (Key != 27)
        return false;
    Key = 0;
    SelectParent();
    return true;
}

void TFrmObjInspector::MoveUpClick(TObject* Sender)
{
    const int inc = Inc();
    if (Sender == MoveUp) ModifyValue(tvTop, -inc);
    else if (Sender == MoveDown) ModifyValue(tvTop, inc);
    else if (Sender == MoveLeft) ModifyValue(tvLeft, -inc);
    else if (Sender == MoveRight) ModifyValue(tvLeft, inc);
    else if (Sender == Height1) ModifyValue(tvHeight, -inc);
    else if (Sender == Height2) ModifyValue(tvHeight, inc);
    else if (Sender == Width1) ModifyValue(tvWidth, -inc);
    else if (Sender == Width2) ModifyValue(tvWidth, inc);
}

// Lines up the selected controls on an edge or centre of the first one. S is that line: with a
// reference at Left 100 and Width 50, right sides give 150, and a control 30 wide goes to Left
// 120; centres give 125, and it goes to 110.
void TFrmObjInspector::BStClick(TObject* Sender)
{
    auto* b = dynamic_cast<TComponent*>(Sender);
    // With fewer than two controls there is nothing to align to.
    if (!b || SelectedList.size() < 2)
        return;
    const int tag = int(b->Tag());
    TControl* R = FirstSelected();
    int S = 0;
    switch (tag)
    {
    case 1: S = R->Left(); break;
    case 2: S = R->Left() + R->Width(); break;
    case 3: S = R->Left() + R->Width() / 2; break;
    case 11: S = R->Top(); break;
    case 12: S = R->Top() + R->Height(); break;
    case 13: S = R->Top() + R->Height() / 2; break;
    default: return;
    }
    // The reference is in the list too and lands where it was, as the same halves and sizes are
    // added and taken off again.
    for (TControl* c : SelectedList)
    {
        DesignForm->SwitchSelected(false, c);
        switch (tag)
        {
        case 1: c->SetLeft(S); break;
        case 2: c->SetLeft(S - c->Width()); break;
        case 3: c->SetLeft(S - c->Width() / 2); break;
        case 11: c->SetTop(S); break;
        case 12: c->SetTop(S - c->Height()); break;
        case 13: c->SetTop(S - c->Height() / 2); break;
        }
        DesignForm->SwitchSelected(true, c);
    }
}

namespace
{
// Lays the controls out in list order after the leftmost (topmost), with equal gaps between them.
void Space(TDesignForm* F, const std::vector<TControl*>& L, bool Horizontal)
{
    // Two controls have only one gap between them, so there is nothing to even out.
    if (L.size() <= 2)
        return;
    const auto pos = [&](TControl* c) { return Horizontal ? c->Left() : c->Top(); };
    const auto size = [&](TControl* c) { return Horizontal ? c->Width() : c->Height(); };
    TControl *first = nullptr, *last = nullptr;
    int lo = 999999, hi = 0, sum = 0;
    for (TControl* c : L)
    {
        if (pos(c) < lo) { lo = pos(c); first = c; }
        // hi starts at 0, so if no control lies beyond position 0, last stays null and nothing is
        // moved.
        if (pos(c) > hi) { hi = pos(c); last = c; }
        sum += size(c);
    }
    if (!first || !last)
        return;
    // The span between the first and last start, less all sizes but the last, is shared among the
    // gaps. Lefts 0, 100 and 250 with widths 50, 40 and 60 give (250 - 90) / 2 = 80, so the middle
    // one goes to 130 and the last stays at 250. Overlapping controls can make the gap negative.
    const int gap = (pos(last) - pos(first) - (sum - size(last))) / int(L.size() - 1);
    first->BringToFront();
    TControl* prev = first;
    for (TControl* c : L)
    {
        if (c == first)
            continue;
        F->SwitchSelected(false, c);
        if (Horizontal)
            c->SetLeft(prev->Left() + prev->Width() + gap);
        else
            c->SetTop(prev->Top() + prev->Height() + gap);
        F->SwitchSelected(true, c);
        // The next control is measured from this one's new place, so the order of the list decides
        // the order on screen.
        prev = c;
    }
}
} // namespace

void TFrmObjInspector::beoClick(TObject*) { Space(DesignForm, SelectedList, true); }
void TFrmObjInspector::bevClick(TObject*) { Space(DesignForm, SelectedList, false); }

// Switches between single and multiple selection. Going to single keeps the control picked first,
// or the form if the list is empty; going to multi starts the list with the current control,
// except when that is the form.
void TFrmObjInspector::BSingleClick(TObject*)
{
    Qlv_DesignSingleSelect = BSingle->Down();
    if (Qlv_DesignSingleSelect)
    {
        for (TControl* c : SelectedList)
            DesignForm->SwitchSelected(false, c);
        CurrentControl = SelectedList.empty() ? static_cast<TControl*>(DesignForm) : SelectedList.front();
        SelectedList.clear();
        DesignForm->SwitchSelected(true, CurrentControl);
    }
    else if (CurrentControl && CurrentControl != DesignForm)
        SelectedList.push_back(CurrentControl);
    // The set of targets has changed, and with it the properties they share, so the rows are built
    // again.
    DoInspect();
}

void TFrmObjInspector::ToLeftClick(TObject* Sender)
{
    // The right position leaves the whole width visible: 1920 - 300 gives 1620.
    SetLeft(Sender == ToLeft ? 0 : Screen->Width() - Width());
}

void TFrmObjInspector::BSaveClick(TObject*)
{
    // Remembered for BCloseClick, which reports whether anything was saved in this session.
    Salvat = true;
    if (DesignForm)
        DesignForm->BSaveClick(nullptr);
}

void TFrmObjInspector::BCloseClick(TObject*)
{
    if (!DesignForm)
        return;
    // Modificat is set before Close, so that it is known while the form closes. The source form
    // shows its reload message only when the design was saved.
    DesignForm->Modificat = Salvat;
    if (Salvat && DesignForm->SourceFrm)
        DesignForm->SourceFrm->MesajReload();
    DesignForm->Close();
}

void TFrmObjInspector::QlvGlassButton1Click(TObject*)
{
    // Exporting is done by the main window, so nothing happens if the main form is of another
    // class.
    if (auto* w = dynamic_cast<TQlvMainWnd*>(Application->MainForm()))
        w->ExportDesignToUsers(DesignForm ? DesignForm->SourceFrm : nullptr, nullptr, nullptr, false);
}

// Acts on the current row of the control list by column: the name selects the control, Visible
// switches it and the parent name moves the selection to another panel.
void TFrmObjInspector::GridEditButtonClick(const String& Column)
{
    if (!DesignForm || SelectTbl->IsEmpty())
        return;
    // Read before anything else, because selecting a control and RefreshList both move the cursor
    // of the table.
    const String name = SelectTbl->FieldByName("ControlName")->AsString();
    TControl* c = reinterpret_cast<TControl*>(intptr_t(SelectTbl->FieldByName("Control")->AsLargeInt()));
    if (Column == "ControlName")
    {
        // The pages around the control are opened first, so that it is visible when it gets
        // selected.
        OpenTabPageFor(c);
        DesignForm->SetObjSelected(c);
    }
    else if (Column == "Visible")
    {
        if (c == DesignForm || !DesignHas(KindOf(c), isFVisible))
            return;
        ClearFilters();
        const bool on = SelectTbl->FieldByName("Visible")->AsInteger() == 0;
        // The design row has to change along with the control, since RefreshList fills the grid
        // from it.
        for (auto& r : DesignForm->ControlsTbl->rows)
            if (SameText(r.ControlName, name))
                r.Visible = on ? 1 : 0;
        // A control is shown before it is selected. For hiding, it is selected first and the
        // selection moves up to its parent, so that it does not remain on an invisible control.
        if (on)
        {
            c->SetVisible(true);
            DesignForm->SetObjSelected(c);
        }
        else
        {
            DesignForm->SetObjSelected(c);
            SelectParent();
            c->SetVisible(false);
        }
        RefreshList();
        LocateRow(name);
        DesignForm->BringToFront();
    }
    else if (Column == "ParentName")
    {
        // A row without a parent name has nothing it could be moved out of.
        if (SelectTbl->FieldByName("ParentName")->AsString().isEmpty())
            return;
        std::vector<TWinControl*> panels;
        // Only painted panels whose Tag is the panel kind are offered as new parents.
        for (int i = 0; i < DesignForm->ComponentCount(); ++i)
            if (auto* p = dynamic_cast<TQlvPaintedPanel*>(DesignForm->Components(i)); p && p->Tag() == isTQlvPaintedPanel)
                panels.push_back(p);
        auto d = ListDialog("Change PARENT");
        for (TWinControl* p : panels)
            d->Add(p->Name(), nullptr);
        d->SetSelectedIndex(0);
        const int k = d->Execute(Badd, 200);
        if (k < 0 || k >= int(panels.size()))
            return;
        TWinControl* W = panels[size_t(k)];
        OpenTabPageFor(W);
        TWinControl* parent = c ? c->Parent() : nullptr;
        int moved = 0;
        if (parent)
        {
            // Collects the added and selected controls that share the parent of the clicked row;
            // selected controls elsewhere stay where they are. The list is made first because
            // SetParent changes the one being read.
            std::vector<TControl*> kids;
            for (int i = 0; i < parent->ControlCount(); ++i)
            {
                TControl* x = parent->Controls(i);
                if (IsCustomCtl(x) && (x == CurrentControl ||
                                       std::find(SelectedList.begin(), SelectedList.end(), x) != SelectedList.end()))
                    kids.push_back(x);
            }
            for (TControl* x : kids)
            {
                // The chosen panel may be selected itself and cannot become its own parent.
                if (x == W)
                    continue;
                DesignForm->SwitchSelected(false, x);
                x->SetParent(W);
                DesignForm->SwitchSelected(true, x);
                // Both the pointer and the name of the parent are stored in the row, so they
                // change together.
                for (auto& r : DesignForm->ControlsTbl->rows)
                    if (SameText(r.ControlName, x->Name()))
                    {
                        r.Parent = reinterpret_cast<intptr_t>(W);
                        r.ParentName = W->Name();
                    }
                ++moved;
            }
        }
        // Nothing fitted: no added control under that parent is selected, or only the chosen panel
        // itself.
        if (moved == 0)
            MultiLangMsgDlg("Zero CustomControls detected!", "ChangeParent", mtError, taCenter,
                            TMsgDlgButtons{mbOK}, mbOK, 0);
        RefreshList();
    }
}
