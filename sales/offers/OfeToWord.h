#pragma once
// A saved offer poured into a document made from a template of the user's choice: the offer's header and lines as
// the template sees them (the header editable here, never written back), the tags a template may hold, and "W",
// which makes a new document from the template with every "<TAG>" of the header and every "<TAG_n>" of line n
// replaced and leaves it open in the desktop's program. The template is an Office Open XML text document (".docx"),
// filled directly, as the order's export does; the list keeps the ".doc" mask beside it.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TDataSource;
class TDriveComboBox;
class TFolderTree;
class TListBox;
class TQlvDBActiveEdit;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvNiceButton;
class TQlvPaintedPanel;
class TRichEdit;

class TEOfeToWord : public TQlvDBEditForm
{
public:
    explicit TEOfeToWord(int64_t aCodOfe);
    ~TEOfeToWord() override;
    String ClassName() const override { return "TEOfeToWord"; }

    TRichEdit *Info = nullptr;
    TQlvPaintedPanel *PTop = nullptr, *PDetalii = nullptr, *PanelExport = nullptr;
    // the header's controls by field name
    std::vector<std::pair<String, TQlvDBActiveEdit *>> Campuri;
    TDriveComboBox *DriveBox = nullptr;
    TFolderTree *DirList = nullptr;
    TListBox *TemplateListBox = nullptr;
    TQlvDBGrid *gOferta = nullptr;
    TQlvNiceButton *BGenerare = nullptr, *BClose = nullptr;
    TQlvDBSQLTable *Oferta = nullptr, *Oferta1 = nullptr;
    TDataSource *DSOferta = nullptr, *DSOferta1 = nullptr;
    int64_t FCodOfe = 0;

    String V_Oferta();
    String V_Oferta1();
    void QlvDBEditFormCreate(TObject *Sender);
    void BGenerareClick(TObject *Sender);
    // the templates of a folder in the file list
    void ListeazaSabloane(const String &Folder);
    String Folder() const { return FFolder; }
    // the full path of the chosen template ("" when none)
    String Template() const;
    // the tags of the offer and their values, in the order they are replaced
    std::vector<std::pair<String, String>> Etichete();
    // the filled document opened (the desktop's program by default)
    std::function<void(const String &Fisier)> DeschideDocument;
    // where the new document is written (a temporary folder by default)
    String FolderDocumente;

protected:
    void DoShow() override;

private:
    String FFolder;
};

extern TEOfeToWord *EOfeToWord;
