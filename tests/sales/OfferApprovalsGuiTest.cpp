// The approval levels of a supplier offer through the offer window's "Aprobari" button, offscreen over the sandbox:
// who may change a level, the state button's cycle and the user it records, the re-analysis question, the offer
// marked as approved only when every level is and saved so, the firm's own names of states and levels, the lock of
// the offer while the first level is decided, and a picture of the dialog.
#include "tests/sales/OfferWindowFixture.h"

#include "sales/offers/AprobariCmd.h"

#include "framework/utils/QlvMessage.h"

using offertests::OfferWindow;

namespace
{
class OfferApprovals : public OfferWindow
{
protected:
    void SetUp() override
    {
        OfferWindow::SetUp();
        K("AprobariOferte", "1");
        K("MaxAprobOferta", "3");
    }
    // A new supplier offer with one line and its three levels in those states.
    void Oferta(std::initializer_list<int> Stari)
    {
        Fereastra(tipofe::Furnizor);
        Antet(98200);
        Linie(10, 2.5);
        m->CheckNrAprobari();
        TDataSet *a = m->CMDAprobari;
        int nivel = 0;
        for (int s : Stari)
        {
            ++nivel;
            ASSERT_TRUE(a->Locate("Nivel", Variant(int64_t(nivel))));
            a->Edit();
            a->FieldByName("Stare")->SetAsInteger(s);
            a->Post();
        }
    }
    // The dialog opened from the button; Raspuns answers it (it must close it).
    void Aprobari(const std::function<void(TEAprobariCmd &)> &Raspuns)
    {
        h.ExpectModal([&](TCustomForm &form) { Raspuns(dynamic_cast<TEAprobariCmd &>(form)); });
        h.Click(f->Baprobari);
    }
    static void PeNivel(TEAprobariCmd &d, int Nivel)
    {
        ASSERT_TRUE(d.Ds->DataSet()->Locate("Nivel", Variant(int64_t(Nivel))));
    }
    static bool StareEditabila(TEAprobariCmd &d, int Nivel)
    {
        PeNivel(d, Nivel);
        return !d.Grid->GetColumnByFieldName("Stare")->ReadOnly();
    }
    String Stari()
    {
        String s;
        TMemTable c(nullptr);
        c.CloneCursor(*m->CMDAprobari, true);
        c.SetIndexFieldNames("Nivel");
        for (c.First(); !c.Eof(); c.Next())
            s += IntToStr(c.FieldByName("Stare")->AsLargeInt());
        return s;
    }
    // The answer to the re-analysis question.
    void Reanaliza(bool Da)
    {
        h.ExpectModal(
            [this, Da](TCustomForm &form)
            {
                auto &mf = dynamic_cast<TMessageForm &>(form);
                intrebari.push_back(mf.MsgLAbel->Caption());
                h.Click(Da ? mf.BtnDa : mf.BtnNu);
            });
    }
};
} // namespace

