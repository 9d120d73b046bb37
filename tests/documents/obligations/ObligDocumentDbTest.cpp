// An input invoice's, an output invoice's and a customs import's partner records and due dates through their
// server saves on the sandbox: written with the document, read back equal in another session, written over when a
// due date changes, a payment another document saved while the document was open kept through its save, and the
// delete refused while the document is paid, complete once it is not. The working tables are filled as the
// document windows' obligation objects fill them (the document's own type, temporary keys below 0).
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvSQLConnection.h"
#include "platform/rtl/Exceptions.h"

#include <string>
#include <vector>

namespace
{
// One kind of document: its type, its package's routines and header working table.
struct Fel
{
    const char *nume;
    int tip;
    const char *pkg;
    const char *antet;
};
const std::vector<Fel> feluri = {
    {"input invoice", 1, "pkg_intrari", "tmp_intrari"},
    {"output invoice", 19, "pkg_iesiri", "tmp_iesiri"},
    {"customs import", 5, "pkg_dvi", "tmp_intrari"},
};

class ObligDocument : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        a = Sesiune();
        b = Sesiune();
    }

    TQlvSQLConnection *Sesiune()
    {
        TQlvSQLConnection *c = NewConnection();
        c->Open();
        c->ExecSQL("SELECT pkg_globals_setuserid(1)");
        c->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
        c->ExecSQL("SELECT qlv_creeaza_tabele_lucru((SELECT array_agg(DISTINCT t) FROM qlv_temp_uz, unnest(tabele) t "
                   "WHERE obiect IN ('pkg_trezor_sp_insertrecord', 'pkg_trezor_sp_gotorecord', "
                   "'pkg_intrari_sp_insertrecord', 'pkg_intrari_sp_gotorecord', 'pkg_iesiri_sp_insertrecord', "
                   "'pkg_iesiri_sp_gotorecord', 'pkg_dvi_sp_gotorecord', 'pkg_dvi_empty_dvi_temptables') "
                   "AND t <> '*'))");
        return c;
    }

    static void Exec(TQlvSQLConnection *c, const std::string &sql) { c->ExecSQL(String::fromStdString(sql)); }
    static std::string Val(TQlvSQLConnection *c, const std::string &sql)
    {
        return Scalar(c, String::fromStdString(sql)).toStdString();
    }
    // The server's refusal, empty when the statement passes.
    static std::string Eroare(TQlvSQLConnection *c, const std::string &sql)
    {
        try
        {
            c->ExecSQL(String::fromStdString(sql));
        }
        catch (const Exception &e)
        {
            return e.Message().toStdString();
        }
        return "";
    }

    // A new document of 1000 in two due dates (600 on 10 Feb, 400 on 10 Mar) under one partner record; avans, when
    // given, is another document's obligation the first due date settles by 100. Answers the document's code.
    std::string Nou(TQlvSQLConnection *c, const Fel &f, int64_t avans = 0)
    {
        Exec(c, std::string("SELECT ") + f.pkg + "_sp_insertrecord()");
        Exec(c, std::string("UPDATE ") + f.antet + " SET tipdoc = " + std::to_string(f.tip) + ", nrdoc = " +
                    std::to_string(8100 + ++numar) +
                    ", datadoc = '2024-01-12', an = 2024, luna = 1, operat = 1, anulat = 0, partener = 1, "
                    "valdoc = 1000");
        Exec(c, "INSERT INTO tmp_general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES (-1, " +
                    std::to_string(f.tip) + ", 0, 0, 1, 100)");
        Exec(c, "INSERT INTO tmp_obligpif (codobligpif, codgeneral, termen, valoare, rest, codpart, icont, "
                "semnificatie, tipplata) VALUES (-1, -1, '2024-02-10', 600, 600, 1, 2, 100, 1), "
                "(-2, -1, '2024-03-10', 400, 400, 1, 2, 100, 1)");
        if (avans)
            Exec(c, "INSERT INTO tmp_stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (-1, " +
                        std::to_string(avans) + ", -1, 100)");
        return Salveaza(c, f, "1, 0");
    }
    static std::string Salveaza(TQlvSQLConnection *c, const Fel &f, const std::string &args)
    {
        return Val(c, std::string("SELECT precid FROM ") + f.pkg + "_sp_postrecords(" + args + ")");
    }
    static void Deschide(TQlvSQLConnection *c, const Fel &f, const std::string &doc)
    {
        Exec(c, std::string("SELECT ") + f.pkg + "_sp_gotorecord(" + doc + ")");
    }

    // The document's stored due dates as the firm tables hold them: term, value, rest, and the partner record's
    // type and code.
    static std::string Stocate(TQlvSQLConnection *c, const Fel &f, const std::string &doc)
    {
        return Val(c, "SELECT string_agg(to_char(o.termen, 'YYYY-MM-DD') || ' ' || o.valoare || ' ' || o.rest || ' ' || g.tipdoc || '/' || "
                      "g.coddoc, ', ' ORDER BY o.termen) FROM obligpif o JOIN general g ON g.codgeneral = "
                      "o.codgeneral WHERE g.tipdoc = " +
                          std::to_string(f.tip) + " AND g.coddoc = " + doc);
    }
    // The same read from the working tables a go-to filled.
    static std::string Incarcate(TQlvSQLConnection *c)
    {
        return Val(c, "SELECT string_agg(to_char(o.termen, 'YYYY-MM-DD') || ' ' || o.valoare::numeric(15,2) || ' ' || o.rest::numeric(15,2) "
                      "|| ' ' || g.tipdoc || '/' || g.coddoc, ', ' ORDER BY o.termen) FROM tmp_obligpif o "
                      "JOIN tmp_general g ON g.codgeneral = o.codgeneral");
    }
    static std::string Obligatie(TQlvSQLConnection *c, const Fel &f, const std::string &doc, const char *termen)
    {
        return Val(c, "SELECT o.codobligpif FROM obligpif o JOIN general g ON g.codgeneral = o.codgeneral WHERE "
                      "g.tipdoc = " +
                          std::to_string(f.tip) + " AND g.coddoc = " + doc + " AND o.termen = '" + termen + "'");
    }
    // A bank statement of one line paying obligation stins by suma; answers its code.
    static std::string Plata(TQlvSQLConnection *c, const std::string &stins, double suma)
    {
        Exec(c, "SELECT pkg_trezor_sp_insertrecord()");
        Exec(c, "UPDATE tmp_trezor SET tipdoc = 30, datadoc = '2024-03-14', an = 2024, luna = 3, operat = 1, "
                "subunitatea = 2");
        Exec(c, "INSERT INTO tmp_trezor1 (codtrezor1, codtrezor, indexlocal, doc, valdoc, datadoc) VALUES "
                "(-1, 0, 1, 'OP', " +
                    std::to_string(suma) + ", '2024-03-14')");
        Exec(c, "INSERT INTO tmp_general (codgeneral, coddoc, semnificatie) VALUES (-1, -1, 400)");
        Exec(c, "INSERT INTO tmp_obligpif (codobligpif, codgeneral, codtrezor1, valoare, rest, semnificatie) VALUES "
                "(-1, -1, -1, " +
                    std::to_string(suma) + ", 0, 400)");
        Exec(c, "INSERT INTO tmp_stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (-1, " + stins +
                    ", -1, " + std::to_string(suma) + ")");
        return Val(c, "SELECT precid FROM pkg_trezor_sp_postrecords(1, 0)");
    }
    // The rest read apart from the stored one: the value less all its settlements.
    static std::string RestDinStingeri(TQlvSQLConnection *c, const std::string &cod)
    {
        return Val(c, "SELECT (o.valoare - COALESCE((SELECT sum(s.valoare) FROM stingere s WHERE s.codstinspif = "
                      "o.codobligpif), 0))::numeric(15,2)::text FROM obligpif o WHERE o.codobligpif = " +
                          cod);
    }
    static std::string Rest(TQlvSQLConnection *c, const std::string &cod)
    {
        return Val(c, "SELECT rest::text FROM obligpif WHERE codobligpif = " + cod);
    }
    // Rows of the firm's obligation tables that name the document: partner records, obligations, settlements they
    // make or take.
    static std::string Randuri(TQlvSQLConnection *c, const Fel &f, const std::string &doc)
    {
        const std::string g = "SELECT codgeneral FROM general WHERE tipdoc = " + std::to_string(f.tip) +
                              " AND coddoc = " + doc;
        const std::string o = "SELECT codobligpif FROM obligpif WHERE codgeneral IN (" + g + ")";
        return Val(c, "SELECT (SELECT count(*) FROM general WHERE codgeneral IN (" + g + ")) || ' ' || "
                      "(SELECT count(*) FROM obligpif WHERE codobligpif IN (" + o + ")) || ' ' || "
                      "(SELECT count(*) FROM stingere WHERE codstinspif IN (" + o + ") OR codstingatorpif IN (" + o +
                          "))");
    }

    TQlvSQLConnection *a = nullptr, *b = nullptr;
    int numar = 0;
};

