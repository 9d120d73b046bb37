// The desktop's programs come from a test desktop: stand-in handlers registered with xdg-mime in a private
// XDG configuration, so the real machine's settings are neither read nor changed.
#include "platform/os/Desktop.h"
#include "platform/os/Process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, which holds the configuration, the desktop entries, the
// handler scripts and their logs. A test triggers an open through the platform functions and then
// reads with Log what the handler received.
class TestDesktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The variables are set in this process so that xdg-mime, run below as a child, inherits
        // them. XDG_CONFIG_DIRS names a folder that is not created, which keeps system-wide
        // defaults out.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath("share")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir_.filePath("sysconfig")));
        qputenv("DISPLAY", ":99"); // xdg-open looks only at whether a display is named
        // xdg-open uses these to choose a desktop's own opener or a named browser; without them it
        // falls back to the generic lookup of registered entries.
        for (const char* v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "BROWSER"})
            qunsetenv(v);
        // QFile::open does not create parent folders, so both must exist before MakeHandler writes
        // an entry.
        QDir().mkpath(dir_.filePath("config"));
        QDir().mkpath(dir_.filePath("share/applications"));
        handler_ = MakeHandler("viewer", "application/pdf");
        browser_ = MakeHandler("browser", "x-scheme-handler/https");
    }

    // a script that writes its arguments, one a line, to <name>.log, and a desktop entry that runs it
    String MakeHandler(const String& name, const String& mime)
    {
        const String script = dir_.filePath(name + "-handler.sh");
        QFile s(script);
        EXPECT_TRUE(s.open(QIODevice::WriteOnly));
        // The quoted "$@" keeps an argument with spaces whole, so a split argument would appear as
        // extra lines in the log.
        s.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + QFile::encodeName(dir_.filePath(name + ".log")) + "\"\n");
        s.close();
        // The entry's Exec line runs the script directly, which needs the execute bit.
        s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const String entry = "tarvolin-standin-" + name + ".desktop";
        QFile d(dir_.filePath("share/applications/" + entry));
        EXPECT_TRUE(d.open(QIODevice::WriteOnly));
        // %U is where the launcher puts the file or address. The fixed --from-desktop before it
        // shows in the log that the entry's own arguments were passed on.
        d.write(("[Desktop Entry]\nType=Application\nName=Stand-in " + name + "\nExec=" + script + " --from-desktop %U\nMimeType=" + mime + ";\n").toUtf8());
        d.close();
        // Runs after the entry is written and closed, because the default is registered by the
        // entry's file name.
        platform::Process::Run("xdg-mime", {"default", entry, mime}, 10000);
        return script;
    }

    // The handler runs in a process of its own, so the log is awaited for up to 300 x 10 ms = 3 s.
    // A log that never appears reads as an empty string, which fails the caller's comparison.
    String Log(const String& name)
    {
        QFile f(dir_.filePath(name + ".log"));
        for (int i = 0; i < 300 && !f.exists(); ++i)
            QThread::msleep(10);
        // The shell creates the log at the redirection, before printf has written anything, so
        // existence alone does not mean the content is there.
        QThread::msleep(20);
        return f.open(QIODevice::ReadOnly) ? String::fromUtf8(f.readAll()) : String();
    }

    QTemporaryDir dir_;
    String handler_, browser_;
};

}

TEST_F(TestDesktop, ProgramForExtensionComesFromTheRegisteredEntry)
{
    EXPECT_EQ(platform::MimeTypeForExtension("PDF"), "application/pdf");
    EXPECT_EQ(platform::MimeTypeForExtension(".pdf"), "application/pdf");
    EXPECT_EQ(platform::DefaultDesktopEntry("application/pdf"), "tarvolin-standin-viewer.desktop");
    std::vector<String> lead;
    // The program and its fixed arguments come back separately, and the %U placeholder is in
    // neither.
    EXPECT_EQ(platform::DesktopEntryProgram("tarvolin-standin-viewer.desktop", &lead), handler_);
    EXPECT_EQ(lead, std::vector<String>{"--from-desktop"});
    EXPECT_EQ(platform::DefaultProgramFor("pdf"), handler_);
    EXPECT_EQ(platform::DefaultBrowser(), browser_);
    // nothing registered or known
    EXPECT_EQ(platform::DefaultProgramFor("odt"), "");
    EXPECT_EQ(platform::MimeTypeForExtension("zzqqx"), "");
    // An entry name that is a path gives no program, just like an unknown one.
    EXPECT_EQ(platform::DesktopEntryProgram("../../etc/passwd"), "");
}

TEST_F(TestDesktop, FileOpensWithTheDesktopProgram)
{
    // The spaces and the semicolon would break the name into several arguments or commands if it
    // passed through a shell unquoted.
    const String doc = dir_.filePath("aviz de insotire; 1.pdf");
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    f.close();
    platform::OpenWithDesktop(doc);
    EXPECT_EQ(Log("viewer"), "--from-desktop\n" + doc + "\n");
}

TEST_F(TestDesktop, BrowserGetsTheAddressAsOneArgument)
{
    // Nothing has to listen at this address, as the handler only logs it. The space, & and $(id)
    // must arrive literally, neither split nor expanded.
    ASSERT_TRUE(platform::OpenInDefaultBrowser("https://127.0.0.1:1/a b?x=1&y=$(id)"));
    EXPECT_EQ(Log("browser"), "--from-desktop\nhttps://127.0.0.1:1/a b?x=1&y=$(id)\n");
}

TEST_F(TestDesktop, FailuresNameTheFile)
{
    const String txt = dir_.filePath("nota.zzqqx");
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x01\x02\x03");
    f.close();
    // Three failures: a file that does not exist, one that exists but whose extension has no known
    // type, and an empty path.
    for (const String& file : {dir_.filePath("missing.pdf"), txt, String()}) {
        try {
            platform::OpenWithDesktop(file, 10000);
            ADD_FAILURE() << "no error for " << file.toStdString();
        } catch (const platform::EProcessError& e) {
            // Every string contains the empty one, so the check would prove nothing for the empty
            // path.
            if (!file.isEmpty()) {
                EXPECT_TRUE(e.Message().contains(file)) << e.Message().toStdString();
            }
        }
    }
}
