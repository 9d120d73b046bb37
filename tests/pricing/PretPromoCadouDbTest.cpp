// Promotional prices and gift articles from sandbox promotions over a memory lines table: the quantity cap and
// its overflow line, unit parity, currency, restoring before a run, the once-a-day receipt rule, subunits;
// gifts split off paid lines and merged back, packages, the exact-quantity rule and batch expiry windows.
#include "pricing/DiscPromoCadou.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/ModuleFixture.h"

#include "framework/data/QlvMent32Global.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

#include <memory>
#include <vector>

// Runs the price engine and the gift engine over an in-memory copy of a document's lines and
// checks what they leave in it. The fixture puts articles, a unit and session globals in place; a
// test then inserts promotion rows, fills the lines table and, for stock limits, the deliveries
// table, and calls Motor for a new engine wired to them. The engines edit the lines in place, so
// results are read from the same table. Several tests run twice on that table, because a run must
// first undo the prices and gifts of the run before.
FORMS_TEST_ENVIRONMENT;

namespace
{
// Field numbers of the lines table. The engines get them as their fld_ positions and SetUp creates
// the fields in the same order from its list of names, so a new column needs its place in both.
// cNumar stays last because it is the field count.
enum Col
{
    cCod,
    cTip,
    cObiect,
    cDen,
    cCant,
    cPU,
    cPretOrig,
    cPretPromo,
    cPretNepromo,
    cPromotionat,
    cCodPromo1,
    cParitate,
    cProcTVA,
    cCodTVA,
    cUMSec,
    cDenUM,
    cCadou,
    cCodCadou,
    cCadouLink,
    cNumar
};

// a function: the date arithmetic is not set up while statics are made
TDateTime Ref()
{
    // Lies inside the validity that Promo writes, 1 January to 31 December 2024, and in the
    // working month that SetUp sets. The receipt of the once-a-day test carries this same date, so
    // the two have to change together.
    return EncodeDate(2024, 6, 15);
}

// Base of both test groups: it owns the two tables the engines work on and the helpers that write
// promotion rows and document lines. Test rows use codes from 97000 up, apart from the demo
// promotions below that number.
class PromoFixture : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // The global is a raw pointer owned by this fixture; TearDown deletes it and sets it back
        // to null.
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetLucru({2024, 6});
        g_AnLuna->SetCurent({2024, 6});
        // The subunit is set twice, in the client session and as a server global, so that both
        // sides agree. It is the 2 that Promo writes on its promotions.
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT qlv_set_global('SUBUNITATE', '2')");
        conn->ExecSQL("INSERT INTO nart (codarticol, den_articol, clasa, tiparticol) VALUES (97001, 'Vopsea', 0, '0'), "
                      "(97002, 'Pensula', 0, '0'), (97003, 'Trafalet', 0, '0')");
        // Promotions and document lines refer to these object codes, not to the article codes:
        // 97011 is the paint, 97012 the brush and 97013 the roller that serves as the gift.
        conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (97011, 97001, 'Vopsea alba'), "
                      "(97012, 97002, 'Pensula lata'), (97013, 97003, 'Trafalet mic')");
        conn->ExecSQL("INSERT INTO num (codum, den_um, simbol) VALUES (97001, 'bucata test', 'bt')");
        // The unit has a ratio of 1 and the same code, 97001, in both tables; the promotion rows
        // name it as their umsec, so their quantities count single pieces.
        conn->ExecSQL("INSERT INTO num1 (codum1, codum, den_um1, raport) VALUES (97001, 97001, 'bt', 1)");
        // the demo promotions stay out of these documents
        conn->ExecSQL("UPDATE promo SET operat = 0 WHERE codpromo < 97000");
        // The fixture keeps ownership through k; KConst is only the global view of the same
        // object.
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();

        const char *names[] = {"CodLinie", "TipLinie", "CodObiect", "DenObiect", "Cant", "PU", "PretOrig", "PretPromo",
                               "PretNepromo", "Promotionat", "CodPromo1", "Paritate", "ProcTVA", "CodTVA", "UMSec",
                               "DenUM", "Cadou", "CodCadou", "CadouLink"};
        for (int i = 0; i < cNumar; ++i)
        {
            // Three text columns, six reals, and integers for the rest. PretPromo is among the
            // integers because it is a mark, 1 on a line that got the promotional price, and not a
            // price itself.
            const bool text = i == cTip || i == cDen || i == cDenUM;
            const bool real = i == cCant || i == cPU || i == cPretOrig || i == cPretNepromo || i == cParitate ||
                              i == cProcTVA;
            lines.FieldDefs().Add(names[i], text ? ftString : real ? ftFloat : ftLargeint, text ? 100 : 0);
        }
        lines.CreateDataSet();
        // The order matters: the gift engine is told these columns by position, 0 to 4. CodIes1
        // holds the key of the document line that the delivery belongs to.
        livr.FieldDefs().Add("CodIes1", ftLargeint);
        livr.FieldDefs().Add("TG", ftDate);
        livr.FieldDefs().Add("Cant", ftFloat);
        livr.FieldDefs().Add("Paritate", ftFloat);
        livr.FieldDefs().Add("Serie", ftString, 50);
        livr.CreateDataSet();
    }
    void TearDown() override
    {
        // The global is cleared before its object goes, so that it never points at a destroyed
        // one.
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        ModuleFixture::TearDown();
    }
    // Writes an active promotion valid for all of 2024. In these tests tip 1 grants a price, 3 a
    // gift article and 6 a gift out of the bought quantity; demana 0 means single articles, 1 a
    // package, 2 optional articles, 4 all articles; conditie 0 means no condition, 1 a quantity, 3
    // a value.
    void Promo(int cod, int tip, int demana, int conditie, int moneda = 0)
    {
        conn->ExecSQL(QString("INSERT INTO promo (codpromo, denumire, datastart, dataend, operat, anulat, tippromotie, "
                              "demana, tipconditie, praguri, tipservire, moneda, subunitatea) VALUES (%1, 'P%1', "
                              "DATE '2024-01-01', DATE '2024-12-31', 1, 0, %2, %3, %4, 0, 0, %5, 2)")
                          .arg(cod)
                          .arg(tip)
                          .arg(demana)
                          .arg(conditie)
                          .arg(moneda));
    }
    // Adds a condition line to a promotion. Its key, cod, is what the price engine writes into
    // CodPromo1 of a line it has priced. For tipLimita, 1 limits by expiry date, 2 by days to
    // expiry, taken from zile, and 3 by serial; the default of 0 puts no such limit.
    void Promo1(int cod, int promo, int obiect, double cant, double cantMax = 0, double pret = 0, int tipLimita = 0,
                int zile = 0)
    {
        conn->ExecSQL(QString("INSERT INTO promo1 (codpromo1, codpromo, codobiect, cant, cant_max, pret, tiplimita, "
                              "zile_exp, umsec) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, 97001)")
                          .arg(cod)
                          .arg(promo)
                          .arg(obiect)
                          .arg(cant)
                          .arg(cantMax)
                          .arg(pret)
                          .arg(tipLimita)
                          .arg(zile));
    }
    // Adds a gift. With promo1 set it belongs to that condition line; with 0 it belongs to the
    // promotion as a whole, as packages, optional articles and all-articles promotions need.
    void Cadou(int cod, int promo, int promo1, int obiect, double cant)
    {
        conn->ExecSQL(QString("INSERT INTO promo1cadou (codcadou, codpromo, codpromo1, codobiect, cant, umsec) VALUES "
                              "(%1, %2, %3, %4, %5, 97001)")
                          .arg(cod)
                          .arg(promo)
                          .arg(promo1)
                          .arg(obiect)
                          .arg(cant));
    }
    // Clears the promotions of a test so that the next part of it starts without them. The rows
    // that refer to a promotion go before the promotion itself, and the limit of 97300 leaves the
    // demo rows alone.
    void Sterge()
    {
        // The statement is built the same for each table and then corrected for promo1ser, which
        // is filtered by codpromo1: "promo1ser WHERE codpromo >= 97300" turns into "promo1ser
        // WHERE codpromo1 >= 97300". For the other tables the replacement finds nothing.
        for (const char *t : {"promo1cadou", "promo1ser", "promosub", "promopart", "promo1", "promo"})
            conn->ExecSQL(QString("DELETE FROM %1 WHERE codpromo >= 97300").arg(t).replace(
                "promo1ser WHERE codpromo", "promo1ser WHERE codpromo1"));
    }
    // Appends a line as it would stand before any promotion: the unit price and the original price
    // are equal and no mark is set.
    void Linie(int64_t cod, int obiect, double cant, double pret, double paritate = 1)
    {
        lines.Append();
        lines.Fields(cCod)->SetAsLargeInt(cod);
        lines.Fields(cTip)->SetAsString("=");
        lines.Fields(cObiect)->SetAsLargeInt(obiect);
        lines.Fields(cCant)->SetAsFloat(cant);
        lines.Fields(cPU)->SetAsFloat(pret);
        lines.Fields(cPretOrig)->SetAsFloat(pret);
        lines.Fields(cParitate)->SetAsFloat(paritate);
        // The marks start as 0 and not as null, so that a check for 0 after a run compares real
        // values.
        for (int c : {cPretPromo, cPretNepromo, cPromotionat, cCodPromo1, cCadou, cCodCadou, cCadouLink})
            lines.Fields(c)->SetAsInteger(0);
        lines.Post();
    }
    // Takes a record number counted from 1 and moves the table's cursor there. The double also
    // carries codes such as 97311 exactly, so one helper serves prices, marks and keys.
    double At(int rec, Col c)
    {
        lines.SetRecNo(rec);
        return lines.Fields(c)->AsFloat();
    }

    // The engines hold pointers to these tables, so the tables have to outlive them; as fixture
    // members they do, since each engine is local to its test.
    TMemTable lines, livr;
    std::unique_ptr<TKConst> k;
};

