// The price history of an article over the sandbox: the depth and its labels, the row limit against the dates
// the working tables pre-select, returns and subunit filters, type 26 never sold, the supplier filter dropping
// transfers, the blind user's columns, and the two refills inside an open transaction of the session.
#include "documents/sales-commands/UrmarirePretInFrm.h"

#include "documents/DeschideDoc.h"
#include "lists/Lista.h"
#include "printing/MPrintDialog.h"
#include "platform/vcl/Printers.h"


#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/Fields.h"
#include "platform/vcl/StdCtrls.h"
#include "PrintQueue.h"

#include <memory>
#include <vector>

namespace
{
// Tests insert entries and sales first, then call Arata, which opens a new price history window
// whose grids are read through Coloana and Numere. The window takes its settings from constants,
// the current partner and the session, so these have to be set before Arata as well.
class UrmarirePretDb : public iesiritests::IesiriFrmDbBase
{
protected:
    UrmarirePretDb() : IesiriFrmDbBase(94960) {}
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        oldPart = Qlv_Part;
        // A current partner left over from elsewhere could switch on the supplier filter, so each
        // test starts without one and the old value is put back in TearDown.
        Qlv_Part = 0;
        Exec("INSERT INTO npart (codpart, den_part) VALUES (9496001, 'Furnizor A'), (9496002, 'Furnizor B') "
             "ON CONFLICT DO NOTHING");
    }
    void TearDown() override
    {
        Qlv_Part = oldPart;
        p.reset();
        IesiriFrmDbBase::TearDown();
    }
    // An input document of a supplier on a date with one batch of the article at a price.
    void Intrare(int64_t Cod, const char *Data, int64_t Furnizor, double Pret, int64_t Obiect = 4)
    {
        const String c = IntToStr(Cod);
        // One code serves as key of the document, the reception and the batch, and as document
        // number, so it must be unused in all three tables. The document is in lei at rate 1 and
        // in subunit 1793; tests needing something else update the row afterwards.
        Exec("INSERT INTO intrari (codintr, tipdoc, datadoc, partener, nrdoc, prefixdoc, moneda, curs, subunitatea) "
             "VALUES (" + c + ", 2, '" + Data + "', " + IntToStr(Furnizor) + ", '" + c + "', 'NIR', 0, 1, 1793)");
        Exec("INSERT INTO nir (codnir, gest, operat, anulat, datanir, tipnir, codintr) VALUES (" + c + ", 1, 1, 0, '" +
             Data + "', 2, " + c + ")");
        // The decimal comma FloatToStr may give is turned into a point, as a comma would split the
        // value in two inside the SQL list.
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret, adaos, umsec) VALUES (" +
             c + ", " + c + ", " + IntToStr(Obiect) + ", 1, 1, 1, " + FloatToStr(Pret).replace(',', '.') + ", 0, 1)");
    }
    // A sale of the article on a date from a batch.
    void Vanzare(int64_t Cod, int32_t TipDoc, const char *Data, int64_t Batch, double Cant, double Pu)
    {
        // The same code is the key in all four tables, which lets tests look up a sale by one
        // number. The sale line holds quantity and price, and the delivery line ties it to the
        // batch it came from.
        const String c = IntToStr(Cod);
        Exec("INSERT INTO iesiri (codies, tipdoc, datadoc, partener, nrdoc, prefixdoc, subunitatea) VALUES (" + c +
             ", " + IntToStr(TipDoc) + ", '" + Data + "', 7001, '" + c + "', 'FF', 1793)");
        Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, pu) VALUES (" + c + ", " + c + ", 4, " +
             FloatToStr(Cant).replace(',', '.') + ", " + FloatToStr(Pu).replace(',', '.') + ")");
        Exec("INSERT INTO livr (codlivr, codies, tiplivr) VALUES (" + c + ", " + c + ", " + IntToStr(TipDoc) + ")");
        Exec("INSERT INTO livr1 (codlivr1, codlivr, codies1, codnirstoc, cant) VALUES (" + c + ", " + c + ", " + c +
             ", " + IntToStr(Batch) + ", " + FloatToStr(Cant).replace(',', '.') + ")");
    }
    // The previous window is destroyed before the next is built, so the returned pointer is valid
    // only until the next call. The article is set before Show, and messages are processed so that
    // the grids are filled on return.
    TFrmUrmarirePretIn *Arata(int64_t Obiect = 4)
    {
        p.reset();
        p = std::make_unique<TFrmUrmarirePretIn>(nullptr);
        p->g_CodObiect = Obiect;
        p->Show();
        h.ProcessMessages();
        return p.get();
    }
    // Reads the grid's dataset from first to last, so the result also shows the display order. The
    // cursor is left at the end, not on the row it had.
    std::vector<String> Coloana(TDataSet *d, const char *Camp)
    {
        std::vector<String> r;
        for (d->First(); !d->Eof(); d->Next())
            r.push_back(d->FieldByName(Camp)->AsString());
        return r;
    }
    // As Coloana, but as numbers, so that comparisons do not depend on the decimal separator or on
    // the column's scale.
    std::vector<double> Numere(TDataSet *d, const char *Camp)
    {
        std::vector<double> r;
        for (d->First(); !d->Eof(); d->Next())
            r.push_back(d->FieldByName(Camp)->AsFloat());
        return r;
    }
    std::unique_ptr<TFrmUrmarirePretIn> p;
    int64_t oldPart = 0;
};

