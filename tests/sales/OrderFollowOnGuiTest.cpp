// Documents generated from an order over the sandbox, offscreen: advance invoices (one service line per VAT rate,
// the refusals of a rate without its constant, the link committed only for a saved invoice, what the advances
// collected, the label, the list and the take-over from another order of the partner); transfers (only stock lines
// with an accepted quantity, the reservation link by the firm's switch, the value against the lines, the flags of
// an order between management units) and delivery notes of dispositions; supplier orders per producer with their
// offer prices and reservations; the internal order on recipe 1 with its prices, terms, links and product rows.
#include "tests/sales/OrderWindowFixture.h"

#include "sales/orders/SelAvansCmd.h"

#include "documents/CarneteDoc.h"
#include "documents/generator/AddNewDoc.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/NIesiriDB.h"
#include "documents/transfers/NTransfDB.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <vector>

using doctests::Shown;
using ordertests::OrderWindow;

namespace
{
// The tests write their input with SQL, let the order window f generate the follow-on document,
// and read the result back. The two fixtures further down derive from this one and add their own
// master data, so a change in SetUp or Comanda here reaches the supplier and internal order tests
// too.
class OrderFollowOn : public OrderWindow
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the inserts and the DrepturiAccess record below rely
        // on what it prepares. The three links get the keys 195112, 195119 and 195120, all
        // pointing to book 1951.
        OrderWindow::SetUp();
        // the generated documents' books and the right to date them outside today
        for (int32_t macheta : {12, 19, 20})
            Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (" + IntToStr(195100 + macheta) +
                 ", 1951, " + IntToStr(macheta) + ")");
        DrepturiAccess->Append();
        // The two columns are addressed by position, so a changed column order in DrepturiAccess
        // would put the name and the number in the wrong places.
        DrepturiAccess->Fields(0)->SetAsString("FACTALTAZI");
        DrepturiAccess->Fields(1)->SetAsInteger(63);
        DrepturiAccess->Post();
    }
    // A stored client order of partner 7001 with these lines ("col = value, ..." each) and the window over it.
    TFrmComenzi *Comanda(std::vector<String> Linii, int32_t Tip = 18, const String &Antet = "partener = 7001")
    {
        // The line inserts are passed as a callback because they need codComanda. The lambda reads
        // it through this when it runs, not when it is built, while Linii is copied into it.
        return Stocata(Tip, Antet,
                       [this, Linii](TComandDB *)
                       {
                           int64_t n = 0;
                           for (const String &l : Linii)
                           {
                               const String cod = IntToStr(codComanda * 10 + (++n));
                               Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal) VALUES (" + cod + ", " +
                                    IntToStr(codComanda) + ", " + IntToStr(n) + ")");
                               // The row is inserted with its keys alone and then updated, so a
                               // test names just the columns it cares about and the others keep
                               // their defaults. An empty entry would leave SET without an
                               // assignment.
                               Exec("UPDATE comanda1 SET " + l + " WHERE codcomanda1 = " + cod);
                           }
                       });
    }
    // Reads one value through a new connection of its own. Another session sees only committed
    // data, so an expected value found here also proves that the code under test has committed,
    // which a read in the writing session could not show.
    String Alta(const String &Sql)
    {
        TQlvSQLConnection *b = NewConnection("DEMO", "admin");
        b->Open();
        const String r = Scalar(b, Sql);
        b->Close();
        return r;
    }
    // Follows codComanda, so the text changes as soon as another order is made. A test that needs
    // the earlier order afterwards has to keep a copy.
    String Cmd() const { return IntToStr(codComanda); }
};

// ---- advance invoices ----

// The generator's run: the sales module's new invoice appended (which runs the order's filling), its lines
// recorded as "object/kind/link/rate", and the code the form would return.
struct Factura
{
    // Filled by appending and not cleared by the callback, so a second run with the same Factura
    // would add its lines after the first ones. The tests use a fresh Factura for each run.
    std::vector<String> linii;
    String obs;
    int rulari = 0;
};
// Builds the replacement for the invoice form. Cod plays the user's decision: -1 is a form closed
// without saving, a positive number is the code of the saved invoice. The appended record is
// cancelled in both cases, so a test that returns a code must insert that invoice itself. The
// result r is held by reference and must outlive the call that uses the callback.
std::function<int64_t(TAddNewDoc &)> RulareFactura(Factura &r, int64_t Cod)
{
    return [&r, Cod](TAddNewDoc &g) -> int64_t
    {
        ++r.rulari;
        // The cast is unchecked, so this callback fits only a generator whose XDB holds the sales
        // module. Transfers have their own callback, RulareTransfer.
        auto *m = static_cast<TIesiriDB *>(g.XDB);
        // The tag comes before the list's SQL is customised and its view 19 is opened, so both
        // steps already find the document type in place.
        m->SetTag(19);
        m->V_LISTA_IESIRI->OnCustomizeSqlText(m->V_LISTA_IESIRI);
        if (TDataSet *l = m->V_LISTA_IESIRI->GetView(19); l && !l->Active())
            l->Open();
        m->IesTable->Open();
        m->IesTable->SkipCancelMess = true;
        m->IesTable->NetAppend();
        // The flag has to be up while the invoice is being filled. The first test checks
        // afterwards that it is down again if the module still exists.
        EXPECT_TRUE(m->FromFacturareAvans);
        TDataSet *l = m->Iesiri1;
        // Lines and header are read while the appended invoice is still pending, because the
        // cancel below discards it.
        for (l->First(); !l->Eof(); l->Next())
            r.linii.push_back(IntToStr(l->Fields(fIESIRI1_Codobiect)->AsLargeInt()) + "/" +
                              l->Fields(fIESIRI1_Tiplinie)->AsString() + "/" + l->Fields(fIESIRI1_Nrdoclink)->AsString() +
                              "/" + FloatToStr(l->Fields(fIESIRI1_Proctva)->AsFloat()));
        r.obs = m->IesTable->Fields(fIESIRI_Obs)->AsString();
        EXPECT_EQ(m->IesTable->Fields(fIESIRI_Tipfactura)->AsLargeInt(), 12);
        // Cancelling and closing leaves no half-made invoice behind, so whatever a test then finds
        // in cmdavans comes from the code that received the returned number.
        m->IesTable->NetCancel();
        m->IesTable->Close();
        return Cod;
    };
}

