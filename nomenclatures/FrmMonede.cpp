// The currency card.
#include "nomenclatures/FrmMonede.h"

#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NMonedeDB.h"

#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/SelPerioada.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Xml.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <memory>

namespace
{
const char *const FiltruScv = "scv files (*.scv)|*.scv";

void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, String(), qlvdata::TMsgDlgKind::Error); }

// The form owns the label while the panel only hosts it, so callers never free it. The other
// builders below share this split.
TLabel *Eticheta(TFrmMonede *f, TWinControl *p, const char *Name, const String &Caption, int L, int T)
{
    auto *l = new TLabel(f);
    l->SetName(Name);
    l->SetParent(p);
    l->SetCaption(Caption);
    l->SetBounds(L, T, 110, 16);
    return l;
}

TQlvDBActiveEdit *Camp(TFrmMonede *f, TWinControl *p, const char *Name, TDataSource *ds, const String &Field, int L,
                       int T, int W)
{
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(Name);
    e->SetParent(p);
    e->SetBounds(L, T, W, 22);
    e->SetDataSource(ds);
    e->SetDataField(Field);
    return e;
}

TQlvGlassButton *Buton(TFrmMonede *f, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W,
                       int H)
{
    auto *b = new TQlvGlassButton(f);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, H);
    return b;
}

// Columns are added in the order of the list, and the grid fills what its parent has left after
// the panels aligned to the edges.
TQlvDBGrid *Grila(TFrmMonede *f, TWinControl *p, const char *Name, TDataSource *ds,
                  std::initializer_list<std::pair<const char *, const char *>> Coloane)
{
    auto *g = new TQlvDBGrid(f);
    g->SetName(Name);
    g->SetParent(p);
    g->SetAlign(alClient);
    g->SetDataSource(ds);
    for (const auto &c : Coloane)
    {
        TColumn *col = g->Columns()->Add();
        col->SetFieldName(c.first);
        col->Title()->SetCaption(c.second);
    }
    return g;
}

// Drops the time of day by cutting the fraction: 45000.75 becomes 45000. Rates are looked up by
// day, and a leftover hour would make the same day compare as different.
TDateTime DoarData(TDateTime d) { return TDateTime(double(int64_t(double(d)))); }
} // namespace