TEST_F(UrmarirePretDb, TwelveEntriesOnTheLastDateShowTenRowsWhileAllAreKept)
{
    // With the constant empty the depth falls back to 10.
    Seteaza("NrPretIntr", "");
    Intrare(9496100, "2024-02-01", 9496001, 5);
    // Twelve entries share one date, two more than the depth, while the entry of February is on a
    // second date. Counting dates keeps all 13 batches in the working table, and only the limit on
    // rows brings the grid down to ten.
    for (int i = 0; i < 12; ++i)
        Intrare(9496110 + i, "2024-03-10", 9496001, 10 + i);
    Arata();
    EXPECT_EQ(p->N, "10");
    EXPECT_EQ(p->LNrInreg->Caption(), "Cele mai recente 10 intrari");
    EXPECT_EQ(p->LNrInregE->Caption(), "Cele mai recente 10 vanzari");
    EXPECT_EQ(p->TabGrid->RecordCount(), 10);
    // the pre-selection keeps every batch of the ten most recent dates: the twelve and the older one
    EXPECT_EQ(Val("SELECT string_agg(codnirstoc::text, ',' ORDER BY codnirstoc) FROM pg_temp.tmp_nirstoc_man"),
              Val("SELECT string_agg(codnirstoc::text, ',' ORDER BY codnirstoc) FROM (SELECT ns.codnirstoc, "
                  "dense_rank() OVER (ORDER BY i.datadoc DESC) r FROM nirstoc ns JOIN nir n ON n.codnir = ns.codnir "
                  "JOIN intrari i ON i.codintr = n.codintr WHERE ns.codobiect = 4) x WHERE r <= 10"));
    // The entry of February is among the pre-selected batches but must not take one of the ten
    // places from the later date.
    for (const String &d : Coloana(p->TabGrid, "DATADOC"))
        EXPECT_EQ(Copy(d, 1, 10), "10.03.2024");
    EXPECT_EQ(Coloana(p->TabGrid, "FURNIZOR").front(), "Furnizor A");
}

