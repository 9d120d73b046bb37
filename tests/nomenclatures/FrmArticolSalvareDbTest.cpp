// The article card's save on the sandbox, offscreen: a new article and a changed one saved with the card's own
// button and read back by a new session, every table of the card equal; a save the server refuses shows the
// server's message, writes nothing and leaves what the user typed in the card; the delete takes the details along.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "tools/DetailAnLuna.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/nomenclatures/ArticoleFixture.h"
#include "tests/support/SearchWindow.h"
#include "framework/grids/QlvDBLookup.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/FrameworkHooks.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

// Saves articles through the card's own toolbar and compares what the card held during the save
// with what a second session reads back. Salveaza takes the first picture, Recitit closes the card
// and reopens the article on a new connection for the second, and Egale compares them table by
// table. Citeste builds both and leaves out the codes and other values that the server decides.
// Exceptions from the buttons gather in erori and messages in mesaje, so a quiet save and a
// refused one can be told apart.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// The cast settles on one integer type for Variant, whatever int64_t stands for on the platform.
Variant Cod(int64_t c) { return Variant(static_cast<long long>(c)); }

// Every table of the card as the user sees it: per working table, its rows over the columns its table stores,
// without the codes the save gives (keys, the article's code) and with an object named instead of coded.
using Pagini = std::map<String, std::multiset<String>>;

