// The smaller generator families over the sandbox: parcels, recipes, opportunities, promotions, targets,
// compensations, fixed-asset documents and accounting notes written through their packages and read back, and how
// each answers a refused post.
#include "documents/generator/DocGenerator.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "session/ConstGlobals.h"

#include <initializer_list>
#include <utility>

namespace
{
using doctests::DocTests;

// Tests fill a generator's Tmp tables with rows under negative keys, call DoPostRecord and then
// query the database by the RecID left in the generator. Detail rows name their parent by that
// same negative key, so the two must agree before the post. Tests of stored documents build a
// second generator from the id and check what it loads or rewrites. Refusals are forced by a
// trigger set on the target table before the post, or by leaving out a required field. RecID is
// preset to a non-zero number in those tests, so that a cleared id can be told from an untouched
// one.
class FamiliiDb : public DocTests
{
protected:
    // Counts, ids and amounts are all compared as doubles, which is exact for the whole numbers
    // and halves used here.
    double Num(const String &sql) { return a->ExecSQLScalar(sql).AsFloat(); }
    // A trigger that refuses every new row of the table with a two-line message.
    void Refuza(const String &Tabela)
    {
        // OR REPLACE lets one test call Refuza for several tables, as they share this function.
        // The doubled backslash leaves \n for PostgreSQL, whose E'' string turns it into a line
        // break.
        Superuser("CREATE OR REPLACE FUNCTION demo.refuza_rand() RETURNS trigger LANGUAGE plpgsql AS "
                  "$$ BEGIN RAISE EXCEPTION E'Document refuzat\\nMotivul'; END $$");
        // Trigger names are unique per table, so "refuza" can stand on several tables, but a
        // second call for the same table would fail. Only inserts are refused; updates and deletes
        // pass.
        Superuser("CREATE TRIGGER refuza BEFORE INSERT ON demo." + Tabela +
                  " FOR EACH ROW EXECUTE FUNCTION demo.refuza_rand()");
    }
};

// One row of the table: its fields by name.
void Rand(TDataSet *t, std::initializer_list<std::pair<const char *, double>> Campuri)
{
    // Each call adds one row. Fields that are not listed stay as Append leaves them, which a test
    // can use to post an incomplete row.
    t->Append();
    // Values travel as doubles, keys included, so dates and texts need their own setters outside
    // this helper.
    for (const auto &c : Campuri)
        t->FieldByName(c.first)->SetAsFloat(c.second);
    t->Post();
}

// ---- parcels ----

void Pachet(TGenerarePachet &g)
{
    // The parcel's key -1 is repeated in the codpachete of every row below; the two positions need
    // different keys of their own, -1 and -2.
    Rand(g.TmpPachete, {{"codpachete", -1}, {"codpart", 7001}, {"operat", 1}});
    Rand(g.TmpPachete1, {{"codpachete1", -1}, {"codpachete", -1}, {"tipdoc", 19}, {"coddoc", 900}});
    Rand(g.TmpPacheteObj, {{"codpacheteobj", -1}, {"codpachete", -1}, {"codnirstoc", 5}, {"cant", 2}});
    Rand(g.TmpPacheteObj, {{"codpacheteobj", -2}, {"codpachete", -1}, {"codnirstoc", 6}, {"cant", 3}});
    Rand(g.TmpPacheteObjL, {{"codpacheteobjl", -1}, {"codpachete", -1}, {"codlivr1", 11}, {"cant", 4}});
}

TEST_F(FamiliiDb, AParcelIsPostedWithItsDocumentsPositionsAndDeliveryLines)
{
    TGenerarePachet g;
    Pachet(g);
    ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
    // Read only after the post, when RecID holds the key given by the database instead of the -1
    // of the Tmp tables.
    const String id = IntToStr(g.RecID);
    ASSERT_GT(g.RecID, 0);
    EXPECT_EQ(Num("SELECT codpart FROM pachete WHERE codpachete = " + id), 7001);
    EXPECT_EQ(Num("SELECT coddoc FROM pachete1 WHERE codpachete = " + id), 900);
    // 2 + 3 = 5 shows that both positions were stored under the new key, which a check of a single
    // row would not.
    EXPECT_EQ(Num("SELECT sum(cant) FROM pacheteobj WHERE codpachete = " + id), 5);
    EXPECT_EQ(Num("SELECT sum(cant) FROM pacheteobjl WHERE codpachete = " + id), 4);
}

// A refused parcel is not reported by the generator: false, the id it had, the text kept for the caller.
TEST_F(FamiliiDb, ARefusedParcelAnswersFalseKeepingItsIdAndTheText)
{
    Refuza("pachete");
    TGenerarePachet g;
    Pachet(g);
    g.RecID = 55;
    EXPECT_FALSE(g.DoPostRecord());
    EXPECT_EQ(g.RecID, 55);
    // The single line break raised by the trigger is expected here as two carriage returns.
    EXPECT_TRUE(g.EroareOracle.contains("Document refuzat\r\rMotivul")) << g.EroareOracle.toStdString();
}

// ---- recipes ----

int64_t Reteta(TGenerareReteta &g, bool CuCommit)
{
    Rand(g.TmpProdComp, {{"codprodcomp", -1}, {"codobiect", 4100}, {"cant", 1}});
    Rand(g.TmpProdMat, {{"codprodmat", -1}, {"codprodcomp", -1}, {"codobiect", 4101}, {"cant", 2.5}});
    Rand(g.TmpProdMat, {{"codprodmat", -2}, {"codprodcomp", -1}, {"codobiect", 4102}, {"cant", 1}});
    // EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function that
    // returns a value. Callers therefore check the returned id themselves.
    EXPECT_TRUE(g.DoPostRecord(5, CuCommit)) << g.EroareOracle.toStdString();
    return g.RecID;
}

TEST_F(FamiliiDb, ARecipeTellsThePackageWhetherItsPostCommitsAndPutsTheDefaultBack)
{
    TGenerareReteta g(0, false, a);
    const int64_t id = Reteta(g, false);
    ASSERT_GT(id, 0);
    // current_setting reads a value of the database session, so the query has to run in the
    // session that posted. The 0 comes from CuCommit false and stays, while DO_COMMIT must be back
    // at 1.
    EXPECT_EQ(Val("SELECT current_setting('PKG_PRODCOMP.COMMIT_LA_POST')"), "0");
    EXPECT_EQ(Val("SELECT current_setting('PKG_PRODCOMP.DO_COMMIT')"), "1");
    // 2.5 + 1 = 3.5, so both materials reached the new recipe.
    EXPECT_EQ(Num("SELECT sum(cant) FROM prodmat WHERE codprodcomp = " + IntToStr(id)), 3.5);
}

TEST_F(FamiliiDb, ARecipeLoadedByIdFillsTheTablesWhileAMissingOneLeavesThemEmpty)
{
    int64_t id = 0;
    {
        TGenerareReteta g(0, true, a);
        id = Reteta(g, true);
    }
    {
        TGenerareReteta g(id, false, a);
        // Loading fills the tables but leaves RecID at 0; the loaded id has to be kept by the
        // caller.
        EXPECT_EQ(g.RecID, 0);
        EXPECT_EQ(g.TmpProdComp->RecordCount(), 1);
        EXPECT_EQ(g.TmpProdMat->RecordCount(), 2);
        EXPECT_EQ(Val("SELECT current_setting('PKG_PRODCOMP.DO_COMMIT')"), "1");
    }
    // An id with no recipe behind it raises nothing in the constructor, and DO_COMMIT must be 1 on
    // this path too.
    TGenerareReteta g(987654321, false, a);
    EXPECT_EQ(g.TmpProdComp->RecordCount(), 0);
    EXPECT_EQ(Val("SELECT current_setting('PKG_PRODCOMP.DO_COMMIT')"), "1");
}

// ---- opportunities, promotions, targets: how each answers a refusal ----

TEST_F(FamiliiDb, OpportunitiesPromotionsAndTargetsArePosted)
{
    {
        TGenerareOportunitati g;
        Rand(g.TmpOportunitati, {{"codoportunitate", -1}, {"codpartener", 7001}, {"venitestimat", 1200}});
        Rand(g.TmpOportunitati1, {{"codoportunitate1", -1}, {"codoportunitate", -1}, {"codpart", 7001}});
        ASSERT_TRUE(g.DoPostRecord(2)) << g.EroareOracle.toStdString();
        EXPECT_EQ(Num("SELECT venitestimat FROM oportunitati WHERE codoportunitate = " + IntToStr(g.RecID)), 1200);
        EXPECT_EQ(Num("SELECT count(*) FROM oportunitati1 WHERE codoportunitate = " + IntToStr(g.RecID)), 1);
    }
    {
        TGenerarePromotii g(false, a);
        Rand(g.TmpPromo, {{"codpromo", -1}, {"tipdoc", 71}});
        Rand(g.TmpPromo1, {{"codpromo1", -1}, {"codpromo", -1}, {"codobiect", 4100}, {"discount", 10}});
        ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
        EXPECT_EQ(Num("SELECT discount FROM promo1 WHERE codpromo = " + IntToStr(g.RecID)), 10);
        g.DeleteRecord(g.RecID);
        EXPECT_EQ(Num("SELECT count(*) FROM promo WHERE codpromo = " + IntToStr(g.RecID)), 0);
    }
    TGenerareTarget g(false, a);
    Rand(g.TmpTarget, {{"codtargetag", -1}, {"codagent", 12}, {"valoare", 5000}});
    Rand(g.TmpTarget1, {{"codtargetag1", -1}, {"codtargetag", -1}, {"codobiect", 4100}, {"cant", 40}});
    ASSERT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
    EXPECT_EQ(Num("SELECT cant FROM targetag1 WHERE codtargetag = " + IntToStr(g.RecID)), 40);
}

// Each refusal as its member answers it: the kept families set RecID 0, the swallowed ones leave it.
TEST_F(FamiliiDb, ARefusedPostAnswersFalseAsEachFamilyDoes)
{
    {
        Refuza("oportunitati");
        TGenerareOportunitati g;
        Rand(g.TmpOportunitati, {{"codoportunitate", -1}});
        g.RecID = 9;
        EXPECT_FALSE(g.DoPostRecord(0));
        EXPECT_EQ(g.RecID, 9);
    }
    {
        // The second call in this test replaces the shared function and adds a trigger to another
        // table.
        Refuza("promo");
        TGenerarePromotii g(false, a);
        Rand(g.TmpPromo, {{"codpromo", -1}});
        g.RecID = 9;
        EXPECT_FALSE(g.DoPostRecord());
        EXPECT_EQ(g.RecID, 0);
        EXPECT_TRUE(g.EroareOracle.contains("Document refuzat\r\rMotivul")) << g.EroareOracle.toStdString();
    }
    TGenerareTarget g(false, a);
    // No trigger is needed here: the row has no codagent, and the post is refused with the text
    // about the missing agent.
    Rand(g.TmpTarget, {{"codtargetag", -1}, {"valoare", 5000}});
    g.RecID = 9;
    EXPECT_FALSE(g.DoPostRecord());
    EXPECT_EQ(g.RecID, 0);
    EXPECT_TRUE(g.EroareOracle.contains("Agentul targetului nu este completat")) << g.EroareOracle.toStdString();
}

// ---- fixed-asset documents ----

TEST_F(FamiliiDb, AFixedAssetDocumentIsPostedNewAndALoadedOneIsRewrittenUnderItsId)
{
    // The asset must be stored first, since the position refers to it by codmifix and the loaded
    // document is expected to bring its row into TmpMifix.
    Exec("INSERT INTO mifix (codmifix, nrinventar, tip) VALUES (8801, 'MF-1', 1)");
    int64_t id = 0;
    {
        TGenerareMifix g(81, 0);
        Rand(g.TmpMasterMifix, {{"codmastermifix", -1}, {"tipdoc", 81}});
        Rand(g.TmpFisaMF, {{"codfisamf", -1}, {"codmastermifix", -1}, {"codmifix", 8801}, {"tipoperatie", 2}});
        ASSERT_TRUE(g.DoPostRecord());
        id = g.RecID;
        ASSERT_GT(id, 0);
        EXPECT_EQ(Num("SELECT tipoperatie FROM fisamf WHERE codmastermifix = " + IntToStr(id)), 2);
    }
    // Id 0 above starts a new document; a stored id loads that document, so the next post rewrites
    // it.
    TGenerareMifix g(81, id);
    ASSERT_EQ(g.TmpFisaMF->RecordCount(), 1);
    ASSERT_EQ(g.TmpMifix->RecordCount(), 1);
    g.TmpFisaMF->Edit();
    g.TmpFisaMF->FieldByName("tipoperatie")->SetAsInteger(3);
    // Ends the edit of the row in the Tmp table; the stored position changes with DoPostRecord.
    g.TmpFisaMF->Post();
    ASSERT_TRUE(g.DoPostRecord());
    EXPECT_EQ(g.RecID, id);
    EXPECT_EQ(Num("SELECT count(*) FROM mastermifix WHERE codmastermifix = " + IntToStr(id)), 1);
    EXPECT_EQ(Num("SELECT tipoperatie FROM fisamf WHERE codmastermifix = " + IntToStr(id)), 3);
}

// The journal rewrite of a fixed-asset document tells once that its changes reach later months when one of the
// position's asset lines starts after the working month, also when the post is refused, and says nothing when they
// start in it.
TEST_F(FamiliiDb, TheJournalRewriteOfAnAssetTellsOnceOfLaterMonthsOnlyForLinesStartingAfterTheWorkingMonth)
{
    const TAnLuna l = g_AnLuna->Lucru();
    // The month after the working one, with the year carried over: 12/2024 gives 1/2025, while
    // 5/2024 gives 6/2024. Both values test l.Luna and must change together.
    const int urm = l.Luna == 12 ? 1 : l.Luna + 1, anUrm = l.Luna == 12 ? l.An + 1 : l.An;
    Exec("INSERT INTO mifix (codmifix, nrinventar, tip) VALUES (8803, 'MF-3', 1)");
    auto document = [this]
    {
        TGenerareMifix g(36, 0);
        Rand(g.TmpMasterMifix, {{"codmastermifix", -1}, {"tipdoc", 36}});
        Rand(g.TmpFisaMF, {{"codfisamf", -1}, {"codmastermifix", -1}, {"codmifix", 8803}, {"tipoperatie", 2}});
        EXPECT_TRUE(g.DoPostRecord());
        return g.RecID;
    };
    // Two separate documents, and a number for which this test posts none, used for the refused
    // case.
    const int64_t dupa = document(), inLuna = document(), lipsa = 99001;
    // Each asset line is tied to its case through codnirstoc, which holds the id later given to
    // RefaJurnalPeDoc. %2 and %3 appear twice, and Qt fills both places from one arg, so the first
    // and third lines start next month and seven values serve nine places.
    Exec(QString("INSERT INTO mifix1 (codmifix1, codmifix, codnirstoc, anstart, lunastart) VALUES "
                 "(88031, 8803, %1, %2, %3), (88032, 8803, %4, %5, %6), (88033, 8803, %7, %2, %3)")
             .arg(dupa).arg(anUrm).arg(urm).arg(inLuna).arg(l.An).arg(l.Luna).arg(lipsa));
    struct Caz
    {
        int64_t doc;
        bool mesaj, refuzat;
    } cazuri[] = {{dupa, true, false}, {inLuna, false, false}, {lipsa, true, true}};
    for (const Caz &c : cazuri)
    {
        // A fresh Mesaj for each case keeps the text empty unless this case shows a message.
        Mesaj m;
        if (c.mesaj)
            ExpectMessage(m);
        bool refuzat = false;
        // The exception is caught so that the message is still checked for the refused case and
        // the loop goes on.
        try
        {
            RefaJurnalPeDoc(0, c.doc, 36, 0);
        }
        catch (const Exception &)
        {
            refuzat = true;
        }
        EXPECT_EQ(refuzat, c.refuzat) << c.doc;
        // Zero pending expectations means the announced message did appear.
        EXPECT_EQ(h.PendingExpectations(), 0) << c.doc;
        EXPECT_EQ(m.text, String(c.mesaj ? "Modificarile asupra acestei pozitii se vor propaga in lunile urmatoare "
                                           "prin procedura de \"Inchidere de luna\""
                                         : ""))
            << c.doc;
    }
}

// ---- accounting notes and compensations ----

TEST_F(FamiliiDb, AnAccountingNoteIsPostedWhenItsJournalFailsAndItsRecordsTakeTheNotesPeriod)
{
    TGenerareNC g(false, a);
    g.TmpNC->Append();
    g.TmpNC->FieldByName("codnc")->SetAsInteger(-1);
    g.TmpNC->FieldByName("datadoc")->SetAsDateTime(EncodeDate(2024, 1, 15));
    g.TmpNC->FieldByName("an")->SetAsInteger(2024);
    g.TmpNC->FieldByName("luna")->SetAsInteger(1);
    g.TmpNC->FieldByName("valoare")->SetAsFloat(250);
    g.TmpNC->Post();
    Rand(g.TmpNC1, {{"codnc1", -1}, {"codnc", -1}, {"valoare", 250}});
    // a line without accounts: the journal engine tells why it gives no records, and the note goes without them
    Mesaj cont, inregistrari;
    // Both must be registered before the post, and in this order: the "COD ZERO" text is looked
    // for in the first and the missing records in the second.
    ExpectMessage(cont);
    ExpectMessage(inregistrari);
    // a record the caller wrote keeps its place and takes the note's period
    Rand(g.TmpJurnal, {{"codjurnal", -1}, {"an", 2023}, {"luna", 5}, {"valoare", 250}});
    ASSERT_TRUE(g.DoPostRecord());
    EXPECT_TRUE(cont.text.contains("COD ZERO")) << cont.text.toStdString();
    EXPECT_TRUE(inregistrari.text.contains("Nu pot genera inregistrarile contabile")) << inregistrari.text.toStdString();
    const String id = IntToStr(g.RecID);
    ASSERT_GT(g.RecID, 0);
    EXPECT_EQ(Num("SELECT valoare FROM nc1 WHERE codnc = " + id), 250);
    const String jurnal = "SELECT count(*) FROM jurnal WHERE tipdoc = 35 AND coddoc = " + id;
    // Makes sure there are records to look at, since the zero count below would also hold for an
    // empty journal.
    EXPECT_GE(Num(jurnal), 1);
    // The caller's record was written with 2023 and month 5, so a zero count shows it was moved to
    // the note's year, month and date.
    EXPECT_EQ(Num(jurnal + " AND (an <> 2024 OR luna <> 1 OR datadoc <> DATE '2024-01-15')"), 0);
}

TEST_F(FamiliiDb, ARefusedNoteRaisesWithRecIdZero)
{
    Refuza("nc");
    TGenerareNC g(false, a);
    Rand(g.TmpNC, {{"codnc", -1}, {"an", 2024}, {"luna", 1}});
    g.RecID = 4;
    // Unlike the families that answer false, a note lets the exception out, and RecID must already
    // be 0 when the caller catches it.
    EXPECT_THROW(g.DoPostRecord(), Exception);
    EXPECT_EQ(g.RecID, 0);
}

TEST_F(FamiliiDb, ACompensationIsPostedAsANewDocumentOfType28)
{
    Holder();
    TGenerareCompensari g;
    g.TmpCompens->Append();
    g.TmpCompens->FieldByName("codcompens")->SetAsInteger(-1);
    // Set field by field because the date needs its own setter, which Rand does not offer.
    g.TmpCompens->FieldByName("datadoc")->SetAsDateTime(EncodeDate(2024, 1, 20));
    g.TmpCompens->FieldByName("an")->SetAsInteger(2024);
    g.TmpCompens->FieldByName("luna")->SetAsInteger(1);
    g.TmpCompens->FieldByName("partd")->SetAsInteger(7001);
    g.TmpCompens->FieldByName("partc")->SetAsInteger(7001);
    g.TmpCompens->Post();
    ASSERT_TRUE(g.DoPostRecord());
    ASSERT_GT(g.RecID, 0);
    EXPECT_EQ(Num("SELECT partd FROM compens WHERE codcompens = " + IntToStr(g.RecID)), 7001);
}

// ---- retail invoices ----

TEST_F(FamiliiDb, ARetailInvoiceIsPostedAsAnOutputAndALoadedOneIsRewrittenUnderItsId)
{
    int64_t id = 0;
    {
        TGenerareFacturaRetail g(0, false);
        Rand(g.TmpIesiriRetail, {{"codies", -1}, {"tipdoc", 19}, {"partener", 7001}, {"valdoc", 119}});
        Rand(g.TmpIesiri1Retail, {{"codies1", -1}, {"codies", -1}, {"cant", 2}});
        Rand(g.TmpModplataIesRetail, {{"codmodplataies", -1}, {"codies", -1}, {"tipplata", 1}, {"suma", 119}});
        ASSERT_TRUE(g.DoPostRecord());
        id = g.RecID;
        ASSERT_GT(id, 0);
    }
    const String cod = IntToStr(id);
    // The three Retail tables end up in the ordinary iesiri, iesiri1 and modplataies, all under
    // the same codies.
    EXPECT_EQ(Num("SELECT valdoc FROM iesiri WHERE codies = " + cod), 119);
    EXPECT_EQ(Num("SELECT cant FROM iesiri1 WHERE codies = " + cod), 2);
    EXPECT_EQ(Num("SELECT suma FROM modplataies WHERE codies = " + cod), 119);
    TGenerareFacturaRetail g(id, true);
    ASSERT_EQ(g.TmpIesiri1Retail->RecordCount(), 1);
    g.TmpIesiri1Retail->Edit();
    g.TmpIesiri1Retail->FieldByName("cant")->SetAsFloat(3);
    g.TmpIesiri1Retail->Post();
    ASSERT_TRUE(g.DoPostRecord());
    EXPECT_EQ(g.RecID, id);
    // The sum tells a rewrite from an addition: 3 if the old line was replaced, 5 if the line of 2
    // had stayed beside the new one.
    EXPECT_EQ(Num("SELECT sum(cant) FROM iesiri1 WHERE codies = " + cod), 3);
    g.DeleteRecord(id);
    EXPECT_EQ(Num("SELECT count(*) FROM iesiri WHERE codies = " + cod), 0);
}
} // namespace