TFrmMonede::TFrmMonede(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmMonede");
    SetCaption("Monede si cursuri valutare");
    SetBounds(60, 40, 660, 460);
    // May be null when the module is not loaded; the handlers test it before touching the tables.
    Module = DBMonede;

    PSus = new TPanel(this);
    PSus->SetName("PSus");
    PSus->SetParent(this);
    PSus->SetAlign(alTop);
    PSus->SetHeight(92);
    PSus->SetCaption(String());
    LDen = Eticheta(this, PSus, "LDen", "Denumire", 10, 10);
    EdDenumire = Camp(this, PSus, "EdDenumire", MainSource(), "DEN_MONEDA", 120, 8, 250);
    LSimbol = Eticheta(this, PSus, "LSimbol", "Simbol", 390, 10);
    EdSimbol = Camp(this, PSus, "EdSimbol", MainSource(), "SIMBOL", 480, 8, 70);
    LZecimale = Eticheta(this, PSus, "LZecimale", "Zecimale", 10, 38);
    EdZecimale = Camp(this, PSus, "EdZecimale", MainSource(), "ZECIMALE", 120, 36, 50);
    LSDen = Eticheta(this, PSus, "LSDen", "Subdiviziune", 10, 64);
    EdSDenumire = Camp(this, PSus, "EdSDenumire", MainSource(), "SDENUMIRE", 120, 62, 250);
    LSSimbol = Eticheta(this, PSus, "LSSimbol", "Simbol subdiv.", 390, 64);
    EdSSimbol = Camp(this, PSus, "EdSSimbol", MainSource(), "SSIMBOL", 480, 62, 70);

    PButoane = new TPanel(this);
    PButoane->SetName("PButoane");
    PButoane->SetParent(this);
    PButoane->SetAlign(alBottom);
    PButoane->SetHeight(64);
    PButoane->SetCaption(String());
    btImportBNR = Buton(this, PButoane, "btImportBNR",
                        "Actualizare online curs BNR     #incepand cu data:                   ", 8, 8, 230, 48);
    btImportBNR->OnClick = [this](TObject *s) { btImportBNRClick(s); };
    btImportCurs = Buton(this, PButoane, "btImportCurs", "Import SCV curs#banca curenta", 330, 8, 150, 48);
    btImportCurs->OnClick = [this](TObject *s) { btImportCursClick(s); };
    btExportCurs = Buton(this, PButoane, "btExportCurs", "Export SCV curs#banca curenta", 490, 8, 150, 48);
    btExportCurs->OnClick = [this](TObject *s) { btExportCursClick(s); };

    PBanci = new TPanel(this);
    PBanci->SetName("PBanci");
    PBanci->SetParent(this);
    PBanci->SetAlign(alLeft);
    PBanci->SetWidth(260);
    PBanci->SetCaption(String());
    DSBank = new TQlvDBDataSource(this);
    DSBank->SetName("DSBank");
    // Typing in the bank list must not put the bank record into edit; the list only chooses whose
    // rates are shown.
    DSBank->SetAutoEdit(false);
    DSBank->SetOnRecordChanged([this](TObject *s) { DSBankRecordChanged(s); });
    GridBanci = Grila(this, PBanci, "GridBanci", DSBank, {{"SIMBOL", "Banca"}, {"DENUMIRE", "Denumire"}});
    GridBanci->SetReadOnly(true);

    PCursuri = new TPanel(this);
    PCursuri->SetName("PCursuri");
    PCursuri->SetParent(this);
    PCursuri->SetAlign(alClient);
    PCursuri->SetCaption(String());
    auto *pPlus = new TPanel(this);
    pPlus->SetName("PPlusMinus");
    pPlus->SetParent(PCursuri);
    pPlus->SetAlign(alTop);
    pPlus->SetHeight(34);
    pPlus->SetCaption(String());
    QlvDBButton1 = Buton(this, pPlus, "QlvDBButton1", "+", 4, 3, 40, 28);
    QlvDBButton1->OnClick = [this](TObject *s) { QlvDBButton1Click(s); };
    QlvDBButton2 = Buton(this, pPlus, "QlvDBButton2", "-", 48, 3, 40, 28);
    QlvDBButton2->OnClick = [this](TObject *s) { QlvDBButton2Click(s); };
    DSCurs = new TQlvDBDataSource(this);
    DSCurs->SetName("DSCurs");
    DSCurs->SetOnDataChange([this](TObject *s, TField *f) { DSCursDataChange(s, f); });
    GridCurs = Grila(this, PCursuri, "GridCurs", DSCurs, {{"Data", "Data"}, {"Valoare", "Curs"}});

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->SetName("SaveDialog1");

    DSBuffer = new TDataSource(this);
    DSBuffer->SetName("DSBuffer");
    // Hooked after the controls are built, because the handler enables or disables GridCurs.
    MainSource()->SetOnRecordChanged([this](TObject *s) { BaseDSRecordChanged(s); });
    // Run here, after the buttons and before rDataStart: attaching the rates can raise
    // DSCursDataChange, which reaches btExportCurs, and rDataStart then binds to a source that
    // already has its DataStart field.
    QlvDBEditFormCreate(this);
    rDataStart = Camp(this, PButoane, "rDataStart", DSBuffer, "DataStart", 240, 20, 84);
}

TFrmMonede::~TFrmMonede()
{
    // Another card may have taken the module's slot meanwhile, so it is cleared only if it still
    // points here.
    if (Module && Module->FormaEditare == this)
        Module->FormaEditare = nullptr;
    // The bank view belongs to the module released next, so the source is detached first.
    if (DSBank)
        DSBank->SetDataSet(nullptr);
    // Pairs with AllocModule in DCBankConnect; a card that was never shown has nothing to give
    // back.
    if (FBanciAlocate)
        TQlvDBModule::ReleaseModule(DBNBanci);
    // Created without an owner, so the form has to free it.
    delete Buffer;
}

