// Pre-orders over the sandbox: a new pre-order's defaults and number (distinct for two sessions), the header checks
// before a save, the saved pre-order read back by another session, the views of the session's subunits and what
// operated orders cover of a line.
#include "sales/supply/NPreComandaDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/CarneteDoc.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "session/ConstGlobals.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Exercises the pre-order module without a form, over a sandbox database with a fixed date and a
// book of numbers made for the test. Deschide binds a module to a connection and a browse list,
// the tests edit or delete through the header dataset, and Salveaza turns the outcome of a save
// into a string. Results are read back through Citit on a second connection, so they show what was
// committed and not what the editing session holds. Rows that only serve as a starting point are
// inserted directly with SQL. Messages raised by the module land in one shared list, which
// Salveaza clears before each save.
class PreComenzi : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        platform::SetClockOverride(true, EncodeDate(2024, 1, 17));
        // the shop's documents
        oldSub = g_SubunitateDoc;
        // The connection's settings, the document global and the database session each hold the
        // subunit; a new pre-order and the views depend on them agreeing.
        a->VS.g_Subunitate = 2;
        g_SubunitateDoc = 2;
        Exec("SELECT pkg_globals_setsubunitate(2)");
        // Messages are recorded and answered with 1 at once, so a refused save cannot wait on a
        // dialog and its text can be compared.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            mesaje.push_back(m);
            return 1;
        };
        // the pre-orders' book
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (2290, 'PC', 'Precomenzi', 'PC', 1, 500, 0, NULL)");
        // The link to template 96 is what leads a new pre-order to this book, and the free range
        // below supplies its numbers.
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (229096, 2290, 96)");
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 2290, 1, "
             "500)");
        TQlvDBModule::AllocModule(PreComandaDB, &TPreComandaDB::Make, a);
        m = PreComandaDB;
        list = std::make_unique<BrowseList>(a, "SELECT codprecomanda FROM precomanda ORDER BY codprecomanda",
                                            "PKG_PRECOMANDA");
    }
    void TearDown() override
    {
        if (PreComandaDB && PreComandaDB->PreComanda->NetState() != dsNetBrowse)
            PreComandaDB->PreComanda->NetCancel();
        // The dataset lets go of the view before the list is destroyed further down, otherwise it
        // would keep a pointer to a dead object.
        if (PreComandaDB)
            PreComandaDB->PreComanda->SetCurrentView(nullptr);
        while (PreComandaDB)
            TQlvDBModule::ReleaseModule(PreComandaDB);
        list.reset();
        // The hook captures this fixture, so it must not outlive it.
        qlvdata::Hooks().ShowMessage = nullptr;
        platform::SetClockOverride(false);
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    void Deschide(TPreComandaDB *x, TQlvSQLConnection *c, BrowseList *l)
    {
        l->Reload();
        x->PreComanda->SetConnection(c);
        x->PreComanda->SetCurrentView(l);
        // A dataset left open by an earlier case is closed first, so that Open reads again with
        // the connection and view just set.
        if (x->PreComanda->Active())
            x->PreComanda->Close();
        x->PreComanda->Open();
    }
    // The save; the message that stopped it, empty when saved.
    String Salveaza()
    {
        mesaje.clear();
        try
        {
            m->PreComanda->NetPost();
        }
        catch (const EAbort &)
        {
            // Only EAbort counts as a refusal; another exception escapes and fails the test. An
            // abort without a message gets a marker, because an empty string means saved.
            return mesaje.empty() ? String("<abort>") : mesaje.back();
        }
        // A save can also be refused without an exception, which shows only in the dataset not
        // having returned to browse.
        if (m->PreComanda->NetState() != dsNetBrowse)
            return mesaje.empty() ? String("<nesalvat>") : mesaje.back();
        return String();
    }
    String Citit(const String &sql)
    {
        // The reading connection is opened on first use and kept for the rest of the test.
        if (!citire)
        {
            citire = NewConnection("DEMO", "admin");
            citire->Open();
        }
        return Scalar(citire, sql);
    }
    TPreComandaDB *m = nullptr;
    std::unique_ptr<BrowseList> list;
    std::vector<String> mesaje;
    TQlvSQLConnection *citire = nullptr;
    int64_t oldSub = 0;
};
} // namespace

