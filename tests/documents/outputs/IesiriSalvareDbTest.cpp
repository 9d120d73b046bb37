// The output documents' edit cycle over the sandbox: the steps after the save by kind and firm constants (the
// server's steps recorded by replaced routines), the invoicing day at append, the remarks block at edit, the
// weighings released on cancel, the refusals of a document's delete and the releases of its detail rows, the
// receipts taken over and their pending workstation links, the client orders closed or reduced, the barcode
// terminals' file, the lookup views, and the reversal quantities window.
#include "documents/outputs/NIesiriDB.h"

#include "tests/documents/outputs/IesiriFixture.h"

#include "agent/Sincronizari.h"
#include "documents/DeschideDoc.h"
#include "documents/outputs/StornoCantIntr.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvDataPanel.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "tests/support/Sandbox.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

// Exercises the handlers that run around saving, editing, cancelling and deleting an output
// document, mostly by calling them directly instead of through the framework's save. A test stores
// rows with plain SQL, opens a module whose header carries the stored document's code, runs one
// handler and then compares tables, shown messages and trace with what is expected. Server
// routines are replaced by ones that log their call, so the order of server steps can be read back
// as one string. Constants, queued answers and captured messages are shared state, so they are set
// or cleared before the handler runs, and the module is released before another one is opened.
FORMS_TEST_ENVIRONMENT;

namespace
{
using iesiritests::IesiriDb;

// The helpers are meant to be used in a fixed order: Doc and Linie1 store the rows, DupaSalvare or
// PoateSterge opens the module over them, and Inchide releases it. Opening a second module without
// Inchide would leave the first one's header pending in IesiriDB.
class IesiriSalvare : public IesiriDb
{
protected:
    // The log table is made before the routines because PostgreSQL checks the body of an
    // SQL-language function when it is created, and the bodies insert into that table. The
    // constants come last and start at 0, so a test switches on just the step it is about.
    void SetUp() override
    {
        IesiriDb::SetUp();
        // the server's after-save steps write what they were asked into a log
        Superuser("CREATE TABLE demo.pasi_test (n serial, pas text); GRANT ALL ON demo.pasi_test TO qlv_users; "
                  "GRANT ALL ON SEQUENCE demo.pasi_test_n_seq TO qlv_users");
        // These routines run with the rights of the session that calls them, which is why the log
        // table and its sequence are granted to the application's role. Two of them do more than
        // log: the attachments routine raises an error for kind 20, giving one test a failing
        // step, and the unlock routine really deletes the lock row, so a second session can see it
        // disappear.
        for (const char *f :
             {"CREATE OR REPLACE FUNCTION demo.notifymodif(ptip numeric, pcod numeric, ptabela varchar) RETURNS void "
              "LANGUAGE sql AS $$ INSERT INTO demo.pasi_test (pas) VALUES ('NOTIFY ' || ptip || ' ' || ptabela) $$",
              "CREATE OR REPLACE FUNCTION demo.pkg_iesiri_preia_atasamente_comenzi(pcodies numeric, ptipdoc numeric) "
              "RETURNS void LANGUAGE plpgsql AS $$ BEGIN IF ptipdoc = 20 THEN RAISE EXCEPTION 'atasamente "
              "indisponibile'; END IF; INSERT INTO demo.pasi_test (pas) VALUES ('ATAS'); END $$",
              "CREATE OR REPLACE FUNCTION demo.pkg_iesiri_solve_obinv(pcodies numeric, pcodclasif numeric) RETURNS "
              "void LANGUAGE sql AS $$ INSERT INTO demo.pasi_test (pas) VALUES ('OBINV ' || pcodclasif) $$",
              "CREATE OR REPLACE FUNCTION demo.pkg_iesiri_solve_diminuare_obinv(pcodies numeric) RETURNS void "
              "LANGUAGE sql AS $$ INSERT INTO demo.pasi_test (pas) VALUES ('DIMIN') $$",
              "CREATE OR REPLACE FUNCTION demo.pkg_iesiri_check_coerenta_nirnou_mf(pcodies numeric, ptipdoc numeric) "
              "RETURNS void LANGUAGE sql AS $$ INSERT INTO demo.pasi_test (pas) VALUES ('COERENTA') $$",
              "CREATE OR REPLACE FUNCTION demo.pkg_globals_unlock_stoc_cant_ext(pcodnirstoc numeric, pcodnirser "
              "numeric, pcant numeric, pcodlinie numeric DEFAULT NULL) RETURNS void LANGUAGE sql AS $$ INSERT INTO demo.pasi_test (pas) VALUES "
              "('UNLOCK ' || pcodnirstoc || ' ' || pcant); DELETE FROM demo.stoclock WHERE codnirstoc = pcodnirstoc "
              "$$"})
            Superuser(f);
        // books of the other kinds
        Carnet(1960, "XX", {15, 16, 21, 22, 23, 24});
        // Numbers the eight constants below 9601 to 9608. A test that adds its own constants needs
        // codes outside this range, as 9762 is further down.
        int cod = 9601;
        // "InterfataBCS" is the demo firm's 0
        for (const char *k : {"PrelAtachCmd", "AutoObInv", "CodClasifObInv", "InchidLinieCmd", "InchidCMD",
                              "DifSolicitatLivrat", "WarnStocMinim", "DirExportFactIes"})
            Constant(cod++, k, "0");
        Holder();
    }
    // Changes the constant's value for all the months it is stored under, then resets that one
    // name in KConst so the next read does not rest on an earlier value. It is a plain update: a
    // name with no stored row stays without one, so the constant has to exist before K is called.
    void K(const char *Simbol, const String &Valoare)
    {
        Exec("UPDATE constval SET valoare = '" + Valoare + "' WHERE codconstluna IN (SELECT l.codconstluna FROM "
             "constluna l JOIN const1 c ON c.codconst1 = l.codconst1 WHERE upper(c.simbol) = upper('" +
             String(Simbol) + "'))");
        KConst->ResetOne(Simbol);
    }
    TQlvSQLRows Run(const String &sql) { return TQlvSQLBulk(a).Query(GetSqlWithOwner(Trim(sql), false, String())); }
    // Joins the logged steps in the order they ran, for example "OBINV 5;DIMIN;COERENTA". An
    // aggregate over no rows is NULL, so the COALESCE turns an empty log into an empty string that
    // can be compared.
    String Pasi() { return Val("SELECT COALESCE(string_agg(pas, ';' ORDER BY n), '') FROM demo.pasi_test"); }
    // A stored output of a kind; UserID empty when the session's variables were lost.
    void Doc(int64_t Cod, int Tip, bool CuUser = true, int Operat = 1, int Anulat = 0)
    {
        // The code doubles as the document number, and the cancelled mark is argument 5 although
        // it stands before argument 4 in the list. The amounts are fixed at 119 with 19 VAT, in
        // January 2024 for partner 7001; a test that needs another month, number or location
        // updates the row afterwards.
        Exec(QString("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, anulat, operat, an, luna, "
                     "subunitatea, valdoc, tvadoc, userid, codfiscal) VALUES (%1, %2, '%1', DATE '2024-01-15', 7001, "
                     "%5, %4, 2024, 1, 1793, 119, 19, %3, 7005)")
                 .arg(Cod)
                 .arg(Tip)
                 .arg(CuUser ? "1" : "NULL")
                 .arg(Operat)
                 .arg(Anulat));
    }
    void Linie1(int64_t Cod, int64_t CodIes, const char *Tip, double Cant, double Rest, double PU = 10)
    {
        // The line's code is also its position index, so lines sort in the order of their codes.
        // Rest goes into the quantity still to invoice, and the article is 1 whatever the line
        // type.
        Exec(QString("INSERT INTO iesiri1 (codies1, codies, indexlocal, tiplinie, codobiect, cant, restfact, pu) "
                     "VALUES (%1, %2, %1, '%3', 1, %4, %5, %6)")
                 .arg(Cod)
                 .arg(CodIes)
                 .arg(Tip)
                 .arg(Cant)
                 .arg(Rest)
                 .arg(PU));
    }
    // The module over a new header that stands for stored document Cod, as the framework leaves it after the post.
    TIesiriDB *DupaSalvare(int Tip, int64_t Cod, bool Nou)
    {
        // The header is appended but not posted: the stored row comes from Doc, and the header
        // only takes over its code so that steps which query by code find it. Fields not set here,
        // such as the cancelled mark or the number, keep what the append gave them, and a test
        // that depends on them sets them itself.
        TIesiriDB *m = Modul(Tip);
        T()->NetAppend();
        T()->Fields(fIESIRI_Codies)->SetAsLargeInt(Cod);
        T()->Fields(fIESIRI_Tipdoc)->SetAsInteger(Tip);
        T()->Fields(fIESIRI_Subunitatea)->SetAsInteger(1793);
        // Operation and NewDoc are set together because both tell the later steps whether the save
        // was an append or an edit.
        m->Operation = Nou ? 1 : 0;
        m->NewDoc = Nou;
        // Cleared last, so messages raised while the module opened or the header was appended are
        // not counted against the handler under test.
        Mesaje.clear();
        return m;
    }
    // Opens stored document Cod for deleting and runs the delete's checks; true when they let it go.
    bool PoateSterge(int64_t Cod, int Tip)
    {
        // The answers are attached after opening, because they belong to the module that the
        // opening has just put into IesiriDB.
        EXPECT_TRUE(DeschideIesire(Cod, Tip));
        Raspunsuri(IesiriDB);
        try
        {
            // Only the check before the delete runs, so the document stays stored whatever the
            // result. EAbort counts as a refusal; another kind of exception passes through and
            // fails the test.
            IesiriDB->IesTableBeforeNetDelete(T());
        }
        catch (const EAbort &)
        {
            return false;
        }
        return true;
    }
    // A workstation entry's connection: this test's own database when Sus, unreachable otherwise.
    std::unique_ptr<TSincronizari> PostLocal(const String &Baza, const String &Schema, bool Sus)
    {
        // With Sus false the object is returned without a connection, which is how the save sees a
        // workstation that is down.
        auto s = std::make_unique<TSincronizari>(Baza, Schema, false);
        s->Mute = true;
        if (Sus)
        {
            // Cloning this session's properties makes the workstation's tables the test's own
            // tables, so a receipt marked "there" can be checked with an ordinary Val.
            s->RemoteConnection()->CloneProperties(a);
            s->RemoteConnection()->Open();
            // The new session starts with its own search path, and the unqualified table names
            // used on a workstation have to resolve to the demo schema. The connected flag is then
            // set by hand, since the connection was opened directly and not through ConnectRemote.
            s->RemoteConnection()->ExecuteDirect("SET SEARCH_PATH TO PUBLIC, DEMO, QLVADMIN", true);
            s->SetConnected(true);
        }
        return s;
    }
    // Most tests leave the header in insert state because they call the handlers without posting,
    // so the pending change is cancelled before the table is closed and the module released. It
    // can also be called when no module is open or its table is already closed.
    void Inchide()
    {
        if (IesiriDB && IesiriDB->IesTable->Active())
        {
            if (IesiriDB->IesTable->NetState() != dsNetBrowse)
                IesiriDB->IesTable->NetCancel();
            IesiriDB->IesTable->Close();
        }
        TQlvDBModule::ReleaseModule(IesiriDB);
    }
};

// ---- the chain after the save ------------------------------------------------------------------------------

TEST_F(IesiriSalvare, TheStepsAfterTheSaveFollowTheKindTheConstantsAndWhetherTheDocumentIsNew)
{
    // Expected when the stored document has no user, and only after the save of a new one. The
    // eight cases all store their document without a user, and just the new invoice gets this
    // text.
    const String lipsa = "ATENTIE ! ## Variabilele de sistem de pe server au fost resetate  !## Pentru a nu fi "
                         "afectata coerenta datelor pe care le introduci forteaza din nou LOGAREA la server !";
    const String faraClasif =
        "Rezolvare automata obiecte de inventar : Nu ai setat contanta privind codul de clasificare implicit";
    // Each case lists the constants to raise above 0, the server steps expected in the log and the
    // messages expected on screen. For a decrease with AutoObInv 1, code 5 gives "OBINV
    // 5;DIMIN;COERENTA", while code 0 leaves out OBINV, shows the missing-code message and still
    // runs DIMIN. The map is ordered by pointer, which does no harm as the constants may be set in
    // any order.
    struct
    {
        const char *caz;
        int tip;
        bool nou;
        std::map<const char *, const char *> k;
        const char *pasi;
        std::vector<String> mesaje;
    } cazuri[] = {
        {"new invoice: the change notice and the coherence warnings", 19, true, {}, "NOTIFY -2 IESIRI;COERENTA",
         {lipsa, "Dupa relogare verifica daca acest document este coerent"}},
        {"edited invoice: neither", 19, false, {}, "COERENTA", {}},
        {"invoice takes over its orders' attachments", 19, false, {{"PrelAtachCmd", "1"}}, "ATAS;COERENTA", {}},
        {"foreign-currency invoice takes none", 22, false, {{"PrelAtachCmd", "1"}}, "COERENTA", {}},
        {"increase resolves its inventory objects", 15, false, {{"AutoObInv", "1"}, {"CodClasifObInv", "5"}},
         "OBINV 5;COERENTA", {}},
        {"decrease resolves them and their decrease", 14, false, {{"AutoObInv", "1"}, {"CodClasifObInv", "5"}},
         "OBINV 5;DIMIN;COERENTA", {}},
        {"decrease without a classification code", 14, false, {{"AutoObInv", "1"}, {"CodClasifObInv", "0"}},
         "DIMIN;COERENTA", {faraClasif}},
        {"decrease without automatic resolution", 14, false, {{"AutoObInv", "0"}, {"CodClasifObInv", "5"}},
         "COERENTA", {}},
    };
    // Raised before use, so the cases store documents 9701 to 9708.
    int64_t cod = 9700;
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        // The log and the three constants carry over from one case to the next, so both are put
        // back before the case applies its own settings.
        Exec("DELETE FROM demo.pasi_test");
        for (const char *k : {"PrelAtachCmd", "AutoObInv", "CodClasifObInv"})
            K(k, "0");
        for (const auto &[k, v] : c.k)
            K(k, v);
        Doc(++cod, c.tip, false);
        TIesiriDB *m = DupaSalvare(c.tip, cod, c.nou);
        m->IesTableAfterNetPost(T());
        EXPECT_EQ(Pasi(), c.pasi);
        EXPECT_EQ(Mesaje, c.mesaje);
        // The chain clears the mark itself, so another save of the same open document is treated
        // as an edit.
        EXPECT_FALSE(m->NewDoc);
        Inchide();
    }
}

