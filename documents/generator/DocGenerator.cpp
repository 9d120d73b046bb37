// The generator frame and the order generator.
#include "documents/generator/DocGenerator.h"
#include "agent/Sincronizari.h"
#include "documents/GenMiscariInterne.h"
#include "documents/obligations/Scadente.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>

// Writes documents through server working tables: a generator clears its TMP_ tables, opens them
// with cached updates, lets its caller fill them, applies them in a fixed order and has the
// document's package post them, which answers with the key. The order generator follows this path,
// and the docgen helpers supply its steps along with partner data, due dates and journal dates. A
// generator keeps one connection for all these steps, so the rows it fills and the procedure that
// posts them meet in the same session. RefaJurnalPeDoc loads a stored document into its generator
// and posts it again.
int32_t TipOp_Import() { return -1; }

// Looks for detail tables among the components the module itself owns and empties the server
// tables they name, on the main connection. Rows already fetched into the client datasets are not
// refreshed here.
void Clear_Detalii(TQlvDBModule *aDataModule, bool DoCommit)
{
    if (!aDataModule)
        return;
    for (int i = 0; i < aDataModule->ComponentCount(); ++i)
    {
        auto *t = dynamic_cast<TQlvDBDetailTable *>(aDataModule->Components(i));
        // A detail without a table name has no server table to clear.
        if (!t || t->TableName().isEmpty())
            continue;
        try
        {
            if (DoCommit)
                Clear_Table_And_Commit(t->TableName(), Qlv32_MainSQLConnection);
            else
                Clear_Table_And_NoCommit(t->TableName(), Qlv32_MainSQLConnection);
        }
        catch (const Exception &)
        {
            // a table the session lacks has nothing to clear; the others still are
            qlvdata::TraceIgnoredError("Clear_Detalii " + t->TableName());
        }
    }
}

namespace docgen
{
TTabeleLucru::~TTabeleLucru() = default;

// The list owns the table and the caller gets a plain pointer; it stays valid when more tables are
// opened, because moving the owning pointer does not move the table.
TQlvDBSQLTable *TTabeleLucru::Deschide(const String &Tabela, bool Goleste)
{
    if (Goleste)
        Clear_Table_And_Commit(Tabela, FConexiune);
    auto t = std::make_unique<TQlvDBSQLTable>(nullptr);
    t->SetConnection(FConexiune);
    t->SetSQLText("SELECT * FROM " + Tabela);
    t->UpdateOptions().UpdateTableName = Tabela;
    t->SetCachedUpdates(true);
    t->Open();
    // The change writer finds rows by the first column, so a working table must have its
    // identifying column first. The name is known only once the query is open.
    t->UpdateOptions().KeyFields = t->Fields(0)->FieldName();
    FTabele.push_back(std::move(t));
    return FTabele.back().get();
}

// Discards what was filled but not yet applied. The tables in Pastrate are passed over whole, with
// their pending changes and their current row.
void TTabeleLucru::GolesteLocal(const std::vector<TQlvDBSQLTable *> &Pastrate)
{
    for (auto &t : FTabele)
    {
        if (std::find(Pastrate.begin(), Pastrate.end(), t.get()) != Pastrate.end())
            continue;
        if (t->State() == dsEdit || t->State() == dsInsert)
            t->Cancel();
        // the rows go from the cache only: nothing of them may reach the server
        t->CancelUpdates();
        // Reopening runs the query again, so the table then shows what the server's working table
        // holds, which is not necessarily nothing.
        t->Close();
        t->Open();
    }
}

// Writes the tables in the order given. A refusal throws at once, so the later tables are not
// written, and nothing here undoes the earlier ones: that is left to the caller's transaction.
void TTabeleLucru::Aplica(const std::vector<TQlvDBSQLTable *> &Ordine)
{
    for (TQlvDBSQLTable *t : Ordine)
    {
        // A null entry stands for an optional table that was not opened, so a caller may list it
        // unconditionally.
        if (!t)
            continue;
        // The row still being edited is posted first, so that the change count below includes it.
        if (t->State() == dsEdit || t->State() == dsInsert)
            t->Post();
        if (t->ChangeCount() == 0)
            continue;
        // one refusal undoes the table's whole write: a document without one of its rows is not posted
        if (t->ApplyUpdates(0) > 0)
            throw Exception(t->UpdateOptions().UpdateTableName + ": " + t->RowError());
        // Clears the change log, so a second call does not send the same rows again.
        t->CommitUpdates();
    }
}

// The second parameter works both ways: it carries Id in and is read back after the call as the
// document's key. Parameters are set by position, so they must follow the procedure's own order.
int64_t PostRecords(TQlvSQLConnection *Conexiune, const String &Pachet, int64_t Operatie, int64_t Id)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conexiune);
    sp.SetProcName(Pachet + ".SP_POSTRECORDS");
    sp.Params()[0].SetDataType(ftFMTBcd);
    sp.Params()[0].SetAsLargeInt(Operatie);
    sp.Params()[1].SetDataType(ftFMTBcd);
    sp.Params()[1].SetAsLargeInt(Id);
    sp.ExecProc();
    return sp.Params()[1].AsLargeInt();
}

