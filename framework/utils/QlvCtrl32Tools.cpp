/*
 * Small independent helpers for the rest of the framework: unique component names, folder
 * clearing, text wrapping, marker files, password digests, dates and number texts. Most of them
 * keep no state, but SQL conversion and the touch menu go through the global hooks
 * SqlOraToPGConverter and TouchMenuPopup, which other modules fill in. With a hook unset, the SQL
 * text comes back unchanged and the ordinary pop-up opens. Folder removal is a mutual recursion
 * between DropFolder and ClearFolder.
 */
#include "framework/utils/QlvCtrl32Tools.h"

#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/controls/QlvConst.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Digest.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Threads.h"

#include <algorithm>
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

#include "framework/text/TexteCtrl32.h"
#include "framework/data/QlvDataEnv.h"

namespace {
// A message of the controls' text module (translatable); the stored text while the module is absent.
String CtrlText(const char* name, const char* fallback)
{
    const String t = MLCtrl32 ? MLCtrl32->TextOf(name) : String();
    return t.isEmpty() ? String(fallback) : t;
}
} // namespace

// Indexed by month number from 1 to 12; entry 0 is only a placeholder, so no subtraction is
// needed.
const String ctTabLuni[13] = {"??",    "Ianuarie", "Februarie", "Martie",     "Aprilie",   "Mai",      "Iunie",
                              "Iulie", "August",   "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};
const String ctTabLuniShort[13] = {"??",  "Ian", "Feb", "Mar", "Apr", "Mai", "Iun",
                                   "Iul", "Aug", "Sep", "Oct", "Noi", "Dec"};
String AppName = " Quelvar ";
TProcTimeContor* Glb_ProcTimeContor = nullptr;
std::function<bool(const String&, String&)> SqlOraToPGConverter;
std::function<void(int, int, TPopupMenu*)> TouchMenuPopup;

namespace {
// Digest characters are the half-byte plus this offset ('A'..'P'); stored digests depend on it.
constexpr int PasswordDigestOffset = 65;

bool GlobalComponentExists(const String& name)
{
    if (!Application)
        return false;
    for (int i = 0; i < Application->ComponentCount(); ++i)
        if (SameText(Application->Components(i)->Name(), name))
            return true;
    return false;
}
} // namespace

// Returns the name itself when no component owned by the application has it, ignoring case;
// otherwise the first free numbered one. With "Raport" and "Raport_1" taken, the result is
// "Raport_2".
String BaptiseComponent(const String& Name)
{
    if (!GlobalComponentExists(Name))
        return Name;
    for (int i = 1;; ++i) {
        const String candidate = Name + "_" + IntToStr(i);
        if (!GlobalComponentExists(candidate))
            return candidate;
    }
}

String SqlOraToPG(const String& OraSql)
{
    if (!SqlOraToPGConverter)
        return OraSql;
    String pg;
    // Conversion is best effort: a false result or an exception leads to the original SQL below,
    // and the exception is only traced.
    try {
        if (SqlOraToPGConverter(OraSql, pg))
            return pg;
    } catch (...) {
        qlvdata::TraceIgnoredError("SqlOraToPG ");
    }
    return OraSql;
}

void DropFolder(const String& DirName)
{
    // Refuses a path with a separator followed by two dots, which could lead the recursive delete
    // out of the intended tree. A folder whose own name begins with two dots is skipped too.
    if (DirName.contains("\\..") || DirName.contains("/.."))
        return;
    ClearFolder(DirName);
    RemoveDir(DirName);
}

// Empties the folder but keeps it; subfolders go through DropFolder, which calls back here before
// removing each one.
void ClearFolder(const String& DirName)
{
    const String dir = IncludeTrailingPathDelimiter(platform::ToNativePath(DirName));
    for (const TFolderEntry& e : FolderEntries(dir)) {
        if (e.Folder)
            DropFolder(dir + e.Name);
        else
            DeleteFile(dir + e.Name);
    }
}

// Takes a bare name without extension, since every dot is removed and slashes become underscores:
// "Fisa 1, a.pdf" gives "Fisa_1_apdf".
String CleanFileName(const String& S)
{
    String r = S;
    r.replace('"', '`');
    r.replace(',', '_');
    r.replace('\'', '`');
    r.remove('.');
    r.replace(' ', '_');
    r.replace('/', '_');
    // one pass: each pair of underscores becomes one
    String out;
    // The scan does not look back at its output, so three underscores in a row leave two, not one.
    for (int i = 0; i < r.size(); ++i) {
        if (r[i] == '_' && i + 1 < r.size() && r[i + 1] == '_') {
            out += '_';
            ++i;
        } else {
            out += r[i];
        }
    }
    return out;
}

// Waits up to aTimeOut seconds for the file to become readable, trying every 20 ms. The first try
// comes before the time check, so zero or a negative value still tests once.
bool CanOpenOutPut(const String& aFile, int aTimeOut)
{
    // A monotonic clock: a wait across midnight must not end at once.
    const uint64_t start = GetTickCount64();
    for (;;) {
        if (FileCanBeRead(aFile))
            return true;
        if (GetTickCount64() - start >= uint64_t(std::max(aTimeOut, 0)) * 1000)
            return false;
        Sleep(20);
    }
}

// Greedy wrapping: words gather in pending while the line measures strictly less than Latime, and
// every line, the last included, ends with a carriage return. Runs of blanks collapse and blank
// input gives an empty string. Counting characters with Latime 8, "ana are mere" becomes "ana are"
// and "mere".
String BreakText(const std::function<int(const String&)>& TextWidth, const String& Sir, int Latime)
{
    if (Trim(Sir).isEmpty())
        return String();
    const QChar CR(13);
    QStringList words;
    for (const QString& w : Sir.split(' '))
        if (!w.isEmpty())
            words.append(w);
    String result;
    auto narrow = [&](const String& s) { return TextWidth(s) < Latime; };
    // The cut: the longest prefix that fits; at least one character so the routine always ends.
    auto cut = [&](const String& cand, String& piece, String& rest) {
        for (int j = Length(cand); j >= 1; --j) {
            piece = Trim(Copy(cand, 1, j));
            rest = Trim(Copy(cand, j + 1, 255));
            if (narrow(piece))
                return;
        }
        piece = Copy(cand, 1, 1);
        rest = Trim(Copy(cand, 2, 255));
    };
    auto splitLastBlank = [&](const String& cand, String& piece, String& rest) -> bool {
        const int b = LastPos(" ", cand);
        if (b == 0)
            return false;
        piece = Trim(Copy(cand, 1, b));
        rest = Trim(Copy(cand, b + 1, 255));
        return true;
    };
    String pending;
    int i = 0;
    while (i < words.size()) {
        String W = words[i];
        auto candidateOf = [&](const String& w) { return pending.isEmpty() ? w : Trim(pending) + " " + w; };
        const int crPos = Pos(String(CR), W);
        if (crPos > 0) {
            // What follows the return is queued as the next word, so several returns inside one
            // word are handled one per pass, and two in a row leave an empty line.
            words.insert(i + 1, Copy(W, crPos + 1));
            W = Copy(W, 1, crPos - 1);
            const String cand = candidateOf(W);
            String piece, rest;
            if (TextWidth(W) > Latime) {
                cut(cand, piece, rest);
                result += piece + CR + rest + CR;
            } else if (narrow(cand)) {
                result += cand + CR;
            } else if (splitLastBlank(cand, piece, rest) && narrow(piece)) {
                result += piece + CR + rest + CR;
            } else {
                cut(cand, piece, rest);
                result += piece + CR + rest + CR;
            }
            pending.clear();
            ++i;
            if (i < words.size() && words[i].isEmpty())
                words.removeAt(i); // nothing followed the carriage return
            continue;
        }
        const String cand = candidateOf(W);
        String piece, rest;
        if (TextWidth(W) > Latime) {
            // The cut works on the pending text plus the word, so the current line is filled
            // first. With Latime 5 and one unit per character, "abcdefg" gives "abcd", and "efg"
            // is queued again as a word.
            cut(cand, piece, rest);
            result += piece + CR;
            pending.clear();
            ++i;
            if (!rest.isEmpty())
                words.insert(i, rest);
        } else if (narrow(cand)) {
            pending = cand;
            ++i;
            if (i >= words.size()) {
                result += pending + CR;
                pending.clear();
            }
        } else {
            // Normally the line breaks before the last word. A lone word exactly Latime wide has
            // no blank to break at and is not narrower than the limit, so it is cut.
            if (!(splitLastBlank(cand, piece, rest) && narrow(piece)))
                cut(cand, piece, rest);
            result += piece + CR;
            pending.clear();
            ++i;
            if (!rest.isEmpty())
                words.insert(i, rest);
        }
    }
    if (!pending.isEmpty())
        result += pending + CR;
    return result;
}

// Returns whether the marker file was there on entry, even when Drop has just deleted it, so a
// dropped marker is reported once.
bool GetFlagOk(const String& NumeFisier, bool Drop)
{
    const String path = ProgramFolder() + NumeFisier;
    const bool exists = FileExists(path);
    MsgHolderTraceK("FLAG:" + NumeFisier + "=", exists ? "True" : "False");
    if (Drop && exists)
        DeleteFile(path);
    return exists;
}

String EncryptPassword(const String& Passwd)
{
    // one character per hex digit of the MD5 digest, high digit first
    const String hex = platform::Md5Hex(Passwd.toUtf8(), true);
    String out;
    for (int i = 1; i <= Length(hex); ++i)
        out += QChar(PasswordDigestOffset + StrToInt("$" + Copy(hex, i, 1)));
    return out;
}

bool EsteAnBisect(uint16_t An) { return (An % 4 == 0 && An % 100 != 0) || An % 400 == 0; }

int LastDayOfMonth(uint16_t M, uint16_t Y)
{
    switch (M) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return EsteAnBisect(Y) ? 29 : 28;
    default: return 0;
    }
}

