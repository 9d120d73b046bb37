/*
 * Holds the framework's process-wide state and the helpers that controls and forms share: settings
 * files, date completion, lock files, key recording, test-script paths and design-mode hit
 * testing. One static object builds the shared lists before main and frees them at exit. The
 * action marking near the end combines several of these parts: it takes a file lock, edits one
 * line of a shared text file, asks through the message hook and unlocks.
 * InstallQlvCtrl32GlobalHooks finally hands functions from here to the data and platform layers,
 * which call back through them.
 */
#include "framework/controls/QlvCtrl32Global.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"

#include "platform/os/ComPort.h"
#include "platform/os/Process.h"
#include "platform/os/RunProgram.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Hooks.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"


#include <algorithm>
#include <utility>
#include <vector>

// ---- globals ----
bool Qlv_DesignStyle = true;
bool Qlv_DesignStarted = false;
bool Qlv_DesignSingleSelect = true;
String Qlv_PGActionsPath = "Z:\\PostGre\\";
bool Qlv_ForceIntegerConstToTrue = false;
bool Qlv_PGTester = false;
bool Qlv_TestViews = false;
TComponent* Qlv_RecentAction = nullptr;
TDateTime Quelvar_Last_Action = 0;
int32_t Quelvar_AutoClose_Suspended = 0;
int32_t Qlv_ModuleID = 0;
bool Qlv_TradControls = false;
bool ShutDown_App = false;
// Qlv_ModuleErr is defined by the data modules of framework/data, below this library.
// Qlv_MultiDocuments is defined by the tables of framework/data, below this library.
double Qlv_PPI = 1.0;
TForm* Qlv_EditForm = nullptr;
TForm* Qlv_Form_ViewMare = nullptr;
TForm* Qlv_Form_ViewMic = nullptr;
String Qlv_UserMess;
String Qlv_Proiect, Qlv_Beneficiar, Qlv_Domeniu, Qlv_Tip, Qlv_Executant, Qlv_Problema;
String Qlv_AutoUser, Qlv_AutoPass;
TDateTime Qlv_Termen = 0;
int64_t Qlv_AGENDA = 0, Qlv_Part = 0, Qlv_Contact = 0, Qlv_Pers = 0, Qlv_Subunit = 0, Qlv_Gest = 0, Qlv_CodDoc = 0,
        Qlv_TipDoc = 0;
String Qlv_ObiecteTbl, Qlv_ObiecteFDoc, Qlv_CodObiecteTbl;
int64_t Qlv_TaskDone = 0, Qlv_ReForm = 0, Qlv_SubunitateDoc = 0;
TMemo* Qlv_Memo = nullptr;
TStringList* Qlv_Params = nullptr;
TStringList* Qlv_Diverse = nullptr;
String sMarkDone = "...Done";
String sMarkUntested = "???.";
String sReconnectSameUser = "ReconnectSameUser";
bool ReconnectSameUser = false, ShutDown_InProgress = false, RestatNoWait_Quelvar = false;
TDateTime ShutDown_Quelvar_Start = 0;
int32_t ShutDown_Quelvar_Interval = 0;
bool Crapat = false;
bool Versiune_OK = true;
double FirmaVersion = 0;
String UpgradePrg = "QuelvarCopy.exe";
String ComputerName = "?";
String ComputerIP = "0";
String OraDBName = "QLVDB2", TaskOraDBName = "QLVDB2";
int32_t ModuleID = 1;
String Qlv_Skema = "?";
int32_t QLVDB_DEFAULT_MONTH = 0, QLVDB_DEFAULT_YEAR = 0;
bool Qlv_AltaLimba = false;
String Qlv_Lang = "RO";
bool Qlv_AutoInfo = false, Qlv_AutoData = false;
int32_t Qlv_ZecimaleCalc = 2;
int32_t Qlv_ProcTVAMAx = 24, Qlv_ProcTVAMed = 5, Qlv_ProcTVAMin = 9;
double Qlv_Curs = 1.0;
String Qlv_Moneda = "lei";
String Qlv_NoticePath, Qlv_ServerName, Qlv_ServerPort, Qlv_ServerAlias, Qlv_ApplicationDataPath, Qlv_UserData;
int32_t PPI_Int[51];
TCstParsingTokens* CstParsingTokens = nullptr;

// Lives inside the function so that it exists at the first call, even from another file's static
// initialisation. The reference lets the caller install a dialog by assigning to the result.
TQlvMsgDlgHook& Qlv_MsgDlgHook()
{
    static TQlvMsgDlgHook hook;
    return hook;
}

void Init_PPI_Int()
{
    // Fills the table with its own indexes, so PPI_Int[8] is 8. The bound is inclusive to match
    // the 51 entries.
    for (int i = 0; i <= 50; ++i)
        PPI_Int[i] = i;
}

