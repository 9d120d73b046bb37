// The customs import window's lines kept in step over the sandbox, headless: what an invoice line passes to its
// customs line and a customs line to its receptions and deliveries, the deletes, the customs header's switches and
// dates, the excise of a product from the month's taxes, and the header's reactions, rates and due dates.
#include "tests/documents/imports/DVIFrmFixture.h"

#include "documents/imports/NTransportDB.h"
#include "documents/linesources/CImpLiniiDoc.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/SysUtils.h"
#include "session/cContCon.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsStari.h"

#include <cmath>

// Opens the import window over a document built in the sandbox, changes one thing and reads the
// outcome from the tables, the window's controls and in places the server. Rows are prepared in
// the function given to Fereastra, which runs before the window exists, so the window reacts only
// to the later edits. New rows carry negative keys, by which the checks find them again until a
// save. The data module, its tables and the window belong to one opened document, which Inchide
// drops without saving what is still in edit. A message has to be announced before the call that
// shows it. A second suite at the end follows a copied red line through the save to what another
// session reads.
FORMS_TEST_ENVIRONMENT;

namespace
{
using dvifrmtest::DVIFrmDb;

// Adds to the window fixture readers that find a row by key without moving the window's cursor,
// and builders for charge lines, taxes of the month and a detached copy of the customs lines.
class DVILiniiDb : public DVIFrmDb
{
protected:
    static TDataSet *D(TDataSet *TDVIDB::*t) { return DVIDB->*t; }
    // Reads the row the table stands on, so the test must have placed the cursor first; Camp below
    // looks a row up by key instead.
    static double N(TDataSet *d, int c) { return d->Fields(c)->AsFloat(); }
    static int64_t I(TDataSet *d, int c) { return d->Fields(c)->AsLargeInt(); }
    // The rows of a table, filters off.
    static int Randuri(TDataSet *d)
    {
        // The clone has a cursor and filter of its own, so counting neither moves the window's
        // current row nor lifts its filter.
        TMemTable c;
        c.CloneCursor(*d, true);
        c.SetFiltered(false);
        return c.RecordCount();
    }
    // The one row of the table with that key, filters off; -1 for every column when there is none.
    static double Camp(TDataSet *d, int Cheie, int64_t Valoare, int c)
    {
        // Searched through a clone for the same reason as in Randuri: moving the real table would
        // change the row the next Scrie edits.
        TMemTable k;
        k.CloneCursor(*d, true);
        k.SetFiltered(false);
        for (k.First(); !k.Eof(); k.Next())
            if (k.Fields(Cheie)->AsLargeInt() == Valoare)
                return k.Fields(c)->AsFloat();
        // A missing row and a stored -1 look the same to the caller, so compare with -1 only on
        // columns that cannot hold it, such as the positive quantities here.
        return -1;
    }
    // A charge line of the customs declaration.
    static void LinieTaxa(TDVIDB *m, int64_t Cheie, const char *Tip, double Valoare, double TVA)
    {
        // The new line stays current after the post, and several tests count on it by calling
        // Scrie on the customs lines right afterwards. Account 7 is a marker that the excise
        // recalculation test looks for later.
        Rand(m->DVI1, Cheie,
             {{fDVI1_TipLinie, Variant(String(Tip))}, {fDVI1_Valoare, Variant(Valoare)}, {fDVI1_TVA, Variant(TVA)},
              {fDVI1_ContDiscount, Variant(7LL)}, {fDVI1_Cant, Variant(1.0)}, {fDVI1_DenObiect, Variant(String(Tip))}});
    }
    // A tax of the month: its value, mode, accounts and whether the supplier bills it.
    void Taxa(int64_t Cod, double Valoare, int Mod, int64_t Cont, int64_t ContChelt, int Facturabil)
    {
        // Cod serves as the key of the tax, of its monthly row and as part of its name, since
        // QString puts the first argument in each place marked %1.
        Exec(QString("INSERT INTO ntaxe (codtaxa, den_taxa) VALUES (%1, 'Acciza %1') ON CONFLICT DO NOTHING").arg(Cod));
        // The row starts in January 2000 and has no withholding, so the cases differ only in
        // value, mode, accounts and who bills the tax.
        Exec(QString("INSERT INTO ntaxe1 (codntaxe1, codtaxa, valoare, laceaplic, codcont, codcontchelt, facturabil, "
                     "stopaj, anstart, lunastart) VALUES (%1, %1, %2, %3, %4, %5, %6, 0, 2000, 1)")
                 .arg(Cod)
                 .arg(Valoare)
                 .arg(Mod)
                 .arg(Cont)
                 .arg(ContChelt)
                 .arg(Facturabil));
    }
    // The month's taxes made again by the server's routine with those just added, and read again.
    void LunaTaxelor()
    {
        // Call this after the Taxa rows are in and before the window opens; a tax inserted later
        // is not in the set built here.
        KConst->GetNTaxeLuna();
        CopiiLuna();
        Holder();
    }
    // An empty working copy of the customs lines with one product line.
    static std::unique_ptr<TMemTable> Copie(const char *Tip, int64_t CodAccize, double PretImport, double Cant)
    {
        // The field definitions come from the real customs table, so the fDVI1 positions fit the
        // copy as well. The caller owns the copy, and what is calculated on it leaves the
        // document's own lines alone.
        auto c = std::make_unique<TMemTable>();
        c->CopyFieldDefs(*DVIDB->DVI1);
        c->CreateDataSet();
        c->Open();
        c->Append();
        c->Fields(fDVI1_CodDVI1)->SetAsLargeInt(-1);
        c->Fields(fDVI1_TipLinie)->SetAsString(Tip);
        c->Fields(fDVI1_CodObiect)->SetAsLargeInt(1);
        c->Fields(fDVI1_CodAccize)->SetAsLargeInt(CodAccize);
        c->Fields(fDVI1_PretImport)->SetAsFloat(PretImport);
        c->Fields(fDVI1_Cant)->SetAsFloat(Cant);
        // The product takes place 1, so an excise line made for it is expected at place 2.
        c->Fields(fDVI1_IndexLocal)->SetAsInteger(1);
        c->Post();
        return c;
    }
};

// ---- invoice line, customs line, receptions ----

TEST_F(DVILiniiDb, AnInvoiceLinesQuantityAndPriceReachItsCustomsLineThroughTheTwoParities)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI,
                           [this](TDVIDB *m)
                           {
                               Document(m);
                               m->Intrari1->First();
                               // Written before the window exists, so the parity alone changes and
                               // the customs line keeps its quantity of 2 and its parity of 1.
                               Scrie(m->Intrari1, {{fINTRARI1_Paritate, Variant(2.0)}});
                           });
    ASSERT_NE(w, nullptr);
    TDataSet *l = DVIDB->Intrari1, *v = DVIDB->DVI1;
    ASSERT_EQ(N(v, fDVI1_Paritate), 1);
    // Quantities are carried over by the ratio of the parities: 10 units of parity 2 are 10 × 2 /
    // 1 = 20 units on the customs line.
    Scrie(l, {{fINTRARI1_Cant, Variant(10.0)}});
    EXPECT_EQ(Camp(v, fDVI1_CodDVI1, -1, fDVI1_Cant), 20);
    // The price goes the opposite way, 6 × 1 / 2 = 3, which keeps the value equal on both lines:
    // 10 × 6 = 20 × 3.
    Scrie(l, {{fINTRARI1_PU, Variant(6.0)}});
    EXPECT_EQ(Camp(v, fDVI1_CodDVI1, -1, fDVI1_PretValuta), 3);
    // the unit's other columns follow as they are
    Scrie(l, {{fINTRARI1_PUMaximal, Variant(7.5)}, {fINTRARI1_CodCentru, Variant(12LL)}});
    EXPECT_EQ(Camp(v, fDVI1_CodDVI1, -1, fDVI1_PUMaximal), 7.5);
    EXPECT_EQ(Camp(v, fDVI1_CodDVI1, -1, fDVI1_CodCentru), 12);
    Inchide();
}

