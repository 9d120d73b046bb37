// Over the sandbox: settlement and link tests of documents, the negative-rest warning of fixed assets, the
// settlement-link quantities, uniqueness of codes and supplier documents, access to management units, sequences
// and the launched rest of order lines.
#include "tests/tools/DocTestsFixture.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Forms.h"

// Checks document helper functions by seeding rows and comparing what the helpers answer with
// values worked out by hand. Most cases run on the DocTests fixture, whose Exec writes the rows
// and whose Val reads results back as text; in several of them, rows of docurmasi, keyed by a
// routine name and a source code, decide what the server answers. Where a warning is due,
// ExpectMessage must be armed before the call that shows it, and PendingExpectations then tells
// whether the window came. The two plain TEST cases need no database: one works on in-memory
// tables, the other on strings.
FORMS_TEST_ENVIRONMENT;

namespace
{
using namespace doctests;

// ---- settlements and links ----

TEST_F(DocTests, ObligationWithTwoSettlementsAndAnUnsettledOne)
{
    // Both codes exceed the 32-bit range, so a helper that narrowed its argument would look for
    // another obligation and find nothing.
    Exec("INSERT INTO obligpif (codobligpif, valoare, tva) VALUES (9000000001, 238, 38), (9000000002, 100, 0)");
    // The expected totals follow from these two rows: 119 + 50.5 = 169.5 for the value, and 19
    // plus a null counted as 0 for the VAT.
    Exec("INSERT INTO stingere (codstingere, codstinspif, valoare, dincaretva) VALUES "
         "(1, 9000000001, 119, 19), (2, 9000000001, 50.5, NULL)");
    EXPECT_GT(Obligatie_Stinsa(9000000001), 0);
    EXPECT_DOUBLE_EQ(TOTAL_Stins_Obligatie(9000000001), 169.5);
    EXPECT_DOUBLE_EQ(TOTAL_TVAStins_Obligatie(9000000001), 19) << "a settlement without its VAT part counts 0";
    EXPECT_EQ(Obligatie_Stinsa(9000000002), 0);
    EXPECT_DOUBLE_EQ(TOTAL_Stins_Obligatie(9000000002), 0);
    EXPECT_DOUBLE_EQ(TOTAL_TVAStins_Obligatie(9000000002), 0);
    // the total that the other dialect asks of the server
    EXPECT_EQ(Val("SELECT quelvar_result::text FROM pkg_trezor_total_stins_obligatie(NULL, 9000000001)"), "169.50");
    // Compared as text, so the scale shows too: a summed value comes back as 169.50, while an
    // obligation without settlements gives a bare 0.
    EXPECT_EQ(Val("SELECT quelvar_result::text FROM pkg_trezor_total_stins_obligatie(NULL, 9000000002)"), "0");

    // a failing check leaves the default cursor
    Superuser("DROP FUNCTION demo.pkg_trezor_obligatie_stinsa");
    // The function was just dropped, so the call has to raise. This stays at the end of the test,
    // because Obligatie_Stinsa cannot answer after the drop.
    EXPECT_THROW(Obligatie_Stinsa(9000000001), Exception);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(DocTests, UnsavedOrderLineIsNotAskedAbout)
{
    struct Caz
    {
        const char *tip;
        // A plain function pointer is enough here, since the helpers in this table share one
        // signature: a 64-bit line code in, a yes or no out.
        bool (*test)(int64_t);
    };
    const Caz cazuri[] = {
        {"PKG_COMANDA_LINIE_COMANDA_FURNIZOR_STINSA", LinieComandaIntrareStinsa},
        {"PKG_COMANDA_LINIE_COMANDA_CLIENT_STINSA", LinieComandaIesireStinsa},
        {"PKG_COMANDA_LINIE_COMANDA_SUB_STINSA", LinieComandaSubunitStinsa},
        {"PKG_COMANDA_LINIE_COMANDA_GEST_STINSA", LinieComandaGestStinsa},
        {"PKG_COMANDA_LINIE_COMANDA_INTERNA_STINSA", LinieComandaInternaStinsa},
    };
    // the server would answer "taken over" for both codes: only the saved line may ask it
    for (const Caz &c : cazuri)
        Exec(QString("INSERT INTO docurmasi (tip, codsursa) VALUES ('%1', 7), ('%1', -7)").arg(c.tip));
    // Three codes per helper: 7 has a row and is taken over, -7 also has a row but is an unsaved
    // line and must be refused without it counting, and 8 has no row at all.
    for (const Caz &c : cazuri)
    {
        EXPECT_TRUE(c.test(7)) << c.tip;
        EXPECT_FALSE(c.test(-7)) << c.tip;
        EXPECT_FALSE(c.test(8)) << c.tip;
    }

    // service orders: consumption notes that are not cancelled, and emulation lines
    Exec("INSERT INTO iesiri (codies, tipdoc, anulat) VALUES (1, 24, 0), (2, 24, 1), (3, 20, 0), (4, 24, NULL)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codcmdint1) VALUES (1, 2, 70), (2, 3, 70), (3, 1, 71), (4, 4, 72)");
    EXPECT_FALSE(LinieComandaSABCStinsa(70)) << "a cancelled note and another kind of output";
    EXPECT_TRUE(LinieComandaSABCStinsa(71));
    EXPECT_TRUE(LinieComandaSABCStinsa(72)) << "a null cancellation flag reads as not cancelled";
    // Emulation lines are looked up by the order line in codcomanda1, independently of the
    // consumption notes above.
    Exec("INSERT INTO emulare1 (codemulare1, codcomanda1) VALUES (1, 71)");
    EXPECT_TRUE(LinieComandaSAPeEmulare(71));
    EXPECT_FALSE(LinieComandaSAPeEmulare(-7));
    EXPECT_FALSE(LinieComandaSABCStinsa(-7));
}

TEST_F(DocTests, NegativeAnswerMeansFollowedExceptForOutputDeliveryNotes)
{
    struct Caz
    {
        const char *tip;
        std::function<bool(int64_t)> test;
        // The result expected when the server answers -1: true for helpers that treat any nonzero
        // answer as followed, false for the one that accepts only a positive answer.
        bool dupaNegativ;
    };
    // The lambdas settle the call on one argument, so helpers with differing parameter lists fit
    // the same table as those passed directly.
    const std::vector<Caz> cazuri = {
        {"PKG_INTRARI_AMFACTURALAAVIZ", [](int64_t c) { return AmFacturaLaAvizIntrare(c); }, true},
        {"PKG_INTRARI_AMAVIZLAFACTURAASTEPTARE", AmAvizLaFacturaAsteptare, true},
        {"PKG_COMANDA_AM_FACTURA_FURNIZOR_LA_COMANDA", AmFacturaIntrareLaComanda, true},
        {"PKG_COMANDA_AM_TRANSFER_LA_COMANDA_GEST", [](int64_t c) { return AmTransferLaComandaGestuni(c); }, true},
        {"PKG_COMANDA_AM_FACTURA_CLIENT_LA_COMANDA", [](int64_t c) { return AmFacturaIesireLaComanda(c); }, true},
        {"PKG_COMANDA_AM_FACTURA_SOFER_LA_COMANDA", AmFacturaIesireSofer, true},
        {"PKG_IESIRI_AMFACTURALAAVIZ", [](int64_t c) { return AmFacturaLaAvizIesire(c); }, false},
    };
    // Code 5 gets a positive answer and code 6 a negative one; code 4, asked below, gets no row.
    // Only code 6 separates a test for nonzero from a test for greater than zero.
    for (const Caz &c : cazuri)
        Exec(QString("INSERT INTO docurmasi (tip, codsursa, valoare) VALUES ('%1', 5, 1), ('%1', 6, -1)").arg(c.tip));
    for (const Caz &c : cazuri)
    {
        EXPECT_TRUE(c.test(5)) << c.tip;
        EXPECT_EQ(c.test(6), c.dupaNegativ) << c.tip << " after a negative answer";
        EXPECT_FALSE(c.test(4)) << c.tip;
    }
}

TEST_F(DocTests, CountsSumsAndNegativeStockComeFromTheServer)
{
    // Rows are repeated on purpose. Two rows for receipt 9000000005 must count as 2, document 3
    // has one row of type 2 and one of type 9 so that the type matters, 2.5 + 1.25 must add up to
    // 3.75, and two negative stock rows must still answer 1.
    Exec("INSERT INTO docurmasi (tip, codsursa, codsursa2, valoare) VALUES "
         "('PKG_INTRARI_NR_LIVRARI_DIN_NIR', 9000000005, 0, 1), ('PKG_INTRARI_NR_LIVRARI_DIN_NIR', 9000000005, 0, 1), "
         "('PKG_INTRARI_NR_LIVRARI_DIN_DOCUMENT', 3, 2, 1), ('PKG_INTRARI_NR_LIVRARI_DIN_DOCUMENT', 3, 9, 1), "
         "('PKG_IESIRI_SUMA_LIVRARI_DIN_NIR_IESROSU', 11, 21, 2.5), ('PKG_IESIRI_SUMA_LIVRARI_DIN_NIR_IESROSU', 11, "
         "21, 1.25), "
         "('PKG_IESIRI_STOC_NEG_LA_STERGERE_LIVR_ROSU', 21, 25, 1), ('PKG_IESIRI_STOC_NEG_LA_STERGERE_LIVR_ROSU', 21, "
         "25, 1), "
         "('PKG_MISCARI_INTERNE_STOCNEG_LA_STERG_TRANSF_ROSU', 31, 0, 1)");
    EXPECT_EQ(GetNumarLivrariDinNir(9000000005), 2);
    EXPECT_EQ(GetNumarLivrariDinNir(9000000006), 0);
    EXPECT_EQ(GetNumarLivrariDinDocument(3, 2), 1) << "counted for the document's own type";
    EXPECT_DOUBLE_EQ(GetTotalLivrariDinNirIesInRosu(11, 21), 3.75);
    // Same pair of codes as the line before, but the seeded rows carry the name of the deliveries
    // routine, so the increases must not pick them up.
    EXPECT_DOUBLE_EQ(GetTotalMaririLaNirIesInRosu(11, 21), 0);
    EXPECT_EQ(StocNegativLaStergereLivrRosu(21, 25), 1) << "1, not the number of stock lines";
    EXPECT_EQ(StocNegativLaStergereLivrRosu(21, 26), 0);
    EXPECT_EQ(StocNegativLaStergereTransfRosu(31), 1);
    // Code 31 has a row only under the name of the whole-transfer check; the check for a single
    // delivery line has to stay at 0.
    EXPECT_EQ(StocNegativLaStergereLivr1TransfRosu(31), 0);
}

TEST_F(DocTests, DeliveryLinksOfAnOrder)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (1, 92), (2, 92)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (10, 1, 1), (11, 1, 2), (20, 2, 1)");
    EXPECT_FALSE(AmDispLivrareLaComanda(1)) << "no links: the sum is null";
    // The quantity is a fraction below 1: a sum cut to a whole number would read as 0 and the
    // order would seem to have no links.
    Exec("INSERT INTO cmdlivrlink (codcmdlivrlink, codliniecomanda, cant) VALUES (1, 11, 0.5)");
    EXPECT_TRUE(AmDispLivrareLaComanda(1));
    // Order 2 has a line for the same object as order 1 but no link of its own, which shows that
    // the search goes by order and not by object.
    EXPECT_FALSE(AmDispLivrareLaComanda(2));
}

TEST_F(DocTests, ValueOutputLinksWarnOnce)
{
    Exec("INSERT INTO iesiri (codies, tipdoc, anulat) VALUES (1, 20, 0)");
    Exec("INSERT INTO livr (codlivr, codies, tiplivr) VALUES (1, 1, 2), (2, 1, 3)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr) VALUES (10, 1), (11, 1), (12, 2)");
    Exec("INSERT INTO iesvallink (codiesvallink, codlivr1) VALUES (1, 10), (2, 11), (3, 11)");

    Mesaj m;
    // The expectation is armed before the call because the window opens inside it; the text and
    // title land in m, to be compared afterwards.
    ExpectMessage(m);
    EXPECT_TRUE(LivrariValoriceDescarcate(1, 2));
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(m.text,
              Shown("Acest document contine livrari valorice fara descarcare implicate in diminuari/bonuri de consum"));
    EXPECT_EQ(m.title, "Atentie");
    // No expectation is armed here, so a window would fail the test even if the returned value
    // were right.
    EXPECT_FALSE(LivrariValoriceDescarcate(1, 3)) << "a delivery kind without links shows nothing";

    Mesaj n;
    ExpectMessage(n);
    EXPECT_TRUE(LinieStinsaIesVal(11, "Linia a fost preluata de o iesire valorica"));
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(n.text, Shown("Linia a fost preluata de o iesire valorica")) << "two links, one warning";
    EXPECT_EQ(n.title, "Atentie");
    EXPECT_FALSE(LinieStinsaIesVal(12, "nu se arata"));
}

TEST_F(DocTests, NegativeImprovementRestsListEachInventoryNumberOnce)
{
    // One inventory number per situation, so that a name in the message tells at once which rule
    // let it through.
    Exec("INSERT INTO mifix (codmifix, nrinventar) VALUES (1, 'INV-1'), (2, 'INV-2'), (3, 'INV-3'), (4, 'INV-4'), "
         "(5, 'INV-5')");
    Exec("INSERT INTO iesiri (codies, tipdoc, anulat) VALUES (1, 20, 0), (2, 20, 1)");
    // The rest alone does not decide: the document's cancellation, the rounding of the rest and
    // the value of the line (price times quantity) each take a row out of the list.
    Exec("INSERT INTO iesiri1 (codies1, codies, codmifix, restimbmf, pu, cant) VALUES "
         "(1, 1, 1, -5, 10, 1), (2, 1, 1, -3, 10, 2), " // two negative lines of one number
         "(3, 1, 2, -0.004, 10, 1), "                   // rounds to 0
         "(4, 2, 4, -5, 10, 1), "                       // cancelled document
         "(5, 1, 5, -5, 0, 1)");                        // no value
    Exec("INSERT INTO intrari (codintr, tipdoc, anulat) VALUES (1, 2, 0)");
    // A third negative line for INV-1, this time from a receipt. The number must still appear
    // once, so duplicates have to be dropped across the sources and not just within one table.
    Exec("INSERT INTO intrari1 (codintr1, codintr, codmifix, restimbmf, pu, cant) VALUES (1, 1, 1, -2, 5, 1)");
    Exec("INSERT INTO nc (codnc) VALUES (1)");
    // INV-3 is negative only in an accounting note, which carries its value directly in valoare
    // instead of a price and a quantity. Its presence in the message proves that this source is
    // read as well.
    Exec("INSERT INTO nc1 (codnc1, codnc, codmifix, restimbmf, valoare) VALUES (1, 1, 3, -1, 100)");

    Mesaj m;
    ExpectMessage(m);
    CheckRestImbMFNegativ();
    // An ASSERT and not an EXPECT: without the window, m holds no message and the checks below
    // would only add noise.
    ASSERT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(m.title, "Atentie");
    EXPECT_TRUE(m.text.startsWith(Shown("Urmatoarele numere de inventar"))) << m.text.toStdString();
    EXPECT_EQ(Occurrences(m.text, "INV-1"), 1) << m.text.toStdString();
    EXPECT_EQ(Occurrences(m.text, "INV-3"), 1);
    for (const char *absent : {"INV-2", "INV-4", "INV-5"})
        EXPECT_EQ(Occurrences(m.text, absent), 0) << absent;

    // The rests are cleared in all three sources, since a negative one left in any of them would
    // bring the window back.
    Exec("UPDATE iesiri1 SET restimbmf = 0");
    Exec("UPDATE intrari1 SET restimbmf = 0");
    Exec("UPDATE nc1 SET restimbmf = 0.001");
    CheckRestImbMFNegativ(); // no rests: no window (an unexpected one fails the test)
}

TEST(SettlementLinks, BlankedThenRestoredFromTheirStockLines)
{
    // The tables live on the stack and get no owner, so that nothing else tries to destroy them.
    // Their fields have to be declared before CreateDataSet builds the dataset.
    TMemTable legaturi(nullptr);
    legaturi.FieldDefs().Add("CodNirStoc", ftLargeint);
    legaturi.FieldDefs().Add("Cant", ftFloat);
    legaturi.CreateDataSet();
    TMemTable stoc(nullptr);
    stoc.FieldDefs().Add("CodStoc", ftLargeint);
    stoc.FieldDefs().Add("Cant", ftFloat);
    stoc.FieldDefs().Add("Paritate", ftFloat);
    stoc.CreateDataSet();
    struct Rand
    {
        int64_t cod;
        double cant, paritate, asteptat;
    };
    // The restored quantity is the stock quantity times its parity: 4 * 1 = 4, 3 * 0 = 0 and 2 *
    // 2.5 = 5. A parity of 0 is used as it stands, and the last code needs 64 bits.
    const Rand randuri[] = {{1, 4, 1, 4}, {2, 3, 0, 0}, {9000000003, 2, 2.5, 5}};
    for (const Rand &r : randuri)
    {
        // The links start at 7, a value that matches neither 0 nor any restored quantity, so
        // leftovers of the initial state would show in both steps.
        legaturi.AppendRecord({Variant(static_cast<long long>(r.cod)), Variant(7.0)});
        stoc.AppendRecord({Variant(static_cast<long long>(r.cod)), Variant(r.cant), Variant(r.paritate)});
    }
    legaturi.AppendRecord({Variant(42LL), Variant(7.0)}); // no stock line

    // Blanking comes first: it gives every link a known 0, from which the restore fills only those
    // that have a stock line.
    AnuleazaStingeri(&legaturi);
    // Back in browse state means that the last edit was posted; a pending one would leave the
    // dataset in edit state.
    EXPECT_EQ(legaturi.State(), dsBrowse);
    for (legaturi.First(); !legaturi.Eof(); legaturi.Next())
        EXPECT_EQ(legaturi.FieldByName("Cant")->AsFloat(), 0);

    // The third argument names the key column in the stock table, because it differs from
    // CodNirStoc on the links side.
    ReactiveazaStingeri(&legaturi, &stoc, "CodStoc");
    legaturi.First();
    for (const Rand &r : randuri)
    {
        EXPECT_DOUBLE_EQ(legaturi.FieldByName("Cant")->AsFloat(), r.asteptat) << r.cod;
        // The links are read in the order they were appended, in step with randuri. After the loop
        // the cursor rests on link 42, which the check below relies on.
        legaturi.Next();
    }
    EXPECT_DOUBLE_EQ(legaturi.FieldByName("Cant")->AsFloat(), 0) << "a link without its stock line keeps its quantity";
}

// ---- uniqueness, access, sequences ----

TEST_F(DocTests, CodesAreFreeWhenBlankAndSentAsTheyStand)
{
    // holders of blank codes: a call would answer "taken"
    Exec("UPDATE npart SET codextern = '   ', codintern = '  ' WHERE codpart = 2");
    // Stored with its blanks, so that the cases can tell an exact comparison from a trimmed one: '
    // X1 ' is taken while 'X1' is free.
    Exec("UPDATE npart SET codextern = ' X1 ' WHERE codpart = 3");
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal) VALUES (9, 2, ' ', 0)");
    Exec("UPDATE nartobj SET codintern = '  ' WHERE codobiect = 3");
    // Object 3 holds PLU 0, so a helper that asked about 0 would find it taken; 77 is the ordinary
    // taken value.
    Exec("INSERT INTO nartobjplu (codobiect, plu) VALUES (3, 0), (4, 77)");
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (90, '  ')");
    Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec, codextern) VALUES (1, 1, 4, 'B1'), (2, 2, 4, ' ')");

    struct Caz
    {
        const char *nume;
        // True when the code may be used, which is the helpers' own sense of their result.
        bool liber;
        std::function<bool()> test;
    };
    // The first argument is the record being edited, and its own row does not count as a clash: '
    // X1 ' is taken for partner 1 but free for partner 3, who holds it. The same pair of cases is
    // repeated for objects and packages.
    const std::vector<Caz> cazuri = {
        {"partner external blank", true, [] { return CodExternUnicPart(1, "   "); }},
        {"partner external with blanks", false, [] { return CodExternUnicPart(1, " X1 "); }},
        {"partner external without the blanks", true, [] { return CodExternUnicPart(1, "X1"); }},
        {"partner external of its own", true, [] { return CodExternUnicPart(3, " X1 "); }},
        {"partner internal blank", true, [] { return CodInternUnicPart(1, "  "); }},
        {"object internal blank", true, [] { return CodInternUnicObj(1, "  "); }},
        {"object internal taken", false, [] { return CodInternUnicObj(1, "L001"); }},
        {"object external taken", false, [] { return CodExternUnicObj(1, "5940000000028", 1); }},
        {"object external of its own", true, [] { return CodExternUnicObj(2, "5940000000028", 1); }},
        {"object external blank", true, [] { return CodExternUnicObj(1, "", 1); }},
        {"PLU 0", true, [] { return CodPLUUnicObj(1, 0); }},
        {"PLU taken", false, [] { return CodPLUUnicObj(1, 77); }},
        {"article name taken", false, [] { return DenumireUnicaArt(1, "Lapte 1L"); }},
        {"article name blank", true, [] { return DenumireUnicaArt(1, "  "); }},
        {"package external taken", false, [] { return CodExternUnicAmb(2, 1, 4, "B1"); }},
        {"package external of its own", true, [] { return CodExternUnicAmb(1, 1, 4, "B1"); }},
        {"package external blank", true, [] { return CodExternUnicAmb(1, 1, 4, " "); }},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(c.test(), c.liber) << c.nume;

    // A marker value, so that a call that leaves the holder's name alone can be told from one that
    // clears it.
    String detinator = "neatins";
    EXPECT_TRUE(CodFiscalUnicPart(1, " ", detinator));
    EXPECT_EQ(detinator, "neatins") << "a blank code touches nothing";
    EXPECT_FALSE(CodFiscalUnicPart(1, "RO7654321", detinator));
    EXPECT_EQ(detinator, "FURNIZOR BETA SA");
    // The same fiscal code is free when partner 2 asks, since the holder is that very partner.
    EXPECT_TRUE(CodFiscalUnicPart(2, "RO7654321", detinator));
}

