// The layers' fences, read from the sources: Qt stays inside platform/, and the database driver's types stay
// inside platform/db and the framework's data layer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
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