// Builds a one-row table in memory whose only purpose is to give rDataStart a date field to edit;
// nothing of it reaches the database. btImportBNRClick reads the date back from it.
void TFrmMonede::QlvDBEditFormCreate(TObject *)
{
    Buffer = new TMemTable(nullptr);
    Buffer->FieldDefs().Add("DataStart", ftTimeStamp);
    Buffer->CreateDataSet();
    Buffer->FieldByName("DataStart")->SetEditMask("99.99.9999");
    Buffer->Append();
    const TAnLuna l = fg_AnLuna_Lucru();
    // Today is the default. With a working month set, its first day is proposed instead: year 2024
    // and month 3 give 01.03.2024.
    TDateTime start = Date();
    if (l.IsSet())
        TryEncodeDate(l.An, l.Luna, 1, start);
    Buffer->FieldByName("DataStart")->SetAsDateTime(start);
    Buffer->Post();
    DSBuffer->SetDataSet(Buffer);
    if (Module)
        DSCurs->SetDataSet(Module->Monede1);
}

// Takes the banks module on the first show and does nothing on later ones, so one allocation
// matches the one release in the destructor.
void TFrmMonede::DCBankConnect(TObject *)
{
    if (FBanciAlocate || !Module)
        return;
    TQlvDBModule::AllocModule(DBNBanci, &TDBNBanci::Make, Module->SQLConnection());
    // Raised only after the allocation succeeded; if that throws, the destructor will not release
    // a module it never got.
    FBanciAlocate = true;
    DSBank->SetDataSet(DBNBanci->ViewMicBanci->GetView(1));
}

void TFrmMonede::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvDBEditFormShow(this);
}

// Order matters here: the bank list is connected, opened and filtered before the rates are
// narrowed to its first bank, and only then does the card announce itself to the module.
void TFrmMonede::QlvDBEditFormShow(TObject *)
{
    // below the title bar, which the base adds on show
    PSus->SetTop(ClientHeight());
    DCBankConnect(this);
    if (TDataSet *b = DSBank->DataSet())
    {
        if (!b->Active())
            b->Open();
        // Leaves out the rows whose code is zero or negative.
        b->SetFilter("CodBank > 0");
        b->SetFiltered(true);
        b->First();
        // Called directly, so the rates are filtered for the first bank even if moving there
        // raised no event.
        DSBankRecordChanged(DSBank);
    }
    QlvDBEditFormResize(this);
    if (Module)
        Module->FormaEditare = this;
}

void TFrmMonede::Resize()
{
    TQlvDBEditForm::Resize();
    QlvDBEditFormResize(this);
}

void TFrmMonede::QlvDBEditFormResize(TObject *)
{
    // the columns share the grid's width
    for (TQlvDBGrid *g : {GridBanci, GridCurs})
    {
        // A resize can come before the grids are made, as the constructor sets the bounds first. A
        // grid without columns would also divide by zero below.
        if (!g || g->Columns()->Count() == 0)
            continue;
        const int n = g->Columns()->Count();
        // 40 pixels are kept back for the grid's own parts. A client width of 240 with two columns
        // gives 100 each; at 100 the share would be 30, so the minimum of 40 applies.
        const int w = std::max(40, (g->ClientWidth() - 40) / n);
        for (int i = 0; i < n; ++i)
            g->Columns()->Items(i)->SetWidth(w);
    }
}

// Ties the two grids together: the bank under the cursor sets the module's current bank and the
// filter on the rates. An empty or closed bank list leaves both as they were.
void TFrmMonede::DSBankRecordChanged(TObject *)
{
    TDataSet *b = DSBank->DataSet();
    if (!Module || !b || !b->Active() || b->IsEmpty())
        return;
    TQlvDBDetailTable *m1 = Module->Monede1;
    Module->CodBankCurent = b->Fields(0)->AsLargeInt();
    const TQlvDBNetState stare = Module->MonedeTable->NetState();
    // The net state tells whether the currency itself is being edited, which is separate from the
    // state of the rate row tested below.
    const bool editare = stare == dsNetEdit || stare == dsNetInsert;
    if (!m1->Active())
        return;
    // A rate row still open is posted before the filter is changed under it. This happens only
    // while the currency is being edited.
    if (editare && (m1->State() == dsEdit || m1->State() == dsInsert))
        m1->Post();
    // For a bank with code 5 the filter reads "CodBanca = 5".
    m1->SetFilter("CodBanca = " + IntToStr(Module->CodBankCurent));
    m1->SetFiltered(true);
    // Lands on the final row in the table's current order and not on the first.
    m1->Last();
    SchimbaFormatCurs();
}

