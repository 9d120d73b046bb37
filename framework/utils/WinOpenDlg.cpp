/*
 * Lets the user pick a file to open, a file name to save under, or a folder. The file dialogs come
 * back until a usable name is chosen or the user cancels. The folder dialog shows one place in
 * three controls, the drive box, the folder tree and the edit: a change in the tree updates the
 * other two, while typing in the edit or picking a drive moves the tree. The flags ForceDrive,
 * RootNesetat and Skip stop these updates from answering one another. Get_Directory runs SetDir,
 * PrepareShow and ShowModal in that order, then reads the folder from the edit.
 */
#include "framework/utils/WinOpenDlg.h"
#include "framework/data/QlvDataEnv.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTitle.h"
#include "framework/text/TexteCtrl32.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/rtl/Files.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ShellCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

// These three stay null until first use and are created with Application as owner, so nothing here
// deletes them.
TQlvOpenDlg* QlvOpenDlg = nullptr;
TOpenDialog* QlvOpenDlgX = nullptr;
TSaveDialog* QlvSaveDlgX = nullptr;

namespace {
// The fallback wording serves both when MLCtrl32 is null and when it has an empty text for the
// name.
String CtrlText(const char* name, const char* fallback)
{
    const String t = MLCtrl32 ? MLCtrl32->TextOf(name) : String();
    return t.isEmpty() ? String(fallback) : t;
}

// Doubles the backslashes of a file name that goes into a message: C:\a becomes C:\\a there.
String Doubled(const String& s) { return StringReplace(s, "\\", "\\\\", {rfReplaceAll}); }

void PrepareFileDialog(TOpenDialog* d, const String& Filtru, const String& Nume, const String& Title)
{
    String folder = ExtractFilePath(Nume);
    // A bare name or a lone backslash names no folder, so the dialog starts in the program's own.
    if (folder.isEmpty() || folder == "\\")
        folder = ProgramFolder();
    String ext = ExtractFileExt(Nume);
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    d->SetInitialDir(folder);
    d->SetFileName(ExtractFileName(Nume));
    d->SetDefaultExt(ext);
    d->SetFilter(Filtru);
    d->SetFilterIndex(1);
    d->SetTitle(Title);
}

// Handles the messages left waiting once a dialog has closed, so the windows under it can repaint
// before the caller goes on.
void HandleMessages()
{
    if (Application)
        Application->ProcessMessages();
}

}

// Returns the part of a path that names the drive or the network share: C:\Temp\x gives C: and
// \\srv\share\dir gives \\srv\share here. Without leading backslashes it reads up to the first
// one, so text with none comes back whole. An empty path gives an empty result even when
// WithBackSlash is set.
String RootDir(const String& Path, bool WithBackSlash)
{
    if (Path.isEmpty())
        return String();
    String r;
    int i = 0;
    const int n = int(Path.size());
    while (i < n && Path[i] == u'\\')
        r += Path[i++];
    if (r.isEmpty()) {
        while (i < n && Path[i] != u'\\')
            r += Path[i++];
    } else {
        // server, the backslash after it, and the share
        while (i < n && Path[i] != u'\\')
            r += Path[i++];
        // A path that names a server alone, such as \\srv, ends here with no share to read.
        if (i < n) {
            r += Path[i++];
            while (i < n && Path[i] != u'\\')
                r += Path[i++];
        }
    }
    if (WithBackSlash)
        r += u'\\';
    return r;
}

