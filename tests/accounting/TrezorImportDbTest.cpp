// Statement import into a sandbox bank document: the transactions a reader hands over become lines, with the
// partner, employee, own account or fee account behind them; the dialect of the document's bank; the fees a
// reader collected written onto their lines.
#include "accounting/statements/InfoPachet940.h"
#include "accounting/statements/LibraBankIntf.h"
#include "accounting/treasury/MT940.h"
#include "accounting/treasury/TrezorFrm.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/HttpServer.h"
#include "platform/os/Process.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Digest.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Drives the import through the real bank document window over a sandbox database and reads back
// the in-memory tables it fills: lines in Trezor1, obligations in OBLIGPIF, settlements in
// Stingere. Transactions arrive by three routes: reader fields set by hand, an MT940 file picked
// through a hooked open dialog, and JSON served by a TLS server on the local machine. The fixtures
// build on one another, the base one giving session, constants, document and window, the derived
// ones adding invoices, files or a bank. A test opens a document, feeds it, then reads the
// results. The window, the data module, the constants and the working month hang on global
// pointers, so teardown has to undo them in a set order.
FORMS_TEST_ENVIRONMENT;

namespace
{
// Holds what one test needs to import into one open document: connection, constants, browse list,
// window, and the queue of answers to dialogs. Several of these are also reached through globals
// (TrezorDB, KConst, g_AnLuna, DrepturiAccess), so a new member that a global points to needs its
// own step in TearDown.
class TrezorImport : public DataFixture
{
public:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        InstallQlvMultiLangDlgHooks();
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        // Answers modal forms in place of a user, so that no test waits on a window. A form that
        // is not a message goes to laForma when one is set. Anything else is noted in mesaje and
        // takes the next queued answer, or mrOk once the queue is empty: with {mrYes} queued, the
        // first message gets mrYes and a second one mrOk.
        platform::SetModalHook(
            [this](TCustomForm *f)
            {
                auto *m = dynamic_cast<TMessageForm *>(f);
                if (!m && laForma)
                {
                    // A form handled here is not noted in mesaje, which is why a test can expect
                    // no messages even though the package dialog did open.
                    f->SetModalResult(laForma(f));
                    return;
                }
                mesaje.push_back(m ? m->MsgLAbel->Caption() : f->ClassName());
                TModalResult r = mrOk;
                if (!raspunsuri.empty())
                {
                    r = raspunsuri.front();
                    raspunsuri.pop_front();
                }
                f->SetModalResult(r);
            });
        // Working and current month are March 2024, with January as the initial one. The month
        // checks of the package dialog depend on this: 29.02.2024 counts as an earlier month and
        // 01.04.2024 as a later one.
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetCurent({2024, 3});
        a = NewConnection("DEMO", "admin");
        a->Open();
        a->VS.g_Subunitate = 2;
        a->VS.g_FirmaCurenta = 1;
        a->VS.g_sUser = "admin";
        a->VS.g_UserID = 1;
        a->VS.AnLucru = 2024;
        a->VS.LunaLucru = 3;
        // User 1 and subunit 2 are given twice, in the connection's VS fields above and through
        // the server's own functions here. Change both places together, or client code and SQL
        // would work for different users or subunits.
        a->ExecSQL("SELECT pkg_globals_setuserid(1)");
        a->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
        Qlv32_MainSQLConnection = a;
        // 7101 has a number that names no bank the tests look for, while 7103 carries INGB in its
        // number, which the test of taxes as fee lines relies on. 7103 also serves as the other
        // account in the transfer tests.
        a->ExecSQL("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea) VALUES "
                   "(7101, 'RO49BANK', 1, 0, 2), (7103, 'RO11INGB0001', 1, 0, 2)");
        // The rows have to be in the tables before the constants object is made over the same
        // connection. Tests that need other values call Constante again before they open their
        // document.
        Constante({});
        KConst = nullptr;
        k = std::make_unique<TKConst>(nullptr, a);
        k->QuietMode = true;
        // These two constants are filled on the object itself and not through the tables, so
        // Constante neither writes nor resets them.
        for (TConstObj *o : {k->K_Holding, k->K_BlocajTrezor})
        {
            o->Cod = 1;
            o->Valoare = "0";
            o->Virgina = false;
        }
        KConst = k.get();
        // Drept replaces both globals, so the values from before are kept for TearDown to put
        // back.
        oldUser = QLVDB_UserCode;
        oldRights = DrepturiAccess;
    }
    void TearDown() override
    {
        // The global goes back to the old table before the fixture's own rights table is destroyed
        // with it; otherwise it would point at freed memory.
        DrepturiAccess = oldRights;
        QLVDB_UserCode = oldUser;
        laForma = nullptr;
        platform::SetCommonDialogHook(nullptr);
        // A reader handed over by a test lives on that test's stack and may be gone by now. The
        // pointer is cleared first, so that the window's destruction cannot reach it.
        if (f)
            f->MT940 = nullptr;
        delete f;
        f = nullptr;
        if (TrezorDB)
        {
            // Document leaves the table in insert. The pending record is cancelled before the view
            // is detached and the module released, and the state is asked first because a test may
            // have ended the insert or never begun one.
            if (TrezorDB->TrezorTable->NetState() == dsNetEdit || TrezorDB->TrezorTable->NetState() == dsNetInsert)
                TrezorDB->TrezorTable->NetCancel();
            TrezorDB->TrezorTable->SetCurrentView(nullptr);
        }
        // Repeated until the global is null, so that a module taken more than once does not live
        // on into the next test. The loop ends only because ReleaseModule clears the pointer
        // passed to it.
        while (TrezorDB)
            TQlvDBModule::ReleaseModule(TrezorDB);
        // The list goes only now, after SetCurrentView(nullptr) has detached it from the table
        // that used it.
        list.reset();
        platform::SetModalHook(nullptr);
        // The global is cleared before its object is destroyed, so nothing that runs in between
        // can read constants through a dead pointer.
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        MsgDlgUnattended = oldUnattended;
        DataFixture::TearDown();
    }
    // The firm constants the window and the import read: the given values, the rest 0.
    void Constante(const std::vector<std::pair<const char *, const char *>> &Valori)
    {
        // Codes 9700 to 9799 belong to the tests, and clearing the whole range lets this be called
        // several times in one test. Values go first, then their months, then the constants they
        // hang on.
        a->ExecSQL("DELETE FROM constval WHERE codconstluna BETWEEN 9700 AND 9799");
        a->ExecSQL("DELETE FROM constluna WHERE codconstluna BETWEEN 9700 AND 9799");
        a->ExecSQL("DELETE FROM const1 WHERE codconst1 BETWEEN 9700 AND 9799");
        int cod = 9700;
        for (const char *simbol : {"PlatiOrdFurn", "TipTVAImplicit", "CViramenteInterne", "FormatMT940", "BTRLNou",
                                   "ContIntermSalarii", "StingFactAutomat", "TVAIncasariAvans"})
        {
            // Two symbols do not default to 0: CViramenteInterne starts as 581 and TipTVAImplicit
            // as 1. A value in Valori still wins, so {{"CViramenteInterne", "9581"}} replaces the
            // 581 and leaves the other seven as they were.
            String v = String(simbol) == "CViramenteInterne" ? "581" : String(simbol) == "TipTVAImplicit" ? "1" : "0";
            // Valori can only override the symbols listed above. A pair with another symbol is
            // passed over without a word, so such a constant has to be written with ScrieConstanta
            // directly.
            for (const auto &[s, val] : Valori)
                if (String(s) == simbol)
                    v = val;
            ScrieConstanta(a, ++cod, simbol, v);
        }
    }
    // A new bank document on the account, in insert, with the window over it.
    void Document(int64_t Cont = 7101, const String &NrCont = "RO49BANK")
    {
        TQlvDBModule::AllocModule(TrezorDB, &TTrezorDB::Make, a);
        TrezorDB->SetTag(30);
        // No document has the code -1, so the list opens empty and the record appended below is
        // the one the window works on. The list must outlive its use as the table's current view.
        list = std::make_unique<BrowseList>(a, "SELECT codtrezor FROM trezor WHERE codtrezor = -1", "PKG_TREZOR");
        TQlvDBMasterTable *t = TrezorDB->TrezorTable;
        t->SetConnection(a);
        t->SetCurrentView(list.get());
        t->Open();
        // The document is left in insert and is not posted here, so closing it with a cancel drops
        // it. The window is made last because it works over TrezorDB and the fields filled here.
        t->NetAppend();
        t->Fields(fTREZOR_DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 14));
        t->Fields(fTREZOR_CodBanca)->SetAsLargeInt(Cont);
        t->Fields(fTREZOR_NrCont)->SetAsString(NrCont);
        t->Fields(fTREZOR_SimbolMoneda)->SetAsString("RON");
        t->Fields(fTREZOR_CodMoneda)->SetAsLargeInt(0);
        f = new TFrmTrezor(nullptr);
    }
    void TearDownDocument()
    {
        // Undoes Document in the middle of a test so that another one can be opened, in the same
        // order as TearDown. The cancel here is unconditional, so the document must still be in
        // insert. What the import put in the in-memory tables goes with the module, while rows a
        // test wrote by SQL stay.
        f->MT940 = nullptr;
        delete f;
        f = nullptr;
        TrezorDB->TrezorTable->NetCancel();
        TrezorDB->TrezorTable->SetCurrentView(nullptr);
        TQlvDBModule::ReleaseModule(TrezorDB);
    }
    // One transaction handed over by the reader as its dialect would.
    struct Tranz
    {
        // The defaults make a debit of 100,00 without a fee, as a payment order with no partner
        // data. Amounts are text with a decimal comma. Tests name just the fields that differ, and
        // C++ requires designated initializers in declaration order, so moving a field here breaks
        // the calls that use it.
        String DC = "D", Valoare = "100,00", Comision = "0", Obs = "PLATA";
        int32_t Obiect = 0, LastObiect = -1;
        String LastDC = "D", NrDoc, TipDoc = "OP", Cui, Den, Iban;
    };
    // Plays the part of a reader that has just parsed one transaction: it copies the fields onto r
    // and calls the window's line handler directly. FSerieDoc, FFacturiStinse, TipImport, CodCasa
    // and SimbolCasa are not touched, so whatever a test put there stays in force for later calls
    // with the same reader.
    void Preda(TMT940 &r, const Tranz &t)
    {
        r.FDebitCredit = t.DC;
        r.FValoare = t.Valoare;
        r.FComision = t.Comision;
        r.FObservatii = t.Obs;
        r.FObiectTranz = t.Obiect;
        r.LastObiectTranz = t.LastObiect;
        r.FLastDebitCredit = t.LastDC;
        r.FNrDoc = t.NrDoc;
        r.FTipDoc = t.TipDoc;
        r.CUI_CNP = t.Cui;
        r.DEN_PARTENER = t.Den;
        r.ContPartener = t.Iban;
        r.FDataTranzactie = EncodeDate(2024, 3, 14);
        // The handler takes its data from this pointer and not from an argument. It is set just
        // for the call, because r belongs to the caller.
        f->MT940 = &r;
        f->OnImportLinieMT940(nullptr);
        f->MT940 = nullptr;
    }
    // The readers below work on the current row. After Preda that is the line the import has just
    // made or changed, so a test has to check it before handing over the next transaction.
    TDataSet *L() const { return TrezorDB->Trezor1; }
    double V(int Field) const { return L()->Fields(Field)->AsFloat(); }
    int64_t I(int Field) const { return L()->Fields(Field)->AsLargeInt(); }
    String S(int Field) const { return L()->Fields(Field)->AsString(); }
    // The obligations of the current line, as "meaning/value/link text" joined.
    String Obligatii()
    {
        String r;
        TDataSet *o = TrezorDB->OBLIGPIF;
        // The key is taken before the walk, because OBLIGPIF holds the obligations of the whole
        // document and the rows have to be picked by line.
        const int64_t linie = I(fTREZOR1_CodTrezor1);
        // The walk uses the live dataset and leaves it at its end. A test that then needs one
        // obligation's fields has to Locate it again.
        for (o->First(); !o->Eof(); o->Next())
            if (o->Fields(fOBLIGPIF_CodTrezor1)->AsLargeInt() == linie)
                r += (r.isEmpty() ? "" : ";") + o->Fields(fOBLIGPIF_Semnificatie)->AsString() + "/" +
                     FormatFloat("0.00", o->Fields(fOBLIGPIF_Valoare)->AsFloat()) + "/" +
                     o->Fields(fOBLIGPIF_DenDocLegatura)->AsString();
        return r;
    }

    TQlvSQLConnection *a = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<BrowseList> list;
    TFrmTrezor *f = nullptr;
    // The messages shown, as the dialog shows them, joined.
    String Mesaje() const
    {
        String r;
        for (const String &m : mesaje)
        {
            String key, shown;
            // The captions are stored raw and turned into shown text only here. Texts with
            // parameters keep markers such as @20 and @11 around the value, so expected strings
            // have to contain them.
            MsgClearUNIC(MsgPrepareText(m), key, shown);
            r += (r.isEmpty() ? "" : " | ") + shown;
        }
        return r;
    }
    // Only the user's rights given: Functie allowed or not.
    void Drept(bool Permis)
    {
        // Builds a rights table of one row, the import right with access 1 or 0, and points the
        // global at it after it is filled. It is indexed by the function code, the column that
        // names a right.
        rights = std::make_unique<TMemTable>();
        rights->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        rights->FieldDefs().Add("ACCES", ftInteger);
        rights->CreateDataSet();
        rights->AppendRecord({String("IMPORTMT940"), Permis ? 1 : 0});
        rights->SetIndexFieldNames("CODEXTERNFUNCTIE");
        DrepturiAccess = rights.get();
        QLVDB_UserCode = 1;
    }

    // Grows through the whole test. One that checks several cases clears it between them, or the
    // texts of earlier cases would be joined to the next.
    std::vector<String> mesaje;
    std::deque<TModalResult> raspunsuri;
    // When set, it decides the result of modal forms that are not messages. The file import tests
    // use it to press buttons in the package dialog.
    std::function<TModalResult(TCustomForm *)> laForma;
    std::unique_ptr<TMemTable> rights;
    TMemTable *oldRights = nullptr;
    int64_t oldUser = 0;
    bool oldUnattended = false;
};
} // namespace