void DeleteRecords(TQlvSQLConnection *Conexiune, const String &Pachet, int64_t Id)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conexiune);
    sp.SetProcName(Pachet + ".SP_DELETERECORD");
    sp.Params()[0].SetDataType(ftFMTBcd);
    sp.Params()[0].SetAsLargeInt(Id);
    sp.ExecProc();
}

// A failed delete is only traced, so the caller cannot tell from here whether the record is gone.
// Use DeleteRecords where that matters.
void DeleteRecordsTacit(TQlvSQLConnection *Conexiune, const String &Pachet, int64_t Id)
{
    try
    {
        DeleteRecords(Conexiune, Pachet, Id);
    }
    catch (const Exception &)
    {
        qlvdata::TraceIgnoredError(Pachet + ".SP_DELETERECORD");
    }
}

// Adds one row with the partner's data for the working month. The first column takes the partner
// code whatever its name; the others are matched by name, and those the source lacks are left as
// Append made them. Code 0, a failed lookup or an empty answer adds no row.
void ScrieRecordPartener(TQlvDBSQLTable *t, int64_t CodPart, TQlvSQLConnection *c)
{
    if (CodPart == 0)
        return;
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    TMemTable m;
    if (!GetRecordPartCaractLuna(int32_t(CodPart), l.An, l.Luna, m, c) || m.IsEmpty())
        return;
    t->Append();
    t->Fields(0)->SetAsLargeInt(CodPart);
    for (int i = 1; i < t->FieldCount(); ++i)
        if (TField *f = m.FindField(t->Fields(i)->FieldName()))
            t->Fields(i)->SetValue(f->AsVariant());
    t->Post();
}

// Copies the header's year, month and date over those of every journal row, so the header must
// already have its final date when this is called.
void DateJurnal(TDataSet *Antet, std::initializer_list<TDataSet *> Jurnale)
{
    for (TDataSet *j : Jurnale)
    {
        // The pending row is posted before the walk, so that it is visited and dated like the
        // others.
        if (j->State() == dsEdit || j->State() == dsInsert)
            j->Post();
        for (j->First(); !j->Eof(); j->Next())
        {
            j->Edit();
            for (const char *c : {"An", "Luna", "DataDoc"})
                j->FieldByName(c)->SetValue(Antet->FieldByName(c)->AsVariant());
            j->Post();
        }
    }
}

// Both calls travel in one block, so the load is reached only if the lock raised no error.
void BlocheazaSiIncarca(TQlvSQLConnection *Conexiune, const String &Pachet, int64_t Id)
{
    const String id = IntToStr(Id);
    Conexiune->ExecuteDirect("BEGIN  <PERFORM> " + Pachet + ".SP_LOCKRECORD(" + id + "); " + " <PERFORM> " + Pachet +
                             ".SP_GOTORECORD(" + id + "); " + "END;");
}

