// The sales window's serials over the sandbox: the formatted serial's parts (quantity, expiry, the dotted
// quantity, letters, a short code), the constant and the unknown article refused, a scanned serial adding its
// line at its quantity, a weighed batch's serial by serial kind and production date, and a scanned line's
// partner discount.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "tools/QlvToolsLivrare.h"

#include <memory>

namespace
{
using doctests::Shown;

// Follows a serial from its text to the rows it creates on a sale. The decoder is checked alone
// first. The database tests then open a window through the fixture, call its methods directly and
// read the result back from the IesiriDB tables. Constants and nomenclature rows are written
// before the step that reads them, since that step's outcome depends on them.
TEST(SerieIesiri, FormattedSerialParts)
{
    struct Caz
    {
        const char *serie;
        bool valid;
        const char *cod, *tg;
        bool areCant;
        double cant;
    };
    // The accepted serials have 17 characters: a code of 5, a ddmmyy date of 6, a quantity of 5
    // and one closing character. So 01500 gives 1.5, a count of thousandths. Letters in the
    // quantity leave the serial valid but without a quantity, while the 16-character one is
    // refused whole.
    const Caz cazuri[] = {
        {"ABCDE31122501500X", true, "ABCDE", "31.12.2025", true, 1.5},
        {"ABCDE3112251.234X", true, "ABCDE", "31.12.2025", true, 0.234},
        {"ABCDE31122501A00X", true, "ABCDE", "31.12.2025", false, 0},
        {"ABCDE311225XY500X", true, "ABCDE", "31.12.2025", false, 0},
        {"ABCDE3112250150X", false, "", "", false, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.serie);
        // A fresh result for each case, because the checks below also run for a refused serial and
        // expect its parts to be still empty.
        TSerieIesiri s;
        EXPECT_EQ(DecodeazaSerieIesiri(c.serie, s), c.valid);
        EXPECT_EQ(s.CodExtern, c.cod);
        EXPECT_EQ(s.DoarTG, c.tg);
        EXPECT_EQ(s.AreCant, c.areCant);
        EXPECT_NEAR(s.Cant, c.cant, 1e-12);
    }
}

class IesiriSeriiDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriSeriiDb() : IesiriFrmDbBase(95600) {}
};

TEST_F(IesiriSeriiDb, ScannedSerialAddsItsArticleAtItsQuantity)
{
    Seteaza("SemnifSerie", "1");
    Fereastra(19);
    Mesaj m;
    // The expectation has to be set before the call that raises the message, since m.text is
    // compared as soon as that call returns.
    ExpectMessage(m);
    f->Scanareserii1Click(nullptr);
    EXPECT_EQ(Shown(m.text), Shown("Nu ai setat constanta##\"Semnificatie serie articol receptionat\""));
    ExpectMessage(m);
    // One character short of the format, so the refusal comes from the decoding and not from the
    // article search.
    f->SelectArtBySerieFormatata("ABCDE3112250150X");
    EXPECT_EQ(Shown(m.text),
              Shown("Codul scanat nu corespunde formatului setat in constanta##\"Semnificatie serie articol receptionat\""));
    ExpectMessage(m);
    f->SelectArtBySerieFormatata("ABCDE31122501500X");
    EXPECT_EQ(Shown(m.text), Shown("Nu exista in baza de date articolul cu codul ##ABCDE"));
    EXPECT_TRUE(IesiriDB->Iesiri1->IsEmpty());

    // The same serial that was refused as unknown is now accepted in the window already open, so
    // the article search must see the new code without a reopening. Its 01500 becomes the line's
    // 1.5.
    Exec("UPDATE nartobj SET codextern = 'ABCDE' WHERE codobiect = 1");
    f->SelectArtBySerieFormatata("ABCDE31122501500X");
    TDataSet *l = IesiriDB->Iesiri1;
    ASSERT_EQ(l->RecordCount(), 1);
    l->First();
    EXPECT_EQ(l->Fields(fIESIRI1_Codobiect)->AsLargeInt(), 1);
    EXPECT_NEAR(l->Fields(fIESIRI1_Cant)->AsFloat(), 1.5, 1e-9);
    // The window keeps the scanned serial and its date after the scan, unlike the stock filters
    // checked below, which must be empty again.
    EXPECT_EQ(f->ScanatDoarSeria, "ABCDE31122501500X");
    EXPECT_EQ(f->ScanatDoarTG, "31.12.2025");
    // the stock is asked for that serial during the scan only
    ASSERT_NE(f->Livrari, nullptr);
    EXPECT_EQ(f->Livrari->DoarSeria, "");
    EXPECT_EQ(f->Livrari->DoarTG, "");
    EXPECT_FALSE(f->flgFromImport);
}

