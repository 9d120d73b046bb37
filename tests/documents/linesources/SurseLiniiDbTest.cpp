// The lines that orders, offers, emulation receipts, inputs, customs imports and transfers offer to the line-source
// engine over the sandbox, and what returned lines carry into the destination: the last modified price with its
// receipt, the source's discounts, the links to order and delivery-note lines, and inter-subunit prices and serials.
#include "tests/documents/linesources/PreluareLiniiFixture.h"

#include "sales/orders/NComandDB.h"

#include <algorithm>
#include <string>

namespace
{
using preluare::PreluareLinii;
using Texte = std::vector<std::string>;

// Runs source documents of many kinds through the line-source engine TImportLiniiDoc and checks
// both ends of it: the lines its query offers, and what ImportaLinii writes into the destination
// module. The query tests insert a document, get an engine from Engine for a source and a
// destination kind, and read FViewLiniiDoc, mostly through Linii and Coloana. The CeAduc tests
// queue chosen rows with RandStoc, call ImportaLinii and then read the module's tables. The
// destination modules are globals, so a case that opens one must cancel and close it before the
// next case begins.
class SurseLinii : public PreluareLinii
{
protected:
    void SetUp() override
    {
        PreluareLinii::SetUp();
        // Article 3 is a service; 4 and 5 have 19 % VAT in the working month, 1 and 2 have 9 %.
        Exec("UPDATE nart SET tiparticol = '1' WHERE codarticol = 3");
        // Both rates run from January 2020, so they are in force in the documents' month. The
        // expected prices without VAT in the emulation test depend on the 19 %: 11.9 / 1.19 = 10.
        Exec("INSERT INTO ntva1 (codntva1, codtva, procent, anstart, lunastart) VALUES (1, 1, 19, 2020, 1), "
             "(2, 2, 9, 2020, 1)");
    }
    void TearDown() override
    {
        // Releases until ReleaseModule leaves the global null, so a test that stopped halfway does
        // not hand its module to the next one. The table is closed before its module goes, and the
        // base fixture is torn down after both.
        while (ComandDB)
        {
            if (ComandDB->ComandTable->Active())
                ComandDB->ComandTable->Close();
            TQlvDBModule::ReleaseModule(ComandDB);
        }
        PreluareLinii::TearDown();
    }
    // The lines query of the chosen row, open.
    TDataSet *Linii(TImportLiniiDoc &e, const std::vector<std::pair<String, Variant>> &Rand_)
    {
        // The row is kept in the fixture so that it outlives this call. The query text is built
        // from it first, and closing and opening the view then makes the new text take effect. The
        // data set belongs to the engine, and the next call on the same engine reopens it with
        // other rows.
        rand_ = Rand(Rand_);
        e.SetSqlText(rand_.get());
        e.FViewLiniiDoc->Close();
        e.FViewLiniiDoc->Open();
        return e.FViewLiniiDoc;
    }
    // One column of every row, keyed by another, as "key:value"; sorted when the rows have no order of their own.
    static Texte Coloana(TDataSet *v, const char *Cheie, const char *Camp, bool Sortat = false)
    {
        // Numbers go through FloatToStr, which writes a decimal comma here, so 5.5 is expected as
        // "5,5". Sorting is by text and is meant for queries whose rows may come in either order.
        Texte r;
        for (v->First(); !v->Eof(); v->Next())
            r.push_back(
                (v->FieldByName(Cheie)->AsString() + ":" + FloatToStr(v->FieldByName(Camp)->AsFloat())).toStdString());
        if (Sortat)
            std::sort(r.begin(), r.end());
        return r;
    }
    // A new order of the kind being edited in the orders module, in the currency, for the partner, at the date.
    void ComandaDestinatie(int32_t Tip, int64_t Moneda, int64_t Partener)
    {
        // The header is appended and not posted: the engine finds the order still being edited,
        // with its currency and partner. The date, 20 January 2024, lies inside the contracts of
        // 2024. Whoever calls this must close the table and release the module, as the loop in the
        // price test does.
        TQlvDBModule::AllocModule(ComandDB, &TComandDB::Make, a);
        ComandDB->SetTag(Tip);
        ComandDB->ComandTable->SetConnection(a);
        TDataSet *h = ComandDB->ComandTable;
        h->Open();
        h->Append();
        h->FieldByName("Moneda")->SetAsLargeInt(Moneda);
        h->FieldByName("Partener")->SetAsLargeInt(Partener);
        h->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 20));
    }
    // A client order (18) in euro: article 4 at 7, article 5 at 8, each accepted 10 with 4 not delivered, and the
    // service article 3.
    void ComandaClient(int64_t Cod, int Tip, int64_t Moneda)
    {
        // The document number repeats the code, since %1 is used twice. For order 60 this gives
        // the text CCS60 from prefix CC and series S.
        Exec(QString("INSERT INTO comanda (codcomanda, tipdoc, moneda, nrdoc, prefixdoc, seriadoc, datadoc, operat, "
                     "anulat) VALUES (%1, %2, %3, %1, 'CC', 'S', DATE '2024-01-15', 1, 0)")
                 .arg(Cod)
                 .arg(Tip)
                 .arg(Moneda));
        int i = 0;
        for (const auto &[art, pret] : std::vector<std::pair<int, double>>{{4, 7}, {5, 8}, {3, 9}})
        {
            ++i;
            Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, pretorig, cantacceptat, "
                         "restacceptat, acceptum1, indexlocal, umsec, obs) VALUES (%1, %2, %3, %4, 10, 4, 20, %5, 1, "
                         "'o%5')")
                     .arg(Cod * 100 + i)
                     .arg(Cod)
                     .arg(art)
                     .arg(pret)
                     .arg(i));
        }
    }
    // Belongs to the fixture and not to Linii, so the last chosen row stays alive while the test
    // reads the view.
    std::unique_ptr<TMemTable> rand_;
};

