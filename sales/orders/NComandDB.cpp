// The orders data module: tables, views, state, and the defaults of a new order and of a new line.
#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrm.h"
#include "sales/orders/NComandDBText.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"
#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "nomenclatures/NGestDB.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

// Wires a master table, its detail tables and a set of views into one module and supplies the
// rules that fill, number and delete their rows. The constructor builds tables and views from
// lists, attaches events and replaceable functions, and then has CitesteStructuri read extension
// columns and colours if a connection is open. Opening ComandTable creates the document number
// helper FCarnet, which a new order and a cancelled one both use, and closing it drops the helper.
// Columns are mostly reached by position, so the column order of the working tables is part of the
// contract. Free functions at the end register the order windows and follow links between order
// lines.
TComandDB *ComandDB = nullptr;
// Defaults that CitesteStructuri overwrites through their addresses with the values from the
// settings file; a key that is absent leaves the value as it is here.
int32_t clCmdNefact = 0x00C7CCE7, clCmdPartial = 0x00E0F2F5, clCmdFact = 0x00D9ECD0, clCmdAnulat = 0x00AEAEAE,
        clCmdIntNP = 0x00C7CCE7, clCmdIntPP = 0x00E0F2F5, clCmdIntPT = 0x00D9ECD0;

namespace
{
// A detail table of the order: component, working table, key (empty: none), local numbering.
struct TDefDetaliu
{
    const char *Name, *Table, *Key;
    bool Auto;
};
// The constructor turns each row into a table registered under the first column. The pointers
// taken afterwards with Detaliu must use exactly this spelling, where "COMANDL1" and "ComandI1"
// differ in style.
const TDefDetaliu Detalii[] = {
    {"Comand1", "TMP_COMANDA1", "CODCOMANDA1", true},
    {"COMAND1_INITIAL", "TMP_COMANDA1_INITIAL", "", false},
    {"Comand2", "TMP_COMANDA2", "", true},
    {"Comand3", "TMP_COMANDA3", "", true},
    {"Comand4", "TMP_COMANDA4", "", true},
    {"LivrTot", "TMP_LIVRTOT", "", true},
    {"Livr1", "TMP_LIVR1", "", false},
    {"Livr1Initial", "TMP_LIVR1_INITIAL", "", false},
    {"Livr", "TMP_LIVR", "", true},
    {"LivrTotMat", "TMP_LIVRTOT_MAT", "", true},
    {"Livr1Mat", "TMP_LIVR1_MAT", "", false},
    {"Livr1MatInitial", "TMP_LIVR1_MAT_INITIAL", "", false},
    {"LivrMat", "TMP_LIVR_MAT", "", true},
    {"CmdProdMat", "TMP_CMDPRODMAT", "", false},
    {"CmdProdRez", "TMP_CMDPRODREZ", "", false},
    {"CmdProdMan", "TMP_CMDPRODMAN", "", false},
    {"NodEchiv", "TMP_NODECHIV", "", false},
    {"CmdLink", "TMP_CMDLINK", "", false},
    {"CmdLinkInitial", "TMP_CMDLINK_INITIAL", "", false},
    {"CmdLivrLink", "TMP_CMDLIVRLINK", "", false},
    {"CmdLivrLinkInitial", "TMP_CMDLIVRLINK_INITIAL", "", false},
    {"PacheteDLLink", "TMP_PACHETEDLLINK", "", false},
    {"PacheteDLLinkInitial", "TMP_PACHETEDLLINK_INITIAL", "", false},
    {"PreCmdLink", "TMP_PRECMDLINK", "", false},
    {"VoucherLink", "TMP_VOUCHERLINK", "", false},
    {"StornoCMDF", "TMP_STORNOCMDF", "", false},
    {"StornoCMDF_Ini", "TMP_STORNOCMDF_INI", "", false},
    {"TermeneCmd", "TMP_TERMENECMD", "", false},
    {"CMDAprobari", "TMP_CMDAPROBARI", "", false},
    {"ComandC", "TMP_COMANDC", "CODCOMANDC", false},
    {"ComandC1", "TMP_COMANDC1", "CODCOMANDC1", false},
    {"ComandL", "TMP_COMANDL", "CODCOMANDL", false},
    {"COMANDL1", "TMP_COMANDL1", "CODCOMANDL1", false},
    {"COMANDF", "TMP_COMANDF", "CODCOMANDF", false},
    {"COMANDF1", "TMP_COMANDF1", "CODCOMANDF1", false},
    {"COMANDG", "TMP_COMANDG", "CODCOMANDG", false},
    {"COMANDG1", "TMP_COMANDG1", "CODCOMANDG1", false},
    {"ComandI", "TMP_COMANDI", "CODCOMANDI", false},
    {"ComandI1", "TMP_COMANDI1", "CODCOMANDI1", false},
    {"COMANDSA", "TMP_COMANDSA", "CODCOMANDSA", false},
    {"COMANDSA1", "TMP_COMANDSA1", "CODCOMANDSA1", false},
    {"COMANDRAC", "TMP_COMANDRAC", "CODCOMANDRAC", false},
    {"ComandRAC1", "TMP_COMANDRAC1", "CODCOMANDRAC1", false},
    {"CMDSUBEXT", "TMP_CMDSUBEXT", "CODCMDSUBEXT", false},
    {"CMDSUBEXT1", "TMP_CMDSUBEXT1", "CODCMDSUBEXT1", false},
    {"PACKING", "TMP_PACKING", "", false},
    {"PACKING1", "TMP_PACKING1", "", false},
    {"NParcCom", "TMP_NPARCSA", "", true},
    {"AvarieCaroserie1", "TMP_AVARIECAROSERIE", "", true},
    {"AvarieCaroserie2", "TMP_AVARIECAROSERIE1", "", true},
    {"RAC_REZ", "TMP_RAC_REZ", "", false},
};

// The browse, closing and lookup views; their row sources are written by the browse-view builder.
const char *const ViewsConstruite[] = {
    "ViewMareC", "ViewMareF", "ViewMareDL", "ViewMareDP", "ViewMareDI", "ViewMareCmdGest", "ViewMareCmdSubunit",
    "V_INCHIDERE_CMD_SUB", "ViewMareCmdDELASubunit", "V_CENTR_CmdDELASubunit", "ViewMareProdComp",
    "ViewMareProdCompRep", "ViewMareCust", "ViewMareSA", "ViewMareRAC", "V_INCHIDERE_CC", "V_INCHIDERE_CF",
    "V_INCHIDERE_CG", "V_INCHIDERE_CInt", "V_CmdF_Asoc", "V_Import_From_Doc", "ViewMicCliLans", "ViewMicProdComp",
    "ViewMicProdMan", "ViewMicCIActive", "ViewMicCCTrezor", "ViewMicSerCons"};

TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    // A connection of another class gives null from the cast, and NVLConnection is then left to
    // choose, as in the queries further down that pass it nullptr.
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

bool InLuna(TDateTime D, int32_t An, int32_t Luna)
{
    // Dates are counted in days, so a value below 1 is an unset date and belongs to no month.
    if (double(D) < 1)
        return false;
    int y = 0, m = 0, d = 0;
    DecodeDate(D, y, m, d);
    return y == An && m == Luna;
}

// The position is counted from 0 in the column order of the table. Inserting a column in the
// middle of a working table would shift the positions used throughout this module.
void SetInt(TDataSet *d, int pos, int64_t v)
{
    d->Fields(pos)->SetAsLargeInt(v);
}
} // namespace

