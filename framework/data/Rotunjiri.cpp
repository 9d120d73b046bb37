/*
 * Rounds amounts with a small allowance for binary error, evaluates arithmetic typed as text, and
 * turns a column's filter text into an SQL condition. SCExpresie reduces brackets from the inside
 * through TCalc, putting each result back into the text. ConditieSQLFromFilter cuts the filter
 * into terms, has TermCondition choose a builder by DataType and joins the conditions left to
 * right; text after "@" goes through IsSafeRawCondition instead. Filter parsing and
 * CheckFilterKeyPress both depend on the global Quelvar_Cond_Delimiter and on the separators in
 * FormatSettings, so these must not change between typing and parsing.
 */
#include "framework/data/Rotunjiri.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/V_SQL.h"
#include "framework/text/TexteCtrl32.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

#include <cmath>
#include <cstring>

// Separates the two ends of a range in a filter term, as in 10/20; where it is read, an empty
// value falls back to "/".
String Quelvar_Cond_Delimiter = QStringLiteral("/");
String sLastFind;

namespace
{
// Slack for values that binary storage leaves a hair below a boundary. It is applied away from
// zero before rounding or cutting, so it must stay far smaller than the last decimal that is kept.
constexpr double cstNudge = 1e-10;

double Pow10(int n)
{
    return std::pow(10.0, n);
}
} // namespace

// Rounds a half away from zero by working on the absolute value: for -2.5, Y is 2.5, its whole
// part 2 goes up to 3, and the sign makes it -3. It adds no nudge itself.
double Rumburak(double X)
{
    const double s = X < 0 ? -1.0 : 1.0;
    const double Y = s * X;
    const double ip = std::trunc(Y);
    return (ip + ((Y - ip) >= 0.5 ? 1.0 : 0.0)) * s;
}

// 2.49999999995 becomes 2.50000000005 with the nudge and gives 3, where Rumburak alone would give
// 2.
double Rotunjit(double X)
{
    return Rumburak(X < 0 ? X - cstNudge : X + cstNudge);
}

// Only the fraction is scaled, which spares the digits that multiplying a large amount could lose.
// For 2.345 and 2 decimals, Y is 2.3450000001, the fraction times 100 is 34.50000001, Rumburak
// makes it 35 and the result is 2.35.
double QlvRound(double X, int Zecimale)
{
    // Without this exit the nudge itself could round up to a digit: with 10 decimals, 1e-11 would
    // come back as 1e-10.
    if (std::fabs(X) < cstNudge)
        return 0;
    const double Y = X < 0 ? X - cstNudge : X + cstNudge;
    const double ip = std::trunc(Y);
    const double p = Pow10(Zecimale);
    return ip + Rumburak((Y - ip) * p) / p;
}

// Cuts toward zero after the nudge, so 2.99999999999 gives 3 and not 2. The value must fit in
// int64_t, as C++ leaves an out-of-range cast undefined.
int64_t Trunck(double X)
{
    return static_cast<int64_t>(std::trunc(X > 0 ? X + cstNudge : X - cstNudge));
}

// Rounds a positive value up to the next step of the last decimal kept: 1.151 with 2 decimals
// gives P = 115.1, Trunck(116.1) is 116 and the result is 1.16.
double QlvRoundSupl(double X, int Zecimale)
{
    if (std::fabs(X) < cstNudge)
        return 0;
    const double p = Pow10(Zecimale);
    const double P = X * p;
    // X * 10^N of a value that already has N decimals is rarely exact in binary (1.15 * 100 is
    // 114.99999999999999): within the nudge it counts as whole, or 1.15 would round up to 1.16.
    const double nearest = std::round(P);
    // The allowance has a fixed part and one that grows with P, because the spacing between
    // doubles widens with their size. X is returned as it came, so no division alters it.
    if (std::fabs(P - nearest) <= cstNudge * 10 + std::fabs(P) * 1e-15)
        return X;
    return static_cast<double>(Trunck(P + 1)) / p;
}

// Calculate and SCExpresie put results back into the text through this, so a fraction keeps at
// most ten decimals between steps: 1/3*3 becomes 0.3333333333*3 and gives 0.9999999999.
String SCGetStr(double R)
{
    if (R == std::trunc(R) && std::fabs(R) < 1e18)
        return FormatFloat(QStringLiteral("0"), R);
    return FormatFloat(QStringLiteral("0.##########"), R);
}

// ---------------------------------------------------------------------------------------------
// Expression evaluator

namespace
{
// Err belongs to the caller and is only raised here, never reset. Once it is true, Sum and
// Calculate stop and return 0, so Err has to be tested and not the value.
struct TCalc
{
    QChar Dec;
    bool &Err;

    // Signs are left out because Sum and Calculate accept them only where a number may start.
    bool IsNumChar(QChar c) const { return c.isDigit() || c == Dec; }
    static bool IsOp(QChar c) { return c == u'*' || c == u'/' || c == u'+' || c == u'-'; }

    // A missing operand, as in "*3", or a lone sign raises Err instead of counting as 0.
    double Number(const String &s)
    {
        double v = 0;
        if (s.isEmpty() || s == QStringLiteral("-") || s == QStringLiteral("+") || !TryStrToFloat(s, v))
        {
            Err = true;
            return 0;
        }
        return v;
    }