TEST_F(SurseLinii, OrderLinesByPriceRuleAndQuantity)
{
    ComandaClient(40, 18, 2);
    // The supplier 7's lei contract in force lists article 4 at 5.5; a euro contract without partner lists 5 at 9.
    Exec("INSERT INTO contract (codcontract, moneda, datastart, datastop, operat, anulat, partener) VALUES "
         "(50, 0, DATE '2024-01-01', DATE '2024-12-31', 1, 0, 7), (51, 2, DATE '2024-01-01', DATE '2024-12-31', 1, 0, "
         "NULL), (52, 0, DATE '2023-01-01', DATE '2023-12-31', 1, 0, 7)");
    // Each contract covers one trap: 501 is the price that should be found, 511 is in another
    // currency than a lei order, and 521 is from a contract that ended in 2023.
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, pret) VALUES (501, 50, 4, 5.5), (511, 51, 5, "
         "9), (521, 52, 5, 3)");
    struct Caz
    {
        const char *Nume;
        int Sursa, Dest;
        const char *Constanta;
        bool Modul, CashCarry;
        int64_t MonedaDest;
        Texte Preturi, Cantitati;
    };
    // With the constant at 2 and a lei order of partner 7 open, article 4 takes 5.5 from contract
    // 50. Article 5 finds no price, as its contracts are in euro or expired, and gets 0 instead of
    // its own euro price 8. Without the module there is no header to match, so the order's prices
    // 7 and 8 stay. Between orders, prices survive when both have the same currency, 2, and become
    // 0 otherwise.
    const std::vector<Caz> cazuri = {
        {"contract prices in the order's currency",
         18,
         8,
         "2",
         true,
         false,
         0,
         {"4001:5,5", "4002:0"},
         {"4001:10", "4002:10"}},
        {"contract prices without the orders module",
         18,
         8,
         "2",
         false,
         false,
         0,
         {"4001:7", "4002:8"},
         {"4001:10", "4002:10"}},
        {"the order's own prices", 18, 8, "1", true, false, 0, {"4001:7", "4002:8"}, {"4001:10", "4002:10"}},
        {"into an order of another currency", 8, 18, "0", true, false, 0, {"4001:0", "4002:0"}, {"4001:10", "4002:10"}},
        {"into an order of the same currency",
         8,
         18,
         "0",
         true,
         false,
         2,
         {"4001:7", "4002:8"},
         {"4001:10", "4002:10"}},
        {"what is left to deliver", 18, 8, "1", false, true, 0, {"4001:7", "4002:8"}, {"4001:4", "4002:4"}},
    };
    Constant(9301, "PretCmdFdinCmdC", "0");
    Holder();
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Set anew for each case before the engine is made, since the cases differ in this
        // constant.
        SetConstant(9301, "PretCmdFdinCmdC", c.Constanta);
        if (c.Modul)
            ComandaDestinatie(c.Dest, c.MonedaDest, 7);
        auto e = Engine(c.Sursa, c.Dest);
        // Cash and carry offers what is left to deliver, 4, where the other cases offer the
        // accepted 10.
        e->FacturareCashCarry = c.CashCarry;
        // A null module is part of the test: the engine must then do without the destination's
        // header.
        e->DataModule = c.Modul ? ComandDB : nullptr;
        TDataSet *v = Linii(*e, {{"CodComanda", Variant(int64_t(40))}});
        // The service line is never offered.
        EXPECT_EQ(Coloana(v, "CodComanda1", "PU"), c.Preturi);
        EXPECT_EQ(Coloana(v, "CodComanda1", "Cant"), c.Cantitati);
        v->First();
        // Columns that come over unchanged whatever the case: the quantity in the second unit, the
        // line's note and the line type of an article.
        EXPECT_EQ(v->FieldByName("CantUM1")->AsFloat(), 20);
        EXPECT_EQ(v->FieldByName("ObsLinie")->AsString(), "o1");
        EXPECT_EQ(v->FieldByName("TipLinie")->AsString(), "=");
        // The module is released inside the loop so that a case without it really starts from a
        // null ComandDB.
        while (ComandDB)
        {
            ComandDB->ComandTable->Close();
            TQlvDBModule::ReleaseModule(ComandDB);
        }
    }
}

TEST_F(SurseLinii, InternalAndCarServiceOrders)
{
    ComandaClient(41, 53, 0);
    auto e = Engine(53, 12);
    TDataSet *v = Linii(*e, {{"CodComanda", Variant(int64_t(41))}});
    // Each line of an internal order carries its order's code, 41, and the service line is left
    // out here as well.
    EXPECT_EQ(Coloana(v, "CodComanda1", "CmdInt"), (Texte{"4101:41", "4102:41"}));

    // Article 4 accepted 10 on a car-service order: 3 moved into warehouse 3, 1 of it moved back out, and 2 moved
    // into warehouse 1, which is not the chosen one.
    ComandaClient(60, 92, 0);
    Exec("INSERT INTO transf (codtransf) VALUES (70), (71)");
    Exec("INSERT INTO transf1 (codtransf1, codtransf, codobiect, codcomanda1) VALUES (7001, 70, 4, 6001), "
         "(7002, 71, 4, 6001), (7003, 70, 4, 6001)");
    Exec("INSERT INTO nir (codnir, gest) VALUES (7201, 3), (7202, 1)");
    // The receiving side: position 7101 got 3 in warehouse 3, position 7102 got 2 in warehouse 1.
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codtransf1, cantfurn) VALUES (7101, 7201, 4, 7001, 3), "
         "(7102, 7202, 4, 7003, 2)");
    Exec("INSERT INTO livr (codlivr, codtransf, tiplivr) VALUES (7301, 71, 12)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codies1, codnirstoc, cant) VALUES (7401, 7301, 7002, 7101, 1)");
    auto r = Engine(92, 12);
    v = Linii(*r, {{"CodComanda", Variant(int64_t(60))}, {"CodGest", Variant(int64_t(3))}});
    EXPECT_EQ(Coloana(v, "CodComanda1", "Cant"), (Texte{"6001:8", "6002:10"}));
    v->First();
    EXPECT_EQ(v->FieldByName("ObsLinie")->AsString(), "CCS60/15.01.2024");
    // A chosen row without its warehouse ends the choice.
    EXPECT_ANY_THROW(Linii(*r, {{"CodComanda", Variant(int64_t(60))}}));
}

TEST_F(SurseLinii, OfferLinesAreNumberedByTheirCodes)
{
    Exec("INSERT INTO oferta (codoferta, tipdoc) VALUES (30, 50)");
    // The codes are inserted out of order and the service sits between the others, so neither the
    // order of insertion nor a plain row count would give the expected numbers.
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, cantmin, procadaos, procdiscount, umsec) "
         "VALUES (105, 30, 4, 2, 3, 1, 2, 1), (101, 30, 5, 2, 4, 0, 0, 1), (110, 30, 4, 2, 5, 0, 0, 1), "
         "(103, 30, 3, 2, 1, 0, 0, 1)");
    auto e = Engine(50, 18);
    TDataSet *v = Linii(*e, {{"CodOferta", Variant(int64_t(30))}});
    EXPECT_EQ(Coloana(v, "CodOferta1", "IndexLocal"), (Texte{"101:1", "105:2", "110:3"}))
        << "the service line 103 is neither offered nor counted";
    // The quantity offered is the offer's minimum quantity: 4, 3 and 5.
    EXPECT_EQ(Coloana(v, "CodOferta1", "CantLivr1"), (Texte{"101:4", "105:3", "110:5"}));
}

TEST_F(SurseLinii, EmulationReceiptsTakeTheVatOutOfTheirPrices)
{
    Exec("INSERT INTO emulare (codemulare) VALUES (80)");
    Exec("INSERT INTO emulare1 (codemulare1, codemulare, codobiect, codioart, codgest, cant, pret, pretart, discount, "
         "umsec) VALUES (801, 80, 4, 1, 1, 1, 11.9, 11.9, 0, 1), (802, 80, 4, 1, 1, 2, 12.5, 12.5, 0, 1), (803, 80, 5, "
         "1, 1, 1, 10.71, 11.9, 10, 1)");
    auto e = Engine(TipDocEmulare, 19);
    TDataSet *v = Linii(*e, {{"CodEmulare", Variant(int64_t(80))}});
    EXPECT_EQ(Coloana(v, "CodEmulare1", "PU"), (Texte{"801:10", "802:10,5042017", "803:10"}));
    // The recorded price comes from the price after discount and is rounded to a whole number:
    // 10.71 / 1.19 = 9, and 10.504 becomes 11.
    EXPECT_EQ(Coloana(v, "CodEmulare1", "PretInreg"), (Texte{"801:10", "802:11", "803:9"}));
    EXPECT_EQ(Coloana(v, "CodEmulare1", "IndexLocal"), (Texte{"801:0", "802:0", "803:0"}));
    // Returns of retail receipts read the working table the caller filled.
    e->ReturBonRetail = true;
    Exec("INSERT INTO tmp_emulare1retail (codemulare1, codemulare, codobiect, cant, pret, pretart, discount, umsec) "
         "VALUES (901, 80, 4, 1, 23.8, 23.8, 0, 1)");
    // The same receipt code now reads from the working table: one line, 23.8 / 1.19 = 20, and the
    // three stored lines are not offered.
    v = Linii(*e, {{"CodEmulare", Variant(int64_t(80))}});
    EXPECT_EQ(Coloana(v, "CodEmulare1", "PU"), (Texte{"901:20"}));
}

