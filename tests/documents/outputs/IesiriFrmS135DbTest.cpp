// The sales window's header over the sandbox: the client of a cash-register invoice locked by its receipt, the
// single linked delegate, order, parcel and delivery-note lines completed after a take-over, the payment modes'
// grid and cash-desk accounts, the weighings an edit holds and what the header record gives the article selector.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/linesources/SelAvizCmd.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/DBNBankCont.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"
#include "tools/Validatori.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

// Checks how the sales window completes its header, lines and payment data, by calling its
// handlers on documents prepared in memory and in the sandbox. Header fields go in through Antet
// and lines through Rand, both with the window's reactions muted, so that what changes afterwards
// comes from the handler under test. For take-overs, SursaLinie gives the handler the source row,
// a small table built by Tabel, and the links between lines must be written before the handler
// runs. Settings are put in with Seteaza, usually before Fereastra opens the window. Messages and
// modal dialogs are announced ahead of the call that raises them.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;

class IesiriS135Db : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriS135Db() : IesiriFrmDbBase(96350) {}
    // Puts partner 7001 on the header. The receipt lock and the article selector's checks further
    // down rely on this code without setting it themselves.
    void AntetNou() override { T()->Fields(fIESIRI_Partener)->SetAsInteger(7001); }
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    void Rand(const char *TipLinie, double Cant, double PU, const std::function<void(TDataSet *)> &Altele = {})
    {
        // Restored to its earlier value at the end, so lines may also be written while the
        // reactions are already muted.
        const bool vechi = f->SkipDtCh;
        f->SkipDtCh = true;
        L()->Append();
        L()->Fields(fIESIRI1_Indexlocal)->SetAsInteger(L()->RecordCount() + 1);
        L()->Fields(fIESIRI1_Tiplinie)->SetAsString(TipLinie);
        L()->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        L()->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        L()->Fields(fIESIRI1_Pu)->SetAsFloat(PU);
        L()->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        // Written outright, as 4 * 10 = 40 for a line of 4 at 10, because the reactions are muted
        // while the line is built.
        L()->Fields(fIESIRI1_Valoare)->SetAsFloat(Cant * PU);
        L()->Fields(fIESIRI1_Denobiect)->SetAsString("Articol");
        // Runs after the usual fields and before Post, so a test can replace any of them without
        // opening the line for edit again.
        if (Altele)
            Altele(L());
        L()->Post();
        f->SkipDtCh = vechi;
    }
    // The header written as a loaded document holds it (no reaction of the window).
    void Antet(int Camp, const Variant &V)
    {
        // This is the header's flag, not the lines' SkipDtCh. It ends as false whatever it was
        // before, so a caller that needs it to stay set cannot rely on it after this call.
        f->SkipDataCh = true;
        // A header already in edit or insert is left in that state, so a new document stays new.
        // Nothing is posted here: the value stays in the open record.
        if (T()->State() != dsEdit && T()->State() != dsInsert)
            T()->Edit();
        T()->Fields(Camp)->SetValue(V);
        f->SkipDataCh = false;
    }
    // A one-row table of the named numeric and text columns.
    static std::unique_ptr<TMemTable> Tabel(std::initializer_list<std::pair<const char *, Variant>> Coloane)
    {
        // The table has no owner component, so the returned pointer alone keeps it alive. A test
        // that hands it out through SursaLinie must hold on to it for as long as handlers may ask
        // for the source row.
        auto t = std::make_unique<TMemTable>(nullptr);
        for (const auto &c : Coloane)
            if (!c.second.IsNumeric())
                t->FieldDefs().Add(c.first, ftString, 50);
            else
                t->FieldDefs().Add(c.first, ftFloat, 0);
        t->CreateDataSet();
        t->Open();
        t->Append();
        // A second pass over the columns, because the fields exist only once the table has been
        // created from all its definitions.
        for (const auto &c : Coloane)
            t->FieldByName(c.first)->SetValue(c.second);
        t->Post();
        return t;
    }
    // The delivery row of the current line, with its quantity.
    void Livrare(double Cant)
    {
        TDataSet *lt = IesiriDB->LivrTot;
        // Read before the delivery is written, since posting it may move the lines' table. The
        // Locate at the end uses the same code to put the line back as the current one.
        const int64_t c1 = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
        lt->Append();
        lt->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(c1);
        lt->Fields(fLIVRTOT_Cant)->SetAsFloat(Cant);
        lt->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
        lt->Post();
        L()->Locate("CodIes1", Variant(c1), {});
    }
    // Gives the shared LivrTot itself, moved to the line's first delivery, or null when there is
    // none. Callers rely on this move: after the check they read IesiriDB->LivrTot directly.
    static TDataSet *LivrareLinie(int64_t CodIes1)
    {
        TDataSet *lt = IesiriDB->LivrTot;
        return lt->Locate("CodIesInt1", Variant(CodIes1), {}) ? lt : nullptr;
    }
    // Changes only the net state, so the window takes the header for a saved document under edit
    // although nothing was posted.
    void EditareSalvata() { static_cast<TQlvDBTable *>(T())->SetNetState(dsNetEdit); }
    void Nou() { static_cast<TQlvDBTable *>(T())->SetNetState(dsNetInsert); }
};

