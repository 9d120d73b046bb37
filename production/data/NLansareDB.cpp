// The production launch data module: its tables and views, new rows, the numbering, the checks of a save, the
// generated internal orders of an abandoned launch and the checks of a deletion.
#include "production/data/NLansareDB.h"
#include "production/data/RetetaCampuri.h"

#include "documents/CarneteDoc.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "sales/orders/NComandDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Controls.h"

#include <vector>

// The module sets up a launch as a master table with detail tables hung from it, then hooks their
// events so that new rows, saving, cancelling and deleting all run through methods here. Opening
// the master creates the numbering booklets and the order buffer, and closing it destroys them, so
// code using them checks for null. Abandoning is done in two stages that share the buffer: order
// codes are collected before the cancel and the orders deleted after it. Deleting a launch works
// from database queries instead. Messages, order checks, order deletion and the subunit go through
// replaceable function members filled with defaults by the constructor.
TLansareDB *LansareDB = nullptr;

namespace lansare_modul
{
using reteta::Cod;

// The values are the Tip argument of Mesaj, whose contract in the header fixes 0, 1 and 2, so they
// can't be renumbered on their own.
enum : int32_t
{
    Eroare = 0,
    Avertizare = 1,
    Intrebare = 2
};

const char *const Atentie = "Atentie!";

// Position of a column in the open dataset, or -1 when it has none. The booklets take these
// positions, and -1 is also what is passed to them directly for a column that isn't used.
int32_t Pozitie(TDataSet *d, const char *c)
{
    TField *f = d->FindField(c);
    return f ? f->Index() : -1;
}

// A column missing from the dataset is passed over silently, so the same setup can run on tables
// with different columns.
void Masca(TDataSet *d, const char *c, const char *m)
{
    if (TField *f = d->FindField(c))
        f->SetEditMask(m);
}

void Format(TDataSet *d, const char *c, const char *m)
{
    if (TField *f = d->FindField(c))
        f->SetDisplayFormat(m);
}

// The definition is added only when the name isn't there yet, because this runs again after each
// open; the index is then made current either way.
void Index(TDataSet *d, const String &Nume, const String &Campuri, bool Descendent = false)
{
    if (d->IndexDefs().IndexOf(Nume) < 0)
        d->IndexDefs().Add(Nume, Campuri, Descendent ? TIndexOptions{ixDescending} : TIndexOptions{});
    d->SetIndexName(Nume);
}

// Rows of a query's first column.
std::vector<int64_t> Coduri(TQlvSQLConnection *c, const String &Sql)
{
    // The whole column is read into memory, so the query is closed by the time the caller acts on
    // the codes. An empty vector means no rows.
    std::vector<int64_t> r;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText(Sql);
    q.Open();
    // Cod wants a column name, so it is taken from the first field. The temporary UTF-8 buffer
    // lives until the end of the whole expression, which keeps the pointer valid during the call.
    for (q.First(); !q.Eof(); q.Next())
        r.push_back(Cod(&q, q.Fields(0)->FieldName().toUtf8().constData()));
    return r;
}
} // namespace lansare_modul
using namespace lansare_modul;

TQlvDBModule *TLansareDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TLansareDB(AOwner, UseSQLConnection);
}

