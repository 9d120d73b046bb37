// The offer data module: the header, the lines, the approval levels and the extension rows of one offer of either
// type, the defaults of a new offer and of a new line, and the number book and state bar object of the open offer.
#include "sales/offers/NOfertaDB.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"

// Builds the data module for one offer: a cached master table, its cached detail tables and the
// named browse views, then wires the events that keep them in step. Opening the master creates the
// status object and the number book, which a new header then uses to get its number; closing the
// master drops both. New lines take their order from a shared counter that is reloaded when a
// stored offer goes into edit, and extension rows link to their line or header through its key.
// The replaceable functions get session defaults in the constructor, so a caller can override them
// once the module exists.
TOfertaDB *OfertaDB = nullptr;

namespace
{
// Gives null when the module's connection is absent or of another class; the constructor tests for
// this before it reads the configuration.
TQlvSQLConnection *Conexiune(TQlvDBModule *m)
{
    return dynamic_cast<TQlvSQLConnection *>(m->SQLConnection());
}

// A column the dataset lacks is passed over silently, so one list of names can serve tables whose
// structure varies.
void Format(TDataSet *d, const char *camp, const char *f)
{
    if (TField *c = d->FindField(camp))
        c->SetDisplayFormat(f);
}

void Masca(TDataSet *d, const char *camp)
{
    if (TField *c = d->FindField(camp))
        c->SetEditMask("99.99.9999");
}

// Runs after each open, so the definition is added only if no index of that name exists; selecting
// it is repeated each time because the tables' BeforeOpen handlers clear the index name.
void Index(TDataSet *d, const String &Nume, const String &Campuri)
{
    if (d->IndexDefs().IndexOf(Nume) < 0)
        d->IndexDefs().Add(Nume, Campuri);
    d->SetIndexName(Nume);
}

// Name serves both as component name and as the key by which the constructor picks the table out
// of its local map. An empty Key leaves the update key fields unset.
struct TDefDetaliu
{
    const char *Name, *Table, *Key;
};
// Each Name must match the lookups in the constructor exactly: a lookup that finds nothing would
// yield a null table pointer there, not an error.
const TDefDetaliu Detalii[] = {
    {"Oferta1", "TMP_OFERTA1", "CodOferta1"},
    {"CMDAprobari", "TMP_CMDAPROBARI", ""},
    {"OfertaExt", "TMP_OFERTAEXT", "CODOFERTAEXT"},
    {"Oferta1Ext", "TMP_OFERTA1EXT", "CODOFERTA1EXT"},
    {"OFERTAFEXT", "TMP_OFERTAFEXT", "CODOFERTAFEXT"},
    {"OFERTAF1EXT", "TMP_OFERTAF1EXT", "CODOFERTAF1EXT"},
    {"OfertaExt_INI", "TMP_OFERTAEXT_INI", ""},
    {"OFERTA1EXT_INI", "TMP_OFERTA1EXT_INI", ""},
    {"OFERTAFEXT_INI", "TMP_OFERTAFEXT_INI", ""},
    {"OFERTAF1EXT_INI", "TMP_OFERTAF1EXT_INI", ""},
};
} // namespace

