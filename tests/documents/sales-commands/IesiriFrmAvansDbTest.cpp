// The sales window's restaurant orders, advances and packaging documents over the sandbox: the order dialog's
// lines priced without VAT with their discount or discharged through recipes, the orders remembered per source
// and marked after the save, advance lines by VAT rate against an order and their refusals, and the packaging of
// the saved lines.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/outputs/IesiriCols.h"
#include "documents/obligations/CObligPIF.h"
#include "documents/sales-commands/EDiminProtocol.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "sales/orders/NComandDB.h"
#include "session/cContCon.h"
#include "tests/support/SearchWindow.h"

#include <map>
#include <vector>

namespace
{
// One row that the replaced order dialog hands back. The tests fill it by position, so the order
// of the fields matters: {3, 1, 94870, 0, 2, 119, 0, 0, "*", "*", 1, 0} is object 3 of kind 1 on
// account 94870, without a recipe, 2 pieces at 119, no discount, from the firm's own order 1, with
// no customer.
struct LinieComanda
{
    // A 0 in cont or reteta stands for no service account and no recipe.
    int64_t obiect, tipArticol, cont, reteta;
    // cantReteta is the number of portions the recipe makes, the divisor when a dish is broken
    // into its ingredients.
    double cant, pret, discount, cantReteta;
    // The pair names the source of the order, and "*" with "*" is the firm itself. Together they
    // form the key under which the order is remembered.
    const char *baza, *schema;
    int64_t comanda, part;
};

// Runs the window's commands with the order dialog replaced by a hook: Dialog installs the answer,
// the command under test calls it, and the fixture keeps what the command asked for in facturare
// and codPart. Memorate then reads back the orders the module remembered for the time after the
// save.
class IesiriAvansDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriAvansDb() : IesiriFrmDbBase(94870) {}
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        // Account 7588 and its record valid from January 2020. The service case below books on
        // code 94870 and expects the symbol in brackets on its line.
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (94870, '7588', 0)");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (94870, 94870, 2020, 1)");
    }
    void TearDown() override
    {
        // The hook is static and its lambda holds this fixture's address, so it is cleared before
        // the fixture goes away; left in place, it would point to a destroyed object in the next
        // test.
        TEDiminProtocol::Alegere = nullptr;
        IesiriFrmDbBase::TearDown();
    }
    // The dialog answers OK with these order lines (or cancels), and records what it was asked.
    void Dialog(std::vector<LinieComanda> Linii, bool Ok = true)
    {
        // The lines and the answer are captured by copy, because the hook runs later, inside the
        // command, when the arguments of Dialog no longer exist.
        TEDiminProtocol::Alegere = [this, Linii, Ok](TEDiminProtocol &d)
        {
            // These two are set by the command before the dialog is answered, and tell which
            // command opened it and for which partner.
            facturare = d.Facturare;
            codPart = d.CodPart;
            TDataSet *a = d.Articole.get();
            for (const LinieComanda &l : Linii)
            {
                a->Append();
                a->FieldByName("CodObiect")->SetAsLargeInt(l.obiect);
                a->FieldByName("DenObiect")->SetAsString("Fel " + IntToStr(l.obiect));
                a->FieldByName("UmSec")->SetAsLargeInt(1);
                a->FieldByName("Den_UM1")->SetAsString("buc");
                a->FieldByName("Paritate")->SetAsFloat(1);
                a->FieldByName("Cant")->SetAsFloat(l.cant);
                a->FieldByName("Pret")->SetAsFloat(l.pret);
                a->FieldByName("Discount")->SetAsFloat(l.discount);
                a->FieldByName("TipArticol")->SetAsLargeInt(l.tipArticol);
                a->FieldByName("ContServiciu")->SetAsLargeInt(l.cont);
                a->FieldByName("CodProdComp")->SetAsLargeInt(l.reteta);
                a->FieldByName("CantProdComp")->SetAsFloat(l.cantReteta);
                a->FieldByName("CodPart")->SetAsLargeInt(l.part);
                a->FieldByName("RemoteDataBase")->SetAsString(l.baza);
                a->FieldByName("RemoteAdmin")->SetAsString(l.schema);
                a->FieldByName("CodRestCmd")->SetAsLargeInt(l.comanda);
                a->Post();
            }
            // The rows are in the table on a cancel too, so a cancelled run shows that the result
            // decides and not the presence of rows.
            return Ok ? mrOk : mrCancel;
        };
    }
    // The remembered orders as "key:code,code;".
    String Memorate() const
    {
        // The module keeps a list of source keys, and the object beside each key is a list of that
        // source's order codes. With no list at all the result is an empty text, the same as for
        // an empty list.
        String r;
        TStringList *l = IesiriDB->CmdRestDiminuate.get();
        for (int i = 0; l && i < l->Count(); ++i)
        {
            r += l->Strings(i) + ":";
            // A key without an inner list is written with nothing after its colon instead of
            // failing.
            if (auto *c = dynamic_cast<TStringList *>(l->Objects(i)))
                for (int j = 0; j < c->Count(); ++j)
                    r += (j ? "," : "") + c->Strings(j);
            r += ";";
        }
        return r;
    }
    // Looks the table up through the global at each call, so it follows whichever sales module is
    // current at that moment.
    TDataSet *L() const { return IesiriDB->Iesiri1; }
    bool facturare = false;
    // Starts at -1, so that a recorded 0, meaning no partner chosen, can be told from a dialog
    // that was never opened.
    int64_t codPart = -1;
};

