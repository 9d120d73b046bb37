// The file dialogs' start folder, proposed name and refusals, and the folder dialog's tree, edit and up button.
#include "framework/utils/WinOpenDlg.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTitle.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ShellCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

// Checks how a path is cut to its root, then the open and save dialogs and the folder dialog,
// using a temporary directory. The file tests queue a dialog handler that sets a name and returns
// true to accept or false to cancel, queue the expected messages as well, and then call
// Open_FileName or Save_FileName and read the name back. The folder tests share the program-wide
// QlvOpenDlg, so its tree and last folder carry over between calls. UseMounts gives it a made-up
// mounts table in which Exporturi is a drive of its own.
FORMS_TEST_ENVIRONMENT;

// GoogleTest finds this through argument-dependent lookup, so it stands in the global namespace
// beside QString and not in the unnamed one below. Failed comparisons then print readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
using platform::testing::Harness;

TEST(RootDir, DrivesSharesAndEmpty)
{
    struct Case { const char* path; bool slash; const char* root; };
    // A drive path is cut after the colon and a share path after server and share name; "\\server"
    // alone comes back whole, and a relative path gives its first part.
    const Case cases[] = {
        {"C:\\Exporturi\\2024", false, "C:"},
        {"C:\\Exporturi\\2024", true, "C:\\"},
        {"C:", true, "C:\\"},
        {"\\\\server\\date\\exporturi\\2024", false, "\\\\server\\date"},
        {"\\\\server\\date\\exporturi", true, "\\\\server\\date\\"},
        {"\\\\server\\date", false, "\\\\server\\date"},
        {"\\\\server", false, "\\\\server"},
        {"Exporturi\\2024", false, "Exporturi"},
        {"", false, ""},
        {"", true, ""}, // no backslash even when asked for
    };
    for (const Case& c : cases)
        EXPECT_EQ(RootDir(c.path, c.slash), c.root) << c.path << (c.slash ? " with" : " without");
}

struct FileDialogTest : ::testing::Test
{
    void SetUp() override { MsgDlgUnattended = false; }
    String Make(const String& name)
    {
        // Opening for writing creates an empty file, and the destructor closes it on return. The
        // dialogs only need the file to exist.
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return dir.filePath(name);
    }
    // Queues the answer to the next message and stores its caption in text. The lambda keeps a
    // reference, so the caller's string must live until the message has been shown. With yes false
    // it clicks OK if that button is visible, otherwise No.
    void ExpectMessage(String& text, bool yes = false)
    {
        h.ExpectModal([&text, yes, this](TCustomForm& f) {
            auto& m = dynamic_cast<TMessageForm&>(f);
            text = m.MsgLAbel->Caption();
            h.Click(yes ? m.BtnDa : (m.BtnOk->Visible() ? m.BtnOk : m.BtnNu));
        });
    }
    QTemporaryDir dir;
    Harness h;
};

TEST_F(FileDialogTest, OpenStartsInTheProgramFolderForEmptyAndBareNames)
{
    struct Case { String nume; String dir, name, ext; };
    const Case cases[] = {
        {"", ProgramFolder(), "", ""},
        {"\\", ProgramFolder(), "", ""},
        {"date.xlsx", ProgramFolder(), "date.xlsx", "xlsx"},
        {dir.filePath("extras.sta"), dir.path() + "/", "extras.sta", "sta"},
    };
    for (const Case& c : cases) {
        h.ExpectCommonDialog([&](TCommonDialog& d) {
            auto& o = dynamic_cast<TOpenDialog&>(d);
            EXPECT_EQ(o.InitialDir(), c.dir) << c.nume.toStdString();
            EXPECT_EQ(o.FileName(), c.name);
            EXPECT_EQ(o.DefaultExt(), c.ext);
            EXPECT_EQ(o.Title(), "Deschide fisier");
            EXPECT_EQ(o.Filter(), "Fisiere excel|*.xls;*.xlsx");
            EXPECT_TRUE(o.Options().Contains(ofAllowMultiSelect));
            return false;
        });
        // Works on a copy, because Open_FileName can write to its argument and c.nume is needed
        // for the comparison.
        String nume = c.nume;
        EXPECT_FALSE(Open_FileName("Fisiere excel|*.xls;*.xlsx", nume));
        EXPECT_EQ(nume, c.nume) << "cancel leaves the name";
    }
}

