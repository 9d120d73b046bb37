/*
 * Holds a menu as a tree, either in its own translucent form or with its panels moved onto another
 * window. Callers fill the tree through OnMakeTree or a builder they pass in; LoadTree and
 * SaveTree then carry open groups, selection and width from one run to the next. A node without
 * Data is treated as a group, while Data on a leaf is the action that a double click, Enter or
 * right click runs. With Qlv_TradControls set, the same form becomes a modal editor for menu
 * captions: texts are translated in the tree, and OK writes them under the captions the items were
 * designed with.
 */
#include "framework/utils/QlvTreeHolder.h"

#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/utils/QlvWindows.h"
#include "framework/utils/ToolTip.h"
#include "framework/data/QlvPersistent.h"
#include "framework/translation/QlvPersistentTrad.h"
#include "framework/translation/QlvTranslate.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"

#include "platform/rtl/IniFiles.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <memory>
#include <tuple>

namespace {
// size is the width for alLeft and the height for other alignments; clNone leaves the panel's
// colour alone.
TPanel* NewPanel(TComponent* owner, TWinControl* parent, const char* name, TAlign align, int size, TColor color)
{
    auto* p = new TPanel(owner);
    p->SetName(QString::fromLatin1(name));
    p->SetParent(parent);
    p->SetAlign(align);
    if (align == alLeft)
        p->SetWidth(size);
    else
        p->SetHeight(size);
    p->SetBevelOuter(bvNone);
    p->SetCaption("");
    if (color != clNone)
        p->SetColor(color);
    return p;
}
}

