// The journal viewer.
#include "documents/posting/Cjurnal.h"

#include "assets/ParcAutoDB.h"
#include "lists/ListUtils.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "pricing/ListNCDoc.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <memory>

// Shows the accounting entries of one or more documents in a read-only grid with a running total.
// GetJurnal loads them, through a stored procedure or, on PostgreSQL, through SQL text built here,
// and copies the result into the in-memory ViewJurnal that grid, total and print read. TIPINREG
// ties the parts together: 1 marks the entry in the main chart of accounts, 2 to 4 the same entry
// restated in other charts, so only 1 is summed and the others are coloured. MultipleRecords, and
// An and Luna with it, must be set before GetJurnal, since they choose the query and its month.
TEJurnal *EJurnal = nullptr;

namespace
{
// Separates the pieces of the generated SQL; the server reads it as plain white space.
const QChar CR(13);

// Only integers pass through here, so the digits can go into the SQL text without quotes.
String Nr(int64_t V)
{
    return IntToStr(V);
}

// A name as an identifier in the SQL text, whatever it holds.
String Identificator(const String &Nume)
{
    // A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier
    // early. Quoting also makes PostgreSQL match the name by exact case, so callers must pass it
    // as the database reports it.
    return "\"" + StringReplace(Nume, "\"", "\"\"", {rfReplaceAll}) + "\"";
}

// The select list and join of the extension columns; nothing without any.
String SelectExt(const std::vector<TColExtCC> &Ext)
{
    // The CCEXT_ prefix keeps these names apart from those of the inner query, and it must match
    // the one CheckColExtCC gives the grid columns, or they would find no field.
    String s;
    for (const TColExtCC &c : Ext)
        if (c.Configurat)
            s += ",CCEXT." + Identificator(c.Nume) + " AS " + Identificator("CCEXT_" + c.Nume);
    return s;
}

// Uses the same Configurat test as SelectExt, so the CCEXT alias is joined exactly when the select
// list refers to it. The first configured column is enough, as one join serves them all.
String JoinExt(const std::vector<TColExtCC> &Ext)
{
    for (const TColExtCC &c : Ext)
        if (c.Configurat)
            return " LEFT JOIN <OWNER>.CENTREEXT CCEXT ON CCEXT.CODCENTRU = CC.CODCENTRU";
    return String();
}

// The outer select over the inner union: names of the management unit, cost centre and analysis node.
String Exterior(const String &Inner, const std::vector<TColExtCC> &Ext, const String &CentruCol, const String &Ordine)
{
    // Every join is a LEFT JOIN, so an entry without a cost centre, node or management unit still
    // appears, with empty names. For A.TIP = 1 the node reads like "12=Transport"; in other cases,
    // a missing analysis included, the descriptor's value is used. CentruCol names the cost centre
    // column of the inner query, which differs between the two callers.
    return "SELECT X.*, G.DEN_GEST, CC.DENUMIRE AS DEN_CC, CC.SIMBOL AS SIMBOL_CC, CASE WHEN A.TIP = 1 THEN "
           "AN.SIMBOLNOD || '=' || AN.DENNOD ELSE D1.VALOARE END AS DEN_NOD, S.DEN_SUBUNIT" +
           SelectExt(Ext) + CR + "FROM (" + Inner + ") X" + CR +
           "LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = X.GEST LEFT JOIN <OWNER>.CENTRECOST CC ON CC.CODCENTRU = X." +
           CentruCol +
           " LEFT JOIN <OWNER>.ANALIZANOD AN ON AN.CODANALIZANOD = X.CODANALIZANOD LEFT JOIN <OWNER>.ANALIZA A ON "
           "A.CODANALIZA = AN.CODANALIZA LEFT JOIN <OWNER>.DESCRIPTORI1 D1 ON D1.CODDESCRIPTOR1 = AN.CODDESCRIPTOR1 "
           "LEFT JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = X.SUBUNITATEA" +
           JoinExt(Ext) + CR + "ORDER BY " + Ordine;
}

// Used in each branch of the SqlJurnal union, where columns are matched by position: a column
// added here reaches all branches at once, while one added to a single branch breaks the union.
// The text relies on the alias J for the journal table.
const char *const ColoaneJurnal = "J.CODJURNAL, J.CODDOC, J.TIPDOC, J.INDEXLOCAL, J.CONTD, J.CONTC, J.GEST, J.VALOARE, "
                                  "J.VALOAREV, J.OBS, J.AN, J.LUNA, J.SUBUNITATEA, J.DATADOC, J.DOCUMENT, "
                                  "J.VALOAREGRUP, J.CODANALIZANOD, J.VALOARE_IFRS, J.VALOAREV_IFRS, ' - ' AS JURN, "
                                  "' - ' AS NOTA";

// Gives the account code valid in the entry's own year and month, not in the current working
// month. Cont is SQL text such as J.CONTD, and the surrounding query must name the journal table
// J.
String Caract(const String &Cont)
{
    return "(SELECT QUELVAR_RESULT FROM <OWNER>.PKG_PlanConturi_GET_CONT_COD_CARACT_LUNA(NULL, " + Cont +
           ", J.AN, J.LUNA))";
}
} // namespace

