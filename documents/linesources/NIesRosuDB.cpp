/*
 * Supplies the pick lists from which a user chooses an existing document, order, offer or till
 * receipt. The constructor creates ten query views from one table of settings, gives them columns
 * and ties each one's customize event to a method that writes its SQL. Most of these methods read
 * the session's subunit, working month and imported document type, together with filter members of
 * the module, at the moment of the event. Those values must therefore be set before a view builds
 * its text. Most queries are wrapped in an outer SELECT so that the search filter can use the
 * column aliases.
 */
#include "documents/linesources/NIesRosuDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

// Null until someone assigns it; the constructor does not store itself here.
TIesRosuDB *IesRosuDB = nullptr;

namespace
{
// Settings of one view. Field is a pointer to member, which lets the constructor's loop store each
// new view in its own member of the module.
struct TViewDef
{
    TQlvDBDataViewInfo *TIesRosuDB::*Field;
    const char *Name;
    const char *Caption;
    bool Emulare;
    bool SelectAll;
    bool UseObj;
};

// Produces the member pointer and the component name from one token, so the two cannot drift
// apart.
#define IRDB_F(N) &TIesRosuDB::N, #N
// A new view needs a row here, or its member is never given an object. It also needs a Coloane
// call in the constructor and an entry in IESROSUDB_VIEWS, which binds its SQL method.
const TViewDef ViewDefs[] = {
    {IRDB_F(ViesiriInRosu), "", false, true, false},
    {IRDB_F(VComenziClienti), "", false, false, false},
    {IRDB_F(VOferteClienti), "Oferte clienti", false, false, false},
    {IRDB_F(VIesiriLaClientul), "Iesiri catre clientul curent", false, true, false},
    {IRDB_F(VComenziInterne), "", false, false, false},
    {IRDB_F(VDocIesire), "Documente de iesire emise in luna curenta", false, true, true},
    {IRDB_F(VEmulare), "Lista bonuri emise la case prin emulare tastatura", true, false, false},
    {IRDB_F(VIntrariDeLaFurnizorul), "Intrari de la furnizori", false, false, false},
    {IRDB_F(VMaririStoc), "Documente de iesire emise in luna curenta", false, true, true},
    {IRDB_F(VEmulareRetail), "Lista bonuri emise la case prin emulare tastatura", true, false, false},
};
#undef IRDB_F

// Grid columns: field, caption, hidden, check mark for 1.
struct TColDef
{
    const char *Camp, *Titlu;
    bool Ascuns = false, Bifa = false;
};
// One column list serves all the document types, so the queries rename their own data to fit: a
// transfer returns its warehouse as LOCATIE, and queries over documents without RivuVI return 0
// under that name.
const std::vector<TColDef> ColIesiriInRosu = {{"NRDOC", "NrDoc"},       {"SERIADOC", "SerieDoc"},
                                              {"VALDOC", "Valoare"},    {"DATADOC", "Data"},
                                              {"LOCATIE", "Locatie"},   {"OBS", "Observatii"},
                                              {"DEN_PART", "Partener"}, {"CUSTODIE", "Custodie", false, true},
                                              {"NRI", "NrInreg"},       {"RivuVI", "Info CM", false, true}};
// The subunit is part of the grid but starts hidden; it helps when the constants read in the query
// open the list to all subunits.
const std::vector<TColDef> ColComenziClienti = {
    {"DEN_PART", "Partener"}, {"NRDOC", "NrDoc"}, {"SERIADOC", "SerieDoc"}, {"VALDOC", "Valoare"},
    {"DATADOC", "Data"},      {"NRI", "NrInreg"}, {"LOCATIE", "Locatie"},   {"DEN_SUBUNIT", "Subunitatea", true}};
const std::vector<TColDef> ColOferte = {{"DEN_PART", "Partener"}, {"NRDOC", "NrDoc"},  {"SERIADOC", "SerieDoc"},
                                        {"VALDOC", "Valoare"},    {"DATADOC", "Data"}, {"NRI", "NrInreg"},
                                        {"LOCATIE", "Locatie"}};
const std::vector<TColDef> ColIesiriLaClient = {
    {"NRDOC", "NrDoc"},        {"SERIADOC", "SerieDoc"}, {"DATADOC", "Data"},         {"NRI", "NrInreg"},
    {"DENUMIRE", "Articol"},   {"DEN_UM1", "UM"},        {"PRETORIG", "Pret"},        {"AdDim", "%AdDim"},
    {"ProcDisc", "%Discount"}, {"Cant", "Cantitate"},    {"CodIntern", "Cod Intern"}, {"CodExtern", "Cod Extern"},
    {"CodVamal", "Cod Vamal"}};
const std::vector<TColDef> ColIntrariDeLaFurn = {{"NRDOC", "NrDoc"},   {"SERIADOC", "SerieDoc"}, {"DATADOC", "Data"},
                                                 {"NRI", "NrInreg"},   {"DENUMIRE", "Articol"},  {"DEN_UM1", "UM"},
                                                 {"PRETORIG", "Pret"}, {"AdDim", "%AdDim"},      {"Cant", "Cantitate"}};
const std::vector<TColDef> ColComenziInterne = {
    {"DEN_GEST", "Sectie"}, {"NRDOC", "NrDoc"},    {"SERIADOC", "SerieDoc"},           {"VALDOC", "Valoare"},
    {"DATADOC", "Data"},    {"OBS", "Observatii"}, {"INCHISA", "Inchisa", false, true}};
const std::vector<TColDef> ColDocIesire = {{"PREFIXDOC", "Doc"}, {"NRDOC", "NrDoc"},     {"SERIADOC", "SerieDoc"},
                                           {"DATADOC", "Data"},  {"DEN_PART", "Client"}, {"ValDoc", "Valoare"},
                                           {"OBS", "Observatii"}};
const std::vector<TColDef> ColEmulare = {{"DATABON", "Data"},           {"NRBON", "Numar Bon"},
                                         {"VALOARE", "Valoare"},        {"VALOAREDISCOUNT", "Discount"},
                                         {"DISPLAYPRELUAT", "Preluat"}, {"DISPLAYLISTAT", "Listat"},
                                         {"DENCASA", "Emis la casa"},   {"INFOFACT", "Factura"},
                                         {"operator", "Operator"},      {"IDBON", "ID Bon"},
                                         {"OBS", "Observatii"}};

// Appends to the view's columns and clears nothing, so a second call on the same view would show
// each column twice. The check mark colour is set only for columns flagged with Bifa.
void Coloane(TQlvDBDataViewInfo *v, const std::vector<TColDef> &l)
{
    for (const TColDef &c : l)
    {
        TQlvDBViewColumnDef d;
        d.FieldName = c.Camp;
        d.Title = c.Titlu;
        d.Visible = !c.Ascuns;
        if (c.Bifa)
            d.CheckMarkColor = 0;
        v->Columns.push_back(d);
    }
}

// Gives 0 while the constants store does not exist, so options compared with 1 read as switched
// off.
int64_t ConstInt(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, false)->AsInteger() : 0;
}