TComandDB::TComandDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ComandDB");
    ComandTable = new TQlvDBMasterTable(this);
    ComandTable->SetName("ComandTable");
    ComandTable->SetTableName("TMP_COMANDA");
    ComandTable->UpdateOptions().KeyFields = "CODCOMANDA";
    ComandTable->SetClearTempsName("EMPTY_COMANDA_TEMPTABLES");
    // Changes to the header and to the detail tables below are held back and not written row by
    // row, so the framework can save or drop the order as a whole.
    ComandTable->SetCachedUpdates(true);
    ComandTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    for (const TDefDetaliu &d : Detalii)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(d.Name);
        t->SetTableName(d.Table);
        // An empty key text means that the table gets no key field set here.
        if (*d.Key)
            t->UpdateOptions().KeyFields = d.Key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(ComandTable);
        if (d.Auto)
        {
            // The order lines are numbered in IndexLocal; the other numbered tables are given an
            // empty field name.
            t->SetAutoNumberingFieldName(String(d.Name) == "Comand1" ? "IndexLocal" : String());
            t->SetAutoNumbering(true);
        }
        FDetalii[d.Name] = t;
    }
    // These members are shortcuts to the tables registered above and must be set after the loop. A
    // name missing from the list would leave a null pointer here.
    Comand1 = Detaliu("Comand1");
    COMAND1_INITIAL = Detaliu("COMAND1_INITIAL");
    Comand2 = Detaliu("Comand2");
    Comand3 = Detaliu("Comand3");
    Comand4 = Detaliu("Comand4");
    LivrTot = Detaliu("LivrTot");
    Livr1 = Detaliu("Livr1");
    Livr1Initial = Detaliu("Livr1Initial");
    Livr = Detaliu("Livr");
    CmdProdMat = Detaliu("CmdProdMat");
    CmdLink = Detaliu("CmdLink");
    ComandC = Detaliu("ComandC");
    ComandC1 = Detaliu("ComandC1");
    ComandL = Detaliu("ComandL");
    COMANDL1 = Detaliu("COMANDL1");
    ComandI1 = Detaliu("ComandI1");
    ComandRAC1 = Detaliu("ComandRAC1");
    NParcCom = Detaliu("NParcCom");
    RAC_REZ = Detaliu("RAC_REZ");
    CmdProdMan = Detaliu("CmdProdMan");
    NodEchiv = Detaliu("NodEchiv");
    LivrTotMat = Detaliu("LivrTotMat");
    Livr1Mat = Detaliu("Livr1Mat");
    PACKING = Detaliu("PACKING");
    CMDAprobari = Detaliu("CMDAprobari");

    auto view = [this](const String &name, const String &sql, TQlvDBEditMode modes)
    {
        // Every view starts with the same package and right; the table of captions further down
        // replaces them where a view needs something else. Registration in FViews comes last, and
        // View() finds a view from then on.
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->Package = "PKG_COMANDA";
        v->PermissionName = "CMDFURN";
        v->ViewMode = vmQuery;
        v->SQL()->SetText(sql);
        v->SetEditMode(modes);
        v->SetTable(ComandTable);
        FViews[name] = v;
        return v;
    };
    V_LISTA_COMANDA = view("V_LISTA_COMANDA", "select * from <OWNER>.v_lista_comanda",
                           {eoAdd, eoView, eoEdit, eoDelete});
    V_LISTA_COMANDA->InfoDecodeTable = "V_LISTA_COMANDA";
    V_CMD_EDIT_ONE_RECORD = view("V_CMD_EDIT_ONE_RECORD", "select * from <OWNER>.comanda",
                                 {eoAdd, eoView, eoEdit, eoDelete});
    V_CMD_EDIT_ONE_RECORD->InfoDecodeTable = "COMANDA";
    V_CMDMEN_EDIT_ONE_RECORD = view("V_CMDMEN_EDIT_ONE_RECORD",
                                    "select * from <OWNER>.comanda where tiptranzactie = 1",
                                    {eoAdd, eoView, eoEdit, eoDelete});
    V_CMDMEN_EDIT_ONE_RECORD->InfoDecodeTable = "COMANDA";
    for (TQlvDBDataViewInfo *v : {V_LISTA_COMANDA, V_CMD_EDIT_ONE_RECORD, V_CMDMEN_EDIT_ONE_RECORD})
    {
        v->Detailed = true;
        v->GetViewClosed = true;
        v->DecodeFromServerObj = true;
    }
    // Created with no SQL text and no edit modes. They have to exist before the next call and the
    // loops below, which use the result of View() without checking it.
    for (const char *name : ViewsConstruite)
        view(name, String(), {});
    comanddb::LeagaViewsInchidere(this);
    for (const char *name : {"ViewMareC", "ViewMareF", "ViewMareDL", "ViewMareDP", "ViewMareDI", "ViewMareCmdGest",
                             "ViewMareCmdSubunit", "V_INCHIDERE_CMD_SUB", "ViewMareCmdDELASubunit",
                             "V_CENTR_CmdDELASubunit", "ViewMareProdComp", "ViewMareProdCompRep",
                             "ViewMareCust", "ViewMareSA", "ViewMareRAC"})
        View(name)->OnCustomizeSqlText = [this](TObject *s) { ViewMareCCustomizeSqlText(s); };
    // The drawing handlers are plain function pointers that need the sender and the canvas alone;
    // the wrapper fits them to the longer event signature.
    auto desen = [this](const char *name, void (*h)(TObject *, TCanvas *))
    {
        View(name)->OnDrawACell = [h](TObject *s, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
        { h(s, c); };
    };
    for (const char *name : {"ViewMareC", "ViewMareF", "ViewMareSA"})
        desen(name, &TComandDB::ViewMareSADrawACell);
    desen("ViewMareProdComp", &TComandDB::ViewMareProdCompDrawACell);
    desen("ViewMareRAC", &TComandDB::ViewMareRACDrawACell);
    // captions, rights and edit modes of the closing and lookup views
    struct TDefView
    {
        const char *Name, *Caption, *Drept;
        TQlvDBEditMode Moduri;
    };
    // The two sets name the combinations used more than once in the table below: viewing with
    // editing, and full access.
    const TQlvDBEditMode vizEd{eoView, eoEdit}, toate{eoAdd, eoView, eoEdit, eoDelete};
    for (const TDefView &d : {TDefView{"V_INCHIDERE_CC", "Comenzi neonorate", "INCHIDCMDCLI", vizEd},
                              TDefView{"V_INCHIDERE_CF", "Comenzi neonorate", "INCHIDCMDCLI", vizEd},
                              TDefView{"V_INCHIDERE_CG", "Comenzi neonorate", "INCHIDCMDGEST", vizEd},
                              TDefView{"V_INCHIDERE_CInt", "Comenzi neonorate", "INCHIDCMDPROD", vizEd},
                              TDefView{"V_CmdF_Asoc", "Comenzi furnizori", "CMDFURN", toate},
                              TDefView{"V_Import_From_Doc", "", "CMDCLI", {eoView}},
                              TDefView{"ViewMicCliLans", "Linii comenzi clienti", "PRODUSE", {}},
                              TDefView{"ViewMicProdComp", "Linii comenzi interne", "ARTCOMPUSE", {}},
                              TDefView{"ViewMicProdMan", "Linii comenzi interne", "ARTCOMPUSE", {}},
                              TDefView{"ViewMicCIActive", "Linii comenzi interne - nefinalizate", "ARTCOMPUSE", {}},
                              TDefView{"ViewMicCCTrezor", "Comenzi de la client", "CMDCLI", {}},
                              TDefView{"ViewMicSerCons", "Materii prime consumate", "BONCONSUM", {}}})
    {
        // The result is used unchecked, so a name added to this table must also be in
        // ViewsConstruite.
        TQlvDBDataViewInfo *v = View(d.Name);
        v->SetCaption(d.Caption);
        v->PermissionName = d.Drept;
        v->SetEditMode(d.Moduri);
        if (String(d.Name).startsWith("V_INCHIDERE"))
            v->Detailed = true;
        // the line lookups work without the package
        if (String(d.Name).startsWith("ViewMic"))
        {
            v->Package = String();
            v->PersistanceEnabled = true;
        }
    }
    for (const char *n : {"V_CmdF_Asoc", "V_Import_From_Doc"})
        View(n)->PersistanceEnabled = true;
    View("V_CmdF_Asoc")->SetTag(-1);
    for (const char *n : {"ViewMicCIActive", "ViewMicCCTrezor"})
        View(n)->UseSelectAll = true;
    const char *const browse[] = {
        "ViewMareC",        "ViewMareF",           "ViewMareDL",         "ViewMareDP",
        "ViewMareDI",       "ViewMareCmdGest",     "ViewMareCmdSubunit", "ViewMareCmdDELASubunit",
        "ViewMareProdComp", "ViewMareProdCompRep", "ViewMareCust",       "ViewMareRAC"};
    // Runs over all views, including the first three, and settles three flags by name. "ViewMareC"
    // gets its rows opened, no server decoding and SQL filtering. "ViewMareSA" is not in the
    // browse list, so it is handed out closed, yet it does not decode from the server either.
    // "ViewMicProdMan" is closed, decodes and is not SQL filtered.
    for (auto &[name, v] : FViews)
    {
        const bool mare = std::find_if(std::begin(browse), std::end(browse),
                                       [&name](const char *b) { return name == b; }) != std::end(browse);
        v->GetViewClosed = !mare;
        v->DecodeFromServerObj = !mare && name != "ViewMareSA";
        v->SQLFiltered = name != "V_LISTA_COMANDA" && name != "V_CMD_EDIT_ONE_RECORD" &&
                         name != "V_CMDMEN_EDIT_ONE_RECORD" && name != "ViewMicProdMan" && name != "ViewMicSerCons";
    }
    for (const char *n : {"ViewMareC", "ViewMareCmdGest", "ViewMareF", "ViewMareDL", "ViewMareDP", "ViewMareDI",
                          "ViewMareCmdSubunit", "ViewMareCmdDELASubunit", "ViewMareProdComp", "ViewMareProdCompRep",
                          "ViewMareCust", "ViewMareSA", "ViewMareRAC"})
        View(n)->BeforeShowSearch = [this](TObject *s, TDataSet *d) { ViewMareCBeforeShowSearch(s, d); };

    ComandTable->OnNewRecord = [this](TDataSet *d) { ComandTableNewRecord(d); };
    ComandTable->AfterOpen = [this](TDataSet *d) { ComandTableAfterOpen(d); };
    ComandTable->AfterClose = [this](TDataSet *d) { ComandTableAfterClose(d); };
    ComandTable->BeforeNetCancel = [this](TObject *s) { ComandTableBeforeNetCancel(s); };
    ComandTable->AfterNetAppend = [this](TObject *)
    {
        // Set to 0 before the new rows are added, so the first line of the order gets number 1
        // from Comand1NewRecord.
        LastCmd1IndexLocal = 0;
        CodPartIn = 0;
        RanduriComandaNoua();
    };
    // lines go on numbering from the last saved one
    ComandTable->AfterNetEdit = [this](TObject *)
    {
        // If the highest saved number is 7, the next new line gets 8. An order without lines gives
        // 0 through COALESCE and starts at 1.
        LastCmd1IndexLocal = int32_t(SQLNumar(ModuleConn(this),
                                              "SELECT COALESCE(MAX(INDEXLOCAL), 0) FROM <OWNER>.COMANDA1 WHERE CODCOMANDA = :c",
                                              [this](TQlvDBSQLTable &q)
                                              { q.ParamByName("c").SetAsLargeInt(ComandTable->MasterRecord()); }));
        // These two tables are put in edit along with the header; closed or empty ones and those
        // already being edited are passed over.
        for (TDataSet *d : {static_cast<TDataSet *>(RAC_REZ), static_cast<TDataSet *>(NParcCom)})
            if (d->Active() && d->State() != dsEdit && d->State() != dsInsert && !d->IsEmpty())
                d->Edit();
        // Keeps the value of header field 9 as it was when editing began; a new order starts from
        // 0 instead.
        CodPartIn = ComandTable->Fields(9)->AsLargeInt();
    };
    Comand1->OnNewRecord = [this](TDataSet *d) { Comand1NewRecord(d); };
    LegaEvenimente();
    LegaSalvare();
    LegaValidare();
    LegaStergere();

    // From here on, constants, rights, clock, sequences and stock calls go through replaceable
    // functions, and the methods below mostly use these. They are set before CitesteStructuri,
    // which already calls Constanta.
    Constanta = [](const String &s) -> int64_t { return KConst ? KConst->AsInteger(s) : 0; };
    Drept = [](const String &c) { return AccesGranted(c); };
    ConstantaText = [](const String &s)
    { return KConst ? Trim(KConst->GetConstObj(s, true)->AsString()) : String(); };
    AgentUtilizator = []() -> int64_t { return GetAgentFromUserID(); };
    TabelaExista = [this](const String &t) { return ExistaTabela(t, ModuleConn(this)); };
    SeparatorListe = [](const String &c) { SetSeparator(c); };
    AreClaseDedicate = [this](const String &t)
    { return SQLNumar(ModuleConn(this), "SELECT COUNT(*) FROM <OWNER>." + t) > 0; };
    DataCurenta = []() { return TDateTime(DataDeAzi()); };
    Acum = []() { return Now(); };
    SubunitateDoc = []() { return GetSubunitateDoc(-1, true); };
    NextSeq = [](const String &s) { return GetNextSeqVal(s); };
    GestDedicata = [](int64_t g) { return Gest_Dedicata(g); };
    GestMasterSubunit = [](int64_t s) -> int64_t { return KConst ? KConst->GestMasterSubunit(s) : 0; };
    // The lowest storage unit code of the subunit that passes the access condition, or 0 when
    // there is none.
    PrimaGestiuneAccesibila = [this](int64_t s) -> int64_t
    {
        return SQLNumar(ModuleConn(this),
                        "SELECT COALESCE(MIN(CODGEST), 0) FROM <OWNER>.NGEST WHERE CODSUBUNIT = :s AND " +
                            SQL_GESTIUNE_DEDICATA("CODGEST") + " = 1",
                        [s](TQlvDBSQLTable &q) { q.ParamByName("s").SetAsLargeInt(s); });
    };
    LunaLucru = [](int32_t &An, int32_t &Luna)
    {
        // Without a working month both values become 0. InLuna then matches no date, so a new
        // order is not given a date through that check.
        An = g_AnLuna ? g_AnLuna->Lucru().An : 0;
        Luna = g_AnLuna ? g_AnLuna->Lucru().Luna : 0;
    };

    LivrTot->BeforeDelete = [this](TDataSet *d) { LivrTotBeforeDelete(d); };
    Livr1->BeforeDelete = [this](TDataSet *d) { Livr1BeforeDelete(d); };
    CmdProdMat->BeforeDelete = [this](TDataSet *d) { CmdProdMatBeforeDelete(d); };
    Comand3->BeforeDelete = [this](TDataSet *d) { Comand3BeforeDelete(d); };
    ElibereazaStoc = [this](int64_t s, int64_t ser, double c, int64_t linie)
    { UnLockStocCant(s, ser, c, ModuleConn(this), linie); };
    AlegeCuloare = [](int32_t c, const String &t) { return int32_t(QlvChooseColor(TColor(c), t)); };

    // Without an open connection the module is still built, but the extension lists stay empty and
    // the default colours stay in force.
    if (TQlvSQLConnection *c = ModuleConn(this); c && c->Connected())
        CitesteStructuri();
}