TEST_F(FileDialogTest, OpenRefusesAMissingFileUntilCancelAndKeepsTheRefusedName)
{
    const String missing = dir.filePath("lipsa\\a.txt");
    h.ExpectCommonDialog([&](TCommonDialog& d) {
        dynamic_cast<TOpenDialog&>(d).SetFileName(missing);
        return true;
    });
    String text;
    ExpectMessage(text);
    // The refusal leads back to the dialog, and this cancel ends the loop.
    h.ExpectCommonDialog([](TCommonDialog&) { return false; });
    String nume = "a.txt";
    EXPECT_FALSE(Open_FileName("Fisiere text|*.txt", nume));
    // The call returned false, yet the name is no longer "a.txt": an accepted name is stored even
    // when it is then refused. Only a cancel with nothing accepted before it leaves the argument
    // alone.
    EXPECT_EQ(nume, missing);
    // The message shows the path's backslash doubled: lipsa\a.txt is displayed as lipsa\\a.txt.
    EXPECT_TRUE(text.contains(dir.filePath("lipsa\\\\a.txt"))) << text.toStdString();

    const String there = Make("b.txt");
    h.ExpectCommonDialog([&](TCommonDialog& d) {
        dynamic_cast<TOpenDialog&>(d).SetFileName(there);
        return true;
    });
    EXPECT_TRUE(Open_FileName("Fisiere text|*.txt", nume));
    EXPECT_EQ(nume, there);
}

TEST_F(FileDialogTest, SaveReducesDoubledBackslashesAndAsksBeforeReplacing)
{
    h.ExpectCommonDialog([&](TCommonDialog& d) {
        EXPECT_EQ(d.Title(), "Salveaza fisier");
        // With the literal's escapes resolved, each separator is two backslashes; the returned
        // name has one. No message is queued, as this file is not expected to exist.
        dynamic_cast<TOpenDialog&>(d).SetFileName("C:\\\\Exporturi\\\\nou.csv");
        return true;
    });
    String nume = "nou.csv";
    EXPECT_TRUE(Save_FileName("Fisiere csv|*.csv", nume));
    EXPECT_EQ(nume, "C:\\Exporturi\\nou.csv");

    // an existing file: No goes back to the dialog, Yes takes it
    QDir(dir.path()).mkpath("vechi");
    // Created with a forward slash but named with a backslash below, so the question about
    // replacing appears only if both forms lead to the same file.
    Make("vechi/1.csv");
    // a name written with a backslash, as the suite's settings keep them
    const String there = dir.filePath("vechi\\1.csv");
    for (int round = 0; round < 2; ++round)
        h.ExpectCommonDialog([&](TCommonDialog& d) {
            dynamic_cast<TOpenDialog&>(d).SetFileName(there);
            return true;
        });
    String first, second;
    ExpectMessage(first);
    ExpectMessage(second, true);
    EXPECT_TRUE(Save_FileName("Fisiere csv|*.csv", nume));
    EXPECT_EQ(nume, there);
    EXPECT_EQ(first, "Fisierul " + dir.filePath("vechi\\\\1.csv") + " exista deja. Salvezi noua versiune ?");

    h.ExpectCommonDialog([](TCommonDialog&) { return false; });
    EXPECT_FALSE(Save_FileName("Fisiere csv|*.csv", nume));
}

struct FolderTest : ::testing::Test
{
    // Creates the shared dialog on first use and returns the same one afterwards. Application owns
    // it, so no test deletes it, and each test must set the tree state it depends on.
    static TQlvOpenDlg* Dlg()
    {
        if (!QlvOpenDlg)
            QlvOpenDlg = new TQlvOpenDlg(Application);
        return QlvOpenDlg;
    }
    void SetUp() override
    {
        QDir(dir.path()).mkpath("Exporturi/2024/Ianuarie");
        QDir(dir.path()).mkpath("Exporturi/2025");
        QFile m(dir.filePath("mounts"));
        ASSERT_TRUE(m.open(QIODevice::WriteOnly));
        // Each row gives device, mount point and file system type. Exporturi becomes a second
        // drive beside "/" without anything being mounted.
        m.write("/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 " + QFile::encodeName(dir.filePath("Exporturi")) + " ext4 rw 0 0\n");
    }
    // The drive box and the tree each read the mounts file, so both get the same one. The
    // directory is new for each test, so each folder test calls this before using the dialog.
    void UseMounts(TQlvOpenDlg* d)
    {
        d->Combo->Rescan(dir.filePath("mounts"));
        d->Tree->SetMountsFile(dir.filePath("mounts"));
    }
    QTemporaryDir dir;
    Harness h;
};

