// The offer chooser over the sandbox, headless: the header's contact, vehicle and commission partner from the rows
// written, a row written as its equivalents, the ticks of the selection kinds, what a supplier sold without an offer,
// the rates of two currencies, and the dialog with a supplier order's need panel.
#include "sales/offers/CEchivArtCmd.h"
#include "sales/offers/SelArtOferta.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"

#include "tests/sales/OfferWindowFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Messages.h"

#include <memory>
#include <tuple>

namespace
{
using doctests::Shown;
using offertests::OfferWindow;

// Fixture for the chooser's tests. Oferta and Linie write offers into the database, Tabel builds a
// document's header or lines in memory, Ia plays the user typing quantities and Scrise reads back
// what was written. Most tests set ArataDialog, which DoSelectArtOfe calls in place of the real
// dialog: returning true stands for OK, false for a cancelled choice.
class OfferChooserWindow : public OfferWindow
{
protected:
    // The base SetUp has to run first: the tests use and update object 98011 and partner 98100,
    // which nothing here inserts.
    void SetUp() override
    {
        OfferWindow::SetUp();
        // the stock information follows no retail workstation here
        Exec("DELETE FROM constval WHERE codconstluna IN (SELECT l.codconstluna FROM constluna l JOIN const1 c ON "
             "c.codconst1 = l.codconst1 WHERE upper(c.simbol) IN ('POSTRETINFOSOC', 'POSTRETINFOSOCUSR'))");
        // Each article gets one object, 98002 with 98012 and 98003 with 98013, so a test can set
        // article data and look for the effect on the object's line. ON CONFLICT DO NOTHING keeps
        // rows that are already there.
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (98002, 'Colt', '0'), "
             "(98003, 'Surub', '0') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98012, 98002, 'Colt 40'), "
             "(98013, 98003, 'Surub 6') ON CONFLICT DO NOTHING");
    }
    // An offer of the partner on the 15th of March 2024, valid all month, for every subunit.
    void Oferta(int64_t Cod, int32_t Tip, int64_t Part, int64_t Moneda = 0, const String &Alte = String(),
                const String &Valori = String())
    {
        // The tests open the chooser on 15 March 2024, inside the validity from the 1st to the
        // 31st. Alte and Valori are appended as they stand, so each must begin with a comma and
        // both must name the same number of columns. Tip is 50 for the client offers and 51 for
        // the supplier offers, and Moneda 0 means lei.
        Exec("INSERT INTO oferta (codoferta, tipdoc, partener, datastart, dataend, toatesubunit, operat, anulat, "
             "moneda, dataoferta" +
             Alte + ") VALUES (" + IntToStr(Cod) + ", " + IntToStr(Tip) + ", " + IntToStr(Part) +
             ", DATE '2024-03-01', DATE '2024-03-31', 1, 1, 0, " + IntToStr(Moneda) + ", DATE '2024-03-10'" + Valori +
             ")");
    }
    // a number as SQL writes it
    static String Sql(double v) { return StringReplace(FloatToStr(v), ",", "."); }
    // CantMin is the minimum that ticking a row takes. The markup and discount percentages are
    // written as 0, so the tests can expect the price exactly as given.
    void Linie(int64_t Cod, int64_t Oferta, int64_t Obiect, double Pret, double CantMin = 0, double ZileL = 0)
    {
        // Numbers go through Sql because FloatToStr may write a decimal comma: 12.5 would become
        // "12,5", which SQL reads as two values and the column count would no longer match.
        Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, cantmin, zilel, procadaos, procdiscount) "
             "VALUES (" +
             IntToStr(Cod) + ", " + IntToStr(Oferta) + ", " + IntToStr(Obiect) + ", " + Sql(Pret) + ", " +
             Sql(CantMin) + ", " + Sql(ZileL) + ", 0, 0)");
    }
    // The caller owns the returned table and must keep it alive while a chooser holds the raw
    // pointer from get(). With Rand true the table starts with one posted row, as a header needs;
    // lines start empty.
    static std::unique_ptr<TMemTable> Tabel(std::initializer_list<std::pair<const char *, TFieldType>> Campuri,
                                            bool Rand)
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        // Strings get room for 100 characters; the other types take no size, hence 0.
        for (auto [c, tip] : Campuri)
            t->FieldDefs().Add(c, tip, tip == ftString ? 100 : 0);
        t->CreateDataSet();
        if (Rand)
        {
            t->Append();
            // Non-string fields start at 0, the value the tests use for "not set"; string fields
            // are left untouched.
            for (int i = 0; i < t->FieldCount(); ++i)
                if (t->Fields(i)->DataType() != ftString)
                    t->Fields(i)->SetAsLargeInt(0);
            t->Post();
        }
        return t;
    }
    // The quantity typed on each listed line of the offers (0 leaves it).
    static void Ia(TESelArtOferta &s, std::initializer_list<std::pair<int64_t, double>> Cant)
    {
        // The cursor stays on the last line given, and callers count on it: the equivalents test
        // calls PreiaEchivalenta for the current row straight after Ia.
        for (auto [linie, c] : Cant)
        {
            // A failed ASSERT leaves only this helper, not the test that called it, so the checks
            // after the call still run. The message names the line that was not found.
            ASSERT_TRUE(s.Oferte->Locate("CodSursa", Variant(static_cast<long long>(linie)), {})) << linie;
            s.Oferte->Edit();
            s.Oferte->FieldByName("CANT")->SetAsFloat(c);
            // Posting ends the edit, so the next Locate starts from a browsing dataset.
            s.Oferte->Post();
        }
    }
    // Gives "object:quantity" pairs in the dataset's own order, parted by a blank, such as
    // "98011:1 98012:2", or an empty string when there are no rows. The cursor is left at the end.
    static String Scrise(TDataSet *d, const char *Obiect, const char *Cant)
    {
        String r;
        for (d->First(); !d->Eof(); d->Next())
            r += String(r.isEmpty() ? "" : " ") + IntToStr(d->FieldByName(Obiect)->AsLargeInt()) + ":" +
                 FloatToStr(d->FieldByName(Cant)->AsFloat());
        return r;
    }
};
} // namespace

