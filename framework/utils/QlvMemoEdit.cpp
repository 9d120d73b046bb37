#include "framework/utils/QlvMemoEdit.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvAccel.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <algorithm>

namespace
{
String MlText(const char* Module, const char* Name, const char* Fallback)
{
    TTextModule* m = FindTextModule(Module);
    const String t = m ? m->TextOf(Name) : String();
    return t.isEmpty() ? String(Fallback) : t;
}

String Native(const String& p)
{
    return platform::ToNativePath(p);
}

TQlvGlassButton* Button(TQlvMemoEditFrm* f, const char* name, const String& caption, int left, TModalResult mr)
{
    auto* b = new TQlvGlassButton(f);
    b->SetName(name);
    b->SetParent(f->PButtons);
    b->SetCaption(caption);
    b->SetModalResult(mr);
    b->SetBounds(left, 4, 110, 40);
    return b;
}

void AddColumn(TQlvDBGrid* g, const char* field, const char* title, int width)
{
    TColumn* c = g->Columns()->Add();
    c->SetFieldName(field);
    c->Title()->SetCaption(title);
    c->SetWidth(width);
}
} // namespace

TQlvMemoEditFrm::TQlvMemoEditFrm(TComponent* AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("QlvMemoEditFrm");
    SetCaption("Wizzard records");
    SetClientSize(917, 542);
    SetPosition(poMainFormCenter);
    SetAlphaBlend(true);
    SetAlphaBlendValue(200);
    CD = new TMemTable(this);
    CD->SetName("CD");
    DS = new TDataSource(this);
    DS->SetName("DS");
    DS->SetDataSet(CD);
    PButtons = new TPanel(this);
    PButtons->SetName("PButtons");
    PButtons->SetParent(this);
    PButtons->SetAlign(alBottom);
    PButtons->SetHeight(48);
    PButtons->SetCaption(String());
    BOpen = Button(this, "BOpen", "Wizzard=", 4, mrNone);
    BOpen->SetWidth(200);
    BOpen->OnClick = [this](TObject* s) { BOpenClick(s); };
    BDelAll = Button(this, "BDelAll", "&Sterge toate", 210, mrNone);
    BDelAll->SetHint("Sterge#toate liniile");
    BDelAll->OnClick = [this](TObject* s) { BDelAllClick(s); };
    BDelArt = Button(this, "BDelArt", "&-", 324, mrNone);
    BDelArt->SetWidth(40);
    BDelArt->OnClick = [this](TObject* s) { BDelArtClick(s); };
    BSave = Button(this, "BSave", "Salveaza", 440, mrCancel);
    BSave->OnClick = [this](TObject* s) { BSaveClick(s); };
    BSaveAs = Button(this, "BSaveAs", "Salveaza ca...", 554, mrNone);
    BSaveAs->OnClick = [this](TObject* s) { BSaveAsClick(s); };
    BStart = Button(this, "BStart", "Start#RECORD", 668, mrOk);
    BClose = Button(this, "BClose", "Renunt", 782, mrCancel);
    BClose->SetCancel(true);
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetDataSource(DS);
    AddColumn(Grid, "Order", "NrCrt", 50);
    AddColumn(Grid, "Label", "Eticheta", 200);
    AddColumn(Grid, "Type", "Tip", 90);
    for (const char* kind :
         {"Action", "Button", "LookupBtn", "Grid", "Edit", "CheckBox", "RadioButton", "ComboBox", "TabControl"})
        Grid->Columns()->Items(2)->PickList()->Add(kind);
    AddColumn(Grid, "Name", "Nume obiect", 200);
    AddColumn(Grid, "Value", "Valoare", 180);
    AddColumn(Grid, "IsDefault", "Implicit", 60);
    AddColumn(Grid, "IsModify", "Modific", 60);
    Grid->Columns()->Items(5)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    Grid->Columns()->Items(6)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    Grid->OnEditButtonClick = [this](TObject* s) { GridEditButtonClick(s); };
    MsgTimer = new TTimer(this);
    MsgTimer->SetName("MsgTimer");
    MsgTimer->SetEnabled(false);
    MsgTimer->SetInterval(30);
    MsgTimer->OnTimer = [this](TObject*) {
        const bool last = AlphaBlendValue() > 205;
        SetAlphaBlendValue(last ? 255 : AlphaBlendValue() + 50);
        if (last)
            MsgTimer->SetEnabled(false);
    };
}