TEST_F(OrderFollowOn, AnAdvanceInvoiceHasOneLinePerRateAndIsLinkedOnlyWhenSaved)
{
    // The rate is part of the constant's name and the value is the article put on the advance
    // line: 3 for 19 % and 1 for 9 %. The order's three lines have the rates 9, 19 and 9, so two
    // advance lines are expected, the 9 % one first.
    Seteaza("ArtFactAvans19", "3");
    Seteaza("ArtFactAvans9", "1");
    Seteaza("PrelObsCmd", "0");
    Comanda({"codobiect = 1, proctva = 9", "codobiect = 3, proctva = 19", "codobiect = 1, proctva = 9"}, 18,
            "partener = 7001, nrdoc = 12, seriadoc = 'CM'");
    Factura inchisa;
    // The first run returns -1. It must still produce the lines and the remark, yet leave cmdavans
    // empty, which separates filling the invoice from linking it.
    f->AdaugaFactura = RulareFactura(inchisa, -1);
    f->GenereazaFacturaAvans();
    EXPECT_EQ(inchisa.linii, (std::vector<String>{"1/V/Avans/9", "3/V/Avans/19"})) << "in first-appearance order";
    EXPECT_EQ(inchisa.obs, "Avans comanda CM12/" + DateToStr(EncodeDate(2024, 1, 15)));
    EXPECT_EQ(Val("SELECT count(*) FROM cmdavans WHERE codcomanda = " + Cmd()), "0") << "a closed form adds none";
    EXPECT_EQ(f->TFactAvans, nullptr);

    // The callback merely returns 970001 on the second run, so the invoice row has to exist
    // beforehand, and it is committed so that other sessions can see it too.
    Exec("INSERT INTO iesiri (codies, tipdoc, partener, nrdoc, datadoc) VALUES (970001, 19, 7001, '55', "
         "DATE '2024-01-16')");
    Exec("COMMIT");
    Factura salvata;
    f->AdaugaFactura = RulareFactura(salvata, 970001);
    f->GenereazaFacturaAvans();
    EXPECT_EQ(Alta("SELECT string_agg(codiesavans::text, ',') FROM cmdavans WHERE codcomanda = " + Cmd()), "970001")
        << "committed at once";
    // Invoice 970001 has no obligations in this test, so the collected amount is 0. The word
    // "rest" still appears because the order now has a linked advance.
    EXPECT_EQ(f->LAvans->Caption(), "rest " + FormatFloat("#,##0.00", 0));
    if (IesiriDB)
    {
        EXPECT_FALSE(IesiriDB->FromFacturareAvans);
    }
}

TEST_F(OrderFollowOn, TheAdvanceMenuNeedsLinesAndAPartnerAndGeneratesOnlyInAnOpenMonth)
{
    int aratat = 0;
    // Counts the openings of the menu instead of showing it. The hook is assigned again after each
    // Comanda call, since that call prepares the window for a new order.
    auto numara = [&](TPopupMenu *, TControl *) { ++aratat; };
    Comanda({}, 18, "partener = 7001");
    f->ArataMeniuAvans = numara;
    f->BFactAvansClick(nullptr);
    EXPECT_EQ(aratat, 0) << "no lines";
    Comanda({"codobiect = 1"}, 18, "partener = 0");
    f->ArataMeniuAvans = numara;
    Mesaj m;
    // The expected message is announced before the click, because the click itself brings it up
    // and fills m.text.
    ExpectMessage(m);
    f->BFactAvansClick(nullptr);
    EXPECT_EQ(m.text, Shown("Selecteaza mai intai clientul !"));
    EXPECT_EQ(aratat, 0);
    Comanda({"codobiect = 1"});
    f->ArataMeniuAvans = numara;
    // Propagation is switched off while the test moves the current month and switched back on at
    // the end, as g_AnLuna is shared beyond this test.
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetCurent({2024, 2});
    f->BFactAvansClick(nullptr);
    // The menu opens even when generation is not allowed; what changes is the state of its entry.
    // With February as the current month the entry is disabled, with January it is enabled.
    EXPECT_EQ(aratat, 1);
    EXPECT_FALSE(f->Meniu("Generare factura avans")->Enabled()) << "a month behind the current one";
    g_AnLuna->SetCurent({2024, 1});
    f->BFactAvansClick(nullptr);
    EXPECT_TRUE(f->Meniu("Generare factura avans")->Enabled());
    g_AnLuna->SkipPropagarePeServer = false;
}

// Each case varies one line's rate or one constant.
TEST_F(OrderFollowOn, ARateWithoutItsAdvanceArticleStopsTheGeneration)
{
    // c19 is the value given to the 19 % constant. An empty mesaj marks the case in which the
    // generation is expected to go through.
    struct Caz
    {
        const char *nume, *linie, *c19, *mesaj;
    };
    for (const Caz &c : {Caz{"a 5 % line", "codobiect = 3, proctva = 5", "3",
                             "Nu exista constanta echivalenta pentru cota de TVA 5"},
                         Caz{"the constant of 19 % is 0", "codobiect = 3, proctva = 19", "0",
                             "Nu ai setat in constante articole generice pentru avansuri facturate"},
                         Caz{"both set", "codobiect = 3, proctva = 19", "3", ""}})
    {
        SCOPED_TRACE(c.nume);
        Seteaza("ArtFactAvans19", c.c19);
        Seteaza("ArtFactAvans9", "1");
        // The first line has a rate with a valid constant in all cases, so a refusal comes from
        // the second line. It also shows that one bad rate stops the whole invoice and not just
        // its own line.
        Comanda({"codobiect = 1, proctva = 9", c.linie});
        Factura r;
        f->AdaugaFactura = RulareFactura(r, -1);
        Mesaj m;
        // A message is awaited only where one is due. In the last case m.text stays empty and is
        // compared with the empty mesaj.
        if (*c.mesaj)
            ExpectMessage(m);
        f->GenereazaFacturaAvans();
        EXPECT_EQ(m.text, Shown(c.mesaj));
        // A refusal must come before the form is opened: the callback runs zero times with a
        // message and once without.
        EXPECT_EQ(r.rulari, *c.mesaj ? 0 : 1);
    }
}

