// The coupling window of firms on a common chart of accounts.
#include "accounting/charts/PlanContComun.h"

#include "accounting/charts/AddContComun.h"
#include "accounting/charts/SelContEkiv.h"
#include "session/ConstGlobals.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Couples the monthly balances of several firms to one common chart of accounts, in a window with
// a tab for each added firm above and the common chart below. A server procedure prepares three
// temporary tables, which are opened with cached updates; balance files are merged into the firm
// accounts, and the link to the common chart is kept in CodContComun. The firm views and the
// short-lived search cursors are clones over these tables, so an edit through one is seen by the
// others while the positions stay independent. Saving applies the cached edits, runs a second
// procedure, then reloads the tables and rebuilds the views. The global pointer below must be set
// before a firm object is built, because its view is cloned through it.
TEPlanContComun *EPlanContComun = nullptr;

namespace
{
// The cast to long long settles on one Variant constructor, whichever built-in type int64_t stands
// for on the platform.
Variant V(int64_t x)
{
    return Variant(static_cast<long long>(x));
}

// Null reads as 0, so a link or parent that was never filled in passes the same "== 0" tests as
// one that was reset to 0.
int64_t I(TDataSet *d, const char *c)
{
    TField *f = d->FieldByName(c);
    return f->IsNull() ? 0 : f->AsLargeInt();
}

void Avertisment(const char *Nume, const String &Text)
{
    MultiLangMsgDlg(TextModul("Ml", Nume, Text), TextModul("Ml", "mlAtentie", "Atentie"), mtWarning, taCenter, {mbOK},
                    mbOK, 0);
}

TQlvGlassButton *Buton(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption, int L, int T,
                       int W)
{
    auto *b = new TQlvGlassButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 26);
    return b;
}

// With Buton set, the cell gets an ellipsis button, and its click reaches the grid's
// OnEditButtonClick handler.
void Coloana(TQlvDBGrid *g, const String &Camp, const String &Titlu, int Latime, bool Buton = false)
{
    TColumn *c = AdaugaColoana(g, Camp, Titlu, Latime);
    if (Buton)
        c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
}

// Cached updates keep edits in memory until SaveDataOnServer applies them; the change counts used
// to detect unsaved work depend on this too.
TQlvDBSQLTable *Tabela(TComponent *Owner, const String &Sql)
{
    auto *t = new TQlvDBSQLTable(Owner);
    t->SetConnection(Qlv32_MainSQLConnection);
    t->SetSQLText(Sql);
    t->SetCachedUpdates(true);
    return t;
}
} // namespace

// Builds the view at once, so EPlanContComun and its open NContFirmeCupl table must already exist.
// The tab is attached later, by AddFirma.
TFirmaCuplata::TFirmaCuplata(const String &aIDFirma, int64_t aCodFirma) : FIDFirma(aIDFirma), FCodFirma(aCodFirma)
{
    CreeazaVedere();
}

// Frees the view but not the tab: StergeFirmaCurenta deletes the tab itself, otherwise it goes
// with the form that owns it.
TFirmaCuplata::~TFirmaCuplata()
{
    delete FNCont;
}

// Replaces the firm's view with a fresh clone of NContFirmeCupl, ordered by Simbol and limited to
// the firm's rows. It has to run again whenever FCodFirma changes or the source table is reopened,
// since the code is written into the filter text. A caller that has already deleted the view must
// set FNCont to null first, as BsaveClick does, or it would be freed twice.
void TFirmaCuplata::CreeazaVedere()
{
    delete FNCont;
    FNCont = new TMemTable(nullptr);
    FNCont->CloneCursor(*EPlanContComun->NContFirmeCupl, true);
    FNCont->SetCachedUpdates(true);
    FNCont->IndexDefs().Add("Simbol", "Simbol");
    FNCont->SetIndexName("Simbol");
    // For code 12 this gives "CodFirmaCupl = 12". RupeLegaturiCont and AddToPlanComun read this
    // text back to limit their own cursors to the same firm, so it must stay valid when " AND ..."
    // is appended.
    FNCont->SetFilter("CodFirmaCupl = " + IntToStr(FCodFirma));
    FNCont->SetFiltered(true);
    FNCont->First();
}