namespace {
// The object is defined below the globals of this file, so it is built after them and destroyed
// before them. Static initialisers of other files have no such order and may still find these
// pointers null.
struct UnitLife
{
    UnitLife()
    {
        Init_PPI_Int();
        CstParsingTokens = new TCstParsingTokens;
        Qlv_Params = new TStringList;
        Qlv_Params->SetCaseSensitive(false);
        Qlv_Diverse = new TStringList;
        Qlv_Diverse->SetCaseSensitive(false);
    }
    ~UnitLife()
    {
        delete CstParsingTokens;
        // Cleared after deletion so that code running later during exit sees null; ReplaceTokens
        // tests for exactly that.
        CstParsingTokens = nullptr;
        delete Qlv_Params;
        Qlv_Params = nullptr;
        delete Qlv_Diverse;
        Qlv_Diverse = nullptr;
    }
} unitLife;

int AskHook(const String& text, const String& caption, int type, uint32_t buttons, int defButton)
{
    // The 2 is neither Yes nor No, so without a hook File_Lock gives up on a lock held by another
    // workstation and ChangeAction saves nothing that needs confirming.
    if (!Qlv_MsgDlgHook())
        return 2; // nobody to ask: give up, as Cancel would
    return Qlv_MsgDlgHook()(text, caption, type, buttons, defButton, 0);
}
// TMsgDlgBtn ordinals
constexpr uint32_t bYes = 1u << 0, bNo = 1u << 1, bOK = 1u << 2, bCancel = 1u << 3;
// The default button is passed as an ordinal and not as a mask: dbCancel is 3 where bCancel is 1u
// << 3.
constexpr int dbYes = 0, dbCancel = 3;
constexpr int mtWarningT = 0, mtInformationT = 2;
// The modal result for Yes; File_Lock compares with 7 for No.
constexpr int mrYesR = 6;
} // namespace

// ---- TQlvButtonList ----
TQlvButtonList::TQlvButtonList() = default;

// Frees only the array; the registered buttons belong to others.
TQlvButtonList::~TQlvButtonList() { delete[] FArray; }

// Appends without looking for duplicates, so a button added twice takes two entries. Its index is
// the count before the call.
void TQlvButtonList::Add(TControl* Button, bool Enabled)
{
    if (FCount >= MaxEntries)
        return; // the registry is full; further buttons are simply not remembered
    if (FCount >= FCapacity) {
        const int newCap = FCapacity + 16;
        // The larger array is allocated before the old one is released, so a failed allocation
        // leaves the list intact. With 16 slots in use, the next Add makes room for 32 and copies
        // 16.
        auto* grown = new TQlvButtonInfo[newCap];
        for (int i = 0; i < FCount; ++i)
            grown[i] = FArray[i];
        delete[] FArray;
        FArray = grown;
        FCapacity = uint16_t(newCap);
    }
    FArray[FCount].Button = Button;
    FArray[FCount].Enabled = Enabled;
    ++FCount;
}

TControl* TQlvButtonList::GetButton(int Index) const
{
    return (Index >= 0 && Index < FCount) ? FArray[Index].Button : nullptr;
}

bool TQlvButtonList::GetEnabled(int Index) const
{
    return (Index >= 0 && Index < FCount) ? FArray[Index].Enabled : false;
}

void TQlvButtonList::SetEnabled(int Index, bool Value)
{
    if (Index >= 0 && Index < FCount)
        FArray[Index].Enabled = Value;
}

// ---- TCstParsingTokens ----
TCstParsingTokens::TCstParsingTokens() : FItems(new TStringList)
{
    FItems->SetCaseSensitive(false);
    // Unsorted on purpose: the insertion order is the order in which ReplaceTokens applies the
    // tokens.
    FItems->SetSorted(false);
}

TCstParsingTokens::~TCstParsingTokens() { delete FItems; }

static String TokenName(const String& item, bool mark) { return mark ? "<<" + item + ">>" : item; }

// Splits at the first "=", so a value may contain that character but a name may not: "A=b=c" has
// the name "A" and the value "b=c". Case is ignored.
int TCstParsingTokens::IndexOfName(const String& Name) const
{
    for (int i = 0; i < FItems->Count(); ++i) {
        const String& line = FItems->Strings(i);
        const int eq = Pos("=", line);
        const String n = eq > 0 ? Copy(line, 1, eq - 1) : line;
        if (AnsiSameText(n, Name))
            return i;
    }
    return -1;
}

// Refuses a second token of the same name, whereas SetItemValue overwrites it. With Mark the
// stored name becomes "<<Item>>", and GetItemValue and SetItemValue expect that full form because
// they add no marks themselves.
void TCstParsingTokens::Add(const String& Item, const String& Value, bool Mark)
{
    const String name = TokenName(Item, Mark);
    if (IndexOfName(name) >= 0)
        throw Exception("TCstParsingTokens.Add: Item already exists!");
    FItems->Add(name + "=" + Value);
}

void TCstParsingTokens::Del(const String& Item, bool Mark)
{
    const int i = IndexOfName(TokenName(Item, Mark));
    if (i >= 0)
        FItems->Delete(i);
}

// A missing token and a token with an empty value both give an empty string.
String TCstParsingTokens::GetItemValue(const String& Item) const
{
    const int i = IndexOfName(Item);
    if (i < 0)
        return String();
    const String& line = FItems->Strings(i);
    return Copy(line, Pos("=", line) + 1);
}

// Replacing keeps the line in its place, so the order of substitution does not change; a new name
// goes to the end.
void TCstParsingTokens::SetItemValue(const String& Item, const String& Value)
{
    const int i = IndexOfName(Item);
    if (i < 0)
        FItems->Add(Item + "=" + Value);
    else
        FItems->Put(i, Item + "=" + Value);
}

