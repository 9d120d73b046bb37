// The "Informatii suplimentare" window: the fields of a single-record extension as a panel of labelled
// controls, the rows of a multi-record one in a grid with totals; browse and edit, mandatory fields, one save.
#include "documents/CfgTableEdit.h"
#include "documents/NCustomFormDB.h"

#include "tools/QlvTools.h"

#include "session/cContCon.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Connection.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"

#include <algorithm>
#include <cmath>

// Shows and edits the extension rows of one or more TCFGObj objects in a modal window.
// ArataInformatiiSuplimentare hands the objects to the editor, which on first show loads each one
// and builds either labelled panel controls or the shared grid on its working table. SetState
// switches the whole window between browsing and editing. Edits stay in the working tables until a
// save checks them, copies them to the stored tables and applies all objects in one transaction.
// After a save or a cancel the tables are dropped and reloaded, so the data sources must be bound
// again.
TECfgEditor *ECfgEditor = nullptr;
// Control rows per panel column while a panel is built (0: one column).
int ObjPerCol = 0;

namespace
{
// Decides which fields get the date mask and, in the grid, right alignment. Pure time fields are
// not counted as dates.
bool EsteData(TFieldType t)
{
    return t == ftDate || t == ftDateTime || t == ftTimeStamp;
}
// Only the BCD types count as decimal; integer and floating-point fields get neither the decimal
// display format nor right alignment.
bool EsteZecimal(TFieldType t)
{
    return t == ftBCD || t == ftFMTBcd;
}
bool EsteText(TFieldType t)
{
    return t == ftString || t == ftWideString || t == ftFixedChar || t == ftFixedWideChar || t == ftMemo ||
           t == ftWideMemo;
}

// Each decimal is an optional digit: 2 gives "###,0.##", so 1234.5 shows one decimal, not two. A
// negative count is treated as 0 and gives "###,0.".
String FormatZecimale(int Zecimale)
{
    return "###,0." + String(std::max(Zecimale, 0), QChar('#'));
}

// Returns an empty text both when there is no constants object and when the constant is not found.
// Callers compare with "1" or "2", so a missing constant falls to the other branch of the
// comparison.
String ConstText(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsString().trimmed() : String();
}

// The form owns the button while Parent only places it, so a button that is not deleted earlier
// goes with the form.
TQlvGlassButton *Buton(TECfgEditor *f, TWinControl *Parent, const char *Name, const char *Caption, int L, int T,
                       int W, int H = 28)
{
    auto *b = new TQlvGlassButton(f);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, H);
    return b;
}

TMenuItem *Item(TComponent *Owner, TPopupMenu *m, const char *Name, const String &Caption)
{
    auto *i = new TMenuItem(Owner);
    i->SetName(Name);
    i->SetCaption(Caption);
    m->Items()->Add(i);
    return i;
}

// Rights by the extension key of the stored table.
struct TDreptExt
{
    const char *Cheie, *Functie;
};
// Cheie is compared with the upper-cased name of the first field of the stored table, so entries
// must be in upper case. A table whose key is not listed here leaves the edit button as it is. Two
// keys may share one right, as the two partner keys do.
const TDreptExt DrepturiExt[] = {{"CODNARTOBJEXT", "NOMARTEXT"}, {"CODCOMANDC", "CCEXT"}, {"CODCOMANDI", "CIEXT"},
                                 {"CODINTRARIP", "NPEXT"},       {"CODINTRARIF", "INTRFEXT"}, {"CODTRANSFEXT", "TRANSFEXT"},
                                 {"CODNPARTEXT", "NOMPARTEXT"},  {"CODNPARTDET", "NOMPARTEXT"}};
} // namespace