TLansareDB::TLansareDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("LansareDB");
    SetTag(TipDoc);
    // The master has to exist before the details are made, as each one is linked to it on
    // creation.
    Lansare = new TQlvDBMasterTable(this);
    Lansare->SetName("Lansare");
    Lansare->SetTableName("TMP_LANSARE");
    Lansare->SetPackageName("PKG_LANSARE");
    Lansare->UpdateOptions().KeyFields = "CodLansare";
    Lansare->SetCachedUpdates(true);
    Lansare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // The document number is given by CarnetLansari when a row is added, not by the table.
    Lansare->SetAutoNumbering(false);
    // Builds one detail table owned by the module and linked to Lansare, with cached updates and
    // all four edit modes. A table that needs fewer rights is narrowed after the call.
    const auto detaliu = [this](const char *nume, const char *tabela, const char *cheie)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(nume);
        t->SetTableName(tabela);
        t->UpdateOptions().KeyFields = cheie;
        t->SetCachedUpdates(true);
        t->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        t->SetMasterTable(Lansare);
        return t;
    };
    Lansare0 = detaliu("Lansare0", "TMP_LANSARE0", "CodLansare0");
    Lansare1 = detaliu("Lansare1", "TMP_LANSARE1", "CodLansare1");
    Lansare2 = detaliu("Lansare2", "TMP_LANSARE2", "CodLansare2");
    Lansare3 = detaliu("Lansare3", "TMP_LANSARE3", "CodLansare3");
    Lansare4 = detaliu("Lansare4", "TMP_LANSARE4", "CodLansare4");
    LansareNec = detaliu("LansareNec", "TMP_LANSARENEC", "CodLansareNec");
    NodEchiv = detaliu("NodEchiv", "TMP_NODECHIV", "CodNodEchiv");
    NodEchiv1 = detaliu("NodEchiv1", "TMP_NODECHIV1", "CodNodEchiv1");
    ProiectNod = detaliu("ProiectNod", "TMP_PROIECTNOD_LANS", "CodNodLans");
    ProiectMan = detaliu("ProiectMan", "MANEVRA_PROIECTMAN", "CodProiectMan");
    Comand1 = detaliu("Comand1", "TMP_COMANDA1_MAN", "CodComanda1");
    // Replaces the modes set by the helper: these lines can be added, viewed and deleted, but not
    // edited.
    Comand1->SetEditMode({eoAdd, eoView, eoDelete});

    Lansare->AfterOpen = [this](TDataSet *d)
    {
        // Run at each open of the master, before the booklets are made, and skipped when there is
        // neither an own nor a main connection.
        if (TQlvSQLConnection *c = Conexiune())
            c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
        Masca(d, "DataDoc", "99.99.9999");
        Format(d, "CantLansata", "#,##0.00#");
        Format(d, "Cant", "#,##0.00#");
        // The booklets hold the dataset and column positions of one particular open, so those left
        // from an earlier open are dropped and rebuilt. Deleting a null pointer does nothing,
        // which covers the first open.
        delete CarnetLansari;
        delete CarnetComInt;
        delete CarnetComFurn;
        CarnetLansari = new TCarnetDoc(TipDoc, d, Pozitie(d, "CarnetDoc"), Pozitie(d, "NrDoc"), -1, -1, false, false,
                                       false);
        CarnetComInt = new TCarnetDoc(53, d, Pozitie(d, "CarnetDocComInt"), Pozitie(d, "NrDocComInt"),
                                      Pozitie(d, "SeriaDocComInt"), -1, true, false, false);
        CarnetComFurn = new TCarnetDoc(8, d, Pozitie(d, "CarnetDocComFurn"), Pozitie(d, "NrDocComFurn"),
                                       Pozitie(d, "SeriaDocComFurn"), -1, true, false, false);
        // Kept when it already exists, so codes remembered in it survive a repeated AfterOpen. It
        // has a single column, the order's code.
        if (!CmdBuffer)
        {
            CmdBuffer = new TMemTable(nullptr);
            CmdBuffer->FieldDefs().Add("CodCmd", ftLargeint, 0);
            CmdBuffer->CreateDataSet();
        }
    };
    Lansare->AfterClose = [this](TDataSet *)
    {
        delete CarnetLansari;
        delete CarnetComInt;
        delete CarnetComFurn;
        // Nulled as well as deleted, since OnNewRecord, the cancel handler and the destructor all
        // look at these pointers later.
        CarnetLansari = CarnetComInt = CarnetComFurn = nullptr;
        delete CmdBuffer;
        CmdBuffer = nullptr;
        delete ProiectNod1;
        ProiectNod1 = nullptr;
    };
    Lansare->OnNewRecord = [this](TDataSet *d)
    {
        // The subunit comes first: it is written to the row and given to the booklets before any
        // of them chooses a booklet or a number.
        const int64_t sub = SubunitateNoua();
        d->FieldByName("Subunitatea")->SetAsLargeInt(sub);
        for (TCarnetDoc *c : {CarnetLansari, CarnetComInt, CarnetComFurn})
            if (c)
                c->SubunitateDocument = int32_t(sub);
        if (CarnetLansari)
        {
            // The booklet is chosen before the number, which is drawn from it.
            CarnetLansari->SetCarnetDoc();
            CarnetLansari->SetNrDoc();
        }
        if (CarnetComInt)
        {
            // The flag must be set before SetCarnetDoc, which is the call it affects. Only the
            // booklet for internal orders is chosen here; no SetNrDoc follows as it does for the
            // launch itself.
            CarnetComInt->SkipLockNrOnChooseCarnet = true;
            CarnetComInt->SetCarnetDoc();
        }
        // With CodProiect at 0 the launch starts without a project. Otherwise the project's
        // current version is copied to the row, and stays blank if the project isn't found.
        if (CodProiect > 0)
        {
            d->FieldByName("CodProiect")->SetAsLargeInt(CodProiect);
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Conexiune());
            q.SetSQLText("select versiune from <owner>.proiect where codproiect = " + IntToStr(CodProiect));
            q.Open();
            d->FieldByName("Versiune")->SetAsString(q.IsEmpty() ? String() : q.Fields(0)->AsString());
        }
        d->FieldByName("Inchisa")->SetAsInteger(0);
        d->FieldByName("Calculat")->SetAsInteger(0);
        d->FieldByName("CodScenariu")->SetAsInteger(0);
        d->FieldByName("Activ")->SetAsInteger(1);
        d->FieldByName("Den_Scenariu")->SetAsString("...?...");
    };
    // The launched line takes its link from the master's current row, so the master must already
    // have its code when a line is added.
    Lansare0->OnNewRecord = [this](TDataSet *d)
    { d->FieldByName("CodLansare")->SetAsLargeInt(Cod(Lansare, "CodLansare")); };
    Lansare0->AfterOpen = [](TDataSet *d)
    {
        for (const char *c : {"DataDoc", "Termen", "TermenLivrare"})
            Masca(d, c, "99.99.9999");
    };
    // The number becomes the row's Tip: 1, 2 and 3 for the three tables of covering lines, 0 for
    // both Lansare4 and LansareNec.
    Lansare1->OnNewRecord = [this](TDataSet *d) { NewNodeRecord(1, d); };
    Lansare2->OnNewRecord = [this](TDataSet *d) { NewNodeRecord(2, d); };
    Lansare3->OnNewRecord = [this](TDataSet *d) { NewNodeRecord(3, d); };
    Lansare4->OnNewRecord = [this](TDataSet *d) { NewNodeRecord(0, d); };
    LansareNec->OnNewRecord = [this](TDataSet *d) { NewNodeRecord(0, d); };
    // The index name is reset before opening and set again in AfterOpen, once the index definition
    // is sure to exist on the opened table.
    ProiectNod->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    ProiectNod->AfterOpen = [this](TDataSet *d)
    {
        Index(d, "IndexParinte", "IndexParinte");
        // The clone has its own index setting, so it is given the same order as the table
        // separately.
        Index(ProiectNod->Clone(), "IndexParinte", "IndexParinte");
    };
    Lansare4->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    // Same column as for ProiectNod, but in descending order.
    Lansare4->AfterOpen = [](TDataSet *d) { Index(d, "IndexParinte", "IndexParinte", true); };

    // From here the master's save, cancel and delete are routed to the methods below. Those tied
    // to a Before event can stop the operation by calling Abort.
    Lansare->OnValidatePost = [this](TObject *s, bool &ok) { LansareValidatePost(s, ok); };
    Lansare->BeforeNetPost = [this](TObject *) { LansareBeforeNetPost(); };
    Lansare->BeforeNetCancel = [this](TObject *) { LansareBeforeNetCancel(); };
    Lansare->AfterNetCancel = [this](TObject *) { LansareAfterNetCancel(); };
    Lansare->BeforeNetDelete = [this](TObject *) { LansareBeforeNetDelete(); };

    // Default message box. Error and question have their own kinds; whatever else is passed as Tip
    // is shown as a warning.
    Mesaj = [](const String &m, int32_t tip, const String &titlu) -> int32_t
    {
        using qlvdata::TMsgDlgKind;
        const TMsgDlgKind k = tip == Eroare      ? TMsgDlgKind::Error
                              : tip == Intrebare ? TMsgDlgKind::Confirmation
                                                 : TMsgDlgKind::Warning;
        return qlvdata::ShowMessage(m, titlu, k);
    };
    // These defaults can be replaced after construction, so the methods below call the members and
    // not the underlying functions.
    ComandaLibera = [](int64_t c) { return CmdIntLibera(c); };
    StergeCmd = [](int64_t c) { return StergeComanda(c); };
    SubunitateNoua = [] { return GetSubunitateDoc(-1, false); };

    // ---- views
    ViewMare = new TQlvDBDataViewInfo(this);
    ViewMare->SetName("ViewMare");
    ViewMare->SetCaption("Lansari");
    ViewMare->Package = "PKG_LANSARE";
    ViewMare->PermissionName = "LANSPROD";
    ViewMare->ViewMode = vmQuery;
    ViewMare->Detailed = true;
    ViewMare->SQLFiltered = true;
    ViewMare->SetTable(Lansare);
    ViewMare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewMare->Columns = {{"DENUMIRE", "Proiect"},      {"DATADOC", "Data"},          {"NRDOC", "Nr doc"},
                         {"CANT", "Cant"},             {"NRCOM", "Nr. comanda"},     {"DATACOM", "Data comanda"},
                         {"DEN_PART", "Client"},       {"DEN_SCENARIU", "Scenariu"}, {"OBS", "Observatii"}};
    // The text is rebuilt on each customization because it depends on the working month and
    // subunit, which may change while the module lives.
    ViewMare->OnCustomizeSqlText = [this](TObject *) { Make_Sql_Views(ViewMare); };

    v_lansari = new TQlvDBDataViewInfo(this);
    v_lansari->SetName("v_lansari");
    v_lansari->SetCaption("Lansari");
    v_lansari->Package = "PKG_LANSARE";
    v_lansari->PermissionName = "LANSPROD";
    // the document layer opens and deletes launches through this view
    v_lansari->SetTable(Lansare);
    v_lansari->SetEditMode({eoView, eoEdit, eoDelete});
    v_lansari->GetViewClosed = true;
    v_lansari->DecodeFromServerObj = true;
    v_lansari->InfoDecodeTable = "LANSARE";
    v_lansari->Columns = {{"CodLansare", "CodLansare"}};
    v_lansari->SQL()->SetText("select * from <owner>.v_lista_lansari");
}