int TCstParsingTokens::GetCount() const { return FItems->Count(); }

String TCstParsingTokens::GetItems(int Index) const
{
    if (Index < 0 || Index >= FItems->Count())
        return String();
    const String& line = FItems->Strings(Index);
    const int eq = Pos("=", line);
    return eq > 0 ? Copy(line, 1, eq - 1) : line;
}

void TCstParsingTokens::Clear() { FItems->Clear(); }

// Works on the global token list in order, and each pass sees the text left by the one before.
// With A=B followed by B=C, the text "A" ends as "C"; with the two tokens the other way round it
// ends as "B".
void TCstParsingTokens::ReplaceTokens(String& Text)
{
    if (!CstParsingTokens)
        return;
    for (int i = 0; i < CstParsingTokens->GetCount(); ++i) {
        const String name = CstParsingTokens->GetItems(i);
        // An empty name would give the replacement nothing to search for.
        if (name.isEmpty())
            continue;
        Text = StringReplace(Text, name, CstParsingTokens->GetItemValue(name), {rfReplaceAll, rfIgnoreCase});
    }
}

// ---- INI routines ----
String QlvIniPath(const String& FileName)
{
    // A name containing a slash of either kind is taken as a path as it stands; only a bare file
    // name is placed in the program folder.
    if (FileName.contains('\\') || FileName.contains('/')) {
        String p = FileName;
        p.replace('\\', '/');
        return p;
    }
    return ProgramFolder() + FileName;
}

// Puts the program folder in front of any name, without the path rule of QlvIniPath, so FileName
// must be relative to that folder. A failure looks the same as a missing key.
String ReadDefaultValue(const String& Section, const String& Ident, const String& FileName)
{
    try {
        TMemIniFile ini(ProgramFolder() + FileName);
        return ini.ReadString(Section, Ident, String());
    } catch (...) {
        return String();
    }
}

// Port 3 is looked up under the key "COM3". A port without an entry gives an empty string.
String SerialPortDevice(int Number)
{
    return ReadDefaultValue(kSectiunePorturiSeriale, "COM" + IntToStr(Number), "Defaults.Ini").trimmed();
}

String ReadValueWithDefault(const String& Section, const String& Ident, const String& Default, const String& FileName)
{
    try {
        TMemIniFile ini(QlvIniPath(FileName));
        return ini.ReadString(Section, Ident, Default);
    } catch (...) {
        return Default;
    }
}

void WriteDefaultValue(const String& Section, const String& Ident, const String& Value, const String& FileName)
{
    try {
        TMemIniFile ini(QlvIniPath(FileName));
        ini.WriteString(Section, Ident, Value);
        // TMemIniFile changes only its copy in memory; without this call the written value would
        // be lost when ini goes out of scope.
        ini.UpdateFile();
    } catch (...) {
        // ignored: a default that cannot be written is asked for again next time
    }
}

int32_t ReadIntWithDefault(const String& Section, const String& Ident, int32_t Default, const String& FileName)
{
    try {
        TMemIniFile ini(QlvIniPath(FileName));
        return ini.ReadInteger(Section, Ident, Default);
    } catch (...) {
        return Default;
    }
}

void WriteDefaultInt(const String& Section, const String& Ident, int32_t Value, const String& FileName)
{
    try {
        TMemIniFile ini(QlvIniPath(FileName));
        ini.WriteInteger(Section, Ident, Value);
        ini.UpdateFile();
    } catch (...) {
        // ignored: a default that cannot be written is asked for again next time
    }
}

// The caller owns the object. Name comes without folder or extension, as both are added here.
TIniFile* CreateIni(const String& Name) { return new TIniFile(ProgramFolder() + Name + ".ini"); }

// Also owned by the caller, who must call UpdateFile to get changes onto the disk.
TMemIniFile* CreateMemIni(const String& Name) { return new TMemIniFile(ProgramFolder() + Name + ".ini"); }

// ---- date completion ----
void CompleteazaData(String& Text, int Year, int Month)
{
    // Completes a partly typed date from the given year and month. With "." as separator, Year
    // 2024 and Month 3, "5" becomes "5.03.2024" and "5.4" becomes "5.04.2024". The day is not
    // padded and nothing is checked against the calendar.
    const String sep = String(FormatSettings().DateSeparator);
    String t = Trim(Text);
    String timePart;
    // A date fills at most 10 characters, and what follows is kept as time. In "05.03.2024 14:30"
    // the time part is " 14:30" with its leading space; six characters leave no room for seconds.
    if (Length(t) > 10) {
        timePart = Copy(t, 11, 6);
        t = Copy(t, 1, 10);
    }
    // Text holding nothing but separators and blanks, as an unfilled edit mask leaves it, counts
    // as no date and is emptied.
    if (Trim(StringReplace(t, sep, "", {rfReplaceAll})).isEmpty()) {
        Text = String();
        return;
    }
    // Without a day there is nothing to complete, so the rest is returned as typed.
    if (t.startsWith(sep)) {
        Text = t + timePart;
        return;
    }
    const int p1 = Pos(sep, t);
    String day, month, year;
    if (p1 == 0) {
        day = Trim(t);
    } else {
        day = Trim(Copy(t, 1, p1 - 1));
        String rest = Copy(t, p1 + 1);
        const int p2 = Pos(sep, rest);
        if (p2 == 0) {
            month = Trim(rest);
        } else {
            month = Trim(Copy(rest, 1, p2 - 1));
            year = Copy(rest, p2 + 1);
        }
    }
    if (month.isEmpty())
        month = IntToStr(Month);
    if (Length(month) == 1)
        month = "0" + month;
    // A blank inside the year means it was only partly filled in, so it is replaced as a whole. A
    // two-digit year without blanks is kept as it is.
    if (Trim(year).isEmpty() || year.contains(' '))
        year = IntToStr(Year);
    Text = day + sep + month + sep + year + timePart;
}