TECfgEditor::TECfgEditor(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("ECfgEditor");
    SetCaption("Informatii suplimentare");
    SetPosition(poMainFormCenter);
    SetClientSize(760, 520);
    SetColor(TColor(12236148));
    MasterObjList = new TStringList;
    // The list sorts by its text keys, so the row numbers must be padded with zeros to come out in
    // numeric order.
    MasterObjList->SetSorted(true);

    PDoc = new TPanel(this);
    PDoc->SetName("PDoc");
    PDoc->SetParent(this);
    PDoc->SetAlign(alTop);
    PDoc->SetHeight(25);
    PDoc->SetColor(TColor(12701326));
    PDoc->SetCaption(String());

    PPMaster = new TPanel(this);
    PPMaster->SetName("PPMaster");
    PPMaster->SetParent(this);
    PPMaster->SetAlign(alTop);
    PPMaster->SetHeight(152);
    PPMaster->Constraints()->SetMinHeight(81);
    PPMaster->SetCaption(String());
    PButoane = new TPanel(this);
    PButoane->SetName("PButoane");
    PButoane->SetParent(PPMaster);
    PButoane->SetAlign(alRight);
    PButoane->SetWidth(147);
    PButoane->SetCaption(String());
    PMaster = new TScrollBox(this);
    PMaster->SetName("PMaster");
    PMaster->SetParent(PPMaster);
    PMaster->SetAlign(alClient);
    PMaster->SetAutoScroll(true);

    // Save and Modify share one place, as do Cancel and Exit below them. SetState shows just one
    // pair at a time, so the bounds of each pair must stay equal.
    BSave = Buton(this, PButoane, "BSave", "Salve&z", 6, 4, 135);
    BSave->OnClick = [this](TObject *) { BSaveClick(); };
    BCancel = Buton(this, PButoane, "BCancel", "&Renunt", 6, 36, 135);
    BCancel->OnClick = [this](TObject *) { BCancelClick(); };
    BEdit = Buton(this, PButoane, "BEdit", "&Modific", 6, 4, 135);
    BEdit->OnClick = [this](TObject *) { BEditClick(); };
    BIes = Buton(this, PButoane, "BIes", "I&esire", 6, 36, 135);
    // Exit needs no click handler: its modal result ends ShowModal.
    BIes->SetModalResult(mrCancel);
    BIes->SetCancel(true);
    BMeniu = Buton(this, PButoane, "BMeniu", "...", 6, 70, 40, 24);
    bAddArt = Buton(this, PButoane, "bAddArt", "&+", 50, 70, 40, 24);
    bAddArt->OnClick = [this](TObject *) { bAddArtClick(); };
    bAddArt->SetVisible(false);
    BDelArt = Buton(this, PButoane, "BDelArt", "&-", 94, 70, 40, 24);
    BDelArt->OnClick = [this](TObject *) { BDelArtClick(); };
    BDelArt->SetVisible(false);

    MeniuLink = new TPopupMenu(this);
    MeniuLink->SetName("MeniuLink");
    miImport = Item(this, MeniuLink, "miImport", "Import inregistrare master din SABLON");
    miImport->OnClick = [this](TObject *) { ImportSablon(); };
    Item(this, MeniuLink, "miSep1", "-");
    miSalvare = Item(this, MeniuLink, "miSalvare", "Salvare SABLON nou inregistrare master ");
    miSalvare->OnClick = [this](TObject *) { SalvareSablon(); };
    Item(this, MeniuLink, "miSep2", "-");
    miVizibilitate = Item(this, MeniuLink, "miVizibilitate", "Vizibilitate campuri");
    miVizibilitate->OnClick = [this](TObject *) { VizibilitateCampuri(); };
    miRedimensionare = Item(this, MeniuLink, "miRedimensionare", "Redimensionare automata coloane detaliu");
    miRedimensionare->OnClick = [this](TObject *) { RedimensionareColoane(); };
    // Works out the menu state each time it opens: field visibility applies only to a
    // single-record object, and the template commands need the edit state because they are
    // disabled while browsing.
    MeniuLink->OnPopup = [this](TObject *)
    {
        miVizibilitate->SetVisible(GetObiect(cfgSingleRecord) != nullptr);
        miImport->SetEnabled(FState != dsBrowse);
        miSalvare->SetEnabled(FState != dsBrowse);
    };
    BMeniu->OnClick = [this](TObject *)
    {
        // The handler is called by hand first, so the items already have their right state when
        // the menu appears.
        MeniuLink->OnPopup(MeniuLink);
        MeniuLink->Popup(BMeniu->Left(), BMeniu->Top() + BMeniu->Height());
    };

    Splitter = new TSplitter(this);
    Splitter->SetName("Splitter");
    Splitter->SetParent(this);
    Splitter->SetAlign(alTop);
    Splitter->SetHeight(4);

    PGrid = new TPanel(this);
    PGrid->SetName("PGrid");
    PGrid->SetParent(this);
    PGrid->SetAlign(alClient);
    PGrid->SetCaption(String());
    DsTotal = new TDataSource(this);
    DsTotal->SetName("DsTotal");
    GTotal = new TQlvDBGrid(this);
    GTotal->SetName("GTotal");
    GTotal->SetParent(PGrid);
    GTotal->SetAlign(alBottom);
    GTotal->SetHeight(24);
    GTotal->SetDataSource(DsTotal);
    // With column lines as the only option, the totals grid has no title row and no indicator
    // column, which lets its single row fit the small fixed height.
    GTotal->SetOptions(TDBGridOptions{dgColLines});
    FGrid = new TQlvDBGrid(this);
    FGrid->SetName("FGrid");
    FGrid->SetParent(PGrid);
    FGrid->SetAlign(alClient);
    FGrid->OnEditButtonClick = [this](TObject *) { GridEditButtonClick(); };
    MeniuGrid = new TPopupMenu(this);
    MeniuGrid->SetName("MeniuGrid");
    miMultiplica = Item(this, MeniuGrid, "miMultiplica", "Multiplica valoarea curenta");
    miMultiplica->OnClick = [this](TObject *) { MultiplicaValoareaCurenta(); };
    FGrid->SetPopupMenu(MeniuGrid);

    DataField_is_SysDate = ConstText("DataFieldisSysDate") == "1";
    CfgEditMultiCol = ConstText("CfgEditMultiCol") == "1";
    // Unlike the other switches, this one is on unless the constant is exactly "2"; a missing
    // constant leaves autocomplete on.
    AccesAutocomplete = ConstText("AccesAutocomplete") != "2";
    ExtObligPredef = ConstText("ExtObligPredef") == "1";
    // The personnel code is looked up only when the constant asks for it. No matching row and a
    // failed query both end in 0, so the window still opens.
    if (ConstText("CodPersUser") == "1")
    {
        try
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Qlv32_MainSQLConnection);
            q.SetSQLText("SELECT CODPERS FROM <OWNER>.NPERS WHERE UPPER(TRIM(LOGONNAME)) = :U");
            q.ParamByName("U").SetAsString(IntToStr(g_UserID()));
            q.Open();
            CodPersUser = q.Eof() ? 0 : int32_t(q.Fields(0)->AsInteger());
        }
        catch (const Exception &)
        {
            CodPersUser = 0; // no personnel code: new rows get none
        }
    }
}

