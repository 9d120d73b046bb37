// A supplier order into a document made from a template: the two queries whose column names are the tags, the
// firm's data from the session, the tag list, and the template filled through its zip and XML.
#include "sales/orders/CmdToWord.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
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

TECmdToWord *ECmdToWord = nullptr;

String TECmdToWord::Numar(const String &Expr)
{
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
    r.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
    return r;
}

// One paragraph's text runs: where each text lies in the XML and what it says.
struct Segment
{
    int Start = 0, End = 0; // the whole <w:t ...>...</w:t> element: its first position and the one after it
    String Text;
    bool Schimbat = false;
};

// The first position from De of Sub in S, letters compared without regard to case; 0 when absent.
int PosFaraMajuscule(const String &Sub, const String &S, int De)
{
    for (int k = std::max(De, 1); k + int(Sub.size()) - 1 <= int(S.size()); ++k)
        if (SameText(Copy(S, k, int(Sub.size())), Sub))
            return k;
    return 0;
}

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
        if (Copy(Xml, inchis - 1, 1) == "/")
        {
            i = inchis + 1;
            continue;
        }
        const int b = PosEx("</w:t>", Xml, inchis);
        if (b == 0)
            break;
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
                poz += len;
                if (ramas == 0 && pus)
                    break;
            }
            de = p + int(val.size());
        }
    }
    if (!schimbat)
        return;
    for (auto it = seg.rbegin(); it != seg.rend(); ++it)
        if (it->Schimbat)
            Xml = Copy(Xml, 1, it->Start - 1) + "<w:t xml:space=\"preserve\">" + XmlText(it->Text) + "</w:t>" +
                  Copy(Xml, it->End);
}
} // namespace

std::string TECmdToWord::Inlocuieste(const std::string &Xml, const std::vector<std::pair<String, String>> &Etichete)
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

void TECmdToWord::Completeaza(const String &Sablon, const String &Destinatie,
                              const std::vector<std::pair<String, String>> &Etichete)
{
    platform::ZipReader in(Sablon);
    platform::ZipWriter out(Destinatie);
    for (const platform::ZipEntry &e : in.Entries())
    {
        if (e.IsFolder)
            continue;
        std::string data = in.Read(e.Name);
        if (e.Name == "word/document.xml")
            data = Inlocuieste(data, Etichete);
        out.AddData(e.Name, data);
    }
    out.Close();
}