TEST_F(TrezorImport, AnOrdinaryTransactionBecomesALineWithItsAmountsAndDocument)
{
    Document();
    TMT940 baza("", "", "");
    TMT940_BRD brd("", "", "");

    // a pending transaction makes no line, in any letter case
    Preda(baza, {.Obs = "Tranzactie in asteptare 12"});
    // The word for pending is recognised in mixed case here and in capitals in the bank interface
    // test; neither produces a row.
    EXPECT_TRUE(L()->IsEmpty());

    // a card-terminal settlement is booked before its fee
    Preda(baza, {.DC = "C", .Valoare = "97,50", .Comision = "2,50", .Obs = "TOTAL RECEIVED POS 14.03"});
    EXPECT_EQ(I(fTREZOR1_TipTranz), 1);
    // The settlement text makes the import rebuild the gross amount: 97,50 received plus 2,50 fee
    // gives 100,00, with the fee also kept in its own field.
    EXPECT_DOUBLE_EQ(V(fTREZOR1_ValDoc), 100.00);
    EXPECT_DOUBLE_EQ(V(fTREZOR1_Comision), 2.50);
    // the base reader's lines are payment orders numbered by their count
    EXPECT_EQ(S(fTREZOR1_Doc), "OP");
    EXPECT_EQ(I(fTREZOR1_NrDoc), 1);
    // With no partner found, the line's name is just the kind, here clients for a credit and below
    // suppliers for a debit. A found partner would follow after a carriage return.
    EXPECT_EQ(S(fTREZOR1_DenTranz), "Clienti :");

    // the same fee without the settlement text leaves the amount as read
    Preda(baza, {.Valoare = "-97,50", .Comision = "2,50"});
    EXPECT_EQ(I(fTREZOR1_TipTranz), 0);
    // The sign is dropped, as the direction comes from the debit or credit mark: -97,50 is stored
    // as 97.50 on a line of type 0. The fee of 2,50 is not added this time.
    EXPECT_DOUBLE_EQ(V(fTREZOR1_ValDoc), 97.50);
    EXPECT_EQ(I(fTREZOR1_NrDoc), 2);
    EXPECT_EQ(S(fTREZOR1_DenTranz), "Furnizori :");

    // a bank's own kind and number; a number that is not one becomes 1
    Preda(brd, {.NrDoc = "AB12", .TipDoc = "CEC"});
    EXPECT_EQ(S(fTREZOR1_Doc), "CEC");
    EXPECT_EQ(I(fTREZOR1_NrDoc), 1);
    Preda(brd, {.NrDoc = "4711"});
    EXPECT_EQ(I(fTREZOR1_NrDoc), 4711);
    // Five transactions were handed over and four lines exist, since the pending one left nothing
    // behind.
    EXPECT_EQ(L()->RecordCount(), 4);
}

TEST_F(TrezorImport, OnlyTheWantedDirectionIsImported)
{
    Document();
    TMT940 baza("", "", "");
    TMT940_UNICREDIT uni("", "", "");
    TMT940_Garanti garanti("", "", "");
    // With TipImport at 1 debits come in and credits are dropped, as the first two calls show. The
    // same value is set on all three readers, so the differences below come from the reader's
    // class alone.
    baza.TipImport = uni.TipImport = garanti.TipImport = 1;
    Preda(baza, {.DC = "C"});
    EXPECT_TRUE(L()->IsEmpty());
    Preda(baza, {.DC = "D", .Valoare = "10"});
    ASSERT_EQ(L()->RecordCount(), 1);
    // a UniCredit-family fee goes with the transaction before it, whatever its own direction
    Preda(uni, {.DC = "C", .Comision = "1,25", .Obiect = -10, .LastObiect = 0, .LastDC = "D"});
    // The fee is marked as a credit but follows a debit, so it is accepted and written onto the
    // line of 10. The next call reverses both marks and is ignored, which leaves 1.25 in place.
    EXPECT_DOUBLE_EQ(V(fTREZOR1_Comision), 1.25);
    Preda(uni, {.DC = "D", .Comision = "9", .Obiect = -10, .LastObiect = 0, .LastDC = "C"});
    EXPECT_DOUBLE_EQ(V(fTREZOR1_Comision), 1.25);
    // a Garanti fee has a direction of its own
    Preda(garanti, {.DC = "C", .Comision = "3", .Obiect = -10, .LastObiect = 0, .LastDC = "D"});
    EXPECT_DOUBLE_EQ(V(fTREZOR1_Comision), 1.25);
    Preda(garanti, {.DC = "D", .Comision = "3", .Obiect = -10, .LastObiect = 0, .LastDC = "C"});
    // Here the fee's own mark counts, so a debit is accepted even after a credit. The new fee
    // replaces the old one: the result is 3 and not 4.25.
    EXPECT_DOUBLE_EQ(V(fTREZOR1_Comision), 3);
    // None of the four fees added a line of its own. Those that were accepted changed the line
    // already there.
    EXPECT_EQ(L()->RecordCount(), 1);
}

TEST_F(TrezorImport, FeesGoOntoTheLineBeforeOrBecomeFeeLines)
{
    Document();
    TMT940_BRD brd("", "", "");
    TMT940 baza("", "", "");
    // a fee before any line is a fee line when it is a debit
    Preda(brd, {.Comision = "4,00", .Obiect = -10});
    // No transaction came before, so there is no line to carry the fee and it becomes one itself.
    // Its amount is the fee of 4,00, not the default Valoare of 100,00 that the reader also holds.
    ASSERT_EQ(L()->RecordCount(), 1);
    EXPECT_EQ(I(fTREZOR1_ObiectTranz), 5);
    EXPECT_DOUBLE_EQ(V(fTREZOR1_ValDoc), 4.00);
    Preda(brd, {.Valoare = "50"});
    // the first fee lands on the line before, the second is a fee line as a debit and dropped as a credit
    Preda(brd, {.Comision = "1,50", .Obiect = -10, .LastObiect = 0});
    // The previous transaction was an ordinary one (LastObiect 0), so the fee goes into its fee
    // field and the amount of 50 stays as it was.
    EXPECT_DOUBLE_EQ(V(fTREZOR1_Comision), 1.50);
    EXPECT_DOUBLE_EQ(V(fTREZOR1_ValDoc), 50);
    Preda(brd, {.DC = "C", .Comision = "0,75", .Obiect = -10, .LastObiect = -10});
    // Still the first fee line and the line of 50: a credit fee that follows another fee is
    // dropped, and the fee of 1,50 on the earlier line is not overwritten.
    EXPECT_EQ(L()->RecordCount(), 2);
    Preda(brd, {.Comision = "0,75", .Obiect = -10, .LastObiect = -10});
    ASSERT_EQ(L()->RecordCount(), 3);
    EXPECT_EQ(I(fTREZOR1_ObiectTranz), 5);
    EXPECT_DOUBLE_EQ(V(fTREZOR1_ValDoc), 0.75);
    // A fee line also gets an obligation of its own for the same amount, booked directly on an
    // account and not against a document.
    EXPECT_EQ(Obligatii(), "950/0,75/Direct pe cont");
    // another reader's -10 is an ordinary line
    Preda(baza, {.Valoare = "8", .Obiect = -10});
    // The meaning of -10 belongs to the reader's class. The base reader keeps the code on the
    // line, takes the amount from Valoare and makes no obligation.
    EXPECT_EQ(I(fTREZOR1_ObiectTranz), -10);
    EXPECT_DOUBLE_EQ(V(fTREZOR1_ValDoc), 8);
    EXPECT_EQ(Obligatii(), "");
}

