#pragma once
// The editor of a data view's supplementary columns: SQL expressions with an alias and a title, over the view's
// own tables and over tables or subqueries joined to it, kept per user, view and firm in the view's design file
// (which the data view reads when it opens the view).

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvSQLEdit.h"

#include <memory>

class TCheckBox;
class TDataSource;
class TLabel;
class TMemTable;
class TPanel;
class TQlvDBGrid;
class TMemTable;
class TQlvGlassButton;
class TQlvSQLConnection;
class TQlvTreeView;
class TTreeNode;

// The SQL editor of this form: its alias rescan after a paste goes to the form.
class TSQLEditorX : public TSQLEditor
{
public:
    using TSQLEditor::TSQLEditor;
    void CheckAliases() override;
};

class TFrmViewCols : public TQlvDBEditForm
{
public:
    explicit TFrmViewCols(TComponent *AOwner);
    ~TFrmViewCols() override;

    TQlvSQLConnection *FConnection = nullptr;
    String FViewName;
    bool IscustomForm = false;

    TPanel *PS2 = nullptr, *PRight = nullptr, *PTop = nullptr, *PJoinuri = nullptr, *PCols = nullptr,
           *PExp = nullptr, *PBottom = nullptr;
    TQlvTreeView *tree = nullptr;
    TQlvDBGrid *GJoin = nullptr, *oGrid = nullptr;
    TQlvGlassButton *joinTableAddBtn = nullptr, *joinTableDelBtn = nullptr, *BUp = nullptr, *BDown = nullptr,
                    *BCols = nullptr, *bAdd = nullptr, *bDel = nullptr, *BtnOK = nullptr, *BClose = nullptr;
    TQlvDBSqlEdit *MemoS = nullptr, *MSQL = nullptr, *MExpresie = nullptr;
    TCompletionProposal *PropS = nullptr, *PropE = nullptr;
    TLabel *LExpresie = nullptr;
    TCheckBox *ChkProposal = nullptr;
    TMemTable *tabCols = nullptr;

    void QlvDBEditFormShow(TObject *Sender);
    void QlvDBEditFormResize(TObject *Sender);
    void treeDblClick(TObject *Sender);
    void bAddClick(TObject *Sender);
    void bDelClick(TObject *Sender);
    void joinTableAddBtnClick(TObject *Sender);
    void joinTableDelBtnClick(TObject *Sender);
    // Swaps the current join with the next one (Down) or the previous one
    void BUpClick(TObject *Sender);
    void BColsClick(TObject *Sender);
    void BtnOKClick(TObject *Sender);
    void BCloseClick(TObject *Sender);
    void MSQLDblClick(TObject *Sender);
    void MExpresieDblClick(TObject *Sender);

    // Fills tabCols and the tree; the number of available columns.
    int GetColsFromDB();
    void BuildTree();
    void CheckAlias();
    void MesajErr(const String &S);
    void readDesignFromFile();
    void writeDesignToFile();
    String DesignFileName() const;
    std::vector<String> getStringForDesignFile();
    String getStringForSQLJoins();
    String getStringForSuplimCols();
    String getStringForSuplimColsDisplay();
    String getStringForSuplimColsAlias();
    void decodeGeneratedSQLJoins(String sSQL);
    void decodeSuplimCols(const String &sSQL, const String &displayCols);
    void ReadChild() override;
    void WriteChild() override;

    TMemTable *FDataSet = nullptr;
    TMemTable *FDataSetJoin = nullptr;
    bool Err = false;
    bool existaFisier = false;

    // The data of a column node of the tree
    struct TColNode
    {
        String DefaultAlias, Tip;
        int Lungime = 0;
    };

private:
    void SwapJoin(bool Down);
    void FreeNodeData();
    std::unique_ptr<TSQLEditorX> SQLEditorS, SQLEditorE;
    TDataSource *DSCols = nullptr, *DSJoin = nullptr;
    bool FromButon = false;
};

// Opens the editor for a view's save name, modally (what the search forms' "Coloane suplimentare" does).
void EditViewColumns(const String &SaveName, bool IsCustomForm, TComponent *Connection);
// Connects the search forms' button to the editor.
void ViewColsInstall();
