/*
 * Scans a statement for names that the firm's map ties to working tables and creates the ones the
 * session lacks. ForFirm gets the map through ReadMap and shares it read-only between instances,
 * while state_, tentative_ and makeAll_ belong to one instance and follow one session. Before must
 * run ahead of the statement: it first settles what the last transaction did to the tables, then
 * gathers needs through Words, Collect and Look and hands them to Make. Refused deals with a miss,
 * by a full Make at once or by leaving makeAll_ for a later Before.
 */
#include "framework/data/QlvWorkingTables.h"

#include "platform/db/Connection.h"
#include "platform/db/Errors.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

// A table is known by its position in names; the int values below and state_ in the watcher use
// that same number, so names must not be reordered once filled.
struct TQlvWorkingTables::TMap
{
    struct TEntry
    {
        // May repeat a number; Before sorts and removes duplicates.
        std::vector<int> tables;
        // Set by a "*" in the object's list, and answered by making the full set.
        bool all = false;
    };
    std::vector<std::string> names;
    std::unordered_map<std::string, int> index;    // a working table's own name
    std::unordered_map<std::string, TEntry> words; // a working table's or an object's name
    std::unordered_map<std::string, int> bases;    // a working table's name without "tmp_"
};

namespace
{

std::atomic<int> g_misses{0};

// A dot or a double quote ends a word, so schema.tmp_a gives two words and a quoted "tmp_a" is
// found without its quotes.
bool IdentChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$'; }

// Folds ASCII letters only; the bytes of multi-byte UTF-8 characters pass unchanged.
std::string Lower(const char *s, qsizetype n)
{
    std::string w(size_t(n), ' ');
    for (qsizetype i = 0; i < n; ++i)
        w[size_t(i)] = (s[i] >= 'A' && s[i] <= 'Z') ? char(s[i] - 'A' + 'a') : s[i];
    return w;
}

// Each identifier-like word of the text, in lower case, and whether it stands inside a string literal; words
// starting with a digit are numbers.
template <class F>
void Words(const char *s, qsizetype n, F &&f)
{
    qsizetype i = 0;
    bool literal = false;
    while (i < n)
    {
        if (!IdentChar(s[i]))
        {
            // A doubled quote inside a literal flips the flag twice, so in 'it''s' both it and s
            // count as literal.
            if (s[i] == '\'')
                literal = !literal;
            ++i;
            continue;
        }
        const qsizetype b = i;
        while (i < n && IdentChar(s[i]))
            ++i;
        if (!(s[b] >= '0' && s[b] <= '9'))
            f(Lower(s + b, i - b), literal);
    }
}

std::shared_ptr<const TQlvWorkingTables::TMap> ReadMap(TConnection &c, const QByteArray &schema)
{
    // to_regclass gives NULL for a relation that does not exist, where naming it in a FROM would
    // raise an error.
    const std::unique_ptr<platform::DbResult> has =
        c.Execute("SELECT to_regclass('" + schema + ".qlv_temp_uz') IS NOT NULL AND to_regclass('" + schema +
                      ".qlv_temp_def') IS NOT NULL",
                  {});
    if (has->RowCount() == 0 || has->Value(0, 0) != "t")
        return nullptr;
    // Rows without a list are taken as working tables, and NULLS FIRST puts them ahead, so that
    // m->index is complete when the objects' lists are resolved below.
    const std::unique_ptr<platform::DbResult> r =
        c.Execute("SELECT nume::text, NULL::text FROM " + schema + ".qlv_temp_def UNION ALL SELECT obiect::text, "
                  "array_to_string(tabele, ',') FROM " + schema + ".qlv_temp_uz ORDER BY 2 NULLS FIRST",
                  {});
    auto m = std::make_shared<TQlvWorkingTables::TMap>();
    bool computed = false;
    for (int i = 0; i < r->RowCount(); ++i)
    {
        const std::string name = Lower(r->RawValue(i, 0), qsizetype(std::strlen(r->RawValue(i, 0))));
        if (r->IsNull(i, 1))
        {
            const int k = int(m->names.size());
            m->names.push_back(name);
            m->index[name] = k;
            m->words[name].tables.push_back(k);
            // routines build a working table's name from "tmp_" and the name of its table
            if (name.size() > 4 && name.compare(0, 4, "tmp_") == 0)
                m->bases[name.substr(4)] = k;
            continue;
        }
        computed = true;
        TQlvWorkingTables::TMap::TEntry &e = m->words[name];
        const std::string list = r->RawValue(i, 1);
        // The <= lets an empty list make one pass, which matches no name. "x,y" gives x from 0 and
        // y from 2, then b = 4 ends the loop. Names not in index are passed over.
        for (size_t b = 0; b <= list.size();)
        {
            size_t end = list.find(',', b);
            if (end == std::string::npos)
                end = list.size();
            const std::string t = list.substr(b, end - b);
            if (t == "*")
                e.all = true;
            else if (const auto it = m->index.find(t); it != m->index.end())
                e.tables.push_back(it->second);
            b = end + 1;
        }
    }
    // a server loaded without computing the map
    if (!computed)
        return nullptr;
    return m;
}

} // namespace