TECfgEditor::~TECfgEditor()
{
    // The editor owns the objects and the panel rows, so both are freed here. The global pointer
    // is cleared only if it still points to this editor, so another instance is not lost.
    FOnsaveDocument = nullptr;
    for (TCFGObj *o : ListaObiecte)
        delete o;
    ListaObiecte.clear();
    ElibereazaPanou();
    delete MasterObjList;
    if (ECfgEditor == this)
        ECfgEditor = nullptr;
}

// Takes ownership of Obj. Its data source must exist before the context is built, because the
// controls bind to it while they are created. SaveName is overwritten on each call, so the last
// object added decides it.
void TECfgEditor::AddObject(TCFGObj *Obj)
{
    auto *ds = new TQlvDBDataSource(this);
    ds->OnDataChange = [Obj](TObject *s, TField *f) { Obj->OnDataChange(s, f); };
    Obj->PanelMaster = PMaster;
    Obj->Grid = FGrid;
    Obj->FDataSource = ds;
    ListaObiecte.push_back(Obj);
    SaveName = Obj->FModulDef.NumeTabela;
}

// Returns the first object with that state in the order of adding, or null when there is none.
// Callers use the null to tell that a kind of record is absent.
TCFGObj *TECfgEditor::GetObiect(TCfgState State) const
{
    for (TCFGObj *o : ListaObiecte)
        if (o->FModulDef.State == State)
            return o;
    return nullptr;
}

void TECfgEditor::DoShow()
{
    TQlvDBEditForm::DoShow();
    // The form can be shown more than once, but the controls are built only the first time; a
    // second build would create the same names and rows again. Objects must therefore be added
    // before the first show.
    if (!FContextCreat)
        CreateEditContext();
}

void TECfgEditor::CreateEditContext()
{
    FContextCreat = true;
    PGrid->SetVisible(false);
    Splitter->SetVisible(false);
    for (size_t k = 0; k < ListaObiecte.size(); ++k)
    {
        TCFGObj *o = ListaObiecte[k];
        // The tables are loaded before anything is built, since the panel and the grid read the
        // fields of both the stored and the working table.
        o->GoToRecord();
        if (o->FModulDef.State == cfgSingleRecord)
            MakeSingleRecordContext(o);
        else if (o->FModulDef.State == cfgMultiRecord || o->FModulDef.State == cfgMasterDetail)
        {
            if (o->FModulDef.State == cfgMasterDetail)
            {
                bAddArt->SetVisible(true);
                BDelArt->SetVisible(true);
            }
            PGrid->SetVisible(true);
            Splitter->SetVisible(true);
            FGrid->SetTag(int(k));
            // Remembers which object feeds the grid, so that CancelDataBind can attach it again
            // after a reload. There is one grid, so if several objects need it, the last one built
            // keeps it.
            FIndexGrid = int(k);
            // Controls aligned to the top are ordered by their position, so placing the splitter
            // just above the grid keeps it under the master panel.
            Splitter->SetTop(PGrid->Top() - 10);
            ConstruiesteGrid(o);
        }
        const String cheie = o->FTable->FieldCount() > 0 ? o->FTable->Fields(0)->FieldName().toUpper() : String();
        // One denied right is enough to disable editing for the whole window, even if the other
        // objects are allowed, because the edit button serves all of them.
        for (const TDreptExt &d : DrepturiExt)
            if (cheie == d.Cheie && AccesDenied(d.Functie))
                BEdit->SetEnabled(false);
    }
    // With no grid to share the window with, the panel takes all the free space.
    if (!PGrid->Visible())
        PPMaster->SetAlign(alClient);
    SetState(ForceEditMode ? dsEdit : dsBrowse);
}

