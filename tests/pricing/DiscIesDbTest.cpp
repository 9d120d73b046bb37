// The automatic discounts of a sales document gathered over a sandbox firm: the partner's criteria in their
// order with the exclusions of the last one read, the fixed criteria, the exceptions of a discount, the old-style
// promotions and how "ExclusDiscountPromo" lets them stand together; the birthday of a cash-register customer; the
// keys of the working lists.
#include "pricing/DiscUnit.h"

#include "session/ConstGlobals.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/ModuleFixture.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <map>
#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
// SetUp writes the discounts, a partner address and a three-line document; a test adds its own
// rows, calls Engine(), adjusts the engine's fields and starts the gathering. Results are then
// read through Linii() or straight from the engine. Rows must be written before the gathering that
// is meant to see them, and changes to eng must come after Engine(), which replaces the object.
class Colectare : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // The working month is June 2024, the month of the engine's reference date and of the
        // invoices that the volume test expects to be counted with one month.
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetLucru({2024, 6});
        g_AnLuna->SetCurent({2024, 6});
        // The subunit is set twice, in the connection's variables and in the database session.
        // Both must stay 2, the value written into the criterion periods, the discounts and the
        // address row by this fixture.
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT qlv_set_global('SUBUNITATE', '2')");
        conn->ExecSQL("INSERT INTO nart (codarticol, den_articol, clasa) VALUES (97001, 'Vopsea', 0), "
                      "(97002, 'Pensula', 0)");
        conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (97011, 97001, 'Vopsea alba'), "
                      "(97012, 97002, 'Pensula lata')");
        conn->ExecSQL("INSERT INTO nagenda (codagenda, codsubunit, codpart, codtipsediu) VALUES (97101, 2, 1, 0)");
        // 31: every article -4, except the brush; 32: the paint by quantity invoiced, 1% up to 10, 2% from 10
        Criteriu(31, "Client fidel", 3, 0, "excludtermen = 1");
        Discount(3101, 31, {{0, -1, -4}});
        conn->ExecSQL("INSERT INTO discexceptii (coddiscexceptii, coddiscount, codobiect) VALUES (1, 3101, 97012)");
        Criteriu(32, "Cantitate vopsea", 0, 2, "excludcantfact = 1");
        Discount(3201, 32, {{0, 10, -1}, {10, -1, -2}});
        conn->ExecSQL("INSERT INTO discart (coddiscart, coddiscount, codobiect) VALUES (1, 3201, 97011)");
        // indexlocal puts 31 before 32. The order matters because the exclusions of the criterion
        // read last are the ones that hold: swapping the two would change which fixed criterion is
        // stopped.
        conn->ExecSQL("INSERT INTO npartdisc (codpartdisc, codpart, codcategdisc, indexlocal) VALUES "
                      "(97201, 1, 31, 1), (97202, 1, 32, 2)");
        // the fixed criteria of quantity (excluded by 32) and payment term (its exclusion by 31 no longer counts)
        conn->ExecSQL("UPDATE criteriidisc SET peclase = 3 WHERE codcriteriu IN (4, 5)");
        Perioada(4);
        Discount(401, 4, {{0, -1, -3}});
        Perioada(5);
        // The upper limit of 60 leaves room for the 30 payment days that Engine() sets, so
        // criterion 5 yields -0.5 for lines of either article.
        Discount(501, 5, {{0, 60, -0.5}});

        // The order of these definitions is a contract with Engine(), which gives the engine field
        // positions and not names: CodLinie is 0, Valoare is 5. A field inserted in the middle
        // shifts the positions after it.
        lines.FieldDefs().Add("CodLinie", ftInteger);
        lines.FieldDefs().Add("TipLinie", ftString, 5);
        lines.FieldDefs().Add("CodObiect", ftInteger);
        lines.FieldDefs().Add("Cant", ftFloat);
        lines.FieldDefs().Add("PU", ftFloat);
        lines.FieldDefs().Add("Valoare", ftFloat);
        lines.CreateDataSet();
        Linie(1, 97011, 4, 10);
        Linie(2, 97011, 8, 10);
        Linie(3, 97012, 1, 5);
        src.SetDataSet(&lines);
    }
    void TearDown() override
    {
        // The engine goes first, while the global period object and the base fixture's connection
        // still exist. Clearing the pointer after the delete keeps a stale address from being left
        // for the next test.
        eng.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        ModuleFixture::TearDown();
    }
    // Adds a new criterion together with its period. The fixed criteria 4, 5 and 11 are only
    // updated by the tests, so those call Perioada directly.
    void Criteriu(int cod, const char *den, int peClase, int tipInterval, const char *extra)
    {
        conn->ExecSQL(QString("INSERT INTO criteriidisc (codcriteriu, dencriteriu, peclase, tipinterval) VALUES "
                              "(%1, '%2', %3, %4)")
                          .arg(cod)
                          .arg(den)
                          .arg(peClase)
                          .arg(tipInterval));
        // extra is pasted in as a ready SET clause, for example "excludtermen = 1", so one helper
        // can set whichever exclusion column a criterion needs. It has to be valid SQL and cannot
        // be empty.
        conn->ExecSQL(QString("UPDATE criteriidisc SET %1 WHERE codcriteriu = %2").arg(extra).arg(cod));
        Perioada(cod);
    }
    // Opens a period from 1 January 2024 for subunit 2 under the key cod * 10, so criterion 31
    // gets period 310. Discount() rebuilds the same key, which is why a period has to be added for
    // a criterion given discounts. A second call for the same criterion would repeat the key.
    void Perioada(int cod)
    {
        conn->ExecSQL(QString("INSERT INTO criteriidisc1 (codcriteriu1, codcriteriu, datastart, subunitatea) VALUES "
                              "(%1, %2, DATE '2024-01-01', 2)")
                          .arg(cod * 10)
                          .arg(cod));
    }
    // Takes triples of lower limit, upper limit and percent. A negative upper limit is stored as
    // NULL, meaning no limit. Interval keys are cod * 10 plus the position: 3201 gives 32010 and
    // 32011. More than ten intervals would run into the keys of the next discount code, since
    // 32020 is also the first key of 3202.
    void Discount(int cod, int criteriu, std::initializer_list<std::tuple<double, double, double>> intervale)
    {
        conn->ExecSQL(QString("INSERT INTO discount (coddiscount, codcriteriu, subunitatea, codcriteriu1, codtipsediu) "
                              "VALUES (%1, %2, 2, %3, 0)")
                          .arg(cod)
                          .arg(criteriu)
                          .arg(criteriu * 10));
        int i = 0;
        for (const auto &[inf, sup, p] : intervale)
            conn->ExecSQL(QString("INSERT INTO discinterval (coddiscinterval, coddiscount, liminf, limsup, procent) "
                                  "VALUES (%1, %2, %3, %4, %5)")
                              .arg(cod * 10 + i++)
                              .arg(cod)
                              .arg(inf)
                              .arg(sup < 0 ? QString("NULL") : QString::number(sup))
                              .arg(p));
    }
    void Linie(int cod, int obiect, double cant, double pu)
    {
        lines.Append();
        lines.FieldByName("CodLinie")->SetAsInteger(cod);
        lines.FieldByName("TipLinie")->SetAsString("=");
        lines.FieldByName("CodObiect")->SetAsInteger(obiect);
        lines.FieldByName("Cant")->SetAsFloat(cant);
        lines.FieldByName("PU")->SetAsFloat(pu);
        lines.FieldByName("Valoare")->SetAsFloat(cant * pu);
        lines.Post();
    }
    void Engine()
    {
        // Assigning a new object drops the earlier engine with its lists and settings, so cases
        // run in a loop do not inherit results from each other.
        eng = std::make_unique<TDiscountIesObj>(&src, nullptr);
        eng->fld_CodLinie = 0;
        eng->fld_TipLinie = 1;
        eng->fld_Obiect = 2;
        eng->fld_Cant = 3;
        eng->fld_PU = 4;
        eng->fld_Valoare = 5;
        eng->FilterManDataSets();
        eng->FCodPart = 1;
        // This is the address row inserted by SetUp for partner 1 in subunit 2.
        eng->FCodLocatie = 97101;
        eng->FZilePlata = 30;
        eng->FDataReferintaDoc = EncodeDate(2024, 6, 15);
    }
    // criterion -> percent of each line, line mode
    std::map<int64_t, std::map<int, double>> Linii()
    {
        std::map<int64_t, std::map<int, double>> r;
        for (const auto &l : eng->FLiniiDoc)
        {
            auto &m = r[l.Cheie.toLongLong()];
            // A discount entry has the layout of CheieDiscount: the criterion right-aligned in 20
            // characters, then the percent. For criterion 8 at -10 the first part trims to "8" and
            // the rest to "-10.00". A different width in the key would break this split.
            for (const String &d : l.Disc)
                m[d.left(20).trimmed().toInt()] = d.mid(20).trimmed().toDouble();
        }
        return r;
    }
    // Writes an old-style promotion of the paint only. The discount is passed already negative, as
    // the criteria percents are; it comes back under criterion 8.
    void Promotie(double discount)
    {
        conn->ExecSQL("INSERT INTO promo (codpromo, denumire, activ) VALUES (97301, 'Vara', 1)");
        conn->ExecSQL(QString("INSERT INTO promo1 (codpromo1, codpromo, codobiect, discount) VALUES (97311, 97301, "
                              "97011, %1)")
                          .arg(discount));
    }

    TMemTable lines;
    TDataSource src;
    std::unique_ptr<TDiscountIesObj> eng;
};