// Follows one price along its path: currency price times rate gives the import price, which is
// copied to the original price and to the reception's purchase price.
TEST_F(DVILiniiDb, ACustomsPriceInCurrencyGivesTheImportPriceThatReachesTheReceptionUnrounded)
{
    Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    TDataSet *v = DVIDB->DVI1, *s = DVIDB->NirStoc;
    Scrie(T(), {{fINTRARI_Moneda, Variant(2LL)}, {fINTRARI_Curs, Variant(4.9731)}});
    // a new rate: every goods line's import price again
    EXPECT_DOUBLE_EQ(N(v, fDVI1_PretImport), 4.9731 * 500);
    Scrie(v, {{fDVI1_PretValuta, Variant(3.3333333)}});
    // not rounded to a price's decimals anywhere on the way
    const double pret = N(v, fDVI1_PretImport);
    // About 16.577, with a long tail of decimals. The two checks after it compare exactly, so a
    // rounding at either copy would show.
    EXPECT_DOUBLE_EQ(pret, 4.9731 * 3.3333333);
    EXPECT_EQ(N(v, fDVI1_PretOriginal), pret);
    EXPECT_EQ(Camp(s, fNIRSTOC_CodDVI1, -1, fNIRSTOC_PretAchiz), pret);
    Inchide();
}

// The sign of the customs quantity decides which side holds the goods: a positive one has a stock
// line under a receipt note, a negative one a delivery total with the quantity made positive.
TEST_F(DVILiniiDb, ACustomsQuantityTurnedNegativeMovesItsReceptionToADeliveryAndBack)
{
    Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    TDataSet *v = DVIDB->DVI1, *s = DVIDB->NirStoc, *t = DVIDB->LivrTot;
    Scrie(v, {{fDVI1_Cant, Variant(5.0)}});
    EXPECT_EQ(Camp(s, fNIRSTOC_CodDVI1, -1, fNIRSTOC_CantFurn), 5);
    EXPECT_EQ(Randuri(t), 0);
    // Crossing zero removes the stock line and the receipt note it leaves empty, then creates a
    // delivery total of 5 tied to the same customs line.
    Scrie(v, {{fDVI1_Cant, Variant(-5.0)}});
    EXPECT_EQ(Camp(s, fNIRSTOC_CodDVI1, -1, fNIRSTOC_CantFurn), -1); // no stock line left
    EXPECT_EQ(Randuri(DVIDB->NIR), 0);
    EXPECT_EQ(Camp(t, fLIVRTOT_CodIesInt1, -1, fLIVRTOT_Cant), 5);
    // The way back has to build the stock line again, since the previous step deleted it together
    // with its note.
    Scrie(v, {{fDVI1_Cant, Variant(5.0)}});
    EXPECT_EQ(Randuri(t), 0);
    EXPECT_EQ(Camp(s, fNIRSTOC_CodDVI1, -1, fNIRSTOC_CantFurn), 5);
    Inchide();
}

// With a percentage on the line, the typed price is taken as the price before it and the line's
// own price is worked out again. On a discount or surcharge line the quantity column holds the
// percentage.
TEST_F(DVILiniiDb, APriceTypedOnALineWithAPercentageBecomesItsOriginalAndADiscountsValueItsPercentage)
{
    Fereastra(&TDVIDB::V_LISTA_DVI,
              [this](TDVIDB *m)
              {
                  Document(m);
                  m->Intrari1->First();
                  Scrie(m->Intrari1, {{fINTRARI1_AdDim, Variant(10.0)}, {fINTRARI1_PretOrig, Variant(500.0)}});
                  // A surcharge line that starts at 0 % and value 0, so the percentage checked at
                  // the end can come only from the value typed there.
                  Rand(m->Intrari1, -3,
                       {{fINTRARI1_TipLinie, Variant(String("G"))}, {fINTRARI1_Cant, Variant(0.0)},
                        {fINTRARI1_Valoare, Variant(0.0)}, {fINTRARI1_DenObiect, Variant(String("Majorare"))}});
              });
    TDataSet *l = DVIDB->Intrari1;
    l->First();
    // The typed 100 becomes the original price; with 10 % on top the price is 100 × 1.1 = 110 and
    // the coefficient 1.1.
    Scrie(l, {{fINTRARI1_PU, Variant(100.0)}});
    EXPECT_EQ(N(l, fINTRARI1_PretOrig), 100);
    EXPECT_DOUBLE_EQ(N(l, fINTRARI1_PU), 110);
    EXPECT_DOUBLE_EQ(N(l, fINTRARI1_CoefDiscMaj), 1.1);
    // the article line back to a value of 1000, the discount's value over it
    Scrie(l, {{fINTRARI1_AdDim, Variant(0.0)}});
    // The percentage was cleared in the step before; with 10 % still on the line the typed 500
    // would end as 550 and the value would not be 1000.
    Scrie(l, {{fINTRARI1_PU, Variant(500.0)}});
    ASSERT_DOUBLE_EQ(N(l, fINTRARI1_Valoare), 1000);
    ASSERT_TRUE(l->Locate("CodIntr1", Variant(-3LL), {}));
    // 50 over the article value of 1000 is 5 %, which lands in the quantity column.
    Scrie(l, {{fINTRARI1_Valoare, Variant(50.0)}});
    EXPECT_DOUBLE_EQ(N(l, fINTRARI1_Cant), 5);
    Inchide();
}

// The lines are worth 1000, 0.3 and a charge of 0.2, so the total is 1000.5 with charges and
// 1000.3 for the products alone. Values such as 0.1 and 0.3 have no exact binary form, which is
// why the sum is checked in decimals.
TEST_F(DVILiniiDb, TheCustomsTotalIsTheExactSumOfTheLinesChargesOnlyWhileTaxesAreNotIncluded)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI,
                           [this](TDVIDB *m)
                           {
                               Document(m);
                               // Charges enter the total only with this switch off, so it is set
                               // before the window first adds up the lines.
                               Scrie(m->DVI, {{fDVI_TaxeIncluse, Variant(0LL)}});
                               m->DVI1->First();
                               Scrie(m->DVI1, {{fDVI1_PretOriginal, Variant(500.0)}, {fDVI1_Valoare, Variant(1000.0)}});
                               Rand(m->DVI1, -6,
                                    {{fDVI1_TipLinie, Variant(String("S"))}, {fDVI1_Cant, Variant(3.0)},
                                     {fDVI1_PretImport, Variant(0.1)}, {fDVI1_PretOriginal, Variant(0.1)},
                                     {fDVI1_Valoare, Variant(0.3)}, {fDVI1_Paritate, Variant(1.0)}});
                               // The charge starts at zero; its value is typed later, with the
                               // window open, so that the window itself has to make the total
                               // again.
                               LinieTaxa(m, -5, "X", 0, 0);
                           });
    TDataSet *v = DVIDB->DVI1;
    // the lines' values added up by the server, as they stand, against a total
    auto egal = [this, v](double Total, bool CuTaxe)
    {
        TMemTable c;
        c.CloneCursor(*v, true);
        // Each value is written out as a numeric literal and PostgreSQL adds them, so no error of
        // floating point addition enters the expected side.
        String s = "0::numeric";
        for (c.First(); !c.Eof(); c.Next())
            if (CuTaxe || c.Fields(fDVI1_TipLinie)->AsString() == "=" || c.Fields(fDVI1_TipLinie)->AsString() == "S")
                s += " + " + TBcd::FromDouble(c.Fields(fDVI1_Valoare)->AsFloat()).ToText() + "::numeric";
        return Val("SELECT ((" + s + ") = " + TBcd::FromDouble(Total).ToText() + "::numeric)::text").toStdString();
    };
    ASSERT_TRUE(v->Locate("CodDVI1", Variant(-5LL), {}));
    // This edit makes the window recompute the header's total, which is read right after it.
    Scrie(v, {{fDVI1_Valoare, Variant(0.2)}});
    const double total = N(DVIDB->DVI, fDVI_ValTotala);
    EXPECT_EQ(egal(total, true), "true");
    EXPECT_EQ(egal(total, false), "false");
    EXPECT_EQ(w->PValoareTotala->Caption().toStdString(), FormatFloat("#,##0.00", total).toStdString());
    // included taxes: the products alone
    Scrie(DVIDB->DVI, {{fDVI_TaxeIncluse, Variant(1LL)}});
    // With the taxes included the column's sum leaves the charge out and must be exactly 1000.3.
    EXPECT_EQ(egal(w->SumaColoanaValoare(), false), "true");
    Inchide();
}

