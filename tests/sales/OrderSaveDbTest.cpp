// Saving an order against the sandbox: the line pass with its refusals and totals, the approval steps built from the
// lines, the append right of another month, the reservation balance and the mail mark of a line.
#include "tests/sales/OrderSaveFixture.h"

// ConditieVerificarePretMinim is static and works from its three arguments alone, so this test
// needs no database fixture. The first argument decides: 1 checks even an exempt line, 3 lets the
// exemption switch the check off, 0 switches it off whatever the user setting is, and 2 hands the
// decision to the user setting, which is then read by the same scale. For example (2, 3, 1) gives
// the same answer as (3, 0, 1): false.
TEST(OrderMinimumPrice, TheCheckRunsAsTheBlockingSettingsSay)
{
    struct Caz
    {
        const char *ce;
        int64_t blocaj, util, scutit;
        bool ruleaza;
    };
    // The rows pair inputs that differ in one argument, so a failing row points at the argument
    // that was misread. Rows (3,0,0) and (3,0,1) differ just in the exemption; (2,3,1) and (2,3,0)
    // repeat that pair through the user setting.
    const Caz cazuri[] = {
        {"1 checks every line", 1, 0, 1, true},
        {"3 checks a line not exempt", 3, 0, 0, true},
        {"3 skips an exempt line", 3, 0, 1, false},
        {"2 follows the user setting 1", 2, 1, 1, true},
        {"2 follows the user setting 3, exempt", 2, 3, 1, false},
        {"2 follows the user setting 3, not exempt", 2, 3, 0, true},
        {"2 with user setting 0", 2, 0, 0, false},
        {"0 never", 0, 1, 0, false},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(TComandDB::ConditieVerificarePretMinim(c.blocaj, c.util, c.scutit), c.ruleaza) << c.ce;
}

// Every row opens a new order of its family, adds one line bent in one respect, and runs the save
// validation without posting. An empty expected text means that the line is accepted. Where a rule
// hangs on a constant, a neighbouring row often repeats the same line with the constant changed,
// which shows that the constant and not the line makes the difference.
TEST_F(OrderSave, EachLineRuleRefusesOnlyItsOwnCase)
{
    struct Caz
    {
        const char *ce;
        int32_t familie;
        // Constants seen by the code under test during this row. A constant left out of the map
        // stands for one that is not set, as in the row without ValidTermenL, where a client order
        // without a term passes.
        std::map<String, int64_t> constante;
        // Change applied to the line before it is validated. An empty function leaves the line as
        // the fixture builds it, which the first row shows to be acceptable.
        std::function<void(TDataSet *)> linie;
        String mesaj;
        // Separate verdict from the message: a refusal does not by itself clear it. In this table
        // just the blocked article and the positive discount expect false; the other refusals
        // return a text and leave the flag true, so both results must be compared.
        bool canPost = true;
    };
    // TDateTime counts in days, so adding -1 moves a term back by exactly one day and keeps its
    // time of day. The lambdas below take it by value.
    const TDateTime ziInainte = -1;
    // Field numbers used by the rows, as their effects show: 3 is the article, 5 the price, 6 the
    // ordered quantity, 11 the term and 47 the delivery unit. The term is set relative to the
    // value it already has, so the rows do not depend on the order's date. The missing term has a
    // different text for family 53 than for 18, and family 57 is not checked even with
    // ValidTermenL on.
    const std::vector<Caz> cazuri = {
        {"an ordinary line passes", 18, {}, {}, ""},
        {"a blocked article",
         18,
         {},
         [](TDataSet *l) { l->Fields(3)->SetAsInteger(77); },
         "Articol blocat ! ## (Surub)",
         false},
        {"no article", 18, {}, [](TDataSet *l) { l->Fields(3)->SetAsInteger(0); }, "Selecteaza articolul"},
        {"a client order without term, the constant on",
         18,
         {{"ValidTermenL", 1}},
         [](TDataSet *l) { l->Fields(11)->Clear(); },
         "Introdu termen de livrare  !"},
        {"a client order without term, the constant off", 18, {}, [](TDataSet *l) { l->Fields(11)->Clear(); }, ""},
        {"an internal order without term",
         53,
         {},
         [](TDataSet *l) { l->Fields(11)->Clear(); },
         "Introdu termenul de executie !"},
        {"a term a day before the order",
         18,
         {},
         [ziInainte](TDataSet *l) { l->Fields(11)->SetAsDateTime(l->Fields(11)->AsDateTime() + ziInainte); },
         "Termenul de livrare nu poate fi mai mic decat data comenzii !"},
        {"a term before the order, the check switched off",
         18,
         {{"ValidareTerDataL", 2}},
         [ziInainte](TDataSet *l) { l->Fields(11)->SetAsDateTime(l->Fields(11)->AsDateTime() + ziInainte); },
         ""},
        {"a custody order has no term check",
         57,
         {{"ValidTermenL", 1}},
         [](TDataSet *l) { l->Fields(11)->Clear(); },
         ""},
        {"no ordered quantity",
         18,
         {{"CantComandatZero", 2}},
         [](TDataSet *l) { l->Fields(6)->SetAsFloat(0); },
         "Introdu cantitate comandata"},
        {"no ordered quantity allowed",
         18,
         {{"CantComandatZero", 1}},
         [](TDataSet *l) { l->Fields(6)->SetAsFloat(0); },
         ""},
        {"a supplier line without receiving unit",
         8,
         {{"GestLivrFCompletata", 1}},
         {},
         "Trebuie sa introduci gestiunea de receptie"},
        {"a client line without delivery unit",
         18,
         {{"GestLivrCompletata", 1}},
         {},
         "Trebuie sa introduci gestiunea de livrare !"},
        {"a client line with its delivery unit",
         18,
         {{"GestLivrCompletata", 1}},
         [](TDataSet *l) { l->Fields(47)->SetAsInteger(3); },
         ""},
        {"an internal line without node, refused",
         53,
         {{"WarnNodAnaliza", 3}},
         {},
         "Nu ai introdus nod analiza la#Surub"},
        {"a zero price refused",
         18,
         {{"ValidPretZero", 3}},
         [](TDataSet *l) { l->Fields(5)->SetAsFloat(0); },
         "``Pret de vanzare zero\r\rSurub"},
        {"no contract term", 18, {{"ValidCmdTermenContr", 1}}, {}, "Termen contract necompletat !"},
        {"a positive discount",
         18,
         {{"DiscDoarNegativ", 1}},
         [](TDataSet *l) { l->FieldByName("ProcDisc")->SetAsFloat(5); },
         "Reducerile comerciale trebuie sa fie in procente negative",
         false},
        {"a negative discount", 18, {{"DiscDoarNegativ", 1}}, [](TDataSet *l) { l->FieldByName("ProcDisc")->SetAsFloat(-5); }, ""},
    };
    for (const Caz &c : cazuri)
    {
        // The whole map is replaced rather than added to, so a constant switched on by one row
        // cannot stay on for the next.
        constante = c.constante;
        Noua(c.familie);
        Linie(c.linie);
        // Starts at true in each round, since the validation writes through this variable; a false
        // read afterwards can then come just from this row's validation.
        bool canPost = true;
        EXPECT_EQ(Valideaza(canPost), c.mesaj) << c.ce;
        EXPECT_EQ(canPost, c.canPost) << c.ce;
        // The order exists only as an unsaved edit; cancelling it leaves the dataset free for the
        // next round's new order and keeps the rows independent.
        m->ComandTable->NetCancel();
    }
}

// The same rules that refuse in the table above can also be set to warn. A warning is seen in
// mesaje while the validation returns an empty text, so the caller goes on with the save:
// WarnNodAnaliza 1 warns where 3 refused, and ValidPretZero 2 warns where 3 refused.
TEST_F(OrderSave, WarningsLetTheSaveGoOnAndTwoDeliveryUnitsFailOnTheSecondLine)
{
    constante = {{"WarnNodAnaliza", 1}};
    Noua(53);
    Linie();
    bool canPost = true;
    EXPECT_EQ(Valideaza(canPost), "");
    // Text identical to the refusal's, so the difference between warning and refusing lies
    // entirely in the returned string. Comparing the whole vector also proves that nothing else
    // was shown.
    EXPECT_EQ(mesaje, std::vector<String>{"Nu ai introdus nod analiza la#Surub"});
    m->ComandTable->NetCancel();

    constante = {{"ValidPretZero", 2}};
    Noua(18);
    Linie([](TDataSet *l) { l->Fields(5)->SetAsFloat(0); });
    EXPECT_EQ(Valideaza(canPost), "");
    // A count of one also depends on the node warning of the previous part being gone from mesaje
    // by now; without that emptying two texts would be found here.
    EXPECT_EQ(mesaje.size(), 1u) << "the zero price warned";
    m->ComandTable->NetCancel();

    // The unit rule compares the lines with one another, so it needs more than one line to fail.
    // Units 3 and 3 pass; a third line with unit 4 on the same order is refused.
    constante = {{"GestLivrUnica", 1}};
    Noua(18);
    Linie([](TDataSet *l) { l->Fields(47)->SetAsInteger(3); });
    Linie([](TDataSet *l) { l->Fields(47)->SetAsInteger(3); });
    EXPECT_EQ(Valideaza(canPost), "") << "one unit on both lines";
    // Added to the order that has just passed validation, which shows that the validation may be
    // run again on an order still being edited and looks at its present lines.
    Linie([](TDataSet *l) { l->Fields(47)->SetAsInteger(4); });
    EXPECT_EQ(Valideaza(canPost), "Trebuie sa setezi doar o gestiune de livrare !");
    m->ComandTable->NetCancel();
}

// The totals are computed in double by the validation, then compared in whole cents with the
// server's exact NUMERIC arithmetic. This catches a total that drifts by a cent through binary
// rounding, which a comparison with another double sum would miss.
TEST_F(OrderSave, TotalsEqualANumericSumOfTheLinesAndAnOrderWithoutLinesLeavesThemZero)
{
    Noua(18);
    bool canPost = true;
    // Nonzero start values make the zero assertions meaningful: an order without lines must have
    // its totals reset, not merely left as they were.
    m->ValDoc = m->TVADoc = m->ValDiscLinie = 99;
    EXPECT_EQ(Valideaza(canPost), "");
    EXPECT_EQ(m->ValDoc, 0.0);
    EXPECT_EQ(m->TVADoc, 0.0);
    EXPECT_EQ(m->ValDiscLinie, 0.0);
    struct L
    {
        double pu, cant, disc, tva;
    };
    // Values chosen to leave fractions of a cent. Price by quantity gives 30.3 + 0.525 +
    // 2665.98667 = 2696.81167, so 2696.81; the discounts give -1.515 - 0.065625 = -1.580625, so
    // -1.58; the tax adds up to 512.38. Rounding line by line would risk another result than
    // rounding the sum.
    const std::vector<L> linii = {L{10.1, 3, -5, 5.76}, L{0.07, 7.5, -12.5, 0.1}, L{1999.99, 1.333, 0, 506.52}};
    String valori;
    for (const L &x : linii)
    {
        Linie(
            [x](TDataSet *l)
            {
                l->Fields(5)->SetAsFloat(x.pu);
                l->Fields(7)->SetAsFloat(x.cant);
                l->FieldByName("ProcDisc")->SetAsFloat(x.disc);
                l->Fields(79)->SetAsFloat(x.tva);
            });
        // Builds one row of an SQL VALUES list from the same numbers the line received.
        // QString::number keeps six significant digits by default, which is just enough for
        // 1999.99; a test value with more digits would reach the server rounded and the two sums
        // would no longer describe the same lines.
        valori += String(valori.isEmpty() ? "" : ",") + "(" + QString::number(x.pu) + "::numeric," +
                  QString::number(x.cant) + "::numeric," + QString::number(x.disc) + "::numeric," +
                  QString::number(x.tva) + "::numeric)";
    }
    EXPECT_EQ(Valideaza(canPost), "");
    // the server's NUMERIC sums in cents
    auto centi = [&](const String &expr)
    {
        // Rounds the sum once, at the end, then multiplies by 100 and casts to bigint, so the
        // comparison is between integer texts such as 269681 and does not depend on how decimals
        // are printed.
        return Val("SELECT (round(sum(" + expr + "), 2) * 100)::bigint FROM (VALUES " + valori +
                   ") v(pu, cant, disc, tva)");
    };
    // Rounds to the nearest cent instead of truncating: a double holding 2696.81 may lie slightly
    // below it and would otherwise turn into 269680.
    auto ai = [](double v) { return IntToStr(int64_t(std::llround(v * 100))); };
    EXPECT_EQ(ai(m->ValDoc), centi("pu * cant"));
    EXPECT_EQ(ai(m->TVADoc), centi("tva"));
    EXPECT_EQ(ai(m->ValDiscLinie), centi("pu * cant * disc / 100"));
    m->ComandTable->NetCancel();
}

// CheckNrAprobari reports a refusal by showing a message and raising EAbort, and on success builds
// the steps in CMDAprobari and sets two fields of the order. Mixed orders are refused on two
// grounds: stock and service lines whose maxima differ, and lines with levels beside lines without
// them.
TEST_F(OrderSave, ApprovalStepsFollowTheLinesAndTheMaxima)
{
    struct Caz
    {
        const char *ce;
        int32_t familie;
        // For each line its TIPLINIE and its FARANIVELAPROB. The expected messages show "="
        // standing for a stock line and "S" for a service line; a second value of 1 marks a line
        // that needs no approval levels.
        std::vector<std::pair<const char *, int>> linii; // kind, no levels
        int32_t maxStoc, maxServ;
        String mesaj;
        // Steps expected after success. In the row with maxima 1 and 2 and one service line the
        // result is 2, so the service maximum was taken and not the stock one. The value is
        // ignored in rows that expect a message.
        int nivele;
        int aprobat;
    };
    const std::vector<Caz> cazuri = {
        {"stock and service lines with different maxima",
         18,
         {{"=", 0}, {"S", 0}},
         2,
         3,
         "Comanda nu poate contine atat articole de stoc cat si servicii#cu numar maxim de aprobari diferite !",
         0,
         0},
        {"stock lines without a maximum",
         18,
         {{"=", 0}},
         0,
         2,
         "Nu ai setat in constante numarul maxim de aprobari pentru comenzile de tip stoc",
         0,
         0},
        {"service lines without a maximum",
         18,
         {{"S", 0}},
         2,
         0,
         "Nu ai setat in constante numarul maxim de aprobari pentru comenzile de tip serviciu",
         0,
         0},
        {"lines with and without levels",
         18,
         {{"=", 0}, {"=", 1}},
         2,
         2,
         "Documentul nu poate contine atat articole fara nivele de aprobare #cat si cele cu nivele de aprobare !",
         0,
         0},
        {"service lines with two levels", 18, {{"S", 0}}, 1, 2, "", 2, 0},
        {"lines needing no levels are approved", 18, {{"=", 1}}, 2, 2, "", 0, 1},
    };
    for (const Caz &c : cazuri)
    {
        Noua(c.familie);
        // The lambda captures tip and fara, which are structured bindings; standard C++ allows
        // that from C++20 on. The capture is by reference, which is enough because Linie applies
        // the change while the loop variables are alive.
        for (const auto &[tip, fara] : c.linii)
            Linie(
                [&](TDataSet *l)
                {
                    l->FieldByName("TIPLINIE")->SetAsString(tip);
                    l->FieldByName("FARANIVELAPROB")->SetAsInteger(fara);
                });
        // The maxima are set on the module after the lines exist and just before the check, which
        // reads both the lines and these two numbers.
        m->MaxAprobArtStoc = c.maxStoc;
        m->MaxAprobServ = c.maxServ;
        mesaje.clear();
        String mesaj;
        try
        {
            m->CheckNrAprobari();
        }
        catch (const EAbort &)
        {
            // An abort without a message becomes "<abort>", so it cannot be mistaken for success,
            // which is recorded as an empty string. The last message is taken because the text
            // that explains the abort is shown immediately before it.
            mesaj = mesaje.empty() ? String("<abort>") : mesaje.back();
        }
        EXPECT_EQ(mesaj, c.mesaj) << c.ce;
        // Steps and fields are compared just after a success. After an abort the row promises
        // nothing about what was left half built, and the order is cancelled anyway.
        if (c.mesaj.isEmpty())
        {
            EXPECT_EQ(m->CMDAprobari->RecordCount(), c.nivele) << c.ce;
            // Field 59 must agree with the number of steps, and field 42 is the approved mark. An
            // order whose lines need no levels gets zero steps and is approved at once, while one
            // with two open steps stays at 0.
            EXPECT_EQ(m->ComandTable->Fields(59)->AsInteger(), c.nivele) << c.ce;
            EXPECT_EQ(m->ComandTable->Fields(42)->AsInteger(), c.aprobat) << c.ce;
        }
        m->ComandTable->NetCancel();
    }
}

// CheckNrAprobari can be run again on an order that already has steps and then adjusts them to the
// present maximum. With the maximum going from 2 to 1 the step with NIVEL 2 is removed and NIVEL 1
// stays, still unapproved, so the order's mark remains 0.
TEST_F(OrderSave, LoweringTheLevelsDeletesTheLastStepAndAFirstLevelApprovedByConstantApproves)
{
    Noua(18);
    Linie([](TDataSet *l) { l->FieldByName("TIPLINIE")->SetAsString("S"); });
    m->MaxAprobServ = 2;
    m->CheckNrAprobari();
    // ASSERT and not EXPECT: the rest of this part speaks of removing a step and would mean
    // nothing if two had not been built first.
    ASSERT_EQ(m->CMDAprobari->RecordCount(), 2);
    m->MaxAprobServ = 1;
    m->CheckNrAprobari();
    ASSERT_EQ(m->CMDAprobari->RecordCount(), 1);
    m->CMDAprobari->First();
    EXPECT_EQ(m->CMDAprobari->FieldByName("NIVEL")->AsInteger(), 1) << "level 2 went";
    EXPECT_EQ(m->ComandTable->Fields(42)->AsInteger(), 0);
    m->ComandTable->NetCancel();

    // With Niv1Aprobat set, the first step is created already in state 1. As it is the single
    // step, no open one is left and the order's mark becomes 1 in the same call, without a second
    // pass.
    constante = {{"Niv1Aprobat", 1}};
    Noua(18);
    Linie([](TDataSet *l) { l->FieldByName("TIPLINIE")->SetAsString("S"); });
    m->CheckNrAprobari();
    EXPECT_EQ(m->CMDAprobari->FieldByName("STARE")->AsInteger(), 1);
    EXPECT_EQ(m->ComandTable->Fields(42)->AsInteger(), 1) << "one level, approved as built";
    m->ComandTable->NetCancel();
}

// The limit is 100 and the order's value is tried at 100.0 and 100.01, so the bound itself is
// allowed and just a value above it is refused. A rate of zero must not enter a multiplication:
// 100.01 times 0 would be 0 and would slip under the limit, so the value is compared as it stands.
TEST_F(OrderSave, ACurrencySupplierOrderWithRateZeroIsComparedUnconvertedWithTheLimit)
{
    constante = {{"LimitaCmdFAprobate", 100}};
    for (double valoare : {100.0, 100.01})
    {
        Noua(8);
        Linie([](TDataSet *l) { l->FieldByName("TIPLINIE")->SetAsString("S"); });
        m->MaxAprobServ = 1;
        // First call, made to build the one step. The limit concerns approved supplier orders, so
        // the step has to exist and be approved before the second call can reach the comparison.
        m->CheckNrAprobari();
        // the window approved the one step
        m->CMDAprobari->First();
        m->CMDAprobari->Edit();
        m->CMDAprobari->FieldByName("STARE")->SetAsInteger(1);
        m->CMDAprobari->Post();
        // Currency, rate and value are set after the approval, so the second call sees an approved
        // order in a currency other than the default, with rate 0 and the value under test.
        m->ComandTable->Fields(14)->SetAsInteger(2);
        m->ComandTable->Fields(43)->SetAsFloat(0);
        m->ComandTable->Fields(10)->SetAsFloat(valoare);
        mesaje.clear();
        bool refuzat = false;
        try
        {
            m->CheckNrAprobari();
        }
        catch (const EAbort &)
        {
            refuzat = true;
        }
        // Written as a comparison with the limit rather than a fixed expectation per round: 100.0
        // gives false, 100.01 gives true.
        EXPECT_EQ(refuzat, valoare > 100) << valoare;
        if (refuzat)
        {
            EXPECT_EQ(mesaje.back(), "Valoarea comenzii depaseste limita data de constanta \r\r\"Comenzi furnizori: "
                                     "limita valoare comanda aprobata\"``");
        }
        m->ComandTable->NetCancel();
    }
}

// The date comes from the fixture's clock, acum, and the right from dreptAltaZi, so the outcome
// does not depend on the day the test runs. Without the right, 2 April is refused and 31 March at
// 23:59 is accepted; with the right 2 April is accepted too.
TEST_F(OrderSave, ANewClientOrderInAnotherMonthNeedsTheRightAndWritesNothing)
{
    dreptAltaZi = false;
    acum = EncodeDateTime(2024, 4, 2, 9, 0, 0, 0);
    // The family is chosen before the table is opened; the refusal text for client orders shows
    // that the append check uses it.
    m->SetTag(18);
    m->ComandTable->Open();
    mesaje.clear();
    // The refusal must come out of NetAppend itself. Stopping later, at the save, would already
    // have let the user type a whole order.
    EXPECT_THROW(m->ComandTable->NetAppend(), EAbort);
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.front(),
              "Nu aveti drept de introducere comenzi clienti decat in ziua " + DateToStr(EncodeDate(2024, 4, 2)) + "!");
    // Neither a row in the temporary table nor an insert state may be left behind; otherwise the
    // NetAppend calls below would start from a half-begun order.
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_comanda"), "0");
    EXPECT_NE(m->ComandTable->State(), dsInsert);

    dreptAltaZi = true;
    EXPECT_NO_THROW(m->ComandTable->NetAppend()) << "with the right";
    m->ComandTable->NetCancel();
    dreptAltaZi = false;
    // One minute before the month ends, still without the right. A check that rounded the time up,
    // or took the month from a later moment, would refuse this one.
    acum = EncodeDateTime(2024, 3, 31, 23, 59, 0, 0);
    EXPECT_NO_THROW(m->ComandTable->NetAppend()) << "the working month's last minute";
    m->ComandTable->NetCancel();
}

