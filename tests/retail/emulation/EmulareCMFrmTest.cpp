// The sales screen headless over the sandbox: the state its creation reads, the session switches it holds while
// open, the register lookup, scan mode, the stock view's quantities and prices against the lots, line entry within
// the locked stock of a position several sessions sell from, scanned codes, the stock picker, and a receipt read
// back in a new session.
#include "tests/retail/emulation/EmulareFixture.h"

#include "framework/data/QlvDataEnv.h"

#include "documents/generator/AddNewDoc.h"
#include "documents/outputs/NIesiriDB.h"
#include "tests/retail/emulation/StocheazaBon.h"
#include "retail/emulation/CRestPlata.h"
#include "retail/emulation/EStocEmulare.h"
#include "retail/emulation/EmulareCMFrm.h"
#include "retail/fiscal/EmulDRV.h"
#include "retail/fiscal/NCaseMarcatDB.h"
#include "nomenclatures/FrmPassPers.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/controls/QlvLabels.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/DBCtrlGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <set>

// Drives the sales form from C++ as a cashier would: a data module gets a form and a new receipt,
// articles enter through DoSelectArt or GetCitireFromScanner, and the outcome is compared as short
// strings built from the lines, the payments, the stock view and the server's lock table. Dialogs
// are answered by expectations that must be queued before the action that opens them, since the
// call returns only after its windows are closed. Settings, database rows and some globals carry
// over from one case to the next within a test, so looped cases end by closing the form,
// destroying it and cancelling the receipt. Results that matter to others are read back through a
// second session.
FORMS_TEST_ENVIRONMENT;

namespace
{
// Base of the tests here, adding a private program folder and form ownership to the common
// fixture. Googletest builds a new object per test, so the temporary folder starts empty and
// marker files from one test do not reach the next. The members are declared so that the forms are
// destroyed before the components that own them; the reverse order would let an owner free a form
// that a unique_ptr still holds.
class Vanzare : public EmulareFixture
{
protected:
    // The program folder moves to the temporary one after the base set-up and before a form
    // exists, because the form looks for its marker files while it is being created. The trailing
    // slash makes the path usable as a prefix for file names.
    void SetUp() override
    {
        EmulareFixture::SetUp();
        platform::SetProgramFolder(dir.path() + "/");
    }
    // Forms go first, while the base fixture's connections still stand, since a form works on a
    // data module of that fixture. The program folder is then cleared, so later tests do not point
    // at a temporary folder that is about to be removed.
    void TearDown() override
    {
        ecran.reset();
        ecrane.clear();
        platform::SetProgramFolder(String());
        EmulareFixture::TearDown();
    }
    // The screen over a new receipt of the module.
    TEmulareFrm *Ecran(TEmulareDB *m)
    {
        // The previous form is destroyed before the new one is built, so two forms never coexist
        // through this member. A test that needs an earlier form alive, for instance to keep its
        // locks, must first move it into ecrane; the reset then acts on an empty pointer.
        ecran.reset();
        // A new owner is made per form and kept until the fixture ends. The form is freed through
        // its own unique_ptr, well before the owner, which by then has nothing of it left to free.
        proprietari.push_back(std::make_unique<TComponent>(nullptr));
        ecran = std::make_unique<TEmulareFrm>(proprietari.back().get());
        // The receipt is appended once the form exists, so the form is present for whatever the
        // start of a receipt sets off: the number, the register and the payment rows that the
        // tests read without filling them in themselves.
        m->Emulare->NetAppend();
        return ecran.get();
    }
    // The screen shown over a new receipt of a new module, the firm knowing the client 9931.
    TEmulareFrm *EcranClient(TEmulareDB *&m)
    {
        // Several tests call this helper in a loop within one database state, so the insert has to
        // accept a client that an earlier case already added.
        a->ExecSQL("INSERT INTO npart (codpart, den_part) VALUES (9931, 'Client 9931') ON CONFLICT DO NOTHING");
        // The caller's pointer is overwritten with a module made here, which is why the parameter
        // is a reference and callers may pass a null pointer.
        m = Modul(a);
        TEmulareFrm *f = Ecran(m);
        f->Show();
        return f;
    }
    // Runs the close handler directly, without hiding or destroying the form. That separates what
    // closing does to the session from what destruction does, and lets a test still read the form
    // afterwards. Nothing happens when no form is held or it has no handler. The local variable
    // hides the fixture member of the same name.
    void Inchide()
    {
        TCloseAction a = caHide;
        if (ecran && ecran->OnClose)
            ecran->OnClose(ecran.get(), a);
    }
    // Creates an empty file or removes it: the mere presence of the file is what the form reacts
    // to, so nothing is written into it. The assertion inside leaves only this helper, and the
    // calling test would go on after a failed open.
    void Marcaj(const char *Nume, bool Exista)
    {
        const String f = dir.filePath(Nume);
        if (Exista)
        {
            QFile q(f);
            ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        }
        else
            QFile::remove(f);
    }
    // The stock view opened unfiltered, as a user with the right to list everything.
    TDataSet *Vedere(TEmulareFrm *f)
    {
        // The right is granted by hand because an unfiltered view without it is opened with a
        // condition that matches no row. Tests about the right itself must therefore open StocView
        // directly instead of going through this helper.
        f->AllowFiltruVid = true;
        // Closing before opening forces the query to run again, so locks and receipts made by
        // other sessions since the last call are seen. The returned dataset belongs to the form: a
        // later call replaces the rows under any pointer kept from an earlier one.
        f->StocView->Close();
        f->StocView->Open();
        return f->StocLocal;
    }
    // Rows of the view: kind/object/unit/quantity/price, in that order.
    String Randuri(TEmulareFrm *f)
    {
        // Gives one line of text per stock position, for example 0/91011/1/3/7.50 for kind 0,
        // object 91011, unit 1, quantity 3 and price 7.50. Objects up to 91000 are skipped, so
        // rows outside the test data do not disturb the comparison. The invariant format keeps the
        // decimal point whatever the locale.
        TDataSet *d = Vedere(f);
        std::vector<String> r;
        for (d->First(); !d->Eof(); d->Next())
            if (d->FieldByName("CODOBIECT")->AsLargeInt() > 91000)
                r.push_back(d->FieldByName("TIPARTICOL")->AsString() + "/" + d->FieldByName("CODOBIECT")->AsString() +
                            "/" + d->FieldByName("CODGEST")->AsString() + "/" +
                            FormatFloat("0.###", d->FieldByName("STOC")->AsFloat(), InvariantFormatSettings()) + "/" +
                            FormatFloat("0.00", d->FieldByName("PRET")->AsFloat(), InvariantFormatSettings()));
        // Sorting the finished strings makes the result independent of the view's own order. As
        // the kind comes first in the string, goods of kind 0 come before services of kind 1.
        std::sort(r.begin(), r.end());
        String s;
        for (const String &x : r)
            s += (s.isEmpty() ? "" : " ") + x;
        return s;
    }
    // What is left of a position on the server: its lots less reservations, every lock and the issued receipts
    // not taken over (but for those being changed).
    String Rest(int64_t Obiect, int64_t Gest)
    {
        // Computes the free stock straight from the tables, independently of the view's query, so
        // the two can be checked against each other. With lots of 10, another session's lock of 5
        // and an own lock of 2 it gives 3; it may fall below zero, and then shows a minus. The
        // outer trim removes the decimal point that to_char leaves behind a whole number, turning
        // "3." into "3".
        return Val("SELECT trim(to_char(COALESCE((SELECT sum(s.rest) FROM nirstoc s JOIN nir n ON n.codnir = s.codnir "
                   "WHERE s.codobiect = " +
                   IntToStr(Obiect) + " AND n.gest = " + IntToStr(Gest) +
                   "), 0) - COALESCE((SELECT sum(r.rest) FROM rezervats r JOIN nirstoc s ON s.codnirstoc = "
                   "r.codnirstoc JOIN nir n ON n.codnir = s.codnir WHERE s.codobiect = " +
                   IntToStr(Obiect) + " AND n.gest = " + IntToStr(Gest) +
                   "), 0) - COALESCE((SELECT sum(cant) FROM stoclockemul WHERE editat = 0 AND codobiect = " +
                   IntToStr(Obiect) + " AND codgest = " + IntToStr(Gest) +
                   "), 0) - COALESCE((SELECT sum(l.cant) FROM emulare1 l JOIN emulare e ON e.codemulare = "
                   "l.codemulare WHERE COALESCE(e.preluat, 0) = 0 AND COALESCE(l.farastoc, 0) = 0 AND l.codobiect = " +
                   IntToStr(Obiect) + " AND l.codgest = " + IntToStr(Gest) +
                   " AND NOT EXISTS (SELECT 1 FROM emuleditat d WHERE d.codemulare = e.codemulare)), 0), "
                   "'FM9999990.###'), '.')");
    }
    // A row of the view of that object and unit, the cursor on it.
    TDataSet *Rand(TEmulareFrm *f, int64_t Obiect, int64_t Gest)
    {
        // The view is reread on each call, so the row carries the stock as it is now. The cursor
        // is left on the match because DoSelectArt takes its data from the current row. Services
        // are looked up with unit 0.
        TDataSet *d = Vedere(f);
        for (d->First(); !d->Eof(); d->Next())
            if (d->FieldByName("CODOBIECT")->AsLargeInt() == Obiect && d->FieldByName("CODGEST")->AsLargeInt() == Gest)
                return d;
        // A row that is not found is recorded as a failure without stopping the test. The dataset
        // is still returned, so the caller never gets a null pointer, but its cursor is then not
        // on the wanted position and later failures of the same test may be mere consequences.
        ADD_FAILURE() << "no row " << Obiect << "/" << Gest;
        return d;
    }
    // A copy of the view's row, as a screen still has it after others sold from the position.
    std::unique_ptr<TMemTable> Copie(TEmulareFrm *f, int64_t Obiect, int64_t Gest)
    {
        // The rows are copied into a table of their own, so a later refresh of the form's view
        // does not change them. The cursor has to be placed again in the copy. This is how a test
        // offers a position with its old quantity after other sessions have taken it.
        auto t = std::make_unique<TMemTable>();
        t->CopyDataSet(*Rand(f, Obiect, Gest), true);
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName("CODOBIECT")->AsLargeInt() == Obiect && t->FieldByName("CODGEST")->AsLargeInt() == Gest)
                break;
        return t;
    }
    // Writes the receipt lines as object:quantity x parity, so 1.5 packs of 6 read 91041:1.5x6,
    // and an empty receipt gives an empty string. It walks the live table rather than a clone:
    // afterwards the last line is the current one, which matters to a test that next edits or
    // deletes the current line.
    String Linii(TEmulareDB *m)
    {
        String r;
        TDataSet *l = m->Emulare1;
        for (l->First(); !l->Eof(); l->Next())
            r += (r.isEmpty() ? "" : " ") + l->Fields(fEMULARE1_CodObiect)->AsString() + ":" +
                 FormatFloat("0.###", l->Fields(fEMULARE1_Cant)->AsFloat(), InvariantFormatSettings()) + "x" +
                 FormatFloat("0.##", l->Fields(fEMULARE1_Paritate)->AsFloat(), InvariantFormatSettings());
        return r;
    }
    // Lists the quantities locked by one connection, in ascending order and separated by commas.
    // The rows are chosen by the server process number, which is asked through that same
    // connection. An empty string means no lock row at all, while "0" means a row with quantity 0;
    // the tests rely on that difference. Rows with editat other than 0 are left out.
    String Blocat(TQlvSQLConnection *c)
    {
        return Val("SELECT COALESCE(string_agg(trim(to_char(cant, 'FM999990.###'), '.'), ',' ORDER BY cant), '') FROM "
                   "stoclockemul WHERE editat = 0 AND pid = " +
                   Val("SELECT pg_backend_pid()", c));
    }

    // Serves as the program folder during a test; Marcaj puts its files here.
    QTemporaryDir dir;
    // Grows by one for each form built and is emptied only with the fixture, so an owner outlives
    // its form even when a test builds a dozen of them.
    std::vector<std::unique_ptr<TComponent>> proprietari;
    // The form under test, the one that Inchide closes and the next call of Ecran destroys. A raw
    // pointer returned by Ecran dangles as soon as that happens.
    std::unique_ptr<TEmulareFrm> ecran;
    std::vector<std::unique_ptr<TEmulareFrm>> ecrane; // screens of other sessions kept open
};

// Checks what the form and its module take from the settings when they are created. A setting
// written later would not be seen by an existing form, hence a new module and a new form for each
// row of the table.
TEST_F(Vanzare, CreationReadsTheFirmsSettingsAndTheMarkerFiles)
{
    struct Caz
    {
        const char *simbol, *valoare;
        std::function<bool(TEmulareFrm *, TEmulareDB *)> verifica;
    };
    // The rows build on each other, because nothing resets a setting between them.
    // ColoanaCodBareUsr=1 is tried while ColoanaCodBare is still 2, so the result 1 shows the
    // user's value winning over the general one; in the same way BonNouF3Usr=2 switches off a
    // BonNouF3 that is still 1. A timeout of 0 is raised to 1.
    const Caz cazuri[] = {
        {"ColoanaCodBare", "2", [](TEmulareFrm *f, TEmulareDB *) { return f->ColoanaCodBare == 2; }},
        {"ColoanaCodBareUsr", "1", [](TEmulareFrm *f, TEmulareDB *) { return f->ColoanaCodBare == 1; }},
        {"TimeOutServerEmulare", "0", [](TEmulareFrm *, TEmulareDB *m) { return m->TimeOutServerEmulare == 1; }},
        {"BonNouF3", "1", [](TEmulareFrm *f, TEmulareDB *) { return f->BonNouF3; }},
        {"BonNouF3Usr", "2", [](TEmulareFrm *f, TEmulareDB *) { return !f->BonNouF3; }},
    };
    for (const Caz &c : cazuri)
    {
        Seteaza(c.simbol, c.valoare);
        TEmulareDB *m = Modul(a);
        TEmulareFrm *f = Ecran(m);
        EXPECT_TRUE(c.verifica(f, m)) << c.simbol << "=" << c.valoare;
        // Holds as long as the marker file does not exist, which is why the files are created only
        // after the loop.
        EXPECT_FALSE(f->AllowVanzareStocNegativ);
        Inchide();
        m->Emulare->NetCancel();
    }
    // Both markers are read by the same new form below. The form of the last loop pass would not
    // notice them.
    Marcaj("VanzareStocNegativ.dat", true);
    Marcaj("SkipRecalculStoc.dat", true);
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    EXPECT_TRUE(f->AllowVanzareStocNegativ);
    EXPECT_TRUE(f->SkipRecalculStoc);
    EXPECT_EQ(m->FormaEditare, f);
}

// Follows one goods line from selection to the closing of the form, to show which marks the form
// leaves in its server session and that the close takes them back although the receipt was never
// saved.
TEST_F(Vanzare, WhileOpenTheSessionSellsAtRetailPricesAndItsCloseReleasesItsLocks)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    // The switch is a variable of the database session, so it must be asked through the session
    // the form works in. The second argument makes the server return null instead of raising an
    // error when the variable was never set.
    EXPECT_EQ(Val("SELECT current_setting('PKG_GLOBALS.PRETPENTRURETAIL', true)"), "1");
    f->DoSelectArt(Rand(f, 91011, 1));
    ASSERT_EQ(Linii(m), "91011:1x1");
    EXPECT_EQ(Blocat(a), "1");
    Inchide();
    EXPECT_EQ(Val("SELECT count(*) FROM stoclockemul WHERE pid = " + Val("SELECT pg_backend_pid()")), "0")
        << "the unsaved line's lock goes with the screen";
    // The receipt number reserved for the new receipt is given back by the close as well, not just
    // the stock, so another session can use it.
    EXPECT_EQ(Val("SELECT count(*) FROM nrbonlock WHERE pid = " + Val("SELECT pg_backend_pid()")), "0");
    EXPECT_EQ(Val("SELECT current_setting('PKG_GLOBALS.PRETPENTRURETAIL', true)"), "0");
}

TEST_F(Vanzare, AmongOpenDocumentsTheReceiptsItemShowsItsNumberAndClient)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    // not one of several open documents: nothing to caption, nothing fails
    f->MultiFormCaption();
    // A local object that the form points to from the next call on. The form outlives this
    // function, since the fixture destroys it in TearDown, so the pointer has to be taken back
    // before the function ends.
    TMultiFormsItem item(nullptr);
    item.Caption = "vechi";
    f->SetMultiFormItem(&item);
    TDataSet *h = m->Emulare;
    // A new receipt is already being inserted and needs no Edit; the check covers the case where
    // the table has gone back to browsing.
    if (h->State() == dsBrowse)
        h->Edit();
    // Writing the number is enough to change the caption: no call to MultiFormCaption stands
    // between this line and the check. The caption then starts with the number followed by #, here
    // 57#, in place of the old text.
    h->Fields(fEMULARE_NrBon)->SetAsInteger(57);
    EXPECT_EQ(Copy(item.Caption, 1, 3), "57#");
    // Detaches the form from the local item before that item goes out of scope.
    f->SetMultiFormItem(nullptr);
}

