#pragma once
// A diagnostic window with up to eight read-only grids over a data module's client-side tables (or datasets
// handed one by one): per grid a filter row, a column search and a column-width command; a whole table or INSERT
// statements for the module's rows dumped into the message window. Which table each grid shows and the heights
// are kept per module in "Quelvar.ini".

#include "framework/controls/QlvDBEditForm.h"

class TDataSet;
class TDataSource;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQlvDBGrid;
class TQlvDBModule;
class TQlvGlassButton;
class TQlvStringGrid;
class TSplitter;

struct TTableSlot
{
    TPanel* Panel = nullptr;
    TQlvGlassButton* BSearch = nullptr;
    TQlvGlassButton* BWidth = nullptr;
    TQlvDBGrid* Grid = nullptr;
    TQlvStringGrid* Filter = nullptr;
    TDataSource* Source = nullptr;
};

class TFormViewTables : public TQlvDBEditForm
{
public:
    static constexpr int Slots = 8;
    explicit TFormViewTables(TComponent* AOwner);
    ~TFormViewTables() override;

    void InitTables(TQlvDBModule* aDBModule);
    // False when the right is refused or the eight slots are taken
    bool InitATable(TDataSet* aTbl);

    TTableSlot X[Slots + 1];
    TDataSet* TA[Slots + 1] = {};
    int NrT = 0;
    int LatimeCol = 50;
    String CautaCol;
    TQlvDBGrid* CurrentGrid = nullptr;
    TQlvDBModule* DBModule = nullptr;
    TDataSet* Tabela = nullptr;
    String aFormName;

    TPanel* PButt = nullptr;
    TQlvGlassButton* BInsert = nullptr;
    TQlvGlassButton* BClose = nullptr;
    TPopupMenu* TablesMenu = nullptr;
    TSplitter* Splitters[Slots + 1] = {};

    // The settings file, made empty when missing
    static String IniName();
    // The section of the mode the window is in
    String Section() const;

    void ChooseTable(TMenuItem* Item);
    void SearchClick(int Slot);
    void WidthClick(int Slot);
    void GenerareInsertClick();
    void SaveToStack(TQlvDBGrid* Grid);

protected:
    void DoShow() override;
    void DoClose(TCloseAction& Action) override;

private:
    void AddMenu(const String& Caption, int Tag);
    void ShowTable(int Slot, TDataSet* Table, int Tag);
    void Detach(int Slot);
    int SlotOf(TQlvDBGrid* Grid) const;
    bool OneTable() const;
};

extern TFormViewTables* FormViewTables;

void ViewModuleTables(TQlvDBModule* aDBModule);

// One INSERT of the current row of Table: Columns "(A,B)" and Values "(1,'x');"; null and unconvertible
// columns are left out, quotes inside texts doubled
void InsertStatement(TDataSet* Table, String& Columns, String& Values);