TLansareDB::~TLansareDB()
{
    delete CarnetLansari;
    delete CarnetComInt;
    delete CarnetComFurn;
    delete CmdBuffer;
    delete ProiectNod1;
    // Cleared only if the global points to this instance, so destroying a second module leaves the
    // global of the first in place.
    if (LansareDB == this)
        LansareDB = nullptr;
}

TQlvSQLConnection *TLansareDB::Conexiune() const
{
    // Falls back to the main connection when the module's own is missing or of another class, so
    // the result can still be null if there is no main one.
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    return c ? c : Qlv32_MainSQLConnection;
}

// ---- the browse

String TLansareDB::SqlViewMare() const
{
    // The year and month are computed in the inner query because a WHERE can't use aliases of its
    // own SELECT; the outer one filters on them. The client is the partner of the launch's own
    // order line, or else the joined list of distinct partners of its launched lines.
    const TAnLuna l = fg_AnLuna_Lucru(Conexiune());
    String s = "SELECT * FROM (SELECT l.codlansare, l.NRDOC, l.datadoc, obj.denumire, l.cant, c.nrdoc nrcom, "
               "c.datadoc datacom, EXTRACT(YEAR FROM L.DATADOC) An, EXTRACT(MONTH FROM L.DATADOC) Luna, COALESCE(p.den_part,grup1.den_part) den_part, sc.den_scenariu, L.Subunitatea, L.Obs "
               "FROM <owner>.lansare l "
               "LEFT JOIN (SELECT codlansare, " +
               SQL_STRAGG3200("den_part") +
               " den_part FROM (SELECT DISTINCT l0.codlansare, p.den_part FROM <owner>.lansare0 l0 "
               "JOIN <owner>.comanda1 c1 ON c1.codcomanda1 = l0.codcmd1 JOIN <owner>.comanda c ON c.codcomanda = "
               "c1.codcomanda JOIN <owner>.npart p ON p.codpart = c.partener) a1_PG GROUP BY codlansare) grup1 ON "
               "grup1.codlansare = l.codlansare "
               "LEFT JOIN <owner>.proiect pc ON pc.codproiect = l.codproiect "
               "LEFT JOIN <owner>.comanda1 c1 ON c1.codcomanda1 = l.codcmd1 "
               "LEFT JOIN <owner>.comanda c ON c.codcomanda = c1.codcomanda "
               "LEFT JOIN <owner>.npart p ON p.codpart = c.partener "
               "LEFT JOIN <owner>.nartobj obj ON obj.codobiect = pc.codobiectprod "
               "LEFT JOIN (SELECT codscenariu, denumire den_scenariu FROM <owner>.scenariilivr) sc ON "
               "sc.codscenariu = l.codscenariu) a_PG WHERE An = " +
               IntToStr(l.An) + " AND Luna = " + IntToStr(l.Luna);
    // A subunit of 2 or more filters on itself, so 3 gives "SUBUNITATEA = 3". Below 2 the rows are
    // limited to the subunits listed in the temporary table. Either way the text ends inside the
    // WHERE, so callers can append " AND ...".
    const int64_t sub = g_Subunitate(Conexiune());
    if (sub < 2)
        s += " AND SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)";
    else
        s += " AND SUBUNITATEA = " + IntToStr(sub);
    return s;
}

