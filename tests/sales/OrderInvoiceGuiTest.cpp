// The client invoice of an order over the sandbox, offscreen: only lines closed by invoicing count; a delivery
// disposition not invoiceable is refused; the invoice header from the order's (the partner's term, payment on the
// spot, the order's rate, the invoice date in the working month); the generator freed and its flag lowered when it
// fails; the menu item of an order without invoice; the batch invoicing outside today's month.
#include "tests/sales/OrderWindowFixture.h"

#include "sales/invoicing/GenFact.h"

#include "documents/generator/AddNewDoc.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/data/Permissions.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

using doctests::Shown;
using ordertests::OrderWindow;

namespace
{
// Adds two helpers to the order window fixture. LinieRest builds a line that the invoicing check
// has to accept or pass over, and Factura runs the header mapping into a table in memory, so the
// header can be checked without generating a document.
class OrderInvoice : public OrderWindow
{
protected:
    void LinieRest(int ModInchidere, double Rest)
    {
        Linie(
            [&](TDataSet *d)
            {
                d->FieldByName("ModInchidere")->SetAsInteger(ModInchidere);
                d->FieldByName("RestAcceptat")->SetAsFloat(Rest);
            });
    }
    // The invoice header the order gives (the fields the mapping writes).
    std::unique_ptr<TMemTable> Factura()
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        // The codes are float columns like the amounts, and the tests read them back with
        // AsLargeInt. Only DataDoc, added below, needs a date type.
        for (const char *c : {"TipDoc", "Operat", "Partener", "ScadentaV", "Curs", "CursDoc", "MonedaTransf", "An",
                              "Luna", "TipTVA", "TipConsumator"})
            t->FieldDefs().Add(c, ftFloat, 0);
        t->FieldDefs().Add("DataDoc", ftDate, 0);
        t->CreateDataSet();
        t->Append();
        // The date 1 January 2000 and the rate 7 are markers set before the mapping runs. A case
        // that finds them afterwards shows that the mapping left the field alone, as CursDoc stays
        // 7 while CmdCursPret is "0".
        t->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2000, 1, 1));
        t->FieldByName("CursDoc")->SetAsFloat(7);
        f->CompleteazaAntetFactura(t.get(), 19);
        t->Post();
        return t;
    }
};
} // namespace

TEST_F(OrderInvoice, OnlyRestsClosedByInvoicingAreInvoicedAndADispositionMustBeInvoiceable)
{
    Fereastra(18);
    // None of these four lines may be invoiced. The first three have a rest but close in another
    // mode, and the last has the invoicing mode 0 but nothing left, so the check must look at both
    // columns.
    LinieRest(1, 3);
    LinieRest(2, 3);
    LinieRest(3, 3);
    LinieRest(0, 0);
    int generari = 0;
    // The hook stands in for the real generation and counts its calls. A count of 0 shows that the
    // refusal came before any document was started.
    f->AdaugaFactura = [&](TAddNewDoc &) -> int64_t
    {
        ++generari;
        return 5;
    };
    Mesaj mesaj;
    ExpectMessage(mesaj);
    f->DoGenereazaFactura(19);
    EXPECT_EQ(mesaj.text, Shown("Comanda nu are resturi cu modalitate de inchidere  = \"Facturare\"``"));
    EXPECT_EQ(generari, 0);
    EXPECT_FALSE(f->ResturiAcceptate(0));
    EXPECT_TRUE(f->ResturiAcceptate(3));

    Fereastra(
        18, [](TComandDB *c) { c->isDispozitieLivrare = true; },
        [](TDataSet *t)
        {
            t->FieldByName("DispLivrare")->SetAsInteger(1);
            t->FieldByName("Facturabil")->SetAsInteger(0);
        });
    // Mode 0 with a rest of 2 would pass the check of the first half, so the refusal here can come
    // only from the disposition with Facturabil 0.
    LinieRest(0, 2);
    // The hook is set again after the second Fereastra, while generari keeps counting across both
    // halves.
    f->AdaugaFactura = [&](TAddNewDoc &) -> int64_t
    {
        ++generari;
        return 5;
    };
    Mesaj dl;
    ExpectMessage(dl);
    f->Generarefacturacatreclient1Click(nullptr);
    EXPECT_EQ(dl.text, Shown("Nu se poate genera document de iesire daca dispozitia de livrare nu este facturabila"));
    EXPECT_EQ(generari, 0);
}

