// The input document window's lines and prices from offers and its top bar's menus over the sandbox, headless.
#include "documents/inputs/IntrariFrm.h"

#include "tests/documents/inputs/IntrariFrmTestBase.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "crm/NDocumenteDB.h"
#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/NIntrariDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "retail/bcs/InterfataBCS.h"
#include "sales/offers/NOfertaDB.h"
#include "sales/offers/SelArtOferta.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/Validatori.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <functional>
#include <set>
#include <vector>

// The tests open subclasses of the input window that override the steps which would run a dialog.
// An override records what the window handed over, and then either throws, answers in the user's
// place or lets the inherited work go on. Offers, rates and settings are seeded by SQL, the header
// is filled through `T()`, a menu or title handler is called, and the resulting lines are read
// through `L()`. Two tests also save the document and compare it over a second connection.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;

// The window whose offer chooser and offer updater are watched, and answered when the test says so.
class TFrmIntrariOferte : public TFrmIntrari
{
public:
    using TFrmIntrari::TFrmIntrari;
    // Snapshot of one run of the chooser. It is filled by position in `RuleazaSelectieOferte`, so
    // the order of the members must match the list there. Kind of object and currency start at -1
    // because 0 is a value the tests expect.
    struct TRulare
    {
        int64_t Tip = 0, Part = 0, TipObiect = -1, Moneda = -1;
        TDateTime Data;
        bool Import = false, DinOferta = false, Legat = false, PeLinii = false;
    };
    std::vector<TRulare> Rulari;
    // Makes the chooser fail once the run has been recorded, to test how the window cleans up.
    bool Arunca = false;
    // the quantity the user types on every offer line; 0: the chooser is only watched
    double Preluat = 0;
    // Records the run first, then throws, returns or carries out a real selection, depending on
    // `Arunca` and `Preluat`. The selection itself stays the program's own; only its dialog is
    // replaced.
    void RuleazaSelectieOferte(TESelArtOferta &Sel) override
    {
        // The two flags are sampled here because the window clears them again when the import
        // ends. `Legat` needs all three callbacks to be set, and `PeLinii` needs both tables to be
        // those of the window's module.
        Rulari.push_back({Sel.FTipDoc, Sel.FPart, Sel.FTipObiect, Sel.FMoneda, Sel.FDataRef, flgFromImport,
                          PrelDinOferta, Sel.FDoDeleteDocRecord && Sel.FAfterArtSelected && Sel.FAfterLineImported,
                          Sel.DocTbl == Modul()->Intrari1 && Sel.MasterTbl == Modul()->IntrTable});
        if (Arunca)
            throw Exception("oferte indisponibile");
        if (Preluat <= 0)
            return;
        // Copied to a local so that the lambda captures the number itself and does not depend on
        // the window.
        const double cant = Preluat;
        Sel.ArataDialog = [cant](TESelArtOferta &s)
        {
            // Types the same quantity on all the offered lines, posting each row before moving on.
            // An offer that should have been filtered out would therefore arrive in the document
            // and be noticed.
            for (s.Oferte->First(); !s.Oferte->Eof(); s.Oferte->Next())
            {
                s.Oferte->Edit();
                s.Oferte->FieldByName("CANT")->SetAsFloat(cant);
                s.Oferte->Post();
            }
            // True stands for the user confirming the dialog, after which the selection goes on to
            // take the lines.
            return true;
        };
        Sel.DoSelectArtOfe();
    }
    int Actualizari = 0;
    // These start at -1, so a parameter of 0, such as the national currency, is seen to have been
    // passed on.
    int32_t ActMoneda = -1, ActPart = -1, ActLocatie = -1;
    TDateTime ActData;
    // Unlike the chooser, the updater is only observed: its parameters are noted and the inherited
    // method then changes the prices for real.
    void RuleazaActualizareOferte(TActualizareFromOferta &Act) override
    {
        ++Actualizari;
        ActMoneda = Act.Moneda;
        ActPart = Act.CodPart;
        ActLocatie = Act.CodLocatie;
        ActData = Act.DataDoc;
        TFrmIntrari::RuleazaActualizareOferte(Act);
    }
};

class IntrariFrmOferteDb : public intrarifrmtest::IntrariFrmFaraTestare
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the inserts below need the sandbox it prepares.
        IntrariFrmFaraTestare::SetUp();
        // the book of receptions (template 41): stock lines taken into an input open their receipt note
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (1741, 'R', 'Receptii', 'R', 1, 50, 0, 1792)");
        // The three rows belong together: the book, its link to template 41, and its range of free
        // numbers from 1 to 50.
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (1741, 1741, 41)");
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 1741, 1, 50)");
    }
    // Reads from the line the cursor stands on, so a test has to position `L()` first.
    int64_t Cod(const char *Camp) const { return L()->FieldByName(Camp)->AsLargeInt(); }
    double N(const char *Camp) const { return L()->FieldByName(Camp)->AsFloat(); }
    // Moves the cursor to the line with this code, after which `N` and `Cod` read that line. False
    // means that the line does not exist.
    bool La(int64_t CodIntr1) const { return L()->Locate("CodIntr1", Variant(CodIntr1), {}); }
};
} // namespace

// ---- lines from offers ----