// Builds the controls and handlers first and opens the data last, so the grids have their columns
// before the common chart is attached.
TEPlanContComun::TEPlanContComun(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    // Set before anything else because TFirmaCuplata reaches the shared tables through this
    // pointer.
    EPlanContComun = this;
    SetName("EPlanContComun");
    CreateTitleBar();
    SetCaption("Cuplare balante firme pe un plan de conturi comun");
    SetClientSize(900, 620);
    SetPosition(poMainFormCenter);

    pSus = new TPanel(this);
    pSus->SetParent(this);
    pSus->SetAlign(alTop);
    pSus->SetHeight(300);
    pSus->SetCaption(String());
    PC = new TQlvTabCtrl32(this);
    PC->SetName("PC");
    PC->SetParent(pSus);
    PC->SetBounds(4, 4, 800, 292);
    PC->OnChange = [this](TObject *s) { PCChange(s); };
    PC->OnChanging = [this](TObject *s, bool &a) { PCChanging(s, a); };
    bAddArt = Buton(this, pSus, "bAddArt", "+", 810, 4, 30);
    BDelArt = Buton(this, pSus, "BDelArt", "-", 846, 4, 30);
    Bsave = Buton(this, pSus, "Bsave", "Salvez", 810, 40, 84);
    BRenunt = Buton(this, pSus, "BRenunt", "Iesire", 810, 72, 84);
    BRenunt->SetModalResult(mrCancel);
    bAddArt->OnClick = [this](TObject *s) { bAddArtClick(s); };
    BDelArt->OnClick = [this](TObject *s) { BDelArtClick(s); };
    Bsave->OnClick = [this](TObject *s) { BsaveClick(s); };

    DsFirma = new TDataSource(this);
    GridFirma = new TQlvDBGrid(this);
    GridFirma->SetName("GridFirma");
    GridFirma->SetParent(this);
    // One grid serves all the firms: it stays hidden on the form until ConnectToData moves it onto
    // a firm's tab.
    GridFirma->SetVisible(false);
    GridFirma->SetAlign(alClient);
    GridFirma->SetDataSource(DsFirma);
    Coloana(GridFirma, "Simbol", "Simbol", 170);
    Coloana(GridFirma, "DEN_CONT", "Denumire", 250);
    Coloana(GridFirma, "Nivel", "Nivel", 50);
    Coloana(GridFirma, "TipCont", "TipCont", 80);
    Coloana(GridFirma, "SimbolContComun", "Echiv.in planul comun", 140, true);
    Coloana(GridFirma, "VizibilBalanta", "Vizibil balanta", 90);
    GridFirma->OnEditButtonClick = [this](TObject *s) { GridFirmaEditButtonClick(s); };
    GridFirma->OnDrawACell = [this](TObject *s, TCanvas *c, const TRect &r, int d, TColumn *col, uint32_t st,
                                    bool &p) { GridFirmaDrawACell(s, c, r, d, col, st, p); };
    GridFirma->OnCheckNodeType = [this](TObject *s, TColumn *c, int a, int r, bool &l, int &n)
    { GridFirmaCheckNodeType(s, c, a, r, l, n); };
    // The Simbol column carries the tree; its depth comes from GridFirmaCheckNodeType and its icon
    // from GridFirmaDrawTreeIcon. The common grid uses the same two handlers, which find their
    // dataset through Sender.
    GridFirma->Column(0)->SetTreeColumn(true);
    GridFirma->OnDrawTreeIcon = [this](TObject *s, TCanvas *c, TBitmap *b, TColumn *col, int a, int r, bool l, int n,
                                       bool &p) { GridFirmaDrawTreeIcon(s, c, b, col, a, r, l, n, p); };
    DsFirma->OnDataChange = [this](TObject *s, TField *f) { DsFirmaRecordChanged(s, f); };

    pJos = new TPanel(this);
    pJos->SetParent(this);
    pJos->SetAlign(alClient);
    pJos->SetCaption(String());
    BGenerareplan = Buton(this, pJos, "BGenerareplan", "Genereaza planul de conturi comun", 4, 4, 260);
    BGenerareplan->OnClick = [this](TObject *s) { BGenerareplanClick(s); };
    lComun = new TLabel(this);
    lComun->SetParent(pJos);
    lComun->SetCaption("Planul de conturi comun");
    lComun->SetLeft(280);
    lComun->SetTop(10);
    bAddCont = Buton(this, pJos, "bAddCont", "+", 810, 36, 30);
    BDelContcomun = Buton(this, pJos, "BDelContcomun", "-", 846, 36, 30);
    btAnalitic = Buton(this, pJos, "btAnalitic", "Analitic nou la simbolul curent", 810, 68, 84);
    bAddCont->OnClick = [this](TObject *s) { bAddContClick(s); };
    BDelContcomun->OnClick = [this](TObject *s) { BDelContcomunClick(s); };
    btAnalitic->OnClick = [this](TObject *s) { btAnaliticClick(s); };
    DsComun = new TDataSource(this);
    GridNContComun = new TQlvDBGrid(this);
    GridNContComun->SetName("GridNContComun");
    GridNContComun->SetParent(pJos);
    GridNContComun->SetBounds(4, 36, 800, 270);
    GridNContComun->SetDataSource(DsComun);
    Coloana(GridNContComun, "Simbol", "Simbol", 170);
    Coloana(GridNContComun, "DEN_CONT", "Denumire", 300);
    Coloana(GridNContComun, "Nivel", "Nivel", 50);
    Coloana(GridNContComun, "TipCont", "TipCont", 80, true);
    Coloana(GridNContComun, "VizibilBalanta", "Vizibil balanta", 90, true);
    GridNContComun->OnEditButtonClick = [this](TObject *s) { GridNContComunEditButtonClick(s); };
    GridNContComun->OnCheckNodeType = [this](TObject *s, TColumn *c, int a, int r, bool &l, int &n)
    { GridFirmaCheckNodeType(s, c, a, r, l, n); };
    GridNContComun->Column(0)->SetTreeColumn(true);
    GridNContComun->OnDrawTreeIcon = [this](TObject *s, TCanvas *c, TBitmap *b, TColumn *col, int a, int r, bool l,
                                            int n, bool &p) { GridFirmaDrawTreeIcon(s, c, b, col, a, r, l, n, p); };
    // Symbol and level place an account in the tree, so in the common grid they are not typed
    // over; they are set when the account is created.
    GridNContComun->Columns()->Items(0)->SetReadOnly(true);
    GridNContComun->Columns()->Items(2)->SetReadOnly(true);
    GridFirma->SetReadOnly(true);
    DsComun->OnDataChange = [this](TObject *s, TField *f) { DsComunRecordChanged(s, f); };

    CaleImport = ProgramFolder();
    ConnectToServer();
    // Attached after ConnectToServer because NContComun is created there.
    DsComun->SetDataSet(NContComun);
}

// The data source lets go of its view before the firms are freed, so that it does not point to a
// deleted dataset.
TEPlanContComun::~TEPlanContComun()
{
    DsFirma->SetDataSet(nullptr);
    ElibereazaFirme();
    // Cleared only if it still points here, so a later instance that has taken over the pointer
    // keeps it.
    if (EPlanContComun == this)
        EPlanContComun = nullptr;
}

void TEPlanContComun::ElibereazaFirme()
{
    for (TFirmaCuplata *f : ListaFirme)
        delete f;
    ListaFirme.clear();
}

// Called before DeschideTabele both at start and after a save, so the temporary tables are filled
// when their SELECTs run.
void TEPlanContComun::GetDataFromServer()
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_CUPLARE_FIRME.SP_GETDATA");
    sp.ExecProc();
}

