// The month's journal rebuild object.
#include "documents/posting/JurnRefac.h"

#include "accounting/closing/Inchideri.h"
#include "accounting/notes/JurnErr.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/MlText.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProcTime.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "tools/QlvTools.h"

#include <functional>

// Both globals outlive the rebuild object. A packet size taken from the constants stays in force
// until another positive value replaces it, and LastOperation still names the step that was under
// way after an exception has left the rebuild.
int32_t PacketCount = 100;
String LastOperation;

namespace
{
const QChar CR(13);

void Executa(const String &sql)
{
    Qlv32_MainSQLConnection->ExecuteDirect(sql);
}

// Opens the query with cached updates, so the rows the engines post stay on the client until
// SaveAndClearManevraJurnale applies them. The caller owns the returned table and must reach that
// apply step, or the cached rows are lost when the table is closed.
std::unique_ptr<TQlvDBSQLTable> Pachet(const String &sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(sql);
    q->SetCachedUpdates(true);
    q->Open();
    return q;
}
} // namespace

// The steps depend on their order. The server learns the kind of rebuild first, then prepares the
// dirty documents unless everything is rebuilt, and the packet tables are opened only after they
// have been emptied, so the three datasets start without rows.
TRefacereJurnal::TRefacereJurnal(TTipRefacJurn aTipRefacere)
{
    SetTipRefacere(aTipRefacere);
    if (aTipRefacere != trjAll)
    {
        SetProgressMsg("Pregatire lista documente...", 0, 2, " ");
        RunProgress(" ");
        MakeManevraDirtyDocs();
    }
    SetProgressMsg("Curatare temporare...", 0, 2, " ");
    RunProgress(" ");
    // One block empties the accumulating tables and the packet tables together. Rows left by an
    // earlier run would otherwise be handed over with this month's journal, since packets are only
    // ever added to TMP_JURNAL, TMP_JURNAL1 and TMP_RULAJ.
    Executa(String("BEGIN ") + CR + "DELETE FROM TMP_JURNAL;" + CR + "DELETE FROM TMP_JURNAL1;" + CR +
            "DELETE FROM TMP_RULAJ;" + CR + "DELETE FROM TMP_JURNAL_MAN;" + CR + "DELETE FROM TMP_JURNAL1_MAN;" + CR +
            "DELETE FROM TMP_RULAJ_MAN;" + CR + "END;");
    SetProgressMsg("Deschidere temporare...", 0, 4, " ");
    TmpJurnalDoc = Pachet("SELECT * FROM TMP_JURNAL_MAN");
    RunProgress(" ");
    TmpJurnal1Doc = Pachet("SELECT * FROM <OWNER>.TMP_JURNAL1_MAN");
    RunProgress(" ");
    TmpRulajDoc = Pachet("SELECT * FROM <OWNER>.TMP_RULAJ_MAN");
    RunProgress(" ");
}

TRefacereJurnal::~TRefacereJurnal()
{
    for (auto *q : {TmpJurnalDoc.get(), TmpJurnal1Doc.get(), TmpRulajDoc.get()})
        if (q)
            q->Close();
}

// The server is told only whether the rebuild is complete: trjAll sends 0, while trjDirty and
// trjDirtyNoInk both send 1. What separates those two stays in FTipRefacere on the client.
void TRefacereJurnal::SetTipRefacere(TTipRefacJurn Value)
{
    FTipRefacere = Value;
    qlvtools::CallProc("PKG_SERVICE.SET_TIP_REFACERE_JURNAL", {int64_t(Value == trjAll ? 0 : 1)});
}