// Reads what depends on the connected database: which extension tables are needed, which columns
// they have and which colours are configured. The column lists are cleared before they are filled,
// so a repeated call does not double them.
void TComandDB::CitesteStructuri()
{
    TQlvSQLConnection *c = ModuleConn(this);
    // Inverted on purpose of its use: the flag is true when the right "BLIND" is not granted.
    KConstBlind = !AccesGranted("BLIND");
    NeedExtensieComandC = CheckExistaExtensie("ComandC", c);
    NeedExtensieComandL = CheckExistaExtensie("ComandL", c);
    NeedExtensieComandC1 = CheckExistaExtensie("ComandC1", c);
    NeedExtensieComandL1 = CheckExistaExtensie("ComandL1", c);
    NeedExtensieComandRAC1 = CheckExistaExtensie("ComandRAC1", c);
    NeedExtensieComandI1 = CheckExistaExtensie("ComandI1", c);
    isExtNArtObj = CheckExistaExtensie("NArtObjExt", c);
    TStringList tipuri;
    for (const char *t : {"18", "53", "8", "103", "92", "43", "44", "94"})
        tipuri.Add(t);
    // Each call returns its own open query, kept by the member that receives it for as long as the
    // module lives or until the next reading replaces it.
    auto info = [c](const String &tabela, bool doarObligatorii)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(c);
        q->SetSQLText(SqlInfoExtensie(tabela, doarObligatorii));
        q->Open();
        return q;
    };
    // At the value 3 the descriptions of the line extensions are limited to required columns.
    // Those of the two header extensions are read in full whatever the setting.
    const bool obligatorii = Constanta("CereDateComandC1") == 3;
    InfoComandC = info("COMANDC", false);
    InfoComandL = info("COMANDL", false);
    InfoComandC1 = info("COMANDC1", obligatorii);
    InfoComandL1 = info("COMANDL1", obligatorii);
    InfoComandRAC1 = info("COMANDRAC1", obligatorii);
    // reset() takes over the returned cursor and frees the one held before.
    InfoComandC_Predef.reset(GetCursorValPredef("COMANDC"));
    InfoComandL_Predef.reset(GetCursorValPredef("COMANDL"));
    InfoComandC1_Predef.reset(GetCursorValPredef("COMANDC1"));
    InfoComandL1_Predef.reset(GetCursorValPredef("COMANDL1"));
    checkStructExtensieForTipDocs(&tipuri, c);
    auto citeste = [c](const char *tabela, TStringList &nume, TStringList *tipuri, TStringList *lookup)
    {
        nume.Clear();
        if (tipuri)
            tipuri->Clear();
        if (lookup)
            lookup->Clear();
        // If the table does not exist the lists stay empty, and the column fragment built from
        // them is an empty string, so the browse queries work without the extension.
        if (ExistaTabela(tabela, c))
            PreiaStructVariabila(tabela, 2, &nume, tipuri, lookup, c);
    };
    citeste("COMANDI", Coloane_ComandaExt, nullptr, nullptr);
    View("ViewMareProdComp")->OnAddConfigColumns = [this](TObject *s) { AddColConfigComandI(s); };
    Coloane_ComandaExtC.Clear();
    TipColoane_ComandaExtC.Clear();
    LookUpColoane_ComandaExtC.Clear();
    // The client order columns are an option, so their lists are cleared above even when the
    // option is off. Those of the other extension tables are read without such a setting.
    if (Constanta("ViewMareCmdCExt") == 1)
    {
        citeste("COMANDC", Coloane_ComandaExtC, &TipColoane_ComandaExtC, &LookUpColoane_ComandaExtC);
        View("ViewMareC")->OnAddConfigColumns = [this](TObject *s) { AddColConfigComandC(s); };
    }
    citeste("COMANDF", Coloane_ComandaExtF, &TipColoane_ComandaExtF, &LookUpColoane_ComandaExtF);
    View("ViewMareF")->OnAddConfigColumns = [this](TObject *s) { AddColConfigComandF(s); };
    citeste("COMANDG", Coloane_ComandaExtG, &TipColoane_ComandaExtG, &LookUpColoane_ComandaExtG);
    View("ViewMareCmdGest")->OnAddConfigColumns = [this](TObject *s) { AddColConfigComandG(s); };
    citeste("COMANDL", Coloane_ComandaExtL, nullptr, nullptr);

    struct TCuloare
    {
        const char *Cheie;
        int32_t *Valoare;
    };
    for (const TCuloare &k : {TCuloare{"Nefact", &clCmdNefact}, TCuloare{"Partial", &clCmdPartial},
                              TCuloare{"Facturat", &clCmdFact}, TCuloare{"Anulat", &clCmdAnulat},
                              TCuloare{"Nepred", &clCmdIntNP}, TCuloare{"PredPartial", &clCmdIntPP},
                              TCuloare{"PredTotal", &clCmdIntPT}})
        *k.Valoare = ReadIntWithDefault("CMDColors", k.Cheie, *k.Valoare, "Defaults.Ini");
}

