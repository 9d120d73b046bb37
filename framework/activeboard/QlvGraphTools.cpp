/*
 * Keeps a board of clickable objects on a form: it loads, saves and edits them and runs the action
 * or command behind a clicked one. LoadIcons fills an 18-field table from the server or a file,
 * and ResolveTable turns its rows into TQlvGraph objects; SaveIcons builds the same table from the
 * objects. IconsColl lists the objects, FLastIcon is the current one and FSelectedCount counts the
 * selected ones. FEditLevel is -1 on a locked board and 0 in edit mode, and adding, deleting,
 * copying and pasting do nothing while it is -1.
 */
#include "framework/activeboard/QlvGraphTools.h"

#include "framework/activeboard/ActiveBrd.h"
#include "framework/activeboard/QlvABOEdit.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvWindows.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cmath>

const char *const GrShapeNames[12] = {"Dreptunghi",   "Dreptunghi rotunjit", "Circular",     "Linie N-S",
                                      "Linie E-V",    "Linie NV-SE",         "Linie NE-SV",  "Chenar",
                                      "Legatura N-S", "Legatura S-N",        "Legatura E-V", "Legatura V-E"};

namespace
{
// The order is part of the format, because the code below reads and writes these fields by
// position. A new field belongs at the end, and the loops that count to 18 must follow.
const char *const AboFields[18] = {"IndexLocal", "ActionName", "Text",   "Command",   "Left",        "Color",
                                   "Top",        "Width",      "Height", "FONTNAME",  "FONTSTYLE",   "FONTSIZE",
                                   "FONTCOLOR",  "Is3D",       "Shape",  "TxtShadow", "IsTxtBottom", "IsTxtTop"};
const char *const DesignIni = "Design.ini";
const char *const ActionSection = "Quelvar_ACTION";

// Positions and sizes are stored as for 96 pixels per inch. At 120 the factor is 1.25, so a stored
// 100 is shown at 125 and saved as 100 again.
double Scale()
{
    return Screen->PixelsPerInch() / 96.0;
}
// Nearest, halves to even
int RoundHalfEven(double v)
{
    // With a factor of 1.25 a stored 10 gives 12.5 and is shown as 12; saving gives 12 / 1.25 =
    // 9.6, which is 10 again.
    return int(std::nearbyint(v));
}
String FontNameStored(const String &n)
{
    return n == "MS Sans Serif" ? String("Tahoma") : n;
}
// Null counts as off. SaveIcons relies on this, as it writes a flag only when it is set.
int Flag(TField *f)
{
    return !f->IsNull() && f->AsInteger() == 1;
}
} // namespace