// ---- lock file ----
static String LockName(const String& fileName) { return QlvIniPath(fileName) + "$$$"; }

// Reads the workstation name from the first line; Trim also removes the carriage return. An
// unreadable lock file gives an empty owner, which File_Lock treats as somebody else's.
static String LockOwner(const String& lockFile)
{
    if (!FileCanBeRead(lockFile))
        return String();
    try {
        const String text = String::fromUtf8(ReadFileBytes(lockFile));
        const int eol = Pos("\n", text);
        return Trim(eol > 0 ? Copy(text, 1, eol) : text);
    } catch (const std::exception&) {
        return String();
    }
}

// The lock is a side file that names its holder, so it binds only code that calls these functions.
// It returns true when the file was created or already names this workstation, and it is not
// counted: a single File_UnLock ends it.
bool File_Lock(const String& FileName)
{
    const String lockFile = LockName(FileName);
    for (;;) {
        if (!FileExists(lockFile)) {
            // Created exclusively: of two workstations racing, only one gets it.
            return CreateFileExclusive(lockFile, (ComputerName + "\r\n").toUtf8());
        }
        const String owner = LockOwner(lockFile);
        if (owner == ComputerName)
            return true;
        const String text = Format("%s figureaza blocat de %s.# Fortzez actualizarea?", {FileName, owner});
        const int r = AskHook(text, "Lock " + FileName, mtWarningT, bYes | bNo | bCancel, dbCancel);
        // Yes removes the other holder's file and goes round again, so the exclusive creation
        // still decides who gets the lock. No, which is 7, simply tries again, and anything else
        // gives up.
        if (r == mrYesR)
            DeleteFile(lockFile);
        else if (r != 7)
            return false;
    }
}

// Deletes the lock file without comparing its owner, so call it only after File_Lock returned
// true.
void File_UnLock(const String& FileName)
{
    const String lockFile = LockName(FileName);
    if (FileExists(lockFile))
        DeleteFile(lockFile);
}

// ---- program launcher ----
int32_t WinExecAndWait(const String& CommandLine, int Show)
{
    const std::vector<String> parts = platform::SplitCommandLine(CommandLine);
    // A command line that splits into no parts starts nothing and returns -1. Otherwise the first
    // part is the program and the rest are its arguments.
    if (parts.empty())
        return -1;
    return platform::RunProgramAndWait(parts.front(), QStringList(parts.begin() + 1, parts.end()));
}

// ---- design-mode hit test ----
int Qlv_HitTestCode(int Width, int Height, int X, int Y)
{
    // The resize border is 10 pixels, or a third of the side on small controls: a width of 15
    // gives 5. The middle therefore stays free for dragging.
    const int w = std::min(Width / 3, 10);
    const int h = std::min(Height / 3, 10);
    const bool left = X < w, right = X >= Width - w, top = Y < h, bottom = Y >= Height - h;
    // Corners are tested before edges because a corner point also lies on two edges. On a 100 by
    // 40 control the point 95, 35 is both right (from 90) and bottom (from 30) and gives 17, not
    // 15.
    if (left && top)
        return 13; // HTTOPLEFT
    if (right && top)
        return 14; // HTTOPRIGHT
    if (left && bottom)
        return 16; // HTBOTTOMLEFT
    if (right && bottom)
        return 17; // HTBOTTOMRIGHT
    if (bottom)
        return 15; // HTBOTTOM
    if (right)
        return 11; // HTRIGHT
    if (top)
        return 12; // HTTOP
    if (left)
        return 10; // HTLEFT
    // Reporting a caption makes the window system move the control when its inside is dragged.
    return 2;      // HTCAPTION
}

// ---- key tokens ----
static void AddToken(String token, int shift, String& buffer)
{
    // Each mark goes in front of the previous ones, so the order is fixed: Ctrl+Shift+F5 becomes
    // "!^[F5]", and Alt would come before both.
    if (shift & ssQlvCtrl)
        token = "^" + token;
    if (shift & ssQlvShift)
        token = "!" + token;
    if (shift & ssQlvAlt)
        token = "~" + token;
    buffer += token;
}



