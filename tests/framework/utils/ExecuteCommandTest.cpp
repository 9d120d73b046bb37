// What ExecuteCommand opens and how, on a test desktop: stand-in programs registered with xdg-mime in a
// private XDG configuration write the arguments they get, so the machine's own settings are not touched.
#include "framework/utils/QlvCtrl32Tools.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/utils/PozaFrm.h"
#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/MemTable.h"
#include "platform/os/Process.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

// Finds out which program ExecuteCommand picks for a name and which arguments it passes. SetUp
// registers shell scripts as handlers for a scheme and two file types, and each script leaves its
// arguments in a log. Args waits for such a log, reads it and removes it, so that the next call
// starts from nothing; Started only looks whether one turned up. File dialogs, messages and the
// picture viewer are answered by handlers queued before the call.
FORMS_TEST_ENVIRONMENT;

// Lets googletest print strings as text when a comparison fails. It stands in the global
// namespace, that of QString, because googletest finds it through the type of the argument.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
using platform::testing::Harness;

// Puts the expected arguments into the form that Args returns, with " | " between them.
String Join(const QStringList& l) { return l.join(" | "); }

class ExecuteCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // Set in this process, the variables are inherited by xdg-mime and by the programs started
        // later, and they stay set after the test.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath("share")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir_.filePath("sysconfig")));
        // With these set, the xdg tools would take the route of a particular desktop or the
        // browser named in BROWSER, and not the handlers registered here.
        for (const char* v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "BROWSER"})
            qunsetenv(v);
        // Both folders must be there before MakeHandler writes an entry and has xdg-mime store the
        // default.
        QDir().mkpath(dir_.filePath("config"));
        QDir().mkpath(dir_.filePath("share/applications"));
        MakeHandler("browser", "x-scheme-handler/https");
        MakeHandler("pdf", "application/pdf");
        MakeHandler("htm", "text/html");
        // A program remembered by an earlier run would be used without asking, and the test of the
        // dialog would see none.
        QFile::remove(ProgramFolder() + "Defaults.Ini");
        MsgDlgUnattended = false;
    }

    // a script that writes its arguments, one a line, to <name>.log
    String MakeScript(const String& name)
    {
        const String script = dir_.filePath(name + "-handler.sh");
        QFile s(script);
        EXPECT_TRUE(s.open(QIODevice::WriteOnly));
        // The script writes to a .tmp file and renames it at the end. Args waits for the .log name
        // to appear, so it cannot read a list that is only half written.
        s.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + QFile::encodeName(dir_.filePath(name + ".log")) + ".tmp\"\nmv \"" +
                QFile::encodeName(dir_.filePath(name + ".log")) + ".tmp\" \"" + QFile::encodeName(dir_.filePath(name + ".log")) + "\"\n");
        // Closed before anything starts it, since Linux refuses to execute a file that is still
        // open for writing.
        s.close();
        s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }
    void MakeHandler(const String& name, const String& mime)
    {
        const String script = MakeScript(name);
        const String entry = "tarvolin-standin-" + name + ".desktop";
        QFile d(dir_.filePath("share/applications/" + entry));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // The --from-desktop mark shows in the log that the script was started through its desktop
        // entry; a log without it means a direct start.
        d.write(("[Desktop Entry]\nType=Application\nName=Stand-in\nExec=" + script + " --from-desktop %U\nMimeType=" + mime + ";\n").toUtf8());
        d.close();
        // xdg-mime takes the entry by its file name, so the file must already lie in the
        // applications folder.
        platform::Process::Run("xdg-mime", {"default", entry, mime}, 10000);
    }

    // the arguments a stand-in got, waiting for it to write them
    String Args(const String& name)
    {
        QFile f(dir_.filePath(name + ".log"));
        // The script is a separate process that may still be running when ExecuteCommand returns,
        // so the log gets up to 500 times 10 ms, about 5 seconds.
        for (int i = 0; i < 500 && !f.exists(); ++i)
            QThread::msleep(10);
        if (!f.open(QIODevice::ReadOnly))
            return "<nothing started>";
        // Trimming first drops the last line end, so two lines /p and /h become "/p | /h" with no
        // separator left over.
        const String l = String::fromUtf8(f.readAll()).trimmed().replace(u'\n', " | ");
        f.close();
        f.remove();
        return l;
    }
    bool Started(const String& name)
    {
        // That nothing was started can be judged only after a program has had time to write its
        // log.
        QThread::msleep(300);
        return QFile::exists(dir_.filePath(name + ".log"));
    }

    // The file is closed when f goes out of scope, so its contents are complete by the time the
    // caller has the path.
    String File(const String& name, const QByteArray& data = "x")
    {
        const String p = dir_.filePath(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return p;
    }

    // the text of the next message box, answered with OK
    void ExpectMessage(String& text)
    {
        h.ExpectModal([&](TCustomForm& f) {
            auto& m = dynamic_cast<TMessageForm&>(f);
            text = m.MsgLAbel->Caption();
            h.Click(m.BtnOk);
        });
    }

    QTemporaryDir dir_;
    Harness h;
};