// The limit counts from the newest date, but the rows are shown in ascending order: of the prices
// 5, 6 and 7 the first is cut and the grid reads 6, 7.
TEST_F(UrmarirePretDb, DepthTwoKeepsTheRowsOfTheTwoLatestDatesOldestFirst)
{
    Seteaza("NrPretIntr", "2");
    Intrare(9496200, "2024-01-05", 9496001, 5);
    Intrare(9496201, "2024-02-05", 9496001, 6);
    Intrare(9496202, "2024-03-05", 9496002, 7);
    Arata();
    EXPECT_EQ(p->LNrInreg->Caption(), "Cele mai recente 2 intrari");
    EXPECT_EQ(Numere(p->TabGrid, "PACHIZ_RON"), (std::vector<double>{6, 7}));
    // With one batch on each date, two dates mean two batches in the working table.
    EXPECT_EQ(Val("SELECT count(*) FROM pg_temp.tmp_nirstoc_man"), "2");
}

// The constant is on in both cases, so only the current partner decides whether the filter
// applies.
TEST_F(UrmarirePretDb, SupplierFilterOnlyWithACurrentPartner)
{
    Intrare(9496300, "2024-01-05", 9496001, 5);
    Intrare(9496301, "2024-02-05", 9496002, 6);
    Seteaza("UrmPretFurn", "1");
    struct Caz
    {
        const char *nume;
        int64_t part;
        std::vector<String> furnizori;
        bool filtru;
    };
    for (const Caz &c : {Caz{"partner set", 9496002, {"Furnizor B"}, true},
                         Caz{"no current partner", 0, {"Furnizor A", "Furnizor B"}, false}})
    {
        SCOPED_TRACE(c.nume);
        // Set before the window is opened, because each case gets a new window that works out the
        // filter for itself.
        Qlv_Part = c.part;
        Arata();
        EXPECT_EQ(p->FiltruFurnizor, c.filtru);
        EXPECT_EQ(Coloana(p->TabGrid, "FURNIZOR"), c.furnizori);
        // with the supplier filter on, the transfer branch is not asked for
        EXPECT_EQ(Pos("V_URMARIRE_PRETURI_TRANSFVAL", p->SqlIntrari()) > 0 || Pos("N.TIPNIR = 12", p->SqlIntrari()) > 0,
                  !c.filtru);
    }
}

TEST_F(UrmarirePretDb, SalesLeaveOutInvoicesForDeliveryNotes)
{
    Intrare(9496400, "2024-01-05", 9496001, 5);
    Vanzare(9496410, 19, "2024-02-01", 9496400, 2, 12.5);
    // Lies between the other two sales by date, so a filter on dates or on the number of rows
    // could not be what removes it.
    Vanzare(9496411, 26, "2024-02-02", 9496400, 3, 13);
    Vanzare(9496412, 20, "2024-02-03", 9496400, 1, 14);
    Arata();
    EXPECT_EQ(Numere(p->TabGridE, "PU_DOC"), (std::vector<double>{12.5, 14}));
    EXPECT_EQ(Coloana(p->TabGridE, "CLIENT"), (std::vector<String>{"Client SRL", "Client SRL"}));
    // The sale of type 26 must already be absent from the working table, not just hidden in the
    // grid.
    EXPECT_EQ(Val("SELECT string_agg(codies1::text, ',' ORDER BY codies1) FROM pg_temp.man_iesiri1"),
              "9496410,9496412");
    // the sold quantity at the column's scale equals the lines' sum
    double cant = 0;
    for (double c : Numere(p->TabGridE, "CANT"))
        cant += c;
    // Both sides are text with five decimals and a point, here 2 + 1 = 3.00000, so neither the
    // separator nor the binary fraction can make them differ.
    EXPECT_EQ(StringReplace(FormatFloat("0.00000", cant), ",", ".", {rfReplaceAll}),
              Val("SELECT to_char(sum(cant), 'FM0.00000') FROM livr1 WHERE codlivr1 IN (9496410, 9496412)"));
}