TEST_F(IesiriSalvare, AnArticleBelowItsMinimumStockIsWarnedAboutAndOneWithoutAMinimumNever)
{
    K("WarnStocMinim", "1");
    // Stock is counted per subunit through the storage unit, so unit 1 has to belong to 1793, the
    // subunit of the document and of the minimum stocks below.
    Exec("UPDATE ngest SET codsubunit = 1793 WHERE codgest = 1");
    Stoc(9761, 3);
    Stoc(9762, 1, "2024-01-01", 3);
    // the bread has a minimum of 1000 in the subunit, the service a minimum of 0
    Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, stocmin) VALUES (1, 1, 1793, 1000), (2, "
         "3, 1793, 0)");
    Doc(9760, 19);
    TIesiriDB *m = DupaSalvare(19, 9760, false);
    // The lines exist in the module only; document 9760 has no stored lines. They are cleared of
    // messages before the handler runs, because adding a line may show its own.
    Linie(m, "=", 1, 10);
    Linie(m, "S", 1, 10);
    Mesaje.clear();
    m->IesTableAfterNetPost(T());
    // the subunit's stock of bread: the seed's receptions and this one
    const double stoc = Val("SELECT sum(ns.rest)::text FROM nirstoc ns, nir n, ngest g WHERE ns.codobiect = 1 AND "
                            "n.codnir = ns.codnir AND g.codgest = n.gest AND g.codsubunit = 1793 AND n.operat = 1")
                            .toDouble();
    // Comparing with a list of one element also proves that the article with minimum 0 stays
    // silent. The current stock is summed from the tables rather than written as a number, so a
    // change in the seeded receptions does not break the test.
    EXPECT_EQ(Mesaje, std::vector<String>{"Stocul curent este mai mic decat stocul minim ##Paine 500g (Cod extern "
                                          "5940000000011, Cod intern P001)##Stoc curent " +
                                          FormatFloat("0.00", stoc) + " ##Stoc minim " + FormatFloat("0.00", 1000) +
                                          "##"});
    Inchide();
}

TEST_F(IesiriSalvare, AnInvoiceOfAnEmulationSaleTakesTheSaleAndItsOrdersOver)
{
    // The two orders differ in kind, 90 and 94, and both start with partner 1, so a changed
    // partner shows which of them the save touched.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, prefixdoc, nrdoc, datadoc, partener) VALUES (9521, 90, 'CMD', '9', "
         "DATE '2024-01-10', 1), (9522, 94, 'RAC', '9', DATE '2024-01-10', 1)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (95211, 9521, 1), (95221, 9522, 1)");
    Exec("INSERT INTO emulare (codemulare, preluat) VALUES (9941, 0)");
    // The path from the sale to an order goes through the lines: the sale's line names an order
    // line, and that line names its order. Without these rows the save could not reach either
    // order.
    Exec("INSERT INTO emulare1 (codemulare1, codemulare, codcomanda1) VALUES (99411, 9941, 95211), (99412, 9941, "
         "95221)");
    Doc(9761, 19);
    // Doc stores no location, so it is added here to prove that the sale takes the location from
    // the invoice as well as the partner.
    Exec("UPDATE iesiri SET codlocatie = 7002 WHERE codies = 9761");
    TIesiriDB *m = DupaSalvare(19, 9761, false);
    // The mark and the sale's code together tell the save that the invoice came from sale 9941;
    // DupaSalvare sets neither.
    m->FromEmulare = true;
    m->CodEmulare = 9941;
    m->IesTableAfterNetPost(T());
    EXPECT_TRUE(m->FacturaDinEmulareSalvata);
    EXPECT_EQ(Val("SELECT codies || '/' || codpart || '/' || codlocatie FROM emulare WHERE codemulare = 9941"),
              "9761/7001/7002");
    // Order 9521 moves from partner 1 to the invoice's 7001, while 9522, of kind 94, keeps partner
    // 1.
    EXPECT_EQ(Val("SELECT string_agg(codcomanda || ':' || partener, ',' ORDER BY codcomanda) FROM comanda WHERE "
                  "codcomanda IN (9521, 9522)"),
              "9521:7001,9522:1")
        << "a rent-a-car reservation keeps its partner";
    Inchide();
}

TEST_F(IesiriSalvare, AFailingStepEndsTheChainWithTheDocumentSaved)
{
    K("PrelAtachCmd", "1");
    // Kind 20 is the one for which the replaced attachments routine raises an error. The
    // attachments come before the coherence check in the chain, so an empty log shows that nothing
    // ran after the failure.
    Doc(9801, 20);
    DupaSalvare(20, 9801, false);
    EXPECT_ANY_THROW(IesiriDB->IesTableAfterNetPost(T()));
    EXPECT_EQ(Pasi(), "") << "the coherence check after it did not run";
    // The document was stored before the chain began, and the error in a later step must not take
    // it back.
    EXPECT_EQ(Val("SELECT count(*) FROM iesiri WHERE codies = 9801"), "1");
    Inchide();
}