// The header takes each value from the first row written that has one; the view's last row (not taken) gives none.
TEST_F(OfferChooserWindow, TheHeaderTakesTheContactVehicleAndCommissionPartnerOfTheFirstRowWritten)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (98101, 'Comisionar 1'), (98102, 'Comisionar 2') "
         "ON CONFLICT DO NOTHING");
    // Offer 98601 is taken too but holds only zeros, so the search has to go on to 98602. Offer
    // 98603 is never taken, so 72, 77 and 98102 must not reach the header unless they were set
    // there beforehand.
    Oferta(98601, 50, 98100, 0, ", codpersc, codnparcaut, codpartcomis", ", 0, 0, 0");
    Oferta(98602, 50, 98100, 0, ", codpersc, codnparcaut, codpartcomis", ", 71, 55, 98101");
    Oferta(98603, 50, 98100, 0, ", codpersc, codnparcaut, codpartcomis", ", 72, 77, 98102");
    Linie(986011, 98601, 98011, 10);
    Linie(986021, 98602, 98012, 10);
    Linie(986031, 98603, 98013, 10);
    // One run of the loop: the document kind, the header field looked at, its value before and
    // after the choice, and the text shown on failure.
    struct Caz
    {
        int64_t tip;
        const char *camp;
        int64_t inainte, dupa;
        const char *ce;
    };
    for (const Caz &c : {Caz{92, "CodNParcAut", 0, 55, "the vehicle of the first offer taken that has one"},
                         Caz{18, "CodPartComis", 0, 98101, "the commission partner likewise"},
                         Caz{18, "CodPartComis", 98102, 98102, "a commission partner set already stays"},
                         Caz{92, "CodPartComis", 0, 98101, "the vehicle's order kind takes it too"},
                         Caz{34, "CodPersC", 0, 71, "a contract's contact person"},
                         Caz{34, "CodPersC", 72, 72, "a contact set already stays"}})
    {
        SCOPED_TRACE(c.ce);
        // The header is rebuilt for each case, so no value carries over from the one before. It
        // holds the currency and just the field under test.
        auto antet = Tabel({{"Moneda", ftInteger}, {c.camp, ftInteger}}, true);
        antet->Edit();
        antet->FieldByName(c.camp)->SetAsLargeInt(c.inainte);
        antet->Post();
        // The contract kinds call the quantity column Cant, the order kinds CantComandat; the
        // lines table and the check below must use the same name.
        const bool contract = c.tip == 34;
        auto linii = Tabel({{"CodObiect", ftInteger},
                            {contract ? "Cant" : "CantComandat", ftFloat},
                            {"PU", ftFloat},
                            {"CodOferta1", ftInteger}},
                           false);
        // The arguments are the document kind, the partner, the reference date, the header, the
        // lines, the object kind to put on the lines and the document's currency. Header and lines
        // are borrowed pointers.
        TESelArtOferta s(c.tip, 98100, EncodeDate(2024, 3, 15), antet.get(), linii.get(), 0, 0);
        s.ArataDialog = [](TESelArtOferta &x)
        {
            // 986031 is left without a quantity, which is what makes its offer "not taken".
            Ia(x, {{986011, 1}, {986021, 2}});
            return true;
        };
        s.DoSelectArtOfe();
        // Both lines have to be there before the header check means anything: 98601's row was
        // written first and still gave no value.
        EXPECT_EQ(Scrise(linii.get(), "CodObiect", contract ? "Cant" : "CantComandat"), "98011:1 98012:2");
        EXPECT_EQ(antet->FieldByName(c.camp)->AsLargeInt(), c.dupa);
    }
}

// A row whose quantity is covered by equivalents is written as them, each at the offer line's price and naming it;
// the equivalents want the quantity taken first.
TEST_F(OfferChooserWindow, ARowWithEquivalentsIsWrittenAsItsEquivalentsAtTheOffersPrice)
{
    Oferta(98611, 50, 98100);
    Linie(986111, 98611, 98011, 12.5);
    auto linii = Tabel({{"CodObiect", ftInteger},
                        {"Den_Articol", ftString},
                        {"CantComandat", ftFloat},
                        {"PU", ftFloat},
                        {"CodOferta1", ftInteger}},
                       false);
    // The header is null here, so the run covers a choice that has only lines to write.
    TESelArtOferta s(18, 98100, EncodeDate(2024, 3, 15), nullptr, linii.get(), 0, 0);
    s.ArataDialog = [this](TESelArtOferta &x)
    {
        // The expected message has to be announced before the call that raises it; its text is
        // then read from m.
        Mesaj m;
        ExpectMessage(m);
        x.PreiaEchivalenta();
        EXPECT_EQ(Shown(m.text), "Pentru a preciza articolul echivalent trebuie sa preiei mai intai cantitatea ...");
        // 10 is the quantity the equivalents have to cover, below as 4 + 6.
        Ia(x, {{986111, 10}});
        // Stands in for the article picker's result. With Paritate 1 an equivalent's quantity
        // counts one to one against the quantity taken.
        auto ales =
            Tabel({{"CodObiect", ftInteger}, {"DenObiect", ftString}, {"Paritate", ftFloat}, {"TipArticol", ftString}},
                  false);
        x.ArataEchivalente = [&](TEEchivArtCmd &d)
        {
            // The picker gets a raw pointer, so ales keeps ownership and must outlive the call to
            // PreiaEchivalenta below.
            d.AlegeEchivalent = [&]() -> TDataSet * { return ales.get(); };
            // The form is not really shown here, so its show handler is called by hand before the
            // add button is used.
            d.QlvTitleFormShow();
            for (auto [cod, cant] : {std::pair{98012, 4.0}, std::pair{98013, 6.0}})
            {
                // The picker table is emptied on each pass so that it offers exactly one article,
                // first 98012 and then 98013.
                ales->EmptyDataSet();
                ales->Append();
                ales->FieldByName("CodObiect")->SetAsLargeInt(cod);
                ales->FieldByName("DenObiect")->SetAsString("Echivalent");
                ales->FieldByName("Paritate")->SetAsFloat(1);
                ales->FieldByName("TipArticol")->SetAsString("0");
                ales->Post();
                // The click takes the picked row into Link.Echivalente and leaves it current, so
                // the Edit that follows changes the equivalent just added.
                d.bAddArtClick();
                d.Link.Echivalente->Edit();
                d.Link.Echivalente->FieldByName("CantEchivalata")->SetAsFloat(cant);
                d.Link.Echivalente->Post();
            }
        };
        x.PreiaEchivalenta();
        // Back in the chooser the row is flagged as having equivalents, and its covered quantity
        // is 4 x 1 + 6 x 1 = 10, equal to the quantity taken.
        EXPECT_EQ(x.Oferte->FieldByName("ECHIVALENTA")->AsInteger(), 1);
        EXPECT_DOUBLE_EQ(x.Oferte->FieldByName("CANTECHIVALATA")->AsFloat(), 10);
        return true;
    };
    s.DoSelectArtOfe();
    EXPECT_EQ(Scrise(linii.get(), "CodObiect", "CantComandat"), "98012:4 98013:6") << "not the offer's own article";
    for (linii->First(); !linii->Eof(); linii->Next())
    {
        EXPECT_EQ(linii->FieldByName("CodOferta1")->AsLargeInt(), 986111);
        EXPECT_DOUBLE_EQ(linii->FieldByName("PU")->AsFloat(), 12.5);
    }
}