TQlvMemoEditFrm::~TQlvMemoEditFrm() = default;

String TQlvMemoEditFrm::TemplateFile(const String& Name) const
{
    return FPath + Name + ".FDS";
}

bool TQlvMemoEditFrm::ValidTemplateName(const String& Name)
{
    return !Name.isEmpty() && !Name.contains(u'/') && !Name.contains(u'\\') && !Name.contains("..") &&
           !Name.contains(u':') && Name.trimmed() == Name;
}

// A fresh table each time: a loaded file brings its own field definitions.
void TQlvMemoEditFrm::NewTable()
{
    DS->SetDataSet(nullptr);
    delete CD;
    CD = new TMemTable(this);
    CD->SetName("CD");
}

void TQlvMemoEditFrm::EmptyTable()
{
    NewTable();
    CD->FieldDefs().Add("Order", ftInteger);
    CD->FieldDefs().Add("Name", ftString, 100);
    CD->FieldDefs().Add("Type", ftInteger);
    CD->FieldDefs().Add("Label", ftString, 50);
    CD->FieldDefs().Add("Value", ftString, 100);
    CD->FieldDefs().Add("IsDefault", ftInteger);
    CD->FieldDefs().Add("IsModify", ftInteger);
    CD->CreateDataSet();
    CD->Open();
}

void TQlvMemoEditFrm::LoadTemplate()
{
    if (FileExists(Native(TemplateFile(FNAme))))
    {
        NewTable();
        CD->LoadFromFile(Native(TemplateFile(FNAme)));
        if (!CD->Active())
            CD->Open();
    }
    else
        EmptyTable();
    if (CD->IndexDefs().IndexOf("Order") < 0)
        CD->IndexDefs().Add("Order", "Order");
    CD->SetIndexName("Order");
    DS->SetDataSet(CD);
    CD->First();
    BOpen->SetCaption("Wizzard=" + FNAme);
}

void TQlvMemoEditFrm::RememberTemplate(const String& Name)
{
    WriteDefaultValue("TEMPLATE", "NAME", Name, Native(FPath + "Wizzard.ini"));
}

void TQlvMemoEditFrm::DoShow()
{
    TQlvDBEditForm::DoShow();
    LoadTemplate();
    Grid->InitConfig(Name(), "0", "?");
    if (!FaraBlend)
    {
        SetAlphaBlendValue(0);
        MsgTimer->SetEnabled(true);
    }
}