TEST_F(IesiriAvansDb, RestaurantInvoicingPricesWithoutVatWithTheOrdersDiscount)
{
    // The order's price contains VAT: 119 / 1.19 = 100 is the price expected on the invoice line.
    // The discount is expected as -10 whether the order carries it as 10 or as -10.
    struct Caz
    {
        const char *nume;
        LinieComanda linie;
        const char *tip, *simbol;
        double pu, disc;
    };
    // object 3 carries 19 % in the seed
    const Caz cazuri[] = {
        {"stock article, discount 10", {3, 0, 0, 0, 2, 119, 10, 0, "*", "*", 1, 0}, "=", "", 100, -10},
        {"discount -10", {3, 0, 0, 0, 2, 119, -10, 0, "*", "*", 1, 0}, "=", "", 100, -10},
        {"kind 2 is stock", {3, 2, 0, 0, 2, 119, 0, 0, "*", "*", 1, 0}, "=", "", 100, 0},
        {"service", {3, 1, 94870, 0, 2, 119, 0, 0, "*", "*", 1, 0}, "S", "(7588)", 100, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The partner is on the header before the command runs, so the command passes it to the
        // dialog and has no reason to complain about a missing one.
        Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Partener)->SetAsLargeInt(7001); });
        Dialog({c.linie});
        f->Facturarearticoledepecomenzirestaurant1Click(nullptr);
        EXPECT_TRUE(facturare);
        EXPECT_EQ(codPart, 7001);
        // The import mark must be down again once the lines are in.
        EXPECT_FALSE(f->flgFromImport);
        ASSERT_EQ(L()->RecordCount(), 1);
        L()->First();
        EXPECT_EQ(L()->Fields(fIESIRI1_Tiplinie)->AsString(), c.tip);
        // Only the service line carries an account symbol; for the stock articles it is empty.
        EXPECT_EQ(L()->Fields(fIESIRI1_Simbolcontserv)->AsString(), c.simbol);
        EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Proctva)->AsFloat(), 19);
        EXPECT_NEAR(L()->Fields(fIESIRI1_Pu)->AsFloat(), c.pu, 1e-6);
        EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Procdisc)->AsFloat(), c.disc);
        EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 2);
    }
}

TEST_F(IesiriAvansDb, RestaurantInvoicingWithoutPartnerTakesTheFirstOrdersCustomer)
{
    Fereastra(19);
    // The first row names customer 7001 and the second names none, so the header's partner can
    // only come from the first.
    Dialog({{3, 0, 0, 0, 1, 119, 0, 0, "*", "*", 5, 7001}, {3, 0, 0, 0, 1, 119, 0, 0, "*", "*", 5, 0}});
    Mesaj m;
    ExpectMessage(m);
    f->Facturarearticoledepecomenzirestaurant1Click(nullptr);
    // The missing partner is reported but doesn't stop the command: the dialog is still asked,
    // with partner 0, and both lines arrive.
    EXPECT_EQ(m.text, "Nu ai selectat partenerul ...");
    EXPECT_EQ(codPart, 0);
    EXPECT_EQ(T()->Fields(fIESIRI_Partener)->AsLargeInt(), 7001);
    EXPECT_EQ(L()->RecordCount(), 2);
}

TEST_F(IesiriAvansDb, ProtocolDischargesDishesThroughTheirRecipes)
{
    // Rows of the two recipes left by an earlier run are removed first, since a doubled ingredient
    // would add to the result.
    Exec("DELETE FROM prodmat WHERE codprodcomp IN (94871, 94872)");
    // recipe 94871: 0.5 kg of milk (object 2) for the portions it makes
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (94871, 94871, 2, 0.5), "
         "(94872, 94872, 2, 0.5)");
    struct Caz
    {
        const char *nume, *constanta;
        LinieComanda linie;
        int64_t obiect;
        double cant;
    };
    // A dish becomes its ingredients at ordered portions / portions made x ingredient quantity: 3
    // / 2 x 0.5 = 0.75 of object 2. A recipe that makes 0 portions divides by 1, so 3 / 1 x 0.5 =
    // 1.5. With the constant at 2, or without a recipe, the dish itself is discharged in the
    // ordered quantity 3.
    const Caz cazuri[] = {
        {"3 portions of a 2-portion recipe", "0", {1, 0, 0, 94871, 3, 0, 0, 2, "*", "*", 1, 0}, 2, 0.75},
        {"the dish itself with the constant 2", "2", {1, 0, 0, 94871, 3, 0, 0, 2, "*", "*", 1, 0}, 1, 3},
        {"a recipe making 0 counts as 1", "0", {1, 0, 0, 94872, 3, 0, 0, 0, "*", "*", 1, 0}, 2, 1.5},
        {"no recipe", "0", {1, 0, 0, 0, 3, 0, 0, 2, "*", "*", 1, 0}, 1, 3},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The constant is written before the window of this case opens, so the new window works
        // with this case's value.
        Seteaza("DiminProtocolRestaur", c.constanta);
        Fereastra(14);
        Dialog({c.linie});
        f->Descarcarearticoleprovenitedepecomenzirestauranttipprotocol1Click(nullptr);
        EXPECT_FALSE(facturare);
        ASSERT_EQ(L()->RecordCount(), 1);
        L()->First();
        // The object tells the two ways apart: 2 is the ingredient and 1 the dish.
        EXPECT_EQ(L()->Fields(fIESIRI1_Codobiect)->AsLargeInt(), c.obiect);
        EXPECT_EQ(L()->Fields(fIESIRI1_Tiplinie)->AsString(), "=");
        EXPECT_NEAR(L()->Fields(fIESIRI1_Cant)->AsFloat(), c.cant, 1e-9);
    }
}

TEST_F(IesiriAvansDb, OrdersAreRememberedOncePerSourceAndNothingOnCancel)
{
    Fereastra(14);
    // Order 11 comes on two rows, as an order with two dishes would, and must be remembered once.
    // The other two sources get keys of their own.
    Dialog({{1, 0, 0, 0, 1, 0, 0, 0, "*", "*", 11, 0}, {1, 0, 0, 0, 1, 0, 0, 0, "*", "*", 11, 0},
            {1, 0, 0, 0, 1, 0, 0, 0, "QLVRETAIL_2", "POS2", 21, 0},
            {1, 0, 0, 0, 1, 0, 0, 0, "QLVRETAIL_3", "POS3", 31, 0}});
    f->Descarcarearticoleprovenitedepecomenzirestauranttipprotocol1Click(nullptr);
    // the same orders again, and one more of the firm's
    Dialog({{1, 0, 0, 0, 1, 0, 0, 0, "*", "*", 11, 0}, {1, 0, 0, 0, 1, 0, 0, 0, "*", "*", 12, 0}});
    f->Descarcarearticoleprovenitedepecomenzirestauranttipprotocol1Click(nullptr);
    // Order 12 joins the firm's existing key instead of opening a second one, and 11 isn't
    // repeated although it came in both runs.
    EXPECT_EQ(Memorate(), "*|*:11,12;QLVRETAIL_2|POS2:21;QLVRETAIL_3|POS3:31;");
    // The count is taken just before the cancelled run, so the comparison covers that run alone.
    const int linii = L()->RecordCount();
    // Order 13 is new, so it would show up in the remembered text if the cancel were ignored.
    Dialog({{1, 0, 0, 0, 1, 0, 0, 0, "*", "*", 13, 0}}, false);
    f->Descarcarearticoleprovenitedepecomenzirestauranttipprotocol1Click(nullptr);
    EXPECT_EQ(L()->RecordCount(), linii);
    EXPECT_EQ(Memorate(), "*|*:11,12;QLVRETAIL_2|POS2:21;QLVRETAIL_3|POS3:31;");
    EXPECT_FALSE(f->flgFromImport);
}