TTreeHolder::TTreeHolder(TComponent* AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("TreeHolder");
    SetTag(990);
    SetAlphaBlend(true);
    SetAlphaBlendValue(150);
    SetClientWidth(444);
    SetClientHeight(385);
    SetKeyPreview(true);
    SetDynamicWidth(true);
    Constraints()->SetMinWidth(8);
    Constraints()->SetMinHeight(8);
    Constraints()->SetMaxWidth(832);
    Constraints()->SetMaxHeight(832);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    Font()->SetStyle({fsBold});
    PTop = NewPanel(this, this, "PTop", alTop, 2, 0xF8CB6D);
    PTopX = NewPanel(this, this, "PTopX", alTop, 2, 0xF8CB6D);
    PMenuTree = NewPanel(this, this, "PMenuTree", alLeft, 377, clNone);
    PTitlu = NewPanel(this, PMenuTree, "PTitlu", alTop, 16, clNone);
    PTitlu->SetVisible(false);
    PTitlu->OnClick = [this](TObject*) { HideTextExtension(); };
    PTitlu->OnDblClick = [this](TObject* s) { PTitluDblClick(s); };
    // Both buttons share one handler, which tells them apart by the hint set here.
    for (auto [b, name, hint, left] : {std::tuple{&BCollapse, "BCollapse", "Collapse", 0},
                                       std::tuple{&BExpand, "BExpand", "Expand", 28}}) {
        *b = new TSpeedButton(this);
        (*b)->SetName(QString::fromLatin1(name));
        (*b)->SetParent(PTitlu);
        (*b)->SetBounds(left, 0, 28, 16);
        (*b)->SetHint(QString::fromLatin1(hint));
        (*b)->OnClick = [this](TObject* s) { BCollapseClick(s); };
    }
    PDist = NewPanel(this, PMenuTree, "PDist", alTop, 4, clNone);
    PTrad = NewPanel(this, PMenuTree, "PTrad", alTop, 52, clNone);
    PTrad->SetVisible(false);
    // The buttons with mrNone leave the form open; OK and Renunt carry a result that ends
    // ShowModal.
    for (auto [b, name, caption, left, result] :
         {std::tuple{&BGenLex, "BGenLex", "Genereaza lexicon", 8, mrNone}, std::tuple{&BTrad, "BTrad", "Traducere", 8, mrNone},
          std::tuple{&BOk, "BOk", "OK", 116, mrOk}, std::tuple{&BCancel, "BCancel", "Renunt", 224, mrCancel}}) {
        *b = new TButton(this);
        (*b)->SetName(QString::fromLatin1(name));
        (*b)->SetParent(PTrad);
        (*b)->SetBounds(left, 14, 100, 25);
        (*b)->SetCaption(QString::fromLatin1(caption));
        (*b)->SetModalResult(result);
    }
    BGenLex->SetVisible(false);
    BGenLex->OnClick = [this](TObject* s) { BGenLexClick(s); };
    BTrad->OnClick = [this](TObject* s) { BTradClick(s); };
    BOk->OnClick = [this](TObject* s) { BOkClick(s); };
    MenuTree = new TQlvTreeView(this);
    MenuTree->SetName("MenuTree");
    MenuTree->SetParent(PMenuTree);
    MenuTree->SetAlign(alLeft);
    MenuTree->SetWidth(273);
    MenuTree->SetReadOnly(true);
    MenuTree->SetHideSelection(false);
    MenuTree->OnDblClick = [this](TObject* s) { MenuTreeDblClick(s); };
    MenuTree->OnKeyPress = [this](TObject* s, char16_t& k) { MenuTreeKeyPress(s, k); };
    MenuTree->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int x, int y) {
        if (b == mbRight)
            MenuTreeContextPopup(x, y);
    };
    // Image 0 marks a node with children, 1 a leaf and 2 the selected node.
    MenuTree->OnGetImageIndex = [this](TObject*, TTreeNode* n) {
        n->SetImageIndex(n->HasChildren() ? 0 : 1);
        n->SetSelectedIndex(2);
    };
    Split = new TSplitter(this);
    Split->SetName("Split");
    Split->SetParent(this);
    Split->SetAlign(alLeft);
    Split->SetWidth(2);
    Split->SetColor(clGray);
    // The tree is kept wider than its panel by WScroll + 1, so the panel cuts off that much of its
    // right side.
    PMenuTree->OnResize = [this](TObject*) { MenuTree->SetWidth(PMenuTree->Width() + WScroll + 1); };
    // the text extension of a node that does not fit
    WTXT = NewForm<TToolTipFrm>(AOwner ? AOwner : this);
    WTXT->Master = MenuTree;
    MsgLabel = WTXT->MsgLabel;
    WTXT->SetClientHeight(MsgLabel->Height() + 2);
    MsgLabel->SetTop(1);
    WTXT->OnDblClick = [this](TObject* s) { MenuTreeDblClick(s); };
    MsgLabel->OnDblClick = [this](TObject* s) { MenuTreeDblClick(s); };
    if (ImageSource)
        MenuTree->SetImages(ImageSource->ImageList("BulineImgList"));
    SetVisibleTitleBar(true);
}

// The text window may be owned by AOwner and not by the holder, so it is freed here; otherwise it
// could live on with handlers that point to a destroyed holder.
TTreeHolder::~TTreeHolder()
{
    delete WTXT;
    WTXT = nullptr;
    MsgLabel = nullptr;
}

// Module 5 gives QuelvarMenuListe_5 with Liste and QuelvarMenuDate_5 without, so the two trees of
// a module keep separate states.
String TTreeHolder::StateFileName(int ModuleID, bool Liste)
{
    return QStringLiteral("QuelvarMenu%1_%2").arg(Liste ? "Liste" : "Date").arg(ModuleID);
}

void TTreeHolder::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (Width() < 100)
        SetWidth(100);
    // In translation mode the nodes can be edited in place and the button strip appears; the nodes
    // are expanded so that captions inside closed groups can be seen too.
    if (Qlv_TradControls) {
        SetAlphaBlend(false);
        PTrad->SetVisible(true);
        MenuTree->SetReadOnly(false);
        if (Application && Application->MainForm())
            SetWidth(Application->MainForm()->Width() - 100);
        SetLeft(100);
        for (int i = 0; i < MenuTree->Items()->Count(); ++i)
            MenuTree->Items()->Item(i)->Expand(false);
    }
}

