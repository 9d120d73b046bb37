// The order window's partner over the sandbox, shown offscreen: the choice refused for a blocked partner and for a
// saved order with a delivery disposition before anything is written; the partner's currency, notes and terms; the
// fiscal code, location and only delegate that follow; the client's credit left after the lines; the supplying
// subunit and the ordering management unit.
#include "tests/sales/OrderWindowFixture.h"

#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

// Passes prepared rows to the order window's handlers instead of opening its lookups, then checks
// the answer in poate, the message shown, and the header or lines. Constants are set before the
// window opens, since the form may read them at that moment. OldPart carries the former partner or
// management unit into the handlers, so tests set it by hand. A docurmasi row makes a check on
// later documents answer for one order or line; where a code is reused between cases the row must
// be deleted again. Later tests cover the article choice, field changes on a line, the navigator
// and the deletion of lines.
FORMS_TEST_ENVIRONMENT;

// Lets the test framework print a QString readably when a check fails. It must stay in the global
// namespace, where QString is declared, because it is found through the argument's type.
void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using doctests::Shown;
using ordertests::OrderWindow;

namespace
{
// A partners view row: CodPart and the named columns.
std::unique_ptr<TMemTable> Rand(std::initializer_list<std::pair<const char *, Variant>> Valori)
{
    // CodPart is defined first as a large integer and skipped in the loop, otherwise the field
    // would be added twice. Other columns become float or text according to their value, so
    // numbers are passed as Variant(3.0) or Variant(0).
    auto t = std::make_unique<TMemTable>(nullptr);
    t->FieldDefs().Add("CodPart", ftLargeint, 0);
    for (const auto &[n, v] : Valori)
        if (String(n) != "CodPart")
            t->FieldDefs().Add(n, v.IsNumeric() ? ftFloat : ftString, 100);
    t->CreateDataSet();
    t->Append();
    for (const auto &[n, v] : Valori)
        t->FieldByName(n)->SetValue(v);
    // Posted so that handlers find a finished current record. The caller owns the table and must
    // keep it for as long as the handler uses it.
    t->Post();
    return t;
}

// Adds a Mesajul with two modes to the window fixture: one box expected and its text returned, or
// boxes answered by their default with an empty text returned.
class OrderPartner : public OrderWindow
{
protected:
    // A step that shows one message box (its text returned) or, Astept false, whose boxes go unanswered-by-default.
    template <class F> String Mesajul(F Pas, bool Astept = true)
    {
        if (!Astept)
        {
            // While this is on, boxes take their default answer. It is switched off after the
            // step, as the next case may expect a box and its text.
            MsgDlgUnattended = true;
            Pas();
            MsgDlgUnattended = false;
            return String();
        }
        Mesaj m;
        ExpectMessage(m);
        Pas();
        return m.text;
    }
};

// A refusal must leave poate false and the header on 7001, while the GDPR warning shows a message
// and still allows the choice. The delivery disposition binds the order only when the partner
// really changes, so choosing 7001 again goes through.
TEST_F(OrderPartner, ChoosingAPartnerIsRefusedWhenBlockedOrBoundByFollowUpDocuments)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (7002, 'Alt client SRL') ON CONFLICT DO NOTHING");
    struct Caz
    {
        const char *nume;
        const char *gdprPart;
        Variant blocat, gdpr;
        bool livrat;
        int64_t ales;
        bool poate;
        // Null when no box is expected; it also selects the mode of Mesajul.
        const char *mesaj;
    };
    const Caz cazuri[] = {
        {"a plain partner", "0", Variant(0), Variant(1), false, 7002, true, nullptr},
        {"blocked", "0", Variant(1), Variant(1), false, 7002, false, "Acest partener figureaza ca blocat"},
        {"no GDPR consent warned", "2", Variant(0), Variant(0), false, 7002, true,
         "Acest partener nu a semnat acordul pentru GDPR! "},
        {"GDPR consent not asked", "1", Variant(0), Variant(0), false, 7002, true, nullptr},
        {"a delivery disposition binds the partner", "0", Variant(0), Variant(1), true, 7002, false,
         "Document implicat in tranzactii.## Nu poti schimba partenerul"},
        {"the same partner again stays free", "0", Variant(0), Variant(1), true, 7001, true, nullptr},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("GDPRPart", c.gdprPart);
        Stocata(18, "partener = 7001");
        const int64_t cod = codComanda;
        if (c.livrat)
        {
            // The line and link codes are ten times the order's code, so the cases do not collide
            // in the tables.
            Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cant) VALUES (" + IntToStr(cod * 10) +
                 ", " + IntToStr(cod) + ", 1, 2)");
            Exec("INSERT INTO cmdlivrlink (codcmdlivrlink, codliniecomanda, cant) VALUES (" + IntToStr(cod * 10) +
                 ", " + IntToStr(cod * 10) + ", 1)");
        }
        // Makes 7001 the former partner: choosing 7002 is a change, choosing 7001 is not.
        f->OldPart = 7001;
        auto r = Rand({{"CodPart", Variant(double(c.ales))}, {"Blocat", c.blocat}, {"GDPR", c.gdpr},
                       {"CodMoneda", Variant(0)}});
        // Starts false, so a permitted choice passes only if the handler itself sets it to true.
        bool poate = false;
        QChar k;
        const String text = Mesajul([&] { f->OnPartSelectat(k, r.get(), poate); }, c.mesaj != nullptr);
        EXPECT_EQ(poate, c.poate);
        if (c.mesaj)
        {
            // Comparing the first 20 characters stops before the ## mark; for the delivery case
            // that is "Document implicat in".
            EXPECT_TRUE(text.contains(Copy(c.mesaj, 1, 20))) << text.toStdString();
        }
        // nothing of the refused partner reached the header
        EXPECT_EQ(H()->FieldByName("Partener")->AsLargeInt(), 7001);
    }
}

