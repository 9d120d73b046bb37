/*
 * Turns SQL with :name parameters into the server's numbered form in one left-to-right scan. The
 * text before i is already in the output; each step either copies a stretch that must not change,
 * replaces one parameter, or copies one character. Anything left open, such as a quote without its
 * end, is copied to the end of the text. SqlParamNames runs the same scan, so its names match the
 * numbers in the sql. QuoteIdent stands apart and keeps no state.
 */
#include "platform/db/SqlText.h"

namespace platform
{

namespace
{
// A digit may open a name, so :1 is a parameter named "1".
bool IsNameStart(QChar c) { return c.isLetter() || c == u'_' || c.isDigit(); }
bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }
} // namespace

// For "a = :id or b = :ID and c = :x" the result is "a = $1 or b = $1 and c = $2" with the names
// id and x.
PreparedText PrepareSqlText(const String& text)
{
    PreparedText out;
    String sql;
    sql.reserve(text.size() + 16);
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto copyUntil = [&](qsizetype end) {
        sql += QStringView(text).mid(i, end - i);
        i = end;
    };
    while (i < n)
    {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"')
        {
            // quoted text or name; a doubled quote stays inside, E'...' escapes with a backslash
            const bool escapes = c == u'\'' && i > 0 && (text[i - 1] == u'E' || text[i - 1] == u'e') &&
                                 (i < 2 || !IsNameChar(text[i - 2]));
            qsizetype j = i + 1;
            while (j < n)
            {
                // In a plain literal the backslash is ordinary, so 'C:\' ends at its second quote;
                // in E'it\'s' it takes the next quote with it.
                if (escapes && text[j] == u'\\')
                {
                    j += 2;
                    continue;
                }
                if (text[j] == c)
                {
                    if (j + 1 < n && text[j + 1] == c)
                    {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // j can be n, or n + 1 after a skipped pair at the very end, hence the limit.
            copyUntil(std::min(j + 1, n));
            continue;
        }
        if (c == u'-' && i + 1 < n && text[i + 1] == u'-')
        {
            qsizetype j = text.indexOf(u'\n', i);
            copyUntil(j < 0 ? n : j);
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*')
        {
            qsizetype j = text.indexOf(QStringLiteral("*/"), i + 2);
            copyUntil(j < 0 ? n : j + 2);
            continue;
        }
        if (c == u'$' && (i == 0 || !IsNameChar(text[i - 1])))
        {
            // $tag$ ... $tag$
            qsizetype j = i + 1;
            while (j < n && (text[j].isLetterOrNumber() || text[j] == u'_'))
                ++j;
            // A tag cannot begin with a digit, so a $1 already in the text is no opening tag.
            if (j < n && text[j] == u'$' && !(j > i + 1 && text[i + 1].isDigit()))
            {
                const String tag = text.mid(i, j - i + 1);
                // The whole tag is searched for, so $q$ inside a $f$ body does not end it.
                const qsizetype end = text.indexOf(tag, j + 1);
                copyUntil(end < 0 ? n : end + tag.size());
                continue;
            }
        }
        if (c == u':')
        {
            if (i + 1 < n && text[i + 1] == u':')
            {
                // Both colons go at once; otherwise the second one in x::int would start a
                // parameter.
                copyUntil(i + 2);   // a cast
                continue;
            }
            const bool afterName = i > 0 && (IsNameChar(text[i - 1]) && !text[i - 1].isSpace());
            // A digit after a name or number is no parameter, which keeps the slice a[1:2] intact.
            if (i + 1 < n && IsNameStart(text[i + 1]) && !(afterName && text[i + 1].isDigit()))
            {
                qsizetype j = i + 1;
                while (j < n && IsNameChar(text[j]) && text[j] != u'$')
                    ++j;
                const String name = text.mid(i + 1, j - i - 1);
                int index = -1;
                // Names match without regard to case, and the spelling met first is the one kept.
                for (size_t k = 0; k < out.names.size(); ++k)
                    if (out.names[k].compare(name, Qt::CaseInsensitive) == 0)
                    {
                        index = int(k);
                        break;
                    }
                if (index < 0)
                {
                    out.names.push_back(name);
                    index = int(out.names.size()) - 1;
                }
                sql += u'$';
                sql += String::number(index + 1);
                i = j;
                continue;
            }
        }
        sql += c;
        ++i;
    }
    out.sql = sql.toUtf8();
    return out;
}

std::vector<String> SqlParamNames(const String& text) { return PrepareSqlText(text).names; }

// Quotes one identifier: a"b becomes "a""b". A dot inside would become part of the name, so schema
// and name must be quoted separately.
String QuoteIdent(const String& ident)
{
    String s = ident;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

} // namespace platform
