// The agent as its own process: a second start, a refused start-up and the stop signals. Each test holds the
// machine's single-instance lock, so they run one at a time.
#include "AgentFixture.h"
#include "platform/os/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <gtest/gtest.h>

TEST(AgentProgram, SecondStartExitsSilently)
{
    std::unique_ptr<platform::SingleInstance> held;
    platform::SingleInstance::Result r{};
    held = platform::SingleInstance::Acquire("Global\\Tarvolin", r);
    if (r != platform::SingleInstance::Result::First)
        GTEST_SKIP() << "an agent runs on this machine";
    QTemporaryDir home;
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("TARVOLIN_HOME", home.path());
    e.insert("TARVOLIN_DEMO_TICKS", "1");
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(TARVOLIN_EXE), {});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    EXPECT_FALSE(QFile::exists(home.filePath("Tarvolin.log")));
}

namespace
{
// The agent as a service manager starts it: its own process, no display, the program folder given.
class AgentProcess : public ::testing::Test
{
protected:
    std::unique_ptr<platform::SingleInstance> probe;
    QProcess p;

    void SetUp() override
    {
        platform::SingleInstance::Result r{};
        probe = platform::SingleInstance::Acquire("Global\\Tarvolin", r);
        if (r != platform::SingleInstance::Result::First)
            GTEST_SKIP() << "an agent runs on this machine";
        probe.reset();
    }
    void Start(const QString &home, const char *ticks, const QString &filePrinters = QString())
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        if (!filePrinters.isEmpty())
            e.insert("TARVOLIN_FILE_PRINTERS", filePrinters);
        e.insert("TARVOLIN_HOME", home);
        e.insert("TARVOLIN_DEMO_TICKS", ticks);
        e.remove("DISPLAY");
        e.remove("WAYLAND_DISPLAY");
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(TARVOLIN_EXE), {});
        ASSERT_TRUE(p.waitForStarted(10000));
    }
    static QString Log(const QString &home)
    {
        QFile f(QDir(home).filePath("Tarvolin.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};
} // namespace

TEST_F(AgentProcess, RefusedStartUpExitsWithAFailureStatus)
{
    QTemporaryDir home; // no "Tarvolin.ini"
    Start(home.path(), "1");
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(Log(home.path()).contains("Nu exista fisierul de configurari")) << Log(home.path()).toStdString();
}

TEST_F(AgentProcess, StopSignalEndsTheAgentCleanlyWithALogLine)
{
    agenttest::AgentEnv env(false);
    env.WriteIni();
    for (int sig : {SIGTERM, SIGINT})
    {
        QFile::remove(QDir(env.Home.path()).filePath("Tarvolin.log")); // each round waits for its own start
        Start(env.Home.path(), "0"); // runs until stopped
        for (int i = 0; i < 200 && !Log(env.Home.path()).contains("Test CanConnectToDB"); ++i)
            p.waitForFinished(50);
        ASSERT_EQ(p.state(), QProcess::Running) << Log(env.Home.path()).toStdString();
        p.waitForFinished(1000); // the start-up check has its connections
        ::kill(pid_t(p.processId()), sig);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        const QString name = sig == SIGTERM ? "SIGTERM" : "SIGINT";
        EXPECT_TRUE(Log(env.Home.path()).contains("] INFO: Oprit la cererea sistemului (" + name + ")"))
            << Log(env.Home.path()).toStdString();
    }
}

// A tick that takes prices over and prints their labels logs the agent's own lines; the list engine's internal
// trace (its parameters, its statement, its timing marks) stays out while the trace switch is off, and the
// workstation's firm has every constant the agent reads.
TEST_F(AgentProcess, ATickLogsTheAgentsLinesWithoutTheFrameworksTrace)
{
    agenttest::AgentEnv env(false);
    env.WriteIni({{"ListareEtichete", "DA"}, {"UserName", "admin"}});
    QFile defaults(QDir(env.Home.path()).filePath("Defaults.Ini"));
    ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
    defaults.write("[admin]\nImprimantaEtichete=Etichete PDF\n");
    defaults.close();
    const QString pdf = QDir(env.Home.path()).filePath("etichete.pdf");
    Start(env.Home.path(), "1", "Etichete PDF=" + pdf);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString log = Log(env.Home.path());
    EXPECT_TRUE(log.contains("] INFO: Start.")) << log.toStdString();
    EXPECT_TRUE(log.contains("Au fost preluate 4 preturi noi")) << log.toStdString();
    EXPECT_TRUE(QFile::exists(pdf)) << log.toStdString();
    for (const char *internal : {"Params(", "Sql.Text", "CRONO", "Ilegal NRCRT", "Nu exista constanta"})
        EXPECT_FALSE(log.contains(internal)) << internal << " in " << log.toStdString();
}