// A contract ticks rows: a tick takes the minimum, the title ticks all or, all ticked, none; the object kind given
// goes on every line.
TEST_F(OfferChooserWindow, SelectionKindsTickRowsAndTakeTheirMinimum)
{
    Oferta(98621, 50, 98100);
    // The minimums 3 and 5 differ, so the checks can tell which row's minimum was taken.
    Linie(986211, 98621, 98011, 3, 3);
    Linie(986212, 98621, 98012, 4, 5);
    auto linii = Tabel({{"CodObiect", ftInteger},
                        {"Cant", ftFloat},
                        {"PU", ftFloat},
                        {"CodOferta1", ftInteger},
                        {"TipObiect", ftInteger}},
                       false);
    // The 3 is the object kind that the last check expects in TipObiect.
    TESelArtOferta s(27, 98100, EncodeDate(2024, 3, 15), nullptr, linii.get(), 3, 0);
    s.ArataDialog = [](TESelArtOferta &x)
    {
        // Shows a row as "tick/quantity", for example "1/3". It moves the cursor to that row.
        auto cant = [&](int64_t Linie)
        {
            x.Oferte->Locate("CodSursa", Variant(static_cast<long long>(Linie)), {});
            return FloatToStr(x.Oferte->FieldByName("Sel")->AsFloat()) + "/" +
                   FloatToStr(x.Oferte->FieldByName("CANT")->AsFloat());
        };
        // SelectLinie works on the current row, so the row is located first.
        x.Oferte->Locate("CodSursa", Variant(static_cast<long long>(986211)), {});
        x.SelectLinie();
        EXPECT_EQ(cant(986211) + " " + cant(986212), "1/3 0/0");
        // One of two rows is ticked at this point, so the title click ticks the other one too, and
        // that row takes its minimum 5.
        x.TitleClick("Sel");
        EXPECT_EQ(cant(986211) + " " + cant(986212), "1/3 1/5") << "not all ticked: all";
        x.TitleClick("Sel");
        // Taking the ticks off also sets the quantities back to 0, so nothing of the earlier ticks
        // is written.
        EXPECT_EQ(cant(986211) + " " + cant(986212), "0/0 0/0") << "all ticked: none";
        // The row is located anew because cant moves the cursor, and the two calls joined by + may
        // run in either order.
        x.Oferte->Locate("CodSursa", Variant(static_cast<long long>(986212)), {});
        x.SelectLinie();
        return true;
    };
    s.DoSelectArtOfe();
    // Only the row ticked last is written, with its minimum 5 as the quantity.
    EXPECT_EQ(Scrise(linii.get(), "CodObiect", "Cant"), "98012:5");
    EXPECT_EQ(linii->FieldByName("TipObiect")->AsLargeInt(), 3);
}

// A supplier's offer rows, and unless the firm keeps to offers what it sold without one: a "Stoc" row at its last
// purchase price, in lei, quantities 1.
TEST_F(OfferChooserWindow, ASupplierSeesWhatItSoldWithoutAnOfferAtItsLastPrice)
{
    Oferta(98631, 51, 98200);
    Linie(986311, 98631, 98011, 7);
    // Receipt 98632 has anulat 1, so its object 98013 must not count as sold by the supplier.
    Exec("INSERT INTO intrari (codintr, tipdoc, partener, datadoc, operat, anulat, blocat) VALUES "
         "(98631, 1, 98200, DATE '2024-02-10', 1, 0, 0), (98632, 1, 98200, DATE '2024-02-11', 1, 1, 0)");
    // 98011 is both offered and received, 98012 only received, and 98013 only on the cancelled
    // receipt.
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect) VALUES (986311, 98631, 98011), (986312, 98631, 98012), "
         "(986321, 98632, 98013)");
    // The purchase prices differ from the offer's 7, so a price in the result shows where it came
    // from: 6 for 98011 would mean the receipt had been used instead of the offer.
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect, codintr1, pretachiz) VALUES (986311, 98011, 986311, 6), "
         "(986312, 98012, 986312, 4.5), (986321, 98013, 986321, 9)");
    for (const char *strict : {"0", "1"})
    {
        // The constant is set before the chooser is built, so each pass works with its own value:
        // "0" also lists what was sold without an offer, "1" keeps to offers.
        K("StrictCMDFOferta", strict);
        TESelArtOferta s(1, 98200, EncodeDate(2024, 3, 15), nullptr, nullptr, 0, 0);
        s.ArataDialog = [](TESelArtOferta &) { return false; };
        s.DoSelectArtOfe();
        String r;
        // Each row becomes "source:object:price:currency:minimum quantity", so
        // "Stoc:98012:4.5:0:1" is an unoffered article at 4.5 lei with minimum 1.
        for (s.Oferte->First(); !s.Oferte->Eof(); s.Oferte->Next())
            r += String(r.isEmpty() ? "" : " ") + s.Oferte->FieldByName("Sursa")->AsString() + ":" +
                 IntToStr(s.Oferte->FieldByName("CODOBIECT")->AsLargeInt()) + ":" +
                 FloatToStr(s.Oferte->FieldByName("PRET")->AsFloat()) + ":" +
                 IntToStr(s.Oferte->FieldByName("MONEDA")->AsLargeInt()) + ":" +
                 FloatToStr(s.Oferte->FieldByName("CANTMIN")->AsFloat());
        // the offered article and the cancelled receipt's are not repeated
        EXPECT_EQ(r, String(strict) == "0" ? "Of.:98011:7:0:0 Stoc:98012:" + FloatToStr(4.5) + ":0:1"
                                           : String("Of.:98011:7:0:0"))
            << strict;
    }
}

// A lei document over offers in two currencies: a rate each, from the firm's bank, times the partner's transfer
// percentage; a currency the bank has no rate for counts 1.
TEST_F(OfferChooserWindow, TwoForeignCurrenciesGiveARateEachWithTheTransferPercentage)
{
    // The firm's bank is set to 3, the bank under which the euro rate below is stored.
    K("BancaCursPUV", "3");
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro'), (3, 'USD', 'Dolar') "
         "ON CONFLICT DO NOTHING");
    // Existing rates of both currencies go first, so the dollar really has none and the euro has
    // just the one inserted next.
    Exec("DELETE FROM nmonede1 WHERE codmoneda IN (2, 3)");
    // The day is stored as a count of days from 30 December 1899, the zero day of TDateTime, so
    // the subtraction gives 45366 for 15 March 2024.
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES "
         "(2, 3, DATE '2024-03-15' - DATE '1899-12-30', 5)");
    // The 2 percent applies to every rate shown: the euro gives 5 x 1.02 = 5.1 and the dollar,
    // counted as 1, gives 1.02.
    Exec("UPDATE npart SET proccurstransf = 2 WHERE codpart = 98100");
    Oferta(98641, 50, 98100, 2);
    Oferta(98642, 50, 98100, 3);
    // The lei offer is listed like the others but must not add a row to the rates.
    Oferta(98643, 50, 98100, 0);
    Linie(986411, 98641, 98011, 1);
    Linie(986421, 98642, 98012, 1);
    Linie(986431, 98643, 98013, 1);
    TESelArtOferta s(18, 98100, EncodeDate(2024, 3, 15), nullptr, nullptr, 0, 0);
    s.ArataDialog = [](TESelArtOferta &) { return false; };
    s.DoSelectArtOfe();
    String r;
    for (s.ManCursuri->First(); !s.ManCursuri->Eof(); s.ManCursuri->Next())
        r += String(r.isEmpty() ? "" : " ") + s.ManCursuri->FieldByName("Moneda")->AsString() + ":" +
             FloatToStr(s.ManCursuri->FieldByName("Curs")->AsFloat());
    // FloatToStr is used on the expected side as well, so the comparison holds whatever the
    // decimal separator is.
    EXPECT_EQ(r, "USD:" + FloatToStr(1.02) + " EUR:" + FloatToStr(5.1));
    // The last argument makes this a euro document (currency 2) over the same offers.
    TESelArtOferta euro(18, 98100, EncodeDate(2024, 3, 15), nullptr, nullptr, 0, 2);
    euro.ArataDialog = [](TESelArtOferta &) { return false; };
    euro.DoSelectArtOfe();
    EXPECT_TRUE(euro.ManCursuri->IsEmpty()) << "a foreign-currency document needs no rates";
}