// The queries compare this number with AN * 12 + LUNA, so Cod must use the same scale: March 2024
// is 2024 * 12 + 3 = 24291. Without a period object the result is 0, and an upper limit of 0 lets
// no real month through.
int32_t LunaLucru()
{
    return g_AnLuna ? g_AnLuna->Lucru().Cod() : 0;
}

// The subunit the lists compare with: the session's, or 2 for a session in no subunit or in the first one.
int64_t SubunitFiltru()
{
    // Sessions 0 and 1 both give 2, while session 5 gives 5. Several queries use the same default,
    // reading a null SUBUNITATEA as 2.
    const int64_t s = g_Subunitate();
    return s < 2 ? 2 : s;
}

// Makes an SQL text constant of varchar type. The caller includes the SQL quotes: Txt("' '") is a
// column holding one blank.
String Txt(const String &Literal)
{
    return Literal + SQL_Cast_AsVarchar();
}

// The derived-table wrapper that lets the search form's filter reach the inner column names.
String Invelis(const String &Interior)
{
    // In SQL a WHERE clause cannot use aliases from its own SELECT list, such as VALDOC or
    // LOCATIE. Placed outside the derived table, the filter can.
    return "SELECT * FROM (" + Interior + ") A_PG <where_filter>";
}

// Rounds the net value and the VAT separately and then adds them. With 10.004 net and 1.904 VAT
// this gives 10.00 + 1.90 = 11.90, where rounding the total 11.908 would give 11.91. The text
// needs a document table under the alias I.
const char *Valoare = "ROUND(I.VALDOC - I.TVADOC, 2) + ROUND(I.TVADOC, 2) AS VALDOC";

// Takes the view's permission from the imported document type. The range test protects the array
// index; a type outside it leaves the permission the view already had.
void PermisiuneTip(TQlvDBDataViewInfo *V)
{
    if (g_TipDocImportat >= 0 && g_TipDocImportat < NrMachete)
        V->PermissionName = QlvMachete[g_TipDocImportat].Acces;
}
} // namespace

// Creates the table first, then the views that refer to it, then their columns and events.
// QlvDBModuleCreate comes last because it attaches another event to ViesiriInRosu, which must
// exist by then.
TIesRosuDB::TIesRosuDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("IesRosuDB");
    IesTable = new TQlvDBMasterTable(this);
    IesTable->SetName("IesTable");
    IesTable->SetTableName("TMP_IESIRI");
    IesTable->SetCachedUpdates(true);
    for (const TViewDef &d : ViewDefs)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(d.Name);
        v->SetCaption(d.Caption);
        v->ViewMode = vmQuery;
        v->SetTable(IesTable);
        // The set of edit modes is empty: these views are for choosing rows, not for changing
        // them.
        v->SetEditMode({});
        v->SQLFiltered = true;
        v->InfoDecodeTable = "IESIRI";
        v->PermissionName = "IESIRIF";
        v->DecodeFromServerObj = true;
        // The two till receipt views use another server package and are also the ones with
        // persistence turned off below.
        v->Package = d.Emulare ? "PKG_EMULARE" : "PKG_IESIRI";
        v->UseSelectAll = d.SelectAll;
        v->UseObj = d.UseObj;
        v->PersistanceEnabled = !d.Emulare;
        // Stores the view through the member pointer; the calls after the loop depend on all ten
        // members being filled.
        this->*d.Field = v;
    }
    Coloane(ViesiriInRosu, ColIesiriInRosu);
    Coloane(VComenziClienti, ColComenziClienti);
    Coloane(VOferteClienti, ColOferte);
    Coloane(VIesiriLaClientul, ColIesiriLaClient);
    Coloane(VComenziInterne, ColComenziInterne);
    Coloane(VDocIesire, ColDocIesire);
    Coloane(VMaririStoc, ColDocIesire);
    Coloane(VEmulare, ColEmulare);
    Coloane(VEmulareRetail, ColEmulare);
    Coloane(VIntrariDeLaFurnizorul, ColIntrariDeLaFurn);
// Pastes the view's name onto CustomizeSqlText, so each view in the list must have a method named
// that way. The lambda keeps the module's pointer, which must remain valid for as long as the view
// can raise the event.
#define IRDB_BIND(N) N->OnCustomizeSqlText = [this](TObject *s) { N##CustomizeSqlText(s); };
    IESROSUDB_VIEWS(IRDB_BIND)
#undef IRDB_BIND
    QlvDBModuleCreate();
}

TIesRosuDB::~TIesRosuDB()
{
    QlvDBModuleDestroy();
}

// Prepares the optional extension columns of transfers. The three lists are created even when the
// TRANSFEXT table does not exist, so later code finds them empty rather than null.
void TIesRosuDB::QlvDBModuleCreate()
{
    Coloane_TransfExt = std::make_unique<TStringList>();
    LookUpColoane_TransfExt = std::make_unique<TStringList>();
    TipColoane_TransfExt = std::make_unique<TStringList>();
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    // Worked out once, at creation: with another connection class, a closed connection or no such
    // table the extension stays off, and connecting later does not turn it on.
    FAreTransfExt = c && c->Connected() && ExistaTabela("TRANSFEXT", c);
    if (FAreTransfExt)
    {
        // The three lists are parallel: entry k holds the name, the type and the lookup of the
        // same column, and Lista_Coloane_TransfEXT reads them by that shared index.
        PreiaStructVariabila("TRANSFEXT", 2, Coloane_TransfExt.get(), TipColoane_TransfExt.get(),
                             LookUpColoane_TransfExt.get(), c);
        ViesiriInRosu->OnAddConfigColumns = [this](TObject *s) { AddColConfigTransf(s); };
    }
}

