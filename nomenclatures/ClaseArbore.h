#pragma once
// What the class cards' trees share: the tree of a class view whose nodes carry their class codes, the class
// table following the selected node, and the subclass button and navigator follow-ups of a card.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TWinControl;
class TDBTree;
class TQlvDBMasterTable;
class TQlvTreeView;
class TTreeNode;

// The tree of the class view View in Tree: key Cheie, parent "CodParinte", text "Simbol".
std::unique_ptr<TDBTree> ArboreClase(TDataSet *View, TQlvTreeView *Tree, const String &Cheie);
// Positions the class table on the class of node Nod, unless the table is being edited or the node is
// provisional (no class yet).
void ArataClasaNodului(TQlvDBMasterTable *Tabela, TTreeNode *Nod, const String &Cheie);
// The left panel of a class card on Form: the title "Desfasurarea completa a clasei" over a read-only tree
// TreeHeight pixels high.
TQlvTreeView *PanouArboreClase(TWinControl *Form, int TreeHeight);

class TQlvGlassButton;

// What a class card does with its tree, its subclass button and its navigator's follow-ups; each card keeps its own
// layout and names.
class TArboreCard
{
public:
    // Tabela: the card's class table, read when needed; Cheie: its key; Simbol: the edit a new class starts in.
    TArboreCard(std::function<TQlvDBMasterTable *()> Tabela, const String &Cheie, TQlvTreeView *Tree,
                TQlvGlassButton *Subclasa, TWinControl *Simbol);
    ~TArboreCard();

    std::unique_ptr<TDBTree> DataTree;
    // The symbol a new subclass's node shows before ".???"; unset: the current class's own.
    std::function<String(int64_t CodParinte)> SimbolParinte;
    // Without a current class the subclass button does nothing; otherwise it says so.
    bool TacutFaraClasa = false;

    int64_t CodClasa() const;
    // The tree made again, on the current class.
    void RefaArbore();
    // A new subclass under the current class: its provisional node, parent and level.
    void Subclasa();
    // After a navigator operation: the own segment edited, the tree locked while editing and made again after a save.
    void DupaOperatie(int Op);

private:
    std::function<TQlvDBMasterTable *()> FTabela;
    String FCheie;
    TQlvTreeView *FTree;
    TQlvGlassButton *FSubclasa;
    TWinControl *FSimbol;
};