// Holds one card over one connection at a time; Deschide can be called again once Inchide has run,
// as Recitit does.
class SalvareCard : public ArticoleFixture
{
public:
    void SetUp() override
    {
        InstallFrameworkHooks();
        ArticoleFixture::SetUp();
        // A second price category: one test stores an older price under it, another deletes it
        // from a second connection during a save.
        Exec("INSERT INTO ncatpret (codcatpret, denumire, tip, procdinimplicit) VALUES (9602, 'Lista', 1, 0)");
        // An exception in a button's handler ends here and does not reach the test body, so a test
        // learns of a refused save from erori.
        Application->OnException = [this](TObject *, const std::exception &e)
        { erori.push_back(String::fromUtf8(e.what())); };
    }
    void TearDown() override
    {
        Application->OnException = nullptr;
        Inchide();
        ArticoleFixture::TearDown();
    }
    // The card over article Cod (0: none yet) on connection c, as the article list opens it.
    TArticoleDB *Deschide(TQlvSQLConnection *c, int64_t Articol)
    {
        // Subunit 2 is the one the tests put in their price and stock rows.
        c->VS.g_Subunitate = 2;
        Qlv32_MainSQLConnection = c;
        // The setting is turned on just while the constants are built and then gets its former
        // value back.
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, c);
        Qlv_TestViews = old;
        // KConst is a bare global pointer to the object k owns, so Inchide clears it before k is
        // freed.
        KConst = k.get();
        TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, c);
        // the article browse the card stands on, filtered on the article (or on the fixture's for a new one)
        TQlvDBDataViewInfo *v = ArticoleDB->ViewMare;
        TDataSet *d = v->GetView(1);
        // A view whose info is not Detailed has no other owner, so the fixture keeps it until
        // Inchide.
        if (!v->Detailed)
            view.reset(d);
        // The filter is set while the view is closed, so that the reopening reads the one article.
        // For a new article (code 0) it falls back to 9600, because the card still needs a row to
        // stand on.
        d->Close();
        GetDataViewProps(d)->SetSQLFilterText("CODARTICOL = " + IntToStr(Articol ? Articol : 9600));
        d->Open();
        EXPECT_TRUE(d->Locate("CODARTICOL", Cod(Articol ? Articol : 9600))) << Articol;
        ArticoleDB->NArtTable->SetConnection(c);
        // Opened once the browse is on the article; Recitit checks that this table shows the same
        // code.
        ArticoleDB->NArtTable->Open();
        card = std::make_unique<TFrmArticol>(nullptr);
        card->Show();
        h.ProcessMessages();
        return ArticoleDB;
    }
    // The order matters: the card goes first, then the table lets go of the browse view, then the
    // view is freed, then the module, and the constants last. Each step accepts a null pointer, so
    // the call from TearDown after a test has already closed does nothing more.
    void Inchide()
    {
        if (card)
            card->Hide();
        card.reset();
        if (ArticoleDB)
            ArticoleDB->NArtTable->SetCurrentView(nullptr);
        view.reset();
        while (ArticoleDB)
            TQlvDBModule::ReleaseModule(ArticoleDB);
        KConst = nullptr;
        k.reset();
    }
    // A missing or disabled button ends this helper but not the test, so the tests also assert the
    // state that follows, such as dsNetEdit after BEdit.
    void Buton(const char *Nume)
    {
        auto *b = h.Find<TControl>(card->ArtNavigator, Nume);
        ASSERT_NE(b, nullptr) << Nume;
        ASSERT_TRUE(b->Enabled()) << Nume;
        h.Click(b);
        h.ProcessMessages();
    }
    // The card's save button; what the card sends is read once the checks ran and the article row is posted.
    Pagini Salveaza()
    {
        Pagini trimis;
        TQlvDBMasterTable *t = ArticoleDB->NArtTable;
        // The handler is wrapped for one save: the one already there runs first, then the picture
        // is taken. If the article row is never posted, the result stays empty.
        auto vechi = t->AfterPost;
        t->AfterPost = [&, vechi](TDataSet *d)
        {
            if (vechi)
                vechi(d);
            trimis = Citeste(ArticoleDB);
        };
        Buton("BSave");
        // The temporary handler refers to the local trimis, so it must be gone before this method
        // returns, or the next post would write to a dead variable.
        if (ArticoleDB)
            ArticoleDB->NArtTable->AfterPost = vechi;
        return trimis;
    }
    // Sets one field of the current row and posts at once. A new row that needs several fields
    // before its post is filled by hand in the tests.
    void Scrie(TDataSet *d, const char *Camp, const Variant &v)
    {
        if (d->State() != dsEdit && d->State() != dsInsert)
            d->Edit();
        d->FieldByName(Camp)->SetValue(v);
        d->Post();
    }
    // The columns table T stores, as the server names them.
    std::set<String> Coloane(const String &Tabela)
    {
        // Names come back in upper case, the form in which Citeste removes and looks them up. A
        // table the schema does not have gives an empty set, not an error.
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT upper(column_name) FROM information_schema.columns WHERE table_schema = 'demo' AND "
                     "table_name = lower(:t)");
        q.Params()[0].SetAsString(Tabela);
        q.Open();
        std::set<String> r;
        for (; !q.Eof(); q.Next())
            r.insert(q.Fields(0)->AsString());
        return r;
    }
    Pagini Citeste(TArticoleDB *m)
    {
        // A new object has a temporary code in the card and another one on the server, so rows
        // carry the object's name instead. The names are gathered first, since the other tables'
        // rows need them.
        std::map<int64_t, String> nume;
        {
            TMemTable o(nullptr);
            // A clone keeps the card's own cursor still, and without the filter the rows of all
            // the article's objects are read, not just those of the current one.
            o.CloneCursor(*m->NArtObj, true);
            o.SetFiltered(false);
            for (o.First(); !o.Eof(); o.Next())
                nume[o.FieldByName("CODOBIECT")->AsLargeInt()] = o.FieldByName("DENOBIECT")->AsString();
        }
        Pagini p;
        std::vector<TQlvDBTable *> tabele{m->NArtTable};
        for (TQlvDBDetailTable *d :
             {m->NArt1, m->NArtAtr, m->NAtrObj, m->NArtObj, m->NArtObj1, m->PRETM, m->DiscArt, m->NARTCLI, m->NECHIV,
              m->NArtAmb, m->NArtImplicite, m->PRETMAMB, m->NARTOBJSUBUNIT, m->NartObjColet, m->CodExternAlternativ,
              m->CodInternAlternativ, m->NARTDIM, m->NArtOpt, m->LangTrad, m->DiscPromoRetail, m->NARTOBJEXT,
              m->NArtObjImp})
            tabele.push_back(d);
        for (TQlvDBTable *t : tabele)
        {
            // A closed table gets no entry; Egale fails if the card had a table that the new
            // session lacks.
            if (!t->Active())
                continue;
            // Copy counts from 1, so starting at 5 drops a four-character prefix and leaves names
            // such as PRETM or NARTOBJ, under which the tests look the pages up.
            const String tabela = Copy(UpperCase(t->TableName()), 5, 100);
            std::set<String> stocate = Coloane(tabela);
            // For a new row the key is a temporary number in the card and a real one after the
            // save, so the two pictures could never agree on it.
            stocate.erase(UpperCase(t->UpdateOptions().KeyFields));
            // These columns point at rows that may be new as well, so they change in the same way.
            // That the links hold is checked with SQL in the test for a new article.
            for (const char *c : {"CODARTICOL", "CODARTATR", "CODAMB", "CODPRETM"})
                stocate.erase(c);
            // a new object's full name is the server's
            if (tabela == "NARTOBJ")
                stocate.erase("DENUMIRE");
            // and so are the month intervals of the monthly records
            if (tabela == "NARTOBJ1")
                for (const char *c : {"ALSTART", "ALSTOP"})
                    stocate.erase(c);
            TMemTable r(nullptr);
            r.CloneCursor(*t, true);
            r.SetFiltered(false);
            // Taking the reference creates the entry even when the table has no rows, so a table
            // that is empty on one side and filled on the other is still compared.
            auto &randuri = p[tabela];
            for (r.First(); !r.Eof(); r.Next())
            {
                String rand;
                // The set is sorted, so both pictures write the columns in the same order and
                // equal rows give equal texts.
                for (const String &c : stocate)
                {
                    TField *f = r.FindField(c);
                    // A column of the stored table that the card does not load is passed over.
                    if (!f)
                        continue;
                    // A code without an entry stays a number: 9601 becomes its object's name,
                    // while a class code such as 9670 in a DISCART row would remain 9670.
                    const String v = c == "CODOBIECT" && nume.count(f->AsLargeInt()) ? nume[f->AsLargeInt()]
                                                                                     : f->AsString();
                    rand += c + "=" + v + ";";
                }
                randuri.insert(rand);
            }
        }
        return p;
    }
    // What a new session reads back of article Cod.
    Pagini Recitit(int64_t Articol)
    {
        // The first session's card and module are gone before the new ones open, so the rows must
        // come from the database and not from what the card still held.
        Inchide();
        TQlvSQLConnection *nou = NewConnection();
        nou->Open();
        // The working month belongs to the session, so the new connection has to be given March
        // 2024 itself.
        nou->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        TArticoleDB *m = Deschide(nou, Articol);
        EXPECT_EQ(m->NArtTable->Fields(0)->AsLargeInt(), Articol);
        return Citeste(m);
    }
    static void Egale(const Pagini &Asteptat, const Pagini &Citit)
    {
        for (const auto &[tabela, randuri] : Asteptat)
        {
            auto it = Citit.find(tabela);
            ASSERT_NE(it, Citit.end()) << tabela.toStdString();
            // Differences are sought in both directions, and a failure prints the first row of
            // each.
            std::vector<String> lipsa, inPlus;
            for (const String &r : randuri)
                if (!it->second.count(r))
                    lipsa.push_back(r);
            for (const String &r : it->second)
                if (!randuri.count(r))
                    inPlus.push_back(r);
            EXPECT_TRUE(lipsa.empty() && inPlus.empty())
                << tabela.toStdString() << " missing: " << (lipsa.empty() ? "" : lipsa[0].toStdString())
                << " extra: " << (inPlus.empty() ? "" : inPlus[0].toStdString());
        }
    }
    // Counts through the fixture's connection, even after Recitit has opened another. Text that is
    // not a number, an empty one included, converts to 0, so a row that is not found reads as 0.
    int64_t Numar(const String &sql) { return Scalar(conn, sql).toLongLong(); }

    std::unique_ptr<TFrmArticol> card;
    std::unique_ptr<TDataSet> view;
    std::vector<String> erori;
    Harness h;
};