// ---- the client ----

TEST_F(IesiriS135Db, ReceiptOfACashRegisterInvoiceLocksItsClient)
{
    // Only document 735001 has a receipt. The case with 735002 shows that the other conditions are
    // not enough without one.
    Exec("INSERT INTO emulare (codemulare, codies) VALUES (735101, 735001)");
    struct Caz
    {
        const char *nume;
        int64_t codies, tipFactura, rivuvi;
        const char *lock;
        bool salvat, blocat;
    };
    // The client is locked when the setting is "2", the document is saved and has a receipt, and
    // it is of type 7 or has Rivuvi 1. The first two rows reach this by each of the two ways, and
    // every later row breaks a single condition.
    const Caz cazuri[] = {
        {"receipt of a register invoice", 735001, 7, 0, "2", true, true},
        {"receipt of an invoice with register information", 735001, 0, 1, "2", true, true},
        {"the firm does not lock the client", 735001, 7, 0, "1", true, false},
        {"no receipt issued", 735002, 7, 0, "2", true, false},
        {"an ordinary invoice", 735001, 0, 0, "2", true, false},
        {"a new document", 735001, 7, 0, "2", false, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Set before the window opens, so the value holds whether the window reads it at opening
        // or at the click.
        Seteaza("LockPartFact", c.lock);
        Fereastra(19);
        Antet(fIESIRI_Codies, Variant(c.codies));
        Antet(fIESIRI_Tipfactura, Variant(c.tipFactura));
        Antet(fIESIRI_Rivuvi, Variant(c.rivuvi));
        if (c.salvat)
            EditareSalvata();
        // Zeroed, so the 7001 checked below can only have been stored by the click, and stored
        // even when the click is refused.
        f->OldPart = 0;
        Mesaj m;
        if (c.blocat)
            ExpectMessage(m);
        // The refusal is seen as an exception leaving the handler. Its type does not matter here,
        // hence the catch of everything.
        bool oprit = false;
        try
        {
            f->BPartClick(nullptr);
        }
        catch (...)
        {
            oprit = true;
        }
        EXPECT_EQ(oprit, c.blocat) << "the lookup does not open";
        EXPECT_EQ(f->OldPart, 7001) << "the client when the button was pressed";
        if (c.blocat)
            EXPECT_EQ(Shown(m.text), Shown("S-a emis bon la casa de marcat pentru aceasta factura.##Modificarea "
                                           "clientului nu este permisa."));
        // Puts the header back to a new document before the next case replaces the window.
        Nou();
    }
}

TEST_F(IesiriS135Db, SingleLinkedDelegateFillsTheHeaderAndAnyOtherCountClearsIt)
{
    Seteaza("IesDelUnic", "1");
    Exec("INSERT INTO npart (codpart, den_part) VALUES (7352, 'P7352'), (7353, 'P7353') ON CONFLICT DO NOTHING");
    // The delegates carry partner 0, so they belong to a client only through the link rows: 7352
    // gets one of them and 7353 gets both.
    Exec("INSERT INTO nparttr (codparttr, codpart, delegat, activ, mijltransp, nrtransp, codauto, codpers) VALUES "
         "(73521, 0, 'Vasile', 1, 'Duba', 'CJ-10-ABC', 8, 9), (73522, 0, 'Ion', 1, 'Auto', 'B-02-XYZ', 4, 3)");
    Exec("INSERT INTO nparttr_lnk (codparttrlnk, codpart, codparttr) VALUES (735211, 7352, 73521), "
         "(735212, 7353, 73521), (735213, 7353, 73522)");
    struct Caz
    {
        const char *nume;
        int64_t part;
        const char *tipDelegat;
        int64_t delegat;
        const char *numeDelegat;
    };
    // The last case has the same single link as the first and differs in TipDelegat, so it shows
    // that "3" keeps the header from being filled.
    const Caz cazuri[] = {
        {"one delegate linked to the client", 7352, "0", 73521, "Vasile"},
        {"two delegates linked: cleared", 7353, "0", 0, ""},
        {"the delegate is asked each time: left alone", 7352, "3", 5, "Vechi"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("TipDelegat", c.tipDelegat);
        Fereastra(19);
        Antet(fIESIRI_Partener, Variant(c.part));
        // Old values go in first, because an empty field could not tell clearing from never having
        // been written. "Tren" plays the same part for the transport.
        Antet(fIESIRI_Delegat, Variant(int64_t(5)));
        Antet(fIESIRI_Numedelegat, Variant(String("Vechi")));
        Antet(fIESIRI_Mijltransp, Variant(String("Tren")));
        auto client = Tabel({{"CodPart", Variant(double(c.part))}, {"Cod_CodFiscal", Variant(0.0)}});
        f->DoAfterPartSelectat(client.get());
        EXPECT_EQ(T()->Fields(fIESIRI_Delegat)->AsLargeInt(), c.delegat);
        EXPECT_EQ(T()->Fields(fIESIRI_Numedelegat)->AsString(), c.numeDelegat);
        if (c.delegat == 73521)
        {
            EXPECT_EQ(T()->FieldByName("CodPers")->AsLargeInt(), 9);
            EXPECT_EQ(T()->Fields(fIESIRI_Mijltransp)->AsString(), "Duba");
            EXPECT_EQ(T()->Fields(fIESIRI_Nrtransp)->AsString(), "CJ-10-ABC");
            EXPECT_EQ(T()->Fields(fIESIRI_Codauto)->AsLargeInt(), 8);
        }
        else if (c.delegat == 0)
        {
            EXPECT_EQ(T()->Fields(fIESIRI_Mijltransp)->AsString(), "");
            EXPECT_EQ(T()->Fields(fIESIRI_Codauto)->AsLargeInt(), 0);
        }
        else
            EXPECT_EQ(T()->Fields(fIESIRI_Mijltransp)->AsString(), "Tren");
    }
}

TEST_F(IesiriS135Db, PartnerPanelLookupsShowTheirViewsNames)
{
    Exec("INSERT INTO npers (codpers, nume, prenume, agent) VALUES (735601, 'Pop', 'Ana', 1) ON CONFLICT DO NOTHING");
    Fereastra(19);
    // Pairs each lookup with the data source it must read from. A swapped pair would still open,
    // but over the wrong list.
    for (auto [b, sursa] : {std::pair{f->BCodFiscal, f->DSCodFiscal}, std::pair{f->BSediu, f->DsLocatii},
                            std::pair{f->BContact, f->DSPersC}, std::pair{f->BAgent, f->DCPers}})
    {
        SCOPED_TRACE(b->Name().toStdString());
        EXPECT_EQ(b->LookupSource(), sursa);
    }
    EXPECT_EQ(f->BSediu->LookupDisplay(), "OBS");
    // The view has to be connected and open before UpdateText, which turns the header's agent code
    // into the text shown.
    ASSERT_TRUE(f->DCPers->EnsureConnected());
    if (!f->DCPers->DataSet()->Active())
        f->DCPers->DataSet()->Open();
    // The code alone is put on the header. The name and first name come from the view, joined by a
    // semicolon.
    T()->Fields(fIESIRI_Agent)->SetAsLargeInt(735601);
    f->BAgent->UpdateText();
    EXPECT_EQ(f->BAgent->Text(), "Pop;Ana") << "the agent's name and first name";
}

// ---- lines taken from orders, parcels and delivery notes ----

TEST_F(IesiriS135Db, OrderLineStepsByKindAndSource)
{
    Seteaza("FactPrelPrj", "1");
    Seteaza("ZileExpOferC", "10");
    // a car-service order's material is not the internal order's
    Fereastra(24);
    // The line starts with both traces of an internal order, the text of its link here and a row
    // in IesProdLink below, so the removal of each can be checked.
    Rand("=", 2, 5, [](TDataSet *l) { l->Fields(fIESIRI1_Nrdoclink)->SetAsString("CI 4"); });
    const int64_t c1 = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    IesiriDB->IesProdLink->Append();
    IesiriDB->IesProdLink->FieldByName("CodIes1")->SetAsLargeInt(c1);
    IesiriDB->IesProdLink->FieldByName("CodCmdProdMat")->SetAsLargeInt(44);
    IesiriDB->IesProdLink->Post();
    auto service = Tabel({{"TipDoc", Variant(92.0)}});
    // The hook returns a raw pointer to the local table, so the table has to outlive each handler
    // call that asks for its source row.
    f->SursaLinie = [&] { return static_cast<TDataSet *>(service.get()); };
    f->AfterLinieComandaImportata(L());
    EXPECT_TRUE(IesiriDB->IesProdLink->IsEmpty());
    // The handler may have left the table on another row. This is the only line so far, so the
    // first one is the right one.
    L()->First();
    EXPECT_EQ(L()->Fields(fIESIRI1_Nrdoclink)->AsString(), "");
    // an order of another kind keeps its link
    Rand("=", 1, 5);
    IesiriDB->IesProdLink->Append();
    IesiriDB->IesProdLink->FieldByName("CodIes1")->SetAsLargeInt(L()->Fields(fIESIRI1_Codies1)->AsLargeInt());
    IesiriDB->IesProdLink->Post();
    // Kind 18 instead of 92 is the difference that matters: the link row of the second line must
    // still be there afterwards.
    auto client = Tabel({{"TipDoc", Variant(18.0)}});
    f->SursaLinie = [&] { return static_cast<TDataSet *>(client.get()); };
    f->AfterLinieComandaImportata(L());
    EXPECT_EQ(IesiriDB->IesProdLink->RecordCount(), 1);

    // the order's divisor gives the secondary quantity of a line without a unit relation
    struct CazUM
    {
        const char *nume;
        double relatie, um1, asteptat;
    };
    // Only the first case gives a quantity: 12 / 4 = 3. A relation of 2 in the second and a zero
    // UM1 in the third both leave CantUM1 at 0.
    for (const CazUM &c : {CazUM{"divided", 0, 1, 3}, CazUM{"with a unit relation", 2, 1, 0},
                           CazUM{"without the first unit", 0, 0, 0}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(24);
        Rand("=", 12, 5);
        Livrare(12);
        const int64_t linie = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
        auto sursa = Tabel({{"DivCantUM1", Variant(4.0)}, {"RelatieUM1", Variant(c.relatie)}, {"UM1", Variant(c.um1)}});
        f->SursaLinie = [&] { return static_cast<TDataSet *>(sursa.get()); };
        f->AfterLinieComandaImportata(L());
        // Besides proving that the delivery exists, this moves LivrTot to it for the check below.
        ASSERT_TRUE(LivrareLinie(linie));
        EXPECT_DOUBLE_EQ(IesiriDB->LivrTot->Fields(fLIVRTOT_CantUM1)->AsFloat(), c.asteptat);
        // Puts the lines' table back on the tested line, since the handler is free to move it.
        L()->Locate("CodIes1", Variant(linie), {});
        EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Cantum1)->AsFloat(), c.asteptat);
    }

    // the order line's project goes with the delivery, its recipe with it (none here)
    Fereastra(19);
    Rand("=", 2, 5);
    Livrare(2);
    const int64_t linie = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    auto proiect = Tabel({{"CodProiect", Variant(735301.0)}});
    f->SursaLinie = [&] { return static_cast<TDataSet *>(proiect.get()); };
    // The project code alone is in the source row. No recipe exists for it, so the delivery gets
    // the project while its recipe code stays 0.
    f->AfterLinieComandaImportata(L());
    ASSERT_TRUE(LivrareLinie(linie));
    EXPECT_EQ(IesiriDB->LivrTot->Fields(fLIVRTOT_CodProiect)->AsLargeInt(), 735301);
    EXPECT_EQ(IesiriDB->LivrTot->Fields(fLIVRTOT_CodProdComp)->AsLargeInt(), 0);

    // an offer ending within the firm's days warns of its end
    f->PrelDinOferta = true;
    // The document is dated 15 January 2024, so five days are left. That is within the 10 days set
    // at the start and gives the warning, but it is outside the 3 set later.
    const TDateTime sfarsit = EncodeDate(2024, 1, 20);
    // Passed as its numeric value, because Tabel would otherwise have to make a text column of it.
    auto oferta = Tabel({{"DataEnd", Variant(sfarsit.Value())}});
    f->SursaLinie = [&] { return static_cast<TDataSet *>(oferta.get()); };
    Mesaj m;
    ExpectMessage(m);
    f->AfterLinieComandaImportata(L());
    EXPECT_EQ(Shown(m.text), Shown("Oferta expira la data de " + DateToStr(sfarsit)));
    // Changed with the window still open, so the handler must take the setting at each run and not
    // once at opening.
    Seteaza("ZileExpOferC", "3");
    f->AfterLinieComandaImportata(L());
    EXPECT_EQ(h.PendingExpectations(), 0) << "five days left: no warning";
    f->PrelDinOferta = false;
}

TEST_F(IesiriS135Db, LinesTakeTheExtensionsOfTheirOrderLineByItsDispositionOrOfTheirDeliveryNoteLine)
{
    Seteaza("Iesiri1ExtCmdCli", "1");
    // Each of the three tables gets its own configuration code with the same text field LOTCLIENT,
    // and then its structure is built from it. This has to be done before the window opens, which
    // must find that the lines need extensions.
    int64_t cod = 735400;
    for (auto [tabel, cheie] : {std::pair{"IESIRI1EXT", "CODIES1"}, std::pair{"COMANDC1", "CODCOMANDA1"},
                                std::pair{"COMANDL1", "CODCOMANDA1"}})
    {
        ++cod;
        Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (" + IntToStr(cod) + ", '" + tabel + "')");
        Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, "
             "indexlocal) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(cod) + ", 'LOTCLIENT', 'Lot', 'A', 30, 0, 1)");
        Exec(String("SELECT pkg_cfgtables_check_struct_extensie('") + tabel + "', '" + cheie + "')");
    }
    // The three orders differ in one thing at a time: 7371 is of kind 18, 7372 is the same but
    // delivered by disposition, and 7373 is of kind 17.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, partener, displivrare) VALUES (7371, 18, 7001, 0), "
         "(7372, 18, 7001, 1), (7373, 17, 7001, 0)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (73711, 7371), (73721, 7372), (73731, 7373)");
    // The rows with 'X' are there to catch a wrong source: the second order must read comandl1
    // instead, and the third must give nothing at all.
    Exec("INSERT INTO comandc1 (codcomandc1, codcomanda1, lotclient) VALUES (1, 73711, 'C-LOT'), (2, 73721, 'X'), "
         "(3, 73731, 'X')");
    Exec("INSERT INTO comandl1 (codcomandl1, codcomanda1, lotclient) VALUES (1, 73721, 'L-LOT')");
    struct Caz
    {
        const char *nume;
        int64_t linieComanda;
        const char *lot;
    };
    for (const Caz &c : {Caz{"client order", 73711, "C-LOT"}, Caz{"order delivered by disposition", 73721, "L-LOT"},
                         Caz{"order of a kind without extensions", 73731, ""}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(19);
        ASSERT_TRUE(IesiriDB->NeedExtensieIesiri1EXT);
        Rand("=", 1, 10);
        const int64_t c1 = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
        // The link row is what leads from the invoice line to its order line, so it must be in
        // place before the handler runs. The source table here holds no order code.
        IesiriDB->IesLink->Append();
        IesiriDB->IesLink->FieldByName("CodIes1")->SetAsLargeInt(c1);
        IesiriDB->IesLink->FieldByName("CodLinieComanda")->SetAsLargeInt(c.linieComanda);
        IesiriDB->IesLink->Post();
        auto sursa = Tabel({{"CodDoc", Variant(0.0)}});
        f->SursaLinie = [&] { return static_cast<TDataSet *>(sursa.get()); };
        L()->Locate("CodIes1", Variant(c1), {});
        f->AfterLinieComandaImportata(L());
        TDataSet *e = IesiriDB->Iesiri1EXT;
        ASSERT_TRUE(e->Locate("CodIes1", Variant(c1), {}));
        EXPECT_EQ(e->FieldByName("LOTCLIENT")->AsString(), c.lot);
        // The extension must go into the row the line already has. A second row for the same line
        // would also pass the Locate above, so the count is checked too.
        EXPECT_EQ(e->RecordCount(), 1) << "the line's own row";
    }
    // a delivery note's line gives its own extensions to the invoice's line, which gets its row for them
    Exec("INSERT INTO iesiri1ext (codiesiri1ext, codies1, lotclient) VALUES (735491, 735492, 'A-LOT')");
    Fereastra(26);
    Rand("=", 4, 10);
    const int64_t c1 = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    IesiriDB->IesLink->Append();
    IesiriDB->IesLink->FieldByName("CodIes1")->SetAsLargeInt(c1);
    IesiriDB->IesLink->FieldByName("CodLinieAviz")->SetAsLargeInt(735492);
    IesiriDB->IesLink->Post();
    auto aviz = Tabel({{"Cant", Variant(10.0)}, {"Preluat", Variant(4.0)}, {"TVAaviz", Variant(19.0)}});
    f->SursaLinie = [&] { return static_cast<TDataSet *>(aviz.get()); };
    L()->Locate("CodIes1", Variant(c1), {});
    f->AfterLinieAvizImportata(L());
    TDataSet *e = IesiriDB->Iesiri1EXT;
    ASSERT_TRUE(e->Locate("CodIes1", Variant(c1), {}));
    EXPECT_EQ(e->FieldByName("LOTCLIENT")->AsString(), "A-LOT");
}

