// Opening a file or link goes to the desktop as one URL; texts that are neither are refused.
#include "platform/os/Shell.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Puts a recording handler in place of the desktop and checks which texts ShellOpen passes on. An
// existing file and a web link arrive as URLs; missing files, command-like text and an empty text
// return false and never reach the handler.
TEST(ShellOpen, FilesAndLinksReachTheDesktopAsOneUrl)
{
    std::vector<String> opened;
    platform::SetShellOpenHandler([&](const String& url) { opened.push_back(url); return true; });
    const QString file = QDir::tempPath() + "/tarvolin shell test.txt";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(platform::ShellOpen(file));
    EXPECT_TRUE(platform::ShellOpen("https://example.com/raport?id=5"));
    EXPECT_FALSE(platform::ShellOpen(QDir::tempPath() + "/no-such-file.pdf"));
    EXPECT_FALSE(platform::ShellOpen("raport.pdf; rm -rf /"));
    EXPECT_FALSE(platform::ShellOpen(""));
    EXPECT_FALSE(platform::ShellOpen("file:///no/such/file.pdf"));
    // The handler refers to the local vector, so it is taken out before that vector goes away.
    platform::SetShellOpenHandler(nullptr);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].startsWith("file:///"));
    // The blanks in the file name may arrive percent-encoded or plain; both are accepted.
    EXPECT_TRUE(opened[0].endsWith("tarvolin%20shell%20test.txt") || opened[0].endsWith("tarvolin shell test.txt"));
    EXPECT_EQ(opened[1], "https://example.com/raport?id=5");
    QFile::remove(file);
}