TEST_F(DocTests, SupplierDocumentNumbersByTheFirmsConstants)
{
    Holder();
    Constant(801, "TipValidNrDoc", "0");
    Constant(802, "ValidNrDocDataDoc", "0");
    // Document 1 has number 0 to catch input that is not numeric, document 2 is the ordinary one,
    // and document 3 has a null series that must match an empty one.
    Exec("INSERT INTO intrari (codintr, tipdoc, serie, nrdoc, datadoc, codpart) VALUES "
         "(1, 2, 'AB', 0, '2024-01-10', 2), (2, 2, 'AB', 12, '2024-01-10', 2), (3, 2, NULL, 15, '2024-01-12', 2)");
    const TDateTime zi10 = EncodeDate(2024, 1, 10), zi11 = EncodeDate(2024, 1, 11);
    struct Caz
    {
        const char *nume;
        const char *tip, *cuData;
        bool unic;
        std::function<bool()> test;
    };
    // The arguments are the document's own code (0 for a new one), series, number, partner and
    // type. 'A12' is read as 0 and so clashes with document 1. Series 'CD' with number 12 is free
    // under setting 0 but taken under 2, which leaves the series out, and the date counts only
    // when the second constant is 1.
    const std::vector<Caz> cazuri = {
        {"a number that is not numeric is checked as 0", "0", "0", false,
         [] { return DocumentIntrareUnic(0, "AB", "A12", 2, 2); }},
        {"another series", "0", "0", true, [] { return DocumentIntrareUnic(0, "CD", "12", 2, 2); }},
        {"the document itself", "0", "0", true, [] { return DocumentIntrareUnic(2, "AB", "12", 2, 2); }},
        {"another partner", "0", "0", true, [] { return DocumentIntrareUnic(0, "AB", "12", 1, 2); }},
        {"no series on either", "0", "0", false, [] { return DocumentIntrareUnic(0, "", "15", 2, 2); }},
        {"series ignored", "2", "0", false, [] { return DocumentIntrareUnic(0, "CD", "12", 2, 2); }},
        {"date ignored", "0", "0", false, [&] { return TestDocumentIntrareUnic(0, "AB", "12", 2, 2, zi11); }},
        {"another date", "0", "1", true, [&] { return TestDocumentIntrareUnic(0, "AB", "12", 2, 2, zi11); }},
        {"same date", "0", "1", false, [&] { return TestDocumentIntrareUnic(0, "AB", "12", 2, 2, zi10); }},
        {"same date, no series on either", "0", "1", false,
         [&] { return TestDocumentIntrareUnic(0, "", "15", 2, 2, EncodeDate(2024, 1, 12)); }},
        {"same date, series ignored", "2", "1", false,
         [&] { return TestDocumentIntrareUnic(0, "CD", "12", 2, 2, zi10); }},
    };
    for (const Caz &c : cazuri)
    {
        // Both constants are set again for each case, so no case inherits the settings of the one
        // before it.
        SetConstant(801, "TipValidNrDoc", c.tip);
        SetConstant(802, "ValidNrDocDataDoc", c.cuData);
        EXPECT_EQ(c.test(), c.unic) << c.nume;
    }
}