// Opens the form's lookup of cash registers for two models and compares the codes offered.
// Register 3 is offered under both tags, register 6 only under 10, so the list depends on the
// model of the module and not on the receipt.
TEST_F(Vanzare, TheRegisterLookupListsTheModulesModelAndForgetsItOnClose)
{
    struct Caz
    {
        int tag;
        const char *coduri;
    };
    for (const Caz &c : {Caz{4, "0,3"}, Caz{10, "0,3,6"}})
    {
        TEmulareDB *m = Modul(a, c.tag);
        TEmulareFrm *f = Ecran(m);
        ASSERT_TRUE(f->DCNCaseMarcat->EnsureConnected());
        TDataSet *v = f->DCNCaseMarcat->DataSet();
        v->Close();
        v->Open();
        // Codes from 100 up are ignored, so registers beyond the expected small codes do not
        // matter, and the rest are sorted, so the lookup's own order does not matter either.
        std::vector<int64_t> coduri;
        for (v->First(); !v->Eof(); v->Next())
            if (const int64_t k = v->FieldByName("CODCASEMARCAT")->AsLargeInt(); k < 100)
                coduri.push_back(k);
        std::sort(coduri.begin(), coduri.end());
        String r;
        for (int64_t k : coduri)
            r += (r.isEmpty() ? "" : ",") + IntToStr(k);
        EXPECT_EQ(r, String(c.coduri)) << c.tag;
        // The filter type is kept in the shared CaseMarcatDB, not in the form: 4 for tag 4, but 0
        // for tag 10.
        EXPECT_EQ(int(CaseMarcatDB->TipCasa), c.tag == 10 ? 0 : 4);
        Inchide();
        // The shared module may be gone after the close or may still be there with type 0; both
        // are accepted. A type left at 4 would go on narrowing the list for whoever opens the
        // registers next.
        EXPECT_FALSE(CaseMarcatDB && CaseMarcatDB->TipCasa != 0) << "type 0 after close";
        ecran.reset();
        m->Emulare->NetCancel();
    }
}

TEST_F(Vanzare, APartnersDiscountIsReadWithEitherSeparator)
{
    a->ExecSQL("INSERT INTO npart (codpart, den_part, discount) VALUES (9901, 'Client discount', 5.5), (9902, 'Fara', "
               "NULL)");
    // The method is static, so neither a module nor a form is needed. A partner whose discount is
    // null counts as having none, which gives 0 rather than an error.
    EXPECT_DOUBLE_EQ(TEmulareFrm::GetDiscountPart(9901), 5.5);
    EXPECT_DOUBLE_EQ(TEmulareFrm::GetDiscountPart(9902), 0);
}

// Switches scan mode on and off and checks both the enabled state of the controls and the picture
// of the form. Each picture is compared with a stored one; on a mismatch the reason is returned in
// the string that the failure message prints.
TEST_F(Vanzare, ScanModeShowsTheCodeBoxAndLocksTheRestOfTheScreen)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    f->Show();
    String why;
    // The first picture has to be taken before scan mode is entered, as the mode changes what is
    // visible. The form must also be shown by then, which is why Show comes first.
    EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/emulare_ecran.png", &why)) << why.toStdString();
    f->SetModScanare(1);
    EXPECT_TRUE(f->ECodBare->Visible());
    EXPECT_FALSE(f->grdArt->Enabled());
    EXPECT_FALSE(f->PBott->Enabled());
    // TouchScreenMode is a global, not a property of the form. It has to be false again once the
    // mode is left, or other forms and later tests would run with it switched on.
    EXPECT_TRUE(TouchScreenMode);
    EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/emulare_scanare.png", &why))
        << why.toStdString();
    f->SetModScanare(0);
    EXPECT_FALSE(f->ECodBare->Visible());
    EXPECT_TRUE(f->grdArt->Enabled());
    EXPECT_FALSE(TouchScreenMode);
    f->Hide();
}

// The view's quantity of each position is the server's rest of it; prices by accounting type and category.
TEST_F(Vanzare, TheStockViewListsWhatIsLeftOfEachPositionAtItsSalePrice)
{
    // Gives subunit 5 a price of its own for the sugar, 8.25 against the 7.50 that the other
    // subunits read.
    a->ExecSQL("INSERT INTO pretm (codpretm, codobiect, codcatpret, subunitatea, lei, pret) VALUES (93012, 91011, 1, "
               "5, 8.25, 8.25)");
    // Reserves 1 of the sugar in unit 3. Without the reservation that position shows 4, as the
    // test of the accounting types has it; here it is expected at 3.
    a->ExecSQL("INSERT INTO rezervats (codrezervare, codnirstoc, rest) VALUES (9401, 92012, 1)");
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    // Three goods positions and one service. The service has no unit and no stock, so it is listed
    // with 0 for both and with its price of 50.00. Read from the left, each row is kind, object,
    // unit, quantity and price.
    EXPECT_EQ(Randuri(f), String("0/91011/1/3/7.50 0/91011/3/3/7.50 0/91041/1/10/9.00 1/91021/0/0/50.00"));
    EXPECT_EQ(Rest(91011, 3), "3") << "a reservation is not for sale";

    // subunits 0, 1, 2 read the prices of 2; 5 its own
    for (int s : {0, 1, 5})
    {
        a->VS.g_Subunitate = s;
        const String pret = s == 5 ? "8.25" : "7.50";
        // The first sorted row is the sugar in unit 1, so comparing the start of the string is
        // enough to test the price. The quantity of 3 is the same in all three subunits.
        EXPECT_TRUE(Randuri(f).startsWith("0/91011/1/3/" + pret)) << s;
    }
    a->VS.g_Subunitate = 2;

    // B locks the whole of a position: gone from A's view, back with the marker file at its shop quantity
    TQlvSQLConnection *b = Sesiune("ana", 2);
    As(b);
    // The lock names the article 901 and the lot price 6.5 besides the object and the unit. Its
    // quantity of 3 is the whole position, so 3 - 3 leaves 0, and a position at 0 is dropped from
    // the view instead of being listed with 0.
    LockStocCantEmul(-7, 91011, 1, 901, 6.5, 3);
    As(a);
    EXPECT_EQ(Rest(91011, 1), "0");
    EXPECT_FALSE(Randuri(f).contains("0/91011/1/")) << Randuri(f).toStdString();

    // an issued receipt not taken over subtracts, unless it is being changed
    a->ExecSQL("INSERT INTO emulare (codemulare, nrbon, databon, codcasamarcat, preluat) VALUES (97101, 50, "
               "current_date, 3, 0)");
    // One unit on an issued receipt lowers unit 3 from 3 to 2. No lock is involved here: the
    // stored line itself takes the stock until the receipt is taken over.
    a->ExecSQL("INSERT INTO emulare1 (codemulare1, codemulare, codobiect, codgest, codioart, pretnirstoc, cant, "
               "farastoc) VALUES (9710101, 97101, 91011, 3, 901, 6.5, 1, 0)");
    EXPECT_TRUE(Randuri(f).contains("0/91011/3/2/")) << Randuri(f).toStdString();
    EXPECT_EQ(Rest(91011, 3), "2");
    As(b);
    // Marking the receipt as being changed puts it among the edited ones, and its line stops
    // counting: the position is back at 3. Otherwise the cashier changing it would find the
    // receipt's own quantity taken away from the stock.
    LockStocEmulEditat(97101);
    As(a);
    EXPECT_TRUE(Randuri(f).contains("0/91011/3/3/")) << Randuri(f).toStdString();
    EXPECT_EQ(Rest(91011, 3), "3");

    // The receipt is cancelled and the form destroyed before the marker file is made, because the
    // form reads the marker on creation. The module itself is used again for the new form.
    m->Emulare->NetCancel();
    ecran.reset();
    Marcaj("VanzareStocNegativ.dat", true);
    f = Ecran(m);
    // The other session still holds its lock of 3, yet the position is listed with 3. With the
    // marker the view no longer subtracts locks, so this quantity may not be compared with Rest.
    EXPECT_TRUE(Randuri(f).contains("0/91011/1/3/")) << "the shop quantity, locks not subtracted";
}

TEST_F(Vanzare, TheStockViewPricesByAccountingTypeAndPriceKind)
{
    // a lot of a type without shop prices, one of an object without a price row
    a->ExecSQL("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, pret, rest) VALUES (92015, "
               "9201, 1, 91031, 902, 2.1, 5)");
    // Leaves the oil without a price in the list. It stays in the view, with 0.00, since it still
    // has stock.
    a->ExecSQL("DELETE FROM pretm WHERE codobiect = 91041");
    struct Caz
    {
        const char *indiferent, *inreg, *cat;
        const char *asteptat;
    };
    // Prices of category 2, entered as 10 and 3. The view shows them as 11.90 and 3.27, which is
    // 10 x 1.19 and 3 x 1.09, so for this category the tax of the article is added on top.
    a->ExecSQL("INSERT INTO pretm (codpretm, codobiect, codcatpret, subunitatea, lei, pret) VALUES (93013, 91011, 2, "
               "2, 10, 10), (93032, 91031, 2, 2, 3, 3)");
    // The first row is the base. The second also lets in the lot of object 91031, whose accounting
    // type is otherwise left out. The third sells at the registered price of the lot, so the sugar
    // shows 6.50 and even the oil without a list price gets 8.00. The fourth takes the other price
    // category. Sugar in unit 3 stands at 4 because nothing is reserved in this test.
    const Caz cazuri[] = {
        {"0", "0", "1", "0/91011/1/3/7.50 0/91011/3/4/7.50 0/91041/1/10/0.00"},
        {"1", "0", "1", "0/91011/1/3/7.50 0/91011/3/4/7.50 0/91031/1/5/3.20 0/91041/1/10/0.00"},
        {"0", "1", "1", "0/91011/1/3/6.50 0/91011/3/4/6.50 0/91041/1/10/8.00"},
        {"1", "0", "2", "0/91011/1/3/11.90 0/91011/3/4/11.90 0/91031/1/5/3.27 0/91041/1/10/0.00"},
    };
    for (const Caz &c : cazuri)
    {
        Seteaza("IndiferentTipContabi", c.indiferent);
        Seteaza("PretVanzarePretInreg", c.inreg);
        Seteaza("CodCatPretEmul", c.cat);
        TEmulareDB *m = Modul(a);
        TEmulareFrm *f = Ecran(m);
        String r = Randuri(f);
        // Cuts the string before the first row of kind 1, so the services do not have to be
        // repeated in the table. Goods are sorted first, which makes the cut clean; were there no
        // service row, the whole string would stay.
        r = r.left(r.indexOf(" 1/"));
        EXPECT_EQ(r.toStdString(), c.asteptat) << c.indiferent << c.inreg << c.cat;
        Inchide();
        ecran.reset();
        m->Emulare->NetCancel();
    }
}

// Opens the view directly, not through Vedere, which would grant the right. The form is not shown
// either, since showing it reads the rights again and would overwrite the value set here. The
// query still runs and has its columns, but no rows.
TEST_F(Vanzare, WithoutTheRightToListEverythingAnEmptyFilterListsNothing)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    f->AllowFiltruVid = false;
    f->StocView->Open();
    EXPECT_TRUE(f->StocView->SQL().Text().contains(" WHERE 1=0"));
    EXPECT_TRUE(f->StocLocal->IsEmpty());
}

TEST_F(Vanzare, ArticlesWithoutStockLeaveOutThoseOnlyLocked)
{
    Seteaza("ArticoleFaraStoc", "1");
    // every unit of the oil's lot issued on receipts: its group is negative, hidden, and still counts as stock
    a->ExecSQL("INSERT INTO emulare (codemulare, nrbon, databon, codcasamarcat, preluat) VALUES (97102, 51, "
               "current_date, 3, 0)");
    // The view gives the oil 10 and this line issues 12, which leaves -2. An article with a
    // negative rest must not turn up in the list of those without stock, because it does have
    // lots.
    a->ExecSQL("INSERT INTO emulare1 (codemulare1, codemulare, codobiect, codgest, codioart, pretnirstoc, cant, "
               "farastoc) VALUES (9710201, 97102, 91041, 1, 901, 8, 12, 0)");
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    const String r = Randuri(f);
    // Kind 2 marks an article offered without stock: object 91031 with unit 0, quantity 0 and its
    // list price of 3.20.
    EXPECT_TRUE(r.contains("2/91031/0/0/3.20")) << r.toStdString();
    EXPECT_TRUE(r.contains("0/91011/1/3/")) << "objects with stock are not offered without it";
    EXPECT_FALSE(r.contains("91041")) << r.toStdString();
}

// Three sessions sell from one position of 3.
TEST_F(Vanzare, LinesTakeNoMoreThanThePositionHasLeft)
{
    TEmulareDB *ma = Modul(a);
    TEmulareFrm *fa = Ecran(ma);
    // With this flag on, DoSelectArt takes the quantity from the caption of ECant, here 2; without
    // it the tests get a line of 1. The flag is switched off again after the call, so later
    // selections are not taken for scans.
    fa->inScanareCodbare = true;
    fa->ECant->SetCaption("2");
    // the row as C's copy of the view still has it when the others have sold it all
    const std::unique_ptr<TMemTable> vechi = Copie(fa, 91011, 1);
    fa->DoSelectArt(Rand(fa, 91011, 1));
    fa->inScanareCodbare = false;
    EXPECT_EQ(Linii(ma), "91011:2x1");
    EXPECT_EQ(Blocat(a), "2");
    // The first form is kept open, because its unsaved line has to go on holding the lock of 2
    // while the other sessions sell. Leaving it in ecran would destroy it at the next call of
    // Ecran.
    ecrane.push_back(std::move(ecran));

    TQlvSQLConnection *b = Sesiune("ana", 2);
    As(b);
    Constante(b);
    TEmulareDB *mb = Modul(b);
    TEmulareFrm *fb = Ecran(mb);
    TDataSet *rb = Rand(fb, 91011, 1);
    fb->inScanareCodbare = true;
    fb->ECant->SetCaption("2");
    mesaje.clear();
    // The expected message is queued before the selection. Of the 3 pieces the first session holds
    // 2, so this request for 2 is cut to 1 and the cashier is told the real stock, 1.00.
    Mesaje(1);
    fb->DoSelectArt(rb);
    fb->inScanareCodbare = false;
    EXPECT_EQ(Linii(mb), "91011:1x1");
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_TRUE(mesaje[0].startsWith("Cantitatea preluata este mai mare decat stocul real la aceasta (1.00)"))
        << mesaje[0].toStdString();
    EXPECT_TRUE(mesaje[0].contains("Voi prelua in limita stocului disponibil")) << mesaje[0].toStdString();
    // The lock equals the shortened line, not the quantity asked for. With 2 and 1 locked, the
    // position is now used up.
    EXPECT_EQ(Blocat(b), "1");
    ecrane.push_back(std::move(ecran));

    // C finds nothing left: with the quantity dialog the line goes, without it stays at 0 with a lock of 0
    TQlvSQLConnection *c = Sesiune("admin", 1);
    As(c);
    Constante(c);
    // The two ways an exhausted position may end. The flag sets whether the quantity window is
    // used, the strings are the lines and locks that should remain.
    struct Caz
    {
        bool dialog;
        const char *linii, *blocat;
    };
    for (const Caz &k : {Caz{false, "91011:0x1", "0"}, Caz{true, "", ""}})
    {
        Seteaza("CereCantLaEmulare", k.dialog ? "1" : "0");
        TEmulareDB *mc = Modul(c);
        TEmulareFrm *fc = Ecran(mc);
        // The copy made before the first sale still says 3, although 3 - 2 - 1 leaves nothing. A
        // fresh view would no longer list the position at all, so the refusal can only be reached
        // with an old row like this one.
        TDataSet *rc = vechi.get();
        mesaje.clear();
        // The quantity window is confirmed unchanged. The message about the lost stock is expected
        // with and without it, so the stock is checked in both ways of entry.
        if (k.dialog)
            h.ExpectModal([](TCustomForm &d) { d.SetModalResult(mrOk); });
        Mesaje(1);
        fc->DoSelectArt(rc);
        EXPECT_EQ(Linii(mc).toStdString(), k.linii) << k.dialog;
        ASSERT_EQ(mesaje.size(), 1u) << k.dialog;
        EXPECT_EQ(mesaje[0], "Datorita lucrului in retea, stocul la aceasta pozitie  nu mai este disponibil");
        EXPECT_EQ(Blocat(c), k.blocat) << k.dialog;
        Inchide();
        ecran.reset();
        mc->Emulare->NetCancel();
    }
}

// A scan that increases a line keeps to the position's stock and moves its lock with the line.
TEST_F(Vanzare, RepeatedScansOfAnArticleStopAtItsStock)
{
    // With this setting a repeated scan raises the quantity of the existing line instead of adding
    // another one, so five scans may still end in a single line.
    Seteaza("ScanArtCrescCantLin", "1");
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    const std::unique_ptr<TMemTable> rand = Copie(f, 91011, 1);
    f->inScanareCodbare = true;
    // Five scans of 1 meet a stock of 3. The first three pass and the last two are refused, which
    // makes exactly two messages.
    Mesaje(2);
    for (int i = 0; i < 5; ++i)
    {
        // The quantity is written before each pass, so every scan asks for 1 whatever the previous
        // selection left in the caption.
        f->ECant->SetCaption("1");
        f->DoSelectArt(rand.get());
    }
    f->inScanareCodbare = false;
    EXPECT_EQ(Linii(m), "91011:3x1");
    // One lock of 3, not three locks of 1, which Blocat would show as 1,1,1. The lock row grows
    // together with the line.
    EXPECT_EQ(Blocat(a), "3");
    EXPECT_EQ(Rest(91011, 1), "0") << "others see nothing left";
}