TEST_F(IesiriSalvare, TheTraceNamesTheStepsInOrder)
{
    Doc(9802, 19);
    DupaSalvare(19, 9802, false);
    // Dropped here so that traces written while the module was opening cannot satisfy the search
    // below.
    Urme.clear();
    IesiriDB->IesTableAfterNetPost(T());
    int p = 0;
    const String u = Urma();
    for (const char *pas : {"AFTER NET POST", "PropagaModifPMP(", "DoShowDirtyDocs", "CheckSolduriValorice;",
                            "SolveBonuriImportate;", "SolveBonuriQlvRetail;", "SalvareBCS;",
                            "CheckInchidereLiniiComenzi;", "CheckDifSolicitatLivrat;"})
    {
        // Each search starts where the previous step was found, so a step that ran too early is
        // missed and gives -1, which is below p and fails. Keeping the larger of the two positions
        // after a miss lets the remaining steps still be checked against the last good one.
        const int q = int(u.indexOf(pas, p));
        EXPECT_GE(q, p) << pas << " in " << u.toStdString();
        p = std::max(p, q);
    }
    Inchide();
}

TEST_F(IesiriSalvare, ACancelledDocumentEndsWithEmptyLinkTables)
{
    // The cancelled mark is needed twice: on the stored row and, two lines below, on the module's
    // header, because DupaSalvare does not copy it.
    Doc(9803, 19, true, 1, 1);
    TIesiriDB *m = DupaSalvare(19, 9803, false);
    T()->Fields(fIESIRI_Anulat)->SetAsInteger(1);
    Linie(m, "=", 1, 10);
    const int64_t linie = m->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt();
    m->LivrTot->Append();
    // The total is tied to the line by the line's code and marked as linked, so the test can tell
    // a released total from a deleted one.
    m->LivrTot->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(linie);
    m->LivrTot->FieldByName("Link")->SetAsInteger(1);
    m->LivrTot->Post();
    for (TQlvDBDetailTable *t : {m->IesLink, m->IesProdLink, m->IESVALLINK, m->PacheteLink})
    {
        t->Append();
        t->FieldByName("CodIes1")->SetAsLargeInt(linie);
        t->Post();
    }
    m->IesTableAfterNetPost(T());
    // All four link tables held one row for the line before the handler ran, so a count of 0 means
    // that the handler emptied them.
    for (TQlvDBDetailTable *t : {m->IesLink, m->IesProdLink, m->IESVALLINK, m->PacheteLink})
    {
        EXPECT_EQ(t->RecordCount(), 0) << t->Name().toStdString();
    }
    // The total itself must survive with its mark back at 0; positioning on the first row makes
    // sure that the value read belongs to it.
    m->LivrTot->First();
    EXPECT_EQ(m->LivrTot->FieldByName("Link")->AsInteger(), 0) << "the link's total is released";
    Inchide();
}

TEST_F(IesiriSalvare, AReportGeneratedFromAContractKeepsItsReceiptsUntaken)
{
    Exec("INSERT INTO emulare (codemulare, preluat) VALUES (9901, 0), (9902, 0)");
    // Both rounds run the same save on a report of kind 16 and differ only in FromContract, so a
    // difference in the result comes from that mark.
    for (bool generat : {true, false})
    {
        SCOPED_TRACE(generat ? "from a contract" : "by hand");
        const int64_t cod = generat ? 9804 : 9805;
        Doc(cod, 16);
        TIesiriDB *m = DupaSalvare(16, cod, false);
        m->FromContract = generat;
        // The receipt's code is queued as text, the form in which the save takes imported receipts
        // over.
        m->BonuriImportate->Add(generat ? "9901" : "9902");
        // An entry with an empty list changes no order; it is there so that its disappearance
        // shows whether the restaurant step ran.
        m->CmdRestDiminuate->AddObject("*|*", new TStringList);
        m->IesTableAfterNetPost(T());
        const String e = Val("SELECT preluat || '/' || COALESCE(codmonetar, 0) FROM emulare WHERE codemulare = " +
                             String(generat ? "9901" : "9902"));
        // By hand the receipt becomes taken and carries the report's code, "1/9805"; from a
        // contract it stays "0/0".
        EXPECT_EQ(e, generat ? "0/0" : "1/" + IntToStr(cod));
        // The queue keeps its entry when the step is suppressed and is emptied when the step has
        // done its work.
        EXPECT_EQ(m->BonuriImportate->Count(), generat ? 1 : 0);
        EXPECT_EQ(m->CmdRestDiminuate->Count(), generat ? 1 : 0) << "the restaurant step is suppressed too";
        Inchide();
    }
}

// ---- start of an append and an edit, cancel -------------------------------------------------------------------

TEST_F(IesiriSalvare, OutsideTheWorkingMonthOnlyInvoicesNeedTheRightToInvoiceOnOtherDays)
{
    // The hook is global and the replacement refers to a local list, so the earlier hook has to be
    // put back before the test ends.
    auto anterior = qlvdata::Hooks().ShowMessage;
    std::vector<String> interzis;
    qlvdata::Hooks().ShowMessage = [&](const String &t, const String &, qlvdata::TMsgDlgKind)
    {
        interzis.push_back(t);
        return 1;
    };
    // a user whose rights do not name FACTALTAZI, working in a month that is not today's
    QLVDB_UserCode = 2;
    GetDrepturiUser(2);
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Date(), an, luna, zi);
    const TAnLuna lucru = g_AnLuna->Lucru();
    g_AnLuna->SkipPropagarePeServer = true;
    // Takes the month before today's, so the test holds on whatever day it runs. In June 2025 it
    // gives May 2025, and in January 2025 it gives December 2024, where the year has to go back
    // too.
    g_AnLuna->SetLucru({luna == 1 ? an - 1 : an, luna == 1 ? 12 : luna - 1});
    for (int tip : {19, 20})
    {
        SCOPED_TRACE(tip);
        Modul(tip);
        Mesaje.clear();
        interzis.clear();
        if (tip == 19)
        {
            // The refusal arrives on two channels: the module's own text goes into Mesaje and the
            // access-denied text through the replaced hook. The append must stop before the header
            // enters insert state.
            EXPECT_THROW(T()->NetAppend(), EAbort);
            EXPECT_EQ(Mesaje, std::vector<String>{"Nu aveti drept de facturare decat in ziua " + DateToStr(Date()) +
                                                  "!"});
            EXPECT_EQ(interzis.size(), 1u) << "the access-denied message follows";
            EXPECT_NE(T()->NetState(), dsNetInsert);
        }
        else
        {
            // Kind 20 under the same user and month is appended without a word, which shows that
            // the restriction belongs to invoices and not to the month alone.
            T()->NetAppend();
            EXPECT_EQ(T()->NetState(), dsNetInsert);
            EXPECT_TRUE(Mesaje.empty());
        }
        Inchide();
    }
    // The working month, the rights, the user code and the hook are global and would reach the
    // tests that follow, so each is put back here. The checks above are EXPECT and not ASSERT, so
    // a failed one does not skip this part.
    g_AnLuna->SetLucru(lucru);
    g_AnLuna->SkipPropagarePeServer = false;
    CloseDrepturiUser();
    QLVDB_UserCode = 0;
    qlvdata::Hooks().ShowMessage = anterior;
}

TEST_F(IesiriSalvare, EditingAnInvoiceDropsTheFormsBlockFromItsRemarks)
{
    // Kinds 19 and 26 lose the block when edited, while kind 20 keeps the text as it was.
    for (int tip : {19, 26, 20})
    {
        SCOPED_TRACE(tip);
        TIesiriDB *m = Modul(tip);
        T()->NetAppend();
        // The block runs from "<EF<" to "EF>" and holds inner tags of its own, so it has to be cut
        // as a whole. Text on both sides stays, and the space before the block is kept: "Livrare "
        // and "gata" give "Livrare gata".
        T()->Fields(fIESIRI_Obs)->SetAsString("Livrare <EF<Obs:urgent><Voucher:V1>EF>gata");
        m->IesTableAfterNetEdit(T());
        EXPECT_EQ(T()->Fields(fIESIRI_Obs)->AsString(),
                  tip == 20 ? "Livrare <EF<Obs:urgent><Voucher:V1>EF>gata" : "Livrare gata");
        Inchide();
    }
}

TEST_F(IesiriSalvare, CancellingReleasesTheNewWeighingsAndRestoresTheInitialLocks)
{
    // Three locks cover the three outcomes of a cancel: lock 1 is new and the user's own and is
    // deleted, lock 2 was there initially but inactive and becomes active again, and lock 3
    // belongs to user 2 and is left alone. The remaining rows read "2:1,3:1".
    Exec("INSERT INTO cantarlock (codcantar, userid, initiala, activ) VALUES (1, 1, 0, 1), (2, 1, 1, 0), (3, 2, 0, 1)");
    const String eu = Val("SELECT qlv_userid()");
    // Weighing 9701 is held by this session's user and 9703 by user 999, both for an unsaved
    // document of kind 20, so just the holder tells them apart.
    Exec("INSERT INTO bcar (codbcar, coddoc1, tipdoc, useridblocaj) VALUES (9701, -1, 20, " + eu +
         "), (9703, -1, 20, 999)");
    Modul(20);
    T()->NetAppend();
    T()->NetCancel();
    EXPECT_EQ(Val("SELECT string_agg(codcantar || ':' || activ, ',' ORDER BY codcantar) FROM cantarlock"), "2:1,3:1");
    // concat_ws leaves out NULL values, so the bare "9701" means that its document, kind and
    // holder were all cleared, while 9703 still shows its three values.
    EXPECT_EQ(Val("SELECT string_agg(concat_ws(':', codbcar, coddoc1, tipdoc, useridblocaj), ',' ORDER BY codbcar) "
                  "FROM bcar WHERE codbcar IN (9701, 9703)"),
              "9701,9703:-1:20:999");
    Inchide();
}

