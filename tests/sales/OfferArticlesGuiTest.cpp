// Articles chosen into offer lines through the offer window offscreen over the sandbox, as the line engine calls
// its hooks: the checks before an article is taken, the data panels that complete a new line, the duplicate break,
// the selling and reference price, the client's codes shared by the lines of an article, the line deleted.
#include "tests/sales/OfferWindowFixture.h"

#include "framework/utils/QlvDataPanel.h"
#include "tools/QlvToolsDocArticole.h"

using offertests::OfferWindow;

namespace
{
class OfferArticles : public OfferWindow
{
protected:
    void SetUp() override
    {
        OfferWindow::SetUp();
        Exec("INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (98906, 98901, 'cutie12', 12)");
        ales = std::make_unique<TMemTable>(nullptr);
        ales->FieldDefs().Add("CodObiect", ftLargeint, 0);
        ales->CreateDataSet();
    }
    void TearDown() override
    {
        ales.reset();
        OfferWindow::TearDown();
    }
    // The chooser's row of the article.
    TDataSet *Ales(int64_t Cod)
    {
        ales->EmptyDataSet();
        ales->Append();
        ales->Fields(0)->SetAsLargeInt(Cod);
        ales->Post();
        return ales.get();
    }
    bool Inainte(int64_t Cod)
    {
        bool ok = false;
        f->BeforeArticolSelectat(Ales(Cod), ok);
        return ok;
    }
    // The next data panel: its caption kept, the value typed into its field, confirmed (null: left).
    void Panou(const char *Camp, const Variant &Valoare, bool Confirma = true)
    {
        h.ExpectModal(
            [this, Camp, Valoare, Confirma](TCustomForm &form)
            {
                auto &p = dynamic_cast<TQlvDataPanelFrm &>(form);
                panouri.push_back(p.DataTextLabel->Caption());
                EXPECT_TRUE(SameText(p.MainFieldEdit->DataField(), Camp)) << p.MainFieldEdit->DataField().toStdString();
                if (Confirma)
                    PuneL(Camp, Valoare);
                p.SetModalResult(Confirma ? mrOk : mrCancel);
            });
    }
    // A new line of the article as the line engine writes it, then the window completes it.
    void Alege(int64_t Cod = 98011, int64_t UM = 0, double Paritate = 1)
    {
        L()->Append();
        ASSERT_TRUE(Inainte(Cod));
        PuneL("CodObiect", Variant(Cod));
        PuneL("DenObiect", Variant(String("Profil 40")));
        PuneL("DenUM", Variant(String(UM ? "cutie12" : "buc")));
        if (UM)
            PuneL("UMSec", Variant(UM));
        PuneL("Paritate", Variant(Paritate));
        f->AfterArticolSelectat(ales.get());
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
    std::unique_ptr<TMemTable> ales;
    std::vector<String> panouri;
};
} // namespace

TEST_F(OfferArticles, TheChecksBeforeAnArticleIsTaken)
{
    struct Caz
    {
        const char *nume;
        bool doarCuOfertaFurn, cuDataStart, discount;
        bool poate;
        const char *mesaj;
    };
    for (const Caz &c :
         {Caz{"free choice", false, false, false, true, ""},
          Caz{"supplier offers required, no start date", true, false, false, false,
              "``Introdu data de start a ofertei"},
          Caz{"supplier offers required, none valid", true, true, false, true,
              "``Nu exista o oferta activa de la furnizori pentru acest articol "},
          Caz{"the discount article", false, false, true, false, "Nu poti selecta articolul de discount acordat!``"}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(tipofe::Client);
        mesaje.clear();
        f->DoarCuOfertaFurn = c.doarCuOfertaFurn;
        f->CodArtDisc = c.discount ? 98011 : 0;
        if (!c.cuDataStart)
        {
            H()->FieldByName("DataStart")->Clear();
        }
        else
            Pune("DataStart", Variant(EncodeDate(2024, 3, 1)));
        L()->Append();
        EXPECT_EQ(Inainte(98011), c.poate);
        EXPECT_EQ(mesaje.empty() ? String() : mesaje.back(), String(c.mesaj));
    }
    // a supplier offer is never asked for supplier offers or the discount article
    Fereastra(tipofe::Furnizor);
    f->DoarCuOfertaFurn = true;
    f->CodArtDisc = 98011;
    mesaje.clear();
    L()->Append();
    EXPECT_TRUE(Inainte(98011));
    EXPECT_TRUE(mesaje.empty());
}

// A second break of the same base quantity, as 12 pieces or as one box of 12: Yes asks the quantity again, No
// gives the line up; without the check it is taken.
TEST_F(OfferArticles, ADuplicateBreakAsksAgainOrGivesTheLineUp)
{
    K("OfeValidareDuplicat", "1");
    K("OfeZileSiDiscSelArt", "0");
    Fereastra(tipofe::Client);
    Panou("CantMin", Variant(12.0));
    Alege();
    ASSERT_EQ(L()->RecordCount(), 1);

    raspunsuri = {true, false};
    Panou("CantMin", Variant(1.0));
    Panou("CantMin", Variant(1.0));
    Alege(98011, 98906, 12);
    ASSERT_EQ(intrebari.size(), 2u);
    EXPECT_EQ(intrebari.front(), "Exista deja o linie pe oferta cu aceste conditii. Introduceti alta cantitate minima?");
    EXPECT_EQ(L()->RecordCount(), 1) << "No gave the line up";

    intrebari.clear();
    raspunsuri = {true};
    Panou("CantMin", Variant(12.0));
    Panou("CantMin", Variant(24.0));
    Alege();
    EXPECT_EQ(intrebari.size(), 1u);
    EXPECT_EQ(L()->RecordCount(), 2);
    EXPECT_EQ(L()->FieldByName("CantMin")->AsFloat(), 24);
    EXPECT_EQ(panouri.back(), "Cant. minima");

    // imports take it unasked
    intrebari.clear();
    f->flgFromImport = true;
    Alege();
    f->flgFromImport = false;
    EXPECT_TRUE(intrebari.empty());
    EXPECT_EQ(L()->RecordCount(), 3);
}

TEST_F(OfferArticles, TheDaysAndDiscountPanelsFollowTheQuantity)
{
    K("OfeZileSiDiscSelArt", "1");
    Fereastra(tipofe::Client);
    Panou("CantMin", Variant(5.0));
    Panou("ZileL", Variant(int64_t(10)));
    Panou("ZileC", Variant(int64_t(30)));
    Panou("ProcDiscount", Variant(-5.0));
    Alege();
    EXPECT_EQ(L()->FieldByName("ZileL")->AsInteger(), 10);
    EXPECT_EQ(L()->FieldByName("ZileC")->AsInteger(), 30);
    EXPECT_EQ(L()->FieldByName("ProcDiscount")->AsFloat(), -5);
    ASSERT_EQ(panouri.size(), 4u);
    EXPECT_EQ(panouri[1], "Zile livrare");
}

// The client's names of the article come from its record for the partner; a second line of the article takes the
// first's reference price and codes.
TEST_F(OfferArticles, ASecondLineOfAnArticleTakesTheFirstsReferencePriceAndCodes)
{
    K("OfeZileSiDiscSelArt", "0");
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, codclasep, codextern, denumire, codlaclient) VALUES "
         "(98301, 98011, 98100, 0, 'C-40', 'Profil la client', 'K40')");
    Fereastra(tipofe::Client);
    Antet();
    Panou("CantMin", Variant(1.0));
    Alege();
    EXPECT_EQ(L()->FieldByName("DenArtCli")->AsString(), "Profil la client");
    EXPECT_EQ(L()->FieldByName("CodExtCli")->AsString(), "C-40");
    EXPECT_EQ(L()->FieldByName("CodLaClient")->AsString(), "K40");
    PuneL("PretRef", Variant(17.0));
    L()->Post();
    PuneL("CodExtOfe", Variant(String("OF-1")));
    L()->Post();