String TextEroare(const String &Mesaj)
{
    String m = Mesaj;
    // Each line feed becomes two carriage returns, so a two-line message is shown with an empty
    // line between its lines.
    return m.replace("\n", "\r\r");
}

// For regime 2 the obligation is the net value alone; otherwise VAT is added. A total of 119 with
// VAT 19 gives 100 under regime 2 and 119 under the others.
double ValoareObligatie(double Total, double TVA, int32_t RegimTVA)
{
    if (RegimTVA == 2)
        return QlvRound(Total - TVA, 2);
    // Net and VAT are rounded apart, which can differ from rounding the total: 1.008 with VAT
    // 0.504 gives 0.50 + 0.50 = 1.00, not 1.01.
    return QlvRound(Total - TVA, 2) + QlvRound(TVA, 2);
}

// Turns dated amounts into terms relative to the document: a text of days, payment mode and
// centre, and a percentage. An instalment 30 days after the document with mode 2 and centre 5
// becomes "30|2|5|0".
std::vector<TTermenProcent> TermeneDinImport(std::vector<TTermenImport> Termene, TDateTime DataDoc, double TotalDoc)
{
    // The order is date, then payment mode, then centre, the same as the index of the import
    // table, so the result does not depend on the order in which the caller collected the rows.
    std::stable_sort(Termene.begin(), Termene.end(), [](const TTermenImport &a, const TTermenImport &b) {
        if (a.Termen.Value() != b.Termen.Value())
            return a.Termen.Value() < b.Termen.Value();
        if (a.ModPlata != b.ModPlata)
            return a.ModPlata < b.ModPlata;
        return a.CodCentru < b.CodCentru;
    });
    std::vector<TTermenProcent> r;
    for (const TTermenImport &t : Termene)
    {
        // Part days are cut off towards zero: 30.5 days count as 30. A term before the document's
        // date gives a negative number.
        const int zile = int(std::trunc(t.Termen.Value() - DataDoc.Value()));
        // A single instalment is the whole document, whatever its amount. With several, 300 out of
        // 1200 gives 25; a zero total gives 0 for each instead of dividing by it. The percentages
        // are not adjusted to add up to 100.
        double p = 100;
        if (Termene.size() != 1)
            p = TotalDoc != 0 ? t.Valoare * 100 / TotalDoc : 0;
        r.push_back({IntToStr(zile) + "|" + IntToStr(t.ModPlata) + "|" + IntToStr(t.CodCentru) + "|0", p});
    }
    return r;
}
std::unique_ptr<TMemTable> CreeazaScadenteDinImport()
{
    auto t = std::make_unique<TMemTable>();
    t->FieldDefs().Add("Valoare", ftFMTBcd);
    t->FieldDefs().Add("ModPlata", ftInteger);
    t->FieldDefs().Add("CodCentru", ftInteger);
    t->FieldDefs().Add("Termen", ftDateTime);
    // Two instalments with the same date, mode and centre break the unique key, so whoever fills
    // the table must merge them into one row.
    t->IndexDefs().Add("Unic", "Termen;ModPlata;CodCentru", TIndexOptions{ixUnique});
    t->CreateDataSet();
    t->SetIndexName("Unic");
    return t;
}