TEST_F(PreComenzi, ANewPreOrderIsOperatedTodayInTheWorkingMonthWithItsBooksNumberAndSavedWithItsLines)
{
    struct Prefixe
    {
        // The prefixes are global, so they are saved on construction and put back by the
        // destructor, even when a failed ASSERT leaves the test early.
        String p85 = QlvMachete[85].Prefix, p96 = QlvMachete[96].Prefix;
        ~Prefixe()
        {
            QlvMachete[85].Prefix = p85;
            QlvMachete[96].Prefix = p96;
        }
    } prefixe;
    // Two different prefixes show which template the module takes its prefix from.
    QlvMachete[85].Prefix = "Pc";
    QlvMachete[96].Prefix = "Px";
    Deschide(m, a, list.get());
    m->PreComanda->NetAppend();
    TDataSet *h = m->PreComanda;
    EXPECT_EQ(h->FieldByName("OPERAT")->AsInteger(), 1);
    EXPECT_EQ(h->FieldByName("BLOCAT")->AsInteger(), 0);
    EXPECT_EQ(h->FieldByName("ANULAT")->AsInteger(), 0);
    EXPECT_EQ(h->FieldByName("DATADOC")->AsDateTime(), EncodeDate(2024, 1, 17));
    // Year and month are joined into one number, 2024 x 100 + 1 = 202401.
    EXPECT_EQ(h->FieldByName("AN")->AsInteger() * 100 + h->FieldByName("LUNA")->AsInteger(), 202401);
    EXPECT_EQ(h->FieldByName("CARNETDOC")->AsLargeInt(), 2290);
    EXPECT_EQ(h->FieldByName("SUBUNITATEA")->AsLargeInt(), 2) << "the session's document subunit";
    // the prefix of the module's template 85, the number of template 96's book
    EXPECT_EQ(h->FieldByName("PREFIXDOC")->AsString(), "Pc");
    // The field is addressed by position, so this check depends on the column order of the header
    // query.
    EXPECT_TRUE(h->Fields(20)->IsNull()) << "no state given by the opener";
    const int64_t nrA = h->FieldByName("NRDOC")->AsLargeInt();
    EXPECT_GT(nrA, 0);

    // another session numbering a pre-order meanwhile is given another number
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // The second session needs its own user and working month before it can start a pre-order.
    b->VS.g_UserID = 1;
    b->ExecSQL("SELECT pkg_globals_setuserid(1)");
    b->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
    TQlvSQLConnection *vechi = Qlv32_MainSQLConnection;
    // The main connection is a global, so it is pointed at the second session while that one works
    // and restored before the first pre-order is saved.
    Qlv32_MainSQLConnection = b;
    int64_t nrB = 0;
    {
        std::unique_ptr<TQlvDBModule> mb(TPreComandaDB::Make(nullptr, b));
        auto *pb = static_cast<TPreComandaDB *>(mb.get());
        BrowseList lb(b, "SELECT codprecomanda FROM precomanda ORDER BY codprecomanda", "PKG_PRECOMANDA");
        Deschide(pb, b, &lb);
        pb->PreComanda->NetAppend();
        nrB = pb->PreComanda->FieldByName("NRDOC")->AsLargeInt();
        pb->PreComanda->NetCancel();
        // The list is declared after the module and so is destroyed before it; detaching the view
        // keeps the module from touching a destroyed list.
        pb->PreComanda->SetCurrentView(nullptr);
    }
    Qlv32_MainSQLConnection = vechi;
    EXPECT_GT(nrB, 0);
    // The first pre-order is still unsaved here, so its number must be reserved as soon as it is
    // given out, not at the save.
    EXPECT_NE(nrA, nrB) << "the number A holds is not offered to B";

    h->FieldByName("OBS")->SetAsString("Saptamana 3");
    TDataSet *l = m->PreComanda1;
    l->Append();
    l->FieldByName("CODOBIECT")->SetAsLargeInt(6);
    l->FieldByName("CANT")->SetAsFloat(12.5);
    l->FieldByName("PRET")->SetAsFloat(4);
    l->FieldByName("INDEXLOCAL")->SetAsInteger(1);
    l->Post();
    ASSERT_EQ(Salveaza(), String());
    // The query has no filter, so it counts on this being the only pre-order in the table; the
    // second session cancelled its own.
    EXPECT_EQ(Citit("SELECT nrdoc || '/' || operat || '/' || to_char(datadoc, 'YYYY-MM-DD') || '/' || an || '/' || luna "
                    "|| '/' || obs FROM precomanda"),
              IntToStr(nrA) + "/1/2024-01-17/2024/1/Saptamana 3");
    EXPECT_EQ(Citit("SELECT l.codobiect || ':' || l.cant::float8 FROM precomanda1 l JOIN precomanda p ON "
                    "p.codprecomanda = l.codprecomanda"),
              "6:12.5");
}