// Holding only the right of level 2, as one holder of one right among three levels; then the edges of the first and
// the last level with their own rights.
TEST_F(OfferApprovals, WhoMayChangeALevel)
{
    struct Caz
    {
        const char *nume;
        const char *drept;
        std::initializer_list<int> stari;
        int nivel;
        bool poate;
    };
    for (const Caz &c : {Caz{"level 2 once 1 is approved", "APROBOFERTA_2", {1, 0, 0}, 2, true},
                         Caz{"level 2 while 1 is undecided", "APROBOFERTA_2", {0, 0, 0}, 2, false},
                         Caz{"level 2 while 1 is rejected", "APROBOFERTA_2", {2, 0, 0}, 2, false},
                         Caz{"level 2 with 3 in re-analysis", "APROBOFERTA_2", {1, 0, 3}, 2, true},
                         Caz{"level 2 once 3 is approved", "APROBOFERTA_2", {1, 0, 1}, 2, false},
                         Caz{"level 2 once 3 is rejected", "APROBOFERTA_2", {1, 0, 2}, 2, false},
                         Caz{"never level 1 without its right", "APROBOFERTA_2", {0, 0, 0}, 1, false},
                         Caz{"level 1 needs no level below", "APROBOFERTA_1", {0, 0, 0}, 1, true},
                         Caz{"level 1 once 2 is approved", "APROBOFERTA_1", {1, 1, 0}, 1, false},
                         Caz{"the last level needs no level above", "APROBOFERTA_3", {1, 1, 0}, 3, true},
                         Caz{"the last level while 2 is undecided", "APROBOFERTA_3", {1, 0, 0}, 3, false}})
    {
        SCOPED_TRACE(c.nume);
        Drepturi({c.drept});
        Oferta(c.stari);
        Aprobari(
            [&](TEAprobariCmd &d)
            {
                EXPECT_EQ(d.AccesLaNivelul(c.nivel), c.poate);
                EXPECT_EQ(StareEditabila(d, c.nivel), c.poate);
                EXPECT_EQ(!d.Grid->GetColumnByFieldName("Obs")->ReadOnly(), c.poate);
                // the button keeps to the rule as well
                const String inainte = Stari();
                d.GridEditButtonClick();
                EXPECT_EQ(Stari() != inainte, c.poate);
                h.Click(d.BClose);
            });
    }
}

TEST_F(OfferApprovals, TheButtonCyclesTheStateAndRecordsTheUser)
{
    Drepturi({"APROBOFERTA_1"});
    Oferta({0, 0, 0});
    a->VS.g_UserID = 7;
    Aprobari(
        [&](TEAprobariCmd &d)
        {
            PeNivel(d, 1);
            String vazute;
            for (int i = 0; i < 5; ++i)
            {
                d.GridEditButtonClick();
                vazute += IntToStr(d.Ds->DataSet()->FieldByName("Stare")->AsLargeInt());
            }
            // 0 -> 1 -> 2 -> 3 -> 1 -> 2: a re-analysed level goes back to approved
            EXPECT_EQ(vazute, "12312");
            EXPECT_EQ(d.Ds->DataSet()->FieldByName("UserID")->AsLargeInt(), 7);
            d.GridEditButtonClick();
            Reanaliza(true);
            h.Click(d.BClose);
        });
    a->VS.g_UserID = 1;
    EXPECT_EQ(Stari(), "300");
    EXPECT_EQ(intrebari.size(), 1u);
}

TEST_F(OfferApprovals, ANewReanalysisAsksOnceAndYesSetsTheLowerLevelsUndecided)
{
    Drepturi({"APROBOFERTA_3"});
    Oferta({1, 1, 0});
    Aprobari(
        [&](TEAprobariCmd &d)
        {
            PeNivel(d, 3);
            d.GridEditButtonClick();
            d.GridEditButtonClick();
            d.GridEditButtonClick();
            EXPECT_EQ(Stari(), "113");
            Reanaliza(false);
            EXPECT_FALSE(d.CloseQuery()) << "No keeps the dialog open";
            EXPECT_EQ(Stari(), "113");
            Reanaliza(true);
            h.Click(d.BClose);
        });
    ASSERT_EQ(intrebari.size(), 2u);
    EXPECT_EQ(intrebari.back(),
              doctests::Shown("Setand starea pe \"Reanalizare\", nivelele anterioare vor fi setate ca \"Incerte\". ## "
                              "Sigur salvez aceasta stare ?"));
    EXPECT_EQ(Stari(), "003");
    EXPECT_EQ(H()->FieldByName("OFERTAT")->AsLargeInt(), 0);

    // a level already in re-analysis when the dialog opened asks nothing
    intrebari.clear();
    Oferta({1, 1, 3});
    Aprobari([&](TEAprobariCmd &d) { h.Click(d.BClose); });
    EXPECT_TRUE(intrebari.empty());
    EXPECT_EQ(Stari(), "113");
}

