// Taxes and excises: data module, save rules, lookups, and the billed tax lines of documents.
#include "pricing/NTaxeDB.h"

#include "documents/DocArticole.h"
#include "documents/JurnDocs.h"
#include "nomenclatures/NPartDB.h"
#include "pricing/TaxeFrm.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/V_SQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Graphics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

// Keeps taxes with their month-by-month descriptions, and works out the billed tax lines of a
// document. The data module edits a header table and its detail table of monthly rows; a helper
// object that exists while the detail table is open tracks the current month's row and its changed
// values. Saving runs the validation first, then refreshes the shared constants. AdaugaTaxeAccize
// is independent of the module: it sends the document's article lines to the server, reads back
// the taxes due and rebuilds the document with them. It can be repeated on the same document,
// because earlier tax lines are removed first, and a failure puts the old lines back.
TDBTaxe *DBTaxe = nullptr;

namespace
{
void Eroare(const String &Msg)
{
    qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error);
}

// True while a row is being edited or inserted and not yet posted. Callers post or cancel such a
// row before they walk or rebuild the table.
bool InEditare(TDataSet *d)
{
    return d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert);
}

// Turns a year and month into one running number, so that consecutive months differ by 1 across a
// year's end: December 2024 gives 24300 and January 2025 gives 24301. Year and month 0 give 0.
int32_t CodLuna(int32_t an, int32_t luna)
{
    return an * 12 + luna;
}
} // namespace

// Builds the two working tables and the three views, then ties their events to the methods below.
// The tables and views are owned by the module, while Taxe_DetailObj follows the opening and
// closing of Taxe1, so code that uses it must accept null.
TDBTaxe::TDBTaxe(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBTaxe");
    TaxeTable = new TQlvDBMasterTable(this);
    TaxeTable->SetName("TaxeTable");
    TaxeTable->SetTableName("TMP_NTAXE");
    TaxeTable->UpdateOptions().KeyFields = "CODTAXA";
    TaxeTable->SetCachedUpdates(true);
    TaxeTable->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    Taxe1 = new TQlvDBDetailTable(this);
    Taxe1->SetName("Taxe1");
    Taxe1->SetTableName("TMP_NTAXE1");
    Taxe1->UpdateOptions().KeyFields = "CODNTAXE1";
    Taxe1->SetCachedUpdates(true);
    Taxe1->SetMasterTable(TaxeTable);

    // Settings common to the three views. The edit modes set here leave out deleting and child
    // records; ViewMare gets the wider set right after its creation.
    auto view = [this](const char *name)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption("Taxe");
        v->Package = "PKG_NOMTAXE";
        v->PermissionName = "TAXE";
        v->InfoDecodeTable = "NTAXE";
        v->ViewMode = vmQuery;
        v->SetEditMode({eoAdd, eoView, eoEdit});
        v->SetTable(TaxeTable);
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmNTaxe(o); });
        return v;
    };
    ViewMare = view("ViewMare");
    ViewMare->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    ViewMic = view("ViewMic");
    ViewMicImpoz = view("ViewMicImpoz");
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic})
    {
        v->SQL()->SetText("SELECT * FROM <OWNER>.v_ntaxe\n <where_filter>");
        v->SQLFilteredByPK()->SetText("SELECT * FROM <OWNER>.v_ntaxe where CODTAXA=<pk_code>");
    }
    // The text is set once here and again on each customize event, so both go through the same
    // method.
    ViewMicImpoz->OnCustomizeSqlText = [this](TObject *) { ViewMicImpozCustomizeSqlText(); };
    ViewMicImpozCustomizeSqlText();
    ViewMare->OnDrawACell = [this](TObject *Sender, TCanvas *Canvas, const TRect &, int, TColumn *, uint32_t, bool &)
    {
        auto *d = dynamic_cast<TDataSet *>(Sender);
        // The sender may not be a dataset; the view's first dataset then tells the state of the
        // row being drawn.
        if (!d)
            d = ViewMare->FindView(0);
        TField *f = d && d->Active() ? d->FindField("Activ") : nullptr;
        // Inactive taxes are drawn in grey with no font style. A missing Activ field leaves the
        // drawing as it is.
        if (Canvas && f && f->AsInteger() == 0)
        {
            Canvas->Font()->SetColor(TColor(8421504));
            Canvas->Font()->SetStyle({});
        }
    };

    TaxeTable->OnNewRecord = [this](TDataSet *d) { TaxeTableNewRecord(d); };
    TaxeTable->OnValidatePost = [this](TObject *s, bool &c) { TaxeTableValidatePost(s, c); };
    TaxeTable->AfterNetPost = [this](TObject *s) { TaxeTableAfterNetPost(s); };
    // Takes the values as they were before the edit. TaxeTableValidatePost later compares them
    // with the current ones to find what changed.
    TaxeTable->BeforeNetEdit = [this](TObject *)
    {
        if (Taxe_DetailObj)
            Taxe_DetailObj->DirtyGetInitial(Taxe1);
    };
    Taxe1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    // The month helper works on the open table, so it is made anew at each opening, after the year
    // and month indexing of the table and its clone. AfterClose drops it.
    Taxe1->AfterOpen = [this](TDataSet *d)
    {
        IndexAnLuna(d, Taxe1->Clone());
        Taxe_DetailObj = std::make_unique<TDetailAnLuna>(Taxe1);
        // The two lists are parallel: one number for each watched column, so a column added to the
        // first needs its number in the second.
        Taxe_DetailObj->AddDirty({cValoare, cLaCeAplic, cCont, cContChelt, cOricareTip, cTipContabil, cExclusExport,
                                  cExclusAccize, cFacturabil},
                                 {9, 9, 9, 9, 9, 9, 9, 9, 9});
        Taxe_DetailObj->OnAddNewMonthRecord = [this](TDataSet *a, TDataSet *b) { DescriereLunaraNoua(a, b); };
    };
    Taxe1->AfterClose = [this](TDataSet *) { Taxe_DetailObj.reset(); };
    Taxe1->AfterInsert = [this](TDataSet *d) { Taxe1AfterInsert(d); };
    Taxe1->AfterPost = [this](TDataSet *)
    {
        if (Taxe_DetailObj)
            Taxe_DetailObj->CompleteazaCampuriAdaugate();
    };
    // The first module created becomes the shared one; later instances leave the pointer alone,
    // and the destructor clears it only for the instance it points to.
    if (!DBTaxe)
        DBTaxe = this;
}

