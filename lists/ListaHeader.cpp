// Header and footer texts: the paint-line parser and the run parser of their macros.

#include "lists/ListaHeader.h"
#include "lists/ListaColumns.h"
#include "lists/ListaWnd.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

namespace
{
const TColor White = 0xFFFFFF;

void DefaultFont(TFont &F)
{
    F.SetName("Arial");
    F.SetSize(8);
    F.SetStyle(TFontStyles());
    F.SetColor(0);
}

// Each letter adds one style and unknown letters are skipped, so "bu" gives bold and underline,
// and an empty text clears the styles.
TFontStyles StyleFromLetters(const String &S)
{
    TFontStyles st;
    for (QChar c : S)
        if (c == 'b')
            st.Include(fsBold);
        else if (c == 'i')
            st.Include(fsItalic);
        else if (c == 'u')
            st.Include(fsUnderline);
        else if (c == 's')
            st.Include(fsStrikeOut);
    return st;
}

// Line RowNr (1-based) of a multi-line value; the whole value for 0.
String RowOf(const String &V, int RowNr)
{
    if (RowNr < 1)
        return V;
    TStringList l;
    l.SetText(V);
    // A row beyond the last line gives an empty text, so a layout may ask for more rows than the
    // value has.
    return RowNr <= l.Count() ? l.Strings(RowNr - 1) : String();
}

// "<" opening a nested tag: inner brackets become square ones so the outer tag ends at its own ">".
bool HasNested(const String &S, int From)
{
    // In "<im=<x>>", searched from position 2, the next "<" is at 5 and the next ">" at 7, so the
    // tag counts as nested. An opening bracket with no closing one after it counts too.
    const int close = PosEx(">", S, From);
    const int open = PosEx("<", S, From);
    return open > 0 && (close == 0 || open < close);
}

void Neutralise(String &S, int From)
{
    // Brackets at the outermost depth stay, deeper ones change: "<im=<x>>" becomes "<im=[x]>". The
    // depth is back at 0 after a complete tag, so later tags in the same text are left alone.
    int depth = 0;
    for (int i = From; i <= Length(S); ++i)
        if (S[i - 1] == '<')
        {
            if (depth > 0)
                S[i - 1] = '[';
            ++depth;
        }
        else if (S[i - 1] == '>')
        {
            if (depth > 1)
                S[i - 1] = ']';
            --depth;
        }
}

const char *const Luni[12] = {"Ianuarie", "Februarie", "Martie",     "Aprilie",   "Mai",       "Iunie",
                              "Iulie",    "August",    "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};

// A number following a one-letter prefix ("&b30_..."), up to the stop character; 0 when not a number.
int PrefixNumber(const String &T, QChar Stop)
{
    // The search starts behind the two prefix characters: in "&b30_nu" the stop is at 5, so two
    // characters from position 3 give 30.
    const int p = PosEx(String(Stop), T, 3);
    if (p == 0)
        return 0;
    return StrToIntDef(Copy(T, 3, p - 3), 0);
}
} // namespace

// ---- items ----

TPaintItem::TPaintItem(TPaintLine *ALine) : Line(ALine)
{
    DefaultFont(Font);
}

// Works out the text to paint from Data, which stays unchanged, so the item can be evaluated again
// for another row or page. Plain texts, list parameters and fields come out empty unless ba is 1;
// the built-in codes are handled before that test and give a value for any ba.
void TPaintItem::CalcText(TQlvLista *List)
{
    const TPaintLines *owner = Line ? Line->Lines : nullptr;
    const int ba = owner ? owner->ba : 1;
    switch (Kind)
    {
    case pikText:
        Text = ba == 1 ? Data : String();
        break;
    case pikParam:
    {
        // Above 1 a slash is added, so 3 becomes "3/".
        auto withBand = [ba](int v) { return IntToStr(v) + (ba > 1 ? "/" : ""); };
        if (Data == "pa")
            Text = withBand(owner ? owner->pa : 0);
        else if (Data == "ba")
            Text = withBand(ba);
        else if (Data == "tp")
            Text = IntToStr(owner ? owner->tp : 0);
        else if (Data == "tb")
            Text = IntToStr(owner ? owner->tb : 0);
        else if (Data == "cp")
            Text = IntToStr(owner ? owner->cp : 0);
        else if (Data == "tc")
            Text = IntToStr(owner ? owner->tc : 0);
        else if (Data == "da")
            Text = DateToStr(Date());
        else if (Data == "or")
            Text = TimeToStr(Now());
        else if (Data == "lv")
            Text = List ? IntToStr(List->FVer) : String();
        else if (Data == "ln")
            Text = List ? List->FDisplayName : String();
        else if (ba != 1 || !List)
            Text.clear();
        else
            Text = RowOf(List->HasParam(Data) ? List->ParamValue(Data).AsString() : String(), RowNr);
        break;
    }
    case pikField:
    {
        Text.clear();
        if (ba != 1 || !List || !List->FGrid)
            break;
        // The display name is tried first, then the field name, so a layout may use either.
        TQlvListColumn *c = List->FGrid->ColumnByDisplayName(Data);
        if (!c)
            c = List->FGrid->ColumnByFieldName(Data);
        TDataSet *ds = List->FGrid->DataSet() ? List->FGrid->DataSet() : static_cast<TDataSet *>(List->FDataSet);
        TField *f = c && ds ? ds->FindField(c->FieldName()) : nullptr;
        // "|" in a field stands for a line break: for "A|B|C", row 2 gives "B", and row 0 gives
        // the three lines together.
        if (f)
            Text = RowOf(StringReplace(f->DisplayText(), "|", "\r\n", {rfReplaceAll}), RowNr);
        break;
    }
    case pikImage:
        Text = "[IMG]";
        break;
    case pikQR:
        Text = "[QR]";
        break;
    }
}

void TPaintItem::Dump(TStrings &Target) const
{
    // Indexed by Kind, so the order must follow the enumeration of the item kinds.
    static const char *const kinds[] = {": pikText", ": pikParam", ": pikField", ": pikImage", ": pikQR"};
    String fs;
    if (Font.Style().Contains(fsBold))
        fs += "b";
    if (Font.Style().Contains(fsItalic))
        fs += "i";
    if (Font.Style().Contains(fsUnderline))
        fs += "u";
    String s = "  \"" + Data + "\"" + kinds[Kind] + " h=" + ColorToString(Color) + " fn=" + Font.Name() +
               " fc=" + ColorToString(Font.Color()) + " fs=" + fs;
    s += Line ? " Line<>nil" : " Line=nil";
    if (Line)
        s += Line->Lines ? " Lines<>nil" : " Lines=nil";
    Target.Add(s);
}

// ---- lines ----

TPaintLine::TPaintLine(TPaintLines *Owner) : Lines(Owner)
{
    // A new line takes over the justification reached so far, since the setting lasts until
    // another alignment command changes it.
    if (Owner)
        IsJustify = Owner->CurIsJustify;
}

TPaintLine::~TPaintLine()
{
    Clear();
}

void TPaintLine::Clear()
{
    for (auto &l : Items)
        l.clear();
}

void TPaintLine::Dump(TStrings &Target) const
{
    Target.Add("LineStart " + IntToStr(Pos.X) + "." + IntToStr(Pos.Y));
    // Indexed by alignment, like Items: left, right, center.
    static const char *const heads[] = {"Left:", "Right:", "Center:"};
    for (int a = 0; a < 3; ++a)
    {
        Target.Add(heads[a]);
        for (const auto &i : Items[size_t(a)])
            i->Dump(Target);
    }
    Target.Add("LineEnd ");
}

// Takes one piece, plain text or a single tag, from the front of In and returns what is left, so
// the caller repeats it until the rest is empty or a break is requested. Font, colour, alignment
// and position are kept in List and so carry over to the following pieces and lines.
String TPaintLine::ParseString(const String &In, TPaintLines &List)
{
    if (In.isEmpty())
        return String();
    String S = In;
    if (HasNested(S, 2) && PosEx("<", S, 2) > 0)
        Neutralise(S, 1);
    auto item = std::make_unique<TPaintItem>(this);
    // The item copies the formatting in force now; later commands change List and do not touch it.
    item->Color = List.CurColor;
    item->Font.Assign(List.CurFont);
    Pos = List.CurPos;
    String rest;
    auto addText = [&](const String &Data)
    {
        item->Data = item->Text = Data;
        item->Kind = pikText;
        // The tab is used up by the next text item and then reset. Moving the item into the list
        // leaves the local pointer empty, so it must not be used after this call.
        item->tab = List.curtab;
        List.curtab = 0;
        Items[size_t(List.CurAlignment)].push_back(std::move(item));
    };
    if (!S.startsWith('<'))
    {
        // Text runs up to the next "<": "Total <&_nu>" gives "Total " and leaves "<&_nu>". A "<"
        // at the very end cannot open a tag and is kept as text. The "::" is needed because the
        // member Pos hides the function.
        const int p = ::Pos("<", S);
        if (p == 0 || p == Length(S))
            addText(S);
        else
        {
            addText(Copy(S, 1, p - 1));
            rest = Copy(S, p);
        }
        return rest;
    }
    if (S.size() < 3)
    {
        addText(S);
        return rest;
    }
    const int close = ::Pos(">", S);
    // The brackets are cut off: "<al=c>" gives "al=c". Without a ">", the tag takes the whole
    // remaining text and nothing is left over.
    String T = close == 0 ? Copy(S, 2) : Copy(S, 2, close - 2);
    rest = close == 0 ? String() : Copy(S, close + 1);
    const bool prefixed = T.size() > 2 && T[0] == '&' && (T[1].toLower() == 'b' || T[1].toLower() == 'r');
    // An underscore marks a standard code, directly as in "&_nu" or behind a number as in
    // "&r2_nu". It has to be tested before the field branch, because both forms start with "&".
    if (T.startsWith("&_") || (prefixed && PrefixNumber(T, '_') > 0))
    {
        ParseStandard(T, *item, List);
        item->Text = item->Data;
        Items[size_t(List.CurAlignment)].push_back(std::move(item));
    }
    else if (T.startsWith('&'))
    {
        T = T.toLower();
        // "&b30#den" sets a break width of 30 and "&r2#den" asks for row 2, both for the field
        // "den". Without a number and "#", as in "&banca", the b is part of the name and the whole
        // name is kept.
        const int n = prefixed ? PrefixNumber(T, '#') : 0;
        if (n >= 1)
        {
            if (T[1] == 'b')
            {
                item->BreakWord = true;
                item->BreakMM = n;
            }
            else
                item->RowNr = n;
            item->Data = Copy(T, ::Pos("#", T) + 1);
        }
        else
            item->Data = Copy(T, 2);
        item->Kind = pikField;
        item->Text = item->Data;
        Items[size_t(List.CurAlignment)].push_back(std::move(item));
    }
    else if (ParseCommand(T, item, List))
        BreakRequested = true;
    return rest;
}

void TPaintLine::ParseStandard(const String &T, TPaintItem &Item, TPaintLines &List)
{
    String code;
    if (T.size() > 2 && (T[1].toLower() == 'b' || T[1].toLower() == 'r') && T[1] != '_')
    {
        const int n = PrefixNumber(T, '_');
        if (T[1].toLower() == 'b')
        {
            Item.BreakWord = true;
            Item.BreakMM = n;
        }
        else
            Item.RowNr = n;
        code = Copy(T, ::Pos("_", T) + 1);
    }
    else
        code = Copy(T, 3);
    String v;
    // A code with a known value becomes plain text at once. Any other is kept as a parameter, and
    // CalcText looks it up when the item is evaluated.
    if (List.StandardValue(code, v))
    {
        Item.Data = v;
        Item.Kind = pikText;
    }
    else
    {
        Item.Data = code;
        Item.Kind = pikParam;
    }
}

// Applies one command to the shared state in List and returns true if the following text must
// start a new line. This is the case for "pa" and "pt", since a line has a single position.
bool TPaintLine::ParseCommand(const String &C, std::unique_ptr<TPaintItem> &Item, TPaintLines &List)
{
    // Skips the two-letter code and the separator after it, so "mf=12" gives "12".
    const String arg = Copy(C, 4);
    auto xy = [&arg](int &x, int &y)
    {
        // "10,25" gives x 10 and y 25; "10" alone gives y 0, and parts that are no number give 0.
        const int c = ::Pos(",", arg);
        x = StrToIntDef(c == 0 ? arg : Copy(arg, 1, c - 1), 0);
        y = c == 0 ? 0 : StrToIntDef(Copy(arg, c + 1), 0);
    };
    bool brk = false;
    if (C.startsWith("al"))
    {
        // C[3] is zero-based and is the same character that arg starts with. A command without an
        // argument means left; "j" is left alignment with the justify flag, and an unknown letter
        // changes nothing.
        const QChar a = C.size() < 4 ? QChar('s') : C[3];
        if (a == 'c' || a == 'd' || a == 's' || a == 'j')
        {
            List.CurAlignment = a == 'c' ? taCenter : a == 'd' ? taRightJustify : taLeftJustify;
            List.CurIsJustify = a == 'j';
        }
    }
    else if (C.startsWith("nf"))
        List.CurFont.SetName(arg);
    else if (C.startsWith("mf"))
        List.CurFont.SetSize(StrToIntDef(arg, 8));
    else if (C.startsWith("sf"))
        List.CurFont.SetStyle(StyleFromLetters(arg));
    else if (C.startsWith("cf"))
        List.CurFont.SetColor(ColorByName(arg));
    else if (C.startsWith("ch"))
        List.CurColor = ColorByName(arg);
    else if (C.startsWith("pa"))
    {
        List.CurPos = TPoint(0, 0);
        brk = true;
    }
    else if (C.startsWith("im") || C.startsWith("qr"))
    {
        Item->Kind = C.startsWith("im") ? pikImage : pikQR;
        Item->Data = Item->Text = arg;
        // Images belong to the whole text, not to an alignment list of the line. The caller's
        // pointer is empty after this move.
        List.Images.push_back(std::move(Item));
    }
    else if (C.startsWith("pt"))
    {
        int x = 0, y = 0;
        xy(x, y);
        List.CurPos = TPoint(x, y);
        List.HasFixedPos = true;
        brk = true;
    }
    else if (C.startsWith("00"))
    {
        int x = 0, y = 0;
        xy(x, y);
        // The offsets add up over the whole text: "00" adds to them while "dx" and "dy" subtract.
        // Clear sets them back to 0.
        List.xoff += x;
        List.yoff += y;
    }
    else if (C.startsWith("dx"))
        List.xoff -= StrToIntDef(arg, 0);
    else if (C.startsWith("dy"))
        List.yoff -= StrToIntDef(arg, 0);
    else if (C.startsWith("ta"))
        List.curtab = StrToIntDef(arg, 0);
    // Done after every command, so the line carries the justification set by its last one.
    IsJustify = List.CurIsJustify;
    return brk;
}

// ---- one text ----

TPaintLines::TPaintLines()
{
    DefaultFont(CurFont);
}

TPaintLines::~TPaintLines()
{
    Clear();
}

void TPaintLines::SetDefaultFormat()
{
    CurColor = White;
    DefaultFont(CurFont);
    CurAlignment = taLeftJustify;
    CurPos = TPoint(0, 0);
}

void TPaintLines::Clear()
{
    // Reset before the early return, so a text that gave no lines drops its offsets too.
    HasFixedPos = false;
    xoff = yoff = 0;
    if (Lines.empty())
        return;
    Lines.clear();
    Images.clear();
}

void TPaintLines::Dump(TStrings &Target) const
{
    if (Lines.empty())
        return;
    for (const auto &l : Lines)
        l->Dump(Target);
    Target.Add("Images");
    for (const auto &i : Images)
        i->Dump(Target);
}

// Looks up a two-letter code in the session data and the list. False means the code is not in the
// table, and Value is then left unchanged.
bool TPaintLines::StandardValue(const String &Code, String &Value) const
{
    const TQlvLista *l = SourceLista;
    TQlvSQLConnection *c = l ? l->Conn() : Qlv32_MainSQLConnection;
    static const TVariabileSesiune none;
    // Without a connection an empty session record is used, so the codes are still recognised and
    // give blank values.
    const TVariabileSesiune &v = c ? c->VS : none;
    // The codes and the values below are matched by position. A new code needs its value at the
    // same index, and the size 43 changed in both arrays and in the loop.
    static const char *const codes[43] = {"nu", "cf", "nr", "ad", "op", "jd", "ct", "bn", "lu", "an", "dl",
                                          "lc", "am", "em", "cs", "c2", "b2", "d2", "c3", "b3", "d3", "c4",
                                          "b4", "d4", "sd", "sc", "sr", "sl", "sa", "sj", "sb", "sk", "t1",
                                          "t2", "fx", "bd", "bs", "un", "up", "uc", "st", "sm", "ss"};
    int k = -1;
    for (int i = 0; i < 43; ++i)
        if (Code == codes[i])
            k = i;
    if (k < 0)
        return false;
    const int luna = l ? l->LunaCreare : 0;
    // Reads a text member of the list, or gives an empty text when there is no list.
    auto L = [l](String TQlvLista::*m) { return l ? l->*m : String(); };
    const String values[43] = {v.SysNumeFirma,
                               v.SysCodFiscal,
                               v.SysNrRegCom,
                               v.SysAdresa,
                               v.g_sUser,
                               v.SysJudet,
                               v.SysContBanca,
                               v.SysBanca,
                               IntToStr(luna),
                               IntToStr(l ? l->AnCreare : 0),
                               luna >= 1 && luna <= 12 ? String(Luni[luna - 1]) : String("??"),
                               v.SysOras,
                               v.SysAdmin,
                               v.SysAdresaEmail,
                               v.SysCapitalSocial,
                               v.SysContBanca2,
                               v.SysBanca2,
                               v.SysDenBanca2,
                               v.SysContBanca3,
                               v.SysBanca3,
                               v.SysDenBanca3,
                               v.SysContBanca4,
                               v.SysBanca4,
                               v.SysDenBanca4,
                               L(&TQlvLista::DenSubunit),
                               L(&TQlvLista::CIFSubunit),
                               L(&TQlvLista::RegComSubunit),
                               L(&TQlvLista::LocalitSubunit),
                               L(&TQlvLista::AdresaSubunit),
                               L(&TQlvLista::JudetSubunit),
                               L(&TQlvLista::BancaSubSimb),
                               L(&TQlvLista::ContSubunit),
                               v.SysTelefon1,
                               v.SysTelefon2,
                               v.SysFax,
                               v.SysDenBanca,
                               L(&TQlvLista::BancaSubDen),
                               L(&TQlvLista::l_UserNume),
                               L(&TQlvLista::l_UserPrenume),
                               L(&TQlvLista::l_UserCNP),
                               L(&TQlvLista::TelefonSubunit),
                               L(&TQlvLista::EmailSubunit),
                               L(&TQlvLista::CapitalSocialSubunit)};
    Value = values[k];
    return true;
}

void TPaintLines::PreparseStrings(TStringList &Text) const
{
    // A parameter may include itself, directly or through others: the expansions are bounded and what is
    // still an include after the bound is dropped.
    int expansions = 0;
    for (;;)
    {
        // Each pass searches from the top again, so includes brought in by an expansion are
        // expanded as well.
        int i = 0;
        while (i < Text.Count() && !Text.Strings(i).startsWith("#include"))
            ++i;
        if (i == Text.Count())
            return;
        const String name = UpperCase(Trim(Copy(Text.Strings(i), 9)));
        Text.Delete(i);
        // The line has already been deleted, so an include over the bound, without a list or with
        // an unknown name simply disappears.
        if (++expansions > MaxIncludes || !SourceLista)
            continue;
        const int p = SourceLista->ParmNames->IndexOf(name);
        if (p < 0)
            continue;
        const QStringList parts = SourceLista->ParmValues->Strings(p).split('\r');
        int at = i;
        // A value ending in a carriage return gives an empty last piece, which is not inserted;
        // empty pieces inside the value are kept as blank lines. "A", "B" and a final return
        // insert two lines.
        for (int k = 0; k < parts.size(); ++k)
            if (k + 1 < parts.size() || !parts[k].isEmpty())
                Text.Insert(at++, parts[k]);
    }
}

void TPaintLines::ParseStrings(THFIndex Index, const TStrings &Source)
{
    TStringList text;
    // For these three kinds the source lines are joined into one, since the result has to be a
    // single line of text. An empty source still gives no lines at all.
    if (Index == hfListFName || Index == hfListSubject || Index == hfListSMS)
    {
        String all;
        for (int i = 0; i < Source.Count(); ++i)
            all += Source.Strings(i);
        all = Trim(StringReplace(all, "\r\n", "", {rfReplaceAll}));
        if (Source.Count() > 0)
            text.Add(all);
    }
    else
        text.Assign(Source);
    // Leftovers of an earlier text are removed and the format is set to its defaults before the
    // first line. Later lines go on with the font, colour and alignment of the line before; just
    // the position restarts for each.
    Clear();
    SetDefaultFormat();
    if (text.Count() == 0)
        return;
    PreparseStrings(text);
    for (int i = 0; i < text.Count(); ++i)
    {
        auto line = std::make_unique<TPaintLine>(this);
        CurPos = TPoint(0, 0);
        String rest = text.Strings(i);
        for (;;)
        {
            // An empty source line, or a breaking command with nothing behind it, gets a line
            // holding one space, so that the line has an item to paint.
            if (rest.isEmpty())
            {
                line->ParseString(" ", *this);
                Lines.push_back(std::move(line));
                line = std::make_unique<TPaintLine>(this);
            }
            // A breaking command ends the current line early. What is left of the source goes on
            // in a new line, which takes the position the command has just set.
            while (!rest.isEmpty() && !line->BreakRequested)
                rest = line->ParseString(rest, *this);
            if (!line->BreakRequested)
                break;
            Lines.push_back(std::move(line));
            line = std::make_unique<TPaintLine>(this);
        }
        Lines.push_back(std::move(line));
    }
}

// ---- the run parser ----

namespace Macros
{
// ParseString below works with the index: 0 to 5 change the format of a run, 6 to 11 concern
// position, and 12 is the image. A new code must keep these ranges.
const char *const Commands[14] = {"al", "nf", "mf", "sf", "cf", "ch", "pa", "pt", "00", "dx", "dy", "ta", "im", "qr"};
// ConstantValue relies on positions 14 to 32 of this table, so entries must not be moved across
// those limits.
const char *const Constants[46] = {"nu", "cf", "nr", "ad", "op", "jd", "ct", "bn", "lu", "an", "dl", "lc",
                                   "em", "cs", "sd", "sc", "sr", "sl", "sa", "sj", "sb", "sk", "t1", "t2",
                                   "fx", "bd", "bs", "un", "up", "uc", "st", "sm", "ss", "c2", "b2", "d2",
                                   "c3", "b3", "d3", "c4", "b4", "d4", "am", "da", "or", "pa"};
const char *const Vars[10] = {"da", "or", "pa", "ba", "tp", "tb", "cp", "tc", "lv", "ln"};

void TPaintInfo::Assign(const TPaintInfo &Info)
{
    LineNo = Info.LineNo;
    Alignment = Info.Alignment;
    Color = Info.Color;
    Font.Assign(Info.Font);
}

void InitPaintInfo(TPaintInfo &Info)
{
    Info.LineNo = 0;
    Info.Alignment = 0;
    Info.Color = White;
    DefaultFont(Info.Font);
}

void ClearRuns(TStringList &Res)
{
    // the runs own their formats
    Res.SetOwnsObjects(true);
    Res.Clear();
}

namespace
{
// Known separates a code with an empty value from one that is not recognised: the first is
// replaced by nothing, the second becomes a parameter in ParseString.
String ConstantValue(TQlvLista &Lista, const String &Code, bool &Known)
{
    TQlvSQLConnection *c = Lista.Conn();
    static const TVariabileSesiune none;
    const TVariabileSesiune &v = c ? c->VS : none;
    Known = true;
    const std::pair<const char *, String> values[] = {{"nu", v.SysNumeFirma},
                                                      {"cf", v.SysCodFiscal},
                                                      {"nr", v.SysNrRegCom},
                                                      {"ad", v.SysAdresa},
                                                      {"op", v.g_sUser},
                                                      {"jd", v.SysJudet},
                                                      {"ct", v.SysContBanca},
                                                      {"bn", v.SysBanca},
                                                      {"lu", "??"},
                                                      {"an", "????"},
                                                      {"dl", "??"},
                                                      {"lc", v.SysOras},
                                                      {"em", v.SysAdresaEmail},
                                                      {"cs", v.SysCapitalSocial},
                                                      {"c2", v.SysContBanca2},
                                                      {"b2", v.SysBanca2},
                                                      {"d2", v.SysDenBanca2},
                                                      {"c3", v.SysContBanca3},
                                                      {"b3", v.SysBanca3},
                                                      {"d3", v.SysDenBanca3},
                                                      {"c4", v.SysContBanca4},
                                                      {"b4", v.SysBanca4},
                                                      {"d4", v.SysDenBanca4},
                                                      {"am", v.SysAdmin}};
    for (const auto &[k, val] : values)
        if (Code == k)
            return val;
    for (int i = 14; i < 33; ++i) // the subunit and user codes: known, but they insert nothing here
        if (Code == Constants[i])
            return String();
    Known = false;
    return String();
}
} // namespace

// Splits one line into runs of equal format. The macros are cut out of a working copy, constants
// are replaced by their values, and the other "&" macros are listed in Params with their place.
// Info holds the current format and is passed on from line to line. The result is 1 when the last
// recognised command was a positional one, otherwise 0.
uint8_t ParseString(TQlvLista &Lista, const String &Text, TStrings &Res, TStrings &Params, TStrings &Images,
                    std::unique_ptr<TPaintInfo> &Info)
{
    String s = LeftStr(Text, 1024);
    uint8_t result = 0;
    // 1-based: the run is s[runStart, upTo)
    int runStart = 1, scan = 1;
    auto addToResult = [&](int upTo)
    {
        const String run = Copy(s, runStart, upTo - runStart);
        // The low 16 bits of the last parameter hold its run number. If that is the run being
        // closed, the run is kept even when empty, because the parameter will be shown in it.
        const bool paramHere =
            Params.Count() > 0 && (intptr_t(Params.Objects(Params.Count() - 1)) & 0xFFFF) == intptr_t(Res.Count());
        // An empty run between two commands is dropped and Info stays in place, so "<sf=b><mf=12>"
        // gives one format with both changes. For an empty text the run is kept, so a blank line
        // still has one.
        if (run.isEmpty() && !s.isEmpty() && !paramHere)
        {
            runStart = upTo;
            return;
        }
        // The result list takes ownership of the format. The next run starts from a copy, so later
        // commands cannot change runs that are already stored.
        Res.AddObject(run, Info.release());
        Info = std::make_unique<TPaintInfo>();
        Info->Assign(*static_cast<TPaintInfo *>(Res.Objects(Res.Count() - 1)));
        runStart = upTo;
    };
    for (;;)
    {
        const int lt = PosEx("<", s, scan);
        if (lt == 0)
            break;
        if (Copy(s, lt + 1, 1) == "<")
        {
            // Of two opening brackets the first is deleted; with three or more the loop comes back
            // until a single one is left.
            Delete(s, lt, 1);
            scan = lt;
            // the remaining "<" opens a macro like any other
            if (Copy(s, lt + 1, 1) == "<")
                continue;
        }
        if (HasNested(s, lt + 1))
            Neutralise(s, lt);
        const int gt = PosEx(">", s, lt);
        // Without a closing bracket the rest of the line is ordinary text and goes into the last
        // run.
        if (gt == 0)
            break;
        const String macro = Copy(s, lt + 1, gt - lt - 1);
        String repl;
        if (!macro.startsWith('&'))
        {
            const String code = LeftStr(macro, 2);
            const String arg = Copy(macro, 4);
            int k = -1;
            for (int i = 0; i < 14; ++i)
                if (code == Commands[i])
                    k = i;
            if (k >= 0 && k < 6)
            {
                // The text before the command is closed with the old format first. In "Total
                // <sf=b>10" the run "Total " stays plain and "10" becomes bold.
                addToResult(lt);
                switch (k)
                {
                case 0:
                    // Here "s" gives 0, "d" gives 2 and anything else, also an empty argument,
                    // gives 1.
                    Info->Alignment = arg.startsWith('s') ? 0 : arg.startsWith('d') ? 2 : 1;
                    break;
                case 1:
                    Info->Font.SetName(arg);
                    break;
                case 2:
                    Info->Font.SetSize(StrToInt(arg));
                    break;
                case 3:
                    Info->Font.SetStyle(StyleFromLetters(arg));
                    break;
                case 4:
                    Info->Font.SetColor(ColorByName(arg));
                    break;
                case 5:
                    Info->Color = ColorByName(arg);
                    break;
                }
            }
            // The image is stored with its line number in the object slot, so that number is no
            // pointer and must not be freed as one.
            if (k == 12)
                Images.AddObject(arg, reinterpret_cast<TObject *>(intptr_t(Info->LineNo)));
            if (k >= 0)
                result = (k >= 6 && k <= 11) ? 1 : 0;
        }
        else
        {
            bool known = false;
            if (macro.startsWith("&_"))
                repl = ConstantValue(Lista, Copy(macro, 3, 2), known);
            // The object slot packs two numbers: the run index in the low 16 bits and, above them,
            // the 1-based place within the run. For "Pag <&_pa>" as the first run this is place 5
            // and run 0, so 5 * 65536 = 327680.
            if (!known)
                Params.AddObject(Copy(macro, 2), reinterpret_cast<TObject *>(intptr_t(Res.Count()) |
                                                                           (intptr_t(lt - runStart + 1) << 16)));
        }
        Delete(s, lt, gt - lt + 1);
        Insert(repl, s, lt);
        // The scan goes on behind the inserted value, so a "<" in a company name or address is not
        // read as a macro.
        scan = lt + Length(repl);
    }
    addToResult(Length(s) + 1);
    return result;
}

// Parses one header or footer area again from its text. The runs, parameters and images are
// emptied first, because ParseString only appends and counts on the run numbers starting at 0.
void ParseList(TQlvLista &Lista, THFIndex AreaCode)
{
    TStringList *text = Lista.GetHeaderFooter(AreaCode);
    TStringList &res = *Lista.HFInfo[AreaCode];
    TStrings &params = *Lista.HFParms[AreaCode];
    TStrings &images = *Lista.HFImages[AreaCode];
    params.Clear();
    images.Clear();
    ClearRuns(res);
    // One format serves the whole area, so a font or colour set in one line holds for the next.
    auto info = std::make_unique<TPaintInfo>();
    InitPaintInfo(*info);
    for (int i = 0; i < text->Count(); ++i)
    {
        // The stored text is shortened as well, so it stays equal to what ParseString works on.
        if (text->Strings(i).size() > 1024)
            text->Put(i, LeftStr(text->Strings(i), 1024));
        const uint8_t r = ParseString(Lista, text->Strings(i), res, params, images, info);
        // The line's result goes into the upper 16 bits of its object slot; it is a number and not
        // an object to free.
        text->SetObjects(i, reinterpret_cast<TObject *>(intptr_t(r) << 16));
        // After the call, info is the copy made for the next run, so the new number applies to the
        // coming line and not to the stored runs.
        ++info->LineNo;
    }
}
} // namespace Macros