// Fields are matched by position, not by name, so both datasets need the same column order. The
// copy stops at the shorter row: with 7 source fields and 5 destination fields the last 2 are
// ignored, and in the opposite case the extra destination fields are not assigned.
void TRefacereJurnal::CopyOneRecord(TDataSet *Sursa, TDataSet *Dest)
{
    Dest->Append();
    for (int i = 0; i < Sursa->FieldCount() && i < Dest->FieldCount(); ++i)
    {
        TField *f = Dest->Fields(i);
        // A read-only field would refuse the assignment. The flag is not put back, so the field
        // stays writable in Dest after the copy.
        if (f->ReadOnly())
            f->SetReadOnly(false);
        f->SetValue(Sursa->Fields(i)->AsVariant());
    }
    Dest->Post();
}

// Walks the source from its first row and leaves its cursor at the end. Rows hidden by an active
// filter are not copied, and the two arguments must be different datasets because Dest is appended
// to during the walk.
void TRefacereJurnal::CopyAllRecords(TDataSet *Sursa, TDataSet *Dest)
{
    for (Sursa->First(); !Sursa->Eof(); Sursa->Next())
        CopyOneRecord(Sursa, Dest);
}

// Without the constants or without their cache the answer is true as well, so a missing cache
// excludes no object.
bool TRefacereJurnal::CheckConditieNartObj(int64_t Cod)
{
    TMemTable *t = KConst ? KConst->GetNArtObj() : nullptr;
    return !t || !t->FindKey({Variant(static_cast<long long>(Cod))});
}

// The columns bear the same names as those of the document queries in the monthly checks, because
// both kinds of list are shown by ShowContaErrs. The table is built in a local and handed to
// JurnErr last, so an exception on the way leaves the previous table in place.
void TRefacereJurnal::InitErrJurn()
{
    auto t = std::make_unique<TMemTable>(nullptr);
    t->FieldDefs().Add("CodDoc", ftInteger);
    t->FieldDefs().Add("TipDoc", ftInteger);
    t->FieldDefs().Add("DataDoc", ftDateTime);
    t->FieldDefs().Add("Document", ftString, 30);
    t->FieldDefs().Add("Obs", ftString, 200);
    t->FieldDefs().Add("CodSubunit", ftInteger);
    t->FieldDefs().Add("NumeDoc", ftString, 50);
    t->CreateDataSet();
    // Rows are read by document date and then by type, whatever the order in which the posting
    // steps reported them.
    t->IndexDefs().Add("DataTip", "DataDoc;TipDoc");
    t->SetIndexName("DataTip");
    JurnErr = std::move(t);
}

// Must run after the last packet has been moved, since the server procedure gets no arguments and
// finds its input in the working tables. The result is true whenever the call returns; a failure
// has to arrive as an exception.
bool TRefacereJurnal::SalvareJurnalePeServer()
{
    LastOperation = "Definitivare refacere jurnale";
    SetProgressMsg(LastOperation, 0, 2, " ");
    RunProgress(" ");
    qlvtools::CallProc("PKG_JURNAL.UPDATE_JURN_FROM_TMP", {});
    RunProgress(" ");
    return true;
}

void TRefacereJurnal::MakeManevraDirtyDocs()
{
    qlvtools::CallProc("PKG_SERVICE.MAKE_MANEVRA_DIRTY_DOCS", {});
}

void TRefacereJurnal::ClearRulajeForJurnal()
{
    qlvtools::CallProc("PKG_SERVICE.CLEAR_RULAJE_FOR_JURNAL", {});
}

void TRefacereJurnal::GetDocsFromServer()
{
    qlvtools::CallProc("PKG_SERVICE.GET_DOCUMENTE_FOR_JURNAL", {});
}

// Closing and reopening drops the previous packet's rows from the client. The _MAN tables were
// emptied when that packet was saved, so the engines begin the next one with empty datasets; call
// this before each packet.
void TRefacereJurnal::ConnectToManevraJurnale()
{
    for (auto *q : {TmpJurnalDoc.get(), TmpJurnal1Doc.get(), TmpRulajDoc.get()})
    {
        q->Close();
        q->Open();
    }
}

