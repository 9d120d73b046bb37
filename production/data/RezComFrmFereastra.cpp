// The reservations window of a client order: its lines, their components and project nodes as the server computes
// them, reserving and asking supply, releasing, the management unit and accounting type of a component, and a
// component placed by hand through the stock-position resolver.
#include "production/data/RezComFrm.h"

#include "documents/stockpicking/Clepsidra.h"
#include "documents/stockpicking/StocControale.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "production/data/NProiectDB.h"
#include "production/data/StocLinkInvFrm.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Drives the reservations window: the server fills the session's working tables, the window opens
// them as cached queries, and the user's actions go back through stored procedures, usually
// followed by a rebuild of those tables. Moving to another order line filters the components to
// it, and moving to another component filters the project nodes and the stock reservations.
// PopuleazaTabele is where the lines, components and nodes are reopened, with scroll handlers and
// data sources detached meanwhile. A rebuild returns to the first line, so methods that want to
// keep the user's place remember the keys and look them up again.
double Nr(TDataSet *d, const char *Camp)
{
    return d->FieldByName(Camp)->AsFloat();
}
// Keys are read as 64-bit integers and not through Nr, because a double holds whole numbers
// exactly only up to 2^53.
int64_t Cod(TDataSet *d, const char *Camp)
{
    return d->FieldByName(Camp)->AsLargeInt();
}
TQlvDBSQLTable *Interogare(TComponent *Owner, const char *Nume)
{
    auto *q = new TQlvDBSQLTable(Owner);
    q->SetName(Nume);
    q->SetConnection(Qlv32_MainSQLConnection);
    // Rows posted to these queries stay in the client's cache, which lets the window adjust what
    // it shows. A change meant for the server goes through a procedure as well, as in DoGestIoArt.
    q->SetCachedUpdates(true);
    return q;
}
void Formate(TDataSet *d, std::initializer_list<const char *> Campuri)
{
    // FindField answers null for a missing field where FieldByName would raise, so the list may
    // name fields the query lacks. The format shows up to five decimals without trailing zeros:
    // 2.50 appears as 2.5 and 0 as 0.
    for (const char *c : Campuri)
        if (TField *f = d->FindField(c))
            f->SetDisplayFormat("#,##0.#####");
}
// The two names of Gest_IoArt, split at its carriage return.
String Inainte(const String &s)
{
    const int p = Pos("\r", s);
    return p > 0 ? Copy(s, 1, p - 1) : s;
}
// For "A\rB" the return is at position 2, so Inainte copies one character and this starts at
// position 3, taking at most 100 characters. Without a return, Inainte gives the whole text and
// this an empty one.
String Dupa(const String &s)
{
    const int p = Pos("\r", s);
    return p > 0 ? Copy(s, p + 1, 100) : String();
}
} // namespace

// The order of steps matters: the controls come first because the data sources and DCGest are made
// there, then StoredProc, which Apel needs, then the four queries, which PopuleazaTabele opens.
TFrmRezCom::TFrmRezCom(TComponent *AOwner, int64_t aCodComanda, bool aFlag) : TQlvDBEditForm(AOwner)
{
    CodComanda = aCodComanda;
    DinSituatie = aFlag;
    CreeazaControale();
    StoredProc = new TQlvDBStoredProc(this);
    StoredProc->SetSqlConnection(Qlv32_MainSQLConnection);
    // The working tables are computed from the session's prepared order lines, so these must exist
    // before PopuleazaTabele runs; a caller that passes aFlag true has seen to that.
    if (!DinSituatie)
        Apel("PKG_REZERVARI.GET_TMP_MANEVRA_LINIICOMENZI", {CodComanda});
    Rez = Interogare(this, "Rez");
    MyProiectNod = Interogare(this, "MyProiectNod");
    CCom1 = Interogare(this, "CCom1");
    RezView = Interogare(this, "RezView");
    // The next call is handed this lookup's dataset, so the lookup is connected first.
    DCGest->EnsureConnected();
    SetSubunitDocOnServer(Qlv32_MainSQLConnection->VS.g_Subunitate, DCGest->DataSet(), Qlv32_MainSQLConnection);
    PopuleazaTabele(true);
    // Built last, on the opened Rez. RezChange already runs inside PopuleazaTabele, which is why
    // it tests UMSpecObj for null.
    UMSpecObj = std::make_unique<TRelatieUMSpecObj>(Rez, "NecesarIni", "CantUM1");
}

TFrmRezCom::~TFrmRezCom()
{
    // The handlers capture this form, while the queries are owned by it and outlive this body.
    // Detached, they can't call back into a form that is being destroyed.
    for (TQlvDBSQLTable *q : {CCom1, Rez})
        if (q)
            q->AfterScroll = nullptr;
    // Both were built on Rez, so they are released while it still exists.
    UMSpecObj.reset();
    RezClone.reset();
}