void TLansareDB::Make_Sql_Views(TQlvDBDataViewInfo *V)
{
    // Only ViewMare's text is generated; other views keep the one they have.
    if (V != ViewMare)
        return;
    const String s = SqlViewMare();
    V->SQL()->SetText(s + " <and_filter>");
    // The key condition is added to the month and subunit conditions, not put in their place.
    V->SQLFilteredByPK()->SetText(s + " AND Codlansare = <pk_code>");
}

// ---- new rows

void TLansareDB::NewNodeRecord(int32_t Tip, TDataSet *DataSet)
{
    // Fills a new row from the current rows of Lansare, Lansare0 and ProiectNod. Those cursors
    // must therefore stand on the right line and node before a row is appended; a closed or empty
    // table leaves its columns unfilled.
    if (!reteta::InEditare(DataSet))
        DataSet->Edit();
    DataSet->FieldByName("Tip")->SetAsInteger(Tip);
    DataSet->FieldByName("CodLansare")->SetAsLargeInt(Cod(Lansare, "CodLansare"));
    if (Lansare0->Active() && !Lansare0->IsEmpty())
        DataSet->FieldByName("CodLansare0")->SetAsLargeInt(Cod(Lansare0, "CodLansare0"));
    if (ProiectNod->Active() && !ProiectNod->IsEmpty())
    {
        DataSet->FieldByName("CodProiectNod")->SetAsLargeInt(Cod(ProiectNod, "CodProiectNod"));
        DataSet->FieldByName("DenUM")->SetAsString(ProiectNod->FieldByName("DenUM")->AsString());
        DataSet->FieldByName("Denumire")->SetAsString(ProiectNod->FieldByName("Denumire")->AsString());
        DataSet->FieldByName("CodReteta")->SetAsLargeInt(Cod(ProiectNod, "CodReteta"));
    }
}

