#pragma once
// What the sales documents' word-processor exports share: a document's header and lines poured into a new document
// made from a template of the user's choice, with every "<TAG>" of the header and every "<TAG_n>" of line n
// replaced. The window's frame (the tag list, the firm's and the partner's fields, the template chooser, the two
// buttons, the lines' grid) and the filling of an Office Open XML text document (".docx") live here; each export
// gives its queries, its document number fields and its captions.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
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
class TStrings;

class TToWordFrm : public TQlvDBEditForm
{
public:
    TRichEdit *Info = nullptr;
    // the header's controls by field name (RSerieDoc, RNrDoc, RDenFirma ...), each hinting its tag
    std::vector<std::pair<String, TQlvDBActiveEdit *>> Campuri;
    TListBox *TemplateListBox = nullptr;
    TQlvNiceButton *BGenerare = nullptr;
    // the filled document opened (the desktop's program by default)
    std::function<void(const String &Fisier)> DeschideDocument;
    // where the new document is written (a temporary folder by default)
    String FolderDocumente;

    // the templates of a folder in the file list
    void ListeazaSabloane(const String &Folder);
    String Folder() const { return FFolder; }
    // the full path of the chosen template ("" when none)
    String Template() const;

    // a numeric line column as text: no leading blanks, two to four decimals; on Oracle with a decimal comma and a
    // dot between thousands, on PostgreSQL with the session's characters
    static String Numar(const String &Expr);
    // Every tag of the list (case ignored) replaced by its value in the text of a document's paragraphs, also where
    // the text is split into several runs; the document's XML back.
    static std::string Inlocuieste(const std::string &Xml, const std::vector<std::pair<String, String>> &Etichete);
    // A new document from a template with the tags replaced.
    static void Completeaza(const String &Sablon, const String &Destinatie,
                            const std::vector<std::pair<String, String>> &Etichete);
    // The session's firm in a header row's firm columns (never written to the server).
    static void PuneFirma(TDataSet *Antet);
    // The templates of a folder into a file list, by name without regard to case (".doc" too with SiDoc), and the
    // full path of the one chosen there ("" when none).
    static void UmpleSabloane(TListBox *Lista, const String &Folder, bool SiDoc);
    static String SablonAles(TListBox *Lista, const String &Folder);
    // The labels of a header row, <COLOANA>, and of its lines, <COLOANA_n> for the n-th line, with their values.
    static std::vector<std::pair<String, String>> EticheteDin(TDataSet *Antet, TDataSet *Linii);
    // The labels a template may hold, as the window lists them: the header's, then the lines' with X for n.
    static void ListeazaEtichete(TStrings *Info, TDataSet *Antet, TDataSet *Linii, const String &TitluAntet,
                                 const String &TitluLinii);

protected:
    // SiDoc: the template list keeps ".doc" files beside ".docx"
    TToWordFrm(const char *Nume, const String &Titlu, bool SiDoc);

    // The frame under the title bar: the document number panel (NumeSus), the tag list, the firm and partner panel
    // (NumeDate) and the template panel on the right; the header's fields bind to Antet.
    void Cadru(TDataSource *Antet, const char *NumeSus, const char *NumeDate, TQlvPaintedPanel *&Sus,
               TQlvPaintedPanel *&Date, TQlvPaintedPanel *&Export);
    TQlvPaintedPanel *Panou(TWinControl *Parinte, const char *Nume, TAlign Al, int Inaltime);
    // a header field: its control bound to the header, hinting "<CAMP>"
    TQlvDBActiveEdit *Camp(TWinControl *Parinte, const char *Control, const char *Camp, int X, int Y, int W);
    void Eticheta(TWinControl *Parinte, const char *Text, int X, int Y);
    // the firm's fields on the left, the partner's in two columns (CuRegCom: the trade register number too)
    void CampuriFirmaPartener(TWinControl *Date, bool CuRegCom);
    // the template chooser: a drive, its folders, the folder's templates
    void PanouSablon(TWinControl *Export, const char *NumeDrive, const char *NumeFolder, TDriveComboBox *&Drive,
                     TFolderTree *&Foldere);
    // the bottom panel: the fill button (its caption and width) and the closing one
    TQlvNiceButton *Butoane(const char *TextGenerare, int LatGenerare, const char *NumeIesire,
                            const char *TextIesire);
    // the lines' grid, read only, by field and title; the article's column is the wide one
    TQlvDBGrid *Grila(const char *Nume, TDataSource *Linii,
                      std::initializer_list<std::pair<const char *, const char *>> Coloane);
    // a query opened in cached updates (its edits never reach the server)
    static TQlvDBSQLTable *Deschide(const char *Nume, const String &SQL);
    // the chosen template filled with the tags into a new document named after it and NrDoc, then opened
    void Genereaza(const String &Sablon, const String &NrDoc, const std::vector<std::pair<String, String>> &Etichete);

    void DoShow() override;
    // what a window does when shown, before the test run's "Finish"
    virtual void LaAfisare() {}

private:
    TDataSource *FAntet = nullptr;
    String FFolder;
    bool FSiDoc = false;
};