TEST_F(DocTests, AccessToManagementUnits)
{
    Holder();
    EXPECT_TRUE(AccesLaGestiunea(2)) << "no dedicated units";
    // The first row in this table switches the restriction on: with the table empty every unit
    // asked about was open, now unit 2 is refused.
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (1)");
    EXPECT_TRUE(AccesLaGestiunea(1));
    EXPECT_FALSE(AccesLaGestiunea(2));
    EXPECT_TRUE(AccesLaGestiunea(0));
    // The extended check gives the same refusal until the subunit of unit 2 is dedicated as well.
    // The plain check ignores subunits, so it keeps refusing afterwards.
    EXPECT_FALSE(AccesLaGestiuneaExt(2));
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (3)");
    EXPECT_TRUE(AccesLaGestiuneaExt(2)) << "a unit of a dedicated subunit";
    EXPECT_FALSE(AccesLaGestiunea(2));
    EXPECT_TRUE(AccesLaGestiuneaExt(0));

    // units 1 and 3 belong to workstation 1, unit 4 to workstation 2, unit 2 to none
    g_PostQlvRetail = 0;
    for (int32_t gest : {1, 2, 4, 99})
        EXPECT_TRUE(AccesLaGestiuneRetail(gest)) << "no workstation served, unit " << gest;
    g_PostQlvRetail = 1;
    EXPECT_TRUE(AccesLaGestiuneRetail(1));
    EXPECT_FALSE(AccesLaGestiuneRetail(4));
    // A unit without a workstation is refused once a workstation is served, unlike unit 99, which
    // passes because nothing is known about it.
    EXPECT_FALSE(AccesLaGestiuneRetail(2));
    EXPECT_TRUE(AccesLaGestiuneRetail(99)) << "a unit the cache does not hold";
}

