/*
 * Lets the user choose, line by line, where an offer price comes from, and converts the chosen
 * price into the offer's currency. The constructor binds the caller's table to one grid and a
 * temporary table of currency rates to another. Grid buttons then fill candidate prices and set
 * source flags in the caller's rows, while supplier prices also add their currency to the rates.
 * ActualizeazaPret is a separate, later step that reads flags and rates together and writes Pret.
 * The caller's fields are addressed by position, so its table must keep the order of the header's
 * enum.
 */
#include "sales/offers/selPretOferta.h"

#include "sales/offers/NOfertaDB.h"

#include "documents/DeschideDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Forms.h"

namespace
{
// Makes the current row writable and leaves a row that is already being edited or inserted as it
// is, so callers may use it before any field write.
void InEditare(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// Walks a table with its display suspended; resumed on every exit.
struct FaraControale
{
    explicit FaraControale(TDataSet *d) : D(d) { D->DisableControls(); }
    ~FaraControale() { D->EnableControls(); }
    TDataSet *D;
};

// Without a constants object the result is empty text, which the callers here read as "not set".
String Constanta(const String &Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsString() : String();
}

// Blank or non-numeric text gives bank 0 instead of an exception.
int64_t BancaFirmei()
{
    return StrToInt64Def(Trim(Constanta("BancaCursPUV")), 0);
}
} // namespace

// aDs stays the caller's: it is edited in place and never deleted here, so it must outlive the
// dialog.
TESelPretOferta::TESelPretOferta(TDataSet *aDs, int64_t aCodPart, int64_t aCodMoneda, TDateTime aData)
    : TQlvDBEditForm(Application), ds(aDs), CodPart(aCodPart), CodMoneda(aCodMoneda), DataDoc(aData)
{
    SetName("ESelPretOferta");
    CreateTitleBar();
    SetCaption("Stabilire preturi pe oferta");
    SetClientSize(900, 460);
    SetPosition(poMainFormCenter);
    KConstBlind = !AccesGranted("BLIND");
    // The modal result decides what a click does: mrOk and mrCancel close the dialog, while mrNone
    // keeps it open for the price history.
    auto buton = [this](const char *Nume, const char *Text, TModalResult R)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Nume);
        b->SetParent(this);
        b->SetAlign(alBottom);
        b->SetCaption(Text);
        b->SetModalResult(R);
        return b;
    };
    BRenunt = buton("BRenunt", "&Renunt", mrCancel);
    BOk = buton("BOk", "O&K", mrOk);
    BPretIntrare = buton("BPretIntrare", "Pret intrare", mrNone);
    BPretIntrare->SetHint("Istoric#preturi");
    BPretIntrare->OnClick = [this](TObject *) { BPretIntrareClick(); };
    dsOfe = new TDataSource(this);
    DSManCurs = new TDataSource(this);
    GCursuri = new TQlvDBGrid(this);
    GCursuri->SetName("GCursuri");
    GCursuri->SetParent(this);
    GCursuri->SetAlign(alRight);
    GCursuri->SetWidth(200);
    grdOfe = new TQlvDBGrid(this);
    grdOfe->SetName("grdOfe");
    grdOfe->SetParent(this);
    grdOfe->SetAlign(alClient);
    struct Coloana
    {
        const char *Camp, *Titlu;
        bool ReadOnly, Buton;
    };
    // The five columns with a button are the five positions that grdOfeEditButtonClick handles; a
    // new button column needs a branch there too.
    for (const Coloana &c : {Coloana{"DenObiect", "Articol", true, false}, Coloana{"CodIntern", "Cod Intern", true, false},
                             Coloana{"CodExtern", "Cod Extern", true, false}, Coloana{"Pret", "Preluare PU", false, false},
                             Coloana{"PretVanz", "PU vanzare", false, true}, Coloana{"SelPVanz", "Sel.", false, true},
                             Coloana{"PretAchiz", "PU Ultima achizitie", true, false},
                             Coloana{"SelPAchiz", "Sel.", false, true}, Coloana{"PretFurn", "PU oferta furnizor", false, true},
                             Coloana{"SelPFurn", "Sel.", false, true}, Coloana{"SimbFurn", "Mon.ofe.furn", true, false}})
    {
        TColumn *col = grdOfe->Columns()->Add();
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetReadOnly(c.ReadOnly);
        if (c.Buton)
            col->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    }
    grdOfe->OnEditButtonClick = [this](TObject *)
    {
        // The field's index in the dataset, not the column's place in the grid, is passed on, so
        // moving columns does not change which action runs.
        TField *f = grdOfe->SelectedField();
        if (f)
            grdOfeEditButtonClick(f->Index());
    };
    dsOfe->SetDataSet(ds);
    grdOfe->SetDataSource(dsOfe);
    // Must come before DSManCurs is bound and before AdaugaMoneda, as both use the table created
    // here.
    MakeManevraCursuri();
    for (const auto &[camp, titlu] : {std::pair{"Moneda", "Moneda"}, std::pair{"Curs", "Curs"}})
    {
        TColumn *col = GCursuri->Columns()->Add();
        col->SetFieldName(camp);
        col->Title()->SetCaption(titlu);
        col->SetReadOnly(String(camp) == "Moneda");
        if (String(camp) == "Curs")
            col->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    }
    GCursuri->OnEditButtonClick = [this](TObject *) { GCursuriEditButtonClick(); };
    DSManCurs->SetDataSet(ManCursuri.get());
    GCursuri->SetDataSource(DSManCurs);
    // The offer's own currency gets its row at once, because ActualizeazaPret looks up its rate as
    // the divisor.
    AdaugaMoneda(CodMoneda);
    OnShow = [this](TObject *) { QlvDBEditFormShow(); };
}