void TTreeHolder::DoClose(TCloseAction& Action)
{
    HideTextExtension();
    TQlvDBEditForm::DoClose(Action);
}

void TTreeHolder::ReadChild()
{
    SetAlphaBlendValue(LoadInteger("AlphaBlendValue", AlphaBlendValue()));
    SetWidth(LoadInteger("Width", 100));
}

void TTreeHolder::WriteChild()
{
    SaveInteger("Width", Width(), -1);
    SaveInteger("AlphaBlendValue", AlphaBlendValue(), -1);
}

void TTreeHolder::MakeTree()
{
    if (OnMakeTree)
        OnMakeTree(MenuTree);
}

void TTreeHolder::ShowTreeHolder(const std::function<void(TObject*)>& MakeLexTree)
{
    // A builder passed in replaces OnMakeTree for this call. With neither, the tree stays as it
    // is.
    if (MakeLexTree)
        MakeLexTree(MenuTree);
    else
        MakeTree();
    SetFormStyle(fsStayOnTop);
    if (Qlv_TradControls)
        ShowModal();
    else
        Show();
}

// Moves the panels and the splitter to aParent while the holder stays their owner, so the holder
// must outlive their use there. The positions are set after the move because controls aligned to
// the same edge are laid out in the order of their positions.
void TTreeHolder::HookTreeHolder(TWinControl* aParent, bool)
{
    MakeTree();
    for (TControl* c : {static_cast<TControl*>(PMenuTree), static_cast<TControl*>(Split), static_cast<TControl*>(PTop),
                        static_cast<TControl*>(PTopX)})
        c->SetParent(aParent);
    PTopX->SetTop(PMenuTree->Top());
    PTop->SetTop(PMenuTree->Top());
    Split->SetLeft(PMenuTree->Left() + PMenuTree->Width());
    MenuTree->SetColor(aParent->Color());
    PMenuTree->SendToBack();
    Split->SendToBack();
    PostMessage(MenuTree->Handle(), WM_HSCROLL, 2, 1);
}

void TTreeHolder::UnhookTree()
{
    for (TControl* c : {static_cast<TControl*>(PMenuTree), static_cast<TControl*>(Split), static_cast<TControl*>(PTop),
                        static_cast<TControl*>(PTopX)})
        if (c->Parent() != this)
            c->SetParent(this);
}

// The tree must be filled first, because the file holds texts that are matched against existing
// nodes. Groups sharing a text therefore open together, and among several nodes with the selected
// text the last one ends up selected.
void TTreeHolder::LoadTree(int ModuleID, bool Liste)
{
    std::unique_ptr<TMemIniFile> ini(CreateMemIni(StateFileName(ModuleID, Liste)));
    if (!ini)
        return;
    const String sel = ini->ReadString("MenuTree", "Selected", "");
    PMenuTree->SetWidth(ini->ReadInteger("MenuTree", "Width", 300));
    TTreeNodes* items = MenuTree->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TTreeNode* n = items->Item(i);
        if (!n->Data() && (!n->IsVisible() || !n->Expanded()) &&
            ini->ReadString("VisibleNodes", n->Text(), "0") == "1") {
            n->MakeVisible();
            n->Expand(false);
        }
        if (!sel.isEmpty() && n->Text() == sel) {
            n->MakeVisible();
            MenuTree->SetSelected(n);
        }
    }
}

void TTreeHolder::SaveTree(int ModuleID, bool Liste)
{
    TTreeNodes* items = MenuTree->Items();
    // An empty tree returns before the file is touched, so the state saved earlier survives.
    if (items->Count() == 0)
        return;
    std::unique_ptr<TMemIniFile> ini(CreateMemIni(StateFileName(ModuleID, Liste)));
    if (!ini)
        return;
    // Drops groups that were closed since the last save, because the loop below writes just the
    // open ones.
    ini->Clear();
    if (MenuTree->Selected())
        ini->WriteString("MenuTree", "Selected", MenuTree->Selected()->Text());
    ini->WriteInteger("MenuTree", "Width", PMenuTree->Width());
    for (int i = 0; i < items->Count(); ++i) {
        TTreeNode* n = items->Item(i);
        // A group left open inside a closed one is not visible, so it is not saved.
        if (!n->Data() && n->IsVisible() && n->Expanded())
            ini->WriteString("VisibleNodes", n->Text(), "1");
    }
    // TMemIniFile keeps its changes in memory until this call.
    ini->UpdateFile();
}

