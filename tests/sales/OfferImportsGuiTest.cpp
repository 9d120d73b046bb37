// Lines of another offer taken through the offer window, offscreen over the sandbox: a supplier offer's prices into
// a client offer only where the firm keeps them, a line in a unit of parity 5 in that unit, duplicates left out only
// where validated, the offer-code question only under "RecodificArtCodOfe" and its code on every line of the article,
// and Cancel adding nothing while the source's remarks still come; certificate dates from another offer and copied
// down their titles; the line import of the partner's client orders and of client offers, and the articles sold to
// the partner one by one.
#include "tests/sales/OfferWindowFixture.h"

#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/NIesRosuDB.h"

#include <tuple>

using offertests::OfferWindow;

namespace
{
// Drives the offer window's import commands through hooks that stand in for its searches and
// questions, then reads the window's line table back. OfferImports and OfferCertificates store a
// source offer in the database and answer its code through AlegeOfertaImport; OfferDocumentLines
// records what the line import is given, or feeds rows to the callback of the article search. A
// test opens the window, usually fills its header with Antet, runs the command and compares the
// lines. The helpers that walk the line table move its cursor to the end, so a test goes back with
// First() before it reads a field.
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
        // The line is stored in base pieces at the piece price. In unit 98905, of parity 5, it
        // becomes 10 / 5 = 2 sets at 3 * 5 = 15, which is the 2x5@15 the tests expect.
        Exec("INSERT INTO oferta1 (codoferta1, codoferta, indexlocal, codobiect, cantmin, pret, umsec, codextofe, "
             "procadaos, procdiscount) VALUES (984811, 98481, 1, 98011, 10, 3, 98905, 'EXT-7', 0, 0)");
    }
    // The window over a new client offer whose import search answers the supplier offer; the questions recorded
    // and answered in turn (Yes when none is left).
    void Fereastra()
    {
        // This parameterless Fereastra hides the inherited one, so the call needs the qualified
        // name. The hooks below are installed again after each opening.
        OfferWindow::Fereastra(tipofe::Client);
        Antet();
        f->AlegeOfertaImport = [](TDataSet *, int64_t &Cod)
        {
            Cod = 98481;
            return true;
        };
        // The answers live in the fixture, not in the window, so those left unused carry over to a
        // window opened later in the same test.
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
        // A line reads as quantity x parity @ price, then the offer code. Without a code the
        // separating space stays, so the text ends in a blank.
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
    // Each pass sets its constants first and opens the window anew, so the one expected line comes
    // from that pass's import.
    for (const char *pastreaza : {"0", "1"})
    {
        SCOPED_TRACE(pastreaza);
        K("KeepPretOfertaF", pastreaza);
        K("RecodificArtCodOfe", "0");
        Fereastra();
        f->ImportOferteFurnClick();
        // Without the constant the line still comes, at price 0; with it the piece price is scaled
        // to the unit, 3 * 5 = 15.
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
        // With validation the imported break is dropped beside the typed one and 1 line remains;
        // without it both stand, making 2.
        EXPECT_EQ(L()->RecordCount(), String(validare) == "1" ? 1 : 2);
    }
}

TEST_F(OfferImports, TheOfferCodeIsAskedUnderTheFirmsConstantAndReachesEveryLineOfTheArticle)
{
    K("KeepPretOfertaF", "1");
    K("OfeValidareDuplicat", "0");
    K("RecodificArtCodOfe", "1");
    Fereastra();
    // This line is typed before the import and has no offer code, so finding EXT-7 on it
    // afterwards proves that the code also reaches lines the import did not add.
    Linie(1, 4);
    // No answer is queued, so the hook returns mrYes to the offer-code question and the code is
    // taken over.
    f->ImportOferteFurnClick();
    EXPECT_EQ(intrebari, std::vector<String>{"Doresti sa importam si cod oferta?"});
    EXPECT_EQ(Linii(), (std::vector<String>{"1x1@4 EXT-7", "2x5@15 EXT-7"}));
}

TEST_F(OfferImports, CancelAddsNothingButTheRemarksCome)
{
    K("RecodificArtCodOfe", "1");
    Fereastra();
    // The single queued answer goes to the offer-code question. A second question would fall back
    // to mrYes, and the count of 1 below rules that out.
    raspunsuriAnulare = {mrCancel};
    f->ImportOferteFurnClick();
    EXPECT_EQ(intrebari.size(), 1u);
    EXPECT_EQ(L()->RecordCount(), 0);
    EXPECT_EQ(H()->FieldByName("Obs")->AsString(), String("Din oferta furnizor"));
    // Giving up in the middle must still lower both import flags, as a finished import does.
    EXPECT_FALSE(f->flgFromImport || f->flgFromImportOfe);
}
} // namespace