// Brings the rate format and the export button in line with whether the current bank has rates. It
// is called after each change of bank, after the imports and on data changes, so it must stay
// cheap and must not move the cursor.
void TFrmMonede::SchimbaFormatCurs()
{
    if (!Module || !Module->Monede1->Active())
        return;
    TQlvDBDetailTable *m1 = Module->Monede1;
    const bool gol = m1->IsEmpty();
    const TQlvDBNetState stare = Module->MonedeTable->NetState();
    // The format is touched only while the currency is edited. With "0.00####" at least two and at
    // most six decimals show: 4.9 appears as 4.90 and 4.97654 in full.
    if (stare == dsNetEdit || stare == dsNetInsert)
        if (TField *v = m1->FindField("Valoare"))
            v->SetDisplayFormat(gol ? "#,###.00####" : "0.00####");
    // With no rates there is nothing to write, and the period proposed for an export would have no
    // ends.
    btExportCurs->SetEnabled(!gol);
}

void TFrmMonede::DSCursDataChange(TObject *, TField *) { SchimbaFormatCurs(); }

void TFrmMonede::BaseDSRecordChanged(TObject *)
{
    // In any other state the grid keeps the enabling it had.
    if (!Module || MainSource()->State() != dsEdit)
        return;
    const int64_t cod = Module->MonedeTable->FieldByName("CODMONEDA")->AsLargeInt();
    // Rates can be entered for a currency that already has a positive code, or for one just being
    // inserted, whose code is still 0. Negative codes disable the grid.
    GridCurs->SetEnabled(cod > 0 || (cod == 0 && Module->MonedeTable->NetState() == dsNetInsert));
}

void TFrmMonede::QlvDBButton1Click(TObject *)
{
    if (!Module)
        return;
    Module->Monede1->Append();
}

void TFrmMonede::QlvDBButton2Click(TObject *)
{
    // Delete raises an error on an empty set, hence the test.
    if (Module && !Module->Monede1->IsEmpty())
        Module->Monede1->Delete();
}

// Brings the card to a bank and to its rate of a given day, and answers the bank's symbol. Data is
// compared as text, so it must be written exactly as the Data field shows itself. Module must be
// set.
String TFrmMonede::PozitioneazaCurs(int64_t CodBanca, const String &Data)
{
    String simbol;
    if (TDataSet *b = DSBank->DataSet())
    {
        if (b->Active() && b->Locate("CodBank", Variant(static_cast<long long>(CodBanca))))
            simbol = b->FieldByName("SIMBOL")->AsString();
        // Applies the bank filter before the search, which then walks only the rows of the current
        // bank.
        DSBankRecordChanged(DSBank);
    }
    // A bank left out of the list, or one without a symbol there, is looked up by its code
    // instead.
    if (simbol.isEmpty())
        simbol = GetSimbolBanca(CodBanca);
    TQlvDBDetailTable *m1 = Module->Monede1;
    // A plain walk that stops on the first match; without one the cursor ends past the last row.
    for (m1->First(); !m1->Eof(); m1->Next())
        if (m1->FieldByName("Data")->AsString() == Data)
            break;
    return simbol;
}

// Locks everything that could move or change the rates while an import writes them. Each call with
// false needs one with true on every way out, errors included.
void TFrmMonede::ActivareCursuri(bool Activ)
{
    for (TControl *c : std::initializer_list<TControl *>{GridCurs, QlvDBButton1, QlvDBButton2, btImportBNR,
                                                        btImportCurs, btExportCurs, rDataStart})
        c->SetEnabled(Activ);
}