// The dialog: a supplier order gets the need panel and its options at their first items, the rates grid only with
// rates, the quantity column and not the tick, nor the partner's; "Necesar" proposes the quantities; OK writes them.
TEST_F(OfferChooserWindow, TheDialogOfASupplierOrderProposesTheNeedAndWritesOnOK)
{
    Oferta(98651, 51, 98200);
    Linie(986511, 98651, 98011, 2);
    // Rows of 98011 in nirstoc are removed so that they cannot change the need; the client order
    // below is meant to decide it alone.
    Exec("DELETE FROM nirstoc WHERE codobiect = 98011");
    // The order is neither cancelled nor closed (anulat 0, inchisa 0), so its remaining quantity
    // counts as still to deliver.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, inchisa, partener) VALUES "
         "(98651, 18, 1, 0, 0, 98100)");
    // The remaining quantity equals the accepted one, 4, so nothing has been delivered yet and the
    // need should be 4.
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, restacceptat, cantacceptat) VALUES "
         "(986511, 98651, 98011, 4, 4)");
    K("StrictCMDFOferta", "1");
    auto linii =
        Tabel({{"CodObiect", ftInteger}, {"CantComandat", ftFloat}, {"PU", ftFloat}, {"CodOferta1", ftInteger}}, false);
    platform::testing::Harness h;
    // These variables carry what the modal handler sees out to the checks after the dialog. Most
    // start at values the checks reject: -2 is not an item index and not the usual -1 for "none",
    // so a radio group that was not found makes its check fail.
    String coloane;
    bool panou = false, cursuri = true;
    int limita = -2, minima = -2;
    // The handler must be registered before DoSelectArtOfe, which opens the modal dialog and
    // returns once it is closed. ArataDialog is not set in this test, so the real dialog runs.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            panou = h.Find<TPanel>(&f, "PTop") != nullptr;
            auto *gc = h.Find<TQlvDBGrid>(&f, "GCursuri");
            // A missing rates grid counts as not visible, the same as a hidden one.
            cursuri = gc && gc->Visible();
            if (auto *r = h.Find<TRadioGroup>(&f, "rgLimita"))
                limita = r->ItemIndex();
            if (auto *r = h.Find<TRadioGroup>(&f, "rgLimitaMinima"))
                minima = r->ItemIndex();
            auto *g = h.Find<TQlvDBGrid>(&f, "gOferte");
            // Each visible column's name is followed by a blank, so the later search for "Cant "
            // is not satisfied by a longer name that merely begins with Cant.
            for (int i = 0; g && i < g->Columns()->Count(); ++i)
                if (g->Columns()->Items(i)->Visible())
                    coloane += g->Columns()->Items(i)->FieldName() + " ";
            // at firm level
            if (auto *r = h.Find<TRadioGroup>(&f, "rgSubunit"))
            {
                // Choosing the second item keeps the document's subunit from narrowing the need.
                // The click handler is also called by hand, so the choice takes effect whether or
                // not setting the index from code fires it.
                r->SetItemIndex(1);
                if (r->OnClick)
                    r->OnClick(r);
            }
            // The need is asked for after the level is chosen, because the proposal depends on it;
            // BClose then accepts the dialog.
            h.Click(h.Find<TControl>(&f, "PTop.btNecesar"));
            h.Click(h.Find<TControl>(&f, "BClose"));
        });
    TESelArtOferta s(8, 98200, EncodeDate(2024, 3, 15), nullptr, linii.get(), 0, 0);
    s.DoSelectArtOfe();
    EXPECT_TRUE(panou);
    EXPECT_FALSE(cursuri);
    EXPECT_EQ(limita, 0);
    EXPECT_EQ(minima, 0);
    EXPECT_TRUE(coloane.contains("Cant ") && !coloane.contains("Sel ") && !coloane.contains("Den_Part "))
        << coloane.toStdString();
    EXPECT_TRUE(s.ArticoleGenerate);
    // The quantity 4 was never typed: it comes from the client order's remaining quantity by way
    // of the need button.
    EXPECT_EQ(Scrise(linii.get(), "CodObiect", "CantComandat"), "98011:4") << "the client orders still to deliver";
}

// The dialog as drawn: a supplier order's (kind 8) with the need panel, a lei client order's (kind 18) with a euro
// offer's rate.
TEST_F(OfferChooserWindow, PicturesOfTheDialogForASupplierAndAClientOrder)
{
    K("BancaCursPUV", "3");
    K("StrictCMDFOferta", "1");
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT DO NOTHING");
    Exec("DELETE FROM nmonede1 WHERE codmoneda = 2");
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES "
         "(2, 3, DATE '2024-03-15' - DATE '1899-12-30', 5)");
    // The supplier picture draws on offer 98661. The client picture has 98662 in euro and 98663 in
    // lei, so rows with and without a rate appear together.
    Oferta(98661, 51, 98200);
    Linie(986611, 98661, 98011, 2, 5);
    Oferta(98662, 50, 98100, 2);
    Linie(986621, 98662, 98012, 3.5);
    Oferta(98663, 50, 98100);
    Linie(986631, 98663, 98013, 7, 2);
    for (auto [tip, part, fisier] : {std::tuple{8, 98200, "offer_chooser_supplier_order.png"},
                                     std::tuple{18, 98100, "offer_chooser_client_order.png"}})
    {
        // Each picture gets its own harness, so the handler of the first dialog cannot answer the
        // second.
        platform::testing::Harness h;
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                // Pending messages are handled first so that the form has finished painting before
                // it is grabbed.
                h.ProcessMessages();
                String why;
                // EXPECT and not ASSERT: when the picture differs, the handler must still go on to
                // click BCancel, or the modal dialog would stay open.
                EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/" + fisier, &why))
                    << fisier << " " << why.toStdString();
                h.Click(h.Find<TControl>(&f, "BCancel"));
            });
        TESelArtOferta s(tip, part, EncodeDate(2024, 3, 15), nullptr, nullptr, 0, 0);
        s.DoSelectArtOfe();
        // Closing with BCancel must leave the flag false; the dialog test above expects it true
        // after BClose.
        EXPECT_FALSE(s.ArticoleGenerate);
    }
}

