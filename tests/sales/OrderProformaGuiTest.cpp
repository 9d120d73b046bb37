// The pro-forma view of an order over the sandbox, shown offscreen: the currency panels of a lei order, the net
// price from the coefficient, discount lines left out of the totals, payment days handed to the discount engine, the
// totals against the server's NUMERIC sums, the write-backs into the order (never in browse, never after a cancelled
// edit), the offer prices, and the hidden instance beside a client order.
#include "tests/sales/OrderWindowFixture.h"

#include "sales/orders/FakeCmd.h"

#include "documents/linesources/ListComand.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "pricing/DiscUnit.h"

using ordertests::OrderWindow;

namespace
{
// Gives the tests a stored order plus two ways to a pro-forma: Proforma() builds one the test
// owns, while f->EFakeCmd is the instance the order window keeps for itself. H() and L() are the
// order's header and lines in the window, Comanda1 is the pro-forma's own copy of those lines, and
// Val() and CoefStocat() read the database. Keep the three apart: much of what is tested is when a
// value passes from one to the next.
class OrderProforma : public OrderWindow
{
protected:
    // One order line as a test writes it; the values go into the INSERT unchecked. A coef of 0
    // means that no coefficient was set, unless procDisc is -100, when it means a price of zero.
    // Lines of tip T and G are the discount lines that the totals leave out.
    struct LinieP
    {
        int64_t cod;
        const char *tip;
        double pu, cant, pretOrig, coef, procDisc, procTva;
        int scadenta;
        // Last and defaulted, so a line names its article only where the offer lookup depends on
        // it.
        int64_t art = 1;
    };
    // A stored client order with these lines (value PU × quantity), in the window.
    void Comanda(const std::vector<LinieP> &Linii, const String &Coloane = "operat = 1, partener = 7001")
    {
        // Coloane replaces the default as a whole, so a caller adding a column must repeat operat
        // and, where it matters, partener.
        Stocata(
            18, Coloane,
            [&](TComandDB *)
            {
                int i = 0;
                // a table's orders each get lines of their own
                const int64_t serie = 1000 * apeluri++;
                // Each arg() fills the lowest numbered marker still left, so the chain must follow
                // the numbers and not the column order: the article is %12, and therefore the last
                // arg, though its column comes fourth. Quantity fills the ordered, accepted and
                // remaining columns alike.
                for (const LinieP &l : Linii)
                    Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, tiplinie, "
                                 "pu, cantcomandat, cantacceptat, restacceptat, pretorig, coefdiscmaj, procdisc, "
                                 "addim, proctva, valoare, paritate, scadenta, den_articol) VALUES (%1, %2, %3, %12, "
                                 "'%4', %5, %6, %6, %6, %7, %8, %9, 0, %10, %5 * %6, 1, %11, 'Articol %3')")
                             .arg(l.cod + serie)
                             .arg(codComanda)
                             .arg(++i)
                             .arg(l.tip)
                             .arg(l.pu, 0, 'f', 4)
                             .arg(l.cant, 0, 'f', 3)
                             .arg(l.pretOrig, 0, 'f', 4)
                             .arg(l.coef, 0, 'f', 7)
                             .arg(l.procDisc, 0, 'f', 2)
                             .arg(l.procTva, 0, 'f', 2)
                             .arg(l.scadenta)
                             .arg(l.art));
            });
    }
    // A pro-forma over the window's order, filled.
    std::unique_ptr<TEFakeCmd> Proforma()
    {
        // No owner is passed, so the unique_ptr alone frees the window. When that happens matters:
        // freeing it over a browsed order writes its coefficients to the database.
        auto p = std::make_unique<TEFakeCmd>(nullptr, m->ComandTable, m->Comand1);
        p->PreiaDePeOriginalComanda();
        p->PreiaDePeOriginalComanda1();
        return p;
    }
    // Moves the copy's cursor to the line and leaves it there, which affects later calls that work
    // on the current line. A line that is not found fails the test, but the read still goes on.
    double Copie(TEFakeCmd *p, int64_t Linie, const char *Camp)
    {
        EXPECT_TRUE(p->Comanda1->Locate("CodComanda1", Variant(Linie), {}));
        return p->Comanda1->FieldByName(Camp)->AsFloat();
    }
    // Asks the database and not a dataset, so it still works after f.reset(). Rounding to four
    // decimals as text lets the tests compare exactly, as with "0.8000".
    String CoefStocat(int64_t Linie)
    {
        return Val("SELECT round(coefdiscmaj, 4)::text FROM comanda1 WHERE codcomanda1 = " + IntToStr(Linie));
    }
    int apeluri = 0;
    // Raises the global unattended flag for this one step and lowers it afterwards, so that later
    // steps can meet their dialogs through ExpectModal.
    template <class F> void Tacut(F Pas)
    {
        MsgDlgUnattended = true;
        Pas();
        MsgDlgUnattended = false;
    }
    void Editeaza()
    {
        // The navigator acts on its data source, so it needs one before DoOperation.
        if (!f->Nav->DataSource())
            f->Nav->SetDataSource(f->MainSource());
        Tacut([&] { f->Nav->DoOperation(nopEdit); });
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(H()->State(), dsEdit);
    }
};

