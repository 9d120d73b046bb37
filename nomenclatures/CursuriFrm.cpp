// The training cards.
#include "nomenclatures/CursuriFrm.h"

#include "nomenclatures/NCursuriDB.h"
#include "nomenclatures/NPersDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Builds the cards for trainers, themes, courses and job functions, with their grids and lookups
// over shared global modules. The small helpers create bound controls; the forms connect lookups
// when shown, once a main connection is available. Adding rows goes through Cauta, which opens a
// module's search and passes the chosen records to a callback that calls the owning module. Job
// functions chain two such searches, first a course and then a theme of that course, and share
// TemeDB's filter settings with the course form.
TQlvDBActiveEdit *Camp(TQlvDBEditForm *f, const char *Name, const char *Caption, const char *Field, int L, int T,
                       int W)
{
    auto *l = new TLabel(f);
    // Copy counts from 1, so the first two letters of the name are dropped: edNume gets the label
    // LNume.
    l->SetName(String("L") + Copy(Name, 3));
    l->SetParent(f);
    l->SetCaption(Caption);
    l->SetBounds(L, T + 3, 90, 16);
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(Name);
    e->SetParent(f);
    e->SetBounds(L + 95, T, W, 22);
    e->SetDataSource(f->MainSource());
    e->SetDataField(Field);
    return e;
}

TQlvDBGrid *Grila(TQlvDBEditForm *f, const char *Name, TDataSource *ds,
                  std::initializer_list<std::pair<const char *, const char *>> Coloane, int T, int H)
{
    auto *g = new TQlvDBGrid(f);
    g->SetName(Name);
    g->SetParent(f);
    g->SetBounds(16, T, 500, H);
    g->SetDataSource(ds);
    for (const auto &[c, t] : Coloane)
    {
        TColumn *col = g->Columns()->Add();
        col->SetFieldName(c);
        col->Title()->SetCaption(t);
    }
    return g;
}

TQlvGlassButton *Buton(TQlvDBEditForm *f, const char *Name, const char *Caption, int T)
{
    auto *b = new TQlvGlassButton(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Caption);
    b->SetBounds(524, T, 40, 28);
    return b;
}

TQlvDBLookup *Lookup(TQlvDBEditForm *f, const char *Name, const char *Caption, const char *Field, int T)
{
    auto *l = new TQlvDBLookup(f);
    l->SetName(Name);
    l->SetParent(f);
    l->SetCaption(Caption);
    l->SetLookupShowOptions({lsoShowCaption, lsoShowText});
    l->SetBounds(16, T, 420, 26);
    l->SetDataSource(f->MainSource());
    l->SetDataField(Field);
    return l;
}

// Lookups are wired only outside server mode and with a main connection; without them the cards
// still open, with their lookup sources unset.
bool AreConexiune() { return !g_ServerMode && Qlv32_MainSQLConnection; }

// A lookup column of a grid over a module's view.
void ColoanaLookup(TQlvDBGrid *g, int Index, TQlvDBDataConnection *dc, const char *Key, const char *Display)
{
    // A column that is not a TQlvDBColumn is left as it is and goes on showing the stored code.
    if (auto *c = dynamic_cast<TQlvDBColumn *>(g->Columns()->Items(Index)))
    {
        // the cell shows the looked-up name, not the stored code
        c->SetQlvButtonStyle(cbsLookupOnly);
        c->SetLookupField(Key);
        c->SetLookupDisplay(Display);
        c->SetLookupSource(dc);
    }
}