TEST_F(OrderFollowOn, WhatTheAdvancesCollectedIsTheSumOfTheirObligationsOfMeaning210)
{
    Comanda({"codobiect = 1"});
    // the invoice asked for, one linked to the order, one of another order; an obligation of another meaning
    Exec("INSERT INTO iesiri (codies, tipdoc, partener, nrdoc) VALUES (970101, 19, 7001, '1'), (970102, 19, 7001, "
         "'2'), (970103, 19, 7001, '3')");
    // Invoice 970102 is reached through this link, while 970101 has no link and counts because it
    // is passed as the argument. Invoice 970103 is neither, so its 999 must stay out.
    Exec("INSERT INTO cmdavans (codcmdavans, codcomanda, codiesavans) VALUES (nextval('seq_cmdavans_codcmdavans'), " +
         Cmd() + ", 970102)");
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, semnificatie) VALUES (970201, 19, 970101, 210), "
         "(970202, 19, 970102, 210), (970203, 19, 970103, 210), (970204, 19, 970101, 211), (970205, 20, 970102, 210)");
    // The counted amounts are 100.10 + 23.45 + 0.07 = 123.62. The 500 is left out for its meaning
    // 211 and the 700 because its document type is 20, although that row carries the code of a
    // linked invoice.
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare) VALUES (970301, 970201, 100.10), (970302, 970201, "
         "23.45), (970303, 970202, 0.07), (970304, 970203, 999), (970305, 970204, 500), (970306, 970205, 700)");
    const double incasat = f->GetAvansIncasat(970101);
    const String suma = Val("SELECT sum(o.valoare) FROM obligpif o WHERE o.codobligpif IN (970301, 970302, 970303)");
    // Both sums are compared as text with two decimals, so a binary rounding difference far below
    // a cent does not fail the test.
    EXPECT_EQ(FormatFloat("0.00", incasat), FormatFloat("0.00", StrToFloat(suma)));
    EXPECT_EQ(FormatFloat("0.00", incasat), FormatFloat("0.00", 123.62)) << "to the cent";

    // the label: "rest" only with an advance, "nefacturat" without, untouched on other kinds
    f->PainBFactAvans(incasat);
    EXPECT_EQ(f->LAvans->Caption(), "rest " + FormatFloat("#,##0.00", 123.62));
    Comanda({"codobiect = 1"});
    f->PainBFactAvans(5);
    // The amount passed in does not decide the wording: this order has no advance invoice, so even
    // 5 gives "nefacturat".
    EXPECT_EQ(f->LAvans->Caption(), "nefacturat");
    Comanda({"codobiect = 1"}, 18, "partener = 7001, codiesavans = 970103");
    f->PainBFactAvans(5);
    EXPECT_EQ(f->LAvans->Caption(), "rest " + FormatFloat("#,##0.00", 5)) << "the order's own advance invoice";
    Comanda({"codobiect = 1"}, 8, "partener = 7001, codiesavans = 970103");
    // A marker text is set first, so that an untouched label can be told from one rewritten with
    // the same words.
    f->LAvans->SetCaption("x");
    f->PainBFactAvans(5);
    EXPECT_EQ(f->LAvans->Caption(), "x");
}

TEST_F(OrderFollowOn, TheDialogOffersOnlyThePartnersOtherOrdersAndTheChosenInvoiceMoves)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (7002, 'Alt client') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO iesiri (codies, tipdoc, partener, nrdoc, datadoc, valdoc) VALUES (970401, 19, 7001, '41', "
         "DATE '2024-01-05', 10), (970402, 19, 7001, '42', DATE '2024-01-06', 20), (970403, 19, 7002, '43', "
         "DATE '2024-01-07', 30), (970404, 19, 7001, '44', DATE '2024-01-08', 40)");
    // the other order of the partner, one of another partner
    Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc, partener, nrdoc) VALUES (970501, 18, DATE '2024-01-02', "
         "7001, '501'), (970502, 18, DATE '2024-01-03', 7002, '502')");
    // The order has one advance in its own header, 970404, and one through cmdavans, 970401.
    // Neither may be offered for take-over, and invoice 970403 falls out because it belongs to
    // partner 7002. That leaves 970402 of order 970501.
    Comanda({"codobiect = 1"}, 18, "partener = 7001, codiesavans = 970404");
    const String cmd = Cmd();
    Exec("INSERT INTO cmdavans (codcmdavans, codcomanda, codiesavans) VALUES (970601, " + cmd +
         ", 970401), (970602, 970501, 970402), (970603, 970502, 970403)");
    Exec("COMMIT");
    std::vector<String> oferite;
    // Takes the place of the modal run: it draws the dialog, compares the picture, collects the
    // offered rows and answers like a user. The global ESelAvansCmd must point to the dialog
    // during the call and is expected to be null once PreiaFactAvans is done.
    f->ArataSelAvans = [&](TESelAvansCmd *d)
    {
        EXPECT_EQ(ESelAvansCmd, d);
        d->Show();
        // Pending messages are processed before the picture is taken, so the dialog has had the
        // chance to paint itself.
        h.ProcessMessages();
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(d), String(TESTS_FIXTURES) + "/order_advance_takeover.png", &why))
            << why.toStdString();
        d->Hide();
        for (d->Man->First(); !d->Man->Eof(); d->Man->Next())
            oferite.push_back(d->Man->FieldByName("NRCMD")->AsString() + ":" + d->Man->FieldByName("NRFACT")->AsString());
        // The loop above leaves the list at its end, so it is put back on the first row before
        // mrOk confirms the choice.
        d->Man->First();
        return int(mrOk);
    };
    // Qlv_Testare is global, so its value is kept and restored after both calls. A return placed
    // in between would leave it changed for later tests.
    const bool testare = Qlv_Testare;
    Qlv_Testare = false;
    // left without taking: nothing moves
    auto arata = f->ArataSelAvans;
    f->ArataSelAvans = [](TESelAvansCmd *d)
    {
        // This variant does not show the dialog, so the show handler is called by hand before the
        // answer is given. After mrCancel the link must still belong to order 970501.
        d->QlvTitleFormShow(d);
        return int(mrCancel);
    };
    f->PreiaFactAvans();
    EXPECT_EQ(Alta("SELECT codcomanda FROM cmdavans WHERE codcmdavans = 970602"), "970501");
    f->ArataSelAvans = arata;
    f->PreiaFactAvans();
    Qlv_Testare = testare;
    EXPECT_EQ(oferite, (std::vector<String>{"501:42"}));
    EXPECT_EQ(ESelAvansCmd, nullptr);
    // The take-over changes the order in the existing link row: 970602 keeps its key and now
    // carries this order's code. No second link is expected for the invoice.
    EXPECT_EQ(Alta("SELECT codcomanda FROM cmdavans WHERE codcmdavans = 970602"), cmd) << "committed at once";
    EXPECT_EQ(LeftStr(f->LAvans->Caption(), 5), "rest ");

    // the list: the order's own invoice first, then its links in their order
    f->PopUpAvansPopup(nullptr);
    TMenuItem *viz = f->Meniu("Vizualizare facturi avans");
    ASSERT_TRUE(viz->Visible());
    // An entry's Tag carries the invoice code, which is how a click finds its document, so caption
    // and tag are compared together. The invoice just taken over, 42, comes last because its link
    // has the higher key.
    std::vector<String> intrari;
    for (int i = 0; i < viz->Count(); ++i)
        intrari.push_back(viz->Items(i)->Caption() + "#" + IntToStr(viz->Items(i)->Tag()));
    EXPECT_EQ(intrari, (std::vector<String>{"Factura 44/" + DateToStr(EncodeDate(2024, 1, 8)) + "#970404",
                                            "Factura 41/" + DateToStr(EncodeDate(2024, 1, 5)) + "#970401",
                                            "Factura 42/" + DateToStr(EncodeDate(2024, 1, 6)) + "#970402"}));
    // an entry opens its invoice in the sales module, marked as an advance opened from the order
    int deschise = 0;
    f->EditeazaFacturaAvans = [&](TDataSet *Lista, int64_t Cod)
    {
        ++deschise;
        EXPECT_EQ(Cod, 970401);
        // A failed ASSERT here leaves the lambda, not the test. The module must exist and be
        // marked while the invoice is open, and the check after the call expects it to be released
        // again.
        ASSERT_NE(IesiriDB, nullptr);
        EXPECT_TRUE(IesiriDB->FromFacturareAvans);
        EXPECT_EQ(IesiriDB->Tag(), 19);
        ASSERT_NE(Lista, nullptr);
        EXPECT_TRUE(Lista->Active());
    };
    // Item 1 is the second entry, invoice 41, whose tag is the 970401 expected in the hook.
    f->VizualizareFacturaAvans(viz->Items(1));
    EXPECT_EQ(deschise, 1);
    EXPECT_EQ(IesiriDB, nullptr) << "the module released";
    Comanda({"codobiect = 1"});
    f->PopUpAvansPopup(nullptr);
    EXPECT_FALSE(f->Meniu("Vizualizare facturi avans")->Visible()) << "an order without advances";
}