TEST_F(OrderProforma, CurrencyPanelsOnlyForAnOrderInAForeignCurrency)
{
    struct Caz
    {
        const char *coloane;
        bool valuta;
    };
    // Both conditions are needed: a currency other than 0 and a real rate. Currency 2 at 4.97
    // shows the panels, while currency 2 at 0.4 and currency 0 at 4.97 do not.
    for (const Caz &c : {Caz{"moneda = 0, curs = 0", false}, Caz{"moneda = 2, curs = 4.97", true},
                         Caz{"moneda = 2, curs = 0.4", false}, Caz{"moneda = 0, curs = 4.97", false}})
    {
        SCOPED_TRACE(c.coloane);
        Comanda({{7870001, "=", 10, 1, 10, 1, 0, 19, 0}}, String("operat = 1, ") + c.coloane);
        auto p = Proforma();
        for (TControl *x : {static_cast<TControl *>(p->PMoneda), static_cast<TControl *>(p->pValoareV),
                            static_cast<TControl *>(p->pValDiscountV), static_cast<TControl *>(p->pValDocV),
                            static_cast<TControl *>(p->pValTVAV)})
            EXPECT_EQ(x->Visible(), c.valuta) << x->Name().toStdString();
        EXPECT_EQ(p->LArtDoc->GetColumnByFieldName("PULei")->Visible(), c.valuta);
        EXPECT_TRUE(p->pValoare->Visible());
    }
}