// Builds the controls in code, with data sources that have no dataset yet, so it can run before
// the queries exist; PopuleazaTabele attaches them later.
void TFrmRezCom::CreeazaControale()
{
    SetName("FrmRezCom");
    CreateTitleBar();
    SetCaption("Rezervari produse/materiale");
    SetClientSize(1000, 640);
    SetPosition(poScreenCenter);
    auto panou = [this](const char *Nume, TWinControl *Parent, TAlign Align, int Marime)
    { return stocctrl::Panou(this, Nume, Parent, Align, Marime); };
    PTop = panou("PTop", this, alTop, 84);
    PBott = panou("PBott", this, alBottom, 170);
    PLeft = panou("PLeft", this, alLeft, 330);
    auto buton = [this](const char *Nume, const String &Caption, int Tag, int Left, int Top)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Nume);
        b->SetParent(PTop);
        b->SetCaption(Caption);
        b->SetTag(Tag);
        // Columns of buttons start 174 apart. The last one, at 874, is narrower so that it ends at
        // 994, inside the client width of 1000; at 170 wide it would reach 1044.
        b->SetBounds(Left, Top, Left >= 874 ? 120 : 170, 38);
        return b;
    };
    bAnulareTot = buton("bAnulareTot", "Eliberare#toata comanda", 2, 4, 2);
    BAllF = buton("BAllF", "Cerere aprovizionare#toata comanda", 1, 178, 2);
    BAll = buton("BAll", "Rezervare#toata comanda", 2, 352, 2);
    bAnulare = buton("bAnulare", "Eliberare linie curenta", 2, 4, 42);
    BRezervariF = buton("BRezervariF", "Cerere aprovizionare#linie curenta", 1, 178, 42);
    BRezervari = buton("BRezervari", "Rezervare linie curenta", 2, 352, 42);
    BGest = buton("BGest", "Gestiune toate liniile", 0, 526, 2);
    BCont = buton("BCont", "TipContabil#toate liniile", 0, 526, 42);
    BProiect = buton("BProiect", "Proiect linie curenta", 0, 700, 2);
    BProiect->SetHint("Proiect");
    BPrint = buton("BPrint", "&Listare", 261, 700, 42);
    BClose = buton("BClose", "I&esire", 0, 874, 22);
    // A button with a modal result closes a modal form by itself, so BClose gets no click handler.
    BClose->SetModalResult(mrOk);
    // The handlers share one method, so each passes its own button: BRezervariClick reads the
    // action from its tag and the scope from which button it is.
    for (TQlvGlassButton *b : {BAllF, BAll, BRezervariF, BRezervari})
        b->OnClick = [this, b](TObject *) { BRezervariClick(b); };
    for (TQlvGlassButton *b : {bAnulareTot, bAnulare})
        b->OnClick = [this, b](TObject *) { bAnulareClick(b); };
    BGest->OnClick = [this](TObject *) { BGestClick(); };
    BCont->OnClick = [this](TObject *) { BContClick(); };
    BProiect->OnClick = [this](TObject *) { BProiectClick(); };
    BPrint->OnClick = [this](TObject *) { BPrintClick(); };

    DSCCom1 = new TQlvDBDataSource(this);
    DSRez = new TQlvDBDataSource(this);
    DSNod = new TQlvDBDataSource(this);
    struct TCol
    {
        const char *Camp, *Titlu;
        int Latime;
    };
    auto grila = [this](const char *Nume, TWinControl *Parent, TAlign Align, TQlvDBDataSource *DS,
                        std::initializer_list<TCol> Coloane)
    {
        auto *g = new TQlvDBGrid(this);
        g->SetName(Nume);
        g->SetParent(Parent);
        g->SetAlign(Align);
        g->SetDataSource(DS);
        // The grid itself stays editable and its columns are locked one by one, so that a single
        // column can be opened afterwards, as is done for Gest_IoArt and Rez.
        g->SetReadOnly(false);
        for (const TCol &c : Coloane)
        {
            auto *col = static_cast<TQlvDBColumn *>(g->Columns()->Add());
            col->SetFieldName(c.Camp);
            col->Title()->SetCaption(c.Titlu);
            col->SetWidth(c.Latime);
            col->SetReadOnly(true);
        }
        return g;
    };
    GCmd1 = grila("GCmd1", PLeft, alClient, DSCCom1,
                  {{"Denumire", "Articol din linie comanda", 150},
                   {"UM", "UM", 40},
                   {"Termen", "Termen", 70},
                   {"RestAcceptat", "Acceptat", 60}});
    GRez = grila("GRez", this, alClient, DSRez,
                 {{"Denumire", "Articol component", 150},
                  {"Codextern", "CodExtern", 70},
                  {"Gest_IoArt", "Gestiune, TipContabil", 130},
                  {"UM", "UM", 40},
                  {"NecesarIni", "Necesar", 60},
                  {"Rezolvat", "Rezolvat", 60},
                  {"Rez", "Rezerv.stoc", 60},
                  {"RezFurn", "Cerere furn.", 60},
                  {"rezCmdfurn", "Nesosit furn", 60},
                  {"RestCom", "Neacoperit", 60}});
    // The two columns that answer a click on their button, through GRezEditButtonClick. For Rez
    // this is a starting state: ColoanaRezReadOnly decides it again when the component changes.
    for (const char *c : {"Gest_IoArt", "Rez"})
    {
        TQlvDBColumn *col = GRez->GetColumnByFieldName(c);
        col->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        col->SetReadOnly(false);
    }
    // its management unit and accounting type take two lines
    GRez->SetHeightFactor(2);
    GRez->OnEditButtonClick = [this](TObject *) { GRezEditButtonClick(); };
    GRez->OnDrawColumnCell = [this](TObject *, const TRect &r, int, TColumn *c, TGridDrawState st)
    {
        TDataSet *z = Rez;
        // With the columns in the order above, positions 3 to 6 are UM, NecesarIni, Rezolvat and
        // Rez, which keep the grid's own colour, as does the focused selected cell. The test goes
        // by position, so adding or moving a column changes which ones are shaded.
        if (c && z->Active() && !z->IsEmpty() && !(c->Index() >= 3 && c->Index() <= 6) &&
            !(st.Contains(gdSelected) && st.Contains(gdFocused)))
        {
            // While painting, the grid makes the drawn row the active record, so Idx belongs to
            // that row and not to the user's current one. CCom1 below is the current order line,
            // the one Rez is filtered to.
            const int idx = int(Nr(z, "Idx"));
            TCanvas *cv = GRez->Canvas();
            if (idx == 0)
                cv->Brush()->SetColor(!CCom1->IsEmpty() && Cod(CCom1, "TipComanda") == 2 ? TColor(RGB(81, 111, 132))
                                                                                         : TColor(RGB(142, 154, 155)));
            else if (idx == 1)
                cv->Brush()->SetColor(TColor(RGB(187, 194, 196)));
        }
        TField *f = c ? c->Field() : nullptr;
        if (!f || UpperCase(f->FieldName()) != "GEST_IOART")
        {
            // The brush colour set above is already on the canvas, so default drawing picks it up
            // for the shaded rows.
            GRez->DefaultDrawColumnCell(r, 0, c, st);
            return;
        }
        // the management unit over the accounting type
        TCanvas *cv = GRez->Canvas();
        const String t = f->AsString();
        const int h = cv->TextHeight("Ag");
        TRect sus = r, jos = r;
        // The cell is cut below its first text line: with r.Top 40 and a text height of 15, the
        // upper part is written at 41 and ends at 56, where the lower part begins.
        sus.Bottom = r.Top + 1 + h;
        jos.Top = sus.Bottom;
        cv->TextRect(sus, r.Left + 2, r.Top + 1, Inainte(t));
        cv->TextRect(jos, r.Left + 2, jos.Top, Dupa(t));
    };
    gnod = grila("gnod", PBott, alLeft, DSNod,
                 {{"Necesar", "Necesar", 70},
                  {"Rezolvat", "Rezolvat", 70},
                  {"Rezervat", "Rezerv.stoc", 70},
                  {"RezFurn", "Cerere furn.", 70},
                  {"IndexParinte", "NOD", 80}});
    gnod->SetWidth(400);
    ShowInfo = new TCheckBox(this);
    ShowInfo->SetName("ShowInfo");
    ShowInfo->SetParent(PBott);
    ShowInfo->SetCaption(" Afiseaza informatii de stoc");
    ShowInfo->SetAlign(alTop);
    ShowInfo->OnClick = [this](TObject *) { ShowInfoClick(); };
    LDimensiuni = new TLabel(this);
    LDimensiuni->SetName("LDimensiuni");
    LDimensiuni->SetParent(PBott);
    LDimensiuni->SetAlign(alBottom);
    LDimensiuni->SetCaption("D1;D2;D3");
    InfoStoc = new TRichEdit(this);
    InfoStoc->SetName("InfoStoc");
    InfoStoc->SetParent(PBott);
    InfoStoc->SetAlign(alClient);
    InfoStoc->SetReadOnly(true);

    auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    DCGest = new TCardLookup<TDBGest>(
        this, "DCGest", DBGest, &TDBGest::Make, principala, [](TDBGest *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    DCIOArt = new TCardLookup<TDBIOArt>(
        this, "DCIOArt", DBIOArt, &TDBIOArt::Make, principala, [](TDBIOArt *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmIOArt(o); });
    OnShow = [this](TObject *) { QlvDBEditFormShow(); };
    OnResize = [this](TObject *)
    {
        for (TQlvDBGrid *g : {GCmd1, GRez, gnod})
            g->ExpandToGridWidth();
        GRez->SetRowHeights();
    };
}

void TFrmRezCom::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    // The current size serves as the default, so without a stored value the panel keeps the size
    // it was built with.
    PTop->SetHeight(LoadInteger("PTop_Height", PTop->Height()));
    PBott->SetHeight(LoadInteger("PBott_Height", PBott->Height()));
    PLeft->SetWidth(LoadInteger("PLeft_Width", PLeft->Width()));
}

