// The contracts data module: its tables and views, the header's record events (defaults of a new contract, number
// book and state object, counters when editing begins), and opening a contract from a line or its own code.
#include "sales/contracts/NContractDB.h"

#include "sales/contracts/ContractFrm.h"

#include "accounting/notes/CBaseRegL.h"
#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

// Holds a contract as one master table with detail tables hung on it, all with cached updates, and
// offers the views that list contracts. The constructor builds tables and views, wires their
// events, fills the replaceable functions those events call, and runs the server checks last, if
// the connection is open. Opening the header creates the status and number-book objects that a new
// record relies on, and closing it drops them. Starting an edit or an append sets the row
// counters, which the detail tables' new-record handlers then increase. Registration at the end
// ties each contract type to its view and form.
TContractDB *ContractDB = nullptr;

namespace
{
// Gives the module's connection as the application's own class, or null when it is of another
// type, so the result has to be checked before it is dereferenced.
TQlvSQLConnection *Conexiune(TQlvDBModule *m)
{
    return dynamic_cast<TQlvSQLConnection *>(m->SQLConnection());
}

// One row describes one detail table. An empty Key leaves the key fields unset, and Numerotat
// turns on automatic numbering.
struct TDefTabel
{
    const char *Name, *Table, *Key;
    bool Numerotat;
};
// The constructor picks each table up again by its Name, so the spelling here and there must
// agree. A mismatch would not fail at once: the map would insert a null pointer for the unknown
// name.
const TDefTabel Tabele[] = {
    {"ContractL", "TMP_CONTRACTL", "CODCONTRACT1", true},
    {"Contract1", "TMP_CONTRACT1", "CODCONTRACT1", true},
    {"Contract0", "TMP_CONTRACT0", "CodCONTRACT0", true},
    {"Contract2", "TMP_CONTRACT2", "CodContract2", true},
    {"ContractT", "TMP_CONTRACTT", "CodContractT", true},
    {"ContractV", "TMP_CONTRACTV", "CodContractV", true},
    {"ContractC", "TMP_CONTRACTC", "CodContractC", true},
    {"ContractC0", "TMP_CONTRACTC0", "CodContractC0", true},
    {"ContractX", "TMP_CONTRACTX", "CodContractX", true},
    {"ContractXX", "TMP_CONTRACTXX", "CodContractXX", true},
    {"ContractSedii", "TMP_CONTRACTSEDII", "SEDIULIVRARE", true},
    {"ContractRAC", "TMP_RAC_CATPX", "", true},
    {"ContractExt", "TMP_CONTRACTEXT", "CODCONTRACTEXT", false},
    {"CONTRACTF", "TMP_CONTRACTF", "CODCONTRACTF", false},
    {"CONTRACTC1", "TMP_CONTRACTC1", "CODCONTRACTC1", false},
    {"CONTRACTF1", "TMP_CONTRACTF1", "CODCONTRACTF1", false},
    {"CONTRACTEXT_INI", "TMP_CONTRACTEXT_INI", "", false},
    {"CONTRACTC1_INI", "TMP_CONTRACTC1_INI", "", false},
    {"CONTRACTF_INI", "TMP_CONTRACTF_INI", "", false},
    {"CONTRACTF1_INI", "TMP_CONTRACTF1_INI", "", false},
    {"DocF", "TMP_CONTRACTDF", "", true},
    {"DocC", "TMP_CONTRACTDC", "", true},
    {"PACKING", "TMP_PACKING", "", false},
    {"PACKING1", "TMP_PACKING1", "", false},
    {"JurnalDoc", "TMP_JURNAL", "", false},
    {"Jurnal1Doc", "TMP_JURNAL1", "", false},
    {"RulajDoc", "TMP_RULAJ", "", false},
};
} // namespace

