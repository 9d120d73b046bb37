// The line form of the line-source engine.
#include "documents/linesources/CImpLiniiDocForma.h"

#include "documents/linesources/CImpLiniiDoc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/os/Spreadsheet.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvToolsPrelCant.h"

#include <map>

namespace
{
// Runs the form where the user sets how much of each source-document line to take over, and
// imports those quantities on closing with OK. Lines, take-over logic and import belong to ImpObj,
// which must be set before the form is shown; edits of Preluat in the grid are passed on to its
// FPrelObj. Quantities can also come from a spreadsheet: a row becomes an article code and is
// spread over the matching lines, with its price, document number and dimensions kept in the glb_
// fields as filters. What fits on no line is gathered in ListNepreluate and CantNepreluate for a
// closing report.
const char *const FisierConfigurare = "PrelCantRetururiXLS.ini";

// A cell as a number: the workbook's own "." or the workstation's separator; 0 when it is none.
double Numar(const String &s)
{
    // Works on a copy, so the workstation's own settings stay as they are. With a comma as the
    // workstation's separator, "2.5" is read by the first attempt and "2,5" by the second.
    TFormatSettings punct = FormatSettings();
    punct.DecimalSeparator = '.';
    double v = 0;
    if (TryStrToFloat(Trim(s), v, punct) || TryStrToFloat(Trim(s), v))
        return v;
    return 0;
}
} // namespace