TEST_F(TrezorImport, ATaxIsAFeeLineOnAnIngAccountAndAnOrdinaryLineOnBrd)
{
    {
        // The number of this account contains INGB. That makes object 5 a fee line whose amount
        // comes from Comision, 12,00, while Valoare still holds the default 100,00.
        Document(7103, "RO11INGB0001");
        TMT940 baza("", "", "");
        Preda(baza, {.Comision = "12,00", .Obs = "COMISION", .Obiect = 5});
        EXPECT_EQ(I(fTREZOR1_ObiectTranz), 5);
        EXPECT_DOUBLE_EQ(V(fTREZOR1_ValDoc), 12.00);
        EXPECT_TRUE(S(fTREZOR1_DenTranz).startsWith("Datorii, taxe, impozite \r"));
        EXPECT_EQ(Obligatii(), "950/12,00/Direct pe cont");
        EXPECT_EQ(S(fTREZOR1_Obs), "COMISION");
    }
    // The first document has to be closed before another is opened, because Document overwrites
    // the window pointer and the list and takes the data module again.
    TearDownDocument();
    Document();
    TMT940_BRD brd("", "", "");
    Preda(brd, {.Valoare = "12,00", .Obiect = 5, .NrDoc = "7"});
    EXPECT_EQ(S(fTREZOR1_DenTranz), "Datorii, taxe, impozite");
    // On this account and with this reader the amount is read from Valoare, which is why the test
    // passes 12,00 there. The line gets neither a partner part in its name nor an obligation.
    EXPECT_DOUBLE_EQ(V(fTREZOR1_ValDoc), 12.00);
    EXPECT_EQ(Obligatii(), "");
}

TEST_F(TrezorImport, APartnerIsFoundByItsCodeDigitsItsAccountOrItsNameAndOnlyWhenOneMatches)
{
    // The data is built to clash on purpose: 9804 and 9805 share one name, and 9806 and 9807 will
    // share one fiscal code, written once with the country prefix and once without.
    a->ExecSQL("INSERT INTO npart (codpart, den_part, persoanafizica) VALUES (9801, 'ALFA DOI SRL', 0), "
               "(9802, 'BETA TREI SRL', 0), (9803, 'GAMA SRL', 0), (9804, 'DELTA SRL', 0), (9805, 'DELTA SRL', 0), "
               "(9806, 'OMEGA SRL', 0), (9807, 'OMEGA BIS SRL', 0)");
    a->ExecSQL("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal) VALUES "
               "(9901, 9801, 'RO12345678', 1), (9902, 9802, '912345678', 1), (9903, 9803, ' 555 ', 1), "
               "(9906, 9806, 'RO44332211', 1), (9907, 9807, '44332211', 1)");
    // Stored with blanks and capitals, while the case below asks for "ro22gama0001". The match
    // therefore has to ignore both blanks and letter case.
    a->ExecSQL("INSERT INTO npartb (codpartb, codpart, contbanca) VALUES (9951, 9803, 'RO22 GAMA 0001')");
    Document();
    struct Caz
    {
        const char *Nume, *Cui, *Den, *Iban;
        int64_t Cod;
    };
    // Each row gives what the reader knows and the partner expected, 0 meaning none. "RO 123 456
    // 78" is reduced to 12345678 and finds 9801; 912345678 ends in the same digits but is compared
    // whole and finds 9802. The order tried is code, then account or name as the rows describe,
    // and an ambiguous code ends the search.
    const Caz cazuri[] = {
        // the country prefix and blanks go on both sides; a longer code ending in the digits is another partner
        {"cod cu prefix si blancuri", "RO 123 456 78", "", "", 9801},
        {"cod mai lung", "912345678", "", "", 9802},
        {"contul fara cod", "", "", "ro22gama0001", 9803},
        // five digits or fewer without an IBAN: the name decides
        {"cod scurt, dupa nume", "555", "gama srl", "", 9803},
        {"cod scurt fara nume", "555", "", "", 0},
        // with an IBAN the short code is searched, not the account
        {"cod scurt cu cont", "555", "", "RO22GAMA0001", 9803},
        {"cod scurt altul cu cont", "556", "", "RO22GAMA0001", 0},
        // two partners answering leave the line without one, and the name does not choose
        {"doi parteneri pe cod", "44332211", "OMEGA SRL", "", 0},
        {"doi parteneri pe nume", "", "DELTA SRL", "", 0},
        {"nimic pe cod, dupa nume", "99999999", "ALFA DOI SRL", "", 9801},
    };
    TMT940 baza("", "", "");
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Preda(baza, {.DC = "C", .Cui = c.Cui, .Den = c.Den, .Iban = c.Iban});
        // The cases share one document, each adding a line and reading it while it is still
        // current. A partner carried over from the line before would show up in the rows that
        // expect 0.
        EXPECT_EQ(I(fTREZOR1_CodPart), c.Cod);
        if (c.Cod != 0)
        {
            EXPECT_TRUE(S(fTREZOR1_DenTranz).startsWith("Clienti :\r"));
        }
        else
        {
            EXPECT_EQ(S(fTREZOR1_DenTranz), "Clienti :");
        }
    }
}

TEST_F(TrezorImport, AnEmployeeIsFoundByIbanAndAnOwnAccountByTheReader)
{
    a->ExecSQL("INSERT INTO npers (codpers, nume, prenume, iban) VALUES (9601, 'Pop', 'Ana', 'RO77PERS0001')");
    Document();
    TMT940 baza("", "", "");
    Preda(baza, {.Obiect = 2, .Iban = "ro77pers0001"});
    // For object 2 CodPart holds the code of a person from npers, not of a partner. The IBAN is
    // given in small letters and still matches.
    EXPECT_EQ(I(fTREZOR1_CodPart), 9601);
    EXPECT_EQ(S(fTREZOR1_DenTranz), "Personal angajat :\rPop Ana");
    Preda(baza, {.Obiect = 2, .Iban = "RO77PERS0002"});
    EXPECT_EQ(I(fTREZOR1_CodPart), 0);
    // An own account is not searched in the database: the reader brings its code and its name, and
    // both go onto the line. CodPart then holds a bank account code, so it can be read only
    // together with the line's object.
    baza.CodCasa = 7103;
    baza.SimbolCasa = "BEX - RO11INGB0001";
    Preda(baza, {.Obiect = 3});
    EXPECT_EQ(I(fTREZOR1_CodPart), 7103);
    EXPECT_EQ(S(fTREZOR1_DenTranz), "Viramente interne :\rBEX - RO11INGB0001");
}

TEST_F(TrezorImport, APaidEmployeeGetsAnEmployeeObligationOnTheAdvanceAccountOfTheMonthAndNoLink)
{
    a->ExecSQL("INSERT INTO ncont (codcont, simbol, denumire) VALUES (9542, '5421', 'Avansuri de trezorerie')");
    a->ExecSQL("INSERT INTO npers (codpers, nume, prenume, iban) VALUES (9611, 'Pop', 'Ana', 'RO77PERS0011'), "
               "(9612, 'Ion', 'Dan', 'RO77PERS0012')");
    // only the first has a monthly record in force in March
    a->ExecSQL("INSERT INTO iopers1 (codiopers1, codiopers, contavansdecont, anstart, lunastart) VALUES "
               "(9613, 9614, 9542, 2024, 1)");
    // Both people point at the same record 9614, so only the starting month tells them apart. In
    // March 2024 the row from February is in force and the one from April is not yet.
    a->ExecSQL("INSERT INTO npers1 (codnpers1, codpers, anstart, lunastart, codiopers) VALUES (9615, 9611, 2024, 2, "
               "9614), (9616, 9612, 2024, 4, 9614)");
    Document();
    TMT940 baza("", "", "");
    for (const char *dc : {"D", "C"}) // a payment and a refund alike
    {
        SCOPED_TRACE(dc);
        Preda(baza, {.DC = dc, .Valoare = "1250,50", .Obiect = 2, .Iban = "RO77PERS0011"});
        EXPECT_EQ(I(fTREZOR1_CodPart), 9611);
        // One obligation for the full 1250,50, the same for a payment and a refund, since the
        // direction stays on the line.
        EXPECT_EQ(Obligatii(), "1100/1250,50/Angajat");
        TDataSet *o = TrezorDB->OBLIGPIF;
        // Obligatii has just walked the dataset to its end, so the row is looked up again before
        // its fields are read.
        ASSERT_TRUE(o->Locate("CODTREZOR1", I(fTREZOR1_CodTrezor1)));
        EXPECT_EQ(o->Fields(fOBLIGPIF_ICont)->AsLargeInt(), 2);
        EXPECT_EQ(o->Fields(fOBLIGPIF_CodPart)->AsLargeInt(), 9611);
        EXPECT_EQ(o->Fields(fOBLIGPIF_SimbolCont)->AsString(), "5421");
        TDataSet *g = TrezorDB->General;
        // The obligation hangs on a General row, which must carry the same meaning, 1100, and the
        // document's currency.
        ASSERT_TRUE(g->Locate("CODGENERAL", o->Fields(fOBLIGPIF_CodGeneral)->AsLargeInt()));
        EXPECT_EQ(g->Fields(fGENERAL_Semnificatie)->AsLargeInt(), 1100);
        EXPECT_EQ(g->Fields(fGENERAL_Moneda)->AsLargeInt(), 0);
    }
    // The obligation is a new one and settles no earlier document, so no settlement row may appear
    // after either call.
    EXPECT_TRUE(TrezorDB->Stingere->IsEmpty());
    // found, but no record in force this month: the line keeps the person and gets no obligation
    Preda(baza, {.Obiect = 2, .Iban = "RO77PERS0012"});
    EXPECT_EQ(I(fTREZOR1_CodPart), 9612);
    EXPECT_EQ(Obligatii(), "");
}

