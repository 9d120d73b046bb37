// The drive box over the mount points and the folder tree over real folders.
#include "platform/testing/Harness.h"
#include "platform/vcl/ShellCtrls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {
// Checks a drive box and a folder tree against a made-up mount table and temporary folders, so
// that most results do not depend on the machine. WriteMounts writes the table; MountPoints
// reduces it to the mounts that stand for drives, and both controls are given the same file. The
// drive box maps a path to the mount that holds it, while the tree reads folders as they are
// expanded and walks down to a given path.
String WriteMounts(QTemporaryDir& dir)
{
    const String name = dir.filePath(QStringLiteral("mounts"));
    QFile f(name);
    f.open(QIODevice::WriteOnly);
    // The table mixes real disks and a network share with system mounts that must be left out.
    // \040 is the octal escape for a blank in such a table, so that entry has to come back as
    // "/mnt/my disk".
    f.write("proc /proc proc rw 0 0\n"
            "sysfs /sys sysfs rw 0 0\n"
            "/dev/sda1 / ext4 rw 0 0\n"
            "tmpfs /run tmpfs rw 0 0\n"
            "/dev/sdb1 /mnt/date ext4 rw 0 0\n"
            "/dev/sdc1 /mnt/my\\040disk vfat rw 0 0\n"
            "server:/export /srv/share nfs rw 0 0\n"
            "overlay /var/lib/docker/x overlay rw 0 0\n");
    // The file object closes as the function returns, so the text is written out before the caller
    // reads it.
    return name;
}
}

TEST(DriveBox, MountPointsStandForDrivesAndAPathSelectsItsOwn)
{
    platform::testing::Harness h;
    QTemporaryDir dir;
    const String mounts = WriteMounts(dir);
    EXPECT_EQ(MountPoints(mounts), (std::vector<String>{"/", "/mnt/date", "/mnt/my disk", "/srv/share"}));
    // A table that cannot be found still yields the root, so the list is not empty.
    EXPECT_EQ(MountPoints(dir.filePath(QStringLiteral("none"))), (std::vector<String>{"/"}));

    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* box = new TDriveComboBox(f.get());
    box->SetParent(f.get());
    box->Rescan(mounts);
    struct Case { const char* path; const char* root; };
    // The deepest mount that holds the path wins, compared by whole folder names: "/mnt/datex" is
    // not inside "/mnt/date" and falls back to "/". Paths that do not start at the root select
    // nothing.
    const Case cases[] = {{"/mnt/date/arhiva/2026", "/mnt/date"}, {"/mnt/date", "/mnt/date"}, {"/mnt/datex", "/"},
                          {"/mnt/my disk/a", "/mnt/my disk"}, {"/home/ana", "/"}, {"relativ/cale", ""}, {"C:\\Date", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        box->SetDriveRoot(QString::fromUtf8(c.path));
        EXPECT_EQ(box->DriveRoot(), QString::fromUtf8(c.root));
    }
}

TEST(FolderTree, ReadsFoldersOnExpandWalksToAPathAndRefreshes)
{
    platform::testing::Harness h;
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Arhiva/2026/Ianuarie"));
    QDir(dir.path()).mkpath(QStringLiteral("Banca"));
    QFile(dir.filePath(QStringLiteral("Banca/extras.txt"))).open(QIODevice::WriteOnly);   // files are not shown
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* t = new TFolderTree(f.get());
    t->SetParent(f.get());
    t->SetBounds(0, 0, 200, 200);
    std::vector<String> changes;
    // The handler records the path at the time of each change, so the last entry shows whether the
    // tree had already arrived when it fired.
    t->OnChange = [&](TObject*, TTreeNode*) { changes.push_back(t->Path()); };
    t->SetRoot(dir.path());
    f->Show();
    TTreeNode* top = t->Items()->GetFirstNode();
    ASSERT_EQ(top->Count(), 2);
    EXPECT_EQ(top->Item(0)->Text(), QStringLiteral("Arhiva"));
    EXPECT_EQ(top->Item(1)->Text(), QStringLiteral("Banca"));
    EXPECT_EQ(top->Item(0)->Count(), 0);   // not read before it is expanded
    // Banca holds just a file, so once it has been read it no longer claims to have children.
    top->Item(1)->Expand(false);
    EXPECT_FALSE(top->Item(1)->HasChildren());

    // Entries left by the steps above are dropped before the walk is checked.
    changes.clear();
    // Arhiva has not been read yet, so the walk has to read each level on its way down.
    EXPECT_TRUE(t->SetPath(dir.filePath(QStringLiteral("Arhiva/2026/Ianuarie"))));
    EXPECT_EQ(t->Path(), dir.filePath(QStringLiteral("Arhiva/2026/Ianuarie")));
    EXPECT_EQ(changes.back(), t->Path());
    // a folder that is not there: the walk stops at the deepest one that is
    EXPECT_TRUE(t->SetPath(dir.filePath(QStringLiteral("Arhiva/2027/Mai"))));
    EXPECT_EQ(t->Path(), dir.filePath(QStringLiteral("Arhiva")));
    // The result is false here because no part of the path lies under the root; a partly reached
    // path counts as success.
    EXPECT_FALSE(t->SetPath(QStringLiteral("/nu/exista/deloc")));

    QDir(dir.path()).mkpath(QStringLiteral("Arhiva/2027"));
    // Arhiva was read before 2027 was created, so the new folder appears only after its node is
    // read again.
    t->Refresh(t->Selected());
    EXPECT_EQ(t->Selected()->Count(), 2);
    EXPECT_EQ(t->Selected()->Item(1)->Text(), QStringLiteral("2027"));

    // A missing folder is refused, and the tree keeps the root it had.
    EXPECT_THROW(t->SetRoot(dir.filePath(QStringLiteral("lipsa"))), EInOutError);
    EXPECT_EQ(t->Root(), dir.path());
}

TEST(FolderTree, DesktopIsTheHomeFolderWithTheComputerListingTheMountPoints)
{
    platform::testing::Harness h;
    QTemporaryDir dir;
    const String mounts = WriteMounts(dir);
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* t = new TFolderTree(f.get());
    t->SetParent(f.get());
    // The mounts file is given before the root is set, so the computer node lists the four entries
    // of the test's table and not the machine's own mounts.
    t->SetMountsFile(mounts);
    t->SetRoot(QStringLiteral("rfDesktop"));
    TTreeNode* desk = t->Items()->GetFirstNode();
    EXPECT_EQ(desk->Text(), QStringLiteral("Desktop"));
    EXPECT_EQ(t->PathOf(desk), QDir::homePath());
    TTreeNode* computer = desk->Item(0);
    EXPECT_EQ(t->PathOf(computer), TFolderTree::ComputerPath);
    // The mount points are counted after expanding, like the subfolders of a folder.
    computer->Expand(false);
    ASSERT_EQ(computer->Count(), 4);
    EXPECT_EQ(computer->Item(1)->Text(), QStringLiteral("/mnt/date"));
    // a path outside the home folder is reached through the computer
    EXPECT_TRUE(t->SetPath(QStringLiteral("/")));
    EXPECT_EQ(t->Path(), QStringLiteral("/"));
    EXPECT_EQ(t->Selected()->Parent(), computer);

    t->SetRoot(QStringLiteral("rfMyComputer"));
    // Here the computer is itself the root: it is selected at once and its four mount points are
    // there without a call to Expand.
    EXPECT_EQ(t->Path(), TFolderTree::ComputerPath);
    EXPECT_EQ(t->Items()->GetFirstNode()->Count(), 4);
}