// ---- inputs, customs imports and transfers ----

class SurseIntrari : public SurseLinii
{
protected:
    // An input of the kind: line 8001 of article 4 (10 received into position 8101 with serials A 4 and B 6), a
    // negative line 8002 and an account line 8003.
    void Intrare(int Tip)
    {
        // The document kind is the caller's, so the same lines can be offered as an input of
        // several kinds. A test that needs a customs link changes the stock position afterwards.
        Exec(QString("INSERT INTO intrari (codintr, tipdoc) VALUES (80, %1)").arg(Tip));
        Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, tiplinie, cant, pretorig, tva, restasteptare, "
             "indexlocal, umsec) VALUES (8001, 80, 4, '=', 10, 5, 19, 4, 1, 1), (8002, 80, 5, '=', -2, 5, 0, 0, 2, 1), "
             "(8003, 80, 4, 'V', 1, 5, 0, 0, 3, 1)");
        Exec("INSERT INTO nir (codnir, gest) VALUES (8201, 1)");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codintr1, cantnir, rest, pret) VALUES "
             "(8101, 8201, 4, 8001, 10, 7, 6)");
        Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (1, 'A', 4), (2, 'B', 4)");
        // The serials add up to their position: 4 + 6 = 10 received and 4 + 3 = 7 left. Change
        // these rows together with the position's.
        Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, cantnir, rest) VALUES (8301, 8101, 1, 4, 4), "
             "(8302, 8101, 2, 6, 3)");
    }
};

TEST_F(SurseIntrari, InputLinesComeOnePerPositionAndSerial)
{
    Intrare(2);
    auto e = Engine(2, 19);
    TDataSet *v = Linii(*e, {{"CodIntr", Variant(int64_t(80))}});
    // The line appears once for each serial and repeats its own quantity 10 on both rows. Adding
    // CantLivr1 up would give 20, so the serial's share has to come from CantNirSer.
    EXPECT_EQ(Coloana(v, "CodNirSer", "CantLivr1", true), (Texte{"8301:10", "8302:10"}))
        << "negative and account lines are not offered";
    EXPECT_EQ(Coloana(v, "CodNirSer", "CantNirSer", true), (Texte{"8301:4", "8302:6"}));
    EXPECT_EQ(Coloana(v, "CodNirSer", "Rest", true), (Texte{"8301:7", "8302:7"}));
    EXPECT_EQ(Coloana(v, "CodNirSer", "RestSer", true), (Texte{"8301:4", "8302:3"}));
    // The choice offers each serial's quantity.
    ASSERT_TRUE(Alege(*e, 0, {{"CodIntr", Variant(int64_t(80))}}));
    std::vector<String> oferite = Oferite(*e);
    std::sort(oferite.begin(), oferite.end());
    // The offered quantities are 4 and 6, which together make the line's 10.
    EXPECT_EQ(oferite, (std::vector<String>{"8001:4", "8001:6"}));

    // The returned article becomes a condition added to the query. Article 4's line is removed by
    // it and article 5's by its sign, so nothing is left.
    e->CodObiectRetur = 5;
    EXPECT_TRUE(Linii(*e, {{"CodIntr", Variant(int64_t(80))}})->IsEmpty()) << "article 5's line is negative";
    EXPECT_EQ(e->FiltruObiectRetur, " AND I1.CODOBIECT = 5");
}

TEST_F(SurseIntrari, AnInvoiceForAnAwaitedNoteOffersWhatIsAwaited)
{
    Intrare(9);
    // Into kind 9 the awaited 4 of 10 are offered with their share of the VAT, 19 * 4 / 10 = 7.6.
    // Into kind 1 the same line comes whole, 10 with 19.
    for (const auto &[dest, cant, tva] : std::vector<std::tuple<int, double, double>>{{9, 4, 7.6}, {1, 10, 19}})
    {
        SCOPED_TRACE(dest);
        auto e = Engine(9, dest);
        TDataSet *v = Linii(*e, {{"CodIntr", Variant(int64_t(80))}});
        v->First();
        EXPECT_DOUBLE_EQ(v->FieldByName("Cant")->AsFloat(), cant);
        EXPECT_DOUBLE_EQ(v->FieldByName("TVALinieDoc")->AsFloat(), tva);
    }
}

TEST_F(SurseIntrari, ACustomsImportOffersLinesOfAnySign)
{
    Intrare(5);
    Exec("INSERT INTO dvi (coddvi) VALUES (1)");
    Exec("INSERT INTO dvi1 (coddvi1, coddvi, codintr1) VALUES (11, 1, 8001)");
    Exec("UPDATE nirstoc SET codintr1 = NULL, coddvi1 = 11 WHERE codnirstoc = 8101");
    auto e = Engine(5, 19);
    // Set to show that it does not narrow a customs import: the lines of article 4 are still
    // listed below.
    e->CodObiectRetur = 5;
    TDataSet *v = Linii(*e, {{"CodIntr", Variant(int64_t(80))}});
    EXPECT_EQ(Coloana(v, "CodIntr1", "CantNirSer", true), (Texte{"8001:4", "8001:6", "8002:0", "8003:0"}));
    EXPECT_EQ(Coloana(v, "CodIntr1", "CodLinieDocLink"), (Texte{"8001:0", "8001:0", "8002:0", "8003:0"}));
}