TEST_F(TrezorImport, TheDialectFollowsTheConstantOrTheDocumentsBank)
{
    // The bank can be recognised by its symbol (7201) or by codbnr (7203, written in small
    // letters), while 7202 gives no clue itself. Accounts on 7202 therefore show what the account
    // number alone can decide.
    a->ExecSQL("INSERT INTO nbank (codbank, simbol, denumire, codbnr) VALUES (7201, 'BTRL', 'B1', NULL), "
               "(7202, 'ALTA', 'B2', NULL), (7203, 'ALTA2', 'B3', 'brde')");
    a->ExecSQL("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea) VALUES "
               "(7301, 'RO01XXXX', 7201, 0, 2), (7302, 'RO01BTRL0001', 7202, 0, 2), "
               "(7303, 'RO01RNCB0001', 7202, 0, 2), (7304, 'RO01ZZZZ', 7202, 0, 2), (7305, 'RO01ZZZZ', 7203, 0, 2)");
    struct Caz
    {
        const char *Format;
        int64_t Cont;
        const char *NrCont;
        int32_t Tip;
    };
    // Formats 0 and 2 are taken as they stand, even for an account of the BTRL bank; format 4 asks
    // the document's bank. The symbol BTRL then gives 7, RNCB in the account number gives 8 and
    // codbnr brde gives 2. BTRL in the number alone does not count: 7302 gets 1, just like 7304,
    // which has no clue at all.
    const Caz cazuri[] = {
        {"2", 7301, "RO01XXXX", 2},     {"0", 7301, "RO01XXXX", 0},     {"4", 7301, "RO01XXXX", 7},
        {"4", 7302, "RO01BTRL0001", 1}, {"4", 7303, "RO01RNCB0001", 8}, {"4", 7304, "RO01ZZZZ", 1},
        {"4", 7305, "RO01ZZZZ", 2},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.NrCont) + " " + c.Format);
        // Written before the document is opened, so that the window of each case meets its own
        // format.
        Constante({{"FormatMT940", c.Format}});
        Document(c.Cont, c.NrCont);
        EXPECT_EQ(f->GetTipFormat(), c.Tip);
        TearDownDocument();
    }
    // the readers the codes create
    auto clasa = [](int32_t Tip, bool Nou)
    {
        // dynamic_cast also accepts a derived class, so a more specific reader has to be asked for
        // before its base. Swapping the first two checks could report the new reader as the old
        // one. The function hands over ownership, hence the unique_ptr.
        std::unique_ptr<TMT940> r(TFrmTrezor::CreeazaCititor(Tip, Nou, "", "", ""));
        if (dynamic_cast<TMT940_Transilvania_Nou *>(r.get()))
            return String("BTNou");
        if (dynamic_cast<TMT940_Transilvania *>(r.get()))
            return String("BT");
        if (dynamic_cast<TMT940_BCR *>(r.get()))
            return String("BCR");
        if (dynamic_cast<TMT940_EXIM *>(r.get()))
            return String("EXIM");
        if (dynamic_cast<TMT940_OTP *>(r.get()))
            return String("OTP");
        if (dynamic_cast<TMT940_BRD *>(r.get()))
            return String("BRD");
        if (dynamic_cast<TMT940_UNICREDIT *>(r.get()))
            return String("UNICREDIT");
        return String("TMT940");
    };
    // Code 7 is the one tested with both values of the flag, and there the flag chooses between
    // two readers.
    EXPECT_EQ(clasa(7, true), "BTNou");
    EXPECT_EQ(clasa(7, false), "BT");
    EXPECT_EQ(clasa(8, false), "BCR");
    EXPECT_EQ(clasa(11, false), "OTP");
    EXPECT_EQ(clasa(13, false), "EXIM");
    EXPECT_EQ(clasa(2, false), "BRD");
    EXPECT_EQ(clasa(5, false), "UNICREDIT");
    EXPECT_EQ(clasa(4, false), "TMT940");
    // A code without a reader of its own, such as 4 or 99, gives the base reader and not a null
    // pointer.
    EXPECT_EQ(clasa(99, false), "TMT940");
}

TEST_F(TrezorImport, CollectedFeesLandOnTheLinesOfTheirReferences)
{
    Document();
    TMT940 baza("", "", "");
    Preda(baza, {.Valoare = "10"});
    // The key has to be read now, as the next transaction moves the dataset to its own line.
    const int32_t l1 = int32_t(I(fTREZOR1_CodTrezor1));
    Preda(baza, {.Valoare = "20", .Comision = "5"});
    const int32_t l2 = int32_t(I(fTREZOR1_CodTrezor1));
    // REF3 leads to a line that does not exist. Its fee of 3.30 must be passed over without adding
    // a line, as the count of two at the end checks.
    baza.FRefTrezor1 = {{"REF1", l1}, {"REF2", l2}, {"REF3", -999}};
    // the first fee of a reference is written, whatever the letter case; a line without a fee keeps its own
    baza.FComisioane = {{"ref1", 1.10}, {"REF1", 2.20}, {"REF3", 3.30}};
    // AplicaComisioane reads the fees and references from the window's reader, so the pointer is
    // set and cleared by hand here, as Preda does for single lines.
    f->MT940 = &baza;
    f->AplicaComisioane();
    f->MT940 = nullptr;
    ASSERT_TRUE(L()->Locate("CodTrezor1", Variant(static_cast<long long>(l1))));
    // The two fees of REF1 are neither added up to 3.30 nor replaced by the later 2.20: the first
    // one, 1.10, stays.
    EXPECT_DOUBLE_EQ(V(fTREZOR1_Comision), 1.10);
    ASSERT_TRUE(L()->Locate("CodTrezor1", Variant(static_cast<long long>(l2))));
    // REF2 has a line but no collected fee, so the 5 that came with the transaction is not reset
    // to 0.
    EXPECT_DOUBLE_EQ(V(fTREZOR1_Comision), 5);
    EXPECT_EQ(L()->RecordCount(), 2);
}

namespace
{
class Stingeri : public TrezorImport
{
public:
    // An invoice of the partner (input document for a supplier, output for a client) open for Rest, due on Termen.
    int64_t Factura(int64_t Part, bool Furnizor, double Rest, int Zi)
    {
        // One number serves as key of the document, its header and its obligation, so the returned
        // code is also what Legaturi prints for a settled invoice. The first invoice of a test
        // gets 9401.
        const int64_t cod = ++ultim;
        const String doc = IntToStr(cod);
        if (Furnizor)
            a->ExecSQL("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, codpart, anulat, prefixdoc, subunitatea, "
                       "an, luna, operat) VALUES (" +
                       doc + ", 1, " + doc + ", '2024-03-01', " + IntToStr(Part) + ", 0, 'NIR', 2, 2024, 3, 1)");
        else
            a->ExecSQL("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, anulat, prefixdoc, subunitatea, "
                       "an, luna, operat) VALUES (" +
                       doc + ", 1, " + doc + ", '2024-03-01', " + IntToStr(Part) + ", 0, 'FV', 2, 2024, 3, 1)");
        a->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES (" + doc +
                   ", " + (Furnizor ? "1" : "2") + ", " + doc + ", 0, 1, " + (Furnizor ? "100" : "200") + ")");
        // The rest starts equal to the value, so the invoice is fully open. Each arg call fills
        // the lowest marker left, in each place where it stands, so the calls below must keep the
        // order of the numbers. The day is padded to two digits: 5 becomes 2024-03-05.
        a->ExecSQL(QString("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, "
                           "dincaretva, rest, resttva, termen, majorari, contbanktranzactie) VALUES (%1, %1, %2, %3, "
                           "%4, %5, 0, %5, 0, '2024-03-%6', 0, 0)")
                       .arg(cod)
                       .arg(Part)
                       .arg(Furnizor ? 100 : 200)
                       .arg(Furnizor ? 2 : 1)
                       .arg(Rest, 0, 'f', 2)
                       .arg(Zi, 2, 10, QChar('0')));
        return cod;
    }
    void LiniePart(int32_t TipTranz, int64_t Part, double ValDoc)
    {
        // Writes a line straight into the table, without a reader, so these tests see the settling
        // alone. The line has to be posted, and its partner has to be known already, because no
        // search takes place here.
        TDataSet *l = TrezorDB->Trezor1;
        l->Append();
        l->Fields(fTREZOR1_TipTranz)->SetAsLargeInt(TipTranz);
        l->Fields(fTREZOR1_ObiectTranz)->SetAsLargeInt(0);
        l->Fields(fTREZOR1_CodPart)->SetAsLargeInt(Part);
        l->Fields(fTREZOR1_ValDoc)->SetAsFloat(ValDoc);
        l->Fields(fTREZOR1_Curs)->SetAsFloat(1);
        l->Fields(fTREZOR1_Doc)->SetAsString("OP");
        l->Post();
    }
    // The settlements written, in the order written: "settled obligation:amount[:payment order line]".
    String Legaturi()
    {
        std::vector<std::pair<int64_t, String>> r;
        // Reads a copy, so the position of the live table is not moved between two runs of the
        // settling.
        TMemTable *s = TrezorDB->Stingere->Clone();
        for (s->First(); !s->Eof(); s->Next())
        {
            String t = s->Fields(fSTINGERE_CodStinsPIF)->AsString() + ":" +
                       FormatFloat("0.00", s->Fields(fSTINGERE_Valoare)->AsFloat());
            // The third part appears only for a settlement made through a payment order line,
            // which lets one string tell both kinds apart.
            if (s->Fields(fSTINGERE_CodPlata1)->AsLargeInt() != 0)
                t += ":" + s->Fields(fSTINGERE_CodPlata1)->AsString();
            // The key is kept beside the text for the sorting below: temporary keys fall, so -1
            // was written before -2 and the higher key comes first.
            r.emplace_back(s->Fields(fSTINGERE_CodStingere)->AsLargeInt(), t);
        }
        // new rows take ever lower temporary keys
        std::sort(r.begin(), r.end(), [](const auto &x, const auto &y) { return x.first > y.first; });
        String j;
        for (const auto &[k, t] : r)
            j += (j.isEmpty() ? "" : " ") + t;
        return j;
    }
    // The advances written: "meaning/account index/amount/VAT".
    String Avansuri()
    {
        String r;
        TMemTable *o = TrezorDB->OBLIGPIF->Clone();
        for (o->First(); !o->Eof(); o->Next())
        {
            const int64_t s = o->Fields(fOBLIGPIF_Semnificatie)->AsLargeInt();
            // In these tests 310 is the advance left from a payment and 410 the one from a
            // collection. Other obligations of the document are skipped.
            if (s == 310 || s == 410)
                r += (r.isEmpty() ? "" : " ") + IntToStr(s) + "/" + o->Fields(fOBLIGPIF_ICont)->AsString() + "/" +
                     FormatFloat("0.00", o->Fields(fOBLIGPIF_Valoare)->AsFloat()) + "/" +
                     FormatFloat("0.00", o->Fields(fOBLIGPIF_TVA)->AsFloat());
        }
        return r;
    }
    int64_t ultim = 9400;
};
} // namespace

TEST_F(Stingeri, APaymentSettlesTheSuppliersInvoicesDueFirstAndKeepsTheRestAsAnAdvance)
{
    // The larger invoice is made second but falls due on the 1st, the other on the 5th. If the
    // order of creation decided, 800 would be settled first. By due date 1500 covers 1000 in full
    // and then 500 of the 800.
    const int64_t f800 = Factura(2, true, 800, 5), f1000 = Factura(2, true, 1000, 1);
    Document();
    LiniePart(0, 2, 1500);
    f->StingeriAutomate();
    EXPECT_EQ(Legaturi(), IntToStr(f1000) + ":1000,00 " + IntToStr(f800) + ":500,00");
    EXPECT_EQ(Avansuri(), "");
    TearDownDocument();

    // Cancelling the first document left both invoices open in the database. Closing this one by
    // hand leaves 1000 to settle, so 500 of the 1500 has nowhere to go and becomes the advance.
    a->ExecSQL("UPDATE obligpif SET rest = 0 WHERE codobligpif = " + IntToStr(f800));
    Document();
    LiniePart(0, 2, 1500);
    f->StingeriAutomate();
    EXPECT_EQ(Legaturi(), IntToStr(f1000) + ":1000,00");
    EXPECT_EQ(Avansuri(), "310/4/500,00/0,00");
    // a second run settles nothing twice and adds no second advance
    f->StingeriAutomate();
    EXPECT_EQ(Legaturi(), IntToStr(f1000) + ":1000,00");
    EXPECT_EQ(Avansuri(), "310/4/500,00/0,00");
}