TEJurnal::TEJurnal(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EJurnal");
    CreateTitleBar();
    SetCaption("Inregistrari contabile automate");
    SetClientSize(760, 420);

    // The form owns the components created here, so they are freed with it and the destructor does
    // not delete them.
    ViewJurnal = new TMemTable(this);
    ViewJurnal->SetName("ViewJurnal");
    DSJurn = new TDataSource(this);
    DSJurn->SetName("DSJurn");
    DSJurn->SetAutoEdit(false);

    auto *jos = new TPanel(this);
    jos->SetName("PJos");
    jos->SetParent(this);
    jos->SetAlign(alBottom);
    jos->SetHeight(36);
    jos->SetCaption(String());
    PTotal = new TPanel(this);
    PTotal->SetName("PTotal");
    PTotal->SetParent(jos);
    PTotal->SetAlign(alClient);
    PTotal->SetCaption("Total :");
    PTotal->OnClick = [this](TObject *) { GetValoare(); };
    FieldImage = new TEdit(this);
    FieldImage->SetName("FieldImage");
    FieldImage->SetParent(PTotal);
    FieldImage->SetVisible(false);
    auto buton = [&](const char *Nume, const char *Text, int Left)
    {
        auto *b = new TButton(this);
        b->SetName(Nume);
        b->SetParent(jos);
        b->SetCaption(Text);
        b->SetBounds(Left, 6, 80, 24);
        return b;
    };
    BGetText = buton("BGetText", "GetText", 4);
    BGetTotal = buton("BGetTotal", "GetTotal", 88);
    BPrint = buton("BPrint", "&Listare", 500);
    BClose = buton("BClose", "&Exit", 590);
    // A modal result is enough to close the dialog, so this button has no click handler.
    BClose->SetModalResult(mrCancel);
    BGetText->OnClick = [this](TObject *) { BGetTextClick(); };
    BGetTotal->OnClick = [this](TObject *) { GetValoare(); };
    BPrint->OnClick = [this](TObject *) { BPrintClick(); };

    GJurn = new TQlvDBGrid(this);
    GJurn->SetName("GJurn");
    GJurn->SetParent(this);
    GJurn->SetAlign(alClient);
    GJurn->SetReadOnly(true);
    GJurn->ZebraColor = TColor(10464691);
    struct TCol
    {
        const char *Camp, *Titlu;
        int Latime;
        TAlignment Aliniere;
        bool Vizibil;
    };
    // The field names must match the aliases produced by the journal query. Hidden columns are
    // still created, so the grid knows them even though they start out of sight.
    const TCol coloane[] = {{"SIMBCONTDEBIT", "Debit", 94, taCenter, true},
                            {"SIMBCONTCREDIT", "Credit", 95, taCenter, true},
                            {"V", "Valoare", 93, taRightJustify, true},
                            {"VALOARE_IFRS", "Ajustari", 93, taRightJustify, true},
                            {"VALOAREV", "Valuta", 64, taRightJustify, false},
                            {"VALOAREV_IFRS", "AjustariV", 64, taRightJustify, false},
                            {"Obs", "Observatii", 64, taLeftJustify, false},
                            {"Document", "", 64, taLeftJustify, false},
                            {"DEN_CC", "Centru cost", 145, taLeftJustify, true},
                            {"DEN_NOD", "Nod analiza", 113, taLeftJustify, true},
                            {"DEN_GEST", "Gestiune", 102, taLeftJustify, true},
                            {"DEN_SUBUNIT", "Subunitate", 130, taLeftJustify, true},
                            {"SIMBOL_CC", "Simb. centru cost", 145, taLeftJustify, true},
                            {"DENCONTDEBIT", "Den.cont Debit", 94, taLeftJustify, true},
                            {"DENCONTCREDIT", "Den.cont Credit", 95, taLeftJustify, true}};
    for (const TCol &k : coloane)
    {
        TColumn *c = GJurn->Columns()->Add();
        c->SetFieldName(k.Camp);
        c->Title()->SetCaption(k.Titlu);
        c->SetWidth(k.Latime);
        c->SetAlignment(k.Aliniere);
        c->SetVisible(k.Vizibil);
    }
    GJurn->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t Stare, bool &Pictat)
    { GJurnDrawACell(c, Stare, Pictat); };
    // A new filter changes which rows count, so the total is computed again from what the view
    // then holds.
    GJurn->OnCreateFiltered = [this](const String &) { GetValoare(); };
    OnShow = [this](TObject *) { QlvTitleFormShow(); };
    // the free width goes to the columns that may grow
    OnResize = [this](TObject *) { GJurn->ExpandToGridWidth(); };
    // nothing is added or changed from the viewer: the shared lookups get no edit mode
    auto sursa = [this](const char *Nume, std::function<TDataSet *()> Vedere)
    {
        // The dataset is fetched on the first connection, not while the form is being built, and
        // later connections keep the one already set. The handler copies dc and Vedere because it
        // runs long after this lambda has returned.
        auto *dc = new TQlvDBDataConnection(this);
        dc->SetName(Nume);
        dc->AutoConnect = false;
        dc->OnConnect = [dc, Vedere](TObject *)
        {
            if (!dc->DataSet())
                dc->SetDataSet(Vedere());
        };
        return dc;
    };
    auto proiect = [](TQlvDBDataViewInfo *TProiectSecDB::*Info)
    {
        // Info is a pointer to member, not a view, because ProiectSecDB may not exist yet when the
        // form is built. It is resolved after AllocModule, and the edit mode is cleared before the
        // view is requested.
        return [Info]() -> TDataSet *
        {
            TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
            TQlvDBDataViewInfo *v = ProiectSecDB->*Info;
            v->SetEditMode({});
            return v->GetView(0);
        };
    };
    DCNArtObj = sursa("DCNArtObj", proiect(&TProiectSecDB::ViewMicNArtObjINFO));
    DcPart = sursa("DcPart", proiect(&TProiectSecDB::ViewMicPart));
    DcPers = sursa("DcPers", proiect(&TProiectSecDB::ViewMicPers));
    DcContract = sursa("DcContract",
                       [proiect]() -> TDataSet *
                       {
                           // This call must come first: it allocates ProiectSecDB, which the next
                           // two statements use.
                           TDataSet *d = proiect(&TProiectSecDB::ViewMicContractF)();
                           ProiectSecDB->ViewMicContractF->SetCaption(TextModul("Ml3", "mlContracte", "Contracte"));
                           ProiectSecDB->SetTipDoc(18);
                           return d;
                       });
    DCAGENDA = sursa("DCAGENDA", proiect(&TProiectSecDB::ViewMicFacturare));
    DCParcAuto = sursa("DCParcAuto",
                       []() -> TDataSet *
                       {
                           TQlvDBModule::AllocModule(ParcAutoDB, &TParcAutoDB::Make, Qlv32_MainSQLConnection);
                           return ParcAutoDB->ViewMic->GetView(0);
                       });
    DCGest = sursa("DCGest",
                   []() -> TDataSet *
                   {
                       TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, Qlv32_MainSQLConnection);
                       return DBGest->ViewMic->GetView(0);
                   });
    // the create handler
    CheckColExtCC();
}