TECmdToWord::TECmdToWord(int64_t aCodComanda) : TQlvDBEditForm(Application), FCodComanda(aCodComanda)
{
    SetName("ECmdToWord");
    SetCaption("Comanda in Word");
    SetPosition(poMainFormCenter);
    SetClientWidth(900);
    SetClientHeight(600);
    DSComanda = new TDataSource(this);
    DSComanda1 = new TDataSource(this);
    // the title bar first, so that the top-aligned parts stack below it
    CreateTitleBar();
    auto panou = [this](TWinControl *p, const char *Nume, TAlign a, int h)
    {
        auto *x = new TQlvPaintedPanel(this);
        x->SetName(Nume);
        x->SetParent(p);
        x->SetAlign(a);
        if (h)
            x->SetHeight(h);
        return x;
    };
    PanelNrDoc = panou(this, "PanelNrDoc", alTop, 34);
    PanelNrDoc->SetTop(TitleBar()->Height());
    Panel4 = panou(PanelNrDoc, "Panel4", alRight, 0);
    Panel4->SetWidth(160);
    Info = new TRichEdit(this);
    Info->SetName("Info");
    Info->SetParent(this);
    Info->SetTop(PanelNrDoc->Top() + PanelNrDoc->Height() + 1);
    Info->SetAlign(alTop);
    Info->SetHeight(110);
    Info->SetReadOnly(true);
    PDateContribuabil = panou(this, "PDateContribuabil", alTop, 210);
    PDateContribuabil->SetTop(Info->Top() + Info->Height() + 1);
    PanelExport = panou(this, "PanelExport", alRight, 0);
    PanelExport->SetWidth(260);
    auto camp = [this](TWinControl *p, const char *Control, const char *Camp, int x, int y, int w)
    {
        auto *e = new TQlvDBActiveEdit(this);
        e->SetName(Control);
        e->SetParent(p);
        e->SetBounds(x, y, w, 22);
        e->SetDataSource(DSComanda);
        e->SetDataField(Camp);
        e->SetHint("<" + String(Camp).toUpper() + ">");
        Campuri.emplace_back(Camp, e);
    };
    auto eticheta = [this](TWinControl *p, const char *Text, int x, int y)
    {
        auto *l = new TLabel(this);
        l->SetParent(p);
        l->SetCaption(Text);
        l->SetBounds(x, y, 90, 18);
    };
    camp(PanelNrDoc, "RSerieDoc", "SeriaDoc", 4, 6, 60);
    eticheta(PanelNrDoc, "Numar", 70, 8);
    camp(PanelNrDoc, "RNrDoc", "NrDoc", 120, 6, 100);
    eticheta(PanelNrDoc, "din data", 230, 8);
    camp(PanelNrDoc, "RDataCerere", "DataDoc", 290, 6, 100);
    eticheta(Panel4, "Moneda:", 4, 8);
    camp(Panel4, "RMoneda", "Moneda", 64, 6, 80);
    const char *firma[][2] = {{"RDenFirma", "DenFirma"}, {"RCIFFirma", "CIFFirma"}, {"RAdrFirma", "ADRFirma"},
                              {"RTelFirma", "TELFirma"}, {"RFaxFirma", "FAXFirma"}, {"REMailFirma", "EMAILFirma"},
                              {"RNume", "Nume"},         {"RPrenume", "Prenume"},   {"RFunctie", "Functie"}};
    eticheta(PDateContribuabil, "Date firma", 4, 2);
    eticheta(PDateContribuabil, "Date partener", 320, 2);
    int y = 22;
    for (auto &f : firma)
    {
        camp(PDateContribuabil, f[0], f[1], 4, y, 300);
        y += 20;
    }
    const char *part[][2] = {
        {"RDenPart", "DenPart"},         {"RCIFPart", "CIFPart"},         {"RAdrPart", "ADRPart"},
        {"RTelPart", "TELPart"},         {"RFaxPart", "FAXPart"},         {"REmailPart", "EMAILPart"},
        {"RNumePart", "NumePart"},       {"RPrenumePart", "PrenumePart"}, {"RCNPPart", "CNPPart"},
        {"RFunctiePart", "FunctiePart"}, {"RDocPart", "DocPart"},         {"RSerieDocPart", "SerieDocPart"},
        {"RNrDocPart", "NrDocPart"},     {"RDataDocPart", "DataDocPart"}, {"REliberatDocPart", "EliberatDocPart"}};
    y = 22;
    int x = 320;
    for (auto &f : part)
    {
        camp(PDateContribuabil, f[0], f[1], x, y, 270);
        y += 20;
        if (y > 170)
        {
            y = 22;
            x = 600;
        }
    }
    auto *sablon = new TLabel(this);
    sablon->SetParent(PanelExport);
    sablon->SetAlign(alTop);
    sablon->SetCaption("Template:");
    DriveBox = new TDriveComboBox(this);
    DriveBox->SetName("DriveBox");
    DriveBox->SetParent(PanelExport);
    DriveBox->SetTop(20);
    DriveBox->SetAlign(alTop);
    TemplateListBox = new TListBox(this);
    TemplateListBox->SetName("TemplateListBox");
    TemplateListBox->SetParent(PanelExport);
    TemplateListBox->SetAlign(alBottom);
    TemplateListBox->SetHeight(90);
    DirList = new TFolderTree(this);
    DirList->SetName("DirList");
    DirList->SetParent(PanelExport);
    DirList->SetAlign(alClient);
    DriveBox->OnChange = [this](TObject *)
    {
        if (!DriveBox->DriveRoot().isEmpty())
            DirList->SetRoot(DriveBox->DriveRoot());
    };
    DirList->OnChange = [this](TObject *, TTreeNode *)
    {
        if (!DirList->Path().isEmpty())
            ListeazaSabloane(DirList->Path());
    };
    auto *jos = panou(this, "PBottom", alBottom, 40);
    BGenerare = new TQlvNiceButton(this);
    BGenerare->SetName("BGenerare");
    BGenerare->SetParent(jos);
    BGenerare->SetCaption("W");
    BGenerare->SetBounds(8, 6, 60, 28);
    BGenerare->OnClick = [this](TObject *s) { BGenerareClick(s); };
    BClose = new TQlvNiceButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(jos);
    BClose->SetCaption("I&esire");
    BClose->SetBounds(800, 6, 90, 28);
    BClose->SetModalResult(2);
    gComanda = new TQlvDBGrid(this);
    gComanda->SetName("gComanda");
    gComanda->SetParent(this);
    gComanda->SetAlign(alClient);
    gComanda->SetDataSource(DSComanda1);
    gComanda->SetAllowedOps({});
    for (auto [c, t] : std::initializer_list<std::pair<const char *, const char *>>{{"Articol", "Articol"},
                                                                                    {"CantAcceptat", "Acceptat"},
                                                                                    {"CantComandat", "Comandat"},
                                                                                    {"UM", "UM"},
                                                                                    {"CodIntern", "Cod Intern"},
                                                                                    {"CodExtern", "Cod Extern"},
                                                                                    {"Pret", "Pret"}})
        AdaugaColoana(gComanda, c, t, String(c) == "Articol" ? 220 : 80);
    FolderDocumente = GetTempDir();
    DeschideDocument = [](const String &f) { platform::OpenWithDesktop(f); };
    QlvDBEditFormCreate(this);
    ListeazaSabloane(ProgramFolder());
}

