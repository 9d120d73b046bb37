// The drawer item's window.
#include "accounting/treasury/SertarFrm.h"

#include "accounting/treasury/SertarDB.h"
#include "documents/obligations/CObligPIF.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NClasePartFrm.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// the highlighted link: 4444F9 in blue-green-red order, a red
const TColor clLegaturaAnalizata = TColor(4474105);

// The label is placed 3 pixels below T so that its 16-pixel height sits centred beside a 22-pixel
// edit given the same T: for T 68 the label spans 71 to 87 and the edit 68 to 90. The owner o
// frees the label, while the parent p shows it.
TLabel *Eticheta(TComponent *o, TWinControl *p, const String &Caption, int L, int T, int W = 110)
{
    auto *l = new TLabel(o);
    l->SetParent(p);
    l->SetCaption(Caption);
    l->SetBounds(L, T + 3, W, 16);
    return l;
}
// Makes an edit bound to one field of the item. The source is bound here while it still has no
// dataset, which the constructor attaches as its last step, so Field is a plain name until then.
TQlvDBActiveEdit *Camp(TfrmSertar *f, TWinControl *p, const char *Name, const char *Field, int L, int T, int W)
{
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(Name);
    e->SetParent(p);
    e->SetBounds(L, T, W, 22);
    e->SetDataSource(f->MainSource());
    e->SetDataField(Field);
    return e;
}
// Sets up only the item's side of a lookup, the field that receives the chosen code. The list to
// choose from, its key and its display field are joined to it later by leaga in the constructor.
TQlvDBLookup *Selector(TfrmSertar *f, TWinControl *p, const char *Name, const String &Caption, const char *Field,
                       int L, int T, int W)
{
    auto *b = new TQlvDBLookup(f);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 24);
    b->SetDataSource(f->MainSource());
    b->SetDataField(Field);
    return b;
}
// The options are stored by position counted from 1, so for the transaction kind "Incasare" is 1
// and "Plata" is 2. That leaves 0 matching no option, which is the value TestAntet checks these
// two fields against. The height follows the number of options: three give 24 + 20 * 3 = 84
// pixels.
TQlvDBActiveRadioGroup *Grup(TfrmSertar *f, TWinControl *p, const char *Name, const String &Caption,
                             const char *Field, std::initializer_list<const char *> Optiuni, int L, int T)
{
    auto *g = new TQlvDBActiveRadioGroup(f);
    g->SetName(Name);
    g->SetParent(p);
    g->SetCaption(Caption);
    g->SetBounds(L, T, 180, 24 + 20 * int(Optiuni.size()));
    TStringList valori;
    int i = 0;
    for (const char *o : Optiuni)
    {
        g->Items()->Add(o);
        valori.Add(IntToStr(int64_t(++i)));
    }
    g->SetValues(&valori);
    g->SetDataSource(f->MainSource());
    g->SetDataField(Field);
    return g;
}
TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T)
{
    auto *b = new TQlvGlassButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, 30, 24);
    return b;
}
// The obligation's document as a link names it: series, number, " / " and date.
String DenDocument(TDataSet *p)
{
    // Reads a column by name and gives an empty text when the dataset lacks it, so the description
    // can be built from a picker view that has no series column, for example.
    auto t = [p](const char *c)
    {
        TField *f = p->FindField(c);
        return f ? f->AsString() : String();
    };
    // Series "AB" and number "12" give "AB 12 / " followed by the date. The separators are added
    // even when a part is empty, so a document without a series starts with a blank.
    return t("SeriaDoc") + " " + t("NrDoc") + " / " + t("DataDoc");
}
} // namespace