// state_ is sized from map_, which works because the class declares map_ first and so initialises
// it first. Map must not be null.
TQlvWorkingTables::TQlvWorkingTables(std::shared_ptr<const TMap> Map, const String &Schema)
    : map_(std::move(Map)), schema_(Schema.toUtf8()), state_(map_->names.size(), 0)
{
}

// A map once found stays in known for the life of the process, so later changes to it on the
// server are not picked up. A nullptr is not stored, and the server is asked again on the next
// call.
std::shared_ptr<TQlvWorkingTables> TQlvWorkingTables::ForFirm(TConnection &Connection, const String &Schema)
{
    static std::mutex lock;
    static std::map<String, std::shared_ptr<const TMap>> known;
    const String key = Connection.Params().Values("Server") + "|" + Connection.Params().Values("Port") + "|" +
                       Connection.Params().Values("Database") + "|" + LowerCase(Schema);
    std::shared_ptr<const TMap> m;
    {
        std::lock_guard<std::mutex> g(lock);
        if (const auto it = known.find(key); it != known.end())
            m = it->second;
    }
    // The query runs without the lock, so a slow server does not hold up other threads. Two of
    // them may both read the map; the later copy stays in known.
    if (!m)
    {
        m = ReadMap(Connection, Schema.toUtf8());
        if (!m)
            return nullptr;
        std::lock_guard<std::mutex> g(lock);
        known[key] = m;
    }
    return std::make_shared<TQlvWorkingTables>(m, Schema);
}

// A parameter names a table or an object by its whole value.
void TQlvWorkingTables::Collect(const char *Text, qsizetype Length, std::vector<int> &Out, bool &All) const
{
    qsizetype b = 0, e = Length;
    while (b < e && (Text[b] == ' ' || Text[b] == '"'))
        ++b;
    while (e > b && (Text[e - 1] == ' ' || Text[e - 1] == '"'))
        --e;
    // 63 bytes is PostgreSQL's standard limit for an identifier, so a longer value is not looked
    // up.
    if (e - b <= 0 || e - b > 63)
        return;
    // Looked up as a literal, so a value such as abc also finds tmp_abc through bases.
    Look(Lower(Text + b, e - b), true, Out, All);
}

// Only adds to Out and raises All, so one pair of variables can gather from the whole statement
// and its parameters.
void TQlvWorkingTables::Look(const std::string &Word, bool Literal, std::vector<int> &Out, bool &All) const
{
    if (const auto it = map_->words.find(Word); it != map_->words.end())
    {
        All = All || it->second.all;
        Out.insert(Out.end(), it->second.tables.begin(), it->second.tables.end());
    }
    if (!Literal)
        return;
    if (const auto it = map_->bases.find(Word); it != map_->bases.end())
        Out.push_back(it->second);
}

// Tables of state 1 keep their mark, since the rollback of the open transaction does not touch
// them.
void TQlvWorkingTables::Undo()
{
    for (int k : tentative_)
        state_[size_t(k)] = 0;
    tentative_.clear();
}

