// The e-mail window of a car-service order's goods lines: the lines with their mail links, a partner and location
// chosen per line, the rest of the list filled from the current row, one message per location.
#include "sales/orders/MailuriDoc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NPartDB.h"
#include "printing/eMailFrm.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"

#include <algorithm>

// Lets the user give order lines a recipient and then builds messages out of them. The constructor
// makes the controls and finally calls QlvDBEditFormCreate, which opens the rows. The grid buttons
// write partner, location and address into the current row of MailuriDoc, and bSendClick gathers
// the locations still to be mailed, passing them through CompuneMail to TrimiteMail. Most methods
// work on the current row of MailuriDoc, so its position matters between calls. The locations list
// depends on the partner last given to SetPartenerCurent_Locatii, which has to be set before
// Locatii() reopens the view.
TMailuriDocFrm *MailuriDocFrm = nullptr;

namespace
{
// Gives 0 for a missing dataset, a missing field and a null value alike, so the callers can treat
// 0 as "no code chosen" without separate checks.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// A field that is not in the dataset reads as an empty string. PuneLocatie relies on this when it
// copies from a view row.
String Camp(TDataSet *d, const char *Nume)
{
    TField *f = d ? d->FindField(Nume) : nullptr;
    return f ? f->AsString() : String();
}

// Leaves a row that is already being edited or inserted as it is, so a change the user has begun
// in the grid is continued and not restarted.
void Edit(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// the grid's redrawing suspended while a walk over the rows runs, resumed also on failure
struct FaraDesenare
{
    explicit FaraDesenare(TDataSet *d) : D(d) { D->DisableControls(); }
    ~FaraDesenare() { D->EnableControls(); }
    TDataSet *D;
};

TQlvDBColumn *Coloana(TQlvDBGrid *g, const char *Camp, const String &Titlu, bool ReadOnly, int Latime)
{
    // The cast is unchecked: it holds as long as AdaugaColoana creates a TQlvDBColumn for this
    // kind of grid.
    auto *c = static_cast<TQlvDBColumn *>(AdaugaColoana(g, Camp, Titlu, Latime));
    c->SetReadOnly(ReadOnly);
    return c;
}
} // namespace

TMailuriDocFrm::TMailuriDocFrm(int64_t aCodDoc, int32_t aTipDoc)
    : TQlvDBEditForm(Application), FCodDoc(aCodDoc), FTipDoc(aTipDoc)
{
    SetName("MailuriDocFrm");
    SetCaption("Info mailuri");
    SetPosition(poMainFormCenter);
    SetClientWidth(860);
    SetClientHeight(420);
    // The controls come before the data, because QlvDBEditFormCreate at the end of the constructor
    // already uses the data source and the grid.
    PExit = new TQlvPaintedPanel(this);
    PExit->SetName("PExit");
    PExit->SetParent(this);
    PExit->SetAlign(alBottom);
    PExit->SetHeight(40);
    PanelGrid = new TQlvPaintedPanel(this);
    PanelGrid->SetName("PanelGrid");
    PanelGrid->SetParent(this);
    PanelGrid->SetAlign(alClient);
    bSend = new TQlvNiceButton(this);
    bSend->SetName("bSend");
    bSend->SetParent(PExit);
    bSend->SetCaption("Trimite &mailuri");
    bSend->SetBounds(8, 6, 140, 28);
    bSend->OnClick = [this](TObject *s) { bSendClick(s); };
    BClose = new TQlvNiceButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(PExit);
    BClose->SetCaption("I&esire");
    BClose->SetBounds(760, 6, 90, 28);
    BClose->SetModalResult(1);
    DSMailuriDoc = new TDataSource(this);
    DSMailuriDoc->SetName("DSMailuriDoc");
    gMailuri = new TQlvDBGrid(this);
    gMailuri->SetName("gMailuri");
    gMailuri->SetParent(PanelGrid);
    gMailuri->SetAlign(alClient);
    gMailuri->SetDataSource(DSMailuriDoc);
    gMailuri->SetAllowedOps({});
    // The order of these calls is the order of the columns. Counted from 0, the partner is column
    // 4 and the location column 5, which is where the names of the two title button handlers come
    // from.
    Coloana(gMailuri, "Denumire", "Articol", true, 200);
    Coloana(gMailuri, "CantAcceptat", "Cant", true, 50);
    Coloana(gMailuri, "termen", "Termen", true, 80);
    Coloana(gMailuri, "den_um1", "UM", true, 40);
    TQlvDBColumn *part = Coloana(gMailuri, "Den_part", "Partener mail", false, 150);
    part->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    part->OnTitleButtonClick = [this](TObject *s) { gMailuriColumns4TitleButtonClick(s); };
    TQlvDBColumn *sediu = Coloana(gMailuri, "Obs", "Sediu partener", false, 110);
    sediu->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    sediu->OnTitleButtonClick = [this](TObject *s) { gMailuriColumns5TitleButtonClick(s); };
    Coloana(gMailuri, "Adresa", "Adresa", false, 150);
    Coloana(gMailuri, "Mail", "Status mail", true, 80);
    gMailuri->OnEditButtonClick = [this](TObject *s) { gMailuriEditButtonClick(s); };
    DCPart = new TQlvDBDataConnection(this);
    DCPart->SetName("DCPart");
    DCLocatii = new TQlvDBDataConnection(this);
    DCLocatii->SetName("DCLocatii");
    // the searches open at the grid's in-place editor, on the row's code
    auto cauta = [this](TQlvDBDataConnection *dc, int64_t Initial) -> TDataSet *
    {
        // Without view properties there is nothing to search in, and the caller sees the same
        // nullptr as for a cancelled search.
        TQlvDBDataViewProps *p = dc->Props();
        if (!p)
            return nullptr;
        QChar k(13);
        // Both branches are cast to TComponent so that the conditional has one type. The grid
        // itself serves as anchor when no in-place editor exists.
        TComponent *ancora = gMailuri->InplaceEditor() ? static_cast<TComponent *>(gMailuri->InplaceEditor())
                                                       : static_cast<TComponent *>(gMailuri);
        return p->ShowSearch(k, ancora, -1, Initial, -1) == mrOk ? p->View() : nullptr;
    };
    // The connection is made inside the call, so the partner module is not asked for until the
    // first search. Being a std::function, the search can be replaced without touching the button
    // handlers.
    AlegePartener = [this, cauta](int64_t Initial)
    {
        DCPartConnect();
        return cauta(DCPart, Initial);
    };
    AlegeLocatie = [this, cauta](int64_t Initial)
    {
        DCLocatiiConnect();
        return cauta(DCLocatii, Initial);
    };
    ArataListaSedii = [this](TQlvListDlg &l) { return l.Execute(bSend); };
    ArataMail = [](TFrmMail *m) { m->ShowModal(); };
    OnResize = [this](TObject *s) { QlvDBEditFormResize(s); };
    // Called directly as the last step, when the controls and the search functions it may need are
    // all in place.
    QlvDBEditFormCreate(this);
}

TMailuriDocFrm::~TMailuriDocFrm()
{
    // Runs before the base destructor frees the controls, so the grid is detached from the rows
    // while both still exist.
    QlvDBEditFormDestroy(this);
    // The global is cleared just when it points to this window; if another instance has taken its
    // place, that pointer stays.
    if (MailuriDocFrm == this)
        MailuriDocFrm = nullptr;
}

void TMailuriDocFrm::DoShow()
{
    // The saved grid layout is loaded on the first showing alone, so later showings keep the
    // widths of the session. The resize at the end comes after it, because it scales whatever
    // widths the layout has set.
    if (!FArataPrimaData)
    {
        FArataPrimaData = true;
        QlvDBEditFormShow(this);
    }
    TQlvDBEditForm::DoShow();
    QlvDBEditFormResize(this);
}

void TMailuriDocFrm::InitMailuriDoc()
{
    // Created without an owner, so the window has to delete it itself, which QlvDBEditFormDestroy
    // does.
    MailuriDoc = new TQlvDBSQLTable(nullptr);
    MailuriDoc->SetName("MailuriDoc");
    MailuriDoc->SetConnection(Qlv32_MainSQLConnection);
    // the partner, location and address typed stay in the window's copy of the rows
    MailuriDoc->SetCachedUpdates(true);
    // For other document types the table stays closed and without SQL. The grid is then read-only,
    // GetSetPart returns an empty list and bSendClick skips its rereading.
    if (FTipDoc != 92)
        return;
    auto sqlCmd = [this]
    {
        // The left joins keep lines that have no mail link yet; their partner, location and
        // address come back empty. A line with several links in MAILURIDOCS appears once per link.
        // Articles whose TIPARTICOL is null count as '0' and are kept. FCodDoc is an integer, so
        // it can be joined into the text without quoting.
        return String("SELECT C1.CODCOMANDA1, C.PREFIXDOC AS TIP, C.NRDOC, C.DATADOC, C1.TERMEN, U.DEN_UM1, "
                      "MD.CODAGENDA, O.DENUMIRE, A.EMAIL AS ADRESA, O.CODEXTERN, C1.CANTACCEPTAT, P.CODPART, "
                      "P.DEN_PART, A.OBS, MD.CODMAILDOC, CAST(CASE WHEN COALESCE(MD.CODMAILDOC, 0) > 0 THEN 'Trimis' "
                      "ELSE '-' END AS VARCHAR(10)) AS MAIL FROM <OWNER>.COMANDA C JOIN <OWNER>.COMANDA1 C1 ON "
                      "C1.CODCOMANDA = C.CODCOMANDA JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT JOIN "
                      "<OWNER>.NART N ON N.CODARTICOL = O.CODARTICOL JOIN <OWNER>.NUM1 U ON U.CODUM1 = C1.UMSEC "
                      "LEFT JOIN <OWNER>.MAILURIDOCS MD ON MD.CODDOC1 = C1.CODCOMANDA1 AND MD.CODDOC = "
                      "C.CODCOMANDA AND MD.TIPDOC = C.TIPDOC LEFT JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = "
                      "MD.CODAGENDA LEFT JOIN <OWNER>.NPART P ON P.CODPART = A.CODPART WHERE C.CODCOMANDA = ") +
               IntToStr(FCodDoc) + " AND COALESCE(N.TIPARTICOL, '0') = '0' ORDER BY C1.INDEXLOCAL, MD.CODMAILDOC";
    };
    MailuriDoc->SetSQLText(sqlCmd());
    MailuriDoc->Open();
    if (TField *t = MailuriDoc->FindField("Termen"))
        t->SetEditMask("99/99/9999");
}

void TMailuriDocFrm::QlvDBEditFormCreate(TObject *)
{
    InitMailuriDoc();
    DSMailuriDoc->SetDataSet(MailuriDoc);
    // With no rows there is nothing to assign a partner to, so typing is blocked.
    gMailuri->SetReadOnly(!MailuriDoc->Active() || MailuriDoc->IsEmpty());
    MailuriDocs = new TMemTable(this);
    MailuriDocs->SetName("MailuriDocs");
    // One record per mailed line, naming the line, its order, the document type and the location.
    // CompuneMail fills the table and the e-mail form receives it as a pointer.
    for (const char *f : {"CodDoc1", "CodDoc", "TipDoc", "CodAgenda"})
        MailuriDocs->FieldDefs().Add(f, ftInteger, 0);
    MailuriDocs->CreateDataSet();
    MailuriDocs->Open();
}

void TMailuriDocFrm::QlvDBEditFormShow(TObject *)
{
    gMailuri->InitConfig(Name(), IntToStr(FTipDoc), "?");
}

void TMailuriDocFrm::QlvDBEditFormResize(TObject *)
{
    if (!gMailuri || gMailuri->Columns()->Count() == 0)
        return;
    // the columns keep their proportions across the grid's width
    int total = 0;
    for (int i = 0; i < gMailuri->Columns()->Count(); ++i)
        total += gMailuri->Column(i)->Width();
    // 44 pixels of the client width are left out of the sharing.
    const int latime = gMailuri->ClientWidth() - 44;
    if (total <= 0 || latime <= 0)
        return;
    // The total is taken before the first width changes, and the product is formed before the
    // division so that integer rounding does not turn shares into 0. With the initial widths, 860
    // together, and a client width of 474, 430 pixels are shared: "Denumire" goes from 200 to 100
    // and "den_um1" from 40 to 20, which is also the lower limit.
    for (int i = 0; i < gMailuri->Columns()->Count(); ++i)
        gMailuri->Column(i)->SetWidth(std::max(20, gMailuri->Column(i)->Width() * latime / total));
}

void TMailuriDocFrm::QlvDBEditFormDestroy(TObject *)
{
    // The data source lets go of the table before it is deleted, otherwise the grid would keep a
    // pointer to freed memory.
    if (DSMailuriDoc)
        DSMailuriDoc->SetDataSet(nullptr);
    delete MailuriDoc;
    // Set to null so that a second call deletes nothing.
    MailuriDoc = nullptr;
}

void TMailuriDocFrm::DCPartConnect()
{
    // A dataset already present means an earlier call did the work; the view keeps its state
    // between searches.
    if (DCPart->DataSet())
        return;
    TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
    DCPart->SetDataSet(DBPart->ViewMicMailuri->GetView(0));
}

void TMailuriDocFrm::DCLocatiiConnect()
{
    if (DCLocatii->DataSet())
        return;
    TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
    DCLocatii->SetDataSet(DBPart->ViewMicLocatiiPart->GetView(0));
}

TDataSet *TMailuriDocFrm::Locatii()
{
    DCLocatiiConnect();
    TDataSet *v = DCLocatii->DataSet();
    // An open view still holds the rows of the previous partner, so it is closed and reopened to
    // read those of the partner set just before the call.
    v->Close();
    v->Open();
    return v;
}

// Joins order number, date, own firm and partner with underscores: order 125 gives
// "125_dd.mm.yyyy_Firm_Partner" with the real values filled in. The partner is that of the current
// row of MailuriDoc, so the caller must stand on a line of the message.
String TMailuriDocFrm::GetCustomSubject()
{
    if (FTipDoc != 92)
        return String();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT CAST(NRDOC AS VARCHAR(20)) || '_' || TO_CHAR(DATADOC, 'dd.mm.yyyy') FROM <OWNER>.COMANDA "
                 "WHERE CODCOMANDA = :cod");
    q.ParamByName("cod").SetAsLargeInt(FCodDoc);
    q.Open();
    String s = q.Fields(0)->AsString();
    // No step was made after opening, so Eof here means that the order was not found; the subject
    // then stays without firm and partner.
    if (!q.Eof())
        s += "_" + SysNumeFirma() + "_" + Camp(MailuriDoc, "Den_Part");
    return s;
}