TEST_F(Stingeri, APaymentOrderLineIsSettledWholeOrNotAtAll)
{
    const int64_t fact = Factura(2, true, 900, 1);
    a->ExecSQL("INSERT INTO plati (codplata, tipdoc, codbankcont) VALUES (9501, 0, 7101)");
    // The order line covers the full 900 of the invoice. While it is open, a payment of 600 may
    // not settle part of the invoice either, so the whole 600 becomes an advance; a payment of 900
    // closes it and carries the line's code 9511.
    a->ExecSQL("INSERT INTO plati1 (codplati1, codobligpif, codplata, valoare, stinsa) VALUES (9511, " +
               IntToStr(fact) + ", 9501, 900, 0)");
    Document();
    LiniePart(0, 2, 600);
    f->StingeriAutomate();
    EXPECT_EQ(Legaturi(), "");
    EXPECT_EQ(Avansuri(), "310/4/600,00/0,00");
    TearDownDocument();
    Document();
    LiniePart(0, 2, 900);
    f->StingeriAutomate();
    EXPECT_EQ(Legaturi(), IntToStr(fact) + ":900,00:9511");
    EXPECT_EQ(Avansuri(), "");
}

TEST_F(Stingeri, ACollectionWithoutInvoicesIsAnAdvanceWithItsVAT)
{
    // The VAT on advances is asked for through this constant, which is 0 in the fixture's
    // defaults. The rate of 19 percent comes from the row inserted next.
    Constante({{"TVAIncasariAvans", "1"}});
    a->ExecSQL("INSERT INTO ntva1 (codntva1, codtva, procent, anstart, lunastart) VALUES (9701, 1, 19, 2020, 1)");
    Document();
    LiniePart(1, 1, 1190);
    f->StingeriAutomate();
    // The VAT is taken out of the gross amount: 1190 * 19 / 119 = 190. The advance itself keeps
    // the full 1190.
    EXPECT_EQ(Avansuri(), "410/5/1190,00/190,00");
}

TEST_F(Stingeri, LinesOfOnePartnerShareTheRestsAndACentsFractionIsNoAdvance)
{
    const int64_t f1 = Factura(1, false, 333.33, 1), f2 = Factura(1, false, 333.33, 2),
                  f3 = Factura(1, false, 333.34, 3);
    Document();
    // The first 500 takes 333,33 and then 166,67 of the second invoice. The second line has to see
    // only 166,66 left there, then takes the 333,34 of the third, 500,00 in all. The 0.004 that
    // remains is below a cent and must not become an advance.
    LiniePart(1, 1, 500);
    LiniePart(1, 1, 500.004);
    f->StingeriAutomate();
    EXPECT_EQ(Legaturi(), IntToStr(f1) + ":333,33 " + IntToStr(f2) + ":166,67 " + IntToStr(f2) + ":166,66 " +
                              IntToStr(f3) + ":333,34");
    EXPECT_EQ(Avansuri(), "");
    // what was settled equals the invoices' rests summed as numbers of the server, to the cent
    double total = 0;
    TMemTable *s = TrezorDB->Stingere->Clone();
    for (s->First(); !s->Eof(); s->Next())
        total += s->Fields(fSTINGERE_Valoare)->AsFloat();
    // Both sides are compared as text with two decimals, because the left one is a sum of floating
    // point numbers while the server adds exact decimals. Both should come to 1000,00.
    EXPECT_EQ(FormatFloat("0.00", total),
              FormatFloat("0.00", a->ExecSQLScalar("SELECT SUM(rest)::numeric(17,2) FROM obligpif WHERE "
                                                   "codobligpif IN (" +
                                                   IntToStr(f1) + "," + IntToStr(f2) + "," + IntToStr(f3) + ")")
                                      .AsFloat()));
}

namespace
{
// A package summary of the given "date account" rows.
std::unique_ptr<TMemTable> Sinteza(const std::vector<std::pair<const char *, const char *>> &Randuri)
{
    // Both columns are text, the date as day.month.year, the form in which the dialog is given it.
    // The table is left on its first row, which then counts as the current statement.
    auto t = std::make_unique<TMemTable>();
    t->FieldDefs().Add("DataExtras", ftString, 10);
    t->FieldDefs().Add("NumarCont", ftString, 50);
    t->CreateDataSet();
    for (const auto &[data, cont] : Randuri)
        t->AppendRecord({String(data), String(cont)});
    t->First();
    return t;
}
} // namespace

TEST_F(TrezorImport, ThePackageDialogChecksTheAccountsAndMonthsOfTheChoice)
{
    Drept(true);
    struct Caz
    {
        const char *Nume;
        std::vector<std::pair<const char *, const char *>> Randuri;
        bool Toate;
        std::vector<TModalResult> Raspunsuri;
        bool Trece;
        const char *Mesaje;
    };
    // Each row gives the statements, the button pressed, the answers queued, whether the dialog
    // may close, and the exact messages. In the case "alt cont" RO49BANK7 begins with the
    // document's number and must still count as another account, so a comparison by prefix would
    // fail it.
    const Caz cazuri[] = {
        {"luna de lucru", {{"14.03.2024", "RO49BANK"}}, false, {}, true, ""},
        {"luna anterioara, da",
         {{"29.02.2024", "RO49BANK"}},
         false,
         {mrYes},
         true,
         "Extras dintr-o luna anterioara ( 29.02.2024)\r\r Vrei totusi sa-l preiei ?"},
        {"luna anterioara, nu",
         {{"29.02.2024", "RO49BANK"}},
         false,
         {mrNo},
         false,
         "Extras dintr-o luna anterioara ( 29.02.2024)\r\r Vrei totusi sa-l preiei ?"},
        {"luna ulterioara",
         {{"01.04.2024", "RO49BANK"}},
         false,
         {},
         false,
         "Nu poti prelua extrase din luni ulterioare lunii de lucru"},
        {"alt cont",
         {{"14.03.2024", "RO49BANK7"}},
         false,
         {},
         false,
         "Vrei sa importi tranzactiile apartinand unui alt cont decat cel selectat pe extras"},
        // all statements: the second account asks once, then every row's month is checked
        {"doua conturi, da",
         {{"14.03.2024", "RO49BANK"}, {"14.03.2024", "RO50X"}, {"15.03.2024", "RO50X"}},
         true,
         {mrYes},
         true,
         "Nu poti prelua simultan extrase de la mai multe conturi bancare. \r\r Vrei sa continui preluand doar "
         "extrasele contului @20 RO49BANK @11?"},
        {"doua conturi, nu",
         {{"14.03.2024", "RO49BANK"}, {"14.03.2024", "RO50X"}},
         true,
         {mrNo},
         false,
         "Nu poti prelua simultan extrase de la mai multe conturi bancare. \r\r Vrei sa continui preluand doar "
         "extrasele contului @20 RO49BANK @11?"},
        {"toate, luna ulterioara",
         {{"14.03.2024", "RO49BANK"}, {"02.04.2024", "RO49BANK"}},
         true,
         {},
         false,
         "Nu poti prelua extrase din luni ulterioare lunii de lucru"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        mesaje.clear();
        // Refilled for each case, so an answer that one case did not use cannot reach the next.
        raspunsuri.assign(c.Raspunsuri.begin(), c.Raspunsuri.end());
        auto t = Sinteza(c.Randuri);
        TEInfoPachet940 d(nullptr);
        // The account of the bank document, against which the account numbers in the rows are
        // compared.
        d.NrCont = "RO49BANK";
        d.Ds->SetDataSet(t.get());
        (c.Toate ? d.QlvNiceButton1 : d.BOk)->Click();
        EXPECT_EQ(d.Toate, c.Toate);
        EXPECT_EQ(d.Curent, !c.Toate);
        // The result is set by hand and CloseQuery called directly, which runs the checks of an
        // accepted dialog without showing it.
        d.SetModalResult(mrOk);
        EXPECT_EQ(d.CloseQuery(), c.Trece);
        EXPECT_EQ(Mesaje().toStdString(), std::string(c.Mesaje));
    }
}

TEST_F(TrezorImport, ThePackageDialogNeedsTheImportRightAndAlwaysClosesOnGiveUp)
{
    Drept(false);
    auto t = Sinteza({{"14.03.2024", "RO49BANK"}});
    TEInfoPachet940 d(nullptr);
    d.NrCont = "RO49BANK";
    d.Ds->SetDataSet(t.get());
    d.BOk->Click();
    d.SetModalResult(mrOk);
    // The statement itself would pass, being of the right account and month, so the refusal can
    // come only from the missing right. It is said in one message.
    EXPECT_FALSE(d.CloseQuery());
    EXPECT_EQ(mesaje.size(), 1u);
    mesaje.clear();
    // Giving up is possible without the right and without a message, otherwise a user who lacks it
    // could not leave the dialog.
    d.QlvNiceButton2->Click();
    EXPECT_EQ(d.ModalResult(), mrCancel);
    EXPECT_TRUE(d.CloseQuery());
    EXPECT_TRUE(mesaje.empty());
}

TEST_F(TrezorImport, ThePackageDialogMatchesItsPicture)
{
    platform::testing::Harness h;
    auto t = Sinteza({{"14.03.2024", "RO49BANK"}, {"15.03.2024", "RO49BANK"}});
    TEInfoPachet940 d(nullptr);
    d.Ds->SetDataSet(t.get());
    // The caption is set to a fixed text because it would otherwise depend on the file chosen, and
    // the picture has to be the same on each run.
    d.SetCaption("Continut pachet /tmp/extras.sta");
    d.Show();
    // Lets the window handle its pending paint and layout messages before it is grabbed.
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(&d), String(TESTS_FIXTURES) + "/InfoPachet940.png", &why)) << why.toStdString();
}

namespace
{
// Runs the whole command as the menu does: the file, the reader, the package dialog, then the
// lines. A test sets fisier and toate beforehand to choose the file and the button, and dialoguri
// tells how often the package dialog came up.
class ImportMT940 : public TrezorImport
{
public:
    void SetUp() override
    {
        TrezorImport::SetUp();
        Drept(true);
        a->ExecSQL("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea) VALUES "
                   "(7104, 'RO49AAAA1B31007593840000', 1, 0, 2)");
        // The base fixture works in March, while these statements are of May 2024. Without the
        // move the dialog would refuse them as later than the working month. The month is kept in
        // two places, and both are changed.
        g_AnLuna->SetLucru({2024, 5});
        a->VS.LunaLucru = 5;
        platform::SetCommonDialogHook(
            [this](TCommonDialog *d)
            {
                auto *o = dynamic_cast<TOpenDialog *>(d);
                // Returning false leaves the dialog without a file, which the first test uses for
                // a user who chooses none. The base TearDown removes this hook.
                if (!o || fisier.isEmpty())
                    return false;
                o->SetFileName(fisier);
                return true;
            });
        // the package dialog: the button of the case, then its checks as the modal loop runs them
        laForma = [this](TCustomForm *f) -> TModalResult
        {
            auto *d = dynamic_cast<TEInfoPachet940 *>(f);
            // A form other than the package dialog is cancelled, so it cannot silently let an
            // import go on. The parameter hides the fixture's window f inside this function.
            if (!d)
                return mrCancel;
            ++dialoguri;
            (toate ? d->QlvNiceButton1 : d->BOk)->Click();
            // The result is set again after the click, and CloseQuery then has the last word: when
            // a check fails, the command gets mrCancel and imports nothing.
            d->SetModalResult(mrOk);
            return d->CloseQuery() ? mrOk : mrCancel;
        };
    }
    void DocumentMai(int64_t Cont = 7104)
    {
        Document(Cont, "RO49AAAA1B31007593840000");
        // Document has just dated the record in March, so the date is moved into the month of the
        // statements afterwards.
        TrezorDB->TrezorTable->Fields(fTREZOR_DataDoc)->SetAsDateTime(EncodeDate(2024, 5, 14));
    }
    String Linii()
    {
        String r;
        TMemTable *l = TrezorDB->Trezor1->Clone();
        for (l->First(); !l->Eof(); l->Next())
            r += (r.isEmpty() ? "" : " ") + l->Fields(fTREZOR1_TipTranz)->AsString() + "/" +
                 FormatFloat("0.00", l->Fields(fTREZOR1_ValDoc)->AsFloat());
        return r;
    }
    String fisier;
    bool toate = true;
    int dialoguri = 0;
};
} // namespace