// Saved, read back in another session equal to what the firm tables hold (value summed apart), then saved again with
// one due date moved: the obligations keep their codes and the document keeps one partner record.
TEST_F(ObligDocument, TwoDueDatesAreSavedReadBackInAnotherSessionAndWrittenOverWhenOneChanges)
{
    for (const Fel &f : feluri)
    {
        const std::string doc = Nou(a, f);
        const std::string t = std::to_string(f.tip) + "/" + doc;
        const std::string stocat = "2024-02-10 600.00 600.00 " + t + ", 2024-03-10 400.00 400.00 " + t;
        EXPECT_EQ(Stocate(b, f, doc), stocat) << f.nume;
        EXPECT_EQ(Val(b, "SELECT sum(o.valoare)::text FROM obligpif o WHERE o.codgeneral IN (SELECT codgeneral FROM "
                         "general WHERE tipdoc = " +
                             std::to_string(f.tip) + " AND coddoc = " + doc + ")"),
                  "1000.00")
            << f.nume;
        Deschide(b, f, doc);
        EXPECT_EQ(Incarcate(b), stocat) << f.nume;
        EXPECT_EQ(Val(b, "SELECT count(*) FROM tmp_obligpif_initial"), "2") << f.nume;
        const std::string inainte = Val(b, "SELECT string_agg(codobligpif::text, ',' ORDER BY codobligpif) FROM "
                                           "tmp_obligpif");

        Exec(b, "UPDATE tmp_obligpif SET termen = '2024-04-10' WHERE termen = '2024-03-10'");
        EXPECT_EQ(Salveaza(b, f, "0, " + doc), doc) << f.nume;
        EXPECT_EQ(Stocate(a, f, doc), "2024-02-10 600.00 600.00 " + t + ", 2024-04-10 400.00 400.00 " + t) << f.nume;
        EXPECT_EQ(Val(a, "SELECT string_agg(o.codobligpif::text, ',' ORDER BY o.codobligpif) FROM obligpif o JOIN "
                         "general g ON g.codgeneral = o.codgeneral WHERE g.tipdoc = " +
                             std::to_string(f.tip) + " AND g.coddoc = " + doc),
                  inainte)
            << f.nume;
        EXPECT_EQ(Randuri(a, f, doc), "1 2 0") << f.nume;
    }
}

