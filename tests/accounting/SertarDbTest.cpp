// The cheque and promissory-note drawer over the sandbox: the checks before an item is saved, in their order, with
// the duplicate and link-covering rules; an item saved with its links reads back equal in another session; the
// treasury window's picker by bank, currency, month, deposit and subunit; the deposited flag set by treasury lines.
#include "accounting/treasury/SertarDB.h"

#include "tests/accounting/SertarFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
// Drives the drawer module DBSertar through one item at a time: Deschide opens or inserts it,
// Completeaza and Legatura fill in the master and its links, and Elibereaza lets go of it.
// DBSertar is a global, so a test that opens a second item, or the same one from another session,
// calls Elibereaza first. Validation is tried without saving, while the saving tests go through
// NetPost on the master. Rules that work on stored rows are tested with plain SQL.
class Sertar : public SertarSesiune
{
public:
    void TearDown() override
    {
        Elibereaza();
        SertarSesiune::TearDown();
    }
    // The drawer module over one item: Cod 0 inserts a new one.
    void Deschide(TQlvSQLConnection *c, int64_t Cod)
    {
        TQlvDBModule::AllocModule(DBSertar, &TDBSertar::Make, c);
        // For Cod 0 the list finds no row, and the table opens empty, ready for the append below.
        list = std::make_unique<BrowseList>(c, "SELECT codsertar FROM nsertar WHERE codsertar = " + IntToStr(Cod),
                                            "PKG_SERTAR");
        TQlvDBMasterTable *t = DBSertar->Sertar;
        t->SetConnection(c);
        // The table works through this list, so both the connection and the view are set before
        // Open.
        t->SetCurrentView(list.get());
        t->Open();
        if (Cod == 0)
            t->NetAppend();
    }
    void Elibereaza()
    {
        if (DBSertar)
        {
            // A test may stop in the middle of an insert, as the validation cases do; cancelling
            // drops that item before the module is released.
            if (DBSertar->Sertar->NetState() == dsNetEdit || DBSertar->Sertar->NetState() == dsNetInsert)
                DBSertar->Sertar->NetCancel();
            // The table was given a bare pointer to the list, so it is detached before list is
            // reset further down.
            DBSertar->Sertar->SetCurrentView(nullptr);
        }
        // Repeats until the global pointer is null, so the next Deschide starts with a fresh
        // module.
        while (DBSertar)
            TQlvDBModule::ReleaseModule(DBSertar);
        list.reset();
        // Messages raised while closing must not be taken for those of the next case.
        mesaje.clear();
    }
    // A complete new item of partner 9101, number 77, issued 2024-03-05, worth 100.00.
    void Completeaza()
    {
        // Kind, instrument and subunit are not set here; they come from the defaults of a new
        // item. Partner 9101 differs from the 9102 used for the duplicate check, so this item
        // clashes with nothing until a test changes it.
        TQlvDBMasterTable *t = DBSertar->Sertar;
        t->FieldByName("DATAOBLIG")->SetAsDateTime(EncodeDate(2024, 3, 31));
        t->FieldByName("CODPARTENER")->SetAsLargeInt(9101);
        t->FieldByName("CODEMITENT")->SetAsLargeInt(9101);
        t->FieldByName("DOC")->SetAsString("AB");
        t->FieldByName("NRDOC")->SetAsLargeInt(77);
        t->FieldByName("DATADOC")->SetAsDateTime(EncodeDate(2024, 3, 5));
        t->FieldByName("DATADECONT")->SetAsDateTime(EncodeDate(2024, 4, 5));
        // This is also the ceiling for the sum of the links.
        t->FieldByName("VALOARE")->SetAsFloat(100);
        t->FieldByName("OBS")->SetAsString("primit");
    }
    // Adds a link to the detail dataset of the open item; it reaches the database when the master
    // is saved with NetPost. The text always carries the same date, which the read-back test
    // relies on.
    void Legatura(int64_t Oblig, double Valoare)
    {
        TDataSet *d = DBSertar->Sertar1;
        d->Append();
        d->FieldByName("CODOBLIGPIF")->SetAsLargeInt(Oblig);
        d->FieldByName("VALOARE")->SetAsFloat(Valoare);
        d->FieldByName("DENDOCLEGATURA")->SetAsString("F " + IntToStr(Oblig) + " / 01.03.2024");
        d->Post();
    }
    // Runs a query in session a and returns its CODSERTAR values sorted, so tests compare which
    // items are found and not their order. The query has to return that column.
    std::vector<int64_t> Coduri(const String &Sql)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(a);
        q.SetSQLText(Sql);
        q.Open();
        std::vector<int64_t> r;
        for (q.First(); !q.Eof(); q.Next())
            r.push_back(q.FieldByName("CODSERTAR")->AsLargeInt());
        std::sort(r.begin(), r.end());
        return r;
    }
    std::unique_ptr<BrowseList> list;
};
} // namespace

