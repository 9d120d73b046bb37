// The offer window's links with orders, offscreen over the sandbox: a client offer opened as a new client order
// (its lines keyed and numbered in the offer's order, their quantities given at the order window's first activation,
// the offer's prices and percents), saved there and read back in another session; a saved supplier offer's prices
// carried into the supplier orders it covers, an order another session holds in edit left and named.
#include "tests/sales/OfferWindowFixture.h"

#include "sales/orders/ComandFrm.h"
#include "sales/orders/NComandDB.h"

#include "documents/generator/AddNewDoc.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/SystemHooks.h"

using offertests::OfferWindow;

namespace
{
class OfferOrders : public OfferWindow
{
protected:
    void SetUp() override
    {
        OfferWindow::SetUp();
        static const bool instalate = (InstallSystemHooks(), true);
        (void)instalate;
        // the user may open every window
        QLVDB_UserCode = 0;
    }
    // A saved client offer of three lines (minimum, price before markup, markup, discount), of a partner with its
    // location and fiscal code.
    int64_t OfertaClient()
    {
        Exec("INSERT INTO oferta (codoferta, tipdoc, nrdoc, partener, datastart, dataend, an, luna, moneda, operat, "
             "anulat, codlocatie, codfiscal) VALUES (98471, 50, '41', 1, DATE '2024-03-01', DATE '2024-03-31', 2024, 3, "
             "0, 1, 0, 3, 1)");
        Exec("INSERT INTO oferta1 (codoferta1, codoferta, indexlocal, codobiect, cantmin, pret, procadaos, "
             "procdiscount) VALUES (984713, 98471, 1, 98011, 4, 10, 10, -5), (984711, 98471, 2, 98011, 12, 9.5, 0, 0), "
             "(984712, 98471, 3, 98011, 30, 8.25, 20, -10)");
        return 98471;
    }
    static String Linii(TDataSet *l)
    {
        String r;
        for (l->First(); !l->Eof(); l->Next())
            r += (r.isEmpty() ? "" : " ") + IntToStr(l->FieldByName("CodComanda1")->AsLargeInt()) + "/" +
                 IntToStr(l->FieldByName("IndexLocal")->AsLargeInt()) + "/" +
                 IntToStr(l->FieldByName("CodOferta1")->AsLargeInt()) + ":" +
                 FloatToStr(l->FieldByName("CantAcceptat")->AsFloat());
        return r;
    }
};

TEST_F(OfferOrders, AClientOfferOpensANewClientOrderThatIsSavedWithItsOfferLinesAndPrices)
{
    const int64_t cod = OfertaClient();
    Stocata(tipofe::Client, cod);
    String laGenerare, laActivare;
    int64_t comanda = 0;
    f->AdaugaComanda = [&](TAddNewDoc &g)
    {
        auto umple = g.OnGenerareDocument;
        g.OnGenerareDocument = [&, umple](TObject *s)
        {
            umple(s);
            auto *m = dynamic_cast<TComandDB *>(g.XDB);
            ASSERT_NE(m, nullptr);
            TDataSet *x = m->ComandTable;
            EXPECT_EQ(x->FieldByName("Partener")->AsLargeInt(), 1);
            EXPECT_EQ(x->FieldByName("CodLocatie")->AsLargeInt(), 3);
            EXPECT_EQ(x->FieldByName("CodFiscal")->AsLargeInt(), 1);
            laGenerare = Linii(m->Comand1);
        };
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                if (auto *x = dynamic_cast<TMessageForm *>(&form))
                {
                    ADD_FAILURE() << x->MsgLAbel->Caption().toStdString();
                    form.SetModalResult(mrCancel);
                    return;
                }
                auto &o = dynamic_cast<TFrmComenzi &>(form);
                TComandDB *m = o.Modul();
                laActivare = Linii(m->Comand1);
                // what the user types before saving: the order's number and date
                TDataSet *x = m->ComandTable;
                x->FieldByName("NrDoc")->SetAsInteger(71);
                x->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 3, 15));
                if (!o.Nav->DataSource())
                    o.Nav->SetDataSource(o.MainSource());
                MsgDlgUnattended = true;
                o.Nav->DoOperation(nopPost);
                MsgDlgUnattended = false;
                EXPECT_EQ(x->State(), dsBrowse) << "the order was not saved";
                comanda = m->ComandTable->FieldByName("CodComanda")->AsLargeInt();
                form.SetModalResult(mrOk);
            });
        return g.DoAdaugaDoc();
    };
    f->Generarecomandacatreclient1Click();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(laGenerare, "-1/1/984713:0 -2/2/984711:0 -3/3/984712:0") << "in the offer's order, no quantity yet";
    EXPECT_EQ(laActivare, "-1/1/984713:4 -2/2/984711:12 -3/3/984712:30") << "the offer's minimums once shown";
    ASSERT_GT(comanda, 0);
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    auto citeste = [&](const String &sql) { return Scalar(b, sql).toStdString(); };
    EXPECT_EQ(citeste("SELECT string_agg(concat_ws(':', codoferta1, cantacceptat::float8, pretorig::float8, "
                      "pu::float8, addim::float8, procdisc::float8), ' ' ORDER BY indexlocal) FROM comanda1 WHERE "
                      "codcomanda = " +
                      IntToStr(comanda)),
              "984713:4:10:11:10:-5 984711:12:9.5:9.5:0:0 984712:30:8.25:9.9:20:-10");
    EXPECT_EQ(citeste("SELECT tipdoc || ':' || partener FROM comanda WHERE codcomanda = " + IntToStr(comanda)), "18:1");
    // the order's value is the server's sum of its lines
    EXPECT_EQ(citeste("SELECT valoare::text FROM comanda WHERE codcomanda = " + IntToStr(comanda)),
              citeste("SELECT round(sum(cantacceptat * pu * (1 + procdisc / 100)), 2)::text FROM comanda1 WHERE "
                      "codcomanda = " +
                      IntToStr(comanda)));
    b->Close();
}