// Creates the control that fits the field at the current column and height, then moves aTop down
// for the next row. Memo type is tested first, then a link to a nomenclature, and the rest become
// plain edits. The caller must have set Ctrls, ColIndex and aTop.
void TECfgEditor::ConstruiesteControl(TCFGObj *Obj, TField *F, TCfgCtrlRow *Row, int W)
{
    const String camp = F->FieldName();
    // Each column is the label width plus 200 pixels: with W = 120, column 0 starts at 0 and
    // column 1 at 320.
    const int X = ColIndex * (W + 200);
    // The edit height is 17 pixels at 96 dots per inch and scales with the screen: at 120 it is
    // 21.25, rounded to 21.
    const int H = int(std::lround(Screen->PixelsPerInch() * 17.0 / 96.0));
    const int latime = Obj->GetFieldColWidth(camp);
    const int link = Obj->GetFieldNomLink(camp);
    const String tip = Obj->GetFieldType(camp).toUpper();
    TWinControl *ctrl = nullptr;
    if (tip == "M")
    {
        auto *m = new TQlvDBActiveMemo(this);
        m->SetName("mem" + camp);
        m->SetParent(PMaster);
        m->SetBounds(X + W + 20, aTop, std::max(latime, 200), 90);
        m->SetDataSource(Obj->FDataSource);
        m->SetDataField(camp);
        m->SetScrollBars(ssVertical);
        ctrl = m;
        aTop += 94;
    }
    else if (link >= 1)
    {
        auto *l = new TQlvDBLookup(this);
        l->SetName("lkp" + camp);
        l->SetParent(PMaster);
        l->SetBounds(X + 2, aTop, 300, 30);
        l->SetDataSource(Obj->FDataSource);
        l->SetDataField(camp);
        l->SetCaption(Obj->GetFieldCaption(camp));
        l->SetLookupDisplay(Obj->GetFieldLookUpDisplay(camp));
        l->SetLookupShowOptions(TQlvDBLookupShowOptions{lsoShowCaption, lsoShowText, lsoTextRight});
        l->SetTextToRightWidth(200);
        l->SetTag(link);
        // Links 1 to 10 are fixed kinds and index the field array from zero, so link 3 reads
        // element 2. From 1000 up the link is a document id, and the key field name is built from
        // that document's master table, if its row is found.
        if (link <= 10)
            l->SetLookupField(Design_DCFields[link - 1]);
        else if (link >= 1000 && DesignDBDataConnections)
        {
            TQlvDBSQLTable *m = DesignDBDataConnections->GetMaketeTbl();
            if (m && m->Locate("IDDOCUMENT", link))
            {
                l->SetLookupField("Cod" + m->FieldByName("TBLMASTER")->AsString());
                ncustomform::Qlv_LookupCols = l->LookupDisplay();
            }
        }
        if (DesignDBDataConnections)
            l->SetLookupSource(DesignDBDataConnections->DataConnection(link));
        ctrl = l;
        aTop += 40;
    }
    else
    {
        auto *e = new TQlvDBActiveEdit(this);
        e->SetName("ed" + camp);
        e->SetParent(PMaster);
        e->SetBounds(X + W + 20, aTop, std::max(latime, 70), H);
        const int culoare = Obj->GetFieldColor(camp);
        if (culoare != 0)
            e->SetColor(TColor(culoare));
        e->SetDataSource(Obj->FDataSource);
        e->SetDataField(camp);
        if (EsteData(F->DataType()))
            F->SetEditMask("99.99.9999");
        if (EsteZecimal(F->DataType()))
            F->SetDisplayFormat(FormatZecimale(Obj->GetFieldZecimale(camp)));
        ctrl = e;
        aTop += 20;
    }
    Row->Control = ctrl;
    Row->Camp = camp;
    if (Row->Label)
        Row->Label->SetFocusControl(ctrl);
    // Only the first row of the panel takes the focus.
    if (Ctrls == 1)
        SetActiveControl(ctrl);
    // The button for predefined values belongs to fields without a link, since a linked field
    // already picks its value from a lookup. It sits at the right edge of the control, so it must
    // be created after the control's bounds are set.
    if (link < 1 && Obj->GetFieldValPredef(camp) > 0)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName("bpv" + camp);
        b->SetParent(PMaster);
        b->SetBounds(ctrl->Left() + ctrl->Width() + 1, ctrl->Top() - 1, 50, ctrl->Height() + 2);
        b->SetColor(TColor(12430978));
        b->SetCaption(String());
        b->SetKind(mkSagDown);
        Row->Buton = b;
        b->OnClick = [this, Row](TObject *) { PredefPanelClick(Row); };
        // When predefined values are mandatory, typing is blocked by clearing the key; Enter and
        // Escape still pass. The value then has to come from the button.
        if (ExtObligPredef)
        {
            auto doar = [](TObject *, char16_t &Key)
            {
                if (Key != u'\r' && Key != 27)
                    Key = 0;
            };
            if (auto *e = dynamic_cast<TQlvDBActiveEdit *>(ctrl))
                e->OnKeyPress = doar;
            else if (auto *m = dynamic_cast<TQlvDBActiveMemo *>(ctrl))
                m->OnKeyPress = doar;
        }
    }
}