// Each case varies the working month or today (the order of 15.01.2024): the advance invoice and the generated orders
// are dated by one rule.
TEST_F(OrderFollowOn, AGeneratedDocumentIsDatedInTheWorkingMonth)
{
    // The field luna is the working month in 2024, azi is what the window takes for today, and
    // data is the expected date.
    struct Caz
    {
        const char *nume;
        int luna;
        TDateTime azi, data;
    };
    // The rows are in order of precedence. Today wins if it lies in the working month, then the
    // order's date. Otherwise today's day number is moved into the working month and limited to
    // its length: 10 March becomes 10 April, while 31 March becomes 30 April.
    const std::vector<Caz> cazuri = {
        {"today in the month", 1, EncodeDate(2024, 1, 20), EncodeDate(2024, 1, 20)},
        {"the order's date in the month", 1, EncodeDate(2024, 3, 10), EncodeDate(2024, 1, 15)},
        {"neither: today's day", 4, EncodeDate(2024, 3, 10), EncodeDate(2024, 4, 10)},
        {"the 31st in a 30-day month: its last day", 4, EncodeDate(2024, 3, 31), EncodeDate(2024, 4, 30)},
    };
    Comanda({"codobiect = 1"});
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, c.luna});
        g_AnLuna->SkipPropagarePeServer = false;
        // The clock hook refers to the current case, so DataDocGenerat has to be called within the
        // same pass of the loop.
        f->Azi = [&c] { return c.azi; };
        // The dates are compared as text so that a failure prints readable dates instead of day
        // numbers.
        EXPECT_EQ(DateToStr(f->DataDocGenerat(EncodeDate(2024, 1, 15))), DateToStr(c.data));
    }
}

// ---- transfers and delivery notes ----

struct Transfer
{
    std::vector<String> linii;
    double valDoc = 0;
    bool fromClient = false, fromComanda = false;
    int64_t doarDePe = 0;
    int rulari = 0;
};
// The counterpart of RulareFactura for transfers. It always reports a form closed without saving,
// as these tests look at how the transfer was filled and not at what follows a save.
std::function<int64_t(TAddNewDoc &)> RulareTransfer(Transfer &r)
{
    return [&r](TAddNewDoc &g) -> int64_t
    {
        ++r.rulari;
        auto *m = static_cast<TTransfDB *>(g.XDB);
        m->SetTag(12);
        if (TDataSet *l = m->V_TRANSF_EDIT_ONE_RECORD->GetView(12); l && !l->Active())
            l->Open();
        m->TransfTable->Open();
        m->TransfTable->SkipCancelMess = true;
        m->TransfTable->NetAppend();
        TDataSet *l = m->Transf1;
        // A line is recorded as article/quantity/value/order line, for example "4/2/20/" followed
        // by the line's key. A last part of 0 means the transfer line carries no link to the order
        // line.
        for (l->First(); !l->Eof(); l->Next())
            r.linii.push_back(l->FieldByName("CodObiect")->AsString() + "/" + l->FieldByName("Cant")->AsString() + "/" +
                              l->FieldByName("Valoare")->AsString() + "/" + l->FieldByName("CodComanda1")->AsString());
        r.valDoc = m->TransfTable->FieldByName("ValDoc")->AsFloat();
        // The flags are copied while the form is open, because DoGenereazaTransfer lowers them
        // before it returns and a later look would miss them.
        r.fromClient = m->FromComandaClient;
        r.fromComanda = m->FromComanda;
        r.doarDePe = m->DoarDePeComanda;
        m->TransfTable->NetCancel();
        m->TransfTable->Close();
        return -1;
    };
}

// Each case varies the firm's reservation switch.
TEST_F(OrderFollowOn, AClientOrdersTransferTakesItsStockLinesWithAnAcceptedQuantity)
{
    for (const char *livrDinRez : {"0", "1"})
    {
        SCOPED_TRACE(livrDinRez);
        Seteaza("LivrDinRezTransf", livrDinRez);
        Comanda({"codobiect = 1, tiplinie = '=', pu = 10, cantacceptat = 3, restacceptat = 3, rezervat70 = 5",
                 "codobiect = 2, tiplinie = 'S', pu = 10, cantacceptat = 4, restacceptat = 4",
                 "codobiect = 3, tiplinie = '=', pu = 10, cantacceptat = 0, restacceptat = 0",
                 "codobiect = 4, tiplinie = '=', pu = 10, cantacceptat = 2, restacceptat = 0"});
        const String c1 = IntToStr(codComanda * 10 + 1), c4 = IntToStr(codComanda * 10 + 4);
        Transfer r;
        f->AdaugaFactura = RulareTransfer(r);
        f->DoGenereazaTransfer();
        const String rez = String(livrDinRez) == "1" ? c1 : String("0");
        EXPECT_EQ(r.linii, (std::vector<String>{"1/3/30/" + rez, "4/2/20/" + c4}));
        const String suma = Val("SELECT sum(pu * cantacceptat) FROM comanda1 WHERE codcomanda = " + Cmd() +
                                " AND tiplinie = '=' AND cantacceptat <> 0");
        EXPECT_EQ(FormatFloat("0.00", r.valDoc), FormatFloat("0.00", StrToFloat(suma)));
        // The fixed number, 3 * 10 + 2 * 10 = 50, stands beside the SQL sum so that both sides
        // cannot drift together unnoticed.
        EXPECT_DOUBLE_EQ(r.valDoc, 50);
        EXPECT_TRUE(r.fromClient);
    }
}