TEST_F(SalvareCard, AChangedArticleIsReadBackByANewSessionAsTheCardHadIt)
{
    // This code is deleted in the card below and another is added for object 9601, so one row must
    // be left.
    Exec("INSERT INTO codextalt (codcodextalt, codobiect, codextern) VALUES (9602, 9602, 'VECHI9602')");
    // a discount criterion by object, one by class: the article's class link is the class's, not the article's
    Exec("UPDATE nart SET clasa = 9670 WHERE codarticol = 9600");
    Exec("INSERT INTO criteriidisc (codcriteriu, dencriteriu, peclase) VALUES (9671, 'Fidelitate', 0), "
         "(9672, 'Pe clasa', 1)");
    Exec("INSERT INTO discount (coddiscount, codcriteriu) VALUES (96711, 9671), (96721, 9672)");
    // codobiect holds an object in the first two rows and class 9670 in the third, whose criterion
    // goes by class.
    Exec("INSERT INTO discart (coddiscart, coddiscount, codobiect) VALUES (96711, 96711, 9601), "
         "(96712, 96711, 9602), (96721, 96721, 9670)");
    // a price stored before the lei column, its value only in the older one
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, lei, implicit, subunitatea, indexlocal) VALUES "
         "(9603, 9602, 9602, 8, 0, 0, 2, 2)");
    TArticoleDB *m = Deschide(conn, 9600);
    Buton("BEdit");
    ASSERT_EQ(m->NArtTable->NetState(), dsNetEdit);
    h.SetText(card->edDen, "Cutie mare");
    // The object is placed first and the price after it, because the card's details follow the
    // current object; the same order returns before each change below.
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9601)));
    Scrie(m->NArtObj, "CODEXTERN", Variant("EXT9601"));
    ASSERT_TRUE(m->PRETM->Locate("CODPRETM", Cod(9601)));
    // Just LEI is typed; the check on the stored row expects PRET to become 12.5 too.
    Scrie(m->PRETM, "LEI", Variant(12.5));
    m->CodExternAlternativ->Append();
    m->CodExternAlternativ->FieldByName("CODOBIECT")->SetAsLargeInt(9601);
    m->CodExternAlternativ->FieldByName("CODEXTERN")->SetAsString("ALT9601");
    m->CodExternAlternativ->Post();
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9602)));
    ASSERT_TRUE(m->PRETM->Locate("CODPRETM", Cod(9602)));
    Scrie(m->PRETM, "LEI", Variant(21));
    // its rounding changed, not its price
    ASSERT_TRUE(m->PRETM->Locate("CODPRETM", Cod(9603)));
    // This price has PRET 8 and LEI 0. A save that copied LEI to PRET in each changed row would
    // turn the 8 into 0.
    Scrie(m->PRETM, "ROTUNJIRE", Variant(2));
    ASSERT_TRUE(m->CodExternAlternativ->Locate("CODCODEXTALT", Cod(9602)));
    m->CodExternAlternativ->Delete();
    m->NARTOBJSUBUNIT->Append();
    m->NARTOBJSUBUNIT->FieldByName("CODOBIECT")->SetAsLargeInt(9602);
    m->NARTOBJSUBUNIT->FieldByName("SUBUNITATE")->SetAsLargeInt(2);
    m->NARTOBJSUBUNIT->FieldByName("STOCMIN")->SetAsFloat(4);
    m->NARTOBJSUBUNIT->Post();
    // The discount removed is the one of the current object under the current criterion: 9601 with
    // 9671, which is link 96711.
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9601)));
    ASSERT_TRUE(m->CriteriiDisc->Locate("CODCRITERIU", Cod(9671)));
    card->BDelDiscountClick();
    const Pagini inCard = Salveaza();
    // Prices 9601, 9602 and 9603: the picture covers both objects, although the card stands on
    // one.
    EXPECT_EQ(inCard.at("PRETM").size(), 3u);
    EXPECT_EQ(inCard.at("CODEXTALT").size(), 1u) << "the deleted code is gone, the new one is there";
    EXPECT_TRUE(erori.empty()) << (erori.empty() ? "" : erori[0].toStdString());
    EXPECT_TRUE(mesaje.empty()) << (mesaje.empty() ? "" : mesaje[0].toStdString());
    EXPECT_EQ(m->NArtTable->NetState(), dsNetBrowse);
    Egale(inCard, Recitit(9600));
    EXPECT_EQ(Numar("SELECT count(*) FROM nart WHERE codarticol = 9600 AND den_articol = 'Cutie mare'"), 1);
    EXPECT_EQ(Numar("SELECT count(*) FROM codextalt WHERE codobiect = 9601 AND codextern = 'ALT9601'"), 1);
    EXPECT_EQ(Numar("SELECT count(*) FROM codextalt WHERE codobiect = 9602"), 0);
    EXPECT_EQ(Numar("SELECT count(*) FROM pretm WHERE codobiect = 9601 AND lei = 12.5 AND pret = 12.5"), 1)
        << "the value the sales' price search reads follows the price typed in lei";
    // Each item reads code, pret, lei, rounding. In 9602 the typed 21 stands in both values; in
    // 9603 the rounding is now 2 while 8 and 0 are as before.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codpretm || ':' || pret::float8 || ':' || lei::float8 || ':' || "
                           "rotunjire, ' ' ORDER BY codpretm) FROM pretm WHERE codobiect = 9602"),
              "9602:21:21:0 9603:8:0:2")
        << "an older price whose lei price was not typed keeps its value";
    EXPECT_EQ(Numar("SELECT count(*) FROM nartobjsubunit WHERE codobiect = 9602 AND stocmin = 4"), 1);
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(coddiscart::text, ',' ORDER BY coddiscart) FROM discart"), "96712,96721")
        << "the object's broken link goes; the other object's and the class's stay";
}