void TIesRosuDB::QlvDBModuleDestroy()
{
    Coloane_TransfExt.reset();
    LookUpColoane_TransfExt.reset();
    TipColoane_TransfExt.reset();
}

// Extension columns are added only for type 12, the one type whose query selects the CMDEXT_
// fields they show.
void TIesRosuDB::AddColConfigTransf(TObject *Sender)
{
    if (g_TipDocImportat == 12)
        AddColConfigInView(dynamic_cast<TComponent *>(Sender), "TRANSFEXT", "CMDEXT_");
}

// Gives the schema to read from: the placeholder for the usual owner, or the schema named in
// SkemaFirmaRupta. Only the query parts built with this value follow that choice; those with the
// placeholder written out do not.
String TIesRosuDB::GetOwner() const
{
    return SkemaFirmaRupta.isEmpty() ? String("<OWNER>") : SkemaFirmaRupta;
}

// Builds the extension part of the transfer's SELECT list. Every item starts with a comma, so it
// can be added straight after the last fixed column. A plain column COL gives ", X.COL AS
// CMDEXT_COL"; a lookup column at index 0 is decoded through the alias X0.
String TIesRosuDB::Lista_Coloane_TransfEXT() const
{
    if (!Coloane_TransfExt || Coloane_TransfExt->Count() == 0)
        return String();
    String r;
    for (int k = 0; k < Coloane_TransfExt->Count(); ++k)
    {
        const String col = Trim(Coloane_TransfExt->Strings(k));
        int32_t tip = 0;
        // A type that is missing or not a number counts as 0, which selects the column as it is,
        // without a lookup.
        if (k < TipColoane_TransfExt->Count() && !TryStrToInt(Trim(TipColoane_TransfExt->Strings(k)), tip))
            tip = 0;
        const String lookup = k < LookUpColoane_TransfExt->Count() ? LookUpColoane_TransfExt->Strings(k) : String();
        r += ", ";
        r += (tip != 0 ? DecodificaLookUp("X" + IntToStr(k), lookup, tip) : "X." + col) + " AS CMDEXT_" + col;
    }
    return r;
}

// Joins the extension table under X, the alias used by the column list, to the transfer alias T.
// The LEFT join keeps transfers without an extension row. Without the table both this text and the
// column list are empty, so the query stays valid.
String TIesRosuDB::JoinCfgTransf() const
{
    if (!FAreTransfExt)
        return String();
    String j = " LEFT OUTER JOIN <OWNER>.TRANSFEXT X ON X.CODTRANSF = T.CODTRANSF";
    AdaugaTableLegaturi(Coloane_TransfExt.get(), TipColoane_TransfExt.get(), j);
    return j;
}