// The order in here matters: tables come before the views that are bound to Contract, views before
// their columns and handlers, and the function members before QlvDBModuleCreate, which already
// calls Constanta.
TContractDB::TContractDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ContractDB");
    SetTag(tipcontr::Client);
    Contract = new TQlvDBMasterTable(this);
    Contract->SetName("Contract");
    Contract->SetTableName("TMP_CONTRACT");
    Contract->UpdateOptions().KeyFields = "CODCONTRACT";
    Contract->SetCachedUpdates(true);
    Contract->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // Used only while constructing, to carry the tables from the loop to their members by name.
    std::map<String, TQlvDBDetailTable *> d;
    for (const TDefTabel &def : Tabele)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(def.Name);
        t->SetTableName(def.Table);
        if (*def.Key)
            t->UpdateOptions().KeyFields = def.Key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(Contract);
        if (def.Numerotat)
            t->SetAutoNumbering(true);
        d[def.Name] = t;
    }
    ContractL = d["ContractL"];
    Contract1 = d["Contract1"];
    Contract0 = d["Contract0"];
    Contract2 = d["Contract2"];
    ContractT = d["ContractT"];
    ContractV = d["ContractV"];
    ContractC = d["ContractC"];
    ContractC0 = d["ContractC0"];
    ContractX = d["ContractX"];
    ContractXX = d["ContractXX"];
    ContractSedii = d["ContractSedii"];
    ContractRAC = d["ContractRAC"];
    ContractExt = d["ContractExt"];
    CONTRACTF = d["CONTRACTF"];
    CONTRACTC1 = d["CONTRACTC1"];
    CONTRACTF1 = d["CONTRACTF1"];
    CONTRACTEXT_INI = d["CONTRACTEXT_INI"];
    CONTRACTC1_INI = d["CONTRACTC1_INI"];
    CONTRACTF_INI = d["CONTRACTF_INI"];
    CONTRACTF1_INI = d["CONTRACTF1_INI"];
    DocF = d["DocF"];
    DocC = d["DocC"];
    PACKING = d["PACKING"];
    PACKING1 = d["PACKING1"];
    JurnalDoc = d["JurnalDoc"];
    Jurnal1Doc = d["Jurnal1Doc"];
    RulajDoc = d["RulajDoc"];

    // Creates a view with the settings shared by all of them and files it under its name for
    // View(). Empty SQL leaves the text unset, cuTabela binds the view to the header table, and
    // editabil allows all four edit modes.
    auto view = [this](const char *name, const char *permisiune, const char *sql, bool cuTabela, bool editabil)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->Package = "PKG_CONTRACT";
        v->PermissionName = permisiune;
        v->ViewMode = vmQuery;
        if (*sql)
            v->SQL()->SetText(sql);
        if (cuTabela)
            v->SetTable(Contract);
        if (editabil)
            v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        FViews[name] = v;
        return v;
    };
    const char *vc = "select * from  <owner>.v_contract";
    // These five views read the same SQL. What separates them is the permission, the columns and
    // the type number their handler passes to Make_Sql_Views.
    ViewMareCCC = view("ViewMareCCC", "CONTRCLI", vc, true, true);
    ViewMareCCA = view("ViewMareCCA", "CONTRCLIA", vc, true, true);
    ViewMareCCF = view("ViewMareCCF", "CONTRFURN", vc, true, true);
    // Shares both permission and document type with ViewMareCCF, so the type alone cannot tell a
    // lease of this kind from a supplier contract; Arenda() compares the current view for that.
    ViewMareArenda = view("ViewMareArenda", "CONTRFURN", vc, true, true);
    ViewMareCLA = view("ViewMareCLA", "CONTRFURNL", vc, true, true);
    for (TQlvDBDataViewInfo *v : {ViewMareCCC, ViewMareCCA, ViewMareCCF, ViewMareArenda, ViewMareCLA})
    {
        v->Detailed = true;
        v->SQLFiltered = true;
    }
    ViewMic = view("ViewMic", "CONTRCLI", vc, false, false);
    ViewMicCadru = view("ViewMicCadru", "CONTRCLI", "select * from  <owner>.v_oferte", false, false);
    ViewMicImport = view("ViewMicImport", "CONTRCLI", "select * from  <owner>.v_oferte", false, false);
    // Replaces the package that the helper has just set for every view.
    ViewMicImport->Package = "PKG_OFERTA";
    ViewPreturiContrF = view("ViewPreturiContrF", "CONTRFURN", "", true, false);
    ViewContr1 = view("ViewContr1", "CONTRFURN", "", false, false);
    v_contract = view("v_contract", "CONTRCLI", "select * from <owner>.v_lista_contracte", true, false);
    v_contract->SetCaption("Lansari");
    // Records can be viewed and changed through this view, but not added or deleted.
    v_contract->SetEditMode({eoView, eoEdit});
    for (TQlvDBDataViewInfo *v : {ViewMic, ViewMicCadru, ViewMicImport})
        v->SQLFiltered = true;
    for (TQlvDBDataViewInfo *v : {ViewMic, ViewMicCadru, ViewMicImport, ViewPreturiContrF, ViewContr1, v_contract})
    {
        v->GetViewClosed = true;
        v->DecodeFromServerObj = true;
        v->InfoDecodeTable = "CONTRACT";
    }
    // These two assignments must follow the loop, which would otherwise put "CONTRACT" back over
    // them.
    ViewMicImport->InfoDecodeTable = "V_OFERTE";
    ViewContr1->InfoDecodeTable = "V_CONTRACT1";
    for (TQlvDBDataViewInfo *v : {ViewMic, ViewPreturiContrF, ViewContr1})
        v->PersistanceEnabled = true;
    // The type number is copied into the handler, so each view keeps its own. A sender that is not
    // a view is ignored.
    auto handler = [this](TQlvDBDataViewInfo *v, int32_t tag)
    {
        v->OnCustomizeSqlText = [this, tag](TObject *s)
        {
            if (auto *x = dynamic_cast<TQlvDBDataViewInfo *>(s))
                Make_Sql_Views(tag, x);
        };
    };
    handler(ViewMareCCC, tipcontr::Client);
    handler(ViewMareCCA, tipcontr::Abonament);
    handler(ViewMareCCF, tipcontr::Furnizor);
    handler(ViewMareArenda, tipcontr::Furnizor);
    handler(ViewMareCLA, tipcontr::Leasing);
    handler(ViewMic, tipcontr::Client);
    // For views with a customizing method of their own, which take no type number. The function is
    // copied into the event, so it outlives this helper's call.
    auto propriu = [](TQlvDBDataViewInfo *v, std::function<void(TQlvDBDataViewInfo *)> f)
    {
        v->OnCustomizeSqlText = [f](TObject *s)
        {
            if (auto *x = dynamic_cast<TQlvDBDataViewInfo *>(s))
                f(x);
        };
    };
    propriu(ViewMicCadru, [this](TQlvDBDataViewInfo *v) { ViewMicCadruCustomizeSqlText(v); });
    propriu(ViewMicImport, [this](TQlvDBDataViewInfo *v) { ViewMicImportCustomizeSqlText(v); });
    propriu(ViewPreturiContrF, [this](TQlvDBDataViewInfo *v) { ViewPreturiContrFCustomizeSqlText(v); });
    propriu(ViewContr1, [this](TQlvDBDataViewInfo *v) { ViewContr1CustomizeSqlText(v); });
    ColoaneViews();

    Contract->AfterOpen = [this](TDataSet *t) { ContractAfterOpen(t); };
    Contract->AfterClose = [this](TDataSet *t) { ContractAfterClose(t); };
    Contract->OnNewRecord = [this](TDataSet *t) { ContractNewRecord(t); };
    Contract->OnValidatePost = [this](TObject *s, bool &CanPost) { ContractValidatePost(s, CanPost); };
    Contract->AfterNetEdit = [this](TObject *) { ContractAfterNetEdit(); };
    Contract->AfterNetAppend = [this](TObject *) { ContractAfterNetAppend(); };
    Contract->BeforeNetCancel = [this](TObject *) { ContractBeforeNetCancel(); };
    LegaStergere();
    // Clears the index name before each opening, so an order chosen earlier does not carry over to
    // the rows of the next contract.
    for (TQlvDBDetailTable *t : {Contract1, Contract2, ContractT, ContractV, ContractC, Contract0, ContractL, ContractX,
                                 ContractC0})
        t->BeforeOpen = [](TDataSet *x) { x->SetIndexName(String()); };
    ContractL->AfterOpen = [this](TDataSet *t) { ContractLAfterOpen(t); };
    ContractL->OnNewRecord = [this](TDataSet *t) { ContractLNewRecord(t); };
    ContractL->AfterScroll = [this](TDataSet *t) { ContractLAfterScroll(t); };
    ContractL->BeforeDelete = [this](TDataSet *t) { ContractLBeforeDelete(t); };
    ContractL->AfterCancel = [this](TDataSet *t) { ContractLAfterCancel(t); };
    Contract1->AfterOpen = [this](TDataSet *t) { Contract1AfterOpen(t); };
    Contract1->OnNewRecord = [this](TDataSet *t) { Contract1NewRecord(t); };
    Contract1->AfterScroll = [this](TDataSet *t) { Contract1AfterScroll(t); };
    Contract1->BeforeDelete = [this](TDataSet *t) { Contract1BeforeDelete(t); };
    Contract0->AfterOpen = [this](TDataSet *t) { Contract0AfterOpen(t); };
    Contract2->AfterOpen = [this](TDataSet *t) { Contract2AfterOpen(t); };
    Contract2->OnNewRecord = [this](TDataSet *t) { Contract2NewRecord(t); };
    // Adds a date mask and a whole-number format to what DetAfterOpen does for the other details.
    // Both work by field position, so a change in the table's column order must be followed here.
    ContractT->AfterOpen = [this](TDataSet *t)
    {
        DetAfterOpen(t, "T", String());
        if (TField *f = t->Fields(5))
            f->SetEditMask("99.99.9999");
        if (TField *f = t->Fields(2))
            f->SetDisplayFormat("#,##0");
    };
    ContractV->AfterOpen = [this](TDataSet *t) { DetAfterOpen(t, "V", "Suma"); };
    ContractC->AfterOpen = [this](TDataSet *t) { DetAfterOpen(t, "C", "CantMin"); };
    ContractC0->AfterOpen = [this](TDataSet *t) { DetAfterOpen(t, "C0", "CantMin"); };
    ContractX->AfterOpen = [this](TDataSet *t) { ContractXAfterOpen(t); };
    ContractXX->AfterOpen = [this](TDataSet *t) { ContractXXAfterOpen(t); };
    ContractXX->AfterScroll = [this](TDataSet *t) { ContractXXAfterScroll(t); };
    ContractSedii->AfterScroll = [this](TDataSet *t) { ContractSediiAfterScroll(t); };

    // Gives the code of the current contract line, or 0 while the lines are closed. The new-record
    // handlers below use it to attach their row to that line, so the cursor of Contract1 must be
    // on the right line before a detail is appended.
    auto linie = [this]() { return Contract1->Active() ? Contract1->Fields(lc::CodContract1)->AsLargeInt() : 0; };
    ContractT->OnNewRecord = [this, linie](TDataSet *t)
    {
        t->FieldByName("CODCONTRACT1")->SetAsLargeInt(linie());
        t->FieldByName("CUMULAT")->SetAsLargeInt(Contract1->Active() ? Contract1->Fields(lc::DiscTCumulat)->AsLargeInt() : 0);
        // The counter is raised before use: with 3 rows counted when editing began, the next row
        // gets 4, and on a new contract the first one gets 1.
        t->FieldByName("IndexLocal")->SetAsLargeInt(++LastContrTIdx);
    };
    ContractV->OnNewRecord = [this, linie](TDataSet *t)
    {
        // Only with TipTargetV equal to 2 does the row belong to the current line. For other
        // values it gets line code 0 and so is not tied to a line.
        t->FieldByName("CODCONTRACT1")->SetAsLargeInt(Contract->Fields(hc::TipTargetV)->AsInteger() == 2 ? linie() : 0);
        t->FieldByName("IndexLocal")->SetAsLargeInt(++LastContrVIdx);
    };
    ContractC->OnNewRecord = [this, linie](TDataSet *t)
    {
        t->FieldByName("CODCONTRACT1")->SetAsLargeInt(linie());
        t->FieldByName("IndexLocal")->SetAsLargeInt(++LastContrCIdx);
    };
    ContractC0->OnNewRecord = [this](TDataSet *t)
    {
        // Unlike ContractC, this row is attached to the whole contract through the header's code
        // and needs no current line.
        t->FieldByName("CODCONTRACT")->SetAsLargeInt(Contract->Fields(hc::CodContract)->AsLargeInt());
        t->FieldByName("IndexLocal")->SetAsLargeInt(++LastContrC0Idx);
    };
    ContractX->OnNewRecord = [this, linie](TDataSet *t)
    {
        t->FieldByName("CODCONTRACT1")->SetAsLargeInt(linie());
        // The new row takes the parameter of the current ContractXX record. Without such a record
        // the field is left as it was.
        if (ContractXX->Active() && !ContractXX->IsEmpty())
            t->FieldByName("Parametru")->SetAsLargeInt(ContractXX->FieldByName("PARAMETRU")->AsLargeInt());
        t->FieldByName("IndexLocal")->SetAsLargeInt(++LastContrXIdx);
    };
    // These three tables hold the contract's code in their second field, position 1. PACKING also
    // receives the document type in the third, provided the table has that many fields.
    for (TQlvDBDetailTable *e : {ContractExt, CONTRACTF, PACKING})
        e->OnNewRecord = [this](TDataSet *t)
        {
            t->Fields(1)->SetAsLargeInt(Contract->Fields(hc::CodContract)->AsLargeInt());
            if (t == PACKING && t->FieldCount() > 2)
                t->Fields(2)->SetAsLargeInt(Contract->Fields(hc::TipDoc)->AsLargeInt());
        };
    // Here position 1 holds the code of the line, not of the contract.
    for (TQlvDBDetailTable *e : {CONTRACTC1, CONTRACTF1})
        e->OnNewRecord = [linie](TDataSet *t) { t->Fields(1)->SetAsLargeInt(linie()); };
    // A PACKING1 row is tied to the current PACKING record by that record's first field. With
    // PACKING closed, the link is not filled in.
    PACKING1->OnNewRecord = [this](TDataSet *t)
    {
        if (PACKING->Active())
            t->Fields(1)->SetAsLargeInt(PACKING->Fields(0)->AsLargeInt());
    };

    // From here on the module's outside dependencies are set as function members, so the rest of
    // the code does not reach for the globals directly. A constant asked for before KConst exists
    // reads as 0.
    Constanta = [](const String &s) -> int64_t { return KConst ? KConst->AsInteger(s) : 0; };
    ConstantaText = [](const String &s)
    { return KConst ? Trim(KConst->GetConstObj(s, true)->AsString()) : String(); };
    TabelaExista = [this](const String &t) { return ExistaTabela(t, Conexiune(this)); };
    // Both values come back as 0 when no working month is available, and ContractNewRecord writes
    // them into the header as they are.
    LunaLucru = [](int32_t &An, int32_t &Luna)
    {
        An = g_AnLuna ? g_AnLuna->Lucru().An : 0;
        Luna = g_AnLuna ? g_AnLuna->Lucru().Luna : 0;
    };
    SubunitateDoc = []() { return GetSubunitateDoc(-1, false); };
    SubunitateSesiune = [this]() -> int64_t { return g_Subunitate(NVLConnection(Conexiune(this))); };
    Acum = []() { return Now(); };
    AreClaseDedicate = [this]() { return SQLNumar(Conexiune(this), "SELECT COUNT(*) FROM <OWNER>.TMP_CLASEPDEDICATE") > 0; };
    // Types 1, 2 and 3 show an error, information or confirmation, and other numbers a warning.
    // With daNu the result is true only for Yes. Without it there is just OK, and the result is
    // true.
    Mesaj = [](const String &m, const String &c, int32_t tip, bool daNu)
    {
        const TMsgDlgType t = tip == 1 ? mtError : tip == 2 ? mtInformation : tip == 3 ? mtConfirmation : mtWarning;
        if (daNu)
            return MultiLangMsgDlg(m, c, t, taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes;
        MultiLangMsgDlg(m, c, t, taCenter, {mbOK}, mbOK, 0);
        return true;
    };
    ValidareCredit = [](TDataSet *h, bool modificat)
    {
        int64_t deblocare = 0;
        return ValidareCreditClient(false, h, deblocare, 1, 0, 0, 0, false, modificat, 0, 0, 0);
    };
    // The journal tool lives only for this call. TElibereaza deletes it and clears the pointer
    // once the return value has been computed, and also if MakeJurnRecs throws, so JurnTool is not
    // left pointing at freed memory.
    ContabilizareLeasing = [](TContractDB *m)
    {
        m->JurnTool = new TToolsRegL(0, m, nullptr, KConst);
        struct TElibereaza
        {
            TContractDB *m;
            ~TElibereaza()
            {
                delete m->JurnTool;
                m->JurnTool = nullptr;
            }
        } elibereaza{m};
        return m->JurnTool->MakeJurnRecs(nullptr);
    };
    NrRecolte = []() -> int32_t { return 1; };
    RecoltaCurenta = []() -> int64_t { return 0; };

    // Without an open connection the setup is skipped here, because it sends statements to the
    // server.
    if (TQlvSQLConnection *c = Conexiune(this); c && c->Connected())
        QlvDBModuleCreate();
}