TEST_F(SurseIntrari, TransferLinesByDeliveryOrByReceivedPosition)
{
    // Line 9001 delivered 2 from position 501 (warehouse 1) and 3 from 502 (warehouse 1); in warehouse 3 they made
    // positions 9301 (no serial) and 9302 (serials A and B).
    Exec("INSERT INTO transf (codtransf) VALUES (90)");
    Exec("INSERT INTO transf1 (codtransf1, codtransf, codobiect, tiplinie, cant, pu, indexlocal, umsec, codcomanda1) "
         "VALUES (9001, 90, 1, '=', 5, 3, 1, 1, 77)");
    Exec("INSERT INTO livr (codlivr, codtransf, tiplivr) VALUES (9101, 90, 12)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codies1, codnirstoc, cant) VALUES (9201, 9101, 9001, 501, 2), "
         "(9202, 9101, 9001, 502, 3)");
    Exec("INSERT INTO nir (codnir, gest) VALUES (9401, 3)");
    // Each received position points at the delivery that made it: 9301 at the 2 from position 501,
    // 9302 at the 3 from 502.
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codlivr1, cantnir) VALUES (9301, 9401, 1, 9201, 2), "
         "(9302, 9401, 1, 9202, 3)");
    Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (3, 'A', 1), (4, 'B', 1)");
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, cantnir, rest) VALUES (9501, 9302, 3, 1, 1), "
         "(9502, 9302, 4, 2, 2)");
    auto e = Engine(12, 12);
    const std::vector<std::pair<String, Variant>> rand = {{"CodTransf", Variant(int64_t(90))}};
    // The second argument chooses the side to read: false gives the positions the transfer
    // delivered from, true the ones it made. The temporary row lives until the end of the
    // statement, so the view is opened afterwards without it.
    e->MakeSqlTransf(Rand(rand).get(), false, true);
    TDataSet *v = e->FViewLiniiDoc;
    v->Open();
    EXPECT_EQ(Coloana(v, "CodNirStoc", "CantLivr1"), (Texte{"501:2", "502:3"}));
    EXPECT_EQ(Coloana(v, "CodNirStoc", "GestAct"), (Texte{"501:0", "502:0"}));
    EXPECT_EQ(Coloana(v, "CodNirStoc", "CodComanda1"), (Texte{"501:77", "502:77"}));
    v->Close();
    // The view was closed first, because its query text is replaced here.
    e->MakeSqlTransf(Rand(rand).get(), true, true);
    v->Open();
    // Compared as a set, so the order of the rows does not matter, but with repeats counted. The
    // empty part after the slash in "9301/:2@1" is the missing serial. Position 9302 comes once
    // for each serial, both times with its full quantity 3.
    std::multiset<String> randuri;
    for (v->First(); !v->Eof(); v->Next())
        randuri.insert(v->FieldByName("CodNirStoc")->AsString() + "/" + v->FieldByName("CodNirSer")->AsString() + ":" +
                       v->FieldByName("CantLivr1")->AsString() + "@" + v->FieldByName("GestAct")->AsString());
    EXPECT_EQ(randuri, (std::multiset<String>{"9301/:2@1", "9302/9501:3@1", "9302/9502:3@1"}));
    v->Close();
    // Only a transfer into a transfer carries the order line.
    for (const auto &[dest, are] : std::vector<std::pair<int, bool>>{{19, false}, {2, false}, {12, true}})
    {
        // The column must be missing from the query itself, not just empty, when the destination
        // is of kind 19 or 2.
        auto t = Engine(12, dest);
        EXPECT_EQ(Linii(*t, rand)->FindField("CodComanda1") != nullptr, are) << dest;
    }
}

// ---- what returned lines carry ----

class CeAduc : public SurseLinii
{
protected:
    // The destination's lines as "type:name:quantity" in order.
    static Texte LiniiDest(TDataSet *d, const char *Tip, const char *Den, const char *Cant)
    {
        // Reads type, name and quantity in the table's own order, so a discount landing before its
        // article would also fail.
        Texte r;
        for (d->First(); !d->Eof(); d->Next())
            r.push_back((d->FieldByName(Tip)->AsString() + ":" + d->FieldByName(Den)->AsString() + ":" +
                         FloatToStr(d->FieldByName(Cant)->AsFloat()))
                            .toStdString());
        return r;
    }
    // A red output of the kind taking, from the source document, the lines of the given index, one each.
    std::unique_ptr<TImportLiniiDoc> RosuIesire(int32_t Sursa, int32_t Dest, int64_t CodDoc,
                                                std::initializer_list<std::pair<int64_t, int64_t>> Linii)
    {
        // The module has to be open before the engine is made, because the engine is given its
        // line table.
        Iesiri(Dest);
        auto e = Engine(Sursa, Dest, IesiriDB->Iesiri1);
        // Makes the document red, so a row taken with quantity 1 arrives as -1.
        e->DocRosu = true;
        e->DataModule = IesiriDB;
        // The source document and the line's place in it are what the discount search needs, so
        // they are passed along with the line. The name L1001 lets a test tell an imported article
        // from a discount. The rows are only queued here; the caller runs ImportaLinii.
        for (const auto &[cod, index] : Linii)
            RandStoc(*e, {{"CodCMD1AE", Variant(cod)},
                          {"CodDoc", Variant(CodDoc)},
                          {"IndexLocal", Variant(index)},
                          {"Preluat", Variant(1.0)},
                          {"Paritate", Variant(1.0)},
                          {"DenObiect", Variant(String("L") + IntToStr(cod))}});
        return e;
    }
};

