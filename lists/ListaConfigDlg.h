#pragma once
// The list's configuration dialogs as the list object drives them: each is a modal form that the list fills,
// shows and reads back. Their editing controls belong to the dialogs' own units.

#include "lists/ListaColumns.h"
#include "lists/ListaWnd.h"

#include "platform/vcl/Forms.h"

#include <memory>
#include <vector>

class TPanel;
class TQlvSQLConnection;

// Calculated (mode 0, -1 on a pivot list), stacked (1) and colouring (2) expressions over the offered columns.
class TFrmCalculate : public TForm
{
public:
    explicit TFrmCalculate(TComponent *AOwner);
    int Tip = 0;
    // The offered columns: display names (a colouring's objects flag text columns with 1) and field names.
    TStringList DisplayNames, FieldNames;
    // The names with their expressions being edited; starts as the current set.
    TStringList Coloane{true};
    // Nothing when cancelled; otherwise the names with their expressions (TListaExpresie), the
    // delimiter "R" after apply-and-regenerate (modal result 4) and "K" after a plain OK.
    static TStringList *Execute(TComponent *Form, const TStringList &DisplayNames, const TStringList &FieldNames,
                                const TStringList &Current, int Mode);
};

// Extra columns of a list version; modal results 1, 2, 3 close the list, 4 close and reopen it.
class TFrmDBCols : public TForm
{
public:
    explicit TFrmDBCols(TComponent *AOwner);
    TQlvSQLConnection *FConnection = nullptr;
    String FTmpTable, FProcName;
    int64_t FID = 0, FVer = 0;
    std::vector<std::unique_ptr<TQlvListColumn>> *FVisibleCols = nullptr, *FNeafisateCols = nullptr,
                                                 *FSuplAddedCols = nullptr;
    bool BRestartVisible = true;
    bool DataBuilt = false;
    void BuildDataSet() { DataBuilt = true; }
    // Whether the list version has predefined extra columns.
    bool GetColsFromDB();
};

// The SQL text of a list version's extra parameters.
class TFrmListSQL : public TForm
{
public:
    TFrmListSQL(TComponent *AOwner, int64_t aID, int64_t aVer, TQlvSQLConnection *aConnection, const String &aTmpTable);
    int64_t FID, FVER;
    TQlvSQLConnection *FConnection;
    String FTmpTable;
    bool BRestartVisible = true;
};

// Visible columns, sorting and grouping: works on copies of the grid's collections.
class TListGroupDlg : public TForm
{
public:
    explicit TListGroupDlg(TComponent *AOwner);
    TQlvLista *FLista = nullptr;
    TPanel *PLastVisible = nullptr;
    std::vector<std::unique_ptr<TQlvListColumn>> NewVizibile, NewDisponibile;
    std::vector<TQlvLGroupItem> NewGroups;
    bool NeedRefacere = false;
    void Init(TQlvLGrid *Grid);
};

// The name and set of a new list version.
class TFrmNewName : public TForm
{
public:
    explicit TFrmNewName(TComponent *AOwner);
    String edName;
    // 0 base set, 1 general set, 2 the set in SetCurent.
    int SetListe = 2;
    int64_t SetCurent = 0;
};

// One stacked level of a list's cells: the field it fills and its expression.
class TQlvEtaj : public TObject
{
public:
    TQlvEtaj(TQlvLista *List, const String &FieldName, const String &Expression);
    TQlvLista *Lista;
    String NumeCamp, Expresie;
};

// A free-standing copy of a list column.
std::unique_ptr<TQlvListColumn> CopyListColumn(const TQlvListColumn &Source);