// A client order takes the firm's MonedaCMD when it is set, here 4, and otherwise the partner's
// currency. A supplier order takes currency 3 from the row, but not when the supplier is the same
// as before; the notes are copied whenever ObsInComF is 1.
TEST_F(OrderPartner, AfterChoosingTheHeaderTakesThePartnersCurrencyTermsAndNotes)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        const char *monedaCmd, *obsInComF;
        // The former partner's code; 7001 means that the same supplier is chosen again.
        int64_t vechi;
        int64_t moneda, scadentaC;
        const char *obs;
    };
    const Caz cazuri[] = {
        {"client order takes the partner's currency", 18, "0", "0", 0, 0, 0, ""},
        {"client order keeps the firm's order currency", 18, "4", "0", 0, 4, 0, ""},
        {"supplier order takes currency and payment days", 8, "0", "0", 0, 3, 30, ""},
        {"the same supplier again copies only the notes", 8, "0", "1", 7001, 0, 0, "Livrare marti"},
        {"the notes copied also for a new supplier", 8, "0", "1", 0, 3, 30, "Livrare marti"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("MonedaCMD", c.monedaCmd);
        Seteaza("ObsInComF", c.obsInComF);
        // a client's foreign currency with no bank rate keeps the test away from the rate's question
        Fereastra(c.tip, {}, [](TDataSet *h) { h->FieldByName("Moneda")->SetAsInteger(0); });
        f->OldPart = c.vechi;
        // The two payment terms differ, 30 and 15, so a client order that took the supplier's term
        // would be noticed.
        auto r = Rand({{"CodPart", Variant(7001.0)}, {"CodMoneda", Variant(c.tip == 18 ? 0.0 : 3.0)},
                       {"ScadentaC", Variant(30.0)}, {"ScadentaV", Variant(15.0)}, {"Discount", Variant(5.0)},
                       {"ColDiscount", Variant(2.0)}, {"ZileLivrare", Variant(4.0)},
                       {"Obs", Variant(String("Livrare marti"))}});
        Mesajul([&] { f->AfterPartSelectat(r.get()); }, false);
        EXPECT_EQ(H()->FieldByName("Moneda")->AsLargeInt(), c.moneda);
        if (c.tip == 8)
        {
            EXPECT_EQ(H()->FieldByName("OBS")->AsString(), String(c.obs));
        }
        else
        {
            EXPECT_EQ(H()->FieldByName("ScadentaV")->AsLargeInt(), 15);
            EXPECT_DOUBLE_EQ(H()->FieldByName("DiscountPart")->AsFloat(), 5);
            // The discount column and the delivery days are kept on the form, not in the header.
            EXPECT_EQ(f->ColDiscPart, 2);
            EXPECT_EQ(f->ZileLivrClient, 4);
        }
    }
}

