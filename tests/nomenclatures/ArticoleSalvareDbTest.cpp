// Saving and deleting an article through the articles module against the sandbox: the save checks and their
// messages, the uniqueness of codes over every object, the refused deletes, the batch codes and the partner's
// advance accounts.
#include "nomenclatures/ArticoleDB.h"

#include "tests/nomenclatures/ArticoleFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBSearchTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{
// Shared steps of the save tests. A test stores its rows and constants, opens the article with
// Deschide(), changes values, then runs a check and reads the collected messages in mesaje.
class ArticoleSalvare : public ArticoleFixture
{
public:
    // Opens the article after the constants are set (the constants object reads them once).
    TArticoleDB *Deschide()
    {
        Modul();
        // The unit is copied before any edit, so that a test which later sets CodUM to 9601 leaves
        // 9600 here and the check can tell that the unit changed.
        ArticoleDB->OldCodUM = ArticoleDB->NArtTable->Fields(4)->AsLargeInt();
        // This puts only the article row into edit. Tests that add objects, packagings or partner
        // codes first call Cancel() and then NetEdit().
        ArticoleDB->NArtTable->Edit();
        // The monthly detail object may be absent, so its added fields are completed only when it
        // exists.
        if (ArticoleDB->Art1_DetailObj)
            ArticoleDB->Art1_DetailObj->CompleteazaCampuriAdaugate();
        return ArticoleDB;
    }
    // Runs the save checks: true when the save may go on.
    bool Valideaza(TArticoleDB *m)
    {
        // Starting from false makes a check that returns without deciding count as a refusal.
        bool can = false;
        try
        {
            m->NArtTableValidatePost(m->NArtTable, can);
        }
        catch (const EAbort &)
        {
            // A refusal can come as EAbort or as can left false, and both give false here. Another
            // exception type is not caught, so it fails the test instead of passing for a refusal.
            return false;
        }
        return can;
    }
    // Writes a value by column name and leaves the row unposted, so the check meets it as a
    // pending change. A row already in edit or insert keeps its state and its earlier pending
    // values.
    static void Seteaza(TDataSet *d, const char *camp, const Variant &v)
    {
        if (d->State() != dsEdit && d->State() != dsInsert)
            d->Edit();
        d->FieldByName(camp)->SetValue(v);
    }
    void Obiect(TArticoleDB *m, int64_t cod)
    {
        // A fatal assertion inside a helper leaves only the helper: when the object is missing the
        // failure is recorded, but the calling test goes on with whatever row is current.
        ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Variant(static_cast<long long>(cod))));
    }
};

TEST_F(ArticoleSalvare, AStoredArticleWithItsDetailsPassesAndRemembersItsDefaults)
{
    TArticoleDB *m = Deschide();
    // The last message is printed on failure, with a guard because back() on an empty vector is
    // undefined.
    EXPECT_TRUE(Valideaza(m)) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    EXPECT_TRUE(mesaje.empty());
    EXPECT_EQ(m->UMImplicita, 9600);
}