TEST_F(Vanzare, APackagingLineTakesItsParityOrIsConvertedIntoTheArticlesUnit)
{
    // the oil's retail packaging of 6 (bit 65536) and a packaging code of 12 units
    a->ExecSQL("INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (9501, 3, 'bax 6', 6), (9502, 3, 'bax "
               "12', 12)");
    a->ExecSQL("INSERT INTO nartamb (codnartamb, codamb, codobiect, umsec, implicittipdoc, codextern) VALUES (9601, "
               "9601, 91041, 9501, 65536, NULL), (9602, 9602, 91041, 9502, 0, '5941000000999')");
    struct Caz
    {
        const char *umamb;
        const char *cant;
        const char *linie, *blocat;
    };
    // The same 1.5 packs of 6 are entered under both settings. Unconverted, the line keeps 1.5
    // with parity 6; converted, it becomes 9 with parity 1. The lock is 9 either way, since stock
    // is always counted in base units: 1.5 x 6 = 9.
    for (const Caz &c : {Caz{"0", "1.500", "91041:1.5x6", "9"}, Caz{"1", "1.500", "91041:9x1", "9"}})
    {
        Seteaza("UmAmbToUMP", c.umamb);
        TEmulareDB *m = Modul(a);
        TEmulareFrm *f = Ecran(m);
        f->inScanareCodbare = true;
        f->ECant->SetCaption(c.cant);
        f->DoSelectArt(Rand(f, 91041, 1));
        f->inScanareCodbare = false;
        EXPECT_EQ(Linii(m).toStdString(), c.linie) << c.umamb;
        EXPECT_EQ(Blocat(a), c.blocat) << c.umamb;
        // The pack has no price of its own, so the unit price of 9.00 is multiplied by the parity
        // of 6, giving 54. After conversion the line is in base units and this check does not
        // apply.
        if (String(c.umamb) == "0")
            EXPECT_DOUBLE_EQ(m->Emulare1->Fields(fEMULARE1_Pret)->AsFloat(), 54) << "no packaging price: unit x parity";
        Inchide();
        ecran.reset();
        m->Emulare->NetCancel();
    }
}

TEST_F(Vanzare, ThePriceIsAskedOnlyWhenTheListHasNoneAndTheReceiptsDiscountWins)
{
    // The oil loses its list price, which makes it the one article in this test whose price must
    // be asked.
    a->ExecSQL("DELETE FROM pretm WHERE codobiect = 91041");
    Seteaza("CerePretLaEmulare", "3");
    Seteaza("FortezPretRaft", "1"); // the asked price is the shelf price the discount works from
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    // Two discounts compete, 5 from the partner and 10 from the receipt. The expected -10 on both
    // lines shows that the receipt's replaces the partner's and is not added to it.
    f->DiscountPart = 5;
    f->DiscUnicBon = 10;
    f->DoSelectArt(Rand(f, 91011, 1)); // priced: no question
    // Queued only after the first selection, so the priced sugar had no window prepared for it.
    // The handler types the price 4 into the line itself, as the cashier would in the window.
    h.ExpectModal(
        [&](TCustomForm &d)
        {
            m->Emulare1->Fields(fEMULARE1_Pret)->SetAsFloat(4);
            d.SetModalResult(mrOk);
        });
    f->DoSelectArt(Rand(f, 91041, 1));
    // Zero here proves that the window did open for the oil, since an expectation that is not met
    // would still be waiting.
    EXPECT_EQ(h.PendingExpectations(), 0);
    TDataSet *l = m->Emulare1;
    // Price and discount of each line are gathered as text. The sugar's 7.50 less 10 % is 6.75,
    // and the typed 4 less 10 % is 3.6.
    String r;
    for (l->First(); !l->Eof(); l->Next())
        r += FormatFloat("0.##", l->Fields(fEMULARE1_Pret)->AsFloat(), InvariantFormatSettings()) + "/" +
             FormatFloat("0.##", l->Fields(fEMULARE1_Discount)->AsFloat(), InvariantFormatSettings()) + " ";
    // stored as a negative percentage, the price lowered by it
    EXPECT_EQ(r.toStdString(), "6.75/-10 3.6/-10 ");
}

// Replaces the article of an existing line instead of adding a line. The old article's lock has to
// go, and the discount given for it must not pass to the new article.
TEST_F(Vanzare, ChangingAGoodsLinesArticleFreesItsLockAndItsDiscount)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    f->DoSelectArt(Rand(f, 91011, 1));
    m->Emulare1->Edit();
    // A discount is put on the line first, so that the 0 expected later really shows it being
    // cleared.
    m->Emulare1->Fields(fEMULARE1_Discount)->SetAsFloat(12);
    m->Emulare1->Post();
    EXPECT_EQ(Blocat(a), "1");
    // While this flag is on, DoSelectArt writes into the current line. The check that follows
    // therefore expects one line with the oil and no trace of the sugar.
    f->SchimbaArticol = true;
    f->DoSelectArt(Rand(f, 91041, 1));
    f->SchimbaArticol = false;
    EXPECT_EQ(Linii(m), "91041:1x1");
    EXPECT_EQ(m->Emulare1->Fields(fEMULARE1_Discount)->AsFloat(), 0);
    // The whole lock table of the session is listed with object codes, because Blocat would show
    // just the quantity, and that is 1 for either article. No order is needed in the aggregate, as
    // one row is expected.
    EXPECT_EQ(Val("SELECT string_agg(codobiect::text || ':' || cant::text, ',') FROM stoclockemul WHERE pid = " +
                  Val("SELECT pg_backend_pid()")),
              "91041:1.000");
}
} // namespace

namespace
{
// Tests the preparation of a code before the search, without a form. The function returns the code
// to look for and writes the quantity read from a scale label into the caption of the button it is
// given.
TEST_F(Vanzare, ScaleLabelsAndArticleNumbersArePreparedForTheSearch)
{
    struct Caz
    {
        const char *cod, *fractie, *cifra2, *exclus;
        const char *cautat, *cant;
    };
    // In 2012345001507 the digits 00150 are the quantity: read as hundredths when 20 is in
    // PrefixFractie100 they give 1.500, otherwise as thousandths 0.150. A label starting with 21
    // gives 00007 as 7.000. The search uses the label with its last six digits set to zero. A
    // second digit other than the configured one, an excluded prefix or a length of 12 leaves code
    // and quantity alone. From the long code starting with 01, the next 14 digits are kept.
    const Caz cazuri[] = {
        {"2012345001507", "20", "", "", "2012345000000", "1.500"},
        {"2012345001507", "", "", "", "2012345000000", "0.150"},
        {"2112345000071", "20,21", "", "", "2112345000000", "7.000"},
        {"2012345001507", "", "3", "", "2012345001507", "1"},
        {"2012345001507", "", "", "201", "2012345001507", "1"},
        {"201234500150", "", "", "", "201234500150", "1"},
        {"0105941000000017109X", "", "", "", "05941000000017", "1"},
    };
    // The button has no owner, so the smart pointer beside it is what frees it, even if an
    // assertion ends the test early.
    auto *cant = new TButton(nullptr);
    std::unique_ptr<TButton> elibereaza(cant);
    for (const Caz &c : cazuri)
    {
        Seteaza("PrefixFractie100", c.fractie);
        Seteaza("Cifra2Cantar", c.cifra2);
        Seteaza("PrefixExclusCantar", c.exclus);
        // Put back to 1 before each code. The cases that expect 1 show in this way that the
        // function did not touch the quantity.
        cant->SetCaption("1");
        EXPECT_EQ(PrelCodBare(c.cod, cant).toStdString(), c.cautat) << c.cod << " " << c.fractie << c.cifra2 << c.exclus;
        EXPECT_EQ(cant->Caption().toStdString(), c.cant) << c.cod << " " << c.fractie;
    }
}

// Sends scanned texts of different kinds through one entry point: a scale label, a client card, an
// unknown code and a code with several positions. The checks after each step also show that the
// lines from the steps before it were left alone.
TEST_F(Vanzare, AScannedCodeBecomesALineOrAChoiceOrAMessage)
{
    a->ExecSQL("INSERT INTO npart (codpart, den_part) VALUES (123, 'Client card')");
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    // a scale label of 1.5 of the oil
    Seteaza("PrefixFractie100", "20");
    // The label holds 00150, and with prefix 20 read as hundredths this becomes 1.5 on the line.
    // The quantity box has to return to 1, or the next article scanned would be sold 1.5 times as
    // well.
    f->GetCitireFromScanner("2012345001507", -1, nullptr);
    EXPECT_EQ(Linii(m), "91041:1.5x1");
    EXPECT_EQ(f->ECant->Caption(), "1") << "back to one after the scan";
    // a client card, whatever the case of its letters; letters after it select nobody
    f->GetCitireFromScanner("part123", -1, nullptr);
    EXPECT_EQ(m->Emulare->Fields(fEMULARE_CodPart)->AsString(), "123");
    // Set to 0 by hand, so that a card without a number can be told from one that left the
    // previous client in place.
    m->Emulare->Fields(fEMULARE_CodPart)->SetAsInteger(0);
    f->GetCitireFromScanner("PARTabc", -1, nullptr);
    EXPECT_EQ(m->Emulare->Fields(fEMULARE_CodPart)->AsString(), "0");
    EXPECT_EQ(Linii(m), "91041:1.5x1") << "no line from a card";
    // a quote stays text; an unknown code is refused with the message
    mesaje.clear();
    Mesaje(1);
    // The apostrophe would end a text literal in SQL if it were put there as it is. Getting the
    // ordinary message for an unknown code shows that the search ran with it as part of the text.
    f->GetCitireFromScanner("59'41", -1, nullptr);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Cod de bare inexistent in baza de date !");
    // internal codes: the external code no longer matches
    ecran.reset();
    // The column used for searching is read when the form is created, so the old form is
    // destroyed, the setting changed and a new form made on the same module. Until the pointer is
    // assigned again below it must not be used.
    Seteaza("ColoanaCodBare", "2");
    m->Emulare->NetCancel();
    f = Ecran(m);
    h.ExpectModal([](TCustomForm &form) { // the article's two positions
        auto &p = dynamic_cast<TEStocEmulare &>(form);
        EXPECT_EQ(p.DataSet()->RecordCount(), 2);
        // Chooses the row on which the picker opens, and the single line expected afterwards shows
        // that one choice closes the scan. Both positions are of the same article, so the text of
        // the line is the same whichever is current.
        p.DoSelectArt();
    });
    f->GetCitireFromScanner("Z001", -1, nullptr);
    EXPECT_EQ(Linii(m), "91011:1x1");
    mesaje.clear();
    Mesaje(1);
    // This is the external code of the same sugar, which other tests find by scanning. With the
    // search on internal codes it is unknown, so a message comes and the receipt keeps its one
    // line.
    f->GetCitireFromScanner("5941000000017", -1, nullptr);
    EXPECT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(Linii(m), "91011:1x1");
}

// Goes through the controls instead of calling the methods: the button, the box and the keys. This
// covers the wiring that the direct calls to GetCitireFromScanner leave out.
TEST_F(Vanzare, AScannerTypesIntoTheCodeBoxAndEndsWithEnter)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    f->Show();
    h.Click(f->BScanare);
    ASSERT_TRUE(f->ECodBare->Visible()) << "the toggle switches scan mode on";
    h.Type(f->ECodBare, "2012345001507");
    // Enter is what ends a code, as scanners that imitate a keyboard send it. The handler must
    // empty the box afterwards, otherwise the next code would be appended to this one.
    h.Key(f->ECodBare, VK_RETURN);
    EXPECT_EQ(Linii(m), "91041:0.15x1") << "a scale label without the hundredths prefix";
    EXPECT_TRUE(f->ECodBare->Text().isEmpty());
    h.Key(f->ECodBare, VK_RETURN); // an empty box does nothing
    EXPECT_EQ(m->Emulare1->RecordCount(), 1);
    h.Click(f->BScanare);
    EXPECT_FALSE(f->ECodBare->Visible());
    f->Hide();
}

TEST_F(Vanzare, AStockPositionAndAServiceOfOneCodeAreChosenInThePicker)
{
    // The service gets the external code that the sugar already has, so a single scan matches
    // goods and a service at once.
    a->ExecSQL("UPDATE nartobj SET codextern = '5941000000017' WHERE codobiect = 91021");
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    int randuri = 0;
    // The picker gets three rows, two positions of the sugar and the service. The row count is
    // saved in a variable and checked after the scan, and the service is found by its object code,
    // so its place in the list does not matter.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &p = dynamic_cast<TEStocEmulare &>(form);
            randuri = p.DataSet()->RecordCount();
            EXPECT_FALSE(p.GFilter->Enabled()) << "single selection offers no filter";
            EXPECT_FALSE(p.BSearch->Visible());
            p.DataSet()->Locate("CODOBIECT", Variant(91021LL));
            p.DoSelectArt();
        });
    f->GetCitireFromScanner("5941000000017", -1, nullptr);
    EXPECT_EQ(randuri, 3) << "the article's two positions and the service";
    EXPECT_EQ(Linii(m), "91021:1x1");
    // A service line is told from goods by its type S. It has no stock behind it, so no lock row
    // may appear, not even one with 0.
    EXPECT_EQ(m->Emulare1->Fields(fEMULARE1_TipLinie)->AsString(), "S");
    EXPECT_EQ(Blocat(a), "") << "no lock for a service";
}

TEST_F(Vanzare, APackagingCodeIsTriedLastAndCursorModeOnlyListsTheRows)
{
    a->ExecSQL("INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (9502, 3, 'bax 12', 12)");
    a->ExecSQL("INSERT INTO nartamb (codnartamb, codamb, codobiect, umsec, implicittipdoc, codextern) VALUES (9602, "
               "9602, 91041, 9502, 0, '5941000000999')");
    // The oil has 10 in stock, too little for one pack of 12. The lot is raised to 20, so the
    // quantity is not cut and the test can look at the conversion alone.
    a->ExecSQL("UPDATE nirstoc SET rest = 20 WHERE codnirstoc = 92014");
    Seteaza("UmAmbToUMP", "1");
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    // No article has this code, so it is found through the packaging. One pack of 12 is converted
    // to 12 x 1 and locks 12.
    f->GetCitireFromScanner("5941000000999", -1, nullptr);
    EXPECT_EQ(Linii(m), "91041:12x1");
    EXPECT_EQ(Blocat(a), "12");

    TMemTable rows;
    f->ECant->SetCaption("5");
    // Passing a table as the third argument asks for the matching rows instead of a sale. The
    // object code does the selection here; the two positions of 91011 land in the table, while
    // receipt and quantity stay as they were.
    f->GetCitireFromScanner("-----", 91011, &rows);
    EXPECT_EQ(rows.RecordCount(), 2);
    EXPECT_EQ(f->ECant->Caption(), "5") << "cursor mode leaves the quantity alone";
    EXPECT_EQ(Linii(m), "91041:12x1");
}

TEST_F(Vanzare, AnUnknownCodeWaitsForAnApproverWhenTheFirmAsks)
{
    // Gives person 1 a value in accmas, the column that other tests of approval also fill before
    // they expect the password window.
    a->ExecSQL("UPDATE npers SET accmas = 'x' WHERE codpers = 1");
    Seteaza("SupervizCodInexist", "1");
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    int aratat = 0;
    // Two windows are queued because the first is cancelled. The counter tells them apart: on the
    // first showing no person is chosen and it is cancelled, on the second person 1 confirms. One
    // message about the unknown code is still expected.
    for (int i = 0; i < 2; ++i)
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &p = dynamic_cast<TFrmPassPers &>(form);
                ++aratat;
                p.CodPers = aratat == 2 ? 1 : 0;
                form.SetModalResult(aratat == 2 ? mrOk : mrCancel);
            });
    Mesaje(1);
    f->GetCitireFromScanner("0000", -1, nullptr);
    EXPECT_EQ(aratat, 2) << "shown again until an approver confirms";
    EXPECT_EQ(mesaje.size(), 1u);
}

