// The stored open rest of an obligation follows its settlements on the sandbox, whichever document writes them: a
// bank statement paying an invoice, the same statement changed, re-saved and deleted, a document settling its own
// obligation, the invoice's document written anew after it was paid, an output giving up its cash and bank
// settlements, and the VAT rest of split-VAT settlements. Every rest is checked against the obligation's value less
// what its settlements hold, read on its own.
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvSQLConnection.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
class RestOblig : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        c = NewConnection();
        c->Open();
        c->ExecSQL("SELECT pkg_globals_setuserid(1)");
        c->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
        // the working tables of the saves driven here
        c->ExecSQL("SELECT qlv_creeaza_tabele_lucru((SELECT array_agg(DISTINCT t) FROM qlv_temp_uz, unnest(tabele) t "
                   "WHERE obiect IN ('pkg_trezor_sp_insertrecord', 'pkg_trezor_sp_gotorecord', "
                   "'pkg_dvi_sp_gotorecord', 'pkg_dvi_empty_dvi_temptables') AND t <> '*'))");
    }

    void Exec(const std::string &sql) { c->ExecSQL(String::fromStdString(sql)); }
    std::string Val(const std::string &sql) { return Scalar(c, String::fromStdString(sql)).toStdString(); }

    // An obligation of a document of type tip (its own general record), with its rest as written by its document.
    void Obligatie(int64_t cod, int tip, int64_t doc, double valoare, double dinCareTVA = 0)
    {
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, semnificatie) VALUES (" + std::to_string(cod) + ", " +
             std::to_string(tip) + ", " + std::to_string(doc) + ", 200)");
        Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, valoare, rest, dincaretva, "
             "resttva) VALUES (" +
             std::to_string(cod) + ", " + std::to_string(cod) + ", 1, 200, " + std::to_string(valoare) + ", " +
             std::to_string(valoare) + ", " + std::to_string(dinCareTVA) + ", " + std::to_string(dinCareTVA) + ")");
    }

    // A new bank statement of one line whose settling row pays obligation stins by suma; answers its code.
    std::string Plata(int64_t stins, double suma, double tva = 0)
    {
        Exec("SELECT pkg_trezor_sp_insertrecord()");
        Exec("UPDATE tmp_trezor SET tipdoc = 30, datadoc = '2024-03-14', an = 2024, luna = 3, operat = 1, "
             "subunitatea = 2");
        Exec("INSERT INTO tmp_trezor1 (codtrezor1, codtrezor, indexlocal, doc, valdoc, datadoc) VALUES "
             "(-1, 0, 1, 'OP', " +
             std::to_string(suma + tva) + ", '2024-03-14')");
        Exec("INSERT INTO tmp_general (codgeneral, coddoc, semnificatie) VALUES (-1, -1, 400)");
        Exec("INSERT INTO tmp_obligpif (codobligpif, codgeneral, codtrezor1, valoare, rest, dincaretva, "
             "semnificatie) VALUES (-1, -1, -1, " +
             std::to_string(suma) + ", 0, " + std::to_string(tva) + ", 400)");
        Exec("INSERT INTO tmp_stingere (codstingere, codstinspif, codstingatorpif, valoare, dincaretva) VALUES "
             "(-1, " +
             std::to_string(stins) + ", -1, " + std::to_string(suma) + ", " + std::to_string(tva) + ")");
        return Val("SELECT precid FROM pkg_trezor_sp_postrecords(1, 0)");
    }
    // The statement loaded again, its settlements set to suma, and saved.
    void Modifica(const std::string &doc, double suma)
    {
        Exec("SELECT pkg_trezor_sp_gotorecord(" + doc + ")");
        Exec("UPDATE tmp_stingere SET valoare = " + std::to_string(suma));
        Exec("UPDATE tmp_obligpif o SET valoare = " + std::to_string(suma) +
             " WHERE codobligpif IN (SELECT codstingatorpif FROM tmp_stingere)");
        Val("SELECT precid FROM pkg_trezor_sp_postrecords(0, " + doc + ")");
    }

    std::string Rest(int64_t cod)
    {
        return Val("SELECT rest::text FROM obligpif WHERE codobligpif = " + std::to_string(cod));
    }
    // The rest read apart from the stored one: the value less all its settlements.
    std::string RestDinStingeri(int64_t cod)
    {
        return Val("SELECT (o.valoare - COALESCE((SELECT sum(s.valoare) FROM stingere s WHERE s.codstinspif = "
                   "o.codobligpif), 0))::numeric(15,2)::text FROM obligpif o WHERE o.codobligpif = " +
                   std::to_string(cod));
    }

    TQlvSQLConnection *c = nullptr;
};