TEST_F(UrmarirePretDb, ClientReturnIsAnEntryWithTheClientAsSupplier)
{
    Intrare(9496500, "2024-01-05", 9496001, 5);
    // A return is a sale line with a negative quantity. Vanzare first ties it to the purchase
    // batch; the statements below give it a batch of its own.
    Vanzare(9496510, 19, "2024-02-01", 9496500, -2, 12);
    // the returned quantity's batch, received by the output document
    Exec("INSERT INTO nir (codnir, gest, operat, anulat, datanir, tipnir, codies) VALUES (9496511, 1, 1, 0, "
         "'2024-02-01', 19, 9496510)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret, adaos, umsec) VALUES "
         "(9496511, 9496511, 4, 1, 2, 2, 5, 0, 1)");
    // Moves the delivery line from the purchase batch to the one received back.
    Exec("UPDATE livr1 SET codnirstoc = 9496511 WHERE codlivr1 = 9496510");
    Arata();
    EXPECT_EQ(Coloana(p->TabGrid, "FURNIZOR"), (std::vector<String>{"Furnizor A", "Client SRL"}));
    // The kind shown is the reception's own: 2 for the purchase and 19 for the return.
    EXPECT_EQ(Coloana(p->TabGrid, "TIPNIR"), (std::vector<String>{"2", "19"}));
}

TEST_F(UrmarirePretDb, RefillsInsideAnOpenTransactionNeitherFailNorCommitIt)
{
    // Inserted before the transaction starts, so the rollback concerns only the partner added
    // below.
    Intrare(9496600, "2024-01-05", 9496001, 5);
    a->StartTransaction();
    // A marker row: had a refill committed the transaction, the rollback would come too late and
    // the row would still be counted at the end.
    a->ExecuteDirect("INSERT INTO npart (codpart, den_part) VALUES (9496699, 'In tranzactie')");
    Arata();
    EXPECT_TRUE(a->InTransaction());
    EXPECT_EQ(p->TabGrid->RecordCount(), 1);
    a->Rollback();
    EXPECT_EQ(Val("SELECT count(*) FROM npart WHERE codpart = 9496699"), "0");
}

TEST_F(UrmarirePretDb, BlindUserSeesNoPurchasePriceColumns)
{
    Intrare(9496700, "2024-01-05", 9496001, 5);
    Arata();
    // The expectation follows the right the session has, so the test holds for a user with or
    // without it.
    const bool vede = AccesGranted("BLIND");
    for (const char *c : {"PACHIZ_RON", "PACHIZ_VAL", "PACHIZ_RON_FS", "PVAL_DOC"})
        EXPECT_EQ(p->gPreturi->GetColumnByFieldName(c)->Hidden(), !vede) << c;
    EXPECT_EQ(p->gPreturiE->GetColumnByFieldName("PACHIZ_RON")->Hidden(), !vede);
    // The sale price stays visible in both situations; only the purchase price is kept from the
    // blind user.
    EXPECT_EQ(p->gPreturiE->GetColumnByFieldName("PU_DOC")->Hidden(), false);
}
TEST_F(UrmarirePretDb, ACustomsBatchShowsItsInputLinesCurrencyPriceAndALeiDocumentNone)
{
    // a lei document whose batch names its input line, and a euro one whose batch came through a customs line
    Intrare(9496800, "2024-01-05", 9496001, 5);
    // The lei batch is given an input line with price 5 on purpose: its currency price must stay
    // empty although a line is there to read from.
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, pu) VALUES (9496804, 9496800, 4, 5)");
    Exec("UPDATE nirstoc SET codintr1 = 9496804 WHERE codnirstoc = 9496800");
    Intrare(9496801, "2024-01-06", 9496001, 6);
    Exec("UPDATE intrari SET moneda = 2, curs = 4.9 WHERE codintr = 9496801");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, pu) VALUES (9496802, 9496801, 4, 1.23456)");
    Exec("INSERT INTO dvi (coddvi) VALUES (9496803)");
    Exec("INSERT INTO dvi1 (coddvi1, coddvi, codintr1) VALUES (9496803, 9496803, 9496802)");
    Exec("UPDATE nirstoc SET coddvi1 = 9496803 WHERE codnirstoc = 9496801");
    Exec("UPDATE nir SET tipnir = 5 WHERE codnir = 9496801");
    Arata();
    std::vector<String> pval;
    TDataSet *d = p->TabGrid;
    // An empty price is written as a dash, because AsFloat alone would not tell it from a price of
    // 0. The other value is rounded to four decimals, 1.23456 giving 1.2346.
    for (d->First(); !d->Eof(); d->Next())
        pval.push_back(d->FieldByName("PVAL_DOC")->IsNull()
                           ? String("-")
                           : ReplaceStr(FormatFloat("0.0000", d->FieldByName("PVAL_DOC")->AsFloat()), ",", "."));
    EXPECT_EQ(pval, (std::vector<String>{"-", "1.2346"}));
}