// Builds the controls, then the lookups' lists, then the event handlers, and attaches the datasets
// last, so that the handlers are already in place when data arrives. Without the module the window
// is still built, but with nothing bound to it.
TfrmSertar::TfrmSertar(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("frmSertar");
    SetCaption("Sertarul cu cecuri/bilete la ordin");
    SetBounds(60, 40, 760, 560);
    PAntet = new TPanel(this);
    PAntet->SetName("PAntet");
    PAntet->SetParent(this);
    PAntet->SetAlign(alTop);
    PAntet->SetHeight(250);
    PAntet->SetCaption(String());

    lbPartener = Selector(this, PAntet, "lbPartener", "Partener", "CODPARTENER", 8, 8, 300);
    lbEmitent = Selector(this, PAntet, "lbEmitent", "Emitent", "CODEMITENT", 8, 38, 300);
    lbMoneda = Selector(this, PAntet, "lbMoneda", "Moneda", "MONEDA", 320, 8, 120);
    lbBanca = Selector(this, PAntet, "lbBanca", "Banca", "BANCA", 320, 38, 120);
    Eticheta(this, PAntet, "&Numar", 8, 68);
    aeSerie = Camp(this, PAntet, "aeSerie", "Doc", 120, 68, 60);
    aeNumar = Camp(this, PAntet, "aeNumar", "NrDoc", 186, 68, 100);
    Eticheta(this, PAntet, "&Data", 8, 98);
    aeData = Camp(this, PAntet, "aeData", "DataDoc", 120, 98, 100);
    Eticheta(this, PAntet, "Scadenta", 230, 98, 70);
    aeDataDecont = Camp(this, PAntet, "aeDataDecont", "DataDecont", 300, 98, 100);
    Eticheta(this, PAntet, "&Valoare", 8, 128);
    aeVal = Camp(this, PAntet, "aeVal", "Valoare", 120, 128, 120);
    Eticheta(this, PAntet, "Nr.Inreg:", 250, 128, 60);
    aeNRI = Camp(this, PAntet, "aeNRI", "NRI", 310, 128, 90);
    Eticheta(this, PAntet, "Data maxima a obligatiilor stinse", 8, 158, 200);
    aeDataOblig = Camp(this, PAntet, "aeDataOblig", "DataOblig", 210, 158, 100);
    Eticheta(this, PAntet, "Observatii", 8, 188);
    aeObs = Camp(this, PAntet, "aeObs", "Obs", 120, 188, 320);
    for (TQlvDBActiveEdit *e : {aeData, aeDataDecont, aeDataOblig})
        e->DefaultMonthYear = true;
    rgDecont = Grup(this, PAntet, "rgDecont", "&Tip document", "Decont", {"Cecuri", "Efecte acceptate", "Efecte remise"},
                    460, 8);
    rgTip = Grup(this, PAntet, "rgTip", "Tip tranzactie", "Tip", {"Incasare", "Plata"}, 460, 108);
    bAddx = Buton(this, PAntet, "bAddx", "+", 8, 220);
    bAddx->OnClick = [this](TObject *s) { bAddxClick(s); };
    bDel = Buton(this, PAntet, "bDel", "-", 42, 220);
    bDel->OnClick = [this](TObject *s) { bDelClick(s); };
    navT = new TQlvDBDefNavigatorToolbar(this);
    navT->SetName("navT");
    navT->SetParent(PAntet);
    navT->SetBounds(90, 212, 400, 36);
    navT->SetDataSource(MainSource());

    DsSertar1 = new TQlvDBDataSource(this);
    DsSertar1->SetName("DsSertar1");
    gOblig = new TQlvDBGrid(this);
    gOblig->SetName("gOblig");
    gOblig->SetParent(this);
    gOblig->SetAlign(alClient);
    gOblig->SetDataSource(DsSertar1);
    // The grid is read-only because an amount has to stay within what the obligation still has
    // open, which is known in the picker. The links are therefore changed through the "+" and "-"
    // buttons and by the rules on partner, currency and kind.
    gOblig->SetReadOnly(true);
    auto coloana = [this](const char *Camp, const String &Titlu, bool Vizibil)
    {
        auto *c = dynamic_cast<TQlvDBColumn *>(gOblig->Columns()->Add());
        c->SetFieldName(Camp);
        c->Title()->SetCaption(Titlu);
        c->SetVisible(Vizibil);
    };
    coloana("Autonumbering", "Nr.Crt", true);
    coloana("DenDocLegatura", "Document de legatura", true);
    // The code is kept out of the user's sight. The row colouring does not depend on this column,
    // since gObligDrawACell reads the code from the dataset.
    coloana("CodObligPIF", "CodObligPIF", false);
    coloana("Valoare", "Suma platita/incasata", true);
    gOblig->OnDrawACell = [this](TObject *s, TCanvas *c, const TRect &r, int d, TColumn *col, uint32_t st, bool &p)
    { gObligDrawACell(s, c, r, d, col, st, p); };

    // the lookups' lists, each module allocated on the main connection on the lookup's first opening
    auto main = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    // Cheie is the list column whose value goes into the item's field and Afisat the column shown
    // for it, so the item keeps a code while the user sees a name.
    auto leaga = [](TQlvDBLookup *b, TQlvDBDataConnection *dc, const char *Cheie, const char *Afisat)
    {
        b->SetLookupField(Cheie);
        b->SetLookupDisplay(Afisat);
        b->SetLookupSource(dc);
    };
    // The partner and the issuer are chosen from the same kind of list, but each lookup gets its
    // own connection object. The names differ because two components with the same owner may not
    // share one.
    auto parteneri = [this, main](const char *Nume)
    {
        return new TCardLookup<TDBPart>(this, Nume, DBPart, &TDBPart::Make, main, [](TDBPart *x) { return x->ViewMic; },
                                        [](TComponent *o) -> TComponent * { return new TFrmPart(o); });
    };
    leaga(lbPartener, parteneri("DCPart"), "CODPART", "DEN_PART");
    leaga(lbEmitent, parteneri("DCEmitent"), "CODPART", "DEN_PART");
    leaga(lbBanca,
          new TCardLookup<TDBNBanci>(this, "DCBank", DBNBanci, &TDBNBanci::Make, main,
                                     [](TDBNBanci *x) { return x->ViewMicBanci; },
                                     [](TComponent *o) -> TComponent * { return new TFrmNBanci(o); }),
          "CODBANK", "SIMBOL");
    leaga(lbMoneda,
          new TCardLookup<TDBMonede>(this, "DCMoneda", DBMonede, &TDBMonede::Make, main,
                                     [](TDBMonede *x) { return x->ViewMic; },
                                     [](TComponent *o) -> TComponent * { return new TFrmMonede(o); }),
          "CODMONEDA", "DEN_MONEDA");
    // Two paths report a change: the field itself, through SertarDataChange, and the user's pick
    // in a lookup, through AlegereLookup. The first keeps the remembered codes and the issuer in
    // step, the second decides whether the links can stay.
    MainSource()->SetOnDataChange([this](TObject *, TField *f) { SertarDataChange(f); });
    lbPartener->OnChange = [this](TObject *) { AlegereLookup(true, lbPartener->KeyValue()); };
    lbMoneda->OnChange = [this](TObject *) { AlegereLookup(false, lbMoneda->KeyValue()); };
    if (DBSertar)
    {
        MainSource()->SetDataSet(DBSertar->Sertar);
        DsSertar1->SetDataSet(DBSertar->Sertar1);
        // The stored codes are the starting point for AlegereLookup. Without them the remembered
        // codes would be 0, and picking the partner the item already has would look like a change
        // and empty its links.
        OldPartener = DBSertar->Sertar->FieldByName("CODPARTENER")->AsLargeInt();
        OldMoneda = DBSertar->Sertar->FieldByName("MONEDA")->AsLargeInt();
    }
}