// Every level approved marks the offer, which a save keeps with its levels; a level rejected or undecided does not;
// an offer only browsed is not saved.
TEST_F(OfferApprovals, TheOfferIsApprovedOnlyWhenEveryLevelIsAndIsSavedSo)
{
    Drepturi({"APROBOFERTA_3"});
    struct Caz
    {
        const char *nume;
        std::initializer_list<int> stari;
        int64_t ofertat;
    };
    for (const Caz &c : {Caz{"all approved", {1, 1, 0}, 1}, Caz{"the last rejected", {1, 1, 1}, 0}})
    {
        SCOPED_TRACE(c.nume);
        Oferta(c.stari);
        // the last level's approver presses once: 0 -> 1, or 1 -> 2
        Aprobari(
            [&](TEAprobariCmd &d)
            {
                PeNivel(d, 3);
                d.GridEditButtonClick();
                h.Click(d.BClose);
            });
        EXPECT_EQ(H()->FieldByName("OFERTAT")->AsLargeInt(), c.ofertat);
    }
    // one level left undecided
    Oferta({1, 0, 0});
    Aprobari([&](TEAprobariCmd &d) { h.Click(d.BClose); });
    EXPECT_EQ(H()->FieldByName("OFERTAT")->AsLargeInt(), 0);

    Oferta({1, 1, 0});
    Aprobari(
        [&](TEAprobariCmd &d)
        {
            PeNivel(d, 3);
            d.GridEditButtonClick();
            h.Click(d.BClose);
        });
    ASSERT_TRUE(Salveaza()) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    const String cod = Citeste("SELECT max(codoferta) FROM oferta WHERE nrdoc = '77' AND tipdoc = 51");
    EXPECT_EQ(Citeste("SELECT ofertat || ' ' || string_agg(a.stare::text, '' ORDER BY a.nivel) FROM oferta o JOIN "
                      "ofertaaprobari a ON a.codoferta = o.codoferta WHERE o.codoferta = " + cod +
                      " GROUP BY o.ofertat"),
              "1 111");

    // browsed with its last level undecided again: the dialog shows, the mark stays as stored
    Exec("UPDATE ofertaaprobari SET stare = 0 WHERE nivel = 3 AND codoferta = " + cod);
    Stocata(tipofe::Furnizor, StrToInt(cod));
    Aprobari(
        [&](TEAprobariCmd &d)
        {
            EXPECT_EQ(d.Grid->StateDataSource(), f->DsOferta1);
            h.Click(d.BClose);
        });
    EXPECT_EQ(Stari(), "110");
    EXPECT_EQ(m->Oferta->NetState(), dsNetBrowse);
    EXPECT_EQ(Citeste("SELECT ofertat FROM oferta WHERE codoferta = " + cod), "1") << "nothing is saved";
}

TEST_F(OfferApprovals, MoreRowsThanLevelsLoseTheHighest)
{
    Drepturi({});
    Oferta({1, 1, 1});
    bool complet = false;
    h.ExpectModal([&](TCustomForm &form) { h.Click(dynamic_cast<TEAprobariCmd &>(form).BClose); });
    DoCheckAprobari(m->CMDAprobari, tipofe::Furnizor, 2, f->DsOferta1, complet);
    EXPECT_EQ(Stari(), "11");
    EXPECT_TRUE(complet);
}