// Each style sets the bit of its place in the enum. In the VCL order bold and underline give 1 + 4
// = 5, and IntToFontStyle(5) returns the same pair.
int FontStyleToInt(TFontStyles Style)
{
    int r = 0;
    for (TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
        if (Style.Contains(s))
            r |= 1 << int(s);
    return r;
}

TFontStyles IntToFontStyle(int Value)
{
    TFontStyles r;
    for (TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
        if (Value & (1 << int(s)))
            r += s;
    return r;
}

// ---------------------------------------------------------------------------------------------------------
// TABO_Obj: construction and storage

TABO_Obj::TABO_Obj(TForm *aOwner, TPopupMenu *aDesignMenu, bool WithLoad, bool aABOLocalStored)
    : Owner(aOwner), ABOLocalStored(aABOLocalStored)
{
    FEnabled = true;
    if (Owner)
    {
        // the board file and its Design.ini key are named after the owner
        const String n = Owner->Name();
        // The renaming must come before the Design.ini lookup and the file names below, since they
        // are built from the owner's name.
        switch (ModuleID)
        {
        case 1:
            if (n != "ServiceMainForm" && n != "QlvListe")
                Owner->SetName("QlvMainFrm");
            break;
        case 2:
            Owner->SetName("QlvMainRetailFrm");
            break;
        case 3:
            Owner->SetName("QlvMainRestaurantFrm");
            break;
        case 4:
            if (n != "QlvListeBO")
                Owner->SetName("QlvMainBOFrm");
            break;
        case 5:
            if (n != "QlvListeRAC")
                Owner->SetName("QlvMainRACFrm");
            break;
        case 6:
            if (n != "QlvListeSA")
                Owner->SetName("QlvMainSAFrm");
            break;
        case 7:
            Owner->SetName("QlvMainProdFrm");
            break;
        case 8:
            Owner->SetName("QlvMainParaCLIFrm");
            break;
        default:
            break;
        }
    }
    LastFont = std::make_unique<TFont>();
    Popup = new TPopupMenu(nullptr);
    if (aDesignMenu)
    {
        struct Entry
        {
            const char *caption;
            void (TABO_Obj::*handler)(TObject *);
        };
        const Entry entries[12] = {{"-", nullptr},
                                   {"Sterge obiecte selectate", &TABO_Obj::DelNodExecute},
                                   {"-", nullptr},
                                   {"Salveaza ActiveBoard", &TABO_Obj::SaveCurrentPlan},
                                   {"Colectia ActiveBoard", &TABO_Obj::ShowCollExecute},
                                   {"-", nullptr},
                                   {"Selecteaza toate obiectele", &TABO_Obj::Selecteazatoate},
                                   {"-", nullptr},
                                   {"Obiect nou", &TABO_Obj::ADDNODEXECUTE},
                                   {"Inspector ActiveBoard", &TABO_Obj::ConfigurarenoduriActiveBoardselectate},
                                   {"-", nullptr},
                                   {"Editare ActiveBoard", &TABO_Obj::EditLevelDEXECUTE}};
        for (int i = 0; i < 12; ++i)
        {
            auto *m = new TMenuItem(nullptr);
            m->SetCaption(entries[i].caption);
            if (auto h = entries[i].handler)
                m->OnClick = [this, h](TObject *s) { (this->*h)(s); };
            // Inserting at the top reverses the list, so "Editare ActiveBoard" ends up as the
            // first line of the menu.
            aDesignMenu->Items()->Insert(0, m);
            FMenuEntries.push_back(m);
            // The first ten entries are for edit mode and stay hidden until EditLevelDEXECUTE
            // shows them. The last separator and the edit switch remain visible.
            if (i < 10)
            {
                MyMenuItem[i] = m;
                m->SetVisible(false);
            }
        }
        // These indexes and the 10 above depend on the order of entries, so they must change with
        // it.
        SelectItem = MyMenuItem[6];
        EditItem = FMenuEntries[11];
    }
    auto *mw = dynamic_cast<TQlvMainWnd *>(Owner);
    // In this mode an action is identified by its tag number, which is also what the ActionName
    // field holds; otherwise its name is used.
    ActionByTag = mw && mw->Kind() == mListe;
    Popup->OnPopup = [this](TObject *s) { PopupActionPlanPopup(s); };
    // Without an entry in Design.ini this yields "?", which SetCfgName replaces with the default
    // file name.
    if (Owner)
        SetCfgName(ReadValueWithDefault(ActionSection, Owner->Name(), "?", DesignIni));
    else
        SetCfgName("?");
    if (WithLoad)
        LoadIcons(ABOLocalStored ? aboLocal : aboOracle, FCfgName, true);
    // A scratch file in the program's folder, shared by copy, paste and the collection editor, so
    // each of them overwrites what the other left.
    LocalName = ProgramFolder() + (Owner ? Owner->Name() : String()) + ".ABO_";
}

TABO_Obj::~TABO_Obj()
{
    ClearIcons();
    delete Popup;
    // The entries were created without an owner and their handlers hold this, so they must not
    // outlive the board.
    for (TMenuItem *m : FMenuEntries)
        delete m;
}

String TABO_Obj::DefaultCfgName() const
{
    return ProgramFolder() + "Quelvar_" + (Owner ? Owner->Name() : String()) + ".ABO";
}

void TABO_Obj::SetCfgName(const String &Value)
{
    FCfgName = Value == "?" ? DefaultCfgName() : Value;
}

void TABO_Obj::RememberCfgName()
{
    if (Owner)
        WriteDefaultValue(ActionSection, Owner->Name(), FCfgName, DesignIni);
}

// The number under which the server keeps a board. A window of kind 3 in module 2 gives 3 + 8 * 2
// = 19; up to module 1 the kind stands alone, and an owner that is no TQlvMainWnd counts as kind
// 0.
int TABO_Obj::ModuleNumber() const
{
    int m = 0;
    if (auto *mw = dynamic_cast<TQlvMainWnd *>(Owner))
        m = int(mw->Kind());
    if (Qlv_ModuleID > 1)
        m += 8 * Qlv_ModuleID;
    return m;
}

// The caller owns the table. Fields 1, 2, 3 and 9 are texts with room for 150 characters, the
// others integers.
TMemTable *TABO_Obj::CreateAboStruct()
{
    auto *t = new TMemTable(nullptr);
    TFieldDefs &d = t->FieldDefs();
    for (int i = 0; i < 18; ++i)
    {
        const bool str = i == 1 || i == 2 || i == 3 || i == 9;
        if (str)
            d.Add(AboFields[i], ftString, 150);
        else
            d.Add(AboFields[i], ftInteger);
    }
    t->CreateDataSet();
    return t;
}

// The object is wired to the board but not yet in IconsColl. The caller must add it there, or
// ClearIcons and SaveIcons will pass it by.
TQlvGraph *TABO_Obj::NewObject()
{
    auto *g = new TQlvGraph(Owner);
    if (Owner)
        g->SetParent(Owner);
    g->SetABOObj(this);
    g->OnClick = [this](TObject *s) { OnClickItem(s); };
    g->OnSetAction = [this](TObject *s) { DoOnSetAction(s); };
    return g;
}

// Builds one object per row, either in place of the present ones (AllIcons) or in addition to
// them. False means the table had no rows, but by then the board has already been emptied or
// deselected. X and Y receive how far the objects reach past W and H; LoadIcons does the shifting.
bool TABO_Obj::ResolveTable(TMemTable &Tbl, bool AllIcons, int W, int H, int &X, int &Y)
{
    int dx = 0, dy = 0;
    if (AllIcons)
    {
        MinActionIndex = MaxActionIndex = 0;
        ClearIcons();
    }
    else
    {
        // Pasted objects land 10 pixels right of and below their stored place, so they do not
        // cover the originals. Selecteazatoate flips ToateSelectate, so setting it to true first
        // makes the call deselect everything.
        dx = dy = 10;
        ToateSelectate = true;
        Selecteazatoate(nullptr);
    }
    if (Tbl.RecordCount() == 0)
        return false;
    // Row order decides the stacking: BringToFront below puts each object over those before it, so
    // a higher IndexLocal lies on top.
    Tbl.SetIndexFieldNames("IndexLocal");
    const double scale = Scale();
    for (Tbl.First(); !Tbl.Eof(); Tbl.Next())
    {
        auto F = [&](int i) { return Tbl.Fields(i); };
        TQlvGraph *g = NewObject();
        SetLastIcon(g);
        const int l = RoundHalfEven(scale * F(4)->AsInteger()) + dx, t = RoundHalfEven(scale * F(6)->AsInteger()) + dy;
        const int w = RoundHalfEven(scale * F(7)->AsInteger()), h = RoundHalfEven(scale * F(8)->AsInteger());
        g->SetBounds(l, t, w, h);
        // With W = 1000 an object ending at 1040 gives X = 35, and one ending at 1003 gives -2,
        // which max turns into 0. After the shift up to 5 pixels may still lie outside.
        if (l + w > W)
            X = std::max(X, l + w - W - 5);
        if (t + h > H)
            Y = std::max(Y, t + h - H - 5);
        g->SetEnabledColor(TColor(F(5)->AsInteger()));
        // A stored number outside 0 to 11 is pulled to the nearer end, which keeps it a valid
        // index into GrShapeNames.
        g->SetShape(TGrShape(std::clamp(F(14)->AsInteger(), 0, 11)));
        g->SetStare(stEnabled);
        g->Font()->SetName(FontNameStored(F(9)->AsString()));
        g->Font()->SetStyle(IntToFontStyle(F(10)->AsInteger()));
        // An unset size leaves the new object's own font size in place.
        if (!F(11)->IsNull())
            g->Font()->SetSize(F(11)->AsInteger());
        g->Font()->SetColor(TColor(F(12)->AsInteger()));
        g->SetEnabledFontColor(g->Font()->Color());
        g->is3D = Flag(F(13));
        g->SetIsShadow(Flag(F(15)));
        g->SetIsTxtBottom(Flag(F(16)));
        g->SetIsTxtTop(Flag(F(17)));
        g->SetText(F(2)->AsString());
        g->SetFCommand(F(3)->AsString());
        if (!F(1)->AsString().isEmpty())
        {
            int tag = int(g->Tag());
            TAction *a = GetActionByText(tag, F(1)->AsString());
            g->SetTag(tag);
            g->SetFAction(a);
        }
        if (AllIcons)
        {
            g->SetAllowResize(false);
            g->IndexLocal = F(0)->AsInteger();
            MaxActionIndex = std::max(MaxActionIndex, g->IndexLocal);
            MinActionIndex = std::min(MinActionIndex, g->IndexLocal);
        }
        else
        {
            // Pasted objects get fresh numbers after the highest one in use, because the stored
            // number may still belong to the object they were copied from.
            g->IndexLocal = ++MaxActionIndex;
            g->SetFSelectat(true);
            g->SetAllowResize(true);
        }
        IconsColl.push_back(g);
        g->BringToFront();
        g->Invalidate();
    }
    Tbl.Close();
    return true;
}

// With aboOracle and a connection the server is asked first. The file is read when the server was
// not asked or had no rows, so it also serves as the fallback.
void TABO_Obj::LoadIcons(TABOType Tip, const String &IName, bool AllIcons)
{
    int X = 0, Y = 0;
    int W = Screen->Width(), H = Screen->Height();
    if (auto *mw = Application ? dynamic_cast<TQlvMainWnd *>(Application->MainForm()) : nullptr)
    {
        const TRect r = mw->GetChildrenRect();
        W = r.Right;
        H = r.Bottom;
    }
    // Leaving edit mode clears the selection and closes a visible inspector before ResolveTable
    // deletes the objects.
    if (FEditLevel != -1)
        EditLevelDEXECUTE(nullptr);
    // Its destructor runs on every way out, including the early return after a server load and
    // exceptions. It moves the whole board left and up by the overflow found, in a paste also the
    // objects that were there before. A full load then counts as unchanged, a paste as one change.
    struct Shift
    {
        TABO_Obj *b;
        int &X;
        int &Y;
        bool all;
        ~Shift()
        {
            for (TQlvGraph *g : b->IconsColl)
            {
                if (X != 0)
                    g->SetLeft(g->Left() - X);
                if (Y != 0)
                    g->SetTop(g->Top() - Y);
            }
            b->Changes = all ? 0 : 1;
        }
    } shift{this, X, Y, AllIcons};
    if (Tip == aboOracle && Qlv32_MainSQLConnection)
    {
        std::unique_ptr<TMemTable> tbl(CreateAboStruct());
        std::unique_ptr<TDataSet> src;
        if (Quelvar_POSTGRES)
        {
            // the server's board rows of the user's group and module, the 18 columns in table order
            auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
            q->SetConnection(Qlv32_MainSQLConnection);
            q->SetSQLText("SELECT * FROM QLVADMIN.PKG_USERFIRME_GET_ABO_USER(" + IntToStr(QLVDB_UserCode) + ", " +
                          IntToStr(ModuleNumber()) + ")");
            q->Open();
            src = std::move(q);
        }
        else
        {
            auto sp = std::make_unique<TQlvDBStoredProc>(nullptr);
            sp->SetSqlConnection(Qlv32_MainSQLConnection);
            sp->SetProcName("QLVADMIN.PKG_USERFIRME.GET_ABO_USER");
            if (sp->Params().Count() > 2)
            {
                sp->Params()[1].SetAsLargeInt(QLVDB_UserCode);
                sp->Params()[2].SetAsLargeInt(ModuleNumber());
            }
            sp->Open();
            src = std::move(sp);
        }
        // A result with fewer columns fills the leading fields. Nulls are not copied, so
        // ResolveTable can still tell an unset font size from 0.
        const int n = std::min(18, src->FieldCount());
        for (src->First(); !src->Eof(); src->Next())
        {
            tbl->Append();
            for (int i = 0; i < n; ++i)
                if (!src->Fields(i)->IsNull())
                    tbl->Fields(i)->SetValue(src->Fields(i)->Value());
            tbl->Post();
        }
        if (ResolveTable(*tbl, AllIcons, W, H, X, Y))
            return;
    }
    if (IName != "?" && FileExists(IName))
    {
        std::unique_ptr<TMemTable> tbl(CreateAboStruct());
        try
        {
            tbl->LoadFromFile(IName);
            ResolveTable(*tbl, AllIcons, W, H, X, Y);
        }
        catch (const Exception &)
        {
            // a table of another layout (the collection editor's): copied by field position
            auto other = std::make_unique<TMemTable>(nullptr);
            // The first attempt may have created some objects before it failed; in a full load
            // ResolveTable clears the board again, so they do not appear twice. If this load fails
            // too, the exception reaches the caller.
            other->LoadFromFile(IName);
            std::unique_ptr<TMemTable> copy(CreateAboStruct());
            const int n = std::min(18, other->FieldCount());
            for (other->First(); !other->Eof(); other->Next())
            {
                copy->Append();
                for (int i = 0; i < n; ++i)
                    if (!other->Fields(i)->IsNull())
                        copy->Fields(i)->SetValue(other->Fields(i)->Value());
                copy->Post();
            }
            ResolveTable(*copy, AllIcons, W, H, X, Y);
        }
    }
}

void TABO_Obj::SaveIcons(TABOType Tip, const String &IName, bool AllIcons)
{
    // A name without a folder, or with a folder that does not exist, ends the save without a
    // message. This also holds for a save to the server, and Changes keeps its count.
    if (IName.isEmpty() || IName == "?" || ExtractFilePath(IName).isEmpty() || !DirectoryExists(ExtractFilePath(IName)))
        return;
    std::unique_ptr<TMemTable> tbl(CreateAboStruct());
    const double scale = Scale();
    for (TQlvGraph *g : std::vector<TQlvGraph *>(IconsColl))
    {
        // Each object becomes current in turn, even those skipped below, so after a save the last
        // object in the list is the current one.
        SetLastIcon(g);
        if (!AllIcons && !g->Selectat())
            continue;
        tbl->Append();
        auto F = [&](int i) { return tbl->Fields(i); };
        if (g->Action())
            F(1)->SetAsString(ActionByTag ? IntToStr(g->Tag()) : g->Action()->Name());
        F(2)->SetAsString(g->Text());
        F(3)->SetAsString(g->Command());
        F(5)->SetAsInteger(int(g->EnabledColor()));
        F(4)->SetAsInteger(RoundHalfEven(g->Left() / scale));
        F(6)->SetAsInteger(RoundHalfEven(g->Top() / scale));
        F(7)->SetAsInteger(RoundHalfEven(g->Width() / scale));
        F(8)->SetAsInteger(RoundHalfEven(g->Height() / scale));
        if (g->Font()->Name() == "MS Sans Serif")
            g->Font()->SetName("Tahoma");
        F(9)->SetAsString(g->Font()->Name());
        F(10)->SetAsInteger(FontStyleToInt(g->Font()->Style()));
        F(11)->SetAsInteger(g->Font()->Size());
        F(12)->SetAsInteger(int(g->Font()->Color()));
        F(14)->SetAsInteger(int(g->Shape()));
        F(0)->SetAsInteger(g->IndexLocal);
        if (g->is3D)
            F(13)->SetAsInteger(1);
        if (g->IsShadow())
            F(15)->SetAsInteger(1);
        if (g->IsTxtBottom())
            F(16)->SetAsInteger(1);
        if (g->IsTxtTop())
            F(17)->SetAsInteger(1);
        tbl->Post();
    }
    if (Tip == aboOracle && Qlv32_MainSQLConnection)
    {
        const String modul = IntToStr(ModuleNumber());
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(Qlv32_MainSQLConnection);
        q->SetCachedUpdates(true);
        q->SetSQLText("SELECT * FROM QLVADMIN.ActiveBoard WHERE CodGrup = " + IntToStr(QLVDB_UserGrup) +
                      " AND Modul = " + modul);
        q->Open();
        // The stored board is replaced as a whole. With cached updates the deletions and the new
        // rows wait for ApplyUpdates and go out together.
        for (q->Last(); !q->IsEmpty(); q->Last())
            q->Delete();
        for (tbl->First(); !tbl->Eof(); tbl->Next())
        {
            q->Append();
            q->FieldByName("CodGrup")->SetAsLargeInt(QLVDB_UserGrup);
            q->FieldByName("Modul")->SetAsInteger(ModuleNumber());
            for (int i = 0; i < 18; ++i)
            {
                TField *from = tbl->Fields(i);
                TField *to = q->FieldByName(AboFields[i]);
                // The server gets 0 for an unset flag, which Flag reads as off just like a null.
                if (from->IsNull())
                    to->SetValue(from->DataType() == ftString ? Variant(String()) : Variant(0));
                else
                    to->SetValue(from->Value());
            }
            q->Post();
        }
        // one transaction: a refused row leaves the server's board as it was and the board unsaved
        if (q->ApplyUpdates(0) > 0)
        {
            String why;
            for (q->First(); !q->Eof() && why.isEmpty(); q->Next())
                why = q->RowError();
            throw Exception("ActiveBoard nesalvat pe server: " + why);
        }
        q->CommitUpdates();
    }
    // An empty board leaves no file at all, and both LoadIcons and the collection editor take a
    // missing file as nothing to load.
    if (tbl->RecordCount() == 0)
        DeleteFile(IName);
    else
        tbl->SaveToFile(IName);
    Changes = 0;
}

void TABO_Obj::LoadFile(const String &aName)
{
    SetCfgName(aName);
    // The inspector holds pointers to the present objects, so it must be gone before LoadIcons
    // deletes them. The file name is written to Design.ini last, so a load that throws is not
    // remembered.
    if (FrmActiveBrd)
    {
        FrmActiveBrd->Close();
        delete FrmActiveBrd;
        FrmActiveBrd = nullptr;
    }
    LoadIcons(aboLocal, FCfgName, true);
    Changes = 0;
    RememberCfgName();
}

void TABO_Obj::LoadActiveBoardExecute(TObject *)
{
    String name = FCfgName;
    if (Open_FileName("Quelvar ActiveBoard |*.ABO", name))
        LoadFile(name);
}

void TABO_Obj::SaveActiveBoardExecute(TObject *)
{
    String name = FCfgName;
    // Cancelling the dialog leaves the file name, the file and Changes as they were.
    if (!Save_FileName("Quelvar ActiveBoard |*.ABO", name))
        return;
    SetCfgName(name);
    SaveIcons(aboLocal, FCfgName, true);
    Changes = 0;
    RememberCfgName();
}

void TABO_Obj::SaveCurrentPlan(TObject *)
{
    if (FEditLevel == -1)
        return;
    SaveIcons(aboLocal, FCfgName, true);
    RememberCfgName();
}

void TABO_Obj::ShowCollExecute(TObject *)
{
    if (FEditLevel == -1)
        return;
    // The editor works on the scratch file, so the board's own file stays as it is until the board
    // is saved. With no objects SaveIcons deletes the scratch file, and Execute then returns
    // mrCancel without showing the form.
    SaveIcons(aboLocal, LocalName, true);
    if (TQlvABOEditFrm::Execute(this, LocalName) == mrOk)
        LoadIcons(aboLocal, LocalName, true);
}

void TABO_Obj::CopyIcons()
{
    if (FEditLevel == -1)
        return;
    if (FSelectedCount > 0)
        SaveIcons(aboLocal, LocalName, false);
}

void TABO_Obj::PasteIcons()
{
    if (FEditLevel == -1)
        return;
    // The copied objects are pasted only while something is selected. Without a selection the same
    // command adds a new object at the mouse.
    if (FSelectedCount > 0)
        LoadIcons(aboLocal, LocalName, false);
    else
        ADDNODEXECUTE(nullptr);
}

void TABO_Obj::ClearIcons()
{
    std::vector<TQlvGraph *> all;
    // The list is emptied before the deletes, so anything that looks at the board meanwhile finds
    // no half-deleted objects in it.
    all.swap(IconsColl);
    FLastIcon = nullptr;
    for (TQlvGraph *g : all)
    {
        g->SetABOObj(nullptr); // freed with the board: its own change count goes with it
        delete g;
    }
    FSelectedCount = 0;
}

// Takes the object off the board but does not free it. Call it before the delete, as it still asks
// the object whether it is selected.
void TABO_Obj::RemoveObject(TQlvGraph *g)
{
    IconsColl.erase(std::remove(IconsColl.begin(), IconsColl.end(), g), IconsColl.end());
    if (FLastIcon == g)
        FLastIcon = nullptr;
    if (g->Selectat())
        --FSelectedCount;
}

// ---------------------------------------------------------------------------------------------------------
// TABO_Obj: editing, selection and state

void TABO_Obj::ADDNODEXECUTE(TObject *)
{
    if (FEditLevel == -1)
        return;
    TPoint p = Mouse_CursorPos();
    if (Owner)
        p = Owner->ScreenToClient(p);
    // Snaps to a grid of 10 pixels by whole division, so 237 becomes 230. Division rounds towards
    // zero, so -7 becomes 0.
    p = TPoint(p.X / 10 * 10, p.Y / 10 * 10);
    TQlvGraph *g = NewObject();
    SetLastIcon(g);
    // From here the new object takes the look and size remembered in the board's fields instead of
    // its own defaults.
    g->SetIsShadow(TxtShadow);
    g->SetEnabledColor(LastColor);
    g->SetStare(stEnabled);
    g->is3D = LastIS3D;
    g->SetShape(LastShape);
    g->SetAllowResize(true);
    if (!LastFont)
        LastFont = std::make_unique<TFont>(*g->Font());
    g->Font()->Assign(*LastFont);
    g->Font()->SetColor(LastFont->Color());
    g->SetEnabledFontColor(LastFont->Color());
    g->FontChanged();
    g->SetBounds(p.X, p.Y, Width, Height);
    g->IndexLocal = ++MaxActionIndex;
    g->Invalidate();
    g->IncABOObjChanges();
    IconsColl.push_back(g);
    if (FrmActiveBrd && FrmActiveBrd->Visible())
        FrmActiveBrd->Init(g, &IconsColl);
}

void TABO_Obj::DelNodExecute(TObject *)
{
    if (FEditLevel == -1)
        return;
    if (FSelectedCount > 0)
    {
        CloseInspector();
        for (std::size_t i = 0; i < IconsColl.size();)
        {
            TQlvGraph *g = IconsColl[i];
            SetLastIcon(g);
            if (g->Selectat())
            {
                // The board must not point at g when it is freed, so it is first dropped as
                // current and taken off the list. Removal moves the next object to position i, so
                // i advances only when nothing was deleted.
                SetLastIcon(nullptr);
                RemoveObject(g);
                delete g;
            }
            else
                ++i;
        }
        FSelectedCount = 0;
        if (!IconsColl.empty())
            ++Changes;
        return;
    }
    // Without a selection the command applies to the current object, if there is one.
    if (!FLastIcon)
        return;
    CloseInspector();
    TQlvGraph *g = FLastIcon;
    SetLastIcon(nullptr);
    RemoveObject(g);
    delete g;
    ++Changes;
}

// Value is added to the present position or size, so a negative one moves left or up or shrinks.
// It applies to the selected objects, or to the current one when none is selected.
void TABO_Obj::ModifyValue(TValueMode What, int Value)
{
    auto one = [&](TQlvGraph *g)
    {
        switch (What)
        {
        case tvTop:
            g->SetTop(g->Top() + Value);
            break;
        case tvLeft:
            g->SetLeft(g->Left() + Value);
            break;
        case tvHeight:
            g->SetHeight(g->Height() + Value);
            break;
        case tvWidth:
            g->SetWidth(g->Width() + Value);
            break;
        }
    };
    if (FSelectedCount > 0)
    {
        for (TQlvGraph *g : IconsColl)
            if (g->Selectat())
                one(g);
    }
    else if (FLastIcon)
        one(FLastIcon);
}

void TABO_Obj::SelectItems(int aL, int aT, int aW, int aH)
{
    if (FEditLevel == -1)
        return;
    // A frame drawn leftwards has a negative width: aL = 200 with aW = -50 becomes aL = 150 with
    // aW = 50. The height is treated alike.
    if (aW < 0)
    {
        aL += aW;
        aW = -aW;
    }
    if (aH < 0)
    {
        aT += aH;
        aH = -aH;
    }
    const TRect r(aL, aT, aL + aW, aT + aH);
    for (auto it = IconsColl.rbegin(); it != IconsColl.rend(); ++it)
    {
        const TRect b = (*it)->BoundsRect();
        // This is the overlap of frame and object, and it equals the object's bounds only if the
        // object lies wholly inside. With a frame from 0 to 100, an object from 20 to 80 is
        // selected and one from 80 to 120 is not, as its overlap ends at 100. Objects that fail
        // the test are deselected.
        const TRect x(std::max(r.Left, b.Left), std::max(r.Top, b.Top), std::min(r.Right, b.Right),
                      std::min(r.Bottom, b.Bottom));
        (*it)->SetFSelectat(x.Left == b.Left && x.Top == b.Top && x.Right == b.Right && x.Bottom == b.Bottom);
    }
}

void TABO_Obj::Selecteazatoate(TObject *)
{
    // Each call flips between all and none, whatever single objects were selected in between. The
    // loop runs backwards, so the first object in the list ends up as the current one.
    ToateSelectate = !ToateSelectate;
    if (SelectItem)
        SelectItem->SetCaption(ToateSelectate ? "Deselecteaza toate obiectele" : "Selecteaza toate obiectele");
    for (auto it = IconsColl.rbegin(); it != IconsColl.rend(); ++it)
    {
        SetLastIcon(*it);
        (*it)->SetFSelectat(ToateSelectate);
    }
}

// Applies the same changes to each selected object, so their distances stay equal when they move.
// The objects keep inResize set until ResetResize clears it, so the two calls belong together.
void TABO_Obj::ReflectDims(int Dx, int Dy, int Dw, int Dh)
{
    for (TQlvGraph *g : IconsColl)
        if (g->Selectat())
        {
            g->inResize = true;
            g->SetBounds(g->Left() + Dx, g->Top() + Dy, g->Width() + Dw, g->Height() + Dh);
        }
}

void TABO_Obj::ResetResize()
{
    for (TQlvGraph *g : IconsColl)
        if (g->Selectat())
        {
            g->inResize = false;
            g->Invalidate();
        }
}

void TABO_Obj::ReflectState()
{
    if (FrmActiveBrd && FrmActiveBrd->Visible())
        FrmActiveBrd->Init(FLastIcon, &IconsColl);
}

// A change of level drops the whole selection, and afterwards only objects whose Level equals the
// new one can be resized.
void TABO_Obj::SetEditLevel(int Value)
{
    if (Value == FEditLevel)
        return;
    FEditLevel = Value;
    for (TQlvGraph *g : IconsColl)
    {
        g->SetFSelectat(false);
        g->SetAllowResize(g->Level == Value);
        g->Invalidate();
    }
}

void TABO_Obj::EditLevelDEXECUTE(TObject *)
{
    // Level 0 goes to -1 and any other level goes to 0. The caption names what the next click will
    // do.
    if (FEditLevel == 0)
    {
        SetEditLevel(-1);
        if (EditItem)
            EditItem->SetCaption("Editare ActiveBoard");
        CloseInspector();
    }
    else
    {
        SetEditLevel(0);
        if (EditItem)
            EditItem->SetCaption("Blocare ActiveBoard");
    }
    if (Owner)
        if (auto *l = dynamic_cast<TControl *>(Owner->FindComponent("LAccUsers")))
            l->SetVisible(FEditLevel != 0);
    for (TMenuItem *m : MyMenuItem)
        if (m)
            m->SetVisible(FEditLevel == 0);
}

// This setter tells a visible inspector about the count. ClearIcons, RemoveObject and
// DelNodExecute change the field directly and do not notify it.
void TABO_Obj::SetSelectedCount(int Value)
{
    if (Value == FSelectedCount)
        return;
    FSelectedCount = Value;
    if (FrmActiveBrd && FrmActiveBrd->Visible())
    {
        FrmActiveBrd->SetMultiMode(Value != 0);
        FrmActiveBrd->SetPCountCaption(Value);
    }
}

// The former object is still written to here, so it must be alive. Code that deletes the current
// object has to clear FLastIcon first.
void TABO_Obj::SetLastIcon(TQlvGraph *Value)
{
    if (Value == FLastIcon)
        return;
    TQlvGraph *old = FLastIcon;
    FLastIcon = Value;
    if (old)
    {
        old->Activ = false;
        old->Invalidate();
    }
    if (Value)
    {
        Value->Activ = true;
        Value->Invalidate();
    }
}

void TABO_Obj::CloseInspector()
{
    if (FrmActiveBrd && FrmActiveBrd->Visible())
        FrmActiveBrd->BCloseClick(nullptr);
}

void TABO_Obj::RunInspector()
{
    if (IconsColl.empty())
        return;
    // When no object is current the first one is taken, so Init gets an object and not null.
    if (!FLastIcon)
        SetLastIcon(IconsColl.front());
    if (!FrmActiveBrd)
        FrmActiveBrd = new TFrmActiveBrd(Owner);
    FrmActiveBrd->Show();
    FrmActiveBrd->BringToFront();
    FrmActiveBrd->SetMultiMode(FSelectedCount != 0);
    FrmActiveBrd->Init(FLastIcon, &IconsColl);
}

// ---------------------------------------------------------------------------------------------------------
// TABO_Obj: actions

TAction *TABO_Obj::GetActionByText(int &aTag, const String &aName)
{
    // With an owner that is no TQlvMainWnd the result is null and aTag keeps the caller's value.
    // Otherwise aTag is reset, and it stays 0 when the lookup goes by name.
    auto *mw = dynamic_cast<TQlvMainWnd *>(Owner);
    if (!mw)
        return nullptr;
    aTag = 0;
    if (ActionByTag)
    {
        // An empty text, "?" and anything that is not a number all lead to tag 0.
        const String n = aName.isEmpty() || aName == "?" ? String("0") : aName;
        aTag = StrToIntDef(n, 0);
        return mw->GetActionByTag(aTag);
    }
    return mw->GetActionByName(aName);
}

void TABO_Obj::OnClickItem(TObject *Sender)
{
    // While the inspector is open a click chooses the object to edit and runs nothing.
    if (FrmActiveBrd && FrmActiveBrd->Visible())
    {
        FrmActiveBrd->Init(FLastIcon, FrmActiveBrd->Coll);
        return;
    }
    if (ShutDown_InProgress)
        return;
    auto *g = dynamic_cast<TQlvGraph *>(Sender);
    if (!g)
        return;
    if (g->Action())
    {
        if (!FEnabled)
            return;
        // In tag mode the object's tag is put on the action for the time it runs, so the present
        // tag is kept for afterwards.
        const intptr_t saved = g->Action()->Tag();
        if (ActionByTag)
        {
            g->Action()->SetTag(g->Tag());
            if (auto *mw = dynamic_cast<TQlvMainWnd *>(Owner))
                g->SetFAction(mw->GetActionByTag(int(g->Tag())));
        }
        TAction *a = g->Action();
        // Puts the saved tag on the action even if Execute throws. It works on its own copies and
        // not on g, which may be gone if the action reloads the board.
        struct Restore
        {
            TAction *a;
            intptr_t tag;
            ~Restore()
            {
                if (a)
                    a->SetTag(tag);
            }
        } restore{a, saved};
        if (a)
            a->Execute();
    }
    else if (!g->Command().isEmpty())
        ExecuteCommand(Owner, "", g->Command(), nullptr, "", 1);
}

void TABO_Obj::DoOnSetAction(TObject *Sender)
{
    DoPopUpFromButton(Sender, Popup);
}

void TABO_Obj::PopupActionPlanPopup(TObject *)
{
    // The menu is rebuilt each time it opens, so it follows the current list of recent actions.
    Popup->Items()->Clear();
    auto add = [&](const String &caption, int tag)
    {
        auto *m = new TMenuItem(nullptr);
        m->SetCaption(caption);
        m->SetTag(tag);
        m->OnClick = [this](TObject *s) { SetActionToPlan(s); };
        Popup->Items()->Add(m);
    };
    if (KOptiuni)
        add("...nedefinit...", -1);
    auto *mw = dynamic_cast<TQlvMainWnd *>(Owner);
    if (ActionByTag)
    {
        if (!KOptiuni || !mw)
            return;
        for (int i = 0; i < 10; ++i)
        {
            const int tag = KOptiuni->vectRecentActionL[i];
            // Empty slots are left out, and so are tags whose low 16 bits are 179: 65536 + 179 =
            // 65715 is skipped as well as 179 itself. Optiune makes the same test.
            if (tag == 0 || (tag & 0xFFFF) == 179)
                continue;
            TAction *a = mw->GetActionByTag(tag);
            // Negative tags take their caption from the action itself, the others from the
            // window's list names. An entry without a caption is not offered.
            const String caption = tag >= 0 ? mw->GetListNameByTag(tag) : (a ? a->Caption() : String());
            if (a != mw->NullAction && !caption.isEmpty())
                add(caption, tag);
        }
        return;
    }
    for (int i = 0; i < 10; ++i)
    {
        const String c = Optiune(i);
        if (c != "?")
            add(c, 0);
    }
}

String TABO_Obj::Optiune(int i) const
{
    // The result "?" marks a slot with nothing to offer, and the popup leaves it out.
    if (!KOptiuni)
        return "?";
    String r = KOptiuni->vectRecentActionD[i];
    const int tag = KOptiuni->vectRecentActionL[i];
    if (ActionByTag && tag != 0 && (tag & 0xFFFF) != 179)
        r = IntToStr(tag);
    return r.isEmpty() ? String("?") : r;
}

void TABO_Obj::SetActionToPlan(TObject *Sender)
{
    auto *m = dynamic_cast<TMenuItem *>(Sender);
    // The choice goes to the current object, whichever button opened the popup.
    TQlvGraph *g = FLastIcon;
    if (!g || !m)
        return;
    g->IncABOObjChanges();
    // This is the tag of the "...nedefinit..." entry, which clears action, text and command
    // together.
    if (m->Tag() == -1)
    {
        g->SetFAction(nullptr);
        g->SetText("");
        g->SetFCommand("");
        return;
    }
    int tag = 0;
    // A menu may carry & in a caption as its hot key mark, which would spoil the lookup by name,
    // so it is removed first.
    TAction *a =
        GetActionByText(tag, ActionByTag ? IntToStr(m->Tag()) : StringReplace(m->Caption(), "&", "", rfReplaceAll));
    g->SetTag(tag);
    g->SetFAction(a);
}

// Looks up again the actions of objects that have a tag but so far got just the window's
// NullAction. The object's own tag is left as it is, so a lookup that fails can be repeated later.
void TABO_Obj::ReloadActions()
{
    auto *mw = dynamic_cast<TQlvMainWnd *>(Owner);
    if (!mw)
        return;
    for (TQlvGraph *g : IconsColl)
        if (g->Tag() > 0 && g->Action() == mw->NullAction)
        {
            int tag = 0;
            TAction *a = GetActionByText(tag, IntToStr(g->Tag()));
            g->SetFAction(a);
        }
}
