// The word-processor exports' shared frame and the filling of a template through its zip and XML.
#include "sales/ToWordFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/os/Desktop.h"
#include "platform/os/Zip.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/ShellCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

// Wraps an SQL expression so that the server returns the number as text, with at least two and at
// most four decimals: 1234.5 comes out as 1.234,50 when the comma is the decimal sign. The mask
// has room for ten digits before the decimal sign.
String TToWordFrm::Numar(const String &Expr)
{
    // PostgreSQL's TO_CHAR takes no third argument, so there the separators follow the server's
    // locale settings; for Oracle they are fixed in the call.
    if (Quelvar_POSTGRES)
        return "TO_CHAR(" + Expr + ", 'fm9G999G999G990D0099')";
    return "TO_CHAR(" + Expr + ", 'fm9G999G999G990D0099', 'NLS_NUMERIC_CHARACTERS='',.''')";
}

namespace
{
String XmlText(const String &s)
{
    String r;
    for (QChar c : s)
    {
        if (c == '&')
            r += "&amp;";
        else if (c == '<')
            r += "&lt;";
        else if (c == '>')
            r += "&gt;";
        else if (c == '"')
            r += "&quot;";
        else
            r += c;
    }
    return r;
}

String DinXml(const String &s)
{
    String r = s;
    // The ampersand is decoded last. Done first, an escaped ampersand followed by "lt;" would be
    // decoded twice and turn into a less-than sign.
    r.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
    return r;
}

// One paragraph's text runs: where each text lies in the XML and what it says.
struct Segment
{
    int Start = 0, End = 0; // the whole <w:t ...>...</w:t> element: its first position and the one after it
    // The decoded text, so that tags are compared as the user typed them; XmlText encodes it again
    // on writing.
    String Text;
    // Only runs marked here are written back; the others keep their original XML.
    bool Schimbat = false;
};

// The first position from De of Sub in S, letters compared without regard to case; 0 when absent.
int PosFaraMajuscule(const String &Sub, const String &S, int De)
{
    // The last start tried is the one where Sub still fits; a Sub longer than S gives 0 at once.
    for (int k = std::max(De, 1); k + int(Sub.size()) - 1 <= int(S.size()); ++k)
        if (SameText(Copy(S, k, int(Sub.size())), Sub))
            return k;
    return 0;
}

// Word may split a typed tag over several text runs, so the tags are sought in the joined text of
// all the runs. The work has three stages: collect the runs with their positions, replace inside
// the collected texts, then write the changed runs back into Xml.
void InlocuiesteParagraf(String &Xml, const std::vector<std::pair<String, String>> &Etichete)
{
    std::vector<Segment> seg;
    for (int i = 1;;)
    {
        int a = PosEx("<w:t", Xml, i);
        // <w:tab/>, <w:tbl> ... are not text runs
        while (a > 0 && Copy(Xml, a + 4, 1) != ">" && Copy(Xml, a + 4, 1) != " ")
            a = PosEx("<w:t", Xml, a + 4);
        if (a == 0)
            break;
        const int inchis = PosEx(">", Xml, a);
        if (inchis == 0)
            break;
        // A self-closing element has no end tag of its own; without this check the search for one
        // would run on into the next text run.
        if (Copy(Xml, inchis - 1, 1) == "/")
        {
            i = inchis + 1;
            continue;
        }
        const int b = PosEx("</w:t>", Xml, inchis);
        if (b == 0)
            break;
        // The end is b + 6 because the closing tag is six characters long; Start and End refer to
        // Xml as it is before any replacement.
        seg.push_back({a, b + 6, DinXml(Copy(Xml, inchis + 1, b - inchis - 1))});
        i = b + 6;
    }
    if (seg.empty())
        return;
    bool schimbat = false;
    for (const auto &[tag, val] : Etichete)
    {
        // the search goes on after each value put, so that a value holding its own tag is not taken again
        for (int de = 1;;)
        {
            // Joined anew on each round, since the previous replacement changed the texts and
            // their lengths.
            String tot;
            for (const Segment &s : seg)
                tot += s.Text;
            const int p = PosFaraMajuscule(tag, tot, de);
            if (p == 0)
                break;
            schimbat = true;
            // the value goes where the tag begins; the rest of the tag leaves the runs it spans
            int poz = 0, ramas = int(tag.size());
            bool pus = false;
            for (Segment &s : seg)
            {
                const int len = int(s.Text.size());
                if (ramas > 0 && poz + len >= p)
                {
                    const int inainte = std::max(0, p - 1 - poz);
                    const int n = std::min(len - inainte, ramas);
                    s.Text = Copy(s.Text, 1, inainte) + (pus ? String() : val) + Copy(s.Text, inainte + n + 1);
                    s.Schimbat = true;
                    pus = true;
                    ramas -= n;
                }
                // Advances by the length the run had before the replacement, because p was found
                // in the text joined from the old lengths.
                poz += len;
                if (ramas == 0 && pus)
                    break;
            }
            de = p + int(val.size());
        }
    }
    // A paragraph without any of the tags keeps its XML exactly as it was.
    if (!schimbat)
        return;
    // From the last run to the first, so that a text of another length does not shift the
    // positions of the runs still to be written. The preserve attribute keeps Word from dropping
    // spaces at the ends of a run.
    for (auto it = seg.rbegin(); it != seg.rend(); ++it)
        if (it->Schimbat)
            Xml = Copy(Xml, 1, it->Start - 1) + "<w:t xml:space=\"preserve\">" + XmlText(it->Text) + "</w:t>" +
                  Copy(Xml, it->End);
}
} // namespace

