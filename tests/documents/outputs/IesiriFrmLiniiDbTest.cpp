// The sales document window's lines over the sandbox: prices from offers and categories and the conversion into
// lei, VAT by VAT kind and month, margin VAT and the cash-register summary, discounts and points, the delivery's
// stock locks between two sessions and its take-over conditions, the reactions of line fields and the columns a
// line may edit.
#include "documents/outputs/IesiriFrm.h"

#include "documents/GridFormSelectie.h"
#include "documents/stockpicking/StocLinkFrm.h"
#include "documents/linesources/CPacheteRecept.h"
#include "documents/linesources/ScanareCodBare.h"
#include "sales/invoicing/GetCurs.h"
#include "retail/FrmDiscMon.h"
#include "integrations/EvaluareTVA.h"
#include "accounting/notes/TaxDecl.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/utils/QlvEditMemo.h"
#include "session/cContCon.h"
#include "tests/support/SearchWindow.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "tools/Preturi.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/Validatori.h"

#include "platform/db/MemTable.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"

#include <cmath>
#include <memory>
#include <set>
#include <tuple>

// Drives the sales document window over the sandbox database and checks what its handlers leave in
// the header, line and delivery datasets. A test usually opens a document kind with Fereastra,
// writes lines with Rand and delivered goods with Livrat, calls a window method and reads the
// fields back through N or Intreg. Those helpers work on the current row of the shared IesiriDB
// tables, so the cursor's position carries over from step to step. A dialog's answer is registered
// before the call that opens it, because that call returns only after the dialog has closed.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;

// Adds the line helpers to the common window fixture. Rand leaves the cursor on the line it wrote,
// and Livrat, N, Intreg and Scrie then work on that line until a test moves the cursor, so a
// Livrat after a second Rand belongs to the second line.
class IesiriLiniiDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriLiniiDb() : IesiriFrmDbBase(94000) {}
    // Gives the new document partner 7001 at location 7002. The offer tests depend on both values:
    // an offer for partner 7001 without a location, or for location 7002, holds for this document,
    // while one for location 7099 does not.
    void AntetNou() override
    {
        T()->Fields(fIESIRI_Partener)->SetAsInteger(7001);
        T()->Fields(fIESIRI_Codlocatie)->SetAsInteger(7002);
    }
    // Reads the global on every call instead of keeping a pointer, so after another Fereastra the
    // helpers follow whatever IesiriDB points to then.
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    static double N(const char *Camp) { return L()->FieldByName(Camp)->AsFloat(); }
    // A line written as the database would hold it (the window's reactions stay out of it).
    void Rand(const char *TipLinie, double Cant, double PU, const std::function<void(TDataSet *)> &Altele = {})
    {
        // The earlier value is put back at the end rather than a plain false, so a Rand called
        // while a test already holds SkipDtCh leaves the reactions switched off.
        const bool vechi = f->SkipDtCh;
        f->SkipDtCh = true;
        L()->Append();
        L()->Fields(fIESIRI1_Indexlocal)->SetAsInteger(L()->RecordCount() + 1);
        L()->Fields(fIESIRI1_Tiplinie)->SetAsString(TipLinie);
        L()->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        L()->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        L()->Fields(fIESIRI1_Pu)->SetAsFloat(PU);
        L()->Fields(fIESIRI1_Pretorig)->SetAsFloat(PU);
        L()->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        L()->Fields(fIESIRI1_Valoare)->SetAsFloat(Cant * PU);
        L()->Fields(fIESIRI1_Denobiect)->SetAsString("Articol");
        // Runs after the defaults and before Post, so a caller can override what was set above.
        // The cash-register discount test uses this to put its own Valoare and TVA in place of
        // Cant * PU.
        if (Altele)
            Altele(L());
        L()->Post();
        f->SkipDtCh = vechi;
    }
    // A delivered article of the current line.
    static void Livrat(double Cant, double PretInreg, double PretAchiz, double Paritate = 1)
    {
        // The row is tied to the line through CodIesInt1, so the lines' cursor must stand on the
        // wanted line before the call. Unlike Rand, this does not raise SkipDtCh: the window's
        // reactions to delivered goods run, and the subunit price test relies on that.
        TDataSet *lt = IesiriDB->LivrTot;
        lt->Append();
        lt->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(L()->Fields(fIESIRI1_Codies1)->AsLargeInt());
        lt->Fields(fLIVRTOT_CodObiect)->SetAsLargeInt(1);
        lt->Fields(fLIVRTOT_Cant)->SetAsFloat(Cant);
        lt->Fields(fLIVRTOT_PretInreg)->SetAsFloat(PretInreg);
        lt->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(PretAchiz);
        lt->Fields(fLIVRTOT_Paritate)->SetAsFloat(Paritate);
        lt->Post();
    }
    // The next question is answered Yes or No; its text is kept.
    void Raspunde(bool Da, Mesaj &m)
    {
        // The handler keeps a reference to m and runs only when the message box opens, so m must
        // still be alive when the call that asks the question is made.
        h.ExpectModal(
            [&m, Da, this](TCustomForm &form)
            {
                auto &d = dynamic_cast<TMessageForm &>(form);
                m.text = d.MsgLAbel->Caption();
                h.Click(Da ? d.BtnDa : d.BtnNu);
            });
    }
    // Coloana's result is used without a null check, so Camp must name a column that the lines
    // grid of the current window has.
    bool RO(const char *Camp) const { return f->Coloana(f->LArtDoc, Camp)->ReadOnly(); }
    static int64_t Intreg(const char *Camp) { return L()->FieldByName(Camp)->AsLargeInt(); }
    // The grid's selected column, as a cell button sees it.
    void LArtDocCamp(const char *Camp)
    {
        TQlvDBColumn *c = f->Coloana(f->LArtDoc, Camp);
        ASSERT_NE(c, nullptr) << Camp;
        f->LArtDoc->SetSelectedIndex(c->Index());
    }
    void Scrie(const char *Camp, double V)
    {
        // Opens the row for editing only when needed and does not post. The window reacts to the
        // field while the row is still being edited, so a test reads the result at once and then
        // posts the line itself; with SkipDtCh raised the value is stored without those reactions.
        if (L()->State() != dsEdit && L()->State() != dsInsert)
            L()->Edit();
        L()->FieldByName(Camp)->SetAsFloat(V);
    }

};

// ---- prices ----

TEST_F(IesiriLiniiDb, PriceResolverAveragesTheGoodsDeliveredForTheLine)
{
    Fereastra(19);
    Rand("=", 4, 20);
    TPretVanzare p;
    f->GetPretInregDinLivrare(&p);
    EXPECT_EQ(p.PretInreg, 0) << "no delivered goods: no weight";
    Livrat(3, 10, 6);
    Livrat(1, 14, 8);
    f->GetPretInregDinLivrare(&p);
    // Weighted by quantity: (3 * 10 + 1 * 14) / 4 = 11. The purchase price below works the same
    // way, (3 * 6 + 1 * 8) / 4 = 6.5. A plain mean would give 12 and 7, so the unequal quantities
    // tell the two apart.
    EXPECT_DOUBLE_EQ(p.PretInreg, 11);
    f->GetPretAchizDinLivrare(&p);
    EXPECT_DOUBLE_EQ(p.PretAchiz, 6.5);
    // another line's goods do not count
    const int64_t prima = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    // Rand moves the cursor to the new line, so the goods at 100 hang on that one. The Locate
    // afterwards is needed because the resolver works for the current line; without it the average
    // asked for would be that of the second line.
    Rand("=", 1, 20);
    Livrat(1, 100, 100);
    L()->Locate("CodIes1", Variant(static_cast<long long>(prima)), {});
    f->GetPretInregDinLivrare(&p);
    EXPECT_DOUBLE_EQ(p.PretInreg, 11);
    // the stock-markup price walks the positions of both delivered articles of the line
    TDataSet *lt = IesiriDB->LivrTot, *p1 = IesiriDB->Livr1;
    int n = 0;
    for (lt->First(); !lt->Eof(); lt->Next())
    {
        if (lt->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt() != prima)
            continue;
        p1->Append();
        // A position needs both links: CodLivrTot to its delivered article and CodIes1 to the
        // line. The first one gets 3 pieces at 10, the second 1 piece at 20, both with a 10 %
        // markup.
        p1->Fields(fLIVR1_CodLivrTot)->SetAsLargeInt(lt->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt());
        p1->Fields(fLIVR1_CodIes1)->SetAsLargeInt(prima);
        p1->Fields(fLIVR1_Cant)->SetAsFloat(n == 0 ? 3 : 1);
        p1->Fields(fLIVR1_PretInreg)->SetAsFloat(n == 0 ? 10 : 20);
        p1->Fields(fLIVR1_ProcentAdaos)->SetAsFloat(10);
        p1->Post();
        ++n;
    }
    ASSERT_EQ(n, 2);
    L()->Locate("CodIes1", Variant(static_cast<long long>(prima)), {});
    f->GetPretInregProcStoc(&p);
    // Gives (33 + 22) / 4 = 13.75. The second position costs 20 while its delivered article is
    // recorded at 14, so the figure can only come from the positions; taken from the delivered
    // articles it would be 12.1.
    EXPECT_NEAR(p.PretInregProcStoc, (3 * 10 * 1.1 + 1 * 20 * 1.1) / 4, 1e-12);
}

TEST_F(IesiriLiniiDb, ConversionIntoLeiKeepsItsRatePerLineAndUndoesExactly)
{
    Fereastra(19,
              [](TIesiriDB *m)
              {
                  // The header gets its conversion currency and a rate of 5, so the command has
                  // what it needs and opens no rate dialog. The tests on IesiriCursDb cover a
                  // header without a rate.
                  m->IesTable->Fields(fIESIRI_Monedatransf)->SetAsInteger(2);
                  m->IesTable->FieldByName("CursDoc")->SetAsFloat(5);
              });
    Rand("=", 1, 10);
    Rand("=", 1, 55, [](TDataSet *l) { l->Fields(fIESIRI1_Addim)->SetAsFloat(10); });
    Rand("S", 1, 7, [](TDataSet *l) { l->FieldByName("Taxa")->SetAsInteger(1); });
    f->Transformareprincurs1Click(nullptr);
    L()->First();
    EXPECT_DOUBLE_EQ(N("PU"), 50);
    EXPECT_DOUBLE_EQ(N("PretOrig"), 50);
    // CursFacturaAvans keeps the rate the line was converted at. Undoing divides by this stored
    // rate and sets it back to 0, so a later change of the header's CursDoc does not spoil the way
    // back.
    EXPECT_DOUBLE_EQ(N("CursFacturaAvans"), 5);
    L()->Next();
    EXPECT_DOUBLE_EQ(N("PU"), 250) << "55 / 1.1 * 5";
    L()->Next();
    EXPECT_DOUBLE_EQ(N("PU"), 7) << "a tax line keeps its price";
    f->Anularetrecereprincurs1Click(nullptr);
    L()->First();
    EXPECT_DOUBLE_EQ(N("PU"), 10);
    EXPECT_DOUBLE_EQ(N("CursFacturaAvans"), 0);
    // undoing a marked-up line divides by the markup as well
    L()->First();
    L()->Next();
    // Writes a converted, marked-up line directly: price 55, markup 10 %, rate 5. With the
    // reactions off, setting PU and the rate recalculates nothing, so the undo starts from exactly
    // these numbers.
    f->SkipDtCh = true;
    Scrie("PU", 55);
    Scrie("CursFacturaAvans", 5);
    L()->Post();
    f->SkipDtCh = false;
    f->Anularetrecereprincurs1Click(nullptr);
    L()->First();
    L()->Next();
    EXPECT_DOUBLE_EQ(N("PU"), 10) << "55 / 1.1 / 5";
    // a second conversion first undoes the first
    f->Transformareprincurs1Click(nullptr);
    // The lines stand at 50 with rate 5 stored when the header's rate becomes 4. The next
    // conversion first goes back to 50 / 5 = 10 and then gives 10 * 4 = 40; converting the
    // converted price again would give 200.
    T()->FieldByName("CursDoc")->SetAsFloat(4);
    f->Transformareprincurs1Click(nullptr);
    L()->First();
    EXPECT_DOUBLE_EQ(N("PU"), 40);
    EXPECT_DOUBLE_EQ(N("CursFacturaAvans"), 4);
    // without a date nothing changes
    T()->Fields(fIESIRI_Datadoc)->Clear();
    Mesaj m;
    ExpectMessage(m);
    f->Transformareprincurs1Click(nullptr);
    EXPECT_EQ(Shown(m.text), "Introdu mai intai data documentului");
    L()->First();
    EXPECT_DOUBLE_EQ(N("PU"), 40);
}