void Posteaza(TDataSet *d)
{
    // Null and browsing data sets pass through untouched, so callers need no test of their own.
    if (d && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

void StergeCurent(TDataSet *d)
{
    // Posting first means Delete works on a stored row and not on a half-typed one. If the post
    // raises an error, nothing is deleted.
    Posteaza(d);
    if (d && !d->IsEmpty())
        d->Delete();
}

TQlvDBDataConnection *Sursa(TComponent *Owner, TDataSet *View)
{
    // The connection is owned by the form passed in and is freed with it; the view itself stays
    // with its module.
    auto *dc = new TQlvDBDataConnection(Owner);
    dc->SetDataSet(View);
    return dc;
}

// Opens the view's search next to Langa; Alege answers each choice (true: the search may close).
void Cauta(TQlvDBDataConnection *dc, TComponent *Langa, int64_t Start, std::function<bool(TDataSet *)> Alege)
{
    TQlvDBDataViewProps *p = dc ? dc->Props() : nullptr;
    if (!p)
        return;
    // The view's properties may carry another handler, so it is kept aside and put back once
    // ShowSearch returns. The callback therefore applies to this one search.
    const TOnChooseEvent vechi = p->OnChoose;
    p->OnChoose = [Alege](QChar &, TDataSet *d, bool &ok) { ok = Alege(d); };
    p->CreateSearch();
    // Character 13 is Enter, passed as the key that opens the search.
    QChar k(13);
    p->ShowSearch(k, Langa, -1, Start, 0);
    p->OnChoose = vechi;
}
} // namespace

// ---- trainer ---------------------------------------------------------------------------------------------------
TFrmFormator::TFrmFormator(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmFormator");
    SetCaption("Nomenclator formatori");
    SetBounds(80, 60, 540, 220);
    edNume = Camp(this, "edNume", "Nume", "DEN_FORMATOR", 16, 44, 400);
    DCPers = Lookup(this, "DCPers", "Angajat propriu", "CODPERS", 74);
    DCPers->SetLookupField("CODPERS");
    DCPers->SetLookupDisplay("NUME;PRENUME");
    edEmail = Camp(this, "edEmail", "eMail", "EMAIL", 16, 108, 300);
    edTelefon = Camp(this, "edTelefon", "Telefon", "TELEFON", 16, 136, 150);
}

void TFrmFormator::DoShow()
{
    TQlvDBEditForm::DoShow();
    // DSPers also marks that the lookup is wired, so showing the form again does not create a
    // second connection.
    if (DSPers || !AreConexiune())
        return;
    // The module is allocated before its view is used as the lookup's source.
    TQlvDBModule::AllocModule(DBPers, &TDBPers::Make, Qlv32_MainSQLConnection);
    DSPers = Sursa(this, DBPers->ViewMic->GetView(0));
    DCPers->SetLookupSource(DSPers);
}

// ---- theme -----------------------------------------------------------------------------------------------------
TFrmTeme::TFrmTeme(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmTeme");
    SetCaption("Nomenclator teme");
    SetBounds(80, 60, 580, 460);
    edNume = Camp(this, "edNume", "Nume tema", "DEN_TEMA", 16, 44, 400);
    edOre = Camp(this, "edOre", "Ore", "ORE", 16, 72, 80);
    edPret = Camp(this, "edPret", "Pret", "PRET", 220, 72, 100);
    DCFormator = Lookup(this, "DCFormator", "Formator", "CODFORMATOR", 102);
    DCFormator->SetLookupField("CODFORMATOR");
    DCFormator->SetLookupDisplay("DEN_FORMATOR");
    DSCursanti = new TDataSource(this);
    GCursanti = Grila(this, "GCursanti", DSCursanti,
                      {{"CODPERS", "Cursant"}, {"DATAPLAN", "Data planif."}, {"DATA", "Data"}, {"STARE", "Stare"},
                       {"NOTA", "Nota"}},
                      140, 280);
    // Position 3 is STARE in the column list above, and moving columns means changing this index
    // too. The entries pair a stored number with its text.
    TStrings *st = GCursanti->Columns()->Items(3)->PickList();
    for (const char *s : {"0==?", "1==Planificat", "2==Suspendat", "9==Efectuat"})
        st->Add(s);
    if (TemeDB)
        DSCursanti->SetDataSet(TemeDB->NPersCursY);
}

void TFrmTeme::DoShow()
{
    TQlvDBEditForm::DoShow();
    // The grid is bound again on showing, for a TemeDB that did not exist yet when the form was
    // constructed.
    if (TemeDB)
        DSCursanti->SetDataSet(TemeDB->NPersCursY);
    GCursanti->InitConfig(Name(), "0", "?");
    // Returning here skips just the lookups; the grid has been bound by then.
    if (DSFormator || !AreConexiune())
        return;
    TQlvDBModule::AllocModule(FormatorDB, &TFormatorDB::Make, Qlv32_MainSQLConnection);
    // Records of the trainer view are edited in TFrmFormator, so a trainer can be maintained from
    // the theme card.
    FormatorDB->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmFormator(o); });
    DSFormator = Sursa(this, FormatorDB->ViewMic->GetView(0));
    DCFormator->SetLookupSource(DSFormator);
    TQlvDBModule::AllocModule(DBPers, &TDBPers::Make, Qlv32_MainSQLConnection);
    DSPers = Sursa(this, DBPers->ViewMic->GetView(0));
    ColoanaLookup(GCursanti, 0, DSPers, "CODPERS", "NUME;PRENUME");
}

