#pragma once
// The menu tree of a main window: built from its action bars, docked at the window's left edge, remembering
// per program module which groups were open, which node was selected and how wide the tree was.

#include "framework/controls/QlvDBEditForm.h"

#include <functional>

class TPanel;
class TSplitter;
class TQlvTreeView;
class TTreeNode;
class TToolTipFrm;
class TLabel;
class TBasicAction;
class TSpeedButton;
class TButton;
class TMemTable;

class TTreeHolder : public TQlvDBEditForm
{
public:
    explicit TTreeHolder(TComponent* AOwner);
    ~TTreeHolder() override;

    void MakeTree();
    void ShowTreeHolder(const std::function<void(TObject*)>& MakeLexTree);
    // Builds the tree and moves it into aParent
    void HookTreeHolder(TWinControl* aParent, bool poLeft);
    // Moves the tree back into this window
    void UnhookTree();
    void LoadTree(int ModuleID, bool Liste);
    void SaveTree(int ModuleID, bool Liste);
    void FindAction(TBasicAction* Act);
    void ReadChild() override;
    void WriteChild() override;
    void ApplyColors(TColor HolderColor, TColor SplitColor, const String& FontName, int FontSize, bool Bold);
    // The state file of a module: "QuelvarMenuDate_<id>" or "QuelvarMenuListe_<id>"
    static String StateFileName(int ModuleID, bool Liste);

    std::function<void(TObject*)> OnMakeTree;
    TPanel* PTop = nullptr;
    TPanel* PTopX = nullptr;
    TPanel* PMenuTree = nullptr;
    TPanel* PTitlu = nullptr;
    TPanel* PDist = nullptr;
    TPanel* PTrad = nullptr;
    TButton *BGenLex = nullptr, *BTrad = nullptr, *BOk = nullptr, *BCancel = nullptr;
    TSpeedButton* BCollapse = nullptr;
    TSpeedButton* BExpand = nullptr;
    TQlvTreeView* MenuTree = nullptr;
    TSplitter* Split = nullptr;
    int WScroll = 17;
    TLabel* MsgLabel = nullptr;
    TToolTipFrm* WTXT = nullptr;

    // The tree's own events
    void MenuTreeDblClick(TObject* Sender);
    void MenuTreeKeyPress(TObject* Sender, char16_t& Key);
    void MenuTreeContextPopup(int X, int Y);
    void HideTextExtension();
    void BCollapseClick(TObject* Sender);
    void PTitluDblClick(TObject* Sender);

    // Translation editing of the owner main window's menu (the lexicon tree): node captions from the lexicon
    // table (key, text), the lexicon file rebuilt, the captions written as the owner's item translations, and
    // one node's caption asked through the translation dialog.
    void TryToTranslate(TMemTable* Lex);
    void BTradClick(TObject* Sender);
    void BGenLexClick(TObject* Sender);
    void BOkClick(TObject* Sender);
    void MenuTree1ImplaceBtnClick(TObject* Sender);

protected:
    void DoShow() override;
    void DoClose(TCloseAction& Action) override;

private:
    void RunNode(TTreeNode* Node);
};