// The order line asks and reserves 5, but its batches hold less. Delivery -5 is resolved and has
// batches of 1 by factor 2 and 1 by factor 1, together 3; delivery -6 is not resolved, so it goes
// together with its batch of 2. The reserved quantity then becomes 3. With the argument true the
// accepted quantity follows it as well; with false it stays 5.
TEST_F(OrderSave, BalancingDropsUnresolvedDeliveriesAndTakesTheReservedQuantity)
{
    for (bool inclusiv : {false, true})
    {
        Noua(18);
        Linie(
            [](TDataSet *l)
            {
                // A fixed negative code for the line, so that the batches below can point to it
                // through CodIes1 before the order has been saved.
                l->Fields(0)->SetAsInteger(-1);
                l->Fields(7)->SetAsFloat(5);
                l->Fields(70)->SetAsFloat(5);
            });
        TDataSet *lt = m->LivrTot, *l1 = m->Livr1;
        struct Livr
        {
            int cod, stare;
        };
        for (const Livr &x : {Livr{-5, 1}, Livr{-6, 0}})
        {
            lt->Append();
            lt->Fields(0)->SetAsInteger(x.cod);
            lt->FieldByName("STOCREZOLVAT")->SetAsInteger(x.stare);
            lt->Post();
        }
        struct Lot
        {
            int cod, livrtot;
            double cant, factor;
        };
        // CodLivrTot ties a batch to its delivery and Paritate converts its quantity to the line's
        // unit. The factor 2 on batch -51 makes a plain sum of Cant (2) differ from the right one
        // (3).
        for (const Lot &b : {Lot{-51, -5, 1, 2}, Lot{-52, -5, 1, 1}, Lot{-61, -6, 2, 1}})
        {
            l1->Append();
            l1->FieldByName("CodLivr1")->SetAsInteger(b.cod);
            l1->FieldByName("CodLivrTot")->SetAsInteger(b.livrtot);
            l1->FieldByName("CodIes1")->SetAsInteger(-1);
            l1->FieldByName("Cant")->SetAsFloat(b.cant);
            l1->FieldByName("Paritate")->SetAsFloat(b.factor);
            l1->Post();
        }
        double corectie = 0;
        // Collects the corrections to the order's total. They are summed, so the final check holds
        // however many calls the balancing makes.
        m->CorecteazaValTot = [&](double d) { corectie += d; };
        m->EchilibreazaRezervari(inclusiv);
        // A filter left on by the balancing would hide rows from RecordCount, and a row that was
        // merely hidden would pass for a deleted one.
        lt->SetFiltered(false);
        EXPECT_EQ(lt->RecordCount(), 1) << "the unresolved delivery went";
        l1->SetFiltered(false);
        EXPECT_EQ(l1->RecordCount(), 2) << "with its batch";
        m->Comand1->First();
        EXPECT_DOUBLE_EQ(m->Comand1->Fields(70)->AsFloat(), 3.0) << inclusiv;
        EXPECT_DOUBLE_EQ(m->Comand1->Fields(7)->AsFloat(), inclusiv ? 3.0 : 5.0);
        if (inclusiv)
        {
            EXPECT_DOUBLE_EQ(m->Comand1->Fields(8)->AsFloat(), 3.0);
            // The line's value follows the new quantity: 3 pieces at the fixture's price of 10 are
            // 30. It was 50 for 5 pieces, hence the correction of -20 sent to the order's total.
            EXPECT_DOUBLE_EQ(m->Comand1->Fields(66)->AsFloat(), 30.0);
            EXPECT_DOUBLE_EQ(corectie, -20.0);
        }
        m->ComandTable->NetCancel();
    }
}

