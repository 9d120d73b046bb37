// Optionals and ranges through the offer window offscreen over the sandbox: a base article's optional articles added
// with their quantities times the base's, the standard ones ticked; a range's articles taken from the partner's and
// its class's article codes.
#include "tests/sales/OfferWindowFixture.h"

#include "nomenclatures/COptionale.h"

using offertests::OfferWindow;

namespace
{
class OfferOptionals : public OfferWindow
{
protected:
    void SetUp() override
    {
        OfferWindow::SetUp();
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98021, 98001, 'Optional A'), "
             "(98022, 98001, 'Optional B'), (98023, 98001, 'Fara coduri')");
        // A standard, 2 per base unit; B not standard, 1 per base unit
        Exec("INSERT INTO nartopt (codnartopt, codobiect, codobiectopt, standard, cant) VALUES "
             "(98501, 98011, 98021, 1, 2), (98502, 98011, 98022, 0, 1)");
        K("OfeZileSiDiscSelArt", "0");
    }
    // The optionals offered, then confirmed, B ticked as well when asked.
    void Optionale(bool CuB)
    {
        f->CereNumar = [](const String &, const String &, double &v, double, double)
        {
            v = 5;
            return true;
        };
        f->AlegeOptionale = [this, CuB](TDataSet *o, const String &den)
        {
            denBaza = den;
            for (o->First(); !o->Eof(); o->Next())
            {
                oferite += IntToStr(o->FieldByName("CODOBIECTOPT")->AsLargeInt()) + ":" +
                           IntToStr(o->FieldByName("Selectat")->AsLargeInt()) + " ";
                if (CuB && o->FieldByName("CODOBIECTOPT")->AsLargeInt() == 98022)
                {
                    o->Edit();
                    o->FieldByName("Selectat")->SetAsInteger(1);
                    o->Post();
                }
            }
            return true;
        };
    }
    String Linii()
    {
        String s;
        TMemTable c(nullptr);
        c.CloneCursor(*L(), true);
        c.SetIndexFieldNames("IndexLocal");
        for (c.First(); !c.Eof(); c.Next())
            s += IntToStr(c.FieldByName("CodObiect")->AsLargeInt()) + "x" +
                 FloatToStr(c.FieldByName("CantMin")->AsFloat()) + " ";
        return s;
    }
    String oferite, denBaza;
};
} // namespace

TEST_F(OfferOptionals, ABaseArticlesOptionalsComeTimesTheBaseQuantity)
{
    struct Caz
    {
        const char *nume;
        bool cuB;
        const char *linii;
    };
    for (const Caz &c : {Caz{"as offered", false, "98011x5 98021x10 "}, Caz{"B ticked", true, "98011x5 98021x10 98022x5 "}})
    {
        SCOPED_TRACE(c.nume);
        oferite.clear();
        Fereastra(tipofe::Client);
        Antet();
        Optionale(c.cuB);
        f->CodOptionale = 98011;
        f->ProceseazaOptionale(true, "Profil 40", 1);
        EXPECT_EQ(oferite, "98021:1 98022:0 ");
        EXPECT_EQ(Linii(), c.linii);
        EXPECT_EQ(f->CodOptionale, 0);
    }

    // for the current line: the base is not added again, the optionals come with its quantity
    Fereastra(tipofe::Client);
    Antet();
    Linie(3, 10);
    Optionale(false);
    f->CereNumar = [](const String &, const String &, double &v, double, double) { return true; };
    f->Optionalepentruliniacurenta1Click();
    EXPECT_EQ(denBaza, "Profil 40");
    EXPECT_EQ(Linii(), "98011x3 98021x6 ");
}

TEST_F(OfferOptionals, ARangeTakesThePartnersAndItsClasssCodes)
{
    Exec("INSERT INTO nclasep (codclasep, den_clasep) VALUES (98701, 'Distribuitori') ON CONFLICT DO NOTHING");
    Exec("UPDATE npart SET codclasa = 98701 WHERE codpart = 98100");
    Exec("INSERT INTO npart (codpart, den_part, codmoneda) VALUES (98104, 'Fara clasa', 0)");
    // range 7: the partner's own code for 98021, its class's for 98022, another partner's for 98023
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, codclasep, codgama) VALUES "
         "(98801, 98021, 98100, 0, 7), (98802, 98022, 0, 98701, 7), (98803, 98023, 98104, 0, 7)");
    TMemTable gama(nullptr);
    gama.FieldDefs().Add("CodGama", ftLargeint, 0);
    gama.CreateDataSet();
    gama.Append();
    gama.Fields(0)->SetAsLargeInt(7);
    gama.Post();
    struct Caz
    {
        const char *nume;
        int64_t part;
        const char *linii;
    };
    for (const Caz &c : {Caz{"a partner with a class", 98100, "98021x0 98022x0 "},
                         Caz{"a partner without a class", 98104, "98023x0 "}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(tipofe::Client);
        Antet(c.part);
        bool ramane = true;
        f->OnChooseGama(&gama, ramane);
        EXPECT_FALSE(ramane) << "the search stays open for more ranges";
        EXPECT_EQ(Linii(), c.linii);
        EXPECT_FALSE(f->flgFromImport || f->flgFromImportGama);
    }
}