TfrmSertar::~TfrmSertar() = default;

// Reads the global module at each call instead of keeping a copy, so the result is null whenever
// no drawer module exists. SertarDataChange tests for that, while the other methods count on it
// being there.
TDBSertar *TfrmSertar::Modul() const { return DBSertar; }

// True while the item is being changed or added. It reads the module's table without testing for
// null, so it may be called only when the module exists.
bool TfrmSertar::Editare() const
{
    const TDataSetState s = Modul()->Sertar->State();
    return s == dsEdit || s == dsInsert;
}

// A notification without a field means that a record was loaded or left, not that a value changed,
// so it is ignored. FSkip keeps out the notifications caused by the method's own writing: setting
// the issuer would otherwise bring control back here.
void TfrmSertar::SertarDataChange(TField *Field)
{
    if (!Field || FSkip || !Modul())
        return;
    const String n = UpperCase(Field->FieldName());
    TDataSet *t = Modul()->Sertar;
    FSkip = true;
    if (n == "CODPARTENER")
    {
        OldPartener = Field->AsLargeInt();
        // The issuer follows the partner each time the partner changes. A different issuer can
        // still be chosen afterwards, because a change of CODEMITENT has no branch here and is
        // left as entered.
        t->FieldByName("CODEMITENT")->SetAsLargeInt(OldPartener);
    }
    else if (n == "MONEDA")
        OldMoneda = Field->AsLargeInt();
    else if (n == "TIP")
        StergeToateLegaturile();
    FSkip = false;
}

// Picking the code already remembered changes nothing, so the links survive reopening the lookup
// and confirming the same row. Going from partner 5 to partner 7 empties the link table and then
// remembers 7. The links are removed before the new code is noted.
void TfrmSertar::AlegereLookup(bool Partener, int64_t Cod)
{
    if (Cod == (Partener ? OldPartener : OldMoneda))
        return;
    TDataSet *l = Modul()->Sertar1;
    // Delete leaves the cursor on another row, so the loop has no step of its own and ends when
    // the table is empty. Nothing is sent to the database here, unlike in StergeToateLegaturile.
    for (l->First(); !l->IsEmpty();)
        l->Delete();
    if (Partener)
        OldPartener = Cod;
    else
        OldMoneda = Cod;
}