// Takes and returns UTF-8. Only the given tags are replaced; a tag of the template that has no
// pair in Etichete stays in the document as typed.
std::string TToWordFrm::Inlocuieste(const std::string &Xml, const std::vector<std::pair<String, String>> &Etichete)
{
    const String doc = String::fromUtf8(Xml.data(), qsizetype(Xml.size()));
    String r;
    // a tag is looked for within one paragraph, never across two
    int i = 1;
    while (i <= int(doc.size()))
    {
        const int sf = PosEx("</w:p>", doc, i);
        if (sf == 0)
        {
            // What follows the last paragraph is copied unchanged, and so is a document with no
            // paragraph at all.
            r += Copy(doc, i);
            break;
        }
        String par = Copy(doc, i, sf + 6 - i);
        InlocuiesteParagraf(par, Etichete);
        r += par;
        i = sf + 6;
    }
    return r.toStdString();
}

// A .docx is a zip archive. Every file in it is copied under its own name, and only the main
// document part goes through Inlocuieste, so tags in headers or footers, which are separate parts,
// stay as they are.
void TToWordFrm::Completeaza(const String &Sablon, const String &Destinatie,
                              const std::vector<std::pair<String, String>> &Etichete)
{
    platform::ZipReader in(Sablon);
    platform::ZipWriter out(Destinatie);
    for (const platform::ZipEntry &e : in.Entries())
    {
        // Folder entries carry no data, and the names of the files already hold their paths.
        if (e.IsFolder)
            continue;
        std::string data = in.Read(e.Name);
        if (e.Name == "word/document.xml")
            data = Inlocuieste(data, Etichete);
        out.AddData(e.Name, data);
    }
    out.Close();
}

// Fills the firm's columns on the current row of the header; an empty header is left alone. The
// six columns must exist in the table, because FieldByName raises an error for a missing one.
void TToWordFrm::PuneFirma(TDataSet *Antet)
{
    if (Antet->IsEmpty())
        return;
    Antet->Edit();
    auto pune = [Antet](const char *c, const String &v) { Antet->FieldByName(c)->SetAsString(v); };
    pune("CIFFirma", SysCodFiscal());
    pune("DenFirma", SysNumeFirma());
    pune("ADRFirma", SysAdresa());
    const String t1 = SysTelefon1(), t2 = SysTelefon2();
    // Both numbers are joined by a slash; with only one, that one stands alone, and with none the
    // column becomes empty.
    pune("TELFirma", !t1.isEmpty() && !t2.isEmpty() ? t1 + "/" + t2 : t1.isEmpty() ? t2 : t1);
    pune("FAXFirma", SysFax());
    pune("EMAILFirma", SysAdresaEmail());
    Antet->Post();
}

// Shows the user which tags a template may hold, written as EticheteDin builds them. The X at the
// end of a line tag stands for the line's number, counted from 1.
void TToWordFrm::ListeazaEtichete(TStrings *Info, TDataSet *Antet, TDataSet *Linii, const String &TitluAntet,
                                   const String &TitluLinii)
{
    String antet, linii;
    for (int i = 0; i < Antet->FieldCount(); ++i)
        antet += (i ? "; " : "") + String("<") + Antet->Fields(i)->FieldName().toUpper() + ">";
    for (int i = 0; i < Linii->FieldCount(); ++i)
        linii += (i ? "; " : "") + String("<") + Linii->Fields(i)->FieldName().toUpper() + "_X>";
    Info->Clear();
    Info->Add(TitluAntet);
    Info->Add(antet);
    Info->Add(TitluLinii);
    Info->Add(linii);
}