// ---- promotional prices ----

class PretPromo : public PromoFixture
{
protected:
    // Each call builds a new engine with no memory of an earlier run; what a second run knows
    // about the first can come only from the columns of the lines table. Deliveries are left out
    // here, and the test on stock limits adds them itself.
    std::unique_ptr<TPretPromo> Motor()
    {
        auto p = std::make_unique<TPretPromo>(&lines);
        p->fld_CodObiect = cObiect;
        p->fld_TipLinie = cTip;
        p->fld_Paritate = cParitate;
        p->fld_Cant = cCant;
        p->fld_PU = cPU;
        p->fld_PretOrig = cPretOrig;
        p->fld_PretPromo = cPretPromo;
        p->fld_CodPromo1 = cCodPromo1;
        p->fld_PretNepromo = cPretNepromo;
        p->fld_Promotionat = cPromotionat;
        p->fld_DenObiect = cDen;
        p->fld_ProcTVA = cProcTVA;
        p->fld_UMSec = cUMSec;
        p->fld_DenUM = cDenUM;
        // Partner 1 is also the one on the receipt in the once-a-day test, which overrides this
        // value for its case of another partner.
        p->CodPart = 1;
        p->DataReferintaDoc = Ref();
        return p;
    }
};

TEST_F(PretPromo, AMaximumQuantitySplitsTheLineThatGoesOverIt)
{
    // 6 + 6 = 12 pieces stand against a cap of 10. The first line takes 6, the second is cut to
    // the 4 that are left, and the other 2 move to an appended third line at the full price of 10.
    Promo(97301, 1, 0, 1);
    Promo1(97311, 97301, 97011, 1, 10, 8);
    Linie(1, 97011, 6, 10);
    Linie(2, 97011, 6, 10);
    // Both runs use the same table. The second finds lines of 6, 4 and 2, where 6 + 4 already fill
    // the cap exactly, so there is nothing more to split and the count stays at 3.
    for (int run = 1; run <= 2; ++run)
    {
        SCOPED_TRACE(run);
        auto p = Motor();
        p->CheckPreturiPromo();
        // the second run first restores the prices, then finds the same
        ASSERT_EQ(lines.RecordCount(), 3);
        EXPECT_EQ(At(1, cCant), 6);
        EXPECT_EQ(At(1, cPU), 8);
        EXPECT_EQ(At(1, cPretPromo), 1);
        EXPECT_EQ(At(1, cCodPromo1), 97311);
        // The price before the promotion is kept here, and this is what lets the next run restore
        // the line.
        EXPECT_EQ(At(1, cPretNepromo), 10);
        // Only the lowest bit is tested; other bits of the field may be set without failing the
        // check.
        EXPECT_EQ(int(At(1, cPromotionat)) & 1, 1);
        EXPECT_EQ(At(2, cCant), 4);
        EXPECT_EQ(At(2, cPU), 8);
        EXPECT_EQ(At(3, cCant), 2);
        EXPECT_EQ(At(3, cPU), 10);
        EXPECT_EQ(At(3, cPretOrig), 10);
        EXPECT_EQ(At(3, cPretPromo), 0);
        EXPECT_EQ(At(3, cObiect), 97011);
        EXPECT_TRUE(p->PreturiAfectate);
    }
}

