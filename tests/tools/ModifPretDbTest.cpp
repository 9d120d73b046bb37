// The receipt's prices written into the article price list over the sandbox: gross and net categories, the
// default rows made when missing, derived categories, the workstation queue and the change log, the batch and
// the failures; messages answered through the headless driver.
#include "tools/ModifPret.h"

#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/TransferFrm.h"

#include "DocTestsFixture.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace doctests;

namespace
{
class ModifPret : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        a->VS.g_Subunitate = 2;
        Exec("INSERT INTO nart (codarticol, den_articol, codum, codtva) VALUES (7701, 'Suc 1L', 1, 2)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, rotunjire) VALUES (7701, 7701, 'Suc 1L', 5), "
             "(7702, 7701, 'Suc 2L', 5), (7703, 7701, 'Suc 0.5L', 5)");
        Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (7701, 'Cu TVA', 1), (7702, 'Fara TVA', 2), "
             "(7703, 'Procent', 1), (7704, 'Adaos', 3)");
        // 7701 prices by the default rows, 7702 by its own net category, 7704 by a kind this step never writes
        Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (7701, 'G fara categorie', 2), "
             "(7702, 'G net', 2), (7704, 'G adaos', 2)");
        Exec("UPDATE ngest SET codcatpret = 7702 WHERE codgest = 7702");
        Exec("UPDATE ngest SET codcatpret = 7704 WHERE codgest = 7704");
        Exec("INSERT INTO nir (codnir, nrdoc, datadoc, gest) VALUES (7701, '1', DATE '2024-01-10', 7701), "
             "(7702, '2', DATE '2024-01-10', 7702), (7704, '4', DATE '2024-01-10', 7704)");
        // 7701 in subunit 2: the default gross row, a net row and a 90 % row; the same in subunit 3 stays apart
        for (int sub : {2, 3})
            Exec(QString("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, lei, subunitatea, implicit, "
                         "indexlocal, procent) VALUES (%1, 7701, 7701, 50, 50, %2, 1, 1, 0), (%1 + 1, 7701, 7702, 40, 40, "
                         "%2, 0, 2, 0), (%1 + 2, 7701, 7703, 45, 45, %2, 0, 3, 90)")
                     .arg(77000 + sub * 10)
                     .arg(sub));
        Nir.FieldDefs().Add("CodNir", ftLargeint);
        for (int i = 1; i <= 6; ++i)
            Nir.FieldDefs().Add(QString("C%1").arg(i), ftLargeint);
        Nir.FieldDefs().Add("Gest", ftLargeint);
        Nir.CreateDataSet();
        for (int nir : {7701, 7702, 7704})
        {
            Nir.Append();
            Nir.Fields()[0]->SetAsLargeInt(nir);
            Nir.Fields()[7]->SetAsLargeInt(nir);
            Nir.Post();
        }
        Stoc.FieldDefs().Add("CodNirStoc", ftLargeint);
        Stoc.FieldDefs().Add("CodNir", ftLargeint);
        Stoc.FieldDefs().Add("CodObiect", ftLargeint);
        for (const char *f : {"DifPret", "TVA", "Pret", "Paritate", "RotLei", "ProcTVA"})
            Stoc.FieldDefs().Add(f, ftFloat);
        Stoc.CreateDataSet();
    }

    void Linie(int64_t nir, int64_t obiect, double pret, double tva, double paritate = 1, double difpret = 1)
    {
        Stoc.Append();
        Stoc.FieldByName("CodNir")->SetAsLargeInt(nir);
        Stoc.FieldByName("CodObiect")->SetAsLargeInt(obiect);
        Stoc.FieldByName("DifPret")->SetAsFloat(difpret);
        Stoc.FieldByName("TVA")->SetAsFloat(tva);
        Stoc.FieldByName("Pret")->SetAsFloat(pret);
        Stoc.FieldByName("Paritate")->SetAsFloat(paritate);
        Stoc.FieldByName("RotLei")->SetAsFloat(5);
        Stoc.FieldByName("ProcTVA")->SetAsFloat(19);
        Stoc.Post();
    }

    // The prices of an object in a subunit, "category=price" in category order.
    String Preturi(int64_t obiect, int sub = 2)
    {
        return Val(QString("SELECT string_agg(codcatpret || '=' || rtrim(rtrim(pret::text, '0'), '.') || "
                           "CASE WHEN implicit = 1 THEN '*' ELSE '' END, ' ' ORDER BY codcatpret) FROM pretm WHERE "
                           "codobiect = %1 AND subunitatea = %2")
                       .arg(obiect)
                       .arg(sub));
    }

    // Runs the step without a batch, its closing message answered and kept.
    Mesaj Ruleaza()
    {
        Mesaj m;
        ExpectMessage(m);
        DoPretNouDinNirstoc(&Stoc, &Nir);
        return m;
    }

    TMemTable Nir, Stoc;
};