void TTreeHolder::FindAction(TBasicAction* Act)
{
    // Group nodes have null Data, so a null action would match the first of them. If the selected
    // node already stands for the action it stays selected, even when an earlier node holds the
    // same one.
    if (!Act || (MenuTree->Selected() && MenuTree->Selected()->Data() == Act))
        return;
    TTreeNodes* items = MenuTree->Items();
    for (int i = 0; i < items->Count(); ++i)
        if (items->Item(i)->Data() == Act) {
            items->Item(i)->MakeVisible();
            MenuTree->SetSelected(items->Item(i));
            return;
        }
}

void TTreeHolder::ApplyColors(TColor HolderColor, TColor SplitColor, const String& FontName, int FontSize, bool Bold)
{
    SetColor(HolderColor);
    Split->SetColor(SplitColor);
    PTop->SetColor(SplitColor);
    PTopX->SetColor(HolderColor);
    PMenuTree->SetColor(HolderColor);
    MenuTree->Font()->SetName(FontName);
    MenuTree->Font()->SetSize(FontSize);
    MenuTree->Font()->SetStyle(Bold ? TFontStyles{fsBold} : TFontStyles{});
}

void TTreeHolder::HideTextExtension()
{
    if (WTXT && WTXT->Visible()) {
        WTXT->Hide();
        WTXT->BringToFront();
        // Lets the hidden window vanish from the screen before the caller goes on, for example
        // with running an action.
        if (Application)
            Application->ProcessMessages();
    }
}

void TTreeHolder::BCollapseClick(TObject* Sender)
{
    if (MenuTree->CanFocus())
        MenuTree->SetFocus();
    TTreeNode* n = MenuTree->Selected();
    auto* b = dynamic_cast<TControl*>(Sender);
    if (!n || !b)
        return;
    // the hint names what the strip shows, the button does the other
    if (b->Hint() == "Collapse")
        n->Expand(true);
    else if (b->Hint() == "Expand")
        n->Collapse(true);
    if (!n->IsVisible())
        MenuTree->SetTopItem(n);
}

void TTreeHolder::PTitluDblClick(TObject*)
{
    // Starting at 150 the steps are 200, 250, 50, 100 and 150 again: 250 + 50 leaves the remainder
    // 45, which is raised to 50 so that the form stays visible.
    SetAlphaBlendValue(std::max(50, (AlphaBlendValue() + 50) % 255));
}

void TTreeHolder::RunNode(TTreeNode* Node)
{
    // Data is cast to TBasicAction without a check, so whoever fills the tree must store exactly
    // that pointer type in nodes that can be run.
    if (auto* a = static_cast<TBasicAction*>(Node->Data()))
        a->Execute();
}

void TTreeHolder::MenuTreeDblClick(TObject*)
{
    HideTextExtension();
    TTreeNode* n = MenuTree->Selected();
    // Enter and a double click on the text window end up here too. Translation mode runs nothing,
    // because Data then serves as the key to an item's designed caption.
    if (n && !Qlv_TradControls && !n->HasChildren() && n->Data())
        RunNode(n);
}

void TTreeHolder::MenuTreeKeyPress(TObject* Sender, char16_t& Key)
{
    if (Key != 13)
        return;
    TTreeNode* n = MenuTree->Selected();
    if (n && n->HasChildren()) {
        if (n->Expanded())
            n->Collapse(false);
        else
            n->Expand(false);
        MenuTree->SetTopItem(n);
    } else
        MenuTreeDblClick(Sender);
    // Clears the key so that Enter is not processed a second time by the tree.
    Key = 0;
}

