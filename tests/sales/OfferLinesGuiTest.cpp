// The offer window's line reactions offscreen over the sandbox: one field typed at a time recomputes the markup,
// the real price and the discount, the price per specific unit, the purchase side; a quantity onto an existing
// break is refused and restored; a client code reaches the other lines of the article; a line priced through the
// window is saved and read back on a new connection.
#include "tests/sales/OfferWindowFixture.h"

#include "framework/data/Rotunjiri.h"

using offertests::OfferWindow;

namespace
{
class OfferLines : public OfferWindow
{
protected:
    double V(const char *Camp) const { return L()->FieldByName(Camp)->AsFloat(); }
    // One line of the article with those fields set first (as stored already), then the typed field.
    void Tasteaza(std::initializer_list<std::pair<const char *, double>> Inainte, const char *Camp, double Valoare)
    {
        Fereastra(tipofe::Client);
        L()->Append();
        PuneL("CodObiect", Variant(int64_t(98011)));
        PuneL("CantMin", Variant(5.0));
        {
            // the stored state of the line: written past the reactions
            f->fSkipFromPost = true;
            for (const auto &[c, v] : Inainte)
                PuneL(c, Variant(v));
            f->fSkipFromPost = false;
        }
        PuneL(Camp, Variant(Valoare));
        if (L()->State() == dsEdit || L()->State() == dsInsert)
            L()->Post();
    }
};
} // namespace

TEST_F(OfferLines, ATypedFieldRecomputesItsDependents)
{
    struct Caz
    {
        const char *nume;
        std::initializer_list<std::pair<const char *, double>> inainte;
        const char *camp;
        double valoare;
        std::initializer_list<std::pair<const char *, double>> asteptat;
    };
    const Caz cazuri[] = {
        {"PU on a markup becomes the base price, the markup on top, rounded by the line's code",
         {{"ProcAdaos", 10}, {"Rotunjire", 5}},
         "PU",
         10.127,
         {{"Pret", 10.127}, {"PU", 11.14}, {"PUReal", 11.14}}},
        {"PU without a markup stays as typed", {{"Rotunjire", 5}}, "PU", 10.127, {{"Pret", 10.127}, {"PU", 10.127}}},
        {"a markup typed prices the unit", {{"Pret", 10}, {"Rotunjire", 5}}, "ProcAdaos", 10, {{"PU", 11}}},
        {"a real price below PU is a negative discount", {{"PU", 10}}, "PUReal", 9, {{"ProcDiscount", -10}}},
        {"a discount prices the real unit to 7 decimals",
         {{"PU", 10.123457}},
         "ProcDiscount",
         -7.5,
         {{"PUReal", QlvRound(10.123457 * 0.925, 7)}}},
        {"PU gives the price per specific unit", {{"CantMinUM1", 4}}, "PU", 10, {{"PretUM1", 12.5}}},
        {"the price per specific unit gives PU", {{"CantMinUM1", 4}}, "PretUM1", 3, {{"PU", 2.4}}},
        {"a purchase price gives the margin",
         {{"PU", 10}, {"ProcDiscount", -10}},
         "PretAchiz",
         8,
         {{"ValAchiz", 40}, {"ValMarja", 5}, {"Marja", 100.0 / 9}}},
        {"a net price of 0 leaves the margin 0", {{"PU", 0}}, "PretAchiz", 8, {{"ValAchiz", 40}, {"Marja", 0}}},
        {"a new price clears the purchase side",
         {{"PretAchiz", 8}, {"ValAchiz", 40}, {"Marja", 20}, {"ValMarja", 10}},
         "PU",
         12,
         {{"PretAchiz", 0}, {"ValAchiz", 0}, {"Marja", 0}, {"ValMarja", 0}}},
        {"a new discount clears the purchase side",
         {{"PU", 10}, {"PretAchiz", 8}, {"ValAchiz", 40}},
         "ProcDiscount",
         -5,
         {{"PretAchiz", 0}, {"ValAchiz", 0}, {"PUReal", 9.5}}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Tasteaza(c.inainte, c.camp, c.valoare);
        for (const auto &[camp, v] : c.asteptat)
            EXPECT_NEAR(V(camp), v, 1e-6) << camp;
    }
}

TEST_F(OfferLines, AQuantityOntoAnExistingBreakIsRefusedAndRestored)
{
    K("OfeValidareDuplicat", "1");
    Fereastra(tipofe::Client);
    Linie(12, 2);
    Linie(5, 2);
    EXPECT_THROW(PuneL("CantMin", Variant(12.0)), EAbort) << "the change is given up without a further message";
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back(), "Exista deja o linie pe oferta cu aceste conditii. Introduceti alta cantitate minima!");
    EXPECT_EQ(V("CantMin"), 5) << "restored";

    // another quantity is counted as a break of its own; the one it left is free again
    mesaje.clear();
    PuneL("CantMin", Variant(7.0));
    L()->Post();
    PuneL("CantMin", Variant(5.0));
    L()->Post();
    EXPECT_TRUE(mesaje.empty());
    EXPECT_EQ(V("CantMin"), 5);

    // without the check a second line of equal conditions is taken
    K("OfeValidareDuplicat", "0");
    Fereastra(tipofe::Client);
    Linie(12, 2);
    Linie(5, 2);
    PuneL("CantMin", Variant(12.0));
    EXPECT_EQ(V("CantMin"), 12);
}