// Builds the whole form in code, each control owned by the form, which is why there is no matching
// delete. Nothing here may touch ImpObj: the dataset is attached later, in DoShow.
TEImpLiniiDoc::TEImpLiniiDoc(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EImpLiniiDoc");
    CreateTitleBar();
    SetCaption("Import linii de pe documente");
    SetClientSize(900, 420);
    ListNepreluate = std::make_unique<TStringList>();

    // Makes an aligned panel. A height of 0 keeps the default, for panels whose height follows
    // from their alignment.
    auto panou = [this](const char *Nume, TWinControl *Parent, TAlign Align, int Inaltime)
    {
        auto *p = new TQlvPaintedPanel(this);
        p->SetName(Nume);
        p->SetParent(Parent);
        p->SetAlign(Align);
        if (Inaltime > 0)
            p->SetHeight(Inaltime);
        // Cleared after SetName because in the VCL naming a control can also set its caption,
        // which would then be painted on the panel.
        p->SetCaption(String());
        return p;
    };
    Panel4 = panou("Panel4", this, alTop, 46);
    bAcum = new TQlvDBTouchButton(this);
    bAcum->SetName("bAcum");
    bAcum->SetParent(Panel4);
    bAcum->SetKind(mkBigExit);
    bAcum->SetCaption("Iesire");
    bAcum->SetBounds(800, 4, 96, 38);
    bAcum->SetModalResult(mrCancel);
    QlvDBTouchButton1 = new TQlvDBTouchButton(this);
    QlvDBTouchButton1->SetName("QlvDBTouchButton1");
    QlvDBTouchButton1->SetParent(Panel4);
    QlvDBTouchButton1->SetKind(mkOK);
    QlvDBTouchButton1->SetCaption("OK");
    QlvDBTouchButton1->SetBounds(700, 4, 96, 38);
    // Closing with mrOk is what makes CloseQuery run the import; any other result closes without
    // importing.
    QlvDBTouchButton1->SetModalResult(mrOk);
    BImportXLS = new TQlvGlassButton(this);
    BImportXLS->SetName("BImportXLS");
    BImportXLS->SetParent(Panel4);
    BImportXLS->SetCaption("Import#XLSX");
    BImportXLS->SetHint("Import cantitati din XLSX");
    BImportXLS->SetBounds(596, 4, 100, 38);
    BImportXLS->OnClick = [this](TObject *) { BImportXLSClick(); };
    PPreturi = new TQlvPaintedPanel(this);
    PPreturi->SetName("PPreturi");
    PPreturi->SetParent(Panel4);
    PPreturi->SetBounds(380, 4, 210, 38);
    PPreturi->SetCaption(String());
    // Hidden until DoShow knows the source and destination document types.
    PPreturi->SetVisible(false);
    CPreturi = new TQlvActiveCheckBox(this);
    CPreturi->SetName("CPreturi");
    CPreturi->SetParent(PPreturi);
    CPreturi->SetBounds(6, 8, 198, 22);
    CPreturi->SetCaption("Preiau inclusiv preturi ");

    Panel1 = panou("Panel1", this, alClient, 0);
    Panel6 = panou("Panel6", Panel1, alRight, 0);
    Panel6->SetWidth(40);
    bAddArt = new TQlvDBButton(this);
    bAddArt->SetName("bAddArt");
    bAddArt->SetParent(Panel6);
    bAddArt->SetCaption("+");
    bAddArt->SetBounds(4, 4, 32, 32);
    bAddArt->OnClick = [this](TObject *) { bAddArtClick(); };
    BDelArt = new TQlvDBButton(this);
    BDelArt->SetName("BDelArt");
    BDelArt->SetParent(Panel6);
    BDelArt->SetCaption("-");
    BDelArt->SetBounds(4, 40, 32, 32);
    BDelArt->OnClick = [this](TObject *) { BDelArtClick(); };
    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(Panel1);
    GFilter->SetAlign(alTop);
    GFilter->SetHeight(22);
    GFilter->SetScrollBars(ssNone);
    GFilter->SetFixedRows(0);
    GFilter->SetRowCount(1);
    GFilter->SetDefaultRowHeight(20);

    DsLiniiDoc = new TQlvDBDataSource(this);
    DsLiniiDoc->SetName("DsLiniiDoc");
    DsLiniiDoc->OnDataChange = [this](TObject *, TField *f) { DsLiniiDocDataChange(f); };
    DsLiniiDoc->SetOnRecordChanged([this](TObject *) { DsLiniiDocRecordChanged(); });
    GridLiniiDoc = new TQlvDBGrid(this);
    GridLiniiDoc->SetName("GridLiniiDoc");
    GridLiniiDoc->SetParent(Panel1);
    GridLiniiDoc->SetAlign(alClient);
    GridLiniiDoc->SetDataSource(DsLiniiDoc);
    GridLiniiDoc->SetOptions(
        {dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs, dgConfirmDelete});
    struct TCol
    {
        const char *Camp, *Titlu;
        int Latime;
    };
    // Handlers look columns up by field name, so this order can change freely. The 5 and 6 in the
    // title-button method names are not positions in this table.
    static const TCol coloane[] = {
        {"NrDoc", "NrDoc", 50},
        {"DataDoc", "Data", 70},
        {"DenObiect", "Articol", 150},
        {"CodExtern", "CodExtern", 70},
        {"CodIntern", "CodIntern", 60},
        {"CodVamal", "CodVamal", 50},
        {"serie", "Serie", 50},
        {"Pret", "Pret", 50},
        {"D1", "D1", 35},
        {"D2", "D2", 35},
        {"D3", "D3", 35},
        {"TG", "TG", 60},
        {"Cant", "Cantit.", 60},
        {"Preluat", "Preluat", 60},
        {"CodAuto", "Auto", 50},
    };

    for (const TCol &c : coloane)
    {
        TColumn *col = GridLiniiDoc->Columns()->Add();
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetWidth(c.Latime);
        // Preluat is the one column open to typing; DsLiniiDocRecordChanged closes it again for
        // some lines.
        col->SetReadOnly(String(c.Camp) != "Preluat");
    }
    // Stand-in: NParcAutoDB: the fleet module has no ViewMicRAC view; the vehicle column shows the vehicle's code
    // The title buttons of the remaining and taken quantities act on read-only columns too.
    for (const char *c : {"Cant", "Preluat"})
        if (TQlvDBColumn *col = GridLiniiDoc->GetColumnByFieldName(c))
        {
            col->ButtonNotReadOnly = true;
            // The lambda copies the pointer c, which stays valid after the loop because it points
            // to a string literal.
            col->OnTitleButtonClick = [this, c](TObject *)
            {
                if (String(c) == "Cant")
                    GridLiniiDocColumns5TitleButtonClick();
                else
                    GridLiniiDocColumns6TitleButtonClick();
            };
        }
    GridLiniiDoc->OnDataDblClick = [this](auto &&...) { GridLiniiDocDblClick(); };
    GridLiniiDoc->OnDrawACell = [this](TObject *, TCanvas *Canvas, const TRect &, int, TColumn *, uint32_t, bool &)
    {
        const TColor c = CuloareRand();
        // With clNone the brush is left alone, so the cell keeps the colour the grid chose.
        if (c != clNone)
            Canvas->Brush()->SetColor(c);
    };
    // Held as a replaceable callback, so the report of quantities left over can be shown some
    // other way, or not at all when it is empty.
    Shownepreluate = [this](const std::vector<String> &Linii)
    {
        TEartNeidentif f(this);
        f.SetCaption("Cantitati nepreluate ");
        for (const String &l : Linii)
            f.Memo1->Lines()->Add(l);
        f.ShowModal();
    };
}