// Ends a packet in two stages: the cached rows go to the _MAN tables, then the server moves them
// on. It pairs with ConnectToManevraJurnale, which must reopen the datasets before they are used
// for another packet.
void TRefacereJurnal::SaveAndClearManevraJurnale()
{
    // A kind may leave the datasets narrowed to its last document, as compensations do. Lifting
    // the filters makes the whole packet visible again before it is applied.
    for (auto *q : {TmpJurnalDoc.get(), TmpJurnal1Doc.get(), TmpRulajDoc.get()})
        q->SetFiltered(false);
    const std::pair<TQlvDBSQLTable *, const char *> pachete[] = {
        {TmpJurnalDoc.get(), "TMP_JURNAL_MAN"}, {TmpJurnal1Doc.get(), "TMP_JURNAL1_MAN"},
        {TmpRulajDoc.get(), "TMP_Rulaj_MAN"}};
    // The first table that fails to apply raises an exception before anything is moved, so a
    // partly written packet does not reach the accumulating tables.
    for (const auto &[q, tabela] : pachete)
        if (!_ApplyUpdates(q, tabela, dynamic_cast<TQlvSQLConnection *>(q->Connection()), false))
            throw Exception(String("Eroare la salvare ") + tabela);
    // Insertion and deletion belong in the same block: without the deletion, the next packet would
    // carry these rows along and add them a second time. SELECT * without a column list requires
    // each _MAN table to have the column order of its target.
    Executa(String("BEGIN ") + CR + "INSERT INTO TMP_JURNAL  SELECT * FROM TMP_JURNAL_MAN;" + CR +
            "INSERT INTO TMP_JURNAL1 SELECT * FROM TMP_JURNAL1_MAN;" + CR +
            "INSERT INTO TMP_RULAJ   SELECT * FROM TMP_RULAJ_MAN;" + CR + "DELETE FROM TMP_JURNAL_MAN;" + CR +
            "DELETE FROM TMP_JURNAL1_MAN;" + CR + "DELETE FROM TMP_RULAJ_MAN;" + CR + "END;");
}

// The counter grows before the test, so the break follows the tenth symbol, not the eleventh. With
// 12 symbols the last two stand after the break; with exactly 10 the text ends in the two carriage
// returns, and an empty list gives just the prefix.
String TextConturiVechi(const std::vector<String> &Simboluri)
{
    String s = "@20 ";
    int n = 0;
    for (const String &x : Simboluri)
    {
        s += x + "; ";
        if (++n % 10 == 0)
            s += String(CR) + CR;
    }
    return s;
}