void TECfgEditor::MakeSingleRecordContext(TCFGObj *Obj)
{
    Ctrls = 0;
    aTop = 0;
    TDataSet *t = Obj->FTmpTable;
    const int nTabela = Obj->FTable->FieldCount();
    std::vector<TField *> campuri;
    // The first two fields are the record key and the link to the owner, so they are not offered
    // to the user. The stored table's field count ends the loop before the front fields, which the
    // working table holds after them.
    for (int i = 2; i < nTabela; ++i)
        campuri.push_back(t->Fields(i));
    std::vector<int> ordine(campuri.size());
    // The default order is the field's own position, counted from 2. If three fields get the
    // orders 2, 3 and 1, the third is shown first.
    for (size_t i = 0; i < campuri.size(); ++i)
        ordine[i] = Obj->GetFieldIndexLocal(campuri[i]->FieldName(), int(i) + 2);
    std::vector<size_t> idx(campuri.size());
    for (size_t i = 0; i < idx.size(); ++i)
        idx[i] = i;
    // Sorts positions rather than fields, and keeps the table order for equal values: orders 2, 3,
    // 2 show the first field, then the third, then the second.
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return ordine[a] < ordine[b]; });

    const int W = Obj->GetMaxLabelWidth(Canvas());
    int V = 0;
    for (TField *f : campuri)
        if (Obj->ColIsVisible(f->FieldName()))
            ++V;
    if (V == 0)
        V = int(campuri.size());
    // Two columns need the constant and at least 21 visible fields. With 21 the limit is 10, so
    // the first column takes 10 rows and the second the other 11.
    ObjPerCol = (CfgEditMultiCol && V >= 21) ? V / 2 : 0;
    for (size_t j : idx)
    {
        TField *f = campuri[j];
        if (!Obj->ColIsVisible(f->FieldName()))
            continue;
        ++Ctrls;
        auto *row = new TCfgCtrlRow;
        MasterObjList->AddObject(Format("%.2d", {Ctrls}), row);
        auto *l = new TQlvActiveLabel(this);
        l->SetName("lbl" + f->FieldName());
        l->SetParent(PMaster);
        const String caption = Obj->GetFieldCaption(f->FieldName());
        // Captions are numbered only when there are more than nine fields, counting the visible
        // ones: the third becomes "3." followed by its caption.
        l->SetCaption(V > 9 ? IntToStr(Ctrls) + "." + caption : caption);
        l->SetBounds(ColIndex * (W + 200) + 10, aTop + 3, W + 10, 16);
        l->SetTransparent(true);
        l->SetIsBold(true);
        // The separate label is hidden for linked fields, because the lookup control draws the
        // caption itself.
        l->SetVisible(Obj->GetFieldNomLink(f->FieldName()) < 1);
        row->Label = l;
        if (EsteText(f->DataType()) || EsteData(f->DataType()) || EsteZecimal(f->DataType()))
            ConstruiesteControl(Obj, f, row, W);
        // The column test lets the change happen once. Without it, with a limit of 10, row 20
        // would send aTop back to 0 and later rows would cover the second column.
        if (ObjPerCol != 0 && Ctrls % ObjPerCol == 0 && ColIndex == 0)
        {
            aTop = 0;
            ColIndex = 1;
        }
    }
    ColIndex = 0;
    // The data set is attached only after all the controls exist, and the lookups are refreshed
    // after it, when they have a key to show.
    Obj->FDataSource->SetDataSet(Obj->FTmpTable);
    InvalidateLookUpButtons();
}

// Sends each lookup key to 0 and back to its value, so the control sees a change although the key
// ends up the same. It is needed after the data set behind the lookups is replaced.
void TECfgEditor::InvalidateLookUpButtons()
{
    for (int i = 0; i < MasterObjList->Count(); ++i)
        if (auto *l = dynamic_cast<TQlvDBLookup *>(static_cast<TCfgCtrlRow *>(MasterObjList->Objects(i))->Control))
        {
            const int64_t v = l->KeyValue();
            l->SetKeyValue(0);
            l->SetKeyValue(v);
        }
}