TEImpLiniiDoc::~TEImpLiniiDoc() = default;

// Links the form to its engine. Without ImpObj the form still opens, but its grid has no data.
void TEImpLiniiDoc::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (!ImpObj)
        return;
    TDataSet *m = ImpObj->FManLinii;
    DsLiniiDoc->SetDataSet(m);
    // Shows at most four decimals, without trailing zeros.
    for (const char *c : {"D1", "D2", "D3"})
        m->FieldByName(c)->SetDisplayFormat("#.####");
    const int32_t s = ImpObj->FTipDocImportat, d = ImpObj->FTipDocDestinatie;
    if (!AccesGranted("BLIND") && s <= 10)
        GridLiniiDoc->ShowHideColoana("Pret", false);
    // In this mode the form opens with everything already selected, as if the title button of Cant
    // had been pressed.
    if (ImpObj->FacturareCashCarry && ImpObj->FPrelObj)
        ImpObj->FPrelObj->SelectAll(tTopBottom);
    if (s == 2 || s == 20)
        if (TQlvDBColumn *c = GridLiniiDoc->GetColumnByFieldName("Cant"))
            c->SetReadOnly(true);
    // Prices are offered for certain pairs only: source 3 with destination 20 shows the panel,
    // while source 8 with destination 20, or source 3 with destination 22, keeps it hidden.
    // CloseQuery reads the check box even when the panel is hidden.
    PPreturi->SetVisible(((s >= 1 && s <= 7) || s == 9) && (d == 19 || d == 20 || d == 21 || d == 26));
}

// Lets the user pick the source document and tells whether there is something to go on with. In
// the ReturBonRetail case the answer is true whatever ChooseDoc does.
bool TEImpLiniiDoc::DocSelected()
{
    if (!ImpObj)
        return false;
    // Reset first, so that a true left by an earlier search is not taken for a choice in the test
    // at the end.
    ImpObj->FFromSelectAll = false;
    if (ImpObj->ReturBonRetail)
    {
        QChar k(13);
        bool can = false;
        ImpObj->ChooseDoc(k, ImpObj->FViewDoc, can);
        return true;
    }
    if (!ImpObj->FViewDocProps)
        return false;
    // Character 13 is Enter, so the search is started as if that key had been pressed.
    QChar k(13);
    const int r = ImpObj->FViewDocProps->ShowSearch(k, ImpObj->FAllignControl, -1, 0, 0);
    return r == 1 || ImpObj->FFromSelectAll;
}

void TEImpLiniiDoc::bAddArtClick()
{
    if (!ImpObj || !ImpObj->FViewDocProps)
        return;
    QChar k(13);
    ImpObj->FViewDocProps->ShowSearch(k, bAddArt, -1, 0, 0);
}

void TEImpLiniiDoc::BDelArtClick()
{
    if (ImpObj && !ImpObj->FManLinii->IsEmpty())
        ImpObj->FManLinii->Delete();
}

void TEImpLiniiDoc::GridLiniiDocDblClick()
{
    // The column is passed as the index of its field in the dataset, not as its position in the
    // grid.
    if (ImpObj && ImpObj->FPrelObj && GridLiniiDoc->SelectedField())
        ImpObj->FPrelObj->SelectValColoana(GridLiniiDoc->SelectedField()->Index(), TPrelCantObj::TotRamas);
}

void TEImpLiniiDoc::GridLiniiDocColumns5TitleButtonClick()
{
    if (ImpObj && ImpObj->FPrelObj)
        ImpObj->FPrelObj->SelectAll(tTopBottom);
}