TContractDB::~TContractDB() = default;

TQlvDBModule *TContractDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TContractDB(AOwner, UseSQLConnection);
}

// Finds a view by the name it was created with. An unknown name gives null and, unlike the map's
// operator[], adds no entry.
TQlvDBDataViewInfo *TContractDB::View(const String &Name) const
{
    const auto it = FViews.find(Name);
    return it == FViews.end() ? nullptr : it->second;
}

// Sets the columns and titles of the list views, in the order they are written. It dereferences
// the views, so the constructor calls it only after creating them. v_contract gets no columns
// here.
void TContractDB::ColoaneViews()
{
    struct TCol
    {
        const char *Camp, *Titlu;
        // A column is visible unless the list says false, as for AGENT and OBS_CONTRACT in
        // ViewMareCCA, which are defined but start hidden.
        bool Vizibil = true;
    };
    auto pune = [](TQlvDBDataViewInfo *v, std::initializer_list<TCol> coloane)
    {
        // The list replaces earlier columns, so calling this again does not double them.
        v->Columns.clear();
        for (const TCol &c : coloane)
        {
            TQlvDBViewColumnDef d;
            d.FieldName = c.Camp;
            d.Title = c.Titlu;
            d.Visible = c.Vizibil;
            v->Columns.push_back(d);
        }
    };
    pune(ViewMareCCC, {{"DEN_PART", "Partener"}, {"EXPLICATII", "Explicatii"}, {"NRDOC", "NrDoc"},
                       {"VALSIMPLU", "Val.doc."}, {"VALOPTIM", "Val.cant.optima"}, {"DATADOC", "DataDoc"},
                       {"DEN_MONEDA", "Moneda"}, {"DATASTART", "Data inceput"}, {"DATASTOP", "Data sfarsit"},
                       {"OPERAT", "Operat"}, {"ANULAT", "Anulat"}, {"ACTIV", "Activ"}, {"SEMNAT", "Semnat"},
                       {"BLOCAT", "Blocat"}, {"NRI", "Nr.Inreg"}, {"SUBUNITATEDOC", "Subunitatea"},
                       {"AGENT", "Agent"}, {"TIP", "Tip contract"}});
    pune(ViewMareCCA, {{"DEN_PART", "Partener"}, {"TIPPART", "Tip partener"}, {"DEN_LOCALIT", "Localitate facturare"},
                       {"EXPLICATII", "Explicatii"}, {"NRDOC", "NrDoc"}, {"DATADOC", "DataDoc"},
                       {"DEN_MONEDA", "Moneda"}, {"DATASTART", "Data inceput"}, {"DATASTOP", "Data sfarsit"},
                       {"OPERAT", "Operat"}, {"SEMNAT", "Semnat"}, {"BLOCAT", "Blocat"}, {"ANULAT", "Anulat"},
                       {"ACTIV", "Activ"}, {"NRI", "Nr.Inreg"}, {"CODCONTRACT", "Cod contract"},
                       {"SUBUNITATEDOC", "Subunitatea"}, {"AGENT", "Agent", false},
                       {"OBS_CONTRACT", "Observatii", false}});
    pune(ViewMareCCF, {{"DEN_PART", "Partener"}, {"EXPLICATII", "Explicatii"}, {"NRDOC", "NrDoc"},
                       {"VALSIMPLU", "Val.doc."}, {"DATADOC", "DataDoc"}, {"DEN_MONEDA", "Moneda"},
                       {"DATASTART", "Data inceput"}, {"DATASTOP", "Data sfarsit"}, {"OPERAT", "Operat"},
                       {"ANULAT", "Anulat"}, {"ACTIV", "Activ"}, {"SEMNAT", "Semnat"}, {"BLOCAT", "Blocat"},
                       {"NRI", "Nr.Inreg"}, {"SUBUNITATEDOC", "Subunitatea"}});
    pune(ViewMareCLA, {{"DEN_PART", "Partener"}, {"EXPLICATII", "Explicatii"}, {"NRDOC", "NrDoc"},
                       {"DATADOC", "DataDoc"}, {"DEN_MONEDA", "Moneda"}, {"DATASTART", "Data inceput"},
                       {"DATASTOP", "Data sfarsit"}, {"OPERAT", "Operat"}, {"ANULAT", "Anulat"}, {"ACTIV", "Activ"},
                       {"SEMNAT", "Semnat"}, {"BLOCAT", "Blocat"}, {"NRI", "Nr.Inreg"},
                       {"SUBUNITATEDOC", "Subunitatea"}});
    pune(ViewMareArenda, {{"DEN_PART", "Partener"}, {"EXPLICATII", "Explicatii"}, {"IMPOZIT", "Impozit"},
                          {"CASS", "CASS"}, {"NRDOC", "NrDoc"}, {"DATADOC", "DataDoc"}, {"DEN_MONEDA", "Moneda"},
                          {"DATASTART", "Data inceput"}, {"DATASTOP", "Data sfarsit"}, {"OPERAT", "Operat"},
                          {"ANULAT", "Anulat"}, {"ACTIV", "Activ"}, {"NRI", "Nr.Inreg"},
                          {"SUBUNITATEDOC", "Subunitatea"}, {"CF", "CF/CNP"}});
    pune(ViewMic, {{"DEN_PART", "Partener"}, {"EXPLICATII", "Explicatii"}, {"NRDOC", "NrDoc"}, {"DEN_MONEDA", "Moneda"},
                   {"DATASTART", "Data inceput"}, {"DATASTOP", "Data sfarsit"}, {"NRI", "Nr.Inreg"}});
    for (TQlvDBDataViewInfo *v : {ViewMicCadru, ViewMicImport})
        pune(v, {{"NRDOC", "NrDoc"}, {"DEN_MONEDA", "Moneda"}, {"DATASTART", "Data inceput"},
                 {"DATASTOP", "Data sfarsit"}, {"DEN_PART", "Partener"}, {"OBS", "Observatii"}, {"NRI", "Nr.Inreg"}});
    pune(ViewPreturiContrF, {{"PRET", "Pret"}, {"NRDOC", "Nr.contract"}, {"DATASTART", "Data inceput"},
                             {"DATASTOP", "Data sfarsit"}, {"NRI", "Nr.Inreg"}});
    pune(ViewContr1, {{"PRET", "Pret"}, {"NRDOC", "Nr.contract"}, {"DATASTART", "Data inceput"},
                      {"DATASTOP", "Data sfarsit"}, {"NRI", "Nr.Inreg"}, {"TIP", "Tip"}, {"DEN_SUBUNIT", "Subunitatea"},
                      {"DEN_PART", "Partener"}, {"OBS", "Observatii"}, {"Explicatii", "Explicatii"}});
}