TEST_F(CeAduc, AReturnAtTheLastPriceGoesIntoTheLatestModifiedPosition)
{
    // Position 501 (price 3, markup 1) was moved by a price modification into 5601 (4, 1.5), then into 5602
    // (4.5, 1.25); its serial 5701 (A) followed into 5702 and 5703.
    Exec("INSERT INTO livr (codlivr, tiplivr) VALUES (7013, 13)");
    // The chain goes through the deliveries: 5501 emptied position 501 and made 5601, then 5502
    // emptied 5601 and made 5602. Following it twice leads from 501 to the latest position.
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codnirstoc, codnirser, cant) VALUES (5501, 7013, 501, 5701, 5), "
         "(5502, 7013, 5601, 5702, 5)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codlivr1, pret, adaos) VALUES (5601, 601, 1, 5501, 4, "
         "1.5), (5602, 601, 1, 5502, 4.5, 1.25)");
    Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (1, 'A', 1)");
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, cantnir, rest) VALUES (5701, 501, 1, 5, 0), (5702, "
         "5601, 1, 5, 0), (5703, 5602, 1, 5, 5)");
    // Makes the article a serial one in the catalogue, from where a new position takes the
    // TIPSERIE 1 checked below.
    Exec("UPDATE nartobj SET tipserie = 1 WHERE codobiect = 1");
    struct Caz
    {
        const char *Nume;
        int64_t Pozitie, Serie;
        double PretReferinta; // < 0: no price record of the article
        // Looked at only in cases without a receipt; the -1 of the receipt cases is a filler, as
        // the new position's code is not known beforehand.
        int64_t PozitieLivrare, SerieLivrare;
        double Pret, Adaos;
        bool Receptie;
    };
    // No reference price, a reference price of 0 and one equal to the last price, 4.5, all return
    // into position 5602. A different one, 6, cannot use that position, so a receipt is made at 6
    // times the parity 2, which is 12, with no mark-up. Position 502 was never modified and is
    // returned into as it is.
    const std::vector<Caz> cazuri = {
        {"no reference price", 501, 0, -1, 5602, 0, 4.5, 1.25, false},
        {"reference price 0", 501, 0, 0, 5602, 0, 4.5, 1.25, false},
        {"reference price equal to the last one", 501, 0, 4.5, 5602, 0, 4.5, 1.25, false},
        {"serial stock follows its serial", 501, 5701, 0, 5602, 5703, 4.5, 1.25, false},
        {"never modified", 502, 0, 0, 502, 0, 3.5, 1, false},
        {"another reference price: a receipt at it", 501, 0, 6, -1, 0, 12, 0, true},
        {"another reference price, serial stock", 501, 5701, 6, -1, -1, 12, 0, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // The price record is replaced for each case, so none inherits the reference price of the
        // one before.
        Exec("DELETE FROM nartobj1 WHERE codobiect = 1");
        if (c.PretReferinta >= 0)
            Exec(QString("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart, pretreferinta) VALUES "
                         "(9101, 1, 2023, 1, %1)")
                     .arg(c.PretReferinta));
        Holder();
        Iesiri(19);
        auto e = Engine(19, 19, IesiriDB->Iesiri1);
        e->DocRosu = true;
        e->DataModule = IesiriDB;
        e->ReturlaUltimulPret = true;
        TotalLivrare(*e, IesiriDB->LivrTot);
        RandStoc(*e, {{"CodCMD1AE", Variant(int64_t(1001))},
                      {"CodNirStoc", Variant(c.Pozitie)},
                      {"CodNirSer", Variant(c.Serie)},
                      {"CodSerie", Variant(int64_t(1))},
                      {"Rest", Variant(100.0)},
                      {"Preluat", Variant(4.0)},
                      {"Paritate", Variant(2.0)}});
        e->ImportaLinii(false);
        TDataSet *l1 = IesiriDB->Livr1, *ns = IesiriDB->NIRSTOC, *ser = IesiriDB->NIRSER;
        ASSERT_EQ(l1->RecordCount(), 1);
        l1->First();
        // The receipt, its line and its reception come as one set: either all three exist with one
        // new position, or none does.
        ASSERT_EQ(ns->RecordCount(), c.Receptie ? 1 : 0);
        EXPECT_EQ(IesiriDB->NIR->RecordCount(), c.Receptie ? 1 : 0);
        EXPECT_EQ(IesiriDB->Intrari1->RecordCount(), c.Receptie ? 1 : 0);
        EXPECT_EQ(ser->RecordCount(), c.Receptie && c.Serie > 0 ? 1 : 0) << "a serial row for serial stock only";
        if (c.Receptie)
        {
            ns->First();
            // The returned line must point at the position just made and not at the old 501.
            EXPECT_EQ(l1->FieldByName("CODNIRSTOC")->AsLargeInt(), ns->FieldByName("CODNIRSTOC")->AsLargeInt());
            // New positions get negative codes, which keeps them apart from the stored ones such
            // as 5602.
            EXPECT_LT(ns->FieldByName("CODNIRSTOC")->AsLargeInt(), 0);
            EXPECT_DOUBLE_EQ(ns->FieldByName("PRET")->AsFloat(), 12) << "the reference price times the parity";
            EXPECT_DOUBLE_EQ(ns->FieldByName("ADAOS")->AsFloat(), 0);
            EXPECT_EQ(ns->FieldByName("TIPSERIE")->AsInteger(), 1);
            EXPECT_EQ(ns->FieldByName("CODNIR")->AsLargeInt(), IesiriDB->NIR->FieldByName("CODNIR")->AsLargeInt());
            // the reception stands on a receipt with one line at the reference price
            TDataSet *in = IesiriDB->Intrari, *in1 = IesiriDB->Intrari1;
            ASSERT_EQ(in->RecordCount(), 1);
            ASSERT_EQ(in1->RecordCount(), 1);
            in->First();
            in1->First();
            EXPECT_EQ(IesiriDB->NIR->FieldByName("CODINTR")->AsLargeInt(), in->FieldByName("CODINTR")->AsLargeInt());
            EXPECT_EQ(in1->FieldByName("CODINTR")->AsLargeInt(), in->FieldByName("CODINTR")->AsLargeInt());
            EXPECT_EQ(ns->FieldByName("CODINTR1")->AsLargeInt(), in1->FieldByName("CODINTR1")->AsLargeInt());
            EXPECT_EQ(in1->FieldByName("CODOBIECT")->AsLargeInt(), 1);
            EXPECT_EQ(in1->FieldByName("TIPLINIE")->AsString(), "=");
            // The receipt line keeps the price for the single unit, 6, beside the parity 2; the
            // position holds their product, 12.
            EXPECT_DOUBLE_EQ(in1->FieldByName("PU")->AsFloat(), 6);
            EXPECT_DOUBLE_EQ(in1->FieldByName("PARITATE")->AsFloat(), 2);
            // The quantity is 0, so the receipt line brings a price and no goods of its own.
            EXPECT_DOUBLE_EQ(in1->FieldByName("CANT")->AsFloat(), 0);
            if (c.Serie > 0)
            {
                ser->First();
                EXPECT_EQ(l1->FieldByName("CODNIRSER")->AsLargeInt(), ser->FieldByName("CODNIRSER")->AsLargeInt());
                EXPECT_EQ(ser->FieldByName("SERIE")->AsString(), "A");
                EXPECT_EQ(ser->FieldByName("CODNIRSTOC")->AsLargeInt(), ns->FieldByName("CODNIRSTOC")->AsLargeInt());
            }
            else
                EXPECT_EQ(l1->FieldByName("CODNIRSER")->AsLargeInt(), 0);
        }
        else
        {
            EXPECT_EQ(l1->FieldByName("CODNIRSTOC")->AsLargeInt(), c.PozitieLivrare);
            EXPECT_EQ(l1->FieldByName("CODNIRSER")->AsLargeInt(), c.SerieLivrare);
        }
        EXPECT_DOUBLE_EQ(l1->FieldByName("PRETINREG")->AsFloat(), c.Pret);
        EXPECT_DOUBLE_EQ(l1->FieldByName("ADAOS")->AsFloat(), c.Adaos);
        // The acquisition price is the recorded price less the mark-up: 4.5 - 1.25 = 3.25, or 12 -
        // 0 = 12 with a receipt.
        EXPECT_DOUBLE_EQ(l1->FieldByName("PRETACHIZ")->AsFloat(), c.Pret - c.Adaos);
        // Drops the unsaved document before the module is closed, so the next case starts with an
        // empty one.
        IesiriDB->IesTable->NetCancel();
        InchideModule();
    }
}