TEST_F(IntrariFrmOferteDb, OfferLinesWantDateAndPartnerThenOpenThePartnersOffersInTheDocumentsCurrency)
{
    auto *w = Fereastra<TFrmIntrariOferte>(1);
    Mesaj m;
    // The header has no partner yet, so the click must stop at this message without reaching the
    // chooser, which the empty `Rulari` confirms.
    ExpectMessage(m);
    w->ImportOferteClick(nullptr);
    EXPECT_EQ(Shown(m.text), "Nu ai selectat partenerul ...");
    EXPECT_TRUE(w->Rulari.empty());

    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(7131);
    T()->Fields(fINTRARI_Moneda)->SetAsLargeInt(2);
    // `Preluat` is still 0, so the chooser notes its parameters and returns without adding lines.
    w->ImportOferteClick(w->ImportOferte);
    ASSERT_EQ(w->Rulari.size(), 1u);
    const auto &r = w->Rulari[0];
    EXPECT_EQ(r.Tip, 1);
    EXPECT_EQ(r.Part, 7131);
    EXPECT_EQ(r.Moneda, 2);
    EXPECT_EQ(r.TipObiect, 0);
    // The test never sets a date; the reference date handed to the chooser is the one the new
    // document already has.
    EXPECT_EQ(r.Data, EncodeDate(2024, 1, 12));
    EXPECT_TRUE(r.Import && r.DinOferta && r.Legat && r.PeLinii);
    EXPECT_FALSE(w->flgFromImport || w->PrelDinOferta);

    // a failing chooser reaches the caller; both flags are cleared still
    w->Arunca = true;
    // Both flags were raised when the exception left the chooser, so finding them false afterwards
    // shows that they are cleared on the failing path too.
    EXPECT_THROW(w->ImportOferteClick(nullptr), Exception);
    EXPECT_FALSE(w->flgFromImport || w->PrelDinOferta);
}

// Four offers compete and two should be taken; the check of the euro line also follows the
// conversion to lei and the rounding.
TEST_F(IntrariFrmOferteDb, TakenOfferLinesBecomeDocumentLinesWithTheOffersPriceAndLink)
{
    // an input takes supplier offers: two of partner 7131 (for every subunit) at the document's date, one in lei and
    // one in euro, one expired; a customer offer of the partner is not offered
    Exec("INSERT INTO oferta (codoferta, tipdoc, ofertat, operat, anulat, partener, datastart, dataend, moneda, nrdoc, "
         "toatesubunit) VALUES (71311, 51, 1, 1, 0, 7131, '2024-01-01', '2024-12-31', 0, '1', 1), "
         "(71312, 51, 1, 1, 0, 7131, '2024-01-01', '2024-12-31', 2, '2', 1), "
         "(71313, 51, 1, 1, 0, 7131, '2023-01-01', '2023-12-31', 0, '3', 1), "
         "(71314, 50, 1, 1, 0, 7131, '2024-01-01', '2024-12-31', 0, '4', 1)");
    // The expired offer and the customer offer have the odd prices 98 and 97 for article 3, which
    // the valid euro offer has at 1.2345, so a line taken from the wrong offer is easy to tell.
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, procadaos, cantmin) VALUES "
         "(713111, 71311, 2, 12.5, 0, 0, 0), (713121, 71312, 3, 1.2345, 0, 0, 0), (713131, 71313, 3, 98, 0, 0, 0), "
         "(713141, 71314, 3, 97, 0, 0, 0)");
    // the euro at bank 3 on the document's date; the article's supplier rounding keeps 3 decimals
    Seteaza(92321, "BancaCursPUV", "3");
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT DO NOTHING");
    // The day is stored as a count from 30 December 1899, the zero day of `TDateTime`: 12 January
    // 2024 is day 45303. The rate must be on the document's date and at the bank named by the
    // setting above.
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES "
         "(2, 3, DATE '2024-01-12' - DATE '1899-12-30', 4.9)");
    // The 4 is a rounding code and not a number of decimals: the price expected below has three.
    Exec("UPDATE nartobj SET rotunjire = 4 WHERE codobiect = 3");
    auto *w = Fereastra<TFrmIntrariOferte>(1);
    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(7131);
    w->Preluat = 3;
    w->ImportOferteClick(nullptr);
    ASSERT_EQ(L()->RecordCount(), 2) << "the offers valid at the date, the euro one too";
    // Lines are found by their offer line, because the order in which they arrive is not part of
    // the rule.
    ASSERT_TRUE(L()->Locate("CodOferta1", Variant(713111LL), {}));
    EXPECT_EQ(Cod("CodObiect"), 2);
    EXPECT_DOUBLE_EQ(N("Cant"), 3);
    EXPECT_DOUBLE_EQ(N("PU"), 12.5);
    ASSERT_TRUE(L()->Locate("CodOferta1", Variant(713121LL), {}));
    EXPECT_EQ(Cod("CodObiect"), 3);
    // 1.2345 x 4.9 = 6.04905
    EXPECT_DOUBLE_EQ(N("PU"), 6.049) << "the euro price at the rate, rounded by the article's code";
    EXPECT_FALSE(w->flgFromImport || w->PrelDinOferta);

    // the firm that keeps offers to the document's currency
    while (!L()->IsEmpty())
        L()->Delete();
    // The lines taken before were deleted so that the count starts again from zero. The setting
    // changes while the window is open, so the import has to read it at the moment of the click.
    Seteaza(92322, "PrelOfeMonCmd", "1");
    w->ImportOferteClick(nullptr);
    ASSERT_EQ(L()->RecordCount(), 1) << "only the lei offer";
    EXPECT_EQ(Cod("CodOferta1"), 713111);
}