TDBTaxe::~TDBTaxe()
{
    if (DBTaxe == this)
        DBTaxe = nullptr;
}

TQlvDBModule *TDBTaxe::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBTaxe(AOwner, UseSQLConnection);
}

void TDBTaxe::ViewMicImpozCustomizeSqlText()
{
    // The union adds a row with code 0, so the list offers an undefined choice even when no
    // billable tax matches the condition.
    ViewMicImpoz->SQL()->SetText("SELECT distinct CodTaxa, Den_Taxa FROM <OWNER>.TMP_NTaxe_Luna WHERE (FACTURABIL = 1 "
                                 "and LACEAPLIC = 6) union all SELECT 0, '..nedefinit..' " +
                                 SQL_FromDual());
}

void TDBTaxe::TaxeTableNewRecord(TDataSet *)
{
    if (!Taxe1->Active())
        return;
    // A new tax gets its first monthly description at once. Append runs Taxe1AfterInsert, which
    // fills the tax code and the starting month, so the row can be posted without input from the
    // user.
    Taxe1->Append();
    Taxe1->Post();
    if (Taxe_DetailObj)
        Taxe_DetailObj->CompleteazaCampuriAdaugate();
}

void TDBTaxe::Taxe1AfterInsert(TDataSet *DataSet)
{
    // Column 1 of the detail is the link to the header's key in column 0. It must be set on each
    // new row, or the description would belong to no tax.
    if (TaxeTable->Active())
        DataSet->Fields(1)->SetValue(TaxeTable->Fields(0)->Value());
    // the first description of a tax starts with the firm
    IncepeRandLunar(DataSet->Fields(cAnStart), DataSet->Fields(cLunaStart), Taxe_DetailObj.get(),
                    LunaRandNou(DataSet->RecordCount() == 0));
}

