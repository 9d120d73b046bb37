// The storage-location card and its row of cells.
#include "nomenclatures/LocatiiFrm.h"
#include "nomenclatures/LocatiiDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NGestDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Red sits in the low byte, green in the second and blue in the third: Rgb(190, 220, 250) gives
// 0xFADCBE.
constexpr TColor Rgb(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

// What the drawing needs of one location: its number of cells, its name and the code of its left
// neighbour. The defaults describe an unknown location: no cells, the name "?" and no neighbour.
struct TDateLoc
{
    int Celule = 0;
    String Den = "?";
    int64_t Vecin = 0;
};

// Readings of the drawing draw what they have: a database error gives the defaults.
TDateLoc GetDateLocatie(int64_t Cod)
{
    TDateLoc r;
    // Code 0 means no location, so a missing neighbour gets the defaults without a query.
    if (Cod <= 0)
        return r;
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT * FROM <OWNER>.NLOCATII WHERE CODLOCATIE = " + IntToStr(Cod));
        q.Open();
        // A code without a row leaves the defaults too, so callers cannot tell it from an error
        // and need not.
        if (!q.IsEmpty())
        {
            r.Celule = q.FieldByName("NRCELULE")->AsInteger();
            r.Den = q.FieldByName("DENUMIRE")->AsString();
            r.Vecin = q.FieldByName("CODVECINLEFT")->AsLargeInt();
        }
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("CitesteLocatie");
    }
    return r;
}

// The right neighbour is not stored on the location itself: it is the row that names Cod as its
// left neighbour. The lowest code wins if several do; 0 stands for none and also for a failed
// query.
int64_t VecinDreapta(int64_t Cod)
{
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText(" SELECT CodLocatie FROM <OWNER>.NLOCATII WHERE CODVECINLeft = " + IntToStr(Cod) +
                     " ORDER BY CodLocatie");
        q.Open();
        return q.IsEmpty() ? 0 : q.Fields(0)->AsLargeInt();
    }
    catch (...)
    {
        return 0;
    }
}

TQlvDBActiveEdit *Edit(TFrmLocatii *f, TWinControl *p, const char *Name, const char *Label, const char *Field, int L,
                       int T, int W)
{
    return CardEdit(f, p, f->MainSource(), Name, Label, Field, L, T, W, 160);
}

// Both lookups made with this store a CODLOCATIE in Field and show the column Afis in its place.
TQlvDBLookup *Lookup(TFrmLocatii *f, TWinControl *p, const char *Name, const char *Label, const char *Field,
                     const char *Afis, TQlvDBDataConnection *dc, int L, int T)
{
    return CardLookupButton(f, p, f->MainSource(), Name, Label, Field, dc, "CODLOCATIE", Afis, L, T, 400);
}
} // namespace

// The new X counts from the fixed location's first cell, and a negative X reaches into the left
// neighbour, down to -CellsSt. At that end, or at 0 without left cells, X stays as it is.
int TRandLocatii::ToTheLeft(int X, int64_t &CodLocFixa) const
{
    int r = X;
    if (X > 0 || std::abs(X) < CellsSt)
        r = X - 1;
    // wholly inside the left neighbour: it becomes the fixed location
    if (r < 0 && std::abs(r) > NrCelule - 1 && CodLocSt > 0)
    {
        // X is restated from the left neighbour's first cell. With CellsSt = 5 and NrCelule = 2, a
        // step from -1 gives -2, so both cells lie in the neighbour and X becomes 5 - 2 = 3, its
        // cells 3 and 4.
        r = std::max(0, CellsSt - std::abs(r));
        CodLocFixa = CodLocSt;
    }
    return r;
}

int TRandLocatii::ToTheRight(int X, int64_t &CodLocFixa) const
{
    int r = X;
    // The last start that still fits ends on the right neighbour's last cell: with CellsF = 4,
    // CellsDr = 3 and NrCelule = 2 it is X = 5, which takes cells 5 and 6 of 0 to 6.
    if (X < CellsF + CellsDr - NrCelule)
        r = X + 1;
    // The start has just left the fixed location, so the whole mobile location is in the right
    // neighbour and X restarts at its cell 0. With CellsF = 4 this happens on the step from 3 to
    // 4.
    if (r > 0 && r == CellsF && CodLocDr > 0)
    {
        r = 0;
        CodLocFixa = CodLocDr;
    }
    return r;
}