void TIesRosuDB::ViesiriInRosuCustomizeSqlText(TObject *)
{
    TQlvDBDataViewInfo *V = ViesiriInRosu;
    const int32_t tip = int32_t(g_TipDocImportat);
    const int64_t part = g_PartDocRosu;
    const String sub = IntToStr(SubunitFiltru());
    auto sFilter = [&](const char *alias) { return String(" AND ") + alias + ".SUBUNITATEA = " + sub; };
    // Number of months past the working month that are still allowed, for types 20 and 2 only.
    // With working month 24291 and an offset of 1, documents up to 24292, April 2024, are listed.
    const int64_t defazaj = tip == 20 ? ConstInt("DefazajAvizOut") : tip == 2 ? ConstInt("DefazajAvizIn") : 0;
    String FiltruAvizCustodieIntrare, FiltruRestStoc;
    // Both fragments are added only in the branch for receipts of types 1, 2, 3 and 5. The first
    // wants custody on the document or on one of its lines. The second compares quantities
    // received with those already taken by exits: 10 received and 6 taken leaves 4 and is listed,
    // while 10 taken leaves 0 and is not.
    if (StornoAvizCustodieIntrare)
    {
        FiltruAvizCustodieIntrare = " AND (COALESCE(I.CUSTODIE, 0) = 1 OR EXISTS (SELECT 1 FROM <OWNER>.INTRARI1 X1 "
                                    "WHERE X1.CODINTR = I.CODINTR AND COALESCE(X1.CUSTODIE, 0) = 1))";
        FiltruRestStoc = " AND (SELECT SUM(X1.CANT - COALESCE((SELECT SUM(X2.CANT) FROM <OWNER>.IESIRI1 X2 WHERE "
                         "X2.TIPDOCIMP = 2 AND X2.CODLINIEDOCIMP = X1.CODINTR1), 0)) FROM <OWNER>.INTRARI1 X1 WHERE "
                         "X1.CODINTR = I.CODINTR AND X1.CANT > 0) > 0";
    }
    const String sAnFilter = " AND I.AN * 12 + I.LUNA <= " + IntToStr(LunaLucru() + defazaj);
    // Transfers use the alias T and have no month offset.
    const String sAnFilterTransf = " AND T.AN * 12 + T.LUNA <= " + IntToStr(LunaLucru());
    // For transfers the value of g_PartDocRosu is used as a warehouse code; the other branches
    // that use it compare it with the partner.
    const String ConditieGestiune = part > 0 ? " AND GEST = " + IntToStr(part) : String();
    String FiltruExclusIntrInitializari;
    // Sets the first month of the current firm as a lower limit. It is left out for type 2 and
    // when another firm's schema is read, since that starting month belongs to the current firm.
    // The schema names are compared without regard to case.
    if (tip != 2 && (SkemaFirmaRupta.isEmpty() || SkemaFirmaRupta.compare(g_DenFirmaPresc(), Qt::CaseInsensitive) == 0))
        FiltruExclusIntrInitializari =
            " AND I.AN * 12 + I.LUNA >= " + IntToStr(g_AnLuna ? g_AnLuna->Initial().Cod() : 0);
    // For returns, keeps only exits that have at least one line with a positive quantity.
    const String FiltruRetur =
        Retur ? " AND EXISTS (SELECT 1 FROM <OWNER>.IESIRI1 X1 WHERE X1.CODIES = I.CODIES AND X1.CANT > 0)" : String();
    const String ConditieFurnizor = part != 0 ? " AND I.PARTENER = " + IntToStr(part) : String();
    PermisiuneTip(V);
    const String own = GetOwner();
    const String blank = Txt("' '");

    // The older documents are in a table of their own, with the partner in PART_QUELVAR. This path
    // sets the text and returns, so it has neither the month and subunit filters nor the outer
    // wrapper.
    if (FromParadox)
    {
        String s = "SELECT DISTINCT I.CODIES, I.TIPDOC, I.NRDOC, I.DATADOC, I.PART_QUELVAR, I.VALDOC, I.TVADOC, "
                   "P.DEN_PART, I.Custodie FROM <OWNER>.IESIRI_PDX I LEFT OUTER JOIN <OWNER>.NPART P ON "
                   "P.CODPART = I.PART_QUELVAR WHERE " +
                   String(tip == 19 || tip == 20 ? "I.TIPDOC IN (19, 26)" : "I.TIPDOC = " + IntToStr(tip)) +
                   " AND I.PART_QUELVAR = " + IntToStr(part);
        if (CodObiectRetur != 0)
            s += " AND I.CODOBIECT = " + IntToStr(CodObiectRetur) + " AND I.CANTIES1 > 0";
        V->SQL()->SetText(s);
        return;
    }
    String s;
    if (tip == 6)
        s = "SELECT DISTINCT I.CODINTR, I.TIPDOC, I.ANULAT, I.BLOCAT, I.OPERAT, I.PREFIXDOC, I.CARNETDOC, I.CUSTODIE, "
            "I.MONEDA, I.CURS, I.NRDOC, I.DATADOC, I.PARTENER, NULL AS CARNETAE, NULL AS NRAE, " +
            String(Valoare) +
            ", I.TVADOC, NULL AS ACCIZE, I.DELEGAT, 0 AS AGENT, I.MAJORARI, I.NRI, I.OBS, I.AN, I.LUNA, "
            "P.DEN_SUBUNIT AS DEN_PART, M.SIMBOL, I.SERIADOC, " +
            blank +
            " AS LOCATIE, 0 AS RivuVI FROM <OWNER>.INTRARI I LEFT OUTER JOIN <OWNER>.NSUBUNIT P ON P.CODSUBUNIT = "
            "I.CODSUBUNIT LEFT OUTER JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = I.MONEDA WHERE I.TIPDOC = 6 AND "
            "I.ANULAT = 0 AND I.OPERAT = 1" +
            sFilter("I") + sAnFilter;
    else if (tip == 12)
    {
        // The warehouse condition goes inside the EXISTS, where GEST is a column of NIR: a
        // transfer is listed if at least one of its NIR rows is for that warehouse. The extension
        // columns and their join must be added together, because the columns refer to the joined
        // aliases.
        s = "SELECT DISTINCT T.CODTRANSF, T.TIPDOC, T.ANULAT, T.BLOCAT, T.OPERAT, T.PREFIXDOC, T.CARNETDOC, 0 AS "
            "CUSTODIE, " +
            blank +
            " AS SERIADOC, T.NRDOC, T.DATADOC, ROUND(T.VALDOC, 2) AS VALDOC, T.TVADOC, T.OBS, T.AN, T.LUNA, "
            "G.DEN_GEST AS LOCATIE, 0 AS RivuVI" +
            Lista_Coloane_TransfEXT() +
            " FROM <OWNER>.TRANSF T LEFT OUTER JOIN <OWNER>.NGEST G ON G.CODGEST = T.CODGESTCMD" + JoinCfgTransf() +
            " WHERE T.TIPDOC = 12 AND T.ANULAT = 0 AND T.OPERAT = 1 AND EXISTS (SELECT 1 FROM <OWNER>.NIR WHERE "
            "CODTRANSF = T.CODTRANSF" +
            ConditieGestiune + ")" + sFilter("T") + sAnFilterTransf;
        V->SetCaption("``Transferuri emise pe firma curenta");
    }
    else if (tip == 23)
        s = "SELECT DISTINCT I.CODIES, I.TIPDOC, I.ANULAT, I.BLOCAT, I.OPERAT, I.PREFIXDOC, I.CARNETDOC, I.CUSTODIE, "
            "G.MONEDA, G.CURS, I.NRDOC, I.DATADOC, I.PARTENER, I.CARNETAE, I.NRAE, " +
            String(Valoare) +
            ", I.TVADOC, I.ACCIZE, I.DELEGAT, I.AGENT, I.MAJORARI, I.NRI, I.OBS, I.AN, I.LUNA, P.DEN_PART, M.SIMBOL, "
            "I.SERIADOC, " +
            blank +
            " AS LOCATIE, I.RivuVI FROM <OWNER>.IESIRI I LEFT OUTER JOIN <OWNER>.GENERAL G ON G.TIPDOC = I.TIPDOC AND "
            "G.CODDOC = I.CODIES AND G.SEMNIFICATIE = 200 LEFT OUTER JOIN <OWNER>.NPART P ON P.CODPART = I.PARTENER "
            "LEFT OUTER JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = G.MONEDA WHERE I.TIPDOC = 23 AND I.CODSUBUNIT = " +
            IntToStr(g_SubunitDocRosu) + " AND I.ANULAT = 0 AND I.OPERAT = 1" + sFilter("I") + sAnFilter;
    else if ((tip == 9 && FactInAsteptare) || tip == 1 || tip == 2 || tip == 3 || tip == 5)
    {
        // Shared start of the two receipt queries below. It ends with WHERE, so whatever is added
        // must begin with a condition and not with AND.
        const String coloane =
            "SELECT DISTINCT I.CODINTR, I.TIPDOC, I.ANULAT, I.BLOCAT, I.OPERAT, I.PREFIXDOC, I.CARNETDOC, I.CUSTODIE, "
            "G.MONEDA, G.CURS, I.NRDOC, I.DATADOC, I.PARTENER, " +
            String(Valoare) +
            ", I.TVADOC, I.MAJORARI, I.NRI, I.OBS, I.AN, I.LUNA, P.DEN_PART, M.SIMBOL, I.SERIADOC, "
            "P.DEN_PART || " +
            blank + " || AG.OBS AS LOCATIE, 0 AS RivuVI FROM " + own + ".INTRARI I LEFT OUTER JOIN " + own +
            ".GENERAL G ON G.CODDOC = I.CODINTR AND G.SEMNIFICATIE = 100 LEFT OUTER JOIN " + own +
            ".NPART P ON P.CODPART = I.PARTENER LEFT OUTER JOIN " + own +
            ".NMONEDE M ON M.CODMONEDA = G.MONEDA LEFT OUTER JOIN " + own +
            ".NAGENDA AG ON AG.CODAGENDA = I.CODLOCATIE WHERE ";
        // Waiting invoices stay in the list while the sum of RESTASTEPTARE over their lines is
        // above 0; once it reaches 0 they drop out.
        if (tip == 9)
            s = coloane +
                "I.TIPDOC = 9 AND COALESCE(I.NRDOC, 0) <> 0 AND I.TIPFACTURA = 9 AND I.PARTENER = " + IntToStr(part) +
                " AND I.ANULAT = 0 AND I.OPERAT = 1 AND (SELECT SUM(X1.RESTASTEPTARE) FROM INTRARI1 X1 WHERE "
                "X1.CODINTR = I.CODINTR) > 0" +
                sFilter("I") + sAnFilter;
        else
        {
            // ToateIntrarile widens the choice from the imported type to all four types handled by
            // this branch.
            s = coloane + (ToateIntrarile ? String("I.TIPDOC  IN (1, 2, 3, 5)") : "I.TIPDOC = " + IntToStr(tip)) +
                " AND COALESCE(I.NRDOC, 0) <> 0" + FiltruExclusIntrInitializari + ConditieFurnizor;
            // Type 2 may also show documents marked INITIALIZARI; the other types leave them out,
            // with null read as not marked.
            if (tip != 2)
                s += " AND COALESCE(I.INITIALIZARI, 0) = 0";
            s += " AND I.ANULAT = 0 AND I.OPERAT = 1" + sFilter("I") + sAnFilter;
            // When one article is being returned, only receipts that hold it with a positive
            // quantity are offered.
            if (CodObiectRetur != 0)
                s += " AND EXISTS (SELECT 1 FROM <OWNER>.INTRARI1 X1 WHERE X1.CODINTR = I.CODINTR AND X1.CODOBIECT = " +
                     IntToStr(CodObiectRetur) + " AND X1.CANT > 0)";
            s += FiltruAvizCustodieIntrare + FiltruRestStoc;
        }
    }
    else if (tip == 7)
        s = "SELECT DISTINCT I.CODINTR, I.TIPDOC, I.ANULAT, I.BLOCAT, I.OPERAT, I.PREFIXDOC, I.CARNETDOC, I.CUSTODIE, "
            "I.MONEDA, I.CURS, I.NRDOC, I.DATADOC, G.DEN_GEST AS PARTENER, " +
            String(Valoare) + ", I.TVADOC, I.MAJORARI, I.NRI, I.OBS, I.AN, I.LUNA, G.DEN_GEST AS DEN_PART, " + blank +
            " AS SIMBOL, I.SERIADOC, " + blank + " AS LOCATIE, 0 AS RivuVI FROM " + own +
            ".INTRARI I LEFT OUTER JOIN " + own +
            ".NGEST G ON G.CODGEST = I.CODGESTPROD WHERE I.TIPDOC = 7 AND COALESCE(I.NRDOC, 0) <> 0 AND "
            "I.ANULAT = 0 AND I.OPERAT = 1" +
            sFilter("I") + sAnFilter;
    else if (tip == 24)
    {
        // The producing warehouse takes the partner's place in the grid, and currency and location
        // are filled with constants because this query has none. A document without lines is left
        // out by the EXISTS.
        s = "SELECT DISTINCT I.CODIES, I.TIPDOC, I.ANULAT, I.BLOCAT, I.OPERAT, I.PREFIXDOC, I.CARNETDOC, I.CUSTODIE, "
            "0 AS MONEDA, NULL AS CURS, I.NRDOC, I.DATADOC, I.PARTENER, I.CARNETAE, I.NRAE, " +
            String(Valoare) +
            ", I.TVADOC, I.ACCIZE, I.DELEGAT, I.AGENT, I.MAJORARI, I.NRI, I.OBS, I.AN, I.LUNA, G.DEN_GEST AS "
            "DEN_PART, NULL AS SIMBOL, I.SERIADOC, NULL AS LOCATIE, I.RivuVI FROM " +
            own + ".IESIRI I LEFT OUTER JOIN " + own +
            ".NGEST G ON G.CODGEST = I.CODGESTPROD WHERE I.TIPDOC = 24 AND I.ANULAT = 0 AND I.OPERAT = 1 AND "
            "EXISTS (SELECT 1 FROM " +
            own + ".IESIRI1 X1 WHERE X1.CODIES = I.CODIES)" + sFilter("I") + sAnFilter;
        V->SetCaption("``Iesiri catre consum intern");
    }
    else
    {
        // The remaining types are read from the exits table. The type and custody conditions are
        // worked out first because types 19, 20 and 26 overlap.
        String FiltruTipDoc, FiltruCustodie;
        // Types 19 and 26 are interchangeable here: importing either one lists both.
        if (tip == 19 || tip == 26)
            FiltruTipDoc = "I.TIPDOC IN (19, 26)";
        else if (tip == 20)
        {
            // Type 20 also accepts 19 and 26, but not the other way round. Unless SkipCustodie is
            // set, the document's custody flag must equal Custodie, with null read as 0.
            FiltruTipDoc = "I.TIPDOC IN (19, 20, 26)";
            if (!SkipCustodie)
                FiltruCustodie = " AND COALESCE(I.CUSTODIE, 0) = " + IntToStr(Custodie);
        }
        else
            FiltruTipDoc = "I.TIPDOC = " + IntToStr(tip);
        s = "SELECT DISTINCT I.CODIES, I.TIPDOC, I.ANULAT, I.BLOCAT, I.OPERAT, I.PREFIXDOC, I.CARNETDOC, I.CUSTODIE, "
            "G.MONEDA, G.CURS, I.NRDOC, I.DATADOC, I.PARTENER, I.CARNETAE, I.NRAE, I.CODFISCAL, I.CODLOCATIE, " +
            String(Valoare) +
            ", I.TVADOC, I.ACCIZE, I.DELEGAT, I.AGENT, I.MAJORARI, I.NRI, I.OBS, I.AN, I.LUNA, P.DEN_PART, M.SIMBOL, "
            "I.SERIADOC, AG.OBS AS LOCATIE, I.RivuVI FROM " +
            own + ".IESIRI I LEFT OUTER JOIN " + own +
            ".GENERAL G ON G.TIPDOC = I.TIPDOC AND G.CODDOC = I.CODIES AND G.SEMNIFICATIE = 200 LEFT OUTER JOIN " +
            own + ".NPART P ON P.CODPART = I.PARTENER LEFT OUTER JOIN " + own +
            ".NMONEDE M ON M.CODMONEDA = G.MONEDA LEFT OUTER JOIN " + own +
            ".NAGENDA AG ON AG.CODAGENDA = I.CODLOCATIE WHERE " + FiltruTipDoc + ConditieFurnizor +
            " AND I.ANULAT = 0 AND I.OPERAT = 1 AND EXISTS (SELECT 1 FROM " + own +
            ".IESIRI1 X1 WHERE X1.CODIES = I.CODIES)" + FiltruCustodie;
        if (DoarFacturiInRosu)
            s += " AND I.VALDOC < 0";
        if (CodObiectRetur != 0)
        {
            s += " AND EXISTS (SELECT 1 FROM <OWNER>.IESIRI1 X1 WHERE X1.CODIES = I.CODIES AND X1.CODOBIECT = " +
                 IntToStr(CodObiectRetur) + " AND X1.CANT > 0)";
            // Nested under the article test because it needs the article code. It follows the
            // exit's deliveries to the stock rows they came from and requires the given TG date on
            // one of them. The date travels as day, month and year text that matches the To_Date
            // mask, so a time of day is dropped.
            if (TGObiectRetur != 0)
                s += " AND EXISTS (SELECT 1 FROM <OWNER>.LIVR L, <OWNER>.LIVR1 L1, <OWNER>.NIRSTOC NS WHERE "
                     "L1.CODLIVR = L.CODLIVR AND L1.CODNIRSTOC = NS.CODNIRSTOC AND L.CODIES = I.CODIES AND "
                     "NS.CODOBIECT = " +
                     IntToStr(CodObiectRetur) + " AND NS.TG = To_Date('" + FormatDateTime("dd.mm.yyyy", TGObiectRetur) +
                     "', 'DD.MM.YYYY'))";
        }
        s += FiltruRetur;
        // This branch alone can leave out the subunit condition; the others apply it every time.
        if (!IndiferentSubunitate)
            s += sFilter("I");
        s += sAnFilter;
    }
    // Every branch above leaves its text in s, and the filter wrapper is added once for all of
    // them.
    V->SQL()->SetText(Invelis(s));
}