// Checks the header, then the monthly rows, then the effect of the changes on existing data.
// CanPost starts false and turns true only at the end, so every early return refuses the save.
// Where a column is at fault, CampEroare holds it.
void TDBTaxe::TaxeTableValidatePost(TObject *, bool &CanPost)
{
    CanPost = false;
    CampEroare = nullptr;
    TQlvDBMasterTable *t = TaxeTable;
    if (t->Fields(1)->AsString().trimmed().isEmpty())
    {
        CampEroare = t->Fields(1);
        Eroare("Introdu denumire");
        return;
    }
    // The clone read below must see the row still being typed, so it is posted first.
    if (InEditare(Taxe1))
        Taxe1->Post();
    TDetailAnLuna *d = Taxe_DetailObj.get();
    if (!d || (d->AnStartCurent == 0 && d->LunaStartCurenta == 0))
    {
        Eroare("Nu exista nici o descriere valabila pe luna in lucru");
        return;
    }
    const int32_t start = CodLuna(d->AnStartCurent, d->LunaStartCurenta);
    // The rows are walked through a clone, so the user's position in Taxe1 stays put unless a row
    // is refused.
    TMemTable k;
    k.CloneCursor(*Taxe1, true);
    for (k.First(); !k.Eof(); k.Next())
    {
        // Moves Taxe1 to the refused row by the clone's bookmark before the message is shown. It
        // returns nothing, so "return refuza(...)" leaves the whole validation with CanPost still
        // false.
        auto refuza = [&](int32_t col, const char *msg)
        {
            CampEroare = Taxe1->Fields(col);
            Taxe1->GotoBookmark(k.GetBookmark());
            Eroare(msg);
        };
        // Value and accounting type are required just for the description in force in the working
        // month, recognised by its starting month. Rows of other periods may lack them. The
        // billing service below is asked of every billable row.
        if (CodLuna(k.Fields(cAnStart)->AsInteger(), k.Fields(cLunaStart)->AsInteger()) == start)
        {
            if (k.Fields(cValoare)->AsFloat() == 0)
                return refuza(cValoare, "Introdu valoare la descrierea lunara");
            if (k.Fields(cOricareTip)->AsInteger() != 1 && k.Fields(cTipContabil)->AsLargeInt() == 0)
                return refuza(cTipContabil, "Introdu tip contabil la care se aplica");
            // Loads the current values of the watched columns, which the comparison with the
            // initial ones needs further down.
            d->DirtyGetCurrent(&k);
        }
        if (k.Fields(cFacturabil)->AsInteger() == 1 && k.Fields(cServFact)->AsLargeInt() == 0)
            return refuza(cServFact, "Introdu Serviciu pentru facturare");
    }
    const int64_t cod = t->Fields(0)->AsLargeInt();
    // A tax without a positive code skips this step. For the others, each watched column that
    // changed is reported through SetDirtyICont with the months the description covers, and a
    // false answer refuses the save.
    if (cod > 0)
    {
        const int64_t sfarsit = d->AnSfarsitCurent == 0 && d->LunaSfarsitCurenta == 0
                                    ? 0
                                    : CodLuna(d->AnSfarsitCurent, d->LunaSfarsitCurenta);
        for (const TDetailAnLuna::TDirtyEntry &e : d->DirtyColl)
            if (std::round(e.Current - e.Initial) != 0 &&
                !SetDirtyICont(int64_t(e.JurnType) * 100, cod, e.Index, start, sfarsit))
                return;
    }
    CanPost = true;
}

void TDBTaxe::TaxeTableAfterNetPost(TObject *)
{
    if (TKConst *k = NVLKConst(nullptr))
    {
        k->UpdateGlobalNestColl(9, TaxeTable->Fields(0)->AsLargeInt());
        k->SetActExistaConstrangeriTaxe(true);
    }
}

// An account check supplied through ContActiv takes the place of the database query; the query is
// the fallback.
bool TDBTaxe::ContCopiabil(int64_t Cont)
{
    return ContActiv ? ContActiv(Cont) : ContActivInNomenclator(Cont);
}

bool TDBTaxe::ContActivInNomenclator(int64_t Cont)
{
    if (Cont <= 0)
        return false;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    // An account with no INACTIV value counts as active, while one that isn't found counts as not
    // active.
    q.SetSQLText("SELECT COALESCE(INACTIV, 0) FROM <OWNER>.NCONT WHERE CODCONT = :c");
    q.ParamByName("c").SetAsLargeInt(Cont);
    q.Open();
    return !q.Eof() && q.Fields(0)->AsInteger() == 0;
}