// Detaches the data source before the owned components go. The global is cleared only if it still
// points to this form, so destroying one instance does not lose track of another.
TEJurnal::~TEJurnal()
{
    DSJurn->SetDataSet(nullptr);
    if (EJurnal == this)
        EJurnal = nullptr;
}

// Lists the extension columns of the cost centres, pairing the table's real fields with their
// configuration rows. Without the CENTREEXT table the list is empty and the callers add nothing. A
// field with no configuration row is returned too, with Configurat unset, which keeps it out of
// the SQL.
std::vector<TColExtCC> TEJurnal::ColoaneExtCC(TQlvSQLConnection *Conn)
{
    std::vector<TColExtCC> r;
    if (!ExistaTabela("CENTREEXT", Conn))
        return r;
    TQlvDBSQLTable t(nullptr);
    t.SetConnection(Conn);
    // The condition is false for every row, so only the field list comes back, which is all that
    // is needed here.
    t.SetSQLText("SELECT * FROM <OWNER>.CENTREEXT WHERE 1 = 0");
    t.Open();
    TQlvDBSQLTable cfg(nullptr);
    cfg.SetConnection(Conn);
    cfg.SetSQLText("SELECT C1.* FROM <OWNER>.CFGTABLES C, <OWNER>.CFGTABLES1 C1 WHERE upper(C.NUMETABELA) = "
                   "'CENTREEXT' AND C1.CODCFGTABLE = C.CODCFGTABLE");
    cfg.Open();
    // the key and the centre's code are not user fields
    for (int i = 2; i < t.FieldCount(); ++i)
    {
        TColExtCC c;
        c.Nume = t.Fields(i)->FieldName();
        // The configuration is scanned again from the start for each field. Names are compared
        // without case or outer spaces, and if a field is configured twice the first row wins.
        for (cfg.First(); !cfg.Eof(); cfg.Next())
            if (SameText(Trim(cfg.FieldByName("NUMECAMP")->AsString()), c.Nume))
            {
                c.Configurat = true;
                c.Caption = cfg.FieldByName("CAPTION")->AsString();
                c.Tip = UpperCase(Trim(cfg.FieldByName("TIP")->AsString()));
                c.NomLink = int32_t(cfg.FieldByName("NOMLINK")->AsInteger());
                c.LookUpDisplay = cfg.FieldByName("LOOKUPDISPLAY")->AsString();
                break;
            }
        r.push_back(c);
    }
    return r;
}