// The grids are detached first because ManCursuri, being a member, is destroyed before the base
// class part of the form.
TESelPretOferta::~TESelPretOferta()
{
    grdOfe->SetDataSource(nullptr);
    GCursuri->SetDataSource(nullptr);
}

// The display format shows two to four decimals, so 4.9 appears as 4.90; the stored rate keeps its
// full precision.
void TESelPretOferta::MakeManevraCursuri()
{
    ManCursuri = std::make_unique<TMemTable>(nullptr);
    ManCursuri->FieldDefs().Add("CodMoneda", ftInteger, 0);
    ManCursuri->FieldDefs().Add("Moneda", ftString, 30);
    ManCursuri->FieldDefs().Add("Curs", ftFloat, 0);
    ManCursuri->CreateDataSet();
    if (auto *c = dynamic_cast<TFloatField *>(ManCursuri->FieldByName("Curs")))
        c->SetDisplayFormat("#,##0.00##");
}

void TESelPretOferta::AdaugaMoneda(int64_t Cod)
{
    if (Cod == 0)
        return;
    TMemTable *m = ManCursuri.get();
    FaraControale fc(m);
    // A currency already listed keeps its row, so a rate the user has changed is not overwritten
    // when another supplier price in that currency is picked.
    if (m->Locate("CodMoneda", Variant(Cod)))
        return;
    double curs = GetCursMoneda(int32_t(Cod), int32_t(BancaFirmei()), DateToStr(DataDoc));
    if (curs == 0)
        curs = 1;
    m->Append();
    m->FieldByName("CodMoneda")->SetAsLargeInt(Cod);
    m->FieldByName("Moneda")->SetAsString(GetSimbolMoneda(Cod));
    m->FieldByName("Curs")->SetAsFloat(curs);
    m->Post();
}

// Hiding comes after InitConfig, so the access rule has the last word on these columns. Pret goes
// with PretAchiz because ActualizeazaPret can derive it from the purchase price.
void TESelPretOferta::QlvDBEditFormShow()
{
    grdOfe->InitConfig(Name(), "0", "?");
    const bool ascuns = KConstBlind || Constanta("BlidPretAchOferta") == "1";
    if (ascuns)
    {
        grdOfe->AscundeColoana("PretAchiz");
        grdOfe->AscundeColoana("Pret");
    }
    else
    {
        grdOfe->ArataColoana("PretAchiz");
        grdOfe->ArataColoana("Pret");
    }
}