namespace
{
// ", X.<c> AS CMDEXT_<c>, ... " over the columns; a lookup column gives its decoded expression instead of X.<c>.
String Fragment(const TStringList &Coloane, const TStringList *Tipuri, const TStringList *LookUp)
{
    // An empty list must not leave a lone comma in the SELECT that this text is inserted into.
    if (Coloane.Count() == 0)
        return String();
    String r = ", ";
    for (int i = 0; i < Coloane.Count(); ++i)
    {
        const String c = Coloane[i];
        // A missing type list, a list shorter than the columns and an unreadable type all count as
        // 0, which means a plain column.
        const int tip = Tipuri && i < Tipuri->Count() ? StrToIntDef(Tipuri->Strings(i), 0) : 0;
        // For plain columns A and B the result is ", X.A AS CMDEXT_A, X.B AS CMDEXT_B ". If B has
        // a type other than 0, its part is the decoded expression built with "X1", the position of
        // the column, followed by the same alias.
        if (tip != 0)
            r += DecodificaLookUp("X" + IntToStr(i), LookUp && i < LookUp->Count() ? LookUp->Strings(i) : String(),
                                  tip) +
                 " AS CMDEXT_" + c;
        else
            r += "X." + c + " AS CMDEXT_" + c;
        r += i + 1 < Coloane.Count() ? ", " : " ";
    }
    return r;
}
} // namespace

String TComandDB::Lista_Coloane_ComandaExt() const
{
    // No types are read for this table, so its columns are selected as plain ones.
    return Fragment(Coloane_ComandaExt, nullptr, nullptr);
}

String TComandDB::Lista_Coloane_ComandaExtC() const
{
    // Types and lookups are matched to the columns by index, so the three lists have to be filled
    // together, as CitesteStructuri does.
    return Fragment(Coloane_ComandaExtC, &TipColoane_ComandaExtC, &LookUpColoane_ComandaExtC);
}

String TComandDB::Lista_Coloane_ComandaExtF() const
{
    return Fragment(Coloane_ComandaExtF, &TipColoane_ComandaExtF, &LookUpColoane_ComandaExtF);
}

String TComandDB::Lista_Coloane_ComandaExtG() const
{
    return Fragment(Coloane_ComandaExtG, &TipColoane_ComandaExtG, &LookUpColoane_ComandaExtG);
}