// Session a has the document open while session b pays 250 of its first due date: a's save keeps the payment and
// the rest it leaves, the payment is not loaded as the document's own, and a due date it settled cannot be removed.
TEST_F(ObligDocument, APaymentSavedWhileTheDocumentIsOpenSurvivesTheDocumentsSave)
{
    for (const Fel &f : feluri)
    {
        const std::string doc = Nou(a, f);
        const std::string prima = Obligatie(a, f, doc, "2024-02-10");
        Deschide(a, f, doc);
        Plata(b, prima, 250);
        EXPECT_EQ(Rest(a, prima), "350.00") << f.nume;

        Exec(a, "UPDATE tmp_obligpif SET termen = '2024-04-10' WHERE termen = '2024-03-10'");
        Salveaza(a, f, "0, " + doc);
        EXPECT_EQ(Val(a, "SELECT count(*) FROM stingere WHERE codstinspif = " + prima), "1") << f.nume;
        EXPECT_EQ(Rest(a, prima), "350.00") << f.nume << ": the rest loaded before the payment is not written back";
        EXPECT_EQ(Rest(a, prima), RestDinStingeri(a, prima)) << f.nume;

        Deschide(a, f, doc);
        EXPECT_EQ(Val(a, "SELECT count(*) FROM tmp_stingere"), "0") << f.nume;
        Exec(a, "DELETE FROM tmp_obligpif WHERE codobligpif = " + prima);
        EXPECT_EQ(Eroare(a, std::string("SELECT precid FROM ") + f.pkg + "_sp_postrecords(0, " + doc + ")"),
                  "Obligatia " + prima + " este stinsa de alte documente si nu poate fi stearsa !")
            << f.nume;
        EXPECT_EQ(Val(a, "SELECT count(*) FROM stingere WHERE codstinspif = " + prima), "1") << f.nume;
    }
}