// Runs the setup that needs the server: it reads the Trace2 setting, finds out whether the
// contract extension exists and has the extension structures checked.
void TContractDB::QlvDBModuleCreate()
{
    TQlvSQLConnection *c = Conexiune(this);
    // The two lists are created only when the setting is 1. Elsewhere a null CoduriTrace2_In means
    // that this tracking is off, so the pointer must be tested before use.
    if (Constanta("Trace2") == 1)
    {
        CoduriTrace2_In = std::make_unique<TStringList>();
        CoduriTrace2_Out = std::make_unique<TStringList>();
    }
    NeedExtensieContract = CheckExistaExtensie("ContractExt", c);
    (Qlv32_MainSQLConnection ? Qlv32_MainSQLConnection : c)
        ->ExecuteDirect("BEGIN <PERFORM> PKG_CONTRACT.CHECK_STRUCT_EXTENSIE(); end;");
    TStringList tipuri;
    tipuri.Add("27");
    tipuri.Add("10");
    checkStructExtensieForTipDocs(&tipuri, c);
}

// True when the flag was set at opening or when the header is currently shown through
// ViewMareArenda. The last test keeps two null pointers from counting as a match before the view
// exists.
bool TContractDB::Arenda() const
{
    return isArenda || (Contract && Contract->CurrentView() == ViewMareArenda && ViewMareArenda);
}