// ---- deletes ----

TEST_F(DVILiniiDb, DeletingAnInvoiceLineTakesItsCustomsAndReceptionLines)
{
    // a surcharge of 10 % on the invoice and a customs tax of 10 % on the customs line, each over 1000
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI,
                           [this](TDVIDB *m)
                           {
                               // The document's article line is worth 2 × 500 = 1000 and is the
                               // base of both percentages added below.
                               Document(m);
                               Rand(m->Intrari1, -3,
                                    {{fINTRARI1_TipLinie, Variant(String("G"))}, {fINTRARI1_Cant, Variant(10.0)},
                                     {fINTRARI1_Valoare, Variant(100.0)}, {fINTRARI1_DenObiect, Variant(String("G"))}});
                               m->DVI1->First();
                               Scrie(m->DVI1, {{fDVI1_PretOriginal, Variant(500.0)}, {fDVI1_Valoare, Variant(1000.0)}});
                               LinieTaxa(m, -5, "X", 100, 0);
                               // The charge line just added is still current, so the 10 goes into
                               // its quantity, where a charge keeps its percentage: 10 % of 1000
                               // is the 100 given above.
                               Scrie(m->DVI1, {{fDVI1_Cant, Variant(10.0)}});
                           });
    DVIDB->Intrari1->First();
    // The handler is called directly and acts on the current invoice line, hence the move to the
    // first row before it.
    w->BDelArtClick(w->BDelArt);
    EXPECT_EQ(Randuri(DVIDB->Intrari1), 1);
    // both recomputed after the delete: nothing left for them to act on
    EXPECT_EQ(Camp(DVIDB->Intrari1, fINTRARI1_CodIntr1, -3, fINTRARI1_Valoare), 0);
    EXPECT_EQ(Camp(DVIDB->DVI1, fDVI1_CodDVI1, -5, fDVI1_Valoare), 0);
    // The flag that holds back the recalculation must be down again after the delete, or later
    // edits would leave the charges at their old values.
    EXPECT_FALSE(w->SkipTaxeAccizeRecalcul);
    // The row left is the charge line -5; the customs line of the deleted article is gone.
    EXPECT_EQ(Randuri(DVIDB->DVI1), 1);
    EXPECT_EQ(Randuri(DVIDB->NirStoc), 0);
    // the customs header stays, the empty receipt note goes
    EXPECT_EQ(Randuri(DVIDB->DVI), 1);
    EXPECT_EQ(Randuri(DVIDB->NIR), 0);
    Inchide();
}

TEST_F(DVILiniiDb, OverDeliveryNotesATakenOverLineIsKept)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI,
                           [this](TDVIDB *m)
                           {
                               // Set before the window opens, because the kind of invoice decides
                               // whether the document works without receipt notes, which the
                               // assertion below confirms.
                               T()->Fields(fINTRARI_TipFactura)->SetAsInteger(10);
                               Document(m);
                               m->Intrari1->First();
                               // The link to a delivery note is what marks the line as taken over
                               // and makes the delete refuse it.
                               Scrie(m->Intrari1, {{fINTRARI1_NrDocLink, Variant(String("AV 12"))}});
                           });
    ASSERT_TRUE(DVIDB->DVIFaraNir);
    Mesaj m;
    // The expectation has to be in place before DeleteLArtDoc, which opens the message and waits
    // for its answer.
    ExpectMessage(m);
    DVIDB->Intrari1->First();
    w->DeleteLArtDoc();
    EXPECT_EQ(m.text.toStdString(), "Nu poti sterge preluarea de pe aviz");
    EXPECT_EQ(Randuri(DVIDB->Intrari1), 1);
    EXPECT_EQ(Randuri(DVIDB->DVI1), 1);
    Inchide();
}

TEST_F(DVILiniiDb, TheDeleteButtonsActOnlyWhileTheDocumentIsEditedAndOnEverySelectedRow)
{
    Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    // A real save is the way to a browsed document here; the same document is then put back in
    // edit for the second half.
    T()->NetPost();
    ASSERT_EQ(T()->NetState(), dsNetBrowse);
    // a browsed document: the buttons and the VAT title do nothing
    DVIDB->NirStoc->First();
    f->BDelNirStocClick(f->BDelNirStoc);
    f->BDelArtClick(f->BDelArt);
    EXPECT_EQ(Randuri(DVIDB->NirStoc), 1);
    EXPECT_EQ(Randuri(DVIDB->Intrari1), 1);
    const bool tva = f->TaxeAccizeObj->TVAVama();
    // Asks for the opposite of the present setting, so an unchanged value proves that the click
    // was ignored and not that it asked for what was already there.
    f->LArtDVI1Columns7TitleButtonClick(!tva);
    EXPECT_EQ(f->TaxeAccizeObj->TVAVama(), tva);
    // edited: two of three rows picked, both go and the third stays
    T()->NetEdit();
    TDataSet *s = DVIDB->NirStoc;
    // The new stock lines take the keys of their note and customs line from the current rows
    // instead of assuming -1, since the document has been saved in between.
    for (int64_t k : {-2, -3})
        Rand(s, k,
             {{fNIRSTOC_CodNir, Variant(static_cast<long long>(I(DVIDB->NIR, fNIR_CodNir)))},
              {fNIRSTOC_CodDVI1, Variant(static_cast<long long>(I(DVIDB->DVI1, fDVI1_CodDVI1)))},
              {fNIRSTOC_CodObiect, Variant(1LL)}, {fNIRSTOC_CantFurn, Variant(1.0)}, {fNIRSTOC_Paritate, Variant(1.0)},
              {fNIRSTOC_Denobiect, Variant(String("Strung"))}});
    ASSERT_EQ(Randuri(s), 3);
    ASSERT_TRUE(s->Locate("CodNirStoc", Variant(-2LL), {}));
    // Selection works on the current row, so each Locate must come right before the call that
    // marks the row.
    f->LNirStoc->SelectedRows()->SetCurrentRowSelected(true);
    ASSERT_TRUE(s->Locate("CodNirStoc", Variant(-3LL), {}));
    f->LNirStoc->SelectedRows()->SetCurrentRowSelected(true);
    // The cursor stands on -3, so the loss of -2 as well shows that the delete goes through the
    // selection and not just the current row.
    f->BDelNirStocClick(f->BDelNirStoc);
    EXPECT_EQ(Randuri(s), 1);
    EXPECT_EQ(Camp(s, fNIRSTOC_CodNirStoc, -2, fNIRSTOC_CantFurn), -1);
    EXPECT_EQ(Camp(s, fNIRSTOC_CodNirStoc, -3, fNIRSTOC_CantFurn), -1);
    Inchide();
}