    // A text of signed numbers joined by "+" and "-".
    double Sum(String s)
    {
        // One signed number is cut off the front per pass: 5-2 adds 5, leaves -2, adds that and
        // returns 3 once the text is used up. An empty text is 0.
        double total = 0;
        while (!Err)
        {
            if (s.isEmpty())
                return total;
            // A trailing sign is dropped, so 5+ counts as 5.
            if (IsOp(CharAt(s, Length(s))))
                Delete(s, Length(s), 1);
            // Doubled signs arise when Calculate puts a negative product back: 5-2*-3 becomes
            // 5--6, and once 5 is taken the rest, --6, turns into 6 and the total is 11.
            if (StartsStr(QStringLiteral("--"), s) || StartsStr(QStringLiteral("++"), s))
                Delete(s, 1, 2);
            else if (StartsStr(QStringLiteral("-+"), s) || StartsStr(QStringLiteral("+-"), s))
                s = QStringLiteral("-") + Copy(s, 3, Length(s));
            int i = 1;
            if (i <= Length(s) && (CharAt(s, i) == u'-' || CharAt(s, i) == u'+'))
                ++i;
            while (i <= Length(s) && IsNumChar(CharAt(s, i)))
                ++i;
            total += Number(Copy(s, 1, i - 1));
            s = Copy(s, i, Length(s));
            // The rest must begin with a sign; a letter, as in 12a, raises Err here.
            if (!s.isEmpty() && CharAt(s, 1) != u'+' && CharAt(s, 1) != u'-')
                Err = true;
        }
        return 0;
    }

    // Resolves the leftmost * or / and puts its result back as text, until only signs are left for
    // Sum: 2+3*4 becomes 2+12 and then 14.
    double Calculate(String s)
    {
        // Each pass resolves one operator; a text with 10000 or more of them ends in Err.
        for (int guard = 0; !Err && guard < 10000; ++guard)
        {
            int p = 0;
            for (int i = 1; i <= Length(s); ++i)
                if (CharAt(s, i) == u'*' || CharAt(s, i) == u'/')
                {
                    p = i;
                    break;
                }
            if (p == 0)
                return Sum(s);
            // Refuses an operator at the end, one right after another operator, as in 2+*3, and
            // one followed by * or /. A sign after it is allowed, as in 2*-3.
            if (p == Length(s) || (p > 1 && IsOp(CharAt(s, p - 1))) || CharAt(s, p + 1) == u'*' ||
                CharAt(s, p + 1) == u'/')
            {
                Err = true;
                return 0;
            }
            // The left operand is taken without its sign: in -2*3 the minus stays in front of the
            // 6, and in 5-2*3 it remains the subtraction. The right operand below does take its
            // own sign along.
            int a = p;
            while (a > 1 && IsNumChar(CharAt(s, a - 1)))
                --a;
            int b = p + 1;
            if (b <= Length(s) && (CharAt(s, b) == u'+' || CharAt(s, b) == u'-'))
                ++b;
            while (b <= Length(s) && IsNumChar(CharAt(s, b)))
                ++b;
            const double left = Number(Copy(s, a, p - a));
            const double right = Number(Copy(s, p + 1, b - p - 1));
            if (Err)
                return 0;
            double v = 0;
            if (CharAt(s, p) == u'*')
                v = left * right;
            else if (right == 0)
            {
                // Division by zero is reported through Err, so no infinity gets into the text.
                Err = true;
                return 0;
            }
            else
                v = left / right;
            s = Copy(s, 1, a - 1) + SCGetStr(v) + Copy(s, b, Length(s));
        }
        Err = true;
        return 0;
    }
};
} // namespace

// Replaces bracketed parts by their value and then evaluates what is left: 2*(3+4) becomes 2*7 and
// gives 14. Err must come in false, since it is not reset here and a true value makes the result
// 0. AreOperand tells whether the text holds * or /; a plain sum leaves it false.
double SCExpresie(String S, bool &Err, bool &AreOperand)
{
    AreOperand = false;
    const TFormatSettings &fs = FormatSettings();
    S.remove(u' ');
    // With equal separators this removal would take out the decimal mark as well. With "." for
    // thousands and "," for decimals, 1.000,5 becomes 1000,5.
    if (fs.ThousandSeparator != fs.DecimalSeparator && !fs.ThousandSeparator.isNull())
        S.remove(fs.ThousandSeparator);
    if (S.isEmpty())
        return 0;
    AreOperand = S.contains(u'*') || S.contains(u'/');
    TCalc calc{fs.DecimalSeparator, Err};
    for (;;)
    {
        // The first closing bracket and the nearest opening one before it enclose a part without
        // further brackets, so Calculate gets plain arithmetic.
        const int close = Pos(QStringLiteral(")"), S);
        if (close == 0)
        {
            if (Pos(QStringLiteral("("), S) > 0)
                Err = true;
            break;
        }
        int open = close - 1;
        while (open >= 1 && CharAt(S, open) != u'(')
            --open;
        if (open < 1)
        {
            Err = true;
            break;
        }
        const double v = calc.Calculate(Copy(S, open + 1, close - open - 1));
        if (Err)
            break;
        S = Copy(S, 1, open - 1) + SCGetStr(v) + Copy(S, close + 1, Length(S));
    }
    double r = 0;
    if (!Err)
        r = calc.Calculate(S);
    return Err ? 0 : r;
}

// ---------------------------------------------------------------------------------------------
// Raw "@" conditions

