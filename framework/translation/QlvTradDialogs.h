#pragma once
// The three translation dialogs: one text of one control, the titles and pick lists of a grid, and every text
// of a form, a main window or a text module. Each writes to the owner's store in the current language on OK
// and records changed translations in the local lexicon when there is one.

#include "framework/controls/QlvForms.h"

#include <vector>

class TMemo;
class TMemTable;
class TDataSource;
class TPanel;
class TQlvGlassButton;
class TQlvDBGrid;
class TLabel;

// A memo's text without the line break that closes its last line.
String QlvMemoText(TMemo* M);

class TFrmQlvTrad : public TQlvTitleForm
{
public:
    explicit TFrmQlvTrad(TComponent* AOwner);
    // The look-up: the lexicon's translation of the Romanian text, when it has one.
    void BTradClick(TObject* Sender);

    TPanel* PName = nullptr;
    TMemo* Memo = nullptr;
    TMemo* MemoT = nullptr;
    TQlvGlassButton* BOk = nullptr;
    TQlvGlassButton* BCancel = nullptr;
    TQlvGlassButton* BTrad = nullptr;
};

class TFrmTradGrid : public TQlvTitleForm
{
public:
    explicit TFrmTradGrid(TComponent* AOwner);
    ~TFrmTradGrid() override;

    void FormShow(TObject* Sender);
    void GridCellSelected(int Row, const String& Field);
    void MemoTExit(TObject* Sender);
    void BTradClick(TObject* Sender);
    void Save();

    TQlvDBGrid* GridOrig = nullptr;
    TQlvDBGrid* Grid = nullptr;
    TMemTable* CD = nullptr;
    TMemTable* CDP = nullptr;
    TDataSource* DS = nullptr;
    TMemo* Memo = nullptr;
    TMemo* MemoT = nullptr;
    TLabel* LPick = nullptr;
    TQlvGlassButton* BOk = nullptr;
    TQlvGlassButton* BCancel = nullptr;
    TQlvGlassButton* BTrad = nullptr;
    TQlvGlassButton* BLexicon = nullptr;
    String LastField, GridOrigName, FormaName;

protected:
    void DoClose(TCloseAction& Action) override;

private:
    // The fields of GridOrig's columns that are read and written (no selector, no numbering column).
    std::vector<int> TranslatedColumns() const;
    String Cell(TMemTable* t, int Row, const String& Field);
    void SetCell(TMemTable* t, int Row, const String& Field, const String& Value);
};

class TQlvTradTextFrm : public TQlvTitleForm
{
public:
    explicit TQlvTradTextFrm(TComponent* AOwner);
    ~TQlvTradTextFrm() override;

    void FormShow(TObject* Sender);
    // The edit button of the "type" cell: a grid row opens the grid dialog, a text module row a nested dialog.
    void OpenRow();
    void BTradClick(TObject* Sender);
    void Save();

    TComponent* FormOwner = nullptr;
    String FormaName;
    TMemTable* CD = nullptr;
    TDataSource* DS = nullptr;
    TQlvDBGrid* Grid = nullptr;
    TMemo* Memo = nullptr;
    TMemo* MemoT = nullptr;
    TQlvGlassButton* BOk = nullptr;
    TQlvGlassButton* BCancel = nullptr;
    TQlvGlassButton* BTrad = nullptr;
    TQlvGlassButton* BLexicon = nullptr;

protected:
    void DoClose(TCloseAction& Action) override;

private:
    void Add(TComponent* C, const String& Name, int Kind, const String& Text);
    void SyncMemos();
    // What each row opens ("Obj" is the index here).
    std::vector<TComponent*> FObjects;
};