// The current links and the copy of the initial ones are emptied one after the other, and each
// deletion is applied to the database at once instead of waiting for the item to be saved. A table
// that is not open is passed over.
void TfrmSertar::StergeToateLegaturile()
{
    for (TQlvDBDetailTable *t : {Modul()->Sertar1, Modul()->Sertar1_Initial})
    {
        if (!t->Active())
            continue;
        t->First();
        while (!t->IsEmpty())
            t->Delete();
        // No error is tolerated. When a deletion is refused the exception leaves before
        // CommitUpdates and Refresh, and if this happens on the current links the initial ones are
        // not touched.
        if (t->ApplyUpdates(0) != 0)
            throw Exception("Legaturile documentului nu au putut fi sterse din " + t->TableName());
        t->CommitUpdates();
        t->Refresh();
    }
}

// The checks are joined with &&, so the first value that fails ends the chain and the user gets
// one message at a time. Each check names the control it belongs to. The reference date comes
// first and the value last, and bAddxClick relies on several of them as arguments for the picker.
bool TfrmSertar::TestAntet()
{
    TDataSet *t = Modul()->Sertar;
    auto f = [t](const char *c) { return t->FieldByName(c); };
    return TestAsDateTime(f("DATAOBLIG"), TDateTime(), "Introdu ''Data limita obligatii''!", aeDataOblig) &&
           TestAsInteger(f("TIP"), 0, "Alege Tip (Plata/Incasare)!", rgTip) &&
           TestAsInteger(f("DECONT"), 0, "Alege Tip decont!", rgDecont) &&
           TestAsInteger(f("CODPARTENER"), 0, "Alege Partener!", lbPartener) &&
           TestAsInteger(f("CODEMITENT"), 0, "Alege Emitent!", lbEmitent) &&
           TestAsInteger(f("NRDOC"), 0, "Introdu ''Numar''!", aeNumar) &&
           TestAsDateTime(f("DATADOC"), TDateTime(), "Introdu data", aeData) &&
           TestAsDateTime(f("DATADECONT"), TDateTime(), "Introdu ''Data scadenta''!", aeDataDecont) &&
           TestAsFloat(f("VALOARE"), 0, "Introdu valoare", aeVal);
}

// Runs in four steps: check the header, build the picker for the item's partner, currency and
// reference date, correct its rows for what this item already holds, and bring the links to the
// user's choice. The correction has to come before the window is shown, or the user would choose
// from amounts that are too small.
void TfrmSertar::bAddxClick(TObject *)
{
    if (!TestAntet())
        return;
    TDBSertar *m = Modul();
    TDataSet *t = m->Sertar;
    TQlvSQLConnection *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
    // a received instrument settles what clients owe, an issued one what is owed to suppliers
    const TTipObligPIF tip = t->FieldByName("TIP")->AsLargeInt() == 1 ? tOblSertarPlata : tOblSertarIncasare;
    // The codes of the obligations the item settled when it was loaded are handed over before the
    // picker is built, because the picker fills its view while it is being constructed.
    SetCoduriFiltru(m->Sertar1_Initial, "CodObligPIF", tfAll, false, {}, conn);
    auto *p = new TEObligPIF(Application, tip, t->FieldByName("VALOARE")->AsFloat(), 69, 0.0,
                             t->FieldByName("CODPARTENER")->AsLargeInt(), t->FieldByName("MONEDA")->AsLargeInt(), 0,
                             t->FieldByName("DATAOBLIG")->AsDateTime(), 0, 270, false);
    // Frees the picker on each way out, an exception included. The two callbacks capture the
    // picker's pointer, so they are cleared before it is deleted.
    struct Elibereaza
    {
        TEObligPIF *p;
        ~Elibereaza()
        {
            p->FSetFiltruSubunitate = nullptr;
            p->FSetFiltruSediu = nullptr;
            delete p;
        }
    } elibereaza{p};
    p->FSetFiltruSubunitate = [p](TObject *)
    {
        p->PSubunit->SetVisible(true);
        p->RSubunit->SetItemIndex(0);
    };
    p->FSetFiltruSediu = [p](TObject *)
    {
        p->RLocatii->SetItemIndex(0);
        p->PLocatii->SetVisible(false);
    };
    p->RSubunit->SetItemIndex(0);
    p->PreluareRapida = true;
    TDataSet *v = p->ViewObligPIF;
    if (v->Active())
    {
        // the open rests leave out what undeposited items hold, this one's included: it gets its own back
        TDataSet *ini = m->Sertar1_Initial;
        for (ini->First(); !ini->Eof(); ini->Next())
            if (v->Locate("CODOBLIGPIF", ini->FieldByName("CODOBLIGPIF")->AsLargeInt(), {}))
            {
                const double val = ini->FieldByName("VALOARE")->AsFloat();
                v->Edit();
                // An obligation of 100 on which this item already holds 60 is offered with 40
                // open. Adding the 60 back shows 100 again. REST and RAMAS move by the same amount
                // so that they stay in step.
                v->FieldByName("REST")->SetAsFloat(v->FieldByName("REST")->AsFloat() + val);
                v->FieldByName("RAMAS")->SetAsFloat(v->FieldByName("RAMAS")->AsFloat() + val);
                v->Post();
            }
        TDataSet *l = m->Sertar1;
        for (l->First(); !l->Eof(); l->Next())
            if (v->Locate("CODOBLIGPIF", l->FieldByName("CODOBLIGPIF")->AsLargeInt(), {}))
            {
                v->Edit();
                // The present link amounts are shown as already taken, so confirming without
                // touching anything leaves the links as they were. The amount replaces what the
                // row had, and a link whose obligation is not offered has no row to show it on.
                v->FieldByName("Preluat")->SetAsFloat(l->FieldByName("VALOARE")->AsFloat());
                v->Post();
            }
    }
    // The picker can also be opened on an item that is only being viewed. Its result is used only
    // when the item is in edit or insert, so a browsed item keeps its links.
    if (p->ShowModal() == mrOk && Editare())
        ReconciliazaLegaturi(v);
}