// Lists the configured columns of one table in their configured order. The table name is put in
// upper case on both sides of the comparison, so "ComandC" and "COMANDC" find the same
// configuration. A null OBLIGATORIU counts as not required.
String TComandDB::SqlInfoExtensie(const String &Tabela, bool DoarObligatorii)
{
    return "SELECT UPPER(NUMECAMP) AS NUMECAMP, CAPTION, NOMLINK, LOOKUPDISPLAY FROM <OWNER>.CFGTABLES CFG, "
           "<OWNER>.CFGTABLES1 CFG1 WHERE CFG.CODCFGTABLE = CFG1.CODCFGTABLE " +
           String(DoarObligatorii ? " AND COALESCE(OBLIGATORIU, 0) = 1 " : "") + "AND UPPER(CFG.NUMETABELA) = '" +
           UpperCase(Tabela) + "' ORDER BY INDEXLOCAL";
}

// Removes the batches of a delivery total before the total itself goes. Deleting them one by one
// matters: each deletion runs Livr1BeforeDelete, which gives the reserved stock back.
void TComandDB::LivrTotBeforeDelete(TDataSet *d)
{
    Livr1->SetFilter("CodLivrTot = " + IntToStr(d->Fields(0)->AsLargeInt()));
    Livr1->SetFiltered(true);
    Livr1->Last();
    while (!Livr1->IsEmpty())
        Livr1->Delete();
}

void TComandDB::Livr1BeforeDelete(TDataSet *d)
{
    // batches without a unit factor are in the stock's unit
    const TField *paritate = d->FindField("Paritate");
    // The batch quantity is converted to the unit of the stock: 3 with a factor of 12 releases 36,
    // while 3 with a null or absent factor releases 3.
    const double cant = d->FieldByName("Cant")->AsFloat() * (paritate && !paritate->IsNull() ? paritate->AsFloat() : 1.0);
    // Rounding to seven decimals removes the noise of the multiplication, so that the released
    // quantity can match the reserved one.
    ElibereazaStoc(d->FieldByName("CodNirStoc")->AsLargeInt(), d->FieldByName("CodNirSer")->AsLargeInt(),
                   SimpleRoundTo(cant, -7), d->FieldByName("CodLivr1")->AsLargeInt());
}

// Clears the material deliveries that belong to the row and, for service orders, the order line
// the row points to.
void TComandDB::CmdProdMatBeforeDelete(TDataSet *d)
{
    TQlvDBDetailTable *mat = Detaliu("LivrTotMat");
    // Both codes are read before anything is deleted, while the row is certainly the one being
    // removed.
    const int64_t cod = d->Fields(0)->AsLargeInt();
    const int64_t linie = d->Fields(1)->AsLargeInt();
    // The destructor takes the filter off even when a deletion fails; a filter left behind would
    // hide the other rows of the order from later code.
    struct TFaraFiltru
    {
        TDataSet *t;
        ~TFaraFiltru()
        {
            t->SetFiltered(false);
            t->SetFilter(String());
        }
    } faraFiltru{mat};
    mat->SetFilter("CODIESINT1  = " + IntToStr(cod));
    mat->SetFiltered(true);
    while (!mat->IsEmpty())
        mat->Delete();
    // Locate both finds the line and protects the others: if the line is already gone, nothing is
    // deleted.
    if (Familie() == tipcmd::Service && Comand1->Locate("CodComanda1", Variant(static_cast<long long>(linie))))
        Comand1->Delete();
}

void TComandDB::Comand3BeforeDelete(TDataSet *d)
{
    // Other order families delete the row without touching further tables.
    if (Familie() != tipcmd::Service)
        return;
    const int64_t cod = d->Fields(0)->AsLargeInt();
    const int64_t linie = d->Fields(14)->AsLargeInt();
    // Materials go before the rows of Comand4. Deleting a material fires CmdProdMatBeforeDelete in
    // turn, so its deliveries and its own order line disappear with it.
    for (TDataSet *t : {static_cast<TDataSet *>(CmdProdMat), static_cast<TDataSet *>(Comand4)})
    {
        // The guard belongs to one pass of the loop, so the filter of the first table is removed
        // before the second is filtered.
        struct TFaraFiltru
        {
            TDataSet *t;
            ~TFaraFiltru()
            {
                t->SetFiltered(false);
                t->SetFilter(String());
            }
        } faraFiltru{t};
        t->SetFilter("CODCOMANDA3 = " + IntToStr(cod));
        t->SetFiltered(true);
        while (!t->IsEmpty())
            t->Delete();
    }
    // The order line of the deleted row itself goes last, after what hangs on it.
    if (Comand1->Locate("CodComanda1", Variant(static_cast<long long>(linie))))
        Comand1->Delete();
}

TComandDB::~TComandDB()
{
    // a window still open leaves its accelerator with the module that goes
    delete Accelerator;
}

// A replacement for the standard order window. It is tested when a window is opened, not at
// registration, so it may be set later; while it is empty, CreeazaFrmComenzi is used.
std::function<TComponent *(TComponent *Owner, int32_t TipDoc)> FereastraComanda;

void InregistreazaComenziDoc()
{
    for (int32_t tip : {8, 18, 43, 44, 53, 57, 60, 65, 66, 92, 94, -94})
    {
        // A type that already has a window keeps it, which also makes repeated calls of this
        // function harmless.
        if (AreEditForm(tip))
            continue;
        // The type is captured by value, because the loop variable is gone by the time a window is
        // opened.
        TRandEditForm r = RandEditForm(ComandDB, &TComandDB::Make, &TComandDB::V_LISTA_COMANDA,
                                       [tip](TComponent *o) -> TComponent *
                                       { return FereastraComanda ? FereastraComanda(o, tip) : CreeazaFrmComenzi(o, tip); });
        // The cast is valid because the module passed in is the one built by Make.
        r.Inainte = [](TQlvDBModule *m, const TDeschideEditFormArgs &a)
        { static_cast<TComandDB *>(m)->AutoPrint = a.AutoPrint; };
        InregistreazaEditForm(tip, r);
    }
}

TQlvDBModule *TComandDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TComandDB(AOwner, UseSQLConnection);
}

TQlvDBDetailTable *TComandDB::Detaliu(const String &Name) const
{
    // An unknown name gives nullptr, as in View() below. Callers that use the result directly
    // therefore depend on names known from the lists above.
    const auto it = FDetalii.find(Name);
    return it == FDetalii.end() ? nullptr : it->second;
}

TQlvDBDataViewInfo *TComandDB::View(const String &Name) const
{
    const auto it = FViews.find(Name);
    return it == FViews.end() ? nullptr : it->second;
}

namespace
{
String NumeView(const TQlvDBMasterTable *t)
{
    const TComponent *v = t->CurrentView();
    // A table opened without a view gives an empty name, which matches none of the names compared
    // below.
    return v ? v->Name() : String();
}
} // namespace

// The kind of disposition follows either from a flag set on the module or from the view the order
// was opened through. The same pattern serves the three methods that follow.
bool TComandDB::DispozitieLivrare() const
{
    const String v = NumeView(ComandTable);
    return isDispozitieLivrare || v == "ViewMareDL" || v == "V_CENTR_CmdDELASubunit";
}

bool TComandDB::DispozitieProductie() const
{
    return isDispozitieProductie || NumeView(ComandTable) == "ViewMareDP";
}

bool TComandDB::DispozitieIncarcare() const
{
    return isDispozitieIncarcare || NumeView(ComandTable) == "ViewMareDI";
}

bool TComandDB::ComandaReparatii() const
{
    return isComandaReparatii || NumeView(ComandTable) == "ViewMareProdCompRep";
}

// Tells from the view alone whether the order was opened through one of the closing lists; no flag
// can force it.
bool TComandDB::DoarInchidere() const
{
    const String v = NumeView(ComandTable);
    return v == "V_INCHIDERE_CInt" || v == "V_INCHIDERE_CMD_SUB" || v == "V_INCHIDERE_CG" || v == "V_INCHIDERE_CF" ||
           v == "V_INCHIDERE_CC";
}