// Gross categories get the price with VAT and net ones the price without, whichever form the receipt holds;
// the 90 % category follows the default row; a missing parity counts as 1.
TEST_F(ModifPret, GrossAndNetFormsAndDerivedCategories)
{
    struct Caz
    {
        int64_t nir;
        double pret, tva, paritate;
        const char *asteptat;
    } cazuri[] = {
        {7701, 119, 1, 1, "7701=119* 7702=40 7703=107.1"}, // the unit has no category: the default rows
        {7701, 100, 0, 1, "7701=119* 7702=40 7703=107.1"},
        {7701, 119, 1, 0, "7701=119* 7702=40 7703=107.1"},
        {7701, 238, 1, 2, "7701=119* 7702=40 7703=107.1"},
        {7702, 119, 1, 1, "7701=50* 7702=100 7703=45"}, // the unit's own net category; the default unchanged
        {7702, 100, 0, 1, "7701=50* 7702=100 7703=45"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(testing::Message() << c.nir << " " << c.pret << " tva " << c.tva << " par " << c.paritate);
        Exec("UPDATE pretm SET pret = CASE codcatpret WHEN 7701 THEN 50 WHEN 7702 THEN 40 ELSE 45 END, lei = pret");
        Exec("UPDATE pretm SET lei = pret");
        Stoc.EmptyDataSet();
        Linie(c.nir, 7701, c.pret, c.tva, c.paritate);
        EXPECT_EQ(Shown(Ruleaza().text), "Actualizare de preturi finalizata");
        EXPECT_EQ(Preturi(7701), c.asteptat);
        EXPECT_EQ(Preturi(7701, 3), "7701=50* 7702=40 7703=45");
        EXPECT_EQ(Val("SELECT count(*) FROM pretm WHERE lei <> pret"), "0");
    }
}

// Without a default row in the subunit one is made in the unit's category, else in the subunit's; with a
// default row the unit's own category gets a row of its own; with neither category nothing is made.
TEST_F(ModifPret, MissingRowsAreMade)
{
    Exec("UPDATE nsubunit SET codcatpret = 7701 WHERE codsubunit = 2");
    Linie(7701, 7702, 119, 1); // no unit category: the subunit's
    Linie(7702, 7703, 119, 1); // the unit's net category becomes the default
    Ruleaza();
    EXPECT_EQ(Preturi(7702), "7701=119*");
    EXPECT_EQ(Val("SELECT indexlocal FROM pretm WHERE codobiect = 7702"), "1");
    EXPECT_EQ(Preturi(7703), "7702=100*");

    // the default row is there now: the unit 7702 adds its own category row
    Stoc.EmptyDataSet();
    Linie(7702, 7702, 238, 1);
    Ruleaza();
    EXPECT_EQ(Preturi(7702), "7701=119* 7702=200");
    EXPECT_EQ(Val("SELECT implicit || '/' || indexlocal FROM pretm WHERE codobiect = 7702 AND codcatpret = 7702"),
              "0/2");

    // a unit whose category is of another kind counts as none; a subunit without one makes nothing
    Exec("UPDATE nsubunit SET codcatpret = NULL WHERE codsubunit = 2");
    Exec("DELETE FROM pretm WHERE codobiect = 7703");
    Stoc.EmptyDataSet();
    Linie(7704, 7703, 119, 1);
    Ruleaza();
    EXPECT_EQ(Preturi(7703), "");
}

// With the firm's switches on, the change is queued for the subunit's workstations (once while pending) and
// logged; lines without price differences are left alone.
TEST_F(ModifPret, WorkstationQueueAndChangeLog)
{
    Holder();
    Constant(7701, "SyncPretRetail", "1");
    Constant(7702, "MemoModiPret", "1");
    Linie(7701, 7701, 119, 1);
    Linie(7701, 7701, 119, 1);
    Linie(7701, 7702, 10, 1, 1, 0);
    Ruleaza();
    EXPECT_EQ(Val("SELECT string_agg(codpostretail::text, ',' ORDER BY codpostretail) FROM syncpretretail WHERE "
                  "codobiect = 7701 AND codcatpret IS NULL AND sincronizat = 0"),
              "1,2");
    EXPECT_EQ(Val("SELECT count(*) || '/' || min(subunitatea) || '/' || min(userid) FROM memomodifpret WHERE "
                  "codobiect = 7701"),
              "2/2/1");
    EXPECT_EQ(Val("SELECT count(*) FROM pretm WHERE codobiect = 7702"), "0");
    // the workstation's take-over brings every category of the article in the subunit
    Exec("SELECT pkg_postretail_prepare_temp_preturi(1)");
    EXPECT_EQ(Val("SELECT string_agg(codpretm::text, ',' ORDER BY codpretm) FROM pg_temp.tmp_pretm WHERE codobiect = "
                  "7701 AND subunitatea = 2"),
              "77020,77021,77022");

    // a workstation of another subunit gets nothing; MemoModifPretRetail alone queues for this one
    MemoModifPretRetail(7702, 3);
    EXPECT_EQ(Val("SELECT count(*) FROM syncpretretail WHERE codobiect = 7702"), "0");
    MemoModifPretRetail(7702, 2);
    EXPECT_EQ(Val("SELECT count(*) FROM syncpretretail WHERE codobiect = 7702"), "2");
}

// A line whose receipt is not on the document is skipped and named; a failure says where the walk stopped and
// keeps what was written before it; with a batch no message shows and an article is written once.
TEST_F(ModifPret, FailuresAndBatch)
{
    Linie(7799, 7702, 119, 1);
    Linie(7701, 7701, 119, 1);
    Mesaj avert, gata;
    ExpectMessage(avert);
    ExpectMessage(gata);
    DoPretNouDinNirstoc(&Stoc, &Nir);
    EXPECT_TRUE(Shown(avert.text).startsWith("Receptia liniilor nu se afla pe document")) << avert.text.toStdString();
    EXPECT_TRUE(Shown(avert.text).endsWith("Suc 2L")) << avert.text.toStdString();
    EXPECT_EQ(Shown(gata.text), "Actualizare de preturi finalizata");
    EXPECT_EQ(Val("SELECT count(*) FROM pretm WHERE codobiect = 7702"), "0");

    Stoc.EmptyDataSet();
    Exec("UPDATE pretm SET pret = 1");
    Linie(7701, 7701, 238, 1);
    Linie(7701, 7798, 119, 1); // no such object: its default row cannot be made
    Exec("UPDATE nsubunit SET codcatpret = 7701 WHERE codsubunit = 2");
    try
    {
        DoPretNouDinNirstoc(&Stoc, &Nir);
        ADD_FAILURE() << "no error";
    }
    catch (Exception &e)
    {
        EXPECT_TRUE(e.Message().startsWith("Actualizarea de preturi s-a oprit la articolul 7798#")) << e.Message().toStdString();
    }
    EXPECT_EQ(Preturi(7701), "7701=238* 7702=1 7703=214.2");

    TBulkModiPret lot;
    lot.Articole.Add("7701");
    Stoc.EmptyDataSet();
    Linie(7701, 7701, 10, 1);
    Linie(7702, 7703, 119, 1);
    Linie(7702, 7703, 238, 1);
    DoPretNouDinNirstoc(&Stoc, &Nir, &lot);
    EXPECT_EQ(Preturi(7701), "7701=238* 7702=1 7703=214.2");
    EXPECT_EQ(Preturi(7703), "7702=100*");
    EXPECT_EQ(lot.Articole.Count(), 2);
}

// Prices per packaging unit are not touched: the user is asked, and No leaves the article alone.
TEST_F(ModifPret, PackagingPricesAsked)
{
    Exec("INSERT INTO pretmamb (codpretmamb, codobiect, codcatpret, codpretm, pret) VALUES (7701, 7701, 7701, 77030, 5)");
    Linie(7701, 7701, 119, 1);
    String intrebare;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TMessageForm &>(form);
            intrebare = f.MsgLAbel->Caption();
            h.Click(f.BtnNu);
        });
    DoPretNouDinNirstoc(&Stoc, &Nir);
    EXPECT_TRUE(Shown(intrebare).startsWith("Actualizarea pretului nu va afecta si pretul pe UM ambalare.")) << intrebare.toStdString();
    EXPECT_EQ(Preturi(7701), "7701=50* 7702=40 7703=45");
}
} // namespace