// Lines taken from a supplier's offers (one in euro) into a lei input, the document saved and read back in another
// session: each line names its offer line, at the offer's price (the euro one at the rate, rounded), with its
// quantity; the document's value is the server's sum of its lines.
TEST_F(IntrariFrmOferteDb, AnInputFromOffersIsSavedWithItsOfferLinesAndPrices)
{
    Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES (91792, 1792, 2000, "
         "1, 1) ON CONFLICT DO NOTHING");
    // The insert does nothing if the subunit already has such a row, so the update is needed to
    // make sure that the flag is 1 in both cases.
    Exec("UPDATE nsubunit1 SET faraconta = 1 WHERE codsubunit = 1792");
    PlanConturi();
    ContabilPartener(1);
    Holder();
    Exec("INSERT INTO oferta (codoferta, tipdoc, ofertat, operat, anulat, partener, datastart, dataend, moneda, nrdoc, "
         "toatesubunit) VALUES (71341, 51, 1, 1, 0, 1, '2024-01-01', '2024-12-31', 0, '1', 1), "
         "(71342, 51, 1, 1, 0, 1, '2024-01-01', '2024-12-31', 2, '2', 1)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, procadaos, cantmin) VALUES "
         "(713411, 71341, 2, 12.5, 0, 0, 0), (713421, 71342, 3, 1.2345, 0, 0, 0)");
    Seteaza(92341, "BancaCursPUV", "3");
    Seteaza(92342, "StrictCMDFOferta", "1");
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES "
         "(2, 3, DATE '2024-01-12' - DATE '1899-12-30', 4.9)");
    Exec("UPDATE nartobj SET rotunjire = 4 WHERE codobiect = 3");
    // services: the lines need no reception
    Exec("UPDATE nart SET tiparticol = '1', contserviciu = (SELECT min(codcont) FROM ncont) WHERE codarticol IN "
         "(SELECT codarticol FROM nartobj WHERE codobiect IN (2, 3))");
    auto *w = Fereastra<TFrmIntrariOferte>(1);
    // The header fields that saving needs are filled before the import, as a user would do,
    // because the lines depend on the partner.
    T()->Fields(fINTRARI_NrDoc)->SetAsInteger(71340);
    T()->Fields(fINTRARI_Partener)->SetAsInteger(1);
    T()->Fields(fINTRARI_CodFiscal)->SetAsInteger(1);
    T()->Fields(fINTRARI_CodLocatie)->SetAsInteger(3);
    T()->Fields(fINTRARI_TVAIncasare)->SetAsInteger(0);
    ContPartenerDocument(IntrariDB->IoPartDoc, 1);
    w->Preluat = 3;
    w->ImportOferteClick(nullptr);
    ASSERT_EQ(L()->RecordCount(), 2);
    // the partner's fiscal code, as its lookup fills it
    T()->Fields(fINTRARI_CodFiscal)->SetAsInteger(1);
    // Saves the header and its lines together. The document's code is read afterwards and picks
    // out its rows in the database.
    T()->NetPost();
    const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
    ASSERT_FALSE(cod.isEmpty());
    // A second session sees nothing but committed rows, so values that remained in the window's
    // own tables or transaction would not pass for saved ones.
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    // 1.2345 x 4.9 = 6.04905, rounded by the article's code to 6.049
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(concat_ws(':', codoferta1, codobiect, cant::float8, pu::float8), ',' "
                           "ORDER BY codoferta1) FROM intrari1 WHERE codintr = " +
                               cod)
                  .toStdString(),
              "713411:2:3:12.5,713421:3:3:6.049");
    // The sum is turned into whole hundredths so that it can be compared as text, without regard
    // to how decimals are written: 37.5 + 18.147 = 55.647, rounded to 55.65, gives 5565.
    const String centi =
        Scalar(alta, "SELECT (round(sum(cant * pu), 2) * 100)::bigint FROM intrari1 WHERE codintr = " + cod);
    // VAT is subtracted from the document's value because the lines are summed without it.
    EXPECT_EQ(Scalar(alta, "SELECT (round(valdoc - tvadoc, 2) * 100)::bigint FROM intrari WHERE codintr = " + cod),
              centi);
    EXPECT_EQ(centi, "5565") << "3 x 12.5 + 3 x 6.049";
    alta->Close();
}