TEST_F(IesiriSalvare, ADecreaseKnowsItsInventoryAndAnInvoiceMayGoWithoutANumberBook)
{
    Doc(9765, 14);
    // The link runs from the inventory to the decrease, so the module has to look for the
    // inventory that names document 9765.
    Exec("INSERT INTO inventar (codinventar, nrinventar, datainventar, diminuare) VALUES (77, 7, DATE '2024-01-15', "
         "9765)");
    TIesiriDB *m = DupaSalvare(14, 9765, false);
    EXPECT_EQ(m->GetCodInventar(), 77);
    Inchide();

    m = Modul(19);
    T()->NetAppend();
    // A new invoice starts with a book and a number; without them the emptied fields checked below
    // would prove nothing.
    ASSERT_EQ(T()->Fields(fIESIRI_Carnetdoc)->AsInteger(), 1919);
    ASSERT_FALSE(T()->Fields(fIESIRI_Nrdoc)->AsString().isEmpty());
    m->SetFaraCarnetDoc(true);
    EXPECT_TRUE(m->FFaraCarnetDoc);
    for (int32_t i : {fIESIRI_Carnetdoc, fIESIRI_Nrdoc, fIESIRI_Seriadoc})
    {
        // Book, number and series have to go together, since a number makes no sense without the
        // book it came from.
        EXPECT_TRUE(T()->Fields(i)->IsNull()) << T()->Fields(i)->FieldName().toStdString();
    }
    m->SetFaraCarnetDoc(false);
    EXPECT_EQ(T()->Fields(fIESIRI_Carnetdoc)->AsInteger(), 1919) << "the book is chosen again";
    EXPECT_FALSE(T()->Fields(fIESIRI_Nrdoc)->AsString().isEmpty());
    Inchide();
}

// ---- deleting -------------------------------------------------------------------------------------------------

TEST_F(IesiriSalvare, DeletingADocumentIsRefusedWithItsReason)
{
    const bool master = g_IsMaster;
    // the firm's current month is January 2024: December is closed
    const TAnLuna curent = g_AnLuna->Curent();
    // The flag is raised around the change of the current month and lowered straight after it,
    // here and at the restore below, so the module opened in between works with the flag off.
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetCurent({2024, 1});
    g_AnLuna->SkipPropagarePeServer = false;
    // an inventory's decrease, and another decrease
    Doc(9811, 14);
    Doc(9812, 14);
    Exec("INSERT INTO inventar (codinventar, nrinventar, datainventar, diminuare) VALUES (9811, 7, DATE "
         "'2024-01-15', 9811)");
    // a delivery note of December and three invoices of it: a price changed, the same price, not operated
    Doc(9820, 20);
    Exec("UPDATE iesiri SET an = 2023, luna = 12, nrdoc = 'AE1', datadoc = DATE '2023-12-20' WHERE codies = 9820");
    // Price 10 on the delivery note's line is what the three invoices are compared with: 12
    // differs and 10 does not.
    Linie1(98201, 9820, "=", 2, 0, 10);
    struct
    {
        int64_t cod;
        double pu;
        int operat;
    } facturi[] = {{9821, 12, 1}, {9822, 10, 1}, {9823, 12, 0}};
    for (const auto &f : facturi)
    {
        Doc(f.cod, 26, true, f.operat);
        Linie1(f.cod * 10 + 1, f.cod, "=", 2, 0, f.pu);
        Exec("INSERT INTO ieslink (codieslink, codies1, codlinieaviz, cant) VALUES (" + IntToStr(f.cod) + ", " +
             IntToStr(f.cod * 10 + 1) + ", 98201, 2)");
    }
    // a discount invoice issued from a credit note, and an invoice whose line a credit note credits
    Doc(9830, 19);
    // Here the credit note names the invoice itself, by document code.
    Exec("INSERT INTO notecreditfact (codncfact, codncredit, coddoc, tipdoc, valdoc) VALUES (1, 55, 9830, 19, "
         "10)");
    Doc(9831, 19);
    Linie1(98311, 9831, "=", 1, 0, 10);
    Exec("INSERT INTO notecredit (codncredit, tipdoc, nrdoc, datastart, datastop) VALUES (56, 58, '3', "
         "DATE '2024-01-01', DATE '2024-01-31')");
    // Here the code stored is that of the invoice's line, 98311, and not of document 9831, so the
    // check has to go through the lines to find the credit note.
    Exec("INSERT INTO notecredit1 (codncredit1, codncredit, coddoc, tipdoc, tip, valoare) VALUES (561, 56, 98311, 19, "
         "1, 2)");
    const String inventar = "Document generat de inventarul 7/15.01.2024## Stergere imposibila !";
    // The date is formatted with the same function as the expected inventory-independent text
    // needs, so the check follows the session's date format.
    const String pret = "``Nu sunt indeplinite conditiile de modificare pret pe avizul\r\rAE1/" +
                        DateToStr(EncodeDate(2023, 12, 20));
    struct
    {
        const char *caz;
        int64_t cod;
        int tip;
        bool poate;
        std::vector<String> mesaje;
    } cazuri[] = {
        {"an inventory's decrease", 9811, 14, false, {inventar}},
        {"another decrease", 9812, 14, true, {}},
        {"a delivery note's price changed in a closed month", 9821, 26, false,
         {"Exista tranzatii in luni inchise", pret}},
        {"the delivery note's price kept", 9822, 26, true, {}},
        {"not operated", 9823, 26, true, {}},
        {"issued from a credit note", 9830, 19, false, {"Document emis din nota de credit !##Stergere imposibila !"}},
        {"credited on a credit note", 9831, 19, false,
         {"Document preluat pe note de credit\r3/01.01.2024-31.01.2024\rStergere imposibila !"}},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        Mesaje.clear();
        // Mesaje is cleared before the document is opened, so the comparison also shows that
        // opening it for deletion said nothing.
        EXPECT_EQ(PoateSterge(c.cod, c.tip), c.poate);
        EXPECT_EQ(Mesaje, c.mesaje);
        Inchide();
    }
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetCurent(curent);
    g_AnLuna->SkipPropagarePeServer = false;
    g_IsMaster = master;
}

TEST_F(IesiriSalvare, ACancelledDocumentIsDeletedOnlyByAMasterUserWhoConfirms)
{
    const bool master = g_IsMaster;
    // Stored as operated and cancelled, which is the state that brings in the extra conditions for
    // deleting.
    Doc(9840, 26, true, 1, 1);
    Linie1(98401, 9840, "=", 2, 0, 12);
    struct
    {
        const char *caz;
        bool master;
        int raspuns;
        bool poate;
    } cazuri[] = {{"an ordinary user", false, mrYes, false},
                  {"a master user who declines", true, mrNo, false},
                  {"a master user who confirms", true, mrYes, true}};
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        g_IsMaster = c.master;
        // One answer is queued for the confirmation. It is set for the ordinary user too, so his
        // refusal cannot be put down to a missing answer.
        Raspuns = {c.raspuns};
        Mesaje.clear();
        // the refusal is the document layer's own message
        if (!c.poate)
            h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrOk); });
        // The two refused cases expect one more window, closed by the handler registered above;
        // the allowed case registers none.
        EXPECT_EQ(PoateSterge(9840, 26), c.poate);
        if (c.master)
        {
            EXPECT_EQ(Mesaje, std::vector<String>{"Stergand acest document anulat, numarul sau va fi realocat "
                                                  "##Continui stergerea ?"});
        }
        Inchide();
    }
    // The master mark is global, so the value found at the start is put back for the tests that
    // follow.
    g_IsMaster = master;
}