TEST_F(IesiriAvansDb, TheFirmsOrdersAreMarkedDischargedAfterTheSave)
{
    Exec("DELETE FROM restcmd WHERE codrestcmd IN (94881, 94882)");
    // Order 94882 is never handed to the dialog. It is the control that shows the update touching
    // the remembered orders and not the whole table.
    Exec("INSERT INTO restcmd (codrestcmd, diminuat) VALUES (94881, 0), (94882, 0)");
    Fereastra(14);
    Dialog({{1, 0, 0, 0, 1, 0, 0, 0, "*", "*", 94881, 0}});
    f->Descarcarearticoleprovenitedepecomenzirestauranttipprotocol1Click(nullptr);
    // Called directly in place of a full save, which leaves the marking of the orders as the one
    // thing tested here.
    IesiriDB->SolveCmdRestDiminuate();
    EXPECT_EQ(Val("SELECT string_agg(codrestcmd || '=' || diminuat, ',' ORDER BY codrestcmd) FROM restcmd WHERE "
                  "codrestcmd IN (94881, 94882)"),
              "94881=1,94882=0");
    // The remembered list is emptied with the marking, so a second save has nothing left to mark.
    EXPECT_EQ(Memorate(), "");
}

// ---- advances ----

TEST_F(IesiriAvansDb, AdvanceNeedsDateAndPartner)
{
    // Each case leaves out exactly one of the two header values, so the message shows which check
    // refused.
    struct Caz
    {
        const char *nume;
        bool data, partener;
        const char *mesaj;
    };
    for (const Caz &c : {Caz{"no date", false, true, "Introdu data document !!"},
                         Caz{"no partner", true, false, "Selecteaza partenerul !"}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(19,
                  [&c](TIesiriDB *m)
                  {
                      if (!c.data)
                          m->IesTable->Fields(fIESIRI_Datadoc)->Clear();
                      if (c.partener)
                          m->IesTable->Fields(fIESIRI_Partener)->SetAsLargeInt(7001);
                  });
        Mesaj m;
        ExpectMessage(m);
        f->Facturareavans1Click(nullptr);
        EXPECT_EQ(m.text, c.mesaj);
        // The refusal comes before any line is added to the document.
        EXPECT_EQ(L()->RecordCount(), 0);
    }
}

TEST_F(IesiriAvansDb, AdvanceLineAsksItsValueOnlyWithoutAPrice)
{
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Partener)->SetAsLargeInt(7001); });
    int intrebat = 0;
    // Answers the value prompt with 250 and counts the calls. Returning true stands for an
    // accepted value.
    f->CereValoareAvans = [&intrebat](double &v)
    {
        ++intrebat;
        v = 250;
        return true;
    };
    // Object 3 arrives without a price here, so the value is asked once and becomes the unit price
    // of a V line with quantity 1 and the object's rate of 19 %.
    ASSERT_TRUE(f->AdaugaLinieAvans(3));
    EXPECT_EQ(intrebat, 1);
    EXPECT_EQ(L()->Fields(fIESIRI1_Tiplinie)->AsString(), "V");
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Pu)->AsFloat(), 250);
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 1);
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Proctva)->AsFloat(), 19);
    // The line is handed back still open for editing, not posted. That is why the test cancels it
    // before trying the next object.
    EXPECT_TRUE(L()->State() == dsInsert || L()->State() == dsEdit);
    // an object without a month record adds nothing
    L()->Cancel();
    EXPECT_FALSE(f->AdaugaLinieAvans(94879999));
}

TEST_F(IesiriAvansDb, OrderAdvanceOneLinePerRateInOrderAndTheOrderLinkedOnce)
{
    Exec("DELETE FROM comanda1 WHERE codcomanda IN (94890, 94891)");
    Exec("DELETE FROM comanda WHERE codcomanda IN (94890, 94891)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (94890, 18), (94891, 18)");
    // object 3 at 19 %, object 1 at 9 %, object 5's article moved to 5 % for the refusal
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, pu) VALUES (9489001, 94890, 3, 10), "
         "(9489002, 94890, 1, 10), (9489003, 94890, 3, 10), (9489011, 94891, 3, 10), (9489012, 94891, 5, 10)");
    // The rate is changed both on the article and on its dated record, so the two agree on 5 %.
    Exec("UPDATE nart SET codtva = 3 WHERE codarticol = 5");
    Exec("UPDATE nart1 SET codtva = 3 WHERE codarticol = 5");
    // Each constant holds the object that stands for advances at its rate: object 3 for 19 % and
    // object 1 for 9 %.
    Seteaza("ArtFactAvans19", "3");
    Seteaza("ArtFactAvans9", "1");
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Partener)->SetAsLargeInt(7001); });
    f->PreiaLiniiAvans(94890);
    std::vector<String> linii;
    for (L()->First(); !L()->Eof(); L()->Next())
        linii.push_back(IntToStr(L()->Fields(fIESIRI1_Codobiect)->AsLargeInt()) + "/" +
                        L()->Fields(fIESIRI1_Tiplinie)->AsString() + "/" + L()->Fields(fIESIRI1_Nrdoclink)->AsString() +
                        "/" + FloatToStr(L()->Fields(fIESIRI1_Proctva)->AsFloat()));
    // Three order lines give two advance lines, in the order in which the rates first appear. The
    // order's second 19 % line adds none of its own.
    EXPECT_EQ(linii, (std::vector<String>{"3/V/Avans/19", "1/V/Avans/9"}));
    // The order is linked to the invoice once, not once per advance line.
    ASSERT_EQ(IesiriDB->CmdAvans->RecordCount(), 1);
    EXPECT_EQ(IesiriDB->CmdAvans->FieldByName("CodComanda")->AsLargeInt(), 94890);
    // a second order on the same invoice only informs
    Mesaj m;
    ExpectMessage(m);
    // The link made above is what blocks this second call, so it ends with the message and leaves
    // the link table at one row.
    f->FactureazaAvansComanda();
    EXPECT_EQ(m.text, "Factura contine deja avansuri in contul unei comenzi.");
    EXPECT_EQ(IesiriDB->CmdAvans->RecordCount(), 1);

    struct Caz
    {
        const char *nume;
        int64_t comanda;
        const char *c19, *mesaj;
    };
    // In both cases one of the order's rates is covered: 19 % in the first, and 9 % in the second,
    // whose constant is still set. The refusal must still leave neither lines nor a link, so the
    // order is taken whole or not at all.
    for (const Caz &c : {Caz{"a 5 % line", 94891, "3", "Nu exista constanta echivalenta pentru cota de TVA 5"},
                         Caz{"no advance article for the rate", 94890, "0",
                             "Nu ai setat in constante articole generice pentru avansuri facturate"}})
    {
        SCOPED_TRACE(c.nume);
        // Written before the window is opened for the case, because the second case needs the 19 %
        // constant to be without an article.
        Seteaza("ArtFactAvans19", c.c19);
        Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Partener)->SetAsLargeInt(7001); });
        Mesaj e;
        ExpectMessage(e);
        f->PreiaLiniiAvans(c.comanda);
        EXPECT_EQ(e.text, c.mesaj);
        EXPECT_EQ(L()->RecordCount(), 0);
        EXPECT_EQ(IesiriDB->CmdAvans->RecordCount(), 0);
    }
}