// A flag that already has the wanted value causes no edit and no post. Clearing the set flag
// leaves the row without a source, and ActualizeazaPret then keeps its Pret.
void TESelPretOferta::FieldSel(int32_t Camp, bool Valoare)
{
    if (ds->Fields(Camp)->AsBoolean() == Valoare)
        return;
    InEditare(ds);
    if (Valoare)
        for (int32_t c : {fSelPVanz, fSelPAchiz, fSelPFurn})
            ds->Fields(c)->SetAsBoolean(false);
    ds->Fields(Camp)->SetAsBoolean(Valoare);
    ds->Post();
}

void TESelPretOferta::TitleSel(int32_t Camp)
{
    // Counting on a cloned cursor leaves the caller's current row where it is. With 3 of 5 rows
    // flagged, 3 < 5 sets the flag everywhere; with 5 of 5 it is cleared.
    int cu = 0, toate = 0;
    {
        TMemTable c(nullptr);
        c.CloneCursor(*ds, true);
        for (c.First(); !c.Eof(); c.Next(), ++toate)
            cu += c.Fields(Camp)->AsBoolean() ? 1 : 0;
    }
    const bool seteaza = cu < toate;
    FaraControale fc(ds);
    // Walks from the last row to the first and stops once row 1 is done, which leaves the cursor
    // there. An empty table skips the loop.
    for (ds->Last(); !ds->Bof() && !ds->IsEmpty(); ds->Prior())
    {
        FieldSel(Camp, seteaza);
        if (ds->RecNo() <= 1)
            break;
    }
}

void TESelPretOferta::grdOfeEditButtonClick(int32_t Camp)
{
    if (Camp == fPretVanz)
        SelPretVanz();
    else if (Camp == fSelPVanz || Camp == fSelPAchiz || Camp == fSelPFurn)
        FieldSel(Camp, !ds->Fields(Camp)->AsBoolean());
    else if (Camp == fPretFurn)
        SelPretFurn();
}

// Fills only the candidate price, in the offer's currency; the row's source flag is set
// separately. The row's price category is handed over first, then replaced by what the user
// selects, and is not written back to the row.
void TESelPretOferta::SelPretVanz()
{
    TPretVanzare p;
    p.Paritate = double(int64_t(ds->Fields(fParitate)->AsFloat()));
    p.CodObiect = ds->Fields(fCodObiect)->AsLargeInt();
    p.ProcTVA = ds->Fields(fProcTVA)->AsFloat();
    p.CatPret = ds->Fields(fCatPret)->AsLargeInt();
    p.SetUmSec(ds->Fields(fUMSec)->AsLargeInt());
    p.Moneda = CodMoneda;
    p.CodPart = CodPart;
    p.CodSubunit = 0;
    p.CatPret = p.SelecteazaCatPret(grdOfe, ds->Fields(fDenObiect)->AsString());
    InEditare(ds);
    ds->Fields(fPretVanz)->SetAsFloat(p.GetPretVanzare(50));
    ds->Post();
}

void TESelPretOferta::SelPretFurn()
{
    if (!OfertaDB)
        TQlvDBModule::AllocModule(OfertaDB, &TOfertaDB::Make, Qlv32_MainSQLConnection);
    // The article, date and minimum quantity are set before the view is closed and reopened, so
    // that it opens with this row's values.
    OfertaDB->CodObjArt = ds->Fields(fCodObiect)->AsLargeInt();
    OfertaDB->DataRef = DataDoc;
    OfertaDB->CantMin = ds->Fields(fCantMin)->AsFloat();
    TQlvDBDataViewInfo *info = OfertaDB->View("ViewMicPrOfeF");
    TDataSet *v = info ? info->GetView(0) : nullptr;
    if (!v)
        return;
    v->Close();
    v->Open();
    TQlvDBDataViewProps *props = GetDataViewProps(v);
    QChar key(13);
    if (!props || props->ShowSearch(key, grdOfe, -1, -1, 0) != 1)
        return;
    InEditare(ds);
    // The supplier's price is scaled by the row's parity and raised by its markup: price 2, parity
    // 6 and markup 10 give 2 * 6 * 1.10 = 13.2. It is still in the supplier's currency, which is
    // why the currency is stored beside it.
    ds->Fields(fPretFurn)->SetAsFloat(v->FieldByName("Pret")->AsFloat() * ds->Fields(fParitate)->AsFloat() *
                                      (1 + ds->Fields(fProcAdaosNIR)->AsFloat() / 100));
    ds->Fields(fMonPFurn)->SetValue(v->FieldByName("CodMoneda")->Value());
    ds->Fields(fSimbFurn)->SetValue(v->FieldByName("Simbol")->Value());
    ds->Post();
    // Gives the supplier's currency a rate row now, so that ActualizeazaPret can convert the price
    // later.
    AdaugaMoneda(v->FieldByName("CodMoneda")->AsLargeInt());
}