// The mark is written by RefreshInfoMail into the temporary copy of the lines that belongs to the
// open order, so the order must be saved, found again in the list and opened for editing before
// there is anything to refresh.
TEST_F(OrderSave, TheMailMarkOfALineIsADashUntilAMailIsRecorded)
{
    Noua(18);
    Linie();
    m->ComandTable->NetPost();
    // The order just saved is taken to be the one with the highest code; the line's code is then
    // looked up within that order. Both are needed because codes are known only after the save.
    const String cod = Val("SELECT max(codcomanda) FROM comanda");
    const String cod1 = Val("SELECT max(codcomanda1) FROM comanda1 WHERE codcomanda = " + cod);
    ASSERT_FALSE(cod1.isEmpty());
    list->Reload();
    ASSERT_TRUE(list->Go(cod.toLongLong()));
    m->ComandTable->NetEdit();
    m->Comand1->First();
    m->RefreshInfoMail();
    EXPECT_EQ(Val("SELECT infomf FROM tmp_comanda1 WHERE codcomanda1 = " + cod1), "-") << "never empty";
    // The mail is tied to the line by coddoc1 and tipdoc, not to the order. Inserting it directly
    // stands for a mail sent by another part of the program while the order is open.
    conn->ExecSQL("INSERT INTO mailuri (codmail, coddoc1, tipdoc) VALUES (9901, " + cod1 + ", 18)");
    m->Comand1->First();
    // The second refresh runs inside the same edit, so the mark must turn from "-" to "Trimis"
    // without closing and reopening the order.
    m->RefreshInfoMail();
    EXPECT_EQ(Val("SELECT infomf FROM tmp_comanda1 WHERE codcomanda1 = " + cod1), "Trimis");
    m->ComandTable->NetCancel();
}

// Two effects of the save are watched: a notification, replaced in the database by a function that
// writes to a log table, and the XML export of a supplier order, which asks first. Saving the same
// order a second time must add no notification, and answering No must leave no file.
TEST_F(OrderSave, ANewOrderNotifiesOnceAndTheSupplierExportIsWrittenOnlyOnYes)
{
    // the notification recorded instead of sent
    testsupport::ExecAsSuperuser(
        testsupport::Server::Central, db_->Name(),
        "CREATE TABLE demo.notif_log (tip numeric, cod numeric, tabela varchar);"
        "GRANT ALL ON demo.notif_log TO PUBLIC;"
        "CREATE OR REPLACE FUNCTION demo.notifymodif(ptip numeric, pcod numeric, ptabela varchar) "
        "RETURNS void LANGUAGE sql AS $$ INSERT INTO demo.notif_log VALUES (ptip, pcod, ptabela) $$");
    // Removed with its contents when the test ends, so the exported file leaves nothing on disk
    // and an earlier run cannot supply it.
    QTemporaryDir dir;
    constante = {{"CmdFurnExpXML", 1}};
    texte = {{"DirExpCmdFurnXML", dir.path()}};
    TDataSet *t = Noua(8);
    // This number returns in the name of the exported file, Order_4711.XML.
    t->Fields(6)->SetAsInteger(4711);
    t->Fields(9)->SetAsInteger(1);
    Linie();
    mesaje.clear();
    m->ComandTable->NetPost();
    const String cod = Val("SELECT max(codcomanda) FROM comanda WHERE tipdoc = 8");
    // string_agg joins whatever rows the log has, so one comparison checks both the content and
    // that there is exactly one notification; a second one would add a comma and another group.
    EXPECT_EQ(Val("SELECT string_agg(tip || ';' || cod || ';' || tabela, ',') FROM notif_log"),
              "-2;" + cod + ";COMANDA");
    EXPECT_EQ(mesaje, std::vector<String>{"``Exporti comanda catre sistemul VARAROZ ?"});
    const String fisier = dir.path() + "/Order_4711.XML";
    EXPECT_TRUE(FileExists(fisier));
    // The flag has to be down again once the save is over; left up, it would make later operations
    // on the same module believe that an export is still running.
    EXPECT_FALSE(m->FromExportXML);

    // saving it again notifies nothing; No writes nothing
    DeleteFile(fisier);
    // The first file was deleted above, so its presence after this second save could only mean
    // that the answer No was ignored.
    raspuns = qmrNo;
    list->Reload();
    ASSERT_TRUE(list->Go(cod.toLongLong()));
    m->ComandTable->NetEdit();
    m->ComandTable->NetPost();
    EXPECT_EQ(Val("SELECT count(*) FROM notif_log"), "1");
    EXPECT_FALSE(FileExists(fisier));
}

// Three separate header fields, tried one at a time, must each make the save drop the stock
// batches of the order and the locks that go with them. A lock that survived would keep the
// position blocked for other users although no batch uses it any more.
TEST_F(OrderSave, SavingANotOperatedOrderEmptiesItsBatchesAndAnotherSessionSeesTheLocksGo)
{
    for (int stare : {0, 1, 2})
    {
        TDataSet *t = Noua(18);
        t->Fields(9)->SetAsInteger(1);
        // Each round touches a different field, and the value is not the same: field 4 counts when
        // it is 0, fields 2 and 26 when they are 1.
        if (stare == 0)
            t->Fields(4)->SetAsInteger(0);
        else if (stare == 1)
            t->Fields(2)->SetAsInteger(1);
        else
            t->Fields(26)->SetAsInteger(1);
        Linie([](TDataSet *l) { l->Fields(0)->SetAsInteger(-1); });
        // Delivery -5 belongs to the module and batch -51 joins it with line -1 and stock position
        // 951. The negative codes stand in until the save, so the three links must agree among
        // themselves.
        m->LivrTot->Append();
        m->LivrTot->Fields(0)->SetAsInteger(-5);
        m->LivrTot->Post();
        m->Livr1->Append();
        m->Livr1->FieldByName("CodLivr1")->SetAsInteger(-51);
        m->Livr1->FieldByName("CodLivrTot")->SetAsInteger(-5);
        m->Livr1->FieldByName("CodIes1")->SetAsInteger(-1);
        m->Livr1->FieldByName("CodNirStoc")->SetAsInteger(951);
        m->Livr1->FieldByName("Cant")->SetAsFloat(2);
        m->Livr1->Post();
        conn->ExecSQL("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (951, 0, 2, 1)");
        m->ComandTable->NetPost();
        // A second connection sees only what has been committed, so the question is put as another
        // user's program would put it, not from inside the session that did the save.
        TQlvSQLConnection *alta = NewConnection();
        alta->Open();
        EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM stoclock WHERE codnirstoc = 951"), "0") << stare;
        alta->Close();
        EXPECT_EQ(Val("SELECT count(*) FROM livr1 WHERE codnirstoc = 951"), "0") << stare;
    }
}

// Lines of family 94 carry a period: field 58 is the start and field 11 the end. The start may not
// lie before the order's minute and the end must be later than the start. A document may also hold
// just one car, counted by quantity, with exceptions for some reservation types.
TEST_F(OrderSave, RentalLinesCompareWholeMinutesAndHoldOneCar)
{
    struct Caz
    {
        const char *ce;
        int tipRezervare;
        std::vector<std::function<void(TDataSet *)>> linii;
        String mesaj;
        std::map<String, int64_t> constante = {};
        // Moves the order away from midnight, which one row needs to try seconds inside the same
        // minute. The other rows leave it at 0.
        double minutComanda = 0; // the order's time of day, in minutes
    };
    // the line's end (its term) holds a date only, so ends are whole days here
    const double minut = 1.0 / 1440;
    // Returns a function that places the period relative to the order's own date, read when the
    // line is built and not when the table is. For that reason the order's date must be set before
    // the lines are added. The returned function copies its offsets, since it outlives this call.
    auto perioada = [minut](double start, double stop)
    {
        return [=](TDataSet *l)
        {
            const double d = ComandDB->ComandTable->Fields(8)->AsFloat();
            l->Fields(58)->SetAsFloat(d + start * minut);
            l->Fields(11)->SetAsFloat(d + stop * minut);
        };
    };
    // Makes a car line: a valid period, then article group "AUTO", which is what GrupaAuto answers
    // below, and the number of cars as quantity. The period is valid so that the car count is what
    // decides the row.
    auto masina = [&](double cant, double start = 0)
    {
        return [=](TDataSet *l)
        {
            perioada(start, 1440)(l);
            l->Fields(85)->SetAsString("AUTO");
            l->Fields(7)->SetAsFloat(cant);
        };
    };
    // The row at 600.75 has an order made at 10:00:45 and a start half a minute earlier, 10:00:15.
    // Both fall in minute 600, so the start is accepted; a start one whole minute before is
    // refused. For cars, quantity counts as well as lines: one line of 2 is refused like two lines
    // of 1, but type 6 takes a line of 3 as one and type 1 counts none.
    const std::vector<Caz> cazuri = {
        {"a rental of an hour from the order's minute", 0, {perioada(0, 1440)}, ""},
        {"an end equal to the start", 0, {perioada(0, 0)}, "Perioada de valabilitate invalida !"},
        {"a start a minute before the order", 0, {perioada(-1, 1440)}, "Perioada de valabilitate invalida !"},
        {"a start seconds before the order inside its minute", 0, {perioada(-0.5, 1440)}, "", {}, 600.75},
        {"a zero price",
         0,
         {[&](TDataSet *l)
          {
              perioada(0, 1440)(l);
              l->Fields(5)->SetAsFloat(0);
          }},
         "``Pret de vanzare zero\r\rSurub"},
        {"a zero price on internal use",
         4,
         {[&](TDataSet *l)
          {
              perioada(0, 1440)(l);
              l->Fields(5)->SetAsFloat(0);
          }},
         ""},
        {"two car lines", 0, {masina(1), masina(1)}, "Pe un document nu pot fi 2 masini rezervate``"},
        {"one car line of two cars", 0, {masina(2)}, "Pe un document nu pot fi 2 masini rezervate``"},
        {"a subscription counts a car line as one", 6, {masina(3)}, ""},
        {"a shuttle counts no cars", 1, {masina(1), masina(1)}, ""},
        {"the client's telephone required",
         0,
         {perioada(0, 1440)},
         "Introdu nr de telefon client",
         {{"ValidTelClient", 1}}},
    };
    // Names the article group that counts as cars; lines whose field 85 holds another value do not
    // take part in the count.
    m->GrupaAuto = [] { return String("AUTO"); };
    for (const Caz &c : cazuri)
    {
        constante = c.constante;
        Noua(94);
        m->ComandTable->Fields(8)->SetAsFloat(double(EncodeDate(2024, 3, 15)) + c.minutComanda * minut);
        ASSERT_TRUE(m->RAC_REZ->Active()) << c.ce;
        // The order's reservation row may or may not exist after the order is opened, so the test
        // handles both and ends with one row carrying the type under test.
        if (m->RAC_REZ->IsEmpty())
            m->RAC_REZ->Append();
        else
            m->RAC_REZ->Edit();
        m->RAC_REZ->Fields(20)->SetAsInteger(c.tipRezervare);
        m->RAC_REZ->Post();
        for (const auto &f : c.linii)
            Linie(f);
        bool canPost = true;
        // Compared as std::string so that a failure prints readable text; the three dates after it
        // show the order's time and the line's start and end, which the tested comparison depends
        // on.
        EXPECT_EQ(Valideaza(canPost).toStdString(), c.mesaj.toStdString())
            << c.ce << " " << m->ComandTable->Fields(8)->AsFloat() << " " << m->Comand1->Fields(58)->AsFloat() << " "
            << m->Comand1->Fields(11)->AsFloat();
        m->ComandTable->NetCancel();
    }
}