TEST_F(SalvareCard, ANewArticleGetsItsCodesAndIsReadBackByANewSessionAsTheCardHadIt)
{
    // A second unit of measure, for the packaging; the article itself is kept in unit 9600.
    Exec("INSERT INTO num (codum, den_um) VALUES (9601, 'bax')");
    // the normal rate in force in the working month
    Exec("INSERT INTO ntva1 (codntva1, codtva, procent, anstart, lunastart) VALUES (9601, 1, 19, 2024, 1)");
    TArticoleDB *m = Deschide(conn, 0);
    Buton("BAdd");
    ASSERT_EQ(m->NArtTable->NetState(), dsNetInsert);
    h.SetText(card->edDen, "Cana");
    m->NArtTable->FieldByName("CODUM")->SetAsLargeInt(9600);
    // Nobody has added this row: it has to come with the new article, and the VAT rate chosen next
    // is stored in it.
    ASSERT_FALSE(m->NArt1->IsEmpty()) << "the first monthly description";
    // the VAT rate chosen in its lookup (the lookup shows the rate by the VAT view's name column)
    testsupport::LaCautare(h, [&](TQlvDBSearchBaseForm &s, TDataSet *) { EXPECT_TRUE(testsupport::Alege(h, s, "CODTVA", 1)); });
    h.Click(card->bTva);
    // Nothing left in the queue means that the search did open and the choice of rate 1 ran; a
    // click without effect would otherwise pass unseen here.
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(erori.empty()) << (erori.empty() ? "" : erori[0].toStdString());
    // The choice may leave the monthly row in edit, so it is posted before its value is read.
    if (m->NArt1->State() == dsEdit || m->NArt1->State() == dsInsert)
        m->NArt1->Post();
    EXPECT_EQ(m->NArt1->FieldByName("CODTVA")->AsLargeInt(), 1);
    ASSERT_FALSE(m->NArtObj->IsEmpty()) << "the object without attributes";
    // Until the save, a new row has a code of zero or below. The rows added next refer to the
    // object, the price and the packaging by these temporary codes.
    const int64_t obiect = m->NArtObj->FieldByName("CODOBIECT")->AsLargeInt();
    EXPECT_LE(obiect, 0);
    Scrie(m->NArtObj, "CODEXTERN", Variant("CANA1"));
    // the price's object is the card's current one, as with the card's plus
    m->PRETM->Append();
    m->PRETM->FieldByName("CODCATPRET")->SetAsLargeInt(9600);
    m->PRETM->FieldByName("IMPLICIT")->SetAsInteger(1);
    m->PRETM->FieldByName("SUBUNITATEA")->SetAsLargeInt(2);
    m->PRETM->FieldByName("LEI")->SetAsFloat(7.25);
    m->PRETM->Post();
    const int64_t pret = m->PRETM->FieldByName("CODPRETM")->AsLargeInt();
    m->CodExternAlternativ->Append();
    m->CodExternAlternativ->FieldByName("CODOBIECT")->SetAsLargeInt(obiect);
    m->CodExternAlternativ->FieldByName("CODEXTERN")->SetAsString("CANA2");
    m->CodExternAlternativ->Post();
    // a packaging and its price: both point at rows that are new too
    m->NArtAmb->Append();
    m->NArtAmb->FieldByName("UMSEC")->SetAsLargeInt(9601);
    m->NArtAmb->FieldByName("CANT")->SetAsFloat(6);
    m->NArtAmb->Post();
    const int64_t amb = m->NArtAmb->FieldByName("CODNARTAMB")->AsLargeInt();
    m->PRETMAMB->Append();
    m->PRETMAMB->FieldByName("CODOBIECT")->SetAsLargeInt(obiect);
    m->PRETMAMB->FieldByName("CODCATPRET")->SetAsLargeInt(9600);
    // This row depends on three codes that the save has yet to replace: the object's, the
    // packaging's and the price's.
    m->PRETMAMB->FieldByName("CODAMB")->SetAsLargeInt(amb);
    m->PRETMAMB->FieldByName("CODPRETM")->SetAsLargeInt(pret);
    m->PRETMAMB->FieldByName("LEI")->SetAsFloat(43.5);
    m->PRETMAMB->Post();
    EXPECT_LE(pret, 0);
    EXPECT_LE(amb, 0);
    const Pagini inCard = Salveaza();
    EXPECT_TRUE(erori.empty()) << (erori.empty() ? "" : erori[0].toStdString());
    EXPECT_TRUE(mesaje.empty()) << (mesaje.empty() ? "" : mesaje[0].toStdString());
    ASSERT_EQ(m->NArtTable->NetState(), dsNetBrowse);
    // The name is the one way to find the article, since its code was given during the save. A
    // code of 0 means that it is not there.
    const int64_t cod = Numar("SELECT codarticol FROM nart WHERE den_articol = 'Cana'");
    ASSERT_GT(cod, 0);
    EXPECT_EQ(m->NArtTable->Fields(0)->AsLargeInt(), cod) << "the card shows the saved article";
    const int64_t nou = Numar("SELECT codobiect FROM nartobj WHERE codarticol = " + IntToStr(cod));
    EXPECT_EQ(Scalar(conn, "SELECT denumire FROM nartobj WHERE codobiect = " + IntToStr(nou)), "Cana");
    EXPECT_GT(nou, 0);
    EXPECT_EQ(Numar("SELECT count(*) FROM pretm WHERE lei = 7.25 AND pret = 7.25 AND codobiect = " + IntToStr(nou)), 1)
        << "the price typed in lei is the value the sales' price search reads";
    EXPECT_EQ(Numar("SELECT count(*) FROM codextalt WHERE codextern = 'CANA2' AND codobiect = " + IntToStr(nou)), 1);
    // The joins go by the stored codes, so the count drops to 0 if one of the three links still
    // held a temporary code or pointed at another row.
    EXPECT_EQ(Numar("SELECT count(*) FROM pretmamb p JOIN nartamb a ON a.codnartamb = p.codamb AND a.codobiect = p.codobiect "
                    "JOIN pretm m ON m.codpretm = p.codpretm AND m.lei = 7.25 WHERE p.lei = 43.5 AND a.umsec = 9601 "
                    "AND p.codobiect = " + IntToStr(nou)),
              1) << "the packaging price follows its packaging and its price";
    // The start counts months as year times 12 plus month: 2024 * 12 + 3 = 24291. The high end
    // leaves the record open.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(alstart || '-' || alstop, ',') FROM nartobj1 WHERE codobiect = " +
                               IntToStr(nou))
                  .toStdString(),
              "24291-99999")
        << "the object's monthly record holds from March 2024 on";
    Egale(inCard, Recitit(cod));
}