void TEImpLiniiDoc::GridLiniiDocColumns6TitleButtonClick()
{
    if (ImpObj && ImpObj->FPrelObj)
        ImpObj->FPrelObj->UnSelectAll(tTopBottom);
}

void TEImpLiniiDoc::DsLiniiDocDataChange(TField *Field)
{
    // Field is null when the change is not about a single field, for example on moving to another
    // record. Only edits of Preluat matter here, and the name is compared without regard to case.
    if (Field && ImpObj && ImpObj->FPrelObj && UpperCase(Field->FieldName()) == "PRELUAT")
        ImpObj->FPrelObj->PreluatChanged(Field);
}

void TEImpLiniiDoc::DsLiniiDocRecordChanged()
{
    if (!ImpObj)
        return;
    // Set again at each record change because read-only belongs to the column, not to the row:
    // lines with TipLinie "V" lock it and the next other line unlocks it.
    if (TQlvDBColumn *c = GridLiniiDoc->GetColumnByFieldName("Preluat"))
        c->SetReadOnly(ImpObj->FManLinii->FieldByName("TipLinie")->AsString() == "V");
}

// Gives the background of the current record, so it relies on the grid having moved the dataset to
// the row being drawn. Lines with Importate above 0 are coloured, except in the DocRosu case of
// source type 19.
TColor TEImpLiniiDoc::CuloareRand() const
{
    if (!ImpObj || !ImpObj->FManLinii->Active() || ImpObj->FManLinii->IsEmpty())
        return clNone;
    if (ImpObj->DocRosu && ImpObj->FTipDocImportat == 19)
        return clNone;
    return ImpObj->FManLinii->FieldByName("Importate")->AsInteger() > 0 ? TColor(13221609) : clNone;
}

// Does the import while the form is closing. The base class may refuse first, and then nothing is
// imported.
bool TEImpLiniiDoc::CloseQuery()
{
    if (!TQlvDBEditForm::CloseQuery())
        return false;
    if (ModalResult() != mrOk || !ImpObj)
        return true;
    // Must be set before ImportaLinii so that the choice is in place for the import.
    ImpObj->InclusivPreturi = CPreturi->Checked();
    // With the filter off, lines hidden from the user are also in the dataset the import works on.
    ImpObj->FManLinii->SetFiltered(false);
    // The grid is hidden so it does not redraw while the import moves through the lines. On
    // failure it is shown again and the exception passed on, so the form does not come back
    // without its grid.
    GridLiniiDoc->SetVisible(false);
    try
    {
        ImpObj->ImportaLinii(false);
    }
    catch (...)
    {
        GridLiniiDoc->SetVisible(true);
        throw;
    }
    GridLiniiDoc->SetVisible(true);
    // A second pass, run only after the first has ended without an exception.
    if (ImpObj->ForteazaLiniiNoiAviz)
        ImpObj->ImportaLinii(true);
    if (ImpObj->FCursGasit)
        ImpObj->SetInfoMoneda();
    if (ImpObj->AtentionarePrelManualUM12)
        ImpObj->Intreaba("Trebuie sa rezolvi manual preluarea cantitatilor in unitati de masura specifice/alternative",
                         "Atentie!", mtWarning, {mbOK}, mbOK);
    return true;
}

void TEImpLiniiDoc::BImportXLSClick()
{
    if (!FileExists(ProgramFolder() + FisierConfigurare))
    {
        ImpObj->Intreaba("Nu gasesc fisierul de configurare import ##" + ProgramFolder() + FisierConfigurare, String(),
                         mtError, {mbOK}, mbOK);
        return;
    }
    TOpenDialog d(this);
    // The starting folder comes from the constant DirReturXLS; without KConst the dialog gets an
    // empty one.
    String dir = KConst ? KConst->GetConstObj("DirReturXLS", true)->AsString() : String();
    if (!dir.isEmpty())
        dir = IncludeTrailingPathDelimiter(dir);
    d.SetInitialDir(dir);
    d.SetFilter("Fisiere excel|*.xls;*.xlsx");
    if (!d.Execute())
        return;
    Importcantitatidinfisier(d.FileName());
}