// ---- packaging ----

TEST_F(IesiriAvansDb, PackagingCountsWholePackagesPerLineSummedPerCrate)
{
    // Packaging rows in this range may remain from other tests, and a leftover one for the same
    // article would add to the counts.
    Exec("DELETE FROM nartamb WHERE codnartamb BETWEEN 94890 AND 94899");
    Exec("DELETE FROM iesiri1 WHERE codies IN (9489100, 9489101)");
    Exec("DELETE FROM iesiri WHERE codies IN (9489100, 9489101)");
    // bread 12 to a crate (object 4), milk 6 to the same crate
    Exec("INSERT INTO nartamb (codnartamb, codobiect, codobiectreturn, cant, umsec) VALUES (94890, 1, 4, 12, 1), "
         "(94891, 2, 4, 6, 1)");
    Exec("INSERT INTO iesiri (codies, tipdoc) VALUES (9489100, 19), (9489101, 19)");
    struct Caz
    {
        const char *nume;
        int64_t codies;
        // The object and the quantity of each saved line.
        std::vector<std::pair<int64_t, double>> linii;
        double lazi;
    };
    // Each line is rounded down by itself before the sum: 25 / 12 gives 2. Two lines of 7 give 0 +
    // 0, although 14 together would fill one crate of 12.
    const Caz cazuri[] = {
        {"25 packed 12: two crates", 9489100, {{1, 25}}, 2},
        {"two lines of 7: none", 9489101, {{1, 7}, {1, 7}}, 0},
    };
    // Runs on over both documents, so the lines get distinct keys from 9489200 up.
    int cod = 0;
    for (const Caz &c : cazuri)
        for (const auto &[o, q] : c.linii)
            Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant) VALUES (" + IntToStr(9489200 + cod++) + ", " +
                 IntToStr(c.codies) + ", " + IntToStr(o) + ", " + FloatToStr(q) + ")");
    // One window serves both cases, because the packaging is read from the database by the
    // document code passed in, not from the document on screen.
    Fereastra(19);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        TMemTable t(nullptr);
        EXPECT_TRUE(f->GetAmbalaje(c.codies, t));
        // A count of 0 still yields a row and a true result. False is kept for a document that has
        // no packaging rows at all.
        ASSERT_EQ(t.RecordCount(), 1);
        EXPECT_EQ(t.FieldByName("CodObiect")->AsLargeInt(), 4);
        EXPECT_EQ(t.FieldByName("TipLinie")->AsString(), "=");
        EXPECT_DOUBLE_EQ(t.FieldByName("Cant")->AsFloat(), c.lazi);
    }
    // milk into the same crate: one row, summed (2 + 13 / 6 = 4)
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant) VALUES (9489299, 9489100, 2, 13)");
    TMemTable t(nullptr);
    EXPECT_TRUE(f->GetAmbalaje(9489100, t));
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(t.FieldByName("Cant")->AsFloat(), 4);
    // The same rule computed by the database, truncating per line and then summing: 25 / 12 gives
    // 2 and 13 / 6 gives 2, so 4.
    EXPECT_EQ(Val("SELECT SUM(TRUNC(i1.cant / a.cant)) FROM iesiri1 i1 JOIN nartamb a ON a.codobiect = i1.codobiect "
                  "WHERE i1.codies = 9489100"),
              "4");
    // a document never saved has none, and the commands make nothing, silently
    EXPECT_FALSE(f->GetAmbalaje(94899999, t));
    // No dialog or message is announced to the harness for these two calls, so nothing is expected
    // to open.
    f->GenAEAmbalajeClick(nullptr);
    f->GenCustAmbClick(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(IesiriAvansDb, PackagingDeliveryNoteIsACustodyNoteWithoutVatOnItsLines)
{
    Exec("DELETE FROM nartamb WHERE codnartamb BETWEEN 94890 AND 94899");
    Exec("DELETE FROM iesiri1 WHERE codies = 9489110");
    Exec("DELETE FROM iesiri WHERE codies = 9489110");
    // Bread goes 12 to a crate (object 4) and milk one to a bottle (object 5). The saved lines of
    // 30 and 3 thus give 30 / 12 = 2 whole crates and 3 / 1 = 3 bottles.
    Exec("INSERT INTO nartamb (codnartamb, codobiect, codobiectreturn, cant, umsec) VALUES (94892, 1, 4, 12, 1), "
         "(94893, 2, 5, 1, 1)");
    Exec("INSERT INTO iesiri (codies, tipdoc) VALUES (9489110, 20)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant) VALUES (9489210, 9489110, 1, 30), "
         "(9489211, 9489110, 2, 3)");
    // The header takes the code of the document inserted above, so the window stands on a saved
    // document whose lines the packaging is counted from.
    Fereastra(20,
              [](TIesiriDB *m)
              {
                  m->IesTable->Fields(fIESIRI_Codies)->SetAsLargeInt(9489110);
                  m->IesTable->Fields(fIESIRI_Partener)->SetAsLargeInt(7001);
                  m->IesTable->Fields(fIESIRI_Mijltransp)->SetAsString("Auto");
              });
    // Kept to check that the global is switched to another module while the note is open and comes
    // back to this one afterwards.
    TIesiriDB *sursa = IesiriDB;
    bool deschis = false;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            deschis = true;
            // Everything below reads through IesiriDB, so the test first makes sure that it is the
            // generated note and not the sale it came from.
            ASSERT_NE(IesiriDB, sursa);
            EXPECT_TRUE(IesiriDB->inGenerareDocumente);
            TDataSet *n = IesiriDB->IesTable, *l = IesiriDB->Iesiri1;
            EXPECT_EQ(n->Fields(fIESIRI_Tipdoc)->AsInteger(), 20);
            EXPECT_EQ(n->Fields(fIESIRI_Custodie)->AsInteger(), 1);
            EXPECT_EQ(n->Fields(fIESIRI_Partener)->AsLargeInt(), 7001);
            EXPECT_EQ(n->Fields(fIESIRI_Mijltransp)->AsString(), "Auto");
            std::map<int64_t, double> cant;
            double val = 0, tva = 0;
            for (l->First(); !l->Eof(); l->Next())
            {
                // The saved sale lines have positive codes, so a negative one shows a line newly
                // made for the note and not a line of the source document.
                EXPECT_LT(l->Fields(fIESIRI1_Codies1)->AsLargeInt(), 0);
                EXPECT_DOUBLE_EQ(l->Fields(fIESIRI1_Proctva)->AsFloat(), 0);
                cant[l->Fields(fIESIRI1_Codobiect)->AsLargeInt()] = l->Fields(fIESIRI1_Cant)->AsFloat();
                val += l->Fields(fIESIRI1_Valoare)->AsFloat();
                tva += l->Fields(fIESIRI1_Tva)->AsFloat();
            }
            // Comparing the whole map also proves that no other object reached the note.
            EXPECT_EQ(cant, (std::map<int64_t, double>{{4, 2}, {5, 3}}));
            // Each of the two lines has a delivery group of its own.
            EXPECT_EQ(IesiriDB->LivrTot->RecordCount(), 2);
            // The header's totals must agree with the lines to within half a cent, as they are the
            // sums added up in the loop above.
            EXPECT_NEAR(n->Fields(fIESIRI_Valdoc)->AsFloat(), val + tva, 0.005);
            EXPECT_NEAR(n->Fields(fIESIRI_Tvadoc)->AsFloat(), tva, 0.005);
            // The note is cancelled, as this test is about what is generated; the saving is tested
            // with the custody order below.
            form.SetModalResult(mrCancel);
        });
    f->GenAEAmbalajeClick(nullptr);
    EXPECT_TRUE(deschis);
    // Closing the note gives the sale back as the current module and clears the working state of
    // the generation: the mark, the current document code and the packaging table.
    EXPECT_EQ(IesiriDB, sursa);
    EXPECT_EQ(IesiriDB->TipDocument(), 20);
    EXPECT_FALSE(IesiriDB->inGenerareDocumente);
    EXPECT_EQ(f->CodIesCurent, 0);
    EXPECT_EQ(f->TAmb, nullptr);
}