// ---- the customs header ----

TEST_F(DVILiniiDb, TheImportTypeSetsTheVATAccountAndATemporaryImportClearsTheTwoSwitches)
{
    Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    TDVIDB *m = DVIDB;
    // Two different accounts are put in by hand, so the checks can tell which one the import type
    // picked without relying on the firm's settings.
    m->ContTVAVama = 4426;
    m->ContPartidaSimpla = 8035;
    TDataSet *d = m->DVI;
    Scrie(d, {{fDVI_TaxeIncluse, Variant(1LL)}, {fDVI_FisaVama, Variant(1LL)}});
    // Type 1 clears both switches and takes the single entry account 8035.
    Scrie(d, {{fDVI_TipImport, Variant(1LL)}});
    EXPECT_EQ(I(d, fDVI_TaxeIncluse), 0);
    EXPECT_EQ(I(d, fDVI_FisaVama), 0);
    EXPECT_EQ(I(d, fDVI_ContTVA), 8035);
    // Both switches go on again while the import is still temporary. Going back to type 0 must
    // then change only the account to 4426 and leave them as they are.
    Scrie(d, {{fDVI_TaxeIncluse, Variant(1LL)}, {fDVI_FisaVama, Variant(1LL)}});
    Scrie(d, {{fDVI_TipImport, Variant(0LL)}});
    EXPECT_EQ(I(d, fDVI_ContTVA), 4426);
    EXPECT_EQ(I(d, fDVI_TaxeIncluse), 1);
    EXPECT_EQ(I(d, fDVI_FisaVama), 1);
    Inchide();
}

// The switches depend on one another through the window's reactions to the customs header, so
// after each write both the stored column and the control are checked.
TEST_F(DVILiniiDb, IncludedTaxesUncheckAndDisableTheExpenseSwitchAndHideItsAccount)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    TDataSet *d = DVIDB->DVI;
    // The expense switch can be used only without included taxes, so these are turned off first to
    // see it enabled and its account shown.
    Scrie(d, {{fDVI_TaxeIncluse, Variant(0LL)}, {fDVI_TaxePeChelt, Variant(1LL)}});
    EXPECT_TRUE(w->ChkTaxePeChelt->Enabled());
    EXPECT_TRUE(w->BContChelt->Visible());
    Scrie(d, {{fDVI_TaxeIncluse, Variant(1LL)}});
    EXPECT_FALSE(w->ChkTaxePeChelt->Enabled());
    EXPECT_FALSE(w->ChkTaxePeChelt->Checked());
    // The stored column has to follow the check box, otherwise a hidden choice would still be
    // saved.
    EXPECT_EQ(I(d, fDVI_TaxePeChelt), 0);
    EXPECT_FALSE(w->BContChelt->Visible());
    EXPECT_TRUE(w->TaxeAccizeObj->TaxeIncluse());
    // the customs ledger switch shows the office and hides the VAT account; the customs obligations owe the
    // customs value only under it
    Scrie(d, {{fDVI_ValDocVama, Variant(1234.567)}});
    Scrie(d, {{fDVI_FisaVama, Variant(1LL)}});
    EXPECT_TRUE(w->BVama->Visible());
    EXPECT_FALSE(w->BContTVA->Visible());
    // The customs value 1234.567 is rounded to two decimals, 1234.57, before it becomes the amount
    // owed.
    EXPECT_EQ(w->ScadenteVama->ValDoc, 1234.57);
    Scrie(d, {{fDVI_FisaVama, Variant(0LL)}});
    EXPECT_EQ(w->ScadenteVama->ValDoc, 0);
    EXPECT_TRUE(w->BContTVA->Visible());
    Inchide();
}

// A note must be dated in the working month even when the customs date is not: the day is kept and
// moved into that month, and a day the month lacks becomes its first day.
TEST_F(DVILiniiDb, ACustomsDateOutsideTheWorkingMonthReachesTheNotesInsideIt)
{
    // April has no 31st, so 31 March becomes 1 April and not 30 April.
    EXPECT_EQ(TFrmDVI::DataInLunaLucru(EncodeDate(2024, 3, 31), 2024, 4), EncodeDate(2024, 4, 1));
    EXPECT_EQ(TFrmDVI::DataInLunaLucru(EncodeDate(2024, 3, 15), 2024, 4), EncodeDate(2024, 4, 15));
    EXPECT_EQ(TFrmDVI::DataInLunaLucru(EncodeDate(2024, 4, 30), 2024, 4), EncodeDate(2024, 4, 30));
    g_AnLuna->SkipPropagarePeServer = true;
    // The working month is set before the window opens, so the notes' dates are worked out against
    // April 2024 from the start.
    g_AnLuna->SetLucru({2024, 4});
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI,
                           [this](TDVIDB *m)
                           {
                               Document(m);
                               Rand(m->Livr, -1, {{fLIVR_CarnetLivr, Variant(1740LL)}});
                           });
    struct Caz
    {
        TDateTime vama, note;
    } cazuri[] = {{EncodeDate(2024, 3, 31), EncodeDate(2024, 4, 1)}, {EncodeDate(2024, 3, 15), EncodeDate(2024, 4, 15)}};
    for (const Caz &c : cazuri)
    {
        // Only an undated note takes the customs date, so both dates are emptied before each case;
        // otherwise the second case would still see 1 April from the first.
        Scrie(DVIDB->NIR, {{fNIR_DataNir, Variant()}});
        Scrie(DVIDB->Livr, {{fLIVR_DataLivr, Variant()}});
        Scrie(DVIDB->DVI, {{fDVI_DataDoc, Variant(c.vama)}});
        EXPECT_EQ(DVIDB->NIR->Fields(fNIR_DataNir)->AsDateTime(), c.note);
        EXPECT_EQ(DVIDB->Livr->Fields(fLIVR_DataLivr)->AsDateTime(), c.note);
        // The customs due dates count from the customs date as typed, not from the one moved into
        // the working month.
        EXPECT_EQ(w->ScadentaElemVama->DataReferinta(), c.vama);
    }
    // a dated note keeps its date
    Scrie(DVIDB->DVI, {{fDVI_DataDoc, Variant(EncodeDate(2024, 4, 20))}});
    // 15 April is left from the last case, although the customs date is now the 20th.
    EXPECT_EQ(DVIDB->NIR->Fields(fNIR_DataNir)->AsDateTime(), EncodeDate(2024, 4, 15));
    Inchide();
}