// The quantity and the second-unit quantity follow each other through the article's unit relation (here times the
// line's first dimension); the first quantity taken numbers the row; both reach the order line.
TEST_F(OfferChooserWindow, TheSecondUnitQuantityFollowsTheQuantityAndReachesTheLine)
{
    Exec("INSERT INTO num (codum, den_um) VALUES (98902, 'm') ON CONFLICT DO NOTHING");
    // The relation is set on article 98001, the one behind object 98011. Article 98002, behind
    // 98012, gets none here and serves as the counterexample.
    Exec("UPDATE nart SET relatieum1 = 4, um1 = 98902 WHERE codarticol = 98001");
    Oferta(98671, 50, 98100);
    Linie(986711, 98671, 98011, 10);
    Linie(986712, 98671, 98012, 10);
    // The first dimension 2.5 is the factor between the two quantities: second = quantity x 2.5.
    Exec("UPDATE oferta1 SET d1 = 2.5 WHERE codoferta1 = 986711");
    auto linii = Tabel({{"CodObiect", ftInteger},
                        {"CantComandat", ftFloat},
                        {"PU", ftFloat},
                        {"CodOferta1", ftInteger},
                        {"CantUM1", ftFloat},
                        {"D1", ftFloat},
                        {"RelatieUM1", ftInteger},
                        {"UM1", ftInteger}},
                       false);
    TESelArtOferta s(18, 98100, EncodeDate(2024, 3, 15), nullptr, linii.get(), 0, 0);
    s.ArataDialog = [](TESelArtOferta &x)
    {
        // Shows a row as "quantity/second quantity#order taken", for example "3/7.5#2".
        auto rand = [&](int64_t Linie)
        {
            x.Oferte->Locate("CodSursa", Variant(static_cast<long long>(Linie)), {});
            return FloatToStr(x.Oferte->FieldByName("CANT")->AsFloat()) + "/" +
                   FloatToStr(x.Oferte->FieldByName("CANTUM1")->AsFloat()) + "#" +
                   IntToStr(x.Oferte->FieldByName("IdxPreluare")->AsLargeInt());
        };
        // Types a value into one column of a row and posts it, so that the linked quantity and the
        // order number are up to date for the next check.
        auto pune = [&](int64_t Linie, const char *Camp, double v)
        {
            x.Oferte->Locate("CodSursa", Variant(static_cast<long long>(Linie)), {});
            x.Oferte->Edit();
            x.Oferte->FieldByName(Camp)->SetAsFloat(v);
            x.Oferte->Post();
        };
        pune(986712, "CANT", 1);
        pune(986711, "CANT", 3);
        EXPECT_EQ(rand(986711), "3/" + FloatToStr(7.5) + "#2") << "3 x 2.5; taken second";
        // Now the second quantity is typed and the first one follows: 10 / 2.5 = 4. The row
        // already has number 2, so changing it does not count as taking it again.
        pune(986711, "CANTUM1", 10);
        EXPECT_EQ(rand(986711), "4/10#2") << "10 / 2.5; the number kept";
        EXPECT_EQ(rand(986712), "1/0#1") << "no relation: no second quantity";
        return true;
    };
    s.DoSelectArtOfe();
    // The line is found by its offer line, so the check does not depend on the order in which rows
    // were written.
    ASSERT_TRUE(linii->Locate("CodOferta1", Variant(986711LL), {}));
    EXPECT_EQ(FloatToStr(linii->FieldByName("CantComandat")->AsFloat()) + " " +
                  FloatToStr(linii->FieldByName("CantUM1")->AsFloat()) + " " +
                  FloatToStr(linii->FieldByName("D1")->AsFloat()) + " " +
                  IntToStr(linii->FieldByName("RelatieUM1")->AsLargeInt()) + " " +
                  IntToStr(linii->FieldByName("UM1")->AsLargeInt()),
              "4 10 " + FloatToStr(2.5) + " 4 98902");
}

// The client offers' extension columns join the view after the offer's own, titled by the firm's configuration
// where it has a caption, else by their names.
TEST_F(OfferChooserWindow, TheExtensionColumnsOfClientOffersKeepTheirConfiguredTitles)
{
    // Altering the table needs more rights than the session of the other statements is counted on
    // to have. IF NOT EXISTS lets the test run again on a database that already has the columns.
    Superuser("ALTER TABLE demo.oferta1ext ADD COLUMN IF NOT EXISTS culoare varchar(20), "
              "ADD COLUMN IF NOT EXISTS nota numeric");
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (98681, 'oferta1ext')");
    // The column is configured in capitals while the table has it as nota, so the title is found
    // only if the case of the name is ignored. culoare gets no caption and falls back to its own
    // name.
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption) VALUES (98681, 98681, 'NOTA', "
         "'Nota client')");
    Oferta(98681, 50, 98100);
    Linie(986811, 98681, 98011, 10);
    Exec("INSERT INTO oferta1ext (codoferta1ext, codoferta1, culoare, nota) VALUES (986811, 986811, 'rosu', 4)");
    TESelArtOferta s(18, 98100, EncodeDate(2024, 3, 15), nullptr, nullptr, 0, 0);
    s.ArataDialog = [](TESelArtOferta &) { return false; };
    s.DoSelectArtOfe();
    String r;
    // Each column appears in the view under its table name with the prefix O1Ext_, which keeps it
    // apart from the offer's own fields. The string joins field, title and value.
    for (const auto &[camp, titlu] : s.Extensii)
        r += camp + "=" + titlu + ":" + s.Oferte->FieldByName(camp)->AsString() + " ";
    EXPECT_EQ(r.toStdString(), "O1Ext_culoare=culoare:rosu O1Ext_nota=Nota client:4 ");
    // Two extension columns were added, and SuplIndex is expected to be 2.
    EXPECT_EQ(s.SuplIndex, 2);
    Oferta(98682, 51, 98200);
    Linie(986821, 98682, 98011, 10);
    TESelArtOferta f(8, 98200, EncodeDate(2024, 3, 15), nullptr, nullptr, 0, 0);
    f.ArataDialog = [](TESelArtOferta &) { return false; };
    f.DoSelectArtOfe();
    // The supplier's view must have rows, otherwise the empty list of extensions would prove
    // nothing.
    EXPECT_FALSE(f.Oferte->IsEmpty());
    EXPECT_TRUE(f.Extensii.empty()) << "supplier offers have none";
}