void TECfgEditor::ConstruiesteGrid(TCFGObj *Obj)
{
    // The grid is detached while its columns are rebuilt and attached again at the end, when the
    // columns and the order of rows are ready.
    FGrid->SetDataSource(nullptr);
    FGrid->Columns()->Clear();
    for (int i = 0; i < Obj->FFrontFields->Count(); ++i)
    {
        auto *info = static_cast<TFrontFieldInfo *>(Obj->FFrontFields->Objects(i));
        auto *c = static_cast<TQlvDBColumn *>(FGrid->Columns()->Add());
        c->SetFieldName(Obj->FFrontFields->Strings(i));
        c->SetReadOnly(true);
        c->SetSortable(true);
        c->Title()->SetCaption(info->Caption);
        c->Title()->SetAlignment(taCenter);
        c->SetAlignment(info->Alignment);
        c->SetWidth(info->ColWidth);
    }
    bool areLink = false;
    const String clasa = IntToStr(Obj->CodClasa);
    for (int i = 2; i < Obj->FTable->FieldCount(); ++i)
    {
        TField *f = Obj->FTmpTable->Fields(i);
        const String camp = f->FieldName();
        // Only this table limits columns by class. With the filter "3;7", an object of class 7
        // gets the column and one of class 5 does not; an empty filter shows it for every class.
        if (Obj->FModulDef.NumeTabela.toUpper() == "NARTOBJEXT")
        {
            const String filtru = Obj->GetFieldFiltruAfisare(camp).trimmed();
            if (!filtru.isEmpty())
            {
                bool inClasa = false;
                for (const String &v : filtru.split(QChar(';'), Qt::SkipEmptyParts))
                    inClasa = inClasa || v.trimmed() == clasa;
                if (!inClasa)
                    continue;
            }
        }
        auto *c = static_cast<TQlvDBColumn *>(FGrid->Columns()->Add());
        c->SetFieldName(camp);
        c->SetReadOnly(camp.toUpper() == "IDTRACE2");
        c->Title()->SetCaption(Obj->GetFieldCaption(camp));
        c->Title()->SetAlignment(taCenter);
        c->SetDynamicWidth(true);
        c->SetIsAutoComplete(AccesAutocomplete);
        const int latime = Obj->GetFieldColWidth(camp);
        c->SetWidth(latime == 0 ? 100 : latime);
        if (EsteData(f->DataType()) || EsteZecimal(f->DataType()))
            c->SetAlignment(taRightJustify);
        if (EsteZecimal(f->DataType()))
            f->SetDisplayFormat(FormatZecimale(Obj->GetFieldZecimale(camp)));
        if (EsteData(f->DataType()))
            f->SetEditMask("99.99.9999");
        // Text fields longer than 20 characters get the edit button too, even without predefined
        // values, because they are hard to edit in a cell.
        const bool textLung = (f->DataType() == ftString || f->DataType() == ftWideString) && f->Size() > 20;
        if (Obj->GetFieldValPredef(camp) > 0 || textLung)
            c->SetQlvButtonStyle(cbsLookupEdit);
        const int link = Obj->GetFieldNomLink(camp);
        // This comes after the general settings because it replaces them: a linked column is
        // chosen only from its lookup and is aligned left, even if its type had set another button
        // or alignment.
        if (link >= 1)
        {
            areLink = true;
            c->SetLookupDisplay(Obj->GetFieldLookUpDisplay(camp));
            c->SetQlvButtonStyle(cbsLookupOnly);
            c->SetAlignment(taLeftJustify);
            if (link <= 10)
            {
                c->SetLookupField(Design_DCFields[link - 1]);
                if (DesignDBDataConnections)
                    c->SetLookupSource(DesignDBDataConnections->DataConnection(link));
            }
        }
    }
    TDBGridOptions o = FGrid->Options();
    o.Include(dgAlwaysShowEditor);
    o.Exclude(dgColumnResize);
    // Without this option the grid does not drop a new row the user leaves without changing it.
    o.Exclude(dgCancelOnExit);
    FGrid->SetOptions(o);
    // The order of rows is set only when both the index name and its fields are given; the name
    // itself only acts as a switch here.
    if (!Obj->IndexName.isEmpty() && !Obj->IndexFields.isEmpty())
        Obj->FTmpTable->SetIndexFieldNames(Obj->IndexFields);
    Obj->FDataSource->SetDataSet(Obj->FTmpTable);
    FGrid->SetDataSource(Obj->FDataSource);
    DsTotal->SetDataSet(Obj->FTotalTable);
    (void)areLink;
    // The totals are computed after both data sets are attached, and the totals grid is then
    // resized to go with the finished columns.
    Obj->AfiseazaTotaluri();
    ResizeTotalGrid();
}

// Changes only what the user can do, not the data. Row selection and cell editing exclude each
// other in the grid, so each branch turns one off and the other on. Lookups are disabled while
// browsing, but edits and memos only become read-only.
void TECfgEditor::SetState(TDataSetState State)
{
    FState = State;
    const bool browse = State == dsBrowse;
    BEdit->SetVisible(browse);
    BIes->SetVisible(browse);
    BSave->SetVisible(!browse);
    BCancel->SetVisible(!browse);
    TDBGridOptions o = FGrid->Options();
    if (browse)
    {
        o.Include(dgRowSelect);
        o.Exclude(dgEditing);
    }
    else
    {
        o.Exclude(dgRowSelect);
        o.Include(dgEditing);
        o.Include(dgAlwaysShowEditor);
    }
    FGrid->SetOptions(o);
    for (int i = 0; i < MasterObjList->Count(); ++i)
    {
        TControl *c = static_cast<TCfgCtrlRow *>(MasterObjList->Objects(i))->Control;
        if (auto *l = dynamic_cast<TQlvDBLookup *>(c))
            l->SetEnabled(!browse);
        else if (auto *e = dynamic_cast<TQlvDBActiveEdit *>(c))
            e->SetReadOnly(browse);
        else if (auto *m = dynamic_cast<TQlvDBActiveMemo *>(c))
            m->SetReadOnly(browse);
    }
    // The masks are set again on each change of state because a save or cancel reloads the working
    // tables, and the new fields do not carry the masks set at build time.
    for (TCFGObj *ob : ListaObiecte)
        if (ob->FTmpTable)
            for (int i = 0; i < ob->FTmpTable->FieldCount(); ++i)
                if (EsteData(ob->FTmpTable->Fields(i)->DataType()))
                    ob->FTmpTable->Fields(i)->SetEditMask("99.99.9999");
}