TEST_F(IesiriSalvare, DeletingDetailRowsReleasesWhatTheyHeld)
{
    TIesiriDB *m = Modul(15);
    T()->NetAppend();
    Linie(m, "=", 1, 10);
    Stoc(9851, 5);
    Livrare(9851, 2.5);
    m->Livr1->Edit();
    // The unlock works in stock units: 2.5 delivered at parity 2 is 5 units, the quantity locked
    // below.
    m->Livr1->Fields(fLIVR1_Paritate)->SetAsFloat(2);
    m->Livr1->Post();
    Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (9851, 0, 5, 1)");
    // Committed so that the second session can see the lock before the delete; otherwise its later
    // count of 0 would prove nothing.
    Exec("COMMIT");
    TQlvSQLConnection *b = Sesiune();
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM stoclock WHERE codnirstoc = 9851"), "1");
    // a stock increase gives its quantity back negative, the other session sees the lock go
    m->Livr1->Delete();
    // Kind 15 adds to stock, so its 5 units are given back with the sign turned. The second
    // session already sees the lock gone although the document has not been saved, so the release
    // does not wait for the save.
    EXPECT_EQ(Pasi(), "UNLOCK 9851 -5");
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM stoclock WHERE codnirstoc = 9851"), "0");

    // a position value outputs were discharged from stays (the link to an unsaved position stands in for it)
    Superuser("ALTER TABLE demo.iesvallink DROP CONSTRAINT fk_iesvallink_livr1");
    // A position that has not been saved has no row in the database, and with the constraint in
    // place the link to it could not be inserted.
    Livrare(9851, 1);
    const int64_t poz = m->Livr1->Fields(fLIVR1_CodLivr1)->AsLargeInt();
    Exec("INSERT INTO iesvallink (codiesvallink, codlivr1) VALUES (9852, " + IntToStr(poz) + ")");
    Mesaje.clear();
    EXPECT_THROW(m->Livr1->Delete(), EAbort);
    EXPECT_EQ(Mesaje, std::vector<String>{"Livrare valorica fara descarcare implicata in diminuari. #Nu o poti sterge !"});
    // The refusal comes before the row is removed, so the position must still be in the module.
    EXPECT_EQ(m->Livr1->RecordCount(), 1);

    // a position whose removal would leave negative stock stays, except on a document of an inventory
    Exec("DELETE FROM iesvallink");
    // The replaced routine now answers 1 for any position, which the delete takes as a risk of
    // negative stock. The value links were emptied first, because their refusal would otherwise
    // come up again and hide this one.
    Superuser("CREATE OR REPLACE FUNCTION demo.pkg_iesiri_stoc_neg_lastergere_livr1_rosu(quelvar_result INOUT "
              "numeric, pcod INOUT numeric, pcod2 INOUT numeric) LANGUAGE sql AS $$ SELECT 1::numeric, pcod, pcod2 $$");
    Mesaje.clear();
    EXPECT_THROW(m->Livr1->Delete(), EAbort);
    EXPECT_EQ(Mesaje, std::vector<String>{"Stergerea acestei livrari ar duce la stocuri negative"});
    // The same position and the same answer from the routine, but with type 13 on the header the
    // delete goes through. The type is put back to 0 so that the rest of the test runs on an
    // ordinary document.
    T()->Fields(fIESIRI_Tipfactura)->SetAsInteger(13);
    m->Livr1->Delete();
    EXPECT_EQ(m->Livr1->RecordCount(), 0);
    T()->Fields(fIESIRI_Tipfactura)->SetAsInteger(0);

    // the last obligation takes its general record with it; one of two does not
    for (int n : {2, 1})
    {
        SCOPED_TRACE(n);
        m->General->Append();
        m->General->FieldByName("CodGeneral")->SetAsInteger(-5);
        m->General->Post();
        // The obligations get codes -10 and -11 and point at general record -5. After one delete,
        // two obligations leave one and the general record stays; a single one leaves none and the
        // general record goes.
        for (int i = 0; i < n; ++i)
        {
            m->ObligPIF->Append();
            m->ObligPIF->FieldByName("CODOBLIGPIF")->SetAsInteger(-10 - i);
            m->ObligPIF->FieldByName("CODGENERAL")->SetAsInteger(-5);
            m->ObligPIF->Post();
        }
        m->ObligPIF->First();
        m->ObligPIF->Delete();
        EXPECT_EQ(m->General->RecordCount(), n == 1 ? 0 : 1);
        // Both tables are emptied so that the next round does not count rows of this one. The
        // general table has its own loop because it may already be empty once the last obligation
        // is gone.
        while (!m->ObligPIF->IsEmpty())
            m->ObligPIF->Delete();
        while (!m->General->IsEmpty())
            m->General->Delete();
    }

    // the last line empties the order advances
    m->CmdAvans->Append();
    m->CmdAvans->FieldByName("CodComanda")->SetAsInteger(1);
    m->CmdAvans->Post();
    // This is the document's second line, after the one added at the start of the test. Deleting
    // it leaves one line and the advance stays; deleting the last one empties the advances.
    Linie(m, "S", 1, 5);
    m->Iesiri1->Delete();
    EXPECT_EQ(m->CmdAvans->RecordCount(), 1) << "a line remains";
    m->Iesiri1->First();
    m->Iesiri1->Delete();
    EXPECT_EQ(m->CmdAvans->RecordCount(), 0);
    Inchide();
}

// ---- orders ------------------------------------------------------------------------------------------------------

TEST_F(IesiriSalvare, AnInvoiceOfAnOrdersLinesAsksForEachRestAndOnceForTheOrder)
{
    K("InchidLinieCmd", "1");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, prefixdoc, nrdoc, datadoc) VALUES (9501, 90, 'CMD', '5', DATE "
         "'2024-01-10')");
    // The two modes ask the same questions and close the order alike, but differ in what they do
    // to the lines' rests.
    for (int modInchidere : {1, 3})
    {
        SCOPED_TRACE(modInchidere);
        K("InchidCMD", IntToStr(modInchidere));
        // The order lines are inserted again under the same codes, and the order is reopened,
        // since the previous round closed it.
        Exec("DELETE FROM comanda1");
        Exec("UPDATE comanda SET inchisa = 0");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantcomandat, cantacceptat, restacceptat) "
             "VALUES (95011, 9501, 1, 5, 5, 2), (95012, 9501, 1, 5, 5, 3)");
        Exec("INSERT INTO rezervats (codrezervats, codcomanda1, rest) VALUES (95011, 95011, 2)");
        // Gives documents 9861 and 9863; the second one is used again at the end of the test.
        const int64_t cod = 9860 + modInchidere;
        Doc(cod, 19);
        Linie1(cod * 10 + 1, cod, "=", 3, 0);
        Linie1(cod * 10 + 2, cod, "=", 2, 0);
        // The link ties each invoice line to its order line, and through it the save finds the
        // rests of 2 and 3 still open on order 9501.
        Exec("INSERT INTO ieslink (codieslink, codies1, codliniecomanda) VALUES (" + IntToStr(cod * 10 + 1) + ", " +
             IntToStr(cod * 10 + 1) + ", 95011), (" + IntToStr(cod * 10 + 2) + ", " + IntToStr(cod * 10 + 2) +
             ", 95012)");
        DupaSalvare(19, cod, false);
        // the rests stay open line by line, the order is closed
        Raspuns = {mrNo, mrNo, mrYes};
        IesiriDB->IesTableAfterNetPost(T());
        // An ASSERT, because the texts are read by index right after it.
        ASSERT_EQ(Mesaje.size(), 3u);
        const String data = DateToStr(EncodeDate(2024, 1, 10));
        EXPECT_EQ(Mesaje[0], "La articolul Paine 500g de pe CMD 5/" + data +
                                 " ramane un rest de facturat de 2 bucata ## Anulezi acest rest ?");
        EXPECT_EQ(Mesaje[2], "Raman resturi de facturat pe comanda CMD 5/" + data + " ## Inchid aceasta comanda?");
        EXPECT_EQ(Val("SELECT inchisa FROM comanda WHERE codcomanda = 9501"), "1");
        EXPECT_EQ(Val("SELECT count(*) FROM rezervats WHERE codcomanda1 = 95011"), "0");
        // Mode 1 closes the order and leaves the lines at 5/2 and 5/3. Mode 3 also takes the rest
        // off the accepted quantity: 5 - 2 gives 3/0 and 5 - 3 gives 2/0. The reservation of the
        // first line goes in both modes.
        EXPECT_EQ(Val("SELECT string_agg(cantacceptat::numeric(15,2) || '/' || restacceptat::numeric(15,2), ',' ORDER "
                      "BY codcomanda1) FROM comanda1"),
                  modInchidere == 1 ? "5.00/2.00,5.00/3.00" : "3.00/0.00,2.00/0.00");
        Inchide();
    }
    // a yes to a line's rest closes that line alone
    K("InchidCMD", "0");
    Exec("UPDATE comanda1 SET cantacceptat = 5, restacceptat = 2 WHERE codcomanda1 = 95011");
    DupaSalvare(19, 9863, false);
    Raspuns = {mrYes};
    IesiriDB->IesTableAfterNetPost(T());
    EXPECT_EQ(Val("SELECT restacceptat::numeric(15,2)::text FROM comanda1 WHERE codcomanda1 = 95011"), "0.00");
    Inchide();
}

TEST_F(IesiriSalvare, AShortDispositionLowersTheClientOrderLineByTheWholeDifference)
{
    K("DifSolicitatLivrat", "2");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, prefixdoc, nrdoc, datadoc, displivrare) VALUES (9511, 90, 'CMD', "
         "'1', DATE '2024-01-10', 0), (9512, 91, 'DL', '2', DATE '2024-01-11', 1)");
    // The client's line asks for 10. The disposition's first line was asked for 10 and accepted at
    // 7.5, a shortage of 2.5; the second was asked for 4 and accepted in full.
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantcomandat, cantacceptat, restacceptat) VALUES "
         "(95111, 9511, 1, 10, 10, 10), (95121, 9512, 1, 10, 7.5, 0), (95122, 9512, 1, 4, 4, 0)");
    // Both disposition lines come from the same client line, so a wrong sum over the links would
    // show in its quantities.
    Exec("INSERT INTO cmdlivrlink (codcmdlivrlink, codcomanda1, codliniecomanda) VALUES (1, 95121, 95111), (2, "
         "95122, 95111)");
    Doc(9870, 20);
    Linie1(98701, 9870, "=", 7.5, 0);
    Linie1(98702, 9870, "=", 4, 0);
    // The delivery is linked to the disposition's lines and not to the client's order, which the
    // save reaches through the link table above.
    Exec("INSERT INTO ieslink (codieslink, codies1, codliniecomanda) VALUES (98701, 98701, 95121), (98702, 98702, "
         "95122)");
    DupaSalvare(20, 9870, false);
    IesiriDB->IesTableAfterNetPost(T());
    EXPECT_EQ(Mesaje.size(), 1u) << "the line delivered in full asks nothing";
    // The shortage of 10 - 7.5 = 2.5 is taken off both quantities of the client's line, so
    // accepted and rest go from 10 to 7.50.
    EXPECT_EQ(Val("SELECT cantacceptat::numeric(15,2) || '/' || restacceptat::numeric(15,2) FROM comanda1 WHERE "
                  "codcomanda1 = 95111"),
              "7.50/7.50");
    Inchide();
}