class OfferSupplierOrders : public OfferWindow
{
protected:
    void SetUp() override
    {
        OfferWindow::SetUp();
        Exec("UPDATE npart SET preofefurnvar = 1 WHERE codpart = 98200");
        // two supplier orders of the partner within March, one of another month, one of another partner
        Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc, partener, anulat, operat) VALUES "
             "(98240, 8, 1240, DATE '2024-03-05', 98200, 0, 1), (98241, 8, 1241, DATE '2024-03-06', 98200, 0, 1), "
             "(98242, 8, 1242, DATE '2024-05-06', 98200, 0, 1), (98243, 8, 1243, DATE '2024-03-06', 98100, 0, 1)");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantacceptat, cantcomandat, pu, "
             "pretorig, paritate, valoare) VALUES (982401, 98240, 1, 98011, 10, 10, 5, 5, 1, 50), "
             "(982411, 98241, 1, 98011, 3, 3, 5, 5, 1, 15), (982412, 98241, 2, 98011, 20, 20, 5, 5, 1, 100), "
             "(982421, 98242, 1, 98011, 10, 10, 5, 5, 1, 50), (982431, 98243, 1, 98011, 10, 10, 5, 5, 1, 50)");
    }
    // A new supplier offer of the partner: breaks 0 at 7 and 10 at 6.5 with a markup of 10.
    void Oferta()
    {
        Fereastra(tipofe::Furnizor);
        Antet(98200);
        Linie(0, 7);
        Linie(10, 6.5);
        PuneL("ProcAdaos", Variant(10.0));
        L()->Post();
    }
    std::string Preturi(TQlvSQLConnection *c)
    {
        return Scalar(c, "SELECT string_agg(codcomanda1 || ':' || pu::float8 || ':' || valoare::float8, ' ' ORDER BY "
                         "codcomanda1) FROM comanda1 WHERE codcomanda1 BETWEEN 982400 AND 982439")
            .toStdString();
    }
};

TEST_F(OfferSupplierOrders, SavedUnderVariableOffersItsPricesReachTheOrdersNotHeldByAnotherSession)
{
    K("OfFurnVariabila", "1");
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->ExecSQL("SELECT lockdoceditat('COMANDA', 'CODCOMANDA', 98240, 2)");
    Oferta();
    mesaje.clear();
    ASSERT_TRUE(Salveaza());
    EXPECT_EQ(mesaje, std::vector<String>{"Nu se pot actualiza comenzile! ## Urmatoarele comenzi : ## 1240 ## sunt in "
                                          "editare de catre un alt utilizator!"});
    TQlvSQLConnection *c = NewConnection("DEMO", "admin");
    c->Open();
    // 3 pieces at the first break (7), 20 at the second (6.5 plus 10%); the held order, May's and another
    // partner's keep theirs
    EXPECT_EQ(Preturi(c), "982401:5:50 982411:7:21 982412:7.15:143 982421:5:50 982431:5:50");
    EXPECT_EQ(Scalar(c, "SELECT valoare::float8 FROM comanda WHERE codcomanda = 98241").toStdString(), "164");
    b->ExecSQL("SELECT unlockdoceditat('COMANDA', 98240, 2)");
    // from the menu, once nobody holds it: the orders named as updated
    mesaje.clear();
    f->Actualizarecomenzicupreturidinoferta1Click();
    EXPECT_EQ(mesaje, std::vector<String>{"Au fost actualizate preturile in urmatoarele comezi: ## 1240, 1241"});
    EXPECT_EQ(Preturi(c), "982401:7.15:71.5 982411:7:21 982412:7.15:143 982421:5:50 982431:5:50");
    b->Close();
    c->Close();
}

TEST_F(OfferSupplierOrders, NothingHappensWithoutVariableOffersOrFromAClientOffer)
{
    struct Caz
    {
        const char *nume;
        const char *variabila;
        int preofefurnvar;
    };
    for (const Caz &k : {Caz{"the firm does not carry them", "0", 1}, Caz{"the supplier takes no variable offers",
                                                                         "1", 0}})
    {
        SCOPED_TRACE(k.nume);
        K("OfFurnVariabila", k.variabila);
        Exec("UPDATE npart SET preofefurnvar = " + IntToStr(k.preofefurnvar) + " WHERE codpart = 98200");
        Oferta();
        mesaje.clear();
        ASSERT_TRUE(Salveaza());
        f->Actualizarecomenzicupreturidinoferta1Click();
        if (k.preofefurnvar == 1)
            EXPECT_EQ(mesaje.size(), 1u) << "the menu carries them whatever the firm's constant";
        else
            EXPECT_TRUE(mesaje.empty());
        Exec("UPDATE comanda1 SET pu = 5, valoare = cantacceptat * 5 WHERE codcomanda1 BETWEEN 982400 AND 982439");
    }
    // a client offer's menu does nothing
    Exec("UPDATE npart SET preofefurnvar = 1 WHERE codpart = 98100");
    Fereastra(tipofe::Client);
    Antet(98100);
    Linie(0, 1);
    ASSERT_TRUE(Salveaza());
    mesaje.clear();
    f->Actualizarecomenzicupreturidinoferta1Click();
    EXPECT_TRUE(mesaje.empty());
    EXPECT_EQ(Val("SELECT pu::float8 FROM comanda1 WHERE codcomanda1 = 982431"), "5");
}
} // namespace