// Order matters here: the master exists before the details that point to it, the views before
// their columns are filled in, and the replaceable functions before CitesteStructuri, which calls
// TabelaExista.
TOfertaDB::TOfertaDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("OfertaDB");
    // Only a starting value: TipOferta() reads the tag on each call, so handlers follow a later
    // change to 51. It has to be changed before the offer is opened, since the number book and
    // status object are created with the type of that moment.
    SetTag(tipofe::Client);
    Oferta = new TQlvDBMasterTable(this);
    Oferta->SetName("Oferta");
    Oferta->SetTableName("TMP_OFERTA");
    Oferta->UpdateOptions().KeyFields = "CodOferta";
    Oferta->SetCachedUpdates(true);
    Oferta->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    std::map<String, TQlvDBDetailTable *> d;
    for (const TDefDetaliu &def : Detalii)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(def.Name);
        t->SetTableName(def.Table);
        if (*def.Key)
            t->UpdateOptions().KeyFields = def.Key;
        t->SetCachedUpdates(true);
        // Binding to the master makes Oferta the common parent of all these tables, the line
        // extensions included; the link from an extension row to its line is kept separately, in
        // the OnNewRecord handlers below.
        t->SetMasterTable(Oferta);
        d[def.Name] = t;
    }
    Oferta1 = d["Oferta1"];
    // This numbering column is separate from IndexLocal, which Oferta1NewRecord fills and by which
    // the lines are sorted.
    Oferta1->SetAutoNumberingFieldName("IdxAutoN");
    Oferta1->SetAutoNumbering(true);
    CMDAprobari = d["CMDAprobari"];
    OfertaExt = d["OfertaExt"];
    Oferta1Ext = d["Oferta1Ext"];
    OFERTAFEXT = d["OFERTAFEXT"];
    OFERTAF1EXT = d["OFERTAF1EXT"];
    OfertaExt_INI = d["OfertaExt_INI"];
    OFERTA1EXT_INI = d["OFERTA1EXT_INI"];
    OFERTAFEXT_INI = d["OFERTAFEXT_INI"];
    OFERTAF1EXT_INI = d["OFERTAF1EXT_INI"];

    // Creates a view owned by the module and registers it under its name for View(). With cuTabela
    // it is tied to the master table and allows add, view, edit and delete; without it, neither
    // table nor edit modes are set here.
    auto view = [this](const String &name, const String &permisiune, bool cuTabela)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->Package = "PKG_OFERTA";
        v->PermissionName = permisiune;
        v->ViewMode = vmQuery;
        if (cuTabela)
        {
            v->SetTable(Oferta);
            v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        }
        FViews[name] = v;
        return v;
    };
    view("ViewMareC", "OFERTECLI", true);
    view("ViewMareF", "OFERTEFURN", true);
    for (const char *n : {"ViewMicImport", "ViewMicActualeF", "ViewMicPeObiect", "ViewMicPrOfeF"})
        view(n, "OFERTEFURN", false);
    // View() gives null for an unknown name and the result is used untested, so each name listed
    // here must have been created just above.
    for (const char *n : {"ViewMareC", "ViewMareF", "ViewMicImport", "ViewMicActualeF", "ViewMicPeObiect",
                          "ViewMicPrOfeF"})
        View(n)->OnCustomizeSqlText = [this](TObject *s)
        {
            if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(s))
                Make_Sql_Views(v);
        };
    TQlvDBDataViewInfo *info = view("ViewMicOfertaInfo", "OFERTEFURN", false);
    info->InfoDecodeTable = "V_INFOOFERTA";
    info->OnCustomizeSqlText = [](TObject *s)
    {
        if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(s))
            v->SQL()->SetText("SELECT * FROM V_INFOOFERTA");
    };
    // The statement of this view is fixed at creation, whereas v_lista_oferte, made next, has its
    // text produced by Make_Sql_Views.
    TQlvDBDataViewInfo *vo = view("V_Oferta", "OFERTEFURN", true);
    V_Oferta = vo;
    vo->SQL()->SetText("select * from <OWNER>.v_lista_Oferta");
    TQlvDBDataViewInfo *vl = view("v_lista_oferte", "OFERTEFURN", true);
    vl->OnCustomizeSqlText = [this](TObject *s)
    {
        if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(s))
            Make_Sql_Views(v);
    };

    // Must follow the creation of all the views, because the column lists are written straight
    // into them.
    ColoaneViews();

    Oferta->OnNewRecord = [this](TDataSet *t) { OfertaNewRecord(t); };
    Oferta->AfterOpen = [this](TDataSet *t) { OfertaAfterOpen(t); };
    Oferta->AfterClose = [this](TDataSet *t) { OfertaAfterClose(t); };
    Oferta->AfterNetEdit = [this](TObject *) { OfertaAfterNetEdit(); };
    Oferta->BeforeNetCancel = [this](TObject *) { OfertaBeforeNetCancel(); };
    Oferta->BeforeNetDelete = [this](TObject *) { OfertaBeforeNetDelete(); };
    // Deselects the index chosen at the previous open, so the table opens without one; the
    // AfterOpen handler defines it if needed and selects it again.
    Oferta1->BeforeOpen = [](TDataSet *t) { t->SetIndexName(String()); };
    Oferta1->AfterOpen = [this](TDataSet *t) { Oferta1AfterOpen(t); };
    Oferta1->OnNewRecord = [this](TDataSet *t) { Oferta1NewRecord(t); };
    Oferta1->AfterInsert = [this](TDataSet *t) { Oferta1AfterInsert(t); };
    Oferta1->BeforeDelete = [this](TDataSet *)
    {
        // the line's extension rows go with it
        for (TQlvDBDetailTable *e : {Oferta1Ext, OFERTAF1EXT})
            if (e->Active())
            {
                const int64_t linie = Oferta1->Fields(0)->AsLargeInt();
                // Delete already brings the next row under the cursor, so Next is called only when
                // nothing was deleted; calling it in both cases would skip rows. With links -3,
                // -3, 5 and line -3, the first two rows are deleted in place and the third is
                // stepped over. Extension tables that are not open are left alone.
                e->First();
                while (!e->Eof())
                    if (e->Fields(1)->AsLargeInt() == linie)
                        e->Delete();
                    else
                        e->Next();
            }
    };
    // Links are written by position: column 0 of the parent is its key and column 1 of the
    // extension row points to it. Reordering the columns of these tables would break the link.
    for (TQlvDBDetailTable *e : {OfertaExt, OFERTAFEXT})
        e->OnNewRecord = [this](TDataSet *t) { t->Fields(1)->SetAsLargeInt(Oferta->Fields(0)->AsLargeInt()); };
    // Takes the key of the line that is current at that moment, so the cursor of Oferta1 must
    // stand on the right line before an extension row is added. For a new line this is the
    // temporary negative key.
    for (TQlvDBDetailTable *e : {Oferta1Ext, OFERTAF1EXT})
        e->OnNewRecord = [this](TDataSet *t) { t->Fields(1)->SetAsLargeInt(Oferta1->Fields(0)->AsLargeInt()); };
    CMDAprobari->BeforeOpen = [](TDataSet *t) { t->SetIndexName(String()); };
    CMDAprobari->AfterOpen = [](TDataSet *t) { Index(t, "Nivel", "Nivel"); };

    // Without a constants object every constant reads as 0, so options tested for 1 count as
    // switched off.
    Constanta = [](const String &s) -> int64_t { return KConst ? KConst->AsInteger(s) : 0; };
    ConstantaText = [](const String &s)
    { return KConst ? Trim(KConst->GetConstObj(s, true)->AsString()) : String(); };
    TabelaExista = [this](const String &t) { return ExistaTabela(t, Conexiune(this)); };
    // Year and month both come out as 0 when there is no working period object.
    LunaLucru = [](int32_t &An, int32_t &Luna)
    {
        An = g_AnLuna ? g_AnLuna->Lucru().An : 0;
        Luna = g_AnLuna ? g_AnLuna->Lucru().Luna : 0;
    };
    DataCurenta = []() { return TDateTime(DataDeAzi()); };
    SubunitateDoc = []() { return GetSubunitateDoc(-1, true); };
    PoateSterge = [this](int32_t tip) { return CanDeleteDoc(tip, Oferta); };

    LegaValidare();

    // On a closed connection the configuration is not read, and CitesteStructuri has to be called
    // after connecting. Until then the Need flags keep their initial false, so Oferta1AfterInsert
    // creates no extension rows.
    if (TQlvSQLConnection *c = Conexiune(this); c && c->Connected())
        CitesteStructuri();
}