void TFrmTeme::Resize()
{
    TQlvDBEditForm::Resize();
    if (GCursanti)
        GCursanti->ExpandToGridWidth();
}

// ---- course ----------------------------------------------------------------------------------------------------
TFrmCursuri::TFrmCursuri(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmCursuri");
    SetCaption("Nomenclator cursuri");
    SetBounds(80, 60, 580, 560);
    edNume = Camp(this, "edNume", "Nume curs", "DEN_CURS", 16, 44, 400);
    DSTeme = new TDataSource(this);
    DSCursanti = new TDataSource(this);
    GCursanti = Grila(this, "GCursanti", DSCursanti,
                      {{"CODPERS", "Cursant"}, {"DATA", "Data"}, {"STARE", "Stare"}, {"NOTA", "Nota"}}, 76, 200);
    // STARE is at position 2 in this grid, unlike in the theme card, where DATAPLAN comes before
    // it.
    TStrings *st = GCursanti->Columns()->Items(2)->PickList();
    for (const char *s : {"0==?", "1==Planificat", "2==Suspendat", "9==Efectuat"})
        st->Add(s);
    GCursanti->Columns()->Items(1)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    GCursanti->OnEditButtonClick = [this](TObject *) { GCursanti->DoLikeTouchScreen(); };
    GTeme = Grila(this, "GTeme", DSTeme, {{"INDEXLOCAL", "Nr."}, {"CODTEMA", "Tema"}}, 290, 220);
    BAddCursant = Buton(this, "BAddCursant", "+", 76);
    BAddCursant->OnClick = [this](TObject *) { AdaugaCursanti(); };
    BDelCursant = Buton(this, "BDelCursant", "-", 110);
    BDelCursant->OnClick = [this](TObject *) { StergeCursant(); };
    BAddTema = Buton(this, "BAddTema", "+", 290);
    BAddTema->OnClick = [this](TObject *) { AdaugaTeme(); };
    BDelTema = Buton(this, "BDelTema", "-", 324);
    BDelTema->OnClick = [this](TObject *) { StergeTema(); };
}

void TFrmCursuri::Leaga()
{
    // A set DCTeme means the lookups are already wired, which makes repeated calls harmless. The
    // add methods call this again, so a connection that was absent when the form was shown is
    // picked up later.
    if (DCTeme || !AreConexiune())
        return;
    TQlvDBModule::AllocModule(TemeDB, &TTemeDB::Make, Qlv32_MainSQLConnection);
    TemeDB->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmTeme(o); });
    DCTeme = Sursa(this, TemeDB->ViewMic->GetView(0));
    ColoanaLookup(GTeme, 1, DCTeme, "CODTEMA", "DEN_TEMA");
    TQlvDBModule::AllocModule(DBPers, &TDBPers::Make, Qlv32_MainSQLConnection);
    DBPers->ViewMic->SetEditMode({}); // no adding or editing people from here
    DCPers = Sursa(this, DBPers->ViewMic->GetView(0));
    ColoanaLookup(GCursanti, 0, DCPers, "CODPERS", "NUME;PRENUME");
}

void TFrmCursuri::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (CursuriDB)
    {
        DSTeme->SetDataSet(CursuriDB->Cursuri1);
        DSCursanti->SetDataSet(CursuriDB->NPersCursX);
    }
    // The grids get their data sets before the lookup columns are connected.
    Leaga();
    GCursanti->InitConfig(Name(), "0", "?");
    GTeme->InitConfig(Name(), "0", "?");
    if (GTeme->CanFocus())
        GTeme->SetFocus();
}