namespace
{
class OfferCertificates : public OfferWindow
{
protected:
    void SetUp() override
    {
        OfferWindow::SetUp();
        Exec("INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (98906, 98901, 'buc1', 1)");
        // a supplier offer whose ten pieces carry certificate dates; its twenty pieces in another unit
        Exec("INSERT INTO oferta (codoferta, tipdoc, nrdoc, partener, operat, anulat, toatesubunit) VALUES "
             "(98491, 51, '6', 98200, 1, 0, 1)");
        // The two rows differ in unit as well as quantity: the first is in 98906, of parity 1, and
        // the second in 98905. The window's lines are both typed in 98906, so just the first can
        // match.
        Exec("INSERT INTO oferta1 (codoferta1, codoferta, indexlocal, codobiect, cantmin, pret, umsec, datacertifi, "
             "datacertiff) VALUES (984911, 98491, 1, 98011, 10, 3, 98906, DATE '2024-01-10', DATE '2024-12-31'), "
             "(984912, 98491, 2, 98011, 20, 3, 98905, DATE '2024-02-10', DATE '2024-11-30')");
    }
    // Gives the start and end dates of the lines as day.month pairs. An empty date reads as 0,
    // which TDateTime counts as 30 December 1899, so a line without dates shows 30.12-30.12.
    String Date()
    {
        String r;
        for (L()->First(); !L()->Eof(); L()->Next())
            r += (r.isEmpty() ? "" : " ") + FormatDateTime("dd.mm", L()->FieldByName("DataCertifI")->AsDateTime()) +
                 "-" + FormatDateTime("dd.mm", L()->FieldByName("DataCertifF")->AsDateTime());
        return r;
    }
};

TEST_F(OfferCertificates, AnotherOffersDatesGoToTheLinesOfTheSameArticleUnitAndQuantity)
{
    Fereastra(tipofe::Furnizor);
    Antet(98200);
    Linie(10, 2, 98906, 1);
    // Same article and same figure of 20 as the source's second row, but another unit; this line
    // has to stay without dates.
    Linie(20, 2, 98906, 1);
    f->AlegeOfertaImport = [](TDataSet *, int64_t &Cod)
    {
        Cod = 98491;
        return true;
    };
    f->Importdatecertificatedinalteoferte1Click();
    EXPECT_EQ(Date(), "10.01-31.12 30.12-30.12") << "the twenty pieces are of another unit";
}

TEST_F(OfferCertificates, ADateTitleCopiesTheCurrentLinesDateDownOnlyWhileTheOfferIsEdited)
{
    Fereastra(tipofe::Furnizor);
    Antet(98200);
    // The quantities 1, 2 and 3 serve as names for the lines, so the test can tell later which one
    // is current.
    for (int i = 1; i <= 3; ++i)
        Linie(i, 1);
    L()->First();
    PuneL("DataCertifI", Variant(EncodeDate(2024, 5, 1)));
    L()->Post();
    L()->Next();
    PuneL("DataCertifI", Variant(EncodeDate(2024, 6, 1)));
    L()->Post();
    f->DataCertifITitleButtonClick();
    EXPECT_EQ(intrebari, std::vector<String>{"Pun 01.06.2024 data initiala certificat la toate articolele care "
                                             "urmeaza ?"});
    // The copying has to walk the lines below; quantity 2 shows that the cursor was brought back
    // afterwards.
    EXPECT_EQ(L()->FieldByName("CantMin")->AsFloat(), 2) << "back on the current line";
    std::vector<String> d;
    for (L()->First(); !L()->Eof(); L()->Next())
        d.push_back(FormatDateTime("dd.mm", L()->FieldByName("DataCertifI")->AsDateTime()));
    EXPECT_EQ(d, (std::vector<String>{"01.05", "01.06", "01.06"}));
    // the last line has none after it
    L()->Last();
    PuneL("DataCertifF", Variant(EncodeDate(2024, 7, 1)));
    L()->Post();
    f->DataCertifFTitleButtonClick();
    // Counts the lines with an end date. Started from the last line, the copy has no target, so
    // the count stays 1 and nothing spreads upwards.
    int cuData = 0;
    for (L()->First(); !L()->Eof(); L()->Next())
        cuData += L()->FieldByName("DataCertifF")->IsNull() ? 0 : 1;
    EXPECT_EQ(cuData, 1);
    // a saved offer, browsed: nothing asked
    ASSERT_TRUE(Salveaza());
    // The questions of the earlier clicks are removed first, otherwise the empty check could not
    // tell whether this click asked something.
    intrebari.clear();
    f->DataCertifITitleButtonClick();
    EXPECT_TRUE(intrebari.empty());
}
} // namespace