TEST_F(IesiriLiniiDb, LinePriceFromOffersThenFromTheCategory)
{
    // No dialog is announced in this test, so the offer has to be applied without asking the user
    // to choose one.
    Seteaza("PretOfertaFaraDialog", "1");
    Exec("INSERT INTO oferta (codoferta, tipdoc, ofertat, operat, anulat, partener, datastart, dataend, moneda, nrdoc) "
         "VALUES (7301, 50, 1, 1, 0, 7001, '2024-01-01', '2024-12-31', 0, '1')");
    // An offer line with price 0 and discount -5 carries a discount but no price. The article has
    // no category price either, so the line's 9 becomes 0 in both cases and only the discount
    // tells whether the offer was consulted.
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, procadaos, cantmin) VALUES "
         "(7302, 7301, 1, 0, -5, 0, 0)");
    struct Caz
    {
        const char *nume;
        int32_t tip;
        double pu, disc;
    };
    const Caz cazuri[] = {
        {"an invoice takes the discount-only offer", 19, 0, -5},
        {"cash-register receipts never consult offers", 16, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        Rand("=", 2, 9);
        // an earlier search's source left on the anchor does not reach this line
        f->RNrAviz->SetTag(7399);
        f->SolvePret(nullptr);
        EXPECT_DOUBLE_EQ(N("PU"), c.pu);
        EXPECT_DOUBLE_EQ(N("ProcDisc"), c.disc);
        EXPECT_EQ(L()->Fields(fIESIRI1_Codoferta1)->AsLargeInt(), 0);
        EXPECT_EQ(L()->FieldByName("CodCatPret")->AsLargeInt(), 0);
    }
}

TEST_F(IesiriLiniiDb, ArticleWithoutCategoryLosesItsPriceAskingOnlyWhenJustChosen)
{
    Fereastra(16);
    Rand("=", 1, 7);
    // The article was not just chosen, so the missing price is written as 0 without a question. No
    // answer is registered here for that reason.
    f->SolvePret(nullptr);
    EXPECT_DOUBLE_EQ(N("PU"), 0) << "silently";
    f->SkipDtCh = true;
    Scrie("PU", 7);
    L()->Post();
    f->SkipDtCh = false;
    // Marks the article as newly chosen on the line, which makes SolvePret ask before it clears a
    // price already typed. Answering No keeps the 7, answering Yes sets it to 0.
    f->DocArtObj->SchimbareCodObiect = true;
    Mesaj m;
    Raspunde(false, m);
    f->SolvePret(nullptr);
    EXPECT_EQ(Shown(m.text),
              Shown("Articolul selectat nu are pret la nivel de nomenclator ! ## Pun pe zero pretul deja introdus ?"));
    EXPECT_DOUBLE_EQ(N("PU"), 7);
    Raspunde(true, m);
    f->SolvePret(nullptr);
    EXPECT_DOUBLE_EQ(N("PU"), 0);
}

// ---- VAT ----

TEST_F(IesiriLiniiDb, VatAndMarginVatByMonthVatKindTransactionAndCustody)
{
    struct Caz
    {
        const char *nume;
        int32_t tip, an, luna, tipTVA, tranz, custodie;
        bool faraTVA, marja;
    };
    // Neighbouring rows mostly change one input, to show what decides the result. Regimes 7 and 8
    // go from no VAT to margin VAT between June and July 2016; kind 9 has VAT only with
    // transaction 2; custody 2 removes VAT on document kind 20 but not on 19, and only from July
    // 2016 on.
    const Caz cazuri[] = {
        {"June 2016, special regime 7", 19, 2016, 6, 7, 0, 0, true, false},
        {"July 2016, special regime 7", 19, 2016, 7, 7, 0, 0, false, true},
        {"July 2016, special regime 8", 19, 2016, 7, 8, 0, 0, false, true},
        {"June 2016, special regime 8", 19, 2016, 6, 8, 0, 0, true, false},
        {"art. 2781 for export", 19, 2024, 1, 9, 2, 0, false, false},
        {"art. 2781 inside", 19, 2024, 1, 9, 0, 0, true, false},
        {"reverse charge", 19, 2024, 1, 2, 0, 0, true, false},
        {"self-invoice", 19, 2024, 1, 1, 3, 0, true, false},
        {"normal", 19, 2024, 1, 1, 0, 0, false, false},
        {"delivery note in custody", 20, 2024, 1, 1, 0, 2, true, false},
        {"invoice with a custody mark", 19, 2024, 1, 1, 0, 2, false, false},
        {"delivery note in custody before July 2016", 20, 2016, 6, 1, 0, 2, false, false},
    };
    int32_t curent = 19;
    Fereastra(curent);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The window is opened again only when the document kind changes. The other inputs are the
        // working month and header fields, written afresh for each case, so nothing from the
        // previous row is left to influence the answer.
        if (curent != c.tip)
        {
            curent = c.tip;
            Fereastra(curent);
        }
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({c.an, c.luna});
        g_AnLuna->SkipPropagarePeServer = false;
        T()->Fields(fIESIRI_Tiptva)->SetAsInteger(c.tipTVA);
        T()->Fields(fIESIRI_Tiptranzactie)->SetAsInteger(c.tranz);
        T()->Fields(fIESIRI_Custodie)->SetAsInteger(c.custodie);
        EXPECT_EQ(f->DocumentFaraTVA(), c.faraTVA);
        EXPECT_EQ(f->DocumentTVALaMarja(), c.marja);
    }
}

TEST_F(IesiriLiniiDb, MarginVatTakesRateZeroAsOneAndTheOssRateOverridesLineRates)
{
    Fereastra(19);
    Rand("=", 2, 10, [](TDataSet *l) { l->Fields(fIESIRI1_Proctva)->SetAsFloat(19); });
    Livrat(2, 6, 6);
    // A rate of 0 counts as 1, which keeps the division by the rate defined: 2 * (10 - 6) * 0.19 =
    // 1.52. The delivered goods carry 6 as both recording and purchase price.
    T()->Fields(fIESIRI_Curs)->SetAsFloat(0);
    double tva = 0;
    f->CalculeazaTVAMarja(tva);
    EXPECT_NEAR(tva, 2 * (10 - 6) * 0.19, 1e-12);
    // The goods' price is divided by the document's rate before it is taken from the selling
    // price: 6 / 2 = 3, so the VAT is 2 * (10 - 3) * 0.19 = 2.66.
    T()->Fields(fIESIRI_Curs)->SetAsFloat(2);
    f->CalculeazaTVAMarja(tva);
    EXPECT_NEAR(tva, 2 * (10 - 3) * 0.19, 1e-12);
    // purchase above the price: negative margin VAT
    T()->Fields(fIESIRI_Curs)->SetAsFloat(0.5);
    f->CalculeazaTVAMarja(tva);
    EXPECT_LT(tva, 0);
    // every line at the OSS rate, whatever its own
    T()->Fields(fIESIRI_Proctvaoss)->SetAsFloat(20);
    Rand("=", 1, 50, [](TDataSet *l) { l->Fields(fIESIRI1_Proctva)->SetAsFloat(9); });
    f->ChangeTVA(false, false);
    L()->First();
    EXPECT_NEAR(N("TVA"), N("Valoare") * 0.2, 1e-9);
    L()->Next();
    EXPECT_NEAR(N("TVA"), N("Valoare") * 0.2, 1e-9);
    // Both VAT checks above compare with Valoare * 0.2 and would also hold for a line whose value
    // is 0. This makes sure that the last one compared a real amount.
    EXPECT_GT(N("Valoare"), 0);
    // clearing: prices too when asked
    f->ChangeTVA(true, true);
    L()->First();
    EXPECT_DOUBLE_EQ(N("TVA"), 0);
    EXPECT_DOUBLE_EQ(N("PU"), 0);
}

TEST_F(IesiriLiniiDb, VatKindsFollowTheCommunityPartnerAndAHiddenOssLookupClearsItsRate)
{
    Fereastra(19);
    f->PTipTVA->SetVisible(true);
    // Collects the codes from the combo's items, which hold a code, "==" and a text. For an item
    // starting with "10==" Pos gives 3, so Copy takes the first 2 characters, "10". The set is
    // built anew on each call and therefore shows the list as it is after the last adjustment.
    auto coduri = [this]
    {
        std::set<String> r;
        TStrings *o = f->cmbTipTVA->OrigItems();
        for (int i = 0; i < o->Count(); ++i)
            r.insert(Copy(o->Strings(i), 1, Pos("==", o->Strings(i)) - 1));
        return r;
    };
    T()->FieldByName("PartComunitar")->SetAsInteger(1);
    f->AdjustTipTVAItems();
    for (const char *c : {"5", "6", "9", "10", "11", "12"})
        EXPECT_EQ(coduri().count(c), 1u) << c;
    T()->FieldByName("PartComunitar")->SetAsInteger(0);
    f->AdjustTipTVAItems();
    for (const char *c : {"5", "6", "9", "10"})
        EXPECT_EQ(coduri().count(c), 0u) << c;
    // Kind 12 stays for a domestic partner, so the list is not simply cut off after the first
    // kinds. Kind 11 is checked only for the community partner.
    EXPECT_EQ(coduri().count("12"), 1u);
    // OSS regime on a domestic partner: no lookup, no OSS rate
    T()->Fields(fIESIRI_Tiptva)->SetAsInteger(10);
    T()->FieldByName("CodTVAServ")->SetAsInteger(3);
    T()->Fields(fIESIRI_Proctvaoss)->SetAsFloat(20);
    f->SetTVAOSSIntf();
    EXPECT_FALSE(f->BTvaServ->Visible());
    EXPECT_EQ(T()->FieldByName("CodTVAServ")->AsLargeInt(), 0);
    EXPECT_EQ(T()->Fields(fIESIRI_Proctvaoss)->AsFloat(), 0);
    T()->FieldByName("PartComunitar")->SetAsInteger(1);
    f->SetTVAOSSIntf();
    EXPECT_TRUE(f->BTvaServ->Visible());
}

TEST_F(IesiriLiniiDb, CashRegisterVatSummaryReturnsToItsStartWhenAnInvoiceIsLinkedAndUnlinked)
{
    // the articles of objects 1 and 2 are of VAT codes 7401 (19 %) and 7402 (9 %) in the working month
    Exec("INSERT INTO ntva (codtva, denumire, procent) VALUES (7401, 'TVA 19', 19), (7402, 'TVA 9', 9)");
    Exec("INSERT INTO ntva1 (codntva1, codtva, procent, anstart, lunastart) VALUES (7401, 7401, 19, 2024, 1), "
         "(7402, 7402, 9, 2024, 1)");
    Exec("UPDATE nart1 SET codtva = CASE WHEN codarticol = (SELECT codarticol FROM nartobj WHERE codobiect = 1) THEN "
         "7401 ELSE 7402 END WHERE anstart = 2024 AND lunastart = 1 AND codarticol IN (SELECT codarticol FROM nartobj "
         "WHERE codobiect IN (1, 2))");
    CopiiLuna();
    Exec("INSERT INTO iesiri (codies, tipdoc, rivuvi, datadoc, an, luna) VALUES (7410, 19, 1, '2024-01-10', 2024, 1)");
    // Object 1 has two lines, 2 * 10.005 + 3.8 = 23.81 and 5 + 0.95 = 5.95, together 29.76 with
    // VAT. Object 2 has one line of 4.1 + 0.37 = 4.47. Two lines of one rate show whether receipts
    // are counted per invoice or per line.
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, pu, tva) VALUES (7411, 7410, 1, 2, 10.005, 3.8), "
         "(7412, 7410, 2, 1, 4.1, 0.37), (7413, 7410, 1, 1, 5, 0.95)");
    Fereastra(16);
    TDataSet *s = IesiriDB->TVAMonetar;
    // The summary already holds the 19 % row, with 3 receipts, but none for 9 %. Linking the
    // invoice must add to the first and create the second.
    s->Append();
    s->FieldByName("CodTVA")->SetAsInteger(7401);
    s->FieldByName("Procent")->SetAsFloat(19);
    s->FieldByName("Bonuri")->SetAsInteger(3);
    s->FieldByName("Valoare")->SetAsFloat(100);
    s->FieldByName("TVA")->SetAsFloat(15.97);
    s->Post();
    f->ActualizareCentrTVA(7410, 1);
    ASSERT_TRUE(s->Locate("CodTVA", Variant(7401), {}));
    // The count goes up by 1 for the invoice although two of its lines are at this rate.
    EXPECT_EQ(s->FieldByName("Bonuri")->AsInteger(), 4);
    const double val = Val("SELECT sum(cant * pu + tva)::text FROM iesiri1 WHERE codies = 7410 AND codobiect = 1")
                           .replace(',', '.')
                           .toDouble();
    ASSERT_GT(val, 0);
    EXPECT_NEAR(s->FieldByName("Valoare")->AsFloat(), 100 + val, 1e-9);
    ASSERT_TRUE(s->Locate("CodTVA", Variant(7402), {}));
    EXPECT_NEAR(s->FieldByName("TVA")->AsFloat(), 0.37, 1e-9);
    // The sign -1 takes out what +1 put in. The 19 % row returns to 3 receipts, 100 and 15.97,
    // while the row created for 9 % stays in the summary with zeros and is not deleted.
    f->ActualizareCentrTVA(7410, -1);
    ASSERT_TRUE(s->Locate("CodTVA", Variant(7401), {}));
    EXPECT_EQ(s->FieldByName("Bonuri")->AsInteger(), 3);
    EXPECT_NEAR(s->FieldByName("Valoare")->AsFloat(), 100, 1e-9);
    EXPECT_NEAR(s->FieldByName("TVA")->AsFloat(), 15.97, 1e-9);
    ASSERT_TRUE(s->Locate("CodTVA", Variant(7402), {}));
    EXPECT_EQ(s->FieldByName("Bonuri")->AsInteger(), 0);
    EXPECT_NEAR(s->FieldByName("Valoare")->AsFloat(), 0, 1e-9);
}