TEST_F(OrderProforma, NetPriceFromTheCoefficientAndDiscountLinesOutOfTheTotals)
{
    // By hand, gross is 200 + 150 + 60 = 410 and net is 0 + 150 + 54 = 204, a discount of 206.
    // Counting the T and G lines would bring the gross down to 404.50.
    Comanda({{7870011, "=", 100, 2, 100, 0, -100, 19, 0},
             {7870012, "=", 50, 3, 50, 0, -10, 19, 0},
             {7870013, "=", 40, 1.5, 40, 0.9, -10, 9, 0},
             {7870014, "T", -12.5, 1, 0, 1, 0, 19, 0},
             {7870015, "G", 7, 1, 0, 1, 0, 19, 0}});
    auto p = Proforma();
    p->RecalculTotaluri();
    EXPECT_EQ(Copie(p.get(), 7870011, "PUReal"), 0) << "given away whole";
    // The -10 percent of this line is not applied by itself: the net price follows the
    // coefficient, and a 0 here falls back to the base price.
    EXPECT_EQ(Copie(p.get(), 7870012, "PUReal"), 50) << "no coefficient: the base price";
    EXPECT_NEAR(Copie(p.get(), 7870013, "PUReal"), 36, 1e-9);
    // the server's sums over the same lines
    const String linii =
        " FROM comanda1 WHERE codcomanda = " + IntToStr(codComanda) + " AND tiplinie NOT IN ('T', 'G')";
    // The net price rule restated in SQL: a coefficient of 0 counts as 1 unless one of the
    // percentages is -100, which makes the line free. A change to the rule in the window has to be
    // made here too.
    const String real = "pretorig * CASE WHEN coefdiscmaj = 0 AND procdisc <> -100 AND addim <> -100 THEN 1 "
                        "ELSE coefdiscmaj END";
    const String brut = Val("SELECT round(sum(pu * cantacceptat), 2)::text" + linii);
    const String net = Val("SELECT round(sum(" + real + " * cantacceptat), 2)::text" + linii);
    // VAT is rounded on the full line value first and then scaled by the net share. The third line
    // gives 60 * 9% = 5.40, times 54 / 60 = 4.86; with 28.50 from the second and 0 from the first
    // the sum is 33.36.
    const String tva = Val("SELECT round(sum(round(valoare * proctva / 100, 2) * (" + real +
                           " * cantacceptat) / (pu * cantacceptat)), 2)::text" + linii);
    // The decimal separator may be a comma on the client, while the server's text has a point.
    EXPECT_EQ(FloatToStrF(QlvRound(p->Brut, 2), ffFixed, 15, 2).replace(",", "."), brut);
    EXPECT_EQ(FloatToStrF(QlvRound(p->Net, 2), ffFixed, 15, 2).replace(",", "."), net);
    EXPECT_EQ(FloatToStrF(QlvRound(p->TVA, 2), ffFixed, 15, 2).replace(",", "."), tva);
    EXPECT_EQ(p->pValoare->Caption(), FormatFloat("#,##0.00", QlvRound(p->Brut, 2)));
    EXPECT_EQ(p->pValDiscount->Caption(), FormatFloat("#,##0.00", QlvRound(p->Brut - p->Net, 2)));
    // colours by line kind
    EXPECT_EQ(TEFakeCmd::GetFontColor("G", false), 0xFF0000);
    EXPECT_EQ(TEFakeCmd::GetFontColor("T", false), 0x0000FF);
    EXPECT_EQ(TEFakeCmd::GetFontColor("=", false), 0x000000);
    EXPECT_EQ(TEFakeCmd::GetFontColor("G", true), 0xFFFF00);
    EXPECT_EQ(TEFakeCmd::GetFontColor("T", true), 0xFF80FF);
    EXPECT_EQ(TEFakeCmd::GetFontColor("S", true), 0xFFFFFF);
    EXPECT_EQ(p->Comanda1->RecordCount(), 5) << "discount lines are shown";
}

TEST_F(OrderProforma, PaymentDaysHandedToTheDiscountEngine)
{
    struct Caz
    {
        int plataPeLoc, z1, z2, zile;
    };
    // Payment on the spot gives 0 whatever the lines say, no term on any line gives 9999, and
    // terms of 30 and 45 days give 45.
    for (const Caz &c : {Caz{1, 30, 45, 0}, Caz{0, 0, 0, 9999}, Caz{0, 30, 45, 45}})
    {
        SCOPED_TRACE(c.zile);
        Comanda({{7870021, "=", 10, 1, 10, 1, 0, 19, c.z1}, {7870022, "=", 10, 1, 10, 1, 0, 19, c.z2}},
                "operat = 1, partener = 7001, platapeloc = " + IntToStr(c.plataPeLoc));
        auto p = Proforma();
        p->AplicaDiscountAutomat();
        EXPECT_EQ(p->DiscObj->FZilePlata, c.zile);
        EXPECT_EQ(p->DiscObj->FCodPart, 7001);
        EXPECT_TRUE(p->DiscObj->DePeComanda);
    }
}