TEST_F(Sertar, AnItemIsCheckedFieldByFieldThenForDuplicatesThenForItsLinks)
{
    // another item of the partner: number 77 issued on 2024-03-05
    a->ExecSQL("INSERT INTO nsertar (codsertar, codpartener, nrdoc, datadoc, valoare, subunitate) VALUES "
               "(9201, 9102, 77, '2024-03-05', 10, 2)");
    struct Caz
    {
        const char *Caz;
        // Applied to an item that is already complete, so whatever it changes is the reason for
        // the refusal.
        std::function<void(TQlvDBMasterTable *)> Schimba;
        // Amounts of the links to add; an empty list means an item without links.
        std::vector<double> Legaturi;
        // The expected message; an empty one means the item must pass.
        const char *Mesaj;
    };
    // Two ways to leave a field out: gol makes it null, zero stores 0. The checks have to treat
    // either as missing in the fields where they are used.
    auto gol = [](const char *c) { return [c](TQlvDBMasterTable *t) { t->FieldByName(c)->Clear(); }; };
    auto zero = [](const char *c) { return [c](TQlvDBMasterTable *t) { t->FieldByName(c)->SetAsLargeInt(0); }; };
    auto nimic = [](TQlvDBMasterTable *) {};
    // each case misses one thing; the first ones miss it alongside every later one, to show the order
    const Caz cazuri[] = {
        {"no obligations date", gol("DATAOBLIG"), {}, "Introdu ''Data limita obligatii''!"},
        {"no kind", zero("TIP"), {}, "Alege Tip (Plata/Incasare)!"},
        {"no instrument", gol("DECONT"), {}, "Alege Tip decont!"},
        {"no partner", gol("CODPARTENER"), {}, "Alege Partener!"},
        {"no issuer", zero("CODEMITENT"), {}, "Alege Emitent!"},
        {"number 0", zero("NRDOC"), {}, "Introdu ''Numar''!"},
        {"no issue date", gol("DATADOC"), {}, "Introdu data"},
        {"no due date", gol("DATADECONT"), {}, "Introdu ''Data scadenta''!"},
        {"value 0", zero("VALOARE"), {}, "Introdu valoare"},
        {"same partner, number and day", [](TQlvDBMasterTable *t) { t->FieldByName("CODPARTENER")->SetAsLargeInt(9102); },
         {}, "Document duplicat in baza de date !"},
        {"same number, another day",
         [](TQlvDBMasterTable *t)
         {
             t->FieldByName("CODPARTENER")->SetAsLargeInt(9102);
             // One day later than the stored item, which is enough to make the same number
             // acceptable.
             t->FieldByName("DATADOC")->SetAsDateTime(EncodeDate(2024, 3, 6));
         },
         {}, ""},
        {"same number and day, another partner", nimic, {}, ""},
        {"links 60 + 40", nimic, {60, 40}, ""},
        {"links 60 + 40.005", nimic, {60, 40.005}, ""},
        {"links 60 + 40.02", nimic, {60, 40.02},
         "Valoarea documentului trebuie sa fie mai mare sau egala decat suma valorilor preluate!"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Deschide(a, 0);
        Completeaza();
        c.Schimba(DBSertar->Sertar);
        // Gives the links distinct codes, 9301 and 9302.
        int64_t o = 9301;
        for (double v : c.Legaturi)
            Legatura(o++, v);
        // Cleared after filling in, so that what remains comes from the validation alone.
        mesaje.clear();
        bool CanPost = true;
        // Called directly and not through a save, so no case stores an item that would look like a
        // duplicate to the next. CanPost starts true and the check has to lower it.
        DBSertar->SertarValidatePost(nullptr, CanPost);
        EXPECT_EQ(CanPost, *c.Mesaj == 0);
        // The whole text is compared, so a second message after the first failure would also fail
        // the case, as would any message for an accepted item.
        EXPECT_EQ(Mesaje(), (*c.Mesaj ? SertarMesajAfisat(c.Mesaj) : String()).toStdString());
        Elibereaza();
    }
}

TEST_F(Sertar, ANewItemHasItsDefaultsAndAnEmptyCurrencyIsSavedAsZero)
{
    Deschide(a, 0);
    TQlvDBMasterTable *t = DBSertar->Sertar;
    EXPECT_EQ(t->FieldByName("TIP")->AsLargeInt(), 1);
    EXPECT_EQ(t->FieldByName("DECONT")->AsLargeInt(), 1);
    EXPECT_EQ(t->FieldByName("INDEXLOCAL")->AsLargeInt(), 1);
    // In the picker -1 means any currency, so a new module starts without that filter.
    EXPECT_EQ(DBSertar->CodMoneda, -1);
    Completeaza();
    // Null and 0 differ in SQL: the picker's test for lei looks for 0, so an empty currency is
    // stored as 0 to be found there.
    t->FieldByName("MONEDA")->Clear();
    t->NetPost();
    // A save that succeeds brings the table back to browse; if it did not, the message explains
    // why.
    ASSERT_EQ(t->NetState(), dsNetBrowse) << Mesaje();
    EXPECT_EQ(Scalar(a, "SELECT moneda FROM nsertar WHERE codpartener = 9101 AND nrdoc = 77"), "0");
}

TEST_F(Sertar, AnItemSavedWithItsLinksReadsBackEqualInAnotherSession)
{
    Deschide(a, 0);
    Completeaza();
    DBSertar->Sertar->FieldByName("BANCA")->SetAsLargeInt(4);
    DBSertar->Sertar->FieldByName("NRI")->SetAsString("R12");
    Legatura(9301, 60);
    Legatura(9302, 25.5);
    DBSertar->Sertar->NetPost();
    ASSERT_EQ(DBSertar->Sertar->NetState(), dsNetBrowse) << Mesaje();
    // The code is given while saving, so it is looked up by the partner, which has no other item
    // in this test.
    const int64_t cod = Scalar(a, "SELECT codsertar FROM nsertar WHERE codpartener = 9101").toLongLong();
    // An empty result converts to 0, and Deschide would then insert a new item instead of reading
    // the saved one.
    ASSERT_GT(cod, 0);
    Elibereaza();

    // A second connection sees only what was committed, so the values below cannot come from the
    // first session's memory.
    TQlvSQLConnection *b = Conectare();
    Deschide(b, cod);
    TQlvDBMasterTable *t = DBSertar->Sertar;
    EXPECT_EQ(t->FieldByName("CODSERTAR")->AsLargeInt(), cod);
    EXPECT_EQ(t->FieldByName("DOC")->AsString(), "AB");
    EXPECT_EQ(t->FieldByName("NRDOC")->AsLargeInt(), 77);
    EXPECT_EQ(t->FieldByName("DATADOC")->AsDateTime(), EncodeDate(2024, 3, 5));
    EXPECT_EQ(t->FieldByName("DATADECONT")->AsDateTime(), EncodeDate(2024, 4, 5));
    EXPECT_EQ(t->FieldByName("DATAOBLIG")->AsDateTime(), EncodeDate(2024, 3, 31));
    EXPECT_EQ(t->FieldByName("VALOARE")->AsFloat(), 100);
    EXPECT_EQ(t->FieldByName("BANCA")->AsLargeInt(), 4);
    EXPECT_EQ(t->FieldByName("NRI")->AsString(), "R12");
    EXPECT_EQ(t->FieldByName("OBS")->AsString(), "primit");
    // Completeaza sets neither this nor DEPUS: a new item takes subunit 2 and starts as not
    // deposited.
    EXPECT_EQ(t->FieldByName("SUBUNITATE")->AsLargeInt(), 2);
    EXPECT_EQ(t->FieldByName("DEPUS")->AsLargeInt(), 0);
    // Right after opening, Sertar1_Initial has to hold the same links as the editable Sertar1.
    for (TDataSet *d : std::initializer_list<TDataSet *>{DBSertar->Sertar1, DBSertar->Sertar1_Initial})
    {
        String r;
        // Amounts are compared in whole hundredths, 25.5 as 2550, so neither floating point noise
        // nor number formatting matters.
        for (d->First(); !d->Eof(); d->Next())
            r += d->FieldByName("CODOBLIGPIF")->AsString() + "=" + IntToStr(int64_t(std::llround(d->FieldByName("VALOARE")->AsFloat() * 100))) +
                 ":" + d->FieldByName("DENDOCLEGATURA")->AsString() + ";";
        EXPECT_EQ(r.toStdString(), "9301=6000:F 9301 / 01.03.2024;9302=2550:F 9302 / 01.03.2024;");
    }
    // the older readers of the links see the same amounts
    EXPECT_EQ(Scalar(b, "SELECT sum(valoare)::text FROM nsertar1 WHERE codsertar = " + IntToStr(cod)), "85.50");
}

TEST_F(Sertar, ThePickerOffersUndepositedItemsOfTheBankAndCurrencyUpToTheWorkingMonth)
{
    // Item 9211 fits every filter and the others differ from it in one respect that matters: 9212
    // has no bank, 9213 another bank, 9214 another currency, 9215 is dated in April, 9216 is
    // already deposited and 9217 belongs to subunit 3.
    a->ExecSQL("INSERT INTO nsertar (codsertar, codpartener, nrdoc, datadoc, valoare, subunitate, banca, moneda, depus) "
               "VALUES (9211, 1, 1, '2024-03-05', 10, 2, 4, 0, 0), (9212, 1, 2, '2024-03-05', 10, 2, NULL, 0, 0), "
               "(9213, 1, 3, '2024-03-05', 10, 2, 5, 0, 0), (9214, 1, 4, '2024-03-05', 10, 2, 4, 2, 0), "
               "(9215, 1, 5, '2024-04-01', 10, 2, 4, 0, 0), (9216, 1, 6, '2024-02-05', 10, 2, 4, 0, 1), "
               "(9217, 1, 7, '2024-01-05', 10, 3, 4, 0, 0)");
    struct Caz
    {
        const char *Caz;
        // Bank 0 means any bank; for the currency 0 is lei and -1 is any.
        int64_t Banca, Moneda;
        bool Toate;
        std::vector<int64_t> Asteptat;
    };
    // Item 9212 appears under bank 4 because an item without a bank is offered for whichever one
    // is asked. 9215 and 9216 appear in no case: the month and the deposited flag cannot be
    // switched off here.
    const Caz cazuri[] = {
        {"bank and currency", 4, 0, false, {9211, 9212}},
        {"bank, any currency", 4, -1, false, {9211, 9212, 9214}},
        {"any bank, lei", 0, 0, false, {9211, 9212, 9213}},
        {"every subunit", 4, 0, true, {9211, 9212, 9217}},
    };
    // One open module is enough, since SqlViewMic builds its query from the properties as they
    // stand at the call.
    Deschide(a, 0);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        DBSertar->CodBank = c.Banca;
        DBSertar->CodMoneda = c.Moneda;
        DBSertar->AllSubunit = c.Toate;
        EXPECT_EQ(Coduri(DBSertar->SqlViewMic()), c.Asteptat);
    }
    // the browse list keeps its subunit whatever the picker's switch
    DBSertar->AllSubunit = true;
    // Bank 4 is still set from the last case, yet 9213 of bank 5 is listed, as are the April and
    // deposited items. Only 9217 of subunit 3 is missing, although AllSubunit is on.
    EXPECT_EQ(Coduri(DBSertar->SqlDBVSertar()), (std::vector<int64_t>{9211, 9212, 9213, 9214, 9215, 9216}));
}