// Stock articles taken from a supplier's offer into an input, the document saved and read back in another session:
// the receipt note kept, each line received once at its supplied quantity and price and tied to its input line, the
// document's value the server's sum of its lines.
TEST_F(IntrariFrmOferteDb, StockLinesFromOffersKeepTheReceiptNoteWhenTheInputIsSaved)
{
    Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES (91792, 1792, 2000, "
         "1, 1) ON CONFLICT DO NOTHING");
    Exec("UPDATE nsubunit1 SET faraconta = 1 WHERE codsubunit = 1792");
    PlanConturi();
    ContabilPartener(1);
    Holder();
    // Both lines come from one offer in lei, so no rate or rounding plays a part and the prices
    // must arrive exactly as offered.
    Exec("INSERT INTO oferta (codoferta, tipdoc, ofertat, operat, anulat, partener, datastart, dataend, moneda, nrdoc, "
         "toatesubunit) VALUES (71351, 51, 1, 1, 0, 1, '2024-01-01', '2024-12-31', 0, '1', 1)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, procadaos, cantmin) VALUES "
         "(713511, 71351, 2, 12.5, 0, 0, 0), (713512, 71351, 3, 3.35, 0, 0, 0)");
    // the receipt lines' account kind; a new receipt note dated as its document
    Seteaza(92351, "CodIoArtIntrari", "1");
    Seteaza(92352, "SysDateNIR", "2");
    // Checks a condition the test relies on: a type other than '1' makes these stock articles, and
    // a missing type is read as '0'. With services, as in the test before, no receipt would be
    // opened and the checks on it would be pointless.
    ASSERT_EQ(Val("SELECT count(*) FROM nart a JOIN nartobj o ON o.codarticol = a.codarticol WHERE o.codobiect IN "
                  "(2, 3) AND coalesce(a.tiparticol, '0') <> '1'"),
              String("2"))
        << "stock articles";
    auto *w = Fereastra<TFrmIntrariOferte>(1);
    T()->Fields(fINTRARI_NrDoc)->SetAsInteger(71350);
    T()->Fields(fINTRARI_Partener)->SetAsInteger(1);
    T()->Fields(fINTRARI_CodFiscal)->SetAsInteger(1);
    T()->Fields(fINTRARI_CodLocatie)->SetAsInteger(3);
    T()->Fields(fINTRARI_TVAIncasare)->SetAsInteger(0);
    ContPartenerDocument(IntrariDB->IoPartDoc, 1);
    w->Preluat = 3;
    w->ImportOferteClick(nullptr);
    ASSERT_EQ(L()->RecordCount(), 2);
    // The import itself has already created the receipt: one note for the document, with a line
    // for each of the two articles.
    ASSERT_EQ(IntrariDB->NIR->RecordCount(), 1) << "the receipt note of the stock lines";
    EXPECT_EQ(IntrariDB->NirStoc->RecordCount(), 2);
    // the unit receiving, as the user picks it
    IntrariDB->NIR->Edit();
    // Any existing unit will do, so the lowest code is taken from the seed. The note is posted
    // before the document is saved.
    IntrariDB->NIR->Fields(fNIR_Gest)->SetAsLargeInt(Val("SELECT min(codgest) FROM ngest").toLongLong());
    IntrariDB->NIR->Post();
    T()->Fields(fINTRARI_CodFiscal)->SetAsInteger(1);
    // If saving fails the test ends here, since the queries below would have no document to look
    // at.
    ASSERT_NO_THROW(T()->NetPost());
    const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
    ASSERT_FALSE(cod.isEmpty());
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(concat_ws(':', codoferta1, codobiect, cant::float8, pu::float8), ',' "
                           "ORDER BY codoferta1) FROM intrari1 WHERE codintr = " +
                               cod)
                  .toStdString(),
              "713511:2:3:12.5,713512:3:3:3.35");
    EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM nir WHERE codintr = " + cod), String("1"));
    // each line received once, at its supplied quantity and price (the unit keeps goods at purchase price), tied to
    // its input line
    EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM nirstoc s JOIN nir n ON n.codnir = s.codnir WHERE n.codintr = " + cod),
              String("2"));
    // Each entry reads article : supplied quantity : purchase price : price. The join asks for the
    // same line code and the same article, so a receipt line tied to the wrong input line drops
    // out of the text.
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(s.codobiect || ':' || s.cantfurn::float8 || ':' || s.pretachiz::float8 || "
                           "':' || s.pret::float8, ',' ORDER BY s.codobiect) "
                           "FROM nirstoc s JOIN nir n ON n.codnir = s.codnir JOIN intrari1 l ON l.codintr1 = "
                           "s.codintr1 AND l.codobiect = s.codobiect WHERE n.codintr = " +
                               cod + " AND l.codintr = " + cod)
                  .toStdString(),
              "2:3:12.5:12.5,3:3:3.35:3.35");
    // Again in whole hundredths: 37.5 + 10.05 = 47.55 gives 4755.
    const String centi =
        Scalar(alta, "SELECT (round(sum(cant * pu), 2) * 100)::bigint FROM intrari1 WHERE codintr = " + cod);
    EXPECT_EQ(Scalar(alta, "SELECT (round(valdoc - tvadoc, 2) * 100)::bigint FROM intrari WHERE codintr = " + cod),
              centi);
    EXPECT_EQ(centi, "4755") << "3 x 12.5 + 3 x 3.35";
    alta->Close();
}

// An offer ending within the firm's warning horizon says so for its line; one ending later, or with no horizon, not.
TEST_F(IntrariFrmOferteDb, AnOfferEndingWithinTheHorizonWarnsAsItsLineIsTaken)
{
    Exec("INSERT INTO oferta (codoferta, tipdoc, ofertat, operat, anulat, partener, datastart, dataend, moneda, nrdoc, "
         "toatesubunit) VALUES (71321, 51, 1, 1, 0, 7132, '2024-01-01', '2024-01-20', 0, '1', 1)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, procadaos, cantmin) VALUES "
         "(713211, 71321, 2, 12.5, 0, 0, 0)");
    struct Caz
    {
        const char *Nume, *Zile;
        bool Avertizare;
    };
    // The document is dated 12 January and the offer ends on the 20th, 8 days later. A horizon of
    // 30 warns, a horizon of exactly 8 does not, because the limit is strict, and 0 turns the
    // warning off.
    for (const Caz &c : {Caz{"ends in 8 days, horizon 30", "30", true}, Caz{"ends in 8 days, horizon 8", "8", false},
                         Caz{"no horizon", "0", false}})
    {
        SCOPED_TRACE(c.Nume);
        Seteaza(92311, "ZileExpOferF", c.Zile);
        auto *w = Fereastra<TFrmIntrariOferte>(1);
        T()->Fields(fINTRARI_Partener)->SetAsLargeInt(7132);
        w->Preluat = 3;
        Mesaj m;
        if (c.Avertizare)
            ExpectMessage(m);
        w->ImportOferteClick(nullptr);
        // In the first case this proves that the warning appeared; in the other two nothing was
        // awaited, and the captured text must stay empty.
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(Shown(m.text),
                  c.Avertizare ? Shown("Oferta expira la data de " + DateToStr(EncodeDate(2024, 1, 20))) : String());
        // The warning does not hold the line back: it is taken in all three cases.
        ASSERT_EQ(L()->RecordCount(), 1);
        Inchide();
    }
}

// ---- prices from offers ----