TEST_F(IesiriAvansDb, CustodyNoteOfThePackagingIsAnOrderLinkedToTheSaleAndSaved)
{
    // The lines go before their order, because they are found through it. Once the order was
    // deleted, the subselect would no longer reach them.
    Exec("DELETE FROM comanda1 WHERE codcomanda IN (SELECT codcomanda FROM comanda WHERE codies = 9489120)");
    Exec("DELETE FROM comanda WHERE codies = 9489120");
    Exec("DELETE FROM nartamb WHERE codnartamb BETWEEN 94890 AND 94899");
    Exec("DELETE FROM iesiri1 WHERE codies = 9489120");
    Exec("DELETE FROM iesiri WHERE codies = 9489120");
    Exec("DELETE FROM nparttr WHERE codparttr = 94896");
    Exec("DELETE FROM npers WHERE codpers = 94898");
    // the delegate 94896 is the person 94898
    Exec("INSERT INTO npers (codpers, nume, prenume) VALUES (94898, 'Ionescu', 'Dan')");
    // The delegate has one name here and another on the personnel record, so the stored note shows
    // which of the two was used.
    Exec("INSERT INTO nparttr (codparttr, codpart, delegat, codpers) VALUES (94896, 7001, 'Alt Nume', 94898)");
    // bread 12 to a crate (object 4), milk one to a bottle (object 5)
    Exec("INSERT INTO nartamb (codnartamb, codobiect, codobiectreturn, cant, umsec) VALUES (94896, 1, 4, 12, 1), "
         "(94897, 2, 5, 1, 1)");
    // the client buys at category 2: a crate 3.5, a bottle 1.25
    Exec("UPDATE npart SET codcategpret = 2 WHERE codpart = 7001");
    Exec("DELETE FROM pretm WHERE codpretm IN (94896, 94897)");
    // These prices give the note's value: 2 crates x 3.5 + 3 bottles x 1.25 = 7 + 3.75 = 10.75.
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, subunitatea, lei, pret, valuta, moneda) VALUES "
         "(94896, 4, 2, 1793, 3.5, 3.5, 0, 0), (94897, 5, 2, 1793, 1.25, 1.25, 0, 0)");
    Exec("INSERT INTO iesiri (codies, tipdoc) VALUES (9489120, 20)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant) VALUES (9489220, 9489120, 1, 30), "
         "(9489221, 9489120, 2, 3)");
    Fereastra(20,
              [](TIesiriDB *m)
              {
                  m->IesTable->Fields(fIESIRI_Codies)->SetAsLargeInt(9489120);
                  m->IesTable->Fields(fIESIRI_Partener)->SetAsLargeInt(7001);
                  m->IesTable->Fields(fIESIRI_Delegat)->SetAsLargeInt(94896);
                  m->IesTable->Fields(fIESIRI_Numedelegat)->SetAsString("Alt Nume");
              });
    TIesiriDB *sursa = IesiriDB;
    // A rate other than 1 makes it visible that the note copies it from the sale's header.
    sursa->IesTable->Fields(fIESIRI_Curs)->SetAsFloat(4.9753);
    bool deschis = false;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            deschis = true;
            // The order module exists while its window is open. The check stops the handler here
            // before anything is read through a null pointer.
            ASSERT_NE(ComandDB, nullptr);
            EXPECT_EQ(ComandDB->Familie(), 57);
            EXPECT_EQ(IesiriDB, sursa) << "the sales module stays the current output module";
            TDataSet *c = ComandDB->ComandTable, *l = ComandDB->Comand1;
            EXPECT_EQ(c->FieldByName("TipDoc")->AsInteger(), 57);
            EXPECT_EQ(c->FieldByName("CodIes")->AsLargeInt(), 9489120);
            std::map<int64_t, double> cant;
            // Thirty loaves give 2 whole crates and 3 units of milk give 3 bottles, the same
            // counting as for the delivery note.
            for (l->First(); !l->Eof(); l->Next())
                cant[l->FieldByName("CodObiect")->AsLargeInt()] = l->FieldByName("CantComandat")->AsFloat();
            EXPECT_EQ(cant, (std::map<int64_t, double>{{4, 2}, {5, 3}}));
            EXPECT_EQ(c->FieldByName("Operat")->AsInteger(), 1);
            // the sales header's rate (the order window sets a lei order's rate to 1 when it saves)
            EXPECT_DOUBLE_EQ(c->FieldByName("Curs")->AsFloat(), 4.9753);
            // an operated note wants its crates picked from stock first: the user numbers it, leaves it
            // unoperated and saves
            c->FieldByName("NrDoc")->SetAsString("948912");
            c->FieldByName("Operat")->SetAsInteger(0);
            // The edited header is posted before the window closes with OK, so that the number and
            // the unoperated state are part of what is saved.
            ComandDB->ComandTable->NetPost();
            form.SetModalResult(mrOk);
        });
    f->GenCustAmbClick(nullptr);
    // Without this, the checks inside the handler would count as passed if the window had never
    // opened.
    ASSERT_TRUE(deschis);
    EXPECT_EQ(IesiriDB, sursa);
    EXPECT_EQ(f->TAmb, nullptr);

    // read back in a session of its own
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    const String cmd = "(SELECT codcomanda FROM comanda WHERE codies = 9489120)";
    ASSERT_EQ(Scalar(b, "SELECT count(*) FROM comanda WHERE codies = 9489120"), "1");
    // The stored delegate is the person 94898, not the delegate record 94896, and the name is the
    // personnel one instead of the header's Alt Nume.
    EXPECT_EQ(Scalar(b, "SELECT tipdoc || '/' || partener || '/' || delegat || '/' || numedelegat || '/' || anulat "
                        "FROM comanda WHERE codies = 9489120")
                  .toStdString(),
              "57/7001/94898/Ionescu Dan/0");
    // Per line: object, quantity ordered, quantity accepted, coefficient, price and price
    // category. The accepted quantity equals the ordered one. The casts to float8 drop trailing
    // zeros, so the text doesn't depend on the scale of the columns.
    EXPECT_EQ(
        Scalar(b, "SELECT string_agg(codobiect || ':' || cantcomandat::float8 || ':' || cantacceptat::float8 || "
                  "':' || coefdiscmaj::float8 || ':' || pu::float8 || ':' || codcatpret, ',' ORDER BY codobiect) FROM "
                  "comanda1 WHERE codcomanda = " +
                      cmd),
        "4:2:2:1:3.5:2,5:3:3:1:1.25:2");
    // the header's value, at its column's scale, is the sum of the lines stored
    EXPECT_EQ(Scalar(b, "SELECT (valoare = 10.75)::text FROM comanda WHERE codies = 9489120"), "true");
    // The sum is computed again from the stored lines, so the header and the lines are held to
    // each other as well as to 10.75.
    EXPECT_EQ(
        Scalar(b, "SELECT valoare FROM comanda WHERE codies = 9489120"),
        Scalar(b, "SELECT round(COALESCE(SUM(pu * cantcomandat), 0), 2) FROM comanda1 WHERE codcomanda = " + cmd));
}

