// The layers' fences, read from the sources: Qt stays inside platform/, and the database driver's types stay
// inside platform/db and the framework's data layer; outside platform/ no catch swallows an error unsaid.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const fs::path Root = TARVOLIN_SOURCE_DIR;

// Folders of the sources proper; platform/ is the one place for Qt, the rest are not built into the programs.
bool IsSystemSource(const fs::path& rel)
{
    static const std::set<std::string> outside = {"platform", "tests", "bench", "server", "scripts", "cmake"};
    const std::string top = rel.begin()->string();
    if (outside.count(top) || top.rfind("build", 0) == 0 || top[0] == '.')
        return false;
    const std::string ext = rel.extension().string();
    return ext == ".h" || ext == ".cpp";
}

std::vector<fs::path> Sources()
{
    std::vector<fs::path> out;
    for (const auto& top : fs::directory_iterator(Root))
    {
        if (!top.is_directory() || !IsSystemSource(fs::relative(top.path(), Root) / "x.h"))
            continue;
        for (const auto& e : fs::recursive_directory_iterator(top.path()))
            if (e.is_regular_file() && IsSystemSource(fs::relative(e.path(), Root)))
                out.push_back(fs::relative(e.path(), Root));
    }
    return out;
}

// The files whose lines match, with the first such line.
std::vector<std::string> Breaking(const std::regex& line, const std::set<std::string>& allowedFolders)
{
    std::vector<std::string> out;
    for (const fs::path& rel : Sources())
    {
        const std::string name = rel.generic_string();
        bool inAllowed = false;
        for (const std::string& f : allowedFolders)
            inAllowed = inAllowed || name.rfind(f + "/", 0) == 0;
        if (inAllowed)
            continue;
        std::ifstream in(Root / rel);
        for (std::string l; std::getline(in, l);)
            if (std::regex_search(l, line))
            {
                out.push_back(rel.generic_string() + ": " + l);
                break;
            }
    }
    return out;
}

std::string FileOf(const std::string& hit) { return hit.substr(0, hit.find(':')); }

// The lines of a source that cut or search a QString by its 0-based positions. A receiver declared in the same
// file as a byte array, a list or a standard container has 0-based methods of its own and is not a QString;
// geometry's left()/right() take no argument.
std::vector<std::string> ZeroBasedStringCalls(const std::string& text)
{
    static const std::regex other(
        R"(\b(?:QByteArray|QStringList|QList<[^;()]*>|QVector<[^;()]*>|std::(?:vector|deque|list|string)(?:<[^;()]*>)?)\s*[&*]*\s*(?:const\s+)?([A-Za-z_]\w*))");
    static const std::regex call(R"((?:([A-Za-z_]\w*)|[)\]])\s*(?:\.|->)\s*(?:mid|left|right|indexOf|lastIndexOf)\(\s*[^)\s])");
    auto has = [](const std::string& l, std::initializer_list<const char*> words)
    {
        for (const char* w : words)
            if (l.find(w) != std::string::npos)
                return true;
        return false;
    };
    // the regular expressions only on the lines that can match: a whole tree is read
    std::vector<std::string> candidates;
    std::set<std::string> notStrings;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
    {
        if (has(l, {"QByteArray", "QStringList", "QList<", "QVector<", "std::"}))
            for (std::sregex_iterator m(l.begin(), l.end(), other), end; m != end; ++m)
                notStrings.insert((*m)[1].str());
        if (has(l, {"mid(", "left(", "right(", "ndexOf("}))
            candidates.push_back(l);
    }
    std::vector<std::string> out;
    for (const std::string& l : candidates)
    {
        const std::string code = l.substr(0, l.find("//"));
        for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m)
            if (!(*m)[1].matched || !notStrings.count((*m)[1].str()))
            {
                out.push_back(l);
                break;
            }
    }
    return out;
}

// The catch blocks of a source with nothing between their braces, by their first line: a failure caught there
// is neither handled, reported nor rethrown, nor does a comment say why it may be dropped.
std::vector<std::string> EmptyCatches(const std::string& text)
{
    // a scan by hand: a regular expression over every whole source took seconds
    auto blank = [&](std::size_t i) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        return i;
    };
    auto word = [&](std::size_t i) { return i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'); };
    std::vector<std::string> out;
    for (std::size_t at = text.find("catch"); at != std::string::npos; at = text.find("catch", at + 5))
    {
        if ((at > 0 && word(at - 1)) || word(at + 5))
            continue;
        std::size_t i = blank(at + 5);
        if (i >= text.size() || text[i] != '(')
            continue;
        const std::size_t close = text.find(')', i);
        if (close == std::string::npos)
            break;
        i = blank(close + 1);
        if (i >= text.size() || text[i] != '{')
            continue;
        i = blank(i + 1);
        if (i < text.size() && text[i] == '}')
        {
            const std::size_t from = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
            out.push_back(text.substr(from, text.find('\n', at) - from));
        }
    }
    return out;
}

