// The purchase prices of a client offer's lines offscreen over the sandbox: the supplier offer lines that are
// candidates (validity at the offer's end, the break, the currencies at the reference rate), the choice among
// several, the class's percentage when there is none, and all lines again before a save.
#include "tests/sales/OfferWindowFixture.h"

#include "framework/controls/QlvListDlg.h"

using offertests::OfferWindow;

namespace
{
class OfferPurchase : public OfferWindow
{
protected:
    void SetUp() override
    {
        OfferWindow::SetUp();
        Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (0, 'LEI'), (2, 'EUR') ON CONFLICT DO NOTHING");
        // 5 lei the euro at bank 97 from the start of March
        Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (2, 97, DATE '2024-03-01' - DATE "
             "'1899-12-30', 5)");
        K("BancaCursPUV", "97");
        Exec("INSERT INTO nclasea (codclasea, den_clasea, discofe) VALUES (98401, 'Profile', -20)");
    }
    // A supplier offer of partner 98200 valid over the days, one line of the article.
    void OfertaFurn(int64_t Cod, const char *Start, const char *End, double CantMin, double Pret, int Moneda = 0,
                    const char *Nr = "F1")
    {
        Exec("INSERT INTO oferta (codoferta, tipdoc, nrdoc, partener, datastart, dataend, operat, anulat, ofertat, "
             "moneda, obs) VALUES (" + IntToStr(Cod) + ", 51, '" + Nr + "', 98200, DATE '" + Start + "', DATE '" +
             End + "', 1, 0, 1, " + IntToStr(Moneda) + ", 'obs " + Nr + "')");
        Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, cantmin, pret) VALUES (" + IntToStr(Cod * 10) +
             ", " + IntToStr(Cod) + ", 98011, " + String::number(CantMin) + ", " + String::number(Pret) + ")");
    }
    // A client offer ending on 31.03.2024, dated 15.03.2024, with one line of the article.
    void OfertaClient(int Moneda, double CantMin, double PU = 100, double Disc = -10)
    {
        Fereastra(tipofe::Client);
        Antet();
        Pune("DataEnd", Variant(EncodeDate(2024, 3, 31)));
        Pune("DATAOFERTA", Variant(EncodeDate(2024, 3, 15)));
        Pune("An", Variant(int64_t(2024)));
        Pune("Luna", Variant(int64_t(3)));
        Pune("Moneda", Variant(int64_t(Moneda)));
        f->fSkipFromPost = true;
        L()->Append();
        PuneL("CodObiect", Variant(int64_t(98011)));
        PuneL("Paritate", Variant(1.0));
        PuneL("CantMin", Variant(CantMin));
        PuneL("PU", Variant(PU));
        PuneL("ProcDiscount", Variant(Disc));
        L()->Post();
        f->fSkipFromPost = false;
    }
    double Alege()
    {
        double p = -1;
        f->ChoosePretAchiz(p);
        return p;
    }
    // The next list of candidates: its lines kept, the item chosen (-1: closed without a choice).
    void Lista(int Alegere)
    {
        h.ExpectModal(
            [this, Alegere](TCustomForm &form)
            {
                auto &d = dynamic_cast<TQlvListDialogFrm &>(form);
                titlu = d.Dlg->Caption();
                linii.clear();
                for (int i = 0; i < d.Dlg->Count(); ++i)
                    linii.push_back(d.Dlg->GetItem(i)->Display);
                d.Selection = Alegere;
                d.SetModalResult(Alegere >= 0 ? mrOk : mrCancel);
            });
    }
    String titlu;
    std::vector<String> linii;
};
} // namespace