namespace
{
bool IsIdentStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
// Digits, $ and # may continue a name but not begin one.
bool IsIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// These words may stand before an opening bracket, as in IN (1, 2). It is not the full list of
// accepted words: others pass as column names when no bracket follows.
const QStringList &AllowedKeywords()
{
    static const QStringList k = {QStringLiteral("AND"),  QStringLiteral("OR"),      QStringLiteral("NOT"),
                                  QStringLiteral("LIKE"), QStringLiteral("IN"),      QStringLiteral("IS"),
                                  QStringLiteral("NULL"), QStringLiteral("BETWEEN"), QStringLiteral("ESCAPE"),
                                  QStringLiteral("TRUE"), QStringLiteral("FALSE")};
    return k;
}

// Words that would turn a condition into something else: statements, sub-queries, set operations and the
// session's identity or settings.
const QStringList &ForbiddenWords()
{
    // Entries must be in upper case, because the words are converted to upper case before the
    // comparison.
    static const QStringList k = {QStringLiteral("SELECT"),       QStringLiteral("FROM"),
                                  QStringLiteral("WHERE"),        QStringLiteral("UNION"),
                                  QStringLiteral("INTERSECT"),    QStringLiteral("EXCEPT"),
                                  QStringLiteral("MINUS"),        QStringLiteral("INSERT"),
                                  QStringLiteral("UPDATE"),       QStringLiteral("DELETE"),
                                  QStringLiteral("MERGE"),        QStringLiteral("DROP"),
                                  QStringLiteral("CREATE"),       QStringLiteral("ALTER"),
                                  QStringLiteral("TRUNCATE"),     QStringLiteral("GRANT"),
                                  QStringLiteral("REVOKE"),       QStringLiteral("EXEC"),
                                  QStringLiteral("EXECUTE"),      QStringLiteral("CALL"),
                                  QStringLiteral("PERFORM"),      QStringLiteral("DO"),
                                  QStringLiteral("BEGIN"),        QStringLiteral("END"),
                                  QStringLiteral("DECLARE"),      QStringLiteral("INTO"),
                                  QStringLiteral("WITH"),         QStringLiteral("VALUES"),
                                  QStringLiteral("TABLE"),        QStringLiteral("EXISTS"),
                                  QStringLiteral("ANY"),          QStringLiteral("ALL"),
                                  QStringLiteral("SOME"),         QStringLiteral("SET"),
                                  QStringLiteral("COPY"),         QStringLiteral("LOCK"),
                                  QStringLiteral("USER"),         QStringLiteral("CURRENT_USER"),
                                  QStringLiteral("SESSION_USER"), QStringLiteral("CURRENT_SCHEMA"),
                                  QStringLiteral("CURRENT_ROLE"), QStringLiteral("SYSTEM_USER"),
                                  QStringLiteral("ORDER"),        QStringLiteral("GROUP"),
                                  QStringLiteral("HAVING"),       QStringLiteral("LIMIT"),
                                  QStringLiteral("OFFSET"),       QStringLiteral("FETCH"),
                                  QStringLiteral("FOR"),          QStringLiteral("RETURNING")};
    return k;
}
} // namespace