TEST_F(ExecuteCommandTest, AddressesAndPagesGoToTheBrowserWhole)
{
    const String page = File("pagina cu blank.html");
    const String report = File("Raport Http 1.pdf");
    struct Case { String name; String args; };
    const Case cases[] = {
        {"www.exemplu.ro/pret?a=1", Join({"--from-desktop", "www.exemplu.ro/pret?a=1"})},
        // quotes, ";" and "$(...)" of an outside address stay part of the one argument
        {"https://exemplu.ro/a\";touch x;$(id)", Join({"--from-desktop", "https://exemplu.ro/a\";touch x;$(id)"})},
        {page, Join({"--from-desktop", page})},
        {report, Join({"--from-desktop", report})},  // "http" in any case, anywhere in the name
    };
    for (const Case& c : cases) {
        // The "/p /h " given here is missing from the expected arguments: what goes to the browser
        // goes without it.
        ExecuteCommand(nullptr, "", c.name, nullptr, "/p /h ", 1);
        EXPECT_EQ(Args("browser"), c.args) << c.name.toStdString();
    }
    EXPECT_FALSE(Started("pdf"));
}

TEST_F(ExecuteCommandTest, DocumentsOpenWithTheDesktopsProgramAfterParam)
{
    const String htm = File("pagina.htm");
    ExecuteCommand(nullptr, "", htm, nullptr, "/p /h ", 0);
    // The parameter is split at its blanks into two arguments, and the file follows as the last
    // one.
    EXPECT_EQ(Args("htm"), Join({"--from-desktop", "/p", "/h", htm})) << ".htm is a document, not a page";
    EXPECT_FALSE(Started("browser"));

    // The quotes, the semicolon and $(rm) belong to the file's name and must arrive inside one
    // argument.
    const String pdf = File("aviz \"2\"; $(rm).pdf");
    ExecuteCommand(nullptr, "", pdf, nullptr, "", 1);
    EXPECT_EQ(Args("pdf"), Join({"--from-desktop", pdf}));

    String msg;
    ExpectMessage(msg);
    ExecuteCommand(nullptr, "", dir_.filePath("lipsa.pdf"), nullptr, "", 1);
    EXPECT_EQ(msg, "Nu gasesc " + dir_.filePath("lipsa.pdf"));
    EXPECT_FALSE(Started("pdf"));
}