// Expects the location code in the first column of the given row. Code, name and address are
// written together, so that the row does not show one location with the address of another.
void TMailuriDocFrm::PuneLocatie(TDataSet *l)
{
    Edit(MailuriDoc);
    MailuriDoc->FieldByName("CodAgenda")->SetAsLargeInt(l->Fields(0)->AsLargeInt());
    MailuriDoc->FieldByName("Obs")->SetAsString(Camp(l, "Obs"));
    MailuriDoc->FieldByName("Adresa")->SetAsString(Camp(l, "eMail"));
    MailuriDoc->Post();
}

// After a change of partner the row may still hold a location of the former one. The location is
// looked up in the reopened list and, if it is not there, code, name and address are cleared.
void TMailuriDocFrm::TestInitCodLocatie()
{
    const int64_t sediu = Cod(MailuriDoc, "CodAgenda");
    if (sediu == 0)
        return;
    TDataSet *l = DCLocatii->DataSet();
    bool gasit = false;
    // Next() still runs after a match, so the list ends up past the row found. The result is
    // carried by the flag, not by the position.
    for (l->First(); !l->Eof() && !gasit; l->Next())
        gasit = l->Fields(0)->AsLargeInt() == sediu;
    if (gasit)
        return;
    Edit(MailuriDoc);
    MailuriDoc->FieldByName("CodAgenda")->SetAsLargeInt(0);
    MailuriDoc->FieldByName("Obs")->SetAsString(String());
    MailuriDoc->FieldByName("Adresa")->SetAsString(String());
    MailuriDoc->Post();
}

