// The real program's composition: what Tarvolin links (the system library) and runs at start-up
// (InstallSystemHooks) leaves no hook unset whose installing unit is built. No fake hook is installed in this
// program, so none can hide a missing real one.

#include "session/SystemHooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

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