TEST_F(IesiriS135Db, ParcelLineKeepsItsOrderLinkInsteadOfTheDeliveryNotesVat)
{
    Fereastra(19);
    // The VAT starts at 1, a value that the source row cannot produce, so it shows whether the
    // handler touched it.
    Rand("=", 4, 10, [](TDataSet *l) { l->Fields(fIESIRI1_Tva)->SetAsFloat(1); });
    const int64_t c1 = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    auto sursa = Tabel({{"CodComanda1", Variant(7361.0)}, {"Cant", Variant(10.0)}, {"Preluat", Variant(4.0)},
                        {"TVAaviz", Variant(19.0)}});
    f->SursaLinie = [&] { return static_cast<TDataSet *>(sursa.get()); };
    int rulari = 0;
    // Plays the chooser: it moves to the line and fires AfterLineImported, which the command has
    // set by then. This way the test covers the handler that PrelDinColet really attaches.
    f->RuleazaSelectie = [&](TESelAvizCmd *s)
    {
        ++rulari;
        L()->Locate("CodIes1", Variant(c1), {});
        s->AfterLineImported(L());
    };
    auto legaturi = [&]
    {
        int n = 0;
        double cant = 0;
        TDataSet *k = IesiriDB->IesLink;
        for (k->First(); !k->Eof(); k->Next())
            if (k->FieldByName("CodIes1")->AsLargeInt() == c1 && k->FieldByName("CodLinieComanda")->AsLargeInt() == 7361)
            {
                ++n;
                cant = k->FieldByName("Cant")->AsFloat();
            }
        return std::pair<int, double>(n, cant);
    };
    f->PrelDinColetClick(nullptr);
    ASSERT_EQ(rulari, 1);
    EXPECT_EQ(legaturi(), (std::pair<int, double>(1, 4)));
    L()->Locate("CodIes1", Variant(c1), {});
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Tva)->AsFloat(), 1) << "not the delivery note's share";
    // taken again: the same link takes the line's quantity
    L()->Edit();
    // A second take-over must find the existing link and bring it from 4 to 6. A new row would
    // raise the count to 2.
    L()->Fields(fIESIRI1_Cant)->SetAsFloat(6);
    L()->Post();
    f->PrelDinColetClick(nullptr);
    EXPECT_EQ(legaturi(), (std::pair<int, double>(1, 6)));
    // a parcel line without an order line is completed as a delivery note's
    sursa->Edit();
    sursa->FieldByName("CodComanda1")->SetAsFloat(0);
    sursa->Post();
    f->PrelDinColetClick(nullptr);
    L()->Locate("CodIes1", Variant(c1), {});
    // The note's VAT is shared by the part taken: 19 * 4 / 10 = 7.6. The line's own quantity is 6
    // by now and would have given 11.4, so the share comes from Preluat and Cant of the source.
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Tva)->AsFloat(), 7.6);
    // without a chooser over the parcels the order link is not made
    f->SursaLinie = [&] { return static_cast<TDataSet *>(sursa.get()); };
    sursa->Edit();
    // A code not used before in this test, so the link made earlier for 7361 cannot be mistaken
    // for a new one.
    sursa->FieldByName("CodComanda1")->SetAsFloat(7362);
    sursa->Post();
    f->AfterLinieAvizImportata(L());
    bool alta = false;
    // Looks through all the links and not just the line's own, so a link made to any line would be
    // found.
    for (IesiriDB->IesLink->First(); !IesiriDB->IesLink->Eof(); IesiriDB->IesLink->Next())
        alta = alta || IesiriDB->IesLink->FieldByName("CodLinieComanda")->AsLargeInt() == 7362;
    EXPECT_FALSE(alta);
}