// ---- discounts and points ----

TEST_F(IesiriLiniiDb, DiscountsAreRefusedOnlyOnACashRegisterInvoiceOfAListedReceipt)
{
    struct Caz
    {
        const char *nume;
        int rivuvi;
        const char *obs;
        bool permis;
    };
    // The refusal needs both conditions, the mark in Rivuvi and the remark about a receipt. The
    // second row drops the mark and the third the receipt, and in both the discount is allowed
    // again.
    const Caz cazuri[] = {
        {"cash-register invoice of a receipt", 1, "Bon 12", false},
        {"the same remark elsewhere", 0, "Bon 12", true},
        {"cash-register invoice without receipt", 1, "Factura", true},
    };
    Fereastra(19);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        T()->Fields(fIESIRI_Rivuvi)->SetAsInteger(c.rivuvi);
        T()->Fields(fIESIRI_Obs)->SetAsString(c.obs);
        // With false the method only answers, and no message is announced for it. With true it
        // also tells the user why, so the refused case is asked a second time to read the text.
        EXPECT_EQ(f->AplicareDiscPermisa(false), c.permis);
        if (!c.permis)
        {
            Mesaj m;
            ExpectMessage(m);
            EXPECT_FALSE(f->AplicareDiscPermisa(true));
            EXPECT_EQ(Shown(m.text),
                      "Nu poti aplica discount pe o factura emisa in baza unui bon listat la casa de marcat");
        }
    }
}

TEST_F(IesiriLiniiDb, PointsBalanceShowsWithoutNeedlessDecimalsAndLockedPointsStay)
{
    Fereastra(19);
    TDataSet *p = IesiriDB->IESPUNCTE;
    p->Append();
    p->FieldByName("PuncteDoc")->SetAsFloat(12.5);
    p->FieldByName("PuncteAnulate")->SetAsFloat(0);
    p->FieldByName("PuncteStinse")->SetAsFloat(2.5);
    p->FieldByName("Blocat")->SetAsInteger(1);
    p->Post();
    f->PTopPuncte->SetVisible(true);
    f->PPuncte->SetVisible(true);
    f->AfiseazaPuncte();
    // The balance is what was earned less what was cancelled and used: 12.5 - 0 - 2.5 = 10, shown
    // without decimals.
    EXPECT_EQ(f->PTopPuncte->Caption(), "10 puncte");
    p->Edit();
    p->FieldByName("PuncteStinse")->SetAsFloat(2.25);
    p->Post();
    f->AfiseazaPuncte();
    // 12.5 - 2.25 = 10.25 needs its decimals. The expected text goes through FormatFloat so that
    // it has the same decimal separator as the caption, whatever the locale is.
    EXPECT_EQ(f->PTopPuncte->Caption(), FormatFloat("0.00", 10.25) + " puncte");
    // The row has Blocat 1, so calculating the points again must leave the 12.5 that was written
    // by hand instead of replacing it with points worked out from the document.
    f->CalculPuncte();
    p->First();
    EXPECT_DOUBLE_EQ(p->FieldByName("PuncteDoc")->AsFloat(), 12.5);
}

// ---- delivery ----

TEST_F(IesiriLiniiDb, StockPositionQuantityIsLockedForTheOtherSessionsAndReleasedOnDelete)
{
    Stoc(7501, 10);
    // A second connection reads the locks, because a lock counts only if other users see it while
    // this document is still open.
    auto *b = Sesiune();
    auto blocat = [&]
    {
        // After a release there may be no row left for the position. The sum would then be NULL,
        // and COALESCE turns it into the 0 that the checks expect.
        return Scalar(b, "SELECT COALESCE(sum(cant), 0)::text FROM stoclock WHERE codnirstoc = 7501")
            .replace(',', '.')
            .toDouble();
    };
    for (int32_t tip : {19, 15})
    {
        SCOPED_TRACE(tip);
        Fereastra(tip);
        Rand("=", 3, 10);
        TDataSet *p = IesiriDB->Livr1;
        p->Append();
        p->Fields(fLIVR1_CodIes1)->SetAsLargeInt(L()->Fields(fIESIRI1_Codies1)->AsLargeInt());
        p->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(7501);
        p->Fields(fLIVR1_Paritate)->SetAsFloat(1.5);
        p->Fields(fLIVR1_Cant)->SetAsFloat(2);
        p->Post();
        // The lock is held in the stock's own unit: 2 pieces at parity 1.5 make 3. Document kind
        // 15 holds the same amount with a negative sign. The delete below must bring the sum back
        // to 0, otherwise the second kind would start from the first one's lock.
        EXPECT_DOUBLE_EQ(blocat(), tip == 15 ? -3 : 3);
        p->Delete();
        EXPECT_DOUBLE_EQ(blocat(), 0);
    }
}

// Three lines of one invoice taking 6, 4 and 3 of a position of 10: the window's locks add up, so the third finds
// nothing free and another session sees the 10 held; a row's new quantity replaces what the row held.
TEST_F(IesiriLiniiDb, DeliveryRowsOfOneInvoiceAddUpTheirLocksOnAPosition)
{
    Stoc(7502, 10);
    auto *b = Sesiune();
    auto blocat = [&]
    {
        return Scalar(b, "SELECT COALESCE(sum(cant), 0)::text FROM stoclock WHERE codnirstoc = 7502")
            .replace(',', '.')
            .toDouble();
    };
    // Asks the database how much of the position is free as another session sees it. It takes the
    // locks into account, so it falls to 0 while all 10 are held.
    auto liber = [&]
    {
        return Scalar(b, "SELECT quelvar_result::text FROM pkg_globals_get_stoc_real(NULL, 7502, 0)")
            .replace(',', '.')
            .toDouble();
    };
    Fereastra(19);
    TDataSet *p = IesiriDB->Livr1;
    // Keeps a bookmark for each delivery row, so that the first and the second can be changed
    // later while the other rows are still there.
    std::vector<TBookmark> randuri;
    for (double cant : {6.0, 4.0, 3.0})
    {
        Rand("=", cant, 10);
        p->Append();
        p->Fields(fLIVR1_CodIes1)->SetAsLargeInt(L()->Fields(fIESIRI1_Codies1)->AsLargeInt());
        p->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(7502);
        p->Fields(fLIVR1_Paritate)->SetAsFloat(1);
        p->Fields(fLIVR1_Cant)->SetAsFloat(cant);
        p->Post();
        randuri.push_back(p->GetBookmark());
    }
    EXPECT_DOUBLE_EQ(blocat(), 10) << "6 and 4 held, the 3 refused";
    EXPECT_DOUBLE_EQ(liber(), 0);
    // the first row lowered to 5: its lock is 5 now, the second's 4 stays
    p->GotoBookmark(randuri[0]);
    p->Edit();
    p->Fields(fLIVR1_Cant)->SetAsFloat(5);
    p->Post();
    EXPECT_DOUBLE_EQ(blocat(), 9);
    // the second row given up frees its 4 only
    p->GotoBookmark(randuri[1]);
    p->Delete();
    EXPECT_DOUBLE_EQ(blocat(), 5);
    // the window's cancel releases what it held
    f->NavAfterOperation(nullptr, nopCancel);
    EXPECT_DOUBLE_EQ(blocat(), 0);
}