TEST_F(PretPromo, ParityScalesTheIndividualPriceAndDividesThePackagePrice)
{
    struct Caz
    {
        const char *nume;
        int demana;
        bool cuA; // the second article of the package is on the document
        double pu;
    };
    // The promotional price is 2.5 and the line's parity 12. Alone, the article gets 2.5 * 12 =
    // 30; in a package it gets 2.5 / 12, about 0.2083. With the second article missing the package
    // is incomplete and the price stays 10.
    const std::vector<Caz> cazuri = {{"individual", 0, false, 30},
                                     {"pachet", 1, true, 2.5 / 12},
                                     {"pachet fara un articol", 1, false, 10}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Sterge();
        lines.EmptyDataSet();
        Promo(97302, 1, c.demana, c.demana == 0 ? 0 : 1);
        Promo1(97312, 97302, 97012, 12, 0, 2.5);
        if (c.demana == 1)
            Promo1(97313, 97302, 97011, 1, 0, 3);
        // One unit with a parity of 12 stands against the condition quantity of 12, so the
        // article's own part of the package is met in each case and only the presence of the other
        // article decides.
        Linie(1, 97012, 1, 10, 12);
        if (c.cuA)
            Linie(2, 97011, 1, 4);
        auto p = Motor();
        p->CheckPreturiPromo();
        EXPECT_NEAR(At(1, cPU), c.pu, 1e-9);
        // The original price follows the promotional one, which is why the old price needs a
        // column of its own, PretNepromo.
        EXPECT_NEAR(At(1, cPretOrig), c.pu, 1e-9);
    }
}