void TECfgEditor::BEditClick()
{
    SetState(dsEdit);
    // The filter is taken off so that all the rows can be edited. The new-row handler is installed
    // at each start of editing, since the reload after a save or cancel replaces the working
    // table.
    for (TCFGObj *o : ListaObiecte)
        if (o->FTmpTable)
        {
            o->FTmpTable->SetFiltered(false);
            o->InstaleazaHandler();
        }
}

// Checks the mandatory fields of every row of every object and stops at the first empty one. The
// cursor stays on that row, so the user sees the record that needs a value; when an object passes,
// its cursor returns to the first row.
bool TECfgEditor::DateValide()
{
    for (TCFGObj *o : ListaObiecte)
    {
        TDataSet *t = o->FTmpTable;
        if (!t)
            continue;
        // A row still being edited is posted first so that the check sees the last typed values.
        // Taking the filter off then brings hidden rows into the check.
        if (t->State() == dsEdit || t->State() == dsInsert)
            t->Post();
        t->SetFiltered(false);
        for (t->First(); !t->Eof(); t->Next())
            for (int i = 2; i < o->FTable->FieldCount(); ++i)
            {
                TField *f = t->Fields(i);
                if (o->GetFieldObligatoriu(f->FieldName()) != 1)
                    continue;
                if (f->IsNull() || f->AsString().isEmpty())
                {
                    MultiLangMsgDlg(Format("Nu ai introdus valoare pentru campul ## %s",
                                           {o->GetFieldCaption(f->FieldName())}),
                                    "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
                    for (int r = 0; r < MasterObjList->Count(); ++r)
                    {
                        auto *row = static_cast<TCfgCtrlRow *>(MasterObjList->Objects(r));
                        // A panel row may have no control, because only text, date and decimal
                        // fields get one, hence the test for null.
                        if (row->Camp.toUpper() == f->FieldName().toUpper() && row->Control)
                            SetActiveControl(dynamic_cast<TWinControl *>(row->Control));
                    }
                    // The column is selected only if the grid is showing this very object; a field
                    // of another object would not belong to it.
                    if (o->Grid && o->FDataSource && o->Grid->DataSource() == o->FDataSource)
                        o->Grid->SetSelectedField(f);
                    return false;
                }
            }
        t->First();
    }
    return true;
}

// Saves all the objects or none: a refused row in any of them raises an exception, and the guard
// undoes what the earlier ones had already sent. The stored tables forget their changes only after
// the commit, while the working tables are left alone so that the user can correct and save again.
bool TECfgEditor::PostData()
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // a call whose failure is ignored must not end the save's transaction: it runs in a savepoint
    auto facultativ = [c](const String &Sql)
    {
        try
        {
            TTransactionGuard sp(*c);
            c->ExecuteDirect(Sql);
            sp.Commit();
        }
        catch (const Exception &)
        {
            // only informs the server (month check, other clients' refresh); the save goes on without it
        }
    };
    try
    {
        TTransactionGuard tx(*c);
        for (TCFGObj *o : ListaObiecte)
        {
            o->CopyDataToTable();
            TQlvDBSQLTable *t = o->FTable;
            if (t->RecordCount() > 0)
            {
                // The key and the owner link are taken from the last row only; an object without
                // rows skips both calls.
                t->Last();
                const String cheie = t->Fields(0)->FieldName();
                const String k = IntToStr(t->Fields(0)->AsLargeInt());
                const String link = IntToStr(t->Fields(1)->AsLargeInt());
                facultativ("BEGIN <PERFORM> PKG_CFGTABLES.CHECKMON('" + cheie + "'," + k + "," + link + "); END;");
                if (o->FModulDef.Master.toUpper() == "COMANDA")
                    facultativ("BEGIN <PERFORM>  NotifyModif(1, " + link + ",'" + o->FModulDef.Master + "'); END;");
            }
            // Zero is the number of errors accepted, so a single refused row fails the save.
            if (t->ApplyUpdates(0) > 0)
            {
                // the server's reason is kept on the refused row
                String motiv;
                // Stops at the first row that carries a message; if no row has one, a general text
                // is used instead.
                for (t->First(); !t->Eof() && motiv.isEmpty(); t->Next())
                    motiv = t->RowError();
                throw Exception(motiv.isEmpty() ? String("Randuri refuzate de server") : motiv);
            }
        }
        tx.Commit();
        // A separate loop after the commit, because marking the changes as applied any earlier
        // would lose them if a later object were refused.
        for (TCFGObj *o : ListaObiecte)
            o->FTable->CommitUpdates();
        return true;
    }
    catch (const Exception &e)
    {
        // the guard rolled the transaction back; the rows stay as the user left them
        for (TCFGObj *o : ListaObiecte)
            o->FTable->CancelUpdates();
        String m = e.Message();
        m.replace("\n", "\r\r");
        MultiLangMsgDlg("``Eroare la postare date \r\r" + m, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
}

void TECfgEditor::BSaveClick()
{
    if (!DateValide())
        return;
    // after a refused save the user's edits and the edit state stay
    if (!PostData())
        return;
    // The stored table is closed before the working tables go, and GoToRecord then loads the rows
    // as the server now holds them. The save callback comes last, when the window already shows
    // the new data and is back to browsing.
    for (TCFGObj *o : ListaObiecte)
    {
        o->FTable->Close();
        o->ElibereazaTabele();
        o->GoToRecord();
    }
    CancelDataBind();
    SetState(dsBrowse);
    if (FOnsaveDocument)
        FOnsaveDocument(this);
}

// Drops the edits without asking and reads the records again. Nothing has to be undone on the
// server, since edits reach it only through PostData.
void TECfgEditor::CancelData()
{
    for (TCFGObj *o : ListaObiecte)
    {
        o->FTable->Close();
        o->FTable->CancelUpdates();
        o->ElibereazaTabele();
        o->GoToRecord();
    }
    CancelDataBind();
    SetState(dsBrowse);
}

// The data sources still have to be pointed at the tables created by the reload. The totals grid
// and the main grid are attached only for the object remembered when the grid was built.
void TECfgEditor::CancelDataBind()
{
    for (size_t k = 0; k < ListaObiecte.size(); ++k)
    {
        TCFGObj *o = ListaObiecte[k];
        o->FDataSource->SetDataSet(o->FTmpTable);
        if (int(k) == FIndexGrid)
        {
            FGrid->SetDataSource(o->FDataSource);
            DsTotal->SetDataSet(o->FTotalTable);
        }
    }
    InvalidateLookUpButtons();
}

void TECfgEditor::BCancelClick()
{
    CancelData();
}

void TECfgEditor::bAddArtClick()
{
    if (FState == dsBrowse)
        return;
    if (TCFGObj *o = GetObiect(cfgMasterDetail))
    {
        // The row is posted at once, so it starts with only the defaults from the new-row handler,
        // and the user fills it in afterwards. Missing mandatory values are caught at save time by
        // DateValide.
        o->FTmpTable->Append();
        o->FTmpTable->Post();
    }
}

void TECfgEditor::BDelArtClick()
{
    if (FState == dsBrowse)
        return;
    // Deletes the current row from the working table only; the server is not touched before a
    // save, and a cancel brings the row back.
    if (TCFGObj *o = GetObiect(cfgMasterDetail))
        if (o->FTmpTable && !o->FTmpTable->IsEmpty())
            o->FTmpTable->Delete();
}

void TECfgEditor::Resize()
{
    TQlvDBEditForm::Resize();
    // The form can be resized during construction, before the grid panel exists, so the pointer is
    // tested first.
    if (PGrid && PGrid->Visible())
        ResizeTotalGrid();
}

void TECfgEditor::ElibereazaPanou()
{
    if (!MasterObjList)
        return;
    for (int i = 0; i < MasterObjList->Count(); ++i)
    {
        auto *row = static_cast<TCfgCtrlRow *>(MasterObjList->Objects(i));
        // The button goes before its row because its click handler keeps a pointer to that row. A
        // row without a button or control holds null there, which delete accepts.
        delete row->Buton;
        delete row->Control;
        delete row->Label;
        delete row;
    }
    MasterObjList->Clear();
}

// Takes over all the objects passed in, whatever the result: the usable ones are freed by the
// editor and the rest here, so the caller must not use them afterwards. True means that the window
// was shown, not that anything was saved.
bool ArataInformatiiSuplimentare(const String &CaptionDoc, int32_t TipDoc, const std::vector<TCFGObj *> &Obiecte,
                                 TNotifyEvent OnSave)
{
    // The editor has no owner, so this pointer alone frees it, also when an exception leaves the
    // function; its destructor then clears the global pointer.
    std::unique_ptr<TECfgEditor> f(new TECfgEditor(nullptr));
    ECfgEditor = f.get();
    f->PDoc->SetCaption(CaptionDoc);
    f->SetTag(TipDoc);
    f->FOnsaveDocument = std::move(OnSave);
    for (TCFGObj *o : Obiecte)
        if (o && o->FInitializat)
            f->AddObject(o);
        else
            delete o;
    if (f->ListaObiecte.empty())
    {
        ECfgEditor = nullptr;
        return false;
    }
    f->ShowModal();
    ECfgEditor = nullptr;
    return true;
}