namespace
{
class OfferDocumentLines : public OfferWindow
{
};

TEST_F(OfferDocumentLines, TheClientsOrdersNeedAPartnerAndGoThroughTheLineImport)
{
    Fereastra(tipofe::Client);
    std::vector<std::tuple<int32_t, int32_t, int64_t, String>> rulate;
    // Takes the place of running the import and notes the document types, partner and caption it
    // was prepared with, so no lines are added here.
    f->RuleazaImportLinii = [&](TImportLiniiDoc &i)
    { rulate.emplace_back(i.FTipDocImportat, i.FTipDocDestinatie, i.CodPart, i.Caption); };
    Mesaj m;
    ExpectMessage(m);
    // Antet has not been called yet, so the window has no partner: the command must stop at the
    // message before it reaches the hook.
    f->Importdincomenzileclientului1Click();
    EXPECT_EQ(m.text, doctests::Shown("Selecteaza partenerul"));
    EXPECT_TRUE(rulate.empty());
    Antet();
    f->Importdincomenzileclientului1Click();
    f->Importarticoledepeoferteclienti1Click();
    // The orders import is limited to the window's partner, 98100, while the import from client
    // offers passes partner 0 although the header has one.
    EXPECT_EQ(rulate, (std::vector<std::tuple<int32_t, int32_t, int64_t, String>>{
                          {18, 50, 98100, "Preluare din comenzi catre clienti``"},
                          {50, 51, 0, "Preluare din oferte catre clienti``"}}));
    EXPECT_FALSE(f->flgFromImport);
}

TEST_F(OfferDocumentLines, AnArticleSoldToThePartnerComesAtItsPriceWithNoQuantity)
{
    K("OfeValidareDuplicat", "1");
    Fereastra(tipofe::Client);
    Antet();
    auto sursa = std::make_unique<TMemTable>(nullptr);
    // AppendRecord fills fields by position, so the values of the row below must keep this order.
    for (auto [c, t] : std::initializer_list<std::pair<const char *, TFieldType>>{{"CodObiect", ftLargeint},
                                                                                {"Denumire", ftString},
                                                                                {"CodUM1", ftLargeint},
                                                                                {"Den_UM1", ftString},
                                                                                {"Paritate", ftFloat},
                                                                                {"PretOrig", ftFloat}})
        sursa->FieldDefs().Add(c, t, t == ftString ? 100 : 0);
    sursa->CreateDataSet();
    sursa->AppendRecord({int64_t(98011), String("Profil 40"), int64_t(98905), String("set5"), 5.0, 12.0});
    // Starts at 0 so that the later check for 98100 also proves that the search hook ran.
    int64_t client = 0;
    std::vector<bool> inchise;
    f->CautaArticoleDoc = [&](TDataSet *, const std::function<void(TDataSet *, bool &)> &Alegere)
    {
        // Read inside the hook, because the partner has to be set by the time the search opens.
        client = IesRosuDB->ClientIesiri;
        EXPECT_TRUE(f->flgFromImport && f->flgFromImportIes);
        // the same article chosen twice
        for (int i = 0; i < 2; ++i)
        {
            // Starts true for each choice, so a false result can come from the callback alone.
            bool poate = true;
            Alegere(sursa.get(), poate);
            inchise.push_back(poate);
        }
    };
    f->Importarticoledepeiesiricatreclientulcurent1Click();
    EXPECT_EQ(client, 98100);
    EXPECT_EQ(inchise, (std::vector<bool>{false, false})) << "the search stays open";
    ASSERT_EQ(L()->RecordCount(), 1) << "an article already offered from 0 is not added again";
    L()->First();
    EXPECT_EQ(L()->FieldByName("UMSec")->AsLargeInt(), 98905);
    EXPECT_EQ(L()->FieldByName("CantMin")->AsFloat(), 0);
    // The source price already belongs to the set, so it is taken as it is: 12, not 12 * 5 = 60.
    EXPECT_EQ(L()->FieldByName("Pret")->AsFloat(), 12);
    EXPECT_EQ(L()->FieldByName("PU")->AsFloat(), 12);
    EXPECT_FALSE(f->flgFromImport || f->flgFromImportIes);
}
} // namespace