// With Own of 4 cells, X = 3 and N = 2 mark Own[3] and Right[0]. Cells past the end of Right, or
// past Own when Right is null, are dropped.
void MarcheazaCelule(std::vector<String> &Own, std::vector<String> *Left, std::vector<String> *Right, int X, int N)
{
    for (int i = X; i < X + N; ++i)
    {
        if (i < 0)
            continue;
        if (i < int(Own.size()))
            Own[size_t(i)] += "X";
        else if (Right && i - int(Own.size()) < int(Right->size()))
            (*Right)[size_t(i - int(Own.size()))] += "X";
    }
    if (X < 0 && Left)
    {
        // With Left of 5 cells, X = -1 gives k = 4, the cell that touches Own. A start further
        // left than Left reaches gives a negative k and marks nothing here.
        const int k = int(Left->size()) - std::abs(X);
        if (k >= 0)
            (*Left)[size_t(k)] += "X";
    }
}

TFrmLocatii::TFrmLocatii(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmLocatii");
    SetCaption("Nomenclator LOCATII gestiuni");
    SetBounds(80, 60, 720, 470);
    edDenumire = Edit(this, this, "edDenumire", "&Denumire", "DENUMIRE", 16, 44, 300);
    edNrCelule = Edit(this, this, "edNrCelule", "Dimensiunea (nr.celule)", "NrCelule", 16, 72, 80);
    rgTip = new TQlvDBActiveRadioGroup(this);
    rgTip->SetName("rgTip");
    rgTip->SetParent(this);
    rgTip->SetBounds(500, 40, 190, 56);
    rgTip->Items()->Add("Locatie FIXA");
    rgTip->Items()->Add("Locatie MOBILA ");
    TStringList valori;
    // The values pair with the captions by position: the first, the fixed kind, stores 0 and the
    // second, the mobile kind, stores 1. DoAspect tests for that 1.
    valori.Add("0");
    valori.Add("1");
    rgTip->SetValues(&valori);
    rgTip->SetDataSource(MainSource());
    rgTip->SetDataField("TIPLOCATIE");
    auto *gest = new TCardLookup<TDBGest>(this, "DCGest", DBGest, &TDBGest::Make,
                                          [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
                                          [](TDBGest *x) { return x->ViewMicAllGest; });
    // a module with a tag keeps the management unit of its locations
    gest->OnConnect = [gest](TObject *)
    {
        // DoShow disables BGest by the same test on the tag, so the two conditions must change
        // together.
        if (!DBLocatii || DBLocatii->Tag() == 0)
            gest->Conecteaza();
    };
    // Set before the next statement, which hands DCGest to the lookup button.
    DCGest = gest;
    BGest = CardLookupButton(this, this, MainSource(), "BGest", "Gestiunea", "CodGest", DCGest, "CODGEST", "den_gest",
                             16, 98, 460);
    auto *ld = new TLabel(this);
    ld->SetParent(this);
    ld->SetCaption("Descriere");
    ld->SetBounds(16, 131, 150, 16);
    mDescriere = new TQlvDBActiveMemo(this);
    mDescriere->SetName("mDescriere");
    mDescriere->SetParent(this);
    mDescriere->SetBounds(176, 128, 300, 44);
    mDescriere->SetDataSource(MainSource());
    mDescriere->SetDataField("DESCRIERE");
    chkInactiv = new TQlvDBActiveCheckBox(this);
    chkInactiv->SetName("chkInactiv");
    chkInactiv->SetParent(this);
    chkInactiv->SetCaption("Inactiva");
    chkInactiv->SetBounds(500, 128, 120, 20);
    chkInactiv->SetDataSource(MainSource());
    chkInactiv->SetDataField("Inactiv");
    // the column holds 0 and 1
    chkInactiv->SetValueChecked("1");
    chkInactiv->SetValueUnchecked("0");

    auto *fixe = new TCardLookup<TDBGest>(this, "DCLocatii", DBGest, &TDBGest::Make,
                                          [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
                                          [](TDBGest *x) { return x->ViewMicLocatiiFixe; });
    // The choice check is hung on the properties once the connection is made. BVecin and BFixa
    // share this connection, so the check covers both the left neighbour and the fixed location.
    fixe->DupaConectare = [this, fixe](TDataSet *)
    {
        if (fixe->Props())
            fixe->Props()->OnChoose = [this](QChar &, TDataSet *d, bool &Poate)
            { Poate = d && d->Active() && !d->IsEmpty() && OnChooseVecin(d->FieldByName("CODLOCATIE")->AsLargeInt()); };
    };
    DCLocatii = fixe;
    PFixa = new TPanel(this);
    PFixa->SetName("PFixa");
    PFixa->SetParent(this);
    // PFixa and PMobila take the same rectangle; DoAspect shows one of them according to the kind.
    // The external code therefore has an editor on each, bound to the same field.
    PFixa->SetBounds(8, 180, 700, 64);
    PFixa->SetCaption(String());
    BVecin = Lookup(this, PFixa, "BVecin", "Locatie vecina la stanga", "CODVECINLeft", "DENUMIRE", DCLocatii, 8, 6);
    edIndex = Edit(this, PFixa, "edIndex", "Index traseu", "IndexLocal", 8, 34, 80);
    edCodExternF = Edit(this, PFixa, "edCodExternF", "Cod extern", "codextern", 360, 34, 120);
    PMobila = new TPanel(this);
    PMobila->SetName("PMobila");
    PMobila->SetParent(this);
    PMobila->SetBounds(8, 180, 700, 64);
    PMobila->SetCaption(String());
    BFixa = Lookup(this, PMobila, "BFixa", "Depozitat in locatia FIXA", "CODLOCFIXA", "DENUMIRE", DCLocatii, 8, 6);
    edCodExternM = Edit(this, PMobila, "edCodExternM", "Cod extern", "codextern", 8, 34, 120);

    PGraf = new TScrollBox(this);
    PGraf->SetName("PGraf");
    PGraf->SetParent(this);
    PGraf->SetBounds(8, 252, 700, 120);
    PGraf->SetAutoScroll(true);
    PGCells = new TPanel(this);
    PGCells->SetName("PGCells");
    PGCells->SetParent(PGraf);
    // The width stays 0 until InitCells knows how many cells the row has.
    PGCells->SetBounds(0, 0, 0, 100);
    PGCells->SetCaption(String());
    // Labels start without width and are sized by InitCells, which also reads the colour back from
    // them for the free cells below.
    auto eticheta = [this](const char *Name, TColor c)
    {
        auto *l = new TLabel(this);
        l->SetName(Name);
        l->SetParent(PGCells);
        l->SetColor(c);
        l->SetBounds(0, 0, 0, 16);
        return l;
    };
    LVecinS = eticheta("LVecinS", Rgb(190, 220, 250));
    LCurrent = eticheta("LCurrent", Rgb(200, 240, 200));
    LVecinD = eticheta("LVecinD", Rgb(190, 220, 250));
    PCell = new TPanel(this);
    PCell->SetName("PCell");
    PCell->SetParent(PGCells);
    // The cells take heights 16 to 51 of the row, so the marker of the edited location slides just
    // below them.
    PCell->SetBounds(0, 58, 30, 30);
    PCell->SetColor(Rgb(90, 160, 250));
    PButt = new TPanel(this);
    PButt->SetName("PButt");
    PButt->SetParent(this);
    PButt->SetBounds(8, 380, 700, 36);
    PButt->SetCaption(String());
    BStanga = CardButton(this, PButt, "BStanga", "<", 8, 4, 40, 28);
    BStanga->OnClick = [this](TObject *) { BStangaClick(); };
    BDreapta = CardButton(this, PButt, "BDreapta", ">", 56, 4, 40, 28);
    BDreapta->OnClick = [this](TObject *) { BDreaptaClick(); };
    edCoordX = Edit(this, PButt, "edCoordX", "Coord X", "CoordX", 110, 6, 60);
    // The coordinate is not typed: the arrows and DataChange write it, so it stays in step with
    // the drawing.
    edCoordX->SetReadOnly(true);
}

// The cell panels are made without an owner, so the form would not free them by itself.
TFrmLocatii::~TFrmLocatii() { Elibereaza(); }

// Gives null when there is no source, no dataset or a closed one; callers test this before they
// touch a field.
TDataSet *TFrmLocatii::Date() const
{
    TDataSet *d = MainSource() ? MainSource()->DataSet() : nullptr;
    return d && d->Active() ? d : nullptr;
}

void TFrmLocatii::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (BGest)
        BGest->SetEnabled(!DBLocatii || DBLocatii->Tag() == 0);
    // the lookups name what the location holds from the start, not only once searched
    DCGest->EnsureConnected();
    DCLocatii->EnsureConnected();
    for (TQlvDBLookup *b : {BGest, BVecin, BFixa})
        b->UpdateText();
    if (MainSource())
        MainSource()->OnDataChange = [this](TObject *, TField *f) { DataChange(f); };
    // The order matters: DoAspect decides whether the row is visible, InitCells builds the cells,
    // and AranjeazaCurr needs both. The stored CoordX is shown as it is; no free cell is searched
    // on opening.
    DoAspect();
    InitCells();
    if (TDataSet *d = Date())
        AranjeazaCurr(d->FieldByName("CoordX")->AsInteger());
}

void TFrmLocatii::DoAspect()
{
    TDataSet *d = Date();
    // Without an open dataset the card shows the fixed kind. This test also protects the reads of
    // d below, which run just for a mobile location.
    const bool mobila = d && d->FieldByName("TIPLOCATIE")->AsInteger() == 1;
    PFixa->SetVisible(!mobila);
    PMobila->SetVisible(mobila);
    // The row makes sense for a mobile location with at least one cell and a chosen fixed
    // location. The visibility of PGraf is then the flag that AranjeazaCurr and CautaCoordX read.
    const bool graf = mobila && d->FieldByName("NrCelule")->AsInteger() >= 1 &&
                      d->FieldByName("CODLOCFIXA")->AsLargeInt() > 0;
    PGraf->SetVisible(graf);
    PButt->SetVisible(graf);
}

// Clearing the lists after the deletes lets InitCells and the destructor both call this without
// freeing a panel twice.
void TFrmLocatii::Elibereaza()
{
    for (auto *l : {&LeftCells, &CurrCells, &RightCells})
    {
        for (TPanel *p : *l)
            delete p;
        l->clear();
    }
}

// Rebuilds the whole row from the database. Everything is reset first, so an early return leaves
// empty lists together with zero counts in Rand, which AranjeazaCurr relies on when it indexes the
// cells.
void TFrmLocatii::InitCells()
{
    Elibereaza();
    PCell->SetVisible(false);
    Rand = TRandLocatii{};
    DenLocSt.clear();
    DenLocF.clear();
    DenLocDr.clear();
    TDataSet *d = Date();
    // Kept in the member so the arrow handlers can tell whether a step moved the location to
    // another fixed one.
    CodLocFixa = d ? d->FieldByName("CODLOCFIXA")->AsLargeInt() : 0;
    if (CodLocFixa == 0)
        return;
    Rand.NrCelule = d->FieldByName("NrCelule")->AsInteger();
    PCell->SetVisible(Rand.NrCelule > 0);
    if (Rand.NrCelule == 0)
        return;
    // 10 less than the cells it covers, with 5 left free on each side by AranjeazaCurr: 2 cells
    // give 2 * 40 - 10 = 70.
    PCell->SetWidth(Rand.NrCelule * CellWidth - 10);
    const TDateLoc f = GetDateLocatie(CodLocFixa);
    Rand.CellsF = f.Celule;
    DenLocF = f.Den;
    Rand.CodLocSt = f.Vecin;
    const TDateLoc s = GetDateLocatie(Rand.CodLocSt);
    Rand.CellsSt = Rand.CodLocSt > 0 ? s.Celule : 0;
    DenLocSt = s.Den;
    Rand.CodLocDr = VecinDreapta(CodLocFixa);
    const TDateLoc r = GetDateLocatie(Rand.CodLocDr);
    Rand.CellsDr = Rand.CodLocDr > 0 ? r.Celule : 0;
    DenLocDr = r.Den;

    // One mark per cell, empty for a free one. The captions of the panels come from these, and
    // CautaCoordX later finds a free cell by its empty caption.
    std::vector<String> st(size_t(Rand.CellsSt)), cf(size_t(Rand.CellsF)), dr(size_t(Rand.CellsDr));
    // The edited location is left out of the query, or its own stored place would count as taken.
    const int64_t editata = d->FieldByName("CODLOCATIE")->AsLargeInt();
    auto ocupate = [&](int64_t Fixa, std::vector<String> &Own, std::vector<String> *L, std::vector<String> *R)
    {
        if (Fixa <= 0)
            return;
        try
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Qlv32_MainSQLConnection);
            q.SetSQLText(" SELECT * FROM <OWNER>.NLOCATII WHERE CODLOCFIXA = " + IntToStr(Fixa) +
                         " AND CODLOCATIE <> " + IntToStr(editata));
            q.Open();
            for (q.First(); !q.Eof(); q.Next())
                MarcheazaCelule(Own, L, R, q.FieldByName("COORDX")->AsInteger(), q.FieldByName("NRCELULE")->AsInteger());
        }
        catch (...)
        {
            qlvdata::TraceIgnoredError("CeluleOcupate");
        }
    };
    // All three locations are read because a mobile one may stick out of its own: those of the
    // left neighbour can run into the first cells here, those of the right one can begin in the
    // last cells here.
    ocupate(Rand.CodLocSt, st, nullptr, &cf);
    ocupate(CodLocFixa, cf, &st, &dr);
    ocupate(Rand.CodLocDr, dr, &cf, nullptr);

    // Deplasare is the number of cells drawn before this group. With 5 cells on the left, cell 1
    // of the fixed location stands at (1 + 5) * 40 = 240.
    auto creeaza = [this](std::vector<TPanel *> &Lista, const std::vector<String> &Marcaj, TColor Baza, TColor Ocupat,
                          int Deplasare)
    {
        for (size_t i = 0; i < Marcaj.size(); ++i)
        {
            auto *p = new TPanel(nullptr);
            p->SetParent(PGCells);
            p->SetBounds((int(i) + Deplasare) * CellWidth, 16, CellWidth, 35);
            p->SetCaption(Marcaj[i]);
            p->SetColor(Marcaj[i].isEmpty() ? Baza : Ocupat);
            Lista.push_back(p);
        }
    };
    creeaza(LeftCells, st, LVecinS->Color(), Rgb(250, 75, 75), 0);
    creeaza(CurrCells, cf, LCurrent->Color(), Rgb(253, 164, 111), Rand.CellsSt);
    creeaza(RightCells, dr, LVecinD->Color(), Rgb(250, 75, 75), Rand.CellsSt + Rand.CellsF);
    LVecinS->SetVisible(!LeftCells.empty());
    LVecinS->SetBounds(0, 0, Rand.CellsSt * CellWidth, 16);
    LVecinS->SetCaption(DenLocSt + "-->");
    LCurrent->SetBounds(Rand.CellsSt * CellWidth, 0, Rand.CellsF * CellWidth, 16);
    LCurrent->SetCaption(DenLocF);
    LVecinD->SetVisible(!RightCells.empty());
    LVecinD->SetBounds((Rand.CellsSt + Rand.CellsF) * CellWidth, 0, Rand.CellsDr * CellWidth, 16);
    LVecinD->SetCaption("<--" + DenLocDr);
    PGCells->SetWidth((Rand.CellsSt + Rand.CellsF + Rand.CellsDr) * 41);
}