// Lists open orders for types 8, 18 and 92. The permission is updated before the type is tested,
// so it changes even when the query text does not.
void TIesRosuDB::VComenziClientiCustomizeSqlText(TObject *)
{
    TQlvDBDataViewInfo *V = VComenziClienti;
    // Orders of all subunits are shown when PrelCmdAllSubunit is 1, or when CmdClientiAll is 1 and
    // an advance is being invoiced; the second constant has no effect outside advances.
    const bool toate = ConstInt("PrelCmdAllSubunit") == 1 || (FacturareAvans && ConstInt("CmdClientiAll") == 1);
    const String sFilter = toate ? String() : " AND C.SUBUNITATEA = " + IntToStr(SubunitFiltru());
    const String ConditieGestiune = g_PartDocRosu > 0 ? " AND C.PARTENER = " + IntToStr(g_PartDocRosu) : String();
    // In cash and carry mode an order is listed only while the sum of RESTACCEPTAT over its lines
    // is above 0. An order without lines gives null, which also fails the test.
    const String ConditieRest = FacturareCashCarry
                                    ? String(" AND (SELECT SUM(X1.RESTACCEPTAT) FROM <OWNER>.COMANDA1 X1 "
                                             "WHERE X1.CODCOMANDA = C.CODCOMANDA) > 0")
                                    : String();
    PermisiuneTip(V);
    const int32_t tip = int32_t(g_TipDocImportat);
    // For any other type the view keeps the SQL text it already has.
    if (tip != 8 && tip != 18 && tip != 92)
        return;
    String s = "SELECT DISTINCT C.CODCOMANDA, C.TIPDOC, C.ANULAT, C.BLOCAT, C.OPERAT, C.PREFIXDOC, C.CARNETDOC, "
               "C.CodGest, P.DEN_PART, " +
               Txt("' '") +
               " AS SERIADOC, C.NRDOC, C.DATADOC, C.Partener, ROUND(C.VALOARE, 2) AS VALDOC, C.OBS, C.AN, C.LUNA, "
               "A.OBS AS LOCATIE, C.NRI, ns.den_subunit FROM <OWNER>.COMANDA C INNER JOIN <OWNER>.NPART P ON "
               "C.PARTENER = P.CODPART LEFT OUTER JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = C.CODLOCATIE LEFT OUTER JOIN "
               "<OWNER>.NSUBUNIT ns ON ns.CODSUBUNIT = c.SUBUNITATEA WHERE C.ANULAT = 0";
    // Client orders may be taken before they are operated.
    if (tip != 18)
        s += " AND C.OPERAT = 1";
    // An order with a null INCHISA counts as open.
    s += " AND COALESCE(C.INCHISA, 0) = 0 AND C.TIPDOC = " + IntToStr(tip) + sFilter + ConditieGestiune + ConditieRest;
    V->SQL()->SetText(Invelis(s));
}