// One payment of an invoice of 1000 through its life; each step's stored rest is the value less the settlements.
TEST_F(RestOblig, AnInvoicePaidByABankStatementKeepsTheRestItsSettlementsLeaveThroughEditsAndDelete)
{
    Obligatie(9101, 19, 9100, 1000);
    std::string doc;
    struct Pas
    {
        const char *caz;
        std::function<void()> fa;
        const char *rest;
    };
    const std::vector<Pas> pasi = {
        {"paid 300", [&] { doc = Plata(9101, 300); }, "700.00"},
        {"the payment changed to 250", [&] { Modifica(doc, 250); }, "750.00"},
        {"the payment saved again unchanged", [&] { Modifica(doc, 250); }, "750.00"},
        {"a second statement pays 750", [&] { Plata(9101, 750); }, "0.00"},
        {"the first statement deleted", [&] { Exec("SELECT pkg_trezor_sp_deleterecord(" + doc + ")"); }, "250.00"},
    };
    for (const Pas &p : pasi)
    {
        p.fa();
        EXPECT_EQ(Rest(9101), p.rest) << p.caz;
        EXPECT_EQ(Rest(9101), RestDinStingeri(9101)) << p.caz;
    }
}

// Writes that put a settlement's rows again: each leaves the settled rest counted once.
TEST_F(RestOblig, RowsWrittenAgainCountTheirSettlementOnce)
{
    // a statement whose second line settles the open advance of its first line
    {
        Exec("SELECT pkg_trezor_sp_insertrecord()");
        Exec("UPDATE tmp_trezor SET tipdoc = 30, datadoc = '2024-03-14', an = 2024, luna = 3, operat = 1, "
             "subunitatea = 2");
        Exec("INSERT INTO tmp_trezor1 (codtrezor1, codtrezor, indexlocal, doc, valdoc, datadoc) VALUES "
             "(-1, 0, 1, 'OP', 500, '2024-03-14'), (-2, 0, 2, 'OP', 200, '2024-03-14')");
        Exec("INSERT INTO tmp_general (codgeneral, coddoc, semnificatie) VALUES (-1, -1, 410), (-2, -2, 420)");
        Exec("INSERT INTO tmp_obligpif (codobligpif, codgeneral, codtrezor1, valoare, rest, semnificatie) VALUES "
             "(-1, -1, -1, 500, 500, 410), (-2, -2, -2, 200, 0, 420)");
        Exec("INSERT INTO tmp_stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (-1, -1, -2, 200)");
        const std::string doc = Val("SELECT precid FROM pkg_trezor_sp_postrecords(1, 0)");
        const std::string avans = Val("SELECT o.codobligpif FROM obligpif o JOIN trezor1 l ON l.codtrezor1 = "
                                      "o.codtrezor1 WHERE l.codtrezor = " +
                                      doc + " AND o.semnificatie = 410");
        EXPECT_EQ(Rest(std::stoll(avans)), "300.00") << "settled inside its own document";
        Modifica(doc, 200);
        EXPECT_EQ(Rest(std::stoll(avans)), "300.00") << "that document saved again";
    }
    // a customs import writes its obligations and their settlements anew on every save
    {
        Exec("INSERT INTO intrari (codintr, tipdoc, an, luna, operat, anulat) VALUES (9200, 5, 2024, 3, 1, 0)");
        Obligatie(9201, 5, 9200, 1000);
        Plata(9201, 300);
        EXPECT_EQ(Rest(9201), "700.00");
        Exec("SELECT pkg_dvi_sp_gotorecord(9200)");
        EXPECT_EQ(Val("SELECT rest::text FROM tmp_obligpif WHERE codobligpif = 9201"), "700.00") << "loaded as stored";
        Val("SELECT precid FROM pkg_dvi_sp_postrecords(0, 9200)");
        EXPECT_EQ(Rest(9201), "700.00") << "the paid import saved again";
        EXPECT_EQ(Rest(9201), RestDinStingeri(9201));
    }
}

// Deleting an output takes its cash and bank settlements away; what they held comes back once, and a settlement by
// another kind of document stays counted.
TEST_F(RestOblig, AnOutputGivingUpItsBankSettlementsGetsWhatTheyHeldBackOnce)
{
    Obligatie(9301, 19, 9300, 1000);
    Plata(9301, 300);
    Plata(9301, 100);
    Obligatie(9310, 28, 9310, -50);
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9311, 9301, 9310, 50)");
    EXPECT_EQ(Rest(9301), "550.00");
    Exec("SELECT pkg_iesiri_sterge_stingeri_trezor(9300)");
    EXPECT_EQ(Rest(9301), "950.00") << "only the compensation's settlement is left";
    EXPECT_EQ(Rest(9301), RestDinStingeri(9301));
}