TEST(SimbolAnalitic, LastPartOfTheSymbol)
{
    // The part after the last point is wanted. A trailing point has nothing behind it, so '401.'
    // falls back to '401' instead of an empty part, and with several points only the last one
    // counts.
    const std::pair<const char *, const char *> cazuri[] = {
        {"401.01", "01"}, {"401.", "401"}, {"401", "401"}, {"", ""}, {"401.01.7", "7"}};
    for (const auto &[simbol, asteptat] : cazuri)
        EXPECT_EQ(GetSimbolAnalitic(simbol), asteptat) << '"' << simbol << '"';
}

TEST_F(DocTests, NextSequenceValueOrAnErrorNamingTheSequence)
{
    // Taken before the hostile-looking name is tried, to compare with the count at the end.
    const String parteneri = Val("SELECT count(*) FROM npart");
    const int64_t v = GetNextSeqVal("SEQ_CERTIF_CODCERTIF");
    EXPECT_GT(v, 0);
    EXPECT_EQ(GetNextSeqVal("SEQ_CERTIF_CODCERTIF"), v + 1);
    for (const char *nume : {"SEQ_NU_EXISTA", "seq_certif_codcertif; drop table npart", ""})
    {
        try
        {
            GetNextSeqVal(nume);
            // Reached only if the call returned. A silent 0 would otherwise be used as a record
            // code by the caller.
            ADD_FAILURE() << "no value for " << nume << " must not read as 0";
        }
        catch (const Exception &e)
        {
            EXPECT_TRUE(e.Message().contains(nume)) << e.Message().toStdString();
        }
    }
    // a name carrying a statement ran nothing: the partners are all there
    EXPECT_EQ(Val("SELECT count(*) FROM npart"), parteneri);
}