// Formats the header fields and builds the objects that live as long as the table is open. Formats
// are tied to field positions, so the hc constants and the plain numbers must keep matching the
// table's columns.
void TContractDB::ContractAfterOpen(TDataSet *d)
{
    for (int p : {hc::DataDoc, hc::DataStart, hc::DataStop})
        d->Fields(p)->SetEditMask("99.99.9999");
    d->Fields(hc::NrLuni)->SetDisplayFormat("#,##0");
    for (int p : {hc::PerFact, hc::ZiFact, 24, 25})
        d->Fields(p)->SetDisplayFormat("#0");
    for (int p : {hc::ProcMaj, hc::Avans, hc::Reziduala, hc::AsigAnual, hc::Valoare, 55, 57, 59, 61, 75, hc::ValSimplu,
                  hc::ValOptim})
        d->Fields(p)->SetDisplayFormat("#,##0.##");
    for (int p : {hc::Curs, hc::Dobanda, hc::ProcMajCurs})
        d->Fields(p)->SetDisplayFormat("#,##0.####");
    // A fresh status object is made on each opening, since the document type may differ from the
    // previous time.
    FDocStatus = std::make_unique<TQlvDocStatus>();
    FDocStatus->InitDoc(TipDocument(), Contract, nullptr);
    const int32_t tip = TipDocument();
    // Decides whether the contract takes its number from a number book. A subscription does, a
    // client contract does unless CarnetContrCli is 2, a supplier contract only if CarnetContrFurn
    // is not 0 or it is an Arenda one, and leasing does not. With both constants at 0, a client
    // contract has a book and a plain supplier contract has none.
    const bool carnet = (tip == tipcontr::Furnizor && (Constanta("CarnetContrFurn") != 0 || Arenda())) ||
                        (tip == tipcontr::Client && Constanta("CarnetContrCli") != 2) || tip == tipcontr::Abonament;
    // The old object is dropped first, so for a type without a number book FCarnet stays null,
    // which the other events test.
    FCarnet.reset();
    if (carnet)
        FCarnet = std::make_unique<TCarnetDoc>(tip, Contract, hc::CarnetDoc, hc::NrDoc, hc::SeriaDoc, -1, true, false,
                                               false);
    FSkipScrollContr1 = false;
}