TEST_F(IesiriS135Db, ConsumptionNoteAsksTheInternalOrderAndCancellingTakesNothing)
{
    Seteaza("CereNrCmdLaBC", "1");
    for (bool ok : {true, false})
    {
        SCOPED_TRACE(ok ? "typed" : "cancelled");
        Fereastra(24);
        int rulari = 0;
        int64_t restrictie = 0;
        f->RuleazaSelectie = [&](TESelAvizCmd *s)
        {
            ++rulari;
            restrictie = s->FDoarComanda;
        };
        // Announced before the call, because SelecteazaAvizeComenzi does not return until the
        // dialog has been closed.
        h.ExpectModal(
            [&](TCustomForm &d)
            {
                EXPECT_EQ(d.Caption(), "Introdu numarul comenzii interne");
                if (!ok)
                {
                    // Cancelling must stop the command before the chooser, which is why the run
                    // count expected below is 0 on this road.
                    h.Click(h.Find<TButton>(&d, "BtnRenunt"));
                    return;
                }
                h.SetText(h.Find<TEdit>(&d, "MsgEdit"), "42");
                h.Click(h.Find<TButton>(&d, "BtnOK"));
            });
        f->SelecteazaAvizeComenzi();
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(rulari, ok ? 1 : 0);
        if (ok)
            EXPECT_EQ(restrictie, -42) << "minus the typed number";
        EXPECT_FALSE(f->flgFromAvizCmd);
        // Both roads must end with the global rate back at -1, so that nothing of this take-over
        // reaches the next one.
        EXPECT_DOUBLE_EQ(g_ProcTVADoc, -1);
    }
}