TEST_F(OrderFollowOn, TransfersOfDeliveredOrdersUnitOrdersAndFailuresAndDeliveryNotesOfDispositions)
{
    // The single line has an accepted quantity but nothing left to deliver, so the order counts as
    // fully delivered and the form must not be opened.
    Comanda({"codobiect = 1, tiplinie = '=', pu = 10, cantacceptat = 3, restacceptat = 0"});
    Transfer r;
    f->AdaugaFactura = RulareTransfer(r);
    Mesaj m;
    ExpectMessage(m);
    f->DoGenereazaTransfer();
    EXPECT_EQ(m.text, Shown("Comanda a fost livrata integral  !"));
    EXPECT_EQ(r.rulari, 0);

    // an order between management units: no lines, only that order offered; the flags lowered afterwards
    Comanda({"codobiect = 1, tiplinie = '=', pu = 10, cantacceptat = 3, restacceptat = 3"}, 43, "codgest = 7");
    // A transfer module is allocated beforehand and given other values, as if one were already in
    // use. The generation must put the order's code in place of the 5, keep the same module in
    // TransfDB and leave the flags lowered.
    TQlvDBModule::AllocModule(TransfDB, &TTransfDB::Make, a);
    TTransfDB *afara = TransfDB;
    afara->FromComanda = true;
    afara->DoarDePeComanda = 5;
    f->AdaugaFactura = RulareTransfer(r);
    f->DoGenereazaTransfer();
    // The same Transfer is used as in the refused run above. That run never reached the callback,
    // so an empty list here shows that this run added no lines.
    EXPECT_TRUE(r.linii.empty());
    EXPECT_TRUE(r.fromComanda);
    EXPECT_EQ(r.doarDePe, codComanda);
    EXPECT_FALSE(r.fromClient);
    EXPECT_EQ(TransfDB, afara);
    EXPECT_FALSE(afara->FromComanda);
    EXPECT_EQ(afara->DoarDePeComanda, 0);
    afara->FromComandaClient = true;
    // The callback throws to take the failure path: the exception must reach the caller, but only
    // after the flag is lowered and f->TA is null again.
    f->AdaugaFactura = [](TAddNewDoc &) -> int64_t { throw Exception("fara transfer"); };
    EXPECT_THROW(f->DoGenereazaTransfer(), Exception);
    EXPECT_FALSE(afara->FromComandaClient) << "cleared after an exception";
    EXPECT_EQ(f->TA, nullptr);
    // The test allocated this module itself, so it also releases it before going on to the
    // delivery notes.
    TQlvDBModule::ReleaseModule(TransfDB);

    // a delivery disposition not billable only beeps
    Stocata(18, "partener = 7001, displivrare = 1, facturabil = 0", [](TComandDB *c) { c->isDispozitieLivrare = true; });
    int bip = 0, generari = 0;
    f->Beep = [&] { ++bip; };
    f->AdaugaFactura = [&](TAddNewDoc &) -> int64_t
    {
        ++generari;
        return -1;
    };
    f->GenerareAviz1Click(nullptr);
    EXPECT_EQ(bip, 1);
    EXPECT_EQ(generari, 0);
    // a client order's delivery note is made as its invoice, of type 20
    Comanda({"codobiect = 1, tiplinie = '=', pu = 10, cantacceptat = 3, restacceptat = 3, modinchidere = 0"});
    int32_t tip = 0;
    f->Beep = [&] { ++bip; };
    // Only the document type asked of the generator matters here, so the callback notes it and
    // reports a closed form without touching the module.
    f->AdaugaFactura = [&](TAddNewDoc &g) -> int64_t
    {
        tip = g.FTipDoc;
        return -1;
    };
    f->GenerareAviz1Click(nullptr);
    EXPECT_EQ(tip, 20);
    // The counter still holds the single beep of the refused disposition, so this delivery note
    // was started without another one.
    EXPECT_EQ(bip, 1);
}
// ---- supplier orders ----

class OrderSupply : public OrderFollowOn
{
protected:
    void SetUp() override
    {
        OrderFollowOn::SetUp();
        // Producer 7102 gets no address rows, so its order is expected with location 0. Producer
        // 7101 is expected with 7112, which is neither the registered office nor the inactive row.
        Exec("INSERT INTO npart (codpart, den_part, codmoneda) VALUES (7101, 'Producator Unu', 0), (7102, 'Producator "
             "Doi', 0) ON CONFLICT DO NOTHING");
        // the first producer's registered office and another of its locations
        Exec("INSERT INTO nagenda (codagenda, codpart, sediusocial, inactiv) VALUES (7111, 7101, 1, 0), (7112, 7101, 5, "
             "0), (7113, 7101, 4, 1)");
        // Articles 1 and 4 share the first producer and article 2 has the second. Article 3 is
        // given none here, which the tests use as the line without a producer.
        Exec("UPDATE nartobj SET codproducator = 7101 WHERE codobiect IN (1, 4)");
        Exec("UPDATE nartobj SET codproducator = 7102 WHERE codobiect = 2");
        // a valid offer of the first producer, an expired one of the second
        Exec("INSERT INTO oferta (codoferta, tipdoc, partener, moneda, datastart, dataend) VALUES (7121, 51, 7101, 0, "
             "DATE '2024-01-01', DATE '2024-12-31'), (7123, 51, 7102, 0, DATE '2023-01-01', DATE '2023-12-31')");
        // The offer price 121 includes the 10 % addition, so the price before it is expected as
        // 121 / 1.10 = 110. The expired offer's 99 must not appear: the second producer's line
        // gets price 0 and no offer link.
        Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procadaos, procdiscount, obs) VALUES (7122, "
             "7121, 1, 121, 10, -5, 'din oferta'), (7124, 7123, 2, 99, 0, 0, 'veche')");
        Seteaza("CmdFPrelObsCmdCli", "1");
        // the second producer bills in a foreign currency: bank 5's rate of the day before, not the day after
        Exec("UPDATE npart SET codmoneda = 2 WHERE codpart = 7102");
        Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT DO NOTHING");
        // The rate's day is stored as a day count from 30.12.1899, so 19.01.2024 is 45310 and
        // 21.01.2024 is 45312. The orders are dated 45311, which has no rate of its own, so the
        // earlier 4.9 applies.
        Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (2, 5, DATE '2024-01-19' - DATE "
             "'1899-12-30', 4.9), (2, 5, DATE '2024-01-21' - DATE '1899-12-30', 5.1)");
        Seteaza("BancaCursPUV", "5");
    }
    // The client order: a line needing 6 beyond its 4 reserved, one of the second producer, one without producer,
    // one covered by its reservation.
    void ComandaClient()
    {
        Comanda({"codobiect = 1, umsec = 1, cantacceptat = 10, restacceptat = 10, acceptum1 = 20, obs = 'cli;'",
                 "codobiect = 2, umsec = 1, cantacceptat = 5, restacceptat = 5",
                 "codobiect = 3, umsec = 1, cantacceptat = 2, restacceptat = 2",
                 "codobiect = 4, umsec = 1, cantacceptat = 3, restacceptat = 3"},
                18, "partener = 7001, prefixdoc = 'CC', nrdoc = 77");
        Exec("INSERT INTO rezervats (codrezervats, codcomanda1, rest) VALUES (7131, " + Linie(1) + ", 3), (7132, " +
             Linie(1) + ", 1), (7133, " + Linie(4) + ", 3)");
        f->Azi = [] { return EncodeDate(2024, 1, 20); };
    }
    // Repeats the key formula of Comanda, with n counted from 1. The two have to change together.
    String Linie(int n) const { return IntToStr(codComanda * 10 + n); }
};