namespace
{
// A receipt (document 500, unit 7701, 10 January) bringing "Suc 1L" at 12 while older stock is held at 10.
class ModifPretNir : public ModifPret
{
protected:
    void SetUp() override
    {
        ModifPret::SetUp();
        // the note's journal is built by the transfer posting engine, which reads these
        int cod = 7790;
        for (const char *c : {"CPartidaSimpla", "CViramenteInterne", "CIntermedCM", "TIPTVAImplicit", "CCheltTVADed",
                              "TRANSFPMP", "ClasaChelt", "ClasaVenit", "SitValuta", "ClasaAfaraBil"})
            if (Val(String("SELECT count(*) FROM const1 WHERE upper(simbol) = upper('") + c + "')") == "0")
                Constant(cod++, c, String(c) == "ClasaAfaraBil" ? "8" : String(c).startsWith("C") ? "1" : "0");
        Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (7701, 'Marfa cu diferente'), (7702, 'Fara diferente')");
        Exec("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, mg, difpret) VALUES "
             "(7701, 7701, 2000 * 12, 2100 * 12, 0, 1), (7702, 7702, 2000 * 12, 2100 * 12, 0, 0)");
        struct Stoc
        {
            int nir, gest;
            const char *data;
            int obiect, ioart;
            double pret, rest;
            int tipserie;
        } stoc[] = {
            {7710, 7701, "2024-01-10", 7701, 7701, 12, 5, 0},  // the receipt itself
            {7711, 7701, "2024-01-05", 7701, 7701, 10, 3, 0},  // old stock in the unit
            {7712, 7702, "2024-01-03", 7701, 7701, 10, 4, 1},  // old stock in a second unit, two serial rows
            {7713, 7701, "2024-01-20", 7701, 7701, 10, 2, 0},  // received later
            {7714, 7701, "2024-01-05", 7701, 7701, 10, 0, 0},  // nothing left
            {7715, 7702, "2024-01-05", 7701, 7701, 12, 6, 0},  // already at the new price
            {7716, 7704, "2024-01-05", 7701, 7701, 10, 1, 0},  // a unit left out of the filter
            {7717, 2, "2024-01-05", 7701, 7701, 10, 1, 0},     // a unit of another subunit
            {7718, 7701, "2024-01-05", 7702, 7701, 10, 1, 0},  // an article the receipt does not bring
        };
        for (const Stoc &s : stoc)
        {
            Exec(QString("INSERT INTO nir (codnir, nrdoc, datadoc, gest, codintr) VALUES (%1, '%1', DATE '%2', %3, %4)")
                     .arg(s.nir)
                     .arg(s.data)
                     .arg(s.gest)
                     .arg(s.nir == 7710 ? 500 : 0));
            const String n = String::number(s.nir);
            Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, cantitate, rest, pret, adaos, "
                 "tipserie) VALUES (" + n + ", " + n + ", " + String::number(s.gest) + ", " + String::number(s.obiect) +
                 ", " + String::number(s.ioart) + ", " + String::number(s.rest) + ", " + String::number(s.rest) + ", " +
                 String::number(s.pret) + ", 2, " + String::number(s.tipserie) + ")");
        }
        Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, rest) VALUES (77121, 7712, 1, 1), (77122, 7712, 2, 3)");
        Exec("DELETE FROM tmp_manevra");
        Exec("INSERT INTO tmp_manevra (codunic) VALUES (7701), (7702), (2)");
        Exec("DELETE FROM tmp_gestdedicate");
        Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (7701), (7702), (7704), (2)");
        Nir.Append();
        Nir.Fields()[0]->SetAsLargeInt(7710);
        Nir.Fields()[7]->SetAsLargeInt(7701);
        Nir.Post();
        Linie(7710, 7701, 12, 1);
        // the price change's and its delivery's number books
        for (auto [carte, macheta, serie] : {std::tuple{7731, 13, "MP"}, std::tuple{7732, 40, "AV"}})
        {
            Exec(QString("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, "
                         "subunitatea) VALUES (%1, 'S%1', 'Carnet %1', '%2', 1, 99, 0, 2)")
                     .arg(carte)
                     .arg(serie));
            Exec(QString("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (%1, %1, %2)").arg(carte).arg(macheta));
            Exec(QString("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), "
                         "%1, 1, 99)")
                     .arg(carte));
        }
    }
    String Conditie() { return ConditieNirModiPret(500, false); }
    // "stock line/serial=quantity@receipt " per delivery
    static String Livrari(const TModiPretPlan &p)
    {
        String s;
        for (const TModiPretLivrare &d : p.Livrari)
            s += QString("%1/%2=%3@%4 ").arg(d.CodNirStoc).arg(d.CodNirSer).arg(d.Cant).arg(d.Receptie);
        return s;
    }
    TDateTime Data() { return EncodeDate(2024, 1, 10); }
};

