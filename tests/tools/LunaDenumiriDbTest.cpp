// Over the sandbox: codes of monthly records and the checks against the working month, small document values,
// names, bank accounts, default locations, promotions and the lists menu.
#include "tests/tools/DocTestsFixture.h"

#include "nomenclatures/NGestDB.h"
#include "session/ConstGlobals.h"

#include "framework/data/QlvDBSQLTable.h"

namespace
{
using namespace doctests;

// ---- monthly records and the working month ----

TEST_F(DocTests, CodesOfMonthlyRecordsAreMinusOneWithoutARecordInTheMonth)
{
    // Partner 1 has two versions, starting in December 2023 and March 2024. A version holds until
    // a later one starts, so January 2024 finds 501, April 2024 finds 502, and November 2023,
    // before both, gives -1.
    Exec("INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart) VALUES (501, 1, 2023, 12), (502, 1, 2024, 3)");
    Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart) VALUES (601, 2, 2024, 1)");
    Exec("INSERT INTO nbankcont1 (codnbankcont1, codbankcont, anstart, lunastart) VALUES (701, 1, 2024, 2)");
    Exec("INSERT INTO npers1 (codnpers1, codpers, anstart, lunastart) VALUES (801, 2, 2024, 1)");
    // The output starts at 9 in these helpers, so an expected -1 proves that the lookup wrote it.
    // The partner code is 32-bit and is widened to fit the same table as the others.
    auto part = [](int32_t cod, int32_t an, int32_t luna)
    {
        int32_t c = 9;
        GetCodNPart1(cod, an, luna, c);
        return int64_t(c);
    };
    auto sub = [](int64_t cod, int32_t an, int32_t luna)
    {
        int64_t c = 9;
        GetCodNSubunit1(cod, an, luna, c);
        return c;
    };
    auto pers = [](int64_t cod, int32_t an, int32_t luna)
    {
        int64_t c = 9;
        GetCodNPers1(cod, an, luna, c);
        return c;
    };
    auto cont = [](int64_t cod, int32_t an, int32_t luna)
    {
        int64_t c = 9;
        GetCodNBankCont1(cod, an, luna, c);
        return c;
    };
    struct Caz
    {
        const char *nume;
        int64_t cod, asteptat;
    };
    // The lookups run while this array is being built, so the loop below compares finished results
    // and prints the label of a failing row.
    const Caz cazuri[] = {
        {"partner, the version in force", part(1, 2024, 1), 501},
        {"partner, the later version", part(1, 2024, 4), 502},
        {"partner without a record", part(2, 2024, 1), -1},
        {"partner before its first record", part(1, 2023, 11), -1},
        {"subunit", sub(2, 2024, 1), 601},
        {"subunit without a record", sub(3, 2024, 1), -1},
        {"person", pers(2, 2024, 1), 801},
        {"person without a record", pers(1, 2024, 1), -1},
        {"bank account before its record", cont(1, 2024, 1), -1},
        {"bank account", cont(1, 2024, 2), 701},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(c.cod, c.asteptat) << c.nume;
}

// One in-memory row is carried through the stages: code 0 passes, code 1 fails for lack of a
// monthly record, then for lack of its accounting link, and passes once both are there. Each stage
// builds on the rows left by the one before.
TEST_F(DocTests, BankAccountWithoutItsMonthlyRecordsIsRefusedWithItsMessage)
{
    TMemTable t(nullptr);
    t.FieldDefs().Add("CodBankCont", ftLargeint);
    t.CreateDataSet();
    t.AppendRecord({Variant(0LL)});
    EXPECT_TRUE(BankContValid(&t)) << "no account: nothing asked, nothing shown";

    t.Edit();
    t.Fields(0)->SetAsLargeInt(1);
    t.Post();
    // The expectation is set before the call that shows the message, and the text is read from the
    // same object afterwards. The second refusal gets its own object, so the two texts cannot be
    // confused.
    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(BankContValid(&t));
    EXPECT_EQ(m.text, Shown("Acest cont bancar nu are detaliu la nivelul lunii de lucru !"));

    // A record from December 2023 is already in force in the working month, so the first refusal
    // is gone. It has no codiobanca yet, which brings up the second message.
    Exec("INSERT INTO nbankcont1 (codnbankcont1, codbankcont, anstart, lunastart) VALUES (701, 1, 2023, 12)");
    Mesaj n;
    ExpectMessage(n);
    EXPECT_FALSE(BankContValid(&t));
    EXPECT_EQ(n.text, Shown("Acest cont bancar nu are caracterizare contabila la nivelul lunii de lucru !"));

    Exec("UPDATE nbankcont1 SET codiobanca = 3 WHERE codnbankcont1 = 701");
    Exec("INSERT INTO iobank1 (codiobank1, codiobank, anstart, lunastart) VALUES (31, 3, 2023, 1)");
    EXPECT_TRUE(BankContValid(&t));
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// The steps are cumulative: each one repairs what stopped the previous check, so the validation
// gets as far as the next failure. Reordering them changes which message appears.
TEST_F(DocTests, NonChargeableVatAnalyticStopsAtTheFirstFailingVatType)
{
    Holder();
    // Account 53, 4427.01, is in the general chart but gets no row in ncont1 below. That is why
    // 4427 plus ".01" is reported as missing for the month.
    Exec("INSERT INTO ncont (codcont, simbol) VALUES (50, '4428'), (51, '4428.01'), (52, '4427'), (53, '4427.01')");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (50, 50, 2023, 1), (51, 51, 2023, 1), "
         "(52, 52, 2023, 1)");
    // type 1 (19%) on an account whose analytic does not exist; type 2 (9%) without an account; type 4 at 0%
    Exec("INSERT INTO ntva1 (codntva1, codtva, anstart, lunastart, procent, codcontneex) VALUES "
         "(1, 1, 2023, 1, 19, 52), (2, 2, 2023, 1, 9, 0), (4, 4, 2023, 1, 0, 0)");

    // A refusal has two parts, a message titled "Eroare" and then EAbort. The helper checks both,
    // and the zero pending count shows that the announced message really came.
    auto abandon = [&](const String &analitic, const String &asteptat)
    {
        Mesaj m;
        ExpectMessage(m);
        EXPECT_THROW(ValideazaAnaliticTVANeex(analitic), EAbort) << asteptat.toStdString();
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(m.text, Shown(asteptat));
        EXPECT_EQ(m.title, "Eroare");
    };
    abandon(".01", "Nu exista in planul de conturi analiticul  ##4427.01");

    // Type 1 now points to 4428, whose analytic 4428.01 has a monthly record. It passes, and the
    // check moves on to type 2, which still has account 0.
    Exec("UPDATE ntva1 SET codcontneex = 50 WHERE codntva1 = 1");
    KConst->ResetNContLuna();
    abandon(".01", "La TVA-ul  TVA 9%  nu este precizat contul pentru TVA Neexigibil !!");

    Exec("UPDATE ntva1 SET codcontneex = 50 WHERE codntva1 = 2");
    EXPECT_NO_THROW(ValideazaAnaliticTVANeex(".01")) << "types at 0% are not checked";
    EXPECT_NO_THROW(ValideazaAnaliticTVANeex("")) << "an empty analytic checks nothing";

    // the chart of the month holds the analytic, but its monthly description went meanwhile
    Exec("DELETE FROM ncont1 WHERE codncont1 = 51");
    // Unlike after the first update, ResetNContLuna is not called after the delete. The chart
    // already loaded still holds 4428.01, so the first lookup succeeds and the later check on the
    // month refuses it.
    abandon(".01",
            "Ai definit analitic pentru TVA neexigibil insa ## 4428.01  nu este valabil in aceasta luna de lucru");
}

TEST_F(DocTests, NonWorkingDaysRestOfPaymentAndDistance)
{
    // January 1 has one row, January 2 has two and January 3 has none. Exactly one row makes the
    // day non-working; a duplicate gives the same answer as no row.
    Exec("INSERT INTO zineluc1 (data) VALUES ('2024-01-01'), ('2024-01-02'), ('2024-01-02')");
    EXPECT_TRUE(ZiNelucratoare(EncodeDate(2024, 1, 1)));
    EXPECT_TRUE(ZiNelucratoare(EncodeDateTime(2024, 1, 1, 15, 30, 0, 0))) << "the time of day is not written";
    EXPECT_FALSE(ZiNelucratoare(EncodeDate(2024, 1, 2))) << "listed twice";
    EXPECT_FALSE(ZiNelucratoare(EncodeDate(2024, 1, 3)));

    // The document code does not fit in 32 bits, so it also checks that the code travels whole.
    // The payment is tied to the obligation through codstinspif, leaving 300 - 120 = 180.
    Exec("INSERT INTO obligpif (codobligpif, coddoc, tipdoc, valoare) VALUES (1, 9000000077, 20, 300)");
    Exec("INSERT INTO stingere (codstingere, codstinspif, valoare) VALUES (1, 1, 120)");
    EXPECT_DOUBLE_EQ(GetRestPlataDoc(20, 9000000077, 1, 0), 180);
    // not validated or cancelled: the server is not asked (it would answer 180)
    EXPECT_DOUBLE_EQ(GetRestPlataDoc(20, 9000000077, 0, 0), 0);
    EXPECT_DOUBLE_EQ(GetRestPlataDoc(20, 9000000077, 2, 0), 0);
    EXPECT_DOUBLE_EQ(GetRestPlataDoc(20, 9000000077, 1, 1), 0);

    // The unknown code 999 reads as 0, which a caller cannot tell from a distance of zero.
    Exec("UPDATE nagenda SET km = 12.5 WHERE codagenda = 3");
    EXPECT_DOUBLE_EQ(GetDistantaSediu(3), 12.5);
    EXPECT_DOUBLE_EQ(GetDistantaSediu(999), 0);
}

// ---- names, accounts, locations, promotions, menu ----

TEST_F(DocTests, MissingSubunitMovesTheSessionToTheHeadOfficeOtherErrorsReachTheCaller)
{
    const String firma = Val("SELECT codfirma FROM qlvadmin.firma WHERE upper(skemafirma) = 'DEMO'");
    // Subunit 3 is set in the client session, in the server's globals and as the user's remembered
    // choice. All three must start away from 2, or the later move to 2 would prove nothing.
    a->VS.g_FirmaCurenta = StrToInt64(firma);
    a->VS.g_Subunitate = 3;
    Exec("SELECT pkg_globals_setsubunitate(3)");
    Exec("SELECT qlvadmin.pkg_userfirme_setuserfirme(" + firma + ", 1, 3, 2024, 1)");
    // This is kept as query text and run again after each step, so it reads the value stored at
    // that moment.
    const String remembered =
        "SELECT codsubunit FROM qlvadmin.subunitdef WHERE codfirma = " + firma + " AND codutilizator = 1";

    EXPECT_EQ(GetDenSubunit(2), "Magazin");
    EXPECT_EQ(a->VS.g_Subunitate, 3);

    // any other failure (here: the server's routine fails) changes nothing and reaches the caller
    Superuser("CREATE OR REPLACE FUNCTION demo.pkg_nomsubunit_getdensubunit(quelvar_result INOUT varchar, "
              "pcodsubunit INOUT numeric) LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'server indisponibil' "
              "; END $$");
    EXPECT_THROW(GetDenSubunit(2), EDBEngineError);
    EXPECT_EQ(a->VS.g_Subunitate, 3);
    EXPECT_EQ(Val(remembered), "3");

    // SELECT INTO STRICT raises no_data_found when no row matches, unlike the general exception
    // raised by the previous body. This is the case that leads to the fallback instead of an error
    // for the caller.
    Superuser("CREATE OR REPLACE FUNCTION demo.pkg_nomsubunit_getdensubunit(quelvar_result INOUT varchar, "
              "pcodsubunit INOUT numeric) LANGUAGE plpgsql SET search_path = demo AS $$ BEGIN "
              "SELECT den_subunit INTO STRICT quelvar_result FROM nsubunit WHERE codsubunit = pcodsubunit; END $$");
    Mesaj m;
    ExpectMessage(m);
    // The name returned is "Sediu Central" although the session ends on subunit 2, which read as
    // "Magazin" above.
    EXPECT_EQ(GetDenSubunit(99), "Sediu Central");
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(m.text, Shown("Nu exista subunitatea cu codul 99 setez pe server subunitatea Sediu Central"));
    EXPECT_EQ(a->VS.g_Subunitate, 2);
    EXPECT_EQ(Val("SELECT quelvar_result::text FROM pkg_globals_getsubunitate(NULL, NULL)"), "2");
    EXPECT_EQ(Val(remembered), "2") << "remembered as the user's subunit";
}

TEST_F(DocTests, BankAccountDataOrResetOutputs)
{
    Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (9001, 'EUR')");
    Exec("UPDATE nbankcont SET codmoneda = 9001, subunitatea = 3 WHERE codbankcont = 1");
    // The outputs start with values that neither call should return, so a parameter left untouched
    // shows up in the checks.
    int64_t banca = 7, moneda = 7, subunit = 42;
    String nr = "x", simbol = "x";
    EXPECT_TRUE(GetInfoContBanca(1, banca, nr, moneda, simbol, subunit));
    EXPECT_EQ(banca, 1);
    EXPECT_EQ(nr, "RO49AAAA1B31007593840000");
    EXPECT_EQ(moneda, 9001);
    EXPECT_EQ(simbol, "EUR");
    EXPECT_EQ(subunit, 3);

    // The successful call left 3 here, so the marker is set again. A failed lookup clears the
    // other outputs but not this one, so a caller must not read it after false.
    subunit = 42;
    EXPECT_FALSE(GetInfoContBanca(99, banca, nr, moneda, simbol, subunit));
    EXPECT_EQ(banca, 0);
    EXPECT_EQ(moneda, 0);
    EXPECT_TRUE(nr.isEmpty());
    EXPECT_TRUE(simbol.isEmpty());
    EXPECT_EQ(subunit, 42) << "the subunit is left as it was";
}

TEST_F(DocTests, PromotionDiscountIsAlwaysAReduction)
{
    Exec("INSERT INTO promo (codpromo, denumire, activ) VALUES (9101, 'Toamna', 1), (9102, 'Iarna', 1), "
         "(9103, 'Oprita', 0)");
    Exec("INSERT INTO promo1 (codpromo1, codpromo, codobiect, discount) VALUES (9101, 9101, 1, 15), "
         "(9102, 9102, 3, -15), (9103, 9103, 5, 20)");
    struct Caz
    {
        int64_t obiect;
        bool promotional;
        double discount;
    };
    // Stored discounts of 15 and -15 both come back as -15. Object 5 belongs to an inactive
    // promotion and object 9 to none; both give false, and the starting 99 shows that the discount
    // is still written as 0.
    for (const Caz &c : {Caz{1, true, -15}, Caz{3, true, -15}, Caz{5, false, 0}, Caz{9, false, 0}})
    {
        double d = 99;
        EXPECT_EQ(ArticolPromotional(c.obiect, d), c.promotional) << c.obiect;
        EXPECT_DOUBLE_EQ(d, c.discount) << c.obiect;
    }
}

TEST_F(DocTests, ListsMenuOfTheRunningProgramWithItsDashboards)
{
    // Row 1 has prog 0 and is listed for program 1, but not for 5 or 9. Row 4 belongs to program 3
    // and must not appear in the three lists asked for here.
    Exec("INSERT INTO qlvadmin.menuliste (codmenu, caption, modul, menu, listid, ordine, dialog, prog, uni) VALUES "
         "(1, 'Stocuri', 1, 'A', 100, 1, 1, 0, 0), (2, 'Vanzari', 1, 'A', 101, 2, 1, 1, 0), "
         "(3, 'Productie', 2, 'B', 102, 1, 1, 5, 0), (4, 'Flota', 3, 'C', 103, 1, 1, 3, 0)");
    Exec("INSERT INTO menudash (codmenudash, caption, modul, menu, prog, uni) VALUES "
         "(7, 'Bord vanzari', 1, 'A', 1, 0), (8, 'Bord productie', 2, 'B', 5, 0)");
    // ModuleID is global, so it is put back at the end for the tests that follow. The EXPECT
    // checks let the test run on after a failure; an ASSERT would return before the restore.
    const int32_t old = ModuleID;
    // Rows are joined in dataset order, so comparing the text checks the sorting as well as the
    // values.
    auto coduri = [](TMemTable &t)
    {
        String s;
        for (t.First(); !t.Eof(); t.Next())
            s += t.Fields(0)->AsString() + "/" + t.FieldByName("LISTID")->AsString() + "/" +
                 t.FieldByName("ORDINE")->AsString() + "/" + t.FieldByName("DIALOG")->AsString() + " ";
        return s.trimmed();
    };
    TMemTable t(nullptr);
    ModuleID = 1;
    EXPECT_TRUE(GetTableMenu(t));
    // A dashboard gets a negative list id made from its code, 7 giving -100007, with order 0 and
    // dialog 999. It still comes after the ordinary lists, despite its lower order.
    EXPECT_EQ(coduri(t), "1/100/1/1 2/101/2/1 7/-100007/0/999");
    ModuleID = 5;
    // The same table is filled again, and the expected text shows that no rows of the previous
    // program remain.
    EXPECT_TRUE(GetTableMenu(t));
    EXPECT_EQ(coduri(t), "3/102/1/1 8/-100008/0/999");
    ModuleID = 9;
    EXPECT_FALSE(GetTableMenu(t)) << "nothing for a program without rows";
    ModuleID = old;
}

TEST_F(DocTests, NamesLocationsAndStorekeeperOfManagementUnits)
{
    Holder();
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (9005, 'Marfuri')");
    EXPECT_EQ(GetDenGest(1), "Magazin - raft");
    EXPECT_TRUE(GetDenGest(99).isEmpty());
    EXPECT_EQ(GetDenIoArt(9005), "Marfuri");
    EXPECT_TRUE(GetDenIoArt(9006).isEmpty());
    EXPECT_EQ(GetUserName(1), "ADMIN");
    EXPECT_TRUE(GetUserName(999).isEmpty());
    EXPECT_EQ(GetTipCatPret(2), 2);
    EXPECT_EQ(GetTipCatPret(99), 0) << "a null answer reads 0";

    // Location 1 belongs to unit 2, location 2 to no unit and location 3 to unit 1. The default
    // location checks below depend on these owners.
    Exec("INSERT INTO nlocatii (codlocatie, denumire, codgest) VALUES (1, 'Raft gest 2', 2), (2, 'Libera', NULL), "
         "(3, 'Raft gest 1', 1)");
    Exec("INSERT INTO nartobjimp (codobiect, codsubunit, locatieimplicita) VALUES (1, 2, 1)");
    Exec("INSERT INTO nartimplicite (codarticol, codsubunit, locatieimplicita) VALUES (1, 2, 2)");
    EXPECT_EQ(GetLocatieImpObjArt(1, 1, 2), 2) << "the object's location is another unit's: the article's";
    // Here the unit asked for owns location 1, so the object's own default wins over the article's
    // location 2.
    EXPECT_EQ(GetLocatieImpObjArt(1, 2, 2), 1);
    EXPECT_EQ(GetLocatieImpObjArt(1, 2, 3), 0) << "no defaults for that subunit";
    EXPECT_EQ(GetLocatieImpObjArt(3, 1, 2), 0);
    EXPECT_EQ(GetDenLocatie(3), "Raft gest 1");

    Exec("UPDATE ngest SET codgestionar = 55 WHERE codgest = 1");
    EXPECT_EQ(GetIdGestionar(1), 55);
    EXPECT_EQ(GetIdGestionar(99), 0);
    TQlvDBSQLTable q(nullptr);
    // ASSERT stops the test here on failure, because the lines below read fields of the row this
    // call should have brought.
    ASSERT_TRUE(GetInfoGestiune(2, q)) << "a unit without an address";
    EXPECT_TRUE(q.FieldByName("DEN_LOCALIT")->IsNull());
    EXPECT_EQ(q.Fields(0)->AsLargeInt(), 2);
}
} // namespace