TEST_F(DocTests, LaunchedRestKeepsEveryDecimalOfTheQuantity)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (1, 92)");
    // Both lines start with known rests: 0 on the line to be updated, and 1 on a neighbour that
    // has object 5, the same object used later for the mismatch.
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, restlansat) VALUES "
         "(9000000010, 1, 4, 0), (9000000011, 1, 5, 1)");
    UpdateComanda1Lansat(9000000010, 4, 2.75, false);
    EXPECT_EQ(Val("SELECT restlansat::text FROM comanda1 WHERE codcomanda1 = 9000000010"), "2.750");
    // With true the quantity is added to the stored rest: 2.750 + 0.04 = 2.790. The small amount
    // would vanish if the quantity were rounded to one decimal on the way.
    UpdateComanda1Lansat(9000000010, 4, 0.04, true);
    EXPECT_EQ(Val("SELECT restlansat::text FROM comanda1 WHERE codcomanda1 = 9000000010"), "2.790");
    UpdateComanda1Lansat(9000000010, 5, 1, true); // another object on that line: nothing
    EXPECT_EQ(Val("SELECT restlansat::text FROM comanda1 WHERE codcomanda1 = 9000000010"), "2.790");
    // A second connection sees only committed data, so reading 2.790 here proves that the update
    // did not stay in an open transaction.
    TQlvSQLConnection *b = NewConnection("DEMO", "ana");
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT restlansat::text FROM comanda1 WHERE codcomanda1 = 9000000010"), "2.790")
        << "committed";
    // The neighbouring line keeps its 1.000, although the mismatched call named its object: line
    // and object must both match.
    EXPECT_EQ(Scalar(b, "SELECT restlansat::text FROM comanda1 WHERE codcomanda1 = 9000000011"), "1.000");
}