// Accepts a month outside 1 to 12, carries it into the year and writes both back to the caller. A
// day past the month's end is lowered to its last day. If no valid date results, a message is
// shown and date 0 is returned.
TDateTime CalculeazaData(uint16_t& vAn, uint16_t& vLuna, uint16_t vZi)
{
    // Year 2023, month 14 gives 24290, hence 2024 and month 2; month 0 gives December of the year
    // before. Subtracting 1 before dividing keeps December in its own year.
    const int n = int(vAn) * 12 + int(vLuna);
    vAn = uint16_t((n - 1) / 12);
    vLuna = uint16_t((n - 1) % 12 + 1);
    uint16_t zi = vZi;
    const int last = LastDayOfMonth(vLuna, vAn);
    if (zi > last)
        zi = uint16_t(last);
    TDateTime d;
    if (!TryEncodeDate(vAn, vLuna, zi, d)) {
        MultiLangMsgDlg(Format(CtrlText("mlNuPotGeneraInregistrareCuDataSss", "Nu pot genera inregistrare cu data %s.%s.%s"),
                               {ZString(zi, 2, '0'), ZString(vLuna, 2, '0'), IntToStr(vAn)}),
                        String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        return TDateTime(0);
    }
    return d;
}

// Without objects the whole texts are compared; with them, each position must match in both string
// and object.
bool Equal(const TStrings* L1, const TStrings* L2, bool WithObjects)
{
    if (!WithObjects)
        return L1->Text() == L2->Text();
    if (L1->Count() != L2->Count())
        return false;
    for (int i = 0; i < L1->Count(); ++i)
        if (L1->Strings(i) != L2->Strings(i) || L1->Objects(i) != L2->Objects(i))
            return false;
    return true;
}

// Empty input counts as zero; text that is not a number shows an error and returns an empty
// string, which callers can tell from a formatted value.
String StrValStr(const String& S)
{
    const String t = S.isEmpty() ? String("0") : S;
    double v = 0;
    if (!TryStrToFloat(t, v)) {
        MultiLangMsgDlg(CtrlText("mlValoareEronata", "Valoare eronata  !"), String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return String();
    }
    return FormatFloat("#,##0.00", v);
}

String ClearString(QChar car, const String& S)
{
    String r = S;
    r.remove(car);
    return r;
}

int Min(int x, int y) { return x < y ? x : y; }
int Max(int x, int y) { return x > y ? x : y; }

int HexVal(const String& s) { return StrToInt(s); }

void DoPopUpFromButton(TObject* Sender, TPopupMenu* aMenu)
{
    auto* c = dynamic_cast<TControl*>(Sender);
    if (!c || !aMenu)
        return;
    const TPoint local{c->Left(), c->Top() + c->Height()};
    // Left and Top are relative to the parent, so the parent converts them; a control without one
    // converts a point in its own client area.
    const TPoint screen = c->Parent() ? c->Parent()->ClientToScreen(local) : c->ClientToScreen(TPoint{0, c->Height()});
    if ((TouchScreenMode || Qlv_Testare) && TouchMenuPopup) {
        TouchMenuPopup(screen.X, screen.Y, aMenu);
        return;
    }
    aMenu->Popup(screen.X, screen.Y);
}

String BreakText(TCanvas* Canvas, const String& Sir, int Latime)
{
    if (!Canvas)
        return Sir;
    return BreakText([Canvas](const String& s) { return Canvas->TextWidth(s); }, Sir, Latime);
}