TEST_F(PretPromo, AForeignCurrencyPromotionAtTheBankRate)
{
    conn->ExecSQL("INSERT INTO nmonede (codmoneda, simbol) VALUES (97, 'TST')");
    // The rate is dated by a day number, here that of 1 June. The document date is 15 June, so the
    // test also needs an older rate to be found when the day itself has none.
    conn->ExecSQL(QString("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (97, 1, %1, 5)")
                      .arg(int(EncodeDate(2024, 6, 1).Value())));
    ScrieConstanta(conn, 97951, "BancaCursPUV", "1");
    Promo(97303, 1, 0, 0, 97);
    Promo1(97314, 97303, 97011, 0, 0, 2);
    // The promotional price is 2 in the currency. With OfertaInValuta at 1 it is multiplied by the
    // rate, 2 * 5 = 10; with 0 the 2 is taken as it stands.
    for (const char *oferta : {"1", "0"})
    {
        SCOPED_TRACE(oferta);
        // The constant is written again under the same code in each pass, so its old rows go
        // first, values before their parents. The first pass finds nothing to delete.
        conn->ExecSQL("DELETE FROM constval WHERE codconstluna IN (SELECT codconstluna FROM constluna WHERE "
                      "codconst1 = 97952)");
        conn->ExecSQL("DELETE FROM constluna WHERE codconst1 = 97952");
        conn->ExecSQL("DELETE FROM const1 WHERE codconst1 = 97952");
        ScrieConstanta(conn, 97952, "OfertaInValuta", oferta);
        lines.EmptyDataSet();
        Linie(1, 97011, 1, 20);
        auto p = Motor();
        p->CheckPreturiPromo();
        // The String wrapper makes this a comparison of texts; two char pointers would be compared
        // by address.
        EXPECT_NEAR(At(1, cPU), String(oferta) == "1" ? 10 : 2, 1e-9);
    }
}

TEST_F(PretPromo, ASecondReceiptOfTheDayDoesNotGetACappedLineAgain)
{
    Promo(97301, 1, 0, 1);
    // The condition line has a cap, since the rule concerns capped lines. The document has 1 piece
    // against a cap of 10, so a refused price can come only from the earlier receipt and not from
    // the quantity.
    Promo1(97311, 97301, 97011, 1, 10, 8);
    conn->ExecSQL("INSERT INTO emulare (codemulare, databon, codpart) VALUES (97400, DATE '2024-06-15', 1)");
    conn->ExecSQL("INSERT INTO emulare1 (codemulare1, codemulare, codpromo1) VALUES (97401, 97400, 97311)");
    struct Caz
    {
        int64_t part, master;
        int tipDoc;
        double pu;
    };
    // the partner bought it on another receipt today; on that same receipt, for another partner, or on an
    // invoice the price applies
    for (const Caz &c : std::vector<Caz>{{1, 97500, 16, 10}, {1, 97500, -16, 10}, {1, 97400, 16, 8}, {2, 97500, 16, 8},
                                         {1, 97500, 19, 8}})
    {
        SCOPED_TRACE((String::number(c.part) + "/" + String::number(c.master) + "/" + String::number(c.tipDoc)).toStdString());
        lines.EmptyDataSet();
        Linie(1, 97011, 1, 10);
        auto p = Motor();
        // Types 16 and -16 follow the receipt rule alike; 19 is the invoice, which ignores it.
        p->TipDoc = c.tipDoc;
        p->CodPart = c.part;
        p->CodMaster = c.master;
        p->CheckPreturiPromo();
        EXPECT_EQ(At(1, cPU), c.pu);
    }
}