// Each case breaks one rule of the fixture's article and expects its refusal with its message.
TEST_F(ArticoleSalvare, RefusalsInTheirOrderWithTheirMessages)
{
    // A null inainte or dupa is skipped. An empty mesaj does not mean silence: the loop then
    // compares only the beginning of the duplicate price message.
    struct Caz
    {
        const char *nume;
        std::function<void(ArticoleSalvare &)> inainte; // before opening (constants, stored rows)
        std::function<void(ArticoleSalvare &, TArticoleDB *)> dupa; // on the loaded article
        String mesaj;
    };
    const std::vector<Caz> cazuri = {
        {"service without service account", nullptr,
         [](ArticoleSalvare &, TArticoleDB *m) { Seteaza(m->NArtTable, "TipArticol", Variant(String("1"))); },
         "Introdu cont serviciu"},
        {"second object without monthly description",
         [](ArticoleSalvare &t)
         {
             // Object 9603 gets a name, a monthly row and a price of its own, while 9602 loses its
             // monthly row. The message must therefore name Cutie verde, which is neither the
             // first nor the last object.
             t.Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, denobiect) VALUES "
                    "(9603, 9600, 'Cutie alba', 'Cutie alba')");
             t.Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart) VALUES (9603, 9603, 2024, 1)");
             // The price is marked as default (implicit = 1), so the missing default price rule
             // has no reason to refuse 9603 before the monthly rule is reached.
             t.Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, implicit, subunitatea, lei, indexlocal) "
                    "VALUES (9603, 9603, 9600, 0, 1, 2, 5, 1)");
             t.Exec("DELETE FROM nartobj1 WHERE codobiect = 9602");
         },
         nullptr, "Nu exista nici o descriere contabila valabila pe luna in lucru##Cutie verde"},
        {"one price category twice in one subunit",
         [](ArticoleSalvare &t)
         {
             // The row repeats category 9600 in subunit 2 for object 9601. It has implicit = 0, so
             // the repeated category is what is wrong, not a second default price.
             t.Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, implicit, subunitatea, lei, indexlocal) "
                    "VALUES (9604, 9601, 9600, 0, 0, 2, 11, 2)");
         },
         nullptr, ""},
        {"no default price",
         [](ArticoleSalvare &t) { t.Exec("UPDATE pretm SET implicit = 0 WHERE codpretm = 9602"); }, nullptr,
         "Cutie  Cutie verde:## Introdu categoria de pret implicita !"},
        {"kind 12 without D3",
         [](ArticoleSalvare &t)
         {
             t.Constanta(96002, "VALIDARE_D_URI", "1");
             // Kind 12 gets D1 and D2 but no D3, so the third dimension is the one reported. Kind
             // 13, in the next test, is content with D1 alone.
             t.Exec("UPDATE nart SET um1 = 9600, relatieum1 = 12, d1 = 1, d2 = 2 WHERE codarticol = 9600");
         },
         nullptr, "Completeaza D3 implicit"},
        {"unit change of an article on an order line",
         [](ArticoleSalvare &t)
         {
             // Unit 9601 may already be in the sandbox, and ON CONFLICT lets the case run either
             // way.
             t.Exec("INSERT INTO num (codum, den_um) VALUES (9601, 'kg') ON CONFLICT DO NOTHING");
             t.Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (9600, 1)");
             // The order line names the second object, yet the unit belongs to the article: one
             // used object is enough to block the change for the whole article.
             t.Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (9600, 9600, 9602)");
         },
         [](ArticoleSalvare &, TArticoleDB *m) { Seteaza(m->NArtTable, "CodUM", Variant(9601LL)); },
         "Exista tranzactii cu acest articol. !##Nu-i poti schimba unitatea de masura !"},
    };
    for (const Caz &c : cazuri)
    {
        // The framework calls SetUp() once per test, so each case closes the previous fixture and
        // opens a new one. Without this, the price left without a default by one case could refuse
        // the next. The last SetUp() is matched by the framework's own TearDown().
        TearDown();
        SetUp();
        if (c.inainte)
            c.inainte(*this);
        TArticoleDB *m = Deschide();
        if (c.dupa)
            c.dupa(*this, m);
        EXPECT_FALSE(Valideaza(m)) << c.nume;
        // The assertion must be fatal, since the lines below read mesaje.back().
        ASSERT_FALSE(mesaje.empty()) << c.nume;
        if (!c.mesaj.isEmpty())
            EXPECT_EQ(mesaje.back(), c.mesaj) << c.nume;
        else
            EXPECT_TRUE(mesaje.back().startsWith("Nu poti defini la aceeasi subunitate mai multe preturi")) << c.nume;
    }
}