// Both objects were built around the Contract table at opening, so they are released with it and
// rebuilt next time.
void TContractDB::ContractAfterClose(TDataSet *)
{
    FDocStatus.reset();
    FCarnet.reset();
}

// Fills in a new header: subunit, type, working month, state flags and billing defaults. Values
// that depend on the kind of contract come next, then the number from the book, and finally the
// extension row.
void TContractDB::ContractNewRecord(TDataSet *d)
{
    const int64_t sub = SubunitateDoc();
    d->Fields(hc::Subunitatea)->SetAsLargeInt(sub);
    d->Fields(hc::TipDoc)->SetAsLargeInt(TipDocument());
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    d->Fields(hc::An)->SetAsLargeInt(an);
    d->Fields(hc::Luna)->SetAsLargeInt(luna);
    d->Fields(hc::Operat)->SetAsLargeInt(1);
    d->Fields(hc::Blocat)->SetAsLargeInt(0);
    d->Fields(hc::Anulat)->SetAsLargeInt(0);
    d->Fields(hc::Activ)->SetAsLargeInt(1);
    d->Fields(hc::Semnat)->SetAsLargeInt(0);
    d->Fields(hc::Moneda)->SetAsLargeInt(0);
    d->Fields(hc::PerFact)->SetAsLargeInt(1);
    d->Fields(hc::ZiFact)->SetAsLargeInt(31);
    d->Fields(hc::TipArticol)->SetAsLargeInt(0);
    d->Fields(hc::TipUM)->SetAsLargeInt(0);
    d->Fields(hc::TipTargetV)->SetAsLargeInt(0);
    d->Fields(hc::GratieFaraDob)->SetAsLargeInt(1);
    d->Fields(hc::Avans)->SetAsFloat(0);
    // TipContract becomes 2 for a subscription, 3 for Arenda and 1 otherwise. The subscription
    // test comes first, so it wins even if Arenda() is also true.
    if (TipDocument() == tipcontr::Abonament)
    {
        d->Fields(hc::TipContract)->SetAsLargeInt(2);
        d->Fields(hc::TipPerFact)->SetAsLargeInt(0);
    }
    else if (Arenda())
    {
        d->Fields(hc::TipContract)->SetAsLargeInt(3);
        d->Fields(hc::Explicatii)->SetAsString("ARENDA");
    }
    else
        d->Fields(hc::TipContract)->SetAsLargeInt(1);
    d->Fields(hc::FactLei)->SetAsLargeInt(0);
    d->Fields(hc::Cadru)->SetAsLargeInt(0);
    if (FCarnet)
    {
        // The subunit is given to the number book before the book and the number are set, so that
        // both calls find the new contract's subunit in place.
        FCarnet->SubunitateDocument = int32_t(sub);
        FCarnet->SetCarnetDoc();
        FCarnet->SetNrDoc();
    }
    if (NeedExtensieContract && TipDocument() == tipcontr::Client)
    {
        // A client contract gets its extension row at once. The table must be open before Append,
        // whose new-record handler writes the contract's code into the row, so CodContract is read
        // from the header at this moment.
        if (!ContractExt->Active())
            ContractExt->Open();
        ContractExt->Append();
        ContractExt->Post();
    }
}