// Chooses where the due dates come from: imported rows win, otherwise the analysis of the lines
// when Automate is set, otherwise the terms already in Principal stay. In all three cases the
// terms are then loaded and checked.
void ScadenteDocument(TObligPIF *Obiect, TObligPIFElement *Principal, TMemTable *DinImport, bool Automate,
                      TDataSet *Linii, TDateTime DataDoc, double TotalDoc, int32_t TipPlata)
{
    if (!Obiect || !Principal)
        return;
    TListaTermene lista;
    if (DinImport && !DinImport->IsEmpty())
    {
        // Ends a pending edit, so that the last imported row is read with its final values.
        DinImport->CheckBrowseMode();
        std::vector<TTermenImport> termene;
        for (DinImport->First(); !DinImport->Eof(); DinImport->Next())
            termene.push_back({DinImport->FieldByName("Valoare")->AsFloat(),
                               int32_t(DinImport->FieldByName("ModPlata")->AsInteger()),
                               int32_t(DinImport->FieldByName("CodCentru")->AsInteger()),
                               DinImport->FieldByName("Termen")->AsDateTime()});
        for (const TTermenProcent &t : TermeneDinImport(termene, DataDoc, TotalDoc))
            lista.emplace_back(t.Text, t.Procent);
        Principal->SetTermeneFromLista(lista);
    }
    else if (Automate)
    {
        Obiect->MakeAnalizaTermeneDoc(Linii, lista);
        Principal->SetTermeneFromLista(lista);
    }
    // Must follow the choice above, because the rows checked and changed below are those of the
    // loaded terms.
    Principal->LoadTermene(true);
    VerificaScadente(Obiect);
    TMemTable *o = Principal->FObligPIF.get();
    // The payment type replaces the loaded one only when it is above 1 and there is exactly one
    // instalment; with several, each keeps its own.
    if (o && TipPlata > 1)
    {
        o->CheckBrowseMode();
        if (o->RecordCount() == 1)
        {
            o->First();
            o->Edit();
            o->Fields(fOBLIGPIF::TipPlata)->SetAsInteger(TipPlata);
            o->Post();
        }
    }
}

// Gives several obligation objects the same document data from the header's current row. A missing
// column raises an error, and null objects are skipped, so a caller may pass optional ones.
void AtribuieComune(TDataSet *h, const TColoaneOblig &C, std::initializer_list<TObligPIF *> Obiecte)
{
    // the header's working table is shared with its family's other units: its columns are found by name
    auto f = [h](const char *Nume) { return h->FieldByName(Nume); };
    const double valoare = ValoareObligatie(f(C.Total)->AsFloat(), f(C.TVA)->AsFloat(),
                                            int32_t(f(C.RegimTVA)->AsInteger()));
    for (TObligPIF *o : Obiecte)
    {
        if (!o)
            continue;
        o->ValDoc = valoare;
        o->TipDoc = int32_t(f(C.Tip)->AsInteger());
        o->CodDoc = f(C.Cod)->AsLargeInt();
        o->SetDataReferinta(f(C.Data)->AsDateTime());
        o->SetCodPart(int32_t(f(C.Partener)->AsInteger()));
        o->SetMoneda(int32_t(f(C.Moneda)->AsInteger()));
        o->SetCurs(f(C.Curs)->AsFloat());
    }
}

// Turns a posting error into the answer false and a text ready to show. EroareOracle is written
// only on failure, so a text left from an earlier call remains after a success; go by the returned
// value.
bool PostSauEroare(const std::function<void()> &Post, String &EroareOracle)
{
    try
    {
        Post();
        return true;
    }
    catch (const Exception &e)
    {
        EroareOracle = TextEroare(e.Message());
        return false;
    }
}

void VerificaScadente(TObligPIF *Obiect)
{
    if (!Obiect)
        return;
    bool abandon = false;
    Obiect->CheckScadente(true, abandon);
}
} // namespace docgen

// ---- orders ----