// Only old stock held at another price, received on or before the receipt, with a remainder, in the units
// chosen of the subunit is re-priced; two units give one line, two deliveries and two receipts, and a stock
// line with two serial rows is delivered once.
TEST_F(ModifPretNir, CandidatesAndTheDocumentTheyMake)
{
    TMemTable c;
    CandidatiModiPret(Conditie(), Data(), 2, c);
    String stoc;
    for (c.First(); !c.Eof(); c.Next())
        stoc += c.FieldByName("CODNIRSTOC")->AsString() + "/" + c.FieldByName("CODNIRSER")->AsString() + " ";
    EXPECT_EQ(stoc, "7711/ 7712/77121 7712/77122 ");
    c.First();
    EXPECT_DOUBLE_EQ(c.FieldByName("PRETACHIZ")->AsFloat(), 8);
    EXPECT_DOUBLE_EQ(c.FieldByName("PRETNOU")->AsFloat(), 12);

    const TModiPretPlan p = PlanModiPret(c);
    ASSERT_EQ(p.Linii.size(), 1u);
    EXPECT_EQ(p.Linii[0].CodObiect, 7701);
    EXPECT_DOUBLE_EQ(p.Linii[0].Cant, 7);
    EXPECT_DOUBLE_EQ(p.Valoare, 84);
    EXPECT_EQ(p.Receptii, (std::vector<int64_t>{7701, 7702}));
    EXPECT_EQ(Livrari(p), "7711/0=3@0 7712/77121=1@1 7712/77122=3@1 ");
}

