/*
 * Turns the text of a record filter into a tree of nodes and computes that tree against the values
 * of one record. Parser reads the text one token at a time by recursive descent and builds the
 * nodes, while Eval walks them from the root and asks the caller's getter for field values. Field
 * names become indexes during parsing, so the getter must number the fields as the resolver did.
 * Malformed text raises EDatabaseError while parsing; during evaluation, nulls and values that
 * cannot be compared mostly give Null or false instead. CompareVariants and LikeMatch hold the
 * comparison rules that Eval applies.
 */
#include "platform/db/FilterExpr.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <QRegularExpression>
#include <vector>

namespace platform
{

// The operation decides how Eval reads a node's kids, so the order in which Parser puts them there
// is a contract between the two.
enum class Op
{
    Literal, NullLit, Field, Eq, Ne, Lt, Gt, Le, Ge, Like, NotLike, IsNull, IsNotNull, In, NotIn, Between,
    NotBetween, And, Or, Not, Add, Sub, Mul, Div, Concat, Neg, Upper, Lower, Trim, TrimLeft, TrimRight, Substring
};

// value counts only for Literal and field only for Field; the other operations work from kids. For
// In and NotIn, kids[0] is the tested value and the rest is the list; for Between and NotBetween
// the kids are value, low bound, high bound.
struct FilterNode
{
    Op op = Op::Literal;
    Variant value;
    int field = -1;
    std::vector<std::shared_ptr<FilterNode>> kids;
};

namespace
{

using NodeP = std::shared_ptr<FilterNode>;

NodeP Make(Op op, std::vector<NodeP> kids = {})
{
    auto n = std::make_shared<FilterNode>();
    n->op = op;
    n->kids = std::move(kids);
    return n;
}

// For Str and quoted names, text holds the contents without the delimiters. pos is the zero-based
// start of the token, kept for error messages.
struct Token
{
    enum Kind { End, Ident, Number, Str, Sym } kind = End;
    String text;
    int pos = 0;
};

// One method for each level of precedence, from loosest to tightest: OR, AND, NOT, comparison,
// then + - and ||, then * and /, then sign, then primary. Each method starts with tok_ on its
// first token and leaves tok_ on the first token it did not use.
class Parser
{
public:
    // Reading the first token here establishes what the Parse methods rely on: tok_ is already
    // loaded when they begin.
    Parser(const String& s, const FilterExpr::Resolver& r) : s_(s), resolve_(r) { Advance(); }

    NodeP ParseAll()
    {
        NodeP n = ParseOr();
        // Without this check, a text such as a = 1 b would be accepted as a = 1 and the rest
        // silently dropped.
        if (tok_.kind != Token::End)
            Fail(QStringLiteral("unexpected \"%1\"").arg(tok_.text));
        return n;
    }

private:
    // Being noreturn, it lets callers end a branch or a whole function without returning a node.
    // The position shown is 1-based and is the start of the current token.
    [[noreturn]] void Fail(const String& what) const
    {
        throw EDatabaseError(QStringLiteral("Filter expression \"%1\": %2 at position %3").arg(s_, what).arg(tok_.pos + 1));
    }

