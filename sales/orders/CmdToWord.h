#pragma once
// A supplier order poured into a document made from a template of the user's choice: the order's data as the
// template sees them, the tags a template may hold, and "W", which makes a new document from the template with every
// "<TAG>" of the header replaced once and every "<TAG_n>" of line n, and leaves it open in the desktop's program.
// The template is an Office Open XML text document (".docx"), filled directly.

#include "sales/ToWordFrm.h"

#include <cstdint>
#include <utility>
#include <vector>

class TDataSource;
class TDriveComboBox;
class TFolderTree;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvNiceButton;
class TQlvPaintedPanel;

class TECmdToWord : public TToWordFrm
{
public:
    explicit TECmdToWord(int64_t aCodComanda);
    ~TECmdToWord() override;
    String ClassName() const override { return "TECmdToWord"; }

    TQlvPaintedPanel *PanelNrDoc = nullptr, *Panel4 = nullptr, *PDateContribuabil = nullptr, *PanelExport = nullptr;
    TDriveComboBox *DriveBox = nullptr;
    TFolderTree *DirList = nullptr;
    TQlvDBGrid *gComanda = nullptr;
    TQlvNiceButton *BClose = nullptr;
    TQlvDBSQLTable *Comanda = nullptr, *Comanda1 = nullptr;
    TDataSource *DSComanda = nullptr, *DSComanda1 = nullptr;
    int64_t FCodComanda = 0;

    String V_Cmd();
    String V_Cmd1();
    void QlvDBEditFormCreate(TObject *Sender);
    void BGenerareClick(TObject *Sender);
    // the tags of the order and their values, in the order they are replaced
    std::vector<std::pair<String, String>> Etichete();
};

extern TECmdToWord *ECmdToWord;
