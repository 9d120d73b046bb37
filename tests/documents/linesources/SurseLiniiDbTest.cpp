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

class SurseLinii : public PreluareLinii
{
protected:
    void SetUp() override
    {
        PreluareLinii::SetUp();
        // Article 3 is a service; 4 and 5 have 19 % VAT in the working month, 1 and 2 have 9 %.
        Exec("UPDATE nart SET tiparticol = '1' WHERE codarticol = 3");
        Exec("INSERT INTO ntva1 (codntva1, codtva, procent, anstart, lunastart) VALUES (1, 1, 19, 2020, 1), "
             "(2, 2, 9, 2020, 1)");
    }
    void TearDown() override
    {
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
        rand_ = Rand(Rand_);
        e.SetSqlText(rand_.get());
        e.FViewLiniiDoc->Close();
        e.FViewLiniiDoc->Open();
        return e.FViewLiniiDoc;
    }
    // One column of every row, keyed by another, as "key:value"; sorted when the rows have no order of their own.
    static Texte Coloana(TDataSet *v, const char *Cheie, const char *Camp, bool Sortat = false)
    {
        Texte r;
        for (v->First(); !v->Eof(); v->Next())
            r.push_back((v->FieldByName(Cheie)->AsString() + ":" + FloatToStr(v->FieldByName(Camp)->AsFloat()))
                            .toStdString());
        if (Sortat)
            std::sort(r.begin(), r.end());
        return r;
    }
    // A new order of the kind being edited in the orders module, in the currency, for the partner, at the date.
    void ComandaDestinatie(int32_t Tip, int64_t Moneda, int64_t Partener)
    {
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
    std::unique_ptr<TMemTable> rand_;
};

TEST_F(SurseLinii, OrderLinesByPriceRuleAndQuantity)
{
    ComandaClient(40, 18, 2);
    // The supplier 7's lei contract in force lists article 4 at 5.5; a euro contract without partner lists 5 at 9.
    Exec("INSERT INTO contract (codcontract, moneda, datastart, datastop, operat, anulat, partener) VALUES "
         "(50, 0, DATE '2024-01-01', DATE '2024-12-31', 1, 0, 7), (51, 2, DATE '2024-01-01', DATE '2024-12-31', 1, 0, "
         "NULL), (52, 0, DATE '2023-01-01', DATE '2023-12-31', 1, 0, 7)");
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
    const std::vector<Caz> cazuri = {
        {"contract prices in the order's currency", 18, 8, "2", true, false, 0, {"4001:5,5", "4002:0"},
         {"4001:10", "4002:10"}},
        {"contract prices without the orders module", 18, 8, "2", false, false, 0, {"4001:7", "4002:8"},
         {"4001:10", "4002:10"}},
        {"the order's own prices", 18, 8, "1", true, false, 0, {"4001:7", "4002:8"}, {"4001:10", "4002:10"}},
        {"into an order of another currency", 8, 18, "0", true, false, 0, {"4001:0", "4002:0"},
         {"4001:10", "4002:10"}},
        {"into an order of the same currency", 8, 18, "0", true, false, 2, {"4001:7", "4002:8"},
         {"4001:10", "4002:10"}},
        {"what is left to deliver", 18, 8, "1", false, true, 0, {"4001:7", "4002:8"}, {"4001:4", "4002:4"}},
    };
    Constant(9301, "PretCmdFdinCmdC", "0");
    Holder();
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        SetConstant(9301, "PretCmdFdinCmdC", c.Constanta);
        if (c.Modul)
            ComandaDestinatie(c.Dest, c.MonedaDest, 7);
        auto e = Engine(c.Sursa, c.Dest);
        e->FacturareCashCarry = c.CashCarry;
        e->DataModule = c.Modul ? ComandDB : nullptr;
        TDataSet *v = Linii(*e, {{"CodComanda", Variant(int64_t(40))}});
        // The service line is never offered.
        EXPECT_EQ(Coloana(v, "CodComanda1", "PU"), c.Preturi);
        EXPECT_EQ(Coloana(v, "CodComanda1", "Cant"), c.Cantitati);
        v->First();
        EXPECT_EQ(v->FieldByName("CantUM1")->AsFloat(), 20);
        EXPECT_EQ(v->FieldByName("ObsLinie")->AsString(), "o1");
        EXPECT_EQ(v->FieldByName("TipLinie")->AsString(), "=");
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
    EXPECT_EQ(Coloana(v, "CodComanda1", "CmdInt"), (Texte{"4101:41", "4102:41"}));

    // Article 4 accepted 10 on a car-service order: 3 moved into warehouse 3, 1 of it moved back out, and 2 moved
    // into warehouse 1, which is not the chosen one.
    ComandaClient(60, 92, 0);
    Exec("INSERT INTO transf (codtransf) VALUES (70), (71)");
    Exec("INSERT INTO transf1 (codtransf1, codtransf, codobiect, codcomanda1) VALUES (7001, 70, 4, 6001), "
         "(7002, 71, 4, 6001), (7003, 70, 4, 6001)");
    Exec("INSERT INTO nir (codnir, gest) VALUES (7201, 3), (7202, 1)");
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
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, cantmin, procadaos, procdiscount, umsec) "
         "VALUES (105, 30, 4, 2, 3, 1, 2, 1), (101, 30, 5, 2, 4, 0, 0, 1), (110, 30, 4, 2, 5, 0, 0, 1), "
         "(103, 30, 3, 2, 1, 0, 0, 1)");
    auto e = Engine(50, 18);
    TDataSet *v = Linii(*e, {{"CodOferta", Variant(int64_t(30))}});
    EXPECT_EQ(Coloana(v, "CodOferta1", "IndexLocal"), (Texte{"101:1", "105:2", "110:3"}))
        << "the service line 103 is neither offered nor counted";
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
    EXPECT_EQ(Coloana(v, "CodEmulare1", "PretInreg"), (Texte{"801:10", "802:11", "803:9"}));
    EXPECT_EQ(Coloana(v, "CodEmulare1", "IndexLocal"), (Texte{"801:0", "802:0", "803:0"}));
    // Returns of retail receipts read the working table the caller filled.
    e->ReturBonRetail = true;
    Exec("INSERT INTO tmp_emulare1retail (codemulare1, codemulare, codobiect, cant, pret, pretart, discount, umsec) "
         "VALUES (901, 80, 4, 1, 23.8, 23.8, 0, 1)");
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
        Exec(QString("INSERT INTO intrari (codintr, tipdoc) VALUES (80, %1)").arg(Tip));
        Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, tiplinie, cant, pretorig, tva, restasteptare, "
             "indexlocal, umsec) VALUES (8001, 80, 4, '=', 10, 5, 19, 4, 1, 1), (8002, 80, 5, '=', -2, 5, 0, 0, 2, 1), "
             "(8003, 80, 4, 'V', 1, 5, 0, 0, 3, 1)");
        Exec("INSERT INTO nir (codnir, gest) VALUES (8201, 1)");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codintr1, cantnir, rest, pret) VALUES "
             "(8101, 8201, 4, 8001, 10, 7, 6)");
        Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (1, 'A', 4), (2, 'B', 4)");
        Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, cantnir, rest) VALUES (8301, 8101, 1, 4, 4), "
             "(8302, 8101, 2, 6, 3)");
    }
};