TQlvOpenDlg::TQlvOpenDlg(TComponent* AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("QlvOpenDlg");
    SetCaption("Alege fisier");
    SetClientSize(648, 509);
    SetPosition(poMainFormCenter);
    SetKeyPreview(true);
    SetBorderIcons({});
    Panel3 = new TPanel(this);
    Panel3->SetName("Panel3");
    Panel3->SetParent(this);
    Panel3->SetAlign(alClient);
    Panel3->SetBorderWidth(10);
    Panel3->SetCaption(String());
    PFiles = new TPanel(this);
    PFiles->SetName("PFiles");
    PFiles->SetParent(this);
    PFiles->SetAlign(alRight);
    PFiles->SetWidth(294);
    PFiles->SetBorderWidth(10);
    PFiles->SetCaption(String());
    Panel7 = new TPanel(this);
    Panel7->SetName("Panel7");
    Panel7->SetParent(Panel3);
    Panel7->SetAlign(alTop);
    Panel7->SetHeight(30);
    Panel7->SetBevelOuter(bvNone);
    Panel7->SetCaption(String());
    BUp = new TSpeedButton(this);
    BUp->SetName("BUp");
    BUp->SetParent(Panel7);
    BUp->SetAlign(alLeft);
    BUp->SetWidth(30);
    BUp->SetHint("...Nivelul superior");
    BUp->SetCaption("^");
    BUp->OnClick = [this](TObject* s) { BUpClick(s); };
    Combo = new TDriveComboBox(this);
    Combo->SetName("Combo");
    Combo->SetParent(Panel7);
    Combo->SetAlign(alClient);
    Combo->Font()->SetStyle({fsBold});
    Combo->OnChange = [this](TObject* s) { ComboChange(s); };
    Combo->OnEnter = [this](TObject* s) { ComboEnter(s); };
    Panel9 = new TPanel(this);
    Panel9->SetName("Panel9");
    Panel9->SetParent(PFiles);
    Panel9->SetAlign(alTop);
    Panel9->SetHeight(30);
    Panel9->SetBevelOuter(bvNone);
    Panel9->SetCaption(String());
    EFileName = new TEdit(this);
    EFileName->SetName("EFileName");
    EFileName->SetParent(Panel9);
    EFileName->SetAlign(alClient);
    EFileName->SetText("*.*");
    EFileName->OnKeyPress = [this](TObject* s, char16_t& k) { EFileNameKeyPress(s, k); };
    Panel5 = new TPanel(this);
    Panel5->SetName("Panel5");
    Panel5->SetParent(this);
    Panel5->SetAlign(alBottom);
    Panel5->SetHeight(44);
    Panel5->SetCaption(String());
    BOk = new TQlvGlassButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(Panel5);
    BOk->SetCaption("O&K");
    BOk->SetModalResult(mrOk);
    // placed for the folder dialog, which always shows without the file side
    BOk->SetBounds(134, 6, 100, 32);
    BCancel = new TQlvGlassButton(this);
    BCancel->SetName("BCancel");
    BCancel->SetParent(Panel5);
    BCancel->SetCaption("&Renunt");
    BCancel->SetModalResult(mrCancel);
    BCancel->SetCancel(true);
    BCancel->SetBounds(244, 6, 100, 32);

    // Made after Combo, BUp and EFileName, because TreeChange, hooked up below, uses all three.
    Tree = new TFolderTree(this);
    Tree->SetName("Tree");
    Tree->SetParent(Panel3);
    Tree->SetBorderStyle(bsNone);
    Tree->SetColor(TColor(13552840));
    Tree->Font()->SetName("Tahoma");
    Tree->Font()->SetStyle({fsBold});
    Tree->Font()->SetHeight(-15);
    Tree->SetIndent(23);
    Tree->SetTabOrder(1);
    Tree->SetAlign(alClient);
    Tree->OnChange = [this](TObject* s, TTreeNode*) { TreeChange(s); };
    ForceDrive = false;
    ChooseDir = false;
    // Keeps ComboChange from moving the tree until the user has entered the drive box.
    RootNesetat = true;
}

String TQlvOpenDlg::Path() const { return Tree->Path(); }

std::vector<String> TQlvOpenDlg::Drives() const
{
    std::vector<String> d;
    for (int i = 0; i < Combo->Items()->Count(); ++i)
        d.push_back(Combo->Items()->Get(i));
    return d;
}

void TQlvOpenDlg::SetDrive(const String& P)
{
    // Makes ComboChange ignore a change that comes from here; otherwise the tree could be rooted
    // anew at the drive while it is being moved.
    ForceDrive = true;
    // the mount points stand for drives: a path names the one that holds it
    Combo->SetDriveRoot(P.startsWith(u'/') ? P : String());
    ForceDrive = false;
}