TEST_F(IntrariFrmOferteDb, OfferPricesTakeTheLargestMinimalQuantityTheArticlesTotalReachesTimesTheParity)
{
    // the national currency's row the offers join to
    Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (0, 'LEI') ON CONFLICT DO NOTHING");
    // supplier offers of partner 7131 (any seat) in this subunit: article 1 costs 10 from 0 and 8 from 5 (main units)
    Exec("INSERT INTO oferta (codoferta, tipdoc, ofertat, operat, anulat, partener, codlocatie, subunitatea, "
         "datastart, dataend, moneda, nrdoc) VALUES "
         "(71321, 51, 1, 1, 0, 7131, 0, 1792, '2024-01-01', '2024-12-31', 0, '1'), "
         "(71322, 51, 1, 1, 0, 7132, 0, 1792, '2024-01-01', '2024-12-31', 0, '2'), "
         "(71323, 51, 1, 0, 0, 7131, 0, 1792, '2024-01-01', '2024-12-31', 0, '3')");
    // The second step of article 1 costs 8 with 2 in procadaos, and the first 10 with 4, so a line
    // shows by both values which step it took. Prices 50 and 60 belong to offers that must not
    // apply: one is another partner's, the other is not operated.
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, procadaos, cantmin) VALUES "
         "(713211, 71321, 1, 10, 0, 4, 0), (713212, 71321, 1, 8, 0, 2, 5), "
         "(713221, 71322, 2, 50, 0, 0, 0), (713231, 71323, 3, 60, 0, 0, 0)");
    auto *w = Fereastra<TFrmIntrariOferte>(1);
    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(7131);
    T()->Fields(fINTRARI_CodLocatie)->SetAsLargeInt(4);
    // Adds a line with price 1, then sets its article and parity, and returns its code. The price
    // of 1 is what lines without a valid offer must still have at the end.
    const auto linie = [&](int64_t Obiect, const char *Tip, double Cant, double Paritate)
    {
        Linie(Tip, Cant, 1,
              [&](TDataSet *l)
              {
                  l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(Obiect);
                  l->Fields(fINTRARI1_Paritate)->SetAsFloat(Paritate);
              });
        return L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    };
    struct Caz
    {
        const char *Nume;
        int64_t Obiect;
        const char *Tip;
        double Cant, Paritate, Pu, AdDim;
    };
    // article 1 in all: 1 x 2 + 2 x 2 = 6 main units, so the line from 5 holds for both its lines
    const std::vector<Caz> cazuri = {
        {"stock line, total past the second step", 1, "=", 1, 2, 16, 2},
        {"service line of the same article", 1, "S", 2, 2, 16, 2},
        {"article only another partner offers", 2, "=", 1, 1, 1, 0},
        {"article of an offer not operated", 3, "=", 1, 1, 1, 0},
    };
    // Codes are kept in the order of `cazuri`, so the check can find each line again by index
    // after the update has moved the cursor.
    std::vector<int64_t> coduri;
    for (const Caz &c : cazuri)
        coduri.push_back(linie(c.Obiect, c.Tip, c.Cant, c.Paritate));
    // A line of type G for the same article, there to show that a valid offer does not change a
    // discount's price.
    const int64_t discount = linie(1, "G", 1, 1);
    w->ActualizarePreturiDinOfertaClick(w->Preluarepreturidinoferte1);
    // One run serves the whole document, with the header's partner, seat, currency and date.
    EXPECT_EQ(w->Actualizari, 1);
    EXPECT_EQ(w->ActPart, 7131);
    EXPECT_EQ(w->ActLocatie, 4);
    EXPECT_EQ(w->ActMoneda, 0);
    EXPECT_EQ(w->ActData, EncodeDate(2024, 1, 12));
    for (size_t i = 0; i < cazuri.size(); ++i)
    {
        const Caz &c = cazuri[i];
        ASSERT_TRUE(La(coduri[i])) << c.Nume;
        // The offer's price is for a main unit and the line's for its own unit, so the parity
        // multiplies it: 8 x 2 = 16. Articles 2 and 3 keep the price 1 and get no AdDim.
        EXPECT_DOUBLE_EQ(N("PU"), c.Pu) << c.Nume;
        EXPECT_DOUBLE_EQ(N("AdDim"), c.AdDim) << c.Nume;
    }
    ASSERT_TRUE(La(discount));
    EXPECT_DOUBLE_EQ(N("PU"), 1) << "a discount line keeps its price";
    // If the window has no `SpeedBtnObj` there is no last command to read, and the comparison
    // falls back to the item itself.
    EXPECT_EQ(w->SpeedBtnObj ? w->SpeedBtnObj->SpeedBTN_LastMenuItem : w->Preluarepreturidinoferte1,
              w->Preluarepreturidinoferte1)
        << "the menu item is the speed button's last command";
}

// ---- the top bar ----

TEST_F(IntrariFrmOferteDb, TopBarButtonsDropTheirMenusAndTheLinksMenuOpensTheConstants)
{
    auto *w = Fereastra<TFrmIntrariOferte>(1);
    EXPECT_TRUE(bool(w->BLink->OnClick));
    EXPECT_TRUE(bool(w->BQuelvar->OnClick));
    EXPECT_TRUE(bool(w->BWiz->OnClick));
    struct Articol
    {
        TMenuItem *Item;
        const char *Text;
    };
    for (const Articol &a : {Articol{w->Constante1, "Constante  QUELVAR"}, Articol{w->Mesagerie1, "Mesaje instant"},
                             Articol{w->Mesajeoffline1, "Mesaje off line"}})
    {
        // Beside its text, each item must hang directly under the root of the links menu and have
        // a handler. The caption is compared exactly, including the double space in the first one.
        ASSERT_NE(a.Item, nullptr) << a.Text;
        EXPECT_EQ(a.Item->Caption(), a.Text);
        EXPECT_EQ(a.Item->Parent(), w->PopupLink->Items()) << a.Text;
        EXPECT_TRUE(bool(a.Item->OnClick)) << a.Text;
    }
    // the constants' lookup binds to the firm constants of the document's kind
    ASSERT_TRUE(w->DCConst->EnsureConnected());
    EXPECT_NE(w->DCConst->DataSet(), nullptr);
}