// Fills a new monthly description from a neighbouring one. A source is used only if it holds
// exactly one row, and the first dataset is preferred; with neither, the new row stays as it is.
void TDBTaxe::DescriereLunaraNoua(TDataSet *DataSet1, TDataSet *DataSet2)
{
    TDataSet *src = DataSet1 && DataSet1->RecordCount() == 1   ? DataSet1
                    : DataSet2 && DataSet2->RecordCount() == 1 ? DataSet2
                                                               : nullptr;
    if (!src)
        return;
    src->First();
    TryToEdit(Taxe1);
    const int n = std::min(Taxe1->FieldCount(), src->FieldCount());
    for (int i = 0; i < n; ++i)
    {
        // Columns are copied by position, so both datasets need the same column order. The row's
        // own key, its tax code and its period are kept, otherwise the new row would repeat the
        // source's identity and months.
        if (i == 0 || i == 1 || i == cAnStart || i == cLunaStart || i == cAnSfarsit || i == cLunaSfarsit)
            continue;
        // An account that is no longer active is left out, so a new period doesn't carry it on.
        if ((i == cCont || i == cContChelt) && !ContCopiabil(src->Fields(i)->AsLargeInt()))
            continue;
        Taxe1->Fields(i)->SetValue(src->Fields(i)->Value());
    }
}

// ---- the billed tax lines of a document ----

String ConditiePartenerTaxe(const String &CodFisc)
{
    // Builds a condition to append to a WHERE clause, hence the leading "and". A blank code or "?"
    // adds no filter. "ro123" or "123" selects types 0 and 1, "DE123" selects 0 and 2; a tax with
    // no type counts as 0 and so passes in both cases.
    const String c = CodFisc.trimmed().toUpper();
    if (c.isEmpty() || c == "?")
        return String();
    const bool intern = c.contains("RO") || c.at(0).isDigit();
    return intern ? " and coalesce(nt.tippart, 0) in (0, 1) " : " and coalesce(nt.tippart, 0) in (0, 2) ";
}