// Defined here rather than in the header because the unique_ptr members hold types the header only
// declares; destroying them needs the full definitions included above.
TOfertaDB::~TOfertaDB() = default;

void TOfertaDB::ColoaneViews()
{
    struct TCol
    {
        const char *Camp, *Titlu;
    };
    // Replaces the view's whole column list, so the order of the entries becomes the order of the
    // columns.
    auto pune = [this](const char *view, std::initializer_list<TCol> coloane)
    {
        TQlvDBDataViewInfo *v = View(view);
        v->Columns.clear();
        for (const TCol &c : coloane)
        {
            TQlvDBViewColumnDef d;
            d.FieldName = c.Camp;
            d.Title = c.Titlu;
            // The field name alone selects these settings, so they apply in each view that lists
            // the column: a check mark colour for OPERAT, X or a dash in place of 1 or 0 for
            // ANULAT, and DATAEMAIL present but hidden.
            if (String(c.Camp) == "OPERAT")
                d.CheckMarkColor = 0;
            if (String(c.Camp) == "ANULAT")
                d.ValueTexts = {{"1", "X"}, {"0", "-"}};
            if (String(c.Camp) == "DATAEMAIL")
                d.Visible = false;
            v->Columns.push_back(d);
        }
    };
    pune("ViewMareC", {{"Pe_Clasa", "Pe Clasa"}, {"DEN_PART", "Partener"}, {"SEDIU", "Sediu"}, {"SERIE", "SERIE"},
                       {"NRDOC", "NrDoc"}, {"DEN_MONEDA", "Moneda"}, {"DATASTART", "Data inceput"},
                       {"DATAEND", "Data sfarsit"}, {"OPERAT", "Operat"}, {"ANULAT", "Anulat"}, {"NUMEAGENT", "Agent"},
                       {"SUBUNITATEDOC", "Subunitatea"}, {"OBS", "Observatii"}, {"PCNUME", "Pers.Contact"},
                       {"PCTEL", "Tel.Pers.Cont."}, {"PCEMAIL", "Email Pers.Cont."}, {"NRI", "Nr.Inreg"},
                       {"VALOARE", "Valoare"}, {"Utilizator", "Utilizator"}, {"DEN_LOCALIT", "Loc.Partener"},
                       {"DEN_JUDET", "Jud.Partener"}, {"DATAEMAIL", "Data email"}});
    pune("ViewMareF", {{"DEN_PART", "Partener"}, {"SEDIU", "Sediu"}, {"SERIE", "SERIE"}, {"NRDOC", "NrDoc"},
                       {"DEN_MONEDA", "Moneda"}, {"DATASTART", "Data inceput"}, {"DATAEND", "Data sfarsit"},
                       {"OPERAT", "Operat"}, {"ANULAT", "Anulat"}, {"SUBUNITATEDOC", "Subunitatea"},
                       {"OBS", "Observatii"}, {"PCNUME", "Pers.Contact"}, {"PCTEL", "Tel.Pers.Cont."},
                       {"Aprobari", "Stadiu aprobari"}, {"PCEMAIL", "Email Pers.Cont."}, {"NRI", "Nr.Inreg"},
                       {"VALOARE", "Valoare"}, {"Utilizator", "Utilizator"}, {"OFERTAT", "Finalizata"}});
    pune("ViewMicImport", {{"DEN_PART", "Partener"}, {"NRDOC", "NrDoc"}, {"DEN_MONEDA", "Moneda"},
                           {"DATASTART", "Data inceput"}, {"DATAEND", "Data sfarsit"}, {"NRI", "Nr.Inreg"}});
    pune("ViewMicActualeF", {{"DEN_PART", "Partener"}, {"NRDOC", "NrDoc"}, {"DEN_MONEDA", "Moneda"},
                             {"DATASTART", "Data inceput"}, {"DATAEND", "Data sfarsit"}});
    for (const char *v : {"ViewMicPeObiect", "ViewMicOfertaInfo"})
        pune(v, {{"DENUMIRE", "Articol"}, {"DEN_PART", "Partener"}, {"NRDOC", "NrDoc"}, {"DEN_MONEDA", "Moneda"},
                 {"PRET", "Pret"}, {"DATASTART", "Data inceput"}, {"DATAEND", "Data sfarsit"}});
    pune("ViewMicPrOfeF", {{"DENUMIRE", "Articol"}, {"DEN_PART", "Partener"}, {"NRDOC", "NrDoc"}, {"Simbol", "Moneda"},
                           {"PRET", "Pret"}, {"DATASTART", "Data inceput"}, {"DATAEND", "Data sfarsit"},
                           {"ZILEL", "Zile Livr."}, {"NRI", "Nr.Inreg"}});
    for (const char *v : {"V_Oferta", "v_lista_oferte"})
        pune(v, {{"DEN_PART", "Partener"}, {"NRDOC", "NrDoc"}, {"DEN_MONEDA", "Moneda"}, {"DATASTART", "Data inceput"},
                 {"DATAEND", "Data sfarsit"}, {"OPERAT", "Operat"}, {"ANULAT", "Anulat"},
                 {"SUBUNITATEDOC", "Subunitatea"}, {"OBS", "Observatii"}});
}