void TToWordFrm::UmpleSabloane(TListBox *Lista, const String &Folder, bool SiDoc)
{
    Lista->Items()->Clear();
    std::vector<String> f;
    for (const TFolderEntry &e : FolderEntries(Folder, "*", false))
        if (SameText(ExtractFileExt(e.Name), ".docx") || (SiDoc && SameText(ExtractFileExt(e.Name), ".doc")))
            f.push_back(e.Name);
    // The folder's order is not relied on; names are sorted without regard to case.
    std::sort(f.begin(), f.end(), [](const String &a, const String &b) { return CompareText(a, b) < 0; });
    for (const String &n : f)
        Lista->Items()->Add(n);
}

// Folder must be the one the list was filled from, since the list holds bare file names. With
// nothing selected the result is an empty text, which callers have to check.
String TToWordFrm::SablonAles(TListBox *Lista, const String &Folder)
{
    const int i = Lista->ItemIndex();
    if (i < 0 || i >= Lista->Items()->Count())
        return String();
    return IncludeTrailingPathDelimiter(Folder) + Lista->Items()->Strings(i);
}

std::vector<std::pair<String, String>> TToWordFrm::EticheteDin(TDataSet *Antet, TDataSet *Linii)
{
    std::vector<std::pair<String, String>> r;
    if (Antet->Active() && !Antet->IsEmpty())
        for (int i = 0; i < Antet->FieldCount(); ++i)
            r.emplace_back("<" + Antet->Fields(i)->FieldName().toUpper() + ">", Antet->Fields(i)->AsString());
    if (Linii->Active())
    {
        int n = 1;
        for (Linii->First(); !Linii->Eof(); Linii->Next(), ++n)
            for (int i = 0; i < Linii->FieldCount(); ++i)
                r.emplace_back("<" + Linii->Fields(i)->FieldName().toUpper() + "_" + IntToStr(n) + ">",
                               Linii->Fields(i)->AsString());
    }
    return r;
}

// ---- the window's frame

TToWordFrm::TToWordFrm(const char *Nume, const String &Titlu, bool SiDoc)
    : TQlvDBEditForm(Application), FSiDoc(SiDoc)
{
    SetName(Nume);
    SetCaption(Titlu);
    SetPosition(poMainFormCenter);
    SetClientWidth(900);
    SetClientHeight(600);
    // Defaults only: both the output folder and the way a finished document is opened are members
    // that can be replaced before Genereaza uses them.
    FolderDocumente = GetTempDir();
    DeschideDocument = [](const String &f) { platform::OpenWithDesktop(f); };
}

// A height of 0 leaves the panel's own default, as for the export panel, whose height comes from
// its alignment.
TQlvPaintedPanel *TToWordFrm::Panou(TWinControl *Parinte, const char *Nume, TAlign Al, int Inaltime)
{
    auto *x = new TQlvPaintedPanel(this);
    x->SetName(Nume);
    x->SetParent(Parinte);
    x->SetAlign(Al);
    if (Inaltime)
        x->SetHeight(Inaltime);
    return x;
}

// Builds the window from top to bottom and returns the three panels through the reference
// parameters. It has to run before Camp, which binds its editors to the FAntet stored here.
void TToWordFrm::Cadru(TDataSource *Antet, const char *NumeSus, const char *NumeDate, TQlvPaintedPanel *&Sus,
                       TQlvPaintedPanel *&Date, TQlvPaintedPanel *&Export)
{
    FAntet = Antet;
    // the title bar first, so that the top-aligned parts stack below it
    CreateTitleBar();
    Sus = Panou(this, NumeSus, alTop, 34);
    // Parts aligned to the top are stacked by their Top, so each one is placed just below the one
    // before it.
    Sus->SetTop(TitleBar()->Height());
    Info = new TRichEdit(this);
    Info->SetName("Info");
    Info->SetParent(this);
    Info->SetTop(Sus->Top() + Sus->Height() + 1);
    Info->SetAlign(alTop);
    Info->SetHeight(110);
    Info->SetReadOnly(true);
    Date = Panou(this, NumeDate, alTop, 210);
    Date->SetTop(Info->Top() + Info->Height() + 1);
    Export = Panou(this, "PanelExport", alRight, 0);
    Export->SetWidth(260);
}