// ExistaRezervariActiveRAC looks for other open reservations of a client. The seed has eleven that
// count and four more orders, each differing in one condition, so a condition dropped from the
// query would show up as an extra name in the message or as a wrong answer.
TEST_F(OrderSave, OpenRentalsCountOnlyForAnIndividualsOtherOperatedOrdersWithACarNotHandedBack)
{
    conn->ExecSQL(
        "INSERT INTO npart (codpart, den_part, persoanafizica) VALUES (9101, 'Ion', 1), (9102, 'SC Alfa', 0)");
    // eleven open reservations of the individual
    for (int i = 1; i <= 11; ++i)
    {
        conn->ExecSQL(
            "INSERT INTO comanda (codcomanda, tipdoc, seriadoc, nrdoc, partener, operat, mijltransp) VALUES (" +
            IntToStr(920000 + i) + ", 94, 'R', " + IntToStr(i) + ", 9101, 1, 5)");
        conn->ExecSQL("INSERT INTO rac_rez (codrac_rez, codcomanda) VALUES (" + IntToStr(930000 + i) + ", " +
                      IntToStr(920000 + i) + ")");
    }
    // none of these counts
    struct Rand
    {
        int cod, part, operat, mijl, predat;
    };
    // In order: a company client, an order not operated, one without a vehicle, and a car already
    // handed back. They carry the series X, so that one wrongly counted would be visible in the
    // message as X followed by its number.
    for (const Rand &r : {Rand{920101, 9102, 1, 5, 0}, Rand{920102, 9101, 0, 5, 0}, Rand{920103, 9101, 1, 0, 0},
                          Rand{920104, 9101, 1, 5, 1}})
    {
        conn->ExecSQL(
            "INSERT INTO comanda (codcomanda, tipdoc, seriadoc, nrdoc, partener, operat, mijltransp) VALUES (" +
            IntToStr(r.cod) + ", 94, 'X', " + IntToStr(r.cod) + ", " + IntToStr(r.part) + ", " + IntToStr(r.operat) +
            ", " + IntToStr(r.mijl) + ")");
        conn->ExecSQL("INSERT INTO rac_rez (codrac_rez, codcomanda, predat) VALUES (" + IntToStr(r.cod + 10000) + ", " +
                      IntToStr(r.cod) + ", " + IntToStr(r.predat) + ")");
    }
    m->SetTag(94);
    mesaje.clear();
    // The first argument is the order to leave out, here 0 for none, and the second the client.
    // This call passes true last and the text is shown.
    EXPECT_TRUE(m->ExistaRezervariActiveRAC(0, 9101, true));
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0],
              "Acest client mai are rezervari neinchise.# Rezervari:#   R1   R2   R3   R4   R5   R6   R7   R8"
              "   R9   R10#   R11``")
        << mesaje[0].toStdString();
    mesaje.clear();
    // The client has an open reservation, order 920101, so the answer false comes from
    // persoanafizica being 0 and not from an empty search.
    EXPECT_FALSE(m->ExistaRezervariActiveRAC(0, 9102, true)) << "a company client";
    EXPECT_TRUE(mesaje.empty());
    // Hands back the cars of ten of the eleven orders and leaves 920001 as the single open one.
    // The next two calls then differ just in the order left out: leaving out 920001 finds nothing,
    // leaving out 920002 still finds 920001.
    conn->ExecSQL("UPDATE rac_rez SET predat = 1 WHERE codcomanda BETWEEN 920002 AND 920011");
    EXPECT_FALSE(m->ExistaRezervariActiveRAC(920001, 9101, false)) << "the order itself is left out";
    EXPECT_TRUE(m->ExistaRezervariActiveRAC(920002, 9101, false));
}

// Two constants must be on before a folder is looked at: InterfataBCS for the terminals and the
// export constant of the order's own family. When the folder is not there the user gets a message,
// but the order has to be saved all the same.
TEST_F(OrderSave, TerminalExportChecksOnlyItsFamilysFolderAfterTheSaveAndAMissingFolderStopsNothing)
{
    std::vector<String> verificate;
    // Replaces the folder test: it notes the path asked for and answers that it does not exist.
    // The list of paths shows which family's setting was used.
    m->DirExista = [&](const String &d)
    {
        verificate.push_back(d);
        return false;
    };
    texte = {{"DirExportCmdFurn", "/nu/furn"}, {"DirExportCmdClienti", "/nu/cli"}, {"DirExportCmdSub", "/nu/sub"}};
    struct Caz
    {
        const char *ce;
        int32_t familie;
        std::map<String, int64_t> constante;
        std::vector<String> verificate;
    };
    // An order of family 18 with just ExportCmdFurn on checks nothing, since that constant belongs
    // to supplier orders. Family 53 checks nothing even with both the supplier and client
    // constants on.
    const std::vector<Caz> cazuri = {
        {"an order between subunits uses its own folder", 44, {{"InterfataBCS", 1}, {"ExportCmdSub", 1}}, {"/nu/sub"}},
        {"a client order with its constant off", 18, {{"InterfataBCS", 1}, {"ExportCmdFurn", 1}}, {}},
        {"a client order", 18, {{"InterfataBCS", 1}, {"ExportCmdClienti", 1}}, {"/nu/cli"}},
        {"terminals not in use", 8, {{"ExportCmdFurn", 1}}, {}},
        {"an internal order never", 53, {{"InterfataBCS", 1}, {"ExportCmdFurn", 1}, {"ExportCmdClienti", 1}}, {}},
    };
    int32_t numar = 100;
    for (const Caz &c : cazuri)
    {
        constante = c.constante;
        verificate.clear();
        mesaje.clear();
        TDataSet *t = Noua(c.familie);
        t->Fields(9)->SetAsInteger(1);
        t->Fields(6)->SetAsInteger(++numar); // a number used once: no repeated-number warning
        Linie();
        EXPECT_NO_THROW(m->ComandTable->NetPost()) << c.ce;
        EXPECT_EQ(verificate, c.verificate) << c.ce;
        // One message for each folder checked and none otherwise, so the count would also catch an
        // unrelated warning. This is why every order here gets a number of its own.
        EXPECT_EQ(mesaje.size(), c.verificate.size()) << c.ce << ": the missing folder is shown";
        EXPECT_NE(m->ComandTable->State(), dsEdit) << c.ce << ": saved";
    }
}

TEST_F(OrderSave, AContractOnlyLocationRefusesALineWithoutContractOnAnOperatedOrder)
{
    conn->ExecSQL("INSERT INTO ntipsedii (codtipsediu, denumire, contronly) VALUES (71, 'Doar contract', 1), "
                  "(72, 'Liber', 0)");
    conn->ExecSQL("INSERT INTO nagenda (codagenda, codtipsediu) VALUES (8101, 71), (8102, 72)");
    struct Caz
    {
        const char *ce;
        int64_t locatie;
        int operat;
        int64_t contract;
        String mesaj;
    };
    // Each of the last three rows takes the refused first row and changes one of its conditions,
    // so it shows that this condition by itself lifts the refusal.
    const std::vector<Caz> cazuri = {
        {"a line without contract", 8101, 1, 0, "``Clientul are voie sa comande doar articole contractate"},
        {"a contracted line", 8101, 1, 5, ""},
        {"an order not operated", 8101, 0, 0, ""},
        {"a location of another type", 8102, 1, 0, ""},
    };
    for (const Caz &c : cazuri)
    {
        TDataSet *t = Noua(18);
        t->Fields(20)->SetAsLargeInt(c.locatie);
        t->Fields(4)->SetAsInteger(c.operat);
        Linie([&](TDataSet *l) { l->Fields(46)->SetAsLargeInt(c.contract); });
        bool canPost = true;
        EXPECT_EQ(Valideaza(canPost).toStdString(), c.mesaj.toStdString()) << c.ce;
        // Unlike several line rules tested earlier, this refusal also clears canPost, so message
        // and flag have to move together.
        EXPECT_EQ(canPost, c.mesaj.isEmpty()) << c.ce;
        m->ComandTable->NetCancel();
    }
}

// The order is saved with 5 accepted pieces, then reopened and lowered. Supplier orders hold 4 of
// them: with the constant on 3.999 is refused and 4 passes, and with the constant off even 3
// passes.
TEST_F(OrderSave, LoweringTheAcceptedQuantityBelowSupplierReservationsIsRefusedOnlyWithTheConstant)
{
    TDataSet *t = Noua(18);
    t->Fields(9)->SetAsInteger(1);
    Linie([](TDataSet *l) { l->Fields(7)->SetAsFloat(5); });
    // The reservations below refer to the line by its stored code, which exists only after this
    // save.
    m->ComandTable->NetPost();
    const String cod = Val("SELECT max(codcomanda) FROM comanda WHERE tipdoc = 18");
    const String cod1 = Val("SELECT max(codcomanda1) FROM comanda1 WHERE codcomanda = " + cod);
    // 4 held by a supplier order; a stock reservation and a spent one do not count
    conn->ExecSQL("INSERT INTO rezervats (codrezervare, codcomanda1, codcomanda1f, rest, codnirstoc) VALUES (9701, " +
                  cod1 + ", 1, 4, NULL), (9702, " + cod1 + ", 1, 9, 77), (9703, " + cod1 + ", 1, 0, NULL)");
    struct Caz
    {
        const char *ce;
        int64_t constanta;
        double acceptat;
        String mesaj;
    };
    const std::vector<Caz> cazuri = {
        {"below what the supplier order holds", 1, 3.999,
         "Acceptatul nu poate fi mai mic decat cantitatile dedicate#din comenzile furnizor``"},
        {"down to what it holds", 1, 4, ""},
        {"below it without the constant", 0, 3, ""},
    };
    for (const Caz &c : cazuri)
    {
        // Nothing is posted in these rounds, so each one reloads the order with its saved quantity
        // of 5 and starts from the same state as the others.
        constante = {{"ValidCantRezF", c.constanta}};
        list->Reload();
        ASSERT_TRUE(list->Go(cod.toLongLong()));
        m->ComandTable->NetEdit();
        m->Comand1->First();
        m->Comand1->Edit();
        m->Comand1->Fields(7)->SetAsFloat(c.acceptat);
        m->Comand1->Post();
        bool canPost = true;
        EXPECT_EQ(Valideaza(canPost).toStdString(), c.mesaj.toStdString()) << c.ce;
        m->ComandTable->NetCancel();
    }
}

// The warning about changed prices is collected while the lines are passed over and shown once at
// the end. It must also be shown when a later line stops the pass, since the user would otherwise
// lose what had been found up to there.
TEST_F(OrderSave, PricesDifferentFromTheLastSaleAreWarnedAlsoWhenThePassAbortsAfterwards)
{
    constante = {{"WarnPUIesModif", 3}};
    // Last sale price for each article: 9.999 for article 1 and 10.004 for article 2, both 10.00
    // when rounded to two decimals, and -1 for the others, meaning no earlier sale. A comparison
    // without rounding would warn about the first two lines although the prices read the same.
    m->UltimulPretClient = [](int64_t obiect, int64_t, int64_t, TDateTime) -> double {
        return obiect == 1 ? 9.999 : obiect == 2 ? 10.004 : -1;
    };
    Noua(18);
    Linie();                                                   // 10.00 against 10.00 (9.999 rounded): no text
    Linie([](TDataSet *l) { l->Fields(3)->SetAsInteger(2); }); // 10.00 against 10.00: none either
    // The one line that differs after rounding, 10.00 against 10.50. It has its own name so that
    // the message shows which line was reported; the first line has the same article and must not
    // appear.
    Linie(
        [](TDataSet *l)
        {
            l->Fields(3)->SetAsInteger(1);
            l->Fields(5)->SetAsFloat(10.5);
            l->Fields(64)->SetAsString("Piulita");
        });
    Linie([](TDataSet *l) { l->Fields(3)->SetAsInteger(3); }); // no last price
    bool canPost = true;
    EXPECT_EQ(Valideaza(canPost), "");
    const String avertizare = "``Preturi de vanzare diferite fata de ultima iesire catre acest client. \r\r"
                              "Piulita\t: " +
                              FormatFloat("0.00", 10) + "-" + FormatFloat("0.00", 10.5) + "\r";
    EXPECT_EQ(mesaje, std::vector<String>{avertizare});

    // a later line refused: the collected text still shows, after the refusal's own message
    Linie([](TDataSet *l) { l->Fields(3)->SetAsInteger(0); });
    // The returned text is the collected warning, while the refusal of the line without article
    // stands first in mesaje. The size of 2 also shows that the warning of the first pass is no
    // longer counted.
    EXPECT_EQ(Valideaza(canPost), avertizare);
    ASSERT_EQ(mesaje.size(), 2u);
    EXPECT_EQ(mesaje[0], "Selecteaza articolul");
    m->ComandTable->NetCancel();
}