// Each case varies one condition of the order, the firm or the day (working month January 2024).
TEST_F(OrderInvoice, TheInvoiceHeaderComesFromTheOrder)
{
    // Both tables carry the same term of 21 days, so the case without a term on the order expects
    // 21 whichever of them supplies it.
    Exec("UPDATE npart SET scadentav = 21 WHERE codpart = 7001");
    Exec("INSERT INTO npart1 (codnpart1, codpart, scadentav, anstart, lunastart) VALUES (97301, 7001, 21, 2020, 1)");
    // The fields up to azi are the input of a case, azi being the day the window takes as today.
    // The last three are the term, document rate and date expected on the invoice.
    struct Caz
    {
        const char *nume;
        int64_t scadenta;
        int plataPeLoc;
        const char *cmdCursPret;
        TDateTime dataCmd, azi;
        int64_t scadentaAsteptata;
        double cursDoc;
        TDateTime data;
    };
    const TDateTime z15 = EncodeDate(2024, 1, 15), z20 = EncodeDate(2024, 1, 20), m3 = EncodeDate(2024, 3, 10);
    // The date is today if it lies in January and not before the order, otherwise the order's date
    // if that lies in January. An order of the 20th seen on the 15th gives the 20th, and one of
    // the 15th seen on 10 March gives the 15th. With 5 December and 10 March the marker date
    // stays.
    const std::vector<Caz> cazuri = {
        {"the order's own term, today in the month", 10, 0, "0", z15, z20, 10, 7, z20},
        {"no term: the partner's", 0, 0, "0", z15, z20, 21, 7, z20},
        {"payment on the spot", 10, 1, "0", z15, z20, 0, 7, z20},
        {"the order's rate with CmdCursPret 2", 10, 0, "2", z15, z20, 10, 4.5, z20},
        {"an order after today: its date", 10, 0, "0", z20, z15, 10, 7, z20},
        {"today outside the month: the order's date", 10, 0, "0", z15, m3, 10, 7, z15},
        {"neither in the month: the default", 10, 0, "0", EncodeDate(2023, 12, 5), m3, 10, 7, EncodeDate(2000, 1, 1)},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Written for each case because the "2" of the fourth case would otherwise still apply to
        // the cases after it.
        Seteaza("CmdCursPret", c.cmdCursPret);
        Fereastra(18, {},
                  [&](TDataSet *t)
                  {
                      t->FieldByName("Partener")->SetAsLargeInt(7001);
                      t->FieldByName("ScadentaV")->SetAsLargeInt(c.scadenta);
                      t->FieldByName("PlataPeLoc")->SetAsInteger(c.plataPeLoc);
                      // The order's rate 4.5 differs from the marker 7, so CursDoc tells which of
                      // the two was used. Curs on the invoice must be 1 in either case.
                      t->FieldByName("Curs")->SetAsFloat(4.5);
                      t->FieldByName("DataDoc")->SetAsDateTime(c.dataCmd);
                  });
        f->Azi = [&c] { return c.azi; };
        auto t = Factura();
        EXPECT_EQ(t->FieldByName("TipDoc")->AsLargeInt(), 19);
        EXPECT_EQ(t->FieldByName("Operat")->AsLargeInt(), 1);
        EXPECT_EQ(t->FieldByName("ScadentaV")->AsLargeInt(), c.scadentaAsteptata);
        EXPECT_DOUBLE_EQ(t->FieldByName("CursDoc")->AsFloat(), c.cursDoc);
        EXPECT_DOUBLE_EQ(t->FieldByName("Curs")->AsFloat(), 1);
        EXPECT_EQ(DateToStr(t->FieldByName("DataDoc")->AsDateTime()), DateToStr(c.data));
        // The month is the working month even when today is in March or the date was left at its
        // marker.
        EXPECT_EQ(t->FieldByName("Luna")->AsLargeInt(), 1);
    }
}