TEST_F(FolderTest, GetDirectoryKeepsItsPlaceAndReturnsTheEditsText)
{
    // the dialog is one per program: first use here unless a filter ran another case before
    const bool fresh = QlvOpenDlg == nullptr;
    // Dlg creates the dialog, so fresh has to be read before this line.
    UseMounts(Dlg());
    int width = 0;
    // first use, nothing asked: the desktop
    h.ExpectModal([&](TCustomForm& f) {
        auto& d = dynamic_cast<TQlvOpenDlg&>(f);
        if (fresh) {
            EXPECT_EQ(d.Tree->Root(), "rfDesktop");
        }
        EXPECT_FALSE(d.PFiles->Visible());
        EXPECT_EQ(d.Panel9->Parent(), d.Panel3) << "the edit moved under the tree";
        EXPECT_EQ(d.TitleBar()->Caption(), "Alege directorul:");
        EXPECT_TRUE(d.ChooseDir);
        // Kept for the next showing: if hiding the file side took its width off every time, the
        // window would be narrower then.
        width = d.Width();
        h.Click(d.BCancel);
    });
    String folder;
    EXPECT_FALSE(Get_Directory(folder));
    EXPECT_EQ(folder, "");
    // The folder mode is switched off again once the call returns, also after a cancel.
    EXPECT_FALSE(QlvOpenDlg->ChooseDir);

    // a folder: its drive, the tree down to it, and the edit
    const String deep = dir.filePath("Exporturi/2024/Ianuarie");
    h.ExpectModal([&](TCustomForm& f) {
        auto& d = dynamic_cast<TQlvOpenDlg&>(f);
        // The mounts table lists both "/" and Exporturi; the nearer mount point above the folder
        // becomes the root.
        EXPECT_EQ(d.Tree->Root(), dir.filePath("Exporturi")) << "rooted at the drive that holds it";
        EXPECT_EQ(d.Tree->Path(), deep);
        EXPECT_EQ(d.EFileName->Text(), deep);
        EXPECT_EQ(d.Combo->DriveRoot(), dir.filePath("Exporturi"));
        EXPECT_EQ(d.Width(), width) << "each showing hides the file side once";
        h.Click(d.BOk);
    });
    folder = deep;
    EXPECT_TRUE(Get_Directory(folder));
    EXPECT_EQ(folder, deep);

    // empty: where the last use left it; a typed folder that does not exist comes back as typed
    h.ExpectModal([&](TCustomForm& f) {
        auto& d = dynamic_cast<TQlvOpenDlg&>(f);
        EXPECT_EQ(d.Tree->Path(), deep);
        h.SetText(d.EFileName, "/nu/exista/inca");
        // Enter in the edit confirms the dialog, so no button is clicked.
        h.Key(d.EFileName, VK_RETURN);
    });
    folder.clear();
    EXPECT_TRUE(Get_Directory(folder));
    EXPECT_EQ(folder, "/nu/exista/inca");

    // "?" in the start folder moves only the drive box; Cancel leaves Dir alone
    h.ExpectModal([&](TCustomForm& f) {
        auto& d = dynamic_cast<TQlvOpenDlg&>(f);
        // The missing folder typed in the previous call did not move the tree.
        EXPECT_EQ(d.Tree->Path(), deep);
        // The path "/Exp?rturi" lies on the drive mounted at "/".
        EXPECT_EQ(d.Combo->DriveRoot(), "/");
        h.Click(d.BCancel);
    });
    folder = "/Exp?rturi";
    EXPECT_FALSE(Get_Directory(folder));
    EXPECT_EQ(folder, "/Exp?rturi");

    // a share path cannot be reached here: the tree stays, the drive box names none
    h.ExpectModal([&](TCustomForm& f) {
        auto& d = dynamic_cast<TQlvOpenDlg&>(f);
        EXPECT_EQ(d.Tree->Path(), deep);
        EXPECT_EQ(d.Combo->DriveRoot(), "");
        h.Click(d.BCancel);
    });
    folder = "\\\\server\\date\\exporturi";
    EXPECT_FALSE(Get_Directory(folder));
}