// ---- payment modes ----

TEST_F(IesiriS135Db, PaymentModesGridDrawsNegativesRedAndLocksTheCashValue)
{
    Fereastra(16);
    TDataSet *mp = IesiriDB->ModPlata;
    f->ResetListaModuriPlata(0);
    // The tests below need two modes, TipPlata 0 and TipPlata 1, so a shorter list stops here.
    ASSERT_GE(mp->RecordCount(), 2);
    ASSERT_TRUE(f->grdBank);
    TQlvDBColumn *valoare = f->Coloana(f->grdBank, "Suma");
    ASSERT_TRUE(valoare);
    TBitmap bmp;
    bmp.SetSize(20, 10);
    TCanvas *c = bmp.Canvas();
    // Sets the plain colours before each call, so the pair returned shows only what the handler
    // changed for the row the table stands on.
    auto culori = [&](TColumn *Col)
    {
        c->Brush()->SetColor(clWindow);
        c->Font()->SetColor(clWindowText);
        f->grdBankDrawACell(c, Col);
        return std::pair<TColor, TColor>(c->Brush()->Color(), c->Font()->Color());
    };
    const auto rosu = std::pair<TColor, TColor>(clRed, clWhite), simplu = std::pair<TColor, TColor>(clWindow, clWindowText);
    ASSERT_TRUE(mp->Locate("TipPlata", Variant(int64_t(1)), {}));
    mp->Edit();
    mp->FieldByName("Suma")->SetAsFloat(-5);
    mp->Post();
    EXPECT_EQ(culori(valoare), rosu);
    EXPECT_EQ(culori(f->Coloana(f->grdBank, "DENMODPLATA")), simplu) << "only the value is red";
    mp->Edit();
    mp->FieldByName("Suma")->SetAsFloat(5);
    mp->Post();
    EXPECT_EQ(culori(valoare), simplu);
    // cash is the remainder: its value is not typed
    ASSERT_TRUE(mp->Locate("TipPlata", Variant(int64_t(0)), {}));
    // Read-only is a property of the whole column and not of a cell, so it must be switched at
    // each change of record. Cash locks it, and the next mode has to open it again.
    f->DsModPlataRecordChanged(nullptr);
    EXPECT_TRUE(valoare->ReadOnly());
    ASSERT_TRUE(mp->Locate("TipPlata", Variant(int64_t(1)), {}));
    f->DsModPlataRecordChanged(nullptr);
    EXPECT_FALSE(valoare->ReadOnly());
}