TQlvDBModule *TOfertaDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TOfertaDB(AOwner, UseSQLConnection);
}

TQlvDBDataViewInfo *TOfertaDB::View(const String &Name) const
{
    const auto it = FViews.find(Name);
    return it == FViews.end() ? nullptr : it->second;
}

// May be run again: the queries are replaced and the column lists are emptied before they are
// refilled.
void TOfertaDB::CitesteStructuri()
{
    TQlvSQLConnection *c = Conexiune(this);
    isExtNArtObj = CheckExistaExtensie("NArtObjExt", c);
    NeedExtensieOferta1Ext = CheckExistaExtensie("Oferta1Ext", c);
    NeedExtensieOfertaExt = CheckExistaExtensie("OfertaExt", c);
    // Returns an already open query with no component owner, so the unique_ptr alone frees it. The
    // table name must be given in capitals, since it is compared with UPPER(NUMETABELA).
    auto info = [c](const String &coloane, const char *tabela)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(c);
        q->SetSQLText("SELECT " + coloane +
                      " FROM <OWNER>.CFGTABLES CFG, <OWNER>.CFGTABLES1 CFG1 WHERE CFG.CODCFGTABLE = CFG1.CODCFGTABLE "
                      "AND UPPER(CFG.NUMETABELA) = '" +
                      String(tabela) + "' ORDER BY INDEXLOCAL");
        q->Open();
        return q;
    };
    InfoOferta1Ext = info("UPPER(NUMECAMP) AS NUMECAMP, CAPTION, NOMLINK, LOOKUPDISPLAY", "OFERTA1EXT");
    InfoOfertaExt = info("UPPER(NUMECAMP) AS NUMECAMP, CAPTION, NOMLINK, LOOKUPDISPLAY, OBLIGATORIU", "OFERTAEXT");
    // The member takes ownership of the returned cursor and frees the one from an earlier read.
    InfoOferta_Predef.reset(GetCursorValPredef("OFERTAEXT"));
    // These are the two offer types of tipofe in text form; a new type would have to be added here
    // as well.
    TStringList tipuri;
    tipuri.Add("50");
    tipuri.Add("51");
    checkStructExtensieForTipDocs(&tipuri, c);
    // Clearing comes before the existence test, so without an OFERTAEXT table the lists end up
    // empty instead of keeping old columns.
    Coloane_OfertaExtC.Clear();
    TipColoane_OfertaExtC.Clear();
    Coloane_LkpOfertaExtC.Clear();
    if (TabelaExista("OFERTAEXT"))
        PreiaStructVariabila("OFERTAEXT", 2, &Coloane_OfertaExtC, &TipColoane_OfertaExtC, &Coloane_LkpOfertaExtC, c);
    View("ViewMareC")->OnAddConfigColumns = [this](TObject *s) { AddColConfigOfertaC(s); };
}