TEST_F(IesiriLiniiDb, AutomaticTakeOverKeepsGiftExpiryAndLineSeries)
{
    // The gift may only be given from batches that expire within 30 days. The cases try day 30 and
    // day 31, so the limit itself is shown to be included.
    Exec("INSERT INTO promo1cadou (codcadou, tiplimita, zile_exp) VALUES (7601, 2, 30)");
    Fereastra(19);
    // The button is created here with the window as its owner, so the window frees it and the test
    // must not.
    f->BCadou = new TQlvGlassButton(f.get());
    f->BCadou->SetVisible(true);
    Rand("=", 1, 10,
         [](TDataSet *l)
         {
             l->Fields(fIESIRI1_Cadou)->SetAsInteger(1);
             l->FieldByName("CodCadou")->SetAsInteger(7601);
         });
    const int64_t cadou = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    Rand("=", 1, 10, [](TDataSet *l) { l->FieldByName("CodSerie")->SetAsInteger(7); });
    const int64_t cuSerie = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    // Two stand-alone tables take the place of the delivered articles and of the stock list. The
    // first copies the structure of LivrTot, the second has only the expiry date and the series,
    // which is what the two rules compare.
    TMemTable lt(nullptr), st(nullptr);
    lt.CopyFieldDefs(*IesiriDB->LivrTot);
    lt.CreateDataSet();
    lt.Open();
    st.FieldDefs().Add("TG", ftDateTime, 0);
    st.FieldDefs().Add("CODSERIE", ftFloat, 0);
    st.CreateDataSet();
    st.Open();
    struct Caz
    {
        const char *nume;
        int64_t linie;
        double zile;
        int64_t serie;
        bool poate;
    };
    const Caz cazuri[] = {
        {"gift batch expiring on day 30", cadou, 30, 0, true}, {"gift batch expiring on day 31", cadou, 31, 0, false},
        {"gift batch without expiry", cadou, -1, 0, true},     {"series 7 position", cuSerie, -1, 7, true},
        {"series 8 position", cuSerie, -1, 8, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        lt.EmptyDataSet();
        lt.Append();
        lt.Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(c.linie);
        lt.Post();
        st.EmptyDataSet();
        st.Append();
        // A negative number of days leaves TG empty, which means a batch without expiry. Otherwise
        // the date counts from 15 January 2024: 30 days give 14 February, still accepted, and 31
        // days give 15 February, refused.
        if (c.zile >= 0)
            st.FieldByName("TG")->SetAsDateTime(EncodeDate(2024, 1, 15) + c.zile);
        st.FieldByName("CODSERIE")->SetAsFloat(double(c.serie));
        st.Post();
        // Starts from the opposite of the expected answer, so a call that leaves the flag alone
        // fails the case instead of passing by luck.
        bool poate = !c.poate;
        f->ConditiePreluareAutomata(&lt, &st, poate);
        EXPECT_EQ(poate, c.poate);
    }
}

TEST_F(IesiriLiniiDb, ManualDischargeSettingAndOrderReservationsHoldOnBothRoadsToTheStockChoice)
{
    Fereastra(19);
    Rand("=", 5, 10);
    Livrat(0, 10, 10);
    // With this setting the delivered articles become read-only, but only where there is something
    // to deliver: the row with quantity 0 stays open and the one with 5 is locked. The delete
    // button obeys the same check, so the number of rows does not change.
    Seteaza("DescManStoc", "3");
    EXPECT_FALSE(f->CheckReadOnlyLivr()) << "quantity 0";
    Livrat(5, 10, 10);
    EXPECT_TRUE(f->CheckReadOnlyLivr()) << "quantity 5";
    const int n = IesiriDB->LivrTot->RecordCount();
    f->BDelLivrTotClick(nullptr);
    EXPECT_EQ(IesiriDB->LivrTot->RecordCount(), n);
    Seteaza("DescManStoc", "0");
    // an order line without reservation
    Seteaza("DoarCmdCuRezervare", "1");
    TDataSet *lt = IesiriDB->LivrTot;
    lt->Edit();
    // The code of an order line marks the article as coming from an order. No reservation exists
    // for it, so with DoarCmdCuRezervare on, the stock choice must be refused.
    lt->Fields(fLIVRTOT_CodLinieComanda)->SetAsLargeInt(7701);
    lt->Post();
    for (int drum = 0; drum < 2; ++drum)
    {
        SCOPED_TRACE(drum == 0 ? "cell button" : "double click");
        Mesaj m;
        ExpectMessage(m);
        if (drum == 0)
            f->LLivrTotSelectStoc();
        else
            f->LLivrTotDataDblClick();
        EXPECT_EQ(Shown(m.text), "Acest articol provine de pe o comanda pentru care nu ai facut rezervari");
        // Nothing left pending means that the message really appeared on this road. Without this
        // check, a road that opened nothing would fail only on the text.
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
}

// The stock list of a posted delivered article follows the document being made, not the delivered article's row:
// both roads open it for taking positions.
TEST_F(IesiriLiniiDb, TheStockListOfAPostedDeliveredArticleIsEditableWhileTheDocumentIsBeingMade)
{
    Fereastra(19);
    Rand("=", 5, 10);
    Livrat(5, 10, 10);
    // The row is deliberately not being edited. If the list took its mode from the row's state it
    // would open read-only here, so this precondition is what gives the checks below their
    // meaning.
    ASSERT_EQ(IesiriDB->LivrTot->State(), dsBrowse);
    for (int drum = 0; drum < 2; ++drum)
    {
        SCOPED_TRACE(drum == 0 ? "cell button" : "double click");
        int deschise = 0;
        // Starts as true, so the final check fails if the window that opens is not the stock list
        // and BrowseMode is never read.
        bool citire = true;
        h.ExpectModal(
            [&](TCustomForm &w)
            {
                ++deschise;
                if (auto *s = dynamic_cast<TStocLink *>(&w))
                    citire = s->BrowseMode;
                w.SetModalResult(mrCancel);
            });
        if (drum == 0)
            f->LLivrTotSelectStoc();
        else
            f->LLivrTotDataDblClick();
        EXPECT_EQ(deschise, 1);
        EXPECT_FALSE(citire) << "the list opens for taking positions";
    }
}

TEST_F(IesiriLiniiDb, ScannerRestsJoinAnArticlesUnresolvedDeliveriesAndValueArticlesTakeTheSellingPrice)
{
    Fereastra(19);
    Rand("=", 5, 10);
    Livrat(2, 0, 0);
    Livrat(3, 0, 0);
    TMemTable rest(nullptr);
    f->ResturiScanare(rest);
    // The two deliveries of 2 and 3 belong to one article and have no stock yet, so they become a
    // single row with the 5 pieces still to be scanned.
    ASSERT_EQ(rest.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(rest.FieldByName("Rest")->AsFloat(), 5);

    struct Caz
    {
        const char *nume;
        int32_t tip;
        double difPret, tvaNeex, inreg, achiz;
    };
    // The price on the line is 100 with 19 % VAT. With a price difference only the recording price
    // is set, to 100 * 1.19 = 119, and the purchase price keeps its -1. Without a difference both
    // take 100. On receipts the line's price includes VAT, so both take 100 / 1.19, about 84.03.
    const Caz cazuri[] = {
        {"price difference", 19, 1, 0, 119, -1},
        {"no difference, no non-deductible VAT", 19, 0, 0, 100, 100},
        {"receipts document, no difference", 16, 0, 0, 100.0 * 100 / 119, 100.0 * 100 / 119},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        Rand("=", 1, 100, [](TDataSet *l) { l->Fields(fIESIRI1_Proctva)->SetAsFloat(19); });
        Livrat(1, 0, -1);
        TDataSet *lt = IesiriDB->LivrTot;
        // The field constants are cast to int so that the pairs have one type, which the braced
        // list requires. The row's state is tested before each field, so the loop works whether or
        // not setting the previous field ended the edit.
        for (auto [camp, v] : {std::pair{int(fLIVRTOT_MG), 5.0}, std::pair{int(fLIVRTOT_DifPret), c.difPret},
                               std::pair{int(fLIVRTOT_AreTVANeex), c.tvaNeex}})
        {
            if (lt->State() != dsEdit)
                lt->Edit();
            lt->Fields(camp)->SetAsFloat(v);
        }
        if (lt->State() == dsEdit)
            lt->Post();
        f->LivrariGlobalValoriceClick(nullptr);
        lt->First();
        EXPECT_NEAR(lt->Fields(fLIVRTOT_PretInreg)->AsFloat(), c.inreg, 1e-9);
        EXPECT_NEAR(lt->Fields(fLIVRTOT_PretAchiz)->AsFloat(), c.achiz, 1e-9);
    }
}

// ---- editing a line ----

TEST_F(IesiriLiniiDb, QuantitiesFollowTheFirstUnitsRelationBothWays)
{
    struct Caz
    {
        const char *nume;
        int rel;
        double d1, d2, d3;
        const char *camp;
        double valoare;
        const char *rezultat;
        double asteptat;
    };
    // Relation 2 multiplies by the dimensions: 5 * 2 * 3 = 30 one way and 12 / 6 = 2 the other,
    // with a dimension of 0 left out. Relation 4 divides by the first one: 10 / 4 = 2.5 and 2.5 *
    // 4 = 10. Without dimensions or without a relation, the quantity keeps its starting 1.
    const Caz cazuri[] = {
        {"two dimensions, first unit to quantity", 2, 2, 3, 0, "CantUM1", 5, "Cant", 30},
        {"two dimensions, quantity to first unit", 2, 2, 3, 0, "Cant", 12, "CantUM1", 2},
        {"dividing, first unit to quantity", 4, 4, 0, 0, "CantUM1", 10, "Cant", 2.5},
        {"dividing, quantity to first unit", 4, 4, 0, 0, "Cant", 2.5, "CantUM1", 10},
        {"no dimensions: nothing", 2, 0, 0, 0, "CantUM1", 5, "Cant", 1},
        {"no relation: nothing", 0, 2, 3, 0, "CantUM1", 5, "Cant", 1},
    };
    Fereastra(19);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Rand("=", 1, 10,
             [&](TDataSet *l)
             {
                 l->FieldByName("RelatieUM1")->SetAsInteger(c.rel);
                 l->Fields(fIESIRI1_D1)->SetAsFloat(c.d1);
                 l->Fields(fIESIRI1_D2)->SetAsFloat(c.d2);
                 l->Fields(fIESIRI1_D3)->SetAsFloat(c.d3);
                 l->FieldByName("CantUM1")->SetAsFloat(1);
             });
        Scrie(c.camp, c.valoare);
        EXPECT_NEAR(N(c.rezultat), c.asteptat, 1e-9);
        L()->Post();
    }
}

TEST_F(IesiriLiniiDb, PriceInTheFirstUnitAndBackWithoutLoopingAndTheDiscountCoefficients)
{
    Fereastra(19);
    Rand("=", 6, 1, [](TDataSet *l) { l->FieldByName("CantUM1")->SetAsFloat(4); });
    Scrie("PU", 10);
    // The value of the line is the same in both units, so 10 * 6 / 4 = 15, and back 15 * 4 / 6 =
    // 10. Each price sets the other, and the flags checked below are what stops the two reactions
    // from calling each other without end.
    EXPECT_DOUBLE_EQ(N("PretUM1"), 15);
    Scrie("PretUM1", 15);
    EXPECT_DOUBLE_EQ(N("PU"), 10);
    EXPECT_FALSE(f->flgFromModiPU || f->flgFromModiPretUM1 || f->flgSkipModiPret) << "the guards are cleared";
    L()->Post();
    // markup and discount
    Rand("=", 1, 100, [](TDataSet *l) { l->Fields(fIESIRI1_Procdisc)->SetAsFloat(-5); });
    Scrie("AdDim", 10);
    // Markup and discount are multiplied, not added: 1.10 * 0.95 = 1.045. PU takes only the markup
    // and becomes 110; the discount stays in its own column.
    EXPECT_NEAR(N("CoefDiscMaj"), 1.045, 1e-12);
    EXPECT_DOUBLE_EQ(N("PU"), 110);
    L()->Post();
    Rand("=", 1, 100);
    // Typing the final price works back to the discount: 90 instead of 100 gives -10. Discounts
    // are stored as negative percentages.
    Scrie("PUReal", 90);
    EXPECT_NEAR(N("ProcDisc"), -10, 1e-9);
    L()->Post();
    // rounding code 7 keeps no decimals after a markup
    Rand("=", 1, 10.4, [](TDataSet *l) { l->FieldByName("Rotunjire")->SetAsInteger(7); });
    Scrie("AdDim", 10);
    // 10.4 * 1.1 = 11.44, and without decimals that is 11.
    EXPECT_DOUBLE_EQ(N("PU"), 11);
    L()->Post();
}

TEST_F(IesiriLiniiDb, SettledDeliveryNoteLineRefusesItsQuantityPriceVatAndDiscount)
{
    Fereastra(20);
    Rand("=", 4, 10,
         [](TDataSet *l)
         {
             l->Fields(fIESIRI1_Tva)->SetAsFloat(7.6);
             l->Fields(fIESIRI1_Procdisc)->SetAsFloat(-2);
         });
    const int64_t linie = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    // This row records a later document that settles the line. It has to exist before the scroll
    // handler runs, because the window must find the line settled before the first write.
    Exec("INSERT INTO docurmasi (tip, codsursa) VALUES ('PKG_IESIRI_LINIEAVIZSTINSA_EXT', " + IntToStr(linie) + ")");
    // the delivery note as reopened for editing
    static_cast<TQlvDBTable *>(T())->SetNetState(dsNetEdit);
    L()->Locate("CodIes1", Variant(static_cast<long long>(linie)), {});
    // Called by hand so that the window learns the state of this line, whether or not the Locate
    // moved the cursor.
    f->Iesiri1AfterScroll(L());
    struct Caz
    {
        const char *camp;
        double nou, vechi;
        const char *mesaj;
    };
    const Caz cazuri[] = {
        {"Cant", 9, 4, "Sunt facturi la acest aviz care sting aceasta linie. Nu poti modifica cantitatea"},
        {"PU", 11, 10, "Sunt facturi la acest aviz care sting aceasta linie !## Nu poti modifica pretul !"},
        {"TVA", 1, 7.6, "Sunt facturi la acest aviz care sting aceasta linie. Nu poti modifica TVA-ul"},
        {"ProcDisc", -9, -2, "Sunt facturi la acest aviz care sting aceasta linie,##Nu poti schimba %Disc"},
    };
    // A refused value is both announced and taken back: the field must hold its old value right
    // after the write, before any post. The message is registered first because it opens while the
    // field is being set.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.camp);
        Mesaj m;
        ExpectMessage(m);
        Scrie(c.camp, c.nou);
        EXPECT_EQ(Shown(m.text), Shown(c.mesaj));
        EXPECT_DOUBLE_EQ(N(c.camp), c.vechi);
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
}

TEST_F(IesiriLiniiDb, QuantitySignRulesOfTheKindAndItsConstants)
{
    struct Caz
    {
        const char *nume;
        bool minus, plus, bcMinus, doarRetur, retur;
        double cant, asteptat;
    };
    // A forbidden sign is turned round and not rejected, so -3 becomes 3. With DoarDinRetur a
    // negative quantity passes only on a line taken from a return, which the test marks with a
    // non-zero Codliniedocimp. PlusNotAllowed does the reverse and turns 3 into -3.
    const Caz cazuri[] = {
        {"negative refused", true, false, false, false, false, -3, 3},
        {"negative allowed", false, false, false, false, false, -3, -3},
        {"negative only from returns, a return", true, false, false, true, true, -3, -3},
        {"negative only from returns, not a return", true, false, false, true, false, -3, 3},
        {"positive refused", false, true, false, false, false, 3, -3},
        {"internal consumption, negative refused", false, false, true, false, false, -3, 3},
    };
    Fereastra(19);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        f->MinusNotAllowed = c.minus;
        f->PlusNotAllowed = c.plus;
        f->BCMinusNotAllowed = c.bcMinus;
        f->DoarDinRetur = c.doarRetur;
        Rand("=", 1, 10, [&](TDataSet *l) { l->Fields(fIESIRI1_Codliniedocimp)->SetAsInteger(c.retur ? 7801 : 0); });
        Scrie("Cant", c.cant);
        EXPECT_DOUBLE_EQ(N("Cant"), c.asteptat);
        L()->Post();
    }
}

// ---- columns of the lines grid ----

TEST_F(IesiriLiniiDb, EditableColumnsOfDeliveryNoteCreditNoteCentralisedInvoiceAndDiscountRight)
{
    // an operated delivery note: part of the line already invoiced
    Fereastra(20, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Operat)->SetAsInteger(1); });
    Rand("=", 4, 10,
         [](TDataSet *l)
         {
             l->Fields(fIESIRI1_Codies1)->SetAsLargeInt(7901);
             l->FieldByName("RestFacturat")->SetAsFloat(2);
         });
    // The handler is called directly after each change because the columns' locks are worked out
    // for the current line at that moment. With 2 of 4 left to invoice, price, VAT and markup are
    // locked.
    f->DsIesiri1RecordChanged(nullptr);
    for (const char *c : {"PU", "TVA", "AdDim"})
        EXPECT_TRUE(RO(c)) << c;
    f->SkipDtCh = true;
    // A remainder of 3.95 out of 4 counts as nothing invoiced yet, so the three columns open
    // again. A difference as small as 0.05 is treated as rounding.
    Scrie("RestFacturat", 3.95);
    L()->Post();
    f->SkipDtCh = false;
    f->DsIesiri1RecordChanged(nullptr);
    for (const char *c : {"PU", "TVA", "AdDim"})
        EXPECT_FALSE(RO(c)) << c;

    // a credit note
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Tipfactura)->SetAsInteger(5); });
    Rand("=", 1, 10);
    f->DsIesiri1RecordChanged(nullptr);
    for (const char *c : {"Cant", "DenObiect", "DenUM"})
        EXPECT_TRUE(RO(c)) << c;

    // the discount columns lock for a user without the discount right, not for its holder
    Fereastra(19);
    Rand("T", 5, -10);
    f->DreptDiscIesiri = true;
    // The same line is checked with the right and without it, so only the user's right can make
    // the difference. The line is of type "T" with a negative price.
    f->DsIesiri1RecordChanged(nullptr);
    EXPECT_FALSE(RO("ProcDisc"));
    f->DreptDiscIesiri = false;
    f->DsIesiri1RecordChanged(nullptr);
    EXPECT_TRUE(RO("ProcDisc"));

    // a centralised invoice's line
    Rand("=", 1, 10, [](TDataSet *l) { l->Fields(fIESIRI1_Codcentralizare)->SetAsInteger(3); });
    f->DsIesiri1RecordChanged(nullptr);
    // A line taken from a centralisation is locked as a whole, so the loop goes through the grid's
    // columns instead of naming a few. Columns of another class are passed over by the cast.
    for (int i = 0; i < f->LArtDoc->Columns()->Count(); ++i)
        if (auto *c = dynamic_cast<TQlvDBColumn *>(f->LArtDoc->Columns()->Items(i)))
            EXPECT_TRUE(c->ReadOnly()) << c->FieldName().toStdString();
}