TEST_F(PreComenzi, AHeaderWithoutNumberOrDateIsNotSaved)
{
    struct Caz
    {
        const char *camp, *mesaj;
    };
    for (const Caz &c : {Caz{"NRDOC", "Introdu numar document!"}, Caz{"DATADOC", "Introdu data document !"}})
    {
        SCOPED_TRACE(c.camp);
        Deschide(m, a, list.get());
        m->PreComanda->NetAppend();
        m->PreComanda->FieldByName(c.camp)->Clear();
        // The text must match exactly, which also proves that the check for this field is the one
        // that stopped the save.
        EXPECT_EQ(Salveaza(), c.mesaj);
        EXPECT_NE(m->PreComanda->NetState(), dsNetBrowse) << "the header stays in edit";
        // The refused header is still being edited and has to be dropped before the next case
        // opens the dataset again.
        m->PreComanda->NetCancel();
        EXPECT_EQ(Citit("SELECT count(*) FROM precomanda"), "0");
    }
}

TEST_F(PreComenzi, OnlyOperatedOrdersThatAreNotCancelledCoverALine)
{
    Exec("INSERT INTO precomanda (codprecomanda, nrdoc, datadoc, subunitatea) VALUES (22901, 1, DATE '2024-01-10', 2)");
    Exec("INSERT INTO precomanda1 (codprecomanda1, codprecomanda, codobiect, cant) VALUES (22911, 22901, 6, 20), "
         "(22912, 22901, 6, 5)");
    struct Comanda
    {
        int64_t cod;
        const char *operat, *anulat;
        double cant;
    };
    // operated and standing; not operated; cancelled; a cancelled flag never set
    const Comanda comenzi[] = {
        {22921, "1", "0", 4}, {22922, "0", "0", 2}, {22923, "1", "1", 3}, {22924, "1", "NULL", 5}};
    for (const Comanda &c : comenzi)
    {
        // One code serves as the key of the order, its line and its link, since they live in
        // different tables.
        const String k = IntToStr(c.cod);
        Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat) VALUES (" + k + ", 8, " + c.operat + ", " +
             c.anulat + ")");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (" + k + ", " + k + ", 6)");
        Exec("INSERT INTO precmdlink (codprecmdlink, codcomanda1, codprecomanda1, cant) VALUES (" + k + ", " + k +
             ", 22911, " + FloatToStr(c.cant) + ")");
    }
    // The links add up to 4 + 2 + 3 + 5 = 14, but only the 4 of order 22921 counts.
    EXPECT_DOUBLE_EQ(m->CantitateStinsa(22911), 4);
    // The same sum in plain SQL confirms the rule: comparing NULL with 0 is not true, so the order
    // whose cancelled flag was never set drops out with its 5.
    EXPECT_EQ(Val("SELECT sum(l.cant)::float8 FROM precmdlink l JOIN comanda1 c1 ON c1.codcomanda1 = l.codcomanda1 "
                  "JOIN comanda c ON c.codcomanda = c1.codcomanda WHERE l.codprecomanda1 = 22911 AND c.operat = 1 AND "
                  "c.anulat = 0"),
              "4");
    EXPECT_DOUBLE_EQ(m->CantitateStinsa(22912), 0) << "a line without links";
    // Negative codes match no stored link, so the sum must come back as 0 and not as an error or a
    // null.
    EXPECT_DOUBLE_EQ(m->CantitateStinsa(-3), 0) << "a line not saved yet";
}