// Covers the second barrier: the new partner is already in the header and the lookup when the
// comeback handler runs, so a refusal has to write the former one back from OldPart.
TEST_F(OrderPartner, AComebackOnABoundOrderPutsTheFormerPartnerBack)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (7002, 'Alt client SRL') ON CONFLICT DO NOTHING");
    Stocata(18, "partener = 7001");
    const int64_t cod = codComanda;
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cant) VALUES (" + IntToStr(cod * 10) + ", " +
         IntToStr(cod) + ", 1, 2)");
    Exec("INSERT INTO cmdlivrlink (codcmdlivrlink, codliniecomanda, cant) VALUES (" + IntToStr(cod * 10) + ", " +
         IntToStr(cod * 10) + ", 1)");
    // The header must be in edit for the partner to be changed and then put back.
    H()->Edit();
    f->OldPart = 7001;
    H()->FieldByName("Partener")->SetAsLargeInt(7002);
    f->BPart->SetKeyValue(7002);
    // The exception is caught within the step, so the text of the box shown before it can still be
    // returned.
    const String text = Mesajul([&] { EXPECT_THROW(f->BPartComeback(f->BPart), EAbort); });
    EXPECT_TRUE(text.contains("Nu poti schimba partenerul")) << text.toStdString();
    EXPECT_EQ(H()->FieldByName("Partener")->AsLargeInt(), 7001);
}

// The partner has one location and one delegate, so both are filled without a question, and the
// agent 41 comes from the location's row. Once a second active delegate exists, neither is the
// obvious one and the fields are emptied.
TEST_F(OrderPartner, ThePartnersOnlyLocationAndOnlyDelegateFillTheHeader)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (7003, 'Unic SRL') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nagenda (codagenda, codpart, codagent, tip, sediusocial) VALUES (70031, 7003, 41, 0, 1)");
    Seteaza("IesDelUnic", "1");
    Seteaza("TipDelegat", "2");
    Exec("INSERT INTO nparttr (codparttr, codpart, delegat, codauto, activ) VALUES (70032, 7003, 'Ion Pop', 9, 1)");
    Fereastra(18);
    Pune("Partener", Variant(int64_t(7003)));
    f->DoAfterFurnSelectat(nullptr);
    EXPECT_EQ(H()->FieldByName("CodLocatie")->AsLargeInt(), 70031);
    EXPECT_EQ(H()->FieldByName("Agent")->AsLargeInt(), 41);
    EXPECT_EQ(H()->FieldByName("Delegat")->AsLargeInt(), 70032);
    EXPECT_EQ(H()->FieldByName("NumeDelegat")->AsString(), "Ion Pop");
    // a second delegate: the one typed before goes with its vehicle
    Exec("INSERT INTO nparttr (codparttr, codpart, delegat, codauto, activ) VALUES (70033, 7003, 'Dan Ene', 8, 1)");
    // Called directly to repeat the delegate check alone, with the partner unchanged.
    f->CheckDelUnic();
    EXPECT_EQ(H()->FieldByName("Delegat")->AsLargeInt(), 0);
    EXPECT_EQ(H()->FieldByName("NumeDelegat")->AsString(), "");
    EXPECT_EQ(H()->FieldByName("MijlTransp")->AsLargeInt(), 0);
}

// The credit starts at 1000 - 300 = 700. A line of 1 x 100 with 19 % VAT takes 119 of it, which
// leaves 581.
TEST_F(OrderPartner, TheCreditLabelShowsTheLimitLessBalanceLessTheLinesWithVat)
{
    Seteaza("CmdCreditDinamic", "1");
    Seteaza("LimitaCredCMD2", "1");
    Fereastra(18, [](TComandDB *x)
              {
                  // Both figures are replaced in the callback that receives the data module, so
                  // the limit and the balance do not depend on what the sandbox holds.
                  x->CreditClient = [](int64_t, int64_t) { return 1000.0; };
                  x->DatoriiPartener = [](int64_t, int32_t, TDateTime, int64_t, int32_t, double &Sold, int32_t &,
                                          bool &) { Sold = 300; };
              });
    Pune("Partener", Variant(int64_t(7001)));
    f->GetCreditClient();
    EXPECT_DOUBLE_EQ(f->CreditInitial, 700);
    EXPECT_EQ(f->LCreditAcordat->Caption(), "Credit : 700,00");
    // a line of 100 at 19 %: the value read back from the lines themselves, as the sum over them gives it
    Linie([](TDataSet *l)
          {
              l->FieldByName("CantAcceptat")->SetAsFloat(1);
              l->FieldByName("CantComandat")->SetAsFloat(1);
              l->FieldByName("PU")->SetAsFloat(100);
              l->FieldByName("PretOrig")->SetAsFloat(100);
              l->FieldByName("ProcTVA")->SetAsFloat(19);
          });
    f->LCreditAcordat->SetVisible(true);
    f->CheckCreditAcordat();
    // Compared with a tolerance because the VAT is computed in floating point; the caption is
    // rounded to two decimals and can be compared exactly.
    EXPECT_NEAR(f->CreditAcordat, 700 - 119, 1e-9);
    EXPECT_EQ(f->LCreditAcordat->Caption(), "Credit : 581,00");
    f->SetCreditAcordat(-5);
    // A credit below zero gets a mark in front of the caption, which a positive one does not have.
    EXPECT_EQ(f->LCreditAcordat->Caption(), "~ @20 Credit : -5,00");
}