// Adds a grid column for each extension field, skipping those already there, so a second call
// makes no duplicates. It needs the grid and the seven lookup connections, which is why the
// constructor calls it last.
void TEJurnal::CheckColExtCC()
{
    for (const TColExtCC &e : ColoaneExtCC(Qlv32_MainSQLConnection))
    {
        const String nume = "CCEXT_" + e.Nume;
        bool exista = false;
        for (int i = 0; i < GJurn->Columns()->Count(); ++i)
            if (SameText(GJurn->Columns()->Items(i)->FieldName(), nume))
                exista = true;
        if (exista)
            continue;
        TColumn *c = GJurn->Columns()->Add();
        c->SetFieldName(nume);
        if (!e.Configurat)
            continue;
        c->SetVisible(false);
        c->Title()->SetCaption(e.Caption);
        c->Font()->SetStyle({fsBold});
        c->Title()->Font()->SetStyle({fsBold});
        // Columns that are neither of type A nor linked to a lookup are aligned like numbers.
        if (e.Tip != "A" && e.NomLink <= 0)
            c->SetAlignment(taRightJustify);
        // The order is part of the configuration format: NomLink counts from 1 and picks the entry
        // at NomLink - 1, so 3 gives DcPers with CodPers. Moving a pair would link existing
        // settings to another lookup.
        const std::pair<TQlvDBDataConnection *, const char *> legaturi[] = {
            {DCNArtObj, "CodObiect"}, {DcPart, "CodPart"},         {DcPers, "CodPers"}, {DcContract, "CodContract"},
            {DCAGENDA, "CodAgenda"},  {DCParcAuto, "CODNPARCAUT"}, {DCGest, "CodGest"}};
        if (e.NomLink >= 1 && e.NomLink <= 7)
        {
            auto *q = static_cast<TQlvDBColumn *>(c);
            q->SetQlvButtonStyle(cbsLookupOnly);
            q->SetLookupDisplay(e.LookUpDisplay);
            q->SetLookupField(legaturi[e.NomLink - 1].second);
            q->SetLookupSource(legaturi[e.NomLink - 1].first);
        }
    }
}