TEST_F(ImportMT940, TheCommandNeedsAnAccountAFileAndTransactions)
{
    DocumentMai(0);
    fisier = String(TESTS_FIXTURES) + "/mt940/default.sta";
    f->ImporttranzactiidinformatulMT9401Click(f->platisiincasari1);
    // The account code 0 alone stops the command, although the account number is filled in. The
    // file would have been valid, and the package dialog was not reached.
    EXPECT_EQ(Mesaje(), "Selecteaza mai intai contul bancar");
    EXPECT_EQ(dialoguri, 0);
    TearDownDocument();

    mesaje.clear();
    DocumentMai();
    fisier = String(TESTS_FIXTURES) + "/mt940/gol.sta";
    f->ImporttranzactiidinformatulMT9401Click(f->platisiincasari1);
    EXPECT_EQ(Mesaje(), "Nu gasesc tranzactii in acest pachet");
    EXPECT_EQ(dialoguri, 0);
    EXPECT_TRUE(TrezorDB->Trezor1->IsEmpty());

    // no file chosen: nothing happens
    mesaje.clear();
    // With an empty name the hook declines the open dialog, so the command ends before it reads
    // anything.
    fisier.clear();
    f->ImporttranzactiidinformatulMT9401Click(f->platisiincasari1);
    EXPECT_EQ(Mesaje(), "");
    EXPECT_EQ(f->MT940, nullptr);
}

TEST_F(ImportMT940, PaymentsOnlyOfAllStatementsOfTheAccountAndTheDateMovesToTheLastOne)
{
    DocumentMai();
    fisier = String(TESTS_FIXTURES) + "/mt940/default.sta";
    // The menu item passed as sender chooses the direction, here payments only; platisiincasari1
    // asks for both.
    f->ImporttranzactiidinformatulMT9401Click(f->doarplati1);
    EXPECT_EQ(dialoguri, 1);
    EXPECT_EQ(f->MT940, nullptr);
    EXPECT_EQ(Linii(), "0/150,00 0/12,00");
    // The document began on the 14th and takes the date of the last statement, the 16th, although
    // the two payments are the same ones that the next test finds in the current statement alone.
    EXPECT_EQ(TrezorDB->TrezorTable->Fields(fTREZOR_DataDoc)->AsDateTime(), EncodeDate(2024, 5, 16));
    EXPECT_EQ(Mesaje(), "");
}

TEST_F(ImportMT940, TheCurrentStatementOnlyWithBothDirections)
{
    DocumentMai();
    toate = false;
    fisier = String(TESTS_FIXTURES) + "/mt940/default.sta";
    f->ImporttranzactiidinformatulMT9401Click(f->platisiincasari1);
    // The collection of 200,50 now appears between the two payments, in the order of the
    // statement. With a single statement taken, the date stays on the 14th.
    EXPECT_EQ(Linii(), "0/150,00 1/200,50 0/12,00");
    EXPECT_EQ(TrezorDB->TrezorTable->Fields(fTREZOR_DataDoc)->AsDateTime(), EncodeDate(2024, 5, 14));
}

// The card settlements' prefix is the firm's setting: the statement reader the command makes carries it.
TEST_F(ImportMT940, TheReaderTakesTheCardSettlementPrefixOfTheFirm)
{
    for (const char *prefix : {"", "FIRMA SA "})
    {
        SCOPED_TRACE(prefix);
        ScrieConstanta(a, 9790, "PrefixDecontareCard", prefix);
        DocumentMai();
        // A start value that is neither of the two prefixes, so a reader that was never seen
        // cannot pass for one with an empty prefix.
        String citit = "?";
        auto pachet = laForma;
        // The reader exists only while the command runs, so its prefix is read at the moment the
        // package dialog opens. The usual handler is then called to let the import go on.
        laForma = [&](TCustomForm *d)
        {
            if (f->MT940)
                citit = f->MT940->PrefixDecontareCard;
            return pachet(d);
        };
        fisier = String(TESTS_FIXTURES) + "/mt940/default.sta";
        f->ImporttranzactiidinformatulMT9401Click(f->platisiincasari1);
        // The handler above refers to variables of this loop pass, so it has to be replaced before
        // they go out of scope.
        laForma = pachet;
        EXPECT_EQ(citit.toStdString(), prefix);
        TearDownDocument();
    }
}