// Copies the official rates of the card's currency, from the chosen start date on, into Monede1. A
// day already present gets its value replaced without a question, unlike the import from a file.
void TFrmMonede::btImportBNRClick(TObject *)
{
    if (!Module)
        return;
    SincronizareCURSBNR(false, false);
    ActivareCursuri(false);
    try
    {
        TQlvDBDetailTable *m1 = Module->Monede1;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(nullptr));
        // A rate counts for the day after its DATABNR, and the same shift is in the condition.
        // With a start date of 05.03.2024 the first row taken is the one of 04.03.2024, stored
        // under 05.03.2024.
        q.SetSQLText("SELECT DATABNR + 1 AS DATA, CURS FROM QLVADMIN.CURSBNR WHERE UPPER(MONEDA) = UPPER(:simbol) "
                     "AND DATABNR + 1 >= TO_DATE(:data, 'dd.mm.yyyy') ORDER BY DATABNR");
        q.ParamByName("simbol").SetAsString(Module->MonedeTable->FieldByName("SIMBOL")->AsString());
        // This text format must stay the same as the mask given to TO_DATE in the query.
        q.ParamByName("data").SetAsString(FormatDateTime("dd.mm.yyyy", Buffer->FieldByName("DataStart")->AsDateTime()));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
        {
            const TDateTime zi = DoarData(q.FieldByName("DATA")->AsDateTime());
            // The key is the bare day, so the lookup depends on the table being ordered by its
            // date.
            if (m1->FindKey({Variant(zi)}))
                m1->Edit();
            else
            {
                m1->Append();
                m1->FieldByName("Data")->SetAsDateTime(zi);
            }
            m1->FieldByName("Valoare")->SetAsFloat(q.FieldByName("CURS")->AsFloat());
            m1->Post();
        }
    }
    catch (...)
    {
        // The controls are unlocked before the error goes on to the caller; otherwise the card
        // would stay disabled. Days posted before the failure remain in the table.
        ActivareCursuri(true);
        throw;
    }
    ActivareCursuri(true);
    SchimbaFormatCurs();
}

// Orders a memory table by date, which the period ends and SetRange rely on.
void TFrmMonede::CreazaIndexarePe(TDataSet *DataSet)
{
    try
    {
        DataSet->IndexDefs().Add("Data", "Data");
    }
    catch (Exception &)
    {
        // A failure to add, such as a name already in use, is only traced, because the index is
        // selected by name right after it either way.
        qlvdata::TraceIgnoredError("CreazaIndexarePe");
    }
    DataSet->SetIndexName("Data");
}

// Asks for a period and answers true only if it was confirmed. An import proposes the ends the
// caller passes in; an export works them out from the current rates. Cancelling, an unreadable
// date and any other error all give false, and Perioada may then be half filled, so callers use it
// only after true.
bool TFrmMonede::PerioadaImport_Export(TPerioada &Perioada, bool Import)
{
    try
    {
        std::unique_ptr<TSelPerioadaFrm> d(new TSelPerioadaFrm(nullptr));
        d->import = Import;
        if (Import)
        {
            d->startDate = DateToStr(Perioada.Start);
            d->finishDate = DateToStr(Perioada.Sfarsit);
        }
        else
        {
            TMemTable c;
            // The clone has a cursor of its own, so going to its first and last rows does not move
            // the row selected in the grid.
            c.CloneCursor(*Module->Monede1, false, true);
            // The index may already be there with the cloned settings; it is added only when
            // missing.
            if (c.IndexDefs().IndexOf("Data") < 0)
                CreazaIndexarePe(&c);
            c.SetIndexName("Data");
            c.First();
            // In date order the first row is the earliest day and the last one the latest. Without
            // rows the dialog starts with empty dates.
            d->startDate = c.IsEmpty() ? String() : DateToStr(c.FieldByName("Data")->AsDateTime());
            c.Last();
            d->finishDate = c.IsEmpty() ? String() : DateToStr(c.FieldByName("Data")->AsDateTime());
        }
        d->ShowModal();
        if (!d->ok)
            return false;
        // The dialog hands its dates back as text, and one that does not convert ends in the
        // handler below.
        Perioada.Start = StrToDate(d->startDate);
        Perioada.Sfarsit = StrToDate(d->finishDate);
        return true;
    }
    catch (Exception &)
    {
        qlvdata::TraceIgnoredError("PerioadaImport_Export");
        return false;
    }
}

// Ends the name in exactly one ".scv": "CursExp" and "CursExp.SCV" both become "CursExp.scv",
// while "curs.xml" keeps its ending and becomes "curs.xml.scv".
String NumeFisierCurs(const String &Ales)
{
    String n = Ales;
    if (n.endsWith(".scv", Qt::CaseInsensitive))
        n.chop(4);
    return n + ".scv";
}