// Several documents use the MULTI procedure whatever the type. Otherwise the four types listed
// here use the month variant; SqlJurnal repeats the same list for its month filter, so the two
// must change together.
String TEJurnal::ProcJurnal(int32_t aTipDoc, bool Multi)
{
    if (Multi)
        return "PKG_JURNAL.GET_JURNAL_FULL_LUNA_MULTI";
    const bool luna = aTipDoc == 25 || aTipDoc == 36 || aTipDoc == 52 || aTipDoc == 106;
    return luna ? "PKG_JURNAL.GET_JURNAL_FULL_LUNA" : "PKG_JURNAL.GET_JURNAL_FULL";
}

// Builds a union of up to four rows per entry, one for each chart of accounts. The documents come
// from TMP_MANEVRA_LISTE, which must be filled beforehand: with no rows there, the inner join
// returns nothing. LunaLucru is year * 12 + month, so December 2023 is 24288 and January 2024 is
// 24289, and months compare as single numbers across years.
String TEJurnal::SqlJurnal(int32_t aTipDoc, int32_t LunaLucru, const std::vector<TColExtCC> &Ext)
{
    const bool peLuna = aTipDoc == 25 || aTipDoc == 36 || aTipDoc == 52 || aTipDoc == 106;
    const String server = "(SELECT QUELVAR_RESULT FROM <OWNER>.PKG_GLOBALS_AnLunaLucru(NULL))";
    // Empty for types outside the list, so their entries are shown whatever the month.
    auto luna = [&](const String &Alias, const String &Valoare)
    { return peLuna ? " AND " + Alias + ".AN * 12 + " + Alias + ".LUNA = " + Valoare : String(); };
    const String tip = Nr(aTipDoc);
    const String lista = " FROM <OWNER>.JURNAL J INNER JOIN TMP_MANEVRA_LISTE M ON M.VALOARE = CAST(J.CODDOC AS "
                         "VARCHAR(30))";
    // One sum over all the listed documents, not per entry, so each main row carries the same
    // figure. GetJurnal needs a single positive value to warn that the journal is out of date.
    const String dirty = "(SELECT SUM(COALESCE(J1.DIRTY, 0)) FROM <OWNER>.JURNAL1 J1 WHERE J1.TIPDOC = " + tip +
                         " AND CAST(J1.CODDOC AS VARCHAR(30)) IN (SELECT M1.VALOARE FROM TMP_MANEVRA_LISTE M1)" +
                         luna("J1", server) + ")";
    // The aliases of this first branch name the columns of the whole union, so the later branches
    // give only values, in the same order.
    String s = "SELECT 1 AS TIPINREG, J.CODCENTRU, J.CODANALIZANOD AS ANALIZANOD, KD.SIMBOL AS SIMBCONTDEBIT, "
               "KC.SIMBOL AS SIMBCONTCREDIT, KD.DENUMIRE AS DENCONTDEBIT, KC.DENUMIRE AS DENCONTCREDIT, J.VALOARE AS "
               "V, " +
               String(ColoaneJurnal) + ", COALESCE(" + dirty + ", 0) AS DIRTY" + lista +
               " LEFT JOIN <OWNER>.NCONT KD ON KD.CODCONT = COALESCE(J.CONTD, 0) LEFT JOIN <OWNER>.NCONT KC ON "
               "KC.CODCONT = COALESCE(J.CONTC, 0) WHERE J.TIPDOC = " +
               tip + luna("J", server);
    // the secondary and group charts: both sides need the account of that chart in the entry's month
    struct TSec
    {
        int Tip;
        const char *Cont, *Centru;
        bool Schimbat;
    };
    // Schimbat swaps the sides: for type 4 the debit account is taken from the credit account of
    // the entry and the other way round. An entry with debit A and credit B is shown there with
    // B's counterpart on debit and A's on credit.
    const TSec sec[] = {{2, "CONTSECUNDAR", "CODCENTRUS", false},
                        {3, "CONTSECUNDARG", "CODCENTRUSG", false},
                        {4, "CONTSECUNDARGO", "CODCENTRUSGO", true}};
    for (const TSec &k : sec)
    {
        const String d = k.Schimbat ? "NC" : "ND", c = k.Schimbat ? "ND" : "NC";
        // The group charts prefer the group value and fall back to the normal one when it is zero
        // or null. With VALOARE 100 and VALOAREGRUP 80 types 3 and 4 show 80; with VALOAREGRUP 0
        // they show 100.
        const String v = k.Tip == 2 ? String("J.VALOARE")
                                    : String("CASE WHEN COALESCE(J.VALOAREGRUP, 0) <> 0 THEN J.VALOAREGRUP ELSE "
                                             "J.VALOARE END");
        const String lunaSec = k.Tip == 2 ? luna("J", server) : luna("J", Nr(LunaLucru));
        // The inner joins drop the row unless both accounts have a counterpart in the chart, so an
        // entry can have fewer than four rows. The cost centre is the first one found among the
        // debit side, the credit side and the entry itself.
        s += String(CR) + "UNION ALL" + CR + "SELECT " + Nr(k.Tip) + ", COALESCE(" + d + "." + k.Centru + ", " + c +
             "." + k.Centru + ", J.CODCENTRU), 0, SD.SIMBOL, SC.SIMBOL, SD.DEN_CONT, SC.DEN_CONT, " + v + ", " +
             ColoaneJurnal + ", 0" + lista + " INNER JOIN <OWNER>.NCONT1 ND ON ND.CODNCONT1 = " + Caract("J.CONTD") +
             " INNER JOIN <OWNER>.NCONT1 NC ON NC.CODNCONT1 = " + Caract("J.CONTC") +
             " INNER JOIN <OWNER>.NCONTS SD ON SD.CODCONTS = " + d + "." + k.Cont +
             " INNER JOIN <OWNER>.NCONTS SC ON SC.CODCONTS = " + c + "." + k.Cont + " WHERE J.TIPDOC = " + tip +
             lunaSec;
    }
    // TIPINREG comes last in the order, so the restated rows stand directly below their main
    // entry.
    return Exterior(s, Ext, "CODCENTRU", "CODJURNAL, INDEXLOCAL, TIPINREG");
}