// A serial-managed stock line is delivered once in all: each serial row its own remainder within what the line
// holds, what the line holds beyond its serials on one delivery without a serial.
TEST_F(ModifPretNir, SerialRowsShareTheLinesRemainder)
{
    struct Caz
    {
        const char *serii; // the two serial rows' own remainders
        const char *livrari;
    } cazuri[] = {
        {"1, 3", "7711/0=3@0 7712/77121=1@1 7712/77122=3@1 "},
        {"1, 2", "7711/0=3@0 7712/77121=1@1 7712/77122=2@1 7712/0=1@1 "},
        {"5, 5", "7711/0=3@0 7712/77121=4@1 "},
        {"0, 0", "7711/0=3@0 7712/0=4@1 "},
    };
    for (const Caz &k : cazuri)
    {
        const QStringList r = QString(k.serii).split(", ");
        Exec("UPDATE nirser SET rest = " + r[0] + " WHERE codnirser = 77121");
        Exec("UPDATE nirser SET rest = " + r[1] + " WHERE codnirser = 77122");
        TMemTable c;
        CandidatiModiPret(Conditie(), Data(), 2, c);
        const TModiPretPlan p = PlanModiPret(c);
        EXPECT_EQ(Livrari(p), k.livrari) << k.serii;
        ASSERT_EQ(p.Linii.size(), 1u);
        EXPECT_DOUBLE_EQ(p.Linii[0].Cant, 7) << k.serii;
    }
}

// One article at 12 and 12.00 passes; at 12 and 12.1 it stops with its name; lines without price differences
// do not count.
TEST_F(ModifPretNir, UniquePriceOnTheReceipt)
{
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, rest, pret) VALUES "
         "(7720, 7710, 7701, 7701, 7701, 1, 12.00), (7721, 7710, 7701, 7702, 7702, 1, 3), "
         "(7722, 7710, 7701, 7702, 7702, 1, 4)");
    EXPECT_TRUE(PretAchizitieUnic(Conditie(), Data(), nullptr));
    Exec("UPDATE nirstoc SET pret = 12.1 WHERE codnirstoc = 7720");
    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(PretAchizitieUnic(Conditie(), Data(), nullptr));
    EXPECT_TRUE(Shown(m.text).endsWith("Suc 1L")) << m.text.toStdString();
    EXPECT_TRUE(Shown(m.text).startsWith("Nu pot genera modificari de pret")) << m.text.toStdString();
    TBulkModiPret lot;
    String den;
    EXPECT_FALSE(PretAchizitieUnic(Conditie(), Data(), &lot, &den));
    EXPECT_EQ(den, "Suc 1L");
}