TEST_F(Colectare, KeysOfTheWorkingLists)
{
    EXPECT_EQ(TDiscountIesObj::CodLinieStr(5), "00000000000000000005");
    // The sign takes the place of one padding zero, so the text keeps its 20 characters.
    EXPECT_EQ(TDiscountIesObj::CodLinieStr(-5), "-0000000000000000005");
    const String k = TDiscountIesObj::CheieDiscount(8, -10);
    EXPECT_EQ(k.size(), 27);
    // 20 characters of criterion and 7 of percent make the 27 checked above.
    EXPECT_EQ(k, String(19, ' ') + "8" + " -10.00");
}

TEST_F(Colectare, PartnerCriteriaThenTheFixedOnesWithTheLastExclusionsAndTheExceptions)
{
    Engine();
    eng->PreiaCoduriDiscPart();
    EXPECT_EQ(eng->FCategDiscPart, (std::vector<int32_t>{31, 32}));
    eng->PreiaDiscounturiAutomate(discLinie);
    const auto l = Linii();
    ASSERT_EQ(l.size(), 3u);
    // the two paint lines add up to 12 units: the quantity interval from 10; 32 read last stops criterion 4,
    // 31's stop of the payment term no longer counts
    const std::map<int, double> vopsea = {{31, -4}, {32, -2}, {5, -0.5}};
    EXPECT_EQ(l.at(1), vopsea);
    EXPECT_EQ(l.at(2), vopsea);
    // the brush is excepted from 31 and not covered by 32
    EXPECT_EQ(l.at(3), (std::map<int, double>{{5, -0.5}}));
    // the groups of one criterion and percent
    for (const auto &g : eng->FListaDisc)
        if (g.Cheie == TDiscountIesObj::CheieDiscount(5, -0.5))
        {
            EXPECT_EQ(g.Linii.size(), 3u);
        }
    // The three groups are 31 at -4, 32 at -2 and 5 at -0.5. Lines that share a criterion and
    // percent share a group, so three lines do not make more groups.
    EXPECT_EQ(eng->FListaDisc.size(), 3u);
}