// Builds pickers over a table filled by hand, so that the number of rows and the pictures do not
// depend on the database. Each picker stands in its own block and is destroyed before the next one
// opens, because the later ones must read what the earlier one stored.
TEST_F(Vanzare, ThePickerCountsItsRowsAndKeepsTheUsersTiles)
{
    TMemTable t;
    t.FieldDefs().Add("CodObiect", ftLargeint);
    t.FieldDefs().Add("Denumire", ftString, 60);
    t.FieldDefs().Add("DenObiect", ftString, 60);
    t.FieldDefs().Add("Pret", ftFloat);
    t.FieldDefs().Add("Stoc", ftFloat);
    t.CreateDataSet();
    for (const auto &[cod, den, pret] : {std::tuple{91011, "Zahar 1kg", 7.5}, std::tuple{91021, "Montaj raft", 0.0},
                                          std::tuple{91041, "Ulei vrac", 9.0}})
    {
        t.Append();
        t.FieldByName("CodObiect")->SetAsLargeInt(cod);
        t.FieldByName("Denumire")->SetAsString(den);
        t.FieldByName("DenObiect")->SetAsString(den);
        t.FieldByName("Pret")->SetAsFloat(pret);
        t.FieldByName("Stoc")->SetAsFloat(3);
        t.Post();
    }
    // The tile counts are remembered in Defaults.Ini and may be there from an earlier run.
    // Emptying both entries makes the first picker fall back to its defaults, 10 columns and 6
    // rows.
    WriteDefaultValue("RETAIL_SELSTOC_1", "ColCount", "", "Defaults.Ini");
    WriteDefaultValue("RETAIL_SELSTOC_1", "RowCount", "", "Defaults.Ini");
    int alese = 0;
    {
        // The callback receives each chosen row, here just counted. Two calls of DoSelectArt must
        // give two, which shows that a choice does not close a picker made this way.
        TEStocEmulare p(nullptr, &t, [&](TDataSet *) { ++alese; });
        p.GridStocEmul->FilterCaption = "Articol = Z";
        p.Show();
        // The caption joins the row count with the filter text passed in by the caller. The form
        // changes with the number: 3 linii here, o linie for a single row at the end of the test.
        EXPECT_EQ(p.LAll->Caption(), "@20 ( 3 linii ) @11 Articol = Z");
        EXPECT_EQ(p.GClaseObiecte->ColCount(), 10);
        EXPECT_EQ(p.GClaseObiecte->RowCount(), 6);
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(&p), String(TESTS_FIXTURES) + "/stoc_grila.png", &why)) << why.toStdString();
        p.DoSelectArt();
        p.DoSelectArt();
        EXPECT_EQ(alese, 2) << "a picker of several choices stays open";
        p.Close();
    }
    {
        TEStocEmulare p(nullptr, &t, [](TDataSet *) {});
        p.GrilaButoane = true;
        p.Show();
        // Both the number boxes and the grid are set to 4 columns and 3 rows. This picker is then
        // closed, and the next one is expected to come up with the same counts without being told.
        p.SCol->SetValue(4);
        p.SRow->SetValue(3);
        p.GClaseObiecte->SetColCount(4);
        p.GClaseObiecte->SetRowCount(3);
        // The table is shared by the pickers, so its cursor stands where the last one left it. It
        // is moved to the first row to get the same picture on each run.
        t.First();
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(&p), String(TESTS_FIXTURES) + "/stoc_butoane.png", &why))
            << why.toStdString();
        p.Close();
    }
    {
        TEStocEmulare p(nullptr, &t, [](TDataSet *) {});
        p.GrilaButoane = true;
        p.Show();
        EXPECT_EQ(p.GClaseObiecte->ColCount(), 4) << "the user's tiles are kept";
        EXPECT_EQ(p.GClaseObiecte->RowCount(), 3);
        p.Close();
    }
    TMemTable unu;
    // The second table takes over the column definitions but none of the rows, and then gets a
    // single row with nothing but an object code. The other fields stay null, which the picker has
    // to cope with.
    unu.CopyFieldDefs(t);
    unu.CreateDataSet();
    unu.Append();
    unu.FieldByName("CodObiect")->SetAsLargeInt(1);
    unu.Post();
    TEStocEmulare p(nullptr, &unu, [](TDataSet *) {});
    p.Show();
    EXPECT_EQ(p.LAll->Caption(), "@20 ( o linie ) @11 ");
    p.Close();
}

// The information text is loaded after a delay, so that moving quickly through the rows does not
// start a query for each one. Time is advanced by the test harness instead of being waited for.
TEST_F(Vanzare, ThePickersStockInformationWaitsForTheCursorToRest)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    TDataSet *d = Vedere(f);
    TEStocEmulare p(nullptr, d, [](TDataSet *) {});
    p.Show();
    // The window is opened once and its text cleared, so that any text found later must come from
    // a refresh.
    p.InfoArt();
    ASSERT_TRUE(p.RE->Visible());
    p.RE->Clear();
    // Three moves 200 ms apart take 600 ms in all, longer than the delay of half a second. The
    // text stays empty only because each move starts the delay again.
    for (int i = 0; i < 3; ++i)
    {
        d->Next();
        h.Advance(200);
    }
    EXPECT_TRUE(p.RE->Text().isEmpty()) << "no refresh while the rows move";
    // With the 200 ms that passed after the last move this makes 600 ms of rest, enough for one
    // refresh.
    h.Advance(400);
    EXPECT_FALSE(p.RE->Text().isEmpty()) << "refreshed half a second after the last move";
    p.RE->Clear();
    // Two more seconds without a move must bring nothing, so the timer stops after it has fired
    // instead of repeating.
    h.Advance(2000);
    EXPECT_TRUE(p.RE->Text().isEmpty()) << "once";
    p.Close();
}

// A receipt of a scanned, a picked and a service line posted through the module, read back elsewhere.
TEST_F(Vanzare, AReceiptPostedThroughTheModuleIsSeenByAnotherSessionsStockView)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    h.ExpectModal([](TCustomForm &form) { // the code's two positions: the shop's reserve
        auto &p = dynamic_cast<TEStocEmulare &>(form);
        ASSERT_TRUE(p.DataSet()->Locate("CODGEST", Variant(3LL)));
        p.DoSelectArt();
    });
    f->GetCitireFromScanner("5941000000017", -1, nullptr);
    // The unit is read now, while the scanned line is the current one; the two selections that
    // follow change the current line.
    const String gestScanat = m->Emulare1->Fields(fEMULARE1_CodGest)->AsString();
    EXPECT_EQ(gestScanat, "3");
    f->DoSelectArt(Rand(f, 91041, 1));
    f->DoSelectArt(Rand(f, 91021, 0));
    ASSERT_EQ(m->Emulare1->RecordCount(), 3);
    // A global switch that lets the save run without somebody answering its dialogs. It is put
    // back right after the save, since later tests count on their dialogs being shown.
    MsgDlgUnattended = true;
    Stocheaza(m);
    MsgDlgUnattended = false;
    // Read through another session, which sees committed data only. A receipt found here has
    // really been stored and is not just visible to the transaction that wrote it.
    const String cod = Val("SELECT max(codemulare) FROM emulare WHERE codcasamarcat = 3", Alta());
    ASSERT_FALSE(cod.isEmpty());
    Inchide(); // the screen's locks go with it; the stored lines hold the stock from now on

    TQlvSQLConnection *b = Sesiune("ana", 2);
    EXPECT_EQ(Val("SELECT count(*) FROM emulare1 WHERE codemulare = " + cod, b), "3");
    As(b);
    Constante(b);
    TEmulareDB *mb = Modul(b);
    TQlvDBDataViewInfo *v = mb->ViewMare;
    // The handler is called by hand because the text of the view is run here as an ordinary
    // subquery, without the view itself being opened. The placeholders for filter and owner that
    // the text carries are then removed, as the server would not understand them.
    v->OnCustomizeSqlText(v);
    const String sql = StringReplace(StringReplace(v->SQL()->Text(), "<WHERE_filter>", "", {rfReplaceAll, rfIgnoreCase}),
                                     "<OWNER>.", "", {rfReplaceAll, rfIgnoreCase});
    EXPECT_EQ(Val("SELECT count(*) FROM (" + sql + ") x WHERE codemulare = " + cod, b), "1");
    const String r = Randuri(Ecran(mb));
    // The view of the second session is compared with the rest computed from the tables for both
    // goods lines. The unit of the sugar comes from the scanned line, so the pair follows the
    // choice made in the picker. The service has no stock to compare.
    for (const auto &[obiect, gest] : {std::pair<int64_t, int64_t>{91011, gestScanat.toLongLong()}, {91041, 1}})
    {
        const String rest = Rest(obiect, gest);
        EXPECT_TRUE(r.contains("0/" + IntToStr(obiect) + "/" + IntToStr(gest) + "/" + rest + "/"))
            << r.toStdString() << " " << rest.toStdString();
    }
    EXPECT_EQ(Rest(91041, 1), "9") << "the lots less the receipt's line";
}
} // namespace

namespace
{
// Opens the price history from the picker as two users. The number of windows opened is taken as
// the difference in the harness's history, so windows from the previous user do not count.
TEST_F(Vanzare, ThePriceHistoryOpensOnlyForAUserWithTheBlindRight)
{
    TMemTable t;
    t.FieldDefs().Add("CodObiect", ftLargeint);
    t.FieldDefs().Add("DenObiect", ftString, 60);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("CodObiect")->SetAsLargeInt(91011);
    t.Post();
    struct Caz
    {
        const char *user;
        int id;
        bool deschis;
    };
    for (const Caz &c : {Caz{"ana", 2, false}, Caz{"admin", 1, true}})
    {
        TQlvSQLConnection *s = Sesiune(c.user, c.id);
        As(s);
        Constante(s);
        // The rights are kept after they are first read. Closing them for each user makes the
        // picker read those of the current one; otherwise the second user would be judged by the
        // first user's rights.
        CloseDrepturiUser();
        TEStocEmulare p(nullptr, &t, [](TDataSet *) {});
        p.Show();
        EXPECT_EQ(p.AllowFiltruVid, c.deschis) << "the whole stock is listed by the same users: " << c.user;
        const size_t inainte = h.ModalHistory().size();
        // An expectation is queued just for the user who may see the window. For the other it
        // would stay unused, and the history must not grow.
        if (c.deschis)
            h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrCancel); });
        p.BPUClick();
        EXPECT_EQ(h.ModalHistory().size() - inainte, c.deschis ? 1u : 0u) << c.user;
        p.Close();
    }
    // Drops the last user's rights, so that tests run afterwards do not start with them.
    CloseDrepturiUser();
}
} // namespace

namespace
{
TEST_F(Vanzare, AnEquivalentTakesTheLineWithItsQuantityAndPricesRescaled)
{
    // The list of equivalents opens in the general search window, which has to be registered
    // before the form can use it.
    QlvSearchFormsInstall();
    a->ExecSQL("INSERT INTO grechiv (codgrechiv, denumire) VALUES (9701, 'Zahar')");
    // Parities within the group: 1 for the sugar and 6 for the oil. Replacing sugar by oil
    // therefore multiplies the quantity by 6 and divides the prices by 6.
    a->ExecSQL("INSERT INTO nechiv (codgrupa, codobiect, paritate) VALUES (9701, 91011, 1), (9701, 91041, 6)");
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    f->DoSelectArt(Rand(f, 91011, 1));
    TDataSet *l = m->Emulare1;
    // the line as it stands, past the line events
    f->flgSkipDataChange = true;
    l->Edit();
    l->Fields(fEMULARE1_Cant)->SetAsFloat(2);
    l->Fields(fEMULARE1_Pret)->SetAsFloat(60);
    l->Fields(fEMULARE1_PretArt)->SetAsFloat(60);
    l->Post();
    f->flgSkipDataChange = false;
    f->AllowVanzareStocNegativ = true; // the equivalent has no stock at the line's position
    String titlu;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            titlu = form.Caption();
            // The lookup's own dataset is moved to the wanted article, and closing the window with
            // mrOk makes that row the answer. The row is looked for by object code, not by
            // position.
            TDataSet *v = f->DCObjEchiv->DataSet();
            ASSERT_TRUE(v->Locate("CODOBIECT", Variant(91041LL)));
            form.SetModalResult(mrOk);
        });
    f->CheckEkivalente(false);
    EXPECT_TRUE(titlu.contains("Articole echivalente pentru Zahar 1kg")) << titlu.toStdString();
    EXPECT_EQ(l->Fields(fEMULARE1_CodObiect)->AsString(), "91041");
    // 2 x 6 = 12 for the quantity and 60 / 6 = 10 for both prices, so the value of the line stays
    // 120.
    EXPECT_DOUBLE_EQ(l->Fields(fEMULARE1_Cant)->AsFloat(), 12);
    EXPECT_DOUBLE_EQ(l->Fields(fEMULARE1_Pret)->AsFloat(), 10);
    EXPECT_DOUBLE_EQ(l->Fields(fEMULARE1_PretArt)->AsFloat(), 10);
    EXPECT_EQ(l->Fields(fEMULARE1_CodGest)->AsString(), "1") << "the position stays";
    EXPECT_EQ(Blocat(a), "12") << "the lock follows the line's quantity";

    // an article of no group: the message, or nothing when muted
    l->Append();
    // A new line with an article that belongs to no group. It becomes the current line, which is
    // the one CheckEkivalente works on.
    l->Fields(fEMULARE1_CodObiect)->SetAsInteger(91031);
    l->Post();
    Mesaje(1);
    f->CheckEkivalente(false);
    EXPECT_EQ(mesaje, std::vector<String>{"Nu au fost definite echivalente pentru acest articol."});
    // With true the same situation passes without a message. None is queued here, and the line
    // must keep its article in both calls.
    f->CheckEkivalente(true);
    EXPECT_EQ(l->Fields(fEMULARE1_CodObiect)->AsString(), "91031");
}
} // namespace

namespace
{
// The "+" button's picker filters the stock view on the server and hands its filter caption back to the screen.
TEST_F(Vanzare, ThePlusButtonsPickerFiltersTheStockViewOnTheServer)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    // The right is taken away on the form, so an unfiltered list would be empty. The rows seen in
    // the picker can then come only from the filter entered there.
    f->AllowFiltruVid = false;
    String linii, filtru;
    int randuri = -1;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &p = dynamic_cast<TEStocEmulare &>(form);
            // The filter of the grid itself is off, so the condition is not applied to rows
            // already loaded. The double click on the filter box then sends it to the server; the
            // two rows are the sugar's positions, found by the start of the name.
            p.GridStocEmul->UseFilter = false;
            p.GridStocEmul->SetColFilterValue("DenObiect", "ZAH");
            p.GFilterDblClick();
            randuri = p.DataSet()->RecordCount();
            linii = p.LAll->Caption();
            p.DataSet()->First();
            // The picker stays open after a choice, so the handler has to close it. Closing with
            // mrCancel does not undo the line: it was added at the moment of the choice.
            p.DoSelectArt();
            form.SetModalResult(mrCancel);
        });
    f->btAnvAddClick();
    EXPECT_EQ(randuri, 2) << "the sugar's two positions";
    EXPECT_TRUE(linii.startsWith("@20 ( 2 linii ) @11 ")) << linii.toStdString();
    EXPECT_FALSE(f->FilterCaption.isEmpty()) << "the caption goes back to the screen";
    // Tells a real filter from the empty one, for which the text would hold WHERE 1=0.
    EXPECT_TRUE(f->StocView->SQL().Text().contains("WHERE (")) << "the filter reached the view's text";
    EXPECT_EQ(Linii(m), "91011:1x1");
    // The global pointer must be null again, since a pointer left behind would refer to a
    // destroyed picker.
    EXPECT_EQ(EStocEmulare, nullptr);
}
} // namespace

namespace
{
TEST_F(Vanzare, WithoutTheRightAnEmptyFilterInThePickerListsNothing)
{
    TQlvSQLConnection *b = Sesiune("ana", 2);
    As(b);
    Constante(b);
    // Forgets the rights read before, so that those of this user are loaded when the form and the
    // picker ask for them.
    CloseDrepturiUser();
    TEmulareDB *m = Modul(b);
    TEmulareFrm *f = Ecran(m);
    // Both results start with values that the test does not accept, -1 rows and the right granted.
    // If the picker never opened, the checks would fail instead of passing by chance.
    int randuri = -1;
    bool drept = true;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &p = dynamic_cast<TEStocEmulare &>(form);
            drept = p.AllowFiltruVid;
            p.GridStocEmul->UseFilter = false;
            p.GFilterDblClick(); // refused: the notice, no query
            // A second way to ask for everything. Like the empty filter before it, it must leave
            // the list at 0 rows for a user without the right.
            p.GridStocEmulDoToate();
            randuri = p.DataSet()->RecordCount();
            h.Advance(400);
            form.SetModalResult(mrCancel);
        });
    f->btAnvAddClick();
    EXPECT_FALSE(drept);
    EXPECT_EQ(randuri, 0);
    EXPECT_TRUE(f->StocView->SQL().Text().contains(" WHERE 1=0"));
    CloseDrepturiUser();
}
} // namespace

namespace
{
TEST_F(Vanzare, TheInformationWindowShowsTheCurrentLinesArticle)
{
    QlvSearchFormsInstall();
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    // Collects the distinct object codes of a view. An article may have several rows there, and
    // the set reduces them to one entry, so the check says which articles are shown, not how many
    // rows.
    auto obiecte = [&](TDataSet *v)
    {
        std::set<String> r;
        for (v->First(); !v->Eof(); v->Next())
            r.insert(v->FieldByName("CODOBIECT")->AsString());
        return r;
    };
    std::set<String> vazute;
    f->DoSelectArt(Rand(f, 91011, 1));
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            // The view is read while the window is open, because it is freed when the window
            // closes; the last check of the test relies on that null pointer.
            vazute = obiecte(f->ArtInfoProps->View());
            form.SetModalResult(mrCancel);
        });
    f->InfoStoc();
    EXPECT_EQ(vazute, std::set<String>{"91011"});
    EXPECT_EQ(f->ArtInfoProps, nullptr) << "freed with the window";
}
} // namespace