TEST_F(IesiriSeriiDb, WeighedBatchSerialBySerialKindAndProductionDate)
{
    Seteaza("DataProd", "1");
    Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (9561, '2025032L', 1)");
    struct Caz
    {
        const char *nume;
        int tipSerie;
        double cant;
        bool rand;
    };
    // Serial kind 1 takes the batch serial only at a quantity of 1, kind 2 takes it at 2 as well,
    // and kind 0 gets no serial row.
    const Caz cazuri[] = {
        {"unique serial weighed at 2", 1, 2, false},
        {"unique serial weighed at 1", 1, 1, true},
        {"no serial kind", 0, 2, false},
        {"batch serial", 2, 2, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(19);
        TDataSet *l = IesiriDB->Iesiri1;
        l->Append();
        l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(1);
        l->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(c.cant);
        l->Post();
        // The stock row carries the serial kind and points to the line through CodIes1, so the
        // line is written first and its key copied from it.
        TDataSet *ns = IesiriDB->NIRSTOC;
        ns->Append();
        ns->Fields(fNIRSTOC_CodNirStoc)->SetAsLargeInt(-1);
        ns->FieldByName("CodIes1")->SetAsLargeInt(l->Fields(fIESIRI1_Codies1)->AsLargeInt());
        ns->Fields(fNIRSTOC_CodObiect)->SetAsLargeInt(1);
        ns->Fields(fNIRSTOC_CantNir)->SetAsFloat(c.cant);
        ns->Fields(fNIRSTOC_TipSerie)->SetAsInteger(c.tipSerie);
        ns->Post();
        TMemTable s(nullptr);
        s.FieldDefs().Add("CodSerie", ftInteger, 0, true);
        s.FieldDefs().Add("Lot", ftString, 30);
        s.CreateDataSet();
        s.Open();
        s.Append();
        s.FieldByName("CodSerie")->SetAsInteger(9561);
        s.FieldByName("Lot")->SetAsString("2025032L");
        s.Post();
        // Rows are counted against this figure, so the check holds whatever the table contained
        // before the import.
        const int inainte = IesiriDB->NIRSER->RecordCount();
        f->ImportaSeriePeLot(&s);
        TDataSet *ser = IesiriDB->NIRSER;
        ASSERT_EQ(ser->RecordCount(), inainte + (c.rand ? 1 : 0));
        if (!c.rand)
            continue;
        ser->Last();
        EXPECT_EQ(ser->FieldByName("Serie")->AsString(), "2025032L");
        EXPECT_EQ(ser->Fields(fNIRSER_CodSerie)->AsLargeInt(), 9561);
        EXPECT_DOUBLE_EQ(ser->Fields(fNIRSER_CantNir)->AsFloat(), c.cant);
        // The date comes from the batch text 2025032L: year 2025, day 032. January takes 31 days,
        // so day 32 is 1 February.
        EXPECT_EQ(double(ser->Fields(fNIRSER_DataProd)->AsDateTime()), double(EncodeDate(2025, 2, 1)));
    }
}

TEST_F(IesiriSeriiDb, ScannedLineTakesThePartnersDiscount)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        int64_t coloana;
        int promotie;
        double procDisc, adDim;
    };
    // The same 5 percent goes to the discount for column 2 and to the mark-up for column 1. A
    // promotional line and an output of type 23 get neither.
    const Caz cazuri[] = {
        {"delivery note, discount column", 20, 2, 0, 5, 0},
        {"invoice, mark-up column", 19, 1, 0, 0, 5},
        {"promotional line", 20, 2, 1, 0, 0},
        {"output to a subunit", 23, 2, 0, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        // Set after the window is opened, so that opening it cannot replace the values the case
        // relies on.
        f->DiscountPart = 5;
        f->ColDiscPart = c.coloana;
        TDataSet *l = IesiriDB->Iesiri1;
        l->Append();
        l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(1);
        l->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(1);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(10);
        l->FieldByName("Promotie")->SetAsInteger(c.promotie);
        l->Post();
        f->AfterLinieScanataImportata(l);
        EXPECT_DOUBLE_EQ(l->Fields(fIESIRI1_Procdisc)->AsFloat(), c.procDisc);
        EXPECT_DOUBLE_EQ(l->Fields(fIESIRI1_Addim)->AsFloat(), c.adDim);
        // The call may leave the line in edit, so it is posted before the next case opens another
        // window.
        if (l->State() == dsEdit)
            l->Post();
    }
}
} // namespace
