/*
 * Lists mounted storage as drives in a combo box and shows folders in a tree that reads one level
 * at a time. Both rest on MountPoints, which filters a mounts table: the box takes the result as
 * its items, the tree as the children of its computer node. The tree keeps two maps keyed by node
 * pointer, paths_ for a node's path and filled_ for whether its children were read. Expanding a
 * node goes through CanExpand to Fill; SetPath calls Fill itself on its way down, and Refresh
 * resets the flag so that the folder is read again.
 */
#include "platform/vcl/ShellCtrls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace {
// File systems that are not storage: they never stand for a drive
bool Virtual(const String& type, const String& device)
{
    static const QStringList types = {"proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "cgroup", "cgroup2", "mqueue",
                                      "securityfs", "pstore", "debugfs", "tracefs", "configfs", "fusectl", "bpf",
                                      "hugetlbfs", "autofs", "binfmt_misc", "rpc_pipefs", "nsfs", "overlay", "squashfs",
                                      "efivarfs", "ramfs", "selinuxfs"};
    // A type outside the list still counts as virtual unless its device is a path such as
    // /dev/sda1. The four types named here pass with any device, as an nfs source reads
    // host:/export and a zfs one is a pool name.
    return types.contains(type) || (type != QLatin1String("nfs") && type != QLatin1String("cifs") &&
                                    !device.startsWith(u'/') && type != QLatin1String("btrfs") && type != QLatin1String("zfs"));
}

// Mount points escape blanks and tabs as octal
String Unescape(const String& s)
{
    String r;
    for (int i = 0; i < s.size(); ++i) {
        // Three characters must follow the backslash and parse as octal: "My\040Disk" gives 32, so
        // "My Disk". Otherwise the backslash is kept as it stands.
        if (s[i] == u'\\' && i + 3 < s.size()) {
            bool ok = false;
            const int c = s.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                r += QChar(c);
                i += 3;
                continue;
            }
        }
        r += s[i];
    }
    return r;
}
}

std::vector<String> MountPoints(const String& mountsFile)
{
    // The root is entered up front and skipped in the table, so the result holds it even when the
    // table cannot be opened.
    std::vector<String> roots{QStringLiteral("/")};
    QFile f(mountsFile.isEmpty() ? QStringLiteral("/proc/self/mounts") : mountsFile);
    if (f.open(QIODevice::ReadOnly)) {
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QStringList parts = in.readLine().split(u' ', Qt::SkipEmptyParts);
            // The fields used are device, mount point and type, in that order; a shorter line is
            // ignored.
            if (parts.size() < 3)
                continue;
            const String point = Unescape(parts[1]);
            if (Virtual(parts[2], parts[0]) || point == QLatin1String("/") || point.startsWith(QLatin1String("/proc")) ||
                point.startsWith(QLatin1String("/sys")) || point.startsWith(QLatin1String("/dev")) ||
                point.startsWith(QLatin1String("/run")) || point.startsWith(QLatin1String("/boot")))
                continue;
            if (std::find(roots.begin(), roots.end(), point) == roots.end())
                roots.push_back(point);
        }
    }
    // Sorting starts at the second entry to keep "/" in front.
    std::sort(roots.begin() + 1, roots.end());
    return roots;
}

// ---- drive box

TDriveComboBox::TDriveComboBox(TComponent* AOwner) : TCustomComboBox(AOwner)
{
    SetStyle(csDropDownList);
    Rescan();
}

void TDriveComboBox::Rescan(const String& mountsFile)
{
    // Taken before Clear, which drops the item the index refers to. A drive that is gone from the
    // new list leaves nothing selected.
    const String current = DriveRoot();
    Items()->BeginUpdate();
    Items()->Clear();
    for (const String& r : MountPoints(mountsFile))
        Items()->Add(r);
    Items()->EndUpdate();
    SetItemIndex(Items()->IndexOf(current));
}

String TDriveComboBox::DriveRoot() const
{
    const int i = ItemIndex();
    return i >= 0 ? const_cast<TDriveComboBox*>(this)->Items()->Get(i) : String();
}

String TDriveComboBox::RootOf(const std::vector<String>& roots, const String& path)
{
    if (!path.startsWith(u'/'))
        return String();
    const String clean = QDir::cleanPath(path);
    String best;
    for (const String& r : roots) {
        // The added slash makes the match end at a folder boundary: with roots /mnt and /mnt/usb,
        // the path /mnt/usb2/x belongs to /mnt.
        const bool holds = r == QLatin1String("/") || clean == r || clean.startsWith(r + u'/');
        if (holds && r.size() > best.size())
            best = r;
    }
    return best;
}

void TDriveComboBox::SetDriveRoot(const String& path)
{
    std::vector<String> roots;
    for (int i = 0; i < Items()->Count(); ++i)
        roots.push_back(Items()->Get(i));
    // Matches against the drives already listed, without reading the mounts again; a relative path
    // clears the selection.
    SetItemIndex(Items()->IndexOf(RootOf(roots, path)));
}

// ---- folder tree

TFolderTree::TFolderTree(TComponent* AOwner) : TCustomTreeView(AOwner)
{
    SetRoot(QStringLiteral("rfDesktop"));
}

TTreeNode* TFolderTree::AddFolder(TTreeNode* parent, const String& text, const String& path)
{
    TTreeNode* n = Items()->AddChild(parent, text);
    paths_[n] = path;
    // a folder shows its button until it is read and found empty
    n->SetHasChildren(true);
    return n;
}