namespace
{
String N(double v, const char *f = "0.####")
{
    return FormatFloat(f, v, InvariantFormatSettings());
}

// A field of the current line typed as the cashier types it: the line in edit, the value written, the line posted.
void Tasteaza(TDataSet *l, int32_t Camp, double Valoare)
{
    // A line already in edit is left as it is, since another Edit is not needed and a new line
    // must stay in insert.
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    l->Fields(Camp)->SetAsFloat(Valoare);
    // The state is asked again because the reaction to the new value may itself have posted the
    // line. Posting a table that is back in browse would be an error.
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
}

// A change of the current line made past its events: what the case varies.
std::function<void(TEmulareFrm *, TEmulareDB *)> camp(int32_t Camp, const Variant &Valoare)
{
    // Both values are copied into the returned function, so it stays valid after camp has
    // returned. The tables of cases can therefore store it and run it much later, once the form
    // and the line exist.
    return [Camp, Valoare](TEmulareFrm *f, TEmulareDB *m)
    {
        // The flag is on around the whole edit, so the change causes no recalculation, stock check
        // or lock. That is what lets a case alter one property of the line and nothing else.
        f->flgSkipDataChange = true;
        m->Emulare1->Edit();
        m->Emulare1->Fields(Camp)->SetValue(Valoare);
        m->Emulare1->Post();
        f->flgSkipDataChange = false;
    };
}

TEST_F(Vanzare, TypedPricesQuantitiesAndDiscountsAreRoundedAndSigned)
{
    struct Caz
    {
        const char *nume;
        int tag;       // the register model of the receipt
        bool forteaza; // FortezPretRaft
        int32_t camp;
        double discIni, valoare;
        const char *pret, *pretArt, *cant, *disc, *manual;
    };
    // A price of 10.005 is stored as 10.01 and clears the discount of -5; the shelf price follows
    // only when it is forced. A discount of 7 is stored as -7 whichever sign is typed, and marks
    // the line as manual; 7 % of 7.50 is 0.525, rounded to 0.53, which leaves 6.97. A quantity
    // keeps three decimals, 2.346, but four on the journal model.
    const Caz cazuri[] = {
        {"price", 4, true, fEMULARE1_Pret, -5, 10.005, "10.01", "10.01", "1", "0", "0"},
        {"price, shelf price kept", 4, false, fEMULARE1_Pret, -5, 10.005, "10.01", "7.5", "1", "0", "0"},
        {"discount typed positive", 4, false, fEMULARE1_Discount, 0, 7, "6.97", "7.5", "1", "-7", "1"},
        {"discount typed negative", 4, false, fEMULARE1_Discount, 0, -7, "6.97", "7.5", "1", "-7", "1"},
        {"discount cleared", 4, false, fEMULARE1_Discount, -7, 0, "7.5", "7.5", "1", "0", "0"},
        {"quantity", 4, false, fEMULARE1_Cant, 0, 2.3456, "7.5", "7.5", "2.346", "0", "0"},
        {"quantity on the journal model", int(emKubeJE), false, fEMULARE1_Cant, 0, 2.3456, "7.5", "7.5", "2.3456", "0",
         "0"},
    };
    for (const Caz &c : cazuri)
    {
        TEmulareDB *m = Modul(a);
        TEmulareFrm *f = Ecran(m);
        f->AllowVanzareStocNegativ = true; // the quantity case is not about the stock
        // A global read while the line is handled, here set directly and not through a setting. It
        // goes back to false once the value is typed, so it does not reach the next case.
        FortezPretRaft = c.forteaza;
        f->DoSelectArt(Rand(f, 91011, 1));
        // The model is changed after the article has been selected, so the line is created in the
        // same way in all cases and the model affects just the typed value.
        m->SetTag(c.tag);
        TDataSet *l = m->Emulare1;
        // A starting discount is typed only where a case needs one to be replaced or cleared.
        // Typing 0 would be a change of its own and could blur the result.
        if (c.discIni != 0)
            Tasteaza(l, fEMULARE1_Discount, c.discIni);
        Tasteaza(l, c.camp, c.valoare);
        FortezPretRaft = false;
        EXPECT_EQ(N(l->Fields(fEMULARE1_Pret)->AsFloat()).toStdString(), c.pret) << c.nume;
        EXPECT_EQ(N(l->Fields(fEMULARE1_PretArt)->AsFloat()).toStdString(), c.pretArt) << c.nume;
        EXPECT_EQ(N(l->Fields(fEMULARE1_Cant)->AsFloat()).toStdString(), c.cant) << c.nume;
        EXPECT_EQ(N(l->Fields(fEMULARE1_Discount)->AsFloat()).toStdString(), c.disc) << c.nume;
        EXPECT_EQ(l->Fields(fEMULARE1_DiscManual)->AsString().toStdString(), c.manual) << c.nume;
        Inchide();
        ecran.reset();
        m->Emulare->NetCancel();
    }
}

// Session B holds 5 of the oil's 10; A's line of 2 leaves 3 really available.
TEST_F(Vanzare, AQuantityOverTheRealStockIsAskedAndANoKeepsTheLineAndItsLock)
{
    TQlvSQLConnection *b = Sesiune("ana", 2);
    As(b);
    Constante(b);
    TEmulareDB *mb = Modul(b);
    TEmulareFrm *fb = Ecran(mb);
    fb->inScanareCodbare = true;
    fb->ECant->SetCaption("5");
    fb->DoSelectArt(Rand(fb, 91041, 1));
    fb->inScanareCodbare = false;
    ASSERT_EQ(Blocat(b), "5");
    // Keeps the other session's form and, with it, the lock of 5 for the rest of the test.
    ecrane.push_back(std::move(ecran));

    As(a);
    Constante(a);
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    f->inScanareCodbare = true;
    f->ECant->SetCaption("2");
    f->DoSelectArt(Rand(f, 91041, 1));
    f->inScanareCodbare = false;
    ASSERT_EQ(Blocat(a), "2");
    // 10 in the lots less 5 and 2 in locks. The line itself may therefore grow to 2 + 3 = 5 before
    // the real stock is exceeded.
    EXPECT_EQ(Rest(91041, 1), "3");
    TDataSet *l = m->Emulare1;
    struct Caz
    {
        double cant;
        int raspuns; // 0: no question expected
        const char *linie, *blocat;
    };
    // Types a quantity, answers the question if one is due, and compares message, line and lock.
    // It works on the one line of the receipt, so each call starts from the quantity that the
    // previous one left.
    auto verifica = [&](const Caz &c)
    {
        mesaje.clear();
        if (c.raspuns)
            h.ExpectModal(
                [&](TCustomForm &form)
                {
                    mesaje.push_back(dynamic_cast<TMessageForm &>(form).MsgLAbel->Caption());
                    form.SetModalResult(c.raspuns);
                });
        Tasteaza(l, fEMULARE1_Cant, c.cant);
        EXPECT_EQ(h.PendingExpectations(), 0) << c.cant;
        EXPECT_EQ(mesaje.size(), c.raspuns ? 1u : 0u) << c.cant;
        if (!mesaje.empty())
            EXPECT_TRUE(mesaje[0].startsWith("Cantitatea preluata depaseste stocul real")) << mesaje[0].toStdString();
        EXPECT_EQ(Linii(m).toStdString(), c.linie) << c.cant << "/" << c.raspuns;
        EXPECT_EQ(Blocat(a).toStdString(), c.blocat) << c.cant << "/" << c.raspuns;
    };
    // 5 is exactly what is available and passes without a question, so the limit itself is
    // allowed. The line is taken back to 2 before 6 is tried. No to the question restores both the
    // line and the lock to 2, not to the limit of 5.
    for (const Caz &c : {Caz{5, 0, "91041:5x1", "5"}, Caz{2, 0, "91041:2x1", "2"}, Caz{6, mrNo, "91041:2x1", "2"}})
        verifica(c);
    // B's view, opened again, sees what the locks leave
    As(b);
    Constante(b);
    // The other session counts its own lock as taken too: 10 - 5 - 2 = 3, the same as the rest
    // computed from the tables.
    EXPECT_EQ(N(Rand(fb, 91041, 1)->FieldByName("STOC")->AsFloat()), "3");
    EXPECT_EQ(Rest(91041, 1), "3");
    As(a);
    // With Yes the cashier may exceed the stock, and the lock follows the line to 6. The rest is
    // then 10 - 5 - 6 = -1.
    verifica(Caz{6, mrYes, "91041:6x1", "6"});
    EXPECT_EQ(Rest(91041, 1), "-1");
}

// Each case differs from a goods line of the receipt in one condition; only the plain line is checked and locked.
TEST_F(Vanzare, LinesOutsideTheStockChangeQuantityWithoutACheckOrALock)
{
    struct Caz
    {
        const char *nume;
        std::function<void(TEmulareFrm *, TEmulareDB *)> pune;
        bool intreaba;
    };
    // The plain line comes first as the reference. Three of the others change one field past the
    // events, and the last sets a flag on the module, which has to be cleared after the case.
    const Caz cazuri[] = {
        {"goods line", [](TEmulareFrm *, TEmulareDB *) {}, true},
        {"service", camp(fEMULARE1_TipLinie, Variant(String("S"))), false},
        {"without stock", camp(fEMULARE1_FaraStoc, Variant(1LL)), false},
        {"not received", camp(fEMULARE1_TipLivrare, Variant(3LL)), false},
        {"from an order", [](TEmulareFrm *, TEmulareDB *m) { m->FromComanda = true; }, false},
    };
    for (const Caz &c : cazuri)
    {
        TEmulareDB *m = Modul(a);
        TEmulareFrm *f = Ecran(m);
        f->DoSelectArt(Rand(f, 91011, 1));
        c.pune(f, m);
        mesaje.clear();
        if (c.intreaba)
            h.ExpectModal([](TCustomForm &form) { form.SetModalResult(mrYes); });
        // 9 is far over the 3 in stock, so a check would have to ask. The plain line asks and its
        // lock rises to 9; on the others the quantity is accepted silently and the lock stays at
        // the 1 taken when the article was selected.
        Tasteaza(m->Emulare1, fEMULARE1_Cant, 9);
        EXPECT_EQ(h.PendingExpectations(), 0) << c.nume;
        EXPECT_EQ(Linii(m), "91011:9x1") << c.nume;
        EXPECT_EQ(Blocat(a).toStdString(), c.intreaba ? "9" : "1") << c.nume;
        m->FromComanda = false;
        Inchide();
        ecran.reset();
        m->Emulare->NetCancel();
    }
}

TEST_F(Vanzare, DeletingLinesFreesTheirLocksAndTheLastOneLeavesNoDiscount)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    f->DoSelectArt(Rand(f, 91011, 1));
    // 10 % of the 7.50 line is the 0.75 checked next, both in the field and in the caption. The
    // service added afterwards has no discount, so it does not change the sum.
    Tasteaza(m->Emulare1, fEMULARE1_Discount, 10);
    f->DoSelectArt(Rand(f, 91021, 0));
    TDataSet *h0 = m->Emulare;
    EXPECT_EQ(N(h0->Fields(fEMULARE_ValoareDiscount)->AsFloat()), "0.75");
    EXPECT_EQ(f->PValDisc->Caption(), FormatFloat("#,##0.00", 0.75));

    // a receipt turned into an invoice keeps its lines
    h0->Fields(fEMULARE_CodIes)->SetAsInteger(77);
    Mesaje(1);
    f->btAnvDelClick();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_TRUE(mesaje[0].contains("Bonul este legat de o factura.")) << mesaje[0].toStdString();
    EXPECT_TRUE(mesaje[0].contains("Nu poti sterge articole !")) << mesaje[0].toStdString();
    EXPECT_EQ(m->Emulare1->RecordCount(), 2);
    h0->Fields(fEMULARE_CodIes)->SetAsInteger(0);

    // The service is removed first, to show that deleting a line without a lock does not touch the
    // lock of the other line.
    ASSERT_TRUE(m->Emulare1->Locate("CodObiect", Variant(91021LL)));
    f->btAnvDelClick();
    EXPECT_EQ(Linii(m), "91011:1x1");
    EXPECT_EQ(Blocat(a), "1") << "a service held no lock";
    // The last line takes its lock with it, and the totals must drop to 0. A discount left in the
    // header would otherwise belong to a receipt without lines.
    f->btAnvDelClick();
    EXPECT_TRUE(m->Emulare1->IsEmpty());
    EXPECT_EQ(Blocat(a), "");
    EXPECT_EQ(N(h0->Fields(fEMULARE_ValoareDiscount)->AsFloat()), "0");
    EXPECT_EQ(N(h0->Fields(fEMULARE_Valoare)->AsFloat()), "0");
    EXPECT_EQ(f->PValDisc->Caption(), FormatFloat("#,##0.00", 0));
}

// What the line events kept is what the receipt stores: its value and discount are the sums of its lines.
TEST_F(Vanzare, ASavedReceiptsValueIsTheSumOfItsLinesReadInANewSession)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    TDataSet *l = m->Emulare1;
    f->DoSelectArt(Rand(f, 91041, 1));
    // A quantity and a discount that both need rounding: 9.00 x 3.333 = 29.997, rounded to 30.00,
    // less 7 %, 2.10, gives 27.90.
    Tasteaza(l, fEMULARE1_Cant, 3.333);
    Tasteaza(l, fEMULARE1_Discount, 7);
    f->DoSelectArt(Rand(f, 91011, 1));
    Tasteaza(l, fEMULARE1_Cant, 2);
    // The quantity is typed twice on the same line. The total must count the last value only: 3 x
    // 7.50 = 22.50, not the sum of both entries.
    Tasteaza(l, fEMULARE1_Cant, 3);
    f->DoSelectArt(Rand(f, 91021, 0));
    // 49.995 is rounded to 50.00, and 1.5 of it makes 75.00.
    Tasteaza(l, fEMULARE1_Pret, 49.995);
    Tasteaza(l, fEMULARE1_Cant, 1.5);
    ASSERT_EQ(l->RecordCount(), 3);
    MsgDlgUnattended = true;
    Stocheaza(m);
    MsgDlgUnattended = false;
    TQlvSQLConnection *n = Alta();
    const String cod = Val("SELECT max(codemulare) FROM emulare WHERE codcasamarcat = 3", n);
    ASSERT_FALSE(cod.isEmpty());
    // every line against its shelf price, quantity and discount, recomputed here
    EXPECT_EQ(Val("SELECT count(*) FROM emulare1 WHERE codemulare = " + cod +
                      " AND valoare <> round(round(pretart, 2) * cant, 2) - round(round(round(pretart, 2) * cant, 2) "
                      "* abs(COALESCE(discount, 0)) / 100, 2)",
                  n),
              "0");
    EXPECT_EQ(Val("SELECT round(e.valoare - (SELECT sum(l.valoare) FROM emulare1 l WHERE l.codemulare = e.codemulare), 2)::text FROM "
                  "emulare e WHERE e.codemulare = " +
                      cod,
                  n),
              "0.00");
    // The header's discount is compared with what the lines lose against their shelf price. The
    // lower bound of 0 keeps a line sold above that price from reducing the sum.
    EXPECT_EQ(Val("SELECT round(e.valoarediscount - (SELECT sum(greatest(round(l.pretart * l.cant, 2) - l.valoare, 0)) "
                  "FROM emulare1 l WHERE l.codemulare = e.codemulare), 2)::text FROM emulare e WHERE e.codemulare = " +
                      cod,
                  n),
              "0.00");
    // The three lines together: 27.90 + 22.50 + 75.00 = 125.40. This fixed figure guards against
    // an error that the comparisons above would share with the stored values.
    EXPECT_EQ(Val("SELECT round(valoare, 2)::text FROM emulare WHERE codemulare = " + cod, n), "125.40");
}
} // namespace

namespace
{
// Each case differs from a goods line a user with the price right may reprice in one condition.
TEST_F(Vanzare, TheCellsACashierMayChangeFollowTheCurrentLine)
{
    struct Caz
    {
        const char *nume;
        std::function<void(TEmulareFrm *, TEmulareDB *)> pune;
        const char *editabile; // Discount, Valoare, Pret, Cant
    };
    // Each digit stands for one column in the order Discount, Valoare, Pret, Cant, with 1 for a
    // cell that can be typed in. On a goods line, 1011, the value is closed because it follows
    // from price and quantity. Discount lines, 0111, open the value and close the discount. A line
    // that settles a client document leaves just the discount.
    const Caz cazuri[] = {
        {"goods line", [](TEmulareFrm *, TEmulareDB *) {}, "1011"},
        {"discount line", camp(fEMULARE1_TipLinie, Variant(String("G"))), "0111"},
        {"total discount line", camp(fEMULARE1_TipLinie, Variant(String("T"))), "0111"},
        {"promotion", camp(fEMULARE1_Promotie, Variant(1LL)), "0011"},
        {"from an invoice", [](TEmulareFrm *, TEmulareDB *m) { m->FromFactura = true; }, "0011"},
        {"from an order", [](TEmulareFrm *, TEmulareDB *m) { m->FromComanda = true; }, "0011"},
        {"settling a client document", camp(fEMULARE1_CodEmulStingere, Variant(5LL)), "1000"},
        {"without the price right", [](TEmulareFrm *f, TEmulareDB *) { f->PretEditabil = false; }, "1001"},
        {"services only repriced", [](TEmulareFrm *f, TEmulareDB *) { f->ModiPretServ = true; }, "1001"},
    };
    for (const Caz &c : cazuri)
    {
        TEmulareDB *m = Modul(a);
        TEmulareFrm *f = Ecran(m);
        f->PretEditabil = true;
        f->DoSelectArt(Rand(f, 91011, 1));
        c.pune(f, m);
        // Called by hand because the cases change the line past its events, or change flags that
        // raise no event. Without the call the columns would still show the state from the
        // selection.
        f->DSEmulare1RecordChanged();
        String r;
        for (const char *k : {"Discount", "Valoare", "Pret", "Cant"})
            r += f->grdArt->GetColumnByFieldName(k)->ReadOnly() ? "0" : "1";
        EXPECT_EQ(r.toStdString(), c.editabile) << c.nume;
        m->FromFactura = m->FromComanda = false;
        Inchide();
        ecran.reset();
        m->Emulare->NetCancel();
    }
    // a service may be repriced when only services may
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    // Both switches on: prices may be changed, but just on services. The goods line in the table
    // above is closed under the same settings.
    f->PretEditabil = f->ModiPretServ = true;
    f->DoSelectArt(Rand(f, 91021, 0));
    f->DSEmulare1RecordChanged();
    EXPECT_FALSE(f->grdArt->GetColumnByFieldName("Pret")->ReadOnly());
}
} // namespace

