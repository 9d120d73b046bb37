#include "framework/text/MlText.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Variant.h"

namespace
{
// Not the platform's sLineBreak: the start-up modules are built before other units' globals may be.
const char16_t kLineBreak[] = u"\r\n";

// Lines of a text: CR LF, lone CR and lone LF all end a line; a final break starts no further line.
std::vector<String> SplitLines(const String& text)
{
    std::vector<String> lines;
    const int n = Length(text);
    int start = 1;
    int i = 1;
    while (i <= n)
    {
        const QChar c = text.at(i - 1);
        if (c == u'\r' || c == u'\n')
        {
            lines.push_back(Copy(text, start, i - start));
            if (c == u'\r' && i < n && text.at(i) == u'\n')
                ++i;
            start = ++i;
        }
        else
            ++i;
    }
    if (start <= n)
        lines.push_back(Copy(text, start));
    return lines;
}

[[noreturn]] void ListIndexError(int index)
{
    throw EStringListError(Format("List index out of bounds (%d)", {index}));
}

String JoinLines(const std::vector<String>& lines)
{
    String result;
    for (const String& l : lines)
    {
        result += l;
        result += QStringView(kLineBreak);
    }
    return result;
}
} // namespace

void _GetPosLenCelula(const String& text, int index, int& pos, int& len)
{
    pos = -1;
    len = 0;
    int quotes = 0;
    for (int i = 1; i <= Length(text); ++i)
    {
        if (text.at(i - 1) != u'\'')
            continue;
        ++quotes;
        if (quotes % 2 == 1)
            pos = i + 1;
        else if (quotes == 2 * (index + 1))
        {
            len = i - pos;
            return;
        }
    }
}

int _GetRowCount(const String& text)
{
    return int(SplitLines(Trim(text)).size());
}

int _GetColCount(const String& text)
{
    int quotes = 0;
    for (const QChar c : text)
    {
        if (c == u'\r' || c == u'\n')
            break;
        if (c == u'\'')
            ++quotes;
    }
    return quotes / 2;
}

String _GetLinie(const String& text, int index)
{
    const std::vector<String> lines = SplitLines(text);
    if (index < 0 || index >= int(lines.size()))
        ListIndexError(index);
    return lines[size_t(index)];
}

String _SetLinie(const String& text, const String& value, int index)
{
    std::vector<String> lines = SplitLines(text);
    if (index < 0 || index >= int(lines.size()))
        ListIndexError(index);
    lines[size_t(index)] = value;
    return JoinLines(lines);
}

String _GetCelula(const String& text, int x, int y)
{
    const String line = _GetLinie(text, x);
    int pos = 0, len = 0;
    _GetPosLenCelula(line, y, pos, len);
    return len > 0 ? Copy(line, pos, len) : String();
}

String _SetCelula(const String& text, const String& value, int x, int y)
{
    String line = _GetLinie(text, x);
    int pos = 0, len = 0;
    _GetPosLenCelula(line, y, pos, len);
    // A cell the line does not have is not written: there is no pair of quotes to put the value between.
    if (y < 0 || line.count(u'\'') < 2 * (y + 1))
        return text;
    Delete(line, pos, len);
    Insert(value, line, pos);
    return _SetLinie(text, line, x);
}

// ---------------------------------------------------------------------------------------------------------