// The delete is refused while another document pays the document, and leaves its rows as they were; with the
// payment gone it removes the partner record, obligations and the settlement the document made of an advance, whose
// rest comes back.
TEST_F(ObligDocument, DeleteIsRefusedWhileAnotherDocumentPaysItAndRemovesItsOwnRowsOtherwise)
{
    int64_t avans = 9500;
    for (const Fel &f : feluri)
    {
        ++avans;
        Exec(a, "INSERT INTO general (codgeneral, tipdoc, coddoc, semnificatie) VALUES (" + std::to_string(avans) +
                    ", 30, " + std::to_string(avans) + ", 410)");
        Exec(a, "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, valoare, rest) VALUES (" +
                    std::to_string(avans) + ", " + std::to_string(avans) + ", 1, 410, -300, -300)");
        const std::string doc = Nou(a, f, avans);
        EXPECT_EQ(Rest(a, std::to_string(avans)), "-400.00") << f.nume << ": settled by the document";
        const std::string a2 = Obligatie(a, f, doc, "2024-03-10");
        const std::string plata = Plata(b, a2, 400);
        EXPECT_EQ(Randuri(a, f, doc), "1 2 2") << f.nume;

        EXPECT_EQ(Eroare(a, std::string("SELECT ") + f.pkg + "_sp_deleterecord(" + doc + ")"),
                  "Documentul are obligatii stinse de alte documente si nu poate fi sters !")
            << f.nume;
        EXPECT_EQ(Randuri(a, f, doc), "1 2 2") << f.nume;
        EXPECT_EQ(Val(a, std::string("SELECT count(*) FROM ") + (f.tip == 19 ? "iesiri WHERE codies = " :
                                                                               "intrari WHERE codintr = ") + doc),
                  "1")
            << f.nume;

        Exec(b, "SELECT pkg_trezor_sp_deleterecord(" + plata + ")");
        EXPECT_EQ(Eroare(a, std::string("SELECT ") + f.pkg + "_sp_deleterecord(" + doc + ")"), "") << f.nume;
        EXPECT_EQ(Randuri(a, f, doc), "0 0 0") << f.nume;
        EXPECT_EQ(Val(a, "SELECT count(*) FROM stingere WHERE codstinspif = " + std::to_string(avans)), "0")
            << f.nume;
        EXPECT_EQ(Rest(a, std::to_string(avans)), "-300.00") << f.nume;
        EXPECT_EQ(Val(a, std::string("SELECT count(*) FROM ") + (f.tip == 19 ? "iesiri WHERE codies = " :
                                                                               "intrari WHERE codintr = ") + doc),
                  "0")
            << f.nume;
    }
}
} // namespace