// Writes Pret from the flagged source. The sale price was already asked for in the offer's
// currency and is copied; the purchase price is divided by the offer's rate, so 100 at rate 5
// becomes 20. A row without a flag keeps its Pret.
void TESelPretOferta::ActualizeazaPret()
{
    TMemTable *m = ManCursuri.get();
    FaraControale fc1(ds), fc2(m);
    double r = 1;
    if (CodMoneda != 0 && m->Locate("CodMoneda", Variant(CodMoneda)))
        r = m->FieldByName("Curs")->AsFloat();
    for (ds->First(); !ds->Eof(); ds->Next())
    {
        InEditare(ds);
        if (ds->Fields(fSelPVanz)->AsBoolean())
            ds->Fields(fPret)->SetAsFloat(ds->Fields(fPretVanz)->AsFloat());
        else if (ds->Fields(fSelPAchiz)->AsBoolean())
            ds->Fields(fPret)->SetAsFloat(ds->Fields(fPretAchiz)->AsFloat() / r);
        else if (ds->Fields(fSelPFurn)->AsBoolean())
        {
            // A supplier price passes through the national currency: 10 at rate 4.5, for an offer
            // at rate 5, gives 10 * 4.5 / 5 = 9 before rounding. When both currencies are the
            // same, s equals r and the rates cancel out. A currency without a row counts as rate
            // 1.
            const int64_t mon = ds->Fields(fMonPFurn)->AsLargeInt();
            double s = 1;
            if (mon == CodMoneda)
                s = r;
            else if (m->Locate("CodMoneda", Variant(mon)))
                s = m->FieldByName("Curs")->AsFloat();
            ds->Fields(fPret)->SetAsFloat(
                RoundPret(ds->Fields(fPretFurn)->AsFloat() * s / r, int(ds->Fields(fRotValuta)->AsLargeInt())));
        }
        ds->Post();
    }
}

// Only the rate column leads to the bank list. The list's first field is taken as the bank code,
// and leaving the search without a choice keeps the rate.
void TESelPretOferta::GCursuriEditButtonClick()
{
    TColumn *c = GCursuri->Columns()->Items(GCursuri->SelectedIndex());
    if (!c || UpperCase(c->FieldName()) != "CURS")
        return;
    TQlvDBModule::AllocModule(DBNBanci, &TDBNBanci::Make, Qlv32_MainSQLConnection);
    TDataSet *v = DBNBanci->ViewMicBanci ? DBNBanci->ViewMicBanci->GetView(0) : nullptr;
    if (!v)
        return;
    if (!v->Active())
        v->Open();
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    QChar key(13);
    if (!p || p->ShowSearch(key, GCursuri, -1, BancaFirmei(), 0) != 1)
        return;
    SeteazaCurs(v->Fields(0)->AsLargeInt());
}

// Works on the current row of the rates table, so the cursor must be on the currency to change.
// Codes below 1 take rate 1 without a lookup.
void TESelPretOferta::SeteazaCurs(int64_t Banca)
{
    TMemTable *m = ManCursuri.get();
    InEditare(m);
    const int64_t mon = m->FieldByName("CodMoneda")->AsLargeInt();
    double curs = mon < 1 ? 1 : GetCursMoneda(int32_t(mon), int32_t(Banca), DateToStr(DataDoc));
    // a bank without that day's rate: the rate counts as 1 rather than a price divided by zero
    if (curs == 0)
        curs = 1;
    m->FieldByName("Curs")->SetAsFloat(curs);
    m->Post();
}

void TESelPretOferta::BPretIntrareClick()
{
    // Without the access right the purchase history stays closed, in line with the hidden price
    // columns; an empty table has no article to show.
    if (KConstBlind || !ds->Active() || ds->IsEmpty())
        return;
    ViewPretIntrare(ds->Fields(fCodObiect)->AsLargeInt(), false);
}
