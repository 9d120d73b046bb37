// Every server object the client calls (server/manifest.txt and server/manifest.d/*.txt) exists on its servers with the expected
// parameters or columns, and routine names are not overloaded.
#include "Pg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

using namespace testsupport;
using namespace servertest;

namespace
{

// One parsed manifest line. For example, "both function firm.f (IN int) bool" gives servers
// "both", schema "firm", name "f", items {"IN integer"} and returns "boolean". The file and line
// serve only to locate a problem in the report.
struct Entry
{
    std::string file;
    int line = 0;
    std::string servers, kind, schema, name;
    std::vector<std::string> items; // parameters ("INOUT numeric") or columns
    std::string returns;            // functions: "void", a type, or "" for the record of INOUT parameters
};

// Also strips a trailing carriage return, so files with Windows line ends parse alike. Text made
// only of blanks becomes empty, since npos + 1 wraps to 0 in the second erase.
std::string Trim(std::string s)
{
    s.erase(0, s.find_first_not_of(" \t"));
    s.erase(s.find_last_not_of(" \t\r") + 1);
    return s;
}

// The server's spelling of a type written in the manifest.
std::string CanonicalType(std::string t)
{
    // Only whole names are replaced, to match what format_type prints; a type not listed here
    // passes through unchanged.
    static const std::map<std::string, std::string> aliases = {
        {"varchar", "character varying"}, {"timestamp", "timestamp without time zone"}, {"int", "integer"},
        {"bool", "boolean"}, {"text", "text"}};
    auto it = aliases.find(t);
    return it == aliases.end() ? t : it->second;
}

// The first word is the mode and the rest is the type, so "INOUT timestamp" becomes "INOUT
// timestamp without time zone". Text without a space is returned as it is.
std::string CanonicalParam(const std::string &p)
{
    const auto sp = p.find(' ');
    if (sp == std::string::npos)
        return p;
    return p.substr(0, sp) + " " + CanonicalType(Trim(p.substr(sp + 1)));
}

void ReadManifestFile(const std::filesystem::path &path, std::vector<Entry> &entries, std::vector<std::string> &problems)
{
    std::ifstream in(path);
    // No early return is needed: getline fails at once on a stream that did not open, so the loop
    // adds nothing.
    if (!in)
        problems.push_back("cannot read " + path.string());
    std::string text;
    // Blank and comment lines are counted too, so n matches the line shown in an editor.
    for (int n = 1; std::getline(in, text); ++n)
    {
        text = Trim(text);
        if (text.empty() || text[0] == '#')
            continue;
        Entry e;
        e.file = path.filename().string();
        e.line = n;
        std::istringstream head(text);
        std::string qualified;
        // Each word ends at white space, so the manifest needs a space between the name and its
        // "(", or the bracket would become part of the name.
        head >> e.servers >> e.kind >> qualified;
        const auto open = text.find('('), close = text.rfind(')');
        const auto dot = qualified.find('.');
        const bool routine = e.kind == "function" || e.kind == "procedure";
        // Only a sequence may go without a bracketed list. A rejected line is reported and
        // skipped, so the remaining lines are still checked.
        if (dot == std::string::npos || (e.kind != "sequence" && (open == std::string::npos || close < open)) ||
            (e.servers != "both" && e.servers != "central" && e.servers != "retail"))
        {
            problems.push_back(e.file + " line " + std::to_string(n) + " is malformed: " + text);
            continue;
        }
        e.schema = qualified.substr(0, dot);
        e.name = qualified.substr(dot + 1);
        if (open != std::string::npos)
        {
            std::istringstream list(text.substr(open + 1, close - open - 1));
            // Splits at every comma, so an item cannot contain one itself. Empty items are
            // dropped, which makes "()" a list without parameters. Column names are only trimmed,
            // while parameters also get the server's type names.
            for (std::string item; std::getline(list, item, ',');)
                if (!Trim(item).empty())
                    e.items.push_back(routine ? CanonicalParam(Trim(item)) : Trim(item));
            // Whatever follows the closing bracket is the return type; if nothing does, it stays
            // empty and is later read as "record".
            e.returns = Trim(text.substr(close + 1));
            if (!e.returns.empty())
                e.returns = CanonicalType(e.returns);
        }
        entries.push_back(e);
    }
}

// server/manifest.txt, then every server/manifest.d/*.txt in name order (other owners add theirs there).
std::vector<Entry> ReadManifest(std::vector<std::string> &problems)
{
    const std::filesystem::path dir(TARVOLIN_SERVER_DIR);
    std::vector<Entry> entries;
    ReadManifestFile(dir / "manifest.txt", entries, problems);
    std::vector<std::filesystem::path> extra;
    // With an error code, a missing manifest.d gives an empty loop instead of an exception, so
    // that directory is optional.
    std::error_code ec;
    for (const auto &f : std::filesystem::directory_iterator(dir / "manifest.d", ec))
        if (f.path().extension() == ".txt")
            extra.push_back(f.path());
    // Directory iteration has no defined order; sorting keeps the order of checks and reports
    // stable.
    std::sort(extra.begin(), extra.end());
    for (const auto &f : extra)
        ReadManifestFile(f, entries, problems);
    return entries;
}

// Uses the same ", " separator as string_agg in the queries below, so the lists can be compared as
// plain text.
std::string Join(const std::vector<std::string> &v)
{
    std::string out;
    for (const auto &s : v)
        out += (out.empty() ? "" : ", ") + s;
    return out;
}

} // namespace