// ---- save

double TLansareDB::GetRezolvat(int64_t CodComanda1, int64_t aCodObiect)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conexiune());
    q.SetSQLText(SqlRezolvat(CodComanda1, aCodObiect, Quelvar_POSTGRES));
    q.Open();
    // No row and a null sum both count as nothing resolved.
    return q.IsEmpty() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsFloat();
}

String TLansareDB::SqlRezolvat(int64_t CodComanda1, int64_t aCodObiect, bool Postgres)
{
    const String linie = IntToStr(CodComanda1);
    const String legate =
        Postgres ? "(SELECT codcomanda1 FROM cRec)"
                 : "(SELECT l.CODCOMANDA1 FROM <OWNER>.CMDLINK l START WITH l.codliniecomanda = " + linie +
                       " CONNECT BY PRIOR l.CODCOMANDA1 = l.CODLINIECOMANDA)";
    // The recursive part must open the statement, hence the prefix. UNION without ALL drops lines
    // already found, so links that loop back don't recurse forever.
    String s = Postgres ? "WITH RECURSIVE cRec (codcomanda1) AS (SELECT l.codcomanda1 FROM <OWNER>.cmdlink l WHERE "
                          "l.codliniecomanda = " +
                              linie +
                              " UNION SELECT l.codcomanda1 FROM <OWNER>.cmdlink l JOIN cRec r ON l.codliniecomanda = "
                              "r.codcomanda1) "
                        : String();
    // Membership is tested with IN, so a line reached by several paths has its quantity summed
    // once.
    s += "SELECT COALESCE(SUM(c1.cantacceptat), 0) FROM <OWNER>.comanda1 c1 JOIN <OWNER>.comanda c ON c.codcomanda = "
         "c1.codcomanda WHERE c.tipdoc = 53 AND c.OPERAT = 1 AND c.ANULAT = 0 AND c1.codobiect = " +
         IntToStr(aCodObiect) + " AND c1.codcomanda1 IN " + legate;
    return s;
}