std::vector<String> TQlvMemoEditFrm::Templates() const
{
    std::vector<String> names;
    for (const TFolderEntry& e : FolderEntries(Native(FPath), "*", false))
    {
        if (e.Folder || ExtractFileExt(e.Name).compare(".FDS", Qt::CaseInsensitive) != 0)
            continue;
        const int dot = Pos(".", e.Name);
        names.push_back(dot > 0 ? Copy(e.Name, 1, dot - 1) : e.Name);
    }
    std::sort(names.begin(), names.end(),
              [](const String& a, const String& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

void TQlvMemoEditFrm::BOpenClick(TObject*)
{
    const std::vector<String> names = Templates();
    if (names.empty())
        return;
    String chosen;
    if (names.size() == 1)
        chosen = names[0];
    else
    {
        TQlvListDlg dlg(nullptr);
        dlg.SetSorted(false); // already in order, without regard to case
        for (const String& n : names)
            dlg.Add(n, nullptr);
        const int n = dlg.Count();
        dlg.SetVisibleItems(n < 21 ? n + 1 : 20);
        for (int i = 0; i < n; ++i)
            if (dlg.GetItem(i)->Display.compare(FNAme, Qt::CaseInsensitive) == 0)
                dlg.SetSelectedIndex(i);
        const int i = dlg.Execute(BOpen);
        if (i < 0)
            return;
        chosen = dlg.GetItem(i)->Display;
    }
    if (!FileExists(Native(TemplateFile(chosen))))
        return;
    FNAme = chosen;
    LoadTemplate();
    RememberTemplate(FNAme);
}

void TQlvMemoEditFrm::SaveTemplate(const String& Name)
{
    if (CD->State() == dsEdit || CD->State() == dsInsert)
        CD->Post();
    ForceDirectories(Native(FPath));
    CD->SaveToFile(Native(TemplateFile(Name)));
}

void TQlvMemoEditFrm::BSaveClick(TObject*)
{
    if (CD->IsEmpty())
    {
        if (FileExists(Native(TemplateFile(FNAme))))
            DeleteFile(Native(TemplateFile(FNAme)));
    }
    else
        SaveTemplate(FNAme);
    Modificat = false;
}

void TQlvMemoEditFrm::BSaveAsClick(TObject*)
{
    if (CD->IsEmpty())
        return;
    String name;
    if (!InputStringValue(MlText("Ml1", "mlDenumirePentruIdentificare", "Denumire pentru identificare"),
                          MlText("Ml1", "mlNumeSablon", "Nume sablon"), name, false, false))
        return;
    if (name.isEmpty())
        name = "Default";
    // the name becomes a file of the recordings folder: it may not reach another folder
    if (!ValidTemplateName(name))
    {
        MultiLangMsgDlg("Nume de sablon invalid:#" + name, String(), mtError, taCenter, TMsgDlgButtons{mbOK}, mbOK,
                        0);
        return;
    }
    SaveTemplate(name);
    FNAme = name;
    RememberTemplate(name);
    BOpen->SetCaption("Wizzard=" + FNAme);
    Modificat = false;
}

void TQlvMemoEditFrm::BDelAllClick(TObject*)
{
    if (CD->State() == dsEdit || CD->State() == dsInsert)
        CD->Cancel();
    CD->Last();
    while (!CD->IsEmpty())
    {
        CD->Last();
        CD->Delete();
    }
    Modificat = true;
}

void TQlvMemoEditFrm::BDelArtClick(TObject*)
{
    if (CD->IsEmpty())
        return;
    CD->Delete();
    Modificat = true;
}

void TQlvMemoEditFrm::GridEditButtonClick(TObject*)
{
    TField* f = Grid->SelectedField();
    if (!f || (f->FieldName() != "IsDefault" && f->FieldName() != "IsModify") || CD->IsEmpty())
        return;
    if (CD->State() != dsEdit && CD->State() != dsInsert)
        CD->Edit();
    f->SetAsInteger(f->AsInteger() == 1 ? 0 : 1);
    CD->Post();
    Modificat = true;
}

bool TQlvMemoEditFrm::CloseQuery()
{
    if (!TQlvDBEditForm::CloseQuery())
        return false;
    if (!Modificat || ModalResult() == mrOk)
        return true;
    return MultiLangMsgDlg(MlText("MLCtrl32", "mlObiectulAFostModificatRenuntiLaModificarileFacute",
                                  "Obiectul a fost modificat !#Renunti la modificarile facute ?"),
                           String(), mtConfirmation, taCenter, TMsgDlgButtons{mbYes, mbNo}, mbYes, 0) == mrYes;
}

void TQlvMemoEditFrm::Resize()
{
    TQlvDBEditForm::Resize();
    if (Grid)
        Grid->ExpandToGridWidth();
}

int TQlvMemoEditFrm::Execute(bool Before, String& FPath, String& FName)
{
    TComponent* owner = Application && Application->MainForm() ? static_cast<TComponent*>(Application->MainForm())
                                                                : static_cast<TComponent*>(Application);
    auto* f = NewForm<TQlvMemoEditFrm>(owner);
    int result = mrCancel;
    try
    {
        f->FPath = FPath;
        f->FNAme = FName;
        f->FaraBlend = GetFlagOk("AlphaBlend.dat", false);
        f->BStart->SetVisible(Before);
        f->BSave->SetVisible(!Before);
        f->BSaveAs->SetVisible(!Before);
        f->Modificat = !Before;
        result = f->ShowModal();
        FPath = f->FPath;
        FName = f->FNAme;
    }
    catch (...)
    {
        delete f;
        throw;
    }
    delete f;
    return result;
}

void InstallMemoEditHooks()
{
    AccelHooks().EditFile = [](String& Path, String& Name, bool Before) {
        return TQlvMemoEditFrm::Execute(Before, Path, Name);
    };
}