// Reads the text once, token by token, and stops at the first thing outside a plain condition:
// text literals, numbers, names, round brackets and the operators of the switch below. Error may
// be null and is written only on refusal.
bool IsSafeRawCondition(const String &Text, String *Error)
{
    auto fail = [&](const String &why)
    {
        if (Error)
            *Error = why;
        return false;
    };
    int depth = 0;
    bool any = false;
    const int n = Text.size();
    int i = 0;
    while (i < n)
    {
        const QChar c = Text.at(i);
        if (c.isSpace())
        {
            ++i;
            continue;
        }
        any = true;
        // A literal is skipped as a whole, so a word or bracket inside it is neither compared with
        // the lists nor counted in depth.
        if (c == u'\'')
        {
            ++i;
            bool closed = false;
            while (i < n)
            {
                if (Text.at(i) == u'\'')
                {
                    // Two quotes in a row stand for one quote and do not end the literal: 'it''s'
                    // is a single text.
                    if (i + 1 < n && Text.at(i + 1) == u'\'')
                    {
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                if (Text.at(i) == u'\\' && !Quelvar_POSTGRES)
                {
                    ++i;
                    continue;
                }
                ++i;
            }
            if (!closed)
                return fail(QStringLiteral("unterminated text literal"));
            continue;
        }
        if (c.isDigit() || (c == u'.' && i + 1 < n && Text.at(i + 1).isDigit()))
        {
            while (i < n && (Text.at(i).isDigit() || Text.at(i) == u'.'))
                ++i;
            // Without this test 12abc would be read as a number followed by a name.
            if (i < n && IsIdentChar(Text.at(i)))
                return fail(QStringLiteral("malformed number"));
            continue;
        }
        if (IsIdentStart(c))
        {
            // A dot joins a word only when a name follows it, so a.b is read as one dotted word.
            const int start = i;
            while (i < n &&
                   (IsIdentChar(Text.at(i)) || (Text.at(i) == u'.' && i + 1 < n && IsIdentStart(Text.at(i + 1)))))
                ++i;
            // Copy counts from 1 and at() from 0, hence start + 1.
            const String word = Copy(Text, start + 1, i - start).toUpper();
            // Blanks are skipped so that lower (x) is recognised as a call just like lower(x).
            int j = i;
            while (j < n && Text.at(j).isSpace())
                ++j;
            if (j < n && Text.at(j) == u'(' && !AllowedKeywords().contains(word))
                return fail(QStringLiteral("function calls are not allowed: ") + word);
            // The parts are tested one by one, because x.select as a whole is not in the list.
            for (const String &part : word.split(u'.'))
                if (ForbiddenWords().contains(part))
                    return fail(QStringLiteral("not allowed in a condition: ") + part);
            continue;
        }
        switch (c.unicode())
        {
        case '(':
            ++depth;
            ++i;
            continue;
        case ')':
            // Tested at each closing bracket and not just at the end: )( comes back to 0 but is
            // refused here.
            if (--depth < 0)
                return fail(QStringLiteral("unbalanced brackets"));
            ++i;
            continue;
        case '-':
            if (i + 1 < n && Text.at(i + 1) == u'-')
                return fail(QStringLiteral("comments are not allowed"));
            ++i;
            continue;
        case '/':
            if (i + 1 < n && Text.at(i + 1) == u'*')
                return fail(QStringLiteral("comments are not allowed"));
            ++i;
            continue;
        case '=':
        case '<':
        case '>':
        case '!':
        case '+':
        case '*':
        case '%':
        case ',':
            ++i;
            continue;
        // Accepted only when doubled, as the SQL concatenation operator.
        case '|':
            if (i + 1 < n && Text.at(i + 1) == u'|')
            {
                i += 2;
                continue;
            }
            return fail(QStringLiteral("unexpected character |"));
        default:
            return fail(QStringLiteral("unexpected character ") + String(c));
        }
    }
    if (depth != 0)
        return fail(QStringLiteral("unbalanced brackets"));
    // Blanks alone leave depth at 0, so an empty condition needs its own test.
    if (!any)
        return fail(QStringLiteral("empty condition"));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Filter language

namespace
{
void Warn(const String &Msg, const String &Caption)
{
    qlvdata::ShowMessage(Msg, Caption, qlvdata::TMsgDlgKind::Warning);
}

// Callers pass nullptr when MLCtrl32 is not set; the message text is then empty.
String TemplateText(TmlText *t, const std::vector<String> &args = {})
{
    if (!t)
        return String();
    return args.empty() ? t->Text() : t->Format(args);
}

// One term of the filter on its way to SQL. ConditieSQLFromFilter fills in the parsed parts and a
// builder sets Cond and Capt; an empty Cond means that the term filters nothing and is left out.
struct TTerm
{
    String NumeCol;
    // 0 is text, 1 a number, 2 a date; 3 goes the way of 0 but reads a null as 0 in pick lists and
    // logical values.
    int DataType = 0;
    // The term held "=": a search for contained text becomes equality, and < or > becomes <= or
    // >=.
    bool Exact = false;
    bool Negat = false;
    // Place of the delimiter counted from 1, or 0 when there is none. It tells 10/ (from 10 on)
    // from a plain 10, as S2 is empty in both.
    int SlashPos = 0;
    String S1, S2;
    String Cond;
    String Capt;
};

String StripOps(String s)
{
    s.remove(u'<');
    s.remove(u'>');
    s.remove(u'=');
    return s;
}

// Only a plain decimal goes into the SQL text: an optional sign, digits and one decimal separator.
bool IsNumber(const String &s)
{
    // TryStrToFloat alone could also take forms such as 1e5, so the characters are checked first.
    // With a comma as separator, -12,5 passes, while 1e5, 1,2,3 and a lone minus do not.
    const QChar dec = FormatSettings().DecimalSeparator;
    int digits = 0, seps = 0;
    for (int i = 0; i < s.size(); ++i)
    {
        const QChar c = s.at(i);
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == dec && ++seps == 1)
            continue;
        else if (!(i == 0 && (c == u'-' || c == u'+')))
            return false;
    }
    double v = 0;
    return digits > 0 && TryStrToFloat(s, v);
}

// SQL needs a point as decimal mark whatever the user's settings: 12,5 becomes 12.5.
String Sqlnum(const String &s)
{
    return String(s).replace(u',', u'.');
}

// The order of the branches matters: an empty left side is an upper limit, <> is tried ahead of <
// because both begin alike, and ranges come before single values. An operand that fails IsNumber
// empties Cond, so the term is dropped without a message.
void GetInteger(TTerm &t)
{
    const String C = t.NumeCol;
    String s1 = t.S1;
    const String s2 = t.S2;
    auto nothing = [&]
    {
        t.Cond.clear();
        t.Capt.clear();
    };
    if (s1.isEmpty() && t.SlashPos > 0)
    {
        if (!IsNumber(s2))
            return nothing();
        t.Cond = C + QStringLiteral("<=") + Sqlnum(s2);
        t.Capt = QStringLiteral("<=") + s2;
    }
    else if (StartsStr(QStringLiteral("<>"), s1))
    {
        s1 = StripOps(s1);
        if (!IsNumber(s1))
            return nothing();
        t.Cond = C + QStringLiteral("<>") + Sqlnum(s1);
        t.Capt = QStringLiteral(" <> ") + s1;
    }
    else if (StartsStr(QStringLiteral(">"), s1))
    {
        s1 = StripOps(s1);
        if (!IsNumber(s1))
            return nothing();
        // "=" was cut from the term earlier, so >=5 arrives as >5 with Exact set and gets its >=
        // back here.
        t.Cond = QStringLiteral("COALESCE(") + C + QStringLiteral(",0)") + (t.Exact ? ">=" : ">") + Sqlnum(s1);
        t.Capt = (t.Exact ? QStringLiteral(" >= ") : QStringLiteral(" > ")) + s1;
    }
    else if (StartsStr(QStringLiteral("<"), s1))
    {
        s1 = StripOps(s1);
        if (!IsNumber(s1))
            return nothing();
        t.Cond = QStringLiteral("COALESCE(") + C + QStringLiteral(",0)") + (t.Exact ? "<=" : "<") + Sqlnum(s1);
        t.Capt = (t.Exact ? QStringLiteral(" <= ") : QStringLiteral(" < ")) + s1;
    }
    else if (!s1.isEmpty() && !s2.isEmpty())
    {
        if (!IsNumber(s1) || !IsNumber(s2))
            return nothing();
        // A reversed range such as 20/10 would match no row in SQL, so it is reported and dropped.
        if (StrToFloat(s1) > StrToFloat(s2))
        {
            Warn(TemplateText(MLCtrl32 ? MLCtrl32->mlEroareInConditie : nullptr), C);
            return nothing();
        }
        t.Cond = SQL_BETWEEN(C, Sqlnum(s1), Sqlnum(s2));
        t.Capt = s1 + QStringLiteral("..") + s2;
    }
    else if (t.SlashPos == 0)
    {
        if (!IsNumber(s1))
            return nothing();
        if (t.DataType == 3)
        {
            t.Cond = QStringLiteral("COALESCE(") + C + QStringLiteral(",0)=") + s1;
            t.Capt = QStringLiteral("'contine ") + s1;
        }
        else if (!t.Exact)
        {
            // Without "=" the number is searched as text, so 5 finds 5, 15 and 250. PostgreSQL
            // needs the cast because LIKE does not take a number there.
            t.Cond = C + (Quelvar_POSTGRES ? QStringLiteral("::VARCHAR") : String()) + QStringLiteral(" LIKE '%") + s1 +
                     QStringLiteral("%'");
            t.Capt = QStringLiteral("'contine ") + s1;
        }
        else
        {
            t.Cond = C + QStringLiteral("=") + Sqlnum(s1);
            t.Capt = QStringLiteral("=") + s1;
        }
    }
    else
    {
        // Only an open range gets here: 10/ gives >=10.
        if (!IsNumber(s1))
            return nothing();
        t.Cond = C + QStringLiteral(">=") + Sqlnum(s1);
        t.Capt = QStringLiteral(">=") + s1;
    }
    // The brackets make NOT cover the whole condition; an empty Cond must stay empty so that the
    // caller leaves the term out.
    if (t.Negat && !t.Cond.isEmpty())
        t.Cond = QStringLiteral("NOT(") + t.Cond + QStringLiteral(")");
}

// The delimiter chooses the match: AB is contained, =AB is equal, AB/ is the beginning and /AB the
// end. Only the column is put in upper case here, so the filter text must already arrive in upper
// case to match.
void GetString(TTerm &t)
{
    // Doubling a quote keeps it inside the SQL literal: O'X becomes O''X. A double quote is
    // replaced by the same pair.
    auto q = [](String s)
    {
        s.replace(QStringLiteral("'"), QStringLiteral("''"));
        s.replace(QStringLiteral("\""), QStringLiteral("''"));
        return s;
    };
    const String s1 = q(t.S1);
    const String s2 = q(t.S2);
    // The cast lets UPPER work on a column that is not text, which PostgreSQL would refuse
    // otherwise.
    const String U = QStringLiteral("UPPER(") + t.NumeCol + (Quelvar_POSTGRES ? QStringLiteral("::text") : String()) +
                     QStringLiteral(")");
    if (t.SlashPos == 0)
    {
        if (t.Exact)
        {
            t.Cond = U + QStringLiteral(" = '") + s1 + QStringLiteral("'");
            t.Capt = QStringLiteral("=") + t.S1;
        }
        else
        {
            t.Cond = U + QStringLiteral(" like '%") + s1 + QStringLiteral("%'");
            t.Capt = QStringLiteral("'contine ") + t.S1;
        }
    }
    else if (!s1.isEmpty() && s2.isEmpty())
    {
        t.Cond = U + QStringLiteral(" like '") + s1 + QStringLiteral("%'");
        t.Capt = QStringLiteral("'incepe cu ") + t.S1;
    }
    else if (!s1.isEmpty())
    {
        t.Cond = SQL_BETWEEN(U, QStringLiteral("'") + s1 + QStringLiteral("%'"),
                             QStringLiteral("'") + s2 + QStringLiteral("%'"));
        t.Capt = QStringLiteral("'incepe cu ") + t.S1 + QStringLiteral(" pana la ") + t.S2;
    }
    else
    {
        t.Cond = U + QStringLiteral(" like '%") + s2 + QStringLiteral("'");
        t.Capt = QStringLiteral("'se termina cu ") + t.S2;
    }
    if (t.Negat)
        t.Cond = QStringLiteral("NOT(") + t.Cond + QStringLiteral(")");
    t.Cond.replace(QStringLiteral("&"), QStringLiteral("||to_char(chr(38))||"));
}

// A day or month left at 0 was not given; GetDate fills it in according to the side of the range
// it stands on.
struct TDataParts
{
    int d = 0, m = 0, y = 0;
    int Shape = -1; // number of separators read: 0 year, 1 month and year, 2 full date; -1 nothing
};

// Reads a year, a month and year or a full date by the number of separators. It does not check
// that the date exists; GetDate does that with IsValidDate.
TDataParts IntoarceData(const String &s)
{
    TDataParts r;
    const QChar sep = FormatSettings().DateSeparator;
    const int n = s.count(sep);
    if (n > 2)
        return r;
    const QStringList parts = s.split(u'.');
    bool ok = true;
    auto num = [&](int i)
    {
        bool k = false;
        const int v = i < parts.size() ? parts.at(i).trimmed().toInt(&k) : 0;
        ok = ok && k;
        return v;
    };
    r.Shape = n;
    if (n == 0)
        r.y = num(0);
    else if (n == 1)
    {
        r.m = num(0);
        r.y = num(1);
    }
    else
    {
        r.d = num(0);
        r.m = num(1);
        r.y = num(2);
    }
    // Unreadable parts give zeros but keep Shape, so GetDate goes on and IsValidDate then refuses
    // year 0.
    if (!ok)
    {
        r.d = r.m = r.y = 0;
        return r;
    }
    // Short years fall after 2000: 24 becomes 2024 and 99 becomes 2099.
    if (r.y < 1000)
        r.y += 2000;
    return r;
}

String DateText(int d, int m, int y, bool pad)
{
    if (pad)
        return QStringLiteral("%1.%2.%3")
            .arg(d, 2, 10, QChar(u'0'))
            .arg(m, 2, 10, QChar(u'0'))
            .arg(y, 4, 10, QChar(u'0'));
    return QStringLiteral("%1.%2.%3").arg(d).arg(m).arg(y);
}

String SqlDate(const String &D)
{
    return QStringLiteral("to_date('") + D + QStringLiteral("', 'dd.mm.yyyy')");
}

// Gives 0 for a month or year out of range instead of asking DaysInAMonth; day 0 then fails
// IsValidDate.
int LastDay(int y, int m)
{
    return (m >= 1 && m <= 12 && y >= 1) ? DaysInAMonth(y, m) : 0;
}

// A missing day or month widens to the edge of the period: 2.2024 means 01.02.2024 as a lower
// limit and 29.02.2024 as an upper one. Standing alone it covers the whole month, and a year alone
// runs from 01.01 to 31.12.
void GetDate(TTerm &t)
{
    const String T = SQL_DateTrunc(t.NumeCol);
    auto nothing = [&]
    {
        t.Cond.clear();
        t.Capt.clear();
    };
    // Shows the refused date to the user and drops the term, where nothing drops it silently.
    auto invalid = [&](const String &shown)
    {
        Warn(TemplateText(MLCtrl32 ? MLCtrl32->mlEroareInConditiaS : nullptr, {shown}), t.NumeCol);
        nothing();
    };
    // Both ends are checked before EncodeDate, which raises an exception for a date that does not
    // exist. An end before its start is reported and dropped.
    auto DoInterval = [&](int d1, int m1, int y1, int d2, int m2, int y2)
    {
        const String a = DateText(d1, m1, y1, true), b = DateText(d2, m2, y2, true);
        if (!IsValidDate(y1, m1, d1))
            return invalid(a);
        if (!IsValidDate(y2, m2, d2))
            return invalid(b);
        const TDateTime da = EncodeDate(y1, m1, d1), db = EncodeDate(y2, m2, d2);
        if (double(da) > double(db))
        {
            Warn(TemplateText(MLCtrl32 ? MLCtrl32->mlEroareInConditieSs : nullptr, {DateToStr(da), DateToStr(db)}),
                 t.NumeCol);
            return nothing();
        }
        t.Cond = SQL_BETWEEN(T, SqlDate(a), SqlDate(b));
        t.Capt = a + QStringLiteral("..") + b;
    };

    String s1 = t.S1;
    const String s2 = t.S2;
    if (s1.isEmpty() && t.SlashPos > 0)
    {
        TDataParts p = IntoarceData(s2);
        if (p.Shape < 0)
            return nothing();
        // The month has to be filled in before the day, since LastDay depends on it: /2024 becomes
        // 31.12.2024.
        if (p.m == 0)
            p.m = 12;
        if (p.d == 0)
            p.d = LastDay(p.y, p.m);
        const String D = DateText(p.d, p.m, p.y, true);
        if (!IsValidDate(p.y, p.m, p.d))
            return invalid(D);
        t.Cond = T + QStringLiteral(" <= ") + SqlDate(D);
        t.Capt = QStringLiteral("<=") + s2;
    }
    else
    {
        String op;
        if (StartsStr(QStringLiteral("<>"), s1))
            op = QStringLiteral("<>");
        else if (StartsStr(QStringLiteral(">"), s1))
            op = t.Exact ? QStringLiteral(">=") : QStringLiteral(">");
        else if (StartsStr(QStringLiteral("<"), s1))
            op = t.Exact ? QStringLiteral("<=") : QStringLiteral("<");
        if (!op.isEmpty())
            s1 = StripOps(s1);
        TDataParts p = IntoarceData(s1);
        if (!op.isEmpty() && p.Shape == 2)
        {
            if (!IsValidDate(p.y, p.m, p.d))
                return nothing();
            const String D = DateText(p.d, p.m, p.y, false);
            t.Cond = T + QStringLiteral(" ") + op + QStringLiteral(" ") + SqlDate(D);
            t.Capt = op + D;
        }
        else if (!s1.isEmpty() && !s2.isEmpty())
        {
            TDataParts q = IntoarceData(s2);
            if (p.Shape < 0 || q.Shape < 0)
                return nothing();
            // The left end takes the start of its period and the right end the close of it:
            // 1.2024/3.2024 covers 01.01.2024 to 31.03.2024.
            if (p.m == 0)
                p.m = 1;
            if (p.d == 0)
                p.d = 1;
            if (q.m == 0)
                q.m = 12;
            if (q.d == 0)
                q.d = LastDay(q.y, q.m);
            DoInterval(p.d, p.m, p.y, q.d, q.m, q.y);
        }
        else if (t.SlashPos > 0)
        {
            // Only the left end was given: 2.2024/ gives >= 01.02.2024.
            if (p.Shape < 0)
                return nothing();
            if (p.m == 0)
                p.m = 1;
            if (p.d == 0)
                p.d = 1;
            const String D = DateText(p.d, p.m, p.y, true);
            if (!IsValidDate(p.y, p.m, p.d))
                return invalid(D);
            t.Cond = T + QStringLiteral(" >= ") + SqlDate(D);
            t.Capt = QStringLiteral(">=") + s1;
        }
        else if (p.Shape == 2)
        {
            const String D = DateText(p.d, p.m, p.y, true);
            if (!IsValidDate(p.y, p.m, p.d))
                return invalid(D);
            t.Cond = T + QStringLiteral(" = ") + SqlDate(D);
            t.Capt = QStringLiteral("=") + D;
        }
        else if (p.Shape == 1)
            DoInterval(1, p.m, p.y, LastDay(p.y, p.m), p.m, p.y);
        else if (p.Shape == 0)
            DoInterval(1, 1, p.y, 31, 12, p.y);
        else
            return nothing();
    }
    if (t.Negat && !t.Cond.isEmpty())
        t.Cond = QStringLiteral("NOT(") + t.Cond + QStringLiteral(")");
}

bool IsLogicalPickList(TStrings *pl)
{
    return pl && pl->Count() == 2 && pl->Strings(0) == QStringLiteral("0==");
}

// Chooses the builder by type. For types 0 and 3 a pick list takes the place of the text search,
// because the column is then compared with the index of an entry. wholeTerm comes without its
// leading "!" and without "=".
void TermCondition(TTerm &t, const String &wholeTerm, TStrings *pl)
{
    if (t.DataType == 0 || t.DataType == 3)
    {
        if (IsLogicalPickList(pl) || (t.DataType == 3 && (!pl || pl->Count() == 0)))
        {
            // A capital D anywhere in the term means 1, and a term without it 0. Clearing S2,
            // SlashPos and Exact sends GetInteger to its single-value branch, which for type 3
            // gives COALESCE(column,0)=1.
            t.S1 = wholeTerm.contains(u'D') ? QStringLiteral("1") : QStringLiteral("0");
            t.S2.clear();
            t.SlashPos = 0;
            t.Exact = false;
            GetInteger(t);
            return;
        }
        if (pl && pl->Count() > 0)
        {
            int found = -1;
            for (int i = 0; i < pl->Count() && found < 0; ++i)
            {
                // Entries are put in upper case to meet a term in upper case, and the first match
                // wins. With the entries Open and Closed, CLO finds index 1; with Exact the whole
                // entry must be equal.
                const String e = AnsiUpperCase(pl->Strings(i));
                if (t.Exact ? e == t.S1 : e.contains(t.S1))
                    found = i;
            }
            if (found < 0)
                return; // a term that names no entry filters nothing
            const String i = IntToStr(found);
            t.Cond = (t.DataType == 3 ? QStringLiteral("COALESCE(") + t.NumeCol + QStringLiteral(",0)") : t.NumeCol) +
                     QStringLiteral("=") + i;
            if (t.Negat)
                t.Cond = QStringLiteral("NOT(") + t.Cond + QStringLiteral(")");
            t.Capt = QStringLiteral("=") + i;
            return;
        }
        GetString(t);
        return;
    }
    if (t.DataType == 1)
        GetInteger(t);
    else if (t.DataType == 2)
        GetDate(t);
}
} // namespace

// Returns the condition for the SQL and sets FormattedFilter to its display form; both are empty
// when no term gives a condition. SFiltr is taken by value because the loop consumes it from the
// front.
String ConditieSQLFromFilter(const String &DisplayCol, const String &NumeCol, String SFiltr, int DataType,
                             String &FormattedFilter, TStrings *aPickList)
{
    FormattedFilter.clear();
    String Result;
    const int at = Pos(QStringLiteral("@"), SFiltr);
    if (at > 0)
    {
        // Text ahead of "@" is ignored. The cut to 500 characters comes before the check, so what
        // is checked is exactly what is used.
        const String raw = Copy(SFiltr, at + 1, 500);
        String why;
        if (!IsSafeRawCondition(raw, &why))
        {
            // The condition goes into the list's SQL: anything beyond a plain condition is refused.
            Warn(TemplateText(MLCtrl32 ? MLCtrl32->mlEroareInConditiaS : nullptr, {raw}), NumeCol);
            FormattedFilter.clear();
            return String();
        }
        Result = raw;
        FormattedFilter = QStringLiteral("@11 $1") + raw;
    }
    else
    {
        FormattedFilter = QStringLiteral(" $5@9 ") + DisplayCol + QStringLiteral("~=~@11 $1");
        const String Delim = Quelvar_Cond_Delimiter.isEmpty() ? QStringLiteral("/") : Quelvar_Cond_Delimiter;
        // The first condition has nothing to join, so the initial AND is not used for it. LastJoin
        // stays 0 until two conditions are joined, which keeps brackets away from a single one.
        int PendingJoin = 2, LastJoin = 0; // the connector before the next term, the one used last
        while (!SFiltr.isEmpty())
        {
            // A ";" at the very end is removed, as no term follows it.
            int b = Pos(QStringLiteral(";"), SFiltr);
            if (b > 0 && b == Length(SFiltr))
            {
                Delete(SFiltr, b, 1);
                b = 0;
            }
            String Term;
            int Join = 0; // 0 none, 1 OR, 2 AND
            if (b > 0)
            {
                // Whichever of ";" and "&" comes first ends the term. The connector found here
                // joins this term to the next one, not to the one before.
                const int a = Pos(QStringLiteral("&"), SFiltr);
                if (a > 0 && a < b)
                {
                    Term = Copy(SFiltr, 1, a - 1);
                    Join = 2;
                    Delete(SFiltr, 1, a);
                }
                else
                {
                    Term = Copy(SFiltr, 1, b - 1);
                    Join = 1;
                    Delete(SFiltr, 1, b);
                }
            }
            else
            {
                if (!SFiltr.isEmpty() && CharAt(SFiltr, Length(SFiltr)) == u'&')
                    Delete(SFiltr, Length(SFiltr), 1);
                const int a = Pos(QStringLiteral("&"), SFiltr);
                if (a > 0)
                {
                    Term = Copy(SFiltr, 1, a - 1);
                    Join = 2;
                    Delete(SFiltr, 1, a);
                }
                else
                {
                    Term = SFiltr;
                    SFiltr.clear();
                }
            }

            TTerm t;
            t.NumeCol = NumeCol;
            t.DataType = DataType;
            if (StartsStr(QStringLiteral("!"), Term))
            {
                t.Negat = true;
                Delete(Term, 1, 1);
            }
            // "=" is cut wherever it stands, so =5, >=5 and 5= all set Exact. The split below
            // works on the shortened term.
            if (Term.contains(u'='))
            {
                t.Exact = true;
                Term.remove(u'=');
            }
            t.SlashPos = Pos(Delim, Term);
            if (t.SlashPos > 0)
            {
                t.S1 = Copy(Term, 1, t.SlashPos - 1);
                t.S2 = Copy(Term, t.SlashPos + Length(Delim), 500);
            }
            else
                t.S1 = Term;
            // An empty term ends the reading: in A;;B the B is not read. A lone "!" or delimiter
            // counts as empty too.
            if (t.S1.isEmpty() && t.S2.isEmpty())
                break;
            // An exception while building drops this one term; the conditions already gathered
            // stay.
            try
            {
                TermCondition(t, Term, aPickList);
            }
            catch (const std::exception &)
            {
                t.Cond.clear();
                t.Capt.clear();
            }
            // A term that yields nothing leaves no dangling AND/OR behind.
            if (t.Cond.isEmpty())
                continue;
            // terms are read left to right without precedence: a change of connector brackets what came before,
            // so that "A;B&C" selects ((A or B) and C) as the grid's own filter does
            if (Result.isEmpty())
                Result = t.Cond;
            else
            {
                const String op = PendingJoin == 1 ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
                if (LastJoin != 0 && LastJoin != PendingJoin)
                    Result = QStringLiteral("(") + Result + QStringLiteral(")");
                Result += op + t.Cond;
                LastJoin = PendingJoin;
            }
            // A dropped term does not get this far, so its connector is lost with it: in A;x&C,
            // when x gives no condition, C is still joined to A by OR.
            if (Join != 0)
                PendingJoin = Join;
            String neg;
            if (t.Negat)
                neg = DataType == 0 ? QStringLiteral("NU") : QStringLiteral("<>");
            FormattedFilter += neg + QStringLiteral(" ") + t.Capt + QStringLiteral(" $5") +
                               (Join == 1   ? QStringLiteral("$5 sau $1")
                                : Join == 2 ? QStringLiteral("$5 si $1")
                                            : String());
        }
    }
    if (!Result.isEmpty())
    {
        // Rows with a null in the column are left out as a whole, even under NOT or where a term
        // reads null as 0 through COALESCE. The brackets keep an OR in Result from bypassing the
        // null test.
        Result = NumeCol + QStringLiteral(" is not null and (") + Result + QStringLiteral(")");
    }
    else
        FormattedFilter.clear();
    return Result;
}

// Lets a key through if a filter of this type may contain it and otherwise hands it back as 0. A
// new operator in the filter language needs its character added here too, or it cannot be typed.
void CheckFilterKeyPress(int DataType, QChar &Key)
{
    const ushort k = Key.unicode();
    // Backspace, Enter and Escape, which carry no filter text.
    const bool control = k == 8 || k == 13 || k == 27;
    const QChar delim = Quelvar_Cond_Delimiter.isEmpty() ? QChar(u'/') : CharAt(Quelvar_Cond_Delimiter, 1);
    // strchr also finds the zero that closes the set, hence k > 0; k < 128 keeps char(k) from
    // turning a wider character into an ASCII one.
    auto in = [&](const char *set) { return k > 0 && k < 128 && std::strchr(set, char(k)) != nullptr; };
    bool keep = false;
    switch (DataType)
    {
    case 0:
    case 3:
        // "%" is kept out because LIKE in GetString would read it as a wildcard.
        keep = control || (k >= 32 && k <= u'}' && k != u'%');
        break;
    case 1:
    {
        const QChar dec = FormatSettings().DecimalSeparator;
        // A point is turned into the configured separator before the test, because IsNumber
        // accepts only that one.
        if (Key == u'.')
            Key = dec;
        const ushort kk = Key.unicode();
        keep = control || (Key.isDigit() && kk < 128) || (kk < 128 && kk && std::strchr("!&-;<=>@", char(kk))) ||
               Key == delim || Key == dec;
        break;
    }
    case 2:
        // Unlike numbers, dates take the point as it is and have no minus.
        keep = control || (k >= u'0' && k <= u'9') || in("!&.;<=>@") || Key == delim;
        break;
    // An unknown type lets nothing through, not even the control keys.
    default:
        keep = false;
    }
    if (!keep)
        Key = QChar(0);
}