TEST_F(ArticoleSalvare, KindThirteenAsksOnlyForD1AndAnEmptyCustomsCodeOnlyWarnsUnderTwo)
{
    Constanta(96002, "VALIDARE_D_URI", "1");
    Constanta(96003, "ValidArtCodVamal", "2");
    // Only D1 is filled. Under kind 12 the same row would be refused for its missing D3, so
    // silence from Check_D_uri() shows that the kind is taken into account.
    Exec("UPDATE nart SET um1 = 9600, relatieum1 = 13, d1 = 1 WHERE codarticol = 9600");
    TArticoleDB *m = Deschide();
    // the specific unit must still name a secondary unit; only the dimensions are looked at here
    m->Check_D_uri();
    EXPECT_TRUE(mesaje.empty());
    // The kind is put back to 0 in the database and, on the next line, in the loaded row, because
    // the statement does not change the record already open in the module. The full check can then
    // run without the dimension rules.
    Exec("UPDATE nart SET relatieum1 = 0 WHERE codarticol = 9600");
    Seteaza(m->NArtTable, "RelatieUM1", Variant(0LL));
    // With the constant at 2 the missing customs code is reported but the save goes on. The value
    // 3 turns the same message into a refusal, as the step tests show.
    EXPECT_TRUE(Valideaza(m));
    ASSERT_EQ(mesaje.size(), 2u); // each object warns
    EXPECT_EQ(mesaje[0], "Introdu codul vamal!");
}

TEST_F(ArticoleSalvare, CodesOfEveryObjectAreCheckedNotOnlyTheCurrentOnes)
{
    Constanta(96004, "CodExternUnicCLI", "1");
    Constanta(96005, "CodExternUnicObj", "1");
    // a partner code stored for another article's object clashes without the code
    Exec("INSERT INTO nart (codarticol, den_articol, codum) VALUES (9610, 'Alta', 9600)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, denobiect) VALUES (9611, 9610, 'Alta', 'Alta')");
    // P1 and p1 differ only in case, so the test also needs a comparison that ignores case. They
    // sit on objects of two different articles, 9611 and 9602.
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codextern) VALUES (9611, 9611, 'P1'), (9602, 9602, 'p1')");
    TArticoleDB *m = Deschide();
    Obiect(m, 9601); // the first object is current: the clash is on the other one's row
    EXPECT_FALSE(Valideaza(m));
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back(), "Cod la partener dublat");
}

TEST_F(ArticoleSalvare, NewObjectsWhoseCodesDifferOnlyInCaseClash)
{
    Constanta(96005, "CodExternUnicObj", "1");
    TArticoleDB *m = Deschide();
    // The plain edit begun by Deschide() is dropped first, then NetEdit() opens the article
    // together with its details, so that objects can be appended.
    m->NArtTable->Cancel();
    m->NArtTable->NetEdit();
    TDataSet &o = *m->NArtObj;
    // The negative codes stand for objects not yet saved. Neither row is in the database, so the
    // clash can be found only among the rows held in memory.
    for (const auto &[cod, ext] : std::vector<std::pair<int64_t, String>>{{-1, "abc"}, {-2, "ABC"}})
    {
        o.Append();
        o.FieldByName("CodObiect")->SetValue(Variant(static_cast<long long>(cod)));
        o.FieldByName("CodArticol")->SetValue(Variant(9600LL));
        o.FieldByName("CodExtern")->SetValue(Variant(ext));
        o.Post();
    }
    // False means the code is taken: object -1 asks for abc and finds ABC on object -2. With xyz
    // no row matches and the answer is true.
    EXPECT_FALSE(m->CodExternUnicNepostat(-1, "abc"));
    EXPECT_TRUE(m->CodExternUnicNepostat(-1, "xyz"));
    // an object is never compared with itself
    o.Locate("CodObiect", Variant(-2LL));
    // Once -2 is gone, the only row still holding abc is -1 itself, so the same question now gets
    // true.
    o.Delete();
    EXPECT_TRUE(m->CodExternUnicNepostat(-1, "abc"));
}