TQlvDBActiveEdit *TToWordFrm::Camp(TWinControl *Parinte, const char *Control, const char *Camp, int X, int Y, int W)
{
    auto *e = new TQlvDBActiveEdit(this);
    e->SetName(Control);
    e->SetParent(Parinte);
    e->SetBounds(X, Y, W, 22);
    e->SetDataSource(FAntet);
    e->SetDataField(Camp);
    // The hint shows the tag that brings this field's value into a template, in the same form as
    // EticheteDin.
    e->SetHint("<" + String(Camp).toUpper() + ">");
    Campuri.emplace_back(Camp, e);
    return e;
}

void TToWordFrm::Eticheta(TWinControl *Parinte, const char *Text, int X, int Y)
{
    auto *l = new TLabel(this);
    l->SetParent(Parinte);
    l->SetCaption(Text);
    l->SetBounds(X, Y, 90, 18);
}

void TToWordFrm::CampuriFirmaPartener(TWinControl *Date, bool CuRegCom)
{
    Eticheta(Date, "Date firma", 4, 2);
    Eticheta(Date, "Date partener", 320, 2);
    int y = 22;
    for (auto [control, camp] : std::initializer_list<std::pair<const char *, const char *>>{
             {"RDenFirma", "DenFirma"}, {"RCIFFirma", "CIFFirma"}, {"RAdrFirma", "ADRFirma"}, {"RTelFirma", "TELFirma"},
             {"RFaxFirma", "FAXFirma"}, {"REMailFirma", "EMAILFirma"}, {"RNume", "Nume"}, {"RPrenume", "Prenume"},
             {"RFunctie", "Functie"}})
    {
        Camp(Date, control, camp, 4, y, 300);
        y += 20;
    }
    std::vector<std::pair<const char *, const char *>> partener = {
        {"RDenPart", "DenPart"},         {"RCIFPart", "CIFPart"},         {"RAdrPart", "ADRPart"},
        {"RTelPart", "TELPart"},         {"RFaxPart", "FAXPart"},         {"REmailPart", "EMAILPart"},
        {"RNumePart", "NumePart"},       {"RPrenumePart", "PrenumePart"}, {"RCNPPart", "CNPPart"},
        {"RFunctiePart", "FunctiePart"}, {"RDocPart", "DocPart"},         {"RSerieDocPart", "SerieDocPart"},
        {"RNrDocPart", "NrDocPart"},     {"RDataDocPart", "DataDocPart"}, {"REliberatDocPart", "EliberatDocPart"}};
    // Position 2 puts the field right after the fiscal code, ahead of the address.
    if (CuRegCom)
        partener.insert(partener.begin() + 2, {"RRCPart", "RCPart"});
    y = 22;
    int x = 320;
    for (auto [control, camp] : partener)
    {
        Camp(Date, control, camp, x, y, 270);
        y += 20;
        // A column takes eight fields, at 22 to 162; the next step gives 182 and moves on to the
        // second column. The 15 fields split into 8 and 7, or 8 and 8 with RCPart.
        if (y > 170)
        {
            y = 22;
            x = 600;
        }
    }
}

// The choices form a chain: a new drive changes the root of the folder tree, and a new folder in
// the tree refills the template list through ListeazaSabloane.
void TToWordFrm::PanouSablon(TWinControl *Export, const char *NumeDrive, const char *NumeFolder,
                             TDriveComboBox *&Drive, TFolderTree *&Foldere)
{
    auto *sablon = new TLabel(this);
    sablon->SetParent(Export);
    sablon->SetAlign(alTop);
    sablon->SetCaption("Template:");
    Drive = new TDriveComboBox(this);
    Drive->SetName(NumeDrive);
    Drive->SetParent(Export);
    Drive->SetTop(20);
    Drive->SetAlign(alTop);
    TemplateListBox = new TListBox(this);
    TemplateListBox->SetName("TemplateListBox");
    TemplateListBox->SetParent(Export);
    TemplateListBox->SetAlign(alBottom);
    TemplateListBox->SetHeight(90);
    Foldere = new TFolderTree(this);
    Foldere->SetName(NumeFolder);
    Foldere->SetParent(Export);
    Foldere->SetAlign(alClient);
    // The handlers hold copies of the pointers, so they do not depend on the caller's variables
    // once this method returns.
    TDriveComboBox *drive = Drive;
    TFolderTree *foldere = Foldere;
    Drive->OnChange = [drive, foldere](TObject *)
    {
        // A drive without a root leaves the tree on the folders it already shows.
        if (!drive->DriveRoot().isEmpty())
            foldere->SetRoot(drive->DriveRoot());
    };
    Foldere->OnChange = [this, foldere](TObject *, TTreeNode *)
    {
        if (!foldere->Path().isEmpty())
            ListeazaSabloane(foldere->Path());
    };
}

