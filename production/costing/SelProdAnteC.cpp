// The manual choice of the recipes of a cost estimate.
#include "production/costing/SelProdAnteC.h"

#include "production/data/NProdCompDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <vector>

namespace
{
// Rosu marks the two lower panels while their lists lag behind the chosen products; CuloriNormale
// takes it off again.
const TColor CuloareProd = TColor(16765130), CuloareSemi = TColor(11910039), Rosu = TColor(255);

// The fields every table carries for a recipe, with their display captions.
const struct
{
    const char *Camp;
    TFieldType Tip;
    // Zero for the types that have no length of their own.
    int Marime;
    // Used only for the grid captions, where the field name is matched without regard to case.
    const char *Titlu;
} CampuriReteta[] = {{"CodProdComp", ftFloat, 0, "Cod reteta"},
                     {"Denumire", ftString, 250, "Produs"},
                     {"Cant", ftFloat, 0, "Lot optim"},
                     {"Pret", ftFloat, 0, "Pret ref"},
                     {"Data", ftDate, 0, "Data"},
                     {"Obs", ftString, 250, "Reteta"},
                     {"Operat", ftFloat, 0, "Operat"},
                     {"Anulat", ftFloat, 0, "Anulat"},
                     {"Den_claseprod", ftString, 50, "Clasa reteta"},
                     {"Den_clasea", ftString, 50, "Clasa articol"},
                     {"Den_claseas", ftString, 50, "Clasif. statistica"}};

// The class names of a recipe `p` and of its product's article `a`.
const char *const ClaseReteta = "cp.den_claseprod AS Den_claseprod, ca.den_clasea AS Den_clasea, "
                                "cs.den_claseas AS Den_claseas";
// Reteta and Articol are table aliases of the surrounding query. The aliases cp, ca and cs defined
// here are those that ClaseReteta selects from, so a query needs both or neither. The left joins
// keep recipes that have no class. The text begins with a space and can follow a join directly.
String JoinClase(const char *Reteta, const char *Articol)
{
    return String(" LEFT JOIN <OWNER>.nclaseprod cp ON cp.codclaseprod = ") + Reteta + ".codclaseprod" +
           " LEFT JOIN <OWNER>.nclasea ca ON ca.codclasea = " + Articol + ".clasa" +
           " LEFT JOIN <OWNER>.nclaseas cs ON cs.codclaseas = " + Articol + ".clasas";
}

// The codes of the filter rows of a kind, as numbers.
String CoduriFiltru(const char *Filtru)
{
    // The CASE makes the cast run only on text that is a whole number; anything else comes out
    // NULL. This matters for NOT IN, which keeps no row once its list holds a NULL. Filtre writes
    // plain numbers only. With an empty list, IN finds nothing and NOT IN excludes nothing.
    return String("(SELECT CASE WHEN l.valoare ~ '^-?[0-9]+$' THEN CAST(l.valoare AS numeric) END "
                  "FROM tmp_manevra_liste l WHERE l.filtru = '") +
           Filtru + "')";
}

// Builds an empty, open memory table: the Inainte fields, the common recipe fields, then the Dupa
// fields. That order is also the column order of the grids. All definitions must be added before
// CreateDataSet.
std::unique_ptr<TMemTable> Tabela(std::initializer_list<std::pair<const char *, TFieldType>> Inainte,
                                  std::initializer_list<std::pair<const char *, TFieldType>> Dupa, const char *Index)
{
    auto t = std::make_unique<TMemTable>();
    auto adauga = [&t](const char *c, TFieldType tip)
    {
        // Extra text fields get the same length as the long texts of the common fields.
        const int marime = tip == ftString ? 250 : 0;
        t->FieldDefs().Add(c, tip, marime);
    };
    for (const auto &[c, tip] : Inainte)
        adauga(c, tip);
    for (const auto &c : CampuriReteta)
        t->FieldDefs().Add(c.Camp, c.Tip, c.Marime);
    for (const auto &[c, tip] : Dupa)
        adauga(c, tip);
    t->CreateDataSet();
    t->Open();
    t->SetIndexFieldNames(Index);
    return t;
}

// The row's fields of the same names as the query's columns.
void Copiaza(TDataSet *Din, TDataSet *In)
{
    // The destination's fields drive the loop and are matched by name, so extra source columns are
    // ignored and destination fields without a source keep their value. The destination must
    // already be in insert or edit state; the caller posts.
    for (int i = 0; i < In->FieldCount(); ++i)
        if (TField *f = Din->FindField(In->Fields(i)->FieldName()))
            In->Fields(i)->SetValue(f->Value());
}

// The filter comes off first; otherwise hidden rows would survive, because IsEmpty would already
// be true with them still in the table.
void Goleste(TDataSet *t)
{
    t->SetFiltered(false);
    while (!t->IsEmpty())
    {
        t->First();
        t->Delete();
    }
}

// The caller owns the opened query. SalvareStare also writes through it, so it is not just for
// reading.
std::unique_ptr<TQlvDBSQLTable> Deschide(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}
} // namespace