TEST_F(IesiriS135Db, ReceivingAccountsAreTheCashDesksAndTheirSearchResetsTheBankFilter)
{
    // Asks the server for the bank in force in this session, so the check covers the filter the
    // view works with and not a value kept by the window.
    auto banca = [this] { return Val("SELECT quelvar_result FROM pkg_conturibanci_getbancacurenta(NULL, NULL)"); };
    for (int32_t tip : {16, 19})
    {
        SCOPED_TRACE(tip);
        Fereastra(tip);
        // A different bank is set first, so the 1 read below can only have been put there by
        // connecting the lookup.
        SetCodBancaOnServer(5);
        ASSERT_TRUE(f->DCBankCont);
        ASSERT_TRUE(f->DCBankCont->EnsureConnected());
        EXPECT_EQ(banca(), "1") << "the firm's cash desks";
        EXPECT_EQ(DBNBankCont->ForcedCodBanca, tip == 16 ? 1 : 0);
        EXPECT_TRUE(f->ValidareCasaBanca);
        // Cleared so that the search cannot lean on the value left by the opening. It must set the
        // bank on the server by itself for both kinds.
        DBNBankCont->ForcedCodBanca = 0;
        // another window moved the filter: the search puts it back and reopens the view
        SetCodBancaOnServer(7);
        TDataSet *v = f->DCBankCont->DataSet();
        f->BeforeShowViewCase(nullptr, v);
        EXPECT_EQ(banca(), "1");
        EXPECT_TRUE(v->Active());
    }
}