TEST_F(OfferApprovals, TheFirmsNamesOfStatesAndLevels)
{
    Drepturi({});
    Oferta({0, 0, 0});
    const String implicit = "0==Incerta,1==Aprobata,2==Respinsa,3==Reanaliza";
    auto lista = [](TColumn *c)
    {
        String s;
        for (int i = 0; i < c->PickList()->Count(); ++i)
            s += (i ? "," : "") + c->PickList()->Strings(i);
        return s;
    };
    Aprobari(
        [&](TEAprobariCmd &d)
        {
            EXPECT_EQ(lista(d.Grid->GetColumnByFieldName("Stare")), implicit);
            EXPECT_FALSE(dynamic_cast<TQlvDBColumn *>(d.Grid->GetColumnByFieldName("Nivel"))->TranslateValue());
            h.Click(d.BClose);
        });
    Exec("INSERT INTO diverse (coddiverse, cod, denumire, tip, tipdoc) VALUES (1, 2, 'Refuzata', 12, 51), "
         "(2, 3, '', 12, 51), (3, 1, 'Sef achizitii', 11, 51), (4, 1, 'Alt document', 11, 18)");
    Aprobari(
        [&](TEAprobariCmd &d)
        {
            EXPECT_EQ(lista(d.Grid->GetColumnByFieldName("Stare")),
                      "0==Incerta,1==Aprobata,2==Refuzata,3==Reanaliza");
            TColumn *nivel = d.Grid->GetColumnByFieldName("Nivel");
            EXPECT_TRUE(dynamic_cast<TQlvDBColumn *>(nivel)->TranslateValue());
            EXPECT_EQ(lista(nivel), "1==Sef achizitii");
            h.Click(d.BClose);
        });
}

// The offer stays editable for the first level's approver while that level is undecided; the certificate columns
// follow their own right.
TEST_F(OfferApprovals, TheFirstLevelDecidedLocksTheOffer)
{
    struct Caz
    {
        const char *nume;
        std::set<String> drepturi;
        int stare1;
        bool editabil;
    };
    for (const Caz &c : {Caz{"approver, undecided", {"APROBOFERTA_1"}, 0, true},
                         Caz{"approver, approved", {"APROBOFERTA_1"}, 1, false},
                         Caz{"approver, re-analysis", {"APROBOFERTA_1"}, 3, false},
                         Caz{"not the approver", {"APROBOFERTA_2"}, 0, false}})
    {
        SCOPED_TRACE(c.nume);
        Drepturi(c.drepturi);
        Oferta({c.stare1, 0, 0});
        EXPECT_EQ(f->SetAccesNivelAprobare(), c.editabil);
        EXPECT_EQ(f->BAddSpec->Enabled(), c.editabil);
        EXPECT_EQ(f->BPart->Enabled(), c.editabil);
        EXPECT_EQ(f->ChkOperat->Enabled(), c.editabil);
        EXPECT_EQ(!f->Col("CantMin")->ReadOnly(), c.editabil);
        EXPECT_EQ(!f->Col("Pret")->ReadOnly(), c.editabil);
        EXPECT_TRUE(f->Col("Valoare")->ReadOnly()) << "read-only by design either way";
        EXPECT_TRUE(f->Col("DataCertifI")->ReadOnly());
    }
    Drepturi({"APROBOFERTA_1", "DATELINIIOFERTE"});
    Oferta({1, 0, 0});
    EXPECT_FALSE(f->SetAccesNivelAprobare());
    EXPECT_FALSE(f->Col("DataCertifF")->ReadOnly());
    EXPECT_TRUE(f->Col("Pret")->ReadOnly());

    // a client offer has no levels: nothing is locked
    Drepturi({});
    Fereastra(tipofe::Client);
    EXPECT_TRUE(f->SetAccesNivelAprobare());
    EXPECT_TRUE(f->BPart->Enabled());
}

TEST_F(OfferApprovals, WithoutLinesTheButtonWarnsAndChangesNothing)
{
    Fereastra(tipofe::Furnizor);
    Mesaj mesaj;
    ExpectMessage(mesaj);
    EXPECT_THROW(f->BaprobariClick(), EAbort);
    EXPECT_EQ(mesaj.text, doctests::Shown("Oferta nu contine nici o linie"));
}

TEST_F(OfferApprovals, PictureOfTheDialog)
{
    Drepturi({"APROBOFERTA_2"});
    Oferta({1, 2, 0});
    Aprobari(
        [&](TEAprobariCmd &d)
        {
            PeNivel(d, 2);
            h.ProcessMessages();
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&d), String(TESTS_FIXTURES) + "/offer_approvals.png", &why))
                << why.toStdString();
            h.Click(d.BClose);
        });
}