// The prefix has to stay equal to the one Lista_Coloane_OfertaExtC gives its column aliases,
// otherwise the configured columns would not match the fields of the query.
void TOfertaDB::AddColConfigOfertaC(TObject *Sender)
{
    AddColConfigInView(dynamic_cast<TComponent *>(Sender), "OFERTAEXT", "OFEEXT_");
}

// Fills the required header columns through FieldByName, which raises an error if one is missing.
// The finalised flag and the start date are set only when their constants equal 1; otherwise they
// stay as the table leaves them.
void TOfertaDB::OfertaNewRecord(TDataSet *d)
{
    const int64_t sub = SubunitateDoc();
    d->FieldByName("Subunitatea")->SetAsLargeInt(sub);
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    d->FieldByName("An")->SetAsLargeInt(an);
    d->FieldByName("Luna")->SetAsLargeInt(luna);
    d->FieldByName("TipDoc")->SetAsLargeInt(TipOferta());
    d->FieldByName("Operat")->SetAsLargeInt(1);
    for (const char *c : {"Blocat", "Anulat", "Moneda", "TipLivrare", "TipBeneficiar"})
        d->FieldByName(c)->SetAsLargeInt(0);
    const TDateTime azi = DataCurenta();
    d->FieldByName("DATAOFERTA")->SetAsDateTime(azi);
    d->FieldByName("DATACERERE")->SetAsDateTime(azi);
    if (Constanta("OfFinImplicit") == 1)
        d->FieldByName("OFERTAT")->SetAsLargeInt(1);
    if (Constanta("OfeDataStart") == 1)
        d->FieldByName("DataStart")->SetAsDateTime(azi);
    // The book exists only while the offer is open. It is given the same subunit as the header
    // before the book is selected and the number set, in that order.
    if (FCarnet)
    {
        FCarnet->SubunitateDocument = int32_t(sub);
        FCarnet->SetCarnetDoc();
        FCarnet->SetNrDoc();
    }
}