TEST_F(DVILiniiDb, UncheckingTheVATTitleZeroesTheArticleLinesVATAndKeepsTheChargesOwn)
{
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI,
                           [this](TDVIDB *m)
                           {
                               Document(m);
                               m->DVI1->First();
                               // The rate of 19 % is stored along with the amount, so the tax can
                               // be brought back after it was zeroed: 1000 × 19 % = 190.
                               Scrie(m->DVI1, {{fDVI1_PretOriginal, Variant(500.0)}, {fDVI1_Valoare, Variant(1000.0)},
                                               {fDVI1_ProcTVA, Variant(19.0)}, {fDVI1_TVA, Variant(190.0)}});
                               LinieTaxa(m, -5, "C", 10, 1.9);
                           });
    // Only article lines lose their tax; the charge line -5 holds an amount of its own, 1.9, which
    // must survive.
    w->SetTVADVI1(false);
    EXPECT_EQ(Camp(DVIDB->DVI1, fDVI1_CodDVI1, -1, fDVI1_TVA), 0);
    EXPECT_EQ(Camp(DVIDB->DVI1, fDVI1_CodDVI1, -5, fDVI1_TVA), 1.9);
    w->SetTVADVI1(true);
    EXPECT_EQ(Camp(DVIDB->DVI1, fDVI1_CodDVI1, -1, fDVI1_TVA), 190);
    // the title's check box: the VAT at customs of the charges' engine follows it
    w->LArtDVI1Columns7TitleButtonClick(false);
    EXPECT_FALSE(w->TaxeAccizeObj->TVAVama());
    EXPECT_EQ(Camp(DVIDB->DVI1, fDVI1_CodDVI1, -1, fDVI1_TVA), 0);
    Inchide();
}

// ---- excise and the customs page's commands ----

TEST_F(DVILiniiDb, TheTaxAmountOfAProductLineByModeAndWithholding)
{
    // With a value of 1000 and a rate of 20, 166.67 is the tax contained in the value, 1000 × 20 /
    // 120 rounded to two decimals, and 200 is the tax on top of it, 1000 × 20 / 100.
    struct Caz
    {
        const char *tip;
        int mod;
        bool stopaj;
        double suma;
    } cazuri[] = {
        {"=", 1, false, 166.67}, {"=", 2, false, 200}, {"=", 3, false, 0},  {"=", 4, false, 0},
        {"=", 5, false, 166.67}, {"=", 6, false, 200}, {"=", 7, false, 200}, {"=", 1, true, 166.67},
        {"=", 2, true, 200},     {"=", 3, true, 200},  {"=", 7, true, 0},    {"S", 7, false, 0},
    };
    // Withholding changes the result only in modes 3 and 7 of those tried both ways: mode 3 goes
    // from 0 to 200 and mode 7 from 200 to 0. A service line in mode 7 gives 0 where a product
    // gives 200.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.tip) + " " + std::to_string(c.mod) + (c.stopaj ? " withheld" : ""));
        TTaxaObj t("Accize", 3, nullptr);
        t.Proc = 20;
        t.Calcul = c.mod;
        t.StopajLaSursa = c.stopaj;
        // 10 units at 100: a value of 1000
        EXPECT_DOUBLE_EQ(TFrmDVI::GetValTaxa(c.tip, 100, 10, t), c.suma);
    }
}

// An excise line needs a known tax with both accounts set and not billed by the supplier; the
// product's copy then grows from one row to two. Which column is filled depends on the mode.
TEST_F(DVILiniiDb, AnExciseLineFollowsAProductOnlyForATaxThatApplies)
{
    // The arguments after the code are value, mode, tax account, expense account and billed by the
    // supplier. The last three taxes each break a single condition.
    Taxa(9701, 1.5, 7, 446, 635, 0);
    Taxa(9702, 20, 6, 446, 635, 0);
    Taxa(9703, 20, 3, 446, 635, 0);
    Taxa(9704, 20, 7, 446, 635, 1); // billed by the supplier
    Taxa(9705, 20, 7, 0, 635, 0);   // no tax account
    Taxa(9706, 20, 7, 446, 0, 0);   // no expense account
    LunaTaxelor();
    // Makes sure the month's taxes were really read; without any, the cases that expect no excise
    // line would pass for the wrong reason.
    ASSERT_TRUE(KConst->GetNTaxeLuna()->Locate("CodTaxa", Variant(9701LL), {}));
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    struct Caz
    {
        // A fixed sum goes into the value, 1.5 × 10 units = 15, while a percentage goes into the
        // quantity column as 20 with the value still 0. A service gets the line but no amount.
        const char *nume, *tip;
        int64_t taxa;
        int randuri;
        double cant, valoare;
    } cazuri[] = {
        {"fixed sum per unit", "=", 9701, 2, 0, 15},   {"percentage of the acquisition", "=", 9702, 2, 20, 0},
        {"markup based", "=", 9703, 2, 0, 0},          {"service", "S", 9701, 2, 0, 0},
        {"billed by the supplier", "=", 9704, 1, 0, 0}, {"no tax account", "=", 9705, 1, 0, 0},
        {"no expense account", "=", 9706, 1, 0, 0},     {"no such tax", "=", 9799, 1, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        auto k = Copie(c.tip, c.taxa, 10, 10);
        // Each case works on a fresh copy, so an excise line from one case cannot be counted in
        // the next.
        w->DoCalculTaxeAccize(k.get(), 2);
        ASSERT_EQ(k->RecordCount(), c.randuri);
        if (c.randuri < 2)
            continue;
        // The excise line is expected after its product, so it is the last row.
        k->Last();
        EXPECT_EQ(k->Fields(fDVI1_TipLinie)->AsString().toStdString(), "A");
        EXPECT_EQ(k->Fields(fDVI1_DenUM)->AsString().toStdString(), "%");
        EXPECT_EQ(k->Fields(fDVI1_IndexLocal)->AsInteger(), 2);
        EXPECT_EQ(N(k.get(), fDVI1_Cant), c.cant);
        EXPECT_EQ(N(k.get(), fDVI1_Valoare), c.valoare);
    }
    Inchide();
}

// The recalculation writes new values only when the lines it works out match the lines already
// there. Otherwise it leaves the document alone, so amounts typed by hand are not lost.
TEST_F(DVILiniiDb, TheExciseRecalculationReplacesValuesOnlyOfTheSameSetOfLines)
{
    Taxa(9701, 1.5, 7, 446, 635, 0);
    LunaTaxelor();
    // a product with its excise line, and a product newly subject to excise without one
    Fereastra(&TDVIDB::V_LISTA_DVI,
              [this](TDVIDB *m)
              {
                  Document(m);
                  m->DVI1->First();
                  Scrie(m->DVI1, {{fDVI1_CodAccize, Variant(9701LL)}, {fDVI1_Cant, Variant(10.0)},
                                  {fDVI1_PretOriginal, Variant(500.0)}, {fDVI1_Valoare, Variant(5000.0)},
                                  {fDVI1_IndexLocal, Variant(1LL)}});
                  // 99 is a deliberately wrong amount: it shows whether the recalculation has
                  // replaced the value.
                  LinieTaxa(m, -5, "A", 99, 0);
                  // Puts the excise line right after its product, which has place 1; the second
                  // product below takes place 3.
                  Scrie(m->DVI1, {{fDVI1_IndexLocal, Variant(2LL)}});
                  Rand(m->DVI1, -6,
                       {{fDVI1_TipLinie, Variant(String("="))}, {fDVI1_CodObiect, Variant(1LL)},
                        {fDVI1_CodAccize, Variant(9701LL)}, {fDVI1_Cant, Variant(4.0)},
                        {fDVI1_IndexLocal, Variant(3LL)}, {fDVI1_Paritate, Variant(1.0)}});
              });
    TDataSet *v = DVIDB->DVI1;
    // The second product would need an excise line too, which makes four lines against the three
    // present, so nothing is replaced and 99 stays.
    f->BAccizeClick(f->BAccize);
    EXPECT_EQ(Randuri(v), 3);
    EXPECT_EQ(Camp(v, fDVI1_CodDVI1, -5, fDVI1_Valoare), 99);
    // the second product no longer subject to excise: the same set of lines, the value replaced
    ASSERT_TRUE(v->Locate("CodDVI1", Variant(-6LL), {}));
    // Without its tax the second product needs no excise line, so three lines stand against three
    // and the first product's value can be written: 1.5 × 10 = 15.
    Scrie(v, {{fDVI1_CodAccize, Variant(0LL)}});
    f->BAccizeClick(f->BAccize);
    EXPECT_EQ(Randuri(v), 3);
    EXPECT_EQ(Camp(v, fDVI1_CodDVI1, -5, fDVI1_Valoare), 15);
    EXPECT_EQ(Camp(v, fDVI1_CodDVI1, -5, fDVI1_ContDiscount), 7); // its account kept
    Inchide();
}

TEST_F(DVILiniiDb, ProductsWithExciseNeedACustomsRate)
{
    // A rate of 1 counts as not filled in, the same as 0, because the purchase is taken to be in
    // another currency.
    for (double curs : {1.0, 0.0})
    {
        SCOPED_TRACE(curs);
        // The rate is written after Document, which sets it to 1 itself.
        Fereastra(&TDVIDB::V_LISTA_DVI, [this, curs](TDVIDB *m) { Document(m); T()->Fields(fINTRARI_Curs)->SetAsFloat(curs); });
        Mesaj m;
        ExpectMessage(m);
        f->AdaugautomatarticolecuaccizeDVI1Click(nullptr);
        EXPECT_EQ(m.text.toStdString(), "Introdu curs in vama!");
        EXPECT_EQ(Randuri(DVIDB->DVI1), 1);
        EXPECT_EQ(Randuri(DVIDB->NirStoc), 1);
        // Closes the window and releases the module, so the next rate starts from a new document.
        Inchide();
    }
}

// Under regime 1 the mark goes 0, 1, 3 and back to 0, and a 2 moves on to 3. Under regime 3 it
// goes to 0 from both values tried, since no mark is allowed there.
TEST_F(DVILiniiDb, TheNonDeductibleMarkCyclesUnderTheRegimesThatAllowIt)
{
    struct Caz
    {
        int64_t tipTVA, de, in;
    } cazuri[] = {{1, 0, 1}, {1, 1, 3}, {1, 3, 0}, {1, 2, 3}, {2, 0, 1}, {4, 1, 3}, {3, 1, 0}, {3, 0, 0}};
    // The table lists the regime first, but the function takes the present mark first and the
    // regime second.
    for (const Caz &c : cazuri)
        EXPECT_EQ(TFrmDVI::UrmatorTVANeded(c.de, c.tipTVA), c.in) << c.tipTVA << ": " << c.de;
    Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); T()->Fields(fINTRARI_TipTVA)->SetAsInteger(1); });
    // The customs line has no mark yet, which reads as 0, so one click under regime 1 gives 1.
    f->LArtDVI1EditButtonClick("TVANeded");
    EXPECT_EQ(I(DVIDB->DVI1, fDVI1_TVANeded), 1);
    Inchide();
}

