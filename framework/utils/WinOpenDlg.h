#pragma once
// The suite's file dialogs (open, save) and its folder dialog, each created on first use and kept for the
// rest of the run so that it remembers its folder and choices.

#include "framework/controls/QlvDBEditForm.h"

#include <vector>

class TPanel;
class TEdit;
class TOpenDialog;
class TSaveDialog;
class TDriveComboBox;
class TFolderTree;
class TQlvGlassButton;
class TSpeedButton;

class TQlvOpenDlg : public TQlvDBEditForm
{
public:
    explicit TQlvOpenDlg(TComponent* AOwner);

    TPanel* Panel3 = nullptr;
    TPanel* Panel7 = nullptr;
    TSpeedButton* BUp = nullptr;
    TDriveComboBox* Combo = nullptr;
    TPanel* PFiles = nullptr;
    TPanel* Panel9 = nullptr;
    TEdit* EFileName = nullptr;
    TPanel* Panel5 = nullptr;
    TQlvGlassButton* BOk = nullptr;
    TQlvGlassButton* BCancel = nullptr;

    TFolderTree* Tree = nullptr;
    bool Skip = false;
    bool ChooseDir = false;
    bool ForceDrive = false;
    bool RootNesetat = true;

    String Path() const;
    // The mount points the drive box lists (they stand for drives)
    std::vector<String> Drives() const;
    void SetDir(const String& DefDir);
    void SetDrive(const String& Path);
    void TreeChange(TObject* Sender);
    void BUpClick(TObject* Sender);
    void ComboChange(TObject* Sender);
    void ComboEnter(TObject* Sender);
    void EFileNameKeyPress(TObject* Sender, char16_t& Key);
    // Before each showing: the file side hidden, the edit under the tree, the title
    void PrepareShow();

protected:
    void DoClose(TCloseAction& Action) override;

private:
    void GasesteNod(class TTreeNode* Node, String Rest);
};

extern TQlvOpenDlg* QlvOpenDlg;
extern TOpenDialog* QlvOpenDlgX;
extern TSaveDialog* QlvSaveDlgX;

bool Open_FileName(const String& Filtru, String& Nume);
bool Save_FileName(const String& Filtru, String& Nume);
bool Get_Directory(String& Dir);
String RootDir(const String& Path, bool WithBackSlash);