void TFolderTree::Delete(TTreeNode* Node)
{
    // Entries must go with their node: a later node at the same address would otherwise inherit
    // the old path and count as already read.
    paths_.erase(Node);
    filled_.erase(Node);
    TCustomTreeView::Delete(Node);
}

void TFolderTree::SetRoot(const String& v)
{
    const bool desktop = v.compare(QLatin1String("rfDesktop"), Qt::CaseInsensitive) == 0;
    const bool computer = v.compare(QLatin1String("rfMyComputer"), Qt::CaseInsensitive) == 0;
    // Checked before anything changes, so a failed call leaves the old tree whole.
    if (!desktop && !computer && !QFileInfo(v).isDir())
        throw EInOutError(QStringLiteral("The folder \"%1\" does not exist").arg(v));
    // Set before the top node is expanded, because Fill reads root_ to decide whether to add the
    // computer.
    root_ = v;
    Items()->BeginUpdate();
    Items()->Clear();
    paths_.clear();
    filled_.clear();
    TTreeNode* top = nullptr;
    if (desktop)
        top = AddFolder(nullptr, QStringLiteral("Desktop"), QDir::homePath());
    else if (computer)
        top = AddFolder(nullptr, ComputerPath, ComputerPath);
    else {
        const String clean = QDir::cleanPath(v);
        // The file name of "/" is empty, so the root folder is labelled with its path.
        const String name = clean == QLatin1String("/") ? clean : QFileInfo(clean).fileName();
        top = AddFolder(nullptr, name, clean);
    }
    Items()->EndUpdate();
    top->Expand(false);
    SetSelected(top);
}

void TFolderTree::Fill(TTreeNode* node)
{
    if (filled_[node])
        return;
    filled_[node] = true;
    const String path = PathOf(node);
    Items()->BeginUpdate();
    if (path == ComputerPath) {
        for (const String& r : MountPoints(mountsFile_))
            AddFolder(node, r, r);
    } else {
        // the desktop lists the computer before the home folders
        if (node->Parent() == nullptr && root_.compare(QLatin1String("rfDesktop"), Qt::CaseInsensitive) == 0)
            AddFolder(node, ComputerPath, ComputerPath);
        QDir dir(path);
        QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot;
        if (showHidden_)
            filters |= QDir::Hidden;
        // an unreadable folder simply has no children
        for (const QFileInfo& fi : dir.entryInfoList(filters, QDir::Name | QDir::IgnoreCase))
            AddFolder(node, fi.fileName(), fi.absoluteFilePath());
    }
    Items()->EndUpdate();
    // Replaces the provisional mark from AddFolder with the real answer, so an empty folder loses
    // its button.
    node->SetHasChildren(node->Count() > 0);
}

bool TFolderTree::CanExpand(TTreeNode* Node)
{
    // Filling comes first so that the base class decides on the children really found.
    Fill(Node);
    return TCustomTreeView::CanExpand(Node);
}

String TFolderTree::PathOf(TTreeNode* node) const
{
    const auto it = paths_.find(node);
    return it == paths_.end() ? String() : it->second;
}

String TFolderTree::Path() const { return PathOf(Selected()); }

void TFolderTree::Refresh(TTreeNode* node)
{
    if (!node)
        return;
    const bool open = node->Expanded();
    Items()->BeginUpdate();
    while (node->Count() > 0)
        Items()->Delete(node->Item(node->Count() - 1));
    Items()->EndUpdate();
    // With the flag left set, Fill would return at once and the node would stay empty.
    filled_[node] = false;
    node->SetHasChildren(true);
    if (open) {
        // The node still counts as expanded, so it is collapsed first to make Expand go through a
        // real expansion. A closed node is read when it is next opened.
        node->Collapse(false);
        node->Expand(false);
    }
}

bool TFolderTree::SetPath(const String& path)
{
    TTreeNode* top = Items()->GetFirstNode();
    if (!top || path.isEmpty())
        return false;
    const String target = path == ComputerPath ? path : QDir::cleanPath(path);
    // the deepest node whose path holds the target, walking down from the top
    TTreeNode* at = nullptr;
    TTreeNode* node = top;
    auto holds = [&](const String& p) {
        // True when p is the target or a folder above it. "/" is handled apart because adding a
        // slash would give "//", which no clean path starts with; the computer matches nothing but
        // itself here.
        return p == target || (p != ComputerPath && (p == QLatin1String("/") ? target.startsWith(u'/') : target.startsWith(p + u'/')));
    };
    // A top folder that does not hold the target ends the search, except under rfDesktop, where
    // the computer child can still lead there.
    if (!holds(PathOf(top)) && PathOf(top) != ComputerPath && root_.compare(QLatin1String("rfDesktop"), Qt::CaseInsensitive) != 0)
        return false;
    while (node) {
        at = node;
        if (PathOf(node) == target)
            break;
        // Children must exist before the loop below compares them.
        Fill(node);
        node->Expand(false);
        TTreeNode* next = nullptr;
        int best = -1;
        for (int i = 0; i < node->Count(); ++i) {
            const String p = PathOf(node->Item(i));
            // the computer holds every absolute path, after any folder that holds it
            const int weight = p == ComputerPath ? (target == ComputerPath ? 100000 : target.startsWith(u'/') ? 0 : -1)
                                                 : holds(p) ? int(p.size()) : -1;
            if (weight > best) {
                best = weight;
                next = node->Item(i);
            }
        }
        // Null when no child scored above -1; the loop then ends with the deepest match in at.
        node = next;
    }
    if (at == top && !holds(PathOf(top)))
        return false;
    SetSelected(at);
    return true;
}