// Walks down one folder name at a time and selects each match, so a path found in part leaves its
// deepest existing folder selected. Names compare without regard to case. For Temp\Docs the first
// round looks for TEMP and leaves Docs for the next.
void TQlvOpenDlg::GasesteNod(TTreeNode* Node, String Rest)
{
    while (Node) {
        Node->Expand(false);
        const String part = UpperCase(RootDir(Rest, false));
        if (part.isEmpty())
            return;
        // Drops the name and the backslash after it; the min covers the last name, which has no
        // backslash.
        Rest.remove(0, std::min<qsizetype>(Rest.size(), part.size() + 1));
        TTreeNode* next = nullptr;
        for (int i = 0; i < Node->Count(); ++i)
            if (UpperCase(Node->Item(i)->Text()) == part) {
                next = Node->Item(i);
                break;
            }
        if (!next)
            return;
        Tree->SetSelected(next);
        Node = next;
    }
}

void TQlvOpenDlg::SetDir(const String& DefDir)
{
    try {
        SetDrive(DefDir);
        // An empty text or one with a question mark is no folder to look for, so the tree stays
        // where it was.
        if (DefDir.isEmpty() || DefDir.contains(u'?'))
            return;
        if (DefDir.startsWith(u'/')) {
            // a path of this system: rooted at the mount point that holds it
            Tree->SetRoot(TDriveComboBox::RootOf(Drives(), DefDir));
            Tree->SetPath(DefDir);
            return;
        }
        const String root = RootDir(DefDir, false);
        Tree->SetRoot(root + "\\");
        String rest = DefDir;
        rest.remove(0, std::min<qsizetype>(rest.size(), root.size() + 1));
        GasesteNod(Tree->Items()->GetFirstNode(), rest);
    } catch (...) {
        // an unreachable folder leaves the tree where it got to
    }
}

void TQlvOpenDlg::TreeChange(TObject*)
{
    SetDrive(Tree->Path());
    // While the user types, SetDir moves the tree; writing the edit then would replace the
    // half-typed text.
    if (!Skip)
        EFileName->SetText(Tree->Path());
    TTreeNode* n = Tree->Selected();
    // There is nothing above a DESKTOP node without a parent, so the button is off there.
    BUp->SetEnabled(!(n && UpperCase(n->Text()) == "DESKTOP" && !n->Parent()));
}

// Goes one level up: from the computer level to the desktop, from a drive or share root to the
// computer level, otherwise to the parent of the selected node.
void TQlvOpenDlg::BUpClick(TObject*)
{
    const std::vector<String> drives = Drives();
    auto IsDrive = [&](const String& p) { return std::find(drives.begin(), drives.end(), p) != drives.end(); };
    try {
        const String p = Tree->Path();
        if ((p == "My Computer" || p == TFolderTree::ComputerPath) && Tree->Root() != "rfDeskTop")
            Tree->SetRoot("rfDeskTop");
        else if (IsDrive(p) || (!p.isEmpty() && RootDir(p, true) == p))
            Tree->SetRoot("rfMyComputer");
        else if (TTreeNode* n = Tree->Selected()) {
            // A top node that is no drive root has no parent to select; the tree is then rooted at
            // the mount point that holds the path.
            if (n->Parent())
                Tree->SetSelected(n->Parent());
            else
                Tree->SetRoot(TDriveComboBox::RootOf(Drives(), p));
        }
    } catch (...) {
        qlvdata::TraceIgnoredError("OpenDlg BUpClick ");
    }
    if (Tree->CanFocus())
        Tree->SetFocus();
}

void TQlvOpenDlg::ComboEnter(TObject*) { RootNesetat = false; }

void TQlvOpenDlg::ComboChange(TObject*)
{
    if (ForceDrive || RootNesetat)
        return;
    try {
        if (!Combo->DriveRoot().isEmpty())
            Tree->SetRoot(Combo->DriveRoot());
    } catch (...) {
        qlvdata::TraceIgnoredError("OpenDlg ComboChange ");
    }
}

void TQlvOpenDlg::EFileNameKeyPress(TObject*, char16_t& Key)
{
    // Enter accepts the dialog; the key is zeroed so that the edit does not handle it as well.
    if (Key == 13) {
        Key = 0;
        SetModalResult(mrOk);
        return;
    }
    try {
        Skip = true;
        SetDir(EFileName->Text());
    } catch (...) {
        qlvdata::TraceIgnoredError("OpenDlg SetDir ");
    }
    // Reached after an error too: left on, the flag would stop TreeChange from filling the edit
    // that Get_Directory reads.
    Skip = false;
}