void TFrmCursuri::Resize()
{
    TQlvDBEditForm::Resize();
    if (GTeme)
        GTeme->ExpandToGridWidth();
    if (GCursanti)
        GCursanti->ExpandToGridWidth();
}

void TFrmCursuri::AdaugaTeme()
{
    if (!CursuriDB)
        return;
    Leaga();
    TDataSet *l = CursuriDB->Cursuri1;
    // A row in progress is stored before the search starts choosing themes.
    Posteaza(l);
    AdaugareMultipla = true;
    // every theme is offered, whatever course the theme lookup was narrowed to
    const bool fromFisa = TemeDB && TemeDB->FromFisa;
    if (TemeDB)
    {
        TemeDB->FromFisa = false;
        if (TDataSet *v = DCTeme ? DCTeme->DataSet() : nullptr)
        {
            // The view is reopened so that it reads its rows with the flag switched off; changing
            // the flag alone would leave the loaded rows as they are.
            v->Close();
            v->Open();
        }
    }
    // The current row's theme is passed as the search's start value, or 0 when the course has no
    // themes yet.
    const int64_t start = l->IsEmpty() ? 0 : l->FieldByName("CodTema")->AsLargeInt();
    Cauta(DCTeme, BAddTema, start,
          [this](TDataSet *d)
          {
              CursuriDB->AlegeTema(d->FieldByName("CODTEMA")->AsLargeInt(), AdaugareMultipla);
              // While AdaugareMultipla is true the answer is false, so the search stays open and
              // several themes can be picked in a row. The flag is read after AlegeTema has run.
              return !AdaugareMultipla;
          });
    AdaugareMultipla = false;
    if (TemeDB)
        TemeDB->FromFisa = fromFisa;
}

void TFrmCursuri::AdaugaCursanti()
{
    if (!CursuriDB)
        return;
    Leaga();
    TDataSet *l = CursuriDB->NPersCursX;
    Posteaza(l);
    AdaugareMultipla = true;
    // The start value is read by position, so it depends on the field order of NPersCursX.
    const int64_t start = l->IsEmpty() ? 0 : l->Fields(1)->AsLargeInt();
    Cauta(DCPers, BAddCursant, start,
          [this](TDataSet *d)
          {
              // The module does the adding; the form passes just the person's code and whether
              // several are being picked.
              CursuriDB->AlegeCursant(d->FieldByName("CODPERS")->AsLargeInt(), AdaugareMultipla);
              return !AdaugareMultipla;
          });
    AdaugareMultipla = false;
}

void TFrmCursuri::StergeTema() { StergeCurent(CursuriDB ? CursuriDB->Cursuri1 : nullptr); }
void TFrmCursuri::StergeCursant() { StergeCurent(CursuriDB ? CursuriDB->NPersCursX : nullptr); }

// ---- job function ----------------------------------------------------------------------------------------------
TFrmFunctii::TFrmFunctii(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmFunctii");
    SetCaption("Nomenclator functii");
    SetBounds(80, 60, 580, 420);
    edNume = Camp(this, "edNume", "Denumire functie", "DENUMIRE", 16, 44, 380);
    DSCerinte = new TDataSource(this);
    GCerinte = Grila(this, "GCerinte", DSCerinte, {{"INDEXLOCAL", "Nr."}, {"CODCURS", "Curs"}, {"CODTEMA", "Tema"}},
                     80, 300);
    BAdd = Buton(this, "BAdd", "+", 80);
    BAdd->OnClick = [this](TObject *) { AdaugaCerinte(); };
    BDel = Buton(this, "BDel", "-", 114);
    BDel->OnClick = [this](TObject *) { Sterge(); };
}