void AddVKToWizBuffer(uint16_t Key, int Shift, String& Buffer)
{
    // Keys are recorded only while a wizard or recording runs; otherwise the buffer stays as it
    // is.
    if (!Qlv_WizzStarted)
        return;
    String token;
    switch (Key) {
    case 8: token = "[BS]"; break;
    case 9: token = "[Tab]"; break;
    case 13: token = "[Enter]"; break;
    case 20: token = "[Caps]"; break;
    case 27: token = "[Esc]"; break;
    case 33: token = "[PageUp]"; break;
    case 34: token = "[PageDown]"; break;
    case 35: token = "[End]"; break;
    case 36: token = "[Home]"; break;
    case 37: token = "[Left]"; break;
    case 38: token = "[Up]"; break;
    case 39: token = "[Right]"; break;
    case 40: token = "[Down]"; break;
    case 45: token = "[Ins]"; break;
    case 46: token = "[Del]"; break;
    default:
        // Covers F1 to F10: key 116 gives 116 - 111 = 5, so "[F5]".
        if (Key >= 112 && Key <= 121)
            token = "[F" + IntToStr(Key - 111) + "]";
    }
    AddToken(token, Shift, Buffer);
}

void AddCHARToWizBuffer(QChar Key, int Shift, String& Buffer)
{
    if (!Qlv_WizzStarted)
        return;
    AddToken(String(Key), Shift, Buffer);
}

String Mark_Curata(const String& Caption)
{
    String s = Caption;
    const int a = Pos("[", s);
    if (a > 0)
        s = Copy(s, a + 1);
    // Searched after the cut, so a "]" standing before the first "[" does not count. "a] b [c] d"
    // gives "c", and text without brackets comes back unchanged.
    const int b = Pos("]", s);
    if (b > 0)
        s = Copy(s, 1, b - 1);
    return s;
}

// ---- test-script recording ----
String DBEditFormRoot(TCustomForm* Form)
{
    String chain;
    if (Form) {
        // the chain of parent forms, outermost first
        std::vector<String> names;
        // Inserting at the front turns the upward walk into an outermost-first list. The form's
        // own name is left out, and callers append it.
        for (TWinControl* p = Form->Parent(); p; p = p->Parent())
            if (auto* f = dynamic_cast<TCustomForm*>(p))
                names.insert(names.begin(), f->Name());
        for (const String& n : names)
            chain += "." + n;
    }
    // Matches only when the whole chain is that single form; a deeper chain below it gets the
    // general alias.
    if (UpperCase(chain) == ".SERVICEMAINFORM")
        return "Aliases.QlvService" + chain;
    return "Aliases.Quelvar" + chain;
}

// The owner is preferred because a form owns the components designed on it. Failing that, the walk
// goes up to the topmost parent, and the result is null if that is not a form.
TCustomForm* DBEditForm(TComponent* Control)
{
    if (!Control)
        return nullptr;
    if (auto* f = dynamic_cast<TCustomForm*>(Control->Owner()))
        return f;
    auto* c = dynamic_cast<TControl*>(Control);
    if (!c)
        return nullptr;
    TWinControl* top = c->Parent();
    while (top && top->Parent())
        top = top->Parent();
    return dynamic_cast<TCustomForm*>(top);
}

String DBEditFormName(TComponent* Control)
{
    if (!Qlv_Memo)
        return String();
    TCustomForm* f = DBEditForm(Control);
    return f ? f->Name() : String();
}

String GetNumeTestare(TControl* Control)
{
    TCustomForm* f = DBEditForm(Control);
    // The line is left open after the quote for the caller to finish. Without a form the root is
    // just "Aliases.Quelvar".
    return "  ExecuteForm(" + DBEditFormRoot(f) + ",'";
}

static String ParentPath(TControl* Control)
{
    // the parents below the form down to the control, joined with "."
    std::vector<String> names;
    // Stops at the nearest form, whose name the callers supply themselves. For a control Edit1 on
    // Panel1 the result is ".Panel1.Edit1"; for a form it is empty.
    for (TControl* c = Control; c && !dynamic_cast<TCustomForm*>(c); c = c->Parent())
        names.insert(names.begin(), c->Name());
    String path;
    for (const String& n : names)
        path += "." + n;
    return path;
}

String GetCreangaTestComplete(TControl* Control)
{
    TCustomForm* f = DBEditForm(Control);
    if (!f)
        return "?";
    return DBEditFormRoot(f) + "." + f->Name() + ParentPath(Control);
}

void PuneCreangaTestComplete(TControl* Control, TStrings* List, bool Comment)
{
    // Needs the memo even when List receives the line, because the memo also serves as the sign
    // that recording is on. Unnamed controls are left out, as a script could not address them.
    if (!Qlv_Memo || !Control || Control->Name().isEmpty())
        return;
    TCustomForm* f = DBEditForm(Control);
    const String root = DBEditFormRoot(f) + (f ? "." + f->Name() : String());
    const String path = ParentPath(Control) + ";   // " + Control->ClassName();
    // Either a log message or a branch of a case on the upper-case control name. For Edit1 on
    // Panel1 of Form1 the branch assigns Aliases.Quelvar.Form1.Panel1.Edit1 to Obj.
    const String line = Comment ? "Log.Message('***  " + Control->Name() + " Obj := " + root + path + "***  ');"
                                : "      '" + UpperCase(Control->Name()) + "' :\t Obj := " + root + path;
    if (List)
        List->Add(line);
    else
        reinterpret_cast<TMemo*>(Qlv_Memo)->Lines()->Add(line);
}