// ---- around the save ----

TEST_F(IesiriS135Db, EditHoldsTheLinesWeighingsForAnotherSessionUntilItEnds)
{
    Fereastra(19);
    // The temporary table stands for the document's lines: its code 73581 is the one that both
    // weighings carry in coddoc1, and this is how the window finds them.
    Exec("INSERT INTO pg_temp.tmp_iesiri1 (codies1) VALUES (73581)");
    // Emptied, because the counts below take in the whole table.
    Exec("DELETE FROM cantarlock");
    Exec("INSERT INTO cantar (codcantar, coddoc1, tipdoc) VALUES (73591, 73581, 19) ON CONFLICT DO NOTHING");
    Exec("INSERT INTO bcar (codbcar, coddoc1, tipdoc) VALUES (73592, 73581, 19) ON CONFLICT DO NOTHING");
    auto *b = Sesiune();
    // Counts through the second session, which sees only what the first one has committed. The
    // result reads as active locks, then held tickets, so "1/1" means one of each.
    auto blocaje = [&]
    {
        return Scalar(b, "SELECT (SELECT count(*) FROM cantarlock WHERE activ = 1) || '/' || (SELECT count(*) FROM "
                         "bcar WHERE codbcar = 73592 AND useridblocaj IS NOT NULL)");
    };
    // without the weighing panel nothing is held
    f->PCantar->SetVisible(false);
    f->BlocajeCantar(nopEdit);
    EXPECT_EQ(blocaje(), "0/0");
    f->PCantar->SetVisible(true);
    f->BlocajeCantar(nopEdit);
    EXPECT_EQ(blocaje(), "1/1") << "the other session sees them held";
    // Asked a second time while already held, the lock must not be doubled.
    f->BlocajeCantar(nopEdit);
    EXPECT_EQ(blocaje(), "1/1") << "held once";
    f->BlocajeCantar(nopCancel);
    EXPECT_EQ(blocaje(), "0/0");
    EXPECT_EQ(Val("SELECT count(*) FROM cantarlock"), "1") << "the weighing keeps its mark of the edit's start";
    // Cancelling an append goes further than cancelling an edit: after nopCancel the lock row
    // stayed and was only inactive, while here no row may be left at all.
    f->BlocajeCantar(nopEdit);
    f->BlocajeCantar(nopCancelAppend);
    // No filter on activ this time, so an inactive row left behind would be counted too.
    EXPECT_EQ(Val("SELECT count(*) FROM cantarlock") + "/" +
                  Val("SELECT count(*) FROM bcar WHERE codbcar = 73592 AND useridblocaj IS NOT NULL"),
              "0/0");
    EXPECT_EQ(Val("SELECT coddoc1 FROM bcar WHERE codbcar = 73592"), "73581") << "the saved line keeps its ticket";
}