TEST_F(IesiriSalvare, RestaurantOrdersOfTheCentralDatabaseAreMarkedReducedThere)
{
    Exec("INSERT INTO restcmd (codrestcmd, diminuat) VALUES (1, 0), (2, 0), (3, 0)");
    Doc(9880, 19);
    TIesiriDB *m = DupaSalvare(19, 9880, false);
    auto *coduri = new TStringList;
    coduri->Add("1");
    coduri->Add("3");
    // The key has the same form as a workstation's, database and schema parted by a bar. With
    // stars in both places the orders are those of the central database, and the list holds the
    // codes to mark.
    m->CmdRestDiminuate->AddObject("*|*", coduri);
    m->IesTableAfterNetPost(T());
    EXPECT_EQ(Val("SELECT string_agg(codrestcmd || ':' || diminuat, ',' ORDER BY codrestcmd) FROM restcmd"),
              "1:1,2:0,3:1");
    // The queue is emptied once the orders are marked, so a second save of the open document does
    // not mark them again.
    EXPECT_EQ(m->CmdRestDiminuate->Count(), 0);
    Inchide();
}

// ---- receipts of workstations ----------------------------------------------------------------------------------

TEST_F(IesiriSalvare, AReportsReceiptLinksWaitOnTheServerUntilTheWorkstationIsReached)
{
    Exec("INSERT INTO emulare (codemulare, preluat) VALUES (9911, 0), (9912, 0)");
    Doc(9890, 16);
    // the workstation's invoice of one of its receipts, collected through the cash register
    Doc(9891, 19);
    Exec("UPDATE iesiri SET tipfactura = 7 WHERE codies = 9891");
    // The sale names the invoice issued for it. That is the way by which the invoice later
    // receives the report's code.
    Exec("UPDATE emulare SET codies = 9891 WHERE codemulare = 9911");
    bool jos = true;
    auto conectare = [&](TIesiriDB *m)
    {
        // The lambda keeps a reference to jos, so changing the variable later also changes what a
        // module wired earlier gets when it connects.
        m->ConexiunePost = [&, this](const String &Baza, const String &Schema) { return PostLocal(Baza, Schema, !jos); };
    };
    auto intrare = [](TIesiriDB *m)
    {
        auto *l = new TStringList;
        // The second code is not a number and the key holds a quote, so both the JSON and the SQL
        // around it have to carry the text unchanged.
        l->Add("9911");
        l->Add("x12");
        m->BonuriQlvRetail->AddObject("POS'1|DEMO", l);
    };
    // saved with the workstation down: one pending row, its JSON bound as it stands
    TIesiriDB *m = DupaSalvare(16, 9890, false);
    conectare(m);
    intrare(m);
    m->IesTableAfterNetPost(T());
    EXPECT_EQ(Val("SELECT count(*) FROM bonlinkerr WHERE codies = 9890"), "1");
    // Compared as jsonb, so spacing and the order of keys do not matter. On a mismatch the stored
    // text itself is returned in place of 'da', which puts it into the failure message.
    EXPECT_EQ(Val("SELECT CASE WHEN bonuri::jsonb = '[{\"PostRetail\": \"POS''1\", \"Skema\": \"DEMO\", \"Bonuri\": [\"9911\", "
                  "\"x12\"]}]'::jsonb THEN 'da' ELSE bonuri END FROM bonlinkerr WHERE codies = 9890"),
              "da");
    EXPECT_EQ(Val("SELECT preluat FROM emulare WHERE codemulare = 9911"), "0");
    // The module's list is emptied even though the workstation was not reached, because the links
    // now wait in the server's table.
    EXPECT_EQ(m->BonuriQlvRetail->Count(), 0);
    Inchide();

    // edited again: the entries come back; saved with the workstation up, the receipts are marked and linked
    m = DupaSalvare(16, 9890, false);
    conectare(m);
    // The edit is what reads the pending row back into the module's list; DupaSalvare alone leaves
    // the list as the module opened it.
    m->IesTableAfterNetEdit(T());
    ASSERT_EQ(m->BonuriQlvRetail->Count(), 1);
    EXPECT_EQ(m->BonuriQlvRetail->Strings(0), "POS'1|DEMO");
    jos = false;
    m->IesTableAfterNetPost(T());
    EXPECT_EQ(Val("SELECT count(*) FROM bonlinkerr WHERE codies = 9890"), "0");
    EXPECT_EQ(Val("SELECT preluat || '/' || codmonetar FROM emulare WHERE codemulare = 9911"), "1/9890");
    // The invoice is tied to the report through the sale that names it: sale 9911 points at 9891,
    // which gets code 9890.
    EXPECT_EQ(Val("SELECT codmonetar FROM iesiri WHERE codies = 9891"), "9890");
    Inchide();

    // a pending text that is no JSON array is ignored
    Exec("INSERT INTO bonlinkerr (codbonlinkerr, codies, bonuri) VALUES (1, 9890, 'nu e json')");
    m = DupaSalvare(16, 9890, false);
    m->IesTableAfterNetEdit(T());
    EXPECT_EQ(m->BonuriQlvRetail->Count(), 0);
    Inchide();
}

TEST_F(IesiriSalvare, AReportReachingOneOfTwoWorkstationsKeepsTheOtherPending)
{
    Exec("INSERT INTO emulare (codemulare, preluat) VALUES (9931, 0), (9932, 0)");
    Doc(9898, 16);
    TIesiriDB *m = DupaSalvare(16, 9898, false);
    m->ConexiunePost = [this](const String &Baza, const String &Schema) { return PostLocal(Baza, Schema, Baza == "POS1"); };
    // the unreachable one first: the reached one after it must not drop its pending link
    for (const auto &[post, bon] : {std::pair<const char *, const char *>{"POS2|DEMO", "9932"}, {"POS1|DEMO", "9931"}})
    {
        auto *l = new TStringList;
        l->Add(bon);
        m->BonuriQlvRetail->AddObject(post, l);
    }
    m->IesTableAfterNetPost(T());
    // Sale 9931 is marked through the reached workstation and 9932 is not. Both live in the same
    // tables here, so the pending row below is what tells the two workstations apart.
    EXPECT_EQ(Val("SELECT string_agg(codemulare || ':' || preluat, ',' ORDER BY codemulare) FROM emulare WHERE "
                  "codemulare IN (9931, 9932)"),
              "9931:1,9932:0");
    // Only the entry of the unreached workstation may remain in the pending text; the reached one
    // has to be left out.
    EXPECT_EQ(Val("SELECT CASE WHEN bonuri::jsonb = '[{\"PostRetail\": \"POS2\", \"Skema\": \"DEMO\", \"Bonuri\": "
                  "[\"9932\"]}]'::jsonb THEN 'da' ELSE bonuri END FROM bonlinkerr WHERE codies = 9898"),
              "da");
    Inchide();
}

TEST_F(IesiriSalvare, AnInvoiceOfWorkstationReceiptsMarksThemThereAndSkipsAnUnreachableOne)
{
    // Sale 0 is stored on purpose, so that the code "abc" has a row to land on and the result can
    // be seen.
    Exec("INSERT INTO emulare (codemulare, preluat) VALUES (9921, 0), (0, 0)");
    Doc(9892, 19);
    TIesiriDB *m = DupaSalvare(19, 9892, false);
    m->ConexiunePost = [this](const String &Baza, const String &Schema) { return PostLocal(Baza, Schema, Baza == "POS1"); };
    // The unreachable workstation comes first, so the save has to go on past it to mark the sale
    // on the second one.
    for (const char *post : {"POS2|DEMO", "POS1|DEMO"})
    {
        auto *l = new TStringList;
        l->Add("9921");
        l->Add("abc");
        m->BonuriQlvRetail->AddObject(post, l);
    }
    m->IesTableAfterNetPost(T());
    // An invoice writes its code into the sale's document column, where a report uses the taken
    // mark and its own column.
    EXPECT_EQ(Val("SELECT string_agg(codemulare || ':' || COALESCE(codies, 0), ',' ORDER BY codemulare) FROM emulare "
                  "WHERE codemulare IN (0, 9921)"),
              "0:9892,9921:9892")
        << "a code that is no number is sale 0";
    EXPECT_EQ(Val("SELECT count(*) FROM bonlinkerr WHERE codies = 9892"), "0") << "an invoice keeps no pending link";
    Inchide();
}

