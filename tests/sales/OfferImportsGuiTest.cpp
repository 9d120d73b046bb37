// Lines of another offer taken through the offer window, offscreen over the sandbox: a supplier offer's prices into
// a client offer only where the firm keeps them, a line in a unit of parity 5 in that unit, duplicates left out only
// where validated, the offer-code question only under "RecodificArtCodOfe" and its code on every line of the article,
// and Cancel adding nothing while the source's remarks still come.
#include "tests/sales/OfferWindowFixture.h"

using offertests::OfferWindow;

namespace
{
class OfferImports : public OfferWindow
{
protected:
    void SetUp() override
    {
        OfferWindow::SetUp();
        // a supplier offer: ten pieces (two sets of five) at 3 a piece, with its own offer code
        Exec("INSERT INTO oferta (codoferta, tipdoc, nrdoc, partener, datastart, dataend, operat, anulat, toatesubunit, "
             "obs) VALUES (98481, 51, '5', 98200, DATE '2024-03-01', DATE '2024-03-31', 1, 0, 1, 'Din oferta "
             "furnizor')");
        Exec("INSERT INTO oferta1 (codoferta1, codoferta, indexlocal, codobiect, cantmin, pret, umsec, codextofe, "
             "procadaos, procdiscount) VALUES (984811, 98481, 1, 98011, 10, 3, 98905, 'EXT-7', 0, 0)");
    }
    // The window over a new client offer whose import search answers the supplier offer; the questions recorded
    // and answered in turn (Yes when none is left).
    void Fereastra()
    {
        OfferWindow::Fereastra(tipofe::Client);
        Antet();
        f->AlegeOfertaImport = [](TDataSet *, int64_t &Cod)
        {
            Cod = 98481;
            return true;
        };
        f->IntreabaAnulare = [this](const String &m)
        {
            intrebari.push_back(m);
            if (raspunsuriAnulare.empty())
                return int(mrYes);
            const int r = raspunsuriAnulare.front();
            raspunsuriAnulare.pop_front();
            return r;
        };
    }
    std::vector<String> Linii()
    {
        std::vector<String> r;
        for (L()->First(); !L()->Eof(); L()->Next())
            r.push_back(FloatToStr(L()->FieldByName("CantMin")->AsFloat()) + "x" +
                        FloatToStr(L()->FieldByName("Paritate")->AsFloat()) + "@" +
                        FloatToStr(L()->FieldByName("Pret")->AsFloat()) + " " + L()->FieldByName("CodExtOfe")->AsString());
        return r;
    }
    std::deque<int> raspunsuriAnulare;
};

TEST_F(OfferImports, ASupplierOffersPricesComeOnlyWhereTheFirmKeepsThemInTheLinesUnit)
{
    for (const char *pastreaza : {"0", "1"})
    {
        SCOPED_TRACE(pastreaza);
        K("KeepPretOfertaF", pastreaza);
        K("RecodificArtCodOfe", "0");
        Fereastra();
        f->ImportOferteFurnClick();
        const String pret = String(pastreaza) == "1" ? "15" : "0";
        EXPECT_EQ(Linii(), std::vector<String>{"2x5@" + pret + " "});
        L()->First();
        EXPECT_EQ(L()->FieldByName("UMSec")->AsLargeInt(), 98905);
        EXPECT_EQ(H()->FieldByName("Obs")->AsString(), String("Din oferta furnizor"));
        EXPECT_TRUE(intrebari.empty()) << "no offer-code question without the firm's constant";
        EXPECT_FALSE(f->flgFromImport);
    }
}

TEST_F(OfferImports, ABreakTheOfferHasIsLeftOutOnlyWhereDuplicatesAreValidated)
{
    K("KeepPretOfertaF", "1");
    for (const char *validare : {"0", "1"})
    {
        SCOPED_TRACE(validare);
        K("OfeValidareDuplicat", validare);
        Fereastra();
        // the same break: two sets of five
        Linie(2, 15, 98905, 5);
        f->ImportOferteFurnClick();
        EXPECT_EQ(L()->RecordCount(), String(validare) == "1" ? 1 : 2);
    }
}

TEST_F(OfferImports, TheOfferCodeIsAskedUnderTheFirmsConstantAndReachesEveryLineOfTheArticle)
{
    K("KeepPretOfertaF", "1");
    K("OfeValidareDuplicat", "0");
    K("RecodificArtCodOfe", "1");
    Fereastra();
    Linie(1, 4);
    f->ImportOferteFurnClick();
    EXPECT_EQ(intrebari, std::vector<String>{"Doresti sa importam si cod oferta?"});
    EXPECT_EQ(Linii(), (std::vector<String>{"1x1@4 EXT-7", "2x5@15 EXT-7"}));
}

TEST_F(OfferImports, CancelAddsNothingButTheRemarksCome)
{
    K("RecodificArtCodOfe", "1");
    Fereastra();
    raspunsuriAnulare = {mrCancel};
    f->ImportOferteFurnClick();
    EXPECT_EQ(intrebari.size(), 1u);
    EXPECT_EQ(L()->RecordCount(), 0);
    EXPECT_EQ(H()->FieldByName("Obs")->AsString(), String("Din oferta furnizor"));
    EXPECT_FALSE(f->flgFromImport || f->flgFromImportOfe);
}
} // namespace