TEST_F(ArticoleSalvare, AnArticleWithAnObjectInTransactionsOrAVehicleIsNotDeleted)
{
    // An order header without lines names no object, so the first delete check must pass.
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (9600, 1)");
    TArticoleDB *m = Deschide();
    EXPECT_NO_THROW(m->NArtTableBeforeNetDelete(m->NArtTable));
    EXPECT_TRUE(mesaje.empty());
    // The vehicle points to object 9602, so the check has to look at the article's objects and not
    // just at the article code.
    Exec("INSERT INTO nparcaut (codnparcaut, codart) VALUES (9600, 9602)");
    EXPECT_THROW(m->NArtTableBeforeNetDelete(m->NArtTable), EAbort);
    // Exactly one message is expected, which also confirms that the earlier successful call added
    // none.
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje.back(), "Exista inregistrare in nomenclatorul Parc auto !");
    // transactions are asked first
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (9600, 9600, 9601)");
    // Both obstacles now exist. Getting the transactions message instead of the vehicle one proves
    // the order of the two checks.
    EXPECT_THROW(m->NArtTableBeforeNetDelete(m->NArtTable), EAbort);
    EXPECT_EQ(mesaje.back(), "Acest obiect este implicat in tranzactii si nu poate fi sters");
}

TEST_F(ArticoleSalvare, ADeletedObjectsDetailsGoAndTheFiltersStay)
{
    TArticoleDB *m = Deschide();
    Obiect(m, 9601);
    // The filter is noted before the call, while 9601 is current, because StergeDetalii() works on
    // another object and must leave the filter as it was.
    const String filtru = m->PRETM->Clone()->Filter();
    m->StergeDetalii(9602);
    TMemTable k(nullptr);
    // A separate cursor with its filter off shows the prices of both objects without moving PRETM.
    // The filtered table could hide rows of 9602 that had survived.
    k.CloneCursor(*m->PRETM, true);
    k.SetFiltered(false);
    EXPECT_FALSE(k.Locate("CodObiect", Variant(9602LL)));
    EXPECT_TRUE(k.Locate("CodObiect", Variant(9601LL)));
    EXPECT_EQ(m->PRETM->Clone()->Filter(), filtru);
}

TEST_F(ArticoleSalvare, AnEanRunFillsOnlyTheEmptyCodesOfTheListedArticlesAndReleasesTheLocks)
{
    Constanta(96006, "ValInceputEAN13", "1");
    Exec("INSERT INTO nart (codarticol, den_articol, codum) VALUES (9620, 'Neafisat', 9600)");
    // Object 9621 has no code but belongs to article 9620, which is not in the opened list. It
    // must stay empty, or the run would be touching articles the user does not see.
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern) VALUES (9621, 9620, 'N', NULL)");
    // A code already present must survive the run, even though 123 is far shorter than an EAN-13
    // code.
    Exec("UPDATE nartobj SET codextern = '123' WHERE codobiect = 9601");
    TArticoleDB *m = Deschide();
    m->GenerareCoduriEAN("CODEXTERN", bctEAN13);
    // The codes are read back with a query of their own, so the test sees what reached the
    // database and not what the module holds in memory.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText("SELECT codobiect, COALESCE(codextern, '') FROM nartobj WHERE codobiect IN (0, 9601, 9602, 9621) "
                 "ORDER BY 1");
    q.Open();
    std::map<int64_t, String> coduri;
    for (; !q.Eof(); q.Next())
        coduri[q.Fields(0)->AsLargeInt()] = q.Fields(1)->AsString();
    EXPECT_EQ(coduri[9601], "123");
    EXPECT_EQ(coduri[9602].size(), 13);
    EXPECT_EQ(coduri[9621], "");
    // Object 0 is checked only if the sandbox has such a row. When it exists, the run must not
    // give it a code.
    if (coduri.count(0))
    {
        EXPECT_EQ(coduri[0], "");
    }
    q.Close();
    // The two lock tables are counted together: the sum is zero only if both are empty, so one
    // left-over lock in either fails the test.
    q.SetSQLText("SELECT (SELECT count(*) FROM codextartlock) + (SELECT count(*) FROM codintartlock)");
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsLargeInt(), 0);
}