TEST_F(IesiriSalvare, AReportOverTheRetailServerMarksTheWorkstationsReceiptsOnceItIsUp)
{
    // the workstation: a copy of the retail server's database, firm RETAIL1, with two of its sales and its invoice
    testsupport::ScratchDatabase post(testsupport::Server::Retail);
    // The search path is sent with every call, so each piece of SQL finds the workstation's firm
    // without counting on an earlier session.
    auto ws = [&post](const std::string &sql)
    { testsupport::ExecAsSuperuser(testsupport::Server::Retail, post.Name(), "SET search_path TO retail1, qlvadmin; " + sql); };
    // Sale 501 has an invoice on the workstation and 502 has none, so the report must handle both
    // kinds in one entry.
    ws("INSERT INTO emulare (codemulare, preluat, codies) VALUES (501, 0, 9897), (502, 0, NULL)");
    ws("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc) VALUES (9897, 19, '1', DATE '2024-01-15')");
    Doc(9896, 16);
    // The workstation's invoice is also stored centrally under the same code, 9897, which is the
    // row the report has to be tied to at the end.
    Doc(9897, 19);
    Exec("UPDATE iesiri SET rivuvi = 1 WHERE codies = 9897");
    bool sus = false;
    auto conectare = [&](TIesiriDB *m)
    {
        m->ConexiunePost = [&](const String &Baza, const String &Schema)
        {
            auto s = std::make_unique<TSincronizari>(Baza, Schema, false);
            s->Mute = true;
            TQlvSQLConnection *r = s->RemoteConnection();
            r->Params().SetValues("Server", "127.0.0.1");
            // a port nobody listens on while the workstation is down
            r->Params().SetValues("Port", sus ? QString::number(testsupport::Sandbox(testsupport::Server::Retail).port)
                                              : QString("1"));
            r->Params().SetValues("DataBase", QString::fromStdString(post.Name()));
            r->Params().SetValues("User_Name", "qlvapp");
            r->Params().SetValues("Password", "qlvapp");
            s->ConnectRemote(false);
            return s;
        };
    };
    TIesiriDB *m = DupaSalvare(16, 9896, false);
    conectare(m);
    auto *l = new TStringList;
    l->Add("501");
    l->Add("502");
    m->BonuriQlvRetail->AddObject("CASA1|RETAIL1", l);
    m->IesTableAfterNetPost(T());
    EXPECT_EQ(Val("SELECT count(*) FROM bonlinkerr WHERE codies = 9896"), "1");
    // The block raises an error if a sale was marked, and ws passes that error on. The absence of
    // an exception is therefore the check that nothing was written while the workstation was down.
    EXPECT_NO_THROW(ws("DO $$ BEGIN IF EXISTS (SELECT 1 FROM retail1.emulare WHERE preluat = 1) THEN RAISE EXCEPTION "
                       "'marcat'; END IF; END $$"));
    Inchide();

    sus = true;
    m = DupaSalvare(16, 9896, false);
    conectare(m);
    // The list is not filled by hand the second time: the edit takes it from the pending row, and
    // the save that follows delivers it.
    m->IesTableAfterNetEdit(T());
    m->IesTableAfterNetPost(T());
    EXPECT_EQ(Val("SELECT count(*) FROM bonlinkerr WHERE codies = 9896"), "0");
    EXPECT_NO_THROW(ws("DO $$ BEGIN IF (SELECT count(*) FROM retail1.emulare WHERE preluat = 1 AND codmonetar = 9896) "
                       "<> 2 THEN RAISE EXCEPTION 'bonurile postului nu sunt preluate'; END IF; END $$"))
        << "both sales are marked on the workstation";
    Inchide();
    EXPECT_EQ(Val("SELECT codmonetar FROM iesiri WHERE codies = 9897"), "9896")
        << "the central invoice of a workstation receipt is tied to the report";
}

// ---- barcode terminals ---------------------------------------------------------------------------------------

TEST_F(IesiriSalvare, TheTerminalsFileHasOneRecordPerStockPositionWithPointDecimals)
{
    // One folder receives the exported files and the other stands in for the program's own, where
    // the marker is looked up.
    QTemporaryDir dir, program;
    K("InterfataBCS", "1");
    Doc(9893, 19);
    Exec("UPDATE iesiri SET nrdoc = '123' WHERE codies = 9893");
    struct
    {
        const char *caz;
        bool marcaj;
        const char *fisier;
    } cazuri[] = {{"without the marker", false, "F_123.TXT"}, {"with the marker", true, "F_123_RO123.TXT"}};
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        K("DirExportFactIes", dir.path());
        if (c.marcaj)
        {
            // Creating the file empty is enough, as its presence alone adds the fiscal code to the
            // exported name: F_123.TXT becomes F_123_RO123.TXT. It is not removed afterwards, so
            // the case without the marker has to come first.
            QFile f(program.filePath("BCSCodFiscal.dat"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        TIesiriDB *m = DupaSalvare(19, 9893, false);
        // The number and the fiscal code are set on the module's header, since the append gave it
        // values of its own and both go into the file's name.
        T()->Fields(fIESIRI_Nrdoc)->SetAsString("123");
        T()->Fields(fIESIRI_Codfiscal)->SetAsInteger(7005);
        m->DirectorProgram = program.path();
        Linie(m, "=", 5, 10);
        // Three positions of one line, told apart by their series, must give three records and not
        // one record for the line.
        for (const char *serie : {"S1", "S2", "S3"})
        {
            Livrare(1, 1.25);
            m->Livr1->Edit();
            m->Livr1->Fields(fLIVR1_Serie)->SetAsString(serie);
            m->Livr1->Post();
        }
        // The cursor is still on the last position, S3. Raising it to 2.5 makes the three add up
        // to the line's 5, since 1.25 + 1.25 + 2.5 = 5.
        m->Livr1->Edit();
        m->Livr1->Fields(fLIVR1_Cant)->SetAsFloat(2.5);
        m->Livr1->Post();
        Linie(m, "S", 2, 7.5);
        ASSERT_TRUE(m->ExistaDirectorExportBCS());
        m->IesTableAfterNetPost(T());
        QFile f(QDir(dir.path()).filePath(c.fisier));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.fisier;
        const QStringList linii = QString::fromUtf8(f.readAll()).split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
        // Three records for the stock positions and one for the service line, which has no
        // position and is written from the line itself.
        ASSERT_EQ(linii.size(), 4);
        // Just the start of the record is compared, up to the series. The decimals need a point
        // because the comma separates the fields.
        EXPECT_TRUE(linii[0].startsWith("5940000000011,0,1.25,10,Paine 500g,bucata,S1,")) << linii[0].toStdString();
        EXPECT_TRUE(linii[2].startsWith("5940000000011,0,2.5,10,Paine 500g,bucata,S3,")) << linii[2].toStdString();
        // The service has no barcode, so its record starts with an empty field, and its quantity
        // and price are the line's own.
        EXPECT_TRUE(linii[3].startsWith(",0,2,7.5,Transport,")) << linii[3].toStdString();
        f.close();
        // Removed so that the next case cannot read an old file and the last check can expect an
        // empty folder.
        QFile::remove(QDir(dir.path()).filePath(c.fisier));
        Inchide();
    }
    // a folder that does not exist: no file, no message
    K("DirExportFactIes", dir.path() + "/lipsa");
    TIesiriDB *m = DupaSalvare(19, 9893, false);
    EXPECT_FALSE(m->ExistaDirectorExportBCS());
    m->IesTableAfterNetPost(T());
    EXPECT_TRUE(Mesaje.empty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    Inchide();
}

// ---- extension rows ----------------------------------------------------------------------------------------

TEST_F(IesiriSalvare, AnInvoicesExtensionRowsAreStoredAndReadBackInANewSession)
{
    int cod = 9750;
    for (const char *t : {"IESIRIEXT", "IESIRI1EXT"})
    {
        ++cod;
        Exec(QString("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (%1, '%2')").arg(cod).arg(t));
        Exec(QString("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, "
                     "indexlocal) VALUES (%1, %1, '%2', 'Camp', 'A', 30, 0, 1)")
                 .arg(cod)
                 .arg(String(t) == "IESIRIEXT" ? "NRCONTRACTCLIENT" : "LOTCLIENT"));
    }
    // Run after the field is described and before the module opens, since both the module and the
    // queries below use the configured column by name.
    Exec("SELECT pkg_cfgtables_check_struct_extensie('IESIRIEXT', 'CODIES')");
    Exec("SELECT pkg_cfgtables_check_struct_extensie('IESIRI1EXT', 'CODIES1')");
    ContabilitateFactura();
    TIesiriDB *m = Modul(19);
    FacturaContabila(m);
    ASSERT_EQ(m->IesiriEXT->RecordCount(), 1) << "a new invoice gets its extension row";
    m->IesiriEXT->Edit();
    m->IesiriEXT->FieldByName("NRCONTRACTCLIENT")->SetAsString("C-7");
    m->IesiriEXT->Post();
    for (const char *lot : {"L1", "L2"})
    {
        // The first lot goes on the line the invoice already has; for the second one a line is
        // added first, so each lot has its own extension row.
        if (String(lot) == "L2")
        {
            // a service on the sales account, with its VAT
            Linie(m, "S", 1, 5);
            m->Iesiri1->Edit();
            m->Iesiri1->Fields(fIESIRI1_Contserviciu)->SetAsInteger(707);
            m->Iesiri1->Fields(fIESIRI1_Simbolcontserv)->SetAsString("707");
            m->Iesiri1->Fields(fIESIRI1_Codtva)->SetAsInteger(1);
            m->Iesiri1->Fields(fIESIRI1_Proctva)->SetAsFloat(19);
            // VAT of 19% on one unit at 5 is 0.95.
            m->Iesiri1->Fields(fIESIRI1_Tva)->SetAsFloat(0.95);
            m->Iesiri1->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
            m->Iesiri1->Post();
        }
        // The newest line's extension row is the last one, so the lot is written on the line just
        // added.
        m->Iesiri1EXT->Last();
        m->Iesiri1EXT->Edit();
        m->Iesiri1EXT->FieldByName("LOTCLIENT")->SetAsString(lot);
        m->Iesiri1EXT->Post();
    }
    T()->NetPost();
    const int64_t doc = T()->Fields(fIESIRI_Codies)->AsLargeInt();
    ASSERT_GT(doc, 0);
    Inchide();
    EXPECT_EQ(Val("SELECT string_agg(e.lotclient, ',' ORDER BY l.indexlocal) FROM iesiri1ext e JOIN iesiri1 l ON "
                  "l.codies1 = e.codies1 WHERE l.codies = " +
                  IntToStr(doc)),
              "L1,L2")
        << "each line's row follows the line's stored code";
    // The service adds its 5 to the sales, 100 + 5 = 105, and its 0.95 to the VAT, 19 + 0.95 =
    // 19.95. The cost of goods stays at 60, as a service takes nothing out of stock.
    EXPECT_EQ(Jurnal(19, doc), "4111/4427=19.95 4111/707=105 607/371=60");
    JurnalEchilibrat(19, doc);

    TQlvSQLConnection *b = Sesiune();
    // The opening goes through the global connection, so it is pointed at the new session to prove
    // that the rows come from the database, and put back before the test ends.
    Qlv32_MainSQLConnection = b;
    ASSERT_TRUE(DeschideIesire(doc, 19));
    ASSERT_EQ(IesiriDB->IesiriEXT->RecordCount(), 1);
    EXPECT_EQ(IesiriDB->IesiriEXT->FieldByName("NRCONTRACTCLIENT")->AsString(), "C-7");
    EXPECT_EQ(IesiriDB->Iesiri1EXT->RecordCount(), 2);
    Inchide();
    Qlv32_MainSQLConnection = a;
}

// With the firm asking for them, the save of an invoice asks its header extension values, titled with its number;
// what the user types is stored with the invoice.
TEST_F(IesiriSalvare, AnInvoicesSaveAsksItsHeaderExtensionValuesWhenTheFirmWantsThem)
{
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (9761, 'IESIRIEXT')");
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, indexlocal) "
         "VALUES (9761, 9761, 'NRCONTRACTCLIENT', 'Contract client', 'A', 30, 0, 1)");
    Exec("SELECT pkg_cfgtables_check_struct_extensie('IESIRIEXT', 'CODIES')");
    Constant(9762, "CereDateIesiriEXT", "0");
    ContabilitateFactura();
    struct
    {
        const char *caz;
        const char *cere;
        int tip;
        // One text serves three purposes: what is typed in the window, what must be stored, and,
        // when empty, the sign that no window may appear.
        const char *stocat; // the stored value; empty when nothing was asked
        const char *jurnal;
    } cazuri[] = {{"an invoice, the firm asks", "1", 19, "C-9", "4111/4427=19 4111/707=100 607/371=60"},
                  {"an invoice, the firm does not ask", "0", 19, "", "4111/4427=19 4111/707=100 607/371=60"},
                  // not yet invoiced: the client's delivery notes account, the VAT not yet due
                  {"a delivery note is never asked", "1", 20, "", "418/4426=19 418/707=100 607/371=60"}};
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        SetConstant(9762, "CereDateIesiriEXT", c.cere);
        TIesiriDB *m = Modul(c.tip);
        FacturaContabila(m);
        String titlu, eticheta;
        bool intrebat = false;
        if (*c.stocat)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    // The cast is to a reference, so a window of another type throws instead of
                    // being filled in by mistake.
                    auto &p = dynamic_cast<TQlvDataPanelFrm &>(f);
                    intrebat = true;
                    titlu = p.Caption();
                    eticheta = p.DataTextLabel->Caption();
                    h.SetText(p.MainFieldEdit, c.stocat);
                    h.Click(p.BOk);
                });
        // Read before the save, because the window's title is compared with the number the invoice
        // had when it was asked.
        const String nr = T()->Fields(fIESIRI_Nrdoc)->AsString();
        T()->NetPost();
        // No expectation may be left over, which proves that the window really opened in the case
        // that wants it.
        EXPECT_EQ(h.PendingExpectations(), 0);
        const int64_t doc = T()->Fields(fIESIRI_Codies)->AsLargeInt();
        ASSERT_GT(doc, 0);
        Inchide();
        EXPECT_EQ(intrebat, *c.stocat != 0);
        if (intrebat)
        {
            EXPECT_TRUE(titlu.contains(nr)) << titlu.toStdString() << " / " << nr.toStdString();
            EXPECT_TRUE(eticheta.contains("Contract client")) << eticheta.toStdString();
        }
        TQlvSQLConnection *b = Sesiune();
        // The maximum of no rows is NULL and is turned into an empty string, so the check holds
        // both when no extension row is stored and when its value is empty.
        EXPECT_EQ(Scalar(b, "SELECT COALESCE(max(nrcontractclient), '') FROM iesiriext WHERE codies = " +
                                IntToStr(doc)),
                  String(c.stocat));
        b->Close();
        EXPECT_EQ(Jurnal(c.tip, doc), c.jurnal);
        JurnalEchilibrat(c.tip, doc);
    }
}