// ---- the header record ----

TEST_F(IesiriS135Db, RecordGivesTheArticleSelectorItsPartnerDateAndLocation)
{
    Seteaza("ExclusFaraAtribute", "3");
    for (int32_t tip : {19, 22, 14})
    {
        SCOPED_TRACE(tip);
        Fereastra(tip);
        ASSERT_TRUE(f->DocArtObj);
        TSelectArtObj *s = f->DocArtObj->FSelArt;
        ASSERT_TRUE(s);
        // Written with the reactions muted and the selector's location zeroed after it, so the
        // value checked can only come from AfterMasterTableRecordChanged.
        Antet(fIESIRI_Codlocatie, Variant(int64_t(7002)));
        s->CodLocatie = 0;
        f->AfterMasterTableRecordChanged();
        EXPECT_EQ(s->CodPart, 7001);
        EXPECT_DOUBLE_EQ(s->DataReferinta.Value(), EncodeDate(2024, 1, 15).Value());
        EXPECT_TRUE(s->ValidareBlocate);
        EXPECT_TRUE(s->ValidareObiectGeneric);
        EXPECT_EQ(s->CodLocatie, tip == 19 ? 7002 : 0) << "sales to clients only";
        TMenuItem *colete = f->Meniu("PrelDinColet");
        ASSERT_TRUE(colete);
        EXPECT_EQ(colete->Visible(), tip == 19) << "parcels of sales to clients";
    }
    // the partner validator checks expiry at the document's date
    Fereastra(19);
    f->DCPartConnect(nullptr);
    ASSERT_TRUE(f->ValidarePart);
    // Zeroed for the same reason: the date must be given to the validator by the handler and not
    // be left from connecting.
    f->ValidarePart->DataDoc = 0;
    f->AfterMasterTableRecordChanged();
    EXPECT_DOUBLE_EQ(f->ValidarePart->DataDoc, EncodeDate(2024, 1, 15).Value());
    // the changes of the header reach it at once
    TSelectArtObj *s = f->DocArtObj->FSelArt;
    // From here the fields are written without Antet, so the window's reactions do run and no
    // handler is called by hand.
    T()->Edit();
    T()->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 20));
    EXPECT_DOUBLE_EQ(s->DataReferinta.Value(), EncodeDate(2024, 1, 20).Value());
    EXPECT_DOUBLE_EQ(f->ValidarePart->DataDoc, EncodeDate(2024, 1, 20).Value());
    T()->Fields(fIESIRI_Partener)->SetAsInteger(7002);
    EXPECT_EQ(s->CodPart, 7002);
    // the articles' list is read again at the document's VAT rate, and at a new partner's prices when asked
    auto lista = Tabel({{"CodObiect", Variant(1.0)}});
    TDataSet *vechi = s->FViewArt;
    s->FViewArt = lista.get();
    T()->FieldByName("ProcTVADoc")->SetAsFloat(9);
    EXPECT_FALSE(lista->Active());
    lista->Open();
    // With the flag off a new partner must leave the list open. The same change with the flag on
    // must close it, so the flag alone decides.
    f->RefreshViewArt = false;
    T()->Fields(fIESIRI_Partener)->SetAsInteger(7001);
    EXPECT_TRUE(lista->Active());
    f->RefreshViewArt = true;
    T()->Fields(fIESIRI_Partener)->SetAsInteger(7002);
    EXPECT_FALSE(lista->Active());
    // The selector must get its own list back before the local table is destroyed, or it would be
    // left with a dangling pointer.
    s->FViewArt = vechi;
}

TEST_F(IesiriS135Db, DocumentWithoutStockArticlesLeavesTheDeliveryPage)
{
    for (const char *tip : {"S", "="})
    {
        SCOPED_TRACE(tip);
        Fereastra(19);
        Rand(tip, 1, 10);
        // Chosen after the line is written, so the handler is the last thing that can move the
        // window off this page. It must do so for "S" and stay for "=".
        f->PCIesiri->SetActivePage(f->TbLivrare);
        f->AfterMasterTableRecordChanged();
        // Made into a String first, because comparing two char pointers with == would compare
        // addresses and not text.
        EXPECT_EQ(f->PCIesiri->ActivePage() == f->TbLivrare, String(tip) == "=");
    }
}
} // namespace
