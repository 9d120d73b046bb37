// The month's journal rebuilt over documents saved the normal way through their windows (a goods receipt and a sale
// invoice of the first week): the rebuilt journal is, document by document and account pair by account pair, the
// one the saves wrote; and what an output packet gives the posting (partner accounts, delivery rows, stock lots).
#include "tests/flows/FlowFixture.h"

#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/NIesiriDB.h"
#include "documents/posting/JurnRefac.h"
#include "platform/rtl/Exceptions.h"
#include "tests/framework/controls/FormsTestEnv.h"

FORMS_TEST_ENVIRONMENT;

namespace
{

class RebuildSaved : public flows::FirstWeek
{
protected:
    // the month's journal per document and account pair, read straight from the firm tables
    std::string Jurnal()
    {
        return V("SELECT COALESCE(string_agg(x, ' ' ORDER BY x), '') FROM (SELECT j.tipdoc || ':' || j.coddoc || ':' || "
                 "d.simbol || '/' || c.simbol || '=' || sum(j.valoare) x FROM jurnal j JOIN ncont d ON d.codcont = "
                 "j.contd JOIN ncont c ON c.codcont = j.contc WHERE j.an = 2024 AND j.luna = 1 GROUP BY j.tipdoc, "
                 "j.coddoc, d.simbol, c.simbol) y");
    }
};

TEST_F(RebuildSaved, TheRebuiltMonthIsTheJournalTheSavesWrote)
{
    ASSERT_TRUE(Inainte(4));
    const std::string inainte = Jurnal();
    // both documents posted on save
    ASSERT_NE(inainte.find("19:" + std::to_string(Factura) + ":"), std::string::npos) << inainte;
    ASSERT_NE(inainte.find("1:" + std::to_string(Receptie) + ":"), std::string::npos) << inainte;
    Oricare(); // the full rebuild's question, answered OK
    SkipAllMessages = false;
    EXPECT_TRUE(MakeJurnal(trjAll, nullptr, nullptr, nullptr, false)) << Toate();
    // nothing but the question: no document abandoned
    EXPECT_EQ(Afisate.size(), 1u) << Toate();
    EXPECT_EQ(Jurnal(), inainte);
    EXPECT_EQ(V("SELECT count(*) FROM jurnal1 WHERE an = 2024 AND luna = 1 AND COALESCE(dirty, 0) <> 0"), "0");
}

TEST_F(RebuildSaved, AnOutputPacketGivesThePostingWhatTheSalesWindowGaveIt)
{
    ASSERT_TRUE(Inainte(4));
    Exec("SELECT pkg_service_get_iesiri_for_jurnal(1, 100)");
    // the client's monthly record: every account of its accounting type's version in force, by name
    EXPECT_EQ(V("SELECT count(*) FROM pg_temp.tmp_iopartdoc d JOIN iesiri e ON e.partener = d.codpart AND e.codies = " +
                IntToStr(Factura) +
                " JOIN LATERAL (SELECT v.codiopart FROM npart1 v WHERE v.codpart = d.codpart AND v.anstart * 12 + "
                "v.lunastart <= 2024 * 12 + 1 ORDER BY v.anstart * 12 + v.lunastart DESC LIMIT 1) v ON true JOIN "
                "LATERAL (SELECT t.* FROM iopart1 t WHERE t.codiopart = v.codiopart AND t.anstart * 12 + t.lunastart "
                "<= 2024 * 12 + 1 ORDER BY t.anstart * 12 + t.lunastart DESC LIMIT 1) t ON true WHERE d.codiopart1 = "
                "t.codiopart1 AND d.codiopart = t.codiopart AND d.contclient = t.contclient AND d.contfurnizor IS NOT "
                "DISTINCT FROM t.contfurnizor AND d.contclient IS NOT NULL"),
              "1");
    // each delivery row carries its total's management unit and accounting type and its lot's price
    EXPECT_EQ(V("SELECT count(*) || '/' || count(*) FILTER (WHERE l.gest = t.gest AND l.codioart = t.codioart AND "
                "l.codobiect = t.codobiect AND l.pretinreg = s.pret) FROM pg_temp.tmp_livr1 l JOIN pg_temp.tmp_livrtot "
                "t ON t.codlivrtot = l.codlivrtot JOIN nirstoc s ON s.codnirstoc = l.codnirstoc"),
              "2/2");
    // the lots the deliveries take from are the receipt's, not the invoice's own: none of them in the packet, whose
    // receipt lines carry the invoice lines' codes
    EXPECT_EQ(V("SELECT ((SELECT count(*) FROM pg_temp.tmp_livr1 l JOIN nirstoc s ON s.codnirstoc = l.codnirstoc JOIN "
                "iesiri1 e ON e.codies1 = s.codintr1) > 0)::int"),
              "1")
        << "the fixture's receipt and invoice lines no longer share codes: the check below meets no such lot";
    EXPECT_EQ(V("SELECT count(*) FROM pg_temp.tmp_nirstoc WHERE codnir NOT IN (SELECT codnir FROM pg_temp.tmp_nir)"),
              "0");
}

// A user opens the saved invoice again and saves it unchanged: its deliveries, loaded from the firm's tables, carry
// what its posting needs, so the journal and the stock stay as the first save left them.
TEST_F(RebuildSaved, ASavedInvoiceOpenedAgainAndSavedUnchangedKeepsItsJournalAndItsStock)
{
    ASSERT_TRUE(Inainte(4));
    const std::string jurnal = Jurnal();
    const std::string stoc = Stoc(Obiect) + " | " + Stoc(2);
    ASSERT_TRUE(DeschideIesire(Factura, 19));
    Raspunsuri(IesiriDB);
    TQlvDBMasterTable *t = IesiriDB->IesTable;
    t->SkipCancelMess = true;
    t->NetEdit();
    SkipAllMessages = false;
    std::string eroare;
    try
    {
        t->NetPost();
    }
    catch (const Exception &e)
    {
        eroare = e.Message().toStdString();
    }
    std::string m;
    for (const String &x : Mesaje)
        m += x.toStdString() + " | ";
    EXPECT_EQ(eroare, "") << m << Toate();
    EXPECT_TRUE(Mesaje.empty()) << m;
    EXPECT_EQ(Jurnal(), jurnal);
    EXPECT_EQ(Stoc(Obiect) + " | " + Stoc(2), stoc);
    InchideVanzare();
}

// The same for the goods receipt opened again and saved unchanged.
TEST_F(RebuildSaved, ASavedReceiptOpenedAgainAndSavedUnchangedKeepsItsJournalAndItsStock)
{
    ASSERT_TRUE(Inainte(3));
    // the supplier's seat chosen after the supplier is the one stored (choosing it does not change the supplier again)
    EXPECT_EQ(V("SELECT codlocatie::text FROM intrari WHERE codintr = " + IntToStr(Receptie)), std::to_string(FurnLoc));
    const std::string jurnal = Jurnal();
    const std::string stoc = Stoc(Obiect) + " | " + Stoc(2);
    ASSERT_TRUE(DeschideIntrare(Receptie, 1, false));
    TQlvDBMasterTable *t = IntrariDB->IntrTable;
    t->SkipCancelMess = true;
    t->NetEdit();
    SkipAllMessages = false;
    std::string eroare;
    try
    {
        t->NetPost();
    }
    catch (const Exception &e)
    {
        eroare = e.Message().toStdString();
    }
    EXPECT_EQ(eroare, "") << Toate();
    EXPECT_EQ(Jurnal(), jurnal);
    EXPECT_EQ(Stoc(Obiect) + " | " + Stoc(2), stoc);
    t->Close();
    TQlvDBModule::ReleaseModule(IntrariDB);
}

} // namespace