TEST_F(UrmarirePretDb, ABatchWithSerialsShowsTheirExpiryDatesAndOneWithoutItsOwn)
{
    Intrare(9496900, "2024-01-05", 9496001, 5);
    Exec("UPDATE nirstoc SET tipserie = 1 WHERE codnirstoc = 9496900");
    // The later date is inserted first and one serial has no date, so the expected text proves
    // both the ascending order and that the missing date leaves no gap in the list.
    Exec("INSERT INTO nirser (codnirser, codnirstoc, tg) VALUES (9496902, 9496900, '2025-02-28'), "
         "(9496903, 9496900, '2025-01-31'), (9496904, 9496900, NULL)");
    Intrare(9496901, "2024-01-06", 9496001, 6);
    // This batch has no serials, so its date is read from the batch row itself.
    Exec("UPDATE nirstoc SET tg = '2025-03-15' WHERE codnirstoc = 9496901");
    Arata();
    EXPECT_EQ(Coloana(p->TabGrid, "DATA_EXPIRARE"), (std::vector<String>{"31.01.2025,28.02.2025", "15.03.2025"}));
}

TEST_F(UrmarirePretDb, TheSubunitFilterNeedsTheConstantAndASubunitAboveOne)
{
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1794, 'Depozit') ON CONFLICT DO NOTHING");
    Intrare(9497000, "2024-01-05", 9496001, 5);
    Intrare(9497001, "2024-01-06", 9496002, 6);
    Exec("UPDATE intrari SET subunitatea = 1794 WHERE codintr = 9497001");
    // Inserted last but dated first, so the expected lists starting with price 4 show that the
    // order follows the dates and not the codes.
    Intrare(9497002, "2024-01-04", 9496001, 4);
    Vanzare(9497010, 19, "2024-02-01", 9497002, 1, 10);
    Vanzare(9497011, 19, "2024-02-02", 9497002, 1, 11);
    Exec("UPDATE iesiri SET subunitatea = 1794 WHERE codies = 9497011");
    struct Caz
    {
        const char *Caz;
        const char *Constanta;
        int64_t Subunitate;
        std::vector<String> Intrari;
        std::vector<double> Vanzari;
    };
    // Only the first case filters, dropping entry 6 and sale 11, which belong to subunit 1794. In
    // the third the constant is on but the session is in subunit 1, which counts as no
    // restriction.
    const Caz cazuri[] = {
        {"constant on, session in its subunit", "1", 1793, {"4", "5"}, {10}},
        {"constant off", "0", 1793, {"4", "5", "6"}, {10, 11}},
        {"constant on, session in subunit 1", "1", 1, {"4", "5", "6"}, {10, 11}},
    };
    // The subunit is kept on the connection object, not in the window, so both of its values are
    // saved here and put back after the loop.
    const int64_t fosta = a->VS.g_Subunitate;
    const String fostaDen = a->VS.g_denSubunitate;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Seteaza("UrmPretSubunit", c.Constanta);
        a->VS.g_Subunitate = c.Subunitate;
        a->VS.g_denSubunitate = "Magazin";
        Arata();
        EXPECT_EQ(Coloana(p->TabGrid, "PACHIZ_RON"), c.Intrari);
        EXPECT_EQ(Numere(p->TabGridE, "PU_DOC"), c.Vanzari);
    }
    a->VS.g_Subunitate = fosta;
    a->VS.g_denSubunitate = fostaDen;
}