TEST_F(FolderTest, TheUpButtonClimbsToTheComputerAndTheDesktop)
{
    TQlvOpenDlg& d = *Dlg();
    UseMounts(&d);
    // The dialog may come from an earlier test, so the root is set explicitly. The spelling
    // matters: the up button treats "rfDesktop" and "rfDeskTop" as different roots.
    d.Tree->SetRoot("rfDesktop");
    TTreeNode* desktop = d.Tree->Items()->GetFirstNode();
    desktop->Expand(false);
    TTreeNode* computer = desktop->getFirstChild();
    ASSERT_NE(computer, nullptr);
    ASSERT_EQ(computer->Text(), "Computer");
    d.Tree->SetSelected(computer);
    EXPECT_TRUE(d.BUp->Enabled());
    d.Tree->SetSelected(desktop);
    EXPECT_FALSE(d.BUp->Enabled()) << "nothing above the desktop";
    d.Tree->SetSelected(computer);
    // Under "rfDesktop", going up from Computer sets the root anew with the other spelling; the
    // second click below finds that spelling and just selects the parent node.
    h.Click(d.BUp);
    EXPECT_EQ(d.Tree->Root(), "rfDeskTop") << "the initial rfDesktop is not rfDeskTop";

    // The root has been set anew, so the nodes are fetched again instead of reusing the old
    // pointers.
    desktop = d.Tree->Items()->GetFirstNode();
    desktop->Expand(false);
    d.Tree->SetSelected(desktop->getFirstChild());
    h.Click(d.BUp);
    EXPECT_EQ(d.Tree->Root(), "rfDeskTop");
    EXPECT_EQ(d.Tree->Selected(), d.Tree->Items()->GetFirstNode()) << "under rfDeskTop: up to the parent";

    // a drive's root: the computer
    d.Tree->SetRoot(dir.filePath("Exporturi"));
    d.Tree->SetSelected(d.Tree->Items()->GetFirstNode());
    h.Click(d.BUp);
    EXPECT_EQ(d.Tree->Root(), "rfMyComputer");

    // a folder: its parent; the top of a tree rooted inside a drive: the drive
    d.Tree->SetRoot(dir.filePath("Exporturi/2024"));
    d.Tree->SetPath(dir.filePath("Exporturi/2024/Ianuarie"));
    h.Click(d.BUp);
    EXPECT_EQ(d.Tree->Path(), dir.filePath("Exporturi/2024"));
    // The selected folder 2024 is now the top of the tree and has no parent node there, so the
    // tree is rooted again at the mount point that holds it.
    h.Click(d.BUp);
    EXPECT_EQ(d.Tree->Root(), dir.filePath("Exporturi"));
}

TEST_F(FolderTest, Picture)
{
    TQlvOpenDlg& d = *Dlg();
    UseMounts(&d);
    d.Tree->SetRoot(dir.filePath("Exporturi"));
    d.Tree->SetPath(dir.filePath("Exporturi/2025"));
    d.Combo->SetDriveRoot("/");
    // Shown without ShowModal, so the test itself goes on and can grab the window; PrepareShow is
    // therefore called by hand.
    d.PrepareShow();
    d.Show();
    // The temporary directory's name changes from run to run, so a fixed text replaces it before
    // the picture is compared.
    h.SetText(d.EFileName, "/srv/exporturi/2025");
    h.ProcessMessages();
    String msg;
    EXPECT_TRUE(h.MatchGolden(h.Grab(&d), String(TESTS_FIXTURES) + "/folder_dialog.png", &msg)) << msg.toStdString();
    // The dialog outlives the test and would otherwise stay visible for the next one.
    d.Hide();
}

}