// ---- lookup views ----------------------------------------------------------------------------------------------

TEST_F(IesiriSalvare, LookupViewsOfPartnersInvoicesAndDeliveryNotes)
{
    Doc(9894, 19);
    Doc(9895, 20);
    // The note's lines are of types G and T and both still have a rest to invoice; the two views
    // further down judge this same note differently.
    Linie1(98951, 9895, "G", 2, 2);
    Linie1(98952, 9895, "T", 1, 1);
    TIesiriDB *m = Modul(20);
    auto randuri = [this](TQlvDBDataViewInfo *v)
    {
        // The view's text is built by its own handler from the module's current filter, so the
        // handler runs first on each call. The placeholder is then dropped, since the text is not
        // valid SQL while it is there.
        v->OnCustomizeSqlText(v);
        String sql = v->SQL()->Text();
        sql.replace("<where_filter>", "");
        return Run(sql);
    };
    m->FiltruPart = 0;
    EXPECT_EQ(randuri(m->ViewMicAbon).RowCount(), 0) << "no partner, no invoices";
    // With the partner set, the view returns invoice 9894 and leaves out delivery note 9895 of the
    // same partner.
    m->FiltruPart = 7001;
    const TQlvSQLRows abon = randuri(m->ViewMicAbon);
    ASSERT_EQ(abon.RowCount(), 1);
    EXPECT_EQ(abon.AsString(0, abon.ColIndex("CODIES")), "9894");
    const TQlvSQLRows ae = randuri(m->View_Mic_AE);
    ASSERT_EQ(ae.RowCount(), 1);
    EXPECT_EQ(ae.AsString(0, ae.ColIndex("STAREAVIZ")), "NEFACTURAT");
    // This view's text is built by Make_Sql_Views and not by its own handler. It calls the note
    // NEFACTURABIL where the small view says NEFACTURAT.
    m->Make_Sql_Views(m->V_Iesiri_AE);
    const TQlvSQLRows mare = Run(m->V_Iesiri_AE->SQL()->Text().replace("<where_filter>", ""));
    EXPECT_EQ(mare.AsString(0, mare.ColIndex("STAREAVIZ")), "NEFACTURABIL");
    const TQlvSQLRows gen = randuri(m->V_IESIRI_GENERATOR);
    EXPECT_EQ(gen.RowCount(), 1);
    Inchide();
}

// ---- reversal quantities -------------------------------------------------------------------------------------

TEST_F(IesiriSalvare, TheReversalWindowTakesAllGivesBackAndChangesNothingOnExit)
{
    TMemTable d(nullptr);
    d.FieldDefs().Add("PrefixDoc", ftString, 10);
    d.FieldDefs().Add("NrDoc", ftString, 20);
    d.FieldDefs().Add("DataDoc", ftDate);
    d.FieldDefs().Add("DEN_PART", ftString, 50);
    d.FieldDefs().Add("Denumire", ftString, 50);
    d.FieldDefs().Add("Cant", ftBCD);
    d.FieldDefs().Add("Preluat", ftBCD);
    d.FieldDefs().Add("CodObiect", ftLargeint);
    d.FieldDefs().Add("CodIntr1", ftLargeint);
    d.CreateDataSet();
    struct
    {
        double cant, preluat;
    } randuri[] = {{3, 0}, {0, 0}, {-1, 0}, {2, 1.5}};
    // The rows cover a quantity that can be taken, a zero, a negative one and one already taken in
    // part.
    for (const auto &r : randuri)
    {
        d.Append();
        d.FieldByName("Cant")->SetAsFloat(r.cant);
        d.FieldByName("Preluat")->SetAsFloat(r.preluat);
        d.Post();
    }
    // Writes the rows as remaining/taken pairs. It walks the table from the first row each time,
    // so the result does not depend on where the window left the cursor.
    auto stare = [&d]
    {
        String s;
        for (d.First(); !d.Eof(); d.Next())
            s += d.FieldByName("Cant")->AsString() + "/" + d.FieldByName("Preluat")->AsString() + ";";
        return s;
    };
    TEStornoFromIntr f(nullptr);
    f.Ds->SetDataSet(&d);
    f.SetCaption("Intrari la articolul : Paine");
    String laAratare, dupaInapoi, dupaTot;
    // The window runs modally, so its states are gathered in this handler and compared after it
    // has closed.
    h.ExpectModal(
        [&](TCustomForm &)
        {
            laAratare = stare();
            // This title button gives everything back, and the next one takes everything again.
            f.GridColumns6TitleButtonClick(&f);
            dupaInapoi = stare();
            f.GridColumns5TitleButtonClick(&f);
            dupaTot = stare();
            h.Click(f.BIesire);
        });
    EXPECT_EQ(f.ShowModal(), mrCancel);
    // Showing the window already takes all that is positive: 3/0 becomes 0/3, and 2/1.5 becomes
    // 0/3.5, written with the session's decimal comma. The zero and the negative row stay as they
    // are.
    EXPECT_EQ(laAratare, "0/3;0/0;-1/0;0/3,5;");
    // Giving back moves the whole taken quantity, so the last row becomes 3.5/0 and not the 2/1.5
    // it started from.
    EXPECT_EQ(dupaInapoi, "3/0;0/0;-1/0;3,5/0;");
    EXPECT_EQ(dupaTot, laAratare);
}
} // namespace