// Sets a row counter from the number of rows when editing begins. A missing or closed table leaves
// the counter as it was. WholeTable lifts the filter for the count, so that hidden rows are
// included.
void TContractDB::DoAfterNetEdit(TDataSet *DataSet, int32_t &Counter, bool WholeTable)
{
    if (!DataSet || !DataSet->Active())
        return;
    if (!WholeTable)
    {
        Counter = DataSet->RecordCount();
        return;
    }
    const bool filtrat = DataSet->Filtered();
    // Controls are disabled so that the screen does not follow the brief removal of the filter.
    DataSet->DisableControls();
    try
    {
        DataSet->SetFiltered(false);
        Counter = DataSet->RecordCount();
    }
    catch (...)
    {
        // The filter and the controls are restored before the exception goes on; otherwise the
        // table would stay unfiltered and the screen frozen.
        DataSet->SetFiltered(filtrat);
        DataSet->EnableControls();
        throw;
    }
    DataSet->SetFiltered(filtrat);
    DataSet->EnableControls();
}

// Remembers the partner and location as they were before the changes, and takes the row counters
// from the existing rows, so that new rows are numbered after them.
void TContractDB::ContractAfterNetEdit()
{
    OldPart = Contract->Fields(hc::Partener)->AsInteger();
    OldLocatie = Contract->Fields(hc::CodLocatie)->AsInteger();
    // The lines are the one table counted with its filter lifted. With 10 lines of which 4 pass
    // the filter, the counter becomes 10 and a new line does not start again at 5.
    DoAfterNetEdit(ContractL, LastContrLIdx, true);
    DoAfterNetEdit(Contract2, LastContr2Idx, false);
    DoAfterNetEdit(ContractC, LastContrCIdx, false);
    DoAfterNetEdit(ContractX, LastContrXIdx, false);
    DoAfterNetEdit(ContractV, LastContrVIdx, false);
    DoAfterNetEdit(ContractT, LastContrTIdx, false);
    DoAfterNetEdit(ContractC0, LastContrC0Idx, false);
    if (CoduriTrace2_In)
        GetCoduriTrace2(CoduriTrace2_In.get(), Contract->Fields(hc::CodContract)->AsLargeInt());
}