    Panou("CantMin", Variant(5.0));
    Alege();
    EXPECT_EQ(L()->FieldByName("PretRef")->AsFloat(), 17);
    EXPECT_EQ(L()->FieldByName("CodExtOfe")->AsString(), "OF-1");
    EXPECT_EQ(L()->FieldByName("CodExtCli")->AsString(), "C-40");
    ASSERT_TRUE(f->dsArtCli->Locate("CodObiect", Variant(98011.0)));
    EXPECT_EQ(f->dsArtCli->FieldByName("Count")->AsInteger(), 2);

    // the line deleted gives its counts back
    f->BDelArtClick();
    EXPECT_EQ(L()->RecordCount(), 1);
    ASSERT_TRUE(f->dsArtCli->Locate("CodObiect", Variant(98011.0)));
    EXPECT_EQ(f->dsArtCli->FieldByName("Count")->AsInteger(), 1);
    EXPECT_FALSE(f->GasesteTreapta(98011, 5, 0));
    EXPECT_TRUE(f->GasesteTreapta(98011, 1, 0));
}

TEST_F(OfferArticles, NoPriceCategoryGivesZeroButAReplacedArticleAsksFirst)
{
    K("OfeZileSiDiscSelArt", "0");
    Fereastra(tipofe::Client);
    Panou("CantMin", Variant(1.0));
    Alege();
    EXPECT_EQ(L()->FieldByName("PU")->AsFloat(), 0);

    // the article of a priced line replaced: No keeps the price, Yes clears it
    for (bool da : {false, true})
    {
        SCOPED_TRACE(da);
        PuneL("PU", Variant(8.0));
        L()->Post();
        intrebari.clear();
        raspunsuri = {da};
        f->DocArtObj->SchimbareCodObiect = true;
        f->SolvePret();
        f->DocArtObj->SchimbareCodObiect = false;
        ASSERT_EQ(intrebari.size(), 1u);
        EXPECT_EQ(intrebari.front(),
                  "Articolul selectat nu are pret la nivel de nomenclator ! ## Pun pe zero pretul deja introdus ?");
        EXPECT_EQ(L()->FieldByName("PU")->AsFloat(), da ? 0 : 8);
    }
}

TEST_F(OfferArticles, ASupplierOfferAsksThePriceOnlyWhenItIsZero)
{
    K("OfeZileSiDiscSelArt", "0");
    Fereastra(tipofe::Furnizor);
    Panou("CantMin", Variant(1.0));
    Panou("PU", Variant(4.5));
    Alege();
    EXPECT_EQ(L()->FieldByName("PU")->AsFloat(), 4.5);
    ASSERT_EQ(panouri.size(), 2u);
    EXPECT_TRUE(panouri[1].startsWith("Pret de ofertare"));

    // a line already priced is not asked
    panouri.clear();
    L()->Append();
    ASSERT_TRUE(Inainte(98011));
    PuneL("CodObiect", Variant(int64_t(98011)));
    PuneL("PU", Variant(3.0));
    Panou("CantMin", Variant(5.0));
    f->AfterArticolSelectat(ales.get());
    EXPECT_EQ(panouri.size(), 1u);
    EXPECT_EQ(L()->FieldByName("PU")->AsFloat(), 3);
}
