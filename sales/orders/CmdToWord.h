#pragma once
// A supplier order poured into a document made from a template of the user's choice: the order's data as the
// template sees them, the tags a template may hold, and "W", which makes a new document from the template with every
// "<TAG>" of the header replaced once and every "<TAG_n>" of line n, and leaves it open in the desktop's program.
// The template is an Office Open XML text document (".docx"), filled directly.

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

class TECmdToWord : public TQlvDBEditForm
{
public:
    explicit TECmdToWord(int64_t aCodComanda);
    ~TECmdToWord() override;
    String ClassName() const override { return "TECmdToWord"; }

    TRichEdit *Info = nullptr;
    TQlvPaintedPanel *PanelNrDoc = nullptr, *Panel4 = nullptr, *PDateContribuabil = nullptr, *PanelExport = nullptr;
    // the header's controls by field name (RSerieDoc, RNrDoc, RDataCerere, RMoneda, RDenFirma ...)
    std::vector<std::pair<String, TQlvDBActiveEdit *>> Campuri;
    TDriveComboBox *DriveBox = nullptr;
    TFolderTree *DirList = nullptr;
    TListBox *TemplateListBox = nullptr;
    TQlvDBGrid *gComanda = nullptr;
    TQlvNiceButton *BGenerare = nullptr, *BClose = nullptr;
    TQlvDBSQLTable *Comanda = nullptr, *Comanda1 = nullptr;
    TDataSource *DSComanda = nullptr, *DSComanda1 = nullptr;
    int64_t FCodComanda = 0;

    // a numeric line column as text: no leading blanks, two to four decimals; on Oracle with a decimal comma and a
    // dot between thousands, on PostgreSQL with the session's characters
    static String Numar(const String &Expr);
    String V_Cmd();
    String V_Cmd1();
    void QlvDBEditFormCreate(TObject *Sender);
    void BGenerareClick(TObject *Sender);
    // the templates of a folder in the file list
    void ListeazaSabloane(const String &Folder);
    String Folder() const { return FFolder; }
    // the full path of the chosen template ("" when none)
    String Template() const;
    // the filled document opened (the desktop's program by default)
    std::function<void(const String &Fisier)> DeschideDocument;
    // where the new document is written (a temporary folder by default)
    String FolderDocumente;

    // Every tag of the list (case ignored) replaced by its value in the text of a document's paragraphs, also where
    // the text is split into several runs; the document's XML back.
    static std::string Inlocuieste(const std::string &Xml, const std::vector<std::pair<String, String>> &Etichete);
    // A new document from a template with the tags replaced.
    static void Completeaza(const String &Sablon, const String &Destinatie,
                            const std::vector<std::pair<String, String>> &Etichete);
    // The session's firm in a header row's firm columns (never written to the server).
    static void PuneFirma(TDataSet *Antet);
    // The templates of a folder into a file list, by name without regard to case (".doc" too with SiDoc), and the
    // full path of the one chosen there ("" when none): every export window's template chooser.
    static void UmpleSabloane(TListBox *Lista, const String &Folder, bool SiDoc);
    static String SablonAles(TListBox *Lista, const String &Folder);
    // The labels of a header row, <COLOANA>, and of its lines, <COLOANA_n> for the n-th line, with their values.
    static std::vector<std::pair<String, String>> EticheteDin(TDataSet *Antet, TDataSet *Linii);
    // The labels a template may hold, as the window lists them: the header's, then the lines' with X for n.
    static void ListeazaEtichete(TStrings *Info, TDataSet *Antet, TDataSet *Linii, const String &TitluAntet,
                                 const String &TitluLinii);
    // the tags of the order and their values, in the order they are replaced
    std::vector<std::pair<String, String>> Etichete();

protected:
    void DoShow() override;

private:
    String FFolder;
};

extern TECmdToWord *ECmdToWord;