namespace
{
TEST_F(Vanzare, ANotReceivedLineKeepsItsKindAndAnEmptyReceiptsGridIsReadOnly)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    // The grid decides on entry whether it can be edited. Without a line it must be read-only,
    // since typing there could start an empty line; after an article has been added, entering
    // again opens it.
    f->grdArtEnter();
    EXPECT_TRUE(f->grdArt->ReadOnly());
    f->DoSelectArt(Rand(f, 91011, 1));
    f->grdArtEnter();
    EXPECT_FALSE(f->grdArt->ReadOnly());
    camp(fEMULARE1_TipLivrare, Variant(3LL))(f, m);
    // The column is chosen by its position, so the assertion after it makes sure that it is still
    // the delivery type. If the columns are rearranged, that is where the test stops.
    f->grdArt->SetSelectedIndex(11);
    ASSERT_EQ(f->grdArt->SelectedField(), m->Emulare1->Fields(fEMULARE1_TipLivrare));
    // The beep is made silent but is still counted, and the difference of the counts shows that
    // the button was refused. No window is queued, and type and unit of the line stay as they
    // were.
    platform::SetSilentBeep(true);
    const int bipuri = platform::BeepCount();
    f->grdArtEditButtonClick(); // no list opens
    EXPECT_EQ(platform::BeepCount(), bipuri + 1);
    EXPECT_EQ(m->Emulare1->Fields(fEMULARE1_TipLivrare)->AsString(), "3");
    EXPECT_EQ(m->Emulare1->Fields(fEMULARE1_CodGest)->AsString(), "1");
}
} // namespace

namespace
{
// The payment rows as "type amount", in the table's order.
String Plati(TEmulareDB *m)
{
    String r;
    // A clone has a cursor of its own over the same rows, so reading the payments does not move
    // the current row on the form. Linii, in contrast, moves the table it reads.
    TMemTable c(nullptr);
    c.CloneCursor(*m->Emulare2);
    for (c.First(); !c.Eof(); c.Next())
        r += (r.isEmpty() ? "" : " ") + c.Fields(fEMULARE2_TipPlata)->AsString() + ":" +
             FormatFloat("0.00", c.Fields(fEMULARE2_Valoare)->AsFloat(), InvariantFormatSettings());
    return r;
}

// The pixels of the picture in red.
int Rosii(const QImage &img)
{
    // Counts the pixels that are clearly red, with wide limits so that smoothed edges and small
    // differences in shade do not matter. An absolute number would depend on the rest of the form,
    // so the caller compares two pictures.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
        {
            const QRgb p = img.pixel(x, y);
            n += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
        }
    return n;
}
} // namespace

TEST_F(Vanzare, TheCashRowIsWhatTheOtherModesLeaveOfTheValueAndNegativeInRed)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    f->Show();
    // Setting the value alone puts all of it on the cash row. As the other rows are filled, the
    // cash becomes the remainder: 100 - 60 = 40, and 100 - 120 = -20. It is allowed to go below
    // zero and is marked then, not cut to 0.
    m->Emulare->Fields(fEMULARE_Valoare)->SetAsFloat(100);
    EXPECT_EQ(Plati(m), "0:100.00 1:0.00 2:0.00 3:0.00");
    Plata(m, 2, 60);
    EXPECT_EQ(Plati(m), "0:40.00 1:0.00 2:60.00 3:0.00");
    // Taken while the cash is still positive, as the base for the count after it turns negative.
    // The margin of 500 pixels is meant for a filled cell, more than a few red characters.
    const int rosii = Rosii(h.Grab(f)); // the screen's own marks
    Plata(m, 2, 120);
    EXPECT_EQ(Plati(m), "0:-20.00 1:0.00 2:120.00 3:0.00");
    EXPECT_GT(Rosii(h.Grab(f)), rosii + 500) << "the cash cell on red";
    // the cash cell is not typed in; the others are
    m->Emulare2->First();
    EXPECT_TRUE(f->gModPlata->Columns()->Items(1)->ReadOnly());
    m->Emulare2->Next();
    EXPECT_FALSE(f->gModPlata->Columns()->Items(1)->ReadOnly());
    m->Emulare->NetCancel();
}

TEST_F(Vanzare, ARegisterReservesTheNextNumberOfANewReceiptAndOfASavedOneChangesItsModelOnly)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    EXPECT_EQ(m->Emulare->Fields(fEMULARE_NrBon)->AsString(), "1");
    // Changing the register changes the model, the payment rows and the number at once. The
    // reserved number moves too: the table must hold one entry, 6/1, and none for register 3, or a
    // number would stay blocked there.
    m->Emulare->Fields(fEMULARE_CodCasaMarcat)->SetAsLargeInt(6);
    EXPECT_EQ(m->Emulare->Fields(fEMULARE_TipCasaMarcat)->AsString(), "10");
    EXPECT_EQ(Plati(m), "0:0.00") << "the payment names of model 10";
    EXPECT_EQ(m->Emulare->Fields(fEMULARE_NrBon)->AsString(), "1");
    EXPECT_EQ(Val("SELECT string_agg(codcasamarcat || '/' || nrbon, ',') FROM nrbonlock"), "6/1")
        << "register 3's number given up";
    EXPECT_EQ(KOptiuni->CodCasaMarcat, 6);
    // Back to the register of the module before the save, so that the saved receipt belongs to
    // register 3 and can be changed to 6 again in the second half.
    m->Emulare->Fields(fEMULARE_CodCasaMarcat)->SetAsLargeInt(3);
    Stocheaza(m);
    const String cod = Val("SELECT max(codemulare) FROM emulare", Alta());

    // Of the fixture's list views, the one that is current for the table is used. It was loaded
    // before the receipt existed, so it is reloaded first and then moved to the new code; the
    // refresh below brings that receipt into the header.
    for (auto &l : liste)
        if (m->Emulare->CurrentView() == l.get())
        {
            l->Reload();
            ASSERT_TRUE(l->Go(cod.toLongLong()));
        }
    m->Emulare->NetRefresh();
    // Editing through the navigator, not the table, because the navigator's step also records the
    // receipt in emuleditat. That record takes the lines out of the issued stock while they are
    // being changed.
    f->ArtNavigator->DoOperation(nopEdit);
    ASSERT_EQ(m->Emulare->State(), dsEdit);
    EXPECT_EQ(Val("SELECT count(*) FROM emuleditat WHERE codemulare = " + cod), "1")
        << "its lines stop counting as issued stock while it is changed";
    // On a saved receipt the register may change the model and the payment rows, but the number it
    // was issued with has to stay.
    m->Emulare->Fields(fEMULARE_CodCasaMarcat)->SetAsLargeInt(6);
    EXPECT_EQ(m->Emulare->Fields(fEMULARE_NrBon)->AsString(), "1");
    EXPECT_EQ(m->Emulare->Fields(fEMULARE_TipCasaMarcat)->AsString(), "10");
    EXPECT_EQ(Plati(m), "0:0.00");
    f->ArtNavigator->DoOperation(nopCancel);
    EXPECT_EQ(Val("SELECT count(*) FROM emuleditat"), "0") << "the cancel ends the mark";
}

TEST_F(Vanzare, APartnerBringsItsOnlyLocationWithItsAgentItsDiscountAndItsFiscalCode)
{
    // Two partners that differ in what should follow them: the first has a discount and a single
    // location with an agent, the second no discount, two locations and a main fiscal code.
    a->ExecSQL("INSERT INTO npart (codpart, den_part, discount, persoanafizica) VALUES (9911, 'Unu', 4, 0), (9912, "
               "'Doi', 0, 0)");
    a->ExecSQL("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal) VALUES (99121, 9912, "
               "'RO456', 1)");
    a->ExecSQL("INSERT INTO nagenda (codagenda, codpart, codagent) VALUES (99111, 9911, 1), (99121, 9912, NULL), "
               "(99122, 9912, NULL)");
    Seteaza("SelectCliResetDisc", "1");
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    f->DoSelectArt(Rand(f, 91041, 1));
    f->DoSelectArt(Rand(f, 91011, 1));
    // Hides the fixture member of the same name for the rest of this test, so the harness cannot
    // be reached by that name here.
    TDataSet *h = m->Emulare;
    // One assignment brings the location, the agent and the discount. The discount reaches the
    // lines already on the receipt, stored as -4, because SelectCliResetDisc is on.
    h->Fields(fEMULARE_CodPart)->SetAsLargeInt(9911);
    EXPECT_EQ(h->Fields(fEMULARE_CodLocatie)->AsString(), "99111");
    EXPECT_EQ(h->Fields(fEMULARE_CodAgent)->AsString(), "1");
    EXPECT_DOUBLE_EQ(f->DiscountPart, 4);
    TDataSet *l = m->Emulare1;
    for (l->First(); !l->Eof(); l->Next())
        EXPECT_DOUBLE_EQ(l->Fields(fEMULARE1_Discount)->AsFloat(), -4) << "every line, as a reduction";
    h->Fields(fEMULARE_CodPart)->SetAsLargeInt(9912);
    EXPECT_TRUE(h->Fields(fEMULARE_CodLocatie)->IsNull()) << "two locations: none chosen";

    // a simplified invoice of a company carries its fiscal code; not on a receipt already invoiced
    h->Fields(fEMULARE_FactSimplif)->SetAsInteger(1);
    EXPECT_EQ(h->Fields(fEMULARE_TextNefiscal)->AsString().toStdString(), "RO456");
    h->Fields(fEMULARE_FactSimplif)->SetAsInteger(0);
    h->Fields(fEMULARE_CodIes)->SetAsLargeInt(5);
    Mesaje(1);
    // With an invoice code on the receipt the same tick is refused: a message appears and the
    // field goes back to 0, so the box does not stay ticked after the refusal.
    h->Fields(fEMULARE_FactSimplif)->SetAsInteger(1);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_TRUE(mesaje[0].startsWith("S-a generat  factura pentru acest bon.")) << mesaje[0].toStdString();
    EXPECT_EQ(h->Fields(fEMULARE_FactSimplif)->AsInteger(), 0);
    m->Emulare->NetCancel();
}

// A new receipt's simplified-invoice box is drawn as the save stores it: clear, and 0 in a new session.
TEST_F(Vanzare, ANewReceiptIsNoSimplifiedInvoiceOnScreenOrStored)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    f->Show();
    // Found by component name, as the class offers no member for it in this test. The assertion
    // stops the test if the name or the type of the control changes.
    auto *box = dynamic_cast<TQlvDBActiveCheckBox *>(f->FindComponent("CBFactSimplif"));
    ASSERT_NE(box, nullptr);
    // A field that is null would give the third state of the box. Unchecked therefore proves that
    // the new receipt holds a real 0.
    EXPECT_EQ(box->State(), cbUnchecked) << "not grayed, which reads as ticked";
    f->DoSelectArt(Rand(f, 91011, 1));
    Stocheaza(m);
    // The text null is returned for an empty column, so a value that was never stored can be told
    // from a stored 0.
    EXPECT_EQ(Val("SELECT COALESCE(factsimplif::text, 'null') FROM emulare WHERE codemulare = (SELECT max(codemulare) "
                  "FROM emulare)",
                  Alta()),
              "0");
}

TEST_F(Vanzare, TheNavigatorsSaveAndCancelLeaveTheSessionNoStockLock)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    f->DoSelectArt(Rand(f, 91011, 1));
    EXPECT_NE(Blocat(a), "");
    // Cancelling through the navigator releases the lock while the form stays open, so the next
    // receipt can be started at once without closing it.
    f->ArtNavigator->DoOperation(nopCancel);
    EXPECT_EQ(Blocat(a), "");
    f->ArtNavigator->DoOperation(nopAppend);
    f->DoSelectArt(Rand(f, 91011, 1));
    EXPECT_NE(Blocat(a), "");
    // An operator that the save should remember for the next receipt. The value ends up in the
    // defaults file, which is not part of the test database.
    m->Emulare->Fields(fEMULARE_CodPers)->SetAsLargeInt(77);
    // Clears the remembered operator when the test ends, in whatever way it ends, including a
    // failed assertion. Otherwise later tests would start their receipts with operator 77.
    struct Sterge
    {
        ~Sterge() { WriteDefaultValue(g_sUser(), "EMULARE_OPERATOR", "", "Defaults.Ini"); }
    } sterge;
    // the validation has cases of its own: the navigator's save here stores the receipt as it stands
    m->Emulare->OnValidatePost = nullptr;
    f->ArtNavigator->DoOperation(nopPost);
    EXPECT_EQ(m->Emulare->State(), dsBrowse);
    EXPECT_EQ(Blocat(a), "");
    a->ExecSQL("INSERT INTO bonmasa (cod, denumire, valoare) VALUES (1, 'Tichet 15', 15), (2, 'Tichet 20', 20)");
    f->Show();
    // Enters 3 of each voucher type as used, so that the sum of 0 checked later shows a reset and
    // not a table that was never filled.
    for (TDataSet *b = f->BonMasa; !b->Eof(); b->Next())
    {
        b->Edit();
        b->FieldByName("Numar")->SetAsInteger(3);
        b->Post();
    }
    // The new receipt keeps the operator but not the vouchers: 77 is carried over and the numbers
    // used go back to 0.
    f->ArtNavigator->DoOperation(nopAppend);
    EXPECT_EQ(m->Emulare->Fields(fEMULARE_CodPers)->AsString().toStdString(), "77") << "the last operator goes on";
    int folosite = 0;
    for (f->BonMasa->First(); !f->BonMasa->Eof(); f->BonMasa->Next())
        folosite += f->BonMasa->FieldByName("Numar")->AsInteger();
    EXPECT_EQ(folosite, 0) << "a new receipt has used no vouchers";
    m->Emulare->NetCancel();
}

TEST_F(Vanzare, SwitchingTheClientCollectionOffRemovesEverySettledDocumentAndItsLine)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    f->Show();
    TDataSet *h = m->Emulare, *l = m->Emulare1, *s = m->EmulStingeri;
    h->Fields(fEMULARE_IncasareClient)->SetAsInteger(1);
    EXPECT_TRUE(f->GrdEmulStingeri->Visible()) << "no partner: only the panels change";
    // Two settled documents are entered, of 10 and 20, each with a service line that points to it.
    // The code of the document can be read after Post, and the line selected next is the current
    // one, so it is the one that gets the link.
    for (int i = 1; i <= 2; ++i)
    {
        s->Append();
        s->Fields(fEMULSTINGERI_Valoare)->SetAsFloat(10 * i);
        s->Post();
        const int64_t cod = s->Fields(fEMULSTINGERI_CodEmulstingere)->AsLargeInt();
        f->DoSelectArt(Rand(f, 91021, 0));
        l->Edit();
        l->Fields(fEMULARE1_CodEmulStingere)->SetAsLargeInt(cod);
        l->Post();
    }
    // A plain goods line without a link. It must survive the switch, which shows that lines are
    // removed by their link and the receipt is not simply emptied.
    f->DoSelectArt(Rand(f, 91011, 1));
    ASSERT_EQ(l->RecordCount(), 3);
    // Switching off removes the documents and their lines in one go. The module's flag for that
    // work must be false again at the end, since other handlers look at it.
    h->Fields(fEMULARE_IncasareClient)->SetAsInteger(0);
    EXPECT_TRUE(s->IsEmpty());
    EXPECT_EQ(Linii(m), "91011:1x1");
    EXPECT_FALSE(m->FromStingereGlobala);
    EXPECT_FALSE(f->GrdEmulStingeri->Visible());
    m->Emulare->NetCancel();
}