// The counterpart for a new contract: there is no earlier partner or location, and all counters
// return to 0 so that values from the contract edited before do not leak in.
void TContractDB::ContractAfterNetAppend()
{
    OldPart = OldLocatie = 0;
    LastContr0Idx = LastContrLIdx = LastContr2Idx = LastContrTIdx = LastContrCIdx = LastContrXIdx = LastContrVIdx =
        LastContrC0Idx = 0;
    if (CoduriTrace2_In)
        CoduriTrace2_In->Clear();
}

// Tells the number book that the document is being abandoned. Types without a book have a null
// FCarnet and need nothing.
void TContractDB::ContractBeforeNetCancel()
{
    if (FCarnet)
        FCarnet->OnCancelDocument();
}

// Opens the edit form of a contract from either kind of code. If the field is CODCONTRACT1, in any
// letter case, Cod is a line and its contract is looked up first. Any other field name means that
// Cod is already the contract. The document type is then read from the database, because it
// decides which form is opened.
void TContractDB::ShowRecord(int64_t Cod, const String &FldName)
{
    TQlvSQLConnection *c = Conexiune(this);
    int64_t cod = Cod;
    if (UpperCase(FldName) == "CODCONTRACT1")
        cod = SQLNumar(c, "SELECT CodCONTRACT FROM <OWNER>.CONTRACT1 WHERE CodCONTRACT1 = :c",
                       [Cod](TQlvDBSQLTable &q) { q.ParamByName("c").SetAsLargeInt(Cod); });
    const int64_t tip = SQLNumar(c, "SELECT TipDoc FROM <OWNER>.CONTRACT WHERE CodContract = :c",
                                 [cod](TQlvDBSQLTable &q) { q.ParamByName("c").SetAsLargeInt(cod); });
    DeschideEditForm(nullptr, cod, int32_t(tip));
}

// Registers, for each of the four contract types, how its edit form is opened. A type that already
// has a registration is skipped, so a repeated call changes nothing and an earlier registration
// stays in force.
void InregistreazaContracteDoc()
{
    for (int32_t tip : {tipcontr::Furnizor, tipcontr::Leasing, tipcontr::Client, tipcontr::Abonament})
    {
        if (AreEditForm(tip))
            continue;
        // A pointer to member names the view without needing a module object, so the choice can be
        // made while ContractDB is still null.
        TQlvDBDataViewInfo *TContractDB::*view = tip == tipcontr::Furnizor   ? &TContractDB::ViewMareCCF
                                                 : tip == tipcontr::Leasing  ? &TContractDB::ViewMareCLA
                                                 : tip == tipcontr::Client   ? &TContractDB::ViewMareCCC
                                                                             : &TContractDB::ViewMareCCA;
        TRandEditForm r = RandEditForm(ContractDB, &TContractDB::Make, view,
                                       [](TComponent *o) -> TComponent * { return new TFrmContract(o); });
        // The types share one module class, so the tag is set to the type being opened and
        // isArenda is cleared, or the mark of an earlier opening would stay on.
        r.Inainte = [tip](TQlvDBModule *m, const TDeschideEditFormArgs &)
        {
            auto *c = static_cast<TContractDB *>(m);
            c->SetTag(tip);
            c->isArenda = false;
        };
        // Arenda contracts have no type number of their own here and are opened under another type
        // with the "isArenda" flag. Other flags are ignored.
        r.Marcheaza = [](TQlvDBModule *m, const String &Flag)
        {
            if (Flag == "isArenda")
                static_cast<TContractDB *>(m)->isArenda = true;
        };
        InregistreazaEditForm(tip, r);
    }
}