TEST_F(UrmarirePretDb, ADoubleClickOpensTheRowsDocumentByItsKindAndAnEmptyGridNothing)
{
    std::vector<String> deschise;
    // The handlers replace the real document windows and only note kind and code. They hold a
    // reference to the local vector, so they must not outlive the test.
    for (int32_t tip : {2, 19})
        InregistreazaEditForm(tip, [&deschise](const TDeschideEditFormArgs &x)
                              { deschise.push_back(IntToStr(x.TipDoc) + ":" + IntToStr(x.CodDoc)); });
    // Removes the handlers on every way out of the test, a failed assertion included. Declared
    // after the vector, it is destroyed first, while the reference is still good.
    struct Sterge
    {
        ~Sterge()
        {
            StergeRandEditForm(2);
            StergeRandEditForm(19);
        }
    } sterge;
    Arata(5); // an article without history
    p->gPreturiDblClick();
    p->gPreturiEDblClick();
    EXPECT_TRUE(deschise.empty());
    Intrare(9497100, "2024-01-05", 9496001, 5);
    Vanzare(9497110, 19, "2024-02-01", 9497100, 1, 10);
    Arata();
    p->gPreturiDblClick();
    p->gPreturiEDblClick();
    // The entry opens as kind 2 and the sale as kind 19, each with its document's code, in the
    // order of the clicks.
    EXPECT_EQ(deschise, (std::vector<String>{"2:9497100", "19:9497110"}));
}

TEST_F(UrmarirePretDb, EachHistoryPrintsOnItsListFromTheArticle)
{
    Intrare(9497200, "2024-01-05", 9496001, 5);
    Intrare(9497201, "2024-01-06", 9496002, 6);
    Vanzare(9497210, 19, "2024-02-01", 9497200, 1, 10);
    TPrinter::ClearFilePrinters();
    testsupport::PrintQueue coada;
    Arata();
    // Each row gives the button, the list's number, the rows expected, the title and the partners
    // to be found in print. Both buttons belong to the one window opened above, so Arata must not
    // be called inside the loop.
    for (auto [buton, id, randuri, titlu, parteneri] :
         {std::tuple{p->BPrintIntr, 364, 2, "Istoric intrari", std::vector<const char *>{"Furnizor A", "Furnizor B"}},
          std::tuple{p->BPrintIes, 365, 1, "Istoric vanzari", std::vector<const char *>{"Client SRL"}}})
    {
        SCOPED_TRACE(id);
        String vazut;
        // Registered before the click, since the dialog is modal and the click does not return
        // until it is closed. The handler notes the list and its row count, for instance 364:2,
        // and confirms; the cast throws if another window shows up.
        h.ExpectModal(
            [&vazut](TCustomForm &m)
            {
                auto &d = dynamic_cast<TMPrintDialog &>(m);
                // Missing parts are written as 0 and a dash, so a dialog without list or data
                // fails on the comparison below, not on a null pointer.
                vazut = IntToStr(d.Lista() ? d.Lista()->FID : 0) + ":" +
                        (d.Lista() && d.Lista()->FDataSet ? IntToStr(d.Lista()->FDataSet->RecordCount()) : String("-"));
                m.SetModalResult(mrOk);
            });
        buton->Click();
        h.ProcessMessages();
        EXPECT_EQ(vazut.toStdString(), (IntToStr(id) + ":" + IntToStr(randuri)).toStdString());
        const std::vector<std::string> joburi = coada.Jobs(1);
        // Stops the test unless there is exactly one job, because the next line reads the first
        // element.
        ASSERT_EQ(joburi.size(), 1u);
        const std::string pagina = testsupport::PdfText(joburi[0]);
        EXPECT_NE(pagina.find(titlu), std::string::npos) << pagina;
        for (const char *partener : parteneri)
            EXPECT_NE(pagina.find(partener), std::string::npos) << partener << "\n" << pagina;
    }
}

} // namespace