void TLansareDB::LansareValidatePost(TObject *, bool &CanPost)
{
    // Filters set while browsing nodes are lifted first, so the save isn't left looking at the
    // rows of a single node.
    for (TDataSet *t : {static_cast<TDataSet *>(Lansare1), static_cast<TDataSet *>(Lansare2),
                        static_cast<TDataSet *>(Lansare3)})
        if (t->Active())
            t->SetFiltered(false);
    // Shows the message and clears CanPost. Each use returns at once, so the user sees one reason
    // at a time; CanPost is never set to true here.
    const auto refuza = [&](const String &m, int32_t tip, const String &titlu)
    {
        Mesaj(m, tip, titlu);
        CanPost = false;
    };
    if (Lansare->FieldByName("DataDoc")->IsNull())
        return refuza("Introdu data !", Avertizare, String());
    // A number made only of spaces is refused like a missing one.
    if (Lansare->FieldByName("NrDoc")->IsNull() || Lansare->FieldByName("NrDoc")->AsString().trimmed().isEmpty())
        return refuza("Introdu numarul documentului !", Avertizare, String());
    if (!Lansare0->Active())
        return;
    // The pending edit is dealt with before the clone is taken, so that the checks read the line
    // as the user left it. Walking a clone leaves Lansare0 on its current row.
    reteta::PosteazaDacaEditeaza(Lansare0);
    TMemTable c(nullptr);
    c.CloneCursor(*Lansare0, true);
    for (c.First(); !c.Eof(); c.Next())
    {
        // Negative quantities are refused along with zero.
        if (reteta::Real(&c, "Cant") <= 0)
            return refuza("Cantitate lansata 0 !", Eroare, Atentie);
        if (reteta::Real(&c, "CantComanda") - GetRezolvat(Cod(&c, "CodCmd1"), Cod(&c, "CodObiect")) < 0)
            return refuza("Cantitatea lansata depaseste restul de lansat", Eroare, Atentie);
    }
    // A second pass, so quantity problems on any line are reported before date problems. The terms
    // are compared only when both are filled, and equal dates pass.
    for (c.First(); !c.Eof(); c.Next())
    {
        TField *t = c.FieldByName("Termen"), *l = c.FieldByName("TermenLivrare");
        if (!t->IsNull() && !l->IsNull() && t->AsDateTime() > l->AsDateTime())
            return refuza("Termenul de executie mai mare decat termenul de livrare !", Eroare, Atentie);
    }
}