TEST_F(IesiriLiniiDb, PartnerAccountKindsOfASalesLine)
{
    for (int32_t k = 0; k <= 40; ++k)
        EXPECT_EQ(TFrmIesiri::IContValid(k), k == 3 || (k >= 30 && k <= 34)) << k;
}

TEST_F(IesiriLiniiDb, RateOfADocumentWithSettledObligationsCannotChange)
{
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Codies)->SetAsLargeInt(7960); });
    EXPECT_FALSE(f->RCursKeyRefuzat());
    // The link from document to settlement goes through three tables: the accounting entry for
    // kind 19 and code 7960, its obligation, and a settlement of that obligation. A settlement of
    // 50 against 119 is enough, so even a partial one freezes the rate.
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (7961, 19, 7960)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, tva) VALUES (7962, 7961, 100, 19)");
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (7963, 7962, 0, 50)");
    Mesaj m;
    ExpectMessage(m);
    EXPECT_TRUE(f->RCursKeyRefuzat());
    EXPECT_EQ(Shown(m.text), Shown("Document implicat in alte tranzactii.##Nu poti schimba cursul"));
}

TEST_F(IesiriLiniiDb, AutomaticDiscountsGoToTheColumnTheFirmChose)
{
    struct Caz
    {
        const char *valoare;
        TColoanaDisc coloana;
    };
    // Only the value 3 leads to the discount column; 2 and 5 both lead to the markup column.
    const Caz cazuri[] = {{"2", colAdDim}, {"3", colDiscount}, {"5", colAdDim}};
    // the run before saving is silent; the engine needs the firm's discount account
    Seteaza("MesajDiscInexistent", "2");
    Seteaza("CDiscountFact", "709");
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.valoare);
        Seteaza("TipDiscAutomat", c.valoare);
        Fereastra(19);
        Rand("=", 1, 10);
        // Starts from the other column, so the right one at the end can only have been set by the
        // automatic calculation reading the firm's setting.
        f->DiscObj->ColoanaDisc = c.coloana == colAdDim ? colDiscount : colAdDim;
        f->DoCalculAutomatDiscount();
        EXPECT_EQ(f->DiscObj->ColoanaDisc, c.coloana);
        EXPECT_TRUE(f->LArtDoc->Visible()) << "the grid is shown again";
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
}

TEST_F(IesiriLiniiDb, ForcingTheMainUnitGivesEveryLineItsUnitsPrincipalOneAndParity)
{
    Fereastra(19);
    Rand("=", 2, 60,
         [](TDataSet *l)
         {
             l->Fields(fIESIRI1_Umsec)->SetAsInteger(4);
             l->Fields(fIESIRI1_Denum)->SetAsString("bax 6 buc");
             l->Fields(fIESIRI1_Paritate)->SetAsFloat(6);
         });
    Rand("=", 1, 5, [](TDataSet *l) { l->Fields(fIESIRI1_Umsec)->SetAsInteger(0); });
    Mesaj m;
    // One question stands for the whole document: a single answer is registered although there are
    // two lines.
    Raspunde(true, m);
    f->LArtDoc_DENUM_TitleButtonClick(nullptr);
    EXPECT_EQ(Shown(m.text), "Fortez la toate liniile UM principala?");
    L()->First();
    EXPECT_EQ(L()->Fields(fIESIRI1_Umsec)->AsLargeInt(), 1);
    EXPECT_EQ(L()->Fields(fIESIRI1_Denum)->AsString(), "buc");
    EXPECT_DOUBLE_EQ(N("Paritate"), 1);
    L()->Next();
    EXPECT_EQ(L()->Fields(fIESIRI1_Umsec)->AsLargeInt(), 0) << "a line without a unit stays";
}

TEST_F(IesiriLiniiDb, LocationsOfAnAutomaticTakeOverAreAskedOncePerWarehouse)
{
    Seteaza("RezAutLoc", "1");
    Fereastra(19);
    Rand("=", 3, 10);
    // Two delivered articles lie in warehouse 1 and one in warehouse 2, so the list must have two
    // rows and not three.
    for (int64_t g : {1, 1, 2})
    {
        Livrat(1, 10, 10);
        TDataSet *lt = IesiriDB->LivrTot;
        for (auto [c, v] : {std::pair{int(fLIVRTOT_Gest), g}, std::pair{int(fLIVRTOT_CodIoArt), int64_t(1)}})
        {
            if (lt->State() != dsEdit)
                lt->Edit();
            lt->Fields(c)->SetAsLargeInt(v);
        }
        if (lt->State() == dsEdit)
            lt->Post();
    }
    int randuri = 0;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &s = dynamic_cast<TGridFormSelectieFrm &>(form);
            EXPECT_EQ(s.Tip, TGridFormSelectieFrm::TipLocatii);
            randuri = s.GestLoc->RecordCount();
            s.GestLoc->First();
            s.GestLoc->Edit();
            // Only the first warehouse gets a location. The list handed to the take-over is then
            // "55;", each code closed by a semicolon, and the warehouse without a location adds
            // nothing to it.
            s.GestLoc->FieldByName("CodLocatie")->SetAsLargeInt(55);
            s.GestLoc->Post();
            h.Click(s.btnOk);
        });
    // the header out of edit: the take-over itself does not run, and the list it would use stays to be seen
    T()->Cancel();
    f->BPrelAutClick(nullptr);
    EXPECT_EQ(randuri, 2);
    EXPECT_EQ(f->Livrari->LocatiiPrelAut, "55;");
}

TEST_F(IesiriLiniiDb, LineTitleCommandsOutsideEditChangeNothing)
{
    // in edit the price title would price the line again (no category: 0)
    Fereastra(19);
    Rand("=", 2, 10);
    T()->Cancel();
    ASSERT_FALSE(L()->IsEmpty());
    f->LArtDoc_PU_TitleButtonClick(nullptr);
    f->LArtDoc_TVA_TitleButtonClick(nullptr);
    // During editing this title asks whether to force the main unit on all lines. No answer is
    // registered here, so the command has to stop before its question.
    f->LArtDoc_DENUM_TitleButtonClick(nullptr);
    EXPECT_DOUBLE_EQ(N("PU"), 10);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(IesiriLiniiDb, OutputToASubunitPricesALineAtTheRecordingValueOfItsDeliveredGoods)
{
    Fereastra(23);
    Rand("=", 2, 10);
    Livrat(1, 4, 4);
    Livrat(1, 7, 7);
    // No method is called: posting the delivered goods is enough to set the line's price. It
    // follows their weighted recording value, (1 * 4 + 1 * 7) / 2 = 5.5, and replaces the 10 the
    // line was written with.
    EXPECT_DOUBLE_EQ(N("PU"), 5.5);
}

TEST_F(IesiriLiniiDb, ValueArticlesTakeTheSellingPriceOfTheirWarehousesCategory)
{
    // Only warehouse 1 receives a price category, in which article 1 costs 12. Warehouse 2 has
    // none and serves as the counter-example, whose goods must keep their price of 5.
    Exec("UPDATE ngest SET codcatpret = 2 WHERE codgest = 1");
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, subunitatea, lei, pret, valuta, moneda) VALUES "
         "(7971, 1, 2, 1793, 12, 12, 0, 0)");
    Fereastra(19);
    Rand("=", 2, 100);
    TDataSet *lt = IesiriDB->LivrTot;
    // the delivered articles as saved: the delivery reactions stay out of the fixture
    auto reactie = f->DsLivrTot->GetOnDataChange();
    f->DsLivrTot->SetOnDataChange(nullptr);
    for (int64_t gest : {1, 2})
    {
        Livrat(1, 5, 5);
        for (auto [c, v] : {std::pair{int(fLIVRTOT_MG), int64_t(5)}, std::pair{int(fLIVRTOT_Gest), gest}})
        {
            if (lt->State() != dsEdit)
                lt->Edit();
            lt->Fields(c)->SetAsLargeInt(v);
        }
        if (lt->State() == dsEdit)
            lt->Post();
    }
    // The reactions come back before the command, so it runs in a window that works as usual. The
    // check on inSetarePretInreg then shows that its own guard is lowered at the end.
    f->DsLivrTot->SetOnDataChange(reactie);
    f->LivrariglobalvaloricePUinregPUcatepretgestiunelivrare1Click(nullptr);
    EXPECT_FALSE(f->inSetarePretInreg);
    lt->First();
    EXPECT_DOUBLE_EQ(lt->Fields(fLIVRTOT_PretInreg)->AsFloat(), 12);
    lt->Next();
    EXPECT_DOUBLE_EQ(lt->Fields(fLIVRTOT_PretInreg)->AsFloat(), 5) << "a warehouse without a category";
}


// ---- the rate dialog of the conversion ----

class IesiriCursDb : public IesiriLiniiDb
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the inserts below need what it prepares. Of the two
        // banks only 7501 gets a rate, so 7502 can stand for a bank that has none in the chosen
        // currency.
        IesiriLiniiDb::SetUp();
        QlvSearchFormsInstall();
        Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (2, 'EUR')");
        Exec("INSERT INTO nbank (codbank, simbol, denumire) VALUES (7501, 'BC', 'Banca cu curs'), "
             "(7502, 'BF', 'Banca fara curs')");
        // 4.9 from 10.01.2024 at the firm's bank
        Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (2, 7501, " +
             IntToStr(int64_t(EncodeDate(2024, 1, 10))) + ", 4.9)");
        Seteaza("BancaCursPUV", "7501");
    }
    // The next rate dialog: Raspuns acts on it; a dialog left open is cancelled.
    void LaCurs(std::function<void(TEGetCurs &)> Raspuns)
    {
        h.ExpectModal(
            [this, Raspuns](TCustomForm &form)
            {
                auto *d = dynamic_cast<TEGetCurs *>(&form);
                ASSERT_NE(d, nullptr) << form.ClassName().toStdString();
                // Lets the dialog handle its waiting messages before the test reads or types
                // anything in it.
                h.ProcessMessages();
                Raspuns(*d);
                if (d->ModalResult() == mrNone)
                    h.Click(d->btCancel);
            });
    }
};

TEST_F(IesiriCursDb, ConversionWithoutARateAsksItProposingTheBanksAndACancelChangesNoPrice)
{
    // The conversion currency is set but no rate is, and this is what makes the command open the
    // dialog. The currency is fixed there, because the header has already decided it.
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Monedatransf)->SetAsInteger(2); });
    Rand("=", 1, 10);
    double propus = -1;
    bool monedaFixa = false;
    LaCurs(
        [&](TEGetCurs &d)
        {
            propus = d.Man->FieldByName("Curs")->AsFloat();
            monedaFixa = !d.BMoneda->Enabled();
            EXPECT_EQ(d.Caption(), "Curs pentru transformare preturi");
        });
    f->Transformareprincurs1Click(nullptr);
    EXPECT_DOUBLE_EQ(propus, 4.9) << "the rate of the firm's bank on the document's date";
    EXPECT_TRUE(monedaFixa);
    L()->First();
    EXPECT_DOUBLE_EQ(N("PU"), 10);
    EXPECT_DOUBLE_EQ(N("CursFacturaAvans"), 0);

    // a rate typed over the proposal converts at that rate
    T()->FieldByName("CursDoc")->SetAsFloat(0);
    LaCurs(
        [&](TEGetCurs &d)
        {
            h.SetText(d.RCurs, "5");
            h.Click(d.btOk);
        });
    f->Transformareprincurs1Click(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    L()->First();
    EXPECT_DOUBLE_EQ(N("PU"), 50);
    EXPECT_DOUBLE_EQ(N("CursFacturaAvans"), 5);
    EXPECT_DOUBLE_EQ(T()->FieldByName("CursDoc")->AsFloat(), 5);
    EXPECT_EQ(T()->Fields(fIESIRI_Monedatransf)->AsInteger(), 2);
}