// Can run again without shrinking the window further: if the file side is already hidden, its
// width is added first and then taken off. With PFiles 294 wide and visible the window narrows by
// 294; on the next call it keeps its width.
void TQlvOpenDlg::PrepareShow()
{
    Tree->SetEnabled(true);
    if (!PFiles->Visible())
        SetWidth(Width() + PFiles->Width());
    PFiles->SetVisible(false);
    SetWidth(Width() - PFiles->Width());
    // The edit sits in Panel9, so moving that panel out of the hidden PFiles keeps the edit in
    // view.
    Panel9->SetParent(Panel3);
    Panel9->SetAlign(alBottom);
    EFileName->SetReadOnly(false);
    SetCaption(CtrlText("mlAlegeDirectorul", "Alege directorul:"));
    SetActiveControl(Tree);
}

void TQlvOpenDlg::DoClose(TCloseAction& Action)
{
    ForceDrive = false;
    ChooseDir = false;
    TQlvDBEditForm::DoClose(Action);
}

// Returns true with an existing file in Nume; a missing file brings a message and then the dialog
// again. Nume takes each picked name before the check, so callers must go by the result and not by
// Nume.
bool Open_FileName(const String& Filtru, String& Nume)
{
    if (!QlvOpenDlgX)
        QlvOpenDlgX = new TOpenDialog(Application);
    QlvOpenDlgX->SetOptions({ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofAllowMultiSelect, ofPathMustExist,
                             ofFileMustExist, ofCreatePrompt, ofNoReadOnlyReturn, ofEnableSizing});
    PrepareFileDialog(QlvOpenDlgX, Filtru, Nume, "Deschide fisier");
    bool result = false;
    while (QlvOpenDlgX->Execute()) {
        Nume = QlvOpenDlgX->FileName();
        if (FileExists(Nume)) {
            result = true;
            break;
        }
        MultiLangMsgDlg(MlFormat(CtrlText("mlNuGasescFisieruls", "Nu gasesc fisierul#%s"), {Doubled(Nume)}), String(), mtError,
                        taCenter, {mbOK}, mbOK, 0);
    }
    HandleMessages();
    return result;
}

// Returns true when the name is new or the user agrees to replace the file. Another answer brings
// the dialog back, and cancelling that gives false.
bool Save_FileName(const String& Filtru, String& Nume)
{
    if (!QlvSaveDlgX) {
        QlvSaveDlgX = new TSaveDialog(Application);
        QlvSaveDlgX->SetOptions({ofOverwritePrompt, ofHideReadOnly, ofEnableSizing});
    }
    PrepareFileDialog(QlvSaveDlgX, Filtru, Nume, "Salveaza fisier");
    bool result = false;
    while (QlvSaveDlgX->Execute()) {
        Nume = StringReplace(QlvSaveDlgX->FileName(), "\\\\", "\\", {rfReplaceAll});
        if (!FileExists(Nume)) {
            result = true;
            break;
        }
        if (MultiLangMsgDlg(MlFormat(CtrlText("mlFisierulSExistaDejaSalveziNouaVersiune",
                                              "Fisierul %s exista deja. Salvezi noua versiune ?"),
                                     {Doubled(Nume)}),
                            String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, -1) == mrYes) {
            result = true;
            break;
        }
    }
    HandleMessages();
    return result;
}

// Dir is the starting folder and, after OK, the chosen one; on cancel it stays as it was.
bool Get_Directory(String& Dir)
{
    if (!QlvOpenDlg)
        QlvOpenDlg = new TQlvOpenDlg(Application);
    QlvOpenDlg->ChooseDir = true;
    QlvOpenDlg->SetDir(Dir);
    QlvOpenDlg->PrepareShow();
    if (QlvOpenDlg->ShowModal() != mrOk) {
        HandleMessages();
        return false;
    }
    // Read from the edit, so a folder typed by hand comes back as typed, even where the tree could
    // not follow it.
    Dir = QlvOpenDlg->EFileName->Text();
    HandleMessages();
    return true;
}
