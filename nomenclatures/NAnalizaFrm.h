#pragma once
// The analysis project card: the project, its levels (each labelled by a descriptor), and the tree of its
// nodes, with the commands that add levels and nodes, move levels, and delete or deactivate nodes.

#include "framework/controls/QlvDBEditForm.h"
#include "platform/vcl/Graphics.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TDBTree;
class TLabel;
class TPanel;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvGlassButton;
class TQlvTreeView;
class TTreeNode;

class TFrmAnaliza : public TQlvDBEditForm
{
public:
    explicit TFrmAnaliza(TComponent *AOwner);
    ~TFrmAnaliza() override;
    String ClassName() const override { return "TFrmAnaliza"; }

    TQlvDBDefNavigatorToolbar *Navigator = nullptr;
    TQlvDBActiveRadioGroup *rgInactiv = nullptr, *rgTip = nullptr;
    TQlvDBActiveEdit *edDenumire = nullptr, *edIDCentru = nullptr, *edIDElement = nullptr, *edDenNod = nullptr,
                     *edSimbolNod = nullptr;
    TPanel *PNoduri = nullptr;
    TQlvDBGrid *grdAnaliza1 = nullptr;
    TDataSource *DsAnaliza1 = nullptr, *DSAnalizaNod = nullptr;
    TQlvGlassButton *bAddAnaliza1 = nullptr, *bDelAnaliza1 = nullptr, *QlvDBButton1 = nullptr, *bDelNod = nullptr,
                    *BExpandAll = nullptr, *BExpand = nullptr, *BAscunse = nullptr, *BFind = nullptr,
                    *BFindNext = nullptr;
    TQlvTreeView *tvAnaliza = nullptr;
    TQlvDBDataConnection *DCDescriptori = nullptr, *DCDescriptori1 = nullptr;
    std::unique_ptr<TDBTree> DataTree;
    bool Expandat = false, SkipNod = false, flgSelMulti = false;
    int64_t IdxAnaliza1 = 0, CurrNod = 0;
    double DataLoad = 0;

    // The tree rebuilt from the nodes, the root selected; inactive nodes left out unless all are shown.
    void InitTree();
    // The descriptor lookup in multi-add mode: each chosen descriptor becomes a new level.
    void bAddAnaliza1Click();
    // A descriptor chosen for the levels: appended as a level (multi-add) or replacing the current level's
    // descriptor; false when refused (code 0, or already a level of the project).
    bool OnChooseDescriptor(int64_t CodDescriptor, const String &DenDescriptor);
    // The descriptor of the current level replaced through the lookup; refused when the level carries nodes.
    void grdAnaliza1EditButtonClick();
    void bDelAnaliza1Click();
    // The current level typed to number Nou: the levels between shift; refused when used levels are in the way.
    void MutaNivel(int64_t Nou);
    // The in-place button of the selected node: values of the next level's descriptor, or one free node.
    void tvAnalizaImplaceBtnClick();
    // A value of the child level's descriptor chosen under the selected node; false when refused (0 or already
    // a child of the node).
    bool OnChooseDescriptor1(TDataSet *Valoare);
    // Deletes the selected node with its subtree, or, when analysed rows use them, offers to deactivate them.
    void bDelNodClick();
    // Reactivates the selected node with its subtree, after asking.
    void QlvDBButton1Click();
    void BAscunseClick();
    void BExpandClick();
    void BExpandAllClick();
    // Whether the project has levels; the number of its last level.
    bool AreNivele() const;
    int64_t UltimulNivel() const;
    // Nodes standing on level CodAnaliza1.
    bool NivelFolosit(int64_t CodAnaliza1) const;
    // Codes of the subtree under Cod (Cod itself not included), breadth first.
    std::vector<int64_t> Descendenti(int64_t Cod) const;
    // The node code a tree node stands for (0 without one).
    static int64_t CodNod(TTreeNode *Node);
    static bool NodInactiv(TTreeNode *Node);
    // Colour of a node's text: inactive silver, selected white, others black.
    static TColor CuloareNod(bool Inactiv, bool Selectat);

protected:
    void DoShow() override;

private:
    void DsAnaliza1DataChange(TField *Field);
    void DSAnalizaNodDataChange(TField *Field);
    void MainDataChange(TField *Field);
    void DupaOperatie(int Op);
    void InainteOperatie(int Op);
    void ArataButonNod();
    void PozitioneazaNod(TTreeNode *Node);
    // Writes Value into Field of every node in Coduri, then returns to the node that was current.
    void ScrieInNoduri(const std::vector<int64_t> &Coduri, const char *Field, int Value);
    void PropagaTip(int64_t Cod, int Tip);
    bool InEditare() const;
    // The lookup of the descriptors, or of the values of one descriptor, with its choose event.
    void CautaDescriptor(bool Valori);
    bool FMutare = false, FAdaugare = false;
};

// The card class and the opening of a project (document type 518) by its code.
void InregistreazaAnalizaDoc();