// Opens the three tables and defines their Simbol index. It also serves the reopening after a
// save, hence the Clear calls: without them the same index name would be added a second time.
void TEPlanContComun::DeschideTabele()
{
    FirmeCuplate->Open();
    NContFirmeCupl->Open();
    NContFirmeCupl->IndexDefs().Clear();
    NContFirmeCupl->IndexDefs().Add("Simbol", "Simbol");
    NContComun->Open();
    NContComun->IndexDefs().Clear();
    NContComun->IndexDefs().Add("Simbol", "Simbol");
    // The index must be active, not just defined: DsFirmaRecordChanged calls FindNearest on this
    // table with a symbol as the key.
    NContComun->SetIndexName("Simbol");
    NContComun->First();
}

// Creates the table objects, once per window. A reload closes and reopens the same objects, so the
// data source for the common chart keeps its dataset.
void TEPlanContComun::ConnectToServer()
{
    GetDataFromServer();
    FirmeCuplate = Tabela(this, "SELECT * FROM <OWNER>.TMP_FIRMECUPLATE");
    NContFirmeCupl = Tabela(this, "SELECT * FROM <OWNER>.TMP_NCONTFIRMECUPL");
    NContComun = Tabela(this, "SELECT * FROM <OWNER>.TMP_NCONTCOMUN");
    DeschideTabele();
}

// Sends the cached edits of the three tables, then lets the server procedure process them. An
// error in any table throws before the procedure is reached, so it does not run on tables that
// were only partly written.
void TEPlanContComun::SaveDataOnServer()
{
    for (TQlvDBSQLTable *t : {FirmeCuplate, NContFirmeCupl, NContComun})
    {
        // Posts a row still being edited; otherwise its changes would not be among the updates
        // applied next.
        t->CheckBrowseMode();
        // The 0 means that no failed row is tolerated; a positive result is the number of errors.
        if (t->ApplyUpdates(0) > 0)
            throw Exception("Modificarile nu au putut fi salvate: " + t->RowError());
        t->CommitUpdates();
    }
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_CUPLARE_FIRME.SP_POSTDATA");
    sp.ExecProc();
}

// Returns 0 when the ID is not found. The search moves the cursor of FirmeCuplate, and the
// comparison is case sensitive, which works for CheckAndAddFirma because it upper-cases the ID
// first.
int64_t TEPlanContComun::GetCodFirmaCuplata(const String &IDFirma)
{
    for (FirmeCuplate->First(); !FirmeCuplate->Eof(); FirmeCuplate->Next())
        if (FirmeCuplate->FieldByName("ID")->AsString() == IDFirma)
            return I(FirmeCuplate, "Cod");
    return 0;
}

// Returns null when no listed firm has the code, and then leaves Index as it was, so callers start
// it at -1 and use it only after a non-null result.
TFirmaCuplata *TEPlanContComun::GetFirma(int64_t Cod, int &Index)
{
    TFirmaCuplata *r = nullptr;
    for (int i = 0; i < int(ListaFirme.size()); ++i)
        if (ListaFirme[i]->FCodFirma == Cod)
        {
            r = ListaFirme[i];
            Index = i;
        }
    return r;
}

// Adds the firm to the list and gives it a tab. The tab's Tag holds the firm code and is the key
// by which PCChange and StergeFirmaCurenta get back to the firm, so it must follow any change of
// FCodFirma.
TFirmaCuplata *TEPlanContComun::AddFirma(const String &aIDFirma, int64_t aCodFirma)
{
    auto *f = new TFirmaCuplata(aIDFirma, aCodFirma);
    ListaFirme.push_back(f);
    f->FTab = new TQlvTabSheet(this);
    f->FTab->SetPageControl(PC);
    f->FTab->SetCaption(aIDFirma);
    f->FTab->SetTag(static_cast<int>(aCodFirma));
    return f;
}

// Points the shared grid at the firm's view and moves it onto the firm's tab. A null firm changes
// nothing.
void TEPlanContComun::ConnectToData(TFirmaCuplata *oFirma)
{
    if (!oFirma)
        return;
    DsFirma->SetDataSet(oFirma->FNCont);
    GridFirma->SetParent(oFirma->FTab);
    GridFirma->SetVisible(true);
}

// Accepts a file by its name, records its firm as coupled and shows it on a new tab. The name must
// be BAL, a six-digit year and month, an underscore and the firm ID: in BAL202403_ABC.FDS the
// underscore is at 10 and ".FDS" at 14, so the ID is the 14 - 11 = 3 characters from position 11,
// "ABC". Returns false, with a warning and before any table is edited, if a check fails.
bool TEPlanContComun::CheckAndAddFirma(const String &aCaleImport)
{
    const String nume = UpperCase(ExtractFileName(aCaleImport));
    const int fds = Pos(".FDS", nume);
    // The last test rejects an empty ID: in BAL202403_.FDS the extension starts at 11, which
    // leaves no characters for it.
    if (LeftStr(nume, 3) != "BAL" || fds == 0 || Pos("_", nume) != 10 || fds <= 11)
    {
        Avertisment("mlFisierulSelectatNuPareAContineBalantaUneiFirme",
                    "Fisierul selectat nu pare a contine balanta unei firme");
        return false;
    }
    const String id = Copy(nume, 11, fds - 11);
    const TAnLuna l = g_AnLuna->Lucru();
    // The month is padded to two digits, so year 2024 and month 3 compare as "202403".
    if (Copy(nume, 4, 6) != IntToStr(l.An) + (l.Luna < 10 ? "0" : "") + IntToStr(l.Luna))
    {
        Avertisment("mlFisierulSelectatContineDatePentruOAltaLunaDeLucru",
                    "Fisierul selectat contine date pentru o alta luna de lucru");
        return false;
    }
    int idx = -1;
    const int64_t cunoscut = GetCodFirmaCuplata(id);
    // A firm that has a row but no open tab is let through; that is how one coupled earlier, or
    // removed in this session, is added again.
    if (cunoscut != 0 && GetFirma(cunoscut, idx))
    {
        Avertisment("mlAiSelectatDejaBalantaAcesteiFirme", "Ai selectat deja balanta acestei firme");
        return false;
    }
    // An existing row keeps its code, so the accounts and links stored under that code are found
    // again by IncarcaConturi. A new firm gets the next number of a counter that runs downwards,
    // to be replaced if the reload after saving brings another code.
    if (FirmeCuplate->Locate("ID", Variant(id)))
        FirmeCuplate->Edit();
    else
    {
        FirmeCuplate->Append();
        FirmeCuplate->FieldByName("Cod")->SetAsLargeInt(--CodFirmaCuplata);
        FirmeCuplate->FieldByName("ID")->SetAsString(id);
    }
    FirmeCuplate->FieldByName("Cuplata")->SetAsInteger(1);
    FirmeCuplate->Post();
    TFirmaCuplata *f = AddFirma(id, I(FirmeCuplate, "Cod"));
    IncarcaConturi(f, aCaleImport);
    // Taken after the load, so that the rows merged from the file do not count as unsaved work by
    // the user.
    FChangeCount = NContFirmeCupl->ChangeCount();
    ConnectToData(f);
    PC->SetActivePage(f->FTab);
    return true;
}