void TFrmRezCom::WriteChild()
{
    TQlvDBEditForm::WriteChild();
    // The last arguments repeat the sizes given in CreeazaControale (84, 170 and 330); change them
    // together.
    SaveInteger("PTop_Height", PTop->Height(), 84);
    SaveInteger("PBott_Height", PBott->Height(), 170);
    SaveInteger("PLeft_Width", PLeft->Width(), 330);
}

// Calls a procedure on the shared StoredProc, filling its parameters by position. Args must
// therefore follow the order in which the procedure declares them, and an empty list sets none.
// Filling starts at parameter 0, where the functions called in RezComFrm have their result, so
// this suits procedures that return nothing.
void TFrmRezCom::Apel(const String &Proc, const std::vector<int64_t> &Args)
{
    // The name comes first because the parameters filled below belong to the named procedure.
    StoredProc->SetProcName(Proc);
    for (size_t i = 0; i < Args.size(); ++i)
        StoredProc->Params()[int(i)].SetAsFMTBCD(TBcd(Args[i]));
    StoredProc->ExecProc();
}

// Opens the stock reservations of the session's order lines in the shape handed to the
// stock-position dialog. RezervaManual calls it again so that the dialog starts from what the
// server holds at that moment.
void TFrmRezCom::DeschideRezView()
{
    RezView->Close();
    // The inner joins and the condition on codnirstoc keep reservations that stand on a stock
    // position and leave out those without one. PretAchiz is the price less its markup, a null
    // markup counting as 0: pret 12 with adaos 2 gives 10, with a null adaos 12. The row number
    // gives the result a CodRezolvare.
    RezView->SetSQLText(
        "SELECT " + SQL_RowNum() +
        " AS CodRezolvare, r.codcomanda1, r.CodNIRStoc, r.rest AS Rezolvat, 0 AS RezolvatUM1, 0 AS RezolvatUM2,\r"
        "       ns.pret - COALESCE(ns.adaos,0) AS PretAchiz, ns.pret AS PretInreg, ns.CodIOArt, ns.furn AS CodPart,\r"
        "       r.CodNIRSer, ns.tva, ns.TG, ns.pumaximal AS PretMaximal, ns.CodLocatie, n.gest AS codgest, ns.D1, "
        "ns.D2, ns.D3,\r"
        "       r.codobiect, ns.dataachiz\r"
        "  FROM <OWNER>.TMP_MANEVRA_LINIICOMENZI m\r"
        "  JOIN <OWNER>.REZERVATS r ON r.codcomanda1 = m.codcomanda1\r"
        "  JOIN <OWNER>.NIRSTOC ns ON ns.codnirstoc = r.codnirstoc\r"
        "  JOIN <OWNER>.NIR n ON n.codnir = ns.codnir\r"
        " WHERE r.codobiect > 0 and r.codnirstoc > 0");
    RezView->Open();
}