// Reads the layout from the ini file, then the first sheet of the workbook, and hands each usable
// row to DoPreluareCantitate. The ini file is checked here as well because the path may come from
// a caller other than the button.
void TEImpLiniiDoc::Importcantitatidinfisier(const String &Fisier)
{
    const String ini = ProgramFolder() + FisierConfigurare;
    if (!FileExists(ini))
    {
        ImpObj->Intreaba("Nu gasesc fisierul de configurare import ##" + ini, String(), mtError, {mbOK}, mbOK);
        return;
    }
    TMemIniFile cfg(ini);
    // A missing key gives -1. Only the article and quantity columns are required; the rest may be
    // absent.
    auto col = [&cfg](const char *Cheie) { return cfg.ReadInteger("InfoGeneral", Cheie, -1); };
    const int cId = col("Col_IDArticol"), cCant = col("Col_Cant"), cPret = col("Col_Pret"), cNr = col("Col_NrDoc"),
              cD1 = col("Col_D1"), cD2 = col("Col_D2"), cD3 = col("Col_D3");
    std::vector<platform::SpreadsheetSheet> foi;
    bool citit = true;
    try
    {
        foi = platform::ReadSpreadsheet(Fisier);
    }
    catch (const platform::ESpreadsheetError &)
    {
        // Only spreadsheet errors are turned into a message; other exceptions go on to the caller.
        citit = false;
    }
    // The sheet's columns are named "Col_" and their number from 1, as the layout files are written.
    bool structuraOK = true;
    if (cId == -1 || cCant == -1)
    {
        ImpObj->Intreaba("Fisierul de configurari ##" + ini +
                             " ## nu contine elemente de identificare a coloanelor din fisierul XLS",
                         String(), mtInformation, {mbOK}, mbOK);
        structuraOK = false;
    }
    else if (citit && (foi.empty() || foi[0].Columns < cId || foi[0].Columns < cCant || cId < 1 || cCant < 1))
    {
        ImpObj->Intreaba("Fisierul selectat nu respecta structura asteptata", "Eroare", mtError, {mbOK}, mbOK);
        structuraOK = false;
    }
    if (!citit || !structuraOK)
    {
        ImpObj->Intreaba("Nu pot deschide fisierul EXCEL", String(), mtError, {mbOK}, mbOK);
        return;
    }
    const platform::SpreadsheetSheet &f = foi[0];
    // An absent column gives an empty text, which Numar turns into 0 and DoPreluareCantitate takes
    // as "do not filter". Without Col_Pret, for example, glb_PU is 0 and price is not compared.
    // Each row must hold at least f.Columns cells.
    auto celula = [&f](const std::vector<String> &r, int c) { return c >= 1 && c <= f.Columns ? r[c - 1] : String(); };
    // Starts at index 1, so the first row of the sheet is not imported.
    for (size_t i = 1; i < f.Rows.size(); ++i)
    {
        const std::vector<String> &r = f.Rows[i];
        const String id = Trim(celula(r, cId));
        double cant = Numar(celula(r, cCant));
        // The glb_ fields are set anew for each row, before the call below that reads them; a
        // value left from the previous row would wrongly narrow the match.
        glb_PU = Numar(celula(r, cPret));
        glb_NrDoc = Trim(celula(r, cNr));
        glb_D1 = Numar(celula(r, cD1));
        glb_D2 = Numar(celula(r, cD2));
        glb_D3 = Numar(celula(r, cD3));
        const int64_t obiect = GetCodObiect(id);
        // cant is passed by reference and comes back reduced to what could not be placed.
        if (obiect > 0 && cant != 0)
            DoPreluareCantitate(obiect, cant);
    }
    if (ListNepreluate->Count() > 0 && Shownepreluate)
        Shownepreluate(LiniiNepreluate());
}

// Finds the article by the column chosen through the constant ImpDateCheieArt; any value other
// than 1, 2 or 3, or no KConst, means CODCNAS. Returns 0 when no article matches, and the caller
// then passes over the row.
int64_t TEImpLiniiDoc::GetCodObiect(const String &IdArticol)
{
    const int64_t cheie = KConst ? KConst->GetConstObj("ImpDateCheieArt", true)->AsInteger() : 0;
    const char *camp = cheie == 1 ? "CODEXTERN" : cheie == 2 ? "CODINTERN" : cheie == 3 ? "DENUMIRE" : "CODCNAS";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The column name comes from the fixed list above and the value is bound as a parameter. With
    // several matches, the order makes the lowest CODOBIECT win every time.
    q.SetSQLText(String("SELECT CODOBIECT FROM <OWNER>.NARTOBJ WHERE ") + camp + " = :id ORDER BY CODOBIECT");
    q.ParamByName("id").SetAsString(IdArticol);
    q.Open();
    const int64_t r = q.Eof() ? 0 : q.Fields()[0]->AsLargeInt();
    q.Close();
    return r;
}