// Offers have neither a value nor a series in this query, so constants fill those columns, and the
// start date stands in as the document date. The partner is an inner join, so an offer without one
// is not listed.
void TIesRosuDB::VOferteClientiCustomizeSqlText(TObject *)
{
    VOferteClienti->SQL()->SetText(Invelis(
        "SELECT DISTINCT O.CODOFERTA, O.TIPDOC, O.ANULAT, O.BLOCAT, O.OPERAT, " + Txt("'OF'") +
        " AS PREFIXDOC, O.CARNETDOC, P.DEN_PART, " + Txt("' '") +
        " AS SERIADOC, O.NRDOC, O.DATASTART AS DATADOC, 0 AS VALDOC, O.OBS, O.AN, O.LUNA, A.OBS AS LOCATIE, O.NRI "
        "FROM <OWNER>.OFERTA O LEFT OUTER JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = O.CODLOCATIE, <OWNER>.NPART P "
        "WHERE O.PARTENER = P.CODPART AND O.TIPDOC = 50 AND O.ANULAT = 0 AND O.OPERAT = 1 AND "
        "COALESCE(O.SUBUNITATEA, 2) = " +
        IntToStr(SubunitFiltru())));
}

// Shows what was sold to ClientIesiri, article by article. The inner query adds up lines that
// agree on document, article, price, percentages and unit: quantities 3 and 4 at one price become
// a single row of 7, while a different price gives a second row. Producer and class are LEFT
// joins, so articles without them remain.
void TIesRosuDB::VIesiriLaClientulCustomizeSqlText(TObject *)
{
    VIesiriLaClientul->SQL()->SetText(Invelis(
        "SELECT IES.NRDOC, IES.DATADOC, IES.SERIADOC, IES.NRI, O.DENUMIRE, O.CODOBIECT, U1.CODUM1, U1.DEN_UM1, "
        "IES.PRETORIG, IES.ADDIM, IES.PROCDISC, IES.CANT, U1.RAPORT AS PARITATE, O.CODINTERN, O.CODEXTERN, "
        "O.CODVAMAL, PROD.DEN_PART AS PRODUCATOR, CLS.DEN_CLASEA AS CLASAARTICOL FROM (SELECT I.NRDOC, I.DATADOC, "
        "I.SERIADOC, I.NRI, I1.CODOBIECT, I1.PRETORIG, I1.ADDIM, I1.PROCDISC, I1.UMSEC, SUM(I1.CANT) AS CANT FROM "
        "<OWNER>.IESIRI I, <OWNER>.IESIRI1 I1 WHERE I1.CODIES = I.CODIES AND I.PARTENER = " +
        IntToStr(ClientIesiri) + " AND COALESCE(I.SUBUNITATEA, 2) = " + IntToStr(SubunitFiltru()) +
        " AND I.TIPDOC IN (19, 26) AND I1.TIPLINIE IN ('=', 'S') GROUP BY I.NRDOC, I.DATADOC, I.SERIADOC, I.NRI, "
        "I1.CODOBIECT, I1.PRETORIG, I1.ADDIM, I1.PROCDISC, I1.UMSEC) IES INNER JOIN <OWNER>.NUM1 U1 ON U1.CODUM1 = "
        "IES.UMSEC INNER JOIN <OWNER>.NARTOBJ O ON IES.CODOBIECT = O.CODOBIECT INNER JOIN <OWNER>.NART A ON "
        "O.CODARTICOL = A.CODARTICOL LEFT OUTER JOIN NPART PROD ON PROD.CODPART = O.CODPRODUCATOR LEFT OUTER JOIN "
        "NCLASEA CLS ON CLS.CODCLASEA = A.CLASA ORDER BY IES.NRDOC, IES.DATADOC"));
}