// The rate button: the chosen bank's rate on the reference date, without the transfer percentage; a bank without
// a rate gives 1.
TEST_F(OfferChooserWindow, TheRateButtonTakesTheChosenBanksRate)
{
    K("BancaCursPUV", "3");
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT DO NOTHING");
    Exec("DELETE FROM nmonede1 WHERE codmoneda = 2");
    // Banks 3 and 4 have different rates for the same day, and bank 5 has none, so each step below
    // must give a different number.
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES "
         "(2, 3, DATE '2024-03-15' - DATE '1899-12-30', 5), (2, 4, DATE '2024-03-15' - DATE '1899-12-30', 4.8)");
    Exec("UPDATE npart SET proccurstransf = 2 WHERE codpart = 98100");
    Oferta(98691, 50, 98100, 2);
    Linie(986911, 98691, 98011, 1);
    TESelArtOferta s(18, 98100, EncodeDate(2024, 3, 15), nullptr, nullptr, 0, 0);
    s.ArataDialog = [](TESelArtOferta &x)
    {
        // On opening, the rate is already that of the firm's bank with the percentage added: 5 x
        // 1.02 = 5.1.
        EXPECT_DOUBLE_EQ(x.ManCursuri->FieldByName("Curs")->AsFloat(), 5.1);
        // The chosen bank's rate comes without the 2 percent: 4.8 and not 4.896.
        x.SetCursBanca(4);
        EXPECT_DOUBLE_EQ(x.ManCursuri->FieldByName("Curs")->AsFloat(), 4.8);
        // Without a rate the value goes to 1; it must not stay at the 4.8 of the bank chosen
        // before.
        x.SetCursBanca(5);
        EXPECT_DOUBLE_EQ(x.ManCursuri->FieldByName("Curs")->AsFloat(), 1);
        return false;
    };
    s.DoSelectArtOfe();
}

// The invoice generator's "&Livrare": the rows marked for delivery from stock are listed in the session's table and
// handed to the generator one by one, bracketed by its start and end, in delivery mode 1.
TEST_F(OfferChooserWindow, DeliveryFromStockHandsTheMarkedRowsToTheGenerator)
{
    Oferta(98701, 50, 98100);
    Linie(987011, 98701, 98011, 1);
    Linie(987012, 98701, 98012, 1);
    Linie(987013, 98701, 98013, 1);
    TESelArtOferta s(18, 98100, EncodeDate(2024, 3, 15), nullptr, nullptr, 0, 0);
    s.FromGenerator = true;
    // A trace of the calls in the order they come, so one comparison checks the start, the rows
    // and the end together.
    String urme;
    s.FOnStartPreluareAutomata = [&](TObject *) { urme += "start "; };
    s.FOnEndPreluareAutomata = [&](TObject *) { urme += "end"; };
    // The generator is given no row as an argument: it reads the current row of Oferte, so the
    // chooser must place the cursor on each marked row before calling. PrelAutomataDinStoc must be
    // set for the length of these calls.
    s.FOnSelectDinStoc = [&](TObject *)
    {
        EXPECT_TRUE(s.PrelAutomataDinStoc);
        urme += IntToStr(s.Oferte->FieldByName("CODOBIECT")->AsLargeInt()) + " ";
    };
    s.ArataDialog = [&](TESelArtOferta &x)
    {
        // The middle line, 987012, stays unmarked and so must be missing from both the trace and
        // the session table.
        for (int64_t linie : {987011, 987013})
        {
            x.Oferte->Locate("CodSursa", Variant(static_cast<long long>(linie)), {});
            x.Oferte->Edit();
            x.Oferte->FieldByName("PrelDinStoc")->SetAsInteger(1);
            x.Oferte->Post();
        }
        // The delivery runs inside the dialog and does its work although the dialog then returns
        // false.
        x.LivrareClick();
        return false;
    };
    s.DoSelectArtOfe();
    EXPECT_EQ(urme.toStdString(), "start 98011 98013 end");
    // The flag must be off again once the run is over, so that later choices are not taken for an
    // automatic delivery.
    EXPECT_FALSE(s.PrelAutomataDinStoc);
    // Column codunic holds the object codes of the marked rows. They are sorted in the query
    // because a table promises no order.
    EXPECT_EQ(Val("SELECT string_agg(codunic::text, ' ' ORDER BY codunic) FROM tmp_manevra"), "98011 98013");
}

// The firm's narrowing of the offers: a client order with "FaraOfertaPrel" leaves out the offers any line of which a
// client order already took; a supplier order leaves out the articles its subunit does not sell.
TEST_F(OfferChooserWindow, OffersAlreadyTakenAndArticlesNotSoldAreLeftOut)
{
    Oferta(98711, 50, 98100);
    Linie(987111, 98711, 98011, 1);
    Linie(987112, 98711, 98012, 1);
    Oferta(98712, 50, 98100);
    Linie(987121, 98712, 98013, 1);
    Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, partener) VALUES (98711, 18, 1, 0, 98100)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, codoferta1) VALUES (987111, 98711, 98011, "
         "987111)");
    // Runs a fresh chooser for a document kind and partner and returns the codes of the offer
    // lines it lists, so the same offers can be asked about again after a constant or the subunit
    // changes.
    auto linii = [](int64_t Tip, int64_t Part)
    {
        TESelArtOferta s(Tip, Part, EncodeDate(2024, 3, 15), nullptr, nullptr, 0, 0);
        s.ArataDialog = [](TESelArtOferta &) { return false; };
        s.DoSelectArtOfe();
        String r;
        for (s.Oferte->First(); !s.Oferte->Eof(); s.Oferte->Next())
            r += String(r.isEmpty() ? "" : " ") + IntToStr(s.Oferte->FieldByName("CodSursa")->AsLargeInt());
        return r.toStdString();
    };
    EXPECT_EQ(linii(18, 98100), "987111 987112 987121");
    // The constant takes effect for choosers opened from here on; the call just before shows the
    // full list without it.
    K("FaraOfertaPrel", "1");
    EXPECT_EQ(linii(18, 98100), "987121") << "the whole offer one line of which was taken";
    EXPECT_EQ(linii(19, 98100), "987111 987112 987121") << "an invoice is not narrowed";

    K("StrictCMDFOferta", "1");
    Oferta(98713, 51, 98200);
    Linie(987131, 98713, 98011, 1);
    Linie(987132, 98713, 98012, 1);
    // the document's subunit 2 does not sell article 98002; subunit 3 does not sell 98001, which stays
    struct TSubunit
    {
        // Qlv_SubunitateDoc is a global shared with other tests. The destructor puts the old value
        // back on every way out of the test, a failed ASSERT included.
        int64_t Vechi = Qlv_SubunitateDoc;
        ~TSubunit() { Qlv_SubunitateDoc = Vechi; }
    } subunit;
    Qlv_SubunitateDoc = 2;
    // Each row marks an article as not for sale in one subunit. The second names 98001 but for
    // subunit 3, so it shows that the subunit is compared as well as the article.
    Exec("INSERT INTO nartimplicite (codnartimplicite, codarticol, codsubunit, nevandabil) VALUES (98711, 98002, 2, "
         "1), (98712, 98001, 3, 1)");
    EXPECT_EQ(linii(8, 98200), "987131");
    // The same partner and subunit with document kind 1 still list both lines, so the narrowing
    // depends on the kind and not only on the supplier.
    EXPECT_EQ(linii(1, 98200), "987131 987132") << "an input is not narrowed";
}