TEST_F(PreComenzi, APreOrderTakenOnOrdersIsNotDeletedAnotherIs)
{
    Exec("INSERT INTO precomanda (codprecomanda, nrdoc, datadoc, subunitatea) VALUES (22901, 1, DATE '2024-01-10', 2), "
         "(22902, 2, DATE '2024-01-10', 2)");
    Exec("INSERT INTO precomanda1 (codprecomanda1, codprecomanda, codobiect, cant) VALUES (22911, 22901, 6, 20), "
         "(22912, 22901, 6, 5), (22913, 22902, 6, 3)");
    // the first pre-order's second line taken on a supplier order
    Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat) VALUES (22921, 8, 1, 0)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (22921, 22921, 6)");
    // Only one of the two lines of 22901 is linked, which must be enough to block the deletion of
    // the whole pre-order.
    Exec("INSERT INTO precmdlink (codprecmdlink, codcomanda1, codprecomanda1, cant) VALUES (22921, 22921, 22912, 5)");
    struct Caz
    {
        int64_t cod;
        const char *mesaj, *ramase;
    };
    // The last column lists each remaining pre-order with its number of lines: "22901:2 22902:1"
    // means that nothing was deleted. The refused case runs first, so the second starts from both
    // pre-orders.
    const Caz cazuri[] = {
        {22901, "Precomanda este preluata pe comenzi si nu poate fi stearsa", "22901:2 22902:1"},
        {22902, "", "22901:2"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.cod);
        Deschide(m, a, list.get());
        ASSERT_TRUE(list->Go(c.cod));
        // The list has moved to another pre-order, and reopening makes the dataset load that one
        // before the deletion.
        m->PreComanda->Close();
        m->PreComanda->Open();
        String mesaj;
        try
        {
            m->PreComanda->NetDelete();
        }
        catch (const Exception &e)
        {
            mesaj = e.Message();
        }
        EXPECT_TRUE(mesaj.contains(c.mesaj)) << mesaj.toStdString();
        // Every string contains the empty one, so the check above proves nothing for the allowed
        // deletion; this one requires that it raised no message.
        EXPECT_EQ(String(c.mesaj).isEmpty(), mesaj.isEmpty()) << mesaj.toStdString();
        EXPECT_EQ(Citit("SELECT string_agg(p.codprecomanda || ':' || (SELECT count(*) FROM precomanda1 l WHERE "
                        "l.codprecomanda = p.codprecomanda), ' ' ORDER BY p.codprecomanda) FROM precomanda p"),
                  c.ramase);
    }
}

TEST_F(PreComenzi, TheViewsListTheSessionsSubunitOrItsDedicatedOnesBelowTwo)
{
    // One pre-order for each of the subunits 2, 3 and 4, so the codes returned tell which subunits
    // a view let through.
    Exec("INSERT INTO precomanda (codprecomanda, nrdoc, datadoc, subunitatea) VALUES (22931, 1, DATE '2024-01-10', 2), "
         "(22932, 2, DATE '2024-01-11', 3), (22933, 3, DATE '2024-01-12', 4)");
    const auto coduri = [this]
    {
        // A new view is built on each call, so it picks up the subunit and the dedicated list as
        // they are at that moment. The caller owns the dataset.
        std::unique_ptr<TDataSet> v(m->ViewMare->GetView(1));
        GetDataViewProps(v.get())->SetSQLFilterText("CODPRECOMANDA >= 22931");
        v->Open();
        std::vector<int64_t> c;
        for (v->First(); !v->Eof(); v->Next())
            if (v->FieldByName("CODPRECOMANDA")->AsLargeInt() >= 22931)
                c.push_back(v->FieldByName("CODPRECOMANDA")->AsLargeInt());
        // Sorting makes the comparison independent of the view's own order.
        std::sort(c.begin(), c.end());
        return c;
    };
    a->VS.g_Subunitate = 2;
    EXPECT_EQ(coduri(), std::vector<int64_t>{22931});
    // Below 2 the session's own subunit no longer decides; the rows of tmp_subunitdedicate do.
    // With 2 and 3 listed, 22933 of subunit 4 stays out.
    a->VS.g_Subunitate = 1;
    Exec("DELETE FROM tmp_subunitdedicate");
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2), (3)");
    EXPECT_EQ(coduri(), (std::vector<int64_t>{22931, 22932}));
    std::unique_ptr<TDataSet> v(m->ViewMic->GetView(2));
    GetDataViewProps(v.get())->SetSQLFilterText("CODPRECOMANDA >= 22931");
    v->Open();
    ASSERT_TRUE(v->Locate("CODPRECOMANDA", Variant(qlonglong(22932))));
    // The located row belongs to subunit 3 while the session is on 1, so the name must come from
    // the pre-order's own subunit.
    EXPECT_EQ(v->FieldByName("DEN_SUBUNIT")->AsString(), Val("SELECT den_subunit FROM nsubunit WHERE codsubunit = 3"));
}