TEST_F(CeAduc, TheSourcesDiscountsFollowTheReturnedLine)
{
    Exec("INSERT INTO criteriidisc (codcriteriu, dencriteriu) VALUES (1, 'Fidelitate')");
    // Output 10: = A, = B, G g1, T t1 (criterion 1), = C, T t2 (criterion 99, unknown).
    Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc) VALUES (10, 19, '10'), (11, 19, '11')");
    // The order by index is what counts: A and B are one group closed by discount G, then a total
    // T, then C, then another total T. Criterion 0 and the unknown 99 have no name to print.
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, tiplinie, cant, indexlocal, codcriteriu) VALUES "
         "(1001, 10, 1, '=', 1, 1, NULL), (1002, 10, 2, '=', 1, 2, NULL), (1003, 10, 1, 'G', -1, 3, 0), "
         "(1004, 10, 1, 'T', -2, 4, 1), (1005, 10, 4, '=', 1, 5, NULL), (1006, 10, 1, 'T', -3, 6, 99)");
    // Output 11: = A, G g1, = B, G g2.
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, tiplinie, cant, indexlocal) VALUES (1101, 11, 1, '=', 1, "
         "1), (1102, 11, 1, 'G', -4, 2), (1103, 11, 2, '=', 1, 3), (1104, 11, 1, 'G', -5, 4)");
    // The text for a discount whose criterion is missing, 0 or unknown. A known criterion puts its
    // own name in the text instead.
    const std::string fara = "G:Discount distribuit pe grupul de articole precedent:";
    struct Caz
    {
        const char *Nume;
        int32_t Dest;
        int64_t Doc;
        std::vector<std::pair<int64_t, int64_t>> Linii;
        Texte Rezultat;
    };
    // From A at index 1 the search passes B, takes the group discount -1 and then both totals, -2
    // and -3, and each arrives as a line of type G. From C only the last total follows. In output
    // 11 a discount followed by an article ends the group, so A gets -4 and B gets -5. A second
    // row added onto the same line raises it to -2 but brings -4 once.
    const std::vector<Caz> cazuri = {
        {"A: its group's discount and every total after it",
         19,
         10,
         {{1001, 1}},
         {"=:L1001:-1", fara + "-1", "G:Discount : Fidelitate:-2", fara + "-3"}},
        {"B: the same", 20, 10, {{1002, 2}}, {"=:L1002:-1", fara + "-1", "G:Discount : Fidelitate:-2", fara + "-3"}},
        {"C: the last total only", 19, 10, {{1005, 5}}, {"=:L1005:-1", fara + "-3"}},
        {"the group walk stops at the next article", 19, 11, {{1101, 1}}, {"=:L1101:-1", fara + "-4"}},
        {"the second group", 19, 11, {{1103, 3}}, {"=:L1103:-1", fara + "-5"}},
        {"a kind without discounts", 23, 10, {{1001, 1}}, {"=:L1001:-1"}},
        {"a line added onto its line brings them once", 19, 11, {{1101, 1}, {1101, 1}}, {"=:L1101:-2", fara + "-4"}},
        {"a line not in its document", 19, 11, {{1101, 9}}, {"=:L1101:-1"}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // RosuIesire takes an initializer list, which a vector cannot be turned into. Both lists
        // are named variables so that their values still exist during the call; the longer one
        // repeats the first line, as its case wants.
        std::initializer_list<std::pair<int64_t, int64_t>> linii = {c.Linii[0]};
        std::initializer_list<std::pair<int64_t, int64_t>> doua = {c.Linii[0], c.Linii[0]};
        auto e = RosuIesire(19, c.Dest, c.Doc, c.Linii.size() == 2 ? doua : linii);
        e->ImportaLinii(false);
        EXPECT_EQ(LiniiDest(IesiriDB->Iesiri1, "TIPLINIE", "DENOBIECT", "CANT"), c.Rezultat);
        // The flag tells whether the import brought any discount line, so it must agree with a
        // result longer than the article itself.
        EXPECT_EQ(e->Discounturi, c.Rezultat.size() > 1);
        IesiriDB->IesTable->NetCancel();
        InchideModule();
    }
    // Inputs: the same walk, no criteria; the steps after the discounts go on on the imported line.
    Exec("INSERT INTO intrari (codintr, tipdoc) VALUES (12, 1)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, tiplinie, cant, indexlocal, contdiscount) VALUES "
         "(1201, 12, 1, '=', 1, 1, NULL), (1202, 12, 1, 'G', -6, 2, NULL)");
    Intrari(1);
    auto e = Engine(1, 1, IntrariDB->Intrari1);
    e->DocRosu = true;
    e->DataModule = IntrariDB;
    RandStoc(*e, {{"CodCMD1AE", Variant(int64_t(1201))},
                  {"CodDoc", Variant(int64_t(12))},
                  {"IndexLocal", Variant(int64_t(1))},
                  {"Preluat", Variant(1.0)},
                  {"Paritate", Variant(1.0)},
                  {"DenObiect", Variant(String("L1201"))}});
    e->ImportaLinii(false);
    EXPECT_EQ(LiniiDest(IntrariDB->Intrari1, "TIPLINIE", "DENOBIECT", "CANT"), (Texte{"=:L1201:-1", fara + "-6"}));
    // For inputs the discount line arrives and the flag still stays false.
    EXPECT_FALSE(e->Discounturi);
    // The pass records the imported line, not its discount.
    e->FManLinii->First();
    IntrariDB->Intrari1->First();
    // Adding the discount moves the line table to a new row. If the recording step read the
    // current row without going back, it would store the discount's code here instead of the
    // article's.
    EXPECT_EQ(IntrariDB->Intrari1->Fields()[0]->AsLargeInt(),
              e->FManLinii->FieldByName("CodLinieGenerata")->AsLargeInt());
}