// What the server refuses: an external code another user saved while this save ran (the firm keeps them unique),
// and a value a constraint of a table refuses. Nothing of the article reaches its tables, the server's message is
// shown and the card stays in edit with everything typed; once the user mends it, the same card saves.
TEST_F(SalvareCard, ARefusedSaveShowsTheServersMessageWritesNothingAndKeepsTheInput)
{
    Constanta(96002, "CodExternUnicObj", "1");
    // strica prepares the refusal in a card already in edit, repara takes its cause out of the
    // same card, and mesaj is the part of the server's text that must be shown.
    struct Caz
    {
        const char *nume;
        std::function<void(TArticoleDB *)> strica, repara;
        const char *mesaj;
    } cazuri[] = {
        {"duplicate external code",
         [this](TArticoleDB *m)
         {
             // another user takes the code once this save's own checks have passed
             auto vechi = m->NArtTable->BeforeNetPost;
             // The clash is written from a second connection after the previous handler has run,
             // so it appears too late for the checks and the server is the one to find it. vechi
             // is captured by copy because this handler outlives strica.
             m->NArtTable->BeforeNetPost = [this, vechi](TObject *s)
             {
                 if (vechi)
                     vechi(s);
                 TQlvSQLConnection *alta = NewConnection();
                 alta->Open();
                 alta->ExecSQL("INSERT INTO nart (codarticol, den_articol, codum) VALUES (9690, 'Altul', 9600)");
                 alta->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern) VALUES "
                               "(9690, 9690, 'Altul', 'DUP9601')");
                 alta->Close();
             };
             ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9601)));
             // The user types the same code that the other session stores during the save.
             Scrie(m->NArtObj, "CODEXTERN", Variant("DUP9601"));
         },
         [this](TArticoleDB *m)
         {
             ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9601)));
             Scrie(m->NArtObj, "CODEXTERN", Variant("BUN9601"));
         },
         "Mai exista un obiect cu codul extern DUP9601"},
        {"a foreign key",
         [this](TArticoleDB *m)
         {
             // another user deletes the price category once this save's own checks have passed
             auto vechi = m->NArtTable->BeforeNetPost;
             m->NArtTable->BeforeNetPost = [this, vechi](TObject *s)
             {
                 if (vechi)
                     vechi(s);
                 TQlvSQLConnection *alta = NewConnection();
                 alta->Open();
                 // The delete goes through because no stored price uses the category; the price
                 // that needs it exists in the card alone. The category is not put back, so this
                 // case has to come last.
                 alta->ExecSQL("DELETE FROM ncatpret WHERE codcatpret = 9602");
                 alta->Close();
             };
             ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9601)));
             m->PRETM->Append();
             m->PRETM->FieldByName("CODOBIECT")->SetAsLargeInt(9601);
             m->PRETM->FieldByName("CODCATPRET")->SetAsLargeInt(9602);
             m->PRETM->FieldByName("SUBUNITATEA")->SetAsLargeInt(2);
             m->PRETM->FieldByName("IMPLICIT")->SetAsInteger(0);
             m->PRETM->FieldByName("PRET")->SetAsFloat(0);
             m->PRETM->FieldByName("LEI")->SetAsFloat(5);
             m->PRETM->Post();
         },
         [this](TArticoleDB *m)
         {
             ASSERT_TRUE(m->PRETM->Locate("CODCATPRET", Cod(9602)));
             // The price is removed and the category stays deleted, so the second save has nothing
             // left that points at it.
             m->PRETM->Delete();
         },
         "fk_pretm_ncatpret"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Takes away what the other session inserted in an earlier case, the object before its
        // article. On the first pass there is nothing to delete.
        Exec("DELETE FROM nartobj WHERE codobiect = 9690");
        Exec("DELETE FROM nart WHERE codarticol = 9690");
        erori.clear();
        mesaje.clear();
        TArticoleDB *m = Deschide(conn, 9600);
        Buton("BEdit");
        h.SetText(card->edDen, "Cutie noua");
        // This row has no fault of its own; it is there to show that a refusal keeps back the good
        // rows as well.
        m->CodExternAlternativ->Append();
        m->CodExternAlternativ->FieldByName("CODOBIECT")->SetAsLargeInt(9602);
        m->CodExternAlternativ->FieldByName("CODEXTERN")->SetAsString("ALT9602");
        m->CodExternAlternativ->Post();
        c.strica(m);
        // Taken after strica and before the save. concat_ws skips a NULL code, so an object
        // without one still appears by its number, where joining with || would lose it.
        const String inainte = Scalar(conn, "SELECT string_agg(concat_ws(',', o.codobiect, o.codextern), ';' ORDER BY "
                                            "o.codobiect) FROM nartobj o WHERE o.codarticol = 9600");
        Salveaza();
        // The refusal must arrive as one exception, not once for each table.
        ASSERT_EQ(erori.size(), 1u);
        EXPECT_TRUE(erori[0].contains(c.mesaj)) << erori[0].toStdString();
        // nothing written
        EXPECT_EQ(Scalar(conn, "SELECT den_articol FROM nart WHERE codarticol = 9600"), "Cutie");
        EXPECT_EQ(Scalar(conn, "SELECT string_agg(concat_ws(',', o.codobiect, o.codextern), ';' ORDER BY o.codobiect) "
                               "FROM nartobj o WHERE o.codarticol = 9600"),
                  inainte);
        EXPECT_EQ(Numar("SELECT count(*) FROM codextalt WHERE codextern = 'ALT9602'"), 0);
        EXPECT_EQ(Numar("SELECT count(*) FROM pretm WHERE codobiect = 9601"), 1);
        EXPECT_EQ(Numar("SELECT count(*) FROM nart WHERE codarticol >= 100000"), 0) << "no new code used";
        // the card keeps what was typed
        EXPECT_EQ(m->NArtTable->NetState(), dsNetEdit);
        EXPECT_EQ(card->edDen->Text(), "Cutie noua");
        EXPECT_TRUE(m->CodExternAlternativ->Locate("CODEXTERN", Variant("ALT9602")));
        // mended, it saves
        m->NArtTable->BeforeNetPost = [m](TObject *s) { m->NArtTableBeforeNetPost(s); };
        // By now BeforeNetPost calls the module's own handler alone; with the one from strica
        // still in place, the second save would repeat the other user's change.
        c.repara(m);
        const Pagini trimis = Salveaza();
        // Still the one error of the refused save, so the second save raised none.
        EXPECT_EQ(erori.size(), 1u) << erori.back().toStdString();
        EXPECT_EQ(m->NArtTable->NetState(), dsNetBrowse);
        EXPECT_EQ(Scalar(conn, "SELECT den_articol FROM nart WHERE codarticol = 9600"), "Cutie noua");
        EXPECT_EQ(Numar("SELECT count(*) FROM codextalt WHERE codextern = 'ALT9602' AND codobiect = 9602"), 1);
        EXPECT_EQ(Scalar(conn, "SELECT string_agg(codpretm::text, ',') FROM pretm WHERE codobiect = 9601"), "9601")
            << "the default price stays, whatever row was deleted";
        Egale(trimis, Recitit(9600));
        // the next case starts from the stored article again
        Inchide();
        // The saved name and codes are undone with SQL once the card is closed, so the next case
        // meets Cutie and objects without a code again.
        Exec("UPDATE nart SET den_articol = 'Cutie' WHERE codarticol = 9600");
        Exec("UPDATE nartobj SET codextern = NULL WHERE codarticol = 9600");
        Exec("DELETE FROM codextalt WHERE codobiect IN (9601, 9602)");
        // Recitit pointed the global at its own connection, so it is set back to the fixture's.
        Qlv32_MainSQLConnection = conn;
    }
}