TEST_F(Colectare, TheBirthdayDiscountOfACashRegisterSale)
{
    // 11: 7% off every article on the customer's birthday
    conn->ExecSQL("UPDATE criteriidisc SET peclase = 3 WHERE codcriteriu = 11");
    Perioada(11);
    Discount(1101, 11, {{0, -1, -7}});
    conn->ExecSQL("INSERT INTO npartretail (codpartretail, denumire, datanastere) VALUES (97501, 'Ana', "
                  "DATE '1985-06-15'), (97502, 'Ion', NULL)");
    struct Caz
    {
        const char *nume;
        const char *nascut; // the partner's birth date
        int64_t part, retail;
        bool casa; // a cash-register sale
        bool reducere;
    } cazuri[] = {
        {"the partner's birthday", "1990-06-15", 1, 0, true, true},
        {"not at the cash register", "1990-06-15", 1, 0, false, false},
        {"the day after", "1990-06-14", 1, 0, true, false},
        {"another month", "1990-07-15", 1, 0, true, false},
        {"no birth date", nullptr, 1, 0, true, false},
        {"the partner's date wins over the retail customer's", "1990-06-14", 1, 97501, true, false},
        {"a retail customer without partner", nullptr, 0, 97501, true, true},
        {"a retail customer without a birth date", nullptr, 0, 97502, true, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The date is rewritten for every case, NULL included, because partner 1 is shared and
        // would otherwise keep the birth date of the case before.
        conn->ExecSQL(c.nascut ? QString("UPDATE npart SET datanastere = DATE '%1' WHERE codpart = 1").arg(c.nascut)
                               : QString("UPDATE npart SET datanastere = NULL WHERE codpart = 1"));
        Engine();
        // These three settings replace the defaults of Engine() and must precede the gathering.
        // The reference date stays 15 June 2024, so only day and month can match a birth date of
        // 1985 or 1990.
        eng->FCodPart = c.part;
        eng->CodPartRetail = c.retail;
        eng->DiscountEmulare = c.casa;
        eng->PreiaCoduriDiscPart();
        eng->PreiaDiscounturiAutomate(discLinie);
        const auto l = Linii();
        for (int linie : {1, 3})
        {
            const auto it = l.find(linie);
            // A line may be missing from the map when it has no discount, hence the check before
            // looking for criterion 11.
            const bool are = it != l.end() && it->second.count(11);
            EXPECT_EQ(are, c.reducere) << "line " << linie;
            if (are)
            {
                EXPECT_EQ(it->second.at(11), -7);
            }
        }
    }
}

TEST_F(Colectare, PromotionsAndCriteriaTogetherAsTheFirmSays)
{
    Promotie(-10);
    struct Caz
    {
        const char *valoare;
        TTipDiscount tip;
        std::map<int, double> vopsea; // criterion -> percent of line 1
    };
    const Caz cazuri[] = {
        {"0", discLinie, {{8, -10}}},                              // the promotion alone
        {"2", discLinie, {{8, -10}, {31, -4}, {32, -2}, {5, -0.5}}}, // both
        {"3", discColoana, {{8, -10}, {31, -4}, {32, -2}, {5, -0.5}}},
    };
    int cod = 98001;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.valoare);
        // The constant is removed from the values up to its definition. The subqueries find the
        // rows through const1, so deleting the definition first would leave nothing to select the
        // others by.
        conn->ExecSQL("DELETE FROM constval WHERE codconstluna IN (SELECT codconstluna FROM constluna WHERE "
                      "codconst1 IN (SELECT codconst1 FROM const1 WHERE simbol = 'ExclusDiscountPromo'))");
        conn->ExecSQL("DELETE FROM constluna WHERE codconst1 IN (SELECT codconst1 FROM const1 WHERE simbol = "
                      "'ExclusDiscountPromo')");
        conn->ExecSQL("DELETE FROM const1 WHERE simbol = 'ExclusDiscountPromo'");
        ScrieConstanta(conn, cod++, "ExclusDiscountPromo", c.valoare);
        Engine();
        eng->PreiaDiscounturiAutomate(c.tip);
        if (c.tip == discLinie)
        {
            EXPECT_EQ(Linii().at(1), c.vopsea);
            continue;
        }
        // column mode keeps the larger of the promotion and each criterion: 10% beats them all
        double p = 0;
        EXPECT_TRUE(eng->CheckMaxDiscPromo);
        EXPECT_TRUE(eng->ProcentColoana(8, 1, p));
        EXPECT_EQ(p, -10);
        EXPECT_FALSE(eng->ProcentColoana(31, 1, p));
        EXPECT_TRUE(eng->ProcentColoana(31, 3, p) == false);
        EXPECT_TRUE(eng->ProcentColoana(5, 3, p));
        EXPECT_EQ(p, -0.5);
    }
}