TEST_F(IesiriAvansDb, CustodyReturnNeedsReturnedLines)
{
    Fereastra(20);
    // A plain goods line is present, so the refusal is about the missing returned lines and not
    // about an empty document.
    Linie(IesiriDB, "=", 5, 1);
    Mesaj m;
    ExpectMessage(m);
    f->GenBCRetCustClick(nullptr);
    EXPECT_EQ(m.text, "Date inexistente pentru generare !");
}

TEST_F(IesiriAvansDb, DelegatesNameComesFromThePersonnelRecord)
{
    Exec("DELETE FROM nparttr WHERE codparttr = 94895");
    Exec("DELETE FROM npers WHERE codpers = 94895");
    // The surname and first name here differ from the Alt Nume put on both the delegate record and
    // the header, so the expected name can only come from this row.
    Exec("INSERT INTO npers (codpers, nume, prenume) VALUES (94895, 'Popescu', 'Ion')");
    Exec("INSERT INTO nparttr (codparttr, codpart, delegat, codpers) VALUES (94895, 7001, 'Alt Nume', 94895)");
    Fereastra(19,
              [](TIesiriDB *m)
              {
                  m->IesTable->Fields(fIESIRI_Delegat)->SetAsLargeInt(94895);
                  m->IesTable->Fields(fIESIRI_Numedelegat)->SetAsString("Alt Nume");
              });
    f->CitesteDelegatAmbalaje();
    // What is kept is the personnel code and the name as surname, space, first name, the form the
    // custody note stores.
    EXPECT_EQ(f->CodPersGen, 94895);
    EXPECT_EQ(f->DelegatGen, "Popescu Ion");
}
// ---- price history from the lines ----