// Compares each picker row with the link of the same obligation. Taken 50 against a link of 30
// changes the link to 50, taken 50 without a link adds one, and taken 0 with a link deletes it.
// Links to obligations the picker does not list are left alone.
void TfrmSertar::ReconciliazaLegaturi(TDataSet *Picker)
{
    TDataSet *l = Modul()->Sertar1;
    for (Picker->First(); !Picker->Eof(); Picker->Next())
    {
        const int64_t cod = Picker->FieldByName("CODOBLIGPIF")->AsLargeInt();
        const double preluat = Picker->FieldByName("Preluat")->AsFloat();
        // Locate also moves the link table to the row it finds. The Edit and Delete below act on
        // that row, so nothing may move the cursor in between.
        const bool exista = l->Locate("CODOBLIGPIF", cod, {});
        if (preluat != 0)
        {
            // An equal amount is not written again, which keeps an untouched link from being
            // marked as modified.
            if (exista && l->FieldByName("VALOARE")->AsFloat() != preluat)
            {
                l->Edit();
                l->FieldByName("VALOARE")->SetAsFloat(preluat);
                l->Post();
            }
            else if (!exista)
            {
                l->Append();
                l->FieldByName("CODOBLIGPIF")->SetAsLargeInt(cod);
                l->FieldByName("VALOARE")->SetAsFloat(preluat);
                l->FieldByName("DENDOCLEGATURA")->SetAsString(DenDocument(Picker));
                l->Post();
            }
        }
        else if (exista)
            l->Delete();
    }
}

// Removes just the link under the cursor. The test for an empty table is needed because deleting
// from an empty dataset raises an error.
void TfrmSertar::bDelClick(TObject *)
{
    TDataSet *l = Modul()->Sertar1;
    if (l->Active() && !l->IsEmpty())
        l->Delete();
}

// While a grid paints a row its dataset stands on that row's record, so the current link is the
// one being drawn. A code of 0 switches the highlight off. Only the colours are changed and
// Painted is left as it came, so the grid still draws the text itself.
void TfrmSertar::gObligDrawACell(TObject *, TCanvas *Canvas, const TRect &, int, TColumn *, uint32_t, bool &)
{
    TDBSertar *m = Modul();
    TDataSet *l = m->Sertar1;
    if (!l->Active() || l->IsEmpty())
        return;
    if (m->CodObligAnalizat != 0 && l->FieldByName("CODOBLIGPIF")->AsLargeInt() == m->CodObligAnalizat)
    {
        Canvas->Brush()->SetColor(clLegaturaAnalizata);
        Canvas->Font()->SetColor(clWhite);
    }
}