// Builds the query for documents of mixed types in one month, each listed in TMP_MANEVRA_LISTE by
// code and type. It reads JURNAL1 and yields main rows only, with TIPINREG 1. DIRTY, which
// GetJurnal reads, arrives through J1.*.
String TEJurnal::SqlJurnalMulti(int32_t aAn, int32_t aLuna, const std::vector<TColExtCC> &Ext)
{
    // S is the side, d or c, and completes the four column names: "d" gives coddescrd, icontd,
    // tipcontd and analiticcontd.
    auto cont = [](const char *S)
    {
        const String s = S;
        return "(SELECT QUELVAR_RESULT FROM <OWNER>.pkg_jurnal_GETCONTFORJURNAL(NULL, J1.coddescr" + s +
               ", J1.icont" + s + ", J1.tipcont" + s + ", J1.analiticcont" + s + ", J1.AN, J1.LUNA))";
    };
    const String cap = "SELECT 1 AS TIPINREG, J1.CODCENTRU AS CENTRUCOST, J1.CODANALIZANOD AS ANALIZANOD, KD.SIMBOL "
                       "AS SIMBCONTDEBIT, KC.SIMBOL AS SIMBCONTCREDIT, KD.DENUMIRE AS DENCONTDEBIT, KC.DENUMIRE AS "
                       "DENCONTCREDIT, J1.VALOARE AS V, J1.*, ' - ' AS JURN, ' - ' AS NOTA FROM <OWNER>.JURNAL1 J1 "
                       "INNER JOIN TMP_MANEVRA_LISTE M ON M.VALOARE = CAST(J1.CODDOC AS VARCHAR(30)) AND M.VALOARE1 = "
                       "CAST(J1.TIPDOC AS VARCHAR(30))";
    const String conturi = " LEFT JOIN <OWNER>.NCONT KD ON KD.CODCONT = " + cont("d") +
                           " LEFT JOIN <OWNER>.NCONT KC ON KC.CODCONT = " + cont("c") +
                           " WHERE J1.AN * 12 + J1.LUNA = " + Nr(int64_t(aAn) * 12 + aLuna);
    // FILTRU narrows the choice within a document. It selects one INDEXLOCAL when filled, the
    // whole document when empty, and one CODJURNAL1 for type 36. The conditions exclude each
    // other, so UNION ALL repeats no entry. The extra tests follow cap directly because they
    // extend the ON clause of its join; after conturi they would belong to WHERE.
    const String s = cap + " AND M.FILTRU = CAST(J1.INDEXLOCAL AS VARCHAR(30))" + conturi +
                     " AND J1.TIPDOC <> 36 AND COALESCE(M.FILTRU, '') <> ''" + CR + "UNION ALL" + CR + cap + conturi +
                     " AND J1.TIPDOC <> 36 AND COALESCE(M.FILTRU, '') = ''" + CR + "UNION ALL" + CR + cap +
                     " AND M.FILTRU = CAST(J1.CODJURNAL1 AS VARCHAR(30))" + conturi + " AND J1.TIPDOC = 36";
    return Exterior(s, Ext, "CENTRUCOST", "CODJURNAL1, INDEXLOCAL, TIPINREG");
}