void TTreeHolder::MenuTreeContextPopup(int X, int Y)
{
    TTreeNode* n = MenuTree->GetNodeAt(X, Y);
    // A right click does not select by itself, so the node under the pointer is selected first. A
    // click beside the nodes ends at the test below, even though an older selection exists.
    if (n)
        MenuTree->SetSelected(n);
    n = MenuTree->Selected();
    if (!n || !MenuTree->GetNodeAt(X, Y))
        return;
    if (n->HasChildren()) {
        if (n->Expanded())
            n->Collapse(false);
        else
            n->Expand(false);
    } else if (n->Data())
        RunNode(n);
    if (!n->IsVisible())
        MenuTree->SetTopItem(n);
}

namespace
{
// Removes the accelerator marks, so &File becomes File.
String FaraAmp(const String& s)
{
    return StringReplace(s, "&", "", {rfReplaceAll});
}

// The designed caption of a lexicon node's menu item, empty for a node holding none.
String CaptieOriginala(TQlvMainWnd* w, TTreeNode* n)
{
    if (!w || !w->MenuOrigItems || !n || !n->Data())
        return String();
    // Captions are listed under the item's address written as a decimal number.
    return w->MenuOrigItems->Values(QString::number(quintptr(n->Data())));
}
} // namespace

// Replaces node texts with field 1 of the matching lexicon row, while nodes without a match keep
// theirs. The change stays in the tree until BOkClick writes it.
void TTreeHolder::TryToTranslate(TMemTable* Lex)
{
    if (!dynamic_cast<TQlvMainWnd*>(Owner()) || !Lex || Lex->IsEmpty())
        return;
    for (int i = 0; i < MenuTree->Items()->Count(); ++i) {
        TTreeNode* n = MenuTree->Items()->Item(i);
        const String key = PrepareTradKey(FaraAmp(n->Text()));
        if (!key.isEmpty() && Lex->Locate("Key", Variant(key), TLocateOptions{loCaseInsensitive}))
            n->SetText(Lex->Fields(1)->AsString());
    }
}

void TTreeHolder::BTradClick(TObject*)
{
    ExecTranslation([this](TMemTable* lex) { TryToTranslate(lex); });
}

void TTreeHolder::BGenLexClick(TObject*)
{
    GenerateLexicon();
}

void TTreeHolder::BOkClick(TObject*)
{
    auto* w = dynamic_cast<TQlvMainWnd*>(Owner());
    if (!w)
        return;
    // A writer left from earlier use is released before the path is set, so that GetWriter is
    // asked for one under the main window's name.
    TQlvPersistenceTrad::ReleaseWriter();
    TQlvPersistenceTrad::SetPersistencePath(w->Name());
    IQlvWriter* wr = TQlvPersistenceTrad::GetWriter();
    for (int i = 0; i < MenuTree->Items()->Count(); ++i) {
        TTreeNode* n = MenuTree->Items()->Item(i);
        // The designed caption and not the shown text forms the property name, so an item
        // translated before is stored under the same name again.
        if (n->Data())
            wr->WriteProperty("Item." + CaptieOriginala(w, n), 1, FaraAmp(n->Text()));
    }
    wr->Flush();
    TQlvPersistenceTrad::ReleaseWriter();
    w->SolveComponents(false, nullptr);
}

void TTreeHolder::MenuTree1ImplaceBtnClick(TObject*)
{
    auto* w = dynamic_cast<TQlvMainWnd*>(Owner());
    TTreeNode* n = MenuTree->Selected();
    if (!w || !n || !w->MainActionManager)
        return;
    const String vechi = n->Text();
    const String nou = FaraAmp(GetTrad(w->MainActionManager, 1, vechi, false, CaptieOriginala(w, n)));
    n->SetText(nou);
    // The new text has lost its accelerator mark but the old one has not: &File coming back as
    // File counts as a change, and the loop then renames the other nodes that still read &File.
    if (nou == vechi)
        return;
    for (int i = 0; i < MenuTree->Items()->Count(); ++i)
        if (MenuTree->Items()->Item(i)->Text() == vechi)
            MenuTree->Items()->Item(i)->SetText(nou);
}