TEST_F(ArticoleSalvare, ThePackingLookupStartsWithNoPackingWhateverTheFilters)
{
    // Each object gets one packaging of a different kind: 9601 has kind 1 and 9602 has kind 2, so
    // the object filter and the kind filter can be told apart.
    Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec, codobiectreturn, cant, tip) VALUES "
         "(9601, 9601, 9600, 9602, 6, 1), (9602, 9602, 9600, 9601, 12, 2)");
    TArticoleDB *m = Deschide();
    struct Caz
    {
        int64_t obiect, tip;
        // Zero switches a filter off. With {9601, 0} packaging 9601 remains, while {9602, 1} finds
        // nothing because the packaging of 9602 has kind 2. Code 0, the row for no packaging, is
        // expected in all three cases.
        std::vector<int64_t> coduri;
    } cazuri[] = {{0, 0, {0, 9601, 9602}}, {9601, 0, {0, 9601}}, {9602, 1, {0}}};
    for (const Caz &c : cazuri)
    {
        // The lookup takes its filters from these two module fields, so they are set before the
        // view is created and opened.
        m->codObiectPacking = c.obiect;
        m->tipAmbalaj = c.tip;
        std::unique_ptr<TDataSet> v(m->ViewMicAmbPacking->GetView(501));
        v->Open();
        std::vector<int64_t> coduri;
        for (v->First(); !v->Eof(); v->Next())
            coduri.push_back(v->FieldByName("CodAmb")->AsLargeInt());
        // Sorting makes the comparison independent of row order. The position of the undefined row
        // is checked separately below, on the view itself.
        std::sort(coduri.begin(), coduri.end());
        EXPECT_EQ(coduri, c.coduri) << c.obiect << " " << c.tip;
        v->First();
        EXPECT_EQ(v->FieldByName("Denumire")->AsString(), "...nedefinit...");
    }
    EXPECT_TRUE(m->ViewMicAmbPacking->SQLFilteredByPK()->Text().contains("where CodAmb = <pk_code>"));
}

TEST_F(ArticoleSalvare, TheStockLimitsLookupKeepsOnlyWhatItsFlagsAsk)
{
    // Lapte is a good that requires quality and Transport is a service, so each flag has a row of
    // its own to bring in or keep.
    Exec("INSERT INTO nart (codarticol, den_articol, codum, tiparticol, musaicalitate) VALUES "
         "(9610, 'Lapte', 9600, '0', 1), (9611, 'Transport', 9600, '1', 0)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, denobiect) VALUES "
         "(9610, 9610, 'Lapte 1l', 'Lapte 1l'), (9611, 9611, 'Transport', 'Transport')");
    // The limits are stored for the subunit of the session, except that subunit 1 is replaced by
    // the default one. Limits written under another subunit would leave the minimum stock case
    // without its row.
    Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, stocmin, stocmax) VALUES "
         "(9601, 9601, " + IntToStr(int64_t(g_Subunitate(nullptr) == 1 ? g_SubunitateDefault : g_Subunitate(nullptr))) +
         ", 5, 50)");
    TArticoleDB *m = Deschide();
    struct Caz
    {
        bool servicii, stocMin, calitate;
        // With no flag the three goods are listed. Services add 9611, minimum stock leaves 9601,
        // the only one given limits, and quality leaves 9610.
        std::vector<int64_t> obiecte;
    } cazuri[] = {{false, false, false, {9601, 9602, 9610}},
                  {true, false, false, {9601, 9602, 9610, 9611}},
                  {false, true, false, {9601}},
                  {false, false, true, {9610}}};
    for (const Caz &c : cazuri)
    {
        m->AduSiServicii = c.servicii;
        m->DoarCuStocMin = c.stocMin;
        m->DoarCuMusaiCalitate = c.calitate;
        std::unique_ptr<TDataSet> v(m->ViewMicNARTOBJx->GetView(502));
        // a lookup filtered on the server lists rows only under a filter
        if (auto *f = dynamic_cast<TQlvDBFilteredDirectSearchTable *>(v.get()))
            f->SetSimpleSQLFilter("CODOBIECT >= 9601");
        v->Open();
        std::vector<int64_t> obiecte;
        // The range keeps out other sandbox rows, so the expected lists depend only on the
        // fixture's objects and those inserted above.
        for (v->First(); !v->Eof(); v->Next())
            if (v->FieldByName("CodObiect")->AsLargeInt() >= 9601 && v->FieldByName("CodObiect")->AsLargeInt() <= 9611)
                obiecte.push_back(v->FieldByName("CodObiect")->AsLargeInt());
        std::sort(obiecte.begin(), obiecte.end());
        EXPECT_EQ(obiecte, c.obiecte) << c.servicii << c.stocMin << c.calitate;
    }
}