// Kinds 44 and 57 refuse the order's own subunit, 1793, while kind 53 accepts it. On kind 44 the
// reservations button lifts the refusal.
TEST_F(OrderPartner, TheOrdersOwnSubunitIsRefusedAsSupplierExceptForReservations)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        bool rezerv;
        int64_t aleasa;
        bool poate;
    };
    const Caz cazuri[] = {
        {"between subunits, its own", 44, false, 1793, false},
        {"between subunits, another", 44, false, 5, true},
        {"through the reservations lookup", 44, true, 1793, true},
        {"custody, its own", 57, false, 1793, false},
        {"internal order, its own", 53, false, 1793, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip, {}, [](TDataSet *h) { h->FieldByName("Subunitatea")->SetAsInteger(1793); });
        // The click comes first because its sender tells the later selection which button opened
        // the lookup. The cast gives both branches of the conditional a common pointer type.
        f->BSubunitClick(c.rezerv ? static_cast<TObject *>(f->bSubunitRezerv) : f->BSubunit);
        auto r = Rand({{"CodPart", Variant(double(c.aleasa))}});
        bool poate = false;
        QChar k;
        const String text = Mesajul([&] { f->OnSelectSubunit(k, r.get(), poate); }, !c.poate);
        EXPECT_EQ(poate, c.poate);
        if (!c.poate)
        {
            EXPECT_TRUE(text.contains("Nu poti face")) << text.toStdString();
        }
    }
}

// The team belongs to the management unit, so it may be cleared only after the change has been
// accepted. Clearing it first would lose team 12 even though unit 7101 is put back.
TEST_F(OrderPartner, ARefusedManagementUnitChangeKeepsTheWorkTeam)
{
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (7101, 'G1'), (7102, 'G2') ON CONFLICT DO NOTHING");
    Stocata(43, "codgest = 7101, codformatie = 12");
    H()->Edit();
    // For this lookup OldPart holds the former management unit, not a partner.
    f->OldPart = 7101;
    f->BGestCmd->SetKeyValue(7102);
    // a transfer from the order refuses the change, and the team stays
    Exec("INSERT INTO docurmasi (tip, codsursa, valoare) VALUES ('PKG_COMANDA_AM_TRANSFER_LA_COMANDA_GEST', " +
         IntToStr(codComanda) + ", 1)");
    const String text = Mesajul([&] { EXPECT_THROW(f->BGestCmdComeback(f->BGestCmd), EAbort); });
    EXPECT_TRUE(text.contains("Nu poti schimba gestiunea")) << text.toStdString();
    EXPECT_EQ(H()->FieldByName("CodGest")->AsLargeInt(), 7101);
    EXPECT_EQ(H()->FieldByName("CodFormatie")->AsLargeInt(), 12);
    // no transfer: the change stands and the team goes with the former unit
    Exec("DELETE FROM docurmasi WHERE tip = 'PKG_COMANDA_AM_TRANSFER_LA_COMANDA_GEST'");
    f->BGestCmd->SetKeyValue(7102);
    // The same step now runs without a refusal; any box it might show takes its default answer.
    Mesajul([&] { f->BGestCmdComeback(f->BGestCmd); }, false);
    EXPECT_EQ(H()->FieldByName("CodFormatie")->AsLargeInt(), 0);
}
// ---- the article chosen for a line ----