// Returns only the exit button; the generating one stays in BGenerare and gets no click handler
// here.
TQlvNiceButton *TToWordFrm::Butoane(const char *TextGenerare, int LatGenerare, const char *NumeIesire,
                                    const char *TextIesire)
{
    auto *jos = Panou(this, "PBottom", alBottom, 40);
    BGenerare = new TQlvNiceButton(this);
    BGenerare->SetName("BGenerare");
    BGenerare->SetParent(jos);
    BGenerare->SetCaption(TextGenerare);
    BGenerare->SetBounds(8, 6, LatGenerare, 28);
    auto *iesire = new TQlvNiceButton(this);
    iesire->SetName(NumeIesire);
    iesire->SetParent(jos);
    iesire->SetCaption(TextIesire);
    iesire->SetBounds(800, 6, 90, 28);
    // A non-zero modal result closes the modal window on a click, without a handler.
    iesire->SetModalResult(2);
    return iesire;
}

TQlvDBGrid *TToWordFrm::Grila(const char *Nume, TDataSource *Linii,
                              std::initializer_list<std::pair<const char *, const char *>> Coloane)
{
    auto *g = new TQlvDBGrid(this);
    g->SetName(Nume);
    g->SetParent(this);
    g->SetAlign(alClient);
    g->SetDataSource(Linii);
    // An empty set: the grid only shows the lines and offers none of its operations.
    g->SetAllowedOps({});
    for (auto [c, t] : Coloane)
        AdaugaColoana(g, c, t, String(c) == "Articol" ? 220 : 80);
    return g;
}

// The table is made without an owner, so whoever calls this has to delete it. It comes back
// already open.
TQlvDBSQLTable *TToWordFrm::Deschide(const char *Nume, const String &SQL)
{
    auto *t = new TQlvDBSQLTable(nullptr);
    t->SetName(Nume);
    t->SetConnection(Qlv32_MainSQLConnection);
    // Set before Open, so that rows changed in the window, as PuneFirma does with the header, are
    // held in the table instead of going straight to the database.
    t->SetCachedUpdates(true);
    t->SetSQLText(SQL);
    t->Open();
    return t;
}

// LaAfisare runs after the base class has shown the form; in test mode a message then marks the
// end of the showing.
void TToWordFrm::DoShow()
{
    TQlvDBEditForm::DoShow();
    LaAfisare();
    if (Qlv_Testare)
        MultiLangMsgDlg("Finish", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

void TToWordFrm::ListeazaSabloane(const String &Folder)
{
    // Remembered together with the listing, so that Template joins the chosen name to the folder
    // it was read from.
    FFolder = Folder;
    UmpleSabloane(TemplateListBox, Folder, FSiDoc);
}

String TToWordFrm::Template() const
{
    return SablonAles(TemplateListBox, FFolder);
}

void TToWordFrm::Genereaza(const String &Sablon, const String &NrDoc,
                           const std::vector<std::pair<String, String>> &Etichete)
{
    // Sablon "Oferta.docx" and NrDoc "15" give "Oferta_15_", a time stamp down to milliseconds and
    // ".docx", so that repeated exports do not overwrite each other. In the mask mm is the month
    // and nn the minutes. NrDoc enters the name unchanged and must be fit for one.
    const String dest = IncludeTrailingPathDelimiter(FolderDocumente) + ChangeFileExt(ExtractFileName(Sablon), "") +
                        "_" + NrDoc + "_" + FormatDateTime("yyyymmddhhnnsszzz", Now()) + ".docx";
    Completeaza(Sablon, dest, Etichete);
    // Opened only after Completeaza has closed the archive; an error raised there means nothing is
    // opened.
    DeschideDocument(dest);
}