// Both objects are made anew at each open, with the offer type the tag holds at that moment.
void TOfertaDB::OfertaAfterOpen(TDataSet *d)
{
    for (const char *c : {"DataStart", "DataEnd", "DATACERERE", "DATAOFERTA"})
        Masca(d, c);
    FDocStatus = std::make_unique<TQlvDocStatus>();
    FDocStatus->InitDoc(TipOferta(), Oferta, nullptr);
    FCarnet = std::make_unique<TCarnetDoc>(TipOferta(), Oferta, 18, 5, 19, -1, true, false, false);
}

// From here DocStatus() and CarnetOferta() return null, and pointers taken from them earlier are
// no longer valid.
void TOfertaDB::OfertaAfterClose(TDataSet *)
{
    FDocStatus.reset();
    FCarnet.reset();
}

// If the highest stored index is 7, the next new line gets 8; for an offer without stored lines
// the query gives 0 and numbering starts at 1.
void TOfertaDB::OfertaAfterNetEdit()
{
    // new lines continue the stored offer's order (the lines' last local index, read where they are kept: the
    // lines' dataset may not hold the offer's rows yet when the header goes into edit)
    LastOfe1Idx = int32_t(SQLNumar(Conexiune(this),
                                   "SELECT COALESCE(MAX(INDEXLOCAL), 0) FROM <OWNER>.OFERTA1 WHERE CODOFERTA = :c",
                                   [this](TQlvDBSQLTable &q) { q.ParamByName("c").SetAsLargeInt(Oferta->MasterRecord()); }));
}