TGenerareComenzi::TGenerareComenzi(bool ForceCommit, int64_t aCodDoc, TQlvSQLConnection *aConnection)
    : FConnection(NVLConnection(aConnection)), FTabele(FConnection)
{
    // An extension counts only when both the permanent table and its working table exist. These
    // flags decide what is cleared and opened below.
    AreExtComandaI1 = ExistaTabela("ComandI1", FConnection) && ExistaTabela("TMP_ComandI1", FConnection);
    AreExtComandaL = ExistaTabela("ComandL", FConnection) && ExistaTabela("TMP_ComandL", FConnection);
    AreExtComandaL1 = ExistaTabela("ComandL1", FConnection) && ExistaTabela("TMP_ComandL1", FConnection);
    // Only a loaded order commits its clearing: a new one may be made inside the caller's transaction.
    std::vector<String> golite = {"TMP_STINGERE",     "TMP_STINGERE_INITIAL",  "TMP_STINGERE_ASOCIAT",
                                  "TMP_LIVR1_MAT",    "TMP_LIVR1_INITIAL",     "TMP_LIVR1_MAT_INITIAL",
                                  "TMP_COMANDA",      "TMP_COMANDA1",          "TMP_COMANDA1_INITIAL",
                                  "TMP_LIVR1",        "TMP_CMDPRODMAT",        "TMP_CMDPRODMAN",
                                  "TMP_CMDLINK",      "TMP_PRECMDLINK",        "TMP_CMDLIVRLINK",
                                  "TMP_PLANIFLINK",   "TMP_RAC_REZ",           "TMP_TERMENECMD"};
    if (AreExtComandaI1)
        golite.push_back("TMP_COMANDI1");
    if (AreExtComandaL)
        golite.push_back("TMP_COMANDL");
    if (AreExtComandaL1)
        golite.push_back("TMP_COMANDL1");
    for (const String &t : golite)
    {
        // A commit needs both a loaded order and the main connection; a loaded order on another
        // connection is cleared without one.
        if (aCodDoc > 0 && FConnection == Qlv32_MainSQLConnection)
            Clear_Table_And_Commit(t, FConnection);
        else
            Clear_Table_And_NoCommit(t, FConnection);
    }
    RecID = aCodDoc;
    // The load has to stand between the clearing and the opening: earlier, its rows would be
    // wiped; later, the tables opened below would not contain them.
    if (aCodDoc > 0)
        docgen::BlocheazaSiIncarca(FConnection, "PKG_COMANDA", aCodDoc);
    // Ends the whole open transaction on this connection, including whatever the caller wrote
    // before creating the generator. Pass ForceCommit only when that is acceptable.
    if (ForceCommit)
        FConnection->ExecuteDirect("COMMIT");
    TmpComanda = FTabele.Deschide("TMP_COMANDA");
    TmpComanda1 = FTabele.Deschide("TMP_COMANDA1");
    TmpLivr1 = FTabele.Deschide("TMP_LIVR1");
    TmpCmdProdMat = FTabele.Deschide("TMP_CMDPRODMAT");
    TmpRacREZ = FTabele.Deschide("TMP_RAC_REZ");
    TmpCmdProdMan = FTabele.Deschide("TMP_CMDPRODMAN");
    TmpTermenecmd = FTabele.Deschide("TMP_TERMENECMD");
    TmpCmdLink = FTabele.Deschide("TMP_CMDLINK");
    TmpPlanifLink = FTabele.Deschide("TMP_PLANIFLINK");
    TmpPreCmdLink = FTabele.Deschide("TMP_PRECMDLINK");
    TmpCmdLivrLink = FTabele.Deschide("TMP_CMDLIVRLINK");
    if (AreExtComandaI1)
        TmpComandaI1 = FTabele.Deschide("TMP_COMANDI1");
    if (AreExtComandaL)
        TmpComandaL = FTabele.Deschide("TMP_COMANDL");
    if (AreExtComandaL1)
        TmpComandaL1 = FTabele.Deschide("TMP_COMANDL1");
}

TGenerareComenzi::~TGenerareComenzi() = default;

void TGenerareComenzi::EmptyDataSets() { FTabele.GolesteLocal(); }

// A working table opened in the constructor but left out of this list would be filled and never
// written. The extension tables are listed regardless, since Aplica skips null ones.
std::vector<TQlvDBSQLTable *> TGenerareComenzi::OrdineAplicare() const
{
    return {TmpComanda,    TmpComanda1,    TmpLivr1,      TmpCmdProdMat, TmpRacREZ,    TmpCmdProdMan,
            TmpTermenecmd, TmpCmdLink,     TmpCmdLivrLink, TmpPlanifLink, TmpPreCmdLink, TmpComandaI1,
            TmpComandaL,   TmpComandaL1};
}