// Places the marker under the cell where the location starts and writes the typed name on it.
// InitCells must have run for the current values, since X is checked against Rand and then used as
// an index.
void TFrmLocatii::AranjeazaCurr(int X)
{
    if (!PGraf->Visible())
        return;
    TPanel *c = nullptr;
    if (X < 0)
    {
        // A negative X counts back from the right end of the left neighbour: with 5 cells, -2 is
        // cell 3. The minimum keeps the index from going below 0.
        const int i = Rand.CellsSt - std::min(std::abs(X), Rand.CellsSt);
        c = i < int(LeftCells.size()) ? LeftCells[size_t(i)] : nullptr;
    }
    else if (X < Rand.CellsF)
        c = CurrCells[size_t(X)];
    else if (X - Rand.CellsF < int(RightCells.size()))
        c = RightCells[size_t(X - Rand.CellsF)];
    PCell->SetCaption(edDenumire->Text());
    // With no cell for X, the marker keeps its last horizontal position.
    if (c)
        PCell->SetLeft(c->Left() + 5);
    PCell->SetVisible(true);
    PCell->BringToFront();
}

// Gives the first cell of the fixed location whose caption is empty, thus unmarked. 0 is also the
// answer when the row is hidden or no cell is free.
int TFrmLocatii::CautaCoordX() const
{
    if (!PGraf->Visible())
        return 0;
    for (size_t i = 0; i < CurrCells.size(); ++i)
        if (CurrCells[i]->Caption().isEmpty())
            return int(i);
    return 0;
}