// Loads the journal for a document type and can be called again on the same form. The old data is
// closed and detached first, so the grid never shows rows from the earlier load while the new ones
// arrive.
void TEJurnal::GetJurnal(int32_t aTipDoc)
{
    TipDoc = aTipDoc;
    ViewJurnal->Close();
    DSJurn->SetDataSet(nullptr);
    if (!Quelvar_POSTGRES)
    {
        TQlvDBStoredProc p(nullptr);
        p.SetSqlConnection(Qlv32_MainSQLConnection);
        p.SetProcName(ProcJurnal(TipDoc, MultipleRecords));
        // parameter 0 is the result set
        if (MultipleRecords && p.Params().Count() > 2)
        {
            p.Params()[1].SetAsInteger(An);
            p.Params()[2].SetAsInteger(Luna);
        }
        else if (!MultipleRecords && p.Params().Count() > 1)
            p.Params()[1].SetAsInteger(TipDoc);
        p.Open();
        // The procedure object is local and ends with this block, so the rows are copied into the
        // form's own table.
        ViewJurnal->CopyDataSet(p);
    }
    else
    {
        const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
        const std::vector<TColExtCC> ext = ColoaneExtCC(Qlv32_MainSQLConnection);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText(MultipleRecords ? SqlJurnalMulti(An, Luna, ext)
                                     : SqlJurnal(TipDoc, int32_t(l.An) * 12 + int32_t(l.Luna), ext));
        q.Open();
        ViewJurnal->CopyDataSet(q);
    }
    if (!ViewJurnal->Active())
        ViewJurnal->Open();
    // Fields are looked up softly because not every result has these columns. V has an optional
    // third decimal: 1234.5 shows as 1,234.50 and 1234.567 as 1,234.567.
    for (const char *c : {"Valoare_IFRS", "ValoareV", "ValoareV_IFRS"})
        if (TField *f = ViewJurnal->FindField(c))
            f->SetDisplayFormat("#,##0.00");
    if (TField *f = ViewJurnal->FindField("V"))
        f->SetDisplayFormat("#,##0.00#");
    DSJurn->SetDataSet(ViewJurnal);
    GJurn->SetDataSource(DSJurn);

    bool vechi = false;
    Total = 0;
    // Rows of type 2 to 4 repeat the same entry, so adding them would count it several times: 100
    // present in all four charts must give 100, not 400. Going from Last back to Bof also handles
    // an empty table, where the loop body does not run.
    for (ViewJurnal->Last(); !ViewJurnal->Bof(); ViewJurnal->Prior())
    {
        if (ViewJurnal->FieldByName("TIPINREG")->AsInteger() == 1)
            Total += ViewJurnal->FieldByName("V")->AsFloat();
        if (ViewJurnal->FieldByName("DIRTY")->AsFloat() > 0)
            vechi = true;
    }
    ViewJurnal->First();
    ArataTotal();
    if (vechi)
        MultiLangMsgDlg(
            TextModul("Ml", "mlJurnalEsteVechiPentruActualizareVaRogExecutatiOperatiunileModificSalvezPeAceastaInregistrarq",
                      "Jurnal este vechi! Pentru actualizare va rog executati ## operatiunile \"Modific\" + \"Salvez\" "
                      "pe aceasta inregistrare. ## In caz contrar jurnalul se va corecta de la sine ## la prima lista "
                      "contabila sau la inchiderea lunii."),
            Caption(), mtWarning, taCenter, {mbOK}, mbOK, 0);
}