// The order is fixed: the window builds its grid columns from the tables' fields, and the saved
// rows need the tables. While tProd is being loaded tImpl is still empty, so the data change
// handler returns at once.
TFrmSelProdAnteC::TFrmSelProdAnteC(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmSelProdAnteC");
    SetCaption("Antecalcul - selectie produse/semifabricate implicate");
    CreeazaTabele();
    CreeazaFereastra();
    IncarcaStare();
}

// The tables are members and go as soon as this body ends, while the data sources are owned by the
// form and live a little longer; they are detached so that they never point at a freed table.
// DoarProduse is a setting of the shared module, switched on by the add button, and has to be put
// back for its other users.
TFrmSelProdAnteC::~TFrmSelProdAnteC()
{
    DSProd->SetDataSet(nullptr);
    DSSemi->SetDataSet(nullptr);
    DSImpl->SetDataSet(nullptr);
    if (ProdCompDB)
        ProdCompDB->DoarProduse = false;
}

void TFrmSelProdAnteC::CreeazaTabele()
{
    tProd = Tabela({}, {}, "CODPRODCOMP");
    // Here CodProdCompPrel is the recipe that consumes and CodProdComp the recipe of the component
    // it needs.
    tSemi = Tabela({{"CodProdCompPrel", ftFloat}, {"ObsPrel", ftString}, {"DenumirePrel", ftString}}, {},
                   "CODPRODCOMPPREL");
    // The direction is the reverse of tSemi: CodProdCompPrel is a recipe already in the selection
    // and CodProdComp one that uses its product. NrMat and Inactiv are read by PreluareImplicare.
    tImpl = Tabela({{"CodProdCompPrel", ftFloat}, {"ObsPrel", ftString}},
                   {{"DenumireSemi", ftString}, {"Inactiv", ftFloat}, {"Preluare", ftFloat}, {"NrMat", ftFloat}},
                   "CODPRODCOMPPREL");
    for (TMemTable *t : {tProd.get(), tSemi.get(), tImpl.get()})
        for (const char *c : {"Cant", "Pret"})
            t->FieldByName(c)->SetDisplayFormat("#,##0.#####");
}