void TFrmLocatii::BStangaClick()
{
    TDataSet *d = Date();
    if (!d || (d->State() != dsEdit && d->State() != dsInsert && d->State() != dsSetKey))
        return;
    int64_t fixa = CodLocFixa;
    const int x = Rand.ToTheLeft(d->FieldByName("CoordX")->AsInteger(), fixa);
    // Writing the fixed location comes first because it fires DataChange, which rebuilds the row
    // and may put CoordX on a free cell. The assignment of x after it then has the last word, and
    // the marker is placed on the new cells.
    if (fixa != CodLocFixa)
        d->FieldByName("CODLOCFIXA")->SetAsLargeInt(fixa);
    d->FieldByName("CoordX")->SetAsInteger(x);
    AranjeazaCurr(x);
}

void TFrmLocatii::BDreaptaClick()
{
    TDataSet *d = Date();
    if (!d || (d->State() != dsEdit && d->State() != dsInsert && d->State() != dsSetKey))
        return;
    int64_t fixa = CodLocFixa;
    const int x = Rand.ToTheRight(d->FieldByName("CoordX")->AsInteger(), fixa);
    // As in BStangaClick, the fixed location is written before CoordX, since x already counts from
    // the new location's first cell.
    if (fixa != CodLocFixa)
        d->FieldByName("CODLOCFIXA")->SetAsLargeInt(fixa);
    d->FieldByName("CoordX")->SetAsInteger(x);
    AranjeazaCurr(x);
}

