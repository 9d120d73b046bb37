#pragma once
// The card of a statistical or web article class: its own symbol part, name and prefix mark beside the whole
// classification as a tree, a new subclass under the current class, and the navigator over the classes. The full
// symbol and the level come from the parent when the class is saved.

#include "framework/controls/QlvDBEditForm.h"

#include <memory>

class TDBTree;
class TLabel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBDefNavigatorToolbar;
class TQlvDBMasterTable;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvTreeView;
class TTreeNode;

class TFrmClaseArtS : public TQlvDBEditForm
{
public:
    explicit TFrmClaseArtS(TComponent *AOwner);
    ~TFrmClaseArtS() override;
    String ClassName() const override { return "TFrmClaseArtS"; }

    TQlvTreeView *tvClasa = nullptr;
    TLabel *LTree = nullptr;
    TQlvDBActiveEdit *edSimb = nullptr, *edDen = nullptr;
    TQlvDBActiveCheckBox *ckPrefix = nullptr;
    TQlvGlassButton *BtSubclasa = nullptr;
    TQlvDBDefNavigatorToolbar *ClaseArtSFrm = nullptr;
    std::unique_ptr<TQlvDBSQLTable> DBSqlTree;
    // the tree over the classes' browse view; each node's data a class code it owns
    std::unique_ptr<TDBTree> DataTree;

    void QlvDBEditFormShow();
    void QlvDBEditFormClose();
    void tvClasaChange(TTreeNode *Node);
    // A new class under the current one, shown in the tree under its parent's symbol until saved.
    void btSubclasaClick();
    void ClaseArtSFrmBeforeOperation(int Op);
    void ClaseArtSFrmAfterOperation(int Op);
    void SaveData();
    // The class table of the module in use: the statistical one when allocated and open, else the web one.
    TQlvDBMasterTable *Tabela() const;

private:
    // The tree made over the table's current browse view when it has one (none yet: at show).
    void CreeazaArbore();
    int64_t CodCurent() const;
    void Reconstruieste();
};
