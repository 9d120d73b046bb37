#pragma once
// What the class cards' trees share: the tree of a class view whose nodes carry their class codes, and the
// class table following the selected node.

#include "platform/rtl/Strings.h"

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