TEST_F(ArticoleSalvare, AnotherArticlesObjectNameClashesItsOwnDoesNot)
{
    TArticoleDB *m = Deschide();
    // the objects without a name of their own carry the article's: "Cutie", stored for no object yet
    EXPECT_NO_THROW(m->ValideazaUnicitateDenumire());
    // The name is now stored, but on an object of the same article, which must not count as a
    // clash. The check sees rows written after the module was opened, so the article need not be
    // loaded again.
    Exec("UPDATE nartobj SET denumire = 'Cutie' WHERE codobiect = 9601");
    EXPECT_NO_THROW(m->ValideazaUnicitateDenumire());
    Exec("INSERT INTO nart (codarticol, den_articol, codum) VALUES (9630, 'Cutie', 9600)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9631, 9630, 'Cutie')");
    EXPECT_THROW(m->ValideazaUnicitateDenumire(), EAbort);
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back(), "Mai exista un obiect cu denumirea Cutie");
}

TEST_F(ArticoleSalvare, OwnProductClassWithoutSubunitDefaultsIsMaterial)
{
    // Both objects start from class 2, so finding 0 afterwards shows that TestProduseProprii()
    // changed them.
    Exec("UPDATE nartobj SET produspropriu = 2 WHERE codarticol = 9600");
    TArticoleDB *m = Deschide();
    // This is the precondition of the case: with subunit defaults present the class would come
    // from their account, as the firm level test shows.
    ASSERT_TRUE(m->NArtImplicite->IsEmpty());
    m->NArtTable->Cancel();
    m->NArtTable->NetEdit();
    m->TestProduseProprii();
    TMemTable k(nullptr);
    k.CloneCursor(*m->NArtObj, true);
    k.SetFiltered(false);
    int n = 0;
    for (k.First(); !k.Eof(); k.Next(), ++n)
        EXPECT_EQ(k.FieldByName("ProdusPropriu")->AsInteger(), 0);
    // The count guards the loop above, which would pass without checking anything if the cursor
    // were empty.
    EXPECT_EQ(n, 2);
}

TEST_F(ArticoleSalvare, UniqueCodesKeepTheFirstObjectsCodeAndRenumberTheRepeats)
{
    Exec("UPDATE nartobj SET codextern = 'ab' WHERE codobiect = 9601");
    Exec("UPDATE nartobj SET codextern = 'AB' WHERE codobiect = 9602");
    TArticoleDB *m = Deschide();
    m->GenerareCoduriUnice("CODEXTERN");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText("SELECT codextern FROM nartobj WHERE codobiect IN (9601, 9602) ORDER BY codobiect");
    q.Open();
    // Rows come in object order, so the first is 9601, which keeps its code with its original
    // letter case.
    EXPECT_EQ(q.Fields(0)->AsString(), "ab");
    q.Next();
    // The new code is compared in upper case, since a result such as aB would still repeat the
    // first one.
    EXPECT_NE(q.Fields(0)->AsString().toUpper(), "AB");
    EXPECT_FALSE(q.Fields(0)->AsString().isEmpty());
}

TEST_F(ArticoleSalvare, ANewObjectsCodeMeetsTheNewPackagingsOnlyUnderOne)
{
    // Here the packaging exists only in memory. Value 3 does not clash, although it does when the
    // packaging is stored, as a later test shows.
    for (const auto &[amb, clash] : std::vector<std::pair<const char *, bool>>{{"1", true}, {"3", false}, {"2", false}})
    {
        TearDown();
        SetUp();
        Constanta(96007, "CodExternUnicAmb", amb);
        TArticoleDB *m = Deschide();
        m->NArtTable->Cancel();
        m->NArtTable->NetEdit();
        TDataSet &a = *m->NArtAmb;
        a.Append();
        a.Fields(0)->SetValue(Variant(-5LL));
        a.FieldByName("CodObiect")->SetValue(Variant(9601LL));
        a.FieldByName("UMSec")->SetValue(Variant(9600LL));
        a.FieldByName("CodExtern")->SetValue(Variant(String("Z9")));
        a.Post();
        // The function returns true for a free code, hence the negation. Z9 against z9 also
        // requires that case is ignored.
        EXPECT_EQ(!m->CodExternUnicNepostat(-1, "z9"), clash) << amb;
    }
}