TEST_F(IesiriAvansDb, PriceHistoryOpensForTheCurrentLinesArticleOnlyForUsersSeeingPurchasePrices)
{
    // ferestre is the number of windows the two commands together may open: none for a user who
    // doesn't see purchase prices, otherwise one per command.
    struct Caz
    {
        const char *nume;
        bool blind;
        int ferestre;
    };
    for (const Caz &c : {Caz{"purchase prices hidden", true, 0}, Caz{"purchase prices shown", false, 2}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(19);
        Linie(IesiriDB, "=", 1, 1);
        // Set once the window is open and the line is in, so the flag must be read when the
        // command runs.
        IesiriDB->KConstBlind = c.blind;
        int deschise = 0;
        // both commands, the add menu's and the lines grid's
        for (int i = 0; i < c.ferestre; ++i)
            h.ExpectModal(
                [&](TCustomForm &form)
                {
                    ++deschise;
                    EXPECT_EQ(form.ClassName(), "TFrmUrmarirePretIn");
                    // The article's name in the title shows that the history belongs to the
                    // current line.
                    EXPECT_EQ(form.Caption(), "Istoric preturi pentru articolul Paine 500g");
                    form.SetModalResult(mrCancel);
                });
        f->BPretIntrareClick(nullptr);
        f->Pretintrare1Click(nullptr);
        // The count catches a window that stayed closed, and the pending check below catches an
        // announced one that was not used.
        EXPECT_EQ(deschise, c.ferestre);
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
}

// ---- the partner's advance services ----

TEST_F(IesiriAvansDb, AnAdvanceIsChosenOnlyAmongTheServicesOnThePartnersAdvanceAccounts)
{
    // the client's accounting type puts its advances on 4191; one service is booked there, one elsewhere
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (94872, '4191', 0)");
    // The chain the choice depends on: partner 7001, its accounting type 94871, that type's
    // advance account 94872, and the services booked on that account. The accounting records start
    // in January 2020, before the documents used here.
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (94872, 94872, 2020, 1)");
    Exec("INSERT INTO iopart (codiopart, den_iopart, simbol) VALUES (94871, 'Clienti avans', 'CA')");
    Exec("INSERT INTO iopart1 (codiopart1, codiopart, contclientavans, anstart, lunastart) VALUES (94871, 94871, "
         "94872, 2020, 1)");
    // The partner's other accounting records are removed, so type 94871 is the one that decides.
    Exec("DELETE FROM npart1 WHERE codpart = 7001");
    Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (94871, 7001, 94871, 2020, "
         "1)");
    // Service 94873 is booked on the advance account 4191, and 94874 on the 7588 account from
    // SetUp. They are otherwise alike, so the account alone decides which one is offered.
    for (const auto &[cod, cont] : {std::pair{94873, 94872}, std::pair{94874, 94870}})
    {
        // Copied from article 3, so the service inherits its units and its VAT rate. QString puts
        // the first argument in every %1, which makes the code and the name agree.
        Exec(QString("INSERT INTO nart (codarticol, den_articol, tiparticol, contserviciu, codum, um1, codtva) SELECT %1, "
                     "'Avans %1', 1, %2, codum, um1, codtva FROM nart WHERE codarticol = 3")
                 .arg(cod)
                 .arg(cont));
        Exec(QString("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) SELECT %1, %1, codtva, "
                     "2020, 1 FROM nart WHERE codarticol = 3")
                 .arg(cod));
        Exec(QString("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (%1, %1, 'Avans %1')").arg(cod));
    }
    QlvSearchFormsInstall();
    struct Caz
    {
        const char *nume;
        int64_t partener;
        std::vector<int64_t> oferite;
    };
    // The second partner has no accounting type, so no advance account can be found and the search
    // must offer nothing, rather than all services.
    for (const Caz &c : {Caz{"the client with an advance account", 7001, {94873}},
                         Caz{"a partner without an accounting type", 7003, {}}})
    {
        SCOPED_TRACE(c.nume);
        // Runs in both rounds of the loop; the conflict clause lets the second one pass over the
        // row that is already there.
        Exec("INSERT INTO npart (codpart, den_part) VALUES (7003, 'Fara tip') ON CONFLICT DO NOTHING");
        Fereastra(19, [&c](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Partener)->SetAsLargeInt(c.partener); });
        std::vector<int64_t> oferite;
        // Collects what the search window offers and then picks the first entry. With an empty
        // list nothing is picked, and the command has to end without a line.
        testsupport::LaCautare(h,
                               [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
                               {
                                   for (v->First(); !v->Eof(); v->Next())
                                       oferite.push_back(v->FieldByName("CodObiect")->AsLargeInt());
                                   if (!oferite.empty())
                                       testsupport::Alege(h, sf, "CodObiect", oferite.front());
                               });
        f->CereValoareAvans = [](double &v)
        {
            v = 500;
            return true;
        };
        f->Facturareavans1Click(nullptr);
        EXPECT_EQ(h.PendingExpectations(), 0);
        // The whole list is compared, so an extra offer of 94874 would fail the test as surely as
        // a missing 94873.
        EXPECT_EQ(oferite, c.oferite);
        if (c.oferite.empty())
            EXPECT_EQ(L()->RecordCount(), 0);
        else
        {
            EXPECT_EQ(L()->Fields(fIESIRI1_Codobiect)->AsLargeInt(), 94873);
            EXPECT_EQ(L()->Fields(fIESIRI1_Tiplinie)->AsString(), "V");
            EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Pu)->AsFloat(), 500);
        }
    }
}

// ---- storno of an order's advance, through the obligations picker ----