int Qlv_WMNCHITTEST(TControl* Control, int ScreenX, int ScreenY)
{
    if (!Control)
        return 0;
    // The message carries screen coordinates while the hit test counts from the control's top left
    // corner.
    const TPoint p = Control->ScreenToClient(TPoint{ScreenX, ScreenY});
    return Qlv_HitTestCode(Control->Width(), Control->Height(), p.X, p.Y);
}

void PPI_FontSize(TComponent*, TFont* Font)
{
    if (!Font)
        return;
    Font->SetSize(8);
    if (BigFont && BigFontSize > 0)
        Font->SetSize(BigFontSize);
}

void DoDrawNormalText(TCanvas* Canvas, const String& Text, int Left, int Top, int Right, int Bottom, int Flags)
{
    if (!Canvas)
        return;
    TRect r = Rect(Left, Top, Right, Bottom);
    Canvas->DrawText(Text, r, unsigned(Flags));
}

// ---- action marking ----
namespace {
// The state is stored only in the shape of the action's line. For id 12 and workstation PC1,
// "PC1.[12]" means a programmer holds it, "[12]" that it is free for testing, "[12]...PC1" that a
// tester holds it and "[12]...Done" that it is finished. No line at all means Absent.
enum class ActionState { Absent, Free, Programmer, Tester, Finished };

struct ActionLine
{
    int Index = -1;
    String Line;
    ActionState State = ActionState::Absent;
    String Who; // the workstation that holds it
};

ActionLine FindAction(const TStringList& lines, const String& id)
{
    ActionLine a;
    // The brackets belong to the search text, so id 12 does not match a line for "[112]".
    const String tag = "[" + id + "]";
    for (int i = 0; i < lines.Count(); ++i) {
        const String l = Trim(lines.Strings(i));
        if (l.isEmpty() || !l.contains(tag))
            continue;
        a.Index = i;
        a.Line = l;
        // The finished form has to be tested before the tester form, since "[12]...Done" also
        // starts with "[12]..." and would otherwise name a workstation called Done.
        if (l == tag)
            a.State = ActionState::Free;
        else if (l == tag + sMarkDone)
            a.State = ActionState::Finished;
        else if (l.startsWith(tag + "...")) {
            a.State = ActionState::Tester;
            // Skips the tag and three dots: for "[12]...PC1" the name starts at 4 + 4 = 8.
            a.Who = Copy(l, Length(tag) + 4);
        } else if (l.endsWith("." + tag)) {
            a.State = ActionState::Programmer;
            // Drops the tag and the dot before it: "PC1.[12]" has 8 characters, and 8 - 4 - 1
            // leaves "PC1".
            a.Who = Copy(l, 1, Length(l) - Length(tag) - 1);
        } else
            a.State = ActionState::Free;
        return a;
    }
    return a;
}

String ActionCaption(TComponent* action)
{
    // Not each component has a caption, so the name serves as fallback. Where the text holds
    // brackets, only the part inside them is shown.
    String caption = action->HasProperty("Caption") ? action->GetPropValue("Caption").AsString() : action->Name();
    return caption.contains('[') ? Mark_Curata(caption) : caption;
}

String ActionsFile(TQlvModuleKind kind)
{
    String dir = Qlv_PGActionsPath;
    dir.replace('\\', '/');
    if (!dir.endsWith('/'))
        dir += '/';
    return dir + "PGActions" + (kind == mListe ? "LST" : "") + ".txt";
}

constexpr int mtConfirmationT = 3;

int Ask(const String& text, const String& caption, int type, uint32_t buttons, int def)
{
    return AskHook(text, caption, type, buttons, def);
}

// Marks or unmarks under the lock; returns after saving (or not) and unlocking.
void ChangeAction(TQlvModuleKind Kind, TComponent* Action, bool Tester, bool Mark)
{
    if (!Action)
        return;
    const String file = ActionsFile(Kind);
    const bool exists = FileExists(file);
    // Without a file there is nothing to unmark, whereas marking goes on with an empty list and
    // creates the file on saving.
    if (!exists && !Mark)
        return;
    // The lock is taken before the file is read, so another workstation's change cannot slip in
    // between reading and saving.
    if (!File_Lock(file))
        return;
    TStringList lines;
    try {
        if (exists)
            lines.LoadFromFile(file);
    } catch (...) {
        // Leaves without saving, so a file that could not be read is not overwritten, and releases
        // the lock so that others are not held up.
        File_UnLock(file);
        return;
    }
    const String id = Kind == mListe ? IntToStr(Action->Tag()) : Action->Name();
    const String tag = "[" + id + "]";
    const String W = ComputerName;
    const String caption = ActionCaption(Action);
    ActionLine a = FindAction(lines, id);
    // Without flags StringReplace changes only the first match, so the first call fills in the
    // caption and the second the other name. A template with a single "%s" ignores the second.
    auto warn = [&](const String& tmpl, const String& other) {
        String t = tmpl;
        t = StringReplace(t, "%s", caption, {});
        t = StringReplace(t, "%s", other, {});
        return Ask(t, a.Line, mtWarningT, bYes | bNo | bCancel, dbCancel) == mrYesR;
    };
    auto info = [&](const String& tmpl) {
        Ask(StringReplace(tmpl, "%s", caption, {}), a.Line, mtInformationT, bOK, 2);
    };
    // the new line ("" removes it); false: nothing to change
    String newLine;
    // With change set, the new line must still be confirmed before it is applied; remove makes
    // that step delete the line instead. Only save leads to writing the file.
    bool change = false, remove = false, save = false;
    // A programmer first takes an action and, on marking it a second time, releases it for
    // testing. Taking it over from another programmer or from a later state needs a confirmation
    // first.
    if (!Tester && Mark) {
        if (a.State == ActionState::Absent) {
            newLine = W + "." + tag;
            change = true;
        } else if (a.State == ActionState::Programmer && a.Who != W) {
            save = true;
            if (warn("%s luata de %s.# Preiei tu?", a.Who)) {
                newLine = W + "." + tag;
                change = true;
            }
        } else if (a.State == ActionState::Programmer) {
            newLine = tag;
            change = true;
        } else {
            save = true;
            if (warn("%s figureaza gata pt testare.# Preiei tu pentru programare?", String())) {
                newLine = W + "." + tag;
                change = true;
            }
        }
    } else if (Tester && Mark) {
        // A tester can take only an action that the programmers have released; marking it again
        // finishes it. Absent, still programmed and already finished actions produce only a
        // message.
        if (a.State == ActionState::Absent || a.State == ActionState::Programmer)
            info("%s nu e verificata de programatori inca");
        else if (a.State == ActionState::Free) {
            newLine = tag + "..." + W;
            change = true;
        } else if (a.State == ActionState::Tester) {
            if (a.Who == W || warn("%s luata de %s.# Markez finalizata QA?", a.Who)) {
                newLine = tag + sMarkDone;
                change = true;
            } else
                save = true;
        } else
            info("%s e finalizata de QA");
    } else if (!Tester) { // unmark, programmer
        // Undoing the programmer's hold deletes the line, which returns the action to Absent. From
        // any later state the action goes back to this workstation's hold instead.
        if (a.State == ActionState::Programmer) {
            if (a.Who == W || warn("%s luata de %s.# Markez libera pt programatori?", a.Who)) {
                remove = true;
                change = true;
            } else
                save = true;
        } else if (a.State != ActionState::Absent) {
            newLine = W + "." + tag;
            change = true;
        }
    } else { // unmark, tester
        if (a.State == ActionState::Programmer)
            info("%s nu e verificata de programatori inca");
        else if (a.State == ActionState::Tester) {
            // The tester's undo goes back one step: a held action becomes free again, and further
            // down a finished one returns to this tester.
            if (a.Who == W || warn("%s luata de %s.# Markez libera QA?", a.Who)) {
                newLine = tag;
                change = true;
            } else
                save = true;
        } else if (a.State == ActionState::Free)
            info("%s e finalizata de QA");
        else if (a.State == ActionState::Finished) {
            newLine = tag + "..." + W;
            change = true;
        }
    }
    if (change) {
        const String question = remove ? String("Optiunea va deveni ??? !#OK?")
                                       : StringReplace("Optiunea va deveni:# %s!#OK?", "%s", newLine, {});
        if (Ask(question, a.Line, mtConfirmationT, bYes | bNo, dbYes) == mrYesR) {
            // Index is valid here, because remove is set only in the Programmer state, which comes
            // from a line that was found.
            if (remove)
                lines.Delete(a.Index);
            else if (a.Index >= 0)
                lines.Put(a.Index, newLine);
            else
                lines.Add(newLine);
            save = true;
        } else
            save = false;
    }
    if (save) {
        try {
            lines.SaveToFile(file);
        } catch (...) {
            // A failed save is only traced, so the code still reaches the unlock below.
            qlvdata::TraceIgnoredError("SaveToFile ");
        }
    }
    File_UnLock(file);
}
} // namespace