// Computes the total again from the rows now visible in the view, for the total panel, its button
// and the grid's filter. It shows 0 when nothing is loaded.
void TEJurnal::GetValoare()
{
    Total = 0;
    if (ViewJurnal->Active())
    {
        // Keeps the grid from following the cursor through the whole table; it must be paired with
        // EnableControls. The bookmark returns the user to the same row and is skipped for an
        // empty table, which has no row to mark.
        ViewJurnal->DisableControls();
        const TBookmark b = ViewJurnal->IsEmpty() ? TBookmark() : ViewJurnal->GetBookmark();
        for (ViewJurnal->Last(); !ViewJurnal->Bof(); ViewJurnal->Prior())
            if (ViewJurnal->FieldByName("TIPINREG")->AsInteger() == 1)
                Total += ViewJurnal->FieldByName("V")->AsFloat();
        if (!ViewJurnal->IsEmpty())
            ViewJurnal->GotoBookmark(b);
        ViewJurnal->EnableControls();
    }
    ArataTotal();
}

// In test mode the panel shows the bare number, without the translated "Total" text around it.
void TEJurnal::ArataTotal()
{
    const String n = FormatFloat("#,##0.00", Total);
    PTotal->SetCaption(Qlv_Testare ? n
                                   : MlFormat(TextModul("Ml1", "mlTotalS", "Total: %s"), std::vector<String>{n}));
}

// Colours the row by chart, using the type of the view's current record, which the grid sets to
// the row being painted. Selected and focused cells are left alone so that their highlight stays
// visible. Only the canvas colours change here; the flag parameter is not touched.
void TEJurnal::GJurnDrawACell(TCanvas *Canvas, uint32_t State, bool &)
{
    if ((State & (1u << gdSelected)) || (State & (1u << gdFocused)) || !ViewJurnal->Active() || ViewJurnal->IsEmpty())
        return;
    const int64_t tip = ViewJurnal->FieldByName("TIPINREG")->AsInteger();
    // -1 stands for "no colour of its own", so main entries keep the grid's normal look.
    const TColor culoare = tip == 2 ? TColor(14087678) : tip == 3 ? TColor(9955837) : tip == 4 ? TColor(7316733)
                                                                                              : TColor(-1);
    if (culoare == TColor(-1))
        return;
    Canvas->Font()->SetColor(clBlack);
    Canvas->Brush()->SetColor(culoare);
}

// Runs at each showing, so the two test buttons follow the current value of Qlv_Testare.
void TEJurnal::QlvTitleFormShow()
{
    GJurn->InitConfig(Name(), "?", "1");
    HideWizButtons();
    FieldImage->SetVisible(false);
    BGetText->SetVisible(Qlv_Testare);
    BGetTotal->SetVisible(Qlv_Testare);
    PTotal->SetAlignment(Qlv_Testare ? taCenter : taLeftJustify);
}

void TEJurnal::BGetTextClick()
{
    if (!ViewJurnal->Active() || !GJurn->SelectedField())
        return;
    // The cell's text goes through the hidden edit and replaces the total on the panel. GetValoare
    // brings the total back.
    FieldImage->SetText(GJurn->SelectedField()->AsString());
    PTotal->SetCaption(FieldImage->Text());
}

void TEJurnal::BPrintClick()
{
    if (!CereVerLista(78, this, false, "Versiuni posibile", false))
        return;
    // The type is taken from the current row, because with several documents it can differ from
    // the TipDoc given to GetJurnal. That value serves only when there is no row, and the document
    // text is then empty.
    const int32_t tip = ViewJurnal->Active() && !ViewJurnal->IsEmpty()
                            ? int32_t(ViewJurnal->FieldByName("TIPDOC")->AsInteger())
                            : TipDoc;
    std::unique_ptr<TListNCDoc> l(new TListNCDoc(tip, BPrint, false));
    l->DoListare(ViewJurnal->Active() && !ViewJurnal->IsEmpty() ? ViewJurnal->FieldByName("DOCUMENT")->AsString()
                                                                : String());
}