// Has the server compute the working tables again and reopens the three queries over them. Local
// edits still in their caches are dropped by this, so whatever has to survive must have reached
// the server before.
void TFrmRezCom::PopuleazaTabele(bool CuUpdate)
{
    // Closing, opening and positioning move the cursors. With the handlers attached, CCom1Change
    // and RezChange would run while some of the tables are still closed.
    CCom1->AfterScroll = nullptr;
    Rez->AfterScroll = nullptr;
    for (TQlvDBDataSource *d : {DSCCom1, DSRez, DSNod})
        d->SetDataSet(nullptr);
    CCom1->Close();
    Rez->Close();
    MyProiectNod->Close();
    // Has to run before the SELECTs below, which read the tables it fills.
    Apel("PKG_REZERVARI.GET_TMP_REZURI", {});
    if (CuUpdate)
        Apel("PKG_REZERVARI.UpdateNecesarPeRez", {});
    CCom1->SetSQLText("SELECT * FROM <OWNER>.TMP_REZ_CCOM1");
    CCom1->Open();
    Formate(CCom1, {"RestAcceptat"});
    CCom1->IndexDefs().Add("IndexLocal", "IndexLocal");
    CCom1->SetIndexName("IndexLocal");
    MyProiectNod->SetSQLText("SELECT * FROM <OWNER>.TMP_REZ_PROIECTNOD");
    MyProiectNod->Open();
    MyProiectNod->IndexDefs().Add("Ordine", "IndexParinte");
    // ImparteRezervat hands out the reserved quantity in this order, so the index decides which
    // nodes are covered first, besides how they are shown.
    MyProiectNod->SetIndexName("Ordine");
    Rez->SetSQLText("SELECT * FROM <OWNER>.TMP_REZ_REZ");
    Rez->Open();
    Formate(Rez, {"cant", "rez", "restcom", "rezini", "rezfurn", "rezCmdfurn", "necesar", "necesarini", "rezolvat"});
    // Sorts by Idx, then by name within the same Idx; Idx also drives the row colours and the
    // editing of Rez.
    Rez->IndexDefs().Add("Nivel", "Idx;Denumire");
    Rez->SetIndexName("Nivel");
    // A second cursor over the same rows, with a position of its own, so BRezervariClick can walk
    // the components without moving the grid or firing RezChange. It is made anew here because Rez
    // has just been reopened.
    RezClone = std::make_unique<TMemTable>(nullptr);
    RezClone->CloneCursor(*Rez, true, true);
    DSCCom1->SetDataSet(CCom1);
    DSRez->SetDataSet(Rez);
    DSNod->SetDataSet(MyProiectNod);
    DeschideRezView();
    // Attached again once all four queries are open, since the handlers touch every one of them.
    CCom1->AfterScroll = [this](TDataSet *) { CCom1Change(); };
    Rez->AfterScroll = [this](TDataSet *) { RezChange(); };
    CCom1->First();
    // Called outright as well, so that filters, column state and stock text are set even if First
    // had nowhere to move.
    CCom1Change();
}