bool TFrmLocatii::OnChooseVecin(int64_t CodAles)
{
    TDataSet *d = Date();
    const int64_t editata = d ? d->FieldByName("CODLOCATIE")->AsLargeInt() : 0;
    // 0 clears the choice and is accepted without a query.
    bool bun = CodAles != editata || CodAles == 0;
    if (bun && CodAles != 0)
    {
        try
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Qlv32_MainSQLConnection);
            // A location may be the left neighbour of one other, which keeps the answer of
            // VecinDreapta unambiguous. The edited row is excluded, so choosing its present
            // neighbour again passes.
            q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.NLOCATII WHERE CODVECINLEFT = " + IntToStr(CodAles) +
                         " AND CODLOCATIE <> " + IntToStr(editata));
            q.Open();
            bun = q.Fields(0)->AsInteger() == 0;
        }
        catch (...)
        {
            bun = false;
        }
    }
    if (!bun)
        MessageBeep(MB_BEEP_DEFAULT);
    return bun;
}

void TFrmLocatii::DataChange(TField *Field)
{
    // A null Field reports something other than a single field's change, such as a move to another
    // row, and is ignored. The flag stops the writes below from entering here again.
    if (!Field || FInMutare)
        return;
    const String n = Field->FieldName().toUpper();
    if (n != "NRCELULE" && n != "TIPLOCATIE" && n != "CODLOCFIXA")
        return;
    FInMutare = true;
    DoAspect();
    InitCells();
    // The search runs after InitCells, on the new cells. CoordX is written just while the row is
    // being edited or inserted, so viewing a card does not change it.
    if (TDataSet *d = Date(); d && (d->State() == dsEdit || d->State() == dsInsert))
        d->FieldByName("CoordX")->SetAsInteger(CautaCoordX());
    if (TDataSet *d = Date())
        AranjeazaCurr(d->FieldByName("CoordX")->AsInteger());
    FInMutare = false;
}