TEST_F(OfferPurchase, TheCandidatesOfALine)
{
    struct Caz
    {
        const char *nume, *start, *end;
        double cantFurn, pretFurn;
        int monedaFurn, monedaClient;
        double cantClient, asteptat;
    };
    for (const Caz &c : {Caz{"valid at the offer's end", "2024-03-01", "2024-03-31", 0, 8, 0, 0, 5, 8},
                         Caz{"ending the day before the offer's end", "2024-03-01", "2024-03-30", 0, 8, 0, 0, 5, 0},
                         Caz{"a break of 10 serves 10", "2024-03-01", "2024-03-31", 10, 8, 0, 0, 10, 8},
                         Caz{"a break of 10 does not serve 5", "2024-03-01", "2024-03-31", 10, 8, 0, 0, 5, 0},
                         Caz{"a euro line on a lei offer", "2024-03-01", "2024-03-31", 0, 2, 2, 0, 5, 10},
                         Caz{"a lei line on a euro offer", "2024-03-01", "2024-03-31", 0, 10, 0, 2, 5, 2}})
    {
        SCOPED_TRACE(c.nume);
        Exec("DELETE FROM oferta WHERE codoferta = 97501");
        OfertaFurn(97501, c.start, c.end, c.cantFurn, c.pretFurn, c.monedaFurn);
        OfertaClient(c.monedaClient, c.cantClient);
        EXPECT_DOUBLE_EQ(Alege(), c.asteptat == 0 ? 0 : c.asteptat);
    }
}

TEST_F(OfferPurchase, TwoCandidatesOpenTheListCheapestFirstAndAbandonedTheClassDecides)
{
    Exec("UPDATE nart SET clasa = 98401 WHERE codarticol = 98001");
    OfertaFurn(97501, "2024-03-01", "2024-03-31", 0, 9, 0, "F1");
    OfertaFurn(97502, "2024-03-01", "2024-03-31", 0, 7.5, 0, "F2");
    Drepturi({"BLIND"});
    OfertaClient(0, 5);
    Lista(1);
    EXPECT_DOUBLE_EQ(Alege(), 9);
    EXPECT_EQ(titlu, "Preturi");
    ASSERT_EQ(linii.size(), 2u);
    EXPECT_TRUE(linii[0].startsWith(FloatToStr(7.5) + "(")) << linii[0].toStdString();
    EXPECT_TRUE(linii[1].startsWith(FloatToStr(9) + "(")) << linii[1].toStdString();
    EXPECT_TRUE(linii[0].endsWith(" - F2/01.03.2024-31.03.2024 - Furnizor oferte - obs F2")) << linii[0].toStdString();

    // abandoned: the class's -20 on the net 90
    Lista(-1);
    EXPECT_DOUBLE_EQ(Alege(), 72);

    // blind: no prices in the list
    Drepturi({});
    OfertaClient(0, 5);
    Lista(0);
    EXPECT_DOUBLE_EQ(Alege(), 7.5);
    ASSERT_EQ(linii.size(), 2u);
    EXPECT_EQ(linii[0], "*** - F2/01.03.2024-31.03.2024 - Furnizor oferte - obs F2");
}

TEST_F(OfferPurchase, OnSaveAPriceWithCandidatesStaysWithoutThemTheClassReplacesIt)
{
    Exec("UPDATE nart SET clasa = 98401 WHERE codarticol = 98001");
    struct Caz
    {
        const char *nume;
        bool cuOfertaFurn;
        double pretInainte, asteptat;
    };
    for (const Caz &c : {Caz{"priced, with a supplier offer", true, 50, 50},
                         Caz{"not priced, with a supplier offer", true, 0, 8},
                         Caz{"priced, without a supplier offer", false, 50, 72}})
    {
        SCOPED_TRACE(c.nume);
        Exec("DELETE FROM oferta WHERE codoferta = 97501");
        if (c.cuOfertaFurn)
            OfertaFurn(97501, "2024-03-01", "2024-03-31", 0, 8);
        OfertaClient(0, 5);
        f->fSkipFromPost = true;
        PuneL("PretAchiz", Variant(c.pretInainte));
        L()->Post();
        f->fSkipFromPost = false;
        f->RecalculPAchiz();
        L()->First();
        EXPECT_DOUBLE_EQ(L()->FieldByName("PretAchiz")->AsFloat(), c.asteptat);
    }
    // a missing end date is asked and nothing changes
    OfertaClient(0, 5);
    H()->FieldByName("DataEnd")->Clear();
    Mesaj m;
    ExpectMessage(m);
    f->RecalculPAchiz();
    EXPECT_EQ(m.text, doctests::Shown("Introdu data de final a ofertei``"));
}