// A split-VAT settlement holds the VAT apart: it lowers the VAT rest and leaves the plain rest alone, and the other
// way round; an obligation without VAT keeps its VAT rest as written.
TEST_F(RestOblig, SplitVatSettlementsLowerTheVatRestAndPlainOnesTheRest)
{
    struct Caz
    {
        const char *caz;
        double suma, tva;
        const char *rest, *restTVA;
    };
    const std::vector<Caz> cazuri = {
        {"the VAT paid apart", 0, 190, "1190.00", "0.00"},
        {"then the value without VAT", 1000, 0, "190.00", "0.00"},
    };
    Obligatie(9401, 19, 9400, 1190, 190);
    for (const Caz &k : cazuri)
    {
        Plata(9401, k.suma, k.tva);
        EXPECT_EQ(Rest(9401), k.rest) << k.caz;
        EXPECT_EQ(Val("SELECT resttva::numeric(15,2)::text FROM obligpif WHERE codobligpif = 9401"), k.restTVA)
            << k.caz;
    }
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, semnificatie) VALUES (9411, 19, 9410, 200)");
    Exec(
        "INSERT INTO obligpif (codobligpif, codgeneral, semnificatie, valoare, rest) VALUES (9411, 9411, 200, 80, 80)");
    Plata(9411, 30);
    EXPECT_EQ(Rest(9411), "50.00");
    EXPECT_EQ(Val("SELECT COALESCE(resttva::text, 'null') FROM obligpif WHERE codobligpif = 9411"), "null");
}
} // namespace

// A statement open while another document settles its open advance: its save writes the rest it loaded, and the rest
// stays what the settlements leave; its line paying an invoice keeps the rest it wrote.
TEST_F(RestOblig, ASettlementMadeWhileTheDocumentWasOpenSurvivesItsSave)
{
    Obligatie(9402, 19, 9403, 100);
    Exec("SELECT pkg_trezor_sp_insertrecord()");
    Exec("UPDATE tmp_trezor SET tipdoc = 30, datadoc = '2024-03-14', an = 2024, luna = 3, operat = 1, "
         "subunitatea = 2");
    Exec("INSERT INTO tmp_trezor1 (codtrezor1, codtrezor, indexlocal, doc, valdoc, datadoc) VALUES "
         "(-1, 0, 1, 'OP', 500, '2024-03-14'), (-2, 0, 2, 'OP', 100, '2024-03-14')");
    Exec("INSERT INTO tmp_general (codgeneral, coddoc, semnificatie) VALUES (-1, -1, 410), (-2, -2, 420)");
    Exec("INSERT INTO tmp_obligpif (codobligpif, codgeneral, codtrezor1, valoare, rest, semnificatie) VALUES "
         "(-1, -1, -1, 500, 500, 410), (-2, -2, -2, 100, 0, 420)");
    Exec("INSERT INTO tmp_stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (-1, 9402, -2, 100)");
    const std::string doc = Val("SELECT precid FROM pkg_trezor_sp_postrecords(1, 0)");
    auto linie = [&](int semnif)
    {
        return std::stoll(Val("SELECT o.codobligpif FROM obligpif o JOIN trezor1 l ON l.codtrezor1 = o.codtrezor1 "
                              "WHERE l.codtrezor = " +
                              doc + " AND o.semnificatie = " + std::to_string(semnif)));
    };
    const int64_t avans = linie(410), stingator = linie(420);
    ASSERT_EQ(Rest(avans), "500.00");
    ASSERT_EQ(Rest(9402), "0.00");
    Exec("SELECT pkg_trezor_sp_gotorecord(" + doc + ")");
    // meanwhile a compensation settles 150 of the advance
    Obligatie(9401, 28, 9400, 150);
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (99401, " +
         std::to_string(avans) + ", 9401, 150)");
    ASSERT_EQ(Rest(avans), "350.00");
    Val("SELECT precid FROM pkg_trezor_sp_postrecords(0, " + doc + ")");
    EXPECT_EQ(Rest(avans), "350.00");
    EXPECT_EQ(Rest(avans), RestDinStingeri(avans));
    EXPECT_EQ(Rest(stingator), "0.00") << "a settling line keeps the rest its document wrote";
}