TEST_F(OrderPartner, AnArticleChoiceIsRefusedOrWarnedAsTheOrderAndItsLinesSay)
{
    // Each case is one choice for a line that already holds article 1. One article per order is
    // enforced on kinds 18 and 8 but not on 44. A covered client line may keep its article but not
    // change it, and an unsellable article is refused when bought, not when sold.
    struct Caz
    {
        const char *nume;
        int32_t tip;
        const char *artUnic;
        int64_t ales;        // the article chosen for the current line
        bool acoperita;      // later documents cover the current line
        Variant nevandabil;
        bool poate;
        const char *mesaj;
    };
    // the current line holds article 1 in every case
    const Caz cazuri[] = {
        {"the same article again, one per order, client", 18, "1", 1, false, Variant(0), false,
         "Nu poti selecta acelasi articol de mai multe ori"},
        {"the same article again, one per order, supplier", 8, "1", 1, false, Variant(0), false,
         "Nu poti selecta acelasi articol de mai multe ori"},
        {"the same article again, several allowed", 18, "0", 1, false, Variant(0), true, nullptr},
        {"the same article again, one per order, between subunits", 44, "1", 1, false, Variant(0), true, nullptr},
        {"another article on a covered client line", 18, "0", 2, true, Variant(0), false,
         "Nu poti inlocui articolul existent cu un altul"},
        {"its own article on a covered client line", 18, "0", 1, true, Variant(0), true, nullptr},
        {"another article on a free line", 18, "0", 2, false, Variant(0), true, nullptr},
        {"an unsellable article bought", 8, "0", 2, false, Variant(1), false, "Articol nevandabil !"},
        {"an unsellable article sold", 18, "0", 2, false, Variant(1), true, nullptr},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("ArtUnicCmd", c.artUnic);
        // Keeps the stock warning out, since its box would be taken for the message expected here.
        Seteaza("WarnArtFaraStoc", "0");
        Fereastra(c.tip);
        // a line as a saved order holds it, with its own code
        Linie([](TDataSet *l) { l->FieldByName("CodComanda1")->SetAsLargeInt(889901); });
        L()->First();
        const int64_t linie = L()->FieldByName("CodComanda1")->AsLargeInt();
        // The line has the code 889901 in every case, so a row left behind would make the next
        // case's line look covered. It is deleted before and after.
        Exec("DELETE FROM docurmasi WHERE tip = 'PKG_COMANDA_LINIE_COMANDA_CLIENT_STINSA'");
        if (c.acoperita)
            Exec("INSERT INTO docurmasi (tip, codsursa, valoare) VALUES ('PKG_COMANDA_LINIE_COMANDA_CLIENT_STINSA', " +
                 IntToStr(linie) + ", 1)");
        // The chosen article is given both here and in the row below, and the two must agree.
        f->DocArtObj->FSelArt->FCodObiect = c.ales;
        auto r = Rand({{"CodPart", Variant(0.0)}, {"CodObiect", Variant(double(c.ales))},
                       {"TipArticol", Variant(1.0)}, {"Nevandabil", c.nevandabil}});
        bool poate = false;
        const String text = Mesajul([&] { f->BeforeArticolSelectat(r.get(), poate); }, c.mesaj != nullptr);
        EXPECT_EQ(poate, c.poate);
        if (c.mesaj)
        {
            EXPECT_TRUE(text.contains(Copy(c.mesaj, 1, 30))) << text.toStdString();
        }
        Exec("DELETE FROM docurmasi WHERE tip = 'PKG_COMANDA_LINIE_COMANDA_CLIENT_STINSA'");
    }
}

// The warning does not stop the choice, so poate is true in every case. Value 1 names the firm and
// 3 the delivery unit, 2 shows nothing, and a service, TipArticol 1, is not checked for stock.
TEST_F(OrderPartner, TheStockWarningNamesTheFirmOrTheDeliveryUnit)
{
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (7201, 'Depozit central') ON CONFLICT DO NOTHING");
    struct Caz
    {
        const char *nume;
        const char *warn;
        double tipArticol;
        const char *mesaj;
    };
    const Caz cazuri[] = {
        {"the firm", "1", 0, "Articolul nu are stoc in  firma"},
        {"the delivery unit", "3", 0, "Articolul nu are stoc in  gestiunea Depozit central"},
        {"no warning asked", "2", 0, nullptr},
        {"a service", "1", 1, nullptr},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("ArtUnicCmd", "0");
        Seteaza("WarnArtFaraStoc", c.warn);
        Fereastra(18);
        // The unit named in the warning comes from the data module's default delivery unit, so it
        // is set before the article is chosen.
        m->GestLivrareImplicita = 7201;
        f->DocArtObj->FSelArt->FCodObiect = 987654;
        auto r = Rand({{"CodPart", Variant(0.0)}, {"CodObiect", Variant(987654.0)},
                       {"TipArticol", Variant(c.tipArticol)}});
        bool poate = false;
        const String text = Mesajul([&] { f->BeforeArticolSelectat(r.get(), poate); }, c.mesaj != nullptr);
        EXPECT_TRUE(poate);
        if (c.mesaj)
        {
            EXPECT_EQ(Shown(text), Shown(c.mesaj));
        }
    }
}