TEST_F(CeAduc, ReturnedLinesKeepTheirOrderAndNoteLinks)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc, prefixdoc, nrdoc) VALUES (40, 18, 'CC', 40), (41, 18, 'CC', 41)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (4001, 40), (4101, 41)");
    // Delivery note 14 (line 1401 at 4, for order line 4101) invoiced by 13 (line 1301).
    Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, prefixdoc) VALUES (14, 20, '14', 'AE'), (13, 26, '13', 'FA')");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, tiplinie, cant, pu, indexlocal) VALUES (1401, 14, 1, '=', "
         "2, 4, 1), (1301, 13, 1, '=', 2, 4, 1)");
    Exec("INSERT INTO ieslink (codieslink, codies1, codliniecomanda) VALUES (1, 1401, 4101)");
    struct Caz
    {
        const char *Nume;
        int32_t Sursa, Dest;
        bool Reactivare, FaraCumulare;
        int Randuri; // source rows taken
        int64_t Legat;
        int LinkuriAsteptate;
        const char *Text;
        Texte Comenzi, Avize;
    };
    // An order link needs both the constant and an invoice kind, so kind 21 gets none even with
    // it. Kind 26 links to the note with the constant off. Two rows taken from one line are merged
    // into one red line with one link, unless merging is turned off, and then there are two of
    // each. The document lists name a document once in either case.
    const std::vector<Caz> cazuri = {
        {"an invoice's order link", 19, 19, true, false, 1, 4001, 1, "CC40", {"CC40"}, {"AE9"}},
        {"without the constant", 19, 19, false, false, 1, 4001, 0, "", {}, {}},
        {"a receipt gets none", 21, 21, true, false, 1, 4001, 0, "", {}, {}},
        {"two source rows on one line edit one link", 19, 19, true, false, 2, 4001, 1, "CC40", {"CC40"}, {"AE9"}},
        {"two red lines get a link each", 19, 19, true, true, 2, 4001, 2, "CC40", {"CC40"}, {"AE9"}},
        {"an invoice of notes links the note line", 26, 26, false, false, 1, 1401, 1, "AE14", {"Cc41"}, {"AE14"}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Iesiri(c.Dest);
        auto e = Engine(c.Sursa, c.Dest, IesiriDB->Iesiri1);
        e->DocRosu = true;
        e->DataModule = IesiriDB;
        e->ReactivareComenzi = c.Reactivare;
        e->FaraCumulare = c.FaraCumulare;
        // The rows are identical, so whether they merge depends only on FaraCumulare.
        for (int i = 0; i < c.Randuri; ++i)
            RandStoc(*e, {{"CodCMD1AE", Variant(int64_t(1301))},
                          {"CodLinieDocLink", Variant(c.Legat)},
                          {"InfoAviz", Variant(String("AE9"))},
                          {"Custodie", Variant(int64_t(1))},
                          {"Preluat", Variant(2.0)},
                          {"Paritate", Variant(1.0)}});
        e->ImportaLinii(false);
        TDataSet *link = IesiriDB->IesLink, *d = IesiriDB->Iesiri1;
        ASSERT_EQ(link->RecordCount(), c.LinkuriAsteptate);
        for (link->First(); !link->Eof(); link->Next())
        {
            // Finds the red line the link belongs to. Its quantity must equal the link's, sign
            // included, whether or not rows were merged.
            ASSERT_TRUE(d->Locate("CODIES1", link->FieldByName("CODIES1")->AsVariant()));
            EXPECT_DOUBLE_EQ(link->FieldByName("CANT")->AsFloat(), d->FieldByName("CANT")->AsFloat());
            // A note link and an order link use different columns of the same table.
            EXPECT_EQ(link->FieldByName(c.Dest == 26 ? "CODLINIEAVIZ" : "CODLINIECOMANDA")->AsLargeInt(), c.Legat);
            EXPECT_EQ(d->FieldByName("NRDOCLINK")->AsString(), c.Text);
            if (c.Dest == 26)
            {
                EXPECT_DOUBLE_EQ(link->FieldByName("PRETAVIZ")->AsFloat(), 4);
                EXPECT_EQ(link->FieldByName("CUSTODIE")->AsInteger(), 1);
            }
        }
        if (c.LinkuriAsteptate == 1 && c.Randuri == 2)
        {
            link->First();
            // The second row raises the first row's link instead of adding its own: -2 and -2 make
            // -4.
            EXPECT_DOUBLE_EQ(link->FieldByName("CANT")->AsFloat(), -4);
        }
        Texte comenzi, avize;
        for (int i = 0; i < e->ListaComenzi->Count(); ++i)
            comenzi.push_back((*e->ListaComenzi)[i].toStdString());
        for (int i = 0; i < e->ListaAvize->Count(); ++i)
            avize.push_back((*e->ListaAvize)[i].toStdString());
        EXPECT_EQ(comenzi, c.Comenzi);
        EXPECT_EQ(avize, c.Avize);
        IesiriDB->IesTable->NetCancel();
        InchideModule();
    }
    // A red input invoice links to its supplier order line.
    Intrari(1);
    auto e = Engine(1, 1, IntrariDB->Intrari1);
    e->DocRosu = true;
    e->DataModule = IntrariDB;
    // Inputs have their own switch, separate from ReactivareComenzi used for outputs above.
    e->ReactivareComenziF = true;
    RandStoc(*e, {{"CodCMD1AE", Variant(int64_t(1201))},
                  {"CodLinieDocLink", Variant(int64_t(4001))},
                  {"Preluat", Variant(3.0)},
                  {"Paritate", Variant(2.0)}});
    e->ImportaLinii(false);
    TDataSet *il = IntrariDB->IntrLink, *d = IntrariDB->Intrari1;
    ASSERT_EQ(il->RecordCount(), 1);
    il->First();
    EXPECT_EQ(il->FieldByName("CODLINIECOMANDA")->AsLargeInt(), 4001);
    EXPECT_DOUBLE_EQ(il->FieldByName("CANT")->AsFloat(), -6) << "the line's quantity times its parity";
    EXPECT_EQ(d->Fields()[fINTRARI1_NrDocLink]->AsString(), "CC40");
}

TEST_F(CeAduc, AnInputFromASubunitTakesTheSendersPrices)
{
    // The sender's output line 2301 served client order line 4001.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, prefixdoc, nrdoc) VALUES (40, 18, 'CC', 40)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (4001, 40)");
    Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc) VALUES (23, 23, '23')");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, tiplinie, cant, indexlocal) VALUES (2301, 23, 1, '=', 5, "
         "1), (2302, 23, 1, '=', 5, 2)");
    Exec("INSERT INTO ieslink (codieslink, codies1, codliniecomanda) VALUES (1, 2301, 4001)");
    Exec("UPDATE nirstoc SET tipserie = 2 WHERE codnirstoc = 501");
    struct Caz
    {
        const char *Nume;
        bool Cumulate;
        std::vector<std::pair<double, double>> Randuri; // (quantity, recorded price); markup 1 on each
        int64_t Linie;
        Texte Preturi;
    };
    // The mark-up 1 comes off first: 11 becomes 10 and 21 becomes 20. Merged, 2 at 10 and 3 at 20
    // give (20 + 60) / 5 = 16. With 2 and -2 the total quantity is 0 and no average can be taken,
    // so the last row's 20 is used.
    const std::vector<Caz> cazuri = {
        {"each row at its acquisition price", false, {{2, 11}, {3, 21}}, 2301, {"10", "20"}},
        {"merged at the weighted average", true, {{2, 11}, {3, 21}}, 2301, {"16"}},
        {"quantities adding up to 0: the last row's price", true, {{2, 11}, {-2, 21}}, 2301, {"20"}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Intrari(6);
        auto e = Engine(23, 6, IntrariDB->Intrari1);
        e->DataModule = IntrariDB;
        // Decides whether the two rows of one sender line become one receiving line or two.
        e->IntrSubunitCumulate = c.Cumulate;
        // The form makes the line's stock position; here the test does.
        e->FAfterArtSelected = [](TDataSet *d)
        {
            TDataSet *ns = IntrariDB->NirStoc;
            ns->Append();
            ns->FieldByName("CODINTR1")->SetAsLargeInt(d->Fields()[0]->AsLargeInt());
            // The accounting type depends on the line's code: 0 for an even one, 5 for an odd one.
            // This lets the check below cover both an empty type, which is filled, and an existing
            // one. Comparing with 0 also holds for negative codes, where the remainder may be -1.
            ns->FieldByName("CODIOART")->SetAsLargeInt(d->Fields()[0]->AsLargeInt() % 2 == 0 ? 0 : 5);
            ns->Post();
        };
        for (const auto &[cant, pret] : c.Randuri)
            RandStoc(*e, {{"CodCMD1AE", Variant(c.Linie)},
                          {"Cant", Variant(cant)},
                          {"Preluat", Variant(cant)},
                          {"Pret", Variant(30.0)},
                          {"PretInreg", Variant(pret)},
                          {"Paritate", Variant(1.0)},
                          {"D1", Variant(1.5)},
                          {"CantUM1", Variant(7.0)},
                          {"CodSerie", Variant(int64_t(1))},
                          {"Serie", Variant(String("A"))},
                          {"CodIoArt", Variant(int64_t(2))}});
        e->ImportaLinii(false);
        TDataSet *d = IntrariDB->Intrari1, *ns = IntrariDB->NirStoc, *ser = IntrariDB->NirSer;
        Texte preturi;
        int seriale = 0;
        for (d->First(); !d->Eof(); d->Next())
        {
            // The price column is found through the engine's own field index, which depends on the
            // destination table.
            preturi.push_back(FloatToStr(d->Fields()[e->fDoc_Pret]->AsFloat()).toStdString());
            EXPECT_EQ(d->Fields()[fINTRARI1_CodCmd1AE]->AsLargeInt(), 4001);
            // This path writes the order's prefix and number with a space between them, unlike the
            // "CC40" of the red invoice.
            EXPECT_EQ(d->Fields()[fINTRARI1_NrDocLink]->AsString(), "CC 40");
            // Also moves the position table to the line's row, on which the serial rows read below
            // depend.
            ASSERT_TRUE(ns->Locate("CODINTR1", d->Fields()[0]->AsVariant()));
            EXPECT_DOUBLE_EQ(ns->FieldByName("D1")->AsFloat(), 1.5);
            // Stays 7 when two rows are merged; the second unit's quantity is not added up to 14.
            EXPECT_DOUBLE_EQ(ns->FieldByName("CANTUM1")->AsFloat(), 7);
            EXPECT_EQ(ns->FieldByName("TIPSERIE")->AsInteger(), 2) << "the sender's position's series type";
            // A position that has an accounting type keeps it.
            EXPECT_EQ(ns->FieldByName("CODIOART")->AsLargeInt(), d->Fields()[0]->AsLargeInt() % 2 == 0 ? 2 : 5);
            // The serial rows shown are the position's.
            for (ser->First(); !ser->Eof(); ser->Next())
            {
                ++seriale;
                EXPECT_EQ(ser->FieldByName("SERIE")->AsString(), "A");
                EXPECT_EQ(ser->FieldByName("CODNIRSTOC")->AsLargeInt(), ns->FieldByName("CODNIRSTOC")->AsLargeInt());
            }
        }
        EXPECT_EQ(preturi, c.Preturi);
        // Merging joins the lines but not the serials: two rows taken leave two serial rows, also
        // when their quantities cancel out.
        EXPECT_EQ(seriale, int(c.Randuri.size())) << "one serial row per row taken";
        IntrariDB->IntrTable->NetCancel();
        InchideModule();
    }
    // The receiving price: the sender's selling price with the constant at 2, else its recorded price; an output
    // line without an order leaves the order columns alone.
    Intrari(6);
    auto e = Engine(23, 6, IntrariDB->Intrari1);
    RandStoc(*e, {{"Pret", Variant(30.0)}, {"PretInreg", Variant(11.0)}, {"CodCMD1AE", Variant(int64_t(2302))}});
    // PretInregIntSubunit reads the current row of the queued lines, so the table is put on its
    // first row before the calls.
    e->FManLinii->First();
    for (const auto &[k, pret] : std::vector<std::pair<int64_t, double>>{{2, 30}, {1, 11}, {3, 11}})
    {
        e->PretInregIntSub = k;
        EXPECT_DOUBLE_EQ(e->PretInregIntSubunit(), pret) << k;
    }
    TDataSet *d = IntrariDB->Intrari1;
    d->Append();
    d->Fields()[fINTRARI1_NrDocLink]->SetAsString("x");
    e->GetRivuVidSubunit(2302);
    EXPECT_EQ(d->Fields()[fINTRARI1_NrDocLink]->AsString(), "x");
    EXPECT_TRUE(d->Fields()[fINTRARI1_CodCmd1AE]->IsNull());
    d->Cancel();
}