void TFrmRezCom::CCom1Change()
{
    // Without an order line the filter asks for key 0, which leaves no component of another line
    // in view.
    Rez->SetFilter(" CodComanda1 = " + IntToStr(CCom1->IsEmpty() ? 0 : Cod(CCom1, "CodComanda1")));
    Rez->SetFiltered(true);
    Rez->First();
    RezChange();
}

// Tells whether a component has a supply request or goods still to arrive, stopping at the first
// one found. It walks a cursor of its own, so the current component stays where it is.
bool TFrmRezCom::SuntFurnizori() const
{
    TMemTable c(nullptr);
    c.CloneCursor(*Rez, true);
    for (c.First(); !c.Eof(); c.Next())
        if (Nr(&c, "RezFurn") != 0 || Nr(&c, "RezCmdFurn") != 0)
            return true;
    return false;
}

void TFrmRezCom::ColoanaRezReadOnly()
{
    const bool furnizori = SuntFurnizori();
    // Supply quantities lock the column in both branches. Without them, a component with Idx 3 is
    // open for manual placing, while another one is open when CmdRezProd is 1: Idx 1 with
    // CmdRezProd 0 is locked, with 1 it is open. An empty Rez follows the second branch.
    const bool ro =
        !Rez->IsEmpty() && Nr(Rez, "Idx") == 3 ? furnizori : !(KConst->AsInteger("CmdRezProd") == 1 && !furnizori);
    GRez->GetColumnByFieldName("Rez")->SetReadOnly(ro);
}

// Brings everything that hangs on the current component into line: dimensions, project nodes,
// stock reservations, the lock on Rez and the stock text. An empty Rez gives the keys 0 and 0.
void TFrmRezCom::RezChange()
{
    const int64_t linie = Rez->IsEmpty() ? 0 : Cod(Rez, "CodComanda1");
    const int64_t obiect = Rez->IsEmpty() ? 0 : Cod(Rez, "CodObiect");
    if (UMSpecObj && !Rez->IsEmpty())
        LDimensiuni->SetCaption(UMSpecObj->PuneDimensiuni(Cod(Rez, "UM1"), true, false));
    // Both datasets carry the same two key fields, so one filter text serves them. ImparteRezervat
    // relies on it, since it rewrites the nodes it finds in view.
    const String f = "CodComanda1 = " + IntToStr(linie) + " and Codobiect = " + IntToStr(obiect);
    for (TDataSet *d : {static_cast<TDataSet *>(MyProiectNod), static_cast<TDataSet *>(RezView)})
    {
        d->SetFilter(f);
        d->SetFiltered(true);
    }
    ColoanaRezReadOnly();
    ShowInfoClick();
}

void TFrmRezCom::QlvDBEditFormShow()
{
    CCom1->First();
    for (TQlvDBGrid *g : {GCmd1, GRez, gnod})
        g->InitRunTimeConfig(Name(), "0", "?");
    for (TQlvGlassButton *b : {bAnulareTot, BAllF, BAll, bAnulare, BRezervariF, BRezervari})
        b->SetEnabled(true);
    GRez->SetEnabled(true);
    GRez->SetRowHeights();
}