// With ZileArtCmd at 10 the limit is inclusive: 15.01 less 10 days is 05.01, so order 101 is
// listed. Order 102 of 04.01 is too old, and order 103 of 16.01 is later than the new one.
TEST_F(OrderPartner, ARecentOrderOfTheSameClientAndArticleIsListed)
{
    Seteaza("ArtUnicCmd", "0");
    Seteaza("WarnArtFaraStoc", "0");
    Seteaza("ZileArtCmd", "10");
    // 15.01.2024 is the new order's date: one order exactly 10 days before, one 11 days before, one after
    const struct
    {
        int64_t cod;
        const char *data, *nr;
    } alte[] = {{881901, "2024-01-05", "101"}, {881902, "2024-01-04", "102"}, {881903, "2024-01-16", "103"}};
    for (const auto &a : alte)
    {
        // Same kind, subunit and partner, operated and not cancelled, so the date is what tells
        // the three orders apart.
        Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc, an, luna, subunitatea, partener, operat, anulat, "
             "nrdoc) VALUES (" +
             IntToStr(a.cod) + ", 18, DATE '" + a.data + "', 2024, 1, 1793, 7001, 1, 0, " + a.nr + ")");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cant) VALUES (" + IntToStr(a.cod) + ", " +
             IntToStr(a.cod) + ", 55, 1)");
    }
    Fereastra(18, {}, [](TDataSet *h) { h->FieldByName("Partener")->SetAsInteger(7001); });
    // Confirms that the window has taken the constant over; otherwise the missing orders below
    // would prove nothing.
    EXPECT_EQ(f->ZileArtCmd, 10);
    f->DocArtObj->FSelArt->FCodObiect = 55;
    auto r = Rand({{"CodPart", Variant(0.0)}, {"CodObiect", Variant(55.0)}, {"TipArticol", Variant(1.0)}});
    bool poate = false;
    const String text = Mesajul([&] { f->BeforeArticolSelectat(r.get(), poate); });
    EXPECT_TRUE(poate);
    EXPECT_TRUE(text.contains("Cc 101/05.01.2024")) << text.toStdString();
    EXPECT_FALSE(text.contains("Cc 102")) << text.toStdString();
    EXPECT_FALSE(text.contains("Cc 103")) << text.toStdString();
}
// ---- the line's field changes ----

TEST_F(OrderPartner, ALineFieldChangeKeepsItsDependentColumns)
{
    // Keeps the accepted quantity from simply following the ordered one in the blocks below.
    Seteaza("AcceptatEgalComandat", "0");
    Fereastra(18);
    Linie([](TDataSet *l) { l->FieldByName("CodComanda1")->SetAsLargeInt(889911); });
    // Each change gets its own edit and post, so the columns that depend on it are settled before
    // they are read.
    auto pune = [&](const char *Camp, double v)
    {
        L()->Edit();
        L()->FieldByName(Camp)->SetAsFloat(v);
        L()->Post();
    };
    auto nr = [&](const char *Camp) { return L()->FieldByName(Camp)->AsFloat(); };
    {
        SCOPED_TRACE("a price typed under a markup of 10 % becomes the base");
        pune("AdDim", 10);
        // The typed 50 is taken as the price before markup: PretOrig stays 50, PU becomes 50 x 1.1
        // = 55 and the coefficient is 1.1.
        pune("PU", 50);
        EXPECT_DOUBLE_EQ(nr("PretOrig"), 50);
        EXPECT_DOUBLE_EQ(nr("PU"), 55);
        EXPECT_NEAR(nr("CoefDiscMaj"), 1.1, 1e-12);
        // Removes the markup and types 50 again, so the next block works on a plain price.
        pune("AdDim", 0);
        pune("PU", 50);
    }
    {
        SCOPED_TRACE("a discount value on 2 x 50 gives its percent");
        pune("CantAcceptat", 2);
        // The column may be absent from the lines; the check is then skipped instead of failing on
        // a missing field.
        if (L()->FindField("ValDiscount"))
        {
            // The line is worth 2 x 50 = 100, so a value of 10 is 10 percent.
            pune("ValDiscount", 10);
            EXPECT_DOUBLE_EQ(nr("ProcDisc"), 10);
            EXPECT_DOUBLE_EQ(nr("ValDiscount"), 10);
        }
        // The percent carries its sign into the coefficient: -10 gives 1 - 10/100 = 0.9.
        pune("ProcDisc", -10);
        EXPECT_NEAR(nr("CoefDiscMaj"), 0.9, 1e-12);
    }
    {
        SCOPED_TRACE("the remaining accepted quantity follows the accepted one");
        pune("CantAcceptat", 3);
        EXPECT_DOUBLE_EQ(nr("RestAcceptat"), 3);
    }
}

