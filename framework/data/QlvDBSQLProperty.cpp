/*
 * Turns SQL texts written with placeholders into texts the server can run. The property classes
 * hold the text as a string list and build the final form on request, each level adding its own
 * replacements to those of its base, while two free functions do the same for plain strings. The
 * stored lines are not altered by this.
 */
#include "framework/data/QlvDBSQLProperty.h"

#include "framework/data/QlvDBCtrl32Global.h"

namespace
{
const TReplaceFlags cstAll = {rfReplaceAll, rfIgnoreCase};
}

String ReplaceFilterPlaceholders(const String &Text, bool FilteringEnabled, const String &SimpleFilter)
{
    // With filtering on and the filter "COD = 5", "<where_filter>" becomes " WHERE COD = 5",
    // "<and_filter>" becomes " AND COD = 5" and "<pk_code>" the bare condition. With filtering off
    // or an empty filter, all three vanish from the text.
    const bool on = FilteringEnabled && !SimpleFilter.isEmpty();
    String s = StringReplace(Text, "<where_filter>", on ? " WHERE " + SimpleFilter : String(), cstAll);
    s = StringReplace(s, "<and_filter>", on ? " AND " + SimpleFilter : String(), cstAll);
    return StringReplace(s, "<pk_code>", on ? SimpleFilter : String(), cstAll);
}

String GetSqlWithOwner(const String &Text, bool FilteringEnabled, const String &SimpleFilter)
{
    String s = StringReplace(Text, "<owner>.", String(), cstAll);
    s = StringReplace(s, "<admin>", "QLVADMIN", cstAll);
    return ReplaceFilterPlaceholders(s, FilteringEnabled, SimpleFilter);
}

TQlvDBSQLProperty::TQlvDBSQLProperty() = default;

void TQlvDBSQLProperty::SetSimpleFilter(const String &Value)
{
    if (Value != FSimpleFilter)
        FSimpleFilter = Value;
}

void TQlvDBSQLProperty::SetFilteringEnabled(bool Value)
{
    if (Value != FFilteringEnabled)
        FFilteringEnabled = Value;
}

String TQlvDBSQLProperty::JoinedText() const
{
    String s;
    for (int i = 0; i < Count(); ++i)
    {
        if (i > 0)
            s += sLineBreak;
        s += Get(i);
    }
    return s;
}

String TQlvDBSQLProperty::GetSQLWithOwner()
{
    String s = JoinedText();
    // trimmed of blanks and line breaks only
    int a = 1, b = Length(s); // the first and last characters kept
    auto blank = [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; };
    while (a <= b && blank(CharAt(s, a)))
        ++a;
    // Stopping at a keeps a text of blanks only from running past its start: the length passed to
    // Copy is then 0.
    while (b >= a && blank(CharAt(s, b)))
        --b;
    s = Copy(s, a, b - a + 1);
    // A whole statement is not a name: without any qualified name there is nothing to prefix.
    if (Pos(".", s) == 0)
        return s;
    return PrepareOwnerPrefix(FDBOwnerPrefix, s);
}

String TQlvDBSQLProperty::FromClauseWithOwner()
{
    return String();
}

void TQlvDBSQLProperty::RefreshSQL() {}

void TQlvDBSQLProperty::Changed()
{
    TStringList::Changed();
    // RefreshSQL is virtual, so an edit of the lines is what sets FIsSQL in the marked class.
    RefreshSQL();
}

String TQlvDBMarkedSQLProperty::GetSQLWithOwner()
{
    String s = StringReplace(JoinedText(), "<owner>", FDBOwnerPrefix, cstAll);
    return StringReplace(s, "<admin>", "QLVADMIN", cstAll);
}

void TQlvDBMarkedSQLProperty::RefreshSQL()
{
    FIsSQL = true;
}

TQlvDBPatternSQLProperty::TQlvDBPatternSQLProperty()
{
    FPatterns = new TStringList();
    FSimpleFilter.clear();
    SetFilteringEnabled(false);
}

TQlvDBPatternSQLProperty::~TQlvDBPatternSQLProperty()
{
    delete FPatterns;
}

String TQlvDBPatternSQLProperty::GetSQLWithOwner()
{
    // The filter goes in after the owner markers are replaced, so a marker inside the filter
    // itself stays as it is.
    return ReplaceFilterPlaceholders(TQlvDBMarkedSQLProperty::GetSQLWithOwner(), FFilteringEnabled, FSimpleFilter);
}