// ---- attached files ----

TEST_F(IntrariFrmOferteDb, AttachedFilesOpenForTheDocumentAndItsKindTitledWithItsNumberAndDate)
{
    auto *w = Fereastra<TFrmIntrariOferte>(1);
    T()->Fields(fINTRARI_PrefixDoc)->SetAsString("FF");
    T()->Fields(fINTRARI_NrDoc)->SetAsLargeInt(15);
    // The code is taken from the header before the document is saved; the attached rows are tied
    // to it together with the kind.
    const String cod = IntToStr(T()->Fields(fINTRARI_CodIntr)->AsLargeInt());
    // the document's file, and one of another kind under the same code
    Exec("INSERT INTO documente (tipdoc, coddoc, numefisier, continut) VALUES (1, " + cod +
         ", 'factura.pdf', 'x'), (19, " + cod + ", 'alta.pdf', 'y')");
    String titlu;
    std::vector<String> fisiere;
    // Registered before the click, which runs the form modally. Title and file names are copied
    // out while the form is open, because both the form and its module are gone once the click
    // returns.
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto *d = dynamic_cast<TFrmDocumente *>(&m);
            ASSERT_NE(d, nullptr);
            h.ProcessMessages();
            titlu = d->Caption();
            for (d->Fisiere->First(); !d->Fisiere->Eof(); d->Fisiere->Next())
                fisiere.push_back(d->Fisiere->FieldByName("NUMEFISIER")->AsString());
            m.SetModalResult(mrOk);
        });
    w->bDocumenteClick(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(titlu, "Fisiere externe atasate documentului FF 15/" + DateToStr(EncodeDate(2024, 1, 12)));
    // The file stored under kind 19 has the same document code, so its absence shows that the list
    // is filtered by kind as well as by code.
    EXPECT_EQ(fisiere, std::vector<String>{"factura.pdf"});
    EXPECT_EQ(DBDocumente, nullptr) << "the files' module is released";
}

// ---- files of the line importers ----

namespace
{
// Returns the captions of the direct sub-items in menu order; an item without any gives an empty
// list.
std::vector<String> Subarticole(TMenuItem *m)
{
    std::vector<String> r;
    for (int i = 0; i < m->Count(); ++i)
        r.push_back(m->Items(i)->Caption());
    return r;
}
} // namespace

// The lists are built when the menu drops, so the test calls the `OnPopup` handler itself. It then
// runs the item of one file to follow its record up to the finished line.
TEST_F(IntrariFrmOferteDb, ImportItemsListTheWaitingFilesOnlyWhenTheInterfaceRunsAndAFileBecomesALine)
{
    const String dir = IncludeTrailingPathDelimiter(ProgramFolder()) + "intr_inp131_bcs/";
    ForceDirectories(dir);
    // a terminal file of an input invoice (article by external code, quantity 3, price 7.5), one already taken,
    // one of another kind and a spreadsheet
    TStringList inregistrare;
    // The record has as many fields as the importer's structure, and those not set below stay
    // empty, so that the positions are kept.
    std::vector<String> campuri(TStructura::NrCampuri);
    campuri[0] = "X131";
    campuri[1] = "0";
    campuri[2] = "3";
    campuri[3] = "7.5";
    String rand;
    // A comma goes before every field but the first, which also keeps the empty fields at the end
    // of the record.
    for (size_t i = 0; i < campuri.size(); ++i)
        rand += (i ? "," : "") + campuri[i];
    inregistrare.Add(rand);
    inregistrare.SaveToFile(dir + "F_1.TXT");
    // These files have no records, as the test goes by their names alone. The listing shows .txt
    // in either letter case, sends .xls to the other menu and leaves out the .TX~ file.
    for (const char *n : {"F_0.TX~", "AE_1.txt", "F_2.xls"})
    {
        TStringList gol;
        gol.SaveToFile(dir + n);
    }
    Exec("UPDATE nartobj SET codextern = 'X131' WHERE codobiect = 2");
    Seteaza(92131, "DirImportFactInt", dir);
    Seteaza(92132, "BCSArtKey", "1");
    struct Caz
    {
        const char *Nume;
        const char *Interfata;
        std::vector<String> Bcs, Xls;
    };
    const std::vector<Caz> cazuri = {
        {"interface off: the items are left as they are", "0", {}, {}},
        {"interface on: each item lists its kind's waiting files",
         "1",
         {"Cauta fisier ", "Import BCS prin scanare coduri 2D ", "AE_1.txt", "F_1.TXT"},
         {"Cauta fisier ", "Import BCS prin scanare coduri 2D ", "F_2.xls"}},
    };
    for (const Caz &c : cazuri)
    {
        Seteaza(92133, "InterfataBCS", c.Interfata);
        auto *w = Fereastra<TFrmIntrariOferte>(1);
        ASSERT_TRUE(bool(w->PopUpAdd->OnPopup)) << c.Nume;
        w->PopUpAdd->OnPopup(w->PopUpAdd);
        EXPECT_EQ(Subarticole(w->ImportdelainterfataBCS1), c.Bcs) << c.Nume;
        EXPECT_EQ(Subarticole(w->ImportdinformatXLS1), c.Xls) << c.Nume;
        // With the interface off there is no file item to run, so this round ends here.
        if (c.Bcs.empty())
        {
            Inchide();
            continue;
        }
        // the file's item takes its record into the lines, inside the window's import bracket
        TMenuItem *fisier = w->ImportdelainterfataBCS1->Items(3);
        // Index 3 is F_1.TXT: the two fixed commands take 0 and 1, and AE_1.txt comes before it at
        // 2.
        fisier->OnClick(fisier);
        ASSERT_EQ(L()->RecordCount(), 1);
        L()->First();
        EXPECT_EQ(Cod("CodObiect"), 2);
        EXPECT_DOUBLE_EQ(N("Cant"), 3);
        EXPECT_DOUBLE_EQ(N("PU"), 7.5) << "a point separates the decimals of the file";
        EXPECT_EQ(L()->Fields(fINTRARI1_TipLinie)->AsString(), "=");
        // The flag raised for the duration of the import must be down again once the line is in.
        EXPECT_FALSE(w->flgFromImport);
        EXPECT_EQ(w->DateLinieBCS->Count(), 0) << "the record is kept only while its line is completed";
        Inchide();
    }
    for (const char *n : {"F_1.TXT", "F_0.TX~", "AE_1.txt", "F_2.xls"})
        DeleteFile(dir + n);
}