void TOfertaDB::OfertaBeforeNetCancel()
{
    if (FCarnet)
        FCarnet->OnCancelDocument();
}

// The type comes from the row current in the browse view, and from the module's tag only when
// there is no such dataset or it has no TipDoc column. Abort raises the silent exception, which
// stops the deletion without an error message of its own.
void TOfertaDB::OfertaBeforeNetDelete()
{
    TDataSet *v = Oferta->CurrentViewDataset();
    const int32_t tip = v && v->FindField("TipDoc") ? int32_t(v->FieldByName("TipDoc")->AsLargeInt()) : TipOferta();
    if (!PoateSterge(tip))
        Abort();
}

// Sorts the lines by their local order and sets display formats: up to eight decimals for prices,
// five for quantities, two for values and percentages. The formats change only the text shown, not
// the stored numbers.
void TOfertaDB::Oferta1AfterOpen(TDataSet *d)
{
    Index(d, "IndexLocal", "IndexLocal");
    for (const char *c : {"PretRef", "PU", "PretAchiz", "ValMarja"})
        Format(d, c, "#,##0.########");
    for (const char *c : {"CantMin", "CANTOPTIM"})
        Format(d, c, "#,##0.#####");
    for (const char *c : {"Valoare", "ProcDiscount", "Marja", "PUReal"})
        Format(d, c, "#,##0.##");
    Masca(d, "DataCertifI");
    Masca(d, "DataCertifF");
}

// With LastOfe1Idx at 7 and no earlier new lines, two inserts give index 8 with key -1, then index
// 9 with key -2. The counters advance at insertion, so a line that is then cancelled leaves a gap.
void TOfertaDB::Oferta1NewRecord(TDataSet *d)
{
    ++LastOfe1Idx;
    // a new line's key is negative until the save gives it one; its extension rows link to it meanwhile
    d->Fields(0)->SetAsLargeInt(-(++FCheieLinieNoua));
    d->FieldByName("IndexLocal")->SetAsLargeInt(LastOfe1Idx);
    d->FieldByName("PeArticol")->SetAsLargeInt(0);
}

// Gives each new client offer line its extension row when the configuration requires one. It
// relies on running after OnNewRecord: the line already has its temporary key, which the
// extension's own OnNewRecord copies during Append.
void TOfertaDB::Oferta1AfterInsert(TDataSet *)
{
    if (TipOferta() != tipofe::Client || !NeedExtensieOferta1Ext)
        return;
    if (!Oferta1Ext->Active())
        Oferta1Ext->Open();
    Oferta1Ext->Append();
    Oferta1Ext->Post();
}

// Sums over a clone so that the cursor of the lines, and any control attached to it, stays where
// it is. Camp must exist in both the lines and the header.
void TOfertaDB::SetTotal(const char *Camp, TPanel *Panel, bool Blind)
{
    double total = 0;
    if (TMemTable *c = Oferta1->Clone())
    {
        c->First();
        while (!c->Eof())
        {
            total += c->FieldByName(Camp)->AsFloat();
            c->Next();
        }
    }
    // The header receives the total only while it is being edited or inserted; in browse state
    // just the panel changes. Lines of 10.25 and 5.5 give 15.75. Blind masks the caption alone, so
    // the real total is still written.
    TField *h = Oferta->FieldByName(Camp);
    if (Oferta->State() == dsEdit || Oferta->State() == dsInsert)
        h->SetAsBCD(DoubleToBcd(total));
    if (Panel)
        Panel->SetCaption(Blind ? String("***") : FormatFloat("#,##0.##", total));
}

void TOfertaDB::SetTotalMarja(TPanel *Panel, bool Blind)
{
    SetTotal("ValMarja", Panel, Blind);
}

void TOfertaDB::SetTotalAchiz(TPanel *Panel, bool Blind)
{
    SetTotal("ValAchiz", Panel, Blind);
}