// Answers true or throws; it does not return false. RecID becomes the key the package gave, or 0
// after a failure, even if a loaded order's key was there before.
bool TGenerareComenzi::DoPostRecord()
{
    try
    {
        FTabele.Aplica(OrdineAplicare());
        // the order package takes -1 for rewriting a loaded order too
        RecID = docgen::PostRecords(FConnection, "PKG_COMANDA", TipOp_Import(), 0);
        return true;
    }
    catch (...)
    {
        RecID = 0;
        throw;
    }
}

void TGenerareComenzi::DeleteRecord(int64_t CodComanda)
{
    qlvtools::CallProc("PKG_COMANDA.DELETERECORD", {CodComanda}, FConnection);
}

namespace
{
// Runs one procedure of the session identity on the connection; a failure is the answer false.
bool SeteazaPeServer(TQlvSQLConnection *c, const String &Proc, const std::function<void(TQlvDBStoredProc &)> &Param)
{
    try
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(c);
        sp.SetProcName(Proc);
        // Filling the parameters happens inside the try, so an error raised there also becomes the
        // answer false; SetLunaLucru relies on this when no working month is set.
        Param(sp);
        sp.ExecProc();
        return true;
    }
    catch (const Exception &e)
    {
        qlvdata::TraceIgnoredError(Proc + ": " + e.Message());
        return false;
    }
}

// Passes the result through unchanged; Mute only suppresses the message.
bool Raspuns(bool Ok, bool Mute, const String &Mesaj, TMsgDlgType Tip)
{
    if (!Ok && !Mute)
        MultiLangMsgDlg(Mesaj, "", Tip, taCenter, {mbOK}, mbOK, 0);
    return Ok;
}
} // namespace

bool SetFirmaNameOnServer(TQlvSQLConnection *aConnection)
{
    // The name is read from the default connection, not from aConnection, so a new session
    // receives the firm of the session already in use.
    const String firma = NVLConnection(nullptr)->Admin();
    return SeteazaPeServer(aConnection, "PKG_GLOBALS.SETFIRMANAME", [&](TQlvDBStoredProc &sp) {
        sp.Params()[0].SetDataType(ftString);
        sp.Params()[0].SetAsString(firma);
    });
}

bool SetUserID(TQlvSQLConnection *aConnection, bool Mute)
{
    const int64_t user = g_UserID();
    const bool ok = SeteazaPeServer(aConnection, "PKG_GLOBALS.SETUSERID", [&](TQlvDBStoredProc &sp) {
        sp.Params()[0].SetDataType(ftFMTBcd);
        sp.Params()[0].SetAsLargeInt(user);
    });
    return Raspuns(ok, Mute, "Nu pot seta UserID pe noua firma !", mtError);
}

bool SetUserName(TQlvSQLConnection *aConnection, bool Mute)
{
    // Unlike the user code, which is global, the name is read from the target connection itself.
    // Its session variables must therefore be loaded before this call, or the name sent is not yet
    // the user's.
    const String user = aConnection ? aConnection->VS.g_sUser : String();
    const bool ok = SeteazaPeServer(aConnection, "PKG_GLOBALS.SETUSERNAME", [&](TQlvDBStoredProc &sp) {
        sp.Params()[0].SetDataType(ftString);
        sp.Params()[0].SetAsString(user);
    });
    return Raspuns(ok, Mute, "Nu pot seta nume utilizator pe server !", mtError);
}

bool SetLunaLucru(TQlvSQLConnection *aConnection, bool Mute)
{
    // setting the parameters fails too without a month object
    const bool ok = SeteazaPeServer(aConnection, "PKG_GLOBALS.SETLUNALUCRU_SIMPLA", [&](TQlvDBStoredProc &sp) {
        if (!g_AnLuna)
            throw Exception("Luna de lucru nu este stabilita");
        sp.Params()[0].SetDataType(ftFMTBcd);
        sp.Params()[0].SetAsLargeInt(g_AnLuna->Lucru().An);
        sp.Params()[1].SetDataType(ftFMTBcd);
        sp.Params()[1].SetAsLargeInt(g_AnLuna->Lucru().Luna);
    });
    return Raspuns(ok, Mute, "Nu pot seta luna de lucru pentru firma selectata", mtInformation);
}