// Without stock to re-price the user is asked whether to set the prices anyway; No changes nothing, a batch
// answers for itself and shows nothing.
TEST_F(ModifPretNir, NoStockAsksForThePriceList)
{
    Exec("DELETE FROM tmp_manevra");
    String intrebare;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TMessageForm &>(form);
            intrebare = f.MsgLAbel->Caption();
            h.Click(f.BtnNu);
        });
    ModiPretDePeNIR(500, Data(), &Stoc, &Nir);
    EXPECT_TRUE(Shown(intrebare).startsWith("Nu exista in stoc articole la preturi diferite")) << intrebare.toStdString();
    EXPECT_EQ(Preturi(7701), "7701=50* 7702=40 7703=45");

    TBulkModiPret lot;
    lot.Raspuns = true;
    ModiPretDePeNIR(500, Data(), &Stoc, &Nir, &lot);
    EXPECT_EQ(Preturi(7701), "7701=12* 7702=40 7703=10.8");
}

// The units holding stock of the receipt's articles are offered all ticked; those left ticked go into the
// filter; cancel and an empty choice abort silently.
TEST_F(ModifPretNir, UnitsChecklist)
{
    String titlu, randuri;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            titlu = f.Caption();
            auto *l = h.Find<TCheckListBox>(&f, "ListaOptiuni");
            for (int i = 0; i < l->Items()->Count(); ++i)
                randuri += l->Items()->Strings(i) + (l->Checked(i) ? "+" : "-") + ";";
            l->SetChecked(0, false);
            h.Click(h.Find<TControl>(&f, "btOK"));
        });
    SetListaGestModiPret(1, 500);
    EXPECT_EQ(titlu, "Selecteaza gestiunile");
    EXPECT_EQ(randuri, "G adaos+;G fara categorie+;G net+;");
    EXPECT_EQ(Val("SELECT string_agg(codunic::text, ',' ORDER BY codunic) FROM tmp_manevra"), "7701,7702");

    h.ExpectModal([&](TCustomForm &f) { h.Key(h.Find<TWinControl>(&f, "ListaOptiuni"), VK_ESCAPE); });
    EXPECT_THROW(SetListaGestModiPret(1, 500), EAbort);

    Mesaj m;
    ExpectMessage(m);
    EXPECT_THROW(SetListaGestModiPret(12, 500), EAbort);
    EXPECT_EQ(Shown(m.text), "Articolele de pe acest NIR nu se afla si in alte gestiuni");
}
} // namespace