    void Advance()
    {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
        tok_ = Token();
        // Set before the token is scanned, so an unterminated text or name is reported where it
        // opens and not at the end of the filter.
        tok_.pos = int(i_);
        if (i_ >= s_.size())
            return;
        const QChar c = s_[i_];
        if (c == u'\'')
        {
            String v;
            ++i_;
            for (;;)
            {
                if (i_ >= s_.size())
                    Fail(QStringLiteral("unterminated text"));
                if (s_[i_] == u'\'')
                {
                    // Two quotes in a row stand for one quote inside the text: 'O''Neil' gives
                    // O'Neil.
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == u'\'')
                    {
                        v += u'\'';
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                v += s_[i_++];
            }
            tok_.kind = Token::Str;
            tok_.text = v;
            return;
        }
        if (c == u'"' || c == u'[')
        {
            // The name runs to the first closing mark, with no way to escape that mark, and may
            // contain spaces or operators.
            const QChar close = c == u'"' ? u'"' : u']';
            const qsizetype end = s_.indexOf(close, i_ + 1);
            if (end < 0)
                Fail(QStringLiteral("unterminated name"));
            tok_.kind = Token::Ident;
            tok_.text = s_.mid(i_ + 1, end - i_ - 1);
            i_ = end + 1;
            // Lets a column share its name with a keyword: [Null] goes to the resolver, while a
            // bare Null is the literal.
            quotedIdent_ = true;
            return;
        }
        quotedIdent_ = false;
        // A number may begin with its decimal point, as in .5. A sign is never part of the token;
        // ParseUnary deals with it.
        if (c.isDigit() || (c == u'.' && i_ + 1 < s_.size() && s_[i_ + 1].isDigit()))
        {
            qsizetype j = i_;
            while (j < s_.size() && (s_[j].isDigit() || s_[j] == u'.'))
                ++j;
            if (j < s_.size() && (s_[j] == u'e' || s_[j] == u'E'))
            {
                qsizetype k = j + 1;
                if (k < s_.size() && (s_[k] == u'+' || s_[k] == u'-'))
                    ++k;
                // The exponent is taken only when a digit follows it: 1e5 and 1e-5 are one token
                // each, but 2e is the number 2 followed by the name e.
                if (k < s_.size() && s_[k].isDigit())
                {
                    j = k;
                    while (j < s_.size() && s_[j].isDigit())
                        ++j;
                }
            }
            tok_.kind = Token::Number;
            tok_.text = s_.mid(i_, j - i_);
            i_ = j;
            return;
        }
        if (c.isLetter() || c == u'_')
        {
            qsizetype j = i_;
            // The dot belongs to the name, so table.column reaches the resolver as one string.
            while (j < s_.size() && (s_[j].isLetterOrNumber() || s_[j] == u'_' || s_[j] == u'$' || s_[j] == u'#' || s_[j] == u'.'))
                ++j;
            tok_.kind = Token::Ident;
            tok_.text = s_.mid(i_, j - i_);
            i_ = j;
            return;
        }
        // Tried before the single characters; otherwise <= would arrive as < followed by =, and
        // the comparison would fail to parse.
        static const char* two[] = {"<>", "<=", ">=", "!=", "||"};
        for (const char* t : two)
            if (s_.mid(i_, 2) == QLatin1String(t))
            {
                tok_.kind = Token::Sym;
                tok_.text = QLatin1String(t);
                i_ += 2;
                return;
            }
        // Unknown characters are not refused here. They become one-character symbols, and the
        // Parse method that cannot use them reports them.
        tok_.kind = Token::Sym;
        tok_.text = String(c);
        ++i_;
    }

    bool IsKw(const char* kw) const
    {
        return tok_.kind == Token::Ident && !quotedIdent_ && tok_.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    bool IsSym(const char* s) const { return tok_.kind == Token::Sym && tok_.text == QLatin1String(s); }
    void Expect(const char* s)
    {
        if (!IsSym(s))
            Fail(QStringLiteral("\"%1\" expected").arg(QLatin1String(s)));
        Advance();
    }

    // The loop makes chains group to the left: a OR b OR c becomes Or(Or(a, b), c). ParseAnd,
    // ParseAdd and ParseMul work the same way.
    NodeP ParseOr()
    {
        NodeP l = ParseAnd();
        while (IsKw("OR"))
        {
            Advance();
            l = Make(Op::Or, {l, ParseAnd()});
        }
        return l;
    }
    NodeP ParseAnd()
    {
        NodeP l = ParseNot();
        while (IsKw("AND"))
        {
            Advance();
            l = Make(Op::And, {l, ParseNot()});
        }
        return l;
    }
    // NOT binds more loosely than a comparison, so NOT a = 1 means NOT (a = 1). The recursion
    // accepts repeated NOTs.
    NodeP ParseNot()
    {
        if (IsKw("NOT"))
        {
            Advance();
            return Make(Op::Not, {ParseNot()});
        }
        return ParseCmp();
    }
    // Takes at most one comparison and returns the bare operand if there is none. In a = b = c the
    // second = is left over, and the caller refuses it.
    NodeP ParseCmp()
    {
        NodeP l = ParseAdd();
        struct { const char* s; Op op; } ops[] = {{"=", Op::Eq}, {"<>", Op::Ne}, {"!=", Op::Ne}, {"<", Op::Lt},
                                                  {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}};
        for (auto& o : ops)
            if (IsSym(o.s))
            {
                Advance();
                return Make(o.op, {l, ParseAdd()});
            }
        // This is the NOT that follows an operand, as in a NOT LIKE b; a leading NOT was already
        // taken by ParseNot.
        bool neg = false;
        if (IsKw("NOT"))
        {
            neg = true;
            Advance();
        }
        if (IsKw("LIKE"))
        {
            Advance();
            return Make(neg ? Op::NotLike : Op::Like, {l, ParseAdd()});
        }
        if (IsKw("IN"))
        {
            Advance();
            Expect("(");
            std::vector<NodeP> kids{l};
            // The first entry is read unconditionally, so an empty list is an error.
            kids.push_back(ParseAdd());
            while (IsSym(","))
            {
                Advance();
                kids.push_back(ParseAdd());
            }
            Expect(")");
            return Make(neg ? Op::NotIn : Op::In, kids);
        }
        if (IsKw("BETWEEN"))
        {
            Advance();
            // ParseAdd stops at AND, so the first AND belongs to BETWEEN and a later one to
            // ParseAnd: a BETWEEN 1 AND 5 AND b = 2 becomes And(Between(a, 1, 5), Eq(b, 2)).
            NodeP lo = ParseAdd();
            if (!IsKw("AND"))
                Fail(QStringLiteral("AND expected"));
            Advance();
            return Make(neg ? Op::NotBetween : Op::Between, {l, lo, ParseAdd()});
        }
        if (neg)
            Fail(QStringLiteral("LIKE, IN or BETWEEN expected"));
        if (IsKw("IS"))
        {
            Advance();
            bool isNot = false;
            if (IsKw("NOT"))
            {
                isNot = true;
                Advance();
            }
            if (!IsKw("NULL"))
                Fail(QStringLiteral("NULL expected"));
            Advance();
            return Make(isNot ? Op::IsNotNull : Op::IsNull, {l});
        }
        return l;
    }
    // The three operators share one level and group to the left: 10 - 3 - 2 is (10 - 3) - 2 = 5.
    NodeP ParseAdd()
    {
        NodeP l = ParseMul();
        for (;;)
        {
            if (IsSym("+")) { Advance(); l = Make(Op::Add, {l, ParseMul()}); }
            else if (IsSym("-")) { Advance(); l = Make(Op::Sub, {l, ParseMul()}); }
            else if (IsSym("||")) { Advance(); l = Make(Op::Concat, {l, ParseMul()}); }
            else return l;
        }
    }
    NodeP ParseMul()
    {
        NodeP l = ParseUnary();
        for (;;)
        {
            if (IsSym("*")) { Advance(); l = Make(Op::Mul, {l, ParseUnary()}); }
            else if (IsSym("/")) { Advance(); l = Make(Op::Div, {l, ParseUnary()}); }
            else return l;
        }
    }
    // The sign binds tighter than * and /, so -2 * 3 is (-2) * 3. A plus is skipped and leaves no
    // node.
    NodeP ParseUnary()
    {
        if (IsSym("-"))
        {
            Advance();
            return Make(Op::Neg, {ParseUnary()});
        }
        if (IsSym("+"))
            Advance();
        return ParsePrimary();
    }
    NodeP ParsePrimary()
    {
        if (tok_.kind == Token::End)
            Fail(QStringLiteral("value expected"));
        if (IsSym("("))
        {
            Advance();
            // Starting again at the loosest level allows a whole condition inside the parentheses,
            // not just arithmetic.
            NodeP n = ParseOr();
            Expect(")");
            return n;
        }
        if (tok_.kind == Token::Str)
        {
            NodeP n = Make(Op::Literal);
            n->value = Variant(tok_.text);
            Advance();
            return n;
        }
        if (tok_.kind == Token::Number)
        {
            NodeP n = Make(Op::Literal);
            const String t = tok_.text;
            bool ok = false;
            // Whole numbers that fit 64 bits stay Int, which keeps later arithmetic and comparison
            // exact. 10 becomes Int; 10.0 and 99999999999999999999 are refused by toLongLong and
            // become Double.
            const qlonglong i = t.toLongLong(&ok);
            if (ok)
                n->value = Variant(static_cast<long long>(i));
            else
                n->value = Variant(t.toDouble());
            Advance();
            return n;
        }
        if (tok_.kind == Token::Ident)
        {
            if (!quotedIdent_)
            {
                // NULL gets its own operation instead of a literal holding Null, because Cmp must
                // tell a written NULL from a field that happens to be null.
                if (IsKw("NULL")) { Advance(); return Make(Op::NullLit); }
                if (IsKw("TRUE") || IsKw("FALSE"))
                {
                    NodeP n = Make(Op::Literal);
                    // Must be read before Advance, which replaces the token that IsKw looks at.
                    n->value = Variant(IsKw("TRUE"));
                    Advance();
                    return n;
                }
                struct { const char* name; Op op; } fns[] = {{"UPPER", Op::Upper}, {"LOWER", Op::Lower},
                    {"TRIM", Op::Trim}, {"TRIMLEFT", Op::TrimLeft}, {"TRIMRIGHT", Op::TrimRight},
                    {"SUBSTRING", Op::Substring}};
                for (auto& f : fns)
                    if (IsKw(f.name))
                    {
                        // Whether the name is a call shows only in the next token. Position and
                        // token are kept so that the step can be undone: in UPPER = 'A' the next
                        // token is =, and UPPER goes to the resolver.
                        const qsizetype save = i_;
                        const Token saveTok = tok_;
                        Advance();
                        if (!IsSym("("))
                        {
                            i_ = save;   // a field that happens to have a function's name
                            tok_ = saveTok;
                            break;
                        }
                        Advance();
                        // The number of arguments is not checked here. Eval ignores surplus ones
                        // and gives Null for SUBSTRING without a start.
                        std::vector<NodeP> args{ParseOr()};
                        while (IsSym(","))
                        {
                            Advance();
                            args.push_back(ParseOr());
                        }
                        Expect(")");
                        return Make(f.op, args);
                    }
            }
            // A negative index means an unknown name. Resolving here reports a wrong name while
            // parsing and spares a search by name for each record.
            const int idx = resolve_(tok_.text);
            if (idx < 0)
                Fail(QStringLiteral("field \"%1\" not found").arg(tok_.text));
            NodeP n = Make(Op::Field);
            n->field = idx;
            Advance();
            return n;
        }
        Fail(QStringLiteral("unexpected \"%1\"").arg(tok_.text));
    }

    // Both are references, so the text and the resolver must outlive the parser; the finished tree
    // refers to neither.
    const String& s_;
    const FilterExpr::Resolver& resolve_;
    // The first character after tok_, not the start of it.
    qsizetype i_ = 0;
    Token tok_;
    bool quotedIdent_ = false;
};

// Accepts year-month-day, or day, month, year separated by dot, slash or hyphen, so 05/03/2024 is
// 5 March. An optional time may follow. out is written only on success.
bool ToDate(const String& s, double& out)
{
    TDateTime d;
    const String t = s.trimmed();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{4})(?: (\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    QRegularExpressionMatch m = iso.match(t);
    int y = 0, mo = 0, da = 0;
    if (m.hasMatch())
        y = m.captured(1).toInt(), mo = m.captured(2).toInt(), da = m.captured(3).toInt();
    else if ((m = dmy.match(t)).hasMatch())
        da = m.captured(1).toInt(), mo = m.captured(2).toInt(), y = m.captured(3).toInt();
    else
        return false;
    TDateTime time;
    // The patterns check only the shape: 2024-13-45 matches, so the ranges are left to
    // TryEncodeDate.
    if (!TryEncodeDate(y, mo, da, d))
        return false;
    // An absent hour means that no time was given. Absent seconds are captured as empty text,
    // which toInt turns into 0.
    if (!m.captured(4).isEmpty() && !TryEncodeTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), 0, time))
        return false;
    out = d.Value() + time.Value();
    return true;
}

// Returns false for kinds without a numeric reading, such as bytes and null, and for text that is
// no number; d is then not to be used.
bool AsNumber(const Variant& v, double& d)
{
    switch (v.GetKind())
    {
    case Variant::Kind::Bool:
    case Variant::Kind::Int:
    case Variant::Kind::Double:
    case Variant::Kind::Currency:
    case Variant::Kind::Bcd:
    case Variant::Kind::DateTime:
        d = v.AsFloat();
        return true;
    case Variant::Kind::String:
    {
        const String s = v.StringValue().trimmed();
        bool ok = false;
        d = s.toDouble(&ok);
        if (!ok)
            ok = TryStrToFloat(s, d);
        return ok;
    }
    default:
        return false;
    }
}

} // namespace

// The sign of the result gives the order. When ok comes back false the result is 0, which looks
// like equality, so callers must test ok too. The order of the cases matters: exact kinds come
// before the general conversion to double.
int CompareVariants(const Variant& a, const Variant& b, bool ci, bool& ok)
{
    ok = true;
    if (a.IsNull() || a.IsEmpty() || b.IsNull() || b.IsEmpty())
    {
        ok = false;
        return 0;
    }
    const auto ka = a.GetKind(), kb = b.GetKind();
    // Two texts are compared as text even if both hold digits, so '10' sorts before '9'.
    if (ka == Variant::Kind::String && kb == Variant::Kind::String)
    {
        const int c = a.StringValue().compare(b.StringValue(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return c < 0 ? -1 : c > 0;
    }
    if (ka == Variant::Kind::Bcd && kb == Variant::Kind::Bcd)
        return a.AsBcd().Compare(b.AsBcd());
    // Kept out of double on purpose of exactness: 9007199254740993 and 9007199254740992 would be
    // equal as doubles.
    if (ka == Variant::Kind::Int && kb == Variant::Kind::Int)
        return a.IntValue() < b.IntValue() ? -1 : a.IntValue() > b.IntValue();
    // A decimal against a whole number or currency also stays exact. Text, doubles and dates are
    // left to the cases below.
    if ((ka == Variant::Kind::Bcd || kb == Variant::Kind::Bcd) && ka != Variant::Kind::String && kb != Variant::Kind::String &&
        ka != Variant::Kind::Double && kb != Variant::Kind::Double && ka != Variant::Kind::DateTime && kb != Variant::Kind::DateTime)
        return a.AsBcd().Compare(b.AsBcd());
    // Text facing a date must itself read as a date; if it does not, ok is false and there is no
    // fallback to text comparison. A plain number is compared with the date's numeric value.
    if (ka == Variant::Kind::DateTime || kb == Variant::Kind::DateTime)
    {
        double da = 0, db = 0;
        if (ka == Variant::Kind::String ? !ToDate(a.StringValue(), da) : !AsNumber(a, da))
            return ok = false, 0;
        if (kb == Variant::Kind::String ? !ToDate(b.StringValue(), db) : !AsNumber(b, db))
            return ok = false, 0;
        return da < db ? -1 : da > db;
    }
    if (ka == Variant::Kind::Bytes || kb == Variant::Kind::Bytes)
    {
        const QByteArray x = a.AsBytes(), y = b.AsBytes();
        return x < y ? -1 : x > y;
    }
    // Text facing a number is compared by value where possible, so 5 equals '5.0'.
    double da = 0, db = 0;
    if (!AsNumber(a, da) || !AsNumber(b, db))
    {
        // a number against text that is no number: compare as text
        const int c = a.AsString().compare(b.AsString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return c < 0 ? -1 : c > 0;
    }
    return da < db ? -1 : da > db;
}

// Translates the pattern into a regular expression. Other characters are escaped, so a dot in the
// pattern matches only a dot: 'A.%' becomes A\..* and matches 'A.1' but not 'AB1'. There is no
// escape for the wildcards themselves.
bool LikeMatch(const String& value, const String& pattern, bool ci)
{
    // % and * any run, _ and ? one character
    String rx;
    for (QChar c : pattern)
    {
        if (c == u'%' || c == u'*')
            rx += QStringLiteral(".*");
        else if (c == u'_' || c == u'?')
            rx += u'.';
        else
            rx += QRegularExpression::escape(String(c));
    }
    // Anchoring makes the pattern cover the whole value, so 'b' does not match 'abc'.
    // DotMatchesEverything lets the wildcards cross line breaks in multi-line texts.
    QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                          (ci ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption) |
                              QRegularExpression::DotMatchesEverythingOption);
    return re.match(value).hasMatch();
}

namespace
{

// Lives for one evaluation only, since it holds the getter by reference.
struct Eval
{
    const FilterExpr::Getter& get;
    bool ci;
    bool partial;

    // Only a Bool can be true. A number, a text or Null counts as false, so the filter 1 matches
    // no record.
    static bool Truth(const Variant& v) { return v.GetKind() == Variant::Kind::Bool ? v.IntValue() != 0 : false; }

    Variant Cmp(const FilterNode& n) const
    {
        const FilterNode& l = *n.kids[0];
        const FilterNode& r = *n.kids[1];
        // Comparing with a written NULL tests for null: a = NULL acts as a IS NULL, and a <> NULL
        // as a IS NOT NULL. The ordering operators give false.
        if (l.op == Op::NullLit || r.op == Op::NullLit)
        {
            const Variant v = l.op == Op::NullLit ? Value(r) : Value(l);
            const bool isNull = v.IsNull() || v.IsEmpty();
            if (n.op == Op::Eq)
                return Variant(isNull);
            if (n.op == Op::Ne)
                return Variant(!isNull);
            return Variant(false);
        }
        const Variant a = Value(l), b = Value(r);
        // With partial on, a trailing star on the right-hand text turns = into a prefix test:
        // 'Smith' = 'Sm*' is true. The other operators, <> included, still compare the star as a
        // character.
        if (n.op == Op::Eq && partial && b.GetKind() == Variant::Kind::String && a.GetKind() == Variant::Kind::String &&
            b.StringValue().endsWith(u'*'))
        {
            const String prefix = b.StringValue().chopped(1);
            return Variant(a.StringValue().startsWith(prefix, ci ? Qt::CaseInsensitive : Qt::CaseSensitive));
        }
        bool ok = false;
        const int c = CompareVariants(a, b, ci, ok);
        // Null or incomparable values make each operator false, <> too: a record whose a is null
        // passes neither a = 1 nor a <> 1.
        if (!ok)
            return Variant(false);
        switch (n.op)
        {
        case Op::Eq: return Variant(c == 0);
        case Op::Ne: return Variant(c != 0);
        case Op::Lt: return Variant(c < 0);
        case Op::Gt: return Variant(c > 0);
        case Op::Le: return Variant(c <= 0);
        default: return Variant(c >= 0);
        }
    }

    Variant Arith(const FilterNode& n) const
    {
        const Variant a = Value(*n.kids[0]), b = Value(*n.kids[1]);
        if (a.IsNull() || b.IsNull() || a.IsEmpty() || b.IsEmpty())
            return Variant::Null();
        // One text operand is enough to make + join: 'A' + 1 gives 'A1'. As chains group to the
        // left, 1 + 2 + 'x' adds first and gives '3x'.
        if (n.op == Op::Concat || (n.op == Op::Add && (a.GetKind() == Variant::Kind::String || b.GetKind() == Variant::Kind::String)))
            return Variant(a.AsString() + b.AsString());
        // Division is left out so that it keeps its fraction: 7 / 2 gives 3.5, not 3.
        if (a.GetKind() == Variant::Kind::Int && b.GetKind() == Variant::Kind::Int && n.op != Op::Div)
        {
            const long long x = a.IntValue(), y = b.IntValue();
            return Variant(n.op == Op::Add ? x + y : n.op == Op::Sub ? x - y : x * y);
        }
        double x = 0, y = 0;
        if (!AsNumber(a, x) || !AsNumber(b, y))
            return Variant::Null();
        switch (n.op)
        {
        case Op::Add: return Variant(x + y);
        case Op::Sub: return Variant(x - y);
        case Op::Mul: return Variant(x * y);
        // Division by zero gives Null, so a comparison using it is false and the filter goes on.
        default: return y == 0 ? Variant::Null() : Variant(x / y);
        }
    }

    // Computes a node by first computing the kids it needs. Conditions return a Bool, which Truth
    // relies on; arithmetic and text functions return Null when an operand is null.
    Variant Value(const FilterNode& n) const
    {
        switch (n.op)
        {
        case Op::Literal: return n.value;
        case Op::NullLit: return Variant::Null();
        case Op::Field: return get(n.field);
        case Op::Eq: case Op::Ne: case Op::Lt: case Op::Gt: case Op::Le: case Op::Ge: return Cmp(n);
        case Op::Like: case Op::NotLike:
        {
            const Variant a = Value(*n.kids[0]), b = Value(*n.kids[1]);
            if (a.IsNull() || b.IsNull() || a.IsEmpty() || b.IsEmpty())
                return Variant(false);
            // Both sides are matched as text, so a numeric field holding 105 matches '1%'. A null
            // on either side fails LIKE and NOT LIKE alike.
            const bool m = LikeMatch(a.AsString(), b.AsString(), ci);
            return Variant(n.op == Op::Like ? m : !m);
        }
        case Op::IsNull: case Op::IsNotNull:
        {
            const Variant a = Value(*n.kids[0]);
            const bool isNull = a.IsNull() || a.IsEmpty();
            return Variant(n.op == Op::IsNull ? isNull : !isNull);
        }
        case Op::In: case Op::NotIn:
        {
            const Variant a = Value(*n.kids[0]);
            // A null value fails NOT IN as well as IN.
            if (a.IsNull() || a.IsEmpty())
                return Variant(false);
            bool found = false;
            for (size_t i = 1; i < n.kids.size() && !found; ++i)
            {
                bool ok = false;
                // ok must be tested because an incomparable entry also returns 0. A null in the
                // list is thus simply no match: 2 NOT IN (1, NULL) is true.
                found = CompareVariants(a, Value(*n.kids[i]), ci, ok) == 0 && ok;
            }
            return Variant(n.op == Op::In ? found : !found);
        }
        case Op::Between: case Op::NotBetween:
        {
            const Variant a = Value(*n.kids[0]);
            bool ok1 = false, ok2 = false;
            const int c1 = CompareVariants(a, Value(*n.kids[1]), ci, ok1);
            const int c2 = CompareVariants(a, Value(*n.kids[2]), ci, ok2);
            if (!ok1 || !ok2)
                return Variant(false);
            // Both bounds are inclusive, and swapped bounds are not reordered: 7 BETWEEN 9 AND 5
            // is false.
            const bool in = c1 >= 0 && c2 <= 0;
            return Variant(n.op == Op::Between ? in : !in);
        }
        // The C++ operator skips the right side when the left decides, so the getter may not be
        // called for fields there.
        case Op::And: return Variant(Truth(Value(*n.kids[0])) && Truth(Value(*n.kids[1])));
        case Op::Or: return Variant(Truth(Value(*n.kids[0])) || Truth(Value(*n.kids[1])));
        // There is no third, unknown state: when a is null, a = 1 is false, so NOT a = 1 is true
        // although a <> 1 is false.
        case Op::Not: return Variant(!Truth(Value(*n.kids[0])));
        case Op::Add: case Op::Sub: case Op::Mul: case Op::Div: case Op::Concat: return Arith(n);
        case Op::Neg:
        {
            const Variant a = Value(*n.kids[0]);
            // Int stays Int; other values go through AsNumber, so the text '5' becomes the Double
            // -5.
            if (a.GetKind() == Variant::Kind::Int)
                return Variant(static_cast<long long>(-a.IntValue()));
            double x = 0;
            return AsNumber(a, x) ? Variant(-x) : Variant::Null();
        }
        case Op::Upper: case Op::Lower: case Op::Trim: case Op::TrimLeft: case Op::TrimRight:
        {
            const Variant a = Value(*n.kids[0]);
            if (a.IsNull() || a.IsEmpty())
                return Variant::Null();
            const String s = a.AsString();
            switch (n.op)
            {
            case Op::Upper: return Variant(s.toUpper());
            case Op::Lower: return Variant(s.toLower());
            case Op::Trim: return Variant(Trim(s));
            case Op::TrimLeft: return Variant(TrimLeft(s));
            default: return Variant(TrimRight(s));
            }
        }
        case Op::Substring:
        {
            const Variant a = Value(*n.kids[0]);
            if (a.IsNull() || a.IsEmpty() || n.kids.size() < 2)
                return Variant::Null();
            const int from = Value(*n.kids[1]).AsInteger();
            // Without a count, the largest int stands for the rest of the text.
            const int count = n.kids.size() > 2 ? Value(*n.kids[2]).AsInteger() : 0x7fffffff;
            return Variant(Copy(a.AsString(), from, count));
        }
        }
        return Variant::Null();
    }
};

} // namespace

// A syntax error or unknown field leaves by exception, so a returned object has a complete tree.
// It keeps field indexes, not names, and must be parsed again if the field numbering changes.
std::shared_ptr<FilterExpr> FilterExpr::Parse(const String& text, const Resolver& resolve)
{
    auto e = std::make_shared<FilterExpr>();
    Parser p(text, resolve);
    e->root_ = p.ParseAll();
    return e;
}

FilterExpr::~FilterExpr() = default;

// Needs the root that Parse sets. The record passes only if the whole expression gives a Bool
// true.
bool FilterExpr::Matches(const Getter& get, bool ci, bool partial) const
{
    Eval ev{get, ci, partial};
    return Eval::Truth(ev.Value(*root_));
}

// Returns the value as computed, not reduced to true or false. Partial matching is off, so a
// trailing star after = is an ordinary character.
Variant FilterExpr::Evaluate(const Getter& get, bool ci) const
{
    Eval ev{get, ci, false};
    return ev.Value(*root_);
}

} // namespace platform