// Merges a balance file into the firm's accounts in three steps: rows are updated or added by
// account code, their links to the common chart are rechecked, and accounts missing from the file
// are deleted. Updating in place, rather than emptying and refilling, keeps the row's own values
// for fields the file does not have.
void TEPlanContComun::IncarcaConturi(TFirmaCuplata *oFirma, const String &Fisier)
{
    TMemTable b;
    b.LoadFromFile(Fisier);
    // Keeps the common grid still while the Locate calls below move its cursor.
    NContComun->DisableControls();
    std::vector<int64_t> conturi;
    for (b.First(); !b.Eof(); b.Next())
    {
        const int64_t cod = b.FieldByName("CodCont")->AsLargeInt();
        conturi.push_back(cod);
        // The account code alone is not enough, since this table holds the accounts of several
        // firms.
        if (NContFirmeCupl->Locate("CodFirmaCupl;CodCont", VarArrayOf({V(oFirma->FCodFirma), V(cod)})))
            NContFirmeCupl->Edit();
        else
        {
            NContFirmeCupl->Append();
            NContFirmeCupl->FieldByName("CodUnic")->SetAsLargeInt(--CodNContFirme);
            NContFirmeCupl->FieldByName("CodFirmaCupl")->SetAsLargeInt(oFirma->FCodFirma);
        }
        // Fields are matched by name, so columns of the file that the table does not have are
        // skipped.
        for (int i = 0; i < b.FieldCount(); ++i)
            if (TField *d = NContFirmeCupl->FindField(b.Fields(i)->FieldName()))
                d->SetValue(b.Fields(i)->Value());
        const int64_t comun = I(NContFirmeCupl, "CodContComun");
        if (comun > 0)
        {
            // If the common account still exists, its symbol is refreshed, as it may have changed.
            // If it is gone, the link is cleared so the account shows up as not yet equated.
            if (NContComun->Locate("CodCont", V(comun)))
            {
                NContFirmeCupl->FieldByName("SimbolContComun")->SetAsString(NContComun->FieldByName("Simbol")->AsString());
                // A firm account without analytics may not stand for a common one that has them: 0
                // analytics on the firm side against 2 on the common side marks the link invalid.
                if (I(NContComun, "NrAnalitice") > 0 && I(NContFirmeCupl, "NrAnalitice") == 0)
                    NContFirmeCupl->FieldByName("LegaturaInvalida")->SetAsInteger(1);
            }
            else
            {
                NContFirmeCupl->FieldByName("SimbolContComun")->Clear();
                NContFirmeCupl->FieldByName("CodContComun")->SetAsInteger(0);
            }
        }
        NContFirmeCupl->Post();
    }
    // the accounts the newer file no longer has go, their links with them
    for (NContFirmeCupl->First(); !NContFirmeCupl->Eof();)
        if (I(NContFirmeCupl, "CodFirmaCupl") == oFirma->FCodFirma &&
            std::find(conturi.begin(), conturi.end(), I(NContFirmeCupl, "CodCont")) == conturi.end())
            NContFirmeCupl->Delete();
        else
            NContFirmeCupl->Next();
    NContComun->EnableControls();
    NContComun->First();
    oFirma->FNCont->First();
}

void TEPlanContComun::bAddArtClick(TObject *)
{
    String nume = CaleImport;
    if (!Open_FileName("Fisiere FDS|*.FDS", nume))
        return;
    // Remembered even if the file is then refused, so the next dialog starts from the last choice.
    CaleImport = nume;
    CheckAndAddFirma(CaleImport);
}

void TEPlanContComun::BDelArtClick(TObject *)
{
    TTabSheet *t = PC->ActivePage();
    if (!t)
        return;
    if (MultiLangMsgDlg("Renunti la cuplarea planului de conturi al firmei " + t->Caption() + " ?",
                        TextModul("Ml", "mlAtentie", "Atentie"), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo,
                        0) == mrYes)
        StergeFirmaCurenta();
}

// Takes the active firm out of the window. Its accounts stay in NContFirmeCupl and its row in
// FirmeCuplate is only marked as not coupled, so adding the firm again finds the same code and
// links.
void TEPlanContComun::StergeFirmaCurenta()
{
    TTabSheet *t = PC->ActivePage();
    if (!t)
        return;
    const int64_t cod = t->Tag();
    int idx = -1;
    if (TFirmaCuplata *f = GetFirma(cod, idx))
    {
        // The grid's data source must release the view before the view is deleted.
        if (DsFirma->DataSet() == f->FNCont)
            DsFirma->SetDataSet(nullptr);
        delete f;
        ListaFirme.erase(ListaFirme.begin() + idx);
    }
    if (FirmeCuplate->Locate("Cod", V(cod)))
    {
        FirmeCuplate->Edit();
        FirmeCuplate->FieldByName("Cuplata")->SetAsInteger(0);
        FirmeCuplate->Post();
    }
    // A tab destroys the controls placed on it, so the shared grid is moved back to the form
    // before the tab is deleted.
    if (GridFirma->Parent() == t)
    {
        GridFirma->SetVisible(false);
        GridFirma->SetParent(this);
        GridFirma->SendToBack();
    }
    delete t;
    // Another tab may have become active; the grid is moved there. With no tab left it stays
    // hidden on the form.
    if (TTabSheet *n = PC->ActivePage())
    {
        ConnectToData(GetFirma(n->Tag(), idx));
        PC->Invalidate();
    }
}