namespace
{
// The document re-prices the old stock: one line of the summed remainders, a delivery and a new stock line per
// old one (each serial its own), one receipt per unit; then the price list is offered and set.
TEST_F(ModifPretNir, TheDocumentIsPostedAndThePriceListFollows)
{
    String titlu, document;
    int linii = -1;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TFrmTransf &>(form);
            titlu = f.Caption();
            TDataSet *t = TransfDB->TransfTable;
            document = (t->FieldByName("PREFIXDOC")->AsString() + " " + t->FieldByName("SERIADOC")->AsString() + " " +
                        t->FieldByName("NRDOC")->AsString())
                           .simplified() +
                       " / " + FormatDateTime("dd.mm.yyyy", t->FieldByName("DATADOC")->AsDateTime());
            linii = f.DsTransf1->DataSet() ? f.DsTransf1->DataSet()->RecordCount() : -1;
            f.SetModalResult(mrOk);
        });
    String intrebare;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TMessageForm &>(form);
            intrebare = f.MsgLAbel->Caption();
            h.Click(f.BtnDa);
        });
    Mesaj gata;
    ExpectMessage(gata);
    ModiPretDePeNIR(500, Data(), &Stoc, &Nir);
    EXPECT_EQ(titlu, "Modificari de pret");
    EXPECT_TRUE(document.startsWith("MP 1 / 10.01.2024")) << document.toStdString();
    EXPECT_EQ(linii, 1);
    EXPECT_EQ(Shown(intrebare), "Setez noile preturi in nomenclatorul de articole ?");
    EXPECT_EQ(Val("SELECT count(*) FROM transf WHERE tipdoc = 13"), "1");
    EXPECT_EQ(Val("SELECT seriadoc || nrdoc || '/' || carnetdoc FROM transf WHERE tipdoc = 13"), "MP1/7731");
    EXPECT_EQ(Val("SELECT carnetlivr || '/' || nrlivr FROM livr WHERE codtransf = (SELECT codtransf FROM transf "
                  "WHERE tipdoc = 13)"),
              "7732/1");
    const String doc = Val("SELECT codtransf FROM transf WHERE tipdoc = 13");
    EXPECT_EQ(Val("SELECT valdoc::float8 || '/' || tvadoc::float8 FROM transf WHERE codtransf = " + doc), "84/0");
    EXPECT_EQ(Val("SELECT string_agg(codobiect || '=' || cant::float8 || '@' || pret::float8, ' ') FROM transf1 "
                  "WHERE codtransf = " + doc),
              "7701=7@12");
    EXPECT_EQ(Val("SELECT string_agg(l.codnirstoc || '/' || COALESCE(l.codnirser::text, '-') || '=' || l.cant::float8, "
                  "' ' ORDER BY l.codnirstoc, l.codnirser) FROM livr1 l JOIN livr v ON v.codlivr = l.codlivr WHERE "
                  "v.codtransf = " + doc),
              "7711/-=3 7712/77121=1 7712/77122=3");
    EXPECT_EQ(Val("SELECT string_agg(n.gest || ':' || s.cantitate::float8 || '@' || s.pret::float8 || '+' || "
                  "s.adaos::float8, ' ' ORDER BY n.gest, s.cantitate) FROM nirstoc s JOIN nir n ON n.codnir = s.codnir "
                  "WHERE n.codtransf = " + doc),
              "7701:3@12+4 7702:1@12+4 7702:3@12+4");
    EXPECT_EQ(Val("SELECT count(*) FROM nir WHERE codtransf = " + doc), "2");
    EXPECT_EQ(Val("SELECT string_agg(r.rest::float8::text, ' ' ORDER BY r.rest) FROM nirser r JOIN nirstoc s ON "
                  "s.codnirstoc = r.codnirstoc JOIN nir n ON n.codnir = s.codnir WHERE n.codtransf = " + doc),
              "1 3");
    EXPECT_EQ(Val("SELECT string_agg(rest::float8::text, ' ' ORDER BY codnirstoc) FROM nirstoc WHERE codnirstoc IN "
                  "(7711, 7712, 7713, 7715, 7716, 7717)"),
              "0 0 2 6 1 1");
    EXPECT_EQ(Val("SELECT string_agg(rest::float8::text, ' ' ORDER BY codnirser) FROM nirser WHERE codnirstoc = 7712"),
              "0 0");
    EXPECT_EQ(Preturi(7701), "7701=12* 7702=40 7703=10.8");
}

// A batch posts the document and answers for itself without a word; a receipt from a transfer names the
// document; a refused post reports the server's reason and asks nothing more.
TEST_F(ModifPretNir, BatchTransferAndARefusedPost)
{
    TBulkModiPret lot;
    ModiPretDePeNIR(500, Data(), &Stoc, &Nir, &lot);
    EXPECT_EQ(lot.Documente, 1);
    EXPECT_EQ(Val("SELECT count(*) FROM transf WHERE tipdoc = 13"), "1");
    EXPECT_EQ(Preturi(7701), "7701=50* 7702=40 7703=45") << "the batch said no";

    // the same receipt as part of transfer 600, its stock back at the old price
    Exec("UPDATE nir SET codintr = 0, codtransf = 600 WHERE codnir = 7710");
    Exec("UPDATE nirstoc SET rest = 3 WHERE codnirstoc = 7711");
    Nir.First();
    Nir.Edit();
    Nir.Fields()[2]->SetAsLargeInt(600);
    Nir.Post();
    Mesaj m;
    ExpectMessage(m);
    h.ExpectModal([&](TCustomForm &form) { h.Click(dynamic_cast<TMessageForm &>(form).BtnNu); });
    ModiPretDePeNIR(600, Data(), &Stoc, &Nir);
    EXPECT_EQ(Shown(m.text), "A fost generata modificarea de pret MP 2") << m.text.toStdString();
    EXPECT_EQ(Val("SELECT count(*) FROM transf WHERE tipdoc = 13"), "2");

    Exec("UPDATE nirstoc SET rest = 3 WHERE codnirstoc = 7711");
    Superuser("CREATE FUNCTION demo.refuza_transf() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
              "'Luna este blocata'; END $$; CREATE TRIGGER refuza BEFORE INSERT ON demo.transf FOR EACH ROW EXECUTE "
              "FUNCTION demo.refuza_transf()");
    ExpectMessage(m);
    ModiPretDePeNIR(600, Data(), &Stoc, &Nir);
    EXPECT_TRUE(Shown(m.text).startsWith("Eroare la generare modificare de pret")) << m.text.toStdString();
    EXPECT_TRUE(Shown(m.text).contains("Luna este blocata")) << m.text.toStdString();
    EXPECT_EQ(Val("SELECT rest::float8 FROM nirstoc WHERE codnirstoc = 7711"), "3");
    EXPECT_EQ(Preturi(7701), "7701=50* 7702=40 7703=45");

    // two prices of one article stop the procedure first
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, rest, pret) VALUES "
         "(7720, 7710, 7701, 7701, 7701, 1, 13)");
    ExpectMessage(m);
    ModiPretDePeNIR(600, Data(), &Stoc, &Nir);
    EXPECT_TRUE(Shown(m.text).startsWith("Nu pot genera modificari de pret")) << m.text.toStdString();
}
} // namespace