// Spreads Cant over the article's lines in dataset order until it is used up, adding to what was
// already taken. Whatever remains is recorded for the report.
void TEImpLiniiDoc::DoPreluareCantitate(int64_t CodObiect, double &Cant)
{
    TDataSet *m = ImpObj->FManLinii;
    TField *pret = m->FindField("Pret"), *nr = m->FindField("NrDoc");
    // Keeps the grid from following the loop. Both ways out, normal and by exception, must call
    // EnableControls, or the grid would stay frozen.
    m->DisableControls();
    try
    {
        for (m->First(); !m->Eof() && Cant > 0; m->Next())
        {
            if (m->FieldByName("CodObiect")->AsLargeInt() != CodObiect)
                continue;
            // Filters apply only when the row gave a value and the dataset has the field. Numbers
            // must be exactly equal, with no tolerance.
            if (glb_PU != 0 && pret && pret->AsFloat() != glb_PU)
                continue;
            if (!glb_NrDoc.isEmpty() && nr && nr->AsString() != glb_NrDoc)
                continue;
            bool dim = true;
            for (const auto &[c, v] : {std::pair<const char *, double>{"D1", glb_D1}, {"D2", glb_D2}, {"D3", glb_D3}})
                if (v != 0 && m->FindField(c) && m->FieldByName(c)->AsFloat() != v)
                    dim = false;
            if (!dim)
                continue;
            const double inainte = m->FieldByName("Preluat")->AsFloat();
            m->Edit();
            // The line is offered the whole remainder, and PreluatChanged may then lower it.
            m->FieldByName("Preluat")->SetAsFloat(inainte + Cant);
            // Called directly because, in the VCL, data events do not reach the form's handler
            // while controls are disabled.
            ImpObj->FPrelObj->PreluatChanged(m->FieldByName("Preluat"));
            // PreluatChanged may already have ended the edit, so the record is posted only if it
            // is still open.
            if (m->State() == dsEdit)
                m->Post();
            // Subtracts what the line really kept. With Cant 10 and 2 already taken, the field is
            // set to 12; if PreluatChanged cuts it to 8, 6 were placed and 4 go on to the next
            // line.
            Cant -= m->FieldByName("Preluat")->AsFloat() - inainte;
        }
    }
    catch (...)
    {
        m->EnableControls();
        throw;
    }
    m->EnableControls();
    if (Cant > 0)
    {
        const String cod = IntToStr(CodObiect);
        // ListNepreluate and CantNepreluate run in parallel, the same index meaning the same
        // article. The list must therefore stay unsorted, with both extended together. An article
        // met again adds to its entry: 4 left from one row and 3 from another give 7.
        const int i = ListNepreluate->IndexOf(cod);
        if (i < 0)
        {
            ListNepreluate->Add(cod);
            CantNepreluate.push_back(Cant);
        }
        else
            CantNepreluate[size_t(i)] += Cant;
    }
}

// Builds one text per article left over, reading its name from the database. If the article is not
// found the name stays empty, but the quantity is still listed.
std::vector<String> TEImpLiniiDoc::LiniiNepreluate() const
{
    std::vector<String> r;
    for (int i = 0; i < ListNepreluate->Count(); ++i)
    {
        const String cod = ListNepreluate->Strings(i);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT DENUMIRE FROM <OWNER>.NARTOBJ WHERE CODOBIECT = :c");
        q.ParamByName("c").SetAsLargeInt(StrToInt64(cod));
        q.Open();
        const String den = q.Eof() ? String() : q.Fields()[0]->AsString();
        // At most two decimals are shown: 3 stays 3, and 2.456 is rounded to two decimals.
        r.push_back(den + "   cantitate  " + FormatFloat("0.##", CantNepreluate[size_t(i)]));
    }
    return r;
}
