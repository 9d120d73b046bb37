#pragma once
// The find box: a text searched in a rich-text box (first match, then the next ones), and the search bar a host
// embeds to search the nodes of its tree.

#include "framework/controls/QlvForms.h"

class TCustomRichEdit;
class TEdit;
class TPanel;
class TQlvActiveCombo;
class TQlvGlassButton;
class TQlvTreeView;

class TFrmFindText : public TQlvTitleForm
{
public:
    explicit TFrmFindText(TComponent* AOwner);

    TEdit* EText = nullptr;
    TQlvGlassButton* BOk = nullptr;
    TQlvGlassButton* BCancel = nullptr;

    // Asks for the text (preset with Text) over a rich-text box owned by ParentFrm and selects its first match;
    // false when cancelled or not found
    static bool ExecuteRich(TCustomForm* ParentFrm, TCustomRichEdit* RichEdit, const String& Text);
    // Selects the next occurrence of the last searched text after the selection; false when there is none
    static bool FindRichNext(TCustomForm* ParentFrm, TCustomRichEdit* RichEdit);
    static const String& LastText();

    // The search bar: the text box with its history and the search buttons. It stays hidden on this form; a
    // host moves PAll into a panel of its own, sets SearchTextMode and aims it with SetSearchTree.
    TPanel* PAll = nullptr;
    TPanel* PText = nullptr;
    TPanel* PButt = nullptr;
    TPanel* PEOF = nullptr;
    TQlvActiveCombo* Combo = nullptr;
    TQlvGlassButton* bFind = nullptr;
    TQlvGlassButton* BFindNext = nullptr;
    TQlvGlassButton* bFindNextAll = nullptr;
    TQlvGlassButton* bHome = nullptr;
    bool SearchTextMode = false;
    TQlvTreeView* SearchTree() const { return FTree; }
    void SetSearchTree(TQlvTreeView* Tree);
    // Forgets the last text searched (the next search puts it at the top of the history again).
    void ClearLastText() { FLastText.clear(); }
    // From the first node, or from the one after the last found
    void bFindClick(TObject* Sender);
    void bFindNextAllClick(TObject* Sender);
    void bHomeClick(TObject* Sender);

private:
    void CreateSearchBar();
    // The search text from the box, kept at the top of the history; false while the box is empty
    bool TakeText();
    bool FindNode(bool FromStart);
    String FText, FLastText;
    int FCurrentCol = 0;
    TQlvTreeView* FTree = nullptr;
};