// Posts a pending edit while the data source still points to the firm being left.
void TEPlanContComun::PCChanging(TObject *, bool &)
{
    if (DsFirma->DataSet())
        DsFirma->DataSet()->CheckBrowseMode();
}

void TEPlanContComun::PCChange(TObject *)
{
    int idx = -1;
    if (TTabSheet *t = PC->ActivePage())
        ConnectToData(GetFirma(t->Tag(), idx));
}

// Saves, then rebuilds everything from what the server returns. The views are released before
// their source table closes, and are created again only after the reopening and after each firm's
// code is up to date.
void TEPlanContComun::BsaveClick(TObject *)
{
    SaveDataOnServer();
    DsFirma->SetDataSet(nullptr);
    for (TFirmaCuplata *f : ListaFirme)
    {
        delete f->FNCont;
        // Set to null because CreeazaVedere deletes FNCont again before making a new one.
        f->FNCont = nullptr;
    }
    FirmeCuplate->Close();
    NContFirmeCupl->Close();
    NContComun->Close();
    GetDataFromServer();
    DeschideTabele();
    for (TFirmaCuplata *f : ListaFirme)
    {
        // The firm is found by its ID, which does not change, because the server may return
        // another code than the provisional one. The new code goes to the firm and to its tab's
        // Tag, so the lookups by Tag keep working.
        if (FirmeCuplate->Locate("ID", Variant(f->FIDFirma)) && I(FirmeCuplate, "Cod") != f->FCodFirma)
        {
            f->FCodFirma = I(FirmeCuplate, "Cod");
            f->FTab->SetTag(static_cast<int>(f->FCodFirma));
            FirmeCuplate->Edit();
            FirmeCuplate->FieldByName("Cuplata")->SetAsInteger(1);
            FirmeCuplate->Post();
        }
        f->CreeazaVedere();
    }
    // Must come before InitChangeCount: the recheck may post edits to the firm accounts, and these
    // should not count as unsaved work.
    VerificaLegaturiInvalide(0);
    InitChangeCount();
    int idx = -1;
    if (TTabSheet *t = PC->ActivePage())
        ConnectToData(GetFirma(t->Tag(), idx));
}

void TEPlanContComun::InitChangeCount()
{
    FChangeCount = NContFirmeCupl->ChangeCount();
}

// Searches through a clone so that the current row of the common grid does not move.
bool TEPlanContComun::ExistaSimbolComun(const String &Simbol)
{
    TMemTable c;
    c.CloneCursor(*NContComun, true);
    return c.Locate("Simbol", Variant(Simbol));
}

// Adds one to the parent's number of analytics, through a clone that leaves the visible cursor in
// place. An unknown parent code is ignored.
void TEPlanContComun::MaresteAnaliticeParinte(int64_t CodParinte)
{
    TMemTable c;
    c.CloneCursor(*NContComun, true);
    if (!c.Locate("CodCont", V(CodParinte)))
        return;
    c.Edit();
    c.FieldByName("NrAnalitice")->SetAsLargeInt(I(&c, "NrAnalitice") + 1);
    c.Post();
}

// Recomputes the invalid mark on the links of the listed firms, for one common account or, with 0,
// for all of them. If a common account goes from 0 to 1 analytics, the firm accounts without
// analytics linked to it become marked; when the last analytic is deleted the mark is taken off
// again.
void TEPlanContComun::VerificaLegaturiInvalide(int64_t CodContComun)
{
    TMemTable c;
    c.CloneCursor(*NContComun, true);
    for (TFirmaCuplata *f : ListaFirme)
    {
        TMemTable *v = f->FNCont;
        v->DisableControls();
        for (v->First(); !v->Eof(); v->Next())
        {
            const int64_t comun = I(v, "CodContComun");
            // Skips accounts with no link, those with analytics of their own, and those linked
            // elsewhere when one common account was asked for.
            if (comun == 0 || I(v, "NrAnalitice") != 0 || (CodContComun != 0 && comun != CodContComun))
                continue;
            if (!c.Locate("CodCont", V(comun)))
                continue;
            const int nou = I(&c, "NrAnalitice") >= 1 ? 1 : 0;
            // Written only when it differs, so an unchanged row does not add to the change count.
            if (I(v, "LegaturaInvalida") != nou)
            {
                v->Edit();
                v->FieldByName("LegaturaInvalida")->SetAsInteger(nou);
                v->Post();
            }
        }
        v->First();
        v->EnableControls();
    }
}

// Resets the links to one common account in the listed firms, to be called when that account is
// deleted. CodCont must not be 0: rows already at 0 would still match the filter after the edit
// and the loop would not end.
void TEPlanContComun::RupeLegaturiCont(int64_t CodCont)
{
    for (TFirmaCuplata *f : ListaFirme)
    {
        TMemTable c;
        c.CloneCursor(*NContFirmeCupl, true);
        // A separate clone carries the narrower filter, so the firm's own view and the grid on it
        // keep theirs.
        c.SetFilter(f->FNCont->Filter() + " AND CODCONTCOMUN = " + IntToStr(CodCont));
        c.SetFiltered(true);
        // each row leaves the filter once it is broken
        for (c.First(); !c.Eof(); c.First())
        {
            c.Edit();
            c.FieldByName("CodContComun")->SetAsInteger(0);
            c.FieldByName("SimbolContComun")->Clear();
            c.Post();
        }
    }
}