TEST_F(OrderSupply, EachProducerGetsAnOrderAtItsOfferPriceWithItsLinesReservedForTheClientLines)
{
    ComandaClient();
    const String client = Cmd();
    Mesaj m;
    ExpectMessage(m);
    f->Generarecomandafurnizor1Click(nullptr);
    // Both codes come back in one text ordered by partner, which is split at the comma further
    // down to build the expected message in the same order.
    const String noi = Alta("SELECT string_agg(codcomanda::text, ',' ORDER BY partener) FROM comanda WHERE tipdoc = 8");
    ASSERT_EQ(Alta("SELECT count(*) FROM comanda WHERE tipdoc = 8"), "2") << "read in another session";
    const String antete = Alta("SELECT string_agg(partener || ':' || codlocatie || ':' || to_char(datadoc, "
                               "'DD.MM.YYYY') || ':' || obs, ',' ORDER BY partener) FROM comanda WHERE tipdoc = 8");
    EXPECT_EQ(antete.toStdString(), "7101:7112:20.01.2024:AutomatCC77/15.01.2024,7102:0:20.01.2024:AutomatCC77/15.01.2024");
    EXPECT_EQ(Alta("SELECT count(DISTINCT nrdoc) FROM comanda WHERE tipdoc = 8"), "2") << "two numbers of the book";
    EXPECT_EQ(Alta("SELECT string_agg(partener || ':' || moneda || ':' || COALESCE(curs, 0)::numeric(15,4), "
                   "',' ORDER BY partener) FROM comanda WHERE tipdoc = 8")
                  .toStdString(),
              "7101:0:0.0000,7102:2:4.9000")
        << "lei get no rate (the column's default)";
    const String linii = Alta(
        "SELECT string_agg(c.partener || ':' || l.cantacceptat::numeric(15,3) || ':' || l.pu::numeric(15,2) || ':' || "
        "l.pretorig::numeric(15,2) || ':' || l.procdisc::numeric(15,2) || ':' || COALESCE(l.codoferta1, 0) || ':' || "
        "COALESCE(l.tipsursa, 0) || ':' || l.acceptum1::numeric(15,3) || ':' || COALESCE(l.obs, ''), ',' ORDER BY "
        "c.partener) FROM comanda1 l JOIN comanda c ON c.codcomanda = l.codcomanda WHERE c.tipdoc = 8");
    EXPECT_EQ(linii.toStdString(), "7101:6.000:121.00:110.00:-5.00:7122:51:12.000:cli;din oferta,"
                     "7102:5.000:0.00:0.00:0.00:0:0:0.000:");
    // the header's value against the lines it holds
    EXPECT_EQ(Alta("SELECT string_agg((c.valoare = (SELECT sum(l.cantacceptat * l.pu) FROM comanda1 l WHERE "
                   "l.codcomanda = c.codcomanda))::text, ',') FROM comanda c WHERE c.tipdoc = 8"),
              "true,true");
    EXPECT_EQ(Alta("SELECT string_agg(r.codcomanda1 || ':' || r.rest::numeric(15,3), ',' ORDER BY r.codcomanda1) FROM "
                   "rezervats r JOIN comanda1 l ON l.codcomanda1 = r.codcomanda1f JOIN comanda c ON c.codcomanda = "
                   "l.codcomanda WHERE c.tipdoc = 8"),
              Linie(1) + ":6.000," + Linie(2) + ":5.000");
    String lista = "S-au generat urmatoarele comenzi#";
    for (const String &cod : {LeftStr(noi, Pos(",", noi) - 1), Copy(noi, Pos(",", noi) + 1, 100)})
        lista += "#" + Val("SELECT prefixdoc || nrdoc || '/' || to_char(datadoc, 'DD.MM.YYYY') || ' - ' || p.den_part "
                           "FROM comanda c JOIN npart p ON p.codpart = c.partener WHERE c.codcomanda = " + cod);
    EXPECT_EQ(m.text, Shown(lista));
    EXPECT_EQ(Val("SELECT count(*) FROM comanda WHERE codcomanda = " + client), "1");
}

// Another session holding the book's next number: the generated orders take other numbers.
TEST_F(OrderSupply, ANumberHeldByAnotherSessionIsNotGivenAgain)
{
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // The second session works as user 2 both in the client's variables and on the server, so the
    // held number belongs to someone other than the user generating the orders.
    b->VS.g_UserID = 2;
    b->ExecSQL("SELECT pkg_globals_setuserid(2)");
    // The table and the connection are declared outside the inner block, so they outlive alt,
    // which works on both until it is destroyed.
    TMemTable t(nullptr);
    t.FieldDefs().Add("CarnetCmd", ftInteger);
    t.FieldDefs().Add("NrCmd", ftFloat);
    t.FieldDefs().Add("SeriaCmd", ftString, 30);
    t.CreateDataSet();
    t.Append();
    String tinut;
    {
        TCarnetDoc alt(8, &t, 0, 1, 2, -1, true, false, false);
        alt.RemoteConnection = b;
        alt.RemoteAdmin = a->Admin();
        alt.SkipLockNrOnChooseCarnet = true;
        alt.SetCarnetDoc();
        alt.SetNrDoc();
        tinut = FloatToStr(t.FieldByName("NrCmd")->AsFloat());
        // Both sides must draw from book 1951. If the second session had another book, a different
        // number on the generated orders would prove nothing.
        ASSERT_EQ(t.FieldByName("CarnetCmd")->AsInteger(), 1951);
        ComandaClient();
        Mesaj m;
        ExpectMessage(m);
        f->Generarecomandafurnizor1Click(nullptr);
        const String numere = Alta("SELECT string_agg(nrdoc::bigint::text, ',' ORDER BY nrdoc) FROM comanda WHERE "
                                   "tipdoc = 8 AND carnetdoc = 1951");
        EXPECT_EQ(Alta("SELECT count(*) FROM comanda WHERE tipdoc = 8 AND nrdoc = " + tinut), "0")
            << numere.toStdString() << " / " << tinut.toStdString();
        EXPECT_EQ(Alta("SELECT count(DISTINCT nrdoc) FROM comanda WHERE tipdoc = 8"), "2");
        // The document is cancelled only after the checks, so the number stays held during the
        // whole generation.
        alt.OnCancelDocument();
    }
    b->Close();
}