namespace
{
// All joins are inner: a tax whose service lacks a main unit, a service account or a monthly VAT
// row yields no line. The text ends inside its WHERE clause, so the partner condition can be added
// straight after it.
const char *const kInterogareTaxe =
    "SELECT \r  GRUP_TAXE.*,\r  O.CODOBIECT,\r  O.DENUMIRE,\r  O.CODARTICOL,\r  U1.CODUM1,\r  U1.DEN_UM1,\r  "
    "NC.CODCONT,\r  NC.SIMBOL,\r  NTVA.CODTVA,\r  NTVA.PROCENT AS PROCTVA,COALESCE(NT.CENTRALIZAT, 0) "
    "CENTRALIZAT\rFROM\r  <OWNER>.NARTOBJ O,\r  <OWNER>.NART A,\r  <OWNER>.NUM1 U1,\r  <OWNER>.NCONT NC,\r  "
    "<OWNER>.NTAXE NT,\r  <OWNER>.TMP_NART_LUNA A1,\r  <OWNER>.TMP_NTVA_LUNA NTVA,\r(\r  SELECT\r    CODTAXA,\r    "
    "CODLINIE,\r    VALOARE,\r    LACEAPLIC,\r    CODSERVFACT,\r    PRET, COALESCE(BAZAMAX,0) BAZAMAX, "
    "COALESCE(BAZAMIN,0) BAZAMIN,\r    CANT, MASA,VOLUM,PROC\r  FROM\r    <OWNER>.TMP_TAXE_ACCIZE\r) GRUP_TAXE\rWHERE\r"
    "  O.CODOBIECT = GRUP_TAXE.CODSERVFACT\r  AND A.CODARTICOL = O.CODARTICOL\r  AND NT.CODTAXA = GRUP_TAXE.CODTAXA\r"
    "  AND U1.CODUM = A.CODUM\r  AND U1.SECUNDARA = 0\r  AND NC.CODCONT = A.CONTSERVICIU\r  AND A1.CODARTICOL = "
    "A.CODARTICOL\r  AND NTVA.CODTVA = A1.CODTVA";

// One tax due, as read from the server. CodLinie is the document line it belongs to, and
// Centralizat sends it to a gathered line at the end instead.
struct TRandTaxa
{
    int64_t CodLinie = 0, CodObiect = 0, CodArticol = 0, CodUM1 = 0, CodCont = 0, CodTVA = 0, CodServFact = 0;
    int32_t LaCeAplic = 0;
    double Valoare = 0, Pret = 0, BazaMax = 0, BazaMin = 0, Cant = 0, Masa = 0, Volum = 0, ProcTVA = 0;
    String Denumire, DenUM1, Simbol;
    bool Centralizat = false;
};

String Numar(double v)
{
    // Gives at most four decimals with a point. With a decimal comma, 12.5 would become "12,5" and
    // count as two values in the INSERT list.
    return FormatFloat("0.####", v).replace(",", ".");
}

TField *Camp(TDataSet *t, int32_t pos)
{
    // Documents differ in the columns they have; a position outside the table gives null, and
    // callers skip that column.
    return pos >= 0 && pos < t->FieldCount() ? t->Fields(pos) : nullptr;
}

// Every line of the table as it stands, to put back on a failure.
struct TInstantaneu
{
    std::vector<std::vector<Variant>> Randuri;
    void Ia(TDataSet *t)
    {
        Randuri.clear();
        TMemTable c;
        c.CloneCursor(*t, true);
        for (c.First(); !c.Eof(); c.Next())
        {
            std::vector<Variant> r;
            for (int i = 0; i < c.FieldCount(); ++i)
                r.push_back(c.Fields(i)->Value());
            Randuri.push_back(std::move(r));
        }
    }
    // Empties the table, then adds the saved rows again by column position. An instance that saved
    // nothing therefore just empties the table.
    void Pune(TDataSet *t) const
    {
        if (InEditare(t))
            t->Cancel();
        while (!t->IsEmpty())
        {
            // Deletes from the end until nothing is left.
            t->Last();
            t->Delete();
        }
        for (const auto &r : Randuri)
        {
            t->Append();
            for (int i = 0; i < int(r.size()) && i < t->FieldCount(); ++i)
                t->Fields(i)->SetValue(r[size_t(i)]);
            t->Post();
        }
    }
};

// Fills the current line with one tax and posts it. The line is either freshly appended or an
// existing gathered line, in which case earlier amounts are still in it and the additions below
// build on them.
void CompleteazaLinie(TDataSet *d, TDocArticole *e, const TRandTaxa &r, int32_t Tip, bool BazaMinPartener)
{
    TryToEdit(d);
    if (TField *f = Camp(d, e->fld_Obiect))
        f->SetAsLargeInt(r.CodObiect);
    if (TField *f = Camp(d, e->fld_ContServ))
        f->SetAsLargeInt(r.CodCont);
    if (TField *f = Camp(d, e->fld_SimbolContServ))
        f->SetAsString(r.Simbol);
    if (TField *f = Camp(d, e->fld_DenObiect))
        f->SetAsString(r.Denumire);
    if (TField *f = Camp(d, e->fld_TipLinie))
        f->SetAsString("S");
    if (TField *f = Camp(d, e->fld_UMSec))
        f->SetAsLargeInt(r.CodUM1);
    else if (TField *u = d->FindField("UMSec"))
        u->SetAsLargeInt(r.CodUM1);
    if (TField *f = Camp(d, e->fld_DenUM))
        f->SetAsString(r.DenUM1);
    // The query returns the service's main unit, so one unit of the line equals one main unit.
    if (TField *f = Camp(d, e->fld_Paritate))
        f->SetAsFloat(1);
    if (TField *f = Camp(d, e->fld_ProcTVA))
        f->SetAsFloat(r.ProcTVA);
    TField *cant = Camp(d, e->fld_Cant);
    if (!cant)
        cant = d->FindField("Cant");
    TField *pret = Camp(d, e->fld_Pret);
    const double v = r.Valoare;
    const double cantVeche = cant ? cant->AsFloat() : 0;
    auto rotunjit = [&](double x) { return QlvRoundZecimale(x, r.CodUM1, false, NVLKConst(nullptr)); };
    double baza = 0;
    switch (r.LaCeAplic)
    {
    case 1:
    case 2:
        // A percentage becomes the quantity and the taxed amount the price. With 25, way 2 gives
        // 0.25, and way 1 gives 25/125 = 0.2, the share inside a price that already contains the
        // tax. The quantity is set, not added, because on a gathered line it is the base that
        // grows: 40, then 40 + 60 = 100.
        if (cant)
            cant->SetAsFloat(rotunjit(r.LaCeAplic == 1 ? v / (v + 100) : v / 100));
        baza = (pret ? pret->AsFloat() : 0) + r.Pret * r.Cant;
        break;
    case 3:
        // A fixed amount per unit: quantities add up over the gathered rows and the price stays
        // the tax value.
        if (cant)
            cant->SetAsFloat(cantVeche + r.Cant);
        baza = v;
        break;
    case 4:
    case 5:
        // Charged by mass or volume: 10 pieces with a mass of 0.5 add 5 to the quantity, before
        // rounding for the unit.
        if (cant)
            cant->SetAsFloat(cantVeche + rotunjit(r.Cant * (r.LaCeAplic == 4 ? r.Masa : r.Volum)));
        baza = v;
        break;
    default:
        // an unknown way of computing leaves the line unpriced
        baza = pret ? pret->AsFloat() : 0;
        break;
    }
    // The limits apply to document type 1, and 0 means no limit. The minimum also needs the
    // partner's flag, and it comes after the maximum, so it wins if the two conflict.
    if (Tip == 1)
    {
        if (r.BazaMax != 0 && r.BazaMax < baza)
            baza = r.BazaMax;
        if (r.BazaMin != 0 && r.BazaMin > baza && BazaMinPartener)
            baza = r.BazaMin;
    }
    if (pret)
        pret->SetAsFloat(baza);
    if (TField *f = Camp(d, e->fld_CodTVA))
        f->SetAsLargeInt(r.CodTVA);
    if (TField *f = d->FindField("Taxa"))
        f->SetAsInteger(1);
    d->Post();
    TKConst *k = NVLKConst(nullptr);
    // The article's default store is looked up once the line is posted, so the line is opened and
    // posted a second time. Without a GestAct column or a known article this is skipped.
    if (TField *g = d->FindField("GestAct"); g && k && k->SetRecordNart(r.CodArticol))
        if (TField *impl = k->GetNArt()->FindField("GestImplicita"))
        {
            d->Edit();
            g->SetValue(impl->Value());
            d->Post();
        }
}
} // namespace