// Repeated marking moves an action forward. For id 12, programmer PC1 stores "PC1.[12]" and then
// "[12]"; tester PC2 stores "[12]...PC2" and then "[12]...Done". UnmarkAction goes the other way.
void MarkAction(TQlvModuleKind Kind, TComponent* Action, bool Tester) { ChangeAction(Kind, Action, Tester, true); }

void UnmarkAction(TQlvModuleKind Kind, TComponent* Action, bool Tester) { ChangeAction(Kind, Action, Tester, false); }

// An owner that is null or does not implement IQlvMainWnd counts as mDate, so callers get a usable
// kind in any case.
TQlvModuleKind QlvOwnerModuleKind(TComponent* Owner)
{
    if (auto* w = dynamic_cast<IQlvMainWnd*>(Owner))
        return w->ModuleKind();
    return mDate;
}

namespace
{
std::vector<std::pair<String, std::function<bool(const TComponent*)>>>& ClassTests()
{
    // Created on first use, so class tests can be registered from static initialisers of other
    // files.
    static std::vector<std::pair<String, std::function<bool(const TComponent*)>>> tests;
    return tests;
}
} // namespace

void QlvRegisterClassTest(const String& ClassName, std::function<bool(const TComponent*)> Test)
{
    // A second registration under the same name, whatever its case, replaces the first, so a name
    // has at most one test.
    for (auto& [name, test] : ClassTests())
        if (SameText(name, ClassName))
        {
            test = std::move(Test);
            return;
        }
    ClassTests().emplace_back(ClassName, std::move(Test));
}