namespace
{
// Asset lines of the document starting after the working month are carried into later months by the month-end
// closing, not by this rewrite.
void CheckLuniUrm(int64_t CodDoc)
{
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    // Months are compared as one number, year * 12 + month. For March 2024 that is 24291 and for
    // January 2025 it is 24301, so the later year counts as later although its month number is
    // smaller.
    q.SetSQLText("SELECT\r  COUNT(*) AS NR\rFROM\r  <OWNER>.MIFIX1\rWHERE\r  ANSTART * 12 + LUNASTART > " +
                 IntToStr(l.An * 12 + l.Luna) + "\r" + "  AND CODNIRSTOC = " + IntToStr(CodDoc));
    q.Open();
    if (q.Fields(0)->AsInteger() > 0)
        MultiLangMsgDlg("Modificarile asupra acestei pozitii se vor propaga in lunile urmatoare prin procedura de "
                        "\"Inchidere de luna\"",
                        "", mtInformation, taCenter, {mbOK}, mbOK, 0);
}
} // namespace

// Rebuilds a document by loading it through its generator's constructor and posting it with
// nothing changed in between. Types without a case here are passed over without an error, and a
// failed post goes on to the caller.
void RefaJurnalPeDoc(int64_t CodPart, int64_t CodDoc, int32_t TipDoc, int64_t CodVama)
{
    switch (TipDoc)
    {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 9:
    {
        // The customs code is handed on for type 5 only; the other input types get 0 whatever the
        // caller passed.
        TGenerareIntrari g(CodPart, TipDoc, TipDoc == 5 ? CodVama : 0, CodDoc, nullptr, nullptr);
        g.DoPostRecord();
        break;
    }
    case 12: case 13:
    {
        TGenerareMiscariInterne g(TipDoc, CodDoc, nullptr, nullptr);
        g.DoPostRecord();
        break;
    }
    case 19: case 20: case 21: case 22: case 23: case 24: case 26:
    {
        TGenerareIesiri g(CodPart, TipDoc, CodDoc, NVLConnection(nullptr), nullptr);
        g.DoPostRecord();
        break;
    }
    case 36:
    {
        try
        {
            TGenerareMifix g(36, CodDoc);
            g.DoPostRecord();
        }
        catch (...)
        {
            // The notice about later months is given on failure as well, before the error goes on
            // to the caller.
            CheckLuniUrm(CodDoc);
            throw;
        }
        CheckLuniUrm(CodDoc);
        break;
    }
    default:
        break;
    }
}

namespace docgen
{
// Makes a separate connection with the default one's settings but the application's account, then
// gives it the same firm, user and working month. Null means that one of these steps failed and
// the new connection was freed, so test the result before use.
std::unique_ptr<TQlvSQLConnection> SesiuneAplicatie(bool Mute)
{
    auto c = std::make_unique<TQlvSQLConnection>(nullptr);
    c->CloneProperties(NVLConnection(nullptr));
    const TAppAccount cont = AppAccount();
    // Set after the cloning, so that the application's account replaces whatever login the copied
    // properties carry.
    c->Params().SetValues("User_Name", cont.User);
    c->Params().SetValues("Password", cont.Password);
    // the user name the setter sends is this session's own: loaded before the identity is set
    c->InitVariabileSesiune();
    // The first failure ends the chain and the remaining steps are not tried. Setting the firm has
    // no Mute choice: its failure is traced and shows no message even when Mute is false.
    if (!SetFirmaNameOnServer(c.get()) || !SetUserID(c.get(), Mute) || !SetUserName(c.get(), Mute) ||
        !SetLunaLucru(c.get(), Mute))
        return nullptr;
    return c;
}
} // namespace docgen
