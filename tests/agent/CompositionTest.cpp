// The real program's composition: what Tarvolin links (the system library) and runs at start-up
// (InstallSystemHooks) leaves no hook unset whose installing unit is built. No fake hook is installed in this
// program, so none can hide a missing real one. The hooks checked are found in the headers' declarations, so a
// hook declared but left out of the lists fails too.

#include "session/SystemHooks.h"

#include "agent/Sincronizari.h"
#include "session/cContCon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace
{
const std::filesystem::path Root = TARVOLIN_SOURCE_DIR;

std::string Read(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A settable function declared in a header: a global (extern), a class's static member, or a member of a
// hooks structure (T...Hooks). What its comment says: "Installed by <unit>", "Waiting for <what>", or
// "Optional:" (a listener or a test's seam, not a start-up hook).
struct Declared
{
    std::string File, Id, Comment;
    bool Installed = false, Waiting = false, Optional = false;
};

std::vector<Declared> DeclaredHooks()
{
    static const char *const Folders[] = {"platform", "framework", "session", "tools", "nomenclatures", "pricing",
                                          "lists", "printing", "agent", "documents", "accounting", "sales", "retail",
                                          "production", "navigator", "import", "integrations", "assets", "crm",
                                          "dbconvert"};
    static const std::regex start(R"(^\s*(extern |static |)std::function<)");
    static const std::regex hooksType(R"(^(struct|class) T\w*Hooks\b)");
    static const std::regex name(R"((\w+)\s*;\s*(//.*)?$)");
    std::vector<Declared> out;
    for (const char *folder : Folders)
    {
        std::error_code ec;
        if (!std::filesystem::exists(Root / folder))
            continue;
        for (const auto &f : std::filesystem::recursive_directory_iterator(Root / folder, ec))
        {
            if (f.path().extension() != ".h")
                continue;
            std::vector<std::string> lines;
            {
                std::ifstream in(f.path());
                for (std::string l; std::getline(in, l);)
                    lines.push_back(l);
            }
            bool inHooks = false;
            for (size_t i = 0; i < lines.size(); ++i)
            {
                const std::string &l = lines[i];
                if (std::regex_search(l, hooksType))
                    inHooks = true;
                else if (inHooks && l.rfind("};", 0) == 0)
                    inHooks = false;
                std::smatch m;
                if (!std::regex_search(l, m, start) || (m[1].length() == 0 && !inHooks))
                    continue;
                std::string text = l, inside; // a comment may also stand inside a declaration of several lines
                for (size_t j = i; text.find(';') == std::string::npos && j + 1 < lines.size();)
                {
                    const std::string &next = lines[++j];
                    const auto at = next.find_first_not_of(" \t");
                    if (at != std::string::npos && next.compare(at, 2, "//") == 0)
                        inside += next + "\n";
                    else
                        text += next;
                }
                std::smatch n;
                if (!std::regex_search(text, n, name)) // a function answering a reference is not a variable
                    continue;
                Declared d;
                d.File = std::filesystem::relative(f.path(), Root).string();
                d.Id = n[1];
                for (size_t k = i; k > 0 && lines[k - 1].find_first_not_of(" \t") != std::string::npos &&
                                   lines[k - 1].compare(lines[k - 1].find_first_not_of(" \t"), 2, "//") == 0;
                     --k)
                    d.Comment = lines[k - 1] + "\n" + d.Comment;
                d.Comment += inside;
                d.Installed = d.Comment.find("Installed by ") != std::string::npos;
                d.Waiting = d.Comment.find("Waiting for ") != std::string::npos;
                d.Optional = d.Comment.find("Optional:") != std::string::npos;
                out.push_back(d);
            }
        }
    }
    return out;
}

bool Names(const std::string &Listed, const std::string &Id)
{
    if (Listed == Id)
        return true;
    for (const char *sep : {"::", "."})
    {
        const std::string tail = sep + Id;
        if (Listed.size() > tail.size() && Listed.compare(Listed.size() - tail.size(), tail.size(), tail) == 0)
            return true;
    }
    return false;
}
} // namespace

TEST(Composition, TheProgramInstallsItsHooksFirst)
{
    const std::string main = Read(Root / "agent/Tarvolin.cpp");
    const auto body = main.find("int main(");
    ASSERT_NE(body, std::string::npos);
    const auto install = main.find("InstallSystemHooks();", body);
    ASSERT_NE(install, std::string::npos) << "Tarvolin's main does not run InstallSystemHooks";
    // before the first other statement of main
    EXPECT_EQ(main.find(';', body), install + std::string("InstallSystemHooks()").size());
}

TEST(Composition, EveryHookWhoseInstallerIsBuiltIsSetAndNoWaitingOneIs)
{
    InstallSystemHooks();
    std::set<std::string> names;
    int installed = 0;
    for (const TQlvHookInfo& h : SystemHookList())
    {
        const std::string name = h.Name.toStdString();
        EXPECT_TRUE(names.insert(name).second) << name << " is listed twice";
        ASSERT_NE(h.Installer.isEmpty(), h.Waiting.isEmpty()) << name << ": an installer or what it waits for";
        if (!h.Installer.isEmpty())
        {
            ++installed;
            const auto unit = Root / (h.Installer.toStdString() + ".cpp");
            EXPECT_TRUE(std::filesystem::exists(unit)) << name << ": installer " << unit << " does not exist";
            EXPECT_TRUE(h.IsSet()) << name << " is unset although " << h.Installer.toStdString() << " installs it";
        }
        else
            EXPECT_FALSE(h.IsSet()) << name << " is set at start-up: name the unit that installs it instead of "
                                    << h.Waiting.toStdString();
    }
    EXPECT_GT(installed, 0);
}

// Every hook a header declares is in the lists, with the installer or the wait its declaration states; in the
// lower libraries (platform, framework) every settable function says which of the three it is.
TEST(Composition, EveryDeclaredHookIsListedAsItsDeclarationSays)
{
    const std::vector<Declared> declared = DeclaredHooks();
    ASSERT_FALSE(declared.empty());
    const std::vector<TQlvHookInfo> listed = SystemHookList();
    for (const Declared &d : declared)
    {
        const std::string where = d.File + ": " + d.Id + ": ";
        const bool lower = d.File.rfind("platform", 0) == 0 || d.File.rfind("framework", 0) == 0;
        if (!d.Installed && !d.Waiting && !d.Optional)
        {
            EXPECT_FALSE(lower) << where << "its declaration says neither \"Installed by\", \"Waiting for\" nor "
                                << "\"Optional:\"";
            continue;
        }
        if (d.Optional)
            continue;
        const TQlvHookInfo *h = nullptr;
        for (const TQlvHookInfo &l : listed)
            if (Names(l.Name.toStdString(), d.Id))
                h = &l;
        if (!h)
        {
            ADD_FAILURE() << where << "declared as a hook but in neither list";
            continue;
        }
        if (!h->Installer.isEmpty())
            EXPECT_TRUE(d.Comment.find("Installed by " + h->Installer.toStdString()) != std::string::npos)
                << where << "listed as installed by " << h->Installer.toStdString() << ", its declaration says\n"
                << d.Comment;
        else
            EXPECT_TRUE(d.Waiting) << where << "listed as waiting, its declaration says\n" << d.Comment;
    }
}

// Inside one library units call each other directly: the edit form, the form bases and the title bar reach the
// grids, utilities, designer and translation of their own library through no settable function.
TEST(Composition, TheFormBasesReachTheirOwnLibraryWithoutHooks)
{
    for (const Declared &d : DeclaredHooks())
        for (const char *header : {"framework/controls/QlvDBEditForm.h", "framework/controls/QlvForms.h",
                                   "framework/controls/QlvTitle.h"})
            EXPECT_NE(d.File, header) << d.Id << " is a hook; call the unit that installs it directly\n" << d.Comment;
}

// The price take-over of the real program reads the session's constants: set at start-up, and answering "no
// constants object" while the session has none (the tray agent), so no price message is sent from there.
TEST(Composition, ThePriceTakeOverReadsTheSessionsConstantsObject)
{
    InstallSystemHooks();
    ASSERT_TRUE(Tarvolin_ConstantaSesiune);
    ASSERT_EQ(KConst, nullptr);
    String v = "neatins";
    EXPECT_FALSE(Tarvolin_ConstantaSesiune("AdminBaza", v));
    EXPECT_EQ(v, "neatins");
}