TEST_F(Colectare, ColumnModeKeepsTheCriterionOnATieOrWhenLarger)
{
    Promotie(-4);
    ScrieConstanta(conn, 98101, "ExclusDiscountPromo", "3");
    Engine();
    eng->PreiaDiscounturiAutomate(discColoana);
    double p = 0;
    // 31's -4 ties the promotion and takes its place
    EXPECT_TRUE(eng->ProcentColoana(31, 1, p));
    EXPECT_EQ(p, -4);
    EXPECT_FALSE(eng->ProcentColoana(8, 1, p));
}
} // namespace

namespace
{
TEST_F(Colectare, TransactionVolumeOfThePartner)
{
    // June's invoices of the partner, a cancelled one, another partner's, and two cash-register sales
    conn->ExecSQL("INSERT INTO iesiri (codies, partener, tipdoc, an, luna, operat, anulat, valdoc) VALUES "
                  "(97401, 1, 19, 2024, 6, 1, 0, 100), (97402, 1, 26, 2024, 6, 1, 0, 50), "
                  "(97403, 1, 19, 2024, 6, 1, 1, 1000), (97404, 2, 19, 2024, 6, 1, 0, 1000), "
                  "(97405, 1, 19, 2024, 5, 1, 0, 7)");
    conn->ExecSQL("INSERT INTO emulare (codemulare, codpart, databon, valoare, facturare) VALUES "
                  "(97501, 1, DATE '2024-06-03', 20, 0), (97502, 1, DATE '2024-06-04', 30, 0), "
                  "(97503, 1, DATE '2024-06-05', 500, 1)");
    Engine();
    // an invoice leaves itself out of the invoices; a cash-register sale out of the sales
    EXPECT_EQ(eng->GetVolTranzForDiscount(97401, 19, 1), 50 + 20 + 30);
    // With type 16 the code is looked for among the sales: 97501 drops its own 20, and both
    // invoices count, giving 180.
    EXPECT_EQ(eng->GetVolTranzForDiscount(97501, 16, 1), 100 + 50 + 30);
    // Two months reach back to May and bring in its invoice of 7, so the total is 107.
    EXPECT_EQ(eng->GetVolTranzForDiscount(97401, 19, 2), 50 + 7 + 20 + 30);
    eng->FCodPart = 3;
    EXPECT_EQ(eng->GetVolTranzForDiscount(0, 19, 1), 0);
}

TEST_F(Colectare, PointsModeReadsOnlyPointCriteriaAndIgnoresTheFixedOnes)
{
    conn->ExecSQL("INSERT INTO criteriidisc (codcriteriu, dencriteriu, puncte, peclase) VALUES (120, 'Puncte', 1, 3)");
    conn->ExecSQL("INSERT INTO npartdisc (codpartdisc, codpart, codcategdisc, indexlocal) VALUES (97203, 1, 120, 3)");
    Perioada(120);
    Discount(12001, 120, {{0, -1, 5}});
    Engine();
    // The mode has to be set before the partner's criteria are read, since it decides which are
    // picked: 31 and 32 belong to the same partner but are left out of the list.
    eng->Puncte = true;
    eng->PreiaCoduriDiscPart();
    EXPECT_EQ(eng->FCategDiscPart, (std::vector<int32_t>{120}));
    eng->PreiaDiscounturiAutomate(discLinie);
    // loyalty criteria (above 99) count; the fixed criteria 3 to 11 are not asked
    const auto l = Linii();
    EXPECT_EQ(l.at(1), (std::map<int, double>{{120, 5}}));
    EXPECT_EQ(l.at(3), (std::map<int, double>{{120, 5}}));
}

TEST_F(Colectare, NoContractArticlesAsksNothing)
{
    String den = "ramane";
    EXPECT_EQ(ArtDiscountContract(nullptr, 19, EncodeDate(2024, 6, 1), 1, 0, den), 0);
    // With no contract article found, the description passed in is left as it was.
    EXPECT_EQ(den, "ramane");
    EXPECT_FALSE(EsteArtDiscPeObiecte(97011));
    ScrieConstanta(conn, 98201, "ArtDiscPrimCant", "97011");
    EXPECT_TRUE(EsteArtDiscPrimCant(97011));
    // An article named by the first-quantity constant also counts in this wider check, while the
    // accumulated-quantity check below stays false.
    EXPECT_TRUE(EsteArtDiscPeObiecte(97011));
    EXPECT_FALSE(EsteArtDiscAcCant(97011));
}
} // namespace