namespace
{
// The bank's interface on a loopback TLS server with a certificate made for the test; the client trusts it.
class LibraBank : public ::testing::Test
{
public:
    using Raspuns = std::function<platform::HttpServerResponse(const platform::HttpServerRequest &)>;
    void SetUp() override
    {
        platform::Process::Run("openssl",
                               {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days",
                                "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
                               60000);
        vechi = {LibraBankUrlProductie, LibraBankUrlTestare, LibraBankCertificate};
        LibraBankCertificate = cert;
    }
    void TearDown() override
    {
        // The server goes first because its handler writes into cereri, which is declared after it
        // and so destroyed before it. Stopping it here rules out a request that reaches a dead
        // list.
        server.reset();
        LibraBankUrlProductie = vechi[0];
        LibraBankUrlTestare = vechi[1];
        LibraBankCertificate = vechi[2];
    }
    // The server answers the token request with a token, every other request with Altele.
    void Porneste(Raspuns Altele, std::string Token = R"({"access_token":"tok-1","token_type":"Bearer"})")
    {
        // The handler outlives this call, so it holds copies of Altele and Token. Calling Porneste
        // again replaces the server but keeps the requests noted so far, so later counts have to
        // be relative.
        server = std::make_unique<platform::LoopbackHttpServer>(
            [this, Altele, Token](const platform::HttpServerRequest &r)
            {
                cereri.push_back(r);
                if (r.Target == "/token")
                {
                    platform::HttpServerResponse a;
                    a.Body = Token;
                    return a;
                }
                return Altele(r);
            },
            "127.0.0.1", 0, cert, key);
        // Both environments lead to the same server. The tests tell them apart by the path
        // requested.
        LibraBankUrlProductie = LibraBankUrlTestare = server->BaseUrl();
    }
    static platform::HttpServerResponse Json(const std::string &Body, int Status = 200, const char *Reason = "OK")
    {
        platform::HttpServerResponse a;
        a.StatusCode = Status;
        a.Reason = Reason;
        a.Body = Body;
        return a;
    }

    QTemporaryDir dir;
    // Both paths are built from dir, so dir must stay declared before them.
    String cert = dir.filePath("cert.pem"), key = dir.filePath("key.pem");
    std::vector<String> vechi;
    std::unique_ptr<platform::LoopbackHttpServer> server;
    std::vector<platform::HttpServerRequest> cereri;
};
} // namespace

TEST_F(LibraBank, TheTokenIsAskedWithBasicCredentialsAndSentAsBearer)
{
    Porneste([](const platform::HttpServerRequest &) { return Json("[\n {\"id\": 1},\n {\"id\": 2}\n]"); });
    TLibraBank b(false, "client-id", "s3cret");
    // The constructor already asks for the token, so the state can be checked at once and one
    // request has been sent.
    ASSERT_TRUE(b.LogatLaServer) << b.MesajEroare().toStdString();
    EXPECT_EQ(b.Token(), "tok-1");
    ASSERT_EQ(cereri.size(), 1u);
    EXPECT_EQ(cereri[0].Method, "POST");
    // Basic authorization is the Base64 of name and password joined by a colon.
    EXPECT_EQ(cereri[0].Header("Authorization"), "Basic " + platform::Base64Encode("client-id:s3cret"));
    EXPECT_EQ(cereri[0].Body, "grant_type=client_credentials&scope=default");
    // an answer over several lines comes back on one
    ASSERT_TRUE(b.Customers());
    EXPECT_EQ(b.ResponseText, "[{\"id\":1},{\"id\":2}]");
    // An object made with false uses the DUMMY paths, while the one made with true further down
    // uses the paths without that word.
    EXPECT_EQ(cereri[1].Target, "/CUSTOMERS_DUMMY_API/v1");
    EXPECT_EQ(cereri[1].Header("Authorization"), "Bearer tok-1");
    ASSERT_TRUE(b.Tranzactii("RO11BREL0001", "2024-05-14", "2024-05-15"));
    EXPECT_EQ(cereri[2].Method, "GET");
    EXPECT_EQ(cereri[2].Target, "/ACCOUNTS_LE_DUMMY_API/v1/RO11BREL0001/transactions?FromDate=2024-05-14&ToDate="
                                "2024-05-15&alternativeDateForFiltering=2");
    TLibraBank p(true, "client-id", "s3cret");
    // The second object has asked for a token of its own, which shifts the positions in cereri;
    // from here on the last request is looked at instead of a fixed index.
    ASSERT_TRUE(p.Tranzactii("RO11BREL0001", "2024-05-14", "2024-05-15"));
    EXPECT_TRUE(cereri.back().Target.startsWith("/ACCOUNTS_LE_API/v1/RO11BREL0001/"));
    ASSERT_TRUE(p.ActiveazaCont("RO11BREL0001", false));
    EXPECT_EQ(cereri.back().Method, "PUT");
    EXPECT_EQ(cereri.back().Target, "/ACCOUNTS_API/v1/fintech/RO11BREL0001?isActive=false");
}

TEST_F(LibraBank, EachFailureSaysWhyAndLeavesTheLastAnswer)
{
    // a token answer without the token
    Porneste([](const platform::HttpServerRequest &) { return Json("{}"); }, R"({"error":"invalid_client"})");
    {
        TLibraBank b(false, "id", "pw");
        // An HTTP answer with status 200 is not enough: without an access token the object stays
        // logged out. The bank's answer closes the message after a carriage return, and the
        // password must not be in it.
        EXPECT_FALSE(b.LogatLaServer);
        EXPECT_TRUE(b.MesajEroare().endsWith("\r{\"error\":\"invalid_client\"}")) << b.MesajEroare().toStdString();
        EXPECT_EQ(b.MesajEroare().indexOf("pw"), -1);
    }
    Porneste(
        [](const platform::HttpServerRequest &r)
        {
            if (r.Target.startsWith("/CUSTOMERS"))
                return Json("{\"id\":1}");
            return Json("{\"error\":\"x\"}", 401, "Unauthorized");
        });
    TLibraBank b(false, "id", "pw");
    ASSERT_TRUE(b.LogatLaServer);
    // Kept for the check below: neither the answer with status 401 nor the one of the wrong shape
    // may replace the last good answer, here still the token's.
    const String dupaToken = b.ResponseText;
    EXPECT_FALSE(b.Tranzactii("RO11BREL0001", "2024-05-14", "2024-05-15"));
    EXPECT_TRUE(b.MesajEroare().startsWith("StatusCode: 401 - ")) << b.MesajEroare().toStdString();
    // a list asked, an object answered
    EXPECT_FALSE(b.Customers());
    EXPECT_EQ(b.ResponseText, dupaToken);
    // an IBAN that would change the address is refused before anything is sent
    const size_t inainte = cereri.size();
    for (const char *iban : {"RO11/../../token", "RO11?x=1", "RO11#a", "", "RO 11"})
    {
        SCOPED_TRACE(iban);
        EXPECT_FALSE(b.Tranzactii(iban, "2024-05-14", "2024-05-15"));
        EXPECT_TRUE(b.MesajEroare().contains("IBAN"));
    }
    // The refusals happen before any connection, so the number of requests has not moved. The loop
    // includes an empty IBAN and one with a blank.
    EXPECT_EQ(cereri.size(), inainte);
    // no server at all: the connection error and a carriage return
    const String adresa = server->BaseUrl();
    // The addresses still point at the port that has just been closed, so the next object finds
    // nobody there. With no answer to add, its message ends at the carriage return.
    server.reset();
    TLibraBank fara(false, "id", "pw");
    EXPECT_FALSE(fara.LogatLaServer);
    EXPECT_TRUE(fara.MesajEroare().endsWith("\r"));
    EXPECT_GT(fara.MesajEroare().length(), 1);
}

namespace
{
// The interface import into a sandbox bank document, the bank on a loopback TLS server.
class ImportAPI : public TrezorImport
{
public:
    void SetUp() override
    {
        // The base SetUp comes first, as the account inserted at the end needs its connection and
        // the window needs its constants.
        TrezorImport::SetUp();
        platform::Process::Run("openssl",
                               {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days",
                                "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
                               60000);
        // Only the test address is saved and replaced, because these tests stay in the test
        // environment.
        vechi = {LibraBankUrlTestare, LibraBankCertificate};
        LibraBankCertificate = cert;
        server = std::make_unique<platform::LoopbackHttpServer>(
            [this](const platform::HttpServerRequest &r)
            {
                platform::HttpServerResponse a;
                // The authorization of the token request is noted, as it is the one that carries
                // the client secret. jeton and tranzactii are read at each request, so a test can
                // change the answer between two clicks without a new server.
                if (r.Target == "/token")
                    autorizare = r.Header("Authorization");
                a.Body = r.Target == "/token" ? jeton : tranzactii;
                return a;
            },
            "127.0.0.1", 0, cert, key);
        LibraBankUrlTestare = server->BaseUrl();
        a->ExecSQL("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea) VALUES "
                   "(7105, 'RO11BREL0001', 1, 0, 2)");
    }
    void TearDown() override
    {
        // The server is stopped before the rest is taken down, so that its handler can no longer
        // reach members of this fixture.
        server.reset();
        LibraBankUrlTestare = vechi[0];
        LibraBankCertificate = vechi[1];
        TrezorImport::TearDown();
    }
    String Linii()
    {
        String r;
        TMemTable *l = TrezorDB->Trezor1->Clone();
        for (l->First(); !l->Eof(); l->Next())
            r += (r.isEmpty() ? "" : " ") + l->Fields(fTREZOR1_TipTranz)->AsString() + "/" +
                 FormatFloat("0.00", l->Fields(fTREZOR1_ValDoc)->AsFloat()) + "/" +
                 FormatFloat("0.00", l->Fields(fTREZOR1_Comision)->AsFloat()) + "/" +
                 l->Fields(fTREZOR1_Doc)->AsString();
        return r;
    }
    QTemporaryDir dir;
    String cert = dir.filePath("cert.pem"), key = dir.filePath("key.pem");
    std::vector<String> vechi;
    std::unique_ptr<platform::LoopbackHttpServer> server;
    std::string tranzactii, jeton = R"({"access_token":"t"})";
    String autorizare;
};
} // namespace

TEST_F(ImportAPI, TheClientSecretIsAHiddenConstantSentOnlyToTheBank)
{
    // the seeded secrets of both environments are hidden texts
    EXPECT_EQ(Scalar(a, "SELECT string_agg(simbol || '=' || tipvaloare, ' ' ORDER BY simbol) FROM const1 WHERE "
                        "simbol IN ('ParolaLibraProductie', 'ParolaLibraTestare')"),
              "ParolaLibraProductie=73 ParolaLibraTestare=73");
    const String secret = "Zq-7secret";
    // The constant and its month are already in the database, so only a value is added, tied to
    // them through the symbol.
    a->ExecSQL("INSERT INTO constval (valoare, codconstluna) SELECT 'client-1', codconstluna FROM constluna L JOIN "
               "const1 C USING (codconst1) WHERE C.simbol = 'UserLibraTestare'");
    // kept as the constants editor writes a hidden text: the Base64 of what was typed
    const String stocat = platform::Base64Encode(secret);
    a->ExecSQL("INSERT INTO constval (valoare, codconstluna) SELECT '" + stocat +
               "', codconstluna FROM constluna L JOIN const1 C USING (codconst1) WHERE C.simbol = 'ParolaLibraTestare'");
    ShowMsgHolder();
    ASSERT_TRUE(MsgHolder);
    const bool eraTrace = MsgHolderTraceM;
    // With the trace on, the constants read are written to the holder's memo, which is the other
    // place where the secret could come out. The memo is emptied so that it holds this click
    // alone, and the flag is put back before the checks.
    MsgHolderTraceM = true;
    MsgHolder->KMemo->Clear();
    // the bank refuses the token and echoes what it got: the message shows the answer, never the secret
    jeton = R"({"error":"invalid_client"})";
    Document(7105, "RO11BREL0001");
    f->ImportAPILibraBankClick(nullptr);
    const String trace = MsgHolder->KMemo->Text();
    MsgHolderTraceM = eraTrace;
    // the bank got it in clear, to issue its token
    EXPECT_EQ(autorizare, "Basic " + platform::Base64Encode("client-1:" + secret));
    EXPECT_TRUE(Mesaje().contains("invalid_client")) << Mesaje().toStdString();
    EXPECT_FALSE(Mesaje().contains(secret)) << Mesaje().toStdString();
    EXPECT_TRUE(trace.contains("ParolaLibraTestare =")) << trace.toStdString();
    // The user name appears in full, which proves that the trace did record values. The secret's
    // constant is named there too, but neither its clear text nor its stored Base64 form may
    // follow.
    EXPECT_TRUE(trace.contains("UserLibraTestare =client-1")) << trace.toStdString();
    EXPECT_FALSE(trace.contains(secret)) << trace.toStdString();
    EXPECT_FALSE(trace.contains(stocat)) << trace.toStdString();
    // a value written past the editor is not taken for a secret: said, and nothing is asked of the bank
    TearDownDocument();
    // The sign # is not in the Base64 alphabet, so this value cannot be decoded.
    a->ExecSQL("UPDATE constval SET valoare = 'nu#base64' WHERE valoare = '" + stocat + "'");
    // The constants object may still hold the value from the first click, so it is made to forget
    // it before the second.
    k->ResetValues();
    autorizare.clear();
    mesaje.clear();
    Document(7105, "RO11BREL0001");
    f->ImportAPILibraBankClick(nullptr);
    // The header was emptied before the click and is still empty, so no token request with
    // credentials reached the server.
    EXPECT_EQ(autorizare, "");
    EXPECT_TRUE(Mesaje().contains("ParolaLibraTestare")) << Mesaje().toStdString();
    // The message names the constant to correct and leaves its value out, as that could be a
    // password typed in the wrong place.
    EXPECT_FALSE(Mesaje().contains("nu#base64")) << Mesaje().toStdString();
}

TEST_F(ImportAPI, BookedTransactionsBecomeLinesAndTransferFeesLandOnTheirs)
{
    // The fee of T1 comes after T2, so it has to find its line by transactionId and not as the
    // line before. T3 has the words for pending in the debtor's name, not in the remittance text,
    // and must still be left out.
    tranzactii = R"({"transactions":{"booked":[
        {"transactionId":"T1","bookingDate":"2024-03-14","transactionAmount":{"amount":"-150.25"},
         "creditorName":"FURNIZOR","creditorAccount":{"iban":"RO99X"},"transactionType":{"id":"12","name":"Plata"}},
        {"transactionId":"T2","bookingDate":"2024-03-14","transactionAmount":{"amount":"150.25"},
         "debtorName":"CLIENT"},
        {"transactionId":"T1","remittanceInformationUnstructured":"Speze transfer",
         "transactionAmount":{"amount":"-3.5"}},
        {"transactionId":"T3","transactionAmount":{"amount":"1"},"remittanceInformationUnstructured":"x",
         "debtorName":"TRANZACTIE IN ASTEPTARE"}]}})";
    Document(7105, "RO11BREL0001");
    f->ImportAPILibraBankClick(nullptr);
    EXPECT_EQ(Mesaje(), "");
    // -150.25 becomes a payment of 150,25, with the 3.5 from the second T1 entry as its fee; the
    // positive 150.25 becomes a collection. Four entries give two lines.
    EXPECT_EQ(Linii(), "0/150,25/3,50/OP 1/150,25/0,00/OP");
    EXPECT_EQ(f->MT940, nullptr);
}

TEST_F(ImportAPI, AnEmptyDayIsSaidAndAnAnswerWithoutTransactionsIsQuiet)
{
    Document(7105, "RO11BREL0001");
    tranzactii = R"({"transactions":{"booked":[]}})";
    f->ImportAPILibraBankClick(nullptr);
    EXPECT_EQ(Mesaje(), "Nu exista tranzactii in data selectata");
    mesaje.clear();
    // Transactions that are only pending count as none, so the message is the same as for an empty
    // booked list.
    tranzactii = R"({"transactions":{"pending":[{"transactionId":"P"}]}})";
    f->ImportAPILibraBankClick(nullptr);
    EXPECT_EQ(Mesaje(), "Nu exista tranzactii in data selectata");
    mesaje.clear();
    // Without a transactions part the answer says nothing about the day, so no message claims that
    // it was empty.
    tranzactii = R"({"account":{}})";
    f->ImportAPILibraBankClick(nullptr);
    EXPECT_EQ(Mesaje(), "");
    EXPECT_TRUE(TrezorDB->Trezor1->IsEmpty());
}

namespace
{
class LegaturiImport : public Stingeri
{
public:
    // A payment order line of Valoare for the obligation, with its order on the document's account.
    void Ordin(int64_t Cod, int64_t Oblig, double Valoare, int SplitTVA = 0)
    {
        // The order and its single line share the code Cod, so the number a statement names is
        // also the one Legaturi prints after the amount.
        a->ExecSQL("INSERT INTO plati (codplata, tipdoc, codbankcont) VALUES (" + IntToStr(Cod) + ", 0, 7101)");
        a->ExecSQL(QString("INSERT INTO plati1 (codplati1, codobligpif, codplata, valoare, stinsa, splittva) VALUES "
                           "(%1, %2, %1, %3, 0, %4)")
                       .arg(Cod)
                       .arg(Oblig)
                       .arg(Valoare, 0, 'f', 2)
                       .arg(SplitTVA));
    }
    void Plata(TMT940 &r, const String &Facturi, const String &Valoare)
    {
        // Preda does not touch this field, so it is set first and stays on the reader for later
        // calls.
        r.FFacturiStinse = Facturi;
        Preda(r, {.Valoare = Valoare, .NrDoc = "5"});
    }
};
} // namespace