// An ordered quantity of 5 fills an accepted one that is still 0 but leaves one of 2 alone. With
// AcceptZero a typed quantity no longer fills it, while an imported one sets it to 5 even over an
// existing 2.
TEST_F(OrderPartner, OrderedQuantityReachesTheAcceptedOneAsTheSourceAndConstantsSay)
{
    struct Caz
    {
        const char *nume;
        bool acceptZero, import;
        double acceptatInainte, asteptat;
    };
    const Caz cazuri[] = {
        {"typed, nothing accepted yet", false, false, 0, 5},
        {"typed, already accepted", false, false, 2, 2},
        {"typed with accepted starting at zero", true, false, 0, 0},
        {"imported with accepted starting at zero", true, true, 2, 5},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(18);
        Linie([&](TDataSet *l) { l->FieldByName("CantAcceptat")->SetAsFloat(c.acceptatInainte); });
        // The flags are set on the form after the line is added, so they act on the edit below and
        // not on the line's creation.
        f->AcceptZero = c.acceptZero;
        f->AcceptatEgalComandat = false;
        f->flgFromImport = c.import;
        L()->Edit();
        L()->FieldByName("CantComandat")->SetAsFloat(5);
        L()->Post();
        // Cleared right after the post, because while it is on any change of quantity counts as
        // imported.
        f->flgFromImport = false;
        EXPECT_DOUBLE_EQ(L()->FieldByName("CantAcceptat")->AsFloat(), c.asteptat);
    }
}

TEST_F(OrderPartner, APayOnTheSpotOrderRefusesAnyTermButZero)
{
    Fereastra(18, {}, [](TDataSet *h) { h->FieldByName("PlataPeLoc")->SetAsInteger(1); });
    Linie();
    L()->Edit();
    // The refusal comes when the value is set, not at the post, so the step contains the
    // assignment alone. The term is already back to 0 while the line is still in edit, and the
    // post then goes through.
    const String text = Mesajul([&] { L()->FieldByName("Scadenta")->SetAsFloat(30); });
    EXPECT_EQ(Shown(text), Shown("``La comenzi cu \"Plata pe loc\" scadenta trebuie sa fie zero"));
    EXPECT_DOUBLE_EQ(L()->FieldByName("Scadenta")->AsFloat(), 0);
    L()->Post();
}
// ---- the navigator's operations ----

TEST_F(OrderPartner, ChangingAClientOrderNeedsAnApprovingSupervisor)
{
    // With this constant on, editing a client order needs a supervisor's code. Code 77 opens the
    // header for edit and is kept in CodPersDeblocare; 0 aborts the edit.
    Seteaza("ModiCMDCliSuperV", "1");
    for (int64_t supervizor : {int64_t(0), int64_t(77)})
    {
        SCOPED_TRACE(supervizor);
        Stocata(18, "partener = 7001");
        // The navigator acts on its data source, so one is attached if the window has not done so
        // yet.
        if (!f->Nav->DataSource())
            f->Nav->SetDataSource(f->MainSource());
        if (supervizor)
            f->AprobareSupervizor = [supervizor](const String &) { return supervizor; };
        // the real dialog: nobody approves orders in this firm
        try
        {
            f->Nav->DoOperation(nopEdit);
        }
        catch (const EAbort &)
        {
            // Reaching this point with 77 would be a failure. A refusal that raised nothing is
            // caught by the state check below.
            EXPECT_EQ(supervizor, 0) << "only a refused edit aborts";
        }
        EXPECT_EQ(H()->State() == dsEdit || H()->State() == dsInsert, supervizor != 0);
        EXPECT_EQ(f->CodPersDeblocare, supervizor);
        // The approved edit is abandoned so that the window is not left with an open change.
        if (H()->State() == dsEdit)
            H()->Cancel();
    }
}

// With the constant at 3 the header's retail flag goes back to 0 before the save; with 1 it stays
// set.
TEST_F(OrderPartner, BeforeASaveRetailPricesAreTurnedBackOnlyWithTheirConstant)
{
    for (const char *k : {"3", "1"})
    {
        SCOPED_TRACE(k);
        Seteaza("ImplicitPretAmanunt", k);
        Fereastra(18, {}, [](TDataSet *h) { h->FieldByName("PretAmanunt")->SetAsInteger(1); });
        Linie([](TDataSet *l) { l->FieldByName("PU")->SetAsFloat(10); });
        L()->Edit();
        // The line is left in edit on purpose: the handler has to post it before it works on the
        // prices, or the typed 12 would still be pending.
        L()->FieldByName("PU")->SetAsFloat(12);
        Mesajul([&] { f->NavToolBeforeOperation(nullptr, nopPost); }, false);
        EXPECT_EQ(H()->FieldByName("PretAmanunt")->AsInteger(), String(k) == "3" ? 0 : 1);
        EXPECT_EQ(L()->State(), dsBrowse) << "the current line is posted first";
    }
}