TEST_F(Vanzare, TheClientCollectionOfAPartnerAsksTheCollectedAmountAndRefusesNone)
{
    TEmulareDB *m = nullptr;
    TEmulareFrm *f = EcranClient(m);
    TDataSet *h = m->Emulare;
    auto &tabele = QlvDBTablesHooks();
    auto &date = qlvdata::Hooks();
    const auto intreaba = tabele.AskForData;
    const auto arata = date.ShowMessage;
    // Puts both hooks back when the test ends, also after a failed assertion. The hooks are shared
    // by the whole process, and the functions installed below refer to variables of this test.
    struct Inapoi
    {
        TQlvDBTablesHooks &T;
        qlvdata::TDataHooks &D;
        decltype(TQlvDBTablesHooks::AskForData) A;
        decltype(qlvdata::TDataHooks::ShowMessage) S;
        ~Inapoi()
        {
            T.AskForData = A;
            D.ShowMessage = S;
        }
    } inapoi{tabele, date, intreaba, arata};
    struct Caz
    {
        const char *Caz;
        int64_t Partener;
        double Raspuns;
        bool Intrebat, Eroare;
    };
    // Without a partner nothing is asked. With one, the amount is asked for; an answer of 25 is
    // accepted, while leaving 0 brings an error with the same text as the prompt.
    const Caz cazuri[] = {
        {"no partner: nothing asked", 0, 0, false, false},
        {"the prompt answered", 9931, 25, true, false},
        {"the prompt left at 0", 9931, 0, true, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        // Brings the receipt back to its starting state, since one receipt serves all the cases.
        // The switch has to go to 0 first, so that setting it to 1 later is a change again.
        h->Fields(fEMULARE_IncasareClient)->SetAsInteger(0);
        h->FieldByName("SumaIncasata")->SetAsFloat(0);
        h->Fields(fEMULARE_CodPart)->SetAsLargeInt(c.Partener);
        bool intrebat = false;
        std::vector<String> erori;
        // Stands in for the prompt: it checks which control is asked for and with what text, then
        // writes the answer into the field, as the cashier would by typing.
        tabele.AskForData = [&](TObject *Control, const String &Text)
        {
            intrebat = true;
            EXPECT_EQ(Control, f->FindComponent("ESumaIncasata"));
            EXPECT_EQ(Text, "Introdu valoarea :");
            h->FieldByName("SumaIncasata")->SetAsFloat(c.Raspuns);
        };
        date.ShowMessage = [&](const String &Text, const String &, qlvdata::TMsgDlgKind)
        {
            erori.push_back(Text);
            return 1;
        };
        h->Fields(fEMULARE_IncasareClient)->SetAsInteger(1);
        EXPECT_EQ(intrebat, c.Intrebat);
        ASSERT_EQ(erori.size(), c.Eroare ? 1u : 0u);
        if (c.Eroare)
        {
            EXPECT_EQ(erori[0], "Introdu valoarea :");
        }
        EXPECT_DOUBLE_EQ(h->FieldByName("SumaIncasata")->AsFloat(), c.Raspuns);
    }
    m->Emulare->NetCancel();
}

TEST_F(Vanzare, SoldShowsTheClientsDebtsAndWithoutAClientNone)
{
    TEmulareDB *m = nullptr;
    TEmulareFrm *f = EcranClient(m);
    TDataSet *antet = m->Emulare;
    auto *sold = dynamic_cast<TButton *>(f->FindComponent("BSold"));
    ASSERT_NE(sold, nullptr);
    std::vector<String> ferestre;
    // Notes the class of the window that opened and closes it. The name is how the test tells the
    // list of debts from the client lookup.
    auto inchide = [&](TCustomForm &form)
    {
        ferestre.push_back(form.ClassName());
        form.SetModalResult(mrCancel);
    };
    // no client: the client lookup (which chooses none here), and no debts
    sold->Click();
    EXPECT_EQ(h.PendingExpectations(), 0);
    // The whole history of windows is searched, so a list of debts opened and already closed would
    // be found too.
    EXPECT_EQ(std::count(h.ModalHistory().begin(), h.ModalHistory().end(), String("TESitutiiDatorii")), 0);
    antet->Fields(fEMULARE_CodPart)->SetAsLargeInt(9931);
    h.ExpectModal(inchide);
    sold->Click();
    EXPECT_EQ(ferestre, (std::vector<String>{"TESitutiiDatorii"}));
    m->Emulare->NetCancel();
}

// The invoice of a receipt, filled by the receipt as the generator asks: one line of 10 at 11.90 with 19 %.
TEST_F(Vanzare, TheInvoiceOfAReceiptTakesItsLinesWithoutVatAndTheSmallDifferenceOfTheTotalsIntoVat)
{
    // an invoice book of the subunit
    a->ExecSQL("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
               "VALUES (9941, 'FE', 'Carnet FE', 'FE', 1, 50, 0, 2)");
    a->ExecSQL("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (994119, 9941, 19)");
    a->ExecSQL("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 9941, 1, "
               "50)");
    // The first fields describe the receipt, the others what the invoice should hold. A ValoareBon
    // of 0 means that the stored total is left as the save wrote it. The header totals are
    // compared only in the cases without a discount.
    struct Caz
    {
        const char *Caz;
        double PretArt, Pret, Discount, ValoareBon;
        int ColDisc;
        // expected
        double PretOrig, PU, AdDim, ProcDisc, ValDoc, TVADoc, ValDiscount, LiniaTVA;
    };
    // The shelf price of 12 contains 19 % VAT; without it the price is about 10.084.
    const double pOrig = 12 / 1.19;
    // With ColDisc 1 the discount is taken into the unit price, 10.084 x 0.95, with 2 it stays
    // apart as -5 %. The other rows vary the receipt's total against the 119 of the lines: a
    // difference of 0.01 up to 10 goes into the VAT, so 119.01 gives 19.01 and 129 gives 29, while
    // 10.01 and 0.001 are left out and the invoice stays at 119.
    const Caz cazuri[] = {
        {"no discount, totals equal", 11.9, 11.9, 0, 119, 1, 10, 10, 0, 0, 119, 19, 0, 19},
        {"a discount inside the price", 12, 11.4, -5, 0, 1, pOrig, pOrig * 0.95, -5, 0, 0, 0, 0, 0},
        {"a discount apart", 12, 11.4, -5, 0, 2, pOrig, pOrig, 0, -5, 0, 0, 0, 0},
        {"0.01 more on the receipt goes into VAT", 11.9, 11.9, 0, 119.01, 1, 10, 10, 0, 0, 119.01, 19.01, 0, 19.01},
        {"10 more: adjusted", 11.9, 11.9, 0, 129, 1, 10, 10, 0, 0, 129, 29, 0, 29},
        {"10.01 more: left", 11.9, 11.9, 0, 129.01, 1, 10, 10, 0, 0, 119, 19, 0, 19},
        {"0.001 more: left", 11.9, 11.9, 0, 119.001, 1, 10, 10, 0, 0, 119, 19, 0, 19},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        TEmulareDB *m = nullptr;
        TEmulareFrm *f = EcranClient(m);
        f->ColDiscEmul = c.ColDisc;
        TDataSet *antet = m->Emulare, *l = m->Emulare1;
        antet->Fields(fEMULARE_CodPart)->SetAsLargeInt(9931);
        antet->Fields(fEMULARE_NrBon)->SetAsInteger(17);
        antet->Fields(fEMULARE_DataBon)->SetAsDateTime(EncodeDate(2024, 1, 15));
        // A service is used, so neither stock nor locks play a part and the same quantity of 10
        // can be sold in every case.
        f->DoSelectArt(Rand(f, 91021, 0));
        // the line's own events may post it between the fields
        auto pune = [l](int Camp, double V)
        {
            if (l->State() == dsBrowse)
                l->Edit();
            l->Fields(Camp)->SetAsFloat(V);
        };
        pune(fEMULARE1_ProcTVA, 19);
        pune(fEMULARE1_PretArt, c.PretArt);
        pune(fEMULARE1_Pret, c.Pret);
        pune(fEMULARE1_Discount, c.Discount);
        pune(fEMULARE1_Cant, 10);
        if (l->State() != dsBrowse)
            l->Post();
        // Checks that price and discount are still as written, since the line's reactions to one
        // field may change another. The expected invoice figures are worked out from these values.
        EXPECT_DOUBLE_EQ(l->Fields(fEMULARE1_PretArt)->AsFloat(), c.PretArt);
        EXPECT_DOUBLE_EQ(l->Fields(fEMULARE1_Discount)->AsFloat(), c.Discount);
        TIesiriDB *ies = nullptr;
        // Replaces the generator of the invoice. It opens the sales document it is given and
        // starts a new header, and that append is what makes the receipt fill in the header and
        // lines. The checks run inside, while the document is still open.
        f->AdaugaFactura = [&](TAddNewDoc &ta)
        {
            // the generator's new header asks the receipt to fill it
            ies = dynamic_cast<TIesiriDB *>(ta.XDB);
            EXPECT_NE(ies, nullptr);
            if (!ies)
                return int64_t(-1);
            ies->IesTable->Open();
            ies->IesTable->NetAppend();
            TDataSet *h = ies->IesTable, *li = ies->Iesiri1;
            EXPECT_EQ(h->FieldByName("TipDoc")->AsInteger(), 19);
            EXPECT_EQ(h->FieldByName("RivuVi")->AsInteger(), 1);
            EXPECT_EQ(h->FieldByName("Partener")->AsLargeInt(), 9931);
            EXPECT_EQ(Pos("Bon nr.17  Casa : Casa 3  Operator : ", h->FieldByName("Obs")->AsString()), 1)
                << h->FieldByName("Obs")->AsString().toStdString();
            EXPECT_TRUE(ies->FromEmulare);
            EXPECT_EQ(ies->CodEmulare, antet->Fields(fEMULARE_CodEmulare)->AsLargeInt());
            EXPECT_EQ(li->RecordCount(), 1);
            li->First();
            EXPECT_EQ(li->FieldByName("CodIes1")->AsLargeInt(), -1);
            // The prices come from divisions by 1.19 and are compared with a small tolerance,
            // while percentages and codes must match exactly.
            EXPECT_NEAR(li->FieldByName("PretOrig")->AsFloat(), c.PretOrig, 1e-9);
            EXPECT_NEAR(li->FieldByName("PU")->AsFloat(), c.PU, 1e-9);
            EXPECT_DOUBLE_EQ(li->FieldByName("AdDim")->AsFloat(), c.AdDim);
            EXPECT_DOUBLE_EQ(li->FieldByName("ProcDisc")->AsFloat(), c.ProcDisc);
            EXPECT_NEAR(li->FieldByName("Valoare")->AsFloat(), 10 * c.PU, 1e-6);
            if (c.Discount == 0)
            {
                EXPECT_NEAR(h->FieldByName("ValDoc")->AsFloat(), c.ValDoc, 1e-6);
                EXPECT_NEAR(h->FieldByName("TVADoc")->AsFloat(), c.TVADoc, 1e-6);
                EXPECT_NEAR(li->FieldByName("TVA")->AsFloat(), c.LiniaTVA, 1e-6);
            }
            else
            {
                // the discount apart is carried by the header's discount and its VAT
                const double disc = c.ColDisc == 2 ? 10 * pOrig * -0.05 : 0;
                EXPECT_NEAR(h->FieldByName("ValDiscount")->AsFloat(), disc, 1e-6);
                EXPECT_NEAR(h->FieldByName("TVADiscount")->AsFloat(), disc * 0.19, 1e-6);
            }
            h->FieldByName("CodIes")->Clear();
            return int64_t(-1);
        };
        StocheazaBon(m);
        ASSERT_EQ(m->Emulare->NetState(), dsNetBrowse);
        if (c.ValoareBon != 0)
        {
            // the receipt's total as its register printed it
            a->ExecSQL("UPDATE emulare SET valoare = " + platform::FloatToSqlText(c.ValoareBon) +
                       " WHERE codemulare = " + antet->Fields(fEMULARE_CodEmulare)->AsString());
            m->Emulare->NetRefresh();
        }
        f->BDocClick();
        EXPECT_NE(ies, nullptr);
        // The mark that an invoice comes from a receipt must not outlast the generator, or the
        // next sales document would be taken for one as well.
        EXPECT_FALSE(IesiriDB && IesiriDB->FromEmulare) << "cleared after the generator";
    }
}

// (going on past the limit meets the invoice's own limit of lines, which is the sales document's)
TEST_F(Vanzare, AReceiptLongerThanAnInvoiceMayBeAsksAndNoLeavesTheInvoiceUnfilled)
{
    a->ExecSQL("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
               "VALUES (9942, 'FL', 'Carnet FL', 'FL', 1, 50, 0, 2)");
    a->ExecSQL("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (994219, 9942, 19)");
    a->ExecSQL("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 9942, 1, "
               "50)");
    struct Caz
    {
        const char *Caz, *LiniiFactura;
        TModalResult Raspuns; // mrNone: nothing asked
        int Linii;
    };
    // The receipt has two lines. A limit of 0 means none and 2 is just enough, so nothing is
    // asked; a limit of 1 brings the question, and No leaves the invoice with 0 lines.
    const Caz cazuri[] = {
        {"no limit", "0", mrNone, 2},
        {"over the limit, stop", "1", mrNo, 0},
        {"within the limit", "2", mrNone, 2},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Seteaza("LiniiFactura", c.LiniiFactura);
        TEmulareDB *m = nullptr;
        TEmulareFrm *f = EcranClient(m);
        TDataSet *antet = m->Emulare;
        antet->Fields(fEMULARE_CodPart)->SetAsLargeInt(9931);
        antet->Fields(fEMULARE_DataBon)->SetAsDateTime(EncodeDate(2024, 1, 15));
        f->DoSelectArt(Rand(f, 91021, 0));
        f->DoSelectArt(Rand(f, 91011, 1));
        ASSERT_EQ(m->Emulare1->RecordCount(), 2);
        StocheazaBon(m);
        // Starts at -1, so that a generator that never ran cannot be mistaken for an invoice
        // without lines.
        int linii = -1;
        f->AdaugaFactura = [&](TAddNewDoc &ta) -> int64_t
        {
            auto *ies = dynamic_cast<TIesiriDB *>(ta.XDB);
            if (!ies)
                return -1;
            ies->IesTable->Open();
            // The question is queued here and not earlier, because it is the append two steps
            // below that asks it.
            if (c.Raspuns != mrNone)
                h.ExpectModal(
                    [&](TCustomForm &form)
                    {
                        EXPECT_GT(Pos("Numarul de linii de pe bon depaseste numarul de linii admise pe factura ( 1 )",
                                      dynamic_cast<TMessageForm &>(form).MsgLAbel->Caption()),
                                  0);
                        form.SetModalResult(c.Raspuns);
                    });
            ies->IesTable->NetAppend();
            linii = ies->Iesiri1->RecordCount();
            return -1;
        };
        f->BDocClick();
        EXPECT_EQ(linii, c.Linii);
        EXPECT_EQ(h.PendingExpectations(), 0);
        // the stock the receipt took is free again for the next case
        const String cod = antet->Fields(fEMULARE_CodEmulare)->AsString();
        // Payments and lines are deleted before the header they belong to. The goods line would
        // otherwise go on taking stock from the position in the cases that follow.
        a->ExecSQL("DELETE FROM emulare2 WHERE codemulare = " + cod);
        a->ExecSQL("DELETE FROM emulare1 WHERE codemulare = " + cod);
        a->ExecSQL("DELETE FROM emulare WHERE codemulare = " + cod);
    }
}

TEST_F(Vanzare, AReceiptIsInvoicedOnlySavedNotSimplifiedWithAPartnerUnlessNoneIsNeededAndInTheWorkingMonth)
{
    struct Caz
    {
        const char *Caz;
        int FactSimplif;
        int64_t Partener;
        const char *ValidClientEmul;
        int Luna;
        bool Salvat;
        const char *Mesaj; // empty: the generator runs
    };
    // The first row is a receipt that can be invoiced, and each of the others departs from it.
    // With ValidClientEmul at 2 a receipt without partner passes. An empty message means that the
    // generator must run; "-" means that it must not run and no text is checked.
    const Caz cazuri[] = {
        {"saved, partner, January", 0, 9931, "0", 1, true, ""},
        {"a simplified invoice", 1, 9931, "0", 1, true, "Nu poti factura un bon setat ca \"factura simplificata\"."},
        {"no partner", 0, 0, "0", 1, true, "Selecteaza partenerul !"},
        {"no partner, none needed", 0, 0, "2", 1, true, ""},
        {"another month", 0, 9931, "0", 2, true, "Nu este permisa facturarea unui bon emis intr-o alta luna de lucru"},
        {"being entered", 0, 9931, "0", 1, false, "-"},
    };
    auto &date = qlvdata::Hooks();
    const auto arata = date.ShowMessage;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Seteaza("ValidClientEmul", c.ValidClientEmul);
        TEmulareDB *m = nullptr;
        TEmulareFrm *f = EcranClient(m);
        TDataSet *antet = m->Emulare;
        antet->Fields(fEMULARE_CodPart)->SetAsLargeInt(c.Partener);
        antet->Fields(fEMULARE_DataBon)->SetAsDateTime(EncodeDate(2024, c.Luna, 15));
        f->DoSelectArt(Rand(f, 91021, 0));
        if (c.Salvat)
            StocheazaBon(m);
        // Written directly to the table, after the save, so the form's reaction to the tick does
        // not come into play. The refresh after it is what makes the form see the change.
        if (c.FactSimplif)
            a->ExecSQL("UPDATE emulare SET factsimplif = 1 WHERE codemulare = " +
                       antet->Fields(fEMULARE_CodEmulare)->AsString());
        if (c.Salvat)
            m->Emulare->NetRefresh();
        bool generat = false;
        f->AdaugaFactura = [&](TAddNewDoc &) -> int64_t
        {
            generat = true;
            return -1;
        };
        std::vector<String> erori;
        // Collects texts that come through the shared message hook. The handler refers to
        // variables of this pass, so the previous hook is put back as soon as the click returns.
        date.ShowMessage = [&](const String &Text, const String &, qlvdata::TMsgDlgKind)
        {
            erori.push_back(Text);
            return 1;
        };
        const String asteptat = c.Mesaj;
        // The refusals come in two ways: the request for a partner through the hook, the others as
        // a message window. A window must be queued for those, and the texts are checked in the
        // matching list.
        const bool mesajModal = asteptat != "" && asteptat != "-" && asteptat != "Selecteaza partenerul !";
        if (mesajModal)
            Mesaje(1);
        f->BDocClick();
        date.ShowMessage = arata;
        EXPECT_EQ(generat, asteptat.isEmpty());
        if (asteptat == "Selecteaza partenerul !")
        {
            ASSERT_EQ(erori.size(), 1u);
            EXPECT_EQ(erori[0], asteptat);
        }
        else if (mesajModal)
        {
            ASSERT_EQ(mesaje.size(), 1u);
            EXPECT_GT(Pos(asteptat, mesaje[0]), 0) << mesaje[0].toStdString();
            mesaje.clear();
        }
        EXPECT_EQ(h.PendingExpectations(), 0);
        if (!c.Salvat)
            m->Emulare->NetCancel();
    }
}