TEST_F(IesiriCursDb, BankButtonRefusesWithoutCurrencyOrDateAndKeepsTheRateOfABankWithout)
{
    struct Caz
    {
        const char *nume;
        int32_t moneda;
        TDateTime data;
        const char *mesaj;
    } cazuri[] = {
        {"no currency", 0, EncodeDate(2024, 1, 15), "Selecteaza moneda la care vrei sa aduci cursul"},
        {"no date", 2, 0, "Nu ai introdus data documentului"},
    };
    for (const Caz &c : cazuri)
    {
        TEGetCurs d(nullptr, c.moneda, 3.3, c.data);
        Mesaj m;
        ExpectMessage(m);
        d.BBancaClick();
        EXPECT_EQ(Shown(m.text), c.mesaj) << c.nume;
        EXPECT_DOUBLE_EQ(d.Man->FieldByName("Curs")->AsFloat(), 3.3) << c.nume;
    }
    TEGetCurs d(nullptr, 2, 3.3, EncodeDate(2024, 1, 15));
    // Registers the answer to one bank search, so it has to be called again before each click.
    // Bank 7502 has no rate and leaves 3.3 in place, with a message; bank 7501 replaces it with
    // 4.9.
    auto banca = [this](int64_t Cod)
    {
        testsupport::LaCautare(h, [this, Cod](TQlvDBSearchBaseForm &sf, TDataSet *)
                               { testsupport::Alege(h, sf, "CODBANK", Cod); });
    };
    banca(7502);
    Mesaj m;
    ExpectMessage(m);
    d.BBancaClick();
    EXPECT_EQ(Shown(m.text), "Nu gasesc curs la aceasta banca in moneda selectata");
    EXPECT_DOUBLE_EQ(d.Man->FieldByName("Curs")->AsFloat(), 3.3);
    banca(7501);
    d.BBancaClick();
    EXPECT_DOUBLE_EQ(d.Man->FieldByName("Curs")->AsFloat(), 4.9);
    EXPECT_EQ(h.PendingExpectations(), 0);
}
} // namespace

namespace
{
// ---- cell and title buttons of the lines grid ----

TEST_F(IesiriLiniiDb, CellButtonsChooseTheDeliveryKindOfStockLinesAndFillRemarksFromTheArticle)
{
    Seteaza("ObsArticolIes", "1");
    Fereastra(19);
    Rand("S", 1, 10);
    LArtDocCamp("TipLivrare");
    // No dialog is registered for the service line, so the button must return without opening the
    // list of delivery kinds.
    f->LArtDoc->OnEditButtonClick(f->LArtDoc);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(Intreg("TipLivrare"), 0) << "a service line has no delivery kind";

    Rand("=", 1, 10);
    LArtDocCamp("TipLivrare");
    String ales;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &d = dynamic_cast<TQlvListDialogFrm &>(m);
            d.Grid->SetRow(1);
            ales = d.Grid->Cells(1, 1);
            h.Key(d.Grid, VK_RETURN);
        });
    f->LArtDoc->OnEditButtonClick(f->LArtDoc);
    const int64_t tip = Intreg("TipLivrare");
    ASSERT_GE(tip, 1);
    ASSERT_LE(tip, 5);
    // The stored kinds count from 1 and the array of texts from 0, so kind 1 has text 0. The two
    // assertions above keep the index inside the five texts. The check ties the code saved on the
    // line to the text the user saw in the list.
    EXPECT_EQ(Trim(ales), Trim(TipLivrareTexte[tip - 1]));

    // remarks: the article's when the firm asks for them and the line has none; a line's own are kept
    Exec("UPDATE nartobj SET obs = 'Din nomenclator' WHERE codobiect = 1");
    for (const char *propriu : {"", "Ale liniei"})
    {
        L()->Edit();
        L()->FieldByName("Obs")->SetAsString(propriu);
        LArtDocCamp("Obs");
        String inMemo;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                auto &e = dynamic_cast<TEditMemo &>(m);
                inMemo = e.MemoText();
                // The memo is cancelled, so nothing is written to the line and the next round
                // starts from the remark the loop sets itself.
                h.Click(e.BCancel);
            });
        f->LArtDoc->OnEditButtonClick(f->LArtDoc);
        EXPECT_EQ(inMemo, String(*propriu ? propriu : "Din nomenclator")) << propriu;
    }
}

TEST_F(IesiriLiniiDb, AccountTitleGivesEveryLineTheChosenAccountAndOnlyWhileEditing)
{
    QlvSearchFormsInstall();
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (97611, '7071', 1), (97612, '704', 1)");
    Fereastra(19);
    Rand("=", 1, 10);
    // Stock and service lines are mixed on purpose: the title command gives the account to each
    // line whatever its type, and the loop checks all three.
    Rand("S", 1, 5);
    Rand("=", 2, 7);
    TQlvDBColumn *c = f->Coloana(f->LArtDoc, "Cont");
    ASSERT_TRUE(c && c->OnTitleButtonClick) << "the title button is bound";
    testsupport::LaCautare(h, [this](TQlvDBSearchBaseForm &sf, TDataSet *)
                           { testsupport::Alege(h, sf, "CODCONT", 97612); });
    c->OnTitleButtonClick(c);
    EXPECT_EQ(h.PendingExpectations(), 0);
    int n = 0;
    for (L()->First(); !L()->Eof(); L()->Next(), ++n)
        EXPECT_EQ(Intreg("Cont"), 97612) << "line " << n;
    EXPECT_EQ(n, 3);
    // a search left without a choice changes nothing
    testsupport::LaCautare(h, [](TQlvDBSearchBaseForm &, TDataSet *) {});
    c->OnTitleButtonClick(c);
    L()->First();
    EXPECT_EQ(Intreg("Cont"), 97612);
}

TEST_F(IesiriLiniiDb, TaxDeclarationButtonOpensTheCodesOfThisDocument)
{
    Fereastra(19);
    const int64_t cod = T()->Fields(fIESIRI_Codies)->AsLargeInt();
    int32_t tip = 0;
    int64_t doc = 0;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &w = dynamic_cast<TFrmTaxDecl &>(m);
            tip = w.TipDoc;
            doc = w.CodDoc;
            w.Modificat = false;
            w.SetModalResult(mrCancel);
        });
    h.Click(f->bTaxDecl);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(tip, 19);
    EXPECT_EQ(doc, cod);
}
} // namespace

namespace
{
// ---- the discounts of a cash-register summary ----

TEST(EvaluareTVA, RatesBecomeClassesSplitAtTheirMidpoints)
{
    TEvaluareTVA e;
    e.InitProcTVA(0, 19, 9, 5, 0, 0);
    // The rates come out in ascending order, 0, 5, 9, 19, and the missing fifth class is twice the
    // largest, 38. Each limit lies halfway between two neighbours: (0 + 5) / 2 = 2.5, then 7, 14
    // and 28.5.
    EXPECT_EQ(std::vector<int64_t>({e.vPj1TVA, e.vPj2TVA, e.vPj3TVA, e.vPj4TVA, e.vPj5TVA}),
              std::vector<int64_t>({0, 5, 9, 19, 38}));
    EXPECT_EQ(std::vector<double>({e.v12TVA, e.v23TVA, e.v34TVA, e.v45TVA}), std::vector<double>({2.5, 7, 14, 28.5}));
    struct Caz
    {
        double v, tva;
        int64_t proc, rezultat;
    } cazuri[] = {
        {100, 8.9, 9, 9},  {100, 14, 9, 19}, {100, 2.5, 9, 5}, // a midpoint goes to the upper class
        {100, 2.49, 9, 0}, {0, 5, 9, 9},     {100, 0, 9, 0},
        {100, 60, 9, 38},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(e.EvaluareProcTVA(1, 0, c.v, c.tva, c.proc), c.rezultat) << c.v << " " << c.tva;
    // the lowest class of at least 1 takes what lies below it
    TEvaluareTVA f;
    // The repeated 5 and 9 count once and the leading 0 makes no class, so the classes are 5, 9,
    // 19, then 38 and 76 by doubling. A line at 1 % falls into the lowest class, 5.
    f.InitProcTVA(0, 19, 9, 5, 5, 9);
    EXPECT_EQ(f.vPj1TVA, 5);
    EXPECT_EQ(f.vPj5TVA, 76) << "missing classes double the largest";
    EXPECT_EQ(f.EvaluareProcTVA(1, 0, 100, 1, 19), 5);
    TEvaluareTVA z;
    // With no positive rate among the last five arguments there is no class to choose, and even a
    // line with 19 % VAT evaluates to 0.
    z.InitProcTVA(19, 0, -5, 0, 0, 0);
    EXPECT_EQ(z.EvaluareProcTVA(1, 0, 100, 19, 19), 0);
}

TEST_F(IesiriLiniiDb, CashRegisterDiscountsAreRebuiltPerRateFromTheLinesAndHandedBackOnlyWhenEditable)
{
    // the demo firm's rates: 19, 9 and 5
    Fereastra(16);
    // Builds the function that fills in a line's amounts. The inner one captures by value, because
    // it is used after this call has returned and its parameters are gone.
    auto disc = [](double Valoare, double Tva, double Proc, double ValDisc)
    {
        return [=](TDataSet *l)
        {
            l->Fields(fIESIRI1_Valoare)->SetAsFloat(Valoare);
            l->Fields(fIESIRI1_Tva)->SetAsFloat(Tva);
            l->Fields(fIESIRI1_Proctva)->SetAsFloat(Proc);
            l->FieldByName("ValDisc")->SetAsFloat(ValDisc);
        };
    };
    Rand("=", 1, 100, disc(100, 19, 19, 10));
    // the VAT's rounding gives 18.98 %: the same class
    Rand("=", 1, 50, disc(50, 9.49, 19, 5));
    Rand("=", 1, 30, disc(30, 2.7, 9, 3));
    Rand("=", 1, 20, disc(20, 3.8, 19, 0));
    TDataSet *d = IesiriDB->DiscMonetar;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &w = dynamic_cast<TFrmDiscMon &>(m);
            EXPECT_FALSE(w.gDiscMon->ReadOnly());
            EXPECT_TRUE(w.bPreluare->Enabled());
            h.Click(w.bPreluare);
            EXPECT_EQ(d->RecordCount(), 2);
            EXPECT_TRUE(d->Locate("ProcTVA", Variant(19), {}));
            EXPECT_DOUBLE_EQ(d->FieldByName("DISCOUNT")->AsFloat(), 15);
            // The discount includes VAT, so the VAT part is taken out of it: 15 * 0.19 / 1.19,
            // about 2.39. The tolerance allows for an amount rounded to two decimals.
            EXPECT_NEAR(d->FieldByName("TVADiscount")->AsFloat(), 15 * 0.19 / 1.19, 0.005);
            EXPECT_TRUE(d->Locate("ProcTVA", Variant(9), {}));
            EXPECT_DOUBLE_EQ(d->FieldByName("DISCOUNT")->AsFloat(), 3);
            // a row typed with no discount goes when the window closes
            d->Append();
            d->FieldByName("ProcTVA")->SetAsFloat(5);
            d->FieldByName("DISCOUNT")->SetAsFloat(0);
            d->Post();
            h.Click(w.bInchide);
        });
    f->BDiscClick(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(d->RecordCount(), 2);
    EXPECT_FALSE(d->Locate("ProcTVA", Variant(5), {}));
    // Closing the window hands the sums back to the document: 15 + 3 = 18, and the VAT of both
    // rates together, about 2.64.
    EXPECT_NEAR(f->DocArtObj->ValDiscount(), 18, 1e-9);
    EXPECT_NEAR(f->DocArtObj->TVADiscount(), 15 * 0.19 / 1.19 + 3 * 0.09 / 1.09, 1e-6);

    // a browsed summary shows its discounts read-only and hands back nothing
    T()->Cancel();
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &w = dynamic_cast<TFrmDiscMon &>(m);
            EXPECT_TRUE(w.gDiscMon->ReadOnly());
            EXPECT_FALSE(w.bPreluare->Enabled());
            h.Click(w.bInchide);
            EXPECT_EQ(w.Discount, 0);
        });
    f->BDiscClick(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    // The browsed window reports a discount of 0. The document must still hold 18, which shows
    // that this 0 was not written back.
    EXPECT_NEAR(f->DocArtObj->ValDiscount(), 18, 1e-9);
}
} // namespace