TEST_F(ArticoleSalvare, OnlyASaveThatChangedPricesOrMonthlyRowsResetsTheMonthlyFlags)
{
    Exec("DELETE FROM luna_records_flags");
    // All three flags start at 1, so any reset is visible. The table was emptied first, leaving
    // user 77 as the only row.
    Exec("INSERT INTO luna_records_flags (userid, pretm_flg, nart_flg, nartobj_flg) VALUES (77, 1, 1, 1)");
    TArticoleDB *m = Deschide();
    m->NArtTable->Cancel();
    m->NArtTable->NetEdit();
    // Packs the three flags into one number: 111 means all are set, and 11 means the price flag is
    // 0 while the other two remain.
    auto steaguri = [&]
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT pretm_flg * 100 + nart_flg * 10 + nartobj_flg FROM luna_records_flags WHERE userid = 77");
        q.Open();
        return q.Fields(0)->AsInteger();
    };
    // The handler is called directly with nothing changed, so both Need flags stay false and the
    // stored flags stay at 111.
    m->NArtTableBeforeNetPost(m->NArtTable);
    EXPECT_FALSE(m->NeedRefreshLunaFlags);
    EXPECT_FALSE(m->NeedExportPretAlteSubunit);
    EXPECT_EQ(steaguri(), 111);
    Obiect(m, 9601);
    m->PRETM->First();
    m->PRETM->Edit();
    // One posted price change is enough: the second call raises both Need flags and clears only
    // pretm_flg.
    m->PRETM->FieldByName("Lei")->SetValue(Variant(12.0));
    m->PRETM->Post();
    m->NArtTableBeforeNetPost(m->NArtTable);
    EXPECT_TRUE(m->NeedRefreshLunaFlags);
    EXPECT_TRUE(m->NeedExportPretAlteSubunit);
    EXPECT_EQ(steaguri(), 11);
}

TEST(ArticoleAvans, ThePartnersAdvanceAccountsAreWholeEntries)
{
    struct Caz
    {
        bool client;
        const char *cl, *f, *s, *c, *n, *rezultat;
    } cazuri[] = {
        {false, "", "12", "", "12", "15", "12,15"},
        {false, "", "123", "12", "", "", "123,12"},
        {false, "", "", "", "", "", "-1"},
        {true, "", "12", "", "", "", "-1"},
        {true, "4111", "12", "", "", "", "4111"},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(TArticoleDB::ListaConturiAvans(c.client, c.cl, c.f, c.s, c.c, c.n), String(c.rezultat)) << c.rezultat;
}

TEST_F(ArticoleSalvare, AStoredPackagingsCodeClashesUnderOneAndThreeNotUnderTwo)
{
    for (const auto &[amb, clash] : std::vector<std::pair<const char *, bool>>{{"1", true}, {"3", true}, {"2", false}})
    {
        TearDown();
        SetUp();
        Constanta(96007, "CodExternUnicAmb", amb);
        Exec("INSERT INTO nart (codarticol, den_articol, codum) VALUES (9610, 'Alta', 9600)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, denobiect) VALUES (9611, 9610, 'Alta', 'Alta')");
        // The packaging with code A6 is stored under another article, so finding the clash
        // requires a search in the database.
        Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec, codobiectreturn, cant, codextern) VALUES "
             "(9611, 9611, 9600, 9611, 6, 'A6')");
        TArticoleDB *m = Deschide();
        m->NArtTable->Cancel();
        m->NArtTable->NetEdit();
        Obiect(m, 9601);
        TDataSet &a = *m->NArtAmb;
        a.Append();
        a.FieldByName("CodObiect")->SetValue(Variant(9601LL));
        a.FieldByName("UMSec")->SetValue(Variant(9600LL));
        a.FieldByName("CodObiectReturn")->SetValue(Variant(9602LL));
        a.FieldByName("CodExtern")->SetValue(Variant(String("A6")));
        a.Post();
        // The full check is used here and not CodExternUnicNepostat(), which the earlier test uses
        // for unsaved rows.
        EXPECT_EQ(!Valideaza(m), clash) << amb;
        if (clash)
        {
            ASSERT_FALSE(mesaje.empty()) << amb;
            EXPECT_EQ(mesaje.back(), "Mai exista un obiect cu codul extern A6") << amb;
        }
    }
}