TEST_F(CeAduc, ThePriceDifferenceOfASubunitReceiptReachesThePosition)
{
    Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc) VALUES (23, 23, '23')");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, tiplinie, cant, indexlocal) VALUES (2301, 23, 1, '=', 5, "
         "1)");
    // The sender's accounting type is 2, the receiving position's 5; the position, at 10, keeps price differences.
    struct Caz
    {
        const char *Nume;
        // At 2 the receiving price is the sender's selling price, 30; at 1 and 3 it is the
        // recorded price, 11.
        int64_t PretInregIntSub;
        // DifSursa goes to the sender's type 2, the other two to the receiving type 5, so each
        // side's setting can be changed alone.
        int DifSursa, DifPozitie, TvaPozitie;
        double Pret;
    };
    // The position starts at the acquisition price 10 and the difference to the recorded price 11
    // is 1. Added plainly it gives 11. With VAT on the difference it is 10 + 1 * 1.19 = 11.19, and
    // with VAT on the whole price 11 * 1.19 = 13.09. A receiving type that keeps differences takes
    // the selling price 30 instead, unless the constant is 3, and then the position stays at 10.
    const std::vector<Caz> cazuri = {
        {"a type keeping differences takes the selling price", 2, 0, 1, 0, 30},
        {"unless the constant is 3", 3, 0, 1, 0, 10},
        {"otherwise the difference is added", 1, 1, 0, 0, 11},
        {"a sender's type without differences adds none", 1, 0, 0, 0, 10},
        {"the receiving type's VAT on the difference", 1, 1, 0, 2, 11.19},
        {"the receiving type's VAT on the price", 1, 1, 0, 1, 13.09},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Both types are rewritten for each case before the module and the engine are made, since
        // earlier cases leave their settings in the table.
        Exec(QString("UPDATE ioart1 SET difpret = %1, anstart = 2020, lunastart = 1 WHERE codioart = 2")
                 .arg(c.DifSursa));
        Exec(
            QString("UPDATE ioart1 SET difpret = %1, aretvaneex = %2, anstart = 2020, lunastart = 1 WHERE codioart = 5")
                .arg(c.DifPozitie)
                .arg(c.TvaPozitie));
        Holder();
        Intrari(6);
        auto e = Engine(23, 6, IntrariDB->Intrari1);
        e->DataModule = IntrariDB;
        e->PretInregIntSub = c.PretInregIntSub;
        // Plays the form's part and gives the line a position of type 5 at price 10 that keeps
        // price differences. The import is expected to correct this position's price and leave the
        // line's own at 10.
        e->FAfterArtSelected = [](TDataSet *d)
        {
            TDataSet *ns = IntrariDB->NirStoc;
            ns->Append();
            ns->FieldByName("CODINTR1")->SetAsLargeInt(d->Fields()[0]->AsLargeInt());
            ns->FieldByName("CODIOART")->SetAsLargeInt(5);
            ns->FieldByName("PRET")->SetAsFloat(10);
            ns->FieldByName("DIFPRET")->SetAsInteger(1);
            ns->Post();
        };
        RandStoc(*e, {{"CodCMD1AE", Variant(int64_t(2301))},
                      {"Cant", Variant(2.0)},
                      {"Preluat", Variant(2.0)},
                      {"Pret", Variant(30.0)},
                      {"PretInreg", Variant(11.0)},
                      {"ProcTVA", Variant(19.0)},
                      {"Paritate", Variant(1.0)},
                      {"CodIoArt", Variant(int64_t(2))}});
        e->ImportaLinii(false);
        TDataSet *d = IntrariDB->Intrari1, *ns = IntrariDB->NirStoc;
        d->First();
        EXPECT_DOUBLE_EQ(d->Fields()[e->fDoc_Pret]->AsFloat(), 10) << "the line at the sender's acquisition price";
        ASSERT_TRUE(ns->Locate("CODINTR1", d->Fields()[0]->AsVariant()));
        // Compared with a tolerance, since 11.19 and 13.09 come from multiplying by the VAT rate
        // and have no exact binary form.
        EXPECT_NEAR(ns->FieldByName("PRET")->AsFloat(), c.Pret, 1e-9);
        IntrariDB->IntrTable->NetCancel();
        InchideModule();
    }
}

} // namespace