void TLansareDB::LansareBeforeNetPost()
{
    for (TDataSet *t : {static_cast<TDataSet *>(Lansare1), static_cast<TDataSet *>(Lansare2)})
    {
        if (!t->Active())
            continue;
        reteta::PosteazaDacaEditeaza(t);
        // Without this only the rows of the filtered node would be examined, and empty lines of
        // other nodes would be saved.
        t->SetFiltered(false);
        // Delete moves the cursor to the following row, and a Next after it would skip one, so the
        // scan restarts after each deletion. For codes 0, 0, 5 the first two passes delete one row
        // each and the third finds none and ends the loop.
        for (bool gasit = true; gasit;)
        {
            gasit = false;
            for (t->First(); !t->Eof(); t->Next())
                if (Cod(t, "CodCmd1") == 0)
                {
                    t->Delete();
                    gasit = true;
                    break;
                }
        }
    }
}

// ---- the generated-orders buffer

void TLansareDB::ClearCmdBuffer()
{
    if (!CmdBuffer)
        return;
    CmdBuffer->EmptyDataSet();
}

void TLansareDB::MemoComenzi(bool &CanDeleteCmd)
{
    // True unless an order is found that isn't free, so a missing buffer or an empty Lansare1
    // doesn't hold up the cancel.
    CanDeleteCmd = true;
    if (!CmdBuffer || !Lansare1->Active() || Lansare1->IsEmpty())
        return;
    TMemTable c(nullptr);
    c.CloneCursor(*Lansare1, true);
    for (c.First(); !c.Eof(); c.Next())
    {
        // Rows with a code of 1 or more are left out, so their orders are never put up for
        // deletion by a cancel.
        if (Cod(&c, "CodLansare1") >= 1)
            continue;
        const int64_t cmd = Cod(&c, "CodCmd");
        if (cmd <= 0)
            continue;
        if (!ComandaLibera(cmd))
        {
            CanDeleteCmd = false;
            break;
        }
        // Several lines can belong to one order: three lines of order 7 leave a single entry, and
        // the order is deleted once.
        if (!CmdBuffer->Locate("CodCmd", Variant(static_cast<long long>(cmd))))
        {
            CmdBuffer->Append();
            CmdBuffer->FieldByName("CodCmd")->SetAsLargeInt(cmd);
            CmdBuffer->Post();
        }
    }
    // All or nothing: a single order that isn't free empties the buffer, including the codes
    // gathered before it was met.
    if (!CanDeleteCmd)
        ClearCmdBuffer();
}

void TLansareDB::CurataComenzi()
{
    if (!CmdBuffer)
        return;
    // The codes are copied out first, so the walk over the buffer is finished before any order is
    // deleted. The buffer itself is left full; the caller empties it.
    std::vector<int64_t> cmd;
    for (CmdBuffer->First(); !CmdBuffer->Eof(); CmdBuffer->Next())
        cmd.push_back(Cod(CmdBuffer, "CodCmd"));
    for (const int64_t c : cmd)
        StergeCmd(c);
}

// ---- abandonment and deletion

void TLansareDB::LansareBeforeNetCancel()
{
    // Emptied first so that codes from an earlier attempt aren't deleted along with this one's.
    ClearCmdBuffer();
    bool poate = true;
    MemoComenzi(poate);
    if (!poate)
    {
        Mesaj("Exista comenzi cu BC/NP/RP generate !##Stergere imposibila !#Renuntare imposibila !", Eroare, Atentie);
        // Raises the silent exception that stops the cancel, so nothing below runs and the launch
        // stays in edit.
        Abort();
    }
    // the number goes back only with a launch really abandoned: a refused one stays in edit and keeps it
    if (CarnetLansari && Lansare->NetState() == dsNetInsert)
        CarnetLansari->OnCancelDocument();
}

void TLansareDB::LansareAfterNetCancel()
{
    // The orders are deleted only now, once the cancel has gone through, from the codes collected
    // before it. The buffer must be cleared after this call, not before.
    CurataComenzi();
    ClearCmdBuffer();
}