TEST_F(OrderProforma, WriteBacksOnlyWhileTheOrderIsEdited)
{
    Comanda({{7870031, "=", 10, 1, 10, 1, 0, 19, 0}});
    {
        // The inner block decides when the pro-forma is freed, and the stored coefficient is
        // checked right after it.
        auto p = Proforma();
        // a browsed order: the engine's coefficient and net price stay in the copy
        p->Comanda1->Edit();
        p->Comanda1->FieldByName("CoefDiscMaj")->SetAsFloat(0.8);
        p->Comanda1->FieldByName("PUReal")->SetAsFloat(8);
        p->Comanda1->Post();
        p->SincronCoefDiscMaj(p->Comanda1);
        p->SincronPUReal(p->Comanda1);
        // Still the loaded values: the order is in browse, so both calls must leave its lines
        // alone.
        EXPECT_EQ(L()->FieldByName("CoefDiscMaj")->AsFloat(), 1);
        EXPECT_EQ(L()->FieldByName("PUReal")->AsFloat(), 0);
    }
    // freed over a browsed order: the coefficients reach the stored order
    EXPECT_EQ(CoefStocat(7870031), "0.8000");
    Editeaza();
    {
        auto p = Proforma();
        p->Comanda1->Edit();
        p->Comanda1->FieldByName("CoefDiscMaj")->SetAsFloat(0.7);
        p->Comanda1->FieldByName("PUReal")->SetAsFloat(7);
        p->Comanda1->Post();
        int credit = 0;
        // Counts calls over both write-backs below; the expected 1 shows that the coefficient
        // alone does not trigger it.
        p->DupaPUReal = [&] { ++credit; };
        p->SincronCoefDiscMaj(p->Comanda1);
        p->SincronPUReal(p->Comanda1);
        L()->First();
        EXPECT_NEAR(L()->FieldByName("CoefDiscMaj")->AsFloat(), 0.7, 1e-9);
        EXPECT_NEAR(L()->FieldByName("PUReal")->AsFloat(), 7, 1e-9);
        EXPECT_EQ(credit, 1) << "the credit display follows the net price";
    }
    EXPECT_EQ(CoefStocat(7870031), "0.8000") << "an edited order stores its coefficients with its save";
    Tacut([&] { f->Nav->DoOperation(nopCancel); });
}

TEST_F(OrderProforma, TheHiddenCopyOfACancelledEditWritesTheStoredValues)
{
    // Set before the order is loaded: with 2 the order window has its hidden pro-forma from the
    // load on, with 0 it has none until the button is clicked.
    Seteaza("ModAplicProcDisc", "2");
    Seteaza("DiscProforma", "2");
    Comanda({{7870041, "=", 10, 1, 10, 1, 0, 19, 0}});
    TEFakeCmd *p = f->EFakeCmd;
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->Visible());
    ASSERT_EQ(p->Comanda1->RecordCount(), 1) << "the copy follows the order loaded";
    Editeaza();
    p->Comanda1->Edit();
    p->Comanda1->FieldByName("CoefDiscMaj")->SetAsFloat(0.5);
    p->Comanda1->Post();
    p->SincronCoefDiscMaj(p->Comanda1);
    L()->First();
    EXPECT_NEAR(L()->FieldByName("CoefDiscMaj")->AsFloat(), 0.5, 1e-9);
    Tacut([&] { f->Nav->DoOperation(nopCancel); });
    ASSERT_EQ(H()->State(), dsBrowse);
    // Without this refresh the copy would still hold 0.5, and freeing it over the browsed order
    // would store a value the user had cancelled.
    EXPECT_NEAR(Copie(p, 7870041, "CoefDiscMaj"), 1, 1e-9) << "the cancel took the stored order again";
    // Frees the order window and its hidden pro-forma, so p must not be used after this.
    f.reset();
    EXPECT_EQ(CoefStocat(7870041), "1.0000");
}

TEST_F(OrderProforma, AClickWithAHiddenInstanceShowsItAndMakesNoOther)
{
    Seteaza("ModAplicProcDisc", "2");
    Comanda({{7870051, "=", 10, 1, 10, 1, 0, 19, 0}});
    TEFakeCmd *p = f->EFakeCmd;
    ASSERT_NE(p, nullptr);
    f->BProformaClick(f->BProforma);
    EXPECT_EQ(f->EFakeCmd, p);
    EXPECT_TRUE(p->Visible());
    EXPECT_EQ(h.PendingExpectations(), 0);
    p->Close();
    EXPECT_FALSE(p->Visible());
    EXPECT_EQ(f->EFakeCmd, p) << "closing only hides it";
    // freed with its order form over a browsed order: its coefficients reach the stored order
    p->Comanda1->First();
    p->Comanda1->Edit();
    p->Comanda1->FieldByName("CoefDiscMaj")->SetAsFloat(0.6);
    p->Comanda1->Post();
    f.reset();
    EXPECT_EQ(CoefStocat(7870051), "0.6000");
}