TEST_F(PretPromo, TheWorkstationSubunitReadsTheShopsPromotions)
{
    Promo(97301, 1, 0, 0);
    Promo1(97311, 97301, 97011, 0, 0, 8);
    // The promotion is listed for subunit 2. Subunit 1 sees it too and gets 8, while subunit 3
    // does not and keeps 10.
    conn->ExecSQL("INSERT INTO promosub (codpromosub, codpromo, subunitatea) VALUES (97391, 97301, 2)");
    for (const auto &[sub, pu] : std::vector<std::pair<int, double>>{{1, 8}, {2, 8}, {3, 10}})
    {
        SCOPED_TRACE(sub);
        // Set before the engine is built, so the test holds whether the engine reads the subunit
        // when made or when run.
        conn->VS.g_Subunitate = sub;
        lines.EmptyDataSet();
        Linie(1, 97011, 1, 10);
        Motor()->CheckPreturiPromo();
        EXPECT_EQ(At(1, cPU), pu);
    }
}

// ---- gift articles ----

class Cadouri : public PromoFixture
{
protected:
    std::unique_ptr<TArticoleCadou> Motor(TDataSet *deliveries = nullptr)
    {
        // The 19 given here comes back in CadouLink on the lines tied to a gift, which is how the
        // tests recognise the link. Without deliveries the engine gets null and judges by the
        // lines alone.
        auto c = std::make_unique<TArticoleCadou>(&lines, deliveries, 19);
        c->fld_CodObiect = cObiect;
        c->fld_TipLinie = cTip;
        c->fld_CodTVA = cCodTVA;
        c->fld_ProcTVA = cProcTVA;
        c->fld_UmSec = cUMSec;
        c->fld_DenUM = cDenUM;
        c->fld_Paritate = cParitate;
        c->fld_Cant = cCant;
        c->fld_PU = cPU;
        c->fld_PretOrig = cPretOrig;
        c->fld_Cadou = cCadou;
        c->fld_CodCadou = cCodCadou;
        c->fld_DenObiect = cDen;
        c->fld_CadouLink = cCadouLink;
        c->fldLivr1_CodIes1 = 0;
        c->fldLivr1_TG = 1;
        c->fldLivr1_Cant = 2;
        c->fldLivr1_Paritate = 3;
        c->fldLivr1_Serie = 4;
        c->CodPart = 1;
        c->DataReferintaDoc = Ref();
        // the form numbers the lines it gets
        c->FAfterArtSelected = [this](TDataSet *d)
        {
            if (d->Fields(0)->AsLargeInt() != 0)
                return;
            if (d->State() != dsEdit && d->State() != dsInsert)
                d->Edit();
            d->Fields(0)->SetAsLargeInt(++ultimaCheie);
        };
        return c;
    }
    // line key -> (quantity, gift mark), in table order
    std::vector<std::tuple<int64_t, int, double, int64_t>> Linii()
    {
        std::vector<std::tuple<int64_t, int, double, int64_t>> r;
        // The walk leaves the cursor at the end of the table, so a test that reads fields
        // afterwards has to set the record number again.
        for (lines.First(); !lines.Eof(); lines.Next())
            r.emplace_back(lines.Fields(cCod)->AsLargeInt(), lines.Fields(cObiect)->AsInteger(),
                           lines.Fields(cCant)->AsFloat(), lines.Fields(cCadou)->AsLargeInt());
        return r;
    }
    using V = std::vector<std::tuple<int64_t, int, double, int64_t>>;
    // quantities of the lines of the gift article (the roller)
    std::vector<double> Cadouri97013()
    {
        // An empty result means that no gift was earned, since the tests never enter the roller as
        // a bought line.
        std::vector<double> r;
        for (const auto &[cheie, obj, cant, marca] : Linii())
            if (obj == 97013)
                r.push_back(cant);
        return r;
    }
    // The first key handed out is 201, above the keys 101 and 102 that the tests write. The count
    // goes on from run to run within a test, so a later added line gets 202.
    int64_t ultimaCheie = 200;
};