void TLansareDB::LansareBeforeNetDelete()
{
    const String cod = IntToStr(Cod(Lansare, "CodLansare"));
    TQlvSQLConnection *c = Conexiune();
    // Read before the launch is deleted, as the join needs its lansare1 rows. DISTINCT gives each
    // order once however many of its lines were generated.
    const std::vector<int64_t> comenzi =
        Coduri(c, "select distinct c1.codcomanda from <owner>.lansare1 L1 JOIN <owner>.comanda1 c1 ON L1.CodCmd1 = "
                  "c1.CodComanda1 WHERE L1.CodLansare = " +
                      cod);
    if (comenzi.empty())
        return;
    // Answering No keeps the orders but lets the deletion of the launch go on.
    if (Mesaj("Sterg si comenzile generate ?", Intrebare, Atentie) != mrYes)
        return;
    const String verificari[] = {
        "select i1.codies1 from <owner>.lansare1 L1 JOIN <owner>.iesiri1 i1 ON L1.CodCmd1 = i1.CodCmdInt1 WHERE "
        "L1.CodLansare = " +
            cod,
        "select i1.codintr1 from <owner>.lansare1 L1 JOIN <owner>.intrari1 i1 ON L1.CodCmd1 = i1.CodCmdInt1 WHERE "
        "L1.CodLansare = " +
            cod,
        "select i1.codintr1 from <owner>.lansare1 L1 JOIN <owner>.intrari1 i1 ON L1.CodCmd1 = i1.CodCmdInt1 JOIN "
        "<owner>.cmdprodman man ON L1.CodCmd1 = man.CodComanda1 WHERE L1.CodLansare = " +
            cod};
    for (const String &v : verificari)
    {
        if (Coduri(c, v).empty())
            continue;
        // Here No aborts the deletion of the launch as a whole, unlike the first question.
        if (Mesaj("Exista documente generate din comenzile interne ## Stergerea comenzilor este imposibila !## "
                  "Continui ?",
                  Intrebare, Atentie) != mrYes)
            Abort();
        // One match is enough, so the user is asked at most once even if several checks find
        // documents.
        break;
    }
    for (const int64_t cmd : comenzi)
        StergeCmd(cmd);
}

// ---- filters

namespace
{
// Controls are disabled around the change so that bound grids refresh once, not at each step.
// SetFilter replaces the previous text, so filters set by successive calls don't add up.
void Filtreaza(TDataSet *t, const String &Filtru)
{
    if (!t->Active())
        return;
    t->DisableControls();
    t->SetFilter(Filtru);
    t->SetFiltered(true);
    t->EnableControls();
}
} // namespace

void TLansareDB::FiltreazaCursoare()
{
    // Takes the current launched line as the key, so it has to be called again when Lansare0
    // moves. Lansare1 isn't among the tables filtered here.
    const String f = "CodLansare0 = " + IntToStr(Cod(Lansare0, "CodLansare0"));
    for (TDataSet *t : {static_cast<TDataSet *>(ProiectNod), static_cast<TDataSet *>(Lansare2),
                        static_cast<TDataSet *>(Lansare3), static_cast<TDataSet *>(Lansare4),
                        static_cast<TDataSet *>(LansareNec)})
        Filtreaza(t, f);
}

void TLansareDB::DoFiltrarePeProiectNod(TDataSet *aTbl)
{
    // Depends on the current row of ProiectNod, so it must follow any move in that table.
    Filtreaza(aTbl, "CodProiectNod = " + IntToStr(Cod(ProiectNod, "CodProiectNod")));
}

void TLansareDB::FiltreazaNodEchiv()
{
    DoFiltrarePeProiectNod(NodEchiv);
}

void TLansareDB::FiltreazaLansare1()
{
    // For Lansare2 and Lansare3 the node condition takes the place of the line condition set by
    // FiltreazaCursoare.
    DoFiltrarePeProiectNod(Lansare1);
    DoFiltrarePeProiectNod(Lansare2);
    DoFiltrarePeProiectNod(Lansare3);
}