TEST_F(OrderPartner, AnOperatedOrderOffersATaskOnlyForItsLaunchedLines)
{
    // The marks in angle brackets are replaced with values: the header's NrDoc and the codes of
    // the launched lines, giving "42 linii [ 889921 ]+".
    Seteaza("MascaTaskCC", "Lansare <&_NrDoc> linii <&_CodComanda1>");
    for (bool lansata : {false, true})
    {
        SCOPED_TRACE(lansata);
        Fereastra(18, {}, [](TDataSet *h)
                  {
                      h->FieldByName("Operat")->SetAsInteger(1);
                      h->FieldByName("NrDoc")->SetAsInteger(42);
                  });
        Linie([&](TDataSet *l)
              {
                  l->FieldByName("CodComanda1")->SetAsLargeInt(889921);
                  l->FieldByName("CuLansare")->SetAsInteger(lansata ? 1 : 0);
              });
        String trimis;
        // Catches the text instead of sending a task; an empty string afterwards means that
        // nothing was sent.
        f->TrimiteTask = [&](const String &t) { trimis = t; };
        // "Task?" answered with its default, yes
        Mesajul([&] { f->CheckTask(); }, false);
        if (lansata)
        {
            EXPECT_TRUE(trimis.contains("42 linii [ 889921 ]+")) << trimis.toStdString();
        }
        else
        {
            EXPECT_TRUE(trimis.isEmpty());
        }
    }
}
// ---- deleting a line ----

TEST_F(OrderPartner, ACoveredLineIsRefusedBeforeAnythingOfItIsRemoved)
{
    Fereastra(18);
    Linie([](TDataSet *l) { l->FieldByName("CodComanda1")->SetAsLargeInt(889931); });
    // FindField gives null when the header has no such column, and the checks on it are then left
    // out.
    TField *vm = H()->FindField("ValMin");
    if (vm)
        Pune("ValMin", Variant(100.0));
    f->OldValMin = 40;
    Exec("INSERT INTO docurmasi (tip, codsursa, valoare) VALUES ('PKG_COMANDA_LINIE_COMANDA_CLIENT_STINSA', 889931, 1)");
    const String text = Mesajul([&] { EXPECT_THROW(f->BDelArtClick(f->BDelArt), EAbort); });
    Exec("DELETE FROM docurmasi WHERE codsursa = 889931");
    EXPECT_EQ(Shown(text), Shown("Sunt documente legate de aceasta linie de comanda.##Nu o poti sterge"));
    EXPECT_EQ(L()->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(f->OldValMin, 40) << "the line's margin share is still recorded";
    if (vm)
    {
        EXPECT_DOUBLE_EQ(vm->AsFloat(), 100);
    }
}

// Tax lines belong to the goods line they follow. Deleting 889942 therefore also takes 889943 and
// 889944, while 889941, which stands before it, remains.
TEST_F(OrderPartner, ADeletedLineTakesTheTaxLinesAfterItAndLeavesTheOneBefore)
{
    Fereastra(18);
    // a tax line, a goods line, then two tax lines that belong to it
    int index = 0;
    for (auto [cod, taxa] : {std::pair{889941, 1}, std::pair{889942, 0}, std::pair{889943, 1}, std::pair{889944, 1}})
    {
        const int i = ++index;
        Linie([&, cod, taxa, i](TDataSet *l)
              {
                  l->FieldByName("CodComanda1")->SetAsLargeInt(cod);
                  l->FieldByName("Taxa")->SetAsInteger(taxa);
                  // The index fixes the order of the lines, on which it depends which tax lines go
                  // with the deleted one.
                  l->FieldByName("IndexLocal")->SetAsInteger(i);
              });
    }
    // The delete button works on the current line, and after the loop that is not the goods line.
    ASSERT_TRUE(L()->Locate("CodComanda1", Variant(int64_t(889942)), {}));
    Mesajul([&] { f->BDelArtClick(f->BDelArt); }, false);
    // Gathered in a set, so the comparison shows exactly which lines are left, whatever order they
    // are read in.
    std::set<int64_t> raman;
    for (L()->First(); !L()->Eof(); L()->Next())
        raman.insert(L()->FieldByName("CodComanda1")->AsLargeInt());
    EXPECT_EQ(raman, (std::set<int64_t>{889941}));
}
} // namespace