TEST_F(LegaturiImport, APaymentClosesThePaymentOrdersItNamesThatFitTheirObligations)
{
    const int64_t mare = Factura(2, true, 500, 1), bun = Factura(2, true, 300, 2);
    Ordin(9601, mare, 900);
    Ordin(9602, bun, 300);
    Document();
    TMT940_BRD brd("", "", "");
    // the first order is above what its invoice still owes: only the second is closed
    Plata(brd, "1-9601X1-9602", "1200");
    EXPECT_EQ(Legaturi(), IntToStr(bun) + ":300,00:9602");
    // The reader gave no partner data, so the partner of the line comes from the order that was
    // closed.
    EXPECT_EQ(I(fTREZOR1_CodPart), 2);
    EXPECT_EQ(S(fTREZOR1_DenTranz), "Furnizori :\rFURNIZOR BETA SA");
    EXPECT_EQ(I(fTREZOR1_TipTranz), 0);
}

TEST_F(LegaturiImport, TheOrderCodesAreCutAtABlankForBcrAndAtADashForOthers)
{
    const int64_t fact = Factura(2, true, 300, 1);
    Ordin(9602, fact, 300);
    Document();
    TMT940_BRD brd("", "", "");
    Plata(brd, "OP 9602", "300");
    // There is no dash to cut at, so this reader does not get a code out of "OP 9602". The same
    // text with the other reader is cut at the blank and gives 9602.
    EXPECT_EQ(Legaturi(), "");
    TMT940_BCR bcr("", "", "");
    Plata(bcr, "OP 9602", "300");
    EXPECT_EQ(Legaturi(), IntToStr(fact) + ":300,00:9602");
}

TEST_F(LegaturiImport, ASplitVatOrderMakesASplitVatPayment)
{
    const int64_t fact = Factura(2, true, 190, 1);
    Ordin(9603, fact, 190, 1);
    Document();
    TMT940_BRD brd("", "", "");
    Plata(brd, "9603", "190");
    // The split VAT mark on the order turns the line from type 0 into type 2 and sets PlataTVA.
    EXPECT_EQ(I(fTREZOR1_TipTranz), 2);
    EXPECT_EQ(I(fTREZOR1_PlataTVA), 1);
    EXPECT_EQ(S(fTREZOR1_DenTranz), "Furnizori : \rFURNIZOR BETA SA");
    TMemTable *s = TrezorDB->Stingere->Clone();
    s->First();
    ASSERT_FALSE(s->Eof());
    // A split VAT payment settles only tax: the whole 190 goes into the VAT part of the settlement
    // and the value part stays 0.
    EXPECT_DOUBLE_EQ(s->Fields(fSTINGERE_DinCareTVA)->AsFloat(), 190);
    EXPECT_DOUBLE_EQ(s->Fields(fSTINGERE_Valoare)->AsFloat(), 0);
}

TEST_F(LegaturiImport, ANoteIsClosedOnlyWhenOneOpenNoteOfItsNumberMatchesByPartnerElseBySeries)
{
    // two open notes numbered 77 of partner 1, one of them of series "AB"
    a->ExecSQL("INSERT INTO trezor1 (codtrezor1, doc, nrdoc, codpart, seriedoc, datadoc) VALUES "
               "(9701, 'BO', 77, 1, 'AB', '2024-03-01'), (9702, 'BO', 77, 1, 'CD', '2024-03-02')");
    a->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
               "(9711, 31, 9701, 0, 1, 600), (9712, 31, 9702, 0, 1, 600)");
    // Both notes are open for the same 250, so the amount cannot choose between them. Only the
    // series can.
    a->ExecSQL("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, "
               "rest, resttva, majorari, contbanktranzactie) VALUES (9721, 9711, 1, 600, 1, 250, 0, 250, 0, 0, 7101), "
               "(9722, 9712, 1, 600, 1, 250, 0, 250, 0, 0, 7101)");
    a->ExecSQL("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal) VALUES "
               "(9990, 1, 'RO99887766', 0)");
    Document();
    TMT940_BRD brd("", "", "");
    brd.FSerieDoc = "";
    // by partner two notes answer: nothing, and without a series nothing more is tried
    Preda(brd, {.DC = "C", .Valoare = "250", .NrDoc = "77", .TipDoc = "BO", .Cui = "99887766"});
    // The partner was found by its code and stays on the line, although no note could be closed.
    EXPECT_EQ(I(fTREZOR1_CodPart), 1);
    EXPECT_EQ(Legaturi(), "");
    // with its series the one note closes
    brd.FSerieDoc = "AB";
    Preda(brd, {.DC = "C", .Valoare = "250", .NrDoc = "77", .TipDoc = "BO", .Cui = "99887766"});
    EXPECT_EQ(Legaturi(), "9721:250,00");
    EXPECT_EQ(Obligatii(), "400/250,00/BO77(01.03.2024)");
    // another amount than the note's rest closes nothing
    Preda(brd, {.DC = "C", .Valoare = "249", .NrDoc = "77", .TipDoc = "BO", .Cui = "99887766"});
    // 249 is not taken as a part payment of 250. Legaturi covers the whole document, so what it
    // shows is the settlement of the line before.
    EXPECT_EQ(Legaturi(), "9721:250,00");
}

TEST_F(LegaturiImport, AnOwnTransferClosesTheOpenTransferOfTheOtherAccountOnItsDayForItsAmount)
{
    Constante({{"CViramenteInterne", "9581"}});
    a->ExecSQL("INSERT INTO ncont (codcont, simbol, denumire) VALUES (9581, '581', 'Viramente interne')");
    // The obligations of a transfer store the code of this constant as their account index, not
    // the account's own code 9581, so the rows below use it too.
    const String icont = Scalar(a, "SELECT codconst1 FROM const1 WHERE simbol = 'CViramenteInterne'");
    // transfers recorded as leaving account 7103: two alike of 500 on the 14th; of 700 each differs from what
    // a line of 700 on the 14th from 7103 looks for in one thing; one of 300 that fits
    a->ExecSQL("INSERT INTO trezor1 (codtrezor1, doc, nrdoc, codpart, datadoc) VALUES (9801, 'OP', 12, 0, "
               "'2024-03-14'), (9802, 'OP', 13, 0, '2024-03-14'), (9803, 'OP', 14, 0, '2024-03-13')");
    a->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
               "(9811, 30, 9801, 0, 1, 800), (9812, 30, 9802, 0, 1, 800), (9813, 30, 9803, 0, 1, 800)");
    struct R
    {
        int64_t Cod, General, Semn, Cont;
        const char *Rest;
    };
    for (const R &r : {R{9821, 9811, 800, 7103, "500"}, R{9822, 9812, 800, 7103, "500"},
                       R{9823, 9813, 800, 7103, "700"},      // another day
                       R{9824, 9811, 800, 7101, "700"},      // another account
                       R{9825, 9811, 500, 7103, "700"},      // not a transfer
                       R{9826, 9811, 800, 7103, "700.01"},   // a cent more open
                       R{9827, 9812, 800, 7103, "300"}})
        a->ExecSQL("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, "
                   "rest, resttva, majorari, contbanktranzactie) VALUES (" +
                   IntToStr(r.Cod) + ", " + IntToStr(r.General) + ", 7103, " + IntToStr(r.Semn) + ", " + icont +
                   ", " + r.Rest + ", 0, " + r.Rest + ", 0, 0, " + IntToStr(r.Cont) + ")");
    Document();
    TMT940 baza("", "", "");
    baza.CodCasa = 7103;
    baza.SimbolCasa = "BEX - RO11INGB0001";
    struct C
    {
        const char *Valoare, *DC, *Legaturi, *Obligatii;
    } cazuri[] = {
        {"500", "C", "9821:500,00", "801/500,00/OP12(14.03.2024)"},
        {"700", "C", "9821:500,00", ""},
        {"300", "D", "9821:500,00 9827:300,00", "801/300,00/OP13(14.03.2024)"}, // whatever the direction
    };
    // For 500 both 9821 and 9822 fit and the first is taken. For 700 each candidate misses by day,
    // account, meaning or one cent. For 300 only 9827 fits, and its header 9812 belongs to
    // document 13. The settlements add up over the cases, while the obligations are those of the
    // current line.
    for (const C &c : cazuri)
    {
        SCOPED_TRACE(c.Valoare);
        Preda(baza, {.DC = c.DC, .Valoare = c.Valoare, .Obiect = 3});
        EXPECT_EQ(Legaturi(), c.Legaturi);
        EXPECT_EQ(Obligatii(), c.Obligatii);
    }
    TDataSet *o = TrezorDB->OBLIGPIF;
    for (o->First(); !o->Eof(); o->Next())
    {
        EXPECT_EQ(o->Fields(fOBLIGPIF_CodPart)->AsLargeInt(), 7103);
        EXPECT_EQ(o->Fields(fOBLIGPIF_ICont)->AsString(), icont);
        EXPECT_EQ(o->Fields(fOBLIGPIF_SimbolCont)->AsString(), "581");
    }
    // a line whose other account the reader did not find closes nothing
    baza.CodCasa = 0;
    Preda(baza, {.DC = "C", .Valoare = "500", .Obiect = 3});
    // 9822 is still open for 500 on that day, so only the missing account keeps this line from
    // closing it.
    EXPECT_EQ(Obligatii(), "");
}

TEST_F(Stingeri, TwoSessionsKeepTheirPartnerCodesApart)
{
    const int64_t fact = Factura(2, true, 100, 1);
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->ExecSQL("SELECT pkg_globals_setuserid(1)");
    // The second session has the same user as the first, so the rows can be kept apart only by
    // session. 4242 is a code the settling itself does not use, which makes a leak in either
    // direction visible.
    b->ExecSQL("INSERT INTO tmp_manevra (codunic) VALUES (4242)");
    b->ExecSQL("INSERT INTO tmp_npart (codpart) VALUES (4242)");
    Document();
    LiniePart(0, 2, 100);
    f->StingeriAutomate();
    EXPECT_EQ(Legaturi(), IntToStr(fact) + ":100,00");
    // the other session's codes are where it left them, and none of them reached this one
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM tmp_manevra WHERE codunic = 4242"), "1");
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM tmp_npart WHERE codpart = 4242"), "1");
    EXPECT_EQ(Scalar(a, "SELECT count(*) FROM tmp_npart WHERE codpart = 4242"), "0");
    // The code of the line's partner is there, so the settling did go through this table and the
    // count of 0 above is not due to an unused one.
    EXPECT_EQ(Scalar(a, "SELECT count(*) FROM tmp_npart WHERE codpart = 2"), "1");
}