// Enter on a row: a contract ticks it (its minimum taken), another document types its quantity in the value panel.
TEST_F(OfferChooserWindow, EnterTicksAContractsRowAndOpensTheQuantityPanelOtherwise)
{
    Oferta(98721, 50, 98100);
    // The minimum 4 differs from the 6 typed in the panel below, so the quantity shows which way
    // was taken.
    Linie(987211, 98721, 98011, 1, 4);
    for (int64_t tip : {27, 18})
    {
        TESelArtOferta s(tip, 98100, EncodeDate(2024, 3, 15), nullptr, nullptr, 0, 0);
        int panou = 0;
        // Stands in for the value panel: it types 6 and returns 1 for accepted. It leaves the row
        // in edit on purpose, since posting is the chooser's part.
        s.OnCantitate = [&]
        {
            ++panou;
            s.Oferte->Edit();
            s.Oferte->FieldByName("CANT")->SetAsFloat(6);
            return 1;
        };
        s.ArataDialog = [&](TESelArtOferta &x)
        {
            uint16_t tasta = VK_RETURN;
            // The key acts on the current row, which is the only one here, so nothing has to be
            // located.
            x.OferteKeyDown(tasta, nullptr);
            return false;
        };
        s.DoSelectArtOfe();
        EXPECT_EQ(panou, tip == 27 ? 0 : 1) << tip;
        // The row must be posted on both ways, the quantity left in edit by the panel included.
        EXPECT_EQ(s.Oferte->State(), dsBrowse) << tip;
        EXPECT_DOUBLE_EQ(s.Oferte->FieldByName("CANT")->AsFloat(), tip == 27 ? 4 : 6) << tip;
        // Only the contract sets the tick; for the other kind the quantity alone says that the row
        // is taken.
        EXPECT_EQ(s.Oferte->FieldByName("Sel")->AsInteger(), tip == 27 ? 1 : 0) << tip;
        EXPECT_EQ(s.Oferte->FieldByName("IdxPreluare")->AsInteger(), 1) << tip;
    }
}

// A line taken into a contract carries the offer line's unit with its name and the article's external and internal
// codes.
TEST_F(OfferChooserWindow, ALineTakenCarriesTheOfferLinesUnitNameAndTheArticlesCodes)
{
    Oferta(98651, 50, 98100);
    Linie(986511, 98651, 98011, 6);
    // The unit is set on the offer line itself. Its name, "set5", is looked up from the unit code
    // and is not stored in the offer.
    Exec("UPDATE oferta1 SET umsec = 98905 WHERE codoferta1 = 986511");
    Exec("UPDATE nartobj SET codextern = 'EX-98011', codintern = 'IN-98011' WHERE codobiect = 98011");
    auto linii = Tabel({{"CodObiect", ftInteger},
                        {"Cant", ftFloat},
                        {"PU", ftFloat},
                        {"UMSec", ftInteger},
                        {"DenUM", ftString},
                        {"CodExtern", ftString},
                        {"CodIntern", ftString},
                        {"CodOferta1", ftInteger}},
                       false);
    TESelArtOferta s(27, 98100, EncodeDate(2024, 3, 15), nullptr, linii.get(), 3, 0);
    s.ArataDialog = [](TESelArtOferta &x)
    {
        x.Oferte->First();
        x.SelectLinie();
        return true;
    };
    s.DoSelectArtOfe();
    // ASSERT stops the test when no line or more than one was written, as the reads below take the
    // first row for granted.
    ASSERT_EQ(linii->RecordCount(), 1);
    linii->First();
    EXPECT_EQ(linii->FieldByName("UMSec")->AsLargeInt(), 98905);
    EXPECT_EQ(linii->FieldByName("DenUM")->AsString(), String("set5"));
    EXPECT_EQ(linii->FieldByName("CodExtern")->AsString(), String("EX-98011"));
    EXPECT_EQ(linii->FieldByName("CodIntern")->AsString(), String("IN-98011"));
}

// An input's lines from a supplier offer carry what the article holds for the month (its excise and tax codes, the
// object's maximal price), the article's default management unit only where the user may work in it, a service's
// account symbol, and a line's price in the document's own currency as the offer has it, unrounded.
TEST_F(OfferChooserWindow, AnInputLineTakesTheArticlesMonthCodesManagementUnitAndServiceAccount)
{
    // Two management units are needed: 98301 is the article's default, 98302 the only one the user
    // may work in at the end.
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (98301, 'Depozit oferte'), (98302, 'Alt depozit')");
    // an account of the firm's chart, valid since before the working month
    const String cont = "98311", simbol = "628.OF";
    Exec("INSERT INTO ncont (codcont, simbol) VALUES (98311, '628.OF')");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (98311, 98311, 2000, 1)");
    // The reset comes after the inserts, so that account data KConst loaded earlier is not used.
    // KConst may be null, hence the check.
    if (KConst)
        KConst->ResetNContLuna();
    Exec("UPDATE nart SET gestimplicita = 98301 WHERE codarticol = 98001");
    // The codes 11, 12 and 13 are all different, so two swapped fields would show.
    Exec("INSERT INTO nart1 (codnart1, codarticol, anstart, lunastart, codaccize, codtaxa1, codtaxa2) VALUES "
         "(98321, 98001, 2000, 1, 11, 12, 13)");
    Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart, pretmaximal) VALUES "
         "(98322, 98011, 2000, 1, 19.5)");
    // Article type '1' marks the service, which carries an account; the stock articles of the
    // fixture have type '0'.
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, contserviciu) VALUES (98004, 'Montaj', '1', " + cont + ")");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98014, 98004, 'Montaj profil')");
    Oferta(98661, 51, 98200);
    // Four decimals, so any rounding of the price on its way to the line would be seen.
    Linie(986611, 98661, 98011, 2.3456);
    Linie(986612, 98661, 98014, 5);
    // Opens a document table with its real columns but no rows, as WHERE 1=0 matches nothing. The
    // real columns are needed because the fields are read by position through the fINTRARI
    // constants, and cached updates hold the posted rows back from the database.
    auto tabel = [this](const char *Nume)
    {
        auto t = std::make_unique<TQlvDBSQLTable>(nullptr);
        t->SetConnection(a);
        t->SetCachedUpdates(true);
        t->SQL().SetText(String("SELECT * FROM <OWNER>.") + Nume + " WHERE 1=0");
        t->Open();
        return t;
    };
    // an input in lei, or in the currency the header names
    std::unique_ptr<TQlvDBSQLTable> antet;
    // antet is declared outside so that the header lives on after the call. The lines are handed
    // to the caller, while the chooser that filled them ends with the function.
    auto scrie = [&](int64_t Moneda = 0)
    {
        antet = tabel("TMP_INTRARI");
        antet->Append();
        antet->Fields(fINTRARI_Moneda)->SetAsLargeInt(Moneda);
        antet->Post();
        auto linii = tabel("TMP_INTRARI1");
        TESelArtOferta s(1, 98200, EncodeDate(2024, 3, 15), antet.get(), linii.get(), 0, 0);
        s.ArataDialog = [](TESelArtOferta &x)
        {
            // Neither line has a minimum, yet selecting them is enough to have both written, as
            // the count of 2 below shows.
            for (x.Oferte->First(); !x.Oferte->Eof(); x.Oferte->Next())
                x.SelectLinie();
            return true;
        };
        s.DoSelectArtOfe();
        return linii;
    };
    // Leaves the cursor on the object's line when it returns true, so the Fields calls after it
    // read that line.
    auto linie = [](TDataSet *l, int64_t Obiect)
    {
        for (l->First(); !l->Eof(); l->Next())
            if (l->Fields(fINTRARI1_CodObiect)->AsLargeInt() == Obiect)
                return true;
        return false;
    };
    {
        auto l = scrie();
        ASSERT_EQ(l->RecordCount(), 2);
        ASSERT_TRUE(linie(l.get(), 98011));
        EXPECT_EQ(l->Fields(fINTRARI1_CodAccize)->AsLargeInt(), 11);
        EXPECT_EQ(l->Fields(fINTRARI1_CodTaxa1)->AsLargeInt(), 12);
        EXPECT_EQ(l->Fields(fINTRARI1_CodTaxa2)->AsLargeInt(), 13);
        EXPECT_DOUBLE_EQ(l->Fields(fINTRARI1_PUMaximal)->AsFloat(), 19.5);
        EXPECT_EQ(l->Fields(fINTRARI1_GestImplicita)->AsLargeInt(), 98301);
        EXPECT_DOUBLE_EQ(l->Fields(fINTRARI1_PU)->AsFloat(), 2.3456) << "a lei line is not rounded";
        EXPECT_EQ(l->Fields(fINTRARI1_SimbolContServ)->AsString(), String()) << "a stock article has no account";
        ASSERT_TRUE(linie(l.get(), 98014));
        // The line carries the account's symbol in brackets, "(628.OF)", and not its code 98311.
        EXPECT_EQ(l->Fields(fINTRARI1_SimbolContServ)->AsString(), "(" + simbol + ")");
    }
    // a euro input takes a euro line's price as it stands
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT DO NOTHING");
    Oferta(98662, 51, 98200, 2);
    Linie(986621, 98662, 98011, 1.2345);
    // Cancelling the lei offer leaves the euro line as the only one listed, so the single row can
    // be read without searching.
    Exec("UPDATE oferta SET anulat = 1 WHERE codoferta = 98661");
    {
        auto l = scrie(2);
        ASSERT_EQ(l->RecordCount(), 1);
        l->First();
        EXPECT_DOUBLE_EQ(l->Fields(fINTRARI1_PU)->AsFloat(), 1.2345);
    }
    // The two offers change places again, so the last part works on the lei offer with the default
    // management unit.
    Exec("UPDATE oferta SET anulat = 0 WHERE codoferta = 98661");
    Exec("UPDATE oferta SET anulat = 1 WHERE codoferta = 98662");
    // the user works only in another management unit: the article's default is not taken
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (98302)");
    {
        auto l = scrie();
        ASSERT_TRUE(linie(l.get(), 98011));
        // 0 means that no management unit was proposed; the line itself is still written.
        EXPECT_EQ(l->Fields(fINTRARI1_GestImplicita)->AsLargeInt(), 0);
    }
    // The restriction is removed so that it does not stay behind in the session for later work.
    Exec("DELETE FROM tmp_gestdedicate");
}