TEST_F(DocTests, SettingsSetOfAListAndDescriptionsGeneratedFromAReceiptLine)
{
    // One list in two versions with different sets: the code of the list alone is not enough to
    // choose the set.
    Exec("INSERT INTO qlvadmin.lists (listid, listver, codset) VALUES (9000000020, 1, 4), (9000000020, 2, 5)");
    EXPECT_EQ(GetSetIDLista(9000000020, 2), 5);
    EXPECT_EQ(GetSetIDLista(9000000020, 3), 0) << "no such version";

    Exec("INSERT INTO mifix (codmifix, nrinventar, tip) VALUES (1, 'MF-1', 'MF'), (2, 'OI-1', 'OI')");
    Exec("INSERT INTO mifix1 (codmifix1, codmifix, codnirstoc) VALUES (1, 1, 9000000030), (2, 2, 9000000031)");
    EXPECT_TRUE(ExistaDetaliiMifix(9000000030, "MF"));
    EXPECT_FALSE(ExistaDetaliiMifix(9000000030, "OI"));
    EXPECT_TRUE(ExistaDetaliiMifix(9000000031, "OI"));
    EXPECT_FALSE(ExistaDetaliiMifix(9000000032, "MF"));
}

TEST_F(DocTests, DateOfTheWorkingMonth)
{
    // The last day of January is accepted and the first of February refused, which pins the upper
    // edge of the working month. January of the year before guards against comparing the month
    // number alone.
    EXPECT_TRUE(DataCorecta(EncodeDate(2024, 1, 31)));
    EXPECT_FALSE(DataCorecta(EncodeDate(2023, 1, 15))) << "the working month of another year";
    EXPECT_FALSE(DataCorecta(EncodeDate(2024, 2, 1)));
}
} // namespace