// The panels, grids and buttons are described in arrays, and the loops store each created control
// in the form through a pointer to member. A new entry therefore needs a matching member.
void TFrmSelProdAnteC::CreeazaFereastra()
{
    SetClientSize(900, 640);
    SetPosition(poMainFormCenter);
    struct TGrila
    {
        TPanel *TFrmSelProdAnteC::*Panou;
        TQlvDBGrid *TFrmSelProdAnteC::*Grila;
        TDataSource *TFrmSelProdAnteC::*Sursa;
        const char *Nume, *Titlu;
        // A plain pointer; the form's own member keeps ownership of the table.
        TMemTable *Tabela;
        TColor Culoare;
        // Top and total height of panel and grid together. The first block starts at 40 with
        // height 180: its panel covers 40 to 60 and its grid 60 to 220, and the next block begins
        // at 224.
        int T, H;
    };
    const TGrila grile[] = {{&TFrmSelProdAnteC::PProd, &TFrmSelProdAnteC::gProd, &TFrmSelProdAnteC::DSProd, "Prod",
                             "Produse preluate in antecalcul", tProd.get(), CuloareProd, 40, 180},
                            {&TFrmSelProdAnteC::PSemi, &TFrmSelProdAnteC::gSemi, &TFrmSelProdAnteC::DSSemi, "Semi",
                             " Semifabricate implicate", tSemi.get(), CuloareSemi, 224, 180},
                            {&TFrmSelProdAnteC::PImpl, &TFrmSelProdAnteC::gImpl, &TFrmSelProdAnteC::DSImpl, "Impl",
                             "  Alte implicari de produse/semifabricate", tImpl.get(), CuloareSemi, 408, 180}};
    for (const auto &g : grile)
    {
        auto *p = new TPanel(this);
        p->SetName(String("P") + g.Nume);
        p->SetParent(this);
        p->SetBounds(0, g.T, 900, 20);
        p->SetCaption(g.Titlu);
        p->SetColor(g.Culoare);
        auto *ds = new TDataSource(this);
        ds->SetDataSet(g.Tabela);
        auto *gr = new TQlvDBGrid(this);
        gr->SetName(String("g") + g.Nume);
        gr->SetParent(this);
        gr->SetBounds(0, g.T + 20, 900, g.H - 20);
        gr->SetDataSource(ds);
        gr->SetReadOnly(true);
        for (int i = 0; i < g.Tabela->FieldCount(); ++i)
        {
            TField *f = g.Tabela->Fields(i);
            TColumn *c = gr->Columns()->Add();
            c->SetFieldName(f->FieldName());
            // The field name serves as caption when no title is found below, as for NrMat or
            // Inactiv.
            String titlu = f->FieldName();
            for (const auto &r : CampuriReteta)
                if (SameText(r.Camp, titlu))
                    titlu = r.Titlu;
            if (SameText(f->FieldName(), "CodProdCompPrel"))
                titlu = "Cod reteta preluata";
            else if (SameText(f->FieldName(), "ObsPrel"))
                titlu = "Reteta preluata";
            else if (SameText(f->FieldName(), "DenumirePrel"))
                titlu = "Produs preluat";
            c->Title()->SetCaption(titlu);
        }
        this->*g.Panou = p;
        this->*g.Grila = gr;
        this->*g.Sursa = ds;
    }
    // Has to follow the loop that adds the columns. The button in the Preluare column is the way
    // to start PreluareImplicare, as the grid itself is read only.
    for (int i = 0; i < gImpl->Columns()->Count(); ++i)
        if (SameText(gImpl->Columns()->Items(i)->FieldName(), "Preluare"))
            gImpl->Columns()->Items(i)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    gImpl->OnEditButtonClick = [this](TObject *) { PreluareImplicare(); };
    DSProd->OnDataChange = [this](TObject *, TField *f)
    {
        // A null field means that the record or the whole dataset changed; a change in a single
        // field does not need the lower grid moved.
        if (!f)
            Sincronizeaza();
    };
    rgSemif = new TRadioGroup(this);
    rgSemif->SetName("rgSemif");
    rgSemif->SetParent(this);
    rgSemif->SetBounds(500, 0, 200, 38);
    rgSemif->Items()->Add("Implicite");
    rgSemif->Items()->Add("Generice");
    rgSemif->SetItemIndex(0);
    struct TButon
    {
        TQlvNiceButton *TFrmSelProdAnteC::*Buton;
        const char *Nume, *Titlu;
        int L, W;
        // OK has mrNone because its handler closes the window only after Confirma agrees. Cancel
        // carries mrCancel and needs no handler.
        TModalResult R;
    };
    const TButon butoane[] = {
        {&TFrmSelProdAnteC::BAdd, "BAdd", "&+", 4, 40, mrNone},
        {&TFrmSelProdAnteC::BDel, "BDel", "&-", 48, 40, mrNone},
        {&TFrmSelProdAnteC::BReset, "BReset", "Reset", 92, 70, mrNone},
        {&TFrmSelProdAnteC::BPrelSemi, "BPrelSemi", "Preluare semifabricate implicate", 166, 230, mrNone},
        {&TFrmSelProdAnteC::BOk, "BOk", "&OK", 710, 90, mrNone},
        {&TFrmSelProdAnteC::BCancel, "BCancel", "&Renunt", 804, 90, mrCancel}};
    for (const auto &b : butoane)
    {
        auto *x = new TQlvNiceButton(this);
        x->SetName(b.Nume);
        x->SetParent(this);
        x->SetCaption(b.Titlu);
        x->SetBounds(b.L, 4, b.W, 30);
        x->SetModalResult(b.R);
        this->*b.Buton = x;
    }
    BAdd->OnClick = [this](TObject *)
    {
        // When the hook is set, it replaces the whole search, and the shared module is not even
        // allocated.
        if (CautaRetete)
        {
            CautaRetete();
            return;
        }
        TQlvDBModule::AllocModule(ProdCompDB, &TProdCompDB::Make, Qlv32_MainSQLConnection);
        ProdCompDB->DoarProduse = true;
        TDataSet *v = ProdCompDB->ViewMic->GetView(0);
        TQlvDBDataViewProps *p = v ? GetDataViewProps(v) : nullptr;
        if (!p)
            return;
        p->MultiSelect = true;
        p->OnChoose = [this](QChar &, TDataSet *d, bool &poate)
        {
            // The choice is handled on the spot and then refused to the search, so the result of
            // ShowSearch is not needed. Codes 0 and 1 are passed over.
            poate = false;
            const int64_t cod = d->FieldByName("CodProdComp")->AsLargeInt();
            if (cod > 1)
                OnChooseReteta(cod);
        };
        QChar k(13);
        p->ShowSearch(k, BAdd, -1, -1, 0);
        // The view belongs to the shared module, and the handler must not keep a pointer to this
        // window after the search.
        p->OnChoose = nullptr;
    };
    BDel->OnClick = [this](TObject *) { StergeProdus(); };
    BReset->OnClick = [this](TObject *) { Reset(); };
    BPrelSemi->OnClick = [this](TObject *) { PreluareSemifabricate(); };
    BOk->OnClick = [this](TObject *)
    {
        if (Confirma())
            SetModalResult(mrOk);
    };
}