TEST_F(DVILiniiDb, MovingTheLastLineToTheEndStillGivesItALargerOrder)
{
    Fereastra(&TDVIDB::V_LISTA_DVI,
              [this](TDVIDB *m)
              {
                  Document(m);
                  m->DVI1->First();
                  // The only line has place 4, so it is already the last; the move must still give
                  // it the highest place plus one, 5.
                  Scrie(m->DVI1, {{fDVI1_IndexLocal, Variant(4LL)}});
                  T()->Fields(fINTRARI_Curs)->SetAsFloat(2);
              });
    TDataSet *v = DVIDB->DVI1;
    v->Last();
    f->MutaLinieLaSfarsitClick(nullptr);
    EXPECT_EQ(I(v, fDVI1_IndexLocal), 5);
    EXPECT_EQ(N(v, fDVI1_PretImport), 1000); // the rate times the price in currency
    Inchide();
}

// ---- header changes ----

TEST_F(DVILiniiDb, HeaderChangesOfCurrencyRegimeStageAndSupplier)
{
    // The three customs lines carry the marks 2, 1 and 3, one of each kind, so every regime shows
    // which marks it clears.
    Fereastra(&TDVIDB::V_LISTA_DVI,
              [this](TDVIDB *m)
              {
                  Document(m);
                  // Document leaves its customs line current, so the mark 2 goes to line -1.
                  Scrie(m->DVI1, {{fDVI1_TVANeded, Variant(2LL)}});
                  Rand(m->DVI1, -6, {{fDVI1_TipLinie, Variant(String("="))}, {fDVI1_TVANeded, Variant(1LL)}});
                  Rand(m->DVI1, -7, {{fDVI1_TipLinie, Variant(String("="))}, {fDVI1_TVANeded, Variant(3LL)}});
              });
    // This local h hides the fixture's h in the whole test, so the fixture's form helper cannot be
    // reached here by that name.
    TDataSet *h = T(), *v = DVIDB->DVI1;
    // back to lei: the rate goes to 1
    Scrie(h, {{fINTRARI_Moneda, Variant(2LL)}, {fINTRARI_Curs, Variant(4.9)}});
    Scrie(h, {{fINTRARI_Moneda, Variant(0LL)}});
    EXPECT_EQ(N(h, fINTRARI_Curs), 1);
    // the regimes: 1 and 4 clear only the 2, 3 clears every mark
    auto marci = [v]
    {
        std::vector<int64_t> r;
        for (int64_t c : {-1, -6, -7})
            r.push_back(int64_t(Camp(v, fDVI1_CodDVI1, c, fDVI1_TVANeded)));
        return r;
    };
    Scrie(h, {{fINTRARI_TipTVA, Variant(4LL)}});
    EXPECT_EQ(marci(), (std::vector<int64_t>{0, 1, 3}));
    Scrie(h, {{fINTRARI_TipTVA, Variant(3LL)}});
    EXPECT_EQ(marci(), (std::vector<int64_t>{0, 0, 0}));
    // A stage of 3 does not stay as typed but falls to 1, while 0 is kept as it is.
    Scrie(h, {{fINTRARI_StadiuWMS, Variant(3LL)}});
    EXPECT_EQ(I(h, fINTRARI_StadiuWMS), 1);
    Scrie(h, {{fINTRARI_StadiuWMS, Variant(0LL)}});
    EXPECT_EQ(I(h, fINTRARI_StadiuWMS), 0);
    // a new supplier: its location, fiscal record and hand-set terms are the old one's no more
    Scrie(h, {{fINTRARI_CodLocatie, Variant(3LL)}, {fINTRARI_CodFiscal, Variant(4LL)},
              {fINTRARI_ScadenteSetateManual, Variant(1LL)}});
    // Document wrote supplier 1, so this is a real change. The three columns were filled just
    // before it because a change of supplier is what clears them.
    Scrie(h, {{fINTRARI_Partener, Variant(2LL)}});
    EXPECT_EQ(I(h, fINTRARI_CodLocatie), 0);
    EXPECT_EQ(I(h, fINTRARI_CodFiscal), 0);
    EXPECT_EQ(I(h, fINTRARI_ScadenteSetateManual), 0);
    Inchide();
}