TEST_F(OrderProforma, OnRequestTheWindowIsShownModallyAndFreed)
{
    Seteaza("ModAplicProcDisc", "0");
    Comanda({{7870061, "=", 10, 2, 10, 0.9, -10, 19, 0}}, "operat = 1, partener = 7001, listat = 2");
    ASSERT_EQ(f->EFakeCmd, nullptr);
    bool aratat = false;
    // The expectations are met in order: first a message box, answered yes, then the pro-forma
    // itself. A form of another type makes the reference cast throw.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &d = dynamic_cast<TMessageForm &>(form);
            h.Click(d.BtnDa);
        });
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &w = dynamic_cast<TEFakeCmd &>(form);
            aratat = w.Caption() == "Info proforma ";
            // Gross is 10 * 2 = 20 and net is 10 * 0.9 * 2 = 18, which leaves a discount of 2.
            EXPECT_EQ(w.pValoare->Caption(), FormatFloat("#,##0.00", 20));
            EXPECT_EQ(w.pValDiscount->Caption(), FormatFloat("#,##0.00", 2));
            form.SetModalResult(mrOk);
        });
    f->BProformaClick(f->BProforma);
    EXPECT_TRUE(aratat);
    EXPECT_EQ(f->EFakeCmd, nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(OrderProforma, OfferPriceForThePartnerElseForAnyPartner)
{
    // Three offers: one for partner 7001, one for any partner (partener 0), and a cancelled one
    // for 7001 whose price of 1 would show at once if it were picked.
    Exec("INSERT INTO oferta (codoferta, tipdoc, subunitatea, datastart, dataend, operat, anulat, partener) VALUES "
         "(7870101, 50, 1793, DATE '2024-01-01', DATE '2024-12-31', 1, 0, 7001), "
         "(7870102, 50, 1793, DATE '2024-01-01', DATE '2024-12-31', 1, 0, 0), "
         "(7870103, 50, 1793, DATE '2024-01-01', DATE '2024-12-31', 1, 1, 7001)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, cantmin) VALUES (7870111, 7870101, 1, 9.5, 0), "
         "(7870112, 7870101, 1, 8.75, 5), (7870113, 7870102, 1, 11, 0), (7870114, 7870103, 1, 1, 0), "
         "(7870115, 7870102, 2, 6, 0)");
    // Quantity 2 stays under the break at 5 and gets 9.5, quantity 6 reaches it and gets 8.75.
    // Article 2 is only in the general offer, and article 3 is in none, which gives 0.
    Comanda({{7870071, "=", 10, 2, 10, 1, 0, 19, 0},
             {7870072, "=", 10, 6, 10, 1, 0, 19, 0},
             {7870073, "=", 10, 1, 10, 1, 0, 19, 0, 2},
             {7870074, "=", 10, 1, 10, 1, 0, 19, 0, 3}});
    auto p = Proforma();
    EXPECT_EQ(Copie(p.get(), 7870071, "PretOfe"), 9.5) << "the partner's offer, not the cancelled one";
    EXPECT_EQ(Copie(p.get(), 7870072, "PretOfe"), 8.75) << "the largest quantity break reached";
    EXPECT_EQ(Copie(p.get(), 7870073, "PretOfe"), 6) << "no partner offer: the general one";
    EXPECT_EQ(Copie(p.get(), 7870074, "PretOfe"), 0);
    // GetPretOfe works on the current line, and the last Copie left the cursor on the line with
    // article 3.
    EXPECT_TRUE(p->Comanda1->Locate("CodComanda1", Variant(int64_t(7870071)), {}));
    // With false the partner's own offers are passed over, so the general price of 11 comes back
    // although 9.5 exists.
    EXPECT_EQ(p->GetPretOfe(false), 11);
}
TEST_F(OrderProforma, AnOfferPriceErrorGivesZero)
{
    Comanda({{7870081, "=", 10, 2, 10, 1, 0, 19, 0}});
    auto p = Proforma();
    // a connection that cannot answer
    TQlvSQLConnection *principala = Qlv32_MainSQLConnection;
    TQlvSQLConnection *inchisa = NewConnection();
    Qlv32_MainSQLConnection = inchisa;
    // A value the call cannot return on an error, so the final 0 is known to come from GetPretOfe.
    double pret = -1;
    EXPECT_NO_THROW(pret = p->GetPretOfe(true));
    // Put back before p and the fixture are torn down, since they still need the real connection.
    // EXPECT_NO_THROW catches an exception, so this line runs even when the check fails.
    Qlv32_MainSQLConnection = principala;
    EXPECT_EQ(pret, 0);
}

TEST_F(OrderProforma, TheHiddenCopyFollowsTheLinesEditedAndDeleted)
{
    Seteaza("ModAplicProcDisc", "2");
    Comanda({{7870091, "=", 10, 1, 10, 1, 0, 19, 0}, {7870092, "=", 20, 1, 20, 1, 0, 19, 0}});
    TEFakeCmd *p = f->EFakeCmd;
    ASSERT_NE(p, nullptr);
    Editeaza();
    L()->First();
    L()->Edit();
    L()->FieldByName("ProcDisc")->SetAsFloat(-15);
    L()->Post();
    EXPECT_EQ(Copie(p, 7870091, "ProcDisc"), -15) << "the copy follows a priced field";
    // a new line reaches the copy with its first priced field
    L()->Append();
    L()->FieldByName("CodObiect")->SetAsInteger(2);
    L()->FieldByName("TipLinie")->SetAsString("=");
    L()->FieldByName("CantAcceptat")->SetAsFloat(3);
    L()->Post();
    // Read after the post, as the test itself never sets the new line's code.
    const int64_t noua = L()->FieldByName("CodComanda1")->AsLargeInt();
    EXPECT_TRUE(p->Comanda1->Locate("CodComanda1", Variant(noua), {}));
    EXPECT_EQ(p->Comanda1->RecordCount(), 3);
    // The delete button acts on the current line, so a failed search has to stop the test here.
    ASSERT_TRUE(L()->Locate("CodComanda1", Variant(int64_t(7870092)), {}));
    Tacut([&] { f->BDelArtClick(f->BDelArt); });
    EXPECT_FALSE(p->Comanda1->Locate("CodComanda1", Variant(int64_t(7870092)), {})) << "the deleted line leaves it";
    EXPECT_EQ(p->Comanda1->RecordCount(), 2);
    // Drops the edited, added and deleted lines and leaves edit mode before the window is closed.
    Tacut([&] { f->Nav->DoOperation(nopCancel); });
}

TEST_F(OrderProforma, PrintingThePro_formaMarksTheOrder)
{
    Comanda({{7870101, "=", 10, 2, 10, 1, 0, 19, 0}}, "operat = 1, partener = 7001, listat = 1");
    auto p = Proforma();
    int tiparite = 0;
    // Stands in for the printing and reports its outcome: false on the first click, true on the
    // second. Only the second may move listat from 1 to 3.
    p->TiparesteProforma = [&](TListProforma &l)
    {
        ++tiparite;
        EXPECT_EQ(l.Id, 189);
        EXPECT_EQ(l.CodPart, 7001);
        return tiparite == 2;
    };
    p->BPrintClick(p->BPrint);
    EXPECT_EQ(Val("SELECT listat FROM comanda WHERE codcomanda = " + IntToStr(codComanda)), "1") << "not printed";
    p->BPrintClick(p->BPrint);
    EXPECT_EQ(Val("SELECT listat FROM comanda WHERE codcomanda = " + IntToStr(codComanda)), "3");
}

TEST_F(OrderProforma, TheWindowAsShown)
{
    Seteaza("ModAplicProcDisc", "2");
    // The header value of 135 agrees with the lines: 12.5 * 4 * 0.9 = 45, plus 100, minus the
    // discount line of 10. Currency 2 at a rate above 1 brings the currency panels into the
    // picture.
    Comanda({{7870111, "=", 12.5, 4, 12.5, 0.9, -10, 19, 30},
             {7870112, "=", 100, 1, 100, 1, 0, 9, 30},
             {7870113, "T", -10, 1, 0, 1, 0, 19, 0}},
            "operat = 1, partener = 7001, moneda = 2, curs = 4.9713, valoare = 135");
    TEFakeCmd *p = f->EFakeCmd;
    ASSERT_NE(p, nullptr);
    f->BProformaClick(f->BProforma);
    // Lets pending layout and paint events run, so the grab shows the finished window.
    h.ProcessMessages();
    String why;
    // The space before .png belongs to the file name, as it does to the window's caption. On a
    // mismatch why carries the reason into the failure message.
    EXPECT_TRUE(h.MatchGolden(h.Grab(p), String(TESTS_FIXTURES) + "/Info proforma .png", &why)) << why.toStdString();
    p->Close();
}
} // namespace