// Handles type 53 only. As with client orders, another type updates the permission but leaves the
// previous text in place.
void TIesRosuDB::VComenziInterneCustomizeSqlText(TObject *)
{
    PermisiuneTip(VComenziInterne);
    if (g_TipDocImportat != 53)
        return;
    VComenziInterne->SQL()->SetText(Invelis(
        "SELECT DISTINCT C.CODCOMANDA, C.TIPDOC, C.ANULAT, C.BLOCAT, C.OPERAT, C.PREFIXDOC, C.CARNETDOC, G.DEN_GEST, " +
        Txt("' '") +
        " AS SERIADOC, C.NRDOC, C.DATADOC, ROUND(C.VALOARE, 2) AS VALDOC, C.OBS, C.AN, C.LUNA, COALESCE(C.INCHISA,0) "
        "AS INCHISA FROM <OWNER>.COMANDA C, <OWNER>.NGEST G WHERE C.CODGEST = G.CODGEST AND C.TIPDOC = 53 AND "
        "C.ANULAT = 0 AND C.OPERAT = 1 AND C.SUBUNITATEA = " +
        IntToStr(SubunitFiltru())));
}

// Exits of types 19 and 20 from exactly the working month, not up to it as in the import list.
// Without a period object the year and month of a default TAnLuna are used.
void TIesRosuDB::VDocIesireCustomizeSqlText(TObject *)
{
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    VDocIesire->SQL()->SetText(
        Invelis("SELECT I.CODIES, I.NRDOC, I.DATADOC, I.SERIADOC, I.PREFIXDOC, I.VALDOC, P.DEN_PART, I.OBS FROM "
                "<OWNER>.IESIRI I, <OWNER>.NPART P WHERE I.PARTENER = P.CODPART AND I.TIPDOC IN (19, 20) AND I.AN = " +
                IntToStr(l.An) + " AND I.LUNA = " + IntToStr(l.Luna) +
                " AND COALESCE(I.SUBUNITATEA, 2) = " + IntToStr(SubunitFiltru())));
}