// A registered test has the final word, even when it says no. Without one, only the object's own
// class name is compared, so a descendant of ClassName does not match.
bool QlvIsClass(const TComponent* C, const String& ClassName)
{
    if (!C)
        return false;
    for (const auto& [name, test] : ClassTests())
        if (SameText(name, ClassName) && test)
            return test(C);
    return SameText(C->ClassName(), ClassName);
}

String QlvAppDataPath()
{
    return Qlv_ApplicationDataPath.isEmpty() ? ProgramFolder() : Qlv_ApplicationDataPath;
}

void QlvSetBoldStyle(TFont* Font, bool Bold, bool KeepOtherStyles)
{
    if (!Font)
        return;
    // Starting from an empty set drops italic, underline and the like along with bold.
    TFontStyles s = KeepOtherStyles ? Font->Style() : TFontStyles{};
    if (Bold)
        s.Include(fsBold);
    else
        s.Exclude(fsBold);
    Font->SetStyle(s);
}

void QlvDisableControls(TWinControl* const (&Ctrls)[3], bool (&OldEnabled)[3])
{
    for (int i = 0; i < 3; ++i)
    {
        // Only controls that were enabled are noted and switched off; an empty slot is noted as
        // false. Pass the same arrays to QlvRestoreControls afterwards.
        OldEnabled[i] = Ctrls[i] && Ctrls[i]->Enabled();
        if (OldEnabled[i])
            Ctrls[i]->SetEnabled(false);
    }
}

void QlvRestoreControls(TWinControl* const (&Ctrls)[3], const bool (&OldEnabled)[3])
{
    for (int i = 0; i < 3; ++i)
        if (Ctrls[i] && Ctrls[i]->Enabled() != OldEnabled[i])
            Ctrls[i]->SetEnabled(OldEnabled[i]);
}

// ---- start-up registration ----
void InstallQlvCtrl32GlobalHooks()
{
    // The data layer reads its settings files through the same rules.
    qlvdata::Hooks().ReadValueWithDefault = [](const String& s, const String& k, const String& d, const String& f) {
        return ReadValueWithDefault(s, k, d, f);
    };
    // The data layer sees plain components, so each of these hooks casts to the control type it
    // needs and does nothing when the component is of another kind.
    TQlvViewHooks& v = qlvdata::ViewHooks();
    v.SetColor = [](TComponent* c, uint32_t color) {
        if (auto* ctl = dynamic_cast<TControl*>(c))
            ctl->SetColor(TColor(color));
    };
    v.SetParentColor = [](TComponent* c) {
        if (auto* ctl = dynamic_cast<TControl*>(c))
            ctl->SetParentColor(true);
    };
    v.SetEnabled = [](TComponent* c, bool value) {
        if (auto* ctl = dynamic_cast<TControl*>(c))
            ctl->SetEnabled(value);
    };
    v.SetDown = [](TComponent* c, bool down) {
        if (auto* b = dynamic_cast<TSpeedButton*>(c))
            b->SetDown(down);
    };
    v.SetCaption = [](TComponent* c, const String& text) {
        if (auto* ctl = dynamic_cast<TControl*>(c))
            ctl->SetCaption(text);
    };
    // the documents open side by side take the shared palette's colours in turn
    v.MultiColor = [](int Index) { return uint32_t(CuloriMulti[((Index % 8) + 8) % 8]); };
    // The trailing delimiter lets callers append a file name directly.
    v.ApplicationDataPath = [] { return IncludeTrailingPathDelimiter(QlvAppDataPath()); };
    // Reads the switch on each call, so turning test mode on after installation still takes
    // effect.
    v.TestMode = [] { return Qlv_Testare; };
    v.ProcessMessages = [] {
        if (Application)
            Application->ProcessMessages();
    };
    TQlvDBTablesHooks& t = QlvDBTablesHooks();
    t.FocusControl = [](TObject* c) {
        // CanFocus is asked first because SetFocus raises an error on a control that is hidden or
        // disabled.
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->CanFocus())
            w->SetFocus();
    };
    t.ShutDownInProgress = [] { return ShutDown_App; };
    // navigation is bracketed by on/off, also when it fails: the counted hourglass of the platform
    t.HourGlass = [](bool on) { on ? platform::BeginWaitCursor() : platform::EndWaitCursor(); };
    QlvDBStateLinkHooks().SetEnabled = [](TObject* c, bool enabled) {
        if (auto* ctl = dynamic_cast<TControl*>(c))
            ctl->SetEnabled(enabled);
    };
    // "COMn" serial ports open the device this workstation's settings name
    platform::SetComPortDevices(SerialPortDevice);
    // The platform layer decides when the busy state begins and ends; this handler only shows it,
    // and does nothing while there is no Screen.
    platform::SetWaitCursorHandler([](bool busy) {
        if (Screen)
            Screen->SetCursor(busy ? crHourGlass : crDefault);
    });
}