// ---- analysis nodes ----

// The window names kinds 0 and 1: a cost-centre node (kind 87) is not offered, so no line takes a centre from it
// here; the module's own tests keep that rule.
TEST_F(IntrariFrmOferteDb, NodeLookupShowsThePaymentProjectsNodesOfKindsZeroAndOneAndTheChoiceRunsTheModulesRule)
{
    // Project 1311 has one node each of kinds 87, 0, 1 and 2, and project 1312 has a node of kind
    // 0. The right list is 91312 and 91313, which needs the filter by project as well as the one
    // by kind.
    Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (1311, 'Plati'), (1312, 'Alta')");
    Exec("INSERT INTO analizanod (codanalizanod, codanaliza, dennod, tip, codasociat) VALUES "
         "(91311, 1311, 'Centru', 87, 55), (91312, 1311, 'Simplu', 0, 66), (91313, 1311, 'Unu', 1, 0), "
         "(91314, 1311, 'Doi', 2, 0), (91321, 1312, 'Strain', 0, 77)");
    Seteaza(92134, "PlatiOrdFurn", "1");
    Seteaza(92135, "ProiectAnaliza", "1311");
    for (const bool completa : {false, true})
    {
        SCOPED_TRACE(completa);
        Seteaza(92136, "DenNodCompleta", completa ? "1" : "0");
        // This global is cleared before each window opens, so the second round does not start from
        // what the first one left in it.
        EXPERT_CodAnaliza = 0;
        auto *w = Fereastra<TFrmIntrariOferte>(1);
        // The choice acts on the current document line, so there has to be one.
        Linie("=", 1, 1);
        EXPECT_EQ(w->Coloana(w->LArtDoc, "CodAnalizaNod")->LookupSource(), w->DCAnalizaNod);
        ASSERT_TRUE(w->DCAnalizaNod->EnsureConnected());
        TDataSet *v = w->DCAnalizaNod->DataSet();
        TQlvDBDataViewProps *p = GetDataViewProps(v);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Info(), completa ? AnalizaDB->ViewAnalizaNodExt : AnalizaDB->ViewAnalizaNod);
        // Closed and opened again so that the rows checked come from a fresh reading of the view.
        v->Close();
        v->Open();
        std::set<int64_t> vazute;
        for (v->First(); !v->Eof(); v->Next())
            if (v->FieldByName("CodAnalizaNod")->AsLargeInt() != 0)
                vazute.insert(v->FieldByName("CodAnalizaNod")->AsLargeInt());
        EXPECT_EQ(vazute, (std::set<int64_t>{91312, 91313})) << "kinds 0 and 1 of the payments' project";
        // The rule is called without a search form, so the view's cursor has to be on the chosen
        // node first.
        ASSERT_TRUE(v->Locate("CodAnalizaNod", Variant(qlonglong(91312)), {}));
        ASSERT_TRUE(bool(p->AfterChoose));
        p->AfterChoose(nullptr);
        // Node 91312 has 66 in codasociat, yet the line's centre stays 0: the associated code does
        // not count as a centre for kind 0.
        EXPECT_EQ(L()->Fields(fINTRARI1_CodCentru)->AsLargeInt(), 0) << "a plain node gives no centre";
        Inchide();
    }
}

// ---- a delivery note's prices ----

namespace
{
// The window whose price-grid dialog is watched instead of shown.
class TFrmIntrariPreturi : public TFrmIntrari
{
public:
    using TFrmIntrari::TFrmIntrari;
    int Dialoguri = 0;
    String Titlu, Configurare;
    bool GrilaInDialog = false;
    bool Arunca = false;
    // Notes the state of the dialog at the moment it would be shown, because the grid is moved
    // back to its page afterwards. The exception comes last, so a failing run is recorded in full
    // as well.
    void RuleazaDialogPreturi(TForm &Dialog) override
    {
        ++Dialoguri;
        Titlu = Dialog.Caption();
        // True only if the grid has really been moved into this dialog and made visible there.
        GrilaInDialog = LPUAviz->Parent() == &Dialog && LPUAviz->Visible();
        Configurare = LPUAviz->SaveName;
        if (Arunca)
            throw Exception("dialog");
    }
};
} // namespace