TEST_F(OrderSupply, NothingToOrderOrNoProducerOnlyTells)
{
    struct Caz
    {
        const char *nume, *linie, *mesaj;
    };
    // The first line has nothing left to supply. The second has 3 left but article 3 has no
    // producer, so there is a need and nobody to order from. The messages differ, and no supplier
    // order may be stored in either case.
    for (const Caz &c : {Caz{"covered by reservations", "codobiect = 4, cantacceptat = 3, restacceptat = 0",
                             "Nu exista necesar de aprovizionat !``"},
                         Caz{"no producer", "codobiect = 3, cantacceptat = 3, restacceptat = 3",
                             "Pentru materialele cu necesar de aprovizionat # nu ai definit producatorul!``"}})
    {
        SCOPED_TRACE(c.nume);
        Comanda({c.linie});
        Mesaj m;
        ExpectMessage(m);
        f->Generarecomandafurnizor1Click(nullptr);
        EXPECT_EQ(m.text, Shown(c.mesaj));
        EXPECT_EQ(Val("SELECT count(*) FROM comanda WHERE tipdoc = 8"), "0");
    }
}

// ---- the internal order ----

class OrderInternal : public OrderFollowOn
{
protected:
    void SetUp() override
    {
        OrderFollowOn::SetUp();
        // the firm's reserved recipe 1, priced and lasting five days
        Exec("UPDATE prodcomp SET codobiect = 1, cant = 1, pret = 40, durata = 7200 WHERE codprodcomp = 1");
        Exec("UPDATE nartobj1 SET pretreferinta = 25 WHERE codobiect = 2");
        Exec("INSERT INTO ngest (codgest, den_gest, ziletermen) VALUES (7301, 'Sectia 1', 3) ON CONFLICT DO NOTHING");
        // The insert does nothing if the section already exists, so the term of 3 days is set
        // separately in both situations.
        Exec("UPDATE ngest SET ziletermen = 3 WHERE codgest = 7301");
        Seteaza("PretCmdInt", "1");
        Seteaza("TermenCalcCmdInt", "0");
    }
    // Hides the base version: the kind is fixed to a client order, and the clock and the section
    // question are hooked once f belongs to the new order.
    void Comanda(std::vector<String> Linii, const String &Antet = "partener = 7001")
    {
        OrderFollowOn::Comanda(Linii, 18, Antet);
        f->Azi = [] { return EncodeDate(2024, 1, 20); };
        // Answers the section question by writing the chosen section into the dataset it is given.
        // It reads sectie when it is called, so a test can change the answer beforehand; 0 plays a
        // user who chose nothing.
        f->CereSectie = [this](TDataSet *t)
        {
            ++sectiiCerute;
            t->Edit();
            t->FieldByName("CodGest")->SetAsInteger(sectie);
            t->Post();
        };
    }
    int sectiiCerute = 0, sectie = 7301;
};

TEST_F(OrderInternal, TheLinesLeftToLaunchMakeOneInternalOrderOnRecipeOne)
{
    Comanda({"codobiect = 1, umsec = 1, culansare = 1, restlansat = 4, pu = 0, d1 = 2",
             "codobiect = 2, umsec = 1, culansare = 1, consum = 1, restlansat = 2",
             "codobiect = 2, umsec = 1, culansare = 1, restlansat = 0", "codobiect = 2, umsec = 1, culansare = 0, "
                                                                         "restlansat = 5",
             "codobiect = 2, umsec = 1, culansare = 1, restlansat = 3, pu = 12, pretorig = 11"});
    Mesaj m;
    ExpectMessage(m);
    f->GenCmdIntClick(nullptr);
    // The section is asked for once for the whole order, although two lines are launched.
    EXPECT_EQ(sectiiCerute, 1);
    const String cod = Alta("SELECT max(codcomanda) FROM comanda WHERE tipdoc = 53");
    ASSERT_FALSE(cod.isEmpty()) << "read in another session";
    EXPECT_EQ(m.text, Shown("S-a generat comanda: " +
                            Val("SELECT prefixdoc || nrdoc::bigint FROM comanda WHERE codcomanda = " + cod)));
    EXPECT_EQ(Alta("SELECT codgest || ':' || to_char(datadoc, 'DD.MM.YYYY') || ':' || operat || ':' || moneda FROM "
                   "comanda WHERE codcomanda = " + cod),
              "7301:20.01.2024:1:0");
    EXPECT_EQ(Alta("SELECT string_agg(l.indexlocal || ':' || l.codobiect || ':' || l.cantacceptat::numeric(15,3) || "
                   "':' || l.pu::numeric(15,2) || ':' || l.codreteta || ':' || l.consum || ':' || "
                   "l.d1::numeric(15,2) || ':' || k.codliniecomanda || ':' || k.cant::numeric(15,3) || ':' || "
                   "p.tip || ':' || p.cant::numeric(15,3) || ':' || p.codobiectorig || ':' || p.tipechiv, ',' ORDER BY "
                   "l.indexlocal) FROM comanda1 l JOIN cmdlink k ON k.codcomanda1 = l.codcomanda1 JOIN cmdprodmat p ON "
                   "p.codcomanda1 = l.codcomanda1 WHERE l.codcomanda = " + cod),
              "1:1:4.000:40.00:1:1:2.00:" + IntToStr(codComanda * 10 + 1) + ":4.000:0:4.000:1:3,2:2:3.000:40.00:1:1:0.00:" +
                  IntToStr(codComanda * 10 + 5) + ":3.000:0:3.000:2:3");
    // The header must equal 4 * 40 + 3 * 40 = 280. The sum is rounded to six decimals before the
    // comparison.
    EXPECT_EQ(Alta("SELECT (valoare = round((SELECT sum(cantacceptat * pu) FROM comanda1 WHERE codcomanda = " + cod +
                   "), 6))::text FROM comanda WHERE codcomanda = " + cod),
              "true");
}