TEST_F(Vanzare, OnShowTheScreenNamesItsModelAndOffersTheCommandsTheModelHas)
{
    // For each model: the name in the caption, whether the cash page is enabled, whether the X and
    // Z report buttons are seen, and the label of the free text. The three models that offer the Z
    // report are the ones that ask for the client's fiscal code there.
    struct Caz
    {
        int model;
        const char *nume;
        bool numerar, x, z;
        const char *text;
    } cazuri[] = {
        {emOptima715, "OPTIMA715", false, false, false, "Text nefiscal"},
        {emDatecs, "DATECS", true, false, false, "Text nefiscal"},
        {emActiva, "ACTIVA", true, false, false, "Text nefiscal"},
        {emXKube, "XKUBE", true, true, false, "Text nefiscal"},
        {emSuccesM, "SUCCESM", true, true, true, "CIF client"},
        {emKubeJE, "KUBE cu jurnal electronic", true, true, true, "CIF client"},
        {emDatecsDude, "DATECS cu jurnal electronic", true, true, true, "CIF client"},
        {emDatecsPos, "DatecsPOS Universal", false, false, false, "Text nefiscal"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.model);
        TEmulareDB *m = Modul(a, c.model);
        TEmulareFrm *f = Ecran(m);
        f->Show();
        EXPECT_TRUE(f->Caption().endsWith(String(" - ") + c.nume)) << f->Caption().toStdString();
        EXPECT_EQ(f->TabNumerar->Enabled(), c.numerar);
        EXPECT_EQ(h.Find<TControl>(f, "BRaportX")->Visible(), c.x);
        EXPECT_EQ(h.Find<TControl>(f, "BRaportZ")->Visible(), c.z);
        EXPECT_EQ(h.Find<TLabel>(f, "LTextNefiscal")->Caption().toStdString(), c.text);
        EXPECT_TRUE(f->BonMasa && f->BonMasa->Active());
        if (c.model == emDatecsDude)
        {
            // A picture is taken for one of the journal models only, with the third page in front.
            f->TabBon->SetActivePageIndex(2);
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/emulare_ecran_jurnal.png", &why))
                << why.toStdString();
        }
        // Shows the form a second time, because the model's name is added to the caption on
        // showing. Counting the separators reveals a name that has been added twice.
        f->Hide();
        f->Show();
        EXPECT_EQ(f->Caption().count(" - "), 1) << "shown again, named once";
        ecran.reset();
        m->Emulare->NetCancel();
    }
}

TEST_F(Vanzare, WithoutThePriceRightNoPriceIsTypedAndWithTheServicesSettingOnlyAServicesIs)
{
    struct Caz
    {
        const char *user;
        int id;
        const char *modiPret;
        // Three situations: no right to change prices, the right without limits, and the right
        // limited by ModiPretEmul 2 to services. The first user gets no price cell even on a
        // service.
        bool marfa, serviciu; // the price cell is typed in on goods, on a service
    } cazuri[] = {{"ana", 2, "0", false, false}, {"admin", 1, "0", true, true}, {"admin", 1, "2", false, true}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.user) + " " + c.modiPret);
        TQlvSQLConnection *s = Sesiune(c.user, c.id);
        As(s);
        Seteaza("ModiPretEmul", c.modiPret);
        Constante(s);
        // The rights of the previous user are dropped before the new module and form are built, so
        // that the form reads those of the current one when it is shown.
        CloseDrepturiUser();
        TEmulareDB *m = Modul(s);
        TEmulareFrm *f = Ecran(m);
        f->Show();
        f->DoSelectArt(Rand(f, 91011, 1));
        f->DSEmulare1RecordChanged();
        EXPECT_EQ(!f->grdArt->GetColumnByFieldName("Pret")->ReadOnly(), c.marfa);
        f->DoSelectArt(Rand(f, 91021, 0));
        f->DSEmulare1RecordChanged();
        EXPECT_EQ(!f->grdArt->GetColumnByFieldName("Pret")->ReadOnly(), c.serviciu);
        ecran.reset();
        m->Emulare->NetCancel();
        As(a);
        Constante(a);
    }
    CloseDrepturiUser();
}

TEST_F(Vanzare, ANonFiscalCopyThatFailsShowsTheRegistersError)
{
    TEmulareDB *m = Modul(a, emNedefinita);
    // Register 6 is chosen in the options before the form is created and set again on the receipt.
    // The printing that follows is expected to fail, and what counts is that the failure reaches
    // the cashier as a single message and not as an exception.
    KOptiuni->CodCasaMarcat = 6;
    TEmulareFrm *f = Ecran(m);
    m->Emulare->Fields(fEMULARE_CodCasaMarcat)->SetAsLargeInt(6);
    f->DoSelectArt(Rand(f, 91011, 1));
    Mesaje(1);
    f->DoListareNefiscala();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_TRUE(mesaje[0].startsWith("Operatia nu a reusit")) << mesaje[0].toStdString();
    m->Emulare->NetCancel();
}

TEST_F(Vanzare, TheKeysOfTheScreenAndTheChangeDueOnTheCashPart)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    f->Show();
    m->Emulare->Fields(fEMULARE_Valoare)->SetAsFloat(100);
    // 30 go to the card, so the window for the change must be given 70 as the cash part and not
    // the total of 100.
    Plata(m, 2, 30);
    double numerar = -1;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            numerar = dynamic_cast<TERestPlata &>(form).Numerar;
            form.SetModalResult(mrOk);
        });
    h.Key(f->grdArt, VK_F6);
    EXPECT_DOUBLE_EQ(numerar, 70) << "100 less the card's 30";
    EXPECT_EQ(ERestPlata, nullptr);
    h.Key(f->grdArt, VK_F3);
    EXPECT_EQ(f->FModScanare, 1);
    // The number of windows before the key is kept, and the same number after it shows that F6 did
    // nothing in scan mode.
    const size_t ferestre = h.ModalHistory().size();
    h.Key(f->ECodBare, VK_F6);
    EXPECT_EQ(h.ModalHistory().size(), ferestre) << "no change due while scanning";
    h.Key(f->ECodBare, VK_F3);
    EXPECT_EQ(f->FModScanare, 0) << "F3 in both modes";
    m->Emulare->NetCancel();
}

TEST_F(Vanzare, ThePaymentModesAmountIsTheWholeTotalExceptOnVouchers)
{
    struct Caz
    {
        int model, tip;
        // Whether a payment type is paid with vouchers depends on the model: type 1 for one of
        // them, type 3 for two others, and for the last model type 3 is not.
        bool bonuri;
    } cazuri[] = {{emAclas, 1, true}, {emAclas, 3, false}, {emSapel, 3, true}, {emXKube, 3, true}, {emDatecs, 3, false}};
    for (const Caz &c : cazuri)
    {
        TEmulareDB *m = Modul(a, c.model);
        TEmulareFrm *f = Ecran(m);
        EXPECT_EQ(f->IsBonMasa(c.tip), c.bonuri) << c.model << "/" << c.tip;
        ecran.reset();
        m->Emulare->NetCancel();
    }
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    m->Emulare->Fields(fEMULARE_Valoare)->SetAsFloat(100);
    // Amounts are first spread over three rows, with type 2 last, which is the row that then
    // receives the whole 100. The others, the cash included, must drop to 0, so the sum still
    // equals the value.
    Plata(m, 1, 10);
    Plata(m, 3, 5);
    Plata(m, 2, 1);
    f->gModPlataEditButtonClick();
    EXPECT_EQ(Plati(m), "0:0.00 1:0.00 2:100.00 3:0.00");
    m->Emulare->NetCancel();
}

TEST_F(Vanzare, LeavingOrAbandoningANewReceiptWithLinesNeedsTheRight)
{
    // the approver list opens with the password window, as it does once the search windows are installed
    QlvSearchFormsInstall();
    Seteaza("EmulParolat", "1");
    a->ExecSQL("UPDATE npers SET accmas = 'x' WHERE codpers = 1");
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    // Moving away and cancelling are both guarded. The receipt is new and has a line in each pass,
    // since the refused operation of the first pass leaves everything in place.
    for (int op : {int(nopNext), int(nopCancel)})
    {
        f->DoSelectArt(Rand(f, 91011, 1));
        // Two windows are refused: the list of approvers and the password. The operation then ends
        // with the silent exception, which stops the navigator before it does anything, and the
        // receipt is still being entered.
        h.ExpectModalResult("TQlvSForm", mrCancel);
        h.ExpectModalResult("TFrmPassPers", mrCancel);
        EXPECT_THROW(f->ArtNavigator->DoOperation(TQlvDBNavigatorOperation(op)), EAbort);
        EXPECT_EQ(m->Emulare->State(), dsInsert) << op;
    }
    // without lines nothing is asked
    while (!m->Emulare1->IsEmpty())
        m->Emulare1->Delete();
    const size_t ferestre = h.ModalHistory().size();
    // The check is called alone, without the operation, so the receipt is not cancelled by it.
    // With no lines left no window may open.
    f->ArtNavigatorBeforeOperation(nopCancel);
    EXPECT_EQ(h.ModalHistory().size(), ferestre);
    m->Emulare->NetCancel();
}

TEST_F(Vanzare, TheDiscountReminderOfASaveIsGivenOncePerTotal)
{
    Seteaza("AtentionareDiscEmul", "1");
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    f->Show();
    f->DoSelectArt(Rand(f, 91011, 1));
    m->Emulare->Fields(fEMULARE_CodCasaMarcat)->Clear(); // the save is refused after the reminder
    // Saves and swallows the silent exception, because the refusal is expected both times; any
    // other exception would still fail the test.
    auto salveaza = [&]
    {
        try
        {
            f->ArtNavigator->DoOperation(nopPost);
        }
        catch (const EAbort &)
        {
        }
    };
    String intrebare;
    // Answers the reminder with No. Afterwards the save goes on to the check of the register,
    // which refuses it with the message queued next.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            intrebare = dynamic_cast<TMessageForm &>(form).MsgLAbel->Caption();
            form.SetModalResult(mrNo);
        });
    Mesaje(1);
    salveaza();
    EXPECT_TRUE(intrebare.startsWith("Nu ai aplicat discount la acest bon.")) << intrebare.toStdString();
    EXPECT_TRUE(f->OperatorAtentionat);
    // Only the message of the refusal is queued for the second attempt. The list was not cleared,
    // so two entries in all means one refusal per attempt.
    Mesaje(1);
    salveaza();
    EXPECT_EQ(mesaje.size(), 2u) << "the refusal only, the reminder was given";
    // A change of the total clears the mark, since a reminder given for one total says nothing
    // about another.
    m->Emulare->Fields(fEMULARE_Valoare)->SetAsFloat(m->Emulare->Fields(fEMULARE_Valoare)->AsFloat() + 1);
    EXPECT_FALSE(f->OperatorAtentionat) << "a new total is reminded again";
    m->Emulare->NetCancel();
}

TEST_F(Vanzare, TheQuantityKeyWorksOnlyWhileScanningAndNeverLeavesTheQuantityEmpty)
{
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    f->Show();
    const size_t ferestre = h.ModalHistory().size();
    h.Key(f, VK_F4);
    EXPECT_EQ(h.ModalHistory().size(), ferestre) << "F4 outside scanning";
    f->SetModScanare(1);
    // The quantity stands at 3 before the window opens, so the 1 found after the cancel is a real
    // reset and not a value left alone.
    f->ECant->SetCaption("3");
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            EXPECT_EQ(form.ClassName().toStdString(), "TFrmAlphaKeys");
            form.SetModalResult(mrCancel);
        });
    h.Key(f->ECodBare, VK_F4);
    EXPECT_EQ(f->ECant->Caption().toStdString(), "1") << "not confirmed: one";
    m->Emulare->NetCancel();
}

namespace
{
// The first showing of a new receipt starts it as the navigator's add does, once: showing the screen again, or a
// receipt the add has already started, does not toggle scan mode back off.
TEST_F(Vanzare, TheFirstActivationStartsANewReceiptOnce)
{
    Seteaza("BonNouF3", "1");
    struct Caz
    {
        const char *nume;
        std::function<void(TEmulareFrm *, TEmulareDB *)> pune;
        bool scanare;
    };
    // Two cases expect scan mode: an untouched new receipt, started by the first showing, and one
    // already started by the navigator's add, where a second start would switch the mode off
    // again. A receipt from an invoice or order, an abandoned one and a saved one are not started.
    const Caz cazuri[] = {
        {"new receipt", [](TEmulareFrm *, TEmulareDB *) {}, true},
        {"from an invoice", [](TEmulareFrm *, TEmulareDB *m) { m->FromFactura = true; }, false},
        {"from an order", [](TEmulareFrm *, TEmulareDB *m) { m->FromComanda = true; }, false},
        {"abandoned", [](TEmulareFrm *, TEmulareDB *m) { m->Emulare->NetCancel(); }, false},
        {"saved",
         [this](TEmulareFrm *f, TEmulareDB *m)
         {
             f->DoSelectArt(Rand(f, 91011, 1));
             Stocheaza(m);
         },
         false},
        {"started by the navigator's add",
         [](TEmulareFrm *f, TEmulareDB *) { f->ArtNavigator->DoOperation(nopAppend); }, true},
    };
    for (const Caz &c : cazuri)
    {
        TEmulareDB *m = Modul(a);
        TEmulareFrm *f = Ecran(m);
        ASSERT_TRUE(f->BonNouF3);
        c.pune(f, m);
        f->Show();
        EXPECT_EQ(f->FModScanare, c.scanare ? 1 : 0) << c.nume;
        // The button must be pressed exactly when the mode is on, otherwise the next click on it
        // would seem to do the opposite of what it shows.
        EXPECT_EQ(f->BScanare->Down(), c.scanare) << c.nume << ": the button was not pressed";
        f->Hide();
        f->Show();
        EXPECT_EQ(f->FModScanare, c.scanare ? 1 : 0) << c.nume << ": again";
        // Some cases leave the receipt in insert and some do not, so the cancel depends on the
        // state. A second receipt is then appended on the table, not through the navigator, and
        // showing the form again must not start it.
        if (m->Emulare->NetState() == dsNetInsert)
            m->Emulare->NetCancel();
        m->Emulare->NetAppend();
        f->Hide();
        f->Show();
        EXPECT_EQ(f->FModScanare, c.scanare ? 1 : 0) << c.nume << ": a later receipt is left to the navigator's add";
        // The flags are cleared before the close, so the last steps of the case run as for an
        // ordinary receipt.
        m->FromFactura = m->FromComanda = false;
        Inchide();
        ecran.reset();
        if (m->Emulare->NetState() == dsNetInsert)
            m->Emulare->NetCancel();
    }
}

// With "+" the stock picker opens on the first showing only; the article rights are read on every one.
TEST_F(Vanzare, EveryActivationRereadsTheArticleRightsAndOnlyTheFirstOpensThePicker)
{
    Seteaza("EmulPlusVerde", "1");
    TEmulareDB *m = Modul(a);
    TEmulareFrm *f = Ecran(m);
    const size_t inainte = h.ModalHistory().size();
    // One window is queued and cancelled for the first showing. None is queued for the second, and
    // the history must not have grown.
    h.ExpectModal([](TCustomForm &form) { form.SetModalResult(mrCancel); });
    f->Show();
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(h.ModalHistory().size() - inainte, 1u);
    EXPECT_EQ(h.ModalHistory().back().toStdString(), "TEStocEmulare");
    EXPECT_TRUE(f->AllowFiltruVid) << "the administrator lists the whole stock";
    // A wrong value is put in on purpose. Finding the right granted after the next showing proves
    // that it was read again and not merely kept.
    f->AllowFiltruVid = false;
    f->Hide();
    f->Show();
    EXPECT_EQ(h.ModalHistory().size() - inainte, 1u) << "no second picker";
    EXPECT_TRUE(f->AllowFiltruVid) << "read again on activation";
    m->Emulare->NetCancel();
}
} // namespace