namespace
{
// The article card's stock rows, as its query returns them: (stock line, serial, unit, remainder, price, markup,
// serial kind).
std::unique_ptr<TMemTable> StocArticol(const std::vector<std::tuple<int64_t, int64_t, int64_t, double, double, double, int>> &r)
{
    auto t = std::make_unique<TMemTable>(nullptr);
    t->FieldDefs().Add("CODNIRSTOC", ftLargeint);
    t->FieldDefs().Add("CODNIRSER", ftLargeint);
    t->FieldDefs().Add("GEST", ftLargeint);
    t->FieldDefs().Add("REST", ftFloat);
    t->FieldDefs().Add("RESTUM1", ftFloat);
    t->FieldDefs().Add("RESTUM2", ftFloat);
    t->FieldDefs().Add("PRET", ftFloat);
    t->FieldDefs().Add("ADAOS", ftFloat);
    t->FieldDefs().Add("TIPSERIE", ftInteger);
    t->CreateDataSet();
    for (const auto &[stoc, serie, gest, rest, pret, adaos, tip] : r)
    {
        t->Append();
        t->FieldByName("CODNIRSTOC")->SetAsLargeInt(stoc);
        if (serie)
            t->FieldByName("CODNIRSER")->SetAsLargeInt(serie);
        t->FieldByName("GEST")->SetAsLargeInt(gest);
        t->FieldByName("REST")->SetAsFloat(rest);
        t->FieldByName("RESTUM1")->SetAsFloat(rest * 2);
        t->FieldByName("PRET")->SetAsFloat(pret);
        t->FieldByName("ADAOS")->SetAsFloat(adaos);
        t->FieldByName("TIPSERIE")->SetAsInteger(tip);
        t->Post();
    }
    return t;
}
} // namespace

// The card's plan: one line at the new default price with the summed remainders, each serial row delivered with
// its own remainder at the old price and its total at the new one, a receipt per unit, and no line value.
TEST(ModifPretArticol, OneLineEachRowItsOwnDeliveryAndTheTotalAtTheNewPrice)
{
    auto s = StocArticol({{81, 0, 5, 3, 12, 2, 0}, {82, 821, 6, 1, 11, 1, 1}, {82, 822, 6, 2, 11, 1, 1}});
    const TModiPretPlan p = PlanModiPretArticol(*s, 9601, 15);
    ASSERT_EQ(p.Linii.size(), 1u);
    EXPECT_EQ(p.Linii[0].CodObiect, 9601);
    EXPECT_DOUBLE_EQ(p.Linii[0].Cant, 6);
    EXPECT_DOUBLE_EQ(p.Valoare, 90);
    EXPECT_FALSE(p.ValoareLinii);
    EXPECT_EQ(p.Receptii, (std::vector<int64_t>{5, 6}));
    ASSERT_EQ(p.Livrari.size(), 3u);
    const TModiPretLivrare &a = p.Livrari[0], &b = p.Livrari[2];
    EXPECT_EQ(a.CodNirSer, 0);
    EXPECT_EQ(a.TipSerie, 0);
    EXPECT_DOUBLE_EQ(a.PretVechi, 12);
    EXPECT_DOUBLE_EQ(a.PretAchiz, 10);
    EXPECT_DOUBLE_EQ(a.PretTotal, 15);
    EXPECT_EQ(b.Rand, 3);
    EXPECT_EQ(b.Receptie, 1);
    EXPECT_EQ(b.CodNirSer, 822);
    EXPECT_EQ(b.TipSerie, 1);
    EXPECT_DOUBLE_EQ(b.Cant, 2);
    EXPECT_DOUBLE_EQ(b.RestUM1, 4);
    // no stock, no line
    auto gol = StocArticol({});
    EXPECT_TRUE(PlanModiPretArticol(*gol, 9601, 15).Linii.empty());
}