namespace
{
// ---- lines refreshed from the partner's offers ----

class IesiriOferteDb : public IesiriLiniiDb
{
protected:
    void SetUp() override
    {
        IesiriLiniiDb::SetUp();
        Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (0, 'RON'), (2, 'EUR')");
    }
    // An operated client offer of the partner valid in January 2024; its lines are (article, minimal quantity, price).
    void Oferta(int64_t Cod, int64_t Moneda, int64_t Locatie,
                std::initializer_list<std::tuple<int64_t, double, double>> Linii, int AdDim = 1)
    {
        Exec("INSERT INTO oferta (codoferta, tipdoc, moneda, datastart, dataend, partener, codlocatie, operat, "
             "anulat, toatesubunit) VALUES (" +
             IntToStr(Cod) + ", 50, " + IntToStr(Moneda) + ", DATE '2024-01-01', DATE '2024-01-31', 7001, " +
             IntToStr(Locatie) + ", 1, 0, 1)");
        // Offer line codes are the offer's code times 10 plus a counter from 1, so offer 7601 has
        // 76011, 76012 and so on. Up to ten lines per offer stay clear of the codes of the next
        // offer.
        int n = 0;
        for (const auto &[art, min, pret] : Linii)
            Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, cantmin, pret, procadaos, procdiscount, "
                 "zilec, zilel) VALUES (" +
                 IntToStr(Cod * 10 + ++n) + ", " + IntToStr(Cod) + ", " + IntToStr(art) + ", " +
                 FloatToStr(min).replace(',', '.') + ", " + FloatToStr(pret).replace(',', '.') + ", " + IntToStr(AdDim) +
                 ", -2, 0, 0)");
    }
};

TEST_F(IesiriOferteDb, EachArticleTakesTheOfferLineItsTotalQuantityReachesAndOnlyArticleLinesChange)
{
    // The lines of article 1 have 4 and 8 pieces. Neither reaches the minimal 10, but together
    // they make 12, so both get the price 8 and not 9. With the offer's 1 % markup that is 8.08.
    Oferta(7601, 0, 0, {{1, 0, 9}, {1, 10, 8}, {1, 100, 7}});
    // an offer for another location of the partner does not hold
    Oferta(7602, 0, 7099, {{2, 0, 3}});
    Fereastra(19);
    Rand("=", 4, 20);
    Rand("=", 8, 20);
    Rand("=", 1, 20, [](TDataSet *l) { l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(2); });
    f->Actualizaredatedinoferte1Click(nullptr);
    // the offer's markup goes on its price as on a price typed on the line
    const double dupa12[] = {8.08, 8.08, 20};
    int i = 0;
    for (L()->First(); !L()->Eof(); L()->Next(), ++i)
        EXPECT_DOUBLE_EQ(N("PU"), dupa12[i]) << "line " << i;
    L()->First();
    EXPECT_DOUBLE_EQ(N("AdDim"), 1);
    EXPECT_DOUBLE_EQ(N("ProcDisc"), -2);

    // a total line is not priced, but its quantity counts: 102 reaches the minimal quantity 100
    Rand("T", 90, 5);
    f->Actualizaredatedinoferte1Click(nullptr);
    const double dupa102[] = {7.07, 7.07, 20, 5};
    i = 0;
    for (L()->First(); !L()->Eof(); L()->Next(), ++i)
        EXPECT_DOUBLE_EQ(N("PU"), dupa102[i]) << "line " << i;
}

TEST_F(IesiriOferteDb, ALeiDocumentTakesAForeignCurrencyOfferAtTheBanksRateTimesTheParity)
{
    Exec("INSERT INTO nbank (codbank, simbol, denumire) VALUES (7501, 'BC', 'Banca cu curs')");
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (2, 7501, " +
         IntToStr(int64_t(EncodeDate(2024, 1, 10))) + ", 4.97)");
    Seteaza("OfertaInValuta", "1");
    Seteaza("MonedaFactInValuta", "2");
    Seteaza("BancaCursPUV", "7501");
    // Both offers are written without markup, so the prices can be compared directly. The first is
    // in currency 2 and for no particular location, the second in lei and for the document's own
    // location, 7002.
    Oferta(7611, 2, 0, {{1, 0, 10}}, 0);
    Oferta(7612, 0, 7002, {{3, 0, 6}}, 0);
    Fereastra(19);
    Rand("=", 1, 20, [](TDataSet *l) { l->Fields(fIESIRI1_Paritate)->SetAsFloat(2); });
    Rand("=", 1, 20, [](TDataSet *l) { l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(3); });
    f->Actualizaredatedinoferte1Click(nullptr);
    L()->First();
    EXPECT_NEAR(N("PU"), 99.4, 1e-9) << "10 x 4.97 x parity 2";
    L()->Next();
    EXPECT_DOUBLE_EQ(N("PU"), 6) << "a lei offer for the document's location holds as well";
}
} // namespace

namespace
{
// ---- correlated units ----

TEST_F(IesiriLiniiDb, CorrelatedTitlesRecomputeOnlyTheirColumnForEveryLineAndAReadOnlyPriceStays)
{
    Seteaza("VanzUMAltUMSec", "2");
    Fereastra(19);
    // lines in their own unit: the correlated quantity and price follow the line's
    for (double pu : {10.0, 20.0, 30.0})
        Rand("=", 3, pu);
    // Reads one column over all lines in order, which moves the cursor to the end. The commands
    // checked here work on the whole document, so that position does not matter to them.
    auto coloane = [&](const char *Camp)
    {
        std::vector<double> v;
        for (L()->First(); !L()->Eof(); L()->Next())
            v.push_back(N(Camp));
        return v;
    };
    f->LArtDoc_PU_TitleButtonClick(nullptr);
    EXPECT_EQ(coloane("PUCorelat"), std::vector<double>({10, 20, 30})) << "the price title goes to the correlated price";
    // The price title must leave the quantities alone. They are still 0 here and get their 3 only
    // from the quantity title below.
    EXPECT_EQ(coloane("CantCorelat"), std::vector<double>({0, 0, 0}));
    f->LArtDoc_CANTCOREL_TitleButtonClick(nullptr);
    EXPECT_EQ(coloane("CantCorelat"), std::vector<double>({3, 3, 3}));
    // a read-only correlated price is left to the line
    for (L()->First(); !L()->Eof(); L()->Next())
        Scrie("PUCorelat", 0);
    L()->Post();
    f->Coloana(f->LArtDoc, "PUCorelat")->SetReadOnly(true);
    f->LArtDoc_PUCOREL_TitleButtonClick(nullptr);
    EXPECT_EQ(coloane("PUCorelat"), std::vector<double>({0, 0, 0}));
}
} // namespace

namespace
{
TEST_F(IesiriCursDb, CurrencyLookupsChooseFromTheCurrenciesOfTheFirm)
{
    // the conversion currencies are the firm's list of the month
    Seteaza("MONEDAFACTINVALUTA", "2");
    Fereastra(19);
    // The two lookups write to different header fields. Choosing currency 2 in both and reading
    // both fields afterwards shows that each is bound to its own.
    for (TQlvDBLookup *b : {f->BMoneda, f->BMonedaTransf})
    {
        testsupport::LaCautare(h, [this](TQlvDBSearchBaseForm &sf, TDataSet *)
                               { testsupport::Alege(h, sf, "CODMONEDA", 2); });
        h.Click(b);
        EXPECT_EQ(h.PendingExpectations(), 0) << b->Name().toStdString();
    }
    EXPECT_EQ(T()->Fields(fIESIRI_Moneda)->AsInteger(), 2);
    EXPECT_EQ(T()->Fields(fIESIRI_Monedatransf)->AsInteger(), 2);
}
} // namespace

namespace
{
TEST_F(IesiriLiniiDb, FillingDownSkipsLinesThatMayNotTakeTheValueAndCarriesTheClientAccountsCode)
{
    struct Caz
    {
        const char *nume;
        int32_t tipDoc;
        const char *coloana, *tipLinie, *link;
        int64_t centru;
        bool permis;
    } cazuri[] = {
        {"stock line", 19, "GestAct", "=", "", 0, true},
        {"discount line", 19, "GestAct", "G", "", 0, true},
        {"service line", 19, "GestAct", "S", "", 0, true},
        {"total line", 19, "GestAct", "T", "", 0, true},
        {"advance line", 19, "GestAct", "V", "", 0, false},
        {"no line type", 19, "GestAct", "", "", 0, false},
        {"delivery-note line without centre", 26, "CODCENTRU", "=", "AV 1", 0, true},
        {"delivery-note line with its centre", 26, "CODCENTRU", "=", "AV 1", 5, false},
        {"own line with a centre", 26, "CODCENTRU", "=", "", 5, true},
        {"other kinds", 19, "CODCENTRU", "=", "AV 1", 5, true},
        {"any other column", 19, "Obs", "V", "", 0, true},
    };
    for (const Caz &c : cazuri)
    {
        // The window is opened for the first case and again whenever the document kind changes;
        // otherwise the new line is added to the document already open.
        if (!f || f->TipDoc() != c.tipDoc)
            Fereastra(c.tipDoc);
        Rand(c.tipLinie, 1, 10,
             [&c](TDataSet *l)
             {
                 l->Fields(fIESIRI1_Nrdoclink)->SetAsString(c.link);
                 l->Fields(fIESIRI1_Codcentru)->SetAsLargeInt(c.centru);
             });
        TQlvDBColumn *col = f->Coloana(f->LArtDoc, c.coloana);
        ASSERT_NE(col, nullptr) << c.nume;
        bool m = !c.permis;
        f->LArtDoc->OnCheckAutoCompleteCol(col, m);
        EXPECT_EQ(m, c.permis) << c.nume;
    }

    Fereastra(19);
    Rand("=", 1, 10, [](TDataSet *l) { l->FieldByName("IContPart")->SetAsInteger(31); });
    Rand("=", 1, 10, [](TDataSet *l) { l->FieldByName("IContPart")->SetAsInteger(3); });
    TQlvDBColumn *cont = f->Coloana(f->LArtDoc, "SimbolIoPart");
    ASSERT_NE(cont, nullptr);
    L()->First();
    bool m = false;
    // The account's symbol alone is not enough, because its kind lies in the hidden field
    // IContPart. The start of the fill reads 31 from the first line, and AfterLineCompleted writes
    // it over the 3 of the second, so the cursor must stand on the source line first and on the
    // target line afterwards.
    f->LArtDoc->CanStartAutocomplete(cont, m);
    EXPECT_TRUE(m);
    L()->Next();
    f->LArtDoc->AfterLineCompleted(cont);
    EXPECT_EQ(Intreg("IContPart"), 31);
    // another column carries no code along
    L()->First();
    f->LArtDoc->CanStartAutocomplete(f->Coloana(f->LArtDoc, "Obs"), m);
    L()->Next();
    f->LArtDoc->AfterLineCompleted(f->Coloana(f->LArtDoc, "Obs"));
    EXPECT_EQ(Intreg("IContPart"), 31);
}
} // namespace