// A lei invoice taking a euro offer line: the line's price at the dialog's rate and the rate itself in the line.
TEST_F(OfferChooserWindow, ALeiInvoiceLineFromAEuroOfferKeepsTheRateItWasTakenAt)
{
    K("BancaCursPUV", "3");
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT DO NOTHING");
    Exec("DELETE FROM nmonede1 WHERE codmoneda = 2");
    // The partner's transfer percentage is not set in this test, so the rate expected in the line
    // is the bank's plain 4.9.
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES "
         "(2, 3, DATE '2024-03-15' - DATE '1899-12-30', 4.9)");
    Oferta(98671, 50, 98100, 2);
    Linie(986711, 98671, 98011, 2.5);
    auto tabel = [this](const char *Nume)
    {
        auto t = std::make_unique<TQlvDBSQLTable>(nullptr);
        t->SetConnection(a);
        t->SetCachedUpdates(true);
        t->SQL().SetText(String("SELECT * FROM <OWNER>.") + Nume + " WHERE 1=0");
        t->Open();
        return t;
    };
    auto antet = tabel("TMP_IESIRI");
    antet->Append();
    // Currency 0 makes it a lei invoice, so the euro price has to be converted.
    antet->Fields(fIESIRI_Moneda)->SetAsLargeInt(0);
    antet->Post();
    auto linii = tabel("TMP_IESIRI1");
    TESelArtOferta s(19, 98100, EncodeDate(2024, 3, 15), antet.get(), linii.get(), 0, 0);
    s.ArataDialog = [](TESelArtOferta &x)
    {
        x.Oferte->First();
        x.SelectLinie();
        return true;
    };
    s.DoSelectArtOfe();
    ASSERT_EQ(linii->RecordCount(), 1);
    linii->First();
    // 2.5 euro x 4.9 = 12.25 lei.
    EXPECT_DOUBLE_EQ(linii->Fields(fIESIRI1_Pu)->AsFloat(), 12.25);
    EXPECT_DOUBLE_EQ(linii->Fields(fIESIRI1_Cursfacturaavans)->AsFloat(), 4.9);
}

// What the dialog leaves is written whole: a quantity typed and not yet posted, and rows its filter hides.
TEST_F(OfferChooserWindow, ARowLeftInEditAndRowsTheDialogsFilterHidesAreWritten)
{
    Oferta(98681, 50, 98100);
    Linie(986811, 98681, 98011, 2);
    Linie(986812, 98681, 98012, 3);
    // Both passes end with the same quantities, 4 and 5, so the same result is expected whether a
    // row was hidden or still in edit.
    for (const bool filtru : {false, true})
    {
        SCOPED_TRACE(filtru);
        auto linii = Tabel({{"CodObiect", ftInteger}, {"Cant", ftFloat}, {"PU", ftFloat}, {"CodOferta1", ftInteger}},
                           false);
        TESelArtOferta s(27, 98100, EncodeDate(2024, 3, 15), nullptr, linii.get(), 0, 0);
        s.ArataDialog = [filtru](TESelArtOferta &x)
        {
            Ia(x, {{986812, 5}});
            if (filtru)
            {
                Ia(x, {{986811, 4}});
                // The filter hides 986811, which already has quantity 4. Writing has to go over
                // all rows and not just those the filter lets through.
                x.Oferte->SetFilter("CodSursa = 986812");
                x.Oferte->SetFiltered(true);
                return true;
            }
            // typed, the cell not yet left
            EXPECT_TRUE(x.Oferte->Locate("CodSursa", Variant(static_cast<long long>(986811)), {}));
            // There is no Post on purpose: the 4 exists only in the edit buffer when the dialog
            // returns, and it would be lost if the row were not posted before writing.
            x.Oferte->Edit();
            x.Oferte->FieldByName("CANT")->SetAsFloat(4);
            return true;
        };
        s.DoSelectArtOfe();
        EXPECT_EQ(Scrise(linii.get(), "CodObiect", "Cant"), "98011:4 98012:5");
    }
}