// The statements go straight to the database, with no drawer module open, so the flag has to
// follow the treasury rows by itself. It takes both a line that carries the item and a header with
// operat 1.
TEST_F(Sertar, ATreasuryLineCarryingTheItemDepositsItUntilItGoes)
{
    a->ExecSQL("INSERT INTO nsertar (codsertar, codpartener, nrdoc, datadoc, valoare, subunitate, depus) VALUES "
               "(9221, 1, 1, '2024-03-05', 10, 2, 0)");
    a->ExecSQL("INSERT INTO trezor (codtrezor, tipdoc, an, luna, subunitatea, operat) VALUES (9721, 30, 2024, 3, 2, 1)");
    a->ExecSQL("INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, codsertar) VALUES (9722, 9721, 1, 9221)");
    EXPECT_EQ(Scalar(a, "SELECT depus FROM nsertar WHERE codsertar = 9221"), "1");
    // The line is still there; clearing operat on its header is enough to release the item, and
    // setting it again deposits it once more.
    a->ExecSQL("UPDATE trezor SET operat = 0 WHERE codtrezor = 9721");
    EXPECT_EQ(Scalar(a, "SELECT depus FROM nsertar WHERE codsertar = 9221"), "0");
    a->ExecSQL("UPDATE trezor SET operat = 1 WHERE codtrezor = 9721");
    EXPECT_EQ(Scalar(a, "SELECT depus FROM nsertar WHERE codsertar = 9221"), "1");
    // The header keeps operat 1, so here it is the loss of the line alone that frees the item.
    a->ExecSQL("DELETE FROM trezor1 WHERE codtrezor1 = 9722");
    EXPECT_EQ(Scalar(a, "SELECT depus FROM nsertar WHERE codsertar = 9221"), "0");
}