TEST_F(Cadouri, QuantitiesOnTheDocumentBecomeGiftsAndComeBackNextRun)
{
    // Promotion kind 6 takes the gift out of the bought pieces: 10 meet the condition of 10 and 4
    // of them become the gift, which leaves 6 to pay. The document's total quantity does not
    // change.
    Promo(97401, 6, 0, 1);
    Promo1(97411, 97401, 97011, 10);
    Cadou(97421, 97401, 97411, 97011, 4);
    Linie(101, 97011, 10, 5);
    auto c = Motor();
    c->CheckPromotiiCadou();
    EXPECT_FALSE(c->AnalizaPromoCadou);
    // a paid line of 6 and the 4 split off it as a gift, marked with the paid line's key
    EXPECT_EQ(Linii(), (V{{101, 97011, 6, 0}, {201, 97011, 4, 101}}));
    EXPECT_EQ(At(2, cCodCadou), 97421);
    EXPECT_EQ(At(2, cCadouLink), 19);
    // the next run merges them back; its totals, taken before, count 6 and earn nothing
    Motor()->CheckPromotiiCadou();
    EXPECT_EQ(Linii(), (V{{101, 97011, 10, 0}}));

    // a line smaller than the gift becomes wholly a gift; the rest comes off the next line
    lines.EmptyDataSet();
    Sterge();
    Promo(97402, 6, 0, 1);
    Promo1(97412, 97402, 97011, 7);
    Cadou(97422, 97402, 97412, 97011, 5);
    Linie(101, 97011, 3, 5);
    Linie(102, 97011, 4, 5);
    Motor()->CheckPromotiiCadou();
    EXPECT_EQ(Linii(), (V{{101, 97011, 3, 101}, {102, 97011, 2, 0}, {202, 97011, 2, 102}}));
    Motor()->CheckPromotiiCadou();
    EXPECT_EQ(Linii(), (V{{101, 97011, 3, 0}, {102, 97011, 4, 0}}));
}

TEST_F(Cadouri, APackageGrantsOncePerCompletePackage)
{
    Promo(97403, 3, 1, 1);
    Promo1(97413, 97403, 97011, 2);
    Promo1(97414, 97403, 97012, 1);
    Cadou(97423, 97403, 0, 97013, 1);
    struct Caz
    {
        double a, b;
        std::vector<double> cadou; // quantities of the gift lines
    };
    // A package needs 2 paints and 1 brush. For 7 and 2, the paint is enough for 3 packages and
    // the brushes for 2, so 2 are complete. With no brush, or with a single paint, there is none.
    for (const Caz &c : std::vector<Caz>{{7, 2, {2}}, {7, 0, {}}, {1, 5, {}}})
    {
        SCOPED_TRACE((String::number(c.a) + "/" + String::number(c.b)).toStdString());
        lines.EmptyDataSet();
        Linie(101, 97011, c.a, 5);
        if (c.b != 0)
            Linie(102, 97012, c.b, 5);
        int adaugate = 0;
        auto m = Motor();
        m->FAfterLinieCadouAdded = [&] { ++adaugate; };
        m->CheckPromotiiCadou();
        std::vector<double> cadou;
        for (const auto &[cheie, obj, cant, marca] : Linii())
            if (obj == 97013)
            {
                // A gift that is not taken from a paid line carries the mark 1 and not a line key.
                EXPECT_EQ(marca, 1);
                cadou.push_back(cant);
            }
        EXPECT_EQ(cadou, c.cadou);
        // The callback fires once for each added line, not for each piece: the gift of 2 stands on
        // one line and counts once.
        EXPECT_EQ(adaugate, int(c.cadou.size()));
    }
}

