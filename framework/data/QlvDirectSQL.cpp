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
            const int e = PosEx("*/", s, i + 3);
            i = e == 0 ? n : e + 1;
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
                const String tag = Copy(s, i + 1, j - i + 1);
                const int e = PosEx(tag, s, j + 2);
                const int end = e == 0 ? n : e - 1 + Length(tag);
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
            const int e = PosEx("*/", Text, i + 3);
            i = e == 0 ? n : e + 1;
        }
        else
            break;
    }
    int j = i;
    while (j < n && IsIdentChar(Text[j]))
        ++j;
    const String word = UpperCase(Copy(Text, i + 1, j - i));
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
        if (!code[size_t(i)] || Copy(r, i + 1, 4) != QLatin1String("PKG_"))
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
    auto del = [&](int index, int count) {
        Delete(Text, index, count);
        Delete(up, index, count);
    };

    const int p = Pos(word, up);
    if (p == 0)
        return false;
    del(p, Length(word));
    const int semi = PosEx(";", up, p);
    if (semi > 0)
        del(p, semi - p + 1);

    int at = p; // where the word stood
    const int pragma = Pos("PRAGMA", up);
    if (pragma > 0 && pragma < at)
    {
        del(pragma, at - pragma);
        at = pragma;
        // A DECLARE that declared nothing but the pragma goes too.
        int k = at - 1;
        while (k >= 1 && !IsBlank(up[k - 1]))
            --k;
        while (k >= 1 && IsBlank(up[k - 1]))
            --k;
        if (k >= 7 && Copy(up, k - 6, 7) == QLatin1String("DECLARE"))
            del(k - 6, at - (k - 6));
    }

    const int commit = Pos("COMMIT", up);
    if (commit > 0)
    {
        del(commit, 6);
        const int s2 = PosEx(";", up, commit);
        if (s2 > 0)
            del(commit, s2 - commit + 1);
    }
    return true;
}

namespace
{
bool IsWordAt(const String &up, const std::vector<bool> &code, int at, const char *word)
{
    const int len = int(qstrlen(word));
    if (at < 0 || at + len > int(up.size()) || Copy(up, at + 1, len) != QLatin1String(word) || !code[size_t(at)])
        return false;
    const bool before = at > 0 && IsIdentChar(up[at - 1]);
    const bool after = at + len < int(up.size()) && IsIdentChar(up[at + len]);
    return !before && !after;
}
} // namespace

bool QlvRemoveFinalCommit(String &Text)
{
    const std::vector<bool> code = CodeMask(Text);
    const String up = UpperCase(Text);
    int i = int(up.size()) - 1;
    auto back = [&] {
        while (i >= 0 && IsBlank(up[i]))
            --i;
    };
    back();
    if (i >= 0 && up[i] == QChar(';') && code[size_t(i)])
    {
        --i;
        back();
    }
    if (!IsWordAt(up, code, i - 2, "END"))
        return false;
    i -= 3;
    back();
    if (i < 0 || up[i] != QChar(';') || !code[size_t(i)])
        return false;
    const int semi = i;
    --i;
    back();
    if (IsWordAt(up, code, i - 3, "WORK"))
    {
        i -= 4;
        back();
    }
    if (!IsWordAt(up, code, i - 5, "COMMIT"))
        return false;
    Text.remove(i - 5, semi - (i - 5) + 1);
    return true;
}

bool QlvIsBareCommit(const String &Text)
{
    String t = Text.trimmed();
    if (t.endsWith(QChar(';')))
        t = LeftStr(t, Length(t) - 1).trimmed();
    t = UpperCase(t).simplified();
    return t == QLatin1String("COMMIT") || t == QLatin1String("COMMIT WORK");
}

TQlvDirectStatement QlvPrepareDirectSQL(const String &Command, const String &Admin, bool SkipTranslation, bool Postgres)
{
    TQlvDirectStatement st;
    st.Text = ReplaceText(Command, "<owner>", Admin);
    const bool autonomous = UpperCase(st.Text).contains(QLatin1String("AUTONOMOUS_TRANSACTION"));
    bool commits = false;
    if (Postgres)
    {
        if (!SkipTranslation)
        {
            st.Text = ReplaceText(st.Text, "<PERFORM>", " PERFORM ");
            st.Text = ReplaceText(st.Text, "<NULL>", "Null,");
            if (QlvIsStatementBlock(st.Text))
            {
                // A block's own COMMIT fails inside the transaction it must run in; the rule commits instead.
                if (!autonomous)
                    commits = QlvRemoveFinalCommit(st.Text);
                st.Text = QlvWrapDoBlock(QlvBlockToFunctionNames(st.Text));
            }
        }
        st.Autonomous = QlvRemoveAutonomousTransaction(st.Text);
        st.OwnTransaction = st.Autonomous || commits;
        st.InTransactionText = st.Text;
    }
    else
    {
        if (!SkipTranslation)
        {
            st.Text = ReplaceText(st.Text, "<PERFORM>", "");
            st.Text = ReplaceText(st.Text, "<NULL>", "");
        }
        // The server runs autonomous blocks itself; a block that commits would take the caller's work with it.
        st.Autonomous = autonomous;
        st.InTransactionText = st.Text;
        if (!autonomous && QlvIsStatementBlock(st.Text))
            QlvRemoveFinalCommit(st.InTransactionText);
    }
    st.BareCommit = QlvIsBareCommit(st.Text);
    return st;
}

bool QlvIsSecretName(const String &Name)
{
    const String n = UpperCase(Name);
    return n.contains("PASS") || n.contains("PAROLA") || n.contains("PWD") || n.contains("SECRET") ||
           n.contains("TOKEN");
}

String QlvMaskSecrets(const String &Sql)
{
    const std::vector<bool> code = CodeMask(Sql);
    const int n = int(Sql.size());
    String r;
    r.reserve(n);
    // The last word of program text before the current position, and whether only blanks and = or := follow it.
    String lastWord;
    bool wordPending = false;
    bool identifiedBy = false;
    int i = 0;
    while (i < n)
    {
        const QChar c = Sql[i];
        if (!code[size_t(i)] && c == QChar('\''))
        {
            int j = i;
            while (j < n && !code[size_t(j)])
                ++j;
            const bool secret = wordPending && QlvIsSecretName(lastWord);
            r += secret ? String("'***'") : Copy(Sql, i + 1, j - i);
            wordPending = false;
            i = j;
            continue;
        }
        if (!code[size_t(i)])
        {
            // quoted names, dollar strings, comments
            int j = i;
            while (j < n && !code[size_t(j)])
                ++j;
            r += Copy(Sql, i + 1, j - i);
            wordPending = false;
            i = j;
            continue;
        }
        if (IsIdentStart(c))
        {
            int j = i;
            while (j < n && code[size_t(j)] && IsIdentChar(Sql[j]))
                ++j;
            const String word = Copy(Sql, i + 1, j - i);
            if (identifiedBy)
            {
                r += "***";
                identifiedBy = false;
                wordPending = false;
            }
            else if (UpperCase(word) == "E" && j < n && Sql[j] == QChar('\''))
                r += word; // the escape mark of the literal that follows
            else
            {
                r += word;
                identifiedBy = UpperCase(word) == "BY" && UpperCase(lastWord) == "IDENTIFIED";
                lastWord = word;
                wordPending = true;
            }
            i = j;
            continue;
        }
        if (!(IsBlank(c) || c == QChar('=') || c == QChar(':')))
            wordPending = false;
        r += c;
        ++i;
    }
    return r;
}