// Each allow-listed file must still break the fence (else its entry goes), and nothing else may.
void Check(const std::vector<std::string>& hits, const std::set<std::string>& allowed, const char* fence)
{
    std::set<std::string> seen;
    for (const std::string& h : hits)
    {
        seen.insert(FileOf(h));
        EXPECT_TRUE(allowed.count(FileOf(h))) << fence << ": " << h;
    }
    for (const std::string& a : allowed)
        EXPECT_TRUE(seen.count(a)) << fence << ": " << a << " no longer needs its allow-list entry; remove it";
}

} // namespace

TEST(Fences, QtStaysInsidePlatform)
{
    const std::regex qtInclude(R"(^\s*#\s*include\s*<(Q[A-Za-z]|Qt[A-Za-z]*/|q[a-z0-9_]+\.h>))");
    const auto hits = Breaking(qtInclude, {});
    Check(hits, {}, "Qt include outside platform/");
}

TEST(Fences, DatabaseDriverTypesStayInTheDataLayers)
{
    const std::regex driverType(R"(\bplatform::Db[A-Z])");
    const auto hits = Breaking(driverType, {"framework/data"});
    Check(hits, {}, "platform::Db* outside platform/db and framework/data");
}

TEST(Fences, TheScanSeesTheSystemFolders)
{
    // a fence that reads nothing holds nothing
    std::set<std::string> tops;
    for (const fs::path& rel : Sources())
        tops.insert(rel.begin()->string());
    for (const char* t : {"framework", "session", "tools", "agent"})
        EXPECT_TRUE(tops.count(t)) << t;
    EXPECT_FALSE(tops.count("platform"));
}

TEST(Fences, QStringPositionsOutsidePlatformAreOneBased)
{
    // Copy, Pos, PosEx, LastDelimiter, LeftStr/RightStr: the positions the system's rules are written in
    std::vector<std::string> hits;
    for (const fs::path& rel : Sources())
    {
        std::ifstream in(Root / rel);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string& l : ZeroBasedStringCalls(text))
            hits.push_back(rel.generic_string() + ": " + l);
    }
    Check(hits, {}, "QString's 0-based mid/left/right/indexOf/lastIndexOf outside platform/");
}

TEST(Fences, TheStringPositionFenceTellsStringsFromOtherTypes)
{
    struct TCase
    {
        const char* name;
        const char* text;
        bool flagged;
    };
    const TCase cases[] = {
        {"a string cut", "String s; s = s.mid(2);", true},
        {"a string search", "const int p = s.indexOf(';');", true},
        {"through a pointer", "p->left(3);", true},
        {"on a call's result", "f->AsString().right(2);", true},
        {"a byte array", "const QByteArray b = x;\nb.mid(bom);", false},
        {"a list", "const QStringList lines = t.split(c);\nfor (auto &l : lines.mid(1)) {}", false},
        {"geometry", "const int x = r.left();", false},
        {"in a comment", "// the old s.mid(1) is gone", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(!ZeroBasedStringCalls(c.text).empty(), c.flagged) << c.name;
}

TEST(Fences, NoCatchOutsidePlatformIsEmpty)
{
    std::vector<std::string> hits;
    for (const fs::path& rel : Sources())
    {
        std::ifstream in(Root / rel);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string& l : EmptyCatches(text))
            hits.push_back(rel.generic_string() + ": " + l);
    }
    Check(hits, {}, "a catch with an empty block (handle, report or rethrow) outside platform/");
}

TEST(Fences, TheCatchFenceTellsEmptyBlocksFromHandledOnes)
{
    struct TCase
    {
        const char* name;
        const char* text;
        bool flagged;
    };
    const TCase cases[] = {
        {"on one line", "try { f(); } catch (...) {}", true},
        {"over lines", "try\n{\n    f();\n}\ncatch (const std::exception &)\n{\n}\n", true},
        {"a typed one, same line", "} catch (const Exception& e) {\n    }", true},
        {"reported", "catch (...)\n{\n    qlvdata::TraceIgnoredError(\"f \");\n}", false},
        {"rethrown", "catch (...) { Undo(); throw; }", false},
        {"its reason said", "catch (...)\n{\n    // a hint only: the save goes on\n}", false},
        {"an empty block after it", "catch (...) { g(); }\n{}", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(!EmptyCatches(c.text).empty(), c.flagged) << c.name;
}