TEST_F(ArticoleSalvare, OwnProductClassOfTheFirmLevelIsReadFromSubunitTwo)
{
    Constanta(96008, "NArtTipProdCont", "1");
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (2, 'S2'), (3, 'S3') ON CONFLICT DO NOTHING");
    // The defaults lead to the class in steps: subunit 2 points to 96, whose account 3451 is in
    // the category stored below, while subunit 3 points to 97, whose account 301 is not.
    Exec("INSERT INTO nartimplicite (codnartimplicite, codarticol, codsubunit, contimplicit, gestimplicita) VALUES "
         "(9601, 9600, 2, 96, 0), (9602, 9600, 3, 97, 0)");
    Exec("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, cont) VALUES "
         "(9696, 96, 0, 0, 2024, 1, 3451), (9697, 97, 0, 0, 2024, 1, 301)");
    Exec("INSERT INTO categcont (categ, codcont, anluna) VALUES ('CPRODUSEANIMALE', 3451, 0)");
    // Subunit 1 is expected to give the same class as subunit 2, because the firm level takes its
    // defaults from there. Subunit 3 uses its own row and gets 0.
    struct Caz
    {
        int64_t subunitate;
        int clasa;
    } cazuri[] = {{1, 2}, {2, 2}, {3, 0}};
    for (const Caz &c : cazuri)
    {
        TArticoleDB *m = Deschide();
        conn->VS.g_Subunitate = c.subunitate;
        m->NArtTable->Cancel();
        m->NArtTable->NetEdit();
        m->TestProduseProprii();
        TMemTable k(nullptr);
        k.CloneCursor(*m->NArtObj, true);
        k.SetFiltered(false);
        for (k.First(); !k.Eof(); k.Next())
            EXPECT_EQ(k.FieldByName("ProdusPropriu")->AsInteger(), c.clasa) << c.subunitate;
        // The stored rows serve all three cases, so the fixture is not rebuilt. Instead the
        // session subunit is put back to 0 and the edit is dropped.
        conn->VS.g_Subunitate = 0;
        m->NArtTable->NetCancel();
        m->NArtTable->SetCurrentView(nullptr);
        // The module is released until the global pointer is null, so the next Deschide() does not
        // continue with the objects already changed.
        while (ArticoleDB)
            TQlvDBModule::ReleaseModule(ArticoleDB);
    }
}

TEST_F(ArticoleSalvare, APartnerCodeTwiceAmongTheNewRowsNamesTheCode)
{
    Constanta(96004, "CodExternUnicCLI", "1");
    TArticoleDB *m = Deschide();
    m->NArtTable->Cancel();
    m->NArtTable->NetEdit();
    // one new row on each object, the codes differing only in case
    for (int64_t o : {9601, 9602})
    {
        // The appended row is given no object explicitly, so the right object must be current
        // before Append().
        Obiect(m, o);
        TDataSet &c = *m->NARTCLI;
        c.Append();
        c.Fields(2)->SetAsLargeInt(1);
        c.Fields(4)->SetAsString(o == 9601 ? "X7" : "x7");
        c.Post();
    }
    EXPECT_FALSE(Valideaza(m));
    ASSERT_FALSE(mesaje.empty());
    // The message carries the code as written on the first object, X7, after an empty line.
    EXPECT_EQ(mesaje.back(), "Cod la partener dublat \r\n\r\nX7");
}
} // namespace