// Takes the new partner from the first column of the given row and settles the location of the
// current line. Locatii() must run before TestInitCodLocatie, which searches the list it has
// loaded.
void TMailuriDocFrm::DoAfterPartSelectat(TDataSet *DataSet)
{
    SetPartenerCurent_Locatii(DataSet->Fields(0)->AsLargeInt());
    TDataSet *l = Locatii();
    TestInitCodLocatie();
    // Either the partner has no locations to offer or the row kept a valid one; the user is not
    // asked in both cases.
    if (l->IsEmpty() || Cod(MailuriDoc, "CodAgenda") != 0)
        return;
    // A single location is taken without a question.
    if (l->RecordCount() == 1)
    {
        l->First();
        PuneLocatie(l);
        return;
    }
    SetPartenerCurent_Locatii(Cod(MailuriDoc, "CodPart"));
    Locatii();
    // With several locations the user chooses. Cancelling leaves the row with its partner and
    // without a location, so GetSetPart passes over it.
    if (TDataSet *ales = AlegeLocatie(Cod(MailuriDoc, "CodAgenda")))
        PuneLocatie(ales);
}

void TMailuriDocFrm::gMailuriEditButtonClick(TObject *)
{
    TField *f = gMailuri->SelectedField();
    if (!f || MailuriDoc->IsEmpty())
        return;
    // Field names are compared in upper case, since the columns spell them "Den_part" and "Obs".
    const String c = f->FieldName().toUpper();
    if (c == "DEN_PART")
    {
        TDataSet *p = AlegePartener(Cod(MailuriDoc, "CodPart"));
        if (!p)
            return;
        // The partner is posted first, because DoAfterPartSelectat reads CodPart and CodAgenda
        // back from the row.
        Edit(MailuriDoc);
        MailuriDoc->FieldByName("CodPart")->SetAsLargeInt(p->Fields(0)->AsLargeInt());
        MailuriDoc->FieldByName("Den_Part")->SetAsString(Camp(p, "Den_Part"));
        MailuriDoc->Post();
        DoAfterPartSelectat(p);
    }
    else if (c == "OBS")
    {
        SetPartenerCurent_Locatii(Cod(MailuriDoc, "CodPart"));
        Locatii();
        if (TDataSet *l = AlegeLocatie(Cod(MailuriDoc, "CodAgenda")))
            PuneLocatie(l);
    }
}