// The card's delete takes the article's details with it; another article's rows stay.
TEST_F(SalvareCard, ADeletedArticleTakesItsDetailsAndNothingElse)
{
    // Article 9690, its object and its code A2 are the control rows: the delete must not touch
    // them.
    Exec("INSERT INTO nart (codarticol, den_articol, codum) VALUES (9690, 'Altul', 9600)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9690, 9690, 'Altul')");
    Exec("INSERT INTO codextalt (codcodextalt, codobiect, codextern) VALUES (9601, 9601, 'A1'), (9690, 9690, 'A2')");
    Exec("INSERT INTO nartdim (codnartdim, codarticol, codobiect, d1) VALUES (9601, 9600, 0, 1)");
    TArticoleDB *m = Deschide(conn, 9600);
    m->NArtTable->NetDelete();
    EXPECT_TRUE(erori.empty()) << (erori.empty() ? "" : erori[0].toStdString());
    // Each text is the table and condition of a count. The monthly records, prices and alternative
    // codes are sought by object code, so rows that a delete by article code alone would leave
    // behind are found.
    for (const char *t : {"nart WHERE codarticol = 9600", "nartobj WHERE codarticol = 9600",
                          "nart1 WHERE codarticol = 9600", "nartobj1 WHERE codobiect IN (9601, 9602)",
                          "pretm WHERE codobiect IN (9601, 9602)", "codextalt WHERE codobiect = 9601",
                          "nartdim WHERE codarticol = 9600"})
        EXPECT_EQ(Numar(String("SELECT count(*) FROM ") + t), 0) << t;
    EXPECT_EQ(Numar("SELECT count(*) FROM codextalt WHERE codobiect = 9690"), 1);
    EXPECT_EQ(Numar("SELECT count(*) FROM nartobj WHERE codarticol = 9690"), 1);
}

} // namespace