// Each case varies one firm constant, the recipe's price or the line's price (the line: article 2, reference price
// 25, 3 to launch; recipe 1 lasts two hours; the client order of 15.01.2024, the section's term 3 days).
TEST_F(OrderInternal, PriceAndTermFollowTheFirmsRules)
{
    // pretReteta and puLinie are the inputs, pu and termen the expected price and term of the
    // internal line.
    struct Caz
    {
        const char *nume, *pretCmdInt, *termenCalc;
        double pretReteta, puLinie, pu;
        const char *termen;
    };
    // With rule 1 a recipe price of 0 falls back to the reference 25, while with rule 2 it stays
    // 0. The order's date is a Monday: 08.01 and 22.01 are seven calendar days, or five weekdays,
    // away from it, and 12.01 is three calendar days before.
    const std::vector<Caz> cazuri = {
        {"1: the recipe's price", "1", "0", 40, 12, 40, "15.01.2024"},
        {"1: no recipe price, the reference", "1", "0", 0, 12, 25, "15.01.2024"},
        {"4: the line's own price", "4", "0", 40, 12, 12, "15.01.2024"},
        {"4: a line priced 0 takes the recipe's", "4", "0", 40, 0, 40, "15.01.2024"},
        {"2: the recipe's price only", "2", "0", 0, 12, 0, "15.01.2024"},
        {"other: the reference", "7", "0", 40, 12, 25, "15.01.2024"},
        {"term 1: D days before", "1", "1", 40, 12, 40, "08.01.2024"},
        {"term 2: D days after", "1", "2", 40, 12, 40, "22.01.2024"},
        {"term 4: the line's term", "1", "4", 40, 12, 40, "03.02.2024"},
        {"term 5: the section's days before", "1", "5", 40, 12, 40, "12.01.2024"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("PretCmdInt", c.pretCmdInt);
        Seteaza("TermenCalcCmdInt", c.termenCalc);
        Exec("UPDATE prodcomp SET pret = " + FloatToStr(c.pretReteta) + " WHERE codprodcomp = 1");
        Comanda({"codobiect = 2, umsec = 1, culansare = 1, restlansat = 3, termen = DATE '2024-02-03', pu = " +
                 FloatToStr(c.puLinie)});
        Mesaj m;
        ExpectMessage(m);
        f->GenCmdIntClick(nullptr);
        // Orders of earlier cases stay in the table, so the highest code is used to find the one
        // just generated.
        EXPECT_EQ(Val("SELECT l.pu::numeric(15,2) || ':' || to_char(l.termen, 'DD.MM.YYYY') FROM comanda1 l WHERE "
                      "l.codcomanda = (SELECT max(codcomanda) FROM comanda WHERE tipdoc = 53)"),
                  StringReplace(FormatFloat("0.00", c.pu), ",", ".", {rfReplaceAll}) + ":" + c.termen);
    }
}

// Two lines of one article: two internal lines, each with the extension values of its own client line.
TEST_F(OrderInternal, TheClientLinesExtensionValuesAreCopiedByName)
{
    // The column culoare is added to both extension tables and doarclient to the client one alone.
    // The copy therefore has to go by matching names and cope with a column that has no
    // counterpart.
    Superuser("ALTER TABLE demo.comandc1 ADD COLUMN culoare varchar(20), ADD COLUMN doarclient varchar(20)");
    Superuser("ALTER TABLE demo.comandi1 ADD COLUMN culoare varchar(20)");
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (7401, 'ComandC1'), (7402, 'ComandI1')");
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, indexlocal, tip, marime) VALUES "
         "(74011, 7401, 'CULOARE', 'Culoare', 1, 'A', 20), (74012, 7401, 'DOARCLIENT', 'Doar', 2, 'A', 20), "
         "(74021, 7402, 'CULOARE', 'Culoare', 1, 'A', 20)");
    Seteaza("CmdIntExtCmdCli", "1");
    // Both lines have the same article, so the article cannot tell them apart. The quantities 3
    // and 2 show whether 'rosu' and 'verde' ended up on the right internal line.
    Comanda({"codobiect = 2, umsec = 1, culansare = 1, restlansat = 3",
             "codobiect = 2, umsec = 1, culansare = 1, restlansat = 2"});
    Exec("INSERT INTO comandc1 (codcomandc1, codcomanda1, culoare, doarclient) VALUES (7411, " +
         IntToStr(codComanda * 10 + 1) + ", 'rosu', 'a'), (7412, " + IntToStr(codComanda * 10 + 2) + ", 'verde', 'b')");
    Mesaj m;
    ExpectMessage(m);
    f->GenCmdIntClick(nullptr);
    EXPECT_EQ(Alta("SELECT string_agg(l.cantacceptat::numeric(15,3) || ':' || e.culoare, ',' ORDER BY l.indexlocal) "
                   "FROM comanda1 l JOIN comandi1 e ON e.codcomanda1 = l.codcomanda1 JOIN comanda c ON c.codcomanda = "
                   "l.codcomanda WHERE c.tipdoc = 53")
                  .toStdString(),
              "3.000:rosu,2.000:verde");
}

TEST_F(OrderInternal, RefusalsAndTheClientRemarksCutAt200)
{
    struct Caz
    {
        const char *nume, *linie;
        bool reteta;
        int sectie;
        const char *mesaj;
    };
    for (const Caz &c :
         {Caz{"no recipe 1", "codobiect = 2, culansare = 1, restlansat = 3", false, 7301,
              "Reteta cu cod 1 inexistenta in baza de date !##Lanseaza: Inregistrari cod Zero din Service - Actualizari !"},
          Caz{"nothing left to launch", "codobiect = 2, culansare = 1, restlansat = 0", true, 7301,
              "Nu ai articole de lansare ramase !"},
          Caz{"no section", "codobiect = 2, culansare = 1, restlansat = 3", true, 0, "Selecteaza sectia executanta !"}})
    {
        SCOPED_TRACE(c.nume);
        // Recipe 1 is made missing by giving it code 2, and the end of the pass gives the code
        // back, so the next cases find it again.
        if (!c.reteta)
            Exec("UPDATE prodcomp SET codprodcomp = 2 WHERE codprodcomp = 1");
        sectie = c.sectie;
        Comanda({c.linie});
        Mesaj m;
        ExpectMessage(m);
        f->GenCmdIntClick(nullptr);
        EXPECT_EQ(m.text, Shown(c.mesaj));
        EXPECT_EQ(Val("SELECT count(*) FROM comanda WHERE tipdoc = 53"), "0");
        if (!c.reteta)
            Exec("UPDATE prodcomp SET codprodcomp = 1 WHERE codprodcomp = 2");
    }
    // The last case left the answer at 0, so a valid section is needed again before an order can
    // be generated.
    sectie = 7301;
    Seteaza("ObsCmdIntDinCmdCli", "1");
    Comanda({"codobiect = 2, culansare = 1, restlansat = 3"}, "partener = 7001, obs = '" + StringOfChar(u'x', 200) + "'");
    Mesaj m;
    ExpectMessage(m);
    f->GenCmdIntClick(nullptr);
    // A ";" is put before the client's 200 characters, which makes 201, and the last one is cut
    // off. The length stays 200 and the text begins with ";x".
    EXPECT_EQ(Alta("SELECT length(obs) || ':' || left(obs, 2) FROM comanda WHERE tipdoc = 53"), "200:;x");
}
} // namespace