// An account counts as used whether it stands on the debit or the credit side of an entry, and
// DISTINCT names it once however many entries refer to it. The method only warns: it changes
// nothing and gives the caller no result.
void TRefacereJurnal::CheckContVechiInJurnal()
{
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(String("SELECT DISTINCT ") + CR + "  E.CONTVECHI," + CR + "  C.SIMBOL " + CR + "FROM " + CR +
                 "  <OWNER>.JURNAL J," + CR + "  <OWNER>.NCONTECHIV E, " + CR + "  <OWNER>.NCONT C " + CR + "WHERE " +
                 CR + "  J.AN = " + IntToStr(l.An) + "  AND J.LUNA  = " + IntToStr(l.Luna) + "  AND E.AN = J.AN " + CR +
                 "  AND (E.CONTVECHI = J.CONTD OR E.CONTVECHI = J.CONTC) " + CR + "  AND C.CODCONT = E.CONTVECHI");
    q.Open();
    if (q.Eof())
        return;
    std::vector<String> simboluri;
    for (; !q.Eof(); q.Next())
        simboluri.push_back(q.FieldByName("Simbol")->AsString());
    MultiLangMsgDlg(MlFormat("Atentie, jurnalul contine referinte la conturi care nu mai sunt valabile ##%s.",
                             std::vector<String>{TextConturiVechi(simboluri)}), String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// Stand-in: TToolsMifix: the fixed-asset engine, its count and packet routines (GET_MIFIX_*) and TMP_MIFIX are missing; fixed assets post nothing
void TRefacereJurnal::RefacereMifix() {}
// Stand-in: TToolsPostCalc: the post-calculation engine, GET_POSTCALCUL_* and TMP_PCALCUL, TMP_PCGEST ... TMP_PCSECTII5 are missing; post-calculations post nothing
void TRefacereJurnal::RefacerePostCalcul() {}

namespace
{
void Start(TDateTime t, const String &Eticheta)
{
    MsgHolderTraceForced(FormatDateTime("hh nn:ss:zzz", t) + " Start ", Eticheta);
}

// A TDateTime is a number of days, so the difference of two of them is a fraction of a day that
// can be formatted like a time. The caller must pass the same start moment it gave to Start.
void Sfarsit(TDateTime t, const String &Eticheta)
{
    MsgHolderTraceForced("crono=" + FormatDateTime("nn:ss:zzz", TDateTime(double(Now()) - double(t))) + " End ",
                         Eticheta);
}
} // namespace

// Posts every kind into the working tables, hands them to the server and derives the later results
// inside one transaction, then closes the accounts after the commit. The constructor must have
// opened the packet datasets, because the posting steps write through them.
bool TRefacereJurnal::DoRefacereJurnal(TWinControl *aCtrl1, TWinControl *aCtrl2, TWinControl *aCtrl3, bool)
{
    if (KConst)
    {
        const int64_t p = KConst->GetConstObj("PacketCount", true)->AsInteger();
        // A constant of zero or less is ignored, so the size already in force stays.
        if (p > 0)
            PacketCount = int32_t(p);
    }
    bool Result = false;
    JurnErr.reset();
    // "JurnSpeed.dat" times the whole rebuild, unless a counter runs already
    bool contorPropriu = false;
    if (GetFlagOk("JurnSpeed.dat", false) && !Glb_ProcTimeContor)
    {
        Glb_ProcTimeContor = new TProcTimeContor;
        Glb_ProcTimeContor->Version =
            MlFormat("Versiunea %s %s", std::vector<String>{VersiuneProgram('.'), QlvRelease});
        Glb_ProcTimeContor->SetProcStartTime("RefacereJurnal");
        contorPropriu = true;
    }
    // This cleanup runs on a normal return and when a step throws. It deletes the timing counter
    // only if this call created it, so a counter started elsewhere keeps running, and it shows any
    // collected errors before the table that holds them is released.
    struct Final
    {
        TRefacereJurnal *r;
        bool *Result;
        bool contor;
        ~Final()
        {
            if (contor)
            {
                Glb_ProcTimeContor->SetProcEndTime("RefacereJurnal");
                delete Glb_ProcTimeContor;
                Glb_ProcTimeContor = nullptr;
            }
            if (r->JurnErr && r->JurnErr->RecordCount() > 0)
                *Result = ShowContaErrs(r->JurnErr.get(), true, true, "?", "?");
            r->JurnErr.reset();
        }
    } final{this, &Result, contorPropriu};
    Executa("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    SetInclusivAvize(KConst && KConst->AsInteger("CRegAvize") == 1 ? 1 : 0);
    LastOperation.clear();
    const TDateTime inceput = Now();
    // The error table has to exist before the first posting step, because the engines receive its
    // raw pointer and add their rows to it.
    InitErrJurn();
    Start(inceput, "REFACERE COMPLETA JURNAL");
    struct Pas
    {
        String Eticheta;
        bool Progres;
        std::function<void()> Actiune;
    };
    // The array order is the execution order. Posting steps stand before "Salvare jurnale pe
    // server", which hands over what they gathered, and the server procedures that continue from
    // the result stand after it. The flag says whether the loop announces the step on the progress
    // bar; it is false for the posting steps.
    const Pas pasi[] = {
        {"Intrari", false, [this] { RefacereIntrari(); }},
        {"IESIRI", false, [this] { RefacereIesiri(); }},
        {"Miscari interne", false, [this] { RefacereMiscariInterne(); }},
        {"Imobilizari", false, [this] { RefacereMifix(); }},
        {"Cheltuieli in avans", false, [this] { RefacereCheltAvans(0); }},
        {"``Venituri in avans", false, [this] { RefacereCheltAvans(1); }},
        {"Trezorerie", false, [this] { RefacereTrezor(); }},
        {"Compensari", false, [this] { RefacereCompens(); }},
        {"Note contabile", false, [this] { RefacereNC(); }},
        {"Regularizari", false, [this] { RefacereReg(); }},
        {"Regularizari CASA/BANCA", false, [this] { RefacereRegTrezor(); }},
        {"Regularizari personal", false, [this] { RefacereRegPers(); }},
        {"Regularizari OSS", false, [this] { RefacereRegOSS(); }},
        {"Note credit", false, [this] { RefacereNoteCredit(); }},
        {"Contracte leasing achizitie", false, [this] { RefacereContract(); }},
        {"Prod.neterm.", false, [this] { RefacereProdNet(); }},
        {"Diferente pret productie", false, [this] { RefacereDifPretProd(); }},
        {"Distribuire cheltuieli", false, [this] { RefacereDistribChelt(); }},
        {"PostCalcul", false, [this] { RefacerePostCalcul(); }},
        {"Salvare jurnale pe server", true, [this] { SalvareJurnalePeServer(); }},
        {"Inchidere automata TVA", true, [] { ExecStoredProc("PKG_INCHIDERI.MAKE_JurnalStingereTVA"); }},
        {"OPEN Prod.neterm.", true,
         [] { Executa("BEGIN <PERFORM> PKG_JURNAL.PREIAPRODNETERMLUNAPREC(); END;"); }},
        {"Refacere rulaje luna", true,
         [] { qlvtools::CallProc("PKG_INCHIDERI.REMAKE_RULAJE_LUNA_FROMJURNAL", {int64_t(0)}); }},
    };
    try
    {
        // everything the rebuild writes is kept or undone together
        TTransactionGuard tranzactie(*Qlv32_MainSQLConnection);
        for (const Pas &p : pasi)
        {
            // The label is set before the action runs, so a failure leaves the name of the step
            // that caused it.
            LastOperation = p.Eticheta;
            const TDateTime t = Now();
            Start(t, p.Eticheta);
            if (p.Progres)
            {
                SetProgressMsg(p.Eticheta, 0, 2, " ");
                RunProgress(" ");
            }
            p.Actiune();
            Sfarsit(t, p.Eticheta);
        }
        LastOperation = "Inchidere tranzactie jurnal";
        SetProgressMsg(LastOperation, 0, 2, " ");
        RunProgress(" ");
        // Until this call any exception undoes the steps above as a whole. Account closing starts
        // later and is not covered by this transaction.
        tranzactie.Commit();
        LastOperation = "OK";
        RunProgress(" ");
        CheckContVechiInJurnal();
    }
    catch (...)
    {
        // The guard was destroyed while the exception left the try block, so the transaction is
        // already over when this message waits for the user. The exception is then passed on, and
        // account closing is skipped.
        MultiLangMsgDlg("Eroare la salvare jurnale pe server !!", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        throw;
    }
    LastOperation = "Inchidere conturi";
    const TDateTime t = Now();
    Start(t, LastOperation);
    SetProgressMsg(LastOperation, 0, 2, " ");
    RunProgress(" ");
    {
        // Closing the accounts receives the same error table as the posting steps, so whatever it
        // reports joins their list. The inner block ends the object's life before the errors are
        // checked.
        TInchideri inchideri;
        inchideri.Make_Inchidere_Conturi(JurnErr.get(), aCtrl1, aCtrl2, aCtrl3);
    }
    SetProgressMsg("Verificare erori...", 0, 2, " ");
    RunProgress(" ");
    Sfarsit(t, LastOperation);
    Sfarsit(inceput, "REFACERE COMPLETA JURNAL");
    Result = true;
    return Result;
}