// Duplicates are looked for among the stored documents by number together with supplier, series
// and date, and the typed number is kept after the warning.
TEST_F(DVILiniiDb, ADuplicateNumberOnlyWarns)
{
    // The stored row agrees with the open document in supplier 1 and the date 12 January 2024,
    // which Fereastra sets; only series and number remain to be typed.
    Exec("INSERT INTO intrari (codintr, tipdoc, partener, seriadoc, nrdoc, datadoc) VALUES (97601, 5, 1, 'DV', 4455, "
         "'2024-01-12')");
    Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    // The series is typed first and must pass without a message, as the number still differs.
    Scrie(T(), {{fINTRARI_SeriaDoc, Variant(String("DV"))}});
    Mesaj m;
    ExpectMessage(m);
    Scrie(T(), {{fINTRARI_NrDoc, Variant(4455LL)}});
    EXPECT_EQ(m.text.toStdString(), "Acest document a mai fost introdus !");
    EXPECT_EQ(I(T(), fINTRARI_NrDoc), 4455);
    Inchide();
}

// The obligation is linked to the document through the general record, and a payment of 10 out of
// 100 is enough to lock the three choices.
TEST_F(DVILiniiDb, ASettledObligationLocksTheRateTheCurrencyAndTheCustomsOffice)
{
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (97501, 5, 97501)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, tva, semnificatie) VALUES (97501, 97501, 100, 0, "
         "130)");
    Exec("INSERT INTO stingere (codstingere, codstinspif, valoare) VALUES (97501, 97501, 10)");
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI,
                           [this](TDVIDB *m)
                           {
                               Document(m);
                               // Gives the open document the key used in the general record above,
                               // so that the check finds its obligation and the settlement.
                               T()->Fields(fINTRARI_CodIntr)->SetAsLargeInt(97501);
                               Rand(m->OBLIGPIFINITIAL, 97501, {{fOBLIGPIF_Semnificatie, Variant(130LL)}});
                           });
    Mesaj m;
    ExpectMessage(m);
    // The key is passed by reference, and the handler refuses it by turning it into the null
    // character, so the digit never reaches the rate.
    QChar k('5');
    w->RCursVamaKeyPress(nullptr, k);
    EXPECT_EQ(k, QChar(0));
    EXPECT_EQ(m.text.toStdString(), "Document implicat in alte tranzactii.\rNu poti schimba cursul");
    Mesaj m2;
    ExpectMessage(m2);
    EXPECT_FALSE(w->BMonedaClick(nullptr));
    EXPECT_EQ(m2.text.toStdString(), "Document implicat in alte tranzactii. Nu poti schimba moneda");
    Mesaj m3;
    ExpectMessage(m3);
    EXPECT_FALSE(w->BVamaClick(nullptr));
    EXPECT_EQ(m3.text.toStdString(), "Documentul are obligatii de plata deja stinse. Nu poti schimba vama.");
    // The customs check must leave the obligations table unfiltered, or later code would see only
    // part of the rows.
    EXPECT_FALSE(DVIDB->OBLIGPIFINITIAL->Filtered());
    EXPECT_EQ(h.PendingExpectations(), 0);
    Inchide();
}

// ---- rates ----

TEST_F(DVILiniiDb, TheReferenceRateAndThePurchasePricesInCurrency)
{
    // The four constants turn the tracking on, make currency 2 the reference and leave the bank at
    // 0. They have to be set before the window opens.
    Seteaza(97801, "UrmarirePUVal", "1");
    Seteaza(97802, "MonedaSitV", "2");
    Seteaza(97803, "BancaSitV", "0");
    Seteaza(97804, "CursPUVal", "2");
    Holder(); // the constants the firm keeps at hand read again
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    ASSERT_TRUE(w->FUrmarirePUVAL);
    // a document in the reference currency takes its own rate
    Scrie(T(), {{fINTRARI_Moneda, Variant(2LL)}, {fINTRARI_Curs, Variant(4.9731)}});
    w->GetCursValutar();
    EXPECT_EQ(w->FCursBalantaValuta, 4.9731);
    // The markup is taken off before the conversion: 100 - 7 = 93, and 93 / 4.9731 gives 18.7006.
    Scrie(DVIDB->NirStoc, {{fNIRSTOC_Pret, Variant(100.0)}, {fNIRSTOC_Adaos, Variant(7.0)}});
    w->GetAllPUAVal();
    EXPECT_EQ(N(DVIDB->NirStoc, fNIRSTOC_PUVal), 18.7006); // 93 / 4.9731 rounded to 4 decimals
    // another currency without a bank rate: 1
    Scrie(T(), {{fINTRARI_Moneda, Variant(3LL)}});
    // Currency 3 is not the reference, so a bank rate is looked up; when there is none the rate
    // must become 1 and not keep the earlier 4.9731.
    w->GetCursValutar();
    EXPECT_EQ(w->FCursBalantaValuta, 1);
    Inchide();
}

// ---- due dates, observations and the navigator's hooks ----

TEST_F(DVILiniiDb, TermsNeedADateAndAHandChangedTermMarksThemSetByHand)
{
    // Fereastra dates each new document before it runs this function, so the date can be emptied
    // here.
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); T()->Fields(fINTRARI_DataDoc)->Clear(); });
    Mesaj m;
    ExpectMessage(m);
    w->BTermenClick(nullptr);
    EXPECT_EQ(m.text.toStdString(), "Introdu  data documentului !");
    EXPECT_EQ(h.PendingExpectations(), 0);
    TDataSet *o = w->ScadentaElemFurn->ObligPIFAfisat.get();
    TField *zile = o->FindField("Zile");
    ASSERT_NE(zile, nullptr);
    // The refused request for terms must not have set the mark, so the change below can only come
    // from the edited days.
    EXPECT_EQ(I(T(), fINTRARI_ScadenteSetateManual), 0);
    // The change handler is called directly with the days field, as if the user had edited that
    // column.
    w->DsObligPIFDataChange(nullptr, zile);
    EXPECT_EQ(I(T(), fINTRARI_ScadenteSetateManual), 1);
    Inchide();
}

// The state of the document picks the path: in edit the text goes into the header and waits for
// the save, while a browsed document gets it written to the server at once.
TEST_F(DVILiniiDb, ObservationsGoIntoAnEditedHeaderAndDirectlyIntoABrowsedDocument)
{
    Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    // 600 characters are more than the 500 that are kept, so the direct write has to cut the text.
    const String lung = String(600, QChar('o'));
    f->ScrieObservatii("de salvat");
    EXPECT_EQ(T()->Fields(fINTRARI_Obs)->AsString().toStdString(), "de salvat");
    // after a save with the distribution state at -1 the server holds 1
    SetStareRep(-1);
    T()->NetPost();
    // The navigator's hook is called by hand, because the save above goes through the table and
    // not through the navigator.
    f->AfterOperation(nopPost);
    EXPECT_EQ(GetStareRep(), 1);
    const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
    EXPECT_EQ(Val("SELECT obs FROM intrari WHERE codintr = " + cod).toStdString(), "de salvat");
    f->ScrieObservatii(lung);
    EXPECT_EQ(Val("SELECT length(obs) FROM intrari WHERE codintr = " + cod).toStdString(), "500");
    // The open table shows the same cut text as the server, and the document stays browsed, with
    // no edit left open.
    EXPECT_EQ(T()->Fields(fINTRARI_Obs)->AsString().length(), 500);
    EXPECT_EQ(T()->NetState(), dsNetBrowse);
    Inchide();
}