namespace
{
// The stock side of saving: receipts, their positions and serials, deliveries of other documents and this order's
// batches.
class OrderStock : public OrderSave
{
protected:
    // Fifteen significant digits, so that a quantity reaches the SQL text as it was written in the
    // test; the default six would change longer values.
    static String Num(double x) { return QString::number(x, 'g', 15); }
    // A receipt of Cant of an article in unit 3, ledger line 5; the position's code is Poz.
    void Receptie(int64_t poz, double cant, int operat = 1, int64_t obiect = 8801, int tipSerie = 0)
    {
        // The receipt's code is the position's code plus 100000, which keeps the two apart and
        // lets a test name just the position. The position starts with its rest equal to the
        // received quantity; tests that need another rest update it afterwards.
        conn->ExecSQL("INSERT INTO nir (codnir, gest, operat) VALUES (" + IntToStr(poz + 100000) + ", 3, " +
                      IntToStr(operat) + ")");
        conn->ExecSQL(
            "INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, tipserie) VALUES (" +
            IntToStr(poz) + ", " + IntToStr(poz + 100000) + ", " + IntToStr(obiect) + ", 5, " + Num(cant) + ", " +
            Num(cant) + ", " + IntToStr(tipSerie) + ")");
    }
    // Article and stock object get the same code, so one number serves in both tables. The name
    // goes between quotes in the SQL as it is and therefore may not contain an apostrophe.
    void Articol(int64_t cod, const String &den)
    {
        conn->ExecSQL("INSERT INTO nart (codarticol, den_articol) VALUES (" + IntToStr(cod) + ", '" + den + "')");
        conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (" + IntToStr(cod) + ", " +
                      IntToStr(cod) + ", '" + den + "')");
    }
    // An operated delivery of another document from a position.
    void Livrare(int64_t poz, double cant)
    {
        // Header and line share one fresh number, so several deliveries can be added to the same
        // position without a key clash.
        const String cod = IntToStr(++codLivr);
        conn->ExecSQL("INSERT INTO livr (codlivr, operat, anulat) VALUES (" + cod + ", 1, 0)");
        conn->ExecSQL("INSERT INTO livr1 (codlivr1, codlivr, codnirstoc, cant) VALUES (" + cod + ", " + cod + ", " +
                      IntToStr(poz) + ", " + Num(cant) + ")");
    }
    // A batch of the order (or of its state at load) on a position.
    void Lot(TDataSet *t, int64_t poz, double cant, int64_t ser = 0, double paritate = 1, int64_t linie = -1,
             int64_t livrTot = -5)
    {
        // Works on whichever dataset it is given: Livr1 for the present batches or Livr1Initial
        // for those the order had when it was loaded. Codes count down from -101, apart from the
        // -5 and -51 style codes that tests write by hand.
        t->Append();
        t->FieldByName("CodLivr1")->SetAsInteger(--codLot);
        t->FieldByName("CodLivrTot")->SetAsInteger(livrTot);
        t->FieldByName("CodIes1")->SetAsInteger(linie);
        t->FieldByName("CodNirStoc")->SetAsInteger(poz);
        t->FieldByName("CodNirSer")->SetAsInteger(ser);
        t->FieldByName("Cant")->SetAsFloat(cant);
        t->FieldByName("Paritate")->SetAsFloat(paritate);
        t->Post();
    }
    TDataSet *Comanda(int32_t familie = 18)
    {
        // An order ready for the stock checks: dated 15 March 2024, which the register, rate and
        // expiry tests rely on, and operated through field 4. A test of an order not operated sets
        // that field back to 0 afterwards.
        TDataSet *t = Noua(familie);
        t->Fields(8)->SetAsDateTime(EncodeDate(2024, 3, 15));
        t->Fields(9)->SetAsInteger(1);
        t->Fields(4)->SetAsInteger(1);
        return t;
    }
    // The stock check's verdict; its message in Mesaj.
    bool Stoc(String &mesaj)
    {
        // Emptied first, so that the text returned belongs to this call and not to an earlier
        // check in the same test.
        mesaje.clear();
        const bool r = m->ValidareLivrariDinStocNegativ();
        mesaj = mesaje.empty() ? String() : mesaje.back();
        return r;
    }
    // Both counters move at every use. The test framework creates a new fixture object for each
    // test, so they start again from these values.
    int64_t codLivr = 880000, codLot = -100;
};
} // namespace

// What a position must cover is the deliveries of other documents, less the order's batches at
// load, plus its present ones. With 10 received, 7 delivered, 7 at load and 10.5 now, that is 7 -
// 7 + 10.5 = 10.5, which is too much. Without the state at load, 7 and 7 make 14 and are refused
// as well. An excess of 0.0001 is tolerated, 0.0002 is not.
TEST_F(OrderStock, APositionMayNotBeReservedBeyondWhatItReceived)
{
    Articol(8801, "Cui");
    struct Caz
    {
        const char *ce;
        double primit;
        int operat;
        double alteLivrari, initial, curent;
        bool trece;
    };
    const std::vector<Caz> cazuri = {
        {"within what was received", 10, 1, 0, 0, 10, true},
        {"a receipt not operated", 10, 0, 0, 0, 1, false},
        {"over by 0.0001, tolerated", 10, 1, 0, 0, 10.0001, true},
        {"over by 0.0002", 10, 1, 0, 0, 10.0002, false},
        {"other documents count", 10, 1, 4, 0, 7, false},
        {"a batch kept since load counts once", 10, 1, 7, 7, 7, true},
        {"the same delivery without its state at load counts twice", 10, 1, 7, 0, 7, false},
        {"a batch grown since load counts its growth", 10, 1, 7, 7, 10.5, false},
    };
    // A new position in each round, because receipts and deliveries stay in the database when the
    // order is cancelled and would add up on a shared one.
    int64_t poz = 8700;
    for (const Caz &c : cazuri)
    {
        ++poz;
        Receptie(poz, c.primit, c.operat);
        if (c.alteLivrari != 0)
            Livrare(poz, c.alteLivrari);
        Comanda();
        if (c.initial != 0)
        {
            // The state at load is normally filled by opening a saved order. Here the order is
            // new, so the test writes it by hand, which needs the dataset to be open.
            ASSERT_TRUE(m->Detaliu("Livr1Initial")->Active());
            Lot(m->Detaliu("Livr1Initial"), poz, c.initial);
        }
        Lot(m->Livr1, poz, c.curent);
        String mesaj;
        EXPECT_EQ(Stoc(mesaj), c.trece) << c.ce;
        // The text ends in a blank after the article's name. It is part of the expected message:
        // for a position kept by serial the serial's name follows there.
        EXPECT_EQ(mesaj, c.trece ? String() : String("Atentie, rezervarile depasesc stocul existent la articolul Cui "))
            << c.ce;
        m->ComandTable->NetCancel();
    }
}

// Locks of other users reduce the stock before their orders are saved, while the session's own
// locks must not, because they stand for the batches already counted from the order. The second
// half shows that a serial has a limit of its own.
TEST_F(OrderStock, AnotherSessionsLockCountsUntilItIsReleasedAndASerialIsNamed)
{
    Articol(8801, "Cui");
    Receptie(8701, 10);
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    b->ExecSQL("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (8701, 0, 4, 2)");
    // Committed explicitly, since the order's own connection can see the other session's lock only
    // from then on.
    b->ExecSQL("COMMIT");
    Comanda();
    Lot(m->Livr1, 8701, 7);
    String mesaj;
    EXPECT_FALSE(Stoc(mesaj)) << "7 and another user's 4 of 10";
    EXPECT_EQ(mesaj, "Atentie, rezervarile depasesc stocul existent la articolul Cui ");
    b->ExecSQL("DELETE FROM stoclock WHERE codnirstoc = 8701");
    b->ExecSQL("COMMIT");
    b->Close();
    EXPECT_TRUE(Stoc(mesaj)) << "released";
    // The same quantity as before but with user 1, the session's own. Counted as a foreign lock it
    // would give 7 + 4 = 11 out of 10 and fail.
    conn->ExecSQL("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (8701, 0, 4, 1)");
    EXPECT_TRUE(Stoc(mesaj)) << "the session's own lock is this order's batch";
    m->ComandTable->NetCancel();

    // a position kept by serial: the serial's own receipt and deliveries
    Receptie(8702, 10, 1, 8801, 1);
    // The position received 10 but serial 8851 just 3 of them. A batch of 3 on it passes; another
    // half makes 3.5 and is refused although the position as a whole has room.
    conn->ExecSQL("INSERT INTO nserii (codserie, serie) VALUES (8861, 'S-01')");
    conn->ExecSQL(
        "INSERT INTO nirser (codnirser, codnirstoc, codserie, cantnir, rest) VALUES (8851, 8702, 8861, 3, 3)");
    Comanda();
    Lot(m->Livr1, 8702, 3, 8851);
    EXPECT_TRUE(Stoc(mesaj)) << "the serial's 3";
    Lot(m->Livr1, 8702, 0.5, 8851);
    EXPECT_FALSE(Stoc(mesaj));
    EXPECT_EQ(mesaj, "Atentie, rezervarile depasesc stocul existent la articolul Cui  Seria S-01");
    m->ComandTable->NetCancel();
}

// Sales rung up at the register but not yet taken over have not lowered the stock rests. The
// order's batch of 6 leaves 4 of the 10 received, and the 5 sold at the register no longer fit.
TEST_F(OrderStock, CashRegisterSalesNotTakenOverCountAgainstTheStockOfClientOrders)
{
    Articol(8802, "Ciocan");
    Receptie(8711, 10, 1, 8802);
    // 5 sold at the register on the order's day, not taken over
    conn->ExecSQL("INSERT INTO emulare (codemulare, preluat, facturare, databon) VALUES (8821, 0, 0, '2024-03-15')");
    conn->ExecSQL("INSERT INTO emulare1 (codemulare1, codemulare, codobiect, codgest, codioart, cant) VALUES "
                  "(8831, 8821, 8802, 3, 5, 5)");
    const String mesajEmul = "``Vanzarile nedescarcate de la casa de marcat depasesc stocul existent\r\rCiocan";
    struct Caz
    {
        const char *ce;
        int64_t constanta;
        int32_t raspuns;
        bool trece;
        String mesaj;
    };
    // With 3 the sale is refused without a question: the answer is set to Yes and the result is
    // still false. With 2 the same text ends in a question and the answer decides. With 0 the
    // register is not looked at.
    const std::vector<Caz> cazuri = {
        {"refused with 3", 3, qmrYes, false, mesajEmul},
        {"asked with 2, Yes", 2, qmrYes, true, mesajEmul + "\r\rContinui salvarea ?"},
        {"asked with 2, No", 2, qmrNo, false, mesajEmul + "\r\rContinui salvarea ?"},
        {"not counted without the constant", 0, qmrYes, true, ""},
    };
    for (const Caz &c : cazuri)
    {
        constante = {{"StocNegativEmul", c.constanta}};
        raspuns = c.raspuns;
        Comanda();
        Lot(m->Livr1, 8711, 6);
        String mesaj;
        EXPECT_EQ(Stoc(mesaj), c.trece) << c.ce;
        EXPECT_EQ(mesaj, c.mesaj) << c.ce;
        m->ComandTable->NetCancel();
    }
    raspuns = qmrYes;
    constante = {{"StocNegativEmul", 3}};
    // Repeats the same order of 6 under constant 3, so that what changes between calls is the
    // stock or the register sale in the database.
    auto verifica = [&](const char *ce, bool trece)
    {
        Comanda();
        Lot(m->Livr1, 8711, 6);
        String mesaj;
        EXPECT_EQ(Stoc(mesaj), trece) << ce;
        m->ComandTable->NetCancel();
    };
    // the rest of another position of the article, unit and ledger line counts with the stock
    Receptie(8712, 0.5, 1, 8802);
    verifica("half a unit short", false);
    conn->ExecSQL("UPDATE nirstoc SET rest = 1 WHERE codnirstoc = 8712");
    verifica("another position's rest covers the register exactly", true);
    // The other position is emptied again, so the passes that follow are owed to the sale's date
    // and to its being taken over, not to spare stock.
    conn->ExecSQL("UPDATE nirstoc SET rest = 0 WHERE codnirstoc = 8712");
    conn->ExecSQL("UPDATE emulare SET databon = '2024-03-16' WHERE codemulare = 8821");
    verifica("a sale after the order's date", true);
    // taken over, but its line still holds a register lock
    conn->ExecSQL("UPDATE emulare SET databon = '2024-03-15', preluat = 1 WHERE codemulare = 8821");
    verifica("taken over and unlocked", true);
    // A sale marked as taken over normally drops out of the count. The lock row for its line
    // brings it back, and the result is refused again as at the start.
    conn->ExecSQL("INSERT INTO stoclockemul (codemulare1, codemulare, codobiect, codgest, codioart, cant) VALUES "
                  "(8831, 8821, 8802, 3, 5, 5)");
    verifica("a register lock of the line", false);
}