// The window lends its price grid to a dialog, so the grid must return to its page, hidden,
// whether the dialog ends normally or with an exception. The invoice case shows that another kind
// never opens this dialog.
TEST_F(IntrariFrmOferteDb, CatalogueTitleOfADeliveryNoteOpensThePriceGridInItsDialogAndPutsItBackOnEveryExit)
{
    struct Caz
    {
        const char *Nume;
        int32_t Tip;
        bool Arunca;
        int Dialoguri;
    };
    for (const Caz &c : {Caz{"delivery note", 9, false, 1}, Caz{"a failing dialog", 9, true, 1},
                         Caz{"an invoice prices from the catalogue instead", 1, false, 0}})
    {
        auto *w = Fereastra<TFrmIntrariPreturi>(c.Tip);
        // The page is remembered before the click, as the parent changes while the dialog has the
        // grid.
        TWinControl *pagina = w->LPUAviz->Parent();
        w->Arunca = c.Arunca;
        if (c.Arunca)
            EXPECT_THROW(w->LArtDocColumns5TitleButtonClick(nullptr), Exception) << c.Nume;
        else
            w->LArtDocColumns5TitleButtonClick(nullptr);
        EXPECT_EQ(w->Dialoguri, c.Dialoguri) << c.Nume;
        if (c.Dialoguri)
        {
            EXPECT_EQ(w->Titlu, "Modificare preturi aviz") << c.Nume;
            EXPECT_TRUE(w->GrilaInDialog) << c.Nume;
            // The layout name joins the window's name, the grid's name and the kind, here 9, so
            // kinds do not share a saved layout.
            EXPECT_EQ(w->Configurare, w->Name() + "_LPUAviz_9") << c.Nume << ": the layout of this window and kind";
        }
        // Checked for the invoice too, where the grid should not have moved at all.
        EXPECT_EQ(w->LPUAviz->Parent(), pagina) << c.Nume;
        EXPECT_FALSE(w->LPUAviz->Visible()) << c.Nume;
        Inchide();
    }
}

TEST_F(IntrariFrmOferteDb, CatalogueTitleWithDefaultFourCompletesEveryLineWithTheCurrentPriceOnceConfirmed)
{
    Seteaza(92137, "DefPUIntrari", "4");
    Seteaza(92138, "DefPUIntrariUsr", "0");
    // The question is first answered with no and then with yes, each time in a new window with the
    // same two lines.
    for (const bool da : {false, true})
    {
        SCOPED_TRACE(da);
        auto *w = Fereastra<TFrmIntrariOferte>(1);
        // The lines start at 3 and 9, the second being the current one after it is added. A yes
        // brings both to 9; a no leaves 3 and 9.
        Linie("=", 1, 3);
        Linie("=", 1, 9);
        Mesaj m;
        // The answer is prepared before the click, because the question appears while the handler
        // is running.
        Raspunde(m, da);
        w->LArtDocColumns5TitleButtonClick(nullptr);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_NE(Pos("Completez automat", Shown(m.text)), 0) << Shown(m.text).toStdString();
        std::vector<double> pu;
        for (L()->First(); !L()->Eof(); L()->Next())
            pu.push_back(N("PU"));
        EXPECT_EQ(pu, (da ? std::vector<double>{9, 9} : std::vector<double>{3, 9}));
        Inchide();
    }
}

// ---- the supplying subunit ----

TEST_F(IntrariFrmOferteDb, SupplyingSubunitLookupBindsOnlyOnAnInterSubunitInputAndRefusesTheWorkingSubunit)
{
    Seteaza(92139, "SameSubunit", "0");
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1793, 'Depozit') ON CONFLICT DO NOTHING");
    {
        auto *w = Fereastra<TFrmIntrariOferte>(1);
        // The result is not checked on an invoice; what matters is that the attempt leaves the
        // connection without a data set and creates no validator.
        w->DCSubunit->EnsureConnected();
        EXPECT_EQ(w->DCSubunit->DataSet(), nullptr) << "no subunit lookup outside inter-subunit inputs";
        EXPECT_EQ(w->ValidareSubunit, nullptr);
        Inchide();
    }
    // Kind 6 is the inter-subunit input, where the same connection must bind and the validator
    // must exist.
    auto *w = Fereastra<TFrmIntrariOferte>(6);
    EXPECT_EQ(w->BSubunit->LookupSource(), w->DCSubunit);
    ASSERT_TRUE(w->DCSubunit->EnsureConnected());
    TDataSet *v = w->DCSubunit->DataSet();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(GetDataViewProps(v)->Info(), DBSubunit->ViewMic);
    ASSERT_NE(w->ValidareSubunit, nullptr);
    ASSERT_TRUE(bool(w->ValidareSubunit->ValidareSuplimentara));
    // The rows are needed for the search below, and binding the lookup does not promise an open
    // view.
    if (!v->Active())
        v->Open();
    // The working subunit is read from the header, so the refused case follows whatever subunit
    // the fixture works in.
    const int64_t lucru = T()->Fields(fINTRARI_Subunitate)->AsLargeInt();
    struct Caz
    {
        int64_t Subunitate;
        bool Acceptata;
    };
    for (const Caz &c : {Caz{1793, true}, Caz{lucru, false}})
    {
        ASSERT_TRUE(v->Locate("CodSubunit", Variant(qlonglong(c.Subunitate)), {})) << c.Subunitate;
        Mesaj m;
        if (!c.Acceptata)
            ExpectMessage(m);
        // Starts at the opposite of the expected answer, so the validator must write it: for 1793
        // it goes from false to true, for the working subunit from true to false.
        bool ok = !c.Acceptata;
        w->ValidareSubunit->ValidareSuplimentara(v, ok);
        EXPECT_EQ(ok, c.Acceptata) << c.Subunitate;
        if (!c.Acceptata)
            EXPECT_EQ(Shown(m.text), "Nu poti selecta subunitatea pe care lucrezi");
    }
}