TEST_F(SurseIntrari, InputLinesComeOnePerPositionAndSerial)
{
    Intrare(2);
    auto e = Engine(2, 19);
    TDataSet *v = Linii(*e, {{"CodIntr", Variant(int64_t(80))}});
    EXPECT_EQ(Coloana(v, "CodNirSer", "CantLivr1", true), (Texte{"8301:10", "8302:10"}))
        << "negative and account lines are not offered";
    EXPECT_EQ(Coloana(v, "CodNirSer", "CantNirSer", true), (Texte{"8301:4", "8302:6"}));
    EXPECT_EQ(Coloana(v, "CodNirSer", "Rest", true), (Texte{"8301:7", "8302:7"}));
    EXPECT_EQ(Coloana(v, "CodNirSer", "RestSer", true), (Texte{"8301:4", "8302:3"}));
    // The choice offers each serial's quantity.
    ASSERT_TRUE(Alege(*e, 0, {{"CodIntr", Variant(int64_t(80))}}));
    std::vector<String> oferite = Oferite(*e);
    std::sort(oferite.begin(), oferite.end());
    EXPECT_EQ(oferite, (std::vector<String>{"8001:4", "8001:6"}));

    e->CodObiectRetur = 5;
    EXPECT_TRUE(Linii(*e, {{"CodIntr", Variant(int64_t(80))}})->IsEmpty()) << "article 5's line is negative";
    EXPECT_EQ(e->FiltruObiectRetur, " AND I1.CODOBIECT = 5");
}

TEST_F(SurseIntrari, AnInvoiceForAnAwaitedNoteOffersWhatIsAwaited)
{
    Intrare(9);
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
    e->CodObiectRetur = 5;
    TDataSet *v = Linii(*e, {{"CodIntr", Variant(int64_t(80))}});
    EXPECT_EQ(Coloana(v, "CodIntr1", "CantNirSer", true), (Texte{"8001:4", "8001:6", "8002:0", "8003:0"}));
    EXPECT_EQ(Coloana(v, "CodIntr1", "CodLinieDocLink"),
              (Texte{"8001:0", "8001:0", "8002:0", "8003:0"}));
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
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codlivr1, cantnir) VALUES (9301, 9401, 1, 9201, 2), "
         "(9302, 9401, 1, 9202, 3)");
    Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (3, 'A', 1), (4, 'B', 1)");
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, cantnir, rest) VALUES (9501, 9302, 3, 1, 1), "
         "(9502, 9302, 4, 2, 2)");
    auto e = Engine(12, 12);
    const std::vector<std::pair<String, Variant>> rand = {{"CodTransf", Variant(int64_t(90))}};
    e->MakeSqlTransf(Rand(rand).get(), false, true);
    TDataSet *v = e->FViewLiniiDoc;
    v->Open();
    EXPECT_EQ(Coloana(v, "CodNirStoc", "CantLivr1"), (Texte{"501:2", "502:3"}));
    EXPECT_EQ(Coloana(v, "CodNirStoc", "GestAct"), (Texte{"501:0", "502:0"}));
    EXPECT_EQ(Coloana(v, "CodNirStoc", "CodComanda1"), (Texte{"501:77", "502:77"}));
    v->Close();
    e->MakeSqlTransf(Rand(rand).get(), true, true);
    v->Open();
    std::multiset<String> randuri;
    for (v->First(); !v->Eof(); v->Next())
        randuri.insert(v->FieldByName("CodNirStoc")->AsString() + "/" + v->FieldByName("CodNirSer")->AsString() + ":" +
                       v->FieldByName("CantLivr1")->AsString() + "@" + v->FieldByName("GestAct")->AsString());
    EXPECT_EQ(randuri, (std::multiset<String>{"9301/:2@1", "9302/9501:3@1", "9302/9502:3@1"}));
    v->Close();
    // Only a transfer into a transfer carries the order line.
    for (const auto &[dest, are] : std::vector<std::pair<int, bool>>{{19, false}, {2, false}, {12, true}})
    {
        auto t = Engine(12, dest);
        EXPECT_EQ(Linii(*t, rand)->FindField("CodComanda1") != nullptr, are) << dest;
    }
}

} // namespace