bool TComandDB::isComandaDelaSubunitati() const
{
    return Familie() == tipcmd::Subunitate && NumeView(ComandTable) == "ViewMareCmdDELASubunit";
}

namespace
{
// Expects a query with one parameter named c and the sum in its first column. No row gives 0.
double SumaCant(const String &Sql, int64_t Cod)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText(Sql);
    q.ParamByName("c").SetAsLargeInt(Cod);
    q.Open();
    const double v = q.IsEmpty() ? 0 : q.Fields(0)->AsFloat();
    q.Close();
    return v;
}
} // namespace

// Sums what documents have already taken from an order line. The order family decides which link,
// line and document tables are read, and the same query text is then built around their names.
double TComandDB::CantitateStinsa(int64_t CodComanda1)
{
    // A negative line code gives 0 without a query.
    if (CodComanda1 < 0)
        return 0;
    const char *link = nullptr, *linie = nullptr, *linii = nullptr, *doc = nullptr, *cheie = nullptr;
    switch (Familie())
    {
    case tipcmd::Furnizor:
        link = "INTRLINK", linie = "CODINTR1", linii = "INTRARI1", doc = "INTRARI", cheie = "CODINTR";
        break;
    // These families are all settled by outgoing documents: IESLINK leads to the line in IESIRI1
    // and from there to the document in IESIRI.
    case tipcmd::Client:
    case tipcmd::Subunitate:
    case tipcmd::Interna:
    case tipcmd::Custodie:
    case tipcmd::DispSubunit:
    case tipcmd::Service:
    case tipcmd::Rezervare:
        link = "IESLINK", linie = "CODIES1", linii = "IESIRI1", doc = "IESIRI", cheie = "CODIES";
        break;
    case tipcmd::Gestiune:
        link = "TRANSFLINK", linie = "CODTRANSF1", linii = "TRANSF1", doc = "TRANSF", cheie = "CODTRANSF";
        break;
    default:
        return 0;
    }
    // A link counts only when its document is marked OPERAT and not ANULAT. If 4 pieces are linked
    // to such a document and 3 to a cancelled one, the result is 4. COALESCE turns a line without
    // links into 0.
    return SumaCant("SELECT COALESCE(SUM(IL.CANT), 0) FROM <OWNER>." + String(link) + " IL, <OWNER>." + linii +
                        " L, <OWNER>." + doc + " D WHERE IL.CODLINIECOMANDA = :c AND L." + linie + " = IL." + linie +
                        " AND D." + cheie + " = L." + cheie + " AND D.OPERAT = 1 AND D.ANULAT = 0",
                    CodComanda1);
}

double TComandDB::CantitateStinsaPeSub(int64_t CodComanda1)
{
    // For client orders alone: adds up what lines of type 44 orders have taken over from the line.
    // Here the linked document is itself an order, so the link is followed through COMANDA1 to its
    // header.
    if (Familie() != tipcmd::Client)
        return 0;
    return SumaCant("SELECT COALESCE(SUM(IL.CANT), 0) FROM <OWNER>.CMDLINK IL, <OWNER>.COMANDA1 L, <OWNER>.COMANDA D "
                    "WHERE IL.CODLINIECOMANDA = :c AND L.CODCOMANDA1 = IL.CODCOMANDA1 AND D.CODCOMANDA = L.CODCOMANDA "
                    "AND D.OPERAT = 1 AND D.ANULAT = 0 AND D.TIPDOC = 44",
                    CodComanda1);
}

int32_t TComandDB::TipCarnet(int32_t Familie, int32_t Dispozitie, int32_t &IndexMacheta)
{
    // The index is written for every call, before the early returns below, so the caller need not
    // set it first.
    IndexMacheta = Dispozitie == displivr::Livrare     ? 1
                   : Dispozitie == displivr::Productie ? 2
                   : Dispozitie == displivr::Incarcare ? 4
                                                       : 0;
    // Delivery and loading dispositions have a number type of their own, whatever the family. A
    // production disposition changes the index alone: a client order gives Client with index 2.
    if (Dispozitie == displivr::Livrare)
        return 103;
    if (Dispozitie == displivr::Incarcare)
        return 107;
    switch (Familie)
    {
    // Three variant families share the number books of the family they derive from; Tip65 without
    // a disposition gives Client and index 0.
    case tipcmd::Tip65:
        return tipcmd::Client;
    case tipcmd::Tip66:
        return tipcmd::Furnizor;
    case tipcmd::Tip88:
        return tipcmd::Subunitate;
    default:
        return Familie;
    }
}

bool TComandDB::InLunaLucru(TDateTime D) const
{
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    return InLuna(D, an, luna);
}