// Promotions read the new way: the percent of a line among several promotion rows, fixed values, packages,
// optional thresholds and the minimum-price rule.
namespace
{
// Builds on the same document and partner criteria but switches the engine to the new promotion
// reading. Codes are given as small numbers and shifted, promotions by 97600 and their rows by
// 97700, so Promo(1, ...) is 97601 and Linie1(11, ...) is 97711.
class Promotii : public Colectare
{
protected:
    void SetUp() override
    {
        Colectare::SetUp();
        conn->ExecSQL("INSERT INTO nart (codarticol, den_articol, clasa) VALUES (97003, 'Trafalet', 0)");
        conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (97013, 97003, 'Trafalet mic')");
    }
    // A promotion in force all year: kind, grant, condition; thresholds when praguri
    void Promo(int cod, int demana, int tipPromotie, int tipConditie, int praguri = 0)
    {
        conn->ExecSQL(QString("INSERT INTO promo (codpromo, denumire, operat, anulat, demana, tippromotie, tipconditie, "
                              "praguri, datastart, dataend) VALUES (%1, 'P%1', 1, 0, %2, %3, %4, %5, DATE '2024-01-01', "
                              "DATE '2024-12-31')")
                          .arg(cod + 97600)
                          .arg(demana)
                          .arg(tipPromotie)
                          .arg(tipConditie)
                          .arg(praguri));
    }
    // procDisc is positive here, and the engine reports it as a negative percent: 5 becomes -5.
    // cant is the quantity asked for by the package and minimum-price tests.
    void Linie1(int cod, int promo, int obiect, double cant, double procDisc, double valDisc = 0, int modAplic = 0)
    {
        conn->ExecSQL(QString("INSERT INTO promo1 (codpromo1, codpromo, codobiect, cant, procdisc, valdisc, modaplic) "
                              "VALUES (%1, %2, %3, %4, %5, %6, %7)")
                          .arg(cod + 97700)
                          .arg(promo + 97600)
                          .arg(obiect)
                          .arg(cant)
                          .arg(procDisc)
                          .arg(valDisc)
                          .arg(modAplic));
    }
    // Replaces the whole document and numbers the lines again from 1, so the keys in the expected
    // maps are positions in this list.
    void Document(std::initializer_list<std::tuple<int, double, double>> linii)
    {
        lines.EmptyDataSet();
        int cod = 1;
        for (const auto &[obiect, cant, pu] : linii)
            Linie(cod++, obiect, cant, pu);
    }
    // Rows go before their promotions. The limit of 97600 leaves the old-style promotion 97301
    // untouched, and partner and threshold rows are not removed.
    void Sterge()
    {
        conn->ExecSQL("DELETE FROM promo1 WHERE codpromo > 97600");
        conn->ExecSQL("DELETE FROM promo WHERE codpromo > 97600");
    }
    // Runs a fresh gathering and returns only the lines with a promotion, leaving out the partner
    // and fixed criteria. It hides the inherited Promotie(double), which tests of this class could
    // reach only by its qualified name. The engine stays available afterwards for closer checks.
    std::map<int64_t, double> Promotie()
    {
        Engine();
        eng->FPromotieStilNou = true;
        eng->PreiaDiscounturiAutomate(discLinie);
        std::map<int64_t, double> r;
        for (const auto &[linie, m] : Linii())
            if (m.count(8))
                r[linie] = m.at(8);
        return r;
    }
};

TEST_F(Promotii, TheLargerPercentUnlessTheOtherIsAPriority)
{
    Promo(1, 0, 2, 0);
    Linie1(11, 1, 97011, 0, 5);
    Promo(2, 0, 2, 0);
    Linie1(21, 2, 97011, 0, 10);
    EXPECT_EQ(Promotie(), (std::map<int64_t, double>{{1, -10}, {2, -10}}));
    // Marking the 5% promotion as a priority for partner 1 makes it win over the 10% one.
    conn->ExecSQL("INSERT INTO promopart (codpromopart, codpromo, partener, prioritar) VALUES (97801, 97601, 1, 1)");
    EXPECT_EQ(Promotie(), (std::map<int64_t, double>{{1, -5}, {2, -5}}));
}

TEST_F(Promotii, FixedValuesPackagesAndThresholds)
{
    // 50 off an article invoiced for 1000 is 5%; 1000 off it is nothing
    Promo(1, 0, 4, 0);
    Linie1(11, 1, 97011, 0, 0, 50);
    Document({{97011, 10, 100}});
    EXPECT_EQ(Promotie(), (std::map<int64_t, double>{{1, -5}}));
    conn->ExecSQL("UPDATE promo1 SET valdisc = 1000 WHERE codpromo1 = 97711");
    EXPECT_TRUE(Promotie().empty());
    Sterge();

    // a package of three: all of it on the document, in its quantities
    Promo(2, 1, 2, 1);
    Linie1(21, 2, 97011, 2, 7);
    Linie1(22, 2, 97012, 1, 7);
    Linie1(23, 2, 97013, 1, 7);
    // Three units of the last article against one asked still fit: the package quantity is a
    // minimum. The next two documents fail it, first with one unit of paint where two are needed,
    // then with the third article absent.
    Document({{97011, 2, 10}, {97012, 1, 5}, {97013, 3, 8}});
    EXPECT_EQ(Promotie(), (std::map<int64_t, double>{{1, -7}, {2, -7}, {3, -7}}));
    Document({{97011, 1, 10}, {97012, 1, 5}, {97013, 3, 8}});
    EXPECT_TRUE(Promotie().empty());
    Document({{97011, 2, 10}, {97012, 1, 5}});
    EXPECT_TRUE(Promotie().empty());
    Sterge();

    // an optional promotion on thresholds of 10 and 20 units: 15 units reach the first
    Promo(3, 2, 2, 1, 1);
    Linie1(31, 3, 97011, 0, 0);
    conn->ExecSQL("INSERT INTO promoprag (codpromoprag, codpromo, cantmin, procdisc) VALUES (97901, 97603, 10, 3), (97902, 97603, 20, 5)");
    // Neither line reaches 10 units alone; their sum of 9 + 6 does, and both lines get the 3%.
    Document({{97011, 9, 10}, {97011, 6, 10}});
    EXPECT_EQ(Promotie(), (std::map<int64_t, double>{{1, -3}, {2, -3}}));
}

TEST_F(Promotii, TheMinimumPriceRuleKeepsTheCheapestLines)
{
    Promo(1, 0, 2, 1);
    Linie1(11, 1, 97011, 3, 10, 0, 1);
    Document({{97011, 1, 40}, {97011, 1, 10}, {97011, 1, 60}, {97011, 1, 20}, {97011, 1, 50}, {97011, 1, 30}});
    // Called for the engine it leaves behind; the returned map is not needed.
    Promotie();
    // six lines at a minimum of 3: two keep the promotion, the two cheapest
    std::vector<String> pastrate;
    for (const auto &g : eng->FListaDisc)
        if (g.Cheie == TDiscountIesObj::CheieDiscount(8, -10))
            pastrate = g.Linii;
    EXPECT_EQ(pastrate, (std::vector<String>{TDiscountIesObj::CodLinieStr(2), TDiscountIesObj::CodLinieStr(4)}));

    // a line of two units: the warning, and the gathering stops
    Document({{97011, 2, 40}, {97011, 1, 10}, {97011, 1, 20}});
    // The engine is prepared by hand so that only the gathering itself is inside the check for
    // EAbort.
    Engine();
    eng->FPromotieStilNou = true;
    EXPECT_THROW(eng->PreiaDiscounturiAutomate(discLinie), EAbort);
}
} // namespace