TEST_F(OfferLines, AClientCodeOnOneLineOfAnArticleReachesItsOtherLines)
{
    Fereastra(tipofe::Client);
    Antet();
    Linie(1, 2);
    Linie(5, 2);
    Linie(10, 2);
    ASSERT_TRUE(Salveaza()) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    const String cod = Citeste("SELECT max(codoferta) FROM oferta WHERE nrdoc = '77'");
    Stocata(tipofe::Client, StrToInt(cod));
    m->Oferta->NetEdit();
    ASSERT_EQ(f->dsArtCli->RecordCount(), 1);
    L()->First();
    PuneL("CodExtCli", Variant(String("X-40")));
    L()->Post();
    int cu = 0;
    for (L()->First(); !L()->Eof(); L()->Next())
        cu += L()->FieldByName("CodExtCli")->AsString() == "X-40";
    EXPECT_EQ(cu, 3);

    // a client code cleared on one line is not carried to the others
    L()->First();
    PuneL("CodExtCli", Variant(String()));
    L()->Post();
    cu = 0;
    for (L()->First(); !L()->Eof(); L()->Next())
        cu += L()->FieldByName("CodExtCli")->AsString() == "X-40";
    EXPECT_EQ(cu, 2);
}

TEST_F(OfferLines, ALinePricedThroughTheWindowIsSavedAndReadBack)
{
    Fereastra(tipofe::Client);
    Antet();
    L()->Append();
    PuneL("CodObiect", Variant(int64_t(98011)));
    PuneL("DenObiect", Variant(String("Profil 40")));
    PuneL("Paritate", Variant(1.0));
    PuneL("CantMin", Variant(5.0));
    PuneL("Rotunjire", Variant(int64_t(5)));
    PuneL("ProcAdaos", Variant(10.0));
    PuneL("PU", Variant(10.0));
    PuneL("ProcDiscount", Variant(-10.0));
    PuneL("PretAchiz", Variant(8.0));
    L()->Post();
    ASSERT_TRUE(Salveaza()) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    const String cod = Citeste("SELECT max(codoferta) FROM oferta WHERE nrdoc = '77'");
    EXPECT_EQ(Citeste("SELECT pret::float8 || ' ' || procadaos::float8 || ' ' || procdiscount::float8 || ' ' || "
                      "pretachiz::float8 FROM oferta1 WHERE codoferta = " + cod),
              "10 10 -10 8");
}
