#pragma once
// The file system as the shell shows it: a drive box (the mount points of the system stand for drives) and a
// folder tree (folders only, children read when a node is first expanded). The tree's root is a folder path or
// a root name: "rfDesktop" (the user's home folder as the desktop, the computer first among its children) or
// "rfMyComputer" (the computer, whose children are the mount points). The computer node's path is "Computer".

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <map>

// The mount points of real file systems, "/" first, from a mounts table (by default the system's)
std::vector<String> MountPoints(const String& mountsFile = String());

class TDriveComboBox : public TCustomComboBox
{
public:
    explicit TDriveComboBox(TComponent* AOwner);
    // Reads the drives again (the mounts table may be another file, for tests)
    void Rescan(const String& mountsFile = String());
    // The mount point chosen ("" for none) and the one that holds a path (the longest that is its prefix)
    String DriveRoot() const;
    void SetDriveRoot(const String& path);
    static String RootOf(const std::vector<String>& roots, const String& path);
};

class TFolderTree : public TCustomTreeView
{
public:
    static inline const String ComputerPath = QStringLiteral("Computer");
    explicit TFolderTree(TComponent* AOwner);
    const String& Root() const { return root_; }
    // Rebuilds the tree under the new root; a folder that does not exist raises EInOutError and keeps the old one
    void SetRoot(const String& v);
    // The path of the selected node ("" without one)
    String Path() const;
    String PathOf(TTreeNode* node) const;
    // Expands the way to a folder and selects the deepest node of it the tree shows; false when not even the
    // first step was found
    bool SetPath(const String& path);
    // Reads the children of a node again
    void Refresh(TTreeNode* node);
    // The mounts table the computer node lists (tests)
    void SetMountsFile(const String& f) { mountsFile_ = f; }
    bool ShowHidden() const { return showHidden_; }
    void SetShowHidden(bool v) { showHidden_ = v; }
protected:
    bool CanExpand(TTreeNode* Node) override;
    void Delete(TTreeNode* Node) override;
private:
    TTreeNode* AddFolder(TTreeNode* parent, const String& text, const String& path);
    void Fill(TTreeNode* node);
    String root_;
    String mountsFile_;
    bool showHidden_ = false;
    std::map<const TTreeNode*, String> paths_;
    std::map<const TTreeNode*, bool> filled_;
};