TEST_F(ExecuteCommandTest, AChosenProgramIsRememberedForTheExtension)
{
    // This script gets no desktop entry, so it can be reached only by choosing it in the dialog.
    const String chosen = MakeScript("ales");
    int asked = 0;
    h.ExpectCommonDialog([&](TCommonDialog& d) {
        ++asked;
        dynamic_cast<TOpenDialog&>(d).SetFileName(chosen);
        return true;
    });
    ExecuteCommand(nullptr, "", File("a.qzx7"), nullptr, "", 1);
    EXPECT_EQ(Args("ales"), Join({dir_.filePath("a.qzx7")}));
    // The extension is stored in capitals, which is why b.QZX7 finds the program chosen for
    // a.qzx7.
    EXPECT_EQ(ReadDefaultValue("OPEN_WIDTH", "QZX7", "Defaults.Ini"), chosen);

    // the next one of that type: no dialog (an unexpected one would fail the test)
    ExecuteCommand(nullptr, "", File("b.QZX7"), nullptr, "", 1);
    EXPECT_EQ(Args("ales"), Join({dir_.filePath("b.QZX7")}));
    EXPECT_EQ(asked, 1);

    // cancelled: nothing to open it with
    h.ExpectCommonDialog([](TCommonDialog&) { return false; });
    String msg;
    ExpectMessage(msg);
    ExecuteCommand(nullptr, "", File("c.qzx8"), nullptr, "", 1);
    EXPECT_EQ(msg, "Nu stiu sa deschid fisiere cu extensie QZX8");
    // A cancelled choice stores nothing, so a later file of this type would not find a program
    // here.
    EXPECT_EQ(ReadDefaultValue("OPEN_WIDTH", "QZX8", "Defaults.Ini"), "");
}

TEST_F(ExecuteCommandTest, ABlobDocumentIsWrittenUnderDocumenteFirst)
{
    TMemTable t;
    t.FieldDefs().Add("CONTINUT", ftBlob);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("CONTINUT")->SetAsBytes(QByteArray("%PDF-1.4 continut", 17));
    t.Post();
    // Removed first, so that the folder and the file checked below must come from this call.
    QDir(ProgramFolder() + "Documente").removeRecursively();
    // the name's folder is dropped: the file lands in Documente whatever the name held
    ExecuteCommand(nullptr, "", "C:\\Arhiva\\..\\factura.pdf", t.FieldByName("CONTINUT"), "", 1);
    const String doc = ProgramFolder() + "Documente/factura.pdf";
    EXPECT_EQ(Args("pdf"), Join({"--from-desktop", doc}));
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4 continut", 17));
}

TEST_F(ExecuteCommandTest, APictureReachesTheViewerUpperCased)
{
    // The viewer's picture must report this width of 30 if the file was really loaded.
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    const String file = dir_.filePath("poza.jpeg");
    ASSERT_TRUE(img.save(file, "JPG"));
    String shown;
    int width = 0;
    h.ExpectModal([&](TCustomForm& f) {
        auto& p = dynamic_cast<TFrmPoza&>(f);
        shown = p.Nume;
        width = p.Poza->Width();
        p.SetModalResult(mrOk);
    });
    ExecuteCommand(nullptr, "Poza articol", file, nullptr, "", 1);
    EXPECT_EQ(shown, file.toUpper());
    EXPECT_EQ(width, 30) << "the upper-cased name still finds the file";
}

TEST_F(ExecuteCommandTest, ARunningHelperComesForwardAndIsNotStartedAgain)
{
    const String helper = ProgramFolder() + "Ajutor.exe";
    // QFile::copy does not overwrite, so a copy left by an earlier run would make the next step
    // fail.
    QFile::remove(helper);
    ASSERT_TRUE(QFile::copy(platform::FindProgram("sleep"), helper));
    // Counts by the full path of the program, so another sleep running on the machine is not taken
    // for the helper.
    auto running = [&] {
        int n = 0;
        for (const auto& p : platform::ListProcesses())
            n += p.ExePath == helper;
        return n;
    };
    ExecuteCommand(nullptr, "", "Ajutor.exe", nullptr, "30", 1);
    for (int i = 0; i < 300 && running() == 0; ++i)
        QThread::msleep(10);
    ASSERT_EQ(running(), 1);
    // The name matches in any case, and the result is the process id, or -1 when no such program
    // runs.
    const int64_t pid = processExists("AJUTOR.EXE");
    EXPECT_GT(pid, 0);
    ExecuteCommand(nullptr, "", "Ajutor.exe", nullptr, "30", 1);
    // Gives a second copy, had one been started, time to appear in the process list.
    QThread::msleep(200);
    EXPECT_EQ(running(), 1);
    // Ends the helper before its 30 seconds are over, so the last check must see the id change to
    // -1.
    platform::KillProcess(pid, 500);
    EXPECT_EQ(processExists("Ajutor.exe"), -1);
}

}