void TComandDB::ComandTableNewRecord(TDataSet *d)
{
    // Fills a new header in layers: general values first, then those of the family or disposition,
    // which may overwrite them. The order of the steps therefore matters for fields 5, 8, 55 and
    // 60.
    const int32_t fam = Familie();
    const bool client = fam == tipcmd::Client, furnizor = fam == tipcmd::Furnizor, interna = fam == tipcmd::Interna,
               rezervare = fam == tipcmd::Rezervare, service = fam == tipcmd::Service;
    const bool dl = client && DispozitieLivrare(), dp = client && DispozitieProductie(),
               di = (client || furnizor) && DispozitieIncarcare();
    // the disposition of orders received from subunits is a delivery disposition too (its view says so)
    const bool dlSub = fam == tipcmd::DispSubunit && DispozitieLivrare();
    auto k = [this](const char *s) { return Constanta(s); };
    // the defaults (a number taken, a sequence drawn) belong to a new order in net insert, not to an insert of the
    // dataset's own (an edit of an empty header)
    if (ComandTable->NetState() != dsNetInsert)
        return;

    ValidMonedaCmd = k("ValidMonedaCmd") == 1;
    // Marks for other handlers that the values being set are defaults. The guard below clears the
    // mark on each way out, an exception included.
    FromNewRecord = true;
    struct TReset
    {
        bool &f;
        ~TReset() { f = false; }
    } reset{FromNewRecord};

    const int64_t sub = SubunitateDoc();
    // An order received from a subunit keeps field 21 at 0 and puts the current subunit in field
    // 27. Other orders have the current subunit in field 21.
    if (isComandaDelaSubunitati())
    {
        SetInt(d, 21, 0);
        SetInt(d, 27, sub);
    }
    else
        SetInt(d, 21, sub);
    // The subunit must be known to the number helper before it is asked for a book and a number
    // further down.
    if (FCarnet)
        FCarnet->SubunitateDocument = int32_t(d->Fields(21)->AsLargeInt());
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    SetInt(d, 1, fam);
    SetInt(d, 11, an);
    SetInt(d, 12, luna);
    SetInt(d, 4, 1);
    SetInt(d, 3, 0);
    SetInt(d, 2, 0);
    SetInt(d, 60, 0);
    if (k("PlatiOrdFurn") == 1)
        SetInt(d, 56, k("ProiectAnaliza"));
    // Field 60 was set to 0 above and becomes 1 when the constant for this kind of order asks for
    // it. Client orders and their delivery dispositions have separate constants.
    if ((client && !dl && k("ImplicitAprobatWMS") == 1) || (dl && k("ImplicitAprobWMS_DL") == 1) ||
        (interna && k("ImplicitAprobWMS_CI") == 1))
        SetInt(d, 60, 1);
    if ((client && k("BlocajComCli") == 1) || (furnizor && k("BlocajComFurn") == 1))
        SetInt(d, 3, 1);
    SetInt(d, 42, 0);
    SetInt(d, 37, 0);
    SetInt(d, 53, 0);
    SetInt(d, 57, interna && ComandaReparatii() ? 1 : 0);
    SetInt(d, 55, client && k("TipPretCmd") == 2 ? 1 : 0);
    // The three variant families have fixed prefixes. For the rest the family is used as an index
    // into QlvMachete, so it is checked against both ends first, and a family outside the range
    // gets an empty prefix.
    const String prefix = fam == tipcmd::Tip65   ? String("Cc")
                          : fam == tipcmd::Tip66 ? String("Cf")
                          : fam == tipcmd::Tip88 ? String("Cs")
                          : fam >= 0 && fam < NrMachete ? QlvMachete[fam].Prefix
                                                        : String();
    d->Fields(5)->SetAsString(prefix);
    if (fam == tipcmd::Custodie)
        SetInt(d, 77, 1);
    // When currency validation is on, a client order leaves field 14 unfilled instead of starting
    // from 0.
    if (!(client && ValidMonedaCmd))
        SetInt(d, 14, 0);
    SetInt(d, 26, 0);
    SetInt(d, 73, 0);
    const TDateTime azi = DataCurenta();
    if (dp || dl || di || dlSub)
    {
        if (dp)
            SetInt(d, 9, 0);
        // Production is tested before delivery, and loading is what remains. The prefix on the
        // next line is chosen in the same order and replaces the one set above.
        SetInt(d, 36, dp ? displivr::Productie : dl || dlSub ? displivr::Livrare : displivr::Incarcare);
        d->Fields(5)->SetAsString(dp ? "DP" : dl || dlSub ? "DL" : "DI");
        // Today is used only if it falls in the working month; an order entered in a closed-off
        // period does not get a date outside it.
        if (InLuna(azi, an, luna))
            d->Fields(8)->SetAsDateTime(azi);
    }
    // Without the right to date orders on another day, a client order is dated today. Dropping the
    // fraction removes the time: 45000.75 becomes 45000.
    if (client && !Drept("COMENZIALTAZI"))
        d->Fields(8)->SetAsDateTime(TDateTime(double(int64_t(double(Acum())))));
    // These families take a number from a document book; client and custody orders do so depending
    // on a constant. Field 73 records that.
    if (fam == tipcmd::Furnizor || fam == tipcmd::DispSubunit || fam == tipcmd::Tip65 || service || rezervare ||
        (client && k("CarneteCmdClient") != 0) || (fam == tipcmd::Custodie && k("CarneteAmbCust") == 1))
    {
        SetInt(d, 73, 1);
        if (FCarnet)
        {
            // The book is chosen before the number, since the number is drawn from the chosen
            // book.
            FCarnet->SetCarnetDoc();
            FCarnet->SetNrDoc();
        }
        if (service)
            SetInt(d, 25, k("GestComSA"));
    }
    if (interna)
        GenerateNextLot(d);
    // A reservation keeps the time of day, which its edit mask also shows, so the full current
    // moment is stored.
    if (rezervare)
    {
        const TDateTime acum = Acum();
        if (InLuna(acum, an, luna))
            d->Fields(8)->SetAsDateTime(acum);
    }
    else if (k("MemoZiComenzi") == 1 && double(LastDate) >= 1)
    {
        if (InLuna(LastDate, an, luna))
            d->Fields(8)->SetAsDateTime(LastDate);
    }
    else if (InLuna(azi, an, luna))
        d->Fields(8)->SetAsDateTime(azi);
    // Drawing from the sequence uses up a number, one reason for the net insert check at the top.
    if (interna && k("NRIAUTOMAT") == 1)
        d->Fields(31)->SetAsString(IntToStr(NextSeq("SEQ_NRI_CMDINTERNA")));
    if (client)
    {
        // Overrides the value field 55 received from "TipPretCmd" above.
        if (k("ImplicitPretAmanunt") == 1)
            SetInt(d, 55, 1);
        if (k("AgentIsQlvUser") == 1)
            SetInt(d, 18, GetAgentFromUserID());
    }
    if (furnizor && k("InterfataVUZ") == 1)
        SetInt(d, 69, 0);
    if (rezervare)
    {
        // Reservations replace the general 1 in field 4 by 0 and repeat the subunit of field 21 in
        // fields 27 and 58.
        SetInt(d, 4, 0);
        const int64_t sub2 = d->Fields(21)->AsLargeInt();
        SetInt(d, 27, sub2);
        SetInt(d, 58, sub2);
    }
}

// The rows a new order brings with it, appended once the framework has the header in insert: the reservation record
// of a rental and its starting unit, the serviced vehicle, the client order's extension row.
void TComandDB::RanduriComandaNoua()
{
    const int32_t fam = Familie();
    // The rows added here count as defaults too, so handlers that look at the mark treat them like
    // the header values.
    FromNewRecord = true;
    struct TReset
    {
        bool &f;
        ~TReset() { f = false; }
    } reset{FromNewRecord};
    if (fam == tipcmd::Rezervare && RAC_REZ->Active())
    {
        // The storage unit is sought in three steps: the constant, then the main unit of the
        // subunit in field 27, and if the user has no access to the result, the first accessible
        // one of the subunit in field 21. It may still be 0.
        int64_t gest = Constanta("GestIesiri");
        if (gest == 0)
            gest = GestMasterSubunit(ComandTable->Fields(27)->AsLargeInt());
        if (!GestDedicata(gest))
            gest = PrimaGestiuneAccesibila(ComandTable->Fields(21)->AsLargeInt());
        RAC_REZ->Append();
        SetInt(RAC_REZ, 25, gest);
        SetInt(RAC_REZ, 26, gest);
        // both places of the rental start at the unit's locality
        TQlvDBSQLTable info(nullptr);
        // With no unit, or one without information, both places stay empty and the reservation row
        // is posted all the same.
        if (gest != 0 && GetInfoGestiune(gest, info, ModuleConn(this)) && !info.IsEmpty())
        {
            const Variant loc = info.FieldByName("CODLOCALIT")->AsVariant();
            RAC_REZ->FieldByName("CODLOCALIT_Prel")->SetAsVariant(loc);
            RAC_REZ->FieldByName("CODLOCALIT_Livr")->SetAsVariant(loc);
        }
        RAC_REZ->Post();
    }
    // An empty row is posted so that the vehicle data has a record to be typed into.
    if (fam == tipcmd::Service && NParcCom->Active())
    {
        NParcCom->Append();
        NParcCom->Post();
    }
    if (NeedExtensieComandC && fam == tipcmd::Client)
    {
        // A delivery disposition keeps its extension in ComandL, other client orders in ComandC.
        TQlvDBDetailTable *ext = DispozitieLivrare() ? ComandL : ComandC;
        if (ext->Active())
        {
            ext->Append();
            ext->Post();
        }
    }
}