void TFrmRezCom::BRezervariClick(TQlvGlassButton *Sender)
{
    // Set at each click from the tag, then it selects both the check below and the procedure to
    // call.
    NumaiCmdF = Sender->Tag() == 1;
    if (!NumaiCmdF)
    {
        bool toate = true;
        // A code of 0 counts as missing. Only reserving asks this question; a supply request goes
        // straight to the server. The default answer is No, which leaves before anything has
        // changed.
        for (RezClone->First(); !RezClone->Eof(); RezClone->Next())
            if (Cod(RezClone.get(), "CodGest") == 0 || Cod(RezClone.get(), "CodIOArt") == 0)
                toate = false;
        if (!toate && MultiLangMsgDlg("Nu au toate liniile Gestiune/Tip contabil.##Continui?#", String(), mtWarning,
                                      taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
            return;
    }
    const bool linie = Sender == BRezervari || Sender == BRezervariF;
    const int64_t cod = linie && !CCom1->IsEmpty() ? Cod(CCom1, "CodComanda1") : 0;
    {
        TClepsidra ceas;
        Apel(NumaiCmdF ? "PKG_REZERVARI.CERERE_ACHIZITIE" : "PKG_REZERVARI.DoRezervare", {cod});
    }
    PopuleazaTabele(true);
    // The rebuild went back to the first line, so the line is found again by its key. CCom1Change
    // is called outright for the case where that line is already current and no scroll happens.
    if (cod != 0 && CCom1->Locate("CodComanda1", Variant(cod)))
        CCom1Change();
}

void TFrmRezCom::bAnulareClick(TQlvGlassButton *Sender)
{
    const bool linie = Sender == bAnulare;
    const String intrebare =
        linie ? "Renunti la rezervarile articolului comandat?" : "Renunti la rezervarile intregii comenzi?";
    if (MultiLangMsgDlg(intrebare, String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    {
        TClepsidra ceas;
        // Article 0 and kind 3 leave the release unrestricted in both respects, so the scope rests
        // on the first argument alone: the current line's key for bAnulare, 0 for bAnulareTot.
        RezComFrm::StergeRezervareObiect(linie && !CCom1->IsEmpty() ? Cod(CCom1, "CodComanda1") : 0, 0, 3);
    }
    PopuleazaTabele(true);
}

void TFrmRezCom::ChooseGestIoArt(bool Alege_Gest, bool Alege_Cont)
{
    // The outcome is left in these four fields for DoGestIoArt. A code still at -1 afterwards
    // means not chosen, either because the dialog was not asked for or because it was cancelled.
    CodGest = -1;
    CodIOArt = -1;
    Gest = "???";
    DenIOArt = "???";
    const String text = Rez->IsEmpty() ? String() : Rez->FieldByName("Gest_IoArt")->AsString();
    // Opens the lookup's view if needed and shows its search starting from the component's present
    // code. Null stands for both a cancelled search and a lookup without properties, and callers
    // treat the two alike.
    auto alege = [this](TQlvDBDataConnection *DC, int64_t Init) -> TDataSet *
    {
        DC->EnsureConnected();
        TQlvDBDataViewProps *p = DC->Props();
        if (!p)
            return nullptr;
        if (TDataSet *v = DC->DataSet(); v && !v->Active())
            v->Open();
        QChar key(13);
        return p->ShowSearch(key, GRez, -1, Init, -1) == mrOk ? DC->DataSet() : nullptr;
    };
    if (Alege_Gest)
    {
        if (TDataSet *v = alege(DCGest, Rez->IsEmpty() ? 0 : Cod(Rez, "CodGest")))
        {
            CodGest = v->FieldByName("CodGest")->AsLargeInt();
            Gest = v->FieldByName("Den_Gest")->AsString();
        }
        else
            Gest = Inainte(text);
    }
    if (Alege_Cont)
    {
        if (TDataSet *v = alege(DCIOArt, Rez->IsEmpty() ? 0 : Cod(Rez, "CodIOArt")))
        {
            CodIOArt = v->FieldByName("CodIOArt")->AsLargeInt();
            DenIOArt = v->FieldByName("Den_IOArt")->AsString();
        }
        else
            DenIOArt = Dupa(text);
    }
}

void TFrmRezCom::DoGestIoArt()
{
    if ((CodGest == -1 && CodIOArt == -1) || Rez->IsEmpty())
        return;
    Rez->Edit();
    // The half that was not chosen keeps its code, and its name is looked up from that code, so
    // the joined text agrees with both. With 3 and 5 in the row and CodGest 7 chosen, the row ends
    // with 7 and 5.
    if (CodGest == -1)
        Gest = GetDenGest(Cod(Rez, "CodGest"));
    else
        Rez->FieldByName("CodGest")->SetAsLargeInt(CodGest);
    if (CodIOArt == -1)
        DenIOArt = GetDenIoArt(Cod(Rez, "CodIOArt"));
    else
        Rez->FieldByName("CodIOArt")->SetAsLargeInt(CodIOArt);
    // The same order and separator that Inainte and Dupa split by when the cell is drawn.
    Rez->FieldByName("Gest_IoArt")->SetAsString(Gest + "\r" + DenIOArt);
    Rez->Post();
    // Both codes are sent from the posted row, so the one that was not chosen goes with its
    // present value. This call is what brings the change to the server before a later rebuild.
    Apel("PKG_REZERVARI.UpdateGestIoArt",
         {Cod(Rez, "CodComanda1"), Cod(Rez, "CodObiect"), Cod(Rez, "CodGest"), Cod(Rez, "CodIOArt")});
}

namespace
{
// Every component of every order line, the lines from the last.
void PeToate(TFrmRezCom *w, const std::function<void()> &Fn)
{
    // Keeps the grid from redrawing at each step of the walk.
    w->Rez->DisableControls();
    struct Reactivare
    {
        TDataSet *d;
        ~Reactivare() { d->EnableControls(); }
    } reactivare{w->Rez};
    // The destructor of reactivare, declared just above, switches the controls back on even when
    // Fn throws; otherwise the grid would stay frozen.
    for (w->CCom1->Last(); !w->CCom1->IsEmpty() && !w->CCom1->Bof();)
    {
        // Rez must be filtered to this line before the inner loop, which would otherwise go
        // through another line's components.
        w->CCom1Change();
        for (w->Rez->First(); !w->Rez->Eof(); w->Rez->Next())
            Fn();
        // Leaves while still on the first record: three lines are visited as 3, 2, 1 and the walk
        // ends on 1 without stepping before it.
        if (w->CCom1->RecNo() <= 1)
            break;
        w->CCom1->Prior();
    }
}
} // namespace

void TFrmRezCom::BGestClick()
{
    ChooseGestIoArt(true, false);
    if (CodGest == -1)
        return;
    // The chosen code is set again for each component, while -1 for CodIOArt lets each keep its
    // own accounting type. DoGestIoArt makes one server call per component, so two lines of three
    // components mean six calls.
    const int64_t cod = CodGest;
    PeToate(this,
            [this, cod]
            {
                CodGest = cod;
                CodIOArt = -1;
                DoGestIoArt();
            });
}

void TFrmRezCom::BContClick()
{
    ChooseGestIoArt(false, true);
    if (CodIOArt == -1)
        return;
    const int64_t cod = CodIOArt;
    PeToate(this,
            [this, cod]
            {
                CodIOArt = cod;
                // The mirror case: -1 here keeps each component's own management unit.
                CodGest = -1;
                DoGestIoArt();
            });
}

void TFrmRezCom::GRezEditButtonClick()
{
    TField *f = GRez->SelectedField();
    if (!f || Rez->IsEmpty())
        return;
    const String camp = UpperCase(f->FieldName());
    if (camp == "GEST_IOART")
    {
        // The two searches follow one another and can be cancelled separately; with both cancelled
        // DoGestIoArt does nothing.
        ChooseGestIoArt(true, true);
        DoGestIoArt();
    }
    else if (camp == "REZ")
        RezervaManual();
}

void TFrmRezCom::RezervaManual()
{
    DeschideRezView();
    TDataSet *r = Rez;
    const TDateTime data = DinSituatie ? TDateTime(DataDeAzi()) : r->FieldByName("DataDoc")->AsDateTime();
    // The quantity to place is what is already reserved plus what is uncovered, because the dialog
    // also gets the existing reservations and may change them: 4 reserved and 6 uncovered give 10.
    const double deStins = Nr(r, "RezINI") + Nr(r, "RestCom");
    // Both keys are copied now because the rebuild at the end moves Rez to another record.
    const int64_t linie = Cod(r, "CodCOmanda1"), obiect = Cod(r, "CodObiect");
    const bool tip3 = Nr(r, "Idx") == 3;
    {
        // The dialog is handed RezView, so it lives in a block of its own and is gone before
        // PopuleazaTabele closes and reopens that query.
        TStocLinkInventar s(this, data, false, 0, int32_t(obiect), r->FieldByName("Den_UMSec")->AsString(),
                            r->FieldByName("Den_UM1")->AsString(), r->FieldByName("Den_UM2")->AsString(), deStins, 0, 0,
                            r->FieldByName("Denumire")->AsString(), 0, String(), 0, data, String(),
                            int32_t(Cod(r, "UMSEC")), 1.0, RezView, true, linie, 0, 0, int32_t(Cod(r, "RelatieUM1")),
                            Nr(r, "D1"), Nr(r, "D2"), Nr(r, "D3"));
        s.SubunitateDoc = int32_t(GetSubunitateDoc(-1, false));
        if (s.ShowModal() == mrOk)
        {
            // DeStins comes back as the part left uncovered. With 4 reserved, 6 uncovered and 3
            // left, the new reservation is 4 + 6 - 3 = 7 and RestCom becomes 3.
            const double rez = Nr(r, "Rez") + Nr(r, "RestCom") - s.DeStins;
            r->Edit();
            r->FieldByName("Rez")->SetAsFloat(rez);
            // Kept equal to Rez, since the next manual placing computes its quantity from RezINI
            // and the printed list reads it too.
            r->FieldByName("RezINI")->SetAsFloat(rez);
            r->FieldByName("RestCom")->SetAsFloat(s.DeStins);
            r->Post();
            ImparteRezervat(rez);
        }
    }
    // A component with Idx 3 keeps the figures just written to the local rows. For others the
    // tables are computed again, even after a cancelled dialog, and then line and component are
    // found again, the line first because Rez is filtered by it.
    if (!tip3)
    {
        PopuleazaTabele(true);
        if (CCom1->Locate("CodComanda1", Variant(linie)))
            CCom1Change();
        Rez->Locate("CodObiect", Variant(obiect));
    }
}

void TFrmRezCom::ImparteRezervat(double Rezervat)
{
    TDataSet *n = MyProiectNod;
    // All nodes are cleared first, since the second pass stops at the node where the quantity runs
    // out and would leave old figures on the ones after it.
    for (n->First(); !n->Eof(); n->Next())
    {
        n->Edit();
        n->FieldByName("Rezervat")->SetAsFloat(0);
        n->Post();
    }
    double ramas = Rezervat;
    for (n->First(); !n->Eof(); n->Next())
    {
        const double necesar = Nr(n, "Necesar");
        n->Edit();
        // Each node gets its need or what is left, whichever is smaller: 10 over needs of 4, 5 and
        // 3 gives 4, 5 and 1. Anything beyond the total need is assigned to no node.
        n->FieldByName("Rezervat")->SetAsFloat(necesar > ramas ? ramas : necesar);
        n->Post();
        if (necesar > ramas)
            break;
        ramas -= necesar;
    }
}

void TFrmRezCom::BProiectClick()
{
    // ArataNodEchiv is tested before use, so the button does nothing while it is unset, nor for a
    // line without a project.
    if (CCom1->IsEmpty() || Cod(CCom1, "CodProiect") == 0 || !NProiectDB::ArataNodEchiv)
        return;
    TQlvDBSQLTable noduri(nullptr);
    noduri.SetConnection(Qlv32_MainSQLConnection);
    noduri.SetSQLText("select * from <owner>.NodEchiv where codcomanda1 = " + IntToStr(Cod(CCom1, "CodComanda1")));
    noduri.Open();
    NProiectDB::TNodEchivCerere c;
    c.EditMode = false;
    c.CodProiect = Cod(CCom1, "CodProiect");
    c.CodComanda1 = Cod(CCom1, "CodComanda1");
    // The accepted remainder multiplied by the line's Paritate: 10 with a Paritate of 2 is passed
    // as 20.
    c.CantAcceptat = Nr(CCom1, "RestAcceptat") * Nr(CCom1, "Paritate");
    // Points to a local query, so it is valid until this method returns and must not be kept
    // beyond the call.
    c.NodEch = &noduri;
    NProiectDB::ArataNodEchiv(c);
}

void TFrmRezCom::ShowInfoClick()
{
    // RezChange comes through here as well, so while the box is unticked moving between components
    // costs no stock query.
    if (!ShowInfo->Checked())
    {
        InfoStoc->Clear();
        return;
    }
    if (Rez->IsEmpty())
        return;
    String den;
    double par = 1;
    GetInfoStoc(Date(), Cod(Rez, "CodObiect"), 0, 1, String(), InfoStoc, den, par, false, false, false, false, 0, 0);
}

void TFrmRezCom::ScrieRezervariComanda()
{
    // Emptied first, so rows from an earlier print don't mix with the new ones.
    CurataTabla("TMP_REZERVARI_COMANDA", Qlv32_MainSQLConnection);
    TQlvDBSQLTable t(nullptr);
    t.SetConnection(Qlv32_MainSQLConnection);
    t.SetCachedUpdates(true);
    t.SetSQLText("SELECT * FROM <OWNER>.TMP_REZERVARI_COMANDA");
    t.Open();
    // Separate cursors, so walking and filtering them leaves the grids' position and the filter on
    // Rez alone.
    TMemTable linii(nullptr), componente(nullptr);
    linii.CloneCursor(*CCom1, true);
    componente.CloneCursor(*Rez, true);
    for (linii.First(); !linii.Eof(); linii.Next())
    {
        // The filter is changed for each line. A line without components adds no row, so lines
        // with 3, 0 and 2 components give five rows.
        componente.SetFilter("CodComanda1 = " + IntToStr(Cod(&linii, "CodComanda1")));
        componente.SetFiltered(true);
        for (componente.First(); !componente.Eof(); componente.Next())
        {
            t.Append();
            t.FieldByName("PRODUS")->SetAsString(linii.FieldByName("Denumire")->AsString());
            t.FieldByName("UMPRODUS")->SetAsString(linii.FieldByName("UM")->AsString());
            // Copied as a variant, so an empty Termen stays null and doesn't turn into a zero
            // date.
            t.FieldByName("TERMEN")->SetValue(linii.FieldByName("Termen")->Value());
            t.FieldByName("CANTACCEPTAT")->SetAsFloat(Nr(&linii, "RestAcceptat"));
            t.FieldByName("COMPONENT")->SetAsString(componente.FieldByName("Denumire")->AsString());
            t.FieldByName("GESTIUNE")->SetAsString(GetDenGest(Cod(&componente, "CodGest")));
            t.FieldByName("TIPCONTABIL")->SetAsString(GetDenIoArt(Cod(&componente, "CodIOArt")));
            t.FieldByName("UMCOMPONENT")->SetAsString(componente.FieldByName("UM")->AsString());
            t.FieldByName("NECESAR")->SetAsFloat(Nr(&componente, "NecesarIni"));
            t.FieldByName("REZSTOC")->SetAsFloat(Nr(&componente, "RezIni"));
            t.FieldByName("CERFURN")->SetAsFloat(Nr(&componente, "RezFurnIni"));
            t.FieldByName("NESOSIT")->SetAsFloat(Nr(&componente, "RezCmdFurn"));
            t.FieldByName("NEACOPERIT")->SetAsFloat(Nr(&componente, "RestCom"));
            t.Post();
        }
    }
    // The rows sit in the cache until here. With 0 errors allowed, a single refused row raises the
    // exception, so the list isn't printed from a partly filled table; without rows there is
    // nothing to send.
    if (t.UpdatesPending() && t.ApplyUpdates(0) != 0)
        throw Exception("TMP_REZERVARI_COMANDA: " + t.RowError());
    t.CommitUpdates();
}

void TFrmRezCom::BPrintClick()
{
    // Asked before the table is written, so backing out of the version choice leaves the session's
    // rows untouched.
    if (!CereVerLista(261, BPrint, false, "Versiuni posibile", true))
        return;
    // The list reads its rows from this table, so it must be filled before DoListare runs.
    ScrieRezervariComanda();
    TListRezervari lista(CodComanda, BPrint, 261, false);
    lista.DoListare();
}