TECmdToWord::~TECmdToWord()
{
    DSComanda->SetDataSet(nullptr);
    DSComanda1->SetDataSet(nullptr);
    delete Comanda;
    delete Comanda1;
    if (ECmdToWord == this)
        ECmdToWord = nullptr;
}

void TECmdToWord::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (Qlv_Testare)
        MultiLangMsgDlg("Finish", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

String TECmdToWord::V_Cmd()
{
    String col, join;
    ToWordGetExt("COMANDA", col, join);
    const String adresa = "SECTOR, #.STRADA, #.NR1, #.NR2, #.BLOC, #.SCARA, #.ETAJ, #.APART, #.CODPOSTAL";
    auto adr = [&adresa](const char *a) { return SQL_GetAdresa(String(a) + "." + String(adresa).replace("#", a)); };
    // a natural person's delegate stands for the partner; otherwise the order's contact person does
    return "SELECT CF.SERIADOC, CAST(CF.NRDOC AS VARCHAR(20)) AS NRDOC, M.SIMBOL AS MONEDA, "
           "TO_CHAR(CF.DATADOC, 'DD.MM.YYYY') AS DATADOC, S.DEN_SUBUNIT AS DENFIRMA, S.CIF AS CIFFIRMA, "
           "SA.TELEFON AS TELFIRMA, SA.FAX AS FAXFIRMA, SA.EMAIL AS EMAILFIRMA, " +
           adr("SA") +
           " AS ADRFIRMA, U.NUME, U.PRENUME, (SELECT FU.DENUMIRE FROM <OWNER>.NPERS1 N1 JOIN <OWNER>.FUNCTII FU ON "
           "FU.CODFUNCTIE = N1.CODFUNCTIE WHERE N1.CODPERS = U.CODPERS AND N1.ANSTART * 12 + N1.LUNASTART <= "
           "CF.AN * 12 + CF.LUNA ORDER BY N1.ANSTART * 12 + N1.LUNASTART DESC, N1.CODNPERS1 DESC " +
           SQL_WhereRowNum_Maxim("1") +
           ") AS FUNCTIE, P.PERSOANAFIZICA AS PFPART, P.DEN_PART AS DENPART, PCF.CODFISCAL AS CIFPART, "
           "L.TELEFON AS TELPART, L.FAX AS FAXPART, L.EMAIL AS EMAILPART, " +
           adr("L") +
           " AS ADRPART, COALESCE(TR.DELEGAT, PC.NUME) AS NUMEPART, CASE WHEN COALESCE(P.PERSOANAFIZICA, 0) = 1 THEN "
           "NULL ELSE PC.PRENUME END AS PRENUMEPART, CASE WHEN COALESCE(P.PERSOANAFIZICA, 0) = 1 THEN NULL ELSE "
           "PC.FUNCTIE END AS FUNCTIEPART, TR.CNP AS CNPPART, TR.DOC AS DOCPART, TR.SERIEDOC AS SERIEDOCPART, "
           "TR.NRDOC AS NRDOCPART, TO_CHAR(TR.DATADOC, 'DD.MM.YYYY') AS DATADOCPART, TR.ELIBERAT AS "
           "ELIBERATDOCPART, CF.OBS, (SELECT SUM(C1.CANTACCEPTAT * C1.PU) FROM <OWNER>.COMANDA1 C1 WHERE "
           "C1.CODCOMANDA = CF.CODCOMANDA) AS VAL, (SELECT SUM(C1.CANTACCEPTAT * C1.PU * (1 + " +
           SQL_GETPROCENTTVA("C1.CODOBIECT, CF.AN, CF.LUNA") +
           " / 100)) FROM <OWNER>.COMANDA1 C1 WHERE C1.CODCOMANDA = CF.CODCOMANDA) AS VALCUTVA, AG.NUME AS NUMEAG, "
           "AG.PRENUME AS PRENUMEAG, AGA.TELEFON AS TELEFONAG, AGA.EMAIL AS EMAILAG" +
           col +
           " FROM <OWNER>.COMANDA CF LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = CF.MONEDA LEFT JOIN "
           "<OWNER>.NSUBUNIT S ON S.CODSUBUNIT = CF.SUBUNITATEA LEFT JOIN <OWNER>.NAGENDA SA ON SA.CODAGENDA = "
           "(SELECT MIN(A2.CODAGENDA) FROM <OWNER>.NAGENDA A2 WHERE A2.CODSUBUNIT = CF.SUBUNITATEA) LEFT JOIN "
           "<OWNER>.NPERS U ON U.LOGONNAME = CF.USERID LEFT JOIN <OWNER>.NPART P ON P.CODPART = "
           "CF.PARTENER LEFT JOIN <OWNER>.NPARTCODFISC PCF ON PCF.COD_CODFISCAL = CF.CODFISCAL LEFT JOIN "
           "<OWNER>.NAGENDA L ON L.CODAGENDA = CF.CODLOCATIE LEFT JOIN <OWNER>.NPARTTR TR ON "
           "COALESCE(P.PERSOANAFIZICA, 0) = 1 AND TR.CODPARTTR = (SELECT MIN(T2.CODPARTTR) FROM <OWNER>.NPARTTR T2 "
           "WHERE T2.CODPART = CF.PARTENER AND T2.IMPLICIT = 1) LEFT JOIN <OWNER>.NPERSCONTACT PC ON PC.CODPERSC = "
           "COALESCE(CF.CODPERSC, 0) LEFT JOIN <OWNER>.NPERS AG ON AG.CODPERS = CF.AGENT LEFT JOIN <OWNER>.NAGENDA "
           "AGA ON AGA.CODAGENDA = AG.CODAGENDA" +
           join + " WHERE CF.CODCOMANDA = " + IntToStr(FCodComanda);
}

String TECmdToWord::V_Cmd1()
{
    String col, join;
    ToWordGetExt("COMANDA1", col, join);
    const String par = "COALESCE(NULLIF(CF1.PARITATE, 0), 1)";
    return "SELECT O.DENUMIRE AS ARTICOL, U.DEN_UM1 AS UM, US.DEN_UM1 AS UMSPEC, " +
           Numar("CF1.CANTACCEPTAT / " + par) + " AS CANTACCEPTAT, " + Numar("CF1.CANTCOMANDAT / " + par) +
           " AS CANTCOMANDAT, " + Numar("CF1.PU * " + par) + " AS PRET, " + Numar("CF1.PRETUM1") + " AS PRETUMSPEC, " +
           Numar("CF1.ADDIM") + " AS ADDIM, " + Numar("CF1.PROCDISC") +
           " AS PROCDISC, O.CODINTERN, O.CODEXTERN, CF1.OBS, TO_CHAR(CF1.TERMEN, 'DD.MM.YYYY') AS TERMEN, CF1.D1, "
           "CF1.D2, CF1.D3" +
           col +
           " FROM <OWNER>.COMANDA1 CF1 JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = CF1.CODOBIECT LEFT JOIN <OWNER>.NART "
           "A ON A.CODARTICOL = O.CODARTICOL LEFT JOIN <OWNER>.NUM1 U ON U.CODUM1 = CF1.UMSEC LEFT JOIN "
           "<OWNER>.NUM1 US ON US.CODUM1 = A.UM1" +
           join + " WHERE CF1.CODCOMANDA = " + IntToStr(FCodComanda) + " ORDER BY CF1.CODCOMANDA1";
}

void TECmdToWord::QlvDBEditFormCreate(TObject *)
{
    Comanda = new TQlvDBSQLTable(nullptr);
    Comanda->SetName("Comanda");
    Comanda->SetConnection(Qlv32_MainSQLConnection);
    Comanda->SetCachedUpdates(true);
    Comanda->SetSQLText(V_Cmd());
    Comanda->Open();
    // the firm is the session's, whatever the order's subunit says
    PuneFirma(Comanda);
    DSComanda->SetDataSet(Comanda);
    Comanda1 = new TQlvDBSQLTable(nullptr);
    Comanda1->SetName("Comanda1");
    Comanda1->SetConnection(Qlv32_MainSQLConnection);
    Comanda1->SetCachedUpdates(true);
    Comanda1->SetSQLText(V_Cmd1());
    Comanda1->Open();
    DSComanda1->SetDataSet(Comanda1);
    ListeazaEtichete(Info->Lines(), Comanda, Comanda1, "Etichete asociate comenzii :",
                     "Etichete asociate liniilor de Comanda (X = Nr.linie) :");
}

void TECmdToWord::PuneFirma(TDataSet *Antet)
{
    if (Antet->IsEmpty())
        return;
    Antet->Edit();
    auto pune = [Antet](const char *c, const String &v) { Antet->FieldByName(c)->SetAsString(v); };
    pune("CIFFirma", SysCodFiscal());
    pune("DenFirma", SysNumeFirma());
    pune("ADRFirma", SysAdresa());
    const String t1 = SysTelefon1(), t2 = SysTelefon2();
    pune("TELFirma", !t1.isEmpty() && !t2.isEmpty() ? t1 + "/" + t2 : t1.isEmpty() ? t2 : t1);
    pune("FAXFirma", SysFax());
    pune("EMAILFirma", SysAdresaEmail());
    Antet->Post();
}

void TECmdToWord::ListeazaEtichete(TStrings *Info, TDataSet *Antet, TDataSet *Linii, const String &TitluAntet,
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

void TECmdToWord::UmpleSabloane(TListBox *Lista, const String &Folder, bool SiDoc)
{
    Lista->Items()->Clear();
    std::vector<String> f;
    for (const TFolderEntry &e : FolderEntries(Folder, "*", false))
        if (SameText(ExtractFileExt(e.Name), ".docx") || (SiDoc && SameText(ExtractFileExt(e.Name), ".doc")))
            f.push_back(e.Name);
    std::sort(f.begin(), f.end(), [](const String &a, const String &b) { return CompareText(a, b) < 0; });
    for (const String &n : f)
        Lista->Items()->Add(n);
}

String TECmdToWord::SablonAles(TListBox *Lista, const String &Folder)
{
    const int i = Lista->ItemIndex();
    if (i < 0 || i >= Lista->Items()->Count())
        return String();
    return IncludeTrailingPathDelimiter(Folder) + Lista->Items()->Strings(i);
}

void TECmdToWord::ListeazaSabloane(const String &Folder)
{
    FFolder = Folder;
    TECmdToWord::UmpleSabloane(TemplateListBox, Folder, true);
}

String TECmdToWord::Template() const
{
    return TECmdToWord::SablonAles(TemplateListBox, FFolder);
}

std::vector<std::pair<String, String>> TECmdToWord::Etichete()
{
    return EticheteDin(Comanda, Comanda1);
}

std::vector<std::pair<String, String>> TECmdToWord::EticheteDin(TDataSet *Antet, TDataSet *Linii)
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

void TECmdToWord::BGenerareClick(TObject *)
{
    const String sablon = Template();
    if (sablon.isEmpty())
        return;
    const String dest = IncludeTrailingPathDelimiter(FolderDocumente) + ChangeFileExt(ExtractFileName(sablon), "") +
                        "_" + Comanda->FieldByName("NrDoc")->AsString() + "_" +
                        FormatDateTime("yyyymmddhhnnsszzz", Now()) + ".docx";
    Completeaza(sablon, dest, Etichete());
    DeschideDocument(dest);
}