// Recomputes all tax lines of a document. The order matters: save the lines, remove old taxes, set
// discounts to zero, send the articles, read the taxes, rebuild the lines, then restore the
// discounts.
void AdaugaTaxeAccize(const String &CodFisc, int32_t Tip, double, TDataSet *Detaliu, TDocArticole *DocArtObj,
                      int64_t CodPart)
{
    if (!Detaliu || !DocArtObj)
        return;
    const String conditie = ConditiePartenerTaxe(CodFisc);
    bool bazaMin = false;
    // The minimum base depends on a partner setting of the working month; with no partner, row or
    // column it stays off.
    if (Tip == 1 && CodPart > 0)
    {
        const TAnLuna l = fg_AnLuna_Lucru();
        TQlvDBSQLTable q(nullptr);
        if (GetRecordNPart1(CodPart, l.An, l.Luna, &q))
            if (TField *f = q.FindField("CASSBAZAMIN"))
                bazaMin = f->AsInteger() == 1;
    }
    if (InEditare(Detaliu))
        Detaliu->Post();
    // Taken after the pending row is posted and before the first deletion, so that a failure can
    // bring back the user's last input too.
    TInstantaneu inainte;
    inainte.Ia(Detaliu);
    TQlvSQLConnection *conn = Qlv32_MainSQLConnection;
    TField *codLinie = Camp(Detaliu, DocArtObj->fld_CodLinie);
    TField *tip = Camp(Detaliu, DocArtObj->fld_TipLinie);
    try
    {
        // Old tax lines have type "S", which is also sent to the server as input; left in place
        // they would be taxed themselves. Going backwards keeps the numbers of the rows still to
        // visit unchanged after a deletion.
        if (TField *taxa = Camp(Detaliu, DocArtObj->fld_Taxa))
            for (int i = Detaliu->RecordCount(); i >= 1; --i)
            {
                Detaliu->SetRecNo(i);
                if (taxa->AsFloat() != 0)
                    DocArtObj->DeleteRecord(true);
            }
        std::vector<std::pair<Variant, double>> discounturi;
        if (tip)
        {
            TField *cant = Detaliu->FieldByName("Cant");
            for (Detaliu->First(); !Detaliu->Eof(); Detaliu->Next())
                if (tip->AsString() == "T" || tip->AsString() == "G")
                {
                    // The percentage of a discount line is kept by line code, since the row
                    // positions change in the rebuild below.
                    discounturi.emplace_back(codLinie ? codLinie->Value() : Variant(), cant->AsFloat());
                    Detaliu->Edit();
                    cant->SetAsFloat(0);
                    Detaliu->Post();
                }
        }

        // the article lines, per main unit, as the server's input
        // on PostgreSQL the input goes in one transaction of its own (a caller's open one is joined)
        std::unique_ptr<TTransactionGuard> tx;
        if (Quelvar_POSTGRES && !conn->InTransaction())
            tx = std::make_unique<TTransactionGuard>(*conn);
        // without its input the server would bill whatever an earlier run left: a failure rolls back and
        // reaches the caller
        {
            conn->ExecuteDirect("BEGIN <PERFORM>  PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
            conn->ExecuteDirect("DELETE FROM TMP_OBIECTE_FACTURATE");
            TMemTable c;
            c.CloneCursor(*Detaliu, true);
            auto nr = [&](int32_t pos) { return pos >= 0 && pos < c.FieldCount() ? c.Fields(pos)->AsFloat() : 0.0; };
            for (c.First(); !c.Eof(); c.Next())
            {
                const String t = tip ? c.Fields(tip->Index())->AsString() : String();
                // Discounts and other line types are not taxed as such and stay out of the input.
                if (t != "=" && t != "S" && t != "V")
                    continue;
                // Converts to the main unit: 2 boxes of 12 at 60 become 24 pieces at 5, and the
                // total stays 120. A ratio of 0 counts as 1, which avoids a division by zero.
                double paritate = DocArtObj->fld_Paritate >= 0 ? nr(DocArtObj->fld_Paritate) : 1.0;
                if (paritate == 0)
                    paritate = 1;
                conn->ExecuteDirect("INSERT INTO TMP_OBIECTE_FACTURATE(CODOBIECT, PRET, CANT, CODLINIE) VALUES (" +
                                    IntToStr(int64_t(nr(DocArtObj->fld_Obiect))) + "," +
                                    Numar(nr(DocArtObj->fld_Pret) / paritate) + "," +
                                    Numar(nr(DocArtObj->fld_Cant) * paritate) + "," +
                                    IntToStr(int64_t(nr(DocArtObj->fld_CodLinie))) + ")");
            }
            if (tx)
                tx->Commit();
        }

        conn->ExecuteDirect("BEGIN <PERFORM>  PKG_TAXE_ACCIZE.PREGATESTE_TEMPORAR_ACCIZE(" + IntToStr(Tip) + "); END;");
        std::vector<TRandTaxa> randuri;
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(conn);
            q.SetSQLText(String(kInterogareTaxe) + conditie);
            q.Open();
            for (; !q.Eof(); q.Next())
            {
                TRandTaxa r;
                auto n = [&](const char *f) { return q.FieldByName(f)->AsFloat(); };
                auto i = [&](const char *f) { return q.FieldByName(f)->AsLargeInt(); };
                r.CodLinie = i("CODLINIE");
                r.CodObiect = i("CODOBIECT");
                r.CodArticol = i("CODARTICOL");
                r.CodUM1 = i("CODUM1");
                r.CodCont = i("CODCONT");
                r.CodTVA = i("CODTVA");
                r.CodServFact = i("CODSERVFACT");
                r.LaCeAplic = int32_t(i("LACEAPLIC"));
                r.Valoare = n("VALOARE");
                r.Pret = n("PRET");
                r.BazaMax = n("BAZAMAX");
                r.BazaMin = n("BAZAMIN");
                r.Cant = n("CANT");
                r.Masa = n("MASA");
                r.Volum = n("VOLUM");
                r.ProcTVA = n("PROCTVA");
                r.Denumire = q.FieldByName("DENUMIRE")->AsString();
                r.DenUM1 = q.FieldByName("DEN_UM1")->AsString();
                r.Simbol = q.FieldByName("SIMBOL")->AsString();
                r.Centralizat = i("CENTRALIZAT") == 1;
                randuri.push_back(r);
            }
        }
        // Holds pointers into randuri, so nothing may be added to that vector from here on. Taxes
        // of the same line keep the order in which the query gave them.
        std::multimap<int64_t, const TRandTaxa *> peLinie;
        for (const TRandTaxa &r : randuri)
            if (!r.Centralizat)
                peLinie.emplace(r.CodLinie, &r);

        // the lines in their order, each followed by its own tax lines
        TField *indexLocal = Detaliu->FieldByName("IndexLocal");
        TInstantaneu linii;
        linii.Ia(Detaliu);
        const int idx = indexLocal->Index();
        // The rows are sorted by their old local number; a stable sort keeps rows with equal
        // numbers in table order.
        std::stable_sort(linii.Randuri.begin(), linii.Randuri.end(),
                         [&](const auto &a, const auto &b)
                         { return a[size_t(idx)].AsFloat() < b[size_t(idx)].AsFloat(); });
        TInstantaneu gol;
        gol.Pune(Detaliu);
        int contor = 0;
        for (const auto &rand : linii.Randuri)
        {
            Detaliu->Append();
            for (int i = 0; i < int(rand.size()) && i < Detaliu->FieldCount(); ++i)
                Detaliu->Fields(i)->SetValue(rand[size_t(i)]);
            // Numbers are given afresh, leaving room for the taxes: a first line with two taxes
            // takes 1, 2 and 3, the second line takes 4, and gathered taxes go on from there.
            indexLocal->SetAsInteger(++contor);
            Detaliu->Post();
            const int64_t cod = codLinie ? rand[size_t(codLinie->Index())].AsInt64() : 0;
            auto [de, la] = peLinie.equal_range(cod);
            for (auto it = de; it != la; ++it)
            {
                Detaliu->Append();
                indexLocal->SetAsInteger(++contor);
                CompleteazaLinie(Detaliu, DocArtObj, *it->second, Tip, bazaMin);
            }
        }
        // gathered taxes: one line per service and account at the end
        TField *obiect = Camp(Detaliu, DocArtObj->fld_Obiect);
        TField *contServ = Detaliu->FindField("CONTSERV");
        for (const TRandTaxa &r : randuri)
        {
            if (!r.Centralizat)
                continue;
            bool gasit = false;
            if (obiect && contServ)
                for (Detaliu->First(); !Detaliu->Eof(); Detaliu->Next())
                    if (obiect->AsLargeInt() == r.CodServFact && contServ->AsLargeInt() == r.CodCont)
                    {
                        gasit = true;
                        break;
                    }
            // The first row of a service and account opens a new line; later rows add to it.
            if (!gasit)
            {
                Detaliu->Append();
                indexLocal->SetAsInteger(++contor);
            }
            CompleteazaLinie(Detaliu, DocArtObj, r, Tip, bazaMin);
        }
        // Must follow the rebuild, since the copied rows carry the zeros set earlier.
        for (const auto &[cod, procent] : discounturi)
        {
            if (!codLinie)
                break;
            for (Detaliu->First(); !Detaliu->Eof(); Detaliu->Next())
                if (codLinie->Value() == cod)
                {
                    Detaliu->Edit();
                    Detaliu->FieldByName("Cant")->SetAsFloat(procent);
                    Detaliu->Post();
                    break;
                }
        }
    }
    catch (...)
    {
        // the document stays as it was: its old tax lines and its discounts' percentages
        try
        {
            inainte.Pune(Detaliu);
        }
        catch (...)
        {
            // A failed restore is just traced, so the caller still gets the first error, which the
            // throw below passes on.
            qlvdata::TraceIgnoredError("RefacereTaxe");
        }
        throw;
    }
}