// Adds a firm's accounts to the common chart and links them to it. A symbol already there, from an
// earlier firm, is reused: if two firms have 401, the first creates it with its name and type and
// the second is only linked. The view's order by Simbol matters, because an account takes its
// common parent from its parent's link, which exists only if the parent was visited before.
void TEPlanContComun::AddToPlanComun(TMemTable *aNContFirma)
{
    // A second cursor on the same firm's accounts, so looking up a parent does not move the loop
    // below.
    TMemTable parinti;
    parinti.CloneCursor(*NContFirmeCupl, true);
    parinti.SetFilter(aNContFirma->Filter());
    parinti.SetFiltered(true);
    TMemTable comun;
    comun.CloneCursor(*NContComun, true);
    for (aNContFirma->First(); !aNContFirma->Eof(); aNContFirma->Next())
    {
        const String simbol = aNContFirma->FieldByName("Simbol")->AsString();
        if (!comun.Locate("Simbol", Variant(simbol)))
        {
            comun.Append();
            comun.FieldByName("CodCont")->SetAsLargeInt(--CodNContComun);
            // The first four fields are left out. The new CodCont set above survives only if the
            // firm's CodCont is among them, so the field order of the table matters here.
            for (int i = 4; i < aNContFirma->FieldCount(); ++i)
                if (TField *d = comun.FindField(aNContFirma->Fields(i)->FieldName()))
                    d->SetValue(aNContFirma->Fields(i)->Value());
            // Overwrites the count copied from the firm. It starts from 0 and grows by one through
            // MaresteAnaliticeParinte for each child added to the common chart.
            comun.FieldByName("NrAnalitice")->SetAsInteger(0);
            int64_t parinte = 0;
            // The firm's parent code means nothing in the common chart, so it is translated
            // through the parent's link. With no parent found, the account goes in with parent 0.
            if (const int64_t p = I(aNContFirma, "CodParinte"); p != 0)
                if (parinti.Locate("CodCont", V(p)))
                    parinte = I(&parinti, "CodContComun");
            comun.FieldByName("CodParinte")->SetAsLargeInt(parinte);
            comun.Post();
            if (parinte != 0)
                MaresteAnaliticeParinte(parinte);
        }
        // Here comun stands on the account found or just added; MaresteAnaliticeParinte works on
        // its own clone and does not move it.
        aNContFirma->Edit();
        aNContFirma->FieldByName("CodContComun")->SetAsLargeInt(I(&comun, "CodCont"));
        aNContFirma->FieldByName("SimbolContComun")->SetAsString(comun.FieldByName("Simbol")->AsString());
        aNContFirma->Post();
    }
}