TEST_F(OrderInvoice, AFailingGenerationFreesTheGeneratorAndLowersTheFlag)
{
    Fereastra(18);
    // The line passes the invoicing check, so the call gets as far as the generator hook, which
    // then throws.
    LinieRest(0, 2);
    f->AdaugaFactura = [](TAddNewDoc &) -> int64_t { throw Exception("fara factura"); };
    EXPECT_THROW(f->DoGenereazaFactura(19), Exception);
    EXPECT_EQ(f->TA, nullptr);
    // IesiriDB can be null in this run, and then only the released generator pointer is checked.
    if (IesiriDB)
    {
        EXPECT_FALSE(IesiriDB->FromComanda);
    }
}

TEST_F(OrderInvoice, TheMenuAndTheBatchInvoicingFollowTheOrderAndTheRights)
{
    Fereastra(18, {}, [](TDataSet *t) { t->FieldByName("FaraFactura")->SetAsInteger(1); });
    // The item is enabled by hand first, so finding it disabled afterwards proves that the popup
    // handler did it.
    f->Meniu("Generare factura catre client")->SetEnabled(true);
    f->PopupDocPopup(nullptr);
    EXPECT_FALSE(f->Meniu("Generare factura catre client")->Enabled());

    DrepturiAccess->Append();
    DrepturiAccess->Fields(0)->SetAsString("GENFACT");
    DrepturiAccess->Fields(1)->SetAsInteger(63);
    DrepturiAccess->Post();
    int deschis = 0;
    f->ArataGeneratorFacturi = [&](int64_t, int64_t, int64_t) { ++deschis; };
    // Today is in March while the working month is January, so the attempt must stop with a
    // message naming 10 March. With 10 January, further down, the same click goes through.
    f->Azi = [] { return EncodeDate(2024, 3, 10); };
    Mesaj m1;
    ExpectMessage(m1);
    h.ExpectModal([](TCustomForm &q) { q.SetModalResult(mrOk); });
    f->Facturareingeneratoruldefacturi1Click(nullptr);
    EXPECT_EQ(m1.text, Shown(Format("Nu aveti drept de facturare decat in ziua %s!", {DateToStr(EncodeDate(2024, 3, 10))})));
    EXPECT_EQ(deschis, 0);
    f->Azi = [] { return EncodeDate(2024, 1, 10); };
    f->Facturareingeneratoruldefacturi1Click(nullptr);
    // The counter was not reset after the refused attempt, so 1 means that just the second click
    // opened the generator.
    EXPECT_EQ(deschis, 1) << "today's month";
}

TEST_F(OrderInvoice, TheBatchInvoicingOpensTheGeneratorForTheOrdersPartnerModallyAndFreesIt)
{
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (195119, 1951, 19), (195140, 1951, 40)");
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, cod_codfiscal, codpart, codfiscal) VALUES (700101, 700101, 7001, 'RO7001')");
    Fereastra(18);
    bool vazut = false;
    h.ExpectModal(
        [&](TCustomForm &q)
        {
            vazut = true;
            // The form must be examined in this handler, while it is open, since it is freed
            // before ArataGeneratorFacturi returns.
            auto *g = dynamic_cast<TEGenFact *>(&q);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->TipDoc, 19);
            EXPECT_TRUE(g->FFacturareMultipla) << "the documents' subunit is not asked";
            EXPECT_EQ(g->DefaultCodPart, 7001);
            EXPECT_EQ(g->HI("CodFiscal"), 700101);
            EXPECT_EQ(g->HI("CodLocatie"), 0);
            // Cancelling ends the modal loop and lets the call below return without invoicing
            // anything.
            q.SetModalResult(mrCancel);
        });
    f->ArataGeneratorFacturi(7001, 700101, 0);
    // Without this check the test would pass even if no form had opened, because the expectations
    // in the handler would not have run.
    EXPECT_TRUE(vazut);
    EXPECT_EQ(Application->FindComponent("EGenFact"), nullptr) << "freed after it closed";
    EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_NOMPART.PART_CURENT_CF')"), "7001");
}