void TQlvWorkingTables::Before(platform::DbConnection &Server, const QByteArray &Sql, const platform::DbParamRow *Params)
{
    if (&Server != server_)
    {
        // a new session has none of them
        server_ = &Server;
        std::fill(state_.begin(), state_.end(), char(0));
        tentative_.clear();
    }
    std::vector<int> need;
    bool all = false, undone = false, discard = false;
    Words(Sql.constData(), Sql.size(), [&](const std::string &w, bool literal) {
        if (!literal && (w == "rollback" || w == "abort"))
            undone = true;
        else if (!literal && w == "discard")
            discard = true;
        else
            Look(w, literal, need, all);
    });
    if (Params)
        for (const platform::DbParam &p : *Params)
            if (!p.null && !p.binary)
                Collect(p.text.constData(), p.text.size(), need, all);
    // Read before Sql is sent, so it tells how earlier statements left the transaction.
    const platform::DbTxStatus st = Server.TxStatus();
    // DISCARD can drop temporary tables that were already committed, so state 1 is cleared as
    // well.
    if (discard)
    {
        std::fill(state_.begin(), state_.end(), char(0));
        tentative_.clear();
    }
    else if (undone || st == platform::DbTxStatus::InError)
        Undo();
    else if (st == platform::DbTxStatus::Idle && !tentative_.empty())
    {
        // the transaction that made them was committed
        for (int k : tentative_)
            state_[size_t(k)] = 1;
        // Had the transaction been undone, Undo would have emptied the list earlier, at the
        // ROLLBACK or at a statement met in the failed state.
        tentative_.clear();
    }
    // a failed transaction runs nothing until it is over
    if (st == platform::DbTxStatus::InError || undone)
        return;
    // A makeAll_ left by Refused turns the next statement that gets this far into a full creation,
    // whatever it names.
    all = all || makeAll_;
    std::sort(need.begin(), need.end());
    need.erase(std::unique(need.begin(), need.end()), need.end());
    std::vector<int> missing;
    for (int k : need)
        if (state_[size_t(k)] == 0)
            missing.push_back(k);
    if (all)
    {
        bool every = true;
        for (char s : state_)
            every = every && s != 0;
        if (every)
            return;
    }
    else if (missing.empty())
        return;
    Make(Server, missing, all);
}

void TQlvWorkingTables::Make(platform::DbConnection &Server, const std::vector<int> &Tables, bool All)
{
    // Outside a transaction the call commits on its own and its tables are final (1); inside one
    // they stand or fall with it (2). The marks are set after Exec returns, so an exception leaves
    // state_ as it was.
    const char mark = Server.TxStatus() == platform::DbTxStatus::Idle ? 1 : 2;
    if (All)
        Server.Exec("CALL " + schema_ + ".create_qlv_temps()", {});
    else
    {
        platform::DbParam list;
        list.null = false;
        list.text = "{";
        // Builds an array literal such as {tmp_a,tmp_b}, passed as one parameter.
        for (size_t i = 0; i < Tables.size(); ++i)
            list.text += (i ? "," : "") + QByteArray::fromStdString(map_->names[size_t(Tables[i])]);
        list.text += "}";
        Server.Exec("SELECT " + schema_ + ".qlv_creeaza_tabele_lucru($1::varchar[])", {list});
    }
    auto made = [&](int k) {
        // A table at 1 must not become 2, or a later rollback would forget a table that still
        // exists.
        if (state_[size_t(k)] != 0)
            return;
        state_[size_t(k)] = mark;
        if (mark == 2)
            tentative_.push_back(k);
    };
    if (All)
    {
        for (int k = 0; k < int(state_.size()); ++k)
            made(k);
        makeAll_ = false;
    }
    else
        for (int k : Tables)
            made(k);
}

bool TQlvWorkingTables::Refused(platform::DbConnection &Server, const EDBEngineError &E)
{
    // 42P01 is PostgreSQL's code for an undefined table.
    if (E.SqlState != "42P01")
        return false;
    const QByteArray text = E.Primary.toUtf8();
    bool ours = false;
    // The message is searched for a working table's own name; a miss on some other relation is
    // neither counted nor retried.
    Words(text.constData(), text.size(), [&](const std::string &w, bool) { ours = ours || map_->index.count(w) > 0; });
    if (!ours)
        return false;
    // what the server's map did not foresee: every table, now or once the transaction is over
    std::fprintf(stderr, "working tables: %s, not made ahead of: %.300s\n", text.constData(), E.Sql.toUtf8().constData());
    ++g_misses;
    makeAll_ = true;
    if (std::getenv("QLV_WORKING_TABLES_STRICT") || Server.TxStatus() != platform::DbTxStatus::Idle)
        return false;
    Make(Server, {}, true);
    return true;
}

// Matches a table's own name, inside or outside a literal; object names and names without "tmp_"
// do not count.
bool TQlvWorkingTables::Names(const String &Text) const
{
    const QByteArray t = Text.toUtf8();
    bool named = false;
    Words(t.constData(), t.size(), [&](const std::string &w, bool) { named = named || map_->index.count(w) > 0; });
    return named;
}

int TQlvWorkingTables::Misses() { return g_misses.load(); }