namespace
{
struct TPlace
{
    int Start = 0;      // 0-based index of '%'
    int End = 0;        // one past the type letter
    int Index = -1;     // explicit argument index, -1 when sequential
    int Stars = 0;      // '*' widths and precisions, each taking an argument first
    bool Percent = false;
};

bool IsFormatType(QChar c)
{
    switch (c.toLower().unicode())
    {
    case 'd': case 'u': case 'e': case 'f': case 'g': case 'n': case 'm': case 'p': case 's': case 'x':
        return true;
    default:
        return false;
    }
}

// Widths and indexes beyond this are no place but text: a translated template must not ask for a
// gigabyte of padding.
constexpr int kMaxNumber = 1000;

// Reads a place at text[i] == '%'; false when what follows is no valid specifier.
bool ReadPlace(const String& t, int i, TPlace& p)
{
    const int n = int(t.size());
    p = TPlace();
    p.Start = i;
    int j = i + 1;
    bool tooLarge = false;
    if (j < n && t.at(j) == u'%')
    {
        p.Percent = true;
        p.End = j + 1;
        return true;
    }
    auto digits = [&](int& value) {
        int k = j;
        value = 0;
        while (k < n && t.at(k).unicode() >= '0' && t.at(k).unicode() <= '9')
        {
            value = value * 10 + (t.at(k++).unicode() - '0');
            if (value > kMaxNumber)
                value = kMaxNumber + 1; // stays out of range, never overflows
        }
        const bool any = k > j;
        j = k;
        if (value > kMaxNumber)
            tooLarge = true;
        return any;
    };
    // [index:]
    {
        const int save = j;
        int v = 0;
        if (digits(v) && j < n && t.at(j) == u':')
        {
            p.Index = v;
            ++j;
        }
        else if (j < n && t.at(j) == u'*' && j + 1 < n && t.at(j + 1) == u':')
            return false; // an index taken from the arguments: never used by templates
        else
            j = save;
    }
    if (j < n && t.at(j) == u'-')
        ++j;
    int v = 0;
    if (j < n && t.at(j) == u'*')
    {
        ++p.Stars;
        ++j;
    }
    else
        digits(v);
    if (j < n && t.at(j) == u'.')
    {
        ++j;
        if (j < n && t.at(j) == u'*')
        {
            ++p.Stars;
            ++j;
        }
        else
            digits(v);
    }
    if (j >= n || !IsFormatType(t.at(j)) || tooLarge)
        return false;
    p.End = j + 1;
    return true;
}

String FormatPlace(const String& place, const TVarRec* a, int count)
{
    switch (count)
    {
    case 1: return Format(place, {a[0]});
    case 2: return Format(place, {a[0], a[1]});
    default: return Format(place, {a[0], a[1], a[2]});
    }
}

String MlFormatCore(const String& t, const std::vector<TVarRec>& args)
{
    const int n = int(t.size());
    const int argc = int(args.size());
    String result;
    int next = 0;     // next sequential argument
    int used = 0;     // one past the highest argument taken
    int i = 0;
    while (i < n)
    {
        const QChar c = t.at(i);
        TPlace p;
        if (c != u'%' || !ReadPlace(t, i, p))
        {
            result += c; // a lone '%' stays as it is
            ++i;
            continue;
        }
        i = p.End;
        if (p.Percent)
        {
            result += u'%';
            continue;
        }
        if (p.Index >= 0)
            next = p.Index;
        const int take = 1 + p.Stars;
        if (next + take > argc)
        {
            result += u'?';
            next += take;
            continue;
        }
        // The place without its index, so the one or few arguments it takes can be passed alone.
        String place = Copy(t, p.Start + 1, p.End - p.Start); // the scanner's places are 0-based
        const int colon = Pos(":", place);
        if (p.Index >= 0 && colon > 1)
            place = u'%' + Copy(place, colon + 1);
        try
        {
            result += FormatPlace(place, &args[size_t(next)], take);
        }
        catch (const Exception&)
        {
            result += VarToStr(args[size_t(next + take - 1)].Value());
        }
        next += take;
        used = std::max(used, next);
    }
    if (used < argc)
    {
        QStringList extra;
        for (int k = used; k < argc; ++k)
            extra << VarToStr(args[size_t(k)].Value());
        result += (result.isEmpty() ? String() : String(u' ')) + u'(' + extra.join(u"; ") + u')';
    }
    return result;
}
} // namespace

String MlFormat(const String& Template, std::initializer_list<TVarRec> Args)
{
    return MlFormatCore(Template, std::vector<TVarRec>(Args));
}

String MlFormat(const String& Template, const std::vector<String>& Args)
{
    std::vector<TVarRec> args;
    args.reserve(Args.size());
    for (const String& a : Args)
        args.emplace_back(a);
    return MlFormatCore(Template, args);
}

// ---------------------------------------------------------------------------------------------------------

TmlText::TmlText(TComponent* AOwner) : TComponent(AOwner) {}

void TmlText::SetText(const String& Value)
{
    FText = Value;
    if (Length(FText) > 1 && EndsStr(QStringLiteral("\r\n"), FText)) // not sLineBreak: runs during start-up
        Delete(FText, Length(FText) - 1, 2);
}

void TmlText::SetLinie(int index, const String& Value)
{
    FText = _SetLinie(FText, Value, index);
}

void TmlText::SetCelula(int x, int y, const String& Value)
{
    FText = _SetCelula(FText, Value, x, y);
}

String TmlText::GetLinie(int index) const
{
    return _GetLinie(FText, index);
}

String TmlText::GetCelula(int x, int y) const
{
    return _GetCelula(FText, x, y);
}

int TmlText::GetRowCount() const
{
    return _GetRowCount(FText);
}

int TmlText::GetColCount() const
{
    return _GetColCount(FText);
}

void TmlText::DefineProperties(std::vector<TPropInfo>& list) const
{
    TComponent::DefineProperties(list);
    list.push_back({"Text", [](const TComponent* c) { return Variant(static_cast<const TmlText*>(c)->Text()); },
                    [](TComponent* c, const Variant& v) { static_cast<TmlText*>(c)->SetText(VarToStr(v)); }});
}