namespace
{
// ---- the delivered articles' grid ----

TEST_F(IesiriLiniiDb, UnresolvedAndAnalysedDeliveriesAreRedAndABlindUserSeesNoPurchasePrice)
{
    Fereastra(19);
    Rand("=", 2, 10);
    Livrat(2, 5, 4);
    TDataSet *lt = IesiriDB->LivrTot;
    // The cell is painted on a bitmap in memory. Only the canvas colours set by the handler are
    // compared, so no window has to be drawn.
    TBitmap bmp;
    bmp.SetSize(40, 20);
    TCanvas *c = bmp.Canvas();
    TQlvDBColumn *prima = f->LLivrTot->Column(0);
    auto culori = [&]
    {
        // Both colours are reset before each call. Without this the red of an earlier call would
        // still be on the canvas, and a plain cell could not be told from a red one.
        c->Brush()->SetColor(clWindow);
        c->Font()->SetColor(clWindowText);
        f->LLivrTotDrawACell(c, TRect(0, 0, 40, 20), prima);
        return std::pair<TColor, TColor>(c->Brush()->Color(), c->Font()->Color());
    };
    const auto rosu = std::pair<TColor, TColor>(RGB(249, 68, 68), clWhite);
    const auto simplu = std::pair<TColor, TColor>(clWindow, clWindowText);
    f->AtentionareNerezolvate = true;
    lt->Edit();
    lt->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(0);
    lt->Post();
    EXPECT_EQ(culori(), rosu) << "unresolved";
    lt->Edit();
    lt->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
    lt->Post();
    EXPECT_EQ(culori(), simplu) << "resolved";
    // The warning stays off from here on, so the red seen below can only come from the analysed
    // stock position and not from the unresolved stock.
    f->AtentionareNerezolvate = false;
    lt->Edit();
    lt->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(0);
    lt->Post();
    EXPECT_EQ(culori(), simplu) << "unresolved without the warning";

    // the rows that took from the stock position being analysed
    TDataSet *p1 = IesiriDB->Livr1;
    p1->Append();
    // The painter finds the row through its positions: a delivered article is red when one of them
    // has the code in CodLivr1Analizat. The link CodLivrTot makes this position belong to the row
    // being painted.
    p1->Fields(fLIVR1_CodLivrTot)->SetAsLargeInt(lt->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt());
    p1->Fields(fLIVR1_Cant)->SetAsFloat(2);
    p1->Post();
    const int64_t pozitie = p1->Fields(fLIVR1_CodLivr1)->AsLargeInt();
    IesiriDB->CodLivr1Analizat = pozitie;
    EXPECT_EQ(culori(), rosu) << "analysed position";
    IesiriDB->CodLivr1Analizat = pozitie + 1000;
    EXPECT_EQ(culori(), simplu) << "another position";
    IesiriDB->CodLivr1Analizat = 0;

    struct Caz
    {
        const char *coloana;
        double difPret;
        bool ascuns;
    } cazuri[] = {
        {"PretAchiz", 1, true}, {"PretInreg", 0, true}, {"PretInreg", 1, false}, {"Cant", 0, false}};
    for (const Caz &k : cazuri)
    {
        lt->Edit();
        lt->Fields(fLIVRTOT_DifPret)->SetAsFloat(k.difPret);
        lt->Post();
        bool ascuns = !k.ascuns;
        f->CheckColumnLivrTotHidden(f->Coloana(f->LLivrTot, k.coloana), ascuns);
        EXPECT_EQ(ascuns, k.ascuns) << k.coloana << " " << k.difPret;
    }
}
} // namespace

namespace
{
TEST_F(IesiriLiniiDb, DeliveredArticleTakesTheIntermediateAccountTypeOfItsTemplate)
{
    Seteaza("CodIoArtIesiri", "501");
    // For document kind 19, account type 501 has the intermediate type 502. The last case uses
    // kind 20, for which no such link exists.
    Exec("INSERT INTO ioartlink (codioartlink, codioart, codmacheta, codioartechiv) VALUES (7701, 501, 19, 502)");
    struct Caz
    {
        const char *nume;
        const char *tipEchiv;
        int64_t nrLinkuri;
        bool cuValidator;
        int32_t tipDoc;
        int64_t codIoArt, contIntermed;
    } cazuri[] = {
        {"the intermediate type replaces the outputs'", "1", 1, true, 19, 502, 0},
        {"kept beside it", "2", 1, true, 19, 501, 502},
        {"a type without links", "1", 0, true, 19, 501, 0},
        {"no validator's view", "1", 1, false, 19, 501, 0},
        {"a template of other kinds leaves the type unset", "1", 1, true, 20, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        Seteaza("TipIOArtEchiv", c.tipEchiv);
        Fereastra(c.tipDoc);
        if (c.cuValidator)
        {
            f->ValidareIoArt = new TIoArtLuna(nullptr);
            // The validator's monthly view is built by hand with the two fields the rule needs,
            // the account type and its number of links, so each case decides for itself whether a
            // link is known.
            TMemTable *v = f->ValidareIoArt->DataSetLuna();
            v->FieldDefs().Add("CodIoArt", ftLargeint);
            v->FieldDefs().Add("NrLinkuri", ftLargeint);
            v->CreateDataSet();
            v->Append();
            v->FieldByName("CodIoArt")->SetAsLargeInt(501);
            v->FieldByName("NrLinkuri")->SetAsLargeInt(c.nrLinkuri);
            v->Post();
        }
        Rand("=", 1, 10);
        Livrat(1, 5, 4);
        TDataSet *lt = IesiriDB->LivrTot;
        lt->Edit();
        // Both fields are emptied first, because the reactions to Livrat may already have filled
        // them. What is read afterwards was written by the synchronisation called here.
        lt->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(0);
        lt->Fields(fLIVRTOT_ContIntermed)->SetAsLargeInt(0);
        lt->Post();
        f->Sincronizare_Iesiri1_LivrTot(L(), lt);
        EXPECT_EQ(lt->Fields(fLIVRTOT_CodIoArt)->AsLargeInt(), c.codIoArt) << c.nume;
        EXPECT_EQ(lt->Fields(fLIVRTOT_ContIntermed)->AsLargeInt(), c.contIntermed) << c.nume;
    }
}
} // namespace

// "Scaner cod bare" opens the scanning window over the document's lines, told the lines' column of each role, its
// import bracket raising and lowering the import flag; a consumption note's transaction kind is editable afterwards
// only while it has no lines.
TEST_F(IesiriLiniiDb, TheScannerCommandScansIntoTheDocumentsLines)
{
    for (bool cuLinie : {false, true})
    {
        SCOPED_TRACE(cuLinie);
        Fereastra(24);
        ASSERT_NE(f->Selectiearticoledincoduridebare1, nullptr);
        EXPECT_EQ(f->Selectiearticoledincoduridebare1->Caption(), "Scaner cod bare");
        if (cuLinie)
            Rand("=", 1, 10);
        std::vector<int> sloturi;
        // Each flag starts at the opposite of what is expected, so a handler that never ran cannot
        // pass for one that did.
        bool dinLinii = false, inImport = false, dupaImport = true, evenimente = false;
        h.ExpectModal(
            [&](TCustomForm &w)
            {
                auto &s = dynamic_cast<TEScanCodBare &>(w);
                dinLinii = s.FDocTbl == L();
                sloturi = {s.fld_TipLinie, s.fld_CodObiect, s.fld_Cant, s.fld_DenObiect, s.fld_CodTVA,
                           s.fld_ProcTVA,  s.fld_UmSec,     s.fld_DenUM, s.fld_Roto};
                evenimente = s.AfterArtSelected && s.AfterLinieImportata;
                // The import's two events are fired by hand and the flag is read after each, since
                // nothing is scanned in this test. The flag must go up with the first and come
                // down with the second, or the lines' reactions would go on treating typed values
                // as imported ones.
                s.BeforeImportStart(&s);
                inImport = f->flgFromImport;
                s.AfterImportDone(&s);
                dupaImport = f->flgFromImport;
                w.SetModalResult(mrCancel);
            });
        f->Selectiearticoledincoduridebare1->Click();
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_TRUE(dinLinii);
        EXPECT_EQ(sloturi, (std::vector<int>{fIESIRI1_Tiplinie, fIESIRI1_Codobiect, fIESIRI1_Cant, fIESIRI1_Denobiect,
                                             fIESIRI1_Codtva, fIESIRI1_Proctva, fIESIRI1_Umsec, fIESIRI1_Denum,
                                             L()->FieldByName("Rotunjire")->Index()}));
        EXPECT_TRUE(evenimente);
        EXPECT_TRUE(inImport);
        EXPECT_FALSE(dupaImport);
        // The control is checked only if the window has it. An empty document leaves the
        // transaction kind open for a change; one line is enough to lock it.
        if (f->cbTipTranzactie)
        {
            EXPECT_EQ(f->cbTipTranzactie->Enabled(), !cuLinie);
        }
    }
}

// A scanned line of an invoice or delivery note takes the partner's discount into the column the partner names,
// unless it is promotional; an output to a subunit takes none.
TEST_F(IesiriLiniiDb, AScannedLineTakesThePartnersDiscountIntoItsColumn)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        int64_t coloana;
        int promotie;
        double procDisc, adDim;
    } cazuri[] = {
        {"discount column", 20, 2, 0, 5, 0},
        {"mark-up column", 20, 1, 0, 0, 5},
        {"promotional", 20, 2, 1, 0, 0},
        {"to a subunit", 23, 2, 0, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        Fereastra(c.tip);
        Rand("=", 1, 10,
             [&](TDataSet *d)
             {
                 // FindField returns null for a field that does not exist, where FieldByName would
                 // raise an error, so the case is set up only where the lines have that column.
                 if (TField *p = d->FindField("Promotie"))
                     p->SetAsInteger(c.promotie);
             });
        f->DiscountPart = 5;
        f->ColDiscPart = c.coloana;
        f->AfterLinieScanataImportata(L());
        EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Procdisc)->AsFloat(), c.procDisc) << c.nume;
        EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Addim)->AsFloat(), c.adDim) << c.nume;
        // The handler may leave the line in edit. It is cancelled so that the next case does not
        // open a new window over unfinished changes.
        if (L()->State() == dsEdit)
            L()->Cancel();
    }
}

// "Colete" opens the parcels window to deliver this document's goods, on its date and subunit.
TEST_F(IesiriLiniiDb, TheParcelsButtonOpensTheParcelsToDeliverOfTheDocument)
{
    // the parcels' number book of the session's subunit
    Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES "
         "(94742, 'C42', 'Colete', 'C42', 1, 900, 0, " + IntToStr(g_Subunitate()) + ")");
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (94742, 94742, 42)");
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 94742, 1, 900)");
    Seteaza("UtilizareColete", "1");
    Fereastra(19);
    ASSERT_NE(f->btnPachete, nullptr);
    EXPECT_EQ(f->btnPachete->Parent(), f->PColete);
    EXPECT_TRUE(f->PColete->Visible());
    // The code and the subunit are given values that differ from those the document was opened
    // with. The parcels window can show them only if it reads the header at the moment of the
    // click.
    T()->Fields(fIESIRI_Codies)->SetAsLargeInt(94123);
    T()->Fields(fIESIRI_Subunitatea)->SetAsLargeInt(2);
    String clasa, titlu;
    bool deLivrat = false;
    int64_t codIes = 0, sub = 0;
    TDateTime data = 0;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            clasa = w.ClassName();
            titlu = w.Caption();
            // If another window opened, the cast fails and the values keep their starting zeros;
            // the class name checked below then tells which window it was.
            if (auto *p = dynamic_cast<TEPacheteRecept *>(&w))
            {
                deLivrat = p->ColetDeLivrat;
                codIes = p->CodIes;
                sub = p->FSubunitatea;
                data = p->FDataDoc;
            }
            w.SetModalResult(mrCancel);
        });
    h.Click(f->btnPachete);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(clasa, "TEPacheteRecept");
    EXPECT_EQ(titlu, "Colete de livrat");
    EXPECT_TRUE(deLivrat);
    EXPECT_EQ(codIes, 94123);
    EXPECT_EQ(sub, 2);
    EXPECT_EQ(data, EncodeDate(2024, 1, 15));
}

TEST_F(IesiriLiniiDb, StockPickByScanningOpensTheScanningWindowOverTheRests)
{
    Fereastra(19);
    Rand("=", 5, 10);
    Livrat(5, 0, 0);
    TDataSet *lt = IesiriDB->LivrTot;
    lt->Edit();
    // The warehouse and the account type are filled in on the delivered article, while its prices
    // stay 0, so its stock is still to be chosen and all 5 pieces are offered for scanning.
    lt->Fields(fLIVRTOT_Gest)->SetAsLargeInt(1);
    lt->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(1);
    lt->Post();
    bool deschisa = false;
    Mesaj m;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto *s = dynamic_cast<TEScanCodBare *>(&w);
            // The result is set before the assertion. A failed ASSERT leaves the handler at once,
            // and the window would otherwise stay open and block the test.
            w.SetModalResult(mrCancel);
            ASSERT_NE(s, nullptr);
            deschisa = true;
            EXPECT_TRUE(s->ScanPrelDinStoc);
            EXPECT_EQ(s->Caption(), "Preluare automata din stoc prin scanare coduri de bare");
            ASSERT_EQ(s->ManRest->RecordCount(), 1);
            EXPECT_DOUBLE_EQ(s->ManRest->FieldByName("Rest")->AsFloat(), 5);
            // an article the document does not hold is refused
            TMemTable articol(nullptr);
            articol.FieldDefs().Add("CodObiect", ftLargeint, 0);
            articol.CreateDataSet();
            articol.Append();
            articol.FieldByName("CodObiect")->SetAsLargeInt(2);
            articol.Post();
            bool poate = true;
            ExpectMessage(m);
            s->OnArticolScanat(&articol, poate);
            EXPECT_FALSE(poate);
            articol.Edit();
            articol.FieldByName("CodObiect")->SetAsLargeInt(1);
            articol.Post();
            // The flag is still false from the refused article, so the true checked next has to be
            // written by the handler: it answers both ways and does not only refuse.
            s->OnArticolScanat(&articol, poate);
            EXPECT_TRUE(poate);
        });
    f->BScanPrelStocClick(nullptr);
    EXPECT_TRUE(deschisa);
    EXPECT_EQ(Shown(m.text), "Documentul nu contine acest articol !");
}