// CheckRezervareStoc does two things: it recomputes the reserved and remaining quantities of the
// lines from the planned deliveries, and it refuses a stock line for which no operated delivery
// was found. A partial reservation is enough: 3 operated of 5 passes, with 2 remaining.
TEST_F(OrderStock, EveryStockLineOfTheOrderMustHaveAnOperatedReservation)
{
    Articol(8803, "Surub M6");
    struct Caz
    {
        const char *ce;
        String tipLinie;
        int inchiriere;
        // Planned deliveries of the line, as quantity and operated mark. Those not operated add
        // nothing to the reserved quantity, so {3,1} and {2,0} give 3 and not 5.
        std::vector<std::pair<double, int>> livrari; // quantity, operated
        bool trece;
        double rezervat;
    };
    const std::vector<Caz> cazuri = {
        {"reserved and operated", "=", 0, {{5, 1}}, true, 5},
        {"no planned delivery", "=", 0, {}, false, 0},
        {"a planned delivery not operated", "=", 0, {{5, 0}}, false, 0},
        {"partly operated counts what is operated", "=", 0, {{3, 1}, {2, 0}}, true, 3},
        {"a service line", "S", 0, {}, true, 0},
        {"a rental line", "=", 1, {}, true, 0},
    };
    for (const Caz &c : cazuri)
    {
        Comanda();
        Linie(
            [&](TDataSet *l)
            {
                l->Fields(0)->SetAsInteger(-1);
                l->Fields(3)->SetAsInteger(8803);
                l->Fields(8)->SetAsFloat(5);
                l->Fields(9)->SetAsInteger(c.inchiriere);
                l->FieldByName("TIPLINIE")->SetAsString(c.tipLinie);
            });
        int cod = -5;
        for (const auto &[cant, operat] : c.livrari)
        {
            m->LivrTot->Append();
            // Codes go down from -5, so that two deliveries of one line do not share a code;
            // CODIESINT1 ties them to the line with code -1.
            m->LivrTot->Fields(0)->SetAsInteger(cod--);
            m->LivrTot->FieldByName("CODIESINT1")->SetAsInteger(-1);
            m->LivrTot->FieldByName("CANT")->SetAsFloat(cant);
            m->LivrTot->FieldByName("STOCREZOLVAT")->SetAsInteger(operat);
            m->LivrTot->Post();
        }
        mesaje.clear();
        EXPECT_EQ(m->CheckRezervareStoc(), c.trece) << c.ce;
        EXPECT_EQ(mesaje, c.trece ? std::vector<String>{}
                                  : std::vector<String>{"Nu ai facut rezervare de stoc pentru Surub M6"})
            << c.ce;
        m->Comand1->First();
        // Fields 70 and 71 are checked in the refused rows too: the quantities are brought up to
        // date even when the answer is false. Service and rental lines pass with 0 reserved and 5
        // remaining.
        EXPECT_DOUBLE_EQ(m->Comand1->Fields(70)->AsFloat(), c.rezervat) << c.ce;
        EXPECT_DOUBLE_EQ(m->Comand1->Fields(71)->AsFloat(), 5 - c.rezervat) << c.ce;
        m->ComandTable->NetCancel();
    }
}

// Constant 3 asks for the check whatever the approval, 1 only once the order is approved, and 0
// not even then. The approval is read from field 42, the mark that CheckNrAprobari sets.
TEST_F(OrderStock, ADeliveryDispositionIsCheckedAsTheConstantAndTheApprovalsSay)
{
    struct Caz
    {
        int64_t constanta;
        int aprobat;
        bool verifica;
    };
    for (const Caz &c : {Caz{3, 0, true}, Caz{1, 1, true}, Caz{1, 0, false}, Caz{0, 1, false}})
    {
        constante = {{"DispLivrRezerv", c.constanta}};
        Comanda()->Fields(42)->SetAsInteger(c.aprobat);
        EXPECT_EQ(m->ConditieCheckRezervari(), c.verifica) << c.constanta << " " << c.aprobat;
        m->ComandTable->NetCancel();
    }
}

// Both lines claim 5 reserved but their batches hold 3: one batch of 3, and one of 1.5 with factor
// 2. One answer has to serve for the whole save, so the question is asked once although two lines
// disagree. No refuses the save; Yes sets both lines to 3.
TEST_F(OrderStock, AReservedQuantityUnlikeItsBatchesIsBalancedOncePerSaveOnlyOnYes)
{
    const String intrebare = "Neconcordanta intre cantitatea rezervata pe comanda si cea rezervata efectiv din stoc "
                             "##Surub##Elimin automat neconcordantele ?#";
    for (int32_t r : {qmrNo, qmrYes})
    {
        raspuns = r;
        Comanda();
        for (int linie : {-1, -2})
            Linie(
                [&](TDataSet *l)
                {
                    l->Fields(0)->SetAsInteger(linie);
                    l->Fields(7)->SetAsFloat(5);
                    l->Fields(67)->SetAsFloat(1);
                    l->Fields(70)->SetAsFloat(5);
                });
        m->LivrTot->Append();
        m->LivrTot->Fields(0)->SetAsInteger(-5);
        m->LivrTot->FieldByName("STOCREZOLVAT")->SetAsInteger(1);
        m->LivrTot->Post();
        // Position 0 keeps these batches away from real stock; here they count just as the
        // quantity held for their line, after the factor is applied.
        Lot(m->Livr1, 0, 3, 0, 1, -1);
        Lot(m->Livr1, 0, 1.5, 0, 2, -2);
        bool canPost = true;
        const String mesaj = Valideaza(canPost);
        // Counts this text alone, so other messages of the validation do not disturb the result.
        EXPECT_EQ(std::count(mesaje.begin(), mesaje.end(), intrebare), 1) << "asked once, " << r;
        if (r == qmrNo)
        {
            EXPECT_EQ(mesaj, intrebare) << "declined: refused";
        }
        else
        {
            EXPECT_EQ(mesaj, "") << "balanced";
            m->Comand1->First();
            EXPECT_DOUBLE_EQ(m->Comand1->Fields(70)->AsFloat(), 3.0);
            m->Comand1->Next();
            EXPECT_DOUBLE_EQ(m->Comand1->Fields(70)->AsFloat(), 3.0) << "the second line balanced with the first";
        }
        m->ComandTable->NetCancel();
    }
    // a line reserving nothing without batches is consistent
    raspuns = qmrNo;
    // The answer is left at No, so if the question were asked for this line the validation would
    // refuse. An empty text therefore proves that nothing was found to differ.
    Comanda();
    Linie([](TDataSet *l) { l->Fields(67)->SetAsFloat(1); });
    bool canPost = true;
    EXPECT_EQ(Valideaza(canPost), "");
    m->ComandTable->NetCancel();
}

// The sale price is 12 and the purchase price 10. The markup is 12 / 10, so 20 percent, and the
// margin is 2 / 12, so 16.67 percent. A result below the minimum is shown with the loss against
// it, and AdaosRezCmd decides what follows: 3 only shows it, 1 also asks for an unlock and refuses
// when nobody gives it.
TEST_F(OrderStock, TheMinimumMarkupComparesTheSalePriceWithThePurchasePricesTheReservationsHold)
{
    struct Caz
    {
        const char *ce;
        std::map<String, int64_t> constante;
        double minim;
        int fel;          // kind of the planned delivery (3: at the average price)
        bool loturi;      // the delivery has its batch
        int64_t deblocat; // the person who unlocks, 0 none
        // The percentage expected in the message, not the minimum; 999 means that no message is
        // due.
        double adaos;     // the markup shown, when below the minimum
        bool refuzat;
        int operat = 1;
    };
    const std::map<String, int64_t> lei = {{"AdaosRezCmd", 3}, {"MonedaAdaosMin", 2}};
    const double nimic = 999; // no message
    // Takes the map by value, so the common settings stay untouched and each row gets its own
    // altered copy.
    auto cu = [&](std::map<String, int64_t> k, const String &s, int64_t v)
    {
        k[s] = v;
        return k;
    };
    // In the situation currency the sale is converted at the order's date and the purchase at its
    // own: 12 / 5 = 2.4 against 10 / 4 = 2.5, which is a markup of -4. A planned delivery of kind
    // 3 ignores the batch price and uses 10.5, giving 12 / 10.5, about 14.29. Without batches
    // there is no purchase price to compare and the markup counts as 0.
    const std::vector<Caz> cazuri = {
        {"a markup of 20 below 25 only shows the error", lei, 25, 0, true, 0, 20, false},
        {"a markup at the minimum", lei, 20, 0, true, 0, nimic, false},
        {"the margin on the sale price", cu(lei, "AdaosOrMarja", 2), 20, 0, true, 0, 100.0 / 6, false},
        {"in the situation currency, each batch at its date's rate", cu(lei, "MonedaAdaosMin", 0), 20, 0, true, 0, -4,
         false},
        {"a delivery at the average price", lei, 20, 3, true, 0, 12 / 10.5 * 100 - 100, false},
        {"no batches: markup 0", lei, 25, 0, false, 0, 0, false},
        {"the unlock asked and nobody gives it", cu(lei, "AdaosRezCmd", 1), 25, 0, true, 0, 20, true},
        {"the unlock given", cu(lei, "AdaosRezCmd", 1), 25, 0, true, 7, 20, false},
        {"an order not operated is not checked", lei, 25, 0, true, 0, nimic, false, 0},
    };
    for (const Caz &c : cazuri)
    {
        constante = c.constante;
        constante["MonedaSitV"] = 2;
        m->AdaosMinimArticol = [&](int64_t) { return c.minim; };
        // The rate is 5 on the order's day and 4 on other days, so a conversion that used one date
        // for both prices would give 20 again instead of -4.
        m->CursValutar = [](int64_t moneda, int64_t, TDateTime d) -> double
        { return moneda == 2 ? (DateOf(d) == EncodeDate(2024, 3, 15) ? 5 : 4) : 0; };
        std::vector<String> deblocari;
        // Records each request to unlock and answers with the person set in the row, where 0 means
        // that nobody did. The record lets the test prove that with constant 3 nobody is asked.
        m->DeblocarePrivilegiata = [&](const String &t, const String &f, const String &, const String &,
                                       const String &a) -> int64_t
        {
            deblocari.push_back(t + "." + f + " " + a);
            return c.deblocat;
        };
        Comanda()->Fields(4)->SetAsInteger(c.operat);
        Linie(
            [](TDataSet *l)
            {
                l->Fields(0)->SetAsInteger(-1);
                l->Fields(5)->SetAsFloat(12);
                l->Fields(67)->SetAsFloat(1);
                l->Fields(70)->SetAsFloat(2);
            });
        m->LivrTot->Append();
        m->LivrTot->Fields(0)->SetAsInteger(-5);
        m->LivrTot->FieldByName("CODIESINT1")->SetAsInteger(-1);
        m->LivrTot->FieldByName("CANT")->SetAsFloat(2);
        m->LivrTot->FieldByName("STOCREZOLVAT")->SetAsInteger(1);
        m->LivrTot->FieldByName("MG")->SetAsInteger(c.fel);
        m->LivrTot->FieldByName("PMPDOC")->SetAsFloat(10.5);
        m->LivrTot->Post();
        if (c.loturi)
        {
            Lot(m->Livr1, 0, 2);
            m->Livr1->Edit();
            m->Livr1->FieldByName("PRETACHIZ")->SetAsFloat(10);
            m->Livr1->FieldByName("DATAACHIZ")->SetAsDateTime(EncodeDate(2024, 3, 1));
            m->Livr1->Post();
        }
        else
        {
            // Without batches the line may not claim a reservation either; otherwise the question
            // about unequal quantities would be raised and its text would join the expected
            // messages.
            m->Comand1->Edit();
            m->Comand1->Fields(70)->SetAsFloat(0);
            m->Comand1->Post();
        }
        bool canPost = true;
        const String mesaj = Valideaza(canPost);
        std::vector<String> asteptat;
        // The sentinel is compared exactly, which is sound because the rows use the same constant
        // unchanged. The loss shown is the minimum less the markup, 25 - 20 = 5 in the first row.
        if (c.adaos != nimic)
            asteptat.push_back("Depasire adaos minim valuta : " + FormatFloat("0.00", c.adaos) +
                               "%  (min=" + FloatToStr(c.minim) + "%) Pierdere " +
                               FormatFloat("0.00", c.minim - c.adaos) + "%  ## Surub ");
        EXPECT_EQ(mesaje, asteptat) << c.ce;
        EXPECT_EQ(mesaj.isEmpty(), !c.refuzat) << c.ce;
        EXPECT_EQ(canPost, !c.refuzat) << c.ce;
        EXPECT_EQ(deblocari.size(), constante["AdaosRezCmd"] == 1 ? 1u : 0u) << c.ce;
        m->ComandTable->NetCancel();
    }
}

// The setting is typed by hand, so the reader must bear extra blanks: they produce no entries. A
// word that is no number is kept as 0 and not dropped, so the units after it keep their place in
// the list.
TEST(OrderForecast, TheUnitListSplitsAtBlanksAndTextCountsAsZero)
{
    EXPECT_EQ(TComandDB::GestiuniPrevizionate("12 x 14"), (std::vector<int64_t>{12, 0, 14}));
    EXPECT_EQ(TComandDB::GestiuniPrevizionate("  3   "), (std::vector<int64_t>{3}));
    EXPECT_TRUE(TComandDB::GestiuniPrevizionate("").empty());
}