void TFrmSelProdAnteC::ReadChild()
{
    PProd->SetHeight(LoadInteger("PProd_Height", PProd->Height()));
    PSemi->SetHeight(LoadInteger("PSemi_Height", PSemi->Height()));
    // Anything stored other than 1 falls back to the first choice, so the radio group never
    // receives an index out of range.
    rgSemif->SetItemIndex(LoadInteger("rgSemif", 0) == 1 ? 1 : 0);
}

void TFrmSelProdAnteC::WriteChild()
{
    SaveInteger("PProd_Height", PProd->Height(), -1);
    SaveInteger("PSemi_Height", PSemi->Height(), -1);
    SaveInteger("rgSemif", rgSemif->ItemIndex(), -1);
}

// The Mesaj hook, when set, takes the text instead of the modal box.
void TFrmSelProdAnteC::Eroare(const String &Msg)
{
    if (Mesaj)
        Mesaj(Msg);
    else
        MultiLangMsgDlg(Msg, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
}

// Undoes what OnChooseReteta sets: the red panels and the Dirty flag that makes Confirma refuse.
void TFrmSelProdAnteC::CuloriNormale()
{
    PSemi->SetColor(CuloareProd);
    PImpl->SetColor(CuloareSemi);
    Dirty = false;
}

// Brings the lower grid to the first row that belongs to the current product, or to the top if it
// has none. SkipRecordChange blocks this while PreluareImplicare is reading the current row of
// tImpl.
void TFrmSelProdAnteC::Sincronizeaza()
{
    if (SkipRecordChange || tProd->IsEmpty() || tImpl->IsEmpty())
        return;
    if (!tImpl->Locate("CodProdCompPrel", tProd->FieldByName("CodProdComp")->Value()))
        tImpl->First();
}

// Adds one product recipe, each code once. It does not look for components itself: it marks the
// dependent lists as out of date, and PreluareSemifabricate must run before Confirma accepts the
// selection.
void TFrmSelProdAnteC::OnChooseReteta(int64_t CodProdComp)
{
    // The code field is a float field, hence the value is compared as a double.
    if (tProd->Locate("CodProdComp", Variant(double(CodProdComp))))
    {
        Eroare("Reteta existenta !!!");
        return;
    }
    auto r = Deschide(String("SELECT p.codprodcomp AS CodProdComp, p.data AS Data, p.obs AS Obs, p.operat AS Operat, "
                             "p.anulat AS Anulat, p.cant AS Cant, p.pret AS Pret, o.denumire AS Denumire, ") +
                      ClaseReteta +
                      " FROM <OWNER>.prodcomp p JOIN <OWNER>.nartobj o ON o.codobiect = p.codobiect "
                      "JOIN <OWNER>.nart a ON a.codarticol = o.codarticol" +
                      JoinClase("p", "a") + " WHERE p.codprodcomp = " + IntToStr(CodProdComp));
    // The joins to product and article are inner ones, so a recipe lacking either is passed over
    // without a message.
    if (r->IsEmpty())
        return;
    tProd->Append();
    Copiaza(r.get(), tProd.get());
    tProd->Post();
    SkipRecordChange = false;
    PSemi->SetColor(Rosu);
    PImpl->SetColor(Rosu);
    Dirty = true;
}

// Removing a product rebuilds the component list from nothing instead of picking rows out. A
// component may be shared with another product, and the rebuild keeps it exactly when some
// remaining product still leads to it.
void TFrmSelProdAnteC::StergeProdus()
{
    if (tProd->IsEmpty())
        return;
    tProd->Delete();
    for (TMemTable *t : {tProd.get(), tSemi.get(), tImpl.get()})
        t->SetFiltered(false);
    PreluareSemifabricate();
}

void TFrmSelProdAnteC::Reset()
{
    // With tImpl emptied first, the record moves caused by emptying tProd find nothing to position
    // in Sincronizeaza.
    for (TMemTable *t : {tImpl.get(), tSemi.get(), tProd.get()})
        Goleste(t);
}

// Writes the codes that CoduriFiltru reads back in SQL. Products go in under CODPRODCOMP whatever
// Filtru says; the name applies only to the components. The scans leave tProd and tSemi at their
// end, so callers must not expect the old current row.
void TFrmSelProdAnteC::Filtre(const char *Filtru, bool CuProduse, bool CuSemi)
{
    CleanTemp(Qlv32_MainSQLConnection, false, false);
    if (CuProduse)
        for (tProd->First(); !tProd->Eof(); tProd->Next())
            SetFiltre(Qlv32_MainSQLConnection, "CODPRODCOMP", IntToStr(tProd->FieldByName("CodProdComp")->AsLargeInt()),
                      String(), String(), String(), String(), false);
    if (CuSemi)
        for (tSemi->First(); !tSemi->Eof(); tSemi->Next())
            SetFiltre(Qlv32_MainSQLConnection, Filtru, IntToStr(tSemi->FieldByName("CodProdComp")->AsLargeInt()),
                      String(), String(), String(), String(), false);
}

// Recomputes the components of all products. tSemi is emptied first, so components taken over by
// hand through PreluareImplicare disappear as well, unless a product leads to them again.
void TFrmSelProdAnteC::PreluareSemifabricate()
{
    struct TFinal
    {
        TFrmSelProdAnteC *f;
        ~TFinal() { f->CuloriNormale(); }
    } final{this};
    Goleste(tSemi.get());
    // Must precede the descent, whose query leaves out the recipes listed as products.
    Filtre("CODPRODCOMP", true, false);
    std::vector<int64_t> produse;
    for (tProd->First(); !tProd->Eof(); tProd->Next())
        produse.push_back(tProd->FieldByName("CodProdComp")->AsLargeInt());
    for (int64_t p : produse)
    {
        // Each product starts a new set holding only itself, so what one product's descent met
        // does not cut short another's.
        std::set<int64_t> vizitate{p};
        CompleteazaSemif(p, vizitate);
    }
    UpdateImpl();
}

// Finds the recipes that make the components of one recipe, adds each missing pair of consumer and
// component to tSemi, then does the same for every component found. Only lines of kind below 3
// count as components, and only recipes with the chosen flag set to 1 are taken.
void TFrmSelProdAnteC::CompleteazaSemif(int64_t CodProdComp, std::set<int64_t> &Vizitate)
{
    // a fixed column name, chosen by the window's own choice
    const char *flag = rgSemif->ItemIndex() == 1 ? "generic" : "implicit";
    // DISTINCT folds the case where a recipe lists the same component on several lines. ORDER BY 4
    // sorts by the component's recipe code, the fourth selected column.
    auto q = Deschide(String("SELECT DISTINCT pc.codprodcomp AS CodProdCompPrel, pc.obs AS ObsPrel, "
                             "op.denumire AS DenumirePrel, ps.codprodcomp AS CodProdComp, ps.data AS Data, "
                             "ps.obs AS Obs, ps.operat AS Operat, ps.anulat AS Anulat, ps.cant AS Cant, "
                             "ps.pret AS Pret, os.denumire AS Denumire, ") +
                      ClaseReteta +
                      " FROM <OWNER>.prodcomp pc JOIN <OWNER>.nartobj op ON op.codobiect = pc.codobiect "
                      "JOIN <OWNER>.prodmat pm ON pm.codprodcomp = pc.codprodcomp AND pm.tip < 3 "
                      "JOIN <OWNER>.prodcomp ps ON ps.codobiect = pm.codobiect AND ps." +
                      flag +
                      " = 1 JOIN <OWNER>.nartobj os ON os.codobiect = ps.codobiect "
                      "JOIN <OWNER>.nart a ON a.codarticol = os.codarticol" +
                      JoinClase("ps", "a") + " WHERE pc.codprodcomp = " + IntToStr(CodProdComp) +
                      " AND ps.codprodcomp NOT IN " + CoduriFiltru("CODPRODCOMP") + " ORDER BY 4");
    std::vector<int64_t> urmatoare;
    for (q->First(); !q->Eof(); q->Next())
    {
        const int64_t semi = q->FieldByName("CodProdComp")->AsLargeInt();
        bool gasit = false;
        // The pair is what must be unique, not the component: if recipes 10 and 11 both use 20,
        // the rows 10-20 and 11-20 both stay, so that each consumer shows its own needs.
        for (tSemi->First(); !tSemi->Eof() && !gasit; tSemi->Next())
            gasit = tSemi->FieldByName("CodProdCompPrel")->AsLargeInt() == CodProdComp &&
                    tSemi->FieldByName("CodProdComp")->AsLargeInt() == semi;
        if (!gasit)
        {
            tSemi->Append();
            Copiaza(q.get(), tSemi.get());
            tSemi->Post();
        }
        // Queued even when the row was already there, so that the levels below it are still
        // completed.
        urmatoare.push_back(semi);
    }
    // a recipe already met on this descent is not entered again: recipes that consume their own product, directly
    // or through other recipes, would descend for ever
    for (int64_t s : urmatoare)
        if (Vizitate.insert(s).second)
        {
            CompleteazaSemif(s, Vizitate);
            // The set holds only the path from the start to the current recipe. Taking the code
            // out on return lets a component shared by two branches be entered from both, while 20
            // using 30 using 20 still stops at the second 20. Pairs met again add no second row.
            Vizitate.erase(s);
        }
}

// Lists the other recipes that use a product already in the selection. Products and components of
// the selection are both starting points, but only products are excluded from the result, so a
// recipe already in tSemi can still be listed.
void TFrmSelProdAnteC::UpdateImpl()
{
    Filtre("CODSEMI", true, true);
    Goleste(tImpl.get());
    // NrMat counts the recipe lines, in all recipes, that consume the listed recipe's product.
    // Preluare is a constant 0, there only to give the grid its button column. ORDER BY 1, 3
    // groups the rows by the selected recipe and then by the recipe using it.
    auto q = Deschide(String("SELECT pc.codprodcomp AS CodProdCompPrel, pc.obs AS ObsPrel, pa.codprodcomp AS "
                             "CodProdComp, pa.data AS Data, pa.obs AS Obs, pa.operat AS Operat, pa.anulat AS Anulat, "
                             "COALESCE(pa.inactiv, 0) AS Inactiv, pa.cant AS Cant, pa.pret AS Pret, "
                             "oa.denumire AS Denumire, osemi.denumire AS DenumireSemi, 0 AS Preluare, "
                             "(SELECT count(*) FROM <OWNER>.prodmat x WHERE x.codobiect = pa.codobiect) AS NrMat, ") +
                      ClaseReteta +
                      " FROM <OWNER>.prodcomp pc JOIN <OWNER>.nartobj osemi ON osemi.codobiect = pc.codobiect "
                      "JOIN <OWNER>.prodmat pm ON pm.codobiect = pc.codobiect AND pm.tip < 3 "
                      "JOIN <OWNER>.prodcomp pa ON pa.codprodcomp = pm.codprodcomp AND COALESCE(pa.ascuns, 0) = 0 "
                      "JOIN <OWNER>.nartobj oa ON oa.codobiect = pa.codobiect "
                      "JOIN <OWNER>.nart a ON a.codarticol = oa.codarticol" +
                      JoinClase("pa", "a") + " WHERE pc.codprodcomp IN " + CoduriFiltru("CODSEMI") +
                      " AND pa.codprodcomp NOT IN " + CoduriFiltru("CODPRODCOMP") + " ORDER BY 1, 3");
    for (q->First(); !q->Eof(); q->Next())
    {
        tImpl->Append();
        Copiaza(q.get(), tImpl.get());
        tImpl->Post();
    }
    tImpl->First();
}

// Takes the current row of tImpl into the selection, completes its components and rebuilds tImpl.
// Inactive recipes are listed but refused here.
void TFrmSelProdAnteC::PreluareImplicare()
{
    if (tImpl->IsEmpty())
        return;
    if (tImpl->FieldByName("Inactiv")->AsInteger() == 1)
    {
        Eroare("Reteta inactiva !");
        return;
    }
    // Appending to tProd fires the data change handler, which would move tImpl off the row being
    // copied. The guard clears the flag on every way out.
    SkipRecordChange = true;
    struct TFinal
    {
        TFrmSelProdAnteC *f;
        ~TFinal()
        {
            f->SkipRecordChange = false;
            f->CuloriNormale();
        }
    } final{this};
    // A product that some recipe consumes counts as a component; one that none consumes counts as
    // a final product.
    TMemTable *in = tImpl->FieldByName("NrMat")->AsInteger() != 0 ? tSemi.get() : tProd.get();
    const int64_t cod = tImpl->FieldByName("CodProdComp")->AsLargeInt();
    in->Append();
    // Only the common fields are copied, so in tSemi the row has no consumer: its three source
    // columns stay empty.
    for (const auto &c : CampuriReteta)
        in->FieldByName(c.Camp)->SetValue(tImpl->FieldByName(c.Camp)->Value());
    in->Post();
    // A new product has to be in the filter list before the descent, so that it is not found as
    // its own component.
    if (in == tProd.get())
        Filtre("CODPRODCOMP", true, false);
    std::set<int64_t> vizitate{cod};
    CompleteazaSemif(cod, vizitate);
    UpdateImpl();
}

// Accepts the selection only if it has products and their components have been taken over since
// the last addition. The filters are lifted first so that hidden rows are counted and saved too.
bool TFrmSelProdAnteC::Confirma()
{
    for (TMemTable *t : {tProd.get(), tSemi.get(), tImpl.get()})
        t->SetFiltered(false);
    if (tProd->IsEmpty())
    {
        Eroare("Produse/semifabricate neselectate !``");
        return false;
    }
    if (Dirty)
    {
        Eroare("Nu ai preluat semifabricatele implicate !``");
        return false;
    }
    // Saved before the filter list is written. If saving throws, true is not returned and the
    // window stays open.
    SalvareStare();
    // Products and components end up under the same filter name, as one list of all the recipes
    // involved.
    Filtre("CODPRODCOMP", true, true);
    return true;
}

// Refills the three tables with the selection stored by SalvareStare. Fields are matched by name,
// so columns known to only one side do no harm.
void TFrmSelProdAnteC::IncarcaStare()
{
    const std::pair<const char *, TMemTable *> stari[] = {
        {"tmp_antec_prod", tProd.get()}, {"tmp_antec_semi", tSemi.get()}, {"tmp_antec_impl", tImpl.get()}};
    for (const auto &[tabela, t] : stari)
    {
        auto q = Deschide(String("SELECT * FROM ") + tabela);
        for (q->First(); !q->Eof(); q->Next())
        {
            t->Append();
            Copiaza(q.get(), t);
            t->Post();
        }
    }
}

void TFrmSelProdAnteC::SalvareStare()
{
    const std::pair<const char *, TMemTable *> stari[] = {
        {"tmp_antec_prod", tProd.get()}, {"tmp_antec_semi", tSemi.get()}, {"tmp_antec_impl", tImpl.get()}};
    for (const auto &[tabela, t] : stari)
    {
        // The stored rows are replaced, not merged. Because of this deletion the query opened next
        // is empty and serves only to take the new rows.
        Qlv32_MainSQLConnection->ExecSQL(String("DELETE FROM ") + tabela);
        auto q = Deschide(String("SELECT * FROM ") + tabela);
        for (t->First(); !t->Eof(); t->Next())
        {
            q->Append();
            Copiaza(t, q.get());
            q->Post();
        }
        // An empty table leaves nothing pending; the deletion alone is then the saved state.
        if (q->UpdatesPending())
        {
            // Zero errors are tolerated: one refused row raises the exception, and the pending
            // changes are not committed.
            if (q->ApplyUpdates(0) != 0)
                throw Exception(String("Starea selectiei nu a putut fi salvata: ") + q->RowError());
            q->CommitUpdates();
        }
    }
}

// The filters are lifted before the base class carries on with closing.
void TFrmSelProdAnteC::DoClose(TCloseAction &Action)
{
    for (TMemTable *t : {tProd.get(), tSemi.get(), tImpl.get()})
        t->SetFiltered(false);
    TQlvDBEditForm::DoClose(Action);
}

// Shows the window modally and returns true only after Confirma has accepted and saved the
// selection. Any other way of closing gives false and does not write the stored selection.
bool DoSelProdAnteC()
{
    TFrmSelProdAnteC f(nullptr);
    const bool ok = f.ShowModal() == mrOk;
    if (Qlv_Testare)
        MultiLangMsgDlg("Finish", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
    return ok;
}