TEST_F(IesiriAvansDb, AnOrdersInvoicedAdvanceIsReversedThroughThePickerIntoOneStornoObligationAndItsSettlement)
{
    // Object 3 is the advance article for 19 %, the one the reversing line is expected to use.
    Seteaza("ArtFactAvans19", "3");
    Seteaza("IesAvansAll", "1");
    // advance invoice FF41 of 05.01.2024 for order 94892: 119 with VAT 19, nothing settled yet
    Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, an, luna, subunitatea, operat, anulat, "
         "prefixdoc) VALUES (9489130, 19, 41, '2024-01-05', 7001, 2024, 1, 1793, 1, 0, 'FF')");
    // The record ties to the invoice by document type 19 and code 9489130, and the obligation
    // below ties to this record. Meaning 210 marks the advance; its reversal is looked for under
    // 211.
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie, tva, proctvaavans, "
         "subunitatea) VALUES (9489131, 19, 9489130, 0, 1, 210, 19, 0.19, 1793)");
    // The remainder equals the value, 119, and the VAT remainder equals the VAT, 19, so the whole
    // advance is still open for reversal.
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest, tva, dincaretva, "
         "resttva, proctvaavans, subunitatea) VALUES (9489132, 9489131, 7001, 210, 4, 119, 119, 19, 0, 19, 0.19, "
         "1793)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, partener) VALUES (94892, 18, 7001)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, pu) VALUES (9489201, 94892, 3, 100)");
    // This row leads from the order to the invoice of its advance, and so to the obligation the
    // picker should offer.
    Exec("INSERT INTO cmdavans (codcmdavans, codcomanda, codiesavans) VALUES (94892, 94892, 9489130)");

    Fereastra(19,
              [](TIesiriDB *m)
              {
                  TDataSet *t = m->IesTable;
                  t->Fields(fIESIRI_Partener)->SetAsInteger(7001);
                  t->Fields(fIESIRI_Codlocatie)->SetAsInteger(7002);
                  t->Fields(fIESIRI_Codfiscal)->SetAsInteger(7005);
              });
    // the header's record change, as when the document is opened in the window, tells the obligations
    f->AfterMasterTableRecordChanged();
    // the invoice's service line delivers the order's line
    Linie(IesiriDB, "S", 1, 100);
    TDataSet *k = IesiriDB->IesLink;
    k->Append();
    k->FieldByName("CodIes1")->SetAsLargeInt(L()->Fields(fIESIRI1_Codies1)->AsLargeInt());
    k->FieldByName("CodLinieComanda")->SetAsLargeInt(9489201);
    k->FieldByName("Cant")->SetAsFloat(1);
    k->Post();

    std::vector<int64_t> oferite;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            // The window is checked to be the obligations picker before its table is used; any
            // other window ends the handler here.
            auto *p = dynamic_cast<TEObligPIF *>(&w);
            ASSERT_NE(p, nullptr) << w.ClassName().toStdString();
            TQlvDBSQLTable *v = p->ViewObligPIF;
            for (v->First(); !v->Eof(); v->Next())
                oferite.push_back(v->FieldByName("CodObligPIF")->AsLargeInt());
            ASSERT_TRUE(v->Locate("CodObligPIF", Variant(9489132LL)));
            // The handler for a changed record is called by hand for the located row, ahead of the
            // edit, as the user's move to that row would do.
            p->DSObligPIFRecordChanged(p->DSObligPIF);
            v->Edit();
            // Takes over the full 119, so the advance is settled whole and not in part.
            v->FieldByName("Preluat")->SetAsBCD(TBcd::FromDouble(119));
            v->Post();
            w.SetModalResult(mrOk);
        });
    f->Stornareavanscomanda1Click(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    // The picker offers this one obligation, the one reached through the order.
    EXPECT_EQ(oferite, std::vector<int64_t>{9489132});

    // one reversing line of the advance article: -100 and VAT -19
    String linii;
    // Invariant settings keep the decimal sign the same on any machine, so the text can be
    // compared literally.
    for (L()->First(); !L()->Eof(); L()->Next())
        linii += L()->Fields(fIESIRI1_Tiplinie)->AsString() + " " +
                 FormatFloat("0.##", L()->Fields(fIESIRI1_Pu)->AsFloat(), InvariantFormatSettings()) + " " +
                 FormatFloat("0.##", L()->Fields(fIESIRI1_Tva)->AsFloat(), InvariantFormatSettings()) + ";";
    // The service line stays as it was. The 119 taken over comes back as a V line with the sign
    // turned: -100 without VAT and -19 VAT.
    EXPECT_EQ(linii, "S 100 0;V -100 -19;");

    // the settlement the save will store: one storno obligation of meaning 211 and the advance settled whole
    auto rows = [](TDataSet *d, const char *Filtru, std::initializer_list<const char *> Coloane)
    {
        // A cloned cursor shares the rows but has its own position and filter, so reading here
        // doesn't disturb the table the module works with.
        TMemTable c;
        c.CloneCursor(*d, true);
        // An empty filter lists the whole table, used below to show that there is one settlement
        // and no other.
        if (*Filtru)
        {
            c.SetFilter(Filtru);
            c.SetFiltered(true);
        }
        String r;
        for (c.First(); !c.Eof(); c.Next())
        {
            for (const char *n : Coloane)
                r += FormatFloat("0.##", c.FieldByName(n)->AsFloat(), InvariantFormatSettings()) + " ";
            r = Trim(r) + ";";
        }
        return r;
    };
    // The new record belongs to a document of type 19 and holds the reversed VAT, 19; the
    // advance's own record has meaning 210 and is filtered out.
    EXPECT_EQ(rows(IesiriDB->General, "Semnificatie = 211", {"TipDoc", "TVA"}), "19 19;");
    EXPECT_EQ(rows(IesiriDB->ObligPIF, "Semnificatie = 211", {"CodPart", "Valoare", "TVA"}), "7001 119 19;");
    // The settlement points to the advance invoice's obligation 9489132 and covers its full 119.
    EXPECT_EQ(rows(IesiriDB->Stingere, "", {"CodStinsPIF", "Valoare"}), "9489132 119;");
    // the reversing line names that obligation
    TMemTable ob;
    ob.CloneCursor(*IesiriDB->ObligPIF, true);
    ob.SetFilter("Semnificatie = 211");
    ob.SetFiltered(true);
    // Makes sure there is a row before its key is read for the comparison below.
    ASSERT_FALSE(ob.IsEmpty());
    // The loop above left the cursor past the last line, so the reversing line has to be found
    // again.
    ASSERT_TRUE(L()->Locate("TipLinie", Variant(String("V"))));
    EXPECT_EQ(L()->Fields(fIESIRI1_Codobligstorno)->AsLargeInt(), ob.FieldByName("CodObligPIF")->AsLargeInt());
}
} // namespace