void TMailuriDocFrm::gMailuriColumns4TitleButtonClick(TObject *)
{
    if (MailuriDoc->IsEmpty() || MultiLangMsgDlg("Completez restul inregistrarilor cu valoarea curenta ?``", String(),
                                                 mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != qmrYes)
        return;
    // The values are copied before the walk starts, as the first Next() leaves the row they come
    // from.
    const int64_t part = Cod(MailuriDoc, "CodPart");
    const String den = Camp(MailuriDoc, "Den_Part");
    DCPartConnect();
    TDataSet *v = DCPart->DataSet();
    // An earlier search may have left a filter on the view, and Locate would then miss partners
    // hidden by it.
    v->SetFiltered(false);
    v->Close();
    v->Open();
    FaraDesenare fd(MailuriDoc);
    for (MailuriDoc->Next(); !MailuriDoc->Eof(); MailuriDoc->Next())
    {
        // Rows that already have a partner are left alone, so the filling does not overwrite a
        // choice.
        if (Cod(MailuriDoc, "CodPart") != 0)
            continue;
        Edit(MailuriDoc);
        MailuriDoc->FieldByName("CodPart")->SetAsLargeInt(part);
        MailuriDoc->FieldByName("Den_Part")->SetAsString(den);
        MailuriDoc->Post();
        // Locate also moves the view to the partner, whose code DoAfterPartSelectat takes from the
        // current row. An empty partner has no locations to look for.
        if (part != 0 && v->Locate(v->Fields(0)->FieldName(), Variant(part), {}))
            DoAfterPartSelectat(v);
    }
}

void TMailuriDocFrm::gMailuriColumns5TitleButtonClick(TObject *)
{
    if (MailuriDoc->IsEmpty() || MultiLangMsgDlg("Completez restul inregistrarilor cu valoarea curenta ?``", String(),
                                                 mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != qmrYes)
        return;
    const int64_t part = Cod(MailuriDoc, "CodPart"), sediu = Cod(MailuriDoc, "CodAgenda");
    const String obs = Camp(MailuriDoc, "Obs"), adresa = Camp(MailuriDoc, "Adresa");
    FaraDesenare fd(MailuriDoc);
    for (MailuriDoc->Next(); !MailuriDoc->Eof(); MailuriDoc->Next())
    {
        // A location belongs to one partner, so it is copied just to rows with the same partner
        // and no location yet. If the current row has partner 7 and location 31, a later row 7/0
        // receives 31, while 9/0 and 7/32 stay as they are.
        if (Cod(MailuriDoc, "CodAgenda") != 0 || Cod(MailuriDoc, "CodPart") != part)
            continue;
        Edit(MailuriDoc);
        MailuriDoc->FieldByName("CodAgenda")->SetAsLargeInt(sediu);
        MailuriDoc->FieldByName("Obs")->SetAsString(obs);
        MailuriDoc->FieldByName("Adresa")->SetAsString(adresa);
        MailuriDoc->Post();
    }
}

std::vector<int64_t> TMailuriDocFrm::GetSetPart()
{
    std::vector<int64_t> r;
    if (!MailuriDoc->Active())
        return r;
    FaraDesenare fd(MailuriDoc);
    for (MailuriDoc->First(); !MailuriDoc->Eof(); MailuriDoc->Next())
    {
        const int64_t sediu = Cod(MailuriDoc, "CodAgenda");
        // A linear search keeps the row order, which a set would lose. Rows given as location/mail
        // 5/0, 8/12, 5/0, 3/0 give 5 and 3: the second is already mailed and the third repeats the
        // first.
        if (Cod(MailuriDoc, "CodMailDoc") == 0 && sediu > 0 && std::find(r.begin(), r.end(), sediu) == r.end())
            r.push_back(sediu);
    }
    return r;
}

// Returns the chosen location code, -100 for all of them, or -1 when the list was closed without a
// choice.
int64_t TMailuriDocFrm::SelecteazaSediu(const std::vector<int64_t> &Sedii)
{
    TQlvListDlg dlg(nullptr);
    // Unsorted, so the entry for all stays first and the locations follow in row order.
    dlg.SetSorted(false);
    dlg.UseColors = true;
    dlg.SetCaption("Parteneri/Sedii");
    auto adauga = [&dlg](const String &Text, int64_t Cod)
    {
        auto *item = new TQlvDBListDlgItem;
        item->Display = Text;
        item->Cod = Cod;
        item->FntStyle = {fsBold};
        item->FntColor = clBlack;
        // The count is read before the item is added, so the first row gets idxCl1, the second
        // idxCl2, and so on in turn.
        item->BkColor = TColor(MColors[dlg.Count() % 2 == 0 ? idxCl1 : idxCl2].Value);
        dlg.Add(item);
    };
    adauga(TextModul("Ml", "mlToate", "Toate"), -100);
    // Locate moves the current row of the grid to the first line of the location, from which the
    // text of the entry is read.
    for (int64_t s : Sedii)
        if (MailuriDoc->Locate("CodAgenda", Variant(s), {}))
            adauga(Camp(MailuriDoc, "Den_part") + " - " + Camp(MailuriDoc, "Obs"), s);
    dlg.SetVisibleItems(dlg.Count() <= 5 ? dlg.Count() + 1 : 5);
    const int ales = ArataListaSedii(dlg);
    if (ales < 0 || ales >= dlg.Count())
        return -1;
    return static_cast<TQlvDBListDlgItem *>(dlg.GetItem(ales))->Cod;
}

void TMailuriDocFrm::CompuneMail(int64_t Sediu)
{
    // Records of the previous message are removed first; when several locations are mailed in a
    // row, they would otherwise be linked to the next mail as well.
    for (MailuriDocs->Last(); !MailuriDocs->IsEmpty(); MailuriDocs->Last())
        MailuriDocs->Delete();
    String corp, adresa, subiect;
    {
        // The inner block ends before the mail form opens, so the grid draws normally again behind
        // it.
        FaraDesenare fd(MailuriDoc);
        for (MailuriDoc->First(); !MailuriDoc->Eof(); MailuriDoc->Next())
        {
            if (Cod(MailuriDoc, "CodAgenda") != Sediu)
                continue;
            corp += "Articol: " + Camp(MailuriDoc, "Denumire") + " Cantitate: " + Camp(MailuriDoc, "CantAcceptat") +
                    " Cod extern: " + Camp(MailuriDoc, "CodExtern") + QChar(13);
            // Address and subject are overwritten at each matching row, so the message carries
            // those of the last one.
            adresa = Camp(MailuriDoc, "Adresa");
            subiect = GetCustomSubject();
            MailuriDocs->Append();
            MailuriDocs->FieldByName("CodDoc")->SetAsLargeInt(FCodDoc);
            MailuriDocs->FieldByName("TipDoc")->SetAsInteger(FTipDoc);
            MailuriDocs->FieldByName("CodDoc1")->SetAsLargeInt(Cod(MailuriDoc, "CodComanda1"));
            MailuriDocs->FieldByName("CodAgenda")->SetAsLargeInt(Sediu);
            MailuriDocs->Post();
        }
    }
    TrimiteMail(adresa, corp, subiect);
}

void TMailuriDocFrm::TrimiteMail(const String &Adresa, const String &Corp, const String &Subiect)
{
    std::unique_ptr<TFrmMail> m(TFrmMail::MyCreate(nullptr, Qlv32_MainSQLConnection));
    m->FromLista = false;
    m->BagaDest(Adresa, 0);
    m->MailTxt = Corp;
    // The form borrows the table, which belongs to this window. The pointer is taken back before
    // the form is destroyed.
    m->MailuriDocs = MailuriDocs;
    m->Subject = Subiect;
    ArataMail(m.get());
    m->MailuriDocs = nullptr;
}

void TMailuriDocFrm::bSendClick(TObject *)
{
    // The destructor rereads the rows on each way out, including a cancelled list and an
    // exception, so that links made by a sent mail show in the status column. The SQL check covers
    // document types for which no query was set.
    struct Recitire
    {
        TQlvDBSQLTable *q;
        ~Recitire()
        {
            if (!q->SQLText().isEmpty())
            {
                q->Close();
                q->Open();
            }
        }
    } recitire{MailuriDoc};
    // The list is complete before the first message opens, so the loop below does not depend on
    // where CompuneMail leaves the current row.
    const std::vector<int64_t> sedii = GetSetPart();
    if (sedii.empty())
        return;
    if (sedii.size() == 1)
    {
        CompuneMail(sedii.front());
        return;
    }
    const int64_t ales = SelecteazaSediu(sedii);
    if (ales == -1)
        return;
    if (ales == -100)
    {
        for (int64_t s : sedii)
            CompuneMail(s);
        return;
    }
    CompuneMail(ales);
}