TEST_F(Cadouri, ExactQuantitiesAndBatchExpiryWindows)
{
    Promo(97404, 3, 0, 1);
    Promo1(97415, 97404, 97011, 6);
    Cadou(97424, 97404, 97415, 97013, 1);
    struct Caz
    {
        const char *cantMax;
        double cant;
        std::vector<double> cadou;
    };
    // with "CantMaxCadou" = 1 only the exact quantity earns, and only once
    int cod = 97961;
    for (const Caz &c : std::vector<Caz>{{"1", 6, {1}}, {"1", 7, {}}, {"1", 12, {}}, {"0", 12, {2}}, {"0", 13, {2}}})
    {
        SCOPED_TRACE((String(c.cantMax) + " " + String::number(c.cant)).toStdString());
        // The old constant is found by its symbol, because each pass writes it under a new code;
        // this also clears a value that the sandbox may already hold.
        conn->ExecSQL("DELETE FROM constval WHERE codconstluna IN (SELECT codconstluna FROM constluna WHERE "
                      "codconst1 IN (SELECT codconst1 FROM const1 WHERE simbol = 'CantMaxCadou'))");
        conn->ExecSQL("DELETE FROM constluna WHERE codconst1 IN (SELECT codconst1 FROM const1 WHERE simbol = "
                      "'CantMaxCadou')");
        conn->ExecSQL("DELETE FROM const1 WHERE simbol = 'CantMaxCadou'");
        ScrieConstanta(conn, cod++, "CantMaxCadou", c.cantMax);
        lines.EmptyDataSet();
        Linie(101, 97011, c.cant, 5);
        Motor()->CheckPromotiiCadou();
        EXPECT_EQ(Cadouri97013(), c.cadou);
    }

    // batches expiring 1 to 30 days after the reference date count; the same day and later do not
    Sterge();
    Promo(97405, 3, 0, 1);
    Promo1(97416, 97405, 97011, 6, 0, 0, 2, 30);
    Cadou(97425, 97405, 97416, 97013, 1);
    auto livrare = [&](double zile, double cant)
    {
        livr.Append();
        livr.Fields(0)->SetAsLargeInt(101);
        livr.Fields(1)->SetAsDateTime(TDateTime(Ref().Value() + zile));
        livr.Fields(2)->SetAsFloat(cant);
        livr.Fields(3)->SetAsFloat(1);
        livr.Post();
    };
    // Of the 15 pieces, 4 expire on the day itself, 6 after 10 days and 5 after 31, so only the 6
    // count. A condition of 6 is met and one of 7 is not; counting either of the other batches
    // would give 10 or 11 and pass both.
    for (const auto &[conditie, castiga] : std::vector<std::pair<double, bool>>{{6, true}, {7, false}})
    {
        SCOPED_TRACE(conditie);
        conn->ExecSQL(QString("UPDATE promo1 SET cant = %1 WHERE codpromo1 = 97416").arg(conditie));
        lines.EmptyDataSet();
        livr.EmptyDataSet();
        Linie(101, 97011, 15, 5);
        livrare(0, 4);
        livrare(10, 6);
        livrare(31, 5);
        Motor(&livr)->CheckPromotiiCadou();
        EXPECT_EQ(Cadouri97013().size(), castiga ? 1u : 0u);
    }
}

TEST_F(Cadouri, IndividualMultiplesThresholdsAndTheGiftLink)
{
    Promo(97406, 3, 0, 1);
    Promo1(97417, 97406, 97011, 6);
    Cadou(97426, 97406, 97417, 97013, 1);
    // the only condition line of the article: 20 pieces hold 6 three times
    Linie(101, 97011, 20, 5);
    Linie(102, 97012, 1, 5);
    Motor()->CheckPromotiiCadou();
    EXPECT_EQ(Cadouri97013(), (std::vector<double>{3}));
    // the gift earned by the paint links the paint's lines only
    lines.SetRecNo(1);
    EXPECT_EQ(lines.Fields(cCadouLink)->AsInteger(), 19);
    lines.SetRecNo(2);
    EXPECT_EQ(lines.Fields(cCadouLink)->AsInteger(), 0);

    // a second condition line of 12 is met first and, being the last row, gives 20 / 12 = 1
    Promo1(97418, 97406, 97011, 12);
    Cadou(97427, 97406, 97418, 97013, 1);
    Motor()->CheckPromotiiCadou();
    // The gift of 3 from the run before is gone and not added to: a run takes back the earlier
    // gift lines before it grants its own.
    EXPECT_EQ(Cadouri97013(), (std::vector<double>{1}));

    // thresholds belong to classes and packages: an individual promotion with them grants nothing
    conn->ExecSQL("UPDATE promo SET praguri = 1 WHERE codpromo = 97406");
    Motor()->CheckPromotiiCadou();
    EXPECT_TRUE(Cadouri97013().empty());
}