// The same month and subunit conditions as for the exits above, but for type 15 and without
// joining a partner, so documents that have none are still listed.
void TIesRosuDB::VMaririStocCustomizeSqlText(TObject *)
{
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    VMaririStoc->SQL()->SetText(
        Invelis("SELECT I.CODIES, I.NRDOC, I.DATADOC, I.SERIADOC, I.PREFIXDOC, I.VALDOC, I.OBS FROM <OWNER>.IESIRI I "
                "WHERE I.TIPDOC = 15 AND I.AN = " +
                IntToStr(l.An) + " AND I.LUNA = " + IntToStr(l.Luna) +
                " AND COALESCE(I.SUBUNITATEA, 2) = " + IntToStr(SubunitFiltru())));
}

// The counterpart of the sales list, for receipts of types 1 and 2 from CodFurnizor. Here the
// lines are not grouped by unit: the unit comes from the article's NUM1 row with SECUNDARA = 0,
// and a missing row gives a ratio of 1.
void TIesRosuDB::VIntrariDeLaFurnizorulCustomizeSqlText(TObject *)
{
    VIntrariDeLaFurnizorul->SQL()->SetText(Invelis(
        "SELECT INT.NRDOC, INT.DATADOC, INT.SERIADOC, INT.NRI, O.DENUMIRE, O.CODOBIECT, U1.CODUM1, U1.DEN_UM1, "
        "INT.PRETORIG, INT.ADDIM, INT.CANT, COALESCE(U1.RAPORT,1) AS PARITATE, O.CODINTERN, O.CODEXTERN, O.CODVAMAL, "
        "PROD.DEN_PART AS PRODUCATOR FROM (SELECT I.NRDOC, I.DATADOC, I.SERIADOC, I.NRI, I1.CODOBIECT, I1.PRETORIG, "
        "I1.ADDIM, SUM(I1.CANT) AS CANT FROM <OWNER>.INTRARI I, <OWNER>.INTRARI1 I1 WHERE I1.CODINTR = I.CODINTR AND "
        "I.PARTENER = " +
        IntToStr(CodFurnizor) + " AND COALESCE(I.SUBUNITATEA, 2) = " + IntToStr(SubunitFiltru()) +
        " AND I.TIPDOC IN (1, 2) AND I1.TIPLINIE IN ('=', 'S') GROUP BY I.NRDOC, I.DATADOC, I.SERIADOC, I.NRI, "
        "I1.CODOBIECT, I1.PRETORIG, I1.ADDIM) INT INNER JOIN <OWNER>.NARTOBJ O ON INT.CODOBIECT = O.CODOBIECT INNER "
        "JOIN <OWNER>.NART A ON O.CODARTICOL = A.CODARTICOL INNER JOIN <OWNER>.NUM U ON U.CODUM = A.CODUM LEFT OUTER "
        "JOIN <OWNER>.NUM1 U1 ON U1.CODUM = U.CODUM AND U1.SECUNDARA = 0 LEFT OUTER JOIN NPART PROD ON PROD.CODPART = "
        "O.CODPRODUCATOR ORDER BY INT.NRDOC, INT.DATADOC"));
}

// Lists till receipts with the till, the operator and the invoice made from them. The invoice join
// is LEFT, so a receipt not yet invoiced remains, with a blank in INFOFACT.
void TIesRosuDB::VEmulareCustomizeSqlText(TObject *)
{
    const int64_t sub = g_Subunitate();
    // Non-zero flags become an X for the grid, and null counts as 0. INFOFACT joins number and
    // date, for example 15/03.02.2024.
    String s = "SELECT E.*, CASE WHEN COALESCE(E.PRELUAT, 0) <> 0 THEN " + Txt("'X'") + " ELSE " + Txt("''") +
               " END AS DISPLAYPRELUAT, CASE WHEN COALESCE(E.LISTAT, 0) <> 0 THEN " + Txt("'X'") + " ELSE " +
               Txt("''") + " END AS DISPLAYLISTAT, C.DENUMIRE AS DENCASA, CASE WHEN I.CODIES IS NULL THEN " +
               Txt("' '") + " ELSE I.NRDOC || " + Txt("'/'") +
               " || TO_CHAR(I.DATADOC, 'DD.MM.YYYY') END AS INFOFACT, P.NUME || " + Txt("' '") +
               " || P.PRENUME AS OPERATOR FROM <OWNER>.EMULARE E LEFT OUTER JOIN <OWNER>.NPERS P ON P.CODPERS = "
               "E.CODPERS LEFT OUTER JOIN <OWNER>.IESIRI I ON I.CODIES = E.CODIES, <OWNER>.NCASEMARCAT C WHERE "
               "C.CODCASEMARCAT = E.CODCASAMARCAT AND ";
    // A session in subunit 0 or 1 sees the tills of every subunit in TMP_SUBUNITDEDICATE, instead
    // of falling back to subunit 2 as SubunitFiltru would.
    s += sub < 2 ? String("C.SUBUNITATEA IN (SELECT CODSUBUNIT FROM TMP_SUBUNITDEDICATE)")
                 : "C.SUBUNITATEA = " + IntToStr(sub);
    // With DocUserCurent set to 1, users see only the receipts they issued themselves.
    if (ConstInt("DocUserCurent") == 1)
        s += " AND E.USERID = " + IntToStr(g_UserID());
    const String t = "SELECT * FROM (" + s + ") A_PG";
    // Two texts share one inner query: this one finds a single row by its key, the next takes the
    // search filter. CODEMULARE reaches the outer level through E.*, so that part of the SELECT
    // must keep it.
    VEmulare->SQLFilteredByPK()->SetText(t + " WHERE CODEMULARE =<pk_code>");
    VEmulare->SQL()->SetText(t + "\n<WHERE_filter>");
}

// Shows whatever TMP_EMULARERETAIL holds, with no subunit or user condition, so the choice of rows
// is made when that table is filled.
void TIesRosuDB::VEmulareRetailCustomizeSqlText(TObject *)
{
    VEmulareRetail->SQL()->SetText("SELECT * FROM TMP_EMULARERETAIL");
}