// Rebuilds the common chart from the listed firms, after asking if one already exists. The old
// links are cleared and the old accounts deleted first, so AddToPlanComun starts from an empty
// chart. The order of the firms decides whose name and type a shared symbol receives.
void TEPlanContComun::BGenerareplanClick(TObject *)
{
    if (ListaFirme.empty())
    {
        MultiLangMsgDlg(TextModul("Ml", "mlNuAiSelectatNiciOFirmaPentruCuplare",
                                  "Nu ai selectat nici o firma pentru cuplare "),
                        TextModul("Ml", "mlAtentie", "Atentie"), mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    if (NContComun->RecordCount() > 0 &&
        MultiLangMsgDlg("Atentie, regenerand planul de conturi comun il vei pierde pe cel actual. \rContinui ?",
                        TextModul("Ml", "mlAtentie", "Atentie"), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo,
                        0) != mrYes)
        return;
    for (TFirmaCuplata *f : ListaFirme)
        for (f->FNCont->First(); !f->FNCont->Eof(); f->FNCont->Next())
        {
            f->FNCont->Edit();
            f->FNCont->FieldByName("CodContComun")->SetAsInteger(0);
            f->FNCont->FieldByName("SimbolContComun")->Clear();
            f->FNCont->Post();
        }
    // No Next is needed, since deleting a row brings up the following one until none is left.
    for (NContComun->First(); !NContComun->Eof();)
        NContComun->Delete();
    Screen->SetCursor(crHourGlass);
    for (TFirmaCuplata *f : ListaFirme)
        AddToPlanComun(f->FNCont);
    NContComun->First();
    Screen->SetCursor(crDefault);
    // Done after the last firm, because a later firm can add analytics under an account that an
    // earlier one has without them: 401 alone in the first and 401.01 in the second leaves the
    // first firm's link marked invalid.
    VerificaLegaturiInvalide(0);
}

namespace
{
// A common account from the confirmed dialog: at the top, or under the dialog's parent one level down.
void AdaugaContComun(TQlvDBSQLTable *NContComun, int64_t &CodNContComun, TEAddContComun *d)
{
    NContComun->Append();
    // The counter is passed by reference, so codes given here and in AddToPlanComun come from one
    // descending series and do not repeat.
    NContComun->FieldByName("CodCont")->SetAsLargeInt(--CodNContComun);
    NContComun->FieldByName("CodParinte")->SetAsLargeInt(d->CodParinte);
    NContComun->FieldByName("DEN_CONT")->SetAsString(d->Man->FieldByName("Den_Cont")->AsString());
    NContComun->FieldByName("Simbol")->SetAsString(d->SimbolNou());
    NContComun->FieldByName("VizibilBalanta")->SetAsInteger(d->Man->FieldByName("VizibilBalanta")->AsInteger());
    NContComun->FieldByName("TipCont")->SetAsInteger(d->Man->FieldByName("TipCont")->AsInteger());
    NContComun->FieldByName("Nivel")->SetAsInteger(d->CodParinte != 0 ? d->NivelParinte + 1 : 1);
    NContComun->FieldByName("NrAnalitice")->SetAsInteger(0);
    NContComun->Post();
}
} // namespace

void TEPlanContComun::bAddContClick(TObject *)
{
    const std::unique_ptr<TEAddContComun> d(new TEAddContComun(nullptr));
    if (d->ShowModal() == mrOk)
        AdaugaContComun(NContComun, CodNContComun, d.get());
}

// Adds an account under the current one. The parent's code, symbol and level are handed to the
// dialog before it opens, and the code is read back from the dialog afterwards because the append
// moves the cursor to the new row.
void TEPlanContComun::btAnaliticClick(TObject *)
{
    // an analytic needs a current account
    if (NContComun->RecordCount() == 0)
        return;
    const std::unique_ptr<TEAddContComun> d(new TEAddContComun(nullptr));
    d->CodParinte = I(NContComun, "CodCont");
    d->SimbolParinte = NContComun->FieldByName("Simbol")->AsString();
    d->NivelParinte = static_cast<int32_t>(I(NContComun, "Nivel"));
    if (d->ShowModal() != mrOk)
        return;
    AdaugaContComun(NContComun, CodNContComun, d.get());
    MaresteAnaliticeParinte(d->CodParinte);
    // The parent now has analytics, so links to it from firm accounts without them are no longer
    // valid.
    VerificaLegaturiInvalide(d->CodParinte);
}

// Deletes the current common account with everything below it, breaks the firm links to each
// deleted account and lowers the parent's count. The codes are read at the start because the rows
// they come from will be gone.
void TEPlanContComun::BDelContcomunClick(TObject *)
{
    if (NContComun->RecordCount() == 0)
        return;
    const int64_t cod = I(NContComun, "CodCont");
    const int64_t parinte = I(NContComun, "CodParinte");
    RupeLegaturiCont(cod);
    // its analytics, and theirs, go with it: the chart keeps no account without its parent
    std::function<void(int64_t)> StergeAnalitice = [&](int64_t Parinte)
    {
        // Each level of the recursion has its own clone and filter, so going deeper does not
        // disturb the cursor of the level above.
        TMemTable a;
        a.CloneCursor(*NContComun, true);
        a.SetFilter("CODPARINTE = " + IntToStr(Parinte));
        a.SetFiltered(true);
        for (a.First(); !a.Eof(); a.First())
        {
            const int64_t c = I(&a, "CodCont");
            // The deeper levels go first, while the row that leads to them still exists.
            StergeAnalitice(c);
            RupeLegaturiCont(c);
            a.Delete();
        }
    };
    StergeAnalitice(cod);
    if (parinte != 0)
    {
        TMemTable p;
        p.CloneCursor(*NContComun, true);
        if (p.Locate("CodCont", V(parinte)))
        {
            p.Edit();
            // If this brings the count from 1 to 0, the recheck at the end takes the invalid mark
            // off the links to the parent.
            p.FieldByName("NrAnalitice")->SetAsLargeInt(I(&p, "NrAnalitice") - 1);
            p.Post();
        }
    }
    if (NContComun->Locate("CodCont", V(cod)))
        NContComun->Delete();
    if (parinte != 0)
        VerificaLegaturiInvalide(parinte);
}

// Lets the user choose the common equivalent of the current firm account. Firm accounts with
// analytics are refused, and only common accounts without analytics are offered, so the new link
// joins two accounts of the same kind and the invalid mark can be reset.
void TEPlanContComun::GridFirmaEditButtonClick(TObject *)
{
    TDataSet *v = DsFirma->DataSet();
    if (!v || v->RecordCount() == 0 || I(v, "NrAnalitice") > 0)
        return;
    const std::unique_ptr<TESelContEkiv> s(new TESelContEkiv(nullptr));
    TMemTable c;
    c.CloneCursor(*NContComun, true);
    for (c.First(); !c.Eof(); c.Next())
        if (I(&c, "NrAnalitice") == 0)
            s->Man->AppendRecord({V(I(&c, "CodCont")), Variant(c.FieldByName("Simbol")->AsString())});
    // Opens the list near the firm account's own symbol, the likeliest equivalent.
    s->Man->FindNearest({Variant(v->FieldByName("Simbol")->AsString())});
    // under the cell being edited, else in the middle of the screen
    if (TInplaceEdit *e = GridFirma->InplaceEditor())
    {
        const TPoint pt = e->ClientToScreen(TPoint(0, e->Height()));
        s->SetPosition(poDesigned);
        s->SetLeft(pt.X);
        s->SetTop(pt.Y);
    }
    else
        s->SetPosition(poScreenCenter);
    if (s->ShowModal() != mrOk || s->Man->RecordCount() == 0)
        return;
    v->Edit();
    v->FieldByName("CodContComun")->SetAsLargeInt(I(s->Man, "CodCont"));
    v->FieldByName("SimbolContComun")->SetAsString(s->Man->FieldByName("Simbol")->AsString());
    v->FieldByName("LegaturaInvalida")->SetAsInteger(0);
    v->Post();
}

// Changes a value by clicking its button instead of typing: TipCont goes 0, 1, 2 and back to 0,
// with any other value also going to 0, and VizibilBalanta switches between 0 and 1.
void TEPlanContComun::GridNContComunEditButtonClick(TObject *)
{
    if (NContComun->RecordCount() == 0 || !GridNContComun->SelectedField())
        return;
    const String camp = UpperCase(GridNContComun->SelectedField()->FieldName());
    NContComun->Edit();
    if (camp == "TIPCONT")
    {
        const int64_t t = I(NContComun, "TipCont");
        NContComun->FieldByName("TipCont")->SetAsInteger(t == 0 ? 1 : (t == 1 ? 2 : 0));
    }
    else if (camp == "VIZIBILBALANTA")
        NContComun->FieldByName("VizibilBalanta")->SetAsInteger(I(NContComun, "VizibilBalanta") != 0 ? 0 : 1);
    NContComun->Post();
}

// Follows the current row of the firm grid and brings the common chart and the other firms to the
// matching symbol. A non-null Field means that a value changed, not the row, and is ignored.
void TEPlanContComun::DsFirmaRecordChanged(TObject *, TField *Field)
{
    TDataSet *v = DsFirma->DataSet();
    if (Field || !v || !v->Active())
        return;
    // accounts with analytics are equated by the generation only
    GridFirma->Columns()->Items(4)->SetReadOnly(I(v, "NrAnalitice") > 0);
    // Only the grid the user is in leads the others. Without this test, the moves made here and in
    // DsComunRecordChanged would set each other off.
    if (!GridFirma->Focused())
        return;
    const String echiv = v->FieldByName("SimbolContComun")->AsString();
    // Without an equivalent, the search goes to the symbol nearest to the firm account's own.
    NContComun->FindNearest({Variant(echiv.isEmpty() ? v->FieldByName("Simbol")->AsString() : echiv)});
    const String comun = NContComun->FieldByName("Simbol")->AsString();
    const int activ = PC->ActivePage() ? PC->ActivePage()->Tag() : 0;
    for (TFirmaCuplata *f : ListaFirme)
        if (f->FTab->Tag() != activ)
            f->FNCont->FindNearest({Variant(comun)});
}

// The opposite direction: moving in the common grid brings every listed firm to the nearest
// symbol, the hidden tabs too, so they are in place when opened.
void TEPlanContComun::DsComunRecordChanged(TObject *, TField *Field)
{
    if (Field || !GridNContComun->Focused() || !NContComun->Active())
        return;
    const String comun = NContComun->FieldByName("Simbol")->AsString();
    for (TFirmaCuplata *f : ListaFirme)
        f->FNCont->FindNearest({Variant(comun)});
}

// Colours the equivalent column: a tinted background for an account without analytics whose link
// is missing or invalid, and grey plain text for one with analytics, which is not equated by hand.
void TEPlanContComun::GridFirmaDrawACell(TObject *, TCanvas *Canvas, const TRect &, int, TColumn *Column, uint32_t,
                                         bool &)
{
    TDataSet *v = DsFirma->DataSet();
    if (!v || !Column || UpperCase(Column->FieldName()) != "SIMBOLCONTCOMUN")
        return;
    if (I(v, "NrAnalitice") < 1)
    {
        if (I(v, "CodContComun") == 0 || I(v, "LegaturaInvalida") == 1)
        {
            Canvas->Brush()->SetColor(RGB(233, 190, 201));
            Canvas->Pen()->SetWidth(5);
        }
    }
    else
    {
        Canvas->Font()->SetStyle({});
        Canvas->Font()->SetColor(RGB(128, 128, 128));
    }
}

void TEPlanContComun::GridFirmaCheckNodeType(TObject *Sender, TColumn *, int, int, bool &IsLeaf, int &Level)
{
    auto *g = dynamic_cast<TQlvDBGrid *>(Sender);
    TDataSet *d = g && g->DataSource() ? g->DataSource()->DataSet() : nullptr;
    if (!d || !d->Active() || d->IsEmpty())
        return;
    // Nivel counts from 1 and the grid's tree from 0, so level 1 gives 0 and level 3 gives 2; a
    // null level would give -1 and is raised to 0.
    Level = std::max<int>(0, static_cast<int>(I(d, "Nivel")) - 1);
    IsLeaf = I(d, "CodParinte") > 0;
}

// Looks through the listed firms for a link marked invalid or an account without analytics that
// has no equivalent. It stops at the first one, reports its symbol, shows its tab with the row
// selected and returns false.
bool TEPlanContComun::DateValide()
{
    for (TFirmaCuplata *f : ListaFirme)
    {
        TMemTable *v = f->FNCont;
        for (v->First(); !v->Eof(); v->Next())
        {
            const char *ml = nullptr;
            String text;
            if (I(v, "LegaturaInvalida") == 1)
            {
                ml = "mlNuPotiEchivalaUnContFaraAnaliticeSiUnulCuAnaliticeS";
                text = "Nu poti echivala un cont fara analitice si unul cu analitice  #( %s )";
            }
            else if (I(v, "NrAnalitice") == 0 && I(v, "CodContComun") == 0)
            {
                ml = "mlNuAiPrecizatEchivalentulInPlanulDeConturiComunS";
                text = "Nu ai precizat echivalentul in planul de conturi comun#( %s )";
            }
            if (!ml)
                continue;
            // Remembers the faulty row so the view can be put back on it after the message and the
            // change of tab.
            const TBookmark b = v->GetBookmark();
            MultiLangMsgDlg(Format(TextModul("Ml", ml, text), {v->FieldByName("Simbol")->AsString()}),
                            TextModul("Ml", "mlAtentie", "Atentie"), mtWarning, taCenter, {mbOK}, mbOK, 0);
            PC->SetActivePage(f->FTab);
            v->GotoBookmark(b);
            ConnectToData(f);
            return false;
        }
    }
    return true;
}

void TEPlanContComun::QlvNiceButton1Click(TObject *)
{
    if (ListaFirme.empty())
    {
        MultiLangMsgDlg(TextModul("Ml", "mlNuAiSelectatNiciOFirmaPentruCuplare",
                                  "Nu ai selectat nici o firma pentru cuplare"),
                        TextModul("Ml", "mlAtentie", "Atentie"), mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    int schimbari = NContComun->ChangeCount();
    for (size_t i = 0; i < ListaFirme.size(); ++i)
        schimbari += NContFirmeCupl->ChangeCount() - FChangeCount;
    // The check runs only on saved data, so pending changes end it here with a warning.
    if (schimbari >= 1)
    {
        Avertisment("mlSauFacutModificariAsupraDatelorCareTrebuiescSalvate",
                    "S-au facut modificari asupra datelor care trebuiesc salvate");
        return;
    }
    DateValide();
}

// Draws the tree icon for both grids. The early returns leave Painted as it came in.
void TEPlanContComun::GridFirmaDrawTreeIcon(TObject *Sender, TCanvas *Canvas, TBitmap *Bitmap, TColumn *, int, int,
                                            bool, int, bool &Painted)
{
    auto *g = dynamic_cast<TQlvDBGrid *>(Sender);
    TDataSet *d = g && g->DataSource() ? g->DataSource()->DataSet() : nullptr;
    TQlvImageSource *src = GetImageSource();
    if (!d || !d->Active() || d->IsEmpty() || !src || !Bitmap)
        return;
    // a node for an account with analytics, a leaf otherwise
    TBitmap *icon = src->GlifeGetImage(static_cast<TQlvGlifeKind>(I(d, "NrAnalitice") != 0 ? 1 : 0));
    if (!icon || icon->Width() == 0)
        return;
    const int w = icon->Width(), h = icon->Height();
    Bitmap->SetSize(w, h);
    // Filled with the cell's current colour first; BrushCopy then treats the icon's top left pixel
    // as the transparent colour, so the cell shows through around the icon.
    Bitmap->Canvas()->Brush()->SetColor(Canvas->Brush()->Color());
    Bitmap->Canvas()->FillRect(TRect(0, 0, w, h));
    Bitmap->Canvas()->BrushCopy(TRect(0, 0, w, h), icon, TRect(0, 0, w, h), icon->Canvas()->Pixels(0, 0));
    Painted = true;
}