void TFrmFunctii::Leaga()
{
    // DCCursuri stands for the whole wiring here, the theme lookup included.
    if (DCCursuri || !AreConexiune())
        return;
    TQlvDBModule::AllocModule(CursuriDB, &TCursuriDB::Make, Qlv32_MainSQLConnection);
    // The course search can open TFrmCursuri, which in turn gives the theme view its own card, so
    // the cards can be reached one from another.
    CursuriDB->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmCursuri(o); });
    DCCursuri = Sursa(this, CursuriDB->ViewMic->GetView(0));
    ColoanaLookup(GCerinte, 1, DCCursuri, "CODCURS", "DEN_CURS");
    TQlvDBModule::AllocModule(TemeDB, &TTemeDB::Make, Qlv32_MainSQLConnection);
    TemeDB->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmTeme(o); });
    DCTeme = Sursa(this, TemeDB->ViewMic->GetView(0));
    ColoanaLookup(GCerinte, 2, DCTeme, "CODTEMA", "DEN_TEMA");
}

void TFrmFunctii::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (FunctiiDB)
        DSCerinte->SetDataSet(FunctiiDB->Functii1);
    Leaga();
    GCerinte->InitConfig(Name(), "0", "?");
}

void TFrmFunctii::Resize()
{
    TQlvDBEditForm::Resize();
    if (GCerinte)
        GCerinte->ExpandToGridWidth();
}

// Second step of AdaugaCerinte: chooses one theme from those of the given course. FunctiiDB must
// be set and its current row must be the one that receives the theme, since neither is checked
// here.
void TFrmFunctii::AlegeTemaCurs(int64_t Curs, TComponent *Langa)
{
    if (!TemeDB)
        return;
    // The course search underneath reads this flag once the method returns. It is switched off for
    // the single theme choice and restored afterwards; without that, the course search would close
    // after its first course.
    const bool multiplu = AdaugareMultipla;
    AdaugareMultipla = false;
    // FromFisa and CodCurs must be set before the view is reopened below, because they narrow it
    // to the course's themes.
    TemeDB->FromFisa = true;
    TemeDB->CodCurs = Curs;
    if (TDataSet *v = DCTeme ? DCTeme->DataSet() : nullptr)
    {
        v->Close();
        v->Open();
    }
    TDataSet *l = FunctiiDB->Functii1;
    Cauta(DCTeme, Langa, l->FieldByName("CodTema")->AsLargeInt(),
          [](TDataSet *d)
          {
              FunctiiDB->AlegeTema(d->FieldByName("CODTEMA")->AsLargeInt());
              // One choice is enough, so the theme search closes at once even when several courses
              // are being added.
              return true;
          });
    AdaugareMultipla = multiplu;
    // the theme lookup offers every theme again
    TemeDB->FromFisa = false;
}

// Runs one course search with a theme search nested inside each accepted choice. The two use
// different views, so the handler Cauta installs for themes does not replace the one for courses.
void TFrmFunctii::AdaugaCerinte()
{
    if (!FunctiiDB)
        return;
    Leaga();
    TDataSet *l = FunctiiDB->Functii1;
    Posteaza(l);
    AdaugareMultipla = true;
    // The cursor goes to column 1, CODCURS, the first value to be filled in.
    GCerinte->SetSelectedIndex(1);
    const int64_t start = l->IsEmpty() ? 0 : l->FieldByName("CodCurs")->AsLargeInt();
    Cauta(DCCursuri, BAdd, start,
          [this](TDataSet *d)
          {
              const int64_t curs = d->FieldByName("CODCURS")->AsLargeInt();
              // When the module refuses the course there is no row to complete, so the theme step
              // is skipped and the search stays open or closes as the flag says.
              if (!FunctiiDB->AlegeCurs(curs, AdaugareMultipla))
                  return !AdaugareMultipla;
              // The cast gives both branches one pointer type, as a button and a grid pointer have
              // none in common by themselves. The theme search opens beside the button while
              // several courses are added, otherwise beside the grid.
              AlegeTemaCurs(curs, AdaugareMultipla ? static_cast<TComponent *>(BAdd) : GCerinte);
              // The row is posted once course and theme are both dealt with, so the next choice
              // starts with no pending row.
              Posteaza(FunctiiDB->Functii1);
              return !AdaugareMultipla;
          });
    AdaugareMultipla = false;
    if (TemeDB)
        TemeDB->FromFisa = false;
}

void TFrmFunctii::Sterge() { StergeCurent(FunctiiDB ? FunctiiDB->Functii1 : nullptr); }