// The article has 10 in stock and another open order of the same subunit expects 3, so 7 may still
// be ordered. A line of 7 passes and 8 is refused; two lines of 4 are added up to 8 and refused
// too.
TEST_F(OrderStock, TheForecastComparesTheOrderWithTheUnitsStockLessWhatOtherClientOrdersExpect)
{
    // The units reach the forecast query through a temporary table. The 0 that stands for a word
    // is stored like the rest.
    m->PuneGestiuniInTemporar({12, 0, 14});
    EXPECT_EQ(Val("SELECT string_agg(codgest::text, ',' ORDER BY codgest) FROM tmp_prelautomat_codgest"), "0,12,14");

    Articol(8804, "Dalta");
    Receptie(8721, 10, 1, 8804);
    // another open client order of the subunit expects 3; a closed one and one of another subunit do not count
    conn->ExecSQL("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, inchisa, subunitatea) VALUES "
                  "(8901, 18, 1, 0, 0, 2), (8903, 18, 1, 0, 1, 2), (8905, 18, 1, 0, 0, 3)");
    // If the closed order or the one of the other subunit were counted, 5 more would be expected
    // and even the row with 7 would be refused.
    conn->ExecSQL("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, restacceptat) VALUES "
                  "(8902, 8901, 8804, 3), (8904, 8903, 8804, 5), (8906, 8905, 8804, 5)");
    // The units whose stock is compared, given as the text that GestiuniPrevizionate splits. Unit
    // 3 is the one where Receptie puts its goods.
    texte = {{"LockStocPrevizCmd", "3"}};
    struct Caz
    {
        const char *ce;
        std::vector<double> linii;
        bool trece;
        int operat = 1;
    };
    const std::vector<Caz> cazuri = {
        {"exactly what is left", {7}, true},
        {"one more", {8}, false},
        {"two lines of the article add up", {4, 4}, false},
        {"an order not operated", {8}, true, 0},
    };
    for (const Caz &c : cazuri)
    {
        Comanda()->Fields(4)->SetAsInteger(c.operat);
        for (double q : c.linii)
            Linie(
                [&](TDataSet *l)
                {
                    l->Fields(3)->SetAsInteger(8804);
                    l->Fields(7)->SetAsFloat(q);
                    l->Fields(67)->SetAsFloat(1);
                    l->FieldByName("TIPLINIE")->SetAsString("=");
                });
        bool canPost = true;
        EXPECT_EQ(Valideaza(canPost),
                  c.trece ? String()
                          : String("``Cantitatea comandata depaseste stocul previzionat la articolul\r\rDalta"))
            << c.ce;
        m->ComandTable->NetCancel();
    }
}

// The goods weigh 2 pieces by 60, so 120 against a useful mass of 100, and the message names the
// excess of 20. The constant decides between refusing (3), warning (2) and not checking (1). The
// rule applies to orders with field 36 at 1 and a vehicle chosen.
TEST_F(OrderStock, TheGoodsMassIsComparedWithTheVehiclesUsefulMass)
{
    // Vehicle 8951 has a useful mass of 0, which is read as not filled in. It is reported but does
    // not stop the save, even with constant 3; taken as a real limit it would refuse any load.
    conn->ExecSQL("INSERT INTO nparcaut (codnparcaut, masau) VALUES (8951, 0), (8952, 100)");
    Articol(8805, "Sac");
    conn->ExecSQL("UPDATE nartobj SET masa = 60 WHERE codobiect = 8805");
    const String fara =
        "Nu ai precizat in nomenclatorul pentru parcul auto masa utila a mijlocului de transport folosit";
    const String peste = "Masa produselor continute de document depaseste cu \"" + FormatFloat("0.00", 20) +
                         "\" masa utila a mijlocului de transport";
    struct Caz
    {
        const char *ce;
        int64_t constanta, vehicul;
        int dispozitie;
        std::vector<String> mesaje;
        bool refuzat;
    };
    const std::vector<Caz> cazuri = {
        {"a vehicle without useful mass does not stop the save", 3, 8951, 1, {fara}, false},
        {"an overload refused with 3", 3, 8952, 1, {peste}, true},
        {"an overload warned with 2", 2, 8952, 1, {peste}, false},
        {"not checked with 1", 1, 8952, 1, {}, false},
        {"not checked without a vehicle", 3, 0, 1, {}, false},
        {"not checked on an order that is no delivery disposition", 3, 8952, 0, {}, false},
    };
    for (const Caz &c : cazuri)
    {
        constante = {{"ValidMasaUtila", c.constanta}};
        TDataSet *t = Comanda();
        t->Fields(36)->SetAsInteger(c.dispozitie);
        t->FieldByName("MIJLTRANSP")->SetAsLargeInt(c.vehicul);
        Linie(
            [](TDataSet *l)
            {
                l->Fields(3)->SetAsInteger(8805);
                l->Fields(7)->SetAsFloat(2);
                l->Fields(67)->SetAsFloat(1);
                l->FieldByName("TIPLINIE")->SetAsString("=");
            });
        Linie([](TDataSet *l) { l->FieldByName("TIPLINIE")->SetAsString("S"); }); // a service weighs nothing
        bool canPost = true;
        const String mesaj = Valideaza(canPost);
        // The messages are compared apart from the verdict, because the overload has the same text
        // whether it refuses or only warns.
        EXPECT_EQ(mesaje, c.mesaje) << c.ce;
        EXPECT_EQ(!mesaj.isEmpty(), c.refuzat) << c.ce;
        EXPECT_EQ(canPost, !c.refuzat) << c.ce;
        m->ComandTable->NetCancel();
    }
}

// Two questions are put in turn: whether the location has conditions at all, and whether it may
// buy the article. The last row keeps the article that the second answer forbids and passes, so
// the first answer alone is enough to let the line through.
TEST_F(OrderStock, ALocationWithDeliveryConditionsRefusesAnArticleItMayNotBuy)
{
    m->LocatieCuConditii = [](int64_t loc) { return loc == 8101; };
    m->ArticolPermisPeLocatie = [](int64_t, int64_t obiect) { return obiect != 1; };
    struct Caz
    {
        const char *ce;
        int64_t locatie, obiect;
        String mesaj;
    };
    const std::vector<Caz> cazuri = {
        {"an article the location may not buy", 8101, 1,
         "Partenerul nu are dreptul sa cumpere acest articol !\r\rSurub"},
        {"an article it may buy", 8101, 2, ""},
        {"a location without conditions", 8102, 1, ""},
    };
    for (const Caz &c : cazuri)
    {
        Comanda()->Fields(20)->SetAsLargeInt(c.locatie);
        Linie([&](TDataSet *l) { l->Fields(3)->SetAsLargeInt(c.obiect); });
        bool canPost = true;
        EXPECT_EQ(Valideaza(canPost), c.mesaj) << c.ce;
        m->ComandTable->NetCancel();
    }
}

// The saved line orders 5 while client orders reserve 6 of it. The message offers the reservations
// window, and after the window the quantities are compared again: 5 against 5 passes, 6 is still
// refused. Without the right REZSTOC the user gets the message but no window.
TEST_F(OrderStock, ASupplierLineMustCoverWhatClientOrdersReserveOfItAndTheReservationsWindowIsOffered)
{
    TDataSet *t = Noua(8);
    t->Fields(9)->SetAsInteger(1);
    Linie(
        [](TDataSet *l)
        {
            l->Fields(7)->SetAsFloat(5);
            l->Fields(65)->SetAsString("buc");
        });
    m->ComandTable->NetPost();
    const String cod = Val("SELECT max(codcomanda) FROM comanda WHERE tipdoc = 8");
    const String cod1 = Val("SELECT max(codcomanda1) FROM comanda1 WHERE codcomanda = " + cod);
    const String mesaj = "Cantitatea nu acopera rezervarile din comenzi clienti : \r" + FormatFloat("0.##", 6) +
                         " buc\rDeschid gestionarea rezervarilor";
    struct Caz
    {
        const char *ce;
        bool drept;
        double dupaFereastra; // what the reservations hold after the window, -1 when it must not open
        bool trece;
    };
    const std::vector<Caz> cazuri = {
        {"the window lowers the reservations to the quantity", true, 5, true},
        {"the window leaves them", true, 6, false},
        {"without the right the window does not open", false, -1, false},
    };
    for (const Caz &c : cazuri)
    {
        // Set up again in each round, since the window of an earlier round may have lowered the
        // reservation in the database.
        conn->ExecSQL("DELETE FROM rezervats WHERE codrezervare IN (9801, 9802)");
        // 6 reserved for client orders on the supplier line; a spent reservation does not count
        conn->ExecSQL("INSERT INTO rezervats (codrezervare, codcomanda1f, rest) VALUES (9801, " + cod1 +
                      ", 6), (9802, " + cod1 + ", 0)");
        m->Drept = [&](const String &d) { return d != "REZSTOC" || c.drept; };
        int deschis = 0;
        // Plays the reservations window: it counts its openings, checks that it was given the
        // saved line and its quantity, and leaves the reservation at what the row says. The row
        // with -1 must not get here, which the count of openings proves.
        m->DeschideRezervari = [&](int64_t linie, double cant, double)
        {
            ++deschis;
            EXPECT_EQ(IntToStr(linie), cod1);
            EXPECT_EQ(cant, 5.0);
            conn->ExecSQL("UPDATE rezervats SET rest = " + IntToStr(int64_t(c.dupaFereastra)) +
                          " WHERE codrezervare = 9801");
        };
        list->Reload();
        ASSERT_TRUE(list->Go(cod.toLongLong()));
        m->ComandTable->NetEdit();
        bool canPost = true;
        const String r = Valideaza(canPost);
        EXPECT_EQ(r.isEmpty(), c.trece) << c.ce;
        ASSERT_FALSE(mesaje.empty()) << c.ce;
        EXPECT_EQ(mesaje.front(), mesaj) << c.ce;
        EXPECT_EQ(deschis, c.dupaFereastra < 0 ? 0 : 1) << c.ce;
        if (c.dupaFereastra >= 0)
        {
            // The window receives its article through a temporary list of filters and not as an
            // argument, so the list must have been filled with this line's article.
            EXPECT_EQ(Val("SELECT string_agg(filtru || '=' || valoare, ',') FROM tmp_manevra_liste"), "CODOBIECT=1")
                << c.ce << ": the window's article";
        }
        m->ComandTable->NetCancel();
    }
}

// For family 57 the quantity asked in field 8 must equal what the deliveries hold in field 70. The
// comparison is made only on an operated order, so an order still being prepared may hold less.
TEST_F(OrderStock, ACustodyOrderOperatedMustHoldInDeliveriesWhatItsLinesAsk)
{
    struct Caz
    {
        const char *ce;
        int operat;
        double rezervat;
        String mesaj;
    };
    const std::vector<Caz> cazuri = {
        {"less in deliveries", 1, 1, "Cantitatea de pe document difera de cea de pe Livrari !## Surub"},
        {"the same", 1, 2, ""},
        {"not operated", 0, 1, ""},
    };
    for (const Caz &c : cazuri)
    {
        Comanda(57)->Fields(4)->SetAsInteger(c.operat);
        Linie(
            [&](TDataSet *l)
            {
                l->Fields(8)->SetAsFloat(2);
                l->Fields(70)->SetAsFloat(c.rezervat);
            });
        bool canPost = true;
        EXPECT_EQ(Valideaza(canPost), c.mesaj) << c.ce;
        m->ComandTable->NetCancel();
    }
}

// The gift's promotion says through tiplimita what the batch must meet: 1 a last guarantee date, 2
// a number of days to expiry counted from the order's date, 3 a serial from the promotion's list,
// 0 nothing. A batch that lacks the date or the serial is let through, so the condition limits
// what is known and does not demand the data.
TEST_F(OrderStock, AGiftLinesBatchesMeetTheirPromotionsGuaranteeExpiryOrSerialCondition)
{
    conn->ExecSQL("INSERT INTO promo1cadou (codcadou, tiplimita, tg_max, zile_exp) VALUES (8961, 1, '2024-06-30', "
                  "NULL), (8962, 2, NULL, 10), (8963, 3, NULL, NULL), (8964, 0, NULL, NULL)");
    conn->ExecSQL("INSERT INTO promo1cadouser (codpromo1cadouser, codcadou, serie) VALUES (8971, 8963, 'A1')");
    const String tg = "Conditie pe termen de garantie neindeplinita la livrare articol cadou #Surub";
    const String exp = "Conditie pe zile de expirare neindeplinita la articol cadou #Surub";
    const String ser = "Conditie pe serie neindeplinita la livrare articol cadou#Surub";
    struct Caz
    {
        const char *ce;
        int64_t cadou;
        TDateTime data; // the batch's guarantee or expiry date, 0 none
        String serie, mesaj;
        String tipLinie = "=";
    };
    const TDateTime zi = EncodeDate(2024, 3, 15);
    // The limits themselves are allowed: 30 June passes and 1 July does not, ten days after the
    // order pass and eleven do not. The last row repeats the refused serial B2 on a service line,
    // where it no longer matters.
    const std::vector<Caz> cazuri = {
        {"guarantee up to the promotion's last day", 8961, EncodeDate(2024, 6, 30), "", ""},
        {"guarantee a day later", 8961, EncodeDate(2024, 7, 1), "", tg},
        {"a batch without a date", 8961, 0, "", ""},
        {"expiring ten days after the order", 8962, zi + 10, "", ""},
        {"expiring eleven days after it", 8962, zi + 11, "", exp},
        {"a serial of the promotion", 8963, 0, "A1", ""},
        {"another serial", 8963, 0, "B2", ser},
        {"a batch without serial", 8963, 0, "", ""},
        {"a promotion without limit", 8964, 0, "B2", ""},
        {"a service line is no gift line", 8963, 0, "B2", "", "S"},
    };
    for (const Caz &c : cazuri)
    {
        Comanda();
        Linie(
            [&](TDataSet *l)
            {
                l->Fields(0)->SetAsInteger(-1);
                l->Fields(39)->SetAsLargeInt(c.cadou);
                // The line reserves 1 and gets a batch of 1, so that the check of reserved against
                // held quantities has nothing to ask and the gift condition decides the row.
                l->Fields(67)->SetAsFloat(1);
                l->Fields(70)->SetAsFloat(1);
                l->FieldByName("TIPLINIE")->SetAsString(c.tipLinie);
            });
        Lot(m->Livr1, 0, 1);
        m->Livr1->Edit();
        // With 0 the date is left unset. Writing it would store day zero as a real date instead of
        // an empty field.
        if (c.data != 0)
            m->Livr1->FieldByName("TG")->SetAsDateTime(c.data);
        m->Livr1->FieldByName("SERIE")->SetAsString(c.serie);
        m->Livr1->Post();
        bool canPost = true;
        EXPECT_EQ(Valideaza(canPost), c.mesaj) << c.ce;
        m->ComandTable->NetCancel();
    }
}