// Writes the rates as XML, despite the file's extension: a CURSURI root with one CURS element per
// row, its values in attributes. IncarcaFisierCurs reads the same names, so the two change
// together. The set is left at its end, so callers pass a clone; an empty one gives a file with
// just the root.
void SalveazaFisierCurs(TDataSet &Cursuri, const String &FileName)
{
    platform::XmlDocument doc;
    platform::XmlNode root = doc.CreateElement("CURSURI");
    doc.AppendChild(root);
    for (Cursuri.First(); !Cursuri.Eof(); Cursuri.Next())
    {
        platform::XmlNode r = root.AppendElement("CURS");
        r.SetAttribute("CodMoneda1", Cursuri.FieldByName("CodMoneda1")->AsString());
        r.SetAttribute("CodMoneda", Cursuri.FieldByName("CodMoneda")->AsString());
        r.SetAttribute("CodBanca", Cursuri.FieldByName("CodBanca")->AsString());
        // Fixed order and width, independent of the user's date settings, because the reader cuts
        // the parts out by position.
        r.SetAttribute("Data", FormatDateTime("yyyy-mm-dd", Cursuri.FieldByName("Data")->AsDateTime()));
        // with a point, whatever the user's decimal separator
        r.SetAttribute("Valoare", Cursuri.FieldByName("Valoare")->AsBCD().ToText());
    }
    doc.SaveToFile(FileName);
}

// Rebuilds the table from a file written by SalveazaFisierCurs. A missing or non-numeric code or
// date part raises an exception, and the rows read until then stay in the table, so the caller
// should drop it on failure.
void IncarcaFisierCurs(TMemTable &Cursuri, const String &FileName)
{
    platform::XmlDocument doc;
    doc.LoadFromFile(FileName);
    // Any earlier structure is cleared first, or the definitions added below would repeat field
    // names.
    Cursuri.Close();
    Cursuri.FieldDefs().Clear();
    Cursuri.FieldDefs().Add("CodMoneda1", ftInteger);
    Cursuri.FieldDefs().Add("CodMoneda", ftInteger);
    Cursuri.FieldDefs().Add("CodBanca", ftInteger);
    Cursuri.FieldDefs().Add("Data", ftDateTime);
    Cursuri.FieldDefs().Add("Valoare", ftFMTBcd);
    Cursuri.CreateDataSet();
    const platform::XmlNode root = doc.DocumentElement();
    // Well-formed XML with another root is refused here; a CURSURI root without children is
    // accepted and gives an empty table.
    if (root.IsNull() || root.Name() != "CURSURI")
        throw Exception("Fisierul nu contine cursuri");
    for (const platform::XmlNode &r : root.Children())
    {
        // Skips the text between elements, comments and elements of other names.
        if (r.NodeKind() != platform::XmlNode::Kind::Element || r.Name() != "CURS")
            continue;
        const String zi = r.Attribute("Data");
        Cursuri.Append();
        Cursuri.FieldByName("CodMoneda1")->SetAsInteger(StrToInt(r.Attribute("CodMoneda1")));
        Cursuri.FieldByName("CodMoneda")->SetAsInteger(StrToInt(r.Attribute("CodMoneda")));
        Cursuri.FieldByName("CodBanca")->SetAsInteger(StrToInt(r.Attribute("CodBanca")));
        // Positions 1, 6 and 9 step over the dashes: "2024-03-05" gives 2024, 3 and 5.
        Cursuri.FieldByName("Data")->SetAsDateTime(
            EncodeDate(StrToInt(Copy(zi, 1, 4)), StrToInt(Copy(zi, 6, 2)), StrToInt(Copy(zi, 9, 2))));
        // Reads back the text made by ToText, with a point as separator, without passing through a
        // floating value that could alter the decimals.
        Cursuri.FieldByName("Valoare")->SetAsBCD(TBcd::FromText(r.Attribute("Valoare")));
        Cursuri.Post();
    }
}

// Cancelling the period or the file dialog ends the export before any file is touched.
void TFrmMonede::btExportCursClick(TObject *)
{
    if (!Module)
        return;
    TPerioada p;
    if (!PerioadaImport_Export(p, false))
        return;
    SaveDialog1->SetInitialDir(ProgramFolder());
    SaveDialog1->SetFilter(FiltruScv);
    SaveDialog1->SetFileName("CursExp");
    if (!SaveDialog1->Execute())
        return;
    try
    {
        TMemTable c;
        // Writing walks to the last row; on a clone the grid keeps its place.
        c.CloneCursor(*Module->Monede1, false, true);
        SalveazaFisierCurs(c, NumeFisierCurs(SaveDialog1->FileName()));
    }
    catch (Exception &)
    {
        qlvdata::TraceIgnoredError("btExportCursClick");
        Eroare("Eroare la export");
        // Leaves here so that the success message appears only after a completed save.
        return;
    }
    qlvdata::ShowMessage("Date exportate cu succes", String(), qlvdata::TMsgDlgKind::Information);
}