TEST_F(Cadouri, AllArticlesAndOptionalPromotions)
{
    // all articles on the value: 200 reached twice over gives twice the gift; unconditional never qualifies
    Promo(97407, 3, 4, 3);
    // Written by hand because the Promo1 helper has no minimum value. The object code is 0, as the
    // condition belongs to no single article.
    conn->ExecSQL("INSERT INTO promo1 (codpromo1, codpromo, codobiect, cant, valmin, umsec) VALUES "
                  "(97419, 97407, 0, 0, 200, 97001)");
    Cadou(97428, 97407, 0, 97013, 1);
    Linie(101, 97011, 10, 30);
    Linie(102, 97012, 5, 20);
    Motor()->CheckPromotiiCadou();
    // The document is worth 10 * 30 + 5 * 20 = 400, which holds the 200 twice.
    EXPECT_EQ(Cadouri97013(), (std::vector<double>{2}));
    conn->ExecSQL("UPDATE promo SET tipconditie = 0 WHERE codpromo = 97407");
    Motor()->CheckPromotiiCadou();
    EXPECT_TRUE(Cadouri97013().empty());

    // optional: the paint is on two optional promotions and counts only for the first
    Sterge();
    for (int p : {97408, 97409})
    {
        Promo(p, 3, 2, 1);
        conn->ExecSQL(QString("UPDATE promo SET cantmin = 10 WHERE codpromo = %1").arg(p));
        // The two gifts differ in quantity, 1 and 5, so the result shows which promotion granted.
        // The lines of the first part, 10 paints and 5 brushes, are still in the table.
        Cadou(p * 10, p, 0, 97013, p == 97408 ? 1 : 5);
    }
    Promo1(97420, 97408, 97011, 0);
    Promo1(97421, 97409, 97011, 0);
    Promo1(97422, 97409, 97012, 0);
    Motor()->CheckPromotiiCadou();
    // 10 paint for the first; the second has only the 5 brushes
    EXPECT_EQ(Cadouri97013(), (std::vector<double>{1}));
}

TEST_F(PretPromo, StockLimitsByExpiryDateAndBySerial)
{
    Promo(97304, 1, 0, 0);
    Promo1(97315, 97304, 97011, 0, 0, 8, 1);
    conn->ExecSQL("UPDATE promo1 SET tg_max = DATE '2024-07-01' WHERE codpromo1 = 97315");
    Promo1(97316, 97304, 97012, 0, 0, 3, 3);
    conn->ExecSQL("INSERT INTO promo1ser (codpromo1ser, codpromo1, serie) VALUES (97317, 97316, 'S-1')");
    struct Caz
    {
        TDateTime tg;
        const char *serie;
        double vopsea, pensula;
    };
    // The paint is limited by an expiry date of 1 July 2024 and the brush by the serial S-1. The
    // middle case shows that the limit date itself still counts, while another serial or an empty
    // one leaves the brush at 10.
    const std::vector<Caz> cazuri = {{EncodeDate(2024, 6, 20), "S-1", 8, 3},
                                     {EncodeDate(2024, 7, 1), "S-2", 8, 10},
                                     {EncodeDate(2024, 8, 1), "", 10, 10}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.serie);
        lines.EmptyDataSet();
        livr.EmptyDataSet();
        Linie(1, 97011, 1, 10);
        Linie(2, 97012, 1, 10);
        for (int linie : {1, 2})
        {
            livr.Append();
            livr.Fields(0)->SetAsLargeInt(linie);
            livr.Fields(1)->SetAsDateTime(c.tg);
            livr.Fields(2)->SetAsFloat(1);
            livr.Fields(3)->SetAsFloat(1);
            livr.Fields(4)->SetAsString(c.serie);
            livr.Post();
        }
        auto p = Motor();
        // The price engine takes the deliveries through a member and is told no column positions,
        // where the gift engine gets both from its Motor.
        p->Livr1Table = &livr;
        p->CheckPreturiPromo();
        EXPECT_EQ(At(1, cPU), c.vopsea);
        EXPECT_EQ(At(2, cPU), c.pensula);
    }
}

TEST_F(Cadouri, SerialsOfTheDeliveriesCountForASerialLimit)
{
    Promo(97410, 3, 0, 1);
    Promo1(97430, 97410, 97011, 2, 0, 0, 3);
    conn->ExecSQL("INSERT INTO promo1ser (codpromo1ser, codpromo1, serie) VALUES (97431, 97430, 'S-1')");
    Cadou(97432, 97410, 97430, 97013, 1);
    for (const auto &[serie, castiga] : std::vector<std::pair<const char *, bool>>{{"S-1", true}, {"S-2", false}})
    {
        SCOPED_TRACE(serie);
        lines.EmptyDataSet();
        livr.EmptyDataSet();
        Linie(101, 97011, 2, 5);
        livr.Append();
        // The expiry date is left empty, since a serial limit does not look at it. The 2 pieces
        // delivered equal the condition quantity, so only the serial decides.
        livr.Fields(0)->SetAsLargeInt(101);
        livr.Fields(2)->SetAsFloat(2);
        livr.Fields(3)->SetAsFloat(1);
        livr.Fields(4)->SetAsString(serie);
        livr.Post();
        Motor(&livr)->CheckPromotiiCadou();
        EXPECT_EQ(Cadouri97013().size(), castiga ? 1u : 0u);
    }
}
} // namespace
