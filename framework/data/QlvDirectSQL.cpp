#include "framework/data/QlvDirectSQL.h"

#include <vector>

namespace
{

bool IsIdentStart(QChar c) { return c.isLetter() || c == QChar('_'); }
bool IsIdentChar(QChar c) { return c.isLetterOrNumber() || c == QChar('_') || c == QChar('$') || c == QChar('#'); }
bool IsBlank(QChar c) { return c == QChar(' ') || c == QChar('\t') || c == QChar('\r') || c == QChar('\n'); }

// For each character: true when it lies in program text, false inside a string literal, a quoted name or a
// dollar-quoted string (quotes included).
std::vector<bool> CodeMask(const String &s)
{
    const int n = int(s.size());
    std::vector<bool> code(size_t(n), true);
    int i = 0;
    auto mark = [&](int from, int to) {
        for (int k = from; k < to && k < n; ++k)
            code[size_t(k)] = false;
    };
    while (i < n)
    {
        const QChar c = s[i];
        if (c == QChar('-') && i + 1 < n && s[i + 1] == QChar('-'))
        {
            while (i < n && s[i] != QChar('\n') && s[i] != QChar('\r'))
                ++i;
        }
        else if (c == QChar('/') && i + 1 < n && s[i + 1] == QChar('*'))
        {
            const int e = int(s.indexOf(QLatin1String("*/"), i + 2));
            i = e < 0 ? n : e + 2;
        }
        else if (c == QChar('\'') || c == QChar('"'))
        {
            const bool escapes = c == QChar('\'') && i > 0 && (s[i - 1] == QChar('E') || s[i - 1] == QChar('e')) &&
                                 (i < 2 || !IsIdentChar(s[i - 2]));
            int j = i + 1;
            while (j < n)
            {
                if (escapes && s[j] == QChar('\\'))
                    j += 2;
                else if (s[j] == c)
                {
                    if (j + 1 < n && s[j + 1] == c)
                        j += 2;
                    else
                        break;
                }
                else
                    ++j;
            }
            mark(i, j + 1);
            i = j + 1;
        }
        else if (c == QChar('$') && (i == 0 || !IsIdentChar(s[i - 1])))
        {
            // $$ or $tag$
            int j = i + 1;
            if (j < n && IsIdentStart(s[j]))
                while (j < n && (s[j].isLetterOrNumber() || s[j] == QChar('_')))
                    ++j;
            if (j < n && s[j] == QChar('$'))
            {
                const String tag = s.mid(i, j - i + 1);
                const int e = int(s.indexOf(tag, j + 1));
                const int end = e < 0 ? n : e + int(tag.size());
                mark(i, end);
                i = end;
            }
            else
                i = j;
        }
        else
            ++i;
    }
    return code;
}

} // namespace

bool QlvIsStatementBlock(const String &Text)
{
    const int n = int(Text.size());
    int i = 0;
    for (;;)
    {
        while (i < n && IsBlank(Text[i]))
            ++i;
        if (i + 1 < n && Text[i] == QChar('-') && Text[i + 1] == QChar('-'))
        {
            while (i < n && Text[i] != QChar('\n'))
                ++i;
        }
        else if (i + 1 < n && Text[i] == QChar('/') && Text[i + 1] == QChar('*'))
        {
            const int e = int(Text.indexOf(QLatin1String("*/"), i + 2));
            i = e < 0 ? n : e + 2;
        }
        else
            break;
    }
    int j = i;
    while (j < n && IsIdentChar(Text[j]))
        ++j;
    const String word = UpperCase(Text.mid(i, j - i));
    return word == "BEGIN" || word == "DECLARE";
}

String QlvBlockToFunctionNames(const String &Text)
{
    const std::vector<bool> code = CodeMask(Text);
    String r = Text;
    const int n = int(r.size());
    for (int i = 0; i < n; ++i)
        if (code[size_t(i)])
        {
            const QChar c = r[i];
            if (c >= QChar('a') && c <= QChar('z'))
                r[i] = QChar(c.unicode() - 'a' + 'A');
        }
    // A package call is PKG_ + the area name directly followed by a point.
    for (int i = 0; i + 4 <= n; ++i)
    {
        if (!code[size_t(i)] || r.mid(i, 4) != QLatin1String("PKG_"))
            continue;
        int j = i + 4;
        while (j < n && code[size_t(j)] && IsIdentChar(r[j]))
            ++j;
        if (j < n && code[size_t(j)] && r[j] == QChar('.'))
            r[j] = QChar('_');
        i = j;
    }
    return r;
}

String QlvWrapDoBlock(const String &Block)
{
    String tag = "$$";
    for (int k = 0; Block.contains(tag); ++k)
        tag = k == 0 ? String("$QLV$") : "$QLV" + IntToStr(k) + "$";
    return " DO LANGUAGE plpgsql " + tag + " " + QChar(13) + Block + QChar(13) + " " + tag + "; ";
}

bool QlvRemoveAutonomousTransaction(String &Text)
{
    const String word = "AUTONOMOUS_TRANSACTION";
    String up = UpperCase(Text); // same length as Text: only a-z change
    auto del = [&](int index0, int count) {
        if (count <= 0)
            return;
        Text.remove(index0, count);
        up.remove(index0, count);
    };

    const int p = int(up.indexOf(word));
    if (p < 0)
        return false;
    del(p, int(word.size()));
    const int semi = int(up.indexOf(QChar(';'), p));
    if (semi >= 0)
        del(p, semi - p + 1);

    int at = p; // where the word stood
    const int pragma = int(up.indexOf(QLatin1String("PRAGMA")));
    if (pragma >= 0 && pragma < at)
    {
        del(pragma, at - pragma);
        at = pragma;
        // A DECLARE that declared nothing but the pragma goes too.
        int k = at - 1;
        while (k >= 0 && !IsBlank(up[k]))
            --k;
        while (k >= 0 && IsBlank(up[k]))
            --k;
        if (k >= 6 && up.mid(k - 6, 7) == QLatin1String("DECLARE"))
            del(k - 6, at - (k - 6));
    }

    const int commit = int(up.indexOf(QLatin1String("COMMIT")));
    if (commit >= 0)
    {
        del(commit, 6);
        const int s2 = int(up.indexOf(QChar(';'), commit));
        if (s2 >= 0)
            del(commit, s2 - commit + 1);
    }
    return true;
}

TQlvDirectStatement QlvPrepareDirectSQL(const String &Command, const String &Admin, bool SkipTranslation, bool Postgres)
{
    TQlvDirectStatement st;
    st.Text = ReplaceText(Command, "<owner>", Admin);
    if (Postgres)
    {
        if (!SkipTranslation)
        {
            st.Text = ReplaceText(st.Text, "<PERFORM>", " PERFORM ");
            st.Text = ReplaceText(st.Text, "<NULL>", "Null,");
            if (QlvIsStatementBlock(st.Text))
                st.Text = QlvWrapDoBlock(QlvBlockToFunctionNames(st.Text));
        }
        st.OwnTransaction = QlvRemoveAutonomousTransaction(st.Text);
    }
    else if (!SkipTranslation)
    {
        st.Text = ReplaceText(st.Text, "<PERFORM>", "");
        st.Text = ReplaceText(st.Text, "<NULL>", "");
    }
    return st;
}