// Takes the server as its parameter, so the same manifest is checked once against each kind.
class Manifest : public ::testing::TestWithParam<Server>
{
};

// Mismatches are collected and reported together at the end, so one run lists them all instead of
// stopping at the first.
TEST_P(Manifest, EveryEntryExistsAsTheClientCallsIt)
{
    std::vector<std::string> problems;
    const std::vector<Entry> entries = ReadManifest(problems);
    ASSERT_FALSE(entries.empty()) << (problems.empty() ? "empty manifest" : problems.front());

    const Server server = GetParam();
    const std::string side = server == Server::Central ? "central" : "retail";
    // Declared before the session, so it is destroyed after it and the connection is closed by
    // then.
    ScratchDatabase db(server);
    Session s(db.ConnInfo());
    ASSERT_TRUE(s.Connected()) << s.ConnectError();
    std::string firm = FirmOf(server);
    // Catalog names are compared exactly, and unquoted names are stored in lower case. Taking
    // unsigned char keeps tolower defined for characters above 127.
    std::transform(firm.begin(), firm.end(), firm.begin(), [](unsigned char c) { return std::tolower(c); });

    for (const Entry &e : entries)
    {
        if (e.servers != "both" && e.servers != side)
            continue;
        // "firm" is a placeholder for the schema of the server being tested; other schema names
        // are used as written.
        const std::string schema = e.schema == "firm" ? firm : e.schema;
        const std::string where = e.file + " line " + std::to_string(e.line) + " " + e.schema + "." + e.name + ": ";
        if (e.kind == "function" || e.kind == "procedure")
        {
            // PostgreSQL leaves proallargtypes and proargmodes null when all parameters are plain
            // IN, so the query falls back to proargtypes and a matching array of 'i'. The
            // ordinality keeps the declared order, and a routine without parameters gives an empty
            // string.
            const Result r = s.Must(
                "SELECT p.prokind, COALESCE((SELECT string_agg(CASE a.m WHEN 'i' THEN 'IN' WHEN 'b' THEN 'INOUT' "
                "WHEN 'o' THEN 'OUT' ELSE a.m::text END || ' ' || format_type(a.t, NULL), ', ' ORDER BY a.n) "
                "FROM unnest(COALESCE(p.proallargtypes, p.proargtypes::oid[]), "
                "COALESCE(p.proargmodes, array_fill('i'::\"char\", ARRAY[p.pronargs::int]))) WITH ORDINALITY "
                "AS a(t, m, n)), ''), format_type(p.prorettype, NULL) "
                "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = $1 AND p.proname = $2",
                {schema, e.name});
            // The catalog has one row per signature, so two or more rows mean an overloaded name.
            // Without exactly one row there is nothing definite to compare, so the entry ends
            // here.
            if (r.rows.size() != 1)
            {
                problems.push_back(where + (r.rows.empty() ? "missing" : "overloaded (" +
                                                                            std::to_string(r.rows.size()) + ")"));
                continue;
            }
            const std::string kind = *r.rows[0][0], args = *r.rows[0][1], ret = *r.rows[0][2];
            // Fails in both directions: a procedure listed as a function, and the reverse.
            if ((e.kind == "procedure") != (kind == "p"))
                problems.push_back(where + "is not a " + e.kind);
            // Modes, types and their order must match; parameter names are not compared.
            if (args != Join(e.items))
                problems.push_back(where + "parameters (" + args + "), expected (" + Join(e.items) + ")");
            if (e.kind == "function")
            {
                const std::string expected = e.returns.empty() ? "record" : e.returns;
                if (ret != expected)
                    problems.push_back(where + "returns " + ret + ", expected " + expected);
            }
        }
        else if (e.kind == "table" || e.kind == "view" || e.kind == "sequence")
        {
            const Result r = s.Must("SELECT c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                    "WHERE n.nspname = $1 AND c.relname = $2",
                                    {schema, e.name});
            // The relkind codes are 'r' for an ordinary table, 'v' for a view and 'S' for a
            // sequence.
            const std::string want = e.kind == "table" ? "r" : e.kind == "view" ? "v" : "S";
            if (r.rows.empty() || *r.rows[0][0] != want)
            {
                // Skips the column checks, which would otherwise report each column of a missing
                // table as well.
                problems.push_back(where + "missing (or not a " + e.kind + ")");
                continue;
            }
            // Listed columns only have to exist; their order and types, and further columns, are
            // not checked.
            for (const std::string &col : e.items)
            {
                const Result c = s.Must("SELECT 1 FROM information_schema.columns WHERE table_schema = $1 AND "
                                        "table_name = $2 AND column_name = $3",
                                        {schema, e.name, col});
                if (c.rows.empty())
                    problems.push_back(where + "has no column " + col);
            }
        }
        else if (e.kind == "temp")
        {
            // A temporary table is visible only to the session that created it, so it is made and
            // inspected through the same s. Run is used because a failure is recorded as a problem
            // here.
            const Result made = s.Run("CALL " + schema + ".create_qlv_temp('" + e.name + "')");
            if (!made.ok)
            {
                problems.push_back(where + "cannot be created: " + made.message);
                continue;
            }
            // Positive attnum values leave out system columns, and dropped columns keep their
            // catalog rows, so both are filtered.
            const Result cols = s.Must("SELECT string_agg(attname, ', ' ORDER BY attnum) FROM pg_attribute WHERE "
                                       "attrelid = to_regclass('pg_temp.' || $1) AND attnum > 0 AND NOT attisdropped",
                                       {e.name});
            // Stricter than for ordinary tables: the full column list must match, in order.
            if (cols.Value() != Join(e.items))
                problems.push_back(where + "columns (" + cols.Value() + "), expected (" + Join(e.items) + ")");
        }
        else
            problems.push_back(where + "unknown kind " + e.kind);
    }
    for (const auto &p : problems)
        ADD_FAILURE() << p;
}

// The lambda puts "central" or "retail" into the test names, so a failure shows which server it
// concerns.
INSTANTIATE_TEST_SUITE_P(Both, Manifest, ::testing::Values(Server::Central, Server::Retail),
                         [](const auto &i) { return i.param == Server::Central ? "central" : "retail"; });
