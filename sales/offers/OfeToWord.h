#pragma once
// A saved offer poured into a document made from a template of the user's choice: the offer's header and lines as
// the template sees them (the header editable here, never written back), the tags a template may hold, and "W",
// which makes a new document from the template with every "<TAG>" of the header and every "<TAG_n>" of line n
// replaced and leaves it open in the desktop's program. The template is an Office Open XML text document (".docx"),
// filled directly, as the order's export does; the list keeps the ".doc" mask beside it.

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

class TEOfeToWord : public TToWordFrm
{
public:
    explicit TEOfeToWord(int64_t aCodOfe);
    ~TEOfeToWord() override;
    String ClassName() const override { return "TEOfeToWord"; }

    TQlvPaintedPanel *PTop = nullptr, *PDetalii = nullptr, *PanelExport = nullptr;
    TDriveComboBox *DriveBox = nullptr;
    TFolderTree *DirList = nullptr;
    TQlvDBGrid *gOferta = nullptr;
    TQlvNiceButton *BClose = nullptr;
    TQlvDBSQLTable *Oferta = nullptr, *Oferta1 = nullptr;
    TDataSource *DSOferta = nullptr, *DSOferta1 = nullptr;
    int64_t FCodOfe = 0;

    String V_Oferta();
    String V_Oferta1();
    void QlvDBEditFormCreate(TObject *Sender);
    void BGenerareClick(TObject *Sender);
    // the tags of the offer and their values, in the order they are replaced
    std::vector<std::pair<String, String>> Etichete();
};

extern TEOfeToWord *EOfeToWord;