void TComandDB::Comand1NewRecord(TDataSet *d)
{
    const int32_t fam = Familie();
    const bool client = fam == tipcmd::Client, dl = client && DispozitieLivrare();
    // Continues the counter that AfterNetAppend and AfterNetEdit have set, so numbering does not
    // depend on the lines currently loaded.
    LastCmd1IndexLocal = LastCmd1IndexLocal + 1;
    SetInt(d, 2, LastCmd1IndexLocal);
    d->Fields(17)->SetAsFloat(1);
    const TField *data = ComandTable->Fields(8);
    // The line takes its date from the header, except for client orders, where field 11 is left
    // empty.
    if (!data->IsNull() && !client)
        d->Fields(11)->SetAsDateTime(data->AsDateTime());
    if (fam == tipcmd::Service)
    {
        // Replaces the header date just copied: service lines are dated with the current day.
        d->Fields(11)->SetAsDateTime(Date());
        SetInt(d, 56, 0);
    }
    // Rental lines take both ends of their period from the reservation row, which is why
    // RanduriComandaNoua posts that row beforehand. Without it the header date stays.
    if (fam == tipcmd::Rezervare && RAC_REZ->Active() && !RAC_REZ->IsEmpty())
    {
        d->Fields(58)->SetAsDateTime(RAC_REZ->Fields(21)->AsDateTime());
        d->Fields(11)->SetAsDateTime(RAC_REZ->Fields(22)->AsDateTime());
    }
    SetInt(d, 9, fam == tipcmd::Rezervare ? 1 : 0);
    SetInt(d, 33, 0);
    SetInt(d, 82, 0);
    d->Fields(83)->SetAsString("Rezervari");
    SetInt(d, 43, Constanta("TipLivrare"));
    SetInt(d, 47, GestLivrareImplicita);
    SetInt(d, 52, 0);
    // Field 52 becomes 1 when the closing mode for this kind of client order is 2, or for a
    // reservation made for a private person.
    if ((client && !dl && Constanta("ModInchidCMD") == 2) || (dl && Constanta("ModInchidDL") == 2) ||
        (fam == tipcmd::Rezervare && PersoanaFizica))
        SetInt(d, 52, 1);
}

void TComandDB::ComandTableAfterOpen(TDataSet *)
{
    // If several dispositions apply, delivery comes before loading and loading before production.
    const int32_t disp = DispozitieLivrare()     ? displivr::Livrare
                         : DispozitieIncarcare() ? displivr::Incarcare
                         : DispozitieProductie() ? displivr::Productie
                                                 : displivr::Niciuna;
    // Fills both the type and the index, which the number helper created at the end of this method
    // needs.
    FCarnetTip = TipCarnet(Familie(), disp, FCarnetIndex);
    TDataSet *t = ComandTable;
    const bool rezervare = Familie() == tipcmd::Rezervare;
    // Reservations are timed to the minute, so their mask and display format include hours and
    // minutes.
    t->Fields(8)->SetEditMask(rezervare ? "99.99.9999_99:99" : "99.99.9999");
    if (rezervare)
        t->Fields(8)->SetDisplayFormat("dd.mm.yyyy hh:nn");
    t->Fields(72)->SetDisplayFormat("#,##0.00");
    t->FieldByName("ValDiscount")->SetDisplayFormat("#,0.00");
    t->Fields(3)->SetDisplayFormat("#,##0");
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    // A blank or non-numeric setting counts as 0.
    TipDelegat = StrToIntDef(Trim(GetValConstanta("TipDelegat", an, luna, ModuleConn(this))), 0);
    CereTipDelegat = Trim(GetValConstanta("CereTipDelegat", an, luna, ModuleConn(this))) == "1";
    // Created anew at each opening, because both helpers hold on to the open table;
    // ComandTableAfterClose releases them.
    FDocStatus = std::make_unique<TQlvDocStatus>();
    FDocStatus->InitDoc(Familie(), ComandTable, nullptr);
    FCarnet = std::make_unique<TCarnetDoc>(FCarnetTip, ComandTable, 7, 6, 29, -1, true, false, false);
    FCarnet->IndexMacheta = FCarnetIndex;
}

void TComandDB::SetNrDocInitial(double NrDoc, int64_t CarnetDoc)
{
    qlvtools::CallProc("PKG_COMANDA.SETNRDOC_I", {NrDoc, CarnetDoc});
}

void TComandDB::ComandTableBeforeNetCancel(TObject *)
{
    // The number helper is told of the cancelling before the initial number kept by the server
    // package is set back to zero. It is absent if the table was never opened.
    if (FCarnet)
        FCarnet->OnCancelDocument();
    SetNrDocInitial(0, 0);
}

void TComandDB::ComandTableAfterClose(TDataSet *)
{
    FDocStatus.reset();
    FCarnet.reset();
}

// Answers whether the order is blocked by what was already taken from it, not merely whether links
// exist. Two linked lines give true for a user without the right "CCSTINSE" and false for one who
// has it.
bool TComandDB::ExistaDescarcariDinComanda()
{
    const int64_t n = SQLNumar(NVLConnection(nullptr),
                               "SELECT COUNT(*) AS NR FROM (SELECT C1.CODCOMANDA1,\n"
                               "  (SELECT COUNT(*) FROM <OWNER>.IESLINK WHERE CODLINIECOMANDA = C1.CODCOMANDA1) AS NRIESLINK,\n"
                               "  (SELECT COUNT(*) FROM <OWNER>.CMDLINK WHERE CODLINIECOMANDA = C1.CODCOMANDA1) AS NRCMDLINK\n"
                               "  FROM <OWNER>.COMANDA1 C1 WHERE C1.CODCOMANDA = :c) A\n"
                               "WHERE NRIESLINK + NRCMDLINK > 0",
                               [this](TQlvDBSQLTable &q) { q.ParamByName("c").SetAsLargeInt(ComandTable->Fields(0)->AsLargeInt()); });
    return n >= 1 && !Drept("CCSTINSE");
}

bool TComandDB::ComandaDinNecesar()
{
    return SQLNumar(NVLConnection(nullptr), "  SELECT COUNT(*)\n  FROM <OWNER>.NECESARCMD\n  WHERE CODCOMANDA = :c",
                    [this](TQlvDBSQLTable &q) { q.ParamByName("c").SetAsLargeInt(ComandTable->Fields(0)->AsLargeInt()); }) > 0;
}

namespace
{
// The value of a query's one row when there is exactly one and it is above 0; else Altfel.
int64_t UnicPozitiv(const String &Sql, int64_t Cod, int64_t Altfel)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText(Sql);
    q.ParamByName("c").SetAsLargeInt(Cod);
    q.Open();
    // More than one row is treated like none. A MIN over no rows returns one row holding null,
    // which reads as 0 and so also ends in Altfel.
    const int64_t v = q.RecordCount() == 1 ? q.Fields(0)->AsLargeInt() : 0;
    q.Close();
    return v > 0 ? v : Altfel;
}
} // namespace

int64_t GetLinieComandaClient(int64_t CodCmd1)
{
    // Climbs the links from a line to the lines it was made from, step by step, and takes the
    // smallest code reached. If 300 was made from 200 and 200 from 100, the walk collects 200 and
    // 100 and returns 100. A line without links returns its own code. PostgreSQL needs the word
    // RECURSIVE for such a query. The recursion ends where a line has no further link, so the
    // links must not form a circle.
    return UnicPozitiv("WITH " + String(Quelvar_POSTGRES ? "RECURSIVE" : "") +
                           " a (codliniecomanda, codcomanda1) AS (\n"
                           "SELECT l.codliniecomanda, l.codcomanda1\n"
                           "FROM <OWNER>.cmdlink l\n"
                           "WHERE l.codcomanda1 = :c\n"
                           "UNION ALL\n"
                           "SELECT l.codliniecomanda, a.codcomanda1\n"
                           "FROM <OWNER>.cmdlink l\n"
                           "     INNER JOIN a ON a.codliniecomanda = l.codcomanda1\n"
                           ")\n"
                           "SELECT min(a.codliniecomanda)\n"
                           "FROM a",
                       CodCmd1, CodCmd1);
}

int64_t GetCodAnalizaNod(int64_t CodComanda1)
{
    // Gives 0 when the line does not exist as well as when it has no analysis node.
    return UnicPozitiv("SELECT \n  codanalizanod \nFROM <OWNER>.comanda1 \nwhere codcomanda1 = :c", CodComanda1, 0);
}