// Before the save the user is asked for additional fields, and the order's kind decides for which
// set: ComandC for a client order, ComandL for a delivery disposition. A constant of its own
// switches each one on, so in the rows where just the other constant is set nothing is asked.
TEST_F(OrderStock, BeforeSavingTheOrdersExtensionFieldsAreAskedAsItsKindAndConstantsSay)
{
    m->NeedExtensieComandC = m->NeedExtensieComandL = true;
    std::vector<String> cerute;
    // Identifies the set by the dataset handed over. Another dataset would be noted as "?" and
    // fail the comparison instead of passing unseen.
    m->CereExtensie = [&](TDataSet *e, TQlvDBSQLTable *, TQlvDBSQLTable *, TDataSource *) {
        cerute.push_back(e == m->ComandC ? "C" : e == m->ComandL ? "L" : "?");
    };
    struct Caz
    {
        const char *ce;
        int32_t familie;
        int dispozitie;
        std::map<String, int64_t> constante;
        std::vector<String> cerute;
    };
    const std::map<String, int64_t> ambele = {{"CereDateComandC", 1}, {"CereDateDL", 1}};
    const std::vector<Caz> cazuri = {
        {"a client order", 18, 0, ambele, {"C"}},
        {"a client order, not asked", 18, 0, {{"CereDateDL", 1}}, {}},
        {"a delivery disposition", 18, 1, ambele, {"L"}},
        {"a delivery disposition, not asked", 18, 1, {{"CereDateComandC", 1}}, {}},
        {"a production disposition", 18, 2, ambele, {}},
        {"a supplier order", 8, 0, ambele, {}},
    };
    for (const Caz &c : cazuri)
    {
        constante = c.constante;
        cerute.clear();
        Comanda(c.familie)->Fields(36)->SetAsInteger(c.dispozitie);
        // The event is called directly, with no sender, so the question can be watched without
        // carrying out a whole save.
        m->ComandTableBeforeNetPost(nullptr);
        EXPECT_EQ(cerute, c.cerute) << c.ce;
        m->ComandTable->NetCancel();
    }

    // the supplier-order fields are collected before the XML export, unless the window is saving them itself
    constante = {{"CmdFurnExpXML", 1}};
    // No keeps the export from writing a file; the supplier fields must be collected all the same,
    // because that happens before the answer takes effect.
    raspuns = qmrNo;
    int colectate = 0;
    m->BExtCmd = [&] { ++colectate; };
    m->ExtensieConfigurata = [](const String &e) { return e == "ComandF"; };
    Comanda(8);
    m->CheckExportVararoz();
    EXPECT_EQ(colectate, 1);
    // Raised while the window for these fields is saving them itself. Collecting again at that
    // moment would repeat the window's own work, so the count must stay at 1. The flag is lowered
    // afterwards, as it belongs to the module and not to this call.
    m->FromSalvareExtensii = true;
    m->CheckExportVararoz();
    EXPECT_EQ(colectate, 1) << "the window saves them";
    m->FromSalvareExtensii = false;
    m->ComandTable->NetCancel();
}

// The whole path in one go: lines and deliveries are entered, reserved quantities computed, totals
// validated, the order posted, and everything read back over a new connection. That reading cannot
// be served from datasets still held in memory.
TEST_F(OrderStock, ASavedOrderIsReadBackEqualInANewSessionWithItsReservedQuantities)
{
    TDataSet *t = Comanda();
    struct L
    {
        double pu, cant, rest, rezervat;
    };
    const std::vector<L> linii = {L{10.1, 3, 3, 2}, L{0.07, 7.5, 7.5, 0}, L{1999.99, 1.333, 1.333, 1.333}};
    for (const L &x : linii)
    {
        Linie(
            [&](TDataSet *l)
            {
                l->Fields(5)->SetAsFloat(x.pu);
                l->Fields(7)->SetAsFloat(x.cant);
                l->Fields(8)->SetAsFloat(x.rest);
                // Service lines, because the second one has no delivery and a stock line without
                // one would be refused. Their reserved quantities are still computed from the
                // deliveries, as the first and third lines show.
                l->FieldByName("TIPLINIE")->SetAsString("S");
            });
        if (x.rezervat != 0)
        {
            // The code the line received when it was added is used here, not a fixed one, since
            // three lines are entered and each delivery must find its own.
            const int64_t linie = m->Comand1->Fields(0)->AsLargeInt();
            m->LivrTot->Append();
            m->LivrTot->FieldByName("CODIESINT1")->SetAsLargeInt(linie);
            m->LivrTot->FieldByName("CANT")->SetAsFloat(x.rezervat);
            m->LivrTot->FieldByName("STOCREZOLVAT")->SetAsInteger(1);
            m->LivrTot->Post();
        }
    }
    // Has to run before the save: it fills the reserved and remaining quantities that the new
    // session reads back below.
    ASSERT_TRUE(m->CheckRezervareStoc());
    bool canPost = true;
    ASSERT_EQ(Valideaza(canPost), "");
    // Copies the validated total into the order's value, which is then stored; ValDoc is ready
    // only after the validation has run.
    t->Fields(10)->SetAsFloat(m->ValDoc);
    m->ComandTable->NetPost();
    const String cod = Val("SELECT max(codcomanda) FROM comanda WHERE tipdoc = 18");

    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    String asteptat;
    // For the first line this builds 10.1|3|2|1: price, accepted, reserved and remaining. The
    // float8 casts on the server drop trailing zeros, so its text can match. The numbers must fit
    // six significant digits, and ordering by indexlocal keeps the lines as they were entered.
    for (const L &x : linii)
        asteptat += String(asteptat.isEmpty() ? "" : ";") + QString::number(x.pu) + "|" + QString::number(x.cant) +
                    "|" + QString::number(x.rezervat) + "|" + QString::number(x.rest - x.rezervat);
    EXPECT_EQ(
        Scalar(alta, "SELECT string_agg(pu::float8 || '|' || cantacceptat::float8 || '|' || rezervat70::float8 || "
                     "'|' || rezervat71::float8, ';' ORDER BY indexlocal) FROM comanda1 WHERE codcomanda = " +
                         cod)
            .toStdString(),
        asteptat.toStdString());
    // the order's value, to the cent, against the server's NUMERIC sum of its saved lines
    const String centi = Scalar(alta, "SELECT (round(sum(pu * cantacceptat), 2) * 100)::bigint FROM comanda1 WHERE "
                                      "codcomanda = " +
                                          cod);
    // Three ways to the same 269681 cents: the stored value, the server's exact sum over the
    // stored lines and the total kept in the module.
    EXPECT_EQ(Scalar(alta, "SELECT (round(valoare, 2) * 100)::bigint FROM comanda WHERE codcomanda = " + cod), centi);
    EXPECT_EQ(IntToStr(int64_t(std::llround(m->ValDoc * 100))), centi);
    alta->Close();
}

// Materials of an internal order go through the same stock check, but against the position's rest
// and not what it received: of a rest of 5, 2 are reserved elsewhere, so 3 passes and 3.5 is
// refused. Measured against the 10 received, both would pass.
TEST_F(OrderStock, AnInternalOrdersMaterialsAreCheckedAgainstTheRestsAndOtherReservations)
{
    Articol(8806, "Tabla");
    Receptie(8731, 10, 1, 8806);
    // Lowered below the received quantity on purpose; with the two equal the test could not tell
    // which of them the check uses.
    conn->ExecSQL("UPDATE nirstoc SET rest = 5 WHERE codnirstoc = 8731");
    // 2 reserved elsewhere; a spent reservation does not count
    conn->ExecSQL("INSERT INTO rezervats (codrezervare, codnirstoc, rest) VALUES (9811, 8731, 2), (9812, 8731, 0)");
    for (const auto &[cant, trece] : {std::pair{3.0, true}, std::pair{3.5, false}})
    {
        Comanda(53);
        ASSERT_TRUE(m->Livr1Mat->Active());
        m->Livr1Mat->Append();
        m->Livr1Mat->FieldByName("CODLIVR1_MAT")->SetAsInteger(-1);
        m->Livr1Mat->FieldByName("CODNIRSTOC")->SetAsInteger(8731);
        m->Livr1Mat->FieldByName("CODNIRSER")->SetAsInteger(0);
        m->Livr1Mat->FieldByName("CANT")->SetAsFloat(cant);
        m->Livr1Mat->FieldByName("PARITATE")->SetAsFloat(1);
        m->Livr1Mat->Post();
        String mesaj;
        EXPECT_EQ(Stoc(mesaj), trece) << cant;
        EXPECT_EQ(mesaj, trece ? String() : String("Atentie, rezervarile depasesc stocul existent la articolul Tabla "))
            << cant;
        m->ComandTable->NetCancel();
    }
}

// A storage unit of 10 pieces: the accepted pieces of one article and unit are summed over its lines and must fill
// whole storage units, a hundredth of one tolerated.
TEST_F(OrderSave, AnAcceptedQuantityMustFillWholeStorageUnitsWithinAHundredth)
{
    // Storage unit 9101 holds 10 of base unit 1, and the second insert makes it the storage unit
    // of article 1, the article of the fixture's lines.
    conn->ExecSQL("INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (9101, 1, 'cutie 10', 10)");
    conn->ExecSQL("INSERT INTO nartamb (codnartamb, codobiect, umsec) VALUES (9101, 1, 9101)");
    struct Caz
    {
        const char *ce;
        std::vector<double> cantitati; // accepted pieces, one line each
        int64_t um = 1;                // the lines' unit
        bool trece;
    };
    // The distance to a whole number of units decides: 20.1 / 10 = 2.01 is off by 0.01 and passes,
    // 2.02 is off by 0.02 and does not. Lines of 12 and 8 pass because their sum is 20, though
    // neither fills whole units alone. A line of 2.4 counted in the storage unit itself is left
    // alone.
    const std::vector<Caz> cazuri = {
        {"24 pieces are 2.4 units", {24}, 1, false},
        {"20 pieces are 2 units", {20}, 1, true},
        {"20.1 pieces are 2.01 units, tolerated", {20.1}, 1, true},
        {"20.2 pieces are 2.02 units", {20.2}, 1, false},
        {"12 and 8 pieces on two lines are summed", {12, 8}, 1, true},
        {"lines in the storage unit itself are not compared with it", {2.4}, 9101, true},
    };
    for (const Caz &c : cazuri)
    {
        Noua(18);
        for (double q : c.cantitati)
            Linie(
                [&](TDataSet *l)
                {
                    l->Fields(4)->SetAsLargeInt(c.um);
                    l->Fields(6)->SetAsFloat(q);
                    l->Fields(7)->SetAsFloat(q);
                    l->Fields(67)->SetAsFloat(1);
                    l->Fields(73)->SetAsString("=");
                });
        mesaje.clear();
        // Called directly and not through the whole validation, so other line rules cannot add
        // messages to the count below.
        EXPECT_EQ(m->CheckCantFractionar(), c.trece) << c.ce;
        if (c.trece)
        {
            EXPECT_TRUE(mesaje.empty()) << c.ce;
        }
        else
        {
            ASSERT_EQ(mesaje.size(), 1u) << c.ce;
            EXPECT_TRUE(Pos("Paine 500g", mesaje[0]) > 0) << mesaje[0].toStdString();
            // The message gives the summed quantity. The refused rows have a single line, so their
            // first quantity is that sum; a refused row with several lines would need the total
            // here. Pos counts from 1 and gives 0 when the text is not found.
            EXPECT_TRUE(Pos(FormatFloat("0.####", c.cantitati[0]) + " buc = ", mesaje[0]) > 0) << mesaje[0].toStdString();
        }
        m->ComandTable->NetCancel();
    }
}