TEST_F(DVILiniiDb, ANewImprovementLineWithoutAPriceChangeBookOnlyWarnsBeforeTheSave)
{
    Seteaza(97805, "MifixExtins", "1");
    // Places the line's service account among the accounts for improvements, by which the line
    // below is recognised as one.
    Exec("INSERT INTO categcont (codcont, categ) VALUES (97806, 'IMBUNATATIREMIFIX')");
    Fereastra(&TDVIDB::V_LISTA_DVI,
              [this](TDVIDB *m)
              {
                  Document(m);
                  // A new service line on a fixed asset, marked as an improvement, with its
                  // account in the category above.
                  Rand(m->Intrari1, -8,
                       {{fINTRARI1_TipLinie, Variant(String("S"))}, {fINTRARI1_CodMifix, Variant(3LL)},
                        {fINTRARI1_EsteImbMF, Variant(1LL)}, {fINTRARI1_ContServ, Variant(97806LL)}});
              });
    Mesaj m;
    ExpectMessage(m);
    // Nothing is thrown, so the save would go on; only the price change document is left out.
    f->BeforeOperationSalvare();
    EXPECT_EQ(m.text.toStdString(),
              "Nu ai carnete de Modificari de pret disponibile !\rDocumentul de modificare de pret nu se va genera !");
    Inchide();
}
} // namespace

namespace
{
using dvifrmtest::DVIFrmDb;

// Adds nothing to the fixture; the name alone gives the test below a suite of its own.
class DVIRosuDb : public DVIFrmDb
{
};

// A red line copied from an earlier import into the window: its customs line's delivery total names the position it
// goes back from, and the save stores that delivery against the customs line.
TEST_F(DVIRosuDb, ARedLineCopiedFromAnEarlierImportIsDeliveredFromItsPositionAndSavedSo)
{
    // The earlier receipt and its position of 10 units at price 3 with markup 1, all still in
    // stock, from which the red line will deliver.
    Exec("INSERT INTO nir (codnir, gest) VALUES (9601, 1)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, rest, pret, adaos, codioart, tipserie) VALUES "
         "(9501, 9601, 1, 10, 10, 3, 1, 1, 0)");
    TFrmDVI *w = Fereastra(&TDVIDB::V_LISTA_DVI, [this](TDVIDB *m) { Document(m); });
    TDVIDB *m = DVIDB;
    // The document needs a delivery note of its own for the copied line's delivery to hang on;
    // Document makes only a receipt note.
    Rand(m->Livr, -1,
         {{fLIVR_CarnetLivr, Variant(1740LL)},
          {fLIVR_NrLivr, Variant(1LL)},
          {fLIVR_DataLivr, Variant(EncodeDate(2024, 1, 12))}});
    // The importer writes into the invoice lines and is told below which column takes each value.
    // It works on the window's tables, so it must be destroyed before they are.
    auto e = std::make_unique<TImportLiniiDoc>(m->Intrari1, m->TipDocument(), m->TipDocument(), nullptr, nullptr, true);
    e->fDoc_CodObiect = fINTRARI1_CodObiect;
    e->fDoc_DenObiect = fINTRARI1_DenObiect;
    e->fDoc_Cant = fINTRARI1_Cant;
    e->fDoc_Pret = fINTRARI1_PU;
    e->fDoc_ProcTVA = fINTRARI1_ProcTVA;
    e->fDoc_Paritate = fINTRARI1_Paritate;
    e->fDoc_UM = fINTRARI1_UMSec;
    e->fDoc_DenUM = fINTRARI1_DenUM;
    e->fDoc_TipLinie = fINTRARI1_TipLinie;
    // A red copy reverses the quantity, so the 4 units taken arrive as -4 on the invoice and
    // customs lines and as 4 on the delivery.
    e->DocRosu = true;
    e->CodPart = 1;
    e->DataModule = m;
    // Lets the window complete each copied article as it does a typed one, which is how the
    // customs line and the delivery come to exist.
    e->FAfterArtSelected = [w](TDataSet *d) { w->AfterArticolSelectat(d); };
    TDataSet *r = e->FManLinii;
    r->Append();
    r->FieldByName("CodObiect")->SetAsInteger(1);
    r->FieldByName("TipLinie")->SetAsString("=");
    r->FieldByName("CodNirStoc")->SetAsInteger(9501);
    r->FieldByName("CodIoArt")->SetAsInteger(1);
    r->FieldByName("CodGest")->SetAsInteger(1);
    r->FieldByName("PretInreg")->SetAsFloat(3);
    r->FieldByName("Adaos")->SetAsFloat(1);
    r->FieldByName("Paritate")->SetAsFloat(1);
    // 4 of the 10 units left are taken back, so the delivery fits in what the position still
    // holds.
    r->FieldByName("Preluat")->SetAsFloat(4);
    r->FieldByName("Rest")->SetAsFloat(10);
    r->Post();
    // the window's red copy runs as an import: no prompts after each article
    w->flgFromImport = true;
    // the two line engines know the document holds stock lines, as after its first line was typed
    w->DocArtObj->GetArticoleDeStoc();
    w->Intr1_DVI1_Obj->DocArtObj->GetArticoleDeStoc();
    e->ImportaLinii(false);
    // Lowered again before the save, so that the rest of the test runs as ordinary work in the
    // window.
    w->flgFromImport = false;
    TMemTable v;
    v.CloneCursor(*m->DVI1, true);
    v.SetFiltered(false);
    // Document's own customs line is positive, so the negative one must belong to the copied line;
    // 0 means that none was found.
    int64_t vama = 0;
    for (v.First(); !v.Eof(); v.Next())
        if (v.Fields(fDVI1_Cant)->AsFloat() < 0)
            vama = v.Fields(fDVI1_CodDVI1)->AsLargeInt();
    ASSERT_NE(vama, 0) << "the copied red line has no customs line";
    TMemTable l1;
    l1.CloneCursor(*m->Livr1, true);
    l1.SetFiltered(false);
    ASSERT_EQ(l1.RecordCount(), 1);
    l1.First();
    // The delivery must point both to the new customs line and to the position it takes from,
    // because the query after the save joins through the first and reads the second.
    EXPECT_EQ(l1.Fields(fLIVR1_CodDVI1)->AsLargeInt(), vama);
    EXPECT_EQ(l1.Fields(fLIVR1_CodNirStoc)->AsLargeInt(), 9501);
    EXPECT_DOUBLE_EQ(l1.Fields(fLIVR1_Cant)->AsFloat(), 4);
    // Destroyed before the save and before Inchide takes away the tables and the window it points
    // to.
    e.reset();
    T()->NetPost();
    // The key is kept now because Inchide closes the table it is read from.
    const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
    ASSERT_NE(cod, "0");
    Inchide();
    // another session reads the delivery the save stored against the document's customs line
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // A separate connection sees only what was committed. The purchase price stored is 3 - 1 = 2,
    // the position's price without its markup.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(l1.codnirstoc || ':' || l1.cant::numeric(15,2) || ':' || "
                        "l1.pretachiz::numeric(15,2), ',') FROM livr1 l1 JOIN dvi1 d ON d.coddvi1 = l1.coddvi1 JOIN "
                        "dvi ON dvi.coddvi = d.coddvi WHERE dvi.codintr = " +
                            cod),
              "9501:4.00:2.00");
    // The delivery total keeps the full booked price of 3 and is marked as having its stock
    // resolved.
    EXPECT_EQ(
        Scalar(b, "SELECT string_agg(t.pretinreg::numeric(15,2) || ':' || t.stocrezolvat, ',') FROM livrtot t "
                  "JOIN dvi1 d ON d.coddvi1 = t.codiesint1 JOIN dvi ON dvi.coddvi = d.coddvi WHERE dvi.codintr = " +
                      cod),
        "3.00:1");
    b->Close();
}
} // namespace