// Moves the rates of the period from the file into Monede1: a new day is added, an existing one is
// replaced only after a question. Just Data and Valoare are taken; the currency and bank codes in
// the file are not looked at, so the rows go in under the currency and bank currently open.
void TFrmMonede::ExtrageCursuriDin(TMemTable &Fisier, const TPerioada &Perioada)
{
    TQlvDBDetailTable *m1 = Module->Monede1;
    // SetRange works on the current index, so Fisier must already be ordered by Data. Both ends
    // are included: for 01.03 to 31.03 a rate of 31.03 is taken and one of 01.04 is not.
    Fisier.SetRange({Variant(DoarData(Perioada.Start))}, {Variant(DoarData(Perioada.Sfarsit))});
    for (Fisier.First(); !Fisier.Eof(); Fisier.Next())
    {
        const TDateTime zi = DoarData(Fisier.FieldByName("Data")->AsDateTime());
        if (!m1->Locate("Data", Variant(zi)))
        {
            m1->Append();
            m1->FieldByName("Data")->SetAsDateTime(zi);
            m1->FieldByName("Valoare")->SetAsBCD(Fisier.FieldByName("Valoare")->AsBCD());
            m1->Post();
            continue;
        }
        const String intrebare = "In data de " + m1->FieldByName("Data")->AsString() + " ai stabilit un curs de " +
                                 m1->FieldByName("Valoare")->AsString() + ". # Suprascriem cu cursul " +
                                 Fisier.FieldByName("Valoare")->AsString() + " din fisierul de import ?";
        const uint16_t r = MultiLangMsgDlg(intrebare, "Suprascriere ?", mtConfirmation, taLeftJustify,
                                           TMsgDlgButtons{mbYes, mbNo, mbCancel}, mbYes, 0);
        // Cancel stops the whole import but keeps the days already written; No skips just this day
        // and goes on.
        if (r == qmrCancel)
            return;
        if (r == qmrYes)
        {
            m1->Edit();
            m1->FieldByName("Data")->SetAsDateTime(zi);
            m1->FieldByName("Valoare")->SetAsBCD(Fisier.FieldByName("Valoare")->AsBCD());
            m1->Post();
        }
    }
}

// Loads the file into a temporary table, proposes its own first and last days as the period, and
// lets ExtrageCursuriDin do the writing. The rates are not touched until the period is confirmed.
void TFrmMonede::btImportCursClick(TObject *)
{
    if (!Module)
        return;
    OpenDialog1->SetInitialDir(ProgramFolder());
    OpenDialog1->SetFilter(FiltruScv);
    OpenDialog1->SetFileName("CursExp");
    if (!OpenDialog1->Execute())
        return;
    const String nume = OpenDialog1->FileName();
    if (!FileExists(nume))
    {
        Eroare("Fisier de import inexistent ...");
        return;
    }
    try
    {
        TMemTable fisier;
        IncarcaFisierCurs(fisier, nume);
        // Has to come before First and Last, which otherwise follow the order of the file, and
        // before the range set in ExtrageCursuriDin.
        CreazaIndexarePe(&fisier);
        TPerioada p;
        fisier.First();
        p.Start = fisier.FieldByName("Data")->AsDateTime();
        fisier.Last();
        p.Sfarsit = fisier.FieldByName("Data")->AsDateTime();
        if (!PerioadaImport_Export(p, true))
            return;
        ExtrageCursuriDin(fisier, p);
    }
    catch (EAbort &)
    {
        // An abort is a silent stop and is passed on; caught by the general handler below, it
        // would be shown as an import error.
        throw;
    }
    catch (Exception &)
    {
        qlvdata::TraceIgnoredError("btImportCursClick");
        Eroare("A aparut o eroare la import");
    }
    // Also reached after a failed import, since some days may have been added by then and the
    // export button has to follow.
    SchimbaFormatCurs();
}
