// Run-time design of the edit forms: the user's layout rows applied on first show, and the operations that
// choose, export and reset the form's configuration files.
#include "framework/controls/QlvDBEditForm.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvPersistent.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/designer/DesignCnst.h"
#include "framework/designer/QlvDesign.h"
#include "framework/grids/QlvChoose.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Dialogs.h"

#include <unordered_set>

namespace
{
const char* const DesignTitle = "Interface design";

// Kinds of the design table (field Tip) that the design step treats apart.
enum : int
{
    tipForm = 0,
    tipPanel = 1,
    tipLookup = 3,
    tipDBGlassButton = 10,
    tipDBTouchButton = 11,
    tipDBButton = 13,
    tipTabCtrl = 22,
    tipGrid = 24,
    tipTabSheet = 25
};

bool IsContainer(int Tip)
{
    return Tip == tipPanel || Tip == tipTabCtrl || Tip == tipTabSheet;
}

void DesignMessage(const String& Text, TMsgDlgType Type)
{
    if (Qlv_MsgDlgHook())
        Qlv_MsgDlgHook()(Text, DesignTitle, Type, 1u << mbOK, mbOK, 0);
}

void AddDesignIndexes(TMemTable* Tbl)
{
    Tbl->IndexDefs().Clear();
    TIndexDef& nt = Tbl->IndexDefs().Add("NameTip", "Name;Tip");
    nt.CaseInsFields = "Name";
    Tbl->IndexDefs().Add("TreeTip", "Tree;Tip");
    Tbl->SetIndexName("TreeTip");
}

// A file of another shape would stop the design step at its first row.
bool HasDesignShape(const TMemTable& Tbl)
{
    for (const char* n : {"Custom", "Tip", "Tree", "Name", "ParentName", "ParentOrig"})
        if (!Tbl.FindField(n))
            return false;
    return true;
}

intptr_t Ref(const TControl* Control)
{
    return reinterpret_cast<intptr_t>(Control);
}

TControl* ControlOf(const TQlvDesignRow& Row)
{
    return reinterpret_cast<TControl*>(Row.Control);
}

// The firm's name comes from the database: a separator in it must not lead the file into another folder.
String FileNamePart(String Text)
{
    for (QChar& c : Text)
        if (c == u'/' || c == u'\\')
            c = u'_';
    return Text;
}

// The text between "( " and " )" of a line of the configuration choice.
String NameInLine(const String& Line)
{
    const int b = Pos("( ", Line);
    const int e = LastPos(" )", Line);
    if (b == 0 || e <= b)
        return Line;
    return Copy(Line, b + 2, e - b - 2);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// The default tool: registers only; the designer's initialisers come with the designer.

void TQlvDefaultDesignTool::FillRegisters()
{
    TQlvDesignTable& controls = *FForm->ControlsTbl;
    TQlvDesignTable& parents = *FForm->ParentsTbl;
    controls.Clear();
    parents.Clear();
    const TQlvDesignRow self{Ref(FForm), QlvSelfName(FForm->Name()), 0, 1, 0, String()};
    controls.Append(self);
    parents.Append(self);
    for (int i = 0; i < FForm->ComponentCount(); ++i)
    {
        auto* c = dynamic_cast<TControl*>(FForm->Components(i));
        if (!c || c->Name().isEmpty())
            continue;
        TWinControl* p = c->Parent();
        const TQlvDesignRow row{Ref(c), c->Name(), uint8_t(FForm->DesignCustom(c) ? 1 : 0),
                                uint8_t(c->Visible() ? 1 : 0), p ? Ref(p) : 0, p ? p->Name() : String()};
        controls.Append(row);
        if (dynamic_cast<TQlvPaintedPanel*>(c) || dynamic_cast<TQlvTabCtrl32*>(c) || dynamic_cast<TQlvTabSheet*>(c))
            parents.Append(row);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Design table and its file

void TQlvDBEditForm::MakeTblDesign(TMemTable*& Tbl)
{
    if (!Tbl)
        Tbl = new TMemTable(nullptr);
    if (Tbl->Active())
    {
        Tbl->SetIndexName("");
        Tbl->Close();
    }
    TFieldDefs& d = Tbl->FieldDefs();
    d.Clear();
    d.Add("Custom", ftInteger);
    d.Add("Tip", ftInteger);
    d.Add("Tree", ftString, 30);
    d.Add("Name", ftString, 100);
    d.Add("NULL", ftInteger);
    d.Add("ParentName", ftString, 100);
    d.Add("ParentOrig", ftString, 100);
    d.Add("Caption", ftString, 100);
    d.Add("CaptionVisible", ftBoolean);
    d.Add("Centered", ftBoolean);
    d.Add("Kind", ftSmallint);
    d.Add("TipBulina", ftByte);
    d.Add("Color", ftInteger);
    d.Add("ColorSec", ftInteger);
    d.Add("ParentColor", ftBoolean);
    d.Add("Visible", ftBoolean);
    d.Add("Align", ftByte);
    for (const char* n : {"Left", "Top", "Width", "Height"})
        d.Add(n, ftSmallint);
    for (const char* n : {"DataSource", "DataField", "LookupSource", "LookupField", "LookupDisplay"})
        d.Add(n, ftString, 30);
    d.Add("TranslateValue", ftBoolean);
    d.Add("Items", ftString, 100);
    d.Add("Values", ftString, 100);
    d.Add("InvertDSState", ftBoolean);
    Tbl->CreateDataSet();
    AddDesignIndexes(Tbl);
}

String TQlvDBEditForm::DesignSettingsName() const
{
    return SaveName.isEmpty() ? QlvSelfName(Name()) + "_" + IntToStr(int(Tag())) : SaveName;
}

String TQlvDBEditForm::DesignFileFor(const String& FirmShortName) const
{
    return QlvAppDataPath() + DesignSettingsName() + "_" + FileNamePart(FirmShortName) + ".fds";
}

void TQlvDBEditForm::DesignStep()
{
    if (!Qlv32_MainSQLConnection)
        return;
    DesignTblName = DesignFileFor(g_DenFirmaPresc(Qlv32_MainSQLConnection));
    if (Qlv_Testare || Qlv_DesignStarted || ComponentState().Contains(csDesigning))
        return;
    std::unique_ptr<TMemTable> t = std::move(DesignData);
    if (!t)
        t = std::make_unique<TMemTable>(nullptr);
    bool loaded = false;
    if (FileExists(DesignTblName))
    {
        try
        {
            t->LoadFromFile(DesignTblName);
            if (!t->Active())
                t->Open();
            loaded = HasDesignShape(*t);
        }
        catch (...)
        {
            qlvdata::TraceIgnoredError("Design LoadFromFile ");
        }
        // The file stays as it is: the user may still recover it; this show runs without it.
        if (!loaded)
            DesignMessage(StringReplace("Nu pot incarca # %s #Format necunoscut", "%s", DesignTblName, {}),
                          mtError);
    }
    TMemTable* raw = t.release();
    if (loaded)
        AddDesignIndexes(raw);
    else
        MakeTblDesign(raw);
    DesignData.reset(raw);
    TMemTable* o = OrigDesignData.release();
    MakeTblDesign(o);
    OrigDesignData.reset(o);
    ExecDesign();
}

// ---------------------------------------------------------------------------------------------------------------
// Applying the design table

// A new control of a design kind, owned by the form, under Parent; nullptr for a kind that cannot be added.
TControl* TQlvDBEditForm::NewDesignKind(int Tip, TWinControl* Parent)
{
    TControl* c = nullptr;
    switch (Tip)
    {
    case tipPanel: c = new TQlvPaintedPanel(this); break;
    case 2: c = new TQlvActiveLabel(this); break;
    case 4: c = new TQlvActiveEdit(this); break;
    case 5: c = new TQlvDBActiveEdit(this); break;
    case 6: c = new TQlvGlassButton(this); break;
    case 7: c = new TQlvTouchButton(this); break;
    case 8: c = new TQlvNiceButton(this); break;
    case 9: c = new TQlvButton(this); break;
    case 14: c = new TQlvRadioGroup(this); break;
    case 15: c = new TQlvDBActiveRadioGroup(this); break;
    case 16: c = new TQlvActiveCheckBox(this); break;
    case 17: c = new TQlvDBActiveCheckBox(this); break;
    case 18: c = new TQlvActiveCombo(this); break;
    case 19: c = new TQlvDBActiveCombo(this); break;
    case 20: c = new TQlvActiveMemo(this); break;
    case 21: c = new TQlvDBActiveMemo(this); break;
    case tipTabCtrl: c = new TQlvTabCtrl32(this); break;
    case tipTabSheet:
    {
        auto* pc = dynamic_cast<TPageControl*>(Parent);
        if (!pc)
            return nullptr;
        auto* sheet = new TQlvTabSheet(this);
        sheet->SetPageControl(pc);
        return sheet;
    }
    case tipLookup: c = new TQlvDBLookup(this); break;
    case tipDBGlassButton: c = new TQlvDBGlassButton(this); break;
    case tipDBTouchButton: c = new TQlvDBTouchButton(this); break;
    case tipDBButton: c = new TQlvDBButton(this); break;
    case tipGrid: c = new TQlvDBGrid(this); break;
    default: // the form (0), data-aware nice buttons (12) and navigator toolbars (23) are never added
        return nullptr;
    }
    if (c)
        c->SetParent(Parent);
    return c;
}

// Creates and names the control of an added row; nothing is left behind when either fails.
TControl* TQlvDBEditForm::AddDesignControl(IQlvDesignTool& Tool, int Tip, const String& Name, TWinControl* Parent)
{
    TControl* c = nullptr;
    try
    {
        c = Tool.NewControl(Tip, Parent);
        if (!c)
            c = NewDesignKind(Tip, Parent);
        if (c)
            c->SetName(Name);
    }
    catch (...)
    {
        delete c;
        c = nullptr;
    }
    return c;
}

// Keeps the rows of the controls the designer may touch: visible ones other than the info label, the title
// bar and tab sheets.
void TQlvDBEditForm::CleanControlsRegister()
{
    std::unordered_set<intptr_t> live{Ref(this)};
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(Components(i)))
            live.insert(Ref(c));
    auto& rows = ControlsTbl->rows;
    for (auto it = rows.begin(); it != rows.end();)
    {
        if (!live.count(it->Control))
        {
            MessageBeep(0);
            it = rows.erase(it);
            continue;
        }
        TControl* c = ControlOf(*it);
        const bool keep = c != static_cast<TControl*>(LabelInfo()) && c != static_cast<TControl*>(TitleBar()) &&
                          !dynamic_cast<TTabSheet*>(c) && c->Visible();
        if (keep)
        {
            it->Visible = 1;
            ++it;
        }
        else
            it = rows.erase(it);
    }
}

std::unique_ptr<IQlvDesignTool> TQlvDBEditForm::CreateDesignTool()
{
    return std::make_unique<TDesignTool>(this, ControlsTbl.get(), DesignData.get(), OrigDesignData.get(), true);
}

IQlvChooseDialog* TQlvDBEditForm::ChooseDialog()
{
    return QlvChooseDialog();
}

void TQlvDBEditForm::ExecDesign()
{
    if (!DesignData || !DesignData->Active())
        return;
    std::unique_ptr<IQlvDesignTool> tool = CreateDesignTool();
    if (!tool)
        tool = std::make_unique<TQlvDefaultDesignTool>(this);
    tool->FillRegisters();
    CleanControlsRegister();

    TMemTable& t = *DesignData;
    t.SetIndexName("TreeTip");
    TField* fCustom = t.FieldByName("Custom");
    TField* fTip = t.FieldByName("Tip");
    TField* fName = t.FieldByName("Name");
    TField* fParent = t.FieldByName("ParentName");

    // Containers first, so that the other controls find their parents whatever the order of the rows.
    for (t.First(); !t.Eof(); t.Next())
    {
        const int tip = fTip->AsInteger();
        if (!IsContainer(tip))
            continue;
        const String name = fName->AsString();
        const String parentName = fParent->AsString();
        const TQlvDesignRow* p = ParentsTbl->FindByName(parentName);
        if (!p)
        {
            DesignMessage("Parent not found!#[" + parentName + "]", mtError);
            continue;
        }
        auto* parent = dynamic_cast<TWinControl*>(ControlOf(*p));
        if (fCustom->AsInteger() == 1)
        {
            Customizable = true;
            TControl* c = parent ? AddDesignControl(*tool, tip, name, parent) : nullptr;
            if (!c)
                continue;
            try
            {
                tool->InitControl(tip, c);
            }
            catch (...)
            {
                qlvdata::TraceIgnoredError("Design InitControl ");
            }
            const TQlvDesignRow row{Ref(c), name, 1, uint8_t(c->Visible() ? 1 : 0), Ref(parent), parentName};
            ParentsTbl->Append(row);
            if (tip == tipPanel)
                ControlsTbl->Append(row);
            if (tip == tipTabSheet)
                if (auto* pc = dynamic_cast<TPageControl*>(parent); pc && pc->PageCount() > 0)
                    pc->SetActivePageIndex(0);
        }
        else if (const TQlvDesignRow* own = ParentsTbl->FindByName(name))
        {
            try
            {
                tool->InitControl(tip, ControlOf(*own));
            }
            catch (...)
            {
                qlvdata::TraceIgnoredError("Design InitControl ");
            }
        }
    }

    for (t.First(); !t.Eof(); t.Next())
    {
        const int tip = fTip->AsInteger();
        if (IsContainer(tip))
            continue;
        const String name = fName->AsString();
        const bool added = fCustom->AsInteger() != 0;
        TControl* c = nullptr;
        if (added)
        {
            if (const TQlvDesignRow* p = ParentsTbl->FindByName(fParent->AsString()))
            {
                Customizable = true;
                if (auto* parent = dynamic_cast<TWinControl*>(ControlOf(*p)))
                    c = AddDesignControl(*tool, tip, name, parent);
            }
            if (!c)
            {
                DesignMessage("Control not found!#[" + name + "]", mtError);
                continue;
            }
        }
        else if (tip == tipForm)
            c = this;
        else if (const TQlvDesignRow* r = ControlsTbl->FindByName(name))
            c = ControlOf(*r);
        else
            continue; // the control is gone from the form: its old changes no longer apply
        try
        {
            tool->InitControl(tip, c);
            if (tip == tipGrid && added)
                tool->CreateGridColums(c);
            c->Repaint();
        }
        catch (...)
        {
            qlvdata::TraceIgnoredError("Design InitControl ");
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Configuration files

std::vector<String> TQlvDBEditForm::DesignGridNames()
{
    std::vector<String> names;
    for (int i = ComponentCount() - 1; i >= 0; --i)
        if (auto* g = dynamic_cast<TQlvDBCustomGrid*>(Components(i)))
            names.push_back(g->SaveName);
    return names;
}

TStringList* TQlvDBEditForm::getDesignFileList()
{
    auto* l = new TStringList();
    l->Add(SaveName);
    l->Add(DesignTblName);
    for (const String& g : DesignGridNames())
        l->Add(g);
    return l;
}

TStringList* TQlvDBEditForm::ChooseConfig()
{
    auto result = std::make_unique<TStringList>();
    IQlvChooseDialog* dlg = ChooseDialog();
    if (!dlg)
        return result.release();
    try
    {
        dlg->InitChoose("Configurari macheta");
        const String settings = DesignSettingsName();
        if (FileExists(QlvAppDataPath() + settings))
            dlg->NewLine("General ( " + settings + " )", true);
        const String design = ExtractFileName(DesignTblName);
        if (!design.isEmpty() && FileExists(QlvAppDataPath() + design))
            dlg->NewLine("Design ( " + design + " )", true);
        for (const String& g : DesignGridNames())
            if (FileExists(QlvAppDataPath() + g))
                dlg->NewLine("Grila ( " + g + " )", true);
        if (dlg->ExecChoose(this))
            for (int i = 0; i < dlg->Count(); ++i)
                if (dlg->Selectat(i))
                    result->Add(NameInLine(dlg->Denumirea(i)));
    }
    catch (...)
    {
        dlg->CloseChoose();
        throw;
    }
    dlg->CloseChoose();
    return result.release();
}

void TQlvDBEditForm::ExportConfig(TStringList* aList)
{
    std::unique_ptr<TStringList> own(aList);
    if (!SaveName.isEmpty())
    {
        TQlvXMLControlWriter writer;
        writer.SetFileName(QlvAppDataPath() + SaveName);
        WriteObj(&writer);
    }
    if (!own)
        return;
    for (int i = 0; i < own->Count(); ++i)
        SetCfgFilesToServer(own->Strings(i), 0, -1, nullptr);
}

void TQlvDBEditForm::ResetColors()
{
    std::unique_ptr<TStringList> chosen(ChooseConfig());
    if (!chosen || chosen->Count() == 0)
        return;
    // Written where the palette is read from: "DESIGN.INI" would be another file on a case-sensitive system.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
        {
            FormColor[i][j] = DefFormColor[i][j];
            WriteDefaultValue("Quelvar_FORMS_PALETTE", IntToStr(i) + "." + IntToStr(j), IntToStr(int(FormColor[i][j])),
                              "Design.ini");
        }
    for (int i = 0; i < chosen->Count(); ++i)
        DeleteFile(QlvAppDataPath() + chosen->Strings(i));
    SetColor(OldFrmColor());
    // One off, so that the next close writes the colour into the settings again.
    SetOldColor(TColor(int(Color()) - 1));
    SetWidth(Width() + 1);
    MesajReload();
    Design_CFGTable(true);
}

void TQlvDBEditForm::MesajReload()
{
    DesignMessage("``##Reincarca macheta pentru a vedea modificarile!##", mtInformation);
}

void TQlvDBEditForm::SwitchHideMode()
{
    ::StartDesignForm(this);
}

void TQlvDBEditForm::PanelMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The press follows the same translation rule as the form base's release.
    PanelMouseUp(Sender, Button, Shift, X, Y);
}
